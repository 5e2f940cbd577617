/*
 * Builds the reader's exceptions and throws them: the raising functions go through the factories,
 * which turn an error identity into its message text before the constructor stores identity and
 * position beside it.
 */
#include "formats/latex/latex_parser_exception.h"

#include <utility>

namespace formulant {

EMathParserException::EMathParserException(TMathErrorId id, std::u16string message, int32_t position)
    : EMathException(std::move(message)), FErrorId(id), FPosition(position) {}

EMathParserException EMathParserException::CreateErr(TMathErrorId id, int32_t position) {
  return EMathParserException(id, MathErrorText(id), position);
}

EMathParserException EMathParserException::CreateErrFmt(TMathErrorId id, std::initializer_list<TFormatArg> args,
                                                        int32_t position) {
  return EMathParserException(id, FormatMathMessage(MathErrorText(id), args), position);
}

void RaiseParserError(TMathErrorId id, int32_t position) { throw EMathParserException::CreateErr(id, position); }

// The view is copied into a string that serves as the message's single argument; a pattern needing
// more arguments has to go through CreateErrFmt directly.
void RaiseParserError(TMathErrorId id, std::u16string_view text, int32_t position) {
  throw EMathParserException::CreateErrFmt(id, {std::u16string(text)}, position);
}

}  // namespace formulant
