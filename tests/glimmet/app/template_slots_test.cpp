#include "glimmet/app/template_slots.h"

#include <gtest/gtest.h>

#include <string>

#include "foundations/text/unicode.h"

namespace formulant {
namespace {

// The caret's place shown as "|" in the inserted text.
std::string WithCaret(const TTemplateInsertion& AInsertion) {
  const std::string text = Utf16ToUtf8(AInsertion.Text);
  if (AInsertion.Caret < 0) return text;
  // The templates are ASCII: UTF-16 units and UTF-8 bytes count alike.
  const auto caret = static_cast<size_t>(AInsertion.Caret);
  return text.substr(0, caret) + "|" + text.substr(caret);
}

TEST(TemplateSlots, InsertionFillsTheMainSlotAndPlacesTheCaret) {
  struct Case {
    const char16_t* Template;
    const char16_t* Selection;
    const char* Expected;  // "|" marks the caret; none leaves it after the text
  };
  const Case cases[] = {
      {u"\\frac{%%}{%}", u"", "\\frac{|}{}"},
      {u"\\frac{%%}{%}", u"x", "\\frac{x}{|}"},
      {u"\\sqrt{%%}", u"", "\\sqrt{|}"},
      {u"\\sqrt{%%}", u"a+b", "\\sqrt{a+b}"},
      {u"%%_{%}^{%}", u"y", "y_{|}^{}"},
      // Further slots before the main one: without a selection the caret still goes to the
      // main slot, with one to the first further slot.
      {u"{}_{%}^{%} %%", u"", "{}_{}^{} |"},
      {u"{}_{%}^{%} %%", u"Y", "{}_{|}^{} Y"},
      {u"\\frac{dy}{dx}", u"", "\\frac{dy}{dx}"},
      {u"\\frac{dy}{dx}", u"z", "\\frac{dy}{dx}"},
      // Only further slots: the caret stays after the text when nothing fills a slot.
      {u"\\matrix{ % & % }", u"", "\\matrix{  &  }"},
      // A mark in the selected text is the user's text, not a slot.
      {u"\\frac{%%}{%}", u"50\\%", "\\frac{50\\%}{|}"},
      {u"\\sqrt{%%}", u"a%b", "\\sqrt{a%b}"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithCaret(InsertTemplate(c.Template, c.Selection)), c.Expected)
        << Utf16ToUtf8(c.Template) << " with '" << Utf16ToUtf8(c.Selection) << "'";
}

TEST(TemplateSlots, PreviewShowsADottedBoxInEverySlot) {
  struct Case {
    const char16_t* Template;
    const char16_t* Expected;
  };
  const Case cases[] = {
      {u"\\frac{%%}{%}", u"\\frac{\\dottedbox}{\\dottedbox}"},
      {u"%%_{%}^{%}", u"\\dottedbox_{\\dottedbox}^{\\dottedbox}"},
      {u"\\chi^2", u"\\chi^2"},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(TemplatePreview(c.Template), c.Expected) << Utf16ToUtf8(c.Template);
}

}  // namespace
}  // namespace formulant
