// Glimmet's main window, offscreen: the text box and the formula, the status bar, the option
// pages, the popup's copies, hyperlinks and the picture grids.
#include "glimmet/app/main_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTextCursor>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/math_images.h"
#include "formats/clipboard/clipboard_formats.h"
#include "foundations/core/message_beep.h"
#include "foundations/fonts/math_table.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "glimmet/app/desktop_services.h"
#include "glimmet/app/formula_grid.h"
#include "glimmet/app/option_values.h"
#include "glimmet/app/qt_text.h"
#include "glimmet/control/hyperlink_navigation.h"
#include "glimmet/control/math_control.h"
#include "glimmet/core/code_macros.h"
#include "tests/glimmet/control/control_test_support.h"

namespace formulant {
namespace {

// Takes the place of the modal dialogs, which would block a test: the colour choice comes from
// Answer and error messages are kept in Errors.
class ScriptedServices : public TDesktopServices {
 public:
  bool ChooseColor(QWidget*, QColor& AColor) override {
    // No answer means the user cancelled, and AColor is left as it was.
    if (!Answer) return false;
    AColor = *Answer;
    return true;
  }
  void ShowError(QWidget*, const QString& ACaption, const QString& AText) override {
    // Caption and text are joined into one string, so a test compares both at once, as in "Error:
    // Can not navigate hyperlink: ...".
    Errors.push_back(ACaption + QStringLiteral(": ") + AText);
  }
  std::optional<QColor> Answer;
  std::vector<QString> Errors;
};

// Keeps the addresses it is asked to open instead of starting a browser. It reports success, so an
// error in a link test does not come from a failed opening.
class RecordingOpener : public THyperlinkOpener {
 public:
  bool OpenUrl(std::u16string_view AUrl) override {
    Opened.emplace_back(AUrl);
    return true;
  }
  std::vector<std::u16string> Opened;
};

// Gives each test a fresh main window wired to the scripted services, the recording opener and a
// clipboard in memory, so the desktop's own dialogs, browser and clipboard stay out of it.
class MainFormWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Widgets need the application object, so this must come before the form is made.
    testing::ControlApp();
    RegisterCodeMacros();
    form = std::make_unique<TMainForm>(services, opener);
    form->SetClipboard(&clipboard);
    form->show();
    // Grabs, hit tests and mouse events need a window that is laid out and on screen. A failed
    // assertion here also keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  std::string Shown() const { return Utf16ToUtf8(form->Control().Text()); }
  std::string Error() const { return form->ErrorStatus().toStdString(); }
  // The text box's contents replaced at once, as a paste does.
  void PutText(const QString& AText) {
    // Inserting over the selection removes the old text and adds the new in one edit, so live
    // update does not see an empty box in between. An empty AText just clears the box.
    form->TextBox().selectAll();
    form->TextBox().insertPlainText(AText);
  }
  template <typename W>
  W* Find(const char* AName) {
    // Widgets are looked up by object name and type, so renaming one in the form breaks the tests
    // here. A missing widget is reported by name and comes back as null.
    W* widget = form->findChild<W*>(QString::fromLatin1(AName));
    EXPECT_NE(widget, nullptr) << AName;
    return widget;
  }
  QAction* PopupAction(const char* ACaption) {
    // Items are matched by their visible caption, so a changed caption has to be changed in the
    // tests too.
    for (QAction* action : form->PopupMenu().actions())
      if (action->text() == QString::fromLatin1(ACaption)) return action;
    ADD_FAILURE() << "no popup item " << ACaption;
    return nullptr;
  }
  int32_t LinesCount() { return form->Control().Equation().Content().LinesCount(); }
  // The first point of the control (row by row) whose atom satisfies APredicate.
  std::optional<QPoint> PointWhere(const std::function<bool(TMathAtom&)>& APredicate) {
    // Pending layout and paint events must run first, or the hit tests would see the formula
    // before the last change.
    QApplication::processEvents();
    const QSize size = form->Control().viewport()->size();
    // Every second row is enough to find a glyph and halves the hit tests. The point is in
    // viewport coordinates, so it can go straight into a simulated mouse event.
    for (int y = 0; y < size.height(); y += 2)
      for (int x = 0; x < size.width(); ++x)
        if (TMathAtom* atom = form->Control().AtomAt({x, y}); atom && APredicate(*atom)) return QPoint(x, y);
    return std::nullopt;
  }
  // Inked pixels of the control's picture.
  int Ink() {
    // The grab renders the viewport afresh, so what is counted is what the control paints now.
    // Pixels with a grey value under 160 count as ink, which supposes dark text on a light
    // background.
    const QImage image = form->Control().viewport()->grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 160;
    return ink;
  }

  // The form uses the three objects above it, so it is declared last: members are destroyed in
  // reverse order and the form goes first.
  ScriptedServices services;
  RecordingOpener opener;
  TMemoryClipboard clipboard;
  std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormWindow, OpensWithTheSampleIntegral) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Formulant Demo"));
  EXPECT_EQ(form->TextBox().toPlainText(), QStringLiteral("\\int_0^\\infty {e^{-x^2} \\mathrm{d}x}"));
  EXPECT_EQ(Shown(), "\\int_0^\\infty {e^{-x^2} \\mathrm{d}x}");
  EXPECT_TRUE(form->Control().Equation().IsValid());
  EXPECT_TRUE(Error().empty());
  // The limit only tells a drawn formula from an empty picture; the exact count depends on the
  // font.
  EXPECT_GT(Ink(), 100);
  EXPECT_TRUE(form->LiveUpdateBox().isChecked());
  EXPECT_EQ(form->UpdateButton().text(), QStringLiteral("Update"));
  // Where the default family is not installed, the font box names the math font that stands
  // in for it, never nothing.
  const QString font = Find<QComboBox>("cbMathFont")->currentText();
  EXPECT_FALSE(font.isEmpty());
  EXPECT_TRUE(TMathTable::IsValidMathFont(font.toStdU16String()));
}

