// The editor's popup menu: what the builder puts in it for the atom around the caret, through
// a menu that records the items, and the Qt menu that frees what it tidies away.
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/list/math_list.h"
#include "editor/control/math_edit_control.h"
#include "editor/widgets/math_edit_control.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/actions/math_action.h"
#include "ui/actions/module/actions_module.h"
#include "ui/menus/action_class_name.h"
#include "ui/menus/edit_popup_menu.h"
#include "ui/menus/popup_menu_helper.h"

namespace formulant {
namespace {

// Every class the menu may name, as the action module names its instances.
const std::u16string_view kMenuClasses[] = {
    u"TBoldFrakturMathVariantAction", u"TBoldItalicMathVariantAction", u"TBoldMathVariantAction",
    u"TBoldScriptMathVariantAction", u"TDefaultBoldMathVariantAction", u"TDefaultMathVariantAction",
    u"TDoubleStruckMathVariantAction", u"TFrakturMathVariantAction", u"TItalicMathVariantAction",
    u"TMathAboveLimitsLocationAction", u"TMathAccentPropertiesAction", u"TMathActionCopy", u"TMathActionCut",
    u"TMathActionDelete", u"TMathActionGroup", u"TMathActionPaste", u"TMathActionRedo", u"TMathActionSelectAll",
    u"TMathActionUndo", u"TMathActionUngroup", u"TMathAlignScriptsAction", u"TMathArrowBLBoxedAction",
    u"TMathBottomEdgeBoxedAction", u"TMathCenterOverlapTypeTypeAction", u"TMathChoiceRemoveAction",
    u"TMathCircleBoxedAction", u"TMathDefAccentStretchAction", u"TMathDefLimitsLocationAction",
    u"TMathDefNAryStretchAction", u"TMathDepthPhantomTypeAction", u"TMathDepthSmashTypeTypeAction",
    u"TMathDiagStrikeBLBoxedAction", u"TMathDiagStrikeTLBoxedAction", u"TMathFenceCustomSizeBracketsAction",
    u"TMathFencedAddArgAction", u"TMathFencedAddArgAfterAction", u"TMathFencedAddArgBeforeAction",
    u"TMathFencedAddLeftDelimAction", u"TMathFencedAddRightDelimAction", u"TMathFencedChangeDelimsAction",
    u"TMathFencedDeleteArgAction", u"TMathFencedMatchBracketsAction", u"TMathFencedRemoveDelimsAction",
    u"TMathFencedRemoveLeftDelimAction", u"TMathFencedRemoveRightDelimAction", u"TMathFencedStretchBracketsAction",
    u"TMathFontPropertiesAction", u"TMathFractionBarAction", u"TMathFractionCenterAlignAction",
    u"TMathFractionDefaultAlignAction", u"TMathFractionLeftAlignAction", u"TMathFractionParentAlignAction",
    u"TMathFractionRightAlignAction", u"TMathFractionRuleThickAction", u"TMathFullSmashTypeTypeAction",
    u"TMathHeightPhantomTypeAction", u"TMathHeightSmashTypeTypeAction", u"TMathHorzStrikeBoxedAction",
    u"TMathKernSizeAction", u"TMathLeftEdgeBoxedAction", u"TMathLeftOverlapTypeTypeAction",
    u"TMathLineColorBoxedAction", u"TMathLinearFractionAction", u"TMathLongDivBoxedAction",
    u"TMathMatrixAddColumnAction", u"TMathMatrixAddColumnAfterAction", u"TMathMatrixAddColumnBeforeAction",
    u"TMathMatrixAddColumnLineAction", u"TMathMatrixAddColumnLineAfterAction",
    u"TMathMatrixAddColumnLineBeforeAction", u"TMathMatrixAddLeftDelimAction", u"TMathMatrixAddRightDelimAction",
    u"TMathMatrixAddRowAction", u"TMathMatrixAddRowAfterAction", u"TMathMatrixAddRowBeforeAction",
    u"TMathMatrixAddRowLineAction", u"TMathMatrixAddRowLineAfterAction", u"TMathMatrixAddRowLineBeforeAction",
    u"TMathMatrixBottomVAlignAction", u"TMathMatrixCellCenterAlignAction", u"TMathMatrixCenterColumnAlignAction",
    u"TMathMatrixCenterDefAlignAction", u"TMathMatrixCenterVAlignAction", u"TMathMatrixCellDefaultAlignAction",
    u"TMathMatrixDefaultColumnAlignAction", u"TMathMatrixDeleteColumnAction",
    u"TMathMatrixDeleteColumnLineAfterAction", u"TMathMatrixDeleteColumnLineBeforeAction",
    u"TMathMatrixDeleteRowAction", u"TMathMatrixDeleteRowLineAfterAction", u"TMathMatrixDeleteRowLineBeforeAction",
    u"TMathMatrixCellLeftAlignAction", u"TMathMatrixLeftColumnAlignAction", u"TMathMatrixLeftDefAlignAction",
    u"TMathMatrixCellParentAlignAction", u"TMathMatrixPlaceholdersAction", u"TMathMatrixPropertiesAction",
    u"TMathMatrixRemoveLeftDelimAction", u"TMathMatrixRemoveRightDelimAction", u"TMathMatrixCellRightAlignAction",
    u"TMathMatrixRightColumnAlignAction", u"TMathMatrixRightDefAlignAction", u"TMathMatrixTopVAlignAction",
    u"TMathMovePropertiesAction", u"TMathNAryLowerLimitAction", u"TMathNAryPropertiesAction",
    u"TMathNAryUpperLimitAction", u"TMathNoStretchAccentStretchAction", u"TMathNoStretchNAryStretchAction",
    u"TMathOperatorBreakAction", u"TMathOperatorClassAction", u"TMathOperatorDelimSizeAction",
    u"TMathOverBarAction", u"TMathPhasorBoxedAction", u"TMathRaiseLowerPropertiesAction",
    u"TMathRemoveAccentAction", u"TMathRemoveBarAction", u"TMathRemoveBoxedAction", u"TMathRemoveMoveAction",
    u"TMathRemoveOverlapAction", u"TMathRemovePhantomAction", u"TMathRemovePreSubscriptAction",
    u"TMathRemovePreSuperscriptAction", u"TMathRemoveRaiseLowerAction", u"TMathRemoveResizeBoxAction",
    u"TMathRemoveScriptsAction", u"TMathRemoveSetAction", u"TMathRemoveSmashAction",
    u"TMathRemoveSpecialClassAction", u"TMathRemoveSqrtAction", u"TMathRemoveStretchStackAboveAction",
    u"TMathRemoveStretchStackBelowAction", u"TMathRemoveSubscriptAction", u"TMathRemoveSuperscriptAction",
    u"TMathRemoveVCenterAction", u"TMathResizeBoxPropertiesAction", u"TMathRightEdgeBoxedAction",
    u"TMathRightOverlapTypeTypeAction", u"TMathRoundRectBoxedAction", u"TMathRulePropertiesAction",
    u"TMathRuleVisibleAction", u"TMathSamePreAlignScriptsAction", u"TMathSetCenterAlignAction",
    u"TMathSetDefaultAlignAction", u"TMathSetLeftAlignAction", u"TMathSetOverAction", u"TMathSetParentAlignAction",
    u"TMathSetRightAlignAction", u"TMathSetUnderAction", u"TMathSideLimitsLocationAction",
    u"TMathSkewedFractionAction", u"TMathSpecialClassPropertiesAction", u"TMathSqrtDegreeAction",
    u"TMathSqrtShiftsAction", u"TMathStackedFractionAction", u"TMathStretchAccentStretchAction",
    u"TMathStretchNAryStretchAction", u"TMathStretchStackCenterAlignAction", u"TMathStretchStackDefaultAlignAction",
    u"TMathStretchStackLeftAlignAction", u"TMathStretchStackOverAction", u"TMathStretchStackParentAlignAction",
    u"TMathStretchStackRightAlignAction", u"TMathStretchStackUnderAction", u"TMathSwapScriptsAction",
    u"TMathToggleAddArgAction", u"TMathToggleAddArgAfterAction", u"TMathToggleAddArgBeforeAction",
    u"TMathToggleDeleteArgAction", u"TMathToggleRemoveAction", u"TMathToggleSelectedAction",
    u"TMathTopEdgeBoxedAction", u"TMathUnderBarAction", u"TMathVertStrikeBoxedAction",
    u"TMathWidthPhantomTypeAction", u"TMonospaceMathVariantAction", u"TNormalMathVariantAction",
    u"TSansSerifBoldItalicMathVariantAction", u"TSansSerifBoldMathVariantAction",
    u"TSansSerifItalicMathVariantAction", u"TSansSerifMathVariantAction", u"TScriptMathVariantAction",
};

std::string Utf8(std::u16string_view AText) { return QString::fromStdU16String(std::u16string(AText)).toStdString(); }

// An action list of plain actions named as the module names them, without the listed classes.
std::unique_ptr<QObject> MakeActionList(std::vector<std::u16string_view> AWithout = {}) {
  // The list owns its actions as Qt children, so they die with it. A test that replaces its list
  // has to hand the new one to the helper before it builds items again.
  auto list = std::make_unique<QObject>();
  for (std::u16string_view name : kMenuClasses) {
    if (std::find(AWithout.begin(), AWithout.end(), name) != AWithout.end()) continue;
    auto* action = new TCustomMathAction(list.get());
    // The leading T goes and a 1 is added, so TMathActionCut becomes MathActionCut1. ClassOf
    // undoes exactly this.
    action->setObjectName(QString::fromStdU16String(std::u16string(name.substr(1)) + u"1"));
  }
  return list;
}

// The catalogue class an item's action stands for.
std::string ClassOf(const TCustomMathAction* AAction) {
  // Drops one last character and puts the T back: MathActionCut1 gives TMathActionCut. It relies
  // on the instance number having a single digit.
  const std::string instance = AAction->objectName().toStdString();
  return "T" + instance.substr(0, instance.size() - 1);
}

// Records the menu as text: an item is its action's class, a separator "-", a submenu
// "Caption{item,item}".
class RecordingMenu : public IMathPopupMenu {
 public:
  // Stays null in the tests of single atom kinds, which add their items directly; the tests over
  // an editor set it, since building the whole menu starts from the control.
  TMathEditControl* GetEditControl() override { return Control; }
  void ClearItems() override { FItems.clear(); }
  TSubMenuHandle AddSubMenu(const std::u16string& ACaption) override {
    // The handle handed out is the address of the list node. It stays valid while other items are
    // added or removed, because FItems is a std::list; a vector could move its elements and break
    // handles still in use.
    FItems.push_back({Utf8(ACaption), {}, true});
    return &FItems.back();
  }
  void AddSubMenuAction(TSubMenuHandle ASubMenu, TCustomMathAction* AAction, const std::u16string&) override {
    Add(ASubMenu, ClassOf(AAction));
  }
  void AddSubMenuSeparator(TSubMenuHandle ASubMenu) override {
    // A null handle stands for the top level of the menu, here as in Add.
    if (!ASubMenu) return AddSeparator();
    auto& sub = static_cast<Item*>(ASubMenu)->Sub;
    // A separator is kept only after a real item, so leading and doubled ones vanish. If the
    // actions of every group are missing, the submenu stays truly empty and can be removed.
    if (!sub.empty() && sub.back() != "-") sub.push_back("-");
  }
  void RemoveEmptySubMenu(TSubMenuHandle ASubMenu) override {
    auto* item = static_cast<Item*>(ASubMenu);
    // The item is found by its address and not by its caption, so submenus with equal captions
    // cannot be confused. After a removal the handle is dead and must not be used again.
    if (item->Sub.empty() || (item->Sub.size() == 1 && item->Sub[0] == "-"))
      FItems.remove_if([item](const Item& AItem) { return &AItem == item; });
  }
  void AddAction(TCustomMathAction* AAction, const std::u16string&) override { Add(nullptr, ClassOf(AAction)); }
  void AddSeparator() override {
    // The same rule as in submenus: no separator at the start and no two in a row. One at the end
    // is possible until RemoveLastSeparator takes it away.
    if (!FItems.empty() && FItems.back().Text != "-") FItems.push_back({"-", {}, false});
  }
  void RemoveLastSeparator() override {
    if (!FItems.empty() && FItems.back().Text == "-") FItems.pop_back();
  }

