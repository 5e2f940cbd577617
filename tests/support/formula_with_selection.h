// The content payload of an editor file: the formula, then the selection's two ends (1 and
// 2), as the editing document writes it. Used to build such files without the editor.
#pragma once

#include "atoms/core/documents.h"

namespace formulant::testing {

class TFormulaWithSelection : public TMathBaseClass {
 public:
  explicit TFormulaWithSelection(const TMathDocument& document) : FDocument(document) {}
  void StoreData(TMathWriter& w) const override {
    FDocument.StoreData(w);
    w.WriteInteger(1);
    w.WriteInteger(2);
  }
  void LoadData(TMathReader&) override {}
  size_t SizeOfData() const override { return FDocument.SizeOfData() + 4; }

 private:
  const TMathDocument& FDocument;
};

}  // namespace formulant::testing
