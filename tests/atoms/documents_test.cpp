// The formula and paragraph documents: payloads, copying and the text exports.
#include "atoms/core/documents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/space/space.h"
#include "atoms/kinds/text/text.h"
#include "foundations/text/math_error.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/svg_writer.h"
#include "platform/image.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;

using testing::U8;

// A leaf written as its text; it may ask for a package and a definition.
class TLeaf : public TMathAtom {
 public:
  // Both arguments have defaults, so a leaf can be made without an owner and be handed to a list
  // afterwards.
  explicit TLeaf(std::u16string AText = u"x", TMathAtom* AOwner = nullptr) : TMathAtom(AOwner), FText(std::move(AText)) {}
  // The new leaf has empty text. A copy gets its text, package and definition afterwards through
  // DoAssign.
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TLeaf>(u"", AOwner); }
  // Package and definition are collected while the LaTeX is written, and the document puts them in
  // front later. Empty ones are left out so that they add no blank entry.
  std::u16string BaseToLatex(bool NeedGroupBraces, M, TMathStringList& Defines, TMathStringList& Packages) const override {
    if (!Package.empty()) Packages.Add(Package);
    if (!Define.empty()) Defines.Add(Define);
    return NeedGroupBraces ? u"{" + FText + u"}" : FText;
  }
  std::u16string BaseToMathML(bool, TMathMLWriter&, bool) const override {
    // The text is escaped because tests use markup characters as leaves: "<" must come out as
    // "&lt;" for the result to parse.
    return u"<mi>" + EscapeXmlText(FText) + u"</mi>";
  }
  // A leaf without scripts counts as a plain run, which lets the writer join neighbours: leaves a
  // and b end in one run with the text "ab". With scripts it can't be a mere run.
  bool IsOMMLRun() const override { return !HaveScripts(); }
  std::u16string GetOMMLText() const override { return FText; }
  std::u16string BaseToText() const override { return FText; }

  std::u16string Package;
  std::u16string Define;

 protected:
  // The base class copies the shared properties first. A source of another kind passes that step
  // too, but then fails the cast and leaves this leaf's own three fields as they were.
  void DoAssign(const TMathAtom& ASource) override {
    TMathAtom::DoAssign(ASource);
    if (auto* src = dynamic_cast<const TLeaf*>(&ASource)) {
      FText = src->FText;
      Package = src->Package;
      Define = src->Define;
    }
  }

 private:
  std::u16string FText;
};

std::unique_ptr<TLeaf> Leaf(std::u16string text, std::u16string package = {}, std::u16string define = {}) {
  auto a = std::make_unique<TLeaf>(std::move(text));
  a->Package = std::move(package);
  a->Define = std::move(define);
  return a;
}

// Takes the atoms over from the vector and adds them in order; the list owns them afterwards.
std::unique_ptr<TMathAtomList> List(std::vector<std::unique_ptr<TMathAtom>> atoms) {
  auto list = std::make_unique<TMathAtomList>();
  for (auto& atom : atoms) list->AddAtom(std::move(atom));
  return list;
}

// Builds the vector by a fold over push_back because an initializer list can only copy its
// elements, and unique_ptr can't be copied. The fold keeps the argument order. Each argument is
// moved from, even a named variable.
template <typename... TAtoms>
std::vector<std::unique_ptr<TMathAtom>> Atoms(TAtoms&&... AAtoms) {
  std::vector<std::unique_ptr<TMathAtom>> atoms;
  (atoms.push_back(std::unique_ptr<TMathAtom>(std::move(AAtoms))), ...);
  return atoms;
}

// Appends to the root list and does not clear it first, so a document that already holds atoms
// keeps them.
void Fill(TMathDocument& doc, std::vector<std::unique_ptr<TMathAtom>> atoms) {
  for (auto& atom : atoms) doc.List().AddAtom(std::move(atom));
}

// A formula of the stored kinds: numbers, letters with scripts, operators, text, spaces,
// placeholders and nested lists carrying a look and a link.
std::unique_ptr<TMathAtomList> StoredFormula() {
  // The formula has five top-level items: x with its scripts, the equals sign, the coloured group,
  // the break and the text. Tests that read it back count on that number.
  auto x = TMathAlphaAtom::CreateAtom(nullptr, 'x', TMathVariant::mvDefault);
  x->AddSuperscript(TMathNumberAtom::CreateAtom(nullptr, u"2", TMathVariant::mvDefault));
  x->AddSubscript(List(Atoms(TMathAlphaAtom::CreateAtom(nullptr, 'i', TMathVariant::mvBold),
                             TMathOrdinaryAtom::CreateAtom(nullptr, '\''))));
  auto group = List(Atoms(TMathNumberAtom::CreateAtom(nullptr, u"12", TMathVariant::mvDefault),
                          TMathPlaceholderAtom::CreateAtom(nullptr, {TMathPlaceholderOption::mpoHidden})));
  group->SetParentColor(false);
  group->SetColor(0x00FF00);
  // The link here and the text at the end hold characters outside ASCII, so string lengths in the
  // stream are tested with more than single-byte text.
  group->SetHyperlink(u"https://example.org/\u00E9");
  group->SetTransparentSpacing(true);
  return List(Atoms(std::move(x), TMathOperatorAtom::CreateAtom(nullptr, '=', TMathAtomClass::macRel), std::move(group),
                    TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstBreak, 1, true),
                    TMathTextAtom::CreateAtom(nullptr, u"if \u2603", {}, TMathVariant::mvDefault)));
}

