// The matrix writers: LaTeX in the three dialects (the form chosen from the syntax the matrix
// came from and what its shape still fits), MathML tables and OMML matrices and equation
// arrays.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "atoms/core/atom_export.h"
#include "atoms/core/export_omml.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"
#include "atoms/list/mathml_cell_row.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/kinds/space/space.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/tables/math_color_names.h"
#include "foundations/units/math_round.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/units/mathml_size.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

using M = TLatexCompartibleMode;
using P = TMatrixProducer;

std::u16string IntText(int64_t v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

// ---- LaTeX ----

// The text of a delimiter after "\left" or "\right", and in the native option lists: its
// symbol (a command followed by a blank); for none "." natively and nothing elsewhere.
std::u16string DelimiterText(uint32_t ACode, M AMode, TMathStringList& APackages) {
  if (ACode == 0) return AMode == M::lcmNative ? u"." : u"";
  std::u16string s = SymbolToLatex(ACode, AMode, &APackages);
  if (!s.empty() && s[0] == u'\\') s += u' ';
  return s;
}

// Whether "\left" and "\right" take the delimiter (none as ".").
bool StretchesAfterLeft(uint32_t ACode) { return ACode == 0 || IsDelimiterChar(ACode); }

std::u16string DelimiterCommand(std::u16string_view ACommand, uint32_t ACode, M AMode, TMathStringList& APackages) {
  std::u16string s(ACommand);
  if (AMode != M::lcmNative && !IsDelimiterChar(ACode)) s += u'.';
  return s + DelimiterText(ACode, AMode, APackages);
}

std::u16string AlignLetter(TAtomAlign AAlign) {
  switch (AAlign) {
    case TAtomAlign::aaLeft: return u"l";
    case TAtomAlign::aaRight: return u"r";
    default: return u"c";
  }
}

// The reference values of the environment written for a producer: what the native property
// commands leave out.
struct TNativeReference {
  TMatrixStyleConversion Style = TMatrixStyleConversion::mscDisplay;
  TTeXSize Row = TTeXSize::Default();
  TTeXSize Column = TTeXSize::Default();
  TTeXSize Odd = TTeXSize::Default();
  TTeXSize Even = TTeXSize::Default();
};

TNativeReference NativeReference(P AProducer) {
  TNativeReference r;
  auto em = [](double v) { return TTeXSize::GetSize(v, TSizeDimension::sdEm); };
  switch (AProducer) {
    case P::mpTeXCmdCase:
    case P::mpTeXCmdCases:
    case P::mpTeXEnvCases: r.Style = TMatrixStyleConversion::mscText; break;
    case P::mpTeXCmdEqAlign:
    case P::mpTeXEnvDArray:
    case P::mpTeXEnvEqnArray: r.Column = TTeXSize::GetSize(5, TSizeDimension::sdMu); break;
    case P::mpTeXEnvGather: r.Column = em(1); break;
    case P::mpTeXEnvSplit:
    case P::mpTeXEnvAlignAt:
    case P::mpTeXEnvAlignedAt: r.Column = em(0); break;
    case P::mpTeXEnvAlign:
      r.Odd = em(0);
      r.Even = em(2);
      break;
    case P::mpTeXEnvSmallMatrix:
      r.Style = TMatrixStyleConversion::mscScript;
      r.Row = em(0.2);
      r.Column = em(0.6);
      break;
    case P::mpTeXEnvSubArray:
      r.Style = TMatrixStyleConversion::mscScript;
      r.Row = em(0.1);
      r.Column = em(0);
      break;
    default: break;
  }
  return r;
}

// ---- MathML ----

std::u16string_view AlignWord(TAtomAlign AAlign) {
  switch (AAlign) {
    case TAtomAlign::aaLeft: return u"left";
    case TAtomAlign::aaRight: return u"right";
    default: return u"center";
  }
}

std::u16string XmlCodePoint(uint32_t ACode) { return ACode == 0 ? std::u16string() : EscapeXmlChar(ACode); }

// Words appended to a text with a blank between each two.
class TWords {
 public:
  explicit TWords(std::u16string& AOut) : FOut(AOut) {}
  void Add(std::u16string_view AWord) {
    if (!FFirst) FOut += u' ';
    FOut += AWord;
    FFirst = false;
  }

 private:
  std::u16string& FOut;
  bool FFirst = true;
};

// The walk over the preamble or the row entries that gives the line list of a table: a line
// between two runs of cells names the gap before it ("none" for the gaps inside the run), a
// line at either end marks a side of the frame. A line of no style draws nothing and is
// passed over.
struct TLineWalk {
  std::vector<TMatrixLineStyle> Lines;  // mlsNoLine: "none"
  bool First = false;
  bool Last = false;
  TMatrixLineStyle FirstStyle = TMatrixLineStyle::mlsNoLine;
  TMatrixLineStyle LastStyle = TMatrixLineStyle::mlsNoLine;
  int32_t K = 0;

  void Cell() { ++K; }
  void Line(TMatrixLineStyle AStyle, bool AIsFirst, bool AIsLast) {
    if (AStyle == TMatrixLineStyle::mlsNoLine) return;
    if (AIsFirst) {
      First = true;
      FirstStyle = AStyle;
    } else if (AIsLast) {
      Last = true;
      LastStyle = AStyle;
    } else {
      if (K > 0) {
        Lines.insert(Lines.end(), static_cast<size_t>(K - 1), TMatrixLineStyle::mlsNoLine);
        Lines.push_back(AStyle);
      }
      K = 0;
    }
  }
  void Finish() {
    if (K > 1) Lines.insert(Lines.end(), static_cast<size_t>(K - 1), TMatrixLineStyle::mlsNoLine);
  }
  // ' ' + AName + '="none solid ..."' appended to AOut; nothing without lines. MathML knows no
  // dotted line: under a name of its own a dotted one is "dashed", and the list is said again
  // under our private name (AName with "fml-"), where it is "dotted".
  void AppendAttr(std::u16string& AOut, std::u16string_view AName) const {
    if (Lines.empty()) return;
    const bool own = AName.starts_with(u"fml-"sv);
    AOut += u' ';
    AOut += AName;
    AOut += u"=\""sv;
    TWords words(AOut);
    for (const TMatrixLineStyle line : Lines)
      words.Add(line == TMatrixLineStyle::mlsNoLine      ? u"none"sv
                : line == TMatrixLineStyle::mlsSolidLine ? u"solid"sv
                : line == TMatrixLineStyle::mlsDotLine && own ? u"dotted"sv
                                                              : u"dashed"sv);
    AOut += u'"';
    if (!own && std::ranges::find(Lines, TMatrixLineStyle::mlsDotLine) != Lines.end())
      AppendAttr(AOut, u"fml-" + std::u16string(AName));
  }
};

// ---- OMML ----

// The OMML form of a spacing size: in points, or in em, or neither.
TMathMLSize OMMLSize(const TTeXSize& ASize) {
  TMathMLSize s = TMathMLSize::FromTeXSize(ASize, false, TMathConst::mcAxisHeight);
  s.ConvertToBaseType();
  return s;
}

// A spacing rule element and the value element it may need; the properties of a matrix
// write all rules before all values. A rule of 0 writes no rule element, a value is written
// when there is one.
struct TOMMLSpacing {
  std::u16string_view RuleName;
  std::u16string_view ValueName;
  char16_t Rule = 0;
  bool HasValue = false;
  int32_t Value = 0;

  void AppendRule(std::u16string& AOut) const {
    if (Rule == 0) return;
    AOut += u"<m:"sv;
    AOut += RuleName;
    AOut += u" m:val=\""sv;
    AOut += Rule;
    AOut += u"\"/>"sv;
  }
  void AppendValue(std::u16string& AOut) const {
    if (!HasValue) return;
    AOut += u"<m:"sv;
    AOut += ValueName;
    AOut += u" m:val=\""sv;
    AppendIntText(AOut, Value);
    AOut += u"\"/>"sv;
  }
};

// A spacing in half lines (2 is single): the three rules of their own, else the multiple.
TOMMLSpacing OMMLLineRule(std::u16string_view ARule, std::u16string_view AValue, int32_t AHalfLines) {
  switch (AHalfLines) {
    case 2: return {ARule, AValue, u'0'};
    case 3: return {ARule, AValue, u'1'};
    case 4: return {ARule, AValue, u'2'};
    default: return {ARule, AValue, u'4', true, AHalfLines};
  }
}

// A spacing from a size: its default rule, a rule of its own in half lines for em sizes,
// an exact value in twentieths of a point for point sizes.
TOMMLSpacing OMMLSpacingRule(std::u16string_view ARule, std::u16string_view AValue, const TTeXSize& ASize) {
  if (ASize.IsDefault()) return {ARule, AValue, u'0'};
  if (ASize.SizeType == TTexSizeType::sztEntity &&
      (ASize.SizeEntity == TMathConst::mcBaseLineHeight || ASize.SizeEntity == TMathConst::mcMatrixVerticalShift) &&
      ARule == u"rSpRule")
    return OMMLLineRule(ARule, AValue, Round(ASize.Value * 2));
  const TMathMLSize s = OMMLSize(ASize);
  if (s.SizeUnit == TMathMLUnit::mmuPoint) return {ARule, AValue, u'3', true, Round(s.Value * 20)};
  if (s.SizeUnit == TMathMLUnit::mmuEm) return OMMLLineRule(ARule, AValue, Round(s.Value * 2));
  return {};
}

std::u16string_view BaseJc(TMatrixAlign AAlign) {
  switch (AAlign) {
    case TMatrixAlign::maTopRow: return u"<m:baseJc m:val=\"top\"/>";
    case TMatrixAlign::maBottomRow: return u"<m:baseJc m:val=\"bottom\"/>";
    default: return u"<m:baseJc m:val=\"center\"/>";
  }
}

}  // namespace

// ---- preamble ----

// A dotted line is the native "."; classic documents draw it with the dashed lines' package as
// their "\\hdotline" is drawn, and the client of the MathJax dialect, which has none, as its dashed
// line.
std::u16string TColumnDef::ToPreambleText(TLatexCompartibleMode AMode) const {
  if (!FIsLine) return AlignLetter(FAlign);
  if (FLineStyle == TMatrixLineStyle::mlsDashLine) return u":";
  if (FLineStyle == TMatrixLineStyle::mlsDotLine) {
    if (AMode == M::lcmNative) return u".";
    if (AMode == M::lcmClassic) return u";{0.5pt/2pt}";
    return u":";
  }
  return u"|";
}

std::u16string TColumnDef::LineToLatex(int32_t AIndex) const {
  std::u16string s = u"\\columnline";
  if (!FParentLineColor) s += u"[" + ColorToLatex(FLineColor, false, M::lcmNative, nullptr) + u"]";
  return s + u"{" + IntText(AIndex) + u"}{" + FLineThickness.ToLatex() + u"} ";
}

std::u16string TMathMatrixColumns::GetColumnLinesLatex() const {
  std::u16string s;
  int32_t n = 0;
  for (const auto& item : FItems) {
    if (!item->IsLine()) continue;
    ++n;
    if (item->IsExtendedLine()) s += item->LineToLatex(n);
  }
  return s;
}

// ---- rows ----

std::u16string TMathMatrixLine::ToLatex(TLatexCompartibleMode AMode, TMathStringList& APackages, TMathProperties&,
                                        const TTeXSize& ANextExtraSpace, bool AIsLast, bool, bool, bool,
                                        TMathStringList& ADefines) const {
  std::u16string s;
  const bool extended = !FParentLineColor || !FLineThickness.IsDefault();
  if (AMode == M::lcmNative && extended && FLineType != TMatrixLineStyle::mlsNoLine) {
    switch (FLineType) {
      case TMatrixLineStyle::mlsDashLine: s = u"\\hdashlinex"; break;
      case TMatrixLineStyle::mlsDotLine: s = u"\\hdotlinex"; break;
      default: s = u"\\hlinex"; break;
    }
    if (!FParentLineColor) s += u"[" + ColorToLatex(FLineColor, false, AMode, &APackages) + u"]";
    s += u"{" + FLineThickness.ToLatex() + u"} ";
  } else {
    switch (FLineType) {
      case TMatrixLineStyle::mlsSolidLine: s = u"\\hline "; break;
      case TMatrixLineStyle::mlsDashLine:
        // Classic documents load the package of dashed lines for it.
        s = u"\\hdashline ";
        if (AMode == M::lcmClassic) APackages.Add(u"arydshln");
        break;
      // The clients lack a dotted line: the text defines our reader's command as their dashed
      // one (classic LaTeX's with dots for dashes).
      case TMatrixLineStyle::mlsDotLine:
        s = u"\\hdotline ";
        if (AMode == M::lcmClassic) {
          APackages.Add(u"arydshln");
          ADefines.Add(u"\\newcommand{\\hdotline}{\\hdashline[0.5pt/2pt]}");
        } else if (AMode == M::lcmMathJax) {
          ADefines.Add(u"\\newcommand{\\hdotline}{\\hdashline}");
        }
        break;
      case TMatrixLineStyle::mlsNoLine: break;
    }
  }
  if (!AIsLast && !ANextExtraSpace.IsDefault()) {
    TTeXSize e = ANextExtraSpace;
    e.ConvertTo(AMode);
    s += u"\\\\[" + e.ToLatex() + u"] ";
  }
  return s;
}

