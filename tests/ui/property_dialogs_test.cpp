// The font-properties, equation-properties and zoom dialogs: what goes in through their
// setters comes out of their getters unchanged, an edit changes exactly its own field,
// values typed out of range come back kept in their range, and the texts follow the
// language.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"
#include "tests/ui/dialog_gallery.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/colors/color_combo.h"
#include "ui/dialogs/dimension_edit.h"
#include "ui/dialogs/math_font_list.h"
#include "ui/dialogs/properties/font_props_form.h"
#include "ui/dialogs/properties/simple_combo.h"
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

using RP = TMathAtomRootProperty;
using SizeChoice = TVeFontPropsForm::TSizeChoice;
using StyleChoice = TVeFontPropsForm::TStyleChoice;

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Two installed math fonts, for the cases that need a font other than the first.
const std::u16string& MathFont(size_t AIndex) {
  const std::vector<std::u16string>& fonts = InstalledMathFonts();
  EXPECT_GT(fonts.size(), AIndex) << "the tests need two installed math fonts";
  static const std::u16string none;
  return AIndex < fonts.size() ? fonts[AIndex] : none;
}

// The root properties of atoms that agree in every property and set each of their own.
TMathAtomRootPropertiesInfo OwnProperties() {
  TMathAtomRootPropertiesInfo info;
  info.ValidProperties = {RP::mrpStyle, RP::mrpColor, RP::mrpHyperlinkColor, RP::mrpBackground, RP::mrpFontname,
                          RP::mrpSize};
  info.ParentStyle = false;
  info.Style = TMathStyle::msScriptStyle;
  info.ParentColor = false;
  info.Color = RGBColor(0x80, 0x10, 0x20);
  info.ParentHyperlinkColor = false;
  info.HyperlinkColor = RGBColor(0x00, 0x40, 0xC0);
  info.ParentBackground = false;
  info.Background = RGBColor(0xFF, 0xFF, 0xE0);
  info.ParentFontname = false;
  info.Fontname = MathFont(1);
  info.DefaultSize = false;
  info.AtomSize = TMathSize::msLarge1;
  return info;
}

void ExpectSameInfo(const TMathAtomRootPropertiesInfo& AActual, const TMathAtomRootPropertiesInfo& AExpected) {
  EXPECT_EQ(AActual.ValidProperties.Bits(), AExpected.ValidProperties.Bits());
  EXPECT_EQ(AActual.ParentStyle, AExpected.ParentStyle);
  EXPECT_EQ(AActual.Style, AExpected.Style);
  EXPECT_EQ(AActual.ParentColor, AExpected.ParentColor);
  EXPECT_EQ(AActual.Color, AExpected.Color);
  EXPECT_EQ(AActual.ParentHyperlinkColor, AExpected.ParentHyperlinkColor);
  EXPECT_EQ(AActual.HyperlinkColor, AExpected.HyperlinkColor);
  EXPECT_EQ(AActual.ParentBackground, AExpected.ParentBackground);
  EXPECT_EQ(AActual.Background, AExpected.Background);
  EXPECT_EQ(AActual.ParentFontname, AExpected.ParentFontname);
  EXPECT_EQ(Q(AActual.Fontname).toStdString(), Q(AExpected.Fontname).toStdString());
  EXPECT_EQ(AActual.DefaultSize, AExpected.DefaultSize);
  EXPECT_EQ(AActual.AtomSize, AExpected.AtomSize);
  EXPECT_EQ(AActual.AtomSizeEx.Value, AExpected.AtomSizeEx.Value);
  EXPECT_EQ(AActual.AtomSizeEx.Dimension, AExpected.AtomSizeEx.Dimension);
}

// The font dialog as the font action opens it: a selection with its own font, size and
// colours and the parent's style.
const testing::TGalleryRegistrar kFontPropsDialog("font-properties", [] {
  auto form = std::make_unique<TVeFontPropsForm>();
  TMathAtomRootPropertiesInfo info = OwnProperties();
  info.ParentStyle = true;
  info.Style = TMathStyle::msDisplayStyle;
  form->SetInfo(info);
  return std::unique_ptr<QDialog>(std::move(form));
});

// ---- font properties ----

