// Helpers of the read-back tests: a formula as each writer writes it, read again by the
// matching reader, and compared by what the native stream stores of it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"
#include "tests/support/atom_records.h"

namespace formulant::test {

// The writers whose text a reader of ours takes, as the read-back oracle names them.
using TReadBackWriter = fuzz::TWrittenForm;
inline constexpr auto& kReadBackWriters = fuzz::kWrittenForms;
inline constexpr TReadBackWriter kLatexWriters[] = {TReadBackWriter::LatexNative, TReadBackWriter::LatexClassic,
                                                    TReadBackWriter::LatexMathJax};

// The LaTeX dialects written for clients of their own.
inline constexpr TReadBackWriter kClientLatexWriters[] = {TReadBackWriter::LatexClassic, TReadBackWriter::LatexMathJax};
// The two MathML flavours.
inline constexpr TReadBackWriter kMathMLReadBackWriters[] = {TReadBackWriter::MathMLClassic,
                                                             TReadBackWriter::MathMLOffice};

inline const char* WriterName(TReadBackWriter AWriter) { return fuzz::WrittenFormName(AWriter); }
inline bool IsMathML(TReadBackWriter AWriter) { return fuzz::IsMathMLForm(AWriter); }

// The formula as the writer writes it (classic LaTeX without the document around it, its
// definitions on lines of their own before the formula).
inline std::u16string Written(const TMathDocument& ADocument, TReadBackWriter AWriter) {
  return fuzz::WrittenText(ADocument, AWriter);
}

// The document a text reads as; nullptr when the reader refuses it (its message in AError).
inline std::unique_ptr<TMathDocument> ReadBack(const std::u16string& AText, bool AMathML, std::string& AError) {
  return fuzz::ReadWritten(AText, AMathML ? TReadBackWriter::MathMLClassic : TReadBackWriter::LatexNative, AError);
}

// What the native stream stores of the formula: two formulas that store the same bytes are
// the same formula.
inline TBytes Stored(const TMathDocument& ADocument) { return testing::StoreRecord(&ADocument.List()); }

inline std::string Shown(const std::u16string& AText) {
  std::string s = Utf16ToUtf8(AText);
  return s.size() > 300 ? s.substr(0, 300) + "..." : s;
}

// The formula written by AWriter and read back: nullptr, with a failure added, when the
// reader refuses the text.
inline std::unique_ptr<TMathDocument> WrittenAndReadBack(const TMathDocument& AFormula, TReadBackWriter AWriter,
                                                         std::u16string& AText) {
  AText = Written(AFormula, AWriter);
  std::string error;
  std::unique_ptr<TMathDocument> back = ReadBack(AText, IsMathML(AWriter), error);
  if (back == nullptr) ADD_FAILURE() << WriterName(AWriter) << " refused (" << error << "): " << Shown(AText);
  return back;
}

// The writer's text of the formula reads back as the same formula (the same stored bytes),
// and that formula writes the same text again. The failure names ACase.
inline void ExpectSameAfterReadBack(const TMathDocument& AFormula, TReadBackWriter AWriter, const std::string& ACase) {
  std::u16string text;
  const std::unique_ptr<TMathDocument> back = WrittenAndReadBack(AFormula, AWriter, text);
  if (back == nullptr) return;
  EXPECT_TRUE(Stored(*back) == Stored(AFormula))
      << ACase << " as " << WriterName(AWriter) << ": " << Shown(text) << "\nread back as "
      << Shown(Written(*back, TReadBackWriter::LatexNative)) << "\nwritten natively "
      << Shown(Written(AFormula, TReadBackWriter::LatexNative));
  EXPECT_EQ(Shown(Written(*back, AWriter)), Shown(text)) << ACase << " written again as " << WriterName(AWriter);
}

// AShape with each of its "#" marks replaced by AItem.
inline std::u16string Replaced(std::u16string_view AShape, std::u16string_view AItem) {
  std::u16string s(AShape);
  for (size_t at = s.find(u'#'); at != s.npos; at = s.find(u'#', at + AItem.size())) s.replace(at, 1, AItem);
  return s;
}

// Every shape of AShapes with each of AItems in place of its "#".
inline std::vector<std::u16string> EachIn(std::span<const std::u16string_view> AShapes,
                                          const std::vector<std::u16string>& AItems) {
  std::vector<std::u16string> formulas;
  for (std::u16string_view shape : AShapes)
    for (const std::u16string& item : AItems) formulas.push_back(Replaced(shape, item));
  return formulas;
}
inline std::vector<std::u16string> EachIn(std::span<const std::u16string_view> AShapes,
                                          std::span<const std::u16string_view> AItems) {
  return EachIn(AShapes, std::vector<std::u16string>(AItems.begin(), AItems.end()));
}

// Each LaTeX formula (MathML document with AMathML), written by each of AWriters and read
// back, draws the same picture.
inline void ExpectTextsDrawTheSame(const std::vector<std::u16string>& AFormulas,
                                   std::span<const TReadBackWriter> AWriters = kClientLatexWriters,
                                   bool AMathML = false) {
  for (const std::u16string& formula : AFormulas) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = ReadBack(formula, AMathML, error);
    ASSERT_NE(document, nullptr) << Shown(formula) << ": " << error;
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const TReadBackWriter writer : AWriters) {
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, writer);
      EXPECT_FALSE(back.Difference) << WriterName(writer) << ": " << Shown(formula) << "\n  written: " << Shown(back.Text)
                                    << "\n  " << *back.Difference;
    }
  }
}

}  // namespace formulant::test
