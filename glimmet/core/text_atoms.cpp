// Plain text as code points and as one atom per code point (a paste of simple text).
#include "atoms/core/atom_from_char.h"
#include "foundations/text/utf16.h"
#include "glimmet/core/math_equation.h"

namespace formulant {

std::u16string CodePointsToString(std::span<const uint32_t> AValues) {
  std::u16string text;
  text.reserve(AValues.size());
  for (uint32_t value : AValues) AppendUCS4Char(text, value);
  return text;
}

std::vector<uint32_t> StringToCodePoints(std::u16string_view AText) {
  std::vector<uint32_t> codes;
  size_t index = 0;
  while (index < AText.size()) {
    size_t length = 0;
    codes.push_back(GetUCS4Char(AText, index, length));
    index += length > 0 ? length : 1;
  }
  return codes;
}

std::unique_ptr<TMathAtomList> StringToAtomList(std::u16string_view AText) {
  auto list = std::make_unique<TMathAtomList>();
  list->AddAtoms(CreateAtomsByString(AText));
  return list;
}

}  // namespace formulant
