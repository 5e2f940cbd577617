// Writers of the base atom: the LaTeX, MathML, OMML and text bodies.
#include "atoms/kinds/base_atom/base_atom.h"

#include <utility>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/base_atom/base_atom_layout.h"

namespace formulant {

std::u16string TMathBaseAtom::BaseToText() const { return FBase ? FBase->ToText() : std::u16string(); }

}  // namespace formulant
