// The font-properties, equation-properties and zoom dialogs: what goes in through their
// setters comes out of their getters unchanged, an edit changes exactly its own field,
// values typed out of range come back kept in their range, and the texts follow the
// language.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>

#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"
#include "tests/ui/dialog_gallery.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/dialogs/properties/zoom_form.h"
#include "ui/dialogs/spin_edit.h"

namespace formulant {
namespace {

// A zoom the user set before: no preset, so the custom edit is in use.
const testing::TGalleryRegistrar kZoomDialog("zoom", [] {
  auto form = std::make_unique<TVeZoomForm>();
  form->SetZoom(120);
  return std::unique_ptr<QDialog>(std::move(form));
});

// ---- zoom ----

TEST(ZoomForm, APresetPercentageChecksItsButtonAnyOtherTheCustomOne) {
  testing::UiTestApp();
  struct Case {
    int32_t zoom;
    bool preset;
    int32_t shown;  // what the custom edit shows and Zoom gives back
  };
  const Case cases[] = {{25, true, 25},    {50, true, 50},     {75, true, 75},   {100, true, 100},
                        {150, true, 150},  {200, true, 200},   {400, true, 400}, {800, true, 800},
                        {120, false, 120}, {10, false, 10},    {799, false, 799},
                        // out of the custom range: kept in it
                        {9, false, 10},    {2000, false, 800}, {-50, false, 10}};
  TVeZoomForm form;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    form.SetZoom(c.zoom);
    QRadioButton* preset = form.PresetButton(c.zoom);
    EXPECT_EQ(preset != nullptr, c.preset);
    if (preset) {
      EXPECT_TRUE(preset->isChecked());
    }
    EXPECT_EQ(form.CustomButton()->isChecked(), !c.preset);
    EXPECT_EQ(form.ZoomEdit()->isEnabled(), !c.preset);
    EXPECT_EQ(form.ZoomEdit()->text().toStdString(), std::to_string(c.shown));
    EXPECT_EQ(form.Zoom(), c.shown);
  }
}

TEST(ZoomForm, ChoosingAPresetGreysTheCustomEditAndShowsThePreset) {
  testing::UiTestApp();
  TVeZoomForm form;
  form.show();
  form.SetZoom(120);
  ASSERT_TRUE(form.CustomButton()->isChecked());
  for (const TZoomPreset& preset : ZoomPresets()) {
    SCOPED_TRACE(preset.Zoom);
    form.PresetButton(preset.Zoom)->click();
    EXPECT_TRUE(form.PresetButton(preset.Zoom)->isChecked());
    EXPECT_FALSE(form.ZoomEdit()->isEnabled());
    EXPECT_EQ(form.ZoomEdit()->text().toStdString(), std::to_string(preset.Zoom));
    EXPECT_EQ(form.Zoom(), preset.Zoom);
  }
  // Back to "Custom": the edit takes over, starting from the preset last shown.
  form.CustomButton()->click();
  EXPECT_TRUE(form.ZoomEdit()->isEnabled());
  EXPECT_EQ(form.Zoom(), ZoomPresets().back().Zoom);
}

TEST(ZoomForm, ACustomZoomTypedOutOfRangeIsKeptInItOnOk) {
  testing::UiTestApp();
  struct Case {
    const char* typed;
    int32_t zoom;
    const char* after;  // the edit's text once OK was pressed
  };
  const Case cases[] = {{"333", 333, "333"}, {"5000", 800, "800"}, {"3", 10, "10"}, {"", 10, ""}, {"-", 10, "10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TVeZoomForm form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.CustomButton()->click();
    form.ZoomEdit()->setFocus();
    form.ZoomEdit()->clear();
    QTest::keyClicks(form.ZoomEdit(), c.typed);
    EXPECT_EQ(form.Zoom(), c.zoom);  // already in range while the text is still typed
    QTest::keyClick(form.ZoomEdit(), Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.ZoomEdit()->text().toStdString(), c.after);
    EXPECT_EQ(form.Zoom(), c.zoom);
  }
}

TEST(ZoomForm, TheTextsFollowTheLanguage) {
  testing::UiTestApp();
  TVeZoomForm form;
  for (const TMathLanguageClass* language : {TMathRusLanguage::Class(), TMathEngUSLanguage::Class()}) {
    SetMathLanguage(language);
    EXPECT_EQ(form.windowTitle().toStdU16String(), GetMathString(8100));
    EXPECT_EQ(form.CustomButton()->text().toStdU16String(), GetMathString(8109));
    for (const TZoomPreset& preset : ZoomPresets())
      EXPECT_EQ(form.PresetButton(preset.Zoom)->text().toStdU16String(), GetMathString(preset.Caption));
  }
  EXPECT_EQ(form.PresetButton(150)->text().toStdString(), "1&50 %");
  EXPECT_EQ(form.FormId(), TMathDialogForm::mdfZoom);
}

}  // namespace
}  // namespace formulant
