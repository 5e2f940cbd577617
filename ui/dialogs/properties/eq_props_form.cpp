/*
 * Shows an equation's properties on two tab pages and writes the edited values back. The
 * constructor builds the controls without captions, Localize supplies the texts and list entries,
 * SetProeprties loads the controls and GetProperties reads them into the target. The lists can
 * only select entries they already hold, so Localize has to run before SetProeprties. The break
 * and subtraction characters have no control here; they are held in members, each with a flag that
 * decides whether it is written. UpdateEnabled sets the state of the dependent controls, both on
 * signals and after loading.
 */
#include "ui/dialogs/properties/eq_props_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundations/fonts/math_table.h"
#include "localization/math_string_names.h"
#include "ui/colors/color_combo.h"
#include "ui/dialogs/characters/chars_form.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/dimension_edit.h"
#include "ui/dialogs/item_objects.h"
#include "ui/dialogs/math_font_list.h"
#include "ui/dialogs/modal_runner.h"
#include "ui/dialogs/properties/font_size_text.h"
#include "ui/dialogs/properties/simple_combo.h"
#include "ui/dialogs/properties/size_edit_relabel.h"
#include "ui/dialogs/section_header.h"
#include "ui/panel/control_panel.h"
#include "view/event_guard.h"

namespace formulant {

namespace {

// A list entry: its caption and the value it stands for.
struct TListEntry {
  TMathStringId Caption;
  // An enum value cast to int, so that lists of three different enum types can share one entry
  // type. It is stored as the item's data, and SelectedValue casts it back.
  int Value;
};

// Entries are found by value and not by position, so they may be reordered freely.
constexpr TListEntry kBreakAligns[] = {{kStrLeft, static_cast<int>(TAtomAlign::aaLeft)},
                                       {kStrCenter, static_cast<int>(TAtomAlign::aaCenter)},
                                       {kStrRight, static_cast<int>(TAtomAlign::aaRight)}};
// A style outside these three leaves the box without a selection, and GetProperties then writes
// lbsBefore.
constexpr TListEntry kBreakStyles[] = {{kStrBefore, static_cast<int>(TLineBreakStyle::lbsBefore)},
                                       {kStrAfter, static_cast<int>(TLineBreakStyle::lbsAfter)},
                                       {kStrDuplicate, static_cast<int>(TLineBreakStyle::lbsDuplicate)}};
constexpr TListEntry kSubtractStyles[] = {{kStrMinusMinus, static_cast<int>(TSubtractBreakStyle::sbsDuplicate)},
                                          {kStrPlusMinus, static_cast<int>(TSubtractBreakStyle::sbsPlusBefore)},
                                          {kStrMinusPlus, static_cast<int>(TSubtractBreakStyle::sbsPlusAfter)}};

// Suggestions, not a limit: GetProperties reads the text of the box, so a size such as 13 can be
// typed.
constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The break-on boxes in the order of TAutoBreakStyle, with their captions.
constexpr TMathStringId kBreakOnCaptions[] = {kStrBreakLinesOnBinaryOperators, kStrBreakLinesOnRelationalOperators, kStrBreakLinesOnSpecifiedCharacters, kStrBreakLinesOnSpaceCharacters};
// The wrap choices in the order of TAutoWrapType, with their captions.
constexpr TMathStringId kWrapCaptions[] = {kStrSmartIndent, kStrIndentWrappedLineBy, kStrRightAlignWrappedLines};

constexpr TColor clBlue = RGBColor(0, 0, 0xFF);
// The gap between a section's caption and its line, and the indent of what stands under
// it, at 96 dpi.
constexpr int kSectionGap = 8;
constexpr int kSectionIndent = 12;


// Rebuilds the list in the current language and keeps the choice. The selected value is read
// before clear() drops the items, then looked up again among the new ones. Qt selects the first
// item added to an empty combo box by itself, so the index is reset to -1; otherwise a list with
// no choice would come back showing its first entry.
void FillList(QComboBox* ACombo, std::span<const TListEntry> AEntries) {
  int32_t selected = 0;
  const bool hasSelection = GetComboItemObject(ACombo, selected);
  ACombo->clear();
  for (const TListEntry& entry : AEntries) ACombo->addItem(MathText(entry.Caption), entry.Value);
  ACombo->setCurrentIndex(-1);
  if (hasSelection) SelectComboItemByObject(ACombo, selected);
}

// Selects the entry of the value; none when the list has no such entry.
void SelectValue(QComboBox* ACombo, int AValue) {
  ACombo->setCurrentIndex(ACombo->findData(AValue));
}

// The selected entry's value, ADefault when none is selected.
template <typename E>
E SelectedValue(const QComboBox* ACombo, E ADefault) {
  int32_t value = 0;
  return GetComboItemObject(ACombo, value) ? static_cast<E>(value) : ADefault;
}

// The buddy receives the focus when the label's mnemonic key is pressed. For the font and size
// boxes the callers pass the inner edit.
QLabel* NewLabel(QWidget* AParent, QWidget* ABuddy) {
  auto* label = new QLabel(AParent);
  label->setBuddy(ABuddy);
  return label;
}

TVeDimensionEdit* NewSizeEdit(QWidget* AParent, TDimensionAllowModes AAllowed) {
  auto* edit = new TVeDimensionEdit(AParent);
  edit->SetAllowed(AAllowed);
  edit->SetDefaultDimension(CurrentControlPanel().DefaultDimenson);
  edit->SetDecimalSeparator(LocaleDecimalSeparator());
  return edit;
}

}  // namespace

// Members are initialised in the order they are declared in the class, so FPages and FFontPage
// exist before FColors, which needs the font page as the parent of its rows. Moving FColors above
// FFontPage in the header would hand it an unset pointer.
TVeEqPropsForm::TVeEqPropsForm(QWidget* AOwner)
    : TVeBaseMathForm(AOwner),
      FPages(new QTabWidget(ClientArea())),
      FFontPage(new QWidget(FPages)),
      FColors(FFontPage) {
  FFormId = TMathDialogForm::mdfEqProps;
  auto* clientLayout = new QVBoxLayout(ClientArea());
  clientLayout->setContentsMargins(0, 0, 0, 0);
  clientLayout->addWidget(FPages);

  // ---- font ----
  auto* font = new QGridLayout(FFontPage);
  FFont = new TVeSimpleCombo(FFontPage);
  FFont->SetVisibleRows(8);
  FFontLabel = NewLabel(FFontPage, FFont->Edit());
  FSize = new TVeSimpleCombo(FFontPage);
  FSize->SetVisibleRows(8);
  FSizeLabel = NewLabel(FFontPage, FSize->Edit());
  font->addWidget(FFontLabel, 0, 0);
  font->addWidget(FSizeLabel, 0, 1);
  font->addWidget(FFont, 1, 0);
  font->addWidget(FSize, 1, 1);
  font->setColumnStretch(0, 3);
  font->setColumnStretch(1, 1);
  // These are the colours behind the default entries, which Localize captions as automatic for
  // text and links and as transparent for the background.
  FColors.Font()->SetDefaultColor(clBlack);
  FColors.Hyperlink()->SetDefaultColor(clBlue);
  FColors.Background()->SetDefaultColor(clNone);
  font->addLayout(FColors.Layout(), 2, 0, 1, 2);
  FPages->addTab(FFontPage, QString());

  // ---- line breaking ----
  // Column 0 indents what stands under a section's heading; labels in 1, fields in 2.
  FBreakPage = new QWidget();
  QWidget* page = FBreakPage;
  auto* lines = new QGridLayout(page);
  lines->setColumnMinimumWidth(0, ScaleValue(kSectionIndent));
  // The next free grid row. A label uses row and the field beside it row++, so that both land on
  // the same line; a control that fills its line alone advances the row at once.
  int row = 0;
  FAllowBreaks = new QCheckBox(page);
  lines->addWidget(FAllowBreaks, row++, 0, 1, 3);
  FAllowAutoBreaks = new QCheckBox(page);
  lines->addWidget(FAllowAutoBreaks, row++, 0, 1, 3);
  FBreakAlign = new QComboBox(page);
  FBreakAlignLabel = NewLabel(page, FBreakAlign);
  lines->addWidget(FBreakAlignLabel, row, 0, 1, 2);
  lines->addWidget(FBreakAlign, row++, 2);

  FSpacingLabel = new QLabel(page);
  lines->addLayout(NewSectionHeader(FSpacingLabel, ScaleValue(kSectionGap)).Row, row++, 0, 1, 3);
  const TDimensionAllowModes spacing{TDimensionAllowMode::damDefault, TDimensionAllowMode::damSizeEntity};
  FLineShift = NewSizeEdit(page, spacing);
  FLineShiftLabel = NewLabel(page, FLineShift);
  lines->addWidget(FLineShiftLabel, row, 1);
  lines->addWidget(FLineShift, row++, 2);
  FLineGap = NewSizeEdit(page, spacing);
  FLineGapLabel = NewLabel(page, FLineGap);
  lines->addWidget(FLineGapLabel, row, 1);
  lines->addWidget(FLineGap, row++, 2);

  FBreakOnLabel = new QLabel(page);
  lines->addLayout(NewSectionHeader(FBreakOnLabel, ScaleValue(kSectionGap)).Row, row++, 0, 1, 3);
  // All four boxes are made before the loop below, which fetches them through BreakOnBox to place
  // them.
  for (QCheckBox*& box : FBreakOn) box = new QCheckBox(page);
  FBreakCharsButton = new QPushButton(page);
  for (auto style : {TAutoBreakStyle::absBreakOnBin, TAutoBreakStyle::absBreakOnRel, TAutoBreakStyle::absBreakOnChar,
                     TAutoBreakStyle::absBreakOnSpace}) {
    // The box for specified characters shares its line with the button that edits them; the
    // stretch between the two pushes the button to the right edge.
    if (style == TAutoBreakStyle::absBreakOnChar) {
      auto* chars = new QHBoxLayout();
      chars->addWidget(BreakOnBox(style));
      chars->addStretch(1);
      chars->addWidget(FBreakCharsButton);
      lines->addLayout(chars, row++, 1, 1, 2);
    } else {
      lines->addWidget(BreakOnBox(style), row++, 1, 1, 2);
    }
  }
  FBreakStyle = new QComboBox(page);
  FBreakStyleLabel = NewLabel(page, FBreakStyle);
  lines->addWidget(FBreakStyleLabel, row, 1);
  lines->addWidget(FBreakStyle, row++, 2);
  FSubtractStyle = new QComboBox(page);
  FSubtractStyleLabel = NewLabel(page, FSubtractStyle);
  FSubtractCharsButton = new QPushButton(page);
  auto* subtract = new QHBoxLayout();
  subtract->addWidget(FSubtractStyle, 1);
  subtract->addWidget(FSubtractCharsButton);
  lines->addWidget(FSubtractStyleLabel, row, 1);
  lines->addLayout(subtract, row++, 2);

  FWrapLabel = new QLabel(page);
  lines->addLayout(NewSectionHeader(FWrapLabel, ScaleValue(kSectionGap)).Row, row++, 0, 1, 3);
  FWrap = new QButtonGroup(this);
  // Unlike the two spacing edits, the indent accepts damNegative and does not offer damDefault.
  FIndent = NewSizeEdit(page, {TDimensionAllowMode::damNegative, TDimensionAllowMode::damSizeEntity});
  for (auto type : {TAutoWrapType::awtSmartIndent, TAutoWrapType::awtFixedIndent, TAutoWrapType::awtRightAlign}) {
    auto* button = new QRadioButton(page);
    // The button's id is the enum value, so checkedId() can be cast back to TAutoWrapType and
    // WrapButton can look a button up by its type.
    FWrap->addButton(button, static_cast<int>(type));
    if (type == TAutoWrapType::awtFixedIndent) {
      lines->addWidget(button, row, 1);
      lines->addWidget(FIndent, row++, 2);
    } else {
      lines->addWidget(button, row++, 1, 1, 2);
    }
  }
  lines->setColumnStretch(2, 1);
  // By now row is one past the last line used: with 17 lines in rows 0 to 16 it is 17. Stretching
  // this empty row takes up the spare height and keeps the controls together at the top.
  lines->setRowStretch(row, 1);
  // The page was made without a parent; the tab widget takes ownership of it here.
  FPages->addTab(FBreakPage, QString());

  // Needs the three size edits to exist, and has to exist itself before Localize runs, which calls
  // Relabel on it.
  FRelabeler = new TSizeEditRelabeler(this, {FLineShift, FLineGap, FIndent});

  // Wraps a member function in a slot without parameters, so that signals carrying a bool, an
  // index or an id can all be connected to it. Each step runs inside GuardEvent. The connections
  // come after the last control is made because UpdateEnabled reaches into several sections of the
  // page.
  auto guarded = [this](void (TVeEqPropsForm::*AStep)()) {
    return [this, AStep] { GuardEvent([this, AStep] { (this->*AStep)(); }); };
  };
  connect(BreakOnBox(TAutoBreakStyle::absBreakOnChar), &QCheckBox::toggled, this,
          guarded(&TVeEqPropsForm::UpdateEnabled));
  connect(FBreakStyle, &QComboBox::currentIndexChanged, this, guarded(&TVeEqPropsForm::UpdateEnabled));
  // idClicked reports clicks by the user only. Checking a wrap button from code does not raise it,
  // which is why SetProeprties calls UpdateEnabled itself.
  connect(FWrap, &QButtonGroup::idClicked, this, guarded(&TVeEqPropsForm::UpdateEnabled));
  connect(FBreakCharsButton, &QPushButton::clicked, this, guarded(&TVeEqPropsForm::EditBreakChars));
  connect(FSubtractCharsButton, &QPushButton::clicked, this, guarded(&TVeEqPropsForm::EditSubtractChars));

  FormCreate();
  QStringList fonts;
  for (const std::u16string& name : InstalledMathFonts()) fonts << QString::fromStdU16String(name);
  FFont->SetItems(fonts);
  QStringList sizes;
  for (int size : kFontSizes) sizes << QString::number(size);
  FSize->SetItems(sizes);
  // Sets the starting state, since no signal needs to have fired yet. With nothing checked or
  // selected, the break characters button, the subtraction controls and the indent are all
  // disabled.
  UpdateEnabled();
}

TVeEqPropsForm::~TVeEqPropsForm() = default;

QCheckBox* TVeEqPropsForm::BreakOnBox(TAutoBreakStyle AStyle) const { return FBreakOn[static_cast<size_t>(AStyle)]; }

// The cast is valid because only radio buttons are added to FWrap. A type that was not added gives
// null.
QRadioButton* TVeEqPropsForm::WrapButton(TAutoWrapType AType) const {
  return static_cast<QRadioButton*>(FWrap->button(static_cast<int>(AType)));
}

void TVeEqPropsForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kStrEquationProperties));
  // The tab is found through its page, so the titles stay right if the pages are put in another
  // order.
  FPages->setTabText(FPages->indexOf(FFontPage), MathTextSpaced(kStrFont_7201));
  FPages->setTabText(FPages->indexOf(FBreakPage), MathTextSpaced(kStrLineBreak_7202));
  FFontLabel->setText(MathText(kStrFontname_7206));
  FSizeLabel->setText(MathText(kStrSize_7207));
  FColors.SetCaptions(kStrFontColor_7208, kStrHyperlinkFontColor_7209, kStrBackground_7210);
  FColors.Font()->SetDefaultCaption(GetMathString(kStrAutomatic));
  FColors.Hyperlink()->SetDefaultCaption(GetMathString(kStrAutomatic));
  FColors.Background()->SetDefaultCaption(GetMathString(kStrTransparent));
  FAllowBreaks->setText(MathText(kStrAllowBreakLines));
  FAllowAutoBreaks->setText(MathText(kStrAllowAutomaticLinesBreaks));
  FBreakStyleLabel->setText(MathText(kStrBreakLinesWithOperators));
  FSubtractStyleLabel->setText(MathText(kStrDuplicateOperatorForSubtractionAs));
  FWrapLabel->setText(MathText(kStrForMathThatWrapsToA));
  for (size_t i = 0; i < std::size(kWrapCaptions); ++i)
    FWrap->button(static_cast<int>(i))->setText(MathText(kWrapCaptions[i]));
  FSpacingLabel->setText(MathText(kStrSpacing));
  FBreakAlignLabel->setText(MathText(kStrAlignment_7213));
  FLineShiftLabel->setText(MathText(kStrLineSpacing));
  FLineGapLabel->setText(MathText(kStrLineGap));
  FSubtractCharsButton->setText(MathText(kStrSubtractChars));
  FBreakCharsButton->setText(MathText(kStrBreakChars));
  FBreakOnLabel->setText(MathText(kStrBreakLinesOn));
  for (size_t i = 0; i < std::size(kBreakOnCaptions); ++i) FBreakOn[i]->setText(MathText(kBreakOnCaptions[i]));
  FLineShift->SetDialogCaption(GetMathString(kStrLineShift));
  FLineGap->SetDialogCaption(GetMathString(kStrLineGap_7228));
  FIndent->SetDialogCaption(GetMathString(kStrWrappedLineIndent));
  FRelabeler->Relabel();
  // The entries carry translated captions, so a change of language has to rebuild them.
  FillLists();
}

