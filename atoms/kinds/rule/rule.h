// The rule atom: a leaf that takes up a rectangle of given width, height and depth and, when
// visible, fills it with the text colour. It stands for "\rule" (a normal rule: width, height
// above a baseline raised by RaiseH), for "\Rule" (a visible rule given by width, height and
// depth), for "\Space" (the same rectangle left empty: a strut) and for a MathML "mspace"
// with a background. Its sizes are TTeXSize values: lengths in any unit, or multiples of a
// font constant. Stored under the tag "rul".
//
// The model and record live in rule.cpp, the writers in rule_export.cpp, the rectangle and
// the caret stops in rule_layout.*.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/math_atom.h"
#include "foundations/units/tex_size.h"

namespace formulant {

// The rule's sizes as one value: the byte image of the simple property mspRuleSize, which
// the editor's undo records keep. 65 bytes without gaps: NormalRule (1), then Width, Height,
// RaiseH and Depth as 16-byte size records.
struct TRuleSizeRecord {
  bool NormalRule = true;
  TTeXSize Width;
  TTeXSize Height;
  TTeXSize RaiseH;
  TTeXSize Depth;

  static constexpr size_t kByteSize = 65;
  TBytes ToBytes() const;
  // Raises EMathDebugException for an array shorter than the record or a size record that
  // holds an invalid byte or a value that is not finite.
  static TRuleSizeRecord FromBytes(const TBytes& AValue);
};

// The rule's own fields, copied whole by Assign.
struct TMathRuleFields {
  TTeXSize FWidth = TTeXSize::Empty();
  TTeXSize FHeight = TTeXSize::Empty();
  TTeXSize FRaiseH = TTeXSize::Empty();
  TTeXSize FDepth = TTeXSize::Empty();
  bool FNormalRule = true;
  bool FVisible = true;
};

class TMathRuleAtom : public TMathAtomOfKind<TMathRuleAtom, TMathAtom, TMathRuleFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"rul";

  // A visible normal rule whose four sizes are 0 em.
  explicit TMathRuleAtom(TMathAtom* AOwner = nullptr);

  // TMathRuleViewInfo and TMathRuleEditInfo (atoms/rule_layout.h).
  FORMULANT_ATOM_INFOS();

  // ---- sizes ----
  const TTeXSize& Width() const { return FWidth; }
  void SetWidth(const TTeXSize& AValue) { FWidth = AValue; }
  // A normal rule's height above its raised baseline; otherwise the height of the rectangle.
  const TTeXSize& Height() const { return FHeight; }
  void SetHeight(const TTeXSize& AValue) { FHeight = AValue; }
  // Storing a raise makes the rule a normal rule; the depth keeps its value.
  const TTeXSize& RaiseH() const { return FRaiseH; }
  void SetRaiseH(const TTeXSize& AValue);
  // Storing a depth makes the rule one given by height and depth; the raise keeps its value.
  const TTeXSize& Depth() const { return FDepth; }
  void SetDepth(const TTeXSize& AValue);
  // True: Width, Height and RaiseH count; false: Width, Height and Depth count.
  bool NormalRule() const { return FNormalRule; }
  void SetNormalRule(bool AValue) { FNormalRule = AValue; }
  // The rectangle is filled.
  bool Visible() const { return FVisible; }
  void SetVisible(bool AValue) { FVisible = AValue; }

  // Whether the rule already has these sizes: the same kind, equal width and height, and an
  // equal raise (normal rule) or depth (otherwise). The size the kind ignores is not compared.
  bool IsEqualSize(bool ANormalRule, const TTeXSize& AWidth, const TTeXSize& AHeight, const TTeXSize& ARaiseH,
                   const TTeXSize& ADepth) const;
  bool IsEqualSize(const TRuleSizeRecord& ASize) const;
  TRuleSizeRecord GetRuleSize() const;
  // Writes the kind and all four sizes as they are (the raise and depth setters are not used).
  void SetRuleSize(const TRuleSizeRecord& ASize);

  // ---- overrides ----
  TMathAtomClass GetAtomClass(int ASide) const override;
  bool IsLeaf() const override { return true; }
  // Its plain text is one blank for a rule of positive width value (whatever its unit), else
  // empty. In OMML a rule without width is a plain run without text; a wider one is written
  // by its body writer as spacing characters of its width, inside a border box that shows its
  // bottom edge when the rule shows and has height.
  bool IsOMMLRun() const override;
  std::u16string GetOMMLText() const override;
  FORMULANT_ATOM_OMML_WRITER();
  FORMULANT_ATOM_TEXT_WRITER();

  // "\rule[raise]{width}{height}" for a normal rule; "\Rule" (visible) or "\Space"
  // (invisible) with width, height and depth otherwise, the classic dialect adding the
  // command's definition once. Sizes are converted for the dialect.
  FORMULANT_ATOM_LATEX_WRITER();
  // An "mspace" with the rule's sizes and, when visible, the text colour as background; a
  // raised normal rule inside an "mpadded" that moves it.
  FORMULANT_ATOM_MATHML_WRITER();

  // mspRuleSize: the 65 bytes of TRuleSizeRecord; mspRuleVisible: one byte.
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // After the base data: NormalRule and Visible (Boolean values), Width and Height in their
  // size form, then RaiseH for a normal rule or Depth otherwise. The size that is not stored
  // keeps its value on reading.
  FORMULANT_ATOM_STORED_DATA();
};

}  // namespace formulant
