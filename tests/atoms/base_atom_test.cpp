/*
 * Pins down how a wrapper atom treats the one optional base it holds beside its scripts: who owns
 * it, how it is normalized, what the wrapper answers on its behalf, and how walks, commands,
 * copies and records pass through it. Most tests attach single-character atoms and recognise them
 * later by character code, so a lost or misplaced child shows up as a wrong letter. Raw pointers
 * taken before a move serve to compare identity afterwards. The live counter of TTestCharAtom is
 * static, so it is compared with a value read beforehand.
 */
#include "atoms/kinds/base_atom/base_atom.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "atoms/core/atom_registry.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "tests/support/atom_records.h"
#include "tests/support/leak_check.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Char;
using testing::TTestCharAtom;
using testing::TTestRunAtom;

class BaseAtom : public testing::CharAtomLeakTest {};

// Builds a character whose class is set to macOp by hand, so a test using it does not depend on
// how its code would be classified.
std::unique_ptr<TMathAtom> OpChar(uint32_t code) {
  auto atom = std::make_unique<TTestCharAtom>(nullptr, code);
  atom->SetAtomClassForTest(TMathAtomClass::macOp);
  return atom;
}

// Every wrapper kind, new and without a base.
std::vector<std::function<std::unique_ptr<TMathBaseAtom>()>> AllWrapperKinds() {
  // These are factories, not atoms, because each normalization case consumes a fresh wrapper. A
  // new wrapper kind has to be added here by hand to be covered by that test.
  return {
      [] { return std::make_unique<TMathBaseAtom>(); },
      [] { return std::make_unique<TMathSpecialClassAtom>(); },
      [] { return std::make_unique<TMathPhantomAtom>(); },
      [] { return std::make_unique<TMathSmashAtom>(); },
      [] { return std::make_unique<TMathVCenterAtom>(); },
      [] { return std::make_unique<TMathOverlapAtom>(); },
      [] { return std::make_unique<TMathRaiseLowerAtom>(); },
      [] { return std::make_unique<TMathMoveCommandAtom>(); },
      [] { return std::make_unique<TMathResizeBoxAtom>(); },
  };
}

TEST_F(BaseAtom, AWrapperWithoutABaseIsAnOrdinaryEmptyAtom) {
  TMathBaseAtom wrapper;
  EXPECT_EQ(wrapper.GetBase(), nullptr);
  // With no base to take the answers from, the wrapper falls back to fixed neutral ones: macOrd,
  // false, mvDefault and null.
  EXPECT_EQ(wrapper.GetAtomClass(0), TMathAtomClass::macOrd);
  EXPECT_FALSE(wrapper.CanExtractBase());
  EXPECT_FALSE(wrapper.IsBreakAlignOperator());
  EXPECT_EQ(wrapper.GetVariant(), TMathVariant::mvDefault);
  bool isChild = false;
  EXPECT_EQ(wrapper.GetExtractBase(isChild), nullptr);
  // No child slot of the base kind beyond the scripts.
  EXPECT_EQ(wrapper.GetChildCount(TMathChildType::mctDegree), 0);
  // A slot the wrapper does not have is refused by returning false. The rejected atom is a
  // temporary, so it is gone by the end of the statement.
  EXPECT_FALSE(wrapper.AddChild(TMathChildType::mctUnder, -1, Char('u')));
}

