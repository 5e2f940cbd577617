/*
 * Loads XML into an XmlDocument and checks either the resulting node tree or the message, line and
 * column of the fault. LoadFromString takes UTF-16 text, while LoadFromBytes must first work out
 * an encoding, which Encoding() then reports. Most tests run a table of cases with a fresh
 * document for each, and SCOPED_TRACE names the failing case. Nodes are read through raw pointers
 * into the document's tree, so the tests use them only while that document is alive and not loaded
 * again. Small helpers build the byte input, turn UTF-16 into printable text and pick out element
 * children.
 */
#include "platform/xml_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace formulant::platform {
namespace {

constexpr std::u16string_view kMathMLNs = u"http://www.w3.org/1998/Math/MathML";

// A plain literal turned into a string_view ends at its first NUL. Cases that need a NUL inside
// therefore pass a std::string with an explicit length, such as 14 for the tags of math around one
// NUL (6 + 1 + 7).
std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Writes the code units as they come, without checking surrogates, so a case can also hold an
// unpaired one. U+00E9 becomes E9 00 in little-endian order and 00 E9 in big-endian order. The
// byte-order mark goes through the same put(), which gives FF FE or FE FF.
std::vector<uint8_t> Utf16Bytes(std::u16string_view s, bool big_endian, bool bom) {
  std::vector<uint8_t> out;
  auto put = [&](char16_t c) {
    const auto lo = static_cast<uint8_t>(c & 0xFF);
    const auto hi = static_cast<uint8_t>(c >> 8);
    out.push_back(big_endian ? hi : lo);
    out.push_back(big_endian ? lo : hi);
  };
  if (bom) put(0xFEFF);
  for (char16_t c : s) put(c);
  return out;
}

// Has no switch for a byte-order mark: a case that wants one starts its text with U+FEFF.
std::vector<uint8_t> Utf32Bytes(std::u32string_view s, bool big_endian) {
  std::vector<uint8_t> out;
  for (char32_t c : s) {
    for (int k = 0; k < 4; ++k) {
      // Big-endian takes the highest byte first (shifts 24, 16, 8, 0), little-endian the lowest.
      // U+1D465 becomes 00 01 D4 65 or 65 D4 01 00.
      const int shift = big_endian ? 8 * (3 - k) : 8 * k;
      out.push_back(static_cast<uint8_t>((c >> shift) & 0xFF));
    }
  }
  return out;
}

// For failure output only, since the result loses information: each code unit from 0x80 up becomes
// a question mark, so U+1D465, a surrogate pair, shows as two of them.
std::string Narrow(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

// The element children of a node, skipping text, comments and instructions.
std::vector<const XmlNode*> Elements(const XmlNode* node) {
  std::vector<const XmlNode*> out;
  for (const XmlNode* child : node->ChildNodes()) {
    if (child->IsElement()) out.push_back(child);
  }
  return out;
}

TEST(XmlDocument, AcceptsWellFormedDocuments) {
  struct Case {
    std::u16string_view xml;
    std::u16string_view text;  // Text() of the root
  };
  // Text() is taken from the root, so comments, instructions and white space around it must not
  // show up in the expected text. The references 65 and x42 give A and B, and x1D400 gives a
  // surrogate pair. Two closing brackets and a ">" are allowed in text as long as something
  // separates them; the unbroken sequence is among the rejected cases.
  const Case cases[] = {
      {u"<math/>", u""},
      {u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<math>x</math>\n", u"x"},
      // The declared encoding of a string is not consulted.
      {u"<?xml version='1.0' encoding='no-such-encoding'?><math/>", u""},
      {u"\uFEFF<math>bom</math>", u"bom"},
      {u"<!-- before --><?pi data?><math>a</math><!-- after --><?pi?>  \r\n", u"a"},
      {u"<?xml version='1.0'?><?xml-stylesheet href='a.xsl'?><math><?xml-x?></math>", u""},
      {u"<math>&amp;&lt;&gt;&quot;&apos;</math>", u"&<>\"'"},
      {u"<math>&#65;&#x42;&#x1D400;&#xFFFD;&#9;</math>", u"AB\U0001D400\uFFFD\t"},
      {u"<math><![CDATA[<mi>&alpha;</mi>]]></math>", u"<mi>&alpha;</mi>"},
      {u"<math a='>' b=\"'\" c='\"'/>", u""},
      {u"<math>]] ]>x</math>", u"]] ]>x"},
      {u"<math xml:lang='en' xml:space='preserve'/>", u""},
      {u"<m:math xmlns:m='http://www.w3.org/1998/Math/MathML'><m:mi>x</m:mi></m:math>", u"x"},
      {u"<math>\U0001D465\u00E9</math>", u"\U0001D465\u00E9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.xml));
    XmlDocument doc;
    const XmlLoadResult r = doc.LoadFromString(c.xml);
    // Has to be an ASSERT, because a failed load leaves no root and the lines below dereference
    // it. It leaves the whole test, so the cases after a failing one do not run.
    ASSERT_TRUE(r.ok) << Narrow(r.message);
    EXPECT_TRUE(r.message.empty());
    ASSERT_NE(doc.DocumentElement(), nullptr);
    EXPECT_EQ(doc.DocumentElement()->Text(), c.text);
  }
}

TEST(XmlDocument, RejectsIllFormedDocuments) {
  struct Case {
    std::u16string_view xml;
    // Searched for anywhere in the message, so the wording around it may change freely. An empty
    // part would match every message; the separate check that the message is not empty still
    // applies then.
    std::u16string_view message_part;
  };
  // Duplicates are reported by local name: p:a and q:a in one namespace give "a", and a repeated
  // xmlns:p gives "p". A reference without its semicolon counts as a bare ampersand when it is
  // named, but as malformed when it is numeric. The twenty-digit reference does not fit in 64 bits
  // and must still come out as an invalid character, not wrap round to a valid one. A prefix bound
  // on an empty element is unbound again for the next sibling.
  const Case cases[] = {
      // Named references outside the five of XML: callers rely on this to rewrite and retry.
      {u"<math><mi>&alpha;</mi></math>", u"Undefined entity \"alpha\""},
      {u"<math><mo>&InvisibleTimes;</mo></math>", u"Undefined entity \"InvisibleTimes\""},
      {u"<math a='&nbsp;'/>", u"Undefined entity \"nbsp\""},
      {u"<math>&AMP;</math>", u"Undefined entity \"AMP\""},
      // A bare ampersand.
      {u"<math>a & b</math>", u"\"&\""},
      {u"<math>&amp</math>", u"\"&\""},
      {u"<math>&;</math>", u"\"&\""},
      {u"<math a='x&y'/>", u"\"&\""},
      // Markup in attribute values.
      {u"<math a='<'/>", u"\"<\" in an attribute value"},
      // Duplicate attributes, also through two prefixes bound to one namespace.
      {u"<math a='1' a='2'/>", u"Duplicate attribute \"a\""},
      {u"<math xmlns:p='urn:x' xmlns:q='urn:x' p:a='1' q:a='2'/>", u"Duplicate attribute \"a\""},
      {u"<math xmlns:p='urn:x' xmlns:p='urn:y'/>", u"Duplicate attribute \"p\""},
      // Namespaces.
      {u"<m:math/>", u"Unbound namespace prefix \"m\""},
      {u"<math p:a='1'/>", u"Unbound namespace prefix \"p\""},
      {u"<math><m:mi xmlns:m='urn:x'/><m:mo/></math>", u"Unbound namespace prefix \"m\""},
      {u"<a:b:c/>", u"Invalid qualified name"},
      {u"<math :a='1'/>", u"Invalid qualified name"},
      {u"<math xmlns:p=''/>", u"Empty namespace"},
      {u"<math xmlns:xml='urn:x'/>", u"\"xml\""},
      {u"<math xmlns:xmlns='urn:x'/>", u"\"xmlns\""},
      {u"<xmlns:math/>", u"\"xmlns\""},
      {u"<math xmlns='http://www.w3.org/2000/xmlns/'/>", u"Reserved namespace"},
      // The root.
      {u"<math/><math/>", u"Second root element"},
      {u"<math/>text", u"Text outside the root element"},
      {u"text<math/>", u"Text outside the root element"},
      {u"<![CDATA[x]]><math/>", u"CDATA section outside the root element"},
      {u"", u"No root element"},
      {u"  <!-- only a comment -->  ", u"No root element"},
      // Character references and characters.
      {u"<math>&#0;</math>", u"invalid character"},
      {u"<math>&#x110000;</math>", u"invalid character"},
      {u"<math>&#99999999999999999999;</math>", u"invalid character"},
      {u"<math>&#xD800;</math>", u"invalid character"},
      {u"<math>&#xFFFE;</math>", u"invalid character"},
      {u"<math>&#1;</math>", u"invalid character"},
      {u"<math>&#x;</math>", u"Malformed character reference"},
      {u"<math>&#X43;</math>", u"Malformed character reference"},
      {u"<math>&#65</math>", u"Malformed character reference"},
      {u"<math>&#x4G;</math>", u"Malformed character reference"},
      {u"<math>\u0001</math>", u"Invalid character U+0001"},
      {u"<math>\uFFFF</math>", u"Invalid character U+FFFF"},
      {u"<math>\xD835</math>", u"Unpaired surrogate"},
      {u"<math>]]></math>", u"\"]]>\" in text"},
      // Declarations, document types and instructions out of place.
      {u" <?xml version='1.0'?><math/>", u"XML declaration not at the start"},
      {u"<?xml version='1.0'?><?xml version='1.0'?><math/>", u"XML declaration not at the start"},
      {u"<?XML version='1.0'?><math/>", u"reserved target"},
      {u"<?xml encoding='UTF-8'?><math/>", u"without version"},
      {u"<math><?XmL x?></math>", u""},
      {u"<math/><!DOCTYPE math>", u"Document type declaration after the root element"},
      {u"<!DOCTYPE math><!DOCTYPE math><math/>", u"Second document type declaration"},
      // Structure (reported by the parser underneath).
      {u"<math><mi></math>", u""},
      {u"<math>", u""},
      {u"<math a/>", u""},
      {u"<math a='1'b='2'/>", u""},
      {u"<math>a < b</math>", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.xml));
    XmlDocument doc;
    const XmlLoadResult r = doc.LoadFromString(c.xml);
    // These are EXPECTs, unlike in the accepting test: nothing below needs a tree, so one wrong
    // case does not hide the others.
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.empty());
    EXPECT_NE(r.message.find(c.message_part), std::u16string::npos) << Narrow(r.message);
    EXPECT_EQ(doc.DocumentElement(), nullptr);
  }
}

TEST(XmlDocument, EntityRewrittenAsNumericReferenceLoads) {
  // What a caller does after the first failure: the same text with the name replaced.
  XmlDocument doc;
  // The same object is loaded twice, so the first failure must leave nothing behind that disturbs
  // the second load. The leading zeros in x003B1 are allowed and the value is 0x3B1.
  ASSERT_FALSE(doc.LoadFromString(u"<math><mi>&alpha;</mi></math>").ok);
  const XmlLoadResult r = doc.LoadFromString(u"<math><mi>&#x003B1;</mi></math>");
  ASSERT_TRUE(r.ok) << Narrow(r.message);
  EXPECT_EQ(doc.DocumentElement()->Text(), u"\u03B1");
}

TEST(XmlDocument, FaultPositionIsLineAndColumn) {
  struct Case {
    std::u16string_view xml;
    int32_t line;
    int32_t column;
  };
  // Lines and columns count from 1 and point at the first character of the faulty construct. In
  // the first case two blanks and the four characters of the tag come before the ampersand, hence
  // column 7. CR LF counts as one line end, and a lone CR as one too. Columns count code points,
  // not code units: in the third case the tag fills columns 1 to 4 and U+1D465 column 5 alone, so
  // the reference is at 6, not 7.
  const Case cases[] = {
      {u"<math>\n  <mi>&foo;</mi>\n</math>", 2, 7},
      {u"<math>\r\n<mi a='1' a='2'/></math>", 2, 11},
      {u"<math>\r<mo>\U0001D465&#0;</mo></math>", 2, 6},
      {u"<math>\n\n\u0001</math>", 3, 1},
      {u"<math/>\n<math/>", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.xml));
    XmlDocument doc;
    const XmlLoadResult r = doc.LoadFromString(c.xml);
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.column, c.column);
  }
  // Faults found by the parser underneath carry a line too.
  XmlDocument doc;
  // The end tag that does not match stands on the third line. The column is left unchecked here.
  const XmlLoadResult r = doc.LoadFromString(u"<math>\n<mi>\n</mo></math>");
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.line, 3);
}

