// Writers of the atom list and the placeholder, and rows of alternatives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "atoms/core/atom_export.h"
#include "atoms/kinds/function/function.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/space/space.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"
#include "tests/support/colors.h"
#include "tests/support/mathml_marks.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;
using D = TOMMLDelimiter;

using testing::kRed;

using testing::U8;

// ---- kinds with fixed bodies ----

// A leaf written as its text in every output: a plain OMML run with a settable delimiter
// role, break and align mark.
class TLeaf : public TMathAtom {
 public:
  explicit TLeaf(std::u16string AText = u"x", TMathAtom* AOwner = nullptr) : TMathAtom(AOwner), FText(std::move(AText)) {}
  // Copies start from this empty leaf, and DoAssign below then brings over the text and the role.
  // A new field that has to survive a copy therefore needs a line in DoAssign as well, because
  // nothing is taken over here.
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TLeaf>(u"", AOwner); }
  std::u16string BaseToLatex(bool NeedGroupBraces, M, TMathStringList&, TMathStringList& Packages) const override {
    if (!Package.empty()) Packages.Add(Package);
    return NeedGroupBraces ? u"{" + FText + u"}" : FText;
  }
  // The delimiter role picks the element: a leaf without a role is an identifier (mi), one with a
  // role an operator (mo). The link attribute goes in only when the caller asks for it, which
  // keeps a link that the caller writes on an outer element from appearing twice. The text is
  // escaped, so a leaf may hold markup characters.
  std::u16string BaseToMathML(bool, TMathMLWriter&, bool AWithHref) const override {
    const std::u16string tag = Role == D::odNone ? u"mi" : u"mo";
    return u"<" + tag + (AWithHref ? GetMathMLHrefAttr() : std::u16string()) + u">" + EscapeXmlText(FText) + u"</" +
           tag + u">";
  }
  // A leaf with scripts is no run, because its text then belongs inside a script structure and
  // cannot be joined with the text of its neighbours. GetOMMLDelimiter follows the same rule and
  // drops the role as soon as the leaf has scripts.
  bool IsOMMLRun() const override { return !HaveScripts(); }
  std::u16string GetOMMLText() const override { return FText; }
  D GetOMMLDelimiter() const override { return HaveScripts() ? D::odNone : Role; }
  // The align-at number is handed out even when the result is false, so a caller must look at the
  // result before it uses the number. Zero means a break without a number: the expected OMML then
  // holds a plain m:brk with no m:alnAt, while 2 gives m:alnAt="2".
  bool GetOMMLBreak(int32_t& AAlignAt) const override {
    AAlignAt = AlignAt;
    return Break;
  }
  bool IsOMMLAlignPoint() const override { return AlignPoint; }
  std::u16string BaseToText() const override { return FText; }

  D Role = D::odNone;
  bool Break = false;
  int32_t AlignAt = 0;
  bool AlignPoint = false;
  std::u16string Package;

 protected:
  // The text has to be copied here, since NewInstance creates the leaf with an empty one; the
  // JoinAtomLists test reads "a", "b" and "c" back from copies. The cast guards against a source
  // of another kind, for which just the base part is assigned.
  void DoAssign(const TMathAtom& ASource) override {
    TMathAtom::DoAssign(ASource);
    if (auto* src = dynamic_cast<const TLeaf*>(&ASource)) {
      FText = src->FText;
      Role = src->Role;
    }
  }

 private:
  std::u16string FText;
};

// An operator that answers its delimiter role by its delimiter class and writes its character.
class TDelimiterOp : public TMathOperatorAtom {
 public:
  // The character is a single UTF-16 unit, so the cast back to char16_t in GetOMMLText loses
  // nothing. The delimiter class goes straight into the inherited field, and GetOMMLDelimiter
  // derives the role from it: left opens, middle separates, right closes.
  TDelimiterOp(char16_t AChar, TDelimiterClass AClass) {
    SetOpOperator(AChar);
    SetOperatorClass(TMathAtomClass::macOrd);
    FDelimiterClass = AClass;
  }
  // With scripts the operator reports no role of its own. The OMML cases below still expect a
  // scripted closing delimiter to end its structure, with the scripts moved around the whole of
  // it, so this answer alone does not tell whether a row can close there.
  D GetOMMLDelimiter() const override {
    if (HaveScripts()) return D::odNone;
    switch (GetDelimiterClass()) {
      case TDelimiterClass::dcLeft: return D::odOpen;
      case TDelimiterClass::dcMiddle: return D::odSeparator;
      case TDelimiterClass::dcRight: return D::odClose;
      default: return D::odNone;
    }
  }
  bool IsOMMLRun() const override { return !HaveScripts(); }
  std::u16string GetOMMLText() const override { return std::u16string(1, static_cast<char16_t>(OpOperator())); }
  // This override appends to the row's buffer instead of returning a string, and must leave what
  // is already there alone. Escaping matters for the fence characters "<" and ">", which one of
  // the cases uses.
  void AppendBaseMathML(std::u16string& AOut, bool, TMathMLWriter&, bool) const override {
    AOut += u"<mo>" + EscapeXmlText(GetOMMLText()) + u"</mo>";
  }
};

// A zero-width space standing for a missing delimiter, or a separator space of some size.
class TSpaceDelimiter : public TMathSpaceAtom {
 public:
  // The custom type makes the space take the size given here. That size is what the row compares
  // between two separator spaces, so the tests can make separators equal (0 and 0) or different (0
  // and 3) without any visible character.
  TSpaceDelimiter(D ARole, int32_t ASize) : FRole(ARole) {
    SetSpaceType(TMathSpaceType::mstCustom);
    SetSize(ASize);
  }
  D GetOMMLDelimiter() const override { return FRole; }
  std::u16string BaseToMathML(bool, TMathMLWriter&, bool) const override { return u"<mspace/>"; }

 private:
  D FRole;
};

class TNamedFunction : public TMathFuncOpAtom {
 public:
  TNamedFunction() { SetBaseText(u"sin"); }
  // The body is fixed to one plain element, so the expected strings depend on what the row adds
  // around the name: the application sign, the argument and the enclosing mrow.
  void AppendBaseMathML(std::u16string& AOut, bool, TMathMLWriter&, bool) const override { AOut += u"<mi>sin</mi>"; }
};

