// The inter-atom spaces that a matrix puts across the boundaries of cells set without a
// column gap: TeX's table of spaces between atom classes, in mu.
#include "atoms/kinds/matrix/matrix.h"

namespace formulant {

namespace {

struct TBoundarySpace {
  int8_t Mu;
  bool AllStyles;  // also in script and script-script styles
};

constexpr TBoundarySpace _ = {0, false};
constexpr TBoundarySpace T3 = {3, false};
constexpr TBoundarySpace T4 = {4, false};
constexpr TBoundarySpace T5 = {5, false};
constexpr TBoundarySpace A3 = {3, true};

// Rows: the left atom's class; columns: the right atom's class; both in the order Ord, Op,
// Bin, Rel, Open, Fence, Close, Punct, Inner, Space.
constexpr TBoundarySpace kBoundarySpaces[10][10] = {
    /* Ord   */ {_, A3, T4, T5, _, _, _, _, T3, _},
    /* Op    */ {A3, A3, _, T5, _, _, _, _, T3, _},
    /* Bin   */ {T4, T4, _, _, T4, T4, _, _, T4, _},
    /* Rel   */ {T5, T5, _, _, T5, T5, _, _, T5, _},
    /* Open  */ {_, _, _, _, _, _, _, _, _, _},
    /* Fence */ {_, _, _, _, _, _, _, _, _, _},
    /* Close */ {_, A3, T4, T5, _, _, _, _, T3, _},
    /* Punct */ {T3, T3, _, T3, T3, T3, T3, T3, T3, _},
    /* Inner */ {T3, A3, T4, T5, T3, _, _, T3, T3, _},
    /* Space */ {_, _, _, _, _, _, _, _, _, _},
};

}  // namespace

int32_t CellBoundarySpaceMu(TMathAtomClass ALeft, TMathAtomClass ARight, bool ATextOrDisplay) {
  const auto l = static_cast<size_t>(ALeft);
  const auto r = static_cast<size_t>(ARight);
  if (l >= 10 || r >= 10) return 0;
  const TBoundarySpace& space = kBoundarySpaces[l][r];
  return (space.AllStyles || ATextOrDisplay) ? space.Mu : 0;
}

}  // namespace formulant
