// Seeded random edit sequences on generated formulas: after any mix of commands, undos and
// redos, undoing everything gives back the stream bytes the document had before its first
// recorded command, and redoing everything the bytes it had at the end. The sanitizer build
// runs the same sequences, so a record that points at a freed atom or an atom owned twice
// shows there.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/radical/radical.h"
#include "editor/document/edit_document.h"
#include "editor/document/undo_action_guard.h"
#include "foundations/text/math_error.h"
#include "tests/editor/edit_document_test_util.h"

namespace formulant {
namespace {

using testing::EditDocument;
using testing::OwnersConsistent;
using testing::StreamBytes;

// One engine feeds every choice of a run, so adding or removing a single draw changes all that
// follows for a seed. The engine's numbers are fixed by the C++ standard but the distribution's
// are not, so a failing seed is sure to repeat only with the same standard library.
class TRandom {
 public:
  explicit TRandom(uint32_t ASeed) : FEngine(ASeed) {}
  // 0 .. ACount - 1 (0 for an empty range).
  int32_t Below(int32_t ACount) {
    // A distribution from 0 to -1 would be undefined behaviour, and callers do pass counts of
    // zero, such as the item count of an atom without items. No number is drawn then.
    if (ACount <= 0) return 0;
    return std::uniform_int_distribution<int32_t>(0, ACount - 1)(FEngine);
  }
  bool Chance(int APercent) { return Below(100) < APercent; }
  template <typename T>
  T Pick(const std::vector<T>& AItems) {
    return AItems[static_cast<size_t>(Below(static_cast<int32_t>(AItems.size())))];
  }

