/*
 * Exercises the fence atom: its delimiters, separators and item slots, its stored bytes, and the
 * grouping of loose delimiters in a row into fences. The first half builds fences by hand with
 * FenceOf and reads them back through Items, a one-letter-per-slot picture, while ExpectOwnedItems
 * checks the owner links. The stream tests compare exact bytes, reload them, and then spoil one
 * part of a record at a time. The second half turns a short text into a row with Row, runs
 * GroupDelimiters or Normalize on it, and compares the tree as text through Shape. An empty item
 * slot is legal throughout and comes up in many of the tests, so code that walks items has to
 * expect null.
 */
#include "atoms/kinds/fenced/fenced.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/space/space.h"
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
using C = TMathChildType;
using P = TMathAtomSimpleProperty;
using K = TMathAtomClass;

// The bytes a stored fence opens with; the base data and then the fence's own fields follow. The
// spelling is the class tag "fen", so a change of tag breaks the stream tests as well.
const TBytes kFencedTag = Bytes({0x09, 0x06, 0x03, 'f', 'e', 'n'});
// A complete stored placeholder with default base data. StreamBytes appends it as it stands
// wherever a fence holds a placeholder item.
const TBytes kPlaceholderRecord = Concat(Concat(Bytes({0x09, 0x06, 0x03, 'p', 'l', 'h'}), DefaultBaseData()), Bytes({0x00}));

class Fenced : public testing::CharAtomLeakTest {};

// A fence around one-character items, one per letter of AItems.
std::unique_ptr<TMathFencedAtom> FenceOf(std::string_view AItems) {
  auto fence = std::make_unique<TMathFencedAtom>();
  // EXPECT rather than ASSERT, because ASSERT returns void from the enclosing function and cannot
  // be used in one that returns a pointer.
  for (char c : AItems) EXPECT_TRUE(fence->AddAtom(Char(static_cast<uint32_t>(c))));
  return fence;
}

// The items as letters; "-" for an empty slot, "#" for a placeholder, "L" for a list.
std::string Items(const TMathFencedAtom& AFence) {
  std::string out;
  for (int32_t i = 0; i < AFence.Count(); ++i) {
    const TMathAtom* item = AFence.Item(i);
    // Null has to be ruled out first: dynamic_cast passes a null pointer through as null, and the
    // IsPlaceholder call further down would then dereference it.
    if (!item)
      out += '-';
    else if (auto* c = dynamic_cast<const TTestCharAtom*>(item))
      out += static_cast<char>(c->Code());
    else if (item->IsPlaceholder())
      out += '#';
    else if (item->IsAtomList())
      out += 'L';
    else
      out += '?';
  }
  return out;
}

// Checks that each filled slot points back at this fence. Empty slots are skipped, and lists or
// fences inside an item are not followed, so a nested fence needs its own call.
void ExpectOwnedItems(const TMathFencedAtom& AFence) {
  for (int32_t i = 0; i < AFence.Count(); ++i)
    if (AFence.Item(i)) {
      EXPECT_EQ(AFence.Item(i)->GetOwner(), &AFence) << "item " << i;
    }
}

// Pins the defaults that other tests build on: the "new" case of StreamBytes stores exactly these
// values, and the grouping and copying tests rely on their own values differing from them.
TEST_F(Fenced, NewFencesAreParenthesesWithABar) {
  TMathFencedAtom fence;
  EXPECT_EQ(fence.LeftDelimiter(), 0x28u);
  EXPECT_EQ(fence.RightDelimiter(), 0x29u);
  EXPECT_EQ(fence.Separators(), std::vector<uint32_t>{0x7C});
  EXPECT_EQ(fence.Separator(), 0x7Cu);
  EXPECT_EQ(fence.SeparatorClass(), K::macFence);
  EXPECT_EQ(fence.DelimiterSize(), TDelimiterSizeType::dstNormal);
  EXPECT_EQ(fence.CustomSize(), TOperatorSize::osNormal);
  EXPECT_TRUE(fence.CustomSizeEx().IsEqual(TTeXSize::GetSize(1, TSizeDimension::sdEm)));
  EXPECT_EQ(fence.Count(), 0);
  EXPECT_EQ(fence.GetClassTag(), u"fen");
  EXPECT_FALSE(fence.CanExtractBase());
}

TEST_F(Fenced, EachGapTakesItsSeparatorOrTheLast) {
  struct Case {
    std::vector<uint32_t> separators;
    int32_t gap;
    uint32_t expected;
  };
  // A gap beyond the list takes the last separator, so {',', ';'} at gap 2 gives ';', and so does
  // gap -1. An empty list gives 0. A stored 0 is a separator in its own right: {0, ';'} at gap 0
  // gives 0 and does not move on to ';'.
  const Case cases[] = {
      {{}, 0, 0},         {{}, 3, 0},           {{','}, 0, ','},      {{','}, 5, ','},
      {{',', ';'}, 0, ','}, {{',', ';'}, 1, ';'}, {{',', ';'}, 2, ';'}, {{',', ';'}, -1, ';'},
      {{0, ';'}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.separators.size() << " separators, gap " << c.gap);
    TMathFencedAtom fence;
    fence.SetSeparators(c.separators);
    EXPECT_EQ(fence.GetSeparatorAt(c.gap), c.expected);
  }
  TMathFencedAtom fence;
  fence.SetSeparators({',', ';'});
  // The single-value view reads the last separator and writes by replacing the whole list, so
  // after SetSeparator(':') both earlier entries are gone. With an empty list it reads 0.
  EXPECT_EQ(fence.Separator(), static_cast<uint32_t>(';'));
  fence.SetSeparator(':');
  EXPECT_EQ(fence.Separators(), std::vector<uint32_t>{':'});
  fence.SetSeparators({});
  EXPECT_EQ(fence.Separator(), 0u);
}