TEST_F(BaseAtom, NormalizeGivesEveryWrapperABase) {
  // The base is produced by a function because AddBase takes ownership and each case is repeated
  // for nine wrapper kinds, giving 36 runs. The check receives the base as it stands after
  // Normalize.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TMathAtom>()> base;
    std::function<void(TMathAtom*)> check;
  };
  const Case cases[] = {
      {"no base becomes a placeholder", [] { return nullptr; },
       [](TMathAtom* b) {
         EXPECT_TRUE(b->IsPlaceholder());
         EXPECT_FALSE(b->HaveScripts());
       }},
      {"an empty list becomes a placeholder carrying its scripts",
       [] {
         auto list = std::make_unique<TMathAtomList>();
         list->AddSuperscript(Char('s'));
         return list;
       },
       [](TMathAtom* b) {
         EXPECT_TRUE(b->IsPlaceholder());
         ASSERT_NE(b->GetSuperscript(), nullptr);
         EXPECT_EQ(b->GetSuperscript()->GetCharCode(), uint32_t{'s'});
         // The superscript was first attached to the list, so moving it must also redirect its
         // owner; otherwise it would still point at the list that was replaced.
         EXPECT_EQ(b->GetSuperscript()->GetOwner(), b);
       }},
      {"a splittable run becomes its characters",
       [] { return std::make_unique<TTestRunAtom>(nullptr, u"ab"); },
       [](TMathAtom* b) {
         EXPECT_TRUE(b->IsAtomList());
         EXPECT_EQ(b->GetChildCount(TMathChildType::mctItem), 2);
       }},
      {"a single character stays", [] { return Char('x'); },
       [](TMathAtom* b) { EXPECT_EQ(b->GetCharCode(), uint32_t{'x'}); }},
  };
  for (const Case& c : cases) {
    for (const auto& make : AllWrapperKinds()) {
      std::unique_ptr<TMathBaseAtom> wrapper = make();
      const std::u16string_view tag = wrapper->GetClassTag();
      SCOPED_TRACE(::testing::Message() << c.name << " in " << std::string(tag.begin(), tag.end()));
      // The first case passes null here, which AddBase must accept and which leaves the wrapper
      // without a base.
      wrapper->AddBase(c.base());
      wrapper->Normalize(false);
      // Fetched only after Normalize, which may put a different atom in the slot; a pointer taken
      // earlier could dangle.
      TMathAtom* base = wrapper->GetBase();
      ASSERT_NE(base, nullptr);
      EXPECT_EQ(base->GetOwner(), wrapper.get());
      EXPECT_TRUE(wrapper->CanExtractBase());
      c.check(base);
    }
  }
}

TEST_F(BaseAtom, NormalizeReachesTheScriptsAndTheBaseItself) {
  TMathBaseAtom wrapper;
  wrapper.AddSubscript(std::make_unique<TMathAtomList>());
  auto inner = std::make_unique<TMathBaseAtom>();
  TMathBaseAtom* innerRaw = inner.get();
  wrapper.AddBase(std::move(inner));
  wrapper.Normalize(false);
  ASSERT_NE(wrapper.GetSubscript(), nullptr);
  EXPECT_TRUE(wrapper.GetSubscript()->IsPlaceholder());
  // A wrapper with an empty slot is not itself an empty atom to be replaced: the same object stays
  // and just its missing base is filled in. The ASSERT also guards the uses of innerRaw below,
  // which would dangle if the object had been replaced.
  ASSERT_EQ(wrapper.GetBase(), innerRaw);
  ASSERT_NE(innerRaw->GetBase(), nullptr);
  EXPECT_TRUE(innerRaw->GetBase()->IsPlaceholder());
}

