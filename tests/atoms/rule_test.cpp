/*
 * Checks the rule atom, a bar that can also be an invisible strut, from its setters through its
 * stored bytes to its LaTeX, MathML and OMML. Two kinds of rule share one class: SetRaiseH turns
 * the atom into a normal rule and SetDepth into one given by height and depth, so the last of the
 * two calls decides. That kind selects the third size that comparisons, the native record and the
 * LaTeX and MathML writers use. The simple property is a separate binary form that carries the
 * kind and all four sizes. Rule() and Latex() serve the writer tests.
 */
#include "atoms/kinds/rule/rule.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string_view>

#include "atoms/core/atom_registry.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "tests/support/atom_records.h"
#include "tests/support/test_kinds.h"
#include "tests/support/tex_sizes.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Concat;
using SP = TMathAtomSimpleProperty;

using testing::Pt;
using testing::Em;

// Demands the same ValueType on top of IsEqual, so an increment of 1.5 axis heights cannot pass
// for an absolute size of 1.5 axis heights, whatever IsEqual makes of the two.
bool Same(const TTeXSize& a, const TTeXSize& b) { return a.IsEqual(b) && a.ValueType == b.ValueType; }

// Later tests lean on these defaults: a size that a record leaves out reads back as the 0 em set
// here, and a test that wants to prove a copy has to move the kind and the visibility away from
// true first.
TEST(RuleAtom, StartsAsAVisibleNormalRuleOfZeroSizes) {
  TMathAtom owner;
  TMathRuleAtom rule(&owner);
  EXPECT_EQ(rule.GetOwner(), &owner);
  EXPECT_EQ(rule.GetClassTag(), u"rul");
  EXPECT_TRUE(rule.NormalRule());
  EXPECT_TRUE(rule.Visible());
  for (const TTeXSize* s : {&rule.Width(), &rule.Height(), &rule.RaiseH(), &rule.Depth()}) {
    EXPECT_EQ(s->SizeType, TTexSizeType::sztDimension);
    EXPECT_EQ(s->Dimension, TSizeDimension::sdEm);
    EXPECT_EQ(s->Value, 0.0);
  }
  EXPECT_TRUE(rule.IsLeaf());
  for (int side : {0, 1, 2}) EXPECT_EQ(rule.GetAtomClass(side), TMathAtomClass::macOrd);
  // The registry makes the same atom from its tag.
  TMathClass cls = FindAtomClassByTag(u"RUL");
  // The tag is asked for in upper case while the atom reports it in lower case, so the lookup must
  // ignore case. The assertion stops the test before a null class is dereferenced.
  ASSERT_NE(cls, nullptr);
  EXPECT_NE(dynamic_cast<TMathRuleAtom*>(cls->Create(nullptr).get()), nullptr);
}

// Both setters do two things: they store their size and they set the kind. Neither clears the
// other's size, so a depth of 3 pt is still there after SetRaiseH, and switching back and forth
// loses nothing.
TEST(RuleAtom, RaiseAndDepthSwitchTheKindAndKeepEachOther) {
  TMathRuleAtom rule;
  rule.SetDepth(Pt(3));
  EXPECT_FALSE(rule.NormalRule());
  rule.SetRaiseH(Pt(1));
  EXPECT_TRUE(rule.NormalRule());
  EXPECT_TRUE(Same(rule.Depth(), Pt(3)));
  rule.SetDepth(Pt(4));
  EXPECT_FALSE(rule.NormalRule());
  EXPECT_TRUE(Same(rule.RaiseH(), Pt(1)));
  // Width and height leave the kind alone.
  rule.SetWidth(Pt(5));
  rule.SetHeight(Pt(6));
  EXPECT_FALSE(rule.NormalRule());
}

