/*
 * Holds the settings that actions and dialogs share and tracks which panel is current, through two
 * file-level pointers that the constructors and the destructor update. Colour questions go to a
 * handler set on the panel, or else to a dialog or palette object. That object is made by its
 * maker on first use and dropped when the maker changes. The palette questions reach their
 * handlers only in custom mode, while the dialog's handler works in both modes.
 */
#include "ui/panel/control_panel.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

#include "editor/widgets/math_edit_control.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/fonts/math_table.h"
#include "ui/panel/color_form_popup.h"

namespace formulant {

namespace {

// Neither pointer owns its panel; both stay null until a panel is constructed.
TMathControlPanel* gDefaultPanel = nullptr;
TMathControlPanel* gCurrentPanel = nullptr;

// The search starts at the object itself and climbs its parents to the first widget, so an action
// owned by a toolbar yields the toolbar's window. A null object, or one without a widget above it,
// yields the active window.
QWidget* WindowOf(QObject* AObject) {
  for (QObject* o = AObject; o; o = o->parent())
    if (auto* w = qobject_cast<QWidget*>(o)) return w->window();
  return QApplication::activeWindow();
}

}  // namespace

TSizeDimensions AssignableDimensions(TSizeDimensions ADimensions) {
  return ADimensions & TSizeDimensions{TSizeDimension::sdPoint, TSizeDimension::sdEm, TSizeDimension::sdPixel};
}

TMathControlPanel::TMathControlPanel(QObject* AOwner) : QObject(AOwner) {
  InitDefaults();
  // A panel takes over only from nobody or from the default one. With A made first and B second, A
  // stays current, and when A goes the default panel follows, not B.
  if (!gCurrentPanel || gCurrentPanel == gDefaultPanel) gCurrentPanel = this;
}

TMathControlPanel::TMathControlPanel(DefaultTag) {
  InitDefaults();
  gDefaultPanel = this;
  if (!gCurrentPanel) gCurrentPanel = this;
}

TMathControlPanel::~TMathControlPanel() {
  // If the default panel was not made yet, this leaves null, and the next CurrentControlPanel call
  // makes it.
  if (gCurrentPanel == this) gCurrentPanel = this == gDefaultPanel ? nullptr : gDefaultPanel;
  if (gDefaultPanel == this) gDefaultPanel = nullptr;
}

void TMathControlPanel::InitDefaults() {
  FRootProperties = std::make_unique<TRootEquationProperties>();
  const QFont font = QApplication::font();
  DialogFontname = font.family().toStdU16String();
  // Qt gives -1 for a font sized in pixels; the dialog size then keeps its initial 9.
  if (font.pointSize() > 0) DialogFontsize = font.pointSize();
  FGridMathFontname = kDefaultMathFontName;
  // Stored directly, so a new panel offers all eight units, which the setter would cut to three.
  FAvaiableDimensions = {TSizeDimension::sdPoint, TSizeDimension::sdInch, TSizeDimension::sdCentimeter,
                         TSizeDimension::sdMillimeter, TSizeDimension::sdEx, TSizeDimension::sdEm,
                         TSizeDimension::sdMu, TSizeDimension::sdPixel};
  // A constructor reaches no descendant's makers: the panel's own ones.
  FColorDialogClass = TMathControlPanel::GetDefaultColorDialogClass();
  FColorPaletteClass = TMathControlPanel::GetDefaultColorPaletteClass();
  ColorPopupClass = &MakeColorFormPopup;
}

TMathColorDialogClass TMathControlPanel::GetDefaultColorDialogClass() const { return &MakeStandardColorDialog; }

TMathColorPaletteClass TMathControlPanel::GetDefaultColorPaletteClass() const { return &MakeThemeColorPalette; }

// Called from a descendant's constructor, the virtual calls already reach that descendant's
// makers.
void TMathControlPanel::InstallDefaultColorClasses() {
  SetColorDialogClass(GetDefaultColorDialogClass());
  SetColorPaletteClass(GetDefaultColorPaletteClass());
}

void TMathControlPanel::SetGridMathFontname(const std::u16string& AValue) {
  if (AValue != FGridMathFontname && TMathTable::IsValidMathFont(AValue)) FGridMathFontname = AValue;
}

TMathEditControl* TMathControlPanel::DefaultControl() const { return FDefaultControl; }

void TMathControlPanel::SetDefaultControl(TMathEditControl* AControl) { FDefaultControl = AControl; }

void TMathControlPanel::SetAvaiableDimensions(TSizeDimensions AValue) {
  // The comparison uses the set as passed. Assigning {inch, point} stores {point}, while assigning
  // the untouched initial set back keeps all eight units.
  if (AValue != FAvaiableDimensions) FAvaiableDimensions = AssignableDimensions(AValue);
}

void TMathControlPanel::DoHelp(QObject* ASender, TMathDialogForm AFormId) {
  OnHelp(ASender, *this, AFormId);
}

void TMathControlPanel::SetColorDialogClass(TMathColorDialogClass AClass) {
  if (AClass == FColorDialogClass) return;
  FColorDialogClass = AClass;
  // Frees the old dialog, so a pointer got earlier from ColorDialog must not be kept across a
  // change of maker.
  FColorDialog.reset();
}

TCustomColorDialog* TMathControlPanel::ColorDialog() {
  // A null result is not remembered: the maker is asked again at the next call.
  if (!FColorDialog && FColorDialogClass) FColorDialog = FColorDialogClass();
  return FColorDialog.get();
}

void TMathControlPanel::SetColorPaletteClass(TMathColorPaletteClass AClass) {
  if (AClass == FColorPaletteClass) return;
  FColorPaletteClass = AClass;
  FColorPalette.reset();
}

TCustomColorPalette* TMathControlPanel::ColorPalette() {
  if (!FColorPalette && FColorPaletteClass) FColorPalette = FColorPaletteClass();
  return FColorPalette.get();
}

bool TMathControlPanel::ExecuteColorDialog(QObject* ASender, TColor& AColor) {
  if (OnColorDialog) return OnColorDialog(ASender, *this, AColor);
  TCustomColorDialog* dialog = ColorDialog();
  if (!dialog) return false;
  // The dialog opens on the caller's colour, and AColor is written only after it was accepted.
  dialog->SetColor(AColor);
  if (!dialog->Execute(WindowOf(ASender))) return false;
  AColor = dialog->GetColor();
  return true;
}

void TMathControlPanel::GetPaletteProperties(QObject* ASender, int32_t& ARows, int32_t& AColumns,
                                             bool& AShowMoreColors) {
  // Custom mode without this handler falls back to the palette. With no palette either, the
  // arguments keep the caller's values, so callers should set them beforehand.
  if (ColorPaletteType == TMathColorPaletteType::mcptCustom && OnGetPaletteProperties) {
    OnGetPaletteProperties(ASender, *this, ARows, AColumns, AShowMoreColors);
  } else if (TCustomColorPalette* palette = ColorPalette()) {
    palette->GetProperties(ARows, AColumns, AShowMoreColors);
  }
}

void TMathControlPanel::GetColorProperties(QObject* ASender, int32_t ARow, int32_t AColumn, TColor& AColor,
                                           std::u16string& AColorHint) {
  if (ColorPaletteType == TMathColorPaletteType::mcptCustom && OnGetColorProperties) {
    OnGetColorProperties(ASender, *this, ARow, AColumn, AColor, AColorHint);
  } else if (TCustomColorPalette* palette = ColorPalette()) {
    AColor = palette->GetColor(ARow, AColumn, AColorHint);
  }
}

bool TMathControlPanel::GetColorName(QObject* ASender, TColor AColor, std::u16string& AColorName) {
  if (ColorPaletteType == TMathColorPaletteType::mcptCustom && OnGetColorName)
    return OnGetColorName(ASender, *this, AColor, AColorName);
  TCustomColorPalette* palette = ColorPalette();
  if (!palette) return false;
  AColorName = palette->GetColorName(AColor);
  // An empty name counts as no answer.
  return !AColorName.empty();
}

TMathControlPanel& DefaultControlPanel() {
  static TMathControlPanel panel{TMathControlPanel::DefaultTag{}};
  return panel;
}

TMathControlPanel& CurrentControlPanel() {
  // The call is made for its side effect: the default panel's constructor sets gCurrentPanel.
  if (!gCurrentPanel) DefaultControlPanel();
  return gCurrentPanel ? *gCurrentPanel : DefaultControlPanel();
}

}  // namespace formulant
