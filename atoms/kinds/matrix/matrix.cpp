/*
 * Holds a matrix as two ordered lists: row entries, which are rows of cells or horizontal lines,
 * and a preamble, in which column definitions mix with vertical lines. Column numbers skip the
 * preamble's lines, so a position in the preamble and a cell index are different things, and
 * IndexOfColumn and the definition's index translate between them. Normalize brings rows and
 * preamble to one width, and CorrectSpacing adds the TeX space that is missing where columns
 * touch. The property records and the native stream carry the same settings as bytes, and their
 * writing, measuring and reading must follow one field order.
 */
#include "atoms/kinds/matrix/matrix.h"

#include <algorithm>
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/space/space.h"
#include "foundations/text/math_error.h"
#include "foundations/text/utf16.h"

namespace formulant {

namespace {

// The cells a row makes room for with its first one (most rows hold a few).
constexpr size_t kFirstCellRoom = 4;

}  // namespace

// Ties the class tag to its factory, so that an atom of this kind can be made from the tag alone.
void RegisterMathMatrixAtomClass() { RegisterAtomClass(TMathMatrixAtom::kClassTag, &CreateAtomOfKind<TMathMatrixAtom>); }

// ---- byte images ----

TBytes TMatrixSpacingRecord::ToBytes() const {
  TBytes out{static_cast<uint8_t>(OddEvenColsSpacing ? 1 : 0)};
  out.reserve(kByteSize);
  // The flag takes byte 0 and the twelve sizes follow at 16 bytes each, so RowGap starts at byte
  // 17 and the record is 193 bytes long. FromBytes lists the members in the same order; change
  // both together.
  for (const TTeXSize* size : {&RowShift, &RowGap, &HorzShift, &HorzGap, &RowLineGap, &RowBetweenLinesGap, &HorzLineGap,
                               &HorzBetweenLinesGap, &OddHorzShift, &OddHorzGap, &EvenHorzShift, &EvenHorzGap})
    AppendTeXSizeBytes(out, *size);
  return out;
}

TMatrixSpacingRecord TMatrixSpacingRecord::FromBytes(const TBytes& ABytes) {
  // The full length is required up front, because the reads below go by fixed offsets.
  NeedBytes(ABytes, kByteSize);
  TMatrixSpacingRecord r;
  r.OddEvenColsSpacing = BoolAt(ABytes, 0);
  size_t offset = 1;
  for (TTeXSize* size : {&r.RowShift, &r.RowGap, &r.HorzShift, &r.HorzGap, &r.RowLineGap, &r.RowBetweenLinesGap, &r.HorzLineGap,
                         &r.HorzBetweenLinesGap, &r.OddHorzShift, &r.OddHorzGap, &r.EvenHorzShift, &r.EvenHorzGap}) {
    *size = ReadTeXSizeBytes(ABytes, offset);
    offset += kTeXSizeByteSize;
  }
  return r;
}

TBytes TMatrixLineRecord::ToBytes() const {
  TBytes out;
  out.reserve(kByteSize);
  AppendTeXSizeBytes(out, LineThickness);
  out.push_back(ParentLineColor ? 1 : 0);
  AppendInt32(out, LineColor);
  return out;
}

TMatrixLineRecord TMatrixLineRecord::FromBytes(const TBytes& ABytes) {
  NeedBytes(ABytes, kByteSize);
  TMatrixLineRecord r;
  r.LineThickness = ReadTeXSizeBytes(ABytes, 0);
  // The thickness fills bytes 0 to 15, the flag is byte 16 and the colour takes bytes 17 to 20,
  // just as ToBytes appended them.
  r.ParentLineColor = BoolAt(ABytes, 16);
  r.LineColor = Int32At(ABytes, 17);
  return r;
}

TBytes TMatrixLinePropRecord::ToBytes() const {
  TBytes out{static_cast<uint8_t>(LineStyle)};
  out.reserve(kByteSize);
  AppendTeXSizeBytes(out, LineThickness);
  out.push_back(ParentLineColor ? 1 : 0);
  AppendInt32(out, LineColor);
  return out;
}

TMatrixLinePropRecord TMatrixLinePropRecord::FromBytes(const TBytes& ABytes) {
  NeedBytes(ABytes, kByteSize);
  TMatrixLinePropRecord r;
  r.LineStyle = EnumAt(ABytes, 0, TMatrixLineStyle::mlsDotLine);
  // The style byte in front moves everything on by one against TMatrixLineRecord: thickness at 1
  // to 16, flag at 17, colour at 18 to 21.
  r.LineThickness = ReadTeXSizeBytes(ABytes, 1);
  r.ParentLineColor = BoolAt(ABytes, 17);
  r.LineColor = Int32At(ABytes, 18);
  return r;
}

// ---- styles and owners ----

TMathStyle ConvertMatrixCellStyle(TMathStyle AStyle, TMatrixStyleConversion AConversion) {
  // Levels 0 display, 1 text, 2 script, 3 script-script; rows the matrix's level, columns the
  // conversion.
  static constexpr int kLevels[4][4] = {{0, 1, 1, 2}, {1, 1, 2, 2}, {2, 2, 3, 3}, {3, 3, 3, 3}};
  // A style ordinal is twice its level plus a variant in bit 0, and the variant passes through
  // unchanged. Style 3 (level 1) with conversion 2 reads row 1, column 2 of the table, finds level
  // 2 and returns style 5. Conversions above 3 share the last column.
  const int style = static_cast<int>(AStyle);
  const int conversion = std::min(static_cast<int>(AConversion), 3);
  const int level = kLevels[(style >> 1) & 3][conversion];
  return static_cast<TMathStyle>(level * 2 + (style & 1));
}

TMathMatrixAtom* GetOwnerMatrix(const TMathAtom* AAtom) {
  // The walk starts at the owner, so a matrix passed in gives the matrix around it, not itself. A
  // null atom and one outside any matrix both give nullptr.
  for (TMathAtom* a = AAtom ? AAtom->GetOwner() : nullptr; a; a = a->GetOwner())
    if (auto* matrix = dynamic_cast<TMathMatrixAtom*>(a)) return matrix;
  return nullptr;
}

// ---- row entries ----

void TMathMatrixBaseRow::Assign(const TMathMatrixBaseRow& ASource) { FExtraSpace = ASource.FExtraSpace; }

void TMathMatrixBaseRow::StoreData(TMathWriter& AWriter) const {
  // The type goes first because LoadData needs it to decide whether to build a line or a row
  // before it reads the rest.
  AWriter.WriteEnum(FRowType);
  FExtraSpace.StoreData(AWriter);
}

// The 1 is the byte of the row type.
size_t TMathMatrixBaseRow::SizeOfData() const { return 1 + static_cast<size_t>(FExtraSpace.SizeOfData()); }

TMatrixLinePropRecord TMathMatrixLine::GetLineProp() const { return {FLineType, FLineThickness, FParentLineColor, FLineColor}; }

void TMathMatrixLine::SetLineProp(const TMatrixLinePropRecord& AProps) {
  FLineType = AProps.LineStyle;
  FLineThickness = AProps.LineThickness;
  FParentLineColor = AProps.ParentLineColor;
  FLineColor = AProps.LineColor;
}

bool TMathMatrixLine::IsEqualLineProp(const TMatrixLinePropRecord& AProps) const {
  // When both sides follow the parent's colour, the stored colours are left out of the comparison,
  // so two such lines are equal even if their unused colours differ.
  return FLineType == AProps.LineStyle && FLineThickness.IsEqual(AProps.LineThickness) &&
         FParentLineColor == AProps.ParentLineColor && (FParentLineColor || FLineColor == AProps.LineColor);
}

void TMathMatrixLine::Assign(const TMathMatrixBaseRow& ASource) {
  TMathMatrixBaseRow::Assign(ASource);
  // A source of the other entry kind gives just its extra space, copied above, and the line
  // settings here stay as they were.
  if (const auto* source = dynamic_cast<const TMathMatrixLine*>(&ASource)) SetLineProp(source->GetLineProp());
}

void TMathMatrixLine::StoreData(TMathWriter& AWriter) const {
  TMathMatrixBaseRow::StoreData(AWriter);
  AWriter.WriteEnum(FLineType);
  FLineThickness.StoreData(AWriter);
  AWriter.WriteBoolean(FParentLineColor);
  // The colour is stored just for a line that has its own. LoadData and SizeOfData test the same
  // flag; if one of the three differed, everything after this field would be read from the wrong
  // place.
  if (!FParentLineColor) AWriter.WriteInt32(FLineColor);
}

size_t TMathMatrixLine::SizeOfData() const {
  // The 2 counts the style byte and the colour flag; a colour of its own takes 4 bytes more.
  return TMathMatrixBaseRow::SizeOfData() + 2 + static_cast<size_t>(FLineThickness.SizeOfData()) + (FParentLineColor ? 0 : 4);
}

TMathMatrixRow::~TMathMatrixRow() { FColumns.clear(); }

TMathAtom* TMathMatrixRow::Cell(int32_t AIndex) const {
  // nullptr means either an index out of range or an empty slot within it; comparing the index
  // with CellCount tells the two apart.
  return (AIndex >= 0 && AIndex < CellCount()) ? FColumns[AIndex].get() : nullptr;
}

bool TMathMatrixRow::AddCell(std::unique_ptr<TMathAtom>&& AAtom) {
  // Unlike InsertCell, an empty slot stays empty here: readers fill it later.
  if (!FMatrix->CanTakeCell(AAtom.get())) return false;
  // The atom is taken only after the check, so a refused one stays with the caller.
  std::unique_ptr<TMathAtom> cell = std::move(AAtom);
  FMatrix->AdoptCell(cell.get());
  // A row read cell by cell makes room for a few cells at once.
  if (FColumns.capacity() == 0) FColumns.reserve(kFirstCellRoom);
  FColumns.push_back(std::move(cell));
  return true;
}

bool TMathMatrixRow::DeleteCell(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= CellCount()) return false;
  // The cell is moved to a local first and so destroyed after the erase, when the row no longer
  // lists it. Code run by its destructor finds the row already in order.
  std::unique_ptr<TMathAtom> cell = std::move(FColumns[AIndex]);
  FColumns.erase(FColumns.begin() + AIndex);
  return true;
}

