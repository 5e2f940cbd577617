/*
 * Reads LaTeX source held as UTF-16: it finds where groups, options, text arguments, environments,
 * numbers and dimensions end, and decodes escapes, operator names, column specifications and
 * integers. The scanners take an index and report in `end` where reading may go on; the group and
 * environment scans start just past the opener and return the inner text as a view into the
 * caller's string. The brace, text and environment scans call one another, because a brace or "%"
 * counts differently inside \verb, a comment or a text argument. A TVerbScanMemo handed from scan
 * to scan shares known closings and failed delimiter searches.
 */
#include "formats/latex/latex_chars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "formats/latex/latex_decimal_digits.h"
#include "foundations/tables/math_functions.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/text/ascii.h"
#include "foundations/text/utf16.h"
#include "foundations/writers/latex_text.h"

namespace formulant {

namespace {

// Indexes are int32_t throughout, so a text must hold fewer than 2^31 units.
inline int32_t Len(std::u16string_view s) { return static_cast<int32_t>(s.size()); }
// The character at an index; the caller checks the bounds.
inline char16_t At(std::u16string_view s, int32_t i) { return s[static_cast<size_t>(i)]; }
// `from` may equal the length, which gives an empty view; beyond that, substr throws. A count that
// is too large is cut to the end.
inline std::u16string_view Sub(std::u16string_view s, int32_t from, int32_t count) {
  return s.substr(static_cast<size_t>(from), static_cast<size_t>(count));
}

// The starts of the groups a scan has open, innermost last; shallow nesting needs no heap.
class TOpenGroups {
 public:
  void Push(int32_t start) {
    // FCount is the index of the next free place: starts 0 to 31 go to the array, the 33rd is the
    // first in the vector.
    if (FCount < kInline) {
      FInline[FCount] = start;
    } else {
      FSpill.push_back(start);
    }
    ++FCount;
  }
  // The innermost start, taken off.
  int32_t Pop() {
    // After the decrement FCount is the index of the innermost start. The stack must not be empty,
    // or the unsigned count would wrap; ScanForClosing pops only at a depth above 1, where a push
    // is outstanding.
    --FCount;
    if (FCount < kInline) return FInline[FCount];
    const int32_t start = FSpill.back();
    FSpill.pop_back();
    return start;
  }