// A named function whose OMML form shows what the row gave it.
class TMarkedFunction : public TMathFuncOpAtom {
 public:
  // The two flags become attributes, so a test can read from the output what the row passed in.
  // The argument is null when the function ends the row, which leaves m:e empty. It is written as
  // being inside an argument and not as the top atom, so its runs carry no w:sz even when the
  // function itself was called with the top flag set.
  void AppendFunctionOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                          std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                          const TMathAtom* AArgument) const override {
    AOut += u"<m:func inside=\"" + std::u16string(AInsideOMathArg ? u"1" : u"0") + u"\" top=\"" +
            (ATopAtom ? u"1" : u"0") + u"\"><m:e>";
    if (AArgument) AOut += AArgument->ToOMML(AOMML, true, false, ADefaultFontname, AFontsizeDouble);
    AOut += u"</m:e></m:func>";
  }
};

class TBigOperator : public TMathBigOpAtom {
 public:
  TBigOperator() { SetBigOperator(0x2211); }
  std::u16string BaseToMathML(bool, TMathMLWriter&, bool) const override { return u"<mo>&#x2211;</mo>"; }
};

// ---- building rows ----

std::unique_ptr<TLeaf> Leaf(std::u16string text) { return std::make_unique<TLeaf>(std::move(text)); }

// The parent's colour is switched off along with setting an own one, so the item stands apart from
// the inherited look. A single red item thus produces a colour change at its start and another
// where an ordinary item follows.
std::unique_ptr<TLeaf> Red(std::u16string text) {
  auto a = Leaf(std::move(text));
  a->SetParentColor(false);
  a->SetColor(kRed);
  return a;
}

// These three return the base pointer, so that they fit Row and can be mixed freely. The object
// behind it is a TDelimiterOp, which is what allows the cast to TMathOperatorAtom in the delimiter
// test further down.
std::unique_ptr<TMathAtom> Open(char16_t c = u'(') { return std::make_unique<TDelimiterOp>(c, TDelimiterClass::dcLeft); }
std::unique_ptr<TMathAtom> Sep(char16_t c = u',') { return std::make_unique<TDelimiterOp>(c, TDelimiterClass::dcMiddle); }
std::unique_ptr<TMathAtom> Close(char16_t c = u')') { return std::make_unique<TDelimiterOp>(c, TDelimiterClass::dcRight); }

// Every argument is moved from, even one passed as a named variable, and the list owns the atoms
// afterwards. The fold over the comma operator runs from left to right, which keeps the items in
// the order written. With no arguments it does nothing and the result is an empty list, not null.
template <typename... TAtoms>
std::unique_ptr<TMathAtomList> Row(TAtoms&&... AAtoms) {
  auto list = std::make_unique<TMathAtomList>();
  (list->AddAtom(std::unique_ptr<TMathAtom>(std::move(AAtoms))), ...);
  return list;
}

// ---- XML checks ----

constexpr char16_t kMathMLOpen[] = u"<math xmlns=\"http://www.w3.org/1998/Math/MathML\">";
// The writers produce fragments that use the m: and w: prefixes without declaring them. A
// namespace-aware parser rejects an undeclared prefix, so the fragment has to be placed inside a
// root that declares them before it can be checked.
constexpr char16_t kOMMLOpen[] =
    u"<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
    u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    u" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";

::testing::AssertionResult Parses(platform::XmlDocument& doc, const std::u16string& text) {
  // The document belongs to the caller, because nodes found in it afterwards are used through
  // plain pointers and must not outlive it. On failure the message gives the parser's position
  // along with the full text; the column counts from the start of the wrapped text, so the root
  // element's opening tag is included.
  platform::XmlLoadResult r = doc.LoadFromString(text);
  if (r) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << U8(r.message) << " at " << r.line << ":" << r.column << " in " << U8(text);
}

::testing::AssertionResult MathMLParses(const std::u16string& s) {
  platform::XmlDocument doc;
  return Parses(doc, kMathMLOpen + s + u"</math>");
}

::testing::AssertionResult OMMLParses(const std::u16string& s) {
  platform::XmlDocument doc;
  return Parses(doc, kOMMLOpen + s + u"</m:oMath>");
}

// The pointers are borrowed from the document and are valid only while it lives. Nodes that are
// not elements are skipped, so the size of the result is the number of child elements whatever
// text stands between them.
std::vector<const platform::XmlNode*> ChildElements(const platform::XmlNode* node) {
  std::vector<const platform::XmlNode*> elements;
  for (const platform::XmlNode* child : node->ChildNodes())
    if (child->IsElement()) elements.push_back(child);
  return elements;
}

// The OMML of a list as the root of a formula that is not the top atom (no w:sz).
std::u16string OMML(const TMathAtom& a) { return a.ToOMML(nullptr, false, false, u"F", 24); }

// The opening of a run with the default look.
const std::u16string kRun = u"<m:r><m:rPr></m:rPr><w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/></w:rPr>";
// The text goes in as it is, so a caller must pass text that needs no escaping. The m:t tag has no
// xml:space attribute either, which is why the case with white space spells its run out by hand
// from kRun.
std::u16string RunOf(std::u16string_view text) { return kRun + u"<m:t>" + std::u16string(text) + u"</m:t></m:r>"; }
const std::u16string kCtrlPr = u"<m:ctrlPr><w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/></w:rPr></m:ctrlPr>";

// The defines and packages that the writer collects are dropped; the tests look at the formula
// text alone. By default no outer group is requested, so braces in an expected string come from
// the atom's own rules.
std::string Latex(const TMathAtom& a, bool braces = false, M mode = M::lcmNative) {
  TMathStringList defines, packages;
  return U8(a.ToLatex(braces, mode, defines, packages));
}

// ---- LaTeX ----

TEST(ListLatex, BracesAndRootPropertiesOfTheRow) {
  struct Case {
    const char* name;
    std::unique_ptr<TMathAtomList> list;
    bool braces;
    M mode;
    const char* expected;
  };
  auto scripted = [] {
    auto a = Leaf(u"a");
    a->AddSuperscript(Leaf(u"2"));
    return a;
  };
  auto nested = [] {
    auto inner = Row(Leaf(u"b"), Leaf(u"c"));
    inner->AddSuperscript(Leaf(u"2"));
    return inner;
  };
  // A lone item without scripts is written bare unless a group is requested, while a lone item
  // with a script is braced: "a", but "{a^{2}}". Colour is compared with that of the item before:
  // for red a, red b, plain c the command appears before a, is skipped at b and returns as default
  // at c. The classic dialect names the inherited colour instead, here black.
  Case cases[] = {
      {"empty", Row(), false, M::lcmNative, "{}"},
      {"one item", Row(Leaf(u"a")), false, M::lcmNative, "a"},
      {"one item asked for a group", Row(Leaf(u"a")), true, M::lcmNative, "{a}"},
      {"one item with a superscript", Row(scripted()), false, M::lcmNative, "{a^{2}}"},
      {"several items", Row(Leaf(u"a"), Leaf(u"b")), false, M::lcmNative, "{a b}"},
      {"nested list with its scripts", Row(Leaf(u"a"), nested()), false, M::lcmNative, "{a {b c}^{2}}"},
      {"one coloured item", Row(Red(u"a")), false, M::lcmNative, "\\color{red} a"},
      {"colour written where it changes", Row(Red(u"a"), Red(u"b"), Leaf(u"c")), false, M::lcmNative,
       "{\\color{red} a b \\color{default} c}"},
      {"classic: the inherited colour by name", Row(Red(u"a"), Leaf(u"b")), false, M::lcmClassic,
       "{\\color{red} a \\color{black} b}"},
  };
  for (Case& c : cases) EXPECT_EQ(Latex(*c.list, c.braces, c.mode), c.expected) << c.name;
}

