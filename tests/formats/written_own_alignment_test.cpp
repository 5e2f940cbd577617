// An alignment of its own (\alignleft, \aligncenter, \alignright, \aligndefault before what it
// aligns) on a group or an atom: the parts of a fraction or a set, the lines of a cell, the
// scripts of a group and what the formula's own row holds take it. Every LaTeX dialect writes
// it once where our reader gives it back to the same group: the native text as the group's
// property (the formula's own row before its items), the client texts inside the group's
// braces, a cell's by the matrix where the alignment moves nothing inside the cell. Each text
// reads back drawn the same and is written again as it was.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "read_back_util.h"

namespace formulant {
namespace {

constexpr std::u16string_view kAlignments[] = {u"\\alignleft ", u"\\aligncenter ", u"\\alignright ",
                                               u"\\aligndefault "};

// What is aligned: a row, a scripted letter, a fraction, a big operator with limits, a group
// with scripts.
constexpr std::u16string_view kContents[] = {u"a+b+c", u"x_{1111}^{2}", u"\\frac{a}{bbbbbb}",
                                             u"\\sum_{i=1}^{nnnnnn}", u"{a+b}_{1111}^{2}"};

// The places an aligned content (#) stands in: the formula's own row, a group, a numerator, a
// denominator, over and under a base, a cell of a matrix (alone, as a group, beside a wide
// cell of its column), a cell of left and right columns of an array.
constexpr std::u16string_view kPlaces[] = {
    u"#",
    u"a={#}",
    u"\\frac{#}{cccccccccccc}",
    u"\\frac{cccccccccccc}{#}",
    u"\\overset{#}{XXXXXXXXXXXX}",
    u"\\underset{#}{XXXXXXXXXXXX}",
    u"\\begin{pmatrix}#&x\\\\yyyyyyyyyyyy&z\\end{pmatrix}",
    u"\\begin{pmatrix}{#}&x\\\\yyyyyyyyyyyy&z\\end{pmatrix}",
    u"\\begin{matrix}a&#\\\\b&cccccccccccccc\\end{matrix}",
    u"\\begin{array}{lr}#&#\\\\yyyyyyyyyyyy&zzzzzzzzzzzz\\end{array}",
};

std::vector<std::u16string> AlignedFormulas() {
  std::vector<std::u16string> formulas;
  for (std::u16string_view place : kPlaces)
    for (std::u16string_view alignment : kAlignments)
      for (std::u16string_view content : kContents) {
        formulas.push_back(test::Replaced(place, std::u16string(alignment) + std::u16string(content)));
        // Two alignments in one formula: the contents of a fraction set to both sides.
        formulas.push_back(test::Replaced(place, u"\\frac{\\alignleft " + std::u16string(content) + u"}{\\alignright " +
                                                     std::u16string(content) + u"}"));
      }
  return formulas;
}

// Each place filled (#) with each item, whose "@" stands for each alignment in turn.
std::vector<std::u16string> EachAligned(std::span<const std::u16string_view> APlaces,
                                        std::span<const std::u16string_view> AItems) {
  std::vector<std::u16string> formulas;
  for (std::u16string_view item : AItems)
    for (std::u16string_view place : APlaces)
      for (std::u16string_view alignment : kAlignments) {
        std::u16string formula = test::Replaced(place, item);
        formula.replace(formula.find(u'@'), 1, alignment);
        formulas.push_back(formula);
      }
  return formulas;
}

TEST(WrittenOwnAlignment, EveryDialectKeepsTheAlignmentOnce) {
  const std::vector<std::u16string> formulas = AlignedFormulas();
  test::ExpectTextsDrawTheSame(formulas, test::kLatexWriters);
  for (const std::u16string& formula : formulas) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = test::ReadBack(formula, false, error);
    ASSERT_NE(document, nullptr) << test::Shown(formula) << ": " << error;
    for (const test::TReadBackWriter writer : test::kLatexWriters) {
      std::u16string text;
      const std::unique_ptr<TMathDocument> back = test::WrittenAndReadBack(*document, writer, text);
      if (back == nullptr) continue;
      EXPECT_EQ(test::Shown(test::Written(*back, writer)), test::Shown(text))
          << test::Shown(formula) << " as " << test::WriterName(writer);
      // No group writes its alignment twice.
      for (std::u16string_view alignment : kAlignments)
        EXPECT_EQ(text.find(std::u16string(alignment) + u"{" + std::u16string(alignment)), std::u16string::npos)
            << test::Shown(formula) << " as " << test::WriterName(writer) << ": " << test::Shown(text);
    }
  }
}

// A table's cells without an alignment of their own take the one of what the table stands in,
// over their columns' (the formula's own, a group's): every writer keeps it, the MathML flavours
// on the cells.
TEST(WrittenOwnAlignment, CellsTakeTheAlignmentAroundTheirTable) {
  static constexpr std::u16string_view kTables[] = {
      u"\\begin{pmatrix}a&bbbbbb\\\\cccccc&d\\end{pmatrix}",
      u"\\begin{Bmatrix}{2}a&b\\\\c&d\\end{Bmatrix}",
      u"\\begin{aligned}a&=bbbbbb\\\\cccccc&=d\\end{aligned}",
      u"\\begin{gather}a&b\\\\cccccc&d\\end{gather}",
      u"\\begin{falign*}{2}a&b\\\\c&dddddd\\end{falign*}",
      u"\\begin{array}{lr}a&bbbbbb\\\\cccccc&d\\end{array}",
      u"\\begin{cases}a&bbbbbb\\\\cccccc&d\\end{cases}",
  };
  // Where the alignment is set: before the table, before the row it ends, around it in a group,
  // and where a cell sets its own.
  static constexpr std::u16string_view kPlaces[] = {u"@#", u"a=@+#", u"#@", u"x={@#}+y", u"\\frac{@#}{z}"};
  std::vector<std::u16string> formulas = EachAligned(kPlaces, kTables);
  formulas.push_back(u"\\alignright\\begin{pmatrix}\\alignleft a&bbbbbb\\\\cccccc&d\\end{pmatrix}");
  test::ExpectTextsDrawTheSame(formulas, test::kReadBackWriters);
}

// An alignment of an item's own where a command before the item would be another's: the one
// item of a group with scripts (the command would be the group's, which places its scripts), a
// pre-scripted item beside italic neighbours (a group around it would be no italic item, and take
// or give no italic correction), and the base of \prescript with no pre-scripts, which is read
// as the group it is written as.
TEST(WrittenOwnAlignment, AnItemAloneWhereItsAlignmentStandsKeepsIt) {
  static constexpr std::u16string_view kItems[] = {
      u"{@}",
      u"{@b_{2}}",
      u"\\prescript{1}{}{@x_{2}^{333}}",
      u"\\prescript{x}{}{@f}",
      u"\\prescript{}{2}{@=_{ab}}",
      u"\\prescript{}{}{@x_{2}}",
      u"\\prescript{}{}{@f^{333}}",
  };
  static constexpr std::u16string_view kPlaces[] = {u"#", u"f#", u"#{}", u"f#g", u"{#}_{xxx}^{=}", u"a{#}_{=}^{xxx}",
                                                    u"\\frac{#}{2}", u"y_{#}"};
  test::ExpectTextsDrawTheSame(EachAligned(kPlaces, kItems), test::kReadBackWriters);
}

}  // namespace
}  // namespace formulant