TEST_F(MainFormWindow, UnfinishedTextKeepsTheFormulaAndShowsWhere) {
  // A complete formula comes first, so there is something to keep when the next text does not
  // read.
  PutText(QStringLiteral("x+1"));
  ASSERT_EQ(Shown(), "x+1");
  form->TextBox().setFocus();
  form->TextBox().selectAll();
  // The keys arrive one at a time, so live update also meets each shorter beginning, such as
  // "\fr", on the way.
  QTest::keyClicks(&form->TextBox(), QStringLiteral("\\frac{1}{"));
  EXPECT_EQ(form->TextBox().toPlainText(), QStringLiteral("\\frac{1}{"));
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral(".+ at position: (\\d+)$")).match(form->ErrorStatus());
  ASSERT_TRUE(match.hasMatch()) << Error();
  const int position = match.captured(1).toInt();
  // Positions count from 1. The text has nine characters, so 10 is the place just after its end,
  // where the closing brace is missing.
  EXPECT_GE(position, 1);
  EXPECT_LE(position, 10);
  // No part of the command reads on its own: the formula before it is still shown.
  EXPECT_EQ(Shown(), "x+1");

  // These two keys complete the command, and the next update must both replace the old formula and
  // clear the error.
  QTest::keyClicks(&form->TextBox(), QStringLiteral("2}"));
  EXPECT_EQ(Shown(), "\\frac{1}{2}");
  EXPECT_TRUE(Error().empty());
}

TEST_F(MainFormWindow, WithoutLiveUpdateOnlyTheButtonUpdates) {
  // A check box takes clicks only on its mark and label. The default click at the centre could
  // miss them if the layout stretches the box, so this one goes near the left edge.
  QTest::mouseClick(&form->LiveUpdateBox(), Qt::LeftButton, {}, QPoint(4, form->LiveUpdateBox().height() / 2));
  ASSERT_FALSE(form->LiveUpdateBox().isChecked());
  const std::string before = Shown();
  PutText(QStringLiteral("a+b"));
  // Broken text without an error message shows that the text was not even read, rather than read
  // and dropped.
  PutText(QStringLiteral("\\frac{a}{"));
  EXPECT_EQ(Shown(), before);
  EXPECT_TRUE(Error().empty());
  // The button does read the text: the error appears now, while the earlier formula stays.
  QTest::mouseClick(&form->UpdateButton(), Qt::LeftButton);
  EXPECT_EQ(Shown(), before);
  EXPECT_FALSE(Error().empty());
  // Correcting the text is not enough either; the formula changes only with the second click.
  PutText(QStringLiteral("a+b"));
  EXPECT_EQ(Shown(), before);
  QTest::mouseClick(&form->UpdateButton(), Qt::LeftButton);
  EXPECT_EQ(Shown(), "a+b");
  EXPECT_TRUE(Error().empty());
}

TEST_F(MainFormWindow, MultilineErrorNamesItsLine) {
  auto* multiline = Find<QCheckBox>("chkMultiline");
  multiline->click();
  ASSERT_TRUE(form->Control().Equation().IsMultiline());
  // In multiline mode each line of the text is a formula of its own, and the error is in the
  // second.
  PutText(QStringLiteral("x=1\ny=\\frac{2}{"));
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral(".+ at position: 2:(\\d+)$")).match(form->ErrorStatus());
  EXPECT_TRUE(match.hasMatch()) << Error();
  PutText(QStringLiteral("x=1\ny=2"));
  EXPECT_TRUE(Error().empty());
  EXPECT_EQ(LinesCount(), 2);
  // Back to one formula: the text box shows the formula's text.
  multiline->click();
  EXPECT_FALSE(form->Control().Equation().IsMultiline());
  EXPECT_TRUE(Error().empty()) << Error();
}

TEST_F(MainFormWindow, AutomaticWidthWithZoomBreaksAgainWhenZoomed) {
  // The sum is long and has many places to break, so a narrower width shows up as more lines.
  PutText(QStringLiteral("a+b+c+d+e+f+g+h+i+j+k+l+m+n"));
  auto* width = Find<QComboBox>("cbEqWidth");
  ASSERT_EQ(width->itemText(1), QStringLiteral("Automatic with Zoom"));
  width->setCurrentIndex(1);
  ASSERT_EQ(form->Control().DocumentWidthType(), TDocumentWidthType::dwtClientWidthZoom);
  // The count depends on the font and the window, so the test compares it with later counts
  // instead of a fixed number.
  const int32_t lines = LinesCount();
  // The slider works in percent. At 200 the same window holds half as much of the formula's own
  // width, so the lines must break again.
  Find<QSlider>("tbZoom")->setValue(200);
  EXPECT_DOUBLE_EQ(form->Control().Zoom(), 2.0);
  EXPECT_GT(LinesCount(), lines);

  // With the width of the window the zoom only magnifies.
  Find<QSlider>("tbZoom")->setValue(100);
  // The zoom goes back to 100 before the width type changes, so both counts below are taken for
  // the same type and differ only in the zoom.
  width->setCurrentIndex(0);
  const int32_t plain = LinesCount();
  Find<QSlider>("tbZoom")->setValue(200);
  EXPECT_EQ(LinesCount(), plain);
}

