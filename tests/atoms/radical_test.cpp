/*
 * Exercises the radical atom: two owned, optional parts (the radicand as Value, the index as
 * Degree) and two shift sizes, in memory and in stream form. Most tests build an atom with
 * RadicalOf, run one operation and read the parts, their owners or the shifts back. The stream
 * tests put together the expected record from kRadicalTag, the default base data and kZeroEm, so a
 * change to the layout of a record shows up as a byte difference. Each test builds its own atoms,
 * so the tests need no order among themselves.
 */
#include "atoms/kinds/radical/radical.h"

#include <gtest/gtest.h>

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
using S = TMathStyle;
using C = TMathChildType;

// What stands in front of every radical's data: the present flag 0x09, then the class tag with its
// length 3 and its letters. The base data follows it directly, then the two parts, then the two
// shifts.
const TBytes kRadicalTag = Bytes({0x09, 0x06, 0x03, 's', 'q', 'r'});
// A shift of 0 em in its stream form: the dimension kind, a Double 0, the unit em.
const TBytes kZeroEm = Bytes({0x01, 0x15, 0, 0, 0, 0, 0, 0, 0, 0, 0x0A});

// The base fixture supplies Live(), the count of test character atoms that still exist, which the
// ownership test uses to see that replaced parts are freed.
class Radical : public testing::CharAtomLeakTest {};

// Hands both parts over to a new radical. Either may be null, which leaves that slot empty;
// several tests pass a null degree to get a plain square root.
std::unique_ptr<TMathSqrtAtom> RadicalOf(std::unique_ptr<TMathAtom> AValue, std::unique_ptr<TMathAtom> ADegree) {
  auto radical = std::make_unique<TMathSqrtAtom>();
  radical->AddValue(std::move(AValue));
  radical->AddDegree(std::move(ADegree));
  return radical;
}

// A radical without a radicand has nothing to give in its place, so CanExtractBase must be false
// here; with a radicand it turns true. The atom class is the ordinary one on each of the sides 0,
// 1 and 2.
TEST_F(Radical, NewRadicalsHaveNoPartsAndZeroShifts) {
  TMathSqrtAtom radical;
  EXPECT_EQ(radical.Value(), nullptr);
  EXPECT_EQ(radical.Degree(), nullptr);
  for (const TTeXSize* shift : {&radical.LeftShift(), &radical.UpShift()}) {
    EXPECT_FALSE(shift->IsDefault()) << "0 em is a dimension, not the default kind";
    EXPECT_TRUE(shift->IsEqual(TTeXSize::GetSize(0, TSizeDimension::sdEm)));
  }
  EXPECT_EQ(radical.GetClassTag(), u"sqr");
  for (int side : {0, 1, 2}) EXPECT_EQ(radical.GetAtomClass(side), TMathAtomClass::macOrd);
  EXPECT_FALSE(radical.CanExtractBase());
}

