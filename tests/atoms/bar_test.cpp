/*
 * Checks that a bar atom's type drives the style of its base, survives copying and storage, and
 * can be read and set as a one-byte property. Each test builds its own atoms and reads the results
 * back through accessors or stored bytes. Changing the type restyles a base that is already
 * attached, and a stored bar ends with the type's ordinal, 0 for an overbar and 1 for an underbar.
 * The test kinds are registered first, ahead of lookups by tag and the reading of records.
 */
#include "atoms/kinds/bar/bar.h"

#include <gtest/gtest.h>

#include <memory>

#include "atoms/kinds/boxed/boxed.h"
#include "foundations/text/math_error.h"
#include "tests/support/atom_records.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Char;
using testing::Concat;
using MS = TMathStyle;
using SP = TMathAtomSimpleProperty;

class BarAtom : public ::testing::Test {
 protected:
  // Runs before each test, so the registration is repeated within one process and has to tolerate
  // that.
  void SetUp() override { testing::RegisterTestAtomClasses(); }
};

TEST_F(BarAtom, StartsAsAnOverbarAndIsFoundByItsTag) {
  TMathBarAtom bar;
  EXPECT_EQ(bar.BarType(), TBarType::btOverbar);
  EXPECT_EQ(bar.GetBase(), nullptr);
  EXPECT_EQ(TMathBarAtom::CreateAtom(nullptr, TBarType::btUnderbar)->BarType(), TBarType::btUnderbar);
  for (const char16_t* tag : {u"bar", u"BAR"}) {
    TMathClass cls = FindAtomClassByTag(tag);
    ASSERT_NE(cls, nullptr);
    EXPECT_NE(dynamic_cast<TMathBarAtom*>(cls->Create(nullptr).get()), nullptr);
  }
  // Bar and boxed follow the rule and precede the stretch stack in the registry.
  const auto& classes = GetAtomClasses();
  // A missing tag gives -1. The last check below then fails if sst is absent, since no index is
  // less than -1.
  auto indexOf = [&](std::u16string_view tag) {
    for (size_t i = 0; i < classes.size(); ++i)
      if (classes[i].Tag == tag) return static_cast<int>(i);
    return -1;
  };
  EXPECT_EQ(indexOf(u"bar"), indexOf(u"rul") + 1);
  EXPECT_EQ(indexOf(u"box"), indexOf(u"bar") + 1);
  EXPECT_LT(indexOf(u"box"), indexOf(u"sst"));
}

TEST_F(BarAtom, AnOverbarCrampsItsBaseAndAnUnderbarDoesNot) {
  struct Case {
    TBarType type;
    MS style, base;
  };
  const Case cases[] = {
      {TBarType::btOverbar, MS::msDisplayStyle, MS::msDisplayStyleCramped},
      {TBarType::btOverbar, MS::msTextStyle, MS::msTextStyleCramped},
      {TBarType::btOverbar, MS::msScriptStyle, MS::msScriptStyleCramped},
      {TBarType::btOverbar, MS::msScriptScriptStyle, MS::msScriptScriptStyleCramped},
      {TBarType::btOverbar, MS::msTextStyleCramped, MS::msTextStyleCramped},
      {TBarType::btUnderbar, MS::msDisplayStyle, MS::msDisplayStyle},
      {TBarType::btUnderbar, MS::msScriptStyle, MS::msScriptStyle},
      {TBarType::btUnderbar, MS::msTextStyleCramped, MS::msTextStyleCramped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.type) << " " << int(c.style));
    auto bar = TMathBarAtom::CreateAtom(nullptr, c.type);
    // The style is in place before the children are attached and no ResetStyle call follows, so
    // AddBase and AddSuperscript must themselves give a new child its style.
    bar->SetStyle(c.style);
    bar->SetParentStyle(false);
    bar->AddBase(Char('x'));
    bar->AddSuperscript(Char('s'));
    EXPECT_EQ(bar->GetBase()->GetStyle(), c.base);
    // A script of the bar is a script of the bar's own style.
    EXPECT_EQ(bar->GetSuperscript()->GetStyle(), bar->GetChildStyle(bar->GetSuperscript()));
    // A bar at script level 0 expects its superscript at level 1, and a bar at any other level
    // expects 2, so a bar already in msScriptScriptStyle goes no deeper.
    EXPECT_EQ(ScriptLevel(bar->GetSuperscript()->GetStyle()), ScriptLevel(c.style) == 0 ? 1 : 2);
  }
}

