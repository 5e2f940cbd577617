// The atoms the selection points at: the caret's place, the outlined structure and the
// atoms property and structure commands apply to.
#include <gtest/gtest.h>

#include <vector>

#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/radical/radical.h"
#include "tests/editor/selection_fixture.h"

namespace formulant {
namespace {

using namespace selection_testing;
using SP = TMathAtomSimpleProperty;

using SelectionQueries = SelectionFixture;

// The formula gives three root items: a is 0, the fraction 1 and d 2. One selected item is
// answered by itself, several by the list that holds them, and the full flag tells whether the
// selection covers the answered atom completely.
TEST_F(SelectionQueries, SelectedAtomAndItsFlags) {
  Load(uR"(a\frac{b}{c}d)");
  struct Case {
    const char* name;
    int32_t start, end;  // as stops of root items: before item start .. after item end
    int32_t atom;        // root item, or -1 for the root list
    bool selected, full;
  };
  // In a list of items 0 to 2 the range 0..1 leaves d out, so the root comes back with full false;
  // 0..2 covers the list and full turns true.
  const Case cases[] = {
      {"one item", 1, 1, 1, true, true},
      {"several items", 0, 1, -1, true, false},
      {"the whole list", 0, 2, -1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sel.SetSelectionProperties(Items(&Root(), c.start, c.end));
    ASSERT_TRUE(sel.IsSelection());
    bool selected = false, full = false;
    TMathAtom* atom = sel.GetSelectedAtom(selected, full);
    EXPECT_EQ(atom, c.atom < 0 ? static_cast<TMathAtom*>(&Root()) : Item(c.atom));
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(full, c.full);
  }
  // No selection: the caret's atom, nothing selected.
  sel.SetPosition({Item(2), T::stBeforeItem, 0});
  // Both flags start true, so the false answers below prove that the call writes them even when
  // nothing is selected.
  bool selected = true, full = true;
  EXPECT_EQ(sel.GetSelectedAtom(selected, full), Item(2));
  EXPECT_FALSE(selected);
  EXPECT_FALSE(full);
}

// First some characters of the text are selected, then its whole base. Neither selection takes in
// the superscript, so the text is the answer both times but full stays false.
TEST_F(SelectionQueries, SelectedPartsOfAnAtom) {
  Load(uR"(\hbox{abcd}^2)");
  TMathAtom* number = Item(0);
  bool selected = false, full = true;
  sel.SetSelectionProperties(TSelectionProperties::Create(number, ST::stCharsInBase, 1, 3));
  EXPECT_EQ(sel.GetSelectedAtom(selected, full), number);
  EXPECT_TRUE(selected);
  EXPECT_FALSE(full);
  sel.SetSelectionProperties(TSelectionProperties::Create(number, ST::stBase, 0, 0));
  // The setter must have kept the base selection as given; had it turned it into another one, the
  // checks below would be about the wrong selection.
  ASSERT_TRUE(Same(sel.GetSelectionProperties(), TSelectionProperties::Create(number, ST::stBase, 0, 0)));
  // The call before left full false, so it is set again to show that this call clears it.
  full = true;
  EXPECT_EQ(sel.GetSelectedAtom(selected, full), number);
  EXPECT_FALSE(full);
  EXPECT_EQ(sel.GetSelectedAtomWithScripts(), number);
}

// The caret stands before b in the radicand. b has no scripts, so the search climbs to the
// radical, which owns the superscript. At c neither the atom nor the root list has scripts and the
// climb ends in null.
TEST_F(SelectionQueries, AtomWithScriptsIsTheNearestOwnerThatHasThem) {
  Load(uR"(\sqrt{ab}^2+c)");
  auto* root = static_cast<TMathSqrtAtom*>(Item(0));
  sel.SetPosition({ItemOf(root->Value(), 1), T::stBeforeItem, 0});
  EXPECT_EQ(sel.GetSelectedAtomWithScripts(), root);
  sel.SetPosition({Item(2), T::stBeforeItem, 0});
  EXPECT_EQ(sel.GetSelectedAtomWithScripts(), nullptr);
}

TEST_F(SelectionQueries, ByClassGivesTheCellOfAMatrix) {
  Load(uR"(x+\begin{matrix}a&b\\c&d\end{matrix})");
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(Item(2));
  ASSERT_NE(matrix, nullptr);
  // The caret in the cell of column 1, row 1.
  TMathAtom* cell = nullptr;
  // A true answer from the callback says the wanted cell has been found and no further children
  // are needed.
  matrix->ForEachChild([&](TMathAtom& AChild) {
    if (matrix->GetChildPos(&AChild) == TMathChildPos{1, 1}) cell = &AChild;
    return cell != nullptr;
  });
  ASSERT_NE(cell, nullptr);
  TStopProperties inCell{cell, T::stBeforeItem, 0};
  // The stop is put together by hand from the cell atom, so it is brought to its canonical form
  // before it becomes the caret.
  inCell.Normalize();
  sel.SetPosition(inCell);
  // 7 is a coordinate that neither lookup below can give, so a value left untouched would show up.
  TPoint coord{7, 7};
  EXPECT_EQ(sel.GetSelectedAtomByClass<TMathMatrixAtom>(coord), matrix);
  EXPECT_EQ(coord.X, 1);
  EXPECT_EQ(coord.Y, 1);
  // The caret has no fraction around it. A miss must also reset the coordinates to -1, or the
  // caller would keep the 1, 1 of the lookup before.
  EXPECT_EQ(sel.GetSelectedAtomByClass<TMathFracAtom>(coord), nullptr);
  EXPECT_EQ(coord.X, -1);
  EXPECT_EQ(coord.Y, -1);
  // The search by property climbs from the cell to the matrix as the search by class does, and
  // fills in the coordinates again after the miss.
  EXPECT_EQ(sel.GetSelectedAtomByProperty(SP::mspMatrixStyle, 0, coord), matrix);
  EXPECT_EQ(coord.X, 1);
}

// Without a selection the first result is the item at the caret and the second the item just
// before it. Before d that gives d and the fraction; before a there is no earlier item, so the
// second is null.
TEST_F(SelectionQueries, SimpleAtomsBesideTheCaret) {
  Load(uR"(a\frac{b}{c}d)");
  TMathAtom* atom = nullptr;
  TMathAtom* atom2 = nullptr;
  sel.SetPosition({Item(2), T::stBeforeItem, 0});
  sel.GetSelectedSimpleAtoms(atom, atom2);
  EXPECT_EQ(atom, Item(2));
  EXPECT_EQ(atom2, Item(1));
  // The class lookup takes the neighbour into account too: the atom at the caret is d, yet the
  // fraction before it is found.
  EXPECT_EQ(sel.GetSimpleSelectedAtomByClass<TMathFracAtom>(), Item(1));
  sel.SetPosition({Item(0), T::stBeforeItem, 0});
  sel.GetSelectedSimpleAtoms(atom, atom2);
  EXPECT_EQ(atom, Item(0));
  EXPECT_EQ(atom2, nullptr);
  EXPECT_EQ(sel.GetSimpleSelectedAtomByClass<TMathFracAtom>(), nullptr);
  // A selection of one item, and of several.
  sel.SetSelectionProperties(Items(&Root(), 1, 1));
  sel.GetSelectedSimpleAtoms(atom, atom2);
  EXPECT_EQ(atom, Item(1));
  EXPECT_EQ(atom2, nullptr);
  // The first result still holds the fraction from the call above, so the null expected here shows
  // that a selection of several items clears it.
  sel.SetSelectionProperties(Items(&Root(), 0, 1));
  sel.GetSelectedSimpleAtoms(atom, atom2);
  EXPECT_EQ(atom, nullptr);
  EXPECT_EQ(atom2, nullptr);
}

// The range 0..1 holds only a and the plus. The range 1..2 takes in the radical, and the fraction
// is found although it lies inside the radicand and is not itself a selected item.
TEST_F(SelectionQueries, HavePropertyLooksIntoTheSelectedItems) {
  Load(uR"(a+\sqrt{\frac{b}{c}})");
  sel.SetSelectionProperties(Items(&Root(), 0, 1));
  EXPECT_FALSE(sel.HaveProperty(true, SP::mspFractionType, 0));
  sel.SetSelectionProperties(Items(&Root(), 1, 2));
  EXPECT_TRUE(sel.HaveProperty(false, SP::mspFractionType, 0));
  // Without a selection only the caret's atom, and only when asked.
  auto* root = static_cast<TMathSqrtAtom*>(Item(2));
  // The radicand may be the fraction itself or a list around it; both shapes lead to the same
  // fraction here.
  TMathAtom* frac = root->Value()->IsAtomList() ? ItemOf(root->Value(), 0) : root->Value();
  sel.SetPosition({frac, T::stBeforeItem, 0});
  // The canonical caret has to name the fraction, otherwise the two answers below would concern
  // another atom.
  ASSERT_EQ(sel.ToPosition(true, false).Atom, frac);
  EXPECT_TRUE(sel.HaveProperty(true, SP::mspFractionType, 0));
  EXPECT_FALSE(sel.HaveProperty(false, SP::mspFractionType, 0));
}

TEST_F(SelectionQueries, IterationVisitsTheSelectedItemsAndStops) {
  Load(uR"(a\frac{b}{c}d)");
  sel.SetSelectionProperties(Items(&Root(), 1, 2));
  std::vector<TMathAtom*> seen;
  sel.IterateSelection(false, [&](TMathAtom* a) {
    seen.push_back(a);
    return false;
  });
  // At least four atoms are due: the fraction, its b and c, and then d. Lists inside the fraction
  // may add more, hence a lower bound.
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen.front(), Item(1));
  EXPECT_EQ(seen.back(), Item(2));
  // IsOwner has to answer true for the fraction itself as well, since the fraction is the first
  // atom seen.
  for (TMathAtom* a : seen) EXPECT_TRUE(Item(1)->IsOwner(a) || a == Item(2));
  // A true answer ends the whole walk.
  seen.clear();
  sel.IterateSelection(false, [&](TMathAtom* a) {
    seen.push_back(a);
    return true;
  });
  EXPECT_EQ(seen.size(), 1u);
  // Without a selection: the caret's atom when asked for.
  sel.SetPosition({Item(2), T::stBeforeItem, 0});
  seen.clear();
  sel.IterateSelection(false, [&](TMathAtom* a) {
    seen.push_back(a);
    return false;
  });
  EXPECT_TRUE(seen.empty());
  sel.IterateSelection(true, [&](TMathAtom* a) {
    seen.push_back(a);
    return false;
  });
  EXPECT_EQ(seen, std::vector<TMathAtom*>{Item(2)});
}

TEST_F(SelectionQueries, CaretPointAndPlaceholders) {
  Load(uR"(a+\placeholder+\hiddenplaceholder)");
  ASSERT_TRUE(Item(2)->IsPlaceholder());
  // Starts true, so that the false reported at the ordinary letter a is known to come from the
  // call.
  bool visible = true;
  sel.SetPosition({Item(0), T::stBeforeItem, 0});
  const TPoint start = sel.GetPoint(true, visible);
  EXPECT_FALSE(visible);
  sel.SetPosition({Item(2), T::stBeforeItem, 0});
  const TPoint atPlaceholder = sel.GetPoint(false, visible);
  EXPECT_TRUE(visible);
  EXPECT_GT(atPlaceholder.X, start.X);
  EXPECT_EQ(atPlaceholder, Point(sel.ToPosition(false, false)));
  sel.SetPosition({Item(4), T::stBeforeItem, 0});
  sel.GetPoint(false, visible);
  EXPECT_FALSE(visible);
  // The caret stands among the items of the root, so there is no structure to outline; the flag
  // starts true to show that it is cleared along with the null answer.
  bool baseOnly = true;
  EXPECT_EQ(sel.GetHightlightAtom(false, baseOnly), nullptr);
  EXPECT_FALSE(baseOnly);
}

TEST_F(SelectionQueries, HighlightedStructure) {
  Load(uR"(x^{ab}+\sqrt{cd}+\hbox{ef})");
  auto* root = static_cast<TMathSqrtAtom*>(Item(2));
  bool baseOnly = false;
  // At the base of an atom with scripts: that atom's base.
  sel.SetPosition({Item(0), T::stAfterBase, 0});
  EXPECT_EQ(sel.GetHightlightAtom(true, baseOnly), Item(0));
  EXPECT_TRUE(baseOnly);
  // In a script: the script's list.
  TMathAtom* script = Item(0)->GetSuperscript();
  // Two letters in the braces make the superscript a list. The cast inside ItemOf and the expected
  // answer both depend on that.
  ASSERT_TRUE(script->IsAtomList());
  sel.SetPosition({ItemOf(script, 1), T::stBeforeItem, 0});
  EXPECT_EQ(sel.GetHightlightAtom(true, baseOnly), script);
  EXPECT_FALSE(baseOnly);
  // In the radicand: its list.
  sel.SetPosition({ItemOf(root->Value(), 1), T::stBeforeItem, 0});
  EXPECT_EQ(sel.GetHightlightAtom(true, baseOnly), root->Value());
  // Inside a text: the text.
  sel.SetPosition({Item(4), T::stInsideBase, 1});
  EXPECT_EQ(sel.GetHightlightAtom(true, baseOnly), Item(4));
  EXPECT_FALSE(baseOnly);
  // Between items of the root: nothing.
  sel.SetPosition({Item(1), T::stBeforeItem, 0});
  EXPECT_EQ(sel.GetHightlightAtom(true, baseOnly), nullptr);
}

}  // namespace
}  // namespace formulant
