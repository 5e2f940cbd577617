/*
 * Checks how a formula atom list owns, moves, tidies, copies and stores its items. A test writes
 * its tree as a short string, which a small parser turns into real atoms; the list is then
 * changed, turned back into the same notation and compared as text. Owner pointers are walked to
 * find a broken link, and the count of living character atoms is compared with the letters in the
 * descriptions, so a lost or doubled atom shows up. The stream tests build their expected bytes
 * from a tag, base data, a flag and a count, then read, cut and damage such records.
 */
#include "atoms/list/math_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "foundations/text/math_error.h"
#include "tests/support/atom_records.h"
#include "tests/support/leak_check.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Char;
using testing::TTestCharAtom;

// A run of characters that splits into one-character atoms, into a real atom list when it
// carries scripts.
class TSplitAtom : public TMathAtom {
 public:
  explicit TSplitAtom(TMathAtom* AOwner = nullptr, std::string AText = "") : TMathAtom(AOwner), FText(std::move(AText)) {}
  std::u16string_view GetClassTag() const override { return u"xsp"; }
  // The new run starts empty. Its text arrives through DoAssign, so a full copy needs both steps.
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TSplitAtom>(AOwner); }
  // A run of one character does not count as splittable, which is why "[\"a\"]" stays as it is
  // when the list is tidied.
  bool CanSplit() const override { return FText.size() > 1; }
  // The list is given the scripts of the whole run before its items, so "ab"^x turns into [a b]^x
  // and not into two atoms with the x on one of them.
  std::unique_ptr<TMathAtom> SplitToList(TMathAtom* AOwner) override {
    auto list = std::make_unique<TMathAtomList>(AOwner);
    list->SetScriptsFrom(this);
    for (char c : FText) list->AddAtom(Char(static_cast<uint32_t>(c)));
    return list;
  }
  // An array has no place for the run's scripts, so none are passed on here. Whatever the array
  // held before is dropped.
  void SplitToArray(TMathAtomArray& AAtoms) override {
    AAtoms.clear();
    for (char c : FText) AAtoms.push_back(Char(static_cast<uint32_t>(c)));
  }
  const std::string& Text() const { return FText; }

 protected:
  // A source of another class still hands over its base data, but the text of this run then stays
  // as it was.
  void DoAssign(const TMathAtom& ASource) override {
    TMathAtom::DoAssign(ASource);
    if (auto* src = dynamic_cast<const TSplitAtom*>(&ASource)) FText = src->FText;
  }

 private:
  std::string FText;
};

// ---- a small notation for trees ----
// A letter or digit is a one-character atom, "#" a placeholder, "!" a root placeholder,
// "[...]" an atom list of the atoms inside (separated by blanks), "\"ab\"" a splittable run;
// "^x" and "_x" after an atom give it a superscript or subscript x.

class TTreeParser {
 public:
  // The parser keeps a view, not a copy, so the text has to outlive it. The callers in this
  // document use it up within one expression.
  explicit TTreeParser(std::string_view AText) : FText(AText) {}

  // A script is a single Primary, so marks that follow it belong to the outer atom: in "a^b_c" the
  // c is a subscript of a, and a subscript of b has to be written "a^[b_c]". A mark must follow
  // its atom without a blank, because the loop stops at the blank.
  std::unique_ptr<TMathAtom> Atom() {
    std::unique_ptr<TMathAtom> atom = Primary();
    while (FPos < FText.size() && (FText[FPos] == '^' || FText[FPos] == '_')) {
      const char kind = FText[FPos++];
      if (kind == '^')
        atom->AddSuperscript(Primary());
      else
        atom->AddSubscript(Primary());
    }
    return atom;
  }

  TMathAtomArray Atoms() {
    TMathAtomArray atoms;
    // Blanks are skipped before the end is tested, so trailing blanks do not start another atom
    // and an empty text gives an empty array.
    for (SkipBlanks(); FPos < FText.size(); SkipBlanks()) atoms.push_back(Atom());
    return atoms;
  }

 private:
  void SkipBlanks() {
    while (FPos < FText.size() && FText[FPos] == ' ') ++FPos;
  }

  std::unique_ptr<TMathAtom> Primary() {
    SkipBlanks();
    // at() throws std::out_of_range at the end of the text, so a missing atom or closing bracket
    // ends the test instead of reading past the view.
    const char c = FText.at(FPos++);
    if (c == '[') {
      auto list = std::make_unique<TMathAtomList>();
      // Items are parsed by Atom, which comes back here for a nested bracket, so lists can nest to
      // any depth and each item can carry scripts.
      for (SkipBlanks(); FText.at(FPos) != ']'; SkipBlanks()) EXPECT_TRUE(list->AddAtom(Atom()));
      ++FPos;
      return list;
    }
    if (c == '#') return std::make_unique<TMathPlaceholderAtom>();
    if (c == '!') return TMathPlaceholderAtom::CreateAtom(nullptr, {TMathPlaceholderOption::mpoRoot});
    if (c == '"') {
      // FPos already stands behind the opening quote. For a text that is just "ab" in quotes it is
      // 1 and the closing quote is at 3, so two characters are taken and reading goes on at 4.
      const size_t end = FText.find('"', FPos);
      auto run = std::make_unique<TSplitAtom>(nullptr, std::string(FText.substr(FPos, end - FPos)));
      FPos = end + 1;
      return run;
    }
    return Char(static_cast<uint32_t>(c));
  }

  std::string_view FText;
  size_t FPos = 0;
};

// Reads the first atom of the text, with its scripts, and ignores what follows it.
std::unique_ptr<TMathAtom> Tree(std::string_view AText) { return TTreeParser(AText).Atom(); }

// The parser returns the base type, so the pointer is released and wrapped again as a list. The
// text has to describe a list for the cast to hold.
std::unique_ptr<TMathAtomList> List(std::string_view AText) {
  std::unique_ptr<TMathAtom> atom = Tree(AText);
  EXPECT_TRUE(atom->IsAtomList());
  return std::unique_ptr<TMathAtomList>(static_cast<TMathAtomList*>(atom.release()));
}

TMathAtomArray Atoms(std::string_view AText) { return TTreeParser(AText).Atoms(); }

// Writes a tree in the notation the parser reads, so a result can be compared with a plain string.
// The superscript comes before the subscript whatever the order in the source text, and expected
// strings have to follow that. Pre-scripts are not printed, so tests that use them look at them
// directly.
std::string Describe(const TMathAtom* AAtom) {
  if (!AAtom) return "null";
  std::string out;
  if (auto* list = dynamic_cast<const TMathAtomList*>(AAtom)) {
    out = "[";
    for (int32_t i = 0; i < list->Count(); ++i) out.append(i ? " " : "").append(Describe(list->Item(i)));
    out += "]";
  } else if (auto* placeholder = dynamic_cast<const TMathPlaceholderAtom*>(AAtom)) {
    out = placeholder->IsRootPlaceholder() ? "!" : "#";
  } else if (auto* run = dynamic_cast<const TSplitAtom*>(AAtom)) {
    out = "\"" + run->Text() + "\"";
  } else if (auto* c = dynamic_cast<const TTestCharAtom*>(AAtom)) {
    out = std::string(1, static_cast<char>(c->Code()));
  } else {
    // An atom of a class the notation does not know shows as a question mark, which makes a
    // comparison fail visibly.
    out = "?";
  }
  if (AAtom->GetSuperscript()) out += "^" + Describe(AAtom->GetSuperscript());
  if (AAtom->GetSubscript()) out += "_" + Describe(AAtom->GetSubscript());
  return out;
}

// Taking the address of the dereferenced element gives a raw pointer for both owning and plain
// pointers. Null elements are skipped, so an array whose atoms were moved out describes as an
// empty string.
template <typename T>
std::string Describe(const std::vector<T>& AAtoms) {
  std::string out;
  for (const auto& atom : AAtoms)
    if (atom) out.append(out.empty() ? "" : " ").append(Describe(&*atom));
  return out;
}

// Every item's owner is its list, every script's owner its atom.
void ExpectConsistentOwners(TMathAtom& ARoot) {
  // The callback answers false throughout, because a true answer would end the walk before the
  // whole tree was checked.
  ARoot.IterateAtoms([](TMathAtom* a) {
    for (TMathChildType t : {TMathChildType::mctSuperscript, TMathChildType::mctSubscript,
                             TMathChildType::mctPreSuperscript, TMathChildType::mctPreSubscript})
      if (TMathAtom* s = a->GetChild(t, -1)) {
        EXPECT_EQ(s->GetOwner(), a) << Describe(s);
      }
    if (auto* list = dynamic_cast<TMathAtomList*>(a)) {
      for (int32_t i = 0; i < list->Count(); ++i) {
        EXPECT_EQ(list->Item(i)->GetOwner(), list) << Describe(list->Item(i));
      }
    }
    return false;
  });
}

