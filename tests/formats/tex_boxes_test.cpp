// Formulas as papers write them, read from LaTeX and laid out with Latin Modern Math and with
// TeX Gyre Termes Math, measured against each font's own constants and variants: display
// operators reach the display height (or the font's largest form) and never shrink below it
// when they stretch to what follows; \left...\right delimiters cover their content as far as
// TeX's delimiter rule does; characters no installed font has keep a visible box.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/core/view_info.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_parser.h"
#include "foundations/core/equation_properties.h"
#include "foundations/fonts/draw_info.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/text/unicode.h"
#include "platform/device_context.h"
#include "platform/image.h"
#include "tests/formats/mathml_test_util.h"

namespace formulant {
namespace {

constexpr const char16_t* kFonts[] = {u"Latin Modern Math", u"TeX Gyre Termes Math"};
constexpr int32_t kThirtyPoints = 60;  // half points: 40 pixels per em at 96 dpi

std::string Name(std::u16string_view AFont, std::u16string_view AFormula) {
  return Utf16ToUtf8(std::u16string(AFont) + u": " + std::u16string(AFormula));
}

// One formula read from LaTeX and laid out as a root with one font.
// One formula read from LaTeX (or from MathML) and laid out as a root with one font; with a
// wrap width, wrapped at that width as a window of it shows the formula.
class Formula {
 public:
  Formula(std::u16string_view ALatex, std::u16string_view AFont, int32_t AWrapWidth = 0)
      : FImage(800, 400), FDC(FImage.CreateContext()) {
    ReadLatexInto(ALatex, FDocument.List());
    LayOut(AFont, AWrapWidth);
  }
  struct MathML {
    std::string Text;
  };
  Formula(const MathML& AMathML, std::u16string_view AFont) : FImage(800, 400), FDC(FImage.CreateContext()) {
    FDocument.List().AddAtoms(mathml_test::Parse(AMathML.Text)->ExtractAllAtoms(false, false));
    LayOut(AFont, 0);
  }

  const TLayoutData& Box() const { return FBox; }
  int32_t Lines() const { return static_cast<TMathListViewInfo*>(FDocument.List().GetViewInfo())->LinesCount(); }
  TEquationManager* Manager() const { return GetEquationManager(FProperties.GetFontname()); }
  const TEquationLayoutInfo& Layout() const { return FLayout; }
  int32_t Const(TMathConst AConst, TMathStyle AStyle = TMathStyle::msDisplayStyle) const {
    return FLayout.GetMathConst(Manager(), AConst, AStyle, TMathSize::msNormal, kEm);
  }
  int32_t Ppem() const {
    return Manager()->GetPixelsPerEm(FLayout.SizeContext(TMathStyle::msDisplayStyle, TMathSize::msNormal, kEm));
  }
  // The first atom of the kind in the tree, in reading order.
  template <typename T>
  T* Find() const {
    T* found = nullptr;
    FDocument.List().IterateAtoms([&found](TMathAtom* AAtom) {
      found = dynamic_cast<T*>(AAtom);
      return found != nullptr;
    });
    return found;
  }
  // Draws the formula and tells whether anything was inked.
  bool Inks() {
    FImage.Fill(0xFFFFFF, 0);
    FDC->SetTextColor(0);
    FDocument.List().GetViewInfo()->Draw(0, FBox.Height, FLayout, true, false, {}, false);
    for (int y = 0; y < FImage.Height(); ++y)
      for (int x = 0; x < FImage.Width(); ++x)
        if (FImage.Pixel(x, y) >> 24) return true;
    return false;
  }

  static inline const TMathSizeEx kEm{1, TSizeDimension::sdEm};

 private:
  void LayOut(std::u16string_view AFont, int32_t AWrapWidth) {
    FProperties.SetFontname(std::u16string(AFont));
    FProperties.SetFontsizeDouble(kThirtyPoints);
    FLayout.DC = FDC.get();
    FLayout.PixelsPerInch = 96;
    FLayout.Properties = &FProperties;
    TMathAtomList& list = FDocument.List();
    list.InitViewInfo(FLayout, {});
    list.GetViewInfo()->ResetOffsets();
    FBox = list.GetViewInfo()->CalcLayout(FLayout, {AWrapWidth, AWrapWidth > 0});
  }

