// The fixture of the action tests: an editor control (no window needed: every action is bound
// to it) holding a formula read from LaTeX, the caret placed on an atom, actions made for the
// control, and the modal runner answering the dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>

#include <functional>
#include <memory>
#include <string_view>

#include "editor/widgets/math_edit_control.h"
#include "tests/editor/edit_document_test_util.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/actions/math_action.h"
#include "ui/dialogs/modal_runner.h"

namespace formulant::testing {

// The formula's native bytes, without the caret and selection the document also keeps.
inline TBytes FormulaBytes(const TMathEditDocument& ADocument) {
  TMathWriter writer;
  ADocument.List().StoreData(writer);
  return writer.TakeBytes();
}

class EditorActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    control = std::make_unique<TMathEditControl>();
  }
  void TearDown() override { SetModalRunner({}); }

  void Load(std::u16string_view ALatex) {
    control->Model().SetDocument(ReadLatex(ALatex), u"", TMathDocumentFileFormat::mdffUndefine, std::nullopt, false);
  }
  TMathEditDocument& Doc() { return control->Model().Document(); }
  TMathAtom* Item(int32_t AIndex) { return Doc().List().Item(AIndex); }
  // The caret at the stop of the atom.
  void CaretAt(TMathAtom* AAtom, TStopType AType = TStopType::stBeforeItem) {
    TStopProperties stop = TStopProperties::Create(AAtom, AType, 0);
    stop.Normalize();
    Doc().Selection().SetSelectionPos(stop, stop);
  }
  void CaretAfterAll() { CaretAt(Item(Doc().List().Count() - 1), TStopType::stAfterItem); }

  template <class A>
  std::unique_ptr<A> Make() {
    auto action = std::make_unique<A>();
    action->SetControl(control.get());
    return action;
  }
  // Updates the action and runs it; false when it was disabled.
  static bool Run(TCustomMathAction& AAction) {
    AAction.UpdateTarget(nullptr);
    if (!AAction.isEnabled()) return false;
    AAction.ExecuteTarget(nullptr);
    return true;
  }
  static bool EnabledNow(TCustomMathAction& AAction) {
    AAction.UpdateTarget(nullptr);
    return AAction.isEnabled();
  }

  // The next dialogs of the class are filled by AFill and confirmed; any other is cancelled.
  template <class Form>
  static void Answer(std::function<void(Form&)> AFill) {
    SetModalRunner([AFill](QDialog& ADialog) {
      auto* form = dynamic_cast<Form*>(&ADialog);
      if (!form) return int(QDialog::Rejected);
      AFill(*form);
      return int(QDialog::Accepted);
    });
  }
  static void Cancel() { SetModalRunner([](QDialog&) { return int(QDialog::Rejected); }); }

 public:
  std::unique_ptr<TMathEditControl> control;
};

}  // namespace formulant::testing
