/*
 * Encodes values into a growing byte array and decodes them with bounds checks. Integers, doubles,
 * booleans and strings start with a TStreamValueType byte that tells the reader which form
 * follows; the fixed-width calls carry no such byte, so reader and writer must agree on their
 * order. Multi-byte numbers are put together low byte first, whatever the machine. ChooseForm
 * serves both WriteString and SizeOfWriterString, which keeps the predicted size equal to the
 * bytes written. A read that fails throws EMathReadException.
 */
#include "foundations/core/math_stream.h"

#include <bit>

#include "foundations/text/unicode.h"
#include "foundations/text/utf16.h"

namespace formulant {

namespace {

bool IsPlainAscii(std::u16string_view s) {
  for (char16_t c : s)
    if (c >= 0x80) return false;
  return true;
}

enum class StringForm { Short, Long, Utf8, Utf16 };

// A text with a lone surrogate has no UTF-8 form; the UTF-16 form keeps it as it is.
StringForm ChooseForm(std::u16string_view s, size_t& utf8Bytes) {
  // UTF-8 has to be strictly shorter than two bytes per unit: an ASCII letter plus an e-acute
  // takes 3 bytes against 4 and goes as UTF-8, while the e-acute alone ties at 2 and goes as
  // UTF-16. An empty text ties at 0, so it is UTF-16 too.
  utf8Bytes = Utf8Length(s);
  if (utf8Bytes >= 2 * s.size() || HasLoneSurrogate(s)) return StringForm::Utf16;
  // The short form has a one-byte count, so 255 is the longest text it can hold.
  if (IsPlainAscii(s)) return s.size() <= 255 ? StringForm::Short : StringForm::Long;
  return StringForm::Utf8;
}

}  // namespace

// ---- writer ----

void TMathWriter::WriteBytes(const void* data, size_t count) {
  // An empty source may come with a null pointer, which is then left alone.
  if (count == 0) return;
  const auto* p = static_cast<const uint8_t*>(data);
  FBytes.insert(FBytes.end(), p, p + count);
}

void TMathWriter::WriteUInt16(uint16_t v) {
  WriteUInt8(static_cast<uint8_t>(v));
  WriteUInt8(static_cast<uint8_t>(v >> 8));
}

void TMathWriter::WriteUInt32(uint32_t v) {
  for (int i = 0; i < 4; ++i) WriteUInt8(static_cast<uint8_t>(v >> (8 * i)));
}

void TMathWriter::WriteBoolean(bool v) {
  WriteUInt8(static_cast<uint8_t>(v ? TStreamValueType::vaTrue : TStreamValueType::vaFalse));
}

void TMathWriter::WriteInteger(int32_t v) {
  // Takes the narrowest form that holds the value: 200 misses the 8-bit range and is written as
  // vaInt16, C8, 00. SizeOfWriterInteger repeats these limits and has to change with them.
  if (v >= -128 && v <= 127) {
    WriteUInt8(static_cast<uint8_t>(TStreamValueType::vaInt8));
    WriteUInt8(static_cast<uint8_t>(static_cast<int8_t>(v)));
  } else if (v >= -32768 && v <= 32767) {
    WriteUInt8(static_cast<uint8_t>(TStreamValueType::vaInt16));
    WriteUInt16(static_cast<uint16_t>(static_cast<int16_t>(v)));
  } else {
    WriteUInt8(static_cast<uint8_t>(TStreamValueType::vaInt32));
    WriteInt32(v);
  }
}

void TMathWriter::WriteDouble(double v) {
  WriteUInt8(static_cast<uint8_t>(TStreamValueType::vaDouble));
  // The bit pattern is written rather than a rounded value, so negative zero and infinities
  // survive the round trip.
  uint64_t bits = std::bit_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) WriteUInt8(static_cast<uint8_t>(bits >> (8 * i)));
}

void TMathWriter::WriteString(std::u16string_view s) {
  size_t utf8Bytes = 0;
  switch (ChooseForm(s, utf8Bytes)) {
    case StringForm::Short:
      WriteUInt8(static_cast<uint8_t>(TStreamValueType::vaString));
      WriteUInt8(static_cast<uint8_t>(s.size()));
      // ChooseForm sends ASCII alone this way, so cutting a unit to one byte loses nothing.
      for (char16_t c : s) WriteUInt8(static_cast<uint8_t>(c));
      break;
    case StringForm::Long:
      WriteUInt8(static_cast<uint8_t>(TStreamValueType::vaLString));
      WriteUInt32(static_cast<uint32_t>(s.size()));
      for (char16_t c : s) WriteUInt8(static_cast<uint8_t>(c));
      break;
    case StringForm::Utf8: {
      std::string u = Utf16ToUtf8(s);
      WriteUInt8(static_cast<uint8_t>(TStreamValueType::vaUTF8String));
      // This count is in UTF-8 bytes; the UTF-16 form below counts 16-bit units instead.
      WriteUInt32(static_cast<uint32_t>(u.size()));
      WriteBytes(u.data(), u.size());
      break;
    }
    case StringForm::Utf16:
      WriteUInt8(static_cast<uint8_t>(TStreamValueType::vaWString));
      WriteUInt32(static_cast<uint32_t>(s.size()));
      for (char16_t c : s) WriteUInt16(c);
      break;
  }
}