TEST(XmlDocument, FailedLoadEmptiesTheDocument) {
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString(u"<math/>").ok);
  ASSERT_NE(doc.DocumentElement(), nullptr);
  // Reuses a document that already holds a tree: the old root must go even though the new text is
  // refused, or a caller that ignores the result would read the previous document.
  EXPECT_FALSE(doc.LoadFromString(u"<math>&x;</math>").ok);
  EXPECT_EQ(doc.DocumentElement(), nullptr);
  EXPECT_TRUE(doc.IsEmpty());
}

TEST(XmlDocument, ResolvesNamespacesByScope) {
  XmlDocument doc;
  // Three scopes are set up: the root binds m and a default namespace, inner takes the default
  // away, and the innermost element binds m anew. Both elements that declare m also use it in
  // their own name, which stands before the declaration, so names can be resolved only once all
  // attributes of the tag are known.
  const XmlLoadResult r = doc.LoadFromString(
      u"<m:math xmlns:m='http://www.w3.org/1998/Math/MathML' xmlns='urn:default'"
      u" a='1' m:b='2' xml:lang='en'>"
      u"<mi>x</mi>"
      u"<inner xmlns=''><deep/><m:mo xmlns:m='urn:other' m:c='3'>+</m:mo></inner>"
      u"<m:mn>1</m:mn>"
      u"</m:math>");
  ASSERT_TRUE(r.ok) << Narrow(r.message);
  const XmlNode* math = doc.DocumentElement();
  EXPECT_EQ(math->NodeName(), u"m:math");
  EXPECT_EQ(math->Prefix(), u"m");
  EXPECT_EQ(math->LocalName(), u"math");
  EXPECT_EQ(math->NamespaceURI(), kMathMLNs);
  // The root has no parent node, not even one for the document, so a walk upwards ends at null.
  EXPECT_EQ(math->ParentNode(), nullptr);

  // Attributes: no prefix means no namespace, even under a default namespace.
  const XmlAttribute* a = math->FindAttribute(u"", u"a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Value(), u"1");
  EXPECT_EQ(math->FindAttribute(u"urn:default", u"a"), nullptr);
  EXPECT_EQ(math->FindAttribute(kMathMLNs, u"a"), nullptr);
  // Attributes are looked up by namespace and local name, so the prefix in the source does not
  // matter for the search. Name() still gives the name as written.
  const XmlAttribute* b = math->FindAttribute(kMathMLNs, u"b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Name(), u"m:b");
  EXPECT_EQ(b->Prefix(), u"m");
  EXPECT_EQ(b->LocalName(), u"b");
  EXPECT_EQ(b->Value(), u"2");
  EXPECT_EQ(math->FindAttribute(u"", u"b"), nullptr);
  // The xml prefix is bound without any declaration in the text.
  const XmlAttribute* lang = math->FindAttribute(kXmlNamespaceUri, u"lang");
  ASSERT_NE(lang, nullptr);
  EXPECT_EQ(lang->Value(), u"en");
  // Namespace declarations stay in the attribute list, so code that goes through all attributes
  // will meet them. They are found here by their full name and belong to the xmlns namespace; the
  // one without a prefix has xmlns as its local name.
  const XmlAttribute* decl = math->FindAttributeByName(u"xmlns:m");
  ASSERT_NE(decl, nullptr);
  EXPECT_EQ(decl->NamespaceURI(), kXmlnsNamespaceUri);
  EXPECT_EQ(decl->LocalName(), u"m");
  const XmlAttribute* default_decl = math->FindAttributeByName(u"xmlns");
  ASSERT_NE(default_decl, nullptr);
  EXPECT_EQ(default_decl->NamespaceURI(), kXmlnsNamespaceUri);
  EXPECT_EQ(default_decl->LocalName(), u"xmlns");
  EXPECT_EQ(default_decl->Value(), u"urn:default");

  const auto children = Elements(math);
  // The count must hold before the elements are indexed below.
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0]->NodeName(), u"mi");
  EXPECT_EQ(children[0]->Prefix(), u"");
  EXPECT_EQ(children[0]->NamespaceURI(), u"urn:default");
  EXPECT_EQ(children[0]->ParentNode(), math);

  const XmlNode* inner = children[1];
  EXPECT_EQ(inner->NamespaceURI(), u"");  // the default namespace undeclared
  const auto inner_children = Elements(inner);
  ASSERT_EQ(inner_children.size(), 2u);
  EXPECT_EQ(inner_children[0]->NamespaceURI(), u"");
  const XmlNode* mo = inner_children[1];
  EXPECT_EQ(mo->LocalName(), u"mo");
  EXPECT_EQ(mo->NamespaceURI(), u"urn:other");  // the prefix redeclared
  // The prefix of this attribute follows the declaration on its own element, not the outer one,
  // which the next line confirms.
  ASSERT_NE(mo->FindAttribute(u"urn:other", u"c"), nullptr);
  EXPECT_EQ(mo->FindAttribute(kMathMLNs, u"c"), nullptr);

  // Past the redeclaring element the outer bindings hold again.
  EXPECT_EQ(children[2]->NodeName(), u"m:mn");
  EXPECT_EQ(children[2]->NamespaceURI(), kMathMLNs);
}

