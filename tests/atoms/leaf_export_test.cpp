// The writer bodies of the leaf kinds (space, kern, number, ordinary, letter, operator, named
// function, large operator, text) in the three LaTeX dialects, both MathML flavours, OMML and
// plain text, and their safety against hostile texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "atoms/core/atom_export.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/space/space.h"
#include "atoms/kinds/text/text.h"
#include "foundations/text/ascii.h"
#include "foundations/text/unicode.h"
#include "foundations/text/utf16.h"
#include "platform/xml_document.h"
#include "tests/atoms/big_op_atoms.h"
#include "tests/support/test_kinds.h"
#include "tests/support/text.h"
#include "tests/support/xml_check.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;
using ST = TMathSpaceType;
using V = TMathVariant;
using DC = TDelimiterClass;
using AC = TMathAtomClass;

using testing::U8;

// ---- writers and checks ----

struct Dialects {
  const char16_t* native;
  const char16_t* classic;
  const char16_t* mathJax;
};

std::u16string Latex(const TMathAtom& a, M mode, bool braces = false) {
  TMathStringList defines, packages;
  return a.ToLatex(braces, mode, defines, packages);
}

void ExpectLatex(const TMathAtom& a, const Dialects& d, bool braces = false) {
  EXPECT_EQ(U8(Latex(a, M::lcmNative, braces)), U8(d.native)) << "native";
  EXPECT_EQ(U8(Latex(a, M::lcmClassic, braces)), U8(d.classic)) << "classic";
  EXPECT_EQ(U8(Latex(a, M::lcmMathJax, braces)), U8(d.mathJax)) << "MathJax";
}

using testing::kMathMLOpen;
using testing::kOMMLOpen;
using testing::Parses;

// The classic MathML of an atom, well-formed XML inside a math element. The office flavour
// gives AOffice, or the same text where the flavours agree (named spaces and styled letters
// are where they part).
std::u16string MathML(const TMathAtom& a, const char16_t* AOffice = nullptr) {
  const std::u16string classic = a.ToMathML(false, false);
  EXPECT_EQ(U8(a.ToMathML(false, true)), U8(AOffice ? std::u16string(AOffice) : classic)) << "office flavour";
  EXPECT_TRUE(Parses(kMathMLOpen + classic + u"</math>"));
  return classic;
}

// The OMML of an atom at the top of an equation in 12 pt Cambria Math, checked to be
// well-formed inside an m:oMath element.
std::u16string OMML(const TMathAtom& a, bool AInsideArg = false) {
  const std::u16string s = a.ToOMML(nullptr, AInsideArg, false, u"Cambria Math", 24);
  EXPECT_TRUE(Parses(kOMMLOpen + s + u"</m:oMath>"));
  return s;
}

constexpr char16_t kWordRPr[] = u"<w:rPr><w:rFonts w:ascii=\"Cambria Math\" w:hAnsi=\"Cambria Math\"/></w:rPr>";
const std::u16string kCtrlPr = u"<m:ctrlPr>" + std::u16string(kWordRPr) + u"</m:ctrlPr>";

// A run as the base writes it: math run properties, the Word run properties, the text.
std::u16string OmmlRun(std::u16string_view AMathProps, std::u16string_view AText, bool APreserve = false,
                       std::u16string_view AWordRPr = kWordRPr) {
  return u"<m:r><m:rPr>" + std::u16string(AMathProps) + u"</m:rPr>" + std::u16string(AWordRPr) +
         (APreserve ? u"<m:t xml:space=\"preserve\">" : u"<m:t>") + std::u16string(AText) + u"</m:t></m:r>";
}

// The LaTeX read as TeX tokens: braces balance (escaped braces and \verb arguments do not
// count), no \verb is starred or left open, and no command named "input" appears.
::testing::AssertionResult SafeLatex(const std::u16string& s) {
  int depth = 0;
  for (size_t i = 0; i < s.size();) {
    const char16_t c = s[i];
    if (c == u'\\') {
      size_t j = i + 1;
      if (j < s.size() && IsAsciiLetter(s[j])) {
        while (j < s.size() && IsAsciiLetter(s[j])) ++j;
        const std::u16string name = s.substr(i + 1, j - i - 1);
        if (name == u"input") return ::testing::AssertionFailure() << "a command \\input in " << U8(s);
        if (name == u"verb") {
          if (j >= s.size() || s[j] == u'*') return ::testing::AssertionFailure() << "a starred \\verb in " << U8(s);
          const size_t end = s.find(s[j], j + 1);
          if (end == std::u16string::npos) return ::testing::AssertionFailure() << "an open \\verb in " << U8(s);
          j = end + 1;
        }
        i = j;
      } else {
        i = j + 1;  // a control symbol
      }
      continue;
    }
    if (c == u'{') ++depth;
    if (c == u'}' && --depth < 0) return ::testing::AssertionFailure() << "a brace closes too early in " << U8(s);
    ++i;
  }
  if (depth != 0) return ::testing::AssertionFailure() << "unbalanced braces in " << U8(s);
  return ::testing::AssertionSuccess();
}

// ---- atoms ----

std::unique_ptr<TMathSpaceAtom> Space(ST type, int32_t size, bool command = true, DC dc = DC::dcNotDefine) {
  auto a = TMathSpaceAtom::CreateAtom(nullptr, type, size, command);
  a->SetStretchDelimiter(dc);
  return a;
}

void SetTextStyle(TMathAtom& a) {
  a.SetParentStyle(false);
  a.SetStyle(TMathStyle::msTextStyle);
}

std::unique_ptr<TMathAlphaAtom> Letter(uint32_t code, V variant = V::mvDefault) {
  return TMathAlphaAtom::CreateAtom(nullptr, code, variant);
}

std::unique_ptr<TMathOperatorAtom> Op(uint32_t code, AC cls) { return TMathOperatorAtom::CreateAtom(nullptr, code, cls); }

std::unique_ptr<TMathTextAtom> Text(std::u16string_view text, V variant = V::mvDefault) {
  TMathTextOptions options;
  if (variant != V::mvDefault) options.Include(TMathTextOption::mtoUseVariant);
  return TMathTextAtom::CreateAtom(nullptr, text, options, variant);
}

// The matrix kind as far as the writers look at it: its stream tag.
class TFakeMatrix : public TMathAtom {
 public:
  using TMathAtom::TMathAtom;
  std::u16string_view GetClassTag() const override { return u"mat"; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TFakeMatrix>(AOwner); }
};

// ==== space ====

