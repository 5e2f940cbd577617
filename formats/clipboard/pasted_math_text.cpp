/*
 * Turns pasted text or bytes into an atom list, read as LaTeX or as MathML. The two MathML entries
 * load an XML document in their own ways, then share ReadMathMLDocument, which checks the root
 * element and runs the parser. They and TryParseLatexList clear AList first, so a failed read
 * leaves no earlier list behind.
 */
#include "formats/clipboard/pasted_math_text.h"

#include <string>

#include "atoms/core/documents.h"
#include "formats/clipboard/clipboard_formats.h"
#include "formats/clipboard/stream_encoding.h"
#include "formats/latex/latex_parser_exception.h"
#include "formats/mathml/mathml_parser.h"
#include "platform/xml_document.h"

namespace formulant {

namespace {

// Only a math element is read: any other well-formed XML is plain text to a paste.
bool ReadMathMLDocument(const platform::XmlDocument& ADocument, std::unique_ptr<TMathAtomList>& AList,
                        bool* ADisplayInline) {
  const platform::XmlNode* root = ADocument.DocumentElement();
  // Tested before the parser runs, so that other XML gives a plain false and not a parser error.
  if (!root || !TMathMLParser::IsElement(*root, u"math")) return false;
  TMathMLParser parser;
  parser.SetAllowEmptyMathML(MathMLAllowEmpty);
  if (!parser.ParseDocument(&ADocument)) return false;
  AList = parser.ExtractList();
  // Reached only after a successful parse; on an earlier failure the caller's flag keeps its old
  // value.
  if (ADisplayInline) *ADisplayInline = parser.DisplayInline();
  return AList != nullptr;
}

}  // namespace

bool TryParseLatexList(std::u16string_view AText, std::unique_ptr<TMathAtomList>& AList) {
  AList.reset();
  try {
    AList = ReadLatex(AText, LatexReadOptions());
  } catch (const EMathParserException&) {
    AList.reset();
    return false;
  }
  return AList != nullptr;
}

bool TryParseMathMLList(std::u16string_view AText, std::unique_ptr<TMathAtomList>& AList, bool* ADisplayInline) {
  AList.reset();
  platform::XmlDocument document;
  if (!TMathMLParser::LoadDocument(document, AText)) return false;
  return ReadMathMLDocument(document, AList, ADisplayInline);
}

// Goes over the source once, so the ampersands it adds are not encoded again, but a reference
// already in the text is: "&lt;" becomes "&amp;lt;".
std::u16string HtmlEncode(std::u16string_view AText) {
  std::u16string result;
  result.reserve(AText.size());
  for (char16_t c : AText) {
    switch (c) {
      case u'&': result += u"&amp;"; break;
      case u'<': result += u"&lt;"; break;
      case u'>': result += u"&gt;"; break;
      case u'"': result += u"&quot;"; break;
      default: result += c; break;
    }
  }
  return result;
}

bool TryParsePastedLatex(std::u16string_view AText, std::unique_ptr<TMathAtomList>& AList,
                         TLatexListParser AParse) {
  // The second read happens only when the first gives false: "x<y" is then tried as "x&lt;y".
  return AParse(AText, AList) || AParse(HtmlEncode(AText), AList);
}

bool TryParseMathMLBytes(std::span<const uint8_t> ABytes, std::unique_ptr<TMathAtomList>& AList,
                         bool* ADisplayInline) {
  AList.reset();
  if (ABytes.size() > kMaxPastedMathMLBytes) return false;
  platform::XmlDocument document;
  if (!document.LoadFromBytes(ABytes)) {
    std::u16string text = DecodeStreamText(ABytes);
    if (text.empty()) return false;
    // XML itself predefines just five named entities, so the others must be rewritten before the
    // text is loaded again.
    TMathMLParser::ReplaceEntities(text);
    if (!document.LoadFromString(text)) return false;
  }
  return ReadMathMLDocument(document, AList, ADisplayInline);
}

}  // namespace formulant
