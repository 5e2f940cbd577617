// The LaTeX reader's exception: the message of an error identity and the 1-based position,
// in UTF-16 units, of the offending character in the whole text given to the reader.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "foundations/text/math_error.h"

namespace formulant {

class EMathParserException : public EMathException {
 public:
  EMathParserException(TMathErrorId id, std::u16string message, int32_t position);

  // The identity's message pattern as it stands (GetMathErrorText).
  static EMathParserException CreateErr(TMathErrorId id, int32_t position);
  // The identity's message pattern formatted with the arguments.
  static EMathParserException CreateErrFmt(TMathErrorId id, std::initializer_list<TFormatArg> args, int32_t position);

  int32_t Position() const noexcept { return FPosition; }
  TMathErrorId ErrorId() const noexcept { return FErrorId; }

 private:
  TMathErrorId FErrorId;
  int32_t FPosition;
};

// Throws the error at a position; with `text` as the argument of the message.
[[noreturn]] void RaiseParserError(TMathErrorId id, int32_t position);
[[noreturn]] void RaiseParserError(TMathErrorId id, std::u16string_view text, int32_t position);

}  // namespace formulant
