/*
 * Turns LaTeX text into normalised atoms by parsing it and emptying the resulting list; one entry
 * point raises on errors, the other catches standard exceptions and answers false.
 */
#include "editor/control/edit_document_helper.h"

#include <exception>

#include "atoms/list/math_list.h"

namespace formulant {

TMathAtomArray ReadLatexAtoms(std::u16string_view AText, const TLatexReadOptions& AOptions, bool AFindFenced) {
  std::unique_ptr<TMathAtomList> list = ReadLatex(AText, AOptions);
  return list->ExtractAllAtoms(true, AFindFenced);
}

bool TEditDocumentHelper::ConvertLatex(std::u16string_view S, bool AFindFenced, TMathAtomArray& Atoms) const {
  Atoms.clear();
  try {
    Atoms = ReadLatexAtoms(S, FOptions, AFindFenced);
    return true;
  } catch (const std::exception&) {
  }
  Atoms.clear();
  return false;
}

}  // namespace formulant