// Takes the common base class, so the same helper serves the formula and the paragraph document.
// The result is the bare payload that StoreData writes.
TBytes StoreDocument(const TMathBaseClass& doc) {
  TMathWriter w;
  doc.StoreData(w);
  return w.TakeBytes();
}

// Does not catch anything: a read error leaves through this function to the EXPECT_THROW of the
// caller.
void LoadDocument(TMathBaseClass& doc, const TBytes& bytes) {
  TMathReader r(bytes);
  doc.LoadData(r);
}

// ---- payloads ----

TEST(MathDocumentStream, PayloadIsTheRootListDataAndTheText) {
  TMathDocument doc;
  doc.List().Assign(*StoredFormula());
  doc.SetText(u"x_{i'}^2 = \\text{if \u2603}\r\n");
  const TBytes bytes = StoreDocument(doc);
  // SizeOfData is computed apart from the writing, so the two must be kept in step when the
  // payload changes.
  EXPECT_EQ(bytes.size(), doc.SizeOfData());

  // Spells out the layout by hand: the data of the root list, then the text as one string, with
  // nothing before, between or after.
  TMathWriter expected;
  doc.List().StoreData(expected);
  expected.WriteString(doc.Text());
  EXPECT_EQ(bytes, expected.Bytes());

  // Read into a document with content of its own, and written again: the same bytes.
  TMathDocument copy;
  // The old content proves that loading replaces and does not append: the count below is 5, not 6.
  Fill(copy, Atoms(Leaf(u"old")));
  copy.SetText(u"old");
  LoadDocument(copy, bytes);
  EXPECT_EQ(StoreDocument(copy), bytes);
  EXPECT_EQ(U8(copy.Text()), U8(doc.Text()));
  EXPECT_EQ(copy.List().Count(), 5);
  EXPECT_TRUE(copy.List().IsRoot());
  // The atoms read must belong to the root list of this document, not to some list used only
  // during reading.
  for (int i = 0; i < copy.List().Count(); ++i) EXPECT_EQ(copy.List().Item(i)->GetOwner(), &copy.List());

  TMathDocument empty;
  const TBytes emptyBytes = StoreDocument(empty);
  EXPECT_EQ(emptyBytes.size(), empty.SizeOfData());
  // Loading an empty payload over a full document has to clear the atoms and the text alike, or
  // the bytes stored next would differ.
  LoadDocument(copy, emptyBytes);
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_EQ(StoreDocument(copy), emptyBytes);
}

TEST(MathParaDocumentStream, PayloadOfTwoEmptyParagraphs) {
  TMathParaDocument doc;
  doc.AddList(std::make_unique<TMathAtomList>());
  doc.AddList(std::make_unique<TMathAtomList>());

  // Spells out the paragraph layout: the number of paragraphs, the data of each list, the centring
  // flag and the joined texts. The flag is true because a new document starts centred, and the
  // string is empty because no texts were set.
  TMathWriter expected;
  expected.WriteInteger(2);
  TMathAtomList().StoreData(expected);
  TMathAtomList().StoreData(expected);
  expected.WriteBoolean(true);
  expected.WriteString(u"");
  const TBytes bytes = StoreDocument(doc);
  EXPECT_EQ(bytes, expected.Bytes());
  EXPECT_EQ(bytes.size(), doc.SizeOfData());
}

TEST(MathParaDocumentStream, ParagraphsCentringAndTextsRoundTrip) {
  TMathParaDocument doc;
  doc.AddList(StoredFormula());
  doc.AddList(std::make_unique<TMathAtomList>());
  doc.AddList(StoredFormula());
  doc.SetCentered(false);
  // The empty text in the middle is the hard case. Each text ends with its own CR LF, so an empty
  // one leaves two breaks in a row and comes back as a line.
  doc.Texts() = {u"a", u"", u"b \u2603"};

  const TBytes bytes = StoreDocument(doc);
  EXPECT_EQ(bytes.size(), doc.SizeOfData());
  // The texts are one String, each text followed by CR LF.
  TMathWriter tail;
  tail.WriteBoolean(false);
  tail.WriteString(u"a\r\n\r\nb \u2603\r\n");
  // Makes sure the payload is at least as long as the tail, since the next line steps back that
  // many bytes from its end.
  ASSERT_GE(bytes.size(), tail.Bytes().size());
  EXPECT_TRUE(std::equal(tail.Bytes().begin(), tail.Bytes().end(), bytes.end() - tail.Bytes().size()));

  TMathParaDocument copy;
  // This paragraph must vanish on loading, which leaves three paragraphs and not four.
  copy.AddList(StoredFormula());
  LoadDocument(copy, bytes);
  EXPECT_EQ(copy.Count(), 3);
  EXPECT_FALSE(copy.Centered());
  EXPECT_EQ(copy.Texts(), doc.Texts());
  EXPECT_EQ(StoreDocument(copy), bytes);
}

TEST(MathDocumentStream, DamagedPayloadRaisesAndKeepsTheDocument) {
  TMathDocument source;
  source.List().Assign(*StoredFormula());
  source.SetText(u"source");
  const TBytes bytes = StoreDocument(source);

  TMathDocument doc;
  Fill(doc, Atoms(Leaf(u"kept")));
  doc.SetText(u"kept");
  const TBytes before = StoreDocument(doc);
  // Remembers the address of the root list, to show at the end that the failed loads did not swap
  // the list object for another one.
  TMathAtomList* const list = &doc.List();

  // Every cut, the text's included.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    TBytes damaged(bytes.begin(), bytes.begin() + cut);
    EXPECT_THROW(LoadDocument(doc, damaged), EMathReadException) << cut;
    ASSERT_EQ(StoreDocument(doc), before) << cut;
  }
  // A class tag no class bears.
  TBytes foreign = bytes;
  // Overwrites the tag with one of the same length, so the record keeps its size and its other
  // bytes. The failure then comes from the unknown class and not from data that ran out.
  const std::string tag = "opp";
  auto at = std::search(foreign.begin(), foreign.end(), tag.begin(), tag.end());
  ASSERT_NE(at, foreign.end());
  std::copy_n("qqq", 3, at);
  EXPECT_THROW(LoadDocument(doc, foreign), EMathReadException);
  EXPECT_EQ(StoreDocument(doc), before);
  EXPECT_EQ(&doc.List(), list);
  EXPECT_EQ(U8(doc.Text()), "kept");
}

