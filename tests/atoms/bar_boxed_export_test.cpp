// The writers of the bar and boxed atoms: LaTeX in the three dialects, MathML in both
// flavours and OMML, for every enclosure notation.
#include <gtest/gtest.h>

#include <cstdio>

#include <memory>
#include <string>
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/boxed/boxed.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"
#include "tests/support/test_kinds.h"
#include "tests/support/text.h"
#include "tests/support/xml_check.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;
using BS = TBoxedSide;

using testing::U8;

using TLeaf = testing::TTextLeaf;

struct Written {
  std::u16string text;
  TMathStringList defines, packages;
};

Written WrittenLatex(const TMathAtom& a, M mode, bool braces = false) {
  Written w;
  w.text = a.BaseToLatex(braces, mode, w.defines, w.packages);
  return w;
}

std::u16string Items(const TMathStringList& list) {
  std::u16string out;
  for (const std::u16string& s : list) out += (out.empty() ? u"" : u"|") + s;
  return out;
}

using testing::kMathMLOpen;
using testing::kOMMLOpen;
using testing::Parses;

std::unique_ptr<TMathBarAtom> Bar(TBarType type, bool withBase = true) {
  auto bar = TMathBarAtom::CreateAtom(nullptr, type);
  if (withBase) bar->AddBase(std::make_unique<TLeaf>());
  return bar;
}

std::unique_ptr<TMathBoxedAtom> Boxed(TBoxedSides sides) {
  auto boxed = TMathBoxedAtom::CreateAtom(nullptr, sides);
  boxed->AddBase(std::make_unique<TLeaf>());
  return boxed;
}

// ---- bar ----

TEST(BarExport, LatexNamesTheBarAndGroupsTheBase) {
  for (M mode : {M::lcmNative, M::lcmClassic, M::lcmMathJax}) {
    EXPECT_EQ(WrittenLatex(*Bar(TBarType::btOverbar), mode).text, u"\\overline{x}");
    EXPECT_EQ(WrittenLatex(*Bar(TBarType::btUnderbar), mode).text, u"\\underline{x}");
    EXPECT_EQ(WrittenLatex(*Bar(TBarType::btUnderbar), mode, true).text, u"{\\underline{x}}");
    EXPECT_EQ(WrittenLatex(*Bar(TBarType::btOverbar, false), mode).text, u"\\overline{}");
  }
  // Through the wrappers: a script follows the whole bar.
  auto bar = Bar(TBarType::btOverbar);
  bar->AddSuperscript(std::make_unique<TLeaf>(nullptr, u"2"));
  TMathStringList d, p;
  EXPECT_EQ(bar->ToLatex(false, M::lcmNative, d, p), u"\\overline{x}^{2}");
}

// The office flavour names the bar by the macron or the low line; the classic one by the
// combining low line marked stretchy, which browsers stretch across the base.
TEST(BarExport, MathMLIsAnOverOrUnderScriptThatIsNoAccent) {
  // Office suites drop a part the element marks as no accent: there the operator says it.
  EXPECT_EQ(BodyMathML(*Bar(TBarType::btOverbar), false, true, false),
            u"<mover><mi>x</mi><mo accent=\"false\">&#xAF;</mo></mover>");
  EXPECT_EQ(BodyMathML(*Bar(TBarType::btUnderbar), false, true, false),
            u"<munder><mi>x</mi><mo accent=\"false\">&#x5F;</mo></munder>");
  EXPECT_EQ(BodyMathML(*Bar(TBarType::btOverbar), false, false, false),
            u"<mover accent=\"false\"><mi>x</mi><mo accent=\"false\" stretchy=\"true\">&#x332;</mo></mover>");
  EXPECT_EQ(BodyMathML(*Bar(TBarType::btUnderbar), false, false, false),
            u"<munder accentunder=\"false\"><mi>x</mi><mo accent=\"false\" stretchy=\"true\">&#x332;</mo></munder>");
  auto linked = Bar(TBarType::btOverbar);
  linked->SetHyperlink(u"a&b");
  EXPECT_EQ(linked->ToMathML(false, false),
            u"<mover accent=\"false\" href=\"a&amp;b\"><mi>x</mi>"
            u"<mo accent=\"false\" stretchy=\"true\">&#x332;</mo></mover>");
  // Without a base the element keeps two arguments.
  for (bool office : {false, true}) {
    const std::u16string empty = Bar(TBarType::btUnderbar, false)->ToMathML(false, office);
    EXPECT_TRUE(empty.starts_with(office ? u"<munder><mrow></mrow><mo accent=\"false\""
                                         : u"<munder accentunder=\"false\"><mrow></mrow><mo accent=\"false\""))
        << Utf16ToUtf8(empty);
    EXPECT_TRUE(Parses(kMathMLOpen + empty + u"</math>"));
  }
}

