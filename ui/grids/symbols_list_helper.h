// Turns a list widget into an owner-drawn, editable list of code points (glyph plus "U+"
// code): add, change, delete and move items, or read and replace them all. Every change of
// the chosen item fires OnClick, as a click on the list would.
#pragma once

#include <QListWidget>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <vector>

#include "foundations/core/equation_properties.h"
#include "foundations/core/event.h"

namespace formulant {

class TEquationManager;
class TSymbolItemDelegate;

class TSymbolsListBoxHelper {
 public:
  TSymbolsListBoxHelper(QListWidget* AListBox, const TMathFontName& AMathFontname);
  ~TSymbolsListBoxHelper();
  TSymbolsListBoxHelper(const TSymbolsListBoxHelper&) = delete;
  TSymbolsListBoxHelper& operator=(const TSymbolsListBoxHelper&) = delete;

  void AddChar(uint32_t AChar);
  // The chosen item's code point; 0 for none.
  uint32_t GetCurrentChar() const;
  void ChangeChar(uint32_t AChar);
  // A list of one item keeps it.
  void DeleteItem();
  void MoveItemUp();
  void MoveItemDown();
  std::vector<uint32_t> CharArr() const;
  void SetCharArr(const std::vector<uint32_t>& AChars);

  TEvent<> OnClick;

 private:
  void Choose(int ARow);
  void MoveItem(int ADelta);

  QPointer<QListWidget> FListBox;
  TEquationManager* FManager;
  TSymbolItemDelegate* FDelegate = nullptr;  // owned by the list widget
};

}  // namespace formulant
