// Large matrices written in one piece: the text around the table and the rows in between must
// be exactly what the cells write on their own, whatever the number of rows.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "atoms/core/atom_export.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/list/math_list.h"
#include "foundations/text/unicode.h"
#include "tests/atoms/matrix_notation.h"
#include "tests/support/test_kinds.h"
#include "tests/support/mathml_marks.h"

namespace formulant {
namespace {

// n rows of ACols digits, between the delimiters, with the preamble in the matrix tests' notation.
std::unique_ptr<TMathMatrixAtom> Digits(int ARows, int ACols, uint32_t ALeft, uint32_t ARight,
                                        std::string_view APreamble = "") {
  auto m = TMathMatrixAtom::CreateAtom(nullptr, ALeft, ARight, false, TMatrixProducer::mpEdit);
  for (int r = 0; r < ARows; ++r) {
    TMathMatrixRow* row = m->AddRow(TTeXSize::Default());
    for (int c = 0; c < ACols; ++c)
      m->AddColumnToRow(row, TMathNumberAtom::CreateAtomChar(nullptr, '0' + (r * 7 + c) % 10, TMathVariant::mvDefault));
  }
  testing::AddNotationPreamble(*m, APreamble);
  return m;
}

const TMathMatrixRow& RowAt(const TMathMatrixAtom& m, int32_t i) {
  return static_cast<const TMathMatrixRow&>(*m.RowEntry(i));
}

// The rows as each cell writes itself in MathML.
std::u16string MathMLRows(const TMathMatrixAtom& m, bool AOffice) {
  std::u16string s;
  for (int32_t i = 0; i < m.RowEntryCount(); ++i) {
    s += u"<mtr>";
    for (const auto& cell : RowAt(m, i).Columns()) s += u"<mtd>" + AtomToMathMLGroup(cell.get(), false, AOffice) + u"</mtd>";
    s += u"</mtr>";
  }
  return s;
}

// The classic text without the padding its cells carry (the padding is the formats tests').
std::u16string WithoutCellPadding(std::u16string s) {
  for (size_t at; (at = s.find(u" style=\"padding: ")) != std::u16string::npos;)
    s.erase(at, s.find(u'"', at + 8) + 1 - at);
  return s;
}

// Splits a table at its first row: the text before it, and the text from it on.
std::pair<std::u16string, std::u16string> AtFirstRow(const std::u16string& s, std::u16string_view ARowTag) {
  const size_t at = s.find(ARowTag);
  EXPECT_NE(at, std::u16string::npos) << Utf16ToUtf8(s);
  if (at == std::u16string::npos) return {};
  return {s.substr(0, at), s.substr(at)};
}

TEST(LargeMatrixMathML, DelimitersAndAPartialFrameAroundEveryRow) {
  // A left line only: an enclosure, not a frame attribute.
  const auto m = Digits(40, 30, '(', ']', "|" + std::string(30, 'c'));
  {
    const auto [head, rest] = AtFirstRow(BodyMathML(*m, false, false, false), u"<mtr>");
    EXPECT_EQ(head.rfind(u"<mrow fml-texclass=\"inner\"><mo fml-texclass=\"open\" fence=\"true\" stretchy=\"true\">(</mo>"
                         u"<menclose notation=\"\" fml-notation=\"left\" fml-tablelines=\"solid none none none\" "
                         u"style=\"border-left: 0.06em solid\"><mtable",
                         0),
              0u)
        << Utf16ToUtf8(head);
    EXPECT_EQ(WithoutCellPadding(rest), MathMLRows(*m, false) +
                        u"</mtable></menclose><mo fml-texclass=\"close\" fence=\"true\" stretchy=\"true\">]</mo></mrow>");
  }
  {
    const auto [head, rest] = AtFirstRow(BodyMathML(*m, false, true, false), u"<mtr>");
    EXPECT_EQ(head.rfind(u"<mrow fml-texclass=\"inner\"><mfenced open=\"(\" close=\"]\"><menclose notation=\"left\" "
                              u"fml-tablelines=\"solid none none none\"><mtable", 0),
              0u)
        << Utf16ToUtf8(head);
    EXPECT_EQ(rest, MathMLRows(*m, true) + u"</mtable></menclose></mfenced></mrow>");
  }
}

TEST(LargeMatrixMathML, WithoutDelimitersTheTableIsTheWholeText) {
  const auto m = Digits(25, 25, 0, 0);
  const std::u16string s = BodyMathML(*m, false, false, false);
  const auto [head, rest] = AtFirstRow(s, u"<mtr>");
  EXPECT_EQ(head.rfind(u"<mtable", 0), 0u);
  EXPECT_EQ(head.find(u"<mtable", 1), std::u16string::npos);
  EXPECT_EQ(WithoutCellPadding(rest), MathMLRows(*m, false) + u"</mtable>");
}

constexpr std::u16string_view kFont = u"Cambria Math";

std::u16string CellOMML(const TMathAtom& ACell) { return ACell.ToOMML(nullptr, true, false, kFont, 24); }

TEST(LargeMatrixOMML, AMatrixInsideItsDelimiters) {
  const auto m = Digits(40, 30, '[', ')');
  const std::u16string s = m->BaseToOMML(TOneCallOMML(), InitOMMLRunProperties(), kFont, 24, false, true);
  std::u16string rows;
  for (int32_t i = 0; i < m->RowEntryCount(); ++i) {
    rows += u"<m:mr>";
    for (const auto& cell : RowAt(*m, i).Columns()) rows += u"<m:e>" + CellOMML(*cell) + u"</m:e>";
    rows += u"</m:mr>";
  }
  const auto [head, rest] = AtFirstRow(s, u"<m:mr>");
  EXPECT_EQ(head.rfind(u"<m:d><m:dPr><m:begChr m:val=\"[\"/><m:endChr m:val=\")\"/><m:grow m:val=\"1\"/>"
                       u"<m:shp m:val=\"match\"/></m:dPr><m:e><m:m><m:mPr>",
                       0),
            0u)
      << Utf16ToUtf8(head);
  EXPECT_TRUE(head.ends_with(u"</m:mPr>")) << Utf16ToUtf8(head);
  EXPECT_EQ(rest, rows + u"</m:m></m:e></m:d>");
}

TEST(LargeMatrixOMML, OneColumnIsAnEquationArrayOfItsCells) {
  const auto m = Digits(60, 1, '{', 0);
  const std::u16string s = m->BaseToOMML(TOneCallOMML(), InitOMMLRunProperties(), kFont, 24, false, true);
  std::u16string rows;
  for (int32_t i = 0; i < m->RowEntryCount(); ++i) rows += u"<m:e>" + CellOMML(*RowAt(*m, i).Columns()[0]) + u"</m:e>";
  const auto [head, rest] = AtFirstRow(s, u"</m:eqArrPr>");
  EXPECT_EQ(head.rfind(u"<m:d><m:dPr><m:begChr m:val=\"{\"/><m:endChr m:val=\"\"/><m:grow m:val=\"1\"/>"
                       u"<m:shp m:val=\"match\"/></m:dPr><m:e><m:eqArr><m:eqArrPr>",
                       0),
            0u)
      << Utf16ToUtf8(head);
  EXPECT_EQ(rest, u"</m:eqArrPr>" + rows + u"</m:eqArr></m:e></m:d>");
}

// ---- rows of loose delimiters ----

// A row in a small notation: '(' and ')' loose delimiters, letters ordinary letters.
std::unique_ptr<TMathAtomList> Loose(std::string_view ARow) {
  auto list = std::make_unique<TMathAtomList>();
  for (char c : ARow) {
    if (c == '(')
      list->AddAtom(TMathOperatorAtom::CreateAtom(nullptr, '(', TMathAtomClass::macOpen));
    else if (c == ')')
      list->AddAtom(TMathOperatorAtom::CreateAtom(nullptr, ')', TMathAtomClass::macClose));
    else
      list->AddAtom(TMathAlphaAtom::CreateAtom(nullptr, static_cast<uint32_t>(c), TMathVariant::mvDefault));
  }
  return list;
}

std::u16string Fenced(std::u16string_view AClose, std::u16string_view AContent) {
  return u"<mfenced open=\"(\" separators=\"\" close=\"" + std::u16string(AClose) + u"\">" + std::u16string(AContent) +
         u"</mfenced>";
}

TEST(LooseDelimiterRows, EachOpeningOneTakesTheNearestFreeClosingOne) {
  const std::u16string lone = TMathOperatorAtom::CreateAtom(nullptr, ')', TMathAtomClass::macClose)->ToMathML(false, true);
  struct Case {
    const char* row;
    std::u16string expected;
  };
  const Case cases[] = {
      // Closing ones before any opening one stay; an opening one left over runs to the end.
      {")a(b))c(", u"<mrow>" + lone + u"<mi>a</mi>" + Fenced(u")", u"<mi>b</mi>") + lone + u"<mi>c</mi>" +
                       Fenced(u"", u"") + u"</mrow>"},
      {"(a(b)c", u"<mrow>" + Fenced(u"", u"<mrow><mi>a</mi>" + Fenced(u")", u"<mi>b</mi>") + u"<mi>c</mi></mrow>") +
                     u"</mrow>"},
      {"((a)(b)", u"<mrow>" + Fenced(u"", u"<mrow>" + Fenced(u")", u"<mi>a</mi>") + Fenced(u")", u"<mi>b</mi>") +
                                          u"</mrow>") +
                      u"</mrow>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf16ToUtf8(testing::WithoutLooseRunMarks(Loose(c.row)->ToMathML(false, true))), Utf16ToUtf8(c.expected))
        << c.row;
}

TEST(LooseDelimiterRows, ALongRowIsItsGroupsSideBySide) {
  std::string row;
  std::u16string expected = u"<mrow>";
  for (int i = 0; i < 400; ++i) {
    const char letter = static_cast<char>('a' + i % 26);
    row += std::string("(") + letter + ")";
    expected += Fenced(u")", u"<mi>" + std::u16string(1, static_cast<char16_t>(letter)) + u"</mi>");
  }
  expected += u"</mrow>";
  EXPECT_EQ(testing::WithoutLooseRunMarks(Loose(row)->ToMathML(false, true)), expected);
}

// Delimiters nested thousands deep are written in time that grows with their number, in the
// office flavour of MathML and in OMML alike: in OMML each level inside is the text that the
// second level of two adds around the letter.
TEST(LooseDelimiterRows, DeepNestingIsWrittenInOnePass) {
  constexpr int kDepth = 2000;
  const std::string deep = std::string(kDepth, '(') + "x" + std::string(kDepth, ')');
  using TWriter = std::u16string (*)(const TMathAtom&);
  struct Case {
    const char* name;
    TWriter write;
  };
  const Case cases[] = {
      {"OMML", [](const TMathAtom& a) { return a.ToOMML(nullptr, false, false, u"F", 24); }},
  };
  // The text around the letter: before it and after it.
  auto around = [](const std::u16string& AText, const std::u16string& ALetter) {
    const size_t at = AText.find(ALetter);
    EXPECT_NE(at, std::u16string::npos) << Utf16ToUtf8(AText);
    if (at == std::u16string::npos) return std::pair<std::u16string, std::u16string>();
    return std::pair(AText.substr(0, at), AText.substr(at + ALetter.size()));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string letter = c.write(*Loose("x")->Item(0));
    const auto [outerHead, outerTail] = around(c.write(*Loose("(x)")), letter);
    const auto [twoHead, twoTail] = around(c.write(*Loose("((x))")), letter);
    ASSERT_TRUE(twoHead.starts_with(outerHead) && twoTail.ends_with(outerTail));
    const std::u16string head = twoHead.substr(outerHead.size());
    const std::u16string tail = twoTail.substr(0, twoTail.size() - outerTail.size());
    ASSERT_FALSE(head.empty() || tail.empty());
    std::u16string expected = outerHead;
    for (int i = 1; i < kDepth; ++i) expected += head;
    expected += letter;
    for (int i = 1; i < kDepth; ++i) expected += tail;
    expected += outerTail;

    const auto start = std::chrono::steady_clock::now();
    const std::u16string written = c.write(*Loose(deep));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(written == expected) << Utf16ToUtf8(written.substr(0, 400));
    // One pass takes a small part of a second even with the sanitizers; copying each level's
    // text into the one around it takes many seconds.
    EXPECT_LT(seconds, 5.0);
  }
  // Office MathML nests as many fences as a reader takes; the delimiters inside them stand
  // loose, each one written once, in the same one pass.
  const auto start = std::chrono::steady_clock::now();
  const std::u16string written = Loose(deep)->ToMathML(false, true);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  auto count = [&written](std::u16string_view APart) {
    size_t n = 0;
    for (size_t at = written.find(APart); at != std::u16string::npos; at = written.find(APart, at + 1)) ++n;
    return n;
  };
  const size_t fences = count(u"<mfenced");
  // As deep as the levels allow (each fence and the row it holds take theirs), never deeper.
  EXPECT_LT(fences, static_cast<size_t>(kMaxAtomNestingDepth));
  EXPECT_GT(fences, static_cast<size_t>(kMaxAtomNestingDepth - 8));
  EXPECT_EQ(count(u">(</mo>") + fences, static_cast<size_t>(kDepth));
  EXPECT_EQ(count(u">)</mo>") + fences, static_cast<size_t>(kDepth));
  EXPECT_LT(seconds, 5.0);
}

}  // namespace
}  // namespace formulant