TEST(XmlDocument, DefaultNamespaceAppliesToElementsOnly) {
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString(
                     u"<math xmlns='http://www.w3.org/1998/Math/MathML' display='block'>"
                     u"<mi mathvariant='bold'>x</mi></math>")
                  .ok);
  const XmlNode* math = doc.DocumentElement();
  EXPECT_EQ(math->NamespaceURI(), kMathMLNs);
  EXPECT_EQ(math->LocalName(), u"math");
  EXPECT_EQ(math->Prefix(), u"");
  const XmlAttribute* display = math->FindAttribute(u"", u"display");
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->NamespaceURI(), u"");
  EXPECT_EQ(display->Value(), u"block");
  // The vector is a temporary, but the pointer taken from it stays valid because the node belongs
  // to the document. If there were no child, at() would throw instead of reading past the end.
  const XmlNode* mi = Elements(math).at(0);
  EXPECT_EQ(mi->NamespaceURI(), kMathMLNs);
  EXPECT_NE(mi->FindAttribute(u"", u"mathvariant"), nullptr);
}

TEST(XmlDocument, NodeKindsAndText) {
  XmlDocument doc;
  const XmlLoadResult r = doc.LoadFromString(
      u"<math>x<!--note-->y<![CDATA[<z>]]><?target some data?><mi>w</mi>&lt;</math>");
  ASSERT_TRUE(r.ok) << Narrow(r.message);
  const XmlNode* math = doc.DocumentElement();
  const auto& kids = math->ChildNodes();
  // The comment and the CDATA section split the text, so x, y and the section are separate nodes;
  // with the instruction, the element and the last text that makes seven. The loop below runs over
  // the children and indexes the table with the same number, so a different count must stop the
  // test here.
  ASSERT_EQ(kids.size(), 7u);
  struct Expected {
    XmlNodeType type;
    std::u16string_view name;
    std::u16string_view value;
  };
  // The value of an instruction starts after the white space that follows its target. The
  // reference at the end becomes an ordinary text node holding the character itself.
  const Expected expected[] = {
      {XmlNodeType::Text, u"#text", u"x"},
      {XmlNodeType::Comment, u"#comment", u"note"},
      {XmlNodeType::Text, u"#text", u"y"},
      {XmlNodeType::CData, u"#cdata-section", u"<z>"},
      {XmlNodeType::ProcessingInstruction, u"target", u"some data"},
      {XmlNodeType::Element, u"mi", u""},
      {XmlNodeType::Text, u"#text", u"<"},
  };
  for (size_t i = 0; i < kids.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kids[i]->NodeType(), expected[i].type);
    EXPECT_EQ(kids[i]->NodeName(), expected[i].name);
    EXPECT_EQ(kids[i]->NodeValue(), expected[i].value);
    EXPECT_EQ(kids[i]->ParentNode(), math);
    if (!kids[i]->IsElement()) {
      EXPECT_EQ(kids[i]->LocalName(), u"");
      EXPECT_EQ(kids[i]->NamespaceURI(), u"");
    }
  }
  // Text and CDATA of all descendants; comments and instructions do not count.
  EXPECT_EQ(math->Text(), u"xy<z>w<");
  EXPECT_FALSE(math->SingleText().has_value());
  EXPECT_EQ(kids[5]->SingleText(), std::optional<std::u16string>(u"w"));
}

