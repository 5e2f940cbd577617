/*
 * Compares what atoms write as LaTeX, MathML, OMML and plain text with literal expected strings. A
 * small atom with a fixed body stands for real kinds, and rows of tables are built into atoms,
 * exported and compared; many of the XML results are parsed as well. Property commands are written
 * as changes against a running state that each call updates, so the order of calls matters there.
 * The closing tests send texts full of markup characters through the writers and read them back
 * from the parsed result.
 */
#include "atoms/core/atom_export.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundations/text/ascii.h"
#include "foundations/text/unicode.h"
#include "foundations/units/mathml_size.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/writer_text.h"
#include "platform/xml_document.h"
#include "tests/support/colors.h"
#include "tests/support/own_properties.h"
#include "tests/support/test_kinds.h"
#include "tests/support/text.h"
#include "tests/support/xml_check.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;

using testing::kBlue;
using testing::kGreen;
using testing::kRed;

using testing::U8;

// A kind whose body is a fixed text in every output, with the hooks a leaf kind overrides.
class TTextAtom : public TMathAtom {
 public:
  // The default text lets an atom be declared bare or created by NewInstance without one. An empty
  // text is a case of its own: it exports differently from a body with letters.
  explicit TTextAtom(TMathAtom* AOwner = nullptr, std::u16string AText = u"x") : TMathAtom(AOwner), FText(std::move(AText)) {}

  // Creates an atom of the right kind with the default text x. The text of the source arrives
  // later, through DoAssign.
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TTextAtom>(AOwner); }

  // Gives the body alone, without scripts or wrappers. The caller asks for braces when the body
  // has to count as one group, as in {x}^{b}.
  std::u16string BaseToLatex(bool NeedGroupBraces, M, TMathStringList&, TMathStringList&) const override {
    return NeedGroupBraces ? u"{" + FText + u"}" : FText;
  }
  std::u16string BaseToMathML(bool ANeedGroupInRow, TMathMLWriter&, bool AWithHref) const override {
    // Keeps the flag of the last call so that tests can see what the wrappers asked of the body.
    // The field is mutable because this method is const.
    LastRowFlag = ANeedGroupInRow;
    // The link is written here when the caller asks for it. With scripts around the body it goes
    // on the outer element instead, for example on msup.
    return u"<mi" + (AWithHref ? GetMathMLHrefAttr() : std::u16string()) + u">" + EscapeXmlText(FText) + u"</mi>";
  }
  // Without scripts the atom is a run of its own. With them the writer has to build a structure
  // such as m:sSup and put the body's run inside.
  bool IsOMMLRun() const override { return !HaveScripts(); }
  std::u16string GetOMMLText() const override { return FText; }
  // Gives two answers at once: the result says whether a break stands here, and AAlignAt is the
  // column it lines up with, where 0 means none.
  bool GetOMMLBreak(int32_t& AAlignAt) const override {
    AAlignAt = AlignAt;
    return Break;
  }
  bool IsOMMLAlignPoint() const override { return AlignPoint; }
  std::u16string BaseToText() const override { return FText; }
  bool GetLineColorAsTextColor() const override { return LineAsText; }
  TColor GetLineColor() const override { return LineColor; }
  TMathVariant GetDefVariant() const override { return DefVariant; }
  TMathVariant GetVariant() const override { return Variant; }
  // The base does its part of the change first. The variant is then kept here as well, because
  // GetVariant answers from this field.
  void SetVariant(TMathVariant AVariant) override {
    TMathAtom::SetVariant(AVariant);
    Variant = AVariant;
  }

  // Tests set these fields directly to steer the overrides above. Their defaults describe a plain
  // run: no break, no align mark, and lines in the text colour.
  bool Break = false;
  int32_t AlignAt = 0;
  bool AlignPoint = false;
  bool LineAsText = true;
  TColor LineColor = 0;
  TMathVariant DefVariant = TMathVariant::mvNormal;
  TMathVariant Variant = TMathVariant::mvDefault;
  mutable bool LastRowFlag = false;

 protected:
  // An atom of another kind may be assigned: the base part is taken over and the text stays. The
  // public switches are not copied, so a clone starts with their defaults.
  void DoAssign(const TMathAtom& ASource) override {
    TMathAtom::DoAssign(ASource);
    if (auto* src = dynamic_cast<const TTextAtom*>(&ASource)) FText = src->FText;
  }

 private:
  std::u16string FText;
};

std::unique_ptr<TTextAtom> T(std::u16string text) { return std::make_unique<TTextAtom>(nullptr, std::move(text)); }

// The parent flag has to be cleared along with setting the colour. The writers look at the flag
// first, and while it is set the atom counts as inheriting whatever colour it holds.
std::unique_ptr<TTextAtom> Colored(std::u16string text, TColor color) {
  auto a = T(std::move(text));
  a->SetParentColor(false);
  a->SetColor(color);
  return a;
}

// An atom described by a row of a table: its body, scripts and extras.
struct AtomSpec {
  // The defaults describe a bare x, so a row names just what differs from it. For a script, link
  // or tip, null means that the part is absent; an empty text would still create it.
  const char16_t* body = u"x";
  const char16_t* sub = nullptr;
  const char16_t* sup = nullptr;
  const char16_t* preSub = nullptr;
  const char16_t* preSup = nullptr;
  bool samePreAlign = true;
  bool alignScripts = false;
  TMathLimitsPosition limits = TMathLimitsPosition::mlpDefault;
  bool hasBackground = false;
  TColor background = 0;
  const char16_t* link = nullptr;
  const char16_t* tooltip = nullptr;
  const char16_t* tipMath = nullptr;  // text of a formula tool tip
  bool tipMathMissing = false;        // formula tool tip flag without a formula
  const char16_t* status = nullptr;
  bool supRed = false;  // the superscript sets its own colour
  bool plainBase = false;  // a base atom without a body of its own
};

// Turns a row into an atom. With plainBase the body text is ignored, since a bare TMathAtom has no
// place for it.
std::unique_ptr<TMathAtom> Build(const AtomSpec& s) {
  std::unique_ptr<TMathAtom> a = s.plainBase ? std::make_unique<TMathAtom>() : std::unique_ptr<TMathAtom>(T(s.body));
  if (s.sub) a->AddSubscript(T(s.sub));
  if (s.sup) a->AddSuperscript(s.supRed ? Colored(s.sup, kRed) : T(s.sup));
  if (s.preSub) a->AddPreSubscript(T(s.preSub));
  if (s.preSup) a->AddPreSuperscript(T(s.preSup));
  a->SetSamePreAlign(s.samePreAlign);
  a->SetAlignScripts(s.alignScripts);
  a->SetLimits(s.limits);
  // The colour alone cannot say whether a background is set: 0 is a colour, and clNone is an own
  // background of none, which is not the same as an inherited one.
  if (s.hasBackground) {
    a->SetParentBackground(false);
    a->SetBackground(s.background);
  }
  if (s.link) a->SetHyperlink(s.link);
  if (s.tipMath) a->AddTooltipMath(T(s.tipMath));
  if (s.tipMathMissing) {
    // The formula is added and then replaced by null. This leaves the tool tip flag set with no
    // formula behind it, the state that LaTeX writes as \mathtip{x}{}.
    a->AddTooltipMath(T(u"t"));
    a->AddTooltipMathEx(nullptr);
  }
  if (s.tooltip) a->SetTooltip(s.tooltip);
  if (s.status) a->SetStatusLine(s.status);
  return a;
}

// ---- XML checks ----

using testing::kMathMLOpen;
using testing::kOMMLOpen;
constexpr std::u16string_view kWNamespace = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";

::testing::AssertionResult ParsesAs(platform::XmlDocument& doc, const std::u16string& text) {
  // The document belongs to the caller, because nodes looked up after the check live inside it. On
  // failure the message carries the parser's words, the position and the whole input, so a broken
  // row can be found without a debugger.
  platform::XmlLoadResult r = doc.LoadFromString(text);
  if (r) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << U8(r.message) << " at " << r.line << ":" << r.column << " in " << U8(text);
}

::testing::AssertionResult MathMLParses(const std::u16string& s) {
  platform::XmlDocument doc;
  // A fragment is no document: XML wants a single root, and the prefixes used in the fragment have
  // to be declared on it. The opening text supplies both, and the matching end tag is added here.
  return ParsesAs(doc, kMathMLOpen + s + u"</math>");
}

::testing::AssertionResult OMMLParses(const std::u16string& s) {
  platform::XmlDocument doc;
  return ParsesAs(doc, kOMMLOpen + s + u"</m:oMath>");
}

// Searches depth first and returns the first match in document order, the start node included.
// Null in gives null out, so a missing root needs no check at the call. Prefixes are not compared:
// m:r and w:r would both match the name r.
const platform::XmlNode* FindElement(const platform::XmlNode* node, std::u16string_view localName) {
  if (!node) return nullptr;
  if (node->IsElement() && node->LocalName() == localName) return node;
  for (const platform::XmlNode* child : node->ChildNodes())
    if (const platform::XmlNode* found = FindElement(child, localName)) return found;
  return nullptr;
}

// ---- LaTeX wrappers ----

struct LatexCase {
  // braces asks for a result that can stand as one group, which is what adds the outer pair in
  // {x^{b}}. The name is printed when a case fails.
  const char* name;
  M mode;
  bool braces;
  AtomSpec atom;
  const char* expected;
};