TEST(MathParaDocumentStream, DamagedPayloadRaisesAndKeepsTheParagraphs) {
  TMathParaDocument source;
  source.AddList(StoredFormula());
  source.AddList(StoredFormula());
  source.Texts() = {u"one", u"two"};
  const TBytes bytes = StoreDocument(source);

  TMathParaDocument doc;
  doc.AddList(List(Atoms(Leaf(u"kept"))));
  // Centring and texts are given values of their own besides the list, so a partial load of any of
  // the three parts would show in the stored bytes.
  doc.SetCentered(false);
  doc.Texts() = {u"kept"};
  const TBytes before = StoreDocument(doc);

  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    TBytes damaged(bytes.begin(), bytes.begin() + cut);
    EXPECT_THROW(LoadDocument(doc, damaged), EMathReadException) << cut;
    ASSERT_EQ(StoreDocument(doc), before) << cut;
  }
  // A paragraph count larger than the payload can hold, and a negative one.
  for (int32_t count : {1000000, -1}) {
    // The payload is nothing but the count. A reader must reject it with the read exception and
    // leave the paragraphs as they were, for the huge count as for the negative one.
    TMathWriter w;
    w.WriteInteger(count);
    EXPECT_THROW(LoadDocument(doc, w.Bytes()), EMathReadException) << count;
    EXPECT_EQ(StoreDocument(doc), before) << count;
  }
}

TEST(MathParaDocumentStream, TextsSplitAtEveryLineBreak) {
  struct Case {
    const char16_t* text;
    std::vector<std::u16string> lines;
  };
  // A break ends a line, so a final one adds no empty line: "a\r\n" is one line and "\r\n" is one
  // empty line. CR LF counts as one break, while LF CR counts as two, which puts the empty line
  // between d and e in the last case.
  const Case cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\n", {u"a"}},
      {u"\r\n", {u""}},
      {u"\r\n\r\n", {u"", u""}},
      {u"a\r\nb\rc\nd\n\re", {u"a", u"b", u"c", u"d", u"", u"e"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitTextLines(c.text), c.lines) << U8(c.text);
}

// ---- copying ----

TEST(MathDocument, AssignFromParagraphsAndBack) {
  TMathParaDocument paragraphs;
  for (const char16_t* text : {u"a", u"b", u"c"}) {
    auto list = List(Atoms(Leaf(text), Leaf(u"+")));
    // Each paragraph gets a style, colour and background of its own and stops taking its font from
    // the parent, so the checks below can tell which of these survive the copying.
    list->SetParentStyle(false);
    list->SetStyle(TMathStyle::msScriptStyle);
    list->SetParentColor(false);
    list->SetColor(0x0000FF);
    list->SetParentBackground(false);
    list->SetBackground(0x00FFFF);
    list->SetParentFontname(false);
    paragraphs.AddList(std::move(list));
  }
  paragraphs.Texts() = {u"t1", u"t2", u"t3"};

  TMathDocument doc;
  Fill(doc, Atoms(Leaf(u"old")));
  doc.SetText(u"kept");
  // Several paragraphs become one nested list each under the root. The old atom goes, but the text
  // of the document stays, and the paragraph texts are not taken over.
  doc.Assign(paragraphs);
  ASSERT_EQ(doc.List().Count(), 3);
  EXPECT_EQ(U8(doc.Text()), "kept");
  EXPECT_EQ(U8(doc.AsText()), "a+b+c+");
  for (int i = 0; i < 3; ++i) {
    const TMathAtom* item = doc.List().Item(i);
    ASSERT_NE(dynamic_cast<const TMathAtomList*>(item), nullptr);
    // Style, colour and background go back to following the parent, while the font flag keeps the
    // value the paragraph had.
    EXPECT_TRUE(item->ParentStyle()) << i;
    EXPECT_TRUE(item->ParentColor()) << i;
    EXPECT_TRUE(item->ParentBackground()) << i;
    EXPECT_FALSE(item->ParentFontname()) << i;
    EXPECT_EQ(item->GetOwner(), &doc.List());
  }
  // The paragraphs are copies.
  EXPECT_FALSE(paragraphs.GetList(0)->ParentColor());

  // A single paragraph becomes the root list itself.
  TMathParaDocument one;
  one.AddList(List(Atoms(Leaf(u"x"), Leaf(u"y"))));
  one.GetList(0)->SetParentColor(false);
  // With one paragraph there is no nesting: its two atoms become the items of the root, so the
  // count is 2 and not 1, and the root takes over the paragraph's own colour flag.
  doc.Assign(one);
  EXPECT_EQ(doc.List().Count(), 2);
  EXPECT_FALSE(doc.List().ParentColor());
  EXPECT_EQ(U8(doc.AsText()), "xy");

  // And back: one paragraph, its text, centred.
  doc.SetText(u"x y");
  TMathParaDocument back;
  // Centring is switched off and a paragraph added beforehand, so that Assign has to reset the
  // first and replace the second.
  back.SetCentered(false);
  back.AddList(std::make_unique<TMathAtomList>());
  back.Assign(doc);
  EXPECT_EQ(back.Count(), 1);
  EXPECT_TRUE(back.Centered());
  EXPECT_EQ(back.Texts(), std::vector<std::u16string>{u"x y"});
  EXPECT_EQ(U8(back.AsText()), "xy");
  EXPECT_NE(back.GetList(0), &doc.List());

  TMathParaDocument twice;
  twice.Assign(paragraphs);
  EXPECT_EQ(StoreDocument(twice), StoreDocument(paragraphs));
  // Assigning a document to itself must not clear the source before it is copied; the stored bytes
  // show that nothing was lost.
  twice.Assign(twice);
  EXPECT_EQ(StoreDocument(twice), StoreDocument(paragraphs));
}

TEST(MathDocument, AssignClearAndExtract) {
  TMathDocument source;
  Fill(source, Atoms(Leaf(u"a"), Leaf(u"b")));
  source.SetText(u"a b");

  TMathDocument doc;
  doc.Assign(source);
  EXPECT_EQ(StoreDocument(doc), StoreDocument(source));
  // Different addresses show that the atoms were copied and are not shared between the two
  // documents.
  EXPECT_NE(doc.List().Item(0), source.List().Item(0));
  doc.Assign(doc);
  EXPECT_EQ(StoreDocument(doc), StoreDocument(source));

  std::unique_ptr<TMathDocument> fresh = doc.NewInstance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->IsEmpty());

  // Hands the atoms to the caller and leaves the document empty but usable. The text is separate
  // and stays, as it does after Clear.
  std::unique_ptr<TMathAtomList> taken = doc.ExtractList();
  EXPECT_EQ(taken->Count(), 2);
  EXPECT_TRUE(doc.IsEmpty());
  EXPECT_EQ(U8(doc.Text()), "a b");

  source.Clear();
  EXPECT_TRUE(source.IsEmpty());
  EXPECT_EQ(U8(source.Text()), "a b");

  TMathParaDocument paragraphs;
  // An index with no paragraph gives a null pointer, so callers can ask without checking the count
  // first.
  EXPECT_EQ(paragraphs.GetList(0), nullptr);
  EXPECT_FALSE(paragraphs.AddList(nullptr));
  auto owned = List(Atoms(List(Atoms(Leaf(u"a")))));
  auto* inner = static_cast<TMathAtomList*>(owned->Item(0));
  // The inner list already belongs to the outer one, so for a moment two unique_ptrs hold it.
  // AddList must refuse a list that has an owner and leave the pointer with the caller. The
  // release that follows gives up this second ownership, as otherwise the list would be deleted
  // twice.
  std::unique_ptr<TMathAtomList> alias(inner);
  EXPECT_FALSE(paragraphs.AddList(std::move(alias)));
  EXPECT_EQ(alias.get(), inner);  // refused, so still the caller's
  (void)alias.release();
  EXPECT_EQ(paragraphs.Count(), 0);
}

