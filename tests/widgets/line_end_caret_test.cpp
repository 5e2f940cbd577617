// The caret in rows broken into lines, driven by real key and mouse events on the editor
// control (offscreen): the end of each line and the start of the next are two caret places,
// and wherever a key, a click or an edit leaves the caret, the control draws it where the next
// typed character goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "atoms/core/math_atom.h"
#include "atoms/core/view_info.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "editor/widgets/math_edit_control.h"
#include "foundations/units/math_round.h"
#include "tests/widgets/widget_test_support.h"

namespace formulant {
namespace {

using testing::LatexOf;

// A row of letters and breaks ('\n', typed as Enter).
struct RowCase {
  const char* Name;
  const char* Keys;
};
const RowCase kRows[] = {
    {"a break in the middle", "ab\ncd"},
    {"a break at the start", "\nab"},
    {"a break at the end", "ab\n"},
    {"two breaks in a row", "a\n\nb"},
    {"three breaks in a row", "abc\n\n\nd"},
    {"breaks at both ends", "\n\nab\n"},
    {"three breaks at the end", "a\n\n\n"},
    {"a longer first line", "abcd\nef\ng"},
    {"a break alone", "\n"},
};

// Where the row is typed: the main row or the slot of a structure the caret is put into.
struct SlotCase {
  const char* Name;
  const char16_t* Latex;  // inserted first; the caret stands in its \rootplaceholder
  bool ShowMarks = false;  // the breaks drawn as their marks
};
const SlotCase kSlots[] = {
    {"main row", nullptr},
    {"main row with the marks of breaks shown", nullptr, true},
    {"numerator", uR"(\frac{\rootplaceholder}{\placeholder})"},
    {"denominator", uR"(\frac{\placeholder}{\rootplaceholder})"},
    {"superscript", uR"(x^{\rootplaceholder})"},
    {"subscript", uR"(x_{\rootplaceholder})"},
    {"radicand", uR"(\sqrt{\rootplaceholder})"},
    {"matrix cell", uR"(\begin{matrix}\placeholder&\rootplaceholder\\\placeholder&\placeholder\end{matrix})"},
};

enum class Key { Left, Right, Home, End, Up, Down, CtrlHome, CtrlEnd };
const Key kKeys[] = {Key::Left, Key::Right, Key::Home, Key::End, Key::Up, Key::Down, Key::CtrlHome, Key::CtrlEnd};
const char* KeyName(Key AKey) {
  switch (AKey) {
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::Home: return "Home";
    case Key::End: return "End";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::CtrlHome: return "Ctrl+Home";
    case Key::CtrlEnd: return "Ctrl+End";
  }
  return "";
}

// The caret as the control draws it: x, the baseline and the height, in viewport pixels.
struct DrawnCaret {
  int X = 0, Baseline = 0, Height = 0;
  bool operator==(const DrawnCaret&) const = default;
};

class LineEndCaret : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WidgetTestApp();
    QApplication::setCursorFlashTime(0);
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    control = new TMathEditControl(window.get());
    layout->addWidget(control);
    layout->addWidget(new QLineEdit(window.get()));
    control->SetPixelsPerInch(96);
    window->resize(420, 420);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    control->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    QApplication::setCursorFlashTime(1000);
  }

  TMathEditViewModel& Model() { return control->Model(); }
  TMathSelection& Selection() { return Model().Document().Selection(); }
  int32_t Stop() { return Selection().Start(); }
  std::string Latex() { return LatexOf(Model().Document()); }

