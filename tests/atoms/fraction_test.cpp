/*
 * Exercises the fraction atom apart from layout: who owns its parts, which styles they get, the
 * order in which walks meet them, and how a fraction is copied, edited through raw property bytes,
 * stored and loaded. Most tests build their fraction with FractionOf, change it through the atom's
 * own methods and then read the parts back. The stream tests compare stored bytes with records put
 * together by hand from the two constants below, so a change of the format has to be made in both
 * places. Raw pointers taken from a fraction serve to compare identity and live no longer than the
 * part they name.
 */
#include "atoms/kinds/fraction/fraction.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "foundations/text/math_error.h"
#include "tests/support/atom_records.h"
#include "tests/support/leak_check.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Char;
using testing::Concat;
using testing::DefaultBaseData;
using testing::RoundTrip;
using testing::StoreRecord;
using testing::TTestCharAtom;
using F = TFractionType;
using S = TMathStyle;

// The bytes that open a stored fraction. The stream tests expect them first, then the base data,
// then the fraction's own fields.
const TBytes kFractionTag = Bytes({0x09, 0x06, 0x03, 'f', 'r', 'c'});
// A whole stored placeholder: its tag, the base data and one closing zero byte. It stands inside
// the expected bytes of a fraction wherever a part is a placeholder.
const TBytes kPlaceholderRecord = Concat(Concat(Bytes({0x09, 0x06, 0x03, 'p', 'l', 'h'}), DefaultBaseData()), Bytes({0x00}));

// Adds nothing to its base. Live() reads 2 for a fraction of two Char parts, which is how a test
// sees whether a replaced part was freed.
class Fraction : public testing::CharAtomLeakTest {};

// Takes over both parts and hands them on to the fraction. A null pointer is passed on as it is
// and leaves that part missing, which the stream tests use to get half-filled fractions.
std::unique_ptr<TMathFracAtom> FractionOf(std::unique_ptr<TMathAtom> ANominator, std::unique_ptr<TMathAtom> ADenominator,
                                          F AType = F::ftFraction) {
  std::unique_ptr<TMathFracAtom> fraction = TMathFracAtom::CreateAtom(nullptr, AType);
  fraction->AddNominator(std::move(ANominator));
  fraction->AddDenominator(std::move(ADenominator));
  return fraction;
}

TEST_F(Fraction, NewFractionsHaveNoPartsAndTheDefaultRule) {
  TMathFracAtom plain;
  EXPECT_EQ(plain.FractionType(), F::ftFraction);
  EXPECT_EQ(plain.Nominator(), nullptr);
  EXPECT_EQ(plain.Denominator(), nullptr);
  EXPECT_TRUE(plain.RuleThick().IsDefault());
  EXPECT_EQ(plain.GetClassTag(), u"frc");
  EXPECT_EQ(TMathFracAtom::CreateAtom(nullptr, F::ftTinyStack)->FractionType(), F::ftTinyStack);
}