// ---- LaTeX ----

TEST(MathDocumentLatex, NativeAndMathJaxForms) {
  // The vector of unique_ptrs makes a case movable but not copyable. That is why the cases are
  // pushed one at a time and the loop below takes them by non-const reference, moving the atoms
  // out.
  struct Case {
    const char* name;
    std::vector<std::unique_ptr<TMathAtom>> atoms;
    M mode;
    const char* expected;
  };
  auto scripted = [] {
    auto a = Leaf(u"a");
    a->AddSuperscript(Leaf(u"2"));
    return a;
  };
  std::vector<Case> cases;
  cases.push_back({"native loses one pair of braces", Atoms(Leaf(u"a"), Leaf(u"b")), M::lcmNative, "a b"});
  cases.push_back({"MathJax keeps them", Atoms(Leaf(u"a"), Leaf(u"b")), M::lcmMathJax, "{a b}"});
  cases.push_back({"native, a scripted item", Atoms(scripted()), M::lcmNative, "a^{2}"});
  cases.push_back({"native, a lone nested group loses its braces", Atoms(List(Atoms(Leaf(u"a"), Leaf(u"b")))), M::lcmNative,
                   "a b"});
  // The definitions are given as \z and then \d and come out sorted. With definitions in front,
  // the native form keeps the outer braces that it drops in the cases above.
  cases.push_back({"native definitions first, sorted", Atoms(Leaf(u"a", {}, u"\\z"), Leaf(u"b", {}, u"\\d")),
                   M::lcmNative, "\\d \\z {a b}"});
  cases.push_back({"MathJax definitions first, sorted", Atoms(Leaf(u"a", {}, u"\\z"), Leaf(u"b", {}, u"\\d")),
                   M::lcmMathJax, "\\d \\z {a b}"});
  cases.push_back({"empty", {}, M::lcmNative, ""});
  for (Case& c : cases) {
    TMathDocument doc;
    Fill(doc, std::move(c.atoms));
    EXPECT_EQ(U8(doc.AsLatex(c.mode, false)), c.expected) << c.name;
  }
}

