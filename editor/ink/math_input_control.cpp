/*
 * Keeps the process's single control factory in a function-local static, built on first use, so
 * installing it does not depend on static initialisation order.
 */
#include "editor/ink/math_input_control.h"

#include <utility>

namespace formulant {

namespace {

TMathInputControlFactory& Factory() {
  static TMathInputControlFactory factory;
  return factory;
}

}  // namespace

void SetMathInputControlFactory(TMathInputControlFactory AFactory) { Factory() = std::move(AFactory); }

const TMathInputControlFactory& MathInputControlFactory() { return Factory(); }

bool IsMathInputPanelSupported() { return static_cast<bool>(Factory()); }

}  // namespace formulant
