// The operator atom: one character with an explicit TeX class (binary sign, relation,
// punctuation, delimiter, one-glyph large operator), how it is sized as a delimiter (natural,
// stretched over its row, matched to its partner, or a fixed size) and how line breaking
// treats it.
//
// Fields, sizing and break setters, class answers, properties, copying and the native record
// here; the writers in operator_export.cpp; the drawing record, fixed sizes and stretching in
// operator_layout.*.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/math_atom.h"

namespace formulant {

// The operator's own fields, copied whole by Assign.
struct TMathOperatorFields {
  TMathAtomClass FOperatorClass = TMathAtomClass::macOrd;
  uint32_t FOperator = 0;
  TDelimiterSizeType FDelimiterSize = TDelimiterSizeType::dstNormal;
  TOperatorSize FCustomSize = TOperatorSize::osNormal;
  TTeXSize FCustomSizeEx = TTeXSize::Empty();
  TLineBreakType FBreakType = TLineBreakType::lbtAuto;
  TLineBreakStyle FBreakStyle = TLineBreakStyle::lbsAuto;
  int32_t FBreakAlignAt = 0;
};

class TMathOperatorAtom : public TMathAtomOfKind<TMathOperatorAtom, TMathAtom, TMathOperatorFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"opp";

  // The byte sizes of the packed property records.
  static constexpr size_t kDelimPropByteSize = 3 + kTeXSizeByteSize;  // 19
  static constexpr size_t kBreakPropByteSize = 6;

  using TMathAtomOfKind::TMathAtomOfKind;
  static std::unique_ptr<TMathOperatorAtom> CreateAtom(TMathAtom* AOwner, uint32_t AValue, TMathAtomClass AClass);

  // Published fields, read and written directly.
  TMathAtomClass OperatorClass() const { return FOperatorClass; }
  void SetOperatorClass(TMathAtomClass v) { FOperatorClass = v; }
  uint32_t OpOperator() const { return FOperator; }
  void SetOpOperator(uint32_t v) { FOperator = v; }
  TDelimiterSizeType DelimiterSize() const { return FDelimiterSize; }
  void SetDelimiterSize(TDelimiterSizeType v) { FDelimiterSize = v; }
  TOperatorSize CustomSize() const { return FCustomSize; }
  void SetCustomSize(TOperatorSize v) { FCustomSize = v; }
  const TTeXSize& CustomSizeEx() const { return FCustomSizeEx; }
  void SetCustomSizeEx(const TTeXSize& v) { FCustomSizeEx = v; }
  TLineBreakType BreakType() const { return FBreakType; }
  void SetBreakType(TLineBreakType v) { FBreakType = v; }
  TLineBreakStyle BreakStyle() const { return FBreakStyle; }
  void SetBreakStyle(TLineBreakStyle v) { FBreakStyle = v; }
  int32_t BreakAlignAt() const { return FBreakAlignAt; }
  void SetBreakAlignAt(int32_t v) { FBreakAlignAt = v; }

  FORMULANT_ATOM_INFOS();

  // Sized delimiters: stretched or matched to the row, or of a fixed size (ACustomSizeEx is
  // taken only with osCustom); each also stores the delimiter class.
  void SetStretchDelimiter(TDelimiterClass ADelimiterClass) override;
  void SetMatchDelimiter(TDelimiterClass ADelimiterClass) override;
  void SetCustomSizeDelimiter(TOperatorSize ACustomSize, const TTeXSize& ACustomSizeEx,
                              TDelimiterClass ADelimiterClass) override;
  void SetBreakProp(TLineBreakType ABreakType, TLineBreakStyle ABreakStyle, int32_t ABreakAlignAt) override;

  // A sized delimiter counts by its side (left open, middle relation, right close); any other
  // operator by its own class.
  TMathAtomClass GetAtomClass(int ASide) const override;
  bool IsOpClass() const override { return FOperatorClass == TMathAtomClass::macOp; }
  bool IsLeaf() const override { return true; }
  uint32_t GetCharCode() const override { return FOperator; }
  bool IsNewLine(const TCustomEquationProperties* AProperties, TLineBreakStyle& ABreakStyle,
                 int32_t& AAlignAt) const override;
  bool CanAutoBreak(const TCustomEquationProperties* AProperties, TLineBreakStyle& ABreakStyle) const override;
  // Every operator counts in the numbering of break-align positions.
  bool IsBreakAlignOperator() const override { return true; }

  // mspChar (4 bytes), mspAtomClass (1 byte), mspDelimiterProp (19 bytes: delimiter class,
  // sizing, custom size, the 16-byte custom size record), mspBreakProp (6 bytes: break type,
  // break style, align-at) and mspBreakAlignAt (4 bytes).
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // ---- writers ----
  // LaTeX: natively the break command, then the sizing command ("\left", "\bigl"...), then
  // the character in its class.
  FORMULANT_ATOM_LATEX_WRITER();
  // An mo element with the class, fence, form, sizing and break attributes.
  FORMULANT_ATOM_MATHML_WRITER(); FORMULANT_ATOM_MATHML_APPENDER(); FORMULANT_ATOM_OMML_APPENDER();
  bool IsOMMLRun() const override { return !HaveScripts(); }
  // A forced break, with its align-at number.
  bool GetOMMLBreak(int32_t& AAlignAt) const override;
  std::u16string GetOMMLText() const override;
  // The role in delimiter grouping: by the delimiter class, else by the operator class; none
  // for an operator with scripts.
  TOMMLDelimiter GetOMMLDelimiter() const override;
  FORMULANT_ATOM_TEXT_WRITER();

  // Base data, then the code point (4 raw bytes), class and sizing (1 byte each), for a fixed
  // size its byte and, for osCustom, its size record; break type and style (1 byte each) and
  // the align-at number (Integer).
  FORMULANT_ATOM_STORED_DATA();
};

// A delimiter that closes a group: a "\right" one ("\right." included) or an operator of the
// closing class. TeX reads an apostrophe after it, as after a letter, as a prime raised onto
// it; the LaTeX reader and writer take a superscript prime of it so.
bool IsClosingDelimiter(const TMathAtom& AAtom);

// The number of apostrophes (one to three) a script that is a prime alone is written as after
// a closing delimiter: an unscripted ordinary operator U+2032, U+2033 or U+2034 without a look,
// link or tip of its own; 0 for any other script.
size_t PrimeScriptApostrophes(const TMathAtom* AScript);

}  // namespace formulant
