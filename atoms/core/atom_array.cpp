/*
 * Clears or visits whole atom arrays, compares code arrays element by element and tells white
 * space from visible characters, with one code-point test that the UTF-16 form also goes through.
 */
#include "atoms/core/atom_array.h"

#include "foundations/text/utf16.h"

namespace formulant {

void FreeAtomArray(TMathAtomArray& AAtoms) { AAtoms.clear(); }

void FreeAtomsInfos(std::span<TMathAtom* const> AAtoms) {
  for (TMathAtom* atom : AAtoms)
    if (atom) atom->FreeInfos();
}

void FreeAtomsInfos(const TMathAtomArray& AAtoms) {
  for (const auto& atom : AAtoms)
    if (atom) atom->FreeInfos();
}

bool IsEqualCodeArrays(std::span<const uint32_t> A, std::span<const uint32_t> B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (A[i] != B[i]) return false;
  return true;
}

bool IsSpaceOrZeroWidthCode(uint32_t ACode) {
  // Codes up to U+00FF are settled here and never reach the switch, so its cases need to list only
  // higher ones.
  if (ACode <= 0xFF) return (ACode >= 0x09 && ACode <= 0x0D) || ACode == 0x20 || ACode == 0x85 || ACode == 0xA0;
  switch (ACode) {
    // Space separators (Zs) above U+00FF.
    case 0x1680:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    // Line and paragraph separators (Zl, Zp).
    case 0x2028:
    case 0x2029:
    // Invisible zero-width characters.
    case 0x180E:
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0x2060:
    case 0x2061:
    case 0x2062:
    case 0x2063:
      return true;
    default:
      // The run U+2000..U+200A is tested as a range; its neighbours U+200B..U+200D are cases
      // above. A code in neither, such as U+FEFF, gives false.
      return ACode >= 0x2000 && ACode <= 0x200A;
  }
}

bool IsSpaceOrZeroWidthChar(char16_t AChar) {
  if (IsSurrogate(AChar)) return false;
  return IsSpaceOrZeroWidthCode(AChar);
}

}  // namespace formulant