TEST(XmlDocument, SingleTextOnlyForOneTextChild) {
  struct Case {
    std::u16string_view xml;
    std::optional<std::u16string> single;
    std::u16string_view text;
  };
  // SingleText() gives a value for no child at all or for exactly one text or CDATA child, and
  // nullopt for anything else. A comment between two texts is enough for nullopt, although Text()
  // still joins them to "ab". White space around a child element is kept in Text() and also counts
  // as text nodes.
  const Case cases[] = {
      {u"<mi/>", u"", u""},
      {u"<mi></mi>", u"", u""},
      {u"<mi> a &amp; b </mi>", u" a & b ", u" a & b "},
      {u"<mi><![CDATA[a&b]]></mi>", u"a&b", u"a&b"},
      {u"<mi>a<!--c-->b</mi>", std::nullopt, u"ab"},
      {u"<mi>a<![CDATA[b]]></mi>", std::nullopt, u"ab"},
      {u"<mi><mglyph alt='g'/></mi>", std::nullopt, u""},
      {u"<mi>\n  <mglyph/>\n</mi>", std::nullopt, u"\n  \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.xml));
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadFromString(c.xml).ok);
    EXPECT_EQ(doc.DocumentElement()->SingleText(), c.single);
    EXPECT_EQ(doc.DocumentElement()->Text(), c.text);
  }
}

