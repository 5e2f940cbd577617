// The boxed atom: enclosure marks drawn around its base, any combination of thirteen: the
// four sides of a box, vertical and horizontal strikes, the two diagonal strikes, a diagonal
// arrow, a circle, a rounded box, a phasor angle and a long-division sign ("\boxed", the
// cancel family, MathML "menclose", OMML "m:borderBox"). The lines take the atom's text
// colour or a colour of their own; their thickness and gaps come from the font's overbar and
// underbar constants. A decoration on one base, stored under the tag "box".
//
// The model, properties and record live in boxed.cpp, the writers in boxed_export.cpp, the
// layout, drawing and SVG in boxed_layout.*; the caret stops are the base atom's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/atom_of_kind.h"
#include "atoms/kinds/base_atom/base_atom.h"
#include "foundations/writers/latex_dialect.h"

namespace formulant {

// The four sides of a box, the marks of a new boxed atom.
inline constexpr TBoxedSides kBoxSides{TBoxedSide::bsLeft, TBoxedSide::bsRight, TBoxedSide::bsTop, TBoxedSide::bsBottom};

// Whether a client dialect writes the atom's background with its frame, in one command: a box
// with a background of its own and no scripts (which a background box would cover too).
// Classic LaTeX writes "\\fcolorbox{line}{back}" around the base in an inline math switch, for
// a box of four sides whose lines have a colour of their own, and "\\boxbackground{back}" (a
// colour box the document defines, which the reader gives to the box) around the marks of every
// other box, as many boxes deep as it boxes backgrounds (deeper, the box stands flat); MathJax "\\enclose"
// with the background (and the lines' colour) as attributes, for every box: one command, read as
// one box, where a background box, a colour switch and the box inside them would each nest a
// level, and a background box would cover the frame's room too (the box colours its inside).
bool FramesOwnBackground(const TMathAtom& AAtom, TLatexCompartibleMode AMode);

// A box's background in classic LaTeX around AMarks (one group): "\\boxbackground{back}", a colour
// box the document defines, which the reader reads as the background of the box the marks are.
std::u16string ClassicBoxBackground(const TMathAtom& ABox, std::u16string AMarks, TMathStringList& ADefines);

// Whether classic LaTeX writes the background of a box with scripts (lines of the text colour, no
// pre-scripts) around the box's command and its scripts, in "\\boxbackground": the box's own
// background covers its scripts too, and a background box around them would be a group's.
bool ClassicBackgroundTakesScripts(const TMathAtom& AAtom);

// The MathML notations of a set of marks, in writing order: a full box is "box", right and
// top "actuarial", right and bottom "madruwb", then one word for each mark left (three for
// the arrow: "updiagonalstrike updiagonalarrow northeastarrow").
std::vector<std::u16string_view> BoxedNotations(TBoxedSides ASides);
// The marks as the letters of the native \boxed option, in mark order ("lrtb" for a box).
std::u16string BoxedLetters(TBoxedSides ASides);

// The boxed atom's own fields, copied whole by Assign.
struct TMathBoxedFields {
  TBoxedSides FSides = kBoxSides;
  bool FLineColorAsTextColor = true;
  TColor FLineColor = 0;
};

class TMathBoxedAtom : public TMathAtomOfKind<TMathBoxedAtom, TMathBaseAtom, TMathBoxedFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"box";

  // A box on all four sides, lines in the text colour, still without a base.
  explicit TMathBoxedAtom(TMathAtom* AOwner = nullptr);
  static std::unique_ptr<TMathBoxedAtom> CreateAtom(TMathAtom* AOwner, TBoxedSides ASides);

  // TMathBoxedViewInfo (atoms/boxed_layout.h); the edit info is the base atom's.
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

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

  // LaTeX by dialect: natively "\\boxed" with the marks as letters ("[lrtb...]", left out
  // for a plain box); classic LaTeX writes the one command that draws all the marks (of the
  // cancel family, "\\boxed", "\\framesides" for some of the four sides and the long division,
  // "\\phase", "\\sout"), else "\\boxmarks" with the letters, which the document defines to nest
  // the commands for the marks it has them for (the reader takes every letter back); a framed
  // colour box as "\\fcolorbox", a background of the box's own as "\\boxbackground"
  // (FramesOwnBackground);
  // MathJax writes "\\enclose" with the notation list.
  FORMULANT_ATOM_LATEX_WRITER();
  // "menclose" with the notation list; lines of their own colour in an "mstyle" around it.
  FORMULANT_ATOM_MATHML_WRITER();
  // "m:borderBox", hiding the sides and naming the strikes it has; written into the caller's
  // text, so that boxes in boxes are not copied once a level.
  FORMULANT_ATOM_OMML_WRITER();
  FORMULANT_ATOM_OMML_APPENDER();

  // mspBoxedSides: the two bytes of the marks (bit i for mark i). mspLineColor: five bytes,
  // the flag that the lines take the text colour, then the colour; AIndex selects the part
  // that is set: 0 both, 1 the flag only (turned off, the line colour becomes the atom's
  // current colour, so nothing visible changes), 2 the colour only; other parts change
  // nothing.
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // After the base atom's part: the marks as two raw bytes (little-endian), the flag as a
  // Boolean value and, when the lines have their own colour, the colour as four raw bytes.
  FORMULANT_ATOM_STORED_DATA();
};

}  // namespace formulant
