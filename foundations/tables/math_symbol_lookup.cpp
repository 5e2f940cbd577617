/*
 * Answers queries about code points and table rows from the constant tables. Queries by code point
 * on tables of names and accents go through an index sorted by code point, which is built from the
 * table on the first call; the name queries then take the first row that passes their dialect test
 * and may report its package. Range and negation tables are binary-searched in place, so they
 * depend on the order of their data. Queries by row number check the bounds first and fall back to
 * a neutral value. The function-local static indexes and sets are the only state, and C++ makes
 * their first construction thread-safe.
 */
#include "foundations/tables/math_symbol_lookup.h"

#include <algorithm>
#include <span>
#include <vector>

#include "foundations/writers/latex_text.h"
#include "foundations/tables/math_tables.h"

namespace formulant {

namespace {

// The rows of a table grouped by code point, each group in table order, so that a lookup
// visits only the rows of its code point and still finds the first that fits.
class TCharRowIndex {
 public:
  // Row is the position in the source table, so the rest of the record is read from there and not
  // copied.
  struct TItem {
    uint32_t Char;
    int Row;
  };

  // charOf maps a row number to its code point, which lets one class index record types whose key
  // columns have different names.
  template <typename CharOf>
  TCharRowIndex(int count, CharOf charOf) {
    FItems.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) FItems.push_back({charOf(i), i});
    // The sort must be stable: the comparison sees only Char, so rows with equal code points keep
    // the order in which they were pushed. Code points 5, 3, 5 in rows 0, 1, 2 become (3,1),
    // (5,0), (5,2), and First tries row 0 before row 2.
    std::stable_sort(FItems.begin(), FItems.end(), [](const TItem& a, const TItem& b) { return a.Char < b.Char; });
  }

  std::span<const TItem> RowsOf(uint32_t code) const {
    // The 0 in the probe is a filler, since the comparison ignores Row.
    auto range = std::equal_range(FItems.begin(), FItems.end(), TItem{code, 0},
                                  [](const TItem& a, const TItem& b) { return a.Char < b.Char; });
    // The span points into FItems, so it is valid only while the index lives; it is empty when no
    // row has the code point.
    return {range.first, range.second};
  }

  // The first row of the code point that satisfies the test, or -1.
  template <typename Test>
  int First(uint32_t code, Test test) const {
    for (const TItem& item : RowsOf(code))
      if (test(item.Row)) return item.Row;
    return -1;
  }

 private:
  std::vector<TItem> FItems;
};

// Membership in a set of code points given as a list.
class TCodePointSet {
 public:
  TCodePointSet(const uint32_t* codes, int count) : FCodes(codes, codes + count) {
    // std::unique drops only adjacent duplicates, so the sort has to come first. Both work on a
    // copy, which leaves the source table in its own order for GetSymbolChar.
    std::sort(FCodes.begin(), FCodes.end());
    FCodes.erase(std::unique(FCodes.begin(), FCodes.end()), FCodes.end());
  }
  bool Contains(uint32_t code) const { return std::binary_search(FCodes.begin(), FCodes.end(), code); }

 private:
  std::vector<uint32_t> FCodes;
};

// The index of one code-point column of a table, built on first use.
template <const auto& ARows, int ACount, auto AColumn>
const TCharRowIndex& IndexOf() {
  // Table, count and column are template arguments, so each combination gets its own static index.
  // The count is passed because the header declares the arrays without a bound.
  static const TCharRowIndex index(ACount, [](int i) { return ARows[i].*AColumn; });
  return index;
}

const TCharRowIndex& EntityIndex() { return IndexOf<MathEntities, kMathEntityCount, &TEntityRecord::Char>(); }
const TCharRowIndex& ClassEntityIndex() {
  return IndexOf<MathClassEntities, kMathClassEntityCount, &TClassEntityRecord::Char>();
}
const TCharRowIndex& AccentIndex() { return IndexOf<MathAccents, kMathAccentCount, &TAccentRecord::Char>(); }
const TCharRowIndex& StretchArrowIndex() {
  return IndexOf<MathStretchArrows, kMathStretchArrowCount, &TEntityRecord::Char>();
}
const TCharRowIndex& CombiningToSpacingIndex() {
  return IndexOf<MathCombiningToSpacing, kMathCombiningToSpacingCount, &TCombiningToSpacing::Combining>();
}
const TCharRowIndex& SpacingToCombiningIndex() {
  return IndexOf<MathSpacingToCombining, kMathSpacingToCombiningCount, &TSpacingToCombining::Spacing>();
}

bool InRanges(const TCodePointRange* ranges, int count, uint32_t code) {
  const TCodePointRange* end = ranges + count;
  // Finds the first range that ends at or after the code. With ascending, disjoint ranges no other
  // range can hold it, so one check of First settles the answer.
  auto it = std::lower_bound(ranges, end, code, [](const TCodePointRange& r, uint32_t c) { return r.Last < c; });
  return it != end && it->First <= code;
}

void AddPackage(TLatexCompartibleMode mode, TMathStringList* packages, std::u16string_view package) {
  if (mode == TLatexCompartibleMode::lcmClassic && packages != nullptr && !package.empty()) packages->Add(package);
}

bool InTable(int index, int count) { return index >= 0 && index < count; }

}  // namespace

