// mpadded (overlaps, smashes, moves, raises, phantom dimensions, resize boxes), maction,
// merror.
#include <gtest/gtest.h>

#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/kinds/toggle/toggle.h"
#include "mathml_test_util.h"

namespace formulant {
namespace {

using namespace mathml_test;

// The attributes are joined directly to the tag name, so a list that is not empty has to begin
// with a space.
std::string Padded(const std::string& attributes, const std::string& content = "<mi>x</mi>") {
  return "<mpadded" + attributes + ">" + content + "</mpadded>";
}

// The wrapper an mpadded became, in words: "ovl right", "smh full", "mov left 3pt", "rsl raise
// 5pt", "rsz", or the tag of anything else.
std::string Kind(const TMathAtom* atom) {
  auto size = [](const TTeXSize& s) {
    // A size that is not a plain dimension, or has a unit other than point or em, shows as "?", so
    // it fails a comparison instead of passing for a similar size.
    if (s.SizeType != TTexSizeType::sztDimension) return std::string("?");
    const char* unit = s.Dimension == TSizeDimension::sdPoint ? "pt" : s.Dimension == TSizeDimension::sdEm ? "em" : "?";
    std::string text = std::to_string(s.Value);
    // std::to_string writes six decimals. Stripping zeros stops at the point at the latest, so
    // "10.000000" becomes "10." and then "10", never "1".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    // The "+" marks an increment. Expecting "rsl raise 5pt" therefore also demands that the shift
    // is an absolute size, although the height was written as "+5pt".
    return text + unit + (s.ValueType == TMathValueType::mvtIncrement ? "+" : "");
  };
  if (const auto* o = dynamic_cast<const TMathOverlapAtom*>(atom)) {
    // Indexed by the enumerator's value, so the words have to stand in the order of the overlap
    // types; the same holds for the smash and move names below.
    const char* names[] = {"right", "center", "left"};
    return std::string("ovl ") + names[static_cast<int>(o->OverlapType())];
  }
  if (const auto* s = dynamic_cast<const TMathSmashAtom*>(atom)) {
    const char* names[] = {"full", "height", "depth"};
    return std::string("smh ") + names[static_cast<int>(s->SmashType())];
  }
  if (const auto* m = dynamic_cast<const TMathMoveCommandAtom*>(atom)) {
    const char* names[] = {"right", "left", "up", "down"};
    return std::string("mov ") + names[static_cast<int>(m->MoveType())] + " " + size(m->MoveSize());
  }
  if (const auto* r = dynamic_cast<const TMathRaiseLowerAtom*>(atom))
    return std::string("rsl ") + (r->ShiftType() == TShiftType::stRaise ? "raise " : "lower ") + size(r->Shift());
  if (dynamic_cast<const TMathResizeBoxAtom*>(atom) != nullptr) return "rsz";
  return Describe(atom);
}

// The set of sizes picks the wrapper. A zero width alone overlaps, and lspace then gives the side:
// absent or zero is right, minus half the width is center, minus the whole width is left. A raise
// needs three sizes that agree, height +5pt, depth -5pt and voffset 5pt; with a depth of -4pt, or
// an absolute height of 5pt, it becomes a resize box. That box takes the combinations that no
// simpler wrapper can express.
TEST(MathMLPaddedTest, SizesChooseTheWrapper) {
  struct Case {
    const char* attributes;
    const char* kind;
  } cases[] = {
      {"", "x"},
      {" width=\"0\"", "ovl right"},
      {" width=\"0em\" lspace=\"0\" voffset=\"0pt\"", "ovl right"},
      {" width=\"0\" lspace=\"-0.5width\"", "ovl center"},
      {" width=\"0\" lspace=\"-1width\"", "ovl left"},
      {" width=\"0\" lspace=\"-100%width\"", "ovl left"},
      {" width=\"0\" lspace=\"2pt\"", "rsz"},
      {" width=\"0\" height=\"0\"", "rsz"},
      {" height=\"0\" depth=\"0\"", "smh full"},
      {" height=\"0\"", "smh height"},
      {" depth=\"0\"", "smh depth"},
      {" height=\"0\" depth=\"0\" lspace=\"1pt\"", "rsz"},
      {" lspace=\"3pt\"", "mov right 3pt"},
      {" lspace=\"-3pt\"", "mov left 3pt"},
      {" voffset=\"-2pt\"", "mov down 2pt"},
      {" voffset=\"4pt\" lspace=\"0\"", "mov up 4pt"},
      // No lspace is not zero: a lone zero voffset moves left by nothing.
      {" voffset=\"0\"", "mov left 0em"},
      {" lspace=\"3pt\" voffset=\"2pt\"", "rsz"},
      {" height=\"+5pt\" depth=\"-5pt\" voffset=\"5pt\"", "rsl raise 5pt"},
      {" height=\"-5pt\" depth=\"+5pt\" voffset=\"-5pt\"", "rsl lower 5pt"},
      {" height=\"+5pt\" depth=\"-5pt\"", "rsz"},
      {" height=\"5pt\" depth=\"-5pt\" voffset=\"5pt\"", "rsz"},
      {" height=\"+5pt\" depth=\"-4pt\" voffset=\"5pt\"", "rsz"},
      {" width=\"+2pt\"", "rsz"},
  };
  for (const Case& c : cases) {
    auto atom = One(Padded(c.attributes));
    ASSERT_NE(atom, nullptr) << c.attributes;
    EXPECT_EQ(Kind(atom.get()), c.kind) << c.attributes;
    // The content has to arrive inside the wrapper unchanged. An atom that is not a base atom has
    // no base to look at, and its kind alone is checked.
    if (auto* wrapper = dynamic_cast<TMathBaseAtom*>(atom.get())) {
      EXPECT_EQ(Code(wrapper->GetBase()), static_cast<uint32_t>(u'x')) << c.attributes;
    }
  }

  // The resize box keeps every size as written.
  auto box = One(Padded(" width=\"+2pt\" lspace=\"1pt\""));
  auto* resize = dynamic_cast<TMathResizeBoxAtom*>(box.get());
  ASSERT_NE(resize, nullptr);
  // A leading "+" makes the width an increment of 2 instead of a width of 2, so the value and its
  // type have to be checked together.
  EXPECT_EQ(resize->Width().ValueType, TMathValueType::mvtIncrement);
  EXPECT_DOUBLE_EQ(resize->Width().Value, 2);
  // A size that was not written stays default, which is different from zero: a zero height would
  // flatten the box.
  EXPECT_TRUE(resize->Height().IsDefault());
  EXPECT_DOUBLE_EQ(resize->LSpace().Value, 1);

  // Without attributes the content is the result, with the element's own attributes.
  auto plain = One(Padded(" mathcolor=\"red\" href=\"http://a\""));
  EXPECT_EQ(Code(plain.get()), static_cast<uint32_t>(u'x'));
  // False means that the atom has a colour of its own, here the one from mathcolor.
  EXPECT_FALSE(plain->GetParentColorEx());
  EXPECT_EQ(Utf16ToUtf8(plain->GetHyperlink()), "http://a");
  // An empty mpadded with sizes still wraps (nothing).
  auto empty = One(Padded(" width=\"0\"", ""));
  auto* overlap = dynamic_cast<TMathOverlapAtom*>(empty.get());
  ASSERT_NE(overlap, nullptr);
  // The base is null when the element has no content, so code that walks into an overlap has to
  // expect that.
  EXPECT_EQ(overlap->GetBase(), nullptr);
}

TEST(MathMLPaddedTest, PhantomTakesTheZeroedDimensions) {
  auto both = One(Padded(" height=\"0\" depth=\"0\"", "<mphantom><mi>x</mi></mphantom>"));
  // The outer atom is the phantom itself, with no smash or overlap around it: the zeroed sizes
  // become part of the phantom.
  auto* phantom = dynamic_cast<TMathPhantomAtom*>(both.get());
  ASSERT_NE(phantom, nullptr);
  EXPECT_EQ(phantom->PhantomTypes(), (TPhantomTypes{TPhantomType::ptHeight, TPhantomType::ptDepth}));
  auto width = One(Padded(" width=\"0\"", "<mphantom><mi>x</mi></mphantom>"));
  phantom = dynamic_cast<TMathPhantomAtom*>(width.get());
  ASSERT_NE(phantom, nullptr);
  // The set names the dimensions that were zeroed, so a zero width gives only ptWidth, and the
  // zero height and depth above give the other two.
  EXPECT_EQ(phantom->PhantomTypes(), TPhantomTypes{TPhantomType::ptWidth});
  // A size that is not zero keeps the wrapper around the phantom.
  auto moved = One(Padded(" lspace=\"1pt\"", "<mphantom><mi>x</mi></mphantom>"));
  EXPECT_EQ(Kind(moved.get()), "mov right 1pt");
}

TEST(MathMLPaddedTest, BadSizesNameTheirAttribute) {
  struct Case {
    const char* attributes;
    const char* message;
  } cases[] = {
      {" width=\"abc\"", "Invalid attribute width value \"abc\""},
      {" height=\"1e3pt\"", "Invalid attribute height value \"1e3pt\""},
      {" depth=\"thinmathspace\"", "Invalid attribute depth value \"thinmathspace\""},
      {" lspace=\"999999pt\"", "Invalid attribute lspace value \"999999pt\""},
      {" voffset=\"NaN\"", "Invalid attribute voffset value \"NaN\""},
  };
  // The message names the attribute and quotes its value as written. The values fail for different
  // reasons: no number at all, an exponent, a named space, a length that is too large, and "NaN".
  for (const Case& c : cases) EXPECT_EQ(BodyError(Padded(c.attributes)), c.message) << c.attributes;
}

// Without a notation attribute the default is a long division. An empty or unknown notation still
// gives a box, but one with no sides, so the content is never lost.
TEST(MathMLEncloseTest, NotationsGiveBoxesAndRadicals) {
  using S = TBoxedSide;
  struct Case {
    const char* attributes;
    bool root;      // a square root outside
    bool box;       // a box (inside the root, when there is one)
    // The sides are collected from all the words of the notation: "actuarial" gives right and top,
    // and "updiagonalstrike" adds the strike. The word "radical" is no side; it becomes the root
    // outside.
    TBoxedSides sides;
  } cases[] = {
      {"", false, true, {S::bsLongdiv}},
      {" notation=\"box\"", false, true, {S::bsLeft, S::bsRight, S::bsTop, S::bsBottom}},
      {" notation=\"radical\"", true, false, {}},
      {" notation=\"radical circle\"", true, true, {S::bsCircle}},
      {" notation=\"\"", false, true, {}},
      {" notation=\"sparkles\"", false, true, {}},
      {" notation=\"actuarial updiagonalstrike\"", false, true, {S::bsRight, S::bsTop, S::bsStrikeBLTR}},
  };
  for (const Case& c : cases) {
    auto atom = One(std::string("<menclose") + c.attributes + "><mi>x</mi></menclose>");
    ASSERT_NE(atom, nullptr) << c.attributes;
    TMathAtom* inner = atom.get();
    // The layers are taken off from the outside in: first the root, then the box, until the bare x
    // is left. For "radical" alone there is no box between them.
    if (c.root) {
      auto* root = dynamic_cast<TMathSqrtAtom*>(inner);
      ASSERT_NE(root, nullptr) << c.attributes;
      // A null degree marks a plain square root.
      EXPECT_EQ(root->Degree(), nullptr);
      inner = root->Value();
    }
    if (c.box) {
      auto* box = dynamic_cast<TMathBoxedAtom*>(inner);
      ASSERT_NE(box, nullptr) << c.attributes;
      EXPECT_EQ(box->Sides(), c.sides) << c.attributes;
      inner = box->GetBase();
    }
    EXPECT_EQ(Code(inner), static_cast<uint32_t>(u'x')) << c.attributes;
  }
  // The element's colour goes to the outer atom; a notation of an mstyle reaches it.
  auto colored = One("<menclose notation=\"radical box\" mathcolor=\"red\"><mi>x</mi></menclose>");
  ASSERT_NE(dynamic_cast<TMathSqrtAtom*>(colored.get()), nullptr);
  // Colours keep red in the lowest byte, so red is 0x0000FF and blue is 0xFF0000.
  EXPECT_EQ(colored->Color(), 0x0000FFu);
  // The box inside only inherits, so a later change of the root's colour reaches it too.
  EXPECT_TRUE(static_cast<TMathSqrtAtom*>(colored.get())->Value()->ParentColor());
  auto styled = One("<mstyle notation=\"circle\"><menclose><mi>x</mi></menclose></mstyle>");
  ASSERT_NE(dynamic_cast<TMathBoxedAtom*>(styled.get()), nullptr);
  EXPECT_EQ(static_cast<TMathBoxedAtom*>(styled.get())->Sides(), TBoxedSides{S::bsCircle});
}

// The selection attribute counts from one and the atom from zero, so "2" is stored as 1. A value
// past the end is cut to the last item: "5" with three items gives 2. The action type is matched
// without regard to case.
TEST(MathMLActionTest, TogglesShowTheirSelection) {
  struct Case {
    const char* attributes;
    int32_t selection;
  } cases[] = {
      {" actiontype=\"toggle\"", 0},
      {" actiontype=\"toggle\" selection=\"2\"", 1},
      {" actiontype=\"toggle\" selection=\"5\"", 2},
      {" actiontype=\"TOGGLE\" selection=\"3\"", 2},
  };
  for (const Case& c : cases) {
    auto atom = One(std::string("<maction") + c.attributes + "><mi>a</mi><mi>b</mi><mi>c</mi></maction>");
    auto* toggle = dynamic_cast<TMathToggleAtom*>(atom.get());
    ASSERT_NE(toggle, nullptr) << c.attributes;
    EXPECT_EQ(toggle->Count(), 3);
    EXPECT_EQ(toggle->Selection(), c.selection) << c.attributes;
    // Just after reading, the item on show is the one that the attribute selected.
    EXPECT_EQ(toggle->CurrentSelection(), c.selection) << c.attributes;
  }
  // A toggle without items has nothing to select.
  auto none = One("<maction actiontype=\"toggle\" selection=\"3\"/>");
  ASSERT_NE(dynamic_cast<TMathToggleAtom*>(none.get()), nullptr);
  EXPECT_EQ(static_cast<TMathToggleAtom*>(none.get())->Count(), 0);
  // With no items the written "3" cannot be cut to a last index, which would be -1; the selection
  // stays at zero.
  EXPECT_EQ(static_cast<TMathToggleAtom*>(none.get())->Selection(), 0);
  // An empty item is no item.
  auto atom = One("<maction actiontype=\"toggle\"><mi>a</mi><mi/><mi>c</mi></maction>");
  // The empty mi yields no atom, so three children leave two items, and positions behind it move
  // up by one.
  EXPECT_EQ(dynamic_cast<TMathToggleAtom*>(atom.get())->Count(), 2);
}

// The first child becomes the result, and the second is attached to it as a message, not drawn
// beside it.
TEST(MathMLActionTest, StatusLinesAndTooltips) {
  auto status = One("<maction actiontype=\"statusline\"><mi>x</mi><mi>y</mi></maction>");
  EXPECT_EQ(Code(status.get()), static_cast<uint32_t>(u'x'));
  // A message that is no text is written as one LaTeX group.
  EXPECT_EQ(Utf16ToUtf8(status->GetStatusLine()), "{y}");
  auto frac = One("<maction actiontype=\"statusline\"><mi>x</mi><mfrac><mi>a</mi><mi>b</mi></mfrac></maction>");
  EXPECT_EQ(Utf16ToUtf8(frac->GetStatusLine()), "{\\frac{a}{b}}");
  auto text = One("<maction actiontype=\"statusline\"><mi>x</mi><mtext>see here</mtext></maction>");
  // Plain text from mtext is taken as it is, without the braces that mark a formula.
  EXPECT_EQ(Utf16ToUtf8(text->GetStatusLine()), "see here");

  auto tip = One("<maction actiontype=\"tooltip\"><mi>x</mi><mtext>hint</mtext></maction>");
  EXPECT_EQ(Utf16ToUtf8(tip->GetTooltip()), "hint");
  // A tip is kept either as text or as a formula. Here the text is set, so the formula is null; a
  // fraction takes the other way.
  EXPECT_EQ(tip->GetTooltipMath(), nullptr);
  auto formula = One("<maction actiontype=\"tooltip\"><mi>x</mi><mfrac><mi>a</mi><mi>b</mi></mfrac></maction>");
  ASSERT_NE(dynamic_cast<TMathFracAtom*>(formula->GetTooltipMath()), nullptr);
  // The tool-tip formula stands on its own.
  EXPECT_EQ(formula->GetTooltipMath()->GetOwner(), nullptr);

  // Any other action is a row of its children; no action type is nothing.
  EXPECT_EQ(Describe(Math("<maction actiontype=\"highlight\"><mi>a</mi><mi>b</mi></maction><mi>c</mi>").get()),
            "{{a,b},c}");
  // Only z is counted, so an maction without an action type drops its children as well.
  EXPECT_EQ(Math("<maction><mi>a</mi></maction><mi>z</mi>")->Count(), 1);
}

// A status line and a tool-tip need exactly two children, and both counts appear in the message.
// An unknown tag inside the message part or a toggle item fails the whole reading. A selection
// below one is an error, whereas one past the last item is merely cut.
TEST(MathMLActionTest, ActionErrors) {
  struct Case {
    const char* body;
    const char* message;
  } cases[] = {
      {"<maction actiontype=\"statusline\"><mi>x</mi></maction>",
       "Incorrect number of children (required: 2, found: 1) for <maction/> tag"},
      {"<maction actiontype=\"tooltip\"><mi>x</mi><mi>y</mi><mi>z</mi></maction>",
       "Incorrect number of children (required: 2, found: 3) for <maction/> tag"},
      {"<maction actiontype=\"tooltip\"><mi>x</mi><hint/></maction>", "Unknown MathML tag \"hint\""},
      {"<maction actiontype=\"toggle\"><mi>x</mi><foo/></maction>", "Unknown MathML tag \"foo\""},
      {"<maction actiontype=\"toggle\" selection=\"0\"><mi>x</mi></maction>",
       "Invalid attribute selection value \"0\""},
      {"<maction actiontype=\"toggle\" selection=\"two\"><mi>x</mi></maction>",
       "Invalid attribute selection value \"two\""},
  };
  // The whole message is compared, so a change of its wording or of the order of the two counts
  // has to be made here too.
  for (const Case& c : cases) EXPECT_EQ(BodyError(c.body), c.message) << c.body;
}

TEST(MathMLErrorTest, ContentTakesTheErrorColours) {
  auto plain = One("<merror><mi>x</mi></merror>");
  // The parent flags have to be false, or the colours set on the atom would give way to inherited
  // ones. The defaults are red, 0x0000FF, on yellow, 0x00FFFF.
  EXPECT_FALSE(plain->ParentColor());
  EXPECT_EQ(plain->Color(), 0x0000FFu);
  EXPECT_FALSE(plain->ParentBackground());
  EXPECT_EQ(plain->Background(), 0x00FFFFu);
  auto blue = One("<merror mathcolor=\"blue\"><mi>x</mi></merror>");
  // The element's own mathcolor replaces only the text colour; the background of the error stays.
  EXPECT_EQ(blue->Color(), 0xFF0000u);
  EXPECT_EQ(blue->Background(), 0x00FFFFu);
  // A row of content is coloured as one.
  auto row = Math("<merror><mi>x</mi><mi>y</mi></merror><mi>z</mi>");
  EXPECT_EQ(Describe(row.get()), "{{x,y},z}");
  // The colour sits on the inner row, which x and y share, so the two need not be painted one by
  // one.
  EXPECT_EQ(row->Item(0)->Color(), 0x0000FFu);
  // The z behind the error still inherits, which shows that the error colours end with the
  // element.
  EXPECT_TRUE(row->Item(1)->ParentColor());
  // Nothing to paint: nothing, and no failure.
  EXPECT_EQ(Math("<merror/><mi>z</mi>")->Count(), 1);
}

}  // namespace
}  // namespace formulant
