/*
 * Builds and reads whole native streams for files and the clipboard. Both writers go through the
 * same steps: head, blocks with open sizes, end block, then the sizes patched into the taken
 * bytes. Both loaders share one block loop, which differs by stream kind only in whether a
 * properties block is loaded or passed over.
 */
#include "formats/container/native_container.h"

#include "formats/container/native_blocks.h"

namespace formulant {

namespace {

enum class TStreamKind { File, Clipboard };

// Rejects a payload longer than what its loader read; a shorter one already fails inside the
// bounded reader.
void ExpectConsumed(const TMathReader& APayload) {
  if (!APayload.AtEnd()) TMathReader::Fail();
}

// AProperties may be null only for a clipboard stream, since the File kind alone dereferences it.
// It is filled in place, so a failure in a later block leaves it loaded.
TNativeFileContent ReadBlocks(std::span<const uint8_t> AStream, TStreamKind AKind, TCustomEquationProperties* AProperties) {
  TMathReader reader(AStream);
  ReadNativeHead(reader);  // the version: any value is accepted

  TNativeFileContent result;
  for (;;) {
    TMathBlockRecord block = TMathBlockRecord::Read(reader);
    // Tested before the payload is taken, so the end block's size plays no part.
    if (block.BlockType == TMathBlockType::mbtEndData) break;
    TMathReader payload = TakeBlockPayload(reader, AStream, block);
    switch (block.BlockType) {
      case TMathBlockType::mbtProperties:
        // Leaves the switch, not the loop. The payload was already taken, so the outer reader
        // stands at the next header.
        if (AKind != TStreamKind::File) break;
        LoadPropertiesPayload(payload, *AProperties, result.Settings);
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
        // Single content ends the reading at once: blocks behind it are not looked at, and it wins
        // over any paragraph content before it. Paragraph content lets the loop go on instead.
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
  WriteNativeHead(writer);
  TNativeBlockWriter properties(writer, TMathBlockType::mbtProperties);
  StorePropertiesPayload(writer, AProperties, ASettings);
  properties.Close();
  TNativeBlockWriter content(writer, TMathBlockType::mbtSingleContent);
  AContent.StoreData(writer);
  content.Close();
  WriteNativeEnd(writer);
  // Patching needs the finished bytes, so it comes after TakeBytes; the noted header offsets still
  // hold because the stream starts at 0.
  TBytes stream = writer.TakeBytes();
  properties.Patch(stream);
  content.Patch(stream);
  return stream;
}

TBytes StoreClipboardDocument(const TMathDocument* ADocument) {
  TMathWriter writer;
  WriteNativeHead(writer);
  if (!ADocument) {
    WriteNativeEnd(writer);
    return writer.TakeBytes();
  }
  TNativeBlockWriter content(writer, TMathBlockType::mbtSingleContent);
  ADocument->StoreData(writer);
  content.Close();
  WriteNativeEnd(writer);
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
