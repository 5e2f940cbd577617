/*
 * Translates between a TMathAtomRootPropertiesInfo and the state of the dialog's controls, in both
 * directions. SetInfo first clears the size and style controls and then shows what ValidProperties
 * names, while GetInfo starts from an empty ValidProperties and adds a property only when its
 * control yields a value. The radio buttons' group ids equal their enumerators, and that ties the
 * enumerations, the caption arrays and the conversions together. Button clicks run UpdateEnabled;
 * code that checks buttons itself must call it afterwards.
 */
#include "ui/dialogs/properties/font_props_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundations/fonts/math_table.h"
#include "localization/math_string_names.h"
#include "ui/colors/color_combo.h"
#include "ui/dialogs/combo_auto_width.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/dimension_edit.h"
#include "ui/dialogs/item_objects.h"
#include "ui/dialogs/math_font_list.h"
#include "ui/dialogs/properties/font_size_text.h"
#include "ui/dialogs/properties/simple_combo.h"
#include "ui/dialogs/properties/size_edit_relabel.h"
#include "ui/panel/control_panel.h"
#include "view/event_guard.h"

namespace formulant {

namespace {

// The order here is the order of the drop-down list. FillFixedSizes stores each Size as its item's
// data, and SetInfo and GetInfo work with that data instead of the row, so an entry can be moved
// without changing them.
constexpr TFixedFontSize kFixedSizes[] = {
    {kStrScriptScriptSize, TMathSize::msFontScriptScript}, {kStrScriptSize, TMathSize::msFontScript}, {kStr50, TMathSize::msTiny1},
    {kStr60, TMathSize::msTiny2},            {kStr70, TMathSize::msScript},     {kStr80, TMathSize::msSmall},
    {kStr90, TMathSize::msFootnote},         {kStr100, TMathSize::msNormal},     {kStr120, TMathSize::msLarge1},
    {kStr150, TMathSize::msLarge2},           {kStr170, TMathSize::msLarge3},     {kStr200, TMathSize::msHuge1},
    {kStr250, TMathSize::msHuge2},
};

// The caption ids of the size and style choices, in the order of their enumerations.
constexpr TMathStringId kSizeCaptions[] = {kStrDefaultSize_7004, kStrFixedSize, kStrCustomSize};
// Localize uses the index in these arrays as the button id. Each array needs exactly one entry for
// each enumerator: with an extra entry, button() would return null and be dereferenced.
constexpr TMathStringId kStyleCaptions[] = {kStrParentStyle, kStrDisplayStyle, kStrTextStyle, kStrScriptStyle, kStrScriptScriptStyle};

constexpr TMathStringId kCaptionId = kStrFontProperties;
constexpr TMathStringId kSizeGroupId = kStrSize_7001;
constexpr TMathStringId kStyleGroupId = kStrStyle_7002;
constexpr TMathStringId kFontLabelId = kStrFontname;
constexpr TMathStringId kCrampedId = kStrCrampedStyle;
constexpr TMathStringId kFontColorId = kStrFontColor;
constexpr TMathStringId kHyperlinkColorId = kStrHyperlinkFontColor;
constexpr TMathStringId kBackgroundId = kStrBackground;
constexpr TMathStringId kParentFontId = kStrUseParentFont;
constexpr TMathStringId kCustomSizeCaptionId = kStrFontSize;
constexpr TMathStringId kTransparentId = kStrTransparent;
constexpr TMathStringId kParentColorId = kStrParentColor;
constexpr TMathStringId kParentBackgroundId = kStrParentBackground;

// The font entry that stands for the parent's font.
constexpr int kParentFontEntry = 0;
// A concrete style's choice covers two styles: plain and cramped.
constexpr int kStylesPerChoice = 2;


// Leaves every button of an exclusive group unchecked.
void CheckNone(QButtonGroup* AGroup) {
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
  // loop. Afterwards checkedId() is -1, which GetInfo and UpdateEnabled take as no choice.
  AGroup->setExclusive(false);
  for (QAbstractButton* button : AGroup->buttons()) button->setChecked(false);
  AGroup->setExclusive(true);
}

// The enumerator is passed as an explicit id because Qt would otherwise assign negative ids of its
// own. So checkedId() can be compared with the enumerators directly, and -1 is left to mean that
// nothing is checked.
template <typename E>
QRadioButton* NewChoice(QButtonGroup* AGroup, QWidget* AParent, E AChoice) {
  auto* button = new QRadioButton(AParent);
  AGroup->addButton(button, static_cast<int>(AChoice));
  return button;
}

// A colour combo's colour into a root property: unspecified when empty, the parent's for
// the default choice.
void ReadColor(const TVeColorCombo* ACombo, TMathAtomRootProperty AProperty, TColor AParentValue,
               TMathAtomRootPropertiesInfo& AInfo, bool& AParent, TColor& AColor) {
  // An empty combo leaves the property out of ValidProperties and the two output fields untouched.
  if (ACombo->Empty()) return;
  AInfo.ValidProperties.Include(AProperty);
  // clDefault only marks the parent's entry inside the combo and is never stored as the colour.
  // For the background, that entry gives AParent true and AColor clNone, the value GetInfo passes
  // for it.
  AParent = ACombo->SelectedColor() == clDefault;
  AColor = AParent ? AParentValue : ACombo->SelectedColor();
}

// The inverse of ReadColor. When AParent is set the stored colour is ignored, so the filler that
// ReadColor puts there is never shown.
void ShowColor(TVeColorCombo* ACombo, bool AValid, bool AParent, TColor AColor) {
  if (!AValid)
    ACombo->SetEmpty(true);
  else
    ACombo->SetSelectedColor(AParent ? clDefault : AColor);
}

}  // namespace

std::span<const TFixedFontSize> FixedFontSizes() { return kFixedSizes; }

TVeFontPropsForm::TVeFontPropsForm(QWidget* AOwner) : TVeBaseMathForm(AOwner), FColors(ClientArea()) {
  FFormId = TMathDialogForm::mdfFontProps;
  QWidget* client = ClientArea();
  auto* grid = new QGridLayout(client);
  grid->setContentsMargins(0, 0, 0, 0);

  // The font on the left, over the colours.
  auto* left = new QVBoxLayout();
  FFontLabel = new QLabel(client);
  FFont = new TVeSimpleCombo(client);
  FFont->SetVisibleRows(8);
  // The buddy is the edit inside the combo, so a mnemonic in the label moves the focus to where a
  // name can be typed.
  FFontLabel->setBuddy(FFont->Edit());
  left->addWidget(FFontLabel);
  left->addWidget(FFont, 1);
  FColors.Background()->SetShowTransparentColor(true);
  left->addLayout(FColors.Layout());
  // The left column spans both rows, beside the size group in row 0 and the style group in row 1.
  grid->addLayout(left, 0, 0, 2, 1);

  // Size and style on the right.
  FSizeGroup = new QGroupBox(client);
  auto* size = new QGridLayout(FSizeGroup);
  FSizeChoices = new QButtonGroup(this);
  size->addWidget(NewChoice(FSizeChoices, FSizeGroup, TSizeChoice::scDefault), 0, 0, 1, 2);
  size->addWidget(NewChoice(FSizeChoices, FSizeGroup, TSizeChoice::scFixed), 1, 0);
  FFixedSize = new QComboBox(FSizeGroup);
  FFixedSize->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  new TComboAutoWidthHelper(this, FFixedSize);
  size->addWidget(FFixedSize, 1, 1);
  size->addWidget(NewChoice(FSizeChoices, FSizeGroup, TSizeChoice::scCustom), 2, 0);
  FCustomSize = new TVeDimensionEdit(FSizeGroup);
  FCustomSize->SetAllowed({TDimensionAllowMode::damSizeEntity});
  FCustomSize->SetDefaultDimension(CurrentControlPanel().DefaultDimenson);
  FCustomSize->SetDecimalSeparator(LocaleDecimalSeparator());
  // The custom size starts without a value, so choosing it alone does not yet make GetInfo report
  // a size.
  FCustomSize->SetEmpty(true);
  // The relabeler learns sizes only from text changes, so it is connected before any size is
  // shown.
  FRelabeler = new TSizeEditRelabeler(this, {FCustomSize});
  size->addWidget(FCustomSize, 2, 1);
  size->setColumnStretch(1, 1);
  grid->addWidget(FSizeGroup, 0, 1);

  FStyleGroup = new QGroupBox(client);
  auto* style = new QVBoxLayout(FStyleGroup);
  FStyleChoices = new QButtonGroup(this);
  for (auto choice : {TStyleChoice::stParent, TStyleChoice::stDisplay, TStyleChoice::stText, TStyleChoice::stScript,
                      TStyleChoice::stScriptScript})
    style->addWidget(NewChoice(FStyleChoices, FStyleGroup, choice));
  FCramped = new QCheckBox(FStyleGroup);
  style->addWidget(FCramped);
  style->addStretch(1);
  grid->addWidget(FStyleGroup, 1, 1);
  grid->setColumnStretch(0, 1);

  for (QButtonGroup* group : {FSizeChoices, FStyleChoices})
    connect(group, &QButtonGroup::idClicked, this, [this] { GuardEvent([this] { UpdateEnabled(); }); });
  // Localize uses the controls made above without null checks, so all of them exist before this
  // point.
  FormCreate();
  // The parent's entry must come first, at kParentFontEntry; the installed fonts follow from index
  // 1.
  QStringList fonts{MathText(kParentFontId)};
  for (const std::u16string& name : InstalledMathFonts()) fonts << QString::fromStdU16String(name);
  FFont->SetItems(fonts);
  // Nothing is checked yet, so this disables both size boxes and the cramped box.
  UpdateEnabled();
}

TVeFontPropsForm::~TVeFontPropsForm() = default;

// The cast holds because NewChoice adds nothing but radio buttons to the group. StyleButton relies
// on the same.
QRadioButton* TVeFontPropsForm::SizeButton(TSizeChoice AChoice) const {
  return static_cast<QRadioButton*>(FSizeChoices->button(static_cast<int>(AChoice)));
}

QRadioButton* TVeFontPropsForm::StyleButton(TStyleChoice AChoice) const {
  return static_cast<QRadioButton*>(FStyleChoices->button(static_cast<int>(AChoice)));
}

void TVeFontPropsForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kCaptionId));
  FFontLabel->setText(MathText(kFontLabelId));
  FColors.SetCaptions(kFontColorId, kHyperlinkColorId, kBackgroundId);
  FColors.Font()->SetDefaultCaption(GetMathString(kParentColorId));
  FColors.Hyperlink()->SetDefaultCaption(GetMathString(kParentColorId));
  FColors.Background()->SetDefaultCaption(GetMathString(kParentBackgroundId));
  FColors.Background()->SetTransparentCaption(GetMathString(kTransparentId));
  FStyleGroup->setTitle(MathTextSpaced(kStyleGroupId));
  FSizeGroup->setTitle(MathTextSpaced(kSizeGroupId));
  FCramped->setText(MathText(kCrampedId));
  for (size_t i = 0; i < std::size(kStyleCaptions); ++i)
    FStyleChoices->button(static_cast<int>(i))->setText(MathText(kStyleCaptions[i]));
  for (size_t i = 0; i < std::size(kSizeCaptions); ++i)
    FSizeChoices->button(static_cast<int>(i))->setText(MathText(kSizeCaptions[i]));
  FCustomSize->SetDialogCaption(GetMathString(kCustomSizeCaptionId));
  FRelabeler->Relabel();
  // The list is empty until the end of the constructor, so the entry is renamed only once it
  // exists. If it is selected, SetItemText also replaces the text in the edit.
  if (FFont->Count() > 0) FFont->SetItemText(kParentFontEntry, MathText(kParentFontId));
  FillFixedSizes();
}

