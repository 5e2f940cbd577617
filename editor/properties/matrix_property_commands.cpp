// The matrix-wide property commands: placeholders, alignment, style, spacing, lines and
// delimiters. (The properties of one row or column are with the matrix commands.)
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/matrix/matrix.h"
#include "editor/document/edit_document.h"
#include "editor/properties/property_channel.h"
#include "editor/properties/property_values.h"

namespace formulant {

using S = TMathAtomSimpleProperty;

namespace {

// The matrix's lines differ from the record: thickness, whether they follow the text colour,
// and the colour when they do not.
bool MatrixLineDiffers(const TMathMatrixAtom& AMatrix, const TMatrixLineRecord& ALine) {
  if (!AMatrix.LineThickness().IsEqual(ALine.LineThickness)) return true;
  if (AMatrix.LineColorAsTextColor() != ALine.ParentLineColor) return true;
  // The flags are equal by now, so the record's flag speaks for both. If both follow the text
  // colour, a red and a blue stored colour still count as the same.
  return !ALine.ParentLineColor && AMatrix.LineColor() != ALine.LineColor;
}

// Equality is decided by IsEqualSpacing and not by the bytes. AMatrix is used untested: callers
// build the write only after their cast has succeeded.
TSimplePropertyWrite SpacingWrite(const TMathMatrixAtom* AMatrix, const TMatrixSpacingRecord& ASpacing) {
  return {S::mspMatrixSpacing, ASpacing.ToBytes(), !AMatrix->IsEqualSpacing(ASpacing)};
}

// Shared by the single and the combined commands, so both judge a style change alike.
TSimplePropertyWrite StyleWrite(const TMathMatrixAtom* AMatrix, TMatrixStyleConversion AStyle) {
  return {S::mspMatrixStyle, EnumToBytes(AStyle), AMatrix->StyleConversion() != AStyle};
}

}  // namespace

// The cast gives null for a null atom as well as for another kind, and && then stops before the
// matrix is used; the commands below rely on the same pattern.
bool TMathEditDocument::ChangePlaceholderVisible(TMathAtom* AAtom, bool AVisible) {
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(AAtom);
  return matrix && ChangeSimpleProperties(*this, matrix, {{S::mspPlaceholderVisible, BoolToBytes(AVisible),
                                                           matrix->ShowPlaceholders() != AVisible}});
}

// ByteWrite reads the matrix's current bytes and compares them with the new ones, so no typed
// getter is needed.
bool TMathEditDocument::ChangeMatrixVAlign(TMathAtom* AAtom, TMatrixAlign AVAlign) {
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(AAtom);
  return matrix && ChangeSimpleProperties(*this, matrix, {ByteWrite(matrix, S::mspMatrixVAlign, EnumToBytes(AVAlign))});
}

// Uses index 0, the default of ByteWrite, since the property concerns the whole matrix and not one
// row or column.
bool TMathEditDocument::ChangeMatrixDefAlign(TMathAtom* AAtom, TAtomAlign AAlign) {
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(AAtom);
  return matrix && ChangeSimpleProperties(*this, matrix, {ByteWrite(matrix, S::mspMatrixDefAlign, EnumToBytes(AAlign))});
}

bool TMathEditDocument::ChangeMatrixStyle(TMathAtom* AAtom, TMatrixStyleConversion AStyle) {
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(AAtom);
  return matrix && ChangeSimpleProperties(*this, matrix, {StyleWrite(matrix, AStyle)});
}

// Returns false when IsEqualSpacing finds the record equal, and no undo action is opened.
bool TMathEditDocument::ChangeMatrixSpacing(TMathAtom* AAtom, const TMatrixSpacingRecord& ASpacing) {
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(AAtom);
  return matrix && ChangeSimpleProperties(*this, matrix, {SpacingWrite(matrix, ASpacing)});
}

// The three writes are judged separately but share one action. If only the style differs, one
// write is made; if all three differ, a single undo action still covers them.
bool TMathEditDocument::ChangeMatrixProperties(TMathAtom* AAtom, TMatrixAlign AVAlign, TMatrixStyleConversion AStyle,
                                               const TMatrixSpacingRecord& ASpacing) {
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(AAtom);
  return matrix && ChangeSimpleProperties(*this, matrix, {ByteWrite(matrix, S::mspMatrixVAlign, EnumToBytes(AVAlign)),
                                                          StyleWrite(matrix, AStyle), SpacingWrite(matrix, ASpacing)});
}

// Adds the line record to the three writes above. ASetParent and ASetColor go into LineColorParts,
// whose result becomes the Parts of the line write alone; the other writes keep 0, the whole
// value.
bool TMathEditDocument::ChangeMatrixPropertiesEx(TMathAtom* AAtom, TMatrixAlign AVAlign, TMatrixStyleConversion AStyle,
                                                 const TMatrixSpacingRecord& ASpacing, const TMatrixLineRecord& ALineProp,
                                                 bool ASetParent, bool ASetColor) {
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(AAtom);
  if (!matrix) return false;
  // The differences are worked out while this list is built, so each compares with the matrix as
  // it was before the first write.
  return ChangeSimpleProperties(*this, matrix,
                                {ByteWrite(matrix, S::mspMatrixVAlign, EnumToBytes(AVAlign)), StyleWrite(matrix, AStyle),
                                 SpacingWrite(matrix, ASpacing),
                                 {S::mspMatrixLineProp, ALineProp.ToBytes(), MatrixLineDiffers(*matrix, ALineProp),
                                  LineColorParts(ASetParent, ASetColor)}});
}

// Fences use the same property id for their left delimiter; the cast keeps this command to
// matrices.
bool TMathEditDocument::ChangeMatrixLeftDelimiter(TMathAtom* AAtom, uint32_t ADelimiter) {
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(AAtom);
  return matrix && ChangeSimpleProperties(*this, matrix, {ByteWrite(matrix, S::mspLeftDelimiter, CodePointToBytes(ADelimiter))});
}

bool TMathEditDocument::ChangeMatrixRightDelimiter(TMathAtom* AAtom, uint32_t ADelimiter) {
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(AAtom);
  return matrix && ChangeSimpleProperties(*this, matrix, {ByteWrite(matrix, S::mspRightDelimiter, CodePointToBytes(ADelimiter))});
}

}  // namespace formulant
