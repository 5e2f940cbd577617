// The operator dictionary, written as runs of consecutive code points that share a form and
// properties, grouped by form and properties; expanded and sorted by code point when compiled.
#include <algorithm>
#include <array>
#include <iterator>

#include "formats/mathml/mathml_operators.h"

namespace formulant {

namespace {

using enum TMathMLOperatorType;
using enum TMathMLOperatorFlag;

// First and last code point of a run.
struct TOperatorRun {
  // Both ends belong to the run, so a single character repeats its code in First and Last. First
  // must not exceed Last: the differences are unsigned, and ExpandRuns would produce no rows for
  // such a run.
  uint32_t First;
  uint32_t Last;
  // Form and Flags are copied unchanged to each code point of the run, so a character that differs
  // from its neighbours in either one has to split the run.
  TMathMLOperatorType Form;
  TMathMLOperatorFlags Flags;
};

// Each constant names one combination of properties that occurs in kRuns. With the byte values
// given in the header, kFenceStretchySymmetric is 1 + 2 + 4 = 7 and kStretchyAccent is 2 + 16 =
// 18.
constexpr TMathMLOperatorFlags kFence{mofFence};
constexpr TMathMLOperatorFlags kStretchy{mofStretchy};
// Kept apart from the symmetric set below because the double bar 0x2016 and the triple bar 0x2980
// lack the symmetric property, while the single bar 0x007C has it.
constexpr TMathMLOperatorFlags kFenceStretchy{mofFence, mofStretchy};
constexpr TMathMLOperatorFlags kFenceStretchySymmetric{mofFence, mofStretchy, mofSymmetric};
constexpr TMathMLOperatorFlags kSymmetricLargeOp{mofSymmetric, mofLargeOp};
// Adds movablelimits to the set above: sums and products such as 0x2211 may move their limits
// beside the operator in inline style, while integrals such as 0x222B do not carry the property.
constexpr TMathMLOperatorFlags kSymmetricLargeOpMovable{mofSymmetric, mofLargeOp, mofMovableLimits};
constexpr TMathMLOperatorFlags kSeparator{mofSeparator};
constexpr TMathMLOperatorFlags kAccent{mofAccent};
constexpr TMathMLOperatorFlags kStretchyAccent{mofStretchy, mofAccent};

// The order of the runs does not matter, because ExpandRuns sorts the rows, but no code point may
// fall into two runs, even with different forms: a lookup yields one row per character. That is
// why the bar 0x007C stands here as infix alone. Neighbouring arrows are split where their
// properties differ: 0x2190 is stretchy and accent, 0x2191 only stretchy. A change in the number
// of code points covered also needs a new kRowCount.
constexpr TOperatorRun kRuns[] = {
    // prefix, fence
    {0x2018, 0x2018, otPrefix, kFence},
    {0x201C, 0x201C, otPrefix, kFence},
    // prefix, stretchy
    {0x221A, 0x221A, otPrefix, kStretchy},
    // prefix, fence, stretchy, symmetric
    {0x0028, 0x0028, otPrefix, kFenceStretchySymmetric},
    {0x005B, 0x005B, otPrefix, kFenceStretchySymmetric},
    {0x007B, 0x007B, otPrefix, kFenceStretchySymmetric},
    {0x2308, 0x2308, otPrefix, kFenceStretchySymmetric},
    {0x230A, 0x230A, otPrefix, kFenceStretchySymmetric},
    {0x2329, 0x2329, otPrefix, kFenceStretchySymmetric},
    {0x2772, 0x2772, otPrefix, kFenceStretchySymmetric},
    {0x27E6, 0x27E6, otPrefix, kFenceStretchySymmetric},
    {0x27E8, 0x27E8, otPrefix, kFenceStretchySymmetric},
    {0x27EA, 0x27EA, otPrefix, kFenceStretchySymmetric},
    {0x27EC, 0x27EC, otPrefix, kFenceStretchySymmetric},
    {0x27EE, 0x27EE, otPrefix, kFenceStretchySymmetric},
    {0x2983, 0x2983, otPrefix, kFenceStretchySymmetric},
    {0x2985, 0x2985, otPrefix, kFenceStretchySymmetric},
    {0x2987, 0x2987, otPrefix, kFenceStretchySymmetric},
    {0x2989, 0x2989, otPrefix, kFenceStretchySymmetric},
    {0x298B, 0x298B, otPrefix, kFenceStretchySymmetric},
    {0x298D, 0x298D, otPrefix, kFenceStretchySymmetric},
    {0x298F, 0x298F, otPrefix, kFenceStretchySymmetric},
    {0x2991, 0x2991, otPrefix, kFenceStretchySymmetric},
    {0x2993, 0x2993, otPrefix, kFenceStretchySymmetric},
    {0x2995, 0x2995, otPrefix, kFenceStretchySymmetric},
    {0x2997, 0x2997, otPrefix, kFenceStretchySymmetric},
    {0x29FC, 0x29FC, otPrefix, kFenceStretchySymmetric},
    // prefix, symmetric, largeop
    {0x222B, 0x2233, otPrefix, kSymmetricLargeOp},
    {0x2A0B, 0x2A0F, otPrefix, kSymmetricLargeOp},
    {0x2A15, 0x2A1C, otPrefix, kSymmetricLargeOp},
    // prefix, symmetric, largeop, movablelimits
    {0x220F, 0x2211, otPrefix, kSymmetricLargeOpMovable},
    {0x22C0, 0x22C3, otPrefix, kSymmetricLargeOpMovable},
    {0x2A00, 0x2A0A, otPrefix, kSymmetricLargeOpMovable},
    {0x2A10, 0x2A14, otPrefix, kSymmetricLargeOpMovable},
    {0x2AFC, 0x2AFC, otPrefix, kSymmetricLargeOpMovable},
    {0x2AFF, 0x2AFF, otPrefix, kSymmetricLargeOpMovable},
    // postfix, fence
    {0x2019, 0x2019, otPostfix, kFence},
    {0x201D, 0x201D, otPostfix, kFence},
    // postfix, fence, stretchy, symmetric
    {0x0029, 0x0029, otPostfix, kFenceStretchySymmetric},
    {0x005D, 0x005D, otPostfix, kFenceStretchySymmetric},
    {0x007D, 0x007D, otPostfix, kFenceStretchySymmetric},
    {0x2309, 0x2309, otPostfix, kFenceStretchySymmetric},
    {0x230B, 0x230B, otPostfix, kFenceStretchySymmetric},
    {0x232A, 0x232A, otPostfix, kFenceStretchySymmetric},
    {0x2773, 0x2773, otPostfix, kFenceStretchySymmetric},
    {0x27E7, 0x27E7, otPostfix, kFenceStretchySymmetric},
    {0x27E9, 0x27E9, otPostfix, kFenceStretchySymmetric},
    {0x27EB, 0x27EB, otPostfix, kFenceStretchySymmetric},
    {0x27ED, 0x27ED, otPostfix, kFenceStretchySymmetric},
    {0x27EF, 0x27EF, otPostfix, kFenceStretchySymmetric},
    {0x2984, 0x2984, otPostfix, kFenceStretchySymmetric},
    {0x2986, 0x2986, otPostfix, kFenceStretchySymmetric},
    {0x2988, 0x2988, otPostfix, kFenceStretchySymmetric},
    {0x298A, 0x298A, otPostfix, kFenceStretchySymmetric},
    {0x298C, 0x298C, otPostfix, kFenceStretchySymmetric},
    {0x298E, 0x298E, otPostfix, kFenceStretchySymmetric},
    {0x2990, 0x2990, otPostfix, kFenceStretchySymmetric},
    {0x2992, 0x2992, otPostfix, kFenceStretchySymmetric},
    {0x2994, 0x2994, otPostfix, kFenceStretchySymmetric},
    {0x2996, 0x2996, otPostfix, kFenceStretchySymmetric},
    {0x2998, 0x2998, otPostfix, kFenceStretchySymmetric},
    {0x29FD, 0x29FD, otPostfix, kFenceStretchySymmetric},
    // postfix, accent
    {0x0022, 0x0022, otPostfix, kAccent},
    {0x0027, 0x0027, otPostfix, kAccent},
    {0x0060, 0x0060, otPostfix, kAccent},
    {0x00A8, 0x00A8, otPostfix, kAccent},
    {0x00AA, 0x00AA, otPostfix, kAccent},
    {0x00B2, 0x00B4, otPostfix, kAccent},
    {0x00B8, 0x00BA, otPostfix, kAccent},
    {0x02CA, 0x02CB, otPostfix, kAccent},
    {0x02D8, 0x02DA, otPostfix, kAccent},
    {0x02DD, 0x02DD, otPostfix, kAccent},
    {0x0311, 0x0311, otPostfix, kAccent},
    {0x201A, 0x201B, otPostfix, kAccent},
    {0x201E, 0x201F, otPostfix, kAccent},
    {0x2033, 0x2037, otPostfix, kAccent},
    {0x203E, 0x203E, otPostfix, kAccent},
    {0x2057, 0x2057, otPostfix, kAccent},
    {0x20DB, 0x20DC, otPostfix, kAccent},
    // postfix, stretchy, accent
    {0x005E, 0x005F, otPostfix, kStretchyAccent},
    {0x007E, 0x007E, otPostfix, kStretchyAccent},
    {0x00AF, 0x00AF, otPostfix, kStretchyAccent},
    {0x02C6, 0x02C7, otPostfix, kStretchyAccent},
    {0x02C9, 0x02C9, otPostfix, kStretchyAccent},
    {0x02CD, 0x02CD, otPostfix, kStretchyAccent},
    {0x02DC, 0x02DC, otPostfix, kStretchyAccent},
    {0x02F7, 0x02F7, otPostfix, kStretchyAccent},
    {0x0302, 0x0302, otPostfix, kStretchyAccent},
    {0x23B4, 0x23B5, otPostfix, kStretchyAccent},
    {0x23DC, 0x23E1, otPostfix, kStretchyAccent},
    // infix, stretchy
    {0x2044, 0x2044, otInfix, kStretchy},
    {0x2191, 0x2191, otInfix, kStretchy},
    {0x2193, 0x2193, otInfix, kStretchy},
    {0x2195, 0x2199, otInfix, kStretchy},
    {0x21A1, 0x21A1, otInfix, kStretchy},
    {0x21A5, 0x21A5, otInfix, kStretchy},
    {0x21A7, 0x21A8, otInfix, kStretchy},
    {0x21AF, 0x21B5, otInfix, kStretchy},
    {0x21BE, 0x21BF, otInfix, kStretchy},
    {0x21C2, 0x21C3, otInfix, kStretchy},
    {0x21C5, 0x21C5, otInfix, kStretchy},
    {0x21C8, 0x21C8, otInfix, kStretchy},
    {0x21CA, 0x21CA, otInfix, kStretchy},
    {0x21D1, 0x21D1, otInfix, kStretchy},
    {0x21D3, 0x21D3, otInfix, kStretchy},
    {0x21D5, 0x21D9, otInfix, kStretchy},
    {0x21E1, 0x21E1, otInfix, kStretchy},
    {0x21E3, 0x21E3, otInfix, kStretchy},
    {0x21E7, 0x21E7, otInfix, kStretchy},
    {0x21E9, 0x21EF, otInfix, kStretchy},
    {0x21F3, 0x21F3, otInfix, kStretchy},
    {0x21F5, 0x21F5, otInfix, kStretchy},
    {0x2215, 0x2215, otInfix, kStretchy},
    {0x27F0, 0x27F1, otInfix, kStretchy},
    {0x290A, 0x290B, otInfix, kStretchy},
    {0x2912, 0x2913, otInfix, kStretchy},
    {0x2921, 0x2922, otInfix, kStretchy},
    {0x294F, 0x294F, otInfix, kStretchy},
    {0x2951, 0x2951, otInfix, kStretchy},
    {0x2954, 0x2959, otInfix, kStretchy},
    {0x295C, 0x295D, otInfix, kStretchy},
    {0x2960, 0x2961, otInfix, kStretchy},
    {0x296E, 0x296F, otInfix, kStretchy},
    {0x2B45, 0x2B46, otInfix, kStretchy},
    // infix, fence, stretchy
    {0x2016, 0x2016, otInfix, kFenceStretchy},
    {0x2980, 0x2980, otInfix, kFenceStretchy},
    // infix, fence, stretchy, symmetric
    {0x007C, 0x007C, otInfix, kFenceStretchySymmetric},
    // infix, separator
    {0x002C, 0x002C, otInfix, kSeparator},
    {0x003B, 0x003B, otInfix, kSeparator},
    // infix, accent
    {0x219A, 0x219B, otInfix, kAccent},
    {0x21B6, 0x21B7, otInfix, kAccent},
    {0x21CD, 0x21CF, otInfix, kAccent},
    {0x21F4, 0x21F4, otInfix, kAccent},
    {0x21F7, 0x21FC, otInfix, kAccent},
    {0x2900, 0x2907, otInfix, kAccent},
    {0x2911, 0x2911, otInfix, kAccent},
    {0x2914, 0x2920, otInfix, kAccent},
    {0x2933, 0x2933, otInfix, kAccent},
    {0x293A, 0x293D, otInfix, kAccent},
    {0x2942, 0x2948, otInfix, kAccent},
    {0x294A, 0x294B, otInfix, kAccent},
    {0x2962, 0x2962, otInfix, kAccent},
    {0x2964, 0x2964, otInfix, kAccent},
    {0x2966, 0x296D, otInfix, kAccent},
    {0x2970, 0x297D, otInfix, kAccent},
    // infix, stretchy, accent
    {0x2190, 0x2190, otInfix, kStretchyAccent},
    {0x2192, 0x2192, otInfix, kStretchyAccent},
    {0x2194, 0x2194, otInfix, kStretchyAccent},
    {0x219C, 0x21A0, otInfix, kStretchyAccent},
    {0x21A2, 0x21A4, otInfix, kStretchyAccent},
    {0x21A6, 0x21A6, otInfix, kStretchyAccent},
    {0x21A9, 0x21AE, otInfix, kStretchyAccent},
    {0x21B9, 0x21B9, otInfix, kStretchyAccent},
    {0x21BC, 0x21BD, otInfix, kStretchyAccent},
    {0x21C0, 0x21C1, otInfix, kStretchyAccent},
    {0x21C4, 0x21C4, otInfix, kStretchyAccent},
    {0x21C6, 0x21C7, otInfix, kStretchyAccent},
    {0x21C9, 0x21C9, otInfix, kStretchyAccent},
    {0x21CB, 0x21CC, otInfix, kStretchyAccent},
    {0x21D0, 0x21D0, otInfix, kStretchyAccent},
    {0x21D2, 0x21D2, otInfix, kStretchyAccent},
    {0x21D4, 0x21D4, otInfix, kStretchyAccent},
    {0x21DA, 0x21DD, otInfix, kStretchyAccent},
    {0x21E0, 0x21E0, otInfix, kStretchyAccent},
    {0x21E2, 0x21E2, otInfix, kStretchyAccent},
    {0x21E4, 0x21E6, otInfix, kStretchyAccent},
    {0x21E8, 0x21E8, otInfix, kStretchyAccent},
    {0x21F0, 0x21F0, otInfix, kStretchyAccent},
    {0x21F6, 0x21F6, otInfix, kStretchyAccent},
    {0x21FD, 0x21FF, otInfix, kStretchyAccent},
    {0x27F5, 0x27FF, otInfix, kStretchyAccent},
    {0x290C, 0x2910, otInfix, kStretchyAccent},
    {0x294E, 0x294E, otInfix, kStretchyAccent},
    {0x2950, 0x2950, otInfix, kStretchyAccent},
    {0x2952, 0x2953, otInfix, kStretchyAccent},
    {0x295A, 0x295B, otInfix, kStretchyAccent},
    {0x295E, 0x295F, otInfix, kStretchyAccent},
};

// Written by hand and used as the array size, so it has to change together with kRuns: adding a
// run of three new code points makes it 373.
constexpr size_t kRowCount = 370;

// Adds up the lengths of the runs without expanding them, so that the hand-written count can be
// checked before ExpandRuns relies on it.
constexpr size_t CountRows() {
  size_t n = 0;
  // The + 1 counts the inclusive end: 0x222B to 0x2233 is 8 + 1 = 9 rows, and 0x0028 to 0x0028 is
  // 0 + 1 = 1.
  for (const auto& run : kRuns) n += run.Last - run.First + 1;
  return n;
}
// Guards both directions. With a count too small, ExpandRuns would write past the end of its
// array; with one too large, zeroed rows would be left over and sorted to the front. A single
// leftover row would even pass EachCodeOnce and be found as code point 0.
static_assert(CountRows() == kRowCount);

// Writes one record per code point in the order of kRuns, then sorts the whole array. It runs
// during compilation, which relies on std::sort being constexpr, as it is since C++20.
constexpr std::array<TMathMLOperatorRecord, kRowCount> ExpandRuns() {
  // The braces give each row a defined value before the loop fills it.
  std::array<TMathMLOperatorRecord, kRowCount> rows{};
  size_t i = 0;
  // The index i runs on across the runs instead of restarting, so each run continues where the
  // previous one stopped, and i ends at kRowCount. The run 0x00B2 to 0x00B4, for example, fills
  // three successive rows.
  for (const auto& run : kRuns)
    for (uint32_t code = run.First; code <= run.Last; ++code) rows[i++] = {code, run.Form, run.Flags};
  // FindMathMLOperator searches by bisection and needs ascending codes, whereas kRuns begins with
  // 0x2018 and reaches 0x0022 much later. After the sort 0x0022 is the first row and 0x2B46 the
  // last. std::sort does not keep the order of equal elements, which has no effect here because
  // the codes are distinct.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Code < b.Code; });
  return rows;
}

// Being constexpr at namespace scope, the array is complete before any code runs and lives as long
// as the program, so views of it do not expire.
constexpr std::array<TMathMLOperatorRecord, kRowCount> kRows = ExpandRuns();

// Tests the sorted rows for strictly ascending codes. Equal codes are adjacent after sorting, so
// comparing each row with the one before it is enough to find any duplicate.
constexpr bool EachCodeOnce() {
  // Starts at 1 because row 0 has no predecessor.
  for (size_t i = 1; i < kRows.size(); ++i)
    if (kRows[i - 1].Code >= kRows[i].Code) return false;
  return true;
}
// Stops the build when two runs overlap. If the run at 0x2190 were extended to 0x2191, that code
// would appear twice, as stretchy accent and as stretchy, and the search would return whichever
// the sort had put first.
static_assert(EachCodeOnce());

}  // namespace

// Returns a view of kRows without copying; the caller owns nothing and cannot change the rows
// through it.
std::span<const TMathMLOperatorRecord> MathMLOperatorTable() { return kRows; }

}  // namespace formulant
