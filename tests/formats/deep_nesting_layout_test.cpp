// Formulas nested as deep as the native stream stores, in each kind that holds a row: groups in
// a subscript, a superscript, a numerator, a radicand, a fence, under an accent, in a script
// behind a fence without delimiters, and \text nested in the math of \text. Each is laid out,
// drawn and written as SVG: a layout that asked every level's edges twice would double its cost
// per level and never finish. The innermost letter is drawn where its layout puts it, and the
// formula read back from its stream gives the same SVG.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "atoms/core/atom_stream.h"
#include "atoms/core/documents.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_parser.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/math_error.h"
#include "foundations/units/tex_size.h"
#include "tests/formats/latex_document.h"
#include "tests/support/ink_canvas.h"

namespace formulant {
namespace {

std::u16string Groups(int ALevels) {
  std::u16string text(static_cast<size_t>(ALevels), u'{');
  text += u'x';
  text.append(static_cast<size_t>(ALevels), u'}');
  return text;
}

// \text{a$\text{a$…x…$}$} 32 levels deep, in groups for the levels beyond (the reader takes
// fewer levels of nested text than the stream stores).
std::u16string NestedText(int ALevels) {
  const int texts = std::min(ALevels, 32);
  std::u16string text(static_cast<size_t>(ALevels - texts), u'{');
  for (int i = 0; i < texts; ++i) text += u"\\text{a$";
  text += u'x';
  for (int i = 0; i < texts; ++i) text += u"$}";
  text.append(static_cast<size_t>(ALevels - texts), u'}');
  return text;
}

struct TDeepShape {
  const char* Name;
  std::u16string (*Formula)(int);
};

const TDeepShape kDeepShapes[] = {
    {"Subscript", [](int n) { return u"x_{" + Groups(n) + u"}"; }},
    {"Superscript", [](int n) { return u"y^{" + Groups(n) + u"}"; }},
    {"Numerator", [](int n) { return u"\\frac{" + Groups(n) + u"}{y}"; }},
    {"Radicand", [](int n) { return u"\\sqrt{" + Groups(n) + u"}"; }},
    {"Fence", [](int n) { return u"\\left(" + Groups(n) + u"\\right)"; }},
    {"AccentInScript", [](int n) { return u"y_{\\hat{" + Groups(n) + u"}}"; }},
    {"BareFenceInScript", [](int n) { return u"y_{\\left." + Groups(n) + u"\\right.}"; }},
    {"Text", NestedText},
};

bool Reads(const TDeepShape& AShape, int ALevels) {
  TMathDocument document;
  try {
    ReadLatexInto(AShape.Formula(ALevels), document.List());
  } catch (const EMathException&) {
    return false;
  }
  return true;
}

// The most levels of the shape the reader takes (it refuses what the stream could not read back).
int DeepestLevels(const TDeepShape& AShape) {
  int accepted = 1, refused = 1024;
  EXPECT_TRUE(Reads(AShape, accepted));
  EXPECT_FALSE(Reads(AShape, refused));
  while (refused - accepted > 1) {
    const int middle = (accepted + refused) / 2;
    (Reads(AShape, middle) ? accepted : refused) = middle;
  }
  return accepted;
}

// The atom nested deepest (the first of them).
TMathAtom* Innermost(TMathAtom& ARoot) {
  TMathAtom* deepest = &ARoot;
  int32_t best = NestingLevel(ARoot);
  ARoot.IterateAtoms([&](TMathAtom* AAtom) {
    const int32_t level = NestingLevel(*AAtom);
    if (level > best) {
      best = level;
      deepest = AAtom;
    }
    return false;
  });
  return deepest;
}

std::u16string Svg(const TMathDocument& ADocument, TEquationProperties& AProperties) {
  return ADocument.AsSVG(false, true, AProperties, true, TTeXSize::Empty(), 1.0, testing_ink::kPpi, 0);
}

class DeepNesting : public ::testing::TestWithParam<TDeepShape> {};

TEST_P(DeepNesting, TheDeepestStoredFormulaIsLaidOutDrawnAndWritten) {
  const TDeepShape& shape = GetParam();
  const int levels = DeepestLevels(shape);
  std::unique_ptr<TMathDocument> document = test::DocumentOfLatex(shape.Formula(levels));
  TMathAtomList& list = document->List();
  // As deep as the stream stores (a level of nested text is several atoms deep); one level
  // more is refused.
  ASSERT_LE(NestingHeight(list), kMaxAtomNestingDepth);
  ASSERT_GT(NestingHeight(list), kMaxAtomNestingDepth - 4);

  TMathAtom* letter = Innermost(list);
  ASSERT_EQ(letter->GetCharCode(), test::DocumentOfLatex(u"x")->List().Item(0)->GetCharCode());

  // Laid out and drawn on a canvas that holds its ink with a margin.
  testing_ink::InkCanvas probe(1, 1);
  TLayoutData box;
  TRect ink;
  list.GetListViewInfo()->PrepareList(probe.layout, true, TTeXSize::Empty(), box, ink);
  ASSERT_GT(box.Width, 0);
  ASSERT_GT(box.Height + box.Depth, 0);
  const int margin = 4;
  testing_ink::InkCanvas canvas(ink.Right - ink.Left + 2 * margin, ink.Bottom - ink.Top + 2 * margin);
  list.GetListViewInfo()->PrepareList(canvas.layout, true, TTeXSize::Empty(), box, ink);
  const int ox = margin - ink.Left, oy = margin - ink.Top;
  list.GetListViewInfo()->DrawList(ox, oy, canvas.layout);

  // The innermost letter stands inside the formula's ink and shows there.
  const TRect at = testing_ink::Offset(letter->GetViewInfo()->GetBoundsRect(), ox, oy);
  const TRect whole = canvas.InkBox();
  EXPECT_GE(at.Left, whole.Left - 1);
  EXPECT_LE(at.Right, whole.Right + 1);
  int inked = 0;
  for (int y = std::max(at.Top, 0); y < std::min(at.Bottom, canvas.image.Height()); ++y)
    for (int x = std::max(at.Left, 0); x < std::min(at.Right, canvas.image.Width()); ++x)
      if (canvas.A(x, y) > 0) ++inked;
  EXPECT_GT(inked, 0) << "letter at " << ::testing::PrintToString(at);

  // The bitmap and the SVG of the document; the stream read back gives the same SVG.
  std::unique_ptr<platform::Image> bitmap =
      document->AsBitmap(canvas.properties, true, TTeXSize::Empty(), testing_ink::kPpi, 0);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_GE(bitmap->Width(), whole.Right - whole.Left);
  const std::u16string svg = Svg(*document, canvas.properties);
  EXPECT_NE(svg.find(u"<svg"), std::u16string::npos);

  TMathWriter writer;
  document->StoreData(writer);
  const TBytes stream = writer.TakeBytes();
  TMathDocument loaded;
  TMathReader reader(stream);
  loaded.LoadData(reader);
  EXPECT_EQ(Svg(loaded, canvas.properties), svg);
}

std::string ShapeName(const ::testing::TestParamInfo<TDeepShape>& AInfo) { return AInfo.param.Name; }

INSTANTIATE_TEST_SUITE_P(Shapes, DeepNesting, ::testing::ValuesIn(kDeepShapes), ShapeName);

}  // namespace
}  // namespace formulant