std::u16string_view CharToEntityName(uint32_t code, TLatexCompartibleMode mode, TMathStringList* packages) {
  // Answered before the table is consulted, so a space gets its name in whatever dialect and adds
  // no package.
  if (code == U' ') return u" ";
  int row = EntityIndex().First(code, [mode](int i) { return MathEntities[i].Supports.Contains(mode); });
  if (row < 0) return {};
  AddPackage(mode, packages, MathEntities[row].Package);
  return MathEntities[row].Entity;
}

uint32_t GetEntityChar(int index) { return InTable(index, kMathEntityCount) ? MathEntities[index].Char : 0; }

std::u16string_view CharToClassEntityName(uint32_t code, TMathAtomClass atomClass, TLatexCompartibleMode mode) {
  // Class and dialect are tested together; taking the first row of the code point and checking it
  // afterwards could miss a later row that fits.
  int row = ClassEntityIndex().First(code, [=](int i) {
    return MathClassEntities[i].AtomClass == atomClass && MathClassEntities[i].Supports.Contains(mode);
  });
  return row < 0 ? std::u16string_view{} : MathClassEntities[row].Entity;
}

uint32_t GetClassEntity(int index, TMathAtomClass& atomClass) {
  if (!InTable(index, kMathClassEntityCount)) return 0;
  atomClass = MathClassEntities[index].AtomClass;
  return MathClassEntities[index].Char;
}

std::u16string_view CharToAccentName(uint32_t code, TLatexCompartibleMode mode, TMathStringList* packages) {
  int row = AccentIndex().First(code, [mode](int i) { return MathAccents[i].Supports.Contains(mode); });
  if (row < 0) return {};
  AddPackage(mode, packages, MathAccents[row].Package);
  return MathAccents[row].Entity;
}

std::u16string_view CharToStretchAccentName(uint32_t code, TMathStretchType stretch, TLatexCompartibleMode mode,
                                            TMathStringList* packages) {
  int row = AccentIndex().First(
      code, [=](int i) { return MathAccents[i].Stretch == stretch && MathAccents[i].Supports.Contains(mode); });
  if (row < 0) return {};
  AddPackage(mode, packages, MathAccents[row].Package);
  return MathAccents[row].Entity;
}

uint32_t GetAccentChar(int index) { return InTable(index, kMathAccentCount) ? MathAccents[index].Char : 0; }

TMathStretchType GetAccentStretch(int index) {
  return InTable(index, kMathAccentCount) ? MathAccents[index].Stretch : TMathStretchType::mstDefault;
}

uint32_t CombiningToSpacingAccent(uint32_t code) {
  if (code == 0) return 0;
  auto rows = CombiningToSpacingIndex().RowsOf(code);
  // No dialect is involved, so the front item, the earliest table row, decides.
  return rows.empty() ? code : MathCombiningToSpacing[rows.front().Row].Spacing;
}

uint32_t SpacingToCombiningAccent(uint32_t code, bool above) {
  if (code == 0) return 0;
  auto rows = SpacingToCombiningIndex().RowsOf(code);
  if (rows.empty()) return 0;
  const TSpacingToCombining& r = MathSpacingToCombining[rows.front().Row];
  // The result can be 0 even when a row exists, if the accent has a form on the other side only.
  return above ? r.Above : r.Below;
}

bool IsVerticalBarChar(uint32_t code) { return code == u'|' || code == 0x2016 || code == 0x2223 || code == 0x2225; }

uint32_t NegatedChar(uint32_t code) {
  const std::span<const TNegatedChar> rows(MathNegatedChars, kMathNegatedCharCount);
  // Needs the table ascending by Base. The search stops at the first Base not less than the code,
  // so equality must still be checked: "=" stops at its own row and gives U+2260, while a
  // character without a row stops at a neighbour or the end and gives 0.
  const auto row = std::lower_bound(rows.begin(), rows.end(), code,
                                    [](const TNegatedChar& ARow, uint32_t ACode) { return ARow.Base < ACode; });
  return row != rows.end() && row->Base == code ? row->Negated : 0;
}

