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
#include "tests/ui/dialog_test_app.h"
#include "ui/actions/module/action_catalogue.h"
#include "ui/actions/module/actions_module.h"

namespace formulant {
namespace {

std::string Utf8(std::u16string_view AText) {
  return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size())).toStdString();
}

// The class name of an object without its namespace, as the compiler knows it.
std::string DynamicClassName(const QObject& AObject) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(AObject).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(AObject).name();
  std::free(demangled);
  const size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

TEST(ActionCatalogue, IdsAreEvenUniqueAndLeaveTheOddHintIdFree) {
  std::set<TMathStringId> ids;
  std::set<std::u16string_view> names;
  for (const TMathActionCatalogueEntry& entry : MathActionCatalogue()) {
    SCOPED_TRACE(Utf8(entry.ClassName));
    EXPECT_EQ(entry.ActionId % 2, 0u);
    EXPECT_TRUE(ids.insert(entry.ActionId).second) << "id given twice";
    EXPECT_TRUE(names.insert(entry.ClassName).second) << "class listed twice";
    EXPECT_TRUE(entry.ClassName.starts_with(u"T"));
  }
  EXPECT_EQ(ids.size(), 211u);
  for (TMathStringId id : ids) EXPECT_FALSE(ids.contains(id + 1)) << id;
}

// Each category: how many actions, the first and the last class with their ids.
struct CategoryCase {
  const char16_t* Category;
  size_t Count;
  const char16_t* First;
  TMathStringId FirstId;
  const char16_t* Last;
  TMathStringId LastId;
};

const CategoryCase kCategories[] = {
    {u"Velmora Math File", 5, u"TMathNewAction", 1500, u"TMathExportAction", 1508},
    {u"Velmora Math Edit", 10, u"TMathActionCut", 1510, u"TMathActionUngroup", 1528},
    {u"Velmora Math Properties", 6, u"TMathActionInputPanel", 1530, u"TMathEquationPropertiesAction", 1608},
    {u"Velmora Math Variant", 16, u"TDefaultMathVariantAction", 1532, u"TMonospaceMathVariantAction", 1562},
    {u"Velmora Math Font", 7, u"TBoldMathAction", 1564, u"TMathClearFormattingAction", 1576},
    {u"Velmora Math Insert", 11, u"TInsertNormSpaceMathAction", 1578, u"TInsertMatrixMathAction", 1598},
    {u"Velmora Math Script", 11, u"TMathRemoveSubscriptAction", 1610, u"TMathSideLimitsLocationAction", 1630},
    {u"Velmora Math Operator", 3, u"TMathOperatorClassAction", 1632, u"TMathOperatorBreakAction", 1636},
    {u"Velmora Math NAry", 6, u"TMathNAryUpperLimitAction", 1638, u"TMathNAryPropertiesAction", 1648},
    {u"Velmora Math Kern", 1, u"TMathKernSizeAction", 1650, u"TMathKernSizeAction", 1650},
    {u"Velmora Math Fenced", 13, u"TMathFencedAddArgAction", 1652, u"TMathFenceCustomSizeBracketsAction", 1676},
    {u"Velmora Math Fraction", 10, u"TMathStackedFractionAction", 1678, u"TMathFractionRightAlignAction", 1696},
    {u"Velmora Math Square Root", 3, u"TMathRemoveSqrtAction", 1698, u"TMathSqrtShiftsAction", 1702},
    {u"Velmora Math Choice", 1, u"TMathChoiceRemoveAction", 1704, u"TMathChoiceRemoveAction", 1704},
    {u"Velmora Math Toggle", 6, u"TMathToggleAddArgAction", 1706, u"TMathToggleSelectedAction", 1716},
    {u"Velmora Math Strecth Stack", 9, u"TMathRemoveStretchStackAboveAction", 1718, u"TMathStretchStackRightAlignAction", 1734},
    {u"Velmora Math Set", 8, u"TMathRemoveSetAction", 1736, u"TMathSetRightAlignAction", 1750},
    {u"Velmora Math Rule", 2, u"TMathRulePropertiesAction", 1752, u"TMathRuleVisibleAction", 1754},
    {u"Velmora Math Bar", 3, u"TMathOverBarAction", 1756, u"TMathRemoveBarAction", 1760},
    {u"Velmora Math Boxed", 15, u"TMathTopEdgeBoxedAction", 1762, u"TMathRemoveBoxedAction", 1790},
    {u"Velmora Math Accents", 5, u"TMathDefAccentStretchAction", 1792, u"TMathRemoveAccentAction", 1800},
    {u"Velmora Math Special Class", 2, u"TMathSpecialClassPropertiesAction", 1802, u"TMathRemoveSpecialClassAction", 1804},
    {u"Velmora Math Phantom", 4, u"TMathWidthPhantomTypeAction", 1806, u"TMathRemovePhantomAction", 1812},
    {u"Velmora Math Smash", 4, u"TMathFullSmashTypeTypeAction", 1814, u"TMathRemoveSmashAction", 1820},
    {u"Velmora Math Overlap", 4, u"TMathLeftOverlapTypeTypeAction", 1822, u"TMathRemoveOverlapAction", 1828},
    {u"Velmora Math VCenter", 1, u"TMathRemoveVCenterAction", 1830, u"TMathRemoveVCenterAction", 1830},
    {u"Velmora Math Raise Lower", 2, u"TMathRaiseLowerPropertiesAction", 1832, u"TMathRemoveRaiseLowerAction", 1834},
    {u"Velmora Math Move", 2, u"TMathMovePropertiesAction", 1836, u"TMathRemoveMoveAction", 1838},
    {u"Velmora Math Resize Box", 2, u"TMathResizeBoxPropertiesAction", 1840, u"TMathRemoveResizeBoxAction", 1842},
    {u"Velmora Math Matrix", 39, u"TMathMatrixPlaceholdersAction", 1844, u"TMathMatrixAddRightDelimAction", 1920},
};