TEST_F(MainFormWindow, DecimalFractionShowsThePeriodInTheChosenNotation) {
  struct Case {
    const char* Text;
    const char* Period;  // in the formula's text form
  };
  // One seventh is 0.142857 repeating, and the optional argument picks how the period is marked: a
  // line above without it, parentheses for 1, dots for 3.
  const Case cases[] = {
      {"\\decimalfraction{1}{7}", "\\overline"},
      {"\\decimalfraction[1]{1}{7}", "(142857)"},
      {"\\decimalfraction[3]{1}{7}", "\\dot"},
  };
  for (const Case& c : cases) {
    PutText(QString::fromLatin1(c.Text));
    EXPECT_TRUE(Error().empty()) << c.Text << ": " << Error();
    std::string latex = Utf16ToUtf8(form->Control().AsLatex(TLatexCompartibleMode::lcmNative));
    // Blanks between tokens do not matter here. Without them the six digits stand together and
    // "(142857)" can be found as one piece.
    std::erase(latex, ' ');
    EXPECT_NE(latex.find(c.Period), std::string::npos) << c.Text << " gives " << latex;
  }
}

// Each copy command does two things: it fills the clipboard and it makes its form the one that a
// plain Copy uses afterwards. The text is compared with the control's own export, so the test
// holds no markup of its own.
TEST_F(MainFormWindow, CopiesInTheChosenForm) {
  PutText(QStringLiteral("x^2"));
  PopupAction("Copy As MathML")->trigger();
  // A copy is kept, since the pointer taken into its blocks below must outlive later changes of
  // the clipboard.
  const TClipboardContents mathml = clipboard.Contents();
  ASSERT_TRUE(mathml.Text);
  EXPECT_EQ(*mathml.Text, form->Control().AsMathML(true, true));
  // A missing block gives null, so the assertion below can stop the test before the block is read.
  const auto* plain = mathml.Blocks.contains(kClipboardFormatMathML) ? &mathml.Blocks.find(kClipboardFormatMathML)->second
                                                                      : nullptr;
  ASSERT_NE(plain, nullptr);
  ASSERT_TRUE(mathml.Blocks.contains(kClipboardFormatMathMLPresentation));
  // The same bytes are offered under both format names, so a program that knows just one of them
  // gets the same formula.
  EXPECT_EQ(*plain, mathml.Blocks.find(kClipboardFormatMathMLPresentation)->second);
  const std::string office = Utf16ToUtf8(form->Control().AsMathML(true, true));
  // The block is searched rather than compared, which allows it to carry more than the bare
  // markup.
  EXPECT_NE(std::string(plain->begin(), plain->end()).find(office), std::string::npos);
  EXPECT_EQ(form->Control().TextCopyFormat(), TMathTextCopyFormat::mtcfMathMLOffice);

  PopupAction("Copy As MathML (Native)")->trigger();
  ASSERT_TRUE(clipboard.Contents().Text);
  // The second argument is what tells the two MathML forms apart: true for the Office one above,
  // false for the native one.
  EXPECT_EQ(*clipboard.Contents().Text, form->Control().AsMathML(true, false));

  PopupAction("Copy As Classic LaTeX")->trigger();
  ASSERT_TRUE(clipboard.Contents().Text);
  EXPECT_EQ(*clipboard.Contents().Text, form->Control().AsLatex(TLatexCompartibleMode::lcmClassic));
  // The form stays for later copies.
  form->Control().Copy();
  EXPECT_EQ(*clipboard.Contents().Text, form->Control().AsLatex(TLatexCompartibleMode::lcmClassic));

  PopupAction("Copy As OMML")->trigger();
  ASSERT_TRUE(clipboard.Contents().Text);
  EXPECT_EQ(*clipboard.Contents().Text, form->Control().AsOMML(true, true));
  // OMML goes out as text alone. A MathML block still here would be left over from an earlier copy
  // and would paste the wrong form.
  EXPECT_TRUE(clipboard.Contents().Blocks.empty());

  PopupAction("Copy As Bitmap")->trigger();
  ASSERT_TRUE(clipboard.Contents().Image);
  EXPECT_GT(clipboard.Contents().Image->Width(), 0);
}

TEST_F(MainFormWindow, PopupMenuOpensOverTheFormula) {
  QStringList captions;
  for (const QAction* action : form->PopupMenu().actions()) captions << action->text();
  // The whole list is compared, so adding, removing or moving a menu item needs a change here.
  EXPECT_EQ(captions, QStringList({"Paste", "Copy As Bitmap", "Copy As MathJax LaTeX", "Copy As Classic LaTeX",
                                   "Copy As MathML", "Copy As MathML (Native)", "Copy As OMML"}));
  QWidget* viewport = form->Control().viewport();
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), viewport->mapToGlobal(QPoint(20, 20)));
  // The event is delivered before sendEvent returns, so the menu can be checked at once. A menu
  // run with exec would hold the test here until it was closed.
  QApplication::sendEvent(viewport, &event);
  EXPECT_TRUE(form->PopupMenu().isVisible());
  // An open popup takes the mouse and keyboard, so it is closed before the window goes away.
  form->PopupMenu().close();
}