// A match needs the same kind, width and height, and then one more size chosen by the kind: the
// raise for a normal rule, the depth for the other. The size that the kind does not use may differ
// freely, as 99 pt against the untouched depth shows.
TEST(RuleAtom, IsEqualSizeComparesOnlyTheSizesTheKindUses) {
  TMathRuleAtom normal;
  normal.SetWidth(Pt(10));
  normal.SetHeight(Pt(2));
  normal.SetRaiseH(Pt(1));
  normal.SetNormalRule(true);
  TMathRuleAtom byDepth;
  byDepth.SetWidth(Pt(10));
  byDepth.SetHeight(Pt(2));
  byDepth.SetRaiseH(Pt(1));
  // SetDepth has to come after SetRaiseH here, because the later call fixes the kind. The raise of
  // 1 pt stays behind as the unused size that a comparison must skip.
  byDepth.SetDepth(Pt(7));
  struct Case {
    const TMathRuleAtom* rule;
    bool normalRule;
    TTeXSize width, height, raise, depth;
    bool equal;
  };
  const Case cases[] = {
      {&normal, true, Pt(10), Pt(2), Pt(1), Pt(99), true},    // depth is not looked at
      {&normal, true, Pt(10), Pt(2), Pt(1.5), Pt(0), false},  // raise differs
      {&normal, false, Pt(10), Pt(2), Pt(1), Pt(0), false},   // kind differs, sizes agree
      {&normal, true, Em(10), Pt(2), Pt(1), Pt(0), false},    // same value, other unit
      {&normal, true, Pt(10), Pt(2.5), Pt(1), Pt(0), false},
      {&byDepth, false, Pt(10), Pt(2), Pt(42), Pt(7), true},  // raise is not looked at
      {&byDepth, false, Pt(10), Pt(2), Pt(1), Pt(8), false},
      {&byDepth, true, Pt(10), Pt(2), Pt(1), Pt(7), false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    EXPECT_EQ(c.rule->IsEqualSize(c.normalRule, c.width, c.height, c.raise, c.depth), c.equal);
    // The overload taking a record has to agree with the one taking separate arguments on each
    // row, in the same order of kind, width, height, raise and depth.
    EXPECT_EQ(c.rule->IsEqualSize(TRuleSizeRecord{c.normalRule, c.width, c.height, c.raise, c.depth}), c.equal);
  }
}

// The 16-byte record of 2.5 pt: the Double, unit sdPoint, constant mcBaseLineHeight (50),
// exact, base dimension rsBase, kind sztDimension, three zero bytes.
const TBytes kRecord2_5pt = Bytes({0, 0, 0, 0, 0, 0, 0x04, 0x40, 0, 50, 0, 0, 1, 0, 0, 0});
// 1.5 times the axis height, as an increment.
const TBytes kRecord1_5AxisInc = Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 10, 15, 1, 0, 2, 0, 0, 0});
// 0 em.
const TBytes kRecord0em = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 10, 50, 0, 0, 1, 0, 0, 0});
// "default".
const TBytes kRecordDefault = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 10, 50, 0, 0, 0, 0, 0, 0});

// Matches kRecord1_5AxisInc: the increment is the 1 at offset 10 of the record, the constant is
// the 15 at offset 9, and the 2 at offset 12 says that the size is a multiple of a constant. The
// unit byte still holds 10, the em, although the size has no unit of its own.
TTeXSize AxisIncrement() {
  TTeXSize s = TTeXSize::GetEntity(1.5, TMathConst::mcAxisHeight);
  s.ValueType = TMathValueType::mvtIncrement;
  return s;
}

// The value is one byte for the kind followed by four records of 16 bytes, 1 + 4 * 16 = 65. Width
// starts at offset 1, height at 17, raise at 33 and depth at 49, and the tests of damaged values
// below compute their positions from these.
TEST(RuleAtom, RuleSizeIsTheSixtyFiveByteRecord) {
  TMathRuleAtom rule;
  EXPECT_TRUE(rule.HasSimpleProperty(SP::mspRuleSize));
  EXPECT_TRUE(rule.HasSimpleProperty(SP::mspRuleVisible));
  EXPECT_FALSE(rule.HasSimpleProperty(SP::mspChar));
  EXPECT_FALSE(rule.HasSimpleProperty(SP::mspAlignScrips));

  rule.SetWidth(Pt(2.5));
  rule.SetHeight(AxisIncrement());
  rule.SetRaiseH(TTeXSize::Default());
  rule.SetDepth(Em(0));
  // The four records differ from one another, so two sizes written in the wrong order would show.
  // The leading 0 comes from SetDepth having been the last setter to touch the kind.
  const TBytes expected = Concat({Bytes({0}), kRecord2_5pt, kRecord1_5AxisInc, kRecordDefault, kRecord0em});
  ASSERT_EQ(expected.size(), 65u);
  TBytes value;
  rule.GetSimpleProperty(SP::mspRuleSize, 0, value);
  EXPECT_EQ(value, expected);

  // Setting writes the kind and all four sizes as given: a record of a normal rule keeps
  // its depth, one of a depth rule keeps its raise.
  TMathRuleAtom other;
  other.SetSimpleProperty(SP::mspRuleSize, 0, expected);
  EXPECT_FALSE(other.NormalRule());
  EXPECT_TRUE(Same(other.Width(), Pt(2.5)));
  EXPECT_TRUE(Same(other.Height(), AxisIncrement()));
  EXPECT_TRUE(other.RaiseH().IsDefault());
  EXPECT_TRUE(Same(other.Depth(), Em(0)));
  TBytes back;
  other.GetSimpleProperty(SP::mspRuleSize, 0, back);
  EXPECT_EQ(back, expected);

  // Holds a kind of 1 together with a depth of 2.5 pt. If the bytes were applied through SetRaiseH
  // and then SetDepth, the kind would end up false, so the kind byte must have the last word.
  const TBytes normal = Concat({Bytes({1}), kRecord0em, kRecord0em, kRecord2_5pt, kRecord2_5pt});
  other.SetSimpleProperty(SP::mspRuleSize, 0, normal);
  EXPECT_TRUE(other.NormalRule());
  EXPECT_TRUE(Same(other.RaiseH(), Pt(2.5)));
  EXPECT_TRUE(Same(other.Depth(), Pt(2.5)));
}