TEST(BarExport, OMMLIsABarAtTheTopOrTheBottom) {
  // The base is a whole argument: its run carries the Word run properties of font "F".
  const std::u16string run = u"<m:r><m:rPr></m:rPr><w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/></w:rPr><m:t>x</m:t></m:r>";
  TOMMLRunProperties props;
  EXPECT_EQ(Bar(TBarType::btOverbar)->BaseToOMML(TOneCallOMML(), props, u"F", 24, false, true),
            u"<m:bar><m:barPr><m:pos m:val=\"top\"/></m:barPr><m:e>" + run + u"</m:e></m:bar>");
  EXPECT_EQ(Bar(TBarType::btUnderbar)->BaseToOMML(TOneCallOMML(), props, u"F", 24, false, true),
            u"<m:bar><m:barPr><m:pos m:val=\"bot\"/></m:barPr><m:e>" + run + u"</m:e></m:bar>");
  // The control properties follow the position.
  const std::u16string withCtrl = Bar(TBarType::btOverbar)->ToOMML(nullptr, false, true, u"Cambria Math", 24);
  EXPECT_EQ(withCtrl.rfind(u"<m:bar><m:barPr><m:pos m:val=\"top\"/><m:ctrlPr><w:rPr>", 0), 0u) << U8(withCtrl);
  EXPECT_TRUE(Parses(kOMMLOpen + withCtrl + u"</m:oMath>"));
}

// ---- boxed ----