bool IsAboveCombiningMark(uint32_t code) { return InRanges(MathAboveMarkRanges, kMathAboveMarkRangeCount, code); }

bool IsBelowCombiningMark(uint32_t code) { return InRanges(MathBelowMarkRanges, kMathBelowMarkRangeCount, code); }

bool IsHorzBracketChar(uint32_t code) {
  return (code >= 0x23B4 && code <= 0x23B5) || (code >= 0x23DC && code <= 0x23E1);
}

std::u16string_view CharToStretchArrowName(uint32_t code, TLatexCompartibleMode mode, TMathStringList* packages) {
  int row = StretchArrowIndex().First(code, [mode](int i) { return MathStretchArrows[i].Supports.Contains(mode); });
  if (row < 0) return {};
  AddPackage(mode, packages, MathStretchArrows[row].Package);
  return MathStretchArrows[row].Entity;
}

// Returns an owned string, not a view, because the fallback name is built at run time.
std::u16string GetStretchArrowName(uint32_t code) {
  auto rows = StretchArrowIndex().RowsOf(code);
  if (!rows.empty()) return std::u16string(MathStretchArrows[rows.front().Row].Entity);
  return u"xarrow" + NumberToLetters(code);
}

uint32_t GetStretchArrowChar(int index) {
  return InTable(index, kMathStretchArrowCount) ? MathStretchArrows[index].Char : 0;
}

// Ignores the dialect, so true does not promise a name from CharToStretchArrowName: U+21A4 is an
// arrow here but has no name in classic.
bool IsStretchArrowChar(uint32_t code) { return !StretchArrowIndex().RowsOf(code).empty(); }

int32_t GetMacroParamCount(int index) {
  // 0 is also the count of real macros such as \N, so it does not by itself mean that the index is
  // outside the table.
  return InTable(index, kMathMacroCount) ? MathMacros[index].NumberOfParameters : 0;
}

std::u16string_view GetMacroDefinition(int index) {
  return InTable(index, kMathMacroCount) ? MathMacros[index].Definition : std::u16string_view{};
}

// Both outputs are written on either path. Only the return value tells a missing row from a
// command without arguments such as \notag.
bool GetIgnoredFunction(int index, bool& haveOptions, int32_t& numberOfParameters) {
  if (!InTable(index, kMathIgnoredFunctionCount)) {
    haveOptions = false;
    numberOfParameters = 0;
    return false;
  }
  haveOptions = MathIgnoredFunctions[index].HaveOptions;
  numberOfParameters = MathIgnoredFunctions[index].NumberOfParameters;
  return true;
}

bool IsBigOperatorChar(uint32_t code) {
  // The first call copies and sorts the table; later calls only search the set.
  static const TCodePointSet set(MathBigOperatorChars, kMathBigOperatorCharCount);
  return set.Contains(code);
}

bool IsDelimiterChar(uint32_t code) {
  static const TCodePointSet set(MathDelimiterChars, kMathDelimiterCharCount);
  return set.Contains(code);
}

bool IsSymbolChar(uint32_t code) {
  static const TCodePointSet set(MathSymbolChars, kMathSymbolCharCount);
  return set.Contains(code);
}

int GetSymbolCharCount() { return kMathSymbolCharCount; }

uint32_t GetSymbolChar(int index) { return InTable(index, kMathSymbolCharCount) ? MathSymbolChars[index] : 0; }

int GetUnicodeBlockCount() { return kUnicodeBlockCount; }

int FindUnicodeBlock(uint32_t code) {
  const TCodePointRange* end = UnicodeBlocks + kUnicodeBlockCount;
  // U+0870 lies in a gap: the first block ending at or after it is U+08A0-U+08FF, which starts
  // later, so the result is -1.
  auto it = std::lower_bound(UnicodeBlocks, end, code, [](const TCodePointRange& r, uint32_t c) { return r.Last < c; });
  return it != end && it->First <= code ? static_cast<int>(it - UnicodeBlocks) : -1;
}

bool GetUnicodeBlockRange(int index, uint32_t& first, uint32_t& last) {
  // Rejects negative indexes too, so a -1 from FindUnicodeBlock can be passed straight in.
  if (!InTable(index, kUnicodeBlockCount)) {
    first = last = 0;
    return false;
  }
  first = UnicodeBlocks[index].First;
  last = UnicodeBlocks[index].Last;
  return true;
}

}  // namespace formulant