TEST_F(MainFormWindow, PasteReplacesTheFormulaAndTheText) {
  TClipboardContents contents;
  contents.Text = u"\\sqrt{y}";
  clipboard.SetContents(contents);
  PopupAction("Paste")->trigger();
  // Paste has to update both sides: the formula in the control and the text in the box, which
  // would otherwise disagree.
  EXPECT_EQ(Shown(), "\\sqrt{y}");
  EXPECT_EQ(form->TextBox().toPlainText(), QStringLiteral("\\sqrt{y}"));
  EXPECT_TRUE(services.Errors.empty());
}

// A MathML document nested deeper than a formula may be.
std::string TooDeepMathML() {
  std::string text = "<math>";
  // The tags are balanced and each root has one child, so the depth of 300 is the one thing to
  // refuse.
  for (int i = 0; i < 300; ++i) text += "<msqrt>";
  text += "<mi>x</mi>";
  for (int i = 0; i < 300; ++i) text += "</msqrt>";
  return text + "</math>";
}

// A paste that fails must leave no trace. The cases run one after another on the same formula
// without restoring it, and each checks that the formula and the text are still the first ones.
TEST_F(MainFormWindow, ARefusedPasteSaysWhyAndKeepsTheFormulaAndTheText) {
  struct Case {
    const char* Name;
    std::u16string_view Format;  // empty: the text of the clipboard
    std::string Data;
    TMathTextPasteFormat TextFormat;
    std::u16string Why;
  };
  // The reasons come from the same exceptions and constant that the program uses, so a new wording
  // needs no change here. In the first case mfrac needs 2 children and has 1, hence the arguments
  // 2, 1 and the element's name.
  const Case cases[] = {
      {"MathML the reader refuses", kClipboardFormatMathML, "<math><mfrac><mi>a</mi></mfrac></math>",
       TMathTextPasteFormat::mtpfAutoDetect,
       EMathException(TMathErrorId::meMathMLInvalidChildrensCount, {2, 1, std::u16string(u"mfrac")}).Message()},
      {"too deep", kClipboardFormatMathML, TooDeepMathML(), TMathTextPasteFormat::mtpfAutoDetect,
       EMathException(TMathErrorId::meNestedTooDeeply).Message()},
      {"damaged native", kClipboardFormatMathEquation, "not a formula at all", TMathTextPasteFormat::mtpfAutoDetect,
       EMathException(TMathErrorId::meInvalidHeader).Message()},
      {"LaTeX that does not read", u"", "\\frac{1}{", TMathTextPasteFormat::mtpfLatex,
       EMathException(TMathErrorId::meBraceDoNotClose).Message()},
      {"too deep as MathML text", u"", TooDeepMathML(), TMathTextPasteFormat::mtpfMathML,
       EMathException(TMathErrorId::meNestedTooDeeply).Message()},
      {"text that is no MathML", u"", "a+b", TMathTextPasteFormat::mtpfMathML, std::u16string(kNoPastableFormula)},
      {"empty text", u"", "", TMathTextPasteFormat::mtpfAutoDetect, std::u16string(kNoPastableFormula)},
  };
  PutText(QStringLiteral("\\frac{a}{b}"));
  ASSERT_EQ(Shown(), "\\frac{a}{b}");
  // The stored bytes are compared as well as the text, since they can show a change that the LaTeX
  // form does not.
  const TBytes formula = form->Control().Equation().StoreToStream();
  const QString text = form->TextBox().toPlainText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TClipboardContents contents;
    // An empty format name puts the data on the clipboard as text, converted to UTF-16; otherwise
    // the bytes go into the named block unchanged.
    if (c.Format.empty())
      contents.Text = Utf8ToUtf16(c.Data);
    else
      contents.Blocks[std::u16string(c.Format)] = TBytes(c.Data.begin(), c.Data.end());
    clipboard.SetContents(std::move(contents));
    // The setting stays on the control between cases, so each case sets its own. It decides the
    // outcome for "a+b", which is refused only because MathML is demanded.
    form->Control().SetTextPasteFormat(c.TextFormat);
    // Messages pile up in the services, so they are cleared for the count of one below to belong
    // to this case.
    services.Errors.clear();
    PopupAction("Paste")->trigger();
    ASSERT_EQ(services.Errors.size(), 1u);
    EXPECT_EQ(services.Errors.front().toStdU16String(), u"Error: Error pasting from the clipboard.\n\n" + c.Why);
    EXPECT_EQ(form->Control().Equation().StoreToStream(), formula);
    EXPECT_EQ(Shown(), "\\frac{a}{b}");
    EXPECT_EQ(form->TextBox().toPlainText(), text);
  }
}