TEST_F(Fenced, ItemsAreOwnedInsertedAndRemoved) {
  auto fence = FenceOf("ac");
  EXPECT_TRUE(fence->InsertAtom(1, Char('b')));
  // At this point the fence holds "abc", so index 3 equals the count and the insertion appends.
  EXPECT_TRUE(fence->InsertAtom(3, Char('d')));
  EXPECT_EQ(Items(*fence), "abcd");
  ExpectOwnedItems(*fence);

  struct Refusal {
    const char* name;
    int32_t index;
    bool nullAtom;
  };
  // The fence holds four items here, so index 4 would still append and 5 is the first index
  // refused.
  const Refusal refusals[] = {{"index past the end", 5, false}, {"negative index", -1, false}, {"nothing", 0, true}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    std::unique_ptr<TMathAtom> atom = r.nullAtom ? nullptr : Char('z');
    // std::move only offers the atom. InsertAtom takes it by reference and leaves it alone when it
    // refuses, which is why the pointer can be inspected afterwards.
    EXPECT_FALSE(fence->InsertAtom(r.index, std::move(atom)));
    EXPECT_EQ(atom == nullptr, r.nullAtom) << "a refused atom stays with the caller";
    EXPECT_EQ(Items(*fence), "abcd");
  }
  // An atom that holds the fence cannot become its item.
  auto holder = std::make_unique<TMathAtomList>();
  // The list takes over the fence in the next step, so the test keeps a plain pointer to go on
  // using it.
  TMathFencedAtom* raw = fence.get();
  holder->AddAtom(std::move(fence));
  // The holder is moved into a base-class pointer first. Passing the list pointer directly would
  // convert it into a temporary, and a refused atom would be destroyed with that temporary.
  std::unique_ptr<TMathAtom> holderAtom = std::move(holder);
  EXPECT_FALSE(raw->AddAtom(std::move(holderAtom)));
  // ASSERT, since holderAtom owns the list that owns the fence: if it had been lost, raw would
  // dangle in the lines below.
  ASSERT_NE(holderAtom, nullptr);

  std::unique_ptr<TMathAtom> removed = raw->RemoveAtom(1);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->GetOwner(), nullptr);
  // Removal closes the gap, unlike replacing an item with nothing, which keeps an empty slot.
  // Index 3 was 'd' before and is past the end now.
  EXPECT_EQ(Items(*raw), "acd");
  EXPECT_EQ(raw->RemoveAtom(3), nullptr);
  EXPECT_EQ(raw->RemoveAtom(-1), nullptr);
  EXPECT_EQ(Items(*raw), "acd");
}

// The generic child interface must agree with the item methods. For items, index -1 is accepted
// when the fence has some, while -2 and an index equal to the count are not. AddChild at 0 inserts
// ahead of what is there instead of replacing it.
TEST_F(Fenced, ItemsAreChildrenOfTypeItem) {
  auto fence = FenceOf("ab");
  EXPECT_TRUE(fence->HaveChild(C::mctItem, -1));
  EXPECT_TRUE(fence->HaveChild(C::mctItem, 1));
  EXPECT_FALSE(fence->HaveChild(C::mctItem, 2));
  EXPECT_FALSE(fence->HaveChild(C::mctItem, -2));
  EXPECT_EQ(fence->GetChild(C::mctItem, 0), fence->Item(0));
  EXPECT_EQ(fence->GetChild(C::mctItem, 7), nullptr);
  EXPECT_EQ(fence->GetChildCount(C::mctItem), 2);
  EXPECT_TRUE(fence->AddChild(C::mctItem, 0, Char('z')));
  EXPECT_EQ(Items(*fence), "zab");
  std::unique_ptr<TMathAtom> z = fence->RemoveChild(C::mctItem, 0);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->GetOwner(), nullptr);
  EXPECT_TRUE(fence->AddChild(C::mctSuperscript, -1, Char('s')));
  EXPECT_EQ(fence->GetChild(C::mctSuperscript, -1), fence->GetSuperscript());
  EXPECT_EQ(fence->GetChildCount(C::mctSuperscript), 1);
  EXPECT_EQ(fence->GetChildCount(C::mctDegree), 0);
  // An empty slot is no child.
  std::unique_ptr<TMathAtom> none;
  // ReplaceAtom takes its second argument by reference, so a named empty pointer stands for
  // nothing. The slot survives: HaveChild is false for it, yet the child count stays 2 because it
  // counts slots, not atoms.
  std::unique_ptr<TMathAtom> a = fence->ReplaceAtom(fence->Item(0), none);
  EXPECT_FALSE(fence->HaveChild(C::mctItem, 0));
  EXPECT_EQ(fence->GetChildCount(C::mctItem), 2);
}

TEST_F(Fenced, ReplaceAtomDetachesItemsAndScripts) {
  auto fence = FenceOf("ab");
  fence->AddSubscript(Char('s'));
  TMathAtom* a = fence->Item(0);
  std::unique_ptr<TMathAtom> x = Char('x');
  // On success ownership crosses over in one call: the old atom comes back without an owner, and x
  // is emptied because the fence now holds its atom.
  std::unique_ptr<TMathAtom> old = fence->ReplaceAtom(a, x);
  EXPECT_EQ(old.get(), a);
  EXPECT_EQ(a->GetOwner(), nullptr);
  EXPECT_EQ(x, nullptr);
  EXPECT_EQ(Items(*fence), "xb");
  ExpectOwnedItems(*fence);

  TMathAtom* s = fence->GetSubscript();
  std::unique_ptr<TMathAtom> y = Char('y');
  // The returned script is destroyed at the end of this statement, so s must not be used after it.
  // The next line asks the fence for its subscript afresh.
  EXPECT_EQ(fence->ReplaceAtom(s, y).get() != nullptr, true);
  EXPECT_EQ(fence->GetSubscript()->GetOwner(), fence.get());

  // An atom the fence does not hold, or the item itself, changes nothing.
  std::unique_ptr<TMathAtom> stranger = Char('q');
  std::unique_ptr<TMathAtom> z = Char('z');
  // A failed lookup returns null and leaves z filled, so the caller still owns the atom that was
  // offered.
  EXPECT_EQ(fence->ReplaceAtom(stranger.get(), z), nullptr);
  EXPECT_NE(z, nullptr);
  // This makes a second owner for an atom the fence already holds. ReplaceAtom has to let go of it
  // and leave self null; if self kept the pointer, the item would be deleted twice when the test
  // ends.
  std::unique_ptr<TMathAtom> self(fence->Item(1));
  EXPECT_EQ(fence->ReplaceAtom(fence->Item(1), self), nullptr);
  EXPECT_EQ(self, nullptr);
  EXPECT_EQ(Items(*fence), "xb");

  // Nothing in place of an item leaves its slot empty.
  std::unique_ptr<TMathAtom> none;
  std::unique_ptr<TMathAtom> b = fence->ReplaceAtom(fence->Item(1), none);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Items(*fence), "x-");
}

// Each sizing setter is handed a delimiter class, but a fence goes on reporting dcNotDefine. The
// class matters for loose operators, which is where the grouping tests use it.
TEST_F(Fenced, SizingSettersClearTheDelimiterClass) {
  struct Case {
    const char* name;
    int setter;  // 0 stretch, 1 match, 2 custom
    TOperatorSize customSize;
    TDelimiterSizeType expected;
    bool takesSizeEx;
  };
  const Case cases[] = {
      {"stretch", 0, TOperatorSize::osNormal, TDelimiterSizeType::dstStretch, false},
      {"match", 1, TOperatorSize::osNormal, TDelimiterSizeType::dstMatch, false},
      {"big step", 2, TOperatorSize::osLarge3, TDelimiterSizeType::dstCustomSize, false},
      {"custom size", 2, TOperatorSize::osCustom, TDelimiterSizeType::dstCustomSize, true},
  };
  // Three points differs from the default of 1 em, so comparing with it shows whether the setter
  // took the size. It is taken for osCustom and ignored for a named step such as osLarge3.
  const TTeXSize size = TTeXSize::GetSize(3, TSizeDimension::sdPoint);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMathFencedAtom fence;
    // Every case starts from a stretched fence, so the match and custom cases have to replace a
    // sizing that is already set.
    fence.SetStretchDelimiter(TDelimiterClass::dcLeft);
    ASSERT_EQ(fence.GetDelimiterClass(), TDelimiterClass::dcNotDefine);
    switch (c.setter) {
      case 0: fence.SetStretchDelimiter(TDelimiterClass::dcRight); break;
      case 1: fence.SetMatchDelimiter(TDelimiterClass::dcMiddle); break;
      default: fence.SetCustomSizeDelimiter(c.customSize, size, TDelimiterClass::dcLeft); break;
    }
    EXPECT_EQ(fence.DelimiterSize(), c.expected);
    EXPECT_EQ(fence.GetDelimiterClass(), TDelimiterClass::dcNotDefine);
    if (c.setter == 2) {
      EXPECT_EQ(fence.CustomSize(), c.customSize);
    }
    EXPECT_EQ(fence.CustomSizeEx().IsEqual(size), c.takesSizeEx);
  }
}

