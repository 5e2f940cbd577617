// Every registered container kind, built with children, must pass the tree operations and
// the walks on to each of its children exactly once: a kind that forgets to report a child
// (or reports one twice) fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "atoms/core/atom_registry.h"
#include "atoms/kinds/base_atom/base_atom.h"
#include "atoms/kinds/choice/choice.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/core/math_atom.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "atoms/kinds/toggle/toggle.h"
#include "foundations/text/unicode.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

enum TOp { opResetStyle, opFreeInfos, opSetVariant, opTrySetVariant, opSetAtomSize, opTrySetAtomSize, opSetLineColor, opCount };

// A child that counts the operations that reach it.
class TProbeAtom : public TMathAtom {
 public:
  using TMathAtom::TMathAtom;
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TProbeAtom>(AOwner); }

  std::array<int, opCount> Calls{};

  void ResetStyle() override {
    ++Calls[opResetStyle];
    TMathAtom::ResetStyle();
  }
  void FreeInfos() override {
    ++Calls[opFreeInfos];
    TMathAtom::FreeInfos();
  }
  void SetVariant(TMathVariant AVariant) override {
    ++Calls[opSetVariant];
    TMathAtom::SetVariant(AVariant);
  }
  void TrySetVariant(TMathVariant AVariant, bool ACombine) override {
    ++Calls[opTrySetVariant];
    TMathAtom::TrySetVariant(AVariant, ACombine);
  }
  void SetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx) override {
    ++Calls[opSetAtomSize];
    TMathAtom::SetAtomSize(ASize, ASizeEx);
  }
  void TrySetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx) override {
    ++Calls[opTrySetAtomSize];
    TMathAtom::TrySetAtomSize(ASize, ASizeEx);
  }
  void SetLineColor(TColor AColor) override {
    ++Calls[opSetLineColor];
    TMathAtom::SetLineColor(AColor);
  }
};

// Kinds that hold no children of their own (only scripts).
const std::set<std::u16string> kLeafTags = {u"atm", u"num", u"ord", u"alp", u"plh", u"opp", u"fun",
                                            u"fop", u"bop", u"txt", u"spc", u"ker", u"rul"};

// Fills a default atom of a container kind with probes through the kind's own adders, and
// returns them; empty for a kind this table does not know.
std::vector<TProbeAtom*> FillWithProbes(TMathAtom& AAtom) {
  std::vector<TProbeAtom*> probes;
  auto probe = [&probes]() {
    auto p = std::make_unique<TProbeAtom>();
    probes.push_back(p.get());
    return p;
  };
  auto addTwoItems = [&probe](auto& AList) {
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(AList.AddAtom(probe()));
  };
  if (auto* a = dynamic_cast<TMathBaseAtom*>(&AAtom)) {
    a->AddBase(probe());
  } else if (auto* a = dynamic_cast<TMathFracAtom*>(&AAtom)) {
    a->AddNominator(probe());
    a->AddDenominator(probe());
  } else if (auto* a = dynamic_cast<TMathSqrtAtom*>(&AAtom)) {
    a->AddDegree(probe());
    a->AddValue(probe());
  } else if (auto* a = dynamic_cast<TMathSetAtom*>(&AAtom)) {
    a->AddBase(probe());
    a->AddOver(probe());
    a->AddUnder(probe());
  } else if (auto* a = dynamic_cast<TMathStretchStackAtom*>(&AAtom)) {
    a->AddOver(probe());
    a->AddUnder(probe());
  } else if (auto* a = dynamic_cast<TMathChoiceAtom*>(&AAtom)) {
    a->AddDisplay(probe());
    a->AddText(probe());
    a->AddScript(probe());
    a->AddScriptScript(probe());
  } else if (auto* a = dynamic_cast<TMathToggleAtom*>(&AAtom)) {
    addTwoItems(*a);
  } else if (auto* a = dynamic_cast<TMathAtomList*>(&AAtom)) {
    addTwoItems(*a);
  } else if (auto* a = dynamic_cast<TMathFencedAtom*>(&AAtom)) {
    addTwoItems(*a);
  } else if (auto* a = dynamic_cast<TMathMatrixAtom*>(&AAtom)) {
    // Two rows with a line between them (a line holds no cells) and an empty slot.
    TMathMatrixRow* row = a->AddRow(TTeXSize::Default());
    EXPECT_TRUE(a->AddColumnToRow(row, probe()));
    EXPECT_TRUE(a->AddColumnToRow(row, nullptr));
    EXPECT_TRUE(a->AddColumnToRow(row, probe()));
    a->AddLine(TMatrixLineStyle::mlsSolidLine, TTeXSize::Default());
    row = a->AddRow(TTeXSize::Default());
    EXPECT_TRUE(a->AddColumnToRow(row, probe()));
  }
  for (TProbeAtom* p : probes) EXPECT_EQ(p->GetOwner(), &AAtom) << "a probe did not land in the kind";
  return probes;
}

