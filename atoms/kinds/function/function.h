// The function atoms: operators of class Op that can carry limits. TMathFunctionAtom ("fun")
// decides where limits go; TMathFuncOpAtom ("fop") is a named function (sin, lim, arg min, or
// a user name written with \operatorname); TMathBigOpAtom ("bop") a large operator drawn from
// one glyph (sum, product, integral...).
//
// Fields, name lookup, limits, variants, properties, copying and the native records here;
// the writers, the OMML function form included, in function_export.cpp; drawing records,
// display variants, stretching and caret stops in function_layout.*. A bare function atom keeps the atom
// base's view and edit infos: an empty leaf.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/math_atom.h"
#include "atoms/kinds/char_atoms/char_atoms.h"

namespace formulant {

// The display name of a named function: the user's name for moUserDefined, the two words
// joined by U+00A0 for the compound names ("arg min", "lim sup"...), else the name itself.
std::u16string_view MathOperatorName(TMathOperator AOperator);
// The named function a text names: one of the simple names exactly (case-sensitive), or a
// compound name whose two words are separated by at least one white-space or invisible
// zero-width unit; moUserDefined for anything else ("argmin" included).
TMathOperator FindMathOperatorByName(std::u16string_view AName);
// The named function a name is drawn as: the one of that name exactly, a blank standing for the
// no-break space between the words of a compound name; moUserDefined for any other name (a
// compound name with another space between its words, drawn otherwise, included).
TMathOperator FindMathOperatorDrawnAs(std::u16string_view AName);

class TMathFunctionAtom : public TMathAtomOfKind<TMathFunctionAtom> {
 public:
  static constexpr std::u16string_view kClassTag = u"fun";

  using TMathAtomOfKind::TMathAtomOfKind;

  TMathAtomClass GetAtomClass(int ASide) const override;
  // The own Limits when set; else above and below in the display styles when the operator
  // takes its limits there by default; else beside.
  TMathLimitsPosition GetLimitsPosition() const override;
  // The own Limits when set; else above and below when the operator takes its limits there
  // by default; else beside (for writers that know no style).
  TMathLimitsPosition GetStaticLimitsPosition() const override;
  bool IsLeaf() const override { return true; }

  // Whether the operator takes its limits above and below in display style. A bare function
  // atom (a stream may name its tag) has no such default.
  virtual bool HasDefaultLimits() const { return false; }
  // Whether a LaTeX text gives the placement of the limits: scripts take it, and without
  // them it still tells the drawing apart where it is not the one the style gives (a base
  // with limits over and under keeps no italic correction).
  bool WritesLimitsToLatex() const;

  // The OMML of the function with its limits and its argument (the atom that follows it in
  // its row, nullptr for none): a function structure for a named function, an n-ary
  // structure for a large operator; empty for a bare function atom. A row writer calls it with
  // the next item, which it then consumes.
  std::u16string FunctionToOMML(TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                                std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                                const TMathAtom* AArgument) const;
  // The same appended to AOut.
  virtual void AppendFunctionOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                                  std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                                  const TMathAtom* AArgument) const;
  // The function structure without an argument, inside the atom's link.
  void AppendOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                  std::u16string_view ADefaultFontname, int32_t AFontsizeDouble) const override;

 protected:
  bool IsDisplayStyle() const;
  // ALead (the argument properties of an atom written as a whole argument), then
  // the structure with the pre-scripts around it, all inside the atom's link.
  std::u16string FinishFunctionOMML(TOMMLWriter& AOMML, const std::u16string& ALead, std::u16string AStructure,
                                    std::u16string_view AFontname, int32_t AFontsizeDouble) const;
  // Whether FinishFunctionOMML puts anything around the structure (pre-scripts or a link);
  // otherwise the structure is written straight into the caller's text.
  bool WrapsFunctionOMML() const { return HavePreScripts() || HasOwnHyperlink(); }
  // A function structure named by a run of AName with ARun's look, the limits above and below
  // it (ALimitsOver) or the scripts beside it, and AArgument (nullptr for none) as its argument.
  void AppendNamedFunctionOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                               std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                               const TMathAtom* AArgument, const TOMMLRunProperties& ARun, std::u16string_view AName,
                               bool ALimitsOver) const;
};

// The function operator's own fields, copied whole by Assign.
struct TMathFuncOpFields {
  TMathOperator FOperator = TMathOperator::moUserDefined;
  std::u16string FUserOperator;
  TMathVariant FVariant = TMathVariant::mvDefault;
};

