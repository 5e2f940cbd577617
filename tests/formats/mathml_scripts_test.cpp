// msub, msup, msubsup and mmultiscripts: scripts hang on the base, column fillers keep the
// width of a missing script.
#include <gtest/gtest.h>

#include <string>

#include "atoms/kinds/class_atoms/class_atoms.h"
#include "mathml_test_util.h"
#include "tests/formats/read_back_util.h"

namespace formulant {
namespace {

using namespace mathml_test;

TEST(MathMLScriptsTest, ScriptsHangOnTheirBase) {
  struct Case {
    const char* body;
    const char* tree;
  } cases[] = {
      {"<msup><mi>x</mi><mn>2</mn></msup>", "x^2"},
      {"<msub><mi>x</mi><mi>i</mi></msub>", "x_i"},
      {"<msubsup><mi>x</mi><mi>i</mi><mn>2</mn></msubsup>", "x_i^2"},
      // A base with scripts of its own is wrapped, so they are kept.
      {"<msup><msub><mi>x</mi><mi>i</mi></msub><mn>2</mn></msup>", "{x_i}^2"},
      {"<msub><msub><mi>x</mi><mi>i</mi></msub><mi>j</mi></msub>", "{x_i}_j"},
      // An empty script is an empty list; an empty base too.
      {"<msub><mi>x</mi><mrow/></msub>", "x_{}"},
      {"<msup><mrow/><mi>a</mi></msup>", "{}^a"},
      // A script of a character without an atom is no script.
      {"<msup><mi>x</mi><mo>&#x2028;</mo></msup>", "x"},
      // The common attributes of the element go to the base.
      {"<msup mathcolor=\"red\"><mi>x</mi><mn>2</mn></msup>", "x^2"},
  };
  for (const Case& c : cases) {
    auto atom = One(c.body);
    ASSERT_NE(atom, nullptr) << c.body;
    EXPECT_EQ(Describe(atom.get()), c.tree) << c.body;
  }
  auto red = One("<msup mathcolor=\"red\"><mi>x</mi><mn>2</mn></msup>");
  EXPECT_FALSE(red->ParentColor());
  EXPECT_EQ(red->Color(), 0x0000FFu);
}

// An mstyle around the base of a script element is a row with attributes: its colour, background,
// size, style and alphabet are the base's and none of its scripts', and the scripts stand as on a
// row, whatever the base. It draws as the same look set inside a row around the base does.
TEST(MathMLScriptsTest, ALookAroundTheBaseStaysOffTheScripts) {
  const std::u16string_view looks[] = {u"mathcolor=\"red\"",      u"mathbackground=\"yellow\"",
                                       u"mathsize=\"2em\"",        u"displaystyle=\"false\"",
                                       u"mathvariant=\"bold\"",    u"mathcolor=\"blue\" mathsize=\"small\""};
  const std::u16string_view bases[] = {u"<msqrt><mi>a</mi></msqrt>", u"<mfrac><mi>a</mi><mn>2</mn></mfrac>",
                                       u"<mi>f</mi>", u"<mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow>",
                                       u"<menclose notation=\"box\"><mi>x</mi></menclose>"};
  const std::u16string_view elements[] = {u"<msub>#<mn>1</mn></msub>", u"<msup>#<mi>k</mi></msup>",
                                          u"<msubsup>#<mn>1</mn><mi>k</mi></msubsup>",
                                          u"<mmultiscripts>#<mn>1</mn><mi>k</mi><mprescripts/><mi>p</mi><none/></mmultiscripts>"};
  for (std::u16string_view look : looks)
    for (std::u16string_view base : bases)
      for (std::u16string_view element : elements) {
        auto document = [&](std::u16string_view AOpen, std::u16string_view AClose) {
          const std::u16string styled = std::u16string(AOpen) + u"<mstyle " + std::u16string(look) + u">" +
                                        std::u16string(base) + u"</mstyle>" + std::u16string(AClose);
          return u"<math>" + test::Replaced(element, styled) + u"</math>";
        };
        const std::u16string bare = document(u"", u""), inRow = document(u"<mrow>", u"</mrow>");
        std::string error;
        const auto read = test::ReadBack(bare, true, error);
        ASSERT_NE(read, nullptr) << test::Shown(bare) << ": " << error;
        const auto row = test::ReadBack(inRow, true, error);
        ASSERT_NE(row, nullptr) << test::Shown(inRow) << ": " << error;
        EXPECT_EQ(fuzz::FormulaPicture(*read), fuzz::FormulaPicture(*row)) << test::Shown(bare);
      }
}

TEST(MathMLScriptsTest, MultiscriptsFormColumns) {
  struct Case {
    const char* children;
    const char* tree;
  } cases[] = {
      // A base alone is accepted.
      {"<mi>x</mi>", "x"},
      {"<mi>x</mi><mi>a</mi><mi>b</mi>", "x_a^b"},
      {"<mi>x</mi><none/><mi>b</mi>", "x^b"},
      // Trailing empty columns are dropped: b alone is set directly.
      {"<mi>x</mi><mi>a</mi><mi>b</mi><mi>c</mi><none/>", "x_{a,c}^b"},
      // A missing script in a column is filled by a copy of its partner (height and depth 0).
      {"<mi>x</mi><mi>a</mi><none/><mi>b</mi><mi>c</mi>", "x_{a,b}^{pht(a),c}"},
      {"<mi>x</mi><mi>a</mi><mi>b</mi><none/><none/>", "x_a^b"},
      {"<mi>x</mi><none/><none/>", "x"},
      {"<mi>x</mi><mprescripts/><mi>p</mi><mi>q</mi>", "x<_p<^q"},
      // Pre-scripts lean towards the base: leading empty columns are dropped.
      {"<mi>x</mi><mprescripts/><none/><mi>q</mi><mi>p</mi><none/>", "x<_p<^{q,pht(p)}"},
      {"<mi>x</mi><mi>a</mi><mi>b</mi><mprescripts/><mi>p</mi><mi>q</mi>", "x<_p<^q_a^b"},
      // A base with pre-scripts of its own is wrapped.
      {"<mmultiscripts><mi>x</mi><mprescripts/><mi>p</mi><none/></mmultiscripts><mprescripts/><mi>q</mi><none/>",
       "{x<_p}<_q"},
  };
  for (const Case& c : cases) {
    std::string body = std::string("<mmultiscripts>") + c.children + "</mmultiscripts>";
    auto atom = One(body);
    ASSERT_NE(atom, nullptr) << body;
    EXPECT_EQ(Describe(atom.get()), c.tree) << body;
  }
  // The filler keeps the width of the copied script and zeroes its height and depth.
  auto atom = One("<mmultiscripts><mi>x</mi><mi>a</mi><none/><mi>b</mi><mi>c</mi></mmultiscripts>");
  auto* sups = static_cast<TMathAtomList*>(atom->GetSuperscript());
  auto* filler = dynamic_cast<TMathPhantomAtom*>(sups->Item(0));
  ASSERT_NE(filler, nullptr);
  EXPECT_FALSE(filler->PhantomTypes().Contains(TPhantomType::ptWidth));
  EXPECT_TRUE(filler->PhantomTypes().Contains(TPhantomType::ptHeight));
  EXPECT_TRUE(filler->PhantomTypes().Contains(TPhantomType::ptDepth));
  // The copy is a new atom: the subscript list still holds the original.
  auto* subs = static_cast<TMathAtomList*>(atom->GetSubscript());
  EXPECT_NE(filler->GetBase(), subs->Item(0));
  EXPECT_EQ(filler->GetBase()->GetOwner(), filler);
}

TEST(MathMLScriptsTest, ScriptErrorsCarryTheirMessages) {
  struct Case {
    const char* body;
    const char* message;
  } cases[] = {
      {"<msub><mi>x</mi></msub>", "Incorrect number of children (required: 2, found: 1) for <msub/> tag"},
      {"<msup><mi>x</mi><mi>a</mi><mi>b</mi></msup>",
       "Incorrect number of children (required: 2, found: 3) for <msup/> tag"},
      {"<msubsup><mi>x</mi><mi>a</mi></msubsup>",
       "Incorrect number of children (required: 3, found: 2) for <msubsup/> tag"},
      {"<mmultiscripts/>", "Incorrect number of children (required: 1, found: 0) for <mmultiscripts/> tag"},
      {"<mmultiscripts><mi>x</mi><mi>a</mi></mmultiscripts>",
       "Incorrect number of children (required: 3, found: 2) for <mmultiscripts/> tag"},
      {"<mmultiscripts><mi>x</mi><mi>a</mi><mi>b</mi><mi>c</mi></mmultiscripts>",
       "Incorrect number of children (required: 5, found: 4) for <mmultiscripts/> tag"},
      {"<mmultiscripts><mi>x</mi><mprescripts/><mi>a</mi><mi>b</mi><mprescripts/></mmultiscripts>",
       "More than one <mprescripts/> in <mmultiscripts/>"},
      {"<mmultiscripts><mi>x</mi><mprescripts/><mprescripts/></mmultiscripts>",
       "More than one <mprescripts/> in <mmultiscripts/>"},
      {"<mmultiscripts><none/><mi>a</mi><mi>b</mi></mmultiscripts>", "Unknown MathML tag \"none\""},
      {"<mmultiscripts><mi>x</mi><mi>a</mi><mprescripts/></mmultiscripts>", "Unknown MathML tag \"mprescripts\""},
      {"<msub><foo/><mi>a</mi></msub>", "Unknown MathML tag \"foo\""},
  };
  for (const Case& c : cases) EXPECT_EQ(BodyError(c.body), c.message) << c.body;
}

}  // namespace
}  // namespace formulant