TEST(FontPropsForm, WhatGoesInComesOutUnchanged) {
  testing::UiTestApp();
  std::vector<std::pair<std::string, TMathAtomRootPropertiesInfo>> cases;
  TMathAtomRootPropertiesInfo none;
  none.ValidProperties = {};
  cases.emplace_back("nothing in common", none);
  TMathAtomRootPropertiesInfo parents;
  parents.ValidProperties = {RP::mrpStyle, RP::mrpColor, RP::mrpHyperlinkColor, RP::mrpBackground, RP::mrpFontname,
                             RP::mrpSize};
  cases.emplace_back("all from the parent", parents);
  cases.emplace_back("all set", OwnProperties());
  TMathAtomRootPropertiesInfo custom = OwnProperties();
  custom.AtomSize = TMathSize::msCustom;
  custom.AtomSizeEx = TMathSizeEx::GetSizeEx(14.5, TSizeDimension::sdPoint);
  custom.Background = clNone;  // transparent: set, not inherited
  custom.Fontname = MathFont(0);
  cases.emplace_back("custom size, transparent background", custom);
  TMathAtomRootPropertiesInfo emSize = custom;
  emSize.AtomSizeEx = TMathSizeEx::GetSizeEx(1.25, TSizeDimension::sdEm);
  cases.emplace_back("custom size in em", emSize);
  TMathAtomRootPropertiesInfo some = OwnProperties();
  some.ValidProperties = {RP::mrpHyperlinkColor, RP::mrpSize};
  some.ParentStyle = true;
  some.Style = TMathStyle::msDisplayStyle;
  some.ParentColor = true;
  some.Color = 0;
  some.ParentBackground = true;
  some.Background = clNone;
  some.ParentFontname = true;
  some.Fontname.clear();
  cases.emplace_back("only a link colour and a size in common", some);
  for (const TFixedFontSize& size : FixedFontSizes()) {
    TMathAtomRootPropertiesInfo fixed = OwnProperties();
    fixed.AtomSize = size.Size;
    cases.emplace_back("fixed size " + std::to_string(static_cast<int>(size.Size)), fixed);
  }
  for (int style = 0; style < 8; ++style) {
    TMathAtomRootPropertiesInfo styled = OwnProperties();
    styled.Style = static_cast<TMathStyle>(style);
    cases.emplace_back("style " + std::to_string(style), styled);
  }
  // One form for all: what one case left behind must not leak into the next.
  TVeFontPropsForm form;
  for (const auto& [name, info] : cases) {
    SCOPED_TRACE(name);
    form.SetInfo(info);
    ExpectSameInfo(form.GetInfo(), info);
  }
  for (auto it = cases.rbegin(); it != cases.rend(); ++it) {
    SCOPED_TRACE(it->first + " (backwards)");
    form.SetInfo(it->second);
    ExpectSameInfo(form.GetInfo(), it->second);
  }
}

