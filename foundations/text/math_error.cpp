/*
 * Turns an error identity into message text: the installed hook or the built-in table supplies a
 * pattern, and the formatter fills in the arguments. An exception made from an identity runs this
 * whole path in its constructor and keeps the result in UTF-16 and UTF-8. The checked formatter
 * reports a mismatch with the same exception class, but through the constructor that takes a
 * finished message, so reporting does not format again. The hook is one pointer shared by the
 * whole program and read without a lock.
 */
#include "foundations/text/math_error.h"

#include <vector>

#include "foundations/text/ascii.h"
#include "foundations/text/math_error_texts.h"
#include "foundations/text/unicode.h"

namespace formulant {

namespace {

// Returns a reference to the static itself, so the getter and the setter work on one slot. Null
// selects the built-in patterns.
TMathErrorTextHook& Hook() {
  static TMathErrorTextHook hook = nullptr;
  return hook;
}

// Widens each char by itself without decoding, so one byte becomes one UTF-16 unit.
std::u16string AsciiToU16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A string argument comes back as it is, whatever the type asks. Numbers differ in width: -1 gives
// sixteen F digits for x, which writes all 64 bits, but 4294967295 for u, which keeps the low 32.
std::u16string ArgAsText(const TFormatArg& arg, char16_t type) {
  if (const auto* text = std::get_if<std::u16string>(&arg)) return *text;
  int64_t v = std::get<int64_t>(arg);
  if (type == u'x' || type == u'X') {
    static const char digits[] = "0123456789ABCDEF";
    uint64_t u = static_cast<uint64_t>(v);
    std::string out;
    // The body runs once even for zero, which therefore gives "0" and not an empty text.
    do {
      out.insert(out.begin(), digits[u & 0xF]);
      u >>= 4;
    } while (u != 0);
    return AsciiToU16(out);
  }
  if (type == u'u') return AsciiToU16(std::to_string(static_cast<uint64_t>(v) & 0xFFFFFFFFu));
  return AsciiToU16(std::to_string(v));
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

TMathErrorTextHook GetMathErrorTextHook() { return Hook(); }
void SetMathErrorTextHook(TMathErrorTextHook hook) { Hook() = hook; }

void GetDefaultMathErrorText(TMathErrorId id, std::u16string& text) {
  auto i = static_cast<size_t>(id);
  if (i < static_cast<size_t>(kMathErrorIdCount)) text = kDefaultMathErrorTexts[i];
}

void GetMathErrorText(TMathErrorId id, std::u16string& text) {
  if (TMathErrorTextHook hook = Hook()) {
    hook(id, text);
    return;
  }
  GetDefaultMathErrorText(id, text);
}

// Starts from an empty text, so an identity beyond the table, or a hook that writes nothing, gives
// an empty string.
std::u16string MathErrorText(TMathErrorId id) {
  std::u16string text;
  GetMathErrorText(id, text);
  return text;
}

namespace {

// Raised by the checked formatter: the pattern and the faulty piece, for the programmer.
[[noreturn]] void RaiseFormatMismatch(std::u16string_view pattern, const std::string& what) {
  throw EMathException(AsciiToU16("Format mismatch: " + what + " in \"") + std::u16string(pattern) + u"\"");
}

std::string Ordinal(size_t index) { return "argument " + std::to_string(index); }

// The one formatter behind both entries. With `checked`, a placeholder that is malformed, has
// no argument or an argument of the other kind, and an argument that no placeholder uses,
// raise; without, the placeholder's or the argument's own text is written.
std::u16string FormatPattern(std::u16string_view pattern, std::initializer_list<TFormatArg> args, bool checked) {
  // Holds pointers to the caller's arguments, which outlive this call, so strings are not copied
  // just to be indexed.
  std::vector<const TFormatArg*> list;
  for (const auto& a : args) list.push_back(&a);
  std::vector<bool> used(list.size(), false);
  std::u16string out;
  size_t next = 0;
  size_t i = 0;
  while (i < pattern.size()) {
    char16_t c = pattern[i];
    if (c != u'%') {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t start = i++;
    if (i < pattern.size() && pattern[i] == u'%') {
      out.push_back(u'%');
      ++i;
      continue;
    }
    // %[index:][-][width][.precision]type
    size_t j = i;
    // Without an explicit index a placeholder takes the argument after the last one addressed: in
    // "%1:s %s" the second reads argument 2.
    size_t index = next;
    size_t number = 0;
    bool haveNumber = false;
    // The bound ends the loop before a long run of digits could overflow the number.
    while (j < pattern.size() && IsDigit(pattern[j]) && number < 100000) {
      number = number * 10 + (pattern[j] - u'0');
      haveNumber = true;
      ++j;
    }
    if (haveNumber && j < pattern.size() && pattern[j] == u':') {
      index = number;
      ++j;
      number = 0;
      haveNumber = false;
    } else {
      // No colon followed, so the digits, as in "%5d", were a width: go back and let the width
      // loop read them.
      j = i;
    }
    bool left = false;
    if (j < pattern.size() && pattern[j] == u'-') {
      left = true;
      ++j;
    }
    size_t width = 0;
    while (j < pattern.size() && IsDigit(pattern[j]) && width < 1000) width = width * 10 + (pattern[j++] - u'0');
    bool havePrecision = false;
    size_t precision = 0;
    if (j < pattern.size() && pattern[j] == u'.') {
      havePrecision = true;
      ++j;
      while (j < pattern.size() && IsDigit(pattern[j]) && precision < 1000) precision = precision * 10 + (pattern[j++] - u'0');
    }
    if (j >= pattern.size()) {
      if (checked) RaiseFormatMismatch(pattern, "unfinished placeholder at the end");
      out.append(pattern.substr(start));
      break;
    }
    char16_t type = pattern[j];
    bool known = type == u's' || type == u'S' || type == u'd' || type == u'D' || type == u'u' || type == u'U' ||
                 type == u'x' || type == u'X';
    std::u16string_view placeholder = pattern.substr(start, j + 1 - start);
    if (checked) {
      std::string name = Utf16ToUtf8(placeholder);
      if (!known) RaiseFormatMismatch(pattern, "unknown placeholder \"" + name + "\"");
      // Has to come before the kind check below, which reads list[index].
      if (index >= list.size()) RaiseFormatMismatch(pattern, "no " + Ordinal(index) + " for \"" + name + "\"");
      bool wantsText = AsciiLower(type) == u's';
      if (wantsText != std::holds_alternative<std::u16string>(*list[index]))
        RaiseFormatMismatch(pattern, Ordinal(index) + " is not " + (wantsText ? "a string" : "a number") +
                                         " as \"" + name + "\" asks");
    }
    if (!known || index >= list.size()) {
      // Nothing to put here: keep the placeholder as written.
      out.append(placeholder);
      i = j + 1;
      // An unknown type uses up no argument: in "%q %s" the %q stays as written and %s still gets
      // argument 0. A known type without an argument moves on.
      if (known) next = index + 1;
      continue;
    }
    char16_t lower = AsciiLower(type);
    std::u16string text = ArgAsText(*list[index], lower);
    used[index] = true;
    // For a string the precision is a greatest length, counted in UTF-16 units.
    if (havePrecision && lower == u's' && text.size() > precision) text.resize(precision);
    if (havePrecision && lower != u's' && std::holds_alternative<int64_t>(*list[index])) {
      // The precision of a number is its least count of digits, zeros in front.
      size_t sign = !text.empty() && text[0] == u'-' ? 1 : 0;
      // With "%.3d" and -5 the sign is skipped and two zeros go in behind it, giving -005.
      if (text.size() - sign < precision) text.insert(sign, precision - (text.size() - sign), u'0');
    }
    // Padding comes after the precision step, so the width counts its zeros or the cut text. It
    // never shortens: "%-5d" turns 42 into 42 and three spaces.
    if (text.size() < width) {
      std::u16string pad(width - text.size(), u' ');
      text = left ? text + pad : pad + text;
    }
    out += text;
    next = index + 1;
    i = j + 1;
  }
  if (checked) {
    for (size_t k = 0; k < used.size(); ++k)
      if (!used[k]) RaiseFormatMismatch(pattern, Ordinal(k) + " is not used");
  }
  return out;
}

}  // namespace

std::u16string FormatMathMessage(std::u16string_view pattern, std::initializer_list<TFormatArg> args) {
  return FormatPattern(pattern, args, false);
}

std::u16string FormatMathMessageChecked(std::u16string_view pattern, std::initializer_list<TFormatArg> args) {
  return FormatPattern(pattern, args, true);
}

// FMessage is declared before FUtf8 and so is initialised first; the conversion must read the
// member, as the parameter has been moved from by then.
EMathException::EMathException(std::u16string message)
    : FMessage(std::move(message)), FUtf8(Utf16ToUtf8(FMessage)) {}

// Uses the lenient formatter, so a hook's pattern that does not match the arguments still yields a
// message instead of a mismatch exception.
EMathException::EMathException(TMathErrorId id, std::initializer_list<TFormatArg> args)
    : EMathException(FormatMathMessage(MathErrorText(id), args)) {}

}  // namespace formulant
