// Labels in separate groups of a dialog made as wide as the widest of them, so that the
// fields after them line up from group to group. Called again after the texts change.
#pragma once

#include <initializer_list>
#include <span>

class QLabel;

namespace formulant {

void EqualizeLabelWidths(std::span<QLabel* const> ALabels);
inline void EqualizeLabelWidths(std::initializer_list<QLabel*> ALabels) {
  EqualizeLabelWidths(std::span<QLabel* const>(ALabels.begin(), ALabels.size()));
}

}  // namespace formulant