 private:
  static constexpr size_t kInline = 32;
  // Not initialised: only places below FCount are read, and Push has written those.
  int32_t FInline[kInline];
  std::vector<int32_t> FSpill;
  size_t FCount = 0;
};

// Finds the closer that matches an opener just before `start`, counting depth from 1. For
// "{a{b}c}" and start 1, the inner brace raises the depth to 2, the one at 4 lowers it to 1, and
// the one at 6 ends the scan: the result is "a{b}c" and `end` is 7. When nothing closes the group,
// `found` is false and `end` is left as it was.
std::u16string_view ScanForClosing(std::u16string_view s, int32_t start, int32_t& end, bool& found, char16_t open,
                                   char16_t close, TVerbScanMemo* memo) {
  std::optional<TVerbScanMemo> local;
  if (memo == nullptr) memo = &local.emplace();
  const int32_t n = Len(s);
  // Braces: the ends of this group and of the groups inside it are remembered for the scans
  // of the nested groups to come.
  TGroupClosings* closings = open == u'{' && start >= 0 && start < n ? memo->Closings() : nullptr;
  // Closings are stored as addresses in the buffer, not as indexes, so the buffer must stay in
  // place for as long as the memo is in use.
  const char16_t* const viewEnd = s.data() + n;
  if (closings != nullptr) {
    if (const char16_t* known = closings->Find(s.data() + start, viewEnd)) {
      const auto i = static_cast<int32_t>(known - s.data());
      found = true;
      end = i + 1;
      return Sub(s, start, i - start);
    }
  }
  TOpenGroups inner;  // where the open nested groups' texts begin
  int32_t depth = 1;
  int32_t i = start;
  while (i < n) {
    char16_t c = At(s, i);
    if (TParserChar::IsCommentStart(c)) {
      TParserChar::SkipComment(s, i, i);
      continue;
    }
    if (TParserChar::IsBackSlash(c)) {
      int32_t e = 0;
      if (TParserChar::SkipVerbCommand(s, i + 1, e, memo)) {
        // Continue after the closing delimiter, so that the brace in \verb|}| does not change the
        // depth.
        i = e;
      } else if (open == u'{' && i + 1 < n && TParserChar::IsLatin(At(s, i + 1))) {
        // Only the brace scan reads command names. The option scan takes a backslash and one
        // character, and passes the remaining letters as ordinary text.
        int32_t k = i + 1;
        while (k < n && TParserChar::IsLatin(At(s, k))) ++k;
        // The text argument of a command is read as the command reads it.
        const int32_t text = TParserChar::TextArgumentIndex(Sub(s, i + 1, k - i - 1));
        // With no complete text argument the scan resumes right after the name, and the braces
        // that follow are counted as usual.
        i = text >= 0 && TParserChar::SkipTextArgument(s, k, e, memo, text) ? e : k;
      } else {
        i += 2;  // the escaped character is never a brace of the group
      }
      continue;
    }
    if (c == open) {
      ++depth;
      // The start is the index after the brace, the same value a later scan of that nested group
      // passes in, so its lookup can match.
      if (closings != nullptr) inner.Push(i + 1);
    } else if (c == close) {
      if (depth == 1) {
        if (closings != nullptr) closings->Add(s.data() + start, s.data() + i, viewEnd);
        found = true;
        end = i + 1;
        return Sub(s, start, i - start);
      }
      --depth;
      if (closings != nullptr) {
        // The depth is above 1 here, so the top of `inner` is the group that this brace closes.
        closings->Add(s.data() + inner.Pop(), s.data() + i, viewEnd);
      }
    }
    ++i;
  }
  // The outer group is unclosed and not stored, but nested groups that did close have been
  // remembered already.
  found = false;
  return {};
}

struct TUnitName {
  char16_t First, Second;
  TSizeDimension Dimension;
};
// A unit is found by comparing both letters exactly, in lower case; the pairs are distinct, so
// their order has no effect.
constexpr TUnitName kUnitNames[] = {
    {u'p', u't', TSizeDimension::sdPoint},       {u'p', u'c', TSizeDimension::sdPica},
    {u'i', u'n', TSizeDimension::sdInch},        {u'b', u'p', TSizeDimension::sdBigPoint},
    {u'c', u'm', TSizeDimension::sdCentimeter},  {u'm', u'm', TSizeDimension::sdMillimeter},
    {u'd', u'd', TSizeDimension::sdDidotPoint},  {u'c', u'c', TSizeDimension::sdCicero},
    {u's', u'p', TSizeDimension::sdScaledPoint}, {u'e', u'x', TSizeDimension::sdEx},
    {u'e', u'm', TSizeDimension::sdEm},          {u'm', u'u', TSizeDimension::sdMu},
    {u'p', u'x', TSizeDimension::sdPixel},
};

// Holds the first letters of kUnitNames. A unit with a new first letter must be added here too, or
// ScanLineForDimension gives up before it looks at the table.
bool IsUnitStart(char16_t c) {
  return c == u'b' || c == u'c' || c == u'd' || c == u'e' || c == u'i' || c == u'm' || c == u'p' || c == u's';
}

// The number text of a dimension (an optional sign, ASCII digits and at most one point) as a
// value; false for anything else, for values that are not finite, and beyond `limit`.
bool ConvertNumber(std::u16string_view text, double limit, double& value, TMathValueType& valueType) {
  std::string ascii;
  size_t i = 0;
  bool negative = false;
  bool signed_ = false;
  // The sign is taken off first because from_chars accepts no "+". It also decides the kind of
  // value: "2" is exact, while "+2" and "-2" are increments.
  if (!text.empty() && TParserChar::IsSign(text[0])) {
    negative = text[0] == u'-';
    signed_ = true;
    i = 1;
  }
  bool digit = false;
  for (; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      digit = true;
    } else if (c != u'.') {
      return false;
    }
    ascii.push_back(static_cast<char>(c));
  }
  // Refuses an empty text, a lone sign and a lone point; ".5" and "5." pass.
  if (!digit) return false;
  double v = 0;
  auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v, std::chars_format::fixed);
  // The loop above lets a second point through; it is caught here, since from_chars stops at it in
  // "1.2.3" and leaves a rest. `v` has no sign yet, so the limit holds for the magnitude in both
  // directions. The outputs are written only after this check.
  if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size() || !std::isfinite(v) || v > limit) return false;
  value = negative ? -v : v;
  valueType = signed_ ? TMathValueType::mvtIncrement : TMathValueType::mvtExact;
  return true;
}

// After a brace: white space, then "}" (consumed) or the end of the text.
bool CloseBrace(std::u16string_view s, int32_t& i) {
  const int32_t n = Len(s);
  while (i < n && TParserChar::IsWhiteSpaceOrControl(At(s, i))) ++i;
  // A text that ends before the brace counts as closed, so "{2pt" is read like "{2pt}".
  if (i >= n) return true;
  if (!TParserChar::IsGroupEnd(At(s, i))) return false;
  ++i;
  return true;
}

std::u16string_view Trim(std::u16string_view s) {
  size_t a = 0;
  size_t b = s.size();
  while (a < b && TParserChar::IsWhiteSpaceOrControl(s[a])) ++a;
  while (b > a && TParserChar::IsWhiteSpaceOrControl(s[b - 1])) --b;
  return s.substr(a, b - a);
}

}  // namespace

// Returns the index of the next `delimiter` at or after `from`, or -1. The first search that fails
// records the last position of each character, so later failing searches need not read to the end
// again; without this, a text full of unclosed \verb commands would take quadratic time. Positions
// are indexes into `s`, so they hold for one text only.
int32_t TVerbScanMemo::FindNext(std::u16string_view s, char16_t delimiter, int32_t from) {
  const int32_t n = Len(s);
  // The record covers only the text from FIndexedFrom on. For an earlier `from` it cannot rule out
  // a delimiter in the stretch before, so the text is searched.
  if (FIndexedFrom >= 0 && from >= FIndexedFrom) {
    auto it = FLast->find(delimiter);
    // If even the last occurrence lies before `from`, there is none ahead.
    if (it == FLast->end() || it->second < from) return -1;
  }
  for (int32_t i = from; i < n; ++i) {
    if (At(s, i) == delimiter) return i;
  }
  // The search read the rest of the text: remember what it holds.
  if (FIndexedFrom < 0 || from < FIndexedFrom) {
    if (FLast) {
      FLast->clear();
    } else {
      FLast = std::make_unique<std::unordered_map<char16_t, int32_t>>();
    }
    // Going forward, later positions overwrite earlier ones, which leaves the last one for each
    // character.
    for (int32_t i = std::max(from, 0); i < n; ++i) (*FLast)[At(s, i)] = i;
    FIndexedFrom = std::max(from, 0);
  }
  return -1;
}

