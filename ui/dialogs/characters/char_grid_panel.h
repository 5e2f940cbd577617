// The character grid of the stretch-character and delimiter dialogs: a caption above the
// grid and, under its right edge, the chosen character's code ("No character selected" when
// there is none).
#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

#include "foundations/core/equation_properties.h"
#include "foundations/core/event.h"
#include "ui/grids/symbol_code_points.h"

class QHBoxLayout;
class QLabel;

namespace formulant {

class TSymbolsGridHost;
class TVeSymbolsGrid;

class TCharGridPanel : public QWidget {
 public:
  explicit TCharGridPanel(QWidget* AParent = nullptr);

  // The grid drawn with the font at the size, showing the mode's characters, and fitted to
  // whole cells within the wished size.
  void Init(const TMathFontName& AFontname, int32_t AFontsizeDouble, TMathGridMode AMode, int AWidth, int AHeight);

  // The grid's chosen character, 0 for none.
  uint32_t Char() const;
  // Chooses the character; one the grid lacks leaves no choice.
  void SetChar(uint32_t AChar);

  // Writes the code line again (in the current language).
  void ShowInfo();

  QLabel* CaptionLabel() const { return FCaption; }
  QLabel* InfoLabel() const { return FInfo; }
  TSymbolsGridHost* Host() const { return FHost; }
  TVeSymbolsGrid* Grid() const;

 private:
  void PlaceInfo();

  QLabel* FCaption;
  TSymbolsGridHost* FHost;
  std::vector<TConnection> FConnections;
  QHBoxLayout* FInfoRow;
  QLabel* FInfo;
};

}  // namespace formulant
