// Character classes and scanners of the LaTeX reader. Every scanner works on 0-based
// indices into one text: `start` is where scanning begins, `end` receives the index of the
// first character after what was consumed. Results that are pieces of the text are views
// into it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "formats/latex/latex_group_closings.h"
#include "foundations/tables/math_functions.h"
#include "foundations/text/math_error.h"
#include "foundations/units/tex_size.h"

namespace formulant {

// Remembers, for one scan, which \verb delimiters no longer occur in the rest of the text,
// so that many unterminated \verb constructs cost one pass over the text, not one each.
class TVerbScanMemo {
 public:
  // AClosings (may be nullptr) lets the scans for group ends reuse what scans of the same
  // text found before (see TGroupClosings).
  explicit TVerbScanMemo(TGroupClosings* AClosings = nullptr) : FClosings(AClosings) {}
  TGroupClosings* Closings() const { return FClosings; }

  // The index of the next `delimiter` at or after `from`, or -1 when there is none.
  // One memo serves scans of one text only.
  int32_t FindNext(std::u16string_view s, char16_t delimiter, int32_t from);

 private:
  int32_t FIndexedFrom = -1;  // FLast covers the text from here; -1: not built
  // The last index of each unit in that part; made by the first search that reads a text to
  // its end (only \verb searches), so a memo that never meets one costs nothing.
  std::unique_ptr<std::unordered_map<char16_t, int32_t>> FLast;
  TGroupClosings* FClosings;
};

class TParserChar {
 public:
  static constexpr bool IsBackSlash(char16_t c) { return c == u'\\'; }
  static constexpr bool IsCommentStart(char16_t c) { return c == u'%'; }
  static constexpr bool IsParameter(char16_t c) { return c == u'#'; }
  static constexpr bool IsLatin(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
  // Unicode white space (tab .. carriage return, space, U+0085, U+00A0, the space, line and
  // paragraph separators) or a control character.
  static bool IsWhiteSpaceOrControl(char16_t c) { return c <= 0x20 || (c >= 0x7F && IsWideWhiteSpaceOrControl(c)); }
  // A Unicode decimal digit: 0 to 9 below U+0100, the decimal digits of other scripts above.
  static bool IsDigit(char16_t c) { return c < 0x100 ? c >= u'0' && c <= u'9' : IsWideDigit(c); }
  static constexpr bool IsSign(char16_t c) { return c == u'+' || c == u'-'; }
  static constexpr bool IsPoint(char16_t c) { return c == u'.'; }
  static bool IsDigitPart(char16_t c) { return IsDigit(c) || c == u'.' || c == u','; }
  static constexpr bool IsGroupStart(char16_t c) { return c == u'{'; }
  static constexpr bool IsGroupEnd(char16_t c) { return c == u'}'; }
  static constexpr bool IsOptionStart(char16_t c) { return c == u'['; }
  static constexpr bool IsOptionEnd(char16_t c) { return c == u']'; }
  static constexpr bool IsDollarSign(char16_t c) { return c == u'$'; }

  // The text without the blanks and control characters at its ends.
  static std::u16string_view TrimBlanks(std::u16string_view s);

  // Units a character takes at a 0-based index: 2 for a surrogate pair, else 1.
  static int32_t CharLength(std::u16string_view s, size_t index);

  // Removes the TeX escapes \\, \{, \}, \$, \%, \#, \& and \_ from the text of a text argument, and
  // reads the classic forms \textbackslash{}, \~{} and \^{} as their characters. With
  // ATieIsNoBreakSpace (the text of \text and its kin, set in text mode) TeX's tie "~" is the
  // no-break space U+00A0 it stands for; a link or a tip keeps it as the character.
  static std::u16string DecodeText(std::u16string_view s, bool ATieIsNoBreakSpace = false);
  // The argument of \operatorname as DecodeText reads it (TeX's tie being the no-break space),
  // with what the writers write for the characters of a name in math mode read back as those
  // characters: the math spaces \, \: \; and \ as U+2009, U+205F, U+2004 and U+0020,
  // \backslash as a backslash, an entity command as its character and \unicode, \code or
  // \symbol with its argument as the code point it gives. Any other command stays as its text.
  static std::u16string DecodeOperatorName(std::u16string_view s);

  // `start` just after a backslash: true when "verb", a delimiter and its closing twin
  // follow; `end` then just after the closing delimiter.
  static bool SkipVerbCommand(std::u16string_view s, int32_t start, int32_t& end, TVerbScanMemo* memo = nullptr) {
    // Most commands do not begin with "v": they are told apart without a call.
    if (start < 0 || static_cast<size_t>(start) >= s.size() || s[static_cast<size_t>(start)] != u'v') return false;
    return SkipVerbText(s, start, end, memo);
  }
  // SkipVerbCommand past its first character.
  static bool SkipVerbText(std::u16string_view s, int32_t start, int32_t& end, TVerbScanMemo* memo);
  // `end` just after the next line feed at or after `start`, or past the text.
  static void SkipComment(std::u16string_view s, int32_t start, int32_t& end);

  // `start` just after an opening brace (bracket): the text up to the matching closing one,
  // skipping comments, \verb constructs and escaped characters. Not found: `found` false, an
  // empty result and `end` unchanged.
  static std::u16string_view ScanLineForGroupEnd(std::u16string_view s, int32_t start, int32_t& end, bool& found,
                                                 TVerbScanMemo* memo = nullptr);
  // ScanLineForGroupEnd for the braced argument of a text command (IsTextCommand): there a
  // "%" is a literal character when the argument's closing brace follows on the same line, as
  // MathJax reads a text argument by its braces; otherwise it starts a comment as anywhere.
  static std::u16string_view ScanLineForTextEnd(std::u16string_view s, int32_t start, int32_t& end, bool& found,
                                                TVerbScanMemo* memo = nullptr);
  // Whether the command of this name reads its first braced argument as text (\text, \hbox,
  // \mbox, a link's target, a status line).
  static bool IsTextCommand(std::u16string_view name);
  // Which braced argument of the command of this name is text: 0 for a text command, 1 for
  // \texttip (its tip, after the math it is the tip of); -1 for a command without one.
  static int32_t TextArgumentIndex(std::u16string_view name);
  // The same for a command of this kind and ordinal.
  static int32_t TextArgumentIndex(TMathFunctionType AType, int32_t AOrdinal);
  // `start` just after the name of a command whose braced argument AIndex is text: the blanks
  // and comments, the braced arguments before it, then it (ScanLineForTextEnd). True with `end`
  // after its closing brace; false when no closed brace group follows.
  static bool SkipTextArgument(std::u16string_view s, int32_t start, int32_t& end, TVerbScanMemo* memo = nullptr,
                               int32_t AIndex = 0);
  static std::u16string_view ScanLineForOptionEnd(std::u16string_view s, int32_t start, int32_t& end, bool& found,
                                                  TVerbScanMemo* memo = nullptr);
  // The number at `start`: its digits, with a point or a comma taken in only where a digit
  // follows it.
  static std::u16string_view ScanLineForDigit(std::u16string_view s, int32_t start, int32_t& end);
  // A command name after a backslash: ASCII letters, or else one character (a surrogate
  // pair counts as one).
  static std::u16string_view ScanLineForEnitity(std::u16string_view s, int32_t start, int32_t& end);
  // One delimiter token after white space and comments: a character, or "\" and a name.
  static std::u16string ScanLineForDelimiter(std::u16string_view s, int32_t start, int32_t& end, bool& found);
  // The body of an environment up to the \end{envName} that closes it, counting nested
  // environments of the same name.
  static std::u16string_view ScanLineForEnvironmentEnd(std::u16string_view s, std::u16string_view envName,
                                                       int32_t start, int32_t& end, bool& found,
                                                       TVerbScanMemo* memo = nullptr);

  // A TeX dimension: a number with a two-letter unit, or an optional number times a math
  // constant (when allowed) or a base-box dimension (when allowed), optionally in braces.
  static bool ScanLineForDimension(bool allowRelativeEntity, bool allowSizeEntity, std::u16string_view s, int32_t start,
                                   int32_t& end, TTeXSize& size);
  // The whole text (trimmed) as one dimension; "default" (and "def" when processDefault)
  // in any letter case give the default size.
  static bool ParseDimension(bool allowRelativeEntity, bool allowSizeEntity, std::u16string_view s, bool processDefault,
                             TTeXSize& size);

  // Every character but white space must be one of `chars`; on success white space is
  // removed. Failure gives the character and its place in the text counted from 1, as
  // error positions count.
  static bool CheckAndPrepareParam(std::u16string& s, std::u16string_view chars, char16_t& errorChar,
                                   int32_t& errorPosition);
  // Checks and expands an array column specification ("*{3}{c}|l" gives "ccc|l"). Failure
  // gives the error, its text and its place counted from 1.
  static bool CheckAndPrepareAlings(std::u16string& s, std::u16string_view colChars, TMathErrorId& errorId,
                                    std::u16string& errorStr, int32_t& errorPosition);

 private:
  // The cases above U+007E and above U+00FF.
  static bool IsWideWhiteSpaceOrControl(char16_t c);
  static bool IsWideDigit(char16_t c);
};

// Integers as the reader accepts them: optional leading white space, an optional sign, then
// decimal digits or hexadecimal digits after "$", "\"" (TeX's, as \symbol{"0338} writes it),
// "x" or "0x"; the value must fit 32 bits.
bool TryParseLatexInteger(std::u16string_view s, int32_t& value);

// A repeat count above this is taken as this many.
inline constexpr int32_t kMaxColumnRepeatCount = 256;
// A column specification never expands beyond this many characters.
inline constexpr size_t kMaxColumnSpecLength = 4096;
// The largest magnitude of the number of a dimension, of a multiple of a constant or of a
// base-box dimension; in scaled points 65536 times as much (the same length as in points).
inline constexpr double kMaxDimensionValue = kMaxLatexDimensionValue;

}  // namespace formulant
