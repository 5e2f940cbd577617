/*
 * Builds a heading row from an existing caption and a new sunken line that stretches over the
 * spare width.
 */
#include "ui/dialogs/section_header.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace formulant {

TSectionHeader NewSectionHeader(QLabel* ALabel, int AGap) {
  auto* row = new QHBoxLayout();
  row->setSpacing(AGap);
  auto* line = new QFrame(ALabel->parentWidget());
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  row->addWidget(ALabel);
  row->addWidget(line, 1, Qt::AlignVCenter);
  return {row, line};
}

}  // namespace formulant
