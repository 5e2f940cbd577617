/*
 * Checks when a placeholder is visible, how its three options change, and how they are copied and
 * stored. Visibility combines the options with the place, in or outside the editor, and with the
 * atom that directly holds the placeholder. The options are reached from several sides: the
 * visible property writes mpoHidden, Normalize drops the transient ones, Assign and cloning copy
 * them, and the native record keeps them in one byte. A small container class stands in for a
 * matrix that can hide what it holds.
 */
#include "atoms/kinds/placeholder/placeholder.h"

#include <gtest/gtest.h>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/list/math_list.h"
#include "foundations/text/math_error.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using O = TMathPlaceholderOption;
using testing::Char;

// A container that decides whether the placeholders it holds are shown, as a matrix does.
class TDecidingAtom : public TMathAtom {
 public:
  explicit TDecidingAtom(TMathAtom* AOwner = nullptr, bool AShow = true) : TMathAtom(AOwner), FShow(AShow) {}
  // FShow is not handed on, so a new instance starts out showing its placeholders whatever this
  // one does.
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TDecidingAtom>(AOwner); }
  bool GetChildPlaceholdersVisible(bool& AShow) const override {
    AShow = FShow;
    return true;
  }

 private:
  bool FShow;
};

enum class THolder { None, ShowingMatrix, HidingMatrix, ListInHidingMatrix };

// A showing container merely permits: a hidden placeholder stays hidden in it, and a plain one
// still does not appear outside the editor. A hiding container overrules even mpoForceVisible, but
// just for a placeholder it holds directly; with a list in between, the result is the same as with
// no holder.
TEST(PlaceholderAtom, VisibilityInAndOutsideTheEditor) {
  struct Case {
    TMathPlaceholderOptions options;
    THolder holder;
    bool inEditor;
    bool outside;
  };
  using H = THolder;
  const Case cases[] = {
      {{}, H::None, true, false},
      {{O::mpoHidden}, H::None, false, false},
      {{O::mpoForceVisible}, H::None, true, true},
      {{O::mpoHidden, O::mpoForceVisible}, H::None, false, true},
      {{O::mpoRoot}, H::None, true, false},
      {{}, H::ShowingMatrix, true, false},
      {{O::mpoForceVisible}, H::ShowingMatrix, true, true},
      {{O::mpoHidden}, H::ShowingMatrix, false, false},
      {{}, H::HidingMatrix, false, false},
      {{O::mpoForceVisible}, H::HidingMatrix, false, false},
      {{}, H::ListInHidingMatrix, true, false},
      {{O::mpoForceVisible}, H::ListInHidingMatrix, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "options " << int{c.options.Bits()} << ", holder " << static_cast<int>(c.holder));
    std::unique_ptr<TMathAtom> root;
    std::unique_ptr<TMathPlaceholderAtom> placeholder = TMathPlaceholderAtom::CreateAtom(nullptr, c.options);
    // Taken before the move below. Ownership passes into the tree but the atom itself stays where
    // it is, so p remains valid as long as root lives.
    TMathPlaceholderAtom* p = placeholder.get();
    switch (c.holder) {
      case H::None: root = std::move(placeholder); break;
      case H::ShowingMatrix:
      case H::HidingMatrix:
        root = std::make_unique<TDecidingAtom>(nullptr, c.holder == H::ShowingMatrix);
        // A script has the atom it is attached to as its owner, so the placeholder is held
        // directly by the matrix.
        root->AddSuperscript(std::move(placeholder));
        break;
      case H::ListInHidingMatrix: {
        root = std::make_unique<TDecidingAtom>(nullptr, false);
        auto list = std::make_unique<TMathAtomList>();
        list->AddAtom(std::move(placeholder));
        root->AddSuperscript(std::move(list));
        break;
      }
    }
    EXPECT_EQ(p->IsVisible(true), c.inEditor);
    EXPECT_EQ(p->IsVisible(false), c.outside);
    // Being a root placeholder depends on the option alone, not on visibility or holder.
    EXPECT_EQ(p->IsRootPlaceholder(), c.options.Contains(O::mpoRoot));
  }
}