TEST(SpaceExport, LatexByKindAndDialect) {
  struct Case {
    ST type;
    int32_t size;
    DC dc;
    bool textStyle;
    Dialects latex;
  };
  const Case cases[] = {
      {ST::mstNormal, 0, DC::dcNotDefine, false, {u"\\ ", u"\\ ", u"\\ "}},
      {ST::mstFigure, 0, DC::dcNotDefine, false, {u"\\numsp", u"\\numsp", u"\\numsp"}},
      {ST::mstPunct, 0, DC::dcNotDefine, false, {u"\\punctsp", u"\\punctsp", u"\\punctsp"}},
      // The clients have no alignment point: a kern of nothing stands for it, an item of its row.
      {ST::mstAlignPoint, 0, DC::dcNotDefine, false, {u"\\alignpoint", u"\\mkern 0mu", u"\\mkern 0mu"}},
      {ST::mstBreak, 0, DC::dcNotDefine, false, {u"\\break", u"\\\\", u"\\\\"}},
      {ST::mstBreak, 2, DC::dcNotDefine, false, {u"\\break[2]", u"\\\\", u"\\\\"}},
      {ST::mstDisplayBreak, 0, DC::dcNotDefine, false, {u"\\displaybreak", u"\\\\", u"\\\\"}},
      {ST::mstDisplayBreak, 1, DC::dcNotDefine, true, {u"\\displaybreak[1]", u"", u""}},
      {ST::mstSoftBreak, 3, DC::dcNotDefine, false, {u"\\softbreak[3]", u"", u""}},
      {ST::mstSoftBreak, -1, DC::dcNotDefine, false, {u"\\softbreak", u"", u""}},
      // Named mu spaces, then the kern form of the others.
      {ST::mstCustom, 3, DC::dcNotDefine, false, {u"\\,", u"\\,", u"\\,"}},
      {ST::mstCustom, 18, DC::dcNotDefine, false, {u"\\quad", u"\\quad", u"\\quad"}},
      {ST::mstCustom, -3, DC::dcNotDefine, false, {u"\\!", u"\\!", u"\\!"}},
      {ST::mstCustom, 0, DC::dcNotDefine, false, {u"\\.", u"\\mkern 0mu", u"\\kern 0mu"}},
      {ST::mstCustom, 7, DC::dcNotDefine, false, {u"\\kern 7mu", u"\\mkern 7mu", u"\\kern 7mu"}},
      {ST::mstCustom, -7, DC::dcNotDefine, false, {u"\\kern -7mu", u"\\mkern -7mu", u"\\kern -7mu"}},
      // Null delimiters, and natively the delimiter command before a sized space. Standing
      // alone (in no row that pairs them), a \left. or \right. is paired with another outside
      // the native dialect, and a \middle., which draws nothing, is written as nothing.
      {ST::mstCustom, 0, DC::dcLeft, false, {u"\\left.", u"\\left. \\right.", u"\\left. \\right."}},
      {ST::mstCustom, 0, DC::dcMiddle, false, {u"\\middle.", u"", u""}},
      {ST::mstCustom, 0, DC::dcRight, false, {u"\\right.", u"\\left. \\right.", u"\\left. \\right."}},
      {ST::mstCustom, 5, DC::dcLeft, false, {u"\\left\\;", u"\\;", u"\\;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " size " << c.size);
    auto a = Space(c.type, c.size, true, c.dc);
    if (c.textStyle) SetTextStyle(*a);
    ExpectLatex(*a, c.latex);
  }
}

TEST(SpaceExport, GroupBracesOnlyAroundSomething) {
  ExpectLatex(*Space(ST::mstNormal, 0), {u"{\\ }", u"{\\ }", u"{\\ }"}, true);
  ExpectLatex(*Space(ST::mstAlignPoint, 0), {u"{\\alignpoint}", u"{\\mkern 0mu}", u"{\\mkern 0mu}"}, true);
}

// Classic LaTeX cannot break a line inside a cell of a matrix: a break there is written as
// LaTeX's own \\break (our reader's command, which draws nothing in a cell), the alignment point
// as our reader's command the document defines as nothing; no row ends.
TEST(SpaceExport, ClassicBreaksInsideAMatrixEndNoRow) {
  TFakeMatrix matrix;
  TMathAtom cell(&matrix);
  auto brk = TMathSpaceAtom::CreateAtom(&cell, ST::mstBreak, 0, true);
  ExpectLatex(*brk, {u"\\break", u"\\break", u"\\\\"});
  auto point = TMathSpaceAtom::CreateAtom(&cell, ST::mstAlignPoint, 0, true);
  ExpectLatex(*point, {u"\\alignpoint", u"\\alignpoint", u"\\mkern 0mu"});
  TMathStringList defines, packages;
  point->ToLatex(false, M::lcmClassic, defines, packages);
  EXPECT_TRUE(defines.Contains(u"\\newcommand{\\alignpoint}{}"));
  auto displayBreak = TMathSpaceAtom::CreateAtom(&cell, ST::mstDisplayBreak, 0, true);
  displayBreak->SetParentStyle(false);
  displayBreak->SetStyle(TMathStyle::msDisplayStyle);
  ExpectLatex(*displayBreak, {u"\\displaybreak", u"", u"\\\\"});
  // Outside the matrix the same break is a row end.
  TMathAtom loose;
  auto outside = TMathSpaceAtom::CreateAtom(&loose, ST::mstBreak, 0, true);
  EXPECT_EQ(U8(Latex(*outside, M::lcmClassic)), "\\\\");
}

TEST(SpaceExport, MathMLByKind) {
  struct Case {
    ST type;
    int32_t size;
    DC dc;
    const char16_t* mathml;
    const char16_t* office = nullptr;
  };
  const Case cases[] = {
      {ST::mstNormal, 0, DC::dcNotDefine, u"<mtext>&#xA0;</mtext>"},
      {ST::mstFigure, 0, DC::dcNotDefine, u"<mtext>&#x2007;</mtext>"},
      {ST::mstPunct, 0, DC::dcNotDefine, u"<mtext>&#x2008;</mtext>"},
      {ST::mstAlignPoint, 0, DC::dcNotDefine, u"<mspace width=\"0em\"></mspace>"},
      {ST::mstSoftBreak, 0, DC::dcNotDefine, u"<mspace linebreak=\"goodbreak\"></mspace>"},
      {ST::mstBreak, 2, DC::dcNotDefine, u"<mspace linebreak=\"newline\"></mspace>"},
      {ST::mstDisplayBreak, 0, DC::dcNotDefine, u"<mspace linebreak=\"newline\"></mspace>"},
      // Whole mu are n/18 em; the office flavour names those from 1 to 7 (the named math
      // spaces), which browsers do not know.
      {ST::mstCustom, 3, DC::dcNotDefine, u"<mspace width=\"0.1667em\"></mspace>",
       u"<mspace width=\"thinmathspace\"></mspace>"},
      {ST::mstCustom, 5, DC::dcNotDefine, u"<mspace width=\"0.2778em\"></mspace>",
       u"<mspace width=\"thickmathspace\"></mspace>"},
      {ST::mstCustom, -4, DC::dcNotDefine, u"<mspace width=\"-0.2222em\"></mspace>",
       u"<mspace width=\"negativemediummathspace\"></mspace>"},
      {ST::mstCustom, 1, DC::dcNotDefine, u"<mspace width=\"0.0556em\"></mspace>",
       u"<mspace width=\"veryverythinmathspace\"></mspace>"},
      {ST::mstCustom, 9, DC::dcNotDefine, u"<mspace width=\"0.5em\"></mspace>"},
      {ST::mstCustom, 0, DC::dcNotDefine, u"<mspace width=\"0em\"></mspace>"},
      {ST::mstCustom, 3, DC::dcLeft, u"<mspace width=\"0.1667em\"></mspace>", u"<mspace width=\"thinmathspace\"></mspace>"},
      {ST::mstCustom, 0, DC::dcLeft,
       u"<mo fml-texclass=\"open\" form=\"prefix\" fence=\"true\" stretchy=\"true\" symmetric=\"true\"></mo>"},
      {ST::mstCustom, 0, DC::dcMiddle,
       u"<mo fml-texclass=\"fence\" form=\"infix\" fence=\"true\" stretchy=\"true\" symmetric=\"true\"></mo>"},
      {ST::mstCustom, 0, DC::dcRight,
       u"<mo fml-texclass=\"close\" form=\"postfix\" fence=\"true\" stretchy=\"true\" symmetric=\"true\"></mo>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " size " << c.size);
    EXPECT_EQ(U8(MathML(*Space(c.type, c.size, true, c.dc), c.office)), U8(c.mathml));
  }
}

TEST(SpaceExport, LinkSitsOnTheSpaceElement) {
  auto a = Space(ST::mstNormal, 0);
  a->SetHyperlink(u"#a\"b");
  EXPECT_EQ(U8(MathML(*a)), "<mtext href=\"#a&quot;b\">&#xA0;</mtext>");
  auto custom = Space(ST::mstCustom, 9);
  custom->SetHyperlink(u"L");
  EXPECT_EQ(U8(MathML(*custom)), "<mspace width=\"0.5em\" href=\"L\"></mspace>");
}

TEST(SpaceExport, OMMLHooksAndText) {
  struct Case {
    ST type;
    int32_t size;
    DC dc;
    bool scripted;
    bool run;
    bool brk;
    bool alignPoint;
    const char16_t* text;
    TOMMLDelimiter delimiter;
    const char16_t* plain;
  };
  using D = TOMMLDelimiter;
  const Case cases[] = {
      {ST::mstNormal, 0, DC::dcNotDefine, false, true, false, false, u" ", D::odNone, u" "},
      {ST::mstNormal, 0, DC::dcNotDefine, true, false, false, false, u" ", D::odNone, u" "},
      {ST::mstFigure, 0, DC::dcNotDefine, false, true, false, false, u"\u2007", D::odNone, u" "},
      {ST::mstPunct, 0, DC::dcNotDefine, false, true, false, false, u"\u2008", D::odNone, u" "},
      {ST::mstAlignPoint, 0, DC::dcNotDefine, true, true, false, true, u"", D::odNone, u""},
      {ST::mstBreak, 4, DC::dcNotDefine, true, true, true, false, u"", D::odNone, u""},
      {ST::mstDisplayBreak, 0, DC::dcNotDefine, false, true, true, false, u"", D::odNone, u""},
      {ST::mstSoftBreak, 0, DC::dcNotDefine, false, true, false, false, u"", D::odNone, u""},
      {ST::mstCustom, 3, DC::dcNotDefine, false, true, false, false, u"\u2009", D::odNone, u" "},
      {ST::mstCustom, 4, DC::dcNotDefine, false, true, false, false, u"\u205F", D::odNone, u" "},
      {ST::mstCustom, 5, DC::dcNotDefine, false, true, false, false, u"\u2004", D::odNone, u" "},
      {ST::mstCustom, 7, DC::dcNotDefine, false, true, false, false, u" ", D::odNone, u" "},
      {ST::mstCustom, -3, DC::dcNotDefine, false, true, false, false, u"", D::odNone, u""},
      {ST::mstCustom, 0, DC::dcLeft, false, true, false, false, u"", D::odOpen, u""},
      {ST::mstCustom, 0, DC::dcMiddle, false, true, false, false, u"", D::odSeparator, u""},
      {ST::mstCustom, 0, DC::dcRight, false, true, false, false, u"", D::odClose, u""},
      {ST::mstCustom, 0, DC::dcRight, true, false, false, false, u"", D::odNone, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " size " << c.size);
    auto a = Space(c.type, c.size, true, c.dc);
    if (c.scripted) a->AddSubscript(Letter('i'));
    EXPECT_EQ(a->IsOMMLRun(), c.run);
    int32_t alignAt = -1;
    EXPECT_EQ(a->GetOMMLBreak(alignAt), c.brk);
    EXPECT_EQ(alignAt, 0);
    EXPECT_EQ(a->IsOMMLAlignPoint(), c.alignPoint);
    EXPECT_EQ(U8(a->GetOMMLText()), U8(c.text));
    EXPECT_EQ(a->GetOMMLDelimiter(), c.delimiter);
    EXPECT_EQ(U8(a->BaseToText()), U8(c.plain));
  }
  // A display break breaks in a display style only.
  auto inText = Space(ST::mstDisplayBreak, 0);
  SetTextStyle(*inText);
  int32_t alignAt = 0;
  EXPECT_FALSE(inText->GetOMMLBreak(alignAt));
}

TEST(SpaceExport, OMMLRuns) {
  EXPECT_EQ(U8(OMML(*Space(ST::mstNormal, 0))), U8(OmmlRun(u"", u" ", true)));
  EXPECT_EQ(U8(OMML(*Space(ST::mstBreak, 0))), U8(OmmlRun(u"<m:brk />", u"")));
  EXPECT_EQ(U8(OMML(*Space(ST::mstAlignPoint, 0))), U8(OmmlRun(u"<m:aln/>", u"")));
  EXPECT_EQ(U8(OMML(*Space(ST::mstSoftBreak, 0))), "");
}

// A space that is no command (the space aligned equations put across a cell boundary) writes
// nothing, but in native LaTeX, whose matrix command does not put it again: there it is the
// space it is.
TEST(SpaceExport, ASpaceThatIsNoCommandWritesNothingAnywhere) {
  for (ST type : {ST::mstNormal, ST::mstFigure, ST::mstAlignPoint, ST::mstBreak, ST::mstDisplayBreak, ST::mstSoftBreak,
                  ST::mstCustom}) {
    SCOPED_TRACE(static_cast<int>(type));
    auto a = Space(type, 5, false);
    const bool custom = type == ST::mstCustom;
    ExpectLatex(*a, {custom ? u"\\;" : u"", u"", u""});
    ExpectLatex(*a, {custom ? u"{\\;}" : u"", u"", u""}, true);
    EXPECT_EQ(U8(MathML(*a)), "");
    EXPECT_EQ(U8(OMML(*a)), "");
    EXPECT_EQ(U8(a->ToText()), "");
  }
}

// ==== kern ====

// A kern of whole mu says so in MathML: our reader takes such a length for a space otherwise.
TEST(KernExport, LatexMathMLAndText) {
  struct Case {
    TTeXSize size;
    Dialects latex;
    const char16_t* mathml;
    const char16_t* text;
    const char16_t* office = nullptr;
  };
  const Case cases[] = {
      {TTeXSize::GetSize(2, TSizeDimension::sdPoint), {u"\\kern 2pt", u"\\kern 2pt", u"\\kern 2pt"},
       u"<mspace width=\"2pt\"></mspace>", u" "},
      {TTeXSize::GetSize(5, TSizeDimension::sdMu), {u"\\kern 5mu", u"\\mkern 5mu", u"\\kern 5mu"},
       u"<mspace width=\"0.2778em\" fml-kern=\"true\"></mspace>", u" ",
       u"<mspace width=\"thickmathspace\" fml-kern=\"true\"></mspace>"},
      {TTeXSize::GetSize(-3, TSizeDimension::sdMu), {u"\\kern -3mu", u"\\mkern -3mu", u"\\kern -3mu"},
       u"<mspace width=\"-0.1667em\" fml-kern=\"true\"></mspace>", u"",
       u"<mspace width=\"negativethinmathspace\" fml-kern=\"true\"></mspace>"},
      {TTeXSize::GetSize(9, TSizeDimension::sdMu), {u"\\kern 9mu", u"\\mkern 9mu", u"\\kern 9mu"},
       u"<mspace width=\"0.5em\" fml-kern=\"true\"></mspace>", u" "},
      {TTeXSize::GetSize(-0.25, TSizeDimension::sdEm), {u"\\kern -0.25em", u"\\kern -0.25em", u"\\kern -0.25em"},
       u"<mspace width=\"-0.25em\"></mspace>", u""},
      {TTeXSize::GetSize(0, TSizeDimension::sdEm), {u"\\kern 0em", u"\\kern 0em", u"\\kern 0em"},
       u"<mspace width=\"0em\" fml-kern=\"true\"></mspace>", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.latex.native));
    auto a = TMathKernAtom::CreateAtom(nullptr, c.size);
    ExpectLatex(*a, c.latex);
    EXPECT_EQ(U8(MathML(*a, c.office)), U8(c.mathml));
    EXPECT_EQ(U8(a->GetOMMLText()), U8(c.text));
    EXPECT_EQ(U8(a->ToText()), U8(c.text));
    EXPECT_TRUE(a->IsOMMLRun());
  }
}

TEST(KernExport, GroupBracesLinkAndScripts) {
  auto a = TMathKernAtom::CreateAtom(nullptr, TTeXSize::GetSize(2, TSizeDimension::sdPoint));
  ExpectLatex(*a, {u"{\\kern 2pt}", u"{\\kern 2pt}", u"{\\kern 2pt}"}, true);
  a->SetHyperlink(u"L");
  EXPECT_EQ(U8(MathML(*a)), "<mspace width=\"2pt\" href=\"L\"></mspace>");
  a->AddSuperscript(Letter('x'));
  EXPECT_FALSE(a->IsOMMLRun());
}

// ==== number, ordinary, letter ====

TEST(NumberExport, LatexByVariant) {
  struct Case {
    V variant;
    Dialects latex;
  };
  const Case cases[] = {
      {V::mvDefault, {u"12", u"12", u"12"}},
      {V::mvBold, {u"\\mathbf{12}", u"\\mathbf{12}", u"\\mathbf{12}"}},
      {V::mvDefaultBold, {u"\\boldsymbol{12}", u"\\symbfup{12}", u"\\boldsymbol{12}"}},
      {V::mvBoldItalic, {u"\\mathbfit{12}", u"\\mathbfit{12}", u"\\mathit{\\boldsymbol{12}}"}},
      {V::mvDoubleStruck, {u"\\mathbb{12}", u"\\mathbb{12}", u"\\mathbb{12}"}},
      {V::mvSansSerifItalic,
       {u"\\mathsfit{12}", u"\\mathsfit{12}", u"\\mmlToken{mn}[mathvariant=\"sans-serif-italic\"]{12}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.variant));
    ExpectLatex(*TMathNumberAtom::CreateAtom(nullptr, u"12", c.variant), c.latex);
  }
}

TEST(NumberExport, DelimiterPrefixBracesAndEmptyNumber) {
  auto a = TMathNumberAtom::CreateAtom(nullptr, u"12", V::mvDefault);
  a->SetStretchDelimiter(DC::dcLeft);
  ExpectLatex(*a, {u"\\left12", u"12", u"12"});
  ExpectLatex(*a, {u"{\\left12}", u"{12}", u"{12}"}, true);
  auto empty = TMathNumberAtom::CreateAtom(nullptr, u"", V::mvDefault);
  ExpectLatex(*empty, {u"", u"", u""});
  EXPECT_EQ(U8(MathML(*empty)), "<mn></mn>");
}

TEST(CharacterExport, MathMLElements) {
  // The classic flavour spells a character as it is drawn: a lone letter that MathML would
  // slant but we draw upright says "normal", another alphabet is its styled code point where
  // Unicode has one and the attribute where not. The office flavour writes the stored variant,
  // with the styled code point of another alphabet, but a letter drawn upright where MathML
  // would slant it says "normal" in both.
  struct Case {
    std::function<std::unique_ptr<TMathAtom>()> make;
    const char16_t* mathml;
    const char16_t* office = nullptr;
  };
  const Case cases[] = {
      {[] { return TMathNumberAtom::CreateAtom(nullptr, u"12", V::mvDefault); }, u"<mn>12</mn>"},
      {[] { return TMathNumberAtom::CreateAtom(nullptr, u"12", V::mvBold); }, u"<mn>&#x1D7CF;&#x1D7D0;</mn>",
       u"<mn mathvariant=\"bold\">&#x1D7CF;&#x1D7D0;</mn>"},
      {[] { return TMathNumberAtom::CreateAtom(nullptr, u"12", V::mvDefaultBold); }, u"<mn>&#x1D7CF;&#x1D7D0;</mn>",
       u"<mn mathvariant=\"bold\">&#x1D7CF;&#x1D7D0;</mn>"},
      {[] { return TMathNumberAtom::CreateAtom(nullptr, u"1", V::mvDoubleStruck); }, u"<mn>&#x1D7D9;</mn>",
       u"<mn mathvariant=\"double-struck\">&#x1D7D9;</mn>"},
      {[] { return TMathNumberAtom::CreateAtom(nullptr, u"1.5", V::mvBold); }, u"<mn mathvariant=\"bold\">1.5</mn>"},
      {[] { return TMathNumberAtom::CreateAtom(nullptr, u"12", V::mvItalic); }, u"<mn mathvariant=\"italic\">12</mn>"},
      {[] { return TMathNumberAtom::CreateAtom(nullptr, u"12", V::mvNormal); }, u"<mn mathvariant=\"normal\">12</mn>"},
      // Characters of the symbol table are operators, the rest identifiers. The classic flavour
      // gives an operator element of an ordinary character no space (we draw none).
      {[] { return TMathOrdinaryAtom::CreateAtom(nullptr, '<'); }, u"<mo lspace=\"0em\" rspace=\"0em\">&lt;</mo>",
       u"<mo>&lt;</mo>"},
      {[] { return TMathOrdinaryAtom::CreateAtom(nullptr, 'x'); }, u"<mi mathvariant=\"normal\">x</mi>"},
      {[] { return TMathOrdinaryAtom::CreateAtom(nullptr, 0x03B1); }, u"<mi mathvariant=\"normal\">&#x3B1;</mi>"},
      {[] { return TMathOrdinaryAtom::CreateAtom(nullptr, 0); }, u"<mi></mi>"},
      {[] { return Letter('x'); }, u"<mi>x</mi>"},
      {[] { return Letter('x', V::mvItalic); }, u"<mi>x</mi>", u"<mi mathvariant=\"italic\">x</mi>"},
      {[] { return Letter('x', V::mvBold); }, u"<mi>&#x1D431;</mi>", u"<mi mathvariant=\"bold\">&#x1D431;</mi>"},
      {[] { return Letter('x', V::mvNormal); }, u"<mi mathvariant=\"normal\">x</mi>"},
      {[] { return Letter('x', V::mvDefaultBold); }, u"<mi>&#x1D499;</mi>", u"<mi mathvariant=\"bold-italic\">&#x1D499;</mi>"},
      // A Greek capital is upright by default: drawn so, and bold upright with the default bold.
      {[] { return Letter(0x0394); }, u"<mi mathvariant=\"normal\">&#x394;</mi>"},
      {[] { return Letter(0x0391, V::mvDefaultBold); }, u"<mi>&#x1D6A8;</mi>", u"<mi mathvariant=\"bold\">&#x1D6A8;</mi>"},
      // An operator element is never slanted (the partial sign), nor is a letter without an
      // italic form (Hebrew): neither needs the attribute.
      {[] { return Letter(0x2202); }, u"<mo lspace=\"0em\" rspace=\"0em\">&#x2202;</mo>", u"<mo>&#x2202;</mo>"},
      {[] { return Letter(0x05D0); }, u"<mi>&#x5D0;</mi>"},
      {[] { return Letter('A', V::mvFraktur); }, u"<mi>&#x1D504;</mi>", u"<mi mathvariant=\"fraktur\">&#x1D504;</mi>"},
      {[] { return Letter('E', V::mvDoubleStruck); }, u"<mi>&#x1D53C;</mi>", u"<mi mathvariant=\"double-struck\">&#x1D53C;</mi>"},
      // Letter-like symbols fill the holes of the styled alphabets.
      {[] { return Letter('L', V::mvScript); }, u"<mi>&#x2112;</mi>", u"<mi mathvariant=\"script\">&#x2112;</mi>"},
      {[] { return Letter('h'); }, u"<mi>h</mi>"},
      // No bold dotless i in Unicode: the attribute stays.
      {[] { return Letter(0x0131, V::mvBold); }, u"<mi mathvariant=\"bold\">&#x131;</mi>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.mathml));
    auto a = c.make();
    EXPECT_EQ(U8(MathML(*a, c.office)), U8(c.mathml));
  }
}

TEST(CharacterExport, LinkOnTheCharacterElement) {
  auto a = TMathOrdinaryAtom::CreateAtom(nullptr, '<');
  a->SetHyperlink(u"http://x/?a=1&b=2");
  EXPECT_EQ(U8(MathML(*a, u"<mo href=\"http://x/?a=1&amp;b=2\">&lt;</mo>")),
            "<mo lspace=\"0em\" rspace=\"0em\" href=\"http://x/?a=1&amp;b=2\">&lt;</mo>");
  // With scripts the link moves to the script element.
  a->AddSuperscript(Letter('n'));
  EXPECT_EQ(U8(MathML(*a, u"<msup href=\"http://x/?a=1&amp;b=2\"><mo>&lt;</mo><mi>n</mi></msup>")),
            "<msup href=\"http://x/?a=1&amp;b=2\"><mo lspace=\"0em\" rspace=\"0em\">&lt;</mo><mi>n</mi></msup>");
}

TEST(OrdinaryExport, LatexInTheOrdinaryClass) {
  struct Case {
    uint32_t code;
    DC dc;
    Dialects latex;
  };
  const Case cases[] = {
      {'x', DC::dcNotDefine, {u"x", u"x", u"x"}},
      {0x221E, DC::dcNotDefine, {u"\\infty", u"\\infty", u"\\infty"}},
      // A sign of another class is made ordinary.
      {'+', DC::dcNotDefine, {u"\\mathord{+}", u"\\mathord{+}", u"\\mathord{+}"}},
      // Natively the delimiter command comes first, with a blank before a letter; the other
      // dialects never write it for an ordinary symbol.
      {'x', DC::dcLeft, {u"\\left x", u"x", u"x"}},
      {0x221E, DC::dcRight, {u"\\right\\infty", u"\\infty", u"\\infty"}},
      {0, DC::dcNotDefine, {u"", u"", u""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto a = TMathOrdinaryAtom::CreateAtom(nullptr, c.code);
    a->SetStretchDelimiter(c.dc);
    ExpectLatex(*a, c.latex);
  }
}

TEST(AlphaExport, LatexByVariant) {
  struct Case {
    uint32_t code;
    V variant;
    Dialects latex;
  };
  const Case cases[] = {
      {'x', V::mvDefault, {u"x", u"x", u"x"}},
      {0x03B1, V::mvDefault, {u"\\alpha", u"\\alpha", u"\\alpha"}},
      {'x', V::mvBold, {u"\\mathbf{x}", u"\\mathbf{x}", u"\\mathbf{x}"}},
      {'x', V::mvNormal, {u"\\mathrm{x}", u"\\mathrm{x}", u"\\mathrm{x}"}},
      // unicode-math's text-font alphabets have no Greek: classic LaTeX takes it from the math font.
      {0x03B1, V::mvBold, {u"\\mathbf{\\alpha}", u"\\symbfup{\\alpha}", u"\\mathbf{\\alpha}"}},
      {0x03B1, V::mvNormal, {u"\\mathrm{\\alpha}", u"\\symup{\\alpha}", u"\\mathrm{\\alpha}"}},
      {0x039E, V::mvItalic, {u"\\mathit{\\Xi}", u"\\symit{\\Xi}", u"\\mathit{\\Xi}"}},
      {'x', V::mvBoldFraktur, {u"\\mathbffrak{x}", u"\\mathbffrak{x}", u"\\mathfrak{\\boldsymbol{x}}"}},
      {'x', V::mvSansSerifBoldItalic,
       {u"\\mathbfsfit{x}", u"\\mathbfsfit{x}", u"\\mmlToken{mi}[mathvariant=\"sans-serif-bold-italic\"]{&#x0078;}"}},
      {0x03B1, V::mvSansSerifItalic,
       {u"\\mathsfit{\\alpha}", u"\\mathsfit{\\alpha}", u"\\mmlToken{mi}[mathvariant=\"sans-serif-italic\"]{&#x03B1;}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.code << " variant " << static_cast<int>(c.variant));
    ExpectLatex(*Letter(c.code, c.variant), c.latex);
  }
  auto left = Letter('x');
  left->SetStretchDelimiter(DC::dcMiddle);
  ExpectLatex(*left, {u"{\\middle x}", u"{x}", u"{x}"}, true);
}

TEST(CharacterExport, OMMLRunsCarryTheAlphabet) {
  struct Case {
    std::function<std::unique_ptr<TMathAtom>()> make;
    const char16_t* mathProps;
    const char16_t* text;
  };
  const Case cases[] = {
      // Numbers are upright by default, letters italic; an ordinary symbol has no alphabet.
      {[] { return TMathNumberAtom::CreateAtom(nullptr, u"12", V::mvDefault); },
       u"<m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/>", u"12"},
      {[] { return TMathNumberAtom::CreateAtom(nullptr, u"12", V::mvDefaultBold); },
       u"<m:scr m:val=\"roman\"/><m:sty m:val=\"b\"/>", u"&#x1D7CF;&#x1D7D0;"},
      {[] { return Letter('x'); }, u"<m:scr m:val=\"roman\"/><m:sty m:val=\"i\"/>", u"x"},
      {[] { return Letter('x', V::mvDefaultBold); }, u"<m:scr m:val=\"roman\"/><m:sty m:val=\"bi\"/>", u"&#x1D499;"},
      {[] { return Letter('x', V::mvDoubleStruck); }, u"<m:scr m:val=\"double-struck\"/><m:sty m:val=\"p\"/>", u"&#x1D569;"},
      {[] { return Letter('x', V::mvBoldScript); }, u"<m:scr m:val=\"script\"/><m:sty m:val=\"b\"/>", u"&#x1D501;"},
      {[] { return TMathOrdinaryAtom::CreateAtom(nullptr, '<'); }, u"", u"&lt;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    auto a = c.make();
    EXPECT_TRUE(a->IsOMMLRun());
    EXPECT_EQ(U8(OMML(*a)), U8(OmmlRun(c.mathProps, c.text)));
    a->AddSubscript(Letter('i'));
    EXPECT_FALSE(a->IsOMMLRun());
  }
}

TEST(CharacterExport, PlainTextIsTheCharacterWithoutItsAlphabet) {
  EXPECT_EQ(U8(TMathNumberAtom::CreateAtom(nullptr, u"123", V::mvBold)->ToText()), "123");
  EXPECT_EQ(U8(TMathOrdinaryAtom::CreateAtom(nullptr, 0x221E)->ToText()), "\u221E");
  EXPECT_EQ(U8(TMathOrdinaryAtom::CreateAtom(nullptr, 0)->ToText()), "");
  EXPECT_EQ(U8(Letter('x', V::mvBold)->ToText()), "x");
  EXPECT_EQ(U8(Letter(0x1D49C)->ToText()), "\U0001D49C");
  auto scripted = Letter('x');
  scripted->AddSuperscript(TMathNumberAtom::CreateAtom(nullptr, u"2", V::mvDefault));
  scripted->AddSubscript(Letter('i'));
  EXPECT_EQ(U8(scripted->ToText()), "x2i");
}

// ==== operator ====

struct OpSpec {
  uint32_t code;
  AC cls;
  TDelimiterSizeType size = TDelimiterSizeType::dstNormal;
  DC dc = DC::dcNotDefine;
  TOperatorSize custom = TOperatorSize::osNormal;
  TTeXSize customEx = TTeXSize::Empty();
  TLineBreakType breakType = TLineBreakType::lbtAuto;
  TLineBreakStyle breakStyle = TLineBreakStyle::lbsAuto;
  int32_t alignAt = 0;
};

std::unique_ptr<TMathOperatorAtom> BuildOp(const OpSpec& s) {
  auto a = Op(s.code, s.cls);
  switch (s.size) {
    case TDelimiterSizeType::dstStretch: a->SetStretchDelimiter(s.dc); break;
    case TDelimiterSizeType::dstMatch: a->SetMatchDelimiter(s.dc); break;
    case TDelimiterSizeType::dstCustomSize: a->SetCustomSizeDelimiter(s.custom, s.customEx, s.dc); break;
    case TDelimiterSizeType::dstNormal:
      // A delimiter class on an operator of its natural size.
      a->SetStretchDelimiter(s.dc);
      a->SetDelimiterSize(TDelimiterSizeType::dstNormal);
      break;
  }
  a->SetBreakProp(s.breakType, s.breakStyle, s.alignAt);
  return a;
}

TEST(OperatorExport, LatexSizingAndBreaks) {
  using DS = TDelimiterSizeType;
  using OS = TOperatorSize;
  using BT = TLineBreakType;
  using BS = TLineBreakStyle;
  struct Case {
    OpSpec op;
    Dialects latex;
  };
  const TTeXSize twoEm = TTeXSize::GetSize(2, TSizeDimension::sdEm);
  const Case cases[] = {
      {{'+', AC::macBin}, {u"+", u"+", u"+"}},
      {{0x2212, AC::macBin}, {u"\\minus", u"\\minus", u"-"}},
      {{'=', AC::macRel}, {u"=", u"=", u"="}},
      // Stretched and matched delimiters. Standing alone (in no row that pairs them), a \left
      // or \right is paired with a null delimiter outside the native dialect.
      {{'(', AC::macOpen, DS::dstStretch, DC::dcLeft}, {u"\\left(", u"\\left( \\right.", u"\\left( \\right."}},
      {{')', AC::macClose, DS::dstStretch, DC::dcRight}, {u"\\right)", u"\\left. \\right)", u"\\left. \\right)"}},
      // The classic document and MathJax's text define the matched delimiters (not their middle).
      {{'(', AC::macOpen, DS::dstMatch, DC::dcLeft}, {u"\\mleft(", u"\\mleft( \\mright.", u"\\mleft( \\mright."}},
      {{')', AC::macClose, DS::dstMatch, DC::dcRight}, {u"\\mright)", u"\\mleft. \\mright)", u"\\mleft. \\mright)"}},
      {{'x', AC::macOrd, DS::dstMatch, DC::dcLeft},
       {u"\\mleft x", u"\\mleft.\\mathopen{x} \\mright.", u"\\mleft.\\mathopen{x} \\mright."}},
      // A \middle alone is its delimiter, spaced as its class (a relation) as we draw it.
      {{'|', AC::macFence, DS::dstMatch, DC::dcMiddle}, {u"\\mmiddle|", u"\\mathrel{|}", u"\\mathrel{|}"}},
      // A character that is no delimiter: the null delimiter first outside the native dialect,
      // then the character in the command of its side's class; natively a blank between the
      // command and a letter.
      {{'x', AC::macOrd, DS::dstStretch, DC::dcLeft},
       {u"\\left x", u"\\left.\\mathopen{x} \\right.", u"\\left.\\mathopen{x} \\right."}},
      {{'(', AC::macOpen, DS::dstStretch, DC::dcNotDefine}, {u"(", u"(", u"("}},
      // Fixed sizes.
      {{'(', AC::macOpen, DS::dstCustomSize, DC::dcLeft, OS::osLarge2}, {u"\\Bigl(", u"\\Bigl(", u"\\Bigl("}},
      {{')', AC::macClose, DS::dstCustomSize, DC::dcRight, OS::osLarge4}, {u"\\Biggr)", u"\\Biggr)", u"\\Biggr)"}},
      {{'(', AC::macOpen, DS::dstCustomSize, DC::dcLeft, OS::osCustom, twoEm}, {u"\\opsizel 2em(", u"\\mathopen{(}", u"\\mathopen{(}"}},
      {{'(', AC::macOpen, DS::dstCustomSize, DC::dcLeft, OS::osNormal}, {u"(", u"(", u"("}},
      // A delimiter class at the natural size is written natively only.
      {{'(', AC::macOpen, DS::dstNormal, DC::dcLeft}, {u"\\left(", u"(", u"("}},
      // Break commands, natively only.
      {{'+', AC::macBin, DS::dstNormal, DC::dcNotDefine, OS::osNormal, twoEm, BT::lbtNewLine, BS::lbsAuto},
       {u"\\breakauto+", u"+", u"+"}},
      {{'+', AC::macBin, DS::dstNormal, DC::dcNotDefine, OS::osNormal, twoEm, BT::lbtNewLine, BS::lbsBefore, 2},
       {u"\\breakbefore[2]+", u"+", u"+"}},
      {{'+', AC::macBin, DS::dstNormal, DC::dcNotDefine, OS::osNormal, twoEm, BT::lbtNewLine, BS::lbsNone, 2},
       {u"+", u"+", u"+"}},
      {{'+', AC::macBin, DS::dstNormal, DC::dcNotDefine, OS::osNormal, twoEm, BT::lbtNoBreak, BS::lbsNone},
       {u"\\nobreak+", u"+", u"+"}},
      {{'+', AC::macBin, DS::dstNormal, DC::dcNotDefine, OS::osNormal, twoEm, BT::lbtAuto, BS::lbsAfter},
       {u"\\autobreakafter+", u"+", u"+"}},
      {{'=', AC::macRel, DS::dstNormal, DC::dcNotDefine, OS::osNormal, twoEm, BT::lbtSoftBreak, BS::lbsDuplicate},
       {u"\\softbreakdup=", u"=", u"="}},
      {{'x', AC::macOrd, DS::dstNormal, DC::dcNotDefine, OS::osNormal, twoEm, BT::lbtNoBreak, BS::lbsAuto},
       {u"\\nobreak x", u"x", u"x"}},
      // Break and sizing together.
      {{'(', AC::macOpen, DS::dstStretch, DC::dcLeft, OS::osNormal, twoEm, BT::lbtNoBreak, BS::lbsAuto},
       {u"\\nobreak\\left(", u"\\left( \\right.", u"\\left( \\right."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.latex.native));
    auto a = BuildOp(c.op);
    ExpectLatex(*a, c.latex);
  }
  ExpectLatex(*BuildOp({'+', AC::macBin}), {u"{+}", u"{+}", u"{+}"}, true);
}

TEST(OperatorExport, MathMLAttributes) {
  using DS = TDelimiterSizeType;
  using OS = TOperatorSize;
  using BT = TLineBreakType;
  using BS = TLineBreakStyle;
  struct Case {
    OpSpec op;
    const char16_t* mathml;
  };
  const TTeXSize twoPt = TTeXSize::GetSize(2, TSizeDimension::sdPoint);
  const Case cases[] = {
      {{'+', AC::macBin}, u"<mo fml-texclass=\"bin\" stretchy=\"false\">+</mo>"},
      {{'<', AC::macRel}, u"<mo fml-texclass=\"rel\" stretchy=\"false\">&lt;</mo>"},
      {{',', AC::macPunct}, u"<mo fml-texclass=\"punct\" separator=\"true\" stretchy=\"false\">,</mo>"},
      {{0x2211, AC::macOp}, u"<mo fml-texclass=\"op\" stretchy=\"false\">&#x2211;</mo>"},
      {{'(', AC::macOpen, DS::dstStretch, DC::dcLeft},
       u"<mo fml-texclass=\"open\" fence=\"true\" form=\"prefix\" stretchy=\"true\" symmetric=\"true\">(</mo>"},
      {{'|', AC::macFence, DS::dstStretch, DC::dcMiddle},
       u"<mo fml-texclass=\"fence\" fence=\"true\" form=\"infix\" stretchy=\"true\" symmetric=\"true\">|</mo>"},
      {{')', AC::macClose, DS::dstMatch, DC::dcRight},
       u"<mo fml-texclass=\"close\" fence=\"true\" form=\"postfix\" stretchy=\"true\" symmetric=\"false\">)</mo>"},
      {{'(', AC::macOpen, DS::dstCustomSize, DC::dcLeft, OS::osLarge1},
       u"<mo fml-texclass=\"open\" fence=\"true\" form=\"prefix\" stretchy=\"true\" minsize=\"1.2em\""
       u" maxsize=\"1.2em\">(</mo>"},
      // 42/17 em to 15 significant digits.
      {{'(', AC::macOpen, DS::dstCustomSize, DC::dcLeft, OS::osLarge4},
       u"<mo fml-texclass=\"open\" fence=\"true\" form=\"prefix\" stretchy=\"true\" minsize=\"2.47058823529412em\""
       u" maxsize=\"2.47058823529412em\">(</mo>"},
      {{'(', AC::macOpen, DS::dstCustomSize, DC::dcLeft, OS::osCustom, twoPt},
       u"<mo fml-texclass=\"open\" fence=\"true\" form=\"prefix\" stretchy=\"true\" minsize=\"2pt\""
       u" maxsize=\"2pt\">(</mo>"},
      {{'=', AC::macRel, DS::dstNormal, DC::dcNotDefine, OS::osNormal, twoPt, BT::lbtNewLine, BS::lbsBefore},
       u"<mo fml-texclass=\"rel\" stretchy=\"false\" linebreak=\"newline\" linebreakstyle=\"before\">=</mo>"},
      {{'+', AC::macBin, DS::dstNormal, DC::dcNotDefine, OS::osNormal, twoPt, BT::lbtNoBreak, BS::lbsAfter},
       u"<mo fml-texclass=\"bin\" stretchy=\"false\" linebreak=\"nobreak\" linebreakstyle=\"after\">+</mo>"},
      {{'+', AC::macBin, DS::dstNormal, DC::dcNotDefine, OS::osNormal, twoPt, BT::lbtSoftBreak, BS::lbsDuplicate},
       u"<mo fml-texclass=\"bin\" stretchy=\"false\" linebreak=\"goodbreak\" linebreakstyle=\"duplicate\">+</mo>"},
      {{'+', AC::macBin, DS::dstNormal, DC::dcNotDefine, OS::osNormal, twoPt, BT::lbtAuto, BS::lbsNone},
       u"<mo fml-texclass=\"bin\" stretchy=\"false\">+</mo>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.mathml));
    EXPECT_EQ(U8(MathML(*BuildOp(c.op))), U8(c.mathml));
  }
  auto linked = BuildOp({'&', AC::macBin});
  linked->SetHyperlink(u"L");
  EXPECT_EQ(U8(MathML(*linked)), "<mo fml-texclass=\"bin\" stretchy=\"false\" href=\"L\">&amp;</mo>");
}

TEST(OperatorExport, OMMLHooks) {
  using D = TOMMLDelimiter;
  using DS = TDelimiterSizeType;
  struct Case {
    OpSpec op;
    bool scripted;
    D delimiter;
  };
  const Case cases[] = {
      {{'(', AC::macOpen}, false, D::odOpen},
      {{'|', AC::macFence}, false, D::odSeparator},
      {{')', AC::macClose}, false, D::odClose},
      {{'+', AC::macBin}, false, D::odNone},
      // The delimiter class wins over the operator class.
      {{'|', AC::macOrd, DS::dstStretch, DC::dcLeft}, false, D::odOpen},
      {{'(', AC::macOpen, DS::dstStretch, DC::dcMiddle}, false, D::odSeparator},
      {{'(', AC::macOpen, DS::dstNormal, DC::dcRight}, false, D::odClose},
      {{'(', AC::macOpen, DS::dstStretch, DC::dcLeft}, true, D::odNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op.code);
    auto a = BuildOp(c.op);
    if (c.scripted) a->AddSuperscript(Letter('n'));
    EXPECT_EQ(a->GetOMMLDelimiter(), c.delimiter);
    EXPECT_EQ(a->IsOMMLRun(), !c.scripted);
  }

  auto brk = BuildOp({'=', AC::macRel, DS::dstNormal, DC::dcNotDefine, TOperatorSize::osNormal, TTeXSize::Empty(),
                      TLineBreakType::lbtNewLine, TLineBreakStyle::lbsBefore, 3});
  int32_t alignAt = 0;
  EXPECT_TRUE(brk->GetOMMLBreak(alignAt));
  EXPECT_EQ(alignAt, 3);
  EXPECT_EQ(U8(OMML(*brk)), U8(OmmlRun(u"<m:brk m:alnAt=\"3\"/>", u"=")));
  auto soft = BuildOp({'=', AC::macRel, DS::dstNormal, DC::dcNotDefine, TOperatorSize::osNormal, TTeXSize::Empty(),
                       TLineBreakType::lbtSoftBreak});
  EXPECT_FALSE(soft->GetOMMLBreak(alignAt));
  EXPECT_EQ(U8(OMML(*soft)), U8(OmmlRun(u"", u"=")));
  EXPECT_EQ(U8(soft->ToText()), "=");
  EXPECT_EQ(U8(BuildOp({0x2211, AC::macOp})->ToText()), "\u2211");
}

// ==== named functions and large operators ====

std::unique_ptr<TMathFuncOpAtom> Func(TMathOperator op, std::u16string_view user = u"", V variant = V::mvDefault) {
  auto a = TMathFuncOpAtom::CreateAtom(nullptr, op, user);
  if (variant != V::mvDefault) a->SetVariant(variant);
  return a;
}

using testing::BigOp;

TEST(FunctionExport, NamedFunctionLatex) {
  using O = TMathOperator;
  using L = TMathLimitsPosition;
  struct Case {
    O op;
    const char16_t* user;
    V variant;
    L limits;
    Dialects latex;
  };
  const Case cases[] = {
      {O::moSin, u"", V::mvDefault, L::mlpDefault, {u"\\sin", u"\\sin", u"\\sin"}},
      {O::moArgMin, u"", V::mvDefault, L::mlpDefault,
       {u"\\argmin", u"\\operatorname*{arg min}", u"\\operatorname*{arg min}"}},
      {O::moTg, u"", V::mvDefault, L::mlpDefault, {u"\\tg", u"\\operatorname{tg}", u"\\operatorname{tg}"}},
      {O::moUserDefined, u"erf", V::mvDefault, L::mlpDefault,
       {u"\\operatorname{erf}", u"\\operatorname{erf}", u"\\operatorname{erf}"}},
      // Limits set: the starred form outside the native dialect; natively \limits also without
      // scripts, where the style sets them beside (a name with limits keeps no italic correction).
      {O::moUserDefined, u"erf", V::mvDefault, L::mlpOver,
       {u"\\operatorname{erf}\\limits", u"\\operatorname*{erf}", u"\\operatorname*{erf}"}},
      // A variant: natively around the command, elsewhere inside \operatorname.
      {O::moSin, u"", V::mvBold, L::mlpDefault,
       {u"\\mathbf{\\sin}", u"\\operatorname{\\mathbf{sin}}", u"\\operatorname{\\mathbf{sin}}"}},
      {O::moSin, u"", V::mvBold, L::mlpOver,
       {u"\\mathbf{\\sin}\\limits", u"\\operatorname*{\\mathbf{sin}}", u"\\operatorname*{\\mathbf{sin}}"}},
      {O::moSin, u"", V::mvBoldItalic, L::mlpDefault,
       {u"\\mathbfit{\\sin}", u"\\operatorname{\\mathbfit{sin}}", u"\\operatorname{\\mathit{\\boldsymbol{sin}}}"}},
      {O::moUserDefined, u"erf", V::mvDoubleStruck, L::mlpDefault,
       {u"\\mathbb{\\operatorname{erf}}", u"\\operatorname{\\mathbb{erf}}", u"\\operatorname{\\mathbb{erf}}"}},
      // A user name is written character by character as symbols, a command followed by a blank.
      {O::moUserDefined, u"a\u03B1b", V::mvDefault, L::mlpDefault,
       {u"\\operatorname{a\u03B1b}", u"\\operatorname{a\\alpha b}", u"\\operatorname{a\\alpha b}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.latex.native));
    auto a = Func(c.op, c.user, c.variant);
    a->SetLimits(c.limits);
    ExpectLatex(*a, c.latex);
  }
}

TEST(FunctionExport, LimitsCommandsFollowTheNameWhenThereAreScripts) {
  using L = TMathLimitsPosition;
  auto lim = Func(TMathOperator::moLim);
  lim->AddSubscript(Letter('n'));
  ExpectLatex(*lim, {u"\\lim_{n}", u"\\lim_{n}", u"\\lim_{n}"});
  lim->SetLimits(L::mlpAfter);
  ExpectLatex(*lim, {u"\\lim\\nolimits_{n}", u"\\lim\\nolimits_{n}", u"\\lim\\nolimits_{n}"});
  auto user = Func(TMathOperator::moUserDefined, u"Res");
  user->SetLimits(L::mlpOver);
  user->AddSubscript(Letter('z'));
  ExpectLatex(*user, {u"\\operatorname{Res}\\limits_{z}", u"\\operatorname*{Res}\\limits_{z}",
                      u"\\operatorname*{Res}\\limits_{z}"});
  // Natively the delimiter command comes first; group braces when asked for.
  auto sin = Func(TMathOperator::moSin);
  sin->SetStretchDelimiter(DC::dcLeft);
  ExpectLatex(*sin, {u"{\\left\\sin}", u"{\\sin}", u"{\\sin}"}, true);
}

TEST(FunctionExport, LargeOperatorLatex) {
  using L = TMathLimitsPosition;
  using S = TMathStretchType;
  struct Case {
    uint32_t code;
    S stretch;
    L limits;
    bool sub;
    Dialects latex;
  };
  const Case cases[] = {
      {0x2211, S::mstDefault, L::mlpDefault, false, {u"\\sum", u"\\sum", u"\\sum"}},
      {0x222B, S::mstDefault, L::mlpDefault, false, {u"\\int", u"\\int", u"\\int"}},
      {0x2211, S::mstStretch, L::mlpDefault, false, {u"\\sum\\stretch", u"\\sum", u"\\sum"}},
      {0x2211, S::mstNoStretch, L::mlpDefault, false, {u"\\sum\\nostretch", u"\\sum", u"\\sum"}},
      {0x2211, S::mstDefault, L::mlpOver, false, {u"\\sum", u"\\sum", u"\\sum"}},
      {0x2211, S::mstDefault, L::mlpDefault, true, {u"\\sum_{n}", u"\\sum_{n}", u"\\sum_{n}"}},
      {0x2211, S::mstDefault, L::mlpAfter, true, {u"\\sum\\nolimits_{n}", u"\\sum\\nolimits_{n}", u"\\sum\\nolimits_{n}"}},
      {0x222B, S::mstStretch, L::mlpOver, true, {u"\\int\\limits\\stretch_{n}", u"\\int\\limits_{n}", u"\\int\\limits_{n}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.latex.native));
    auto a = BigOp(c.code, c.stretch);
    a->SetLimits(c.limits);
    if (c.sub) a->AddSubscript(Letter('n'));
    ExpectLatex(*a, c.latex);
  }
}

TEST(FunctionExport, MathML) {
  using L = TMathLimitsPosition;
  struct Case {
    std::function<std::unique_ptr<TMathAtom>()> make;
    const char16_t* mathml;
  };
  const Case cases[] = {
      {[] { return Func(TMathOperator::moSin); }, u"<mi mathvariant=\"normal\" fml-texclass=\"op\">sin</mi>"},
      {[] { return Func(TMathOperator::moSin, u"", V::mvBold); }, u"<mi mathvariant=\"bold\" fml-texclass=\"op\">sin</mi>"},
      {[] { return Func(TMathOperator::moArgMax); },
       u"<mi mathvariant=\"normal\" fml-texclass=\"op\" movablelimits=\"true\">arg&#xA0;max</mi>"},
      // Default limits go under the name, whatever the style; the name says they move.
      {[] {
         auto a = Func(TMathOperator::moLim);
         a->AddSubscript(Letter('n'));
         return a;
       },
       u"<munder><mi mathvariant=\"normal\" fml-texclass=\"op\" movablelimits=\"true\">lim</mi><mi>n</mi></munder>"},
      {[] {
         auto a = Func(TMathOperator::moSin);
         a->AddSuperscript(TMathNumberAtom::CreateAtom(nullptr, u"2", V::mvDefault));
         return a;
       },
       u"<msup><mi mathvariant=\"normal\" fml-texclass=\"op\">sin</mi><mn>2</mn></msup>"},
      {[] { return BigOp(0x2211); },
       u"<mo fml-texclass=\"op\" largeop=\"true\" movablelimits=\"true\">&#x2211;</mo>"},
      {[] { return BigOp(0x2211, TMathStretchType::mstStretch); },
       u"<mo fml-texclass=\"op\" stretchy=\"true\" largeop=\"true\" movablelimits=\"true\">&#x2211;</mo>"},
      {[] {
         auto a = BigOp(0x2211, TMathStretchType::mstNoStretch);
         a->SetLimits(L::mlpOver);
         return a;
       },
       u"<mo fml-texclass=\"op\" stretchy=\"false\" largeop=\"true\">&#x2211;</mo>"},
      // An integral takes no limits by default: no movable limits, scripts beside.
      {[] { return BigOp(0x222B); }, u"<mo fml-texclass=\"op\" largeop=\"true\">&#x222B;</mo>"},
      {[] {
         auto a = BigOp(0x222B);
         a->AddSubscript(Letter('a'));
         a->AddSuperscript(Letter('b'));
         return a;
       },
       u"<msubsup><mo fml-texclass=\"op\" largeop=\"true\">&#x222B;</mo><mi>a</mi><mi>b</mi></msubsup>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.mathml));
    EXPECT_EQ(U8(MathML(*c.make())), U8(c.mathml));
  }
  auto linked = Func(TMathOperator::moSin);
  linked->SetHyperlink(u"L");
  EXPECT_EQ(U8(MathML(*linked)), "<mi mathvariant=\"normal\" fml-texclass=\"op\" href=\"L\">sin</mi>");
}

// The name run of a function in 12 pt Cambria Math, upright.
std::u16string NameRun(std::u16string_view name) {
  return u"<m:r><m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr><m:t xml:space=\"preserve\">" +
         std::u16string(name) + u"</m:t></m:r>";
}

TEST(FunctionExport, NamedFunctionOMML) {
  const std::u16string sin = NameRun(u"sin");
  auto plain = Func(TMathOperator::moSin);
  EXPECT_EQ(U8(OMML(*plain)),
            U8(u"<m:func><m:funcPr>" + kCtrlPr + u"</m:funcPr><m:fName>" + sin + u"</m:fName><m:e></m:e></m:func>"));

  // Scripts beside the name, limits under and over it.
  auto squared = Func(TMathOperator::moSin);
  squared->AddSuperscript(TMathNumberAtom::CreateAtom(nullptr, u"2", V::mvDefault));
  // A script without scripts of its own is written as its run alone.
  const std::u16string two = OmmlRun(u"<m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/>", u"2");
  EXPECT_EQ(U8(OMML(*squared)), U8(u"<m:func><m:funcPr>" + kCtrlPr + u"</m:funcPr><m:fName><m:sSup><m:e>" + sin +
                                   u"</m:e><m:sup>" + two + u"</m:sup></m:sSup></m:fName><m:e></m:e></m:func>"));

  auto lim = Func(TMathOperator::moLim);
  lim->AddSubscript(Letter('n'));
  lim->AddSuperscript(Letter('m'));
  const std::u16string s = OMML(*lim);
  const std::u16string n = OmmlRun(u"<m:scr m:val=\"roman\"/><m:sty m:val=\"i\"/>", u"n");
  const std::u16string m = OmmlRun(u"<m:scr m:val=\"roman\"/><m:sty m:val=\"i\"/>", u"m");
  EXPECT_EQ(U8(s), U8(u"<m:func><m:funcPr>" + kCtrlPr + u"</m:funcPr><m:fName><m:limUpp><m:e><m:limLow><m:e>" +
                      NameRun(u"lim") + u"</m:e><m:lim>" + n + u"</m:lim></m:limLow></m:e><m:lim>" + m +
                      u"</m:lim></m:limUpp></m:fName><m:e></m:e></m:func>"));

  // Limits placed beside by request.
  lim->SetLimits(TMathLimitsPosition::mlpAfter);
  EXPECT_NE(OMML(*lim).find(u"<m:fName><m:sSubSup><m:e>" + NameRun(u"lim") + u"</m:e><m:sub>"), std::u16string::npos);
}

TEST(FunctionExport, FunctionTakesTheArgumentItIsGiven) {
  auto sin = Func(TMathOperator::moSin);
  auto x = Letter('x');
  const std::u16string s = sin->FunctionToOMML(TOneCallOMML(), false, false, u"Cambria Math", 24, x.get());
  EXPECT_TRUE(Parses(kOMMLOpen + s + u"</m:oMath>"));
  EXPECT_EQ(U8(s), U8(u"<m:func><m:funcPr>" + kCtrlPr + u"</m:funcPr><m:fName>" + NameRun(u"sin") + u"</m:fName><m:e>" +
                      OmmlRun(u"<m:scr m:val=\"roman\"/><m:sty m:val=\"i\"/>", u"x") + u"</m:e></m:func>"));
  auto sum = BigOp(0x2211);
  const std::u16string n = sum->FunctionToOMML(TOneCallOMML(), false, false, u"Cambria Math", 24, x.get());
  EXPECT_TRUE(Parses(kOMMLOpen + n + u"</m:oMath>"));
  EXPECT_NE(n.find(u"<m:e>" + OmmlRun(u"<m:scr m:val=\"roman\"/><m:sty m:val=\"i\"/>", u"x") + u"</m:e></m:nary>"),
            std::u16string::npos);
  // A bare function atom has no structure of its own.
  TMathFunctionAtom bare;
  EXPECT_EQ(U8(bare.FunctionToOMML(TOneCallOMML(), false, false, u"Cambria Math", 24, x.get())), "");
  EXPECT_EQ(U8(bare.ToOMML(nullptr, false, false, u"Cambria Math", 24)), "");
}

TEST(FunctionExport, LargeOperatorOMML) {
  struct Case {
    std::function<std::unique_ptr<TMathAtom>()> make;
    const char16_t* naryPr;  // the properties before the control properties
    const char16_t* limits;  // the sub and sup elements
  };
  auto scripted = [](uint32_t code, bool sub, bool sup) {
    auto a = BigOp(code);
    if (sub) a->AddSubscript(Letter('i'));
    if (sup) a->AddSuperscript(Letter('n'));
    return a;
  };
  const std::u16string i = OmmlRun(u"<m:scr m:val=\"roman\"/><m:sty m:val=\"i\"/>", u"i");
  const std::u16string n = OmmlRun(u"<m:scr m:val=\"roman\"/><m:sty m:val=\"i\"/>", u"n");
  const std::u16string both = u"<m:sub>" + i + u"</m:sub><m:sup>" + n + u"</m:sup>";
  const std::u16string subOnly = u"<m:sub>" + i + u"</m:sub><m:sup/>";
  const Case cases[] = {
      // A sum at the display-style root takes its limits above and below.
      {[&] { return scripted(0x2211, true, true); }, u"<m:chr m:val=\"&#x2211;\"/><m:limLoc m:val=\"undOvr\"/>",
       both.c_str()},
      {[&] {
         auto a = scripted(0x2211, true, true);
         SetTextStyle(*a);
         return a;
       },
       u"<m:chr m:val=\"&#x2211;\"/><m:limLoc m:val=\"subSup\"/>", both.c_str()},
      {[&] { return scripted(0x222B, true, false); },
       u"<m:chr m:val=\"&#x222B;\"/><m:limLoc m:val=\"subSup\"/><m:supHide m:val=\"1\"/>", subOnly.c_str()},
      {[&] {
         auto a = scripted(0x222B, false, false);
         a->SetStretch(TMathStretchType::mstStretch);
         return a;
       },
       u"<m:chr m:val=\"&#x222B;\"/><m:limLoc m:val=\"subSup\"/><m:grow m:val=\"1\"/><m:subHide m:val=\"1\"/>"
       u"<m:supHide m:val=\"1\"/>",
       u"<m:sub/><m:sup/>"},
      {[&] {
         auto a = scripted(0x2211, false, false);
         a->SetStretch(TMathStretchType::mstNoStretch);
         a->SetLimits(TMathLimitsPosition::mlpAfter);
         return a;
       },
       u"<m:chr m:val=\"&#x2211;\"/><m:limLoc m:val=\"subSup\"/><m:grow m:val=\"0\"/><m:subHide m:val=\"1\"/>"
       u"<m:supHide m:val=\"1\"/>",
       u"<m:sub/><m:sup/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.naryPr));
    auto a = c.make();
    EXPECT_EQ(U8(OMML(*a)), U8(u"<m:nary><m:naryPr>" + std::u16string(c.naryPr) + kCtrlPr + u"</m:naryPr>" + c.limits +
                               u"<m:e></m:e></m:nary>"));
  }
}

TEST(FunctionExport, OMMLInsideAnArgumentLinksAndPreScripts) {
  // Inside an argument the control properties leave the structure's properties and close the
  // argument; an own style opens the argument with its size step.
  auto sum = BigOp(0x2211);
  sum->SetParentStyle(false);
  sum->SetStyle(TMathStyle::msScriptStyle);
  const std::u16string inside = OMML(*sum, true);
  EXPECT_EQ(inside.find(u"<m:argPr><m:argSz m:val=\"-1\"/></m:argPr><m:nary>"), 0u) << U8(inside);
  EXPECT_TRUE(inside.ends_with(u"</m:nary>" + kCtrlPr)) << U8(inside);
  EXPECT_NE(inside.find(u"<m:supHide m:val=\"1\"/></m:naryPr>"), std::u16string::npos);

  auto sin = Func(TMathOperator::moSin);
  const std::u16string sinInside = OMML(*sin, true);
  EXPECT_NE(sinInside.find(u"<m:funcPr></m:funcPr><m:fName>" + NameRun(u"sin") + kCtrlPr + u"</m:fName>"),
            std::u16string::npos)
      << U8(sinInside);

  // A link wraps the structure once, and the structure is no longer a whole argument.
  sin->SetHyperlink(u"#target");
  const std::u16string linked = OMML(*sin, true);
  EXPECT_EQ(linked.rfind(u"<w:hyperlink", 0), 0u) << U8(linked);
  EXPECT_EQ(linked.find(u"<w:hyperlink", 1), std::u16string::npos);
  EXPECT_NE(linked.find(u"<m:funcPr>" + kCtrlPr + u"</m:funcPr>"), std::u16string::npos);

  // Pre-scripts stand before the structure.
  auto pre = BigOp(0x2211);
  pre->AddPreSuperscript(Letter('a'));
  const std::u16string withPre = OMML(*pre);
  // The part with no script holds a blank run, never nothing.
  EXPECT_EQ(withPre.rfind(u"<m:sPre><m:sub><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:sub><m:sup>", 0), 0u)
      << U8(withPre);
  EXPECT_NE(withPre.find(u"</m:sup><m:e><m:nary>"), std::u16string::npos);
  EXPECT_NE(withPre.find(u"</m:nary></m:e></m:sPre>"), std::u16string::npos);
}

TEST(FunctionExport, PlainTextAndRunProperties) {
  EXPECT_EQ(U8(Func(TMathOperator::moLimSup)->ToText()), "lim\u00A0sup");
  EXPECT_EQ(U8(Func(TMathOperator::moUserDefined, u"erf")->ToText()), "erf");
  EXPECT_EQ(U8(BigOp(0x2211)->ToText()), "\u2211");
  auto sum = BigOp(0x2211);
  sum->AddSubscript(Letter('i'));
  EXPECT_EQ(U8(sum->ToText()), "\u2211i");
  // The name run of a bold function is upright bold.
  const std::u16string bold = OMML(*Func(TMathOperator::moSin, u"", V::mvBold));
  EXPECT_NE(bold.find(u"<m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"b\"/></m:rPr>"), std::u16string::npos);
}

// ==== text ====

TEST(TextExport, Latex) {
  struct Case {
    const char16_t* text;
    V variant;
    Dialects latex;
  };
  const Case cases[] = {
      {u"ab", V::mvDefault, {u"\\text{ab}", u"\\text{ab}", u"\\text{ab}"}},
      {u"", V::mvDefault, {u"\\text{}", u"\\text{}", u"\\text{}"}},
      {u"50% of a_b", V::mvDefault, {u"\\text{50\\% of a_b}", u"\\text{50\\% of a\\_b}", u"\\text{50% of a_b}"}},
      {u"a\\b", V::mvDefault, {u"\\text{a\\\\b}", u"\\text{a\\textbackslash{}b}", u"\\text{a\\\\b}"}},
      // Natively the variant command goes around the text; elsewhere the text takes the
      // styled code points.
      {u"ab", V::mvBold,
       {u"\\mathbf{\\text{ab}}", u"\\text{\U0001D41A\U0001D41B}", u"\\text{\U0001D41A\U0001D41B}"}},
      {u"a1", V::mvDoubleStruck,
       {u"\\mathbb{\\text{a1}}", u"\\text{\U0001D552\U0001D7D9}", u"\\text{\U0001D552\U0001D7D9}"}},
      // Verbatim text with the first delimiter the text lacks.
      {u"a|b", V::mvMonospace, {u"\\verb!a|b!", u"\\verb!a|b!", u"\\verb!a|b!"}},
      {u"a!b", V::mvMonospace, {u"\\verb|a!b|", u"\\verb|a!b|", u"\\verb|a!b|"}},
      {u"!|*@", V::mvMonospace, {u"\\verb\"!|*@\"", u"\\verb\"!|*@\"", u"\\verb\"!|*@\""}},
      {u"!|*@\"", V::mvMonospace, {u"\\verb'!|*@\"'", u"\\verb'!|*@\"'", u"\\verb'!|*@\"'"}},
      {u"}\\x{", V::mvMonospace, {u"\\verb!}\\x{!", u"\\verb!}\\x{!", u"\\verb!}\\x{!"}},
      // Holding all six delimiters: runs between the "!" characters, and each "!" on its own
      // in a form that LaTeX reads as the character "!".
      {u"x!|*@\"'y", V::mvMonospace,
       {u"\\verb!x!\\verb|!|\\verb!|*@\"'y!", u"\\verb!x!\\verb|!|\\verb!|*@\"'y!", u"\\verb!x!\\verb|!|\\verb!|*@\"'y!"}},
      {u"!!|*@\"'", V::mvMonospace,
       {u"\\verb|!|\\verb|!|\\verb!|*@\"'!", u"\\verb|!|\\verb|!|\\verb!|*@\"'!", u"\\verb|!|\\verb|!|\\verb!|*@\"'!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    auto a = Text(c.text, c.variant);
    ExpectLatex(*a, c.latex);
    for (M mode : {M::lcmNative, M::lcmClassic, M::lcmMathJax}) EXPECT_TRUE(SafeLatex(Latex(*a, mode)));
  }
}

TEST(TextExport, VerbatimIsNeverBracedButTheFallbackIs) {
  // One verbatim run goes out as it is, even when a group is asked for; the wrappers brace it
  // when they need to.
  TMathStringList defines, packages;
  EXPECT_EQ(U8(Text(u"ab", V::mvMonospace)->BaseToLatex(true, M::lcmClassic, defines, packages)), "\\verb!ab!");
  auto scripted = Text(u"ab", V::mvMonospace);
  scripted->AddSubscript(Letter('i'));
  EXPECT_EQ(U8(Latex(*scripted, M::lcmClassic)), "\\verb!ab!_{i}");
  ExpectLatex(*Text(u"!|*@\"'", V::mvMonospace),
              {u"{\\verb|!|\\verb!|*@\"'!}", u"{\\verb|!|\\verb!|*@\"'!}", u"{\\verb|!|\\verb!|*@\"'!}"}, true);
  // A plain text with a delimiter class: natively the command first.
  auto left = Text(u"ab");
  left->SetStretchDelimiter(DC::dcLeft);
  ExpectLatex(*left, {u"{\\left\\text{ab}}", u"{\\text{ab}}", u"{\\text{ab}}"}, true);
}

TEST(TextExport, MathMLOMMLAndText) {
  struct Case {
    const char16_t* text;
    V variant;
    const char16_t* mathml;
    const char16_t* runText;
    bool preserve;
    const char16_t* wordRPr = kWordRPr;
  };
  // Normal text has no math script or style; its weight and slant go to the text's own run
  // properties.
  const Case cases[] = {
      {u"ab", V::mvDefault, u"<mtext>ab</mtext>", u"ab", false},
      {u"a b", V::mvDefault, u"<mtext>a b</mtext>", u"a b", true},
      {u"ab", V::mvBold, u"<mtext mathvariant=\"bold\">ab</mtext>", u"ab", false,
       u"<w:rPr><w:rFonts w:ascii=\"Cambria Math\" w:hAnsi=\"Cambria Math\"/><w:b/></w:rPr>"},
      {u"ab", V::mvBoldItalic, u"<mtext mathvariant=\"bold-italic\">ab</mtext>", u"ab", false,
       u"<w:rPr><w:rFonts w:ascii=\"Cambria Math\" w:hAnsi=\"Cambria Math\"/><w:b/><w:i/></w:rPr>"},
      {u"ab", V::mvMonospace, u"<mtext mathvariant=\"monospace\">ab</mtext>", u"ab", false},
      {u"\u00E9", V::mvDefault, u"<mtext>&#xE9;</mtext>", u"&#xE9;", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    auto a = Text(c.text, c.variant);
    EXPECT_EQ(U8(MathML(*a)), U8(c.mathml));
    EXPECT_EQ(U8(OMML(*a)), U8(OmmlRun(u"<m:nor />", c.runText, c.preserve, c.wordRPr)));
    EXPECT_EQ(U8(a->ToText()), U8(c.text));
    EXPECT_TRUE(a->IsOMMLRun());
  }
  // An empty text writes no run at all.
  EXPECT_EQ(U8(OMML(*Text(u""))), "");
  auto linked = Text(u"ab");
  linked->SetHyperlink(u"L");
  EXPECT_EQ(U8(MathML(*linked)), "<mtext href=\"L\">ab</mtext>");
}

// ==== hostile data ====

// Every leaf kind holding a given text where it holds one.
std::vector<std::unique_ptr<TMathAtom>> KindsHolding(std::u16string_view text) {
  std::vector<std::unique_ptr<TMathAtom>> atoms;
  atoms.push_back(Text(text));
  atoms.push_back(Text(text, V::mvBold));
  atoms.push_back(Text(text, V::mvMonospace));
  atoms.push_back(TMathNumberAtom::CreateAtom(nullptr, text, V::mvDefault));
  atoms.push_back(TMathNumberAtom::CreateAtom(nullptr, text, V::mvSansSerifItalic));
  atoms.push_back(Func(TMathOperator::moUserDefined, text));
  atoms.push_back(Func(TMathOperator::moUserDefined, text, V::mvBold));
  return atoms;
}

TEST(LeafExportSafety, HostileTextsStayInsideTheirOutput) {
  const char16_t* texts[] = {
      u"}\\input{x}", u"<b>&", u"a\"b'c", u"x}}}{", u"\\verb|x|", u"$%#&_^~", u"]]>", u"</mtext><mi>",
      u"tab\there", u"\\", u"{", u"!|*@\"'}\\input{x}",
  };
  for (const char16_t* text : texts) {
    for (const auto& atom : KindsHolding(text)) {
      SCOPED_TRACE(::testing::Message() << U8(atom->GetClassTag()) << " holding " << U8(text));
      for (M mode : {M::lcmNative, M::lcmClassic, M::lcmMathJax}) {
        EXPECT_TRUE(SafeLatex(Latex(*atom, mode))) << "dialect " << static_cast<int>(mode);
        EXPECT_TRUE(SafeLatex(Latex(*atom, mode, true))) << "dialect " << static_cast<int>(mode);
      }
      MathML(*atom);  // parses
      OMML(*atom);    // parses
      auto* fn = dynamic_cast<TMathFunctionAtom*>(atom.get());
      if (fn) OMML(*atom, true);
    }
  }
}

TEST(LeafExportSafety, HostileTextsEscapedExactly) {
  auto text = Text(u"}\\input{x}");
  ExpectLatex(*text, {u"\\text{\\}\\\\input\\{x\\}}", u"\\text{\\}\\textbackslash{}input\\{x\\}}",
                      u"\\text{\\}\\\\input\\{x\\}}"});
  EXPECT_EQ(U8(MathML(*Text(u"<b>&"))), "<mtext>&lt;b&gt;&amp;</mtext>");
  EXPECT_EQ(U8(OMML(*Text(u"<b>&"))), U8(OmmlRun(u"<m:nor />", u"&lt;b&gt;&amp;")));

  auto quoted = Func(TMathOperator::moUserDefined, u"a\"b<c>&'");
  EXPECT_EQ(U8(MathML(*quoted)), "<mi mathvariant=\"normal\" fml-texclass=\"op\">a&quot;b&lt;c&gt;&amp;&apos;</mi>");
  EXPECT_NE(OMML(*quoted).find(u"<m:t xml:space=\"preserve\">a&quot;b&lt;c&gt;&amp;&apos;</m:t>"), std::u16string::npos);
  // The native reader takes the name as plain text: it is escaped so that it cannot end the
  // argument early.
  EXPECT_EQ(U8(Latex(*Func(TMathOperator::moUserDefined, u"}\\input{x}"), M::lcmNative)),
            "\\operatorname{\\}\\\\input\\{x\\}}");

  auto number = TMathNumberAtom::CreateAtom(nullptr, u"1<2&", V::mvDefault);
  EXPECT_EQ(U8(MathML(*number)), "<mn>1&lt;2&amp;</mn>");
  // Special characters of a number are written as symbols; a command name ends before a letter.
  EXPECT_EQ(U8(Latex(*TMathNumberAtom::CreateAtom(nullptr, u"1{2}", V::mvDefault), M::lcmClassic)), "1\\{2\\}");
  EXPECT_EQ(U8(Latex(*TMathNumberAtom::CreateAtom(nullptr, u"\\x", V::mvDefault), M::lcmNative)), "\\backslash x");
}

TEST(LeafExportSafety, UnpairedSurrogatesBecomeReplacementCharacters) {
  const std::u16string lone = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
  std::vector<std::unique_ptr<TMathAtom>> atoms = KindsHolding(lone);
  atoms.push_back(TMathOrdinaryAtom::CreateAtom(nullptr, 0xD800));
  atoms.push_back(Letter(0xDFFF, V::mvSansSerifItalic));
  atoms.push_back(BigOp(0xD900));
  atoms.push_back(Op(0xDC00, AC::macBin));
  for (const auto& atom : atoms) {
    SCOPED_TRACE(U8(atom->GetClassTag()));
    std::vector<std::u16string> outputs;
    for (M mode : {M::lcmNative, M::lcmClassic, M::lcmMathJax}) outputs.push_back(Latex(*atom, mode));
    outputs.push_back(MathML(*atom));
    outputs.push_back(OMML(*atom));
    outputs.push_back(atom->ToText());
    for (const std::u16string& out : outputs) EXPECT_FALSE(HasLoneSurrogate(out)) << U8(out);
  }
  EXPECT_EQ(U8(Text(lone)->ToText()), "a\uFFFDb\uFFFD");
  EXPECT_EQ(U8(Latex(*Text(lone), M::lcmClassic)), "\\text{a\uFFFDb\uFFFD}");
  EXPECT_EQ(U8(Latex(*Text(lone, V::mvMonospace), M::lcmClassic)), "\\verb!a\uFFFDb\uFFFD!");
  EXPECT_EQ(U8(MathML(*Text(lone))), "<mtext>a&#xFFFD;b&#xFFFD;</mtext>");
}

}  // namespace
}  // namespace formulant
