// The atom pass of the LaTeX reader for the \matrix family and the environments: the matrix
// each one makes (producer, delimiters, alignment, spacing, columns), filled from its body.
#include <algorithm>
#include <utility>
#include <vector>

#include "atoms/list/math_list.h"
#include "atoms/kinds/matrix/matrix.h"
#include "formats/latex/latex_chars.h"
#include "formats/latex/latex_function.h"
#include "formats/latex/latex_function_rules.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_limits.h"
#include "formats/latex/latex_parser_exception.h"
#include "foundations/text/ascii.h"

namespace formulant {

namespace {

using enum TMatrixProducer;
using enum TAtomAlign;

// A "." in an option means no delimiter, which the matrix takes as 0.
uint32_t OptionDelimiter(uint32_t c) { return c == u'.' ? 0 : c; }

// Letters count in either case. On false `align` keeps what the caller put there, and callers rely
// on that for their defaults.
bool AtomAlignFromChar(uint32_t c, TAtomAlign& align) {
  switch (AsciiLower(c)) {
    case u'd': align = aaDefault; return true;
    case u'l': align = aaLeft; return true;
    case u'c': align = aaCenter; return true;
    case u'r': align = aaRight; return true;
    default: return false;
  }
}

bool MatrixAlignFromChar(uint32_t c, TMatrixAlign& align) {
  switch (AsciiLower(c)) {
    case u't': align = TMatrixAlign::maTopRow; return true;
    case u'c': align = TMatrixAlign::maCenter; return true;
    case u'b': align = TMatrixAlign::maBottomRow; return true;
    default: return false;
  }
}

bool LineStyleFromChar(uint32_t c, TMatrixLineStyle& style) {
  switch (c) {
    case u'|': style = TMatrixLineStyle::mlsSolidLine; return true;
    case u':': style = TMatrixLineStyle::mlsDashLine; return true;
    case u'.': style = TMatrixLineStyle::mlsDotLine; return true;
    default: return false;
  }
}

// An array column specification (already expanded): l, c, r defined columns; "|", ":" and
// "." column lines; "@" an expression that sets the gap (AGaps, in order; the last stands
// for those past the end). The gaps the expressions put between two columns are returned,
// each with the index of the column after it.
std::vector<std::pair<int32_t, TTeXSize>> AddColumnsFromSpec(TMathMatrixAtom& matrix, std::u16string_view spec,
                                                             const std::vector<TTeXSize>& AGaps) {
  std::vector<std::pair<int32_t, TTeXSize>> between;
  int32_t columns = 0;
  size_t gapIndex = 0;
  // Points into AGaps at the gap of the latest "@", until a column or a line uses it up or drops
  // it.
  const TTeXSize* pending = nullptr;
  for (char16_t c : spec) {
    TAtomAlign align = aaCenter;
    TMatrixLineStyle style = TMatrixLineStyle::mlsSolidLine;
    if (c == u'@') {
      // The index is clamped to the last gap: with two gaps, a third "@" takes the second again.
      if (!AGaps.empty()) pending = &AGaps[std::min(gapIndex, AGaps.size() - 1)];
      // AtomAlignFromChar also accepts d as the default alignment, but in this specification d
      // defines no column, so it is shut out first.
      ++gapIndex;
    } else if (c != u'd' && c != u'D' && AtomAlignFromChar(c, align)) {
      // A gap is recorded when the next column arrives, so one before the first column or after
      // the last is dropped. "l@r@c" with gaps g0 and g1 gives (1, g0) and (2, g1).
      if (pending != nullptr && columns > 0) between.emplace_back(columns, *pending);
      pending = nullptr;
      matrix.Columns().AddColumnDef(align, true);
      ++columns;
    } else if (LineStyleFromChar(c, style)) {
      // A line drops the waiting gap: "l@|r" records none, while "l|@r" records one.
      pending = nullptr;
      matrix.Columns().AddColumnLine(style);
    }
  }
  return between;
}

// The gaps of the expressions between columns as the matrix's: one for all when they are
// alike, one for the odd and one for the even columns when they alternate, else the first.
void SetColumnGaps(TMathMatrixAtom& matrix, const std::vector<std::pair<int32_t, TTeXSize>>& between) {
  if (between.empty()) return;
  const TTeXSize* odd = nullptr;
  const TTeXSize* even = nullptr;
  bool same = true;
  bool alternate = true;
  for (const auto& [column, size] : between) {
    same = same && size.IsEqual(between.front().second);
    // `kind` is a reference to one of the two pointers, so the assignment below fills `odd` or
    // `even` itself. The stored addresses are those of elements of `between`, which outlives them.
    const TTeXSize*& kind = column % 2 == 1 ? odd : even;
    if (kind == nullptr) kind = &size;
    alternate = alternate && kind->IsEqual(size);
  }
  // Gaps a, b, a before columns 1, 2 and 3 alternate and are set as odd a and even b. Gaps a and b
  // before columns 1 and 3 are both odd and differ, so the first is used for all.
  if (!same && alternate && odd != nullptr && even != nullptr) {
    matrix.SetOddHorzShift(*odd);
    matrix.SetOddHorzGap(*odd);
    matrix.SetEvenHorzShift(*even);
    matrix.SetEvenHorzGap(*even);
    return;
  }
  matrix.SetHorzShift(between.front().second);
  matrix.SetHorzGap(between.front().second);
}

// Each pair is a right-aligned column followed by a left-aligned one, so the two meet at the
// alignment point.
void AddColumnPairs(TMathMatrixAtom& matrix, int32_t pairs) {
  for (int32_t k = 0; k < pairs; ++k) {
    matrix.Columns().AddColumnDef(aaRight, true);
    matrix.Columns().AddColumnDef(aaLeft, true);
  }
}

void SetHorz(TMathMatrixAtom& matrix, const TTeXSize& size) {
  matrix.SetHorzShift(size);
  matrix.SetHorzGap(size);
}

TTeXSize Em(double value) { return TTeXSize::GetSize(value, TSizeDimension::sdEm); }
TTeXSize Mu(double value) { return TTeXSize::GetSize(value, TSizeDimension::sdMu); }

// How a matrix command or an environment starts its matrix: producer, fence and alignment.
struct TMatrixLook {
  // The tables below fill these fields by position, so their order matters. A 0 in Left or Right
  // means no delimiter on that side.
  TMatrixProducer Producer;
  uint32_t Left;
  uint32_t Right;
  bool Cases;
  TAtomAlign Align;
};

std::unique_ptr<TMathMatrixAtom> CreateMatrix(const TMatrixLook& look) {
  auto matrix = TMathMatrixAtom::CreateAtom(nullptr, look.Left, look.Right, look.Cases, look.Producer);
  matrix->SetDefAlign(look.Align);
  return matrix;
}

}  // namespace

// Either takes over a matrix already built from the body group, or creates one from the table,
// applies the options and fills it from the body. An ordinal outside the table gives nullptr.
std::unique_ptr<TMathAtom> TParserFunction::BuildMatrix(const TGroupStackProperties& stack) {
  if (IsDelimitedMatrixCommand(FOrdValue)) {
    // The matrix the third argument holds, with the delimiters of the first two ("." or
    // nothing for none, as in the options of \matrix); as cases it is of the class of an
    // opening, as the native cases are.
    std::unique_ptr<TMathAtom> body = TParserGroup::BuildGroupAtom(FGroup1.get(), false);
    // `body` keeps ownership and `matrix` only looks into it, so the delimiters set below change
    // the atom that is returned. A body that is no matrix raises an error placed at the third
    // argument.
    auto* matrix = dynamic_cast<TMathMatrixAtom*>(body.get());
    if (matrix == nullptr) RaiseParserError(TMathErrorId::meInvalidCharInParam, FParams[2].View(), FParams[2].Position);
    const std::vector<uint32_t>& o = Options();
    matrix->SetLeftDelimiter(OptionDelimiter(o[0]));
    matrix->SetRightDelimiter(OptionDelimiter(o[1]));
    matrix->SetIsCases(FOrdValue == kDelimitedCasesOrdinal);
    return body;
  }
  // The command's ordinal is the index into this table, so the rows must stay in the order of the
  // ordinals.
  static constexpr TMatrixLook kKinds[] = {
      {mpTeXCmdMatrix, u'(', u')', false, aaCenter}, {mpTeXCmdCase, u'{', 0, true, aaLeft},
      {mpTeXCmdEqAlign, 0, 0, false, aaRight},       {mpTeXCmdArray, 0, 0, false, aaCenter},
      {mpTeXCmdPMatrix, u'(', u')', false, aaCenter}, {mpTeXCmdCases, u'{', 0, true, aaLeft},
  };
  if (FOrdValue < 0 || FOrdValue >= static_cast<int32_t>(std::size(kKinds))) return nullptr;
  const TMatrixLook& kind = kKinds[FOrdValue];
  auto matrix = CreateMatrix(kind);
  if (kind.Cases) matrix->SetStyleConversion(TMatrixStyleConversion::mscText);
  // Ordinal 2 is the mpTeXCmdEqAlign row, which starts with one right and left column pair and a
  // narrow gap.
  if (FOrdValue == 2) {
    AddColumnPairs(*matrix, 1);
    SetHorz(*matrix, Mu(5));
  }
  // The options go by position: left delimiter, right delimiter, default alignment, vertical
  // alignment, then columns and lines. "(.lt|c" gives "(" on the left, nothing on the right, left
  // alignment, the top row, a solid line and a centred column. Missing or unknown entries leave
  // the earlier setting.
  if (MatrixTakesOptionString(FOrdValue) && FHaveOption) {
    const std::vector<uint32_t>& o = Options();
    if (o.size() > 0) matrix->SetLeftDelimiter(OptionDelimiter(o[0]));
    if (o.size() > 1) matrix->SetRightDelimiter(OptionDelimiter(o[1]));
    TAtomAlign align = aaCenter;
    if (o.size() > 2 && AtomAlignFromChar(o[2], align)) matrix->SetDefAlign(align);
    TMatrixAlign vAlign = TMatrixAlign::maCenter;
    if (o.size() > 3 && MatrixAlignFromChar(o[3], vAlign)) matrix->SetVAlign(vAlign);
    for (size_t k = 4; k < o.size(); ++k) {
      TMatrixLineStyle style = TMatrixLineStyle::mlsSolidLine;
      // Unlike in an environment's column specification, d does define a column here, with the
      // default alignment.
      if (AtomAlignFromChar(o[k], align)) {
        matrix->Columns().AddColumnDef(align, true);
      } else if (LineStyleFromChar(o[k], style)) {
        matrix->Columns().AddColumnLine(style);
      } else if (o[k] == u'*') {
        matrix->SetStrickColsDefinition(true);
      }
    }
  }
  // The body is read last, into a matrix whose delimiters, alignment and columns are already set.
  // Without a body the matrix is returned unfilled.
  if (FGroup1 != nullptr) FGroup1->SetMatrix(stack, matrix.get());
  return matrix;
}

// An equation is just its body group; the other environments find their row in the table, get
// their spacing and columns in the switch, and are then filled. An environment without a row gives
// nullptr.
std::unique_ptr<TMathAtom> TParserFunction::BuildEnvironment(const TGroupStackProperties& stack) {
  using enum TTexEnvironment;
  if (FEnvName == teEquation) return TParserGroup::BuildGroupAtom(FGroup1.get(), true);

  struct TKind {
    TTexEnvironment Env;
    TMatrixLook Look;
  };
  static constexpr TKind kKinds[] = {
      {teArray, {mpTeXEnvArray, 0, 0, false, aaCenter}},
      {teDArray, {mpTeXEnvDArray, 0, 0, false, aaCenter}},
      {teGather, {mpTeXEnvGather, 0, 0, false, aaCenter}},
      {teEqnArray, {mpTeXEnvEqnArray, 0, 0, false, aaCenter}},
      {teSplit, {mpTeXEnvSplit, 0, 0, false, aaRight}},
      {teAlign, {mpTeXEnvAlign, 0, 0, false, aaRight}},
      {teAlignAt, {mpTeXEnvAlignAt, 0, 0, false, aaRight}},
      {teAlignedAt, {mpTeXEnvAlignAt, 0, 0, false, aaRight}},
      {teMultline, {mpTeXEnvMultline, 0, 0, false, aaCenter}},
      {teMatrix, {mpTeXEnvMatrix, 0, 0, false, aaCenter}},
      {teBMatrix, {mpTeXEnvBMatix, u'[', u']', false, aaCenter}},
      {teBBMatrix, {mpTeXEnvBBMatrix, u'{', u'}', false, aaCenter}},
      {tePMatrix, {mpTeXEnvPMatrix, u'(', u')', false, aaCenter}},
      {teVMatrix, {mpTeXEnvVMatrix, u'|', u'|', false, aaCenter}},
      {teVVMatrix, {mpTeXEnvVVMatrix, 0x2016, 0x2016, false, aaCenter}},
      {teCases, {mpTeXEnvCases, u'{', 0, true, aaLeft}},
      {teDCases, {mpTeXEnvDCases, u'{', 0, true, aaLeft}},
      {teSmallMatrix, {mpTeXEnvSmallMatrix, 0, 0, false, aaCenter}},
      {teSubArray, {mpTeXEnvSubArray, 0, 0, false, aaCenter}},
  };
  const TKind* kind = nullptr;
  // The loop runs on after a match; each environment has a single row, so the order of the rows
  // does not matter.
  for (const TKind& k : kKinds)
    if (k.Env == FEnvName) kind = &k;
  if (kind == nullptr) return nullptr;

  auto matrix = CreateMatrix(kind->Look);
  const bool hasSpec = FParams.size() >= 2;
  std::vector<std::pair<int32_t, TTeXSize>> specGaps;
  // The gaps found in the specification are kept aside in specGaps and applied after the switch,
  // so they win over the spacing a case presets, whichever of the two the case does first.
  auto columnsFromSpec = [&] {
    if (!hasSpec) return;
    matrix->SetStrickColsDefinition(true);
    specGaps = AddColumnsFromSpec(*matrix, Param(1), Sizes());
  };
  // Only the first character of the option counts, and one other than t, c or b changes nothing.
  auto vAlignFromOption = [&] {
    const std::u16string_view option = Optional();
    TMatrixAlign vAlign = TMatrixAlign::maCenter;
    if (!option.empty() && MatrixAlignFromChar(option[0], vAlign)) matrix->SetVAlign(vAlign);
  };
  bool correctSpacing = false;
  switch (FEnvName) {
    case teArray:
      columnsFromSpec();
      vAlignFromOption();
      break;
    case teDArray:
      SetHorz(*matrix, Mu(5));
      columnsFromSpec();
      vAlignFromOption();
      break;
    case teGather:
      SetHorz(*matrix, Em(1));
      vAlignFromOption();  // "gathered" only: "gather" takes no option
      break;
    case teEqnArray:
      matrix->Columns().AddColumnDef(aaRight, true);
      matrix->Columns().AddColumnDef(aaCenter, true);
      matrix->Columns().AddColumnDef(aaLeft, true);
      SetHorz(*matrix, Mu(5));
      break;
    case teSplit:
      AddColumnPairs(*matrix, 1);
      SetHorz(*matrix, Em(0));
      correctSpacing = true;
      break;
    case teAlign:
      // The odd gaps lie inside a right and left pair and are closed; the even gaps part one pair
      // from the next by 2em. Six pairs make twelve columns.
      matrix->SetOddHorzShift(Em(0));
      matrix->SetOddHorzGap(Em(0));
      matrix->SetEvenHorzShift(Em(2));
      matrix->SetEvenHorzGap(Em(2));
      AddColumnPairs(*matrix, 6);
      vAlignFromOption();  // "aligned" only
      correctSpacing = true;
      break;
    case teAlignAt:
    case teAlignedAt: {
      SetHorz(*matrix, Em(0));
      int32_t pairs = 1;
      // A count that is missing, unreadable or below 1 becomes one pair. The cap keeps a huge
      // number from creating columns without bound: 300 gives 256 pairs, or 512 columns.
      if (!hasSpec || !TryParseLatexInteger(Param(1), pairs) || pairs < 1) pairs = 1;
      AddColumnPairs(*matrix, std::min(pairs, kMaxAlignColumnPairs));
      // The two environments share their row settings and differ in this option alone.
      if (FEnvName == teAlignedAt) vAlignFromOption();
      correctSpacing = true;
      break;
    }
    case teDCases:
      matrix->SetStyleConversion(TMatrixStyleConversion::mscDisplay);
      break;
    case teCases:
      matrix->SetStyleConversion(TMatrixStyleConversion::mscText);
      break;
    case teSmallMatrix:
      matrix->SetStyleConversion(TMatrixStyleConversion::mscScript);
      matrix->SetRowShift(Em(0.2));
      matrix->SetRowGap(Em(0.2));
      SetHorz(*matrix, Em(0.6));
      break;
    case teSubArray:
      columnsFromSpec();
      matrix->SetStyleConversion(TMatrixStyleConversion::mscScript);
      matrix->SetRowShift(Em(0.1));
      matrix->SetRowGap(Em(0.1));
      SetHorz(*matrix, Em(0));
      vAlignFromOption();
      break;
    default:
      break;
  }
  // With no gaps recorded this changes nothing, so the horizontal spacing set in the switch
  // stands.
  SetColumnGaps(*matrix, specGaps);
  if (FGroup1 != nullptr) FGroup1->SetMatrix(stack, matrix.get());
  // This and the spacing correction come after SetMatrix, so they work on the matrix with its body
  // already read in.
  if (FEnvName == teMultline) matrix->SetMultlineAlign();
  if (correctSpacing) matrix->CorrectSpacing();
  return matrix;
}

}  // namespace formulant
