// The writers' tests start from a document holding the formula a LaTeX text reads as.
#pragma once

#include <memory>
#include <string_view>

#include "atoms/core/documents.h"
#include "formats/latex/latex_parser.h"
#include "foundations/text/math_error.h"

namespace formulant::test {

inline std::unique_ptr<TMathDocument> DocumentOfLatex(std::u16string_view ALatex) {
  auto document = std::make_unique<TMathDocument>();
  ReadLatexInto(ALatex, document->List());
  return document;
}

// The document of a text the reader takes; null for one it refuses (generated inputs).
inline std::unique_ptr<TMathDocument> DocumentOfLatexTaken(std::u16string_view ALatex) {
  try {
    return DocumentOfLatex(ALatex);
  } catch (const EMathException&) {
    return nullptr;
  }
}

}  // namespace formulant::test