TEST_F(Fenced, AtomClassAtTheEdges) {
  struct Case {
    const char* name;
    bool left, right;
    const char* items;  // letters; 'b' is a binary sign, 'r' a relation, '-' an empty slot
    bool scripts;
    K whole, leftEdge, rightEdge;
  };
  // Argument 0 asks for the class of the whole, 1 for the left edge and 2 for the right edge. An
  // edge with a delimiter is open or close; without one it takes the class of the outermost item
  // on that side. For "left only" with items "br" that gives open on the left and the relation 'r'
  // on the right. With no atom at the edge the answer is macOrd, and a script makes the whole
  // fence macOrd at both edges.
  const Case cases[] = {
      {"both delimiters", true, true, "br", false, K::macOrd, K::macOpen, K::macClose},
      {"no delimiters", false, false, "br", false, K::macOrd, K::macBin, K::macRel},
      {"left only", true, false, "br", false, K::macOrd, K::macOpen, K::macRel},
      {"no delimiters, no items", false, false, "", false, K::macOrd, K::macOrd, K::macOrd},
      {"no delimiters, empty slots", false, false, "-", false, K::macOrd, K::macOrd, K::macOrd},
      {"scripts", true, true, "br", true, K::macOrd, K::macOrd, K::macOrd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMathFencedAtom fence;
    fence.SetLeftDelimiter(c.left ? '[' : 0);
    fence.SetRightDelimiter(c.right ? ']' : 0);
    for (const char* p = c.items; *p; ++p) {
      auto item = std::make_unique<TTestCharAtom>(nullptr, *p);
      item->SetAtomClassForTest(*p == 'b' ? K::macBin : K::macRel);
      TMathAtom* raw = item.get();
      ASSERT_TRUE(fence.AddAtom(std::move(item)));
      // A null atom cannot be added, so an empty slot is made by adding an atom and then replacing
      // it with nothing.
      if (*p == '-') {
        std::unique_ptr<TMathAtom> none;
        std::unique_ptr<TMathAtom> taken = fence.ReplaceAtom(raw, none);
      }
    }
    if (c.scripts) fence.AddSuperscript(Char('s'));
    EXPECT_EQ(fence.GetAtomClass(0), c.whole);
    EXPECT_EQ(fence.GetAtomClass(1), c.leftEdge);
    EXPECT_EQ(fence.GetAtomClass(2), c.rightEdge);
  }
}

// The fence ends up with an empty slot, 'b', a list holding 'c', and the superscript 'p'. The
// walks must step over the empty slot without handing null to the callbacks.
TEST_F(Fenced, WalksAndPositions) {
  auto fence = FenceOf("ab");
  auto list = std::make_unique<TMathAtomList>();
  list->AddAtom(Char('c'));
  TMathAtom* deep = list->Item(0);
  fence->AddAtom(std::move(list));
  fence->AddSuperscript(Char('p'));
  std::unique_ptr<TMathAtom> none;
  std::unique_ptr<TMathAtom> a = fence->ReplaceAtom(fence->Item(0), none);
  // Spells a visited sequence as text: letters for characters, 'L' for the list and '*' for what
  // remains, which here is the fence itself.
  auto codes = [](const std::vector<TMathAtom*>& atoms) {
    std::string out;
    for (TMathAtom* x : atoms) {
      auto* ch = dynamic_cast<TTestCharAtom*>(x);
      out += ch ? static_cast<char>(ch->Code()) : (x->IsAtomList() ? 'L' : '*');
    }
    return out;
  };
  std::vector<TMathAtom*> collected, pre, post;
  fence->CollectAtoms(collected);
  // A callback that returns false lets the walk go on, so both callbacks see the complete
  // sequence.
  fence->IterateAtoms([&pre](TMathAtom* x) {
    pre.push_back(x);
    return false;
  });
  fence->IterateAtomsBottomUp([&post](TMathAtom* x) {
    post.push_back(x);
    return false;
  });
  // Collecting leaves out the fence and puts the items ahead of the script. The top-down walk
  // visits the fence, then the script, then the items, with the list before its 'c'. The bottom-up
  // walk visits items, script and fence in that order, with 'c' before its list.
  EXPECT_EQ(codes(collected), "bLcp");
  EXPECT_EQ(codes(pre), "*pbLc");
  EXPECT_EQ(codes(post), "bcLp*");
  // FindChildPos reports the slot whose subtree contains the atom, so 'c' inside the list gives 2,
  // while GetChildPos accepts direct children and gives -1. The empty slot 0 still counts, which
  // keeps 'b' at position 1.
  EXPECT_EQ(fence->FindChildPos(deep).X, 2);
  EXPECT_EQ(fence->GetChildPos(deep).X, -1);
  EXPECT_EQ(fence->GetChildPos(fence->Item(1)).X, 1);
  EXPECT_EQ(fence->GetChildPos(nullptr).X, -1);
  EXPECT_EQ(fence->FindChildPos(nullptr).X, -1);
}

// Sets up one slot of each kind that tidying has to settle: a plain character, an empty slot, an
// empty list, a run that can be split, and an empty list carrying a script.
TEST_F(Fenced, NormalizeFillsEveryItemSlot) {
  auto fence = FenceOf("ab");
  fence->AddAtom(std::make_unique<TMathAtomList>());
  fence->AddAtom(std::make_unique<testing::TTestRunAtom>(nullptr, u"12"));
  auto emptyWithScript = std::make_unique<TMathAtomList>();
  emptyWithScript->AddSuperscript(Char('s'));
  fence->AddAtom(std::move(emptyWithScript));
  std::unique_ptr<TMathAtom> none;
  std::unique_ptr<TMathAtom> b = fence->ReplaceAtom(fence->Item(1), none);
  fence->AddSubscript(std::make_unique<TMathAtomList>());
  ASSERT_EQ(Items(*fence), "a-L?L");
  fence->Normalize(false);
  // Slot by slot: 'a' stays, the empty slot and the empty list become placeholders, the run "12"
  // becomes a list of two characters, and the scripted empty list becomes a placeholder that keeps
  // its script. The number of slots does not change.
  EXPECT_EQ(Items(*fence), "a##L#");
  EXPECT_EQ(fence->Item(3)->GetChildCount(C::mctItem), 2) << "a splittable item becomes its characters";
  ASSERT_NE(fence->Item(4)->GetSuperscript(), nullptr) << "an empty list's scripts move to its placeholder";
  EXPECT_TRUE(fence->GetSubscript()->IsPlaceholder());
  ExpectOwnedItems(*fence);
}

TEST_F(Fenced, SizesVariantsAndStylesReachTheItems) {
  auto fence = FenceOf("ab");
  std::unique_ptr<TMathAtom> none;
  std::unique_ptr<TMathAtom> b = fence->ReplaceAtom(fence->Item(1), none);
  fence->SetAtomSize(TMathSize::msLarge1, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm));
  EXPECT_EQ(fence->Item(0)->GetAtomSize(), TMathSize::msLarge1);
  // The Try form must not override a size that is already set, so the item keeps msLarge1 from the
  // call before.
  fence->TrySetAtomSize(TMathSize::msHuge2, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm));
  EXPECT_EQ(fence->Item(0)->GetAtomSize(), TMathSize::msLarge1);
  // The calls down to FreeInfos have no expectation of their own. They send each operation through
  // a fence whose second slot is empty, where an unchecked item pointer would crash.
  fence->SetVariant(TMathVariant::mvBold);
  fence->TrySetVariant(TMathVariant::mvItalic, true);
  fence->SetLineColor(0x102030);
  fence->FreeInfos();
  // Items are in the fence's own style.
  fence->SetParentStyle(false);
  fence->SetStyle(TMathStyle::msScriptStyle);
  fence->ResetStyle();
  EXPECT_EQ(fence->Item(0)->GetStyle(), TMathStyle::msScriptStyle);
}

