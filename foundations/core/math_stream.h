// The native stream's value encoding: tagged Booleans, integers, doubles and strings, raw
// enumerations, sets and records, the eight-byte block header and the byte-array helpers
// that undo records keep. Little-endian, byte-exact.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundations/core/flag_set.h"
#include "foundations/text/math_error.h"

namespace formulant {

using TBytes = std::vector<uint8_t>;

// Type bytes of tagged values.
enum class TStreamValueType : uint8_t {
  vaInt8 = 0x02,
  vaInt16 = 0x03,
  vaInt32 = 0x04,
  vaString = 0x06,
  vaFalse = 0x08,
  vaTrue = 0x09,
  vaLString = 0x0C,
  vaWString = 0x12,
  vaUTF8String = 0x14,
  vaDouble = 0x15,
};

class TMathWriter {
 public:
  void WriteBoolean(bool v);
  void WriteInteger(int32_t v);
  void WriteDouble(double v);
  void WriteString(std::u16string_view s);

  void WriteBytes(const void* data, size_t count);
  void WriteUInt8(uint8_t v) { FBytes.push_back(v); }
  void WriteUInt16(uint16_t v);
  void WriteUInt32(uint32_t v);
  void WriteInt32(int32_t v) { WriteUInt32(static_cast<uint32_t>(v)); }

  // An enumeration as its one raw byte.
  template <typename E>
    requires std::is_enum_v<E>
  void WriteEnum(E v) {
    WriteUInt8(static_cast<uint8_t>(v));
  }
  // A set as its raw bits in its own width.
  template <typename E, int N>
  void WriteSet(TFlagSet<E, N> s) {
    uint64_t bits = s.Bits();
    for (size_t i = 0; i < sizeof(typename TFlagSet<E, N>::Storage); ++i) WriteUInt8(static_cast<uint8_t>(bits >> (8 * i)));
  }

  size_t Position() const { return FBytes.size(); }
  const TBytes& Bytes() const { return FBytes; }
  TBytes TakeBytes() { return std::move(FBytes); }

 private:
  TBytes FBytes;
};

// Reads values from a byte span. Every read is checked against what remains; damage raises
// EMathReadException with the invalid-header text and never reads outside the span.
class TMathReader {
 public:
  explicit TMathReader(std::span<const uint8_t> bytes) : FBytes(bytes) {}

  bool ReadBoolean();
  int32_t ReadInteger();
  double ReadDouble();
  std::u16string ReadString();

  void ReadBytes(void* dest, size_t count);
  uint8_t ReadUInt8();
  uint16_t ReadUInt16();
  uint32_t ReadUInt32();
  int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }

  // An enumeration's raw byte; an ordinal past `last` is damage.
  template <typename E>
    requires std::is_enum_v<E>
  E ReadEnum(E last) {
    uint8_t v = ReadUInt8();
    if (v > static_cast<uint8_t>(last)) Fail();
    return static_cast<E>(v);
  }
  // A set's raw bits; bits past the last member are dropped.
  template <typename E, int N>
  TFlagSet<E, N> ReadSet() {
    using S = typename TFlagSet<E, N>::Storage;
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof(S); ++i) bits |= uint64_t{ReadUInt8()} << (8 * i);
    return TFlagSet<E, N>::FromBits(static_cast<S>(bits));
  }

  // The type byte of the next value, without consuming it.
  TStreamValueType NextValue() const;
  void Skip(size_t count);
  size_t Position() const { return FPos; }
  size_t Remaining() const { return FBytes.size() - FPos; }
  bool AtEnd() const { return FPos >= FBytes.size(); }

  [[noreturn]] static void Fail();

 private:
  void Need(size_t count) const;
  std::span<const uint8_t> FBytes;
  size_t FPos = 0;
};

size_t SizeOfWriterInteger(int32_t v);
inline constexpr size_t SizeOfWriterBoolean() { return 1; }
inline constexpr size_t SizeOfWriterDouble() { return 9; }
size_t SizeOfWriterString(std::u16string_view s);

enum class TMathBlockType : uint8_t {
  mbtNoData, mbtEndData, mbtProperties, mbtDisplayProperties, mbtSingleContent, mbtParaContent,
};

// The eight-byte header before every block of the native stream.
struct TMathBlockRecord {
  TMathBlockType BlockType = TMathBlockType::mbtNoData;
  uint8_t AddData = 0;
  uint16_t Version = 256;
  int32_t Size = 0;

  static constexpr size_t kByteSize = 8;
  static TMathBlockRecord Create(TMathBlockType type, int32_t size);
  void Write(TMathWriter& w) const;
  // Reads a header; the block type is taken as stored (an unknown type is skipped by callers).
  static TMathBlockRecord Read(TMathReader& r);
};

// Byte arrays for undo records.
bool SameBytes(const TBytes& a, const TBytes& b);
TBytes TextToBytes(std::u16string_view s);
std::u16string BytesToText(const TBytes& bytes);
TBytes WriteToBytes(const void* data, int32_t count);
TBytes WriteToBytes2(const void* data1, const void* data2, int32_t count1, int32_t count2);
void ReadFromBytes(const TBytes& bytes, void* dest, int32_t count);
void ReadFromBytes2(const TBytes& bytes, void* dest1, void* dest2, int32_t count1, int32_t count2);

}  // namespace formulant