// ---- MathML ----

TEST(ListMathML, RowsStyleElementsAndFunctions) {
  struct Case {
    const char* name;
    std::unique_ptr<TMathAtomList> list;
    bool office;
    bool group;
    const char16_t* expected;
  };
  auto big = [] { return std::make_unique<TBigOperator>(); };
  auto sin = [] { return std::make_unique<TNamedFunction>(); };
  // The size of 1.2 em has to come back as mathsize="1.2em". It serves the case where a function
  // stands between two items of that size and the style element must be opened a second time.
  auto sized = [](std::u16string text) {
    auto a = Leaf(std::move(text));
    a->SetAtomSize(TMathSize::msLarge1, TMathSizeEx::GetSizeEx(1.2, TSizeDimension::sdEm));
    return a;
  };
  // The two flavours differ in how far a function reaches. Classic just puts the application sign
  // after the name and leaves the next item as a sibling. Office wraps name, sign and argument in
  // one mrow, with a further mrow around the argument that stays, empty, when nothing follows. The
  // value 0.1667em is TeX's thin space, 3 of the 18 math units in an em.
  Case cases[] = {
      {"empty", Row(), false, false, u""},
      {"empty as one element", Row(), false, true, u"<mrow></mrow>"},
      {"one item", Row(Leaf(u"a")), false, true, u"<mi>a</mi>"},
      {"several items", Row(Leaf(u"a"), Leaf(u"b")), false, false, u"<mrow><mi>a</mi><mi>b</mi></mrow>"},
      {"colour opened once and closed where it ends", Row(Red(u"a"), Red(u"b"), Leaf(u"c")), false, false,
       u"<mrow><mstyle mathcolor=\"red\"><mi>a</mi><mi>b</mi></mstyle><mi>c</mi></mrow>"},
      // The application carries the thin space TeX puts between a function and an ordinary item.
      {"classic: a named function applies", Row(sin(), Leaf(u"x")), false, false,
       u"<mrow><mi>sin</mi><mo rspace=\"0.1667em\">&#x2061;</mo><mi>x</mi></mrow>"},
      {"classic: a function at the end applies to nothing", Row(Leaf(u"a"), sin()), false, false,
       u"<mrow><mi>a</mi><mi>sin</mi><mo>&#x2061;</mo></mrow>"},
      {"office: a function and its argument in a row", Row(Leaf(u"a"), sin(), Leaf(u"x")), true, false,
       u"<mrow><mi>a</mi><mrow><mi>sin</mi><mo>&#x2061;</mo><mrow><mi>x</mi></mrow></mrow></mrow>"},
      {"office: a big operator does not apply", Row(big(), Leaf(u"x")), true, false,
       u"<mrow><mrow><mo>&#x2211;</mo><mrow><mi>x</mi></mrow></mrow></mrow>"},
      {"office: a function at the end gets an empty argument", Row(Leaf(u"a"), sin()), true, false,
       u"<mrow><mi>a</mi><mrow><mi>sin</mi><mo>&#x2061;</mo><mrow></mrow></mrow></mrow>"},
      // Style elements close before a function's row; the size after it is written again.
      {"office: the look starts again after a function", Row(sized(u"a"), sin(), Leaf(u"x"), sized(u"b")), true,
       false,
       u"<mrow><mstyle mathsize=\"1.2em\"><mi>a</mi></mstyle><mrow><mi>sin</mi><mo>&#x2061;</mo><mrow><mi>x</mi>"
       u"</mrow></mrow><mstyle mathsize=\"1.2em\"><mi>b</mi></mstyle></mrow>"},
  };
  for (Case& c : cases) {
    const std::u16string s = c.list->ToMathML(c.group, c.office);
    EXPECT_EQ(U8(s), U8(c.expected)) << c.name;
    EXPECT_TRUE(MathMLParses(s.empty() ? u"<mrow/>" : s)) << c.name;
  }
}

// A list with one item has no element of its own to carry a link, so the item is lent the list's
// link while it is written. That works only if the item has none: otherwise the inner link would
// be lost, and an mrow is added to hold the outer one. Lending touches the item's state, hence the
// checks that both the property and the text are gone again.
TEST(ListMathML, LinkOfTheListGoesOntoItsOnlyItemOrAroundIt) {
  auto lent = Row(Leaf(u"a"));
  lent->SetHyperlink(u"L");
  EXPECT_EQ(U8(lent->ToMathML(false, false)), "<mi href=\"L\">a</mi>");
  // The item's own link state is back afterwards.
  EXPECT_FALSE(lent->Item(0)->GetProperties().Contains(TMathAtomProperty::mapHyperlink));
  EXPECT_TRUE(lent->Item(0)->GetHyperlink().empty());

  auto own = Row(Leaf(u"a"));
  own->SetHyperlink(u"L");
  own->Item(0)->SetHyperlink(u"I");
  EXPECT_EQ(U8(own->ToMathML(false, false)), "<mrow href=\"L\"><mi href=\"I\">a</mi></mrow>");
  EXPECT_EQ(U8(own->Item(0)->GetHyperlink()), "I");

  auto several = Row(Leaf(u"a"), Leaf(u"b"));
  several->SetHyperlink(u"L");
  EXPECT_EQ(U8(several->ToMathML(false, false)), "<mrow href=\"L\"><mi>a</mi><mi>b</mi></mrow>");

  // A link forces an element even for a row without items. The same row without a link and without
  // a group request is written as an empty string.
  auto empty = Row();
  empty->SetHyperlink(u"L");
  EXPECT_EQ(U8(empty->ToMathML(false, false)), "<mrow href=\"L\"></mrow>");
}