// Whether a link opens depends on its scheme: https and mailto go to the opener, while file,
// javascript and a relative path without a scheme end in an error message.
TEST_F(MainFormWindow, OnlyWebAndMailLinksAreOpened) {
  struct Case {
    const char* Link;
    bool Opens;
  };
  const Case cases[] = {
      {"https://example.org/a?b=c", true},
      {"mailto:someone@example.org", true},
      {"file:///etc/passwd", false},
      {"relative/page.html", false},
      {"javascript:alert(1)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Link);
    opener.Opened.clear();
    services.Errors.clear();
    PutText(QStringLiteral("\\href{%1}{y}").arg(QString::fromLatin1(c.Link)));
    // Even a link that will not be opened is a valid formula; it is refused on the click and not
    // while reading.
    ASSERT_TRUE(Error().empty()) << Error();
    // The link is found by asking the atoms, so the test does not depend on where the font and
    // layout put the letter y.
    const std::optional<QPoint> link = PointWhere([](TMathAtom& AAtom) {
      std::u16string target;
      return AAtom.IsHyperlink(target);
    });
    ASSERT_TRUE(link);
    QTest::mouseClick(form->Control().viewport(), Qt::LeftButton, {}, *link);
    if (c.Opens) {
      ASSERT_EQ(opener.Opened.size(), 1u);
      EXPECT_EQ(Utf16ToUtf8(opener.Opened[0]), c.Link);
      EXPECT_TRUE(services.Errors.empty());
    } else {
      // A refused address must not reach the opener at all, and the user is told which one it was.
      EXPECT_TRUE(opener.Opened.empty());
      ASSERT_EQ(services.Errors.size(), 1u);
      EXPECT_EQ(services.Errors[0].toStdString(), std::string("Error: Can not navigate hyperlink: ") + c.Link);
    }
    // The next press is not the second of a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
  }
}

TEST_F(MainFormWindow, StatusBarShowsTheStatusLineUnderTheMouse) {
  PutText(QStringLiteral("\\statusline{shown}{a}+b"));
  // Only the atom a carries the status text, so the search finds a point over it and the second
  // search a point outside it.
  const std::optional<QPoint> status = PointWhere([](TMathAtom& AAtom) {
    std::u16string text;
    return AAtom.IsStatusLine(text);
  });
  ASSERT_TRUE(status);
  QTest::mouseMove(form->Control().viewport(), *status);
  EXPECT_EQ(form->StatusLine(), QStringLiteral("shown"));
  const std::optional<QPoint> plain = PointWhere([](TMathAtom& AAtom) {
    std::u16string text;
    return !AAtom.IsStatusLine(text);
  });
  ASSERT_TRUE(plain);
  // Moving on to an atom without a status text must clear the line, not leave the last text
  // standing.
  QTest::mouseMove(form->Control().viewport(), *plain);
  EXPECT_TRUE(form->StatusLine().isEmpty());
}

// In a template "%%" marks the slot that takes the selected text and "%" a slot left empty. After
// the insertion the caret stands in the first slot that is still empty.
TEST_F(MainFormWindow, StackedFractionTemplateTakesTheSelection) {
  form->Pages().setCurrentIndex(3);
  TFormulaGrid& grid = form->ExpressionsGrid();
  ASSERT_GT(grid.CellCount(), 0);
  // The grid shows one category, so a cell number is not a table index; ActiveExpressions
  // translates the one into the other.
  const std::u16string_view first = ImageExpressionTable()[form->ActiveExpressions()[0]].Command;
  ASSERT_EQ(Utf16ToUtf8(first), "\\frac{%%}{%}");
  struct Case {
    const char* Before;
    bool SelectAll;
    const char* After;
    int Caret;
  };
  // With x selected the first slot is filled and the caret goes to the second: "\frac{x}{" is 9
  // characters long. With nothing selected it stays in the first slot, after the 6 characters of
  // "\frac{".
  const Case cases[] = {
      {"x", true, "\\frac{x}{}", 9},
      {"", false, "\\frac{}{}", 6},
  };
  for (const Case& c : cases) {
    PutText(QString::fromLatin1(c.Before));
    // PutText leaves nothing selected, so the selection has to be made after it.
    if (c.SelectAll) form->TextBox().selectAll();
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0).center());
    EXPECT_EQ(form->TextBox().toPlainText().toStdString(), c.After);
    EXPECT_EQ(form->TextBox().textCursor().position(), c.Caret) << c.After;
    EXPECT_FALSE(form->TextBox().textCursor().hasSelection());
    EXPECT_EQ(Shown(), c.After);
  }
}

TEST_F(MainFormWindow, SymbolGridFollowsTheCategoryAndInsertsItsCommand) {
  form->Pages().setCurrentIndex(2);
  TFormulaGrid& grid = form->SymbolsGrid();
  QComboBox& filter = form->SymbolFilterBox();
  ASSERT_EQ(filter.count(), 15);
  EXPECT_EQ(filter.itemText(1), QStringLiteral("Greek Lowercase"));
  filter.setCurrentIndex(1);
  EXPECT_EQ(grid.CellCount(), 30);
  EXPECT_EQ(Utf16ToUtf8(grid.Cell(0).Latex), "\\alpha");
  PutText(QStringLiteral("x+"));
  // The command goes in at the caret, so the caret is put behind "x+" explicitly.
  form->TextBox().moveCursor(QTextCursor::End);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0).center());
  // A blank ends the command's name.
  EXPECT_EQ(form->TextBox().toPlainText(), QStringLiteral("x+\\alpha "));
  EXPECT_EQ(Shown(), "x+\\alpha ");
  // The keyboard chooses too: the next cell, then Enter.
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Right);
  EXPECT_EQ(grid.CurrentIndex(), 1);
  QTest::keyClick(&grid, Qt::Key_Return);
  // The second command follows the first one's blank, which shows that the caret was left after
  // the inserted text.
  EXPECT_EQ(form->TextBox().toPlainText(), QStringLiteral("x+\\alpha ") + ToQString(grid.Cell(1).Latex) + u' ');
  // Focus returns to the text box after a choice, so the user can go on typing at once.
  EXPECT_TRUE(form->TextBox().hasFocus());
  // The hint of the cell under the mouse.
  QTest::mouseMove(grid.viewport(), grid.CellRect(1).center());
  EXPECT_EQ(grid.HintIndex(), 1);
  EXPECT_FALSE(grid.Cell(1).Hint.isEmpty());
  EXPECT_EQ(grid.viewport()->toolTip(), grid.Cell(1).Hint);
}

