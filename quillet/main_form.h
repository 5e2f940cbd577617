// Quillet's main window: the symbol and structure picker on top (a category filter, a
// category box and a grid on each of two pages), the formula editor below, the status bar
// with the long hint of the command under the mouse, the main menu over the program's
// actions and the editor's popup menu. It re-reads its texts, and those of every action,
// when the language changes, and asks before unsaved changes are lost on closing.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include "foundations/core/event.h"
#include "localization/math_localize.h"
#include "quillet/qt_translations.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;

namespace formulant {

class TMathEditControl;
class TMathEditPopupMenu;
class TMathSaveAction;
class TVeExpressionGrid;

namespace quillet {

// The formula the editor shows when the program starts.
extern const char16_t* const kSampleFormula;

class TMainForm : public QMainWindow, public IMathLocalize {
 public:
  // AActionList owns the program's actions (it must outlive the window); the menus show those
  // of them it holds, by class.
  explicit TMainForm(QObject& AActionList, QWidget* AParent = nullptr);
  ~TMainForm() override;

  void Localize() override;

  TMathEditControl& Editor() const { return *FEdit; }
  TMathEditPopupMenu& PopupMenu() const { return *FPopup; }
  QTabWidget& Pages() const { return *FPages; }
  QComboBox& SymbolFilterBox() const { return *FFilter; }
  QComboBox& SymbolCategoryBox() const { return *FFilterEx; }
  QComboBox& ExpressionFilterBox() const { return *FExpr; }
  QComboBox& ExpressionCategoryBox() const { return *FExprEx; }
  TVeExpressionGrid& SymbolsGrid() const { return *FSymbols; }
  TVeExpressionGrid& ExpressionsGrid() const { return *FExpressions; }
  // The first status panel: the long hint of the command under the mouse.
  QString HintText() const;
  // The menu of the main menu with the object name (miFile, miLanguages, ...); null when none.
  QMenu* Menu(const char* AName) const;
  // The action of the language items (miEnglish, miRussian), the exit and the About items.
  QAction* MenuItem(const char* AName) const;

  // The About box.
  void ShowAbout();

 protected:
  bool event(QEvent* AEvent) override;
  void closeEvent(QCloseEvent* AEvent) override;

 private:
  void BuildPickers();
  void BuildMenus();
  QMenu* AddMenu(QMenu* AParent, const char* AName);
  // The action of the class from the action list added to the menu; nothing when the list lacks it.
  void AddActionItem(QMenu* AMenu, std::u16string_view AClassName);
  void AddActionItems(QMenu* AMenu, std::initializer_list<std::u16string_view> AClassNames);
  void SetupEditor();

  void FillSymbolFilters();
  void FillExpressionFilters();
  void SymbolFilterChanged();
  void SymbolCategoryChanged();
  void ExpressionFilterChanged();
  void ExpressionCategoryChanged();
  void LanguagesShown();

  QObject& FActionList;
  TMathEditControl* FEdit = nullptr;
  // A refused paste says why in an error box.
  TConnection FPasteRefusals;
  TMathEditPopupMenu* FPopup = nullptr;
  QTabWidget* FPages = nullptr;
  QComboBox* FFilter = nullptr;
  QComboBox* FFilterEx = nullptr;
  QComboBox* FExpr = nullptr;
  QComboBox* FExprEx = nullptr;
  TVeExpressionGrid* FSymbols = nullptr;
  TVeExpressionGrid* FExpressions = nullptr;
  QLabel* FHintPanel = nullptr;
  QLabel* FSecondPanel = nullptr;
  QAction* FEnglish = nullptr;
  QAction* FRussian = nullptr;
  QAction* FExit = nullptr;
  QAction* FAbout = nullptr;
  // Qt's own texts follow the language: switched before the window re-reads its texts.
  TQtTranslations FQtTranslations;
  TMathLocalizeRegistration FLocalizeRegistration{this};
};

}  // namespace quillet
}  // namespace formulant