TEST(XmlDocument, KeepsLongAndManyValues) {
  // Many short values and one long one, each kept apart from its neighbours.
  constexpr int kCount = 5000;
  std::u16string xml = u"<math>";
  for (int i = 0; i < kCount; ++i) {
    const std::u16string n(1, static_cast<char16_t>(u'a' + i % 26));
    // With i = 27 the letter is b, so the attribute is "bb" and the text "b123456789". Neighbours
    // differ in both, and a value that runs into the next one is noticed.
    xml += u"<mi k='" + n + n + u"'>" + n + u"123456789</mi>";
  }
  const std::u16string long_text(20000, u'\u2202');
  xml += u"<mtext>" + long_text + u"</mtext></math>";

  XmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString(xml).ok);
  const auto children = doc.DocumentElement()->ChildNodes();
  ASSERT_EQ(children.size(), static_cast<size_t>(kCount + 1));
  // Mismatches are counted and checked once after the loop, so a general fault gives one failure
  // message instead of thousands.
  int wrong = 0;
  for (int i = 0; i < kCount; ++i) {
    const std::u16string n(1, static_cast<char16_t>(u'a' + i % 26));
    const XmlNode* mi = children[static_cast<size_t>(i)];
    const XmlAttribute* k = mi->FindAttribute(u"", u"k");
    // The null test comes before Value(), so a missing attribute is counted as wrong and does not
    // crash the test.
    if (mi->Text() != n + u"123456789" || k == nullptr || k->Value() != n + n) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(children.back()->Text(), long_text);
}

