// The MathML reader: UTF-8 text loaded as XML and read into a list. Bad documents raise the
// pack's exception; what was read goes through every writer, the layout and the stream, and
// what each text writer wrote is read back.
#include <memory>
#include <string_view>

#include "atoms/core/documents.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "fuzz/document_exports.h"
#include "fuzz/fuzz_targets.h"
#include "platform/xml_document.h"

namespace formulant::fuzz {

int MathMLReader(const uint8_t* AData, size_t ASize) {
  const std::u16string text = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(AData), ASize));
  std::unique_ptr<TMathAtomList> list;
  try {
    platform::XmlDocument xml;
    if (!TMathMLParser::LoadDocument(xml, text)) return 0;
    TMathMLParser parser;
    parser.ParseDocument(&xml);
    list = parser.ExtractList();
  } catch (const EMathException&) {
    return 0;
  }
  if (list == nullptr) return 0;
  TMathDocument document;
  list->TransferRootProperties(document.List());
  document.List().AddAtoms(list->ExtractAllAtoms(false, false));
  ExportEverything(document);
  CheckWrittenReadsBack(document);
  return 0;
}

}  // namespace formulant::fuzz
