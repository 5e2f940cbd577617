#include "atoms/list/formula_lines.h"

#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/space/space.h"

namespace formulant {

namespace {

bool StartsALine(const TMathAtom& AAtom) {
  int32_t alignAt = 0;
  return AAtom.GetOMMLBreak(alignAt);
}

}  // namespace

std::vector<std::unique_ptr<TMathDocument>> FormulaLines(const TMathDocument& ADocument) {
  const TMathAtomList& list = ADocument.List();
  std::vector<int32_t> starts = {0};
  for (int32_t i = 1; i < list.Count(); ++i)
    if (StartsALine(*list.Item(i))) starts.push_back(i);
  // A break before everything leaves the first line empty.
  const bool emptyFirst = list.Count() > 0 && StartsALine(*list.Item(0));
  if (starts.size() == 1 && !emptyFirst) return {};
  starts.push_back(list.Count());
  std::vector<std::unique_ptr<TMathDocument>> lines;
  lines.reserve(starts.size());
  if (emptyFirst) lines.push_back(std::make_unique<TMathDocument>());
  for (size_t k = 0; k + 1 < starts.size(); ++k) {
    // A copy of the whole keeps what the root list gives its items; the other lines go.
    auto line = std::make_unique<TMathDocument>();
    line->List().Assign(list);
    TMathAtomList& items = line->List();
    const int32_t start = starts[k], end = starts[k + 1];
    if (end < items.Count()) items.DeleteRange(end, items.Count() - end);
    if (start > 0) items.DeleteRange(0, start);
    // The break that began the line is the line's own start now.
    if (items.Count() > 0 && StartsALine(*items.Item(0))) {
      TMathAtom* first = items.Item(0);
      if (auto* op = dynamic_cast<TMathOperatorAtom*>(first)) {
        op->SetBreakType(TLineBreakType::lbtAuto);
      } else if (dynamic_cast<TMathSpaceAtom*>(first) && !first->HaveScripts()) {
        items.DeleteRange(0, 1);
      }
    }
    // A break at the very end makes no empty line.
    if (k + 2 == starts.size() && !lines.empty() && items.Count() == 0) break;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace formulant