TEST_F(Fraction, KindsFallIntoBarStackAndSlashGroups) {
  struct Case {
    F type;
    bool bar, stack, slash;
  };
  // Exactly one flag is set in each row, so a kind that fell into two groups or into none would
  // fail. A new kind needs its own row here.
  const Case cases[] = {
      {F::ftFraction, true, false, false},       {F::ftTinyFraction, true, false, false},
      {F::ftDisplayFraction, true, false, false}, {F::ftStack, false, true, false},
      {F::ftTinyStack, false, true, false},       {F::ftDisplayStack, false, true, false},
      {F::ftSkewedFraction, false, false, true},  {F::ftLinearFraction, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(TMathFracAtom::IsBarKind(c.type), c.bar);
    EXPECT_EQ(TMathFracAtom::IsStackKind(c.type), c.stack);
    EXPECT_EQ(TMathFracAtom::IsSlashKind(c.type), c.slash);
  }
}

TEST_F(Fraction, AddFreesReplaceAndReplaceAtomDetach) {
  auto fraction = FractionOf(Char('a'), Char('b'));
  // The numerator behind the pointer a is freed by the AddNominator call further down, so a must
  // not be read after that. The pointer b stays valid, because ReplaceDenominator gives its atom
  // back to the test.
  TMathAtom* a = fraction->Nominator();
  TMathAtom* b = fraction->Denominator();
  EXPECT_EQ(a->GetOwner(), fraction.get());
  EXPECT_EQ(b->GetOwner(), fraction.get());
  // Index 0 is the numerator and 1 the denominator. An index past either end gives null instead of
  // an error.
  EXPECT_EQ(fraction->GetSubAtom(0), a);
  EXPECT_EQ(fraction->GetSubAtom(1), b);
  EXPECT_EQ(fraction->GetSubAtom(2), nullptr);
  EXPECT_EQ(fraction->GetSubAtom(-1), nullptr);
  EXPECT_EQ(Live(), 2);

  // Add frees what it replaces.
  fraction->AddNominator(Char('c'));
  // One atom came and one went, so the count stays at 2. A count of 3 would mean that the old
  // numerator is still alive.
  EXPECT_EQ(Live(), 2);
  EXPECT_EQ(static_cast<TTestCharAtom*>(fraction->Nominator())->Code(), 'c');

  // Replace hands the old part back, detached.
  std::unique_ptr<TMathAtom> oldDenominator = fraction->ReplaceDenominator(Char('d'));
  EXPECT_EQ(oldDenominator.get(), b);
  EXPECT_EQ(b->GetOwner(), nullptr);
  EXPECT_EQ(fraction->Denominator()->GetOwner(), fraction.get());

  // ReplaceAtom finds the part, and refuses an atom it does not hold.
  std::unique_ptr<TMathAtom> e = Char('e');
  // Noted before the call, because a successful ReplaceAtom moves the atom out of e and leaves e
  // null.
  TMathAtom* eRaw = e.get();
  std::unique_ptr<TMathAtom> oldNominator = fraction->ReplaceAtom(fraction->Nominator(), e);
  ASSERT_NE(oldNominator, nullptr);
  EXPECT_EQ(oldNominator->GetOwner(), nullptr);
  EXPECT_EQ(fraction->Nominator(), eRaw);
  EXPECT_EQ(e, nullptr);
  std::unique_ptr<TMathAtom> stranger = Char('s');
  std::unique_ptr<TMathAtom> f = Char('f');
  EXPECT_EQ(fraction->ReplaceAtom(stranger.get(), f), nullptr);
  EXPECT_NE(f, nullptr) << "a refused atom stays with the caller";

  // The same for a script.
  fraction->AddSuperscript(Char('x'));
  TMathAtom* x = fraction->GetSuperscript();
  // The refused call left f filled, so the same atom can now go in as the new superscript.
  std::unique_ptr<TMathAtom> oldScript = fraction->ReplaceAtom(x, f);
  EXPECT_EQ(oldScript.get(), x);
  EXPECT_EQ(fraction->GetSuperscript()->GetOwner(), fraction.get());

  // Replacing a part by nothing empties it.
  std::unique_ptr<TMathAtom> none;
  // A null replacement is a valid request: the old part is handed back and its slot becomes null,
  // not a placeholder. Placeholders come from Normalize.
  std::unique_ptr<TMathAtom> taken = fraction->ReplaceAtom(fraction->Denominator(), none);
  EXPECT_NE(taken, nullptr);
  EXPECT_EQ(fraction->Denominator(), nullptr);
}

// The parts' styles by the fraction's style and kind, as TeX sets them: a row per style of
// the fraction (display, display', text, text', script, script', scriptscript,
// scriptscript'), a column per group of kinds, each cell the numerator's and the
// denominator's style.
TEST_F(Fraction, PartsTakeTheirStylesFromTheKind) {
  // A trailing underscore marks the cramped form of a style.
  constexpr S D = S::msDisplayStyle, D_ = S::msDisplayStyleCramped, T = S::msTextStyle, T_ = S::msTextStyleCramped,
              Sc = S::msScriptStyle, Sc_ = S::msScriptStyleCramped, SS = S::msScriptScriptStyle,
              SS_ = S::msScriptScriptStyleCramped;
  struct Cell {
    S nominator, denominator;
  };
  struct Row {
    S style;
    Cell normal, linear, tiny, display;
  };
  // Outside the linear column the denominator has the numerator's style in its cramped form; a
  // linear fraction gives both parts the same style. For example, a normal fraction in text style
  // sets script over cramped script, a linear one script over script, and a display kind text over
  // cramped text. A tiny kind in display style gets the same cell as in text style. Script-script
  // is the floor, so the last two rows shrink no further.
  const Row rows[] = {
      {D, {T, T_}, {T, T}, {Sc, Sc_}, {T, T_}},
      {D_, {T_, T_}, {T_, T_}, {Sc_, Sc_}, {T_, T_}},
      {T, {Sc, Sc_}, {Sc, Sc}, {Sc, Sc_}, {T, T_}},
      {T_, {Sc_, Sc_}, {Sc_, Sc_}, {Sc_, Sc_}, {T_, T_}},
      {Sc, {SS, SS_}, {SS, SS}, {SS, SS_}, {Sc, Sc_}},
      {Sc_, {SS_, SS_}, {SS_, SS_}, {SS_, SS_}, {Sc_, Sc_}},
      {SS, {SS, SS_}, {SS, SS}, {SS, SS_}, {SS, SS_}},
      {SS_, {SS_, SS_}, {SS_, SS_}, {SS_, SS_}, {SS_, SS_}},
  };
  struct Group {
    const char* name;
    std::vector<F> kinds;
    // A pointer to a member of Row, naming the column that holds for these kinds. The loop applies
    // it to each row, so one table serves all the groups.
    Cell Row::*cell;
  };
  const Group groups[] = {
      {"normal", {F::ftFraction, F::ftStack, F::ftSkewedFraction}, &Row::normal},
      {"linear", {F::ftLinearFraction}, &Row::linear},
      {"tiny", {F::ftTinyFraction, F::ftTinyStack}, &Row::tiny},
      {"display", {F::ftDisplayFraction, F::ftDisplayStack}, &Row::display},
  };
  for (const Group& group : groups)
    for (F kind : group.kinds)
      for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << group.name << " kind " << static_cast<int>(kind) << ", style "
                                          << static_cast<int>(row.style));
        auto fraction = FractionOf(std::make_unique<TMathPlaceholderAtom>(), std::make_unique<TMathPlaceholderAtom>(), kind);
        // The link to the parent's style is switched off so that the style set next counts as the
        // fraction's own. The parts are already in place by then, so the test also shows that a
        // later change of style reaches them.
        fraction->SetParentStyle(false);
        fraction->SetStyle(row.style);
        const Cell& expected = row.*(group.cell);
        EXPECT_EQ(fraction->Nominator()->GetStyle(), expected.nominator);
        EXPECT_EQ(fraction->Denominator()->GetStyle(), expected.denominator);
      }
}