// Counts the letters and digits that stand for character atoms: "[a [b c]^d #]_e" gives 5.
// Placeholders are left out because the live count covers character atoms alone. Quotes would be
// counted, so this is not meant for descriptions that hold a run.
int CountChars(const std::string& ADescription) {
  int n = 0;
  for (char c : ADescription)
    if (c != '[' && c != ']' && c != ' ' && c != '#' && c != '!' && c != '^' && c != '_') ++n;
  return n;
}

// Checks that no character atom leaks or is freed twice.
class MathList : public testing::CharAtomLeakTest {};

// ---- range operations ----

enum class TRangeOp { InsertArray, InsertOne, ExtractRange, DeleteRange, ReplaceRange, ExtractOne, CopyRange };

// Runs each range operation on a fresh list of five items. An insert accepts the indices 0 to 5, a
// range needs a count of zero or more and must end by 5, and a single extraction needs an existing
// item. A copy is the lenient one: it cuts the range to what exists or returns nothing.
TEST_F(MathList, RangeOperationsMoveOwnershipAndRefuseBadRanges) {
  struct Case {
    TRangeOp op;
    int32_t index;
    int32_t count;
    const char* incoming;  // atoms handed to the list
    bool ok;
    const char* after;     // the list afterwards
    const char* out;       // atoms handed back (or copied)
  };
  using O = TRangeOp;
  // The edge rows matter most. Range 5, 0 is an empty range at the end and is accepted, 6, 0
  // starts past the end and is refused. With index 1 and count INT32_MAX the sum does not fit in
  // int32_t, so a bounds check by plain addition would go wrong there.
  const Case cases[] = {
      {O::InsertArray, 0, 0, "x y", true, "[x y a b c d e]", ""},
      {O::InsertArray, 5, 0, "x", true, "[a b c d e x]", ""},
      {O::InsertArray, 2, 0, "", true, "[a b c d e]", ""},
      {O::InsertArray, 6, 0, "x", false, "[a b c d e]", ""},
      {O::InsertArray, -1, 0, "x", false, "[a b c d e]", ""},
      {O::InsertOne, 3, 0, "x", true, "[a b c x d e]", ""},
      {O::InsertOne, 5, 0, "[x y]", true, "[a b c d e [x y]]", ""},
      {O::InsertOne, 6, 0, "x", false, "[a b c d e]", ""},
      {O::InsertOne, -1, 0, "x", false, "[a b c d e]", ""},
      {O::ExtractRange, 1, 2, "", true, "[a d e]", "b c"},
      {O::ExtractRange, 0, 5, "", true, "[]", "a b c d e"},
      {O::ExtractRange, 5, 0, "", true, "[a b c d e]", ""},
      {O::ExtractRange, 3, 3, "", false, "[a b c d e]", ""},
      {O::ExtractRange, -1, 1, "", false, "[a b c d e]", ""},
      {O::ExtractRange, 1, -1, "", false, "[a b c d e]", ""},
      {O::ExtractRange, 1, INT32_MAX, "", false, "[a b c d e]", ""},
      {O::DeleteRange, 0, 2, "", true, "[c d e]", ""},
      {O::DeleteRange, 4, 1, "", true, "[a b c d]", ""},
      {O::DeleteRange, 4, 2, "", false, "[a b c d e]", ""},
      {O::DeleteRange, 6, 0, "", false, "[a b c d e]", ""},
      {O::ReplaceRange, 1, 3, "x", true, "[a x e]", "b c d"},
      {O::ReplaceRange, 0, 0, "x y", true, "[x y a b c d e]", ""},
      {O::ReplaceRange, 0, 5, "", true, "[]", "a b c d e"},
      {O::ReplaceRange, 4, 2, "x", false, "[a b c d e]", ""},
      {O::ExtractOne, 4, 0, "", true, "[a b c d]", "e"},
      {O::ExtractOne, 0, 0, "", true, "[b c d e]", "a"},
      {O::ExtractOne, 5, 0, "", false, "[a b c d e]", ""},
      {O::ExtractOne, -1, 0, "", false, "[a b c d e]", ""},
      {O::CopyRange, 3, 10, "", true, "[a b c d e]", "d e"},
      {O::CopyRange, 0, 2, "", true, "[a b c d e]", "a b"},
      {O::CopyRange, 5, 1, "", true, "[a b c d e]", ""},
      {O::CopyRange, -1, 2, "", true, "[a b c d e]", ""},
      {O::CopyRange, 0, -1, "", true, "[a b c d e]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.op) << " at " << c.index << ", " << c.count << " with '"
                                      << c.incoming << "'");
    {
      std::unique_ptr<TMathAtomList> list = List("[a b c d e]");
      TMathAtomArray incoming = Atoms(c.incoming);
      // Noted before the call, since an accepted array may come back without its elements.
      const size_t incomingCount = incoming.size();
      TMathAtomArray taken;
      std::vector<TMathAtom*> copied;
      bool ok = false;
      // std::move here merely offers the atoms. The list takes them when it accepts, and a refusal
      // leaves the caller's pointers filled, which is checked below.
      switch (c.op) {
        case O::InsertArray: ok = list->InsertAtomArray(c.index, std::move(incoming)); break;
        case O::InsertOne: ok = list->InsertAtom(c.index, std::move(incoming.front())); break;
        case O::ExtractRange: ok = list->ExtractRange(c.index, c.count, taken); break;
        case O::DeleteRange: ok = list->DeleteRange(c.index, c.count); break;
        case O::ReplaceRange: ok = list->ReplaceRange(c.index, c.count, std::move(incoming), taken); break;
        case O::ExtractOne:
          // ExtractAtom reports a refusal by returning null, so success is read from whether
          // anything was taken.
          if (auto atom = list->ExtractAtom(c.index, false)) taken.push_back(std::move(atom));
          ok = !taken.empty();
          break;
        case O::CopyRange:
          copied = list->CopyRangeToArray(c.index, c.count);
          // A copy has no failure answer, hence true in each of its table rows.
          ok = true;
          break;
      }
      EXPECT_EQ(ok, c.ok);
      EXPECT_EQ(Describe(list.get()), c.after);
      EXPECT_EQ(c.op == O::CopyRange ? Describe(copied) : Describe(taken), c.out);
      ExpectConsistentOwners(*list);
      for (const auto& atom : taken) EXPECT_EQ(atom->GetOwner(), nullptr);
      // Copied pointers are borrowed: the atoms are still items of the list and keep it as their
      // owner, unlike the extracted ones above.
      for (TMathAtom* atom : copied) EXPECT_EQ(atom->GetOwner(), list.get());
      // A refused operation leaves the incoming atoms with the caller; an accepted one takes
      // them all.
      size_t left = 0;
      // Pointers are counted rather than array elements, because a single insert moves out the
      // first pointer and leaves its empty slot in the array.
      for (const auto& atom : incoming) left += atom ? 1 : 0;
      EXPECT_EQ(left, c.ok ? 0 : incomingCount);
      // Nothing is lost or freed twice: the atoms alive are those of the list, those handed
      // back and those the caller kept.
      EXPECT_EQ(Live(), CountChars(c.after) + CountChars(Describe(taken)) + CountChars(Describe(incoming)));
    }
    // The inner block has ended, so the list and the arrays are destroyed and nothing may be left
    // alive.
    EXPECT_EQ(Live(), 0);
  }
}

// A single null is refused with false, whereas nulls within an array are skipped and the rest is
// taken.
TEST_F(MathList, NullAtomsAreNeverHeld) {
  TMathAtomList list;
  EXPECT_FALSE(list.AddAtom(nullptr));
  EXPECT_FALSE(list.InsertAtom(0, nullptr));
  TMathAtomArray atoms = Atoms("a b");
  atoms.insert(atoms.begin() + 1, nullptr);
  EXPECT_TRUE(list.AddAtoms(std::move(atoms)));
  // An accepted array is cleared as well, so not even the slot of the null is left behind.
  EXPECT_TRUE(atoms.empty());
  EXPECT_EQ(Describe(&list), "[a b]");
  TMathAtomArray more = Atoms("x");
  more.push_back(nullptr);
  EXPECT_TRUE(list.InsertAtomArray(1, std::move(more)));
  EXPECT_EQ(Describe(&list), "[a x b]");
  // An item cannot be replaced by nothing.
  std::unique_ptr<TMathAtom> none;
  // A null return says that nothing was replaced, and the item has to survive because there is
  // nothing to put in its place.
  EXPECT_EQ(list.ReplaceAtom(list.Item(0), none), nullptr);
  EXPECT_EQ(Describe(&list), "[a x b]");
  ExpectConsistentOwners(list);
}

