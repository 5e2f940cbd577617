#include "glimmet/app/template_slots.h"

#include <vector>

namespace formulant {

namespace {

enum class TSlotMark : uint8_t { smNone, smMain, smFurther };

// The template cut at its marks: each piece is literal text followed by the mark after it
// (smNone after the last piece).
struct TTemplatePiece {
  std::u16string_view Literal;
  TSlotMark Mark = TSlotMark::smNone;
};

std::vector<TTemplatePiece> SplitTemplate(std::u16string_view ATemplate) {
  std::vector<TTemplatePiece> pieces;
  size_t start = 0;
  for (size_t i = 0; i < ATemplate.size();) {
    if (ATemplate[i] != u'%') {
      ++i;
      continue;
    }
    const bool main = i + 1 < ATemplate.size() && ATemplate[i + 1] == u'%';
    pieces.push_back({ATemplate.substr(start, i - start), main ? TSlotMark::smMain : TSlotMark::smFurther});
    i += main ? 2 : 1;
    start = i;
  }
  pieces.push_back({ATemplate.substr(start), TSlotMark::smNone});
  return pieces;
}

}  // namespace

std::u16string TemplatePreview(std::u16string_view ATemplate) {
  std::u16string result;
  for (const TTemplatePiece& piece : SplitTemplate(ATemplate)) {
    result += piece.Literal;
    if (piece.Mark != TSlotMark::smNone) result += u"\\dottedbox";
  }
  return result;
}

TTemplateInsertion InsertTemplate(std::u16string_view ATemplate, std::u16string_view ASelection) {
  TTemplateInsertion result;
  const bool selected = !ASelection.empty();
  // With a selection the caret goes to the first further slot, else to the main slot.
  const TSlotMark caretMark = selected ? TSlotMark::smFurther : TSlotMark::smMain;
  for (const TTemplatePiece& piece : SplitTemplate(ATemplate)) {
    result.Text += piece.Literal;
    if (piece.Mark == caretMark && result.Caret < 0) result.Caret = static_cast<int32_t>(result.Text.size());
    if (piece.Mark == TSlotMark::smMain) result.Text += ASelection;
  }
  return result;
}

}  // namespace formulant
