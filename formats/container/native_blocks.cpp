/*
 * Writes the native stream's head and blocks and reads them back under bounds checks. A block's
 * size is unknown while its payload is being written, so it goes out as zero: the writer object
 * remembers where the header began, Close measures the payload, and Patch fills the size in once
 * the stream's bytes have been taken. On reading, each payload becomes a bounded reader, so a
 * payload loader cannot run into the next block.
 */
#include "formats/container/native_blocks.h"

#include <limits>
#include <stdexcept>

namespace formulant {

void WriteNativeHead(TMathWriter& AWriter) {
  AWriter.WriteUInt32(MathStreamSignature);
  AWriter.WriteUInt16(MathStreamDataVersion);
}

uint16_t ReadNativeHead(TMathReader& AReader) {
  if (AReader.ReadUInt32() != MathStreamSignature) TMathReader::Fail();
  return AReader.ReadUInt16();
}

void WriteNativeEnd(TMathWriter& AWriter) { TMathBlockRecord::Create(TMathBlockType::mbtEndData, 0).Write(AWriter); }

TNativeBlockWriter::TNativeBlockWriter(TMathWriter& AWriter, TMathBlockType AType)
    : FWriter(AWriter), FHeader(AWriter.Position()) {
  TMathBlockRecord::Create(AType, 0).Write(AWriter);
}

void TNativeBlockWriter::Close() {
  // Call this right after the payload, before anything else is written, or the later bytes count
  // as payload. A header at 6 with the position now at 34 gives 34 - 6 - 8 = 20.
  FSize = FWriter.Position() - FHeader - TMathBlockRecord::kByteSize;
  if (FSize > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw std::length_error("The formula is too large for the native stream.");
}

void TNativeBlockWriter::Patch(TBytes& AStream) const {
  // The size is the header's second four bytes, low byte first: a header at 6 with size 20 puts
  // 20, 0, 0, 0 at 10 to 13.
  for (size_t i = 0; i < 4; ++i) AStream[FHeader + 4 + i] = static_cast<uint8_t>(FSize >> (8 * i));
}

TMathReader TakeBlockPayload(TMathReader& AReader, std::span<const uint8_t> AStream, const TMathBlockRecord& ABlock) {
  if (ABlock.Size < 0 || static_cast<size_t>(ABlock.Size) > AReader.Remaining()) TMathReader::Fail();
  // Position indexes AStream, so AStream must be the very bytes AReader reads, from their start.
  TMathReader payload(AStream.subspan(AReader.Position(), static_cast<size_t>(ABlock.Size)));
  AReader.Skip(static_cast<size_t>(ABlock.Size));
  return payload;
}

void StorePropertiesPayload(TMathWriter& AWriter, const TCustomEquationProperties& AProperties,
                            const TNativeFileSettings& ASettings) {
  AProperties.StoreData(AWriter);
  AWriter.WriteBoolean(ASettings.InfinityWidth);
  ASettings.DocumentWidth.StoreData(AWriter);
  AWriter.WriteBoolean(ASettings.DisplayInline);
}

void LoadPropertiesPayload(TMathReader& APayload, TCustomEquationProperties& AProperties,
                           TNativeFileSettings& ASettings) {
  // The fields carry no tags, so this order must match StorePropertiesPayload exactly.
  AProperties.LoadData(APayload);
  ASettings.InfinityWidth = APayload.ReadBoolean();
  ASettings.DocumentWidth.LoadData(APayload);
  ASettings.DisplayInline = APayload.ReadBoolean();
}

}  // namespace formulant
