// When a placeholder's dotted square (U+2B1A: advance 960 units, bounds 40 .. 920 across and
// -240 .. 640 up) is drawn and written, and where the caret stands around it.
#include <gtest/gtest.h>

#include <memory>

#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/placeholder/placeholder_layout.h"
#include "leaf_layout_util.h"

namespace formulant {
namespace {

using testing_ink::BoxesClose;
using testing_leaf::LeafCanvas;
using testing_leaf::TestEditProperties;
using O = TMathPlaceholderOption;

// A container that decides whether the placeholders it holds directly show, as a matrix does.
class TDeciderAtom : public TMathAtom {
 public:
  bool Show = false;
  // Returning true means the container has decided, and AShow carries the decision. Show is public
  // so that a test can flip it between layouts.
  bool GetChildPlaceholdersVisible(bool& AShow) const override {
    AShow = Show;
    return true;
  }
};

// Output stands for layout with null EditProperties, which is how drawing outside an editor is
// told apart.
enum class Where { EditorShowing, EditorNotShowing, Output };

// Hidden wins inside an editor and forced wins outside it, so a placeholder with both shows just
// in output. An editor that does not show placeholders hides even a forced one.
TEST(PlaceholderLayout, VisibilityRulesInDrawingAndSvg) {
  struct Case {
    const char* name;
    TMathPlaceholderOptions options;
    bool editor, editorOff, output;  // drawn in an editor showing placeholders, one not, outside
  };
  const Case cases[] = {
      {"plain", {}, true, false, false},
      {"hidden", {O::mpoHidden}, false, false, false},
      {"forced", {O::mpoForceVisible}, true, false, true},
      {"hidden and forced", {O::mpoHidden, O::mpoForceVisible}, false, false, true},
      {"root", {O::mpoRoot}, true, false, false},
  };
  LeafCanvas t;
  TestEditProperties edit;
  TLayoutData box;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = TMathPlaceholderAtom::CreateAtom(nullptr, c.options);
    for (Where where : {Where::EditorShowing, Where::EditorNotShowing, Where::Output}) {
      edit.ShowPlaceholder = where == Where::EditorShowing;
      t.c.layout.EditProperties = where == Where::Output ? nullptr : &edit;
      const TLayoutData laid = t.Layout(*p);
      // The first of the fifteen layouts becomes the reference for the others, across options as
      // well as places.
      if (box.Width == 0) box = laid;
      EXPECT_EQ(laid, box) << "the square keeps its room whether or not it shows";
      // The canvas is shared by the whole test, so ink from an earlier pass would make a hidden
      // square look drawn.
      t.c.Clear();
      t.Draw(*p, 20, 40);
      const bool expected = where == Where::EditorShowing ? c.editor
                            : where == Where::EditorNotShowing ? c.editorOff
                                                               : c.output;
      EXPECT_EQ(!t.c.Blank(), expected) << int(where);
    }
    TMathStringList defs;
    // The inner loop ends on Where::Output, so EditProperties is null here and SVG follows the
    // output column.
    EXPECT_EQ(!t.Svg(*p, defs).empty(), c.output);
  }
  EXPECT_EQ(box.Width, t.Px(960));
}

TEST(PlaceholderLayout, AContainerCanHideThePlaceholdersItHolds) {
  LeafCanvas t;
  TestEditProperties edit;
  TDeciderAtom matrix;
  // The matrix is passed as direct owner, which is what lets it decide. It is declared first and
  // so outlives the placeholder.
  TMathPlaceholderAtom p(&matrix, {O::mpoForceVisible});
  for (bool show : {false, true}) {
    matrix.Show = show;
    // The casts give both entries one pointer type; a braced list of a derived pointer and nullptr
    // would not deduce.
    for (TCustomEditEquationProperties* e : {static_cast<TCustomEditEquationProperties*>(&edit),
                                             static_cast<TCustomEditEquationProperties*>(nullptr)}) {
      t.c.layout.EditProperties = e;
      EXPECT_EQ(t.Layout(p).Width, t.Px(960));
      t.c.Clear();
      t.Draw(p, 20, 40);
      // The container's refusal beats mpoForceVisible, in an editor and in output alike, though
      // the width above stays the same.
      EXPECT_EQ(!t.c.Blank(), show) << (e ? "editor" : "output");
    }
  }
}

TEST(PlaceholderLayout, TheSquareIsDrawnWhereItsGlyphIs) {
  LeafCanvas t(150);  // 100 pixels per em
  auto p = TMathPlaceholderAtom::CreateAtom(nullptr, {O::mpoForceVisible});
  t.Layout(*p);
  t.Draw(*p, 30, 150);
  // Y grows downwards, so the 640 units above the baseline are subtracted from 150 and the 240
  // below are added.
  EXPECT_TRUE(BoxesClose(t.c.InkBox(), {30 + t.Px(40), 150 - t.Px(640), 30 + t.Px(920), 150 + t.Px(240)}, 2));
}

TEST(PlaceholderLayout, TheCaretStandsAtTheLeftEdgeBeforeAndAfterTheSquare) {
  LeafCanvas t;
  auto p = TMathPlaceholderAtom::CreateAtom(nullptr, {});
  const int32_t width = t.Layout(*p).Width;
  TCustomMathEditInfo* info = t.Stops(*p);
  auto* edit = dynamic_cast<TMathPlaceholderEditInfo*>(info);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(info->Stops(), 1);
  EXPECT_TRUE(info->AfterItemStopInclude());
  EXPECT_EQ(info->Span(), 1) << "one number less in its holder";
  EXPECT_EQ(info->GetStopPoint(TStopType::stAfterItem, 0), (TPoint{0, 0}));
  EXPECT_EQ(info->GetStopPoint(TStopType::stAfterBase, 0), (TPoint{0, 0}));
  // GetStopX and the inherited point still give the right edge, while GetStopPoint puts the caret
  // at 0. Code that needs the real extent must not use the caret's point.
  EXPECT_EQ(info->GetStopX(TStopType::stAfterItem, 0), width);
  EXPECT_EQ(edit->GetInheritedStopPoint(TStopType::stAfterItem, 0), (TPoint{width, 0}));
  // Counted again after an edit, without a layout: the same.
  info->UpdateStopProperties(false, &t.c.properties);
  EXPECT_EQ(info->Stops(), 1);
  EXPECT_TRUE(info->AfterItemStopInclude());

  // With a subscript the stop after the whole item is its own.
  p->AddSubscript(TMathAlphaAtom::CreateAtom(nullptr, 'k', TMathVariant::mvDefault));
  const TLayoutData box = t.Layout(*p);
  info = t.Stops(*p);
  EXPECT_EQ(info->Stops(), 1 + 2 + 2);
  EXPECT_EQ(info->GetStopPoint(TStopType::stAfterItem, 0).X, box.Width);
  // The stop after the base stays at the square's left edge; just the stop after the whole item
  // moves to the full width.
  EXPECT_EQ(info->GetStopPoint(TStopType::stAfterBase, 0).X, 0);
}

}  // namespace
}  // namespace formulant