  platform::Image FImage;
  std::unique_ptr<platform::DeviceContext> FDC;
  TEquationProperties FProperties;
  TEquationLayoutInfo FLayout;
  TMathDocument FDocument;
  TLayoutData FBox;
};

TMathDrawInfo* OperatorRecord(const Formula& AFormula) {
  TMathBigOpAtom* op = AFormula.Find<TMathBigOpAtom>();
  if (!op) return nullptr;
  return static_cast<TCustomMathAtomViewInfo*>(op->GetViewInfo())->DrawInfo();
}

// The height in pixels of the operator's largest vertical variant, at the formula's size.
int32_t LargestVariantHeight(const Formula& AFormula, uint32_t AChar) {
  std::unique_ptr<TMathDrawInfo> record =
      TMathDrawInfo::CreateInfoByChar(AChar, false, TMathStyle::msDisplayStyle, TMathSize::msNormal, Formula::kEm,
                                      AFormula.Layout(), AFormula.Manager());
  uint16_t largest = 0;
  if (!AFormula.Manager()->FindGlyphLargest(record->GetGlyphId(), true, largest)) return record->GetHeight();
  record->UpdateGlyphId(largest, TMathStyle::msDisplayStyle, TMathSize::msNormal, Formula::kEm, AFormula.Layout(),
                        AFormula.Manager());
  return record->GetHeight();
}

TEST(TexBoxes, DisplayOperatorsReachTheDisplayHeightOrTheFontsLargestForm) {
  struct Case {
    const char16_t* command;
    uint32_t ch;
  } cases[] = {{u"\\int", 0x222B}, {u"\\bigcup", 0x22C3}, {u"\\sum", 0x2211}};
  for (const char16_t* font : kFonts) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Name(font, c.command));
      const Formula display(u"\\displaystyle " + std::u16string(c.command), font);
      const Formula text(u"\\textstyle " + std::u16string(c.command), font);
      TMathDrawInfo* shown = OperatorRecord(display);
      TMathDrawInfo* small = OperatorRecord(text);
      ASSERT_NE(shown, nullptr);
      ASSERT_NE(small, nullptr);
      const int32_t minHeight = display.Manager()->ConvertDesignToPixel(
          display.Layout().SizeContext(TMathStyle::msDisplayStyle, TMathSize::msNormal, Formula::kEm),
          display.Layout().GetMathConst2(display.Manager(), TMathConst2::mcDisplayOperatorMinHeight));
      // The display form is the font's smallest that reaches the display height, or, where
      // none does, its largest: never the text form.
      EXPECT_GT(shown->GetHeight(), small->GetHeight());
      EXPECT_GE(shown->GetHeight(), std::min(minHeight, LargestVariantHeight(display, c.ch)) - 1);
    }
  }
}

TEST(TexBoxes, DisplayOperatorsStretchedToWhatFollowsNeverShrink) {
  struct Case {
    const char16_t* formula;
    const char16_t* alone;
  } cases[] = {
      {u"\\displaystyle\\int_{-\\infty}^{\\infty} e^{-x^2}\\,dx", u"\\displaystyle\\int_{-\\infty}^{\\infty}"},
      {u"\\displaystyle\\int\\frac ab", u"\\displaystyle\\int"},
      {u"\\displaystyle\\sum\\frac{\\frac ab}{\\frac cd}", u"\\displaystyle\\sum"},
      {u"\\displaystyle\\int e^{-x^2}", u"\\displaystyle\\int"},
  };
  for (const char16_t* font : kFonts) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Name(font, c.formula));
      const Formula formula(c.formula, font);
      const Formula alone(c.alone, font);
      TMathDrawInfo* stretched = OperatorRecord(formula);
      ASSERT_NE(stretched, nullptr);
      EXPECT_GE(stretched->GetHeight(), OperatorRecord(alone)->GetHeight());
      // What follows the operator is the target: covered as far as TeX's delimiter rule asks
      // (0.901 of it, and all but half an em), unless the font has nothing taller.
      TMathBigOpAtom* op = formula.Find<TMathBigOpAtom>();
      auto* row = dynamic_cast<TMathAtomList*>(op->GetOwner());
      ASSERT_NE(row, nullptr);
      TMathAtom* after = row->Item(row->IndexOf(op) + 1);
      ASSERT_NE(after, nullptr);
      const TLayoutData next = after->GetViewInfo()->LayoutData();
      const int32_t a = formula.Const(TMathConst::mcAxisHeight);
      const int32_t target = 2 * std::max(next.Height - a, next.Depth + a);
      const bool assembly = dynamic_cast<TAssemblyDrawInfo*>(stretched) != nullptr;
      const int32_t cover = std::max(target * 901 / 1000, target - formula.Ppem() / 2);
      if (!assembly && stretched->GetHeight() < cover - 1) {
        EXPECT_EQ(stretched->GetHeight(), LargestVariantHeight(formula, op->BigOperator()));
      }
    }
  }
}