// The root owns the inner list, so taking the root in as an item would make the two own each
// other, and neither would ever be freed. The different ways to put an atom into a list are tried
// in turn with the same root.
TEST_F(MathList, AnAtomThatHoldsTheListIsRefused) {
  std::unique_ptr<TMathAtomList> root = List("[a [b c]]");
  auto* inner = static_cast<TMathAtomList*>(root->Item(1));
  // The root is moved into a pointer of the base type first. Passing the derived pointer would
  // create a temporary that owns the root and frees it after the refusal.
  std::unique_ptr<TMathAtom> outer(root.release());
  EXPECT_FALSE(inner->AddAtom(std::move(outer)));
  ASSERT_NE(outer, nullptr) << "the refused atom stays with the caller";
  EXPECT_FALSE(inner->InsertAtom(0, std::move(outer)));
  TMathAtomArray array;
  array.push_back(Char('z'));
  array.push_back(std::move(outer));
  // One unacceptable atom refuses the whole array, even though z alone would be fine. Both
  // elements stay where they were, so the root can be taken back from the end.
  EXPECT_FALSE(inner->InsertAtomArray(0, std::move(array)));
  EXPECT_EQ(array.size(), 2u);
  outer = std::move(array.back());
  std::unique_ptr<TMathAtom> replacement = std::move(outer);
  EXPECT_EQ(inner->ReplaceAtom(inner->Item(0), replacement), nullptr);
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(Describe(replacement.get()), "[a [b c]]");
  // The generic child interface has to keep the same rule as the list's own methods.
  EXPECT_FALSE(inner->AddChild(TMathChildType::mctItem, 0, std::move(replacement)));
  ASSERT_NE(replacement, nullptr);
}

// ReplaceAtom takes the new atom by reference: on success it empties the caller's pointer and
// returns the old atom without an owner. It looks among the items and the scripts alike.
TEST_F(MathList, ReplaceAtomDetachesItemsAndScripts) {
  std::unique_ptr<TMathAtomList> list = List("[a b]^s");
  TMathAtom* b = list->Item(1);
  std::unique_ptr<TMathAtom> x = Char('x');
  TMathAtom* xRaw = x.get();
  std::unique_ptr<TMathAtom> old = list->ReplaceAtom(b, x);
  EXPECT_EQ(old.get(), b);
  EXPECT_EQ(old->GetOwner(), nullptr);
  EXPECT_EQ(x, nullptr);
  EXPECT_EQ(xRaw->GetOwner(), list.get());
  EXPECT_EQ(Describe(list.get()), "[a x]^s");

  std::unique_ptr<TMathAtom> y = Char('y');
  // The former b, held by old until now, is freed by this assignment, and old then holds the
  // detached superscript.
  old = list->ReplaceAtom(list->GetSuperscript(), y);
  EXPECT_EQ(Describe(old.get()), "s");
  EXPECT_EQ(Describe(list.get()), "[a x]^y");

  // Not held here: nothing changes and the new atom stays with the caller.
  std::unique_ptr<TMathAtom> z = Char('z');
  // The old superscript was detached above, so the list no longer knows it. The null result and
  // the still filled z together mark the refusal.
  EXPECT_EQ(list->ReplaceAtom(old.get(), z), nullptr);
  EXPECT_NE(z, nullptr);
  // Replacing an item by itself keeps it in place.
  std::unique_ptr<TMathAtom> same(list->Item(0));
  EXPECT_EQ(list->ReplaceAtom(list->Item(0), same), nullptr);
  EXPECT_EQ(same, nullptr);
  EXPECT_EQ(Describe(list.get()), "[a x]^y");
  ExpectConsistentOwners(*list);
}

// With the first argument false the items come out as they are; with true they are tidied on the
// way. The same four items are put back in between, so both forms start from equal contents.
TEST_F(MathList, ExtractAllAtomsEmptiesTheList) {
  std::unique_ptr<TMathAtomList> list = List("[a [] # \"bc\"]");
  TMathAtomArray plain = list->ExtractAllAtoms(false, false);
  EXPECT_EQ(Describe(plain), "a [] # \"bc\"");
  EXPECT_TRUE(list->IsEmpty());
  for (auto& atom : plain) EXPECT_EQ(atom->GetOwner(), nullptr);
  EXPECT_TRUE(list->AddAtoms(std::move(plain)));
  // The empty list and the placeholder vanish and the run splits into b and c, which leaves three
  // atoms of the four items.
  TMathAtomArray normal = list->ExtractAllAtoms(true, false);
  EXPECT_EQ(Describe(normal), "a b c");
  EXPECT_TRUE(list->IsEmpty());
}

// ---- children ----

TEST_F(MathList, ItemsAreChildrenOfTypeItem) {
  std::unique_ptr<TMathAtomList> list = List("[a b]_s");
  // Index -1 asks whether there is an item at all. GetChild gives null for the same index, since
  // it needs a particular item.
  EXPECT_TRUE(list->HaveChild(TMathChildType::mctItem, -1));
  EXPECT_TRUE(list->HaveChild(TMathChildType::mctItem, 1));
  EXPECT_FALSE(list->HaveChild(TMathChildType::mctItem, 2));
  EXPECT_EQ(list->GetChildCount(TMathChildType::mctItem), 2);
  EXPECT_EQ(list->GetChild(TMathChildType::mctItem, 0), list->Item(0));
  EXPECT_EQ(list->GetChild(TMathChildType::mctItem, -1), nullptr);
  EXPECT_TRUE(list->AddChild(TMathChildType::mctItem, 2, Char('c')));
  // The list has three items by now, so index 3 would still append but 4 would leave a gap and is
  // refused.
  EXPECT_FALSE(list->AddChild(TMathChildType::mctItem, 4, Char('z')));
  EXPECT_EQ(Describe(list.get()), "[a b c]_s");
  std::unique_ptr<TMathAtom> removed = list->RemoveChild(TMathChildType::mctItem, 0);
  EXPECT_EQ(Describe(removed.get()), "a");
  EXPECT_EQ(removed->GetOwner(), nullptr);
  EXPECT_EQ(list->RemoveChild(TMathChildType::mctItem, 7), nullptr);
  // The scripts stay the base's children.
  EXPECT_EQ(list->GetChildCount(TMathChildType::mctSubscript), 1);
  EXPECT_EQ(Describe(list->RemoveChild(TMathChildType::mctSubscript, 0).get()), "s");
  EXPECT_EQ(Describe(list.get()), "[b c]");
}

// GetChildPos answers for direct items alone, while FindChildPos climbs from a descendant to the
// item that contains it. A default position means not found.
TEST_F(MathList, PositionsOfChildrenAndDescendants) {
  std::unique_ptr<TMathAtomList> list = List("[a [b c^d] e]^s");
  auto* inner = static_cast<TMathAtomList*>(list->Item(1));
  TMathAtom* d = inner->Item(1)->GetSuperscript();
  EXPECT_EQ(list->GetChildPos(list->Item(2)), (TMathChildPos{2, -1}));
  EXPECT_EQ(list->GetChildPos(d), TMathChildPos{});
  EXPECT_EQ(list->GetChildPos(list->GetSuperscript()), TMathChildPos{});
  // d is the superscript of c, which sits in the inner list. The inner list is item 1, so that is
  // the answer for d as well as for the inner list itself.
  EXPECT_EQ(list->FindChildPos(d), (TMathChildPos{1, -1}));
  EXPECT_EQ(list->FindChildPos(inner), (TMathChildPos{1, -1}));
  EXPECT_EQ(list->FindChildPos(list.get()), TMathChildPos{});
  EXPECT_EQ(list->FindChildPos(nullptr), TMathChildPos{});
  EXPECT_TRUE(inner->IsInList());
  EXPECT_TRUE(list->Item(0)->IsInList());
  // A script is owned by the list but is not one of its items, so it does not count as being in a
  // list.
  EXPECT_FALSE(list->GetSuperscript()->IsInList());
  EXPECT_FALSE(d->IsInList());
  EXPECT_EQ(list->IndexOf(list->Item(2)), 2);
  EXPECT_EQ(list->IndexOf(d), -1);
  EXPECT_EQ(list->Item(3), nullptr);
  EXPECT_EQ(list->Item(-1), nullptr);
}

// ---- walks ----

TEST_F(MathList, WalksVisitItemsAndScriptsInTheirOrders) {
  std::unique_ptr<TMathAtomList> list = List("[a^b c]^s_t");
  list->AddPreSuperscript(Char('p'));
  list->AddPreSubscript(Char('q'));
  // Lists have no character of their own and show as L, so a walk can be compared as a short word.
  auto names = [](const std::vector<TMathAtom*>& atoms) {
    std::string out;
    for (TMathAtom* a : atoms) out += a->IsAtomList() ? 'L' : static_cast<char>(a->GetCharCode());
    return out;
  };
  std::vector<TMathAtom*> collected;
  list->CollectAtoms(collected);
  // Collecting leaves out the starting list, hence no L. Items come first, each followed by its
  // script, then the subscript, superscript, pre-subscript and pre-superscript of the list.
  EXPECT_EQ(names(collected), "abctsqp");

  std::vector<TMathAtom*> pre;
  EXPECT_FALSE(list->IterateAtoms([&](TMathAtom* a) { return pre.push_back(a), false; }));
  // The list comes first, then its scripts, then its items: q, p, t and s stand before a, and a
  // before its own superscript b.
  EXPECT_EQ(names(pre), "Lqptsabc");

  std::vector<TMathAtom*> post;
  EXPECT_FALSE(list->IterateAtomsBottomUp([&](TMathAtom* a) { return post.push_back(a), false; }));
  // Bottom-up is the other way round: b comes before a, the items before the scripts, and the list
  // last. The scripts of the list also appear in the opposite order to the walk from the top.
  EXPECT_EQ(names(post), "bacstpqL");

  // A walk stops at the first true answer.
  std::vector<TMathAtom*> stopped;
  // The comma operator records the atom before the test is made, so the atom that ends the walk is
  // still in the list of visited ones.
  EXPECT_TRUE(list->IterateAtoms([&](TMathAtom* a) { return stopped.push_back(a), a->GetCharCode() == 'a'; }));
  EXPECT_EQ(names(stopped), "Lqptsa");
  stopped.clear();
  EXPECT_TRUE(list->IterateAtomsBottomUp([&](TMathAtom* a) { return stopped.push_back(a), a->GetCharCode() == 'c'; }));
  EXPECT_EQ(names(stopped), "bac");
}