TEST_F(BaseAtom, AddFreesReplaceHandsOver) {
  TMathBaseAtom wrapper;
  const int live = TTestCharAtom::LiveCount;
  wrapper.AddBase(Char('a'));
  wrapper.AddBase(Char('b'));
  // Two atoms were created since the count was taken, so live + 1 means that exactly one of them
  // has been destroyed.
  EXPECT_EQ(TTestCharAtom::LiveCount, live + 1) << "the first base was freed";
  ASSERT_EQ(wrapper.GetBase()->GetCharCode(), uint32_t{'b'});
  EXPECT_EQ(wrapper.GetBase()->GetOwner(), &wrapper);

  std::unique_ptr<TMathAtom> old = wrapper.ReplaceBase(Char('c'));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->GetCharCode(), uint32_t{'b'});
  EXPECT_EQ(old->GetOwner(), nullptr);
  EXPECT_EQ(wrapper.GetBase()->GetOwner(), &wrapper);

  // Replacing the base with itself changes nothing.
  TMathAtom* base = wrapper.GetBase();
  // For a moment two owning pointers hold the same atom. ReplaceBase must recognise it and give up
  // the second ownership without deleting, or the atom would be destroyed twice. The null result
  // says that nothing was displaced.
  std::unique_ptr<TMathAtom> same(base);
  EXPECT_EQ(wrapper.ReplaceBase(std::move(same)), nullptr);
  EXPECT_EQ(wrapper.GetBase(), base);

  // ReplaceAtom finds the base as well as the scripts.
  wrapper.AddSuperscript(Char('s'));
  TMathAtom* sup = wrapper.GetSuperscript();
  std::unique_ptr<TMathAtom> newBase = Char('d');
  // The replacement is passed by reference and is emptied only when the swap succeeds. The
  // displaced atom comes back to the caller, which keeps the raw pointer base valid for the
  // comparison below.
  std::unique_ptr<TMathAtom> replaced = wrapper.ReplaceAtom(base, newBase);
  EXPECT_EQ(replaced.get(), base);
  EXPECT_EQ(newBase, nullptr);
  EXPECT_EQ(wrapper.GetBase()->GetCharCode(), uint32_t{'d'});
  std::unique_ptr<TMathAtom> newSup = Char('t');
  std::unique_ptr<TMathAtom> replacedSup = wrapper.ReplaceAtom(sup, newSup);
  EXPECT_EQ(replacedSup.get(), sup);
  EXPECT_EQ(wrapper.GetSuperscript()->GetCharCode(), uint32_t{'t'});
  std::unique_ptr<TMathAtom> stranger = Char('z');
  TMathAtom* strangerRaw = stranger.get();
  std::unique_ptr<TMathAtom> nothing = Char('n');
  EXPECT_EQ(wrapper.ReplaceAtom(strangerRaw, nothing), nullptr);
  EXPECT_NE(nothing, nullptr) << "a refused replacement stays with the caller";
}

TEST_F(BaseAtom, ClassLimitsAndBreakAlignComeFromTheBase) {
  struct Case {
    TMathStyle style;
    TMathLimitsPosition own;
    TMathLimitsPosition limits;
    TMathLimitsPosition staticLimits;
  };
  using L = TMathLimitsPosition;
  // With mlpDefault the position follows the style: over in display style, after in text style.
  // The static position ignores the style and stays at mlpAfter in both rows. An explicit setting
  // on the wrapper wins in both columns, as in the last row, where mlpOver holds even in text
  // style.
  const Case cases[] = {
      {TMathStyle::msDisplayStyle, L::mlpDefault, L::mlpOver, L::mlpAfter},
      {TMathStyle::msTextStyle, L::mlpDefault, L::mlpAfter, L::mlpAfter},
      {TMathStyle::msDisplayStyle, L::mlpAfter, L::mlpAfter, L::mlpAfter},
      {TMathStyle::msTextStyle, L::mlpOver, L::mlpOver, L::mlpOver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "style " << int(c.style) << ", own limits " << int(c.own));
    TMathBaseAtom wrapper;
    wrapper.SetParentStyle(false);
    wrapper.SetStyle(c.style);
    wrapper.SetLimits(c.own);
    wrapper.AddBase(OpChar(0x2211));
    // The wrapper was given no class of its own and would report macOrd without a base, so macOp
    // comes from the base.
    EXPECT_EQ(wrapper.GetAtomClass(0), TMathAtomClass::macOp);
    EXPECT_EQ(wrapper.GetLimitsPosition(), c.limits);
    EXPECT_EQ(wrapper.GetStaticLimitsPosition(), c.staticLimits);
  }
  // Around a special class of relation, the wrapper counts as a break-align operator too.
  TMathBaseAtom outer;
  auto rel = TMathSpecialClassAtom::CreateAtom(nullptr, TMathAtomClass::macRel);
  rel->AddBase(Char('='));
  outer.AddBase(std::move(rel));
  // The answer passes through two levels: the inner atom is given macRel explicitly, and the plain
  // outer wrapper reports it as its own.
  EXPECT_TRUE(outer.IsBreakAlignOperator());
  EXPECT_EQ(outer.GetAtomClass(1), TMathAtomClass::macRel);
}