TEST(TexBoxes, EnclosingDelimitersCoverTheirContentByTexsRule) {
  const char16_t* formulas[] = {
      u"\\displaystyle\\left(\\sum_{i=1}^n x_i\\right)^2",
      u"\\displaystyle\\left(\\frac{\\frac ab}{c}\\right)",
      u"\\displaystyle\\left[\\int_0^1 f\\right]",
      u"\\left(\\frac ab\\right)",
  };
  for (const char16_t* font : kFonts) {
    for (const char16_t* latex : formulas) {
      SCOPED_TRACE(Name(font, latex));
      const Formula formula(latex, font);
      // The delimiters stretched in their row, and what stands between them.
      std::vector<TMathOperatorAtom*> delimiters;
      formula.Find<TMathAtomList>()->IterateAtoms([&delimiters](TMathAtom* AAtom) {
        auto* op = dynamic_cast<TMathOperatorAtom*>(AAtom);
        if (op && op->DelimiterSize() == TDelimiterSizeType::dstStretch) delimiters.push_back(op);
        return false;
      });
      ASSERT_EQ(delimiters.size(), 2u);
      auto* row = dynamic_cast<TMathAtomList*>(delimiters[0]->GetOwner());
      ASSERT_NE(row, nullptr);
      ASSERT_EQ(delimiters[1]->GetOwner(), row);
      TLayoutData content{};
      for (int32_t i = row->IndexOf(delimiters[0]) + 1; i < row->IndexOf(delimiters[1]); ++i) {
        const TLayoutData item = row->Item(i)->GetViewInfo()->LayoutData();
        content.Height = std::max(content.Height, item.Height);
        content.Depth = std::max(content.Depth, item.Depth);
      }
      const int32_t a = formula.Const(TMathConst::mcAxisHeight, delimiters[0]->GetStyle());
      const int32_t required = 2 * std::max(content.Height - a, content.Depth + a);
      const int32_t cover = std::max(required * 901 / 1000, required - formula.Ppem() / 2);
      for (TMathOperatorAtom* delimiter : delimiters) {
        TMathDrawInfo* record = static_cast<TCustomMathAtomViewInfo*>(delimiter->GetViewInfo())->DrawInfo();
        ASSERT_NE(record, nullptr);
        EXPECT_GE(record->GetHeight(), cover - 1);
        // Centred on the axis, the delimiter reaches as far below and above the content as
        // the shortfall allows.
        const TLayoutData box = record->GetLayout();
        EXPECT_GE(box.Depth, content.Depth - (required - cover) / 2 - 1);
        EXPECT_GE(box.Height, content.Height - (required - cover) / 2 - 1);
      }
    }
  }
}