TEST(XmlDocument, NormalisesLineEndsAndAttributeWhiteSpace) {
  XmlDocument doc;
  // Attribute a shows the order of the steps: CR LF first becomes one line end and then one blank,
  // not two. Blanks at the ends of c stay, so attribute values are not trimmed. Line ends are also
  // unified inside the CDATA section.
  const XmlLoadResult r = doc.LoadFromString(
      u"<math a='x\r\ny\tz\nw' b='&#10;&#9;&#13;' c=' &lt;&#x20AC; '>l1\r\nl2\rl3\n"
      u"<![CDATA[c1\r\nc2]]></math>");
  ASSERT_TRUE(r.ok) << Narrow(r.message);
  const XmlNode* math = doc.DocumentElement();
  EXPECT_EQ(math->FindAttribute(u"", u"a")->Value(), u"x y z w");
  // Characters given by reference are kept as they are.
  EXPECT_EQ(math->FindAttribute(u"", u"b")->Value(), u"\n\t\r");
  EXPECT_EQ(math->FindAttribute(u"", u"c")->Value(), u" <\u20AC ");
  EXPECT_EQ(math->Text(), u"l1\nl2\nl3\nc1\nc2");
}

TEST(XmlDocument, DecodesBytes) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    XmlEncoding encoding;
  };
  // The cases without a byte-order mark have to be recognised from the opening "<" alone or with
  // what follows: 3C 00 in little-endian order, 00 3C in big-endian order.
  const std::u16string_view doc16 = u"<?xml version=\"1.0\"?><math>\u00E9\U0001D465</math>";
  // Every case must yield the same two characters, U+00E9 and U+1D465, so just the bytes and the
  // reported encoding differ. In UTF-8, C3 A9 gives 3 * 64 + 0x29 = 0xE9. The UTF-32LE mark, FF FE
  // 00 00, begins with the UTF-16LE mark, so detection must look at more than two bytes before it
  // settles.
  const Case cases[] = {
      {"UTF-8", Bytes("<math>\xC3\xA9\xF0\x9D\x91\xA5</math>"), XmlEncoding::Utf8},
      {"UTF-8 with BOM", Bytes("\xEF\xBB\xBF<math>\xC3\xA9\xF0\x9D\x91\xA5</math>"),
       XmlEncoding::Utf8},
      {"UTF-8 declared",
       Bytes("<?xml version='1.0' encoding='utf-8'?><math>\xC3\xA9\xF0\x9D\x91\xA5</math>"),
       XmlEncoding::Utf8},
      {"UTF-16LE with BOM", Utf16Bytes(doc16, false, true), XmlEncoding::Utf16LE},
      {"UTF-16BE with BOM", Utf16Bytes(doc16, true, true), XmlEncoding::Utf16BE},
      {"UTF-16LE without BOM", Utf16Bytes(doc16, false, false), XmlEncoding::Utf16LE},
      {"UTF-16BE without BOM", Utf16Bytes(doc16, true, false), XmlEncoding::Utf16BE},
      // The byte-order mark decides over a contradicting declaration.
      {"UTF-16LE labelled UTF-8",
       Utf16Bytes(u"<?xml version='1.0' encoding='UTF-8'?><math>\u00E9\U0001D465</math>", false,
                  true),
       XmlEncoding::Utf16LE},
      {"UTF-32LE with BOM", Utf32Bytes(U"\uFEFF<math>\u00E9\U0001D465</math>", false),
       XmlEncoding::Utf32LE},
      {"UTF-32BE without BOM", Utf32Bytes(U"<math>\u00E9\U0001D465</math>", true),
       XmlEncoding::Utf32BE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XmlDocument doc;
    const XmlLoadResult r = doc.LoadFromBytes(c.bytes);
    ASSERT_TRUE(r.ok) << Narrow(r.message);
    EXPECT_EQ(doc.Encoding(), c.encoding);
    EXPECT_EQ(doc.DocumentElement()->Text(), u"\u00E9\U0001D465");
  }
}

