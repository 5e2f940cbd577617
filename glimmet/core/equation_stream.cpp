// The equation's native stream: the signature and version, a properties block (unless
// StoreProperties is off), the content block, the blocks of the additional-block handler and
// the end block. Reading resumes behind every block by its size, so a payload that carries
// more than its reader takes (an editor file's selection) is passed over; a size that is
// negative or runs past the end is damage.
#include <memory>

#include "formats/container/native_blocks.h"
#include "glimmet/core/math_equation.h"
#include "platform/file_io.h"

namespace formulant {

namespace {

// A native file is never larger than this (bytes).
constexpr size_t kMaxNativeFileBytes = size_t{256} << 20;

}  // namespace

TBytes TMathEquation::StoreToStream() const {
  TMathWriter writer;
  WriteNativeHead(writer);
  // The block writers patch their sizes once the stream is whole.
  std::vector<TNativeBlockWriter> blocks;
  if (FStoreProperties) {
    blocks.emplace_back(writer, TMathBlockType::mbtProperties);
    StorePropertiesPayload(writer, *FProperties, {FInfinityWidth, FMaxWidth, FDisplayInline});
    blocks.back().Close();
  }
  if (FContent) {
    blocks.emplace_back(writer, FContent->ContentBlockType());
    FContent->StoreData(writer);
    blocks.back().Close();
  }
  OnWriteAdditionalBlock(*this, writer);
  WriteNativeEnd(writer);
  TBytes stream = writer.TakeBytes();
  for (const TNativeBlockWriter& block : blocks) block.Patch(stream);
  return stream;
}

void TMathEquation::LoadFromStream(std::span<const uint8_t> AStream) {
  TMathReader reader(AStream);
  ReadNativeHead(reader);  // the version is not tested

  // Everything is read into new objects and applied once the end block was reached.
  std::unique_ptr<TEquationProperties> properties;
  TNativeFileSettings settings;
  std::unique_ptr<TCustomMathContent> content;
  for (;;) {
    const TMathBlockRecord block = TMathBlockRecord::Read(reader);
    if (block.BlockType == TMathBlockType::mbtEndData) break;
    TMathReader payload = TakeBlockPayload(reader, AStream, block);
    switch (block.BlockType) {
      case TMathBlockType::mbtProperties:
        properties = std::make_unique<TEquationProperties>(FProperties->GetRootProperties());
        LoadPropertiesPayload(payload, *properties, settings);
        break;
      case TMathBlockType::mbtSingleContent:
      case TMathBlockType::mbtParaContent:
        // A later content block replaces an earlier one.
        content = CreateMathContent(block.BlockType == TMathBlockType::mbtSingleContent ? TMathContentKind::mckSingle
                                                                                        : TMathContentKind::mckMultiple,
                                    this);
        content->LoadData(payload);
        break;
      default:
        if (OnReadUnknownBlock) OnReadUnknownBlock(*this, payload, block);
        break;
    }
  }

  if (properties) {
    FInfinityWidth = settings.InfinityWidth;
    FMaxWidth = settings.DocumentWidth;
    FDisplayInline = settings.DisplayInline;
    FProperties->Assign(*properties);
  }
  FDpi = 0;
  if (content)
    InstallContent(std::move(content));
  else
    Changed();
}

void TMathEquation::LoadFromFile(const std::string& AUtf8Path) {
  const std::vector<uint8_t> bytes = platform::ReadWholeFile(AUtf8Path, kMaxNativeFileBytes);
  LoadFromStream(bytes);
}

void TMathEquation::StoreToFile(const std::string& AUtf8Path) const {
  platform::SaveFileAtomically(AUtf8Path, StoreToStream());
}

}  // namespace formulant
