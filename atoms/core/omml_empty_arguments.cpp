// Arguments of OMML structures given a run that office suites keep where they hold nothing.
#include "atoms/core/omml_empty_arguments.h"

#include <cstdint>

#include "atoms/core/atom_export.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

constexpr std::u16string_view kArgumentNames[] = {u"e", u"sub", u"sup", u"num", u"den", u"lim", u"fName", u"deg"};

bool IsArgumentName(std::u16string_view AName) {
  for (const std::u16string_view name : kArgumentNames)
    if (name == AName) return true;
  return false;
}

// Whether a character of a run's text is one a suite strips before it looks.
bool IsStripped(uint32_t ACode) { return ACode != 0x2060 && IsOMMLWhiteSpace(static_cast<char32_t>(ACode)); }

// Whether the escaped text AText holds a character a suite keeps.
bool HoldsKeptChar(std::u16string_view AText) {
  for (size_t k = 0; k < AText.size(); ++k) {
    uint32_t code = AText[k];
    if (code == u'&') {
      const size_t end = AText.find(u';', k);
      if (end == std::u16string_view::npos) return true;
      const std::u16string_view ref = AText.substr(k + 1, end - k - 1);
      k = end;
      if (ref.size() < 2 || ref[0] != u'#') return true;  // a named reference: a visible character
      const bool hex = ref[1] == u'x' || ref[1] == u'X';
      code = 0;
      for (size_t d = hex ? 2 : 1; d < ref.size(); ++d) {
        const char16_t c = ref[d];
        uint32_t digit = 0;
        if (c >= u'0' && c <= u'9')
          digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
          digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
          digit = c - u'A' + 10;
        else
          return true;
        code = code * (hex ? 16 : 10) + digit;
        if (code > 0x10FFFF) return true;
      }
    }
    if (!IsStripped(code)) return true;
  }
  return false;
}

bool StartsWith(std::u16string_view AText, size_t AAt, std::u16string_view APrefix) {
  return AText.size() >= AAt && AText.substr(AAt).starts_with(APrefix);
}

// The end of the element that starts at AAt and is named by ATag ("m:argPr"), past its closing
// tag; npos when it is not closed.
size_t ElementEnd(std::u16string_view AText, size_t AAt, std::u16string_view ATag) {
  std::u16string close(u"</");
  close += ATag;
  close += u'>';
  const size_t at = AText.find(close, AAt);
  return at == std::u16string_view::npos ? at : at + close.size();
}

// Where the filler goes in the argument whose content starts at AAt in AText and which closes
// with AClose (after its runs, before its control properties), when it holds nothing a suite
// keeps; npos otherwise. Only the runs that open the content are looked at: a structure among
// them makes it hold something.
size_t FillerPosition(std::u16string_view AText, size_t AAt, std::u16string_view AClose) {
  constexpr size_t npos = std::u16string_view::npos;
  size_t at = AAt;
  if (StartsWith(AText, at, u"<m:argPr>"sv)) {
    at = ElementEnd(AText, at, u"m:argPr"sv);
    if (at == npos) return at;
  }
  while (at < AText.size()) {
    if (StartsWith(AText, at, AClose)) return at;
    if (StartsWith(AText, at, u"<m:ctrlPr"sv)) {
      // The control properties end the argument.
      const size_t end = StartsWith(AText, at, u"<m:ctrlPr/>"sv) ? at + 11 : ElementEnd(AText, at, u"m:ctrlPr"sv);
      return end != npos && StartsWith(AText, end, AClose) ? at : npos;
    }
    if (!StartsWith(AText, at, u"<m:r>"sv)) return npos;
    const size_t end = ElementEnd(AText, at, u"m:r"sv);
    if (end == npos) return end;
    const std::u16string_view run = AText.substr(at, end - at);
    // The run's text elements (a run may hold several, or none).
    for (size_t t = run.find(u"<m:t"sv); t != npos; t = run.find(u"<m:t"sv, t + 1)) {
      const size_t open = run.find(u'>', t);
      if (open == npos || run[open - 1] == u'/') continue;
      const size_t close = run.find(u"</m:t>"sv, open);
      if (close == npos) return npos;
      if (HoldsKeptChar(run.substr(open + 1, close - open - 1))) return npos;
    }
    at = end;
  }
  return npos;
}

}  // namespace

void FillEmptyOMMLArguments(std::u16string& AOMML, size_t AFrom) {
  std::u16string close;
  for (size_t at = AOMML.find(u"<m:"sv, AFrom); at != std::u16string::npos; at = AOMML.find(u"<m:"sv, at + 1)) {
    const size_t nameStart = at + 3;
    size_t nameEnd = nameStart;
    while (nameEnd < AOMML.size() && AOMML[nameEnd] != u'>' && AOMML[nameEnd] != u' ' && AOMML[nameEnd] != u'/')
      ++nameEnd;
    // An argument element is written without attributes.
    if (nameEnd >= AOMML.size() || AOMML[nameEnd] != u'>') continue;
    const std::u16string_view name = std::u16string_view(AOMML).substr(nameStart, nameEnd - nameStart);
    if (!IsArgumentName(name)) continue;
    close.assign(u"</m:");
    close += name;
    close += u'>';
    const size_t filler = FillerPosition(AOMML, nameEnd + 1, close);
    if (filler != std::u16string_view::npos) AOMML.insert(filler, kOMMLEmptyArgumentRun);
  }
}

}  // namespace formulant
