/*
 * Exercises the functions that turn code points, strings and hexadecimal codes into math atoms.
 * Each test walks a table of inputs, or the ASCII range, flattens the resulting atom into a short
 * text through Describe, and compares it with an expected text. Those texts mostly come from small
 * builders that must spell things exactly as Describe does, so a format change on one side has to
 * be made on the other. The cases share no state, and a failed check does not stop the remaining
 * ones.
 */
#include "atoms/core/atom_from_char.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/space/space.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/tables/math_functions.h"
#include "foundations/text/ascii.h"

namespace formulant {
namespace {

using AC = TMathAtomClass;
using V = TMathVariant;
using ST = TMathSpaceType;

// What an atom made from a character is: its kind, the code point it holds, and the variant,
// class or space it carries.
std::string Describe(const TMathAtom* atom) {
  // Null has to be handled before the owner query below dereferences the pointer. The text "none"
  // is how the tables express that no atom was made.
  if (!atom) return "none";
  // Upper-case hexadecimal without prefix or padding, so U+3B1 reads "3B1" and a tab reads "9". A
  // 32-bit value needs at most eight digits, well within the buffer.
  auto hex = [](uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", c);
    return std::string(buf);
  };
  // A new atom must come back without an owner. No table expects "owned", so an atom already
  // attached somewhere fails its case whatever its kind.
  if (atom->GetOwner()) return "owned";
  if (auto* a = dynamic_cast<const TMathNumberAtom*>(atom)) {
    std::string digits;
    // A number atom holds a string, so the codes of its characters are run together: a single '7'
    // gives "37", and two characters would give four digits.
    for (char16_t c : a->Number()) digits += hex(c);
    return "num " + digits + " v" + std::to_string(int(a->StoredVariant()));
  }
  if (auto* a = dynamic_cast<const TMathAlphaAtom*>(atom))
    return "alp " + hex(a->Value()) + " v" + std::to_string(int(a->StoredVariant()));
  if (auto* a = dynamic_cast<const TMathOrdinaryAtom*>(atom)) return "ord " + hex(a->Value());
  if (auto* a = dynamic_cast<const TMathBigOpAtom*>(atom)) return "bop " + hex(a->BigOperator());
  if (auto* a = dynamic_cast<const TMathOperatorAtom*>(atom))
    return "opp " + hex(a->OpOperator()) + " c" + std::to_string(int(a->OperatorClass()));
  // Type and size are printed in decimal, unlike the character codes. The suffix " cmd" appears
  // only when the atom reports itself as a command space.
  if (auto* a = dynamic_cast<const TMathSpaceAtom*>(atom))
    return "spc t" + std::to_string(int(a->SpaceType())) + " " + std::to_string(a->Size()) + (a->CommandSpace() ? " cmd" : "");
  return "other";
}

// The sum is decimal but reads as the hexadecimal code of the digit: '7' gives 30 + 7 = 37, and
// its code is 0x37. This holds for '0' to '9' only.
std::string Num(char digit, V v) { return "num " + std::to_string(30 + (digit - '0')) + " v" + std::to_string(int(v)); }
// The code is passed as text and must be written as Describe prints it: upper case, no prefix, no
// leading zeros.
std::string Alp(const char* code, V v) { return std::string("alp ") + code + " v" + std::to_string(int(v)); }
std::string Opp(const char* code, AC c) { return std::string("opp ") + code + " c" + std::to_string(int(c)); }
// The suffix is fixed, so every space expected through this helper must also be a command space.
std::string Spc(ST t, int size) { return "spc t" + std::to_string(int(t)) + " " + std::to_string(size) + " cmd"; }

// Runs both entry points over the same code points. Their results differ only for spaces, U+2061
// and the control or separator characters: U+3000 is an ordinary atom by character but a custom
// space of size 18 as input, and a tab is "ord 9" against no atom at all.
TEST(AtomFromChar, EveryCharacterBecomesTheAtomOfItsKind) {
  struct Case {
    uint32_t code;
    std::string byChar;  // CreateAtomByChar
    std::string input;   // CreateInputAtomByChar
  };
  const Case cases[] = {
      {'0', Num('0', V::mvDefault), Num('0', V::mvDefault)},
      {'x', Alp("78", V::mvDefault), Alp("78", V::mvDefault)},
      {0x3B1, Alp("3B1", V::mvDefault), Alp("3B1", V::mvDefault)},                     // alpha
      {0x1D465, Alp("78", V::mvItalic), Alp("78", V::mvItalic)},                       // mathematical italic x
      {0x1D7D8, Num('0', V::mvDoubleStruck), Num('0', V::mvDoubleStruck)},              // double-struck zero
      {0x2102, Alp("43", V::mvDoubleStruck), Alp("43", V::mvDoubleStruck)},            // double-struck C
      {0x210E, Alp("68", V::mvItalic), Alp("68", V::mvItalic)},                        // Planck constant
      {'+', Opp("2B", AC::macBin), Opp("2B", AC::macBin)},
      {'=', Opp("3D", AC::macRel), Opp("3D", AC::macRel)},
      {'(', Opp("28", AC::macOpen), Opp("28", AC::macOpen)},
      {0x2211, "bop 2211", "bop 2211"},                                                 // n-ary sum
      {0x2200, Opp("2200", AC::macOrd), Opp("2200", AC::macOrd)},                      // a symbol of class Ord
      {0x4E00, "ord 4E00", "ord 4E00"},                                                 // in neither table
      {0x1F600, "ord 1F600", "ord 1F600"},                                              // past the styled block
      {0x1D455, "ord 1D455", "ord 1D455"},                                              // a reserved position
      {' ', Opp("20", AC::macSpace), Spc(ST::mstNormal, 0)},
      {0x3000, "ord 3000", Spc(ST::mstCustom, 18)},
      {0x2061, Opp("2061", AC::macOrd), Spc(ST::mstCustom, 0)},
      {0x200A, Opp("200A", AC::macSpace), Spc(ST::mstCustom, 1)},
      {'\t', "ord 9", "none"},
      {'\n', "ord A", "none"},
      {0x2028, "ord 2028", "none"},
      {0x2029, "ord 2029", "none"},
      {0x85, "ord 85", "none"},
      // Code points that are no Unicode scalar value are refused.
      {0xD800, "none", "none"},
      {0xDFFF, "none", "none"},
      {0x110000, "none", "none"},
      {0xFFFFFFFF, "none", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "U+" << std::hex << c.code);
    // The temporary atom lives until the end of the full expression, and Describe returns a string
    // of its own, so nothing refers to the atom afterwards.
    EXPECT_EQ(Describe(CreateAtomByChar(c.code).get()), c.byChar);
    EXPECT_EQ(Describe(CreateInputAtomByChar(c.code).get()), c.input);
  }
}

// ASCII letters and digits are made without asking the tables: they must be what the tables
// say, ordinary bases of the math alphanumerics, and come out as the classed form does.
TEST(AtomFromChar, AsciiLettersAndDigitsAreOrdinaryBases) {
  for (uint32_t c = 0; c < 0x80; ++c) {
    const bool digit = c >= '0' && c <= '9';
    // Skips everything in the ASCII range except letters and digits, since the two table checks
    // below are expected to hold only for these.
    if (!digit && !IsAsciiLetter(c)) continue;
    SCOPED_TRACE(::testing::Message() << "U+" << std::hex << c);
    // These two checks state the conditions under which skipping the tables is harmless. If a
    // table changed its answer for one of these characters, the failure would show here and not
    // just as an odd atom.
    EXPECT_EQ(GetCharAtomClass(c), AC::macOrd);
    EXPECT_TRUE(IsMathAlphanumericBase(c));
    char hex[8];
    std::snprintf(hex, sizeof hex, "%X", c);
    const std::string expected = digit ? Num(static_cast<char>(c), V::mvDefault) : Alp(hex, V::mvDefault);
    EXPECT_EQ(Describe(CreateAtomByChar(c).get()), expected);
    // Compares the two creation paths directly, so they must agree with each other as well as with
    // the expected text.
    EXPECT_EQ(Describe(CreateAtomByChar(c).get()), Describe(CreateAtomByCharClass(c, AC::macOrd).get()));
  }
}

// The caller's class takes the place of the looked-up one: '+' is a Bin operator by character
// alone but "ord 2B" when given Ord. Digits and U+2102 still become number and alpha atoms under
// Ord, and an invalid code point is refused whatever the class.
TEST(AtomFromChar, AClassOfItsOwnDecidesBeforeAnyTable) {
  struct Case {
    uint32_t code;
    AC cls;
    std::string atom;
  };
  const Case cases[] = {
      {0x2211, AC::macOp, Opp("2211", AC::macOp)},  // no big operator here
      {'x', AC::macRel, Opp("78", AC::macRel)},
      {'+', AC::macOrd, "ord 2B"},                   // the class table is not asked
      {'7', AC::macOrd, Num('7', V::mvDefault)},
      {0x2102, AC::macOrd, Alp("43", V::mvDoubleStruck)},
      {0x1D465, AC::macOrd, "ord 1D465"},            // the styled block is not decomposed
      {0x2200, AC::macOrd, "ord 2200"},              // nor the symbol table asked
      {0xD83D, AC::macOrd, "none"},
      {0x110000, AC::macBin, "none"},
  };
  for (const Case& c : cases) {
    // The hex setting stays in force for the rest of the message, so the class number is printed
    // in hexadecimal too.
    SCOPED_TRACE(::testing::Message() << "U+" << std::hex << c.code << " class " << int(c.cls));
    EXPECT_EQ(Describe(CreateAtomByCharClass(c.code, c.cls).get()), c.atom);
  }
}

// Normal, figure and punctuation spaces are told apart by type and carry size 0, while custom
// spaces carry their width in the size, which is 0 for U+200B. A character that is no space, such
// as 'a', gives no atom, and neither do the tab and U+2028.
TEST(AtomFromChar, SpacesByCharacter) {
  struct Case {
    uint32_t code;
    std::string atom;
  };
  const Case cases[] = {
      {0x0000, Spc(ST::mstCustom, 0)},  {0x200B, Spc(ST::mstCustom, 0)},  {0x2063, Spc(ST::mstCustom, 0)},
      {0x0020, Spc(ST::mstNormal, 0)},  {0x00A0, Spc(ST::mstNormal, 0)},  {0x1680, Spc(ST::mstNormal, 0)},
      {0x2007, Spc(ST::mstFigure, 0)},  {0x2008, Spc(ST::mstPunct, 0)},   {0x200A, Spc(ST::mstCustom, 1)},
      {0x2006, Spc(ST::mstCustom, 3)},  {0x2009, Spc(ST::mstCustom, 3)},  {0x202F, Spc(ST::mstCustom, 3)},
      {0x180E, Spc(ST::mstCustom, 3)},  {0x2005, Spc(ST::mstCustom, 4)},  {0x205F, Spc(ST::mstCustom, 4)},
      {0x2004, Spc(ST::mstCustom, 6)},  {0x2000, Spc(ST::mstCustom, 9)},  {0x2002, Spc(ST::mstCustom, 9)},
      {0x2001, Spc(ST::mstCustom, 18)}, {0x2003, Spc(ST::mstCustom, 18)}, {0x3000, Spc(ST::mstCustom, 18)},
      {0x0009, "none"},                 {'a', "none"},                    {0x2028, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "U+" << std::hex << c.code);
    EXPECT_EQ(Describe(CreateSpaceAtomByChar(c.code).get()), c.atom);
  }
}

std::string DescribeAll(const TMathAtomArray& atoms) {
  std::string out;
  // The separator depends on the text so far being empty, which works because Describe never
  // returns an empty string. A null element would show up as "none", and an empty array gives "".
  for (const auto& atom : atoms) out += (out.empty() ? "" : ", ") + Describe(atom.get());
  return out;
}

TEST(AtomFromChar, StringsGiveOneAtomPerCodePointAndNoGaps) {
  struct Case {
    std::u16string text;
    std::string atoms;
  };
  // The lone surrogate is built from a number because a string literal cannot name one with a
  // universal character name. The literal for U+1D465 takes two char16_t units yet must yield one
  // atom.
  const Case cases[] = {
      {u"", ""},
      {u"x+1", Alp("78", V::mvDefault) + ", " + Opp("2B", AC::macBin) + ", " + Num('1', V::mvDefault)},
      // A surrogate pair is one code point.
      {u"\U0001D465y", Alp("78", V::mvItalic) + ", " + Alp("79", V::mvDefault)},
      {u"a b", Alp("61", V::mvDefault) + ", " + Spc(ST::mstNormal, 0) + ", " + Alp("62", V::mvDefault)},
      // White space without a space atom is left out, never held as a gap.
      {u"a\tb\n\u2028", Alp("61", V::mvDefault) + ", " + Alp("62", V::mvDefault)},
      {u"\t\r\n", ""},
      // An unpaired surrogate reads as the replacement character.
      {std::u16string(1, char16_t(0xD800)) + u"z", "ord FFFD, " + Alp("7A", V::mvDefault)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.atoms);
    TMathAtomArray atoms = CreateAtomsByString(c.text);
    // Checks for gaps separately, so a null element is reported as such besides spoiling the
    // comparison below.
    for (const auto& atom : atoms) EXPECT_NE(atom, nullptr);
    EXPECT_EQ(DescribeAll(atoms), c.atoms);
  }
}

// Codes are padded with zeros to at least four digits and grow beyond that as needed: 0x41 gives
// 0, 0, 4, 1 and 0x1F600 gives five atoms. Each digit is an atom of its own, a number for 0 to 9
// and an upper-case alpha for A to F. An invalid code point gives an empty array.
TEST(AtomFromChar, HexadecimalCodesSpellTheCodePoint) {
  // Indexed by digit value, so d[4] is the text expected for the digit 4.
  const std::string d[10] = {Num('0', V::mvDefault), Num('1', V::mvDefault), Num('2', V::mvDefault), Num('3', V::mvDefault),
                             Num('4', V::mvDefault), Num('5', V::mvDefault), Num('6', V::mvDefault), Num('7', V::mvDefault),
                             Num('8', V::mvDefault), Num('9', V::mvDefault)};
  struct Case {
    uint32_t code;
    std::string atoms;
  };
  const std::string A = Alp("41", V::mvDefault), F = Alp("46", V::mvDefault);
  const Case cases[] = {
      {0x41, d[0] + ", " + d[0] + ", " + d[4] + ", " + d[1]},
      {0xFFFF, F + ", " + F + ", " + F + ", " + F},
      {0x1F600, d[1] + ", " + F + ", " + d[6] + ", " + d[0] + ", " + d[0]},
      {0x10FFFF, d[1] + ", " + d[0] + ", " + F + ", " + F + ", " + F + ", " + F},
      {0xA0, d[0] + ", " + d[0] + ", " + A + ", " + d[0]},
      {0xD800, ""},
      {0x110000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "U+" << std::hex << c.code);
    EXPECT_EQ(DescribeAll(CreateHexCodeAtoms(c.code)), c.atoms);
  }
}

}  // namespace
}  // namespace formulant
