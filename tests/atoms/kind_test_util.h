// Helpers shared by the tests of atom kinds: a leaf with a plain text, and the record
// checks: a kind's native record read back and written again gives the same bytes, its size
// is what it writes, and every cut or damaged record raises the read exception (the
// sanitizer build reports anything left behind).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/core/math_atom.h"
#include "foundations/text/math_error.h"
#include "foundations/core/math_stream.h"

namespace formulant::testing {

// A leaf that writes a fixed plain text, stands for an atom class of choice and can say it
// is a break-align operator; stored as its text. Counts its live instances.
class TLabelAtom : public TMathAtom {
 public:
  static constexpr std::u16string_view kClassTag = u"xlb";
  static inline int LiveCount = 0;

  explicit TLabelAtom(TMathAtom* AOwner = nullptr, std::u16string AText = u"")
      : TMathAtom(AOwner), FText(std::move(AText)) {
    ++LiveCount;
  }
  ~TLabelAtom() override { --LiveCount; }

  std::u16string_view GetClassTag() const override { return kClassTag; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TLabelAtom>(AOwner); }
  TMathAtomClass GetAtomClass(int ASide) const override { return ASide == 2 ? FRightClass : FClass; }
  bool IsLeaf() const override { return true; }
  bool IsBreakAlignOperator() const override { return FBreakAlign; }
  std::u16string BaseToText() const override { return FText; }
  const std::u16string& Text() const { return FText; }

  // The class as a whole and at the left edge; the right edge answers ARight.
  void SetClasses(TMathAtomClass AClass, TMathAtomClass ARight) {
    FClass = AClass;
    FRightClass = ARight;
  }
  void SetBreakAlign(bool v) { FBreakAlign = v; }

  void StoreData(TMathWriter& AWriter) const override {
    TMathAtom::StoreData(AWriter);
    AWriter.WriteString(FText);
  }
  uint16_t LoadData(TMathReader& AReader) override {
    const uint16_t version = TMathAtom::LoadData(AReader);
    FText = AReader.ReadString();
    return version;
  }
  size_t SizeOfData() const override { return TMathAtom::SizeOfData() + SizeOfWriterString(FText); }

 protected:
  void DoAssign(const TMathAtom& ASource) override {
    TMathAtom::DoAssign(ASource);
    if (auto* src = dynamic_cast<const TLabelAtom*>(&ASource)) {
      FText = src->FText;
      FClass = src->FClass;
      FRightClass = src->FRightClass;
      FBreakAlign = src->FBreakAlign;
    }
  }

 private:
  std::u16string FText;
  TMathAtomClass FClass = TMathAtomClass::macOrd;
  TMathAtomClass FRightClass = TMathAtomClass::macOrd;
  bool FBreakAlign = false;
};

inline void RegisterLabelAtomClass() { RegisterAtomClass(TLabelAtom::kClassTag, &CreateAtomOfKind<TLabelAtom>); }

inline std::unique_ptr<TLabelAtom> Label(std::u16string AText) { return std::make_unique<TLabelAtom>(nullptr, std::move(AText)); }

// The texts of the label atoms in a list of atoms, "." for any other atom.
inline std::u16string Labels(const std::vector<TMathAtom*>& AAtoms) {
  std::u16string out;
  for (TMathAtom* a : AAtoms) {
    if (!out.empty()) out += u' ';
    auto* label = dynamic_cast<TLabelAtom*>(a);
    out += label ? label->Text() : std::u16string(u".");
  }
  return out;
}

inline TBytes Bytes(std::initializer_list<int> values) {
  TBytes out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

inline TBytes Concat(std::initializer_list<TBytes> parts) {
  TBytes out;
  for (const TBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The base data of an atom with every default: version, four absent scripts, twelve
// one-byte fields.
inline const TBytes kDefaultAtomData = Bytes({0x00, 0x01, 0x08, 0x08, 0x08, 0x08, 0x08, 0x09, 0x00, 0x00, 0x09, 0x09,
                                              0x09, 0x09, 0x09, 0x09, 0x09, 0x00});

// The record head of an atom of a three-letter tag: present flag and the tag as a string.
inline TBytes RecordHead(const char* ATag) { return Bytes({0x09, 0x06, 0x03, ATag[0], ATag[1], ATag[2]}); }

inline TBytes StoreRecord(const TMathAtom* AAtom) {
  TMathWriter w;
  StoreAtom(w, AAtom);
  return w.TakeBytes();
}

// Reads one record that must fill the bytes exactly.
inline std::unique_ptr<TMathAtom> LoadRecord(const TBytes& ABytes) {
  TMathReader r(ABytes);
  std::unique_ptr<TMathAtom> atom = LoadAtom(r);
  EXPECT_TRUE(r.AtEnd()) << "record not read to its end";
  return atom;
}

// Store, load and store again: the same bytes, sizes that match them. Returns the copy read
// back so that callers can look at its fields.
inline std::unique_ptr<TMathAtom> ExpectRecordRoundTrip(const TMathAtom& AAtom) {
  const TBytes bytes = StoreRecord(&AAtom);
  EXPECT_EQ(SizeOfAtom(&AAtom), bytes.size());
  EXPECT_EQ(AAtom.SizeOfData() + 1 + 5, bytes.size());
  std::unique_ptr<TMathAtom> copy = LoadRecord(bytes);
  if (!copy) {
    ADD_FAILURE() << "nothing read back";
    return nullptr;
  }
  EXPECT_EQ(copy->GetClassTag(), AAtom.GetClassTag());
  EXPECT_EQ(StoreRecord(copy.get()), bytes);
  EXPECT_EQ(copy->SizeOfData(), AAtom.SizeOfData());
  return copy;
}

// Every proper prefix of a record raises the read exception.
inline void ExpectEveryCutRaises(const TBytes& ABytes) {
  for (size_t n = 0; n < ABytes.size(); ++n) {
    SCOPED_TRACE(n);
    TBytes cut(ABytes.begin(), ABytes.begin() + static_cast<std::ptrdiff_t>(n));
    TMathReader r(cut);
    EXPECT_THROW((void)LoadAtom(r), EMathReadException);
  }
}

// The record with one byte changed raises the read exception.
inline void ExpectDamageRaises(TBytes ABytes, size_t AAt, uint8_t AValue) {
  ABytes.at(AAt) = AValue;
  TMathReader r(ABytes);
  EXPECT_THROW((void)LoadAtom(r), EMathReadException) << "byte " << AAt << " = " << int{AValue};
}

}  // namespace formulant::testing