TEST(BoxedExport, NotationsOfEveryMarkAndTheCombinedForms) {
  // The classic flavour also draws the sides as CSS borders (renderers without menclose draw
  // those), each keeping the box's gap as padding, the strikes as lines of a background image,
  // the angle and division sign as a slant and an arc of one, and an arrowhead as a wedge.
  struct Case {
    TBoxedSides sides;
    const char16_t* notation;
    const char16_t* css;
  };
  const Case cases[] = {
      {{BS::bsLeft}, u"left", u"border-left: 0.06em solid; padding-left: 0.12em"},
      {{BS::bsRight}, u"right", u"border-right: 0.06em solid; padding-right: 0.12em"},
      {{BS::bsTop}, u"top", u"border-top: 0.06em solid; padding-top: 0.12em"},
      {{BS::bsBottom}, u"bottom", u"border-bottom: 0.06em solid; padding-bottom: 0.12em"},
      {{BS::bsStrikeV}, u"verticalstrike", u"background-image: linear-gradient(to right, transparent calc(50% - 0.03em), currentColor 0 calc(50% + 0.03em), transparent 0)"},
      {{BS::bsStrikeH}, u"horizontalstrike", u"background-image: linear-gradient(to bottom, transparent calc(50% - 0.03em), currentColor 0 calc(50% + 0.03em), transparent 0)"},
      {{BS::bsStrikeBLTR}, u"updiagonalstrike", u"background-image: linear-gradient(to top left, transparent calc(50% - 0.03em), currentColor 0 calc(50% + 0.03em), transparent 0); padding: 0.18em"},
      {{BS::bsStrikeTLBR}, u"downdiagonalstrike", u"background-image: linear-gradient(to top right, transparent calc(50% - 0.03em), currentColor 0 calc(50% + 0.03em), transparent 0); padding: 0.18em"},
      {{BS::bsArrowBLTR}, u"updiagonalstrike updiagonalarrow northeastarrow",
       u"background-image: linear-gradient(to top left, transparent calc(50% - 0.03em), currentColor 0 calc(50% + 0.03em), transparent 0), linear-gradient(to top left, transparent calc(50% - 0.03em), currentColor 0 calc(50% + 0.03em), transparent 0), linear-gradient(to top left, transparent calc(50% - 0.03em), currentColor 0 calc(50% + 0.03em), transparent 0); background-size: 100% 100%, 16% 32%, 32% 16%; background-position: 0 0, 100% 0, 100% 0; background-repeat: no-repeat; padding: 0.18em"},
      {{BS::bsCircle}, u"circle", u"border: 0.06em solid; border-radius: 50%; padding: 0.12em"},
      {{BS::bsRoundBox}, u"roundedbox", u"border: 0.06em solid; border-radius: 0.3em; padding: 0.12em"},
      {{BS::bsPhasorAngle}, u"phasorangle",
       u"border-bottom: 0.06em solid; background-image: linear-gradient(296.57deg, transparent calc(0.286em - 0.03em), currentColor 0 calc(0.286em + 0.03em), transparent 0); background-size: 0.32em 100%; background-position: 0 100%; background-repeat: no-repeat; padding-bottom: 0.12em; padding-left: 0.48em"},
      {{BS::bsLongdiv}, u"longdiv",
       u"border-top: 0.06em solid; background-image: radial-gradient(ellipse 0.24em 50% at 0 50%, transparent calc(100% - 0.06em), currentColor 0 100%, transparent 0); background-size: 100% 100%; background-position: 0 0; background-repeat: no-repeat; padding-top: 0.12em; padding-left: 0.4em; padding-bottom: 0.12em"},
      {kBoxSides, u"box", u"border: 0.06em solid; padding: 0.12em"},
      {{BS::bsRight, BS::bsTop}, u"actuarial",
       u"border-right: 0.06em solid; border-top: 0.06em solid; padding-right: 0.12em; padding-top: 0.12em"},
      {{BS::bsRight, BS::bsBottom}, u"madruwb",
       u"border-right: 0.06em solid; border-bottom: 0.06em solid; padding-right: 0.12em; padding-bottom: 0.12em"},
      // Right and top make the actuarial sign first; the bottom is left on its own.
      {{BS::bsRight, BS::bsTop, BS::bsBottom}, u"actuarial bottom",
       u"border-right: 0.06em solid; border-top: 0.06em solid; border-bottom: 0.06em solid; padding-right: 0.12em; "
       u"padding-top: 0.12em; padding-bottom: 0.12em"},
      {{BS::bsLeft, BS::bsRight, BS::bsBottom}, u"madruwb left",
       u"border-left: 0.06em solid; border-right: 0.06em solid; border-bottom: 0.06em solid; padding-left: 0.12em; "
       u"padding-right: 0.12em; padding-bottom: 0.12em"},
      {{BS::bsLeft, BS::bsRight, BS::bsTop, BS::bsBottom, BS::bsStrikeH, BS::bsCircle}, u"box horizontalstrike circle",
       u"border: 0.06em solid; border-radius: 50%; background-image: linear-gradient(to bottom, transparent calc(50% - 0.03em), currentColor 0 calc(50% + 0.03em), transparent 0); padding: 0.12em"},
      {{BS::bsLongdiv, BS::bsStrikeBLTR, BS::bsTop}, u"top updiagonalstrike longdiv",
       u"border-top: 0.06em solid; background-image: linear-gradient(to top left, transparent calc(50% - 0.03em), currentColor 0 calc(50% + 0.03em), transparent 0), radial-gradient(ellipse 0.24em 50% at 0 50%, transparent calc(100% - 0.06em), currentColor 0 100%, transparent 0); background-size: 100% 100%, 100% 100%; background-position: 0 0, 0 0; background-repeat: no-repeat; padding: 0.12em; padding-left: 0.4em"},
      {{}, u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.notation));
    auto boxed = Boxed(c.sides);
    const std::u16string notation(c.notation);
    const std::u16string css(c.css);
    for (bool office : {false, true}) {
      const std::u16string mathml = boxed->ToMathML(false, office);
      const std::u16string style = office || css.empty() ? std::u16string() : u" style=\"" + css + u"\"";
      // Where CSS draws lines, the notation keeps what CSS cannot draw and a private attribute
      // the whole of it.
      std::u16string open = u"<menclose notation=\"" + notation + u"\"";
      if (!style.empty()) {
        std::u16string rest;
        for (size_t k = 0; k < notation.size();) {
          const size_t end = std::min(notation.find(u' ', k), notation.size());
          const std::u16string word = notation.substr(k, end - k);
          k = end + 1;
          if (word == u"box" || word == u"actuarial" || word == u"madruwb" || word == u"left" || word == u"right" ||
              word == u"top" || word == u"bottom" || word == u"circle" || word == u"roundedbox" ||
              word.ends_with(u"diagonalstrike") || word == u"verticalstrike" || word == u"horizontalstrike" ||
              word == u"phasorangle" || word == u"longdiv" ||
              word == u"updiagonalarrow" || word == u"northeastarrow")
            continue;
          rest += (rest.empty() ? u"" : u" ") + word;
        }
        open = u"<menclose notation=\"" + rest + u"\" fml-notation=\"" + notation + u"\"";
      }
      // The lines stand on a padded row inside the enclosure.
      EXPECT_EQ(mathml, style.empty() ? open + u"><mi>x</mi></menclose>"
                                      : open + u"><mpadded" + style + u"><mi>x</mi></mpadded></menclose>");
      EXPECT_TRUE(Parses(kMathMLOpen + mathml + u"</math>"));
    }
    // MathJax separates the same words by commas (a plain box is "\boxed").
    std::u16string commas = notation;
    for (char16_t& ch : commas)
      if (ch == u' ') ch = u',';
    const std::u16string mathjax = c.sides == kBoxSides ? u"\\boxed{x}" : u"\\enclose{" + commas + u"}{x}";
    EXPECT_EQ(WrittenLatex(*boxed, M::lcmMathJax).text, mathjax);
  }
}

