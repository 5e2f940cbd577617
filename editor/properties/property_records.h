// The packed records that carry composite values of the simple properties which no atom kind
// declares itself: a delimiter's class and sizing, a fence's sizing, an operator's line
// break, and a resized box's five sizes. (The rule, matrix spacing and matrix line records
// live with their atom kinds.)
//
// Byte images are packed field after field with no gaps: enumerations and Booleans one byte,
// Integers four bytes little-endian, a TTeXSize its 16-byte record whose last three bytes are
// zero. Equal values therefore always give equal bytes. FromBytes raises EMathDebugException
// for an array shorter than the record or a byte no field can hold.
#pragma once

#include <cstddef>
#include <cstdint>

#include "atoms/core/atom_properties.h"
#include "foundations/core/math_base.h"
#include "foundations/units/tex_size.h"

namespace formulant {

// mspDelimiterProp of an operator: 0 DelimiterClass, 1 DelimiterSize, 2 CustomSize,
// 3 CustomSizeEx.
struct TDelimPropRecord {
  static constexpr size_t kByteSize = 19;
  TDelimiterClass DelimiterClass = TDelimiterClass::dcNotDefine;
  TDelimiterSizeType DelimiterSize = TDelimiterSizeType::dstNormal;
  TOperatorSize CustomSize = TOperatorSize::osNormal;
  TTeXSize CustomSizeEx = TTeXSize::Default();

  TBytes ToBytes() const;
  static TDelimPropRecord FromBytes(const TBytes& ABytes);
};

// mspDelimiterSize of a fence: 0 DelimiterSize, 1 CustomSize, 2 CustomSizeEx.
struct TDelimSizeRecord {
  static constexpr size_t kByteSize = 18;
  TDelimiterSizeType DelimiterSize = TDelimiterSizeType::dstNormal;
  TOperatorSize CustomSize = TOperatorSize::osNormal;
  TTeXSize CustomSizeEx = TTeXSize::Default();

  TBytes ToBytes() const;
  static TDelimSizeRecord FromBytes(const TBytes& ABytes);
};

// mspBreakProp of an operator: 0 BreakType, 1 BreakStyle, 2 BreakAlignAt.
struct TBreakPropRecord {
  static constexpr size_t kByteSize = 6;
  TLineBreakType BreakType = TLineBreakType::lbtAuto;
  TLineBreakStyle BreakStyle = TLineBreakStyle::lbsAuto;
  int32_t BreakAlignAt = 0;

  TBytes ToBytes() const;
  static TBreakPropRecord FromBytes(const TBytes& ABytes);
};

// mspResizeProp of a resized box: 0 Width, 16 Height, 32 Depth, 48 LSpace, 64 VOffset.
struct TResizePropRecord {
  static constexpr size_t kByteSize = 80;
  TTeXSize Width = TTeXSize::Default();
  TTeXSize Height = TTeXSize::Default();
  TTeXSize Depth = TTeXSize::Default();
  TTeXSize LSpace = TTeXSize::Default();
  TTeXSize VOffset = TTeXSize::Default();

  TBytes ToBytes() const;
  static TResizePropRecord FromBytes(const TBytes& ABytes);
};

}  // namespace formulant
