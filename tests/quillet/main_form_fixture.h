// Quillet's main window over a module of its actions, shown and active, in English; the
// language is English again and the document unmodified when a case ends, so that closing the
// window asks nothing.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "editor/widgets/math_edit_control.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_localize.h"
#include "quillet/main_form.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/actions/module/actions_module.h"

namespace formulant::quillet {

class MainFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    formulant::testing::UiTestApp();
    SetMathLanguage(TMathEngUSLanguage::Class());
    module = std::make_unique<TVeActionsModule>();
    form = std::make_unique<TMainForm>(*module);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override {
    form->Editor().Model().SetModified(false);
    form.reset();
    module.reset();
    SetMathLanguage(TMathEngUSLanguage::Class());
  }

 public:
  std::unique_ptr<TVeActionsModule> module;
  std::unique_ptr<TMainForm> form;
};

}  // namespace formulant::quillet