TEST(PlaceholderAtom, VisibleAsASimpleProperty) {
  TMathPlaceholderAtom placeholder;
  EXPECT_TRUE(placeholder.HasSimpleProperty(TMathAtomSimpleProperty::mspPlaceholderVisible));
  EXPECT_FALSE(placeholder.HasSimpleProperty(TMathAtomSimpleProperty::mspAlignScrips));
  EXPECT_FALSE(placeholder.HasSimpleProperty(TMathAtomSimpleProperty::mspTransparentSpacing));
  struct Case {
    uint8_t written;
    bool hidden;
    uint8_t read;
  };
  // One placeholder goes through the rows in turn, so each write has to undo the one before. Zero
  // sets mpoHidden and non-zero clears it; 0x80 reads back as 1 because the bit pattern written is
  // not kept.
  const Case cases[] = {{0, true, 0}, {1, false, 1}, {0, true, 0}, {0x80, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.written});
    placeholder.SetSimpleProperty(TMathAtomSimpleProperty::mspPlaceholderVisible, 0, TBytes{c.written});
    EXPECT_EQ(placeholder.GetOptions().Contains(O::mpoHidden), c.hidden);
    EXPECT_EQ(placeholder.IsVisible(true), !c.hidden);
    TBytes value;
    placeholder.GetSimpleProperty(TMathAtomSimpleProperty::mspPlaceholderVisible, 0, value);
    EXPECT_EQ(value, TBytes{c.read});
  }
  // The other options are left alone, and the base's properties still answer.
  auto root = TMathPlaceholderAtom::CreateAtom(nullptr, {O::mpoRoot, O::mpoForceVisible});
  root->SetSimpleProperty(TMathAtomSimpleProperty::mspPlaceholderVisible, 0, TBytes{0});
  EXPECT_EQ(root->GetOptions(), (TMathPlaceholderOptions{O::mpoRoot, O::mpoForceVisible, O::mpoHidden}));
  root->AddSuperscript(Char('x'));
  root->SetSimpleProperty(TMathAtomSimpleProperty::mspAlignScrips, 0, TBytes{1});
  EXPECT_TRUE(root->AlignScripts());
  // An empty value has no byte to read and raises instead of counting as zero.
  EXPECT_THROW(root->SetSimpleProperty(TMathAtomSimpleProperty::mspPlaceholderVisible, 0, TBytes{}), EMathDebugException);
}

// mpoRoot and mpoForceVisible are dropped, while mpoHidden is kept.
TEST(PlaceholderAtom, NormalizeClearsTheTransientOptions) {
  struct Case {
    TMathPlaceholderOptions before;
    TMathPlaceholderOptions after;
  };
  const Case cases[] = {
      {{O::mpoRoot}, {}},
      {{O::mpoForceVisible}, {}},
      {{O::mpoHidden, O::mpoRoot, O::mpoForceVisible}, {O::mpoHidden}},
      {{O::mpoHidden}, {O::mpoHidden}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.before.Bits()});
    auto placeholder = TMathPlaceholderAtom::CreateAtom(nullptr, c.before);
    // An empty list is used because normalising makes it answer as a placeholder, which shows that
    // the call went down into the scripts.
    placeholder->AddSubscript(std::make_unique<TMathAtomList>());
    placeholder->Normalize(false);
    EXPECT_EQ(placeholder->GetOptions(), c.after);
    // Its scripts are normalised too.
    ASSERT_NE(placeholder->GetSubscript(), nullptr);
    EXPECT_TRUE(placeholder->GetSubscript()->IsPlaceholder());
  }
  // A root placeholder found in a list is no longer one after normalising.
  TMathAtomList list;
  list.AddAtom(Char('a'));
  list.AddAtom(Char('b'));
  // The root placeholder sits in the superscript of the second item, so the search has to look
  // inside scripts as well as at the list's own items.
  list.Item(1)->AddSuperscript(TMathPlaceholderAtom::CreateAtom(nullptr, {O::mpoRoot}));
  EXPECT_NE(list.FindRootPlaceholder(), nullptr);
  list.Normalize(false);
  EXPECT_EQ(list.FindRootPlaceholder(), nullptr);
  // The placeholder itself stays in place; it has merely lost the option that marked it as root.
  EXPECT_TRUE(list.Item(1)->GetSuperscript()->IsPlaceholder());
}

