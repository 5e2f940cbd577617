// The editor control as a window, offscreen: real key, input-method and mouse events,
// shortcuts, the clipboard, painting and the caret.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "atoms/core/atom_properties.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/space/space.h"
#include "atoms/list/list_layout.h"
#include "editor/widgets/math_edit_control.h"
#include "foundations/core/message_beep.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/text/math_error.h"
#include "tests/support/svg_picture.h"
#include "tests/support/text.h"
#include "tests/widgets/widget_test_support.h"

namespace formulant {
namespace {

using testing::LatexOf;

QApplication& App() { return testing::WidgetTestApp(); }

// A window holding the control above a line edit (somewhere for the focus to go).
class EditControlWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    QApplication::setCursorFlashTime(0);  // a steady caret unless a case blinks it
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    control = new TMathEditControl(window.get());
    other = new QLineEdit(window.get());
    layout->addWidget(control);
    layout->addWidget(other);
    control->SetPixelsPerInch(96);
    window->resize(400, 240);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    control->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(control->hasFocus());
  }
  void TearDown() override {
    window.reset();
    QApplication::setCursorFlashTime(1000);
  }

  TMathEditViewModel& Model() { return control->Model(); }
  TMathAtomList& List() { return Model().Document().List(); }
  std::string Text() { return Utf16ToUtf8(Model().Document().AsText()); }
  QWidget* Viewport() { return control->viewport(); }
  QImage Shot() { return Viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // The view painted from scratch, without a new layout: a change of the window colour drops
  // the kept image.
  QImage FreshShot() {
    control->SetColor(0x00FFFF);
    control->SetColor(clWindow);
    return Shot();
  }
  // A key event as the system sends it, without the press and release of its modifiers.
  void SendKey(QEvent::Type AType, int AKey, Qt::KeyboardModifiers AModifiers, const QString& AText = {}) {
    QKeyEvent event(AType, AKey, AModifiers, AText);
    QApplication::sendEvent(control, &event);
  }
  // The caret rectangle at a caret stop number, as the control draws it.
  TRect CaretAt(int32_t ANumber) {
    TMathSelection& selection = Model().Document().Selection();
    const int32_t start = selection.Start(), end = selection.End();
    selection.SetNumbers(ANumber, ANumber);
    Model().UpdateCaret(false);
    const TRect caret = Model().Caret().Rect;
    selection.SetNumbers(start, end);
    Model().UpdateCaret(false);
    return caret;
  }
  // The device point of a caret stop number, on the baseline.
  QPoint PointOfStop(int32_t ANumber) {
    const TRect caret = CaretAt(ANumber);
    return {caret.Left, caret.Top + caret.Height() * 4 / 5};
  }
  void NewFormula() { Model().ClearAll(false, Model().DocumentWidthType(), Model().DocumentWidth(), false); }

  std::unique_ptr<QWidget> window;
  TMathEditControl* control = nullptr;
  QLineEdit* other = nullptr;
};

// ---- keys ----

TEST_F(EditControlWidget, TypedCharactersAreTranslatedBeforeTheyAreInserted) {
  QTest::keyClicks(control, "a-b*c'");
  EXPECT_EQ(Text(), "a\u2212b\u2217c\u2032");
  Model().OnTranslateChar = [](TMathInputMode, int32_t, uint32_t&, bool& ADoDefault) { ADoDefault = false; };
  QTest::keyClicks(control, "-");
  EXPECT_EQ(Text(), "a\u2212b\u2217c\u2032-");
}

TEST_F(EditControlWidget, AltWithKeypadDigitsTypesTheCodeOnRelease) {
  SendKey(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
  for (char digit : std::string("8734")) {
    const int key = Qt::Key_0 + (digit - '0');
    SendKey(QEvent::KeyPress, key, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(digit)));
    SendKey(QEvent::KeyRelease, key, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(digit)));
  }
  EXPECT_EQ(List().Count(), 0) << "nothing while Alt is held";
  SendKey(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  EXPECT_EQ(Text(), "\u221E");
  SendKey(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  EXPECT_EQ(Text(), "\u221E") << "a bare Alt types nothing";
}

TEST_F(EditControlWidget, BoundKeysTypeNoCharacter) {
  QTest::keyClicks(control, "ab");
  QTest::keyClick(control, Qt::Key_Space, Qt::ShiftModifier);  // a zero space, not a blank
  ASSERT_EQ(List().Count(), 3);
  EXPECT_NE(dynamic_cast<TMathSpaceAtom*>(List().Item(2)), nullptr);
  QTest::keyClick(control, Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_LT(List().Count(), 3);
  EXPECT_EQ(Text().find('\b'), std::string::npos);
  QTest::keyClicks(control, "cd");
  const int32_t count = List().Count();
  QTest::keyClick(control, Qt::Key_Backspace);
  EXPECT_EQ(List().Count(), count - 1) << "Backspace deletes and types nothing";
}

TEST_F(EditControlWidget, TabAndBacktabShiftTheBreakAlignmentAndKeepTheFocus) {
  QTest::keyClicks(control, "a=b+c");
  ASSERT_TRUE(Model().InsertInvisibleSpace(TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstBreak, 2, true)));
  TMathAtom* breakAtom = List().Item(List().Count() - 1);
  QTest::keyClicks(control, "d");
  auto alignAt = [&] {
    TBytes value;
    breakAtom->GetSimpleProperty(TMathAtomSimpleProperty::mspBreakAlignAt, 0, value);
    return BytesToInt32(value);
  };
  ASSERT_EQ(alignAt(), 2);
  QTest::keyClick(control, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(alignAt(), 1) << "Shift+Tab is macDecBreakAlign";
  EXPECT_TRUE(control->hasFocus());
  QTest::keyClick(control, Qt::Key_Tab);
  EXPECT_EQ(alignAt(), 2);
  EXPECT_TRUE(control->hasFocus()) << "Tab stays in the control";

  TMathEditOptions options = Model().EditOptions();
  options.Exclude(TMathEditOption::meoWantTabs);
  Model().SetEditOptions(options);
  QTest::keyClick(control, Qt::Key_Tab);
  EXPECT_TRUE(other->hasFocus()) << "without the option Tab moves the focus on";
}

TEST_F(EditControlWidget, PageDownAtTheEndTellsTheHostTheCaretLeftDownwards) {
  std::vector<TMathCaretOutDirection> outs;
  TConnection caretOut = Model().OnCaretOut.Connect([&](TMathCaretOutDirection ADirection) { outs.push_back(ADirection); });
  QTest::keyClicks(control, "ab");
  QTest::keyClick(control, Qt::Key_PageDown);
  EXPECT_EQ(outs, std::vector<TMathCaretOutDirection>{TMathCaretOutDirection::mcodDown});
  QTest::keyClick(control, Qt::Key_Home);
  QTest::keyClick(control, Qt::Key_Left);
  EXPECT_EQ(outs.back(), TMathCaretOutDirection::mcodLeft);
}

TEST_F(EditControlWidget, AnEditorBindingBeatsAWindowShortcutOnTheSameKeys) {
  int bold = 0, other = 0;
  auto* boldShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), window.get());
  QObject::connect(boldShortcut, &QShortcut::activated, [&] { ++bold; });
  auto* otherShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J), window.get());
  QObject::connect(otherShortcut, &QShortcut::activated, [&] { ++other; });
  QTest::keyClicks(control, "x");
  const std::string before = LatexOf(Model().Document());
  QTest::keyClick(control, Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(bold, 0);
  EXPECT_NE(LatexOf(Model().Document()), before) << "the editor's bold toggle ran";
  QTest::keyClick(control, Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(other, 1) << "keys without a binding reach the window";
}

TEST_F(EditControlWidget, InputMethodTextIsTypedCodePointByCodePoint) {
  QInputMethodEvent event;
  event.setCommitString(QString::fromUtf8("x\xF0\x9D\x9B\xBC-"));  // x, U+1D6FC, hyphen-minus
  QApplication::sendEvent(control, &event);
  // The surrogate pair is one character: an alpha in its italic variant.
  ASSERT_EQ(List().Count(), 3);
  EXPECT_EQ(Text(), "x\u03B1\u2212");
}

TEST_F(EditControlWidget, NoExceptionLeavesAnEventHandlerAndTheStateIsKept) {
  int beeps = 0;
  const TMessageBeepHook previous = SetMessageBeepHook([&] { ++beeps; });
  QTest::keyClicks(control, "a");
  Model().OnTranslateChar = [](TMathInputMode, int32_t, uint32_t&, bool&) { throw std::runtime_error("host"); };
  QTest::keyClicks(control, "b");
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(Text(), "a");
  Model().OnTranslateChar = nullptr;
  QTest::keyClicks(control, "c");
  EXPECT_EQ(Text(), "ac");
  SetMessageBeepHook(previous);
}

// Up and Down into the empty slot above or below, after a structure was inserted as the
// structure grid inserts it (its items, the root placeholder takes the caret): what is typed
// then fills that slot, whatever the slot is.
TEST_F(EditControlWidget, UpAndDownReachEveryEmptySlotOfAnInsertedStructure) {
  struct Case {
    const char16_t* Structure;
    const char16_t* Keys;     // typed, the arrows and Home (⇱) as keys; the last one a character
    const char16_t* Formula;  // the structure as the control then holds it
  };
  const Case cases[] = {
      {uR"(\frac{\rootplaceholder}{\placeholder})", u"1↓n", uR"(\frac{1}{n})"},
      {uR"(\frac{\rootplaceholder}{\placeholder})", u"↓n↑1", uR"(\frac{1}{n})"},
      {uR"(\rootplaceholder^{\placeholder})", u"x↑2", uR"(x^{2})"},
      {uR"(\rootplaceholder_{\placeholder})", u"x↓i", uR"(x_{i})"},
      {uR"(\rootplaceholder_{\placeholder}^{\placeholder})", u"x↓i↑↑2", uR"(x_{i}^{2})"},
      {uR"(\sum\limits_{\placeholder}^{\placeholder} {\rootplaceholder})", u"⇱→→↑n",
       uR"(\sum\limits_{\placeholder}^{n} {\placeholder})"},
      {uR"(\sum\limits_{\placeholder}^{\placeholder} {\rootplaceholder})", u"⇱→→↓i",
       uR"(\sum\limits_{i}^{\placeholder} {\placeholder})"},
      {uR"(\sqrt[\placeholder]{\rootplaceholder})", u"x↑3", uR"(\sqrt[3]{x})"},
      {uR"(\sqrt[\placeholder]{\rootplaceholder})", u"↑3↓x", uR"(\sqrt[3]{x})"},
      {uR"(\matrix[..]{ \rootplaceholder & \placeholder \\ \placeholder & \placeholder })", u"a↓c",
       uR"(\matrix[..]{ a & \placeholder \\ c & \placeholder })"},
      {uR"(\matrix[..]{ \rootplaceholder \\ \placeholder \\ \placeholder })", u"↓↓e↑c↑a",
       uR"(\matrix[..]{ a \\ c \\ e })"},
  };
  for (const Case& c : cases) {
    const std::u16string keys = c.Keys;
    SCOPED_TRACE(Utf16ToUtf8(c.Structure) + " with " + Utf16ToUtf8(keys));
    Model().ClearAll(false, Model().DocumentWidthType(), Model().DocumentWidth(), false);
    ASSERT_TRUE(Model().InsertLatexExpression(c.Structure));
    testing::TypeKeys(control, std::u16string_view(keys).substr(0, keys.size() - 1));
    // The caret stands in the empty slot.
    const TStopProperties caret = Model().Document().Selection().ToPosition(false, false);
    ASSERT_NE(caret.Atom, nullptr);
    EXPECT_TRUE(caret.Atom->IsPlaceholder());
    testing::TypeKeys(control, std::u16string_view(keys).substr(keys.size() - 1));
    // The structure inserted already filled, the same way.
    TMathEditControlCore expected;
    ASSERT_TRUE(expected.InsertLatexExpression(c.Formula));
    EXPECT_EQ(LatexOf(Model().Document()), LatexOf(expected.Document()));
  }
}

// ---- mouse ----

TEST_F(EditControlWidget, ADragPastTheEdgeExtendsTheSelectionWhileTheViewScrolls) {
  Model().SetDocumentWidthType(TDocumentWidthType::dwtInfinity);
  ASSERT_TRUE(Model().InsertLatex(u"a+b+c+d+e+f+g+h+i+j+k+l+m+n+o+p+q+r+s+t+u+v+w+x+y+z+a+b+c+d+e+f+g+h"));
  Model().MoveCaretStart(true);
  QApplication::processEvents();
  ASSERT_GT(control->horizontalScrollBar()->maximum(), 0);
  const int y = PointOfStop(0).y();
  QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointOfStop(0) + QPoint(1, 0));
  EXPECT_TRUE(Model().SelectingByMouse());
  QTest::mouseMove(Viewport(), QPoint(Viewport()->width() - 40, y));
  const int32_t endInside = Model().Document().Selection().End();
  EXPECT_GT(endInside, 0);
  QTest::mouseMove(Viewport(), QPoint(Viewport()->width() + 40, y));
  QTest::qWait(450);
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(Viewport()->width() + 40, y));
  EXPECT_GT(Model().Scroll().ZoomedOffset(TScrollType::sbHorz), 0) << "autoscroll";
  EXPECT_EQ(control->horizontalScrollBar()->value(), Model().Scroll().Info(TScrollType::sbHorz).Position);
  EXPECT_EQ(Model().Document().Selection().Start(), 0);
  EXPECT_GT(Model().Document().Selection().End(), endInside) << "the selection grew with the scroll";
  EXPECT_FALSE(Model().SelectingByMouse());
}