void TVeFontPropsForm::FillFixedSizes() {
  // Clearing the box loses its selection, so the selected size is remembered by its item data and
  // looked up again after the refill.
  int32_t selected = 0;
  const bool hasSelection = GetComboItemObject(FFixedSize, selected);
  FFixedSize->clear();
  for (const TFixedFontSize& entry : kFixedSizes)
    FFixedSize->addItem(MathText(entry.Caption), static_cast<int>(entry.Size));
  // QComboBox selects the first item added to an empty box. Without this reset, a box with no
  // selection would come back showing the first entry, and GetInfo would report it as a size.
  FFixedSize->setCurrentIndex(-1);
  if (hasSelection) SelectComboItemByObject(FFixedSize, selected);
}

void TVeFontPropsForm::UpdateEnabled() {
  const int size = FSizeChoices->checkedId();
  FFixedSize->setEnabled(size == static_cast<int>(TSizeChoice::scFixed));
  FCustomSize->setEnabled(size == static_cast<int>(TSizeChoice::scCustom));
  const int style = FStyleChoices->checkedId();
  // The comparison covers two cases at once: -1 for no style checked and 0 for the parent's style.
  // In neither is there a concrete style to cramp.
  FCramped->setEnabled(style > static_cast<int>(TStyleChoice::stParent));
}