TEST_F(Fenced, CloneAndAssignCopyEverything) {
  // The fields set here differ from those of a new fence, so a field the copy forgets shows up as
  // its default. The zero in the middle of the separators and the empty slot have to survive too.
  auto source = FenceOf("ab");
  source->SetLeftDelimiter(0x27E8);
  source->SetRightDelimiter(0);
  source->SetSeparators({',', 0, ';'});
  source->SetSeparatorClass(K::macPunct);
  source->SetCustomSizeDelimiter(TOperatorSize::osCustom, TTeXSize::GetSize(2, TSizeDimension::sdEx), TDelimiterClass::dcLeft);
  std::unique_ptr<TMathAtom> none;
  std::unique_ptr<TMathAtom> b = source->ReplaceAtom(source->Item(1), none);
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(source.get());
  auto* copy = dynamic_cast<TMathFencedAtom*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->LeftDelimiter(), 0x27E8u);
  EXPECT_EQ(copy->RightDelimiter(), 0u);
  EXPECT_EQ(copy->Separators(), (std::vector<uint32_t>{',', 0, ';'}));
  EXPECT_EQ(copy->SeparatorClass(), K::macPunct);
  EXPECT_EQ(copy->DelimiterSize(), TDelimiterSizeType::dstCustomSize);
  EXPECT_EQ(copy->CustomSize(), TOperatorSize::osCustom);
  EXPECT_TRUE(copy->CustomSizeEx().IsEqual(TTeXSize::GetSize(2, TSizeDimension::sdEx)));
  EXPECT_EQ(Items(*copy), "a-");
  EXPECT_NE(copy->Item(0), source->Item(0));
  ExpectOwnedItems(*copy);
  // Comparing stored bytes also covers what the expectations above do not name, such as the base
  // data.
  EXPECT_EQ(StoreRecord(copy), StoreRecord(source.get()));

  // Assigning from an item of the target works on a copy taken first.
  auto outer = FenceOf("z");
  TMathFencedAtom* inner = source.get();
  ASSERT_TRUE(outer->AddAtom(std::move(source)));
  // The argument lives inside the target, and its items replace the old ones: outer held 'z' and
  // the inner fence, and now holds 'a' and an empty slot. From here on inner must not be used.
  outer->Assign(*inner);
  EXPECT_EQ(Items(*outer), "a-");
  EXPECT_EQ(outer->SeparatorClass(), K::macPunct);
  ExpectOwnedItems(*outer);
}

