// Inserts a symbol chosen in the symbol dialog, which opens where it was last left (page,
// character or special character). A symbol of another font than the one it is inserted into
// keeps its font.
#pragma once

#include <cstdint>

#include "ui/actions/general/insert_space_actions.h"
#include "ui/dialogs/characters/special_characters.h"

namespace formulant {

class TInsertSymbolMathAction final : public TCustomInsertMathAction {
 public:
  explicit TInsertSymbolMathAction(QObject* AOwner = nullptr);
  void ExecuteTarget(QObject* ATarget) override;

  bool UseCurrentFont = true;
  bool AllowChangeFontname = false;
  bool ShowCode = true;
  uint32_t Char = 32;  // the space
  TSpecialCharacterType SpecialChar = TSpecialCharacterType::sctEnDash;
};

}  // namespace formulant
