// The property commands of the editing document: each compares the requested value with the
// atom's (equal values change nothing and leave no undo action), then writes the byte image
// through the property channel. The matrix-wide properties are in matrix_property_commands.cpp.
#include <vector>

#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/kinds/toggle/toggle.h"
#include "editor/document/edit_document.h"
#include "editor/document/undo_action_guard.h"
#include "editor/properties/property_channel.h"
#include "editor/properties/property_values.h"

namespace formulant {

using S = TMathAtomSimpleProperty;

namespace {

// Joins the images of the code points in array order, with no count or end mark between them. For
// {0x2C, 0x3B} the bytes of 0x2C come first, then those of 0x3B; an empty array gives no bytes.
TBytes SeparatorBytes(const std::vector<uint32_t>& ASeparators) {
  TBytes out;
  for (uint32_t code : ASeparators) {
    const TBytes bytes = CodePointToBytes(code);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

// Separators count as unchanged when the new array is empty or equal.
TSimplePropertyWrite SeparatorWrite(const TMathFencedAtom* AFence, const std::vector<uint32_t>& ASeparators) {
  // The arrays are compared as code points, so the byte image serves only for the write. Both
  // conditions must hold: a non-empty array equal to the fence's own gives Differs false, as an
  // empty one does.
  return {S::mspSeparators, SeparatorBytes(ASeparators),
          !ASeparators.empty() && ASeparators != AFence->Separators()};
}

}  // namespace

// ---- properties every atom may have ----

bool TMathEditDocument::ChangeAlignScripts(TMathAtom* AAtom, bool AAlignScripts) {
  // No cast here, since the property is not tied to one kind of atom. ByteWrite asks the atom
  // whether it has the property; if not, the write does not differ and the result is false.
  return AAtom && ChangeSimpleProperties(*this, AAtom, {ByteWrite(AAtom, S::mspAlignScrips, BoolToBytes(AAlignScripts))});
}

bool TMathEditDocument::ChangeSamePreAlign(TMathAtom* AAtom, bool ASamePreAlign) {
  // BoolToBytes must give the same image as the atom's own GetSimpleProperty, because the
  // comparison is made on bytes.
  return AAtom && ChangeSimpleProperties(*this, AAtom, {ByteWrite(AAtom, S::mspSamePreAlign, BoolToBytes(ASamePreAlign))});
}

bool TMathEditDocument::ChangeLimitsLocation(TMathAtom* AAtom, TMathLimitsPosition ALimits) {
  // An atom that has no mspLimits is left alone and false is returned, just as when the position
  // is already ALimits.
  return AAtom && ChangeSimpleProperties(*this, AAtom, {ByteWrite(AAtom, S::mspLimits, EnumToBytes(ALimits))});
}

// ---- kern, fraction, radical ----

bool TMathEditDocument::ChangeKernSize(TMathAtom* AAtom, const TTeXSize& ASize) {
  auto* kern = dynamic_cast<TMathKernAtom*>(AAtom);
  // IsEqual decides, not the byte image: two sizes it takes as equal make no undo action even if
  // their bytes differ.
  return kern && ChangeSimpleProperties(*this, kern, {{S::mspKernSize, TeXSizeBytes(ASize), !kern->Size().IsEqual(ASize)}});
}

bool TMathEditDocument::ChangeFractionType(TMathAtom* AAtom, TFractionType AFractionType) {
  // A null atom and an atom that is not a fraction both end here as a null frac, and the result is
  // false.
  auto* frac = dynamic_cast<TMathFracAtom*>(AAtom);
  return frac && ChangeSimpleProperties(*this, frac, {ByteWrite(frac, S::mspFractionType, EnumToBytes(AFractionType))});
}

bool TMathEditDocument::ChangeRuleThick(TMathAtom* AAtom, const TTeXSize& ARuleThick) {
  auto* frac = dynamic_cast<TMathFracAtom*>(AAtom);
  // The difference comes from the fraction's own thickness, so the bytes built here matter only if
  // the write goes ahead.
  return frac && ChangeSimpleProperties(*this, frac, {{S::mspRuleThick, TeXSizeBytes(ARuleThick),
                                                       !frac->RuleThick().IsEqual(ARuleThick)}});
}

// Both shifts live in one property, so they are written together. If only the up shift changes,
// the left one is written again with its equal value, and one undo record covers the pair.
bool TMathEditDocument::ChangeSqrtShifts(TMathAtom* AAtom, const TTeXSize& ALeftShift, const TTeXSize& AUpShift) {
  auto* root = dynamic_cast<TMathSqrtAtom*>(AAtom);
  if (!root) return false;
  // The left shift goes first and the up shift after it; the image has no labels, so the order is
  // part of its format.
  TBytes bytes = TeXSizeBytes(ALeftShift);
  AppendTeXSizeBytes(bytes, AUpShift);
  // Compares the arguments and not the image, which is moved into the write on the next line.
  const bool differs = !root->LeftShift().IsEqual(ALeftShift) || !root->UpShift().IsEqual(AUpShift);
  return ChangeSimpleProperties(*this, root, {{S::mspSqrtShift, std::move(bytes), differs}});
}

// ---- fences ----

bool TMathEditDocument::ChangeFencedDelimiterSize(TMathAtom* AAtom, const TDelimSizeRecord& ASize) {
  auto* fence = dynamic_cast<TMathFencedAtom*>(AAtom);
  if (!fence) return false;
  // The fence's present size is fetched as a record so that DelimiterSizeDiffers can compare the
  // two; the bytes are not compared here.
  const bool differs = DelimiterSizeDiffers(CurrentRecord<TDelimSizeRecord>(fence, S::mspDelimiterSize), ASize);
  return ChangeSimpleProperties(*this, fence, {{S::mspDelimiterSize, ASize.ToBytes(), differs}});
}

bool TMathEditDocument::ChangeFencedLeftDelimiter(TMathAtom* AAtom, uint32_t ADelimiter) {
  auto* fence = dynamic_cast<TMathFencedAtom*>(AAtom);
  // The cast matters because matrices carry mspLeftDelimiter too and have a command of their own.
  return fence && ChangeSimpleProperties(*this, fence, {ByteWrite(fence, S::mspLeftDelimiter, CodePointToBytes(ADelimiter))});
}

bool TMathEditDocument::ChangeFencedRightDelimiter(TMathAtom* AAtom, uint32_t ADelimiter) {
  auto* fence = dynamic_cast<TMathFencedAtom*>(AAtom);
  // Independent of the left side: changing both through two calls makes two undo actions, where
  // ChangeFencedDelimiters makes one.
  return fence && ChangeSimpleProperties(*this, fence, {ByteWrite(fence, S::mspRightDelimiter, CodePointToBytes(ADelimiter))});
}

bool TMathEditDocument::ChangeFencedSeparators(TMathAtom* AAtom, const std::vector<uint32_t>& ASeparators) {
  auto* fence = dynamic_cast<TMathFencedAtom*>(AAtom);
  // An empty array always gives false, so this command cannot take the separators away.
  return fence && ChangeSimpleProperties(*this, fence, {SeparatorWrite(fence, ASeparators)});
}

bool TMathEditDocument::ChangeFencedDelimiters(TMathAtom* AAtom, uint32_t ALeftDelimiter, uint32_t ARightDelimiter,
                                               const std::vector<uint32_t>& ASeparators) {
  auto* fence = dynamic_cast<TMathFencedAtom*>(AAtom);
  // The writes are filtered one by one. With a new right delimiter and an empty separator array,
  // only the right delimiter is written, and the result is still true.
  return fence && ChangeSimpleProperties(*this, fence,
                                         {ByteWrite(fence, S::mspLeftDelimiter, CodePointToBytes(ALeftDelimiter)),
                                          ByteWrite(fence, S::mspRightDelimiter, CodePointToBytes(ARightDelimiter)),
                                          SeparatorWrite(fence, ASeparators)});
}

// ---- big operators and operators ----

bool TMathEditDocument::ChangeNAryStretch(TMathAtom* AAtom, TMathStretchType AStretch) {
  auto* op = dynamic_cast<TMathBigOpAtom*>(AAtom);
  // The stretch property is shared with accents; the cast limits this command to big operators.
  return op && ChangeSimpleProperties(*this, op, {ByteWrite(op, S::mspStretch, EnumToBytes(AStretch))});
}

bool TMathEditDocument::ChangeNAryOperator(TMathAtom* AAtom, uint32_t AOperator) {
  auto* op = dynamic_cast<TMathBigOpAtom*>(AAtom);
  // Compared as the byte image of the code point, so asking for the operator already shown returns
  // false.
  return op && ChangeSimpleProperties(*this, op, {ByteWrite(op, S::mspChar, CodePointToBytes(AOperator))});
}

bool TMathEditDocument::ChangeNAryProperties(TMathAtom* AAtom, TMathStretchType AStretch, uint32_t AOperator) {
  auto* op = dynamic_cast<TMathBigOpAtom*>(AAtom);
  // One action for both values, so a single undo brings back stretch and character together. The
  // writes run in list order, the stretch first.
  return op && ChangeSimpleProperties(*this, op, {ByteWrite(op, S::mspStretch, EnumToBytes(AStretch)),
                                                  ByteWrite(op, S::mspChar, CodePointToBytes(AOperator))});
}

bool TMathEditDocument::ChangeOperatorClass(TMathAtom* AAtom, TMathAtomClass AAtomClass) {
  auto* op = dynamic_cast<TMathOperatorAtom*>(AAtom);
  // TMathSpecialClassAtom uses the same property id through ChangeSpecialClass; an atom of that
  // kind has to go there.
  return op && ChangeSimpleProperties(*this, op, {ByteWrite(op, S::mspAtomClass, EnumToBytes(AAtomClass))});
}

bool TMathEditDocument::ChangeOperatorDelimProp(TMathAtom* AAtom, const TDelimPropRecord& ADelimProp) {
  auto* op = dynamic_cast<TMathOperatorAtom*>(AAtom);
  if (!op) return false;
  // This property holds a delimiter class beside the sizes, so the current record is fetched whole
  // and compared in two steps.
  const auto current = CurrentRecord<TDelimPropRecord>(op, S::mspDelimiterProp);
  const bool differs = current.DelimiterClass != ADelimProp.DelimiterClass ||
                       DelimiterSizeDiffers(SizePart(current), SizePart(ADelimProp));
  // The record is written whole even if only the class or only the size differs.
  return ChangeSimpleProperties(*this, op, {{S::mspDelimiterProp, ADelimProp.ToBytes(), differs}});
}

bool TMathEditDocument::ChangeOperatorBreakProp(TMathAtom* AAtom, const TBreakPropRecord& ABreakProp) {
  auto* op = dynamic_cast<TMathOperatorAtom*>(AAtom);
  // Here the whole record is compared byte by byte: a change in any one field that ToBytes puts in
  // the image rewrites all of it.
  return op && ChangeSimpleProperties(*this, op, {ByteWrite(op, S::mspBreakProp, ABreakProp.ToBytes())});
}

bool TMathEditDocument::ChangeToggleSelection(TMathAtom* AAtom, int32_t ASelection) {
  auto* toggle = dynamic_cast<TMathToggleAtom*>(AAtom);
  // Selecting the entry that is already selected gives equal bytes, hence false and no undo
  // action.
  return toggle && ChangeSimpleProperties(*this, toggle, {ByteWrite(toggle, S::mspToggleSelected, Int32ToBytes(ASelection))});
}

// ---- rules and bars ----

bool TMathEditDocument::ChangeRuleVisible(TMathAtom* AAtom, bool AVisible) {
  auto* rule = dynamic_cast<TMathRuleAtom*>(AAtom);
  // Visibility is a property apart from the size, so hiding a rule leaves its mspRuleSize as it
  // was.
  return rule && ChangeSimpleProperties(*this, rule, {ByteWrite(rule, S::mspRuleVisible, BoolToBytes(AVisible))});
}

bool TMathEditDocument::ChangeRuleSize(TMathAtom* AAtom, const TRuleSizeRecord& ARuleSize) {
  auto* rule = dynamic_cast<TMathRuleAtom*>(AAtom);
  // IsEqualSize compares the record with the rule's present size; the bytes are only what gets
  // written.
  return rule && ChangeSimpleProperties(*this, rule, {{S::mspRuleSize, ARuleSize.ToBytes(), !rule->IsEqualSize(ARuleSize)}});
}

bool TMathEditDocument::ChangeRuleProperties(TMathAtom* AAtom, bool AVisible, const TRuleSizeRecord& ARuleSize) {
  auto* rule = dynamic_cast<TMathRuleAtom*>(AAtom);
  // The size is tested by IsEqualSize and the visibility by bytes. With the same size and a new
  // visibility, only the second write is made; with neither changed, the result is false.
  return rule && ChangeSimpleProperties(*this, rule, {{S::mspRuleSize, ARuleSize.ToBytes(), !rule->IsEqualSize(ARuleSize)},
                                                      ByteWrite(rule, S::mspRuleVisible, BoolToBytes(AVisible))});
}

bool TMathEditDocument::ChangeBarType(TMathAtom* AAtom, TBarType ABarType) {
  auto* bar = dynamic_cast<TMathBarAtom*>(AAtom);
  // Returns false for a null atom, for another kind of atom and for a bar that already has this
  // type.
  return bar && ChangeSimpleProperties(*this, bar, {ByteWrite(bar, S::mspBarType, EnumToBytes(ABarType))});
}

// ---- boxes ----

bool TMathEditDocument::ChangeBoxedSides(TMathAtom* AAtom, TBoxedSides ASides) {
  auto* box = dynamic_cast<TMathBoxedAtom*>(AAtom);
  // The sides are compared as a set with those of the box, and the whole set is written: a side
  // missing from ASides is switched off.
  return box && ChangeSimpleProperties(*this, box, {{S::mspBoxedSides, BoxedSidesBytes(ASides), box->Sides() != ASides}});
}

bool TMathEditDocument::ChangeBoxedUseTextColor(TMathAtom* AAtom, bool AUseTextColor) {
  auto* box = dynamic_cast<TMathBoxedAtom*>(AAtom);
  // The line colour property pairs a flag with a colour. Part 1 means the flag only; the box's own
  // colour fills the other half of the image.
  return box && ChangeSimpleProperties(*this, box, {{S::mspLineColor, LineColorBytes(AUseTextColor, box->LineColor()),
                                                     box->LineColorAsTextColor() != AUseTextColor, 1}});
}

bool TMathEditDocument::ChangeBoxedLineColor(TMathAtom* AAtom, TColor ALineColor) {
  auto* box = dynamic_cast<TMathBoxedAtom*>(AAtom);
  // Part 2 means the colour only, with the box's present flag filling the image. A box that
  // follows the text colour can thus get a new stored colour and go on following the text.
  return box && ChangeSimpleProperties(*this, box, {{S::mspLineColor, LineColorBytes(box->LineColorAsTextColor(), ALineColor),
                                                     box->LineColor() != ALineColor, 2}});
}

bool TMathEditDocument::ChangeBoxedLineProperties(TMathAtom* AAtom, bool AUseTextColor, TColor ALineColor) {
  auto* box = dynamic_cast<TMathBoxedAtom*>(AAtom);
  if (!box) return false;
  // Unlike the matrix lines, the colour counts even when the text colour is in use: with
  // AUseTextColor true on both sides, a new ALineColor alone is still a change.
  const bool differs = box->LineColorAsTextColor() != AUseTextColor || box->LineColor() != ALineColor;
  // Part 0 writes flag and colour as one value, so one undo restores both.
  return ChangeSimpleProperties(*this, box, {{S::mspLineColor, LineColorBytes(AUseTextColor, ALineColor), differs, 0}});
}

// ---- accents ----

bool TMathEditDocument::ChangeAccentStretch(TMathAtom* AAtom, TMathStretchType AStretch) {
  auto* accent = dynamic_cast<TMathAccentAtom*>(AAtom);
  // Only the stretch is written; the accent's character keeps its value.
  return accent && ChangeSimpleProperties(*this, accent, {ByteWrite(accent, S::mspStretch, EnumToBytes(AStretch))});
}

bool TMathEditDocument::ChangeAccentChar(TMathAtom* AAtom, uint32_t AChar) {
  auto* accent = dynamic_cast<TMathAccentAtom*>(AAtom);
  // The id mspChar also serves big operators, so the cast decides which kind this command may
  // touch.
  return accent && ChangeSimpleProperties(*this, accent, {ByteWrite(accent, S::mspChar, CodePointToBytes(AChar))});
}

bool TMathEditDocument::ChangeAccentProperties(TMathAtom* AAtom, TMathStretchType AStretch, uint32_t AChar) {
  auto* accent = dynamic_cast<TMathAccentAtom*>(AAtom);
  // Builds both writes from the accent as it is before either change. If only AChar is new, the
  // stretch write is dropped and the action holds one change.
  return accent && ChangeSimpleProperties(*this, accent, {ByteWrite(accent, S::mspStretch, EnumToBytes(AStretch)),
                                                          ByteWrite(accent, S::mspChar, CodePointToBytes(AChar))});
}

// ---- class, phantom, smash, overlap ----

bool TMathEditDocument::ChangeSpecialClass(TMathAtom* AAtom, TMathAtomClass AAtomClass) {
  auto* atom = dynamic_cast<TMathSpecialClassAtom*>(AAtom);
  // Counterpart of ChangeOperatorClass: the same property, for a different kind of atom.
  return atom && ChangeSimpleProperties(*this, atom, {ByteWrite(atom, S::mspAtomClass, EnumToBytes(AAtomClass))});
}

bool TMathEditDocument::ChangePhantomTypes(TMathAtom* AAtom, TPhantomTypes APhantomTypes) {
  auto* atom = dynamic_cast<TMathPhantomAtom*>(AAtom);
  // The set travels as a single byte made from its bits, while the difference is taken from the
  // sets themselves.
  return atom && ChangeSimpleProperties(*this, atom, {{S::mspPhantomTypes, ByteToBytes(static_cast<uint8_t>(APhantomTypes.Bits())),
                                                       atom->PhantomTypes() != APhantomTypes}});
}

bool TMathEditDocument::ChangeSmashType(TMathAtom* AAtom, TSmashType ASmashType) {
  auto* atom = dynamic_cast<TMathSmashAtom*>(AAtom);
  // Smash and phantom are separate kinds here, each with its own property, so the cast must match
  // the atom exactly or a type derived from it.
  return atom && ChangeSimpleProperties(*this, atom, {ByteWrite(atom, S::mspSmashType, EnumToBytes(ASmashType))});
}

bool TMathEditDocument::ChangeOverlapType(TMathAtom* AAtom, TOverlapType AOverlapType) {
  auto* atom = dynamic_cast<TMathOverlapAtom*>(AAtom);
  // An overlap type equal to the present one yields equal bytes, so nothing is written.
  return atom && ChangeSimpleProperties(*this, atom, {ByteWrite(atom, S::mspOverlapType, EnumToBytes(AOverlapType))});
}

// ---- shifts and resized boxes ----

bool TMathEditDocument::ChangeRaiseLower(TMathAtom* AAtom, TShiftType AShiftType, const TTeXSize& AShift) {
  auto* atom = dynamic_cast<TMathRaiseLowerAtom*>(AAtom);
  if (!atom) return false;
  // Direction and size form one property, so a change of either is enough. Turning a raise into a
  // lower of equal size rewrites both.
  const bool differs = atom->ShiftType() != AShiftType || !atom->Shift().IsEqual(AShift);
  // The type's bytes are passed first and the size second to TypeAndSizeBytes, and the result is
  // one image under one undo record.
  return ChangeSimpleProperties(*this, atom, {{S::mspRaiseProp, TypeAndSizeBytes(EnumToBytes(AShiftType), AShift), differs}});
}

bool TMathEditDocument::ChangeMoveValue(TMathAtom* AAtom, TMoveType AMoveType, const TTeXSize& AMoveSize) {
  auto* atom = dynamic_cast<TMathMoveCommandAtom*>(AAtom);
  if (!atom) return false;
  // The same rule as for raising and lowering: type and size are compared separately and written
  // together.
  const bool differs = atom->MoveType() != AMoveType || !atom->MoveSize().IsEqual(AMoveSize);
  return ChangeSimpleProperties(*this, atom, {{S::mspMoveProp, TypeAndSizeBytes(EnumToBytes(AMoveType), AMoveSize), differs}});
}

bool TMathEditDocument::ChangeResizeBox(TMathAtom* AAtom, const TResizePropRecord& AResizeBoxProp) {
  auto* atom = dynamic_cast<TMathResizeBoxAtom*>(AAtom);
  if (!atom) return false;
  // Five sizes share one property. The first that IsEqual finds different settles the test; if
  // only Depth differs, the other four are written again unchanged.
  const bool differs = !atom->Width().IsEqual(AResizeBoxProp.Width) || !atom->Height().IsEqual(AResizeBoxProp.Height) ||
                       !atom->Depth().IsEqual(AResizeBoxProp.Depth) || !atom->LSpace().IsEqual(AResizeBoxProp.LSpace) ||
                       !atom->VOffset().IsEqual(AResizeBoxProp.VOffset);
  return ChangeSimpleProperties(*this, atom, {{S::mspResizeProp, AResizeBoxProp.ToBytes(), differs}});
}

// ---- variants ----

bool TMathEditDocument::ChangeVariant(TMathAtom* AAtom, TMathVariant AVariant) {
  // Tested before the guard is made, so a null atom opens no action.
  if (!AAtom) return false;
  TUndoActionGuard guard(*this, TMathUndoType::mutChangeProperty);
  // Goes past ChangeSimpleProperties because the two properties are alternatives: the text variant
  // is tried only when this call returns false, and both attempts share the guard's action.
  if (TryChangeSimpleProperty(AAtom, S::mspVariant, EnumToBytes(AVariant), 0, 0)) return true;
  // The image for this property has two bytes, the variant's number and then 1; a variant numbered
  // 3 gives the bytes 3, 1.
  return TryChangeSimpleProperty(AAtom, S::mspTextVariant, {static_cast<uint8_t>(AVariant), 1}, 0, 0);
}

}  // namespace formulant
