// The matrix atom: the one kind behind every tabular construct (plain and delimited matrices,
// arrays with a column preamble, cases, the display environments, MathML tables, OMML
// matrices and equation arrays). It holds an ordered list of row entries, each a row of cells
// or a horizontal line, and a column preamble of column and vertical-line definitions. Its
// spacing is a set of TeX sizes; the producer records the syntax it came from so that the
// writers can give it back in the same form. Stored under the tag "mat".
//
// Ownership: the matrix owns its row entries and its preamble; a row owns its cells, but every
// cell's owner (FOwner) is the matrix itself. Operations that take atoms in take them through
// rvalue references or from an array and move from them only when they succeed; operations
// that take atoms out detach them (owner nullptr) and hand them over. An index outside the
// entries, the preamble or a row is refused: the operation answers false or nullptr and
// changes nothing.
//
// A row may hold nullptr cells and rows may differ in length while a reader builds the matrix
// (and in what a stream holds); Normalize makes every row a full set of cells. Every operation
// here copes with such rows: nullptr cells are skipped and short rows are padded, never read
// past their end.
//
// This file holds the model; the editing primitives of rows and columns are
// implemented in matrix_edit.cpp, the LaTeX, MathML, OMML and text writers in matrix_export.cpp.
// Layout, drawing, SVG and caret stops are in matrix_layout.h / .cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/math_atom.h"
#include "foundations/core/math_base.h"
#include "foundations/core/math_color.h"
#include "foundations/units/tex_size.h"

namespace formulant {

class TMathMatrixAtom;
class TMathMatrixColumns;
class TMathMatrixBaseRowViewInfo;
class TColumnViewInfo;

// The layout results of a row entry and of a column definition live in small view infos
// (matrix_layout.h), created on first use and freed with their owner.
struct TMatrixRowViewInfoDeleter {
  void operator()(TMathMatrixBaseRowViewInfo* AInfo) const;
};
struct TColumnViewInfoDeleter {
  void operator()(TColumnViewInfo* AInfo) const;
};

enum class TRowType : uint8_t { rtLine, rtRow };

// ---- packed records of the editor and the simple properties ----
// Byte images: TTeXSize in 16 bytes (the Double, then Dimension, SizeEntity, ValueType,
// RelativeEntity, SizeType, then 3 zero bytes), Booleans and enumerations in 1, colours in 4
// little-endian bytes, no gaps between fields. FromBytes raises EMathDebugException for an
// array shorter than the record or a value no field can hold.

struct TMatrixSpacingRecord {
  static constexpr size_t kByteSize = 193;
  bool OddEvenColsSpacing = false;
  TTeXSize RowShift = TTeXSize::Default();
  TTeXSize RowGap = TTeXSize::Default();
  TTeXSize HorzShift = TTeXSize::Default();
  TTeXSize HorzGap = TTeXSize::Default();
  TTeXSize RowLineGap = TTeXSize::Default();
  TTeXSize RowBetweenLinesGap = TTeXSize::Default();
  TTeXSize HorzLineGap = TTeXSize::Default();
  TTeXSize HorzBetweenLinesGap = TTeXSize::Default();
  TTeXSize OddHorzShift = TTeXSize::Default();
  TTeXSize OddHorzGap = TTeXSize::Default();
  TTeXSize EvenHorzShift = TTeXSize::Default();
  TTeXSize EvenHorzGap = TTeXSize::Default();

  TBytes ToBytes() const;
  static TMatrixSpacingRecord FromBytes(const TBytes& ABytes);
};

struct TMatrixLineRecord {
  static constexpr size_t kByteSize = 21;
  TTeXSize LineThickness = TTeXSize::Default();
  bool ParentLineColor = true;
  TColor LineColor = 0;

  TBytes ToBytes() const;
  static TMatrixLineRecord FromBytes(const TBytes& ABytes);
};

struct TMatrixLinePropRecord {
  static constexpr size_t kByteSize = 22;
  TMatrixLineStyle LineStyle = TMatrixLineStyle::mlsSolidLine;
  TTeXSize LineThickness = TTeXSize::Default();
  bool ParentLineColor = true;
  TColor LineColor = 0;

  TBytes ToBytes() const;
  static TMatrixLinePropRecord FromBytes(const TBytes& ABytes);
};

// ---- row entries ----

// One entry of the matrix's row list: a row of cells or a horizontal line.
class TMathMatrixBaseRow {
 public:
  TMathMatrixBaseRow(TMathMatrixAtom* AMatrix, TRowType ARowType) : FRowType(ARowType), FMatrix(AMatrix) {}
  virtual ~TMathMatrixBaseRow() = default;
  TMathMatrixBaseRow(const TMathMatrixBaseRow&) = delete;
  TMathMatrixBaseRow& operator=(const TMathMatrixBaseRow&) = delete;

