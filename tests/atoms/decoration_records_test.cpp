// Every decoration kind, the choice and the toggle: found by tag, and round-tripped through
// the native stream inside one tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "atoms/core/atom_registry.h"
#include "atoms/kinds/base_atom/base_atom.h"
#include "atoms/kinds/choice/choice.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/kinds/toggle/toggle.h"
#include "foundations/text/ascii.h"
#include "tests/support/atom_records.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Char;

// SetUp runs before each test, so the atom classes are registered again for every test of the run.
// The tag lookup in the first test finds nothing without them.
class DecorationRecords : public ::testing::Test {
 protected:
  void SetUp() override { testing::RegisterTestAtomClasses(); }
};

// The reference may be kept for the life of the table, since a type_info object lives until the
// program ends.
struct Kind {
  std::u16string_view tag;
  const std::type_info& type;
};

// The order matters twice. The first test wants these tags at rising positions in the registry,
// and the round-trip test finds the kind of row item i at kKinds[i + 2], stepping over chc and
// tog. A new entry has to fit both.
const Kind kKinds[] = {
    {u"bas", typeid(TMathBaseAtom)},        {u"chc", typeid(TMathChoiceAtom)},      {u"tog", typeid(TMathToggleAtom)},
    {u"scl", typeid(TMathSpecialClassAtom)}, {u"pht", typeid(TMathPhantomAtom)},     {u"smh", typeid(TMathSmashAtom)},
    {u"vct", typeid(TMathVCenterAtom)},      {u"ovl", typeid(TMathOverlapAtom)},     {u"rla", typeid(TMathRaiseLowerAtom)},
    {u"mov", typeid(TMathMoveCommandAtom)},  {u"rbx", typeid(TMathResizeBoxAtom)},
};

std::u16string Upper(std::u16string_view tag) {
  std::u16string out(tag);
  for (char16_t& c : out) c = AsciiUpper(c);
  return out;
}

// Each tag is looked up as written and in capitals. Both spellings must give the same class, and
// the atom made from it must still report the tag in lower case.
TEST_F(DecorationRecords, EveryTagNamesItsKind) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(std::string(k.tag.begin(), k.tag.end()));
    for (const std::u16string& tag : {std::u16string(k.tag), Upper(k.tag)}) {
      TMathClass cls = FindAtomClassByTag(tag);
      ASSERT_NE(cls, nullptr);
      std::unique_ptr<TMathAtom> atom = cls->Create(nullptr);
      ASSERT_NE(atom, nullptr);
      // typeid of the dereferenced pointer compares the exact dynamic type. A dynamic_cast to the
      // shared base would also accept the wrong wrapper, because the wrappers all derive from
      // TMathBaseAtom.
      EXPECT_EQ(typeid(*atom), k.type);
      EXPECT_EQ(atom->GetClassTag(), k.tag);
      EXPECT_EQ(typeid(*atom->NewInstance(nullptr)), k.type);
    }
  }
  // The tags keep their places in the registry's order.
  int last = -1;
  const auto& classes = GetAtomClasses();
  for (const Kind& k : kKinds) {
    // The index stays -1 for a tag the registry lacks. As last starts at -1 too and the comparison
    // is strict, a missing tag fails even for the first kind.
    int index = -1;
    for (size_t i = 0; i < classes.size(); ++i)
      if (classes[i].Tag == k.tag) index = static_cast<int>(i);
    EXPECT_GT(index, last) << std::string(k.tag.begin(), k.tag.end());
    last = index;
  }
}

