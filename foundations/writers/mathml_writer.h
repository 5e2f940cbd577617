// The MathML vocabulary of the writers: escaping of text and characters, and the attribute
// and element texts of styles, sizes, atom classes and alphabets. A writer returns an empty
// string for an ordinal outside its enumeration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundations/core/math_base.h"
#include "foundations/units/mathml_size.h"  // MathMLUnitToStr: the unit texts of MathML lengths

namespace formulant {

// One character as XML text: "&quot;", "&amp;", "&apos;", "&lt;", "&gt;" for the five XML
// characters, code points 32 to 127 as themselves, tab, line feed, carriage return and every
// code point from 128 as "&#x" + at least two upper-case hexadecimal digits + ";". The
// characters XML 1.0 does not allow (NUL and the other C0 controls, U+FFFE, U+FFFF) give
// nothing; a surrogate code point or a value above U+10FFFF is written as U+FFFD.
std::u16string EscapeXmlChar(uint32_t code);
// The text code point by code point as EscapeXmlChar; an unpaired surrogate is U+FFFD.
std::u16string EscapeXmlText(std::u16string_view text);
// The text of a token element (mtext, mi, ...) as EscapeXmlText, with every space that a
// MathML reader would trim or collapse (leading, trailing, or one of a run of spaces) written
// as a no-break space U+00A0 (a single space between two words stays a space) and every coded
// character (IsMathMLCodedChar) as U+FFFD.
std::u16string EscapeXmlTokenText(std::u16string_view text);
// The same three appended to out.
void AppendXmlChar(std::u16string& out, uint32_t code);
// The longest text of one character, and the character's text written from `out` on,
// answering its end.
inline constexpr size_t kXmlCharMaxLength = 10;
char16_t* PutEscapedXmlChar(char16_t* out, uint32_t code);
inline char16_t* PutXmlChar(char16_t* out, uint32_t code) {
  // Printable ASCII but for the markup characters stands as it is.
  if (code >= 0x20 && code < 0x7F && code != U'"' && code != U'&' && code != U'\'' && code != U'<' && code != U'>') {
    *out = static_cast<char16_t>(code);
    return out + 1;
  }
  return PutEscapedXmlChar(out, code);
}
void AppendXmlText(std::u16string& out, std::u16string_view text);
void AppendXmlTokenText(std::u16string& out, std::u16string_view text);

// The characters a token's text cannot give back as they are: the controls from U+0001 to
// U+001F (XML 1.0 has no character for most of them, and a MathML reader trims or collapses
// tab, line feed and carriage return as white space), U+FFFE and U+FFFF. A token writes each
// as U+FFFD and tells its code in its fml-code attribute (AppendMathMLCodeAttr); NUL stays out.
constexpr bool IsMathMLCodedChar(uint32_t code) {
  return (code >= 0x01 && code < 0x20) || code == 0xFFFE || code == 0xFFFF;
}
// The code point a token's text holds for a character: U+FFFD for a coded one, else itself.
constexpr uint32_t MathMLTokenCodePoint(uint32_t code) { return IsMathMLCodedChar(code) ? 0xFFFD : code; }
// The text as AppendXmlText with every coded character written as U+FFFD; AppendXmlTokenText
// writes its text so too.
void AppendXmlCodedText(std::u16string& out, std::u16string_view text);
// ' fml-code="..."' appended to out for a token whose text holds a coded character: the decimal
// codes of the characters the text is written with as U+FFFD, in their order (65533 for U+FFFD
// itself and for an unpaired surrogate); nothing for a text without a coded character.
void AppendMathMLCodeAttr(std::u16string& out, std::u16string_view text);
// The same for a token of one character.
void AppendMathMLCodeAttr(std::u16string& out, uint32_t code);

// The opening "<mstyle displaystyle=... scriptlevel=...>" tag of a style (cramped styles
// as their plain forms).
std::u16string MathStyleToMathML(TMathStyle style);
// The opening "<mstyle mathsize=...>" tag of a named size; msCustom takes the size text.
std::u16string MathSizeToMathML(TMathSize size, std::u16string_view sizeText);
// The length MathML writes for a named size ("0.5em"...); empty for msCustom.
std::u16string_view MathSizeToMathMLValue(TMathSize size);
// That length in em of the normal size; 0 for msCustom.
double MathSizeToMathMLEm(TMathSize size);
// The attribute that marks the TeX class, fml-texclass="ord" ...; empty for macSpace.
std::u16string AtomClassToMathML(TMathAtomClass atomClass);
// The same as a view of a constant text.
std::u16string_view AtomClassAttrToMathML(TMathAtomClass atomClass);
// The same appended to out after `before` (a blank, say); nothing at all where it is empty.
void AppendAtomClassToMathML(std::u16string& out, TMathAtomClass atomClass, std::u16string_view before = {});
// The attribute mathvariant="..." of an alphabet; empty for mvDefault. mvDefaultBold is
// "bold-italic" where letters default to italic, else "bold".
std::u16string MathVariantToMathML(TMathVariant variant, bool italicDefault);
// The same appended to out after `before`; nothing at all where it is empty.
void AppendMathVariantToMathML(std::u16string& out, TMathVariant variant, bool italicDefault,
                               std::u16string_view before = {});

}  // namespace formulant
