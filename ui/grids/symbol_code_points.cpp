/*
 * Turns a grid mode into the code points to show, in display order. The fixed lists are kept as
 * inclusive runs that Append expands into single code points. GridCodePoints chooses the source
 * (the font's own ranges, the operator table or a fixed list) and keeps a code point only when the
 * font's IsChar accepts it. FontUnicodeBlocks works apart from the modes and walks the font's
 * ranges against the block table. The functions build new vectors and keep no state between calls.
 */
#include "ui/grids/symbol_code_points.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "foundations/tables/math_symbol_lookup.h"

namespace formulant {

namespace {

using TCodeRun = std::pair<uint32_t, uint32_t>;  // first and last, inclusive

constexpr TCodeRun kNAry[] = {{0x2140, 0x2140}, {0x220F, 0x2211}, {0x222B, 0x2233}, {0x22C0, 0x22C3},
                              {0x27D5, 0x27D9}, {0x29F8, 0x29F9}, {0x2A00, 0x2A21}, {0x2AFC, 0x2AFC},
                              {0x2AFF, 0x2AFF}};

constexpr TCodeRun kDelimiters[] = {
    {0x0028, 0x0029}, {0x002F, 0x002F}, {0x005B, 0x005D}, {0x007B, 0x007D}, {0x2016, 0x2016}, {0x2191, 0x2191},
    {0x2193, 0x2193}, {0x2195, 0x2195}, {0x21D1, 0x21D1}, {0x21D3, 0x21D3}, {0x21D5, 0x21D5}, {0x2308, 0x230B},
    {0x231C, 0x231F}, {0x23AA, 0x23AA}, {0x23B0, 0x23B1}, {0x23D0, 0x23D0}, {0x2772, 0x2773}, {0x27C5, 0x27C6},
    {0x27E6, 0x27EF}, {0x2980, 0x2980}, {0x2983, 0x2998}, {0x29D8, 0x29DB}, {0x29FC, 0x29FD}, {0x3008, 0x3009},
    {0x3014, 0x3015}, {0x3018, 0x301B}};

// The punctuation of the extended delimiter list; its tail is the delimiter list without the
// ASCII brackets and the slash. U+2048 is listed twice.
constexpr TCodeRun kDelimitersExHead[] = {
    {0x0021, 0x0023}, {0x0025, 0x002A}, {0x002C, 0x002C}, {0x002E, 0x002F}, {0x003A, 0x003B}, {0x003F, 0x0040},
    {0x005B, 0x005D}, {0x007B, 0x007D}, {0x00A1, 0x00A1}, {0x00A7, 0x00A7}, {0x00B6, 0x00B7}, {0x00BF, 0x00BF},
    {0x2016, 0x2017}, {0x2020, 0x2027}, {0x2030, 0x2031}, {0x2038, 0x2038}, {0x203B, 0x203E}, {0x2041, 0x2043},
    {0x2047, 0x2048}, {0x2048, 0x2048}, {0x204A, 0x2051}, {0x2053, 0x2053}, {0x2055, 0x205E}};
// Counts runs, not code points, so it has to follow when a run is added to or removed from the
// start of kDelimiters. The five skipped runs, U+2016 among them, lie within runs of
// kDelimitersExHead, so the extended list still has them and does not show them twice.
constexpr size_t kDelimitersExTailStart = 5;  // kDelimiters from U+2191 on

constexpr TCodeRun kSubtract[] = {{0x002D, 0x002D}, {0x2010, 0x2015}, {0x2043, 0x2043}, {0x2212, 0x2212},
                                  {0x2796, 0x2796}};

constexpr TCodeRun kOverAccents[] = {
    {0x0300, 0x0315}, {0x031A, 0x031B}, {0x033D, 0x0344}, {0x0346, 0x0346}, {0x034A, 0x034C}, {0x0350, 0x0352},
    {0x0357, 0x0358}, {0x035B, 0x035B}, {0x035D, 0x035E}, {0x0360, 0x0361}, {0x0363, 0x0363}, {0x036F, 0x036F},
    {0x1AB0, 0x1AB4}, {0x1ABB, 0x1ABC}, {0x1DC0, 0x1DC1}, {0x1DC3, 0x1DC9}, {0x1DCB, 0x1DCE}, {0x1DD1, 0x1DF8},
    {0x1DFB, 0x1DFE}, {0x20D0, 0x20D1}, {0x20D4, 0x20D7}, {0x20DB, 0x20DC}, {0x20E1, 0x20E1}, {0x20E7, 0x20E7},
    {0x20E9, 0x20E9}, {0x20F0, 0x20F0}, {0x23B4, 0x23B4}, {0x23DC, 0x23DC}, {0x23DE, 0x23DE}, {0x23E0, 0x23E0},
    {0xFE20, 0xFE20}, {0xFE26, 0xFE26}, {0xFE2E, 0xFE2F}};

constexpr TCodeRun kUnderAccents[] = {
    {0x0316, 0x0319}, {0x031C, 0x0333}, {0x0339, 0x033C}, {0x0345, 0x0345}, {0x0347, 0x0349}, {0x034D, 0x034E},
    {0x0353, 0x0356}, {0x0359, 0x035C}, {0x0359, 0x035A}, {0x035C, 0x035C}, {0x035F, 0x035F}, {0x1AB5, 0x1ABA},
    {0x1ABD, 0x1ABD}, {0x1ABF, 0x1AC0}, {0x1DC2, 0x1DC2}, {0x1DCA, 0x1DCA}, {0x1DCF, 0x1DD0}, {0x1DF9, 0x1DF9},
    {0x1DFC, 0x1DFD}, {0x1DFF, 0x1DFF}, {0x20E8, 0x20E8}, {0x20EC, 0x20EF}, {0x23B5, 0x23B5}, {0x23DD, 0x23DD},
    {0x23DF, 0x23DF}, {0x23E1, 0x23E1}, {0xFE27, 0xFE27}, {0xFE2D, 0xFE2D}};

// Both ends of a run are included: {0x2308, 0x230B} adds four code points. Nothing is sorted or
// merged, so U+2048, held by two runs of the extended list, comes out twice.
void Append(std::vector<uint32_t>& AOut, std::span<const TCodeRun> ARuns) {
  for (const auto& [first, last] : ARuns)
    for (uint32_t c = first; c <= last; ++c) AOut.push_back(c);
}

constexpr uint32_t kLastCodePoint = 0x10FFFF;

}  // namespace

bool IsAccentGridMode(TMathGridMode AMode) {
  return AMode == TMathGridMode::mgmAccents || AMode == TMathGridMode::mgmOverAccents ||
         AMode == TMathGridMode::mgmUnderAccents;
}

std::vector<uint32_t> FixedGridCodePoints(TMathGridMode AMode) {
  std::vector<uint32_t> out;
  switch (AMode) {
    case TMathGridMode::mgmNAry: Append(out, kNAry); break;
    case TMathGridMode::mgmDelimiters: Append(out, kDelimiters); break;
    case TMathGridMode::mgmDelimitersEx:
      Append(out, kDelimitersExHead);
      Append(out, std::span<const TCodeRun>(kDelimiters).subspan(kDelimitersExTailStart));
      break;
    case TMathGridMode::mgmSubtract: Append(out, kSubtract); break;
    case TMathGridMode::mgmAccents:
      Append(out, kOverAccents);
      Append(out, kUnderAccents);
      break;
    case TMathGridMode::mgmOverAccents: Append(out, kOverAccents); break;
    case TMathGridMode::mgmUnderAccents: Append(out, kUnderAccents); break;
    // Named one by one rather than under a default, so a compiler that checks enum switches can
    // report a mode added later.
    case TMathGridMode::mgmUndefine:
    case TMathGridMode::mgmAll:
    case TMathGridMode::mgmOperators: break;
  }
  return out;
}

std::vector<uint32_t> GridCodePoints(TMathGridMode AMode, const TCPRangeList& AFont) {
  std::vector<uint32_t> out;
  if (AMode == TMathGridMode::mgmAll) {
    for (const TCPRange& r : AFont.Ranges()) {
      // The clamp also keeps ++c from wrapping when HiChar is 0xFFFFFFFF, which would make the
      // loop endless. A range from 0 to 0x7F is walked from 32 to 127; an inverted one gives no
      // pass at all.
      const uint32_t last = std::min(r.HiChar, kLastCodePoint);
      for (uint32_t c = std::max<uint32_t>(r.LoChar, 32); c <= last; ++c)
        if (AFont.IsChar(c)) out.push_back(c);
    }
    return out;
  }
  if (AMode == TMathGridMode::mgmOperators) {
    for (int i = 0, n = GetSymbolCharCount(); i < n; ++i) {
      const uint32_t c = GetSymbolChar(i);
      if (AFont.IsChar(c)) out.push_back(c);
    }
    return out;
  }
  for (uint32_t c : FixedGridCodePoints(AMode))
    if (AFont.IsChar(c)) out.push_back(c);
  return out;
}

// Relies on ranges and blocks in ascending order: start moves past blocks that end before the
// current range, and later ranges do not look at them again. With blocks 00-7F, 80-FF and 100-17F,
// the range A0-120 moves start to block 1 and adds 1 and 2; a next range 150-160 moves start to 2
// and finds that block already listed.
std::vector<int> FontUnicodeBlocks(const TCPRangeList& AFont) {
  std::vector<int> out;
  const int count = GetUnicodeBlockCount();
  int start = 0;
  for (const TCPRange& r : AFont.Ranges()) {
    if (r.HiChar < r.LoChar) continue;
    for (int b = start; b < count; ++b) {
      uint32_t first = 0, last = 0;
      if (!GetUnicodeBlockRange(b, first, last)) break;
      if (last < r.LoChar) {
        if (b == start) start = b + 1;
        continue;
      }
      if (first > r.HiChar) break;
      if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    }
  }
  return out;
}

}  // namespace formulant
