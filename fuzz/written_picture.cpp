/*
 * Writes a formula as text in one of five forms, reads the text back with the LaTeX or MathML
 * reader, draws both formulas as SVG and compares the drawings. ReadBack drives that path:
 * WrittenText, ReadWritten, FormulaPicture, then PictureDifference. A refusal by the reader ends
 * it early, with the reader's message in place of a drawing difference. The comparison sorts
 * neighbouring marks of one ink, so their drawing order alone does not count as a difference.
 */
#include "fuzz/written_picture.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "atoms/list/math_list.h"
#include "formats/latex/latex_parser.h"
#include "formats/latex/latex_parser_exception.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/core/equation_properties.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"

namespace formulant::fuzz {

const char* WrittenFormName(TWrittenForm AForm) {
  switch (AForm) {
    case TWrittenForm::LatexNative: return "native LaTeX";
    case TWrittenForm::LatexClassic: return "classic LaTeX";
    case TWrittenForm::LatexMathJax: return "MathJax LaTeX";
    case TWrittenForm::MathMLClassic: return "classic MathML";
    case TWrittenForm::MathMLOffice: return "office MathML";
  }
  // Reached only by a value outside the enum; a switch without a default lets compilers warn when
  // a new form has no name here.
  return "";
}

bool IsMathMLForm(TWrittenForm AForm) {
  return AForm == TWrittenForm::MathMLClassic || AForm == TWrittenForm::MathMLOffice;
}

std::u16string WrittenText(const TMathDocument& ADocument, TWrittenForm AForm) {
  using M = TLatexCompartibleMode;
  switch (AForm) {
    case TWrittenForm::LatexNative: return ADocument.AsLatex(M::lcmNative, false);
    case TWrittenForm::LatexClassic: {
      TMathStringList defines, packages;
      // Has to run before the text is put together, because it fills defines. The packages it
      // collects are not part of the text.
      const std::u16string formula = ADocument.List().ToLatex(false, M::lcmClassic, defines, packages);
      std::u16string text;
      // One definition D and a formula F give "D\r\nF"; without definitions the text is the
      // formula alone.
      for (const std::u16string& define : defines) text += define + u"\r\n";
      return text + formula;
    }
    case TWrittenForm::LatexMathJax: return ADocument.AsLatex(M::lcmMathJax, false);
    case TWrittenForm::MathMLClassic: return ADocument.AsMathML(false, false, false);
    case TWrittenForm::MathMLOffice: return ADocument.AsMathML(false, true, false);
  }
  return {};
}

// AError is written only on a refusal, so test the returned pointer and not the string. Exceptions
// other than the two caught here pass through to the caller.
std::unique_ptr<TMathDocument> ReadWritten(const std::u16string& AText, TWrittenForm AForm, std::string& AError) {
  auto document = std::make_unique<TMathDocument>();
  try {
    if (!IsMathMLForm(AForm)) {
      ReadLatexInto(AText, document->List());
      return document;
    }
    platform::XmlDocument xml;
    if (!TMathMLParser::LoadDocument(xml, AText)) {
      AError = "not XML";
      return nullptr;
    }
    TMathMLParser parser;
    parser.ParseDocument(&xml);
    std::unique_ptr<TMathAtomList> list = parser.ExtractList();
    // Without a list the document stays empty but is still returned, so this counts as read and
    // not as refused.
    if (list != nullptr) {
      list->TransferRootProperties(document->List());
      document->List().AddAtoms(list->ExtractAllAtoms(false, false));
    }
  } catch (const EMathParserException& e) {
    // This exception also knows where parsing stopped, so its message gets the position; the
    // general one below has only its message.
    AError = Utf16ToUtf8(e.Message()) + " at " + std::to_string(e.Position());
    return nullptr;
  } catch (const EMathException& e) {
    AError = Utf16ToUtf8(e.Message());
    return nullptr;
  }
  return document;
}

std::u16string FormulaPicture(const TMathDocument& ADocument) {
  TEquationProperties properties;
  // The setter takes twice the point size: 48 is 24 pt.
  properties.SetFontsizeDouble(48);
  try {
    return ADocument.AsSVG(false, true, properties, true, TTeXSize::Empty(), 1.0, 96, 2);
  } catch (const EMathException& e) {
    // A formula too large to draw: its message stands for the picture.
    return u"not drawn: " + e.Message();
  }
}

namespace {

std::string Around(const std::u16string& AText, size_t AAt) {
  // Up to 60 code units before the place and 160 in all: place 100 shows 40 to 199, place 10
  // starts at 0. AAt must not lie past the end of the text, or substr can throw.
  const size_t from = AAt > 60 ? AAt - 60 : 0;
  return Utf16ToUtf8(AText.substr(from, 160));
}

// The one ink of a mark with nothing inside it ("<path d=... fill="red"/>"), its fill and stroke
// alike and opaque; empty for anything else. Marks of one ink on one another look the same
// whichever is drawn first.
std::u16string_view InkOf(std::u16string_view AElement) {
  // A group, an element with content and anything that mentions opacity get no ink, so
  // DrawnElements leaves them where they stand.
  if (!AElement.ends_with(u"/>") || AElement.starts_with(u"<g") || AElement.find(u"opacity") != AElement.npos)
    return {};
  std::u16string_view ink;
  // The leading space keeps longer names that end in the same word from matching. A value of
  // "none" paints nothing and is passed over, while two different colours make the ink empty.
  for (const std::u16string_view attribute : {u" fill=\"", u" stroke=\""})
    for (size_t at = AElement.find(attribute); at != AElement.npos; at = AElement.find(attribute, at + 1)) {
      const std::u16string_view rest = AElement.substr(at + attribute.size());
      const std::u16string_view value = rest.substr(0, rest.find(u'"'));
      if (value == u"none") continue;
      if (!ink.empty() && ink != value) return {};
      ink = value;
    }
  return ink;
}

// The drawing's elements in the order they are drawn, each run of marks of one ink in one
// order of their own: two drawings that differ only in the order of such marks (a fence drawing
// its brackets after what they enclose, a row drawing them in turn) are the same picture.
std::vector<std::u16string_view> DrawnElements(std::u16string_view ASvg) {
  // The views point into ASvg, so its text must outlive the returned list.
  std::vector<std::u16string_view> elements;
  for (size_t at = 0; at < ASvg.size();) {
    // Searching from at + 1 skips the '<' that opens the current piece; a piece therefore runs up
    // to the next tag and keeps the text that follows its own tag.
    const size_t next = ASvg.find(u'<', at + 1);
    elements.push_back(ASvg.substr(at, next == ASvg.npos ? ASvg.npos : next - at));
    at = next == ASvg.npos ? ASvg.size() : next;
  }
  // Only neighbours of one ink are sorted. For red c, red a, blue b, red d the result is red a,
  // red c, blue b, red d: d may not cross the blue mark, since that could change what covers what.
  // An element without ink forms a run of its own.
  for (size_t first = 0; first < elements.size();) {
    const std::u16string_view ink = InkOf(elements[first]);
    size_t last = first + 1;
    while (!ink.empty() && last < elements.size() && InkOf(elements[last]) == ink) ++last;
    std::sort(elements.begin() + static_cast<std::ptrdiff_t>(first), elements.begin() + static_cast<std::ptrdiff_t>(last));
    first = last;
  }
  return elements;
}

}  // namespace

std::optional<std::string> PictureDifference(const std::u16string& AWritten, const std::u16string& ARead) {
  // Equal texts are settled first, which spares splitting and sorting both drawings.
  if (AWritten == ARead || DrawnElements(AWritten) == DrawnElements(ARead)) return std::nullopt;
  // The place comes from the raw texts, not from the sorted elements. The four-iterator mismatch
  // stops at the shorter text, so the place is valid for both calls of Around.
  const size_t at = static_cast<size_t>(
      std::mismatch(AWritten.begin(), AWritten.end(), ARead.begin(), ARead.end()).first - AWritten.begin());
  return "drawn differently at " + std::to_string(at) + ":\n  written: " + Around(AWritten, at) +
         "\n  read:    " + Around(ARead, at);
}

// APicture must be FormulaPicture of this same ADocument, as only the formula read back is drawn
// here.
TReadBack ReadBack(const TMathDocument& ADocument, const std::u16string& APicture, TWrittenForm AForm) {
  TReadBack result;
  result.Text = WrittenText(ADocument, AForm);
  std::string error;
  const std::unique_ptr<TMathDocument> back = ReadWritten(result.Text, AForm, error);
  if (back == nullptr) {
    result.Refused = true;
    result.Difference = "refused: " + error;
    return result;
  }
  result.Difference = PictureDifference(APicture, FormulaPicture(*back));
  return result;
}

TReadBack ReadBackTaken(const TMathDocument& ADocument, TWrittenForm AForm) {
  TReadBack result;
  result.Text = WrittenText(ADocument, AForm);
  std::string error;
  // The document read is dropped at once and nothing is drawn, so an empty Difference here says
  // only that the reader took the text.
  if (ReadWritten(result.Text, AForm, error) == nullptr) {
    result.Refused = true;
    result.Difference = "refused: " + error;
  }
  return result;
}

// Draws the formula anew on each call; a caller going through several forms can draw it once and
// use the overload above.
TReadBack ReadBack(const TMathDocument& ADocument, TWrittenForm AForm) {
  return ReadBack(ADocument, FormulaPicture(ADocument), AForm);
}

}  // namespace formulant::fuzz
