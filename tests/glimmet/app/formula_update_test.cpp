/*
 * Tests the updater that sits between a text box and a formula, using fake formulas that record
 * what they are given. Text goes one way through TextChanged or UpdateFormula into the formula,
 * which either takes it or returns an error that becomes the status. The other way, FormulaChanged
 * hands the formula's text to the box. A lock stops a change in one direction from setting off one
 * in the other, and it has to be released even after an exception.
 */
#include "glimmet/app/formula_update.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundations/text/unicode.h"

namespace formulant {
namespace {

// A formula that takes any text whose last "{" is closed; the error names the place of the
// open brace. It records what it was asked to read.
class FakeTarget : public TFormulaTarget {
 public:
  bool TrySetText(std::u16string_view AText, std::u16string& AError, int32_t& APosition) override {
    ++Reads;
    if (!Check(AText, AError, APosition)) return false;
    Shown = AText;
    return true;
  }
  // Shown changes after the whole list has passed, so a bad line leaves the old formula intact.
  // AIndex counts lines from 1.
  bool TrySetList(const std::vector<std::u16string>& ALines, int32_t& AIndex, std::u16string& AError,
                  int32_t& APosition) override {
    ++Reads;
    for (size_t i = 0; i < ALines.size(); ++i)
      if (!Check(ALines[i], AError, APosition)) {
        AIndex = static_cast<int32_t>(i) + 1;
        return false;
      }
    Shown.clear();
    for (const std::u16string& line : ALines) Shown += line + u"\r\n";
    return true;
  }
  std::u16string Text() const override { return Shown; }

  static bool Check(std::u16string_view AText, std::u16string& AError, int32_t& APosition) {
    // The last open brace decides. In \frac{1}{ it has index 8, and positions count from 1, so the
    // error is reported at 9.
    const size_t open = AText.rfind(u'{');
    if (open == std::u16string_view::npos || AText.find(u'}', open) != std::u16string_view::npos) return true;
    AError = u"Missing }";
    APosition = static_cast<int32_t>(open) + 1;
    return false;
  }

