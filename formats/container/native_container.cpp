#include "formats/container/native_container.h"

#include <limits>
#include <stdexcept>

namespace formulant {

namespace {

enum class TStreamKind { File, Clipboard };

// A block written straight into the stream: its header with the size left open, then the
// payload. Close notes how many bytes the payload took and Patch puts that size into the
// finished stream, so a header never disagrees with its payload.
class TBlockWriter {
 public:
  TBlockWriter(TMathWriter& AWriter, TMathBlockType AType) : FWriter(AWriter), FHeader(AWriter.Position()) {
    TMathBlockRecord::Create(AType, 0).Write(AWriter);
  }
  void Close() {
    FSize = FWriter.Position() - FHeader - TMathBlockRecord::kByteSize;
    if (FSize > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
      throw std::length_error("The formula is too large for the native stream.");
  }
  void Patch(TBytes& AStream) const {
    for (size_t i = 0; i < 4; ++i) AStream[FHeader + 4 + i] = static_cast<uint8_t>(FSize >> (8 * i));
  }

 private:
  TMathWriter& FWriter;
  size_t FHeader;
  size_t FSize = 0;
};

void WriteHead(TMathWriter& AWriter) {
  AWriter.WriteUInt32(MathStreamSignature);
  AWriter.WriteUInt16(MathStreamDataVersion);
}

void WriteEnd(TMathWriter& AWriter) { TMathBlockRecord::Create(TMathBlockType::mbtEndData, 0).Write(AWriter); }

// The payload of the next block as a reader of its own; the outer reader moves past it.
TMathReader TakePayload(TMathReader& AReader, std::span<const uint8_t> AStream, const TMathBlockRecord& ABlock) {
  if (ABlock.Size < 0 || static_cast<size_t>(ABlock.Size) > AReader.Remaining()) TMathReader::Fail();
  TMathReader payload(AStream.subspan(AReader.Position(), static_cast<size_t>(ABlock.Size)));
  AReader.Skip(static_cast<size_t>(ABlock.Size));
  return payload;
}

void ExpectConsumed(const TMathReader& APayload) {
  if (!APayload.AtEnd()) TMathReader::Fail();
}

TNativeFileContent ReadBlocks(std::span<const uint8_t> AStream, TStreamKind AKind, TCustomEquationProperties* AProperties) {
  TMathReader reader(AStream);
  if (reader.ReadUInt32() != MathStreamSignature) TMathReader::Fail();
  reader.ReadUInt16();  // the version: any value is accepted

  TNativeFileContent result;
  for (;;) {
    TMathBlockRecord block = TMathBlockRecord::Read(reader);
    if (block.BlockType == TMathBlockType::mbtEndData) break;
    TMathReader payload = TakePayload(reader, AStream, block);
    switch (block.BlockType) {
      case TMathBlockType::mbtProperties:
        if (AKind != TStreamKind::File) break;
        AProperties->LoadData(payload);
        result.Settings.InfinityWidth = payload.ReadBoolean();
        result.Settings.DocumentWidth.LoadData(payload);
        result.Settings.DisplayInline = payload.ReadBoolean();
        ExpectConsumed(payload);
        result.HasProperties = true;
        break;
      case TMathBlockType::mbtSingleContent: {
        auto document = std::make_unique<TMathDocument>();
        document->LoadData(payload);
        // An editing document's payload (a file's) ends with the selection, which is not
        // restored.
        if (!payload.AtEnd()) {
          payload.ReadInteger();
          payload.ReadInteger();
        }
        ExpectConsumed(payload);
        result.Document = std::move(document);
        return result;
      }
      case TMathBlockType::mbtParaContent: {
        TMathParaDocument paragraphs;
        paragraphs.LoadData(payload);
        ExpectConsumed(payload);
        auto document = std::make_unique<TMathDocument>();
        document->Assign(paragraphs);
        result.Document = std::move(document);  // a later content block replaces it
        break;
      }
      default:
        break;  // skipped by its size
    }
  }
  return result;
}

}  // namespace

TBytes StoreNativeFile(const TCustomEquationProperties& AProperties, const TNativeFileSettings& ASettings,
                       const TMathBaseClass& AContent) {
  TMathWriter writer;
  WriteHead(writer);
  TBlockWriter properties(writer, TMathBlockType::mbtProperties);
  AProperties.StoreData(writer);
  writer.WriteBoolean(ASettings.InfinityWidth);
  ASettings.DocumentWidth.StoreData(writer);
  writer.WriteBoolean(ASettings.DisplayInline);
  properties.Close();
  TBlockWriter content(writer, TMathBlockType::mbtSingleContent);
  AContent.StoreData(writer);
  content.Close();
  WriteEnd(writer);
  TBytes stream = writer.TakeBytes();
  properties.Patch(stream);
  content.Patch(stream);
  return stream;
}

TBytes StoreClipboardDocument(const TMathDocument* ADocument) {
  TMathWriter writer;
  WriteHead(writer);
  if (!ADocument) {
    WriteEnd(writer);
    return writer.TakeBytes();
  }
  TBlockWriter content(writer, TMathBlockType::mbtSingleContent);
  ADocument->StoreData(writer);
  content.Close();
  WriteEnd(writer);
  TBytes stream = writer.TakeBytes();
  content.Patch(stream);
  return stream;
}

TNativeFileContent LoadNativeFile(std::span<const uint8_t> AStream, TCustomEquationProperties& AProperties) {
  return ReadBlocks(AStream, TStreamKind::File, &AProperties);
}

std::unique_ptr<TMathDocument> LoadClipboardDocument(std::span<const uint8_t> AStream) {
  return ReadBlocks(AStream, TStreamKind::Clipboard, nullptr).Document;
}

}  // namespace formulant