// The Int accessors express a shift as a whole number of 1/15 em, rounded to the nearest. The
// cases rest on an em of 10 pt: 2 pt are 0.2 em, times 15 is 3. 1 ex is 0.43 em, times 15 is 6.45,
// giving 6; 0.35 em gives 5.25, so 5. The default kind has no length and counts as 0.
TEST_F(Radical, ShiftsInFifteenthsOfAnEm) {
  struct Case {
    const char* name;
    TTeXSize shift;
    int32_t steps;
  };
  const Case cases[] = {
      {"default kind", TTeXSize::Default(), 0},
      {"1 em", TTeXSize::GetSize(1, TSizeDimension::sdEm), 15},
      {"-2 em", TTeXSize::GetSize(-2, TSizeDimension::sdEm), -30},
      {"1 pt is a tenth of an em", TTeXSize::GetSize(2, TSizeDimension::sdPoint), 3},
      {"10 px at 72 per inch are 10 pt", TTeXSize::GetSize(10, TSizeDimension::sdPixel), 15},
      {"1 ex is 0.43 em", TTeXSize::GetSize(1, TSizeDimension::sdEx), 6},
      {"18 mu are an em", TTeXSize::GetSize(18, TSizeDimension::sdMu), 15},
      {"0.4 em to the nearest", TTeXSize::GetSize(0.4, TSizeDimension::sdEm), 6},
      {"0.35 em to the nearest", TTeXSize::GetSize(0.35, TSizeDimension::sdEm), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMathSqrtAtom radical;
    radical.SetLeftShift(c.shift);
    radical.SetUpShift(c.shift);
    EXPECT_EQ(radical.LeftShiftInt(), c.steps);
    EXPECT_EQ(radical.UpShiftInt(), c.steps);
  }
  TMathSqrtAtom radical;
  // The way back stores an em size, whatever unit the shift had before: 15 steps become 1 em and
  // -3 steps become -0.2 em, which must read as -3 again.
  radical.SetLeftShiftInt(15);
  EXPECT_TRUE(radical.LeftShift().IsEqual(TTeXSize::GetSize(1, TSizeDimension::sdEm)));
  EXPECT_EQ(radical.LeftShift().Value, 1.0);
  radical.SetUpShiftInt(-3);
  EXPECT_TRUE(radical.UpShift().IsEqual(TTeXSize::GetSize(-0.2, TSizeDimension::sdEm)));
  EXPECT_EQ(radical.UpShiftInt(), -3);
}

// Three ways to change a part differ in who ends up owning the old atom: Add destroys it, while
// Replace and Remove return it with its owner cleared. An owner left set on a returned atom would
// point at a radical that may be gone by then.
TEST_F(Radical, PartsAreOwnedAddedReplacedAndRemoved) {
  auto radical = RadicalOf(Char('v'), Char('3'));
  TMathAtom* v = radical->Value();
  TMathAtom* d = radical->Degree();
  EXPECT_EQ(v->GetOwner(), radical.get());
  EXPECT_EQ(d->GetOwner(), radical.get());
  // The first radicand is destroyed here, so the raw pointer v must not be used afterwards. The
  // atoms left are 'w' and '3', hence a live count of 2.
  radical->AddValue(Char('w'));
  EXPECT_EQ(Live(), 2) << "add frees what it replaces";

  // The raw pointer d stays valid after this call because oldDegree now holds the atom.
  std::unique_ptr<TMathAtom> oldDegree = radical->ReplaceDegree(Char('4'));
  EXPECT_EQ(oldDegree.get(), d);
  EXPECT_EQ(d->GetOwner(), nullptr);
  std::unique_ptr<TMathAtom> degree = radical->RemoveDegree();
  ASSERT_NE(degree, nullptr);
  EXPECT_EQ(degree->GetOwner(), nullptr);
  EXPECT_EQ(radical->Degree(), nullptr);
  // Removing from an empty slot is allowed and returns null.
  EXPECT_EQ(radical->RemoveDegree(), nullptr);

  std::unique_ptr<TMathAtom> x = Char('x');
  TMathAtom* xRaw = x.get();
  // ReplaceAtom finds the slot by the address of the old atom and takes the new one by reference,
  // so it can empty the caller's pointer on success and leave it alone on failure. Here x becomes
  // null.
  std::unique_ptr<TMathAtom> oldValue = radical->ReplaceAtom(radical->Value(), x);
  ASSERT_NE(oldValue, nullptr);
  EXPECT_EQ(oldValue->GetOwner(), nullptr);
  EXPECT_EQ(radical->Value(), xRaw);
  EXPECT_EQ(x, nullptr);
  std::unique_ptr<TMathAtom> stranger = Char('s');
  std::unique_ptr<TMathAtom> y = Char('y');
  // The first argument is no part of this radical, so nothing is replaced, null comes back and y
  // still owns its atom.
  EXPECT_EQ(radical->ReplaceAtom(stranger.get(), y), nullptr);
  EXPECT_NE(y, nullptr);
}

// The generic child interface reaches the degree through mctDegree. There is at most one, so the
// index carries no choice: the test uses both -1 and 0 for the same slot.
TEST_F(Radical, TheDegreeIsTheChildOfTypeDegree) {
  auto radical = RadicalOf(Char('v'), nullptr);
  EXPECT_FALSE(radical->HaveChild(C::mctDegree, -1));
  EXPECT_EQ(radical->GetChildCount(C::mctDegree), 0);
  EXPECT_EQ(radical->GetChild(C::mctDegree, -1), nullptr);
  EXPECT_TRUE(radical->AddChild(C::mctDegree, -1, Char('3')));
  EXPECT_TRUE(radical->HaveChild(C::mctDegree, 0));
  EXPECT_EQ(radical->GetChildCount(C::mctDegree), 1);
  EXPECT_EQ(radical->GetChild(C::mctDegree, -1), radical->Degree());
  // Script types are still served along with the degree, so the radical's own handling must not
  // hide the slots of the base atom.
  EXPECT_TRUE(radical->AddChild(C::mctSubscript, -1, Char('s')));
  EXPECT_NE(radical->GetSubscript(), nullptr);
  std::unique_ptr<TMathAtom> item = Char('i');
  // std::move only offers the atom; it is taken over just when a slot accepts it. Moving it into a
  // local before checking the type would destroy it on refusal.
  EXPECT_FALSE(radical->AddChild(C::mctItem, 0, std::move(item)));
  EXPECT_NE(item, nullptr) << "a slot the radical does not have leaves the atom with the caller";
  std::unique_ptr<TMathAtom> removed = radical->RemoveChild(C::mctDegree, -1);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->GetOwner(), nullptr);
  EXPECT_FALSE(radical->HaveChild(C::mctDegree, -1));
}