// The value of the attribute AName in the start tag that opens ATag.
std::u16string AttributeOf(const std::u16string& ATag, std::u16string_view AName) {
  const std::u16string key = std::u16string(u" ").append(AName).append(u"=\"");
  const size_t at = ATag.find(key);
  if (at == std::u16string::npos || at > ATag.find(u'>')) return {};
  const size_t start = at + key.size();
  return ATag.substr(start, ATag.find(u'"', start) - start);
}

// Renderers that draw only CSS must see every line of a box, and those that draw the notation
// too must not see a line twice. Over every combination of marks, the classic flavour draws
// each side and strike in CSS, each strike through the middle of the box in its own direction
// (a diagonal one with room around the base), names none of those in the notation, and keeps
// the whole notation for our reader.
TEST(BoxedExport, ClassicMathMLDrawsEveryLineOnceForEachKindOfRenderer) {
  struct Line {
    BS mark;
    const char16_t* css;  // what the style holds for the mark
  };
  const Line lines[] = {{BS::bsLeft, u"border-left: 0.06em solid"},
                        {BS::bsRight, u"border-right: 0.06em solid"},
                        {BS::bsTop, u"border-top: 0.06em solid"},
                        {BS::bsBottom, u"border-bottom: 0.06em solid"},
                        {BS::bsStrikeV, u"linear-gradient(to right, transparent calc(50% - 0.03em)"},
                        {BS::bsStrikeH, u"linear-gradient(to bottom, transparent calc(50% - 0.03em)"},
                        {BS::bsStrikeBLTR, u"linear-gradient(to top left, transparent calc(50% - 0.03em)"},
                        {BS::bsStrikeTLBR, u"linear-gradient(to top right, transparent calc(50% - 0.03em)"},
                        {BS::bsArrowBLTR, u"linear-gradient(to top left, transparent calc(50% - 0.03em)"},
                        {BS::bsArrowBLTR, u"16% 32%, 32% 16%"}};
  const std::u16string_view cssWords[] = {u"box",    u"actuarial",  u"madruwb",          u"left",
                                          u"right",  u"top",        u"bottom",           u"circle",
                                          u"roundedbox", u"verticalstrike", u"horizontalstrike",
                                          u"updiagonalstrike", u"downdiagonalstrike", u"phasorangle", u"longdiv",
                                          u"updiagonalarrow", u"northeastarrow"};
  for (uint32_t bits = 1; bits < (1u << TBoxedSides::kMemberCount); ++bits) {
    TBoxedSides sides;
    for (int i = 0; i < TBoxedSides::kMemberCount; ++i)
      if (bits & (1u << i)) sides.Include(static_cast<BS>(i));
    const std::u16string mathml = Boxed(sides)->ToMathML(false, false);
    SCOPED_TRACE(U8(mathml));
    // A renderer that draws the notation leaves the CSS of the enclosure itself out of its
    // sizes: the enclosure has none, the padded row it holds all of it.
    EXPECT_TRUE(AttributeOf(mathml, u"style").empty());
    const size_t padded = mathml.find(u"<mpadded ");
    ASSERT_NE(padded, std::u16string::npos);
    EXPECT_EQ(padded, mathml.find(u'>') + 1);
    const std::u16string style = AttributeOf(mathml.substr(padded), u"style");
    // A round box, or one of four sides, draws its sides as one border.
    // The angle of a phasor stands on a line at the bottom, a division sign hangs from a bar.
    const bool bottom = sides.Contains(BS::bsBottom) || sides.Contains(BS::bsPhasorAngle);
    const bool top = sides.Contains(BS::bsTop) || sides.Contains(BS::bsLongdiv);
    const bool oneBorder = sides.Contains(BS::bsCircle) || sides.Contains(BS::bsRoundBox) ||
                           (sides.Contains(BS::bsLeft) && sides.Contains(BS::bsRight) && top && bottom);
    for (const Line& line : lines) {
      if (!sides.Contains(line.mark) || (oneBorder && line.mark <= BS::bsBottom)) continue;
      EXPECT_NE(style.find(line.css), std::u16string::npos) << U8(line.css);
    }
    if (oneBorder) {
      EXPECT_NE(style.find(u"border: 0.06em solid"), std::u16string::npos);
    }
    // The layout gives a diagonal strike room on every side of the base.
    if (sides.Contains(BS::bsStrikeBLTR) || sides.Contains(BS::bsStrikeTLBR) || sides.Contains(BS::bsArrowBLTR)) {
      EXPECT_NE(style.find(u"padding: 0."), std::u16string::npos);
    }
    const std::u16string notation = std::u16string(u" ").append(AttributeOf(mathml, u"notation")).append(u" ");
    for (std::u16string_view word : cssWords)
      EXPECT_EQ(notation.find(std::u16string(u" ").append(word).append(u" ")), std::u16string::npos) << U8(std::u16string(word));
    // Whatever the renderers are told, our reader reads every mark back.
    std::u16string words;
    for (std::u16string_view word : BoxedNotations(sides)) words.append(words.empty() ? u"" : u" ").append(word);
    const std::u16string own = AttributeOf(mathml, u"fml-notation");
    EXPECT_EQ(own.empty() ? AttributeOf(mathml, u"notation") : own, words);
    EXPECT_TRUE(Parses(kMathMLOpen + mathml + u"</math>"));
  }
}