namespace {

// The alignment of the column AColumn (from 0) of the matrix: its definition's, else the
// matrix's default.
TAtomAlign ColumnAlign(const TMathMatrixAtom& AMatrix, size_t AColumn) {
  size_t k = 0;
  for (const auto& item : AMatrix.Columns().Items()) {
    if (item->IsLine()) continue;
    if (k++ == AColumn) return item->Align();
  }
  return AMatrix.DefAlign();
}

// Classic LaTeX's alignment of a cell against its column, defined in the document as the
// glue that overrides the column's: a cell of a centred or right column set to its left side
// cancels the column's glue before it; one set to its right side, in a centred or left column,
// puts glue of a higher order before it; one centred in a left column puts glue as the
// column's before it, in a right column after it (AAfter). The reader knows the commands as
// the alignment of the cell wherever they stand in it. Empty where the cell keeps its
// column's alignment.
std::u16string ClassicCellAlignment(const TMathMatrixAtom& AMatrix, size_t AColumn, TAtomAlign AAlign,
                                    TMathStringList& ADefines, std::u16string& AAfter) {
  const TAtomAlign column = ColumnAlign(AMatrix, AColumn);
  const bool centred = column != TAtomAlign::aaLeft && column != TAtomAlign::aaRight;
  // A cell of its column's alignment writes it where a reader would give the cell the table's
  // (written before it): the glue then keeps the cell where its column sets it.
  const TAtomAlign inherited = AMatrix.GetAlign();
  const bool kept = inherited != TAtomAlign::aaDefault && inherited != AAlign;
  if (AAlign == TAtomAlign::aaLeft && (column != TAtomAlign::aaLeft || kept)) {
    ADefines.Add(u"\\newcommand{\\alignleft}{\\hskip0pt plus-1fil\\relax}");
    return u"\\alignleft ";
  }
  if (AAlign == TAtomAlign::aaRight && (column != TAtomAlign::aaRight || kept)) {
    ADefines.Add(u"\\newcommand{\\alignright}{\\hskip0pt plus1fill\\relax}");
    return u"\\alignright ";
  }
  if (AAlign == TAtomAlign::aaCenter && (!centred || kept)) {
    ADefines.Add(u"\\newcommand{\\aligncenter}{\\hskip0pt plus1fil\\relax}");
    if (column == TAtomAlign::aaLeft) return u"\\aligncenter ";
    AAfter = u" \\aligncenter";
    // In a centred column, glue on both sides.
    if (centred) return u"\\aligncenter ";
  }
  return {};
}

// MathJax's alignment of a cell against its column: a fill at the cell's end sets it to its
// left side, one at its start to its right side, one at both ends centres it, as the reader
// reads them. The text before the cell (APrefix) and after it (ASuffix); both empty where the
// cell keeps its column's alignment and the one a reader gives a cell without its own (the
// table's, written before it).
void MathJaxCellAlignment(const TMathMatrixAtom& AMatrix, size_t AColumn, TAtomAlign AAlign, std::u16string& APrefix,
                          std::u16string& ASuffix) {
  const TAtomAlign column = ColumnAlign(AMatrix, AColumn);
  // A column of no side of its own centres its cells.
  const TAtomAlign side = column == TAtomAlign::aaLeft || column == TAtomAlign::aaRight ? column : TAtomAlign::aaCenter;
  const TAtomAlign inherited = AMatrix.GetAlign();
  if (side == AAlign && (inherited == TAtomAlign::aaDefault || inherited == AAlign)) return;
  if (AAlign == TAtomAlign::aaLeft || AAlign == TAtomAlign::aaCenter) ASuffix = u" \\hfill";
  if (AAlign == TAtomAlign::aaRight || AAlign == TAtomAlign::aaCenter) APrefix = u"\\hfill ";
}

// Whether the cell draws its contents alike whatever alignment it has: each item is a lone
// atom, without scripts or parts, which the alignment would place (limits, fractions' parts,
// stacks and tables inherit the alignment of the cell), or a group without scripts of such
// items (a cell read from MathML holds its row as one), a few groups deep.
bool DrawnWithoutAlignment(const TMathAtom& ACell, int32_t AGroupsLeft = 4) {
  // Only read here: the walk takes a mutable atom.
  auto lone = [](const TMathAtom* AAtom) {
    size_t visited = 0;
    const_cast<TMathAtom*>(AAtom)->IterateAtoms([&](TMathAtom*) { return ++visited > 1; });
    return visited == 1;
  };
  if (!ACell.IsAtomList()) return lone(&ACell);
  if (ACell.HaveScripts()) return false;
  const auto& list = static_cast<const TMathAtomList&>(ACell);
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TMathAtom* item = list.Item(i);
    if (lone(item)) continue;
    if (AGroupsLeft == 0 || item == nullptr || !item->IsAtomList() || !DrawnWithoutAlignment(*item, AGroupsLeft - 1))
      return false;
  }
  return true;
}

}  // namespace

bool DrawsCellWithoutAlignment(const TMathAtom& ACell) { return DrawnWithoutAlignment(ACell); }

std::u16string TMathMatrixRow::ToLatex(TLatexCompartibleMode AMode, TMathStringList& APackages,
                                       TMathProperties& AState, const TTeXSize& ANextExtraSpace, bool AIsLast,
                                       bool AIsLastRow, bool AIsFirstRow, bool AMultline,
                                       TMathStringList& ADefines) const {
  std::u16string s;
  std::u16string prefix;
  if (AMultline) {
    if (AIsFirstRow) {
      if (FRowAlign == TAtomAlign::aaRight) prefix = u"\\shoveright";
    } else if (AIsLastRow) {
      if (FRowAlign == TAtomAlign::aaLeft) prefix = u"\\shoveleft";
    } else if (FRowAlign == TAtomAlign::aaLeft) {
      prefix = u"\\shoveleft";
    } else if (FRowAlign == TAtomAlign::aaRight) {
      prefix = u"\\shoveright";
    }
  } else if (AMode == M::lcmNative) {
    if (FRowAlign == TAtomAlign::aaLeft) prefix = u"\\shoveleft";
    else if (FRowAlign == TAtomAlign::aaRight) prefix = u"\\shoveright";
  }
  const bool braced = !prefix.empty() && AMode == M::lcmClassic;
  if (!prefix.empty()) s = prefix + (braced ? u"{" : u" ");

  auto rootProps = [&](const TMathAtom& cell) {
    std::u16string r = GetLatexRootProperties(cell, AMode, ADefines, APackages, AState);
    if (!r.empty()) r += u' ';
    return r;
  };
  // The alignment the cell is drawn with where it is not its column's: the row's, else the
  // cell's own; only for a cell whose items the alignment does not move inside it (the cell's
  // alignment would reach them, the row's does not).
  // The text before the cell, and after it in AAfter (MathJax's fill at the cell's end).
  auto cellAlignment = [&](size_t AColumn, const TMathAtom& ACell, std::u16string& AAfter) {
    if ((AMode != M::lcmClassic && AMode != M::lcmMathJax) || AMultline) return std::u16string();
    const TAtomAlign align = FRowAlign != TAtomAlign::aaDefault ? FRowAlign
                             : ACell.ParentAlign()               ? TAtomAlign::aaDefault
                                                                 : ACell.Align();
    if (align == TAtomAlign::aaDefault || !DrawnWithoutAlignment(ACell)) return std::u16string();
    if (AMode == M::lcmClassic) return ClassicCellAlignment(*Matrix(), AColumn, align, ADefines, AAfter);
    std::u16string before;
    MathJaxCellAlignment(*Matrix(), AColumn, align, before, AAfter);
    return before;
  };
  {
    // A cell is no group to our reader: what it writes stays in force in the cells after it.
    for (size_t i = 0; i < FColumns.size(); ++i) {
      if (i > 0) s += u" & "sv;
      AState.ParentAlign = true;
      const TMathAtom* cell = FColumns[i].get();
      if (!cell) continue;
      std::u16string after;
      s += cellAlignment(i, *cell, after);
      s += rootProps(*cell);
      // A cell that writes one item (beside the spacing of an alignment, written as nothing)
      // is written as that item, as the cell of that item alone is.
      const TMathAtom* sole = cell->IsAtomList() && !cell->HaveScripts()
                                  ? static_cast<const TMathAtomList*>(cell)->SoleLatexItem(AMode)
                                  : nullptr;
      if (sole != nullptr && sole != cell && static_cast<const TMathAtomList*>(cell)->Count() > 1) {
        s += cell->ToLatex(false, AMode, ADefines, APackages);
        // Without braces, the size command of the item stays in force for our reader in the
        // cells after it: the next cell states its own size against it.
        TMathProperties written = TMathProperties::Default();
        TMathStringList defines, packages;
        GetLatexRootProperties(*sole, AMode, defines, packages, written);
        if (!written.DefaultSize) {
          AState.DefaultSize = false;
          AState.AtomSize = written.AtomSize;
          AState.AtomSizeEx = written.AtomSizeEx;
        }
      } else
        s += cell->IsAtomList() ? cell->ToLatexInList(AMode, ADefines, APackages)
                                : cell->ToLatex(false, AMode, ADefines, APackages);
      s += after;
    }
  }
  if (braced) s += u"}"sv;
  // A last row that writes nothing would read back as no row at all: its empty cell is
  // written as an empty group.
  if (AIsLast && s.find_first_not_of(u' ') == std::u16string::npos) s += u"{}"sv;

  if (!AIsLast) {
    if (ANextExtraSpace.IsDefault()) {
      s += u"\\\\ "sv;
    } else {
      TTeXSize e = ANextExtraSpace;
      e.ConvertTo(AMode);
      s += u"\\\\[" + e.ToLatex() + u"] ";
    }
  }
  return s;
}

// ---- the matrix: LaTeX ----

namespace {

// A matrix that may be written for MathJax as a display environment of its own wherever it
// stands (an equation array, a multline), or as the whole formula (a multline of another
// producer). The gathered and aligned equations of the whole formula are not counted: they
// yield, written in their inner forms, which read back the same.
bool WrittenAsDisplayEnvironment(const TMathMatrixAtom& AMatrix) {
  switch (AMatrix.Producer()) {
    case P::mpTeXEnvEqnArray:
    case P::mpTeXEnvMultline: return true;
    case P::mpOMMLEqArr: return AMatrix.IsWholeFormula();
    default: return false;
  }
}

// The columns the matrix lays out: those its rows fill, or those it defines where the
// definition is strict or has lines.
int32_t DrawnColumns(const TMathMatrixAtom& AMatrix) {
  const int32_t filled = AMatrix.GetMaxColumnCount();
  bool lines = false;
  for (const auto& item : AMatrix.Columns().Items()) lines = lines || item->IsLine();
  if (AMatrix.StrickColsDefinition() || lines) return std::max(filled, AMatrix.Columns().ColumnsCount());
  return filled;
}

// The @-expression an array of the classic or MathJax dialect writes for a column gap of the
// matrix: none for a zero gap, a math skip for one in mu, else a horizontal space; empty where
// the gap is not one LaTeX takes as it is (default, an increment, a constant or a base
// dimension, a unit the dialect rewrites) or the column's shift differs from it. MathJax takes
// the expressions and keeps its own gap between the columns.
std::u16string ArrayColumnGap(const TTeXSize& AShift, const TTeXSize& AGap, M AMode) {
  if (AGap.IsDefault() || !AShift.IsEqual(AGap) || AGap.SizeType != TTexSizeType::sztDimension ||
      AGap.ValueType != TMathValueType::mvtExact)
    return {};
  TTeXSize written = AGap;
  written.ConvertTo(AMode);
  if (!written.IsEqual(AGap)) return {};
  if (AGap.IsZero()) return u"@{}";
  if (AGap.Dimension == TSizeDimension::sdMu) return u"@{\\mskip" + AGap.ToLatex() + u"}";
  return u"@{\\hspace{" + AGap.ToLatex() + u"}}";
}

// The @-expressions an array of the dialect writes for the gaps of the matrix before each
// column it draws from the second on, in order; empty where the matrix keeps the array's own
// gap, has column lines (the gaps beside a line are its own), has fewer than two columns or
// sets a gap the expressions cannot hold.
std::vector<std::u16string> ArrayColumnGaps(const TMathMatrixAtom& AMatrix, M AMode) {
  const int32_t count = DrawnColumns(AMatrix);
  if (count < 2) return {};
  for (const auto& item : AMatrix.Columns().Items())
    if (item->IsLine()) return {};
  std::vector<std::u16string> gaps;
  const bool oddEven = AMatrix.OddEvenColsSpacing();
  if (!oddEven && AMatrix.HorzShift().IsDefault() && AMatrix.HorzGap().IsDefault()) return {};
  for (int32_t k = 1; k < count; ++k) {
    const bool odd = k % 2 == 1;
    std::u16string gap = !oddEven ? ArrayColumnGap(AMatrix.HorzShift(), AMatrix.HorzGap(), AMode)
                         : odd    ? ArrayColumnGap(AMatrix.OddHorzShift(), AMatrix.OddHorzGap(), AMode)
                                  : ArrayColumnGap(AMatrix.EvenHorzShift(), AMatrix.EvenHorzGap(), AMode);
    if (gap.empty()) return {};
    gaps.push_back(std::move(gap));
  }
  return gaps;
}

// Whether the gaps the matrix draws between its columns are those the reader gives the
// environment of AProducer.
bool HasGapsOf(const TMathMatrixAtom& AMatrix, P AProducer) {
  const TNativeReference ref = NativeReference(AProducer);
  const bool refOddEven = !ref.Odd.IsDefault() || !ref.Even.IsDefault();
  for (int32_t k = 1; k < DrawnColumns(AMatrix); ++k) {
    const bool odd = k % 2 == 1;
    const TTeXSize& shift = !AMatrix.OddEvenColsSpacing() ? AMatrix.HorzShift()
                            : odd                         ? AMatrix.OddHorzShift()
                                                          : AMatrix.EvenHorzShift();
    const TTeXSize& gap = !AMatrix.OddEvenColsSpacing() ? AMatrix.HorzGap()
                          : odd                         ? AMatrix.OddHorzGap()
                                                        : AMatrix.EvenHorzGap();
    const TTeXSize& want = !refOddEven ? ref.Column : odd ? ref.Odd : ref.Even;
    if (!shift.IsEqual(want) || !gap.IsEqual(want)) return false;
  }
  return true;
}

// The spacing of the matrix that the classic and MathJax environment written for AProducer
// lacks (what the reader gives that environment differs), as the reader's spacing commands
// with braced arguments at the start of the first cell; empty when the environment has it.
// The clients know no such commands: each is defined for them in ADefines as taking its
// argument and doing nothing, so they lay the environment out as its own; our reader keeps
// the commands it knows, and the matrix reads back with its spacing. AColumnsWritten: the
// column gaps are in the array's preamble already.
std::u16string ForeignSpacingLatex(const TMathMatrixAtom& AMatrix, P AProducer, bool AColumnsWritten,
                                   TMathStringList& ADefines) {
  const TNativeReference ref = NativeReference(AProducer);
  std::u16string s;
  auto command = [&](std::u16string_view name, const TTeXSize* value) {
    const std::u16string definition =
        u"\\newcommand{\\" + std::u16string(name) + u"}" + (value != nullptr ? u"[1]{}" : u"{}");
    if (!ADefines.Contains(definition)) ADefines.Add(definition);
    s += u"\\" + std::u16string(name) + (value != nullptr ? u"{" + value->ToLatex() + u"}" : u"") + u" ";
  };
  // The reader takes no default size in these commands: a font's own size that the
  // environment lacks stays unsaid.
  auto size = [&](std::u16string_view name, const TTeXSize& value, const TTeXSize& want) {
    if (!value.IsDefault() && !value.IsEqual(want)) command(name, &value);
  };
  if (AMatrix.StyleConversion() != ref.Style) {
    switch (AMatrix.StyleConversion()) {
      case TMatrixStyleConversion::mscDisplay: command(u"displaymatrix", nullptr); break;
      case TMatrixStyleConversion::mscText: command(u"textmatrix", nullptr); break;
      case TMatrixStyleConversion::mscScript: command(u"scriptmatrix", nullptr); break;
      case TMatrixStyleConversion::mscScriptScript: command(u"scriptscriptmatrix", nullptr); break;
    }
  }
  if (!AColumnsWritten && (DrawnColumns(AMatrix) > 1 || AMatrix.Columns().GetLinesCount() > 0)) {
    const bool refOddEven = !ref.Odd.IsDefault() || !ref.Even.IsDefault();
    if (AMatrix.OddEvenColsSpacing()) {
      if (!refOddEven) command(u"oddevencolspacing", nullptr);
      size(u"oddcolshift", AMatrix.OddHorzShift(), ref.Odd);
      size(u"oddcolspacing", AMatrix.OddHorzGap(), ref.Odd);
      size(u"evencolshift", AMatrix.EvenHorzShift(), ref.Even);
      size(u"evencolspacing", AMatrix.EvenHorzGap(), ref.Even);
    } else if (refOddEven) {
      // The sizes of one for all columns end the odd and even ones of the environment.
      size(u"colshift", AMatrix.HorzShift(), TTeXSize::Default());
      size(u"colspacing", AMatrix.HorzGap(), TTeXSize::Default());
    } else {
      size(u"colshift", AMatrix.HorzShift(), ref.Column);
      size(u"colspacing", AMatrix.HorzGap(), ref.Column);
    }
  }
  if (AMatrix.RowEntryCount() > 1) {
    size(u"rowshift", AMatrix.RowShift(), ref.Row);
    size(u"rowspacing", AMatrix.RowGap(), ref.Row);
  }
  const TTeXSize none = TTeXSize::Default();
  size(u"rowlinespacing", AMatrix.RowLineGap(), none);
  size(u"betrowlinespacing", AMatrix.RowBetweenLinesGap(), none);
  size(u"collinespacing", AMatrix.HorzLineGap(), none);
  size(u"betcollinespacing", AMatrix.HorzBetweenLinesGap(), none);
  size(u"linethick", AMatrix.LineThickness(), none);
  return s;
}

}  // namespace