TEST_F(MainFormWindow, ExpressionGridShowsTheCategoryInItsCellSize) {
  QComboBox& types = form->ExpressionTypeBox();
  ASSERT_EQ(types.count(), 38);
  // The caption is compared exactly, including its two blanks.
  EXPECT_EQ(types.itemText(35), QStringLiteral("Identity  Matrices"));
  struct Case {
    TMathExpressionType Type;
    int32_t Count;
    TMathExpressionImageSize Size;
  };
  const Case cases[] = {
      {TMathExpressionType::metFraction, 4, TMathExpressionImageSize::meizNormal},
      {TMathExpressionType::metSparseMatrix, 2, TMathExpressionImageSize::meizNormalWide},
  };
  for (const Case& c : cases) {
    // The list has its entries in the order of the enumeration, so the value of a type serves as
    // its index.
    types.setCurrentIndex(static_cast<int>(c.Type));
    // The expected size follows the window's own resolution. At 96 dpi a fraction cell is 72 by 96
    // and a sparse matrix cell 150 by 96.
    const TCellSize expected = ExpressionCellSize(c.Size, form->logicalDpiY());
    TFormulaGrid& grid = form->ExpressionsGrid();
    EXPECT_EQ(grid.CellCount(), c.Count) << types.currentText().toStdString();
    EXPECT_EQ(grid.CellSize().Width, expected.Width) << types.currentText().toStdString();
    EXPECT_EQ(grid.CellSize().Height, expected.Height) << types.currentText().toStdString();
    // Slots are drawn as dotted boxes.
    for (int32_t i = 0; i < grid.CellCount(); ++i)
      EXPECT_EQ(Utf16ToUtf8(grid.Cell(i).Latex).find('%'), std::string::npos);
  }
}

// Without the blank after the command, typing x would give "\surdx", which reads as one longer
// command name.
TEST_F(MainFormWindow, LettersTypedAfterAnInsertedCommandStayLetters) {
  form->Pages().setCurrentIndex(2);
  TFormulaGrid& grid = form->SymbolsGrid();
  QComboBox& filter = form->SymbolFilterBox();
  // The radical sign, wherever its category puts it.
  std::optional<int32_t> surd;
  // Both loops stop as soon as the cell is found, which leaves the filter on that category. The
  // index is valid only while this category is shown.
  for (int category = 0; category < filter.count() && !surd; ++category) {
    filter.setCurrentIndex(category);
    for (int32_t i = 0; i < grid.CellCount() && !surd; ++i)
      if (grid.Cell(i).Latex == u"\\surd") surd = i;
  }
  ASSERT_TRUE(surd);
  // Letters would join the name and a digit would not, but the blank is there in every case.
  for (const char* typed : {"x", "ab", "2"}) {
    SCOPED_TRACE(typed);
    PutText(QString());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(*surd).center());
    ASSERT_TRUE(form->TextBox().hasFocus());
    QTest::keyClicks(&form->TextBox(), QString::fromLatin1(typed));
    EXPECT_TRUE(Error().empty()) << Error();
    EXPECT_EQ(Shown(), std::string("\\surd ") + typed);
    EXPECT_EQ(LinesCount(), 1);
  }
}