TEST_F(MathList, FindRootPlaceholderTakesTheFirstInPreOrder) {
  struct Case {
    const char* tree;
    const char* path;  // item indices down to the expected placeholder ("s" for a superscript)
  };
  // In the third row the plain placeholder is passed over. The root placeholder in the superscript
  // of b lies inside item 1, so it is met before the one that is item 2.
  const Case cases[] = {
      {"[a # b]", nullptr},
      {"[a !]", "1"},
      {"[a [# b^!] !]", "1 1 s"},
      {"[a b]^!", "s"},
      {"[]", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tree);
    std::unique_ptr<TMathAtomList> list = List(c.tree);
    TMathPlaceholderAtom* found = list->FindRootPlaceholder();
    if (!c.path) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    TMathAtom* expected = list.get();
    // Follows the path from the list: "1 1 s" goes to item 1, to item 1 of that, then to its
    // superscript. Each index is one digit, so a path can name the items 0 to 9.
    for (char step : std::string(c.path)) {
      if (step == ' ') continue;
      expected = step == 's' ? expected->GetSuperscript() : static_cast<TMathAtomList*>(expected)->Item(step - '0');
    }
    EXPECT_EQ(found, expected);
  }
}

// ---- group and ungroup ----

TEST_F(MathList, GroupRangeMovesItemsIntoANewSubList) {
  struct Case {
    int32_t index;
    int32_t count;
    const char* after;  // nullptr: refused
  };
  // The range 5, 0 is valid and appends an empty group. 2, 4 would end at 6 in a list of five
  // items and is refused.
  const Case cases[] = {
      {1, 3, "[a [b c d] e]"}, {0, 5, "[[a b c d e]]"}, {5, 0, "[a b c d e []]"},
      {2, 4, nullptr},         {-1, 1, nullptr},        {0, -2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.index << ", " << c.count);
    std::unique_ptr<TMathAtomList> list = List("[a b c d e]");
    TMathAtomList* group = list->GroupRange(c.index, c.count);
    if (!c.after) {
      EXPECT_EQ(group, nullptr);
      EXPECT_EQ(Describe(list.get()), "[a b c d e]");
      continue;
    }
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(list->Item(c.index), group);
    EXPECT_EQ(Describe(list.get()), c.after);
    ExpectConsistentOwners(*list);
    // Ungrouping gives back the very same atoms.
    std::vector<TMathAtom*> inside = group->CopyRangeToArray(0, group->Count());
    EXPECT_TRUE(list->UngroupItem(c.index));
    // Pointers are compared, not descriptions, so copies that merely look alike would fail. For
    // the empty group both arrays are empty and the group itself has to disappear.
    EXPECT_EQ(list->CopyRangeToArray(c.index, c.count), inside);
    EXPECT_EQ(Describe(list.get()), "[a b c d e]");
    ExpectConsistentOwners(*list);
  }
}

// How a test sets one root property or extra on an atom: variant 0 and 1 are two different
// values; -1 leaves the atom inheriting.
struct TPropertyCase {
  const char* name;
  void (*set)(TMathAtom&, int);
  // Whether the group carries the property with the value of variant 0.
  bool (*carries)(const TMathAtom&);
};

// Each row pairs a setter with a check that the value is the atom's own, not inherited, and equals
// that of variant 0. The lambdas capture nothing, which lets them convert to the plain function
// pointers of the struct.
const TPropertyCase kGroupProperties[] = {
    {"style",
     [](TMathAtom& a, int v) {
       // Both parts go in with one call: the flag that stops inheriting and the new value.
       if (v >= 0) a.SetRootProperty(TMathAtomRootProperty::mrpStyle, false, {TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue},
                                     EnumToBytes(v ? TMathStyle::msTextStyle : TMathStyle::msScriptStyle));
     },
     [](const TMathAtom& a) { return !a.ParentStyle() && a.Style() == TMathStyle::msScriptStyle; }},
    {"align",
     [](TMathAtom& a, int v) {
       if (v < 0) return;
       a.SetParentAlign(false);
       a.SetAlign(v ? TAtomAlign::aaLeft : TAtomAlign::aaRight);
     },
     [](const TMathAtom& a) { return !a.ParentAlign() && a.Align() == TAtomAlign::aaRight; }},
    {"colour",
     [](TMathAtom& a, int v) {
       if (v < 0) return;
       a.SetParentColor(false);
       a.SetColor(v ? 0x00FF00 : 0x0000FF);
     },
     [](const TMathAtom& a) { return !a.ParentColor() && a.Color() == 0x0000FF; }},
    {"link colour",
     [](TMathAtom& a, int v) {
       if (v < 0) return;
       a.SetParentHyperlinkColor(false);
       a.SetHyperlinkColor(v ? 0x123456 : 0x654321);
     },
     [](const TMathAtom& a) { return !a.ParentHyperlinkColor() && a.HyperlinkColor() == 0x654321; }},
    {"background",
     [](TMathAtom& a, int v) {
       if (v < 0) return;
       a.SetParentBackground(false);
       // The second variant is an explicit "none", which still counts as a value of its own and
       // must not pass for an inherited background.
       a.SetBackground(v ? clNone : 0x00FFFF);
     },
     [](const TMathAtom& a) { return !a.ParentBackground() && a.Background() == 0x00FFFF; }},
    {"font",
     [](TMathAtom& a, int v) {
       // The two names differ in case alone, so font names have to be compared exactly for the
       // mixed variants not to be lifted.
       if (v >= 0) a.SetFontname(v ? u"cambria math" : u"Cambria Math");
     },
     [](const TMathAtom& a) { return !a.ParentFontname() && a.Fontname() == u"Cambria Math"; }},
    {"size",
     [](TMathAtom& a, int v) {
       // Both variants use the same size kind and differ just in the extent, 2.0 against 1.5 em.
       // Comparing the kind alone would lift the mixed variants by mistake.
       if (v >= 0) a.SetAtomSize(TMathSize::msCustom, TMathSizeEx::GetSizeEx(v ? 1.5 : 2.0, TSizeDimension::sdEm));
     },
     [](const TMathAtom& a) {
       return !a.DefaultSize() && a.GetAtomSize() == TMathSize::msCustom &&
              a.GetAtomSizeEx().IsEqual(TMathSizeEx::GetSizeEx(2.0, TSizeDimension::sdEm));
     }},
    {"link",
     [](TMathAtom& a, int v) {
       if (v >= 0) a.SetHyperlink(v ? u"https://b" : u"https://a");
     },
     [](const TMathAtom& a) { return a.GetProperties().Contains(TMathAtomProperty::mapHyperlink) && a.GetHyperlink() == u"https://a"; }},
    {"status line",
     [](TMathAtom& a, int v) {
       if (v >= 0) a.SetStatusLine(v ? u"two" : u"one");
     },
     [](const TMathAtom& a) { return a.GetProperties().Contains(TMathAtomProperty::mapStatusLine) && a.GetStatusLine() == u"one"; }},
    {"tool tip",
     [](TMathAtom& a, int v) {
       if (v >= 0) a.SetTooltip(v ? u"tip B" : u"tip A");
     },
     [](const TMathAtom& a) { return a.GetProperties().Contains(TMathAtomProperty::mapTooltip) && a.GetTooltip() == u"tip A"; }},
};

// A value moves up to the group when each grouped atom sets it itself and to the same value. One
// that differs or inherits is enough to prevent it.
TEST_F(MathList, GroupRangeLiftsWhatAllGroupedAtomsSetAlike) {
  struct Variants {
    int v[3];
    bool lifted;
  };
  // The last row has the inheriting atom first, in case the first atom serves as the pattern for
  // the others.
  const Variants variants[] = {{{0, 0, 0}, true}, {{0, 1, 0}, false}, {{0, -1, 0}, false}, {{-1, 0, 0}, false}};
  for (const TPropertyCase& p : kGroupProperties) {
    for (const Variants& v : variants) {
      SCOPED_TRACE(::testing::Message() << p.name << " " << v.v[0] << v.v[1] << v.v[2]);
      std::unique_ptr<TMathAtomList> list = List("[a b c d e]");
      // The range 1, 3 covers b, c and d, so the three variants go to the items 1 to 3. The outer
      // items a and e keep their defaults.
      for (int i = 0; i < 3; ++i) p.set(*list->Item(1 + i), v.v[i]);
      TMathAtomList* group = list->GroupRange(1, 3);
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(p.carries(*group), v.lifted);
      // The grouped atoms keep their own values.
      for (int i = 0; i < 3; ++i) EXPECT_EQ(p.carries(*group->Item(i)), v.v[i] == 0);
    }
  }
}