  // Flattens the recorded items so that a test can compare a whole menu at once. A submenu Delete
  // with the items A, - and B becomes the single line "Delete{A,-,B}", so the order inside
  // submenus is compared too.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const Item& item : FItems) {
      if (!item.IsSubMenu) {
        lines.push_back(item.Text);
        continue;
      }
      std::string line = item.Text + "{";
      for (size_t i = 0; i < item.Sub.size(); ++i) line += (i ? "," : "") + item.Sub[i];
      lines.push_back(line + "}");
    }
    return lines;
  }

  TMathEditControl* Control = nullptr;

 private:
  struct Item {
    std::string Text;
    std::vector<std::string> Sub;
    // Tells a submenu without items from a plain item. A submenu that was wrongly left empty then
    // shows as "Caption{}" and makes the comparison fail.
    bool IsSubMenu = false;
  };
  void Add(TSubMenuHandle ASubMenu, std::string AText) {
    if (ASubMenu)
      static_cast<Item*>(ASubMenu)->Sub.push_back(std::move(AText));
    else
      FItems.push_back({std::move(AText), {}, false});
  }
  std::list<Item> FItems;
};

using Lines = std::vector<std::string>;

// The editing commands at the top of the whole menu. They do not end with a separator, so each
// test states itself what follows them.
const Lines kEditHead = {"TMathActionCut", "TMathActionCopy", "TMathActionPaste", "TMathActionDelete",
                         "TMathActionSelectAll", "-", "TMathActionUndo", "TMathActionRedo"};