// Each dialect escapes texts in its own way. A classic link target gets a backslash before #, %
// and &, while braces, tildes, blanks and backslashes become percent codes, so { is written as
// \%7B. The native form puts a backslash before } and before another backslash. Without this a
// link text could close its argument early and go on as commands.
TEST(AtomExportLatex, WrappersPerDialect) {
  // Wrappers nest in a fixed order: scripts inside, then the link, the tool tip and the status
  // line outermost, as in \statusline{S}{\texttip{\href{L}{x}}{T}}. An empty body with a script
  // writes {} first, so that the script has something to stand on. A dialect drops what it does
  // not write: classic leaves out the tool tip and the status line, MathJax the status line. A
  // background of clNone adds no box.
  const LatexCase cases[] = {
      {"superscript", M::lcmNative, false, {.sup = u"b"}, "x^{b}"},
      {"superscript braced", M::lcmNative, true, {.sup = u"b"}, "{x^{b}}"},
      {"empty body with subscript", M::lcmNative, false, {.body = u"", .sub = u"a"}, "{}_{a}"},
      {"empty body with subscript braced", M::lcmNative, true, {.body = u"", .sub = u"a"}, "{{}_{a}}"},
      {"both scripts", M::lcmNative, false, {.sub = u"a", .sup = u"b"}, "x_{a}^{b}"},
      {"both scripts classic", M::lcmClassic, false, {.sub = u"a", .sup = u"b"}, "x_{a}^{b}"},
      {"script with its own colour", M::lcmNative, false, {.sup = u"b", .supRed = true}, R"(x^{\color{red} b})"},
      {"pre-scripts", M::lcmNative, false, {.preSub = u"c", .preSup = u"d"}, R"(\prescript{d}{c}{x})"},
      {"pre-scripts not aligned", M::lcmNative, false, {.preSub = u"c", .preSup = u"d", .samePreAlign = false},
       R"(\prescript[a]{d}{c}{x})"},
      {"pre-scripts not aligned classic", M::lcmClassic, false,
       {.preSub = u"c", .preSup = u"d", .samePreAlign = false}, R"(\prescript{d}{c}{x})"},
      {"pre-subscript only", M::lcmNative, false, {.preSub = u"c"}, R"(\prescript{}{c}{x})"},
      {"pre-script around a scripted body", M::lcmNative, false, {.sub = u"a", .preSup = u"d"},
       R"(\prescript{d}{}{x_{a}})"},
      {"pre-script braced", M::lcmNative, true, {.preSup = u"d"}, R"({\prescript{d}{}{x}})"},
      {"pre-scripts MathJax", M::lcmMathJax, false, {.preSub = u"c", .preSup = u"d"}, "{{}_{c}^{d} x}"},
      {"pre-scripts MathJax braced", M::lcmMathJax, true, {.preSub = u"c"}, "{{}_{c} {x}}"},
      {"pre-subscript and subscript MathJax", M::lcmMathJax, false, {.sub = u"a", .preSub = u"c"}, "{{}_{c} x_{a}}"},
      {"background classic", M::lcmClassic, false, {.hasBackground = true, .background = kRed},
       R"(\colorbox{red}{\(x\)})"},
      {"background classic braced", M::lcmClassic, true, {.hasBackground = true, .background = kRed},
       R"({\colorbox{red}{\(x\)}})"},
      {"background classic around scripts", M::lcmClassic, false,
       {.sup = u"b", .hasBackground = true, .background = kRed}, R"(\colorbox{red}{\(x^{b}\)})"},
      {"background classic of an empty body", M::lcmClassic, true,
       {.hasBackground = true, .background = kRed, .plainBase = true}, R"({\colorbox{red}{\(\)}})"},
      {"background MathJax", M::lcmMathJax, false, {.hasBackground = true, .background = kRed}, R"(\bbox[red]{x})"},
      {"background native is a property command", M::lcmNative, false,
       {.hasBackground = true, .background = kRed}, "x"},
      {"no background colour", M::lcmClassic, false, {.hasBackground = true, .background = clNone}, "x"},
      {"link", M::lcmNative, false, {.link = u"http://a.b/c"}, R"(\href{http://a.b/c}{x})"},
      {"link MathJax braced", M::lcmMathJax, true, {.sup = u"b", .link = u"L"}, R"({\href{L}{x^{b}}})"},
      {"classic has a link (its document loads the link package), no tool tip, status line", M::lcmClassic, false,
       {.link = u"L", .tooltip = u"T", .status = u"S"}, R"(\href{L}{x})"},
      {"classic link target as the link package reads it", M::lcmClassic, false, {.link = u"a#b%c&d~e{f} g\\h"},
       R"(\href{a\#b\%c\&d\%7Ee\%7Bf\%7D\%20g\%5Ch}{x})"},
      {"MathJax has no status line", M::lcmMathJax, false, {.link = u"L", .status = u"S"}, R"(\href{L}{x})"},
      {"text tool tip", M::lcmNative, false, {.tooltip = u"T"}, R"(\texttip{x}{T})"},
      {"formula tool tip", M::lcmNative, false, {.tipMath = u"t"}, R"(\mathtip{x}{t})"},
      {"formula tool tip without formula", M::lcmNative, false, {.tipMathMissing = true}, R"(\mathtip{x}{})"},
      {"status line", M::lcmNative, false, {.status = u"S"}, R"(\statusline{S}{x})"},
      {"link, tool tip, status line", M::lcmNative, false, {.link = u"L", .tooltip = u"T", .status = u"S"},
       R"(\statusline{S}{\texttip{\href{L}{x}}{T}})"},
      {"link, tool tip, status line braced", M::lcmNative, true, {.link = u"L", .tooltip = u"T", .status = u"S"},
       R"({\statusline{S}{\texttip{\href{L}{x}}{T}}})"},
      {"link escaped natively", M::lcmNative, false, {.link = u"}\\input{x}"}, R"(\href{\}\\input\{x\}}{x})"},
      {"tool tip escaped natively", M::lcmNative, false, {.tooltip = u"50% a_b"}, R"(\texttip{x}{50\% a_b})"},
      {"status line escaped", M::lcmNative, false, {.status = u"$\\"}, R"(\statusline{\$\\}{x})"},
  };
  for (const LatexCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TMathAtom> atom = Build(c.atom);
    // The lists gather definitions and packages that the text relies on. They are new for each
    // case, so one row cannot hide what another adds, and this test does not compare them.
    TMathStringList defines, packages;
    EXPECT_EQ(U8(atom->ToLatex(c.braces, c.mode, defines, packages)), c.expected);
  }
}

TEST(AtomExportLatex, InListKeepsTheBodyBracesButAddsNoOuterPair) {
  TMathStringList defines, packages;
  // Inside a list the body is braced but the scripted whole is not: {x}^{b} instead of {{x}^{b}}.
  // With a link the argument of \href already groups the body, so the x in it has no braces.
  EXPECT_EQ(U8(Build({.sup = u"b"})->ToLatexInList(M::lcmNative, defines, packages)), "{x}^{b}");
  EXPECT_EQ(U8(Build({.link = u"L"})->ToLatexInList(M::lcmNative, defines, packages)), R"(\href{L}{x})");
  EXPECT_EQ(U8(Build({})->ToLatexInList(M::lcmNative, defines, packages)), "{x}");
}

TEST(AtomExportLatex, PackagesAndDefinitionsAreCollectedOnce) {
  struct Case {
    M mode;
    std::vector<std::string> packages;
  };
  // Each dialect writes the same atom twice, and the package must still be listed once. Classic
  // needs mathtools for \prescript. MathJax gets its pre-scripts as {}_{c} and so needs no
  // package, and the native dialect asks for none either.
  for (const Case& c : {Case{M::lcmClassic, {"mathtools"}}, Case{M::lcmMathJax, {}}, Case{M::lcmNative, {}}}) {
    TMathStringList defines, packages;
    for (int i = 0; i < 2; ++i) Build({.preSub = u"c"})->ToLatex(false, c.mode, defines, packages);
    std::vector<std::string> got;
    for (const auto& p : packages) got.push_back(U8(p));
    EXPECT_EQ(got, c.packages) << static_cast<int>(c.mode);
  }

  // A background without a colour name is defined once however often it is written.
  TMathStringList defines, packages;
  // A colour value holds red in its lowest byte: 0x123456 is red 56, green 34, blue 12. The HTML
  // form wants red first, hence 563412, and the same digits make the colour's name.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(U8(Build({.hasBackground = true, .background = 0x123456})->ToLatex(false, M::lcmClassic, defines, packages)),
              R"(\colorbox{Color563412}{\(x\)})");
  }
  // The test stops here if the count is wrong, because the next line reads the first entry.
  ASSERT_EQ(defines.Count(), 1u);
  EXPECT_EQ(U8(defines[0]), R"(\definecolor{Color563412}{HTML}{563412})");
}

TEST(AtomExportLatex, DelimiterPrefix) {
  TTextAtom a;
  EXPECT_EQ(U8(a.GetLatexDelimiterPrefix(true)), "");
  a.SetStretchDelimiter(TDelimiterClass::dcLeft);
  EXPECT_EQ(U8(a.GetLatexDelimiterPrefix(false)), R"(\left)");
  // The argument asks for a blank after the command word. Without it a delimiter that starts with
  // a letter would be read as part of the command's name.
  EXPECT_EQ(U8(a.GetLatexDelimiterPrefix(true)), R"(\left )");
  a.SetStretchDelimiter(TDelimiterClass::dcRight);
  EXPECT_EQ(U8(a.GetLatexDelimiterPrefix(false)), R"(\right)");
}

// ---- LaTeX root properties ----

struct RootCase {
  // state prepares the properties as an earlier atom would have left them, and atom sets up the
  // one to be written. The expected text is the difference between the two.
  const char* name;
  M mode;
  std::function<void(TMathProperties&)> state;
  std::function<void(TTextAtom&)> atom;
  const char* expected;
};

using testing::OwnBackground;
using testing::OwnColor;
using testing::OwnStyle;