// ---- reader ----

void TMathReader::Fail() { throw EMathReadException(MathErrorText(TMathErrorId::meInvalidHeader)); }

// Compares with what is left instead of adding to the position, so a huge count cannot wrap
// around. It runs before FBytes is read or FPos moved, so a fixed-width read that fails leaves the
// position where it was.
void TMathReader::Need(size_t count) const {
  if (count > Remaining()) Fail();
}

void TMathReader::ReadBytes(void* dest, size_t count) {
  Need(count);
  if (count != 0) std::memcpy(dest, FBytes.data() + FPos, count);
  FPos += count;
}

void TMathReader::Skip(size_t count) {
  Need(count);
  FPos += count;
}

uint8_t TMathReader::ReadUInt8() {
  Need(1);
  return FBytes[FPos++];
}

uint16_t TMathReader::ReadUInt16() {
  Need(2);
  uint16_t v = static_cast<uint16_t>(FBytes[FPos] | (FBytes[FPos + 1] << 8));
  FPos += 2;
  return v;
}

uint32_t TMathReader::ReadUInt32() {
  Need(4);
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t{FBytes[FPos + i]} << (8 * i);
  FPos += 4;
  return v;
}

// Peeks: the position stays, so the matching read still finds its type byte. A byte without a
// named member is returned as it is.
TStreamValueType TMathReader::NextValue() const {
  Need(1);
  return static_cast<TStreamValueType>(FBytes[FPos]);
}

bool TMathReader::ReadBoolean() {
  switch (static_cast<TStreamValueType>(ReadUInt8())) {
    case TStreamValueType::vaTrue: return true;
    case TStreamValueType::vaFalse: return false;
    // The type byte is already consumed when a mismatch throws; NextValue can test it beforehand.
    default: Fail();
  }
}

int32_t TMathReader::ReadInteger() {
  switch (static_cast<TStreamValueType>(ReadUInt8())) {
    // Going through the signed type extends the sign: byte FF gives -1, not 255.
    case TStreamValueType::vaInt8: return static_cast<int8_t>(ReadUInt8());
    case TStreamValueType::vaInt16: return static_cast<int16_t>(ReadUInt16());
    case TStreamValueType::vaInt32: return ReadInt32();
    default: Fail();
  }
}

double TMathReader::ReadDouble() {
  if (static_cast<TStreamValueType>(ReadUInt8()) != TStreamValueType::vaDouble) Fail();
  Need(8);
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= uint64_t{FBytes[FPos + i]} << (8 * i);
  FPos += 8;
  return std::bit_cast<double>(bits);
}

std::u16string TMathReader::ReadString() {
  // AN bytes of the stream decoded by ADecode.
  auto take = [this](size_t AN, auto ADecode) {
    // A length past the end throws here, before ADecode is handed the data.
    Need(AN);
    std::u16string s = ADecode(FBytes.data() + FPos, AN);
    FPos += AN;
    return s;
  };
  auto utf8 = [](const uint8_t* AData, size_t AN) {
    return Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(AData), AN));
  };
  // WriteString puts ASCII alone in the single-byte forms, but bytes from 80 up are accepted and
  // decoded as code page 1252.
  auto cp1252 = [](const uint8_t* AData, size_t AN) { return Cp1252ToUtf16(AData, AN); };
  switch (static_cast<TStreamValueType>(ReadUInt8())) {
    case TStreamValueType::vaString: return take(ReadUInt8(), cp1252);
    case TStreamValueType::vaLString: return take(ReadUInt32(), cp1252);
    case TStreamValueType::vaUTF8String: return take(ReadUInt32(), utf8);
    case TStreamValueType::vaWString: {
      size_t n = ReadUInt32();
      // Dividing what is left avoids the overflow 2 * n could have in a 32-bit size_t, and testing
      // first keeps a damaged count from allocating a huge string.
      if (n > Remaining() / 2) Fail();
      std::u16string s(n, u'\0');
      for (size_t i = 0; i < n; ++i) s[i] = ReadUInt16();
      return s;
    }
    default: Fail();
  }
}