// A subscript whose ink stands wholly above the baseline (a minus; an infinity in Termes)
// hangs as low as a letter would: its box reaches the baseline, as TeX packs it, so the
// formula reaches at least the subscript shift below the baseline.
TEST(TexBoxes, ScriptsAboveTheBaselineHangLikeLetters) {
  for (const char16_t* font : kFonts)
    for (std::u16string_view latex : {u"x_{-}", uR"(x_{\infty})", uR"(x_{-\infty}^{\infty})", u"x_{=}"}) {
      const Formula formula(latex, font);
      EXPECT_GE(formula.Box().Depth, formula.Const(TMathConst::mcSubScriptShiftDown)) << Name(font, latex);
    }
}

TEST(TexBoxes, CharactersNoFontHasKeepAVisibleBox) {
  // Hangul (no such font is installed where these tests run; with one, the letters are drawn
  // from it) and an unassigned code point, which no font has anywhere; each beside the same
  // formula without them.
  struct Case {
    const char16_t* formula;
    const char16_t* without;
  } cases[] = {
      {u"\\text{\uC5EC\uBCF4\uC138\uC694}", u""},
      {u"\uC5EC", u""},
      {u"x\u0378y", u"xy"},
      {u"\\text{a\u0378}", u"\\text{a}"},
  };
  for (const char16_t* font : kFonts) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Name(font, c.formula));
      Formula formula(c.formula, font);
      const Formula without(c.without, font);
      EXPECT_GT(formula.Box().Width, without.Box().Width + formula.Ppem() / 5);
      EXPECT_GT(formula.Box().Height + formula.Box().Depth, formula.Ppem() / 5);
      EXPECT_TRUE(formula.Inks());
    }
  }
}

// Two spellings of one formula, the second one already measured right.
struct TSpellings {
  const char16_t* formula;
  const char16_t* same;
};

// Each formula has the box of its other spelling, with each font.
void ExpectBoxesOfTheOtherSpelling(std::initializer_list<TSpellings> ACases) {
  for (const char16_t* font : kFonts) {
    for (const TSpellings& c : ACases) {
      SCOPED_TRACE(Name(font, c.formula));
      const Formula formula(c.formula, font);
      const Formula same(c.same, font);
      EXPECT_EQ(formula.Box().Width, same.Box().Width);
      EXPECT_EQ(formula.Box().Height, same.Box().Height);
      EXPECT_EQ(formula.Box().Depth, same.Box().Depth);
    }
  }
}

// A bare "|" or "\|" is an ordinary symbol between its neighbours, as TeX reads it: each
// formula is as wide as the spelling with opening and closing bars, or with the bar as an
// explicit ordinary symbol, that is spaced that way already. As a stretched delimiter the
// bar keeps its class.
TEST(TexBoxes, BareBarsAreSpacedAsOrdinarySymbols) {
  ExpectBoxesOfTheOtherSpelling({
      {u"|x|=1", u"\\lvert x\\rvert=1"},
      {u"|x|+|y|\\ge|x+y|", u"\\lvert x\\rvert+\\lvert y\\rvert\\ge\\lvert x+y\\rvert"},
      {u"|x|-1", u"\\lvert x\\rvert-1"},
      {u"\\|v\\|=1", u"\\lVert v\\rVert=1"},
      {u"\\vert a\\vert\\le\\Vert b\\Vert", u"\\lvert a\\rvert\\le\\lVert b\\rVert"},
      {u"a|b", u"a\\mathord{|}b"},
      {u"\\sin|x|", u"\\sin\\mathord{|}x\\mathord{|}"},
      {u"\\big|x\\big|=1", u"\\bigl|x\\bigr|=1"},
      {u"\\left|\\frac ab\\right|=1", u"\\left\\lvert\\frac ab\\right\\rvert=1"},
  });
  // The MathML reader's bars follow the same rule.
  for (const char16_t* font : kFonts) {
    SCOPED_TRACE(Name(font, u"<mo>|</mo>"));
    const Formula read(Formula::MathML{std::string(mathml_test::kNs) +
                                       "<mo>|</mo><mi>x</mi><mo>|</mo><mo>=</mo><mn>1</mn></math>"},
                       font);
    EXPECT_EQ(read.Box().Width, Formula(u"\\lvert x\\rvert=1", font).Box().Width);
  }
}

