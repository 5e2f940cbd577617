// A mode armed for one key (Ctrl+G, Ctrl+K, Ctrl+Shift+K, Ctrl+W, Ctrl+T, Ctrl+M) ends on a
// mouse press anywhere in the main window, whatever widget takes it and whether or not the
// keyboard focus leaves the editor, and on any command, popup or dialog from anywhere. The x
// typed next is what it is without the mode. The places are the main window's own widgets,
// found in its widget tree on each page of the picker.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/widgets/math_edit_control.h"
#include "foundations/text/unicode.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_localize.h"
#include "quillet/main_form.h"
#include "tests/quillet/main_form_fixture.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/actions/module/actions_module.h"
#include "ui/grids/ve_expression_grid.h"

namespace formulant::quillet {
namespace {

struct OneKeyMode {
  const char* Name;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
};

const OneKeyMode kModes[] = {
    {"Greek", Qt::Key_G, Qt::ControlModifier},
    {"Symbol", Qt::Key_K, Qt::ControlModifier},
    {"SymbolEx", Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier},
    {"Accent", Qt::Key_W, Qt::ControlModifier},
    {"Template", Qt::Key_T, Qt::ControlModifier},
    {"Chem", Qt::Key_M, Qt::ControlModifier},
};

// A widget's place in the tree, for the trace: class and object names up to the window.
std::string PlaceOf(const QWidget* AWidget) {
  std::string place;
  for (const QWidget* w = AWidget; w; w = w->parentWidget()) {
    std::string part = w->metaObject()->className();
    if (!w->objectName().isEmpty()) part += " " + w->objectName().toStdString();
    place = place.empty() ? part : part + " < " + place;
    if (w->isWindow()) break;
  }
  return place;
}

class OneKeyModeEverywhere : public MainFormFixture {
 public:
  void TearDown() override {
    CloseWhatOpened();
    MainFormFixture::TearDown();
  }