TEST(MathDocumentLatex, ClassicDocumentWithPackagesOnceAndDefinitions) {
  TMathDocument doc;
  auto colored = Leaf(u"c");
  colored->SetParentColor(false);
  colored->SetColor(0x563412);  // RGB 123456, a colour without a name
  // Two leaves ask for xfrac, yet the preamble names it once. The requested packages follow the
  // fixed ones in sorted order, so mathtools stands before xfrac although it was asked for later.
  Fill(doc, Atoms(Leaf(u"a", u"xfrac"), Leaf(u"b", u"mathtools"), std::move(colored), Leaf(u"d", u"xfrac")));
  const std::string head =
      "\\documentclass{article}\r\n"
      "\\usepackage{amsmath}\r\n"
      "\\usepackage{amssymb}\r\n"
      "\\usepackage{unicode-math}\r\n"
      "\\usepackage[dvipsnames]{xcolor}\r\n"
      "\\usepackage{mathtools}\r\n"
      "\\usepackage{xfrac}\r\n"
      "\\begin{document}\r\n"
      "\\definecolor{Color123456}{HTML}{123456}\r\n";
  // The colour is switched on before the coloured leaf and back to black after it, so that d is
  // not coloured too.
  const std::string body = "{a b \\color{Color123456} c \\color{black} d}";
  EXPECT_EQ(U8(doc.AsLatex(M::lcmClassic, false)),
            head + "\\begin{displaymath}\r\n" + body + "\r\n\\end{displaymath}\r\n\\end{document}");
  // The second argument selects the inline form, which changes the environment around the body and
  // leaves the head the same.
  EXPECT_EQ(U8(doc.AsLatex(M::lcmClassic, true)), head + "\\begin{math}\r\n" + body + "\r\n\\end{math}\r\n\\end{document}");

  // A formula that opens a display environment of its own is not wrapped.
  TMathDocument aligned;
  Fill(aligned, Atoms(Leaf(u"\\begin{align*}x&=1\\end{align*}")));
  const std::string alignedText = U8(aligned.AsLatex(M::lcmClassic, false));
  EXPECT_NE(alignedText.find("\\begin{document}\r\n\\begin{align*}x&=1\\end{align*}\r\n\\end{document}"),
            std::string::npos)
      << alignedText;
  EXPECT_EQ(alignedText.find("displaymath"), std::string::npos);
}

// ---- MathML and OMML ----

TEST(MathDocumentMathML, MathElementAroundTheRootList) {
  TMathDocument empty;
  EXPECT_EQ(U8(empty.AsMathML(false, false, false)),
            "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow></mrow></math>");
  // This switch is global, so it is set for one call and put back before the results are checked.
  // Left on, it would change the output for empty formulas in later tests. The call also asks for
  // the inline form, hence no display attribute.
  MathMLAllowEmpty = true;
  const std::u16string allowed = empty.AsMathML(false, false, true);
  MathMLAllowEmpty = false;
  EXPECT_EQ(U8(allowed), "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"></math>");

  TMathDocument doc;
  Fill(doc, Atoms(Leaf(u"a"), Leaf(u"<")));
  const std::u16string s = doc.AsMathML(true, true, true);
  EXPECT_EQ(U8(s),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><math xmlns=\"http://www.w3.org/1998/Math/MathML\">"
            "<mrow><mi>a</mi><mi>&lt;</mi></mrow></math>");
  for (const std::u16string& text : {s, empty.AsMathML(true, false, false), allowed}) {
    platform::XmlDocument xml;
    EXPECT_TRUE(xml.LoadFromString(text)) << U8(text);
  }
}

TEST(MathDocumentOMML, OMathElementWithNamespacesAndTopAtomSize) {
  TMathDocument doc;
  Fill(doc, Atoms(Leaf(u"a"), Leaf(u"b")));
  // Both leaves are plain runs and end in one run element. The font size is passed through
  // unchanged: 28 gives the value 28.
  const std::u16string run =
      u"<m:r><m:rPr></m:rPr><w:rPr><w:rFonts w:ascii=\"Cambria Math\" w:hAnsi=\"Cambria Math\"/>"
      u"<w:sz w:val=\"28\"/></w:rPr><m:t>ab</m:t></m:r>";
  EXPECT_EQ(U8(doc.AsOMML(false, false, u"Cambria Math", 28)), U8(u"<m:oMath>" + run + u"</m:oMath>"));
  const std::u16string full = doc.AsOMML(true, true, u"Cambria Math", 28);
  EXPECT_EQ(U8(full),
            U8(u"<?xml version=\"1.0\" encoding=\"utf-8\"?><m:oMath"
               u" xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
               u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
               u" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
               run + u"</m:oMath>"));
  platform::XmlDocument xml;
  EXPECT_TRUE(xml.LoadFromString(full));
  EXPECT_TRUE(xml.LoadFromString(TMathDocument().AsOMML(true, true, u"F", 24)));
  EXPECT_EQ(U8(doc.AsText()), "ab");
}

TEST(MathDocumentXml, EveryMathMLAndOMMLOutputOfStoredKindsParses) {
  auto delimiter = [](uint32_t c, TMathAtomClass cls, TDelimiterClass side) {
    auto op = TMathOperatorAtom::CreateAtom(nullptr, c, cls);
    op->SetStretchDelimiter(side);
    return op;
  };
  TMathDocument doc;
  doc.List().Assign(*StoredFormula());
  // The added atoms hold the characters XML reserves, namely angle brackets, ampersands and
  // quotes, as operators and inside text. An exporter that forgets to escape one of them produces
  // output that does not parse.
  Fill(doc, Atoms(delimiter('<', TMathAtomClass::macOpen, TDelimiterClass::dcLeft),
                  TMathAlphaAtom::CreateAtom(nullptr, 'a', TMathVariant::mvDefault),
                  delimiter('&', TMathAtomClass::macPunct, TDelimiterClass::dcMiddle),
                  TMathTextAtom::CreateAtom(nullptr, u"\"q\" <&>", {}, TMathVariant::mvDefault),
                  TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstAlignPoint, 0, true)));
  TMathParaDocument paragraphs;
  paragraphs.AddList(StoredFormula());
  paragraphs.AddList(std::make_unique<TMathAtomList>());
  // Fills the second paragraph in place after it was added; the document keeps owning the list.
  paragraphs.GetList(1)->Assign(doc.List());

  std::vector<std::u16string> outputs;
  // Four combinations for two documents give eight MathML outputs, and two OMML outputs follow, so
  // ten strings are parsed.
  for (bool office : {false, true})
    for (bool inline_ : {false, true}) {
      outputs.push_back(doc.AsMathML(true, office, inline_));
      outputs.push_back(paragraphs.AsMathML(true, office, inline_));
    }
  outputs.push_back(doc.AsOMML(true, true, u"Cambria Math", 24));
  outputs.push_back(paragraphs.AsOMML(true, true, u"center", u"Cambria Math", 24));
  for (const std::u16string& text : outputs) {
    platform::XmlDocument xml;
    platform::XmlLoadResult r = xml.LoadFromString(text);
    EXPECT_TRUE(r) << U8(r.message) << " in " << U8(text);
  }
}