// The radicand keeps the size of the radical's style but is always cramped. The degree is always
// script-script size and is cramped only if the radical is: text style gives cramped text and
// plain script-script, cramped text gives cramped text and cramped script-script.
TEST_F(Radical, PartsTakeTheirStyles) {
  struct Case {
    S style, radicand, degree;
  };
  const Case cases[] = {
      {S::msDisplayStyle, S::msDisplayStyleCramped, S::msScriptScriptStyle},
      {S::msDisplayStyleCramped, S::msDisplayStyleCramped, S::msScriptScriptStyleCramped},
      {S::msTextStyle, S::msTextStyleCramped, S::msScriptScriptStyle},
      {S::msTextStyleCramped, S::msTextStyleCramped, S::msScriptScriptStyleCramped},
      {S::msScriptStyle, S::msScriptStyleCramped, S::msScriptScriptStyle},
      {S::msScriptStyleCramped, S::msScriptStyleCramped, S::msScriptScriptStyleCramped},
      {S::msScriptScriptStyle, S::msScriptScriptStyleCramped, S::msScriptScriptStyle},
      {S::msScriptScriptStyleCramped, S::msScriptScriptStyleCramped, S::msScriptScriptStyleCramped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    auto radical = RadicalOf(Char('v'), Char('3'));
    radical->AddSuperscript(Char('s'));
    radical->SetParentStyle(false);
    radical->SetStyle(c.style);
    EXPECT_EQ(radical->Value()->GetStyle(), c.radicand);
    EXPECT_EQ(radical->Degree()->GetStyle(), c.degree);
    // Scripts keep the base's rule (a superscript of a display atom is in script style).
    if (c.style == S::msDisplayStyle) {
      EXPECT_EQ(radical->GetSuperscript()->GetStyle(), S::msScriptStyle);
    }
  }
}

// GetExtractBase returns the radicand itself, not a copy, and reports through isChild that the
// atom is a child of the radical.
TEST_F(Radical, TheRadicandCanTakeTheRadicalsPlace) {
  auto radical = RadicalOf(Char('v'), Char('3'));
  EXPECT_TRUE(radical->CanExtractBase());
  bool isChild = false;
  EXPECT_EQ(radical->GetExtractBase(isChild), radical->Value());
  EXPECT_TRUE(isChild);
}

// The tree is a radical (*) over a list L holding v, with degree 3 and subscript b. The three
// walks have different orders, and callers may depend on them: collecting leaves out the radical
// itself and goes radicand, degree, script; the other two include it.
TEST_F(Radical, WalksAndPositions) {
  auto list = std::make_unique<TMathAtomList>();
  list->AddAtom(Char('v'));
  TMathAtom* deep = list->Item(0);
  auto radical = RadicalOf(std::move(list), Char('3'));
  radical->AddSubscript(Char('b'));
  auto codes = [](const std::vector<TMathAtom*>& atoms) {
    std::string out;
    for (TMathAtom* a : atoms) {
      auto* c = dynamic_cast<TTestCharAtom*>(a);
      out += c ? static_cast<char>(c->Code()) : (a->IsAtomList() ? 'L' : '*');
    }
    return out;
  };
  std::vector<TMathAtom*> collected;
  radical->CollectAtoms(collected);
  EXPECT_EQ(codes(collected), "Lv3b");
  std::vector<TMathAtom*> pre, post;
  // Returning false from the callback lets the walk go on, so every atom is visited.
  radical->IterateAtoms([&pre](TMathAtom* a) {
    pre.push_back(a);
    return false;
  });
  radical->IterateAtomsBottomUp([&post](TMathAtom* a) {
    post.push_back(a);
    return false;
  });
  // The top-down walk takes the script first, then the degree, then the radicand with its content.
  // Bottom-up starts at the degree, visits v before its list L, and ends with the radical.
  EXPECT_EQ(codes(pre), "*b3Lv");
  EXPECT_EQ(codes(post), "3vLb*");
  // FindChildPos accepts an atom at any depth and gives the position of the part that contains it,
  // here 1 for the radicand. GetChildPos looks at direct children and answers -1 for the same
  // atom.
  EXPECT_EQ(radical->FindChildPos(deep).X, 1);
  EXPECT_EQ(radical->GetChildPos(deep).X, -1);
  EXPECT_EQ(radical->GetChildPos(radical->Degree()).X, 0);
  EXPECT_EQ(radical->GetChildPos(radical->Value()).X, 1);
  EXPECT_EQ(radical->FindChildPos(radical->Degree()).X, 0);
}

// A missing radicand is replaced by a placeholder, since a root needs something to stand on, but a
// missing degree is a valid state and stays null. A degree that exists but is an empty list does
// become a placeholder. Whatever is put in must have the radical as owner.
TEST_F(Radical, NormalizeFillsTheRadicandButNotTheDegree) {
  struct Case {
    const char* name;
    bool value;
    bool emptyDegree;  // an empty list as degree (else none)
    bool degreeAfter;
  };
  const Case cases[] = {
      {"nothing", false, false, false},
      {"radicand only", true, false, false},
      {"empty degree", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMathSqrtAtom radical;
    if (c.value) radical.AddValue(Char('v'));
    if (c.emptyDegree) radical.AddDegree(std::make_unique<TMathAtomList>());
    radical.Normalize(false);
    ASSERT_NE(radical.Value(), nullptr);
    EXPECT_EQ(radical.Value()->IsPlaceholder(), !c.value);
    EXPECT_EQ(radical.Value()->GetOwner(), &radical);
    EXPECT_EQ(radical.Degree() != nullptr, c.degreeAfter);
    if (radical.Degree()) {
      EXPECT_TRUE(radical.Degree()->IsPlaceholder());
      EXPECT_EQ(radical.Degree()->GetOwner(), &radical);
    }
  }
}

// Both slots may be null at any time before Normalize, so each operation that passes work on to
// the parts has to check them first. A clone keeps the empty slot empty, and the record of such an
// atom can be read back.
TEST_F(Radical, ARadicalWithoutPartsSurvivesEveryOperation) {
  TMathSqrtAtom radical;
  radical.ResetStyle();
  radical.FreeInfos();
  radical.SetVariant(TMathVariant::mvBold);
  radical.TrySetVariant(TMathVariant::mvItalic, false);
  radical.SetAtomSize(TMathSize::msLarge1, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm));
  radical.TrySetAtomSize(TMathSize::msLarge2, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm));
  radical.SetLineColor(0x654321);
  bool isChild = false;
  EXPECT_EQ(radical.GetExtractBase(isChild), nullptr);
  std::vector<TMathAtom*> all;
  radical.CollectAtoms(all);
  EXPECT_TRUE(all.empty());
  EXPECT_FALSE(radical.IterateAtomsBottomUp([](TMathAtom*) { return false; }));
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(&radical);
  EXPECT_EQ(static_cast<TMathSqrtAtom*>(clone.get())->Value(), nullptr);
  EXPECT_NE(RoundTrip(radical), nullptr);
}

