// How the grid dialogs size themselves: the grid is first fitted into the dialog's design
// size less the room the other controls take there (96-dpi values, scaled), and the dialog
// then shrinks around the grid's whole cells; later resizes re-fit the grid to what the
// layout gives it.
#pragma once

#include <QSize>

namespace formulant {

class TSymbolsGridHost;
class TVeBaseMathForm;

struct TGridDialogDesign {
  QSize Client;   // the dialog's client size at design
  QSize Margins;  // the room the other controls take across and down
};

inline constexpr TGridDialogDesign kStretchCharDesign{{392, 360}, {16, 104}};
inline constexpr TGridDialogDesign kDelimiterDesign{{392, 324}, {16, 68}};
inline constexpr TGridDialogDesign kInsSymbolDesign{{560, 420}, {40, 148}};

// The size the grid is first fitted into, at the form's resolution.
QSize InitialGridArea(const TVeBaseMathForm& AForm, const TGridDialogDesign& ADesign);

// Shrinks the dialog around the grid (no re-fit of the grid meanwhile).
void HugGridDialog(TVeBaseMathForm& AForm, TSymbolsGridHost& AHost);

}  // namespace formulant
