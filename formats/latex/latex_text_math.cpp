// Splitting a text argument at its math switches.
#include "formats/latex/latex_text_math.h"

#include <vector>

#include "formats/latex/latex_chars.h"
#include "foundations/writers/latex_vocabulary_table.h"

namespace formulant {

namespace {

struct TTextPiece {
  bool Math = false;
  std::u16string_view Text;
};

// The index just after the math that starts at `start` and ends with `close` ("$", "$$" or
// "\)") at the math's own outer level; npos when it does not end.
size_t FindMathEnd(std::u16string_view text, size_t start, std::u16string_view close) {
  int depth = 0;
  for (size_t i = start; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (depth == 0 && text.substr(i, close.size()) == close) return i + close.size();
    if (TParserChar::IsBackSlash(c)) {
      ++i;  // the escaped character, or the first letter of a name
    } else if (TParserChar::IsGroupStart(c)) {
      ++depth;
    } else if (TParserChar::IsGroupEnd(c)) {
      if (--depth < 0) return std::u16string_view::npos;
    }
  }
  return std::u16string_view::npos;
}

// The text is size commands alone, blanks around and between: "\large ".
bool IsSizeCommands(std::u16string_view text) {
  bool any = false;
  size_t i = 0;
  while (i < text.size()) {
    if (TParserChar::IsWhiteSpaceOrControl(text[i])) {
      ++i;
      continue;
    }
    if (!TParserChar::IsBackSlash(text[i])) return false;
    size_t end = i + 1;
    while (end < text.size() && ((text[end] >= u'a' && text[end] <= u'z') || (text[end] >= u'A' && text[end] <= u'Z')))
      ++end;
    const std::u16string_view name = text.substr(i, end - i);
    bool size = false;
    for (int k = 0; k < kLatexMathSizeCount && !size; ++k)
      for (const std::u16string_view word : LatexMathSizes[k].Words) size = size || word == name;
    if (!size) return false;
    any = true;
    i = end;
  }
  return any;
}

// Math that ends in mathtools' "\cramped{...}" at its outer level (how classic LaTeX states a
// cramped style in a text box) with the command as the switch that it is there: the style of
// all that follows, to the end of the math. Other math is returned as it is.
std::u16string CrampedAtTheEnd(std::u16string_view math) {
  constexpr std::u16string_view kCramped = u"\\cramped{";
  size_t last = math.size();
  while (last > 0 && TParserChar::IsWhiteSpaceOrControl(math[last - 1])) --last;
  int depth = 0;
  for (size_t i = 0; i < last; ++i) {
    const char16_t c = math[i];
    if (depth == 0 && math.substr(i, kCramped.size()) == kCramped) {
      const size_t start = i + kCramped.size();
      const size_t close = FindMathEnd(math, start, u"}");
      if (close != last) break;
      return std::u16string(math.substr(0, i)) + u"\\cramped " + std::u16string(math.substr(start, close - 1 - start));
    }
    if (TParserChar::IsBackSlash(c))
      ++i;
    else if (TParserChar::IsGroupStart(c))
      ++depth;
    else if (TParserChar::IsGroupEnd(c))
      --depth;
  }
  return std::u16string(math);
}

}  // namespace

bool TextWithMathToRow(std::u16string_view text, std::u16string& row) {
  std::vector<TTextPiece> pieces;
  size_t textStart = 0;
  int depth = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    size_t open = 0;  // the length of a math switch at i
    std::u16string_view close;
    if (depth == 0 && TParserChar::IsDollarSign(c)) {
      const bool display = i + 1 < text.size() && TParserChar::IsDollarSign(text[i + 1]);
      open = display ? 2 : 1;
      close = display ? u"$$" : u"$";
    } else if (depth == 0 && TParserChar::IsBackSlash(c) && i + 1 < text.size() && text[i + 1] == u'(') {
      open = 2;
      close = u"\\)";
    }
    if (open == 0) {
      if (TParserChar::IsBackSlash(c)) {
        i += 2;
        continue;
      }
      if (TParserChar::IsGroupStart(c)) ++depth;
      if (TParserChar::IsGroupEnd(c) && depth > 0) --depth;
      ++i;
      continue;
    }
    const size_t end = FindMathEnd(text, i + open, close);
    if (end == std::u16string_view::npos) return false;
    if (i > textStart) pieces.push_back({false, text.substr(textStart, i - textStart)});
    pieces.push_back({true, text.substr(i + open, end - close.size() - i - open)});
    i = textStart = end;
  }
  if (pieces.empty()) return false;
  if (textStart < text.size()) pieces.push_back({false, text.substr(textStart)});

  // Size commands in the text size the math after them, as in a text box ("\mbox{\large $x$}").
  std::u16string sizes;
  std::vector<std::u16string> sized;
  sized.reserve(pieces.size());  // the views below stay valid
  std::vector<TTextPiece> kept;
  for (const TTextPiece& piece : pieces) {
    if (!piece.Math && IsSizeCommands(piece.Text)) {
      sizes += piece.Text;
      sizes += u' ';
    } else if (piece.Math) {
      sized.push_back(sizes + CrampedAtTheEnd(piece.Text));
      kept.push_back({true, sized.back()});
    } else {
      kept.push_back(piece);
    }
  }
  pieces = std::move(kept);
  if (pieces.empty()) return false;

  // An argument that is all math is that math, at the argument's level: "\\fbox{$x$}" nests
  // no deeper than "\\fbox{x}", as the writers that switch to math there write it.
  if (pieces.size() == 1) {
    row = std::u16string(pieces.front().Text);
    return true;
  }
  std::u16string out;
  for (const TTextPiece& piece : pieces) {
    out += piece.Math ? u"{" : u"\\text{";
    out += piece.Text;
    out += u'}';
  }
  row = std::move(out);
  return true;
}

}  // namespace formulant
