// The space atom: horizontal space of a fixed kind or a whole number of mu, the align point of
// multi-line formulas, and the three line breaks (forced, display-only, soft). A zero-width
// custom space that carries a delimiter class stands for a missing delimiter ("\left.").
//
// Fields, properties, class answers, copying and the native record here; the writers in
// space_export.cpp; the width, the non-printing marks, the align-point bar and the caret stop
// in space_layout.*.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/math_atom.h"

namespace formulant {

// The space's own fields, copied whole by Assign.
struct TMathSpaceFields {
  TMathSpaceType FSpaceType = TMathSpaceType::mstNormal;
  int32_t FSize = 0;
  bool FCommandSpace = false;
  TOperatorSize FNullDelimiterSize = TOperatorSize::osNormal;
};

class TMathSpaceAtom : public TMathAtomOfKind<TMathSpaceAtom, TMathAtom, TMathSpaceFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"spc";

  using TMathAtomOfKind::TMathAtomOfKind;
  static std::unique_ptr<TMathSpaceAtom> CreateAtom(TMathAtom* AOwner, TMathSpaceType ASpaceType, int32_t ASize,
                                                    bool ACommandSpace);

  // The kind of space.
  TMathSpaceType SpaceType() const { return FSpaceType; }
  void SetSpaceType(TMathSpaceType v) { FSpaceType = v; }
  // mstCustom: the width in mu (may be negative); the break kinds: the align-at number
  // (0 none); no meaning for the others.
  int32_t Size() const { return FSize; }
  void SetSize(int32_t v) { FSize = v; }
  // The space is written to the text formats; one without it writes nothing anywhere.
  bool CommandSpace() const { return FCommandSpace; }
  void SetCommandSpace(bool v) { FCommandSpace = v; }

  // A null delimiter set to a fixed size ("\\bigl.") keeps the size for the LaTeX writers: it
  // needs no partner, unlike "\\left.". The size is not part of the stream.
  void SetCustomSizeDelimiter(TOperatorSize ACustomSize, const TTeXSize& ACustomSizeEx,
                              TDelimiterClass ADelimiterClass) override;

  // A null delimiter written as a side of its row's pair ("\\left."), not as one of a fixed
  // size that stands alone.
  bool IsPairedNullDelimiter() const {
    return FSpaceType == TMathSpaceType::mstCustom && FSize == 0 && GetDelimiterClass() != TDelimiterClass::dcNotDefine &&
           (FNullDelimiterSize == TOperatorSize::osNormal || FNullDelimiterSize == TOperatorSize::osCustom);
  }

  // Takes room or shows: the three fixed spaces and a custom space of non-zero size.
  bool IsVisibleSpace() const;

  FORMULANT_ATOM_INFOS();

  TMathAtomClass GetAtomClass(int ASide) const override;
  bool IsLeaf() const override { return true; }
  bool IsWordPart() const override { return true; }
  // The Unicode space of the same width, where there is one; 0 otherwise.
  uint32_t GetCharCode() const override;
  // A forced break, or a display break in a display style.
  bool IsNewLine(const TCustomEquationProperties* AProperties, TLineBreakStyle& ABreakStyle,
                 int32_t& AAlignAt) const override;
  bool CanAutoBreak(const TCustomEquationProperties* AProperties, TLineBreakStyle& ABreakStyle) const override;
  // The base's tidying, then the space becomes a command space.
  void Normalize(bool AFindFenced) override;

  // mspBreakAlignAt (breaks), mspSpaceSize (custom spaces) and mspDelimiterClass (custom
  // spaces of size 0) are offered; the first two are the 4 bytes of Size, the last the byte of
  // the delimiter class.
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // ---- writers ----
  // A space that is not a command space writes nothing anywhere.
  FORMULANT_ATOM_LATEX_WRITER();
  FORMULANT_ATOM_MATHML_WRITER(); FORMULANT_ATOM_MATHML_APPENDER();
  // A run unless a space with scripts (the align point and the breaks stay runs).
  bool IsOMMLRun() const override;
  // A forced break, or a display break in a display style.
  bool GetOMMLBreak(int32_t& AAlignAt) const override;
  bool IsOMMLAlignPoint() const override;
  // A blank, a figure space or a punctuation space; empty for the other kinds.
  std::u16string GetOMMLText() const override;
  // The role of a null delimiter in delimiter grouping.
  TOMMLDelimiter GetOMMLDelimiter() const override;
  FORMULANT_ATOM_TEXT_WRITER();

  // Base data, then CommandSpace (Boolean), SpaceType (1 raw byte), Size (Integer).
  FORMULANT_ATOM_STORED_DATA();

 private:
  bool IsDisplayStyle() const;
  // Some owner of the atom is a matrix, whose writer puts the row separators itself.
  bool IsInsideMatrix() const;
  // The MathML length of Size mu.
  std::u16string MathMLWidth(TMathMLWriter& AWriter) const;
};

// The mark that an editor showing non-printing symbols draws for a space or a kern of
// non-zero width: an open box from 2 mu above the baseline down to it, or an arrow at the
// math axis, as the equation properties' SpaceDrawStyle says. Points are relative to the
// atom's origin (y up is negative).
struct TSpaceMark {
  bool DrawSpace = false;
  int32_t Thickness = 0;
  TPoint SpaceStart;
  TPoint SpaceEnd;

  void Clear() { *this = {}; }
  // Prepares the mark of a width when the properties show space marks (nothing for a width
  // of 0). AMirror: the width was a negative one made positive; the mark then points left.
  void Prepare(const TCustomMathViewInfo& AView, const TEquationLayoutInfo& ALayoutInfo, int32_t AWidth,
               bool AMirror);
  // ARect grown to hold both ends of the mark placed at (AX, AY).
  TRect Grow(TRect ARect, int32_t AX, int32_t AY) const;
  void Draw(const TEquationLayoutInfo& ALayoutInfo, int32_t AX, int32_t AY, TColor AColor) const;
  // The mark as an SVG path or arrow line; the arrow marker's definition goes into ADefs.
  std::u16string AsSVG(const TEquationLayoutInfo& ALayoutInfo, int32_t AX, int32_t AY, TColor AColor,
                       TMathStringList& ADefs) const;
};

}  // namespace formulant