bool TMathMatrixRow::InsertCell(int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom) {
  // AIndex may equal CellCount, which appends. A refused call leaves AAtom with the caller.
  if (AIndex < 0 || AIndex > CellCount() || !FMatrix->CanTakeCell(AAtom.get())) return false;
  std::unique_ptr<TMathAtom> cell = AAtom ? std::move(AAtom) : FMatrix->NewCellPlaceholder();
  FMatrix->AdoptCell(cell.get());
  FColumns.insert(FColumns.begin() + AIndex, std::move(cell));
  return true;
}

std::unique_ptr<TMathAtom> TMathMatrixRow::ExtractCell(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= CellCount()) return nullptr;
  // The slot stays in the row, now empty, so the cells after it keep their columns; DeleteCell is
  // the call that closes the gap. The cell is detached from the matrix and belongs to the caller
  // from here on.
  std::unique_ptr<TMathAtom> cell = std::move(FColumns[AIndex]);
  TMathMatrixAtom::DetachCell(cell.get());
  return cell;
}

int32_t TMathMatrixRow::IndexOfCell(const TMathAtom* AAtom) const {
  // Empty slots hold nullptr, so without this test a null argument would match the first of them.
  if (!AAtom) return -1;
  for (size_t i = 0; i < FColumns.size(); ++i)
    if (FColumns[i].get() == AAtom) return static_cast<int32_t>(i);
  return -1;
}

// Replaces each cell by its normalized form and pads the row up to ACount: a row of two cells with
// a count of 3 gains one placeholder. A row longer than ACount is not cut.
void TMathMatrixRow::PrepareCells(bool AFindFenced, int32_t ACount) {
  for (auto& cell : FColumns) {
    // Normalizing may hand back another atom than it was given, so the result is adopted anew
    // before it goes into the slot.
    std::unique_ptr<TMathAtom> normal = FMatrix->NormalizeChildOrPlaceholder(std::move(cell), AFindFenced);
    FMatrix->AdoptCell(normal.get());
    cell = std::move(normal);
  }
  while (CellCount() < ACount) FColumns.push_back(FMatrix->NewCellPlaceholder());
}

void TMathMatrixRow::Assign(const TMathMatrixBaseRow& ASource) {
  TMathMatrixBaseRow::Assign(ASource);
  const auto* source = dynamic_cast<const TMathMatrixRow*>(&ASource);
  if (!source) return;
  FRowAlign = source->FRowAlign;
  // The clones are gathered aside, so a clone that throws leaves the old cells in place, and a row
  // assigned to itself still reads intact cells.
  std::vector<std::unique_ptr<TMathAtom>> cells;
  cells.reserve(source->FColumns.size());
  for (const auto& cell : source->FColumns) cells.push_back(FMatrix->CloneAtom(cell.get()));
  FColumns = std::move(cells);
}

void TMathMatrixRow::StoreData(TMathWriter& AWriter) const {
  TMathMatrixBaseRow::StoreData(AWriter);
  AWriter.WriteEnum(FRowAlign);
  // The count comes before the cells because the reader loops by it. Empty slots are counted and
  // stored too, which keeps later cells in their columns.
  AWriter.WriteInteger(CellCount());
  for (const auto& cell : FColumns) StoreAtom(AWriter, cell.get());
}

size_t TMathMatrixRow::SizeOfData() const {
  // The 1 is the alignment byte. The size of the count is asked for because it depends on the
  // number written.
  size_t size = TMathMatrixBaseRow::SizeOfData() + 1 + SizeOfWriterInteger(CellCount());
  for (const auto& cell : FColumns) size += SizeOfAtom(cell.get());
  return size;
}

// ---- column definitions ----

std::unique_ptr<TColumnDef> TColumnDef::CreateColumn(TMathMatrixAtom* AMatrix, TAtomAlign AAlign, int32_t AIndex, bool ADefined) {
  return std::make_unique<TColumnDef>(AMatrix, TColumnDefFields{.FDefined = ADefined, .FAlign = AAlign, .FIndex = AIndex});
}

std::unique_ptr<TColumnDef> TColumnDef::CreateLine(TMathMatrixAtom* AMatrix, TMatrixLineStyle ALineStyle) {
  return std::make_unique<TColumnDef>(AMatrix, TColumnDefFields{.FIsLine = true, .FDefined = true, .FLineStyle = ALineStyle});
}

std::unique_ptr<TColumnDef> TColumnDef::Clone(TMathMatrixAtom* AMatrix, const TColumnDef& ASource) {
  // The cast copies the fields of the definition alone, and the owner comes from AMatrix, so the
  // clone points at its new matrix and not at the source's.
  return std::make_unique<TColumnDef>(AMatrix, static_cast<const TColumnDefFields&>(ASource));
}

TMatrixLinePropRecord TColumnDef::GetLineProp() const { return {FLineStyle, FLineThickness, FParentLineColor, FLineColor}; }

void TColumnDef::SetLineProp(const TMatrixLinePropRecord& AProps) {
  FLineStyle = AProps.LineStyle;
  FLineThickness = AProps.LineThickness;
  FParentLineColor = AProps.ParentLineColor;
  FLineColor = AProps.LineColor;
}

bool TColumnDef::IsEqualLineProp(const TMatrixLinePropRecord& AProps) const {
  // The same rule as for horizontal lines: an unused stored colour does not make two lines differ.
  return FLineStyle == AProps.LineStyle && FLineThickness.IsEqual(AProps.LineThickness) &&
         FParentLineColor == AProps.ParentLineColor && (FParentLineColor || FLineColor == AProps.LineColor);
}

void TColumnDef::StoreData(TMathWriter& AWriter) const {
  // This flag decides which of two layouts follows, the line's style, thickness and colour or the
  // column's defined flag, alignment and index. LoadData branches on it in the same way.
  AWriter.WriteBoolean(FIsLine);
  if (FIsLine) {
    AWriter.WriteEnum(FLineStyle);
    FLineThickness.StoreData(AWriter);
    AWriter.WriteBoolean(FParentLineColor);
    if (!FParentLineColor) AWriter.WriteInt32(FLineColor);
  } else {
    AWriter.WriteBoolean(FDefined);
    AWriter.WriteEnum(FAlign);
    AWriter.WriteInteger(FIndex);
  }
}

size_t TColumnDef::SizeOfData() const {
  // For a line the 3 counts the kind flag, the style and the colour flag.
  if (FIsLine) return 3 + static_cast<size_t>(FLineThickness.SizeOfData()) + (FParentLineColor ? 0 : 4);
  // For a column the 3 counts the kind flag, the defined flag and the alignment.
  return 3 + SizeOfWriterInteger(FIndex);
}

// AIndex is a position in the preamble, lines included. To look up a column by its number, go
// through IndexOfColumn first.
TColumnDef* TMathMatrixColumns::Item(int32_t AIndex) const {
  return (AIndex >= 0 && AIndex < Count()) ? FItems[AIndex].get() : nullptr;
}

TColumnDef* TMathMatrixColumns::AddColumnDef(TAtomAlign AAlign, bool ADefined) {
  // Preambles are short: room for a few entries at once instead of growing one by one.
  if (FItems.capacity() == 0) FItems.reserve(4);
  // The current column count serves as the new column's index, which holds because the column goes
  // to the end: after column, line, column the next one gets 2. A column put in the middle would
  // need Renumber.
  FItems.push_back(TColumnDef::CreateColumn(FMatrix, AAlign, FColumnsCount, ADefined));
  ++FColumnsCount;
  return FItems.back().get();
}