// A size set on the radical is passed on to the degree as well as the radicand, although the two
// differ in style.
TEST_F(Radical, VariantsAndSizesReachBothParts) {
  auto radical = RadicalOf(Char('v'), Char('3'));
  radical->SetAtomSize(TMathSize::msHuge1, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm));
  EXPECT_EQ(radical->Value()->GetAtomSize(), TMathSize::msHuge1);
  EXPECT_EQ(radical->Degree()->GetAtomSize(), TMathSize::msHuge1);
}

// The clone must hold its own parts, owned by the copy and not by the source, and keep the kind of
// each shift: 2 pt stays in points and the default kind stays default. Comparing the records
// covers the remaining data.
TEST_F(Radical, CloneCopiesPartsAndShifts) {
  auto source = RadicalOf(Char('v'), Char('3'));
  source->SetLeftShift(TTeXSize::GetSize(2, TSizeDimension::sdPoint));
  source->SetUpShift(TTeXSize::Default());
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(source.get());
  auto* copy = dynamic_cast<TMathSqrtAtom*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->LeftShift().IsEqual(TTeXSize::GetSize(2, TSizeDimension::sdPoint)));
  EXPECT_TRUE(copy->UpShift().IsDefault());
  ASSERT_NE(copy->Value(), nullptr);
  EXPECT_NE(copy->Value(), source->Value());
  EXPECT_EQ(copy->Value()->GetOwner(), copy);
  EXPECT_EQ(copy->Degree()->GetOwner(), copy);
  EXPECT_EQ(StoreRecord(copy), StoreRecord(source.get()));
}

