// The native stream that files (".eqx") and the clipboard carry: the four signature bytes,
// the 16-bit stream version, then blocks, each an eight-byte header and its payload, up to
// the end block. A file holds the properties block, a content block and the end block; a
// clipboard stream only the content block and the end block.
//
// Block sizes come from outside and are checked before use: a negative size, one past the
// end of the stream, or a payload that does not take exactly its size raises
// EMathReadException, as do a wrong signature and a stream that ends before its end block.
// Reading never changes anything the caller holds: it fills new objects, which the caller
// applies once the whole stream was read.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "atoms/core/documents.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/math_stream.h"
#include "foundations/units/tex_size.h"

namespace formulant {

// "KVLR" as one little-endian 32-bit value.
inline constexpr uint32_t MathStreamSignature = 0x524C564Bu;
// The stream version that writers put after the signature; readers ignore the value.
inline constexpr uint16_t MathStreamDataVersion = 256;

// The values of a file's properties block beside the equation properties.
struct TNativeFileSettings {
  // True when the document width is infinite; False leaves the reader's width type alone.
  bool InfinityWidth = false;
  TTeXSize DocumentWidth;
  bool DisplayInline = false;
};

// A whole native file: the equation properties, the settings, and AContent (the editing
// document, whose payload ends with the selection) as the single content block.
TBytes StoreNativeFile(const TCustomEquationProperties& AProperties, const TNativeFileSettings& ASettings,
                       const TMathBaseClass& AContent);
// A clipboard stream: the document's content block when one is given, then the end block.
TBytes StoreClipboardDocument(const TMathDocument* ADocument);

// What a native file held. Document is null when the file had no content block; the
// properties and settings are only meaningful when HasProperties.
struct TNativeFileContent {
  std::unique_ptr<TMathDocument> Document;
  bool HasProperties = false;
  TNativeFileSettings Settings;
};

// Reads a native file. The properties block is loaded into AProperties, which the caller
// passes fresh and copies into its own properties only when the read succeeded.
TNativeFileContent LoadNativeFile(std::span<const uint8_t> AStream, TCustomEquationProperties& AProperties);
// Reads a clipboard stream (a properties block is skipped, and so is the selection behind
// an editing document's content); null when it holds no content.
std::unique_ptr<TMathDocument> LoadClipboardDocument(std::span<const uint8_t> AStream);

}  // namespace formulant