// Answers true for everything up to U+00A0, letters and digits included, so ASCII has to be
// settled before this is called.
bool TParserChar::IsWideWhiteSpaceOrControl(char16_t c) {
  if (c <= 0xA0) return true;  // controls, U+0085 and no-break space
  if (c < 0x1680) return false;
  return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool TParserChar::IsWideDigit(char16_t c) {
  const char16_t* first = LatexDecimalDigitZeros;
  const char16_t* last = LatexDecimalDigitZeros + kLatexDecimalDigitRunCount;
  // Finds the first zero above `c`; the entry before it is the zero of the only run that could
  // hold `c`. This needs the table in ascending order. With U+0660 as that zero, U+0665 lies 5
  // above it and is a digit, while U+066A lies 10 above and is not.
  const char16_t* it = std::upper_bound(first, last, c);
  // `it` equals `first` when `c` is below the lowest zero, and then there is no entry before it to
  // read.
  return it != first && c - *(it - 1) < 10;
}

// An index at or past the end gives 1, so a caller that steps by the result still moves on.
int32_t TParserChar::CharLength(std::u16string_view s, size_t index) {
  return index < s.size() ? static_cast<int32_t>(CodePointUnits(s, index)) : 1;
}

std::u16string_view TParserChar::TrimBlanks(std::u16string_view s) {
  while (!s.empty() && IsWhiteSpaceOrControl(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhiteSpaceOrControl(s.back())) s.remove_suffix(1);
  return s;
}

namespace {

// The escapes of classic LaTeX text that stand for one character.
constexpr std::pair<std::u16string_view, char16_t> kTextWords[] = {
    {u"\\textbackslash{}", u'\\'}, {u"\\~{}", u'~'}, {u"\\^{}", u'^'}};

}  // namespace

// Undoes text escapes in one pass: "50\%~x" becomes "50%", a no-break space (or the tilde, when
// the flag is off) and "x". Commands it does not know, such as \alpha, come out unchanged.
std::u16string TParserChar::DecodeText(std::u16string_view s, bool ATieIsNoBreakSpace) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (!IsBackSlash(c)) {
      out.push_back(c == u'~' && ATieIsNoBreakSpace ? char16_t{0x00A0} : c);
      continue;
    }
    bool word = false;
    // These longer escapes go first; taken as a pair, "\~{}" would leave its backslash and its
    // braces in the output.
    for (const auto& [escape, character] : kTextWords) {
      if (s.substr(i, escape.size()) != escape) continue;
      out.push_back(character);
      // One less than the length, because the loop adds the last step itself.
      i += escape.size() - 1;
      word = true;
      break;
    }
    if (word) continue;
    // A backslash at the very end escapes nothing and is kept.
    if (i + 1 >= s.size()) {
      out.push_back(c);
      break;
    }
    // The second character is consumed together with the backslash, so the one in "\\" cannot
    // start another escape and the tilde in "\~x" stays a tilde.
    const char16_t next = s[++i];
    if (std::u16string_view(u"\\{}$%#&_").find(next) == std::u16string_view::npos) out.push_back(u'\\');
    out.push_back(next);
  }
  return out;
}

namespace {

// The character a command of a name stands for: an entity (\alpha), or a code
// (\unicode{x00E9}, \code{233}, \symbol{"00E9}) whose argument follows at AEnd, which
// is then moved past it. 0 for any other command.
uint32_t OperatorNameCommandChar(std::u16string_view AName, std::u16string_view s, size_t& AEnd) {
  int32_t ordinal = -1;
  switch (FindMathFunction(AName, ordinal)) {
    case TMathFunctionType::mftEntity: return GetEntityChar(ordinal);
    case TMathFunctionType::mftClassEntity: {
      TMathAtomClass atomClass = TMathAtomClass::macOrd;
      // The lookup also yields an atom class, which has no use in a plain name and is dropped.
      return GetClassEntity(ordinal, atomClass);
    }
    case TMathFunctionType::mftCode: {
      size_t i = AEnd;
      while (i < s.size() && s[i] == u' ') ++i;
      if (i >= s.size() || s[i] != u'{') return 0;
      // Takes the first closing brace; an argument here is a bare number, so nesting is not
      // considered.
      const size_t close = s.find(u'}', i + 1);
      if (close == std::u16string_view::npos) return 0;
      int32_t code = 0;
      // TryParseLatexInteger understands the hexadecimal prefixes: "x00E9" and "233" both give
      // U+00E9. Zero is refused because 0 means "no character" to the caller, and surrogates
      // because they are not characters on their own.
      if (!TryParseLatexInteger(TParserChar::TrimBlanks(s.substr(i + 1, close - i - 1)), code) || code < 1 ||
          !IsScalarValue(static_cast<uint32_t>(code)))
        return 0;
      // AEnd moves only on success; DecodeOperatorName compares it with the end of the name to
      // tell whether an argument was read.
      AEnd = close + 1;
      return static_cast<uint32_t>(code);
    }
    default: return 0;
  }
}

}  // namespace

