// The accent atom: one accent character over or under its base: a combining mark (a hat, a
// tilde, a low line...) or a horizontal bracket (U+23B4, U+23B5, U+23DC..U+23E1) that
// stretches across the base and carries its scripts above and below like limits. A
// decoration on one base, stored under the tag "acc".
//
// The model, properties and record live in accent.cpp, the writers in accent_export.cpp,
// the layout and drawing in accent_layout.cpp; the caret stops are the base atom's.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "atoms/core/atom_of_kind.h"
#include "atoms/kinds/base_atom/base_atom.h"

namespace formulant {

// The accent's own fields, copied whole by Assign.
struct TMathAccentFields {
  uint32_t FAccent = 0;
  TMathStretchType FStretch = TMathStretchType::mstDefault;
};

class TMathAccentAtom : public TMathAtomOfKind<TMathAccentAtom, TMathBaseAtom, TMathAccentFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"acc";

  // No accent (the atom shows its base only), default stretching, still without a base.
  explicit TMathAccentAtom(TMathAtom* AOwner = nullptr);
  static std::unique_ptr<TMathAccentAtom> CreateAtom(TMathAtom* AOwner, uint32_t AAccent);

  // TMathAccentViewInfo and TMathAccentEditInfo (atoms/accent_layout.h).
  FORMULANT_ATOM_INFOS();

  // The accent's code point; 0 for none.
  uint32_t Accent() const { return FAccent; }
  void SetAccent(uint32_t AValue) { FAccent = AValue; }
  TMathStretchType Stretch() const { return FStretch; }
  void SetStretch(TMathStretchType AValue) override { FStretch = AValue; }

  // A horizontal bracket, parenthesis, brace or tortoise-shell bracket: it stretches across
  // the base and its scripts stand over and under it.
  bool IsHorzBracketAccent() const;
  // A mark below the base (the under brackets among them); every other accent is over it.
  bool IsUnderAccent() const;
  // The spacing form of a mark below the base (U+2192 for U+20EF), which the office writers
  // set under a function's name as its limit ("\varinjlim"): readers draw a combining mark
  // as an accent above, or not at all. 0 for a mark above, a bracket, or a mark without a
  // spacing form.
  uint32_t UnderMarkLimit() const;

  // The base is set in the cramped form of the accent's style; scripts as usual.
  TMathStyle GetChildStyle(const TMathAtom* AChild) const override;
  // A bracket's scripts are written as over and under scripts.
  TMathLimitsPosition GetStaticLimitsPosition() const override;

  // mspChar: the 4 bytes of the accent (a surrogate or a value past U+10FFFF is refused);
  // mspStretch: one byte.
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // ---- writers (the base's plain text is the atom's) ----
  // The accent command of the mark (or its fallback) over the base's group.
  FORMULANT_ATOM_LATEX_WRITER();
  // mover / munder with the base and the accent operator; the classic flavour writes the
  // spacing form of a combining mark.
  FORMULANT_ATOM_MATHML_WRITER();
  // m:acc, or m:groupChr for a bracket.
  FORMULANT_ATOM_OMML_WRITER();
  FORMULANT_ATOM_OMML_APPENDER();
  // A bracket with post-scripts writes them as limits (m:limUpp, m:limLow) around the
  // bracket; everything else is the common writer.
  void AppendOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                  std::u16string_view ADefaultFontname, int32_t AFontsizeDouble) const override;

  // After the base atom's part: the accent as 4 raw bytes, the stretching as one raw byte.
  FORMULANT_ATOM_STORED_DATA();
};

}  // namespace formulant
