// The heading of a group of controls on a dialog page: the caption, then a line from its
// right (a small gap after it) to the right edge of the page, at the caption's middle.
#pragma once

class QFrame;
class QHBoxLayout;
class QLabel;

namespace formulant {

struct TSectionHeader {
  QHBoxLayout* Row;  // to be put into the page's layout
  QFrame* Line;      // a sibling of the caption
};

// A row holding ALabel and the line after it, AGap (already scaled) between them.
TSectionHeader NewSectionHeader(QLabel* ALabel, int AGap);

}  // namespace formulant