  TMathMatrixAtom* Matrix() const { return FMatrix; }
  TRowType RowType() const { return FRowType; }
  bool IsLine() const { return FRowType == TRowType::rtLine; }
  bool IsRow() const { return FRowType == TRowType::rtRow; }
  // Extra vertical space above this entry (the optional size of the row break before it).
  const TTeXSize& ExtraSpace() const { return FExtraSpace; }
  void SetExtraSpace(const TTeXSize& AValue) { FExtraSpace = AValue; }

  // The entry's layout result, created on first use.
  TMathMatrixBaseRowViewInfo* ViewInfo();
  // The entry's cell slots in order. The matrix's children are its rows' cells: whatever the
  // matrix passes down (styles, infos, variants, sizes, the atom-directed line colour), its
  // walks and its child slots reach them through this. A line has no cells (it keeps its own
  // colour).
  virtual std::span<std::unique_ptr<TMathAtom>> CellSlots() { return {}; }
  // A row makes AColCount normalised cells; a line does nothing.
  virtual void Normalize(bool, int32_t) {}
  // Plain text: a row's cells one after another; a line has none.
  virtual std::u16string ToText() const { return {}; }
  // The entry's LaTeX with the row break after it. AState is the running property state of
  // the rows; ANextExtraSpace the extra space of the entry after this one (the default size
  // for the last entry); AIsLastRow / AIsFirstRow say whether this is the last / first entry
  // of type row; AMultline asks for the shove commands of a multline environment.
  virtual std::u16string ToLatex(TLatexCompartibleMode AMode, TMathStringList& APackages, TMathProperties& AState,
                                 const TTeXSize& ANextExtraSpace, bool AIsLast, bool AIsLastRow, bool AIsFirstRow,
                                 bool AMultline, TMathStringList& ADefines) const = 0;

  // Copies the source entry's fields (its cells cloned, owned by this entry's matrix).
  virtual void Assign(const TMathMatrixBaseRow& ASource);

  // The row-type byte, the extra space, then the entry's own fields.
  virtual void StoreData(TMathWriter& AWriter) const;
  virtual size_t SizeOfData() const;

 protected:
  TRowType FRowType;
  TMathMatrixAtom* FMatrix;  // not owned
  TTeXSize FExtraSpace = TTeXSize::Default();
  std::unique_ptr<TMathMatrixBaseRowViewInfo, TMatrixRowViewInfoDeleter> FViewInfo;
};

// A horizontal line between rows.
class TMathMatrixLine : public TMathMatrixBaseRow {
 public:
  explicit TMathMatrixLine(TMathMatrixAtom* AMatrix) : TMathMatrixBaseRow(AMatrix, TRowType::rtLine) {}

  TMatrixLineStyle LineType() const { return FLineType; }
  void SetLineType(TMatrixLineStyle AValue) { FLineType = AValue; }
  const TTeXSize& LineThickness() const { return FLineThickness; }
  void SetLineThickness(const TTeXSize& AValue) { FLineThickness = AValue; }
  // The line takes the matrix's effective line colour.
  bool ParentLineColor() const { return FParentLineColor; }
  void SetParentLineColor(bool AValue) { FParentLineColor = AValue; }
  TColor LineColor() const { return FLineColor; }
  // (SetLineColor is the atom-directed operation, which a line ignores.)
  void SetOwnLineColor(TColor AValue) { FLineColor = AValue; }

  // The line's style, thickness and colour as one record, and back.
  TMatrixLinePropRecord GetLineProp() const;
  void SetLineProp(const TMatrixLinePropRecord& AProps);
  // Style, thickness and parent flag equal, and the colours too when the flag is clear.
  bool IsEqualLineProp(const TMatrixLinePropRecord& AProps) const;

  void Assign(const TMathMatrixBaseRow& ASource) override;
  void StoreData(TMathWriter& AWriter) const override;
  size_t SizeOfData() const override;
  // "\hline " and its kin; natively a line with its own colour or thickness as "\hlinex"...
  std::u16string ToLatex(TLatexCompartibleMode AMode, TMathStringList& APackages, TMathProperties& AState,
                         const TTeXSize& ANextExtraSpace, bool AIsLast, bool AIsLastRow, bool AIsFirstRow,
                         bool AMultline, TMathStringList& ADefines) const override;

 private:
  TMatrixLineStyle FLineType = TMatrixLineStyle::mlsSolidLine;
  TTeXSize FLineThickness = TTeXSize::Default();
  bool FParentLineColor = true;
  TColor FLineColor = 0;
};

// A row of cells. Cell i stands in column number i.
class TMathMatrixRow : public TMathMatrixBaseRow {
 public:
  explicit TMathMatrixRow(TMathMatrixAtom* AMatrix) : TMathMatrixBaseRow(AMatrix, TRowType::rtRow) {}
  ~TMathMatrixRow() override;

  // When not aaDefault, overrides the alignment of every cell of the row.
  TAtomAlign RowAlign() const { return FRowAlign; }
  void SetRowAlign(TAtomAlign AValue) { FRowAlign = AValue; }

  // The cells; an entry may be nullptr in a row that is not normalised.
  const std::vector<std::unique_ptr<TMathAtom>>& Columns() const { return FColumns; }
  int32_t CellCount() const { return static_cast<int32_t>(FColumns.size()); }
  bool IsEmpty() const { return FColumns.empty(); }
  // The cell at AIndex; nullptr outside the row (or for an empty slot).
  TMathAtom* Cell(int32_t AIndex) const;

