#include "formats/export/docx_formula_lines.h"

#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/space/space.h"

namespace formulant {

namespace {

bool StartsALine(const TMathAtom& AAtom) {
  int32_t alignAt = 0;
  return AAtom.GetOMMLBreak(alignAt);
}

}  // namespace

std::vector<std::u16string> DocxFormulaLines(const TMathDocument& ADocument, std::u16string_view AFontname,
                                             int32_t AFontsizeDouble) {
  const TMathAtomList& list = ADocument.List();
  std::vector<int32_t> starts = {0};
  for (int32_t i = 1; i < list.Count(); ++i)
    if (StartsALine(*list.Item(i))) starts.push_back(i);
  if (starts.size() == 1) return {ADocument.AsOMML(false, false, AFontname, AFontsizeDouble)};
  starts.push_back(list.Count());
  std::vector<std::u16string> lines;
  lines.reserve(starts.size() - 1);
  for (size_t k = 0; k + 1 < starts.size(); ++k) {
    // A copy of the whole keeps what the root list gives its items; the other lines go.
    TMathDocument line;
    line.List().Assign(list);
    TMathAtomList& items = line.List();
    const int32_t start = starts[k], end = starts[k + 1];
    if (end < items.Count()) items.DeleteRange(end, items.Count() - end);
    if (start > 0) items.DeleteRange(0, start);
    // The break that began the line is the paragraph's own start now.
    if (items.Count() > 0 && StartsALine(*items.Item(0))) {
      TMathAtom* first = items.Item(0);
      if (auto* op = dynamic_cast<TMathOperatorAtom*>(first)) {
        op->SetBreakType(TLineBreakType::lbtAuto);
      } else if (dynamic_cast<TMathSpaceAtom*>(first) && !first->HaveScripts()) {
        items.DeleteRange(0, 1);
      }
    }
    lines.push_back(line.AsOMML(false, false, AFontname, AFontsizeDouble));
  }
  return lines;
}

}  // namespace formulant
