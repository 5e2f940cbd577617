// The fuzz targets' entry functions. Each takes one input and returns 0; a fault shows as an
// uncaught exception, a failed check (abort) or a sanitizer report. The libFuzzer programs
// call one of them each; the replay program calls them on the committed corpora.
#pragma once

#include <cstddef>
#include <cstdint>

namespace formulant::fuzz {

int LatexReader(const uint8_t* AData, size_t ASize);
int MathMLReader(const uint8_t* AData, size_t ASize);
int NativeStream(const uint8_t* AData, size_t ASize);
int FontTables(const uint8_t* AData, size_t ASize);
int EditorCommands(const uint8_t* AData, size_t ASize);
int DocumentFiles(const uint8_t* AData, size_t ASize);

}  // namespace formulant::fuzz