// ---- paragraphs ----

std::unique_ptr<TMathParaDocument> Paragraphs(std::vector<std::vector<const char16_t*>> texts) {
  auto doc = std::make_unique<TMathParaDocument>();
  for (const auto& paragraph : texts) {
    auto list = std::make_unique<TMathAtomList>();
    for (const char16_t* text : paragraph) list->AddAtom(Leaf(text));
    doc->AddList(std::move(list));
  }
  return doc;
}

// A break is written only once some text stands before it. After "a", the empty paragraph still
// adds its break, giving two in a row, while an empty first paragraph adds none.
TEST(MathParaDocument, PlainTextJoinsParagraphsOnceThereIsText) {
  EXPECT_EQ(U8(Paragraphs({{u"a"}, {}, {u"b"}})->AsText()), "a\r\n\r\nb");
  EXPECT_EQ(U8(Paragraphs({{}, {u"b"}})->AsText()), "b");
  EXPECT_EQ(U8(Paragraphs({{u"a", u"c"}, {u"b"}})->AsText()), "ac\r\nb");
  EXPECT_EQ(U8(Paragraphs({})->AsText()), "");
}

TEST(MathParaDocument, LatexOfAllParagraphs) {
  auto doc = Paragraphs({{u"a", u"b"}, {u"c"}});
  doc->GetList(1)->AddAtom(Leaf(u"d", u"xfrac", u"\\def"));
  EXPECT_EQ(U8(doc->AsLatex(M::lcmNative, false)), "a b\r\nc d");
  // The MathJax form is one formula: the definitions come first and a LaTeX line break joins the
  // braced paragraphs. The native form above separates paragraphs by CR LF and drops the braces of
  // each.
  EXPECT_EQ(U8(doc->AsLatex(M::lcmMathJax, false)), "\\def {a b} \\\\ {c d}");
  // The packages and definitions of all paragraphs are gathered into one head, while each
  // paragraph gets a math environment of its own.
  EXPECT_EQ(U8(doc->AsLatex(M::lcmClassic, true)),
            "\\documentclass{article}\r\n\\usepackage{amsmath}\r\n\\usepackage{amssymb}\r\n"
            "\\usepackage{unicode-math}\r\n\\usepackage[dvipsnames]{xcolor}\r\n\\usepackage{xfrac}\r\n"
            "\\begin{document}\r\n\\def\r\n"
            "\\begin{math}\r\n{a b}\r\n\\end{math}\r\n"
            "\\begin{math}\r\n{c d}\r\n\\end{math}\r\n"
            "\r\n\\end{document}");
  // Without paragraphs the result is empty text, not a LaTeX document with an empty body.
  EXPECT_EQ(U8(Paragraphs({})->AsLatex(M::lcmClassic, false)), "");
}

TEST(MathParaDocument, MathMLAndOMMLOfAllParagraphs) {
  auto doc = Paragraphs({{u"a"}, {u"b", u"c"}});
  const std::u16string mathml = doc->AsMathML(true, false, false);
  // A newline mspace stands between the paragraphs, inside a single math element.
  EXPECT_EQ(U8(mathml),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><math xmlns=\"http://www.w3.org/1998/Math/MathML\" "
            "display=\"block\"><mrow><mi>a</mi></mrow><mspace linebreak=\"newline\"></mspace>"
            "<mrow><mrow><mi>b</mi><mi>c</mi></mrow></mrow></math>");
  EXPECT_EQ(U8(Paragraphs({})->AsMathML(false, true, true)),
            "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mrow></mrow></math>");

  const std::u16string omml = doc->AsOMML(true, true, u"centerGroup", u"F", 24);
  platform::XmlDocument xml;
  ASSERT_TRUE(xml.LoadFromString(mathml));
  ASSERT_TRUE(xml.LoadFromString(omml)) << U8(omml);
  const std::u16string bare = doc->AsOMML(false, false, u"left", u"F", 24);
  const std::u16string sized = u"<w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/><w:sz w:val=\"24\"/></w:rPr>";
  // Each paragraph keeps its own m:oMath inside the shared m:oMathPara, so b and c join in one run
  // but a does not join them. The third argument of AsOMML is written as the justification.
  EXPECT_EQ(U8(bare), U8(u"<m:oMathPara><m:oMathParaPr><m:jc m:val=\"left\"/></m:oMathParaPr><m:oMath><m:r><m:rPr>"
                         u"</m:rPr>" + sized + u"<m:t>a</m:t></m:r></m:oMath><m:oMath><m:r><m:rPr></m:rPr>" + sized +
                         u"<m:t>bc</m:t></m:r></m:oMath></m:oMathPara>"));
}