// Both shifts travel as one 32-byte value, left first and then up, so they are read and set
// together.
TEST_F(Radical, ShiftsAreOneSimpleProperty) {
  TMathSqrtAtom radical;
  EXPECT_TRUE(radical.HasSimpleProperty(TMathAtomSimpleProperty::mspSqrtShift));
  EXPECT_FALSE(radical.HasSimpleProperty(TMathAtomSimpleProperty::mspRuleThick));
  TBytes value;
  radical.GetSimpleProperty(TMathAtomSimpleProperty::mspSqrtShift, 0, value);
  // Two 16-byte records of 0 em: the Double, unit em (10), constant (as a new size has it),
  // value type, base dimension, kind (1, dimension), three bytes without meaning.
  const int constant = static_cast<int>(TTeXSize{}.SizeEntity);
  const TBytes zeroEm = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0x0A, constant, 0, 0, 1, 0, 0, 0});
  EXPECT_EQ(value, Concat(zeroEm, zeroEm));
  const TBytes onePoint = Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 1, 0, 0, 0});
  const TBytes defaultKind = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0, 0, 0, 0, 0, 0, 0});
  // 1.0 is 0x3FF0000000000000 and is stored low byte first, so its last two bytes are 0xF0 and
  // 0x3F. The unit byte 0 is the point. In the second record the kind byte 0 makes the shift
  // default, whatever the unit says.
  radical.SetSimpleProperty(TMathAtomSimpleProperty::mspSqrtShift, 0, Concat(onePoint, defaultKind));
  EXPECT_TRUE(radical.LeftShift().IsEqual(TTeXSize::GetSize(1, TSizeDimension::sdPoint)));
  EXPECT_TRUE(radical.UpShift().IsDefault());
  radical.GetSimpleProperty(TMathAtomSimpleProperty::mspSqrtShift, 0, value);
  EXPECT_EQ(value, Concat(onePoint, defaultKind));
  // A short array changes neither shift.
  EXPECT_THROW(radical.SetSimpleProperty(TMathAtomSimpleProperty::mspSqrtShift, 0, zeroEm), EMathDebugException);
  EXPECT_TRUE(radical.LeftShift().IsEqual(TTeXSize::GetSize(1, TSizeDimension::sdPoint)));
}

