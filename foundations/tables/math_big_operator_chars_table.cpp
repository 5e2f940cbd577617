// Characters drawn as big operators (sums, products, integrals of sets...).
#include <iterator>

#include "foundations/tables/math_tables.h"

namespace formulant {

constinit const uint32_t MathBigOperatorChars[] = {
    0x2211, 0x2A0A, 0x2A01, 0x2A10, 0x2A11, 0x2A12, 0x2A13, 0x2A14, 0x22C3, 0x2A03, 0x2A04, 0x22C0,
    0x22C1, 0x22C2, 0x2A00, 0x2A02, 0x2A05, 0x2A06, 0x2A07, 0x2A08, 0x2A09, 0x2AFC, 0x2AFF, 0x220F,
    0x2210,
};
static_assert(std::size(MathBigOperatorChars) == kMathBigOperatorCharCount);

}  // namespace formulant