// \tfrac and \dfrac (and \cfrac, made of \dfrac) take every constant from the style they set,
// as the braced style commands do.
TEST(TexBoxes, TinyAndDisplayFractionsMeasureAsTheStyleTheySet) {
  ExpectBoxesOfTheOtherSpelling({
      {u"\\displaystyle\\tfrac{1}{n}", u"\\displaystyle{\\textstyle\\frac{1}{n}}"},
      {u"\\displaystyle\\tfrac{a+b}{x^2}", u"\\displaystyle{\\textstyle\\frac{a+b}{x^2}}"},
      {u"\\displaystyle x+\\tfrac{1}{n}", u"\\displaystyle x+{\\textstyle\\frac{1}{n}}"},
      {u"\\textstyle\\dfrac{1}{n}", u"\\textstyle{\\displaystyle\\frac{1}{n}}"},
      {u"\\textstyle\\dfrac{a+b}{x^2}", u"\\textstyle{\\displaystyle\\frac{a+b}{x^2}}"},
      {u"\\textstyle\\cfrac{1}{2}", u"\\textstyle{\\displaystyle\\frac{\\strut 1}{\\strut 2}}"},
      {u"\\displaystyle\\tstack{a}{b}", u"\\displaystyle{\\textstyle\\stack{a}{b}}"},
      {u"\\textstyle\\dstack{a}{b}", u"\\textstyle{\\displaystyle\\stack{a}{b}}"},
      // Where the style is already the one they set, nothing changes.
      {u"\\textstyle\\tfrac{1}{n}", u"\\textstyle\\frac{1}{n}"},
      {u"\\displaystyle\\dfrac{1}{n}", u"\\displaystyle\\frac{1}{n}"},
  });
}

// A \left...\right pair wrapped in a narrow window stays on one line, delimiters and content:
// a pair alone wider than the window overflows it; breaks fall between pairs. Delimiters of a
// fixed size (\bigl, \bigr) hold nothing together.
TEST(TexBoxes, WrappingKeepsEachLeftRightPairOnOneLine) {
  struct Case {
    const char16_t* formula;
    int32_t lines;  // 0: more than one
    int32_t pairs;  // of stretched delimiters
  } cases[] = {
      {u"\\left(\\frac{a}{b}+\\frac{c}{d}+\\frac{e}{f}+\\frac{g}{h}+\\frac{i}{j}\\right)", 1, 1},
      {u"\\left[x+\\left(\\frac{a}{b}+c\\right)+\\frac{d}{e}+f+g\\right]", 1, 2},
      {u"x=\\left(\\frac ab+c\\right)+\\left(\\frac de+f\\right)+\\left(\\frac gh+i\\right)", 0, 3},
      {u"\\bigl(a+b+c+d+e+f+g+h\\bigr)", 0, 0},
  };
  for (const char16_t* font : kFonts) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Name(font, c.formula));
      const int32_t width = Formula(c.formula, font).Box().Width;
      const Formula wrapped(c.formula, font, width / 3);
      if (c.lines > 0)
        EXPECT_EQ(wrapped.Lines(), c.lines);
      else
        EXPECT_GT(wrapped.Lines(), 1);
      // Each stretched pair's delimiters on one baseline.
      std::vector<TMathOperatorAtom*> opens;
      int32_t pairs = 0;
      wrapped.Find<TMathAtomList>()->IterateAtoms([&](TMathAtom* AAtom) {
        auto* op = dynamic_cast<TMathOperatorAtom*>(AAtom);
        if (!op || op->DelimiterSize() != TDelimiterSizeType::dstStretch) return false;
        if (op->GetDelimiterClass() == TDelimiterClass::dcLeft) {
          opens.push_back(op);
        } else if (op->GetDelimiterClass() == TDelimiterClass::dcRight && !opens.empty()) {
          EXPECT_EQ(opens.back()->GetViewInfo()->GetPosition().Y, op->GetViewInfo()->GetPosition().Y);
          opens.pop_back();
          ++pairs;
        }
        return false;
      });
      EXPECT_TRUE(opens.empty());
      EXPECT_EQ(pairs, c.pairs);
    }
  }
}

}  // namespace
}  // namespace formulant
