// Atom creation from characters: the one place that decides which atom kind a code point
// becomes, so that the LaTeX and MathML readers, the editor and the symbol dialog build the
// same tree from the same character. Every atom made here is new and has no owner.
//
// Code points that are no Unicode scalar value (surrogates, values above U+10FFFF) are
// refused: the single-character routines give nullptr for them and the array routines leave
// them out, so no atom ever holds a code point that the native stream cannot read back.
// White space without an atom of its own (tab, line feed, U+2028...) gives nullptr from
// CreateInputAtomByChar and is left out of the arrays, which never hold nullptr.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "atoms/core/math_atom.h"
#include "platform/utf.h"

namespace formulant {

class TMathSpaceAtom;

// Whether the code point is a Unicode scalar value (not a surrogate, at most U+10FFFF).
inline bool IsValidAtomCode(uint32_t ACode) { return IsScalarValue(ACode); }

// The atom of a character by its class in the character-class table: a big operator (class
// Op), an operator of the class (any other class but Ord), a number or letter (a base of the
// math alphanumerics, or a styled form of one, with its variant), an operator of class Ord (a
// symbol of the symbol table), else an ordinary atom. nullptr only for a refused code point.
[[nodiscard]] std::unique_ptr<TMathAtom> CreateAtomByChar(uint32_t ACode);
// The atom of a character that carries its own class: an operator of that class (also for Op:
// no big operator here); for Ord a number or letter (a base of the math alphanumerics, or a
// letter-like symbol with its variant), else an ordinary atom. nullptr only for a refused code
// point.
[[nodiscard]] std::unique_ptr<TMathAtom> CreateAtomByCharClass(uint32_t ACode, TMathAtomClass AClass);
// The space atom of a space or zero-width character (a command space); nullptr for any other
// character.
[[nodiscard]] std::unique_ptr<TMathSpaceAtom> CreateSpaceAtomByChar(uint32_t ACode);
// The atom of a typed or pasted character: white space and zero-width characters become
// spaces (nullptr for those without a space of their own), anything else CreateAtomByChar.
[[nodiscard]] std::unique_ptr<TMathAtom> CreateInputAtomByChar(uint32_t ACode);
// One atom per code point of the text (a surrogate pair is one code point), by
// CreateInputAtomByChar; characters that give no atom are left out.
[[nodiscard]] TMathAtomArray CreateAtomsByString(std::u16string_view AText);
// The atoms that spell the code point in upper-case hexadecimal, 4 digits below U+10000, 5
// below U+100000, else 6 (digits become numbers, A to F letters); empty for a refused code
// point.
[[nodiscard]] TMathAtomArray CreateHexCodeAtoms(uint32_t ACode);

}  // namespace formulant
