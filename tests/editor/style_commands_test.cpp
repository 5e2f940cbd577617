// Font styles, variants, root properties, the conversion of LaTeX-mode text and the copy of
// the selection into a document of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "atoms/kinds/text/text.h"
#include "editor/document/edit_document.h"
#include "editor/undo/undo_action.h"
#include "foundations/core/message_beep.h"
#include "foundations/text/unicode.h"
#include "tests/editor/edit_commands_fixture.h"
#include "tests/editor/edit_document_test_util.h"

namespace formulant {
namespace {

using testing::EditCommandsTest;
using testing::ReadLatex;
using testing::StreamBytes;
using T = TStopType;

// Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB notation.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;
// Writes the inherit flag and the value in one change. With the flag given as false the atom stops
// following its parent and takes the value as its own.
const TRootPropertyParts kFlagAndValue{TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue};

// The text keeps its LaTeX source as plain characters, marked by the option, so there is something
// left to convert. It has no owner until a list takes it.
std::unique_ptr<TMathAtom> LatexText(std::u16string_view ASource) {
  return TMathTextAtom::CreateAtom(nullptr, ASource, TMathTextOptions{TMathTextOption::mtoLatex},
                                   TMathVariant::mvDefault);
}

// Reads the text with the pack's LaTeX reader; the text "fail" does not convert.
class TTestHelper : public TCustomEditDocumentHelper {
 public:
  bool ConvertLatex(std::u16string_view S, bool, TMathAtomArray& Atoms) const override {
    // Refuses before Atoms is touched, so a failed conversion hands over nothing.
    if (S == u"fail") return false;
    // The atoms are taken from the front one by one, which keeps their order, and they move into
    // Atoms, so they outlive this temporary list.
    auto list = ReadLatex(S);
    while (list->Count() > 0) Atoms.push_back(list->ExtractAtom(0, false));
    return true;
  }
};

// Counts the beeps while it lives.
class BeepCounter {
 public:
  // Setting a hook returns the one that was in place. It is kept and put back by the destructor,
  // so counters can be nested and no hook with a pointer to a destroyed counter stays behind.
  BeepCounter() : FPrevious(SetMessageBeepHook([this] { ++Count; })) {}
  ~BeepCounter() { SetMessageBeepHook(std::move(FPrevious)); }
  // Declared before FPrevious and therefore set to 0 before the hook is installed.
  int Count = 0;

