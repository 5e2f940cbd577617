// A fixture for the tests of the editing document's content commands: a document read from
// LaTeX, the caret and selection set by stops, and the results read back as the pack's own
// LaTeX, as the tree itself and as the undo history.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editor/document/edit_document.h"
#include "formats/latex/latex_parser.h"
#include "foundations/text/unicode.h"

namespace formulant::testing {

class EditCommandsTest : public ::testing::Test {
 protected:
  // The document holds the formula of the LaTeX text, the caret at stop 0.
  void Load(std::u16string_view ALatex) { Doc.SetList(ReadLatex(ALatex), false); }
  // The formula in the pack's own LaTeX.
  std::string Latex() const { return Utf16ToUtf8(Doc.AsLatex(TLatexCompartibleMode::lcmNative, false)); }

  TMathAtomList& Root() const { return Doc.List(); }
  TMathAtom* Item(int32_t AIndex) const { return Root().Item(AIndex); }

  void Caret(TMathAtom* AAtom, TStopType AType, int32_t AIndex = 0) {
    Doc.Selection().SetPosition(TStopProperties::Create(AAtom, AType, AIndex));
  }
  void Select(TMathAtom* AStartAtom, TStopType AStartType, TMathAtom* AEndAtom, TStopType AEndType) {
    Doc.Selection().SetSelectionPos(TStopProperties::Create(AStartAtom, AStartType),
                                    TStopProperties::Create(AEndAtom, AEndType));
  }
  // Items AFirst .. ALast of the root list selected.
  void SelectItems(int32_t AFirst, int32_t ALast) {
    Select(Item(AFirst), TStopType::stBeforeItem, Item(ALast), TStopType::stAfterItem);
  }
  TSelectionProperties Selected() { return Doc.Selection().GetSelectionProperties(); }
  // The caret's stop, canonical.
  TStopProperties CaretStop() { return Doc.Selection().ToPosition(false, false); }

  int32_t Actions() const { return Doc.UndoList().Count(); }
  TMathUndoAction* LastAction() const { return Doc.UndoList().Item(Doc.UndoList().Count() - 1); }

  mutable TMathEditDocument Doc;
};

}  // namespace formulant::testing
