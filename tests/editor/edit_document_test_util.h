// Helpers of the editing-document tests: formulas read from LaTeX, the document's native
// stream bytes, and a check that every atom of a tree is owned by the atom that holds it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "atoms/core/math_atom.h"
#include "atoms/list/math_list.h"
#include "editor/document/edit_document.h"
#include "formats/latex/latex_group.h"
#include "foundations/core/math_stream.h"

namespace formulant::testing {

inline std::unique_ptr<TMathAtomList> ReadLatex(std::u16string_view ALatex) {
  TParserGroup group(nullptr, 0);
  TParserGroup::ParseExpression(ALatex, &group);
  auto list = std::make_unique<TMathAtomList>();
  group.GetTopList(list.get());
  return list;
}

// A document holding the formula, caret at 0.
inline std::unique_ptr<TMathEditDocument> EditDocument(std::u16string_view ALatex) {
  auto doc = std::make_unique<TMathEditDocument>();
  doc->SetList(ReadLatex(ALatex), false);
  return doc;
}

inline TBytes StreamBytes(const TMathDocument& ADocument) {
  TMathWriter writer;
  ADocument.StoreData(writer);
  return writer.TakeBytes();
}

// Every child, script and item names its holder as owner.
inline bool OwnersConsistent(TMathAtom& AAtom) {
  bool ok = true;
  for (TMathAtom* script : {AAtom.GetSuperscript(), AAtom.GetSubscript(), AAtom.GetPreSuperscript(),
                            AAtom.GetPreSubscript()}) {
    if (!script) continue;
    ok = ok && script->GetOwner() == &AAtom && OwnersConsistent(*script);
  }
  AAtom.ForEachChild([&](TMathAtom& AChild) {
    ok = ok && AChild.GetOwner() == &AAtom && OwnersConsistent(AChild);
    return false;
  });
  return ok;
}

}  // namespace formulant::testing