TEST_F(MainFormWindow, FontSizeBoxAppliesASizeOnlyWhenItIsComplete) {
  form->activateWindow();
  // Leaving the box is noticed through focus events, which need the window to be the active one.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* size = Find<QComboBox>("cbMathFontSize");
  TEquationProperties& props = form->Control().EquationProperties();
  // The property counts half points, so that 12.5 points can be kept as the whole number 25.
  EXPECT_EQ(size->currentText().toStdString(), std::to_string(props.GetFontsizeDouble() / 2));
  std::vector<int32_t> applied;
  // Every change is recorded as it happens. Checking just the final size would miss a wrong one
  // that was applied for a moment.
  TConnection applying = form->Control().OnPropertiesChange.Connect([&](TMathControl&, TEquationProp AProperty) {
    if (AProperty == TEquationProp::eqFontsize) applied.push_back(props.GetFontsizeDouble());
  });
  enum class TFinish { Return, Pause, Leave };
  struct Case {
    const char* Typed;
    TFinish Finish;
    int32_t Expected;  // half points afterwards
  };
  // A valid size applies on Return, on leaving and after a pause, while 500, 0 and abc change
  // nothing. The sizes carry over: 25 stays in force until 20 gives 40.
  const Case cases[] = {
      {"12.5", TFinish::Return, 25}, {"500", TFinish::Pause, 25}, {"500", TFinish::Return, 25},
      {"0", TFinish::Leave, 25},     {"abc", TFinish::Return, 25}, {"20", TFinish::Pause, 40},
      {"14", TFinish::Leave, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    const int32_t before = props.GetFontsizeDouble();
    size->lineEdit()->setFocus();
    size->lineEdit()->selectAll();
    QTest::keyClicks(size->lineEdit(), QString::fromLatin1(c.Typed));
    // The keys follow each other without a pause, so nothing may have been applied yet, not even
    // the 1 of "12.5".
    EXPECT_EQ(props.GetFontsizeDouble(), before) << "applied while typing";
    switch (c.Finish) {
      case TFinish::Return: QTest::keyClick(size->lineEdit(), Qt::Key_Return); break;
      case TFinish::Leave: form->TextBox().setFocus(); break;
      case TFinish::Pause:
        // Long enough for the pause to pass, whether it applies or not.
        static_cast<void>(QTest::qWaitFor([&] { return props.GetFontsizeDouble() != before; }, 2500));
        break;
    }
    QApplication::processEvents();
    EXPECT_EQ(props.GetFontsizeDouble(), c.Expected);
    // An editable combo box adds confirmed text to its list by default, so the count shows that
    // this is turned off.
    EXPECT_EQ(size->count(), 16) << "a typed size is no new item";
  }
  // Only complete sizes were ever applied: never 5 or 50 points on the way to 500.
  EXPECT_EQ(applied, (std::vector<int32_t>{25, 40, 28}));
  // An item chosen from the list applies at once.
  size->showPopup();
  QAbstractItemView* list = size->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  // The row is looked up by its text, so the test does not depend on the order of the sizes. 36
  // points are 72 half points.
  list->setCurrentIndex(size->model()->index(size->findText(QStringLiteral("36")), 0));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(props.GetFontsizeDouble(), 72);
  // The handler refers to local variables, and the form lives longer than this test body.
  applying.Disconnect();
}

// Confirmed by Return or by leaving the box, a value that is no size beeps and the box shows
// the size in force again; while the user rests in the middle of typing nothing is undone.
TEST_F(MainFormWindow, FontSizeBoxGoesBackToTheSizeInForceWhenConfirmedWithoutASize) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* size = Find<QComboBox>("cbMathFontSize");
  TEquationProperties& props = form->Control().EquationProperties();
  int beeps = 0;
  // Beeps are counted instead of sounded. The earlier hook is kept to be put back at the end,
  // because this one refers to a local counter.
  const TMessageBeepHook previous = SetMessageBeepHook([&] { ++beeps; });
  enum class TFinish { Return, Leave, Pause };
  struct Case {
    const char* Typed;
    TFinish Finish;
    bool Valid;
  };
  // The order matters at the end: the pause with abc comes last, so that its text is still in the
  // box for the check after the loop.
  const Case cases[] = {
      {"500", TFinish::Return, false}, {"0", TFinish::Return, false},   {"abc", TFinish::Return, false},
      {"500", TFinish::Leave, false},  {"0", TFinish::Leave, false},    {"abc", TFinish::Leave, false},
      {"15", TFinish::Return, true},   {"9", TFinish::Leave, true},     {"abc", TFinish::Pause, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Typed << " " << static_cast<int>(c.Finish));
    const int32_t before = props.GetFontsizeDouble();
    const int beepsBefore = beeps;
    size->lineEdit()->setFocus();
    size->lineEdit()->selectAll();
    QTest::keyClicks(size->lineEdit(), QString::fromLatin1(c.Typed));
    switch (c.Finish) {
      case TFinish::Return: QTest::keyClick(size->lineEdit(), Qt::Key_Return); break;
      case TFinish::Leave: form->TextBox().setFocus(); break;
      // A fixed wait is needed here, since nothing is expected to happen that could end it early.
      case TFinish::Pause: QTest::qWait(1500); break;
    }
    QApplication::processEvents();
    // The size in force is written the way the box shows it, so 30 half points become "15".
    const std::string inForce = Utf16ToUtf8(FontSizeText(props.GetFontsizeDouble(), u'.'));
    if (c.Finish == TFinish::Pause) {
      EXPECT_EQ(props.GetFontsizeDouble(), before);
      // The text is no size, yet it stays, because the user may still be correcting it.
      EXPECT_EQ(size->currentText().toStdString(), c.Typed) << "undone while typing";
      EXPECT_EQ(beeps, beepsBefore);
    } else if (c.Valid) {
      EXPECT_EQ(inForce, c.Typed);
      EXPECT_EQ(size->currentText().toStdString(), inForce);
      EXPECT_EQ(beeps, beepsBefore) << "a size beeped";
    } else {
      EXPECT_EQ(props.GetFontsizeDouble(), before);
      EXPECT_EQ(size->currentText().toStdString(), inForce) << "the box shows a size not in force";
      // One beep for each refusal: Return or the loss of focus must not report the same text
      // twice.
      EXPECT_EQ(beeps, beepsBefore + 1);
    }
  }
  // The value a pause left is confirmed later: then it beeps and gives way.
  ASSERT_EQ(size->currentText().toStdString(), "abc");
  QTest::keyClick(size->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(size->currentText().toStdString(), Utf16ToUtf8(FontSizeText(props.GetFontsizeDouble(), u'.')));
  // Six refused values in the loop and this last one make seven; the valid sizes and the pause add
  // none.
  EXPECT_EQ(beeps, 7);
  SetMessageBeepHook(previous);
}

TEST_F(MainFormWindow, CustomWidthShowsTheWidthInForce) {
  auto* width = Find<QLineEdit>("edtEqWidth");
  ASSERT_TRUE(width->text().isEmpty());
  // Choosing the custom width fills the empty box with the width that applies already, so the
  // switch itself does not change the layout.
  Find<QComboBox>("cbEqWidth")->setCurrentIndex(3);
  EXPECT_EQ(form->Control().DocumentWidthType(), TDocumentWidthType::dwtCustomSize);
  EXPECT_TRUE(width->isEnabled());
  EXPECT_FALSE(width->text().isEmpty());
  TTeXSize shown;
  // The text is read back and compared as a size, which leaves the choice of unit and spelling to
  // the form.
  ASSERT_TRUE(ParseTeXDimension(FromQString(width->text()), shown)) << width->text().toStdString();
  EXPECT_TRUE(shown.IsEqual(form->Control().DocumentWidth())) << width->text().toStdString();
  // A width typed before comes back with "Custom" and is applied again.
  width->setText(QStringLiteral("3in"));
  Find<QComboBox>("cbEqWidth")->setCurrentIndex(2);
  // The width is changed behind the box while another type is chosen. Going back must prefer the
  // typed 3in to these 200 pixels.
  form->Control().SetDocumentWidth(TTeXSize::GetSize(200, TSizeDimension::sdPixel));
  Find<QComboBox>("cbEqWidth")->setCurrentIndex(3);
  EXPECT_EQ(width->text(), QStringLiteral("3in"));
  EXPECT_TRUE(form->Control().DocumentWidth().IsEqual(TTeXSize::GetSize(3, TSizeDimension::sdInch)));
}

TEST_F(MainFormWindow, TheBackgroundColourCanBeSetBackToNone) {
  PutText(QStringLiteral("x+y"));
  TEquationProperties& props = form->Control().EquationProperties();
  auto* none = Find<QPushButton>("btnNoBackColor");
  ASSERT_NE(none, nullptr);
  ASSERT_EQ(props.GetBackgroundColor(), clNone);
  EXPECT_FALSE(none->isEnabled()) << "nothing to take away";
  // Counts pixels that are clearly red. The margins allow for small colour differences, and the
  // events are run first so that the grab shows the newest setting.
  auto redPixels = [&] {
    QApplication::processEvents();
    const QImage image = form->Control().viewport()->grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        red += pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60;
      }
    return red;
  };
  // The count starts at zero, so red found later can come only from the background.
  ASSERT_EQ(redPixels(), 0);
  services.Answer = QColor(255, 0, 0);
  Find<QPushButton>("btnBackColor")->click();
  EXPECT_EQ(ColorToRGB(props.GetBackgroundColor()), RGBColor(255, 0, 0));
  EXPECT_TRUE(none->isEnabled());
  EXPECT_GT(redPixels(), 0) << "the background is drawn";
  none->click();
  EXPECT_EQ(props.GetBackgroundColor(), clNone);
  // The button is enabled only while there is a colour to remove, so it goes grey again after its
  // own click.
  EXPECT_FALSE(none->isEnabled());
  EXPECT_EQ(redPixels(), 0) << "the background is gone";
}