// A single string, because Lines writes a submenu as one line. The order of the variants and the
// places of the separators are therefore part of what is checked.
const std::string kStyleMenu =
    "Apply Style{TDefaultMathVariantAction,TDefaultBoldMathVariantAction,-,TNormalMathVariantAction,"
    "TBoldMathVariantAction,TItalicMathVariantAction,TBoldItalicMathVariantAction,-,"
    "TDoubleStruckMathVariantAction,TFrakturMathVariantAction,TBoldFrakturMathVariantAction,"
    "TScriptMathVariantAction,TBoldScriptMathVariantAction,-,TSansSerifMathVariantAction,"
    "TSansSerifBoldMathVariantAction,TSansSerifItalicMathVariantAction,TSansSerifBoldItalicMathVariantAction,-,"
    "TMonospaceMathVariantAction}";

Lines Concat(std::initializer_list<Lines> AParts) {
  Lines all;
  for (const Lines& part : AParts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// ---- the items of one atom kind, for a given child position ----

class PopupKindItems : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UiTestApp();
    actions = MakeActionList();
    helper.SetActionList(actions.get());
  }
  // ACoord is the position of the child the menu is opened for, with -1 meaning none in that
  // direction. For a fraction X is 0 in the numerator and 1 in the denominator; for a matrix X is
  // the column and Y the row.
  Lines ItemsOf(TMathAtom& AAtom, TPoint ACoord) {
    // The menu is shared by all calls in a test, so it is emptied first; otherwise the items of
    // the atom before would still be in the result.
    menu.ClearItems();
    EXPECT_TRUE(AddPopupKindItems(helper, AAtom, ACoord));
    return menu.Lines();
  }
  // The first atom of the formula read from LaTeX as the editor reads it, with matching
  // delimiters made fences (kept alive by the test).
  TMathAtom& FirstAtom(std::u16string_view ALatex) {
    // The core owns the returned atom and is kept until the test ends. The vector holds pointers,
    // so when it grows the cores stay where they are and references from earlier calls remain
    // valid.
    cores.push_back(std::make_unique<TMathEditControlCore>());
    cores.back()->LoadFromLatex(u"", ALatex, std::nullopt);
    TMathAtomList& list = cores.back()->Document().List();
    // ASSERT_GT cannot be used here, because gtest's fatal checks need a function that returns
    // void.
    EXPECT_GT(list.Count(), 0);
    return *list.Item(0);
  }

  std::unique_ptr<QObject> actions;
  RecordingMenu menu;
  // Bound to menu when it is constructed, so it has to be declared after it; it is then also
  // destroyed before it.
  TMathPopupMenuHelper helper{menu};
  std::vector<std::unique_ptr<TMathEditControlCore>> cores;
};