void TVeFontPropsForm::SetInfo(const TMathAtomRootPropertiesInfo& AInfo) {
  const TMathAtomRootProperties valid = AInfo.ValidProperties;

  // -1 makes SetItemIndex clear both the selection and the text. It remains for an unspecified
  // font and also for a name that matches no entry of the list.
  int font = -1;
  if (valid.Contains(TMathAtomRootProperty::mrpFontname)) {
    if (AInfo.ParentFontname) {
      font = kParentFontEntry;
    } else {
      // The parent's entry is no font, whatever its caption.
      for (int i = kParentFontEntry + 1; i < FFont->Count() && font < 0; ++i)
        if (SameFontName(FFont->ItemText(i).toStdU16String(), AInfo.Fontname)) font = i;
    }
  }
  FFont->SetItemIndex(font);

  // The previous choice and both boxes are cleared first, so nothing from an earlier call remains
  // when the size is unspecified or of another kind.
  CheckNone(FSizeChoices);
  FFixedSize->setCurrentIndex(-1);
  FCustomSize->SetEmpty(true);
  if (valid.Contains(TMathAtomRootProperty::mrpSize)) {
    // DefaultSize has to be tested before AtomSize: GetInfo fills AtomSize with msNormal for the
    // default choice, which would otherwise be shown as a fixed size.
    if (AInfo.DefaultSize) {
      SizeButton(TSizeChoice::scDefault)->setChecked(true);
    } else if (AInfo.AtomSize == TMathSize::msCustom) {
      SizeButton(TSizeChoice::scCustom)->setChecked(true);
      FCustomSize->SetValueEx(AInfo.AtomSizeEx);
    } else {
      SizeButton(TSizeChoice::scFixed)->setChecked(true);
      SelectComboItemByObject(FFixedSize, static_cast<int>(AInfo.AtomSize));
    }
  }

  CheckNone(FStyleChoices);
  FCramped->setChecked(false);
  if (valid.Contains(TMathAtomRootProperty::mrpStyle)) {
    if (AInfo.ParentStyle) {
      StyleButton(TStyleChoice::stParent)->setChecked(true);
    } else {
      // Styles come in pairs, so the quotient picks the button and the remainder the cramped box.
      // Style 5 gives 5 / 2 = 2, hence stDisplay + 2 = stScript, and 5 % 2 = 1 checks the box.
      const int style = static_cast<int>(AInfo.Style);
      StyleButton(static_cast<TStyleChoice>(static_cast<int>(TStyleChoice::stDisplay) + style / kStylesPerChoice))
          ->setChecked(true);
      FCramped->setChecked(style % kStylesPerChoice != 0);
    }
  }

  ShowColor(FColors.Font(), valid.Contains(TMathAtomRootProperty::mrpColor), AInfo.ParentColor, AInfo.Color);
  ShowColor(FColors.Hyperlink(), valid.Contains(TMathAtomRootProperty::mrpHyperlinkColor),
            AInfo.ParentHyperlinkColor, AInfo.HyperlinkColor);
  ShowColor(FColors.Background(), valid.Contains(TMathAtomRootProperty::mrpBackground), AInfo.ParentBackground,
            AInfo.Background);
  // setChecked does not emit idClicked, so the enabled states have to be updated here.
  UpdateEnabled();
}

