// The writers of the choice, toggle, special class, phantom, smash, vertical centre, overlap,
// raise or lower, move and resize atoms: LaTeX in the three dialects, MathML in both flavours,
// OMML and plain text, around a leaf whose body is a fixed text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/kinds/base_atom/base_atom.h"
#include "atoms/kinds/choice/choice.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/kinds/toggle/toggle.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"
#include "tests/support/test_kinds.h"
#include "tests/support/tex_sizes.h"
#include "tests/support/text.h"
#include "tests/support/xml_check.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;
using PT = TPhantomType;

using testing::U8;

using TLeaf = testing::TTextLeaf;

// In LaTeX and plain text the leaf writes its bare text, and in MathML the text inside an mi
// element. Whatever else appears in an expected string therefore comes from the atom around it.
std::unique_ptr<TMathAtom> Leaf(std::u16string s = u"x") { return std::make_unique<TLeaf>(nullptr, std::move(s)); }

// Takes the wrapper over, gives it the leaf x and returns it as a TMathAtom. It is a template so
// that the result of any kind's CreateAtom can be passed in directly, as long as the kind has
// AddBase.
template <typename T>
std::unique_ptr<TMathAtom> Wrap(std::unique_ptr<T> AWrapper) {
  AWrapper->AddBase(Leaf());
  return AWrapper;
}

// With the default mlpDefault no placement is written, as in \mathbin{x}. The other two values
// used here, mlpOver and mlpAfter, add \limits and \nolimits after an operator.
std::unique_ptr<TMathAtom> SpecialClass(TMathAtomClass cls, TMathLimitsPosition limits = TMathLimitsPosition::mlpDefault) {
  auto a = TMathSpecialClassAtom::CreateAtom(nullptr, cls);
  a->SetLimits(limits);
  return Wrap(std::move(a));
}
// The set names the dimensions that are dropped, not those that are kept: an empty set is the
// plain \phantom, and ptWidth alone gives \vphantom, which keeps height and depth.
std::unique_ptr<TMathAtom> Phantom(TPhantomTypes types) { return Wrap(TMathPhantomAtom::CreateAtom(nullptr, types)); }
std::unique_ptr<TMathAtom> Smash(TSmashType type) { return Wrap(TMathSmashAtom::CreateAtom(nullptr, type)); }
std::unique_ptr<TMathAtom> VCenter() { return Wrap(std::make_unique<TMathVCenterAtom>()); }
// The type says to which side the content sticks out: otRight gives \mathrlap and otLeft gives
// \mathllap. In MathML the width is 0 for all three types.
std::unique_ptr<TMathAtom> Overlap(TOverlapType type) { return Wrap(TMathOverlapAtom::CreateAtom(nullptr, type)); }
// The size is given without a sign and the type gives the direction: stLower with 3pt is written
// in MathML as a voffset of -3pt.
std::unique_ptr<TMathAtom> Raise(TShiftType type, TTeXSize size) {
  return Wrap(TMathRaiseLowerAtom::CreateAtom(nullptr, type, size));
}
std::unique_ptr<TMathAtom> Move(TMoveType type, TTeXSize size) {
  return Wrap(TMathMoveCommandAtom::CreateAtom(nullptr, type, size));
}
using testing::Pt;
// Works on its own copy and changes only the value type, so 2pt is written as +2pt, a change to
// the natural size instead of a new size.
TTeXSize Increment(TTeXSize s) {
  s.ValueType = TMathValueType::mvtIncrement;
  return s;
}
// Only the first and fourth of the five sizes can be varied. They come out as the first and fourth
// arguments of \paddedbox and as width and lspace in MathML; a default size is the word default in
// the first and no attribute in the second.
std::unique_ptr<TMathAtom> Resize(TTeXSize w = TTeXSize::Default(), TTeXSize l = TTeXSize::Default()) {
  auto d = TTeXSize::Default();
  return Wrap(TMathResizeBoxAtom::CreateAtom(nullptr, w, d, d, l, d));
}

