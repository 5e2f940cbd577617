// The state of one OMML export, handed down the writers of every atom: the document's helper
// for links, and what the writers keep while they write (the run properties of the font and
// size in use, the row writer's vectors). One is made at the top of an export and lives as
// long as it; nothing of it outlives the export.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <utility>

#include "atoms/core/export_types.h"

namespace formulant {

struct TOMMLListScratch;

inline constexpr size_t kOMMLScriptTypeCount = static_cast<size_t>(TOMMLSciptType::ostMonospace) + 1;
inline constexpr size_t kOMMLStyleTypeCount = static_cast<size_t>(TOMMLStyleType::oltNormal) + 1;

// The word-processing run properties of a run without a look of its own, for one font and
// equation size: the opening with the fonts element, the whole properties, and the whole
// properties of a top atom's run (with the size). Runs mostly share one font and size: the
// texts of the last ones asked for are kept.
struct TOMMLPlainWordRun {
  std::u16string Font;
  int32_t FontsizeDouble = 0;
  std::u16string Opening;
  std::u16string Plain;
  std::u16string Top;
  // The control properties of a structure without a look of its own, plain and of a top atom.
  std::u16string PlainControl;
  std::u16string TopControl;
  // The whole opening of a plain run ("<m:r>", the math and the word-processing run
  // properties) for each script and style type, as a plain run (0) and a top atom's run (1),
  // made when first asked for. An entry counts only when it was made for the current font
  // and size: its generation is the current one.
  uint64_t Generation = 0;
  std::array<std::pair<uint64_t, std::u16string>, kOMMLScriptTypeCount * kOMMLStyleTypeCount * 2> RunStarts;
};

class TOMMLWriter {
 public:
  // AHelper (may be nullptr) names the document's links.
  explicit TOMMLWriter(TOMMLDocumentWriterHelper* AHelper);
  ~TOMMLWriter();
  TOMMLWriter(const TOMMLWriter&) = delete;
  TOMMLWriter& operator=(const TOMMLWriter&) = delete;

  TOMMLDocumentWriterHelper* Helper() const { return FHelper; }
  // The plain run properties last made (for any font and size; the caller checks and remakes).
  TOMMLPlainWordRun& PlainWordRun() { return FPlainWordRun; }
  // The vectors the row writer borrows, made when first asked for.
  TOMMLListScratch& ListScratch();

 private:
  // The memory the row writer's vectors take their room from: a block of the writer itself,
  // then the heap; all of it is given back when the export ends.
  static constexpr size_t kMemoryBlock = 4096;
  alignas(std::max_align_t) std::byte FMemoryBlock[kMemoryBlock];
  std::pmr::monotonic_buffer_resource FMemory{FMemoryBlock, kMemoryBlock};
  TOMMLDocumentWriterHelper* FHelper;
  TOMMLPlainWordRun FPlainWordRun;
  std::unique_ptr<TOMMLListScratch> FListScratch;
};

}  // namespace formulant