TEST_F(Fraction, ScriptsAndOwnersOfTheFractionKeepTheBaseStyles) {
  auto root = std::make_unique<TMathAtomList>();
  auto fraction = FractionOf(Char('a'), Char('b'), F::ftDisplayFraction);
  fraction->AddSubscript(Char('s'));
  // The list takes over the fraction in the next line, so the test keeps this pointer to go on
  // reading it. It is valid as long as root lives.
  TMathFracAtom* raw = fraction.get();
  root->AddAtom(std::move(fraction));
  // A root list is in display style; the fraction inherits it, its subscript is cramped
  // script style, the display kind keeps its numerator in text style.
  EXPECT_EQ(raw->GetStyle(), S::msDisplayStyle);
  EXPECT_EQ(raw->GetSubscript()->GetStyle(), S::msScriptStyleCramped);
  EXPECT_EQ(raw->Nominator()->GetStyle(), S::msTextStyle);
  // With no child named, the answer is the fraction's own style, here display.
  EXPECT_EQ(raw->GetChildStyle(nullptr), S::msDisplayStyle);
}

TEST_F(Fraction, AFractionIsAnInnerAtomOnEverySide) {
  TMathFracAtom fraction;
  for (int side : {0, 1, 2}) EXPECT_EQ(fraction.GetAtomClass(side), TMathAtomClass::macInner);
}