  // Appends AAtom (nullptr allowed: an empty slot); the matrix becomes its owner. Refuses an
  // atom that holds the matrix.
  bool AddCell(std::unique_ptr<TMathAtom>&& AAtom);
  // Removes and frees the cell at AIndex.
  bool DeleteCell(int32_t AIndex);
  // Inserts AAtom at AIndex (0 to CellCount); nullptr inserts a new placeholder.
  bool InsertCell(int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom);
  // Takes the cell at AIndex out without freeing it (owner cleared, the slot left empty);
  // nullptr outside the row.
  [[nodiscard]] std::unique_ptr<TMathAtom> ExtractCell(int32_t AIndex);
  bool ContainsCell(const TMathAtom* AAtom) const { return IndexOfCell(AAtom) >= 0; }
  // -1 when AAtom is no cell of the row (nullptr is never found).
  int32_t IndexOfCell(const TMathAtom* AAtom) const;

  // Puts every cell in its normal form (an empty slot becomes a placeholder) and appends
  // placeholders until the row holds ACount cells.
  void PrepareCells(bool AFindFenced, int32_t ACount);
  // Puts TeX spacing across the cell boundaries that have no column gap (see the matrix's
  // CorrectSpacing).
  void CorrectSpacing();

  // ---- editing primitives ----
  // Hands every cell over in AAtoms, in order (an empty slot as nullptr, so that positions
  // are kept); owners are cleared and the row is left without cells.
  void ExtractCells(TMathAtomArray& AAtoms);
  // Appends the first min(size, ACount) atoms of AAtoms as cells (they leave the array; an
  // empty entry becomes a placeholder), then placeholders until the row holds ACount cells.
  // Atoms past ACount stay in the array. Refuses (nothing changes) when one of the atoms to
  // take holds the matrix.
  bool FillCells(TMathAtomArray& AAtoms, int32_t ACount);

  std::span<std::unique_ptr<TMathAtom>> CellSlots() override { return FColumns; }
  void Normalize(bool AFindFenced, int32_t AColCount) override { PrepareCells(AFindFenced, AColCount); }
  std::u16string ToText() const override;
  // The cells separated by " & ", each with the root-property commands in which it differs
  // from AState, behind a shove command where one applies.
  std::u16string ToLatex(TLatexCompartibleMode AMode, TMathStringList& APackages, TMathProperties& AState,
                         const TTeXSize& ANextExtraSpace, bool AIsLast, bool AIsLastRow, bool AIsFirstRow,
                         bool AMultline, TMathStringList& ADefines) const override;

  void Assign(const TMathMatrixBaseRow& ASource) override;
  void StoreData(TMathWriter& AWriter) const override;
  size_t SizeOfData() const override;

 private:
  friend class TMathMatrixAtom;
  friend class TMathMatrixColumns;

  TAtomAlign FRowAlign = TAtomAlign::aaDefault;
  std::vector<std::unique_ptr<TMathAtom>> FColumns;
};

// ---- column preamble ----

// A preamble entry's own fields, copied whole by Assign; a new entry's are a column, not
// defined, aaDefault, no line style, default thickness, parent colour, index -1.
struct TColumnDefFields {
  bool FIsLine = false;
  bool FDefined = false;
  TAtomAlign FAlign = TAtomAlign::aaDefault;
  int32_t FIndex = -1;
  TMatrixLineStyle FLineStyle = TMatrixLineStyle::mlsNoLine;
  TTeXSize FLineThickness = TTeXSize::Default();
  bool FParentLineColor = true;
  TColor FLineColor = 0;
};

// One preamble entry: a column or a vertical line.
class TColumnDef : private TColumnDefFields {
 public:
  FORMULANT_POOLED_ALLOCATION()
  explicit TColumnDef(TMathMatrixAtom* AMatrix, const TColumnDefFields& AFields = {})
      : TColumnDefFields(AFields), FMatrix(AMatrix) {}
  TColumnDef(const TColumnDef&) = delete;
  TColumnDef& operator=(const TColumnDef&) = delete;

  static std::unique_ptr<TColumnDef> CreateColumn(TMathMatrixAtom* AMatrix, TAtomAlign AAlign, int32_t AIndex, bool ADefined);
  // A line: defined, index -1, default thickness, parent colour.
  static std::unique_ptr<TColumnDef> CreateLine(TMathMatrixAtom* AMatrix, TMatrixLineStyle ALineStyle);
  // An entry of AMatrix with the fields of ASource (its layout result is not taken).
  static std::unique_ptr<TColumnDef> Clone(TMathMatrixAtom* AMatrix, const TColumnDef& ASource);

