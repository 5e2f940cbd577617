// A paste the editor refuses says why in an error box (through the prompter), in the current
// language, whichever way it came, and leaves the formula as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>

#include <memory>
#include <string>

#include "foundations/text/math_error.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "tests/support/text.h"
#include "tests/ui/editor_action_fixture.h"
#include "tests/ui/scripted_file_prompter.h"
#include "ui/actions/general/edit_actions.h"
#include "ui/actions/general/paste_refusal.h"

namespace formulant {
namespace {

using testing::FormulaBytes;

// Adds to the editor fixture two things the tests need: real key events, and a prompter that
// records each error box instead of showing it. The tests then compare what was recorded with the
// text they build themselves from the string tables.
class PasteRefusal : public testing::EditorActionTest {
 protected:
  void TearDown() override {
    // The language is shared by the whole process and the first test ends in Russian, so it is put
    // back here; otherwise later tests that expect English texts would fail depending on their
    // order.
    SetMathLanguage(TMathEngUSLanguage::Class());
    EditorActionTest::TearDown();
  }
  // A key pressed and released in the editor.
  void Key(int AKey, Qt::KeyboardModifiers AModifiers) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, AKey, AModifiers);
      // sendEvent delivers at once, without the event queue, so a paste started by the key has
      // finished and its error is recorded when Key returns.
      QApplication::sendEvent(control.get(), &event);
    }
  }
  testing::ScriptedFilePrompter prompter;
};

// A MathML text nested deeper than a formula may be.
QByteArray TooDeepMathML() {
  QByteArray text("<math>");
  // The opening and closing tags must be equal in number, so that the text stays well formed and
  // its depth is the only ground for refusing it.
  for (int i = 0; i < 300; ++i) text += "<msqrt>";
  text += "<mi>x</mi>";
  for (int i = 0; i < 300; ++i) text += "</msqrt>";
  return text + "</math>";
}

