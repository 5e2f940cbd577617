// Quillet's main window offscreen: what it shows at start, its menus over the action module,
// the language switch of every text, the picker's boxes, the status hints, the About box and
// the question on closing.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/math_symbols.h"
#include "editor/widgets/math_edit_control.h"
#include "foundations/text/math_error.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "quillet/main_form.h"
#include "quillet/qt_translations.h"
#include "tests/quillet/main_form_fixture.h"
#include "tests/ui/dialog_test_app.h"
#include "tests/ui/scripted_file_prompter.h"
#include "ui/actions/file/file_actions.h"
#include "ui/actions/module/actions_module.h"
#include "ui/grids/ve_expression_grid.h"
#include "ui/menus/edit_popup_menu.h"

namespace formulant::quillet {
namespace {

using Lines = std::vector<std::string>;

std::string Utf8(const std::u16string& AText) { return QString::fromStdU16String(AText).toStdString(); }
// The text is looked up in the language current at the call, so a test that needs the English text
// after a switch has to store it beforehand.
QString Q(TMathStringId AId) { return QString::fromStdU16String(GetMathString(AId)); }

// A menu as text: a module action is its class, a separator "-", a submenu or an own item
// its object name.
Lines MenuLines(const QMenu& AMenu) {
  Lines lines;
  for (QAction* item : AMenu.actions()) {
    // Separators are sorted out first, before the object name is read. A module action's object
    // name loses its last character and gains a leading T, so "MathActionCut" plus one more
    // character is listed as "TMathActionCut".
    if (item->isSeparator())
      lines.push_back("-");
    else if (dynamic_cast<TCustomMathAction*>(item))
      lines.push_back("T" + item->objectName().chopped(1).toStdString());
    else
      lines.push_back(item->objectName().toStdString());
  }
  return lines;
}

// The prompter is a member, so it exists before SetUp builds the window and outlives TearDown,
// which destroys it. Whatever the window asks or reports in between is recorded there instead of
// waiting for a user.
class MainFormTest : public MainFormFixture {
 protected:
  // The model belongs to the window's editor, so the reference is good only between SetUp and
  // TearDown.
  TMathEditControlCore& Core() { return form->Editor().Model(); }
  // The LaTeX export serves as a snapshot of the document: tests compare it before and after a
  // step, or search it for a command name.
  std::string Formula() {
    const TBytes bytes = Core().ExportStream(TMathDocumentExportFormat::medfLaTeXNative, std::nullopt);
    return std::string(bytes.begin(), bytes.end());
  }