bool TMathMatrixAtom::IsLoneDisplayEnvironment() const {
  const TMathAtom* root = this;
  while (root->GetOwner() != nullptr) root = root->GetOwner();
  // Only read here: the walk takes a mutable atom.
  return !const_cast<TMathAtom*>(root)->IterateAtoms([this](TMathAtom* AAtom) {
    const auto* matrix = dynamic_cast<const TMathMatrixAtom*>(AAtom);
    return matrix != nullptr && matrix != this && WrittenAsDisplayEnvironment(*matrix);
  });
}

bool TMathMatrixAtom::IsWholeFormula() const {
  const TMathAtom* owner = GetOwner();
  if (!owner || !owner->IsAtomList() || owner->GetOwner()) return false;
  if (static_cast<const TMathAtomList*>(owner)->Count() != 1) return false;
  return !HaveScripts() && ParentStyle() && ParentColor() && ParentBackground() && DefaultSize();
}

int32_t TMathMatrixAtom::GetTableColumnCount() const {
  return std::max(FColumns.ColumnsCount(), GetMaxColumnCount());
}

bool TMathMatrixAtom::HasZeroColumnGaps() const {
  if (FOddEvenColsSpacing)
    return FOddHorzShift.IsZero() && FOddHorzGap.IsZero() && FEvenHorzShift.IsZero() && FEvenHorzGap.IsZero();
  return FHorzShift.IsZero() && FHorzGap.IsZero();
}

TMatrixProducer TMathMatrixAtom::ChooseLatexProducer(TLatexCompartibleMode AMode) const {
  const int32_t n = GetMaxColumnCount();
  const auto& items = FColumns.Items();
  int32_t defined = 0;
  for (const auto& item : items)
    if (item->Defined()) ++defined;
  const bool center = FVAlign == TMatrixAlign::maCenter;
  auto plain = [&](TAtomAlign a) { return center && FDefAlign == a && !FStrickColsDefinition && defined == 0; };
  const bool cases = FLeftDelimiter == u'{' && FRightDelimiter == 0;
  auto delims = [&](uint32_t l, uint32_t r) { return FLeftDelimiter == l && FRightDelimiter == r; };
  // The first entries are columns with these alignments.
  auto aligned = [&](std::initializer_list<TAtomAlign> AAligns) {
    size_t i = 0;
    for (TAtomAlign a : AAligns) {
      if (i >= items.size() || items[i]->IsLine() || items[i]->Align() != a) return false;
      ++i;
    }
    return true;
  };
  const bool rl = center && FDefAlign == TAtomAlign::aaRight && !FStrickColsDefinition && defined == 2 &&
                  aligned({TAtomAlign::aaRight, TAtomAlign::aaLeft});
  const bool rcl = center && FDefAlign == TAtomAlign::aaCenter && !FStrickColsDefinition && defined == 3 &&
                   aligned({TAtomAlign::aaRight, TAtomAlign::aaCenter, TAtomAlign::aaLeft});
  // Right and left columns in turn, as a strict definition. The aligned environments also as
  // the reader makes them: column pairs past those the rows fill, not strict (they would be laid
  // out as empty columns).
  bool pairs = FDefAlign == TAtomAlign::aaRight && defined >= 2;
  for (size_t i = 0; pairs && i < items.size(); ++i)
    pairs = !items[i]->IsLine() && items[i]->Align() == (i % 2 == 0 ? TAtomAlign::aaRight : TAtomAlign::aaLeft);
  const bool alt = pairs && FStrickColsDefinition;
  const bool alignedPairs = pairs && (FStrickColsDefinition || n <= defined);
  const bool arr = FDefAlign == TAtomAlign::aaCenter && (defined == 0 || (FStrickColsDefinition && !items.empty()));
  const bool native = AMode == M::lcmNative;
  const bool classic = AMode == M::lcmClassic;
  if (!native && !classic && AMode != M::lcmMathJax) return FProducer;
  const P general = native ? P::mpTeXCmdMatrix : P::mpTeXEnvArray;
  const P caseOrMatrix = FIsCases ? P::mpTeXCmdCase : P::mpTeXCmdMatrix;
  // A plain matrix between the delimiters of one of the delimited environments is that
  // environment: one level of the formula, as the matrix is, where the delimiters written
  // around the environment would make a row and a group of their own.
  auto delimitedMatrix = [&] {
    static constexpr P kEnvironments[] = {P::mpTeXEnvBMatix, P::mpTeXEnvBBMatrix, P::mpTeXEnvPMatrix,
                                          P::mpTeXEnvVMatrix, P::mpTeXEnvVVMatrix};
    static constexpr uint32_t kLeft[] = {u'[', u'{', u'(', u'|', 0x2016};
    static constexpr uint32_t kRight[] = {u']', u'}', u')', u'|', 0x2016};
    for (size_t i = 0; i < std::size(kEnvironments); ++i)
      if (delims(kLeft[i], kRight[i])) return kEnvironments[i];
    return P::mpTeXEnvMatrix;
  };

  const P chosen = [&]() -> P {
  switch (FProducer) {
    case P::mpUnknown: return native ? caseOrMatrix : P::mpTeXEnvArray;
    case P::mpEdit:
    case P::mpMathMLMTable:
    case P::mpOMMLM:
      if (native) return caseOrMatrix;
      // Left columns after a lone left brace are the cases, with the brace their own: written
      // around an array, it would read back as an atom beside it, drawn otherwise.
      if (plain(TAtomAlign::aaLeft) && cases && (!classic || n <= 2)) return P::mpTeXEnvCases;
      if (!plain(TAtomAlign::aaCenter)) return P::mpTeXEnvArray;
      // Not "\matrix": the reader gives that one parentheses of its own.
      return delimitedMatrix();
    case P::mpOMMLEqArr:
      if (native) return caseOrMatrix;
      // A display environment only as the whole formula.
      if (plain(TAtomAlign::aaCenter) && n <= 1 && IsWholeFormula()) return P::mpTeXEnvMultline;
      if (classic) return alt ? (center && IsWholeFormula() ? P::mpTeXEnvAlign : P::mpTeXEnvAlignedAt) : P::mpTeXEnvArray;
      return rl ? P::mpTeXEnvSplit : P::mpTeXEnvArray;
    case P::mpTeXCmdMatrix:
      if (native) return P::mpTeXCmdMatrix;
      if (!plain(TAtomAlign::aaCenter)) return P::mpTeXEnvArray;
      // Not "\matrix": the reader gives that one parentheses of its own.
      return delimitedMatrix();
    // MathJax reads the second column of \cases as text: its cases are the environment.
    case P::mpTeXCmdCase:
      if (native) return P::mpTeXCmdCase;
      if (classic) return plain(TAtomAlign::aaLeft) && cases && n <= 2 ? P::mpTeXEnvCases : P::mpTeXEnvArray;
      return plain(TAtomAlign::aaLeft) && cases ? P::mpTeXEnvCases : P::mpTeXEnvArray;
    case P::mpTeXCmdEqAlign:
    case P::mpTeXEnvSplit:
      if (classic) {
        if (alt) return center && IsWholeFormula() ? P::mpTeXEnvAlign : P::mpTeXEnvAlignedAt;
        // The display's own split keeps the gap before the relations an array loses; the
        // document's display takes it as the whole formula. Inside the formula a split is
        // the aligned equations, which are laid out alike; so is a plain alignment of one
        // column (the gap it puts between its columns is never drawn).
        if (rl && !IsWholeFormula() && n <= (FProducer == P::mpTeXEnvSplit ? 2 : 1)) return P::mpTeXEnvAlign;
        return rl && n <= 2 && IsWholeFormula() ? P::mpTeXEnvSplit : P::mpTeXEnvArray;
      }
      return rl ? FProducer : general;
    case P::mpTeXCmdArray:
      if (!plain(TAtomAlign::aaCenter)) return general;
      return classic ? P::mpTeXEnvMatrix : P::mpTeXCmdArray;
    case P::mpTeXCmdPMatrix:
      if (!plain(TAtomAlign::aaCenter)) return general;
      if (classic) return delims(u'(', u')') ? P::mpTeXEnvPMatrix : P::mpTeXEnvMatrix;
      return delims(u'(', u')') ? P::mpTeXCmdPMatrix : P::mpTeXCmdArray;
    case P::mpTeXCmdCases:
      if (native) return plain(TAtomAlign::aaLeft) && cases ? P::mpTeXCmdCases : P::mpTeXCmdCase;
      if (classic) return plain(TAtomAlign::aaLeft) && cases && n <= 2 ? P::mpTeXEnvCases : P::mpTeXEnvArray;
      return plain(TAtomAlign::aaLeft) && cases ? P::mpTeXEnvCases : P::mpTeXEnvArray;
    case P::mpTeXEnvArray:
    case P::mpTeXEnvDArray:
      if (native) return arr ? FProducer : P::mpTeXCmdMatrix;
      return P::mpTeXEnvArray;
    case P::mpTeXEnvGather:
      if (classic) return plain(TAtomAlign::aaCenter) && n <= 1 && IsWholeFormula() ? FProducer : P::mpTeXEnvArray;
      return plain(TAtomAlign::aaCenter) ? FProducer : general;
    case P::mpTeXEnvEqnArray:
      if (classic) return rcl && n <= 3 && IsWholeFormula() ? FProducer : P::mpTeXEnvArray;
      // MathJax takes an equation array anywhere but inside another display environment.
      return rcl && (native || IsWholeFormula() || IsLoneDisplayEnvironment()) ? FProducer : general;
    case P::mpTeXEnvAlign:
    case P::mpTeXEnvAlignAt:
      if (!alignedPairs) return general;
      if (classic) return center && IsWholeFormula() ? FProducer : P::mpTeXEnvAlignedAt;
      return center ? FProducer : P::mpTeXEnvAlignedAt;
    case P::mpTeXEnvAlignedAt: return alignedPairs ? FProducer : general;
    case P::mpTeXEnvMultline:
      if (classic) return plain(TAtomAlign::aaCenter) && n <= 1 && IsWholeFormula() ? FProducer : P::mpTeXEnvArray;
      if (native) return plain(TAtomAlign::aaCenter) ? FProducer : P::mpTeXCmdMatrix;
      return plain(TAtomAlign::aaCenter) && n <= 1 && (IsWholeFormula() || IsLoneDisplayEnvironment())
                 ? FProducer
                 : P::mpTeXEnvArray;
    case P::mpTeXEnvMatrix:
    case P::mpTeXEnvSmallMatrix: return plain(TAtomAlign::aaCenter) ? FProducer : general;
    case P::mpTeXEnvBMatix:
    case P::mpTeXEnvBBMatrix:
    case P::mpTeXEnvPMatrix:
    case P::mpTeXEnvVMatrix:
    case P::mpTeXEnvVVMatrix: {
      if (!plain(TAtomAlign::aaCenter)) return general;
      static constexpr uint32_t kLeft[] = {u'[', u'{', u'(', u'|', 0x2016};
      static constexpr uint32_t kRight[] = {u']', u'}', u')', u'|', 0x2016};
      const size_t i = static_cast<size_t>(FProducer) - static_cast<size_t>(P::mpTeXEnvBMatix);
      return delims(kLeft[i], kRight[i]) ? FProducer : P::mpTeXEnvMatrix;
    }
    case P::mpTeXEnvCases:
    case P::mpTeXEnvDCases:
      if (native) return plain(TAtomAlign::aaLeft) && cases ? FProducer : P::mpTeXCmdCase;
      // The document loads mathtools for the display cases; MathJax loads it when they are used.
      if (classic) return plain(TAtomAlign::aaLeft) && cases && n <= 2 ? FProducer : P::mpTeXEnvArray;
      return plain(TAtomAlign::aaLeft) && cases ? FProducer : P::mpTeXEnvArray;
    case P::mpTeXEnvSubArray:
      if (native) return arr ? FProducer : P::mpTeXCmdMatrix;
      if (classic) return n <= 1 ? FProducer : P::mpTeXEnvArray;
      return FProducer;
  }
  return FProducer;
  }();
  // The array of the classic and MathJax dialects writes column gaps another environment
  // lacks, but neither the delimiters nor the style of the matrix environments that have them.
  if ((classic || AMode == M::lcmMathJax) && chosen != P::mpTeXEnvArray && FLeftDelimiter == 0 && FRightDelimiter == 0 &&
      FStyleConversion == NativeReference(P::mpTeXEnvArray).Style && !HasGapsOf(*this, chosen) &&
      !ArrayColumnGaps(*this, AMode).empty())
    return P::mpTeXEnvArray;
  return chosen;
}