// A value is checked as a whole before anything is stored. The height, raise and depth records are
// damaged as well as the width, so a reader that assigned sizes as it went would leave a
// half-changed rule behind.
TEST(RuleAtom, ABadRuleSizeRecordChangesNothing) {
  TMathRuleAtom rule;
  rule.SetWidth(Pt(2.5));
  // Differs from the rule's state in the kind (0 against a normal rule) and in the width (0 em
  // against 2.5 pt), which are the two fields checked after each failure, so a partial write
  // cannot go unnoticed.
  const TBytes good = Concat({Bytes({0}), kRecord0em, kRecord0em, kRecord0em, kRecord0em});
  TBytes nan = good;
  const auto nanBits = std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN());
  // Offset 17 is 1 + 16, the first byte of the height's Double. The shift by 8 * i writes the
  // lowest byte first, the byte order of the record.
  for (int i = 0; i < 8; ++i) nan[17 + i] = static_cast<uint8_t>(nanBits >> (8 * i));
  struct Case {
    const char* what;
    TBytes bytes;
  };
  // Works on a copy, so each case has exactly one wrong byte and the good value stays intact for
  // the last check.
  auto with = [&](size_t at, uint8_t v) {
    TBytes b = good;
    b[at] = v;
    return b;
  };
  // The damaged bytes lie at 9 in the width, 26 in the height, 43 in the raise, and 60 and 61 in
  // the depth, so each of the four records is validated at least once. Each number is the first
  // one past its range, for example 13 as a unit and 51 as a constant, which pins the limits
  // exactly.
  const Case cases[] = {
      {"empty", {}},
      {"one byte short", TBytes(good.begin(), good.end() - 1)},
      {"unit past the last", with(1 + 8, 13)},
      {"constant past the last", with(1 + 16 + 9, 51)},
      {"value type past the last", with(1 + 32 + 10, 2)},
      {"base dimension past the last", with(1 + 48 + 11, 5)},
      {"kind past the last", with(1 + 48 + 12, 4)},
      {"height not finite", nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(rule.SetSimpleProperty(SP::mspRuleSize, 0, c.bytes), EMathDebugException);
    EXPECT_TRUE(rule.NormalRule());
    EXPECT_TRUE(Same(rule.Width(), Pt(2.5)));
  }
  // The three bytes without meaning are not looked at.
  rule.SetSimpleProperty(SP::mspRuleSize, 0, with(1 + 13, 0xAB));
  EXPECT_FALSE(rule.NormalRule());
}

// Writing takes a nonzero byte as true, reading gives back only 0 or 1, so 0xFF comes back as 1. A
// caller must not expect the byte it wrote.
TEST(RuleAtom, VisibleIsOneByte) {
  TMathRuleAtom rule;
  struct Case {
    uint8_t written;
    bool visible;
    uint8_t read;
  };
  // The second zero resets the rule after the 1. Without it the step to 0xFF would start from a
  // visible rule and prove nothing.
  const Case cases[] = {{0, false, 0}, {1, true, 1}, {0, false, 0}, {0xFF, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.written});
    rule.SetSimpleProperty(SP::mspRuleVisible, 0, TBytes{c.written});
    EXPECT_EQ(rule.Visible(), c.visible);
    TBytes value;
    rule.GetSimpleProperty(SP::mspRuleVisible, 0, value);
    EXPECT_EQ(value, TBytes{c.read});
  }
  // An empty value is an error and not a quiet false.
  EXPECT_THROW(rule.SetSimpleProperty(SP::mspRuleVisible, 0, TBytes{}), EMathDebugException);
  // The base's properties still answer.
  rule.AddSuperscript(std::make_unique<TMathRuleAtom>());
  // The same question was answered with false for a rule without scripts, so this property depends
  // on the atom's state. The superscript has to be added before it can be set.
  EXPECT_TRUE(rule.HasSimpleProperty(SP::mspAlignScrips));
  rule.SetSimpleProperty(SP::mspAlignScrips, 0, TBytes{1});
  EXPECT_TRUE(rule.AlignScripts());
}