TColumnDef* TMathMatrixColumns::AddColumnLine(TMatrixLineStyle ALineStyle) {
  // A line takes no column number, so FColumnsCount stays as it is.
  FItems.push_back(TColumnDef::CreateLine(FMatrix, ALineStyle));
  return FItems.back().get();
}

TColumnDef* TMathMatrixColumns::AddColumnLineAfter(int32_t AIndex, TMatrixLineStyle ALineStyle) {
  // An AIndex of -1 puts the line in front of the first entry; otherwise it goes right after the
  // entry at that position. The columns behind it keep their numbers, so no Renumber is needed.
  if (AIndex < -1 || AIndex >= Count()) return nullptr;
  auto it = FItems.insert(FItems.begin() + (AIndex + 1), TColumnDef::CreateLine(FMatrix, ALineStyle));
  return it->get();
}

void TMathMatrixColumns::GenerateColumns(TAtomAlign AAlign, int32_t AColCount) {
  // A preamble with any entry, even a single line, is left alone. Columns made here carry FDefined
  // false until PrepareForEdit sets it.
  if (!FItems.empty()) return;
  for (int32_t i = 0; i < AColCount; ++i) AddColumnDef(AAlign, false);
}

TAtomAlign TMathMatrixColumns::GetColumnAlign(int32_t AColumn) const {
  // IndexOfColumn gives -1 for a column the preamble does not have and Item turns that into
  // nullptr, so such a column falls back on the matrix default just as aaDefault does.
  const TColumnDef* def = Item(IndexOfColumn(AColumn));
  if (!def || def->FAlign == TAtomAlign::aaDefault) return FMatrix->DefAlign();
  return def->FAlign;
}

// AIndex counts the lines alone, from 0, unlike the index of Item: in the preamble line, column,
// line an AIndex of 1 means the third entry.
void TMathMatrixColumns::SetColumnLineStyle(int32_t AIndex, TColor AColor, const TTeXSize& AThickness) {
  // Count covers columns as well, so an index can pass this test and still name no line; the loop
  // then ends without a change.
  if (AIndex < 0 || AIndex >= Count()) return;
  int32_t line = 0;
  for (auto& def : FItems) {
    if (!def->FIsLine) continue;
    if (line++ != AIndex) continue;
    // clDefault as the colour makes the line follow its parent.
    def->FParentLineColor = AColor == clDefault;
    def->FLineColor = AColor;
    def->FLineThickness = AThickness;
    return;
  }
}

int32_t TMathMatrixColumns::GetLinesCount() const {
  // This is the bound for the index of SetColumnLineStyle.
  return static_cast<int32_t>(std::count_if(FItems.begin(), FItems.end(), [](const auto& def) { return def->FIsLine; }));
}

void TMathMatrixColumns::Renumber() {
  FColumnsCount = 0;
  // FColumnsCount serves as the running number and ends as the total. Column, line, column become
  // 0, -1, 1 with a count of 2.
  for (auto& def : FItems) def->FIndex = def->FIsLine ? -1 : FColumnsCount++;
}

int32_t TMathMatrixColumns::IndexOfColumn(int32_t AColumn) const {
  if (AColumn < 0 || AColumn >= FColumnsCount) return -1;
  // The result is a preamble position: in line, column, column the column 1 is found at position
  // 2.
  for (size_t i = 0; i < FItems.size(); ++i)
    if (!FItems[i]->FIsLine && FItems[i]->FIndex == AColumn) return static_cast<int32_t>(i);
  return -1;
}

void TMathMatrixColumns::PrepareForEdit(int32_t AColCount) {
  // A negative count would keep the removing loop below going after the last entry is gone.
  AColCount = std::max(AColCount, 0);
  // The loops compare FColumnsCount, so it has to agree with the entries before they start.
  Renumber();
  while (FColumnsCount < AColCount) AddColumnDef(TAtomAlign::aaDefault, true);
  // Surplus entries go from the end, whatever they are, until the columns fit the count.
  while (FColumnsCount > AColCount) {
    // An entry is sure to be left here, since a count above zero means a column remains. With
    // column, line, column, line and AColCount 1, the last line and the second column go, and
    // column, line remain.
    if (!FItems.back()->FIsLine) --FColumnsCount;
    FItems.pop_back();
  }
  Renumber();
  for (auto& def : FItems) def->FDefined = true;
}

void TMathMatrixColumns::Assign(const TMathMatrixColumns& ASource) {
  if (&ASource == this) return;
  // The clones are made for this matrix and put in place once all exist, so a failure on the way
  // keeps the old preamble.
  std::vector<std::unique_ptr<TColumnDef>> items;
  items.reserve(ASource.FItems.size());
  for (const auto& def : ASource.FItems) items.push_back(TColumnDef::Clone(FMatrix, *def));
  FItems = std::move(items);
  FColumnsCount = ASource.FColumnsCount;
}

void TMathMatrixColumns::Clear() {
  FItems.clear();
  FColumnsCount = 0;
}

// ---- the atom ----

TMathMatrixAtom::TMathMatrixAtom(TMathAtom* AOwner) : TMathAtomOfKind(AOwner) {}

TMathMatrixAtom::~TMathMatrixAtom() {
  // Row entries first, then the preamble, then the base parts.
  FRows.clear();
  FColumns.Clear();
}

std::unique_ptr<TMathMatrixAtom> TMathMatrixAtom::CreateAtom(TMathAtom* AOwner, uint32_t ALeftDelimiter, uint32_t ARightDelimiter,
                                                             bool AIsCases, TMatrixProducer AProducer) {
  return CreateWithFields(AOwner, {.FProducer = AProducer,
                                   .FIsCases = AIsCases,
                                   .FLeftDelimiter = ALeftDelimiter,
                                   .FRightDelimiter = ARightDelimiter});
}

void TMathMatrixAtom::SetHorzShift(const TTeXSize& AValue) {
  FHorzShift = AValue;
  // The spacing mode follows the setter called last: the uniform setters switch the odd and even
  // sizes off, the odd and even setters switch them on. The sizes of the other mode keep their
  // values for a later change back.
  FOddEvenColsSpacing = false;
}

void TMathMatrixAtom::SetHorzGap(const TTeXSize& AValue) {
  FHorzGap = AValue;
  FOddEvenColsSpacing = false;
}

void TMathMatrixAtom::SetOddHorzShift(const TTeXSize& AValue) {
  FOddHorzShift = AValue;
  FOddEvenColsSpacing = true;
}

void TMathMatrixAtom::SetOddHorzGap(const TTeXSize& AValue) {
  FOddHorzGap = AValue;
  FOddEvenColsSpacing = true;
}

void TMathMatrixAtom::SetEvenHorzShift(const TTeXSize& AValue) {
  FEvenHorzShift = AValue;
  FOddEvenColsSpacing = true;
}

void TMathMatrixAtom::SetEvenHorzGap(const TTeXSize& AValue) {
  FEvenHorzGap = AValue;
  FOddEvenColsSpacing = true;
}

TMatrixSpacingRecord TMathMatrixAtom::GetSpacing() const {
  TMatrixSpacingRecord r;
  r.OddEvenColsSpacing = FOddEvenColsSpacing;
  r.RowShift = FRowShift;
  r.RowGap = FRowGap;
  r.HorzShift = FHorzShift;
  r.HorzGap = FHorzGap;
  r.RowLineGap = FRowLineGap;
  r.RowBetweenLinesGap = FRowBetweenLinesGap;
  r.HorzLineGap = FHorzLineGap;
  r.HorzBetweenLinesGap = FHorzBetweenLinesGap;
  r.OddHorzShift = FOddHorzShift;
  r.OddHorzGap = FOddHorzGap;
  r.EvenHorzShift = FEvenHorzShift;
  r.EvenHorzGap = FEvenHorzGap;
  return r;
}

void TMathMatrixAtom::SetSpacing(const TMatrixSpacingRecord& ASpacing) {
  // The fields are written directly because the horizontal setters also change FOddEvenColsSpacing
  // and would override the flag that the record carries.
  FOddEvenColsSpacing = ASpacing.OddEvenColsSpacing;
  FRowShift = ASpacing.RowShift;
  FRowGap = ASpacing.RowGap;
  FHorzShift = ASpacing.HorzShift;
  FHorzGap = ASpacing.HorzGap;
  FRowLineGap = ASpacing.RowLineGap;
  FRowBetweenLinesGap = ASpacing.RowBetweenLinesGap;
  FHorzLineGap = ASpacing.HorzLineGap;
  FHorzBetweenLinesGap = ASpacing.HorzBetweenLinesGap;
  FOddHorzShift = ASpacing.OddHorzShift;
  FOddHorzGap = ASpacing.OddHorzGap;
  FEvenHorzShift = ASpacing.EvenHorzShift;
  FEvenHorzGap = ASpacing.EvenHorzGap;
}

