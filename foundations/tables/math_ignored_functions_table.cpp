// Commands the LaTeX reader skips together with their arguments.
#include <iterator>

#include "foundations/tables/math_tables.h"

namespace formulant {

constinit const TIgnoredFunction MathIgnoredFunctions[] = {
    {u"tag", false, 1},
    {u"notag", false, 0},
    {u"nonumber", false, 0},
    {u"label", false, 1},
    {u"eqref", false, 1},
    {u"ref", false, 1},
    {u"skew", false, 1},
    {u"relax", false, 0},
};
static_assert(std::size(MathIgnoredFunctions) == kMathIgnoredFunctionCount);

}  // namespace formulant