// Each section below either fills in its property's fields and includes it in ValidProperties, or
// leaves it out. A caller must check ValidProperties before using a field.
TMathAtomRootPropertiesInfo TVeFontPropsForm::GetInfo() const {
  TMathAtomRootPropertiesInfo info;
  info.ValidProperties = {};

  const int font = FFont->ItemIndex();
  if (font == kParentFontEntry) {
    info.ValidProperties.Include(TMathAtomRootProperty::mrpFontname);
    info.ParentFontname = true;
    info.Fontname.clear();
  } else {
    // A selected entry supplies its own spelling, so a name typed in another case comes back as
    // the list writes it. Without a selection the typed text is used, with surrounding blanks
    // removed.
    const QString text = font > kParentFontEntry ? FFont->ItemText(font) : FFont->Text().trimmed();
    const std::u16string name = text.toStdU16String();
    // An empty name or one that IsValidMathFont rejects leaves the font unspecified; it raises no
    // error here.
    if (!name.empty() && TMathTable::IsValidMathFont(name)) {
      info.ValidProperties.Include(TMathAtomRootProperty::mrpFontname);
      info.ParentFontname = false;
      info.Fontname = name;
    }
  }

  int32_t fixed = 0;
  switch (FSizeChoices->checkedId()) {
    case static_cast<int>(TSizeChoice::scDefault):
      info.ValidProperties.Include(TMathAtomRootProperty::mrpSize);
      info.DefaultSize = true;
      // DefaultSize decides here, and the two size fields get fixed values so that they do not
      // depend on the disabled boxes.
      info.AtomSize = TMathSize::msNormal;
      info.AtomSizeEx = TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm);
      break;
    case static_cast<int>(TSizeChoice::scFixed):
      // With the fixed choice checked but no entry selected, the size stays unspecified.
      if (GetComboItemObject(FFixedSize, fixed)) {
        info.ValidProperties.Include(TMathAtomRootProperty::mrpSize);
        info.DefaultSize = false;
        info.AtomSize = static_cast<TMathSize>(fixed);
        // SetInfo reads AtomSizeEx only together with msCustom, so a fixed size just carries 1 em
        // in it.
        info.AtomSizeEx = TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm);
      }
      break;
    case static_cast<int>(TSizeChoice::scCustom):
      // An empty custom edit likewise leaves the size unspecified, although its button is checked.
      if (!FCustomSize->Empty()) {
        info.ValidProperties.Include(TMathAtomRootProperty::mrpSize);
        info.DefaultSize = false;
        info.AtomSize = TMathSize::msCustom;
        info.AtomSizeEx = FCustomSize->ValueEx();
      }
      break;
    default:
      break;
  }

  const int style = FStyleChoices->checkedId();
  if (style == static_cast<int>(TStyleChoice::stParent)) {
    info.ValidProperties.Include(TMathAtomRootProperty::mrpStyle);
    info.ParentStyle = true;
    // Style is a filler here, since SetInfo ignores it when ParentStyle is set. The cramped box is
    // not consulted.
    info.Style = TMathStyle::msDisplayStyle;
  } else if (style > static_cast<int>(TStyleChoice::stParent)) {
    info.ValidProperties.Include(TMathAtomRootProperty::mrpStyle);
    info.ParentStyle = false;
    // Reverses the split in SetInfo: stScript is 3 and stDisplay is 1, so the level is 2, and 2 *
    // 2 gives style 4, or 5 when cramped.
    const int level = style - static_cast<int>(TStyleChoice::stDisplay);
    info.Style = static_cast<TMathStyle>(level * kStylesPerChoice + (FCramped->isChecked() ? 1 : 0));
  }

  // The third argument is stored when the parent's colour is chosen: 0 for text and links, clNone
  // for the background.
  ReadColor(FColors.Font(), TMathAtomRootProperty::mrpColor, 0, info, info.ParentColor, info.Color);
  ReadColor(FColors.Hyperlink(), TMathAtomRootProperty::mrpHyperlinkColor, 0, info, info.ParentHyperlinkColor,
            info.HyperlinkColor);
  ReadColor(FColors.Background(), TMathAtomRootProperty::mrpBackground, clNone, info, info.ParentBackground,
            info.Background);
  return info;
}

}  // namespace formulant
