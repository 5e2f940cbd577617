// The pieces of the native stream that every framing shares: the signature and version at
// the head, block writers that patch their own size, the payload of a block as a bounded
// reader of its own, the end block, and the payload of a properties block.
#pragma once

#include <cstdint>
#include <span>

#include "formats/container/native_container.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/math_stream.h"

namespace formulant {

// The signature and the stream version.
void WriteNativeHead(TMathWriter& AWriter);
// Checks the signature (EMathReadException on a mismatch) and gives the version, whatever
// its value.
uint16_t ReadNativeHead(TMathReader& AReader);
void WriteNativeEnd(TMathWriter& AWriter);

// A block written straight into the stream: its header with the size left open, then the
// payload. Close notes how many bytes the payload took and Patch puts that size into the
// finished stream, so a header never disagrees with its payload.
class TNativeBlockWriter {
 public:
  TNativeBlockWriter(TMathWriter& AWriter, TMathBlockType AType);
  void Close();
  void Patch(TBytes& AStream) const;

 private:
  TMathWriter& FWriter;
  size_t FHeader;
  size_t FSize = 0;
};

// The payload of the block whose header was just read, as a reader of its own; the outer
// reader moves to the block's end. A negative size or one past the end of the stream raises
// EMathReadException.
TMathReader TakeBlockPayload(TMathReader& AReader, std::span<const uint8_t> AStream, const TMathBlockRecord& ABlock);

// The properties block's payload: the equation properties, then the settings.
void StorePropertiesPayload(TMathWriter& AWriter, const TCustomEquationProperties& AProperties,
                            const TNativeFileSettings& ASettings);
void LoadPropertiesPayload(TMathReader& APayload, TCustomEquationProperties& AProperties,
                           TNativeFileSettings& ASettings);

}  // namespace formulant
