/*
 * Passes the text to the shared UTF-16 converter.
 */
#include "tests/support/text.h"

#include "foundations/text/unicode.h"

namespace formulant::testing {

std::string U8(std::u16string_view AText) { return Utf16ToUtf8(AText); }

}  // namespace formulant::testing