// Checks each property command alone and then all in their order. Every row runs twice against one
// state: the first call writes the difference, and the second must find none.
TEST(AtomExportLatex, RootPropertyCommands) {
  auto none = [](TMathProperties&) {};
  // Stands for an earlier atom that set the text style itself. An atom that inherits its style
  // then has to take this back, while one with its own text style has nothing to write.
  auto stateText = [](TMathProperties& p) {
    p.ParentStyle = false;
    p.Style = TMathStyle::msTextStyle;
  };
  auto stateRed = [](TMathProperties& p) {
    p.ParentColor = false;
    p.Color = kRed;
  };
  // MathML writes msLarge1 as 1.2em too, so MathJax, which gets a named size here, can write this
  // value as \large. The native form keeps the number.
  const TMathSizeEx em12 = TMathSizeEx::GetSizeEx(1.2, TSizeDimension::sdEm);
  // After a red atom, one that inherits its colour must undo the red. The native dialect has
  // \color{default} for this; classic spells out the colour in effect, \color{black}, and does the
  // same for the style with \displaystyle. For alignment, font, line colour and background,
  // classic writes no command at all here; its background comes from the \colorbox wrapper
  // instead.
  const RootCase cases[] = {
      {"own style", M::lcmNative, none, [](TTextAtom& a) { OwnStyle(a, TMathStyle::msTextStyle); }, R"(\textstyle)"},
      {"own cramped style", M::lcmNative, none, [](TTextAtom& a) { OwnStyle(a, TMathStyle::msTextStyleCramped); },
       R"(\textstyle\cramped)"},
      {"own cramped style classic", M::lcmClassic, none,
       [](TTextAtom& a) { OwnStyle(a, TMathStyle::msTextStyleCramped); }, R"(\textstyle)"},
      {"inherited style", M::lcmNative, stateText, [](TTextAtom&) {}, R"(\defaultstyle)"},
      {"inherited style classic writes the effective one", M::lcmClassic, stateText, [](TTextAtom&) {},
       R"(\displaystyle)"},
      {"same style", M::lcmNative, stateText, [](TTextAtom& a) { OwnStyle(a, TMathStyle::msTextStyle); }, ""},
      {"alignment", M::lcmNative, none,
       [](TTextAtom& a) {
         a.SetParentAlign(false);
         a.SetAlign(TAtomAlign::aaLeft);
       },
       R"(\alignleft)"},
      {"alignment classic", M::lcmClassic, none,
       [](TTextAtom& a) {
         a.SetParentAlign(false);
         a.SetAlign(TAtomAlign::aaLeft);
       },
       ""},
      {"inherited alignment", M::lcmNative,
       [](TMathProperties& p) {
         p.ParentAlign = false;
         p.Align = TAtomAlign::aaRight;
       },
       [](TTextAtom&) {}, R"(\alignparent)"},
      {"size", M::lcmNative, none, [](TTextAtom& a) { a.SetAtomSize(TMathSize::msLarge1, {}); }, R"(\large)"},
      {"custom size", M::lcmNative, none, [em12](TTextAtom& a) { a.SetAtomSize(TMathSize::msCustom, em12); },
       R"(\mathsize 1.2em)"},
      {"custom size MathJax", M::lcmMathJax, none, [em12](TTextAtom& a) { a.SetAtomSize(TMathSize::msCustom, em12); },
       R"(\large)"},
      {"default size", M::lcmNative, [](TMathProperties& p) { p.DefaultSize = false; }, [](TTextAtom&) {},
       R"(\defaultsize)"},
      {"default size classic", M::lcmClassic, [](TMathProperties& p) { p.DefaultSize = false; }, [](TTextAtom&) {},
       R"(\normalsize)"},
      {"colour", M::lcmNative, none, [](TTextAtom& a) { OwnColor(a, kRed); }, R"(\color{red})"},
      {"colour classic", M::lcmClassic, none, [](TTextAtom& a) { OwnColor(a, kRed); }, R"(\color{red})"},
      {"colour without a classic name", M::lcmClassic, none, [](TTextAtom& a) { OwnColor(a, 0x00FF00); },
       R"(\color{Color00FF00})"},
      {"same colour", M::lcmNative, stateRed, [](TTextAtom& a) { OwnColor(a, kRed); }, ""},
      {"inherited colour", M::lcmNative, stateRed, [](TTextAtom&) {}, R"(\color{default})"},
      {"inherited colour classic at the root", M::lcmClassic, stateRed, [](TTextAtom&) {}, R"(\color{black})"},
      {"link colour", M::lcmNative, none,
       [](TTextAtom& a) {
         // No text colour is set in this row. While the atom has a link, the link colour takes the
         // place of the text colour and comes out as an ordinary \color command.
         a.SetHyperlink(u"L");
         a.SetParentHyperlinkColor(false);
         a.SetHyperlinkColor(kBlue);
       },
       R"(\color{blue})"},
      {"background", M::lcmNative, none, [](TTextAtom& a) { OwnBackground(a, kRed); }, R"(\pagecolor{red})"},
      {"no background", M::lcmNative, none, [](TTextAtom& a) { OwnBackground(a, clNone); },
       R"(\pagecolor{transparent})"},
      {"background classic", M::lcmClassic, none, [](TTextAtom& a) { OwnBackground(a, kRed); }, ""},
      {"inherited background", M::lcmNative,
       [](TMathProperties& p) {
         p.ParentBackground = false;
         p.Background = kRed;
       },
       [](TTextAtom&) {}, R"(\pagecolor{default})"},
      {"line colour", M::lcmNative, none,
       [](TTextAtom& a) {
         // These are fields of the test atom, read by its GetLineColorAsTextColor and
         // GetLineColor. Both must be set, because the colour counts once the line no longer
         // follows the text.
         a.LineAsText = false;
         a.LineColor = kRed;
       },
       R"(\linecolor{red})"},
      {"line colour back to the text colour", M::lcmNative,
       [](TMathProperties& p) {
         p.LineColorAsTextColor = false;
         p.LineColor = kRed;
       },
       [](TTextAtom&) {}, R"(\linecolor{default})"},
      {"line colour classic", M::lcmClassic, none,
       [](TTextAtom& a) {
         a.LineAsText = false;
         a.LineColor = kRed;
       },
       ""},
      {"script alignment", M::lcmNative, none,
       [](TTextAtom& a) {
         // The alignment is written for atoms that have scripts. A later row sets the same flag on
         // an atom without them and expects nothing, as there would be nothing to align.
         a.AddSuperscript(T(u"b"));
         a.SetAlignScripts(true);
       },
       R"(\alignscripts)"},
      {"script alignment off", M::lcmNative, [](TMathProperties& p) { p.AlignScripts = true; },
       [](TTextAtom& a) { a.AddSubscript(T(u"a")); }, R"(\noalignscripts)"},
      {"script alignment without scripts", M::lcmNative, none, [](TTextAtom& a) { a.SetAlignScripts(true); }, ""},
      {"font", M::lcmNative, none, [](TTextAtom& a) { a.SetFontname(u"Arial"); }, R"(\fontname{Arial})"},
      {"font names compared exactly", M::lcmNative,
       [](TMathProperties& p) {
         p.ParentFontname = false;
         p.Fontname = u"Arial";
       },
       [](TTextAtom& a) { a.SetFontname(u"arial"); }, R"(\fontname{arial})"},
      {"inherited font", M::lcmNative,
       [](TMathProperties& p) {
         p.ParentFontname = false;
         p.Fontname = u"Arial";
       },
       [](TTextAtom&) {}, R"(\fontname{default})"},
      {"font escaped", M::lcmNative, none, [](TTextAtom& a) { a.SetFontname(u"A}\\input{x}"); },
       R"(\fontname{A\}\\input\{x\}})"},
      {"font classic", M::lcmClassic, none, [](TTextAtom& a) { a.SetFontname(u"Arial"); }, ""},
      {"in order", M::lcmNative, none,
       [](TTextAtom& a) {
         // The setters run in the reverse of the expected order. The output must still come as
         // style, alignment, colour and font, so the sequence is the writer's own and does not
         // depend on how the atom was built.
         a.SetFontname(u"Arial");
         OwnColor(a, kRed);
         a.SetParentAlign(false);
         a.SetAlign(TAtomAlign::aaLeft);
         OwnStyle(a, TMathStyle::msTextStyle);
       },
       R"(\textstyle \alignleft \color{red} \fontname{Arial})"},
  };
  for (const RootCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTextAtom atom;
    c.atom(atom);
    // Starts fresh for each case, since the calls below write the atom's values into it.
    TMathProperties props = TMathProperties::Default();
    c.state(props);
    TMathStringList defines, packages;
    EXPECT_EQ(U8(GetLatexRootProperties(atom, c.mode, defines, packages, props)), c.expected);
    // The state now holds the atom's values: the same atom writes nothing more.
    EXPECT_EQ(U8(GetLatexRootProperties(atom, c.mode, defines, packages, props)), "");
  }
}

TEST(AtomExportLatex, RunningStateWritesOnlyChanges) {
  auto red1 = Colored(u"a", kRed);
  auto red2 = Colored(u"b", kRed);
  auto plain = T(u"c");
  auto green = Colored(u"d", kGreen);
  TMathProperties props = TMathProperties::Default();
  TMathStringList defines, packages;
  std::vector<std::string> got;
  // One state runs through all four atoms. Red is written, the second red equals the state and
  // writes nothing, the plain atom goes back to the default, and green is new.
  for (TMathAtom* a : {static_cast<TMathAtom*>(red1.get()), static_cast<TMathAtom*>(red2.get()),
                       static_cast<TMathAtom*>(plain.get()), static_cast<TMathAtom*>(green.get())})
    got.push_back(U8(GetLatexRootProperties(*a, M::lcmNative, defines, packages, props)));
  EXPECT_EQ(got, (std::vector<std::string>{R"(\color{red})", "", R"(\color{default})", R"(\color{green})"}));

  // Reset: the inherited properties are taken as in force again, so green is written anew.
  TMathProperties reset = props.Reset();
  EXPECT_TRUE(reset.ParentColor && reset.ParentStyle && reset.ParentAlign && reset.ParentBackground &&
              reset.ParentFontname);
  // props last recorded green, so this call with props itself would write nothing. The reset copy
  // has forgotten that and writes the colour again, as a new group needs.
  EXPECT_EQ(U8(GetLatexRootProperties(*green, M::lcmNative, defines, packages, reset)), R"(\color{green})");
  // The script alignment and size are carried over.
  props.AlignScripts = true;
  props.DefaultSize = false;
  // Both values were moved off their defaults first. Otherwise a Reset that cleared them would go
  // unnoticed.
  EXPECT_TRUE(props.Reset().AlignScripts);
  EXPECT_FALSE(props.Reset().DefaultSize);
}

TEST(AtomExportLatex, AtomToLatexGroup) {
  TMathStringList defines, packages;
  // A null atom still gives a pair of braces. The group serves as an argument, and a command
  // without one would take the next token in its place.
  EXPECT_EQ(U8(AtomToLatexGroup(nullptr, M::lcmNative, defines, packages)), "{}");
  EXPECT_EQ(U8(AtomToLatexGroup(T(u"x").get(), M::lcmNative, defines, packages)), "{x}");
  // The property commands go inside the braces, so the colour ends with the group and does not run
  // on into the text after it.
  EXPECT_EQ(U8(AtomToLatexGroup(Colored(u"x", kRed).get(), M::lcmNative, defines, packages)), R"({\color{red} x})");
  auto scripted = Colored(u"x", kRed);
  scripted->AddSuperscript(T(u"b"));
  // With scripts there is still one group: the colour stands in front of the whole atom and so
  // covers the superscript as well.
  EXPECT_EQ(U8(AtomToLatexGroup(scripted.get(), M::lcmNative, defines, packages)), R"({\color{red} x^{b}})");
  EXPECT_EQ(U8(AtomToLatexGroup(Build({.sup = u"b"}).get(), M::lcmNative, defines, packages)), "{x^{b}}");
}

// ---- MathML wrappers ----

struct MathMLCase {
  const char* name;
  AtomSpec atom;
  bool row;
  const char* expected;
};

// The extremes of int32_t are among the values, because negating the smallest one would overflow.
// It is written as -2147483647 - 1, since its digits alone do not fit an int before the sign is
// applied.
TEST(AtomExportMathML, WholeMuLengthsAsTheGeneralFormatterWritesThem) {
  // Short lengths come from texts made once; every length reads as the formatter writes it.
  for (int32_t mu : {-2147483647 - 1, -1000, -37, -36, -35, -18, -3, -1, 0, 1, 3, 4, 5, 17, 18, 35, 36, 37, 100, 2147483647}) {
    // The string already holds text, so an append that replaced it would fail the comparison.
    std::u16string out = u"rspace=\"";
    AppendMuAsMathMLEm(out, mu);
    EXPECT_EQ(U8(out), U8(u"rspace=\"" + MuToMathMLEm(mu))) << mu;
  }
  for (int32_t mu = -40; mu <= 40; ++mu) {
    std::u16string out;
    AppendMuAsMathMLEm(out, mu);
    EXPECT_EQ(U8(out), U8(MuToMathMLEm(mu))) << mu;
  }
  struct Case {
    int32_t Mu;
    const char* Expected;
  };
  // One mu is an eighteenth of an em: 3 mu are 3/18, written 0.1667em, and -5 mu are -0.2778em.
  // Four decimals are kept and trailing zeros dropped, so 36 mu read 2em.
  for (const Case& c : {Case{0, "0em"}, Case{3, "0.1667em"}, Case{-18, "-1em"}, Case{36, "2em"}, Case{-5, "-0.2778em"}}) {
    std::u16string out;
    AppendMuAsMathMLEm(out, c.Mu);
    EXPECT_EQ(U8(out), c.Expected) << c.Mu;
  }
}

