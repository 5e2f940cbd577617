// The state of a MathML export, handed down the writers of every atom, and the cache of what
// its writers keep, which a caller may keep across exports.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundations/units/mathml_size.h"

namespace formulant {

class TMathAtom;
struct TMathMLOperatorSpace;
struct TMathMLListScratch;

// What the MathML writers keep while they write: length texts, character look-ups and the
// row writer's vectors. It changes no output: a writer without one makes its own for its
// export; a caller that writes many formulas keeps one and hands it to each export, so that
// the texts and the room made for one formula serve the next. One cache serves one export at a
// time (exports nested inside it included), on one thread.
class TMathMLWriterCache {
 public:
  TMathMLWriterCache();
  ~TMathMLWriterCache();
  TMathMLWriterCache(const TMathMLWriterCache&) = delete;
  TMathMLWriterCache& operator=(const TMathMLWriterCache&) = delete;

  // A length text made before, kept in the slot its length and flags pick.
  struct TKeptLength {
    uint64_t Value = 0;
    TMathValueType Type{};
    TMathMLUnit Unit{};
    uint8_t Flags = 0;  // bit 0: made; bit 1: office; bit 2: padded
    std::u16string Text;
  };
  TKeptLength& KeptLength(size_t ASlot) { return FLengths[ASlot % FLengths.size()]; }

  // A character's look-up made before (beyond the table of the character writers), kept in
  // the slot its low bits pick; code 0 is an empty slot.
  struct TKeptChar {
    uint32_t Code = 0;
    bool Symbol = false;
    bool SlantedAlone = false;
  };
  TKeptChar& KeptChar(uint32_t ACode) { return FChars[ACode % FChars.size()]; }

  // The vectors the row writer borrows, made when first asked for.
  TMathMLListScratch& ListScratch();

 private:
  std::array<TKeptLength, 16> FLengths{};
  std::array<TKeptChar, 64> FChars{};
  std::unique_ptr<TMathMLListScratch> FListScratch;
};

// The state of one MathML export, handed down the writers of every atom: the flavour, the
// space of the row item being written, and the cache of what the writers keep.
class TMathMLWriter {
 public:
  // AOfficeStyle: the office flavour, else the classic one. ACache (may be nullptr): the cache
  // the caller keeps across exports; without one the writer makes its own when first asked.
  explicit TMathMLWriter(bool AOfficeStyle, TMathMLWriterCache* ACache = nullptr)
      : FOffice(AOfficeStyle), FCache(ACache) {}
  ~TMathMLWriter();
  TMathMLWriter(const TMathMLWriter&) = delete;
  TMathMLWriter& operator=(const TMathMLWriter&) = delete;

  bool Office() const { return FOffice; }

  // ---- the space of the row item being written ----

  // The explicit spacing that the classic flavour gives the operator a row writer is writing
  // now (nullptr for none); an operator asks for it as it writes itself (only the item told
  // has its space: an operator inside it has none).
  const TMathMLOperatorSpace* ItemSpace() const { return FItemSpace; }
  void SetItemSpace(const TMathMLOperatorSpace* ASpace) { FItemSpace = ASpace; }

  // ---- the fenced elements around the row being written ----
  // How many fenced elements that loose delimiters of the rows around it were written as
  // enclose the row being written: levels of the written formula that its atoms do not count.
  int32_t FencedLevels() const { return FFencedLevels; }
  void AddFencedLevels(int32_t ALevels) { FFencedLevels += ALevels; }

  // ---- the sizes in force ----
  // The atom the export starts from, and whether the export writes its look (a group of its
  // own) or leaves it out (a document's list, whose items carry the sizes). MathML states a
  // size against the one in force around it: each atom is written in its own size, so what
  // stands in an atom of the export is in that atom's size; what stands in the top atom is in
  // the normal size when the top's look is left out.
  void SetTop(const TMathAtom* ATop, bool ALookWritten) {
    FTop = ATop;
    FTopLookWritten = ALookWritten;
  }
  // The atom whose size is in force around AAtom's element (nullptr for the normal size).
  const TMathAtom* SizeOwner(const TMathAtom& AAtom) const;

  // ---- kept texts, look-ups and vectors ----

  TMathMLWriterCache& Cache() { return FCache ? *FCache : OwnCache(); }

 private:
  TMathMLWriterCache& OwnCache();

  bool FOffice;
  const TMathMLOperatorSpace* FItemSpace = nullptr;
  int32_t FFencedLevels = 0;
  const TMathAtom* FTop = nullptr;
  bool FTopLookWritten = false;
  TMathMLWriterCache* FCache;
  std::unique_ptr<TMathMLWriterCache> FOwnCache;
};

}  // namespace formulant