// After the base data come radicand, degree, left shift and up shift. An absent part is the single
// byte 0x08 and a default shift the single byte 0x00; a dimension takes eleven bytes, as in
// kZeroEm.
TEST_F(Radical, StreamBytes) {
  struct Case {
    const char* name;
    std::unique_ptr<TMathSqrtAtom> atom;
    TBytes data;  // after the base data
  };
  std::vector<Case> cases;
  cases.push_back({"new", std::make_unique<TMathSqrtAtom>(), Concat(Bytes({0x08, 0x08}), Concat(kZeroEm, kZeroEm))});
  {
    auto radical = RadicalOf(std::make_unique<TMathPlaceholderAtom>(), std::make_unique<TMathPlaceholderAtom>());
    radical->SetLeftShift(TTeXSize::Default());
    radical->SetUpShift(TTeXSize::GetSize(-1.5, TSizeDimension::sdPoint));
    const TBytes placeholder = Concat(Concat(Bytes({0x09, 0x06, 0x03, 'p', 'l', 'h'}), DefaultBaseData()), Bytes({0x00}));
    // -1.5 is 0xBFF8000000000000.
    cases.push_back({"both parts, default left, -1.5pt up", std::move(radical),
                     Concat(Concat(placeholder, placeholder),
                            Bytes({0x00, 0x01, 0x15, 0, 0, 0, 0, 0, 0, 0xF8, 0xBF, 0x00}))});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StoreRecord(c.atom.get()), Concat(Concat(kRadicalTag, DefaultBaseData()), c.data));
    std::unique_ptr<TMathAtom> loaded = RoundTrip(*c.atom);
    auto* radical = dynamic_cast<TMathSqrtAtom*>(loaded.get());
    ASSERT_NE(radical, nullptr);
    EXPECT_TRUE(radical->LeftShift().IsEqual(c.atom->LeftShift()));
    EXPECT_TRUE(radical->UpShift().IsEqual(c.atom->UpShift()));
    // The owner is not part of the record, so loading has to set it. In the case of a new radical
    // both parts are null and are skipped.
    for (TMathAtom* part : {radical->Value(), radical->Degree()})
      if (part) {
        EXPECT_EQ(part->GetOwner(), radical);
      }
  }
}

// A radical nested in a radical checks that loading recurses, and the left shift by a font
// constant adds a size kind that the fixed byte cases do not have.
TEST_F(Radical, RichRadicalsRoundTripAndDamageIsARreadError) {
  auto inner = RadicalOf(Char('x'), nullptr);
  auto radical = RadicalOf(std::move(inner), Char('n'));
  testing::DecorateBase(*radical, Char('s'));
  radical->SetLeftShift(TTeXSize::GetEntity(0.5, TMathConst::mcRadicalKernBeforeDegree));
  std::unique_ptr<TMathAtom> loaded = RoundTrip(*radical);
  auto* copy = dynamic_cast<TMathSqrtAtom*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(dynamic_cast<TMathSqrtAtom*>(copy->Value()), nullptr);
  EXPECT_EQ(copy->Value()->GetOwner(), copy);

  // Every proper prefix of a record must raise a read error, so no part of the data may be treated
  // as optional at the end of the stream.
  testing::ExpectEveryTruncationRaises(StoreRecord(radical.get()));
  const TBytes head = Concat(kRadicalTag, DefaultBaseData());
  struct Case {
    const char* name;
    TBytes bytes;
  };
  const Case cases[] = {
      {"left shift of no known kind", Concat(head, Concat(Bytes({0x08, 0x08, 0x07}), kZeroEm))},
      {"up shift unit past the last",
       Concat(head, Concat(Concat(Bytes({0x08, 0x08}), kZeroEm), Bytes({0x01, 0x15, 0, 0, 0, 0, 0, 0, 0, 0, 0x0D})))},
      {"up shift that is not a Double",
       Concat(head, Concat(Concat(Bytes({0x08, 0x08}), kZeroEm), Bytes({0x01, 0x02, 0x01, 0x0A})))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(testing::ReadRaises(c.bytes));
  }
  // The undamaged form of the same hand-built bytes must read. This shows that the cases above
  // fail because of their one wrong field and not because of the head they share.
  EXPECT_FALSE(testing::ReadRaises(Concat(head, Concat(Bytes({0x08, 0x08}), Concat(kZeroEm, kZeroEm)))));
}

// The tag is looked up without regard to case: "Sqr" finds the class whose own tag is "sqr".
TEST_F(Radical, TheRegistryKnowsTheRadical) {
  TMathClass cls = FindAtomClassByTag(u"Sqr");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<TMathAtom> atom = cls->Create(nullptr);
  EXPECT_NE(dynamic_cast<TMathSqrtAtom*>(atom.get()), nullptr);
}

}  // namespace
}  // namespace formulant
