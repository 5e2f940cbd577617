// Atom records in the native stream: the present flag, the class tag and the atom's data
// (base data first, then the kind's own fields). Also the checks every kind's reader uses:
// nesting depth, code points and item counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundations/core/math_stream.h"

namespace formulant {

class TMathAtom;

// Writes the present flag and, for an atom, its tag and data.
void StoreAtom(TMathWriter& AWriter, const TMathAtom* AAtom);
// Reads one record: nullptr for an absent atom, else a new atom (owner nullptr) of the
// class the tag names. Damage raises EMathReadException and frees whatever was read.
std::unique_ptr<TMathAtom> LoadAtom(TMathReader& AReader);
// The number of bytes StoreAtom writes.
size_t SizeOfAtom(const TMathAtom* AAtom);

// Counts one level of atom nesting while reading; raises EMathReadException ("nested too
// deeply") past kMaxAtomNestingDepth. LoadAtom holds one per atom; a reader that reads an
// atom's data without LoadAtom (a document's root list) holds one itself.
class TAtomNestingGuard {
 public:
  TAtomNestingGuard();
  ~TAtomNestingGuard();
  TAtomNestingGuard(const TAtomNestingGuard&) = delete;
  TAtomNestingGuard& operator=(const TAtomNestingGuard&) = delete;
};

// The levels of atom records the stream nests for AAtom and everything it holds (an atom
// alone is 1), and the level of AAtom in its tree (a root is 1): a tree whose root's height
// passes kMaxAtomNestingDepth would be saved but never read back.
int32_t NestingHeight(TMathAtom& AAtom);
int32_t NestingLevel(const TMathAtom& AAtom);

// A stored code point (4 raw bytes); surrogates and values past U+10FFFF are damage.
uint32_t ReadCodePoint(TMathReader& AReader);
// An item count (Integer value) that the remaining bytes can hold, each record taking at
// least one byte; a negative or larger count is damage.
int32_t ReadItemCount(TMathReader& AReader);
// A raw property-set byte; bits past the set's members are damage.
uint8_t ReadSetByte(TMathReader& AReader, int AMemberCount);

}  // namespace formulant