TEST(AtomExportMathML, LengthTextsKeptForReuseStayTheirOwn) {
  // Lengths that differ in one thing only (value, unit, value type, flavour, signed form),
  // asked for one after the other again and again: each keeps its own text.
  // A length with its flags: bit 0 the office flavour, bit 1 the signed form.
  struct TAsked {
    TMathMLSize Size;
    int Flags;
    const char* Expected;
  };
  auto em = [](double AValue, TMathValueType AType = TMathValueType::mvtExact) {
    return TMathMLSize::GetSize(AValue, TMathMLUnit::mmuEm, AType);
  };
  // Neighbouring rows differ in a single part, so a store that left this part out of its key would
  // answer with the previous row's text. The exact 0.5 em and the increment of 0.5 em, both with
  // flag 2, share value and unit, yet just the increment gets a plus sign.
  const TAsked cases[] = {
      {TMathMLSize::GetSize(1, TMathMLUnit::mmu3MuSpace, TMathValueType::mvtExact), 0, "0.1667em"},
      {TMathMLSize::GetSize(1, TMathMLUnit::mmu3MuSpace, TMathValueType::mvtExact), 1, "thinmathspace"},
      {TMathMLSize::GetSize(1, TMathMLUnit::mmuNeg3MuSpace, TMathValueType::mvtExact), 0, "-0.1667em"},
      {em(0.5), 2, "0.5em"},
      {em(0.5, TMathValueType::mvtIncrement), 2, "+0.5em"},
      {em(0.5, TMathValueType::mvtIncrement), 0, "0.5em"},
      {TMathMLSize::GetSize(2, TMathMLUnit::mmuPoint, TMathValueType::mvtExact), 0, "2pt"},
      {em(2), 0, "2em"},
      {em(0.25), 0, "0.25em"},
  };
  // One export of each flavour keeps the texts it made; a length asked for alone is made anew.
  TMathMLWriter classic(false), office(true);
  auto writerOf = [&](int AFlags) -> TMathMLWriter& { return AFlags & 1 ? office : classic; };
  // The first round fills whatever a writer keeps, and the later ones read it back with other
  // lengths asked for in between.
  for (int round = 0; round < 3; ++round)
    for (const TAsked& c : cases) {
      EXPECT_EQ(U8(MathMLLengthText(c.Size, writerOf(c.Flags), c.Flags & 2)), c.Expected) << round << " " << c.Expected;
      EXPECT_EQ(U8(MathMLLengthText(c.Size, c.Flags & 1, c.Flags & 2)), c.Expected) << round << " " << c.Expected;
    }

  // Many more lengths than are kept: each reads the same whenever it is asked for, forwards,
  // backwards or in a stride through them.
  std::vector<TMathMLSize> sizes;
  // The 101 steps add three lengths each, 303 in all. With four flag combinations for each length
  // this makes 1212 texts.
  for (int i = -40; i <= 60; ++i) {
    sizes.push_back(em(i * 0.05));
    sizes.push_back(TMathMLSize::GetSize(i * 0.5, TMathMLUnit::mmuPoint, TMathValueType::mvtIncrement));
    // i starts at -40, so i + 40 is not negative and the remainder stays between 0 and 13. The
    // result walks through 14 units from mmu1MuSpace on.
    const auto namedSpace = static_cast<TMathMLUnit>(static_cast<int>(TMathMLUnit::mmu1MuSpace) + (i + 40) % 14);
    sizes.push_back(TMathMLSize::GetSize(i, namedSpace, TMathValueType::mvtExact));
  }
  auto textOf = [&](size_t AIndex, int AFlags) {
    return MathMLLengthText(sizes[AIndex], writerOf(AFlags), AFlags & 2);
  };
  std::vector<std::u16string> first;
  // Texts are stored by length and then by flags, so length i with flags f is found at i * 4 + f.
  // The loops below depend on this order.
  for (size_t i = 0; i < sizes.size(); ++i)
    for (int flags = 0; flags < 4; ++flags) first.push_back(textOf(i, flags));
  // The index is unsigned, so it is compared before it is lowered. The body sees the last index
  // first and 0 last, with no wrap below zero in between.
  for (size_t i = sizes.size(); i-- > 0;)
    for (int flags = 3; flags >= 0; --flags) ASSERT_EQ(textOf(i, flags), first[i * 4 + flags]) << i << " " << flags;
  // 37 and 303 share no factor, so the stride meets each length exactly once before it returns to
  // the start, and neighbours in the list are asked for far apart.
  for (size_t k = 0, i = 0; k < sizes.size(); ++k, i = (i + 37) % sizes.size())
    for (int flags = 0; flags < 4; ++flags) ASSERT_EQ(textOf(i, flags), first[i * 4 + flags]) << i << " " << flags;
}

// Children of mmultiscripts are read by position, so a missing script must be filled with none.
// With c and d on the left and nothing on the right, two of them follow the base before
// mprescripts. Limits are not put in those pairs: a munder holds them and serves as the base.
TEST(AtomExportMathML, WrappersInBothFlavours) {
  // The link goes on the outermost element that the atom itself makes: mi for a bare body, msup
  // with a superscript, mmultiscripts with pre-scripts. A maction has the shown part first and the
  // tip second, so a missing tip formula becomes an empty mrow instead of being left out. The
  // status line is wrapped around the tool tip.
  const MathMLCase cases[] = {
      {"body alone", {}, false, "<mi>x</mi>"},
      {"link on the body", {.link = u"L"}, false, "<mi href=\"L\">x</mi>"},
      {"superscript", {.sup = u"b"}, false, "<msup><mi>x</mi><mi>b</mi></msup>"},
      {"subscript", {.sub = u"a"}, false, "<msub><mi>x</mi><mi>a</mi></msub>"},
      {"both scripts", {.sub = u"a", .sup = u"b"}, false, "<msubsup><mi>x</mi><mi>a</mi><mi>b</mi></msubsup>"},
      {"link on the script element", {.sup = u"b", .link = u"L"}, false,
       "<msup href=\"L\"><mi>x</mi><mi>b</mi></msup>"},
      {"script with its own colour", {.sup = u"b", .supRed = true}, false,
       "<msup><mi>x</mi><mstyle mathcolor=\"red\"><mi>b</mi></mstyle></msup>"},
      {"limits", {.sub = u"a", .sup = u"b", .limits = TMathLimitsPosition::mlpOver}, false,
       "<munderover fml-limits=\"over\"><mi>x</mi><mi>a</mi><mi>b</mi></munderover>"},
      {"upper limit", {.sup = u"b", .limits = TMathLimitsPosition::mlpOver}, false,
       "<mover fml-limits=\"over\"><mi>x</mi><mi>b</mi></mover>"},
      {"lower limit", {.sub = u"a", .limits = TMathLimitsPosition::mlpOver}, false,
       "<munder fml-limits=\"over\"><mi>x</mi><mi>a</mi></munder>"},
      {"pre-scripts", {.preSub = u"c", .preSup = u"d"}, false,
       "<mmultiscripts><mi>x</mi><none/><none/><mprescripts/><mi>c</mi><mi>d</mi></mmultiscripts>"},
      {"pre-scripts and a subscript", {.sub = u"a", .preSub = u"c", .preSup = u"d"}, false,
       "<mmultiscripts><mi>x</mi><mi>a</mi><none/><mprescripts/><mi>c</mi><mi>d</mi></mmultiscripts>"},
      {"limits and pre-scripts with a link",
       {.sub = u"a", .preSub = u"c", .limits = TMathLimitsPosition::mlpOver, .link = u"L"}, false,
       "<mmultiscripts href=\"L\"><munder fml-limits=\"over\"><mi>x</mi><mi>a</mi></munder><none/><none/>"
       "<mprescripts/><mi>c</mi>"
       "<none/></mmultiscripts>"},
      {"text tool tip", {.tooltip = u"T"}, false,
       "<maction actiontype=\"tooltip\"><mi>x</mi><mtext>T</mtext></maction>"},
      {"formula tool tip", {.tipMath = u"t"}, false,
       "<maction actiontype=\"tooltip\"><mi>x</mi><mi>t</mi></maction>"},
      {"formula tool tip without formula", {.tipMathMissing = true}, false,
       "<maction actiontype=\"tooltip\"><mi>x</mi><mrow></mrow></maction>"},
      {"status line", {.status = u"S"}, false,
       "<maction actiontype=\"statusline\"><mi>x</mi><mtext>S</mtext></maction>"},
      {"status line around the tool tip", {.tooltip = u"T", .status = u"S"}, false,
       "<maction actiontype=\"statusline\"><maction actiontype=\"tooltip\"><mi>x</mi><mtext>T</mtext></maction>"
       "<mtext>S</mtext></maction>"},
      {"texts escaped", {.link = u"a\"b<c&", .tooltip = u"<mi>&amp;"}, false,
       "<maction actiontype=\"tooltip\"><mi href=\"a&quot;b&lt;c&amp;\">x</mi><mtext>&lt;mi&gt;&amp;amp;</mtext>"
       "</maction>"},
      {"background is no wrapper", {.hasBackground = true, .background = kRed}, false, "<mi>x</mi>"},
  };
  for (const MathMLCase& c : cases) {
    // Both flavours must give the same text in these cases, so one expected string serves for
    // each.
    for (bool office : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (office ? " (office)" : " (classic)"));
      std::unique_ptr<TMathAtom> atom = Build(c.atom);
      std::u16string s = atom->ToMathML(c.row, office);
      EXPECT_EQ(U8(s), c.expected);
      // The comparison alone would also accept an expected string that is not well-formed. Parsing
      // guards against such a slip in the table.
      EXPECT_TRUE(MathMLParses(s));
    }
  }
}

TEST(AtomExportMathML, RowFlagReachesOnlyAnUnscriptedBody) {
  TTextAtom a;
  a.ToMathML(false, false);
  EXPECT_FALSE(a.LastRowFlag);
  a.ToMathML(true, false);
  EXPECT_TRUE(a.LastRowFlag);
  a.AddSubscript(T(u"a"));
  // The flag passed in is false, as in the first call, so the true found afterwards comes from the
  // script wrapper and not from the caller.
  a.ToMathML(false, false);
  EXPECT_TRUE(a.LastRowFlag) << "a script base is one element";
}

