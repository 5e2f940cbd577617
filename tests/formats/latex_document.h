// The writers' tests start from a document holding the formula a LaTeX text reads as.
#pragma once

#include <memory>
#include <string_view>

#include "atoms/core/documents.h"
#include "formats/latex/latex_parser.h"

namespace formulant::test {

inline std::unique_ptr<TMathDocument> DocumentOfLatex(std::u16string_view ALatex) {
  auto document = std::make_unique<TMathDocument>();
  ReadLatexInto(ALatex, document->List());
  return document;
}

}  // namespace formulant::test