  TMathMatrixAtom* Matrix() const { return FMatrix; }
  bool IsLine() const { return FIsLine; }
  // The entry came from an explicit preamble.
  bool Defined() const { return FDefined; }
  void SetDefined(bool AValue) { FDefined = AValue; }
  // Column alignment; aaDefault stands for the matrix's DefAlign.
  TAtomAlign Align() const { return FAlign; }
  void SetAlign(TAtomAlign AValue) { FAlign = AValue; }
  // The column number (0, 1, ... among the columns in list order); -1 for a line.
  int32_t Index() const { return FIndex; }
  TMatrixLineStyle LineStyle() const { return FLineStyle; }
  void SetLineStyle(TMatrixLineStyle AValue) { FLineStyle = AValue; }
  const TTeXSize& LineThickness() const { return FLineThickness; }
  void SetLineThickness(const TTeXSize& AValue) { FLineThickness = AValue; }
  bool ParentLineColor() const { return FParentLineColor; }
  void SetParentLineColor(bool AValue) { FParentLineColor = AValue; }
  TColor LineColor() const { return FLineColor; }
  void SetLineColor(TColor AValue) { FLineColor = AValue; }
  // The layout result of a vertical line, created on first use.
  TColumnViewInfo* ViewInfo();

  // A line with its own colour or a thickness of its own.
  bool IsExtendedLine() const { return FIsLine && (!FParentLineColor || !FLineThickness.IsDefault()); }

  TMatrixLinePropRecord GetLineProp() const;
  void SetLineProp(const TMatrixLinePropRecord& AProps);
  // Style, thickness and parent flag equal, and the colours too when the flag is clear.
  bool IsEqualLineProp(const TMatrixLinePropRecord& AProps) const;

  // The preamble letter of the entry: "l", "r" or "c" for a column; for a line ":" (dashed,
  // outside classic LaTeX), "." (dotted, natively) or "|".
  std::u16string ToPreambleText(TLatexCompartibleMode AMode) const;
  // "\columnline" with the line's own colour and thickness, for the AIndex-th line (from 1).
  std::u16string LineToLatex(int32_t AIndex) const;

  void StoreData(TMathWriter& AWriter) const;
  size_t SizeOfData() const;

 private:
  friend class TMathMatrixColumns;
  friend class TMathMatrixAtom;

  TMathMatrixAtom* FMatrix;  // not owned
  std::unique_ptr<TColumnViewInfo, TColumnViewInfoDeleter> FViewInfo;
};

// The preamble: columns and vertical lines in their order, so a line stands between the
// columns it separates. Positions (AIndex) count lines too; column numbers do not.
class TMathMatrixColumns {
 public:
  explicit TMathMatrixColumns(TMathMatrixAtom* AMatrix) : FMatrix(AMatrix) {}
  TMathMatrixColumns(const TMathMatrixColumns&) = delete;
  TMathMatrixColumns& operator=(const TMathMatrixColumns&) = delete;

  TMathMatrixAtom* Matrix() const { return FMatrix; }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // The entry at list position AIndex; nullptr outside the list.
  TColumnDef* Item(int32_t AIndex) const;
  const std::vector<std::unique_ptr<TColumnDef>>& Items() const { return FItems; }
  // The number of column entries.
  int32_t ColumnsCount() const { return FColumnsCount; }

  // Appends a column with the next column number.
  TColumnDef* AddColumnDef(TAtomAlign AAlign, bool ADefined);
  TColumnDef* AddColumnLine(TMatrixLineStyle ALineStyle);
  // Inserts a line at AIndex + 1 (-1 puts it first); nullptr for AIndex outside -1..Count-1.
  TColumnDef* AddColumnLineAfter(int32_t AIndex, TMatrixLineStyle ALineStyle);
  // Only when the list is empty: appends AColCount columns of AAlign, not defined.
  void GenerateColumns(TAtomAlign AAlign, int32_t AColCount);
  // The alignment of column number AColumn, the matrix's DefAlign where it says aaDefault or
  // where there is no such column.
  TAtomAlign GetColumnAlign(int32_t AColumn) const;
  // Colour and thickness of the AIndex-th line entry (counting lines from 0); clDefault as
  // the colour gives a parent-coloured line. Nothing for an index no line has.
  void SetColumnLineStyle(int32_t AIndex, TColor AColor, const TTeXSize& AThickness);
  int32_t GetLinesCount() const;
  bool IsLines() const { return GetLinesCount() > 0; }
  // Column entries get 0, 1, ... in list order, lines -1; ColumnsCount is recounted.
  void Renumber();
  // The list position of column number AColumn; -1 when there is none.
  int32_t IndexOfColumn(int32_t AColumn) const;
  // Makes the list hold AColCount columns besides its lines: columns are appended, or
  // entries removed from the end until no more than AColCount columns remain (lines that
  // stand there go with them); then renumbers and marks every entry defined.
  void PrepareForEdit(int32_t AColCount);
  // Clears the list and clones every entry of ASource.
  void Assign(const TMathMatrixColumns& ASource);
  void Clear();
  // The native commands of the lines that have their own colour or thickness.
  std::u16string GetColumnLinesLatex() const;