// Turns the source of an operator name into plain text: escapes and spacing commands become
// characters, and commands that stand for a character are replaced by it. "lim\,sup" gives "lim",
// U+2009 and "sup".
std::u16string TParserChar::DecodeOperatorName(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (!IsBackSlash(s[i]) || i + 1 >= s.size()) {
      // TeX's tie is a no-break space, as the writers write one.
      out.push_back(s[i] == u'~' ? char16_t{0x00A0} : s[i]);
      continue;
    }
    bool word = false;
    for (const auto& [escape, character] : kTextWords) {
      if (s.substr(i, escape.size()) != escape) continue;
      out.push_back(character);
      i += escape.size() - 1;
      word = true;
      break;
    }
    if (word) continue;
    const char16_t next = s[i + 1];
    // 0 means that the pair is not a spacing command.
    char16_t space = 0;
    switch (next) {
      case u',': space = 0x2009; break;
      case u':': space = 0x205F; break;
      case u';': space = 0x2004; break;
      case u' ': space = u' '; break;
      default: break;
    }
    if (space != 0) {
      out.push_back(space);
      ++i;
      continue;
    }
    if (std::u16string_view(u"\\{}$%#&_").find(next) != std::u16string_view::npos) {
      // A character TeX would take as markup, escaped.
      out.push_back(next);
      ++i;
      continue;
    }
    size_t nameEnd = i + 1;
    while (nameEnd < s.size() && IsLatin(s[nameEnd])) ++nameEnd;
    if (nameEnd == i + 1) {
      // Any other pair stays as it is.
      out.push_back(s[i]);
      continue;
    }
    const std::u16string_view name = s.substr(i + 1, nameEnd - i - 1);
    // A separate variable, because the lookup may move it past an argument while `nameEnd` must
    // keep its place for the tests below.
    size_t end = nameEnd;
    const uint32_t code = name == u"backslash" ? u'\\' : OperatorNameCommandChar(name, s, end);
    if (code == 0) {
      // A command that stands for no character is kept as its text.
      out.append(s.substr(i, nameEnd - i));
      // Only the name has been copied; an argument after it goes through the loop as ordinary
      // text, so "\foo{x}" comes out whole.
      i = nameEnd - 1;
      continue;
    }
    AppendUCS4Char(out, code);
    // The blank that ends a command name is no part of the name.
    if (end == nameEnd && end < s.size() && s[end] == u' ') ++end;
    // `end` is past the name and whatever was taken with it; the loop's increment lands exactly
    // there.
    i = end - 1;
  }
  return out;
}

// `start` is the index of the "v", after the backslash. For "verb|x|" at 0 the delimiter is at 4,
// the search from 5 finds its partner at 6, and `end` becomes 7. The search does not stop at a
// line feed. On false, `end` is unchanged.
bool TParserChar::SkipVerbText(std::u16string_view s, int32_t start, int32_t& end, TVerbScanMemo* memo) {
  const int32_t n = Len(s);
  if (start < 0 || start + 6 > n) return false;  // "verb", the delimiter and one more character
  if (Sub(s, start, 4) != u"verb") return false;
  const char16_t delimiter = At(s, start + 4);
  int32_t close = -1;
  if (memo != nullptr) {
    close = memo->FindNext(s, delimiter, start + 5);
  } else {
    for (int32_t i = start + 5; i < n && close < 0; ++i) {
      if (At(s, i) == delimiter) close = i;
    }
  }
  if (close < 0) return false;
  end = close + 1;
  return true;
}

// The line feed belongs to the comment and is skipped with it. `start` is taken by value, which
// lets callers pass one variable as both start and end.
void TParserChar::SkipComment(std::u16string_view s, int32_t start, int32_t& end) {
  const int32_t n = Len(s);
  for (int32_t i = std::max(start, 0); i < n; ++i) {
    if (At(s, i) == u'\n') {
      end = i + 1;
      return;
    }
  }
  end = n;
}

std::u16string_view TParserChar::ScanLineForGroupEnd(std::u16string_view s, int32_t start, int32_t& end, bool& found,
                                                     TVerbScanMemo* memo) {
  return ScanForClosing(s, start, end, found, u'{', u'}', memo);
}

