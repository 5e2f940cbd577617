// Small atom kinds for the tests: a container with items, a container of two parts, a
// splittable run of characters, a one-character kind, a labelled leaf and a leaf that writes a
// fixed text in every format. They use only the base's public and protected interface, as the
// real kinds do.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/core/container_edit_info.h"
#include "atoms/core/math_atom.h"
#include "atoms/core/omml_writer_context.h"
#include "atoms/core/view_info.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant::testing {

// One code point; counts its live instances.
class TTestCharAtom : public TMathAtom {
 public:
  static constexpr std::u16string_view kClassTag = u"xch";
  static inline int LiveCount = 0;

  explicit TTestCharAtom(TMathAtom* AOwner = nullptr, uint32_t ACode = 'x') : TMathAtom(AOwner), FCode(ACode) { ++LiveCount; }
  ~TTestCharAtom() override { --LiveCount; }

  std::u16string_view GetClassTag() const override { return kClassTag; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TTestCharAtom>(AOwner); }
  TMathAtomClass GetAtomClass(int) const override { return FClass; }
  uint32_t GetCharCode() const override { return FCode; }
  bool IsLeaf() const override { return true; }

  uint32_t Code() const { return FCode; }
  void SetAtomClassForTest(TMathAtomClass c) { FClass = c; }

  void StoreData(TMathWriter& AWriter) const override {
    TMathAtom::StoreData(AWriter);
    AWriter.WriteUInt32(FCode);
  }
  uint16_t LoadData(TMathReader& AReader) override {
    uint16_t version = TMathAtom::LoadData(AReader);
    FCode = ReadCodePoint(AReader);
    return version;
  }
  size_t SizeOfData() const override { return TMathAtom::SizeOfData() + 4; }

 protected:
  void DoAssign(const TMathAtom& ASource) override {
    TMathAtom::DoAssign(ASource);
    if (auto* src = dynamic_cast<const TTestCharAtom*>(&ASource)) {
      FCode = src->FCode;
      FClass = src->FClass;
    }
  }

 private:
  uint32_t FCode;
  TMathAtomClass FClass = TMathAtomClass::macOrd;
};

// An ordered, owning list of items.
class TTestListAtom : public TMathAtom {
 public:
  static constexpr std::u16string_view kClassTag = u"xls";

  using TMathAtom::TMathAtom;

  std::u16string_view GetClassTag() const override { return kClassTag; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TTestListAtom>(AOwner); }
  bool IsAtomList() const override { return true; }

  void AddItem(std::unique_ptr<TMathAtom> AAtom) {
    if (!AAtom) return;
    Adopt(AAtom.get());
    FItems.push_back(std::move(AAtom));
  }
  size_t Count() const { return FItems.size(); }
  TMathAtom* Item(size_t i) const { return FItems[i].get(); }

