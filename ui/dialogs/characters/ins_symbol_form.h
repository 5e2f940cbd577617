// The insert-symbol dialog: any character of a math font, found by Unicode block or typed
// by its hexadecimal code, or one of the special characters (dashes, quotation marks,
// typographic spaces, line breaks). The grid, the block list and the code box follow one
// another; a double click on a character or an entry accepts the dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundations/core/equation_properties.h"
#include "foundations/core/event.h"
#include "ui/dialogs/base_dialog.h"
#include "ui/dialogs/characters/special_characters.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;

namespace formulant {

class TComboAutoWidthHelper;
class TSymbolsGridHost;
class TVeSymbolsGrid;

class TVeInsSymbolForm : public TVeBaseMathForm {
 public:
  explicit TVeInsSymbolForm(QWidget* AOwner = nullptr);
  ~TVeInsSymbolForm() override;

  // The font is the atom's own when asked and there is an atom, else the grid font; the font
  // box shows only when the user may change the font.
  void Init(const TMathAtom* AAtom, bool AUseAtomFont, bool AAllowChangeFontname, const TMathFontName& ADefFontname);

  // The symbols page with the character chosen, or the special page with the entry chosen.
  void SetFocusChar(bool AShowCode, uint32_t AChar, TSpecialCharacterType ASpecialChar);
  // Which page is active and what is chosen on it (the other value 0).
  void GetFocusChar(bool& AShowCode, uint32_t& AChar, TSpecialCharacterType& ASpecialChar) const;

  // A new atom for what is chosen, or null when nothing is: on the symbols page the typed
  // character's atom in the font of the font box; on the special page the entry's atom, in
  // the default font (AMathFontname empty).
  [[nodiscard]] std::unique_ptr<TMathAtom> GetAtom(bool& AUseDefaultFont, TMathFontName& AMathFontname) const;

  void Localize() override;
  void accept() override;

  QTabWidget* Pages() const { return FPages; }
  QWidget* SymbolsPage() const { return FSymbolsPage; }
  QWidget* SpecialPage() const { return FSpecialPage; }
  QComboBox* FontBox() const { return FFont; }
  QLabel* FontLabel() const { return FFontLabel; }
  QComboBox* SubsetBox() const { return FSubset; }
  QLabel* SubsetLabel() const { return FSubsetLabel; }
  QLineEdit* CodeEdit() const { return FChar; }
  QTreeWidget* SpecialList() const { return FSymbols; }
  TVeSymbolsGrid* Grid() const;

 private:
  void PlaceSubset(bool AFontShown);
  void FillSubsets();
  void FillSpecial();
  void SetMinimumForLayout();
  void GridCharChanged(uint32_t AChar);
  void SubsetChanged();
  void FontChanged();
  void CodeEdited();
  int SelectedSpecialRow() const;

  QTabWidget* FPages;
  QWidget* FSymbolsPage;
  QGridLayout* FSymbolsLayout;
  QLabel* FFontLabel;
  QComboBox* FFont;
  QLabel* FSubsetLabel;
  QComboBox* FSubset;
  TSymbolsGridHost* FHost;
  std::vector<TConnection> FConnections;
  QLabel* FCharLabel;
  QLineEdit* FChar;
  QWidget* FSpecialPage;
  QLabel* FCharsLabel;
  QTreeWidget* FSymbols;
  TComboAutoWidthHelper* FComboHelper;
  bool FSubsetUpdate = false;
  bool FEditUpdate = false;
  bool FFontUpdate = false;
};

}  // namespace formulant