  // ---- editing primitives ----
  // Removes and frees the entry at AIndex. For a column, first removes the cell of its column
  // number from every row (a row too short to have one, or an emptied slot, loses nothing),
  // then renumbers.
  bool DeleteColumnDef(int32_t AIndex);
  // Inserts a defined column of AAlign at list position AIndex (0 to Count), renumbers, and
  // gives every row a cell at the new column number: the j-th row takes the j-th atom of
  // AAtoms (the atoms taken leave the array; an empty entry, or a row past the array's end,
  // gets a placeholder). A row too short to reach the new column number is padded with
  // placeholders first. Refuses (nothing changes) a bad position or an atom that holds the
  // matrix.
  bool InsertColumn(int32_t AIndex, TAtomAlign AAlign, TMathAtomArray& AAtoms);
  // Inserts a line at list position AIndex (0 to Count); column numbers stay.
  bool InsertColumnLine(int32_t AIndex, TMatrixLineStyle ALineStyle);
  bool InsertColumnLineEx(int32_t AIndex, const TMatrixLinePropRecord& ALineProperties);
  // For a column entry: takes its cell out of every row, in row order, into AAtoms (one entry
  // per row: the cell, or nullptr for a row too short or an empty slot); the slots stay, empty,
  // until DeleteColumnDef removes them. For a line entry AAtoms is emptied and nothing
  // changes. False (AAtoms emptied) for a position outside the list.
  bool GetColumnCells(int32_t AIndex, TMathAtomArray& AAtoms);
  // Gives every row a cell at column number AColumn from AAtoms as InsertColumn does.
  void FillColumnCells(int32_t AColumn, TMathAtomArray& AAtoms);

 private:
  friend class TMathMatrixAtom;

  TMathMatrixAtom* FMatrix;  // not owned
  std::vector<std::unique_ptr<TColumnDef>> FItems;
  int32_t FColumnsCount = 0;
};

// ---- the atom ----

// The matrix's own fields, copied whole by Assign; the preamble and the row entries, which
// point back at their matrix, are copied by DoAssign.
struct TMathMatrixFields {
  TMatrixProducer FProducer = TMatrixProducer::mpUnknown;
  bool FShowPlaceholders = true;
  bool FIsCases = false;
  bool FOddEvenColsSpacing = false;
  bool FStrickColsDefinition = false;
  TMatrixStyleConversion FStyleConversion = TMatrixStyleConversion::mscDisplay;
  TMatrixAlign FVAlign = TMatrixAlign::maCenter;
  TAtomAlign FDefAlign = TAtomAlign::aaCenter;
  uint32_t FLeftDelimiter = 0;
  uint32_t FRightDelimiter = 0;
  TTeXSize FRowShift = TTeXSize::Default();
  TTeXSize FRowGap = TTeXSize::Default();
  TTeXSize FHorzShift = TTeXSize::Default();
  TTeXSize FHorzGap = TTeXSize::Default();
  TTeXSize FRowLineGap = TTeXSize::Default();
  TTeXSize FRowBetweenLinesGap = TTeXSize::Default();
  TTeXSize FHorzLineGap = TTeXSize::Default();
  TTeXSize FHorzBetweenLinesGap = TTeXSize::Default();
  TTeXSize FLineThickness = TTeXSize::Default();
  bool FLineColorAsTextColor = true;
  TColor FLineColor = 0;
  TTeXSize FOddHorzShift = TTeXSize::Default();
  TTeXSize FOddHorzGap = TTeXSize::Default();
  TTeXSize FEvenHorzShift = TTeXSize::Default();
  TTeXSize FEvenHorzGap = TTeXSize::Default();
};

class TMathMatrixAtom : public TMathAtomOfKind<TMathMatrixAtom, TMathAtom, TMathMatrixFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"mat";

  explicit TMathMatrixAtom(TMathAtom* AOwner = nullptr);
  ~TMathMatrixAtom() override;
  // A matrix with delimiters (code points, 0 for none), the cases flag and its producer.
  static std::unique_ptr<TMathMatrixAtom> CreateAtom(TMathAtom* AOwner, uint32_t ALeftDelimiter, uint32_t ARightDelimiter,
                                                     bool AIsCases, TMatrixProducer AProducer);