void TMathMatrixAtom::DoAssign(const TMathAtom& ASource) {
  TMathAtomOfKind::DoAssign(ASource);
  const auto* source = dynamic_cast<const TMathMatrixAtom*>(&ASource);
  // A source of another kind gives no more than what the base has copied.
  if (!source) return;
  FColumns.Assign(source->FColumns);
  // The copies are created with this matrix as their owner, since a row clones its cells through
  // its own matrix. The old rows stay until the whole list is ready.
  std::vector<std::unique_ptr<TMathMatrixBaseRow>> rows;
  rows.reserve(source->FRows.size());
  for (const auto& entry : source->FRows) {
    std::unique_ptr<TMathMatrixBaseRow> copy;
    // The copy must be of the source's kind: Assign between a row and a line would pass on just
    // the extra space.
    if (entry->IsRow())
      copy = std::make_unique<TMathMatrixRow>(this);
    else
      copy = std::make_unique<TMathMatrixLine>(this);
    copy->Assign(*entry);
    rows.push_back(std::move(copy));
  }
  FRows = std::move(rows);
}

// ---- row entries ----

TMathMatrixBaseRow* TMathMatrixAtom::RowEntry(int32_t AIndex) const {
  return (AIndex >= 0 && AIndex < RowEntryCount()) ? FRows[AIndex].get() : nullptr;
}

TMathMatrixRow* TMathMatrixAtom::RowAt(int32_t AIndex) const {
  TMathMatrixBaseRow* entry = RowEntry(AIndex);
  // The IsRow test is what makes the cast valid. A caller gets nullptr for a line as well as for
  // an index out of range.
  return (entry && entry->IsRow()) ? static_cast<TMathMatrixRow*>(entry) : nullptr;
}

TMathMatrixLine* TMathMatrixAtom::LineAt(int32_t AIndex) const {
  TMathMatrixBaseRow* entry = RowEntry(AIndex);
  return (entry && entry->IsLine()) ? static_cast<TMathMatrixLine*>(entry) : nullptr;
}

template <typename T>
T* TMathMatrixAtom::InsertEntry(int32_t AIndex, std::unique_ptr<T> AEntry) {
  if (AIndex < 0 || AIndex > RowEntryCount()) return nullptr;
  // The plain pointer is taken before the move empties AEntry. It stays valid when FRows grows,
  // because the vector moves the owning pointers and not the entries. With a bad index the entry
  // is destroyed and the caller gets nullptr.
  T* raw = AEntry.get();
  FRows.insert(FRows.begin() + AIndex, std::move(AEntry));
  return raw;
}

TMathMatrixRow* TMathMatrixAtom::AddRow(const TTeXSize& AExtraSpace) { return AddRowByIndex(RowEntryCount(), AExtraSpace); }

TMathMatrixRow* TMathMatrixAtom::AddRowByIndex(int32_t AIndex, const TTeXSize& AExtraSpace) {
  auto row = std::make_unique<TMathMatrixRow>(this);
  row->SetExtraSpace(AExtraSpace);
  return InsertEntry(AIndex, std::move(row));
}

TMathMatrixLine* TMathMatrixAtom::AddLine(TMatrixLineStyle AStyle, const TTeXSize& AExtraSpace) {
  return AddLineByIndex(RowEntryCount(), AStyle, AExtraSpace);
}

TMathMatrixLine* TMathMatrixAtom::AddLineEx(TMatrixLineStyle AStyle, const TTeXSize& AThickness, TColor ALineColor,
                                            const TTeXSize& AExtraSpace) {
  // clDefault makes the line follow the parent's colour; any other colour becomes the line's own.
  return AddLineByIndexEx(RowEntryCount(), {AStyle, AThickness, ALineColor == clDefault, ALineColor}, AExtraSpace);
}

TMathMatrixLine* TMathMatrixAtom::AddLineByIndex(int32_t AIndex, TMatrixLineStyle AStyle, const TTeXSize& AExtraSpace) {
  // The line gets the default thickness and follows the parent's colour, so the colour 0 is just a
  // filler.
  return AddLineByIndexEx(AIndex, {AStyle, TTeXSize::Default(), true, 0}, AExtraSpace);
}

TMathMatrixLine* TMathMatrixAtom::AddLineByIndexEx(int32_t AIndex, const TMatrixLinePropRecord& ALineProperties,
                                                   const TTeXSize& AExtraSpace) {
  auto line = std::make_unique<TMathMatrixLine>(this);
  line->SetLineProp(ALineProperties);
  line->SetExtraSpace(AExtraSpace);
  return InsertEntry(AIndex, std::move(line));
}

TMathMatrixLine* TMathMatrixAtom::AddLineAfter(int32_t AIndex, TMatrixLineStyle AStyle, const TTeXSize& AExtraSpace) {
  // An AIndex of -1 puts the line before all entries. The upper end is checked by InsertEntry:
  // with three entries, 2 appends the line and 3 gives nullptr.
  if (AIndex < -1) return nullptr;
  return AddLineByIndex(AIndex + 1, AStyle, AExtraSpace);
}

TMathMatrixLine* TMathMatrixAtom::AddLineAfterEx(int32_t AIndex, const TMatrixLinePropRecord& ALineProperties,
                                                 const TTeXSize& AExtraSpace) {
  if (AIndex < -1) return nullptr;
  return AddLineByIndexEx(AIndex + 1, ALineProperties, AExtraSpace);
}

bool TMathMatrixAtom::AddColumnToRow(TMathMatrixRow* ARow, std::unique_ptr<TMathAtom>&& AAtom) {
  // A row of another matrix is refused, because AddCell would adopt the atom for that matrix and
  // not for this one.
  if (!ARow || ARow->Matrix() != this) return false;
  return ARow->AddCell(std::move(AAtom));
}

bool TMathMatrixAtom::AddColumn(std::unique_ptr<TMathAtom>&& AAtom, bool ANextLine, TTeXSize& AExtraSpace) {
  // Tested before anything changes, so a refused atom leaves no new row behind and AExtraSpace as
  // it was.
  if (!CanTakeCell(AAtom.get())) return false;
  AExtraSpace = TTeXSize::Default();
  TMathMatrixRow* target = nullptr;
  // A null atom still counts as a cell, an empty one, unless ANextLine is set. So a bare row end
  // adds nothing to an empty matrix or after a line.
  const bool wantsCell = !ANextLine || AAtom != nullptr;
  if (!FRows.empty()) {
    TMathMatrixBaseRow* last = FRows.back().get();
    if (last->IsLine()) {
      if (wantsCell) target = AddRow(TTeXSize::Default());
    } else {
      auto* row = static_cast<TMathMatrixRow*>(last);
      // A bare row end on a row without cells removes that row, and its extra space goes to the
      // caller, since it would be lost with the row. In the other cases the last row takes the
      // atom, also a null one, which leaves an empty slot at its end.
      if (ANextLine && row->IsEmpty() && !AAtom) {
        AExtraSpace = row->ExtraSpace();
        DeleteLastEmptyRow();
      } else {
        target = row;
      }
    }
  } else if (wantsCell) {
    target = AddRow(TTeXSize::Default());
  }
  if (target) return target->AddCell(std::move(AAtom));
  // Adding nothing also counts as success; false means that the atom was refused.
  return true;
}

bool TMathMatrixAtom::DeleteRow(int32_t ARow) {
  if (ARow < 0 || ARow >= RowEntryCount()) return false;
  // ARow counts lines too, so this deletes either kind of entry. The entry is destroyed on return,
  // after FRows has closed the gap.
  std::unique_ptr<TMathMatrixBaseRow> entry = std::move(FRows[ARow]);
  FRows.erase(FRows.begin() + ARow);
  return true;
}

void TMathMatrixAtom::DeleteLastEmptyRow() {
  if (FRows.empty() || !FRows.back()->IsRow()) return;
  // A last row whose slots are merely empty may still matter to the column count; what counts here
  // is the row's own IsEmpty answer.
  if (static_cast<TMathMatrixRow*>(FRows.back().get())->IsEmpty()) FRows.pop_back();
}

TMathMatrixRow* TMathMatrixAtom::GetLastRow() {
  if (!FRows.empty() && FRows.back()->IsRow()) return static_cast<TMathMatrixRow*>(FRows.back().get());
  // The call can change the matrix: with no entries, or with a line at the end, it appends an
  // empty row. The caller therefore gets a row in any case.
  return AddRow(TTeXSize::Default());
}

TMathMatrixRow* TMathMatrixAtom::GetPrevRow(int32_t ARowIndex) const {
  if (ARowIndex < 1 || ARowIndex >= RowEntryCount()) return nullptr;
  // ARowIndex is an entry index and may itself name a line. Lines on the way are skipped: in row,
  // line, line the index 2 leads to the row at 0.
  for (int32_t i = ARowIndex - 1; i >= 0; --i)
    if (TMathMatrixRow* row = RowAt(i)) return row;
  return nullptr;
}

