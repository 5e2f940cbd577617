// Small text helpers that the LaTeX and MathML writers share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "foundations/text/utf16.h"

namespace formulant {

// The value in upper-case hexadecimal with at least `minDigits` digits ("00E9", "1D400").
std::u16string HexText(uint32_t value, int minDigits);
// The same appended to out.
void AppendHexText(std::u16string& out, uint32_t value, int minDigits);
// The same written from `out` on (at most eight digits, or minDigits); answers the end.
char16_t* PutHexText(char16_t* out, uint32_t value, int minDigits);

// The value in decimal digits, with a minus sign when negative, appended to out.
void AppendIntText(std::u16string& out, int32_t value);

// The pieces one after another, in one allocation.
std::u16string JoinText(std::initializer_list<std::u16string_view> pieces);

// A short text put together in place and appended to a writer's text in one step: a few
// pieces then cost one growth check and one copy instead of one each. The writer knows the
// longest text it puts together and sizes N for it.
template <size_t N>
class TShortText {
 public:
  void Add(std::u16string_view piece) {
    std::memcpy(FText + FSize, piece.data(), piece.size() * sizeof(char16_t));
    FSize += piece.size();
  }
  void Add(char16_t c) { FText[FSize++] = c; }
  // Room for a writer that puts up to `count` units itself, handing back the new end.
  char16_t* End() { return FText + FSize; }
  void SetEnd(char16_t* end) { FSize = static_cast<size_t>(end - FText); }
  void AppendTo(std::u16string& out) const { out.append(FText, FSize); }
  void Clear() { FSize = 0; }

 private:
  char16_t FText[N];
  size_t FSize = 0;
};

}  // namespace formulant
