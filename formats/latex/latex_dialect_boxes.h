// The boxes and tokens the MathJax dialect writes, read as the native commands that build the
// same atoms.
#pragma once

#include <string>
#include <string_view>

namespace formulant {

// \enclose{notation}[attributes]{body} without its body: the notation words (comma
// separated, as MathML's menclose names them) become the marks of \boxed, "radical" a \sqrt
// around it; the attribute mathcolor gives the lines their colour, mathbackground the
// background. The innermost argument (of \boxed, else of \sqrt, else a group) is left empty
// for the body, which the reader reads where it stands: a copy of it in the text would make
// nested boxes expand to text that grows with the square of their depth.
std::u16string EncloseAsNative(std::u16string_view notation, std::u16string_view attributes);

// \bbox[options]{body}: a colour among the options is the background. Padding and border
// options have no native form and are left out.
std::u16string BBoxAsNative(std::u16string_view options, std::u16string_view body);

// \mmlToken{element}[attributes]{text}: the text (characters and numeric character
// references) in the alphabet of the attribute mathvariant; other attributes are left out.
std::u16string MmlTokenAsNative(std::u16string_view attributes, std::u16string_view text);

}  // namespace formulant
