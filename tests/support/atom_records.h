// Helpers for the tests of atom records: storing and loading one record, the base data of a
// plain atom, and the checks every kind's record must pass (exact size, a byte-identical
// second store, damage read as EMathReadException; the sanitizer build reports anything a
// failed read leaves behind).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "atoms/core/atom_stream.h"
#include "atoms/core/math_atom.h"
#include "foundations/core/math_stream.h"
#include "tests/support/bytes.h"

namespace formulant::testing {

// The record StoreAtom writes: present flag, tag, data.
TBytes StoreRecord(const TMathAtom* AAtom);
// The data StoreData writes (no present flag, no tag).
TBytes StoreDataOf(const TMathAtom& AAtom);
// One record, which must be read to its end.
std::unique_ptr<TMathAtom> LoadRecord(const TBytes& ABytes);
// The read error's message; "(no error)" when the bytes read.
std::u16string ReadError(const TBytes& ABytes);
// Reads a record; true when it raises EMathReadException.
bool ReadRaises(const TBytes& ABytes);

// The base data of an atom with every Parent flag set, default size, no extras and no
// scripts: version word, four absent scripts, then the twelve one-byte fields.
const TBytes& DefaultBaseData();
inline const TBytes& kDefaultBaseData = DefaultBaseData();

// The record head of an atom of a three-letter tag: present flag and the tag as a string.
TBytes RecordHead(const char* ATag);
// The record of an atom: present flag, tag, then the data.
TBytes Record(std::u16string_view ATag, const TBytes& AData);

// Store, load and store again: the sizes match the bytes, the copy is of the same kind and
// stores the same bytes. Returns the copy so that callers can look at its fields.
std::unique_ptr<TMathAtom> RoundTrip(const TMathAtom& AAtom);
// The round trip of a kind of three-letter tag, whose data size is also the copy's.
std::unique_ptr<TMathAtom> ExpectRecordRoundTrip(const TMathAtom& AAtom);

// Every proper prefix of a record raises the read exception.
void ExpectEveryCutRaises(const TBytes& ABytes);
// The record with one byte changed raises the read exception.
void ExpectDamageRaises(TBytes ABytes, size_t AAt, uint8_t AValue);
// Every cut of the record is a read error; every corrupted byte either reads into an atom
// whose size matches what it stores, or is a read error.
void ExpectDamageIsAReadError(const TBytes& ABytes);

// Gives an atom non-default base fields: an own style and colour, a font name, a custom size,
// a link and a subscript.
void DecorateBase(TMathAtom& AAtom, std::unique_ptr<TMathAtom> ASubscript);

// Other names some tests know these helpers by.
inline constexpr auto& Store = StoreRecord;
inline constexpr auto& Load = LoadRecord;
inline constexpr auto& ExpectEveryTruncationRaises = ExpectEveryCutRaises;
inline const TBytes& kDefaultAtomData = DefaultBaseData();

}  // namespace formulant::testing