// Each control must set its property and also enable or disable the fields that depend on it. The
// choices are made by index, so reordering a list changes what these lines select.
TEST_F(MainFormWindow, OptionControlsSetTheProperties) {
  TEquationProperties& props = form->Control().EquationProperties();
  Find<QComboBox>("cbBreakStyle")->setCurrentIndex(2);
  EXPECT_EQ(props.GetBreakStyle(), TLineBreakStyle::lbsDuplicate);
  // The choice for the minus sign is open to the user with the duplicating style and closed again
  // with the first one.
  EXPECT_TRUE(Find<QComboBox>("cbSubtractBreak")->isEnabled());
  Find<QComboBox>("cbBreakStyle")->setCurrentIndex(0);
  EXPECT_FALSE(Find<QComboBox>("cbSubtractBreak")->isEnabled());

  Find<QComboBox>("cbAutoWrapType")->setCurrentIndex(1);
  EXPECT_TRUE(Find<QLineEdit>("edtIndent")->isEnabled());
  Find<QLineEdit>("edtIndent")->setText(QStringLiteral("2em"));
  EXPECT_TRUE(props.GetIndent().IsEqual(TTeXSize::GetSize(2, TSizeDimension::sdEm)));
  Find<QLineEdit>("edtIndent")->setText(QStringLiteral("2e"));  // unreadable: kept
  EXPECT_TRUE(props.GetIndent().IsEqual(TTeXSize::GetSize(2, TSizeDimension::sdEm)));

  Find<QComboBox>("cbEqWidth")->setCurrentIndex(3);
  EXPECT_TRUE(Find<QLineEdit>("edtEqWidth")->isEnabled());
  // Setting the text is enough: the width applies as soon as it can be read, without Return.
  Find<QLineEdit>("edtEqWidth")->setText(QStringLiteral("100pt"));
  EXPECT_EQ(form->Control().DocumentWidthType(), TDocumentWidthType::dwtCustomSize);
  EXPECT_TRUE(form->Control().DocumentWidth().IsEqual(TTeXSize::GetSize(100, TSizeDimension::sdPoint)));

  Find<QCheckBox>("chkBreakChars")->click();
  EXPECT_TRUE(props.GetAutoBreakStyles().Contains(TAutoBreakStyle::absBreakOnChar));
  EXPECT_TRUE(Find<QLineEdit>("edtBreakChars")->isEnabled());

  Find<QCheckBox>("chkShowNonPrinting")->click();
  // The property is compared with the box's state and not with a fixed value, so the check holds
  // whichever state the box starts in.
  EXPECT_EQ(props.GetShowNonPrintingSymbols(), Find<QCheckBox>("chkShowNonPrinting")->isChecked());
  EXPECT_EQ(Find<QComboBox>("cbSpaceStyle")->isEnabled(), Find<QCheckBox>("chkShowNonPrinting")->isChecked());

  services.Answer = QColor(255, 0, 0);
  Find<QPushButton>("btnFontColor")->click();
  EXPECT_EQ(ColorToRGB(props.GetTextColor()), RGBColor(255, 0, 0));
  // With no answer ChooseColor returns false, as when the dialog is cancelled.
  services.Answer.reset();
  Find<QPushButton>("btnFontColor")->click();  // cancelled: kept
  EXPECT_EQ(ColorToRGB(props.GetTextColor()), RGBColor(255, 0, 0));

  Find<QCheckBox>("chkInline")->click();
  EXPECT_EQ(form->Control().DisplayInline(), Find<QCheckBox>("chkInline")->isChecked());
}

}  // namespace
}  // namespace formulant
