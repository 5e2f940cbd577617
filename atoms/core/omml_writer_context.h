// The state of an OMML export, handed down the writers of every atom, and the cache of what its
// writers keep, which a caller may keep across exports.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// What the OMML writers keep while they write: the plain run properties of the font and size
// in use and the row writer's vectors. It changes no output: a writer without one makes its
// own for its export; a caller that writes many formulas keeps one and hands it to each
// export, so that the texts and the room made for one formula serve the next. One cache serves
// one export at a time (exports nested inside it included), on one thread.
class TOMMLWriterCache {
 public:
  TOMMLWriterCache();
  ~TOMMLWriterCache();
  TOMMLWriterCache(const TOMMLWriterCache&) = delete;
  TOMMLWriterCache& operator=(const TOMMLWriterCache&) = delete;

  // The plain run properties last made (for any font and size; the caller checks and remakes).
  TOMMLPlainWordRun& PlainWordRun() { return FPlainWordRun; }
  // The vectors the row writer borrows, made when first asked for.
  TOMMLListScratch& ListScratch();

 private:
  TOMMLPlainWordRun FPlainWordRun;
  std::unique_ptr<TOMMLListScratch> FListScratch;
};

// The state of one OMML export, handed down the writers of every atom: the document's helper
// for links and the cache of what the writers keep.
class TOMMLWriter {
 public:
  // AHelper (may be nullptr) names the document's links. ACache (may be nullptr): the cache
  // the caller keeps across exports; without one the writer makes its own when first asked.
  explicit TOMMLWriter(TOMMLDocumentWriterHelper* AHelper, TOMMLWriterCache* ACache = nullptr)
      : FHelper(AHelper), FCache(ACache) {}
  ~TOMMLWriter();
  TOMMLWriter(const TOMMLWriter&) = delete;
  TOMMLWriter& operator=(const TOMMLWriter&) = delete;

  TOMMLDocumentWriterHelper* Helper() const { return FHelper; }
  TOMMLWriterCache& Cache() { return FCache ? *FCache : OwnCache(); }

  // Whether items stand before and after the list written next (a cell of a row of aligned
  // equations, its cells written as one row): its row takes them, and rows inside see none.
  void SetRowNeighbours(bool ABefore, bool AAfter) {
    FRowBefore = ABefore;
    FRowAfter = AAfter;
  }
  std::pair<bool, bool> TakeRowNeighbours() {
    return {std::exchange(FRowBefore, false), std::exchange(FRowAfter, false)};
  }

 private:
  TOMMLWriterCache& OwnCache();

  TOMMLDocumentWriterHelper* FHelper;
  TOMMLWriterCache* FCache;
  std::unique_ptr<TOMMLWriterCache> FOwnCache;
  bool FRowBefore = false;
  bool FRowAfter = false;
};

}  // namespace formulant