std::u16string TMathMatrixAtom::GetNativePropertiesLatex(TMatrixProducer AProducer) const {
  const TNativeReference ref = NativeReference(AProducer);
  std::u16string s;
  auto size = [&](std::u16string_view cmd, const TTeXSize& value) { s += std::u16string(cmd) + value.ToLatex() + u" "; };

  if (FStyleConversion != ref.Style) {
    switch (FStyleConversion) {
      case TMatrixStyleConversion::mscDisplay: s += u"\\displaymatrix "sv; break;
      case TMatrixStyleConversion::mscText: s += u"\\textmatrix "sv; break;
      case TMatrixStyleConversion::mscScript: s += u"\\scriptmatrix "sv; break;
      case TMatrixStyleConversion::mscScriptScript: s += u"\\scriptscriptmatrix "sv; break;
    }
  }
  if (FOddEvenColsSpacing) {
    const bool oddShift = FOddHorzShift.IsEqual(ref.Odd);
    const bool oddGap = FOddHorzGap.IsEqual(ref.Odd);
    const bool evenShift = FEvenHorzShift.IsEqual(ref.Even);
    const bool evenGap = FEvenHorzGap.IsEqual(ref.Even);
    if (!oddShift) size(u"\\oddcolshift ", FOddHorzShift);
    if (!oddGap) size(u"\\oddcolspacing ", FOddHorzGap);
    if (!evenShift) size(u"\\evencolshift ", FEvenHorzShift);
    if (!evenGap) size(u"\\evencolspacing ", FEvenHorzGap);
    if (oddShift && oddGap && evenShift && evenGap) s += u"\\oddevencolspacing "sv;
  } else {
    if (!FHorzShift.IsEqual(ref.Column)) size(u"\\colshift ", FHorzShift);
    if (!FHorzGap.IsEqual(ref.Column)) size(u"\\colspacing ", FHorzGap);
  }
  if (!FRowShift.IsEqual(ref.Row)) size(u"\\rowshift ", FRowShift);
  if (!FRowGap.IsEqual(ref.Row)) size(u"\\rowspacing ", FRowGap);
  if (!FRowLineGap.IsDefault()) size(u"\\rowlinespacing ", FRowLineGap);
  if (!FRowBetweenLinesGap.IsDefault()) size(u"\\betrowlinespacing ", FRowBetweenLinesGap);
  if (!FHorzLineGap.IsDefault()) size(u"\\collinespacing ", FHorzLineGap);
  if (!FHorzBetweenLinesGap.IsDefault()) size(u"\\betcollinespacing ", FHorzBetweenLinesGap);
  if (!FLineThickness.IsDefault()) size(u"\\linethick ", FLineThickness);
  if (!FLineColorAsTextColor) s += u"\\matrixlinecolor{" + ColorToLatex(FLineColor, false, M::lcmNative, nullptr) + u"} ";
  if (!FShowPlaceholders) s += u"\\hideplaceholders "sv;
  s += FColumns.GetColumnLinesLatex();
  return s;
}

std::u16string TMathMatrixAtom::RowsToLatex(TLatexCompartibleMode AMode, bool AMultline, TMathStringList& ADefines,
                                            TMathStringList& APackages) const {
  TMathProperties state = TMathProperties::Default();
  const int32_t count = RowEntryCount();
  int32_t first = -1;
  int32_t last = -1;
  for (int32_t j = 0; j < count; ++j) {
    if (!FRows[j]->IsRow()) continue;
    if (first < 0) first = j;
    last = j;
  }
  if (last == first) last = -1;
  std::u16string s;
  for (int32_t j = 0; j < count; ++j) {
    state.ParentAlign = true;
    const TTeXSize next = j + 1 < count ? FRows[j + 1]->ExtraSpace() : TTeXSize::Default();
    s += FRows[j]->ToLatex(AMode, APackages, state, next, j == count - 1, j == last, j == first, AMultline, ADefines);
  }
  return s;
}

std::u16string TMathMatrixAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                            TMathStringList& Defines, TMathStringList& Packages) const {
  // Lines of a colour of their own: the clients' rule colour, set in a group around the table
  // (classic documents take it from the package of coloured tables, loaded before the dashed
  // lines' one; MathJax draws the rules in the text's colour); our reader reads it as the line
  // colour in force.
  const bool lines = std::ranges::any_of(FColumns.Items(), [](const auto& AItem) { return AItem->IsLine(); }) ||
                     std::ranges::any_of(FRows, [](const auto& AEntry) { return !AEntry->IsRow(); });
  if (CompartibleMode == M::lcmNative || FLineColorAsTextColor || !lines)
    return TableToLatex(NeedGroupBraces, CompartibleMode, Defines, Packages);
  if (CompartibleMode == M::lcmClassic)
    Packages.Add(u"colortbl");
  else
    Defines.Add(u"\\newcommand{\\arrayrulecolor}[1]{}");
  return u"{\\arrayrulecolor{" + ColorToLatex(FLineColor, false, CompartibleMode, &Defines) + u"}" +
         TableToLatex(false, CompartibleMode, Defines, Packages) + u"}";
}

std::u16string TMathMatrixAtom::TableToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                             TMathStringList& Defines, TMathStringList& Packages) const {
  const M mode = CompartibleMode;
  const bool native = mode == M::lcmNative;
  const bool classic = mode == M::lcmClassic;
  const P chosen = ChooseLatexProducer(mode);
  // The array writes column gaps it can hold in its preamble.
  const bool arrayForm = chosen == P::mpTeXEnvArray || chosen == P::mpUnknown || chosen == P::mpEdit ||
                         chosen == P::mpMathMLMTable || chosen == P::mpOMMLEqArr || chosen == P::mpOMMLM;
  const bool preambleGaps = !native && arrayForm && !ArrayColumnGaps(*this, mode).empty();
  const std::u16string props =
      native ? GetNativePropertiesLatex(chosen) : ForeignSpacingLatex(*this, chosen, preambleGaps, Defines);
  const std::u16string position = FVAlign == TMatrixAlign::maTopRow      ? u"t"
                                  : FVAlign == TMatrixAlign::maBottomRow ? u"b"
                                                                         : u"";

  // The preamble as an environment argument, completed with letters of the default alignment
  // up to the columns of the widest row.
  auto preamble = [&](bool complete) {
    std::u16string a;
    for (const auto& item : FColumns.Items()) a += item->ToPreambleText(mode);
    if (classic && a.find_first_of(u":;") != a.npos) Packages.Add(u"arydshln");
    if (complete)
      for (int32_t i = FColumns.ColumnsCount(); i < std::max(GetMaxColumnCount(), 1); ++i) a += AlignLetter(FDefAlign);
    return a;
  };
  // The array's preamble with the matrix's column gaps between its letters, and none at its
  // sides (the matrix has none there).
  auto arrayPreamble = [&] {
    std::u16string a = preamble(true);
    const std::vector<std::u16string> gaps = native ? std::vector<std::u16string>() : ArrayColumnGaps(*this, mode);
    // Only the columns drawn: the array lays out every column it names.
    if (gaps.empty() || a.size() < gaps.size() + 1) return a;
    a.resize(gaps.size() + 1);
    std::u16string spaced = u"@{}";
    for (size_t k = 0; k < a.size(); ++k) spaced += (k > 0 ? gaps[k - 1] : std::u16string()) + a[k];
    return spaced + u"@{}";
  };
  auto command = [&](std::u16string_view name) {
    return u"\\" + std::u16string(name) + u"{" + props + RowsToLatex(mode, false, Defines, Packages) + u"}";
  };
  // An array's preamble is written even when empty: without its braces the reader would take
  // the first cell for it.
  auto environment = [&](std::u16string_view name, std::u16string_view pos, std::u16string_view arg, bool multline,
                         bool preambled = false) {
    std::u16string s = u"\\begin{" + std::u16string(name) + u"}";
    if (!pos.empty()) s += u"[" + std::u16string(pos) + u"]";
    if (!arg.empty() || preambled) s += u"{" + std::u16string(arg) + u"}";
    return s + u" " + props + RowsToLatex(mode, multline, Defines, Packages) + u" \\end{" + std::u16string(name) + u"}";
  };
  // The options of the native matrix and case commands, from the back so that trailing
  // defaults are left out.
  auto options = [&](uint32_t defLeft, uint32_t defRight) {
    std::u16string o;
    if (native) o = preamble(false);
    if (FColumns.Count() > 0 && FStrickColsDefinition) o = u"*" + o;
    if (FVAlign != TMatrixAlign::maCenter || !o.empty())
      o = (FVAlign == TMatrixAlign::maTopRow ? u"t" : FVAlign == TMatrixAlign::maBottomRow ? u"b" : u"c") + o;
    if (FDefAlign != TAtomAlign::aaCenter || !o.empty()) {
      const char16_t* letter = FDefAlign == TAtomAlign::aaLeft    ? u"l"
                               : FDefAlign == TAtomAlign::aaRight ? u"r"
                               : FDefAlign == TAtomAlign::aaDefault ? u"d"
                                                                    : u"c";
      o = letter + o;
    }
    if (FRightDelimiter != defRight || !o.empty()) o = DelimiterText(FRightDelimiter, mode, Packages) + o;
    if (FLeftDelimiter != defLeft || !o.empty()) o = DelimiterText(FLeftDelimiter, mode, Packages) + o;
    return o.empty() ? o : u"[" + o + u"]";
  };
  const std::u16string alignArg = IntText(FColumns.Count() / 2);
  const bool inner = mode == M::lcmMathJax && (!IsWholeFormula() || !IsLoneDisplayEnvironment());

  std::u16string s;
  bool wrap = true;
  switch (chosen) {
    case P::mpTeXCmdMatrix:
      if (native) {
        s = u"\\matrix" + options(u'(', u')') + u"{" + props + RowsToLatex(mode, false, Defines, Packages) + u"}";
        wrap = false;
      } else {
        s = command(u"matrix");
      }
      break;
    case P::mpTeXCmdCase:
      s = u"\\case" + options(u'{', 0) + u"{" + props + RowsToLatex(mode, false, Defines, Packages) + u"}";
      wrap = false;
      break;
    case P::mpTeXCmdEqAlign: s = command(u"eqalign"); break;
    case P::mpTeXCmdArray: s = command(u"array"); break;
    case P::mpTeXCmdPMatrix:
      s = command(u"pmatrix");
      wrap = false;
      break;
    case P::mpTeXCmdCases:
      s = command(u"cases");
      wrap = false;
      break;
    case P::mpTeXEnvArray: s = environment(u"array", position, native ? preamble(false) : arrayPreamble(), false, true); break;
    case P::mpTeXEnvDArray: s = environment(u"darray", position, preamble(!native), false, true); break;
    // MathJax takes the gathered and aligned equations as display environments only as the
    // whole formula and beside no other; elsewhere, their inner forms.
    case P::mpTeXEnvGather:
      s = environment(classic ? u"gather*" : inner ? u"gathered" : u"gather", u"", u"", false);
      break;
    case P::mpTeXEnvEqnArray: s = environment(classic ? u"eqnarray*" : u"eqnarray", u"", u"", false); break;
    case P::mpTeXEnvSplit: s = environment(u"split", u"", u"", false); break;
    case P::mpTeXEnvAlign:
      s = environment(classic ? (IsWholeFormula() ? u"align*" : u"aligned") : inner ? u"aligned" : u"align", u"", u"",
                      false);
      break;
    case P::mpTeXEnvAlignAt:
      if (inner) s = environment(u"alignedat", position, alignArg, false);
      else if (!classic) s = environment(u"alignat", u"", alignArg, false);
      else if (IsWholeFormula()) s = environment(u"alignat*", u"", alignArg, false);
      else s = environment(u"alignedat", position, alignArg, false);
      break;
    case P::mpTeXEnvAlignedAt: s = environment(u"alignedat", position, alignArg, false); break;
    case P::mpTeXEnvMultline: s = environment(classic ? u"multline*" : u"multline", u"", u"", true); break;
    case P::mpTeXEnvMatrix: s = environment(u"matrix", u"", u"", false); break;
    case P::mpTeXEnvBMatix:
    case P::mpTeXEnvBBMatrix:
    case P::mpTeXEnvPMatrix:
    case P::mpTeXEnvVMatrix:
    case P::mpTeXEnvVVMatrix: {
      static constexpr const char16_t* kNames[] = {u"bmatrix", u"Bmatrix", u"pmatrix", u"vmatrix", u"Vmatrix"};
      s = environment(kNames[static_cast<size_t>(chosen) - static_cast<size_t>(P::mpTeXEnvBMatix)], u"", u"", false);
      wrap = false;
      break;
    }
    case P::mpTeXEnvCases:
    case P::mpTeXEnvDCases:
      s = environment(chosen == P::mpTeXEnvCases ? u"cases" : u"dcases", u"", u"", false);
      if (classic && chosen == P::mpTeXEnvDCases) Packages.Add(u"mathtools");
      wrap = false;
      break;
    case P::mpTeXEnvSmallMatrix: s = environment(u"smallmatrix", u"", u"", false); break;
    case P::mpTeXEnvSubArray: s = environment(u"subarray", position, preamble(classic), false, true); break;
    default:
      // Forms that are never chosen for a dialect (the reader-only producers): the general one.
      s = native ? u"\\matrix" + options(u'(', u')') + u"{" + props + RowsToLatex(mode, false, Defines, Packages) + u"}"
                 : environment(u"array", position, arrayPreamble(), false, true);
      wrap = !native;
      break;
  }
  const bool delimited = FLeftDelimiter != 0 || FRightDelimiter != 0;
  if (wrap && delimited && (!StretchesAfterLeft(FLeftDelimiter) || !StretchesAfterLeft(FRightDelimiter))) {
    // "\left" and "\right" take no such character: the reader's own command gives the matrix
    // its delimiters (one level of the formula, as the matrix is). The clients lack it: it is
    // defined for them as the characters as an opening and a closing around the matrix.
    const std::u16string name = FIsCases ? u"\\delimitedcases" : u"\\delimitedmatrix";
    if (!native) Defines.Add(u"\\newcommand{" + name + u"}[3]{\\mathopen{#1}#3\\mathclose{#2}}");
    s = name + u"{" + DelimiterText(FLeftDelimiter, mode, Packages) + u"}{" +
        DelimiterText(FRightDelimiter, mode, Packages) + u"}{" + s + u"}";
  } else if (wrap && delimited) {
    // The delimiters read back as atoms of their own beside the matrix: written as a row of
    // three writes them, one group wherever the matrix stands.
    auto delimiter = [&](std::u16string_view command, uint32_t code) {
      std::u16string d = DelimiterCommand(command, code, mode, Packages);
      if (!d.empty() && d.back() == u' ') d.pop_back();
      return d;
    };
    return u"{" + delimiter(u"\\left", FLeftDelimiter) + u" " + s + u" " + delimiter(u"\\right", FRightDelimiter) +
           u"}";
  }
  if (NeedGroupBraces) s = u"{" + s + u"}";
  return s;
}

