// Root properties of the selection (or of the caret atom, by the apply flag): the font
// properties dialog, whose last answer the action remembers, and clearing every formatting
// but the alignment.
#pragma once

#include "atoms/core/atom_properties.h"
#include "ui/actions/apply_mode.h"

namespace formulant {

class TMathFontPropertiesAction final : public TCustomMathApplyAction {
 public:
  explicit TMathFontPropertiesAction(QObject* AOwner = nullptr);
  // Enabled when allowed, writable, and the document can apply a root property.
  void UpdateTarget(QObject* ATarget) override;
  // With UserInterface the dialog starts from the selection's properties and an OK applies
  // its answer and keeps it in Properties; without, Properties is applied.
  void ExecuteTarget(QObject* ATarget) override;

  bool UserInterface = true;
  TMathAtomRootPropertiesInfo Properties;
};

class TMathClearFormattingAction final : public TCustomMathApplyAction {
 public:
  explicit TMathClearFormattingAction(QObject* AOwner = nullptr);
  void UpdateTarget(QObject* ATarget) override;
  void ExecuteTarget(QObject* ATarget) override;
};

// The remembered properties of a new font-properties action: style to size valid, every
// value inherited.
TMathAtomRootPropertiesInfo DefaultFontProperties();
// What clearing the formatting applies: every root property but the alignment inherited.
TMathAtomRootPropertiesInfo ClearedFormatting();

}  // namespace formulant
