// Helpers of the read-back tests: a formula as each writer writes it, read again by the
// matching reader, and compared by what the native stream stores of it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "atoms/core/documents.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_parser.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"
#include "tests/support/atom_records.h"

namespace formulant::test {

enum class TReadBackWriter { LatexNative, LatexClassic, LatexMathJax, MathMLClassic, MathMLOffice };
inline constexpr TReadBackWriter kReadBackWriters[] = {
    TReadBackWriter::LatexNative, TReadBackWriter::LatexClassic, TReadBackWriter::LatexMathJax,
    TReadBackWriter::MathMLClassic, TReadBackWriter::MathMLOffice};
inline constexpr TReadBackWriter kLatexWriters[] = {TReadBackWriter::LatexNative, TReadBackWriter::LatexClassic,
                                                    TReadBackWriter::LatexMathJax};

inline const char* WriterName(TReadBackWriter AWriter) {
  switch (AWriter) {
    case TReadBackWriter::LatexNative: return "native LaTeX";
    case TReadBackWriter::LatexClassic: return "classic LaTeX";
    case TReadBackWriter::LatexMathJax: return "MathJax LaTeX";
    case TReadBackWriter::MathMLClassic: return "classic MathML";
    case TReadBackWriter::MathMLOffice: return "office MathML";
  }
  return "";
}

inline bool IsMathML(TReadBackWriter AWriter) {
  return AWriter == TReadBackWriter::MathMLClassic || AWriter == TReadBackWriter::MathMLOffice;
}

// The formula as the writer writes it (classic LaTeX without the document around it, its
// definitions on lines of their own before the formula).
inline std::u16string Written(const TMathDocument& ADocument, TReadBackWriter AWriter) {
  using M = TLatexCompartibleMode;
  switch (AWriter) {
    case TReadBackWriter::LatexNative: return ADocument.AsLatex(M::lcmNative, false);
    case TReadBackWriter::LatexClassic: {
      TMathStringList defines, packages;
      const std::u16string formula = ADocument.List().ToLatex(false, M::lcmClassic, defines, packages);
      std::u16string text;
      for (const std::u16string& define : defines) text += define + u"\r\n";
      return text + formula;
    }
    case TReadBackWriter::LatexMathJax: return ADocument.AsLatex(M::lcmMathJax, false);
    case TReadBackWriter::MathMLClassic: return ADocument.AsMathML(false, false, false);
    case TReadBackWriter::MathMLOffice: return ADocument.AsMathML(false, true, false);
  }
  return {};
}

// The document a text reads as; nullptr when the reader refuses it (its message in AError).
inline std::unique_ptr<TMathDocument> ReadBack(const std::u16string& AText, bool AMathML, std::string& AError) {
  auto document = std::make_unique<TMathDocument>();
  try {
    if (!AMathML) {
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
    list->TransferRootProperties(document->List());
    document->List().AddAtoms(list->ExtractAllAtoms(false, false));
  } catch (const EMathException& e) {
    AError = Utf16ToUtf8(e.Message());
    return nullptr;
  }
  return document;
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

}  // namespace formulant::test