// The head of a cancelling arrow follows the box's diagonal whatever the box's shape: its two
// barbs are the diagonals of strips of the box's top right corner sized in parts of the box,
// one of them taller and one flatter than the box, so that they lie on either side of the
// arrow's line for a tall box as for a flat one. Over every combination of marks with the arrow.
TEST(BoxedExport, ClassicArrowHeadStraddlesTheDiagonalOfAnyBox) {
  for (uint32_t bits = 0; bits < (1u << TBoxedSides::kMemberCount); ++bits) {
    TBoxedSides sides{BS::bsArrowBLTR};
    for (int i = 0; i < TBoxedSides::kMemberCount; ++i)
      if (bits & (1u << i)) sides.Include(static_cast<BS>(i));
    const std::u16string mathml = Boxed(sides)->ToMathML(false, false);
    SCOPED_TRACE(U8(mathml));
    const std::string style = U8(AttributeOf(mathml.substr(mathml.find(u"<mpadded ")), u"style"));
    // The images and their sizes, in order.
    auto items = [&](const std::string& AProperty) {
      std::vector<std::string> out;
      const size_t at = style.find(AProperty);
      if (at == std::string::npos) return out;
      std::string list = style.substr(at + AProperty.size());
      list = list.substr(0, list.find(';'));
      int depth = 0;
      std::string item;
      for (char c : list) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (c == ',' && depth == 0) {
          out.push_back(item);
          item.clear();
        } else if (!(item.empty() && c == ' ')) {
          item += c;
        }
      }
      out.push_back(item);
      return out;
    };
    const std::vector<std::string> images = items("background-image: ");
    const std::vector<std::string> sizes = items("background-size: ");
    const std::vector<std::string> places = items("background-position: ");
    ASSERT_EQ(images.size(), sizes.size());
    ASSERT_EQ(images.size(), places.size());
    int taller = 0, flatter = 0;
    for (size_t k = 0; k < images.size(); ++k) {
      if (places[k] != "100% 0") continue;  // the head stands in the top right corner
      EXPECT_EQ(images[k].rfind("linear-gradient(to top left,", 0), 0u) << images[k];
      double w = 0, h = 0;
      char pw = 0, ph = 0;
      ASSERT_EQ(std::sscanf(sizes[k].c_str(), "%lf%c %lf%c", &w, &pw, &h, &ph), 4) << sizes[k];
      EXPECT_EQ(pw, '%');
      EXPECT_EQ(ph, '%');
      taller += h > w;
      flatter += h < w;
    }
    EXPECT_GE(taller, 1);
    EXPECT_GE(flatter, 1);
  }
}