// Refilling FBreakStyle raises currentIndexChanged, so UpdateEnabled runs in the middle of it.
// With the duplicate style selected, the subtraction controls are disabled while the list is empty
// and enabled again once FillList restores the choice.
void TVeEqPropsForm::FillLists() {
  FillList(FBreakAlign, kBreakAligns);
  FillList(FBreakStyle, kBreakStyles);
  FillList(FSubtractStyle, kSubtractStyles);
}

// Works from the current state of the controls alone, so it can be repeated at any time after they
// are built. An empty break style list counts as lbsBefore, the same default that GetProperties
// uses.
void TVeEqPropsForm::UpdateEnabled() {
  FBreakCharsButton->setEnabled(BreakOnBox(TAutoBreakStyle::absBreakOnChar)->isChecked());
  const bool duplicate =
      SelectedValue(FBreakStyle, TLineBreakStyle::lbsBefore) == TLineBreakStyle::lbsDuplicate;
  for (QWidget* w : {static_cast<QWidget*>(FSubtractStyleLabel), static_cast<QWidget*>(FSubtractStyle),
                     static_cast<QWidget*>(FSubtractCharsButton)})
    w->setEnabled(duplicate);
  FIndent->setEnabled(FWrap->checkedId() == static_cast<int>(TAutoWrapType::awtFixedIndent));
}

