// What every reader target does with a document it has read: every writer, the layout and
// drawing (SVG and a small bitmap), and the native stream written, read back and written
// again, which must give the same bytes.
#pragma once

#include "atoms/core/documents.h"

namespace formulant::fuzz {

void ExportEverything(const TMathDocument& ADocument);
void ExportEverything(const TMathParaDocument& ADocument);

// What the writers make of a formula a reader took, read back by the matching reader: LaTeX
// in the three dialects (MathJax with its definitions before the formula, classic without
// the document around it but with its definitions, as they stand in the document) by the
// LaTeX reader, MathML in both flavours by the MathML reader. A refusal is a fault: it names
// the writer and prints the text, then aborts.
void CheckWrittenReadsBack(const TMathDocument& ADocument);

}  // namespace formulant::fuzz
