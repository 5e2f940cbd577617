// Deep formulas: the moves a layout makes reach every level of a deep tree (they are handed
// down once at the end of the layout), and the font an atom finds through its owners follows
// every change of owners and fonts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"
#include "tests/support/ink_canvas.h"

namespace formulant {
namespace {

std::unique_ptr<TMathAtom> Letter(uint32_t c) { return TMathAlphaAtom::CreateAtom(nullptr, c, TMathVariant::mvDefault); }

std::unique_ptr<TMathAtom> Plus() { return TMathOperatorAtom::CreateAtom(nullptr, '+', TMathAtomClass::macBin); }

// The kinds a level of a tower holds the next level in.
enum class TLevel { Group, Root, Fraction, Superscript, Mixed };

// x + (next level), ALevels deep; the innermost level is the letter y. Mixed turns through the
// other kinds level by level.
std::unique_ptr<TMathAtomList> Tower(TLevel AKind, int ALevels) {
  std::unique_ptr<TMathAtom> inner = Letter('y');
  for (int level = 0; level < ALevels; ++level) {
    auto next = std::make_unique<TMathAtomList>();
    next->AddAtom(std::move(inner));
    TLevel kind = AKind;
    if (kind == TLevel::Mixed) kind = static_cast<TLevel>(level % 4);
    auto row = std::make_unique<TMathAtomList>();
    row->AddAtom(Letter('x'));
    row->AddAtom(Plus());
    switch (kind) {
      case TLevel::Group:
        row->AddAtom(std::move(next));
        break;
      case TLevel::Root: {
        auto root = std::make_unique<TMathSqrtAtom>();
        root->AddValue(std::move(next));
        row->AddAtom(std::move(root));
        break;
      }
      case TLevel::Fraction: {
        auto fraction = TMathFracAtom::CreateAtom(nullptr, TFractionType::ftFraction);
        auto numerator = std::make_unique<TMathAtomList>();
        numerator->AddAtom(Letter('a'));
        fraction->AddNominator(std::move(numerator));
        fraction->AddDenominator(std::move(next));
        row->AddAtom(std::move(fraction));
        break;
      }
      case TLevel::Superscript:
      case TLevel::Mixed: {
        auto base = Letter('z');
        base->AddSuperscript(std::move(next));
        row->AddAtom(std::move(base));
        break;
      }
    }
    inner = std::move(row);
  }
  auto top = std::make_unique<TMathAtomList>();
  top->AddAtom(std::move(inner));
  return top;
}

std::vector<TMathAtom*> AllAtoms(TMathAtom& ARoot) {
  std::vector<TMathAtom*> atoms;
  ARoot.IterateAtoms([&atoms](TMathAtom* AAtom) {
    atoms.push_back(AAtom);
    return false;
  });
  return atoms;
}

class DeepLayout : public ::testing::TestWithParam<TLevel> {
 protected:
  DeepLayout() : canvas(10, 10) {}
  void Prepare(TMathAtomList& AList) {
    TLayoutData box;
    TRect ink;
    AList.GetListViewInfo()->PrepareList(canvas.layout, true, TTeXSize::Empty(), box, ink);
  }
  testing_ink::InkCanvas canvas;
};

// A tower laid out alone and the same tower laid out after two items of a row: every atom of
// the second stands shifted by the same amount, however deep it lies. A move that stopped
// short of some level would leave that level (and all below it) behind.
TEST_P(DeepLayout, EveryLevelMovesWithTheFormulaThatHoldsIt) {
  for (int levels : {1, 2, 7, 60}) {
    SCOPED_TRACE(levels);
    std::unique_ptr<TMathAtomList> alone = Tower(GetParam(), levels);
    TMathAtomList row;
    row.AddAtom(Letter('w'));
    row.AddAtom(TMathOperatorAtom::CreateAtom(nullptr, '=', TMathAtomClass::macRel));
    row.AddAtom(Tower(GetParam(), levels));
    Prepare(*alone);
    Prepare(row);

    const std::vector<TMathAtom*> expected = AllAtoms(*alone);
    const std::vector<TMathAtom*> moved = AllAtoms(*row.Item(2));
    ASSERT_EQ(expected.size(), moved.size());
    const TPoint first = expected.front()->GetViewInfo()->GetPosition();
    const TPoint shifted = moved.front()->GetViewInfo()->GetPosition();
    const TPoint shift{shifted.X - first.X, shifted.Y - first.Y};
    EXPECT_GT(shift.X, 0);
    for (size_t i = 0; i < expected.size(); ++i) {
      const TPoint p = expected[i]->GetViewInfo()->GetPosition();
      const TPoint q = moved[i]->GetViewInfo()->GetPosition();
      ASSERT_EQ(q.X - p.X, shift.X) << "atom " << i;
      ASSERT_EQ(q.Y - p.Y, shift.Y) << "atom " << i;
    }
  }
}

// Moves handed down at the end of a layout put every atom where moving at once puts it.
TEST_P(DeepLayout, HandedDownMovesEndWhereMovesAtOnceEnd) {
  for (int levels : {1, 3, 40}) {
    SCOPED_TRACE(levels);
    TMathAtomList row;
    row.AddAtom(Letter('w'));
    row.AddAtom(TMathOperatorAtom::CreateAtom(nullptr, '=', TMathAtomClass::macRel));
    row.AddAtom(Tower(GetParam(), levels));
    const std::vector<TMathAtom*> atoms = AllAtoms(row);
    std::vector<TPoint> atOnce;
    {
      TEagerOffsets eager;
      Prepare(row);
      for (TMathAtom* atom : atoms) atOnce.push_back(atom->GetViewInfo()->GetPosition());
    }
    Prepare(row);
    for (size_t i = 0; i < atoms.size(); ++i) ASSERT_EQ(atoms[i]->GetViewInfo()->GetPosition(), atOnce[i]) << i;
  }
}

// A layout leaves nothing owed behind: a later move outside any layout reaches the innermost
// level at once, and laying the same formula out again gives the same places.
TEST_P(DeepLayout, MovesAfterALayoutReachTheInnermostLevel) {
  std::unique_ptr<TMathAtomList> tower = Tower(GetParam(), 40);
  Prepare(*tower);
  const std::vector<TMathAtom*> atoms = AllAtoms(*tower);
  std::vector<TPoint> before;
  for (TMathAtom* atom : atoms) before.push_back(atom->GetViewInfo()->GetPosition());

  tower->GetViewInfo()->Offset(7, -3);
  for (size_t i = 0; i < atoms.size(); ++i) {
    const TPoint p = atoms[i]->GetViewInfo()->GetPosition();
    ASSERT_EQ(p.X, before[i].X + 7) << "atom " << i;
    ASSERT_EQ(p.Y, before[i].Y - 3) << "atom " << i;
  }

  Prepare(*tower);
  for (size_t i = 0; i < atoms.size(); ++i) ASSERT_EQ(atoms[i]->GetViewInfo()->GetPosition(), before[i]) << i;
}

std::string LevelName(const ::testing::TestParamInfo<TLevel>& AInfo) {
  switch (AInfo.param) {
    case TLevel::Group: return "Groups";
    case TLevel::Root: return "Roots";
    case TLevel::Fraction: return "Fractions";
    case TLevel::Superscript: return "Superscripts";
    case TLevel::Mixed: return "Mixed";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeepLayout,
                         ::testing::Values(TLevel::Group, TLevel::Root, TLevel::Fraction, TLevel::Superscript,
                                           TLevel::Mixed),
                         LevelName);

// The innermost letter of a tower of groups and the list that holds it.
TMathAtom* Innermost(TMathAtom& ATop) {
  TMathAtom* deepest = &ATop;
  ATop.IterateAtoms([&deepest](TMathAtom* AAtom) {
    int depth = 0, best = 0;
    for (TMathAtom* a = AAtom; a; a = a->GetOwner()) ++depth;
    for (TMathAtom* a = deepest; a; a = a->GetOwner()) ++best;
    if (depth > best) deepest = AAtom;
    return false;
  });
  return deepest;
}

// The font an atom deep in a tower finds follows every change above it, once the font has
// been asked for (and remembered) before the change.
TEST(DeepFonts, TheFontOfADeepAtomFollowsChangesAbove) {
  std::unique_ptr<TMathAtomList> tower = Tower(TLevel::Group, 30);
  TMathAtom* leaf = Innermost(*tower);
  ASSERT_NE(leaf, tower.get());
  TMathAtom* middle = leaf;
  for (int i = 0; i < 20; ++i) middle = middle->GetOwner();
  ASSERT_NE(middle, nullptr);

  EXPECT_EQ(leaf->GetFontname(u"Default"), u"Default");
  EXPECT_EQ(leaf->FontOwner(), nullptr);

  tower->SetFontname(u"Top Font");
  EXPECT_EQ(leaf->GetFontname(u"Default"), u"Top Font");
  EXPECT_EQ(leaf->FontOwner(), tower.get());

  middle->SetFontname(u"Middle Font");
  EXPECT_EQ(leaf->GetFontname(u"Default"), u"Middle Font");

  middle->SetParentFontname(true);
  EXPECT_EQ(leaf->GetFontname(u"Default"), u"Top Font");

  // Through the property interface, as the editor's commands set it.
  middle->SetRootProperty(TMathAtomRootProperty::mrpFontname, false, TRootPropertyParts{TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue},
                          TextToBytes(u"Set Font"));
  EXPECT_EQ(leaf->GetFontname(u"Default"), u"Set Font");
  middle->SetRootProperty(TMathAtomRootProperty::mrpFontname, true, TRootPropertyParts{TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue},
                          TextToBytes(u""));
  EXPECT_EQ(leaf->GetFontname(u"Default"), u"Top Font");

  // Moved under another owner: the new owner's font.
  auto other = std::make_unique<TMathAtomList>();
  other->SetFontname(u"Other Font");
  TMathAtom* holder = leaf->GetOwner();
  auto* holderList = dynamic_cast<TMathAtomList*>(holder);
  ASSERT_NE(holderList, nullptr);
  TMathAtomArray taken = holderList->ExtractAllAtoms(false, false);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].get(), leaf);
  EXPECT_EQ(leaf->GetFontname(u"Default"), u"Default");
  other->AddAtoms(std::move(taken));
  EXPECT_EQ(leaf->GetOwner(), other.get());
  EXPECT_EQ(leaf->GetFontname(u"Default"), u"Other Font");
}

}  // namespace
}  // namespace formulant