TEST(ListMathML, OfficeFlavourGroupsLooseDelimitersIntoFencedElements) {
  struct Case {
    const char* name;
    std::unique_ptr<TMathAtomList> list;
    const char16_t* office;
  };
  // A part of several items is wrapped in an mrow and a part of one item is not, so that each part
  // is exactly one child of mfenced. With separators the number of parts is the number of
  // separators plus one: "(,b,)" has two and gives an empty part, b and an empty part. Without a
  // separator or content, as in "()", there is no child at all.
  Case cases[] = {
      {"(a,b)", Row(Open(), Leaf(u"a"), Sep(), Leaf(u"b"), Close()),
       u"<mrow><mfenced open=\"(\" separators=\",\" close=\")\"><mi>a</mi><mi>b</mi></mfenced></mrow>"},
      {"nested ((a)b)", Row(Open(), Open(), Leaf(u"a"), Close(), Leaf(u"b"), Close()),
       u"<mrow><mfenced open=\"(\" separators=\"\" close=\")\"><mrow><mfenced open=\"(\" separators=\"\" "
       u"close=\")\"><mi>a</mi></mfenced><mi>b</mi></mrow></mfenced></mrow>"},
      {"side by side (a)[b]", Row(Open(), Leaf(u"a"), Close(), Open(u'['), Leaf(u"b"), Close(u']')),
       u"<mrow><mfenced open=\"(\" separators=\"\" close=\")\"><mi>a</mi></mfenced>"
       u"<mfenced open=\"[\" separators=\"\" close=\"]\"><mi>b</mi></mfenced></mrow>"},
      {"a lone closing one stays", Row(Leaf(u"a"), Close()), u"<mrow><mi>a</mi><mo>)</mo></mrow>"},
      {"an opening one without a close runs to the end", Row(Leaf(u"x"), Open(), Leaf(u"a"), Leaf(u"b")),
       u"<mrow><mi>x</mi><mfenced open=\"(\" separators=\"\" close=\"\"><mrow><mi>a</mi><mi>b</mi></mrow>"
       u"</mfenced></mrow>"},
      {"differing separators lose their role", Row(Open(), Leaf(u"a"), Sep(), Leaf(u"b"), Sep(u';'), Close()),
       u"<mrow><mfenced open=\"(\" separators=\"\" close=\")\"><mrow><mi>a</mi><mo>,</mo><mi>b</mi><mo>;</mo>"
       u"</mrow></mfenced></mrow>"},
      {"an empty part stays, the last one too: each separator stands between two parts",
       Row(Open(), Sep(), Leaf(u"b"), Sep(), Close()),
       u"<mrow><mfenced open=\"(\" separators=\",\" close=\")\"><mrow></mrow><mi>b</mi><mrow></mrow></mfenced>"
       u"</mrow>"},
      {"empty fence ()", Row(Open(), Close()),
       u"<mrow><mfenced open=\"(\" separators=\"\" close=\")\"></mfenced></mrow>"},
      {"a function takes a fenced group as its argument",
       Row(std::make_unique<TNamedFunction>(), Open(), Leaf(u"x"), Close()),
       u"<mrow><mrow><mi>sin</mi><mo>&#x2061;</mo><mrow><mfenced open=\"(\" separators=\"\" close=\")\"><mi>x</mi>"
       u"</mfenced></mrow></mrow></mrow>"},
      {"characters escaped", Row(Open(u'<'), Leaf(u"a"), Close(u'>')),
       u"<mrow><mfenced open=\"&lt;\" separators=\"\" close=\"&gt;\"><mi>a</mi></mfenced></mrow>"},
  };
  for (Case& c : cases) {
    const std::u16string s = c.list->ToMathML(false, true);
    // The marks are removed only for the comparison with the expected text. The parse check below
    // runs on the output as written, marks included, so these have to be well-formed too.
    EXPECT_EQ(U8(testing::WithoutLooseRunMarks(s)), U8(c.office)) << c.name;
    EXPECT_TRUE(MathMLParses(s)) << c.name;
  }
  // The classic flavour writes the delimiters as they are.
  EXPECT_EQ(U8(Row(Open(), Leaf(u"a"), Sep(), Leaf(u"b"), Close())->ToMathML(false, false)),
            "<mrow><mo>(</mo><mi>a</mi><mo>,</mo><mi>b</mi><mo>)</mo></mrow>");
}

TEST(ListMathML, FencedElementOfFiveItemsHasTheThreeCharactersAndTwoChildren) {
  auto list = Row(Open(u'['), Leaf(u"a"), Sep(u';'), Leaf(u"b"), Close(u'}'));
  platform::XmlDocument doc;
  ASSERT_TRUE(Parses(doc, kMathMLOpen + list->ToMathML(false, true) + u"</math>"));
  // The document element is the math wrapper, so its first child is the row. Using at() turns an
  // output without any element into an exception that fails the test, where plain indexing would
  // read past the end.
  const platform::XmlNode* row = ChildElements(doc.DocumentElement()).at(0);
  ASSERT_EQ(ChildElements(row).size(), 1u);
  const platform::XmlNode* fenced = ChildElements(row)[0];
  EXPECT_EQ(U8(fenced->LocalName()), "mfenced");
  // The attributes are looked up with an empty namespace, because an attribute without a prefix
  // belongs to no namespace, even when its element has a default one.
  EXPECT_EQ(U8(fenced->FindAttribute(u"", u"open")->Value()), "[");
  EXPECT_EQ(U8(fenced->FindAttribute(u"", u"separators")->Value()), ";");
  EXPECT_EQ(U8(fenced->FindAttribute(u"", u"close")->Value()), "}");
  EXPECT_EQ(ChildElements(fenced).size(), 2u);
}

// The number of parts of the fenced element that the office flavour makes of a row.
size_t FencedParts(const std::unique_ptr<TMathAtomList>& list) {
  platform::XmlDocument doc;
  EXPECT_TRUE(Parses(doc, kMathMLOpen + list->ToMathML(false, true) + u"</math>"));
  // A function that returns a value cannot use the ASSERT macros, which return without one. The
  // parse check above is therefore an EXPECT that lets execution go on, and this test is needed to
  // keep a failed load from being dereferenced. Zero parts then fails the caller's comparison as
  // well.
  if (!doc.DocumentElement()) return 0;
  const platform::XmlNode* row = ChildElements(doc.DocumentElement()).at(0);
  const platform::XmlNode* fenced = ChildElements(row).at(0);
  EXPECT_EQ(U8(fenced->LocalName()), "mfenced");
  return ChildElements(fenced).size();
}

