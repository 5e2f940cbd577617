// A relation negated by "\not" (a right overlap of a slash before the relation), "\rlap" or
// "\mathrlap" is laid out, spaced and broken as the same pair in a relation group: read from
// LaTeX and laid out with real fonts, without a width limit and in windows narrow enough to
// wrap the row at every place, each glyph stands where it stands in the grouped formula, and
// the slash stays on its relation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/core/view_info.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_parser.h"
#include "foundations/core/equation_properties.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/text/unicode.h"
#include "platform/device_context.h"
#include "platform/image.h"

namespace formulant {
namespace {

constexpr const char16_t* kFonts[] = {u"Latin Modern Math", u"TeX Gyre Termes Math"};
constexpr int32_t kThirtyPoints = 60;  // half points: 40 pixels per em at 96 dpi
constexpr int kImageWidth = 1000;
constexpr int kImageHeight = 700;

// One glyph-bearing atom of a laid-out formula: where it stands and how wide it is.
struct TPlace {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  bool operator==(const TPlace&) const = default;
};

// A formula read from LaTeX and laid out as a root, wrapped at AWrapWidth when that is not 0.
class Laid {
 public:
  Laid(std::u16string_view ALatex, std::u16string_view AFont, TLineBreakStyle AStyle, int32_t AWrapWidth = 0)
      : FImage(1, 1), FDC(FImage.CreateContext()) {
    ReadLatexInto(ALatex, FDocument.List());
    FProperties.SetFontname(std::u16string(AFont));
    FProperties.SetFontsizeDouble(kThirtyPoints);
    FProperties.SetBreakStyle(AStyle);
    FLayout.DC = FDC.get();
    FLayout.PixelsPerInch = 96;
    FLayout.Properties = &FProperties;
    TMathAtomList& list = FDocument.List();
    list.InitViewInfo(FLayout, {});
    list.GetViewInfo()->ResetOffsets();
    FBox = list.GetViewInfo()->CalcLayout(FLayout, {AWrapWidth, AWrapWidth > 0});
  }

  const TLayoutData& Box() const { return FBox; }
  int32_t Lines() const { return static_cast<TMathListViewInfo*>(FDocument.List().GetViewInfo())->LinesCount(); }

  // The places of the glyph-bearing atoms in reading order (groups and wrappers have none).
  std::vector<TPlace> Leaves() const {
    std::vector<TPlace> places;
    FDocument.List().IterateAtoms([&places](TMathAtom* AAtom) {
      if (AAtom->IsLeaf()) {
        const TCustomMathViewInfo* view = AAtom->GetViewInfo();
        places.push_back({view->GetPosition().X, view->GetPosition().Y, view->LayoutData().Width});
      }
      return false;
    });
    return places;
  }

  // The pixels of the formula drawn with its first baseline at its height.
  std::vector<uint8_t> Drawing() {
    platform::Image image(kImageWidth, kImageHeight);
    std::unique_ptr<platform::DeviceContext> dc = image.CreateContext();
    image.Fill(0xFFFFFF, 255);
    dc->SetTextColor(0);
    FLayout.DC = dc.get();
    FDocument.List().GetViewInfo()->Draw(0, FBox.Height, FLayout, true, false, {}, false);
    FLayout.DC = FDC.get();
    dc.reset();
    const uint8_t* data = static_cast<const platform::Image&>(image).Data();
    return std::vector<uint8_t>(data, data + static_cast<size_t>(image.Stride()) * image.Height());
  }