TMathMatrixRow* TMathMatrixAtom::GetNextRow(int32_t ARowIndex) const {
  if (ARowIndex < 0 || ARowIndex >= RowEntryCount() - 1) return nullptr;
  for (int32_t i = ARowIndex + 1; i < RowEntryCount(); ++i)
    if (TMathMatrixRow* row = RowAt(i)) return row;
  return nullptr;
}

// AColumnIndex is a preamble position, turned into a cell index by the definition: with line,
// column, column the position 2 reads cell 1. A line in either direction, a row too short for the
// column and an empty slot give nullptr.
TMathAtom* TMathMatrixAtom::GetCellAtom(int32_t AColumnIndex, int32_t ARowIndex) const {
  const TMathMatrixRow* row = RowAt(ARowIndex);
  const TColumnDef* def = FColumns.Item(AColumnIndex);
  if (!row || !def || def->IsLine()) return nullptr;
  return row->Cell(def->Index());
}

// Lines are not counted, so the result is no bound for RowAt or RowEntry, whose indices run up to
// RowEntryCount.
int32_t TMathMatrixAtom::GetRowCount() const {
  return static_cast<int32_t>(std::count_if(FRows.begin(), FRows.end(), [](const auto& entry) { return entry->IsRow(); }));
}

// The width comes from the cells the rows hold, whatever the preamble says, and is 0 for a matrix
// without rows.
int32_t TMathMatrixAtom::GetMaxColumnCount() const {
  int32_t count = 0;
  for (const auto& entry : FRows)
    if (entry->IsRow()) count = std::max(count, static_cast<const TMathMatrixRow*>(entry.get())->CellCount());
  return count;
}

bool TMathMatrixAtom::IsCell(const TMathAtom* AAtom) const {
  if (!AAtom) return false;
  return std::any_of(FRows.begin(), FRows.end(), [AAtom](const auto& entry) {
    return entry->IsRow() && static_cast<const TMathMatrixRow*>(entry.get())->ContainsCell(AAtom);
  });
}

void TMathMatrixAtom::GenerateColumns() { FColumns.GenerateColumns(FDefAlign, GetMaxColumnCount()); }

// Gives rows without an alignment of their own the multline pattern: the first to the left, the
// last to the right, those between centred. A single row goes to the left. The first and last are
// searched among the rows, so lines at the top or bottom do not disturb the pattern.
void TMathMatrixAtom::SetMultlineAlign() {
  int32_t first = -1;
  int32_t last = -1;
  for (int32_t i = 0; i < RowEntryCount(); ++i) {
    if (!FRows[i]->IsRow()) continue;
    if (first < 0) first = i;
    last = i;
  }
  if (first < 0) return;
  auto setDefault = [](TMathMatrixRow* ARow, TAtomAlign AAlign) {
    if (ARow->RowAlign() == TAtomAlign::aaDefault) ARow->SetRowAlign(AAlign);
  };
  setDefault(RowAt(first), TAtomAlign::aaLeft);
  if (last == first) return;
  setDefault(RowAt(last), TAtomAlign::aaRight);
  for (int32_t i = first + 1; i < last; ++i)
    if (TMathMatrixRow* row = RowAt(i)) setDefault(row, TAtomAlign::aaCenter);
}

TColor TMathMatrixAtom::GetEffectiveLineColor() const { return FLineColorAsTextColor ? GetColor() : FLineColor; }

bool TMathMatrixAtom::IsZeroColumnGap(int32_t AColumn) const {
  const TTeXSize* shift = &FHorzShift;
  const TTeXSize* gap = &FHorzGap;
  if (FOddEvenColsSpacing) {
    // AColumn counts from 0 and, as CorrectSpacing passes it, names the cell to the right of the
    // gap. The gap between cells 0 and 1 goes by the odd sizes, the one between 1 and 2 by the
    // even ones.
    const bool odd = (AColumn % 2) != 0;
    shift = odd ? &FOddHorzShift : &FEvenHorzShift;
    gap = odd ? &FOddHorzGap : &FEvenHorzGap;
  }
  // IsZero is false for the default kind, which stands for the font's non-zero constant.
  return shift->IsZero() && gap->IsZero();
}

TMathStyle TMathMatrixAtom::GetCellStyle() const { return ConvertMatrixCellStyle(GetStyle(), FStyleConversion); }

// ---- overrides ----

TMathStyle TMathMatrixAtom::GetChildStyle(const TMathAtom* AChild) const {
  // The matrix's direct children are its scripts, its formula tool tip and its cells.
  const bool isScript = AChild && (AChild == FSuperscript.get() || AChild == FSubscript.get() ||
                                   AChild == FPreSuperscript.get() || AChild == FPreSubscript.get());
  // Everything the matrix owns directly apart from its scripts gets the cell style, the tool tip
  // included. A null child and atoms deeper down are left to the base.
  if (AChild && !isScript && AChild->GetOwner() == this) return GetCellStyle();
  return TMathAtom::GetChildStyle(AChild);
}

// The class decides the TeX space to the neighbours: before an ordinary atom an inner atom gets a
// thin space in display and text style, an opening one none.
TMathAtomClass TMathMatrixAtom::GetAtomClass(int) const { return FIsCases ? TMathAtomClass::macOpen : TMathAtomClass::macInner; }

bool TMathMatrixAtom::ForEachChildSlot(TMathChildSlotProc AProc) {
  for (size_t y = 0; y < FRows.size(); ++y) {
    // The span looks into the row's own storage, so AProc must not add or remove cells of that row
    // during the walk.
    const std::span<std::unique_ptr<TMathAtom>> cells = FRows[y]->CellSlots();
    for (size_t k = 0; k < cells.size(); ++k) {
      // The position holds the preamble position and the entry index, not the plain cell number:
      // with one line in front, cell 0 reports 1. A cell for which the preamble has no column
      // reports -1.
      const TMathChildPos pos{FColumns.IndexOfColumn(static_cast<int32_t>(k)), static_cast<int32_t>(y)};
      if (AProc(cells[k], {pos, TMathSlotNormalize::msnByKind})) return true;
    }
  }
  return false;
}

void TMathMatrixAtom::SetLineColor(TColor AColor) {
  // Without this GetEffectiveLineColor would go on returning the text colour and the new colour
  // would have no effect.
  FLineColorAsTextColor = false;
  FLineColor = AColor;
  TMathAtom::SetLineColor(AColor);
}

bool TMathMatrixAtom::GetChildPlaceholdersVisible(bool& AShow) const {
  AShow = FShowPlaceholders;
  return true;
}

void TMathMatrixAtom::Normalize(bool AFindFenced) {
  FProducer = TMatrixProducer::mpEdit;
  TMathAtom::Normalize(AFindFenced);
  // The widest row is measured once and the same count goes to the entries and to the preamble.
  // With rows of three and one cells it is 3, and the preamble ends up with three columns.
  const int32_t count = GetMaxColumnCount();
  for (auto& entry : FRows) entry->Normalize(AFindFenced, count);
  FStrickColsDefinition = true;
  FColumns.PrepareForEdit(count);
}

// ---- TeX spacing across cell boundaries ----

namespace {

// The cell as a list of its items, or nullptr (the kind says whether it is one before the cast
// is tried). A scripted list is one item: its scripts stand after its last item, so the space
// across the boundary goes after the scripts, outside the list.
TMathAtomList* CellAsList(TMathAtom* ACell) {
  if (!ACell->IsAtomList() || ACell->HaveScripts()) return nullptr;
  return dynamic_cast<TMathAtomList*>(ACell);
}

// The atom at the left or right edge of a cell: the cell itself, or the last or first item
// of a list cell (nullptr for an empty list). The row draws nothing of the null delimiters that
// end a cell ("\right." closing a fence for a client): the last item is the one before them, and
// the space across the boundary goes there.
TMathAtom* EdgeAtom(TMathAtom* ACell, bool ALast) {
  auto* list = CellAsList(ACell);
  if (!list) return ACell;
  return list->Item(ALast ? ListItemsBeforeClosingNulls(*list) - 1 : 0);
}

}  // namespace

