#include "formats/export/docx_formula_lines.h"

#include "atoms/list/formula_lines.h"

namespace formulant {

std::vector<std::u16string> DocxFormulaLines(const TMathDocument& ADocument, std::u16string_view AFontname,
                                             int32_t AFontsizeDouble) {
  const std::vector<std::unique_ptr<TMathDocument>> lines = FormulaLines(ADocument);
  if (lines.empty()) return {ADocument.AsOMML(false, false, AFontname, AFontsizeDouble)};
  // A line of its own is written as its document writes it.
  std::vector<std::u16string> texts;
  texts.reserve(lines.size());
  for (const auto& line : lines) texts.push_back(line->AsOMML(false, false, AFontname, AFontsizeDouble));
  return texts;
}

}  // namespace formulant