TEST_F(BarAtom, TurningTheBarOverUpdatesTheBasesStyle) {
  TMathBarAtom bar;
  bar.SetBarType(TBarType::btUnderbar);
  bar.AddBase(Char('x'));
  EXPECT_EQ(bar.GetBase()->GetStyle(), MS::msDisplayStyle);
  // Byte 0 selects btOverbar. The property route has to restyle the attached base just as
  // SetBarType does, or the base would keep the uncramped style it had under the underbar.
  bar.SetSimpleProperty(SP::mspBarType, 0, Bytes({0}));
  EXPECT_EQ(bar.GetBase()->GetStyle(), MS::msDisplayStyleCramped);
  bar.SetBarType(TBarType::btUnderbar);
  EXPECT_EQ(bar.GetBase()->GetStyle(), MS::msDisplayStyle);
}

TEST_F(BarAtom, TheBarTypeIsAOneByteSimpleProperty) {
  TMathBarAtom bar;
  EXPECT_TRUE(bar.HasSimpleProperty(SP::mspBarType));
  EXPECT_FALSE(bar.HasSimpleProperty(SP::mspBoxedSides));
  TBytes value;
  bar.GetSimpleProperty(SP::mspBarType, 0, value);
  EXPECT_EQ(value, Bytes({0}));
  bar.SetSimpleProperty(SP::mspBarType, 0, Bytes({1}));
  EXPECT_EQ(bar.BarType(), TBarType::btUnderbar);
  // The buffer still holds the byte from the first read, so the getter must replace the contents
  // instead of appending to them.
  bar.GetSimpleProperty(SP::mspBarType, 0, value);
  EXPECT_EQ(value, Bytes({1}));
  // An ordinal past the enumeration, or no byte at all, changes nothing.
  EXPECT_THROW(bar.SetSimpleProperty(SP::mspBarType, 0, Bytes({2})), EMathDebugException);
  EXPECT_THROW(bar.SetSimpleProperty(SP::mspBarType, 0, TBytes{}), EMathDebugException);
  EXPECT_EQ(bar.BarType(), TBarType::btUnderbar);
}

TEST_F(BarAtom, CopiesTakeTheBarTypeAndACloneOfTheBase) {
  auto bar = TMathBarAtom::CreateAtom(nullptr, TBarType::btUnderbar);
  bar->AddBase(Char('q'));
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(bar.get());
  auto* copy = dynamic_cast<TMathBarAtom*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->BarType(), TBarType::btUnderbar);
  ASSERT_NE(copy->GetBase(), nullptr);
  // Distinct pointers show that the base was duplicated; sharing it would leave two bars owning
  // one atom.
  EXPECT_NE(copy->GetBase(), bar->GetBase());
  EXPECT_EQ(copy->GetBase()->GetCharCode(), uint32_t{'q'});
  // From a wrapper of another kind only the wrapper's part is taken.
  TMathBarAtom over;
  TMathBoxedAtom boxed;
  over.Assign(boxed);
  EXPECT_EQ(over.BarType(), TBarType::btOverbar);
}

TEST_F(BarAtom, TheRecordIsTheBaseRecordAndOneRawByte) {
  for (TBarType type : {TBarType::btOverbar, TBarType::btUnderbar}) {
    SCOPED_TRACE(int(type));
    auto bar = TMathBarAtom::CreateAtom(nullptr, type);
    bar->AddBase(Char('b'));
    const TBytes base = testing::Record(u"xch", testing::StoreDataOf(*bar->GetBase()));
    EXPECT_EQ(testing::StoreDataOf(*bar), Concat({testing::kDefaultBaseData, base, Bytes({int(type)})}));
    std::unique_ptr<TMathAtom> copy = testing::RoundTrip(*bar);
    auto* back = dynamic_cast<TMathBarAtom*>(copy.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->BarType(), type);
    ASSERT_NE(back->GetBase(), nullptr);
    EXPECT_EQ(back->GetBase()->GetOwner(), back);
    testing::ExpectDamageIsAReadError(testing::Store(bar.get()));
  }
  // Without a base: the absent flag, then the byte.
  TMathBarAtom empty;
  EXPECT_EQ(testing::StoreDataOf(empty), Concat({testing::kDefaultBaseData, Bytes({0x08, 0})}));
  // Ordinal 2 is one past btUnderbar. The reader must report an error instead of building a bar
  // whose type lies outside the enumeration.
  const TBytes bad = testing::Record(u"bar", Concat({testing::kDefaultBaseData, Bytes({0x08, 2})}));
  EXPECT_NE(testing::ReadError(bad), u"(no error)");
}

}  // namespace
}  // namespace formulant