TEST(ListMathML, SeparatorsCompareByCharacterOrSpaceSize) {
  auto spaces = [](int32_t a, int32_t b) {
    return Row(Open(), Leaf(u"a"), std::make_unique<TSpaceDelimiter>(D::odSeparator, a), Leaf(u"b"),
               std::make_unique<TSpaceDelimiter>(D::odSeparator, b), Leaf(u"c"), Close());
  };
  // Spaces of one size split the content; of two sizes they stay in it.
  EXPECT_EQ(FencedParts(spaces(0, 0)), 3u);
  // With sizes 0 and 3 the two spaces are different separators. Both lose their role and stay in
  // the content, so all five items between the delimiters form one part. Equal sizes would cut the
  // same row at both spaces into a, b and c.
  EXPECT_EQ(FencedParts(spaces(0, 3)), 1u);
  // An operator and a space never share a separator.
  EXPECT_EQ(FencedParts(Row(Open(), Leaf(u"a"), Sep(), Leaf(u"b"),
                           std::make_unique<TSpaceDelimiter>(D::odSeparator, 0), Leaf(u"c"), Close())),
            1u);
}

// ---- OMML ----

TEST(ListOMML, NeighbouringRunsOfEqualPropertiesMerge) {
  struct Case {
    const char* name;
    std::unique_ptr<TMathAtomList> list;
    std::u16string expected;
  };
  auto font = [](std::u16string text) {
    auto a = Leaf(std::move(text));
    a->SetFontname(u"G");
    return a;
  };
  auto broken = [](std::u16string text, int32_t alignAt) {
    auto a = Leaf(std::move(text));
    a->Break = true;
    a->AlignAt = alignAt;
    return a;
  };
  // The mark has no text, so nothing but its m:aln property shows in the output. It must be
  // written all the same, and it may not be merged into the runs beside it.
  auto alignMark = [] {
    auto a = Leaf(u"");
    a->AlignPoint = true;
    return a;
  };
  const std::u16string redRun =
      u"<m:r><m:rPr></m:rPr><w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/><w:color w:val=\"FF0000\"/></w:rPr>";
  const std::u16string brk = u"<m:r><m:rPr><m:brk /></m:rPr><w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/></w:rPr>";
  // Neighbours share a run as long as their run properties agree, so a colour or a font on one
  // item closes the run before it and opens another. A break with text starts a run that the
  // following text joins, giving "+b"; one without text is a run of its own, and b starts afresh.
  // A placeholder adds no text yet does not interrupt: a and b around it still give "ab". One item
  // with white space makes the whole merged run preserve it.
  Case cases[] = {
      {"three equal runs are one", Row(Leaf(u"a"), Leaf(u"b"), Leaf(u"c")), RunOf(u"abc")},
      {"a colour starts a new run", Row(Leaf(u"a"), Red(u"b"), Red(u"c"), Leaf(u"d")),
       RunOf(u"a") + redRun + u"<m:t>bc</m:t></m:r>" + RunOf(u"d")},
      {"another font starts a new run", Row(Leaf(u"a"), font(u"b")),
       RunOf(u"a") + u"<m:r><m:rPr></m:rPr><w:rPr><w:rFonts w:ascii=\"G\" w:hAnsi=\"G\"/></w:rPr><m:t>b</m:t></m:r>"},
      {"white space is preserved", Row(Leaf(u"a"), Leaf(u" b")),
       kRun + u"<m:t xml:space=\"preserve\">a b</m:t></m:r>"},
      {"a break with text opens a run that the next item joins", Row(Leaf(u"a"), broken(u"+", 0), Leaf(u"b")),
       RunOf(u"a") + brk + u"<m:t>+b</m:t></m:r>"},
      {"a break without text is written", Row(Leaf(u"a"), broken(u"", 0), Leaf(u"b")),
       RunOf(u"a") + brk + u"<m:t></m:t></m:r>" + RunOf(u"b")},
      {"with its align-at number", Row(Leaf(u"a"), broken(u"", 2)),
       RunOf(u"a") + u"<m:r><m:rPr><m:brk m:alnAt=\"2\"/></m:rPr><w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/>"
                   u"</w:rPr><m:t></m:t></m:r>"},
      {"an align mark is written", Row(Leaf(u"a"), alignMark(), Leaf(u"b")),
       RunOf(u"a") + u"<m:r><m:rPr><m:aln/></m:rPr><w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/></w:rPr><m:t></m:t>"
                   u"</m:r>" + RunOf(u"b")},
      {"a lone break", Row(broken(u"", 0)), brk + u"<m:t></m:t></m:r>"},
      {"a placeholder alone writes nothing", Row(std::make_unique<TMathPlaceholderAtom>()), u""},
      {"a placeholder joins a run", Row(Leaf(u"a"), std::make_unique<TMathPlaceholderAtom>(), Leaf(u"b")),
       RunOf(u"ab")},
  };
  for (Case& c : cases) {
    const std::u16string s = OMML(*c.list);
    EXPECT_EQ(U8(s), U8(c.expected)) << c.name;
    EXPECT_TRUE(OMMLParses(s)) << c.name;
  }
}

TEST(ListOMML, TopAtomRunsCarryTheSize) {
  auto list = Row(Leaf(u"a"), Leaf(u"b"));
  // Only the third argument differs from the OMML helper, and it adds w:sz to the run. The last
  // argument is the doubled font size, matching the half-points that w:sz counts in, so 24 stands
  // for 12 points.
  EXPECT_EQ(U8(list->ToOMML(nullptr, false, true, u"F", 24)),
            "<m:r><m:rPr></m:rPr><w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/><w:sz w:val=\"24\"/></w:rPr>"
            "<m:t>ab</m:t></m:r>");
}

