// The text atom: a run of ordinary text inside a formula (\text, \verb, MathML mtext, the
// editor's text input), or LaTeX source typed in the editor that waits for conversion. The
// caret can stop between its characters.
//
// Fields, options, variants, properties, copying, the native record, the caret-stop count that
// depends on the text alone, here; the writers in text_export.cpp; the drawing record and the
// caret stops in text_layout.*.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/math_atom.h"
#include "atoms/kinds/char_atoms/char_atoms.h"

namespace formulant {

enum class TMathTextOption : uint8_t {
  mtoUseVariant,  // the variant applies to the text
  mtoLatex,       // the text is LaTeX source waiting for conversion
};
using TMathTextOptions = TFlagSet<TMathTextOption, 2>;

// The inside caret stops of an atom whose base is a text (text atom, named function): one per
// code point of its base text (a surrogate pair counts once). The count is the same whether or
// not a layout exists: a variant or shaping may change the glyphs drawn, never the stops.
int32_t CountBaseTextStops(const TMathAtom& AAtom);

// The text atom's own fields, copied whole by Assign.
struct TMathTextFields {
  std::u16string FText;
  TMathVariant FVariant = TMathVariant::mvDefault;
  TMathTextOptions FOptions;
};

class TMathTextAtom : public TMathAtomOfKind<TMathTextAtom, TMathAtom, TMathTextFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"txt";

  using TMathAtomOfKind::TMathAtomOfKind;
  static std::unique_ptr<TMathTextAtom> CreateAtom(TMathAtom* AOwner, std::u16string_view AText,
                                                   TMathTextOptions AOptions, TMathVariant AVariant);

  const std::u16string& Text() const { return FText; }
  void SetText(std::u16string_view v) { FText = v; }
  TMathVariant StoredVariant() const { return FVariant; }
  TMathTextOptions Options() const { return FOptions; }

  FORMULANT_ATOM_INFOS();

  TMathAtomClass GetAtomClass(int ASide) const override;
  bool IsLeaf() const override { return true; }
  std::u16string GetBaseText() const override { return FText; }
  void SetBaseText(std::u16string_view AText) override { FText = AText; }
  // LaTeX source waiting for conversion.
  bool IsConvertLatex() const override { return FOptions.Contains(TMathTextOption::mtoLatex); }

  // Upright unless a variant applies: mvDefault is mvNormal, mvDefaultBold mvBold.
  TMathVariant GetVariant() const override;
  // Both keep "a variant applies" in step with the stored variant; LaTeX source keeps its
  // variant.
  void SetVariant(TMathVariant AVariant) override;
  void TrySetVariant(TMathVariant AVariant, bool ACombine) override;

  // mspTextVariant (not for LaTeX source): 2 bytes, the stored variant and 1 or 0 for "a
  // variant applies".
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // ---- writers ----
  // "\text{...}" with the text escaped for the dialect, a monospace text as "\verb"; natively
  // a variant command around it, elsewhere the text in the styled code points.
  FORMULANT_ATOM_LATEX_WRITER();
  FORMULANT_ATOM_MATHML_WRITER();
  // An ordinary-text run (m:nor), upright unless a variant applies.
  TOMMLRunProperties GetOMMLRunProperties() const override;
  bool IsOMMLRun() const override { return !HaveScripts(); }
  std::u16string GetOMMLText() const override { return FText; }
  FORMULANT_ATOM_TEXT_WRITER();

  // Base data, then the text (String value), the options and the variant (1 raw byte each).
  FORMULANT_ATOM_STORED_DATA();

 private:
  void StoreVariant(TMathVariant AVariant);
  // The text as verbatim LaTeX: "\verb" with the first delimiter the text lacks, or, when it
  // holds them all, runs between its "!" characters with each "!" on its own.
  std::u16string VerbatimLatex(bool& ASingle) const;
};

}  // namespace formulant
