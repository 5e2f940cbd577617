// The control's operations on a given atom and on the selection: refused while read-only
// (and, for the atom operations, without an atom or where the atom's children say the
// operation cannot apply), and refreshed after the document's command succeeded.
#include <utility>

#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/radical/radical.h"
#include "editor/control/math_edit_control.h"
#include "foundations/tables/math_alphanumerics.h"

namespace formulant {

namespace {

// The number of TMathChildType ordinals, 0 to 7, that CanRemoveChilds walks. A child type with a
// higher ordinal would be passed over there until this grows.
constexpr int32_t kChildTypeCount = 8;

// A null atom counts as having no child, so a caller that negates the answer must test for null
// itself. Index 0 is the one asked about.
bool HasChild(const TMathAtom* AAtom, TMathChildType AChild) { return AAtom && AAtom->HaveChild(AChild, 0); }

}  // namespace

// The shared path of the atom operations. The one-key mode is ended first, even when the call is
// then refused. AOperation runs only for a writable control and a non-null atom, so the lambdas
// passed in may dereference AAtom. Its result decides the rest: false leaves without a refresh,
// true reports the change and then updates the caret. AAtom is not touched after the operation,
// which may have removed it.
bool TMathEditControlCore::EditAtom(TMathAtom* AAtom, bool AScroll, const std::function<bool()>& AOperation) {
  EndOneKeyMode();
  if (FReadOnly || !AAtom || !AOperation()) return false;
  ContentChanged(true, true, AScroll);
  UpdateCaret(true);
  return true;
}

bool TMathEditControlCore::SwapScripts(TMathAtom* AAtom) {
  return EditAtom(AAtom, true, [&] { return FDocument->SwapScripts(AAtom); });
}

bool TMathEditControlCore::RemoveChild(TMathAtom* AAtom, TMathChildType AChild) {
  // The child test sits inside the lambda, so it runs after EndOneKeyMode and the read-only test,
  // and a missing child never reaches the document.
  return EditAtom(AAtom, true, [&] { return HasChild(AAtom, AChild) && FDocument->RemoveChild(AAtom, AChild); });
}

bool TMathEditControlCore::RemoveChildSafety(TMathAtom* AAtom, TMathChildType AChild) {
  return EditAtom(AAtom, true,
                  [&] { return HasChild(AAtom, AChild) && FDocument->RemoveChildSafety(AAtom, AChild); });
}

bool TMathEditControlCore::RemoveChilds(TMathAtom* AAtom, TMathChildTypes AChilds) {
  // No child test here: AChilds may name several children, and the document's answer alone tells
  // whether anything was removed.
  return EditAtom(AAtom, true, [&] { return FDocument->RemoveChilds(AAtom, AChilds); });
}

bool TMathEditControlCore::RemoveDegree(TMathSqrtAtom* AAtom) {
  return EditAtom(AAtom, true,
                  [&] { return HasChild(AAtom, TMathChildType::mctDegree) && FDocument->RemoveDegree(AAtom); });
}

bool TMathEditControlCore::AddChild(TMathAtom* AAtom, TMathChildType AChild) {
  // The reverse of the removals: a child that is already there makes this false with no refresh.
  // It also passes false for AScroll where they pass true.
  return EditAtom(AAtom, false, [&] { return !HasChild(AAtom, AChild) && FDocument->AddChild(AAtom, AChild); });
}

bool TMathEditControlCore::AddArgument(TMathAtom* AAtom, int32_t AIndex) {
  return EditAtom(AAtom, true, [&] { return CanAddArgument(AAtom) && FDocument->AddArgument(AAtom, AIndex); });
}

bool TMathEditControlCore::DeleteArgument(TMathAtom* AAtom, int32_t AIndex) {
  // AIndex must name an existing argument; CanDeleteArgument asks the atom for exactly that item
  // before the document is called.
  return EditAtom(AAtom, true,
                  [&] { return CanDeleteArgument(AAtom, AIndex) && FDocument->DeleteArgument(AAtom, AIndex); });
}

bool TMathEditControlCore::ExtractBase(TMathAtom* AAtom) {
  return EditAtom(AAtom, true, [&] { return FDocument->ExtractBase(AAtom); });
}

bool TMathEditControlCore::ExtractChild(TMathAtom* AAtom, TMathChildType AChild, int32_t AIndex) {
  return EditAtom(AAtom, true, [&] { return FDocument->ExtractChild(AAtom, AChild, AIndex); });
}

bool TMathEditControlCore::DeleteAtom(TMathAtom* AAtom, bool ADeleteScripts) {
  // The result is a fixed true, so every deletion that gets past EditAtom's tests is followed by a
  // refresh.
  return EditAtom(AAtom, true, [&] {
    FDocument->DeleteAtom(AAtom, ADeleteScripts, true);
    return true;
  });
}

bool TMathEditControlCore::AddMatrixRow(TMathMatrixAtom* AAtom, int32_t ARowIndex) {
  return EditAtom(AAtom, true, [&] { return FDocument->AddMatrixRow(AAtom, ARowIndex); });
}

bool TMathEditControlCore::DeleteMatrixRow(TMathMatrixAtom* AAtom, int32_t ARowIndex) {
  return EditAtom(AAtom, true, [&] { return FDocument->DeleteMatrixRow(AAtom, ARowIndex); });
}

bool TMathEditControlCore::AddMatrixColumn(TMathMatrixAtom* AAtom, int32_t AColumnIndex) {
  return EditAtom(AAtom, true, [&] { return FDocument->AddMatrixColumn(AAtom, AColumnIndex); });
}

bool TMathEditControlCore::DeleteMatrixColumn(TMathMatrixAtom* AAtom, int32_t AColumnIndex) {
  return EditAtom(AAtom, true, [&] { return FDocument->DeleteMatrixColumn(AAtom, AColumnIndex); });
}

// Repeats EditAtom's steps instead of calling it because ContentChanged gets false as its first
// argument here, where EditAtom always passes true.
bool TMathEditControlCore::ChangeToggleSelection(TMathAtom* AAtom, int32_t ASelection) {
  EndOneKeyMode();
  if (FReadOnly || !AAtom || !FDocument->ChangeToggleSelection(AAtom, ASelection)) return false;
  ContentChanged(false, true, false);
  UpdateCaret(true);
  return true;
}

// AChange gets the document and the non-null atom and must return true only when it changed
// something, since that answer triggers the refresh.
bool TMathEditControlCore::ChangeAtom(TMathAtom* AAtom, const TAtomChange& AChange) {
  return EditAtom(AAtom, false, [&] { return AChange(*FDocument, AAtom); });
}

bool TMathEditControlCore::ChangeVariant(TMathAtom* AAtom, TMathVariant AVariant) {
  return Edit([&] { return FDocument->ChangeVariant(AAtom, AVariant); });
}

bool TMathEditControlCore::ChangeAtomFontStyle(TMathAtom* AAtom, bool ASet, TFontStyle AFontStyle) {
  return Edit([&] { return FDocument->ChangeFontStyle(AAtom, ASet, AFontStyle); });
}

bool TMathEditControlCore::ToggleAtomStyle(TMathAtom* AAtom, TFontStyle AFontStyle) {
  return EditAtom(AAtom, false, [&] {
    // The new state is the opposite of what the atom's variant shows: if the styles contain
    // AFontStyle, ASet is false and the style is taken off, otherwise it is put on.
    const TFontStyles shown = MathVariantToFontStyles(AAtom->GetVariant(), true);
    return FDocument->ChangeFontStyle(AAtom, !shown.Contains(AFontStyle), AFontStyle);
  });
}

// The queries apply the same conditions as the operations but leave the one-key mode alone, so
// asking has no effect on the editing state.
bool TMathEditControlCore::CanRemoveChild(TMathAtom* AAtom, TMathChildType AChild) const {
  return !FReadOnly && HasChild(AAtom, AChild);
}

bool TMathEditControlCore::CanRemoveChilds(TMathAtom* AAtom, TMathChildTypes AChilds) const {
  if (FReadOnly || !AAtom) return false;
  // One child that is both in the set and present is enough: with three types in AChilds and only
  // the last one present, the answer is still true. An empty set gives false.
  for (int32_t i = 0; i < kChildTypeCount; ++i) {
    const auto child = static_cast<TMathChildType>(i);
    if (AChilds.Contains(child) && HasChild(AAtom, child)) return true;
  }
  return false;
}

bool TMathEditControlCore::CanAddChild(TMathAtom* AAtom, TMathChildType AChild) const {
  // The null test is needed because HasChild is false for a null atom, which would otherwise read
  // as "can be added".
  return !FReadOnly && AAtom && !HasChild(AAtom, AChild);
}

bool TMathEditControlCore::CanAddArgument(TMathAtom* AAtom) const {
  // Index -1 stands in for a particular item, as no argument position is known yet;
  // CanDeleteArgument passes the real index.
  return !FReadOnly && AAtom && AAtom->HaveChild(TMathChildType::mctItem, -1);
}

bool TMathEditControlCore::CanDeleteArgument(TMathAtom* AAtom, int32_t AIndex) const {
  return !FReadOnly && AAtom && AAtom->HaveChild(TMathChildType::mctItem, AIndex);
}

bool TMathEditControlCore::CanExtractBase(TMathAtom* AAtom) const {
  return !FReadOnly && AAtom && AAtom->CanExtractBase();
}

// ---- the selection ----

bool TMathEditControlCore::ApplyToSelection(const TSelectionChange& AApply) {
  // EditAtom's counterpart for the selection: same order of steps, no atom to test, and never a
  // request to scroll. AApply must return false when it changed nothing, or the refresh runs
  // needlessly.
  EndOneKeyMode();
  if (FReadOnly || !AApply(*FDocument)) return false;
  ContentChanged(true, true, false);
  UpdateCaret(true);
  return true;
}

bool TMathEditControlCore::ApplyVariant(bool AApplyToCurrentAtom, TMathVariant AVariant) {
  return ApplyToSelection([&](TMathEditDocument& d) { return d.ApplyVariant(AApplyToCurrentAtom, AVariant); });
}

bool TMathEditControlCore::ApplyStyle(bool AApplyToCurrentAtom, bool ASet, TFontStyle AFontStyle) {
  return ApplyToSelection(
      [&](TMathEditDocument& d) { return d.ApplyFontStyle(AApplyToCurrentAtom, ASet, AFontStyle); });
}

bool TMathEditControlCore::ToggleStyle(bool AApplyToCurrentAtom, TFontStyle AFontStyle) {
  return ApplyToSelection([&](TMathEditDocument& d) {
    // The current styles are read once, before the change, and give a single on or off value for
    // the whole call.
    const TFontStyles shown = d.GetCurrentFontStyles();
    return d.ApplyFontStyle(AApplyToCurrentAtom, !shown.Contains(AFontStyle), AFontStyle);
  });
}

bool TMathEditControlCore::CanApplyVariant(bool AApplyToCurrentAtom) {
  if (FReadOnly) return false;
  TMathSelection& selection = FDocument->Selection();
  // Either property is enough, so a selection that offers only the text variant can still take
  // one.
  return selection.HaveProperty(AApplyToCurrentAtom, TMathAtomSimpleProperty::mspVariant, 0) ||
         selection.HaveProperty(AApplyToCurrentAtom, TMathAtomSimpleProperty::mspTextVariant, 0);
}

// Three outcomes: the equation's font when the selection has no valid font name property; the
// selected atom's own lookup, with the equation's font as fallback, when the name comes from the
// parent; otherwise the name found in the selection.
TMathFontName TMathEditControlCore::GetSelectedFontname() {
  const TMathAtomRootPropertiesInfo info = FDocument->GetSelectionRootProperties();
  const TMathFontName& equationFont = FEquationProperties->GetFontname();
  if (!info.ValidProperties.Contains(TMathAtomRootProperty::mrpFontname)) return equationFont;
  if (info.ParentFontname) {
    const TMathAtom* atom = FDocument->Selection().GetSelectedAtom();
    // The parent case can come without a selected atom, and the equation's font then answers.
    return atom ? atom->GetFontname(equationFont) : equationFont;
  }
  return info.Fontname;
}

}  // namespace formulant