// Finds the end of an argument read as text, where "%" may be a plain character: "50% off}" yields
// "50% off", while ScanForClosing would take the brace as part of a comment. It stores only the
// end of the argument itself, not those of nested groups.
std::u16string_view TParserChar::ScanLineForTextEnd(std::u16string_view s, int32_t start, int32_t& end, bool& found,
                                                    TVerbScanMemo* memo) {
  std::optional<TVerbScanMemo> local;
  if (memo == nullptr) memo = &local.emplace();
  const int32_t n = Len(s);
  TGroupClosings* closings = start >= 0 && start < n ? memo->Closings() : nullptr;
  const char16_t* const viewEnd = s.data() + n;
  if (closings != nullptr) {
    if (const char16_t* known = closings->Find(s.data() + start, viewEnd)) {
      const auto i = static_cast<int32_t>(known - s.data());
      found = true;
      end = i + 1;
      return Sub(s, start, i - start);
    }
  }
  // The first "%" of the line not yet known to be a character, and the depth there: a
  // closing brace of the argument before the line ends makes it (and what follows) text; the
  // end of the line makes it a comment, whose braces then never counted.
  int32_t percent = -1;
  int32_t percentDepth = 0;
  int32_t depth = 1;
  int32_t i = std::max(start, 0);
  while (i < n) {
    const char16_t c = At(s, i);
    if (c == u'\n' && percent >= 0) {
      // The line ended with the argument still open, so the "%" began a comment and the braces
      // after it are undone. In "a%{\nb}", with \n a line feed, the depth goes back from 2 to 1,
      // and the last brace closes the argument.
      depth = percentDepth;
      percent = -1;
    } else if (IsCommentStart(c)) {
      // Only the first "%" of a line matters, since a comment would run from there to the line
      // feed.
      if (percent < 0) {
        percent = i;
        percentDepth = depth;
      }
    } else if (IsBackSlash(c)) {
      int32_t e = 0;
      // After an undecided "%" a \verb is not honoured: it could reach past the line feed that
      // settles whether this is a comment.
      if (percent < 0 && SkipVerbCommand(s, i + 1, e, memo)) {
        i = e;
        continue;
      }
      // The escaped character is never a brace of the argument; a line feed still ends a comment.
      if (i + 1 < n && At(s, i + 1) != u'\n') ++i;
    } else if (IsGroupStart(c)) {
      ++depth;
    } else if (IsGroupEnd(c) && --depth == 0) {
      // Goes into the same store as the ends of brace groups, so a scan of either kind from this
      // start can reuse it.
      if (closings != nullptr) closings->Add(s.data() + start, s.data() + i, viewEnd);
      found = true;
      end = i + 1;
      return Sub(s, start, i - start);
    }
    ++i;
  }
  found = false;
  return {};
}

// True only when the text is the first argument; a command whose text comes second gives false,
// though TextArgumentIndex reports it as 1.
bool TParserChar::IsTextCommand(std::u16string_view name) { return TextArgumentIndex(name) == 0; }

int32_t TParserChar::TextArgumentIndex(std::u16string_view name) {
  int32_t ordinal = 0;
  const TMathFunctionType type = FindMathFunction(name, ordinal);
  return TextArgumentIndex(type, ordinal);
}

// Gives the index, from 0, of the argument to be read as text, or -1 if there is none.
// SkipTextArgument takes this number as AIndex.
int32_t TParserChar::TextArgumentIndex(TMathFunctionType AType, int32_t AOrdinal) {
  switch (AType) {
    case TMathFunctionType::mftWriteStyle: return AOrdinal < 0 ? 0 : -1;
    case TMathFunctionType::mftHRef:
    case TMathFunctionType::mftStatusLine: return 0;
    case TMathFunctionType::mftTooltip: return AOrdinal == 1 ? 1 : -1;
    default: return -1;
  }
}

// Moves past the arguments of a command up to and including its text argument. With AIndex 1,
// "{a}{50%}" has its first group read as ordinary source and its second as text. `end` is written
// only when the text argument closes.
bool TParserChar::SkipTextArgument(std::u16string_view s, int32_t start, int32_t& end, TVerbScanMemo* memo,
                                   int32_t AIndex) {
  const int32_t n = Len(s);
  int32_t i = std::max(start, 0);
  for (int32_t argument = 0;; ++argument) {
    while (i < n && (IsWhiteSpaceOrControl(At(s, i)) || IsCommentStart(At(s, i)))) {
      if (IsCommentStart(At(s, i))) {
        SkipComment(s, i, i);
      } else {
        ++i;
      }
    }
    // Something other than a group follows, or nothing at all: the command lacks this argument,
    // and the caller reads on as if it were an ordinary command.
    if (i >= n || !IsGroupStart(At(s, i))) return false;
    bool found = false;
    if (argument < AIndex) {
      // This can lead back into ScanForClosing, so the memo is passed along to save nested groups
      // from being scanned again at each level.
      ScanLineForGroupEnd(s, i + 1, i, found, memo);
      if (!found) return false;
      continue;
    }
    ScanLineForTextEnd(s, i + 1, end, found, memo);
    return found;
  }
}

// Only square brackets nest in this scan; braces are ordinary characters to it, and no closings
// are looked up or stored.
std::u16string_view TParserChar::ScanLineForOptionEnd(std::u16string_view s, int32_t start, int32_t& end, bool& found,
                                                      TVerbScanMemo* memo) {
  return ScanForClosing(s, start, end, found, u'[', u']', memo);
}

// A number cannot begin with punctuation: for ".5" the result is empty and `end` equals `start`.
std::u16string_view TParserChar::ScanLineForDigit(std::u16string_view s, int32_t start, int32_t& end) {
  const int32_t n = Len(s);
  int32_t i = start;
  // A point or a comma belongs to the number only between digits: "3.14" and "1,5" are one
  // number, while in "a_1,a_2" or "x=1." the punctuation stands on its own.
  auto digitAt = [&](int32_t k) { return k < n && IsDigit(At(s, k)); };
  while (digitAt(i) || (i > start && i < n && IsDigitPart(At(s, i)) && digitAt(i + 1))) ++i;
  end = i;
  return i > start ? Sub(s, start, i - start) : std::u16string_view();
}