// The two formulas look the same but are separate atoms, each owned by its item. The group gets
// none, although equal plain-text tool tips are lifted.
TEST_F(MathList, GroupRangeNeverLiftsAFormulaToolTip) {
  std::unique_ptr<TMathAtomList> list = List("[a b]");
  list->Item(0)->AddTooltipMath(Char('t'));
  list->Item(1)->AddTooltipMath(Char('t'));
  TMathAtomList* group = list->GroupRange(0, 2);
  EXPECT_FALSE(group->GetProperties().Contains(TMathAtomProperty::mapTooltipMath));
  EXPECT_EQ(group->GetTooltipMath(), nullptr);
}

// Dissolving a sub-list must not change how its items look, so what the sub-list set goes to the
// items that have no value of their own. b has nothing set and takes it all, whereas c keeps its
// colour and link.
TEST_F(MathList, UngroupHandsTheSubListsLookToItsItems) {
  std::unique_ptr<TMathAtomList> list = List("[a [b c] d]");
  auto* sub = static_cast<TMathAtomList*>(list->Item(1));
  sub->SetParentColor(false);
  sub->SetColor(0x0000FF);
  sub->SetHyperlink(u"https://sub");
  sub->SetFontname(u"Sub Font");
  // c has a colour and a link of its own.
  sub->Item(1)->SetParentColor(false);
  sub->Item(1)->SetColor(0x00FF00);
  sub->Item(1)->SetHyperlink(u"https://c");
  // Kept to show that the same atoms move up, not copies of them.
  TMathAtom* b = sub->Item(0);
  TMathAtom* c = sub->Item(1);

  EXPECT_TRUE(list->UngroupItem(1));
  EXPECT_EQ(Describe(list.get()), "[a b c d]");
  EXPECT_EQ(list->Item(1), b);
  EXPECT_EQ(list->Item(2), c);
  // Both now carry links, so their text colours are read as set.
  EXPECT_FALSE(b->ParentColor());
  EXPECT_EQ(b->Color(), 0x0000FF);
  EXPECT_EQ(c->Color(), 0x00FF00);
  std::u16string link;
  EXPECT_TRUE(b->IsHyperlink(link));
  EXPECT_EQ(link, u"https://sub");
  EXPECT_TRUE(c->IsHyperlink(link));
  EXPECT_EQ(link, u"https://c");
  EXPECT_EQ(b->GetFontname(u"Default"), u"Sub Font");
  // a was never in the sub-list and must not pick up its font.
  EXPECT_EQ(list->Item(0)->GetFontname(u"Default"), u"Default");
  ExpectConsistentOwners(*list);
}

// Index 0 is a character and the indices 1 and 2 are lists with a script. A script belongs to the
// sub-list as a whole, so dissolving the list would leave it without a place. The last two indices
// are out of range.
TEST_F(MathList, UngroupRefusesWhatIsNoBareList) {
  for (int32_t index : {0, 1, 2, -1, 3}) {
    SCOPED_TRACE(index);
    std::unique_ptr<TMathAtomList> list = List("[a [b c]^s [d]_t]");
    EXPECT_FALSE(list->UngroupItem(index));
    EXPECT_EQ(Describe(list.get()), "[a [b c]^s [d]_t]");
  }
}

// ---- look carried in and out ----

TEST_F(MathList, CreateFromAtomCarriesTheAtomsLookWithoutChangingIt) {
  std::unique_ptr<TMathAtom> atom = Char('a');
  atom->SetParentColor(false);
  atom->SetColor(0x0000FF);
  atom->SetParentStyle(false);
  atom->SetStyle(TMathStyle::msTextStyle);
  atom->SetAtomSize(TMathSize::msLarge1, TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm));
  atom->SetHyperlink(u"https://a");
  atom->SetStatusLine(u"status");
  atom->AddTooltipMath(Char('t'));
  TMathAtom* raw = atom.get();

  // Serves as the owner the list points to. It is declared before the list, so it is destroyed
  // after it.
  TMathAtom owner;
  std::unique_ptr<TMathAtomList> list = TMathAtomList::CreateFromAtom(&owner, std::move(atom));
  EXPECT_EQ(list->GetOwner(), &owner);
  ASSERT_EQ(list->Item(0), raw);
  // The list carries the look, the atom inherits it and shows the same.
  EXPECT_FALSE(list->ParentColor());
  EXPECT_EQ(list->Color(), 0x0000FF);
  EXPECT_TRUE(raw->ParentColor());
  EXPECT_EQ(list->GetAtomSize(), TMathSize::msLarge1);
  EXPECT_TRUE(raw->DefaultSize());
  EXPECT_TRUE(raw->ParentStyle());
  // The style comes from the list now: the line above shows the atom inheriting, and the effective
  // value is still the one set at the start.
  EXPECT_EQ(raw->GetStyle(), TMathStyle::msTextStyle);
  EXPECT_EQ(raw->GetColor(), list->GetColor());
  EXPECT_TRUE(raw->GetProperties().Empty());
  EXPECT_EQ(raw->GetTooltipMath(), nullptr);
  EXPECT_EQ(list->GetHyperlink(), u"https://a");
  EXPECT_EQ(list->GetStatusLine(), u"status");
  ASSERT_NE(list->GetTooltipMath(), nullptr);
  EXPECT_EQ(Describe(list->GetTooltipMath()), "t");
  std::u16string text;
  TMathAtom* formula = nullptr;
  // The search goes up through the owners, so the atom finds the very formula that now belongs to
  // the list.
  EXPECT_TRUE(raw->IsTooltip(text, formula));
  EXPECT_EQ(formula, list->GetTooltipMath());
  EXPECT_TRUE(raw->IsHyperlink(text));
  EXPECT_EQ(text, u"https://a");
  // An inherited property stays with nobody.
  EXPECT_TRUE(list->ParentFontname());
}

// Taking an item out cuts it off from what it inherits. With true as the second argument the
// list's settings are written into the item first, except where the item has its own. The three
// items are taken out in an order that shows own values, inherited values and the plain form.
TEST_F(MathList, ExtractAtomWithListStyleKeepsTheLookItHad) {
  std::unique_ptr<TMathAtomList> list = List("[a b c]");
  list->SetParentColor(false);
  list->SetColor(0x0000FF);
  list->SetParentAlign(false);
  list->SetAlign(TAtomAlign::aaRight);
  // Set as a root property because SetAtomSize on a list also overwrites the sizes of its items. c
  // has to be without a size of its own at the end of this test.
  list->SetRootProperty(TMathAtomRootProperty::mrpSize, false,
                        {TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue},
                        MathSizeToBytes(TMathSize::msSmall, TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm)));
  list->SetHyperlink(u"https://list");
  list->SetStatusLine(u"list status");
  list->AddTooltipMath(Char('t'));
  TMathAtom* formula = list->GetTooltipMath();
  // b has its own colour and status line.
  list->Item(1)->SetParentColor(false);
  list->Item(1)->SetColor(0x00FF00);
  list->Item(1)->SetStatusLine(u"own status");

  std::unique_ptr<TMathAtom> b = list->ExtractAtom(1, true);
  EXPECT_EQ(b->GetOwner(), nullptr);
  EXPECT_FALSE(b->ParentColor());
  EXPECT_EQ(b->Color(), 0x00FF00);
  EXPECT_EQ(b->GetStatusLine(), u"own status");
  EXPECT_EQ(b->GetAtomSize(), TMathSize::msSmall);
  EXPECT_EQ(b->GetAlign(), TAtomAlign::aaRight);
  EXPECT_EQ(b->GetHyperlink(), u"https://list");
  EXPECT_TRUE(b->GetProperties().Contains(TMathAtomProperty::mapHyperlink));
  // The formula tool tip moves from the list to the item.
  EXPECT_EQ(b->GetTooltipMath(), formula);
  EXPECT_TRUE(b->GetProperties().Contains(TMathAtomProperty::mapTooltipMath));
  // A formula has one owner, so it goes with the first item taken out that lacks its own. The next
  // item, a, therefore gets none.
  EXPECT_EQ(list->GetTooltipMath(), nullptr);

  std::unique_ptr<TMathAtom> a = list->ExtractAtom(0, true);
  EXPECT_FALSE(a->ParentColor());
  EXPECT_EQ(a->Color(), 0x0000FF);
  EXPECT_EQ(a->GetStatusLine(), u"list status");
  EXPECT_EQ(a->GetTooltipMath(), nullptr);

  // Without the list's look only the alignment comes along.
  std::unique_ptr<TMathAtom> c = list->ExtractAtom(0, false);
  EXPECT_EQ(c->GetAlign(), TAtomAlign::aaRight);
  EXPECT_EQ(c->GetColor(), clDefault);
  EXPECT_TRUE(c->DefaultSize());
  EXPECT_TRUE(c->GetProperties().Empty());
}

