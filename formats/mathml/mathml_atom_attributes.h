// What a MathML element gives the atom its reader built: the common attributes (href,
// mathcolor, mathbackground) and the token style (mathvariant, mathsize). A null atom
// takes nothing, and its element's values are then not examined. Also the wrapping of a
// script element's base that already carries scripts.
#pragma once

#include <memory>

#include "atoms/core/math_atom.h"
#include "formats/mathml/mathml_style.h"
#include "platform/xml_document.h"

namespace formulant {

// href becomes the atom's hyperlink; mathcolor (a colour name, "#RGB" or "#RRGGBB") its
// colour, which for an atom with a hyperlink is the link colour; mathbackground (the same,
// or "transparent") its background. A colour that does not read raises EMathMLException
// "Invalid color "<value>"".
void ApplyCommonAttributes(const platform::XmlNode& node, TMathAtom* atom);
// The same, but only where the atom has no value of its own yet: href when it has no
// hyperlink, mathcolor while it inherits its colour, mathbackground while it inherits its
// background (what a table row gives its cells).
void ApplyInheritedCommonAttributes(const platform::XmlNode& node, TMathAtom* atom);
// The variant and size that the style gives (SetVariant, SetAtomSize).
void ApplyTokenStyle(TMathAtom* atom, const TMStyleProperties& style);

// The TeX class our own writer marks tokens and class rows with (fml-texclass="ord" ...):
// true with the class for one of the nine class names; AVCenter for "vcenter". False when
// the element has no such attribute or another value.
bool ReadTeXClassAttribute(const platform::XmlNode& node, TMathAtomClass& atomClass, bool& vcenter);
// The class of one of those nine names; false for any other word.
bool TeXClassOfName(std::u16string_view name, TMathAtomClass& atomClass);

// The base a script element hangs its scripts on: the atom itself, or, when it already has
// post-scripts (`post`) or pre-scripts (`pre`) of its own, a new atom list holding it, so
// that those scripts are kept. nullptr stays nullptr.
std::unique_ptr<TMathAtom> WrapScriptedBase(std::unique_ptr<TMathAtom> atom, bool post, bool pre);

}  // namespace formulant