// Reads a command name from just after its backslash: a run of letters, or else one whole
// character. "alpha2" gives "alpha" with `end` 5, and "{a" gives "{". Nothing left gives an empty
// name.
std::u16string_view TParserChar::ScanLineForEnitity(std::u16string_view s, int32_t start, int32_t& end) {
  const int32_t n = Len(s);
  if (start >= n) {
    end = n;
    return {};
  }
  if (!IsLatin(At(s, start))) {
    int32_t length = CharLength(s, static_cast<size_t>(start));
    end = start + length;
    return Sub(s, start, length);
  }
  int32_t i = start;
  while (i < n && IsLatin(At(s, i))) ++i;
  end = i;
  return Sub(s, start, i - start);
}

// Passes blanks and comments, then takes one character or one command with its backslash: "
// \langle x" gives "\langle" and `end` 9. `found` is false only when nothing but blanks and
// comments remains.
std::u16string TParserChar::ScanLineForDelimiter(std::u16string_view s, int32_t start, int32_t& end, bool& found) {
  const int32_t n = Len(s);
  int32_t i = start;
  while (i < n) {
    char16_t c = At(s, i);
    if (IsWhiteSpaceOrControl(c)) {
      ++i;
    } else if (IsCommentStart(c)) {
      SkipComment(s, i, i);
    } else if (IsBackSlash(c)) {
      std::u16string result(1, u'\\');
      result += ScanLineForEnitity(s, i + 1, end);
      found = true;
      return result;
    } else {
      int32_t length = CharLength(s, static_cast<size_t>(i));
      end = i + length;
      found = true;
      return std::u16string(Sub(s, i, length));
    }
  }
  found = false;
  return {};
}

// Finds the \end that matches an already opened environment; only environments of the same name
// change the depth. For the name "m", "a\begin{m}b\end{m}c\end{m}d" returns the text up to the
// second \end, at 19, and sets `end` to 26, past its brace.
std::u16string_view TParserChar::ScanLineForEnvironmentEnd(std::u16string_view s, std::u16string_view envName,
                                                           int32_t start, int32_t& end, bool& found,
                                                           TVerbScanMemo* memo) {
  std::optional<TVerbScanMemo> local;
  if (memo == nullptr) memo = &local.emplace();
  const int32_t n = Len(s);
  int32_t depth = 1;
  int32_t i = start;
  bool inName = false;
  int32_t nameStart = 0;
  int32_t backslash = 0;
  // Set once \begin or \end has been read, until the next group, which is then taken as the
  // environment's name.
  bool beginPending = false;
  bool endPending = false;
  int32_t endBackslash = 0;
  found = false;
  while (i < n) {
    char16_t c = At(s, i);
    if (inName) {
      if (IsLatin(c)) {
        ++i;
        continue;
      }
      inName = false;
      std::u16string_view name = Sub(s, nameStart, i - nameStart);
      // Checked before the name is compared, so that an \end written inside a text argument does
      // not close the environment.
      if (int32_t e = 0, text = TextArgumentIndex(name); text >= 0 && SkipTextArgument(s, i, e, memo, text)) {
        i = e;  // text, whatever it holds
        continue;
      }
      if (name == u"end") {
        endPending = true;
        // The returned text stops at this backslash, which is known to matter only once the name
        // in braces has been read.
        endBackslash = backslash;
      } else if (name == u"begin") {
        beginPending = true;
      }
      continue;  // the character that ended the name is examined again
    }
    // Only a command, a comment or a brace can matter; any other character is passed.
    if (!IsBackSlash(c) && !IsCommentStart(c) && !IsGroupStart(c)) {
      ++i;
      continue;
    }
    if (IsWhiteSpaceOrControl(c)) {
      ++i;
    } else if (IsCommentStart(c)) {
      SkipComment(s, i, i);
    } else if (IsBackSlash(c)) {
      int32_t e = 0;
      if (SkipVerbCommand(s, i + 1, e, memo)) {
        i = e;
      } else if (i + 1 < n && !IsLatin(At(s, i + 1))) {
        // A command of one other character ("\%", "\\", "\{"): the character is its name, no
        // comment, command or group of its own.
        i += 2;
      } else {
        inName = true;
        backslash = i;
        nameStart = i + 1;
        ++i;
      }
    } else if (IsGroupStart(c) && (beginPending || endPending)) {
      bool groupFound = false;
      int32_t e = 0;
      std::u16string_view group = ScanLineForGroupEnd(s, i + 1, e, groupFound, memo);
      // No name can be read from an unclosed group, so the search ends with `found` still false.
      if (!groupFound) return {};
      if (group == envName) {
        if (beginPending) {
          ++depth;
        } else if (--depth == 0) {
          found = true;
          end = e;
          return Sub(s, start, endBackslash - start);
        }
      }
      beginPending = false;
      endPending = false;
      i = e;
    } else {
      // A group that names no environment is entered, not skipped, because its contents may hold
      // \begin or \end.
      ++i;
    }
  }
  return {};
}

