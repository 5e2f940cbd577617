// The font-properties, equation-properties and zoom dialogs: what goes in through their
// setters comes out of their getters unchanged, an edit changes exactly its own field,
// values typed out of range come back kept in their range, and the texts follow the
// language.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"
#include "localization/math_names.h"
#include "localization/math_string_names.h"
#include "tests/ui/dialog_gallery.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/colors/color_combo.h"
#include "ui/dialogs/characters/char_list_panel.h"
#include "ui/dialogs/characters/chars_form.h"
#include "ui/dialogs/dimension_edit.h"
#include "ui/dialogs/math_font_list.h"
#include "ui/dialogs/modal_runner.h"
#include "ui/dialogs/properties/eq_props_form.h"
#include "ui/dialogs/properties/font_props_form.h"
#include "ui/dialogs/properties/font_size_text.h"
#include "ui/dialogs/properties/simple_combo.h"
#include "ui/dialogs/properties/zoom_form.h"
#include "ui/dialogs/spin_edit.h"

namespace formulant {
namespace {

// A zoom the user set before: no preset, so the custom edit is in use.
const testing::TGalleryRegistrar kZoomDialog("zoom", [] {
  auto form = std::make_unique<TVeZoomForm>();
  form->SetZoom(120);
  // The pointer is converted to the base type by hand because the lambda's return type is deduced
  // from this expression. A unique_ptr to QDialog can still delete the derived form, since
  // QDialog's destructor is virtual.
  return std::unique_ptr<QDialog>(std::move(form));
});

using RP = TMathAtomRootProperty;
using SizeChoice = TVeFontPropsForm::TSizeChoice;
using StyleChoice = TVeFontPropsForm::TStyleChoice;

// Bridges the u16string texts of the library and Qt. Typing needs a QString, and comparisons go
// through Q(...).toStdString() so that a failed check prints readable text instead of UTF-16 code
// units.
QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Two installed math fonts, for the cases that need a font other than the first.
const std::u16string& MathFont(size_t AIndex) {
  // MathFont returns a reference to an element of this list, so it relies on InstalledMathFonts
  // giving out a list that outlives the call.
  const std::vector<std::u16string>& fonts = InstalledMathFonts();
  // ASSERT_GT cannot be used here because it returns without a value, which a function returning a
  // reference does not allow. EXPECT_GT records the failure and the bounds check below keeps the
  // index valid.
  EXPECT_GT(fonts.size(), AIndex) << "the tests need two installed math fonts";
  // Static, because a reference to it is returned. With too few fonts the caller gets this empty
  // name along with the failure recorded above.
  static const std::u16string none;
  return AIndex < fonts.size() ? fonts[AIndex] : none;
}

// The root properties of atoms that agree in every property and set each of their own.
TMathAtomRootPropertiesInfo OwnProperties() {
  TMathAtomRootPropertiesInfo info;
  // All six properties are marked valid here. Cases that need fewer remove them with Exclude or
  // assign a smaller set.
  info.ValidProperties = {RP::mrpStyle, RP::mrpColor, RP::mrpHyperlinkColor, RP::mrpBackground, RP::mrpFontname,
                          RP::mrpSize};
  info.ParentStyle = false;
  // A plain, uncramped style of its own, so the edit cases can change it in each direction: to the
  // parent's, to script-script, or to msScriptStyleCramped by one click on the cramped box.
  info.Style = TMathStyle::msScriptStyle;
  info.ParentColor = false;
  info.Color = RGBColor(0x80, 0x10, 0x20);
  info.ParentHyperlinkColor = false;
  info.HyperlinkColor = RGBColor(0x00, 0x40, 0xC0);
  info.ParentBackground = false;
  info.Background = RGBColor(0xFF, 0xFF, 0xE0);
  info.ParentFontname = false;
  // The second font, so that choosing MathFont(0) in the edit cases is a real change.
  info.Fontname = MathFont(1);
  info.DefaultSize = false;
  // Shown by the fixed-size box as the entry with the caption kStr120, which two tests below look
  // for.
  info.AtomSize = TMathSize::msLarge1;
  return info;
}

// Checks one field at a time with EXPECT, so one run reports every field that differs. Fields of
// properties outside ValidProperties are compared too. An expected info must therefore hold the
// neutral values GetInfo gives for them: the parent flag set, msDisplayStyle, colour 0, background
// clNone, an empty font name.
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
  // Compared even when AtomSize is not msCustom, so a custom size shown earlier must not remain in
  // the info of a fixed one. There is no tolerance; the sizes used, such as 14.5, 12.5 and 1.25,
  // are exact in binary.
  EXPECT_EQ(AActual.AtomSizeEx.Value, AExpected.AtomSizeEx.Value);
  EXPECT_EQ(AActual.AtomSizeEx.Dimension, AExpected.AtomSizeEx.Dimension);
}

// The font dialog as the font action opens it: a selection with its own font, size and
// colours and the parent's style.
const testing::TGalleryRegistrar kFontPropsDialog("font-properties", [] {
  auto form = std::make_unique<TVeFontPropsForm>();
  TMathAtomRootPropertiesInfo info = OwnProperties();
  // An inherited style is paired with msDisplayStyle, the same pair the tests expect back from
  // GetInfo.
  info.ParentStyle = true;
  info.Style = TMathStyle::msDisplayStyle;
  form->SetInfo(info);
  return std::unique_ptr<QDialog>(std::move(form));
});
// As a plain selection opens it: its colours are the parent's, named by the combos' captions.
const testing::TGalleryRegistrar kFontPropsParentColorsDialog("font-properties-parent-colours", [] {
  auto form = std::make_unique<TVeFontPropsForm>();
  TMathAtomRootPropertiesInfo info = OwnProperties();
  // Only the flags change. The three colour fields keep the values of OwnProperties, and it is the
  // flags that make the colours count as inherited.
  info.ParentColor = info.ParentHyperlinkColor = info.ParentBackground = true;
  form->SetInfo(info);
  return std::unique_ptr<QDialog>(std::move(form));
});

// ---- the font and size box ----

TEST(SimpleCombo, TypingSelectsTheEqualEntryAndTheArrowsMoveThroughTheList) {
  // A QWidget needs an existing application object, so this call stays ahead of the first widget
  // in each test that builds one.
  testing::UiTestApp();
  TVeSimpleCombo box;
  box.SetItems({"Alpha", "Beta", "Gamma"});
  box.show();
  // One action and the state it must leave. The steps share one box and build on each other: each
  // starts from the index and text the step before it left, so moving or removing one changes what
  // the later ones should expect.
  struct Step {
    const char* action;
    std::function<void()> run;
    int index;
    const char* text;
  };
  // Matching ignores letter case but keeps the text as typed: "bETA" selects entry 1 and stays
  // "bETA". One more letter matches nothing, giving -1, and Down from -1 goes to entry 0. When the
  // entries are replaced the selection follows the text, so "Gamma" moves from index 2 to 1. Index
  // -1 also empties the text.
  const Step steps[] = {
      {"typed in other letter case", [&] { QTest::keyClicks(box.Edit(), "bETA"); }, 1, "bETA"},
      {"typed further", [&] { QTest::keyClicks(box.Edit(), "x"); }, -1, "bETAx"},
      {"Down with nothing selected", [&] { QTest::keyClick(box.Edit(), Qt::Key_Down); }, 0, "Alpha"},
      {"Down", [&] { QTest::keyClick(box.Edit(), Qt::Key_Down); }, 1, "Beta"},
      {"Down twice past the end", [&] {
         // Starting from "Beta" at index 1, the first press reaches "Gamma" at 2 and the second
         // must stay there: the list does not wrap round.
         QTest::keyClick(box.Edit(), Qt::Key_Down);
         QTest::keyClick(box.Edit(), Qt::Key_Down);
       }, 2, "Gamma"},
      {"Up", [&] { QTest::keyClick(box.Edit(), Qt::Key_Up); }, 1, "Beta"},
      {"an entry chosen in the list", [&] { box.List()->setCurrentRow(2); }, 2, "Gamma"},
      {"the entries replaced", [&] { box.SetItems({"Delta", "Gamma"}); }, 1, "Gamma"},
      {"the selection cleared", [&] { box.SetItemIndex(-1); }, -1, ""},
      {"a text set", [&] { box.SetText("delta"); }, 0, "delta"},
  };
  int changes = 0;
  TConnection changed = box.OnChange.Connect([&] { ++changes; });
  for (const Step& step : steps) {
    SCOPED_TRACE(step.action);
    step.run();
    EXPECT_EQ(box.ItemIndex(), step.index);
    EXPECT_EQ(box.Text().toStdString(), step.text);
  }
  // Only that changes are reported at all is checked. How many notifications one step causes is
  // left open, since typing a word may well report each letter.
  EXPECT_GT(changes, 0);
}

// ---- font properties ----

TEST(FontPropsForm, WhatGoesInComesOutUnchanged) {
  testing::UiTestApp();
  // Each case carries a name for SCOPED_TRACE, because all of them run through the same two loops
  // and a bare failure would not tell which one broke.
  std::vector<std::pair<std::string, TMathAtomRootPropertiesInfo>> cases;
  TMathAtomRootPropertiesInfo none;
  none.ValidProperties = {};
  cases.emplace_back("nothing in common", none);
  TMathAtomRootPropertiesInfo parents;
  // Only the set of valid properties is filled in. The default-constructed fields already mean
  // "inherited"; the next test checks that they show as the parent's font, the default size, the
  // parent style and the default colours.
  parents.ValidProperties = {RP::mrpStyle, RP::mrpColor, RP::mrpHyperlinkColor, RP::mrpBackground, RP::mrpFontname,
                             RP::mrpSize};
  cases.emplace_back("all from the parent", parents);
  cases.emplace_back("all set", OwnProperties());
  TMathAtomRootPropertiesInfo custom = OwnProperties();
  // AtomSizeEx carries the actual size only together with msCustom, so the two are set as a pair.
  custom.AtomSize = TMathSize::msCustom;
  custom.AtomSizeEx = TMathSizeEx::GetSizeEx(14.5, TSizeDimension::sdPoint);
  custom.Background = clNone;  // transparent: set, not inherited
  custom.Fontname = MathFont(0);
  cases.emplace_back("custom size, transparent background", custom);
  // Copied from the case above with another number and unit, so a form that kept the number but
  // fell back to points would fail here.
  TMathAtomRootPropertiesInfo emSize = custom;
  emSize.AtomSizeEx = TMathSizeEx::GetSizeEx(1.25, TSizeDimension::sdEm);
  cases.emplace_back("custom size in em", emSize);
  TMathAtomRootPropertiesInfo some = OwnProperties();
  // Just two properties stay valid. The assignments below reset the fields of the other four to
  // the neutral values, because ExpectSameInfo compares those fields as well and the values of
  // OwnProperties would not come back.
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
  // One case for each entry of the size list, which checks the way from a size to its entry and
  // back for the whole list.
  for (const TFixedFontSize& size : FixedFontSizes()) {
    TMathAtomRootPropertiesInfo fixed = OwnProperties();
    fixed.AtomSize = size.Size;
    cases.emplace_back("fixed size " + std::to_string(static_cast<int>(size.Size)), fixed);
  }
  // The form shows a style as a radio button plus the cramped box and has to join the two again.
  // For example, msTextStyleCramped becomes stText with the box checked. The values 0 to 7 are
  // cast directly, so the loop depends on the numbering of TMathStyle.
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
  // In reverse order each case follows a different one than before. If B came after A in the first
  // pass, A now comes after B, so a control that is filled but not cleared is caught whichever way
  // round it happens.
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
  // Fills the controls first. On a new form the checks below could pass without SetInfo clearing
  // anything.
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
  // The cramped box belongs to a style chosen in the dialog: it is off with no style and with the
  // parent style, and on with stText further down.
  EXPECT_FALSE(form.CrampedBox()->isEnabled());
  for (TVeColorCombo* combo : {form.FontColorCombo(), form.HyperlinkColorCombo(), form.BackgroundCombo()})
    EXPECT_TRUE(combo->Empty());

  // From the parent: the first font entry, the default size, the parent style, the default colours.
  TMathAtomRootPropertiesInfo parents;
  parents.ValidProperties = OwnProperties().ValidProperties;
  form.SetInfo(parents);
  // Entry 0 is the one for the parent's font, so installed fonts start at index 1. That is why the
  // check on MathFont(1) below asks for an index above 0.
  EXPECT_EQ(form.FontBox()->ItemIndex(), 0);
  EXPECT_EQ(form.FontBox()->Text().toStdU16String(), GetMathString(kStrUseParentFont));
  EXPECT_TRUE(form.SizeButton(SizeChoice::scDefault)->isChecked());
  EXPECT_TRUE(form.StyleButton(StyleChoice::stParent)->isChecked());
  EXPECT_FALSE(form.CrampedBox()->isEnabled());
  for (TVeColorCombo* combo : {form.FontColorCombo(), form.HyperlinkColorCombo(), form.BackgroundCombo()}) {
    // "Not empty" and "default" are separate states of a colour combo. Empty means that the atoms
    // have no common value, while clDefault means that they share the parent's colour.
    EXPECT_FALSE(combo->Empty());
    EXPECT_EQ(combo->SelectedColor(), clDefault);
  }

  // Set values: the font's entry, a fixed size, a cramped text style, the colours.
  TMathAtomRootPropertiesInfo own = OwnProperties();
  // One value that two controls show: the stText button and the checked cramped box.
  own.Style = TMathStyle::msTextStyleCramped;
  form.SetInfo(own);
  EXPECT_EQ(form.FontBox()->Text().toStdU16String(), MathFont(1));
  EXPECT_GT(form.FontBox()->ItemIndex(), 0);
  EXPECT_TRUE(form.SizeButton(SizeChoice::scFixed)->isChecked());
  EXPECT_TRUE(form.FixedSizeBox()->isEnabled());
  EXPECT_FALSE(form.CustomSizeEdit()->isEnabled());
  EXPECT_EQ(form.FixedSizeBox()->currentText().toStdU16String(), GetMathString(kStr120));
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
  // The literal needs a language whose unit reads "pt" and a locale with a decimal point.
  EXPECT_EQ(form.CustomSizeEdit()->text().toStdString(), "10.5 pt");

  // A font that is not installed shows no entry and stays unspecified.
  own.Fontname = u"No Such Math Font";
  form.SetInfo(own);
  EXPECT_EQ(form.FontBox()->ItemIndex(), -1);
  // GetInfo drops the property rather than returning a name the box cannot show, so a caller going
  // by ValidProperties sees no font to apply.
  EXPECT_FALSE(form.GetInfo().ValidProperties.Contains(RP::mrpFontname));
}

TEST(FontPropsForm, AnEditChangesExactlyItsProperty) {
  testing::UiTestApp();
  using Form = TVeFontPropsForm;
  using Info = TMathAtomRootPropertiesInfo;
  // The edit acts on the form, and expect makes the matching change to a copy of the info that was
  // shown. Whatever expect leaves alone must come back as it went in, so a side effect on another
  // property fails the case.
  struct Case {
    const char* name;
    std::function<void(Form&)> edit;
    std::function<void(Info&)> expect;
  };
  // OwnProperties uses MathFont(1), so this name is a change. The lambdas capture it by reference,
  // and it outlives the table that holds them.
  const std::u16string other = MathFont(0);
  const Case cases[] = {
      {"the parent's font entry", [](Form& f) { f.FontBox()->SetItemIndex(0); },
       [](Info& i) {
         // Inheriting the font also empties the name: the form must not return the old name beside
         // the flag.
         i.ParentFontname = true;
         i.Fontname.clear();
       }},
      {"another font typed in other letter case",
       [&](Form& f) {
         // The old name has to go first, because keyClicks inserts at the cursor. The name is then
         // typed in lower case, but the info must come back with the spelling of the list.
         f.FontBox()->Edit()->clear();
         QTest::keyClicks(f.FontBox()->Edit(), Q(other).toLower());
       },
       [&](Info& i) { i.Fontname = other; }},
      {"a text font typed", [](Form& f) {
         f.FontBox()->Edit()->clear();
         QTest::keyClicks(f.FontBox()->Edit(), "DejaVu Sans");
       },
       [](Info& i) {
         // This font is not among the box's entries, so the property becomes unspecified. The flag
         // and the empty name are the neutral values that go with that, not a choice of the
         // parent's font. An emptied box gives the same result.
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
         // The default size is returned as the flag together with msNormal; the fixed size shown
         // before must not remain in AtomSize.
         i.DefaultSize = true;
         i.AtomSize = TMathSize::msNormal;
       }},
      {"another fixed size", [](Form& f) { f.FixedSizeBox()->setCurrentIndex(0); },
       [](Info& i) { i.AtomSize = FixedFontSizes()[0].Size; }},
      {"a custom size", [](Form& f) {
         // Custom is chosen first, since the size edit is disabled while a fixed size is selected.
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
         // A negative size is raised to 0 and stays specified; it is neither rejected nor replaced
         // by the earlier size.
         i.AtomSize = TMathSize::msCustom;
         i.AtomSizeEx = TMathSizeEx::GetSizeEx(0, TSizeDimension::sdPoint);
       }},
      {"custom chosen with the size edit empty", [](Form& f) { f.SizeButton(SizeChoice::scCustom)->click(); },
       [](Info& i) {
         // The form was filled with a fixed size, so the custom edit has no text and no size can
         // be read. The size then counts as unspecified, with the default flag and msNormal as
         // neutral values.
         i.ValidProperties.Exclude(RP::mrpSize);
         i.DefaultSize = true;
         i.AtomSize = TMathSize::msNormal;
       }},
      {"the parent style", [](Form& f) { f.StyleButton(StyleChoice::stParent)->click(); },
       [](Info& i) {
         // The script style shown before is replaced by msDisplayStyle, the value that goes with
         // an inherited style.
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
         // The neutral background is clNone, not 0 as for the font colour. The next case returns
         // clNone as well, but with ParentBackground false: the flag alone tells an inherited
         // background from a transparent one.
         i.ParentBackground = true;
         i.Background = clNone;
       }},
      {"a transparent background", [](Form& f) { f.BackgroundCombo()->SetSelectedColor(clNone); },
       [](Info& i) { i.Background = clNone; }},
      {"the font colour left unspecified", [](Form& f) { f.FontColorCombo()->SetEmpty(true); },
       [](Info& i) {
         // The colour and flag equal those of the parent's colour case above; here only the
         // missing mrpColor says that nothing was chosen.
         i.ValidProperties.Exclude(RP::mrpColor);
         i.ParentColor = true;
         i.Color = 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form for each case, so one edit cannot add to or hide another.
    Form form;
    form.show();
    const Info before = OwnProperties();
    form.SetInfo(before);
    c.edit(form);
    // The info is read after the dialog was accepted, as a caller reads it after OK, so whatever
    // the form settles on closing is part of the result.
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
  // With the parent's font chosen, the box shows a caption that depends on the language. Both the
  // entry and the visible text must be replaced while the choice itself stays.
  info.ParentFontname = true;
  info.Fontname.clear();
  form.SetInfo(info);
  // The fixed size chosen, and a custom size in the edit (whose unit is a word of the language).
  TMathAtomRootPropertiesInfo custom = info;
  custom.AtomSize = TMathSize::msCustom;
  custom.AtomSizeEx = TMathSizeEx::GetSizeEx(14.5, TSizeDimension::sdPoint);
  // The language is global and outlasts the test. English comes last, so that is what remains set
  // for tests with literals such as "10.5 pt".
  for (const TMathLanguageClass* language : {TMathRusLanguage::Class(), TMathEngUSLanguage::Class()}) {
    // The size is shown before the language changes, so its unit is in the earlier language. The
    // switch must rewrite the text, and the size must still read back as 14.5 points.
    form.SetInfo(custom);
    SetMathLanguage(language);
    EXPECT_EQ(form.CustomSizeEdit()->text().toStdU16String(), u"14.5 " + GetMathString(kStrPt));
    ExpectSameInfo(form.GetInfo(), custom);
    form.SetInfo(info);
    SetMathLanguage(language);
    EXPECT_EQ(form.windowTitle().toStdU16String(), GetMathString(kStrFontProperties));
    EXPECT_EQ(form.FontBox()->ItemText(0).toStdU16String(), GetMathString(kStrUseParentFont));
    EXPECT_EQ(form.FontBox()->Text().toStdU16String(), GetMathString(kStrUseParentFont));
    EXPECT_EQ(form.FixedSizeBox()->count(), static_cast<int>(FixedFontSizes().size()));
    EXPECT_EQ(form.FixedSizeBox()->currentText().toStdU16String(), GetMathString(kStr120));
    EXPECT_EQ(form.CustomSizeEdit()->DialogCaption(), GetMathString(kStrFontSize));
    EXPECT_EQ(form.BackgroundCombo()->DefaultCaption(), GetMathString(kStrParentBackground));
    EXPECT_EQ(form.FontColorCombo()->DefaultCaption(), GetMathString(kStrParentColor));
    EXPECT_EQ(form.StyleButton(StyleChoice::stScriptScript)->text().toStdU16String(), GetMathString(kStrScriptScriptStyle));
    ExpectSameInfo(form.GetInfo(), info);
  }
  // Transparent is an extra choice for the background here, because the combo's default entry
  // already stands for the parent's background.
  EXPECT_TRUE(form.BackgroundCombo()->ShowTransparentColor());
  EXPECT_FALSE(form.HyperlinkColorCombo()->ShowTransparentColor());
  EXPECT_FALSE(form.FontColorCombo()->ShowTransparentColor());
  EXPECT_EQ(form.FormId(), TMathDialogForm::mdfFontProps);
}

// ---- equation properties ----

using Values = TEquationPropertyValues;
using Break = TAutoBreakStyle;
using Wrap = TAutoWrapType;

// Properties with every value the dialog shows set apart from the initial ones.
Values SampleValues() {
  Values v = Values::Initial();
  v.Fontname = MathFont(1);
  // Font sizes are counted in half points, so 23 is 11.5 pt. An odd number shows whether the half
  // survives the text in the size box.
  v.FontsizeDouble = 23;
  v.TextColor = RGBColor(0x20, 0x30, 0x40);
  v.HyperlinkColor = RGBColor(0x90, 0x00, 0x90);
  v.BackgroundColor = RGBColor(0xF0, 0xF0, 0xE0);
  // Both switches are off, so a single click on their boxes in the edit cases turns them on.
  v.EnableBreaks = false;
  v.EnableAutoBreaks = false;
  v.BreakAlign = TAtomAlign::aaCenter;
  v.BreakStyle = TLineBreakStyle::lbsDuplicate;
  v.SubtractBreakStyle = TSubtractBreakStyle::sbsPlusAfter;
  v.SubtractChars = {0x2212, 0x2013};
  // One flag for the edit cases to remove, absBreakOnChar, while absBreakOnBin is left out so that
  // another case can add it.
  v.AutoBreakStyles = {Break::absBreakOnChar, Break::absBreakOnSpace};
  v.BreakChars = {U'+', U'=', 0x2192};
  // The indent is written back only with this wrap type, so the sample needs it for the indent
  // below to be tested.
  v.AutoWrapType = Wrap::awtFixedIndent;
  // Indents may be negative and must keep their sign. A line gap, by contrast, is raised to 0, as
  // an edit case below shows.
  v.Indent = TTeXSize::GetSize(-1.5, TSizeDimension::sdEm);
  v.LineShift = TTeXSize::GetEntity(1.5, TMathConst::mcBaseLineHeight);
  v.LineGap = TTeXSize::GetSize(3, TSizeDimension::sdPoint);
  return v;
}

// Values the dialog never shows, so that a dialog writing them would be caught.
Values UntouchedValues() {
  // The old contents for WrittenOver. Fields that the dialog does write are expected to be
  // replaced, such as the 20 pt size, kept as 40 half points. The character lists, and the indent
  // unless it is fixed, must show through again.
  Values v = Values::Initial();
  v.Fontname = MathFont(0);
  v.FontsizeDouble = 40;
  v.SubtractChars = {U'-'};
  v.BreakChars = {U'<'};
  v.Indent = TTeXSize::GetSize(7, TSizeDimension::sdPoint);
  v.AlignPointColor = RGBColor(1, 2, 3);
  v.SpaceDrawStyle = TMathSpaceDrawStyle::msdsFixedArrow;
  v.ShowNonPrintingSymbols = true;
  v.VisibleNonPrintingSymbols = {TMathNonPrintingSymbol::mpsBreak};
  return v;
}

// Copies the values one by one through the setters. A field added to the values belongs here and
// in ExpectSameValues; left out of both, it would go unchecked in every round trip.
void Apply(const Values& AValues, TCustomEquationProperties& AProperties) {
  AProperties.SetFontname(AValues.Fontname);
  AProperties.SetFontsizeDouble(AValues.FontsizeDouble);
  AProperties.SetTextColor(AValues.TextColor);
  AProperties.SetHyperlinkColor(AValues.HyperlinkColor);
  AProperties.SetBackgroundColor(AValues.BackgroundColor);
  AProperties.SetEnableBreaks(AValues.EnableBreaks);
  AProperties.SetEnableAutoBreaks(AValues.EnableAutoBreaks);
  AProperties.SetBreakAlign(AValues.BreakAlign);
  AProperties.SetBreakStyle(AValues.BreakStyle);
  AProperties.SetSubtractBreakStyle(AValues.SubtractBreakStyle);
  AProperties.SetSubtractChars(AValues.SubtractChars);
  AProperties.SetAutoBreakStyles(AValues.AutoBreakStyles);
  AProperties.SetBreakChars(AValues.BreakChars);
  AProperties.SetAutoWrapType(AValues.AutoWrapType);
  AProperties.SetIndent(AValues.Indent);
  AProperties.SetLineShift(AValues.LineShift);
  AProperties.SetLineGap(AValues.LineGap);
  AProperties.SetAlignPointColor(AValues.AlignPointColor);
  AProperties.SetSpaceDrawStyle(AValues.SpaceDrawStyle);
  AProperties.SetShowNonPrintingSymbols(AValues.ShowNonPrintingSymbols);
  AProperties.SetVisibleNonPrintingSymbols(AValues.VisibleNonPrintingSymbols);
}

// Gives the text for failure messages: size type, number, unit and constant, separated by colons.
// IsEqual yields only true or false, which would not tell which part differs.
std::string SizeText(const TTeXSize& ASize) {
  return std::to_string(static_cast<int>(ASize.SizeType)) + ":" + std::to_string(ASize.Value) + ":" +
         std::to_string(static_cast<int>(ASize.Dimension)) + ":" + std::to_string(static_cast<int>(ASize.SizeEntity));
}

// The dialog shows properties holding AValues.
void Show(TVeEqPropsForm& AForm, const Values& AValues) {
  // The properties object ends with this function, so the form has to take its values during the
  // call and must not go back to the object later.
  TEquationProperties shown;
  Apply(AValues, shown);
  AForm.SetProeprties(shown);
}

// What the dialog writes over properties holding AOld.
Values WrittenOver(const TVeEqPropsForm& AForm, const Values& AOld) {
  // The old values go in first and the form writes over them, so a field the form does not write
  // keeps its value from AOld. The form is const here and a call does not use anything up, so it
  // can be read several times.
  TEquationProperties out;
  Apply(AOld, out);
  AForm.GetProperties(out);
  return out.LocalValues();
}

// The order of the arguments matters for the messages only. Sets are compared by their bits and
// sizes by IsEqual, with both sizes printed by SizeText on a failure.
void ExpectSameValues(const Values& a, const Values& AExpected) {
  EXPECT_EQ(Q(a.Fontname).toStdString(), Q(AExpected.Fontname).toStdString());
  EXPECT_EQ(a.FontsizeDouble, AExpected.FontsizeDouble);
  EXPECT_EQ(a.TextColor, AExpected.TextColor);
  EXPECT_EQ(a.HyperlinkColor, AExpected.HyperlinkColor);
  EXPECT_EQ(a.BackgroundColor, AExpected.BackgroundColor);
  EXPECT_EQ(a.EnableBreaks, AExpected.EnableBreaks);
  EXPECT_EQ(a.EnableAutoBreaks, AExpected.EnableAutoBreaks);
  EXPECT_EQ(a.BreakAlign, AExpected.BreakAlign);
  EXPECT_EQ(a.BreakStyle, AExpected.BreakStyle);
  EXPECT_EQ(a.SubtractBreakStyle, AExpected.SubtractBreakStyle);
  EXPECT_EQ(a.SubtractChars, AExpected.SubtractChars);
  EXPECT_EQ(a.AutoBreakStyles.Bits(), AExpected.AutoBreakStyles.Bits());
  EXPECT_EQ(a.BreakChars, AExpected.BreakChars);
  EXPECT_EQ(a.AutoWrapType, AExpected.AutoWrapType);
  EXPECT_TRUE(a.Indent.IsEqual(AExpected.Indent)) << SizeText(a.Indent) << " vs " << SizeText(AExpected.Indent);
  EXPECT_TRUE(a.LineShift.IsEqual(AExpected.LineShift))
      << SizeText(a.LineShift) << " vs " << SizeText(AExpected.LineShift);
  EXPECT_TRUE(a.LineGap.IsEqual(AExpected.LineGap)) << SizeText(a.LineGap) << " vs " << SizeText(AExpected.LineGap);
  EXPECT_EQ(a.AlignPointColor, AExpected.AlignPointColor);
  EXPECT_EQ(a.SpaceDrawStyle, AExpected.SpaceDrawStyle);
  EXPECT_EQ(a.ShowNonPrintingSymbols, AExpected.ShowNonPrintingSymbols);
  EXPECT_EQ(a.VisibleNonPrintingSymbols.Bits(), AExpected.VisibleNonPrintingSymbols.Bits());
}

// What the dialog gives back over properties that held AOld, after showing AIn: every value
// it shows, but the character lists only after their dialog and the indent only when fixed.
Values Written(const Values& AIn, const Values& AOld) {
  // Starts from what was shown and puts back the fields the form leaves alone. For SampleValues
  // over UntouchedValues with smart indent, the indent is the old 7 pt and not -1.5 em, and the
  // break characters are the old single '<'. With a fixed indent, -1.5 em is expected.
  Values v = AIn;
  v.SubtractChars = AOld.SubtractChars;
  v.BreakChars = AOld.BreakChars;
  if (AIn.AutoWrapType != Wrap::awtFixedIndent) v.Indent = AOld.Indent;
  v.AlignPointColor = AOld.AlignPointColor;
  v.SpaceDrawStyle = AOld.SpaceDrawStyle;
  v.ShowNonPrintingSymbols = AOld.ShowNonPrintingSymbols;
  v.VisibleNonPrintingSymbols = AOld.VisibleNonPrintingSymbols;
  return v;
}

// Switches the locale for the life of the object.
class LocaleScope {
 public:
  // QLocale() is a copy of the current default, taken in the initialiser before the body replaces
  // it. Scopes that overlap must end in reverse order, as local variables do, for the first locale
  // to return.
  explicit LocaleScope(const QLocale& ALocale) : FOld(QLocale()) { QLocale::setDefault(ALocale); }
  ~LocaleScope() { QLocale::setDefault(FOld); }

 private:
  QLocale FOld;
};

// The equation dialog on properties a user has set, with the line-break page in use.
const testing::TGalleryRegistrar kEqPropsDialog("equation-properties", [] {
  auto form = std::make_unique<TVeEqPropsForm>();
  Values values = SampleValues();
  values.Fontname = MathFont(0);
  Show(*form, values);
  return std::unique_ptr<QDialog>(std::move(form));
});

TEST(EqPropsForm, WhatGoesInComesOutUnchanged) {
  testing::UiTestApp();
  std::vector<std::pair<std::string, Values>> cases;
  Values initial = Values::Initial();
  initial.Fontname = MathFont(0);  // the initial font need not be installed
  cases.emplace_back("initial", initial);
  cases.emplace_back("sample", SampleValues());
  for (int align = 1; align <= 3; ++align) {
    Values v = SampleValues();
    v.BreakAlign = static_cast<TAtomAlign>(align);
    cases.emplace_back("align " + std::to_string(align), v);
  }
  for (auto style : {TLineBreakStyle::lbsBefore, TLineBreakStyle::lbsAfter, TLineBreakStyle::lbsDuplicate}) {
    Values v = SampleValues();
    v.BreakStyle = style;
    cases.emplace_back("break style " + std::to_string(static_cast<int>(style)), v);
  }
  for (int subtract = 0; subtract <= 2; ++subtract) {
    Values v = SampleValues();
    v.SubtractBreakStyle = static_cast<TSubtractBreakStyle>(subtract);
    cases.emplace_back("subtract style " + std::to_string(subtract), v);
  }
  // Four flags give 16 combinations, and the bits 0 to 15 run through all of them, including 0
  // with no break style at all.
  for (uint8_t bits = 0; bits < 16; ++bits) {
    Values v = SampleValues();
    v.AutoBreakStyles = TAutoBreakStyles::FromBits(bits);
    cases.emplace_back("break on " + std::to_string(bits), v);
  }
  // For the smart indent and the right alignment Written expects the old indent, so these cases
  // also check that the sample's indent is not written when it is not in use.
  for (auto wrap : {Wrap::awtSmartIndent, Wrap::awtFixedIndent, Wrap::awtRightAlign}) {
    Values v = SampleValues();
    v.AutoWrapType = wrap;
    cases.emplace_back("wrap " + std::to_string(static_cast<int>(wrap)), v);
  }
  // Half points again: 1 is 0.5 pt, 17 is 8.5 pt and 1000 is 500 pt. Odd numbers need a decimal
  // separator in the box and have to survive it.
  for (int32_t size : {1, 16, 17, 21, 144, 1000}) {
    Values v = SampleValues();
    v.FontsizeDouble = size;
    cases.emplace_back("size " + std::to_string(size), v);
  }
  Values sizes = SampleValues();
  // Three kinds of size: the default, a multiple of a named constant, and a negative multiple.
  // Each is shown as text and has to be read back as the same kind, not turned into a number of
  // points.
  sizes.LineShift = TTeXSize::Default();
  sizes.LineGap = TTeXSize::GetEntity(0.5, TMathConst::mcAxisHeight);
  sizes.Indent = TTeXSize::GetEntity(-2, TMathConst::mcAxisHeight);
  cases.emplace_back("default and constant sizes", sizes);
  Values colors = SampleValues();
  // These three colours equal the default colours of their combos, so the combos show their
  // default entries. The colour itself must still come back.
  colors.TextColor = clBlack;
  colors.HyperlinkColor = RGBColor(0, 0, 0xFF);
  colors.BackgroundColor = clNone;
  colors.EnableBreaks = true;
  cases.emplace_back("automatic colours", colors);

  // One form serves all cases, so each starts with the controls as the previous case left them.
  TVeEqPropsForm form;
  for (const auto& [name, in] : cases) {
    SCOPED_TRACE(name);
    Show(form, in);
    ExpectSameValues(WrittenOver(form, UntouchedValues()), Written(in, UntouchedValues()));
  }
}

TEST(EqPropsForm, AnEditChangesExactlyItsProperty) {
  testing::UiTestApp();
  using Form = TVeEqPropsForm;
  struct Case {
    const char* name;
    std::function<void(Form&)> edit;
    std::function<void(Values&)> expect;
  };
  const std::u16string other = MathFont(0);
  // Empties the box and types the text key by key, so the form passes through each partial text
  // just as it does with a user.
  auto type = [](TVeSimpleCombo* ABox, const QString& AText) {
    ABox->Edit()->clear();
    QTest::keyClicks(ABox->Edit(), AText);
  };
  // Expectations with an empty body are texts the form must not write: a font outside the list, or
  // a size that is no number or not above zero. The old value then stays. Positive sizes out of
  // range are kept at a limit instead: "0.1" is 0.2 half points and gives the minimum. An
  // alignment box without a choice counts as aaLeft.
  const Case cases[] = {
      {"another font typed in other letter case", [&](Form& f) { type(f.FontBox(), Q(other).toUpper()); },
       [&](Values& v) { v.Fontname = other; }},
      {"a text font typed", [&](Form& f) { type(f.FontBox(), "DejaVu Serif"); }, [](Values&) {}},
      {"an unknown font typed", [&](Form& f) { type(f.FontBox(), "Nowhere Math"); }, [](Values&) {}},
      {"a size from the list", [](Form& f) { f.SizeBox()->SetItemIndex(f.SizeBox()->IndexOf("14")); },
       [](Values& v) { v.FontsizeDouble = 28; }},
      {"10.5 typed", [&](Form& f) { type(f.SizeBox(), "10.5"); }, [](Values& v) { v.FontsizeDouble = 21; }},
      {"10.25 typed", [&](Form& f) { type(f.SizeBox(), "10.25"); }, [](Values& v) { v.FontsizeDouble = 20; }},
      {"a comma where the locale has a point", [&](Form& f) { type(f.SizeBox(), "10,5"); }, [](Values&) {}},
      {"0 typed", [&](Form& f) { type(f.SizeBox(), "0"); }, [](Values&) {}},
      {"a negative size typed", [&](Form& f) { type(f.SizeBox(), "-12"); }, [](Values&) {}},
      {"text typed", [&](Form& f) { type(f.SizeBox(), "large"); }, [](Values&) {}},
      {"nothing typed", [&](Form& f) { type(f.SizeBox(), ""); }, [](Values&) {}},
      {"a size too large", [&](Form& f) { type(f.SizeBox(), "100000"); },
       [](Values& v) { v.FontsizeDouble = kMaxFontsizeDouble; }},
      {"a size too small", [&](Form& f) { type(f.SizeBox(), "0.1"); },
       [](Values& v) { v.FontsizeDouble = kMinFontsizeDouble; }},
      {"the automatic text colour", [](Form& f) { f.FontColorCombo()->SetSelectedColor(clBlack); },
       [](Values& v) { v.TextColor = clBlack; }},
      {"another link colour", [](Form& f) { f.HyperlinkColorCombo()->SetSelectedColor(RGBColor(7, 8, 9)); },
       [](Values& v) { v.HyperlinkColor = RGBColor(7, 8, 9); }},
      {"no background", [](Form& f) { f.BackgroundCombo()->SetSelectedColor(clNone); },
       [](Values& v) { v.BackgroundColor = clNone; }},
      {"breaks allowed", [](Form& f) { f.AllowBreaksBox()->click(); }, [](Values& v) { v.EnableBreaks = true; }},
      {"automatic breaks allowed", [](Form& f) { f.AllowAutoBreaksBox()->click(); },
       [](Values& v) { v.EnableAutoBreaks = true; }},
      {"right alignment", [](Form& f) { f.BreakAlignBox()->setCurrentIndex(2); },
       [](Values& v) { v.BreakAlign = TAtomAlign::aaRight; }},
      {"no alignment chosen", [](Form& f) { f.BreakAlignBox()->setCurrentIndex(-1); },
       [](Values& v) { v.BreakAlign = TAtomAlign::aaLeft; }},
      {"a line shift typed", [](Form& f) { f.LineShiftEdit()->setText("14 pt"); },
       [](Values& v) { v.LineShift = TTeXSize::GetSize(14, TSizeDimension::sdPoint); }},
      {"a negative line gap typed", [](Form& f) { f.LineGapEdit()->setText("-2 pt"); },
       [](Values& v) { v.LineGap = TTeXSize::GetSize(0, TSizeDimension::sdPoint); }},
      {"the default line gap typed", [](Form& f) { f.LineGapEdit()->setText(Q(GetMathString(kStrDefault_3000))); },
       [](Values& v) { v.LineGap = TTeXSize::Default(); }},
      {"break on binary operators", [](Form& f) { f.BreakOnBox(Break::absBreakOnBin)->click(); },
       [](Values& v) { v.AutoBreakStyles.Include(Break::absBreakOnBin); }},
      {"no break on characters", [](Form& f) { f.BreakOnBox(Break::absBreakOnChar)->click(); },
       [](Values& v) { v.AutoBreakStyles.Exclude(Break::absBreakOnChar); }},
      {"break after", [](Form& f) { f.BreakStyleBox()->setCurrentIndex(1); },
       [](Values& v) { v.BreakStyle = TLineBreakStyle::lbsAfter; }},
      {"subtract as +-", [](Form& f) { f.SubtractStyleBox()->setCurrentIndex(1); },
       [](Values& v) { v.SubtractBreakStyle = TSubtractBreakStyle::sbsPlusBefore; }},
      {"smart indent", [](Form& f) { f.WrapButton(Wrap::awtSmartIndent)->click(); },
       [](Values& v) { v.AutoWrapType = Wrap::awtSmartIndent; }},
      {"right-aligned wraps with an indent typed",
       [](Form& f) {
         // The text is entered while the fixed indent is still chosen, and then the wrap type
         // changes. The 3 pt must not be written: the expected values keep the sample's indent of
         // -1.5 em.
         f.IndentEdit()->setText("3 pt");
         f.WrapButton(Wrap::awtRightAlign)->click();
       },
       [](Values& v) { v.AutoWrapType = Wrap::awtRightAlign; }},
      {"another fixed indent", [](Form& f) { f.IndentEdit()->setText("-4 pt"); },
       [](Values& v) { v.Indent = TTeXSize::GetSize(-4, TSizeDimension::sdPoint); }},
  };
  // The typed sizes use a decimal point, so the locale is fixed for the whole test. The object
  // needs a name, as a temporary would restore the old locale at the end of the statement. The
  // loop variable below hides the name but does not end the object.
  LocaleScope c(QLocale::c());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form form;
    form.show();
    Show(form, SampleValues());
    c.edit(form);
    form.accept();
    Values expected = SampleValues();
    c.expect(expected);
    // The old values are the sample itself, so a field the form does not write equals the sample,
    // and the edit is the one difference to be found.
    ExpectSameValues(WrittenOver(form, SampleValues()), expected);
  }
}

TEST(EqPropsForm, TheSizeIsWrittenAndReadWithTheLocalesSeparator) {
  testing::UiTestApp();
  struct Case {
    QLocale::Language language;
    int32_t shown;
    const char* text;   // what the size box shows for it
    const char* typed;  // then typed instead
    int32_t read;       // what comes back (the shown size when the typed text does not read)
  };
  // The separator is strict in both directions. In German "10,5" reads as 21 half points, while
  // "10.5" does not read and the shown 20 stays. Zero is refused in either spelling, "0" or "0,0".
  // A whole number such as "14" needs no separator and gives 28.
  const Case cases[] = {
      {QLocale::C, 21, "10.5", "10.5", 21},      {QLocale::C, 21, "10.5", "10,5", 21},
      {QLocale::C, 20, "10", "12.5", 25},        {QLocale::German, 21, "10,5", "10,5", 21},
      {QLocale::German, 20, "10", "10,5", 21},   {QLocale::German, 20, "10", "10.5", 20},
      {QLocale::German, 20, "10", "0", 20},      {QLocale::German, 20, "10", "abc", 20},
      {QLocale::German, 20, "10", "0,0", 20},    {QLocale::Russian, 17, "8,5", "14", 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " then " + c.typed);
    // Set before the form is built and restored after it is gone, so the form lives under a single
    // locale.
    LocaleScope locale{QLocale(c.language)};
    TVeEqPropsForm form;
    TEquationProperties properties;
    properties.SetFontsizeDouble(c.shown);
    form.SetProeprties(properties);
    EXPECT_EQ(form.SizeBox()->Text().toStdString(), c.text);
    form.SizeBox()->SetText(QString::fromUtf8(c.typed));
    // Writes into the object that still holds the shown size, which is why a text that cannot be
    // read gives back c.shown.
    form.GetProperties(properties);
    EXPECT_EQ(properties.GetFontsizeDouble(), c.read);
  }
  // The size edits write the same separator, and read their own text back.
  LocaleScope locale{QLocale(QLocale::German)};
  TVeEqPropsForm form;
  Show(form, SampleValues());
  const std::u16string baseline = GetMathConstName(TMathConst::mcBaseLineHeight, true);
  // A size based on a constant is shown as the factor followed by the constant's name in angle
  // brackets; the sample's factor 1.5 is written "1,5" here.
  EXPECT_EQ(form.LineShiftEdit()->text().toStdU16String(), u"1,5 <" + baseline + u">");
  // Reads the edits' own texts back with the decimal comma, among them the factor 1.5 and the
  // indent of -1.5 em.
  ExpectSameValues(WrittenOver(form, SampleValues()), SampleValues());
}

TEST(EqPropsForm, ControlsAreEnabledWithTheChoiceTheyBelongTo) {
  testing::UiTestApp();
  TVeEqPropsForm form;
  Values v = SampleValues();
  // With no break style, breaks before the sign and a smart indent, all four dependent controls
  // start disabled. Each step below then turns on the choice its control depends on.
  v.AutoBreakStyles = {};
  v.BreakStyle = TLineBreakStyle::lbsBefore;
  v.AutoWrapType = Wrap::awtSmartIndent;
  Show(form, v);
  EXPECT_FALSE(form.BreakCharsButton()->isEnabled());
  EXPECT_FALSE(form.SubtractStyleBox()->isEnabled());
  EXPECT_FALSE(form.SubtractCharsButton()->isEnabled());
  EXPECT_FALSE(form.IndentEdit()->isEnabled());
  form.BreakOnBox(Break::absBreakOnChar)->click();
  EXPECT_TRUE(form.BreakCharsButton()->isEnabled());
  QComboBox* breakStyle = form.BreakStyleBox();
  // The entry is found by the enum value stored with it, so this step does not depend on the order
  // of the list.
  breakStyle->setCurrentIndex(breakStyle->findData(static_cast<int>(TLineBreakStyle::lbsDuplicate)));
  EXPECT_TRUE(form.SubtractStyleBox()->isEnabled());
  EXPECT_TRUE(form.SubtractCharsButton()->isEnabled());
  form.WrapButton(Wrap::awtFixedIndent)->click();
  EXPECT_TRUE(form.IndentEdit()->isEnabled());
  form.WrapButton(Wrap::awtRightAlign)->click();
  // The right alignment has no use for an indent, so the edit goes off again, just as with the
  // smart indent.
  EXPECT_FALSE(form.IndentEdit()->isEnabled());
  form.BreakOnBox(Break::absBreakOnChar)->click();
  // The second click removes the only break style that was set, so its button must follow it back
  // to disabled.
  EXPECT_FALSE(form.BreakCharsButton()->isEnabled());
}

TEST(EqPropsForm, TheTextsFollowTheLanguageAndKeepTheChoices) {
  testing::UiTestApp();
  TVeEqPropsForm form;
  Show(form, SampleValues());
  for (const TMathLanguageClass* language : {TMathRusLanguage::Class(), TMathEngUSLanguage::Class()}) {
    SetMathLanguage(language);
    EXPECT_EQ(form.windowTitle().toStdU16String(), GetMathString(kStrEquationProperties));
    EXPECT_EQ(form.Pages()->tabText(0).toStdU16String(), GetMathStringSpaced(kStrFont_7201));
    EXPECT_EQ(form.Pages()->tabText(1).toStdU16String(), GetMathStringSpaced(kStrLineBreak_7202));
    // The combo texts are checked against the entries the sample selects. A list that is refilled
    // in the new language must therefore select the same entry again.
    EXPECT_EQ(form.BreakStyleBox()->currentText().toStdU16String(), GetMathString(kStrDuplicate));
    EXPECT_EQ(form.SubtractStyleBox()->currentText().toStdU16String(), GetMathString(kStrMinusPlus));
    EXPECT_EQ(form.BreakAlignBox()->currentText().toStdU16String(), GetMathString(kStrCenter));
    EXPECT_EQ(form.BreakCharsButton()->text().toStdU16String(), GetMathString(kStrBreakChars));
    EXPECT_EQ(form.FontColorCombo()->DefaultCaption(), GetMathString(kStrAutomatic));
    EXPECT_EQ(form.BackgroundCombo()->DefaultCaption(), GetMathString(kStrTransparent));
    EXPECT_EQ(form.IndentEdit()->DialogCaption(), GetMathString(kStrWrappedLineIndent));
    // The edits hold texts with units and names of constants in the current language. They have to
    // read back as the same sizes after the switch.
    ExpectSameValues(WrittenOver(form, SampleValues()), SampleValues());
  }
  // Unlike in the font dialog, no combo has an extra transparent entry. For the background,
  // transparent is the default entry itself, with clNone as its colour.
  for (TVeColorCombo* combo : {form.FontColorCombo(), form.HyperlinkColorCombo(), form.BackgroundCombo()})
    EXPECT_FALSE(combo->ShowTransparentColor());
  EXPECT_EQ(form.FontColorCombo()->DefaultColor(), clBlack);
  EXPECT_EQ(form.HyperlinkColorCombo()->DefaultColor(), RGBColor(0, 0, 0xFF));
  EXPECT_EQ(form.BackgroundCombo()->DefaultColor(), clNone);
  EXPECT_EQ(form.FormId(), TMathDialogForm::mdfEqProps);
}

// Answers the characters dialogs the equation dialog opens: records the list each one was
// opened with, gives it the list to return and confirms or cancels it.
class ScriptedCharsDialogs {
 public:
  // SetModalRunner returns the runner it replaces, and the destructor puts that one back. The
  // lambda holds this, so the object must stay where it is and be alive whenever a dialog opens.
  ScriptedCharsDialogs() {
    FOld = SetModalRunner([this](QDialog& ADialog) {
      auto* chars = dynamic_cast<TVeCharsForm*>(&ADialog);
      // Any other dialog is answered as cancelled at once, so an unexpected one cannot leave the
      // test waiting for a user.
      if (!chars) return static_cast<int>(QDialog::Rejected);
      // Recorded before the answer is set, so this is the list the equation dialog passed in and
      // not the one it gets back.
      Opened.push_back(chars->CharArr());
      Offered.push_back(chars->Panel().CharBox()->count());
      // Applied even when the dialog is then cancelled. That makes it possible to test that a
      // changed list is dropped on Cancel.
      if (Answer) chars->SetCharArr(*Answer);
      return static_cast<int>(Confirm ? QDialog::Accepted : QDialog::Rejected);
    });
  }
  ~ScriptedCharsDialogs() { SetModalRunner(FOld); }

  std::vector<std::vector<uint32_t>> Opened;
  std::vector<int> Offered;  // how many characters each dialog's picker offered
  std::optional<std::vector<uint32_t>> Answer;  // none: the list is returned as it came
  bool Confirm = true;

 private:
  TModalRunner FOld;
};

// The characters dialog works with plain vectors and the properties with TCodePointList; this
// converts an answer for the expected values.
TCodePointList CodePoints(const std::vector<uint32_t>& AChars) { return {AChars.begin(), AChars.end()}; }

TEST(EqPropsForm, CharacterListsAreWrittenBackOnlyAfterTheirDialogWasConfirmed) {
  testing::UiTestApp();
  enum class Open { None, Break, Subtract, BreakThenSubtract };
  struct Case {
    const char* name;
    Open open;
    bool confirm;
    std::optional<std::vector<uint32_t>> answer;
  };
  const std::vector<uint32_t> chosen{0x2212, U'*'};
  // "Confirmed unchanged" differs from "no dialog" in what is written. After a confirmation the
  // shown list replaces the old one even if nobody edited it; without a dialog the old list stays.
  const Case cases[] = {
      {"no dialog", Open::None, true, std::nullopt},
      {"break characters cancelled after a change", Open::Break, false, chosen},
      {"break characters confirmed unchanged", Open::Break, true, std::nullopt},
      {"break characters confirmed with a new list", Open::Break, true, chosen},
      {"subtraction characters cancelled after a change", Open::Subtract, false, chosen},
      {"subtraction characters confirmed unchanged", Open::Subtract, true, std::nullopt},
      {"subtraction characters confirmed with a new list", Open::Subtract, true, chosen},
      {"both confirmed", Open::BreakThenSubtract, true, chosen},
  };
  const Values shownValues = SampleValues();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built before the form, so the runner is in place when a button is clicked and is removed
    // only after the form is gone.
    ScriptedCharsDialogs dialogs;
    dialogs.Confirm = c.confirm;
    dialogs.Answer = c.answer;
    TVeEqPropsForm form;
    Show(form, shownValues);
    std::vector<std::vector<uint32_t>> expectedOpened;
    // Begins with both character lists from the old values. The blocks below replace a list only
    // if its dialog was opened and confirmed.
    Values expected = Written(shownValues, UntouchedValues());
    const bool breakOpened = c.open == Open::Break || c.open == Open::BreakThenSubtract;
    const bool subtractOpened = c.open == Open::Subtract || c.open == Open::BreakThenSubtract;
    if (breakOpened) {
      form.BreakCharsButton()->click();
      expectedOpened.emplace_back(shownValues.BreakChars.begin(), shownValues.BreakChars.end());
      // Confirmed without an answer, the shown characters are expected in place of the old '<'.
      // After a cancel the '<' remains.
      if (c.confirm) expected.BreakChars = c.answer ? CodePoints(*c.answer) : shownValues.BreakChars;
    }
    if (subtractOpened) {
      form.SubtractCharsButton()->click();
      expectedOpened.emplace_back(shownValues.SubtractChars.begin(), shownValues.SubtractChars.end());
      if (c.confirm) expected.SubtractChars = c.answer ? CodePoints(*c.answer) : shownValues.SubtractChars;
    }
    // Checks the number of dialogs, their order and the list each one started with. When both
    // open, the break characters come first, as they were clicked.
    EXPECT_EQ(dialogs.Opened, expectedOpened);
    ExpectSameValues(WrittenOver(form, UntouchedValues()), expected);

    // Shown again, the dialog starts from the new properties: nothing pending is written.
    Show(form, shownValues);
    // A confirmed list from the round before must not be written now, so both lists are expected
    // to be the old ones again.
    ExpectSameValues(WrittenOver(form, UntouchedValues()), Written(shownValues, UntouchedValues()));
  }
}

TEST(EqPropsForm, TheCharactersDialogOpensOnTheListItLastReturned) {
  testing::UiTestApp();
  ScriptedCharsDialogs dialogs;
  TVeEqPropsForm form;
  Show(form, SampleValues());
  // The first dialog returns '/', and the second gets no answer and leaves its list as it came.
  // The second must open on '/' and not on the characters of the properties, although nothing has
  // been written to any properties yet.
  dialogs.Answer = std::vector<uint32_t>{U'/'};
  form.BreakCharsButton()->click();
  dialogs.Answer.reset();
  form.BreakCharsButton()->click();
  // ASSERT rather than EXPECT, because the next line reads the second element.
  ASSERT_EQ(dialogs.Opened.size(), 2u);
  EXPECT_EQ(dialogs.Opened[1], std::vector<uint32_t>{U'/'});
  // Break characters are picked among the operators, subtraction characters among the few
  // minus signs and dashes.
  form.SubtractCharsButton()->click();
  // Two dialogs for break characters and one for subtraction characters have opened by now, so
  // index 0 is a break dialog and index 2 the subtraction one.
  ASSERT_EQ(dialogs.Offered.size(), 3u);
  EXPECT_GT(dialogs.Offered[0], 100);
  EXPECT_GT(dialogs.Offered[2], 0);
  EXPECT_LE(dialogs.Offered[2], 10);
}

TEST(FontSizeText, HalfPointsAndTheirText) {
  struct Case {
    int32_t halfPoints;
    char16_t separator;
    const char16_t* text;
  };
  const Case cases[] = {
      {20, u'.', u"10"}, {21, u'.', u"10.5"}, {21, u',', u"10,5"}, {1, u'.', u"0.5"}, {144, u',', u"72"},
  };
  // Each pair is checked in both directions, so writing a size and reading it with the same
  // separator must lead back to the same number of half points.
  for (const Case& c : cases) {
    EXPECT_EQ(FontSizeText(c.halfPoints, c.separator), c.text);
    EXPECT_EQ(ReadFontSize(c.text, c.separator), c.halfPoints);
  }
  struct Read {
    const char16_t* text;
    char16_t separator;
    std::optional<int32_t> halfPoints;
  };
  // A size between two half points goes to the even one: 10.25 is 20.5 half points and gives 20,
  // while 10.75 is 21.5 and gives 22. Outer spaces and a plus sign are accepted, an exponent or
  // the other separator is not. The number of twenty digits must end at the maximum instead of
  // overflowing.
  const Read reads[] = {{u" 12 ", u'.', 24},     {u"+12", u'.', 24},      {u"10.75", u'.', 22},
                        {u"10.25", u'.', 20},    {u"1e3", u'.', std::nullopt}, {u"10,5", u'.', std::nullopt},
                        {u"10.5", u',', std::nullopt}, {u"-1", u'.', std::nullopt}, {u"0", u'.', std::nullopt},
                        {u"", u'.', std::nullopt}, {u"0.1", u'.', kMinFontsizeDouble},
                        {u"99999999999999999999", u'.', kMaxFontsizeDouble}};
  for (const Read& r : reads) EXPECT_EQ(ReadFontSize(r.text, r.separator), r.halfPoints) << Q(r.text).toStdString();
}

// ---- zoom ----

TEST(ZoomForm, APresetPercentageChecksItsButtonAnyOtherTheCustomOne) {
  testing::UiTestApp();
  struct Case {
    int32_t zoom;
    bool preset;
    int32_t shown;  // what the custom edit shows and Zoom gives back
  };
  // A value outside 10 to 800 is moved to the nearer limit but still counts as custom. 2000 shows
  // 800 with the custom button checked, although 800 itself is a preset.
  const Case cases[] = {{25, true, 25},    {50, true, 50},     {75, true, 75},   {100, true, 100},
                        {150, true, 150},  {200, true, 200},   {400, true, 400}, {800, true, 800},
                        {120, false, 120}, {10, false, 10},    {799, false, 799},
                        // out of the custom range: kept in it
                        {9, false, 10},    {2000, false, 800}, {-50, false, 10}};
  TVeZoomForm form;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    form.SetZoom(c.zoom);
    // Looked up by the zoom that was asked for, not by the one shown. The result is null when no
    // button has that percentage, which is what tells the two kinds apart.
    QRadioButton* preset = form.PresetButton(c.zoom);
    EXPECT_EQ(preset != nullptr, c.preset);
    if (preset) {
      EXPECT_TRUE(preset->isChecked());
    }
    EXPECT_EQ(form.CustomButton()->isChecked(), !c.preset);
    EXPECT_EQ(form.ZoomEdit()->isEnabled(), !c.preset);
    // The edit shows the percentage in both cases; for a preset it is merely disabled.
    EXPECT_EQ(form.ZoomEdit()->text().toStdString(), std::to_string(c.shown));
    EXPECT_EQ(form.Zoom(), c.shown);
  }
}

TEST(ZoomForm, ChoosingAPresetGreysTheCustomEditAndShowsThePreset) {
  testing::UiTestApp();
  TVeZoomForm form;
  form.show();
  // Starts from a custom zoom, so that the first preset clicked has to take over from an enabled
  // edit.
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
  // The loop clicked the presets in the order of ZoomPresets, so the last one in the list is the
  // number still in the edit.
  EXPECT_EQ(form.Zoom(), ZoomPresets().back().Zoom);
}

TEST(ZoomForm, ACustomZoomTypedOutOfRangeIsKeptInItOnOk) {
  testing::UiTestApp();
  struct Case {
    const char* typed;
    int32_t zoom;
    const char* after;  // the edit's text once OK was pressed
  };
  // "5000" and "3" go to the limits 800 and 10. Text without a number also counts as 10, but the
  // edit treats the two such cases differently: a lone "-" is replaced by "10" on OK, while an
  // empty edit stays empty.
  const Case cases[] = {{"333", 333, "333"}, {"5000", 800, "800"}, {"3", 10, "10"}, {"", 10, ""}, {"-", 10, "10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TVeZoomForm form;
    form.show();
    form.activateWindow();
    // Keyboard focus needs an active window. ASSERT ends the test here if the window does not
    // become active, as the focus steps below would then mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Comes before setFocus, since the edit is disabled while a preset is chosen and a disabled
    // widget takes no focus.
    form.CustomButton()->click();
    form.ZoomEdit()->setFocus();
    form.ZoomEdit()->clear();
    QTest::keyClicks(form.ZoomEdit(), c.typed);
    EXPECT_EQ(form.Zoom(), c.zoom);  // already in range while the text is still typed
    // Return is pressed in the edit, not on the OK button. It has to settle the typed text and
    // also reach the dialog, which the accepted result below confirms.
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
    EXPECT_EQ(form.windowTitle().toStdU16String(), GetMathString(kStrZoom));
    EXPECT_EQ(form.CustomButton()->text().toStdU16String(), GetMathString(kStrCustom_8109));
    for (const TZoomPreset& preset : ZoomPresets())
      EXPECT_EQ(form.PresetButton(preset.Zoom)->text().toStdU16String(), GetMathString(preset.Caption));
  }
  // Relies on English being the last language of the loop. The ampersand is Qt's mark for a
  // shortcut key, so the button shows "150 %" and answers to the 5.
  EXPECT_EQ(form.PresetButton(150)->text().toStdString(), "1&50 %");
  EXPECT_EQ(form.FormId(), TMathDialogForm::mdfZoom);
}

}  // namespace
}  // namespace formulant