  testing::ScriptedFilePrompter prompter;
};

TEST_F(MainFormTest, OpensWithTheSampleSixMenusAndTwoPickerPages) {
  EXPECT_EQ(form->windowTitle(), "Formulant Editor Demo");
  EXPECT_NE(Formula().find("erf"), std::string::npos);
  EXPECT_NE(Formula().find("prod"), std::string::npos);
  // Loading the sample must not count as a change, or closing the untouched window would ask about
  // saving.
  EXPECT_FALSE(Core().Modified());
  EXPECT_FALSE(Core().ApplyToCurrentAtom());

  const QList<QAction*> menus = form->menuBar()->actions();
  const std::vector<TMathStringId> captions = {kStrFile, kStrEdit, kStrFont, kStrInsert, kStrTools, kStrHelp_1025};
  // The sizes have to agree before the loop, which indexes the menu list by the position of the
  // caption.
  ASSERT_EQ(menus.size(), static_cast<qsizetype>(captions.size()));
  for (size_t i = 0; i < captions.size(); ++i) EXPECT_EQ(menus[static_cast<qsizetype>(i)]->text(), Q(captions[i]));
  ASSERT_EQ(form->Pages().count(), 2);
  EXPECT_EQ(form->Pages().tabText(0), Q(kStrSymbols));
  EXPECT_EQ(form->Pages().tabText(1), Q(kStrStructures));
  EXPECT_EQ(form->Pages().currentIndex(), 0);
  EXPECT_GT(form->SymbolsGrid().ItemCount(), 0);
  EXPECT_GT(form->ExpressionsGrid().ItemCount(), 0);
  EXPECT_EQ(form->SymbolsGrid().Editor(), &form->Editor());
}

TEST_F(MainFormTest, MenusHoldTheModulesActionsInOrder) {
  struct Case {
    const char* Menu;
    Lines Items;
  };
  // The submenus miStyle, miVariant, miDisplayStyle and miLanguages appear as one line in their
  // parent's list. Their own contents are checked by looking each up by its object name, just like
  // a top-level menu.
  const Case cases[] = {
      {"miFile",
       {"TMathNewAction", "TMathOpenAction", "TMathSaveAction", "TMathSaveAsAction", "TMathExportAction", "-",
        "miExit"}},
      {"miEdit",
       {"TMathActionUndo", "TMathActionRedo", "-", "TMathActionCut", "TMathActionCopy", "TMathActionPaste",
        "TMathActionPasteAsText", "-", "TMathActionGroup", "TMathActionUngroup", "-", "TMathActionDelete",
        "TMathActionSelectAll"}},
      {"miFont",
       {"TMathFontPropertiesAction", "TMathClearFormattingAction", "-", "miStyle", "miVariant", "-",
        "TMathFontColorAction", "TMathFontHyperlinkColorAction", "TMathBackgroundColorAction"}},
      {"miStyle", {"TBoldMathAction", "TItalicMathAction"}},
      {"miInsert",
       {"TInsertNormSpaceMathAction", "TInsertFigureSpaceMathAction", "TInsertPunctSpaceMathAction",
        "TInsertAlignPointMathAction", "TInsertBreakMathAction", "TInsertDisplayBreakMathAction",
        "TInsertSoftBreakMathAction", "TInsertCustomSpaceMathAction", "-", "TInsertSymbolMathAction",
        "TInsertRuleMathAction", "TInsertMatrixMathAction"}},
      {"miOptions",
       {"TMathEquationPropertiesAction", "TMathNonPrintingSymbolsAction", "TMathActionInputPanel", "TMathZoomAction",
        "miDisplayStyle", "miLanguages"}},
      {"miDisplayStyle", {"TMathDisplayViewStyleAction", "TMathInlineViewStyleAction"}},
      {"miLanguages", {"miEnglish", "miRussian"}},
      {"miHelp", {"miAbout"}},
  };
  for (const Case& c : cases) {
    const QMenu* menu = form->Menu(c.Menu);
    ASSERT_NE(menu, nullptr) << c.Menu;
    EXPECT_EQ(MenuLines(*menu), c.Items) << c.Menu;
  }
  const QMenu* variants = form->Menu("miVariant");
  ASSERT_NE(variants, nullptr);
  // This menu is compared by length alone; separators count too, since actions() returns them with
  // the other items.
  EXPECT_EQ(variants->actions().size(), 16 + 4);
  // Each menu item is the module's own action, so it shows its caption and state.
  EXPECT_EQ(form->Menu("miEdit")->actions()[3], module->ActionByClass(u"TMathActionCut"));
  // Position 3 includes the separator: undo is 0, redo 1, the separator 2 and cut 3.
  EXPECT_EQ(form->Menu("miEdit")->actions()[3]->text(), Q(kStrCut));
}

TEST_F(MainFormTest, LanguageSwitchReReadsEveryTextAndKeepsThePickerChoices) {
  // Both boxes are moved off their first entry, so a switch that refilled them and fell back to
  // index 0 would be noticed below.
  form->SymbolFilterBox().setCurrentIndex(2);
  form->ExpressionFilterBox().setCurrentIndex(3);
  QAction* russian = form->MenuItem("miRussian");
  QAction* english = form->MenuItem("miEnglish");
  ASSERT_NE(russian, nullptr);
  ASSERT_NE(english, nullptr);
  // The English texts are kept now, since the same lookups give Russian ones after the trigger.
  // They serve again at the end to show that switching back restores them.
  const QString englishFile = Q(kStrFile);
  const QString englishFilter = form->SymbolFilterBox().currentText();

  russian->trigger();
  // Checks that the global language object itself has changed, so the comparisons that follow are
  // made against Russian strings.
  ASSERT_NE(dynamic_cast<TMathRusLanguage*>(&GetMathLanguage()), nullptr);
  EXPECT_NE(Q(kStrFile), englishFile);
  EXPECT_EQ(form->Menu("miFile")->title(), Q(kStrFile));
  EXPECT_EQ(form->Menu("miLanguages")->title(), Q(kStrLanguages));
  EXPECT_EQ(form->MenuItem("miExit")->text(), Q(kStrExit));
  EXPECT_EQ(form->Pages().tabText(1), Q(kStrStructures));
  EXPECT_EQ(module->ActionByClass(u"TMathActionCopy")->text(), Q(kStrCopy));
  EXPECT_EQ(form->SymbolFilterBox().currentIndex(), 2);
  EXPECT_EQ(form->ExpressionFilterBox().currentIndex(), 3);
  EXPECT_EQ(form->SymbolFilterBox().currentText(),
            QString::fromStdU16String(GetMathString(SymbolFilterStringId(static_cast<TMathSymbolFilter>(2)))));
  EXPECT_NE(form->SymbolFilterBox().currentText(), englishFilter);
  // The languages keep their own names, and the open submenu marks exactly the current one.
  EXPECT_EQ(english->text(), "English");
  // The signal is emitted by hand, which runs the menu's preparation without opening a popup that
  // would wait for input. The check marks are read only after it.
  emit form->Menu("miLanguages")->aboutToShow();
  EXPECT_TRUE(russian->isChecked());
  EXPECT_FALSE(english->isChecked());

  english->trigger();
  EXPECT_EQ(form->Menu("miFile")->title(), englishFile);
  EXPECT_EQ(form->SymbolFilterBox().currentText(), englishFilter);
  emit form->Menu("miLanguages")->aboutToShow();
  EXPECT_TRUE(english->isChecked());
  EXPECT_FALSE(russian->isChecked());
}

// Qt's own texts (message-box buttons, the file dialog) follow the chosen language; their
// translations come from Qt's installed translation files.
TEST_F(MainFormTest, QtsOwnTextsFollowTheLanguage) {
  // Each call builds both dialogs afresh and never shows them, so their button texts come from the
  // translation in force at that moment. Widgets kept from an earlier call could still hold the
  // previous language.
  auto texts = [] {
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QFileDialog files;
    // The button box is searched for among the dialog's child widgets, and a native file dialog
    // would not provide one.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    auto* open = files.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
    return QStringList{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                       box.button(QMessageBox::Cancel)->text(), open ? open->text() : QString()};
  };
  const QStringList english = texts();
  // The English texts are pinned in full, access-key marks included, so they are a known base for
  // both later comparisons.
  EXPECT_EQ(english, (QStringList{"&Yes", "&No", "Cancel", "&Open"}));

  form->MenuItem("miRussian")->trigger();
  const QStringList russian = texts();
  ASSERT_EQ(russian.size(), english.size());
  for (qsizetype i = 0; i < russian.size(); ++i) {
    SCOPED_TRACE(english[i].toStdString());
    EXPECT_NE(russian[i], english[i]);
    // Cyrillic letters only, besides the access-key mark.
    const QString letters = QString(russian[i]).remove(QLatin1Char('&'));
    // A text left partly untranslated fails here, because Latin letters have another script. A
    // space or a full stop would fail as well, as Unicode gives those the common script, so this
    // check suits single words only.
    for (QChar c : letters) EXPECT_TRUE(c.script() == QChar::Script_Cyrillic) << russian[i].toStdString();
  }

  form->MenuItem("miEnglish")->trigger();
  // Returning to English has to take the Russian translation out again, not merely add to it.
  EXPECT_EQ(texts(), english);
}

// Qt's locale of a language's locale number: the primary language decides.
TEST(QtTranslationLocale, NamesTheLanguagesWithTranslations) {
  struct Case {
    uint32_t Id;
    const char* Locale;
  };
  // The primary language is the low ten bits of the number. 1049 is 0x0419 and gives 0x19, as does
  // 0x0819, so both name Russian. 1033 and 2057 both give 9, and 1031 gives 7, so none of them may
  // be taken for Russian.
  const Case cases[] = {{1049, "ru"}, {0x0819, "ru"}, {1033, ""}, {2057, ""}, {1031, ""}, {0, ""}};
  for (const Case& c : cases) EXPECT_EQ(QtTranslationLocale(c.Id), QString::fromLatin1(c.Locale)) << c.Id;
}

TEST_F(MainFormTest, BoxesAndMenuBarShowTheirWholeTextsInBothLanguages) {
  struct Page {
    int Index;
    QComboBox* Boxes[2];
  };
  // The boxes are grouped by the tab that holds them, because a box on a hidden page need not have
  // its final width.
  const Page pages[] = {{0, {&form->SymbolFilterBox(), &form->SymbolCategoryBox()}},
                        {1, {&form->ExpressionFilterBox(), &form->ExpressionCategoryBox()}}};
  for (const TMathLanguageClass* language : {TMathEngUSLanguage::Class(), TMathRusLanguage::Class()}) {
    SetMathLanguage(language);
    for (const Page& page : pages) {
      form->Pages().setCurrentIndex(page.Index);
      // Pending layout requests are handled here, so the widths measured next belong to the new
      // language and page.
      QApplication::processEvents();
      for (QComboBox* box : page.Boxes) {
        const int shown = box->fontMetrics().horizontalAdvance(box->currentText());
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
        // The width must be strictly greater than that of the text, since the frame and the
        // drop-down arrow take room too.
        EXPECT_GT(box->width(), shown) << box->objectName().toStdString();
      }
    }
    // A menu bar that wants more width than the window has would move its last menus into an
    // overflow button.
    EXPECT_LE(form->menuBar()->sizeHint().width(), form->width());
  }
}

TEST_F(MainFormTest, CategoryBoxesOfferTheFiltersCategoriesAndDisableForOne) {
  QComboBox& filters = form->SymbolFilterBox();
  QComboBox& categories = form->SymbolCategoryBox();
  ASSERT_EQ(filters.count(), kMathSymbolFilterCount);
  bool sawSingle = false;
  for (int i = 0; i < filters.count(); ++i) {
    filters.setCurrentIndex(i);
    // The filter is taken from the item's data and not from its position, so the check does not
    // depend on the order of the entries.
    const TMathSymbolTypes types = SymbolFilterTypes(static_cast<TMathSymbolFilter>(filters.itemData(i).toInt()));
    int expected = 0;
    // Each membership test adds 0 or 1, so the sum is the number of categories the filter covers.
    // A filter with three types must offer three categories, enabled and with the first one
    // chosen; one with a single type offers a disabled box.
    for (int t = 0; t < kMathSymbolTypeCount; ++t) expected += types.Contains(static_cast<TMathSymbolType>(t));
    EXPECT_EQ(categories.count(), expected) << i;
    EXPECT_EQ(categories.isEnabled(), expected > 1) << i;
    EXPECT_EQ(categories.currentIndex(), expected > 0 ? 0 : -1);
    // Remembers whether a filter with exactly one category came up; without that, the disabled
    // state would never have been put to the test.
    sawSingle |= expected == 1;
    if (expected > 1) {
      categories.setCurrentIndex(1);
      EXPECT_GT(form->SymbolsGrid().ItemCount(), 0);
    }
  }
  EXPECT_TRUE(sawSingle);
  QComboBox& exprFilters = form->ExpressionFilterBox();
  ASSERT_EQ(exprFilters.count(), kMathExpressionFilterCount);
  for (int i = 0; i < exprFilters.count(); ++i) {
    exprFilters.setCurrentIndex(i);
    EXPECT_GT(form->ExpressionCategoryBox().count(), 0) << i;
    EXPECT_GT(form->ExpressionsGrid().ItemCount(), 0) << i;
  }
}

TEST_F(MainFormTest, StatusBarShowsTheLongHintOfTheItemUnderTheMouse) {
  QAction* copy = module->ActionByClass(u"TMathActionCopy");
  ASSERT_NE(copy, nullptr);
  // Qt sends the window a status-tip event with the action's text, the same event that hovering
  // over a menu item causes.
  copy->showStatusText(form.get());
  const QString hint = Q(kStrCopyHint);
  // The hint has the form "short|long" and the status bar takes the part after the bar. Without a
  // bar, indexOf would give -1 and mid(0) the whole text, so the next comparison would no longer
  // test the split.
  ASSERT_TRUE(hint.contains(u'|'));
  EXPECT_EQ(form->HintText(), hint.mid(hint.indexOf(u'|') + 1));
  // A tip without a bar is shown whole.
  QStatusTipEvent plain(QStringLiteral("no bar here"));
  QApplication::sendEvent(form.get(), &plain);
  EXPECT_EQ(form->HintText(), "no bar here");
}

TEST_F(MainFormTest, AboutNamesTheProductAndVersionWithoutAWebAddress) {
  form->MenuItem("miAbout")->trigger();
  ASSERT_EQ(prompter.Informations.size(), 1u);
  const std::string text = Utf8(prompter.Informations[0].Text);
  EXPECT_NE(text.find("Formulant Demo"), std::string::npos);
  // Only the leading zero of the version is fixed, so later digits can change without touching
  // this test.
  EXPECT_NE(text.find("Version 0."), std::string::npos);
  for (const char* web : {"http", "www", ".com", ".org"}) EXPECT_EQ(text.find(web), std::string::npos) << web;
}

TEST_F(MainFormTest, ClosingAsksOnlyWithChangesAndCancelKeepsTheWindow) {
  struct Case {
    const char* Name;
    bool Modified;
    std::optional<TPromptAnswer> Answer;
    bool Closes;
  };
  const Case cases[] = {
      {"unchanged closes without a question", false, std::nullopt, true},
      {"cancel keeps the window and the formula", true, TPromptAnswer::paCancel, false},
      {"no closes", true, TPromptAnswer::paNo, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // An earlier case may have closed the window. Closing only hides it, as the fixture still owns
    // the form, so it can be shown again for the next case.
    form->show();
    Core().SetModified(c.Modified);
    const size_t questions = prompter.Questions.size();
    // The answer has to be queued before close(), because the question is asked and answered
    // inside that call.
    if (c.Answer) prompter.AnswerQuestion(*c.Answer);
    EXPECT_EQ(form->close(), c.Closes);
    // The prompter collects questions across all cases, so the growth is compared and not the
    // total: one more when an answer was queued, none otherwise.
    EXPECT_EQ(prompter.Questions.size(), questions + (c.Answer ? 1 : 0));
    EXPECT_EQ(form->isVisible(), !c.Closes);
    if (!c.Closes) {
      EXPECT_TRUE(Core().Modified());
    }
  }
  // Closing through the menu asks the same.
  form->show();
  Core().SetModified(true);
  prompter.AnswerQuestion(TPromptAnswer::paCancel);
  form->MenuItem("miExit")->trigger();
  // A triggered action returns nothing, so the window still being visible is what shows that the
  // cancel was honoured.
  EXPECT_TRUE(form->isVisible());
}

// Closing a document never saved asks about it by the name of a new document.
TEST_F(MainFormTest, ClosingANewDocumentAsksAboutItByItsUntitledName) {
  for (const TMathLanguageClass* language : {TMathEngUSLanguage::Class(), TMathRusLanguage::Class()}) {
    SetMathLanguage(language);
    form->show();
    // A document with a file name would be asked about by that name, so the test first makes sure
    // there is none.
    ASSERT_TRUE(Core().DocumentFilename().empty());
    Core().SetModified(true);
    // Cancel leaves the window open and the document modified, so the second language starts from
    // the same state.
    prompter.AnswerQuestion(TPromptAnswer::paCancel);
    EXPECT_FALSE(form->close());
    ASSERT_FALSE(prompter.Questions.empty());
    EXPECT_EQ(prompter.Questions.back().Text, FormatMathString(kStrSaveChangesTo, {GetMathString(kStrUntitled)}));
    EXPECT_NE(prompter.Questions.back().Text, FormatMathString(kStrSaveChangesTo, {u""}));
  }
}

// A paste the editor refuses, by the key or from the editor's popup menu, shows why and keeps
// the formula.
TEST_F(MainFormTest, ARefusedPasteShowsWhyByKeyAndFromThePopupMenu) {
  // The formula is kept so that both refused pastes can be shown to leave it unchanged.
  const std::string before = Formula();
  const std::u16string expected =
      FormatMathString(kStrErrorPastingFromTheClipboard,
                       {FormatMathMessage(MathErrorText(TMathErrorId::meMathMLInvalidChildrensCount), {2, 1, u"mfrac"})});
  TMathEditControl& editor = form->Editor();
  editor.setFocus();
  // A fraction in MathML takes two children and this one has only "a", which is where the 2, the 1
  // and "mfrac" of the expected message come from.
  QGuiApplication::clipboard()->setText(QStringLiteral("<math><mfrac><mi>a</mi></mfrac></math>"));
  QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(prompter.Errors.size(), 1u);
  EXPECT_EQ(prompter.Errors[0].Text, expected);
  EXPECT_EQ(Formula(), before);

  TMathEditPopupMenu& popup = form->PopupMenu();
  // The popup's items are looked up only after it has been prepared for this editor.
  popup.Prepare(&editor);
  QAction* paste = module->ActionByClass(u"TMathActionPaste");
  ASSERT_NE(paste, nullptr);
  ASSERT_TRUE(popup.actions().contains(paste));
  // Triggering a disabled action does nothing in Qt, so the state is checked first; otherwise a
  // missing second error would not tell why.
  ASSERT_TRUE(paste->isEnabled());
  paste->trigger();
  // The error of the key press is still in the list, so the popup's paste has to make it two.
  ASSERT_EQ(prompter.Errors.size(), 2u);
  EXPECT_EQ(prompter.Errors[1].Text, expected);
  EXPECT_EQ(Formula(), before);
  EXPECT_FALSE(Core().Modified());
}

TEST_F(MainFormTest, PopupMenuIsBuiltFromTheModuleOverTheEditor) {
  TMathEditPopupMenu& popup = form->PopupMenu();
  EXPECT_EQ(popup.ActionList(), module.get());
  Core().LoadFromLatex(u"", u"\\frac{a}{b}", std::nullopt);
  Core().MoveCaretStart(true);
  // The caret is moved from the start into place before Prepare, since the fraction-bar action is
  // expected for this position in the formula. A move that fails ends the test here.
  ASSERT_TRUE(Core().MoveCaret(true));
  popup.Prepare(&form->Editor());
  const QList<QAction*> items = popup.actions();
  ASSERT_FALSE(items.isEmpty());
  // The two ends of the menu are fixed by position, while the fraction-bar action only has to be
  // somewhere in the list.
  EXPECT_EQ(items.first(), module->ActionByClass(u"TMathActionCut"));
  EXPECT_EQ(items.last(), module->ActionByClass(u"TMathFontPropertiesAction"));
  EXPECT_TRUE(items.contains(module->ActionByClass(u"TMathFractionBarAction")));
}

}  // namespace
}  // namespace formulant::quillet