TEST_F(PopupKindItems, FractionItemsFollowTheFractionType) {
  // The submenu for the whole test: it is either present in full or absent, so the cases only say
  // where it belongs.
  const std::string align =
      "Alignment{TMathFractionParentAlignAction,TMathFractionDefaultAlignAction,TMathFractionLeftAlignAction,"
      "TMathFractionCenterAlignAction,TMathFractionRightAlignAction}";
  struct Case {
    TFractionType Type;
    int32_t X;
    Lines Expected;
  };
  // A fraction with a rule is offered the skewed and linear forms, the bar and the rule thickness,
  // and alignment only at X 0 or 1. A stack has no rule to set but offers alignment even at -1.
  // Skewed and linear fractions are offered just the two forms they do not have.
  const Case cases[] = {
      {TFractionType::ftFraction, 0,
       {"TMathSkewedFractionAction", "TMathLinearFractionAction", "TMathFractionBarAction", align,
        "TMathFractionRuleThickAction"}},
      // Outside numerator and denominator there is nothing to align.
      {TFractionType::ftDisplayFraction, -1,
       {"TMathSkewedFractionAction", "TMathLinearFractionAction", "TMathFractionBarAction",
        "TMathFractionRuleThickAction"}},
      {TFractionType::ftStack, -1, {"TMathFractionBarAction", align}},
      {TFractionType::ftTinyStack, 1, {"TMathFractionBarAction", align}},
      {TFractionType::ftSkewedFraction, 0, {"TMathStackedFractionAction", "TMathLinearFractionAction"}},
      {TFractionType::ftLinearFraction, 1, {"TMathStackedFractionAction", "TMathSkewedFractionAction"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    auto fraction = TMathFracAtom::CreateAtom(nullptr, c.Type);
    EXPECT_EQ(ItemsOf(*fraction, {c.X, -1}), c.Expected);
  }
}

TEST_F(PopupKindItems, FencedOffersArgumentItemsOnlyAtAnArgument) {
  // The dot after \right means no delimiter on that side, so this fence has a left bracket only.
  // That is why the items below offer to remove the left delimiter but to add the right one.
  TMathAtom& fenced = FirstAtom(u"\\left(a\\right.");
  const Lines tail = {"TMathFencedRemoveDelimsAction", "TMathFencedRemoveLeftDelimAction",
                      "TMathFencedAddRightDelimAction", "TMathFencedChangeDelimsAction", "-",
                      "TMathFencedStretchBracketsAction", "TMathFencedMatchBracketsAction",
                      "TMathFenceCustomSizeBracketsAction"};
  // With no argument under the caret there is just one general item for adding. At argument 0 it
  // gives way to adding before, adding after and deleting, while the rest of the menu stays the
  // same.
  EXPECT_EQ(ItemsOf(fenced, {-1, -1}), Concat({{"TMathFencedAddArgAction"}, tail}));
  EXPECT_EQ(ItemsOf(fenced, {0, -1}), Concat({{"TMathFencedAddArgBeforeAction", "TMathFencedAddArgAfterAction",
                                               "TMathFencedDeleteArgAction"},
                                              tail}));
}

TEST_F(PopupKindItems, ScriptsGiveOneRemoveItemEachUpToTwo) {
  struct Case {
    std::u16string_view Latex;
    Lines Removes;
  };
  // The swap item comes first and the alignment item last in each case; only the remove items
  // between them follow the scripts present. x_1^2 has both, so it gives two, the subscript first.
  const Case cases[] = {
      {u"x_1", {"TMathRemoveSubscriptAction"}},
      {u"x^2", {"TMathRemoveSuperscriptAction"}},
      {u"x_1^2", {"TMathRemoveSubscriptAction", "TMathRemoveSuperscriptAction"}},
  };
  for (const Case& c : cases) {
    TMathAtom& atom = FirstAtom(c.Latex);
    ASSERT_TRUE(atom.HaveScripts());
    // A plain atom such as this x counts as a property atom because of its scripts; the x without
    // scripts below does not.
    ASSERT_TRUE(IsPopupPropertyAtom(atom));
    EXPECT_EQ(ItemsOf(atom, {-1, -1}), Concat({{"TMathSwapScriptsAction"}, c.Removes, {"TMathAlignScriptsAction"}}))
        << Utf8(c.Latex);
  }
  EXPECT_FALSE(IsPopupPropertyAtom(FirstAtom(u"x")));
}

TEST_F(PopupKindItems, RadicalShiftsOnlyWithADegree) {
  // The degree item is there with and without a degree. The shifts item joins it only for the root
  // that has one, here the cube root.
  EXPECT_EQ(ItemsOf(FirstAtom(u"\\sqrt{x}"), {-1, -1}), (Lines{"TMathRemoveSqrtAction", "TMathSqrtDegreeAction"}));
  EXPECT_EQ(ItemsOf(FirstAtom(u"\\sqrt[3]{x}"), {-1, -1}),
            (Lines{"TMathRemoveSqrtAction", "TMathSqrtDegreeAction", "TMathSqrtShiftsAction"}));
}

// The matrix of the formula: the first atom, or the first atom inside the fence around it.
TMathMatrixAtom* MatrixIn(TMathAtom& AAtom) {
  // Goes down through first children only, so a matrix further along a row is not found. An empty
  // row or fence, or some other atom, gives null, which the callers have to check before using the
  // result.
  if (auto* matrix = dynamic_cast<TMathMatrixAtom*>(&AAtom)) return matrix;
  if (auto* list = dynamic_cast<TMathAtomList*>(&AAtom)) return list->Count() > 0 ? MatrixIn(*list->Item(0)) : nullptr;
  if (auto* fenced = dynamic_cast<TMathFencedAtom*>(&AAtom))
    return fenced->Count() > 0 ? MatrixIn(*fenced->Item(0)) : nullptr;
  return nullptr;
}

TEST_F(PopupKindItems, MatrixDeleteItemsNameTheLinesBesideTheCell) {
  TMathMatrixAtom* plain = MatrixIn(FirstAtom(u"\\begin{matrix}a&b\\\\c&d\\end{matrix}"));
  ASSERT_NE(plain, nullptr);
  // Cell 0, 0 of a matrix without lines: the Delete submenu has one item for the row and one for
  // the column, and nothing about lines.
  const Lines first = ItemsOf(*plain, {0, 0});
  EXPECT_NE(std::find(first.begin(), first.end(), "Delete{TMathMatrixDeleteRowAction,-,TMathMatrixDeleteColumnAction}"),
            first.end());
  EXPECT_EQ(first.front(), "TMathMatrixPlaceholdersAction");
  EXPECT_EQ(first.back(), "TMathMatrixAddRightDelimAction");

  // Outside the cells: adding only, no Delete, Column or Cell Alignment submenus.
  const Lines outside = ItemsOf(*plain, {-1, -1});
  // Outside the cells there is no before or after to refer to, so the general adding items take
  // their place. Insert is the second item, after the placeholders.
  EXPECT_EQ(outside[1], "Insert{TMathMatrixAddRowAction,TMathMatrixAddRowLineAction,-,TMathMatrixAddColumnAction,"
                        "TMathMatrixAddColumnLineAction}");
  for (const std::string& line : outside) {
    // Looking for the bare word covers both the caption of the submenu and the class names of the
    // deleting actions.
    EXPECT_EQ(line.find("Delete"), std::string::npos);
    // This piece occurs in class names such as TMathMatrixLeftColumnAlignAction, so it finds a
    // column alignment item inside any submenu.
    EXPECT_EQ(line.find("ColumnAlign"), std::string::npos);
    EXPECT_EQ(line.find("CellAlign"), std::string::npos);
  }

  // The bar between the columns and the \hline between the rows give the matrix one line in each
  // direction.
  TMathMatrixAtom* lined = MatrixIn(FirstAtom(u"\\begin{array}{c|c}a&b\\\\\\hline c&d\\end{array}"));
  ASSERT_NE(lined, nullptr);
  // Lines take positions of their own: two rows and a line make 3 entries, and the columns
  // likewise. The cells are thus at 0 and 2 with the line at 1, which the coordinates below depend
  // on.
  ASSERT_EQ(lined->RowEntryCount(), 3);
  ASSERT_EQ(lined->Columns().Count(), 3);
  struct Case {
    TPoint Cell;
    std::string Delete;
  };
  // Cell 0, 0 has both lines after it and cell 2, 2 has both before it, so each gets only the
  // matching line items. At 2, -1 there is a column but no row, so the row part is left out
  // together with its separator.
  const Case cases[] = {
      {{0, 0},
       "Delete{TMathMatrixDeleteRowAction,TMathMatrixDeleteRowLineAfterAction,-,TMathMatrixDeleteColumnAction,"
       "TMathMatrixDeleteColumnLineAfterAction}"},
      {{2, 2},
       "Delete{TMathMatrixDeleteRowAction,TMathMatrixDeleteRowLineBeforeAction,-,TMathMatrixDeleteColumnAction,"
       "TMathMatrixDeleteColumnLineBeforeAction}"},
      {{2, -1}, "Delete{TMathMatrixDeleteColumnAction,TMathMatrixDeleteColumnLineBeforeAction}"},
  };
  for (const Case& c : cases) {
    const Lines items = ItemsOf(*lined, c.Cell);
    // Compares the whole Delete line, so an extra or missing line item fails, while the other
    // items of the menu are free to differ.
    EXPECT_NE(std::find(items.begin(), items.end(), c.Delete), items.end()) << c.Delete;
  }
}

TEST_F(PopupKindItems, MissingActionsShrinkTheItemsAndTidiedSubmenusGo) {
  actions = MakeActionList({u"TMathFractionParentAlignAction", u"TMathFractionDefaultAlignAction",
                            u"TMathFractionLeftAlignAction", u"TMathFractionCenterAlignAction",
                            u"TMathFractionRightAlignAction", u"TMathSkewedFractionAction"});
  // The assignment above destroyed the old list with its actions, so the helper needs the new one
  // before it looks up anything.
  helper.SetActionList(actions.get());
  auto fraction = TMathFracAtom::CreateAtom(nullptr, TFractionType::ftFraction);
  // Compared with the full list for the same fraction, the skewed item is simply skipped, and the
  // Alignment submenu is gone altogether because all five of its actions are missing.
  EXPECT_EQ(ItemsOf(*fraction, {0, -1}),
            (Lines{"TMathLinearFractionAction", "TMathFractionBarAction", "TMathFractionRuleThickAction"}));
}

// ---- the whole menu over an editor ----

class PopupMenuOverEditor : public testing::EditInWindow<TMathEditControl> {
 protected:
  void SetUp() override {
    EditInWindow::SetUp();
    // The edit exists only after the base SetUp, so the control is taken from it here and passed
    // on to the menu.
    control = edit;
    menu.Control = control;
    actions = MakeActionList();
    helper.SetActionList(actions.get());
  }
  TMathEditControlCore& Core() { return control->Model(); }
  // Puts the caret at the first stop from the start where the predicate holds for the atom
  // at the caret.
  void CaretAt(const std::function<bool(TMathAtom*)>& AWhere) {
    Core().MoveCaretStart(true);
    // The limit keeps a predicate that never holds from looping forever if the caret should go on
    // moving.
    for (int i = 0; i < 50; ++i) {
      if (AWhere(Core().Document().Selection().GetSelectedAtom())) return;
      // A fatal check leaves only this function. The calling test runs on with the caret at the
      // wrong place, so this message is the one to read first when several checks fail.
      ASSERT_TRUE(Core().MoveCaret(true)) << "no such caret stop";
    }
    FAIL() << "no such caret stop";
  }
  // Unlike ItemsOf, this does not empty the recorder itself, so the result is exactly what
  // PreparePopupMenu leaves in the menu.
  Lines Build() {
    helper.PreparePopupMenu();
    return menu.Lines();
  }

  TMathEditControl* control = nullptr;
  std::unique_ptr<QObject> actions;
  RecordingMenu menu;
  TMathPopupMenuHelper helper{menu};
};

// Whether the atom lies in the child slot AX of a fraction.
bool InFractionPart(TMathAtom* AAtom, int32_t AX) {
  // Climbs the owners until one is a fraction, so child is then the part of the fraction that
  // holds the atom, however deep the atom lies. The nearest fraction decides: an atom in the
  // numerator of a fraction that itself sits in a denominator counts as X 0. A null atom, or one
  // outside any fraction, gives false.
  for (TMathAtom* child = AAtom; child && child->GetOwner(); child = child->GetOwner())
    if (auto* fraction = dynamic_cast<TMathFracAtom*>(child->GetOwner())) return fraction->GetChildPos(child).X == AX;
  return false;
}

TEST_F(PopupMenuOverEditor, CaretInANumeratorGivesTheFractionItems) {
  Core().LoadFromLatex(u"", u"\\frac{a}{b}", std::nullopt);
  CaretAt([](TMathAtom* AAtom) { return InFractionPart(AAtom, 0); });
  // The order of the whole menu: editing commands, the items of the atom kind, then style and
  // font, with one separator between the groups.
  const Lines expected = Concat(
      {kEditHead,
       {"-", "TMathSkewedFractionAction", "TMathLinearFractionAction", "TMathFractionBarAction",
        "Alignment{TMathFractionParentAlignAction,TMathFractionDefaultAlignAction,TMathFractionLeftAlignAction,"
        "TMathFractionCenterAlignAction,TMathFractionRightAlignAction}",
        "TMathFractionRuleThickAction", "-", kStyleMenu, "TMathFontPropertiesAction"}});
  EXPECT_EQ(Build(), expected);
}

TEST_F(PopupMenuOverEditor, PlainRowHasNoKindItems) {
  Core().LoadFromLatex(u"", u"ab", std::nullopt);
  Core().MoveCaretStart(false);
  // With no kind items the groups on both sides of them meet, and there must be one separator
  // between them, not two.
  EXPECT_EQ(Build(), Concat({kEditHead, {"-", kStyleMenu, "TMathFontPropertiesAction"}}));
}

TEST_F(PopupMenuOverEditor, SelectedOperatorAddsTheOperatorItems) {
  Core().LoadFromLatex(u"", u"a+b", std::nullopt);
  Core().MoveCaretStart(true);
  // One step takes the caret past the a, and the selection step then takes in the +, so the
  // operator alone is selected.
  ASSERT_TRUE(Core().MoveCaret(true));
  ASSERT_TRUE(Core().MoveSelection(true));
  const Lines items = Build();
  const auto at = std::find(items.begin(), items.end(), "TMathOperatorClassAction");
  // Has to be fatal, because the neighbours of this position are read next and end() has none to
  // read.
  ASSERT_NE(at, items.end());
  EXPECT_EQ(*(at - 1), "-");
  EXPECT_EQ(*(at + 1), "TMathOperatorDelimSizeAction");
  EXPECT_EQ(*(at + 2), "TMathOperatorBreakAction");
}

TEST_F(PopupMenuOverEditor, WithoutEditorOrActionListTheMenuIsEmpty) {
  Core().LoadFromLatex(u"", u"\\frac{a}{b}", std::nullopt);
  menu.Control = nullptr;
  EXPECT_TRUE(Build().empty());
  // The control is put back, so the second empty menu can only be due to the missing action list.
  menu.Control = control;
  helper.SetActionList(nullptr);
  EXPECT_TRUE(Build().empty());
}

TEST_F(PopupMenuOverEditor, MissingSubmenuActionsLeaveNoEmptySubmenuNorTrailingSeparator) {
  // Takes away the font item and each style action, that is, everything that would follow the
  // editing commands for a plain row.
  std::vector<std::u16string_view> without = {u"TMathFontPropertiesAction"};
  for (std::u16string_view name : kMenuClasses)
    if (name.ends_with(u"MathVariantAction")) without.push_back(name);
  actions = MakeActionList(without);
  helper.SetActionList(actions.get());
  Core().LoadFromLatex(u"", u"ab", std::nullopt);
  // The style submenu ends up empty and is removed, and so is the separator that was to lead to
  // it, which leaves the editing commands alone.
  EXPECT_EQ(Build(), kEditHead);
}

// ---- the Qt menu ----

TEST_F(PopupMenuOverEditor, QtMenuShowsTheActionsAndFreesWhatItTidiesAway) {
  TMathEditPopupMenu popup;
  popup.SetActionList(actions.get());
  Core().LoadFromLatex(u"", u"\\frac{a}{b}", std::nullopt);
  CaretAt([](TMathAtom* AAtom) { return InFractionPart(AAtom, 0); });
  popup.Prepare(control);
  // A copy taken from the first build. After the rebuilds below only its size is used, since
  // entries of submenus that were tidied away may no longer exist.
  const QList<QAction*> items = popup.actions();
  ASSERT_FALSE(items.isEmpty());
  // The items are the actions themselves, so they show their states.
  EXPECT_EQ(ClassOf(dynamic_cast<TCustomMathAction*>(items.first())), "TMathActionCut");
  // Being last, a separator would divide nothing, so the real menu has to drop it just as the
  // recording one does.
  EXPECT_FALSE(items.last()->isSeparator());
  int subMenus = 0;
  for (QAction* item : items)
    if (QMenu* sub = item->menu<QMenu*>()) {
      ++subMenus;
      EXPECT_FALSE(sub->actions().isEmpty());
    }
  EXPECT_EQ(subMenus, 2);  // Alignment and Apply Style

  // Rebuilding again and again, with submenus tidied away on the way, keeps what the menu owns.
  const auto owned = popup.children().size();
  auto reduced = MakeActionList({u"TMathFractionLeftAlignAction", u"TMathFractionParentAlignAction",
                                 u"TMathFractionDefaultAlignAction", u"TMathFractionCenterAlignAction",
                                 u"TMathFractionRightAlignAction"});
  for (int i = 0; i < 5; ++i) {
    // Even rounds use the reduced list and odd ones the full list, so the Alignment submenu is
    // dropped three times and made anew twice. The loop ends on the reduced list, which makes the
    // full build after it a real change.
    popup.SetActionList(i % 2 ? actions.get() : reduced.get());
    popup.Prepare(control);
  }
  popup.SetActionList(actions.get());
  popup.Prepare(control);
  // The same count as after the first build shows that nothing was left behind by the rounds in
  // between.
  EXPECT_EQ(popup.children().size(), owned);
  EXPECT_EQ(popup.actions().size(), items.size());
  popup.SetActionList(reduced.get());
  popup.Prepare(control);
  // Without the alignment actions their submenu must really be freed and not merely hidden, so
  // fewer children remain than after a full build.
  EXPECT_LT(popup.children().size(), owned);
}

TEST(ActionClassName, EveryClassTheMenuNamesIsOneOfTheModulesActions) {
  testing::UiTestApp();
  TVeActionsModule module;
  for (std::u16string_view name : kMenuClasses) {
    TCustomMathAction* action = module.ActionByClass(name);
    // Fatal, because the action is dereferenced on the next line; the class name printed tells
    // which entry of the list the module does not have.
    ASSERT_NE(action, nullptr) << Utf8(name);
    EXPECT_TRUE(IsActionOfClass(*action, name)) << Utf8(name);
  }
  // The builder finds the module's actions by their classes.
  RecordingMenu menu;
  TMathPopupMenuHelper helper(menu);
  // The module itself serves as the action list here, in place of the made-up lists of the other
  // tests. No control is needed, since only the lookup is used.
  helper.SetActionList(&module);
  // Compares pointers, so the helper must find the module's own instance and not just an action of
  // the same kind.
  EXPECT_EQ(helper.FindAction(u"TMathActionCut"), module.ActionByClass(u"TMathActionCut"));
  EXPECT_EQ(helper.FindAction(u"TMathMatrixCellLeftAlignAction"),
            module.ActionByClass(u"TMathMatrixCellLeftAlignAction"));
}

TEST(ActionClassName, ExactClassOrModuleInstanceName) {
  testing::UiTestApp();
  QObject owner;
  // Declared after its owner, so it is destroyed first and takes itself off the owner's children.
  // The other way round the owner would delete an object that lives on the stack.
  TCustomMathAction plain(&owner);
  // The action has no object name yet, so its own C++ class is what counts.
  EXPECT_EQ(ActionClassName(plain), u"TCustomMathAction");
  EXPECT_TRUE(IsActionOfClass(plain, u"TCustomMathAction"));
  EXPECT_FALSE(IsActionOfClass(plain, u"TMathActionCut"));
  // From here on the object name, in the form the module gives its instances, makes this plain
  // action stand for the cut class.
  plain.setObjectName("MathActionCut1");
  EXPECT_TRUE(IsActionOfClass(plain, u"TMathActionCut"));
  // The beginning of a class name is not enough, and neither is an empty name: the whole name has
  // to agree, or a short class name would pick up the action of a longer one.
  EXPECT_FALSE(IsActionOfClass(plain, u"TMathActionCu"));
  EXPECT_FALSE(IsActionOfClass(plain, u""));
}

}  // namespace
}  // namespace formulant
