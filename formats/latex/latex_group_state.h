// The running state of one group of the LaTeX reader while its atoms are built: style,
// colours, font, size and variant switches, the pending script, delimiter and line-break
// settings.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundations/core/flag_set.h"
#include "foundations/core/math_base.h"
#include "foundations/core/math_color.h"
#include "foundations/units/math_size.h"
#include "foundations/units/tex_size.h"

namespace formulant {

class TMathAtom;
class TMathAtomList;

// Where the next atom goes: into the list, or as the last atom's superscript or subscript.
enum class TListAddType : uint8_t { latAddList, latSetSuperscript, latSetSubscript };
// Settings that wait for the next atom.
enum class TListAddProperty : uint8_t { lapDelimiter, lapBreak };
using TListAddProperties = TFlagSet<TListAddProperty, 2>;

struct TGroupStackProperties {
  bool ParentStyle = true;
  TMathStyle CurrentStyle = TMathStyle::msDisplayStyle;
  bool ParentColor = true;
  TColor CurrentColor = 0;
  bool ParentBackground = true;
  TColor CurrentBackground = clNone;
  bool ParentFontname = true;
  // The argument of the command that set it, read in place: the command outlives the state.
  std::u16string_view CurrentFontname;
  bool DefaultLineColor = true;
  TColor LineColor = 0;
  bool DefaultSize = true;
  TMathSize CurrentSize = TMathSize::msNormal;
  TMathSizeEx CurrentSizeEx = TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm);
  TMathVariant CurrentTextVariant = TMathVariant::mvDefault;
  bool AlignScripts = false;
  TMathAtomList* CurrentList = nullptr;  // the list being filled (not owned)
  TMathAtom* LastAtom = nullptr;         // the last atom added to it (not owned)
  TListAddType AddType = TListAddType::latAddList;
  TListAddProperties AddProperties;
  TDelimiterSizeType DelimiterSize = TDelimiterSizeType::dstNormal;
  TDelimiterClass DelimiterClass = TDelimiterClass::dcNotDefine;
  TOperatorSize OperatorSize = TOperatorSize::osNormal;
  TTeXSize OperatorSizeEx = TTeXSize::Empty();
  TLineBreakType BreakType = TLineBreakType::lbtAuto;
  TLineBreakStyle BreakStyle = TLineBreakStyle::lbsAuto;
  int32_t BreakAlignAt = 0;

  // The state a group starts from; the loops that fill a list set CurrentList, LastAtom and
  // AddType themselves.
  static TGroupStackProperties Default() { return {}; }
};

}  // namespace formulant
