// Which binary atoms of a row are spaced as ordinary ones: the flat list the MathML writer
// searches and the set the row layout keeps, over rows written one letter per item.
#include "atoms/list/bin_spacing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/list/list_layout.h"
#include "tests/atoms/list_test_kinds.h"

namespace formulant {
namespace {

using K = TMathAtomClass;
using list_testing::TListBoxAtom;

// One item per letter: o ordinary, b binary, r relation, L large operator, ( opening, ) closing,
// , punctuation, f fence, s space, n a missing item (nullptr); R is ordinary on its left edge
// and a relation on its right one, C a closing atom on its left edge only; v a right overlap
// ("\rlap"), which is laid over the atom after it, V a left one.
struct TRow {
  std::vector<std::unique_ptr<TMathAtom>> Atoms;
  std::vector<const TMathAtom*> Items;
};

TRow MakeRow(const std::string& ALetters) {
  TRow row;
  for (const char letter : ALetters) {
    if (letter == 'n') {
      row.Items.push_back(nullptr);
      continue;
    }
    if (letter == 'v' || letter == 'V') {
      const TOverlapType type = letter == 'v' ? TOverlapType::otRight : TOverlapType::otLeft;
      auto overlap = TMathOverlapAtom::CreateAtom(nullptr, type);
      overlap->AddBase(std::make_unique<TListBoxAtom>());
      row.Items.push_back(overlap.get());
      row.Atoms.push_back(std::move(overlap));
      continue;
    }
    auto atom = std::make_unique<TListBoxAtom>();
    switch (letter) {
      case 'b': atom->As(K::macBin); break;
      case 'r': atom->As(K::macRel); break;
      case 'L': atom->As(K::macOp); break;
      case '(': atom->As(K::macOpen); break;
      case ')': atom->As(K::macClose); break;
      case ',': atom->As(K::macPunct); break;
      case 'f': atom->As(K::macFence); break;
      case 's': atom->As(K::macSpace); break;
      case 'R': atom->Right = K::macRel; break;
      case 'C': atom->Left = K::macClose; break;
      default: break;
    }
    row.Items.push_back(atom.get());
    row.Atoms.push_back(std::move(atom));
  }
  return row;
}

TEST(BinSpacing, BinsWithoutTwoOperandsAreSpacedAsOrdinary) {
  struct Case {
    std::string Row;
    std::vector<size_t> Expected;  // the positions of the binary atoms spaced as ordinary ones
  };
  const Case cases[] = {
      {"", {}},
      {"obo", {}},          // between two operands
      {"bo", {0}},          // first in the row
      {"ob", {1}},          // last in the row
      {"b", {0}},
      {"bb", {0, 1}},       // the second follows an ordinary-spaced one, but ends the row
      {"bbb", {0, 2}},      // the middle one has an ordinary on its left
      {"obbo", {2}},        // after a binary
      {"orbo", {2}},        // after a relation
      {"obro", {1}},        // before a relation
      {"Lbo", {1}},         // after a large operator
      {"(bo)", {1}},        // after an opening
      {"ob)", {1}},         // before a closing
      {"ob,o", {1}},        // before punctuation
      {"o,bo", {2}},        // after punctuation
      {"fbo", {}},          // a bare fence character is an ordinary symbol
      {"fofbo", {}},        // |x|-1
      {"obf", {}},          // before a bare fence character: a-|x|
      {"osbso", {}},        // spaces are no neighbours
      {"rsbso", {2}},
      {"obsro", {1}},
      {"obnbo", {3}},       // a missing item is skipped
      {"Rbo", {1}},         // the right edge of the atom before counts
      {"obC", {1}},         // the left edge of the atom after counts
      {"obRbo", {3}},
      {"bro", {0}},         // already ordinary as the first, not added twice
      {"obrbr", {1, 3}},
      {"obvro", {1}},       // an overlay laid over a relation counts as that relation
      {"obvvro", {1}},      // and so does a chain of overlays
      {"obvo", {}},         // an overlay laid over an ordinary atom stays ordinary
      {"obvsro", {}},       // nor is it laid over a relation after a space
      {"obVro", {}},        // a left overlap is laid over what precedes it
  };
  for (const Case& c : cases) {
    const TRow row = MakeRow(c.Row);
    std::vector<const TMathAtom*> expected;
    for (const size_t index : c.Expected) expected.push_back(row.Items[index]);

    std::vector<const TMathAtom*> collected;
    CollectBinsSpacedAsOrd(row.Items, collected);
    EXPECT_EQ(collected, expected) << c.Row;  // in row order, each once

    const std::unordered_set<const TMathAtom*> set = BinsSpacedAsOrd(row.Items);
    EXPECT_EQ(set, std::unordered_set<const TMathAtom*>(expected.begin(), expected.end())) << c.Row;
  }
}

TEST(BinSpacing, AppendsAfterWhatTheCallerHolds) {
  const TRow row = MakeRow("bo");
  const TListBoxAtom other;
  std::vector<const TMathAtom*> collected{&other};
  CollectBinsSpacedAsOrd(row.Items, collected);
  EXPECT_EQ(collected, (std::vector<const TMathAtom*>{&other, row.Items[0]}));
}

}  // namespace
}  // namespace formulant
