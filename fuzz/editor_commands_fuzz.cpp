// The editor: the input bytes pick a formula and then a sequence of commands of the editing
// document (typing, deleting, structural and matrix commands, property changes, undo, redo),
// each at a caret or selection the bytes pick. After every step, undoing everything must give
// back the stream bytes the document had before its first recorded command, redoing
// everything the bytes of the last recorded state, and every atom must name its holder as
// owner.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "atoms/core/atom_properties.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/radical/radical.h"
#include "editor/document/edit_document.h"
#include "editor/document/undo_action_guard.h"
#include "editor/undo/atom_look.h"
#include "formats/latex/latex_parser.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/math_error.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"

namespace formulant::fuzz {
namespace {

// Choices taken from the input; zeros once it is used up.
class TByteChoices {
 public:
  explicit TByteChoices(std::span<const uint8_t> ABytes) : FBytes(ABytes) {}
  bool Empty() const { return FPos >= FBytes.size(); }
  // 0 .. ACount - 1 (0 for an empty range).
  int32_t Below(int32_t ACount) {
    const uint32_t value = Empty() ? 0u : FBytes[FPos++];
    return ACount <= 0 ? 0 : static_cast<int32_t>(value % static_cast<uint32_t>(ACount));
  }
  bool Flag() { return Below(2) == 1; }
  template <typename T>
  T* Pick(const std::vector<T*>& AItems) {
    return AItems.empty() ? nullptr : AItems[static_cast<size_t>(Below(static_cast<int32_t>(AItems.size())))];
  }