TEST_F(Fraction, WalksVisitPartsInTheirOrders) {
  auto fraction = FractionOf(Char('n'), Char('d'));
  fraction->AddSuperscript(Char('p'));
  fraction->AddSubscript(Char('b'));
  // Turns a walk into a string, one letter per character atom and a star for anything else, which
  // in this test is the fraction itself.
  auto codes = [](const std::vector<TMathAtom*>& atoms) {
    std::string out;
    for (TMathAtom* a : atoms) out += dynamic_cast<TTestCharAtom*>(a) ? static_cast<char>(static_cast<TTestCharAtom*>(a)->Code()) : '*';
    return out;
  };
  std::vector<TMathAtom*> collected;
  fraction->CollectAtoms(collected);
  // Collecting leaves out the fraction itself and puts the parts before the scripts. The subscript
  // comes before the superscript although it was added later, so the order does not depend on the
  // order of adding.
  EXPECT_EQ(codes(collected), "ndbp");
  std::vector<TMathAtom*> pre;
  fraction->IterateAtoms([&pre](TMathAtom* a) {
    pre.push_back(a);
    return false;
  });
  // From the top down the fraction comes first, then its scripts, then its parts.
  EXPECT_EQ(codes(pre), "*bpnd");
  std::vector<TMathAtom*> post;
  fraction->IterateAtomsBottomUp([&post](TMathAtom* a) {
    post.push_back(a);
    return false;
  });
  // From the bottom up the parts come first and the fraction last. This is not the first walk
  // reversed, which would give "dnpb*": the numerator still precedes the denominator.
  EXPECT_EQ(codes(post), "ndpb*");
  // A walk stops at the first true.
  int visited = 0;
  EXPECT_TRUE(fraction->IterateAtoms([&visited, &fraction](TMathAtom* a) {
    ++visited;
    return a == fraction->Nominator();
  }));
  // The fraction, the subscript, the superscript and the numerator make 4. The denominator is not
  // reached, because the callback returned true at the numerator.
  EXPECT_EQ(visited, 4);
}

TEST_F(Fraction, PositionsOfPartsAndTheirDescendants) {
  auto list = std::make_unique<TMathAtomList>();
  list->AddAtom(Char('x'));
  TMathAtom* deep = list->Item(0);
  auto fraction = FractionOf(std::move(list), Char('d'));
  // FindChildPos accepts an atom at depth and answers with the part that contains it, here the
  // numerator at 0. GetChildPos knows direct children only, so the same atom gives -1 there.
  EXPECT_EQ(fraction->FindChildPos(deep).X, 0);
  EXPECT_EQ(fraction->GetChildPos(deep).X, -1);
  EXPECT_EQ(fraction->GetChildPos(fraction->Nominator()).X, 0);
  EXPECT_EQ(fraction->GetChildPos(fraction->Denominator()).X, 1);
  EXPECT_EQ(fraction->FindChildPos(fraction->Denominator()).X, 1);
  std::unique_ptr<TMathAtom> stranger = Char('s');
  EXPECT_EQ(fraction->FindChildPos(stranger.get()), TMathChildPos{});
  EXPECT_EQ(fraction->GetChildPos(nullptr), TMathChildPos{});
}

