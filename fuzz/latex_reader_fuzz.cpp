// The LaTeX reader: UTF-8 text (invalid sequences become U+FFFD) read into a new list. Bad
// text raises the pack's exception and yields nothing; what was read goes through every
// writer, the layout and the stream, and what each text writer wrote is read back.
#include <memory>
#include <string_view>

#include "atoms/core/documents.h"
#include "formats/latex/latex_parser.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "fuzz/document_exports.h"
#include "fuzz/fuzz_targets.h"

namespace formulant::fuzz {

int LatexReader(const uint8_t* AData, size_t ASize) {
  const std::u16string text = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(AData), ASize));
  std::unique_ptr<TMathAtomList> list;
  try {
    list = ReadLatex(text);
  } catch (const EMathException&) {
    return 0;
  }
  TMathDocument document;
  list->TransferRootProperties(document.List());
  document.List().AddAtoms(list->ExtractAllAtoms(false, false));
  document.SetText(text);
  ExportEverything(document);
  CheckWrittenReadsBack(document);
  return 0;
}

}  // namespace formulant::fuzz
