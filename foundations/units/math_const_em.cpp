// Default values of the layout constants in 1/2048 em, in the order of TMathConst.
#include <iterator>

#include "foundations/units/math_const_table.h"

namespace formulant {

namespace {

constexpr double kEm2048[] = {
    976,  1250, 85,   750,  460,  239,  418,    320,  760,    300,  765,  500,  133,
    1240, 133,  585,  1200, 133,  1030, 133,    133,  800,    133,  940,  770,  400,
    133,  166,  133,  133,  -640, 345,  133,    133,  345,    133,  133,  1600, 1180,
    133,  133,  2401, 400,  2401, 2401, 1200.5, 133,  1200.5, 133,  133,  2401,
};
static_assert(std::size(kEm2048) == kMathConstCount);

}  // namespace

double MathConstEm(TMathConst c) {
  auto i = static_cast<size_t>(c);
  return i < std::size(kEm2048) ? kEm2048[i] / 2048.0 : 0.0;
}

}  // namespace formulant
