// Helpers for the tests of atom records: byte literals, storing and loading one record, and
// the checks every kind's record must pass (exact size, byte-identical second store, damage
// read as EMathReadException).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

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

inline TBytes Concat(std::initializer_list<TBytes> parts) {
  TBytes out;
  for (const TBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The record StoreAtom writes.
inline TBytes Store(const TMathAtom* atom) {
  TMathWriter w;
  StoreAtom(w, atom);
  return w.TakeBytes();
}

// The data StoreData writes (no present flag, no tag).
inline TBytes StoreDataOf(const TMathAtom& atom) {
  TMathWriter w;
  atom.StoreData(w);
  return w.TakeBytes();
}

// One record, read to its end.
inline std::unique_ptr<TMathAtom> Load(const TBytes& bytes) {
  TMathReader r(bytes);
  std::unique_ptr<TMathAtom> atom = LoadAtom(r);
  EXPECT_TRUE(r.AtEnd()) << "the record is read to its end";
  return atom;
}

// The read error's message; "(no error)" when the bytes read.
inline std::u16string ReadError(const TBytes& bytes) {
  try {
    TMathReader r(bytes);
    (void)LoadAtom(r);
  } catch (const EMathReadException& e) {
    return e.Message();
  }
  return u"(no error)";
}

// The base data of an atom with every Parent flag set, default size, no extras, no scripts.
inline const TBytes kDefaultBaseData = Bytes({
    0x00, 0x01,              // version word 256
    0x08, 0x08, 0x08, 0x08,  // four absent scripts
    0x08, 0x09, 0x00, 0x00,  // AlignScripts, SamePreAlign, Limits, DelimiterClass
    0x09, 0x09, 0x09, 0x09,  // ParentStyle, ParentAlign, ParentColor, ParentHyperlinkColor
    0x09, 0x09, 0x09,        // ParentBackground, ParentFontname, DefaultSize
    0x00,                    // no link, tool tip or status line
});

// The record of an atom: present flag, tag, then the data.
inline TBytes Record(std::u16string_view tag, const TBytes& data) {
  TBytes out = Bytes({0x09, 0x06, static_cast<int>(tag.size())});
  for (char16_t c : tag) out.push_back(static_cast<uint8_t>(c));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// Stores the atom, checks SizeOfAtom against the bytes, reads it back and checks that the
// copy stores byte for byte the same. Returns the copy.
inline std::unique_ptr<TMathAtom> RoundTrip(const TMathAtom& atom) {
  const TBytes bytes = Store(&atom);
  EXPECT_EQ(SizeOfAtom(&atom), bytes.size());
  EXPECT_EQ(atom.SizeOfData(), StoreDataOf(atom).size());
  std::unique_ptr<TMathAtom> copy = Load(bytes);
  if (!copy) {
    ADD_FAILURE() << "nothing read back";
    return nullptr;
  }
  EXPECT_EQ(copy->GetClassTag(), atom.GetClassTag());
  EXPECT_EQ(Store(copy.get()), bytes);
  EXPECT_EQ(SizeOfAtom(copy.get()), bytes.size());
  return copy;
}

// Every cut of the record is a read error; every corrupted byte either reads into an atom
// whose size matches what it stores, or is a read error.
inline void ExpectDamageIsAReadError(const TBytes& bytes) {
  for (size_t n = 0; n < bytes.size(); ++n) {
    TBytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(
        {
          TMathReader r(part);
          (void)LoadAtom(r);
        },
        EMathReadException)
        << "cut at " << n;
  }
  for (size_t i = 0; i < bytes.size(); ++i) {
    for (uint8_t value : {0x00, 0x01, 0x02, 0x06, 0x08, 0x09, 0x15, 0x7F, 0x80, 0xFF}) {
      TBytes corrupt = bytes;
      if (corrupt[i] == value) continue;
      corrupt[i] = value;
      try {
        TMathReader r(corrupt);
        std::unique_ptr<TMathAtom> atom = LoadAtom(r);
        if (atom) {
          EXPECT_EQ(SizeOfAtom(atom.get()), Store(atom.get()).size()) << "byte " << i << " set to " << int{value};
        }
      } catch (const EMathReadException&) {
      }
    }
  }
}

}  // namespace formulant::testing
