// TeX's table of inter-atom spacing (The TeXbook, chapter 18), in mu, with the fence class
// spaced like an opening one except after an inner atom.
#include "atoms/list/list_layout.h"

namespace formulant {

namespace {

constexpr int kClasses = 9;  // macOrd .. macInner

// Rows: the left atom's class at its right edge; columns: the right atom's class at its left
// edge, both in the order Ord, Op, Bin, Rel, Open, Fence, Close, Punct, Inner. A starred
// entry ({n, true}) applies only outside the script styles.
constexpr TInterAtomSpace kSpacing[kClasses][kClasses] = {
    //  Ord        Op         Bin        Rel        Open       Fence      Close      Punct      Inner
    {{0, false}, {3, false}, {4, true}, {5, true}, {0, false}, {0, false}, {0, false}, {0, false}, {3, true}},   // Ord
    {{3, false}, {3, false}, {0, false}, {5, true}, {0, false}, {0, false}, {0, false}, {0, false}, {3, true}},  // Op
    {{4, true}, {4, true}, {0, false}, {0, false}, {4, true}, {4, true}, {0, false}, {0, false}, {4, true}},     // Bin
    {{5, true}, {5, true}, {0, false}, {0, false}, {5, true}, {5, true}, {0, false}, {0, false}, {5, true}},     // Rel
    {{0, false}, {0, false}, {0, false}, {0, false}, {0, false}, {0, false}, {0, false}, {0, false}, {0, false}},  // Open
    {{0, false}, {0, false}, {0, false}, {0, false}, {0, false}, {0, false}, {0, false}, {0, false}, {0, false}},  // Fence
    {{0, false}, {3, false}, {4, true}, {5, true}, {0, false}, {0, false}, {0, false}, {0, false}, {3, true}},   // Close
    {{3, true}, {3, true}, {0, false}, {3, true}, {3, true}, {3, true}, {3, true}, {3, true}, {3, true}},        // Punct
    {{3, true}, {3, false}, {4, true}, {5, true}, {3, true}, {0, false}, {0, false}, {3, true}, {3, true}},      // Inner
};

}  // namespace

TInterAtomSpace InterAtomSpaceEntry(TMathAtomClass ALeft, TMathAtomClass ARight) {
  const auto l = static_cast<int>(ALeft);
  const auto r = static_cast<int>(ARight);
  if (l < 0 || l >= kClasses || r < 0 || r >= kClasses) return {};
  return kSpacing[l][r];
}

}  // namespace formulant