TEST(BoxedExport, LinesOfTheirOwnColourWrapTheEnclosure) {
  auto boxed = Boxed({BS::bsCircle});
  boxed->SetColor(0x0000FF);  // red text
  boxed->SetParentColor(false);
  boxed->SetLineColor(0xFF0000);  // blue lines
  EXPECT_EQ(BodyMathML(*boxed, false, false, false),
            u"<mstyle mathcolor=\"blue\"><menclose notation=\"\" fml-notation=\"circle\"><mpadded style=\"border: 0.06em "
            u"solid; border-radius: 50%; padding: 0.12em\"><mstyle mathcolor=\"red\"><mi>x</mi></mstyle></mpadded>"
            u"</menclose></mstyle>");
  EXPECT_EQ(WrittenLatex(*boxed, M::lcmMathJax).text, u"\\enclose{circle}[mathcolor=blue]{\\color{red} {x}}");
  auto box = Boxed(kBoxSides);
  box->SetLineColor(0x00FF00);
  EXPECT_EQ(WrittenLatex(*box, M::lcmMathJax).text, u"\\enclose{box}[mathcolor=lime]{\\color{black} {x}}");
}

TEST(BoxedExport, NativeLatexListsTheMarksAsLetters) {
  struct Case {
    TBoxedSides sides;
    const char16_t* latex;
  };
  const Case cases[] = {
      {kBoxSides, u"\\boxed{x}"},
      {{BS::bsLeft, BS::bsRight, BS::bsTop}, u"\\boxed[lrt]{x}"},
      {{BS::bsLeft, BS::bsRight, BS::bsTop, BS::bsBottom, BS::bsStrikeV, BS::bsStrikeH, BS::bsStrikeBLTR,
        BS::bsStrikeTLBR, BS::bsArrowBLTR, BS::bsCircle, BS::bsRoundBox, BS::bsPhasorAngle, BS::bsLongdiv},
       u"\\boxed[lrtbvhdgacxpo]{x}"},
      {{BS::bsLongdiv}, u"\\boxed[o]{x}"},
      {{}, u"\\boxed[]{x}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.latex));
    auto boxed = Boxed(c.sides);
    EXPECT_EQ(WrittenLatex(*boxed, M::lcmNative).text, c.latex);
    // The line colour is not written natively.
    boxed->SetLineColor(0x00FF00);
    EXPECT_EQ(WrittenLatex(*boxed, M::lcmNative).text, c.latex);
    EXPECT_EQ(WrittenLatex(*boxed, M::lcmNative, true).text, std::u16string(u"{").append(c.latex).append(u"}"));
  }
}

TEST(BoxedExport, ClassicLatexDrawsTheMarksInOneCommand) {
  struct Case {
    TBoxedSides sides;
    const char16_t* latex;
    const char16_t* packages;
  };
  const Case cases[] = {
      {kBoxSides, u"\\boxed{x}", u""},
      {{BS::bsStrikeBLTR, BS::bsStrikeTLBR}, u"{\\xcancel{x}}", u"cancel"},
      {{BS::bsStrikeBLTR}, u"{\\cancel{x}}", u"cancel"},
      {{BS::bsStrikeTLBR}, u"{\\bcancel{x}}", u"cancel"},
      {{BS::bsArrowBLTR}, u"{\\cancelto{}{x}}", u"cancel"},
      {{BS::bsPhasorAngle}, u"{\\phase{x}}", u"steinmetz"},
      // Some of the sides, and the long division, by the command the document defines.
      {{BS::bsLongdiv}, u"{\\framesides{o}{x}}", u""},
      {{BS::bsTop, BS::bsBottom}, u"{\\framesides{tb}{x}}", u""},
      {{BS::bsLeft, BS::bsRight, BS::bsLongdiv}, u"{\\framesides{lro}{x}}", u""},
      // Marks no one command draws: the document's command that nests those it has commands
      // for, all the marks named (the reader takes them all back).
      {{BS::bsLeft, BS::bsRight, BS::bsTop, BS::bsBottom, BS::bsStrikeBLTR, BS::bsStrikeTLBR, BS::bsPhasorAngle},
       u"{\\boxmarks{lrtbdgp}{x}}", u"cancel|steinmetz"},
      {{BS::bsStrikeH}, u"{\\sout{x}}", u""},
      {{BS::bsCircle, BS::bsRoundBox, BS::bsStrikeV}, u"{\\boxmarks{vcx}{x}}", u""},
      {{BS::bsLeft, BS::bsCircle, BS::bsRoundBox, BS::bsStrikeV}, u"{\\boxmarks{lvcx}{x}}", u""},
      {{BS::bsLeft, BS::bsStrikeV, BS::bsStrikeH}, u"{\\boxmarks{lvh}{x}}", u""},
      // A package is listed once however many marks need it.
      {{BS::bsStrikeBLTR, BS::bsStrikeTLBR, BS::bsArrowBLTR}, u"{\\boxmarks{dga}{x}}", u"cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.latex));
    Written w = WrittenLatex(*Boxed(c.sides), M::lcmClassic);
    EXPECT_EQ(w.text, c.latex);
    EXPECT_EQ(Items(w.packages), c.packages);
    // The document defines the commands it has no package for, and only those.
    const std::u16string defines = Items(w.defines);
    EXPECT_EQ(defines.find(u"\\newcommand{\\boxmarks}") != std::u16string::npos,
              std::u16string_view(c.latex).starts_with(u"{\\boxmarks"));
    EXPECT_EQ(defines.find(u"\\newcommand{\\framesides}") != std::u16string::npos,
              std::u16string_view(c.latex).find(u"framesides") != std::u16string_view::npos ||
                  (std::u16string_view(c.latex).starts_with(u"{\\boxmarks") && !(c.sides & kBoxSides).Empty()));
    EXPECT_EQ(defines.find(u"\\newcommand{\\sout}") != std::u16string::npos, c.sides.Contains(BS::bsStrikeH));
  }
  // Lines of their own colour: the base keeps the text colour, the commands take the lines'.
  auto boxed = Boxed(kBoxSides);
  boxed->SetColor(0x0000FF);
  boxed->SetParentColor(false);
  boxed->SetLineColor(0xFF0000);
  EXPECT_EQ(WrittenLatex(*boxed, M::lcmClassic).text, u"{\\color{blue} {\\boxed{\\color{red}{x}}}}");
}

TEST(BoxedExport, OMMLHidesTheSidesTheMarksDoNotDraw) {
  struct Case {
    TBoxedSides sides;
    const char16_t* props;
  };
  const Case cases[] = {
      {kBoxSides, u""},
      {{}, u"<m:hideTop m:val=\"1\"/><m:hideBot m:val=\"1\"/><m:hideLeft m:val=\"1\"/><m:hideRight m:val=\"1\"/>"},
      {{BS::bsCircle}, u""},
      {{BS::bsRoundBox}, u""},
      {{BS::bsLongdiv}, u"<m:hideBot m:val=\"1\"/><m:hideLeft m:val=\"1\"/><m:hideRight m:val=\"1\"/>"},
      {{BS::bsPhasorAngle}, u"<m:hideTop m:val=\"1\"/><m:hideLeft m:val=\"1\"/><m:hideRight m:val=\"1\"/>"},
      {{BS::bsLeft, BS::bsStrikeH},
       u"<m:hideTop m:val=\"1\"/><m:hideBot m:val=\"1\"/><m:hideRight m:val=\"1\"/><m:strikeH m:val=\"1\"/>"},
      {{BS::bsRight, BS::bsTop, BS::bsBottom, BS::bsStrikeV}, u"<m:hideLeft m:val=\"1\"/><m:strikeV m:val=\"1\"/>"},
      {{BS::bsLeft, BS::bsRight, BS::bsTop, BS::bsBottom, BS::bsArrowBLTR}, u"<m:strikeBLTR m:val=\"1\"/>"},
      {{BS::bsLeft, BS::bsRight, BS::bsTop, BS::bsBottom, BS::bsStrikeBLTR, BS::bsStrikeTLBR},
       u"<m:strikeBLTR m:val=\"1\"/><m:strikeTLBR m:val=\"1\"/>"},
  };
  TOMMLRunProperties props;
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.props));
    auto boxed = Boxed(c.sides);
    boxed->SetLineColor(0x00FF00);  // not written
    EXPECT_EQ(boxed->BaseToOMML(TOneCallOMML(), props, u"F", 24, false, true),
              u"<m:borderBox><m:borderBoxPr>" + std::u16string(c.props) +
                  u"</m:borderBoxPr><m:e><m:r><m:rPr></m:rPr><w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/></w:rPr>"
                  u"<m:t>x</m:t></m:r></m:e></m:borderBox>");
    const std::u16string full = boxed->ToOMML(nullptr, false, true, u"Cambria Math", 24);
    EXPECT_NE(full.find(std::u16string(c.props) + u"<m:ctrlPr><w:rPr>"), std::u16string::npos) << U8(full);
    EXPECT_TRUE(Parses(kOMMLOpen + full + u"</m:oMath>"));
  }
}

}  // namespace
}  // namespace formulant
