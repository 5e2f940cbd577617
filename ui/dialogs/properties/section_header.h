// The heading of a group of controls on a dialog page: the caption, then a line from its
// right (a small gap after it) to the right edge of the page, at the caption's middle.
#pragma once

class QHBoxLayout;
class QLabel;

namespace formulant {

// A row holding ALabel and the line after it, AGap (already scaled) between them.
QHBoxLayout* NewSectionHeader(QLabel* ALabel, int AGap);

}  // namespace formulant