TEST(XmlDocument, DecodesDeclaredSingleByteEncodings) {
  struct Case {
    std::string_view bytes;
    XmlEncoding encoding;
    std::u16string_view text;
  };
  // In Latin-1 a byte is its own code point, so E9, FF and A0 become U+00E9, U+00FF and U+00A0.
  // With the wide label the declaration itself is readable as single bytes, which contradicts it;
  // the text is then read as UTF-8 and Encoding() reports what was used, not what was declared.
  const Case cases[] = {
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><math>caf\xE9 \xFF\xA0</math>",
       XmlEncoding::Latin1, u"caf\u00E9 \u00FF\u00A0"},
      {"<?xml version='1.0' encoding='latin1' standalone='yes'?><math>\xE9</math>",
       XmlEncoding::Latin1, u"\u00E9"},
      {"<?xml version='1.0' encoding='US-ASCII'?><math>abc</math>", XmlEncoding::Ascii, u"abc"},
      // A wide label on 8-bit bytes, as text saved after being written to a string.
      {"<?xml version='1.0' encoding='utf-16'?><math>\xC3\xA9</math>", XmlEncoding::Utf8,
       u"\u00E9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bytes));
    XmlDocument doc;
    const XmlLoadResult r = doc.LoadFromBytes(Bytes(c.bytes));
    ASSERT_TRUE(r.ok) << Narrow(r.message);
    EXPECT_EQ(doc.Encoding(), c.encoding);
    EXPECT_EQ(doc.DocumentElement()->Text(), c.text);
  }
}

TEST(XmlDocument, RejectsUndecodableBytes) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::u16string_view message_part;
  };
  // C0 BC would give 0x3C, the "<" sign, in a longer form than needed, and ED A0 80 would give the
  // surrogate U+D800; both are refused, not converted. E2 82 begins a three-byte sequence that the
  // input cuts off. The five-byte UTF-16 case leaves three bytes after its mark, one and a half
  // code units. The NUL case decodes, but U+0000 is no XML character.
  const Case cases[] = {
      {"unsupported declared encoding",
       Bytes("<?xml version='1.0' encoding='windows-1252'?><math>\x80</math>"),
       u"Unsupported encoding \"windows-1252\""},
      {"non-ASCII byte in US-ASCII",
       Bytes("<?xml version='1.0' encoding='ascii'?><math>\xE9</math>"),
       u"US-ASCII"},
      {"Latin-1 byte read as UTF-8", Bytes("<math>caf\xE9</math>"), u"UTF-8"},
      {"overlong UTF-8", Bytes("<math>\xC0\xBC</math>"), u"UTF-8"},
      {"UTF-8 surrogate", Bytes("<math>\xED\xA0\x80</math>"), u"UTF-8"},
      {"truncated UTF-8", Bytes("<math>\xE2\x82"), u"UTF-8"},
      {"odd UTF-16", Bytes(std::string("\xFF\xFE<\0m", 5)), u"UTF-16"},
      {"unpaired UTF-16 surrogate", Utf16Bytes(u"<math>\xDC00</math>", false, true), u"surrogate"},
      {"NUL in UTF-8", Bytes(std::string("<math>\0</math>", 14)), u"U+0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XmlDocument doc;
    const XmlLoadResult r = doc.LoadFromBytes(c.bytes);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(c.message_part), std::u16string::npos) << Narrow(r.message);
    EXPECT_EQ(doc.DocumentElement(), nullptr);
    // Holds also where the encoding was recognised and the fault came later, as in the surrogate
    // case: a failed load reports no encoding.
    EXPECT_EQ(doc.Encoding(), XmlEncoding::None);
  }
}

TEST(XmlDocument, RefusesOversizedInput) {
  XmlDocument doc;
  // One byte over the limit is the smallest size that must be refused.
  const std::vector<uint8_t> big(kMaxXmlInputBytes + 1, ' ');
  const XmlLoadResult r = doc.LoadFromBytes(big);
  EXPECT_FALSE(r.ok);
  // Blanks alone would fail for want of a root as well, so it is the message that proves the size
  // was the reason.
  EXPECT_NE(r.message.find(u"too large"), std::u16string::npos);
}