  // The caret rectangle the control reports to input methods: the one it paints.
  DrawnCaret Caret() {
    QApplication::processEvents();
    const QRect r = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return {r.left(), r.top() + MulDiv(r.height(), 4, 5), r.height()};
  }
  // A content point of the layout (x from the content's left, y from the first baseline) in
  // viewport pixels, as the view places the formula.
  QPoint Device(const TPoint& AContent) {
    TMathScrollModel& scroll = Model().Scroll();
    return {scroll.Zoomed(AContent.X - Model().ContentRect().Left) + scroll.GapX() -
                scroll.ZoomedOffset(TScrollType::sbHorz),
            scroll.Zoomed(AContent.Y + Model().Layout().Height) + scroll.GapY() -
                scroll.ZoomedOffset(TScrollType::sbVert)};
  }
  // The caret at a stop number, put there without a key.
  void PutCaret(int32_t ANumber) {
    Selection().SetNumbers(ANumber, ANumber);
    Model().UpdateCaret(false);
  }
  DrawnCaret CaretAt(int32_t ANumber) {
    PutCaret(ANumber);
    return Caret();
  }
  void Press(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
    QTest::keyClick(control, AKey, AModifiers);
    QApplication::processEvents();
  }
  void Press(Key AKey) {
    switch (AKey) {
      case Key::Left: return Press(Qt::Key_Left);
      case Key::Right: return Press(Qt::Key_Right);
      case Key::Home: return Press(Qt::Key_Home);
      case Key::End: return Press(Qt::Key_End);
      case Key::Up: return Press(Qt::Key_Up);
      case Key::Down: return Press(Qt::Key_Down);
      case Key::CtrlHome: return Press(Qt::Key_Home, Qt::ControlModifier);
      case Key::CtrlEnd: return Press(Qt::Key_End, Qt::ControlModifier);
    }
  }
  void Type(const char* AKeys) {
    for (const char* k = AKeys; *k; ++k) {
      if (*k == '\n')
        QTest::keyClick(control, Qt::Key_Return);
      else
        QTest::keyClicks(control, QString(QChar(*k)));
    }
    QApplication::processEvents();
  }
  void NewFormula() { Model().ClearAll(false, Model().DocumentWidthType(), Model().DocumentWidth(), false); }

  // The atom of the one character E in the formula, nullptr when none.
  TMathAtom* TheE() {
    TMathAtom* found = nullptr;
    Model().Document().List().IterateAtoms([&](TMathAtom* AAtom) {
      const auto* letter = dynamic_cast<const TMathAlphaAtom*>(AAtom);
      if (!letter || letter->Value() != 'E') return false;
      found = AAtom;
      return true;
    });
    return found;
  }
  // Where the E is drawn: its left edge on its baseline, and its right edge, in viewport pixels.
  struct DrawnAtom {
    QPoint LeftOnBaseline;
    int Right = 0;
  };
  DrawnAtom DrawnE() {
    Model().EnsureLayout();
    TMathAtom* e = TheE();
    if (!e) return {};
    const TCustomMathViewInfo* view = e->GetViewInfo();
    const TPoint at = view->GetPosition();
    const QPoint left = Device({at.X - view->BaseOffsetX(), at.Y});
    return {left, left.x() + view->LayoutData().Width};
  }

  // The caret stands where AWhere says; an E typed there is drawn with its left edge at the
  // caret, on the caret's baseline, and the caret then follows it on that line. Undo takes
  // the E away and gives the caret back, drawn as before. With AAnchor, a stop number before
  // the caret that the E does not move, both are measured from the caret at that stop (the
  // lines of a row move as a line that held nothing gets a character); without, in the view.
  // With APaste the E comes from the clipboard instead.
  void ExpectTypingLandsAtTheCaret(const std::string& AWhere, int32_t AAnchor = -1, bool APaste = false) {
    SCOPED_TRACE(AWhere);
    const std::string before = Latex();
    const int32_t stop = Stop();
    const DrawnCaret caret = Caret();
    const DrawnCaret anchor = AAnchor >= 0 ? CaretAt(AAnchor) : DrawnCaret{};
    PutCaret(stop);
    if (APaste) {
      QApplication::clipboard()->setText(QStringLiteral("E"));
      Press(Qt::Key_V, Qt::ControlModifier);
    } else {
      Type("E");
    }
    const DrawnCaret after = Caret();
    const DrawnAtom e = DrawnE();
    ASSERT_NE(TheE(), nullptr) << "an E was typed";
    const DrawnCaret anchorNow = AAnchor >= 0 ? CaretAt(AAnchor) : DrawnCaret{};
    // Beside structures the spacing of the atoms around the E may move it a little.
    const int slack = AAnchor >= 0 ? 1 : 2;
    EXPECT_LE(std::abs((e.LeftOnBaseline.x() - anchorNow.X) - (caret.X - anchor.X)), slack)
        << "the E starts at the caret";
    EXPECT_EQ(e.LeftOnBaseline.y() - anchorNow.Baseline, caret.Baseline - anchor.Baseline)
        << "the E stands on the caret's line";
    EXPECT_EQ(after.Baseline, e.LeftOnBaseline.y()) << "the caret after typing stays on the E's line";
    EXPECT_LE(std::abs(after.X - e.Right), 2) << "the caret after typing follows the E";
    PutCaret(stop + 1);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Latex(), before);
    EXPECT_EQ(Stop(), stop) << "undo gives the caret back";
    EXPECT_EQ(Caret(), caret) << "drawn where it was";
  }

  std::unique_ptr<QWidget> window;
  TMathEditControl* control = nullptr;
};