TEST_F(BaseAtom, WalksVisitTheBaseInItsPlace) {
  TMathBaseAtom wrapper;
  auto base = Char('b');
  base->AddSubscript(Char('c'));
  wrapper.AddBase(std::move(base));
  wrapper.AddSuperscript(Char('s'));
  wrapper.AddPreSubscript(Char('p'));
  // Turns a visiting order into a string. The wrapper has character code 0 and is written as W, so
  // its own place in a walk is visible too.
  auto codes = [](const std::vector<TMathAtom*>& atoms) {
    std::string out;
    for (TMathAtom* a : atoms) out += a->GetCharCode() ? static_cast<char>(a->GetCharCode()) : 'W';
    return out;
  };
  std::vector<TMathAtom*> collected;
  wrapper.CollectAtoms(collected);
  // CollectAtoms leaves the wrapper out and takes the base with its subscript first, then the
  // superscript and the pre-subscript.
  EXPECT_EQ(codes(collected), "bcsp");
  std::vector<TMathAtom*> pre;
  wrapper.IterateAtoms([&](TMathAtom* a) {
    pre.push_back(a);
    return false;
  });
  // Top down, an atom comes before its children, and the wrapper's scripts come before its base:
  // W, then p and s, then b followed by its own subscript c.
  EXPECT_EQ(codes(pre), "Wpsbc");
  std::vector<TMathAtom*> post;
  wrapper.IterateAtomsBottomUp([&](TMathAtom* a) {
    post.push_back(a);
    return false;
  });
  // The bottom-up walk is the exact mirror of the top-down one, so a child is visited before its
  // owner and the wrapper comes last.
  EXPECT_EQ(codes(post), "cbspW");
  // A stop inside the base ends the walk there.
  int calls = 0;
  EXPECT_TRUE(wrapper.IterateAtoms([&](TMathAtom* a) {
    ++calls;
    return a->GetCharCode() == 'b';
  }));
  // W, p, s and b are visited. Returning true at b stops the walk before c and is passed on as the
  // result of IterateAtoms.
  EXPECT_EQ(calls, 4);
}

TEST_F(BaseAtom, CommandsReachTheBase) {
  TMathBaseAtom wrapper;
  wrapper.AddBase(Char('x'));
  wrapper.AddSuperscript(Char('s'));
  wrapper.SetAtomSize(TMathSize::msLarge1, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm));
  EXPECT_EQ(wrapper.GetAtomSize(), TMathSize::msLarge1);
  EXPECT_EQ(wrapper.GetBase()->GetAtomSize(), TMathSize::msLarge1);
  EXPECT_EQ(wrapper.GetSuperscript()->GetAtomSize(), TMathSize::msLarge1);

  wrapper.GetBase()->SetAtomSize(TMathSize::msSmall, {});
  wrapper.TrySetAtomSize(TMathSize::msTiny1, {});
  EXPECT_EQ(wrapper.GetBase()->GetAtomSize(), TMathSize::msSmall) << "a base with its own size keeps it";

  // The base's style comes from the wrapper's.
  wrapper.SetParentStyle(false);
  wrapper.SetStyle(TMathStyle::msScriptStyle);
  // Passes the wrapper's style down again after the change: the base takes msScriptStyle
  // unchanged, while the superscript goes one step smaller to msScriptScriptStyle.
  wrapper.ResetStyle();
  EXPECT_EQ(wrapper.GetBase()->GetStyle(), TMathStyle::msScriptStyle);
  EXPECT_EQ(wrapper.GetSuperscript()->GetStyle(), TMathStyle::msScriptScriptStyle);

  (void)wrapper.GetViewInfo();
  (void)wrapper.GetBase()->GetEditInfo();
  // The two getters above are called just to bring a view info on the wrapper and an edit info on
  // the base into being. FreeInfos must drop both, so it has to reach into the base.
  wrapper.FreeInfos();
  EXPECT_FALSE(wrapper.HasViewInfo());
  EXPECT_FALSE(wrapper.GetBase()->HasEditInfo());
}