TEST_F(EditControlWidget, ARightClickInsideTheSelectionKeepsItAndOutsideMovesTheCaret) {
  QTest::keyClicks(control, "abcdef");
  Model().MoveCaretStart(true);
  for (int i = 0; i < 3; ++i) QTest::keyClick(control, Qt::Key_Right, Qt::ShiftModifier);
  const int32_t start = Model().Document().Selection().Start();
  const int32_t end = Model().Document().Selection().End();
  ASSERT_NE(start, end);
  const QPoint inside = (PointOfStop(1) + PointOfStop(2)) / 2;
  QTest::mouseClick(Viewport(), Qt::RightButton, {}, inside);
  EXPECT_EQ(Model().Document().Selection().Start(), start);
  EXPECT_EQ(Model().Document().Selection().End(), end);
  QTest::mouseClick(Viewport(), Qt::RightButton, {}, PointOfStop(6) + QPoint(2, 0));
  EXPECT_FALSE(Model().Document().Selection().IsSelection());
  EXPECT_EQ(Model().Document().Selection().Start(), 6);
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PointOfStop(2));
  EXPECT_EQ(Model().Document().Selection().Start(), 2) << "a left click places the caret";
}

TEST_F(EditControlWidget, TheWheelScrollsLinesAndTheBarFollowsTheModel) {
  std::u16string latex;
  for (int i = 0; i < 200; ++i) latex += u"a+";
  ASSERT_TRUE(Model().InsertLatex(latex + u"z"));
  Model().MoveCaretStart(true);
  const int32_t top = Model().Scroll().ZoomedOffset(TScrollType::sbVert);
  QWheelEvent wheel(QPointF(50, 50), Viewport()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Viewport(), &wheel);
  EXPECT_EQ(Model().Scroll().ZoomedOffset(TScrollType::sbVert), top + QApplication::wheelScrollLines() * 10);
  EXPECT_EQ(control->verticalScrollBar()->value(), Model().Scroll().Info(TScrollType::sbVert).Position);
  // Dragging the bar is a thumb request.
  QScrollBar* bar = control->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 1);
  bar->setValue(bar->maximum() - 1);
  EXPECT_EQ(Model().Scroll().Info(TScrollType::sbVert).Position, bar->maximum() - 1);
}