TEST_F(PasteRefusal, TheBoxGivesTheReasonInTheLanguageAndTheFormulaStays) {
  enum class Way { Action, CtrlV, ShiftInsert };
  struct Case {
    const char* Name;
    const char* Format;  // the clipboard's format; "text" for plain text
    QByteArray Data;
    TMathTextPasteFormat TextFormat;
    std::optional<TMathErrorId> Why;  // nothing: the clipboard holds no formula that reads
    std::u16string Argument;
  };
  const Case cases[] = {
      {"too deep", "text", TooDeepMathML(), TMathTextPasteFormat::mtpfAutoDetect, TMathErrorId::meNestedTooDeeply, u""},
      {"MathML the reader refuses", "MathML", QByteArray("<math><mfrac><mi>a</mi></mfrac></math>"),
       TMathTextPasteFormat::mtpfAutoDetect, TMathErrorId::meMathMLInvalidChildrensCount, u"mfrac"},
      {"MathML that is no XML", "MathML", QByteArray("<math><mi>m</math>"), TMathTextPasteFormat::mtpfAutoDetect,
       std::nullopt, u""},
      {"LaTeX that does not read", "text", QByteArray("\\frac{1}{"), TMathTextPasteFormat::mtpfLatex,
       TMathErrorId::meBraceDoNotClose, u""},
      {"damaged native", "Velmora Math Equation", QByteArray("not a formula at all"),
       TMathTextPasteFormat::mtpfAutoDetect, TMathErrorId::meInvalidHeader, u""},
  };
  auto paste = Make<TMathActionPaste>();
  // Connected once, before the language loop, so the Russian boxes come through the same
  // connection as the English ones and their text has to be looked up at the time of the refusal.
  const TConnection reporting = ReportRefusedPastes(*control);
  Load(u"\\sqrt{a}+b");
  CaretAfterAll();
  // One snapshot serves all 30 pastes (2 languages, 5 cases, 3 ways), since none of them may
  // change a byte of the formula.
  const TBytes before = FormulaBytes(Doc());
  for (const TMathLanguageClass* language : {TMathEngUSLanguage::Class(), TMathRusLanguage::Class()}) {
    SetMathLanguage(language);
    const bool russian = language == TMathRusLanguage::Class();
    for (const Case& c : cases) {
      for (const Way way : {Way::Action, Way::CtrlV, Way::ShiftInsert}) {
        SCOPED_TRACE(std::string(c.Name) + (russian ? " in Russian, " : ", ") + std::to_string(int(way)));
        // The clipboard takes ownership of the data in setMimeData, so a new object is made for
        // each paste and is not deleted here.
        auto* data = new QMimeData;
        if (std::string_view(c.Format) == "text")
          data->setText(QString::fromUtf8(c.Data));
        else
          data->setData(QString::fromUtf8(c.Format), c.Data);
        QGuiApplication::clipboard()->setMimeData(data);
        // Set for every case, because the LaTeX case would otherwise leave its format behind for
        // the cases after it.
        control->Clipboard().Settings().TextPasteFormat = c.TextFormat;
        const size_t errors = prompter.Errors.size();
        switch (way) {
          case Way::Action: EXPECT_TRUE(Run(*paste)); break;
          case Way::CtrlV: Key(Qt::Key_V, Qt::ControlModifier); break;
          case Way::ShiftInsert: Key(Qt::Key_Insert, Qt::ShiftModifier); break;
        }
        // Errors pile up over the loops, so the count before the paste tells whether exactly one
        // box was added. This is an ASSERT because back() is read below and must not be called on
        // an empty vector.
        ASSERT_EQ(prompter.Errors.size(), errors + 1);
        // Without an error id the general clipboard text is expected. With an argument the numbers
        // 2 and 1 are filled in as well: the mfrac case needs two children and has one.
        const std::u16string reason =
            !c.Why ? GetMathString(kStrTheClipboardHoldsNoFormulaThat)
            : c.Argument.empty() ? MathErrorText(*c.Why)
                                 : FormatMathMessage(MathErrorText(*c.Why), {2, 1, c.Argument});
        ASSERT_FALSE(reason.empty());
        EXPECT_EQ(prompter.Errors.back().Caption, GetMathString(kStrError));
        EXPECT_EQ(prompter.Errors.back().Text, FormatMathString(kStrErrorPastingFromTheClipboard, {reason}))
            << testing::U8(prompter.Errors.back().Text);
        EXPECT_EQ(FormulaBytes(Doc()), before);
      }
    }
  }
  // The box is in the language of the moment.
  EXPECT_NE(prompter.Errors.front().Text, prompter.Errors.back().Text);
  // rfind with position 0 can only match at the very start, so this checks the beginning of the
  // first, English, box.
  EXPECT_EQ(prompter.Errors.front().Text.rfind(u"Error pasting from the clipboard.", 0), 0u);
}

// A paste that reads says nothing; one into a read-only control says nothing either (the
// action is off and the key does nothing).
TEST_F(PasteRefusal, APasteThatReadsOrCannotRunShowsNoBox) {
  const TConnection reporting = ReportRefusedPastes(*control);
  Load(u"a");
  CaretAfterAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("<math><mi>m</mi></math>"));
  Key(Qt::Key_V, Qt::ControlModifier);
  // The a that was loaded and the pasted m make two atoms, which proves that the paste really ran.
  EXPECT_EQ(Doc().List().Count(), 2);
  // The same fraction is refused with a box in the test above, so the silence here comes from the
  // read-only state and not from the content.
  QGuiApplication::clipboard()->setText(QStringLiteral("<math><mfrac><mi>a</mi></mfrac></math>"));
  control->Model().SetReadOnly(true);
  Key(Qt::Key_V, Qt::ControlModifier);
  // Checked once at the end, so it covers both the successful paste and the ignored one.
  EXPECT_TRUE(prompter.Errors.empty());
}

}  // namespace
}  // namespace formulant