  // ---- properties ----
  TMatrixProducer Producer() const { return FProducer; }
  void SetProducer(TMatrixProducer AValue) { FProducer = AValue; }
  uint32_t LeftDelimiter() const { return FLeftDelimiter; }
  void SetLeftDelimiter(uint32_t AValue) { FLeftDelimiter = AValue; }
  uint32_t RightDelimiter() const { return FRightDelimiter; }
  void SetRightDelimiter(uint32_t AValue) { FRightDelimiter = AValue; }
  bool IsCases() const { return FIsCases; }
  void SetIsCases(bool AValue) { FIsCases = AValue; }
  bool ShowPlaceholders() const { return FShowPlaceholders; }
  void SetShowPlaceholders(bool AValue) { FShowPlaceholders = AValue; }
  TMatrixStyleConversion StyleConversion() const { return FStyleConversion; }
  void SetStyleConversion(TMatrixStyleConversion AValue) { FStyleConversion = AValue; }
  bool OddEvenColsSpacing() const { return FOddEvenColsSpacing; }
  void SetOddEvenColsSpacing(bool AValue) { FOddEvenColsSpacing = AValue; }
  bool StrickColsDefinition() const { return FStrickColsDefinition; }
  void SetStrickColsDefinition(bool AValue) { FStrickColsDefinition = AValue; }
  TMatrixAlign VAlign() const { return FVAlign; }
  void SetVAlign(TMatrixAlign AValue) { FVAlign = AValue; }
  TAtomAlign DefAlign() const { return FDefAlign; }
  void SetDefAlign(TAtomAlign AValue) { FDefAlign = AValue; }
  bool LineColorAsTextColor() const { return FLineColorAsTextColor; }
  void SetLineColorAsTextColor(bool AValue) { FLineColorAsTextColor = AValue; }
  TColor LineColor() const { return FLineColor; }
  // The own line colour alone (SetLineColor is the atom-directed operation).
  void SetOwnLineColor(TColor AValue) { FLineColor = AValue; }

  // Spacing sizes; a default size stands for the font's matrix constant. HorzShift and
  // HorzGap clear OddEvenColsSpacing when written, the four odd/even sizes set it.
  const TTeXSize& RowShift() const { return FRowShift; }
  void SetRowShift(const TTeXSize& AValue) { FRowShift = AValue; }
  const TTeXSize& RowGap() const { return FRowGap; }
  void SetRowGap(const TTeXSize& AValue) { FRowGap = AValue; }
  const TTeXSize& HorzShift() const { return FHorzShift; }
  void SetHorzShift(const TTeXSize& AValue);
  const TTeXSize& HorzGap() const { return FHorzGap; }
  void SetHorzGap(const TTeXSize& AValue);
  const TTeXSize& OddHorzShift() const { return FOddHorzShift; }
  void SetOddHorzShift(const TTeXSize& AValue);
  const TTeXSize& OddHorzGap() const { return FOddHorzGap; }
  void SetOddHorzGap(const TTeXSize& AValue);
  const TTeXSize& EvenHorzShift() const { return FEvenHorzShift; }
  void SetEvenHorzShift(const TTeXSize& AValue);
  const TTeXSize& EvenHorzGap() const { return FEvenHorzGap; }
  void SetEvenHorzGap(const TTeXSize& AValue);
  const TTeXSize& RowLineGap() const { return FRowLineGap; }
  void SetRowLineGap(const TTeXSize& AValue) { FRowLineGap = AValue; }
  const TTeXSize& RowBetweenLinesGap() const { return FRowBetweenLinesGap; }
  void SetRowBetweenLinesGap(const TTeXSize& AValue) { FRowBetweenLinesGap = AValue; }
  const TTeXSize& HorzLineGap() const { return FHorzLineGap; }
  void SetHorzLineGap(const TTeXSize& AValue) { FHorzLineGap = AValue; }
  const TTeXSize& HorzBetweenLinesGap() const { return FHorzBetweenLinesGap; }
  void SetHorzBetweenLinesGap(const TTeXSize& AValue) { FHorzBetweenLinesGap = AValue; }
  const TTeXSize& LineThickness() const { return FLineThickness; }
  void SetLineThickness(const TTeXSize& AValue) { FLineThickness = AValue; }

  // The spacing as one record, and back (the flag and all twelve sizes, without side effects).
  TMatrixSpacingRecord GetSpacing() const;
  void SetSpacing(const TMatrixSpacingRecord& ASpacing);

  TMathMatrixColumns& Columns() { return FColumns; }
  const TMathMatrixColumns& Columns() const { return FColumns; }

  // ---- row entries (an entry index counts lines too) ----
  const std::vector<std::unique_ptr<TMathMatrixBaseRow>>& Rows() const { return FRows; }
  int32_t RowEntryCount() const { return static_cast<int32_t>(FRows.size()); }
  // The entry at AIndex, nullptr outside; the typed forms give nullptr for the other kind.
  TMathMatrixBaseRow* RowEntry(int32_t AIndex) const;
  TMathMatrixRow* RowAt(int32_t AIndex) const;
  TMathMatrixLine* LineAt(int32_t AIndex) const;