void TVeEqPropsForm::SetProeprties(const TCustomEquationProperties& AProperties) {
  // Kept for the characters dialog, which opens with this font and not with the one currently
  // shown in the font box.
  FMathFontname = AProperties.GetFontname();
  FFont->SetText(QString::fromStdU16String(FMathFontname));
  // Written with the locale's decimal separator, which GetProperties also passes when it reads the
  // text back.
  FSize->SetText(QString::fromStdU16String(FontSizeText(AProperties.GetFontsizeDouble(), LocaleDecimalSeparator())));

  FColors.Font()->SetSelectedColor(AProperties.GetTextColor());
  FColors.Hyperlink()->SetSelectedColor(AProperties.GetHyperlinkColor());
  FColors.Background()->SetSelectedColor(AProperties.GetBackgroundColor());

  FLineShift->SetValue(AProperties.GetLineShift());
  FLineGap->SetValue(AProperties.GetLineGap());

  const TAutoBreakStyles breakOn = AProperties.GetAutoBreakStyles();
  for (size_t i = 0; i < std::size(FBreakOn); ++i)
    FBreakOn[i]->setChecked(breakOn.Contains(static_cast<TAutoBreakStyle>(i)));
  FBreakChars = AProperties.GetBreakChars();
  // The list now matches the properties. Clearing the flag drops any earlier edit, so loading
  // again starts afresh.
  FBreakCharsChanged = false;

  FAllowBreaks->setChecked(AProperties.GetEnableBreaks());
  FAllowAutoBreaks->setChecked(AProperties.GetEnableAutoBreaks());
  SelectValue(FBreakAlign, static_cast<int>(AProperties.GetBreakAlign()));
  SelectValue(FBreakStyle, static_cast<int>(AProperties.GetBreakStyle()));
  SelectValue(FSubtractStyle, static_cast<int>(AProperties.GetSubtractBreakStyle()));
  FSubtractChars = AProperties.GetSubtractChars();
  FSubtractCharsChanged = false;

  // Expects one of the three wrap types that have a button, as the result is used directly.
  WrapButton(AProperties.GetAutoWrapType())->setChecked(true);
  FIndent->SetValue(AProperties.GetIndent());
  // Needed even though some of the calls above raise signals: those fire only on a change, and the
  // wrap button's not at all.
  UpdateEnabled();
}

