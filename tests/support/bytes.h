// Byte literals for the tests of stream data.
#pragma once

#include <initializer_list>

#include "foundations/core/math_stream.h"

namespace formulant::testing {

TBytes Bytes(std::initializer_list<int> AValues);
TBytes Concat(std::initializer_list<TBytes> AParts);
TBytes Concat(TBytes AFirst, const TBytes& ASecond);

}  // namespace formulant::testing