TEST(AtomExportMathML, GroupOpensStyleElementsAndAsksNoRowInside) {
  // A null atom gives an empty text here, unlike in LaTeX, where the group's braces are written
  // all the same.
  EXPECT_EQ(U8(AtomToMathMLGroup(nullptr, true, false)), "");
  auto red = Colored(u"x", kRed);
  EXPECT_EQ(U8(AtomToMathMLGroup(red.get(), true, false)), "<mstyle mathcolor=\"red\"><mi>x</mi></mstyle>");
  // An mstyle treats its children as one row, so the body inside is told that it needs no group of
  // its own, although true was passed in.
  EXPECT_FALSE(red->LastRowFlag);
  auto plain = T(u"x");
  EXPECT_EQ(U8(AtomToMathMLGroup(plain.get(), true, false)), "<mi>x</mi>");
  // No style element was opened here, so the caller's request reaches the body unchanged.
  EXPECT_TRUE(plain->LastRowFlag);

  struct Case {
    const char* name;
    std::function<void(TTextAtom&)> set;
    const char* expected;
  };
  // The elements nest in a fixed order: style outside, then size, colour and background. The style
  // becomes two attributes, so msScriptStyleCramped is written as displaystyle false with
  // scriptlevel 1, and its cramping is not written. The small size also keeps its name in
  // fml-size, next to the length.
  const Case cases[] = {
      {"style", [](TTextAtom& a) { OwnStyle(a, TMathStyle::msScriptStyleCramped); },
       "<mstyle displaystyle=\"false\" scriptlevel=\"1\"><mi>x</mi></mstyle>"},
      {"size", [](TTextAtom& a) { a.SetAtomSize(TMathSize::msLarge1, {}); },
       "<mstyle mathsize=\"1.2em\"><mi>x</mi></mstyle>"},
      {"custom size", [](TTextAtom& a) { a.SetAtomSize(TMathSize::msCustom, TMathSizeEx::GetSizeEx(1.5, TSizeDimension::sdEm)); },
       "<mstyle mathsize=\"1.5em\"><mi>x</mi></mstyle>"},
      {"link colour", [](TTextAtom& a) {
         a.SetHyperlink(u"L");
         a.SetParentHyperlinkColor(false);
         a.SetHyperlinkColor(kGreen);
       },
       "<mstyle mathcolor=\"green\"><mi href=\"L\">x</mi></mstyle>"},
      {"background", [](TTextAtom& a) { OwnBackground(a, kBlue); }, "<mstyle mathbackground=\"blue\"><mi>x</mi></mstyle>"},
      {"no background", [](TTextAtom& a) { OwnBackground(a, clNone); },
       "<mstyle mathbackground=\"transparent\"><mi>x</mi></mstyle>"},
      {"all four in order", [](TTextAtom& a) {
         OwnBackground(a, kBlue);
         OwnColor(a, kRed);
         a.SetAtomSize(TMathSize::msSmall, {});
         OwnStyle(a, TMathStyle::msDisplayStyle);
       },
       "<mstyle displaystyle=\"true\" scriptlevel=\"0\"><mstyle mathsize=\"0.85em\" fml-size=\"small\">"
       "<mstyle mathcolor=\"red\">"
       "<mstyle mathbackground=\"blue\"><mi>x</mi></mstyle></mstyle></mstyle></mstyle>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTextAtom a;
    c.set(a);
    std::u16string s = AtomToMathMLGroup(&a, true, false);
    EXPECT_EQ(U8(s), c.expected);
    EXPECT_TRUE(MathMLParses(s));
  }
}

TEST(AtomExportMathML, RunningStyleElementsAreClosedAndReopened) {
  const std::string text = "<mstyle displaystyle=\"false\" scriptlevel=\"0\">";
  struct Step {
    // set describes a whole new atom, not a change to the one before, so a property it does not
    // mention is inherited again. open is the number of style elements still open after the step.
    std::function<void(TTextAtom&)> set;
    const char* change;
    size_t open;
  };
  // An outer element cannot be closed while an inner one is open. Going from red to blue therefore
  // closes both elements, opens the text style again and then blue, and 2 stay open. Dropping the
  // style in the next step closes both once more and reopens blue alone, which leaves 1.
  const Step steps[] = {
      {[](TTextAtom& a) { OwnStyle(a, TMathStyle::msTextStyle); }, "<mstyle displaystyle=\"false\" scriptlevel=\"0\">", 1},
      {[](TTextAtom& a) {
         OwnStyle(a, TMathStyle::msTextStyle);
         OwnColor(a, kRed);
       },
       "<mstyle mathcolor=\"red\">", 2},
      // Nothing new: nothing written.
      {[](TTextAtom& a) {
         OwnStyle(a, TMathStyle::msTextStyle);
         OwnColor(a, kRed);
       },
       "", 2},
      // Another colour: both closed, the style opened again, then the new colour.
      {[](TTextAtom& a) {
         OwnStyle(a, TMathStyle::msTextStyle);
         OwnColor(a, kBlue);
       },
       "</mstyle></mstyle><mstyle displaystyle=\"false\" scriptlevel=\"0\"><mstyle mathcolor=\"blue\">", 2},
      // The style inherited again: both closed, the colour opened again.
      {[](TTextAtom& a) { OwnColor(a, kBlue); }, "</mstyle></mstyle><mstyle mathcolor=\"blue\">", 1},
      // Everything inherited: the state is back to the start.
      {[](TTextAtom&) {}, "</mstyle>", 0},
      {[](TTextAtom&) {}, "", 0},
  };
  // props and open have to travel through the steps together: one holds the values in force, the
  // other the elements that put them in force. Renewing just one of them would close too many
  // elements or too few.
  TMathProperties props = TMathProperties::Default();
  TMathMLStyleElements open;
  std::u16string row = u"<mrow>";
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    TTextAtom a;
    s.set(a);
    std::u16string change = GetMathMLStyleChange(a, props, open);
    EXPECT_EQ(U8(change), s.change);
    EXPECT_EQ(open.size(), s.open);
    // The change comes before the body, because it opens the elements in which the body has to
    // stand.
    row += change + a.ToMathML(false, false);
  }
  EXPECT_TRUE(props.ParentStyle && props.ParentColor);
  // Closes whatever the last atom left open. The steps above end with nothing open, so it adds no
  // text here; a row that ended on a coloured atom would need it before its own end tag.
  row += CloseMathMLStyleElements(open) + u"</mrow>";
  EXPECT_TRUE(open.empty());
  // A single change may hold just start or end tags, so it can be judged for balance in the joined
  // row alone.
  EXPECT_TRUE(MathMLParses(row));
}

// ---- OMML ----

const std::string kFonts = "<w:rFonts w:ascii=\"Cambria Math\" w:hAnsi=\"Cambria Math\"/>";
// These strings are built from one another when the program starts, in the order in which they
// stand. kFonts has to stay above kWordRun, and kWordRun above kCtrl, or a string would be built
// from one that is still empty.
const std::string kWordRun = "<w:rPr>" + kFonts + "</w:rPr>";
// The topmost atom also writes the font size. The attribute counts half points, and 24 is the
// value the tests pass in.
const std::string kWordRunTop = "<w:rPr>" + kFonts + "<w:sz w:val=\"24\"/></w:rPr>";
const std::string kCtrl = "<m:ctrlPr>" + kWordRun + "</m:ctrlPr>";
const std::string kCtrlTop = "<m:ctrlPr>" + kWordRunTop + "</m:ctrlPr>";
// The run of a word joiner in the part of a pre-script structure that has no script.
const std::string kBlank = "<m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r>";
// Expected where an atom brings its own script style: going from display style to it is one step
// smaller, hence -1.
const std::string kArgScript = "<m:argPr><m:argSz m:val=\"-1\"/></m:argPr>";

// Without word the run has no word processing properties. That is how the base of a script
// structure is written, because the m:ctrlPr behind it carries them.
std::string MRun(const std::string& text, const std::string& word = "") {
  return "<m:r><m:rPr></m:rPr>" + word + "<m:t>" + text + "</m:t></m:r>";
}

struct OMMLCase {
  // inside means that the caller has already opened the argument in which the atom stands, and top
  // that it is the outermost atom, which writes the font size. With ownScriptStyle the atom gets
  // the script style as its own before it is exported.
  const char* name;
  AtomSpec atom;
  bool inside;
  bool top;
  bool ownScriptStyle;
  std::string expected;
};

// With scripts on both sides m:sPre goes outside and m:sSup stands in its m:e. The control
// properties are then written once, at the outer level, and the inner base has none. The argument
// size follows the same rule: if the caller has opened the argument, it goes in front of the
// structure and not into the base.
TEST(AtomExportOMML, ScriptStructuresAndProperties) {
  // A tool tip is written as an attribute of w:hyperlink, so without a link it is dropped. A
  // formula tip becomes text there, {t} for the formula t. Blanks in a body need xml:space
  // preserve, or they could be lost when the text is read. An empty body writes no run at all.
  const OMMLCase cases[] = {
      {"run of the top atom", {}, false, true, false, MRun("x", kWordRunTop)},
      {"run", {}, false, false, false, MRun("x", kWordRun)},
      {"superscript", {.sup = u"b"}, false, false, false,
       "<m:sSup><m:e>" + MRun("x") + kCtrl + "</m:e><m:sup>" + MRun("b", kWordRun) + "</m:sup></m:sSup>"},
      {"superscript of the top atom", {.sup = u"b"}, false, true, false,
       "<m:sSup><m:e>" + MRun("x") + kCtrlTop + "</m:e><m:sup>" + MRun("b", kWordRun) + "</m:sup></m:sSup>"},
      {"subscript", {.sub = u"a"}, false, false, false,
       "<m:sSub><m:e>" + MRun("x") + kCtrl + "</m:e><m:sub>" + MRun("a", kWordRun) + "</m:sub></m:sSub>"},
      {"both scripts", {.sub = u"a", .sup = u"b"}, false, false, false,
       "<m:sSubSup><m:sSubSupPr><m:alnScr m:val=\"0\"/></m:sSubSupPr><m:e>" + MRun("x") + kCtrl + "</m:e><m:sub>" +
           MRun("a", kWordRun) + "</m:sub><m:sup>" + MRun("b", kWordRun) + "</m:sup></m:sSubSup>"},
      {"both scripts aligned", {.sub = u"a", .sup = u"b", .alignScripts = true}, false, false, false,
       "<m:sSubSup><m:sSubSupPr><m:alnScr m:val=\"1\"/></m:sSubSupPr><m:e>" + MRun("x") + kCtrl + "</m:e><m:sub>" +
           MRun("a", kWordRun) + "</m:sub><m:sup>" + MRun("b", kWordRun) + "</m:sup></m:sSubSup>"},
      {"pre-subscript", {.preSub = u"c"}, false, false, false,
       "<m:sPre><m:sub>" + MRun("c", kWordRun) + "</m:sub><m:sup>" + kBlank + "</m:sup><m:e>" + MRun("x", kWordRun) + kCtrl +
           "</m:e></m:sPre>"},
      {"pre-superscript and superscript", {.sup = u"b", .preSup = u"d"}, false, false, false,
       "<m:sPre><m:sub>" + kBlank + "</m:sub><m:sup>" + MRun("d", kWordRun) + "</m:sup><m:e><m:sSup><m:e>" + MRun("x") + "</m:e><m:sup>" +
           MRun("b", kWordRun) + "</m:sup></m:sSup>" + kCtrl + "</m:e></m:sPre>"},
      {"own style opens the base argument", {.sup = u"b"}, false, false, true,
       "<m:sSup><m:e>" + kArgScript + MRun("x") + kCtrl + "</m:e><m:sup>" + MRun("b", kWordRun) + "</m:sup></m:sSup>"},
      {"own style inside an argument opens it once", {.sup = u"b"}, true, false, true,
       kArgScript + "<m:sSup><m:e>" + MRun("x") + "</m:e><m:sup>" + MRun("b", kWordRun) + "</m:sup></m:sSup>" + kCtrl},
      {"unscripted inside an argument: the run alone", {}, true, false, true, MRun("x", kWordRun)},
      {"white space kept", {.body = u"a b"}, false, false, false,
       "<m:r><m:rPr></m:rPr>" + kWordRun + "<m:t xml:space=\"preserve\">a b</m:t></m:r>"},
      {"no-break space kept", {.body = u"a\u00A0b"}, false, false, false,
       "<m:r><m:rPr></m:rPr>" + kWordRun + "<m:t xml:space=\"preserve\">a&#xA0;b</m:t></m:r>"},
      {"text escaped", {.body = u"a<&\"b"}, false, false, false, MRun("a&lt;&amp;&quot;b", kWordRun)},
      {"empty run", {.body = u""}, false, false, false, ""},
      {"link", {.link = u"sec1"}, false, false, false,
       "<w:hyperlink w:anchor=\"sec1\"><m:oMath>" + MRun("x", kWordRun) + "</m:oMath></w:hyperlink>"},
      {"link with a tool tip", {.link = u"sec1", .tooltip = u"T"}, false, false, false,
       "<w:hyperlink w:anchor=\"sec1\" w:tooltip=\"T\"><m:oMath>" + MRun("x", kWordRun) + "</m:oMath></w:hyperlink>"},
      {"link with a formula tool tip", {.link = u"sec1", .tipMath = u"t"}, false, false, false,
       "<w:hyperlink w:anchor=\"sec1\" w:tooltip=\"{t}\"><m:oMath>" + MRun("x", kWordRun) + "</m:oMath></w:hyperlink>"},
      {"link around scripts", {.sup = u"b", .link = u"L"}, true, false, false,
       "<w:hyperlink w:anchor=\"L\"><m:oMath><m:sSup><m:e>" + MRun("x") + kCtrl + "</m:e><m:sup>" +
           MRun("b", kWordRun) + "</m:sup></m:sSup></m:oMath></w:hyperlink>"},
      {"tool tip without link", {.tooltip = u"T", .status = u"S"}, false, false, false, MRun("x", kWordRun)},
  };
  for (const OMMLCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TMathAtom> atom = Build(c.atom);
    if (c.ownScriptStyle) {
      atom->SetParentStyle(false);
      atom->SetStyle(TMathStyle::msScriptStyle);
    }
    // With no helper there is nobody to register outside links, so each link in this table is
    // written as an anchor with its text unchanged.
    std::u16string s = atom->ToOMML(nullptr, c.inside, c.top, u"Cambria Math", 24);
    EXPECT_EQ(U8(s), c.expected);
    EXPECT_TRUE(OMMLParses(s));
  }
}

