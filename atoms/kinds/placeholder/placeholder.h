// The placeholder atom: an empty input slot where a part of a structure (a numerator, a
// script, a matrix cell, an empty list) has no content yet. The caret stops on it; the
// editor shows it as a dotted square, printed and exported output only when forced.
//
// Options: mpoHidden (not shown in the editor) persists; mpoRoot (the slot that receives the
// selection when a ready-made expression is inserted) and mpoForceVisible (shown outside the
// editor too) are transient and cleared by Normalize.
//
// The model and record live in placeholder.cpp, the writers in placeholder_export.cpp, the
// dotted square and the caret stop in placeholder_layout.*.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/math_atom.h"
#include "foundations/core/flag_set.h"

namespace formulant {

enum class TMathPlaceholderOption : uint8_t { mpoHidden, mpoRoot, mpoForceVisible };
// Stored as one byte, bit i for member i.
using TMathPlaceholderOptions = TFlagSet<TMathPlaceholderOption, 3>;

// The placeholder's own fields, copied whole by Assign.
struct TMathPlaceholderFields {
  TMathPlaceholderOptions FOptions;
};

class TMathPlaceholderAtom : public TMathAtomOfKind<TMathPlaceholderAtom, TMathAtom, TMathPlaceholderFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"plh";

  explicit TMathPlaceholderAtom(TMathAtom* AOwner = nullptr, TMathPlaceholderOptions AOptions = {});
  // A placeholder with the given options (the readers make "\rootplaceholder" and
  // "\hiddenplaceholder" this way).
  static std::unique_ptr<TMathPlaceholderAtom> CreateAtom(TMathAtom* AOwner, TMathPlaceholderOptions AOptions);

  FORMULANT_ATOM_INFOS();

  TMathPlaceholderOptions GetOptions() const { return FOptions; }

  // Whether the square is shown: in the editor unless hidden; elsewhere (print, images, SVG)
  // only when forced. A placeholder held directly by a container that decides on its
  // placeholders (a matrix) is shown only when that container says so.
  bool IsVisible(bool AInEditor) const;
  bool IsRootPlaceholder() const { return FOptions.Contains(TMathPlaceholderOption::mpoRoot); }
  // Whether it is hidden, by its own option or by the container that decides on it (the texts
  // for clients, which know no such container, write it as hidden).
  bool IsHidden() const;

  TMathAtomClass GetAtomClass(int ASide) const override;
  bool IsLeaf() const override { return true; }
  bool IsPlaceholder() const override { return true; }

  // mspPlaceholderVisible: one byte, 1 when not hidden; writing a non-zero byte shows it.
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // The scripts are normalised; the transient options are cleared.
  void Normalize(bool AFindFenced) override;

  // ---- export ----
  // LaTeX: natively "\rootplaceholder", "\hiddenplaceholder" or "\placeholder" after the
  // delimiter command; otherwise the dotted square as an ordinary character.
  FORMULANT_ATOM_LATEX_WRITER();
  // MathML: an empty mi in the office flavour or when hidden (fml-slot says which), else an mi
  // holding the square.
  FORMULANT_ATOM_MATHML_WRITER();
  // OMML: a plain run without text (so a bare placeholder writes nothing).
  bool IsOMMLRun() const override { return !HaveScripts(); }
  std::u16string GetOMMLText() const override { return {}; }
  // Plain text: nothing.
  std::u16string BaseToText() const override { return {}; }

  // After the base data: the options as one raw byte.
  FORMULANT_ATOM_STORED_DATA();
};

}  // namespace formulant
