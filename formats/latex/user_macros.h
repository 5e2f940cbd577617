// User macros: commands a program registers at run time, either as a text with #1 .. #9
// parameters or as a handler that computes LaTeX from the command's option and arguments.
// The command dictionary maps a macro's name to mftUserMacros with the macro id as ordinal;
// this dictionary maps the id to the macro. Registrations live for the whole run; they are
// made at start-up on the main thread and only read afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundations/text/math_error.h"

namespace formulant {

// A code macro's handler: the option text as written between the brackets and the argument
// texts without their braces; gives the LaTeX read in place of the command.
using TUserDefinedMacroProc = std::u16string (*)(const std::u16string& optional,
                                                 const std::vector<std::u16string>& params);

struct TUserDefinedMacro {
  std::u16string MacroName;
  bool HaveOptions = false;
  int32_t NumberOfParameters = 0;
  bool NeedProcessMacro = false;         // kept with the record; the reader does not consult it
  TUserDefinedMacroProc Proc = nullptr;  // null for a text macro
  std::u16string Definition;             // the text of a text macro
};

// Raised when a macro cannot be registered.
class EMathUserMacroException : public EMathException {
 public:
  using EMathException::EMathException;
};

// The program-wide dictionary by macro id, and the id the next registration takes (from 1).
std::map<int32_t, TUserDefinedMacro>& UserMacros();
int32_t& NextUserMacroId();

// The macro's option rule and argument count; false with false and 0 for an unknown id.
bool GetUserMacroParams(int32_t id, bool& haveOptions, int32_t& numberOfParameters);
// A code macro's result (needExpand false), a text macro's definition (needExpand true: the
// reader substitutes the parameters), or an empty text for an unknown id.
void ExpandUserMacro(int32_t id, const std::u16string& optional, const std::vector<std::u16string>& params,
                     std::u16string& text, bool& needExpand);

// Adds name -> (mftUserMacros, id) to the command dictionary unless the name is there
// already (a built-in command or an earlier macro); true when it was added.
bool RegisterMacroFunctionName(std::u16string_view name, int32_t id);
// Registers a macro under the next id and gives the id; a name the command dictionary holds
// already raises EMathUserMacroException (meAlreadyRegisterFunction), a negative parameter
// count EMathDebugException.
int32_t RegisterUserMacro(const TUserDefinedMacro& macro);
int32_t RegisterCodeMacro(std::u16string_view name, bool haveOptions, int32_t numberOfParameters,
                          TUserDefinedMacroProc proc);
int32_t RegisterTextMacro(std::u16string_view name, bool haveOptions, int32_t numberOfParameters,
                          std::u16string_view definition);

}  // namespace formulant