TEST(XmlDocument, DocumentTypeIsIgnoredAndNeverExpanded) {
  // Accepted: the MathML 2 document type with its external identifiers (never fetched), and
  // an internal subset whose strings and comments hold "]>".
  const std::u16string_view accepted[] = {
      u"<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\""
      u" \"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\"><math><mi>x</mi></math>",
      u"<?xml version='1.0'?>\n<!DOCTYPE math [\n<!ENTITY e \"]>\"> <!-- ]> -->\n"
      u"<!ATTLIST math display CDATA 'block'>\n]>\n<math><mi>x</mi></math>",
      u"<!DOCTYPE math SYSTEM \"file:///etc/passwd\"><math><mi>x</mi></math>",
  };
  for (std::u16string_view xml : accepted) {
    SCOPED_TRACE(Narrow(xml));
    XmlDocument doc;
    const XmlLoadResult r = doc.LoadFromString(xml);
    ASSERT_TRUE(r.ok) << Narrow(r.message);
    EXPECT_EQ(doc.DocumentElement()->NodeName(), u"math");
    EXPECT_EQ(doc.DocumentElement()->Text(), u"x");
    // Defaults declared in the subset are not applied either.
    EXPECT_TRUE(doc.DocumentElement()->Attributes().empty());
  }

  // An entity declared in the subset is not expanded: a reference to it fails the load.
  const std::u16string_view refused[] = {
      u"<!DOCTYPE math [<!ENTITY e \"expanded\">]><math><mi>&e;</mi></math>",
      u"<!DOCTYPE math [<!ENTITY ext SYSTEM \"file:///etc/passwd\">]><math>&ext;</math>",
      u"<!DOCTYPE math [<!ENTITY a \"xxxxxxxxxx\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
      u"<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
      u"<math a='&d;'>&d;</math>",
  };
  for (std::u16string_view xml : refused) {
    SCOPED_TRACE(Narrow(xml));
    XmlDocument doc;
    const XmlLoadResult r = doc.LoadFromString(xml);
    EXPECT_FALSE(r.ok);
    // Declared entities are reported just like unknown ones, so nothing of their content reaches
    // the tree. In the last case a has 10 characters, b 8 times as many, then c and d 8 times
    // again: a single reference to d would stand for 5120 characters.
    EXPECT_NE(r.message.find(u"Undefined entity"), std::u16string::npos) << Narrow(r.message);
  }
}

TEST(XmlDocument, DeepNestingIsReadWithoutRecursion) {
  constexpr int kDepth = 100000;
  // The root is level 0 and the loop adds kDepth - 1 more. Odd levels use the default namespace
  // and even ones the prefix, so the binding has to be looked up correctly at every step down.
  std::u16string xml = u"<m:e xmlns:m='urn:deep' xmlns='urn:default'>";
  for (int i = 1; i < kDepth; ++i) xml += (i % 2 == 0 ? u"<m:e>" : u"<e>");
  xml += u"t&#x3B1;<![CDATA[c]]>";
  // Runs backwards so that each end tag has the form of its start tag, prefix included.
  for (int i = kDepth - 1; i >= 1; --i) xml += (i % 2 == 0 ? u"</m:e>" : u"</e>");
  xml += u"</m:e>";

  XmlDocument doc;
  const XmlLoadResult r = doc.LoadFromString(xml);
  ASSERT_TRUE(r.ok) << Narrow(r.message);
  const XmlNode* node = doc.DocumentElement();
  EXPECT_EQ(node->NamespaceURI(), u"urn:deep");
  int depth = 1;
  int wrong_namespaces = 0;
  while (true) {
    const auto elements = Elements(node);
    if (elements.empty()) break;
    node = elements.front();
    // At this point depth is still the level of the node just entered: the first child is met with
    // depth 1, which is odd and was written without a prefix.
    const std::u16string_view expected = depth % 2 == 0 ? u"urn:deep" : u"urn:default";
    if (node->NamespaceURI() != expected || node->LocalName() != u"e") ++wrong_namespaces;
    ++depth;
  }
  EXPECT_EQ(depth, kDepth);
  EXPECT_EQ(wrong_namespaces, 0);
  // The innermost element has a text node followed by a CDATA section, two children, so there is
  // no single text, while Text() joins them.
  EXPECT_EQ(node->SingleText(), std::nullopt);
  EXPECT_EQ(node->Text(), u"t\u03B1c");
  // Starts at the top this time, so collecting the text must also cope with the full depth.
  EXPECT_EQ(doc.DocumentElement()->Text(), u"t\u03B1c");

  // The same depth with a fault at the bottom fails cleanly.
  std::u16string bad = u"<e>";
  for (int i = 1; i < kDepth; ++i) bad += u"<e>";
  bad += u"&alpha;";
  for (int i = 0; i < kDepth; ++i) bad += u"</e>";
  // Loading again replaces the tree, so node must not be used from here on.
  const XmlLoadResult failed = doc.LoadFromString(bad);
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.message.find(u"alpha"), std::u16string::npos);
  EXPECT_EQ(failed.line, 1);
  // There are kDepth start tags of three characters on the one line, so the ampersand stands at
  // column 300001.
  EXPECT_EQ(failed.column, 3 * kDepth + 1);
}

TEST(XmlDocument, MovesKeepNodes) {
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString(u"<math><mi>x</mi></math>").ok);
  const XmlNode* root = doc.DocumentElement();
  XmlDocument moved(std::move(doc));
  // The nodes keep their addresses when the document is moved, so pointers taken before the move
  // can still be used, now for as long as the new owner keeps the tree.
  EXPECT_EQ(moved.DocumentElement(), root);
  EXPECT_EQ(moved.DocumentElement()->Text(), u"x");
  // The root pointer is not touched after this call, because the tree is given up here.
  moved.Clear();
  EXPECT_TRUE(moved.IsEmpty());
}

}  // namespace
}  // namespace formulant::platform