  std::u16string Shown = u"a";
  int Reads = 0;
};

TEST(FormulaUpdate, StatusNamesTheErrorItsLineAndPosition) {
  EXPECT_EQ(Utf16ToUtf8(ParseErrorStatus(u"Missing }", 0, 7)), "Missing } at position: 7");
  EXPECT_EQ(Utf16ToUtf8(ParseErrorStatus(u"Missing }", 2, 3)), "Missing } at position: 2:3");
}

TEST(FormulaUpdate, BadTextKeepsTheFormulaAndShowsWhere) {
  FakeTarget target;
  TFormulaUpdater updater(target);
  updater.SetLiveUpdate(true);
  updater.TextChanged(u"\\frac{1}{2}");
  EXPECT_EQ(Utf16ToUtf8(target.Shown), "\\frac{1}{2}");
  EXPECT_TRUE(updater.ErrorStatus().empty());

  updater.TextChanged(u"\\frac{1}{");
  EXPECT_EQ(Utf16ToUtf8(target.Shown), "\\frac{1}{2}");
  EXPECT_EQ(Utf16ToUtf8(updater.ErrorStatus()), "Missing } at position: 9");

  updater.TextChanged(u"\\frac{1}{3}");
  EXPECT_EQ(Utf16ToUtf8(target.Shown), "\\frac{1}{3}");
  EXPECT_TRUE(updater.ErrorStatus().empty());
}

TEST(FormulaUpdate, MultilineErrorNamesTheLine) {
  FakeTarget target;
  TFormulaUpdater updater(target);
  updater.SetMultiline(true);
  // The second line is y+{z, where the brace is the third character, hence 2:3. The position
  // starts afresh on the new line.
  updater.UpdateFormula(u"x\ny+{z");
  EXPECT_EQ(Utf16ToUtf8(updater.ErrorStatus()), "Missing } at position: 2:3");
  EXPECT_EQ(Utf16ToUtf8(target.Shown), "a");
  updater.UpdateFormula(u"x\ny");
  EXPECT_EQ(Utf16ToUtf8(target.Shown), "x\r\ny\r\n");
  EXPECT_TRUE(updater.ErrorStatus().empty());
  // An emptied text box empties the formula instead of failing on no lines.
  updater.UpdateFormula(u"");
  // The empty text reaches TrySetList as one empty line, and the fake ends it with a line break.
  EXPECT_EQ(Utf16ToUtf8(target.Shown), "\r\n");
  EXPECT_TRUE(updater.ErrorStatus().empty());
}

TEST(FormulaUpdate, WithoutLiveUpdateOnlyTheButtonReads) {
  FakeTarget target;
  TFormulaUpdater updater(target);
  updater.SetLiveUpdate(false);
  updater.TextChanged(u"b");
  updater.TextChanged(u"c");
  EXPECT_EQ(target.Reads, 0);
  EXPECT_EQ(Utf16ToUtf8(target.Shown), "a");
  updater.UpdateFormula(u"c");
  EXPECT_EQ(target.Reads, 1);
  EXPECT_EQ(Utf16ToUtf8(target.Shown), "c");
}

TEST(FormulaUpdate, FormulaChangeGoesToTheTextBoxWithoutBeingReadAgain) {
  FakeTarget target;
  TFormulaUpdater updater(target);
  updater.SetLiveUpdate(true);
  std::u16string box;
  // The text box reports its change at once, as a widget does.
  auto setText = [&](const std::u16string& AText) {
    box = AText;
    updater.TextChanged(box);
  };
  updater.UpdateFormula(u"{");
  ASSERT_FALSE(updater.ErrorStatus().empty());
  // Counted after the failed read, so that a further read set off by the text box callback shows
  // up below.
  const int reads = target.Reads;
  target.Shown = u"pasted";
  updater.FormulaChanged(setText);
  EXPECT_EQ(Utf16ToUtf8(box), "pasted");
  EXPECT_EQ(target.Reads, reads);
  // The text box now holds what is shown: the old error is gone.
  EXPECT_TRUE(updater.ErrorStatus().empty());
  EXPECT_FALSE(updater.Locked());

  // While the text is read, a change reported by the formula is its own echo.
  struct EchoTarget : FakeTarget {
    TFormulaUpdater* Updater = nullptr;
    int Echoes = 0;
    bool TrySetText(std::u16string_view AText, std::u16string& AError, int32_t& APosition) override {
      const bool ok = FakeTarget::TrySetText(AText, AError, APosition);
      Updater->FormulaChanged([&](const std::u16string&) { ++Echoes; });
      return ok;
    }
  } echo;
  TFormulaUpdater echoUpdater(echo);
  // The updater needs its target when it is built, so the pointer back is set afterwards, before
  // the first update uses it.
  echo.Updater = &echoUpdater;
  echoUpdater.UpdateFormula(u"q");
  EXPECT_EQ(echo.Echoes, 0);
  EXPECT_EQ(Utf16ToUtf8(echo.Shown), "q");
}

TEST(FormulaUpdate, LockIsReleasedWhenTheTargetThrows) {
  struct ThrowingTarget : FakeTarget {
    bool TrySetText(std::u16string_view, std::u16string&, int32_t&) override { throw std::runtime_error("broken"); }
  } target;
  TFormulaUpdater updater(target);
  EXPECT_THROW(updater.UpdateFormula(u"x"), std::runtime_error);
  EXPECT_FALSE(updater.Locked());
  int written = 0;
  // Shows the release by its effect as well: a lock left set would swallow this change, and
  // written would stay 0.
  updater.FormulaChanged([&](const std::u16string&) { ++written; });
  EXPECT_EQ(written, 1);
}

}  // namespace
}  // namespace formulant