TEST(ListOMML, LooseDelimitersBecomeDelimiterStructures) {
  struct Case {
    const char* name;
    std::unique_ptr<TMathAtomList> list;
    std::u16string expected;
  };
  // The result ends after the properties and leaves m:d open. Each case has to add its m:e parts
  // and the closing tag itself.
  auto dPr = [](std::u16string_view beg, std::u16string_view sep, std::u16string_view end, bool grow,
                std::u16string_view shape) {
    return u"<m:d><m:dPr><m:begChr m:val=\"" + std::u16string(beg) + u"\"/><m:sepChr m:val=\"" + std::u16string(sep) +
           u"\"/><m:endChr m:val=\"" + std::u16string(end) + u"\"/><m:grow m:val=\"" + (grow ? u"1" : u"0") +
           u"\"/><m:shp m:val=\"" + std::u16string(shape) + u"\"/>" + kCtrlPr + u"</m:dPr>";
  };
  auto sized = [](TDelimiterSizeType type) {
    auto op = Open();
    static_cast<TMathOperatorAtom&>(*op).SetDelimiterSize(type);
    return op;
  };
  // A null pointer means that script is left out, so one helper builds closing delimiters with a
  // subscript, a superscript or both. The scripts sit on the closing delimiter, since that is
  // where a row such as "(a)^n" holds them.
  auto scripted = [](const char16_t* sub, const char16_t* sup, char16_t close = u')') {
    auto op = Close(close);
    if (sub) op->AddSubscript(Leaf(sub));
    if (sup) op->AddSuperscript(Leaf(sup));
    return op;
  };
  auto redScripted = [] {
    auto op = Close();
    op->SetParentColor(false);
    op->SetColor(kRed);
    op->AddSuperscript(Leaf(u"n"));
    return op;
  };
  // The size type of the opening delimiter alone sets grow and shape in these rows, as the closing
  // one is left at its default: stretch gives 1 and centered, match gives 1 and match, otherwise 0
  // and centered. For "(a)^n" the m:d structure becomes the base inside m:sSup, and text before or
  // after it stays outside. In the coloured case the expected text calls the same writer for the
  // closing atom, so what is tested is its place and the empty end character.
  Case cases[] = {
      {"(a,b)", Row(Open(), Leaf(u"a"), Sep(), Leaf(u"b"), Close()),
       dPr(u"(", u",", u")", false, u"centered") + u"<m:e>" + RunOf(u"a") + u"</m:e><m:e>" + RunOf(u"b") +
           u"</m:e></m:d>"},
      {"a part of several runs merges them", Row(Open(), Leaf(u"a"), Leaf(u"b"), Close()),
       dPr(u"(", u"", u")", false, u"centered") + u"<m:e>" + RunOf(u"ab") + u"</m:e></m:d>"},
      {"runs around the structure", Row(Leaf(u"x"), Open(), Leaf(u"a"), Close(), Leaf(u"y")),
       RunOf(u"x") + dPr(u"(", u"", u")", false, u"centered") + u"<m:e>" + RunOf(u"a") + u"</m:e></m:d>" + RunOf(u"y")},
      {"nested", Row(Open(), Open(u'['), Leaf(u"a"), Close(u']'), Close()),
       dPr(u"(", u"", u")", false, u"centered") + u"<m:e>" + dPr(u"[", u"", u"]", false, u"centered") + u"<m:e>" +
           RunOf(u"a") + u"</m:e></m:d></m:e></m:d>"},
      {"no closing one", Row(Open(), Leaf(u"a")),
       dPr(u"(", u"", u"", false, u"centered") + u"<m:e>" + RunOf(u"a") + u"</m:e></m:d>"},
      {"stretched", Row(sized(TDelimiterSizeType::dstStretch), Leaf(u"a"), Close()),
       dPr(u"(", u"", u")", true, u"centered") + u"<m:e>" + RunOf(u"a") + u"</m:e></m:d>"},
      {"matched", Row(sized(TDelimiterSizeType::dstMatch), Leaf(u"a"), Close()),
       dPr(u"(", u"", u")", true, u"match") + u"<m:e>" + RunOf(u"a") + u"</m:e></m:d>"},
      {"an empty fence keeps one argument", Row(Open(), Close()),
       dPr(u"(", u"", u")", false, u"centered") + u"<m:e></m:e></m:d>"},
      // The scripts of the closing delimiter take the whole structure as their base.
      {"a superscript on the closing one", Row(Open(), Leaf(u"a"), scripted(nullptr, u"n")),
       u"<m:sSup><m:e>" + dPr(u"(", u"", u")", false, u"centered") + u"<m:e>" + RunOf(u"a") + u"</m:e></m:d>" +
           kCtrlPr + u"</m:e><m:sup>" + RunOf(u"n") + u"</m:sup></m:sSup>"},
      {"both scripts, the structure inside a row", Row(Leaf(u"x"), Open(), Leaf(u"a"), scripted(u"i", u"2"), Leaf(u"y")),
       RunOf(u"x") + u"<m:sSubSup><m:sSubSupPr><m:alnScr m:val=\"0\"/></m:sSubSupPr><m:e>" +
           dPr(u"(", u"", u")", false, u"centered") + u"<m:e>" + RunOf(u"a") + u"</m:e></m:d>" + kCtrlPr +
           u"</m:e><m:sub>" + RunOf(u"i") + u"</m:sub><m:sup>" + RunOf(u"2") + u"</m:sup></m:sSubSup>" + RunOf(u"y")},
      {"nested, the inner closing one scripted", Row(Open(), Open(u'['), Leaf(u"a"), scripted(nullptr, u"n", u']'), Close()),
       dPr(u"(", u"", u")", false, u"centered") + u"<m:e><m:sSup><m:e>" + dPr(u"[", u"", u"]", false, u"centered") +
           u"<m:e>" + RunOf(u"a") + u"</m:e></m:d>" + kCtrlPr + u"</m:e><m:sup>" + RunOf(u"n") +
           u"</m:sup></m:sSup></m:e></m:d>"},
      // A closing delimiter with a look of its own keeps its scripts; the run goes on to the end.
      {"a coloured closing one", Row(Open(), Leaf(u"a"), redScripted()),
       dPr(u"(", u"", u"", false, u"centered") + u"<m:e>" + RunOf(u"a") + OMML(*redScripted()) + u"</m:e></m:d>"},
  };
  for (Case& c : cases) {
    const std::u16string s = OMML(*c.list);
    EXPECT_EQ(U8(s), U8(c.expected)) << c.name;
    EXPECT_TRUE(OMMLParses(s)) << c.name;
  }
}

// An item written as characters of its own, unescaped: bytes 0xFF at both places of a UTF-16
// unit, next to the marks that stand for delimiter runs while a row is written.
class TRawText : public TMathAtom {
 public:
  explicit TRawText(std::u16string AText, TMathAtom* AOwner = nullptr) : TMathAtom(AOwner), FText(std::move(AText)) {}
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override {
    return std::make_unique<TRawText>(u"", AOwner);
  }
  // Returning the text without escaping hands the row exactly these units. Any change to them in
  // the final output must then come from the way the row handles its own marks.
  std::u16string BaseToMathML(bool, TMathMLWriter&, bool) const override { return FText; }
  std::u16string BaseToOMML(TOMMLWriter&, const TOMMLRunProperties&, std::u16string_view, int32_t, bool,
                            bool) const override {
    return FText;
  }