// ---- images ----

namespace image_testing {

// A box of fixed size drawn in the current text colour, with ink overhanging to the left.
class TInkBoxViewInfo : public TCustomMathViewInfo {
 public:
  using TCustomMathViewInfo::TCustomMathViewInfo;
  // This method and GetRect are defined further down, because they read fields of TInkBoxAtom,
  // which is not yet declared here.
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo&, const TLayoutWidth&) override;
  TRect GetRect() const override;
  void DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& L, bool, bool, const TRect&, bool) override {
    // GetRect is relative to the atom, so the drawing offset is added to all four sides.
    // Overhanging ink is included, as the rectangle is already widened.
    const TRect r = GetRect();
    if (L.DC) L.FillRectByColor({r.Left + AX, r.Top + AY, r.Right + AX, r.Bottom + AY}, L.DC->GetTextColor());
  }
  void BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& L, TMathStringList&,
                     std::u16string& AText) override {
    const TRect r = GetRect();
    AText += SvgFillRect({r.Left + AX, r.Top + AY, r.Right + AX, r.Bottom + AY}, GetDrawColor(L));
  }
};

class TInkBoxAtom : public TMathAtom {
 public:
  explicit TInkBoxAtom(TMathAtom* AOwner = nullptr) : TMathAtom(AOwner) {}
  TInkBoxAtom(TLayoutData ABox, int32_t AOverhang) : Box(ABox), Overhang(AOverhang) {}
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override {
    return std::make_unique<TInkBoxAtom>(AOwner);
  }
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override { return std::make_unique<TInkBoxViewInfo>(this); }
  TMathAtomClass GetAtomClass(int) const override { return TMathAtomClass::macOrd; }
  TLayoutData Box;
  int32_t Overhang = 0;
  bool EighthInch = false;  // as wide as an eighth of an inch at the layout's resolution

 protected:
  // An atom made by NewInstance has no box or overhang of its own; they arrive here. A field added
  // to the class has to be added here too, or copies lose it.
  void DoAssign(const TMathAtom& ASource) override {
    TMathAtom::DoAssign(ASource);
    if (const auto* s = dynamic_cast<const TInkBoxAtom*>(&ASource)) {
      Box = s->Box;
      Overhang = s->Overhang;
      EighthInch = s->EighthInch;
    }
  }
};

inline TLayoutData TInkBoxViewInfo::CalcBaseLayout(const TEquationLayoutInfo& L, const TLayoutWidth&) {
  const auto* atom = static_cast<TInkBoxAtom*>(FAtom);
  TLayoutData box = atom->Box;
  // Ties the width to the layout resolution: 96 pixels per inch give 12, 192 give 24 and 384 give
  // 48. A fixed box can't show whether a scale was applied.
  if (atom->EighthInch) box.Width = L.PixelsPerInch / 8;
  return box;
}

// Moves only the left side of the ink outwards. The layout box keeps its width, so the ink reaches
// outside the space the formula reserves.
inline TRect TInkBoxViewInfo::GetRect() const {
  TRect r = TCustomMathViewInfo::GetRect();
  r.Left -= static_cast<TInkBoxAtom*>(FAtom)->Overhang;
  return r;
}

}  // namespace image_testing

using image_testing::TInkBoxAtom;

class MathDocumentImage : public ::testing::Test {
 protected:
  MathDocumentImage() {
    props.SetFontname(u"Latin Modern Math");
    props.SetFontsizeDouble(24);
  }
  // Two boxes side by side: widths 20 and 30 make 50, the larger height above the baseline is 12
  // and the larger depth below it is 4. The overhang applies to the first box. Inside the fixture
  // this name hides the free function Fill.
  void Fill(int32_t AOverhang = 0) {
    doc.List().AddAtom(std::make_unique<TInkBoxAtom>(TLayoutData{10, 3, 20, 0}, AOverhang));
    doc.List().AddAtom(std::make_unique<TInkBoxAtom>(TLayoutData{12, 4, 30, 0}, 0));
  }
  std::unique_ptr<platform::Image> Bitmap(int32_t AGap = 5) {
    return doc.AsBitmap(props, true, TTeXSize::Empty(), 96, AGap);
  }
  TEquationProperties props;
  TMathDocument doc;
};

TEST_F(MathDocumentImage, BitmapIsTheBoxWithTwoGapsFilledWithTheBackground) {
  Fill();
  auto image = Bitmap();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width(), 50 + 2 * 5);
  EXPECT_EQ(image->Height(), 12 + 4 + 2 * 5);
  EXPECT_EQ(image->Pixel(1, 1), 0xFFFFFFFFu);  // no background: white
  // With a gap of 5 the baseline lies at 5 + 12 = 17. The point is 5 pixels into the first box and
  // 5 above the baseline, well within its height of 10.
  EXPECT_EQ(image->Pixel(5 + 5, 5 + 12 - 5), 0xFF000000u);  // the first box, in the text colour
  props.SetBackgroundColor(0x00FF00);
  // The properties hold red in the lowest byte, while Pixel returns it above green and blue. So
  // 0x0000FF is red and is read back as 0xFFFF0000.
  props.SetTextColor(0x0000FF);
  image = Bitmap();
  EXPECT_EQ(image->Pixel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(image->Pixel(5 + 5, 5 + 12 - 5), 0xFFFF0000u);  // default colour: the text colour
}