// A tree that holds every kind once, each with fields away from their defaults.
std::unique_ptr<TMathAtom> EveryKind() {
  auto row = std::make_unique<TMathAtomList>();
  // Takes any wrapper by its base type and gives it a letter as base. The letters run from a to i
  // in row order, so the test can tell from a base which position it came from.
  auto wrap = [](std::unique_ptr<TMathBaseAtom> atom, uint32_t base) {
    atom->AddBase(Char(base));
    return atom;
  };
  row->AddAtom(wrap(std::make_unique<TMathBaseAtom>(), 'a'));
  row->AddAtom(wrap(TMathSpecialClassAtom::CreateAtom(nullptr, TMathAtomClass::macOpen), 'b'));
  row->AddAtom(wrap(TMathPhantomAtom::CreateAtom(nullptr, {TPhantomType::ptHeight}), 'c'));
  row->AddAtom(wrap(TMathSmashAtom::CreateAtom(nullptr, TSmashType::stHeight), 'd'));
  row->AddAtom(wrap(std::make_unique<TMathVCenterAtom>(), 'e'));
  row->AddAtom(wrap(TMathOverlapAtom::CreateAtom(nullptr, TOverlapType::otCenter), 'f'));
  const TTeXSize threePixels = TTeXSize::GetSize(3, TSizeDimension::sdPixel);
  row->AddAtom(wrap(TMathRaiseLowerAtom::CreateAtom(nullptr, TShiftType::stLower, threePixels), 'g'));
  const TTeXSize halfAxis = TTeXSize::GetEntity(0.5, TMathConst::mcAxisHeight);
  row->AddAtom(wrap(TMathMoveCommandAtom::CreateAtom(nullptr, TMoveType::mtRight, halfAxis), 'h'));
  // The five sizes are built in five ways, one of them negative, so the record carries differing
  // kinds of size and a sign.
  auto resize = TMathResizeBoxAtom::CreateAtom(nullptr, TTeXSize::GetSize(2, TSizeDimension::sdPoint), TTeXSize::Default(),
                                               TTeXSize::GetRelative(0.5, TRelativeSize::rsDepth), TTeXSize::Empty(),
                                               TTeXSize::GetSize(-1, TSizeDimension::sdMu));
  row->AddAtom(wrap(std::move(resize), 'i'));

  auto choice = std::make_unique<TMathChoiceAtom>();
  choice->AddDisplay(Char('D'));
  // A decoration inside a branch, and a toggle inside the decoration.
  auto toggle = std::make_unique<TMathToggleAtom>();
  toggle->AddAtom(Char('1'));
  toggle->AddAtom(Char('2'));
  toggle->AddAtom(Char('3'));
  // The selection counts from zero, so 2 picks the third entry. It has to be set here, before the
  // toggle is moved into the phantom.
  toggle->SetSelection(2);
  auto phantom = TMathPhantomAtom::CreateAtom(nullptr, {TPhantomType::ptWidth, TPhantomType::ptDepth});
  phantom->AddBase(std::move(toggle));
  phantom->AddSuperscript(Char('p'));
  choice->AddScriptScript(std::move(phantom));
  choice->SetHyperlink(u"https://example.org/");
  row->AddAtom(std::move(choice));
  return row;
}

TEST_F(DecorationRecords, ATreeOfEveryKindRoundTripsByteForByte) {
  std::unique_ptr<TMathAtom> tree = EveryKind();
  std::unique_ptr<TMathAtom> copy = testing::RoundTrip(*tree);
  ASSERT_NE(copy, nullptr);
  auto* row = dynamic_cast<TMathAtomList*>(copy.get());
  ASSERT_NE(row, nullptr);
  // Nine wrappers and the choice, which comes last at index 9.
  ASSERT_EQ(row->Count(), 10);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    auto* wrapper = dynamic_cast<TMathBaseAtom*>(row->Item(i));
    ASSERT_NE(wrapper, nullptr);
    // Maps row positions to the table: item 0 is bas at index 0, item 1 is scl at index 3, and
    // item 8 is rbx at index 10.
    EXPECT_EQ(wrapper->GetClassTag(), kKinds[i == 0 ? 0 : i + 2].tag);
    ASSERT_NE(wrapper->GetBase(), nullptr);
    EXPECT_EQ(wrapper->GetBase()->GetCharCode(), uint32_t('a' + i));
    EXPECT_EQ(wrapper->GetBase()->GetOwner(), wrapper);
  }
  auto* choice = dynamic_cast<TMathChoiceAtom*>(row->Item(9));
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->GetHyperlink(), u"https://example.org/");
  auto* phantom = dynamic_cast<TMathPhantomAtom*>(choice->ScriptScriptAtom());
  ASSERT_NE(phantom, nullptr);
  auto* toggle = dynamic_cast<TMathToggleAtom*>(phantom->GetBase());
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->Selection(), 2);
  // No toggle encloses this one, so it is its own top toggle, and the entries below it find it by
  // walking up through restored owners.
  EXPECT_EQ(toggle->GetTopToggle(), toggle);
  EXPECT_EQ(toggle->Item(2)->GetTopToggle(), toggle);

  // A clone stores the same bytes as the original.
  EXPECT_EQ(testing::Store(TMathAtom::CloneWithoutOwner(tree.get()).get()), testing::Store(tree.get()));
}

TEST_F(DecorationRecords, NestingStaysWithinTheReadersLimit) {
  // A chain of wrappers deeper than the readers accept is refused, not followed.
  std::unique_ptr<TMathAtom> top = Char('z');
  // Puts kMaxAtomNestingDepth wrappers around the letter, which makes one level more than the
  // limit counting the letter itself. Storing such a tree still works; the refusal is expected
  // from reading.
  for (int i = 1; i <= kMaxAtomNestingDepth; ++i) {
    auto wrapper = std::make_unique<TMathSmashAtom>();
    wrapper->AddBase(std::move(top));
    top = std::move(wrapper);
  }
  const TBytes bytes = testing::Store(top.get());
  EXPECT_NE(testing::ReadError(bytes), u"(no error)");
  // One level less reads.
  std::unique_ptr<TMathAtom> inner = static_cast<TMathBaseAtom*>(top.get())->ReplaceBase(nullptr);
  EXPECT_EQ(testing::ReadError(testing::Store(inner.get())), u"(no error)");
}

}  // namespace
}  // namespace formulant