// Where two columns touch, TeX's spacing between the atoms that face each other across the
// boundary has to be put in by hand. It goes to the end of the left cell, and its width depends on
// the classes and styles of the two edge atoms.
void TMathMatrixRow::CorrectSpacing() {
  for (int32_t i = 1; i < CellCount(); ++i) {
    if (!FMatrix->IsZeroColumnGap(i)) continue;
    TMathAtom* leftCell = FColumns[i - 1].get();
    TMathAtom* rightCell = FColumns[i].get();
    if (!leftCell || !rightCell) continue;
    TMathAtom* left = EdgeAtom(leftCell, true);
    TMathAtom* right = EdgeAtom(rightCell, false);
    // An empty list has no edge atom, so there is nothing to space against.
    if (!left || !right) continue;
    // The larger ordinal is the smaller style, so a script on either side makes the pair count as
    // script. Ordinals below 4 are the display and text levels.
    const TMathStyle style = std::max(left->GetStyle(), right->GetStyle());
    const int32_t mu = CellBoundarySpaceMu(left->GetAtomClass(2), right->GetAtomClass(1), static_cast<int>(style) < 4);
    if (mu == 0) continue;
    // A space that writes nothing to the text formats: the writers put their own.
    std::unique_ptr<TMathAtom> space = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstCustom, mu, false);
    // The space takes the smaller size of the two edges. Two custom sizes are compared as they
    // are; if just one is custom, it is first turned into a named size, since a named and a custom
    // size cannot be compared directly.
    if (!left->DefaultSize() || !right->DefaultSize()) {
      const TMathSize leftSize = left->GetAtomSize();
      const TMathSize rightSize = right->GetAtomSize();
      if (leftSize == TMathSize::msCustom && rightSize == TMathSize::msCustom) {
        space->SetAtomSize(TMathSize::msCustom, TMathSizeEx::GetMin(left->GetAtomSizeEx(), right->GetAtomSizeEx()));
      } else {
        auto named = [](const TMathAtom* AAtom) {
          return AAtom->GetAtomSize() == TMathSize::msCustom ? AAtom->GetAtomSizeEx().ToMathSize() : AAtom->GetAtomSize();
        };
        space->SetAtomSize(std::min(named(left), named(right)), TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm));
      }
    }
    // A list takes the space as one more item, ahead of the null delimiters that close it, which
    // is right behind the atom EdgeAtom picked.
    if (auto* list = CellAsList(leftCell)) {
      list->InsertAtom(ListItemsBeforeClosingNulls(*list), std::move(space));
      continue;
    }
    // The cell moves into a new list that carries its look, and the space follows it there.
    std::unique_ptr<TMathAtom> cell = std::move(FColumns[i - 1]);
    // The cell is still tied to the matrix, and that tie is cut before the new list becomes its
    // owner.
    TMathMatrixAtom::DetachCell(cell.get());
    // Ownership is about to pass to the list, and the size step below still has to reach the atom.
    TMathAtom* moved = cell.get();
    std::unique_ptr<TMathAtomList> list = TMathAtomList::CreateFromAtom(FMatrix, std::move(cell));
    // All but its size: an atom is drawn at a size of its own, not at its owner's, and the
    // size of the list would reach the parts the cell leaves at theirs (the scripts of a
    // sized letter) once written before the list and read back.
    if (!list->DefaultSize()) {
      moved->SetRootProperty(TMathAtomRootProperty::mrpSize, false, {TRootPropertyPart::rppUseParent}, {});
      list->SetRootProperty(TMathAtomRootProperty::mrpSize, true, {TRootPropertyPart::rppUseParent}, {});
    }
    list->AddAtom(std::move(space));
    // The slot was emptied by the move above. Filling it again keeps the cell count and the
    // indices, on which the next round of the loop relies.
    FColumns[i - 1] = std::move(list);
  }
}

// Tells whether ASpace is a boundary space that a reader of the classic text would not make again.
// It has to stand at the end of a list cell beside a touching neighbour, vanish for script styles,
// and have an edge that a size box puts into a script style.
bool ClassicTextDropsCellBoundarySpace(const TMathAtom& ASpace) {
  const auto* cell = AsKind<TMathAtomList>(ASpace.GetOwner());
  const auto* matrix = cell != nullptr ? AsKind<TMathMatrixAtom>(cell->GetOwner()) : nullptr;
  if (matrix == nullptr || !matrix->IsCell(cell) || cell->HaveScripts()) return false;
  const int32_t at = cell->IndexOf(&ASpace);
  // The space must be the last item before the closing nulls and have an atom before it, which is
  // the left edge. An index below 1 leaves no such atom.
  if (at < 1 || at != ListItemsBeforeClosingNulls(*cell) - 1) return false;
  // The style a reader gives an edge: the one a size box around it (up to its cell) states,
  // else that of its place in a matrix that stands alone, where the space was found.
  auto scriptInBox = [](const TMathAtom* AEdge, const TMathAtom* ACell) {
    TMathStringList defines;
    for (const TMathAtom* a = AEdge; a != nullptr; a = a->GetOwner()) {
      // The first box found on the way outwards decides, whatever boxes lie around it. The cell
      // itself is still looked at before the walk ends, but a box around the matrix does not
      // count.
      if (!ClassicSizeBoxOpening(*a, defines).empty()) return static_cast<int>(AEdge->GetStyle()) >= 4;
      if (a == ACell) break;
    }
    return false;
  };
  for (int32_t j = 0; j < matrix->RowEntryCount(); ++j) {
    const auto* row = dynamic_cast<const TMathMatrixRow*>(matrix->RowEntry(j));
    if (row == nullptr) continue;
    for (int32_t i = 1; i < row->CellCount(); ++i) {
      // The same conditions under which CorrectSpacing makes a space: columns that touch and a
      // cell on the right.
      if (row->Cell(i - 1) != cell || !matrix->IsZeroColumnGap(i) || row->Cell(i) == nullptr) continue;
      // ASpace itself is the last item now, so EdgeAtom would return the space; the true left edge
      // stands one before it.
      const TMathAtom* left = cell->Item(at - 1);
      TMathAtom* right = EdgeAtom(row->Cell(i), false);
      if (left == nullptr || right == nullptr) return false;
      // The false asks for the width in script style. If that is not zero, the pair is spaced in a
      // script style as well, and the style cannot make the space disappear.
      if (CellBoundarySpaceMu(left->GetAtomClass(2), right->GetAtomClass(1), false) != 0) return false;
      return scriptInBox(left, cell) || scriptInBox(right, row->Cell(i));
    }
  }
  return false;
}

void TMathMatrixAtom::CorrectSpacing() {
  for (auto& entry : FRows)
    if (entry->IsRow()) static_cast<TMathMatrixRow*>(entry.get())->CorrectSpacing();
}

bool TMathMatrixAtom::IsEqualSpacing(const TMatrixSpacingRecord& ASpacing) const {
  if (!FRowShift.IsEqual(ASpacing.RowShift) || !FRowGap.IsEqual(ASpacing.RowGap) || !FRowLineGap.IsEqual(ASpacing.RowLineGap) ||
      !FRowBetweenLinesGap.IsEqual(ASpacing.RowBetweenLinesGap) || !FHorzLineGap.IsEqual(ASpacing.HorzLineGap) ||
      !FHorzBetweenLinesGap.IsEqual(ASpacing.HorzBetweenLinesGap) || FOddEvenColsSpacing != ASpacing.OddEvenColsSpacing)
    return false;
  // Just the sizes of the mode in use are compared, so two matrices with uniform spacing are equal
  // even if their stored odd and even sizes differ.
  if (FOddEvenColsSpacing)
    return FOddHorzShift.IsEqual(ASpacing.OddHorzShift) && FOddHorzGap.IsEqual(ASpacing.OddHorzGap) &&
           FEvenHorzShift.IsEqual(ASpacing.EvenHorzShift) && FEvenHorzGap.IsEqual(ASpacing.EvenHorzGap);
  return FHorzShift.IsEqual(ASpacing.HorzShift) && FHorzGap.IsEqual(ASpacing.HorzGap);
}

// ---- simple properties ----

namespace {

using S = TMathAtomSimpleProperty;

// These belong to the matrix as a whole, so they are present whatever the index. A new matrix
// property must be listed here or in IsIndexedProperty; otherwise reading and writing it goes to
// TMathAtom.
bool IsMatrixWideProperty(S AProperty) {
  switch (AProperty) {
    case S::mspPlaceholderVisible:
    case S::mspLeftDelimiter:
    case S::mspRightDelimiter:
    case S::mspMatrixStyle:
    case S::mspMatrixVAlign:
    case S::mspMatrixDefAlign:
    case S::mspMatrixCases:
    case S::mspMatrixSpacing:
    case S::mspMatrixLineProp: return true;
    default: return false;
  }
}

// For the column properties the index is a preamble position, for the row properties an entry
// index, with lines counted in both.
bool IsIndexedProperty(S AProperty) {
  switch (AProperty) {
    case S::mspMatrixColumnAlign:
    case S::mspMatrixColumnLineProp:
    case S::mspMatrixRowExtraSpace:
    case S::mspMatrixRowAlign:
    case S::mspMatrixRowLineProp: return true;
    default: return false;
  }
}

uint32_t BytesToCodePoint(const TBytes& AValue) {
  const auto code = static_cast<uint32_t>(BytesToInt32(AValue));
  // Surrogates and values above 0x10FFFF are refused, and so are negative numbers, which become
  // large when unsigned. The check comes before the delimiter is assigned, so the old one stays.
  if (!IsScalarValue(code)) RaiseInvalidPropertyValue();
  return code;
}

}  // namespace

// Without an index the question is put for index 0, so for an indexed property the answer speaks
// of the first entry alone.
bool TMathMatrixAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const { return HasSimpleProperty(AProperty, 0); }

