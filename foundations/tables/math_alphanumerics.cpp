/*
 * Moves characters between their plain base and the styled code points of Unicode's mathematical
 * alphabets. Two decomposers, one for codes below 0x10000 and one for the rest, split a code into
 * base and variant, and ApplyMathVariant joins them again. The functions that change a character's
 * variant or font style run a decomposer first, then ApplyMathVariant, and the text functions do
 * the same for each code point. Combining, comparing and restyling variants is plain case logic
 * that needs no character tables. Characters without a styled form pass through unchanged.
 */
#include "foundations/tables/math_alphanumerics.h"

#include "foundations/tables/math_alphanumerics_table.h"
#include "foundations/text/ascii.h"

namespace formulant {

namespace {

using enum TMathVariant;

constexpr bool IsDigit(uint32_t c) { return c >= u'0' && c <= u'9'; }

// Position of a Latin letter in an alphabet: A-Z then a-z.
constexpr uint32_t LatinIndex(uint32_t c) { return c <= u'Z' ? c - u'A' : 26 + (c - u'a'); }
// The inverse of LatinIndex: 27 gives 'b'.
constexpr uint32_t LatinFromIndex(uint32_t i) { return i < 26 ? u'A' + i : u'a' + (i - 26); }

// Position of a Greek base character in a Greek alphabet, or -1.
int GreekIndex(uint32_t c) {
  // Capitals take slots 0 to 24 and small letters 26 to 50. 0x03A2 is unassigned in Unicode, so
  // slot 17 belongs to another character, which the search through the order table below finds
  // along with the remaining slots.
  if (c >= 0x0391 && c <= 0x03A9) return c == 0x03A2 ? -1 : static_cast<int>(c - 0x0391);
  if (c >= 0x03B1 && c <= 0x03C9) return 26 + static_cast<int>(c - 0x03B1);
  auto order = MathGreekAlphabetOrder();
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == c) return static_cast<int>(i);
  return -1;
}

// Finds the letter whose place in an alphabet is reserved because Unicode encodes it elsewhere.
// Entries without such a place hold 0, so 0 is not a meaningful argument.
const TMathLetterlike* LetterlikeByReserved(uint32_t code) {
  for (const auto& l : MathLetterlikes())
    if (l.Reserved == code) return &l;
  return nullptr;
}

const TMathAlphabet* FindAlphabet(std::span<const TMathAlphabet> alphabets, TMathVariant v) {
  for (const auto& a : alphabets)
    if (a.Variant == v) return &a;
  return nullptr;
}

// The alphabet holding a block code point, with the code point's index in it.
const TMathAlphabet* AlphabetOf(std::span<const TMathAlphabet> alphabets, uint32_t size, uint32_t code,
                                uint32_t& index) {
  // The index is written only when an alphabet matches.
  for (const auto& a : alphabets)
    if (code >= a.First && code < a.First + size) {
      index = code - a.First;
      return &a;
    }
  return nullptr;
}

constexpr bool IsBold(TMathVariant v) { return v == mvBold || v == mvDefaultBold; }

}  // namespace

bool IsMathAlphanumericBase(uint32_t code) {
  if (IsDigit(code) || IsAsciiLetter(code) || GreekIndex(code) >= 0) return true;
  for (const auto& s : MathStyledChars())
    if (s.Base == code) return true;
  return false;
}

// Both outputs are reset first, so a false result leaves base 0 and mvDefault. GetMathCharVariant
// relies on this, as it ignores the result.
bool DecomposeMathLetterlike(uint32_t code, uint32_t& base, TMathVariant& variant) {
  base = 0;
  variant = mvDefault;
  if (code >= 0x10000) return false;
  // Plain characters are their own base with mvDefault, and this test takes precedence over the
  // letterlike entries.
  if (IsMathAlphanumericBase(code)) {
    base = code;
    return true;
  }
  for (const auto& l : MathLetterlikes())
    if (l.Code == code) {
      base = l.Base;
      variant = l.Variant;
      return true;
    }
  return false;
}