 private:
  platform::Image FImage;  // the layout's context only measures
  std::unique_ptr<platform::DeviceContext> FDC;
  TEquationProperties FProperties;
  TEquationLayoutInfo FLayout;
  TMathDocument FDocument;
  TLayoutData FBox;
};

// A negated relation between operands, and the same relation in a relation group.
struct TNegation {
  std::u16string Before;   // the formula up to the negated relation
  std::u16string Negated;  // the overlay (or overlays) and the relation
  std::u16string After;    // the rest of the formula
  size_t OverlayLeaf;      // the index of the (first) overlay's glyph among the leaves
  size_t RelationLeaf;     // the index of the relation's glyph
};

// The slashes of the pair stand on its relation, on its line.
void ExpectSlashesOnTheRelation(const std::vector<TPlace>& ALeaves, const TNegation& ACase) {
  ASSERT_GT(ALeaves.size(), ACase.RelationLeaf);
  const TPlace& relation = ALeaves[ACase.RelationLeaf];
  for (size_t i = ACase.OverlayLeaf; i < ACase.RelationLeaf; ++i) {
    EXPECT_EQ(ALeaves[i].X, relation.X) << "slash " << i;
    EXPECT_EQ(ALeaves[i].Y, relation.Y) << "slash " << i;
  }
}

std::u16string Plain(const TNegation& ACase) { return ACase.Before + ACase.Negated + ACase.After; }
std::u16string Grouped(const TNegation& ACase) {
  return ACase.Before + u"\\mathrel{" + ACase.Negated + u"}" + ACase.After;
}

const TNegation kNegations[] = {
    {u"x+y+a", u"\\not=", u" b+c+d", 5, 6},
    {u"x+y+a", u"\\not<", u" b+c+d", 5, 6},
    {u"x+y+a", u"\\not\\in", u" b+c+d", 5, 6},
    {u"x+y+a", u"\\not\\equiv", u" b+c+d", 5, 6},
    {u"x+y+a", u"\\rlap{\\xsol}\\subset", u" b+c+d", 5, 6},
    {u"x+y+a", u"\\mathrlap{/}\\sim", u" b+c+d", 5, 6},
    {u"x+y+a", u"\\not\\not=", u" b+c+d", 5, 7},
    // A binary sign right before the negated relation has no operand on its right.
    {u"x+y+a+", u"\\not=", u" b+c+d", 6, 7},
};

constexpr TLineBreakStyle kStyles[] = {TLineBreakStyle::lbsBefore, TLineBreakStyle::lbsAfter,
                                       TLineBreakStyle::lbsDuplicate};

std::string Name(std::u16string_view AFont, const std::u16string& AFormula, TLineBreakStyle AStyle, int32_t AWidth) {
  return Utf16ToUtf8(std::u16string(AFont) + u": " + AFormula) + " style " +
         std::to_string(static_cast<int>(AStyle)) + " width " + std::to_string(AWidth);
}

TEST(NegatedRelationLayout, PlacedAsTheRelationGroupWithoutAWidthLimit) {
  for (const char16_t* font : kFonts) {
    for (const TNegation& c : kNegations) {
      SCOPED_TRACE(Name(font, Plain(c), TLineBreakStyle::lbsBefore, 0));
      Laid plain(Plain(c), font, TLineBreakStyle::lbsBefore);
      Laid grouped(Grouped(c), font, TLineBreakStyle::lbsBefore);
      const std::vector<TPlace> leaves = plain.Leaves();
      ExpectSlashesOnTheRelation(leaves, c);
      ASSERT_GT(leaves.size(), c.RelationLeaf);
      // Apart from what precedes the pair.
      const TPlace& before = leaves[c.OverlayLeaf - 1];
      EXPECT_GT(leaves[c.OverlayLeaf].X, before.X + before.Width);
      EXPECT_EQ(leaves, grouped.Leaves());
      EXPECT_EQ(plain.Box().Width, grouped.Box().Width);
      EXPECT_EQ(plain.Box().Height, grouped.Box().Height);
      EXPECT_EQ(plain.Box().Depth, grouped.Box().Depth);
      EXPECT_TRUE(plain.Drawing() == grouped.Drawing());
    }
  }
}

// Every window from just below the formula's width down to a quarter of it: wherever the row
// is wrapped, the two formulas have the same lines and places, and the slash never ends a
// line without its relation.
TEST(NegatedRelationLayout, WrappedAsTheRelationGroupAtEveryWidth) {
  for (const char16_t* font : kFonts) {
    for (const TNegation& c : kNegations) {
      const int32_t full = Laid(Grouped(c), font, TLineBreakStyle::lbsBefore).Box().Width;
      ASSERT_GT(full, 40);
      const int32_t step = std::max(1, full / 15);
      for (const TLineBreakStyle style : kStyles) {
        bool wrapped = false;
        for (int32_t width = full - 1; width >= full / 4; width -= step) {
          SCOPED_TRACE(Name(font, Plain(c), style, width));
          Laid plain(Plain(c), font, style, width);
          Laid grouped(Grouped(c), font, style, width);
          wrapped = wrapped || plain.Lines() > 1;
          const std::vector<TPlace> leaves = plain.Leaves();
          ExpectSlashesOnTheRelation(leaves, c);
          EXPECT_EQ(plain.Lines(), grouped.Lines());
          EXPECT_EQ(leaves, grouped.Leaves());
          EXPECT_EQ(plain.Box().Width, grouped.Box().Width);
          EXPECT_EQ(plain.Box().Depth, grouped.Box().Depth);
          if (width == full - 1 || width - step < full / 4) {
            EXPECT_TRUE(plain.Drawing() == grouped.Drawing());
          }
        }
        EXPECT_TRUE(wrapped) << "the narrowest window wraps the row";
      }
    }
  }
}

}  // namespace
}  // namespace formulant