void TVeEqPropsForm::GetProperties(TCustomEquationProperties& AProperties) const {
  const int font = FFont->ItemIndex();
  // A font picked from the list is taken by its item text, a typed one with the spaces around it
  // removed. A name that is empty or not a valid math font leaves the target's font as it was.
  const std::u16string fontname = (font >= 0 ? FFont->ItemText(font) : FFont->Text().trimmed()).toStdU16String();
  if (!fontname.empty() && TMathTable::IsValidMathFont(fontname)) AProperties.SetFontname(fontname);
  // Text that does not read as a size gives no value, and the target keeps the size it had.
  if (const auto size = ReadFontSize(FSize->Text().toStdU16String(), LocaleDecimalSeparator()))
    AProperties.SetFontsizeDouble(*size);

  AProperties.SetTextColor(FColors.Font()->SelectedColor());
  AProperties.SetHyperlinkColor(FColors.Hyperlink()->SelectedColor());
  AProperties.SetBackgroundColor(FColors.Background()->SelectedColor());

  AProperties.SetLineShift(FLineShift->Value());
  AProperties.SetLineGap(FLineGap->Value());
  AProperties.SetEnableBreaks(FAllowBreaks->isChecked());
  AProperties.SetEnableAutoBreaks(FAllowAutoBreaks->isChecked());

  // A list without a selection is written as its default: left, before and duplicate.
  AProperties.SetBreakAlign(SelectedValue(FBreakAlign, TAtomAlign::aaLeft));
  AProperties.SetBreakStyle(SelectedValue(FBreakStyle, TLineBreakStyle::lbsBefore));
  AProperties.SetSubtractBreakStyle(SelectedValue(FSubtractStyle, TSubtractBreakStyle::sbsDuplicate));

  if (FSubtractCharsChanged) AProperties.SetSubtractChars(FSubtractChars);
  // The set is built anew from the boxes, so unchecking all four writes an empty set and does not
  // keep the old one.
  TAutoBreakStyles breakOn;
  for (size_t i = 0; i < std::size(FBreakOn); ++i)
    if (FBreakOn[i]->isChecked()) breakOn.Include(static_cast<TAutoBreakStyle>(i));
  AProperties.SetAutoBreakStyles(breakOn);
  if (FBreakCharsChanged) AProperties.SetBreakChars(FBreakChars);

  // checkedId() is -1 when no button is checked; the maximum turns that into 0, the first wrap
  // type.
  const auto wrap = static_cast<TAutoWrapType>(std::max(FWrap->checkedId(), 0));
  AProperties.SetAutoWrapType(wrap);
  if (wrap == TAutoWrapType::awtFixedIndent) AProperties.SetIndent(FIndent->Value());
}

// Starts from FBreakChars, so opening the dialog a second time shows the characters confirmed the
// first time. Confirming counts as a change even if the characters are the same, while cancelling
// leaves a flag set earlier as it is.
void TVeEqPropsForm::EditBreakChars() {
  if (EditChars(TMathGridMode::mgmOperators, FBreakChars)) FBreakCharsChanged = true;
}

void TVeEqPropsForm::EditSubtractChars() {
  if (EditChars(TMathGridMode::mgmSubtract, FSubtractChars)) FSubtractCharsChanged = true;
}

// Hands the dialog a copy of the characters and replaces AChars only after it was accepted, so
// cancelling leaves the list untouched. The caller sets its changed flag from the result, and the
// equation itself is not written until GetProperties.
bool TVeEqPropsForm::EditChars(TMathGridMode AMode, TCodePointList& AChars) {
  TVeCharsForm dialog(this);
  dialog.Init(FMathFontname, AMode);
  dialog.SetCharArr(std::vector<uint32_t>(AChars.begin(), AChars.end()));
  if (RunModal(dialog) != QDialog::Accepted) return false;
  const std::vector<uint32_t> chars = dialog.CharArr();
  AChars.assign(chars.begin(), chars.end());
  return true;
}

}  // namespace formulant
