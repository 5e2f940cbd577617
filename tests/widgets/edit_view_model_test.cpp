// The editor control's state, layout, snapshot and caret, driven without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "atoms/core/atom_properties.h"
#include "atoms/kinds/space/space.h"
#include "atoms/kinds/toggle/toggle.h"
#include "tests/editor/edit_document_test_util.h"
#include "tests/widgets/widget_test_support.h"

namespace formulant {
namespace {

using testing::LatexOf;
using testing::ModelOnWindow;
using testing::ReadLatex;

// An empty list has no ink or boxes to give it a height, yet the caret needs a line to stand in.
// The em is taken from the caret height asked for without an atom, and both the layout and the
// caret must reach it. The caret's left edge is the gap, where the content begins.
TEST(EditViewModel, AnEmptyDocumentIsAtLeastOneEmHighSoTheCaretShows) {
  ModelOnWindow w;
  w.model.EnsureLayout();
  const int32_t em = w.model.GetCaretHeight(nullptr);
  EXPECT_GT(em, 10);
  EXPECT_GE(w.model.Layout().Height, em);
  w.model.UpdateCaret(true);
  EXPECT_TRUE(w.model.Caret().Visible);
  EXPECT_GE(w.model.Caret().Rect.Height(), em);
  EXPECT_EQ(w.model.Caret().Rect.Left, w.scroll.GapX());
  w.window.Focused = false;
  // The host's focus flag changes nothing by itself; the model looks at it when told here.
  w.model.FocusChanged();
  EXPECT_FALSE(w.model.Caret().Visible) << "no caret without the focus";
}

TEST(EditViewModel, TheLayoutWidthFollowsTheDocumentWidthType) {
  struct Case {
    TDocumentWidthType Type;
    bool Infinite;
    int32_t Width;  // pixels, at zoom 2 in a client 400 wide with gaps of 10
  };
  // With a client 400 wide at zoom 2, the plain client type ignores the zoom and gives 380, while
  // the zoom type first halves the client and gives 180. The custom width of 500 is the one a new
  // model starts with.
  const Case cases[] = {
      {TDocumentWidthType::dwtClientWidth, false, 400 - 20},
      {TDocumentWidthType::dwtClientWidthZoom, false, 200 - 20},
      {TDocumentWidthType::dwtInfinity, true, 0},
      {TDocumentWidthType::dwtCustomSize, false, 500},
  };
  ModelOnWindow w;
  w.scroll.SetZoom(2.0);
  for (const Case& c : cases) {
    w.model.SetDocumentWidthType(c.Type);
    // Starts as the opposite of the expected answer, so a call that left the flag unwritten would
    // fail. The width is compared only where it is finite.
    bool infinite = !c.Infinite;
    const TTeXSize width = w.model.GetDocumentMaxWidth(infinite);
    EXPECT_EQ(infinite, c.Infinite) << static_cast<int>(c.Type);
    if (!c.Infinite) {
      EXPECT_EQ(width.Value, c.Width) << static_cast<int>(c.Type);
    }
  }
}

TEST(EditViewModel, AtZoomTwoTheClientWidthTypeScrollsWhereTheZoomTypeWraps) {
  ModelOnWindow w;
  w.model.Document().SetList(ReadLatex(u"a+b+c+d+e+f+g+h+i+j+k+l+m+n+o+p+q+r+s+t+u+v+w+x+y+z"), false);
  w.scroll.SetZoom(2.0);
  w.model.SetDocumentWidthType(TDocumentWidthType::dwtClientWidth);
  // A copy, because the next change of type lays out again and the two results are compared below.
  const TLayoutData wide = w.model.Layout();
  // Content wider than 180 takes more than 360 pixels at zoom 2 and, with its gaps, no longer fits
  // the client of 400, hence the scroll range expected below.
  EXPECT_GT(wide.Width, 200 - 20) << "wider than the zoomed window";
  EXPECT_LE(wide.Width, 400 - 20);
  EXPECT_GT(w.scroll.Info(TScrollType::sbHorz).LastPosition(), 0) << "the bar scrolls across the doubled content";

  w.model.SetDocumentWidthType(TDocumentWidthType::dwtClientWidthZoom);
  const TLayoutData narrow = w.model.Layout();
  EXPECT_LE(narrow.Width, 200 - 20);
  // The same formula in less than half the width has to break into more lines, which shows as a
  // larger total height.
  EXPECT_GT(narrow.Height + narrow.Depth, wide.Height + wide.Depth) << "wrapped into more lines";
}

TEST(EditViewModel, ResizingLaysOutAgainOnlyForTheClientWidthTypes) {
  struct Case {
    TDocumentWidthType Type;
    int32_t Layouts;
  };
  for (const Case c : {Case{TDocumentWidthType::dwtClientWidth, 1}, Case{TDocumentWidthType::dwtClientWidthZoom, 1},
                       Case{TDocumentWidthType::dwtInfinity, 0}, Case{TDocumentWidthType::dwtCustomSize, 0}}) {
    ModelOnWindow w;
    w.model.SetDocumentWidthType(c.Type);
    // Any layout still due from the change of type is done now, so that the difference counts only
    // what the resize causes.
    w.model.EnsureLayout();
    const int32_t before = w.model.LayoutCount();
    w.scroll.SetClientSize(300, 150);
    w.model.ClientResized();
    EXPECT_EQ(w.model.LayoutCount() - before, c.Layouts) << static_cast<int>(c.Type);
  }
}

TEST(EditViewModel, BecomingReadOnlyEmptiesBothHistoriesForGood) {
  ModelOnWindow w;
  w.model.InsertChar('a');
  w.model.InsertChar('b');
  // One undo after two insertions leaves an entry on each side, so the test sees both histories
  // being emptied.
  ASSERT_TRUE(w.model.Undo());
  ASSERT_TRUE(w.model.Document().CanUndo());
  ASSERT_TRUE(w.model.Document().CanRedo());
  w.model.SetReadOnly(true);
  EXPECT_FALSE(w.model.Document().CanUndo());
  EXPECT_FALSE(w.model.Document().CanRedo());
  w.model.InsertChar('c');
  // The character typed while read-only was ignored, and the undone one has not come back.
  EXPECT_EQ(LatexOf(w.model.Document()), "a");
  w.model.SetReadOnly(false);
  EXPECT_FALSE(w.model.CanUndo()) << "nothing comes back";
}

TEST(EditViewModel, PropertyChangesInsideAnUpdateFireEachButLayOutOnce) {
  ModelOnWindow w;
  w.model.EnsureLayout();
  std::vector<TEquationProp> events;
  TConnection properties = w.model.OnPropertiesChange.Connect([&](TEquationProp AProperty) { events.push_back(AProperty); });
  const int32_t before = w.model.LayoutCount();
  w.model.BeginPropertiesUpdate();
  // The sizes run 22, 24 and so on to 40, each different from the one before, so every call is a
  // real change and fires its event.
  for (int i = 0; i < 10; ++i) w.model.EquationProperties().SetFontsizeDouble(20 + 2 * (i + 1));
  EXPECT_EQ(w.model.LayoutCount(), before);
  w.model.EndPropertiesUpdate();
  EXPECT_EQ(events.size(), 10u);
  // No call to EnsureLayout comes before this, so ending the update has done the one layout by
  // itself.
  EXPECT_EQ(w.model.LayoutCount(), before + 1);
  // Outside an update each change lays out.
  w.model.EquationProperties().SetFontsizeDouble(24);
  EXPECT_EQ(w.model.LayoutCount(), before + 2);
}

TEST(EditViewModel, RootListFollowsDisplayStyleAndColours) {
  ModelOnWindow w;
  // A reference to the document's own list, so the changes made below through the model are seen
  // in it directly.
  TMathAtomList& root = w.model.Document().List();
  EXPECT_EQ(root.GetStyle(), TMathStyle::msDisplayStyle);
  w.model.SetDisplayInline(true);
  EXPECT_EQ(root.GetStyle(), TMathStyle::msTextStyle);
  w.model.EquationProperties().SetTextColor(0x0000FF);
  EXPECT_EQ(root.GetColor(), 0x0000FF);
}

TEST(EditViewModel, SelectionChangeFiresOnlyWhenTheOrderedRangeChanges) {
  ModelOnWindow w;
  w.model.Document().SetList(ReadLatex(u"abcd"), false);
  int fired = 0;
  TConnection selection = w.model.OnSelectionChange.Connect([&] { ++fired; });
  w.model.EnsureLayout();
  w.model.MoveCaret(true);
  EXPECT_EQ(fired, 1);
  w.model.MoveSelection(true);
  w.model.MoveSelection(true);
  EXPECT_EQ(fired, 3) << "a growing selection";
  const int32_t start = w.model.Document().Selection().Start();
  const int32_t end = w.model.Document().Selection().End();
  // Repaints and caret updates without a move fire nothing.
  w.model.UpdateSelection(false);
  w.model.FocusChanged();
  EXPECT_EQ(fired, 3);
  // The same range from the other side.
  w.model.Document().Selection().SetNumbers(end, start);
  w.model.UpdateSelection(false);
  EXPECT_EQ(fired, 3);
}

// Layout changes leave the selection where it is and report nothing; a new document reports
// its caret anew.
TEST(EditViewModel, SelectionChangeIgnoresLayoutChanges) {
  ModelOnWindow w;
  w.model.Document().SetList(ReadLatex(u"a+b+c"), false);
  w.model.EnsureLayout();
  w.model.MoveSelection(true);
  // Connected after the first selection step, so that step is not counted; the second one brings
  // the count to 1, where every layout change below must leave it.
  int fired = 0;
  TConnection selection = w.model.OnSelectionChange.Connect([&] { ++fired; });
  w.model.MoveSelection(true);
  ASSERT_EQ(fired, 1);
  // The changes run in this order on one model, each on top of the last. The custom width type
  // comes before the new width, and the resize first picks a type that depends on the client, so
  // that those steps really lead to a new layout.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"inline", [&] { w.model.SetDisplayInline(true); }},
      {"display", [&] { w.model.SetDisplayInline(false); }},
      {"client width", [&] { w.model.SetDocumentWidthType(TDocumentWidthType::dwtClientWidth); }},
      {"custom width", [&] { w.model.SetDocumentWidthType(TDocumentWidthType::dwtCustomSize); }},
      {"width", [&] { w.model.SetDocumentWidth(TTeXSize::GetSize(3, TSizeDimension::sdCentimeter)); }},
      {"infinite width", [&] { w.model.SetDocumentWidthType(TDocumentWidthType::dwtInfinity); }},
      {"font size", [&] { w.model.EquationProperties().SetFontsizeDouble(40); }},
      {"resize",
       [&] {
         w.model.SetDocumentWidthType(TDocumentWidthType::dwtClientWidthZoom);
         w.scroll.SetClientSize(150, 100);
         w.model.ClientResized();
       }},
      {"zoom", [&] { w.scroll.SetZoom(2.0); }},
  };
  for (const auto& [name, change] : changes) {
    change();
    EXPECT_EQ(fired, 1) << name;
  }
  w.model.MoveSelection(false);
  EXPECT_EQ(fired, 2) << "a real change still reports";
  w.model.MoveCaretStart(true);
  ASSERT_EQ(fired, 3);
  // The new document's caret stands where the old one stood, and is reported.
  w.model.ClearAll(false, TDocumentWidthType::dwtClientWidthZoom, TTeXSize::GetSize(500, TSizeDimension::sdPixel),
                   false);
  w.model.UpdateSelection(false);
  EXPECT_EQ(fired, 4) << "a new document";
}

TEST(EditViewModel, CaretMovesAndSelectionStepsLayNothingOut) {
  ModelOnWindow w;
  w.model.Document().SetList(ReadLatex(u"x^2+\\frac{a}{b}"), false);
  // The layout is brought up to date first; otherwise the first caret move could trigger the
  // pending one and be counted.
  w.model.EnsureLayout();
  const int32_t layouts = w.model.LayoutCount();
  w.model.MoveCaret(true);
  w.model.MoveCaretStart(false);
  w.model.MoveSelection(false);
  w.model.SelectAll();
  EXPECT_EQ(w.model.LayoutCount(), layouts);
  // The count also shows that it works: a change of content adds exactly one layout.
  w.model.InsertChar('q');
  EXPECT_EQ(w.model.LayoutCount(), layouts + 1);
}

TEST(EditViewModel, APageMoveMovesTheViewByThePageAndKeepsTheCaretInIt) {
  ModelOnWindow w(200, 120);
  std::u16string latex;
  // Three hundred terms in a window 200 pixels wide wrap into many lines, far more than one view
  // shows.
  for (int i = 0; i < 300; ++i) latex += u"a+";
  latex += u"z";
  ASSERT_TRUE(w.model.InsertLatex(latex));
  ASSERT_TRUE(w.model.MoveCaretStart(true));
  // The first line's top (the ink may reach a little above the first line box).
  const int32_t first = w.scroll.ContentOffset(TScrollType::sbVert);
  ASSERT_LT(first, 20);
  // With more than three pages of room, the page move cannot be cut short by the end of the
  // content, which would spoil the distance checked below.
  ASSERT_GT(w.scroll.Info(TScrollType::sbVert).LastPosition(), 3 * w.model.PageShift()) << "many lines";
  EXPECT_TRUE(w.model.ExecuteCommand(TMathEditCommand::mecMovePgDown));
  const int32_t top = w.scroll.ContentOffset(TScrollType::sbVert);
  // The view may land up to 30 pixels to either side of a full page; the caret's place inside the
  // window is checked exactly.
  EXPECT_GE(top, first + w.model.PageShift() - 30);
  EXPECT_LE(top, first + w.model.PageShift() + 30);
  const TRect caret = w.model.Caret().Rect;
  EXPECT_GE(caret.Top, 0);
  EXPECT_LE(caret.Bottom, 120) << "the caret is in the window";
  EXPECT_TRUE(w.model.ExecuteCommand(TMathEditCommand::mecMovePgUp));
  EXPECT_LE(w.scroll.ContentOffset(TScrollType::sbVert), first + 30);
  EXPECT_GE(w.model.Caret().Rect.Top, 0);
}

TEST(EditViewModel, AShownToggleAlternativeChangesNoBoxInTheEditorSoARepaintIsEnough) {
  ModelOnWindow w;
  auto toggle = std::make_unique<TMathToggleAtom>();
  toggle->AddAtom(ReadLatex(u"x"));
  toggle->AddAtom(ReadLatex(u"\\frac{1}{2}+y+z"));
  ASSERT_TRUE(w.model.InsertAtom(std::move(toggle)));
  // The atom was moved into the document, so the local pointer is empty and the atom has to be
  // fetched from the list again.
  auto* inserted = dynamic_cast<TMathToggleAtom*>(w.model.Document().List().Item(0));
  ASSERT_NE(inserted, nullptr);
  const TLayoutData before = w.model.Layout();
  const int32_t stops = w.model.Document().Selection().TotalStops();
  // With two alternatives, 1 minus the current index picks the other one. They differ much in
  // size, so a box that followed the shown one would change the layout.
  ASSERT_TRUE(w.model.ChangeToggleSelection(inserted, 1 - inserted->Selection()));
  EXPECT_TRUE(w.model.Modified());
  // A layout taken now must agree with the one kept.
  w.model.ContentChanged(true, false, false);
  EXPECT_EQ(w.model.Layout(), before);
  EXPECT_EQ(w.model.Document().Selection().TotalStops(), stops);
}

TEST(EditViewModel, PaintDrawsInsideTheGapsAtTheZoomAndTheDevicePixelRatio) {
  ModelOnWindow w(300, 120);
  w.model.Document().SetList(ReadLatex(u"x+y"), false);
  w.model.EnsureLayout();
  // The ink's extent on an image of the client area at a device pixel ratio.
  auto inkWidth = [&](double AZoom, int ARatio) {
    w.scroll.SetZoom(AZoom);
    platform::Image image(300 * ARatio, 120 * ARatio);
    w.model.Paint(image, ARatio, {0, 0, 300, 120});
    int32_t left = image.Width(), right = -1;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (image.Pixel(x, y) >> 24) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    // The gap grows with the pixel ratio but not with the zoom. One pixel is allowed for the soft
    // edge of a glyph.
    EXPECT_GE(left, ARatio * w.scroll.GapX() - 1) << AZoom;
    return right - left;
  };
  const int32_t one = inkWidth(1.0, 1);
  EXPECT_GT(one, 10);
  EXPECT_NEAR(inkWidth(2.0, 1), 2 * one, 6) << "the zoom";
  EXPECT_NEAR(inkWidth(1.0, 2), 2 * one, 6) << "a high-density screen";
}

// Zoomed out, and on screens of one and two device pixels per window pixel, the rules of a
// fraction (one in a script) and of a radical still draw: the formula's only ink besides the
// radical sign is its bars, and they reach across the formula as far as at full size.
TEST(EditViewModel, RulesStillDrawWhenZoomedOut) {
  struct Shape {
    const char16_t* Latex;
    double Share;  // how much of the ink's width at full size the bars alone span
  };
  // The quads are blank, which leaves the bars as the ink. The radical's share is lower because
  // its sign takes up part of the width.
  const Shape shapes[] = {{u"{}^{\\frac{\\quad}{\\quad}}", 0.9}, {u"\\sqrt{\\qquad}", 0.6}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(Utf16ToUtf8(shape.Latex));
    ModelOnWindow w(300, 120);
    w.model.Document().SetList(ReadLatex(shape.Latex), false);
    w.model.EnsureLayout();
    // The ink's extent across, and whether a pixel of full ink is among it.
    auto ink = [&](double AZoom, int ARatio) {
      w.scroll.SetZoom(AZoom);
      platform::Image image(300 * ARatio, 120 * ARatio);
      w.model.Paint(image, ARatio, {0, 0, 300, 120});
      int32_t left = image.Width(), right = -1;
      bool full = false;
      for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
          if (const uint32_t alpha = image.Pixel(x, y) >> 24) {
            left = std::min(left, x);
            right = std::max(right, x);
            full = full || alpha == 255;
          }
      // Without any ink right is still -1 and left the image width, so the width is given as 0
      // instead of a negative number.
      return std::pair<int32_t, bool>{right < left ? 0 : right - left + 1, full};
    };
    const int32_t width = ink(1.0, 1).first;
    // Guards the checks below: with a width of 0 the limit would be -2, and an empty image would
    // pass.
    ASSERT_GT(width, 10);
    for (const double zoom : {1.0, 0.7, 0.4})
      for (const int ratio : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "zoom " << zoom << ", ratio " << ratio);
        const auto [across, full] = ink(zoom, ratio);
        EXPECT_TRUE(full) << "no rule at full ink";
        // The limit scales with zoom and ratio: a fraction 50 pixels wide at full size, at zoom
        // 0.4 and ratio 2, must reach 0.9 * 0.4 * 2 * 50 - 2 = 34 pixels.
        EXPECT_GE(across, shape.Share * zoom * ratio * width - 2) << "the bars are missing";
      }
  }
}