// ---- normalisation ----

TEST_F(MathList, NormalizeTidiesTheItems) {
  struct Case {
    const char* before;
    const char* after;
  };
  // A sub-list dissolves when it has one item and neither it nor that item has a script: [[a]]
  // becomes [a], while [[a]^x] and [[a^x]] stay. A placeholder goes once another item is there,
  // and one of them is kept if the list holds nothing else. An empty list with a script becomes a
  // placeholder, so that the script still has an atom to stand on.
  const Case cases[] = {
      {"[]", "[]"},
      {"[[]]", "[]"},
      {"[a [] b]", "[a b]"},
      {"[[]^x]", "[#^x]"},
      {"[a []_y]", "[a #_y]"},
      {"[a #]", "[a]"},
      {"[# a]", "[a]"},
      {"[# #]", "[#]"},
      {"[#]", "[#]"},
      {"[! a]", "[a]"},
      {"[#^x a]", "[#^x a]"},
      {"[[a]]", "[a]"},
      {"[b [a] c]", "[b a c]"},
      {"[[a]^x]", "[[a]^x]"},
      {"[[a^x]]", "[[a^x]]"},
      {"[[#]]", "[[#]]"},
      {"[[a b]]", "[[a b]]"},
      {"[[[a]]]", "[a]"},
      {"[\"ab\" c]", "[a b c]"},
      {"[\"ab\"^x]", "[[a b]^x]"},
      {"[\"a\"]", "[\"a\"]"},
      {"[a^[] b]", "[a^# b]"},
      {"[a^\"bc\"]", "[a^[b c]]"},
      {"[a]^[]", "[a]^#"},
      // A sub-list that tidying leaves with one item gives way to it in the same pass.
      {"[[[] a] [# b]]", "[a b]"},
      {"[x [[a] []]]", "[x a]"},
      {"[[[[]] a]^x]", "[[a]^x]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    std::unique_ptr<TMathAtomList> list = List(c.before);
    list->Normalize(false);
    EXPECT_EQ(Describe(list.get()), c.after);
    ExpectConsistentOwners(*list);
    // One pass leaves nothing more to tidy.
    list->Normalize(false);
    EXPECT_EQ(Describe(list.get()), c.after);
  }
}

// Losing the sub-list must not lose its settings. The item moves up as the same atom and receives
// the colour and link it had inherited until then.
TEST_F(MathList, NormalizeDissolvesASubListIntoAnItemThatKeepsItsLook) {
  std::unique_ptr<TMathAtomList> list = List("[x [a]]");
  auto* sub = static_cast<TMathAtomList*>(list->Item(1));
  sub->SetParentColor(false);
  sub->SetColor(0x0000FF);
  sub->SetHyperlink(u"https://sub");
  TMathAtom* a = sub->Item(0);
  list->Normalize(false);
  ASSERT_EQ(list->Item(1), a);
  EXPECT_EQ(a->GetOwner(), list.get());
  EXPECT_FALSE(a->ParentColor());
  EXPECT_EQ(a->Color(), 0x0000FF);
  EXPECT_EQ(a->GetHyperlink(), u"https://sub");
}

// A child that turns out empty is replaced by a placeholder, which takes over the scripts and has
// the calling atom as its owner. The null child at the end shows that the second method also fills
// a missing one.
TEST_F(MathList, NormalizeChildTurnsAnEmptyListIntoAPlaceholderCarryingItsScripts) {
  TMathAtom holder;
  auto empty = std::make_unique<TMathAtomList>();
  empty->AddSuperscript(Char('x'));
  // An empty list as a script, put in to see whether the replacement is tidied as well.
  empty->AddPreSubscript(std::make_unique<TMathAtomList>());
  std::unique_ptr<TMathAtom> result = holder.NormalizeChild(std::move(empty), false);
  ASSERT_TRUE(result->IsPlaceholder());
  EXPECT_EQ(result->GetOwner(), &holder);
  EXPECT_EQ(Describe(result->GetSuperscript()), "x");
  EXPECT_EQ(result->GetSuperscript()->GetOwner(), result.get());
  // The placeholder was normalised in turn: its empty pre-subscript became a placeholder.
  ASSERT_NE(result->GetPreSubscript(), nullptr);
  EXPECT_TRUE(result->GetPreSubscript()->IsPlaceholder());
  std::unique_ptr<TMathAtom> missing = holder.NormalizeChildOrPlaceholder(nullptr, false);
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->IsPlaceholder());
  EXPECT_EQ(missing->GetOwner(), &holder);
}

// ---- class and limits ----

TEST_F(MathList, AtomClassFollowsTheItemsWhenTransparent) {
  using C = TMathAtomClass;
  struct Case {
    std::vector<C> items;
    bool transparent;
    bool script;
    C whole, left, right;
  };
  // In the fourth row the spaces at both ends are passed over, so the left side is macRel and the
  // right side macBin while the whole stays macOrd. Spaces alone leave nothing to look through to.
  // A script closes a transparent list of several items again, as the last row shows.
  const Case cases[] = {
      {{C::macBin}, false, false, C::macBin, C::macBin, C::macBin},
      {{C::macRel}, true, true, C::macRel, C::macRel, C::macRel},
      {{C::macRel, C::macOrd, C::macBin}, false, false, C::macOrd, C::macOrd, C::macOrd},
      {{C::macSpace, C::macRel, C::macOrd, C::macBin, C::macSpace}, true, false, C::macOrd, C::macRel, C::macBin},
      {{C::macSpace, C::macSpace}, true, false, C::macOrd, C::macOrd, C::macOrd},
      {{}, true, false, C::macOrd, C::macOrd, C::macOrd},
      {{C::macRel, C::macBin}, true, true, C::macOrd, C::macOrd, C::macOrd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.items.size() << " items, transparent " << c.transparent);
    TMathAtomList list;
    for (C cls : c.items) {
      auto atom = std::make_unique<TTestCharAtom>();
      atom->SetAtomClassForTest(cls);
      list.AddAtom(std::move(atom));
    }
    list.SetTransparentSpacing(c.transparent);
    if (c.script) list.AddSubscript(Char('i'));
    EXPECT_EQ(list.GetAtomClass(0), c.whole);
    EXPECT_EQ(list.GetAtomClass(1), c.left);
    EXPECT_EQ(list.GetAtomClass(2), c.right);
  }
}

TEST_F(MathList, LimitsOfAOneItemListAreItsItems) {
  TMathAtomList list;
  auto op = std::make_unique<TTestCharAtom>();
  op->SetAtomClassForTest(TMathAtomClass::macOp);
  op->SetLimits(TMathLimitsPosition::mlpOver);
  TMathAtom* item = op.get();
  list.AddAtom(std::move(op));
  // Further down the same list, in this style and with default limits, reports mlpAfter once it
  // has two items. The mlpOver found here therefore comes from the item.
  list.SetParentStyle(false);
  list.SetStyle(TMathStyle::msTextStyle);
  EXPECT_EQ(list.GetLimitsPosition(), TMathLimitsPosition::mlpOver);
  EXPECT_EQ(list.GetStaticLimitsPosition(), TMathLimitsPosition::mlpOver);
  // The list's own setting wins.
  list.SetLimits(TMathLimitsPosition::mlpAfter);
  EXPECT_EQ(list.GetLimitsPosition(), TMathLimitsPosition::mlpAfter);
  EXPECT_EQ(list.GetStaticLimitsPosition(), TMathLimitsPosition::mlpAfter);
  // With two items the list is an ordinary atom.
  list.SetLimits(TMathLimitsPosition::mlpDefault);
  // A second item ends the look-through: the operator still says mlpOver, but the list no longer
  // asks it.
  list.AddAtom(Char('x'));
  EXPECT_EQ(list.GetLimitsPosition(), TMathLimitsPosition::mlpAfter);
  item->SetLimits(TMathLimitsPosition::mlpDefault);
  EXPECT_EQ(list.GetStaticLimitsPosition(), TMathLimitsPosition::mlpAfter);
}

// ---- properties passed to items ----

TEST_F(MathList, SizesAndStylesReachTheItems) {
  std::unique_ptr<TMathAtomList> list = List("[a b^c]");
  list->Item(0)->SetAtomSize(TMathSize::msLarge1, TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm));
  list->TrySetAtomSize(TMathSize::msSmall, TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm));
  EXPECT_EQ(list->GetAtomSize(), TMathSize::msSmall);
  EXPECT_EQ(list->Item(0)->GetAtomSize(), TMathSize::msLarge1);
  EXPECT_EQ(list->Item(1)->GetAtomSize(), TMathSize::msSmall);
  EXPECT_EQ(list->Item(1)->GetSuperscript()->GetAtomSize(), TMathSize::msSmall);
  list->SetAtomSize(TMathSize::msHuge1, TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm));
  EXPECT_EQ(list->Item(0)->GetAtomSize(), TMathSize::msHuge1);

  // Items take the list's style; a cached style is dropped by ResetStyle.
  EXPECT_EQ(list->Item(1)->GetStyle(), TMathStyle::msDisplayStyle);
  list->SetParentStyle(false);
  list->SetStyle(TMathStyle::msScriptStyle);
  list->ResetStyle();
  EXPECT_EQ(list->Item(1)->GetStyle(), TMathStyle::msScriptStyle);
  // A superscript is set one step smaller than its atom, so script style on the item gives the
  // next smaller style here.
  EXPECT_EQ(list->Item(1)->GetSuperscript()->GetStyle(), TMathStyle::msScriptScriptStyle);
}

