/*
 * Turns atoms into record bytes and back, and runs the checks that record tests share. StoreRecord
 * and LoadRecord are the two directions; RoundTrip chains them, and the damage checks feed cut or
 * altered copies of the bytes to LoadAtom. Mismatches are reported through non-fatal expectations,
 * so a helper carries on to its end and the calling test keeps running.
 */
#include "tests/support/atom_records.h"

#include <cstddef>
#include <typeinfo>

#include "foundations/text/math_error.h"

namespace formulant::testing {

TBytes StoreRecord(const TMathAtom* AAtom) {
  TMathWriter w;
  StoreAtom(w, AAtom);
  return w.TakeBytes();
}

TBytes StoreDataOf(const TMathAtom& AAtom) {
  TMathWriter w;
  AAtom.StoreData(w);
  return w.TakeBytes();
}

std::unique_ptr<TMathAtom> LoadRecord(const TBytes& ABytes) {
  TMathReader r(ABytes);
  std::unique_ptr<TMathAtom> atom = LoadAtom(r);
  EXPECT_TRUE(r.AtEnd()) << "the record is read to its end";
  return atom;
}

// Bytes left over after the atom go unnoticed here, unlike in LoadRecord.
std::u16string ReadError(const TBytes& ABytes) {
  try {
    TMathReader r(ABytes);
    (void)LoadAtom(r);
  } catch (const EMathReadException& e) {
    return e.Message();
  }
  return u"(no error)";
}

bool ReadRaises(const TBytes& ABytes) {
  try {
    TMathReader r(ABytes);
    (void)LoadAtom(r);
  } catch (const EMathReadException&) {
    return true;
  }
  return false;
}

// The local static is built on the first call, so the references the header binds to it work
// whatever order the test files initialise in.
const TBytes& DefaultBaseData() {
  static const TBytes data = Bytes({
      0x00, 0x01,              // version word 256
      0x08, 0x08, 0x08, 0x08,  // four absent scripts
      0x08, 0x09, 0x00, 0x00,  // AlignScripts, SamePreAlign, Limits, DelimiterClass
      0x09, 0x09, 0x09, 0x09,  // ParentStyle, ParentAlign, ParentColor, ParentHyperlinkColor
      0x09, 0x09, 0x09,        // ParentBackground, ParentFontname, DefaultSize
      0x00,                    // no link, tool tip or status line
  });
  return data;
}

// ATag needs at least three characters, since exactly three are read.
TBytes RecordHead(const char* ATag) { return Bytes({0x09, 0x06, 0x03, ATag[0], ATag[1], ATag[2]}); }

// The length takes one byte and each tag character keeps its low byte only. With a three-letter
// tag and the 18 bytes of DefaultBaseData the record has 6 + 18 = 24 bytes.
TBytes Record(std::u16string_view ATag, const TBytes& AData) {
  TBytes out = Bytes({0x09, 0x06, static_cast<int>(ATag.size())});
  for (char16_t c : ATag) out.push_back(static_cast<uint8_t>(c));
  out.insert(out.end(), AData.begin(), AData.end());
  return out;
}

std::unique_ptr<TMathAtom> RoundTrip(const TMathAtom& AAtom) {
  const TBytes first = StoreRecord(&AAtom);
  EXPECT_EQ(SizeOfAtom(&AAtom), first.size());
  EXPECT_EQ(AAtom.SizeOfData(), StoreDataOf(AAtom).size());
  std::unique_ptr<TMathAtom> copy = LoadRecord(first);
  // Stops before the dereferences below; callers must test the result for null.
  if (!copy) {
    ADD_FAILURE() << "nothing read back";
    return nullptr;
  }
  EXPECT_EQ(typeid(*copy), typeid(AAtom));
  EXPECT_EQ(copy->GetClassTag(), AAtom.GetClassTag());
  EXPECT_EQ(StoreRecord(copy.get()), first);
  EXPECT_EQ(SizeOfAtom(copy.get()), first.size());
  return copy;
}

std::unique_ptr<TMathAtom> ExpectRecordRoundTrip(const TMathAtom& AAtom) {
  // One byte of present flag, then five of tag: the 0x06 mark, the length and three letters.
  EXPECT_EQ(AAtom.SizeOfData() + 1 + 5, SizeOfAtom(&AAtom));
  std::unique_ptr<TMathAtom> copy = RoundTrip(AAtom);
  if (copy) {
    EXPECT_EQ(copy->SizeOfData(), AAtom.SizeOfData());
  }
  return copy;
}

// Starts with empty input and stops one byte short of the whole record.
void ExpectEveryCutRaises(const TBytes& ABytes) {
  for (size_t n = 0; n < ABytes.size(); ++n) {
    SCOPED_TRACE(n);
    TBytes cut(ABytes.begin(), ABytes.begin() + static_cast<std::ptrdiff_t>(n));
    TMathReader r(cut);
    EXPECT_THROW((void)LoadAtom(r), EMathReadException) << "prefix of " << n << " bytes";
  }
}

void ExpectDamageRaises(TBytes ABytes, size_t AAt, uint8_t AValue) {
  ABytes.at(AAt) = AValue;
  TMathReader r(ABytes);
  EXPECT_THROW((void)LoadAtom(r), EMathReadException) << "byte " << AAt << " = " << int{AValue};
}

// Only EMathReadException is swallowed; another exception type escapes and fails the test. A null
// atom passes too.
void ExpectDamageIsAReadError(const TBytes& ABytes) {
  ExpectEveryCutRaises(ABytes);
  for (size_t i = 0; i < ABytes.size(); ++i) {
    for (uint8_t value : {0x00, 0x01, 0x02, 0x06, 0x08, 0x09, 0x15, 0x7F, 0x80, 0xFF}) {
      TBytes corrupt = ABytes;
      if (corrupt[i] == value) continue;
      corrupt[i] = value;
      try {
        TMathReader r(corrupt);
        std::unique_ptr<TMathAtom> atom = LoadAtom(r);
        if (atom) {
          EXPECT_EQ(SizeOfAtom(atom.get()), StoreRecord(atom.get()).size()) << "byte " << i << " set to " << int{value};
        }
      } catch (const EMathReadException&) {
      }
    }
  }
}

// The subscript's ownership moves into the atom. The colour has three different bytes and the link
// a non-ASCII letter.
void DecorateBase(TMathAtom& AAtom, std::unique_ptr<TMathAtom> ASubscript) {
  AAtom.SetParentStyle(false);
  AAtom.SetStyle(TMathStyle::msScriptStyleCramped);
  AAtom.SetParentColor(false);
  AAtom.SetColor(0x00123456);
  AAtom.SetFontname(u"Latin Modern Math");
  AAtom.SetAtomSize(TMathSize::msCustom, TMathSizeEx::GetSizeEx(1.25, TSizeDimension::sdPoint));
  AAtom.SetHyperlink(u"https://example.org/\u00E9");
  AAtom.AddSubscript(std::move(ASubscript));
}

}  // namespace formulant::testing
