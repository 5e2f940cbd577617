// Quillet's action module: the catalogue (ids, categories, names) and the module made from it
// (one instance of each class, named and localised as the catalogue says).
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/actions/module/action_catalogue.h"
#include "ui/actions/module/actions_module.h"

namespace formulant {
namespace {

// Holds the action catalogue and the module built from it to a table of expected ids, classes and
// categories. The catalogue tests read the rows directly and need no application; the module tests
// start the test application, build a fresh module and follow each catalogue row to its live
// action and back through the module's lookups. The current language is shared by the whole
// program, so the fixture puts English back after each of its tests. Adding, moving or renumbering
// an action means changing the expected totals and the table here together with the catalogue.
std::string Utf8(std::u16string_view AText) {
  return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size())).toStdString();
}

// The class name of an object without its namespace, as the compiler knows it.
std::string DynamicClassName(const QObject& AObject) {
  int status = 0;
  // The demangler allocates the name with malloc and hands it over, hence the free below. On
  // failure it returns null with a non-zero status, and the raw type name is used instead.
  char* demangled = abi::__cxa_demangle(typeid(AObject).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(AObject).name();
  // Only after the text has been copied into the string; freeing null does nothing, so the failure
  // path needs no branch.
  std::free(demangled);
  // Cuts at the last separator: "formulant::TMathActionCut" has it at index 9, so the name starts
  // at 11. A name without one is returned whole.
  const size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

TEST(ActionCatalogue, IdsAreEvenUniqueAndLeaveTheOddHintIdFree) {
  std::set<TMathStringId> ids;
  std::set<std::u16string_view> names;
  for (const TMathActionCatalogueEntry& entry : MathActionCatalogue()) {
    SCOPED_TRACE(Utf8(entry.ClassName));
    // HintOf leads from an action's id to the string of its hint, so the ids keep to even numbers
    // and the loop at the end checks that no hint id is an action id too.
    EXPECT_EQ(entry.ActionId % 2, 0u);
    EXPECT_TRUE(ids.insert(entry.ActionId).second) << "id given twice";
    EXPECT_TRUE(names.insert(entry.ClassName).second) << "class listed twice";
    // ActionInstanceName drops this letter, so a class without it would lose a meaningful one.
    EXPECT_TRUE(entry.ClassName.starts_with(u"T"));
  }
  // The same total as the Count column of kCategories: 5 + 10 + 6 + 16 and so on down to 39 for
  // the matrix make 211.
  EXPECT_EQ(ids.size(), 211u);
  for (TMathStringId id : ids) EXPECT_FALSE(ids.contains(HintOf(id))) << id;
}

// Each category: how many actions, the first and the last class with their ids.
struct CategoryCase {
  // Spelled exactly as in the catalogue, because it is compared with the category list and also
  // used as the key to the grouped rows.
  const char16_t* Category;
  // Counts the first and the last class too; with a count of 1, as for the kern, both name the
  // same class.
  size_t Count;
  const char16_t* First;
  TMathStringId FirstId;
  const char16_t* Last;
  TMathStringId LastId;
};

// The order matters: row i is compared with entry i of MathActionCategories().
const CategoryCase kCategories[] = {
    {u"Velmora Math File", 5, u"TMathNewAction", kStrNew, u"TMathExportAction", kStrExportAction},
    {u"Velmora Math Edit", 10, u"TMathActionCut", kStrCut, u"TMathActionUngroup", kStrUngroup},
    {u"Velmora Math Properties", 6, u"TMathActionInputPanel", kStrInkEquation, u"TMathEquationPropertiesAction", kStrEquationPropertiesAction},
    {u"Velmora Math Variant", 16, u"TDefaultMathVariantAction", kStrResetToDefault, u"TMonospaceMathVariantAction", kStrMonospace},
    {u"Velmora Math Font", 7, u"TBoldMathAction", kStrBoldAction, u"TMathClearFormattingAction", kStrClearAllFormatting},
    {u"Velmora Math Insert", 11, u"TInsertNormSpaceMathAction", kStrInsertSpace, u"TInsertMatrixMathAction", kStrInsertMatrix},
    {u"Velmora Math Script", 11, u"TMathRemoveSubscriptAction", kStrRemoveSubscript, u"TMathSideLimitsLocationAction", kStrLimitsAtTheSide},
    {u"Velmora Math Operator", 3, u"TMathOperatorClassAction", kStrOperatorClassAction, u"TMathOperatorBreakAction", kStrOperatorBreakAction},
    {u"Velmora Math NAry", 6, u"TMathNAryUpperLimitAction", kStrNAryUpperLimitAction, u"TMathNAryPropertiesAction", kStrNAryPropertiesAction},
    {u"Velmora Math Kern", 1, u"TMathKernSizeAction", kStrKernSizeAction, u"TMathKernSizeAction", kStrKernSizeAction},
    {u"Velmora Math Fenced", 13, u"TMathFencedAddArgAction", kStrFencedAddArgAction, u"TMathFenceCustomSizeBracketsAction", kStrCustomBracketsSize},
    {u"Velmora Math Fraction", 10, u"TMathStackedFractionAction", kStrChangeToStackedFraction, u"TMathFractionRightAlignAction", kStrFractionRightAlignAction},
    {u"Velmora Math Square Root", 3, u"TMathRemoveSqrtAction", kStrRemoveRadical, u"TMathSqrtShiftsAction", kStrDegreeShifts},
    {u"Velmora Math Choice", 1, u"TMathChoiceRemoveAction", kStrRemoveChoice, u"TMathChoiceRemoveAction", kStrRemoveChoice},
    {u"Velmora Math Toggle", 6, u"TMathToggleAddArgAction", kStrToggleAddArgAction, u"TMathToggleSelectedAction", kStrSelectArgument},
    {u"Velmora Math Strecth Stack", 9, u"TMathRemoveStretchStackAboveAction", kStrRemoveCharacterAboveText, u"TMathStretchStackRightAlignAction", kStrStretchStackRightAlignAction},
    {u"Velmora Math Set", 8, u"TMathRemoveSetAction", kStrRemoveLimits, u"TMathSetRightAlignAction", kStrSetRightAlignAction},
    {u"Velmora Math Rule", 2, u"TMathRulePropertiesAction", kStrRulePropertiesAction, u"TMathRuleVisibleAction", kStrRuleVisible},
    {u"Velmora Math Bar", 3, u"TMathOverBarAction", kStrAboveBase, u"TMathRemoveBarAction", kStrRemoveBar},
    {u"Velmora Math Boxed", 15, u"TMathTopEdgeBoxedAction", kStrTopEdge, u"TMathRemoveBoxedAction", kStrRemoveBorders},
    {u"Velmora Math Accents", 5, u"TMathDefAccentStretchAction", kStrDefaultAccentStretch, u"TMathRemoveAccentAction", kStrRemoveAccentCharacter},
    {u"Velmora Math Special Class", 2, u"TMathSpecialClassPropertiesAction", kStrSpecialClassProperties, u"TMathRemoveSpecialClassAction", kStrRemoveClassChange},
    {u"Velmora Math Phantom", 4, u"TMathWidthPhantomTypeAction", kStrWidthPhantom, u"TMathRemovePhantomAction", kStrRemovePhantom},
    {u"Velmora Math Smash", 4, u"TMathFullSmashTypeTypeAction", kStrAllSmash, u"TMathRemoveSmashAction", kStrRemoveSmash},
    {u"Velmora Math Overlap", 4, u"TMathLeftOverlapTypeTypeAction", kStrLeftOverlap, u"TMathRemoveOverlapAction", kStrRemoveOverlap},
    {u"Velmora Math VCenter", 1, u"TMathRemoveVCenterAction", kStrRemoveVerticalCenter, u"TMathRemoveVCenterAction", kStrRemoveVerticalCenter},
    {u"Velmora Math Raise Lower", 2, u"TMathRaiseLowerPropertiesAction", kStrRaiseLowerProperties, u"TMathRemoveRaiseLowerAction", kStrRemoveRaiseLowerElement},
    {u"Velmora Math Move", 2, u"TMathMovePropertiesAction", kStrMoveProperties, u"TMathRemoveMoveAction", kStrRemoveMoveElement},
    {u"Velmora Math Resize Box", 2, u"TMathResizeBoxPropertiesAction", kStrResizeBoxPropertiesAction, u"TMathRemoveResizeBoxAction", kStrRemoveResizeBox},
    {u"Velmora Math Matrix", 39, u"TMathMatrixPlaceholdersAction", kStrPlaceholders, u"TMathMatrixAddRightDelimAction", kStrMatrixAddRightDelimAction},
};

TEST(ActionCatalogue, ThirtyCategoriesEachWithItsActionsTogether) {
  // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
  ASSERT_EQ(MathActionCategories().size(), std::size(kCategories));
  // Pointers to the rows, gathered in catalogue order, so front and back are a category's first
  // and last row. Their difference tells whether the rows are adjacent: ten rows of "Velmora Math
  // Edit" give 9 + 1 = 10, while one foreign row among them would give 11.
  std::map<std::u16string_view, std::vector<const TMathActionCatalogueEntry*>> byCategory;
  for (const TMathActionCatalogueEntry& entry : MathActionCatalogue()) byCategory[entry.Category].push_back(&entry);
  // Checked before the loop, whose operator[] would add an empty group for a missing category and
  // so hide a wrong number of keys.
  EXPECT_EQ(byCategory.size(), 30u);
  for (size_t i = 0; i < std::size(kCategories); ++i) {
    const CategoryCase& c = kCategories[i];
    SCOPED_TRACE(Utf8(c.Category));
    EXPECT_EQ(MathActionCategories()[i], c.Category);
    const auto& entries = byCategory[c.Category];
    // Must stop here on a mismatch: front() and back() of an empty group are undefined.
    ASSERT_EQ(entries.size(), c.Count);
    EXPECT_EQ(entries.front()->ClassName, c.First);
    EXPECT_EQ(entries.front()->ActionId, c.FirstId);
    EXPECT_EQ(entries.back()->ClassName, c.Last);
    EXPECT_EQ(entries.back()->ActionId, c.LastId);
    // together: the category's rows follow each other in the catalogue
    EXPECT_EQ(entries.back() - entries.front() + 1, static_cast<std::ptrdiff_t>(c.Count));
  }
}

TEST(ActionCatalogue, SpecificClassesHaveTheirIds) {
  // Cases where the id order differs from the declaration order or the enumeration order.
  const std::pair<const char16_t*, TMathStringId> cases[] = {
      {u"TMathRulePropertiesAction", kStrRulePropertiesAction},     {u"TMathRuleVisibleAction", kStrRuleVisible},
      {u"TFrakturMathVariantAction", kStrFraktur},     {u"TBoldFrakturMathVariantAction", kStrBoldFraktur},
      {u"TScriptMathVariantAction", kStrScriptVariantAction},      {u"TBoldScriptMathVariantAction", kStrBoldScript},
      {u"TMathZoomAction", kStrZoomAction},               {u"TInsertMatrixMathAction", kStrInsertMatrix},
      {u"TMathMatrixDeleteRowAction", kStrDeleteRow},    {u"TMathMatrixDeleteColumnAction", kStrDeleteColumn},
      {u"TMathMatrixRemoveLeftDelimAction", kStrMatrixRemoveLeftDelimAction},
  };
  for (const auto& [name, id] : cases) {
    // The search keeps the last match; that there is only one is left to the uniqueness test
    // above.
    const TMathActionCatalogueEntry* found = nullptr;
    for (const TMathActionCatalogueEntry& entry : MathActionCatalogue())
      if (entry.ClassName == name) found = &entry;
    ASSERT_NE(found, nullptr) << Utf8(name);
    EXPECT_EQ(found->ActionId, id) << Utf8(name);
  }
}

// The instance name is also the key that ActionByName takes, so a change of this rule changes what
// callers look up.
TEST(ActionCatalogue, InstanceNameDropsTheTAndAddsOne) {
  EXPECT_EQ(ActionInstanceName(u"TMathActionCut"), u"MathActionCut1");
  EXPECT_EQ(ActionInstanceName(u"TInsertMatrixMathAction"), u"InsertMatrixMathAction1");
}

// Gives each test a module of its own, so an action changed in one test cannot affect another.
class ActionModule : public ::testing::Test {
 protected:
  void SetUp() override {
    // Before the module, because Qt's user interface objects expect the application object to
    // exist.
    testing::UiTestApp();
    module = std::make_unique<TVeActionsModule>();
  }
  // Runs even when a test stops early at a failed assertion, so a switched language does not leak
  // into later tests.
  void TearDown() override { SetMathLanguage(TMathEngUSLanguage::Class()); }
  std::unique_ptr<TVeActionsModule> module;
};

TEST_F(ActionModule, HoldsOneInstanceOfEveryCatalogueClass) {
  // Collects the names so that a failure tells which classes lack a factory, not just that some
  // do.
  std::string missing;
  for (std::u16string_view name : module->MissingClasses()) missing += Utf8(name) + " ";
  EXPECT_TRUE(module->MissingClasses().empty()) << "no factory for: " << missing;
  EXPECT_EQ(module->Items().size(), kMathActionCount);
  // Together with the size check this rules out one object serving two rows: a repeated pointer
  // makes the insertion fail.
  std::set<const TCustomMathAction*> distinct;
  for (const TVeActionsModule::TItem& item : module->Items()) {
    SCOPED_TRACE(Utf8(item.Entry->ClassName));
    EXPECT_TRUE(distinct.insert(item.Action).second);
    // The module is the Qt parent, so it deletes its actions; nobody else may.
    EXPECT_EQ(item.Action->parent(), module.get());
    // the factory made the class the catalogue names, with the catalogue's id
    EXPECT_EQ(DynamicClassName(*item.Action), Utf8(item.Entry->ClassName));
    EXPECT_EQ(item.Action->ActionId(), item.Entry->ActionId);
    EXPECT_EQ(item.Action->objectName().toStdU16String(), ActionInstanceName(item.Entry->ClassName));
    EXPECT_EQ(module->Category(item.Action), item.Entry->Category);
    // Both lookups must come back to the very same object, not merely to one of the same class.
    EXPECT_EQ(module->ActionByClass(item.Entry->ClassName), item.Action);
    EXPECT_EQ(module->ActionById(item.Entry->ActionId), item.Action);
  }
}

TEST_F(ActionModule, LooksUpByInstanceNameAndKnowsOnlyItsOwnActions) {
  TCustomMathAction* cut = module->ActionByName(u"MathActionCut1");
  ASSERT_NE(cut, nullptr);
  // The number itself, not kStrCut, so that renumbering the strings is noticed here.
  EXPECT_EQ(cut->ActionId(), 1510u);
  // A class name is not an instance name: it still has its T and lacks the 1.
  EXPECT_EQ(module->ActionByName(u"TMathActionCut"), nullptr);
  EXPECT_EQ(module->ActionById(kStrCutHint), nullptr);
  // A second module has its own cut action. Asking the first module for that action's category
  // gives an empty text, although the class is the same: belonging is decided by the object.
  TVeActionsModule other;
  EXPECT_TRUE(module->Category(other.ActionByClass(u"TMathActionCut")).empty());
}

TEST_F(ActionModule, CaptionsAndHintsFollowTheLanguage) {
  for (const TVeActionsModule::TItem& item : module->Items()) {
    SCOPED_TRACE(Utf8(item.Entry->ClassName));
    // Nothing has called Localize yet, so this also shows that a new module comes with its texts
    // already set.
    EXPECT_EQ(item.Action->text().toStdU16String(), GetMathString(item.Entry->ActionId));
    EXPECT_EQ(item.Action->Hint(), GetMathString(HintOf(item.Entry->ActionId)));
    EXPECT_FALSE(item.Action->text().isEmpty());
  }
  TCustomMathAction* cut = module->ActionByClass(u"TMathActionCut");
  ASSERT_NE(cut, nullptr);
  // Kept to show later that the caption really changed; comparing with GetMathString alone would
  // also pass if the language switch had no effect.
  const QString english = cut->text();
  SetMathLanguage(TMathRusLanguage::Class());
  module->Localize();
  EXPECT_NE(cut->text(), english);
  EXPECT_EQ(cut->text().toStdU16String(), GetMathString(kStrCut));
  // The way back must restore the first caption exactly, so localising may be repeated and leaves
  // nothing behind from the other language.
  SetMathLanguage(TMathEngUSLanguage::Class());
  module->Localize();
  EXPECT_EQ(cut->text(), english);
}

}  // namespace
}  // namespace formulant