TEST_F(MathList, InfosOfTheItemsAreFreedWithTheList) {
  std::unique_ptr<TMathAtomList> list = List("[a b^c]");
  // The getters are called for their effect of creating the info. One is made on the list, one on
  // an item and one on the script of an item, so freeing has to reach all three levels.
  list->GetViewInfo();
  list->Item(0)->GetViewInfo();
  list->Item(1)->GetSuperscript()->GetEditInfo();
  list->FreeInfos();
  // Asked through the Has methods, since the getters would create the info anew.
  EXPECT_FALSE(list->HasViewInfo());
  EXPECT_FALSE(list->Item(0)->HasViewInfo());
  EXPECT_FALSE(list->Item(1)->GetSuperscript()->HasEditInfo());
}

// The flag travels as a single byte, 0 or 1. An empty value is an error, not a false.
TEST_F(MathList, TransparentSpacingIsASimpleProperty) {
  TMathAtomList list;
  EXPECT_TRUE(list.HasSimpleProperty(TMathAtomSimpleProperty::mspTransparentSpacing));
  EXPECT_FALSE(list.HasSimpleProperty(TMathAtomSimpleProperty::mspAlignScrips));
  TBytes value;
  list.GetSimpleProperty(TMathAtomSimpleProperty::mspTransparentSpacing, 0, value);
  EXPECT_EQ(value, TBytes{0});
  list.SetSimpleProperty(TMathAtomSimpleProperty::mspTransparentSpacing, 0, TBytes{1});
  EXPECT_TRUE(list.TransparentSpacing());
  list.GetSimpleProperty(TMathAtomSimpleProperty::mspTransparentSpacing, 0, value);
  EXPECT_EQ(value, TBytes{1});
  // Other properties go to the base.
  list.SetSimpleProperty(TMathAtomSimpleProperty::mspAlignScrips, 0, TBytes{1});
  EXPECT_TRUE(list.AlignScripts());
  EXPECT_THROW(list.SetSimpleProperty(TMathAtomSimpleProperty::mspTransparentSpacing, 0, TBytes{}), EMathDebugException);
}

// ---- copies ----

TEST_F(MathList, CloneAndAssignCopyTheItems) {
  std::unique_ptr<TMathAtomList> list = List("[a [b c]^d #]_e");
  list->SetTransparentSpacing(true);
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(list.get());
  auto* copy = dynamic_cast<TMathAtomList*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Describe(copy), "[a [b c]^d #]_e");
  EXPECT_TRUE(copy->TransparentSpacing());
  EXPECT_NE(copy->Item(0), list->Item(0));
  ExpectConsistentOwners(*copy);

  // Assign frees the target's items and takes copies of the source's.
  std::unique_ptr<TMathAtomList> target = List("[x y z]");
  target->Assign(*list);
  EXPECT_EQ(Describe(target.get()), "[a [b c]^d #]_e");
  EXPECT_TRUE(target->TransparentSpacing());
  ExpectConsistentOwners(*target);
  // The list, its clone and the target each hold five character atoms, 15 together. The x, y and z
  // of the target are gone.
  EXPECT_EQ(Live(), 2 * CountChars("[a [b c]^d #]_e") + CountChars(Describe(target.get())));

  // Assigning an item of the list to the list itself works on a copy.
  target->Assign(*target->Item(1));
  EXPECT_EQ(Describe(target.get()), "[b c]^d");
  ExpectConsistentOwners(*target);
}

// ---- native stream ----

using testing::Bytes;
using testing::Concat;
using testing::Load;
using testing::ReadError;
using testing::Store;

// The base data of an atom with nothing of its own.
const TBytes& kPlainBase = testing::DefaultBaseData();
// An atom record starts with a true flag for "present", then a string: its kind, its length 3 and
// the three letters of the tag. The test that calls LoadData directly reads just these two values
// first.
const TBytes kListTag = Bytes({0x09, 0x06, 0x03, 'l', 's', 't'});
const TBytes kPlaceholderTag = Bytes({0x09, 0x06, 0x03, 'p', 'l', 'h'});

// Spells out the expected bytes instead of comparing one run with another, so a change of the
// format cannot go unnoticed. Each record is also read back and stored again.
TEST_F(MathList, StreamBytesOfSmallLists) {
  struct Case {
    const char* name;
    std::unique_ptr<TMathAtom> atom;
    TBytes bytes;
  };
  std::vector<Case> cases;
  // After the base data come the transparent flag, 0x08 for false, and the number of items, here a
  // one-byte integer with the value 0.
  cases.push_back({"empty", std::make_unique<TMathAtomList>(), Concat({kListTag, kPlainBase, Bytes({0x08, 0x02, 0x00})})});
  {
    auto list = std::make_unique<TMathAtomList>();
    list->SetTransparentSpacing(true);
    list->AddAtom(TMathPlaceholderAtom::CreateAtom(nullptr, {TMathPlaceholderOption::mpoHidden}));
    // The flag is now 0x09 for true and the count 1. The item follows as a full record of its own,
    // ending in the byte with its options.
    cases.push_back({"transparent, one hidden placeholder", std::move(list),
                     Concat({kListTag, kPlainBase, Bytes({0x09, 0x02, 0x01}), kPlaceholderTag, kPlainBase, Bytes({0x01})})});
  }
  {
    auto list = std::make_unique<TMathAtomList>();
    for (int i = 0; i < 128; ++i) list->AddAtom(std::make_unique<TMathPlaceholderAtom>());
    // 128 is the first count that does not fit in a signed byte, so it takes the two-byte form
    // with the low byte first: 0x80, 0x00.
    TBytes bytes = Concat({kListTag, kPlainBase, Bytes({0x08, 0x03, 0x80, 0x00})});
    for (int i = 0; i < 128; ++i) bytes = Concat({bytes, kPlaceholderTag, kPlainBase, Bytes({0x00})});
    cases.push_back({"128 items", std::move(list), bytes});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBytes bytes = Store(c.atom.get());
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(SizeOfAtom(c.atom.get()), bytes.size());
    // SizeOfAtom includes the tag and SizeOfData does not, so the six tag bytes are added for the
    // comparison.
    EXPECT_EQ(c.atom->SizeOfData() + kListTag.size(), bytes.size());
    std::unique_ptr<TMathAtom> loaded = Load(bytes);
    ASSERT_NE(dynamic_cast<TMathAtomList*>(loaded.get()), nullptr);
    EXPECT_EQ(Store(loaded.get()), bytes);
    ExpectConsistentOwners(*loaded);
  }
}

// A tree that uses lists inside lists, scripts, placeholders and the base's extras.
std::unique_ptr<TMathAtomList> RichTree() {
  std::unique_ptr<TMathAtomList> list = List("[a [b c^[d e]]_# ! [] [[f]]]^x");
  list->SetTransparentSpacing(true);
  // The link holds a character above 0x7F and the status line three above 0xFF, so strings beyond
  // plain ASCII are stored and read as well.
  list->SetHyperlink(u"https://h\u00E9");
  list->AddTooltipMath(List("[t u]"));
  auto* inner = static_cast<TMathAtomList*>(list->Item(1));
  inner->SetParentColor(false);
  inner->SetColor(0x112233);
  inner->SetAtomSize(TMathSize::msCustom, TMathSizeEx::GetSizeEx(1.25, TSizeDimension::sdPoint));
  inner->SetStatusLine(u"\u4E00\u4E01\u4E02");
  return list;
}

// Describe cannot see colours, sizes or texts, so equal descriptions would not be enough. The
// second store compares the whole content, and the checks at the end pick out a few values by
// hand.
TEST_F(MathList, StreamRoundTripsAreByteIdentical) {
  std::unique_ptr<TMathAtomList> list = RichTree();
  const TBytes bytes = Store(list.get());
  EXPECT_EQ(SizeOfAtom(list.get()), bytes.size());
  std::unique_ptr<TMathAtom> loaded = Load(bytes);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Describe(loaded.get()), Describe(list.get()));
  EXPECT_EQ(Store(loaded.get()), bytes);
  ExpectConsistentOwners(*loaded);
  auto* inner = static_cast<TMathAtomList*>(static_cast<TMathAtomList*>(loaded.get())->Item(1));
  EXPECT_EQ(inner->GetColor(), 0x112233);
  EXPECT_EQ(inner->GetStatusLine(), u"\u4E00\u4E01\u4E02");
  EXPECT_TRUE(static_cast<TMathAtomList*>(loaded.get())->TransparentSpacing());
  // The root mark is one of the placeholder's options and has to survive the stream, or the loaded
  // formula would have no root placeholder.
  EXPECT_NE(static_cast<TMathAtomList*>(loaded.get())->FindRootPlaceholder(), nullptr);
}