// A formula whose picture would be larger than an image file holds (each side within what an
// image holds, the pixels in all far beyond) is refused before its pixels are made.
TEST_F(MathDocumentImage, NoBitmapLargerThanAnImageFileHolds) {
  // One box 20000 wide and 20000 high comes to 400 million pixels.
  doc.List().AddAtom(std::make_unique<TInkBoxAtom>(TLayoutData{20000, 0, 20000, 0}, 0));
  // A caller that takes any size is still refused; one that refuses the size itself is asked
  // first and gets no picture.
  const auto any = [](int32_t, int32_t) { return true; };
  try {
    (void)doc.AsBitmap(props, true, TTeXSize::Empty(), 96, 0, any);
    ADD_FAILURE() << "a picture of 20000 x 20000 pixels was made";
  } catch (const EMathException& e) {
    EXPECT_EQ(e.Message(), u"The formula is too large for an image");
  }
  EXPECT_THROW((void)Bitmap(0), EMathException);
  // The callback is asked before the size limit is applied. A refusal from it gives a null
  // picture, where the same formula raises an exception otherwise.
  EXPECT_EQ(doc.AsBitmap(props, true, TTeXSize::Empty(), 96, 0, [](int32_t, int32_t) { return false; }), nullptr);
}

TEST_F(MathDocumentImage, BitmapIsWidenedToTheInk) {
  Fill(7);
  auto image = Bitmap(2);
  // The overhang of 7 is added to the box width of 50 before the two gaps, which gives 61. Without
  // it the ink would run into the gap.
  EXPECT_EQ(image->Width(), 7 + 50 + 2 * 2);
  EXPECT_EQ(image->Height(), 12 + 4 + 2 * 2);
  // The overhanging ink starts at the gap.
  EXPECT_EQ(image->Pixel(2, 2 + 12 - 5), 0xFF000000u);
  EXPECT_EQ(image->Pixel(1, 2 + 12 - 5), 0xFFFFFFFFu);
}

TEST_F(MathDocumentImage, EmptyFormulaGivesNoPixelsAndNoSvgElement) {
  // An empty formula gets no gaps either: the picture is 0 by 0, not 10 by 10. The SVG likewise
  // has no element, just the XML declaration when that is asked for.
  auto image = Bitmap();
  EXPECT_EQ(image->Width(), 0);
  EXPECT_EQ(image->Height(), 0);
  EXPECT_EQ(doc.AsSVG(true, true, props, true, TTeXSize::Empty(), 1, 96, 5), std::u16string(kXmlDeclaration));
  EXPECT_EQ(doc.AsSVG(false, true, props, true, TTeXSize::Empty(), 1, 96, 5), u"");
}

TEST_F(MathDocumentImage, SvgParsesAndHasTheBitmapsSize) {
  Fill(7);
  props.SetTextColor(0x0000FF);
  // The ampersand in the link has to be escaped in the attribute, or the parse below fails.
  doc.List().Item(1)->SetHyperlink(u"https://example.org/?a=1&b=2");
  const std::u16string svg = doc.AsSVG(true, true, props, true, TTeXSize::Empty(), 1, 96, 2);
  platform::XmlDocument xml;
  const platform::XmlLoadResult r = xml.LoadFromString(svg);
  ASSERT_TRUE(r) << U8(r.message) << " in " << U8(svg);
  const platform::XmlNode* root = xml.DocumentElement();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->LocalName(), u"svg");
  // The same sums as for the bitmap: 7 + 50 + 2 * 2 = 61 wide and 12 + 4 + 2 * 2 = 20 high.
  EXPECT_EQ(root->FindAttributeByName(u"width")->Value(), u"61");
  EXPECT_EQ(root->FindAttributeByName(u"height")->Value(), u"20");
  EXPECT_EQ(root->FindAttributeByName(u"viewBox")->Value(), u"0 0 61 20");
  // Default colours: the text colour, and the link colour inside a link.
  EXPECT_NE(svg.find(u"red"), std::u16string::npos) << U8(svg);
  EXPECT_NE(svg.find(u"blue"), std::u16string::npos) << U8(svg);
  // Without the svg element only the paths are written.
  const std::u16string bare = doc.AsSVG(false, false, props, true, TTeXSize::Empty(), 1, 96, 2);
  EXPECT_EQ(bare.find(u"<svg"), std::u16string::npos);
  // The bare output must stand unchanged at the very end of the full one, followed by nothing but
  // the closing svg tag, whose six characters are subtracted here.
  EXPECT_EQ(svg.find(bare), svg.size() - bare.size() - 6);
}

TEST_F(MathDocumentImage, SvgScalesTheResolution) {
  // A box as wide as an eighth of an inch: 12 pixels at 96 dpi, 48 at four times that.
  auto box = std::make_unique<TInkBoxAtom>(TLayoutData{10, 3, 0, 0}, 0);
  box->EighthInch = true;
  doc.List().AddAtom(std::move(box));
  const std::u16string one = doc.AsSVG(false, true, props, true, TTeXSize::Empty(), 1, 96, 0);
  EXPECT_NE(one.find(u"width=\"12\""), std::u16string::npos) << U8(one);
  // The scale multiplies the resolution used for the layout: 4 * 96 = 384 pixels per inch, and an
  // eighth of that is 48.
  const std::u16string four = doc.AsSVG(false, true, props, true, TTeXSize::Empty(), 4, 96, 0);
  EXPECT_NE(four.find(u"width=\"48\""), std::u16string::npos) << U8(four);
  // The bitmap has no scale, so its resolution is passed directly: 192 / 8 = 24, with no gap
  // added.
  EXPECT_EQ(doc.AsBitmap(props, true, TTeXSize::Empty(), 192, 0)->Width(), 24);
}

}  // namespace
}  // namespace formulant