TEST_F(BaseAtom, AssignCopiesTheBaseOnlyFromAWrapper) {
  TMathBaseAtom source;
  source.AddBase(Char('a'));
  source.SetParentColor(false);
  source.SetColor(0x123456);

  TMathBaseAtom target;
  target.AddBase(Char('t'));
  TTestCharAtom plain(nullptr, 'p');
  plain.SetParentColor(false);
  plain.SetColor(0x654321);
  // The source is not a wrapper, so the shared properties such as the color are taken over while
  // the base slot is left alone.
  target.Assign(plain);
  EXPECT_EQ(target.Color(), 0x654321);
  ASSERT_NE(target.GetBase(), nullptr);
  EXPECT_EQ(target.GetBase()->GetCharCode(), uint32_t{'t'}) << "a plain source leaves the base";

  target.Assign(source);
  EXPECT_EQ(target.Color(), 0x123456);
  ASSERT_NE(target.GetBase(), nullptr);
  EXPECT_NE(target.GetBase(), source.GetBase());
  EXPECT_EQ(target.GetBase()->GetCharCode(), uint32_t{'a'});
  EXPECT_EQ(target.GetBase()->GetOwner(), &target);

  TMathBaseAtom empty;
  // Unlike the plain character above, this source is a wrapper, so its missing base is copied as
  // well and the old one is removed.
  target.Assign(empty);
  EXPECT_EQ(target.GetBase(), nullptr) << "a wrapper without a base gives none";

  // Assigning from the wrapper's own base works on a copy.
  TMathBaseAtom outer;
  auto inner = std::make_unique<TMathBaseAtom>();
  inner->AddBase(Char('i'));
  outer.AddBase(std::move(inner));
  // The source is owned by the target, and replacing the target's base destroys it. The inner base
  // must therefore be cloned before the old one is let go. Afterwards outer holds the character i
  // directly, one level less than before.
  outer.Assign(*outer.GetBase());
  ASSERT_NE(outer.GetBase(), nullptr);
  EXPECT_EQ(outer.GetBase()->GetCharCode(), uint32_t{'i'});

  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(&source);
  ASSERT_NE(dynamic_cast<TMathBaseAtom*>(clone.get()), nullptr);
  EXPECT_EQ(static_cast<TMathBaseAtom*>(clone.get())->GetBase()->GetCharCode(), uint32_t{'a'});
}

TEST_F(BaseAtom, TheBaseIsOneRecordAfterTheBaseData) {
  TMathBaseAtom wrapper;
  // Without a base: the base data and an absent record.
  EXPECT_EQ(testing::StoreDataOf(wrapper), testing::Concat({testing::kDefaultBaseData, testing::Bytes({0x08})}));
  // The reported size has to match the bytes written: one for the absent record and 18 for the
  // base data.
  EXPECT_EQ(wrapper.SizeOfData(), 19u);
  std::unique_ptr<TMathAtom> copy = testing::RoundTrip(wrapper);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(static_cast<TMathBaseAtom*>(copy.get())->GetBase(), nullptr);

  // With a base that is itself a wrapper with a base and a script.
  auto inner = std::make_unique<TMathBaseAtom>();
  inner->AddBase(Char('q'));
  inner->AddSuperscript(Char('2'));
  wrapper.AddBase(std::move(inner));
  // Read through the wrapper because inner was emptied by the move. These bytes already contain
  // the inner base and script, so the expected record below nests one level deeper.
  const TBytes innerData = testing::StoreDataOf(*wrapper.GetBase());
  EXPECT_EQ(testing::StoreDataOf(wrapper), testing::Concat({testing::kDefaultBaseData, testing::Record(u"bas", innerData)}));
  copy = testing::RoundTrip(wrapper);
  ASSERT_NE(copy, nullptr);
  auto* innerCopy = dynamic_cast<TMathBaseAtom*>(static_cast<TMathBaseAtom*>(copy.get())->GetBase());
  ASSERT_NE(innerCopy, nullptr);
  // Owners are not part of the expected bytes, so reading has to link the new base to the new
  // wrapper.
  EXPECT_EQ(innerCopy->GetOwner(), copy.get());
  EXPECT_EQ(innerCopy->GetBase()->GetCharCode(), uint32_t{'q'});
  EXPECT_EQ(innerCopy->GetSuperscript()->GetCharCode(), uint32_t{'2'});
}

}  // namespace
}  // namespace formulant
