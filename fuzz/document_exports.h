// What every reader target does with a document it has read: every writer, the layout and
// drawing (SVG and a small bitmap), and the native stream written, read back and written
// again, which must give the same bytes.
#pragma once

#include "atoms/core/documents.h"

namespace formulant::fuzz {

void ExportEverything(const TMathDocument& ADocument);
void ExportEverything(const TMathParaDocument& ADocument);

}  // namespace formulant::fuzz