  // Appends a row / inserts one at AIndex (0 to the entry count).
  TMathMatrixRow* AddRow(const TTeXSize& AExtraSpace);
  TMathMatrixRow* AddRowByIndex(int32_t AIndex, const TTeXSize& AExtraSpace);
  // Appends a line (default thickness, parent colour).
  TMathMatrixLine* AddLine(TMatrixLineStyle AStyle, const TTeXSize& AExtraSpace);
  // Appends a line; ALineColor clDefault gives a parent-coloured line (the value is kept
  // either way).
  TMathMatrixLine* AddLineEx(TMatrixLineStyle AStyle, const TTeXSize& AThickness, TColor ALineColor,
                             const TTeXSize& AExtraSpace);
  // Inserts a line at AIndex (0 to the entry count).
  TMathMatrixLine* AddLineByIndex(int32_t AIndex, TMatrixLineStyle AStyle, const TTeXSize& AExtraSpace);
  TMathMatrixLine* AddLineByIndexEx(int32_t AIndex, const TMatrixLinePropRecord& ALineProperties,
                                    const TTeXSize& AExtraSpace);
  // Inserts a line at AIndex + 1 (-1 puts it first).
  TMathMatrixLine* AddLineAfter(int32_t AIndex, TMatrixLineStyle AStyle, const TTeXSize& AExtraSpace);
  TMathMatrixLine* AddLineAfterEx(int32_t AIndex, const TMatrixLinePropRecord& ALineProperties,
                                  const TTeXSize& AExtraSpace);
  // Appends AAtom (nullptr allowed) to ARow, a row of this matrix; the matrix becomes its
  // owner. Refused (AAtom stays with the caller) for a row of another matrix or none.
  bool AddColumnToRow(TMathMatrixRow* ARow, std::unique_ptr<TMathAtom>&& AAtom);
  // The readers' cell builder: adds AAtom as the next cell of the last row (a new row after a
  // line or without entries). With ANextLine and no atom, an empty last row is dropped and
  // its extra space handed back in AExtraSpace (the default size otherwise). Refused (AAtom
  // stays with the caller) for an atom that holds the matrix.
  bool AddColumn(std::unique_ptr<TMathAtom>&& AAtom, bool ANextLine, TTeXSize& AExtraSpace);
  // Removes and frees the entry at ARow; false outside the entries.
  bool DeleteRow(int32_t ARow);
  // Removes the last entry when it is a row without cells.
  void DeleteLastEmptyRow();
  // The last entry when it is a row, else a new row appended.
  TMathMatrixRow* GetLastRow();
  // The nearest row (not line) before / after entry ARowIndex; nullptr when none.
  TMathMatrixRow* GetPrevRow(int32_t ARowIndex) const;
  TMathMatrixRow* GetNextRow(int32_t ARowIndex) const;
  // The cell at preamble position AColumnIndex and entry ARowIndex; nullptr outside the
  // matrix, on a line entry, on a line definition or past a short row.
  TMathAtom* GetCellAtom(int32_t AColumnIndex, int32_t ARowIndex) const;
  int32_t GetRowCount() const;
  int32_t GetMaxColumnCount() const;
  // True when AAtom is a cell of some row.
  bool IsCell(const TMathAtom* AAtom) const;

  // Appends undefined columns for the widest row when the preamble is empty.
  void GenerateColumns();
  // TeX inter-atom spacing across the cell boundaries that have no column gap, in every row.
  void CorrectSpacing();
  // First row aaLeft, last row aaRight, the rows between aaCenter, where their alignment is
  // still aaDefault.
  void SetMultlineAlign();
  // The effective text colour when lines take it, else the own line colour.
  TColor GetEffectiveLineColor() const;
  // The shift and the gap before column number AColumn are both explicit zeros.
  bool IsZeroColumnGap(int32_t AColumn) const;
  // The spacing equals the record: the row and line sizes, the flag, and the column sizes of
  // the mode in use (the odd/even four, or HorzShift and HorzGap). LineThickness is not
  // compared.
  bool IsEqualSpacing(const TMatrixSpacingRecord& ASpacing) const;
  // The style of the cells: the matrix's style converted by StyleConversion.
  TMathStyle GetCellStyle() const;

