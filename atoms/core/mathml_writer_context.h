// The state of one MathML export, handed down the writers of every atom: the flavour, the
// space of the row item being written, and what the writers keep while they write (length
// texts, character look-ups, the row writer's vectors). One is made at the top of an export
// and lives as long as it; nothing of it outlives the export.
#pragma once

#include <array>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string>

#include "foundations/units/mathml_size.h"

namespace formulant {

class TMathAtom;
struct TMathMLOperatorSpace;
struct TMathMLListScratch;

class TMathMLWriter {
 public:
  // AOfficeStyle: the office flavour, else the classic one.
  explicit TMathMLWriter(bool AOfficeStyle);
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

  // ---- kept texts and look-ups ----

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
  // The memory the row writer's vectors take their room from: a block of the writer itself,
  // then the heap; all of it is given back when the export ends.
  static constexpr size_t kMemoryBlock = 8192;
  alignas(std::max_align_t) std::byte FMemoryBlock[kMemoryBlock];
  std::pmr::monotonic_buffer_resource FMemory{FMemoryBlock, kMemoryBlock};
  bool FOffice;
  const TMathMLOperatorSpace* FItemSpace = nullptr;
  std::array<TKeptLength, 16> FLengths{};
  std::array<TKeptChar, 64> FChars{};
  std::unique_ptr<TMathMLListScratch> FListScratch;
};

}  // namespace formulant
