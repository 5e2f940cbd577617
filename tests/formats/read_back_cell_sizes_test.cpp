// Size commands in the cells of aligned equations, written by each LaTeX dialect and read back,
// draw the same picture. The reader puts the space TeX sets across a cell boundary (a relation's
// thick space, a binary operator's medium space, the thin space after punctuation) at the end
// of the left cell, at the smaller size of its neighbours; a lone atom of a left cell moves into
// a list there. Each size command of the reader stands on the left of the boundary, on its
// right or on both sides, in every environment of aligned equations, beside relations, binary
// operators, punctuation, big operators, scripted and grouped items.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/tables/math_functions.h"
#include "fuzz/written_picture.h"
#include "tests/formats/read_back_util.h"

namespace formulant {
namespace {

using test::kLatexWriters;
using test::WriterName;

// Every size command of the LaTeX reader: the named sizes, and the size given as a length in
// points and in em.
std::vector<std::u16string> SizeCommands() {
  std::vector<std::u16string> commands;
  for (int i = 0; i < kMathNamedFunctionCount; ++i) {
    const TNamedMathFunction& f = MathNamedFunctions[i];
    std::u16string name(u"\\");
    name.append(f.Name);
    if (f.FuncType == TMathFunctionType::mftMathSize) commands.push_back(name.append(u" "));
    if (f.FuncType == TMathFunctionType::mftMathSizeEx)
      for (std::u16string_view length : {u"{7pt} ", u"{1.5em} "}) commands.push_back(name + std::u16string(length));
  }
  return commands;
}

// The two sides of a cell boundary: the end of the left cell and the start of the right one.
struct TBoundary {
  std::u16string_view Left;
  std::u16string_view Right;
};

// A relation, a binary operator, punctuation, a big operator, a scripted letter, a fraction
// and groups at the boundary.
constexpr TBoundary kBoundaries[] = {
    {u"a", u"=b"},       {u"a", u"+b"},      {u"a,", u"b"},         {u"a+", u"b"},
    {u"a", u"\\leq b"},  {u"(a)", u"=b"},    {u"a", u"\\sum_{i}b"}, {u"x^{2}", u"=b"},
    {u"\\frac{a}{b}", u"=c"}, {u"{a}", u"{=}b"},
};

// The environments of aligned equations: "L" stands for the left cell, "R" for the right one.
constexpr std::u16string_view kShapes[] = {
    u"\\begin{aligned}L&R\\\\c&=d\\end{aligned}",
    u"\\begin{aligned}c&=d\\\\L&R\\end{aligned}",
    u"\\begin{aligned}L&R&L&R\\end{aligned}",
    u"\\begin{alignedat}{2}L&R&c&=d\\end{alignedat}",
    u"\\begin{align*}L&R\\\\c&=d\\end{align*}",
    u"\\begin{alignat*}{2}c&=d&L&R\\end{alignat*}",
    u"\\begin{split}L&R\\\\c&=d\\end{split}",
    u"x+\\begin{aligned}L&R\\end{aligned}+y",
};

// The equation array puts its relation in a column of its own, between two column gaps.
constexpr std::u16string_view kArrayShape = u"\\begin{eqnarray}L&R&c\\\\c&=&d\\end{eqnarray}";

// The shape with its cells filled.
std::u16string Filled(std::u16string_view AShape, std::u16string_view ALeft, std::u16string_view ARight) {
  std::u16string s;
  for (char16_t c : AShape)
    if (c == u'L') s += ALeft;
    else if (c == u'R') s += ARight;
    else s += c;
  return s;
}

// The formulas: each size on the left side of the boundary, on its right and on both, in every
// shape; two different sizes on the two sides; a size command inside a cell, after its first
// item.
std::vector<std::u16string> CellSizeFormulas() {
  const std::vector<std::u16string> sizes = SizeCommands();
  std::vector<std::u16string> formulas;
  // Each pair of sides goes in two of the shapes, the shapes taken in turn, so that every size
  // meets every shape.
  size_t turn = 0;
  auto add = [&](std::u16string_view ALeft, std::u16string_view ARight) {
    for (int k = 0; k < 2; ++k) formulas.push_back(Filled(kShapes[turn++ % std::size(kShapes)], ALeft, ARight));
  };
  for (const std::u16string& size : sizes) {
    for (const TBoundary& b : kBoundaries) {
      const std::u16string left = size + std::u16string(b.Left);
      const std::u16string right = size + std::u16string(b.Right);
      add(left, b.Right);
      add(b.Left, right);
      add(left, right);
    }
    add(u"y" + size + u"a", u"=b");
    add(u"a", u"=b" + size + u"c");
    // The relation of an equation array is a cell of its own.
    formulas.push_back(Filled(kArrayShape, size + u"a", u"="));
    formulas.push_back(Filled(kArrayShape, u"a", size + u"="));
  }
  // A smaller size on one side than on the other, either way.
  for (std::u16string_view pair : {u"\\tiny |\\Huge ", u"\\Large |\\small ", u"\\mathsize{7pt} |\\scriptsize ",
                                   u"\\large |\\normalsize ", u"\\footnotesize |\\defaultsize "}) {
    const std::u16string_view first = pair.substr(0, pair.find(u'|'));
    const std::u16string_view second = pair.substr(pair.find(u'|') + 1);
    for (const TBoundary& b : kBoundaries) {
      add(std::u16string(first) + std::u16string(b.Left), std::u16string(second) + std::u16string(b.Right));
      add(std::u16string(second) + std::u16string(b.Left), std::u16string(first) + std::u16string(b.Right));
    }
  }
  return formulas;
}

// Every formula, written by each LaTeX dialect and read back, draws the same picture. The count
// of formulas drawn otherwise is printed per dialect.
TEST(ReadBackCellSizes, SizeCommandsInAlignedCellsDrawTheSameReadBack) {
  const std::vector<std::u16string> formulas = CellSizeFormulas();
  ASSERT_GT(formulas.size(), 1000u);
  std::map<fuzz::TWrittenForm, size_t> differing;
  for (const std::u16string& formula : formulas) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = fuzz::ReadWritten(formula, fuzz::TWrittenForm::LatexNative, error);
    ASSERT_NE(document, nullptr) << test::Shown(formula) << ": " << error;
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const fuzz::TWrittenForm writer : kLatexWriters) {
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, writer);
      if (!back.Difference) continue;
      // The first few of each dialect are shown.
      if (++differing[writer] <= 5)
        ADD_FAILURE() << WriterName(writer) << ": " << test::Shown(formula) << "\n  written: " << test::Shown(back.Text) << "\n  "
                      << *back.Difference;
    }
  }
  std::printf("aligned cells with size commands: %zu formulas, drawn differently read back:", formulas.size());
  for (const fuzz::TWrittenForm writer : kLatexWriters) std::printf(" %s %zu", WriterName(writer), differing[writer]);
  std::printf("\n");
  for (const auto& [writer, count] : differing) EXPECT_EQ(count, 0u) << WriterName(writer);
}

}  // namespace
}  // namespace formulant