TEST(AtomExportOMML, WordRunProperties) {
  struct Case {
    const char* name;
    std::function<void(TOMMLRunProperties&)> set;
    bool top;
    std::string expected;
  };
  const Case cases[] = {
      {"nothing own", [](TOMMLRunProperties&) {}, false, kWordRun},
      {"top atom writes the size", [](TOMMLRunProperties&) {}, true, kWordRunTop},
      {"colour", [](TOMMLRunProperties& r) {
         r.ParentColor = false;
         r.Color = kRed;
       },
       false, "<w:rPr>" + kFonts + "<w:color w:val=\"FF0000\"/></w:rPr>"},
      {"background", [](TOMMLRunProperties& r) {
         r.ParentBackground = false;
         // Red is in the lowest byte of the value, here 12, and the attribute wants it first, so
         // the fill reads 123456.
         r.Background = 0x563412;
       },
       false, "<w:rPr>" + kFonts + "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"123456\"/></w:rPr>"},
      {"own background of none is no shading", [](TOMMLRunProperties& r) {
         r.ParentBackground = false;
         r.Background = clNone;
       },
       false, kWordRun},
      {"size", [](TOMMLRunProperties& r) {
         r.DefaultSize = false;
         // Large is 1.2 times the base size: 1.2 * 24 is 28.8, which is written as the whole
         // number 29.
         r.AtomSize = TMathSize::msLarge1;
       },
       false, "<w:rPr>" + kFonts + "<w:sz w:val=\"29\"/></w:rPr>"},
      {"custom size", [](TOMMLRunProperties& r) {
         r.DefaultSize = false;
         r.AtomSize = TMathSize::msCustom;
         // Twice 24 gives 48. This row is a top atom, and its own size takes the place of the 24
         // instead of being written beside it.
         r.AtomSizeEx = TMathSizeEx::GetSizeEx(2, TSizeDimension::sdEm);
       },
       true, "<w:rPr>" + kFonts + "<w:sz w:val=\"48\"/></w:rPr>"},
      {"all", [](TOMMLRunProperties& r) {
         r.ParentColor = false;
         r.Color = kGreen;
         r.ParentBackground = false;
         r.Background = kBlue;
         r.DefaultSize = false;
         r.AtomSize = TMathSize::msSmall;
       },
       false,
       "<w:rPr>" + kFonts + "<w:color w:val=\"008000\"/><w:sz w:val=\"19\"/>"
       "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"0000FF\"/></w:rPr>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOMMLRunProperties run = InitOMMLRunProperties();
    c.set(run);
    EXPECT_EQ(U8(GetWordRunProperties(TOneCallOMML(), run, c.top, u"Cambria Math", 24)), c.expected);
    // The control properties are the same word properties with m:ctrlPr around them, so each row
    // checks both functions with one expected text.
    EXPECT_EQ(U8(GetOMMLCtrlPr(TOneCallOMML(), run, c.top, u"Cambria Math", 24)),
              "<m:ctrlPr>" + c.expected + "</m:ctrlPr>");
  }
  TOMMLRunProperties run = InitOMMLRunProperties();
  // Written as it stands, this name would close the attribute and the element and add elements of
  // its own. Quotes and angle brackets must become entities in both attributes.
  std::u16string hostile = GetWordRunProperties(TOneCallOMML(), run, false, u"A\"/><w:b/><x a=\"", 24);
  EXPECT_EQ(U8(hostile), "<w:rPr><w:rFonts w:ascii=\"A&quot;/&gt;&lt;w:b/&gt;&lt;x a=&quot;\" "
                         "w:hAnsi=\"A&quot;/&gt;&lt;w:b/&gt;&lt;x a=&quot;\"/></w:rPr>");
}

TEST(AtomExportOMML, FontsElementFollowsTheFontOfEachCall) {
  auto expected = [](std::u16string_view AFont) {
    return u"<w:rPr><w:rFonts w:ascii=\"" + std::u16string(AFont) + u"\" w:hAnsi=\"" + std::u16string(AFont) +
           u"\"/></w:rPr>";
  };
  const TOMMLRunProperties run = InitOMMLRunProperties();
  // Fonts one after another, a font coming back, an empty name, and one that needs escaping.
  // One export writes them all: what it keeps of one font must not show in another's.
  TOMMLWriter omml(nullptr);
  // A comes back after B and after the empty name, so a kept element has to be matched with the
  // name asked for. C&D comes twice in a row because a kept text that is already escaped must not
  // be escaped again.
  for (std::u16string_view font : {u"A", u"B", u"A", u"", u"A", u"C&D", u"C&D", u"B"}) {
    const std::u16string escaped = font == u"C&D" ? u"C&amp;D" : std::u16string(font);
    EXPECT_EQ(U8(GetWordRunProperties(omml, run, false, font, 24)), U8(expected(escaped))) << U8(font);
    // The append form is given a string with content, which must still be in front afterwards.
    std::u16string out = u"<m:r>";
    AppendWordRunProperties(out, omml, run, false, font, 24);
    EXPECT_EQ(U8(out), U8(u"<m:r>" + expected(escaped))) << U8(font);
  }
}

TEST(AtomExportOMML, MathRunPropertiesAndRuns) {
  struct Case {
    const char* name;
    std::function<void(TOMMLRunProperties&)> set;
    bool brk;
    int32_t alignAt;
    bool alignPoint;
    const char* expected;
  };
  auto none = [](TOMMLRunProperties&) {};
  // Column 0 means no alignment, so the attribute is left out, and 300 is lowered to 255. Ordinary
  // text with roman and bold set writes m:nor and neither of the two.
  const Case cases[] = {
      {"nothing", none, false, 0, false, "<m:rPr></m:rPr>"},
      {"ordinary text", [](TOMMLRunProperties& r) { r.Normal = true; }, false, 0, false, "<m:rPr><m:nor /></m:rPr>"},
      {"break", none, true, 0, false, "<m:rPr><m:brk /></m:rPr>"},
      {"break aligned", none, true, 3, false, "<m:rPr><m:brk m:alnAt=\"3\"/></m:rPr>"},
      {"align point", none, false, 0, true, "<m:rPr><m:aln/></m:rPr>"},
      {"script and style", [](TOMMLRunProperties& r) {
         r.ScriptType = TOMMLSciptType::ostDoubleStruck;
         r.StyleType = TOMMLStyleType::oltBold;
       },
       false, 0, false, "<m:rPr><m:scr m:val=\"double-struck\"/><m:sty m:val=\"b\"/></m:rPr>"},
      {"plain style", [](TOMMLRunProperties& r) { r.StyleType = TOMMLStyleType::oltNormal; }, false, 0, false,
       "<m:rPr><m:sty m:val=\"p\"/></m:rPr>"},
      // The schema's order: normal text or script and style, then the break, then the mark;
      // normal text takes no script or style.
      {"style before break and mark", [](TOMMLRunProperties& r) { r.StyleType = TOMMLStyleType::oltItalic; }, true, 2,
       true, "<m:rPr><m:sty m:val=\"i\"/><m:brk m:alnAt=\"2\"/><m:aln/></m:rPr>"},
      {"ordinary text with a script and style", [](TOMMLRunProperties& r) {
         r.Normal = true;
         r.ScriptType = TOMMLSciptType::ostRoman;
         r.StyleType = TOMMLStyleType::oltBold;
       },
       true, 0, false, "<m:rPr><m:nor /><m:brk /></m:rPr>"},
      {"align column past the last", none, true, 300, false, "<m:rPr><m:brk m:alnAt=\"255\"/></m:rPr>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOMMLRunProperties run = InitOMMLRunProperties();
    c.set(run);
    EXPECT_EQ(U8(GetOMMLMathRunProperties(run, c.brk, c.alignAt, c.alignPoint)), c.expected);
  }

  // A break or an align mark makes a run even without text.
  TTextAtom brk(nullptr, u"");
  brk.Break = true;
  // An empty body by itself writes nothing, as the table of structures shows. Here the run is
  // needed to carry the break, so it appears with an empty m:t.
  EXPECT_EQ(U8(brk.ToOMML(nullptr, false, false, u"Cambria Math", 24)),
            "<m:r><m:rPr><m:brk /></m:rPr>" + kWordRun + "<m:t></m:t></m:r>");
  TTextAtom aln(nullptr, u"");
  aln.AlignPoint = true;
  EXPECT_EQ(U8(aln.ToOMML(nullptr, false, false, u"Cambria Math", 24)),
            "<m:r><m:rPr><m:aln/></m:rPr>" + kWordRun + "<m:t></m:t></m:r>");
}

TEST(AtomExportOMML, WhiteSpaceOfRuns) {
  // The zero-width spaces and joiners too: office suites strip them from a text like white space.
  for (char32_t c : {U'\t', U'\n', U'\r', U' ', U'\u0085', U'\u00A0', U'\u2003', U'\u2028', U'\u2029', U'\u3000',
                     U'\u200B', U'\u200C', U'\u200D', U'\u2060', U'\uFEFF'})
    EXPECT_TRUE(IsOMMLWhiteSpace(c)) << static_cast<uint32_t>(c);
  // U+200E and U+2061 come directly after the accepted U+200D and U+2060, so a range test that
  // reached one too far would fail here.
  for (char32_t c : {U'a', U'\u200E', U'\u2061', U'\u00AD', U'0'}) EXPECT_FALSE(IsOMMLWhiteSpace(c)) << static_cast<uint32_t>(c);
  EXPECT_EQ(U8(OMMLTextElement(u"ab")), "<m:t>ab</m:t>");
  // One such character is enough for the attribute, and it is written as a character reference. A
  // plain text such as ab gets neither.
  EXPECT_EQ(U8(OMMLTextElement(u"a\u2003")), "<m:t xml:space=\"preserve\">a&#x2003;</m:t>");
}

TEST(AtomExportOMML, RunPropertiesOfAnAtom) {
  // A superscript of a display root is given the script style; its own script-script style
  // is one step smaller.
  TTextAtom root;
  root.AddSuperscript(T(u"b"));
  TMathAtom* sup = root.GetSuperscript();
  TOMMLRunProperties r = sup->GetOMMLRunProperties();
  EXPECT_TRUE(r.ParentStyle);
  EXPECT_EQ(r.StyleStep, 0);
  sup->SetParentStyle(false);
  sup->SetStyle(TMathStyle::msScriptScriptStyle);
  // The step is counted from the style that the atom would inherit, the script style, and not from
  // the display style of the root.
  EXPECT_EQ(sup->GetOMMLRunProperties().StyleStep, -1);
  sup->SetStyle(TMathStyle::msDisplayStyle);
  // Display style lies one size level above script style. Text style counts as the same level as
  // display, which is why the root's change to it below gives 0.
  EXPECT_EQ(sup->GetOMMLRunProperties().StyleStep, 1);
  root.SetParentStyle(false);
  root.SetStyle(TMathStyle::msTextStyle);
  EXPECT_EQ(root.GetOMMLRunProperties().StyleStep, 0);

  // A link atom gives its link colour.
  TTextAtom link;
  // The atom also gets a text colour of its own, so the green found later shows that the link
  // colour wins over it and does not merely fill a gap.
  link.SetParentColor(false);
  link.SetColor(kRed);
  link.SetHyperlink(u"L");
  link.SetParentHyperlinkColor(false);
  link.SetHyperlinkColor(kGreen);
  r = link.GetOMMLRunProperties();
  EXPECT_FALSE(r.ParentColor);
  EXPECT_EQ(r.Color, kGreen);
  EXPECT_EQ(r.ScriptType, TOMMLSciptType::ostDefault);
  EXPECT_EQ(r.StyleType, TOMMLStyleType::oltDefault);
  EXPECT_FALSE(r.Normal);
}

TEST(AtomExportOMML, SameRunProperties) {
  struct Case {
    const char* name;
    std::function<void(TOMMLRunProperties& a, TOMMLRunProperties& b)> set;
    bool same;
  };
  // A run whose script and style are left at the default may take in one that names what the
  // default already covers: roman for the script, plain or italic for the style. Bold and other
  // alphabets look different and must stay apart. Own values on one side and inherited ones on the
  // other also keep runs apart, even before any value is compared.
  const Case cases[] = {
      {"defaults", [](auto&, auto&) {}, true},
      {"own colour on one side", [](auto& a, auto&) { a.ParentColor = false; }, false},
      {"equal own colours", [](auto& a, auto& b) {
         a.ParentColor = b.ParentColor = false;
         a.Color = b.Color = kRed;
       },
       true},
      {"different own colours", [](auto& a, auto& b) {
         a.ParentColor = b.ParentColor = false;
         a.Color = kRed;
         b.Color = kBlue;
       },
       false},
      {"values behind Parent flags are not compared", [](auto& a, auto& b) {
         // These values differ, but the parent flags from InitOMMLRunProperties are still set.
         // Both runs inherit, so the leftovers have no effect on how they look.
         a.Color = kRed;
         b.Color = kBlue;
         a.StyleStep = 1;
         a.Background = kRed;
       },
       true},
      {"different style steps", [](auto& a, auto& b) {
         a.ParentStyle = b.ParentStyle = false;
         a.StyleStep = -1;
       },
       false},
      {"different backgrounds", [](auto& a, auto& b) {
         a.ParentBackground = b.ParentBackground = false;
         b.Background = kRed;
       },
       false},
      {"equal custom sizes", [](auto& a, auto& b) {
         a.DefaultSize = b.DefaultSize = false;
         a.AtomSize = b.AtomSize = TMathSize::msCustom;
         a.AtomSizeEx = b.AtomSizeEx = TMathSizeEx::GetSizeEx(3, TSizeDimension::sdPoint);
       },
       true},
      {"different custom sizes", [](auto& a, auto& b) {
         a.DefaultSize = b.DefaultSize = false;
         a.AtomSize = b.AtomSize = TMathSize::msCustom;
         a.AtomSizeEx = TMathSizeEx::GetSizeEx(3, TSizeDimension::sdPoint);
       },
       false},
      {"named sizes ignore the custom value", [](auto& a, auto& b) {
         a.DefaultSize = b.DefaultSize = false;
         a.AtomSize = b.AtomSize = TMathSize::msSmall;
         a.AtomSizeEx = TMathSizeEx::GetSizeEx(3, TSizeDimension::sdPoint);
       },
       true},
      {"ordinary text", [](auto& a, auto&) { a.Normal = true; }, false},
      {"default script joins roman", [](auto&, auto& b) { b.ScriptType = TOMMLSciptType::ostRoman; }, true},
      {"default script does not join another alphabet",
       [](auto&, auto& b) { b.ScriptType = TOMMLSciptType::ostScript; }, false},
      {"script does not join the default", [](auto& a, auto&) { a.ScriptType = TOMMLSciptType::ostScript; }, false},
      {"default style joins italic", [](auto&, auto& b) { b.StyleType = TOMMLStyleType::oltItalic; }, true},
      {"default style joins plain", [](auto&, auto& b) { b.StyleType = TOMMLStyleType::oltNormal; }, true},
      {"default style does not join bold", [](auto&, auto& b) { b.StyleType = TOMMLStyleType::oltBold; }, false},
      {"default style does not join bold italic", [](auto&, auto& b) { b.StyleType = TOMMLStyleType::oltBoldItalic; },
       false},
      {"different styles", [](auto& a, auto& b) {
         a.StyleType = TOMMLStyleType::oltItalic;
         b.StyleType = TOMMLStyleType::oltBold;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOMMLRunProperties a = InitOMMLRunProperties(), b = InitOMMLRunProperties();
    c.set(a, b);
    EXPECT_EQ(SameOMMLRunProperties(a, b), c.same);
  }
}

TEST(AtomExportOMML, VariantsAsScriptAndStyle) {
  using V = TMathVariant;
  using S = TOMMLSciptType;
  using L = TOMMLStyleType;
  struct Case {
    V variant;
    bool italicDefault;
    S script;
    L style;
  };
  // italicDefault matters for the two default variants: mvDefault becomes italic with it and plain
  // without. Where a variant names its alphabet it is ignored, so mvNormal, mvDoubleStruck and
  // mvMonospace stay plain although it is true. The script is roman even for the defaults, not
  // ostDefault.
  const Case cases[] = {
      {V::mvDefault, false, S::ostRoman, L::oltNormal},
      {V::mvDefault, true, S::ostRoman, L::oltItalic},
      {V::mvDefaultBold, false, S::ostRoman, L::oltBold},
      {V::mvDefaultBold, true, S::ostRoman, L::oltBoldItalic},
      {V::mvNormal, true, S::ostRoman, L::oltNormal},
      {V::mvBold, false, S::ostRoman, L::oltBold},
      {V::mvItalic, false, S::ostRoman, L::oltItalic},
      {V::mvBoldItalic, false, S::ostRoman, L::oltBoldItalic},
      {V::mvDoubleStruck, true, S::ostDoubleStruck, L::oltNormal},
      {V::mvBoldFraktur, false, S::ostFraktur, L::oltBold},
      {V::mvScript, false, S::ostScript, L::oltNormal},
      {V::mvBoldScript, false, S::ostScript, L::oltBold},
      {V::mvFraktur, false, S::ostFraktur, L::oltNormal},
      {V::mvSansSerif, false, S::ostSansSerif, L::oltNormal},
      {V::mvBoldSansSerif, false, S::ostSansSerif, L::oltBold},
      {V::mvSansSerifItalic, false, S::ostSansSerif, L::oltItalic},
      {V::mvSansSerifBoldItalic, false, S::ostSansSerif, L::oltBoldItalic},
      {V::mvMonospace, true, S::ostMonospace, L::oltNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.variant));
    TOMMLRunProperties run = InitOMMLRunProperties();
    SetOMMLVariant(run, c.variant, c.italicDefault);
    EXPECT_EQ(run.ScriptType, c.script);
    EXPECT_EQ(run.StyleType, c.style);
  }
}

TEST(AtomExportOMML, ScriptAndStyleAsVariant) {
  using V = TMathVariant;
  using S = TOMMLSciptType;
  using L = TOMMLStyleType;
  struct Case {
    // defVariant is the variant that the atom's kind uses when nothing is set. It decides whether
    // a style read from a run has to be stored or is already the kind's own.
    S script;
    L style;
    V defVariant;
    V expected;
  };
  // With the default script, a style equal to the kind's own is stored as mvDefault: italic gives
  // mvDefault on an italic kind and mvItalic on an upright one. Roman is an explicit choice, so
  // bold becomes mvBold there and not mvDefaultBold. Where no variant fits the pair, the alphabet
  // wins and the rest is dropped: bold double-struck becomes mvDoubleStruck, italic script
  // mvScript.
  const Case cases[] = {
      {S::ostDefault, L::oltNormal, V::mvItalic, V::mvNormal},
      {S::ostDefault, L::oltNormal, V::mvNormal, V::mvDefault},  // the kind's default
      {S::ostDefault, L::oltBold, V::mvItalic, V::mvDefaultBold},
      {S::ostDefault, L::oltItalic, V::mvItalic, V::mvDefault},
      {S::ostDefault, L::oltItalic, V::mvNormal, V::mvItalic},
      {S::ostDefault, L::oltBoldItalic, V::mvItalic, V::mvBoldItalic},
      {S::ostDefault, L::oltDefault, V::mvItalic, V::mvDefault},
      {S::ostRoman, L::oltBold, V::mvItalic, V::mvBold},
      {S::ostRoman, L::oltNormal, V::mvItalic, V::mvNormal},
      {S::ostScript, L::oltBold, V::mvItalic, V::mvBoldScript},
      {S::ostScript, L::oltBoldItalic, V::mvItalic, V::mvBoldScript},
      {S::ostScript, L::oltItalic, V::mvItalic, V::mvScript},
      {S::ostFraktur, L::oltBoldItalic, V::mvItalic, V::mvBoldFraktur},
      {S::ostFraktur, L::oltNormal, V::mvItalic, V::mvFraktur},
      {S::ostDoubleStruck, L::oltBold, V::mvItalic, V::mvDoubleStruck},
      {S::ostSansSerif, L::oltBold, V::mvItalic, V::mvBoldSansSerif},
      {S::ostSansSerif, L::oltItalic, V::mvItalic, V::mvSansSerifItalic},
      {S::ostSansSerif, L::oltBoldItalic, V::mvItalic, V::mvSansSerifBoldItalic},
      {S::ostSansSerif, L::oltNormal, V::mvItalic, V::mvSansSerif},
      {S::ostMonospace, L::oltItalic, V::mvItalic, V::mvMonospace},
  };
  for (const Case& c : cases) {
    // Puts both enum values into one number for the trace, the script in the tens and the style in
    // the units.
    SCOPED_TRACE(static_cast<int>(c.script) * 10 + static_cast<int>(c.style));
    TTextAtom a;
    a.AddSuperscript(T(u"b"));
    a.DefVariant = c.defVariant;
    a.Variant = TMathVariant::mvBoldFraktur;  // changed by every case
    a.SetOMMLScriptStyle(c.script, c.style);
    EXPECT_EQ(a.Variant, c.expected);
    // The scripts take the alphabet too.
    EXPECT_EQ(static_cast<TTextAtom*>(a.GetSuperscript())->Variant, c.expected);
  }
}

// A document writer that keeps anchors ("#name") inside the document and registers other
// links under one id.
class TTestWriterHelper : public TOMMLDocumentWriterHelper {
 public:
  // The link is changed in place: for an anchor the leading # is cut off, so the caller goes on
  // with sec instead of #sec. On false the text is untouched. The empty text is tested first,
  // because it has no first character to look at.
  bool IsAnchorHyperlink(std::u16string& AHyperlink) override {
    if (AHyperlink.empty() || AHyperlink[0] != u'#') return false;
    AHyperlink.erase(0, 1);
    return true;
  }
  // Keeps the link that was asked for, so a test can check that it arrives here in full and not
  // yet escaped for XML.
  std::u16string GetIdByHyperlink(std::u16string_view AHyperlink) override {
    Asked = AHyperlink;
    return Id;
  }
  std::u16string Asked;
  std::u16string Id = u"rId7";
};

TEST(AtomExportOMML, LinksThroughTheDocumentWriter) {
  TTestWriterHelper helper;
  auto anchor = Build({.link = u"#sec"});
  EXPECT_EQ(U8(anchor->ToOMML(&helper, false, false, u"Cambria Math", 24)),
            "<w:hyperlink w:anchor=\"sec\"><m:oMath>" + MRun("x", kWordRun) + "</m:oMath></w:hyperlink>");
  // This link has no leading #, so the helper is asked for an id, and r:id takes the place of
  // w:anchor. The tool tip is written beside it as before.
  auto outside = Build({.link = u"http://a/?b=1&c=2", .tooltip = u"T"});
  std::u16string s = outside->ToOMML(&helper, false, false, u"Cambria Math", 24);
  EXPECT_EQ(U8(s), "<w:hyperlink r:id=\"rId7\" w:tooltip=\"T\"><m:oMath>" + MRun("x", kWordRun) + "</m:oMath></w:hyperlink>");
  EXPECT_EQ(U8(helper.Asked), "http://a/?b=1&c=2");
  // The id comes from outside the writer and is escaped like any other attribute value. Otherwise
  // this one would end the attribute and add an element.
  helper.Id = u"\"><x/>";
  s = outside->ToOMML(&helper, false, false, u"Cambria Math", 24);
  EXPECT_TRUE(OMMLParses(s));
  EXPECT_NE(U8(s).find("r:id=\"&quot;&gt;&lt;x/&gt;\""), std::string::npos);
  // Unchanged text for an atom without a link.
  EXPECT_EQ(U8(T(u"x")->WrapOMMLHyperlink(TOneCallOMML(&helper), u"<m:r/>")), "<m:r/>");
}

// ---- text, ready-made output ----

TEST(AtomExportText, ScriptsAroundTheBody) {
  // The order is pre-superscript, pre-subscript, body, superscript, subscript. On both sides the
  // upper script comes before the lower one.
  EXPECT_EQ(U8(Build({.sub = u"a", .sup = u"b", .preSub = u"c", .preSup = u"d"})->ToText()), "dcxba");
  EXPECT_EQ(U8(Build({.body = u"", .sub = u"a"})->ToText()), "a");
  EXPECT_EQ(U8(TMathAtom().ToText()), "");
}

TEST(AtomExportText, ReadyMadeOutputStandsAsOneInnerAtom) {
  // The content is finished markup, so it is returned unescaped and with nothing around it, even
  // when MathML is asked for and with the flags for a group and a top atom set.
  TMathOOMLDelimitersAtom a(nullptr, u"<m:d/>");
  EXPECT_EQ(U8(a.ToOMML(nullptr, true, true, u"Cambria Math", 24)), "<m:d/>");
  EXPECT_EQ(U8(a.ToMathML(true, true)), "<m:d/>");
  for (int side : {0, 1, 2}) EXPECT_EQ(a.GetAtomClass(side), TMathAtomClass::macInner);
  std::unique_ptr<TMathAtom> copy = TMathAtom::CloneWithoutOwner(&a);
  EXPECT_EQ(U8(static_cast<TMathOOMLDelimitersAtom&>(*copy).Content()), "<m:d/>");
}

TEST(AtomExportGeometry, InflateRectVert) {
  // Top and bottom move outwards by 3, from 10 to 7 and from 20 to 23, while left and right stay
  // as they were.
  TRect r{1, 10, 5, 20};
  InflateRectVert(r, 3);
  EXPECT_EQ(r, (TRect{1, 7, 5, 23}));
}

// ---- hostile texts ----

// Scans a LaTeX text as TeX reads it: control words, control symbols and braces. The braces
// must balance and no control word outside AAllowed may appear.
::testing::AssertionResult LatexIsSafe(const std::u16string& text, const std::vector<std::u16string>& AAllowed) {
  // Counts the open groups. Escaped braces are skipped further down as control symbols and do not
  // enter the count.
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\\') {
      // A backslash at the very end would join whatever text is put behind this one and change its
      // meaning.
      if (i + 1 >= text.size()) return ::testing::AssertionFailure() << "trailing backslash in " << U8(text);
      size_t j = i + 1;
      // After a backslash a run of letters forms one command, and any other character is a symbol
      // by itself. Two backslashes followed by input are thus a symbol and five plain letters, not
      // the command \input.
      if (IsAsciiLetter(text[j])) {
        while (j < text.size() && IsAsciiLetter(text[j])) ++j;
        std::u16string word = text.substr(i + 1, j - i - 1);
        bool ok = false;
        for (const auto& w : AAllowed) ok = ok || w == word;
        if (!ok) return ::testing::AssertionFailure() << "command \\" << U8(word) << " in " << U8(text);
        // j stands one past the word, and the loop adds one again.
        i = j - 1;
      } else {
        // Stepping over the character keeps \{ from counting as a brace and \% from counting as a
        // comment.
        i = j;  // a control symbol
      }
    } else if (c == u'{') {
      ++depth;
    } else if (c == u'}') {
      // Checked at each brace and not just at the end: a text such as }{ ends with a count of 0,
      // yet it closes a group that was opened before it.
      if (--depth < 0) return ::testing::AssertionFailure() << "unbalanced } in " << U8(text);
    } else if (c == u'%') {
      // An unescaped percent sign makes TeX skip the rest of the line, and the closing braces
      // there with it.
      return ::testing::AssertionFailure() << "comment in " << U8(text);
    }
  }
  if (depth != 0) return ::testing::AssertionFailure() << "unbalanced { in " << U8(text);
  return ::testing::AssertionSuccess();
}

TEST(AtomExportHostileTexts, NoTextInjectsMarkup) {
  // The text with the control character is written in two pieces because b is a hex digit: in one
  // piece the escape \x01 would go on and take it in.
  const std::u16string hostile[] = {
      u"}\\input{x}", u"{", u"}", u"\\", u"\\\\", u"\"'<>&", u"</mi><mi>", u"&amp;", u"]]>", u"\"/><w:b/>",
      u"a\x01" u"b\x7F", u"#$^_~&", u"\\end{document}", u"<?x?>", u"\U0001D400\u00E9",
  };
  // These are commands that the writers use themselves. \input and \end are not among them, so
  // they fail the scan if they come through as commands. \textbackslash is listed since a
  // backslash may be written out by name.
  const std::vector<std::u16string> allowed = {u"href", u"texttip", u"mathtip", u"statusline", u"fontname",
                                               u"color", u"textbackslash", u"colorbox", u"bbox", u"prescript"};
  for (const std::u16string& h : hostile) {
    SCOPED_TRACE(U8(h));
    // The row holds zero-ended texts, so a hostile text with a zero character in it would be cut
    // short here.
    std::unique_ptr<TMathAtom> atom = Build({.sup = u"b", .link = h.c_str(), .tooltip = h.c_str(), .status = h.c_str()});
    atom->SetFontname(h);

    // LaTeX: natively with the font command, in every dialect through the wrappers.
    for (M mode : {M::lcmNative, M::lcmClassic, M::lcmMathJax}) {
      TMathStringList defines, packages;
      std::u16string s = AtomToLatexGroup(atom.get(), mode, defines, packages);
      EXPECT_TRUE(LatexIsSafe(s, allowed)) << static_cast<int>(mode);
    }

    // MathML in both flavours: well-formed, and the texts read back as written (controls
    // that XML cannot hold are dropped from an attribute; a token's text holds U+FFFD for
    // each, its code in the token's fml-code).
    std::u16string printable, tokenText, codes;
    for (char16_t c : h) {
      // Builds the two expected readings side by side. For a, U+0001, b, U+007F the attribute
      // reads as the text without U+0001, the token text has U+FFFD in that place, and codes
      // becomes 1. U+007F is kept in both, as XML can hold it.
      if (c >= 0x20) {
        printable += c;
        tokenText += c;
      } else {
        tokenText += u'\uFFFD';
        if (!codes.empty()) codes += u' ';
        AppendIntText(codes, c);
      }
    }
    for (bool office : {false, true}) {
      std::u16string s = AtomToMathMLGroup(atom.get(), false, office);
      platform::XmlDocument doc;
      ASSERT_TRUE(ParsesAs(doc, kMathMLOpen + s + u"</math>"));
      // The atom has a superscript, so its link must be found on msup and not on the body.
      const platform::XmlNode* sup = FindElement(doc.DocumentElement(), u"msup");
      ASSERT_NE(sup, nullptr);
      const platform::XmlAttribute* href = sup->FindAttribute(u"", u"href");
      ASSERT_NE(href, nullptr);
      EXPECT_EQ(href->Value(), printable);
      // Finds the first mtext in the document. The tool tip and the status line both hold the
      // hostile text, so the check does not depend on which of them comes first.
      const platform::XmlNode* mtext = FindElement(doc.DocumentElement(), u"mtext");
      ASSERT_NE(mtext, nullptr);
      EXPECT_EQ(mtext->Text(), tokenText);
      const platform::XmlAttribute* coded = mtext->FindAttribute(u"", u"fml-code");
      // The attribute is there when a control character was replaced. A missing one counts as
      // empty, so texts with and without controls share this comparison.
      EXPECT_EQ(coded != nullptr ? coded->Value() : std::u16string(), codes);
    }

    // OMML: well-formed; link, tool tip and font in their attributes.
    std::u16string s = atom->ToOMML(nullptr, false, true, u"Cambria Math", 24);
    platform::XmlDocument doc;
    ASSERT_TRUE(ParsesAs(doc, kOMMLOpen + s + u"</m:oMath>"));
    const platform::XmlNode* link = FindElement(doc.DocumentElement(), u"hyperlink");
    ASSERT_NE(link, nullptr);
    // The null check has to stop the test, since the next line reads through the pointer.
    ASSERT_NE(link->FindAttribute(kWNamespace, u"anchor"), nullptr);
    EXPECT_EQ(link->FindAttribute(kWNamespace, u"anchor")->Value(), printable);
    ASSERT_NE(link->FindAttribute(kWNamespace, u"tooltip"), nullptr);
    EXPECT_EQ(link->FindAttribute(kWNamespace, u"tooltip")->Value(), printable);
    // Cambria Math is passed to the export as the font, but the atom has a font name of its own,
    // and that is the one the first fonts element must show.
    const platform::XmlNode* fonts = FindElement(doc.DocumentElement(), u"rFonts");
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->FindAttribute(kWNamespace, u"ascii")->Value(), printable);
  }
}