 private:
  TMessageBeepHook FPrevious;
};

class StyleCommandsTest : public EditCommandsTest {
 protected:
  // The document only gets a pointer, so the helper is a member of the fixture. It is already
  // constructed here, because members are built before the constructor's body runs.
  StyleCommandsTest() { Doc.SetHelper(&Helper); }
  // The root list holds the formula ABefore, LaTeX texts of the sources, then AAfter.
  void Hold(std::u16string_view ABefore, std::initializer_list<std::u16string_view> ASources,
            std::u16string_view AAfter = {}) {
    auto list = ReadLatex(ABefore);
    // The sources are added as unconverted texts; passing them through ReadLatex would parse them
    // at once. So x, two sources and y make four root items, however long the sources are.
    for (std::u16string_view source : ASources) list->AddAtom(LatexText(source));
    auto after = ReadLatex(AAfter);
    while (after->Count() > 0) list->AddAtom(after->ExtractAtom(0, false));
    Doc.SetList(std::move(list), false);
  }
  TTestHelper Helper;
};

// ---- font styles ----

TEST_F(StyleCommandsTest, BoldTogglesOnTheCaretAtomAndAnUnchangedStyleLeavesNoAction) {
  // The first argument of ApplyFontStyle lets the command fall back on the atom at the caret.
  // Nothing is selected here, so with false it has nothing to work on. Setting bold a second time
  // changes nothing, answers false and leaves the count of actions at 1.
  Load(u"x");
  Caret(Item(0), T::stAfterItem);
  EXPECT_FALSE(Doc.ApplyFontStyle(false, true, TFontStyle::fsBold)) << "not without the caret atom";
  EXPECT_TRUE(Doc.ApplyFontStyle(true, true, TFontStyle::fsBold));
  EXPECT_TRUE(Doc.GetCurrentFontStyles().Contains(TFontStyle::fsBold));
  EXPECT_TRUE(Doc.GetCurrentFontStyles().Contains(TFontStyle::fsItalic)) << "a letter keeps its italic";
  EXPECT_FALSE(Doc.ApplyFontStyle(true, true, TFontStyle::fsBold));
  EXPECT_EQ(Actions(), 1);
  EXPECT_TRUE(Doc.ApplyFontStyle(true, false, TFontStyle::fsBold));
  EXPECT_FALSE(Doc.GetCurrentFontStyles().Contains(TFontStyle::fsBold));
  EXPECT_EQ(Actions(), 2);
}

TEST_F(StyleCommandsTest, BoldOnACharacterRangeRestylesOnlyThoseCharacters) {
  Load(u"\\text{abcd}");
  // The end is not included: 1 to 3 means b and c, and the a and d around them keep their form.
  Doc.Selection().SetSelectionProperties(TSelectionProperties::Create(Item(0), TSelectionType::stCharsInBase, 1, 3));
  const TBytes before = StreamBytes(Doc);
  EXPECT_TRUE(Doc.ApplyFontStyle(false, true, TFontStyle::fsBold));
  // Mathematical bold small b and c.
  EXPECT_EQ(Item(0)->GetBaseText(), u"a\U0001D41B\U0001D41Cd");
  EXPECT_TRUE(Doc.GetCurrentFontStyles().Contains(TFontStyle::fsBold));
  Doc.Undo();
  EXPECT_EQ(StreamBytes(Doc), before);
}

TEST_F(StyleCommandsTest, AVariantOnSelectedItemsReachesTheirDescendants) {
  Load(u"\\frac{a}{b}+c");
  // Selects only the fraction, so c, item 2 of the root, must keep its variant.
  SelectItems(0, 0);
  const TBytes before = StreamBytes(Doc);
  EXPECT_TRUE(Doc.ApplyVariant(false, TMathVariant::mvBold));
  EXPECT_EQ(Actions(), 1);
  std::vector<TMathAtom*> inside;
  Item(0)->CollectAtoms(inside);
  // One bold atom inside the fraction is enough; the test does not demand that the lists and other
  // atoms in it take the variant too.
  bool anyBold = false;
  for (const TMathAtom* a : inside) anyBold = anyBold || a->GetVariant() == TMathVariant::mvBold;
  EXPECT_TRUE(anyBold);
  EXPECT_NE(Item(2)->GetVariant(), TMathVariant::mvBold) << "c was not selected";
  // The variant is already there, so a second call finds nothing to change.
  EXPECT_FALSE(Doc.ApplyVariant(false, TMathVariant::mvBold));
  Doc.Undo();
  EXPECT_EQ(StreamBytes(Doc), before);
}

// ---- LaTeX conversion ----

TEST_F(StyleCommandsTest, ConvertingASelectedRangeReplacesEveryLatexTextAndGrowsTheRange) {
  // a+b turns into three atoms and \alpha into one, so the root grows from 4 items to 1 + 3 + 1 +
  // 1 = 6. The selection still begins at 1 and now covers four items, which puts its end at 4.
  Hold(u"x", {u"a+b", u"\\alpha"}, u"y");
  ASSERT_EQ(Root().Count(), 4);
  SelectItems(1, 2);
  EXPECT_TRUE(Doc.CanConvertLatex());
  const TBytes before = StreamBytes(Doc);
  EXPECT_TRUE(Doc.ConvertLatex(false));
  EXPECT_EQ(Root().Count(), 6);
  const TSelectionProperties sel = Selected();
  EXPECT_EQ(sel.SelectionType, TSelectionType::stItemsInList);
  EXPECT_EQ(sel.Atom, &Root());
  EXPECT_EQ(sel.StartIndex, 1);
  EXPECT_EQ(sel.EndIndex, 4);
  EXPECT_FALSE(Doc.CanConvertLatex());
  // Both texts are replaced in one action, so a single undo brings both back.
  EXPECT_EQ(Actions(), 1);
  Doc.Undo();
  EXPECT_EQ(StreamBytes(Doc), before);
}

TEST_F(StyleCommandsTest, TheCaretTextConvertsAndTheCaretGoesBeforeTheNewAtoms) {
  Hold({}, {u"a+b"});
  Caret(Item(0), T::stAfterItem);
  EXPECT_TRUE(Doc.ConvertLatex(false));
  ASSERT_EQ(Root().Count(), 3);
  // Built only after the conversion, when item 0 is the new atom a and no longer the text. It is
  // normalised because the caret's stop may name the same place in another form.
  TStopProperties expected = TStopProperties::Create(Item(0), T::stBeforeItem, 0);
  expected.Normalize();
  EXPECT_TRUE(CaretStop().IsEqual(expected));
}

// The beep belongs to a conversion that was tried and failed. The two later refusals come before
// any attempt, so the count stays at 1.
TEST_F(StyleCommandsTest, AFailedConversionBeepsAndChangesNothing) {
  Hold({}, {u"fail"});
  BeepCounter beeps;
  const TBytes before = StreamBytes(Doc);
  EXPECT_FALSE(Doc.ConvertLatexAtom(Item(0), false, false));
  EXPECT_EQ(beeps.Count, 1);
  EXPECT_EQ(StreamBytes(Doc), before);
  EXPECT_EQ(Actions(), 0);
  // Without a conversion class, or on a text that is no LaTeX, there is nothing to try.
  Doc.SetHelper(nullptr);
  EXPECT_FALSE(Doc.ConvertLatexAtom(Item(0), false, false));
  Load(u"\\text{abc}");
  // The helper is back, so the refusal that follows comes from the text not being LaTeX and not
  // from a missing converter.
  Doc.SetHelper(&Helper);
  EXPECT_FALSE(Doc.ConvertLatexAtom(Item(0), false, false));
  EXPECT_EQ(beeps.Count, 1);
}

TEST_F(StyleCommandsTest, ALatexTextWithScriptsIsReplacedWithItsScriptsKept) {
  // Hold cannot give a text scripts, so the list is built by hand.
  auto list = std::make_unique<TMathAtomList>();
  auto text = LatexText(u"a+b");
  text->AddChild(TMathChildType::mctSuperscript, 0, ReadLatex(u"2")->ExtractAtom(0, false));
  list->AddAtom(std::move(text));
  Doc.SetList(std::move(list), false);
  const TBytes before = StreamBytes(Doc);
  EXPECT_TRUE(Doc.ConvertLatexAtom(Item(0), false, true));
  // The superscript applied to the whole text. The three new atoms therefore stay together in a
  // sub-list that carries the script, and the root still has one item.
  ASSERT_EQ(Root().Count(), 1);
  EXPECT_TRUE(Item(0)->IsAtomList());
  EXPECT_NE(Item(0)->GetSuperscript(), nullptr);
  EXPECT_EQ(Selected().Atom, Item(0));
  Doc.Undo();
  EXPECT_EQ(StreamBytes(Doc), before);
}

// ---- root properties ----

TEST_F(StyleCommandsTest, AColourOnABaseWithScriptsWrapsTheBaseAndTheScriptsKeepTheirColour) {
  Load(u"x^2");
  TMathAtom* x = Item(0);
  TMathAtom* two = x->GetSuperscript();
  ASSERT_NE(two, nullptr);
  // Only the base is selected. Colouring x directly would let its superscript inherit the red, so
  // x goes into a new list and the superscript moves from x to that list, outside the coloured
  // atom.
  Doc.Selection().SetSelectionProperties(TSelectionProperties::Create(x, TSelectionType::stBase, 0, 0));
  const TBytes before = StreamBytes(Doc);
  EXPECT_TRUE(Doc.ApplyColor(false, false, kRed, kFlagAndValue));
  ASSERT_TRUE(Item(0)->IsAtomList());
  // Same addresses as before: x and its superscript were moved and not copied.
  EXPECT_EQ(Item(0)->GetChild(TMathChildType::mctItem, 0), x);
  EXPECT_EQ(Item(0)->GetSuperscript(), two);
  EXPECT_EQ(x->GetColor(), kRed);
  EXPECT_NE(two->GetColor(), kRed);
  const TSelectionProperties sel = Selected();
  EXPECT_EQ(sel.Atom, Item(0));
  EXPECT_EQ(sel.SelectionType, TSelectionType::stItemsInList);
  Doc.Undo();
  EXPECT_EQ(StreamBytes(Doc), before);
}

TEST_F(StyleCommandsTest, ARootPropertyReachesTheDescendants) {
  Load(u"\\frac{a}{b}");
  std::vector<TMathAtom*> inside;
  Item(0)->CollectAtoms(inside);
  ASSERT_FALSE(inside.empty());
  TMathAtom* child = inside.back();
  // Set on the atom itself and not by a command: the child now has a colour of its own, which the
  // next change has to override.
  child->SetRootProperty(TMathAtomRootProperty::mrpColor, false, kFlagAndValue, ColorToBytes(kBlue));
  SelectItems(0, 0);
  // Inherited from now on: the descendants follow.
  EXPECT_TRUE(Doc.ApplyColor(false, false, kRed, kFlagAndValue));
  EXPECT_TRUE(child->ParentColor());
  EXPECT_EQ(child->GetColor(), kRed);
  // Only a value: the descendants receive it but keep their flag.
  child->SetRootProperty(TMathAtomRootProperty::mrpColor, false, kFlagAndValue, ColorToBytes(kBlue));
  // The inherit flag is not among the parts, so the child must go on not following its parent.
  EXPECT_TRUE(Doc.ApplyColor(false, false, kBlue, {TRootPropertyPart::rppValue}));
  EXPECT_FALSE(child->ParentColor());
  EXPECT_EQ(child->GetColor(), kBlue);
}

TEST_F(StyleCommandsTest, ItemsOfDifferentColoursHaveNoCommonColour) {
  Load(u"ab");
  // Only the first letter turns red, so the two selected items disagree on colour but still share
  // a style.
  Item(0)->SetRootProperty(TMathAtomRootProperty::mrpColor, false, kFlagAndValue, ColorToBytes(kRed));
  SelectItems(0, 1);
  TMathAtomRootPropertiesInfo info = Doc.GetSelectionRootProperties();
  EXPECT_FALSE(info.ValidProperties.Contains(TMathAtomRootProperty::mrpColor));
  EXPECT_TRUE(info.ValidProperties.Contains(TMathAtomRootProperty::mrpStyle));
  SelectItems(0, 0);
  info = Doc.GetSelectionRootProperties();
  // ValidProperties tells which fields of the info hold a common value, so it is checked before
  // Color is read.
  ASSERT_TRUE(info.ValidProperties.Contains(TMathAtomRootProperty::mrpColor));
  EXPECT_EQ(info.Color, kRed);
}

TEST_F(StyleCommandsTest, AnAtomsOwnSettingChangesNothing) {
  Load(u"ab");
  TMathAtom* a = Item(0);
  // The atom follows its parent and the call asks for the same, so the red has no effect and no
  // action is made. The font name below behaves alike.
  EXPECT_FALSE(Doc.ChangeAtomColor(a, a->ParentColor(), kRed, kFlagAndValue)) << "inherited: the value does not count";
  EXPECT_FALSE(Doc.ChangeAtomFontname(a, true, u"Other", kFlagAndValue));
  EXPECT_EQ(Actions(), 0);
  EXPECT_TRUE(Doc.ChangeAtomFontname(a, false, u"Serif Math", kFlagAndValue));
  EXPECT_FALSE(Doc.ChangeAtomFontname(a, false, u"SERIF MATH", kFlagAndValue)) << "names compare without case";
  EXPECT_EQ(Actions(), 1);

  TMathAtomRootPropertiesInfo info;
  // The info is filled from the atom itself, so applying it unchanged must do nothing. With the
  // flag and the colour then altered, it makes one action.
  a->MergeRootPropertiesInfo(true, info);
  EXPECT_FALSE(Doc.ChangeAtomRootProperties(a, info));
  info.ParentColor = false;
  info.Color = kBlue;
  EXPECT_TRUE(Doc.ChangeAtomRootProperties(a, info));
  EXPECT_EQ(a->GetColor(), kBlue);
  EXPECT_EQ(Actions(), 2);
}

TEST_F(StyleCommandsTest, RootPropertiesApplyWhereTheSelectionAllows) {
  Load(u"\\text{abc}+y");
  EXPECT_FALSE(Doc.CanApplyRootProperty(false));
  Caret(Item(2), T::stAfterItem);
  EXPECT_TRUE(Doc.CanApplyRootProperty(true));
  // A root property belongs to an atom as a whole and cannot be set on some of its characters. The
  // range is therefore refused unless the argument allows the caret's atom, in which case the
  // entire text turns red.
  Doc.Selection().SetSelectionProperties(TSelectionProperties::Create(Item(0), TSelectionType::stCharsInBase, 0, 2));
  EXPECT_FALSE(Doc.CanApplyRootProperty(false));
  EXPECT_FALSE(Doc.ApplyColor(false, false, kRed, kFlagAndValue));
  EXPECT_TRUE(Doc.CanApplyRootProperty(true));
  EXPECT_TRUE(Doc.ApplyColor(true, false, kRed, kFlagAndValue));
  EXPECT_EQ(Item(0)->GetColor(), kRed);
}

// ---- the selection as a document ----

TEST_F(StyleCommandsTest, TheSelectionAsADocumentHoldsCopiesOfWhatIsSelected) {
  Load(u"\\text{a\U0001D465bcd}^2");
  EXPECT_EQ(Doc.SelectionAsDocument(), nullptr);
  // Indexes count characters, not UTF-16 units: the mathematical x takes two units but one index.
  // So 1 to 4 covers x, b and c; counted in units it would end after b.
  Doc.Selection().SetSelectionProperties(TSelectionProperties::Create(Item(0), TSelectionType::stCharsInBase, 1, 4));
  auto copy = Doc.SelectionAsDocument();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->List().Count(), 1);
  const TMathAtom* text = copy->List().Item(0);
  EXPECT_EQ(text->GetBaseText(), u"\U0001D465bc");
  // The superscript belongs to the text as a whole, so a copy of some characters goes without it.
  EXPECT_FALSE(text->HaveScripts());
  EXPECT_NE(text, Item(0));
  EXPECT_EQ(Item(0)->GetBaseText(), u"a\U0001D465bcd") << "the document keeps its text";

  Load(u"a+b");
  SelectItems(1, 2);
  copy = Doc.SelectionAsDocument();
  ASSERT_NE(copy, nullptr);
  // Compared with a document read from the expected formula, so the test does not depend on how
  // the LaTeX writer spaces its output.
  EXPECT_EQ(copy->AsLatex(TLatexCompartibleMode::lcmNative, false),
            testing::EditDocument(u"+b")->AsLatex(TLatexCompartibleMode::lcmNative, false));
}

}  // namespace
}  // namespace formulant
