// The boxed atom: enclosure marks drawn around its base, any combination of thirteen: the
// four sides of a box, vertical and horizontal strikes, the two diagonal strikes, a diagonal
// arrow, a circle, a rounded box, a phasor angle and a long-division sign ("\boxed", the
// cancel family, MathML "menclose", OMML "m:borderBox"). The lines take the atom's text
// colour or a colour of their own; their thickness and gaps come from the font's overbar and
// underbar constants. A decoration on one base, stored under the tag "box".
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "atoms/base_atom.h"

namespace formulant {

// The four sides of a box, the marks of a new boxed atom.
inline constexpr TBoxedSides kBoxSides{TBoxedSide::bsLeft, TBoxedSide::bsRight, TBoxedSide::bsTop, TBoxedSide::bsBottom};

class TMathBoxedAtom : public TMathBaseAtom {
 public:
  static constexpr std::u16string_view kClassTag = u"box";

  // A box on all four sides, lines in the text colour, still without a base.
  explicit TMathBoxedAtom(TMathAtom* AOwner = nullptr);
  static std::unique_ptr<TMathBoxedAtom> CreateAtom(TMathAtom* AOwner, TBoxedSides ASides);

  std::u16string_view GetClassTag() const override { return kClassTag; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override;

  TBoxedSides Sides() const { return FSides; }
  void SetSides(TBoxedSides AValue) { FSides = AValue; }
  bool HasSide(TBoxedSide ASide) const { return FSides.Contains(ASide); }
  // Whether the lines take the atom's text colour, and their own colour otherwise. Both
  // change through SetLineColor and the property mspLineColor.
  bool LineColorAsTextColor() const { return FLineColorAsTextColor; }
  TColor LineColor() const { return FLineColor; }
  // The colour the lines are drawn in: the text colour or their own.
  TColor GetEffectiveLineColor() const { return FLineColorAsTextColor ? GetColor() : FLineColor; }

  // The box reports no alphabet of its own (the base's is not passed up).
  TMathVariant GetVariant() const override { return TMathVariant::mvDefault; }
  // The lines take AColor; nothing is passed on to the base or the scripts.
  void SetLineColor(TColor AColor) override;
  bool GetLineColorAsTextColor() const override { return FLineColorAsTextColor; }
  TColor GetLineColor() const override { return FLineColor; }

  // mspBoxedSides: the two bytes of the marks (bit i for mark i). mspLineColor: five bytes,
  // the flag that the lines take the text colour, then the colour; AIndex selects the part
  // that is set: 0 both, 1 the flag only (turned off, the line colour becomes the atom's
  // current colour, so nothing visible changes), 2 the colour only; other parts change
  // nothing.
  bool HasSimpleProperty(TMathAtomSimpleProperty AProperty) const override;
  void GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const override;
  void SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) override;

  // After the base atom's part: the marks as two raw bytes (little-endian), the flag as a
  // Boolean value and, when the lines have their own colour, the colour as four raw bytes.
  void StoreData(TMathWriter& AWriter) const override;
  uint16_t LoadData(TMathReader& AReader) override;
  size_t SizeOfData() const override;

 protected:
  void DoAssign(const TMathAtom& ASource) override;

 private:
  TBoxedSides FSides = kBoxSides;
  bool FLineColorAsTextColor = true;
  TColor FLineColor = 0;
};

}  // namespace formulant
