// Big operators of a code point and a stretch, for the tests of the function kinds.
#pragma once

#include <cstdint>
#include <memory>

#include "atoms/kinds/function/function.h"

namespace formulant::testing {

inline std::unique_ptr<TMathBigOpAtom> BigOp(uint32_t ACode, TMathStretchType AStretch = TMathStretchType::mstDefault) {
  auto op = TMathBigOpAtom::CreateAtom(nullptr, ACode);
  op->SetStretch(AStretch);
  return op;
}

}  // namespace formulant::testing
