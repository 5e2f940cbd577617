// Reading a formula file of any of the editor's three formats as what it holds: the content
// decides where it tells its format, else the name and the dialog's filter. The file actions
// and the other ways in share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "editor/control/math_edit_control.h"

namespace formulant {

// A formula file larger than this is not read.
inline constexpr size_t kMaxDocumentFileBytes = size_t{64} << 20;

// The format a file with these bytes is read in: the one its content tells (a native stream by
// its signature, XML as MathML, text in UTF-8 or UTF-16 as LaTeX), whatever the name and the
// filter; for other bytes the first of AFormats that is not MathML (which is markup), else the
// first of AFormats that is a format. mdffUndefine when there is none.
TMathDocumentFileFormat DocumentFileFormatOf(std::span<const uint8_t> ABytes,
                                             std::span<const TMathDocumentFileFormat> AFormats);

// Reads the bytes into the control in the format DocumentFileFormatOf gives, as the control's
// load of that format does: the same answers, exceptions and remembered file. AReadAs, when
// given, receives that format before the reading starts; mdffUndefine answers false.
bool LoadDocumentStream(TMathEditControlCore& AControl, const std::u16string& AFileName,
                        std::span<const uint8_t> AStream, std::span<const TMathDocumentFileFormat> AFormats,
                        TMathDocumentFileFormat* AReadAs = nullptr);
// The same for the file (platform::FileError when it cannot be read).
bool LoadDocumentFile(TMathEditControlCore& AControl, const std::u16string& AFileName,
                      std::span<const TMathDocumentFileFormat> AFormats, TMathDocumentFileFormat* AReadAs = nullptr);

// A LaTeX file's bytes read into the control, in the given encoding, else the byte-order
// mark's, else UTF-8.
bool LoadLatexDocumentStream(TMathEditControlCore& AControl, const std::u16string& AFileName,
                             std::span<const uint8_t> AStream, std::optional<TStreamEncoding> AEncoding);

}  // namespace formulant
