/*
 * Keeps the run-time macros reachable in two steps: the command dictionary leads from a name to an
 * id, and the map here from the id to the record. Registration fills both, the name first, and the
 * reader's lookups then need the id alone. The code and text variants just prepare a record and
 * pass it to RegisterUserMacro, which holds the checks for both.
 */
#include "formats/latex/user_macros.h"

#include "foundations/tables/math_functions.h"

namespace formulant {

std::map<int32_t, TUserDefinedMacro>& UserMacros() {
  // Created on the first call, so a registration made during static initialization of another
  // source file still finds the map constructed; the id counter below works the same way.
  static std::map<int32_t, TUserDefinedMacro> macros;
  return macros;
}

int32_t& NextUserMacroId() {
  static int32_t next = 1;
  return next;
}

bool GetUserMacroParams(int32_t id, bool& haveOptions, int32_t& numberOfParameters) {
  auto it = UserMacros().find(id);
  if (it == UserMacros().end()) {
    haveOptions = false;
    numberOfParameters = 0;
    return false;
  }
  haveOptions = it->second.HaveOptions;
  numberOfParameters = it->second.NumberOfParameters;
  return true;
}

void ExpandUserMacro(int32_t id, const std::u16string& optional, const std::vector<std::u16string>& params,
                     std::u16string& text, bool& needExpand) {
  text.clear();
  needExpand = false;
  auto it = UserMacros().find(id);
  if (it == UserMacros().end()) return;
  // The handler decides the kind of macro: when one is set, its result is taken and Definition is
  // ignored.
  if (it->second.Proc != nullptr) {
    text = it->second.Proc(optional, params);
  } else {
    text = it->second.Definition;
    needExpand = true;
  }
}

bool RegisterMacroFunctionName(std::u16string_view name, int32_t id) {
  return MathFunctions().Add(name, TMathFunctionTypeInfo::SetValue(TMathFunctionType::mftUserMacros, id));
}

int32_t RegisterUserMacro(const TUserDefinedMacro& macro) {
  if (macro.NumberOfParameters < 0) throw EMathDebugException(u"Invalid number of macro parameters");
  // A copy, not a reference, so the increment below leaves it alone: the first registration stores
  // and returns 1 while the counter moves on to 2.
  int32_t id = NextUserMacroId();
  // Claiming the name comes before the record is stored and the counter moves, so a duplicate name
  // throws with both unchanged and the next successful registration takes this same id.
  if (!RegisterMacroFunctionName(macro.MacroName, id))
    throw EMathUserMacroException(TMathErrorId::meAlreadyRegisterFunction, {macro.MacroName});
  UserMacros()[id] = macro;
  ++NextUserMacroId();
  return id;
}

namespace {

// A macro record with its name, option and parameter count.
TUserDefinedMacro MacroHead(std::u16string_view name, bool haveOptions, int32_t numberOfParameters) {
  TUserDefinedMacro macro;
  macro.MacroName = name;
  macro.HaveOptions = haveOptions;
  macro.NumberOfParameters = numberOfParameters;
  return macro;
}

}  // namespace

int32_t RegisterCodeMacro(std::u16string_view name, bool haveOptions, int32_t numberOfParameters,
                          TUserDefinedMacroProc proc) {
  TUserDefinedMacro macro = MacroHead(name, haveOptions, numberOfParameters);
  macro.Proc = proc;
  return RegisterUserMacro(macro);
}

int32_t RegisterTextMacro(std::u16string_view name, bool haveOptions, int32_t numberOfParameters,
                          std::u16string_view definition) {
  TUserDefinedMacro macro = MacroHead(name, haveOptions, numberOfParameters);
  macro.Definition = definition;
  return RegisterUserMacro(macro);
}

}  // namespace formulant