bool DecomposeMathAlphanumeric(uint32_t code, uint32_t& base, TMathVariant& variant) {
  base = 0;
  variant = mvDefault;
  uint32_t index = 0;
  if (const auto* a = AlphabetOf(MathLatinAlphabets(), kLatinAlphabetSize, code, index)) {
    // A reserved place holds no character; its letter has a code below 0x10000 and is handled by
    // DecomposeMathLetterlike.
    if (LetterlikeByReserved(code)) return false;
    base = LatinFromIndex(index);
    variant = a->Variant;
    return true;
  }
  if (const auto* a = AlphabetOf(MathGreekAlphabets(), kGreekAlphabetSize, code, index)) {
    // The order table maps a slot back to its character, the reverse of GreekIndex.
    base = MathGreekAlphabetOrder()[index];
    variant = a->Variant;
    return true;
  }
  if (const auto* a = AlphabetOf(MathDigitAlphabets(), kDigitAlphabetSize, code, index)) {
    base = u'0' + index;
    variant = a->Variant;
    return true;
  }
  for (const auto& s : MathStyledChars())
    if (s.Code == code) {
      base = s.Base;
      variant = s.Variant;
      return true;
    }
  return false;
}

uint32_t GetMathBaseChar(uint32_t code) {
  uint32_t base = 0;
  TMathVariant variant = mvDefault;
  bool found = code < 0x10000 ? DecomposeMathLetterlike(code, base, variant)
                              : DecomposeMathAlphanumeric(code, base, variant);
  // Without this choice an unknown character would become 0, the base a failed decomposition
  // leaves.
  return found ? base : code;
}

TMathVariant GetMathCharVariant(uint32_t code) {
  uint32_t base = 0;
  TMathVariant variant = mvDefault;
  if (code < 0x10000)
    DecomposeMathLetterlike(code, base, variant);
  else
    DecomposeMathAlphanumeric(code, base, variant);
  return variant;
}

// Expects a plain base; a character that is already styled has to go through ChangeCharMathVariant
// to change its style.
uint32_t ApplyMathVariant(uint32_t base, TMathVariant variant) {
  // mvDefaultBold yields the plain character as well, which is why SetCharFontStyle turns it into
  // mvBold before calling.
  if (variant == mvDefault || variant == mvDefaultBold || variant == mvNormal) return base;
  if (IsDigit(base)) {
    const auto* a = FindAlphabet(MathDigitAlphabets(), variant);
    return a ? a->First + (base - u'0') : base;
  }
  if (IsAsciiLetter(base)) {
    const auto* a = FindAlphabet(MathLatinAlphabets(), variant);
    if (!a) return base;
    uint32_t code = a->First + LatinIndex(base);
    // Script B, for example, computes to the reserved 0x1D49D and is replaced by 0x212C.
    const auto* hole = LetterlikeByReserved(code);
    return hole ? hole->Code : code;
  }
  if (int index = GreekIndex(base); index >= 0) {
    if (const auto* a = FindAlphabet(MathGreekAlphabets(), variant)) return a->First + static_cast<uint32_t>(index);
    // Double-struck Greek characters have no alphabet to index, so they are searched among the
    // letterlikes that have no reserved place.
    if (variant == mvDoubleStruck)
      for (const auto& l : MathLetterlikes())
        if (l.Reserved == 0 && l.Base == base) return l.Code;
    return base;
  }
  for (const auto& s : MathStyledChars())
    if (s.Base == base && s.Variant == variant) return s.Code;
  return base;
}

// Stripping the old style first lets bold A become italic A.
uint32_t ChangeCharMathVariant(uint32_t code, TMathVariant variant) {
  return ApplyMathVariant(GetMathBaseChar(code), variant);
}

namespace {

template <typename F>
std::u16string MapCodePoints(std::u16string_view text, F f) {
  std::u16string out;
  out.reserve(text.size());
  size_t len = 0;
  // The length comes from decoding the current character, before the loop steps by it, so a
  // surrogate pair advances by 2. The output can outgrow the reserved size when a one-unit letter
  // maps to a pair.
  for (size_t i = 0; i < text.size(); i += len) AppendUCS4Char(out, f(GetUCS4Char(text, i, len)));
  return out;
}

}  // namespace