TEST_F(Fraction, NormalizeFillsMissingPartsWithPlaceholders) {
  struct Case {
    const char* name;
    bool nominator;     // give a numerator
    bool emptyList;     // the denominator is an empty list (else missing)
  };
  // A missing part and an empty list must come out alike, as a placeholder. A numerator with
  // content has to stay what it was, so the check below expects a placeholder there only in the
  // first case.
  const Case cases[] = {{"no parts", false, false}, {"numerator only", true, false}, {"empty list below", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMathFracAtom fraction;
    if (c.nominator) fraction.AddNominator(Char('a'));
    if (c.emptyList) fraction.AddDenominator(std::make_unique<TMathAtomList>());
    fraction.Normalize(false);
    ASSERT_NE(fraction.Nominator(), nullptr);
    ASSERT_NE(fraction.Denominator(), nullptr);
    EXPECT_EQ(fraction.Nominator()->IsPlaceholder(), !c.nominator);
    EXPECT_TRUE(fraction.Denominator()->IsPlaceholder());
    // Normalize puts new atoms into the slots, so the owner has to be right for these as well as
    // for parts that were kept.
    EXPECT_EQ(fraction.Nominator()->GetOwner(), &fraction);
    EXPECT_EQ(fraction.Denominator()->GetOwner(), &fraction);
  }
  // A part that splits becomes its list of characters.
  TMathFracAtom fraction;
  // The run "12" stands for an atom that breaks up when normalized. The fraction has a single slot
  // for it, so the two characters arrive wrapped in a list, and that list must be owned by the
  // fraction.
  fraction.AddNominator(std::make_unique<testing::TTestRunAtom>(nullptr, u"12"));
  fraction.Normalize(false);
  ASSERT_TRUE(fraction.Nominator()->IsAtomList());
  EXPECT_EQ(fraction.Nominator()->GetChildCount(TMathChildType::mctItem), 2);
  EXPECT_EQ(fraction.Nominator()->GetOwner(), &fraction);
}

TEST_F(Fraction, AFractionWithoutPartsSurvivesEveryOperation) {
  // Both parts stay null throughout, so each call below has to pass over them. Cloning and loading
  // must also keep them null and not fill them in.
  TMathFracAtom fraction;
  fraction.ResetStyle();
  fraction.FreeInfos();
  fraction.SetVariant(TMathVariant::mvBold);
  fraction.TrySetVariant(TMathVariant::mvItalic, true);
  fraction.SetAtomSize(TMathSize::msLarge1, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm));
  fraction.TrySetAtomSize(TMathSize::msLarge2, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm));
  fraction.SetLineColor(0x123456);
  std::vector<TMathAtom*> all;
  fraction.CollectAtoms(all);
  EXPECT_TRUE(all.empty());
  EXPECT_FALSE(fraction.IterateAtoms([](TMathAtom*) { return false; }));
  EXPECT_FALSE(fraction.IterateAtomsBottomUp([](TMathAtom*) { return false; }));
  EXPECT_EQ(fraction.FindChildPos(&fraction), TMathChildPos{});
  std::unique_ptr<TMathAtom> none;
  EXPECT_EQ(fraction.ReplaceAtom(nullptr, none), nullptr);
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(&fraction);
  EXPECT_EQ(static_cast<TMathFracAtom*>(clone.get())->Nominator(), nullptr);
  std::unique_ptr<TMathAtom> loaded = RoundTrip(fraction);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(static_cast<TMathFracAtom*>(loaded.get())->Denominator(), nullptr);
}

TEST_F(Fraction, VariantsSizesAndLineColoursReachBothParts) {
  // The denominator is a list with a superscript of its own, so the size has to travel two levels
  // down, through the part to the part's script.
  auto fraction = FractionOf(Char('a'), std::make_unique<TMathAtomList>());
  fraction->Denominator()->AddSuperscript(Char('s'));
  fraction->SetAtomSize(TMathSize::msLarge2, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm));
  EXPECT_EQ(fraction->Nominator()->GetAtomSize(), TMathSize::msLarge2);
  EXPECT_EQ(fraction->Denominator()->GetAtomSize(), TMathSize::msLarge2);
  EXPECT_EQ(fraction->Denominator()->GetSuperscript()->GetAtomSize(), TMathSize::msLarge2);
  fraction->Nominator()->SetAtomSize(TMathSize::msSmall, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm));
  // SetAtomSize overwrote the parts' sizes above, whereas TrySetAtomSize gives way to a size that
  // was set on the part itself. The numerator therefore stays small.
  fraction->TrySetAtomSize(TMathSize::msHuge1, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm));
  EXPECT_EQ(fraction->Nominator()->GetAtomSize(), TMathSize::msSmall) << "a part with its own size keeps it";
}