// Four different sizes are used, so a copy that mixed up two of them would fail. The kind and the
// visibility are both moved to false, since a fresh atom has them true and would hide a field that
// was not copied.
TEST(RuleAtom, CopiesTakeEverySizeTheKindAndTheVisibility) {
  TMathRuleAtom rule;
  rule.SetWidth(Pt(1));
  rule.SetHeight(Pt(2));
  rule.SetRaiseH(Pt(3));
  rule.SetDepth(Pt(4));
  rule.SetVisible(false);
  rule.AddSubscript(std::make_unique<TMathRuleAtom>());
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(&rule);
  auto* copy = dynamic_cast<TMathRuleAtom*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->NormalRule());
  EXPECT_FALSE(copy->Visible());
  EXPECT_TRUE(Same(copy->Width(), Pt(1)));
  EXPECT_TRUE(Same(copy->Height(), Pt(2)));
  EXPECT_TRUE(Same(copy->RaiseH(), Pt(3)));
  EXPECT_TRUE(Same(copy->Depth(), Pt(4)));
  ASSERT_NE(copy->GetSubscript(), nullptr);
  // A cloned script must point to the clone as its owner. Left pointing at the source, it would
  // refer to an atom with a lifetime of its own.
  EXPECT_EQ(copy->GetSubscript()->GetOwner(), copy);
  // From another kind only the base's fields come over.
  TMathAtom plain;
  // The plain atom has no scripts, so the copy loses its subscript, while the visibility stays
  // false because a plain atom has no such field to give.
  copy->Assign(plain);
  EXPECT_FALSE(copy->Visible());
  EXPECT_EQ(copy->GetSubscript(), nullptr);
}

// Only the width's sign counts, not its unit: 0.5 mu and one axis height give a blank just as 2 pt
// does, while zero, negative and default widths give nothing.
TEST(RuleAtom, TextIsOneBlankForAPositiveWidth) {
  struct Case {
    TTeXSize width;
    const char16_t* text;
  };
  const Case cases[] = {
      {Pt(2), u" "},
      {TTeXSize::GetSize(0.5, TSizeDimension::sdMu), u" "},
      {TTeXSize::GetEntity(1, TMathConst::mcAxisHeight), u" "},
      {Em(0), u""},
      {Pt(-3), u""},
      {TTeXSize::Default(), u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width.Value);
    TMathRuleAtom rule;
    rule.SetWidth(c.width);
    rule.SetVisible(false);  // an invisible rule (a strut) writes the same
    EXPECT_EQ(rule.GetOMMLText(), c.text);
    EXPECT_EQ(rule.ToText(), c.text);
    // A rule of some width writes its own body; one without width is a run without text.
    EXPECT_EQ(rule.IsOMMLRun(), std::u16string_view(c.text).empty());
  }
  // Its width is zero, which by itself would make it a run, but the subscript needs a script
  // element around it, so scripts overrule the width.
  TMathRuleAtom scripted;
  scripted.AddSubscript(std::make_unique<TMathRuleAtom>());
  EXPECT_FALSE(scripted.IsOMMLRun());
}

// ---- native record ----

