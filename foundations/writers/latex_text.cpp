#include "foundations/writers/latex_text.h"

#include "foundations/text/ascii.h"
#include "foundations/text/utf16.h"

namespace formulant {

namespace {

// Index just past the control sequence that starts with the backslash at `i`: a control
// word with the argument of "\verb" or "\verb*" included, or a control symbol.
size_t SkipControlSequence(std::u16string_view text, size_t i) {
  size_t n = text.size();
  size_t j = i + 1;
  if (j >= n) return n;
  if (!IsAsciiLetter(text[j])) return j + 1;
  size_t k = j;
  while (k < n && IsAsciiLetter(text[k])) ++k;
  if (text.substr(j, k - j) != u"verb") return k;
  if (k < n && text[k] == u'*') ++k;
  if (k >= n) return n;
  size_t close = text.find(text[k], k + 1);
  return close == std::u16string_view::npos ? n : close + 1;
}

}  // namespace

bool IsLatexSpecialChar(uint32_t code) {
  switch (code) {
    case U' ': case U'#': case U'$': case U'%': case U'&': case U'[': case U'\\':
    case U']': case U'^': case U'_': case U'{': case U'}': case U'~':
      return true;
    default:
      return false;
  }
}

bool IsBackslashEscapedInLatexText(char16_t c, TLatexCompartibleMode mode) {
  const bool classic = mode == TLatexCompartibleMode::lcmClassic;
  switch (c) {
    case u'$': case u'{': case u'}': return true;
    case u'%': return mode != TLatexCompartibleMode::lcmMathJax;
    case u'#': case u'&': case u'_': return classic;
    case u'\\': return !classic;
    default: return false;
  }
}

std::u16string EscapeLatexText(std::u16string_view text, TLatexCompartibleMode mode, bool ATie) {
  const bool classic = mode == TLatexCompartibleMode::lcmClassic;
  std::u16string s;
  s.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (IsBackslashEscapedInLatexText(c, mode)) {
      s += u'\\';
      s += c;
      continue;
    }
    switch (c) {
      case u'^': case u'~':
        // A tie in text is a no-break space to a reader: a tilde of its own is escaped
        // wherever the text is read back.
        if (classic || (c == u'~' && mode != TLatexCompartibleMode::lcmMathJax)) {
          s += u'\\';
          s += c;
          s += u"{}";
        } else {
          s += c;
        }
        break;
      case u'\\':  // classic only: the other dialects double it above
        s += u"\\textbackslash{}";
        break;
      case char16_t{0x00A0}:
        // A no-break space is TeX's tie.
        s += ATie ? u'~' : c;
        break;
      default:
        if (CodePointUnits(text, i) == 2) {
          s += c;
          s += text[++i];
        } else if (IsSurrogate(c)) {
          s += char16_t{0xFFFD};
        } else {
          s += c;
        }
    }
  }
  return s;
}

std::u16string NumberToLetters(uint32_t number) {
  std::u16string s;
  for (; number != 0; number /= 26) s.insert(s.begin(), static_cast<char16_t>(u'a' + number % 26));
  return s;
}

bool StartsWithLatinLetter(std::u16string_view text) { return !text.empty() && IsAsciiLetter(text.front()); }

bool HasOuterBraces(std::u16string_view text) {
  const size_t n = text.size();
  if (n < 2 || text.front() != u'{' || text.back() != u'}') return false;
  int depth = 0;
  for (size_t i = 0; i < n;) {
    char16_t c = text[i];
    if (c == u'\\') {
      i = SkipControlSequence(text, i);
      continue;
    }
    if (c == u'{') {
      ++depth;
    } else if (c == u'}' && --depth == 0) {
      // The group opened by the first character closes here.
      return i == n - 1;
    }
    ++i;
  }
  return false;
}

std::u16string RemoveOuterBraces(std::u16string_view text) {
  return HasOuterBraces(text) ? std::u16string(text.substr(1, text.size() - 2)) : std::u16string(text);
}

void StripOuterBraces(std::u16string& text) {
  if (!HasOuterBraces(text)) return;
  text.pop_back();
  text.erase(0, 1);
}

bool StartsWithText(std::u16string_view prefix, std::u16string_view text) {
  return prefix.size() <= text.size() && EqualsIgnoreAsciiCase(prefix, text.substr(0, prefix.size()));
}

bool NeedsMathEnvironment(std::u16string_view body) {
  static constexpr std::u16string_view kOpenings[] = {
      u"\\begin{gather*}", u"\\begin{multline*}", u"\\begin{eqnarray*}", u"\\begin{align*}", u"\\begin{alignat*}",
  };
  for (std::u16string_view opening : kOpenings)
    if (body.starts_with(opening)) return false;
  return true;
}

}  // namespace formulant