TEST(EditViewModel, EditPropertiesAnswerTheControlsSnapshotAndOptions) {
  ModelOnWindow w;
  w.model.Document().SetList(ReadLatex(u"ab"), false);
  w.model.EnsureLayout();
  // A reference to the model's own options, so a switch made through it shows in the very next
  // query: a colour turned off reads as clNone.
  TEditEquationProperties& edit = w.model.EditProperties();
  EXPECT_EQ(edit.EHightlightColor(), 0x00E6DCD7);
  edit.SetShowHightlight(false);
  EXPECT_EQ(edit.EHightlightColor(), clNone);
  EXPECT_EQ(edit.EPlaceholderColor(), 0x00C6C6C6);
  const int32_t layouts = w.model.LayoutCount();
  edit.SetPhantomTextColor(0x123456);
  EXPECT_EQ(w.model.LayoutCount(), layouts) << "a colour repaints";
  edit.SetShowPlaceholder(false);
  EXPECT_EQ(w.model.LayoutCount(), layouts + 1) << "placeholders change the layout";
  EXPECT_EQ(edit.EPlaceholderColor(), clNone);
  w.model.SelectAll();
  // Brings the layout up to date after the selection, so the snapshot and the selection's own
  // properties describe the same state.
  w.model.EnsureLayout();
  EXPECT_TRUE(edit.ESelection().IsEqual(w.model.Document().Selection().GetSelectionProperties()));
}

