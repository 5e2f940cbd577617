// Which catalogue class an action is: the name of its own C++ class, or the name the action
// module gave the instance (the class name without its leading T, then "1").
#pragma once

#include <string>
#include <string_view>

namespace formulant {

class TCustomMathAction;

// The unqualified name of the action's own class ("TMathActionCut").
std::u16string ActionClassName(const TCustomMathAction& AAction);
// Whether the action is an instance of exactly that catalogue class (descendants do not count).
bool IsActionOfClass(const TCustomMathAction& AAction, std::u16string_view AClassName);

}  // namespace formulant
