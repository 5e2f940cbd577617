// Text helpers of the LaTeX writers: the characters LaTeX treats specially, escaping of
// plain text for each dialect, the made-up letter names, and small tests on LaTeX texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundations/writers/latex_dialect.h"

namespace formulant {

// Space, "#", "$", "%", "&", "[", "\", "]", "^", "_", "{", "}" and "~": characters that the
// symbol writers never write raw (nor any code point from 128).
bool IsLatexSpecialChar(uint32_t code);

// Plain text made safe inside a LaTeX text argument. In every dialect "$", "{" and "}" get a
// backslash, and "%" too except in MathJax. Classic LaTeX also escapes "#", "&" and "_",
// writes "^" as "\^{}", "~" as "\~{}" and the backslash as "\textbackslash{}"; the native and
// MathJax dialects write the backslash doubled and keep "#", "&", "_" and "^", and MathJax
// keeps "~" too, which the native dialect writes as "\~{}" (a dialect value outside the three
// escapes as the native one). Every dialect writes a no-break space U+00A0 as the tie "~",
// which the reader takes back as U+00A0, unless ATie is false (the texts of a link, tool tip or
// status line, which the reader takes as they stand): the no-break space is then written
// as itself. An unpaired surrogate becomes U+FFFD.
std::u16string EscapeLatexText(std::u16string_view text, TLatexCompartibleMode mode, bool ATie = true);

// The characters EscapeLatexText writes as a backslash and the character itself in that
// dialect ("\\" for the backslash in the native and MathJax dialects): what a reader of
// such text takes back as the plain character.
bool IsBackslashEscapedInLatexText(char16_t c, TLatexCompartibleMode mode);

// The number in base 26 with the digits "a" to "z", most significant first; empty for 0.
// The classic writer makes command names of it ("\accentbgs" for U+0352).
std::u16string NumberToLetters(uint32_t number);

// The text begins with an ASCII letter, so that it would run into a preceding command name.
bool StartsWithLatinLetter(std::u16string_view text);

// The text without its first and last character when they are a "{" and the "}" that closes
// it, so that the braces hold the whole text as one group ("{a}" gives "a", "{a}{b}" stays).
// Escaped braces ("\{", "\}") and the argument of "\verb" do not count. Otherwise unchanged.
std::u16string RemoveOuterBraces(std::u16string_view text);
// Whether RemoveOuterBraces would take a pair of braces off the text.
bool HasOuterBraces(std::u16string_view text);
// RemoveOuterBraces done in place.
void StripOuterBraces(std::u16string& text);

// The text begins with the prefix, ASCII letters compared without regard to case.
bool StartsWithText(std::u16string_view prefix, std::u16string_view text);

// False when the body already opens one of the starred display environments (gather*,
// multline*, eqnarray*, align*, alignat*), true otherwise.
bool NeedsMathEnvironment(std::u16string_view body);

}  // namespace formulant