TEST(RuleAtom, RecordHoldsTheKindTheVisibilityAndThreeSizes) {
  TMathRuleAtom rule;
  rule.SetWidth(Pt(2.5));
  rule.SetHeight(TTeXSize::GetEntity(1, TMathConst::mcAxisHeight));
  rule.SetRaiseH(Pt(9));  // not stored: the rule is given by height and depth
  rule.SetDepth(TTeXSize::Default());
  // A size is stored as a kind byte, then, unless it is the default, a marker 0x15, the Double
  // with its lowest byte first and one byte for the unit or constant. That makes 11 bytes for 2.5
  // pt and 1 byte for the default. 0x08 and 0x09 are the Booleans false and true.
  const TBytes expected = Concat({
      testing::RecordHead("rul"),
      testing::kDefaultAtomData,
      Bytes({0x08, 0x09}),                                             // NormalRule, Visible
      Bytes({0x01, 0x15, 0, 0, 0, 0, 0, 0, 0x04, 0x40, 0x00}),         // 2.5 pt
      Bytes({0x02, 0x15, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x0F}),         // 1 axis height
      Bytes({0x00}),                                                   // default depth
  });
  EXPECT_EQ(testing::StoreRecord(&rule), expected);
  // Counts the 18 bytes of base data, two Booleans and the three sizes, 18 + 2 + 11 + 11 + 1 = 43.
  // The 6 bytes of the record head are not part of it.
  EXPECT_EQ(rule.SizeOfData(), 18u + 2 + 11 + 11 + 1);
  std::unique_ptr<TMathAtom> atom = testing::LoadRecord(expected);
  auto* back = dynamic_cast<TMathRuleAtom*>(atom.get());
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->NormalRule());
  EXPECT_TRUE(back->Visible());
  EXPECT_TRUE(Same(back->Width(), Pt(2.5)));
  EXPECT_TRUE(Same(back->Height(), TTeXSize::GetEntity(1, TMathConst::mcAxisHeight)));
  EXPECT_TRUE(back->Depth().IsDefault());
  // The raise was not stored: it keeps the constructor's 0 em.
  EXPECT_TRUE(Same(back->RaiseH(), Em(0)));
}

// SetRaiseH comes last and makes the rule normal, so the depth of 4 pt is dropped on storing and
// reads back as the constructor's 0 em. The native record thus loses a size that the 65-byte
// property would keep.
TEST(RuleAtom, ANormalRuleStoresItsRaiseAndNotItsDepth) {
  TMathRuleAtom rule;
  rule.SetDepth(Pt(4));
  rule.SetRaiseH(Pt(3));
  std::unique_ptr<TMathAtom> atom = testing::ExpectRecordRoundTrip(rule);
  auto* back = dynamic_cast<TMathRuleAtom*>(atom.get());
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->NormalRule());
  EXPECT_TRUE(Same(back->RaiseH(), Pt(3)));
  EXPECT_TRUE(Same(back->Depth(), Em(0)));
}

