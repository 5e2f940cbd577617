// The fraction atom: a numerator and a denominator drawn in one of eight kinds — three
// fractions with a rule (normal, tiny, display), three stacks without one, a skewed and a
// linear fraction whose parts sit beside a slash. Stored under the tag "frc".
//
// Here: the parts, the kind, the rule thickness, the parts' styles, copying, tidying,
// properties and the native record; the writers in fraction_export.cpp. Layout, drawing
// and caret stops are in fraction_layout.*.
//
// Ownership: both parts sit in std::unique_ptr and may be missing (nullptr) until Normalize
// fills them with placeholders; every operation allows for a missing part. Add operations
// free the part they replace; replace operations detach it (owner nullptr) and return it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/export_types.h"
#include "atoms/core/math_atom.h"
#include "foundations/units/tex_size.h"

namespace formulant {

// The fraction's own fields, copied whole by Assign.
struct TMathFracFields {
  TFractionType FFractionType = TFractionType::ftFraction;
  TTeXSize FRuleThick = TTeXSize::Default();
};

class TMathFracAtom : public TMathAtomOfKind<TMathFracAtom, TMathAtom, TMathFracFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"frc";

  explicit TMathFracAtom(TMathAtom* AOwner = nullptr);
  ~TMathFracAtom() override;
  // A fraction of the given kind, without parts.
  static std::unique_ptr<TMathFracAtom> CreateAtom(TMathAtom* AOwner, TFractionType AFractionType);

  // ---- fields (read and written directly) ----
  TFractionType FractionType() const { return FFractionType; }
  void SetFractionType(TFractionType v) { FFractionType = v; }
  // The rule thickness; the default kind stands for the font's fraction rule thickness.
  const TTeXSize& RuleThick() const { return FRuleThick; }
  void SetRuleThick(const TTeXSize& v) { FRuleThick = v; }

  // The kinds drawn with a rule, without one, and beside a slash.
  static bool IsBarKind(TFractionType AType);
  static bool IsStackKind(TFractionType AType);
  static bool IsSlashKind(TFractionType AType);

  // ---- parts ----
  TMathAtom* Nominator() const { return FNominator.get(); }
  TMathAtom* Denominator() const { return FDenominator.get(); }
  // The numerator for 0, the denominator for 1, nullptr for any other index.
  TMathAtom* GetSubAtom(int32_t AIndex) const;
  // Frees the part held so far and stores AAtom (nullptr empties the part).
  void AddNominator(std::unique_ptr<TMathAtom> AAtom);
  void AddDenominator(std::unique_ptr<TMathAtom> AAtom);
  // Stores AAtom and hands back the part held so far, detached.
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplaceNominator(std::unique_ptr<TMathAtom> AAtom);
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplaceDenominator(std::unique_ptr<TMathAtom> AAtom);

  // ---- layout (the view and edit infos live in the kind's _layout files) ----
  FORMULANT_ATOM_INFOS();

  // ---- overrides ----
  TMathAtomClass GetAtomClass(int ASide) const override;
  // The numerator's and the denominator's styles by the kind (tiny kinds one step smaller,
  // display kinds one step larger than normal ones; the denominator cramped, the linear
  // kind's parts both as a normal numerator); scripts as the base gives them.
  TMathStyle GetChildStyle(const TMathAtom* AChild) const override;
  // The style whose constants place the parts: the tiny kinds set the text style where the
  // fraction stands in display style, the display kinds the display style where it stands in
  // text style (crampedness kept), so that "\tfrac" measures as "{\textstyle\frac}" and
  // "\dfrac" as "{\displaystyle\frac}"; every other case is the fraction's own style.
  TMathStyle GetLayoutStyle() const;
  // The numerator (X 0), then the denominator (X 1); a missing part becomes a placeholder.
  bool ForEachChildSlot(TMathChildSlotProc AProc) override;

  // mspFractionType (1 byte) and mspRuleThick (the 16-byte size record).
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // ---- export: the body only; the base adds scripts, background, link and tool tip ----
  // LaTeX "\frac" and its kin, "\genfrac" or "\left. a \middle/ b \right." where a dialect
  // has no command; MathML "mfrac" (the linear kind a row around "/"); OMML "m:f"; text the
  // numerator then the denominator. A missing part is written as an empty argument.
  FORMULANT_ATOM_BODY_WRITERS();
  FORMULANT_ATOM_MATHML_APPENDER();
  FORMULANT_ATOM_OMML_APPENDER();

  // After the base data: the numerator and the denominator as atom records, the rule
  // thickness in its size form, the kind as one raw byte.
  FORMULANT_ATOM_STORED_DATA();

 private:
  std::unique_ptr<TMathAtom> FNominator;
  std::unique_ptr<TMathAtom> FDenominator;
};

}  // namespace formulant
