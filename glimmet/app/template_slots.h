// The slot marks of Glimmet's expression templates: "%%" marks the main slot, "%" every
// further slot. A template is drawn with a dotted box in every slot and inserted into the
// LaTeX text with the selected text in its main slot and the caret in the slot to fill next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace formulant {

// The template as drawn in the grid: every slot shows a dotted box.
std::u16string TemplatePreview(std::u16string_view ATemplate);

struct TTemplateInsertion {
  std::u16string Text;
  // Where the caret goes, counted in UTF-16 units from the start of Text; -1 leaves it after
  // the inserted text.
  int32_t Caret = -1;
};

// The text that replaces the selection when the template is chosen. With a selection, the
// selected text fills the main slot and the caret goes to the first further slot; without
// one, the caret goes to the main slot. Every mark is removed; a "%" inside the selected text
// is kept as it is.
TTemplateInsertion InsertTemplate(std::u16string_view ATemplate, std::u16string_view ASelection);

}  // namespace formulant