TEST(PlaceholderAtom, AnswersOfTheKind) {
  TMathAtom owner;
  auto placeholder = TMathPlaceholderAtom::CreateAtom(&owner, {O::mpoHidden});
  EXPECT_EQ(placeholder->GetOwner(), &owner);
  EXPECT_EQ(placeholder->GetClassTag(), u"plh");
  EXPECT_TRUE(placeholder->IsLeaf());
  EXPECT_TRUE(placeholder->IsPlaceholder());
  EXPECT_FALSE(placeholder->IsAtomList());
  EXPECT_FALSE(placeholder->CanSplit());
  for (int side : {0, 1, 2}) EXPECT_EQ(placeholder->GetAtomClass(side), TMathAtomClass::macOrd);
  // Copies keep the options.
  placeholder->AddSuperscript(Char('x'));
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(placeholder.get());
  auto* copy = dynamic_cast<TMathPlaceholderAtom*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetOptions(), TMathPlaceholderOptions{O::mpoHidden});
  EXPECT_NE(copy->GetSuperscript(), nullptr);
  TMathPlaceholderAtom other(nullptr, {O::mpoRoot});
  // Assign replaces the options rather than merging them: the mpoRoot that other started with is
  // gone afterwards.
  other.Assign(*placeholder);
  EXPECT_EQ(other.GetOptions(), TMathPlaceholderOptions{O::mpoHidden});
  // From another kind only the base's fields come over.
  TMathPlaceholderAtom third(nullptr, {O::mpoForceVisible});
  third.Assign(owner);
  EXPECT_EQ(third.GetOptions(), TMathPlaceholderOptions{O::mpoForceVisible});
}

TEST(PlaceholderAtom, NativeRecordIsTheBaseDataAndOneOptionsByte) {
  // Six bytes lead up to the base data, the last four being the length 3 and the tag "plh". The
  // other 18 are the base data with default values, and the loop appends the options byte.
  const TBytes head = {0x09, 0x06, 0x03, 'p', 'l', 'h', 0x00, 0x01, 0x08, 0x08, 0x08, 0x08,
                       0x08, 0x09, 0x00, 0x00, 0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0x00};
  // Each possible byte is tried. Three options use bits 1, 2 and 4, so 0 to 7 load and 8 upwards
  // raise; 5, for example, is hidden and forced visible without root.
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    TBytes bytes = head;
    bytes.push_back(static_cast<uint8_t>(byte));
    TMathReader r(bytes);
    if (byte >= 8) {
      EXPECT_THROW((void)LoadAtom(r), EMathReadException);
      continue;
    }
    std::unique_ptr<TMathAtom> atom = LoadAtom(r);
    // The reader has to stop exactly behind the options byte, or an atom following in a stream
    // would be read from the wrong place.
    EXPECT_TRUE(r.AtEnd());
    auto* placeholder = dynamic_cast<TMathPlaceholderAtom*>(atom.get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetOptions().Contains(O::mpoHidden), (byte & 1) != 0);
    EXPECT_EQ(placeholder->GetOptions().Contains(O::mpoRoot), (byte & 2) != 0);
    EXPECT_EQ(placeholder->GetOptions().Contains(O::mpoForceVisible), (byte & 4) != 0);
    // 18 bytes of base data and one of options. The header before them is not counted here, but
    // SizeOfAtom below includes it and gives 25.
    EXPECT_EQ(placeholder->SizeOfData(), 19u);
    TMathWriter w;
    StoreAtom(w, atom.get());
    EXPECT_EQ(w.Bytes(), bytes);
    EXPECT_EQ(SizeOfAtom(atom.get()), bytes.size());
  }
}

}  // namespace
}  // namespace formulant
