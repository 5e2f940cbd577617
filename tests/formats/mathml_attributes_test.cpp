/*
 * Checks the way MathML attributes take from an XML node to an atom. Element parses a one-tag
 * text, the functions under test read its node and write to a fresh atom, and the atom's getters
 * show what arrived. Lookup of a single attribute comes first, then links and colours, then
 * variant and size, and last the wrapping of a base that already has scripts. The order of calls
 * matters: an element's own attributes go onto the atom before the inherited ones, which only fill
 * what is still missing.
 */
#include "formats/mathml/mathml_attributes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "atoms/list/math_list.h"
#include "formats/mathml/mathml_atom_attributes.h"
#include "formats/mathml/mathml_exception.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"

namespace formulant {
namespace {

// The tables expect these for names and hex forms alike. A three-digit form doubles its digits, so
// '#00F' reads as 0, 0, 255 and must equal kBlue.
constexpr TColor kRed = RGBColor(255, 0, 0);
constexpr TColor kBlue = RGBColor(0, 0, 255);
constexpr TColor kLime = RGBColor(0, 255, 0);

// Keeps the parsed document alive beside the node taken from it: Node() refers into doc_, so an
// Element has to outlive every use of its node.
class Element {
 public:
  explicit Element(std::u16string_view xml) {
    auto r = doc_.LoadFromString(xml);
    // ASSERT_TRUE needs a function that returns void and does not compile in a constructor, so a
    // text that fails to parse is recorded with EXPECT_TRUE and the parser's message.
    EXPECT_TRUE(r.ok) << Utf16ToUtf8(r.message);
  }
  const platform::XmlNode& Node() const { return *doc_.DocumentElement(); }

 private:
  platform::XmlDocument doc_;
};

// The values inside are quoted with ', which keeps the C++ literals free of escapes. An empty list
// gives "<mi />", which is still well formed.
std::u16string Tag(std::u16string_view attributes) { return u"<mi " + std::u16string(attributes) + u"/>"; }

// An atom kind that keeps the variant it is given, as the character kinds do.
class TVariantAtom : public TMathAtom {
 public:
  using TMathAtom::TMathAtom;
  // Gives the same kind as this one, so that an atom made through the base class pointer keeps its
  // variant too.
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override {
    return std::make_unique<TVariantAtom>(AOwner);
  }
  TMathVariant GetVariant() const override { return FVariant; }
  // Stores the variant for GetVariant, then lets the base do its own part. This override passes
  // nothing on to the scripts itself.
  void SetVariant(TMathVariant AVariant) override {
    FVariant = AVariant;
    TMathAtom::SetVariant(AVariant);
  }