  TMathEditControl& Editor() { return form->Editor(); }
  TMathInputMode Mode() { return Editor().Model().Document().InputMode(); }
  std::string Latex() {
    std::string latex = Utf16ToUtf8(Editor().Model().Document().AsLatex(TLatexCompartibleMode::lcmNative, false));
    std::erase(latex, ' ');
    return latex;
  }
  // Popups and dialogs that a press opened go, without a command.
  void CloseWhatOpened() {
    for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    QApplication::processEvents();
  }
  // The formula a+b with the caret at its end, the editor focused, on the picker's page.
  void Prepare(int APage) {
    CloseWhatOpened();
    form->Pages().setCurrentIndex(APage);
    Editor().Model().LoadFromLatex(u"", u"a+b", std::nullopt);
    Editor().setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::keyClick(&Editor(), Qt::Key_End, Qt::ControlModifier);
  }
  void TypeX() {
    CloseWhatOpened();
    Editor().setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(&Editor(), "x");
  }
};

// The main window's visible widgets on the page, itself included.
std::vector<QWidget*> VisibleWidgets(QWidget& AWindow) {
  std::vector<QWidget*> widgets = {&AWindow};
  for (QWidget* widget : AWindow.findChildren<QWidget*>())
    if (widget->isVisible() && widget->window() == &AWindow && !widget->rect().isEmpty()) widgets.push_back(widget);
  return widgets;
}

TEST_F(OneKeyModeEverywhere, APressOnAnyWidgetOfTheMainWindowEndsTheMode) {
  size_t places = 0;
  for (const int page : {0, 1}) {
    Prepare(page);
    const std::vector<QWidget*> widgets = VisibleWidgets(*form);
    ASSERT_GT(widgets.size(), 10u);
    for (QWidget* widget : widgets) {
      const QPointer<QWidget> alive(widget);
      for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // What the press and x do without a mode.
        Prepare(page);
        if (!alive || !widget->isVisible()) continue;
        const QPoint point = widget->rect().center();
        QTest::mouseClick(widget, button, {}, point);
        TypeX();
        const std::string expected = Latex();
        ++places;
        for (const OneKeyMode& mode : kModes) {
          SCOPED_TRACE(std::string(mode.Name) + ", " + (button == Qt::LeftButton ? "left" : "right") + " press on " +
                       PlaceOf(widget) + " on page " + std::to_string(page));
          Prepare(page);
          QTest::keyClick(&Editor(), mode.Key, mode.Modifiers);
          ASSERT_EQ(Mode(), TMathInputMode::mimCustom);
          ASSERT_TRUE(alive && widget->isVisible());
          QTest::mouseClick(widget, button, {}, point);
          EXPECT_EQ(Mode(), TMathInputMode::mimNormal);
          TypeX();
          EXPECT_EQ(Latex(), expected);
        }
      }
    }
  }
  EXPECT_GT(places, 40u);
}

// Beside the presses: a shortcut of a window command the editor does not bind, the wheel over
// the editor and over a picker, a popup and a modal dialog coming up while the focus stays.
TEST_F(OneKeyModeEverywhere, ACommandAPopupADialogOrTheWheelFromAnywhereEndsTheMode) {
  int commands = 0;
  auto* command = new QAction(form.get());
  command->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11));
  form->addAction(command);
  QObject::connect(command, &QAction::triggered, [&commands] { ++commands; });
  struct Event {
    const char* Name;
    std::function<void(OneKeyModeEverywhere&)> Act;
  };
  auto wheel = [](QWidget* AWidget) {
    const QPointF at = QRectF(AWidget->rect()).center();
    QWheelEvent event(at, AWidget->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(AWidget, &event);
  };
  const Event events[] = {
      {"a window command's shortcut",
       [](OneKeyModeEverywhere& T) { QTest::keyClick(&T.Editor(), Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier); }},
      {"the wheel over the editor", [wheel](OneKeyModeEverywhere& T) { wheel(T.Editor().viewport()); }},
      {"the wheel over the symbols", [wheel](OneKeyModeEverywhere& T) { wheel(T.form->SymbolsGrid().viewport()); }},
      {"a popup menu", [](OneKeyModeEverywhere& T) {
         auto* menu = new QMenu(T.form.get());
         menu->setAttribute(Qt::WA_DeleteOnClose);
         menu->addAction("item");
         menu->popup(T.form->mapToGlobal(QPoint(10, 10)));
         QApplication::processEvents();
       }},
      {"a modal dialog", [](OneKeyModeEverywhere& T) {
         auto* dialog = new QDialog(T.form.get());
         dialog->setAttribute(Qt::WA_DeleteOnClose);
         dialog->open();
         QApplication::processEvents();
       }},
  };
  for (const Event& event : events) {
    Prepare(0);
    event.Act(*this);
    TypeX();
    const std::string expected = Latex();
    for (const OneKeyMode& mode : kModes) {
      SCOPED_TRACE(std::string(mode.Name) + ", " + event.Name);
      Prepare(0);
      QTest::keyClick(&Editor(), mode.Key, mode.Modifiers);
      ASSERT_EQ(Mode(), TMathInputMode::mimCustom);
      event.Act(*this);
      EXPECT_EQ(Mode(), TMathInputMode::mimNormal);
      TypeX();
      EXPECT_EQ(Latex(), expected);
    }
  }
  EXPECT_EQ(commands, 1 + static_cast<int>(std::size(kModes)));
}

// What the mode is for still works: the key it maps, with Shift for a capital, and moving
// the mouse over the window meanwhile.
TEST_F(OneKeyModeEverywhere, MovingTheMouseKeepsTheModeForItsKey) {
  Prepare(0);
  QTest::keyClick(&Editor(), Qt::Key_G, Qt::ControlModifier);
  for (QWidget* widget : VisibleWidgets(*form)) QTest::mouseMove(widget, widget->rect().center());
  ASSERT_EQ(Mode(), TMathInputMode::mimCustom);
  QTest::keyClicks(&Editor(), "x");
  EXPECT_NE(Editor().Model().Document().AsText().find(u'\u03BE'), std::u16string::npos) << Latex();
}

}  // namespace
}  // namespace formulant::quillet
