// Turns a combo box into an owner-drawn list of the code points a symbol grid of that mode
// shows: glyph plus "U+" code, optionally after a "No Character" item. The closed box shows
// the chosen item the same way, and asks for room for the glyph in front of the code.
#pragma once

#include <QComboBox>
#include <QPointer>

#include <cstdint>

#include "foundations/core/equation_properties.h"
#include "ui/grids/symbol_code_points.h"

namespace formulant {

class TEquationManager;
class TSymbolItemDelegate;

class TSymbolsComboHelper {
 public:
  TSymbolsComboHelper(QComboBox* ACombobox, const TMathFontName& AMathFontname, TMathGridMode AMode,
                      bool AAddZeroChar);
  ~TSymbolsComboHelper();
  TSymbolsComboHelper(const TSymbolsComboHelper&) = delete;
  TSymbolsComboHelper& operator=(const TSymbolsComboHelper&) = delete;

  // The chosen code point; 0 for none or for "No Character".
  uint32_t SelectedChar() const;
  // Chooses the first item of that code point ("No Character" for 0), or none.
  void SetSelectedChar(uint32_t AChar);
  bool Empty() const;
  // True clears the choice; false does nothing.
  void SetEmpty(bool AValue);
  bool AccentsMode() const { return FAccentsMode; }

 private:
  QPointer<QComboBox> FCombo;
  TEquationManager* FManager;
  TMathGridMode FMode;
  bool FAccentsMode;
  class TClosedBoxPainter;

  TSymbolItemDelegate* FDelegate = nullptr;  // owned by the combo box
  QPointer<QObject> FClosedPainter;          // owned by the combo box
};

}  // namespace formulant
