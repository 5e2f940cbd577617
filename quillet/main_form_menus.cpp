// The main menu over the program's actions, its own items (exit, languages, About) and the
// texts the window re-reads when the language changes.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_string_names.h"
#include "editor/widgets/math_edit_control.h"
#include "quillet/main_form.h"
#include "ui/actions/action_updater.h"
#include "ui/actions/math_action.h"
#include "ui/menus/action_class_name.h"
#include "view/event_guard.h"

namespace formulant::quillet {

namespace {

// Name is the key that links a table row to an object: Localize looks it up among the object names
// given in BuildMenus. Both spellings must match exactly, because a name that finds nothing is
// skipped without a message and the caption stays as it was.
struct TCaption {
  const char* Name;
  TMathStringId Id;
};

// The menus and items whose captions come from the string table.
constexpr TCaption kMenuCaptions[] = {
    {"miFile", kStrFile},    {"miEdit", kStrEdit},   {"miFont", kStrFont},      {"miInsert", kStrInsert},
    {"miOptions", kStrTools}, {"miHelp", kStrHelp_1025},   {"miVariant", kStrApplyStyle},   {"miStyle", kStrFontStyle},
    {"miDisplayStyle", kStrFormatting}, {"miLanguages", kStrLanguages},
};
// These are plain items rather than menus, so Localize finds them through MenuItem. The two
// language items have no row here because their captions are fixed.
constexpr TCaption kItemCaptions[] = {{"miAbout", kStrAbout}, {"miExit", kStrExit}};

// Looks the string up at the moment of the call, so a caption gets the language that is current
// then and must be set again after a switch.
QString Text(TMathStringId AId) { return QString::fromStdU16String(GetMathString(AId)); }

}  // namespace

// A null parent puts the menu on the menu bar, any other parent makes it a submenu. The title
// stays empty until Localize fills it in.
QMenu* TMainForm::AddMenu(QMenu* AParent, const char* AName) {
  QMenu* menu = AParent ? AParent->addMenu(QString()) : menuBar()->addMenu(QString());
  // Menu() later finds the menu by this name. The menu's action carries the same name, but the
  // search asks for a QMenu and so cannot return the action.
  menu->setObjectName(QString::fromLatin1(AName));
  menu->menuAction()->setObjectName(QString::fromLatin1(AName));
  // The items show the actions' states as they are when the menu opens.
  ActionUpdater().WatchMenu(menu);
  return menu;
}

// An empty class name stands for a separator. A name that no action in FActionList answers to adds
// nothing, so the menu just lacks that item.
void TMainForm::AddActionItem(QMenu* AMenu, std::u16string_view AClassName) {
  if (AClassName.empty()) {
    AMenu->addSeparator();
    return;
  }
  TCustomMathAction* found = nullptr;
  // The callback cannot stop the enumeration, so the test of found keeps the first match and
  // ignores later ones.
  EnumComponentsByClass<TCustomMathAction>(&FActionList, [&](TCustomMathAction& AAction) {
    if (!found && IsActionOfClass(AAction, AClassName)) found = &AAction;
  });
  if (found) AMenu->addAction(found);
}

void TMainForm::AddActionItems(QMenu* AMenu, std::initializer_list<std::u16string_view> AClassNames) {
  for (std::u16string_view name : AClassNames) AddActionItem(AMenu, name);
}

// Items appear in the order of the calls below, and Localize can run only after this, since it
// uses the items created here.
void TMainForm::BuildMenus() {
  // Every menu command, the program's own ones included, ends a mode armed for one key.
  connect(menuBar(), &QMenuBar::triggered, this, [this](QAction*) {
    GuardEvent([this] {
      // FEdit is read when a command fires, not when the menu is built, so the null test covers a
      // form without an editor at that moment.
      if (FEdit) FEdit->Model().EndOneKeyMode();
    });
  });
  QMenu* file = AddMenu(nullptr, "miFile");
  // The closing empty name draws the line above the exit item, which is no math action and is
  // added by hand.
  AddActionItems(file, {u"TMathNewAction", u"TMathOpenAction", u"TMathSaveAction", u"TMathSaveAsAction",
                        u"TMathExportAction", u""});
  FExit = file->addAction(QString());
  FExit->setObjectName(QStringLiteral("miExit"));
  connect(FExit, &QAction::triggered, this, [this] { close(); });

  QMenu* edit = AddMenu(nullptr, "miEdit");
  AddActionItems(edit, {u"TMathActionUndo", u"TMathActionRedo", u"", u"TMathActionCut", u"TMathActionCopy",
                        u"TMathActionPaste", u"TMathActionPasteAsText", u"", u"TMathActionGroup",
                        u"TMathActionUngroup", u"", u"TMathActionDelete", u"TMathActionSelectAll"});

  QMenu* font = AddMenu(nullptr, "miFont");
  AddActionItems(font, {u"TMathFontPropertiesAction", u"TMathClearFormattingAction", u""});
  AddActionItems(AddMenu(font, "miStyle"), {u"TBoldMathAction", u"TItalicMathAction"});
  AddActionItems(AddMenu(font, "miVariant"),
                 {u"TDefaultMathVariantAction", u"TDefaultBoldMathVariantAction", u"", u"TNormalMathVariantAction",
                  u"TBoldMathVariantAction", u"TItalicMathVariantAction", u"TBoldItalicMathVariantAction", u"",
                  u"TDoubleStruckMathVariantAction", u"TScriptMathVariantAction", u"TBoldScriptMathVariantAction",
                  u"TFrakturMathVariantAction", u"TBoldFrakturMathVariantAction", u"", u"TSansSerifMathVariantAction",
                  u"TSansSerifBoldMathVariantAction", u"TSansSerifItalicMathVariantAction",
                  u"TSansSerifBoldItalicMathVariantAction", u"", u"TMonospaceMathVariantAction"});
  // The submenus take their place when AddMenu is called, so the rest of the font menu has to be
  // added after them, with a leading separator.
  AddActionItems(font, {u"", u"TMathFontColorAction", u"TMathFontHyperlinkColorAction", u"TMathBackgroundColorAction"});

  QMenu* insert = AddMenu(nullptr, "miInsert");
  AddActionItems(insert, {u"TInsertNormSpaceMathAction", u"TInsertFigureSpaceMathAction",
                          u"TInsertPunctSpaceMathAction", u"TInsertAlignPointMathAction", u"TInsertBreakMathAction",
                          u"TInsertDisplayBreakMathAction", u"TInsertSoftBreakMathAction",
                          u"TInsertCustomSpaceMathAction", u"", u"TInsertSymbolMathAction", u"TInsertRuleMathAction",
                          u"TInsertMatrixMathAction"});

  QMenu* options = AddMenu(nullptr, "miOptions");
  AddActionItems(options, {u"TMathEquationPropertiesAction", u"TMathNonPrintingSymbolsAction",
                           u"TMathActionInputPanel", u"TMathZoomAction"});
  AddActionItems(AddMenu(options, "miDisplayStyle"), {u"TMathDisplayViewStyleAction", u"TMathInlineViewStyleAction"});
  QMenu* languages = AddMenu(options, "miLanguages");
  // The languages are named in their own language, whatever the current one.
  FEnglish = languages->addAction(QStringLiteral("English"));
  FEnglish->setObjectName(QStringLiteral("miEnglish"));
  FRussian = languages->addAction(QString::fromUtf8("Русский"));
  FRussian->setObjectName(QStringLiteral("miRussian"));
  for (QAction* item : {FEnglish, FRussian}) item->setCheckable(true);
  // An action group is exclusive by default, so ticking one language clears the other. The menu
  // owns the group.
  auto* group = new QActionGroup(languages);
  group->addAction(FEnglish);
  group->addAction(FRussian);
  // The ticks are set afresh at each opening, so they also follow a language that was changed
  // elsewhere.
  connect(languages, &QMenu::aboutToShow, this, [this] { GuardEvent([this] { LanguagesShown(); }); });
  connect(FEnglish, &QAction::triggered, this,
          [] { GuardEvent([] { SetMathLanguage(TMathEngUSLanguage::Class()); }); });
  connect(FRussian, &QAction::triggered, this,
          [] { GuardEvent([] { SetMathLanguage(TMathRusLanguage::Class()); }); });

  QMenu* help = AddMenu(nullptr, "miHelp");
  FAbout = help->addAction(QString());
  FAbout->setObjectName(QStringLiteral("miAbout"));
  connect(FAbout, &QAction::triggered, this, [this] { GuardEvent([this] { ShowAbout(); }); });
}

// setChecked emits toggled but not triggered, so updating the ticks here cannot start another
// language switch.
void TMainForm::LanguagesShown() {
  TMathLanguage& language = GetMathLanguage();
  FEnglish->setChecked(dynamic_cast<TMathEngUSLanguage*>(&language) != nullptr);
  FRussian->setChecked(dynamic_cast<TMathRusLanguage*>(&language) != nullptr);
}

// The search goes through all descendants of the form, so submenus are found as well. An unknown
// name gives null.
QMenu* TMainForm::Menu(const char* AName) const { return findChild<QMenu*>(QString::fromLatin1(AName)); }

// Reads the name of all four items without a null test, so BuildMenus must have run before.
QAction* TMainForm::MenuItem(const char* AName) const {
  for (QAction* item : {FEnglish, FRussian, FExit, FAbout})
    if (item->objectName() == QLatin1String(AName)) return item;
  return nullptr;
}

// Refilling the filter boxes keeps the chosen filter but selects its first category again, so a
// language switch also refills both grids.
void TMainForm::Localize() {
  FillSymbolFilters();
  FillExpressionFilters();
  for (const TCaption& caption : kMenuCaptions)
    if (QMenu* menu = Menu(caption.Name)) menu->setTitle(Text(caption.Id));
  for (const TCaption& caption : kItemCaptions)
    if (QAction* item = MenuItem(caption.Name)) item->setText(Text(caption.Id));
  // The indexes follow the order in which BuildPickers adds the pages: symbols first, structures
  // second.
  FPages->setTabText(0, Text(kStrSymbols));
  FPages->setTabText(1, Text(kStrStructures));
  LocalizeActions(this);
  LocalizeActions(&FActionList);
  LanguagesShown();
}

}  // namespace formulant::quillet