class TMathFuncOpAtom : public TMathAtomOfKind<TMathFuncOpAtom, TMathFunctionAtom, TMathFuncOpFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"fop";

  using TMathAtomOfKind::TMathAtomOfKind;
  static std::unique_ptr<TMathFuncOpAtom> CreateAtom(TMathAtom* AOwner, TMathOperator AOperator,
                                                     std::u16string_view AUserName);
  // The named function AFunctionName names, or a user-defined one of that name.
  static std::unique_ptr<TMathFuncOpAtom> CreateWithName(TMathAtom* AOwner, std::u16string_view AFunctionName);

  TMathOperator FuncOperator() const { return FOperator; }
  // The name of a user-defined operator (kept, unused, for the others).
  const std::u16string& UserOperator() const { return FUserOperator; }
  TMathVariant StoredVariant() const { return FVariant; }
  // The name as shown.
  std::u16string DisplayName() const;

  FORMULANT_ATOM_INFOS();

  // The display name; setting a text looks the name up: a known name changes only the
  // operator, another makes the atom user-defined with that name.
  std::u16string GetBaseText() const override { return DisplayName(); }
  void SetBaseText(std::u16string_view AText) override;

  TMathVariant GetVariant() const override;
  void SetVariant(TMathVariant AVariant) override;
  void TrySetVariant(TMathVariant AVariant, bool ACombine) override;

  // mspVariant: 1 byte, the stored variant.
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // True for arg, arg min, arg max, det, gcd, inf, lim, lim inf, lim sup, inj lim, proj lim,
  // max, min, Pr and sup.
  bool HasDefaultLimits() const override;

  // ---- writers ----
  // The operator's command ("\sin", "\operatorname{name}"), its variant and its limits.
  FORMULANT_ATOM_LATEX_WRITER();
  // An mi element of class Op holding the name, upright unless a variant is set.
  FORMULANT_ATOM_MATHML_WRITER(); FORMULANT_ATOM_MATHML_APPENDER();
  // The run of the name carries the variant (upright by default).
  TOMMLRunProperties GetOMMLRunProperties() const override;
  // An m:func structure: the name (with limits above and below, or scripts beside) and the
  // argument.
  void AppendFunctionOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                          std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                          const TMathAtom* AArgument) const override;
  // The name alone as one run (upright unless a variant is set): the name argument of a
  // structure (without Word run properties, which the structure's control properties carry),
  // or a name that stands as no operator. With AAsText the run is normal text: the name of a
  // function under a decoration, where office suites would take the name for an operator
  // keyword that lacks its operand inside the decoration.
  void AppendNameRunOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AOmitWordRunProperties, bool ATopAtom,
                         std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool AAsText = false) const;
  FORMULANT_ATOM_TEXT_WRITER();

  // Base data, then the operator and the variant (1 raw byte each) and, for a user-defined
  // operator, its name (String value).
  FORMULANT_ATOM_STORED_DATA();
};

// The big operator's own fields, copied whole by Assign.
struct TMathBigOpFields {
  uint32_t FOperator = 0;
  TMathStretchType FStretch = TMathStretchType::mstDefault;
};

class TMathBigOpAtom : public TMathAtomOfKind<TMathBigOpAtom, TMathFunctionAtom, TMathBigOpFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"bop";

  using TMathAtomOfKind::TMathAtomOfKind;
  static std::unique_ptr<TMathBigOpAtom> CreateAtom(TMathAtom* AOwner, uint32_t AValue);

  uint32_t BigOperator() const { return FOperator; }
  void SetBigOperator(uint32_t v) { FOperator = v; }
  TMathStretchType Stretch() const { return FStretch; }
  void SetStretch(TMathStretchType AValue) override { FStretch = AValue; }

  FORMULANT_ATOM_INFOS();

  bool IsOpClass() const override { return true; }
  // The one code point the operator stands for.
  uint32_t GetCharCode() const override { return FOperator; }

  // mspChar (4 bytes, the operator's code point) and mspStretch (1 byte).
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // True for the 25 big-operator characters (sums, products, unions...); an integral is not
  // among them.
  bool HasDefaultLimits() const override;

  // ---- writers ----
  FORMULANT_ATOM_LATEX_WRITER();
  // A large mo element of class Op; movable limits when it takes them by default.
  FORMULANT_ATOM_MATHML_WRITER();
  // An m:nary structure with the operator's character, its limits and the argument.
  void AppendFunctionOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                          std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                          const TMathAtom* AArgument) const override;
  FORMULANT_ATOM_TEXT_WRITER();

  // Base data, then the code point (4 raw bytes) and the stretch (1 raw byte).
  FORMULANT_ATOM_STORED_DATA();
};

// Whether a class tag is that of one of the three function kinds above. A new kind derived from
// TMathFunctionAtom is added here.
constexpr bool IsFunctionClassTag(std::u16string_view ATag) {
  return SameClassTag(ATag, TMathFunctionAtom::kClassTag) || SameClassTag(ATag, TMathFuncOpAtom::kClassTag) ||
         SameClassTag(ATag, TMathBigOpAtom::kClassTag);
}

// The atom as a function of any of the three kinds above, else null; told by the kind's tag,
// cheaper than dynamic_cast.
inline const TMathFunctionAtom* AsFunctionAtom(const TMathAtom* AAtom) {
  return AAtom != nullptr && IsFunctionClassTag(AAtom->GetClassTag()) ? static_cast<const TMathFunctionAtom*>(AAtom)
                                                                      : nullptr;
}

}  // namespace formulant
