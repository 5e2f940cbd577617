// The reason a file could not be opened, read or written, in the interface language: the
// system's error numbers that file work meets each have a text in the string table, as the
// system words them in English; any other number is named by its value.
#pragma once

#include <string>

namespace formulant {

// AError: the system's error number, or platform::kNotARegularFile.
std::u16string FileFailureReason(int AError);

}  // namespace formulant
