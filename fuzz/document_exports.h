// What every reader target does with a document it has read: every writer, the layout and
// drawing (SVG and a small bitmap), and the native stream written, read back and written
// again, which must give the same bytes.
#pragma once

#include "atoms/core/documents.h"

namespace formulant::fuzz {

void ExportEverything(const TMathDocument& ADocument);
void ExportEverything(const TMathParaDocument& ADocument);

// What the writers make of a formula a reader took, read back by the matching reader
// (fuzz/written_picture.h): LaTeX in the three dialects by the LaTeX reader, MathML in both
// flavours by the MathML reader. A refusal is a fault, and so is a text read back that draws
// another picture than the formula written, for the forms FORMULANT_FUZZ_PICTURES names
// ("native" or "all"; none unless set): it names the writer, says where the pictures part and
// prints the text, then aborts.
void CheckWrittenReadsBack(const TMathDocument& ADocument);

}  // namespace formulant::fuzz