TEST(ActionCatalogue, ThirtyCategoriesEachWithItsActionsTogether) {
  ASSERT_EQ(MathActionCategories().size(), std::size(kCategories));
  std::map<std::u16string_view, std::vector<const TMathActionCatalogueEntry*>> byCategory;
  for (const TMathActionCatalogueEntry& entry : MathActionCatalogue()) byCategory[entry.Category].push_back(&entry);
  EXPECT_EQ(byCategory.size(), 30u);
  for (size_t i = 0; i < std::size(kCategories); ++i) {
    const CategoryCase& c = kCategories[i];
    SCOPED_TRACE(Utf8(c.Category));
    EXPECT_EQ(MathActionCategories()[i], c.Category);
    const auto& entries = byCategory[c.Category];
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
      {u"TMathRulePropertiesAction", 1752},     {u"TMathRuleVisibleAction", 1754},
      {u"TFrakturMathVariantAction", 1546},     {u"TBoldFrakturMathVariantAction", 1548},
      {u"TScriptMathVariantAction", 1550},      {u"TBoldScriptMathVariantAction", 1552},
      {u"TMathZoomAction", 1600},               {u"TInsertMatrixMathAction", 1598},
      {u"TMathMatrixDeleteRowAction", 1860},    {u"TMathMatrixDeleteColumnAction", 1878},
      {u"TMathMatrixRemoveLeftDelimAction", 1914},
  };
  for (const auto& [name, id] : cases) {
    const TMathActionCatalogueEntry* found = nullptr;
    for (const TMathActionCatalogueEntry& entry : MathActionCatalogue())
      if (entry.ClassName == name) found = &entry;
    ASSERT_NE(found, nullptr) << Utf8(name);
    EXPECT_EQ(found->ActionId, id) << Utf8(name);
  }
}

TEST(ActionCatalogue, InstanceNameDropsTheTAndAddsOne) {
  EXPECT_EQ(ActionInstanceName(u"TMathActionCut"), u"MathActionCut1");
  EXPECT_EQ(ActionInstanceName(u"TInsertMatrixMathAction"), u"InsertMatrixMathAction1");
}

class ActionModule : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UiTestApp();
    module = std::make_unique<TVeActionsModule>();
  }
  void TearDown() override { SetMathLanguage(TMathEngUSLanguage::Class()); }
  std::unique_ptr<TVeActionsModule> module;
};

TEST_F(ActionModule, HoldsOneInstanceOfEveryCatalogueClass) {
  std::string missing;
  for (std::u16string_view name : module->MissingClasses()) missing += Utf8(name) + " ";
  EXPECT_TRUE(module->MissingClasses().empty()) << "no factory for: " << missing;
  EXPECT_EQ(module->Items().size(), kMathActionCount);
  std::set<const TCustomMathAction*> distinct;
  for (const TVeActionsModule::TItem& item : module->Items()) {
    SCOPED_TRACE(Utf8(item.Entry->ClassName));
    EXPECT_TRUE(distinct.insert(item.Action).second);
    EXPECT_EQ(item.Action->parent(), module.get());
    // the factory made the class the catalogue names, with the catalogue's id
    EXPECT_EQ(DynamicClassName(*item.Action), Utf8(item.Entry->ClassName));
    EXPECT_EQ(item.Action->ActionId(), item.Entry->ActionId);
    EXPECT_EQ(item.Action->objectName().toStdU16String(), ActionInstanceName(item.Entry->ClassName));
    EXPECT_EQ(module->Category(item.Action), item.Entry->Category);
    EXPECT_EQ(module->ActionByClass(item.Entry->ClassName), item.Action);
    EXPECT_EQ(module->ActionById(item.Entry->ActionId), item.Action);
  }
}

TEST_F(ActionModule, LooksUpByInstanceNameAndKnowsOnlyItsOwnActions) {
  TCustomMathAction* cut = module->ActionByName(u"MathActionCut1");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->ActionId(), 1510u);
  EXPECT_EQ(module->ActionByName(u"TMathActionCut"), nullptr);
  EXPECT_EQ(module->ActionById(1511), nullptr);
  TVeActionsModule other;
  EXPECT_TRUE(module->Category(other.ActionByClass(u"TMathActionCut")).empty());
}

TEST_F(ActionModule, CaptionsAndHintsFollowTheLanguage) {
  for (const TVeActionsModule::TItem& item : module->Items()) {
    SCOPED_TRACE(Utf8(item.Entry->ClassName));
    EXPECT_EQ(item.Action->text().toStdU16String(), GetMathString(item.Entry->ActionId));
    EXPECT_EQ(item.Action->Hint(), GetMathString(item.Entry->ActionId + 1));
    EXPECT_FALSE(item.Action->text().isEmpty());
  }
  TCustomMathAction* cut = module->ActionByClass(u"TMathActionCut");
  ASSERT_NE(cut, nullptr);
  const QString english = cut->text();
  SetMathLanguage(TMathRusLanguage::Class());
  module->Localize();
  EXPECT_NE(cut->text(), english);
  EXPECT_EQ(cut->text().toStdU16String(), GetMathString(1510));
  SetMathLanguage(TMathEngUSLanguage::Class());
  module->Localize();
  EXPECT_EQ(cut->text(), english);
}

}  // namespace
}  // namespace formulant