TEST(FontPropsForm, InfoShowsEachPropertyInItsControl) {
  testing::UiTestApp();
  TVeFontPropsForm form;
  // Nothing in common: nothing chosen anywhere.
  TMathAtomRootPropertiesInfo none;
  none.ValidProperties = {};
  form.SetInfo(OwnProperties());
  form.SetInfo(none);
  EXPECT_TRUE(form.FontBox()->Text().isEmpty());
  EXPECT_EQ(form.FontBox()->ItemIndex(), -1);
  for (auto choice : {SizeChoice::scDefault, SizeChoice::scFixed, SizeChoice::scCustom})
    EXPECT_FALSE(form.SizeButton(choice)->isChecked());
  for (auto choice : {StyleChoice::stParent, StyleChoice::stDisplay, StyleChoice::stText, StyleChoice::stScript,
                      StyleChoice::stScriptScript})
    EXPECT_FALSE(form.StyleButton(choice)->isChecked());
  EXPECT_FALSE(form.FixedSizeBox()->isEnabled());
  EXPECT_FALSE(form.CustomSizeEdit()->isEnabled());
  EXPECT_FALSE(form.CrampedBox()->isEnabled());
  for (TVeColorCombo* combo : {form.FontColorCombo(), form.HyperlinkColorCombo(), form.BackgroundCombo()})
    EXPECT_TRUE(combo->Empty());

  // From the parent: the first font entry, the default size, the parent style, the default colours.
  TMathAtomRootPropertiesInfo parents;
  parents.ValidProperties = OwnProperties().ValidProperties;
  form.SetInfo(parents);
  EXPECT_EQ(form.FontBox()->ItemIndex(), 0);
  EXPECT_EQ(form.FontBox()->Text().toStdU16String(), GetMathString(7016));
  EXPECT_TRUE(form.SizeButton(SizeChoice::scDefault)->isChecked());
  EXPECT_TRUE(form.StyleButton(StyleChoice::stParent)->isChecked());
  EXPECT_FALSE(form.CrampedBox()->isEnabled());
  for (TVeColorCombo* combo : {form.FontColorCombo(), form.HyperlinkColorCombo(), form.BackgroundCombo()}) {
    EXPECT_FALSE(combo->Empty());
    EXPECT_EQ(combo->SelectedColor(), clDefault);
  }

  // Set values: the font's entry, a fixed size, a cramped text style, the colours.
  TMathAtomRootPropertiesInfo own = OwnProperties();
  own.Style = TMathStyle::msTextStyleCramped;
  form.SetInfo(own);
  EXPECT_EQ(form.FontBox()->Text().toStdU16String(), MathFont(1));
  EXPECT_GT(form.FontBox()->ItemIndex(), 0);
  EXPECT_TRUE(form.SizeButton(SizeChoice::scFixed)->isChecked());
  EXPECT_TRUE(form.FixedSizeBox()->isEnabled());
  EXPECT_FALSE(form.CustomSizeEdit()->isEnabled());
  EXPECT_EQ(form.FixedSizeBox()->currentText().toStdU16String(), GetMathString(6098));
  EXPECT_TRUE(form.StyleButton(StyleChoice::stText)->isChecked());
  EXPECT_TRUE(form.CrampedBox()->isChecked());
  EXPECT_TRUE(form.CrampedBox()->isEnabled());
  EXPECT_EQ(form.FontColorCombo()->SelectedColor(), own.Color);
  EXPECT_EQ(form.HyperlinkColorCombo()->SelectedColor(), own.HyperlinkColor);
  EXPECT_EQ(form.BackgroundCombo()->SelectedColor(), own.Background);

  // A custom size goes into the size edit; the fixed list is off.
  own.AtomSize = TMathSize::msCustom;
  own.AtomSizeEx = TMathSizeEx::GetSizeEx(10.5, TSizeDimension::sdPoint);
  form.SetInfo(own);
  EXPECT_TRUE(form.SizeButton(SizeChoice::scCustom)->isChecked());
  EXPECT_TRUE(form.CustomSizeEdit()->isEnabled());
  EXPECT_FALSE(form.FixedSizeBox()->isEnabled());
  EXPECT_EQ(form.CustomSizeEdit()->text().toStdString(), "10.5 pt");

  // A font that is not installed shows no entry and stays unspecified.
  own.Fontname = u"No Such Math Font";
  form.SetInfo(own);
  EXPECT_EQ(form.FontBox()->ItemIndex(), -1);
  EXPECT_FALSE(form.GetInfo().ValidProperties.Contains(RP::mrpFontname));
}