// Reads a number with a unit ("1.5cm"), or a size command with an optional factor, either of them
// in one pair of braces. No blank may stand between number and unit, so "2 pt" fails. `size` can
// be partly changed even when the result is false, so callers must test the result first.
bool TParserChar::ScanLineForDimension(bool allowRelativeEntity, bool allowSizeEntity, std::u16string_view s,
                                       int32_t start, int32_t& end, TTeXSize& size) {
  const int32_t n = Len(s);
  std::u16string number;
  bool started = false;
  bool point = false;
  bool brace = false;
  bool result = false;
  int32_t i = start;
  for (;;) {
    if (i >= n) {
      end = i;
      // Running out of text succeeds only after a size command: "12" alone has no unit and gives
      // false.
      return result;
    }
    char16_t c = At(s, i);
    if (IsCommentStart(c)) {
      SkipComment(s, i, i);
      continue;
    }
    if (IsBackSlash(c)) {
      int32_t e = 0;
      std::u16string_view name = ScanLineForEnitity(s, i + 1, e);
      int32_t ord = -1;
      TMathFunctionType kind = FindMathFunction(name, ord);
      bool sizeEntity = kind == TMathFunctionType::mftSizeEntity && allowSizeEntity;
      bool relativeEntity = kind == TMathFunctionType::mftRelativeEntity && allowRelativeEntity;
      // Each kind of size command counts only if the caller allows it; any other command ends the
      // scan here.
      if (!sizeEntity && !relativeEntity) return result;
      if (started) {
        double value = 0;
        TMathValueType valueType = size.ValueType;
        if (!ConvertNumber(number, kMaxDimensionValue, value, valueType)) return result;
        size.Value = value;
        size.ValueType = valueType;
      } else {
        // Without a number the factor is 1, and the ValueType the caller passed in stays.
        size.Value = 1.0;
      }
      if (sizeEntity) {
        size.SizeType = TTexSizeType::sztEntity;
        size.SizeEntity = static_cast<TMathConst>(ord);
      } else {
        size.SizeType = TTexSizeType::sztRelative;
        size.RelativeEntity = static_cast<TRelativeSize>(ord);
      }
      i = e;
      if (brace && !CloseBrace(s, i)) return result;
      end = i;
      result = true;
      continue;
    }
    if (!started) {
      if (IsWhiteSpaceOrControl(c)) {
        ++i;
      } else if (IsDigit(c) || IsSign(c) || IsPoint(c)) {
        number.push_back(c);
        started = true;
        // A leading point uses up the one point allowed, so ".5.2pt" fails at the second.
        point = IsPoint(c);
        ++i;
      } else if (IsGroupStart(c) && !brace) {
        brace = true;
        ++i;
      } else {
        return result;
      }
      continue;
    }
    if (IsDigit(c)) {
      number.push_back(c);
      ++i;
      continue;
    }
    if (IsPoint(c)) {
      if (point) return result;
      point = true;
      number.push_back(c);
      ++i;
      continue;
    }
    if (!IsUnitStart(c) || i + 1 >= n) return result;
    char16_t second = At(s, i + 1);
    const TUnitName* unit = nullptr;
    for (const TUnitName& u : kUnitNames) {
      if (u.First == c && u.Second == second) unit = &u;
    }
    if (unit == nullptr) return result;
    i += 2;
    if (brace && !CloseBrace(s, i)) return result;
    // 65536 scaled points make one point, so the limit on the number is raised by that factor to
    // allow the same length.
    double limit = unit->Dimension == TSizeDimension::sdScaledPoint ? kMaxDimensionValue * 65536.0 : kMaxDimensionValue;
    double value = 0;
    TMathValueType valueType = size.ValueType;
    bool converted = ConvertNumber(number, limit, value, valueType);
    size.SizeType = TTexSizeType::sztDimension;
    size.Dimension = unit->Dimension;
    if (converted) {
      size.Value = value;
      size.ValueType = valueType;
      // With braces this is past the closing one: "{1.5cm}x" gives 7.
      end = i;
    }
    return converted;
  }
}

bool TParserChar::ParseDimension(bool allowRelativeEntity, bool allowSizeEntity, std::u16string_view s,
                                 bool processDefault, TTeXSize& size) {
  std::u16string_view text = Trim(s);
  if (EqualsIgnoreAsciiCase(text, u"default") || (processDefault && EqualsIgnoreAsciiCase(text, u"def"))) {
    size = TTeXSize::Default();
    return true;
  }
  int32_t end = 0;
  if (!ScanLineForDimension(allowRelativeEntity, allowSizeEntity, text, 0, end, size)) return false;
  // The scan may stop early, but here the whole trimmed text must be used up: "2ptx" stops at 3 of
  // 4 and is refused.
  return end >= Len(text);
}

// Checks all characters before it removes the blanks, so a failure leaves `s` untouched. The
// position counts from 1 and includes blanks: with "clr" allowed, " cxr" reports "x" at 3.
bool TParserChar::CheckAndPrepareParam(std::u16string& s, std::u16string_view chars, char16_t& errorChar,
                                       int32_t& errorPosition) {
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (IsWhiteSpaceOrControl(c)) continue;
    if (chars.find(c) == std::u16string_view::npos) {
      errorChar = c;
      errorPosition = static_cast<int32_t>(i + 1);
      return false;
    }
  }
  std::erase_if(s, [](char16_t c) { return IsWhiteSpaceOrControl(c); });
  return true;
}

