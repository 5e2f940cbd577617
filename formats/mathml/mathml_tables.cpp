// The table elements of the MathML reader: mtable with its rows mtr and mlabeledtr and their
// cells mtd become one matrix atom (producer: a MathML table) with alignments, spacings,
// lines and a frame.
#include <unordered_map>
#include <utility>

#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/space/space.h"
#include "atoms/list/math_list.h"
#include "formats/mathml/mathml_atom_attributes.h"
#include "formats/mathml/mathml_attributes.h"
#include "formats/mathml/mathml_exception.h"
#include "formats/mathml/mathml_parser.h"
#include "formats/mathml/mathml_values.h"
#include "foundations/tables/math_color_names.h"

namespace formulant {

using platform::XmlNode;

namespace {

// The entry at AIndex of a list; the last entry past its end; the fallback for an empty list.
template <typename T>
T ValueAt(const std::vector<T>& AList, size_t AIndex, T AFallback) {
  if (AList.empty()) return AFallback;
  return AList[AIndex < AList.size() ? AIndex : AList.size() - 1];
}

TMatrixLineStyle LineStyleAt(const std::vector<TMatrixLineStyle>& AList, size_t AIndex) {
  return ValueAt(AList, AIndex, TMatrixLineStyle::mlsNoLine);
}

TAtomAlign AlignAt(const std::vector<TAtomAlign>& AList, size_t AIndex) {
  return ValueAt(AList, AIndex, TAtomAlign::aaCenter);
}

TTeXSize SpacingAt(const std::vector<TTeXSize>& AList, size_t AIndex) {
  return ValueAt(AList, AIndex, TTeXSize::Default());
}

// A columnalign value of a table, row or cell; "Invalid attribute ..." when a word is not an
// alignment.
std::vector<TAtomAlign> ReadAlignList(const std::u16string& AValue) {
  std::vector<TAtomAlign> aligns;
  if (!ParseHorizontalAlignList(AValue, aligns)) RaiseMathMLInvalidAttrValue(u"columnalign", AValue);
  return aligns;
}

}  // namespace

void TMathMLParser::ReadTableRowCells(const XmlNode& ARowNode, TMathMatrixRow* ARow, bool ASkipFirstCell,
                                      const TMStyleProperties& AStyle) {
  TMathMatrixAtom* matrix = ARow->Matrix();
  for (const XmlNode* child : ARowNode.ChildNodes()) {
    if (!IsElement(*child, u"mtd")) continue;
    bool created = false;
    std::unique_ptr<TMathAtom> cell = ParseChildren(*child, AStyle, created);
    if (std::optional<std::u16string> value = GetMathMLAttribute(*child, u"columnalign")) {
      TAtomAlign align = TAtomAlign::aaCenter;
      if (!ParseHorizontalAlign(*value, align)) RaiseMathMLInvalidAttrValue(u"columnalign", *value);
      if (cell != nullptr) {
        cell->SetParentAlign(false);
        cell->SetAlign(align);
      }
    }
    if (ASkipFirstCell) {
      // The label of a labelled row is not kept.
      ASkipFirstCell = false;
      continue;
    }
    ApplyCommonAttributes(*child, cell.get());
    matrix->AddColumnToRow(ARow, std::move(cell));
  }
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseLinesTable(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  auto list = std::make_unique<TMathAtomList>(nullptr);
  bool first = true;
  for (const XmlNode* row : ANode.ChildNodes()) {
    if (!IsElement(*row, u"mtr")) continue;
    if (!first) list->AddAtom(TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstBreak, 0, true));
    first = false;
    for (const XmlNode* cell : row->ChildNodes()) {
      if (!IsElement(*cell, u"mtd")) continue;
      bool created = false;
      std::unique_ptr<TMathAtom> line = ParseChildren(*cell, AStyle, created);
      if (line == nullptr) continue;
      // A line's own row stands in the row the lines make.
      auto* items = dynamic_cast<TMathAtomList*>(line.get());
      if (items != nullptr && !items->HaveScripts() && IsPlainAtom(*items, &AStyle))
        list->AddAtoms(items->ExtractAllAtoms(false, false));
      else
        list->AddAtom(std::move(line));
    }
  }
  return list;
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMtable(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  if (GetMathMLAttribute(ANode, u"fml-lines")) return ParseLinesTable(ANode, AStyle);
  const TElementStyle ownStyle(ANode, AStyle, ReadTableAttributes);
  const TMStyleProperties& own = *ownStyle;
  auto matrix = TMathMatrixAtom::CreateAtom(nullptr, 0, 0, false, TMatrixProducer::mpMathMLMTable);

  for (const XmlNode* child : ANode.ChildNodes()) {
    const bool labeled = IsElement(*child, u"mlabeledtr");
    if (!labeled && !IsElement(*child, u"mtr")) continue;
    TMathMatrixRow* row = matrix->AddRow(TTeXSize::Default());
    ReadTableRowCells(*child, row, labeled, AStyle);
    if (std::optional<std::u16string> value = GetMathMLAttribute(*child, u"columnalign")) {
      std::vector<TAtomAlign> aligns = ReadAlignList(*value);
      if (aligns.size() == 1) {
        row->SetRowAlign(aligns.front());
      } else if (aligns.size() > 1) {
        for (int32_t i = 0; i < row->CellCount(); ++i) {
          TMathAtom* cell = row->Cell(i);
          if (cell == nullptr || !cell->ParentAlign()) continue;
          cell->SetParentAlign(false);
          cell->SetAlign(AlignAt(aligns, static_cast<size_t>(i)));
        }
      }
    }
    for (int32_t i = 0; i < row->CellCount(); ++i) ApplyInheritedCommonAttributes(*child, row->Cell(i));
  }

  // Vertical alignment: by the first row, the last row, or the centre.
  TMatrixAlign valign = TMatrixAlign::maCenter;
  if (std::optional<std::u16string> value = GetMathMLAttribute(ANode, u"align")) {
    TMathMLTableAlign keyword = TMathMLTableAlign::mtaCenter;
    int32_t rowNumber = 0;
    if (!ParseTableAlign(*value, keyword, rowNumber)) RaiseMathMLInvalidAttrValue(u"align", *value);
    const int32_t rows = matrix->GetRowCount();
    if (rowNumber == 0) {
      if (keyword == TMathMLTableAlign::mtaTop)
        valign = TMatrixAlign::maTopRow;
      else if (keyword == TMathMLTableAlign::mtaBottom)
        valign = TMatrixAlign::maBottomRow;
    } else if (rowNumber == 1 || rowNumber == -rows) {
      valign = TMatrixAlign::maTopRow;
    } else if (rowNumber == rows || rowNumber == -1) {
      valign = TMatrixAlign::maBottomRow;
    }
  }
  matrix->SetVAlign(valign);

  std::optional<std::u16string> display = GetMathMLAttribute(ANode, u"displaystyle");
  matrix->SetStyleConversion(display && ParseMathMLBoolean(*display) ? TMatrixStyleConversion::mscDisplay
                                                                     : TMatrixStyleConversion::mscText);
  // A script-size table (smallmatrix, subarray) says so by the script levels it goes down.
  if (std::optional<std::u16string> level = GetMathMLAttribute(ANode, u"scriptlevel");
      level && (!display || !ParseMathMLBoolean(*display))) {
    if (*level == u"+1") matrix->SetStyleConversion(TMatrixStyleConversion::mscScript);
    if (*level == u"+2") matrix->SetStyleConversion(TMatrixStyleConversion::mscScriptScript);
  }
  // Our writer names the kind of a script-size table, which the levels it goes down from where
  // it stands do not always tell (none in display style).
  if (std::optional<std::u16string> cells = GetMathMLAttribute(ANode, u"fml-cellstyle")) {
    if (*cells == u"script") matrix->SetStyleConversion(TMatrixStyleConversion::mscScript);
    if (*cells == u"scriptscript") matrix->SetStyleConversion(TMatrixStyleConversion::mscScriptScript);
  }

  if (own.SetColumnAlign && own.ColumnAlign.size() > 1) {
    const int32_t columns = matrix->GetMaxColumnCount();
    for (int32_t i = 0; i < columns; ++i) matrix->Columns().AddColumnDef(AlignAt(own.ColumnAlign, i), true);
  } else {
    matrix->SetDefAlign(own.SetColumnAlign && own.ColumnAlign.size() == 1 ? own.ColumnAlign.front()
                                                                          : TAtomAlign::aaCenter);
  }

  // Several row spacings: each row's spacing goes to the entry below it once the lines are in.
  std::unordered_map<const TMathMatrixBaseRow*, TTeXSize> rowSpacing;
  if (own.SetRowSpacing && own.RowSpacing.size() > 1) {
    matrix->SetRowGap(TTeXSize::GetSize(0, TSizeDimension::sdEm));
    for (int32_t i = 0; i < matrix->RowEntryCount(); ++i)
      rowSpacing[matrix->RowEntry(i)] = SpacingAt(own.RowSpacing, static_cast<size_t>(i));
  } else if (own.SetRowSpacing && own.RowSpacing.size() == 1) {
    matrix->SetRowGap(own.RowSpacing.front());
  } else {
    matrix->SetRowGap(TTeXSize::GetSize(1.0, TSizeDimension::sdEx));
  }

  // A column spacing of zero is the whole space between the columns: they touch, with no
  // shift of the font's own besides (as the columns of an aligned pair are written).
  const TTeXSize none = TTeXSize::GetSize(0, TSizeDimension::sdEm);
  if (own.SetColumnSpacing && own.ColumnSpacing.size() > 1) {
    matrix->SetOddHorzGap(own.ColumnSpacing[0]);
    matrix->SetEvenHorzGap(own.ColumnSpacing[1]);
    if (own.ColumnSpacing[0].IsZero()) matrix->SetOddHorzShift(none);
    if (own.ColumnSpacing[1].IsZero()) matrix->SetEvenHorzShift(none);
  } else if (own.SetColumnSpacing && own.ColumnSpacing.size() == 1) {
    matrix->SetHorzGap(own.ColumnSpacing.front());
    if (own.ColumnSpacing.front().IsZero()) matrix->SetHorzShift(none);
  } else {
    matrix->SetHorzGap(TTeXSize::GetSize(0.8, TSizeDimension::sdEm));
  }

  // Our writer's private words: the gaps that are the font's own (the attributes above give
  // them as fixed lengths for other renderers), and the shortest step between baselines.
  // Each row's own space below it, apart from the matrix's gap (which the table attributes
  // give summed with it).
  const std::optional<std::u16string> ownSpaces = GetMathMLAttribute(ANode, u"fml-rowextra");
  if (ownSpaces) {
    std::vector<TMathMLSize> spaces;
    if (!ParseLengthList(*ownSpaces, spaces)) RaiseMathMLInvalidAttrValue(u"fml-rowextra", *ownSpaces);
    rowSpacing.clear();
    for (int32_t i = 0; i < matrix->RowEntryCount() && static_cast<size_t>(i) < spaces.size(); ++i)
      if (spaces[i].Value != 0)
        rowSpacing[matrix->RowEntry(i)] = spaces[i].ToTeXSize(false, false, true, TMathConst::mcFractionRuleThickness);
    if (std::optional<std::u16string> gap = GetMathMLAttribute(ANode, u"fml-rowgap")) {
      TMathMLSize size;
      if (!ParseLength(*gap, size)) RaiseMathMLInvalidAttrValue(u"fml-rowgap", *gap);
      matrix->SetRowGap(size.ToTeXSize(false, false, true, TMathConst::mcFractionRuleThickness));
    }
  }
  if (std::optional<std::u16string> gaps = GetMathMLAttribute(ANode, u"fml-fontgaps")) {
    const bool oneRowGap = ownSpaces || !own.SetRowSpacing || own.RowSpacing.size() <= 1;
    for (std::u16string_view word : SplitWords(*gaps)) {
      if (word == u"row" && oneRowGap) matrix->SetRowGap(TTeXSize::Default());
      if (word == u"column" && !matrix->OddEvenColsSpacing()) matrix->SetHorzGap(TTeXSize::Default());
      if (word == u"odd" && matrix->OddEvenColsSpacing()) matrix->SetOddHorzGap(TTeXSize::Default());
      if (word == u"even" && matrix->OddEvenColsSpacing()) matrix->SetEvenHorzGap(TTeXSize::Default());
    }
  }
  if (std::optional<std::u16string> shift = GetMathMLAttribute(ANode, u"fml-rowshift")) {
    TMathMLSize size;
    if (!ParseLength(*shift, size)) RaiseMathMLInvalidAttrValue(u"fml-rowshift", *shift);
    matrix->SetRowShift(size.ToTeXSize(false, false, true, TMathConst::mcMatrixVerticalShift));
  }
  // One shift for all columns, or the odd and the even columns' ("auto" for the font's own).
  if (std::optional<std::u16string> shift = GetMathMLAttribute(ANode, u"fml-colshift")) {
    auto shiftOf = [&](std::u16string_view AWord) {
      if (AWord == u"auto" && matrix->OddEvenColsSpacing()) return TTeXSize::Default();
      TMathMLSize size;
      if (!ParseLength(AWord, size)) RaiseMathMLInvalidAttrValue(u"fml-colshift", *shift);
      return size.ToTeXSize(false, false, true, TMathConst::mcMatrixHorzShift);
    };
    const std::vector<std::u16string_view> words = SplitWords(*shift);
    if (!matrix->OddEvenColsSpacing() && words.size() == 1) {
      matrix->SetHorzShift(shiftOf(words[0]));
    } else if (matrix->OddEvenColsSpacing() && words.size() == 2) {
      matrix->SetOddHorzShift(shiftOf(words[0]));
      matrix->SetEvenHorzShift(shiftOf(words[1]));
    }
  }

  // Lines of a colour of their own.
  if (std::optional<std::u16string> color = GetMathMLAttribute(ANode, u"fml-linecolor")) {
    TColor value = clDefault;
    if (!MathMLToColor(*color, false, value)) RaiseMathMLInvalidAttrValue(u"fml-linecolor", *color);
    matrix->SetLineColorAsTextColor(false);
    matrix->SetOwnLineColor(value);
  }

  // Our aligned equations: the spaces TeX puts across the boundaries of alignment points go
  // back into the left cells, where the reader of aligned equations puts them; the empty group
  // that stands before a relation opening the right cell (for renderers, to space it as a
  // relation after an item) goes.
  if (std::optional<std::u16string> spaces = GetMathMLAttribute(ANode, u"fml-alignmentspaces");
      spaces && ParseMathMLBoolean(*spaces)) {
    for (int32_t j = 0; j < matrix->RowEntryCount(); ++j) {
      auto* row = dynamic_cast<TMathMatrixRow*>(matrix->RowEntry(j));
      if (row == nullptr) continue;
      for (int32_t i = 1; i < row->CellCount(); ++i) {
        auto* cell = const_cast<TMathAtomList*>(AsKind<TMathAtomList>(row->Cell(i)));
        if (!matrix->IsZeroColumnGap(i) || cell == nullptr || cell->Count() < 2) continue;
        const auto* group = AsKind<TMathAtomList>(cell->Item(0));
        if (group != nullptr && group->Count() == 0 && !group->HaveScripts() &&
            cell->Item(1)->GetAtomClass(1) == TMathAtomClass::macRel)
          cell->DeleteRange(0, 1);
      }
    }
    matrix->CorrectSpacing();
  }

  // The office flavour's pairs of equations: the empty group before a relation that opens a
  // right cell is the writer's, for its client, where the gap between the columns is the
  // relation's space on the left.
  if (std::optional<std::u16string> spacers = GetMathMLAttribute(ANode, u"fml-relationspacers");
      spacers && ParseMathMLBoolean(*spacers)) {
    for (int32_t j = 0; j < matrix->RowEntryCount(); ++j) {
      auto* row = dynamic_cast<TMathMatrixRow*>(matrix->RowEntry(j));
      if (row == nullptr) continue;
      for (int32_t i = 1; i < row->CellCount(); i += 2) {
        auto* cell = const_cast<TMathAtomList*>(AsKind<TMathAtomList>(row->Cell(i)));
        if (cell == nullptr || cell->Count() < 2) continue;
        const auto* group = AsKind<TMathAtomList>(cell->Item(0));
        if (group != nullptr && group->Count() == 0 && !group->HaveScripts() &&
            cell->Item(1)->GetAtomClass(1) == TMathAtomClass::macRel)
          cell->DeleteRange(0, 1);
      }
    }
  }

  // Lines between rows, added from the bottom so the indexes still to come stay valid.
  if (own.SetRowLines)
    for (int32_t i = matrix->RowEntryCount() - 2; i >= 0; --i) {
      TMatrixLineStyle style = LineStyleAt(own.RowLines, static_cast<size_t>(i));
      if (style != TMatrixLineStyle::mlsNoLine) matrix->AddLineAfter(i, style, TTeXSize::Default());
    }

  if (own.SetColumnLines && (matrix->Columns().Count() > 1 || matrix->GetMaxColumnCount() > 1)) {
    matrix->GenerateColumns();
    for (int32_t i = matrix->Columns().Count() - 2; i >= 0; --i) {
      TMatrixLineStyle style = LineStyleAt(own.ColumnLines, static_cast<size_t>(i));
      if (style != TMatrixLineStyle::mlsNoLine) matrix->Columns().AddColumnLineAfter(i, style);
    }
  }

  if (own.SetFrame && own.Frame != TMatrixLineStyle::mlsNoLine) {
    matrix->GenerateColumns();
    matrix->Columns().AddColumnLineAfter(-1, own.Frame);
    matrix->Columns().AddColumnLineAfter(matrix->Columns().Count() - 1, own.Frame);
    matrix->AddLineAfter(-1, own.Frame, TTeXSize::Default());
    matrix->AddLineAfter(matrix->RowEntryCount() - 1, own.Frame, TTeXSize::Default());
  }

  if (!rowSpacing.empty())
    for (int32_t i = 0; i + 1 < matrix->RowEntryCount(); ++i) {
      auto found = rowSpacing.find(matrix->RowEntry(i));
      if (found != rowSpacing.end()) matrix->RowEntry(i + 1)->SetExtraSpace(found->second);
    }

  return FinishAtom(ANode, own, std::move(matrix));
}

}  // namespace formulant