struct TOpCase {
  const char* Name;
  TOp Op;
  std::function<void(TMathAtom&)> Run;
};

const TOpCase kOps[] = {
    {"ResetStyle", opResetStyle, [](TMathAtom& a) { a.ResetStyle(); }},
    {"FreeInfos", opFreeInfos, [](TMathAtom& a) { a.FreeInfos(); }},
    {"SetVariant", opSetVariant, [](TMathAtom& a) { a.SetVariant(TMathVariant::mvBold); }},
    {"TrySetVariant", opTrySetVariant, [](TMathAtom& a) { a.TrySetVariant(TMathVariant::mvBold, true); }},
    {"SetAtomSize", opSetAtomSize,
     [](TMathAtom& a) { a.SetAtomSize(TMathSize::msLarge1, TMathSizeEx::GetSizeEx(1.5, TSizeDimension::sdEm)); }},
    {"TrySetAtomSize", opTrySetAtomSize,
     [](TMathAtom& a) { a.TrySetAtomSize(TMathSize::msLarge1, TMathSizeEx::GetSizeEx(1.5, TSizeDimension::sdEm)); }},
    {"SetLineColor", opSetLineColor, [](TMathAtom& a) { a.SetLineColor(0x00FF00); }},
};

// How often an operation reaches each child of the kind: once, except where the kind's
// behaviour keeps it to itself.
int ExpectedCalls(std::u16string_view ATag, TOp AOp) {
  // A boxed atom takes a line colour as its own frame colour and passes nothing on.
  if (ATag == u"box" && AOp == opSetLineColor) return 0;
  return 1;
}

constexpr auto& Narrow = testing::U8;

// The pack's own kinds: the registry also holds the kinds other tests register for
// themselves, whose tags begin with x.
std::vector<const TMathClassInfo*> PackKinds() {
  std::vector<const TMathClassInfo*> kinds;
  for (const TMathClassInfo& info : GetAtomClasses())
    if (!info.Tag.starts_with(u'x')) kinds.push_back(&info);
  return kinds;
}

class ChildVisit : public ::testing::TestWithParam<TOpCase> {};