// The four texts differ, so an expected string shows which branch was written. Without the last
// branch LaTeX still writes its empty group, as \mathchoice takes four arguments.
std::unique_ptr<TMathChoiceAtom> Choice(bool scriptScript = true) {
  auto c = std::make_unique<TMathChoiceAtom>();
  c->AddDisplay(Leaf(u"d"));
  c->AddText(Leaf(u"t"));
  c->AddScript(Leaf(u"s"));
  if (scriptScript) c->AddScriptScript(Leaf(u"ss"));
  return c;
}

std::unique_ptr<TMathToggleAtom> Toggle(int count, int32_t selection) {
  auto t = std::make_unique<TMathToggleAtom>();
  // Alternatives are the letters from a on, so a count of 3 gives a, b and c and their order can
  // be read off the output.
  for (int i = 0; i < count; ++i) t->AddAtom(Leaf(std::u16string(1, static_cast<char16_t>(u'a' + i))));
  // Set after the alternatives are added, because a toggle that has none turns the selection into
  // -1. It counts from 0 while the writers count from 1: selection 2 becomes [3] in native LaTeX.
  t->SetSelection(selection);
  return t;
}

// The package list belongs to the caller, so several writings can add to the same one. The list of
// definitions is dropped when the call ends, and no test here looks at it.
std::u16string Latex(const TMathAtom& a, M mode, bool braces, TMathStringList& packages) {
  TMathStringList defines;
  return a.BaseToLatex(braces, mode, defines, packages);
}
std::u16string Latex(const TMathAtom& a, M mode, bool braces = false) {
  TMathStringList packages;
  return Latex(a, mode, braces, packages);
}

// ---- XML checks ----

using testing::kMathMLOpen;
using testing::kOMMLOpen;
using testing::Parses;

// ---- LaTeX ----