TEST(RuleAtom, EveryFieldSurvivesARoundTrip) {
  struct Case {
    bool normalRule, visible;
    TTeXSize width, height, third;
    bool withScripts;
  };
  // The rows cover the four combinations of kind and visibility and, between them, the default
  // size and sizes in a unit, relative to another size and as a multiple of a constant, with one
  // negative value.
  const Case cases[] = {
      {true, true, Em(0), Em(0), Em(0), false},
      {true, false, Pt(-1.25), TTeXSize::Default(), TTeXSize::GetRelative(0.5, TRelativeSize::rsHeight), false},
      {false, true, TTeXSize::GetSize(3, TSizeDimension::sdMu), Pt(7), TTeXSize::GetEntity(2, TMathConst::mcBaseLineHeight), true},
      {false, false, TTeXSize::Default(), TTeXSize::Default(), TTeXSize::Default(), true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    TMathRuleAtom rule;
    rule.SetWidth(c.width);
    rule.SetHeight(c.height);
    // The setter chosen here also sets the kind, so no call to SetNormalRule is needed.
    if (c.normalRule)
      rule.SetRaiseH(c.third);
    else
      rule.SetDepth(c.third);
    rule.SetVisible(c.visible);
    if (c.withScripts) {
      rule.AddSuperscript(std::make_unique<TMathRuleAtom>());
      rule.SetColor(0x123456);
      rule.SetParentColor(false);
    }
    std::unique_ptr<TMathAtom> atom = testing::ExpectRecordRoundTrip(rule);
    auto* back = dynamic_cast<TMathRuleAtom*>(atom.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->NormalRule(), c.normalRule);
    EXPECT_EQ(back->Visible(), c.visible);
    EXPECT_TRUE(back->Width().IsEqual(c.width));
    EXPECT_TRUE(back->Height().IsEqual(c.height));
    EXPECT_TRUE((c.normalRule ? back->RaiseH() : back->Depth()).IsEqual(c.third));
    EXPECT_EQ(back->GetSuperscript() != nullptr, c.withScripts);
    // A stored rule has no optional tail: a record that stops early has to raise and not fill the
    // gap with defaults.
    testing::ExpectEveryCutRaises(testing::StoreRecord(&rule));
  }
}

// The offsets count from the end of the base data. The two Booleans are at 0 and 1, the width
// takes 2 to 12, the height 13 to 23 and the raise 24 to 34. This holds only while none of the
// sizes is the default, because a default size shrinks to one byte and moves what follows.
TEST(RuleAtom, DamagedRecordsRaise) {
  TMathRuleAtom rule;
  rule.SetWidth(Pt(2.5));
  const TBytes good = testing::StoreRecord(&rule);
  const size_t own = 6 + 18;  // head and base data
  testing::ExpectDamageRaises(good, own, 0x02);          // NormalRule not a Boolean
  testing::ExpectDamageRaises(good, own + 1, 0x15);      // Visible not a Boolean
  testing::ExpectDamageRaises(good, own + 2, 0x04);      // width kind past the last
  testing::ExpectDamageRaises(good, own + 3, 0x04);      // width value not a Double
  testing::ExpectDamageRaises(good, own + 12, 13);       // width unit past the last
  testing::ExpectDamageRaises(good, own + 24, 4);        // raise kind past the last
  testing::ExpectDamageRaises(good, own + 34, 13);       // raise unit past the last
  // Nothing may follow inside the record's own bytes: the atom ends where the raise ends.
  EXPECT_EQ(good.size(), own + 35);
}

// ---- writers ----

std::u16string Latex(const TMathRuleAtom& rule, TLatexCompartibleMode mode, TMathStringList& defines,
                     bool braces = false) {
  // The list of packages stays local and must remain empty, as a rule needs none. The definitions
  // go to the caller's list, so that several calls can share it.
  TMathStringList packages;
  std::u16string s = rule.BaseToLatex(braces, mode, defines, packages);
  EXPECT_TRUE(packages.Empty());
  return s;
}

// The last size becomes the raise of a normal rule or the depth of the other kind, and the setter
// that takes it also fixes the kind. The fourth size keeps its 0 em.
std::unique_ptr<TMathRuleAtom> Rule(bool normal, bool visible, TTeXSize width, TTeXSize height, TTeXSize third) {
  auto rule = std::make_unique<TMathRuleAtom>();
  rule->SetWidth(width);
  rule->SetHeight(height);
  if (normal)
    rule->SetRaiseH(third);
  else
    rule->SetDepth(third);
  rule->SetVisible(visible);
  return rule;
}

// Kind and visibility pick the command. A normal rule becomes \rule, with the raise as optional
// argument only when it is not zero. Given by height and depth, it becomes \Rule when visible and
// \Space when not. Visibility therefore changes nothing for a normal rule.
TEST(RuleAtom, LatexByKindAndDialect) {
  using M = TLatexCompartibleMode;
  const TTeXSize mu3 = TTeXSize::GetSize(3, TSizeDimension::sdMu);
  const TTeXSize px4 = TTeXSize::GetSize(4, TSizeDimension::sdPixel);
  const TTeXSize axis2 = TTeXSize::GetEntity(2, TMathConst::mcAxisHeight);
  // Twice the axis height of the drawing font, in em.
  const std::u16string axis2Em =
      TTeXSize::GetSize(2 * TTeXSize::GetEntityAsEm(TMathConst::mcAxisHeight), TSizeDimension::sdEm).ToLatex();
  struct Case {
    const char* name;
    bool normal, visible;
    TTeXSize width, height, third;
    M mode;
    std::u16string latex;
  };
  const Case cases[] = {
      {"normal, not raised", true, true, Pt(2), Pt(5), Em(0), M::lcmNative, u"\\rule{2pt}{5pt}"},
      {"normal, raised", true, true, Pt(2), Pt(5), Pt(-1.5), M::lcmNative, u"\\rule[-1.5pt]{2pt}{5pt}"},
      {"invisible normal rule is still a rule", true, false, Pt(2), Pt(5), Pt(1), M::lcmMathJax,
       u"\\rule[1pt]{2pt}{5pt}"},
      {"visible by height and depth", false, true, Pt(2), Pt(5), Pt(1), M::lcmNative, u"\\Rule{2pt}{5pt}{1pt}"},
      {"strut", false, false, Pt(0), Pt(5), Pt(1), M::lcmMathJax, u"\\Space{0pt}{5pt}{1pt}"},
      // Sizes are converted for the dialect: classic turns pixels into big points and
      // constants other than the baseline height into em.
      {"classic conversion", true, true, px4, axis2, px4, M::lcmClassic, u"\\rule[4bp]{4bp}{" + axis2Em + u"}"},
      {"native keeps the sizes", false, true, mu3, axis2, TTeXSize::Default(), M::lcmNative,
       u"\\Rule{3mu}{2\\axisheight}{default}"},
      {"MathJax default size is 0 em", false, true, mu3, axis2, TTeXSize::Default(), M::lcmMathJax,
       u"\\Rule{3mu}{" + axis2Em + u"}{0em}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rule = Rule(c.normal, c.visible, c.width, c.height, c.third);
    TMathStringList defines;
    EXPECT_EQ(Latex(*rule, c.mode, defines), c.latex);
    // Braces go around the finished text and must not alter what is inside.
    EXPECT_EQ(Latex(*rule, c.mode, defines, true), std::u16string(u"{").append(c.latex).append(u"}"));
    // Native and MathJax output use \Rule and \Space without defining them, so only the classic
    // dialect may add to the list.
    if (c.mode != M::lcmClassic) {
      EXPECT_TRUE(defines.Empty());
    }
  }
}

// Classic LaTeX has neither \Rule nor \Space, so using one adds its definition to the caller's
// list. The same list is passed to each call here, which is how a second use finds the definition
// already present.
TEST(RuleAtom, ClassicLatexDefinesRuleAndSpaceOnce) {
  using M = TLatexCompartibleMode;
  // The \relax ends the rule specification. Without it TeX would go on looking for further width,
  // height or depth keywords in the text after the rule.
  const std::u16string rule = u"\\newcommand{\\Rule}[3]{\\vrule width #1 height #2 depth #3\\relax}";
  // A \vrule prints ink if it has a width, so the strut takes its width from \hspace* and uses a
  // rule of 0pt only to hold height and depth.
  const std::u16string space = u"\\newcommand{\\Space}[3]{\\hspace*{#1}\\vrule width 0pt height #2 depth #3\\relax}";
  TMathStringList defines;
  auto visible = Rule(false, true, Pt(1), Pt(2), Pt(3));
  EXPECT_EQ(Latex(*visible, M::lcmClassic, defines), u"\\Rule{1pt}{2pt}{3pt}");
  EXPECT_EQ(Latex(*visible, M::lcmClassic, defines), u"\\Rule{1pt}{2pt}{3pt}");
  // Two uses of \Rule leave a single definition. A repeated \newcommand would be an error in
  // LaTeX.
  ASSERT_EQ(defines.Count(), 1u);
  EXPECT_EQ(defines[0], rule);
  auto strut = Rule(false, false, Pt(1), Pt(2), Pt(3));
  EXPECT_EQ(Latex(*strut, M::lcmClassic, defines), u"\\Space{1pt}{2pt}{3pt}");
  EXPECT_EQ(defines.Count(), 2u);
  EXPECT_TRUE(defines.Contains(space));
  // A normal rule needs no definition.
  TMathStringList none;
  EXPECT_EQ(Latex(*Rule(true, true, Pt(1), Pt(2), Em(0)), M::lcmClassic, none), u"\\rule{1pt}{2pt}");
  EXPECT_TRUE(none.Empty());
}

// The raise of a normal rule needs an mpadded around the mspace, while a depth fits into the
// mspace itself. Only a strut loses the background: an invisible normal rule keeps it, in line
// with the LaTeX writer.
TEST(RuleAtom, MathMLIsASpaceWithABackground) {
  struct Case {
    const char* name;
    bool normal, visible;
    TTeXSize width, height, third;
    const char16_t* mathml;
    const char16_t* office = nullptr;  // where the flavours differ: a named space, a raised box
  };
  // In the lowered row 2 mm are 2 * 72 / 25.4 = 5.669 pt, so the box's height is 5 - 5.669 =
  // -0.669 pt and its depth 5.669 pt. In the row by height and depth, 3 mu are 3/18 = 0.1667 em,
  // for which the office flavour has the name thinmathspace.
  const Case cases[] = {
      {"normal rule", true, true, Pt(2), Pt(5), Em(0),
       u"<mspace width=\"2pt\" height=\"5pt\" mathbackground=\"red\"></mspace>"},
      {"invisible normal rule keeps its background", true, false, Pt(2), Pt(5), Em(0),
       u"<mspace width=\"2pt\" height=\"5pt\" mathbackground=\"red\"></mspace>"},
      // The classic flavour gives the box's height (the rule's raised) and depth (the raise
      // lowered) as lengths of their own, in one unit; the office one as changes of the content's.
      {"raised", true, true, Pt(2), Pt(5), Pt(3),
       u"<mpadded voffset=\"+3pt\" height=\"8pt\" depth=\"-3pt\"><mspace width=\"2pt\" height=\"5pt\""
       u" mathbackground=\"red\"></mspace></mpadded>",
       u"<mpadded voffset=\"+3pt\" height=\"+3pt\" depth=\"-3pt\"><mspace width=\"2pt\" height=\"5pt\""
       u" mathbackground=\"red\"></mspace></mpadded>"},
      {"lowered", true, true, Pt(2), Pt(5), TTeXSize::GetSize(-2, TSizeDimension::sdMillimeter),
       u"<mpadded voffset=\"-2mm\" height=\"-0.669291338582677pt\" depth=\"5.66929133858268pt\"><mspace "
       u"width=\"2pt\" height=\"5pt\" mathbackground=\"red\"></mspace></mpadded>",
       u"<mpadded voffset=\"-2mm\" height=\"-2mm\" depth=\"+2mm\"><mspace width=\"2pt\" height=\"5pt\""
       u" mathbackground=\"red\"></mspace></mpadded>"},
      {"by height and depth", false, true, TTeXSize::GetSize(3, TSizeDimension::sdMu), Em(1), Pt(1),
       u"<mspace width=\"0.1667em\" height=\"1em\" depth=\"1pt\" mathbackground=\"red\"></mspace>",
       u"<mspace width=\"thinmathspace\" height=\"1em\" depth=\"1pt\" mathbackground=\"red\"></mspace>"},
      {"strut", false, false, Em(0), Em(1), Pt(1), u"<mspace width=\"0em\" height=\"1em\" depth=\"1pt\"></mspace>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rule = Rule(c.normal, c.visible, c.width, c.height, c.third);
    // The lowest byte of the colour is the red one, as 0x0000FF comes out as red. The atom must
    // also stop following its parent's colour for its own to count.
    rule->SetColor(0x0000FF);
    rule->SetParentColor(false);
    EXPECT_EQ(BodyMathML(*rule, false, false, false), c.mathml);
    // A row without an office text expects the same output from both flavours.
    EXPECT_EQ(rule->ToMathML(false, true), c.office ? c.office : c.mathml);
  }
  auto linked = Rule(false, false, Em(0), Em(1), Pt(1));
  // The link becomes an attribute of the mspace, with no element added around it.
  linked->SetHyperlink(u"x");
  EXPECT_EQ(linked->ToMathML(false, false),
            u"<mspace width=\"0em\" height=\"1em\" depth=\"1pt\" href=\"x\"></mspace>");
}

// A rule that shows is the bottom edge of a border box around a space of its width (2pt of a
// 12pt em is a six-per-em space); without height it is the space alone.
TEST(RuleAtom, OMMLIsASpaceOfItsWidthUnderItsBottomEdge) {
  // The size 24 is in half-points, so the em is 12 pt and the width of 2 pt is a sixth of it,
  // hence U+2006.
  auto rule = Rule(true, true, Pt(2), Pt(5), Em(0));
  const std::u16string omml = rule->ToOMML(nullptr, false, false, u"Cambria Math", 24);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  // Top, left and right are hidden, and the bottom edge is left to draw the rule.
  EXPECT_EQ(omml.rfind(u"<m:borderBox><m:borderBoxPr><m:hideTop m:val=\"1\"/><m:hideLeft m:val=\"1\"/>"
                       u"<m:hideRight m:val=\"1\"/>", 0), 0u) << Utf16ToUtf8(omml);
  EXPECT_NE(omml.find(u"<m:t xml:space=\"preserve\">&#x2006;</m:t></m:r></m:e></m:borderBox>"), std::u16string::npos)
      << Utf16ToUtf8(omml);
  auto flat = Rule(true, true, Pt(2), Em(0), Em(0));
  const std::u16string space = flat->ToOMML(nullptr, false, false, u"Cambria Math", 24);
  EXPECT_EQ(space.rfind(u"<m:r>", 0), 0u) << Utf16ToUtf8(space);
  EXPECT_NE(space.find(u"<m:t xml:space=\"preserve\">&#x2006;</m:t></m:r>"), std::u16string::npos) << Utf16ToUtf8(space);
  // The width survives only as the chosen space character; the length itself is not written out.
  EXPECT_EQ(omml.find(u"2pt"), std::u16string::npos);
  // With no width there is no space to carry anything, so the result is empty and not an empty
  // run.
  TMathRuleAtom empty;
  EXPECT_EQ(empty.ToOMML(nullptr, false, false, u"Cambria Math", 24), u"");
}

}  // namespace
}  // namespace formulant