TEST(FontPropsForm, AnEditChangesExactlyItsProperty) {
  testing::UiTestApp();
  using Form = TVeFontPropsForm;
  using Info = TMathAtomRootPropertiesInfo;
  struct Case {
    const char* name;
    std::function<void(Form&)> edit;
    std::function<void(Info&)> expect;
  };
  const std::u16string other = MathFont(0);
  const Case cases[] = {
      {"the parent's font entry", [](Form& f) { f.FontBox()->SetItemIndex(0); },
       [](Info& i) {
         i.ParentFontname = true;
         i.Fontname.clear();
       }},
      {"another font typed in other letter case",
       [&](Form& f) {
         f.FontBox()->Edit()->clear();
         QTest::keyClicks(f.FontBox()->Edit(), Q(other).toLower());
       },
       [&](Info& i) { i.Fontname = other; }},
      {"a text font typed", [](Form& f) {
         f.FontBox()->Edit()->clear();
         QTest::keyClicks(f.FontBox()->Edit(), "DejaVu Sans");
       },
       [](Info& i) {
         i.ValidProperties.Exclude(RP::mrpFontname);
         i.ParentFontname = true;
         i.Fontname.clear();
       }},
      {"the font box emptied", [](Form& f) { f.FontBox()->SetText(QString()); },
       [](Info& i) {
         i.ValidProperties.Exclude(RP::mrpFontname);
         i.ParentFontname = true;
         i.Fontname.clear();
       }},
      {"the default size", [](Form& f) { f.SizeButton(SizeChoice::scDefault)->click(); },
       [](Info& i) {
         i.DefaultSize = true;
         i.AtomSize = TMathSize::msNormal;
       }},
      {"another fixed size", [](Form& f) { f.FixedSizeBox()->setCurrentIndex(0); },
       [](Info& i) { i.AtomSize = FixedFontSizes()[0].Size; }},
      {"a custom size", [](Form& f) {
         f.SizeButton(SizeChoice::scCustom)->click();
         f.CustomSizeEdit()->setText("12.5 pt");
       },
       [](Info& i) {
         i.AtomSize = TMathSize::msCustom;
         i.AtomSizeEx = TMathSizeEx::GetSizeEx(12.5, TSizeDimension::sdPoint);
       }},
      {"a custom size below zero", [](Form& f) {
         f.SizeButton(SizeChoice::scCustom)->click();
         f.CustomSizeEdit()->setText("-4 pt");
       },
       [](Info& i) {
         i.AtomSize = TMathSize::msCustom;
         i.AtomSizeEx = TMathSizeEx::GetSizeEx(0, TSizeDimension::sdPoint);
       }},
      {"custom chosen with the size edit empty", [](Form& f) { f.SizeButton(SizeChoice::scCustom)->click(); },
       [](Info& i) {
         i.ValidProperties.Exclude(RP::mrpSize);
         i.DefaultSize = true;
         i.AtomSize = TMathSize::msNormal;
       }},
      {"the parent style", [](Form& f) { f.StyleButton(StyleChoice::stParent)->click(); },
       [](Info& i) {
         i.ParentStyle = true;
         i.Style = TMathStyle::msDisplayStyle;
       }},
      {"script-script style", [](Form& f) { f.StyleButton(StyleChoice::stScriptScript)->click(); },
       [](Info& i) { i.Style = TMathStyle::msScriptScriptStyle; }},
      {"cramped", [](Form& f) { f.CrampedBox()->click(); },
       [](Info& i) { i.Style = TMathStyle::msScriptStyleCramped; }},
      {"the parent's colour", [](Form& f) { f.FontColorCombo()->SetSelectedColor(clDefault); },
       [](Info& i) {
         i.ParentColor = true;
         i.Color = 0;
       }},
      {"another link colour", [](Form& f) { f.HyperlinkColorCombo()->SetSelectedColor(RGBColor(1, 2, 3)); },
       [](Info& i) { i.HyperlinkColor = RGBColor(1, 2, 3); }},
      {"the parent's background", [](Form& f) { f.BackgroundCombo()->SetSelectedColor(clDefault); },
       [](Info& i) {
         i.ParentBackground = true;
         i.Background = clNone;
       }},
      {"a transparent background", [](Form& f) { f.BackgroundCombo()->SetSelectedColor(clNone); },
       [](Info& i) { i.Background = clNone; }},
      {"the font colour left unspecified", [](Form& f) { f.FontColorCombo()->SetEmpty(true); },
       [](Info& i) {
         i.ValidProperties.Exclude(RP::mrpColor);
         i.ParentColor = true;
         i.Color = 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form form;
    form.show();
    const Info before = OwnProperties();
    form.SetInfo(before);
    c.edit(form);
    form.accept();
    Info expected = before;
    c.expect(expected);
    ExpectSameInfo(form.GetInfo(), expected);
  }
}

TEST(FontPropsForm, TheTextsFollowTheLanguageAndKeepTheChoices) {
  testing::UiTestApp();
  TVeFontPropsForm form;
  TMathAtomRootPropertiesInfo info = OwnProperties();
  info.ParentFontname = true;
  info.Fontname.clear();
  form.SetInfo(info);
  for (const TMathLanguageClass* language : {TMathRusLanguage::Class(), TMathEngUSLanguage::Class()}) {
    SetMathLanguage(language);
    EXPECT_EQ(form.windowTitle().toStdU16String(), GetMathString(7000));
    EXPECT_EQ(form.FontBox()->ItemText(0).toStdU16String(), GetMathString(7016));
    EXPECT_EQ(form.FontBox()->Text().toStdU16String(), GetMathString(7016));
    EXPECT_EQ(form.FixedSizeBox()->count(), static_cast<int>(FixedFontSizes().size()));
    EXPECT_EQ(form.FixedSizeBox()->currentText().toStdU16String(), GetMathString(6098));
    EXPECT_EQ(form.CustomSizeEdit()->DialogCaption(), GetMathString(7017));
    EXPECT_EQ(form.BackgroundCombo()->DefaultCaption(), GetMathString(1160));
    EXPECT_EQ(form.FontColorCombo()->DefaultCaption(), GetMathString(1159));
    EXPECT_EQ(form.StyleButton(StyleChoice::stScriptScript)->text().toStdU16String(), GetMathString(7011));
    ExpectSameInfo(form.GetInfo(), info);
  }
  EXPECT_TRUE(form.BackgroundCombo()->ShowTransparentColor());
  EXPECT_FALSE(form.HyperlinkColorCombo()->ShowTransparentColor());
  EXPECT_FALSE(form.FontColorCombo()->ShowTransparentColor());
  EXPECT_EQ(form.FormId(), TMathDialogForm::mdfFontProps);
}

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