  // ---- exports ----
  // The form the LaTeX writer gives the matrix in a dialect: the producer it came from when
  // its shape still fits that syntax there, else a general form.
  TMatrixProducer ChooseLatexProducer(TLatexCompartibleMode AMode) const;
  // Every row entry with its row break, the last without.
  std::u16string RowsToLatex(TLatexCompartibleMode AMode, bool AMultline, TMathStringList& ADefines,
                             TMathStringList& APackages) const;
  // The native property commands in which the matrix differs from the environment written
  // for AProducer (style, spacing, lines, line colour, hidden placeholders, column lines).
  std::u16string GetNativePropertiesLatex(TMatrixProducer AProducer) const;
  // The LaTeX of the matrix but for the colour of its own lines, which the clients' texts set
  // around it.
  std::u16string TableToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode, TMathStringList& Defines,
                              TMathStringList& Packages) const;
  // The matrix is the only item of a root list, without scripts and without a style,
  // colour, background or size of its own.
  bool IsWholeFormula() const;
  // No other matrix of the formula may be written for MathJax as a display environment (an
  // equation array or a multline): MathJax refuses a second one in the text it reads at once,
  // and reads the arguments of only some commands apart, so a formula with one alone is the
  // one sure to be taken.
  bool IsLoneDisplayEnvironment() const;
  // The number of table columns: the columns of the preamble or of the widest row, whichever
  // is more.
  int32_t GetTableColumnCount() const;
  // The column shift and gap (in odd/even mode all four) are explicit zeros.
  bool HasZeroColumnGaps() const;

  FORMULANT_ATOM_MARKUP_WRITERS(); FORMULANT_ATOM_MATHML_APPENDER(); FORMULANT_ATOM_OMML_APPENDER();

  // ---- layout (matrix_layout.h / .cpp) ----
  FORMULANT_ATOM_INFOS();

  // ---- overrides ----
  TMathStyle GetChildStyle(const TMathAtom* AChild) const override;
  TMathAtomClass GetAtomClass(int ASide) const override;
  // Every row entry's cells, first row first (X the preamble position of the cell's column,
  // Y the entry); Normalize makes the rows itself.
  bool ForEachChildSlot(TMathChildSlotProc AProc) override;
  // Lines stop taking the text colour and take AColor; the scripts and cells get it too.
  void SetLineColor(TColor AColor) override;
  bool GetLineColorAsTextColor() const override { return FLineColorAsTextColor; }
  TColor GetLineColor() const override { return FLineColor; }
  bool GetChildPlaceholdersVisible(bool& AShow) const override;
  // The plain text of every row, first row first.
  FORMULANT_ATOM_TEXT_WRITER();
  // Producer mpEdit, scripts normalised, every row a full set of normalised cells for the
  // widest row, and a strict, complete, renumbered and defined preamble.
  void Normalize(bool AFindFenced) override;

  // ---- simple properties ----
  // The matrix-wide properties always; the column properties for a preamble position of the
  // right kind (AIndex), the row properties for an entry of the right kind. The one-argument
  // form asks at index 0.
  bool HasSimpleProperty(TMathAtomSimpleProperty AProperty) const override;
  bool HasSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex) const;
  // An index or entry kind that does not fit leaves AValue as it was.
  void GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const override;
  // Sets the whole value (colour part 0).
  void SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) override;
  // The three line properties take a colour part: 0 sets the parent flag and the colour, 1
  // only the flag (a line that stops taking its parent's colour keeps the colour it showed),
  // 2 only the colour; thickness (and a line entry's style) are always set. An index or entry
  // kind that does not fit, or another part number, changes nothing; bytes that do not make
  // a value raise EMathDebugException and change nothing.
  void SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue, int32_t AParts);

  // After the base data: producer, flags, alignments, preamble, delimiters, the sizes, the
  // line colour and the row entries.
  FORMULANT_ATOM_STORED_DATA();

 protected:
  // The kind's fields, then a copy of the source's preamble and row entries.
  void DoAssign(const TMathAtom& ASource) override;
  // A cell slot is never emptied this way: nullptr is refused.
  bool CanTakeChild(const TMathAtom* ANewAtom) const override { return ANewAtom && CanTakeCell(ANewAtom); }

 private:
  friend class TMathMatrixRow;
  friend class TMathMatrixColumns;
  friend class TMathMatrixLine;

  // Whether AAtom could become a cell: nullptr, or an atom that does not hold the matrix.
  bool CanTakeCell(const TMathAtom* AAtom) const { return !AAtom || !AAtom->IsOwner(this); }
  void AdoptCell(TMathAtom* AAtom) { Adopt(AAtom); }
  static void DetachCell(TMathAtom* AAtom) { Detach(AAtom); }
  // A new placeholder owned by the matrix (nullptr while no placeholder kind is registered).
  std::unique_ptr<TMathAtom> NewCellPlaceholder() { return NormalizeChildOrPlaceholder(nullptr, false); }
  template <typename T>
  T* InsertEntry(int32_t AIndex, std::unique_ptr<T> AEntry);
  void SetLinePropByParts(TMatrixLinePropRecord& ATarget, const TMatrixLinePropRecord& AValue, int32_t AParts,
                          TColor ADrawnColor) const;

  TMathMatrixColumns FColumns{this};
  std::vector<std::unique_ptr<TMathMatrixBaseRow>> FRows;
};

// The space in mu that TeX puts between an atom of class ALeft and one of class ARight; most
// pairs count only in text and display styles (ATextOrDisplay).
int32_t CellBoundarySpaceMu(TMathAtomClass ALeft, TMathAtomClass ARight, bool ATextOrDisplay);

// Whether ASpace is the space TeX puts across a cell boundary (the reader adds it to the left
// cell, and the client texts write nothing for it) that a reader of the classic text would not
// add again: an edge of the boundary is written in a size box that states a script style, in
// which the space vanishes.
bool ClassicTextDropsCellBoundarySpace(const TMathAtom& ASpace);

// The cell style for a matrix style and a style conversion (crampedness is kept).
TMathStyle ConvertMatrixCellStyle(TMathStyle AStyle, TMatrixStyleConversion AConversion);

// The nearest owner of AAtom, up the chain, that is a matrix; nullptr when there is none.
TMathMatrixAtom* GetOwnerMatrix(const TMathAtom* AAtom);
inline bool IsInMatrix(const TMathAtom* AAtom) { return GetOwnerMatrix(AAtom) != nullptr; }

// Whether a cell draws its contents alike whatever alignment it has (each item a lone atom,
// or a group of such items, without scripts): the LaTeX writers of the client dialects write
// the alignment of such a cell against its column, that of another cell in its group.
bool DrawsCellWithoutAlignment(const TMathAtom& ACell);

}  // namespace formulant