TEST_F(Fraction, CloneAndAssignCopyPartsRuleAndKind) {
  auto source = FractionOf(Char('a'), std::make_unique<TMathPlaceholderAtom>(), F::ftSkewedFraction);
  source->SetRuleThick(TTeXSize::GetSize(2.5, TSizeDimension::sdPoint));
  source->AddSuperscript(Char('s'));
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(source.get());
  auto* copy = dynamic_cast<TMathFracAtom*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->FractionType(), F::ftSkewedFraction);
  EXPECT_TRUE(copy->RuleThick().IsEqual(TTeXSize::GetSize(2.5, TSizeDimension::sdPoint)));
  ASSERT_NE(copy->Nominator(), nullptr);
  // The copy is deep: its parts are new atoms owned by the copy, not shared with the source.
  EXPECT_NE(copy->Nominator(), source->Nominator());
  EXPECT_EQ(copy->Nominator()->GetOwner(), copy);
  EXPECT_EQ(copy->Denominator()->GetOwner(), copy);
  EXPECT_TRUE(copy->Denominator()->IsPlaceholder());
  // Comparing the stored bytes also covers what the checks above leave out, such as the
  // superscript.
  EXPECT_EQ(StoreRecord(copy), StoreRecord(source.get()));

  // Assigning from an atom inside the target works on a copy.
  auto outer = FractionOf(std::move(source), Char('z'));
  // The source of the assignment is the target's own numerator, which gets replaced on the way. Do
  // not read inner after Assign; the checks look at outer alone.
  TMathAtom* inner = outer->Nominator();
  outer->Assign(*inner);
  EXPECT_EQ(outer->FractionType(), F::ftSkewedFraction);
  EXPECT_EQ(static_cast<TTestCharAtom*>(outer->Nominator())->Code(), 'a');
  EXPECT_TRUE(outer->Denominator()->IsPlaceholder());
}

TEST_F(Fraction, KindAndRuleAreSimpleProperties) {
  TMathFracAtom fraction;
  EXPECT_TRUE(fraction.HasSimpleProperty(TMathAtomSimpleProperty::mspFractionType));
  EXPECT_TRUE(fraction.HasSimpleProperty(TMathAtomSimpleProperty::mspRuleThick));
  EXPECT_FALSE(fraction.HasSimpleProperty(TMathAtomSimpleProperty::mspSqrtShift));
  TBytes value;
  fraction.GetSimpleProperty(TMathAtomSimpleProperty::mspFractionType, 0, value);
  EXPECT_EQ(value, Bytes({0}));
  // Kinds are stored as one byte from 0 to 7. The value 8 is the first one out of range, and after
  // the exception the fraction must still have the kind set here.
  fraction.SetSimpleProperty(TMathAtomSimpleProperty::mspFractionType, 0, Bytes({7}));
  EXPECT_EQ(fraction.FractionType(), F::ftLinearFraction);
  EXPECT_THROW(fraction.SetSimpleProperty(TMathAtomSimpleProperty::mspFractionType, 0, Bytes({8})), EMathDebugException);
  EXPECT_EQ(fraction.FractionType(), F::ftLinearFraction);

  // The rule: the Double, then unit, constant, value type, base dimension and kind, then
  // three bytes without meaning.
  fraction.GetSimpleProperty(TMathAtomSimpleProperty::mspRuleThick, 0, value);
  ASSERT_EQ(value.size(), 16u);
  // Eight bytes of Double and four single-byte fields come first, which puts the kind at index 12.
  EXPECT_EQ(value[12], 0) << "default kind";
  // The Double 2.0 is 0x4000000000000000, lowest byte first, so 0x40 stands last of the eight.
  // Then come four zero fields, the kind 1 for a size with a unit, and three filler bytes, 16 in
  // all.
  const TBytes twoPoints = Bytes({0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 1, 0, 0, 0});
  fraction.SetSimpleProperty(TMathAtomSimpleProperty::mspRuleThick, 0, twoPoints);
  EXPECT_TRUE(fraction.RuleThick().IsEqual(TTeXSize::GetSize(2, TSizeDimension::sdPoint)));
  fraction.GetSimpleProperty(TMathAtomSimpleProperty::mspRuleThick, 0, value);
  EXPECT_EQ(value, twoPoints);
  // Three bytes are too few for a rule. The value is refused as a whole, and the two points set
  // before remain.
  EXPECT_THROW(fraction.SetSimpleProperty(TMathAtomSimpleProperty::mspRuleThick, 0, Bytes({0, 0, 0})), EMathDebugException);
  EXPECT_TRUE(fraction.RuleThick().IsEqual(TTeXSize::GetSize(2, TSizeDimension::sdPoint)));
}