TEST_F(Fenced, DelimitersAndSeparatorsAsProperties) {
  // One fence serves the whole table, so the writes add up, and the expectations after the loop
  // see the last value given to each property. The right delimiter, for example, is first cleared
  // and then set.
  TMathFencedAtom fence;
  for (P p : {P::mspLeftDelimiter, P::mspRightDelimiter, P::mspSeparators, P::mspSeparatorClass, P::mspDelimiterSize})
    EXPECT_TRUE(fence.HasSimpleProperty(p));
  EXPECT_FALSE(fence.HasSimpleProperty(P::mspFractionType));
  EXPECT_FALSE(fence.HasSimpleProperty(P::mspAlignScrips)) << "no scripts";

  struct Case {
    const char* name;
    P property;
    TBytes value;
  };
  // Code points are four bytes, lowest first: 00 F0 01 00 is 0x1F000, a value that would not fit
  // in 16 bits. The sizing value is two bytes followed by a 16-byte size record, which starts with
  // a double; in the last case that double is 2.0, matching the two points checked below.
  const Case cases[] = {
      {"left bracket", P::mspLeftDelimiter, Bytes({0x5B, 0, 0, 0})},
      {"no right delimiter", P::mspRightDelimiter, Bytes({0, 0, 0, 0})},
      {"astral right delimiter", P::mspRightDelimiter, Bytes({0x00, 0xF0, 0x01, 0x00})},
      {"two separators", P::mspSeparators, Bytes({',', 0, 0, 0, ';', 0, 0, 0})},
      {"no separators", P::mspSeparators, Bytes({})},
      {"punctuation class", P::mspSeparatorClass, Bytes({7})},
      {"matched", P::mspDelimiterSize, Concat(Bytes({2, 0}), Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 10, 0, 0, 0, 1, 0, 0, 0}))},
      {"custom 2pt", P::mspDelimiterSize, Concat(Bytes({3, 5}), Bytes({0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 1, 0, 0, 0}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fence.SetSimpleProperty(c.property, 0, c.value);
    // The buffer starts with a stray byte, so reading must replace its contents rather than
    // append. The "no separators" case would otherwise read back as one byte instead of none.
    TBytes read{0xEE};
    fence.GetSimpleProperty(c.property, 0, read);
    EXPECT_EQ(read, c.value);
  }
  EXPECT_EQ(fence.LeftDelimiter(), 0x5Bu);
  EXPECT_EQ(fence.RightDelimiter(), 0x1F000u);
  EXPECT_TRUE(fence.Separators().empty());
  EXPECT_EQ(fence.SeparatorClass(), K::macPunct);
  EXPECT_EQ(fence.DelimiterSize(), TDelimiterSizeType::dstCustomSize);
  EXPECT_EQ(fence.CustomSize(), TOperatorSize::osCustom);
  EXPECT_TRUE(fence.CustomSizeEx().IsEqual(TTeXSize::GetSize(2, TSizeDimension::sdPoint)));
}

TEST_F(Fenced, SeparatorBytesTakeWholeGroupsOfFour) {
  struct Case {
    TBytes value;
    std::vector<uint32_t> separators;
  };
  // Bytes beyond the last full group are dropped without an error: three bytes give no separator
  // and five give one. A group of zeros is kept as separator 0, so twelve bytes give three
  // entries.
  const Case cases[] = {
      {Bytes({}), {}},
      {Bytes({',', 0, 0}), {}},
      {Bytes({',', 0, 0, 0, ';'}), {','}},
      {Bytes({',', 0, 0, 0, 0, 0, 0, 0, ';', 0, 0, 0}), {',', 0, ';'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.size());
    TMathFencedAtom fence;
    fence.SetSimpleProperty(P::mspSeparators, 0, c.value);
    EXPECT_EQ(fence.Separators(), c.separators);
  }
}

TEST_F(Fenced, BadPropertyBytesChangeNothing) {
  struct Case {
    const char* name;
    P property;
    TBytes value;
  };
  // The boundary cases sit just outside the valid range: 0xD800 is the first surrogate and
  // 0x110000 is one past the last code point. In the separator case the leading ',' is good, yet
  // it must not be stored either, so the whole value has to be checked before the list changes.
  const Case cases[] = {
      {"surrogate delimiter", P::mspLeftDelimiter, Bytes({0x00, 0xD8, 0, 0})},
      {"delimiter past U+10FFFF", P::mspRightDelimiter, Bytes({0x00, 0x00, 0x11, 0})},
      {"short delimiter", P::mspLeftDelimiter, Bytes({0x28, 0})},
      {"one bad separator among good ones", P::mspSeparators, Bytes({',', 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"class past the last", P::mspSeparatorClass, Bytes({10})},
      {"empty class", P::mspSeparatorClass, Bytes({})},
      {"short sizing", P::mspDelimiterSize, Bytes({1, 0, 0})},
      {"sizing past the last", P::mspDelimiterSize, Concat(Bytes({4, 0}), TBytes(16, 0))},
      {"custom size past the last", P::mspDelimiterSize, Concat(Bytes({3, 6}), TBytes(16, 0))},
      {"size record of no kind", P::mspDelimiterSize,
       Concat(Bytes({3, 5}), Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMathFencedAtom fence;
    // The whole record is compared before and after the throw, which also catches a field that was
    // changed just before the failure.
    const TBytes before = StoreRecord(&fence);
    EXPECT_THROW(fence.SetSimpleProperty(c.property, 0, c.value), EMathDebugException);
    EXPECT_EQ(StoreRecord(&fence), before);
  }
}

TEST_F(Fenced, StreamBytes) {
  struct Case {
    const char* name;
    std::unique_ptr<TMathFencedAtom> atom;
    TBytes data;  // after the base data
  };
  // Each case owns its fence through a unique_ptr, so the vector is filled with push_back; an
  // initializer list would need to copy the cases.
  std::vector<Case> cases;
  cases.push_back({"new", std::make_unique<TMathFencedAtom>(),
                   Bytes({0x28, 0, 0, 0, 0x29, 0, 0, 0, 0x02, 0x01, 0x7C, 0, 0, 0, 0x05, 0x00, 0x02, 0x00})});
  {
    auto fence = std::make_unique<TMathFencedAtom>();
    fence->SetLeftDelimiter(0);
    fence->SetRightDelimiter(0x1D118);
    fence->SetSeparators({});
    fence->SetSeparatorClass(K::macOrd);
    fence->SetMatchDelimiter(TDelimiterClass::dcNotDefine);
    // The custom size is not stored while the sizing is not custom.
    fence->SetCustomSize(TOperatorSize::osLarge2);
    fence->AddAtom(std::make_unique<TMathPlaceholderAtom>());
    cases.push_back({"no separators, matched, one item", std::move(fence),
                     Concat(Bytes({0, 0, 0, 0, 0x18, 0xD1, 0x01, 0, 0x02, 0x00, 0x00, 0x02, 0x02, 0x01}), kPlaceholderRecord)});
  }
  {
    auto fence = std::make_unique<TMathFencedAtom>();
    fence->SetSeparators({',', 0});
    // A named step stores its step byte and no size record, so this record is shorter than the
    // osCustom one below, where the size follows the step.
    fence->SetCustomSizeDelimiter(TOperatorSize::osLarge2, TTeXSize::Empty(), TDelimiterClass::dcNotDefine);
    cases.push_back({"big step", std::move(fence),
                     Bytes({0x28, 0, 0, 0, 0x29, 0, 0, 0, 0x02, 0x02, ',', 0, 0, 0, 0, 0, 0, 0, 0x05, 0x03, 0x02, 0x02, 0x00})});
  }
  {
    auto fence = std::make_unique<TMathFencedAtom>();
    fence->SetCustomSizeDelimiter(TOperatorSize::osCustom, TTeXSize::GetSize(2.5, TSizeDimension::sdPoint),
                                  TDelimiterClass::dcNotDefine);
    fence->AddAtom(std::make_unique<TMathPlaceholderAtom>());
    fence->AddAtom(std::make_unique<TMathPlaceholderAtom>());
    std::unique_ptr<TMathAtom> none;
    // The fence had two placeholders and now has an empty slot followed by one. The item count in
    // the record is still 2, so the position of the second item survives storing.
    std::unique_ptr<TMathAtom> taken = fence->ReplaceAtom(fence->Item(0), none);
    // 2.5 is 0x4004000000000000; the empty slot is an absent record.
    cases.push_back({"custom 2.5pt, an empty slot and a placeholder", std::move(fence),
                     Concat(Bytes({0x28, 0, 0, 0, 0x29, 0, 0, 0, 0x02, 0x01, 0x7C, 0, 0, 0, 0x05, 0x03, 0x05, 0x01, 0x15, 0,
                                   0, 0, 0, 0, 0, 0x04, 0x40, 0x00, 0x02, 0x02, 0x08}),
                            kPlaceholderRecord)});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StoreRecord(c.atom.get()), Concat(Concat(kFencedTag, DefaultBaseData()), c.data));
    std::unique_ptr<TMathAtom> loaded = RoundTrip(*c.atom);
    auto* fence = dynamic_cast<TMathFencedAtom*>(loaded.get());
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(fence->LeftDelimiter(), c.atom->LeftDelimiter());
    EXPECT_EQ(fence->RightDelimiter(), c.atom->RightDelimiter());
    EXPECT_EQ(fence->Separators(), c.atom->Separators());
    EXPECT_EQ(fence->SeparatorClass(), c.atom->SeparatorClass());
    // The custom size is not compared here because it need not survive: the matched fence holds
    // osLarge2, which its record leaves out.
    EXPECT_EQ(fence->DelimiterSize(), c.atom->DelimiterSize());
    EXPECT_EQ(Items(*fence), Items(*c.atom));
    ExpectOwnedItems(*fence);
  }
}

TEST_F(Fenced, RichFencesRoundTripByteForByte) {
  auto inner = FenceOf("xy");
  inner->SetSeparators({0x2016});
  inner->AddSuperscript(Char('s'));
  auto fence = FenceOf("a");
  fence->AddAtom(std::move(inner));
  testing::DecorateBase(*fence, Char('t'));
  fence->SetStretchDelimiter(TDelimiterClass::dcNotDefine);
  fence->SetSeparatorClass(K::macRel);
  // Enough separators that their count needs two bytes.
  fence->SetSeparators(std::vector<uint32_t>(200, 0x2223));
  std::unique_ptr<TMathAtom> loaded = RoundTrip(*fence);
  auto* copy = dynamic_cast<TMathFencedAtom*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Separators().size(), 200u);
  auto* innerCopy = dynamic_cast<TMathFencedAtom*>(copy->Item(1));
  ASSERT_NE(innerCopy, nullptr);
  // A reloaded nested fence must be owned by the new outer fence, and its items in turn by the
  // inner one. ExpectOwnedItems looks one level deep, hence the separate call.
  EXPECT_EQ(innerCopy->GetOwner(), copy);
  EXPECT_EQ(Items(*innerCopy), "xy");
  ExpectOwnedItems(*innerCopy);
}

TEST_F(Fenced, DamagedRecordsAreReadErrors) {
  auto fence = FenceOf("ab");
  fence->SetSeparators({',', ';'});
  // With osCustom the record also contains a size, so the cuts made below fall inside that part as
  // well as in the separators and items.
  fence->SetCustomSizeDelimiter(TOperatorSize::osCustom, TTeXSize::GetSize(1, TSizeDimension::sdEm), TDelimiterClass::dcNotDefine);
  testing::ExpectEveryTruncationRaises(StoreRecord(fence.get()));

  const TBytes head = Concat(kFencedTag, DefaultBaseData());
  // Assembles a record from its parts in stream order. The right delimiter is fixed and good, so
  // each case below spoils a single part and the failure can be traced to it.
  auto record = [&head](const TBytes& left, const TBytes& separators, const TBytes& sizing, const TBytes& items) {
    return Concat(Concat(Concat(Concat(Concat(head, left), Bytes({0x29, 0, 0, 0})), separators), sizing), items);
  };
  const TBytes goodLeft = Bytes({0x28, 0, 0, 0});
  const TBytes goodSeparators = Bytes({0x02, 0x01, 0x7C, 0, 0, 0});
  const TBytes goodSizing = Bytes({0x05, 0x00});
  const TBytes noItems = Bytes({0x02, 0x00});
  struct Case {
    const char* name;
    TBytes bytes;
  };
  // Counts are tested from both sides. 0xFF and 0xFE are negative as signed bytes, and FF FF FF 7F
  // is 2147483647, far more separators than the bytes that follow could hold. The item count of 3
  // is followed by just two absent records, so the reader runs out while looking for the third.
  const Case cases[] = {
      {"surrogate delimiter", record(Bytes({0x00, 0xDC, 0, 0}), goodSeparators, goodSizing, noItems)},
      {"delimiter past U+10FFFF", record(Bytes({0, 0, 0x11, 0}), goodSeparators, goodSizing, noItems)},
      {"surrogate separator", record(goodLeft, Bytes({0x02, 0x01, 0x00, 0xD8, 0, 0}), goodSizing, noItems)},
      {"negative separator count", record(goodLeft, Bytes({0x02, 0xFF, 0x7C, 0, 0, 0}), goodSizing, noItems)},
      {"separator count past the stream", record(goodLeft, Bytes({0x04, 0xFF, 0xFF, 0xFF, 0x7F}), goodSizing, noItems)},
      {"separator count not an integer", record(goodLeft, Bytes({0x09, 0x7C, 0, 0, 0}), goodSizing, noItems)},
      {"class past the last", record(goodLeft, goodSeparators, Bytes({0x0A, 0x00}), noItems)},
      {"sizing past the last", record(goodLeft, goodSeparators, Bytes({0x05, 0x04}), noItems)},
      {"custom size past the last", record(goodLeft, goodSeparators, Bytes({0x05, 0x03, 0x06}), noItems)},
      {"custom size record of no kind", record(goodLeft, goodSeparators, Bytes({0x05, 0x03, 0x05, 0x09}), noItems)},
      {"negative item count", record(goodLeft, goodSeparators, goodSizing, Bytes({0x02, 0xFE, 0x08, 0x08}))},
      {"item count past the stream", record(goodLeft, goodSeparators, goodSizing, Bytes({0x02, 0x03, 0x08, 0x08}))},
      {"item of an unknown class",
       record(goodLeft, goodSeparators, goodSizing,
              Concat(Bytes({0x02, 0x01, 0x09, 0x06, 0x03, 'z', 'z', 'z'}), DefaultBaseData()))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(testing::ReadRaises(c.bytes));
  }
  // The control case: the same parts with an item count that fits its two absent records read
  // without error. The failures above therefore come from the spoiled part and not from the way
  // the record is put together.
  EXPECT_FALSE(testing::ReadRaises(record(goodLeft, goodSeparators, goodSizing, Bytes({0x02, 0x02, 0x08, 0x08}))));
}

// ---- grouping loose delimiters ----

// A row from a small notation: "(" and "[" opening operators, ")" and "]" closing ones, "{"
// and "}" the same parentheses stretched, "," and ";" punctuation that serves as separator,
// "|" a fence-class operator, "<", "." and ">" zero-width spaces that open, separate and
// close, "+" a binary operator; any other character a one-character atom.
std::unique_ptr<TMathAtomList> Row(std::string_view AText) {
  auto row = std::make_unique<TMathAtomList>();
  for (char c : AText) {
    std::unique_ptr<TMathAtom> atom;
    auto op = [](uint32_t code, K cls) { return TMathOperatorAtom::CreateAtom(nullptr, code, cls); };
    auto space = [](TDelimiterClass cls) {
      // A zero-width space carrying a delimiter class stands for a delimiter that is not drawn.
      // Grouping records it in the fence as 0.
      auto s = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstCustom, 0, false);
      s->SetStretchDelimiter(cls);
      return s;
    };
    switch (c) {
      case '(': case '[': atom = op(c, K::macOpen); break;
      case ')': case ']': atom = op(c, K::macClose); break;
      case '{': {
        // The operator's character is '(' and not '{'; the brace in the notation just marks the
        // stretched form. That is why "{a}" comes out as "F()" with a trailing "s".
        auto o = op('(', K::macOpen);
        o->SetStretchDelimiter(TDelimiterClass::dcLeft);
        atom = std::move(o);
        break;
      }
      case '}': {
        auto o = op(')', K::macClose);
        o->SetStretchDelimiter(TDelimiterClass::dcRight);
        atom = std::move(o);
        break;
      }
      case ',': case ';': {
        auto o = op(c, K::macPunct);
        // The middle class marks punctuation as a separator. The '|' operator gets no such mark
        // and separates by its fence class, and '+' has neither, so it stays an ordinary atom of
        // an item.
        o->SetMatchDelimiter(TDelimiterClass::dcMiddle);
        atom = std::move(o);
        break;
      }
      case '|': atom = op(c, K::macFence); break;
      case '+': atom = op(c, K::macBin); break;
      case '<': atom = space(TDelimiterClass::dcLeft); break;
      case '.': atom = space(TDelimiterClass::dcMiddle); break;
      case '>': atom = space(TDelimiterClass::dcRight); break;
      default: atom = Char(static_cast<uint32_t>(c)); break;
    }
    EXPECT_TRUE(row->AddAtom(std::move(atom)));
  }
  return row;
}

// Zero becomes a visible "0", so a missing delimiter or an undrawn separator cannot be mistaken
// for an absent one in the expected text. Other codes are cut down to one char, so this suits
// ASCII input.
std::string Code(uint32_t c) { return c ? std::string(1, static_cast<char>(c)) : "0"; }

// A fence as "F" + left + right + "|" + separators + "{" items "}" (+ "s" when stretched);
// a list as "[...]"; a placeholder "#"; an operator or character by its character.
std::string Shape(const TMathAtom* AAtom) {
  if (!AAtom) return "null";
  std::string out;
  auto join = [](auto count, auto item) {
    std::string joined;
    for (int32_t i = 0; i < count; ++i) joined.append(i ? " " : "").append(Shape(item(i)));
    return joined;
  };
  if (auto* fence = dynamic_cast<const TMathFencedAtom*>(AAtom)) {
    out = "F" + Code(fence->LeftDelimiter()) + Code(fence->RightDelimiter()) + "|";
    for (uint32_t sep : fence->Separators()) out += Code(sep);
    out += "{" + join(fence->Count(), [fence](int32_t i) { return fence->Item(i); }) + "}";
    if (fence->DelimiterSize() == TDelimiterSizeType::dstStretch) out += "s";
    for (int32_t i = 0; i < fence->Count(); ++i)
      if (fence->Item(i)) {
        EXPECT_EQ(fence->Item(i)->GetOwner(), fence);
      }
  } else if (auto* list = dynamic_cast<const TMathAtomList*>(AAtom)) {
    out = "[" + join(list->Count(), [list](int32_t i) { return list->Item(i); }) + "]";
    for (int32_t i = 0; i < list->Count(); ++i) EXPECT_EQ(list->Item(i)->GetOwner(), list);
  } else if (AAtom->IsPlaceholder()) {
    out = "#";
  } else if (dynamic_cast<const TMathSpaceAtom*>(AAtom)) {
    out = "_";
  } else {
    out = Code(AAtom->GetCharCode());
  }
  return out;
}

// A closing delimiter with nothing open stays loose, as in "a)". An opening one without a partner
// takes the rest of the row and gets right delimiter 0, as in "(ab", unless nothing follows it, as
// in "(". In "(a(b)c" the ')' closes the inner '(' and the outer one runs to the end.
TEST_F(Fenced, LooseDelimitersGroupIntoFences) {
  struct Case {
    const char* row;
    const char* grouped;
  };
  // Repeated separators at the end shrink to one, because the last serves the later gaps:
  // "(a,b,c)" keeps ",", while "(a,b,c;d)" keeps ",,;" since its last one differs. In "(a,b;;)"
  // the list is ",;" and the two empty stretches become placeholders, giving "a b # #". Several
  // atoms between separators are wrapped in a list, a single atom is not. A '|' separates inside a
  // pair and stays an operator outside, as "a|b" shows.
  const Case cases[] = {
      {"(a,b)", "[F()|,{a b}]"},
      {"(ab", "[F(0||{[a b]}]"},
      {"a)", "[a )]"},
      {"(", "[(]"},
      {"a", "[a]"},
      {"(a,b,c;d)", "[F()|,,;{a b c d}]"},
      {"(a,b,c)", "[F()|,{a b c}]"},
      {"(a,b;;)", "[F()|,;{a b # #}]"},
      {"((a))", "[F()||{F()||{a}}]"},
      {"()", "[F()||{#}]"},
      {"(a,)", "[F()|,{a #}]"},
      {"(,)", "[F()|,{# #}]"},
      {"(a+b)", "[F()||{[a + b]}]"},
      {"[a|b]", "[F[]||{a b}]"},
      {"a|b", "[a | b]"},
      {"<a>", "[F00||{a}]"},
      {"(a.b)", "[F()|0{a b}]"},
      {"{a}", "[F()||{a}s]"},
      {"(a}", "[F()||{a}]"},
      {"<a}", "[F0)||{a}s]"},
      {")(a", "[) F(0||{a}]"},
      {"(a(b)c", "[F(0||{[a F()||{b} c]}]"},
      {"(a)(b)", "[F()||{a} F()||{b}]"},
      {"x(a)y", "[x F()||{a} y]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    std::unique_ptr<TMathAtomList> row = Row(c.row);
    // The sizing comes from the opening operator, so "(a}" is not stretched although its closing
    // side is. When the opening side is a space, the closing operator supplies it, and "<a}" comes
    // out stretched.
    row->GroupDelimiters();
    EXPECT_EQ(Shape(row.get()), c.grouped);
  }
}

// Pairs nested deeper than the native stream reads back: the innermost ones become a chain
// of fences as deep as the stream takes, the pairs around it stay loose delimiters on both
// sides of it, and nothing is lost.
TEST_F(Fenced, PairsTooDeepForTheStreamStayLooseAroundTheDeepestFence) {
  // The depths lie on both sides of the limit, where an error of one would show, and the last goes
  // far beyond it.
  for (int32_t levels : {kMaxAtomNestingDepth - 3, kMaxAtomNestingDepth - 1, kMaxAtomNestingDepth,
                         kMaxAtomNestingDepth + 1, 4 * kMaxAtomNestingDepth}) {
    SCOPED_TRACE(levels);
    const std::string text = std::string(static_cast<size_t>(levels), '(') + "a,b" +
                             std::string(static_cast<size_t>(levels), ')');
    std::unique_ptr<TMathAtomList> row = Row(text);
    // Taken from the row before grouping: the depth at which the row itself sits counts against
    // the limit together with the height of the fences.
    const int32_t level = NestingLevel(*row);
    row->GroupDelimiters();
    int32_t opens = 0;
    while (opens < row->Count() && row->Item(opens)->GetCharCode() == '(') ++opens;
    // The row must now be the loose '(' atoms, one fence, and equally many loose ')' atoms. ASSERT
    // also ensures that Item(opens) below exists.
    ASSERT_EQ(row->Count(), 2 * opens + 1);
    for (int32_t i = opens + 1; i < row->Count(); ++i)
      EXPECT_EQ(row->Item(i)->GetCharCode(), static_cast<uint32_t>(')'));
    // The fences: one inside the other down to the one that holds a and b.
    int32_t fences = 0;
    TMathAtom* atom = row->Item(opens);
    while (auto* fence = dynamic_cast<TMathFencedAtom*>(atom)) {
      ++fences;
      atom = fence->Item(0);
      // The innermost fence is the one with two items, a and b, and ends the walk. The fences
      // around it must each hold exactly one item, the next fence.
      if (fence->Count() == 2) break;
      ASSERT_EQ(fence->Count(), 1);
    }
    // Each pair is either still loose or has become a fence, so none may vanish or be counted
    // twice.
    EXPECT_EQ(opens + fences, levels);
    // The chain fits the stream, and one fence more would not have.
    const int32_t height = NestingHeight(*row->Item(opens));
    EXPECT_LE(level + height, kMaxAtomNestingDepth);
    // With loose pairs left over, one more fence must exceed the limit, which shows that grouping
    // did not stop early. With none left over there was no further pair to group, so the check
    // does not apply.
    if (opens > 0) {
      EXPECT_GT(level + height + 1, kMaxAtomNestingDepth);
    }
  }
}

// A long row of pairs side by side, and pairs beside closing delimiters that close nothing.
TEST_F(Fenced, ManyPairsSideBySideEachBecomeAFence) {
  constexpr int32_t kPairs = 5000;
  std::string text = ")";
  for (int32_t i = 0; i < kPairs; ++i) text += "(a,b)]";
  std::unique_ptr<TMathAtomList> row = Row(text);
  row->GroupDelimiters();
  // The leading ')' stays, and each "(a,b)]" shrinks to a fence and a loose ']', which makes 10001
  // atoms. Pair i therefore has its fence at 1 + 2i and its bracket at 2 + 2i.
  ASSERT_EQ(row->Count(), 1 + 2 * kPairs);
  EXPECT_EQ(row->Item(0)->GetCharCode(), static_cast<uint32_t>(')'));
  for (int32_t i = 0; i < kPairs; ++i) {
    auto* fence = dynamic_cast<TMathFencedAtom*>(row->Item(1 + 2 * i));
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(fence->Count(), 2);
    EXPECT_EQ(row->Item(2 + 2 * i)->GetCharCode(), static_cast<uint32_t>(']'));
  }
}

TEST_F(Fenced, DelimitersWithScriptsStayLoose) {
  std::unique_ptr<TMathAtomList> row = Row("(a)");
  // A fence has no place for a script on one of its delimiters, so the scripted '(' does not open
  // a pair, and the ')' then has nothing to close.
  row->Item(0)->AddSuperscript(Char('s'));
  row->GroupDelimiters();
  EXPECT_EQ(Shape(row.get()), "[( a )]");
  row = Row("(a,b)");
  // Item 2 is the comma. With a subscript it no longer separates, so the pair still forms but
  // holds one item, the list "a , b", and has no separators.
  row->Item(2)->AddSubscript(Char('s'));
  row->GroupDelimiters();
  EXPECT_EQ(Shape(row.get()), "[F()||{[a , b]}]");
}

TEST_F(Fenced, TheOpeningOperatorsSizingPassesToTheFence) {
  std::unique_ptr<TMathAtomList> row = Row("(a)");
  // The cast relies on Row building '(' as an operator atom. Grouping replaces that operator, so
  // its sizing has to be carried over to the fence, including the explicit 3 point size.
  static_cast<TMathOperatorAtom*>(row->Item(0))
      ->SetCustomSizeDelimiter(TOperatorSize::osCustom, TTeXSize::GetSize(3, TSizeDimension::sdPoint), TDelimiterClass::dcLeft);
  row->GroupDelimiters();
  auto* fence = dynamic_cast<TMathFencedAtom*>(row->Item(0));
  ASSERT_NE(fence, nullptr);
  EXPECT_EQ(fence->DelimiterSize(), TDelimiterSizeType::dstCustomSize);
  EXPECT_EQ(fence->CustomSize(), TOperatorSize::osCustom);
  EXPECT_TRUE(fence->CustomSizeEx().IsEqual(TTeXSize::GetSize(3, TSizeDimension::sdPoint)));
  EXPECT_EQ(fence->GetOwner(), row.get());
}

TEST_F(Fenced, NormalizeGroupsOnlyWhenAsked) {
  std::unique_ptr<TMathAtomList> row = Row("x(a,[b)");
  row->Normalize(false);
  EXPECT_EQ(Shape(row.get()), "[x ( a , [ b )]");
  row->Normalize(true);
  // A closing delimiter pairs with the nearest open one whatever its shape, so ')' closes '[' to
  // give "F[)". The '(' is left without a partner, takes the rest of the row and gets 0 on the
  // right.
  EXPECT_EQ(Shape(row.get()), "[x F(0|,{a F[)||{b}}]");
  // Lists inside a fence are grouped as they are tidied.
  row = Row("(a)");
  auto inner = Row("[b]c");
  // Index 2 places the sub-list between 'a' and ')'. After grouping it holds a fence and 'c', so
  // it remains a list; with the fence alone it would have given way to it.
  ASSERT_TRUE(row->InsertAtom(2, std::move(inner)));
  row->Normalize(true);
  EXPECT_EQ(Shape(row.get()), "[F()||{[a [F[]||{b} c]]}]");
}

// A sub-list that its own grouping leaves with one fence gives way to it in the same pass, so
// that tidying again (as reading the stored formula back does) changes nothing.
TEST_F(Fenced, GroupingThatLeavesASubListOneFenceIsStable) {
  struct Case {
    const char* outer;  // the row, with the sub-list put in at its end
    const char* inner;
    const char* shape;
  };
  const Case cases[] = {
      {"x", "(a", "[x F(0||{a}]"},
      {"x", "(a)", "[x F()||{a}]"},
      {"", "[b]", "[F[]||{b}]"},
      {"x", "(a(b)", "[x F(0||{[a F()||{b}]}]"},
  };
  // Compares stored bytes because Shape leaves out much of an atom's state, and a second pass
  // could alter something the text does not show.
  auto bytes = [](const TMathAtom& AAtom) {
    TMathWriter writer;
    StoreAtom(writer, &AAtom);
    return writer.TakeBytes();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.outer) + "{" + c.inner + "}");
    std::unique_ptr<TMathAtomList> row = Row(c.outer);
    ASSERT_TRUE(row->InsertAtom(row->Count(), Row(c.inner)));
    row->Normalize(true);
    EXPECT_EQ(Shape(row.get()), c.shape);
    const TBytes first = bytes(*row);
    // Both modes have to leave the tidied row unchanged. If the first pass had left a list around
    // a lone fence, one of these passes would still remove it and the bytes would differ.
    row->Normalize(false);
    EXPECT_EQ(bytes(*row), first);
    row->Normalize(true);
    EXPECT_EQ(bytes(*row), first);
  }
}

TEST_F(Fenced, TheRegistryKnowsTheFence) {
  // The tag is looked up in capitals while the class reports "fen", so the lookup must ignore
  // case.
  TMathClass cls = FindAtomClassByTag(u"FEN");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<TMathAtom> atom = cls->Create(nullptr);
  EXPECT_NE(dynamic_cast<TMathFencedAtom*>(atom.get()), nullptr);
}

}  // namespace
}  // namespace formulant
