// Widths and marks of kern atoms with Latin Modern Math at 16 pixels per em on 96 dpi.
#include <gtest/gtest.h>

#include <memory>

#include "atoms/kinds/kern/kern_layout.h"
#include "foundations/tables/math_color_names.h"
#include "leaf_layout_util.h"

namespace formulant {
namespace {

using testing_leaf::LeafCanvas;
using D = TSizeDimension;

std::unique_ptr<TMathKernAtom> Kern(const TTeXSize& size) { return TMathKernAtom::CreateAtom(nullptr, size); }

// The static_cast checks nothing, so the atom must be a kern. Each test lays the atom out before
// asking for its mark, and the reference points into the view info, so read it again after a new
// layout.
const TSpaceMark& Mark(TMathAtom& atom) { return static_cast<TMathKernViewInfo*>(atom.GetViewInfo())->Mark(); }

TEST(KernLayout, WidthsOfSizesWithUnits) {
  LeafCanvas t;
  ASSERT_EQ(t.Ppem(), 16);
  struct Case {
    const char* name;
    TTeXSize size;
    int32_t width;
  };
  // Expected widths are whole pixels, rounded to the nearest. At 16 pixels per em 18 mu make one
  // em, so -3 mu is -3 * 16 / 18 = -2.67 and becomes -3; cutting the fraction off would give -2.
  const Case cases[] = {
      {"2pt", TTeXSize::GetSize(2, D::sdPoint), 3},  // 2.67 pixels at 96 dpi
      {"1em", TTeXSize::GetSize(1, D::sdEm), 16},
      {"18mu", TTeXSize::GetSize(18, D::sdMu), 16},
      {"-3mu", TTeXSize::GetSize(-3, D::sdMu), -3},
      {"-1em", TTeXSize::GetSize(-1, D::sdEm), -16},
      {"1in", TTeXSize::GetSize(1, D::sdInch), 96},
      {"default", TTeXSize::Default(), 0},
      {"relative", TTeXSize::GetRelative(2, TRelativeSize::rsWidth), 0},
      // The axis height, 250 units: 4 pixels, twice.
      {"2 axis", TTeXSize::GetEntity(2, TMathConst::mcAxisHeight), 8},
  };
  for (const Case& c : cases) {
    auto k = Kern(c.size);
    EXPECT_EQ(t.Layout(*k), (TLayoutData{0, 0, c.width, 0})) << c.name;
  }
}

TEST(KernLayout, MarksKeepTheKernsDirection) {
  LeafCanvas t;
  t.ShowMarks();
  testing_leaf::TestEditProperties edit;
  edit.DisableNegativeSpaces = true;  // no effect on kerns
  t.c.layout.EditProperties = &edit;
  auto back = Kern(TTeXSize::GetSize(-1, D::sdEm));
  EXPECT_EQ(t.Layout(*back).Width, -16);
  EXPECT_TRUE(Mark(*back).DrawSpace);
  // The mark keeps two pixels away from both ends. The kern runs from 0 to -16, so the mark starts
  // at -2 and ends at -16 + 2 = -14, its end left of its start.
  EXPECT_EQ(Mark(*back).SpaceStart, (TPoint{-2, -2}));
  EXPECT_EQ(Mark(*back).SpaceEnd, (TPoint{-14, 0}));
  // The rectangle reaches left to the mark.
  EXPECT_EQ(back->GetViewInfo()->GetRect(), (TRect{-16, -2, 0, 0}));

  auto zero = Kern(TTeXSize::GetSize(0, D::sdPoint));
  t.Layout(*zero);
  EXPECT_FALSE(Mark(*zero).DrawSpace) << "a kern of no width draws no mark";
  t.Draw(*zero, 50, 50);
  EXPECT_TRUE(t.c.Blank());

  auto forward = Kern(TTeXSize::GetSize(1, D::sdEm));
  forward->SetParentColor(false);
  forward->SetColor(0x00A000);  // 00BBGGRR
  t.Layout(*forward);
  TMathStringList defs;
  const std::string svg = t.Svg(*forward, defs, 100, 50);
  // Drawn at (100, 50) and 16 wide, the kern ends at 116, so the two-pixel inset puts the mark
  // between 102 and 114. The path goes down from y 48 to 50, across and up again.
  EXPECT_NE(svg.find("d=\"M102 48 L102 50 L114 50 L114 48\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("stroke=\"#00A000\""), std::string::npos) << svg;
  t.Draw(*forward, 100, 50);
  EXPECT_NEAR(t.c.InkBox().Left, 102, 1);
  EXPECT_NEAR(t.c.InkBox().Right, 114, 1);
}

TEST(KernLayout, AKernIsALeafWithOneStopEachSide) {
  LeafCanvas t;
  auto k = Kern(TTeXSize::GetSize(5, D::sdMu));
  t.Layout(*k);
  TCustomMathEditInfo* info = t.Stops(*k);
  EXPECT_NE(dynamic_cast<TMathKernEditInfo*>(info), nullptr);
  EXPECT_EQ(info->Stops(), 1);
  EXPECT_EQ(info->GetStopX(TStopType::stAfterItem, 0), 4);  // 5 mu: 4.44 pixels
}

}  // namespace
}  // namespace formulant

namespace formulant {
namespace {

TEST(KernLayout, AMarkInTheDefaultColourTakesTheEquationsTextColour) {
  LeafCanvas t;
  t.ShowMarks(TMathSpaceDrawStyle::msdsArrow);
  t.c.properties.SetTextColor(0x302010);
  auto k = TMathKernAtom::CreateAtom(nullptr, TTeXSize::GetSize(1, TSizeDimension::sdEm));
  auto s = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstCustom, 18, true);
  // Neither atom gets a colour of its own, so the stroke has to come from the text colour set
  // above. The casts give the braced list one element type, which the loop needs to compile.
  for (TMathAtom* atom : {static_cast<TMathAtom*>(k.get()), static_cast<TMathAtom*>(s.get())}) {
    t.Layout(*atom);
    TMathStringList defs;
    const std::string svg = t.Svg(*atom, defs);
    EXPECT_NE(svg.find("stroke=\"" + testing_leaf::Utf8(ColorToMathML(0x302010, false)) + "\""), std::string::npos)
        << svg;
  }
}

}  // namespace
}  // namespace formulant