std::u16string ApplyMathVariantToText(std::u16string_view text, TMathVariant variant) {
  return MapCodePoints(text, [variant](uint32_t c) { return ApplyMathVariant(c, variant); });
}

std::u16string ChangeMathVariantOfText(std::u16string_view text, TMathVariant variant) {
  return MapCodePoints(text, [variant](uint32_t c) { return ChangeCharMathVariant(c, variant); });
}

std::u16string GetMathBaseText(std::u16string_view text) {
  return MapCodePoints(text, [](uint32_t c) { return GetMathBaseChar(c); });
}

TMathVariant GetDefaultMathVariant(uint32_t code) {
  // Small Greek letters slant by default, while Greek capitals and digits fall through to
  // mvNormal.
  if (IsAsciiLetter(code) || (code >= 0x03B1 && code <= 0x03C9)) return mvItalic;
  switch (code) {
    // Dotless i and j and the Greek symbol forms lie outside the ranges above but slant like the
    // letters.
    case 0x0131: case 0x0237: case 0x03D1: case 0x03D5: case 0x03D6: case 0x03DC:
    case 0x03DD: case 0x03F0: case 0x03F1: case 0x03F5:
      return mvItalic;
    default:
      return mvNormal;
  }
}

// Adds a style on top of an existing variant. A pair without a case keeps the first one: script
// with added italic stays script.
TMathVariant CombineMathVariants(TMathVariant variant, TMathVariant added) {
  switch (variant) {
    case mvNormal:
      if (IsBold(added)) return mvBold;
      if (added == mvItalic || added == mvBoldItalic) return added;
      break;
    case mvBold:
      if (added == mvItalic) return mvBoldItalic;
      if (added == mvScript) return mvBoldScript;
      if (added == mvFraktur) return mvBoldFraktur;
      break;
    case mvItalic:
      if (IsBold(added)) return mvBoldItalic;
      if (added == mvSansSerif) return mvSansSerifItalic;
      if (added == mvBoldSansSerif) return mvSansSerifBoldItalic;
      break;
    case mvScript:
      if (IsBold(added)) return mvBoldScript;
      break;
    case mvFraktur:
      if (IsBold(added)) return mvBoldFraktur;
      break;
    case mvSansSerif:
      if (IsBold(added)) return mvBoldSansSerif;
      if (added == mvItalic) return mvSansSerifItalic;
      if (added == mvBoldItalic) return mvSansSerifBoldItalic;
      break;
    case mvBoldSansSerif:
      if (added == mvItalic) return mvSansSerifBoldItalic;
      break;
    case mvSansSerifItalic:
      if (IsBold(added)) return mvSansSerifBoldItalic;
      break;
    default:
      break;
  }
  return variant;
}

// A default variant equals the explicit one it stands for: with italicDefault, mvDefault matches
// mvItalic and mvDefaultBold matches mvBoldItalic.
bool SameMathVariant(TMathVariant a, TMathVariant b, bool italicDefault) {
  if (a == b) return true;
  auto same = [italicDefault](TMathVariant def, TMathVariant other) {
    if (def == mvDefault) return other == (italicDefault ? mvItalic : mvNormal);
    if (def == mvDefaultBold) return other == (italicDefault ? mvBoldItalic : mvBold);
    return false;
  };
  // The helper expects the default variant first, so both orders are tried.
  return same(a, b) || same(b, a);
}

TFontStyles MathVariantToFontStyles(TMathVariant variant, bool italicDefault) {
  using enum TFontStyle;
  switch (variant) {
    case mvDefault:
      return italicDefault ? TFontStyles{fsItalic} : TFontStyles{};
    case mvDefaultBold:
      return italicDefault ? TFontStyles{fsBold, fsItalic} : TFontStyles{fsBold};
    case mvBold: case mvBoldFraktur: case mvBoldScript: case mvBoldSansSerif:
      return {fsBold};
    case mvItalic: case mvSansSerifItalic:
      return {fsItalic};
    case mvBoldItalic: case mvSansSerifBoldItalic:
      return {fsBold, fsItalic};
    // Variants such as mvScript and mvFraktur are alphabets rather than font styles, so they give
    // an empty set.
    default:
      return {};
  }
}

