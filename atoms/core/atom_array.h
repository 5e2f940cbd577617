// Arrays of loose atoms and of code points, and the white-space test that atom creation,
// named functions, the MathML reader and the editor share.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "atoms/core/math_atom.h"

namespace formulant {

using TCodeArray = std::vector<uint32_t>;

// Frees every atom of the array and empties it.
void FreeAtomArray(TMathAtomArray& AAtoms);
// Frees the view and edit infos of every atom (nullptr entries are skipped); the atoms stay.
void FreeAtomsInfos(std::span<TMathAtom* const> AAtoms);
void FreeAtomsInfos(const TMathAtomArray& AAtoms);

// Same length and equal elements index by index.
bool IsEqualCodeArrays(std::span<const uint32_t> A, std::span<const uint32_t> B);

// White space (U+0009..U+000D, U+0020, U+0085, U+00A0, and the separators Zs, Zl, Zp above
// U+00FF) or an invisible zero-width character (U+180E, U+200B..U+200D, U+2060..U+2063).
bool IsSpaceOrZeroWidthCode(uint32_t ACode);
// The same for one UTF-16 unit (a surrogate unit is neither).
bool IsSpaceOrZeroWidthChar(char16_t AChar);

}  // namespace formulant
