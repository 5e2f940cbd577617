// Insertion of LaTeX and MathML text at the caret. A text that does not read, or atoms the
// document refuses, give false and leave the document as it was.
#include <exception>

#include "atoms/core/documents.h"
#include "editor/control/math_edit_control.h"
#include "formats/mathml/mathml_parser.h"
#include "platform/xml_document.h"

namespace formulant {

bool TMathEditControlCore::InsertLatex(std::u16string_view AData) {
  if (FReadOnly) return false;
  try {
    return InsertAtoms(ReadLatexAtoms(AData, FLatexOptions, FFindFenced));
  } catch (const std::exception&) {
    return false;
  }
}

bool TMathEditControlCore::InsertMathML(std::u16string_view AMathML) {
  if (FReadOnly) return false;
  try {
    // The loader retries with named entities rewritten into numeric references.
    platform::XmlDocument xml;
    if (!TMathMLParser::LoadDocument(xml, AMathML)) return false;
    TMathMLParser parser;
    parser.SetAllowEmptyMathML(MathMLAllowEmpty);
    parser.ParseDocument(&xml);
    return InsertAtoms(parser.ExtractAtoms(true, FFindFenced));
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace formulant