// ---- sizes ----

size_t SizeOfWriterInteger(int32_t v) {
  // Type byte plus 1, 2 or 4 bytes of value.
  if (v >= -128 && v <= 127) return 2;
  if (v >= -32768 && v <= 32767) return 3;
  return 5;
}

size_t SizeOfWriterString(std::u16string_view s) {
  size_t utf8Bytes = 0;
  switch (ChooseForm(s, utf8Bytes)) {
    // Type byte and one-byte count; the other forms have a four-byte count, hence their 5. Three
    // ASCII letters take 2 + 3 = 5 bytes.
    case StringForm::Short: return 2 + s.size();
    case StringForm::Long: return 5 + s.size();
    case StringForm::Utf8: return 5 + utf8Bytes;
    case StringForm::Utf16: return 5 + 2 * s.size();
  }
  return 0;
}

// ---- block header ----

TMathBlockRecord TMathBlockRecord::Create(TMathBlockType type, int32_t size) {
  // AddData and Version keep the values a new record starts with.
  TMathBlockRecord r;
  r.BlockType = type;
  r.Size = size;
  return r;
}

void TMathBlockRecord::Write(TMathWriter& w) const {
  w.WriteEnum(BlockType);
  w.WriteUInt8(AddData);
  w.WriteUInt16(Version);
  w.WriteInt32(Size);
}

// Takes 1 + 1 + 2 + 4 = 8 bytes, in the order Write puts the fields.
TMathBlockRecord TMathBlockRecord::Read(TMathReader& r) {
  TMathBlockRecord b;
  b.BlockType = static_cast<TMathBlockType>(r.ReadUInt8());
  b.AddData = r.ReadUInt8();
  b.Version = r.ReadUInt16();
  b.Size = r.ReadInt32();
  return b;
}

// ---- byte arrays ----

bool SameBytes(const TBytes& a, const TBytes& b) { return a == b; }

// Low byte first, with no count or terminator: the letter A becomes 41, 00. BytesToText reverses
// it.
TBytes TextToBytes(std::u16string_view s) {
  TBytes out;
  out.reserve(2 * s.size());
  for (char16_t c : s) {
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  return out;
}

std::u16string BytesToText(const TBytes& bytes) {
  std::u16string s;
  s.reserve(bytes.size() / 2);
  // Testing i + 1 against the size, not i against size - 1, keeps an empty array from wrapping
  // around; an odd last byte is dropped.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) s.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  return s;
}

TBytes WriteToBytes(const void* data, int32_t count) {
  // A zero count throws too, so the result holds at least one byte.
  if (count < 1) throw EMathDebugException(u"Invalid WriteToBytes Count");
  const auto* p = static_cast<const uint8_t*>(data);
  return TBytes(p, p + count);
}

TBytes WriteToBytes2(const void* data1, const void* data2, int32_t count1, int32_t count2) {
  if (count1 < 1) throw EMathDebugException(u"Invalid WriteToBytes2 Count1");
  if (count2 < 1) throw EMathDebugException(u"Invalid WriteToBytes2 Count2");
  TBytes out(static_cast<const uint8_t*>(data1), static_cast<const uint8_t*>(data1) + count1);
  out.insert(out.end(), static_cast<const uint8_t*>(data2), static_cast<const uint8_t*>(data2) + count2);
  return out;
}

void ReadFromBytes(const TBytes& bytes, void* dest, int32_t count) {
  // A longer array is accepted and its tail ignored; a shorter one throws before dest is touched.
  if (count < 1 || bytes.size() < static_cast<size_t>(count)) throw EMathDebugException(u"Invalid ReadFromBytes");
  std::memcpy(dest, bytes.data(), static_cast<size_t>(count));
}

void ReadFromBytes2(const TBytes& bytes, void* dest1, void* dest2, int32_t count1, int32_t count2) {
  // Summed in 64 bits, so two large counts cannot overflow. The sum alone does not settle it: 6
  // and -2 fit an array of 4, and the separate checks below reject them before copying.
  if (static_cast<int64_t>(bytes.size()) < int64_t{count1} + count2)
    throw EMathDebugException(u"Invalid ReadFromBytes2 bytes count");
  if (count1 < 1) throw EMathDebugException(u"Invalid ReadFromBytes2 Count1");
  if (count2 < 1) throw EMathDebugException(u"Invalid ReadFromBytes2 Count2");
  std::memcpy(dest1, bytes.data(), static_cast<size_t>(count1));
  std::memcpy(dest2, bytes.data() + count1, static_cast<size_t>(count2));
}

}  // namespace formulant
