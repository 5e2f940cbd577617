// The editor control's LaTeX conversion for its document: text typed in the LaTeX input mode
// is read with the control's reader options and becomes atoms.
#pragma once

#include "editor/document/edit_document.h"
#include "formats/latex/latex_parser.h"

namespace formulant {

class TEditDocumentHelper : public TCustomEditDocumentHelper {
 public:
  // AOptions are the control's; the helper reads them at each conversion.
  explicit TEditDocumentHelper(const TLatexReadOptions& AOptions) : FOptions(AOptions) {}
  // Atoms is emptied, then holds the text's atoms, normalised. Any failure gives false and
  // leaves Atoms empty.
  bool ConvertLatex(std::u16string_view S, bool AFindFenced, TMathAtomArray& Atoms) const override;

 private:
  const TLatexReadOptions& FOptions;
};

// The atoms of a LaTeX text, normalised and ready for insertion; raises what the reader raises.
TMathAtomArray ReadLatexAtoms(std::u16string_view AText, const TLatexReadOptions& AOptions, bool AFindFenced);

}  // namespace formulant
