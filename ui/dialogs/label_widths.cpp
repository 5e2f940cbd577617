/*
 * Takes the largest size hint in one pass, then sets it as every label's minimum width in a
 * second.
 */
#include "ui/dialogs/label_widths.h"

#include <QLabel>

#include <algorithm>

namespace formulant {

void EqualizeLabelWidths(std::span<QLabel* const> ALabels) {
  int width = 0;
  for (QLabel* label : ALabels) {
    label->setMinimumWidth(0);
    width = std::max(width, label->sizeHint().width());
  }
  for (QLabel* label : ALabels) label->setMinimumWidth(width);
}

}  // namespace formulant
