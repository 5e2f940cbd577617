// "\not" before anything else than a relation or a plain character (a fraction, an accent, a
// table, a style or colour command, a named function) lays its slash over it: the MathML
// flavours write it so that it reads back slashed the same, and the classic flavour so that
// browsers draw the slash where we do. An overlap of one operator ("\not", "\rlap{/}",
// "\llap{-}") is written as a box of no width around the operator's element; clients space
// that element by their operator dictionary, so its space is always said.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "dictionary_formulas.h"
#include "foundations/tables/math_tables.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"

namespace formulant {
namespace {

using fuzz::TWrittenForm;

constexpr TWrittenForm kMathMLForms[] = {TWrittenForm::MathMLClassic, TWrittenForm::MathMLOffice};

std::string Shown(const std::u16string& AText) {
  std::string s = Utf16ToUtf8(AText);
  return s.size() > 400 ? s.substr(0, 400) + "..." : s;
}

std::unique_ptr<TMathDocument> ReadLatexText(const std::u16string& AText) {
  std::string error;
  return fuzz::ReadWritten(AText, TWrittenForm::LatexNative, error);
}

// Every construct of the dictionary and every symbol, as "\not" takes them: the item after it,
// its arguments the first of a letter and a colour that the reader takes.
std::vector<std::u16string> NegatedItems() {
  std::vector<std::u16string> items;
  for (const std::u16string& construct : testing::DictionaryConstructs(true))
    for (std::u16string_view argument : {u"a", u"red"}) {
      const std::u16string item = testing::Filled(construct, argument) + u" ";
      if (ReadLatexText(u"a\\not" + item + u"b") == nullptr) continue;
      items.push_back(item);
      break;
    }
  return items;
}

// The slash adds no difference of its own: wherever the construct alone between two letters
// reads back drawn the same, so does the construct with "\not" before it, in both flavours.
// (What the construct itself reads back otherwise is the construct's fault, not the slash's.)
TEST(NegatedConstructs, ReadBackSlashedAsDrawnInMathML) {
  size_t tried = 0;
  for (const std::u16string& item : NegatedItems()) {
    const std::u16string plain = u"a" + item + u"b";
    const std::u16string negated = u"a\\not" + item + u"b";
    const std::unique_ptr<TMathDocument> plainDocument = ReadLatexText(plain);
    const std::unique_ptr<TMathDocument> document = ReadLatexText(negated);
    if (plainDocument == nullptr || document == nullptr) continue;
    const std::u16string plainPicture = fuzz::FormulaPicture(*plainDocument);
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const TWrittenForm form : kMathMLForms) {
      if (fuzz::ReadBack(*plainDocument, plainPicture, form).Difference) continue;
      ++tried;
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
      EXPECT_FALSE(back.Difference) << fuzz::WrittenFormName(form) << ": " << Shown(negated)
                                    << "\n  written: " << Shown(back.Text) << "\n  " << *back.Difference;
    }
  }
  EXPECT_GT(tried, 2 * static_cast<size_t>(kMathEntityCount));
}

// The operator elements that are the whole content of a box of no width (directly, or through
// the row that moves it back by its width), each with its start tag.
std::vector<std::string> OverlaidOperatorTags(const std::string& AMarkup) {
  std::vector<std::string> tags;
  const std::string box = "<mpadded width=\"0\">";
  for (size_t at = 0; (at = AMarkup.find(box, at)) != std::string::npos;) {
    at += box.size();
    size_t inner = at;
    bool moved = false;
    if (AMarkup.compare(inner, 12, "<mrow style=") == 0) {
      inner = AMarkup.find('>', inner) + 1;
      moved = true;
    }
    if (AMarkup.compare(inner, 3, "<mo") != 0 || (AMarkup[inner + 3] != ' ' && AMarkup[inner + 3] != '>')) continue;
    const size_t tagEnd = AMarkup.find('>', inner);
    const size_t close = AMarkup.find("</mo>", tagEnd);
    if (tagEnd == std::string::npos || close == std::string::npos) continue;
    const std::string after = moved ? "</mo></mrow></mpadded>" : "</mo></mpadded>";
    if (AMarkup.compare(close, after.size(), after) != 0) continue;
    tags.push_back(AMarkup.substr(inner, tagEnd + 1 - inner));
  }
  return tags;
}

// In the classic flavour each operator laid over what follows or before what precedes says
// both its spaces (browsers would space a slash, a sign or a relation alone in its box as their
// dictionary says: the slash stands beside what it negates, the minus of "\llap{-}" apart from
// the item it belongs to); every such formula reads back drawn the same.
TEST(NegatedConstructs, OverlaidOperatorsSayTheirSpacesInClassicMathML) {
  // Every overlap command around operators of each class, among items, alone and scripted.
  const std::u16string_view overlaps[] = {u"\\rlap", u"\\llap", u"\\clap", u"\\mathrlap", u"\\mathllap", u"\\mathclap"};
  const std::u16string_view operators[] = {u"-", u"+", u"=", u"<", u"/", u"\\xsol", u"|", u"\\times", u",", u"\\sum"};
  const std::u16string_view shapes[][2] = {{u"a", u"\\frac{1}{2}"}, {u"", u"x"}, {u"x+", u"y"}, {u"x^{", u"y}"}};
  std::vector<std::u16string> overlapped;
  for (std::u16string_view overlap : overlaps)
    for (std::u16string_view op : operators)
      for (const auto& shape : shapes)
        overlapped.push_back(std::u16string(shape[0]) + std::u16string(overlap) + u"{" + std::u16string(op) + u"}" +
                             std::u16string(shape[1]));
  // And "\not" over every construct it cannot be composed with.
  std::vector<std::u16string> formulas = overlapped;
  for (const std::u16string& item : NegatedItems()) formulas.push_back(u"a\\not" + item + u"b");
  size_t overlaid = 0;
  for (const std::u16string& formula : formulas) {
    const std::unique_ptr<TMathDocument> document = ReadLatexText(formula);
    if (document == nullptr) continue;
    const std::u16string written = fuzz::WrittenText(*document, TWrittenForm::MathMLClassic);
    for (const std::string& tag : OverlaidOperatorTags(Utf16ToUtf8(written))) {
      ++overlaid;
      EXPECT_TRUE(tag.find(" lspace=\"") != std::string::npos && tag.find(" rspace=\"") != std::string::npos)
          << Shown(formula) << "\n  operator: " << tag << "\n  written: " << Shown(written);
    }
  }
  EXPECT_GT(overlaid, overlapped.size());
  // Read back, the spaces said draw as the layout spaces the overlap.
  for (const std::u16string& formula : overlapped) {
    const std::unique_ptr<TMathDocument> document = ReadLatexText(formula);
    ASSERT_NE(document, nullptr) << Shown(formula);
    const fuzz::TReadBack back = fuzz::ReadBack(*document, TWrittenForm::MathMLClassic);
    EXPECT_FALSE(back.Difference) << Shown(formula) << "\n  written: " << Shown(back.Text) << "\n  " << *back.Difference;
  }
}

}  // namespace
}  // namespace formulant
