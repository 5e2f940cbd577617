// An atom's own value of a property that it otherwise takes from its parent.
#pragma once

#include "atoms/core/math_atom.h"

namespace formulant::testing {

inline void OwnStyle(TMathAtom& AAtom, TMathStyle AStyle) {
  AAtom.SetParentStyle(false);
  AAtom.SetStyle(AStyle);
}
inline void OwnColor(TMathAtom& AAtom, TColor AColor) {
  AAtom.SetParentColor(false);
  AAtom.SetColor(AColor);
}
inline void OwnLinkColor(TMathAtom& AAtom, TColor AColor) {
  AAtom.SetParentHyperlinkColor(false);
  AAtom.SetHyperlinkColor(AColor);
}
inline void OwnBackground(TMathAtom& AAtom, TColor AColor) {
  AAtom.SetParentBackground(false);
  AAtom.SetBackground(AColor);
}

}  // namespace formulant::testing