 private:
  std::mt19937 FEngine;
};

// A formula of letters, digits, operators, scripts, groups, fractions, roots, boxes, fences
// and small matrices, nested up to ADepth.
std::u16string Formula(TRandom& ARandom, int ADepth) {
  // The space after a command name ends the name; without it \alpha followed by the leaf a would
  // read as one command, \alphaa.
  static const std::vector<std::u16string> kLeaves = {u"a", u"b", u"x", u"y", u"1", u"23", u"+", u"-", u"=",
                                                      u"\\alpha ", u"\\sin ", u"\\text{ab}", u"\\quad "};
  std::u16string s;
  const int count = 1 + ARandom.Below(4);
  for (int i = 0; i < count; ++i) {
    // At depth 0 no number is drawn and the piece is a leaf, which ends the recursion. Above that,
    // 0 and 9 both fall to the default, so about two pieces in ten are leaves.
    const int kind = ADepth > 0 ? ARandom.Below(10) : 0;
    switch (kind) {
      case 1: s += u"\\frac{" + Formula(ARandom, ADepth - 1) + u"}{" + Formula(ARandom, ADepth - 1) + u"}"; break;
      // The index is made at depth 0 and so of leaves, none of which holds a bracket that would
      // close it early.
      case 2: s += u"\\sqrt[" + Formula(ARandom, 0) + u"]{" + Formula(ARandom, ADepth - 1) + u"}"; break;
      case 3: s += u"{" + Formula(ARandom, ADepth - 1) + u"}^{" + Formula(ARandom, ADepth - 1) + u"}"; break;
      case 4: s += u"x_{" + Formula(ARandom, ADepth - 1) + u"}^{" + Formula(ARandom, 0) + u"}"; break;
      case 5: s += u"\\boxed{" + Formula(ARandom, ADepth - 1) + u"}"; break;
      case 6: s += u"\\left(" + Formula(ARandom, ADepth - 1) + u"\\right)"; break;
      case 7:
        s += u"\\begin{pmatrix}" + Formula(ARandom, 0) + u"&" + Formula(ARandom, 0) + u"\\\\" + Formula(ARandom, 0) +
             u"&" + Formula(ARandom, 0) + u"\\end{pmatrix}";
        break;
      case 8: s += u"{" + Formula(ARandom, ADepth - 1) + u"}"; break;
      default: s += ARandom.Pick(kLeaves); break;
    }
  }
  return s;
}

std::vector<TMathAtom*> AllAtoms(TMathEditDocument& ADoc) {
  std::vector<TMathAtom*> atoms;
  // Collects borrowed pointers into the document. They hold until an edit frees atoms, so each
  // edit takes a fresh list and keeps none for the next step.
  ADoc.List().IterateAtoms([&atoms](TMathAtom* AAtom) {
    atoms.push_back(AAtom);
    return false;
  });
  return atoms;
}

template <typename T>
std::vector<T*> AtomsOf(TMathEditDocument& ADoc) {
  std::vector<T*> found;
  for (TMathAtom* atom : AllAtoms(ADoc))
    if (auto* typed = dynamic_cast<T*>(atom)) found.push_back(typed);
  return found;
}

TMathChildType AnyChildType(TRandom& ARandom) { return static_cast<TMathChildType>(ARandom.Below(8)); }

// One matrix edit through the primitives, as the matrix commands make them.
bool MatrixEdit(TMathEditDocument& ADoc, TRandom& ARandom) {
  const std::vector<TMathMatrixAtom*> matrices = AtomsOf<TMathMatrixAtom>(ADoc);
  if (matrices.empty()) return false;
  TMathMatrixAtom* m = ARandom.Pick(matrices);
  // The primitives below run inside the action opened here, unlike the commands of
  // MatrixCommandEdit, which are called without a guard. It comes after the test for matrices, so
  // a formula without one opens no action.
  TUndoActionGuard guard(ADoc, TMathUndoType::mutInsert);
  // Rows and row lines are addressed in one range of entries, and columns and column lines
  // likewise. The index is not matched to the kind, so a row deletion can be aimed at a line; the
  // limit that keeps the last row counts real rows with GetRowCount.
  const int32_t entries = m->RowEntryCount();
  const int32_t columns = m->Columns().Count();
  bool done = false;
  switch (ARandom.Below(6)) {
    case 0:
      if (m->GetRowCount() > 1) done = ADoc.DoDeleteRow(m, ARandom.Below(entries));
      break;
    case 1: done = ADoc.DoAddRow(m, ARandom.Below(entries + 1), {}, TAtomAlign::aaLeft, TTeXSize::Default()); break;
    case 2:
      if (m->Columns().ColumnsCount() > 1) done = ADoc.DoDeleteColumn(m, ARandom.Below(columns));
      break;
    case 3: {
      TMathAtomArray cells;
      done = ADoc.DoAddColumn(m, ARandom.Below(columns + 1), std::move(cells), TAtomAlign::aaRight);
      break;
    }
    case 4:
      done = ARandom.Chance(50) ? ADoc.DoAddRowLine(m, ARandom.Below(entries + 1), TMatrixLineStyle::mlsSolidLine,
                                                    TTeXSize::Default())
                                : ADoc.DoDeleteRowLine(m, ARandom.Below(entries));
      break;
    default:
      done = ARandom.Chance(50) ? ADoc.DoAddColumnLine(m, ARandom.Below(columns + 1), TMatrixLineStyle::mlsDashLine)
                                : ADoc.DoDeleteColumnLine(m, ARandom.Below(columns));
      break;
  }
  // The stops were counted before the edit, so they are rebuilt first; the selection then goes to
  // 0, a number that does not depend on what was edited. Both happen before the guard ends its
  // scope.
  ADoc.UpdateStops(&ADoc.List());
  ADoc.Selection().SetNumbers(0, 0);
  return done;
}

// One matrix command, with indexes that may lie one past the valid range.
bool MatrixCommandEdit(TMathEditDocument& ADoc, TRandom& ARandom) {
  const std::vector<TMathMatrixAtom*> matrices = AtomsOf<TMathMatrixAtom>(ADoc);
  if (matrices.empty()) return false;
  TMathMatrixAtom* m = ARandom.Pick(matrices);
  // With 2 entries this draws 0 to 3, and one less in about a tenth of the cases, so -1 to 3 in
  // all, which exercises the range checks of the commands. The column is never negative.
  const int32_t row = ARandom.Below(m->RowEntryCount() + 2) - (ARandom.Chance(10) ? 1 : 0);
  const int32_t column = ARandom.Below(m->Columns().Count() + 2);
  const TMatrixLinePropRecord line{static_cast<TMatrixLineStyle>(ARandom.Below(4)),
                                   TTeXSize::GetSize(ARandom.Below(3), TSizeDimension::sdPoint), ARandom.Chance(50),
                                   static_cast<TColor>(ARandom.Below(0x1000000))};
  switch (ARandom.Below(15)) {
    case 0: return ADoc.AddMatrixRow(m, row);
    case 1: return m->GetRowCount() > 1 && ADoc.DeleteMatrixRow(m, row);
    case 2: return ADoc.AddMatrixColumn(m, column);
    case 3: return m->Columns().ColumnsCount() > 1 && ADoc.DeleteMatrixColumn(m, column);
    case 4: return ADoc.AddMatrixRowLine(m, row, line.LineStyle);
    case 5: return ADoc.AddMatrixRowLineEx(m, row, line);
    case 6: return ADoc.DeleteMatrixRowLine(m, row);
    case 7: return ADoc.AddMatrixColumnLine(m, column, line.LineStyle);
    case 8: return ADoc.AddMatrixColumnLineEx(m, column, line);
    case 9: return ADoc.DeleteMatrixColumnLine(m, column);
    case 10: return ADoc.ChangeMatrixColumnAlign(m, column, static_cast<TAtomAlign>(ARandom.Below(4)));
    case 11: return ADoc.ChangeMatrixColumnLineProperties(m, column, line, ARandom.Chance(50), ARandom.Chance(50));
    case 12: return ADoc.ChangeMatrixRowExtraSpace(m, row, TTeXSize::GetSize(ARandom.Below(4), TSizeDimension::sdEm));
    case 13: return ADoc.ChangeMatrixRowAlign(m, row, static_cast<TAtomAlign>(ARandom.Below(4)));
    default: return ADoc.ChangeMatrixRowLineProperties(m, row, line, ARandom.Chance(50), ARandom.Chance(50));
  }
}

// Reads LaTeX-mode text with the pack's reader, as the editor control's helper does.
class TRandomEditHelper : public TCustomEditDocumentHelper {
 public:
  bool ConvertLatex(std::u16string_view S, bool, TMathAtomArray& Atoms) const override {
    // Taking index 0 each time keeps the atoms in reading order and empties the temporary list, so
    // nothing handed to Atoms is still in it when it is destroyed.
    auto list = testing::ReadLatex(S);
    while (list->Count() > 0) Atoms.push_back(list->ExtractAtom(0, false));
    return true;
  }
};

// One property, font-style, variant, root-property or conversion command on a random atom
// or on the selection.
bool StyleEdit(TMathEditDocument& ADoc, TRandom& ARandom) {
  // The atom is not matched to the command, so ChangeSqrtShifts may be given a letter or
  // ChangeBoxedLineColor a matrix. Whatever a command then does, undo must be able to take it
  // back.
  TMathAtom* atom = ARandom.Pick(AllAtoms(ADoc));
  const auto color = static_cast<TColor>(ARandom.Below(0x1000000));
  const TTeXSize size = TTeXSize::GetSize(ARandom.Below(5), TSizeDimension::sdPoint);
  const TRootPropertyParts parts = TRootPropertyParts::FromBits(static_cast<uint8_t>(1 + ARandom.Below(3)));
  const auto variant = static_cast<TMathVariant>(ARandom.Below(4));
  const auto style = ARandom.Chance(50) ? TFontStyle::fsBold : TFontStyle::fsItalic;
  switch (ARandom.Below(20)) {
    case 0: return ADoc.ChangeVariant(atom, variant);
    case 1: return ADoc.ChangeFractionType(atom, static_cast<TFractionType>(ARandom.Below(8)));
    case 2: return ADoc.ChangeFencedDelimiters(atom, u'[', ARandom.Chance(50) ? u']' : u'|', {u';'});
    case 3: return ADoc.ChangeBoxedUseTextColor(atom, ARandom.Chance(50));
    case 4: return ADoc.ChangeBoxedLineColor(atom, color);
    case 5: return ADoc.ChangeAlignScripts(atom, ARandom.Chance(50));
    case 6: return ADoc.ChangeLimitsLocation(atom, static_cast<TMathLimitsPosition>(ARandom.Below(3)));
    case 7: return ADoc.ChangeSqrtShifts(atom, size, TTeXSize::Default());
    case 8: {
      TMatrixSpacingRecord spacing;
      spacing.RowGap = size;
      return ADoc.ChangeMatrixPropertiesEx(atom, static_cast<TMatrixAlign>(ARandom.Below(3)),
                                           static_cast<TMatrixStyleConversion>(ARandom.Below(4)), spacing,
                                           {size, ARandom.Chance(50), color}, ARandom.Chance(50), ARandom.Chance(50));
    }
    case 9: return ADoc.ApplyFontStyle(ARandom.Chance(50), ARandom.Chance(60), style);
    case 10: return ADoc.ApplyVariant(ARandom.Chance(50), variant);
    case 11: return ADoc.ApplyColor(ARandom.Chance(50), ARandom.Chance(30), color, parts);
    case 12: return ADoc.ApplyMathStyle(ARandom.Chance(50), ARandom.Chance(30),
                                        static_cast<TMathStyle>(ARandom.Below(4)), parts);
    case 13: return ADoc.ApplyFontSize(ARandom.Chance(50), ARandom.Chance(30), static_cast<TMathSize>(ARandom.Below(3)),
                                       TMathSizeEx::GetSizeEx(1 + ARandom.Below(3), TSizeDimension::sdEm), parts);
    case 14: return ADoc.ApplyRootProperties(ARandom.Chance(50), ADoc.GetSelectionRootProperties());
    case 15: return ADoc.ChangeAtomFontname(atom, ARandom.Chance(30), u"Serif Math", parts);
    case 16: return ADoc.ChangeAtomBackground(atom, ARandom.Chance(30), color, parts);
    case 17:
      // A copy changes nothing.
      (void)ADoc.SelectionAsDocument();
      return false;
    default: return ADoc.ConvertLatex(ARandom.Chance(50));
  }
}

// One property or text change through the primitives.
bool PropertyEdit(TMathEditDocument& ADoc, TRandom& ARandom) {
  TMathAtom* atom = ARandom.Pick(AllAtoms(ADoc));
  TUndoActionGuard guard(ADoc, TMathUndoType::mutChangeProperty);
  // The text test comes before the draw, so an atom without base text goes on to the colour
  // change. One with the text ab is tried with ab7 in about half of the cases.
  if (!atom->GetBaseText().empty() && ARandom.Chance(50))
    return ADoc.TryChangeBaseText(atom, atom->GetBaseText() + u"7");
  return ADoc.TryChangeRootProperty(atom, TMathAtomRootProperty::mrpColor, BothRootPropertyParts(),
                                    ColorToBytes(static_cast<TColor>(ARandom.Below(0x1000000))), ARandom.Chance(20));
}

// One structural command on a random target.
bool StructuralEdit(TMathEditDocument& ADoc, TRandom& ARandom) {
  TMathAtom* atom = ARandom.Pick(AllAtoms(ADoc));
  switch (ARandom.Below(12)) {
    case 0: return ADoc.GroupCurrent();
    case 1: return ADoc.UngroupCurrent();
    case 2: return ADoc.Group(ADoc.Selection().GetSelectionProperties(), ARandom.Chance(50));
    case 3: return ADoc.SwapScripts(atom);
    case 4: return ADoc.RemoveChild(atom, AnyChildType(ARandom));
    case 5: return ADoc.RemoveChildSafety(atom, AnyChildType(ARandom));
    case 6: return ADoc.AddChild(atom, AnyChildType(ARandom));
    // For an atom with 2 items the index to add at runs from 0 to 2 and the one to delete from 0
    // to 1. Without items Below(0) gives 0, so the deletion is asked for an argument that is not
    // there.
    case 7: return ADoc.AddArgument(atom, ARandom.Below(atom->GetChildCount(TMathChildType::mctItem) + 1));
    case 8: return ADoc.DeleteArgument(atom, ARandom.Below(atom->GetChildCount(TMathChildType::mctItem)));
    case 9: return ADoc.ExtractBase(atom);
    case 10: return ADoc.ExtractChild(atom, AnyChildType(ARandom), 0);
    default: {
      const std::vector<TMathSqrtAtom*> roots = AtomsOf<TMathSqrtAtom>(ADoc);
      return !roots.empty() && ADoc.RemoveDegree(ARandom.Pick(roots));
    }
  }
}

// One content command: typing in one of the input modes, a string, an expression, a
// deletion or the code-point toggle.
bool ContentEdit(TMathEditDocument& ADoc, TRandom& ARandom) {
  static const std::vector<char16_t> kChars = {u'a', u'x', u'7', u'+', u'=', u'(', u' ', u'F', u'2'};
  static const std::vector<TMathInputMode> kModes = {TMathInputMode::mimNormal, TMathInputMode::mimNormal,
                                                     TMathInputMode::mimLatex, TMathInputMode::mimText,
                                                     TMathInputMode::mimFunction};
  // The results of the commands below are not used; the step counts as a change when the stream
  // bytes differ afterwards.
  const TBytes before = StreamBytes(ADoc);
  switch (ARandom.Below(9)) {
    case 0:
    case 1:
      ADoc.SetInputMode(ARandom.Pick(kModes));
      ADoc.InsertChar(ARandom.Pick(kChars));
      break;
    case 2: ADoc.InsertString(ARandom.Chance(50) ? u"ab+1" : u"2211"); break;
    case 3: {
      static const std::vector<std::u16string> kTemplates = {u"\\frac{\\rootplaceholder}{y}", u"\\sqrt{x}", u"(a)"};
      std::unique_ptr<TMathAtomList> expression = testing::ReadLatex(ARandom.Pick(kTemplates));
      ADoc.InsertExpression(*expression);
      break;
    }
    case 4: ADoc.DeleteChar(ARandom.Chance(50)); break;
    case 5: ADoc.DeleteWord(ARandom.Chance(50)); break;
    case 6: ADoc.DeleteCurrentSelection(); break;
    case 7: ADoc.PerformReplaceCode(); break;
    default: {
      TMathAtom* atom = ARandom.Pick(AllAtoms(ADoc));
      ADoc.DeleteAtom(atom, ARandom.Chance(50), true);
      break;
    }
  }
  // The mode outlives the call, so it is set back; otherwise a later InsertString would run in the
  // mode drawn here.
  ADoc.SetInputMode(TMathInputMode::mimNormal);
  return StreamBytes(ADoc) != before;
}

TEST(RandomEdit, UndoAllAndRedoAllGiveBackTheStreamBytes) {
  constexpr int kSeeds = 8;
  constexpr int kSteps = 70;
  int changed = 0;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    TRandom random(seed);
    const std::u16string latex = Formula(random, 3);
    auto doc = EditDocument(latex);
    TRandomEditHelper helper;
    doc->SetHelper(&helper);
    // This baseline moves: it is replaced when a command records into an empty undo list, because
    // that action is then the oldest one an undo can reach.
    TBytes initial = StreamBytes(*doc);
    for (int step = 0; step < kSteps; ++step) {
      SCOPED_TRACE(step);
      // The shares in percent: 12 undo, 6 redo, 4 matrix, 6 property, 12 style, 26 content and 34
      // structural.
      const int what = random.Below(100);
      if (what < 12) {
        // Called without asking CanUndo, so an undo with nothing recorded is part of the sequence,
        // and so is such a redo below.
        doc->Undo();
        continue;
      }
      if (what < 18) {
        doc->Redo();
        continue;
      }
      // A random caret or selection for the command. Only what a command records can come
      // back, so a command that records nothing leaves the numbers as they were.
      const int32_t oldStart = doc->Selection().Start();
      const int32_t oldEnd = doc->Selection().End();
      const int32_t actions = doc->UndoList().Count();
      const int32_t total = doc->Selection().TotalStops();
      const int32_t start = random.Below(total);
      // The second number is drawn freely and may lie before the first, so selections run in both
      // directions; in the other 60 cases of 100 the two are equal and make a caret.
      const int32_t end = random.Chance(40) ? random.Below(total) : start;
      doc->Selection().SetNumbers(start, end);
      // The bytes a full undo must come back to: those before the oldest recorded action.
      const TBytes before = StreamBytes(*doc);
      bool did = false;
      // After a refusal did stays false, and the checks below still run on the document as the
      // refused step left it. An exception of another type is not caught here and fails the test.
      try {
        if (what < 22)
          did = random.Chance(50) ? MatrixEdit(*doc, random) : MatrixCommandEdit(*doc, random);
        else if (what < 28)
          did = PropertyEdit(*doc, random);
        else if (what < 40)
          did = StyleEdit(*doc, random);
        else if (what < 66)
          did = ContentEdit(*doc, random);
        else
          did = StructuralEdit(*doc, random);
      } catch (const EMathException&) {
        // A refused step still closed its action; what it changed stays undoable.
      }
      if (did) ++changed;
      // No new action puts the old numbers back. The first action, which takes the count from 0 to
      // 1, makes the bytes before it the baseline. A later action leaves both alone.
      if (doc->UndoList().Count() == actions)
        doc->Selection().SetNumbers(oldStart, oldEnd);
      else if (actions == 0)
        initial = before;
      // Ends the test at the step that broke ownership, whose seed and number the traces give,
      // before further edits work on a damaged tree.
      ASSERT_TRUE(OwnersConsistent(doc->List()));
    }
    while (doc->CanRedo()) doc->Redo();
    // Taken after all pending redos, so it is the state at the end of the history: if the last two
    // steps were undos, those two actions are applied again first.
    const TBytes final = StreamBytes(*doc);
    while (doc->CanUndo()) doc->Undo();
    EXPECT_EQ(StreamBytes(*doc), initial) << "undo all";
    while (doc->CanRedo()) doc->Redo();
    EXPECT_EQ(StreamBytes(*doc), final) << "redo all";
    EXPECT_TRUE(OwnersConsistent(doc->List()));
  }
  // 8 seeds of 70 steps make 560, so more than 112 steps must report a change. Without this bound
  // the test could pass on commands that all declined. Undo and redo steps are not counted.
  EXPECT_GT(changed, kSeeds * kSteps / 5) << "the sequences must change the formulas";
}

}  // namespace
}  // namespace formulant