TEST_F(MathList, TagsAreReadWithoutRegardToCase) {
  TBytes bytes = Store(List("[#]").get());
  // The list's tag, then after its base data, flag and count, the item's tag.
  for (size_t i : {3u, 4u, 5u, 30u, 31u, 32u}) bytes[i] = static_cast<uint8_t>(bytes[i] - 'a' + 'A');
  ASSERT_EQ(std::string(bytes.begin() + 3, bytes.begin() + 6), "LST");
  ASSERT_EQ(std::string(bytes.begin() + 30, bytes.begin() + 33), "PLH");
  std::unique_ptr<TMathAtom> loaded = Load(bytes);
  EXPECT_EQ(Describe(loaded.get()), "[#]");
  // Written back with the classes' own tags.
  EXPECT_EQ(Store(loaded.get()), Store(List("[#]").get()));
}

// Each row breaks one thing in a list record, and the reader has to answer with an error instead
// of building a partial list.
TEST_F(MathList, DamagedItemRecordsAreRefused) {
  const TBytes head = Concat({kListTag, kPlainBase, Bytes({0x08})});
  const TBytes item = Concat({kPlaceholderTag, kPlainBase, Bytes({0x00})});
  struct Case {
    const char* name;
    TBytes bytes;
  };
  // 0x08 in place of an item says that no atom is present, which a list cannot hold. 0xFF as a
  // signed byte is a count of -1, and the four-byte value is 2147483647. 0x09 is a boolean where
  // an integer is expected.
  const Case cases[] = {
      {"absent item", Concat({head, Bytes({0x02, 0x01, 0x08})})},
      {"negative count", Concat({head, Bytes({0x02, 0xFF}), item})},
      {"count past the stream", Concat({head, Bytes({0x02, 0x02}), item})},
      {"huge count", Concat({head, Bytes({0x04, 0xFF, 0xFF, 0xFF, 0x7F}), item})},
      {"count not an integer", Concat({head, Bytes({0x09}), item})},
      {"placeholder option past the set", Concat({head, Bytes({0x02, 0x01}), kPlaceholderTag, kPlainBase, Bytes({0x08})})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(ReadError(c.bytes), u"(no error)");
  }
  // The counterpart with count 1 and one sound item reads without error, so the refusals above
  // come from the damage and not from the common start of the record.
  EXPECT_EQ(ReadError(Concat({head, Bytes({0x02, 0x01}), item})), u"(no error)");
}

// Cuts the stream at each length short of the full one, then overwrites each byte in turn with a
// few values. A cut must always fail. A changed byte may still give a readable formula.
TEST_F(MathList, EveryTruncationAndCorruptionIsAReadError) {
  const TBytes bytes = Store(RichTree().get());
  for (size_t n = 0; n < bytes.size(); ++n) {
    TBytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(
        {
          TMathReader r(part);
          (void)LoadAtom(r);
        },
        EMathReadException)
        << "cut at " << n;
  }
  for (size_t i = 0; i < bytes.size(); ++i) {
    for (uint8_t value : {0x00, 0x02, 0x08, 0x09, 0x7F, 0x80, 0xFF}) {
      TBytes corrupt = bytes;
      // The same value would leave the stream undamaged.
      if (corrupt[i] == value) continue;
      corrupt[i] = value;
      // An error of another type is not caught here and fails the test, so damage has to surface
      // as a read error or not at all.
      try {
        TMathReader r(corrupt);
        std::unique_ptr<TMathAtom> atom = LoadAtom(r);
        // What reads must store back as it was read.
        if (atom) {
          // The size computed in advance has to match what is really written, even for a tree that
          // came from damaged bytes.
          EXPECT_EQ(SizeOfAtom(atom.get()), Store(atom.get()).size());
        }
      } catch (const EMathReadException&) {
      }
    }
  }
  // Atoms already read when an error struck must have been freed with it.
  EXPECT_EQ(Live(), 0);
}

// A script made of empty groups only is empty once tidied: it becomes a placeholder, as it
// does when its stream is read back and tidied, so that what is held and what is saved agree.
TEST_F(MathList, AScriptOfEmptyGroupsBecomesAPlaceholder) {
  for (int groups = 1; groups <= 4; ++groups) {
    SCOPED_TRACE(groups);
    std::unique_ptr<TMathAtom> script = std::make_unique<TMathAtomList>();
    // The first group exists before the loop, so it wraps groups - 1 times: for 3 the script is
    // [[[]]].
    for (int i = 1; i < groups; ++i) {
      auto outer = std::make_unique<TMathAtomList>();
      outer->AddAtom(std::move(script));
      script = std::move(outer);
    }
    TMathAtomList root;
    auto x = Char('x');
    x->AddSubscript(std::move(script));
    root.AddAtom(std::move(x));
    root.Normalize(false);
    ASSERT_EQ(root.Count(), 1);
    TMathAtom* sub = root.Item(0)->GetSubscript();
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->IsPlaceholder());
    // Read back and tidied again, the same bytes.
    const TBytes stored = Store(&root);
    std::unique_ptr<TMathAtom> back = Load(stored);
    ASSERT_NE(back, nullptr);
    back->Normalize(false);
    // The stored form is already tidy, so reading and tidying it must not change a byte.
    EXPECT_EQ(Store(back.get()), stored);
  }
}

TEST_F(MathList, NestingLimitHoldsThroughLists) {
  // The character counts as the first level and each list around it adds one, so the loop builds
  // depth - 1 lists.
  auto nested = [](int depth) {
    std::unique_ptr<TMathAtom> top = Char('z');
    for (int i = 1; i < depth; ++i) {
      auto list = std::make_unique<TMathAtomList>();
      list->AddAtom(std::move(top));
      top = std::move(list);
    }
    return top;
  };
  const TBytes deepest = Store(nested(kMaxAtomNestingDepth).get());
  std::unique_ptr<TMathAtom> loaded = Load(deepest);
  ASSERT_NE(loaded, nullptr);
  std::vector<TMathAtom*> all;
  loaded->CollectAtoms(all);
  // Collecting leaves out the outermost atom, hence one less than the number of levels.
  EXPECT_EQ(all.size(), static_cast<size_t>(kMaxAtomNestingDepth - 1));
  // Storing has no trouble with one level too many; the limit is applied when reading.
  EXPECT_EQ(ReadError(Store(nested(kMaxAtomNestingDepth + 1).get())), u"Formula is nested too deeply");
  // The count recovers after the failure.
  EXPECT_NE(Load(Store(nested(3).get())), nullptr);
}

// LoadData starts behind the tag, so the flag and the tag string are read off first. The old items
// are given up once the new ones have been read completely.
TEST_F(MathList, LoadingReplacesTheItems) {
  std::unique_ptr<TMathAtomList> target = List("[x y]");
  const TBytes source = Store(List("[a b c]").get());
  TMathReader r(source);
  (void)r.ReadBoolean();
  (void)r.ReadString();
  target->LoadData(r);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(Describe(target.get()), "[a b c]");
  ExpectConsistentOwners(*target);
  // A damaged stream leaves the items that were there.
  const TBytes damaged(source.begin(), source.end() - 3);
  TMathReader bad(damaged);
  (void)bad.ReadBoolean();
  (void)bad.ReadString();
  EXPECT_THROW(target->LoadData(bad), EMathReadException);
  EXPECT_EQ(Describe(target.get()), "[a b c]");
  ExpectConsistentOwners(*target);
}

// Tags are found without regard to case, and the classes found have to create the right types.
TEST_F(MathList, TheRegistryKnowsTheListAndThePlaceholder) {
  for (const char16_t* tag : {u"lst", u"LST", u"plh", u"Plh"}) {
    TMathClass cls = FindAtomClassByTag(tag);
    ASSERT_NE(cls, nullptr);
    // The tag is a view into an atom that lives until the end of this statement, so its size is
    // taken here and the view is not kept.
    EXPECT_EQ(cls->Create(nullptr)->GetClassTag().size(), 3u);
  }
  EXPECT_NE(dynamic_cast<TMathAtomList*>(FindAtomClassByTag(u"lst")->Create(nullptr).get()), nullptr);
  EXPECT_NE(dynamic_cast<TMathPlaceholderAtom*>(FindAtomClassByTag(u"plh")->Create(nullptr).get()), nullptr);
  // Table order: the base, the placeholder, then the list.
  const auto& classes = GetAtomClasses();
  ASSERT_GE(classes.size(), 3u);
  EXPECT_EQ(classes[0].Tag, u"atm");
  // Entry 0 is the base, so a tag that was found has an index above 0. If the list were not in the
  // table, its index would stay 0 and the comparison would fail.
  size_t plh = 0, lst = 0;
  for (size_t i = 0; i < classes.size(); ++i) {
    if (classes[i].Tag == u"plh") plh = i;
    if (classes[i].Tag == u"lst") lst = i;
  }
  EXPECT_LT(plh, lst);
}

}  // namespace
}  // namespace formulant
