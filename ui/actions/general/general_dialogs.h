// The dialogs of the general actions, each created over the given owner, run through the
// modal runner and released. Each answers whether the user confirmed with OK; on Cancel
// nothing given is changed.
#pragma once

#include <cstdint>
#include <memory>

#include "atoms/core/atom_properties.h"
#include "atoms/kinds/rule/rule.h"
#include "ui/dialogs/characters/special_characters.h"

class QWidget;

namespace formulant {

class TMathEditControl;

// The font properties of a selection: AInfo in, the dialog's answer out.
bool ExecuteFontPropertiesDialog(QWidget* AOwner, TMathAtomRootPropertiesInfo& AInfo);
// The equation properties of the control; an OK writes the answer into them at once.
bool EditEquationProperties(QWidget* AOwner, TMathEditControl& AControl);
// The size of a rule to insert, captioned "Insert Rule".
bool ExecuteRuleSizeDialog(QWidget* AOwner, bool& AVisible, TRuleSizeRecord& ASize);

// Where the symbol dialog opens, and what it answers.
struct TSymbolDialogRequest {
  const TMathAtom* SelectedAtom;
  bool UseCurrentFont;
  bool AllowChangeFontname;
  TMathFontName EquationFontname;
  bool ShowCode;
  uint32_t Char;
  TSpecialCharacterType SpecialChar;
};
struct TSymbolDialogAnswer {
  bool ShowCode = true;
  uint32_t Char = 0;
  TSpecialCharacterType SpecialChar = TSpecialCharacterType::sctEnDash;
  std::unique_ptr<TMathAtom> Atom;  // null when nothing was chosen
  bool UseDefaultFont = true;
  TMathFontName Fontname;  // the symbol's font when not UseDefaultFont
};
bool ExecuteInsertSymbolDialog(QWidget* AOwner, const TSymbolDialogRequest& ARequest, TSymbolDialogAnswer& AAnswer);

}  // namespace formulant