TEST(DecorationExport, LatexBodiesByDialect) {
  struct Case {
    const char* name;
    std::unique_ptr<TMathAtom> atom;
    // The native dialect has one command for each set of dropped dimensions. The other two build
    // the rarer ones from two commands: \htphantom becomes \phantom around \smash[t], where the
    // smash removes the height and the phantom hides what is left.
    const char* native;
    // Classic LaTeX converts units as well as commands. With 18mu to the em, a width of 9mu comes
    // out as 0.5em, and 2px comes out as 2bp.
    const char* classic;
    // Moving up is put together from three commands here. \raise lifts the content, \smash[t]
    // hides its new height, and \vphantom{x} gives back the height of the unmoved content, so the
    // line does not grow. A toggle is rotated: with c shown, a, b, c is written as c, a, b.
    const char* mathjax;
  } cases[] = {
      {"bin", SpecialClass(TMathAtomClass::macBin), "\\mathbin{x}", "\\mathbin{x}", "\\mathbin{x}"},
      {"fence class has no command", SpecialClass(TMathAtomClass::macFence), "{x}", "{x}", "{x}"},
      {"op with own limits", SpecialClass(TMathAtomClass::macOp, TMathLimitsPosition::mlpOver), "\\mathop{x}\\limits",
       "\\mathop{x}\\limits", "\\mathop{x}\\limits"},
      {"op with limits after", SpecialClass(TMathAtomClass::macOp, TMathLimitsPosition::mlpAfter),
       "\\mathop{x}\\nolimits", "\\mathop{x}\\nolimits", "\\mathop{x}\\nolimits"},
      // LaTeX and MathJax take the placement of limits after an operator only.
      {"relation with own limits", SpecialClass(TMathAtomClass::macRel, TMathLimitsPosition::mlpOver),
       "\\mathrel{x}\\limits", "\\mathrel{x}", "\\mathrel{x}"},
      {"phantom", Phantom({}), "\\phantom{x}", "\\phantom{x}", "\\phantom{x}"},
      {"vphantom", Phantom({PT::ptWidth}), "\\vphantom{x}", "\\vphantom{x}", "\\vphantom{x}"},
      {"hphantom", Phantom({PT::ptHeight, PT::ptDepth}), "\\hphantom{x}", "\\hphantom{x}", "\\hphantom{x}"},
      {"height phantom", Phantom({PT::ptHeight}), "\\htphantom{x}", "\\phantom{\\smash[t]{x}}",
       "\\phantom{\\smash[t]{x}}"},
      {"depth phantom", Phantom({PT::ptWidth, PT::ptDepth}), "\\vdpphantom{x}", "\\vphantom{\\smash[b]{x}}",
       "\\vphantom{\\smash[b]{x}}"},
      {"full phantom", Phantom({PT::ptWidth, PT::ptHeight, PT::ptDepth}), "\\vhphantom{x}", "\\vphantom{\\smash{x}}",
       "\\vphantom{\\smash{x}}"},
      {"smash", Smash(TSmashType::stFull), "\\smash{x}", "\\smash{x}", "\\smash{x}"},
      {"smash top", Smash(TSmashType::stHeight), "\\smash[t]{x}", "\\smash[t]{x}", "\\smash[t]{x}"},
      {"smash bottom", Smash(TSmashType::stDepth), "\\smash[b]{x}", "\\smash[b]{x}", "\\smash[b]{x}"},
      {"vcenter", VCenter(), "\\vcenter{x}", "\\vcenter{\\hbox{\\({x}\\)}}", "\\vcenter{x}"},
      {"rlap", Overlap(TOverlapType::otRight), "\\mathrlap{x}", "\\mathrlap{x}", "\\rlap{x}"},
      // MathJax reads the argument of \clap as text.
      {"clap", Overlap(TOverlapType::otCenter), "\\mathclap{x}", "\\mathclap{x}", "\\mathclap{x}"},
      {"llap", Overlap(TOverlapType::otLeft), "\\mathllap{x}", "\\mathllap{x}", "\\llap{x}"},
      {"raise", Raise(TShiftType::stRaise, Pt(3)), "\\raise 3pt{x}", "\\raise 3pt\\hbox{${x}$}", "\\raise 3pt{x}"},
      // Pixels become big points in classic LaTeX; the native dialect keeps every unit.
      {"lower in pixels", Raise(TShiftType::stLower, TTeXSize::GetSize(2, TSizeDimension::sdPixel)), "\\lower 2px{x}",
       "\\lower 2bp\\hbox{${x}$}", "\\lower 2px{x}"},
      // Classic LaTeX's document defines the moves, across under names of their own.
      {"move right", Move(TMoveType::mtRight, Pt(2)), "\\moveright 2pt{x}", "\\moveboxright{2pt}{x}",
       "\\moveright 2pt{x}"},
      {"move up", Move(TMoveType::mtUp, Pt(2)), "\\moveup 2pt{x}", "\\moveup{2pt}{x}", "{\\smash[t]{\\raise 2pt{x}}\\vphantom{x}}"},
      // Classic LaTeX's and MathJax's texts define the padded box (MathJax's as its base),
      // MathJax's sizes as our reader reads them.
      {"resize defaults", Resize(), "\\paddedbox{default}{default}{default}{default}{default}{x}",
       "\\paddedbox{default}{default}{default}{default}{default}{x}",
       "\\paddedbox{default}{default}{default}{default}{default}{x}"},
      {"resize width", Resize(Increment(Pt(2))), "\\paddedbox{+2pt}{default}{default}{default}{default}{x}",
       "\\paddedbox{+2pt}{default}{default}{default}{default}{x}",
       "\\paddedbox{+2pt}{default}{default}{default}{default}{x}"},
      {"resize in math units and pixels", Resize(TTeXSize::GetSize(9, TSizeDimension::sdMu),
                                                 TTeXSize::GetSize(2, TSizeDimension::sdPixel)),
       "\\paddedbox{9mu}{default}{default}{2px}{default}{x}", "\\paddedbox{0.5em}{default}{default}{2bp}{default}{x}",
       "\\paddedbox{9mu}{default}{default}{2px}{default}{x}"},
      {"choice", Choice(false), "\\mathchoice{d}{t}{s}{}", "\\mathchoice{d}{t}{s}{}", "\\mathchoice{d}{t}{s}{}"},
      // Classic LaTeX writes the alternative shown; MathJax, which shows its first, the
      // alternatives from the one shown on.
      {"toggle third", Toggle(3, 2), "\\toggle[3]{a}{b}{c} \\endtoggle", "c", "\\toggle{c}{a}{b} \\endtoggle"},
      {"toggle first", Toggle(3, 0), "\\toggle{a}{b}{c} \\endtoggle", "a", "\\toggle{a}{b}{c} \\endtoggle"},
      {"toggle empty", Toggle(0, 0), "{}", "{}", "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The writers return UTF-16, so the result is converted before it is compared with the narrow
    // literals of the table.
    EXPECT_EQ(U8(Latex(*c.atom, M::lcmNative)), c.native);
    EXPECT_EQ(U8(Latex(*c.atom, M::lcmClassic)), c.classic);
    EXPECT_EQ(U8(Latex(*c.atom, M::lcmMathJax)), c.mathjax);
  }
}

// With braces asked for, the whole body becomes one group, so that a script written after it would
// belong to all of it. The second half of the test counts the packages that the writers ask for.
TEST(DecorationExport, LatexGroupBracesAndPackages) {
  struct Case {
    const char* name;
    std::unique_ptr<TMathAtom> atom;
    M mode;
    const char* expected;
  } cases[] = {
      {"smash", Smash(TSmashType::stFull), M::lcmNative, "{\\smash{x}}"},
      {"class", SpecialClass(TMathAtomClass::macRel), M::lcmClassic, "{\\mathrel{x}}"},
      {"choice", Choice(), M::lcmMathJax, "{\\mathchoice{d}{t}{s}{ss}}"},
      {"toggle", Toggle(2, 1), M::lcmNative, "{\\toggle[2]{a}{b} \\endtoggle}"},
      {"move down, defined by the document", Move(TMoveType::mtDown, Pt(1)), M::lcmClassic, "{\\movedown{1pt}{x}}"},
      {"resize, defined by MathJax's text", Resize(), M::lcmMathJax,
       "{\\paddedbox{default}{default}{default}{default}{default}{x}}"},
      // Where only the base is written it is already one group.
      {"classic toggle", Toggle(2, 1), M::lcmClassic, "{b}"},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(Latex(*c.atom, c.mode, true)), c.expected) << c.name;

  // Only the classic overlap needs a package, once however many ask.
  for (M mode : {M::lcmNative, M::lcmClassic, M::lcmMathJax}) {
    // Made anew for each dialect, so the classic entry cannot carry over into the MathJax count.
    // The two calls below share it, which is what shows that a repeated request adds nothing.
    TMathStringList packages;
    auto a = Overlap(TOverlapType::otLeft);
    Latex(*a, mode, false, packages);
    Latex(*a, mode, false, packages);
    EXPECT_EQ(packages.Count(), mode == M::lcmClassic ? 1u : 0u);
    // The entry is read only where one is expected; the other two dialects leave the list empty,
    // and it has no first element.
    if (mode == M::lcmClassic) {
      EXPECT_EQ(U8(packages[0]), "mathtools");
    }
  }
}

TEST(DecorationExport, AWrapperWithoutABaseWritesAnEmptyGroupOrNothing) {
  // No base is added, so the command or element has to stand by itself with nothing inside, while
  // plain text, which writes only the content, ends up empty.
  TMathSmashAtom smash;
  EXPECT_EQ(U8(Latex(smash, M::lcmNative)), "\\smash{}");
  EXPECT_EQ(U8(BodyMathML(smash, false, false, false)), "<mpadded height=\"0\" depth=\"0\"></mpadded>");
  EXPECT_EQ(U8(smash.ToText()), "");
  // The plain base atom writes no body at all, only its scripts and wrappers.
  TMathBaseAtom plain;
  // The base atom does get a leaf here, and plain text shows it, yet the LaTeX, MathML and OMML
  // results stay empty.
  plain.AddBase(Leaf());
  TMathStringList d, p;
  EXPECT_EQ(U8(plain.ToLatex(false, M::lcmNative, d, p)), "");
  EXPECT_EQ(U8(plain.ToMathML(false, false)), "");
  EXPECT_EQ(U8(plain.ToOMML(nullptr, false, true, u"Cambria Math", 24)), "");
  EXPECT_EQ(U8(plain.ToText()), "x");
  plain.AddSubscript(Leaf(u"i"));
  // The subscript needs something to attach to. As no body is written, an empty group is put in
  // front of it.
  EXPECT_EQ(U8(plain.ToLatex(false, M::lcmNative, d, p)), "{}_{i}");
}

// ---- MathML ----

TEST(DecorationExport, MathMLBodies) {
  // A dropped dimension becomes a 0 attribute on an mpadded element. A smash puts that element
  // straight around the base, and a phantom puts it around its mphantom; a phantom with an empty
  // set has nothing to zero and needs no mpadded.
  struct Case {
    const char* name;
    std::unique_ptr<TMathAtom> atom;
    // Raise and move differ in the box: raising by 3pt also changes height and depth by +3pt and
    // -3pt, while moving up by 2pt writes the voffset alone and leaves the box as it was.
    const char* expected;
    const char* classic = nullptr;  // the classic flavour's, where it differs
  } cases[] = {
      {"bin", SpecialClass(TMathAtomClass::macBin), "<mrow fml-texclass=\"bin\"><mi>x</mi></mrow>"},
      {"phantom", Phantom({}), "<mphantom><mi>x</mi></mphantom>"},
      {"zeroed phantom", Phantom({PT::ptWidth, PT::ptDepth}),
       "<mpadded width=\"0\" depth=\"0\"><mphantom><mi>x</mi></mphantom></mpadded>"},
      {"full phantom", Phantom({PT::ptWidth, PT::ptHeight, PT::ptDepth}),
       "<mpadded width=\"0\" height=\"0\" depth=\"0\"><mphantom><mi>x</mi></mphantom></mpadded>"},
      {"smash", Smash(TSmashType::stFull), "<mpadded height=\"0\" depth=\"0\"><mi>x</mi></mpadded>"},
      {"smash top", Smash(TSmashType::stHeight), "<mpadded height=\"0\"><mi>x</mi></mpadded>"},
      {"smash bottom", Smash(TSmashType::stDepth), "<mpadded depth=\"0\"><mi>x</mi></mpadded>"},
      {"vcenter", VCenter(), "<mrow fml-texclass=\"vcenter\"><mi>x</mi></mrow>"},
      {"rlap", Overlap(TOverlapType::otRight), "<mpadded width=\"0\"><mi>x</mi></mpadded>"},
      // Browsers know no lengths relative to the content: the classic flavour moves the content
      // back by its own width as it is drawn.
      {"clap", Overlap(TOverlapType::otCenter), "<mpadded width=\"0\" lspace=\"-0.5width\"><mi>x</mi></mpadded>",
       "<mpadded width=\"0\"><mrow style=\"transform: translateX(-50%)\"><mi>x</mi></mrow></mpadded>"},
      {"llap", Overlap(TOverlapType::otLeft), "<mpadded width=\"0\" lspace=\"-1width\"><mi>x</mi></mpadded>",
       "<mpadded width=\"0\"><mrow style=\"transform: translateX(-100%)\"><mi>x</mi></mrow></mpadded>"},
      // The shift is an increment: the box grows up by it, loses it below, and the base moves.
      {"raise", Raise(TShiftType::stRaise, Pt(3)),
       "<mpadded height=\"+3pt\" depth=\"-3pt\" voffset=\"+3pt\"><mi>x</mi></mpadded>"},
      {"lower", Raise(TShiftType::stLower, Pt(3)),
       "<mpadded height=\"-3pt\" depth=\"+3pt\" voffset=\"-3pt\"><mi>x</mi></mpadded>"},
      {"move right", Move(TMoveType::mtRight, Pt(2)), "<mpadded lspace=\"2pt\"><mi>x</mi></mpadded>"},
      {"move left", Move(TMoveType::mtLeft, Pt(2)), "<mpadded lspace=\"-2pt\"><mi>x</mi></mpadded>"},
      {"move up", Move(TMoveType::mtUp, Pt(2)), "<mpadded voffset=\"2pt\"><mi>x</mi></mpadded>"},
      {"move down", Move(TMoveType::mtDown, Pt(2)), "<mpadded voffset=\"-2pt\"><mi>x</mi></mpadded>"},
      {"resize defaults", Resize(), "<mpadded><mi>x</mi></mpadded>"},
      // A zero displacement is left out; a width increment keeps its sign.
      {"resize width", Resize(Increment(Pt(2)), Pt(0)), "<mpadded width=\"+2pt\"><mi>x</mi></mpadded>"},
      {"resize shift", Resize(TTeXSize::Default(), Pt(1.5)), "<mpadded lspace=\"1.5pt\"><mi>x</mi></mpadded>"},
      // Browsers show the first child: the classic flavour writes the shown one first.
      {"toggle third", Toggle(3, 2),
       "<maction actiontype=\"toggle\" selection=\"3\"><mi>a</mi><mi>b</mi><mi>c</mi></maction>",
       "<maction actiontype=\"toggle\" fml-first=\"3\"><mi>c</mi><mi>a</mi><mi>b</mi></maction>"},
      {"toggle first", Toggle(2, 0), "<maction actiontype=\"toggle\"><mi>a</mi><mi>b</mi></maction>"},
      // SetSelection on a toggle without alternatives gives -1: still no attribute.
      {"toggle empty", Toggle(0, 3), "<maction actiontype=\"toggle\"></maction>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool office : {false, true}) {
      const std::u16string s = BodyMathML(*c.atom, false, office, false);
      // The test before the question mark covers the whole "or": the common text is expected in
      // the office flavour and in rows without a classic text. For the clap, office false expects
      // the transform and office true the lspace of -0.5width.
      EXPECT_EQ(U8(s), office || c.classic == nullptr ? c.expected : c.classic) << "office " << office;
      // The complete output, not just the body, must parse once it stands inside a math element,
      // so an unclosed tag or a bad attribute fails even where the body matched.
      EXPECT_TRUE(Parses(kMathMLOpen + c.atom->ToMathML(false, office) + u"</math>"));
    }
  }
  // Confirms what the last row relies on: asking an empty toggle for selection 3 really leaves -1,
  // so that row covers a negative selection and not an index past the end.
  auto empty = Toggle(0, 3);
  ASSERT_EQ(static_cast<TMathToggleAtom&>(*empty).Selection(), -1);
}

TEST(DecorationExport, TheLinkGoesOnTheKindsElement) {
  // Where a kind writes two elements the link must sit on one of them only. For the phantom it is
  // the inner mphantom, for the overlap the outer mpadded and not the row that carries the
  // transform.
  struct Case {
    const char* name;
    std::unique_ptr<TMathAtom> atom;
    const char* expected;
  } cases[] = {
      {"class", SpecialClass(TMathAtomClass::macPunct),
       "<mrow fml-texclass=\"punct\" href=\"#a\"><mi>x</mi></mrow>"},
      {"phantom", Phantom({PT::ptWidth}),
       "<mpadded width=\"0\"><mphantom href=\"#a\"><mi>x</mi></mphantom></mpadded>"},
      {"overlap", Overlap(TOverlapType::otCenter),
       "<mpadded width=\"0\" href=\"#a\"><mrow style=\"transform: translateX(-50%)\"><mi>x</mi></mrow></mpadded>"},
      {"move", Move(TMoveType::mtUp, Pt(1)), "<mpadded voffset=\"1pt\" href=\"#a\"><mi>x</mi></mpadded>"},
      {"toggle", Toggle(2, 1),
       "<maction actiontype=\"toggle\" href=\"#a\" fml-first=\"2\"><mi>b</mi><mi>a</mi></maction>"},
  };
  for (const Case& c : cases) {
    // The row is const, but a const unique_ptr still gives access to a changeable atom, so the
    // link can be set inside the loop.
    c.atom->SetHyperlink(u"#a");
    EXPECT_EQ(U8(c.atom->ToMathML(false, false)), c.expected) << c.name;
  }
}

TEST(DecorationExport, AChoiceWritesItsCurrentBranch) {
  // A style and its cramped form choose the same branch, which is why the rows mix the two:
  // cramped display still writes d and cramped script still writes s.
  struct Case {
    const char* name;
    TMathStyle style;
    bool scriptScript;
    const char* expected;
  } cases[] = {
      {"display", TMathStyle::msDisplayStyleCramped, true, "<mi>d</mi>"},
      {"text", TMathStyle::msTextStyle, true, "<mi>t</mi>"},
      {"script", TMathStyle::msScriptStyleCramped, true, "<mi>s</mi>"},
      {"script-script", TMathStyle::msScriptScriptStyle, true, "<mi>ss</mi>"},
      {"absent branch", TMathStyle::msScriptScriptStyle, false, "<mrow></mrow>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto choice = Choice(c.scriptScript);
    // The style of the parent is switched off first, so that the style set next decides the
    // branch.
    choice->SetParentStyle(false);
    choice->SetStyle(c.style);
    EXPECT_EQ(U8(BodyMathML(*choice, false, false, false)), c.expected);
    const std::u16string omml = choice->ToOMML(nullptr, false, true, u"Cambria Math", 24);
    const TMathAtom* branch = choice->CurrentBranch();
    // MathML and OMML part ways when the branch is absent: CurrentBranch gives null, MathML writes
    // an empty row to stand in its place and OMML writes nothing. The null test also keeps the
    // expectation itself from calling through a null pointer.
    EXPECT_EQ(omml, branch ? branch->ToOMML(nullptr, false, true, u"Cambria Math", 24) : u"");
    // Plain text lists every branch.
    EXPECT_EQ(U8(choice->ToText()), c.scriptScript ? "dtsss" : "dts");
  }
}

TEST(DecorationExport, WritingAChoiceWithALinkLeavesTheBranchAsItWas) {
  auto choice = Choice();
  choice->SetParentStyle(false);
  choice->SetStyle(TMathStyle::msTextStyle);
  choice->SetHyperlink(u"#c");
  TMathAtom* text = choice->TextAtom();
  // A copy taken before writing. The output below shows the choice's link on the branch's own
  // element, and comparing with this copy shows that the link was not left behind in the branch.
  const TMathAtomProperties before = text->GetProperties();

  EXPECT_EQ(U8(choice->ToMathML(false, false)), "<mi href=\"#c\">t</mi>");
  EXPECT_EQ(text->GetHyperlink(), u"");
  EXPECT_EQ(text->GetProperties(), before);
  EXPECT_FALSE(text->HasOwnHyperlink());
  // The branch must also be the same object in the same slot with the same owner, so a writer that
  // swapped it out and put back another would fail.
  EXPECT_EQ(text->GetOwner(), choice.get());
  EXPECT_EQ(choice->TextAtom(), text);

  // A branch with a link of its own keeps it inside a row that carries the choice's.
  text->SetHyperlink(u"#t");
  // One element can hold one href, so when both atoms have a link the branch keeps its own and the
  // choice's goes on a row around it.
  EXPECT_EQ(U8(choice->ToMathML(false, false)), "<mrow href=\"#c\"><mi href=\"#t\">t</mi></mrow>");
  EXPECT_EQ(text->GetHyperlink(), u"#t");

  // Without a current branch the empty row carries the link.
  auto bare = std::make_unique<TMathChoiceAtom>();
  bare->SetHyperlink(u"#c");
  EXPECT_EQ(U8(bare->ToMathML(false, false)), "<mrow href=\"#c\"></mrow>");
}

// ---- OMML and text ----

TEST(DecorationExport, OMMLPhantomStructuresAndPassThrough) {
  const std::u16string font = u"Cambria Math";
  // The flags stand in a fixed order: show, then zero width, ascent and descent. Smash and overlap
  // begin with show set to 1 because their base stays visible; a phantom leaves it out. The height
  // type maps to zeroAsc and the depth type to zeroDesc.
  struct Case {
    const char* name;
    std::unique_ptr<TMathAtom> atom;
    const char* flags;  // nullptr: the base's own OMML is the atom's
  } cases[] = {
      {"phantom", Phantom({}), ""},
      {"vphantom", Phantom({PT::ptWidth}), "<m:zeroWid m:val=\"1\"/>"},
      {"full phantom", Phantom({PT::ptWidth, PT::ptHeight, PT::ptDepth}),
       "<m:zeroWid m:val=\"1\"/><m:zeroAsc m:val=\"1\"/><m:zeroDesc m:val=\"1\"/>"},
      {"smash", Smash(TSmashType::stFull), "<m:show m:val=\"1\"/><m:zeroAsc m:val=\"1\"/><m:zeroDesc m:val=\"1\"/>"},
      {"smash top", Smash(TSmashType::stHeight), "<m:show m:val=\"1\"/><m:zeroAsc m:val=\"1\"/>"},
      {"smash bottom", Smash(TSmashType::stDepth), "<m:show m:val=\"1\"/><m:zeroDesc m:val=\"1\"/>"},
      {"overlap", Overlap(TOverlapType::otLeft), "<m:show m:val=\"1\"/><m:zeroWid m:val=\"1\"/>"},
      {"class", SpecialClass(TMathAtomClass::macBin), nullptr},
      {"vcenter", VCenter(), nullptr},
      {"raise", Raise(TShiftType::stRaise, Pt(1)), nullptr},
      {"move", Move(TMoveType::mtLeft, Pt(1)), nullptr},
      {"resize", Resize(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Borrowed from the row's atom, which keeps owning it. The cast fits because every row was
    // built by Wrap around a kind derived from the base atom.
    const TMathAtom* base = static_cast<TMathBaseAtom&>(*c.atom).GetBase();
    const TOMMLRunProperties run = c.atom->GetOMMLRunProperties();
    for (bool top : {false, true}) {
      for (bool omit : {false, true}) {
        const std::u16string s = c.atom->BaseToOMML(TOneCallOMML(), run, font, 24, top, omit);
        if (!c.flags) {
          // For these kinds OMML has no structure, so the wrapper disappears. The base gets the
          // same top value as the wrapper, and omit makes no difference.
          EXPECT_EQ(s, base->ToOMML(nullptr, false, top, font, 24));
          continue;
        }
        std::u16string expected = u"<m:phant><m:phantPr>" + Utf8ToUtf16(c.flags) + u"<m:transp m:val=\"1\"/>";
        // Only this part depends on omit and top. With omit set, the control properties are left
        // out and both values of top give the same text.
        if (!omit) expected += GetOMMLCtrlPr(TOneCallOMML(), run, top, font, 24);
        // Inside the structure the base is written with top as false whatever the loop passes,
        // since it is no longer at the top level there.
        expected += u"</m:phantPr><m:e>" + base->ToOMML(nullptr, true, false, font, 24) + u"</m:e></m:phant>";
        EXPECT_EQ(U8(s), U8(expected)) << "top " << top << " omit " << omit;
      }
    }
    EXPECT_TRUE(Parses(kOMMLOpen + c.atom->ToOMML(nullptr, false, true, font, 24) + u"</m:oMath>"));
    EXPECT_EQ(U8(c.atom->ToText()), "x");
  }
}

TEST(DecorationExport, AToggleWritesTheAlternativeShownToOMMLAndAllToText) {
  auto toggle = Toggle(3, 0);
  const std::u16string font = u"Cambria Math";
  // Each round checks one selection and then steps on. The OMML must equal that of the item at
  // that index, so an output fixed to the first alternative would fail in the second round.
  for (int shown : {0, 1, 2}) {
    EXPECT_EQ(toggle->CurrentSelection(), shown);
    EXPECT_EQ(toggle->ToOMML(nullptr, false, true, font, 24), toggle->Item(shown)->ToOMML(nullptr, false, true, font, 24));
    toggle->Toggle();
  }
  EXPECT_EQ(U8(toggle->ToText()), "abc");
  // With no alternative to show, OMML is empty, unlike LaTeX, which writes an empty group for the
  // same toggle.
  EXPECT_EQ(Toggle(0, 0)->ToOMML(nullptr, false, true, font, 24), u"");
}

}  // namespace
}  // namespace formulant
