// The code-point toggle (PerformReplaceCode): hexadecimal digits before the caret or in the
// selection become their character, and a character becomes its digits.
#include <gtest/gtest.h>

#include "atoms/core/atom_from_char.h"
#include "foundations/text/utf16.h"
#include "tests/editor/edit_commands_fixture.h"

namespace formulant::testing {
namespace {

using ST = TStopType;
using SelT = TSelectionType;

class ReplaceCodeTest : public EditCommandsTest {
 protected:
  // The code points of the root's items (the base text's for a text-like atom), one string
  // per item.
  std::vector<std::u16string> Items() const {
    std::vector<std::u16string> items;
    for (int32_t i = 0; i < Root().Count(); ++i) {
      const uint32_t code = Item(i)->GetCharCode();
      items.push_back(code ? UCS4ToString(code) : Item(i)->GetBaseText());
    }
    return items;
  }
  // Items made by the code toggle's own rule: the atom a typed character gives.
  static std::u16string Typed(uint32_t ACode) { return UCS4ToString(CreateInputAtomByChar(ACode)->GetCharCode()); }
};

TEST_F(ReplaceCodeTest, TheCaretAfterAtomsConvertsTheRunOrTheLastAtom) {
  struct Case {
    const char16_t* Typed;  // typed one character at a time, the caret after the last
    std::vector<std::u16string> Expected;
  };
  const Case cases[] = {
      // Four digits become U+2211.
      {u"2211", {Typed(0x2211)}},
      // The run stops at the letter x; the rest still reads as a code.
      {u"x2211", {Typed('x'), Typed(0x2211)}},
      // Letters a to f are digits too.
      {u"3b1", {Typed(0x3B1)}},
      // A lone letter becomes the digits of its code (the plain letter, not its italic form).
      {u"a", {Typed('0'), Typed('0'), Typed('6'), Typed('1')}},
      // A single digit is too short for a run and becomes its own code.
      {u"+7", {Typed('+'), Typed('0'), Typed('0'), Typed('3'), Typed('7')}},
      // A run that reads as a surrogate is no character: the last digit becomes its code.
      {u"D800", {Typed('D'), Typed('8'), Typed('0'), Typed('0'), Typed('0'), Typed('3'), Typed('0')}},
      // A control character neither.
      {u"001F", {Typed('0'), Typed('0'), Typed('1'), Typed('0'), Typed('0'), Typed('4'), Typed('6')}},
      // A run longer than a code point reads from the caret while it stays one.
      {u"1234567", {Typed('1'), Typed('2'), Typed(0x34567)}},
  };
  for (const Case& c : cases) {
    Load(u"");
    Doc.InsertString(c.Typed);
    const int32_t actions = Actions();
    EXPECT_TRUE(Doc.PerformReplaceCode()) << Utf16ToUtf8(c.Typed);
    EXPECT_EQ(Items(), c.Expected) << Utf16ToUtf8(c.Typed);
    EXPECT_EQ(Actions(), actions + 1);
    EXPECT_EQ(LastAction()->UndoType(), TMathUndoType::mutReplace);
    // The caret stands after what was made.
    EXPECT_TRUE(CaretStop().IsEqual(TStopProperties::Create(Item(Root().Count() - 1), ST::stAfterItem)))
        << Utf16ToUtf8(c.Typed);
    Doc.Undo();
    EXPECT_EQ(Root().Count(), CountCodePoints(c.Typed)) << Utf16ToUtf8(c.Typed);
  }
}

TEST_F(ReplaceCodeTest, ACodeBeyondTheBasicPlaneGoesThereAndBack) {
  Load(u"");
  Doc.InsertString(u"1D400");
  ASSERT_TRUE(Doc.PerformReplaceCode());
  ASSERT_EQ(Root().Count(), 1);
  EXPECT_EQ(Item(0)->GetCharCode(), 0x1D400u);
  ASSERT_TRUE(Doc.PerformReplaceCode());
  EXPECT_EQ(Items(), (std::vector<std::u16string>{Typed('1'), Typed('D'), Typed('4'), Typed('0'), Typed('0')}));
  // Six digits for the last planes.
  Load(u"");
  Doc.InsertString(u"10FFFD");
  ASSERT_TRUE(Doc.PerformReplaceCode());
  ASSERT_EQ(Root().Count(), 1);
  EXPECT_EQ(Item(0)->GetCharCode(), 0x10FFFDu);
  ASSERT_TRUE(Doc.PerformReplaceCode());
  EXPECT_EQ(Root().Count(), 6);
}

TEST_F(ReplaceCodeTest, NothingBeforeTheCaretChangesNothing) {
  Load(u"ab");
  Caret(Item(0), ST::stBeforeItem);
  EXPECT_FALSE(Doc.PerformReplaceCode());
  EXPECT_EQ(Latex(), "a b");
  EXPECT_EQ(Actions(), 0);
  Load(u"");
  EXPECT_FALSE(Doc.PerformReplaceCode());
  // A structure is no character.
  Load(u"\\frac{1}{2}");
  Caret(Item(0), ST::stAfterItem);
  EXPECT_FALSE(Doc.PerformReplaceCode());
  EXPECT_EQ(Actions(), 0);
}

TEST_F(ReplaceCodeTest, TheCaretBeforeAnItemConvertsWhatComesBeforeIt) {
  Load(u"2211+b");
  Caret(Item(4), ST::stBeforeItem);
  ASSERT_TRUE(Doc.PerformReplaceCode());
  EXPECT_EQ(Items(), (std::vector<std::u16string>{Typed(0x2211), Typed('+'), Typed('b')}));
}

TEST_F(ReplaceCodeTest, InsideATextTheDigitsBeforeTheCaretBecomeTheCharacter) {
  struct Case {
    const char16_t* Text;
    int32_t Caret;  // -1: at the end
    const char16_t* Expected;
    int32_t CaretMove;
  };
  const Case cases[] = {
      {u"x2211", -1, u"x\u2211", -3},
      {u"x2211y", 5, u"x\u2211y", -3},
      // Too few digits, or none: the character before the caret becomes its code.
      {u"xa", -1, u"x0061", 3},
      {u"ab!", -1, u"ab0021", 3},
      {u"x\U0001F600", -1, u"x1F600", 4},
      {u"x\U0001F600y", 2, u"x1F600y", 4},
      // Styled letters and digits count as the plain ones.
      {u"x\U0001D7D0\U0001D400", -1, u"x*", -1},
      // A surrogate is never made.
      {u"D800", -1, u"D800030", 3},
  };
  for (const Case& c : cases) {
    Load(u"");
    Doc.SetInputMode(TMathInputMode::mimText);
    Doc.InsertString(c.Text);
    if (c.Caret >= 0) Caret(Item(0), ST::stInsideBase, c.Caret);
    const int32_t caret = Doc.Selection().End();
    ASSERT_TRUE(Doc.PerformReplaceCode()) << Utf16ToUtf8(c.Text);
    ASSERT_EQ(Root().Count(), 1);
    EXPECT_EQ(Utf16ToUtf8(Item(0)->GetBaseText()), Utf16ToUtf8(c.Expected));
    EXPECT_EQ(Doc.Selection().End(), caret + c.CaretMove) << Utf16ToUtf8(c.Text);
    EXPECT_FALSE(Doc.Selection().IsSelection());
    Doc.Undo();
    EXPECT_EQ(Utf16ToUtf8(Item(0)->GetBaseText()), Utf16ToUtf8(c.Text));
  }
}

TEST_F(ReplaceCodeTest, ATextThatIsACodeBecomesThatCharacter) {
  // The whole base reads as a code: the atom gives way to the character's atom.
  Load(u"");
  Doc.SetInputMode(TMathInputMode::mimText);
  Doc.InsertString(u"2211");
  ASSERT_TRUE(Doc.PerformReplaceCode());
  ASSERT_EQ(Root().Count(), 1);
  EXPECT_EQ(Item(0)->GetCharCode(), 0x2211u);
}

TEST_F(ReplaceCodeTest, ASelectionOfItemsIsReadAsOneCodeAndTheResultSelected) {
  Load(u"a2211b");
  SelectItems(1, 4);
  ASSERT_TRUE(Doc.PerformReplaceCode());
  EXPECT_EQ(Items(), (std::vector<std::u16string>{Typed('a'), Typed(0x2211), Typed('b')}));
  TSelectionProperties sel = Selected();
  EXPECT_EQ(sel.SelectionType, SelT::stItemsInList);
  EXPECT_EQ(sel.StartIndex, 1);
  EXPECT_EQ(sel.EndIndex, 1);
  // Once more on the selected character: back to its digits, selected.
  ASSERT_TRUE(Doc.PerformReplaceCode());
  EXPECT_EQ(Root().Count(), 6);
  sel = Selected();
  EXPECT_EQ(sel.StartIndex, 1);
  EXPECT_EQ(sel.EndIndex, 4);

  // Items that are no code change nothing.
  Load(u"x+y");
  SelectItems(0, 2);
  EXPECT_FALSE(Doc.PerformReplaceCode());
  EXPECT_EQ(Actions(), 0);
}

TEST_F(ReplaceCodeTest, ASelectionInsideATextIsReplacedAndStaysSelected) {
  struct Case {
    int32_t From, To;
    const char16_t* Expected;
    int32_t Length;  // of the new selection, in code points
  };
  const Case cases[] = {
      {1, 5, u"a\u2211b", 1},
      {0, 1, u"00612211b", 4},
  };
  for (const Case& c : cases) {
    Load(u"\\text{a2211b}");
    Doc.Selection().SetSelectionProperties(TSelectionProperties::Create(Item(0), SelT::stCharsInBase, c.From, c.To));
    const int32_t start = Doc.Selection().StartPointer();
    ASSERT_TRUE(Doc.PerformReplaceCode());
    EXPECT_EQ(Utf16ToUtf8(Item(0)->GetBaseText()), Utf16ToUtf8(c.Expected));
    EXPECT_EQ(Doc.Selection().StartPointer(), start);
    EXPECT_EQ(Doc.Selection().EndPointer(), start + c.Length);
  }
  // Several characters that are no code change nothing.
  Load(u"\\text{xyz}");
  Doc.Selection().SetSelectionProperties(TSelectionProperties::Create(Item(0), SelT::stCharsInBase, 0, 2));
  EXPECT_FALSE(Doc.PerformReplaceCode());
  EXPECT_EQ(Actions(), 0);
}

TEST_F(ReplaceCodeTest, ABaseWithScriptsKeepsItsScripts) {
  Load(u"a^{2}");
  Caret(Item(0), ST::stAfterBase);
  ASSERT_TRUE(Doc.PerformReplaceCode());
  ASSERT_EQ(Root().Count(), 1);
  ASSERT_NE(Item(0)->GetSuperscript(), nullptr);
  ASSERT_TRUE(Item(0)->IsAtomList());
  EXPECT_EQ(static_cast<TMathAtomList*>(Item(0))->Count(), 4);
  Doc.Undo();
  EXPECT_EQ(Latex(), "a^{2}");
}

}  // namespace
}  // namespace formulant::testing
