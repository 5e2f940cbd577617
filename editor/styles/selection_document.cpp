// The selection copied into a document of its own, for the clipboard formats.
#include "editor/document/edit_document.h"

namespace formulant {

std::unique_ptr<TMathDocument> TMathEditDocument::SelectionAsDocument() {
  if (!FSelection->IsSelection()) return nullptr;
  TMathAtomArray atoms;
  SelectionAsAtoms(atoms);
  auto document = std::make_unique<TMathDocument>();
  document->List().AddAtoms(std::move(atoms));
  return document;
}

}  // namespace formulant