  TMathAtom* GetChild(TMathChildType AChildType, int32_t AIndex) const override {
    if (AChildType != TMathChildType::mctItem) return TMathAtom::GetChild(AChildType, AIndex);
    return (AIndex >= 0 && static_cast<size_t>(AIndex) < FItems.size()) ? FItems[AIndex].get() : nullptr;
  }
  int32_t GetChildCount(TMathChildType AChildType) const override {
    if (AChildType == TMathChildType::mctItem) return static_cast<int32_t>(FItems.size());
    return TMathAtom::GetChildCount(AChildType);
  }
  TMathChildPos GetChildPos(const TMathAtom* AAtom) const override {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i].get() == AAtom) return {static_cast<int32_t>(i), -1};
    return {};
  }
  void CollectAtoms(std::vector<TMathAtom*>& AList) override {
    for (auto& item : FItems) {
      AList.push_back(item.get());
      item->CollectAtoms(AList);
    }
    TMathAtom::CollectAtoms(AList);
  }
  bool IterateAtoms(const TIterateAtomsProc& AProc) override {
    if (TMathAtom::IterateAtoms(AProc)) return true;
    for (auto& item : FItems)
      if (item->IterateAtoms(AProc)) return true;
    return false;
  }
  bool IterateAtomsBottomUp(const TIterateAtomsProc& AProc) override {
    for (auto& item : FItems)
      if (item->IterateAtomsBottomUp(AProc)) return true;
    return TMathAtom::IterateAtomsBottomUp(AProc);
  }

  void StoreData(TMathWriter& AWriter) const override {
    TMathAtom::StoreData(AWriter);
    AWriter.WriteInteger(static_cast<int32_t>(FItems.size()));
    for (const auto& item : FItems) StoreAtom(AWriter, item.get());
  }
  uint16_t LoadData(TMathReader& AReader) override {
    uint16_t version = TMathAtom::LoadData(AReader);
    int32_t count = ReadItemCount(AReader);
    FItems.clear();
    for (int32_t i = 0; i < count; ++i) {
      std::unique_ptr<TMathAtom> item = LoadAtom(AReader);
      if (!item) TMathReader::Fail();
      AddItem(std::move(item));
    }
    return version;
  }
  size_t SizeOfData() const override {
    size_t size = TMathAtom::SizeOfData() + SizeOfWriterInteger(static_cast<int32_t>(FItems.size()));
    for (const auto& item : FItems) size += SizeOfAtom(item.get());
    return size;
  }

 protected:
  void DoAssign(const TMathAtom& ASource) override {
    TMathAtom::DoAssign(ASource);
    if (auto* src = dynamic_cast<const TTestListAtom*>(&ASource)) {
      FItems.clear();
      for (const auto& item : src->FItems) AddItem(CloneAtom(item.get()));
    }
  }

 private:
  std::vector<std::unique_ptr<TMathAtom>> FItems;
};

// The left part, then the right part beside it on the baseline.
class TTestPairViewInfo : public TMathContainerViewInfo<TCustomMathViewInfo> {
 public:
  using TMathContainerViewInfo::TMathContainerViewInfo;

  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
};

// A container kind of its own built on the child-slot hook alone: it reports its two part
// slots through ForEachChildSlot (left: required, X 0; right: optional, X 1) and takes the
// container view and edit infos as they are.
class TTestPairAtom : public TMathAtom {
 public:
  using TMathAtom::TMathAtom;

  std::u16string_view GetClassTag() const override { return u"xpr"; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TTestPairAtom>(AOwner); }
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override { return std::make_unique<TTestPairViewInfo>(this); }
  std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override { return std::make_unique<TMathContainerEditInfo>(this); }
  bool ForEachChildSlot(TMathChildSlotProc AProc) override {
    return AProc(FLeft, {{0}, TMathSlotNormalize::msnRequired}) || AProc(FRight, {{1}, TMathSlotNormalize::msnOptional});
  }

  TMathAtom* Left() const { return FLeft.get(); }
  TMathAtom* Right() const { return FRight.get(); }
  TMathAtom* SetLeft(std::unique_ptr<TMathAtom> AAtom) {
    AddToSlot(FLeft, std::move(AAtom));
    return FLeft.get();
  }
  TMathAtom* SetRight(std::unique_ptr<TMathAtom> AAtom) {
    AddToSlot(FRight, std::move(AAtom));
    return FRight.get();
  }

 private:
  std::unique_ptr<TMathAtom> FLeft;
  std::unique_ptr<TMathAtom> FRight;
};

// A run of characters that normalisation splits into one list of single characters.
class TTestRunAtom : public TMathAtom {
 public:
  static constexpr std::u16string_view kClassTag = u"xrn";

  explicit TTestRunAtom(TMathAtom* AOwner = nullptr, std::u16string AText = u"") : TMathAtom(AOwner), FText(std::move(AText)) {}

  std::u16string_view GetClassTag() const override { return kClassTag; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TTestRunAtom>(AOwner); }
  bool CanSplit() const override { return FText.size() > 1; }
  std::u16string GetBaseText() const override { return FText; }