// A sideways wheel, and the vertical wheel with Shift held, scroll left and right by lines;
// the vertical offset stays.
TEST_F(EditControlWidget, TheSidewaysWheelAndShiftWithTheWheelScrollAcross) {
  Model().SetDocumentWidthType(TDocumentWidthType::dwtInfinity);
  std::u16string latex;
  for (int i = 0; i < 60; ++i) latex += u"a+";
  ASSERT_TRUE(Model().InsertLatex(latex + u"z"));
  Model().MoveCaretStart(true);
  QApplication::processEvents();
  ASSERT_GT(control->horizontalScrollBar()->maximum(), 0);
  const int32_t step = QApplication::wheelScrollLines() * Model().Scroll().Info(TScrollType::sbHorz).Line;
  struct Case {
    const char* Name;
    QPoint Delta;
    Qt::KeyboardModifiers Modifiers;
    int32_t Moved;  // in steps
  };
  const Case cases[] = {
      {"tilt right", {-120, 0}, Qt::NoModifier, 1},
      {"Shift, wheel down", {0, -240}, Qt::ShiftModifier, 2},
      {"tilt left", {120, 0}, Qt::NoModifier, -1},
      {"Shift, wheel up", {0, 120}, Qt::ShiftModifier, -1},
  };
  const int32_t top = Model().Scroll().ZoomedOffset(TScrollType::sbVert);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const int32_t before = Model().Scroll().ZoomedOffset(TScrollType::sbHorz);
    QWheelEvent wheel(QPointF(50, 50), Viewport()->mapToGlobal(QPointF(50, 50)), {}, c.Delta, Qt::NoButton,
                      c.Modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &wheel);
    EXPECT_EQ(Model().Scroll().ZoomedOffset(TScrollType::sbHorz), before + c.Moved * step);
    EXPECT_EQ(control->horizontalScrollBar()->value(), Model().Scroll().Info(TScrollType::sbHorz).Position);
    EXPECT_EQ(Model().Scroll().ZoomedOffset(TScrollType::sbVert), top);
  }
}

