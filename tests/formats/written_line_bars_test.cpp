// Lines over and under a base in MathML: the office flavour names them by the macron and the
// low line, the classic flavour by the combining low line marked stretchy, which browsers
// stretch across the base (over a function's name too: "\varliminf", "\overline{\lim}").
// Both read back as the same lines.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "latex_atom_dump.h"
#include "latex_document.h"
#include "mathml_test_util.h"

namespace formulant {
namespace {

size_t Count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
  return n;
}

size_t Bars(TMathAtomList& AList) {
  size_t n = 0;
  AList.IterateAtoms([&](TMathAtom* AAtom) {
    if (dynamic_cast<TMathBarAtom*>(AAtom) != nullptr) ++n;
    return false;
  });
  return n;
}

TEST(WrittenLineBars, ClassicLinesAreAStretchyMarkOfficeLinesTheSpacingOnes) {
  struct Case {
    const char16_t* latex;
    size_t over;
    size_t under;
  };
  const Case cases[] = {
      {u"\\overline{x+y}", 1, 0},
      {u"\\underline{a}", 0, 1},
      {u"\\varliminf_n x_n", 0, 1},
      {u"\\varlimsup x_n", 1, 0},
      {u"\\varlimsup_{n\\to\\infty} x_n", 1, 0},
      {u"\\overline{\\lim} x_n", 1, 0},
      {u"\\underline{\\max}_i a_i", 0, 1},
      {u"\\overline{\\overline{x}}", 2, 0},
      {u"\\frac{\\overline{a}}{\\underline{b}}", 1, 1},
      {u"\\overline{x}^2+\\underline{y}_k", 1, 1},
  };
  constexpr char kClassicMark[] = "<mo accent=\"false\" stretchy=\"true\">&#x332;</mo>";
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::unique_ptr<TMathDocument> doc = test::DocumentOfLatex(c.latex);
    const std::string classic = Utf16ToUtf8(doc->AsMathML(false, false, true));
    const std::string office = Utf16ToUtf8(doc->AsMathML(false, true, true));
    EXPECT_EQ(Count(classic, kClassicMark), c.over + c.under) << classic;
    EXPECT_EQ(Count(classic, "&#xAF;") + Count(classic, "&#x5F;"), 0u) << classic;
    EXPECT_EQ(Count(office, "<mo accent=\"false\">&#xAF;</mo></mover>"), c.over) << office;
    EXPECT_EQ(Count(office, "<mo accent=\"false\">&#x5F;</mo></munder>"), c.under) << office;
    EXPECT_EQ(Count(office, "&#x332;"), 0u) << office;
    // Read back, both are the lines they were written from.
    const std::unique_ptr<TMathAtomList> fromClassic = mathml_test::Parse(classic);
    const std::unique_ptr<TMathAtomList> fromOffice = mathml_test::Parse(office);
    ASSERT_NE(fromClassic, nullptr);
    ASSERT_NE(fromOffice, nullptr);
    EXPECT_EQ(Bars(*fromClassic), c.over + c.under);
    EXPECT_EQ(test::DumpAtom(fromClassic.get()), test::DumpAtom(fromOffice.get()));
  }
}

// The combining low line over a base is a line over it, under a base a line under it, unless
// the element makes it an accent.
TEST(WrittenLineBars, TheReaderTakesTheCombiningLowLineForALineOnEitherSide) {
  for (const char* element : {"mover accent=\"false\"", "munder accentunder=\"false\"", "mover", "munder"}) {
    SCOPED_TRACE(element);
    const std::string name = std::string(element).substr(0, std::string(element).find(' '));
    const std::unique_ptr<TMathAtom> atom =
        mathml_test::One("<" + std::string(element) + "><mi>x</mi><mo stretchy=\"true\">&#x332;</mo></" + name + ">");
    const auto* bar = dynamic_cast<const TMathBarAtom*>(atom.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->BarType(), name == "mover" ? TBarType::btOverbar : TBarType::btUnderbar);
  }
}

}  // namespace
}  // namespace formulant
