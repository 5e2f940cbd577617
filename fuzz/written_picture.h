// Whether a formula written by one writer and read back by the matching reader is the same
// formula: both are laid out and drawn with the same properties, and the drawings must be the
// same picture (every glyph, rule and box at the same place). The fuzz targets and the tests
// share it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "atoms/core/documents.h"

namespace formulant::fuzz {

// The text writers whose text a reader of ours takes.
enum class TWrittenForm { LatexNative, LatexClassic, LatexMathJax, MathMLClassic, MathMLOffice };
inline constexpr TWrittenForm kWrittenForms[] = {TWrittenForm::LatexNative, TWrittenForm::LatexClassic,
                                                 TWrittenForm::LatexMathJax, TWrittenForm::MathMLClassic,
                                                 TWrittenForm::MathMLOffice};

const char* WrittenFormName(TWrittenForm AForm);
bool IsMathMLForm(TWrittenForm AForm);

// The formula as the writer writes it: LaTeX with the definitions it needs before the formula
// (classic LaTeX without the document around it, its definitions on lines of their own, as
// they stand in the document), MathML as a math element.
std::u16string WrittenText(const TMathDocument& ADocument, TWrittenForm AForm);

// The document a written text reads as; nullptr when the reader refuses it (its message in
// AError).
std::unique_ptr<TMathDocument> ReadWritten(const std::u16string& AText, TWrittenForm AForm, std::string& AError);

// The formula drawn as SVG at 24 pt, 96 dpi, without a width limit.
std::u16string FormulaPicture(const TMathDocument& ADocument);

// What tells two drawings of a formula apart: nothing when they are the same, else where they
// first differ (both texts around that place).
std::optional<std::string> PictureDifference(const std::u16string& AWritten, const std::u16string& ARead);

// The outcome of writing a formula in one form and reading it back.
struct TReadBack {
  std::u16string Text;     // what the writer wrote
  bool Refused = false;    // the reader refused it (Difference holds its message)
  std::optional<std::string> Difference;  // how the formula read back draws otherwise
};

TReadBack ReadBack(const TMathDocument& ADocument, TWrittenForm AForm);

// The same for a picture of ADocument already drawn (FormulaPicture), to draw it once for
// every form.
TReadBack ReadBack(const TMathDocument& ADocument, const std::u16string& APicture, TWrittenForm AForm);

// Only whether the reader takes the text (Difference holds its refusal), for the forms whose
// pictures are not compared yet.
TReadBack ReadBackTaken(const TMathDocument& ADocument, TWrittenForm AForm);

}  // namespace formulant::fuzz