 private:
  std::u16string FText;
};

TEST(ListOMML, DelimiterRunsKeepTextThatLooksLikeTheirMarks) {
  // Each of the five units has the byte 0xFF in its upper or its lower half. The output is
  // compared as text and not parsed here, because U+FFFE is not a character that XML 1.0 allows.
  const std::u16string raw = u"\u00FF\uFF00\uFFFE\u01FF\uFEFF";
  // The row is built anew for each format, so the OMML and the MathML are each written from a
  // fresh list. The raw text stands on both sides of the inner fence, which puts it next to the
  // start and the end of a nested delimiter run.
  auto row = [&] {
    return Row(Open(), std::make_unique<TRawText>(raw), Open(u'['), Leaf(u"a"), Close(u']'),
               std::make_unique<TRawText>(raw), Close());
  };
  const std::u16string dPrEnd = u"\"/><m:grow m:val=\"0\"/><m:shp m:val=\"centered\"/>" + kCtrlPr + u"</m:dPr>";
  const std::u16string omml = u"<m:d><m:dPr><m:begChr m:val=\"(\"/><m:sepChr m:val=\"\"/><m:endChr m:val=\")" +
                              dPrEnd + u"<m:e>" + raw + u"<m:d><m:dPr><m:begChr m:val=\"[\"/><m:sepChr m:val=\"\"/>" +
                              u"<m:endChr m:val=\"]" + dPrEnd + u"<m:e>" + RunOf(u"a") + u"</m:e></m:d>" + raw +
                              u"</m:e></m:d>";
  EXPECT_EQ(U8(OMML(*row())), U8(omml));
  const std::u16string mathml = u"<mrow><mfenced open=\"(\" separators=\"\" close=\")\"><mrow>" + raw +
                                u"<mfenced open=\"[\" separators=\"\" close=\"]\"><mi>a</mi></mfenced>" + raw +
                                u"</mrow></mfenced></mrow>";
  EXPECT_EQ(U8(testing::WithoutLooseRunMarks(row()->ToMathML(false, true))), U8(mathml));
}

TEST(ListOMML, OneItemThatIsNoRunIsWrittenAsItself) {
  // A list holding a scripted leaf: the script structure, its base run inside; the script,
  // written alone inside its argument, has no argument properties.
  auto a = Leaf(u"a");
  a->AddSuperscript(Leaf(u"2"));
  auto list = Row(std::move(a));
  const std::u16string s = OMML(*list);
  // The run of the base has no w:rPr, so RunOf cannot describe it; the font appears in the control
  // properties of the structure instead. The run of the script does carry its font and is the
  // ordinary form.
  EXPECT_EQ(U8(s), U8(u"<m:sSup><m:e><m:r><m:rPr></m:rPr><m:t>a</m:t></m:r>" + kCtrlPr + u"</m:e><m:sup>" +
                      RunOf(u"2") + u"</m:sup></m:sSup>"));
  EXPECT_TRUE(OMMLParses(s));
}

TEST(ListOMML, FunctionTakesTheNextItemAsItsArgument) {
  struct Case {
    const char* name;
    std::unique_ptr<TMathAtomList> list;
    bool top;
    std::u16string expected;
  };
  auto fn = [] { return std::make_unique<TMarkedFunction>(); };
  // The argument is taken out of the row, so x does not merge with b although both are plain runs,
  // and b starts a run of its own after the function. A fenced group counts as one argument: the
  // delimiters are grouped first, and the function then receives the whole m:d structure. In the
  // case with the top flag, y has w:sz and x has none, since the argument is not a top atom.
  Case cases[] = {
      {"between runs", Row(Leaf(u"a"), fn(), Leaf(u"x"), Leaf(u"b")), false,
       RunOf(u"a") + u"<m:func inside=\"0\" top=\"0\"><m:e>" + RunOf(u"x") + u"</m:e></m:func>" + RunOf(u"b")},
      {"the top flag is passed on", Row(fn(), Leaf(u"x"), Leaf(u"y")), true,
       u"<m:func inside=\"0\" top=\"1\"><m:e>" + RunOf(u"x") +
           u"</m:e></m:func><m:r><m:rPr></m:rPr><w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/><w:sz w:val=\"24\"/>"
           u"</w:rPr><m:t>y</m:t></m:r>"},
      {"at the end it has no argument", Row(Leaf(u"a"), fn()), false,
       RunOf(u"a") + u"<m:func inside=\"0\" top=\"0\"><m:e></m:e></m:func>"},
      {"a fenced group as its argument", Row(fn(), Open(), Leaf(u"x"), Close()), false,
       u"<m:func inside=\"0\" top=\"0\"><m:e><m:d><m:dPr><m:begChr m:val=\"(\"/><m:sepChr m:val=\"\"/><m:endChr "
       u"m:val=\")\"/><m:grow m:val=\"0\"/><m:shp m:val=\"centered\"/>" + kCtrlPr + u"</m:dPr><m:e>" + RunOf(u"x") +
           u"</m:e></m:d></m:e></m:func>"},
  };
  for (Case& c : cases) {
    const std::u16string s = c.list->ToOMML(nullptr, false, c.top, u"F", 24);
    EXPECT_EQ(U8(s), U8(c.expected)) << c.name;
    EXPECT_TRUE(OMMLParses(s)) << c.name;
  }
}

// ---- plain text ----

TEST(ListText, ItemsJoinedWithTheirScripts) {
  auto a = Leaf(u"a");
  a->AddSuperscript(Leaf(u"2"));
  // Scripts are joined without any sign between, so a with superscript 2 reads "a2", and the
  // nested list adds its items without brackets. The placeholder contributes nothing, which gives
  // x, a2 and bc in a row.
  auto list = Row(Leaf(u"x"), std::move(a), Row(Leaf(u"b"), Leaf(u"c")), std::make_unique<TMathPlaceholderAtom>());
  EXPECT_EQ(U8(list->ToText()), "xa2bc");
  EXPECT_EQ(U8(Row()->ToText()), "");
}

// ---- placeholder ----

