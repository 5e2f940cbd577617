/*
 * Lays a caption and a stretching sunken line in one row, which the caller must add to the layout
 * of the label's parent.
 */
#include "ui/dialogs/properties/section_header.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace formulant {

QHBoxLayout* NewSectionHeader(QLabel* ALabel, int AGap) {
  auto* row = new QHBoxLayout();
  row->setSpacing(AGap);
  auto* line = new QFrame(ALabel->parentWidget());
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  row->addWidget(ALabel);
  row->addWidget(line, 1, Qt::AlignVCenter);
  return row;
}

}  // namespace formulant