 private:
  std::span<const uint8_t> FBytes;
  size_t FPos = 0;
};

// Pieces a formula is made of: every container the editor has commands for.
constexpr std::u16string_view kPieces[] = {
    u"x",          u"12",
    u"+",          u"\\alpha ",
    u"\\sin ",     u"\\text{ab}",
    u"\\quad ",    u"\\frac{a}{b}",
    u"\\sqrt[3]{y}", u"x_{i}^{2}",
    u"{}^{1}_{2}F", u"\\boxed{z}",
    u"\\left(a+b\\right)", u"\\begin{pmatrix}1&2\\\\3&4\\end{pmatrix}",
    u"\\sum_{k=1}^{n}k", u"\\overline{ab}",
    u"\\underbrace{x+y}_{n}", u"\\hat{u}",
    u"\\begin{cases}a&b\\\\c&d\\end{cases}", u"\\color{red}{q}",
};

std::u16string Formula(TByteChoices& AChoices) {
  std::u16string latex;
  const int32_t count = 1 + AChoices.Below(5);
  for (int32_t i = 0; i < count; ++i) {
    std::u16string piece(kPieces[AChoices.Below(static_cast<int32_t>(std::size(kPieces)))]);
    latex += AChoices.Flag() ? u"{" + piece + u"}" : piece;
  }
  return latex;
}

TBytes Stored(const TMathDocument& ADocument) {
  TMathWriter writer;
  ADocument.StoreData(writer);
  return writer.TakeBytes();
}

bool OwnersConsistent(TMathAtom& AAtom) {
  bool ok = true;
  for (TMathAtom* script :
       {AAtom.GetSuperscript(), AAtom.GetSubscript(), AAtom.GetPreSuperscript(), AAtom.GetPreSubscript()})
    if (script != nullptr) ok = ok && script->GetOwner() == &AAtom && OwnersConsistent(*script);
  AAtom.ForEachChild([&](TMathAtom& AChild) {
    ok = ok && AChild.GetOwner() == &AAtom && OwnersConsistent(AChild);
    return false;
  });
  return ok;
}

// The atoms of the tree of kind T (every atom for TMathAtom), in walk order.
template <typename T = TMathAtom>
std::vector<T*> AtomsOf(TMathEditDocument& ADoc) {
  std::vector<T*> found;
  ADoc.List().IterateAtoms([&found](TMathAtom* AAtom) {
    if (auto* typed = dynamic_cast<T*>(AAtom)) found.push_back(typed);
    return false;
  });
  return found;
}

TMathChildType ChildType(TByteChoices& AChoices) {
  return static_cast<TMathChildType>(AChoices.Below(static_cast<int32_t>(TMathChildType::mctItem) + 1));
}

void TypeSomething(TMathEditDocument& ADoc, TByteChoices& AChoices) {
  static constexpr char16_t kChars[] = {u'a', u'x', u'7', u'+', u'=', u'(', u')', u' ', u'\\', u'{', u'^', u'_', u'&'};
  static constexpr TMathInputMode kModes[] = {TMathInputMode::mimNormal, TMathInputMode::mimLatex,
                                              TMathInputMode::mimText, TMathInputMode::mimFunction};
  ADoc.SetInputMode(kModes[AChoices.Below(static_cast<int32_t>(std::size(kModes)))]);
  switch (AChoices.Below(4)) {
    case 0:
    case 1: ADoc.InsertChar(kChars[AChoices.Below(static_cast<int32_t>(std::size(kChars)))]); break;
    case 2: ADoc.InsertString(AChoices.Flag() ? u"ab+1" : u"\\frac12"); break;
    default: {
      std::unique_ptr<TMathAtomList> expression = ReadLatex(Formula(AChoices));
      ADoc.InsertExpression(*expression);
      break;
    }
  }
  ADoc.SetInputMode(TMathInputMode::mimNormal);
}

void DeleteSomething(TMathEditDocument& ADoc, TByteChoices& AChoices) {
  switch (AChoices.Below(5)) {
    case 0: ADoc.DeleteChar(AChoices.Flag()); break;
    case 1: ADoc.DeleteWord(AChoices.Flag()); break;
    case 2: ADoc.DeleteCurrentSelection(); break;
    case 3: ADoc.PerformReplaceCode(); break;
    default:
      if (TMathAtom* atom = AChoices.Pick(AtomsOf(ADoc))) ADoc.DeleteAtom(atom, AChoices.Flag(), true);
      break;
  }
}

void Restructure(TMathEditDocument& ADoc, TByteChoices& AChoices) {
  TMathAtom* atom = AChoices.Pick(AtomsOf(ADoc));
  if (atom == nullptr) return;
  switch (AChoices.Below(14)) {
    case 0: ADoc.GroupCurrent(); break;
    case 1: ADoc.UngroupCurrent(); break;
    case 2: ADoc.Group(ADoc.Selection().GetSelectionProperties(), AChoices.Flag()); break;
    case 3: ADoc.SwapScripts(atom); break;
    case 4: ADoc.RemoveChild(atom, ChildType(AChoices)); break;
    case 5: ADoc.RemoveChildSafety(atom, ChildType(AChoices)); break;
    case 6: ADoc.AddChild(atom, ChildType(AChoices)); break;
    case 7: ADoc.AddArgument(atom, AChoices.Below(atom->GetChildCount(TMathChildType::mctItem) + 1)); break;
    case 8: ADoc.DeleteArgument(atom, AChoices.Below(atom->GetChildCount(TMathChildType::mctItem))); break;
    case 9: ADoc.ExtractBase(atom); break;
    case 10: ADoc.ExtractChild(atom, ChildType(AChoices), 0); break;
    case 11: ADoc.ChangeBreakAlign(AChoices.Flag() ? 1 : -1); break;
    case 12:
      if (TMathSqrtAtom* root = AChoices.Pick(AtomsOf<TMathSqrtAtom>(ADoc))) ADoc.RemoveDegree(root);
      break;
    default: {
      TUndoActionGuard guard(ADoc, TMathUndoType::mutChangeProperty);
      if (!atom->GetBaseText().empty() && AChoices.Flag())
        ADoc.TryChangeBaseText(atom, atom->GetBaseText() + u"7");
      else
        ADoc.TryChangeRootProperty(atom, TMathAtomRootProperty::mrpColor, BothRootPropertyParts(),
                                   ColorToBytes(static_cast<TColor>(AChoices.Below(256) * 0x10101)), AChoices.Flag());
      break;
    }
  }
}

void EditMatrix(TMathEditDocument& ADoc, TByteChoices& AChoices) {
  TMathMatrixAtom* m = AChoices.Pick(AtomsOf<TMathMatrixAtom>(ADoc));
  if (m == nullptr) return;
  TUndoActionGuard guard(ADoc, TMathUndoType::mutInsert);
  const int32_t entries = m->RowEntryCount();
  const int32_t columns = m->Columns().Count();
  switch (AChoices.Below(8)) {
    case 0:
      if (m->GetRowCount() > 1) ADoc.DoDeleteRow(m, AChoices.Below(entries));
      break;
    case 1: ADoc.DoAddRow(m, AChoices.Below(entries + 1), {}, TAtomAlign::aaLeft, TTeXSize::Default()); break;
    case 2:
      if (m->Columns().ColumnsCount() > 1) ADoc.DoDeleteColumn(m, AChoices.Below(columns));
      break;
    case 3: ADoc.DoAddColumn(m, AChoices.Below(columns + 1), {}, TAtomAlign::aaRight); break;
    case 4:
      ADoc.DoAddRowLine(m, AChoices.Below(entries + 1), TMatrixLineStyle::mlsSolidLine, TTeXSize::Default());
      break;
    case 5: ADoc.DoDeleteRowLine(m, AChoices.Below(entries)); break;
    case 6: ADoc.DoAddColumnLine(m, AChoices.Below(columns + 1), TMatrixLineStyle::mlsDashLine); break;
    default: ADoc.DoDeleteColumnLine(m, AChoices.Below(columns)); break;
  }
  ADoc.UpdateStops(&ADoc.List());
  ADoc.Selection().SetNumbers(0, 0);
}

// Undoes everything and checks the bytes, redoes everything and checks those, then goes back
// to where the sequence was (an undo step of the sequence may have left actions to redo). The
// way back ends at the caret of an undone action, which the sequence may have moved since:
// the caret is put back before the bytes are compared.
void CheckUndoAll(TMathEditDocument& ADoc, const TBytes& AInitial) {
  const TBytes current = Stored(ADoc);
  const int32_t start = ADoc.Selection().Start();
  const int32_t end = ADoc.Selection().End();
  int32_t redone = 0;
  for (; ADoc.CanRedo(); ++redone) ADoc.Redo();
  const TBytes last = Stored(ADoc);
  while (ADoc.CanUndo()) ADoc.Undo();
  FUZZ_CHECK(Stored(ADoc) == AInitial);
  FUZZ_CHECK(OwnersConsistent(ADoc.List()));
  while (ADoc.CanRedo()) ADoc.Redo();
  FUZZ_CHECK(Stored(ADoc) == last);
  for (int32_t i = 0; i < redone; ++i) ADoc.Undo();
  ADoc.Selection().SetNumbers(start, end);
  FUZZ_CHECK(Stored(ADoc) == current);
  FUZZ_CHECK(OwnersConsistent(ADoc.List()));
}

}  // namespace

int EditorCommands(const uint8_t* AData, size_t ASize) {
  // Long sequences check undo-all after each step: keep them short enough to stay fast.
  constexpr size_t kMaxBytes = 512;
  TByteChoices choices(std::span<const uint8_t>(AData, std::min(ASize, kMaxBytes)));
  TMathEditDocument doc;
  try {
    doc.SetList(ReadLatex(Formula(choices)), false);
  } catch (const EMathException&) {
    return 0;
  }
  TBytes initial = Stored(doc);
  while (!choices.Empty()) {
    const int32_t what = choices.Below(16);
    if (what == 0) {
      doc.Undo();
    } else if (what == 1) {
      doc.Redo();
    } else {
      // The stream holds the caret: a command that records nothing gets the caret back, as
      // only what is recorded can come back on undo and redo.
      const int32_t oldStart = doc.Selection().Start();
      const int32_t oldEnd = doc.Selection().End();
      const int32_t actions = doc.UndoList().Count();
      const int32_t total = doc.Selection().TotalStops();
      const int32_t start = choices.Below(total);
      doc.Selection().SetNumbers(start, choices.Flag() ? choices.Below(total) : start);
      const TBytes before = Stored(doc);
      try {
        if (what < 6)
          TypeSomething(doc, choices);
        else if (what < 9)
          DeleteSomething(doc, choices);
        else if (what < 14)
          Restructure(doc, choices);
        else
          EditMatrix(doc, choices);
      } catch (const EMathException&) {
        // A refused command still closed its action; what it changed stays undoable.
      }
      if (doc.UndoList().Count() == actions)
        doc.Selection().SetNumbers(oldStart, oldEnd);
      else if (actions == 0)
        initial = before;
    }
    CheckUndoAll(doc, initial);
  }
  return 0;
}

}  // namespace formulant::fuzz
