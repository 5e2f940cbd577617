/*
 * Maps command names to their kind and ordinal through a hash table, and characters to their TeX
 * atom class. The dictionary is filled once, on first use, from the named commands and the symbol
 * tables, and look-ups then hash the name and probe for its slot. Atom classes come from a sorted
 * list of ranges, expanded on first use into a direct table for code points below 0x10000.
 */
#include "foundations/tables/math_functions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "foundations/text/math_error.h"
#include "foundations/tables/math_tables.h"

namespace formulant {

uint64_t TMathFunctionDictionary::HashOf(std::u16string_view name) {
  // FNV-1a over the UTF-16 units.
  uint64_t h = 14695981039346656037ull;
  // The product is meant to wrap at 64 bits. Each unit is mixed in whole, not byte by byte.
  for (char16_t c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The mask works only for a power-of-two size, which Grow keeps by starting at 64 and doubling.
// The table must not be empty, so callers check that or grow it first.
size_t TMathFunctionDictionary::SlotOf(std::u16string_view name, uint64_t hash) const {
  const size_t mask = FSlots.size() - 1;
  // The shift folds high hash bits into the low ones that pick the slot. Probing steps by one and
  // wraps from the last slot to the first.
  for (size_t k = static_cast<size_t>(hash ^ (hash >> 29)) & mask;; k = (k + 1) & mask) {
    const TSlot& slot = FSlots[k];
    // Entries are never removed, so a free slot proves the name is absent.
    if (slot.Name < 0) return k;
    if (slot.Hash != hash || static_cast<size_t>(slot.Length) != name.size()) continue;
    if (std::memcmp(FNames.data() + slot.Name, name.data(), name.size() * sizeof(char16_t)) == 0) return k;
  }
}

// Slots move with their stored hash and name offset, so no name is hashed again and FNames stays
// as it is.
void TMathFunctionDictionary::Grow() {
  std::vector<TSlot> old = std::move(FSlots);
  FSlots.assign(old.empty() ? 64 : old.size() * 2, TSlot{});
  for (const TSlot& slot : old) {
    if (slot.Name >= 0) FSlots[SlotOf(NameOf(slot), slot.Hash)] = slot;
  }
}

bool TMathFunctionDictionary::Add(std::u16string_view name, TMathFunctionTypeInfo info) {
  // At most half the slots in use, so that probe runs stay short and a free slot is found.
  if ((FCount + 1) * 2 > FSlots.size()) Grow();
  // The slot is sought only after any growth, which would invalidate the reference. With 64 slots,
  // the 33rd name triggers it, as 33 * 2 exceeds 64.
  const uint64_t hash = HashOf(name);
  TSlot& slot = FSlots[SlotOf(name, hash)];
  if (slot.Name >= 0) return false;
  // The offset is the length of FNames before the name is appended, so this line must precede the
  // append.
  slot = TSlot{hash, static_cast<int32_t>(FNames.size()), static_cast<int32_t>(name.size()), info};
  FNames += name;
  ++FCount;
  return true;
}

TMathFunctionTypeInfo TMathFunctionDictionary::Find(std::u16string_view name) const {
  if (FSlots.empty()) return {};
  const TSlot& slot = FSlots[SlotOf(name, HashOf(name))];
  return slot.Name < 0 ? TMathFunctionTypeInfo{} : slot.Info;
}

bool TMathFunctionDictionary::Contains(std::u16string_view name) const {
  return !FSlots.empty() && FSlots[SlotOf(name, HashOf(name))].Name >= 0;
}

namespace {

void AddEntry(TMathFunctionDictionary& dictionary, std::u16string_view name, TMathFunctionType kind, int32_t ord) {
  if (!dictionary.Add(name, TMathFunctionTypeInfo::SetValue(kind, ord)))
    throw EMathDebugException(u"Command registered twice: " + std::u16string(name));
}

// Works for row types with an Entity member; macros and ignored commands use Name and have their
// own loops.
template <typename Row>
void AddRows(TMathFunctionDictionary& dictionary, const Row* rows, int count, TMathFunctionType kind) {
  for (int i = 0; i < count; ++i) AddEntry(dictionary, rows[i].Entity, kind, i);
}

}  // namespace

void RegisterMathFunctions(TMathFunctionDictionary& dictionary) {
  using enum TMathFunctionType;
  // The table rows join the named commands where their kind stands in the vocabulary.
  for (int i = 0; i < kMathNamedFunctionCount; ++i) {
    const TNamedMathFunction& f = MathNamedFunctions[i];
    // Commands of one kind must stand together in MathNamedFunctions. If one of the four kinds
    // below appeared in two separate runs, its table would be added twice and AddEntry would
    // raise.
    bool firstOfKind = i == 0 || MathNamedFunctions[i - 1].FuncType != f.FuncType;
    if (firstOfKind) {
      switch (f.FuncType) {
        case mftPlaceholder:
          AddRows(dictionary, MathEntities, kMathEntityCount, mftEntity);
          AddRows(dictionary, MathClassEntities, kMathClassEntityCount, mftClassEntity);
          break;
        case mftMathAccent:
          AddRows(dictionary, MathAccents, kMathAccentCount, mftAccent);
          break;
        case mftStretchStackEx:
          AddRows(dictionary, MathStretchArrows, kMathStretchArrowCount, mftStretchStack);
          break;
        case mftVerb:
          for (int m = 0; m < kMathMacroCount; ++m) AddEntry(dictionary, MathMacros[m].Name, mftMacros, m);
          break;
        default:
          break;
      }
    }
    AddEntry(dictionary, f.Name, f.FuncType, f.OrdIndex);
  }
  for (int i = 0; i < kMathIgnoredFunctionCount; ++i)
    AddEntry(dictionary, MathIgnoredFunctions[i].Name, mftIgnored, i);
}

TMathFunctionDictionary& MathFunctions() {
  // The language runs this initialiser once even with concurrent first calls; if it throws, the
  // next call tries again.
  static TMathFunctionDictionary dictionary = [] {
    TMathFunctionDictionary d;
    RegisterMathFunctions(d);
    return d;
  }();
  return dictionary;
}

TMathFunctionType FindMathFunction(std::u16string_view name, int32_t& ordIndex) {
  TMathFunctionTypeInfo info = MathFunctions().Find(name);
  // Written on failure too, as -1.
  ordIndex = info.OrdIndex;
  return info.FuncType;
}

namespace {

// The binary search needs the ranges sorted by their ends and not overlapping.
TMathAtomClass FindCharAtomClass(uint32_t code) {
  const TCharClassRange* first = MathCharClassRanges;
  const TCharClassRange* last = MathCharClassRanges + kMathCharClassRangeCount;
  // The first range whose end is at or after the code point.
  auto it = std::lower_bound(first, last, code, [](const TCharClassRange& r, uint32_t c) { return r.Last < c; });
  // A code in a gap finds the next range, whose start lies above it: with ranges 40-41 and 43-45,
  // code 42 finds the second and is ordinary.
  return it != last && it->First <= code ? it->AtomClass : TMathAtomClass::macOrd;
}

}  // namespace

TMathAtomClass GetCharAtomClass(uint32_t code) {
  // The Basic Multilingual Plane, all that formulas mostly hold, from a table made once: a
  // character outside every range is ordinary, one inside a range is looked up as beyond it.
  constexpr uint32_t kTableSize = 0x10000;
  static const std::vector<TMathAtomClass> table = [] {
    std::vector<TMathAtomClass> classes(kTableSize, TMathAtomClass::macOrd);
    for (int i = 0; i < kMathCharClassRangeCount; ++i) {
      const TCharClassRange& range = MathCharClassRanges[i];
      // The second test cuts off ranges that reach past the table. Filling through
      // FindCharAtomClass keeps the table in step with the direct look-up used for higher codes.
      for (uint32_t c = range.First; c <= range.Last && c < kTableSize; ++c) classes[c] = FindCharAtomClass(c);
    }
    return classes;
  }();
  return code < kTableSize ? table[code] : FindCharAtomClass(code);
}

}  // namespace formulant