TEST(AtomExportHostileTexts, BothToolTipFlagsWriteOneToolTip) {
  // A stream may set both flags; every writer then shows the text tool tip only.
  auto atom = Build({.link = u"L", .tipMath = u"t"});
  TRootPropertyParts parts;
  parts.Include(TRootPropertyPart::rppUseParent);
  parts.Include(TRootPropertyPart::rppValue);
  // Build has already added the formula tip, and the text tip is now set through the property
  // interface. The two checks below confirm that both flags are set at once; without this the test
  // would prove nothing.
  atom->SetRootProperty(TMathAtomRootProperty::mrpTooltip, false, parts, TextToBytes(u"T"));
  ASSERT_TRUE(atom->GetProperties().Contains(TMathAtomProperty::mapTooltip));
  ASSERT_TRUE(atom->GetProperties().Contains(TMathAtomProperty::mapTooltipMath));
  TMathStringList defines, packages;
  EXPECT_EQ(U8(atom->ToLatex(false, M::lcmNative, defines, packages)), R"(\texttip{\href{L}{x}}{T})");
  EXPECT_EQ(U8(atom->ToMathML(false, false)), "<maction actiontype=\"tooltip\"><mi href=\"L\">x</mi><mtext>T</mtext></maction>");
  std::u16string omml = atom->ToOMML(nullptr, false, false, u"Cambria Math", 24);
  EXPECT_TRUE(OMMLParses(omml));
  // The attribute holds the text T and not {t}, which is what the formula tip alone would have
  // written.
  EXPECT_EQ(U8(omml), "<w:hyperlink w:anchor=\"L\" w:tooltip=\"T\"><m:oMath>" + MRun("x", kWordRun) + "</m:oMath></w:hyperlink>");
}

}  // namespace
}  // namespace formulant