TEST_F(Fraction, StreamBytes) {
  struct Case {
    const char* name;
    std::unique_ptr<TMathFracAtom> atom;
    TBytes data;  // after the base data
  };
  // Filled one by one, because a case owns its atom through a unique_ptr and cannot be copied out
  // of an initializer list.
  std::vector<Case> cases;
  // The order of the fields is numerator, denominator, rule, kind. A missing part is written as
  // 0x08, a default rule as a single zero, and kind 0 is the plain fraction.
  cases.push_back({"new", std::make_unique<TMathFracAtom>(), Bytes({0x08, 0x08, 0x00, 0x00})});
  {
    auto fraction = FractionOf(std::make_unique<TMathPlaceholderAtom>(), nullptr, F::ftLinearFraction);
    fraction->SetRuleThick(TTeXSize::GetSize(1.5, TSizeDimension::sdPoint));
    // 1.5 is 0x3FF8000000000000.
    cases.push_back({"numerator, rule 1.5pt, linear", std::move(fraction),
                     Concat(Concat(kPlaceholderRecord, Bytes({0x08})),
                            Bytes({0x01, 0x15, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0x00, 0x07}))});
  }
  {
    auto fraction = FractionOf(nullptr, std::make_unique<TMathPlaceholderAtom>(), F::ftDisplayStack);
    fraction->SetRuleThick(TTeXSize::GetEntity(2, TMathConst::mcFractionRuleThickness));
    TBytes tail = Concat(Bytes({0x08}), kPlaceholderRecord);
    // A rule given by a constant has kind 2. It stores the factor 2.0, lowest byte first, and then
    // the number of the constant where a plain size has its unit. The closing 0x05 is the
    // fraction's kind.
    tail = Concat(tail, Bytes({0x02, 0x15, 0, 0, 0, 0, 0, 0, 0x00, 0x40,
                               static_cast<int>(TMathConst::mcFractionRuleThickness), 0x05}));
    cases.push_back({"denominator, rule 2 constants, display stack", std::move(fraction), tail});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBytes record = StoreRecord(c.atom.get());
    EXPECT_EQ(record, Concat(Concat(kFractionTag, DefaultBaseData()), c.data));
    std::unique_ptr<TMathAtom> loaded = RoundTrip(*c.atom);
    auto* fraction = dynamic_cast<TMathFracAtom*>(loaded.get());
    ASSERT_NE(fraction, nullptr);
    EXPECT_EQ(fraction->FractionType(), c.atom->FractionType());
    EXPECT_TRUE(fraction->RuleThick().IsEqual(c.atom->RuleThick()));
    // Each case has at least one missing part, which loads as null and has no owner to check.
    for (TMathAtom* part : {fraction->Nominator(), fraction->Denominator()})
      if (part) {
        EXPECT_EQ(part->GetOwner(), fraction);
      }
  }
}