  std::unique_ptr<TMathAtom> SplitToList(TMathAtom* AOwner) override {
    auto list = std::make_unique<TTestListAtom>(AOwner);
    list->SetScriptsFrom(this);
    for (char16_t c : FText) list->AddItem(std::make_unique<TTestCharAtom>(nullptr, c));
    return list;
  }

 protected:
  void DoAssign(const TMathAtom& ASource) override {
    TMathAtom::DoAssign(ASource);
    if (auto* src = dynamic_cast<const TTestRunAtom*>(&ASource)) FText = src->FText;
  }

 private:
  std::u16string FText;
};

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

// A leaf whose body is a fixed text: "{x}" as a LaTeX group, "<mi>x</mi>", one OMML run.
class TTextLeaf : public TMathAtom {
 public:
  explicit TTextLeaf(TMathAtom* AOwner = nullptr, std::u16string AText = u"x") : TMathAtom(AOwner), FText(std::move(AText)) {}
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TTextLeaf>(AOwner); }
  std::u16string BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode, TMathStringList&,
                             TMathStringList&) const override {
    return NeedGroupBraces ? u"{" + FText + u"}" : FText;
  }
  std::u16string BaseToMathML(bool, TMathMLWriter&, bool AWithHref) const override {
    return u"<mi" + (AWithHref ? GetMathMLHrefAttr() : std::u16string()) + u">" + EscapeXmlText(FText) + u"</mi>";
  }
  std::u16string GetOMMLText() const override { return FText; }
  std::u16string BaseToText() const override { return FText; }

 protected:
  void DoAssign(const TMathAtom& ASource) override {
    TMathAtom::DoAssign(ASource);
    if (auto* leaf = dynamic_cast<const TTextLeaf*>(&ASource)) FText = leaf->FText;
  }

 private:
  std::u16string FText;
};

inline void RegisterTestAtomClasses() {
  RegisterAtomClass(TTestCharAtom::kClassTag, &CreateAtomOfKind<TTestCharAtom>);
  RegisterAtomClass(TTestListAtom::kClassTag, &CreateAtomOfKind<TTestListAtom>);
  RegisterAtomClass(TTestRunAtom::kClassTag, &CreateAtomOfKind<TTestRunAtom>);
}

inline void RegisterLabelAtomClass() { RegisterAtomClass(TLabelAtom::kClassTag, &CreateAtomOfKind<TLabelAtom>); }

inline std::unique_ptr<TMathAtom> Char(uint32_t code) { return std::make_unique<TTestCharAtom>(nullptr, code); }

inline std::unique_ptr<TLabelAtom> Label(std::u16string AText) { return std::make_unique<TLabelAtom>(nullptr, std::move(AText)); }

// The texts of the label atoms in a list of atoms, "." for any other atom.
std::u16string Labels(const std::vector<TMathAtom*>& AAtoms);

}  // namespace formulant::testing

namespace formulant {

// The state of an OMML export made for one call of a writer (it lives to the end of the
// expression that makes it): `BaseToOMML(TOneCallOMML(), ...)`.
struct TOneCallOMML {
  explicit TOneCallOMML(TOMMLDocumentWriterHelper* AHelper = nullptr) : Writer(AHelper) {}
  operator TOMMLWriter&() { return Writer; }
  TOMMLWriter Writer;
};

// An atom's LaTeX body in the dialect asked for, without the defines and packages it needs.
inline std::u16string BodyLatex(const TMathAtom& AAtom, TLatexCompartibleMode AMode, bool ANeedGroupBraces = false) {
  TMathStringList defines, packages;
  return AAtom.BaseToLatex(ANeedGroupBraces, AMode, defines, packages);
}

// An atom's MathML body as an export of its own in the flavour asked for writes it.
inline std::u16string BodyMathML(const TMathAtom& AAtom, bool ANeedGroupInRow, bool AOfficeStyle, bool AWithHref) {
  TMathMLWriter writer(AOfficeStyle);
  return AAtom.BaseToMathML(ANeedGroupInRow, writer, AWithHref);
}

}  // namespace formulant