TEST_F(EditControlWidget, AfterAScrollTheViewShowsTheDrawingAtTheNewOffsets) {
  std::u16string latex;
  for (int i = 0; i < 60; ++i) latex += u"\\frac{x_{i}^{2}}{1+e^{-it}}+";
  ASSERT_TRUE(Model().InsertLatex(latex + u"z"));
  struct Case {
    const char* Name;
    std::function<void()> Act;
  };
  const Case cases[] = {
      {"wheel",
       [&] {
         QWheelEvent wheel(QPointF(50, 50), Viewport()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(Viewport(), &wheel);
       }},
      {"bar arrow", [&] { control->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
      {"thumb drag",
       [&] {
         QScrollBar* bar = control->verticalScrollBar();
         bar->setSliderDown(true);
         bar->setSliderPosition(bar->maximum() / 2);
         bar->setSliderDown(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Model().Scroll().ScrollContentTo(TScrollType::sbVert, 0);
    QApplication::processEvents();
    const QImage before = FreshShot();
    c.Act();
    QApplication::processEvents();
    ASSERT_GT(Model().Scroll().ZoomedOffset(TScrollType::sbVert), 0) << "nothing scrolled";
    const QImage after = Shot();
    EXPECT_NE(after, before) << "the old drawing stayed";
    EXPECT_EQ(after, FreshShot()) << "the view is not the drawing at the new offsets";
  }
}

// ---- clipboard ----

TEST_F(EditControlWidget, ACopyPlacesEveryFormatAtOnceAndAPasteGivesTheFormulaBack) {
  ASSERT_TRUE(Model().InsertLatex(u"\\frac{a}{b}+c^{2}"));
  const std::string formula = LatexOf(Model().Document());
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* empty = QGuiApplication::clipboard()->mimeData();
  EXPECT_TRUE(!empty || empty->formats().isEmpty()) << "nothing selected, nothing copied";
  QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->formats().size(), 6) << data->formats().join(u',').toStdString();
  EXPECT_TRUE(data->hasText());
  EXPECT_TRUE(data->hasImage());
  EXPECT_TRUE(data->hasFormat("Velmora Math Equation"));
  EXPECT_TRUE(data->hasFormat("image/svg+xml"));

  QTest::keyClick(control, Qt::Key_Delete);
  ASSERT_EQ(List().Count(), 0);
  QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(LatexOf(Model().Document()), formula);
}

// A copied SVG is always a picture: a selection of blanks alone, which has no ink, offers no
// SVG (or one that parses as an svg element) beside the formats that are still written.
TEST_F(EditControlWidget, ACopyOfBlanksOffersNoBrokenSvg) {
  for (const char16_t* latex : {u"\\,", u"\\quad", u"x"}) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    Model().SelectAll();
    QTest::keyClick(control, Qt::Key_Delete);
    ASSERT_TRUE(Model().InsertLatex(latex));
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("Velmora Math Equation")) << "the other formats are still written";
    if (data->hasFormat("image/svg+xml")) {
      const QByteArray svg = data->data("image/svg+xml");
      EXPECT_TRUE(testing::ParseSvgPicture(Utf8ToUtf16(svg.toStdString())).Parsed) << svg.toStdString();
    }
  }
}

// A paste by either key that the reader refuses tells the host why and leaves the formula's
// stored bytes as they were.
TEST_F(EditControlWidget, ARefusedPasteByKeyTellsWhyAndKeepsTheFormula) {
  ASSERT_TRUE(Model().InsertLatex(u"\\frac{a}{b}"));
  const TBytes before = Model().ExportStream(TMathDocumentExportFormat::mdefNative, std::nullopt);
  std::vector<std::u16string> reasons;
  TConnection refusals =
      Model().OnPasteRefused.Connect([&](const std::u16string& AReason) { reasons.push_back(AReason); });
  const std::u16string oneChild =
      FormatMathMessage(MathErrorText(TMathErrorId::meMathMLInvalidChildrensCount), {2, 1, u"mfrac"});
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {{"Ctrl+V", Qt::Key_V, Qt::ControlModifier}, {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QGuiApplication::clipboard()->setText(QStringLiteral("<math><mfrac><mi>a</mi></mfrac></math>"));
    reasons.clear();
    SendKey(QEvent::KeyPress, c.key, c.modifiers);
    SendKey(QEvent::KeyRelease, c.key, c.modifiers);
    EXPECT_EQ(reasons, std::vector<std::u16string>{oneChild});
    EXPECT_EQ(Model().ExportStream(TMathDocumentExportFormat::mdefNative, std::nullopt), before);
  }
}

// The SVG of File > Export and of a copy is the editor's layout at the SVG scale, with the
// editor's properties and width: a formula on one line of the screen is one line, a wrapped
// one breaks where the screen breaks it.
TEST_F(EditControlWidget, SvgExportAndCopyBreakLinesWhereTheScreenDoes) {
  struct Case {
    const char16_t* Latex;
    int WindowWidth;
    bool Wraps;
  };
  const Case cases[] = {
      {u"x=\\frac{-b\\pm\\sqrt{b^2-4ac}}{2a}", 400, false},
      {u"x=\\frac{-b\\pm\\sqrt{b^2-4ac}}{2a}", 150, true},
      {u"a+b+c+d+e+f+g+h+i+j+k+l+m+n+o+p", 400, false},
      {u"a+b+c+d+e+f+g+h+i+j+k+l+m+n+o+p", 170, true},
  };
  Model().EquationProperties().SetFontname(u"Latin Modern Math");
  int copies = 0;
  TConnection copied = Model().OnCopy.Connect([&] { ++copies; });
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::U8(c.Latex) + " in a window " + std::to_string(c.WindowWidth) + " wide");
    window->resize(c.WindowWidth, 240);
    QApplication::processEvents();
    Model().ClearAll(false, TDocumentWidthType::dwtClientWidthZoom, Model().DocumentWidth(), false);
    ASSERT_TRUE(Model().InsertLatex(c.Latex));
    Model().EnsureLayout();
    ASSERT_EQ(List().GetListViewInfo()->LinesCount() > 1, c.Wraps) << List().GetListViewInfo()->LinesCount();
    auto svgOf = [](const TBytes& ABytes) {
      return Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(ABytes.data()), ABytes.size()));
    };
    const std::u16string screen = svgOf(Model().StoreSVGToStream(1.0, std::nullopt));
    const std::u16string exported = svgOf(Model().ExportStream(TMathDocumentExportFormat::medfSVG, std::nullopt));
    EXPECT_TRUE(testing::IsScaledPicture(exported, screen, Model().SVGScale(), 14));
    // The picture at scale 1 is the screen's: as wide as the layout.
    EXPECT_NEAR(testing::ParseSvgPicture(screen).Width, Model().Layout().Width, 2);

    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(copies, &c - cases + 1) << "the host hears of the copy";
    const QByteArray copied = data->data("image/svg+xml");
    EXPECT_TRUE(testing::IsScaledPicture(Utf8ToUtf16(std::string_view(copied.constData(), copied.size())), screen,
                                         Model().SVGScale(), 14));
  }
}

