// The stretch stack atom: a character stretched horizontally to the width of the content
// written over and under it (the extensible arrows of "\xrightarrow" and its relatives, and
// any other character with a horizontal glyph assembly). Both parts are optional. Stored
// under the tag "sst".
//
// The model (character, parts, styles, copying, tidying, properties, native record) lives
// in stretch_stack.cpp, the writers in stretch_stack_export.cpp, the layout, drawing and
// caret stops in stretch_stack_layout.*.
//
// The parts, their operations and their styles are TMathOverUnderAtom's.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/math_atom.h"
#include "atoms/kinds/over_under/over_under.h"

namespace formulant {

// The stretch stack's own fields, copied whole by Assign.
struct TMathStretchStackFields {
  uint32_t FStretchChar = 0;
};

class TMathStretchStackAtom : public TMathAtomOfKind<TMathStretchStackAtom, TMathOverUnderAtom, TMathStretchStackFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"sst";

  // No parts, character 0.
  explicit TMathStretchStackAtom(TMathAtom* AOwner = nullptr);
  // A stack of the given character, still without parts.
  static std::unique_ptr<TMathStretchStackAtom> CreateAtom(TMathAtom* AOwner, uint32_t AStretchChar);

  // TMathStretchStackViewInfo and TMathStretchStackEditInfo (atoms/stretch_stack_layout.h).
  FORMULANT_ATOM_INFOS();

  // The code point of the stretched character (set at creation or through mspChar).
  uint32_t StretchChar() const { return FStretchChar; }

  // ---- parts (TMathOverUnderAtom) ----
  // Exactly one of the two parts exists.
  bool IsOneChild() const { return (FOver != nullptr) != (FUnder != nullptr); }
  // 0 the over part, 1 the under part; nullptr for any other index.
  TMathAtom* GetSubAtom(int32_t AIndex) const;

  // ---- children: mctOver and mctUnder are the parts, other types are the scripts ----

  // ---- overrides ----
  // A relation on every side.
  TMathAtomClass GetAtomClass(int ASide) const override;
  // The over part (X 0), then the under part (X 1); both may stay missing.
  bool ForEachChildSlot(TMathChildSlotProc AProc) override;

  // ---- writers (bodies; the scripts and wrappers are the common writers') ----
  FORMULANT_ATOM_MARKUP_WRITERS();

  // Plain text: the over part's text, then the under part's.
  FORMULANT_ATOM_TEXT_WRITER();

  // mspChar: the 4 bytes of the character (a surrogate or a value past U+10FFFF is refused).
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // After the base data: the character (4 raw bytes), then the over and the under part as
  // atom records.
  FORMULANT_ATOM_STORED_DATA();
};

}  // namespace formulant
