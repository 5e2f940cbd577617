// Helpers for the leaf-kind tests: byte literals, the base data of a plain atom, and a
// record round trip that checks the sizes and the bytes of the second write.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>

#include "atoms/core/atom_stream.h"
#include "atoms/core/math_atom.h"
#include "foundations/text/math_error.h"
#include "foundations/core/math_stream.h"

namespace formulant::testing {

inline TBytes Bytes(std::initializer_list<int> v) {
  TBytes out;
  for (int b : v) out.push_back(static_cast<uint8_t>(b));
  return out;
}

inline TBytes Concat(TBytes a, const TBytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The base data of an atom with every Parent flag set, default size, no extras and no
// scripts: version word, four absent scripts, then the twelve one-byte fields.
inline const TBytes& DefaultBaseData() {
  static const TBytes data = Bytes({0x00, 0x01, 0x08, 0x08, 0x08, 0x08, 0x08, 0x09, 0x00, 0x00, 0x09, 0x09, 0x09,
                                    0x09, 0x09, 0x09, 0x09, 0x00});
  return data;
}

inline TBytes StoreDataOf(const TMathAtom& atom) {
  TMathWriter w;
  atom.StoreData(w);
  return w.TakeBytes();
}

inline TBytes StoreRecord(const TMathAtom* atom) {
  TMathWriter w;
  StoreAtom(w, atom);
  return w.TakeBytes();
}

// Writes the atom as a record, checks SizeOfAtom / SizeOfData against the bytes, reads the
// record back as the same kind and checks that writing it again gives the same bytes.
// Returns the atom read back.
inline std::unique_ptr<TMathAtom> RoundTrip(const TMathAtom& atom) {
  const TBytes first = StoreRecord(&atom);
  EXPECT_EQ(SizeOfAtom(&atom), first.size());
  EXPECT_EQ(atom.SizeOfData(), StoreDataOf(atom).size());
  TMathReader r(first);
  std::unique_ptr<TMathAtom> loaded = LoadAtom(r);
  EXPECT_TRUE(r.AtEnd()) << "the record is read to its end";
  if (!loaded) {
    ADD_FAILURE() << "nothing read back";
    return nullptr;
  }
  EXPECT_EQ(typeid(*loaded), typeid(atom));
  EXPECT_EQ(StoreRecord(loaded.get()), first);
  return loaded;
}

// Reads a record; true when it raises EMathReadException.
inline bool ReadRaises(const TBytes& bytes) {
  try {
    TMathReader r(bytes);
    (void)LoadAtom(r);
  } catch (const EMathReadException&) {
    return true;
  }
  return false;
}

// Every proper prefix of a record is damage.
inline void ExpectEveryTruncationRaises(const TBytes& record) {
  for (size_t n = 0; n < record.size(); ++n)
    EXPECT_TRUE(ReadRaises(TBytes(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(n))))
        << "prefix of " << n << " bytes";
}

// Gives an atom non-default base fields: an own style and colour, a font name, a custom size,
// a link and a subscript.
inline void DecorateBase(TMathAtom& atom, std::unique_ptr<TMathAtom> subscript) {
  atom.SetParentStyle(false);
  atom.SetStyle(TMathStyle::msScriptStyleCramped);
  atom.SetParentColor(false);
  atom.SetColor(0x00123456);
  atom.SetFontname(u"Latin Modern Math");
  atom.SetAtomSize(TMathSize::msCustom, TMathSizeEx::GetSizeEx(1.25, TSizeDimension::sdPoint));
  atom.SetHyperlink(u"https://example.org/\u00E9");
  atom.AddSubscript(std::move(subscript));
}

}  // namespace formulant::testing
