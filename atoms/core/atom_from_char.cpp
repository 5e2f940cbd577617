/*
 * Turns code points into new atoms without an owner. Text goes through CreateAtomsByString, which
 * decodes one code point at a time and hands it to CreateInputAtomByChar; that sends white space
 * to the table of spaces and everything else to CreateAtomByChar. There the character's class is
 * looked at first, and only class Ord goes on to the number, letter and symbol tests. The
 * functions keep no state between calls, and a null result means that the character has no atom.
 */
#include "atoms/core/atom_from_char.h"

#include "atoms/core/atom_array.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/space/space.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/tables/math_functions.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/text/ascii.h"

namespace formulant {

namespace {

// Every base that the math alphanumerics give is an ASCII digit, a letter or one of a few
// symbols, so the decimal digits among them are "0" to "9".
bool IsDecimalDigit(uint32_t ACode) { return ACode >= '0' && ACode <= '9'; }

// A number atom for a digit base, else a letter atom, with the variant.
std::unique_ptr<TMathAtom> NumberOrLetter(uint32_t ABase, TMathVariant AVariant) {
  if (IsDecimalDigit(ABase)) return TMathNumberAtom::CreateAtomChar(nullptr, ABase, AVariant);
  return TMathAlphaAtom::CreateAtom(nullptr, ABase, AVariant);
}

struct TSpaceEntry {
  uint32_t Code;
  TMathSpaceType Type;
  int32_t Size;  // mu
};

using ST = TMathSpaceType;

// Searched from the front, so a code needs one entry only. Sizes are whole mu, 18 to the em:
// U+2004, a third of an em, is 18 / 3 = 6, while U+2005, a quarter, is 4.5 and stands as 4.
// Entries of a type other than mstCustom carry 0.
constexpr TSpaceEntry kSpaces[] = {
    {0x0000, ST::mstCustom, 0}, {0x200B, ST::mstCustom, 0},  {0x200C, ST::mstCustom, 0},  {0x200D, ST::mstCustom, 0},
    {0x2060, ST::mstCustom, 0}, {0x2061, ST::mstCustom, 0},  {0x2062, ST::mstCustom, 0},  {0x2063, ST::mstCustom, 0},
    {0x0020, ST::mstNormal, 0}, {0x00A0, ST::mstNormal, 0},  {0x1680, ST::mstNormal, 0},  {0x2007, ST::mstFigure, 0},
    {0x2008, ST::mstPunct, 0},  {0x200A, ST::mstCustom, 1},  {0x2006, ST::mstCustom, 3},  {0x2009, ST::mstCustom, 3},
    {0x202F, ST::mstCustom, 3}, {0x180E, ST::mstCustom, 3},  {0x2005, ST::mstCustom, 4},  {0x205F, ST::mstCustom, 4},
    {0x2004, ST::mstCustom, 6}, {0x2000, ST::mstCustom, 9},  {0x2002, ST::mstCustom, 9},  {0x2001, ST::mstCustom, 18},
    {0x2003, ST::mstCustom, 18}, {0x3000, ST::mstCustom, 18},
};

}  // namespace

std::unique_ptr<TMathAtom> CreateAtomByChar(uint32_t ACode) {
  // ASCII letters and digits, most of what formulas hold, are ordinary characters and bases of
  // the math alphanumerics: they need no table.
  if (IsAsciiLetter(ACode) || IsDecimalDigit(ACode)) return NumberOrLetter(ACode, TMathVariant::mvDefault);
  if (!IsValidAtomCode(ACode)) return nullptr;
  const TMathAtomClass cls = GetCharAtomClass(ACode);
  if (cls == TMathAtomClass::macOp) return TMathBigOpAtom::CreateAtom(nullptr, ACode);
  if (cls != TMathAtomClass::macOrd) return TMathOperatorAtom::CreateAtom(nullptr, ACode, cls);
  uint32_t base = 0;
  TMathVariant variant = TMathVariant::mvDefault;
  // The two decompositions split at U+10000. Above it, U+1D7CE (bold digit zero) comes back as
  // base "0" with its variant and so becomes a number atom, not a letter.
  if (ACode < 0x10000) {
    if (IsMathAlphanumericBase(ACode)) return NumberOrLetter(ACode, TMathVariant::mvDefault);
    if (DecomposeMathLetterlike(ACode, base, variant)) return NumberOrLetter(base, variant);
  } else if (DecomposeMathAlphanumeric(ACode, base, variant)) {
    return NumberOrLetter(base, variant);
  }
  // Tested after the letter forms, so a code that is both a letter form and a table symbol becomes
  // a letter.
  if (IsSymbolChar(ACode)) return TMathOperatorAtom::CreateAtom(nullptr, ACode, TMathAtomClass::macOrd);
  return TMathOrdinaryAtom::CreateAtom(nullptr, ACode);
}

// The caller's class replaces the table lookup. Neither the symbol table nor
// DecomposeMathAlphanumeric is asked, so an Ord symbol that is no letter form becomes an ordinary
// atom here, where CreateAtomByChar makes an operator.
std::unique_ptr<TMathAtom> CreateAtomByCharClass(uint32_t ACode, TMathAtomClass AClass) {
  if (!IsValidAtomCode(ACode)) return nullptr;
  if (AClass != TMathAtomClass::macOrd) return TMathOperatorAtom::CreateAtom(nullptr, ACode, AClass);
  if (IsMathAlphanumericBase(ACode)) return NumberOrLetter(ACode, TMathVariant::mvDefault);
  uint32_t base = 0;
  TMathVariant variant = TMathVariant::mvDefault;
  if (!DecomposeMathLetterlike(ACode, base, variant)) return TMathOrdinaryAtom::CreateAtom(nullptr, ACode);
  return NumberOrLetter(base, variant);
}

std::unique_ptr<TMathSpaceAtom> CreateSpaceAtomByChar(uint32_t ACode) {
  for (const TSpaceEntry& entry : kSpaces)
    if (entry.Code == ACode) return TMathSpaceAtom::CreateAtom(nullptr, entry.Type, entry.Size, true);
  return nullptr;
}

std::unique_ptr<TMathAtom> CreateInputAtomByChar(uint32_t ACode) {
  // White space returns here even when the table has no entry for it: a tab gives nullptr and does
  // not fall through to become a visible atom.
  if (IsSpaceOrZeroWidthCode(ACode)) return CreateSpaceAtomByChar(ACode);
  return CreateAtomByChar(ACode);
}

TMathAtomArray CreateAtomsByString(std::u16string_view AText) {
  TMathAtomArray atoms;
  size_t index = 0;
  while (index < AText.size()) {
    size_t length = 0;
    const uint32_t code = GetUCS4Char(AText, index, length);
    // Steps at least one unit, so the loop ends even if no length is reported. The step does not
    // depend on whether an atom is made.
    index += length > 0 ? length : 1;
    if (std::unique_ptr<TMathAtom> atom = CreateInputAtomByChar(code)) atoms.push_back(std::move(atom));
  }
  return atoms;
}

TMathAtomArray CreateHexCodeAtoms(uint32_t ACode) {
  TMathAtomArray atoms;
  if (!IsValidAtomCode(ACode)) return atoms;
  // The width keeps leading zeros: U+0041 is spelled 0041.
  const int digits = ACode < 0x10000 ? 4 : ACode < 0x100000 ? 5 : 6;
  for (int i = digits - 1; i >= 0; --i) {
    // Takes four bits at a time from the highest digit down. For U+1D400 the second digit is
    // (0x1D400 >> 12) & 0xF = 13, which gives "A" + 3 = "D".
    const uint32_t nibble = (ACode >> (4 * i)) & 0xF;
    atoms.push_back(CreateAtomByChar(nibble < 10 ? '0' + nibble : 'A' + (nibble - 10)));
  }
  return atoms;
}

}  // namespace formulant