// Adds or removes one style; a variant with no counterpart for the change is returned as it is,
// and so is any variant for styles other than bold and italic.
TMathVariant SetMathVariantFontStyle(TMathVariant variant, bool italicDefault, bool include, TFontStyle style) {
  if (style == TFontStyle::fsBold) {
    if (include) {
      switch (variant) {
        case mvDefault: return mvDefaultBold;
        case mvNormal: return mvBold;
        case mvItalic: return mvBoldItalic;
        case mvScript: return mvBoldScript;
        case mvFraktur: return mvBoldFraktur;
        case mvSansSerif: return mvBoldSansSerif;
        case mvSansSerifItalic: return mvSansSerifBoldItalic;
        default: return variant;
      }
    }
    switch (variant) {
      case mvDefaultBold: return mvDefault;
      // With an italic default, mvDefault would bring in a slant that upright bold never had, so
      // the result must be mvNormal.
      case mvBold: return italicDefault ? mvNormal : mvDefault;
      case mvBoldItalic: return italicDefault ? mvDefault : mvItalic;
      case mvBoldScript: return mvScript;
      case mvBoldFraktur: return mvFraktur;
      case mvBoldSansSerif: return mvSansSerif;
      case mvSansSerifBoldItalic: return mvSansSerifItalic;
      default: return variant;
    }
  }
  if (style == TFontStyle::fsItalic) {
    if (include) {
      switch (variant) {
        // An italic default is slanted already, so there is nothing to add.
        case mvDefault: return italicDefault ? variant : mvItalic;
        case mvDefaultBold: return italicDefault ? variant : mvBoldItalic;
        case mvNormal: return italicDefault ? mvDefault : mvItalic;
        case mvBold: return mvBoldItalic;
        case mvSansSerif: return mvSansSerifItalic;
        case mvBoldSansSerif: return mvSansSerifBoldItalic;
        default: return variant;
      }
    }
    switch (variant) {
      // Removing the slant of an italic default needs the explicit mvNormal; adding italic to
      // mvNormal above leads back to mvDefault.
      case mvDefault: return italicDefault ? mvNormal : variant;
      case mvDefaultBold: return italicDefault ? mvBold : variant;
      case mvItalic: return italicDefault ? mvNormal : mvDefault;
      case mvBoldItalic: return mvBold;
      case mvSansSerifItalic: return mvSansSerif;
      case mvSansSerifBoldItalic: return mvBoldSansSerif;
      default: return variant;
    }
  }
  return variant;
}

uint32_t SetCharFontStyle(uint32_t code, bool include, TFontStyle style) {
  uint32_t base = 0;
  TMathVariant variant = mvDefault;
  bool found = code < 0x10000 ? DecomposeMathLetterlike(code, base, variant)
                              : DecomposeMathAlphanumeric(code, base, variant);
  // An unknown character is treated as its own base and comes out unchanged, since no table has a
  // styled form for it.
  if (!found) {
    base = code;
    variant = mvDefault;
  }
  // A single character has no surrounding italic default, so the default counts as upright here.
  variant = SetMathVariantFontStyle(variant, false, include, style);
  if (variant == mvDefault) variant = mvNormal;
  // Making a plain A bold goes from mvDefault to mvDefaultBold and, by this line, to mvBold,
  // giving 0x1D400.
  if (variant == mvDefaultBold) variant = mvBold;
  return ApplyMathVariant(base, variant);
}

std::u16string SetFontStyleOfText(std::u16string_view text, bool include, TFontStyle style) {
  return MapCodePoints(text, [include, style](uint32_t c) { return SetCharFontStyle(c, include, style); });
}

}  // namespace formulant
