// The settings that many actions and every property dialog read: the default editor
// control, whether formatting applies to the atom at the caret, what New resets, the dialog
// font, the help hook, the symbol-grid font, the units of the size dialog and the colour
// choosers. A default panel always exists; the first panel made after it takes over as the
// current one until it goes, when the default panel is current again. Every panel starts with
// the program's colour choosers: the standard colour dialog, the theme palette and the
// drop-down theme palette.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "foundations/core/equation_properties.h"
#include "foundations/core/event.h"
#include "foundations/core/math_base.h"
#include "foundations/units/tex_size.h"
#include "ui/panel/color_choosers.h"
#include "ui/panel/math_dialog_form.h"

namespace formulant {

class TMathEditControl;

enum class TMathColorPaletteType : uint8_t { mcptPaletteClass, mcptCustom };

// The only units a set assigned to the panel keeps.
TSizeDimensions AssignableDimensions(TSizeDimensions ADimensions);

class TMathControlPanel : public QObject {
 public:
  explicit TMathControlPanel(QObject* AOwner = nullptr);
  ~TMathControlPanel() override;
  TMathControlPanel(const TMathControlPanel&) = delete;
  TMathControlPanel& operator=(const TMathControlPanel&) = delete;

  // ---- dialogs ----
  std::u16string DialogFontname;
  int32_t DialogFontsize = 9;
  bool EnableHelpButton = false;

  // ---- symbol grids ----
  bool GridUseAtomFont = true;
  const std::u16string& GridMathFontname() const { return FGridMathFontname; }
  // Keeps the old name unless the new one differs and is an installed math font.
  void SetGridMathFontname(const std::u16string& AValue);
  int32_t GridMathFontsize = 18;

  // ---- files and New ----
  std::u16string DefaultExt = u".eqx";
  bool SetRootProperties = false;
  bool ResetPropertiesOnNew = true;
  TDocumentWidthType DefDocumentWidthType = TDocumentWidthType::dwtClientWidthZoom;
  TTeXSize DefDocumentWidth = TTeXSize::GetSize(500, TSizeDimension::sdPixel);
  bool DefDisplayInline = false;
  TRootEquationProperties& RootProperties() { return *FRootProperties; }

  // ---- actions ----
  bool ApplyToCurrentAtom = true;
  bool Enabled = true;
  TMathEditControl* DefaultControl() const;
  // A weak link: it becomes null when the control is destroyed.
  void SetDefaultControl(TMathEditControl* AControl);

  // ---- size dialogs ----
  TSizeDimension DefaultDimenson = TSizeDimension::sdPoint;
  TSizeDimensions AvaiableDimensions() const { return FAvaiableDimensions; }
  // A set that differs from the stored one is stored intersected with {pt, em, px}.
  void SetAvaiableDimensions(TSizeDimensions AValue);
  TMathConsts AvaiableConsts{TMathConst::mcAxisHeight, TMathConst::mcFractionRuleThickness,
                             TMathConst::mcBaseLineHeight};

  // ---- help ----
  TEvent<QObject* /*ASender*/, TMathControlPanel& /*APanel*/, TMathDialogForm /*AFormId*/> OnHelp;
  void DoHelp(QObject* ASender, TMathDialogForm AFormId);

  // ---- colours ----
  TMathColorPaletteType ColorPaletteType = TMathColorPaletteType::mcptPaletteClass;
  std::function<bool(QObject* ASender, TMathControlPanel& APanel, TColor& AColor)> OnColorDialog;
  std::function<void(QObject* ASender, TMathControlPanel& APanel, int32_t& ARows, int32_t& AColumns,
                     bool& AShowMoreColors)>
      OnGetPaletteProperties;
  std::function<void(QObject* ASender, TMathControlPanel& APanel, int32_t ARow, int32_t AColumn, TColor& AColor,
                     std::u16string& AColorHint)>
      OnGetColorProperties;
  std::function<bool(QObject* ASender, TMathControlPanel& APanel, TColor AColor, std::u16string& AColorName)>
      OnGetColorName;

  TMathColorDialogClass ColorDialogClass() const { return FColorDialogClass; }
  // A different maker frees the dialog made by the old one.
  void SetColorDialogClass(TMathColorDialogClass AClass);
  // Made on first use; null without a maker.
  TCustomColorDialog* ColorDialog();
  TMathColorPaletteClass ColorPaletteClass() const { return FColorPaletteClass; }
  void SetColorPaletteClass(TMathColorPaletteClass AClass);
  TCustomColorPalette* ColorPalette();
  // The drop-down palette of the colour actions; without one they use the colour dialog.
  TMathColorPopupClass ColorPopupClass;

  // The event's answer, else the colour dialog run over the sender's window; true when a
  // colour was chosen (AColor is then that colour).
  bool ExecuteColorDialog(QObject* ASender, TColor& AColor);
  void GetPaletteProperties(QObject* ASender, int32_t& ARows, int32_t& AColumns, bool& AShowMoreColors);
  void GetColorProperties(QObject* ASender, int32_t ARow, int32_t AColumn, TColor& AColor, std::u16string& AColorHint);
  bool GetColorName(QObject* ASender, TColor AColor, std::u16string& AColorName);

 protected:
  // The makers a panel installs at construction: the standard colour dialog and the theme
  // palette. A descendant that gives others calls InstallDefaultColorClasses in its constructor.
  virtual TMathColorDialogClass GetDefaultColorDialogClass() const;
  virtual TMathColorPaletteClass GetDefaultColorPaletteClass() const;
  // Installs the makers of the two functions above.
  void InstallDefaultColorClasses();

 private:
  friend TMathControlPanel& DefaultControlPanel();
  struct DefaultTag {};
  explicit TMathControlPanel(DefaultTag);
  void InitDefaults();

  std::u16string FGridMathFontname;
  QPointer<TMathEditControl> FDefaultControl;
  TSizeDimensions FAvaiableDimensions;
  std::unique_ptr<TRootEquationProperties> FRootProperties;
  TMathColorDialogClass FColorDialogClass = nullptr;
  std::unique_ptr<TCustomColorDialog> FColorDialog;
  TMathColorPaletteClass FColorPaletteClass = nullptr;
  std::unique_ptr<TCustomColorPalette> FColorPalette;
};

// The panel that exists from the first use to the end of the program.
TMathControlPanel& DefaultControlPanel();
// The panel every action and dialog reads: the first panel made while the default one was
// current, or the default panel.
TMathControlPanel& CurrentControlPanel();

}  // namespace formulant
