/*
 * Maps code point positions to UTF-16 offsets by walking the text from its start, then cuts at
 * those offsets.
 */
#include "editor/document/base_text_edit.h"

#include <algorithm>

#include "foundations/text/utf16.h"

namespace formulant {

size_t CodePointUnitIndex(std::u16string_view AText, int32_t AIndex) {
  size_t i = 0;
  // For a letter, a surrogate pair and a letter, index 2 gives offset 3.
  for (int32_t n = 0; n < AIndex && i < AText.size(); ++n) i += CodePointUnits(AText, i);
  return i;
}

std::u16string ReplaceCodePoints(std::u16string_view AText, int32_t AFrom, int32_t ATo, std::u16string_view AInsert) {
  const size_t from = CodePointUnitIndex(AText, AFrom);
  // A reversed range becomes empty at AFrom, so AInsert goes in and nothing is removed.
  const size_t to = std::max(from, CodePointUnitIndex(AText, ATo));
  std::u16string result(AText.substr(0, from));
  result += AInsert;
  result += AText.substr(to);
  return result;
}

std::u16string CodePointRange(std::u16string_view AText, int32_t AFrom, int32_t ATo) {
  const size_t from = CodePointUnitIndex(AText, AFrom);
  // Without the max, a reversed range would wrap the unsigned length and return the whole tail.
  const size_t to = std::max(from, CodePointUnitIndex(AText, ATo));
  return std::u16string(AText.substr(from, to - from));
}

std::u16string WithoutLoneSurrogates(std::u16string_view AText) {
  std::u16string result;
  result.reserve(AText.size());
  for (size_t i = 0; i < AText.size();) {
    const size_t units = CodePointUnits(AText, i);
    // A surrogate counted as one unit has no partner and is dropped.
    if (units == 2 || !IsSurrogate(AText[i])) result.append(AText.substr(i, units));
    i += units;
  }
  return result;
}

}  // namespace formulant