// Checks a column specification and writes out its repeats: "*{3}{c|}" becomes "c|c|c|" and "*3c"
// becomes "ccc", given that those characters are allowed. `s` is replaced only on success, which
// also keeps `text`, a view into it, valid during the scan.
bool TParserChar::CheckAndPrepareAlings(std::u16string& s, std::u16string_view colChars, TMathErrorId& errorId,
                                        std::u16string& errorStr, int32_t& errorPosition) {
  const std::u16string_view text = s;
  const int32_t n = Len(text);
  std::u16string out;
  int32_t i = 0;
  auto allowed = [&](char16_t c) { return colChars.find(c) != std::u16string_view::npos; };
  // Reports the position from the current `i`, so `i` must point at the place to blame before this
  // is called.
  auto fail = [&](TMathErrorId id, std::u16string_view str) {
    errorId = id;
    errorStr = std::u16string(str);
    errorPosition = i + 1;  // as errors count: from 1
    return false;
  };
  auto skipWhite = [&] {
    while (i < n && IsWhiteSpaceOrControl(At(text, i))) ++i;
  };
  while (i < n) {
    char16_t c = At(text, i);
    if (allowed(c)) {
      out.push_back(c);
      ++i;
      continue;
    }
    if (IsWhiteSpaceOrControl(c)) {
      ++i;
      continue;
    }
    if (c != u'*')
      return fail(TMathErrorId::meInvalidCharInParam, Sub(text, i, CharLength(text, static_cast<size_t>(i))));
    ++i;
    skipWhite();
    std::u16string_view countText;
    int32_t digits = i;
    while (digits < n && IsDigit(At(text, digits))) ++digits;
    if (digits > i) {
      countText = Sub(text, i, digits - i);
      i = digits;
    } else if (i < n && IsGroupStart(At(text, i))) {
      bool found = false;
      int32_t e = 0;
      std::u16string_view group = ScanLineForGroupEnd(text, i + 1, e, found);
      if (!found) return fail(TMathErrorId::meBraceDoNotClose, {});
      countText = Trim(group);
      i = e;
    }
    int32_t count = 0;
    // A missing count reaches this point as an empty text, which does not parse, so "*c" fails
    // here too.
    if (!TryParseLatexInteger(countText, count) || count < 1)
      return fail(TMathErrorId::mePositiveNumberRequired, countText);
    // A large count is cut down without an error.
    count = std::min(count, kMaxColumnRepeatCount);
    skipWhite();
    std::u16string_view item;
    if (i < n && IsGroupStart(At(text, i))) {
      bool found = false;
      int32_t e = 0;
      item = ScanLineForGroupEnd(text, i + 1, e, found);
      if (!found) return fail(TMathErrorId::meBraceDoNotClose, {});
      for (size_t k = 0; k < item.size(); ++k) {
        // Group contents are tested as they stand: a blank or a nested repeat is an error unless
        // its characters are in `colChars`.
        if (!allowed(item[k])) {
          // `i` is at the opening brace and the contents begin one further on, hence the 1 added
          // to `k`.
          i += static_cast<int32_t>(k) + 1;
          return fail(TMathErrorId::meInvalidCharInParam, item.substr(k, static_cast<size_t>(CharLength(item, k))));
        }
      }
      i = e;
    } else if (i < n && allowed(At(text, i))) {
      item = Sub(text, i, 1);
      ++i;
    } else {
      return fail(TMathErrorId::meInvalidCharInParam,
                  i < n ? Sub(text, i, CharLength(text, static_cast<size_t>(i))) : std::u16string_view());
    }
    // Stops before a copy that would pass the length limit, so the result is cut between whole
    // copies, never inside one.
    for (int32_t k = 0; k < count && out.size() + item.size() <= kMaxColumnSpecLength; ++k) out += item;
  }
  s = std::move(out);
  return true;
}

// Reads a decimal number, or a hexadecimal one after "$", a double quote, "x" or "0x", with an
// optional sign before the prefix: "x00E9" gives 233 and "-x10" gives -16. Leading blanks are
// skipped, but trailing ones make it fail. `value` is set only on success.
bool TryParseLatexInteger(std::u16string_view s, int32_t& value) {
  size_t i = 0;
  while (i < s.size() && TParserChar::IsWhiteSpaceOrControl(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && TParserChar::IsSign(s[i])) negative = s[i++] == u'-';
  int base = 10;
  if (i < s.size() && (s[i] == u'$' || s[i] == u'"' || s[i] == u'x' || s[i] == u'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  // A sign or prefix with nothing after it is not a number.
  if (i >= s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    char16_t c = s[i];
    int d;
    if (c >= u'0' && c <= u'9') {
      d = c - u'0';
    } else if (base == 16 && c >= u'a' && c <= u'f') {
      d = c - u'a' + 10;
    } else if (base == 16 && c >= u'A' && c <= u'F') {
      d = c - u'A' + 10;
    } else {
      return false;
    }
    v = v * base + d;
    // One more than the int32_t maximum is let through, because -2147483648 is built from its
    // magnitude. Stopping here also keeps the 64-bit sum from overflowing on long input.
    if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (negative) v = -v;
  // With the sign applied, this refuses 2147483648 but accepts -2147483648.
  if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

}  // namespace formulant