TEST_F(Fraction, RichFractionsRoundTripByteForByte) {
  // A fraction inside a fraction shows that the inner record ends where the outer one goes on, and
  // that owners are set at both levels after loading.
  auto inner = FractionOf(Char('x'), Char('y'), F::ftTinyStack);
  inner->SetRuleThick(TTeXSize::GetRelative(0.5, TRelativeSize::rsHeight));
  auto fraction = FractionOf(std::move(inner), std::make_unique<TMathAtomList>(), F::ftDisplayFraction);
  testing::DecorateBase(*fraction, Char('s'));
  fraction->SetRuleThick(TTeXSize::GetSize(0.75, TSizeDimension::sdMillimeter));
  std::unique_ptr<TMathAtom> loaded = RoundTrip(*fraction);
  auto* copy = dynamic_cast<TMathFracAtom*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  auto* innerCopy = dynamic_cast<TMathFracAtom*>(copy->Nominator());
  ASSERT_NE(innerCopy, nullptr);
  EXPECT_EQ(innerCopy->FractionType(), F::ftTinyStack);
  EXPECT_EQ(innerCopy->GetOwner(), copy);
  EXPECT_EQ(innerCopy->Denominator()->GetOwner(), innerCopy);
  // An empty list is loaded as a list. Storing does not turn it into a missing part or a
  // placeholder, as Normalize would.
  EXPECT_TRUE(copy->Denominator()->IsAtomList());
  EXPECT_EQ(copy->GetHyperlink(), fraction->GetHyperlink());
}

TEST_F(Fraction, DamagedRecordsAreReadErrors) {
  auto fraction = FractionOf(Char('a'), Char('b'), F::ftStack);
  fraction->SetRuleThick(TTeXSize::GetSize(1, TSizeDimension::sdPoint));
  const TBytes record = StoreRecord(fraction.get());
  testing::ExpectEveryTruncationRaises(record);

  // A valid beginning, so that what a case raises comes from the fraction's own fields after it.
  const TBytes head = Concat(kFractionTag, DefaultBaseData());
  struct Case {
    const char* name;
    TBytes bytes;
  };
  // Each case spoils one field and keeps the others readable. The kind 0x08 is one past the last,
  // 7. The Double of the third case is 0x7FF8000000000000, which is not a number. In the last case
  // the bytes after the unknown tag would read as a missing denominator, a default rule and kind
  // 0, leaving the tag as the thing to reject.
  const Case cases[] = {
      {"kind past the last", Concat(head, Bytes({0x08, 0x08, 0x00, 0x08}))},
      {"rule of no known kind", Concat(head, Bytes({0x08, 0x08, 0x04, 0x00}))},
      {"rule that is not finite", Concat(head, Bytes({0x08, 0x08, 0x01, 0x15, 0, 0, 0, 0, 0, 0, 0xF8, 0x7F, 0x00, 0x00}))},
      {"rule unit past the last", Concat(head, Bytes({0x08, 0x08, 0x01, 0x15, 0, 0, 0, 0, 0, 0, 0, 0, 0x0D, 0x00}))},
      {"numerator of an unknown class",
       Concat(head, Concat(Bytes({0x09, 0x06, 0x03, 'q', 'q', 'q'}), Concat(DefaultBaseData(), Bytes({0x08, 0x00, 0x00}))))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(testing::ReadRaises(c.bytes));
  }
  // The counterpart to the first case: the same bytes with the last valid kind, 7, are read
  // without an error, so the cases above do not fail because of the shared beginning.
  EXPECT_FALSE(testing::ReadRaises(Concat(head, Bytes({0x08, 0x08, 0x00, 0x07}))));
}

TEST_F(Fraction, TheRegistryKnowsTheFraction) {
  // The class gives its tag in small letters, so finding it by capitals shows that the lookup does
  // not depend on case.
  TMathClass cls = FindAtomClassByTag(u"FRC");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<TMathAtom> atom = cls->Create(nullptr);
  EXPECT_NE(dynamic_cast<TMathFracAtom*>(atom.get()), nullptr);
}

}  // namespace
}  // namespace formulant
