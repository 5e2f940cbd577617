// Glimmet's main window: the display control on the right, the LaTeX text box with the Update
// button and the live-update switch below it, the status bar (the status line of the atom
// under the mouse, then the parse error), and on the left four pages: the equation's and
// the control's options, break options, the symbol grid and the expression grid. The popup
// menu of the control pastes and copies the formula in six forms.
//
// The option controls carry the names the window gives them (cbMathFont, chkMultiline, …) as
// their object names.
#pragma once

#include <QMainWindow>

#include <memory>
#include <vector>

#include "catalogue/catalogue_types.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/event.h"
#include "glimmet/app/formula_update.h"
#include "view/event_guard.h"
#include "view/qt_clipboard.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace formulant {

class TDesktopServices;
class TFormulaGrid;
class THyperlinkOpener;
class TMathControl;
class TMathEquation;

class TMainForm : public QMainWindow {
 public:
  // The services and the opener must outlive the window.
  TMainForm(TDesktopServices& AServices, THyperlinkOpener& AOpener, QWidget* AParent = nullptr);
  ~TMainForm() override;

  TMathControl& Control() const { return *FControl; }
  QPlainTextEdit& TextBox() const { return *FText; }
  QPushButton& UpdateButton() const { return *FUpdateButton; }
  QCheckBox& LiveUpdateBox() const { return *FLiveUpdateBox; }
  QMenu& PopupMenu() const { return *FPopup; }
  TFormulaGrid& SymbolsGrid() const { return *FSymbols; }
  TFormulaGrid& ExpressionsGrid() const { return *FExpressions; }
  QComboBox& SymbolFilterBox() const { return *FSymbolFilter; }
  QComboBox& ExpressionTypeBox() const { return *FExpressionType; }
  QTabWidget& Pages() const { return *FPages; }
  // Panel 0 (the status line under the mouse) and panel 1 (the parse error).
  QString StatusLine() const;
  QString ErrorStatus() const;

  // The clipboard of the popup's copies and pastes: the system clipboard unless replaced
  // (nullptr goes back to it). Not owned.
  void SetClipboard(TClipboardPort* AClipboard);

  // Reads the text box into the formula (the Update button).
  void UpdateFormula();
  // The template numbers of the active expression category, in table order.
  const std::vector<size_t>& ActiveExpressions() const { return FExprs; }

 private:
  class TControlTarget;

  void BuildWindow();
  void BuildSymbolsAndExpressions();
  void ShowParseError();
  void BuildPopupMenu();
  QWidget* BuildCommonOptions();
  QWidget* BuildBreakOptions();
  QWidget* BuildSymbolsPage();
  QWidget* BuildExpressionsPage();
  void FillOptions();
  void ConnectOptions();
  void FillSymbolsGrid();
  void FillExpressionsGrid();
  void InsertSymbol(int32_t AIndex);
  void InsertExpression(int32_t AIndex);
  void ChooseColor(TColor (TEquationProperties::*AGet)() const, void (TEquationProperties::*ASet)(TColor));
  void FormulaChanged();
  void NavigateHyperlink(const std::u16string& AHyperlink);
  // A refused paste says why in an error box; the formula and the text box stay as they were.
  void PasteRefused(const std::u16string& AReason);
  void UpdateBreakStyles();
  // "No Background" is offered while a background colour is set.
  void UpdateBackgroundButtons();
  void UpdateNonPrintingDependants(bool AEnabled);
  // An option handler: nothing while the window fills the options.
  template <typename F>
  void OptionChanged(F&& AHandler) {
    if (!FLockControls) GuardEvent(std::forward<F>(AHandler));
  }

  TDesktopServices& FServices;
  THyperlinkOpener& FOpener;
  std::unique_ptr<TMathEquation> FEquation;  // draws the grid cells
  std::unique_ptr<TControlTarget> FTarget;
  std::unique_ptr<TFormulaUpdater> FUpdater;
  bool FLockControls = false;
  TMathSymbolType FActiveSymbolType = TMathSymbolType::mstBasic;
  TMathExpressionType FActiveExpr = TMathExpressionType::metFraction;
  std::vector<size_t> FExprs;
  TQtClipboard FSystemClipboard;
  TClipboardPort* FClipboard = &FSystemClipboard;

  TMathControl* FControl = nullptr;
  QPlainTextEdit* FText = nullptr;
  QPushButton* FUpdateButton = nullptr;
  QCheckBox* FLiveUpdateBox = nullptr;
  QLabel* FStatusPanel = nullptr;
  QLabel* FErrorPanel = nullptr;
  QMenu* FPopup = nullptr;
  QTabWidget* FPages = nullptr;
  TFormulaGrid* FSymbols = nullptr;
  TFormulaGrid* FExpressions = nullptr;
  QComboBox* FSymbolFilter = nullptr;
  QComboBox* FExpressionType = nullptr;
  QVBoxLayout* FSymbolsHolder = nullptr;
  QVBoxLayout* FExpressionsHolder = nullptr;
  // The window hearing its control and grids.
  std::vector<TConnection> FConnections;
};

}  // namespace formulant