// One formula of the table: the row typed into its slot, its caret places and their lines.
struct Row {
  int32_t First = 0, Last = 0;     // the stop numbers of the row's first and last places
  std::vector<int> LineOf;         // by place (number - First): the line, from the row's keys
  std::vector<DrawnCaret> Drawn;   // by place
  int Lines = 0;
  int32_t Place(int32_t ANumber) const { return ANumber - First; }
  int32_t LineStart(int ALine) const {
    for (size_t i = 0; i < LineOf.size(); ++i)
      if (LineOf[i] == ALine) return First + static_cast<int32_t>(i);
    return -1;
  }
  int32_t LineEnd(int ALine) const {
    for (size_t i = LineOf.size(); i-- > 0;)
      if (LineOf[i] == ALine) return First + static_cast<int32_t>(i);
    return -1;
  }
};

TEST_F(LineEndCaret, EveryLineEndAndLineStartIsAPlaceTypingReachesFromEveryKeyAndClick) {
  int sampled = 0;
  for (const SlotCase& slot : kSlots) {
    for (const RowCase& rowCase : kRows) {
      SCOPED_TRACE(std::string(slot.Name) + ", " + rowCase.Name);
      NewFormula();
      Model().EquationProperties().SetShowNonPrintingSymbols(slot.ShowMarks);
      if (slot.Latex) {
        ASSERT_TRUE(Model().InsertLatexExpression(slot.Latex));
      }
      QApplication::processEvents();
      Row row;
      row.First = Stop();
      Type(rowCase.Keys);
      row.Last = Stop();
      const std::string keys = rowCase.Keys;

      // A place before each key of the row and one after the last: each break parts the end
      // of its line from the start of the next, and every line holds a place. The places of
      // a line are drawn on one baseline, each line under the one before.
      EXPECT_EQ(row.Last - row.First, static_cast<int32_t>(keys.size())) << "one caret place per key and one more";
      for (int32_t n = row.First; n <= row.Last; ++n) row.Drawn.push_back(CaretAt(n));
      row.LineOf.push_back(0);
      for (size_t i = 1; i < row.Drawn.size(); ++i) {
        const bool next = row.Drawn[i].Baseline != row.Drawn[i - 1].Baseline;
        if (next) {
          EXPECT_GT(row.Drawn[i].Baseline, row.Drawn[i - 1].Baseline) << "place " << i << " on the next line";
        } else {
          EXPECT_GE(row.Drawn[i].X, row.Drawn[i - 1].X) << "place " << i << " after the one before";
        }
        row.LineOf.push_back(row.LineOf.back() + (next ? 1 : 0));
      }
      row.Lines = row.LineOf.back() + 1;
      EXPECT_EQ(row.Lines, 1 + std::count(keys.begin(), keys.end(), '\n')) << "a line after each break";
      if (row.Last - row.First == static_cast<int32_t>(keys.size())) {
        // The place before each key is on the line that the breaks before it make.
        int line = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
          EXPECT_EQ(row.LineOf[i], line) << "place " << i;
          if (keys[i] == '\n') ++line;
        }
      }

      // Every key from every place: where it leaves the caret, typing lands.
      for (int32_t from = row.First; from <= row.Last; ++from) {
        const int fromLine = row.LineOf[row.Place(from)];
        for (const Key key : kKeys) {
          // The keys that leave the row are each tried from some places only.
          const bool inRow = (key != Key::CtrlHome && key != Key::CtrlEnd) &&
                             !(key == Key::Left && from == row.First) && !(key == Key::Right && from == row.Last) &&
                             !(key == Key::Up && fromLine == 0) && !(key == Key::Down && fromLine == row.Lines - 1);
          if (!inRow && (from - row.First) % 3 != 0) continue;
          SCOPED_TRACE(std::string(KeyName(key)) + " from place " + std::to_string(from - row.First));
          PutCaret(from);
          Press(key);
          const int32_t to = Stop();
          switch (key) {
            case Key::Left:
              if (inRow) {
                EXPECT_EQ(to, from - 1);
              }
              break;
            case Key::Right:
              if (inRow) {
                EXPECT_EQ(to, from + 1);
              }
              break;
            case Key::Home: EXPECT_EQ(to, row.LineStart(fromLine)); break;
            case Key::End: EXPECT_EQ(to, row.LineEnd(fromLine)); break;
            case Key::Up:
            case Key::Down:
              if (inRow) {
                // Onto the next line in that direction, at its place nearest in x.
                const int target = key == Key::Up ? fromLine - 1 : fromLine + 1;
                if (to < row.First || to > row.Last) {
                  ADD_FAILURE() << "the caret left the row";
                  break;
                }
                EXPECT_EQ(row.LineOf[row.Place(to)], target);
                int best = INT32_MAX;
                for (int32_t n = row.LineStart(target); n <= row.LineEnd(target); ++n)
                  best = std::min(best, std::abs(row.Drawn[row.Place(n)].X - row.Drawn[row.Place(from)].X));
                EXPECT_EQ(std::abs(row.Drawn[row.Place(to)].X - row.Drawn[row.Place(from)].X), best);
              }
              break;
            case Key::CtrlHome:
            case Key::CtrlEnd: break;
          }
          if (to >= row.First && to <= row.Last) {
            EXPECT_EQ(Caret(), row.Drawn[row.Place(to)]);
          }
          ExpectTypingLandsAtTheCaret("after the key", to >= row.First && to <= row.Last ? row.First : -1);
          ++sampled;
        }
      }

      // A click right of each line's end puts the caret at that end; a click below the main
      // row's last line, at the last line's end.
      const int rightmost = std::max_element(row.Drawn.begin(), row.Drawn.end(), [](auto& a, auto& b) {
                              return a.X < b.X;
                            })->X;
      const int leftmost = std::min_element(row.Drawn.begin(), row.Drawn.end(), [](auto& a, auto& b) {
                             return a.X < b.X;
                           })->X;
      // (A row of breaks alone in a structure has no width to click in.)
      for (int l = 0; l < row.Lines && (!slot.Latex || rightmost > leftmost); ++l) {
        SCOPED_TRACE("a click right of line " + std::to_string(l));
        const DrawnCaret end = row.Drawn[row.Place(row.LineEnd(l))];
        // Inside a structure, right of the line within the structure's widest line, and just
        // before the end of that line itself.
        const int room = slot.Latex ? (rightmost - end.X) / 2 : 3 * end.Height;
        PutCaret(row.First);
        QTest::mouseClick(control->viewport(), Qt::LeftButton, {},
                          QPoint(end.X + (room > 1 ? room : -1), end.Baseline - end.Height / 3));
        EXPECT_EQ(Stop(), row.LineEnd(l));
        ExpectTypingLandsAtTheCaret("after the click", row.First);
      }
      if (!slot.Latex) {
        const DrawnCaret end = row.Drawn.back();
        PutCaret(row.First);
        QTest::mouseClick(control->viewport(), Qt::LeftButton, {},
                          QPoint(end.X + 2 * end.Height, end.Baseline + end.Height));
        EXPECT_EQ(Stop(), row.Last) << "a click below the last line";
        ExpectTypingLandsAtTheCaret("after a click below the last line", row.First);
      }

      // The edits that leave the caret at a line's end or start: Delete at a line's end and
      // Backspace at the next line's start join the lines, and undo, redo and a paste leave
      // the caret where typing lands too.
      for (int l = 0; l + 1 < row.Lines; ++l) {
        SCOPED_TRACE("edits at the end of line " + std::to_string(l));
        const std::string whole = Latex();
        PutCaret(row.LineEnd(l));
        Press(Qt::Key_Delete);
        EXPECT_EQ(Stop(), row.LineEnd(l));
        // (A structure around the row may move as its row loses a line.)
        if (!slot.Latex) {
          EXPECT_EQ(Caret(), row.Drawn[row.Place(row.LineEnd(l))]) << "Delete keeps the caret at the line's end";
        }
        ExpectTypingLandsAtTheCaret("after Delete", row.First);
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Latex(), whole);
        ExpectTypingLandsAtTheCaret("after undoing Delete", row.First);
        PutCaret(row.LineStart(l + 1));
        Press(Qt::Key_Backspace);
        EXPECT_EQ(Stop(), row.LineEnd(l)) << "Backspace leaves the caret where the line ended";
        ExpectTypingLandsAtTheCaret("after Backspace", row.First);
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Latex(), whole);
        EXPECT_EQ(Stop(), row.LineStart(l + 1));
        EXPECT_EQ(Caret(), row.Drawn[row.Place(row.LineStart(l + 1))]) << "undo gives the next line's start back";
        Press(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_NE(Latex(), whole) << "the Backspace is done again";
        ExpectTypingLandsAtTheCaret("after redoing Backspace", row.First);
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Latex(), whole);
        ExpectTypingLandsAtTheCaret("after undoing Backspace", row.First);
        // A paste at the line's end goes there, and the caret follows it.
        PutCaret(row.LineEnd(l));
        ExpectTypingLandsAtTheCaret("a paste at the line's end", row.First, true);
        EXPECT_EQ(Latex(), whole);
      }
    }
  }
  EXPECT_GT(sampled, 0);
}

}  // namespace
}  // namespace formulant
