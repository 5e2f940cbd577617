// A set of enumeration members, one bit per ordinal, stored in the smallest of 1, 2, 4 or 8
// bytes that holds all members (the width the native stream gives such a set).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace formulant {

// Keeps the set in one unsigned integer where ordinal i owns bit i, so union, intersection and
// difference are single bit operations. FromBits masks incoming bits and Bit gives nothing for a
// foreign ordinal; together they keep the bits from Count upward zero, which lets operator==
// compare the integers directly.
template <typename E, int Count>
class TFlagSet {
  static_assert(Count > 0 && Count <= 64, "a set holds at most 64 members");

 public:
  using Storage = std::conditional_t<(Count <= 8), uint8_t, std::conditional_t<(Count <= 16), uint16_t, std::conditional_t<(Count <= 32), uint32_t, uint64_t>>>;
  static constexpr int kMemberCount = Count;

  constexpr TFlagSet() = default;
  constexpr TFlagSet(std::initializer_list<E> members) {
    for (E m : members) Include(m);
  }
  static constexpr TFlagSet FromBits(Storage bits) {
    TFlagSet s;
    s.FBits = static_cast<Storage>(bits & kAllBits);
    return s;
  }

  constexpr bool Contains(E m) const { return (FBits & Bit(m)) != 0; }
  constexpr void Include(E m) { FBits = static_cast<Storage>(FBits | Bit(m)); }
  constexpr void Exclude(E m) { FBits = static_cast<Storage>(FBits & ~Bit(m)); }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr Storage Bits() const { return FBits; }

  constexpr TFlagSet operator|(TFlagSet o) const { return FromBits(static_cast<Storage>(FBits | o.FBits)); }
  constexpr TFlagSet operator&(TFlagSet o) const { return FromBits(static_cast<Storage>(FBits & o.FBits)); }
  constexpr TFlagSet operator-(TFlagSet o) const { return FromBits(static_cast<Storage>(FBits & ~o.FBits)); }
  constexpr bool operator==(const TFlagSet&) const = default;

 private:
  // A shift by 64 is undefined, so a full set of 64 is spelled out; 13 members give 0x1FFF.
  static constexpr Storage kAllBits =
      static_cast<Storage>(Count == 64 ? ~uint64_t{0} : ((uint64_t{1} << Count) - 1));
  // An ordinal outside the set yields no bit: Include and Exclude then change nothing and Contains
  // answers false. A negative ordinal becomes a huge unsigned one and fails the same test.
  static constexpr Storage Bit(E m) {
    auto i = static_cast<unsigned>(m);
    return i < static_cast<unsigned>(Count) ? static_cast<Storage>(uint64_t{1} << i) : Storage{0};
  }
  Storage FBits = 0;
};

}  // namespace formulant
