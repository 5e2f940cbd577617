/*
 * Finds the class name of an action at run time from its type information, and compares it with a
 * given name, either directly or through the action's object name.
 */
#include "ui/menus/action_class_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "ui/actions/math_action.h"

namespace formulant {

std::u16string ActionClassName(const TCustomMathAction& AAction) {
  const char* mangled = typeid(AAction).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence the free. If it fails, the mangled name
  // is used instead.
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                         std::free);
  std::string_view name = status == 0 && demangled ? std::string_view(demangled.get()) : std::string_view(mangled);
  // Only the class's own name counts, not its namespaces nor template arguments.
  if (const size_t angle = name.find('<'); angle != std::string_view::npos) name = name.substr(0, angle);
  // Template arguments are cut off first, as they can contain "::" too: "a::TB<c::TD>" becomes
  // "a::TB", then "TB".
  if (const size_t colons = name.rfind("::"); colons != std::string_view::npos) name = name.substr(colons + 2);
  return std::u16string(name.begin(), name.end());
}

bool IsActionOfClass(const TCustomMathAction& AAction, std::u16string_view AClassName) {
  if (AClassName.empty()) return false;
  if (ActionClassName(AAction) == AClassName) return true;
  // The module's instance name: "MathActionCut1" for TMathActionCut.
  if (!AClassName.starts_with(u'T')) return false;
  const std::u16string instance = AAction.objectName().toStdU16String();
  // The sizes agree because the missing T and the added 1 cancel out: both names in the example
  // have 14 characters.
  return instance.size() == AClassName.size() && instance.ends_with(u'1') &&
         std::u16string_view(instance).substr(0, instance.size() - 1) == AClassName.substr(1);
}

}  // namespace formulant
