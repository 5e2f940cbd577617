// Layout, drawing, hit testing and the displacement pass of the special class, phantom,
// smash, vertical centre, overlap, raise or lower, move and resize atoms, around bases of
// fixed size, outside an editor and under the editor's display options.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/kinds/shift_atoms/shift_atoms_layout.h"
#include "tests/atoms/decoration_layout_util.h"

namespace formulant {
namespace {

using testing_layout::FixedBox;
using testing_layout::LayoutFixture;
using testing_layout::TFixedBoxAtom;
using PT = TPhantomType;

// Checks, table row by table row, what box each wrapper atom reports for a base of known size and
// where it leaves that base. A case picks an option set through Info, builds a wrapper with
// Around, runs the fixture's Layout, which initialises, resets offsets, lays out and then applies
// the moves, and compares the returned box with BasePosition. Several cases go on to paint on the
// shared canvas and compare the ink with the same numbers, so the canvas is cleared before each
// drawing. Boxes read height, depth, width, italic correction; y grows downwards from the
// baseline, so raising gives negative positions.
class DecorationLayout : public LayoutFixture {
 protected:
  // The options under which a case is laid out.
  enum Options { kOutside, kEditor, kShowPhantom, kKeepSize, kShowAndKeep, kNoMoves };

  // Overwrites all three flags of the one shared edit object on each editor call, so nothing leaks
  // from one table row to the next. The returned layout info points at that object rather than
  // copying it: an info kept from an earlier call sees the flags set by a later one. kOutside
  // returns before touching the flags, and kEditor leaves all three off.
  TEquationLayoutInfo Info(Options AOptions) {
    if (AOptions == kOutside) return Outside();
    edit.ShowPhantom = AOptions == kShowPhantom || AOptions == kShowAndKeep;
    edit.DisableSizeChange = AOptions == kKeepSize || AOptions == kShowAndKeep;
    edit.DisableAtomsMove = AOptions == kNoMoves;
    return Editor();
  }
  // Follows the base and its view info without a check, so the atom needs a base and is asked only
  // after Layout has placed it.
  TPoint BasePosition(TMathBaseAtom& AAtom) { return AAtom.GetBase()->GetViewInfo()->GetPosition(); }
};

// Takes ownership of the wrapper, gives it a fixed base and returns it as the common base type, so
// that tables can mix wrapper kinds. The default box is 10 high, 4 deep and 20 wide: three
// different values, so a swapped dimension shows up in a comparison.
template <typename T>
std::unique_ptr<TMathBaseAtom> Around(std::unique_ptr<T> AWrapper, int32_t H = 10, int32_t D = 4, int32_t W = 20) {
  AWrapper->AddBase(FixedBox(H, D, W));
  return AWrapper;
}

TEST_F(DecorationLayout, ZeroedDimensionsUnderTheEditorOptions) {
  struct Case {
    const char* name;
    // A factory rather than an atom, so the row stays copyable in a const table and each run
    // starts from a freshly built wrapper.
    std::function<std::unique_ptr<TMathBaseAtom>()> make;
    Options options;
    TLayoutData box;
  };
  // The type is captured by value because the returned factory runs later, in the loop, when the
  // parameter of the outer lambda is gone.
  auto phantom = [](TPhantomTypes t) { return [t] { return Around(TMathPhantomAtom::CreateAtom(nullptr, t)); }; };
  auto smash = [](TSmashType t) { return [t] { return Around(TMathSmashAtom::CreateAtom(nullptr, t)); }; };
  // The set given to a phantom names the dimensions to zero: ptWidth turns {10, 4, 20} into {10,
  // 4, 0}. Full size comes back only when phantoms are shown and sizes are kept together, whereas
  // a smash needs only the kept sizes.
  const Case cases[] = {
      {"phantom keeps all", phantom({}), kOutside, {10, 4, 20, 0}},
      {"vphantom", phantom({PT::ptWidth}), kOutside, {10, 4, 0, 0}},
      {"hphantom", phantom({PT::ptHeight, PT::ptDepth}), kOutside, {0, 0, 20, 0}},
      {"vphantom in an editor", phantom({PT::ptWidth}), kEditor, {10, 4, 0, 0}},
      // Keeping sizes alone does not reach a phantom that is not shown.
      {"vphantom, sizes kept", phantom({PT::ptWidth}), kKeepSize, {10, 4, 0, 0}},
      {"vphantom shown", phantom({PT::ptWidth}), kShowPhantom, {10, 4, 0, 0}},
      {"vphantom shown, sizes kept", phantom({PT::ptWidth}), kShowAndKeep, {10, 4, 20, 0}},
      {"smash", smash(TSmashType::stFull), kOutside, {0, 0, 20, 0}},
      {"smash top", smash(TSmashType::stHeight), kOutside, {0, 4, 20, 0}},
      {"smash bottom", smash(TSmashType::stDepth), kShowPhantom, {10, 0, 20, 0}},
      {"smash, sizes kept", smash(TSmashType::stFull), kKeepSize, {10, 4, 20, 0}},
      {"special class", [] { return Around(TMathSpecialClassAtom::CreateAtom(nullptr, TMathAtomClass::macBin)); },
       kOutside, {10, 4, 20, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto atom = k.make();
    EXPECT_EQ(Layout(*atom, Info(k.options)), k.box);
    EXPECT_EQ(BasePosition(*atom), (TPoint{0, 0})) << "the base stays where the box is";
  }
}

TEST_F(DecorationLayout, VerticalCentringAroundTheAxis) {
  // Read from the font at run time, so the expected values below are written in terms of it
  // instead of as fixed pixels.
  const int32_t a = AxisHeight();
  ASSERT_GT(a, 0);
  // Below 8 the depth 7 - a of the first row cannot become negative.
  ASSERT_LT(a, 8) << "the cases below assume a small axis height";
  struct Case {
    const char* name;
    int32_t height, depth;
    int32_t newHeight, newDepth, down;
  };
  // The new box puts half of the full height on either side of the axis: height is half + a, depth
  // is half - a, and the base goes down by old height minus new height. For 9 and 0 the half is 4,
  // so the box is 4 + a over 4 - a and the base moves 9 - (4 + a) = 5 - a.
  const Case cases[] = {
      // Height and depth already a apart around the axis: nothing moves.
      {"centred already", 7 + a, 7 - a, 7 + a, 7 - a, 0},
      {"all above", 10, 0, 5 + a, 5 - a, 5 - a},
      // An odd full height loses its half pixel.
      {"odd height", 9, 0, 4 + a, 4 - a, 5 - a},
      {"all below", 0, 10, 5 + a, 5 - a, -(5 + a)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto atom = Around(std::make_unique<TMathVCenterAtom>(), k.height, k.depth, 12);
    EXPECT_EQ(Layout(*atom), (TLayoutData{k.newHeight, k.newDepth, 12, 0}));
    EXPECT_EQ(BasePosition(*atom), (TPoint{0, k.down}));
    // The base is drawn where it was moved.
    c.Clear();
    atom->GetViewInfo()->Draw(50, 60, c.layout, true, true, {}, false);
    // The ink keeps the base's full extent even where the box lost a pixel: for height 9 the ink
    // ends at 5 - a below the baseline while the box depth is 4 - a.
    EXPECT_EQ(c.InkBox(), (TRect{50, 60 + k.down - k.height, 62, 60 + k.down + k.depth}));
  }
}

TEST_F(DecorationLayout, OverlapsShiftTheirBaseAndTakeNoWidth) {
  struct Case {
    const char* name;
    TOverlapType type;
    Options options;
    int32_t width, baseX;
  };
  // Without kept sizes the width is 0 and the base hangs to one side of the reference point; with
  // them the wrapper takes the base's 11 pixels and the shift goes away as well, since it would
  // otherwise push the base out of its own box.
  const Case cases[] = {
      {"right", TOverlapType::otRight, kOutside, 0, 0},
      // Half of 11 pixels, truncated.
      {"centre", TOverlapType::otCenter, kOutside, 0, -5},
      {"left", TOverlapType::otLeft, kOutside, 0, -11},
      {"left in an editor", TOverlapType::otLeft, kShowPhantom, 0, -11},
      {"left, sizes kept", TOverlapType::otLeft, kKeepSize, 11, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto atom = Around(TMathOverlapAtom::CreateAtom(nullptr, k.type), 10, 4, 11);
    EXPECT_EQ(Layout(*atom, Info(k.options)), (TLayoutData{10, 4, k.width, 0}));
    EXPECT_EQ(BasePosition(*atom), (TPoint{k.baseX, 0}));
    // The base still hits where it is drawn.
    TMathAtom* hit = nullptr;
    // Probes the base's left edge, one pixel above the baseline. For the left overlap that is x =
    // -11, outside the wrapper's box of zero width, so the test passes only if the hit is decided
    // by the base's place and not by the wrapper's box.
    EXPECT_TRUE(atom->GetViewInfo()->HitTest(k.baseX, -1, hit));
    EXPECT_EQ(hit, atom->GetBase());
  }
}

TEST_F(DecorationLayout, KernsOfTheBaseReachOnlyThroughClassAndPhantom) {
  struct Case {
    const char* name;
    std::unique_ptr<TMathBaseAtom> atom;
    int32_t kern;
  };
  // Not const, unlike the other tables, because the rows own their atoms and laying them out
  // changes them.
  Case cases[] = {
      {"class", Around(TMathSpecialClassAtom::CreateAtom(nullptr, TMathAtomClass::macOrd)), -3},
      {"phantom", Around(TMathPhantomAtom::CreateAtom(nullptr, {})), -3},
      {"smash", Around(TMathSmashAtom::CreateAtom(nullptr, TSmashType::stFull)), 0},
      {"vcenter", Around(std::make_unique<TMathVCenterAtom>()), 0},
      {"overlap", Around(TMathOverlapAtom::CreateAtom(nullptr, TOverlapType::otRight)), 0},
      {"raise", Around(std::make_unique<TMathRaiseLowerAtom>()), 0},
      {"move", Around(std::make_unique<TMathMoveCommandAtom>()), 0},
      {"resize", Around(std::make_unique<TMathResizeBoxAtom>()), 0},
  };
  for (Case& k : cases) {
    // The cast holds because Around always adds a fixed box. The value must differ from the
    // default 0, or a wrapper that passes the kern on could not be told from one that does not. It
    // is set before Layout and has to survive the initialisation done there.
    static_cast<TFixedBoxAtom*>(k.atom->GetBase())->Info()->Kern = -3;
    Layout(*k.atom);
    EXPECT_EQ(k.atom->GetViewInfo()->GetKernHeight(4, TMathKernArea::mkaTopRight, c.layout), k.kern) << k.name;
  }
}

TEST_F(DecorationLayout, PhantomsShowNothingOutsideAnEditor) {
  auto atom = Around(TMathPhantomAtom::CreateAtom(nullptr, {PT::ptWidth}));
  Layout(*atom);
  EXPECT_EQ(atom->GetViewInfo()->GetRect(), (TRect{0, 0, 0, 0}));
  // Starts as a non-null pointer so that the check below proves a failed hit test clears it,
  // rather than leaving it as it was.
  TMathAtom* hit = atom.get();
  // The point lies inside the base's own box, 0 to 20 across and 10 up, so a miss comes from the
  // phantom and not from the coordinates.
  EXPECT_FALSE(atom->GetViewInfo()->HitTest(5, -2, hit)) << "not even the base is hit";
  EXPECT_EQ(hit, nullptr);
  c.Clear();
  atom->GetViewInfo()->Draw(50, 60, c.layout, true, true, {}, false);
  EXPECT_TRUE(c.Blank());
  TMathStringList defs;
  EXPECT_EQ(atom->GetViewInfo()->AsSVG(50, 60, c.layout, defs), u"");
}

TEST_F(DecorationLayout, AnEditorShowsPhantomsInThePhantomColours) {
  auto atom = Around(TMathPhantomAtom::CreateAtom(nullptr, {}));
  // Text colours hold red in the low byte, while the canvas pixels compared below hold alpha, red,
  // green, blue from the top. The same red is therefore 0x0000FF here and 0xFFFF0000 there.
  edit.PhantomTextColor = 0x0000FF;   // red
  edit.PhantomBackground = 0x00FF00;  // green

  // In an editor the phantom has its base's rectangle and the base is hit...
  Layout(*atom, Info(kEditor));
  EXPECT_EQ(atom->GetViewInfo()->GetRect(), (TRect{0, -10, 20, 4}));
  TMathAtom* hit = nullptr;
  EXPECT_TRUE(atom->GetViewInfo()->HitTest(5, -2, hit));
  EXPECT_EQ(hit, atom->GetBase());
  // ...but its content is drawn only when phantoms are shown.
  c.Clear();
  atom->GetViewInfo()->Draw(50, 60, Info(kEditor), true, true, {}, false);
  EXPECT_TRUE(c.Blank());

  // Info changes the shared flags, so the atom is laid out again under them before it is drawn.
  Layout(*atom, Info(kShowPhantom));
  c.Clear();
  atom->GetViewInfo()->Draw(50, 60, Info(kShowPhantom), true, true, {}, false);
  EXPECT_EQ(c.InkBox(), (TRect{50, 50, 70, 64}));
  // The point lies within the inked box, where background and base overlap, so red instead of
  // green also shows that the base is painted after the background.
  EXPECT_EQ(c.image.Pixel(55, 55), 0xFFFF0000u) << "the base in the phantom text colour";

  // Without the atom colour the base takes the current text colour; without the background
  // flag nothing is filled behind it.
  c.Clear();
  c.dc->SetTextColor(0xFF0000);  // blue
  atom->GetViewInfo()->Draw(50, 60, Info(kShowPhantom), false, false, {}, false);
  EXPECT_EQ(c.image.Pixel(55, 55), 0xFF0000FFu);
  // The caller's colour must survive the drawing, because atoms drawn later on the same device
  // context would pick up a changed one.
  EXPECT_EQ(c.dc->GetTextColor(), 0xFF0000u) << "the text colour is restored";

  // The SVG never holds the base.
  TMathStringList defs;
  EXPECT_EQ(atom->GetViewInfo()->AsSVG(0, 0, Info(kShowPhantom), defs), u"");
}

TEST_F(DecorationLayout, RaiseAndLowerCarryTheBoxWithTheBase) {
  const TTeXSize px3 = TTeXSize::GetSize(3, TSizeDimension::sdPixel);
  const TTeXSize minus3 = TTeXSize::GetSize(-3, TSizeDimension::sdPixel);
  struct Case {
    const char* name;
    TShiftType type;
    TTeXSize shift;
    int32_t up;
  };
  // Raising adds to the height and takes the same amount from the depth, so their sum stays 14.
  // Lowering by 3 gives 7 and 7; raising by half the height, 5 pixels, gives 15 and a depth of -1,
  // which means the box ends above the baseline and must not be clamped to 0.
  const Case cases[] = {
      {"raise by 3 px", TShiftType::stRaise, px3, 3},
      {"lower by 3 px", TShiftType::stLower, px3, -3},
      {"lower by -3 px raises", TShiftType::stLower, minus3, 3},
      // Relative to the base box: half its height.
      {"raise by half the height", TShiftType::stRaise, TTeXSize::GetRelative(0.5, TRelativeSize::rsHeight), 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto atom = Around(TMathRaiseLowerAtom::CreateAtom(nullptr, k.type, k.shift));
    // No editor option changes it.
    for (Options options : {kOutside, kKeepSize, kNoMoves}) {
      EXPECT_EQ(Layout(*atom, Info(options)), (TLayoutData{10 + k.up, 4 - k.up, 20, 0}));
      EXPECT_EQ(BasePosition(*atom), (TPoint{0, -k.up}));
    }
    c.Clear();
    atom->GetViewInfo()->Draw(50, 60, c.layout, true, true, {}, false);
    EXPECT_EQ(c.InkBox(), (TRect{50, 50 - k.up, 70, 64 - k.up}));
  }
}

TEST_F(DecorationLayout, MovesKeepTheBoxAndDisplaceTheBaseAfterLayout) {
  const TTeXSize px3 = TTeXSize::GetSize(3, TSizeDimension::sdPixel);
  struct Case {
    const char* name;
    TMoveType type;
    Options options;
    TPoint base;
  };
  // Keeping sizes does not stop a move, since the box is the base's own in either case; only the
  // option that disables moves leaves the base at the origin.
  const Case cases[] = {
      {"right", TMoveType::mtRight, kOutside, {3, 0}},
      {"left", TMoveType::mtLeft, kOutside, {-3, 0}},
      {"up", TMoveType::mtUp, kEditor, {0, -3}},
      {"down", TMoveType::mtDown, kKeepSize, {0, 3}},
      {"moves switched off", TMoveType::mtRight, kNoMoves, {0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto atom = Around(TMathMoveCommandAtom::CreateAtom(nullptr, k.type, px3));
    const TEquationLayoutInfo info = Info(k.options);
    EXPECT_EQ(Layout(*atom, info), (TLayoutData{10, 4, 20, 0}));
    EXPECT_EQ(BasePosition(*atom), k.base);
    // Asking for the moves again leaves the base where one pass put it.
    atom->GetViewInfo()->ApplyMoves(info);
    EXPECT_EQ(BasePosition(*atom), k.base);
    // The box stays; the drawing moves.
    EXPECT_EQ(atom->GetViewInfo()->GetPosition(), (TPoint{0, 0}));
    c.Clear();
    atom->GetViewInfo()->Draw(50, 60, info, false, true, {}, false);
    EXPECT_EQ(c.InkBox(), (TRect{50 + k.base.X, 50 + k.base.Y, 70 + k.base.X, 64 + k.base.Y}));
  }
}

TEST_F(DecorationLayout, MovesInsideMovesAddUp) {
  const TTeXSize px3 = TTeXSize::GetSize(3, TSizeDimension::sdPixel);
  const TTeXSize px2 = TTeXSize::GetSize(2, TSizeDimension::sdPixel);
  auto outer = TMathMoveCommandAtom::CreateAtom(nullptr, TMoveType::mtRight, px3);
  auto inner = Around(TMathMoveCommandAtom::CreateAtom(nullptr, TMoveType::mtUp, px2));
  // Taken before ownership passes to the wrapper and then to the outer atom; it stays valid for as
  // long as the outer atom lives.
  TMathBaseAtom* innerRaw = inner.get();
  // The inner move sits in a plain wrapper, which passes the pass on as well.
  auto wrapper = std::make_unique<TMathBaseAtom>();
  wrapper->AddBase(std::move(inner));
  outer->AddBase(std::move(wrapper));
  // A move in the outer atom's superscript is displaced too.
  auto scriptMove = Around(TMathMoveCommandAtom::CreateAtom(nullptr, TMoveType::mtDown, px2), 5, 1, 6);
  TMathBaseAtom* scriptRaw = scriptMove.get();
  outer->AddSuperscript(std::move(scriptMove));

  Layout(*outer);
  // The outer 3 to the right and the inner 2 up both arrive at the innermost base, giving (3, -2),
  // although the plain wrapper between them moves nothing itself.
  EXPECT_EQ(BasePosition(*innerRaw), (TPoint{3, -2}));
  const TPoint scriptAt = scriptRaw->GetViewInfo()->GetPosition();
  // Compared with the superscript's own position, because where a script is placed depends on the
  // font; only the 2 pixels down are fixed.
  EXPECT_EQ(BasePosition(*scriptRaw), (TPoint{scriptAt.X, scriptAt.Y + 2}));
  outer->GetViewInfo()->ApplyMoves(c.layout);
  EXPECT_EQ(BasePosition(*innerRaw), (TPoint{3, -2}));
  // A new layout starts from the undisplaced places again.
  Layout(*outer);
  EXPECT_EQ(BasePosition(*innerRaw), (TPoint{3, -2}));
}

TEST_F(DecorationLayout, ResizeBoxes) {
  // Here D is the default size, meaning no change to that dimension, not a depth.
  const TTeXSize D = TTeXSize::Default();
  TTeXSize plus2pt = TTeXSize::GetSize(2, TSizeDimension::sdPoint);
  // Turns the size into an amount added to the base's dimension, so a base of 20 becomes 23 and
  // not 3.
  plus2pt.ValueType = TMathValueType::mvtIncrement;
  const TTeXSize px30 = TTeXSize::GetSize(30, TSizeDimension::sdPixel);
  const TTeXSize px3 = TTeXSize::GetSize(3, TSizeDimension::sdPixel);
  const TTeXSize px2 = TTeXSize::GetSize(2, TSizeDimension::sdPixel);
  const TTeXSize halfHeight = TTeXSize::GetRelative(0.5, TRelativeSize::rsHeight);
  struct Case {
    const char* name;
    TTeXSize width, height, depth, lspace, voffset;
    Options options;
    TLayoutData box;
    TPoint base;
  };
  // Sizes and displacement are switched off independently: kept sizes restore {10, 4, 20} but
  // still displace by (3, -2), while disabled moves keep the new width of 30 and leave the base at
  // the origin. A positive voffset raises, hence the negative y.
  const Case cases[] = {
      {"defaults keep the base's box", D, D, D, D, D, kOutside, {10, 4, 20, 0}, {0, 0}},
      // 2 points at 96 pixels per inch are 2.66 pixels: 3 more.
      {"width +2pt", plus2pt, D, D, D, D, kOutside, {10, 4, 23, 0}, {0, 0}},
      {"new sizes", px30, halfHeight, px2, D, D, kOutside, {5, 2, 30, 0}, {0, 0}},
      {"displaced right and up", D, D, D, px3, px2, kOutside, {10, 4, 20, 0}, {3, -2}},
      {"sizes kept", px30, px30, px30, px3, px2, kKeepSize, {10, 4, 20, 0}, {3, -2}},
      {"moves switched off", px30, D, D, px3, px2, kNoMoves, {10, 4, 30, 0}, {0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto atom = Around(TMathResizeBoxAtom::CreateAtom(nullptr, k.width, k.height, k.depth, k.lspace, k.voffset));
    EXPECT_EQ(Layout(*atom, Info(k.options)), k.box);
    EXPECT_EQ(BasePosition(*atom), k.base);
    auto* view = static_cast<const TMathResizeViewInfo*>(atom->GetViewInfo());
    // The measured size of the base is kept apart from the resized box, so it is the same in every
    // row whatever sizes were asked for.
    EXPECT_EQ(view->BaseSize(), (TLayoutData{10, 4, 20, 0}));
  }
  // Without a base: an empty box, nothing to move.
  TMathResizeBoxAtom bare(nullptr);
  bare.SetWidth(px30);
  bare.SetLSpace(px3);
  // The explicit width of 30 is ignored too: without a base no requested size applies.
  EXPECT_EQ(Layout(bare), (TLayoutData{0, 0, 0, 0}));
}

TEST_F(DecorationLayout, WithoutABaseEveryDecorationIsAnEmptyBox) {
  std::unique_ptr<TMathBaseAtom> atoms[] = {
      TMathSpecialClassAtom::CreateAtom(nullptr, TMathAtomClass::macBin),
      TMathPhantomAtom::CreateAtom(nullptr, {PT::ptWidth}),
      TMathSmashAtom::CreateAtom(nullptr, TSmashType::stFull),
      std::make_unique<TMathVCenterAtom>(),
      TMathOverlapAtom::CreateAtom(nullptr, TOverlapType::otLeft),
      TMathRaiseLowerAtom::CreateAtom(nullptr, TShiftType::stRaise, TTeXSize::GetSize(3, TSizeDimension::sdPixel)),
      TMathMoveCommandAtom::CreateAtom(nullptr, TMoveType::mtUp, TTeXSize::GetSize(3, TSizeDimension::sdPixel)),
  };
  for (auto& atom : atoms) {
    SCOPED_TRACE(std::string(atom->GetClassTag().begin(), atom->GetClassTag().end()));
    // The editor options are needed for more than the phantom colours: the fixture creates edit
    // infos only when the layout info has editor properties, and the stops are read from them
    // next.
    EXPECT_EQ(Layout(*atom, Info(kShowPhantom)), (TLayoutData{0, 0, 0, 0}));
    EXPECT_EQ(atom->GetEditInfo()->Stops(), 1);
    c.Clear();
    atom->GetViewInfo()->Draw(50, 60, Info(kShowPhantom), true, true, {}, false);
    EXPECT_TRUE(c.Blank());
    // With a base, every decoration has the base's stops between its own two.
    atom->AddBase(FixedBox(10, 4, 20));
    // The base was added after the first layout, so view and edit infos must be built again before
    // the stops are read. The single stop of an empty decoration then becomes three, with index 1
    // belonging to the base.
    Layout(*atom, Info(kShowPhantom));
    EXPECT_EQ(atom->GetEditInfo()->Stops(), 3);
    EXPECT_EQ(atom->GetEditInfo()->GetStopProperties(1).Atom, atom->GetBase());
  }
}

}  // namespace
}  // namespace formulant

namespace formulant {
namespace {

// Around a real letter: the wrapper initialises its base, which measures its glyph.
TEST_F(DecorationLayout, ARealLetterIsMeasuredThroughItsWrapper) {
  auto letter = CreateAtomByChar('x');
  // The plain letter, laid out by the same fixture, supplies the expected numbers, so the test
  // does not depend on particular glyph metrics.
  const TLayoutData x = Layout(*letter);
  ASSERT_GT(x.Width, 0);
  ASSERT_GT(x.Height, 0);

  auto raise = TMathRaiseLowerAtom::CreateAtom(nullptr, TShiftType::stRaise, TTeXSize::GetSize(3, TSizeDimension::sdPixel));
  raise->AddBase(CreateAtomByChar('x'));
  EXPECT_EQ(Layout(*raise), (TLayoutData{x.Height + 3, x.Depth - 3, x.Width, x.ItalicCorrection}));

  auto phantom = TMathPhantomAtom::CreateAtom(nullptr, {PT::ptWidth});
  phantom->AddBase(CreateAtomByChar('x'));
  // Only the advance width is dropped; the letter's italic correction still comes through the
  // phantom.
  EXPECT_EQ(Layout(*phantom), (TLayoutData{x.Height, x.Depth, 0, x.ItalicCorrection}));

  // Drawn, the raised letter's ink sits 3 pixels above the plain one's.
  c.Clear();
  letter->GetViewInfo()->Draw(50, 60, c.layout, true, true, {}, false);
  // Copied before the canvas is cleared for the second drawing. The check for blankness that
  // follows keeps two empty drawings from being compared.
  const TRect plain = c.InkBox();
  ASSERT_FALSE(c.Blank());
  c.Clear();
  raise->GetViewInfo()->Draw(50, 60, c.layout, true, true, {}, false);
  EXPECT_EQ(c.InkBox(), testing_ink::Offset(plain, 0, -3));
}

}  // namespace
}  // namespace formulant

namespace formulant {
namespace {

// In a row laid out from the list's entry point: asking for the laid-out bounds runs the
// displacement pass once more, and the moved letter stays where the first pass put it.
TEST_F(DecorationLayout, ARowAsksForItsMovesTwiceAndTheBaseMovesOnce) {
  TMathAtomList row;
  row.AddAtom(CreateAtomByChar('a'));
  auto move = TMathMoveCommandAtom::CreateAtom(nullptr, TMoveType::mtUp, TTeXSize::GetSize(3, TSizeDimension::sdPixel));
  move->AddBase(CreateAtomByChar('x'));
  // Taken before the row becomes the owner, since the unique pointer is empty after the move.
  TMathMoveCommandAtom* moveRaw = move.get();
  row.AddAtom(std::move(move));

  auto* view = static_cast<TMathListViewInfo*>(row.GetViewInfo());
  TLayoutData box;
  TRect ink;
  // Used instead of the fixture's Layout so that the row goes through its own sequence of
  // preparation, layout and moves.
  view->PrepareList(c.layout, true, TTeXSize::Default(), box, ink);
  // The place in the row depends on the width of the letter before it, so the base is compared
  // with the mover's own position: same x, 3 pixels higher.
  const TPoint at = moveRaw->GetViewInfo()->GetPosition();
  EXPECT_EQ(moveRaw->GetBase()->GetViewInfo()->GetPosition(), (TPoint{at.X, at.Y - 3}));
  // Called for its side effect; the returned rectangle is not looked at. A displacement added a
  // second time would put the letter 6 pixels up instead of 3.
  view->GetRawRect(c.layout);
  EXPECT_EQ(moveRaw->GetBase()->GetViewInfo()->GetPosition(), (TPoint{at.X, at.Y - 3}));
}

}  // namespace
}  // namespace formulant
