// The editor's key bindings: the default list, lookups by key, and the two uniqueness rules
// (one shortcut per list, one item per command), which refuse a change and keep the state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/commands/command_list.h"
#include "foundations/text/math_error.h"

namespace formulant {
namespace {

using C = TMathEditCommand;
using S = TShiftStateMember;

constexpr char16_t kDuplicateShortcut[] = u"Keybindings should be unique in CommandList items.";
constexpr char16_t kDuplicateCommand[] = u"Command items in collection should have unique Command property.";

class NoTarget : public TMathEditCommandTarget {
 public:
  bool ExecuteCommand(TMathEditCommand ACommand) override { return ACommand != C::mecUndefine; }
};

// Runs AChange, which must raise the edit exception with AMessage.
template <typename F>
void ExpectRefused(F&& AChange, const char16_t* AMessage) {
  try {
    AChange();
    ADD_FAILURE() << "no exception";
  } catch (const EMathEditException& e) {
    EXPECT_EQ(e.Message(), AMessage);
  }
}

// Every (command, shortcut) pair of the list in order.
std::vector<std::pair<C, TShortCut>> Pairs(const TMathEditCommandList& AList) {
  std::vector<std::pair<C, TShortCut>> result;
  for (int32_t i = 0; i < AList.Count(); ++i) {
    const TMathEditCommandItem* item = AList.Items(i);
    for (int32_t j = 0; j < item->Bindings().Count(); ++j)
      result.emplace_back(item->Command(), item->Bindings().Items(j)->Shortcut());
  }
  return result;
}

class CommandListTest : public ::testing::Test {
 protected:
  CommandListTest() { List.SetDefaultCommandBindings(); }
  NoTarget Target;
  TMathEditCommandList List{&Target};
};

TEST(Shortcut, IsTheKeyWithOneBitPerModifier) {
  EXPECT_EQ(ShortCut('Z', {S::ssCtrl, S::ssShift}), 0x605A);
  EXPECT_EQ(ShortCut(VirtualKey::Back, {S::ssAlt, S::ssShift}), 0xA008);
  EXPECT_EQ(ShortCut(VirtualKey::F5, {}), 0x0074);
  // A key code beyond one byte has no shortcut.
  EXPECT_EQ(ShortCut(0x1234, {S::ssCtrl}), scNone);
}

TEST_F(CommandListTest, DefaultsHoldOneItemPerCommandAndSeventyShortcuts) {
  EXPECT_EQ(List.Count(), 67);
  EXPECT_EQ(Pairs(List).size(), 70u);
  EXPECT_EQ(List.FindCommand(C::mecUndefine), nullptr);
  for (int i = 1; i < kMathEditCommandCount; ++i) {
    ASSERT_NE(List.Items(i - 1), nullptr);
    EXPECT_EQ(List.Items(i - 1)->Command(), static_cast<C>(i));
  }
  for (C unbound : {C::mecShowMathPanel, C::mecHideMathPanel, C::mecInsertSoftBreak}) {
    ASSERT_NE(List.FindCommand(unbound), nullptr);
    EXPECT_EQ(List.FindCommand(unbound)->Bindings().Count(), 0);
  }
  // A second call starts from an empty list.
  const auto before = Pairs(List);
  List.SetDefaultCommandBindings();
  EXPECT_EQ(Pairs(List), before);
}

TEST_F(CommandListTest, KeysFindTheirCommands) {
  namespace VK = VirtualKey;
  struct Case {
    uint16_t Key;
    TShiftState Shift;
    C Command;
  };
  const Case cases[] = {
      {'Z', {S::ssCtrl, S::ssShift}, C::mecRedo},
      {'Y', {S::ssCtrl}, C::mecRedo},
      {VK::Back, {S::ssShift, S::ssAlt}, C::mecRedo},
      {'Z', {S::ssCtrl}, C::mecUndo},
      {VK::Back, {S::ssAlt}, C::mecUndo},
      {VK::Back, {}, C::mecDeletePrevChar},
      {VK::Back, {S::ssCtrl}, C::mecDeletePrevWord},
      {VK::F5, {}, C::mecToggleMathPanel},
      {VK::Insert, {S::ssCtrl}, C::mecCopy},
      {VK::Insert, {S::ssShift}, C::mecPaste},
      {VK::Delete, {S::ssShift}, C::mecCut},
      {'X', {S::ssAlt}, C::mecReplaceCode},
      {'K', {S::ssCtrl}, C::mecSetSymbolMode},
      {'K', {S::ssCtrl, S::ssShift}, C::mecSetSymbolExMode},
      {'L', {S::ssCtrl, S::ssShift}, C::mecConvertLatex},
      {VK::Tab, {}, C::macIncBreakAlign},
      {VK::Tab, {S::ssShift}, C::macDecBreakAlign},
      {VK::OemPeriod, {S::ssCtrl}, C::mecInsertAlignPoint},
      {VK::Return, {S::ssShift}, C::mecInsertDisplayBreak},
      {VK::Space, {S::ssShift}, C::mecInsertZeroSpace},
      {VK::Space, {S::ssCtrl, S::ssAlt}, C::mecInsertQuadSpace},
      {VK::Space, {S::ssCtrl}, C::mecInsertThinSpace},
      {VK::Space, {S::ssCtrl, S::ssShift}, C::mecInsertThickSpace},
      {VK::Prior, {S::ssShift}, C::mecMoveSelectionPgUp},
      {VK::End, {S::ssCtrl, S::ssShift}, C::mecMoveSelectionEnd},
      {'4', {S::ssCtrl}, C::mecZoom400},
      // Unbound keys.
      {'3', {S::ssCtrl}, C::mecUndefine},
      {'Z', {S::ssCtrl, S::ssShift, S::ssAlt}, C::mecUndefine},
      {'A', {}, C::mecUndefine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ShortCut(c.Key, c.Shift));
    const TMathEditCommandBinding* binding = List.FindBindingByKey(c.Key, c.Shift);
    if (c.Command == C::mecUndefine) {
      EXPECT_EQ(binding, nullptr);
    } else {
      ASSERT_NE(binding, nullptr);
      EXPECT_EQ(binding->ParentItem()->Command(), c.Command);
    }
    EXPECT_EQ(List.CommandOf(ShortCut(c.Key, c.Shift)), c.Command);
  }
}

TEST_F(CommandListTest, NoShortcutIsNeverFound) {
  // A binding left at 0 does not answer the empty shortcut (a key code too large to make
  // one) with its command.
  List.FindCommand(C::mecInsertSoftBreak)->Bindings().Add();
  EXPECT_EQ(List.FindBinding(scNone), nullptr);
  EXPECT_EQ(List.FindBindingByKey(0x1234, {}), nullptr);
  EXPECT_EQ(List.CommandOf(scNone), C::mecUndefine);
  // Unassigned bindings do not clash with each other.
  List.FindCommand(C::mecShowMathPanel)->Bindings().AddBinding(scNone);
  List.FindCommand(C::mecInsertSoftBreak)->Bindings().Items(0)->SetShortcut(scNone);
}

TEST_F(CommandListTest, ATakenShortcutIsRefusedAndTheOldBindingStays) {
  const TShortCut ctrlC = ShortCut('C', {S::ssCtrl});
  TMathEditCommandItem& undo = *List.FindCommand(C::mecUndo);
  TMathEditCommandBindings& copy = List.FindCommand(C::mecCopy)->Bindings();
  const auto before = Pairs(List);
  struct Case {
    const char* Name;
    std::function<void()> Change;
  };
  TMathEditCommandBinding loose;
  const Case cases[] = {
      {"a new binding of another item", [&] { undo.Bindings().AddBinding(ctrlC); }},
      {"a key of another item", [&] { undo.Bindings().AddShortcut('C', {S::ssCtrl}); }},
      {"a binding of another item changed", [&] { undo.Bindings().Items(0)->SetShortcut(ctrlC); }},
      {"the other binding of the same item", [&] { copy.Items(1)->SetShortcut(ctrlC); }},
      {"a new binding of the same item", [&] { copy.AddBinding(ctrlC); }},
      {"a binding assigned from a loose one", [&] {
         loose.SetShortcut(ctrlC);
         undo.Bindings().Items(1)->Assign(loose);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectRefused(c.Change, kDuplicateShortcut);
    EXPECT_EQ(Pairs(List), before);
    EXPECT_EQ(List.CommandOf(ctrlC), C::mecCopy);
  }
  // Its own value again is no change; a free shortcut goes through.
  copy.Items(0)->SetShortcut(ctrlC);
  undo.Bindings().Items(0)->SetShortcut(ShortCut('Q', {S::ssCtrl}));
  EXPECT_EQ(List.CommandOf(ShortCut('Q', {S::ssCtrl})), C::mecUndo);
  EXPECT_EQ(List.CommandOf(ShortCut('Z', {S::ssCtrl})), C::mecUndefine);
}

TEST_F(CommandListTest, ATakenCommandIsRefusedButUndefinedMayRepeat) {
  TMathEditCommandItem& first = List.Add();
  TMathEditCommandItem& second = List.Add();
  EXPECT_EQ(first.Command(), C::mecUndefine);
  EXPECT_EQ(second.Command(), C::mecUndefine);
  // mecUndo is held by its default item.
  ExpectRefused([&] { first.SetCommand(C::mecUndo); }, kDuplicateCommand);
  EXPECT_EQ(first.Command(), C::mecUndefine);
  // Moving mecUndo off its item frees the command for another.
  List.FindCommand(C::mecUndo)->SetCommand(C::mecUndefine);
  first.SetCommand(C::mecUndo);
  EXPECT_EQ(List.FindCommand(C::mecUndo), &first);
  ExpectRefused([&] { second.SetCommand(C::mecUndo); }, kDuplicateCommand);
  EXPECT_EQ(second.Command(), C::mecUndefine);
  // AddCommand answers the existing item instead of making a second one.
  const int32_t count = List.Count();
  EXPECT_EQ(&List.AddCommand(C::mecUndo), &first);
  EXPECT_EQ(List.Count(), count);
}

TEST(CommandList, NeedsAParent) {
  ExpectRefused([] { TMathEditCommandList list(nullptr); }, u"This internal View class should Parent property specified.");
  NoTarget target;
  TMathEditCommandList list(&target);
  EXPECT_EQ(list.Parent(), &target);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(CommandListTest, AssigningAnItemIsAllOrNothing) {
  TMathEditCommandItem source;
  source.SetCommand(C::mecUndo);
  source.Bindings().AddShortcut('Q', {S::ssCtrl});
  TMathEditCommandItem& target = List.Add();
  // The command is taken by the default item: neither part is copied.
  ExpectRefused([&] { target.Assign(source); }, kDuplicateCommand);
  EXPECT_EQ(target.Command(), C::mecUndefine);
  EXPECT_EQ(target.Bindings().Count(), 0);

  // A free command with a taken shortcut: the command is not copied either.
  source.SetCommand(C::mecUndefine);
  source.Bindings().AddShortcut('V', {S::ssCtrl});
  TMathEditCommandItem* undo = List.FindCommand(C::mecUndo);
  undo->SetCommand(C::mecUndefine);
  source.SetCommand(C::mecUndo);
  ExpectRefused([&] { target.Assign(source); }, kDuplicateShortcut);
  EXPECT_EQ(target.Command(), C::mecUndefine);
  EXPECT_EQ(target.Bindings().Count(), 0);

  // Without the clash both parts arrive, and the source stays the source's.
  source.Bindings().Delete(1);
  target.Assign(source);
  EXPECT_EQ(target.Command(), C::mecUndo);
  EXPECT_EQ(List.CommandOf(ShortCut('Q', {S::ssCtrl})), C::mecUndo);
  source.Bindings().Items(0)->SetShortcut(ShortCut('W', {S::ssAlt}));
  EXPECT_EQ(List.CommandOf(ShortCut('Q', {S::ssCtrl})), C::mecUndo);
  EXPECT_EQ(List.CommandOf(ShortCut('W', {S::ssAlt})), C::mecUndefine);

  // A source in the same list clashes with itself.
  ExpectRefused([&] { List.Add().Assign(*List.FindCommand(C::mecCopy)); }, kDuplicateCommand);
}

TEST_F(CommandListTest, AssigningBindingsReplacesThemAllOrNotAtAll) {
  TMathEditCommandItem& paste = *List.FindCommand(C::mecPaste);
  TMathEditCommandBindings source;
  source.AddShortcut('B', {S::ssAlt});
  source.AddShortcut('V', {S::ssCtrl});  // paste's own: no clash with what it replaces
  paste.SetBindings(source);
  EXPECT_EQ(paste.Bindings().Count(), 2);
  EXPECT_EQ(List.CommandOf(ShortCut('B', {S::ssAlt})), C::mecPaste);
  EXPECT_EQ(List.CommandOf(ShortCut(VirtualKey::Insert, {S::ssShift})), C::mecUndefine);

  const auto before = Pairs(List);
  TMathEditCommandBindings clashing;
  clashing.AddShortcut('N', {S::ssAlt});
  clashing.AddShortcut('C', {S::ssCtrl});  // mecCopy's
  ExpectRefused([&] { paste.SetBindings(clashing); }, kDuplicateShortcut);
  // A free-standing collection checks only itself, so it can hold a shortcut twice; such a
  // source is refused.
  TMathEditCommandBindings twice;
  twice.AddShortcut('N', {S::ssAlt});
  ExpectRefused([&] { twice.AddShortcut('N', {S::ssAlt}); }, kDuplicateShortcut);
  twice.Add().SetShortcut(ShortCut('M', {S::ssAlt}));
  ExpectRefused([&] { twice.Items(1)->SetShortcut(ShortCut('N', {S::ssAlt})); }, kDuplicateShortcut);
  EXPECT_EQ(Pairs(List), before);
  // Assigning its own collection changes nothing.
  paste.SetBindings(paste.Bindings());
  EXPECT_EQ(Pairs(List), before);
}

TEST_F(CommandListTest, AssigningAListCopiesItWhole) {
  NoTarget other;
  TMathEditCommandList copy(&other);
  copy.Add().Bindings().AddShortcut('Q', {S::ssCtrl});
  copy.Assign(List);
  EXPECT_EQ(Pairs(copy), Pairs(List));
  EXPECT_EQ(copy.Parent(), &other);
  EXPECT_EQ(copy.CommandOf(ShortCut('Q', {S::ssCtrl})), C::mecUndefine);
  // The copy's items are its own: changing them leaves the source as it was, and they obey
  // the copy's rules.
  copy.FindCommand(C::mecCopy)->Bindings().Clear();
  EXPECT_EQ(List.CommandOf(ShortCut('C', {S::ssCtrl})), C::mecCopy);
  ExpectRefused([&] { copy.Add().SetCommand(C::mecCut); }, kDuplicateCommand);
  EXPECT_EQ(copy.Items(copy.Count() - 1)->Collection(), &copy);
}

TEST_F(CommandListTest, ChangesThatGoThroughAreReported) {
  int changes = 0;
  TConnection changed = List.OnChange.Connect([&] { ++changes; });
  TMathEditCommandItem& undo = *List.FindCommand(C::mecUndo);
  ExpectRefused([&] { undo.Bindings().AddShortcut('C', {S::ssCtrl}); }, kDuplicateShortcut);
  ExpectRefused([&] { List.Add().SetCommand(C::mecCopy); }, kDuplicateCommand);
  const int afterAdd = changes;  // the Add itself went through
  EXPECT_EQ(afterAdd, 1);
  undo.Bindings().Items(0)->SetShortcut(undo.Bindings().Items(0)->Shortcut());
  EXPECT_EQ(changes, afterAdd);
  undo.Bindings().AddShortcut('Q', {S::ssCtrl});
  List.Items(List.Count() - 1)->SetCommand(C::mecUndefine);  // its command already
  EXPECT_EQ(changes, afterAdd + 1);
  List.Delete(List.Count() - 1);
  EXPECT_EQ(changes, afterAdd + 2);
}

TEST_F(CommandListTest, IndexesOutsideTheListAreHarmless) {
  const auto before = Pairs(List);
  EXPECT_EQ(List.Items(-1), nullptr);
  EXPECT_EQ(List.Items(List.Count()), nullptr);
  EXPECT_EQ(List.Items(0)->Bindings().Items(5), nullptr);
  List.Delete(-1);
  List.Delete(List.Count());
  List.Items(0)->Bindings().Delete(3);
  EXPECT_EQ(Pairs(List), before);
  EXPECT_TRUE(DefaultCommandShortcuts(static_cast<C>(200)).empty());
}

}  // namespace
}  // namespace formulant