bool TMathMatrixAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex) const {
  if (IsMatrixWideProperty(AProperty)) return true;
  switch (AProperty) {
    case S::mspMatrixColumnAlign: {
      const TColumnDef* def = FColumns.Item(AIndex);
      // A preamble position has either an alignment or line settings, so this answer and the one
      // for mspMatrixColumnLineProp cannot both be true.
      return def && !def->IsLine();
    }
    case S::mspMatrixColumnLineProp: {
      const TColumnDef* def = FColumns.Item(AIndex);
      return def && def->IsLine();
    }
    case S::mspMatrixRowExtraSpace: return RowEntry(AIndex) != nullptr;
    case S::mspMatrixRowAlign: return RowAt(AIndex) != nullptr;
    case S::mspMatrixRowLineProp: return LineAt(AIndex) != nullptr;
    default: return TMathAtom::HasSimpleProperty(AProperty);
  }
}

void TMathMatrixAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  if (!IsMatrixWideProperty(AProperty) && !IsIndexedProperty(AProperty))
    return TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  // For an absent entry AValue stays untouched. The test also guards the lookups below, which use
  // the results of Item, RowEntry, RowAt and LineAt without a null check.
  if (!HasSimpleProperty(AProperty, AIndex)) return;
  switch (AProperty) {
    case S::mspPlaceholderVisible: AValue = BoolToBytes(FShowPlaceholders); return;
    case S::mspLeftDelimiter: AValue = Int32ToBytes(static_cast<int32_t>(FLeftDelimiter)); return;
    case S::mspRightDelimiter: AValue = Int32ToBytes(static_cast<int32_t>(FRightDelimiter)); return;
    case S::mspMatrixStyle: AValue = EnumToBytes(FStyleConversion); return;
    case S::mspMatrixVAlign: AValue = EnumToBytes(FVAlign); return;
    case S::mspMatrixDefAlign: AValue = EnumToBytes(FDefAlign); return;
    case S::mspMatrixCases: AValue = BoolToBytes(FIsCases); return;
    case S::mspMatrixSpacing: AValue = GetSpacing().ToBytes(); return;
    case S::mspMatrixLineProp: AValue = TMatrixLineRecord{FLineThickness, FLineColorAsTextColor, FLineColor}.ToBytes(); return;
    case S::mspMatrixColumnAlign: AValue = EnumToBytes(FColumns.Item(AIndex)->Align()); return;
    case S::mspMatrixColumnLineProp: AValue = FColumns.Item(AIndex)->GetLineProp().ToBytes(); return;
    case S::mspMatrixRowExtraSpace: {
      // AppendTeXSizeBytes adds to what is there, so a fresh buffer keeps old bytes of AValue out
      // of the record.
      TBytes bytes;
      AppendTeXSizeBytes(bytes, RowEntry(AIndex)->ExtraSpace());
      AValue = std::move(bytes);
      return;
    }
    case S::mspMatrixRowAlign: AValue = EnumToBytes(RowAt(AIndex)->RowAlign()); return;
    case S::mspMatrixRowLineProp: AValue = LineAt(AIndex)->GetLineProp().ToBytes(); return;
    default: return;
  }
}

void TMathMatrixAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  // Part code 0 takes over both the colour flag and the colour.
  SetSimpleProperty(AProperty, AIndex, AValue, 0);
}

// Style and thickness are taken over whatever AParts says; it rules the colour fields alone: 0
// sets flag and colour, 1 the flag, 2 the colour. ADrawnColor matters just for 1.
void TMathMatrixAtom::SetLinePropByParts(TMatrixLinePropRecord& ATarget, const TMatrixLinePropRecord& AValue, int32_t AParts,
                                         TColor ADrawnColor) const {
  ATarget.LineStyle = AValue.LineStyle;
  ATarget.LineThickness = AValue.LineThickness;
  switch (AParts) {
    case 0:
      ATarget.ParentLineColor = AValue.ParentLineColor;
      ATarget.LineColor = AValue.LineColor;
      break;
    case 1:
      // A line that stops following its parent keeps the colour it was drawn in.
      if (ATarget.ParentLineColor && !AValue.ParentLineColor) ATarget.LineColor = ADrawnColor;
      ATarget.ParentLineColor = AValue.ParentLineColor;
      break;
    // The flag stays, so a line that follows its parent goes on doing so and the new colour is
    // merely kept for later.
    case 2: ATarget.LineColor = AValue.LineColor; break;
    default: break;
  }
}

void TMathMatrixAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue, int32_t AParts) {
  if (!IsMatrixWideProperty(AProperty) && !IsIndexedProperty(AProperty))
    return TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  // A missing entry or an unknown part code makes the call do nothing, without an error and before
  // AValue is looked at.
  if (!HasSimpleProperty(AProperty, AIndex) || AParts < 0 || AParts > 2) return;
  // Every value is read in full before anything changes.
  switch (AProperty) {
    case S::mspPlaceholderVisible: FShowPlaceholders = BytesToBool(AValue); return;
    case S::mspLeftDelimiter: FLeftDelimiter = BytesToCodePoint(AValue); return;
    case S::mspRightDelimiter: FRightDelimiter = BytesToCodePoint(AValue); return;
    case S::mspMatrixStyle: FStyleConversion = BytesToEnum(AValue, TMatrixStyleConversion::mscScriptScript); return;
    case S::mspMatrixVAlign: FVAlign = BytesToEnum(AValue, TMatrixAlign::maBottomRow); return;
    case S::mspMatrixDefAlign: FDefAlign = BytesToEnum(AValue, TAtomAlign::aaRight); return;
    case S::mspMatrixCases: FIsCases = BytesToBool(AValue); return;
    case S::mspMatrixSpacing: SetSpacing(TMatrixSpacingRecord::FromBytes(AValue)); return;
    case S::mspMatrixLineProp: {
      const TMatrixLineRecord value = TMatrixLineRecord::FromBytes(AValue);
      // The matrix-wide settings have no line style. The solid style merely fills the shared
      // record and is dropped when the other fields are copied back.
      TMatrixLinePropRecord target{TMatrixLineStyle::mlsSolidLine, FLineThickness, FLineColorAsTextColor, FLineColor};
      const TColor drawn = FLineColorAsTextColor ? GetColor() : FLineColor;
      SetLinePropByParts(target, {TMatrixLineStyle::mlsSolidLine, value.LineThickness, value.ParentLineColor, value.LineColor},
                         AParts, drawn);
      FLineThickness = target.LineThickness;
      FLineColorAsTextColor = target.ParentLineColor;
      FLineColor = target.LineColor;
      return;
    }
    case S::mspMatrixColumnAlign: FColumns.Item(AIndex)->SetAlign(BytesToEnum(AValue, TAtomAlign::aaRight)); return;
    case S::mspMatrixColumnLineProp: {
      const TMatrixLinePropRecord value = TMatrixLinePropRecord::FromBytes(AValue);
      TColumnDef* def = FColumns.Item(AIndex);
      TMatrixLinePropRecord target = def->GetLineProp();
      // The drawn colour is worked out before the target changes. A line that follows its parent
      // shows the matrix's line colour, which in turn may follow the text colour.
      const TColor drawn = target.ParentLineColor ? GetEffectiveLineColor() : target.LineColor;
      SetLinePropByParts(target, value, AParts, drawn);
      def->SetLineProp(target);
      return;
    }
    case S::mspMatrixRowExtraSpace: RowEntry(AIndex)->SetExtraSpace(ReadTeXSizeBytes(AValue, 0)); return;
    case S::mspMatrixRowAlign: RowAt(AIndex)->SetRowAlign(BytesToEnum(AValue, TAtomAlign::aaRight)); return;
    case S::mspMatrixRowLineProp: {
      const TMatrixLinePropRecord value = TMatrixLinePropRecord::FromBytes(AValue);
      TMathMatrixLine* line = LineAt(AIndex);
      TMatrixLinePropRecord target = line->GetLineProp();
      const TColor drawn = target.ParentLineColor ? GetEffectiveLineColor() : target.LineColor;
      SetLinePropByParts(target, value, AParts, drawn);
      line->SetLineProp(target);
      return;
    }
    default: return;
  }
}

// ---- native stream ----

void TMathMatrixAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  AWriter.WriteEnum(FProducer);
  AWriter.WriteBoolean(FShowPlaceholders);
  AWriter.WriteEnum(FStyleConversion);
  AWriter.WriteBoolean(FIsCases);
  AWriter.WriteBoolean(FOddEvenColsSpacing);
  AWriter.WriteBoolean(FStrickColsDefinition);
  AWriter.WriteEnum(FVAlign);
  AWriter.WriteEnum(FDefAlign);
  AWriter.WriteInteger(FColumns.Count());
  for (const auto& def : FColumns.Items()) def->StoreData(AWriter);
  AWriter.WriteUInt32(FLeftDelimiter);
  AWriter.WriteUInt32(FRightDelimiter);
  FRowShift.StoreData(AWriter);
  FRowGap.StoreData(AWriter);
  // Just the sizes of the mode in use are written, so the reader must know FOddEvenColsSpacing by
  // now; that is why the flag stands earlier in the record.
  if (FOddEvenColsSpacing) {
    FOddHorzShift.StoreData(AWriter);
    FOddHorzGap.StoreData(AWriter);
    FEvenHorzShift.StoreData(AWriter);
    FEvenHorzGap.StoreData(AWriter);
  } else {
    FHorzShift.StoreData(AWriter);
    FHorzGap.StoreData(AWriter);
  }
  for (const TTeXSize* size : {&FRowLineGap, &FRowBetweenLinesGap, &FHorzLineGap, &FHorzBetweenLinesGap, &FLineThickness})
    size->StoreData(AWriter);
  AWriter.WriteBoolean(FLineColorAsTextColor);
  if (!FLineColorAsTextColor) AWriter.WriteInt32(FLineColor);
  AWriter.WriteInteger(RowEntryCount());
  for (const auto& entry : FRows) entry->StoreData(AWriter);
}

size_t TMathMatrixAtom::SizeOfData() const {
  // The 17 is made up of eight one-byte fields from the producer to the default alignment, two
  // delimiters of 4 bytes and the flag of the line colour.
  size_t size = TMathAtom::SizeOfData() + 17;
  size += SizeOfWriterInteger(FColumns.Count());
  for (const auto& def : FColumns.Items()) size += def->SizeOfData();
  auto sizeOf = [](const TTeXSize& ASize) { return static_cast<size_t>(ASize.SizeOfData()); };
  size += sizeOf(FRowShift) + sizeOf(FRowGap);
  if (FOddEvenColsSpacing)
    size += sizeOf(FOddHorzShift) + sizeOf(FOddHorzGap) + sizeOf(FEvenHorzShift) + sizeOf(FEvenHorzGap);
  else
    size += sizeOf(FHorzShift) + sizeOf(FHorzGap);
  size += sizeOf(FRowLineGap) + sizeOf(FRowBetweenLinesGap) + sizeOf(FHorzLineGap) + sizeOf(FHorzBetweenLinesGap) +
          sizeOf(FLineThickness);
  if (!FLineColorAsTextColor) size += 4;
  size += SizeOfWriterInteger(RowEntryCount());
  // Each entry measures itself, type byte included, so a change to the StoreData of a row or a
  // line needs the same change in its SizeOfData.
  for (const auto& entry : FRows) size += entry->SizeOfData();
  return size;
}

namespace {

// A size read into a fresh default, so that the fields the stream leaves out are the
// defaults' rather than the last value's.
TTeXSize LoadSize(TMathReader& AReader, TTeXSize ASize = TTeXSize::Default()) {
  ASize.LoadData(AReader);
  return ASize;
}

}  // namespace

uint16_t TMathMatrixAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  // Everything is read aside and put in place only when the whole record has been read, so a
  // damaged stream leaves the matrix as it was.
  const auto producer = AReader.ReadEnum(TMatrixProducer::mpTeXEnvSubArray);
  const bool showPlaceholders = AReader.ReadBoolean();
  const auto styleConversion = AReader.ReadEnum(TMatrixStyleConversion::mscScriptScript);
  const bool isCases = AReader.ReadBoolean();
  const bool oddEven = AReader.ReadBoolean();
  const bool strict = AReader.ReadBoolean();
  const auto vAlign = AReader.ReadEnum(TMatrixAlign::maBottomRow);
  const auto defAlign = AReader.ReadEnum(TAtomAlign::aaRight);

  // A scratch preamble for this same matrix; its definitions are moved to FColumns at the end.
  TMathMatrixColumns columns(this);
  const int32_t defCount = ReadItemCount(AReader);
  for (int32_t i = 0; i < defCount; ++i) {
    auto def = std::make_unique<TColumnDef>(this);
    def->FIsLine = AReader.ReadBoolean();
    if (def->FIsLine) {
      // The stream holds no defined flag for a line, so it is set here, as CreateLine does.
      def->FDefined = true;
      def->FLineStyle = AReader.ReadEnum(TMatrixLineStyle::mlsDotLine);
      def->FLineThickness = LoadSize(AReader);
      def->FParentLineColor = AReader.ReadBoolean();
      if (!def->FParentLineColor) def->FLineColor = AReader.ReadInt32();
    } else {
      def->FDefined = AReader.ReadBoolean();
      def->FAlign = AReader.ReadEnum(TAtomAlign::aaRight);
      // The index is read to keep the place in the stream, but Renumber below replaces it, so a
      // wrong number in the data does not reach IndexOfColumn.
      def->FIndex = AReader.ReadInteger();
    }
    columns.FItems.push_back(std::move(def));
  }
  columns.Renumber();

  const uint32_t left = ReadCodePoint(AReader);
  const uint32_t right = ReadCodePoint(AReader);
  // Starting from the present spacing keeps the sizes of the mode that the stream leaves out.
  TMatrixSpacingRecord spacing = GetSpacing();
  spacing.OddEvenColsSpacing = oddEven;
  spacing.RowShift = LoadSize(AReader);
  spacing.RowGap = LoadSize(AReader);
  if (oddEven) {
    spacing.OddHorzShift = LoadSize(AReader);
    spacing.OddHorzGap = LoadSize(AReader);
    spacing.EvenHorzShift = LoadSize(AReader);
    spacing.EvenHorzGap = LoadSize(AReader);
  } else {
    spacing.HorzShift = LoadSize(AReader);
    spacing.HorzGap = LoadSize(AReader);
  }
  spacing.RowLineGap = LoadSize(AReader);
  spacing.RowBetweenLinesGap = LoadSize(AReader);
  spacing.HorzLineGap = LoadSize(AReader);
  spacing.HorzBetweenLinesGap = LoadSize(AReader);
  const TTeXSize lineThickness = LoadSize(AReader);
  const bool lineAsText = AReader.ReadBoolean();
  // Lines that follow the text colour have no colour in the stream; the matrix then keeps the one
  // it holds.
  const TColor lineColor = lineAsText ? FLineColor : AReader.ReadInt32();

  std::vector<std::unique_ptr<TMathMatrixBaseRow>> rows;
  const int32_t entryCount = ReadItemCount(AReader);
  for (int32_t i = 0; i < entryCount; ++i) {
    // The type and the extra space are read here and not by the entry, because the type decides
    // which class to create. What follows must match the StoreData of that class.
    const TRowType type = AReader.ReadEnum(TRowType::rtRow);
    const TTeXSize extraSpace = LoadSize(AReader);
    if (type == TRowType::rtLine) {
      auto line = std::make_unique<TMathMatrixLine>(this);
      line->SetExtraSpace(extraSpace);
      TMatrixLinePropRecord props;
      props.LineStyle = AReader.ReadEnum(TMatrixLineStyle::mlsDotLine);
      props.LineThickness = LoadSize(AReader);
      props.ParentLineColor = AReader.ReadBoolean();
      if (!props.ParentLineColor) props.LineColor = AReader.ReadInt32();
      line->SetLineProp(props);
      rows.push_back(std::move(line));
      continue;
    }
    auto row = std::make_unique<TMathMatrixRow>(this);
    row->SetExtraSpace(extraSpace);
    row->FRowAlign = AReader.ReadEnum(TAtomAlign::aaRight);
    const int32_t cellCount = ReadItemCount(AReader);
    row->FColumns.reserve(static_cast<size_t>(cellCount));
    // An absent cell record stands for an empty slot (the writer stores one that way).
    for (int32_t k = 0; k < cellCount; ++k) row->FColumns.push_back(LoadAtom(AReader));
    rows.push_back(std::move(row));
  }

  FProducer = producer;
  FShowPlaceholders = showPlaceholders;
  FStyleConversion = styleConversion;
  FIsCases = isCases;
  FStrickColsDefinition = strict;
  FVAlign = vAlign;
  FDefAlign = defAlign;
  // Moving is enough here, without clones, because the definitions were already created for this
  // matrix.
  FColumns.FItems = std::move(columns.FItems);
  FColumns.FColumnsCount = columns.FColumnsCount;
  FLeftDelimiter = left;
  FRightDelimiter = right;
  SetSpacing(spacing);
  FLineThickness = lineThickness;
  FLineColorAsTextColor = lineAsText;
  FLineColor = lineColor;
  // The cells get their owner only now. Those of a read that failed have gone with the local rows,
  // and the matrix was never tied to them.
  for (auto& entry : rows)
    if (entry->IsRow())
      for (auto& cell : static_cast<TMathMatrixRow*>(entry.get())->FColumns) Adopt(cell.get());
  // The old entries and their cells are destroyed here, after all other fields have their new
  // values.
  FRows = std::move(rows);
  return version;
}

}  // namespace formulant