 private:
  TMathVariant FVariant = TMathVariant::mvDefault;
};

TEST(MathMLAttributes, Lookup) {
  struct Case {
    std::u16string_view xml;
    std::optional<std::u16string> value;
  };
  // In the 'open' row the tab and line feed are character references, which XML does not turn into
  // blanks as it does literal ones. The single blank in "a b" therefore shows that the lookup
  // itself collapses inner white space, besides trimming the ends.
  const Case cases[] = {
      {u"<mi mathcolor='red'/>", u"red"},
      {u"<mi mathcolor='  #f00 \t\n'/>", u"#f00"},
      {u"<mi open='a &#9;&#10; b'/>", u"a b"},
      {u"<mi/>", std::nullopt},
      {u"<mi MathColor='red'/>", std::nullopt},  // names are case-sensitive
      // In the MathML namespace before no namespace, whatever the order.
      {u"<mi xmlns:m='http://www.w3.org/1998/Math/MathML' mathcolor='red' m:mathcolor='blue'/>", u"blue"},
      {u"<mi xmlns:m='http://www.w3.org/1998/Math/MathML' m:mathcolor='blue' mathcolor='red'/>", u"blue"},
      {u"<mi xmlns:m='HTTP://WWW.W3.ORG/1998/MATH/MATHML' m:mathcolor='blue'/>", u"blue"},
      // Attributes of another namespace are not MathML's.
      {u"<mi xmlns:o='urn:other' o:mathcolor='red'/>", std::nullopt},
      {u"<mi xmlns:o='urn:other' o:mathcolor='red' mathcolor='blue'/>", u"blue"},
      // A default namespace does not apply to attributes.
      {u"<math xmlns='http://www.w3.org/1998/Math/MathML' mathcolor='red'/>", u"red"},
  };
  for (const auto& c : cases) {
    Element e(c.xml);
    // The attribute to ask for is picked from the text of the case: "open" anywhere in it selects
    // that name, otherwise mathcolor is asked for. A new case for mathcolor must not contain
    // "open".
    auto name = std::u16string_view(c.xml).find(u"open") != std::u16string_view::npos ? u"open" : u"mathcolor";
    EXPECT_EQ(GetMathMLAttribute(e.Node(), name), c.value) << Utf16ToUtf8(c.xml);
  }
  // The address is compared without case but as a whole: one trailing slash makes it a different
  // namespace.
  EXPECT_TRUE(IsMathMLNamespaceURI(u"http://www.w3.org/1998/Math/MathML"));
  EXPECT_TRUE(IsMathMLNamespaceURI(u"http://www.w3.org/1998/math/mathml"));
  EXPECT_FALSE(IsMathMLNamespaceURI(u"http://www.w3.org/1998/Math/MathML/"));
  EXPECT_FALSE(IsMathMLNamespaceURI(u""));
}

TEST(MathMLAttributes, CommonAttributesOntoAnAtom) {
  struct Case {
    std::u16string_view attributes;
    std::u16string_view hyperlink;
    // False means the atom still takes its colour from its parent. ownBackground below works the
    // same way, and 'Transparent' sets it to true although the colour shown is clNone: a
    // background given as transparent differs from none given.
    bool ownColor;
    TColor color;  // the colour the atom shows
    bool ownBackground;
    TColor background;
  };
  const Case cases[] = {
      {u"", u"", false, clDefault, false, clNone},
      {u"href='https://example.org/a'", u"https://example.org/a", false, clDefault, false, clNone},
      {u"mathcolor='red'", u"", true, kRed, false, clNone},
      {u"mathcolor='#00F'", u"", true, kBlue, false, clNone},
      {u"mathbackground='#00ff00'", u"", false, clDefault, true, kLime},
      {u"mathbackground='Transparent'", u"", false, clDefault, true, clNone},
      {u"mathcolor='blue' mathbackground='red'", u"", true, kBlue, true, kRed},
      // On a link the colour is the link's colour.
      {u"href='#x' mathcolor='red'", u"#x", true, kRed, false, clNone},
  };
  for (const auto& c : cases) {
    const auto what = Utf16ToUtf8(c.attributes);
    Element e(Tag(c.attributes));
    TMathAtom atom;
    ApplyCommonAttributes(e.Node(), &atom);
    EXPECT_EQ(atom.GetHyperlink(), c.hyperlink) << what;
    // The hyperlink property has to be listed exactly when there is a link, so a case without href
    // must not leave an empty one behind.
    EXPECT_EQ(atom.GetProperties().Contains(TMathAtomProperty::mapHyperlink), !c.hyperlink.empty()) << what;
    EXPECT_EQ(atom.GetParentColorEx(), !c.ownColor) << what;
    EXPECT_EQ(atom.GetColor(), c.color) << what;
    EXPECT_EQ(atom.ParentBackground(), !c.ownBackground) << what;
    bool none = false;
    EXPECT_EQ(atom.GetBackground(none), c.background) << what;
  }
}

TEST(MathMLAttributes, LinkColourReachesWhatTheLinkHolds) {
  // A coloured link: the atom and what it holds show the given colour, not the default
  // link colour, and the link's text colour is left alone.
  Element e(Tag(u"href='#x' mathcolor='red'"));
  TMathAtom atom;
  // The superscript has no attributes of its own, so the red it shows at the end can only have
  // come from the link.
  atom.AddSuperscript(std::make_unique<TMathAtom>());
  ApplyCommonAttributes(e.Node(), &atom);
  EXPECT_FALSE(atom.ParentHyperlinkColor());
  EXPECT_EQ(atom.HyperlinkColor(), kRed);
  // ParentColor looks at the text colour alone, while GetParentColorEx in the test above turns
  // false for a link with a colour as well.
  EXPECT_TRUE(atom.ParentColor());
  EXPECT_EQ(atom.GetSuperscript()->GetColor(), kRed);
}

// The message quotes the value after trimming, so ' #GGG ' is reported as "#GGG". The word
// transparent is refused here for mathcolor, although mathbackground accepts it.
TEST(MathMLAttributes, InvalidColours) {
  struct Case {
    std::u16string_view attributes;
    const char* message;
  };
  const Case cases[] = {
      {u"mathcolor='transparent'", "Invalid color \"transparent\""},
      {u"mathcolor='#12345'", "Invalid color \"#12345\""},
      {u"mathcolor='darkgray'", "Invalid color \"darkgray\""},
      {u"mathcolor=''", "Invalid color \"\""},
      {u"mathbackground='bogus'", "Invalid color \"bogus\""},
      {u"mathbackground=' #GGG '", "Invalid color \"#GGG\""},
  };
  for (const auto& c : cases) {
    Element e(Tag(c.attributes));
    TMathAtom atom;
    // Stays in place when nothing is thrown, so an accepted colour fails the comparison with a
    // readable text.
    std::string message = "<none>";
    try {
      ApplyCommonAttributes(e.Node(), &atom);
    } catch (const EMathMLException& ex) {
      message = Utf16ToUtf8(ex.Message());
    }
    EXPECT_EQ(message, c.message) << Utf16ToUtf8(c.attributes);
  }
  // Without an atom the values are not looked at.
  Element bad(Tag(u"mathcolor='transparent' mathbackground='bogus'"));
  EXPECT_NO_THROW(ApplyCommonAttributes(bad.Node(), nullptr));
  EXPECT_NO_THROW(ApplyInheritedCommonAttributes(bad.Node(), nullptr));
}

TEST(MathMLAttributes, InheritedCommonAttributesFillOnlyWhatIsMissing) {
  Element row(Tag(u"href='#row' mathcolor='red' mathbackground='blue'"));

  TMathAtom plain;
  ApplyInheritedCommonAttributes(row.Node(), &plain);
  EXPECT_EQ(plain.GetHyperlink(), u"#row");
  EXPECT_EQ(plain.GetColor(), kRed);
  bool none = false;
  EXPECT_EQ(plain.GetBackground(none), kBlue);

  // A cell with its own values keeps them.
  Element cellElement(Tag(u"href='#cell' mathcolor='lime' mathbackground='transparent'"));
  TMathAtom cell;
  ApplyCommonAttributes(cellElement.Node(), &cell);
  ApplyInheritedCommonAttributes(row.Node(), &cell);
  EXPECT_EQ(cell.GetHyperlink(), u"#cell");
  EXPECT_EQ(cell.GetColor(), kLime);
  EXPECT_EQ(cell.GetBackground(none), clNone);
  // The cell's 'transparent' counts as a value of its own: the row's blue must not replace it, and
  // the flag reports that there is no background to paint.
  EXPECT_TRUE(none);

  // A value that is not used is not examined.
  Element badRow(Tag(u"mathcolor='bogus' mathbackground='bogus'"));
  EXPECT_NO_THROW(ApplyInheritedCommonAttributes(badRow.Node(), &cell));
  // This atom has no colour yet, so the row's value is needed, gets parsed and raises the error
  // that the filled cell never reached.
  TMathAtom fresh;
  EXPECT_THROW(ApplyInheritedCommonAttributes(badRow.Node(), &fresh), EMathMLException);
}

TEST(MathMLAttributes, TokenStyleOntoAnAtom) {
  TVariantAtom atom;
  atom.AddSubscript(std::make_unique<TVariantAtom>());

  // Nothing given: nothing changes.
  ApplyTokenStyle(&atom, TMStyleProperties::Default());
  EXPECT_EQ(atom.GetVariant(), TMathVariant::mvDefault);
  EXPECT_TRUE(atom.DefaultSize());

  // The Set flags say which values were given, and the defaults applied above had none of them.
  // With msCustom the size itself comes from MathSizeEx, here 13 points.
  TMStyleProperties style;
  style.SetMathVariant = true;
  style.MathVariant = TMathVariant::mvDoubleStruck;
  style.SetMathSize = true;
  style.MathSize = TMathSize::msCustom;
  style.MathSizeEx = TMathSizeEx::GetSizeEx(13, TSizeDimension::sdPoint);
  ApplyTokenStyle(&atom, style);
  EXPECT_EQ(atom.GetVariant(), TMathVariant::mvDoubleStruck);
  EXPECT_FALSE(atom.DefaultSize());
  EXPECT_EQ(atom.GetAtomSize(), TMathSize::msCustom);
  EXPECT_DOUBLE_EQ(atom.GetAtomSizeEx().Value, 13);
  EXPECT_EQ(atom.GetAtomSizeEx().Dimension, TSizeDimension::sdPoint);
  // The scripts take them too.
  EXPECT_EQ(atom.GetSubscript()->GetVariant(), TMathVariant::mvDoubleStruck);
  EXPECT_EQ(atom.GetSubscript()->GetAtomSize(), TMathSize::msCustom);

  EXPECT_NO_THROW(ApplyTokenStyle(nullptr, style));
}

TEST(MathMLAttributes, ElementReaderOrder) {
  // <mstyle mathvariant='bold' mathsize='big'> <mi mathvariant='italic' mathcolor='red'/> ...:
  // the element's own token style wins over the inherited one, the rest passes through.
  Element mstyle(u"<mstyle mathvariant='bold' mathsize='big'/>");
  Element mi(Tag(u"mathvariant='italic' mathcolor='red' href='#h'"));
  TMStyleProperties inherited;
  ReadMstyleAttributes(mstyle.Node(), inherited);

  TVariantAtom atom;
  // A copy, so that the mi's italic replaces bold for this element only and inherited still holds
  // the mstyle's values for its siblings. After the read, own is italic from the mi and big from
  // the mstyle, and big arrives as msLarge1.
  TMStyleProperties own = inherited;
  ApplyCommonAttributes(mi.Node(), &atom);
  ReadTokenStyleAttributes(mi.Node(), own);
  ApplyTokenStyle(&atom, own);
  EXPECT_EQ(atom.GetVariant(), TMathVariant::mvItalic);
  EXPECT_EQ(atom.GetAtomSize(), TMathSize::msLarge1);
  EXPECT_EQ(atom.GetHyperlink(), u"#h");
  EXPECT_EQ(atom.GetColor(), kRed);
}

// A base is wrapped only when it already has a script on a side that is about to get one: post
// stands for sub and superscript, pre for the prescripts. Sub with post is wrapped; Sub with pre
// alone is not, since the two do not collide.
TEST(MathMLAttributes, WrapScriptedBase) {
  enum Scripts { None, Sub, Sup, PreSub, PreSup };
  struct Case {
    Scripts scripts;
    bool post;
    bool pre;
    bool wrapped;
  };
  const Case cases[] = {
      {None, true, true, false},   {Sub, true, false, true},     {Sup, true, false, true},
      {Sub, false, true, false},   {PreSub, true, false, false}, {PreSub, false, true, true},
      {PreSup, true, true, true},  {Sup, true, true, true},      {Sup, false, false, false},
  };
  for (const auto& c : cases) {
    auto atom = std::make_unique<TMathAtom>();
    switch (c.scripts) {
      case None: break;
      case Sub: atom->AddSubscript(std::make_unique<TMathAtom>()); break;
      case Sup: atom->AddSuperscript(std::make_unique<TMathAtom>()); break;
      case PreSub: atom->AddPreSubscript(std::make_unique<TMathAtom>()); break;
      case PreSup: atom->AddPreSuperscript(std::make_unique<TMathAtom>()); break;
    }
    // Taken before the move, because the unique_ptr is empty afterwards and the checks need to
    // recognise the same atom in the result.
    TMathAtom* base = atom.get();
    auto result = WrapScriptedBase(std::move(atom), c.post, c.pre);
    ASSERT_NE(result, nullptr);
    if (!c.wrapped) {
      // Unwrapped means that the very same atom comes back, not a copy. The message prints three
      // numbers in a row, so Sub with post alone reads 110.
      EXPECT_EQ(result.get(), base) << c.scripts << c.post << c.pre;
      continue;
    }
    // The wrapper is a list with the base as its only item and owner of it. It has no scripts
    // itself, which leaves room for the new ones outside the base's own.
    auto* list = dynamic_cast<TMathAtomList*>(result.get());
    ASSERT_NE(list, nullptr) << c.scripts << c.post << c.pre;
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Item(0), base);
    EXPECT_EQ(base->GetOwner(), list);
    EXPECT_FALSE(list->HaveScripts());
    EXPECT_EQ(base->CountScripts(), 1);  // the base keeps its own scripts
  }
  EXPECT_EQ(WrapScriptedBase(nullptr, true, true), nullptr);
}

}  // namespace
}  // namespace formulant