TEST(EditViewModel, TypedCharactersAreTranslatedUnlessTheHostSaysOtherwise) {
  struct Case {
    char16_t Typed;
    bool Default;
    uint32_t Inserted;
  };
  // By default a hyphen becomes the minus sign U+2212, an apostrophe the prime U+2032 and an
  // asterisk the operator U+2217, while a letter stays as it is. With the default refused, the
  // hyphen is inserted as typed.
  for (const Case c : {Case{u'-', true, 0x2212}, Case{u'-', false, u'-'}, Case{u'\'', true, 0x2032},
                       Case{u'*', true, 0x2217}, Case{u'a', true, u'a'}}) {
    ModelOnWindow w;
    w.model.OnTranslateChar = [&](TMathInputMode, int32_t, uint32_t&, bool& ADoDefault) { ADoDefault = c.Default; };
    EXPECT_EQ(w.model.TranslateChar(c.Typed), c.Inserted) << static_cast<int>(c.Typed);
  }
}

TEST(EditViewModel, AltCodesBuildACodePointAndDropOneThatGrowsTooLarge) {
  ModelOnWindow w;
  const TShiftState alt{TShiftStateMember::ssAlt};
  // Numeric keypad keys have the codes 96 to 105, so 96 plus the digit is its key. The digits
  // gather in decimal while Alt is held, and the character is inserted on release.
  for (uint16_t digit : {1, 2, 8, 5, 1, 2}) w.model.KeyDown(static_cast<uint16_t>(96 + digit), alt);
  // 128512 is U+1F600, above the basic plane.
  ASSERT_TRUE(w.model.AltReleased());
  // The character takes two UTF-16 units but must become one atom, not one for each half of the
  // pair.
  EXPECT_EQ(w.model.Document().List().Count(), 1);
  EXPECT_EQ(Utf16ToUtf8(w.model.Document().AsText()), "\xF0\x9F\x98\x80");
  // Seven digits pass U+10FFFF: the code is dropped and the next digits (53, a five) start anew.
  for (uint16_t digit : {9, 9, 9, 9, 9, 9, 9, 5, 3}) w.model.KeyDown(static_cast<uint16_t>(96 + digit), alt);
  ASSERT_TRUE(w.model.AltReleased());
  // The literal is split before the 5 because a hexadecimal escape takes in every hex digit that
  // follows, and the 5 would become part of the last byte.
  EXPECT_EQ(Utf16ToUtf8(w.model.Document().AsText()), "\xF0\x9F\x98\x80" "5");
  // The release before this one used up the code, so a second release has nothing to insert and
  // says so.
  EXPECT_FALSE(w.model.AltReleased()) << "no code typed";
}

}  // namespace
}  // namespace formulant