TEST_P(ChildVisit, ReachesEveryChildOfEveryContainerOnce) {
  const TOpCase& op = GetParam();
  for (const TMathClassInfo* kind : PackKinds()) {
    const TMathClassInfo& info = *kind;
    if (kLeafTags.count(info.Tag)) continue;
    SCOPED_TRACE(Narrow(info.Tag));
    std::unique_ptr<TMathAtom> atom = info.Create(nullptr);
    std::vector<TProbeAtom*> probes = FillWithProbes(*atom);
    ASSERT_FALSE(probes.empty()) << "a container kind without children in this test's table";
    // A script probe shows the operation also still reaches the scripts.
    auto script = std::make_unique<TProbeAtom>();
    TProbeAtom* scriptProbe = script.get();
    atom->AddSuperscript(std::move(script));
    // Putting a child in place finds its style again: only what the operation does counts.
    for (TProbeAtom* p : probes) p->Calls = {};
    scriptProbe->Calls = {};
    op.Run(*atom);
    const int expected = ExpectedCalls(info.Tag, op.Op);
    for (size_t i = 0; i < probes.size(); ++i) EXPECT_EQ(probes[i]->Calls[op.Op], expected) << "child " << i;
    EXPECT_EQ(scriptProbe->Calls[op.Op], expected) << "superscript";
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, ChildVisit, ::testing::ValuesIn(kOps),
                         [](const ::testing::TestParamInfo<TOpCase>& AInfo) { return std::string(AInfo.param.Name); });

// The walks see each child once, in the orders the kinds give: pre-order from the atom down,
// post-order from the children up, and CollectAtoms with each child before the scripts.
TEST(ChildVisitWalks, EveryContainerWalksEachChildOnce) {
  for (const TMathClassInfo* kind : PackKinds()) {
    const TMathClassInfo& info = *kind;
    if (kLeafTags.count(info.Tag)) continue;
    SCOPED_TRACE(Narrow(info.Tag));
    std::unique_ptr<TMathAtom> atom = info.Create(nullptr);
    std::vector<TProbeAtom*> probes = FillWithProbes(*atom);
    ASSERT_FALSE(probes.empty());
    auto script = std::make_unique<TProbeAtom>();
    TMathAtom* scriptAtom = script.get();
    atom->AddSubscript(std::move(script));

    std::vector<TMathAtom*> collected;
    atom->CollectAtoms(collected);
    std::vector<TMathAtom*> pre;
    EXPECT_FALSE(atom->IterateAtoms([&pre](TMathAtom* a) {
      pre.push_back(a);
      return false;
    }));
    std::vector<TMathAtom*> post;
    EXPECT_FALSE(atom->IterateAtomsBottomUp([&post](TMathAtom* a) {
      post.push_back(a);
      return false;
    }));
    for (TMathAtom* p : probes) {
      EXPECT_EQ(std::count(collected.begin(), collected.end(), p), 1);
      EXPECT_EQ(std::count(pre.begin(), pre.end(), p), 1);
      EXPECT_EQ(std::count(post.begin(), post.end(), p), 1);
    }
    ASSERT_EQ(collected.size(), probes.size() + 1);
    EXPECT_EQ(collected.back(), scriptAtom);
    ASSERT_EQ(pre.size(), probes.size() + 2);
    EXPECT_EQ(pre[0], atom.get());
    EXPECT_EQ(pre[1], scriptAtom);
    ASSERT_EQ(post.size(), probes.size() + 2);
    EXPECT_EQ(post[post.size() - 2], scriptAtom);
    EXPECT_EQ(post.back(), atom.get());

    // A walk stops at the first callback that says so, also inside the children.
    TMathAtom* last = probes.back();
    int seen = 0;
    EXPECT_TRUE(atom->IterateAtoms([&](TMathAtom* a) {
      ++seen;
      return a == last;
    }));
    EXPECT_EQ(seen, static_cast<int>(std::find(pre.begin(), pre.end(), last) - pre.begin()) + 1);
    seen = 0;
    EXPECT_TRUE(atom->IterateAtomsBottomUp([&](TMathAtom* a) {
      ++seen;
      return a == probes.front();
    }));
    EXPECT_EQ(seen, static_cast<int>(std::find(post.begin(), post.end(), probes.front()) - post.begin()) + 1);
  }
}

// A new kind must be placed: a leaf here, or a container with a way to fill it above.
TEST(ChildVisitWalks, EveryRegisteredKindIsCovered) {
  for (const TMathClassInfo* kind : PackKinds()) {
    const TMathClassInfo& info = *kind;
    SCOPED_TRACE(Narrow(info.Tag));
    std::unique_ptr<TMathAtom> atom = info.Create(nullptr);
    if (kLeafTags.count(info.Tag)) {
      std::vector<TMathAtom*> collected;
      atom->CollectAtoms(collected);
      EXPECT_TRUE(collected.empty());
      EXPECT_FALSE(atom->ForEachChild([](TMathAtom&) { return true; }));
    } else {
      EXPECT_FALSE(FillWithProbes(*atom).empty());
    }
  }
}

}  // namespace
}  // namespace formulant