namespace {

// The style of a line as a CSS border.
std::u16string_view LineWord(TMatrixLineStyle AStyle) {
  switch (AStyle) {
    case TMatrixLineStyle::mlsNoLine: return {};
    case TMatrixLineStyle::mlsSolidLine: return u"solid";
    case TMatrixLineStyle::mlsDotLine: return u"dotted";
    default: return u"dashed";
  }
}

// The style of a line in our reader's words: "none", "solid", "dashed" or "dotted".
std::u16string_view OwnLineWord(TMatrixLineStyle AStyle) {
  switch (AStyle) {
    case TMatrixLineStyle::mlsNoLine: return u"none";
    case TMatrixLineStyle::mlsSolidLine: return u"solid";
    case TMatrixLineStyle::mlsDashLine: return u"dashed";
    case TMatrixLineStyle::mlsDotLine: return u"dotted";
  }
  return u"none";
}

// The gap the table attributes give between two rows: the matrix's gap, with the extra space
// of the row after it (AExtra) added.
TMathMLSize RowGapBefore(const TMathMatrixAtom& AMatrix, const TMathMLSize& AGap, const TTeXSize& AExtra) {
  if (AExtra.IsDefault() || AExtra.IsZero()) return AGap;
  const TMathMLSize extra = TMathMLSize::FromTeXSize(AExtra, false, TMathConst::mcAxisHeight);
  if (AMatrix.RowGap().IsZero()) return extra;
  TMathMLSize sum = TMathMLSize::SumSizes(AGap, extra);
  if (sum.Value < 0) sum.Value = 0;
  return sum;
}

// The matrix's gap between rows as the table attributes give it.
TMathMLSize RowGapOf(const TMathMatrixAtom& AMatrix) {
  return AMatrix.RowGap().IsDefault()
             ? TMathMLSize::GetSize(0.2, TMathMLUnit::mmuEm, TMathValueType::mvtExact)
             : TMathMLSize::FromTeXSize(AMatrix.RowGap(), true, TMathConst::mcMatrixVerticalGapMin);
}

// Whether a cell ends with a space that TeX puts across the boundary of an alignment point
// (the reader of aligned equations adds it to the left cell; it writes nothing).
bool EndsWithAlignmentSpace(const TMathAtom* ACell) {
  const auto* list = AsKind<TMathAtomList>(ACell);
  if (list == nullptr || list->Count() == 0) return false;
  const auto* space = AsKind<TMathSpaceAtom>(list->Item(ListItemsBeforeClosingNulls(*list) - 1));
  return space != nullptr && !space->CommandSpace();
}

// Whether a cell ends with a space or kern that is written (a command space, a kern).
bool EndsWithOwnSpace(const TMathAtom* ACell) {
  const auto* list = AsKind<TMathAtomList>(ACell);
  if (list == nullptr || list->Count() == 0) return false;
  const TMathAtom* last = list->Item(list->Count() - 1);
  if (const auto* space = AsKind<TMathSpaceAtom>(last)) return space->CommandSpace();
  return AsKind<TMathKernAtom>(last) != nullptr;
}

// Whether the matrix holds the spaces TeX puts across the cell boundaries of its alignment
// points (the reader of aligned equations adds them to the left cells, and they write nothing):
// a left cell before a column without gap that ends with such a space.
bool HoldsAlignmentSpaces(const TMathMatrixAtom& AMatrix) {
  for (int32_t j = 0; j < AMatrix.RowEntryCount(); ++j) {
    const auto* row = dynamic_cast<const TMathMatrixRow*>(AMatrix.RowEntry(j));
    if (row == nullptr) continue;
    for (int32_t i = 1; i < row->CellCount(); ++i) {
      if (AMatrix.IsZeroColumnGap(i) && EndsWithAlignmentSpace(row->Cell(i - 1))) return true;
    }
  }
  return false;
}

// A gap between columns as the table attributes give it.
TMathMLSize ColumnGapOf(const TTeXSize& AGap) {
  return AGap.IsDefault() ? TMathMLSize::GetSize(1, TMathMLUnit::mmuEm, TMathValueType::mvtExact)
                          : TMathMLSize::FromTeXSize(AGap, true, TMathConst::mcMatrixHorzGapMin);
}

// What the table attributes cannot say of the matrix's spacing, for our reader under private
// names: which gaps are the font's own ("fml-fontgaps", its words "row", "column", "odd" and
// "even"; the attributes give them as the fixed lengths other renderers take for them), and a
// shortest step from baseline to baseline of its own ("fml-rowshift") and distance between
// columns ("fml-colshift"). The row gap only when
// one gap stands for all rows (AOneRowGap).
void AppendOwnGapAttrs(std::u16string& AOut, const TMathMatrixAtom& AMatrix, bool AOneRowGap, bool AAlignmentSpaces,
                       TMathMLWriter& AWriter) {
  std::u16string words;
  auto add = [&](std::u16string_view AWord) {
    if (!words.empty()) words += u' ';
    words += AWord;
  };
  // A row's own space below it (a row end with a length, kept by the entry after the row: the
  // next row or a line) comes after the rows are set apart by the matrix's gap, which the table
  // attributes give summed with it: our reader is told the matrix's gap and each row's own space.
  const auto& entries = AMatrix.Rows();
  const bool ownSpaces = !AOneRowGap && entries.size() >= 2;
  if ((AOneRowGap || ownSpaces) && AMatrix.RowGap().IsDefault()) add(u"row");
  if (AMatrix.OddEvenColsSpacing()) {
    if (AMatrix.OddHorzGap().IsDefault()) add(u"odd");
    if (AMatrix.EvenHorzGap().IsDefault()) add(u"even");
  } else if (AMatrix.HorzGap().IsDefault()) {
    add(u"column");
  }
  if (!words.empty()) {
    AOut += u" fml-fontgaps=\""sv;
    AOut += words;
    AOut += u'"';
  }
  if (ownSpaces) {
    if (!AMatrix.RowGap().IsDefault()) {
      AOut += u" fml-rowgap=\""sv;
      AOut += MathMLLengthText(TMathMLSize::FromTeXSize(AMatrix.RowGap(), true, TMathConst::mcMatrixVerticalGapMin),
                               AWriter);
      AOut += u'"';
    }
    AOut += u" fml-rowextra=\""sv;
    bool first = true;
    for (size_t j = 1; j < entries.size(); ++j) {
      if (!entries[j - 1]->IsRow()) continue;
      if (!first) AOut += u' ';
      first = false;
      const TTeXSize& space = entries[j]->ExtraSpace();
      if (space.IsDefault() || space.IsZero())
        AOut += u'0';
      else
        AOut += MathMLLengthText(TMathMLSize::FromTeXSize(space, false, TMathConst::mcAxisHeight), AWriter);
    }
    AOut += u'"';
  }
  // The spaces across the boundaries of alignment points are the reader's to put again.
  if (AAlignmentSpaces) AOut += u" fml-alignmentspaces=\"true\""sv;
  if (!AMatrix.RowShift().IsDefault()) {
    AOut += u" fml-rowshift=\""sv;
    AOut += MathMLLengthText(TMathMLSize::FromTeXSize(AMatrix.RowShift(), true, TMathConst::mcMatrixVerticalShift), AWriter);
    AOut += u'"';
  }
  // Likewise a shortest distance between columns of its own (one for all columns).
  auto shiftText = [&](const TTeXSize& AShift) {
    return MathMLLengthText(TMathMLSize::FromTeXSize(AShift, true, TMathConst::mcMatrixHorzShift), AWriter);
  };
  if (!AMatrix.OddEvenColsSpacing() && !AMatrix.HorzShift().IsDefault()) {
    AOut += u" fml-colshift=\""sv;
    AOut += shiftText(AMatrix.HorzShift());
    AOut += u'"';
  }
  // Odd and even columns: the reader takes a column spacing of zero for touching columns with no
  // shift, and the font's shift otherwise; shifts of their own ("auto" for the font's) are said
  // where they would be drawn otherwise. A shift is the least distance from a column to the next,
  // so one no longer than the gap takes nothing (the gaps of aligned equations).
  if (AMatrix.OddEvenColsSpacing()) {
    auto asRead = [](const TTeXSize& AShift, const TTeXSize& AGap) {
      const TMathMLSize gap = ColumnGapOf(AGap);
      const TTeXSize read = gap.Value == 0 ? TTeXSize::GetSize(0, TSizeDimension::sdEm) : TTeXSize::Default();
      if (AShift.IsEqual(read)) return true;
      // The shift in em beyond the gap, where both are in em (the font's shift taken in em).
      auto beyond = [&](const TTeXSize& AOne) -> std::optional<double> {
        if (gap.SizeUnit != TMathMLUnit::mmuEm) return std::nullopt;
        if (AOne.IsDefault()) return TTeXSize::GetEntityAsEm(TMathConst::mcMatrixHorzShift) - gap.Value;
        const TMathMLSize one = TMathMLSize::FromTeXSize(AOne, true, TMathConst::mcMatrixHorzShift);
        if (one.SizeUnit != TMathMLUnit::mmuEm) return std::nullopt;
        return one.Value - gap.Value;
      };
      const std::optional<double> own = beyond(AShift);
      const std::optional<double> theirs = beyond(read);
      return own && theirs && *own <= 0 && *theirs <= 0;
    };
    if (!asRead(AMatrix.OddHorzShift(), AMatrix.OddHorzGap()) || !asRead(AMatrix.EvenHorzShift(), AMatrix.EvenHorzGap())) {
      auto word = [&](const TTeXSize& AShift) { return AShift.IsDefault() ? std::u16string(u"auto") : shiftText(AShift); };
      AOut += u" fml-colshift=\""sv;
      AOut += word(AMatrix.OddHorzShift());
      AOut += u' ';
      AOut += word(AMatrix.EvenHorzShift());
      AOut += u'"';
    }
  }
}

// The gap the layout keeps between a cell and a line beside it (ASize, of the kind whose default
// is the font's AConst): a length in em where the font gives it.
TMathMLSize LineGapOf(const TTeXSize& ASize, TMathConst AConst) {
  if (ASize.IsDefault())
    return TMathMLSize::GetSize(std::round(TTeXSize::GetEntityAsEm(AConst) * 1000) / 1000, TMathMLUnit::mmuEm,
                                TMathValueType::mvtExact);
  return TMathMLSize::FromTeXSize(ASize, false, AConst);
}

// A gap scaled by AScale as a CSS length; "0" for a gap of nothing or less, and empty for a
// length CSS has no unit for.
std::u16string GapCss(TMathMLSize AGap, double AScale, TMathMLWriter& AWriter) {
  if (AGap.Value <= 0) return u"0";
  AGap.Value *= AScale;
  std::u16string text = MathMLLengthText(AGap, AWriter);
  static constexpr std::u16string_view kUnits[] = {u"em", u"ex", u"pt", u"px", u"in", u"cm", u"mm", u"pc"};
  const bool known = std::any_of(std::begin(kUnits), std::end(kUnits), [&](std::u16string_view AUnit) {
    return text.size() > AUnit.size() && text.ends_with(AUnit);
  });
  if (!known) return {};
  const std::u16string_view number = std::u16string_view(text).substr(0, text.size() - 2);
  const bool plain = std::all_of(number.begin(), number.end(), [](char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.'; });
  return plain ? text : std::u16string();
}

// What the classic flavour says of each cell in CSS beside the table attributes: its column's
// alignment (MathML's columnalign, whose last entry goes on for the columns past it), the gaps
// between rows and columns as padding, none at the table's edges (renderers that ignore
// rowspacing and columnspacing pad cells by their own measure otherwise), and the column and
// row lines between cells as borders (a line after column k on the right of its cells, after
// row r below its cells). Half a column gap goes on each side of it. Such renderers make a
// row as tall as its content's ink, where we step rows by the line height: the row gap on
// each side of it, twice the gap in all, is what rows of ordinary content then lie apart in
// both.
struct TCellStyles {
  std::vector<TAtomAlign> Aligns;
  std::vector<std::u16string> RowPads;     // the gap between row r and row r + 1
  std::vector<std::u16string> ColumnPads;  // half the gap between column k and column k + 1
  std::vector<TMatrixLineStyle> RightLines;
  std::vector<TMatrixLineStyle> BottomLines;
  // Where lines stand (of any style, drawn or not: the layout keeps their gaps all the same):
  // after column k, after row r, and at the table's four edges. A cell beside a line is padded
  // by the gap the layout keeps between cells and lines, across a line as at the edges.
  std::vector<bool> RuledColumns;
  std::vector<bool> RuledRows;
  bool LeftEdge = false, RightEdge = false, TopEdge = false, BottomEdge = false;
  std::u16string RowLinePad;     // above and below a line between rows
  std::u16string ColumnLinePad;  // left and right of a line between columns
  std::u16string LineColor;      // the lines' own colour; empty: the text's
  size_t Columns = 0;
  size_t Rows = 0;

  // ' style="..."' of the cell at row ARow, column AColumn of the ARowCells cells of its row,
  // whose own or row alignment is AAlign (aaDefault: its column's).
  void AppendCellStyle(std::u16string& AOut, size_t ARow, size_t AColumn, size_t ARowCells, TAtomAlign AAlign) const {
    if (AAlign == TAtomAlign::aaDefault && !Aligns.empty()) AAlign = Aligns[std::min(AColumn, Aligns.size() - 1)];
    const size_t start = AOut.size();
    auto declare = [&](std::u16string_view ADeclaration) {
      AOut += AOut.size() == start ? u" style=\""sv : u"; "sv;
      AOut += ADeclaration;
    };
    // The plain value aligns inline content; renderers that lay a cell's math out as one block
    // move it by the value that also aligns blocks, which follows (and wins where known).
    if (AAlign == TAtomAlign::aaLeft) declare(u"text-align: left; text-align: -webkit-left");
    if (AAlign == TAtomAlign::aaRight) declare(u"text-align: right; text-align: -webkit-right");
    AppendPadding(AOut, ARow, AColumn, ARowCells, declare);
    if (AColumn + 1 < Columns && AColumn < RightLines.size() && RightLines[AColumn] != TMatrixLineStyle::mlsNoLine) {
      std::u16string border;
      AppendMathMLBorderStyle(border, {{}, LineWord(RightLines[AColumn]), {}, {}, {}});
      declare(border);
    }
    if (ARow + 1 < Rows && ARow < BottomLines.size() && BottomLines[ARow] != TMatrixLineStyle::mlsNoLine) {
      std::u16string border;
      AppendMathMLBorderStyle(border, {{}, {}, {}, LineWord(BottomLines[ARow]), {}});
      declare(border);
    }
    if (AOut.size() > start && AOut.find(u"border-", start) != std::u16string::npos && !LineColor.empty())
      declare(u"border-color: " + LineColor);
    if (AOut.size() > start) AOut += u'"';
  }

  // The cell's padding, in the shortest form CSS has for its four sides; a side whose gap has
  // no CSS length is left to the renderer. The last cell of a row ends the table there.
  template <typename TDeclare>
  void AppendPadding(std::u16string& AOut, size_t ARow, size_t AColumn, size_t ARowCells, TDeclare& ADeclare) const {
    auto pad = [](const std::vector<std::u16string>& APads, size_t AIndex, bool AInside) -> std::u16string_view {
      if (!AInside) return u"0";
      return APads.empty() ? std::u16string_view{} : std::u16string_view(APads[std::min(AIndex, APads.size() - 1)]);
    };
    auto ruled = [](const std::vector<bool>& ALines, size_t AIndex) { return AIndex < ALines.size() && ALines[AIndex]; };
    const bool lastColumn = AColumn + 1 >= std::min(Columns, ARowCells);
    const std::u16string_view top = (ARow == 0 ? TopEdge : ruled(RuledRows, ARow - 1))
                                        ? std::u16string_view(RowLinePad)
                                        : pad(RowPads, ARow - 1, ARow > 0);
    const std::u16string_view bottom = (ARow + 1 >= Rows ? BottomEdge : ruled(RuledRows, ARow))
                                           ? std::u16string_view(RowLinePad)
                                           : pad(RowPads, ARow, ARow + 1 < Rows);
    const std::u16string_view left = (AColumn == 0 ? LeftEdge : ruled(RuledColumns, AColumn - 1))
                                         ? std::u16string_view(ColumnLinePad)
                                         : pad(ColumnPads, AColumn - 1, AColumn > 0);
    const bool rightEdge = RightEdge && AColumn + 1 >= Columns;
    const std::u16string_view right = (lastColumn ? rightEdge : ruled(RuledColumns, AColumn))
                                          ? std::u16string_view(ColumnLinePad)
                                          : pad(ColumnPads, AColumn, !lastColumn);
    if (top.empty() || bottom.empty() || left.empty() || right.empty()) {
      const std::pair<std::u16string_view, std::u16string_view> sides[] = {
          {u"padding-top: ", top}, {u"padding-right: ", right}, {u"padding-bottom: ", bottom}, {u"padding-left: ", left}};
      for (const auto& [name, value] : sides)
        if (!value.empty()) ADeclare(std::u16string(name) + std::u16string(value));
      return;
    }
    ADeclare(u"padding: "sv);
    AOut += top;
    if (top == bottom && left == right && top == left) return;
    AOut += u' ';
    AOut += right;
    if (top == bottom && left == right) return;
    AOut += u' ';
    AOut += bottom;
    if (left == right) return;
    AOut += u' ';
    AOut += left;
  }

  // Whether any cell carries a line as its border: the table then draws its cells without
  // spacing between them, so that the lines run on from cell to cell.
  bool AnyCellBorder() const {
    auto drawn = [](const std::vector<TMatrixLineStyle>& ALines, size_t ACount) {
      for (size_t k = 0; k < ALines.size() && k + 1 < ACount; ++k)
        if (ALines[k] != TMatrixLineStyle::mlsNoLine) return true;
      return false;
    };
    return drawn(RightLines, Columns) || drawn(BottomLines, Rows);
  }
};

// Whether the CSS of the cells says every gap of a kind (a gap without a CSS length is left to
// the renderer's own measure).
bool CssSaysAll(const std::vector<std::u16string>& APads) {
  return !APads.empty() && std::all_of(APads.begin(), APads.end(), [](const std::u16string& p) { return !p.empty(); });
}

// ARowGaps, AColumnGaps: the gaps the table attributes give, in their order.
TCellStyles CellStyles(const TMathMatrixAtom& AMatrix, std::span<const TMathMLSize> ARowGaps,
                       std::span<const TMathMLSize> AColumnGaps, TMathMLWriter& AWriter) {
  TCellStyles css;
  auto columnAlign = [&](TAtomAlign a) {
    if (a == TAtomAlign::aaDefault) a = AMatrix.Align();
    if (a == TAtomAlign::aaDefault) a = AMatrix.DefAlign();
    return a;
  };
  const auto& preamble = AMatrix.Columns().Items();
  size_t column = 0;
  for (size_t i = 0; i < preamble.size(); ++i) {
    const TColumnDef& item = *preamble[i];
    if (item.IsLine()) {
      if (column == 0) css.LeftEdge = true;
      if (i + 1 == preamble.size()) css.RightEdge = true;
      if (column > 0) {
        css.RuledColumns.resize(column, false);
        css.RuledColumns[column - 1] = true;
      }
    }
    if (!item.IsLine()) {
      css.Aligns.push_back(columnAlign(item.Align()));
      ++column;
    } else if (column > 0 && i + 1 < preamble.size() && item.LineStyle() != TMatrixLineStyle::mlsNoLine) {
      css.RightLines.resize(column, TMatrixLineStyle::mlsNoLine);
      if (css.RightLines[column - 1] == TMatrixLineStyle::mlsNoLine) css.RightLines[column - 1] = item.LineStyle();
    }
  }
  if (css.Aligns.empty()) css.Aligns.push_back(columnAlign(TAtomAlign::aaDefault));
  css.Columns = static_cast<size_t>(std::max(AMatrix.GetTableColumnCount(), 0));
  if (!AMatrix.LineColorAsTextColor()) css.LineColor = ColorToMathML(AMatrix.LineColor(), false);
  for (const TMathMLSize& gap : ARowGaps) css.RowPads.push_back(GapCss(gap, 1, AWriter));
  for (const TMathMLSize& gap : AColumnGaps) css.ColumnPads.push_back(GapCss(gap, 0.5, AWriter));
  const int32_t count = AMatrix.RowEntryCount();
  css.RowLinePad = GapCss(LineGapOf(AMatrix.RowLineGap(), TMathConst::mcMatrixVerticalLineGapMin), 1, AWriter);
  css.ColumnLinePad = GapCss(LineGapOf(AMatrix.HorzLineGap(), TMathConst::mcMatrixHorzLineGapMin), 1, AWriter);
  for (int32_t j = 0; j < count; ++j) {
    if (const TMathMatrixLine* line = AMatrix.LineAt(j)) {
      if (j == 0) css.TopEdge = true;
      if (j + 1 == count) css.BottomEdge = true;
      if (css.Rows > 0) {
        css.RuledRows.resize(css.Rows, false);
        css.RuledRows[css.Rows - 1] = true;
      }
      if (css.Rows > 0 && j + 1 < count && line->LineType() != TMatrixLineStyle::mlsNoLine) {
        css.BottomLines.resize(css.Rows, TMatrixLineStyle::mlsNoLine);
        if (css.BottomLines[css.Rows - 1] == TMatrixLineStyle::mlsNoLine) css.BottomLines[css.Rows - 1] = line->LineType();
      }
    } else {
      ++css.Rows;
    }
  }
  return css;
}

// Whether a cell opens with a relation.
bool OpensWithRelation(const TMathAtom& ACell) {
  const TMathAtom* first = &ACell;
  if (ACell.IsAtomList()) {
    const auto* list = dynamic_cast<const TMathAtomList*>(&ACell);
    if (list == nullptr || list->Count() == 0) return false;
    first = list->Item(0);
  }
  return first->GetAtomClass(1) == TMathAtomClass::macRel;
}

// Whether the cell in column AColumn follows an alignment point and opens with a relation: no
// gap between it and the cell before, as in aligned equations; in the office flavour also the
// left cell of a pair of "\eqalign", whose gap stands for the relation's space.
// The gap is the matrix's alignment spaces (AAlignmentSpaces: it holds them): a matrix of
// touching columns without them sets the relation against the cell before, and a cell before
// that ends with a space said of its own already carries the gap.
bool OpensWithRelationAfterAlignment(const TMathMatrixAtom& AMatrix, bool AAlignmentSpaces, const TMathAtom* ABefore,
                                     const TMathAtom& ACell, size_t AColumn, bool AOffice) {
  if (AColumn == 0) return false;
  const bool eqAlign = AOffice && AMatrix.Producer() == P::mpTeXCmdEqAlign && AColumn % 2 == 1;
  if (!eqAlign && (!AMatrix.IsZeroColumnGap(static_cast<int32_t>(AColumn)) || !AAlignmentSpaces ||
                   EndsWithOwnSpace(ABefore)))
    return false;
  return OpensWithRelation(ACell);
}

// Whether a cell opens with an empty group before a relation, as the spacer of the office
// flavour's "\eqalign" pairs reads.
bool OpensWithEmptyGroupBeforeRelation(const TMathAtom* ACell) {
  const auto* list = AsKind<TMathAtomList>(ACell);
  if (list == nullptr || list->Count() < 2) return false;
  const auto* group = AsKind<TMathAtomList>(list->Item(0));
  return group != nullptr && group->Count() == 0 && !group->HaveScripts() &&
         list->Item(1)->GetAtomClass(1) == TMathAtomClass::macRel;
}

// Whether the office flavour puts an empty group before the relation opening a right cell of
// a pair of "\eqalign" (for its client, whose gap between the columns stands for the relation's
// space on the left) where our reader can tell it from a group of the cell's own: no right cell
// opens with an empty group before a relation itself.
bool WritesRelationSpacers(const TMathMatrixAtom& AMatrix, bool AOffice) {
  if (!AOffice || AMatrix.Producer() != P::mpTeXCmdEqAlign) return false;
  bool spacers = false;
  for (int32_t j = 0; j < AMatrix.RowEntryCount(); ++j) {
    const auto* row = dynamic_cast<const TMathMatrixRow*>(AMatrix.RowEntry(j));
    if (row == nullptr) continue;
    for (int32_t i = 1; i < row->CellCount(); i += 2) {
      const TMathAtom* cell = row->Cell(i);
      if (OpensWithEmptyGroupBeforeRelation(cell)) return false;
      spacers = spacers || (cell != nullptr && OpensWithRelation(*cell));
    }
  }
  return spacers;
}

}  // namespace

// ---- the matrix: MathML ----

std::u16string TMathMatrixAtom::BaseToMathML(bool ANeedGroupInRow, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s;
  AppendBaseMathML(s, ANeedGroupInRow, AWriter, AWithHref);
  return s;
}

void TMathMatrixAtom::AppendBaseMathML(std::u16string& AOut, bool, TMathMLWriter& AWriter, bool AWithHref) const {
  // A column of default alignment, and a table without preamble, take the atom's own
  // alignment, else the matrix's default column alignment (as the layout places them).
  auto columnAlign = [&](TAtomAlign a) {
    if (a == TAtomAlign::aaDefault) a = Align();
    if (a == TAtomAlign::aaDefault) a = FDefAlign;
    return AlignWord(a);
  };

  // The lines first: a line on every side makes a frame, lines on some sides an enclosure
  // around the table.
  TLineWalk cols;
  const int32_t lastColumn = FColumns.Count() - 1;
  for (int32_t i = 0; i <= lastColumn; ++i) {
    const TColumnDef& item = *FColumns.Items()[i];
    if (item.IsLine())
      cols.Line(item.LineStyle(), i == 0, i == lastColumn);
    else
      cols.Cell();
  }
  cols.Finish();
  TLineWalk rows;
  const int32_t count = RowEntryCount();
  for (int32_t j = 0; j < count; ++j) {
    if (const TMathMatrixLine* line = LineAt(j)) rows.Line(line->LineType(), j == 0, j == count - 1);
    else rows.Cell();
  }
  rows.Finish();
  bool left = cols.First, right = cols.Last, top = rows.First, bottom = rows.Last;
  // A frame is a line of one style on every side; sides of several styles are an enclosure.
  const bool framed = left && right && top && bottom && cols.LastStyle == cols.FirstStyle &&
                      rows.FirstStyle == cols.FirstStyle && rows.LastStyle == cols.FirstStyle;
  if (framed) left = right = top = bottom = false;
  // The gaps between rows and between columns, in the order the table attributes list them:
  // one for all when every gap between rows is the same.
  const TMathMLSize gap = RowGapOf(*this);
  const bool alignmentSpaces = HoldsAlignmentSpaces(*this);
  std::vector<TMathMLSize> rowGaps;
  const bool extra = count >= 2 && std::any_of(FRows.begin(), FRows.end(),
                                               [](const auto& AEntry) { return !AEntry->ExtraSpace().IsDefault(); });
  if (extra) {
    for (int32_t j = 0; j + 1 < count; ++j)
      if (FRows[j]->IsRow()) rowGaps.push_back(RowGapBefore(*this, gap, FRows[j + 1]->ExtraSpace()));
  } else {
    rowGaps.push_back(gap);
  }
  std::vector<TMathMLSize> columnGaps;
  if (FOddEvenColsSpacing) {
    for (int32_t k = 0; k < GetTableColumnCount(); ++k)
      columnGaps.push_back(ColumnGapOf(k % 2 == 1 ? FEvenHorzGap : FOddHorzGap));
  } else {
    columnGaps.push_back(ColumnGapOf(FHorzGap));
  }
  // The classic flavour also gives the cells their alignment, gaps and lines as CSS, for
  // renderers that know none of the table attributes.
  const TCellStyles css = AWriter.Office() ? TCellStyles{} : CellStyles(*this, rowGaps, columnGaps, AWriter);

  // Renderers that draw the table attributes draw the CSS lines and gaps too: the classic
  // flavour says the lines, and the gaps its CSS says, under private names our reader reads.
  auto lineAttr = [&](std::u16string_view AName) {
    return AWriter.Office() ? std::u16string(AName) : u"fml-" + std::u16string(AName);
  };
  auto spacingAttr = [&](std::u16string_view AName, const std::vector<std::u16string>& APads) {
    return AWriter.Office() || !CssSaysAll(APads) ? std::u16string(AName) : u"fml-" + std::u16string(AName);
  };
  // The table's attributes go straight into the caller's text after its opening elements.
  auto appendAttrs = [&] {
    switch (FVAlign) {
      case TMatrixAlign::maTopRow: AOut += u" align=\"baseline 1\""sv; break;
      case TMatrixAlign::maCenter: AOut += u" align=\"center\""sv; break;
      case TMatrixAlign::maBottomRow: AOut += u" align=\"baseline -1\""sv; break;
    }
    AOut += FStyleConversion == TMatrixStyleConversion::mscDisplay ? u" displaystyle=\"true\""sv
                                                                    : u" displaystyle=\"false\""sv;
    const bool scriptSize = FStyleConversion == TMatrixStyleConversion::mscScript ||
                            FStyleConversion == TMatrixStyleConversion::mscScriptScript;
    if (!AWriter.Office() && scriptSize) {
      // A script-size table says how many script levels its cells go down from where it stands
      // (none in display style, where its cells are text).
      auto level = [](TMathStyle AStyle) { return std::max(0, static_cast<int>(AStyle) / 2 - 1); };
      const int steps = level(GetCellStyle()) - level(GetStyle());
      if (steps > 0) {
        AOut += u" scriptlevel=\"+"sv;
        AOut += static_cast<char16_t>(u'0' + steps);
        AOut += u'"';
      }
    }

    if (FColumns.Count() > 0) {
      // Every column that is no line has its alignment.
      bool anyAlign = false;
      for (int32_t i = 0; i <= lastColumn && !anyAlign; ++i) anyAlign = !FColumns.Items()[i]->IsLine();
      if (anyAlign) {
        AOut += u" columnalign=\""sv;
        TWords words(AOut);
        for (int32_t i = 0; i <= lastColumn; ++i) {
          const TColumnDef& item = *FColumns.Items()[i];
          if (!item.IsLine()) words.Add(columnAlign(item.Align()));
        }
        AOut += u'"';
      }
      cols.AppendAttr(AOut, lineAttr(u"columnlines"));
    } else {
      AOut += u" columnalign=\""sv;
      AOut += columnAlign(TAtomAlign::aaDefault);
      AOut += u'"';
    }
    rows.AppendAttr(AOut, lineAttr(u"rowlines"));

    if (framed) {
      // MathML's frame is solid or dashed: a dotted one is said again under our private name.
      const TMatrixLineStyle style = cols.FirstStyle;
      const std::u16string name = lineAttr(u"frame");
      AOut += u' ';
      AOut += name;
      AOut += style == TMatrixLineStyle::mlsSolidLine ? u"=\"solid\""sv
              : style == TMatrixLineStyle::mlsDotLine && name.starts_with(u"fml-") ? u"=\"dotted\""sv
                                                                                    : u"=\"dashed\""sv;
      if (style == TMatrixLineStyle::mlsDotLine && !name.starts_with(u"fml-")) AOut += u" fml-frame=\"dotted\""sv;
    }

    if (!rowGaps.empty()) {
      AOut += u' ';
      AOut += spacingAttr(u"rowspacing", css.RowPads);
      AOut += u"=\""sv;
      TWords words(AOut);
      for (const TMathMLSize& v : rowGaps) words.Add(MathMLLengthText(v, AWriter));
      AOut += u'"';
    }
    AOut += u' ';
    AOut += spacingAttr(u"columnspacing", css.ColumnPads);
    AOut += u"=\""sv;
    {
      TWords words(AOut);
      for (const TMathMLSize& v : columnGaps) words.Add(MathMLLengthText(v, AWriter));
    }
    AOut += u'"';
    // Renderers that know the table attributes add their gaps to the cells' padding: where the
    // CSS says the gaps, the attributes under their own names say none.
    if (!AWriter.Office()) {
      if (!rowGaps.empty() && CssSaysAll(css.RowPads)) AOut += u" rowspacing=\"0\""sv;
      if (CssSaysAll(css.ColumnPads)) AOut += u" columnspacing=\"0\""sv;
    }
    AppendOwnGapAttrs(AOut, *this, !extra, alignmentSpaces, AWriter);
    if (WritesRelationSpacers(*this, AWriter.Office())) AOut += u" fml-relationspacers=\"true\""sv;
    // Lines of a colour of their own: for our reader (the classic flavour's CSS draws them so).
    if (!FLineColorAsTextColor) AOut += u" fml-linecolor=\"" + ColorToMathML(FLineColor, false) + u"\"";
    // The levels a script-size table goes down say its kind only where it goes down as far as
    // it can: our reader is told the kind, in the office flavour too, which says no levels.
    if (scriptSize)
      AOut += FStyleConversion == TMatrixStyleConversion::mscScript ? u" fml-cellstyle=\"script\""sv
                                                                     : u" fml-cellstyle=\"scriptscript\""sv;
    if (AWithHref) AppendMathMLHrefAttr(AOut, *this);
  };

  // The whole output goes into the caller's text: the elements around the table are opened
  // before its rows are written, and once the first row is out its length sizes the rest.
  const bool delimited = FLeftDelimiter != 0 || FRightDelimiter != 0;
  auto fence = [&](TMathAtomClass cls, uint32_t code) {
    AOut += u"<mo "sv;
    AppendAtomClassToMathML(AOut, cls);
    AOut += u" fence=\"true\" stretchy=\"true\""sv;
    if (code == 0) {
      AOut += u" symmetric=\"true\"></mo>"sv;
      return;
    }
    AOut += u'>';
    AOut += XmlCodePoint(code);
    AOut += u"</mo>"sv;
  };
  const bool enclosed = left || right || top || bottom;
  if (delimited) {
    // The row is spaced as the matrix: an inner atom, or an opening one for cases.
    AOut += u"<mrow "sv;
    AppendAtomClassToMathML(AOut, GetAtomClass(0));
    AOut += u'>';
    if (AWriter.Office())
      AOut += u"<mfenced open=\"" + XmlCodePoint(FLeftDelimiter) + u"\" close=\"" + XmlCodePoint(FRightDelimiter) + u"\">";
    else
      fence(TMathAtomClass::macOpen, FLeftDelimiter);
  }
  if (enclosed) {
    // The notation is drawn by CSS in the classic flavour; our reader reads its own copy.
    AOut += AWriter.Office() ? u"<menclose notation=\""sv : u"<menclose notation=\"\" fml-notation=\""sv;
    TWords sides(AOut);
    if (left) sides.Add(u"left");
    if (right) sides.Add(u"right");
    if (top) sides.Add(u"top");
    if (bottom) sides.Add(u"bottom");
    AOut += u'"';
    // The sides are the table's own lines, each of its style, for our reader.
    AOut += u" fml-tablelines=\""sv;
    {
      TWords lines(AOut);
      lines.Add(OwnLineWord(left ? cols.FirstStyle : TMatrixLineStyle::mlsNoLine));
      lines.Add(OwnLineWord(right ? cols.LastStyle : TMatrixLineStyle::mlsNoLine));
      lines.Add(OwnLineWord(top ? rows.FirstStyle : TMatrixLineStyle::mlsNoLine));
      lines.Add(OwnLineWord(bottom ? rows.LastStyle : TMatrixLineStyle::mlsNoLine));
    }
    AOut += u'"';
    if (!AWriter.Office()) {
      AOut += u" style=\""sv;
      AppendMathMLBorderStyle(AOut, {LineWord(left ? cols.FirstStyle : TMatrixLineStyle::mlsNoLine),
                                     LineWord(right ? cols.LastStyle : TMatrixLineStyle::mlsNoLine),
                                     LineWord(top ? rows.FirstStyle : TMatrixLineStyle::mlsNoLine),
                                     LineWord(bottom ? rows.LastStyle : TMatrixLineStyle::mlsNoLine),
                                     {}});
      if (!css.LineColor.empty()) AOut += u"; border-color: " + css.LineColor;
      AOut += u'"';
    }
    AOut += u'>';
  }
  AOut += u"<mtable"sv;
  appendAttrs();
  const bool cellBorders = css.AnyCellBorder();
  if ((framed || cellBorders) && !AWriter.Office()) {
    const TMatrixLineStyle frame = cols.FirstStyle;
    AOut += u" style=\""sv;
    if (framed) {
      AppendMathMLBorderStyle(AOut, {LineWord(frame), LineWord(cols.LastStyle), LineWord(rows.FirstStyle),
                                     LineWord(rows.LastStyle), {}});
      if (!css.LineColor.empty()) AOut += u"; border-color: " + css.LineColor;
    }
    if (cellBorders) AOut += framed ? u"; border-collapse: collapse"sv : u"border-collapse: collapse"sv;
    AOut += u'"';
  }
  AOut += u'>';
  const size_t rowCount = static_cast<size_t>(std::count_if(FRows.begin(), FRows.end(), [](const auto& e) { return e->IsRow(); }));
  // Every row writes a cell for each column the rows fill: a row that ends early ends in empty
  // cells (a reader that meets too few cells fills them with marks of its own).
  const size_t columns = static_cast<size_t>(std::max(GetMaxColumnCount(), 0));
  const size_t rowsStart = AOut.size();
  size_t rowsDone = 0;
  for (const auto& entry : FRows) {
    if (!entry->IsRow()) continue;
    const auto& row = static_cast<const TMathMatrixRow&>(*entry);
    if (row.RowAlign() == TAtomAlign::aaDefault) {
      AOut += u"<mtr>"sv;
    } else {
      AOut += u"<mtr columnalign=\""sv;
      AOut += AlignWord(row.RowAlign());
      AOut += u"\">"sv;
    }
    const size_t rowIndex = rowsDone;
    const size_t rowCells = std::max(row.Columns().size(), columns);
    size_t column = 0;
    const TMathAtom* before = nullptr;
    for (const auto& cell : row.Columns()) {
      const size_t k = column++;
      const TMathAtom* const left = std::exchange(before, cell.get());
      // The cell's alignment (its own, else the one it takes from around the table, as the
      // formula's), else its row's, else its column's.
      TAtomAlign align = cell ? cell->GetAlign() : TAtomAlign::aaDefault;
      const bool ownAlign = align != TAtomAlign::aaDefault;
      if (!ownAlign) align = row.RowAlign();
      if (cell && ownAlign) {
        AOut += u"<mtd columnalign=\""sv;
        AOut += AlignWord(align);
        AOut += u'"';
      } else {
        AOut += u"<mtd"sv;
      }
      if (!AWriter.Office()) css.AppendCellStyle(AOut, rowIndex, k, rowCells, align);
      AOut += u'>';
      if (cell && OpensWithRelationAfterAlignment(*this, alignmentSpaces, left, *cell, k, AWriter.Office()))
        AppendMathMLAfterEmptyGroup(AOut, *cell, AWriter);
      else if (cell)
        AppendMathMLGroup(AOut, cell.get(), false, AWriter);
      AOut += u"</mtd>"sv;
    }
    for (size_t k = column; k < rowCells; ++k) {
      AOut += u"<mtd"sv;
      if (!AWriter.Office()) css.AppendCellStyle(AOut, rowIndex, k, rowCells, row.RowAlign());
      AOut += u"></mtd>"sv;
    }
    AOut += u"</mtr>"sv;
    if (++rowsDone == 1 && rowCount > 1)
      AOut.reserve(AOut.size() + (AOut.size() - rowsStart) * (rowCount - 1) * 9 / 8 + 64);
  }
  AOut += u"</mtable>"sv;
  if (enclosed) AOut += u"</menclose>"sv;
  if (!delimited) return;
  if (AWriter.Office())
    AOut += u"</mfenced>"sv;
  else
    fence(TMathAtomClass::macClose, FRightDelimiter);
  AOut += u"</mrow>"sv;
}

// ---- the matrix: OMML ----

namespace {

constexpr int32_t kOMMLMaxColumnGroup = 255;

// A run of nothing a suite draws, for a cell or row that would be an empty argument (suites
// drop it and shift the cells after it).
void AppendZeroWidthRun(std::u16string& AOut, TOMMLWriter& AOMML, std::u16string_view AFontname,
                        int32_t AFontsizeDouble) {
  AppendOMMLRunStart(AOut, AOMML, InitOMMLRunProperties(), false, 0, false, false, false, AFontname, AFontsizeDouble);
  AppendOMMLRunEnd(AOut, kOMMLEmptyArgumentText);
}

}  // namespace

FORMULANT_ATOM_OMML_WRITER_FROM_APPENDER(TMathMatrixAtom)

void TMathMatrixAtom::AppendBaseOMML(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                     std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                     bool AOmitWordRunProperties) const {
  const std::u16string_view font = FontnameOf(*this, ADefaultFontname);
  auto appendCtrlPr = [&] {
    if (!AOmitWordRunProperties) AppendOMMLCtrlPr(AOut, AOMML, ARun, ATopAtom, font, AFontsizeDouble);
  };
  const TOMMLSpacing rowRule = OMMLSpacingRule(u"rSpRule", u"rSp", FRowShift);
  const int32_t widest = GetMaxColumnCount();
  // An alignment environment (its columns in right and left pairs) is an equation array
  // whatever its gaps: each line one row, the alignment points marked.
  bool alignment = FProducer == P::mpTeXCmdEqAlign || FProducer == P::mpTeXEnvSplit || FProducer == P::mpTeXEnvAlign ||
                   FProducer == P::mpTeXEnvAlignAt || FProducer == P::mpTeXEnvAlignedAt;
  for (size_t i = 0; alignment && i < FColumns.Items().size(); ++i)
    alignment = FColumns.Items()[i]->Align() == (i % 2 == 0 ? TAtomAlign::aaRight : TAtomAlign::aaLeft);
  const bool asMatrix = FColumns.IsLines() || (widest > 1 && !HasZeroColumnGaps() && !alignment);
  // The rows of one-column cases start at one alignment point: they align left.
  const bool leftRows = FIsCases && widest <= 1;

  // The delimiter structure is opened before the rows are written, and once the first row is
  // out its length sizes the rest.
  const bool delimited = FLeftDelimiter != 0 || FRightDelimiter != 0;
  if (delimited) {
    AOut += u"<m:d><m:dPr><m:begChr m:val=\""sv;
    if (FLeftDelimiter != 0) AppendXmlChar(AOut, FLeftDelimiter);
    AOut += u"\"/><m:endChr m:val=\""sv;
    if (FRightDelimiter != 0) AppendXmlChar(AOut, FRightDelimiter);
    AOut += u"\"/><m:grow m:val=\"1\"/><m:shp m:val=\"match\"/></m:dPr><m:e>"sv;
  }
  const size_t rowCount = static_cast<size_t>(std::count_if(FRows.begin(), FRows.end(), [](const auto& e) { return e->IsRow(); }));
  size_t rowsDone = 0;
  size_t rowsStart = 0;
  auto rowDone = [&] {
    if (++rowsDone == 1 && rowCount > 1)
      AOut.reserve(AOut.size() + (AOut.size() - rowsStart) * (rowCount - 1) * 9 / 8 + 64);
  };
  if (!asMatrix) {
    AOut += u"<m:eqArr><m:eqArrPr>"sv;
    AOut += BaseJc(FVAlign);
    rowRule.AppendRule(AOut);
    rowRule.AppendValue(AOut);
    appendCtrlPr();
    AOut += u"</m:eqArrPr>"sv;
    rowsStart = AOut.size();
    for (const auto& entry : FRows) {
      if (!entry->IsRow()) continue;
      const auto& cells = static_cast<const TMathMatrixRow&>(*entry).Columns();
      AOut += u"<m:e>"sv;
      // Whether a cell of the row wrote anything (alignment marks write no content).
      bool written = false;
      if (cells.empty() || (cells.size() == 1 && !cells[0])) {
        // Nothing of its own: the zero-width space below.
      } else if (cells.size() == 1 && !leftRows) {
        const size_t at = AOut.size();
        cells[0]->AppendOMML(AOut, AOMML, true, false, font, AFontsizeDouble);
        written = AOut.size() > at;
      } else {
        // Every cell after the first (and the only one of a left-aligned row) begins at an
        // alignment point: the mark closes the math properties of the cell's first run, or an
        // empty run of its own carries it.
        static constexpr std::u16string_view kRunStart = u"<m:r><m:rPr>";
        static constexpr std::u16string_view kRunPropertiesEnd = u"</m:rPr>";
        for (size_t i = 0; i < cells.size(); ++i) {
          const size_t at = AOut.size();
          if (cells[i]) {
            // The cells of the row are one row: an operator ending or opening a cell has the
            // items of the cells beside it as operands.
            if (cells[i]->IsAtomList() && !cells[i]->HaveScripts())
              AOMML.SetRowNeighbours(written, i + 1 < cells.size());
            cells[i]->AppendOMML(AOut, AOMML, false, false, font, AFontsizeDouble);
            AOMML.SetRowNeighbours(false, false);
          }
          written = written || AOut.size() > at;
          if (i == 0 && !leftRows) continue;
          const std::u16string_view cell = std::u16string_view(AOut).substr(at);
          const size_t end = cell.starts_with(kRunStart) ? cell.find(kRunPropertiesEnd) : std::u16string_view::npos;
          if (end != std::u16string_view::npos) {
            if (cell.substr(0, end).find(u"<m:aln") == std::u16string_view::npos)
              AOut.insert(at + end, u"<m:aln m:val=\"1\"/>");
          } else {
            AOut.insert(at, u"<m:r><m:rPr><m:aln m:val=\"1\"/></m:rPr><m:t></m:t></m:r>");
          }
        }
      }
      // Office suites mark a row without content as a missing one: such a row holds a
      // zero-width space.
      if (!written) AppendZeroWidthRun(AOut, AOMML, font, AFontsizeDouble);
      AOut += u"</m:e>"sv;
      rowDone();
    }
    // The structure holds at least one row.
    if (rowCount == 0) AOut += u"<m:e></m:e>"sv;
    AOut += u"</m:eqArr>"sv;
  } else {
    const TTeXSize& gap = FOddEvenColsSpacing ? FOddHorzGap : FHorzGap;
    const TTeXSize& shift = FOddEvenColsSpacing ? FOddHorzShift : FHorzShift;
    AOut += u"<m:m><m:mPr>"sv;
    AOut += BaseJc(FVAlign);
    if (!FShowPlaceholders) AOut += u"<m:plcHide m:val=\"1\"/>"sv;
    // The rules come before the values: row rule, gap rule, row spacing, column spacing, gap.
    const TOMMLSpacing gapRule = OMMLSpacingRule(u"cGpRule", u"cGp", gap);
    rowRule.AppendRule(AOut);
    gapRule.AppendRule(AOut);
    rowRule.AppendValue(AOut);
    if (!shift.IsDefault()) {
      TMathMLSize negGap = OMMLSize(gap);
      negGap.Value = -negGap.Value;
      const TMathMLSize d = TMathMLSize::SumSizes(OMMLSize(shift), negGap);
      if (d.SizeUnit == TMathMLUnit::mmuPoint && Round(d.Value * 20) > 120) {
        AOut += u"<m:cSp m:val=\""sv;
        AppendIntText(AOut, Round(d.Value * 20));
        AOut += u"\"/>"sv;
      }
    }
    gapRule.AppendValue(AOut);
    // Groups of neighbouring columns with one alignment; columns past the preamble take the
    // default alignment.
    std::vector<std::pair<TAtomAlign, int32_t>> groups;
    auto addColumn = [&](TAtomAlign a) {
      if (a == TAtomAlign::aaDefault) a = FDefAlign;
      if (!groups.empty() && groups.back().first == a) ++groups.back().second;
      else groups.emplace_back(a, 1);
    };
    // The groups cover the columns the rows fill (at least one): a preamble column no row
    // reaches is left out, so that the matrix does not grow empty columns.
    const int32_t columns = std::max(widest, 1);
    int32_t described = 0;
    for (const auto& item : FColumns.Items())
      if (!item->IsLine() && described < columns) {
        addColumn(item->Align());
        ++described;
      }
    for (; described < columns; ++described) addColumn(FDefAlign);
    // Every row has as many cells as the column groups count.
    size_t columnCount = 0;
    AOut += u"<m:mcs>"sv;
    for (const auto& [align, n] : groups) {
      const std::u16string_view jc = align == TAtomAlign::aaLeft    ? u"left"sv
                                     : align == TAtomAlign::aaRight ? u"right"sv
                                                                    : u"center"sv;
      columnCount += static_cast<size_t>(n);
      // A group counts at most 255 columns.
      for (int32_t left = n; left > 0; left -= kOMMLMaxColumnGroup) {
        AOut += u"<m:mc><m:mcPr><m:count m:val=\""sv;
        AppendIntText(AOut, std::min(left, kOMMLMaxColumnGroup));
        AOut += u"\"/><m:mcJc m:val=\""sv;
        AOut += jc;
        AOut += u"\"/></m:mcPr></m:mc>"sv;
      }
    }
    AOut += u"</m:mcs>"sv;
    appendCtrlPr();
    AOut += u"</m:mPr>"sv;
    rowsStart = AOut.size();
    for (const auto& entry : FRows) {
      if (!entry->IsRow()) continue;
      const auto& cells = static_cast<const TMathMatrixRow&>(*entry).Columns();
      // Each cell in its argument; the tags between two cells go out as one text.
      const size_t count = std::max(cells.size(), columnCount);
      if (count == 0) AOut += u"<m:mr></m:mr>"sv;
      for (size_t i = 0; i < count; ++i) {
        AOut += i == 0 ? u"<m:mr><m:e>"sv : u"</m:e><m:e>"sv;
        const size_t cellStart = AOut.size();
        if (i < cells.size() && cells[i]) cells[i]->AppendOMML(AOut, AOMML, true, false, font, AFontsizeDouble);
        // Office suites drop an empty argument and shift the row's cells left: an empty cell
        // holds a zero-width space.
        if (AOut.size() == cellStart) AppendZeroWidthRun(AOut, AOMML, font, AFontsizeDouble);
        if (i + 1 == count) AOut += u"</m:e></m:mr>"sv;
      }
      rowDone();
    }
    // The structure holds at least one row.
    if (rowCount == 0) {
      AOut += u"<m:mr>"sv;
      for (size_t i = 0; i < columnCount; ++i) AOut += u"<m:e></m:e>"sv;
      AOut += u"</m:mr>"sv;
    }
    AOut += u"</m:m>"sv;
  }

  if (delimited) AOut += u"</m:e></m:d>"sv;
}

std::u16string TMathMatrixRow::ToText() const {
  std::u16string text;
  for (const auto& cell : FColumns)
    if (cell) text += cell->ToText();
  return text;
}

std::u16string TMathMatrixAtom::BaseToText() const {
  std::u16string text;
  for (const auto& entry : FRows) text += entry->ToText();
  return text;
}

}  // namespace formulant
