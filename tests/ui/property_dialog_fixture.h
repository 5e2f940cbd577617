// What the tests of the property dialogs share: a control panel of their own for each test,
// records compared by their byte images (equal values always give equal bytes, and a
// difference shows which byte), a click on a button's caption side, and a length in points.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include <memory>
#include <string>

#include "foundations/core/math_base.h"
#include "foundations/core/math_stream.h"
#include "foundations/units/tex_size.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/panel/control_panel.h"

namespace formulant::testing {

class PropertyDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    panel = std::make_unique<TMathControlPanel>();
  }
  void TearDown() override { panel.reset(); }
  std::unique_ptr<TMathControlPanel> panel;
};

inline std::string Bytes(const TBytes& ABytes) {
  std::string out;
  for (uint8_t b : ABytes) out += std::to_string(b) + ' ';
  return out;
}

template <class TRecord>
void ExpectSameRecord(const TRecord& AActual, const TRecord& AExpected) {
  EXPECT_EQ(Bytes(AActual.ToBytes()), Bytes(AExpected.ToBytes()));
}

inline void Click(QAbstractButton* AButton) {
  QTest::mouseClick(AButton, Qt::LeftButton, {}, QPoint(4, AButton->height() / 2));
}

inline TTeXSize Points(double AValue) { return TTeXSize::GetSize(AValue, TSizeDimension::sdPoint); }

}  // namespace formulant::testing
