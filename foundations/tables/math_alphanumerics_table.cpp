/*
 * Supplies the constant tables that link plain letters and digits to their styled code points, and
 * hands them out as read-only spans. An alphabet is stored only as its variant and first code
 * point, because its characters follow one another in a fixed order: a styled code is that first
 * code point plus the position of the base. Characters that break this arithmetic have rows of
 * their own, either as single styled characters or as letter-like symbols that replace a reserved
 * position.
 */
#include "foundations/tables/math_alphanumerics_table.h"

#include <iterator>

namespace formulant {

namespace {

using enum TMathVariant;

// The starts lie 52 apart, capitals first and then small letters, so italic b is 0x1D434 + 26 + 1
// = 0x1D44F.
constexpr TMathAlphabet kLatinAlphabets[] = {
    {mvBold, 0x1D400},
    {mvItalic, 0x1D434},
    {mvBoldItalic, 0x1D468},
    {mvScript, 0x1D49C},
    {mvBoldScript, 0x1D4D0},
    {mvFraktur, 0x1D504},
    {mvDoubleStruck, 0x1D538},
    {mvBoldFraktur, 0x1D56C},
    {mvSansSerif, 0x1D5A0},
    {mvBoldSansSerif, 0x1D5D4},
    {mvSansSerifItalic, 0x1D608},
    {mvSansSerifBoldItalic, 0x1D63C},
    {mvMonospace, 0x1D670},
};

// Positions follow kGreekAlphabetOrder, not the Greek code points: small alpha is entry 26, so its
// italic form is 0x1D6E2 + 26 = 0x1D6FC.
constexpr TMathAlphabet kGreekAlphabets[] = {
    {mvBold, 0x1D6A8},
    {mvItalic, 0x1D6E2},
    {mvBoldItalic, 0x1D71C},
    {mvBoldSansSerif, 0x1D756},
    {mvSansSerifBoldItalic, 0x1D790},
};

// There is no italic, script or Fraktur row, as the block has no such digits.
constexpr TMathAlphabet kDigitAlphabets[] = {
    {mvBold, 0x1D7CE},
    {mvDoubleStruck, 0x1D7D8},
    {mvSansSerif, 0x1D7E2},
    {mvBoldSansSerif, 0x1D7EC},
    {mvMonospace, 0x1D7F6},
};

// Capitals Alpha to Rho, the capital theta symbol, Sigma to Omega, nabla, small alpha to
// omega (final sigma included), partial, and the epsilon, theta, kappa, phi, rho and pi
// symbols.
constexpr uint32_t kGreekAlphabetOrder[] = {
    0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397, 0x0398, 0x0399, 0x039A,
    0x039B, 0x039C, 0x039D, 0x039E, 0x039F, 0x03A0, 0x03A1, 0x03F4, 0x03A3, 0x03A4,
    0x03A5, 0x03A6, 0x03A7, 0x03A8, 0x03A9, 0x2207, 0x03B1, 0x03B2, 0x03B3, 0x03B4,
    0x03B5, 0x03B6, 0x03B7, 0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE,
    0x03BF, 0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7, 0x03C8,
    0x03C9, 0x2202, 0x03F5, 0x03D1, 0x03F0, 0x03D5, 0x03F1, 0x03D6,
};
// A dropped or doubled entry would shift all characters after it in every Greek alphabet. The
// check sees the count only, not the order.
static_assert(std::size(kGreekAlphabetOrder) == kGreekAlphabetSize);

constexpr TMathStyledChar kStyledChars[] = {
    {0x0131, mvItalic, 0x1D6A4},  // dotless i
    {0x0237, mvItalic, 0x1D6A5},  // dotless j
    {0x03DC, mvBold, 0x1D7CA},    // capital digamma
    {0x03DD, mvBold, 0x1D7CB},    // small digamma
};

// Reserved is where the alphabet arithmetic would land: script B gives 0x1D49C + 1 = 0x1D49D,
// which is unassigned, so 0x212C takes its place. The 0 in the last five rows is a marker and must
// not be matched as a position.
constexpr TMathLetterlike kLetterlikes[] = {
    {0x210E, u'h', mvItalic, 0x1D455},
    {0x212C, u'B', mvScript, 0x1D49D},
    {0x2130, u'E', mvScript, 0x1D4A0},
    {0x2131, u'F', mvScript, 0x1D4A1},
    {0x210B, u'H', mvScript, 0x1D4A3},
    {0x2110, u'I', mvScript, 0x1D4A4},
    {0x2112, u'L', mvScript, 0x1D4A7},
    {0x2133, u'M', mvScript, 0x1D4A8},
    {0x211B, u'R', mvScript, 0x1D4AD},
    {0x212F, u'e', mvScript, 0x1D4BA},
    {0x210A, u'g', mvScript, 0x1D4BC},
    {0x2134, u'o', mvScript, 0x1D4C4},
    {0x212D, u'C', mvFraktur, 0x1D506},
    {0x210C, u'H', mvFraktur, 0x1D50B},
    {0x2111, u'I', mvFraktur, 0x1D50C},
    {0x211C, u'R', mvFraktur, 0x1D515},
    {0x2128, u'Z', mvFraktur, 0x1D51D},
    {0x2102, u'C', mvDoubleStruck, 0x1D53A},
    {0x210D, u'H', mvDoubleStruck, 0x1D53F},
    {0x2115, u'N', mvDoubleStruck, 0x1D545},
    {0x2119, u'P', mvDoubleStruck, 0x1D547},
    {0x211A, u'Q', mvDoubleStruck, 0x1D548},
    {0x211D, u'R', mvDoubleStruck, 0x1D549},
    {0x2124, u'Z', mvDoubleStruck, 0x1D551},
    {0x213C, 0x03C0, mvDoubleStruck, 0},  // pi
    {0x213D, 0x03B3, mvDoubleStruck, 0},  // gamma
    {0x213E, 0x0393, mvDoubleStruck, 0},  // Gamma
    {0x213F, 0x03A0, mvDoubleStruck, 0},  // Pi
    {0x2140, 0x03A3, mvDoubleStruck, 0},  // Sigma (n-ary summation)
};

}  // namespace

std::span<const TMathAlphabet> MathLatinAlphabets() { return kLatinAlphabets; }
std::span<const TMathAlphabet> MathGreekAlphabets() { return kGreekAlphabets; }
std::span<const TMathAlphabet> MathDigitAlphabets() { return kDigitAlphabets; }
std::span<const uint32_t> MathGreekAlphabetOrder() { return kGreekAlphabetOrder; }
std::span<const TMathStyledChar> MathStyledChars() { return kStyledChars; }
std::span<const TMathLetterlike> MathLetterlikes() { return kLetterlikes; }

}  // namespace formulant