TEST(PlaceholderExport, LatexPerDialectAndOption) {
  using O = TMathPlaceholderOption;
  struct Case {
    TMathPlaceholderOptions options;
    bool braces;
    M mode;
    const char* expected;
  };
  // In the native dialect the root option outranks the hidden one: with both set the command is
  // still the root one. The classic dialect has no command for a hidden placeholder and reserves
  // its room with a phantom around the dotted square. Braces enclose the finished command, phantom
  // included.
  const Case cases[] = {
      {{}, false, M::lcmNative, "\\placeholder"},
      {{}, true, M::lcmNative, "{\\placeholder}"},
      {{O::mpoRoot}, false, M::lcmNative, "\\rootplaceholder"},
      {{O::mpoRoot, O::mpoHidden}, false, M::lcmNative, "\\rootplaceholder"},
      {{O::mpoHidden}, false, M::lcmNative, "\\hiddenplaceholder"},
      {{}, false, M::lcmClassic, "\\dottedsquare"},
      {{O::mpoHidden}, true, M::lcmClassic, "{\\phantom{\\dottedsquare}}"},
      {{}, false, M::lcmMathJax, "\\unicode{x2B1A}"},
  };
  for (const Case& c : cases) {
    TMathPlaceholderAtom p(nullptr, c.options);
    EXPECT_EQ(Latex(p, c.braces, c.mode), c.expected) << c.expected;
  }

  // The delimiter command comes first; a command needs no blank after it.
  TMathPlaceholderAtom left;
  left.SetStretchDelimiter(TDelimiterClass::dcLeft);
  EXPECT_EQ(Latex(left), "\\left\\placeholder");
  // The classic form has no \left, although the delimiter class is still set; the size command
  // belongs to the native dialect in this output.
  EXPECT_EQ(Latex(left, false, M::lcmClassic), "\\dottedsquare");

  // Read back as a root placeholder and tidied, it is a plain one again.
  TMathPlaceholderAtom root(nullptr, {O::mpoRoot, O::mpoForceVisible});
  // Normalizing has to take the root option away, otherwise the next line would still give the
  // root command. It works on the atom in place, so the order of the two lines matters.
  root.Normalize(false);
  EXPECT_EQ(Latex(root), "\\placeholder");
}

TEST(PlaceholderExport, MathMLTextAndOMML) {
  TMathPlaceholderAtom plain;
  TMathPlaceholderAtom hidden(nullptr, {TMathPlaceholderOption::mpoHidden});
  // Three outputs are told apart. The classic flavour draws a visible placeholder as a character,
  // the office flavour writes an empty element marked as shown, and a hidden one is marked as
  // hidden already in the classic flavour. A link is added as one more attribute after
  // mathvariant.
  EXPECT_EQ(U8(plain.ToMathML(false, false)), "<mi mathvariant=\"normal\">&#x2B1A;</mi>");
  EXPECT_EQ(U8(plain.ToMathML(false, true)), "<mi fml-slot=\"shown\"></mi>");
  EXPECT_EQ(U8(hidden.ToMathML(false, false)), "<mi fml-slot=\"hidden\"></mi>");
  plain.SetHyperlink(u"L");
  EXPECT_EQ(U8(plain.ToMathML(false, false)), "<mi mathvariant=\"normal\" href=\"L\">&#x2B1A;</mi>");
  EXPECT_EQ(U8(hidden.ToText()), "");
  EXPECT_EQ(U8(OMML(hidden)), "");

  // With a script it is no run; its base is empty.
  TMathPlaceholderAtom scripted;
  EXPECT_TRUE(scripted.IsOMMLRun());
  scripted.AddSuperscript(Leaf(u"2"));
  // The script changes the answer on the same object: a placeholder is a run with empty text until
  // it has a script to carry. In plain text only the script is left, as the base contributes
  // nothing.
  EXPECT_FALSE(scripted.IsOMMLRun());
  EXPECT_EQ(U8(scripted.ToText()), "2");
}

// ---- rows of alternatives ----

TEST(JoinAtomLists, CopiesItemsDissolvesBareListsAndSeparatesWithSpaces) {
  auto first = Leaf(u"a");
  auto group = Row(Leaf(u"b"), Leaf(u"c"));
  // The colour is set on the group and not on its items, so dissolving the group would lose it
  // unless the copies receive it. A subscript belongs to a list as a whole and cannot be passed on
  // to single items, which is why the list around d has to survive.
  group->SetParentColor(false);
  group->SetColor(kRed);
  auto scripted = Row(Leaf(u"d"));
  scripted->AddSubscript(Leaf(u"1"));
  TMathPlaceholderAtom placeholder;
  // The vector borrows its atoms, so they must stay alive during the call; one of them even lives
  // on the stack. The joined row must therefore hold copies and not take the pointers over.
  const std::vector<const TMathAtom*> items{first.get(), group.get(), scripted.get(), &placeholder};

  std::unique_ptr<TMathAtomList> row = JoinAtomLists(items);
  ASSERT_EQ(row->Count(), 7);
  EXPECT_TRUE(row->IsRoot());
  EXPECT_EQ(U8(row->Item(0)->GetOMMLText()), "a");
  EXPECT_EQ(U8(row->Item(2)->GetOMMLText()), "b");
  EXPECT_EQ(U8(row->Item(3)->GetOMMLText()), "c");
  EXPECT_EQ(U8(row->Item(5)->ToText()), "d1");
  // a, space, b, c, space, [d]_1, space: the placeholder is left out, the space before it stays.
  for (int i : {1, 4, 6}) {
    const auto* space = dynamic_cast<const TMathSpaceAtom*>(row->Item(i));
    ASSERT_NE(space, nullptr) << i;
    EXPECT_EQ(space->SpaceType(), TMathSpaceType::mstNormal);
    EXPECT_EQ(space->Size(), 0);
    EXPECT_TRUE(space->CommandSpace());
  }
  // The bare list's items take its colour; the scripted list stays a list.
  for (int i : {2, 3}) {
    EXPECT_FALSE(row->Item(i)->ParentColor()) << i;
    EXPECT_EQ(row->Item(i)->Color(), kRed) << i;
  }
  EXPECT_NE(dynamic_cast<const TMathAtomList*>(row->Item(5)), nullptr);
  // Each copy has to name the new row as its owner, including b and c, which were copied out of a
  // group that is not itself part of the row.
  for (int i = 0; i < row->Count(); ++i) EXPECT_EQ(row->Item(i)->GetOwner(), row.get()) << i;
  // The sources are untouched.
  EXPECT_EQ(group->Count(), 2);
  // The source item still inherits its colour, which shows that the group's red was written to the
  // copies only. Setting it before copying would have changed this answer.
  EXPECT_TRUE(group->Item(0)->ParentColor());

  // An empty input gives an empty list and not a null pointer, so a caller can use the result
  // without a check.
  EXPECT_EQ(JoinAtomLists({})->Count(), 0);
}

}  // namespace
}  // namespace formulant