TEST(QtClipboard, MathMLOfOtherProgramsLosesItsTrailingZeros) {
  App();
  auto* data = new QMimeData;
  data->setData("MathML", QByteArray("<math/>\0\0", 9));
  data->setData("image/svg+xml", QByteArray("<svg/>\0", 7));
  QGuiApplication::clipboard()->setMimeData(data);
  TQtClipboard clipboard;
  const std::optional<TBytes> mathml = clipboard.GetData(u"MathML");
  ASSERT_TRUE(mathml);
  EXPECT_EQ(std::string(mathml->begin(), mathml->end()), "<math/>");
  EXPECT_EQ(clipboard.GetData(u"image/svg+xml")->size(), 7u) << "other formats are kept as they are";
  EXPECT_FALSE(clipboard.GetData(u"Velmora Math Equation"));
  clipboard.SetContents({});
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("MathML")) << "an empty copy changes nothing";
}

// ---- commands that raise ----

// A command refused after it began to change the formula (the selection taken out, then the
// new atoms refused as too deep) gives the formula back, and the window goes on showing it:
// the picture, a click and the caret are those of the formula held, not of the atoms that
// went out and came back. A command whose failure keeps what it did is shown as the formula
// it left. In a+\frac{bc..d}{e}+f the numerator holds, between c and d, underlines nested
// down to the deepest level the stream stores, and b..d is selected: wrapping it, grouping
// it, or pasting a deep formula over it goes one level too deep.
TEST_F(EditControlWidget, AfterACommandThatRaisedTheViewShowsTheFormulaHeld) {
  auto deep = [](int ALevels) {
    std::u16string text;
    for (int i = 0; i < ALevels; ++i) text += u"\\underline{";
    return text + u"z" + std::u16string(static_cast<size_t>(ALevels), u'}');
  };
  auto formula = [&](int ALevels) { return u"a+\\frac{bc" + deep(ALevels) + u"d}{e}+f"; };
  auto load = [&](const std::u16string& ALatex) {
    ASSERT_TRUE(Model().LoadFromLatex(u"", ALatex, std::nullopt));
    QApplication::processEvents();
  };
  auto height = [&](const std::u16string& ALatex) {
    load(ALatex);
    return NestingHeight(List());
  };
  const int perLevel = height(formula(2)) - height(formula(1));
  ASSERT_GT(perLevel, 0);
  const int levels = 1 + (kMaxAtomNestingDepth - height(formula(1))) / perLevel;
  // A formula as deep as the stream stores, for the clipboard.
  const int pastedLevels = 1 + (kMaxAtomNestingDepth - height(deep(1))) / perLevel;

  // The atom that shows the letter, in whatever variant.
  std::function<TMathAtom*(TMathAtom&, char16_t)> find = [&](TMathAtom& AAtom, char16_t ALetter) {
    if (AAtom.GetCharCode() != 0 && GetMathBaseChar(AAtom.GetCharCode()) == ALetter) return &AAtom;
    TMathAtom* found = nullptr;
    AAtom.ForEachChild([&](TMathAtom& AChild) {
      found = find(AChild, ALetter);
      return found != nullptr;
    });
    return found;
  };
  auto selectBtoD = [&] {
    TMathAtom* b = find(List(), u'b');
    TMathAtom* d = find(List(), u'd');
    ASSERT_TRUE(b && d);
    ASSERT_TRUE(Model().Document().Selection().SetSelectionPos(TStopProperties::Create(b, TStopType::stBeforeItem),
                                                               TStopProperties::Create(d, TStopType::stAfterItem)));
    Model().UpdateSelection(false);
    QApplication::processEvents();
  };
  // The device point at the middle of the atom as the view laid it out.
  auto middleOf = [&](TMathAtom& AAtom) {
    const TRect r = AAtom.GetViewInfo()->GetRect();
    TMathScrollModel& scroll = Model().Scroll();
    const int32_t x = scroll.Zoomed((r.Left + r.Right) / 2 - Model().ContentRect().Left) + scroll.GapX() -
                      scroll.ZoomedOffset(TScrollType::sbHorz);
    const int32_t y = scroll.Zoomed((r.Top + r.Bottom) / 2 + Model().Layout().Height) + scroll.GapY() -
                      scroll.ZoomedOffset(TScrollType::sbVert);
    return QPoint(x, y);
  };
  struct Click {
    int32_t Stop;
    TRect Caret;
  };
  auto click = [&](QPoint APoint) {
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, APoint);
    return Click{Model().Document().Selection().Start(), Model().Caret().Rect};
  };
  int beeps = 0;
  const TMessageBeepHook previous = SetMessageBeepHook([&] { ++beeps; });
  std::vector<std::u16string> reasons;
  TConnection refusals =
      Model().OnPasteRefused.Connect([&](const std::u16string& AReason) { reasons.push_back(AReason); });
  const std::u16string tooDeep = MathErrorText(TMathErrorId::meNestedTooDeeply);
  constexpr int32_t kFailingMode = -7;

  struct Case {
    const char* Name;
    std::function<void()> Act;
    // The command keeps what it did before it raised.
    bool Kept = false;
  };
  const Case cases[] = {
      {"pasting a deep formula over the selection",
       [&] {
         QGuiApplication::clipboard()->setText(QString::fromStdU16String(deep(pastedLevels)));
         QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
         EXPECT_EQ(reasons, std::vector<std::u16string>{tooDeep});
       }},
      {"a template wrapping the selection",
       [&] {
         try {
           Model().InsertLatexExpression(u"\\frac{\\rootplaceholder}{y}");
           ADD_FAILURE() << "taken";
         } catch (const EMathException& e) {
           EXPECT_EQ(e.Message(), tooDeep);
         }
       }},
      {"grouping the selection by its key",
       [&] {
         QTest::keyClick(control, Qt::Key_P, Qt::ControlModifier);
         EXPECT_EQ(beeps, 1);
       }},
      {"typing in the template mode around the selection",
       [&] {
         QTest::keyClick(control, Qt::Key_T, Qt::ControlModifier);
         QTest::keyClicks(control, "(");
         EXPECT_EQ(beeps, 1);
         QTest::keyClick(control, Qt::Key_N, Qt::ControlModifier);
       }},
      {"typing in an input mode that fails once the selection is out",
       [&] {
         TMathCustomInputMode mode;
         mode.Properties = {TMathInputModeProperty::mimpGetAtoms, TMathInputModeProperty::mimpNeedSelection};
         mode.OnGetAtoms = [](TMathEditDocument&, TMathAtomArray&, uint32_t, TStopProperties&,
                              TStopProperties&) -> TMathAtomArray { throw std::runtime_error("mode"); };
         Model().Document().RegisterInputMode(kFailingMode, mode);
         Model().Document().SetCustomInputMode(kFailingMode);
         QTest::keyClicks(control, "q");
         EXPECT_EQ(beeps, 1);
         Model().Document().SetInputMode(TMathInputMode::mimNormal);
         Model().Document().UnregisterInputMode(kFailingMode);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    load(formula(levels));
    ASSERT_EQ(NestingHeight(List()), kMaxAtomNestingDepth);
    TMathAtom* letter = find(List(), u'c');
    ASSERT_NE(letter, nullptr);
    const QPoint atLetter = middleOf(*letter);
    const Click clickBefore = click(atLetter);
    selectBtoD();
    const std::string latex = LatexOf(Model().Document());
    const int32_t start = Model().Document().Selection().Start(), end = Model().Document().Selection().End();
    const QImage before = FreshShot();
    beeps = 0;
    reasons.clear();

    c.Act();
    QApplication::processEvents();
    const QImage after = Shot();
    const QImage repainted = FreshShot();
    const int32_t startAfter = Model().Document().Selection().Start();
    const int32_t endAfter = Model().Document().Selection().End();
    const Click clickAfter = click(atLetter);
    if (!c.Kept) {
      EXPECT_EQ(LatexOf(Model().Document()), latex);
      EXPECT_EQ(startAfter, start);
      EXPECT_EQ(endAfter, end);
      EXPECT_TRUE(after == before) << "the picture after the command";
      EXPECT_TRUE(repainted == before) << "the picture painted anew";
      EXPECT_EQ(clickAfter.Stop, clickBefore.Stop) << "a click where the letter is drawn";
      EXPECT_EQ(clickAfter.Caret, clickBefore.Caret);
      continue;
    }
    // The formula the command left, laid out anew, is the reference.
    EXPECT_NE(LatexOf(Model().Document()), latex);
    Model().Document().Selection().SetNumbers(startAfter, endAfter);
    control->SetPixelsPerInch(97);
    control->SetPixelsPerInch(96);
    QApplication::processEvents();
    EXPECT_TRUE(after == FreshShot()) << "the picture after the command";
    const Click clickLaidOut = click(atLetter);
    EXPECT_EQ(clickAfter.Stop, clickLaidOut.Stop) << "a click where the letter was drawn";
    EXPECT_EQ(clickAfter.Caret, clickLaidOut.Caret);
  }
  SetMessageBeepHook(previous);
}

// A formula of nothing pasted over the selection deletes the selection: the window shows the
// formula that is left, as a layout from scratch draws it.
TEST_F(EditControlWidget, APasteOfNothingOverTheSelectionShowsTheSelectionGone) {
  ASSERT_TRUE(Model().LoadFromLatex(u"", u"x+\\frac{y}{z}", std::nullopt));
  QApplication::processEvents();
  QTest::keyClick(control, Qt::Key_End);
  QTest::keyClick(control, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(control, Qt::Key_Left, Qt::ShiftModifier);
  QApplication::processEvents();
  ASSERT_NE(Model().Document().Selection().Start(), Model().Document().Selection().End());
  const std::string latex = LatexOf(Model().Document());
  Model().SetModified(false);
  // An empty group: the reader takes it, and it holds no atom.
  QGuiApplication::clipboard()->setText(QStringLiteral("{}"));
  QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
  const QImage after = Shot();
  EXPECT_NE(LatexOf(Model().Document()), latex) << "the selection went";
  EXPECT_TRUE(Model().Modified());
  control->SetPixelsPerInch(97);
  control->SetPixelsPerInch(96);
  QApplication::processEvents();
  EXPECT_TRUE(after == FreshShot()) << "the picture after the paste";
}

// ---- input modes ----

// Ctrl+T arms the template mode for one key. A key it refuses ends it as one it takes does,
// and so do a new formula, an opened one, undo and redo: the x typed next is an x.
TEST_F(EditControlWidget, AnArmedModeEndsWithARefusedKeyANewFormulaAndUndo) {
  auto load = [&](const std::u16string& ALatex) {
    ASSERT_TRUE(Model().LoadFromLatex(u"", ALatex, std::nullopt));
    QApplication::processEvents();
  };
  auto chain = [](int ALevels) {
    std::u16string text;
    for (int i = 1; i < ALevels; ++i) text += u"x^{";
    return text + u"x" + std::u16string(static_cast<size_t>(ALevels - 1), u'}');
  };
  auto height = [&](int ALevels) {
    load(chain(ALevels));
    return NestingHeight(List());
  };
  const int perLevel = height(5) - height(4);
  ASSERT_GT(perLevel, 0);
  const int deepest = 4 + (kMaxAtomNestingDepth - height(4)) / perLevel;

  struct Case {
    const char* Name;
    std::function<void()> Prepare;
    // After Ctrl+T.
    std::function<void()> Act;
  };
  const Case cases[] = {
      {"a key refused over a selection at the nesting limit",
       [&] {
         load(chain(deepest));
         ASSERT_EQ(NestingHeight(List()), kMaxAtomNestingDepth);
         QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
       },
       [&] {
         const std::string before = LatexOf(Model().Document());
         QTest::keyClicks(control, "(");
         EXPECT_EQ(LatexOf(Model().Document()), before) << "the key is refused";
       }},
      {"a new formula", [&] { QTest::keyClicks(control, "y+"); }, [&] { NewFormula(); }},
      {"an opened formula", [&] { QTest::keyClicks(control, "y+"); }, [&] { load(u"y+z"); }},
      {"undo", [&] { QTest::keyClicks(control, "y+"); },
       [&] { QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier); }},
      {"redo",
       [&] {
         QTest::keyClicks(control, "y+");
         QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier);
       },
       [&] { QTest::keyClick(control, Qt::Key_Y, Qt::ControlModifier); }},
  };
  int beeps = 0;
  const TMessageBeepHook previous = SetMessageBeepHook([&] { ++beeps; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Typed with the mode set back by hand: what the x should give.
    NewFormula();
    c.Prepare();
    QTest::keyClick(control, Qt::Key_T, Qt::ControlModifier);
    c.Act();
    QTest::keyClick(control, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(control, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(control, "x");
    const std::string expected = LatexOf(Model().Document());

    NewFormula();
    c.Prepare();
    QTest::keyClick(control, Qt::Key_T, Qt::ControlModifier);
    c.Act();
    QTest::keyClick(control, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(control, "x");
    EXPECT_EQ(LatexOf(Model().Document()), expected);
    EXPECT_EQ(Model().Document().InputMode(), TMathInputMode::mimNormal);
  }
  SetMessageBeepHook(previous);
}

// ---- painting and the caret ----

// After a break the caret stands where typing goes on: at the start of the next line, also
// when the break ends the row and that line is still empty. A click there and the arrows
// agree with it.
TEST_F(EditControlWidget, TheCaretAfterABreakStandsWhereTheNextCharacterGoes) {
  struct Case {
    const char* Name;
    std::function<void()> Prepare;  // leaves the caret where the row begins
    const char* Keys;               // "\n" is Enter
    bool LineEmpty;                 // nothing follows the last break in its row
    bool ClickBelow;                // the line after the break is the lowest thing drawn
  };
  const Case cases[] = {
      {"a break at the end", [] {}, "ab\n", true, true},
      {"two breaks at the end", [] {}, "ab\n\n", true, true},
      {"a break in the middle", [] {}, "abd\x02\n", false, false},
      {"a break at the end of a numerator",
       [&] { ASSERT_TRUE(Model().InsertLatexExpression(u"\\frac{\\rootplaceholder}{\\placeholder}")); },
       "ab\n", true, false},
  };
  auto type = [&](const char* AKeys) {
    for (const char* k = AKeys; *k; ++k) {
      if (*k == '\n')
        QTest::keyClick(control, Qt::Key_Return);
      else if (*k == '\x02')
        QTest::keyClick(control, Qt::Key_Left);
      else
        QTest::keyClicks(control, QString(QChar(*k)));
    }
    QApplication::processEvents();
  };
  auto stop = [&] { return Model().Document().Selection().Start(); };
  auto caret = [&] { return Model().Caret().Rect; };
  auto key = [&](Qt::Key AKey) {
    QTest::keyClick(control, AKey);
    QApplication::processEvents();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    NewFormula();
    c.Prepare();
    QApplication::processEvents();
    const int32_t rowStart = stop();
    type(c.Keys);
    const int32_t atBreak = stop();
    const TRect after = caret();
    const TRect first = CaretAt(rowStart);
    EXPECT_GT(after.Top, first.Bottom - first.Height() / 2) << "on a line under the row's first";
    EXPECT_EQ(after.Left, first.Left) << "at the start of its line";

    // A click on the caret, and on the empty line further right, puts it there again.
    const QPoint onCaret(after.Left, after.Top + after.Height() / 2);
    if (c.ClickBelow || !c.LineEmpty) {
      QTest::mouseClick(Viewport(), Qt::LeftButton, {}, onCaret);
      EXPECT_EQ(stop(), atBreak);
      EXPECT_EQ(caret(), after);
    }
    if (c.ClickBelow) {
      QTest::mouseClick(Viewport(), Qt::LeftButton, {}, onCaret + QPoint(3 * after.Height(), 0));
      EXPECT_EQ(stop(), atBreak);
      QTest::mouseClick(Viewport(), Qt::LeftButton, {}, onCaret + QPoint(0, after.Height()));
      EXPECT_EQ(stop(), atBreak) << "under the empty line";
    }
    Model().Document().Selection().SetNumbers(atBreak, atBreak);
    Model().UpdateCaret(false);

    // Up leaves the line for the one above; Down comes back. Left and Right, Home: the same.
    key(Qt::Key_Up);
    EXPECT_NE(stop(), atBreak);
    EXPECT_LT(caret().Top, after.Top);
    key(Qt::Key_Down);
    EXPECT_EQ(stop(), atBreak);
    EXPECT_EQ(caret(), after);
    key(Qt::Key_Left);
    EXPECT_NE(caret(), after);
    key(Qt::Key_Right);
    EXPECT_EQ(stop(), atBreak);
    EXPECT_EQ(caret(), after);
    key(Qt::Key_Home);
    EXPECT_EQ(stop(), atBreak) << "the caret is at its line's start";
    if (c.LineEmpty) {
      key(Qt::Key_End);
      EXPECT_EQ(stop(), atBreak) << "and at its end";
      EXPECT_EQ(caret(), after);
    }
    // From the row's start Down reaches the line after the break, a line at a time: a line
    // that holds only a break is a caret place of its own.
    Model().Document().Selection().SetNumbers(rowStart, rowStart);
    Model().UpdateCaret(false);
    for (const char* k = c.Keys; *k; ++k) {
      if (*k != '\n') continue;
      key(Qt::Key_Down);
      if (k[1] == '\n') {
        EXPECT_GT(caret().Top, CaretAt(rowStart).Top) << "on the line between the breaks";
      }
    }
    EXPECT_EQ(stop(), atBreak);

    // What is typed there is drawn where the caret stood, measured from the row's start.
    Model().Document().Selection().SetNumbers(atBreak, atBreak);
    Model().UpdateCaret(false);
    type("c");
    key(Qt::Key_Left);
    const TRect typed = caret();
    const TRect firstNow = CaretAt(rowStart);
    EXPECT_EQ(typed.Left - firstNow.Left, after.Left - first.Left);
    EXPECT_EQ(typed.Top - firstNow.Top, after.Top - first.Top);
    EXPECT_EQ(typed.Height(), after.Height());
  }
}

TEST_F(EditControlWidget, TheWindowShowsTheFormulaAndTheCaret) {
  QTest::keyClicks(control, "x+y");
  QApplication::processEvents();
  const QImage shot = Shot();
  auto dark = [&](int x, int y) { return qGray(shot.pixel(x, y)) < 128; };
  int inked = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) inked += dark(x, y);
  EXPECT_GT(inked, 30) << "glyphs";
  ASSERT_TRUE(control->CaretShown());
  const TRect caret = Model().Caret().Rect;
  int caretInk = 0;
  for (int y = caret.Top; y < caret.Bottom; ++y) caretInk += dark(caret.Left, y);
  EXPECT_GE(caretInk, caret.Height() - 1) << "the caret column";
  EXPECT_EQ(qGray(shot.pixel(shot.width() - 3, 2)), 255) << "background";
  EXPECT_EQ(control->verticalScrollBar()->maximum(), 0) << "one line needs no scrolling";
  EXPECT_FALSE(control->verticalScrollBar()->isVisible());
  EXPECT_FALSE(control->horizontalScrollBar()->isVisible());
}

TEST_F(EditControlWidget, ABlinkRepaintsOnlyTheCaretAndFiresNoSelectionChange) {
  QTest::keyClicks(control, "ab");
  int changes = 0;
  TConnection selection = Model().OnSelectionChange.Connect([&] { ++changes; });
  const int32_t layouts = Model().LayoutCount();
  QApplication::setCursorFlashTime(60);
  QTest::keyClick(control, Qt::Key_Left);
  ASSERT_EQ(changes, 1);
  bool sawOff = false;
  for (int i = 0; i < 20 && !sawOff; ++i) {
    QTest::qWait(20);
    sawOff = !control->CaretShown();
  }
  EXPECT_TRUE(sawOff) << "the caret blinks";
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Model().LayoutCount(), layouts) << "a caret move and its blink lay out nothing";
}

TEST_F(EditControlWidget, TheResolutionIsInjectedAndScalesTheCaret) {
  QTest::keyClicks(control, "x");
  const int32_t at96 = Model().Caret().Rect.Height();
  control->SetPixelsPerInch(192);
  EXPECT_NEAR(Model().Caret().Rect.Height(), 2 * at96, 2);
  control->SetZoom(2.0);
  EXPECT_NEAR(Model().Caret().Rect.Height(), 4 * at96, 4);
}

}  // namespace
}  // namespace formulant
