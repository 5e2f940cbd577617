// Reading formulas out of pasted or dropped text and MathML byte blocks, shared by the
// editor and the equation object.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "atoms/list/math_list.h"

namespace formulant {

// A MathML block larger than this is not read (bytes).
inline constexpr size_t kMaxPastedMathMLBytes = size_t{16} << 20;

// The text read as LaTeX with the fixed reading options. The reader's own error gives false
// (and no list); other exceptions pass on.
bool TryParseLatexList(std::u16string_view AText, std::unique_ptr<TMathAtomList>& AList);

// The text read as MathML. Text that is no XML, even after named entities are rewritten,
// and well-formed XML whose root is not a math element give false: such text is not
// MathML. The MathML reader's errors (EMathMLException) pass on. ADisplayInline, when
// given, receives whether the math element asked for inline display.
bool TryParseMathMLList(std::u16string_view AText, std::unique_ptr<TMathAtomList>& AList,
                        bool* ADisplayInline = nullptr);

// The text with "&", "<", ">" and the double quote written as the HTML references "&amp;",
// "&lt;", "&gt;" and "&quot;"; everything else unchanged. A LaTeX paste that fails is read
// once more in this form.
std::u16string HtmlEncode(std::u16string_view AText);

using TLatexListParser = bool (*)(std::u16string_view AText, std::unique_ptr<TMathAtomList>& AList);

// The LaTeX paste: the text as it stands, and when that fails its HTML-encoded form once more.
bool TryParsePastedLatex(std::u16string_view AText, std::unique_ptr<TMathAtomList>& AList,
                         TLatexListParser AParse = TryParseLatexList);

// A MathML byte block (a file or a clipboard format): loaded as XML bytes; when that fails,
// decoded in the encoding DetectStreamEncoding chooses, named entities rewritten, and loaded
// again. Blocks over kMaxPastedMathMLBytes, non-XML and non-MathML give false; the MathML
// reader's errors pass on. ADisplayInline as for TryParseMathMLList.
bool TryParseMathMLBytes(std::span<const uint8_t> ABytes, std::unique_ptr<TMathAtomList>& AList,
                         bool* ADisplayInline = nullptr);

}  // namespace formulant
