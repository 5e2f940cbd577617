// Typing and inserting into the editing document: characters in every input mode, strings,
// atoms and expression templates, and the one step that puts new atoms in at a caret stop.
#include <gtest/gtest.h>

#include <stdexcept>

#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/space/space.h"
#include "atoms/kinds/text/text.h"
#include "foundations/text/math_error.h"
#include "tests/editor/edit_commands_fixture.h"

namespace formulant::testing {
namespace {

using ST = TStopType;

// Adds nothing to its base; the name only groups the tests. A test loads LaTeX into Doc, puts the
// caret or a selection on an item, runs an insert command and compares the LaTeX, the number of
// undo actions and the caret. Load leaves no undo actions behind, which is why loops that load
// afresh can compare Actions() with fixed numbers.
class InsertTest : public EditCommandsTest {};

// Input that gives no character must leave the text, the caret and the undo list as they were. An
// empty action would cost the user an undo step with no visible effect.
TEST_F(InsertTest, ControlCharactersAndLoneSurrogatesChangeNothingAndLeaveNoAction) {
  Load(u"ab");
  Caret(Item(1), ST::stAfterItem);
  const int32_t caret = Doc.Selection().End();
  // The values are edges: 0 and 31 bound the control characters, 0xD800 to 0xDBFF and 0xDC00 to
  // 0xDFFF are the two surrogate halves, and 0x110000 is one past the last Unicode code point.
  for (uint32_t c : {0u, 9u, 13u, 31u, 0xD800u, 0xDBFFu, 0xDC00u, 0xDFFFu, 0x110000u}) {
    Doc.InsertChar(c);
    EXPECT_EQ(Latex(), "a b") << c;
    EXPECT_EQ(Actions(), 0) << c;
    EXPECT_EQ(Doc.Selection().End(), caret) << c;
  }
  // The same characters inside a text base.
  Load(u"\\text{ab}");
  Caret(Item(0), ST::stInsideBase, 1);
  Doc.InsertChar(0xDC01);
  // A lone high half given as a string is dropped just as the lone low half given as a character
  // was, and neither opens an action.
  Doc.InsertString(u"\xD801");
  EXPECT_EQ(Latex(), "\\text{ab}");
  EXPECT_EQ(Actions(), 0);
}

TEST_F(InsertTest, TypingAppendsOneAtomPerCharacterAndOneActionEach) {
  Load(u"");
  // A range loop over a string literal also visits its terminating zero, so the body skips it.
  for (char16_t c : u"x+2") {
    if (c) Doc.InsertChar(c);
  }
  EXPECT_EQ(Latex(), "x + 2");
  EXPECT_EQ(Root().Count(), 3);
  EXPECT_EQ(Actions(), 3);
  EXPECT_EQ(LastAction()->UndoType(), TMathUndoType::mutInsert);
  // The caret follows the typing.
  EXPECT_TRUE(CaretStop().IsEqual(TStopProperties::Create(Item(2), ST::stAfterItem)));
  // Each character is an action of its own, so one undo takes back only the 2.
  Doc.Undo();
  EXPECT_EQ(Latex(), "x +");
}

TEST_F(InsertTest, TypingOverASelectionIsOneUndoStepThatRestoresTheSelection) {
  Load(u"a+b=c");
  // Item ranges include both ends: 1 to 3 covers "+", "b" and "=", so the typed x leaves "a x c".
  SelectItems(1, 3);
  const int32_t start = Doc.Selection().Start(), end = Doc.Selection().End();
  Doc.InsertChar('x');
  EXPECT_EQ(Latex(), "a x c");
  // Deleting the selection and inserting the x must share one action. With two, a single undo
  // would stop halfway, with the selection deleted and the x gone.
  EXPECT_EQ(Actions(), 1);
  EXPECT_FALSE(Doc.Selection().IsSelection());
  Doc.Undo();
  EXPECT_EQ(Latex(), "a + b = c");
  EXPECT_EQ(Doc.Selection().Start(), start);
  EXPECT_EQ(Doc.Selection().End(), end);
  // The start and end numbers are also read back as an item range, to show that they still name
  // the same three items after the undo has rebuilt the text.
  const TSelectionProperties sel = Selected();
  EXPECT_EQ(sel.SelectionType, TSelectionType::stItemsInList);
  EXPECT_EQ(sel.StartIndex, 1);
  EXPECT_EQ(sel.EndIndex, 3);
  Doc.Redo();
  EXPECT_EQ(Latex(), "a x c");
}

TEST_F(InsertTest, TextModesMakeOneAtomThatFurtherTypingFills) {
  struct Case {
    TMathInputMode Mode;
    const char* Latex;
  };
  // A null Latex means that the written form is not compared for that mode; the base text and the
  // kind of atom are checked instead.
  for (const Case& c : {Case{TMathInputMode::mimLatex, nullptr}, Case{TMathInputMode::mimText, "\\text{ab}"},
                        Case{TMathInputMode::mimFunction, nullptr}}) {
    Load(u"");
    Doc.SetInputMode(c.Mode);
    Doc.InsertChar('a');
    // The mode ends after the first character made the atom.
    EXPECT_EQ(Doc.InputMode(), TMathInputMode::mimNormal);
    // The mode is normal again here, but the caret stands inside the new atom's base, so the b
    // joins that base. One atom after two actions shows it.
    Doc.InsertChar('b');
    ASSERT_EQ(Root().Count(), 1);
    EXPECT_EQ(Utf16ToUtf8(Item(0)->GetBaseText()), "ab");
    EXPECT_EQ(Actions(), 2);
    if (c.Latex) {
      EXPECT_EQ(Latex(), c.Latex);
    }
    // The base text is "ab" in all three modes, so only the conversion flag or the class tells
    // which kind of atom the mode made.
    switch (c.Mode) {
      case TMathInputMode::mimLatex:
        EXPECT_TRUE(Item(0)->IsConvertLatex());
        break;
      case TMathInputMode::mimText:
        EXPECT_FALSE(Item(0)->IsConvertLatex());
        break;
      default:
        EXPECT_NE(dynamic_cast<TMathFuncOpAtom*>(Item(0)), nullptr);
    }
  }
}

// With the mode still on, the second character must go into the atom the first one made and not
// start another. The count of one checks this.
TEST_F(InsertTest, WithoutAutomaticResetTheTextModeStays) {
  Load(u"");
  Doc.SetAutoResetInputMode(false);
  Doc.SetInputMode(TMathInputMode::mimLatex);
  Doc.InsertChar('a');
  Doc.InsertChar('b');
  EXPECT_EQ(Doc.InputMode(), TMathInputMode::mimLatex);
  ASSERT_EQ(Root().Count(), 1);
  EXPECT_EQ(Utf16ToUtf8(Item(0)->GetBaseText()), "ab");
}

// A typed atom takes the place of the placeholder alone: the item count stays at one and both
// scripts pass to the new base.
TEST_F(InsertTest, TypingOnAPlaceholderReplacesItAndKeepsItsScripts) {
  Load(u"\\placeholder^{2}_{k}");
  ASSERT_TRUE(Item(0)->IsPlaceholder());
  Caret(Item(0), ST::stBeforeBase);
  Doc.InsertChar('x');
  ASSERT_EQ(Root().Count(), 1);
  EXPECT_FALSE(Item(0)->IsPlaceholder());
  // The expected code comes from the atom factory, not from a plain 'x', because a letter in the
  // default variant may be held as its math alphabet character.
  EXPECT_EQ(Item(0)->GetCharCode(), TMathAlphaAtom::CreateAtom(nullptr, 'x', TMathVariant::mvDefault)->GetCharCode());
  ASSERT_NE(Item(0)->GetSuperscript(), nullptr);
  ASSERT_NE(Item(0)->GetSubscript(), nullptr);
  // The caret stands after the new base, before the scripts.
  EXPECT_TRUE(CaretStop().IsEqual(TStopProperties::Create(Item(0), ST::stAfterBase)));
  Doc.Undo();
  // The item is asked for again after the undo, since the atom that was typed is no longer the one
  // in the list.
  EXPECT_TRUE(Item(0)->IsPlaceholder());
  EXPECT_NE(Item(0)->GetSuperscript(), nullptr);
}

TEST_F(InsertTest, TypingInsideATextPutsTheCharacterAtTheCaret) {
  Load(u"\\text{abc}");
  // Offset 2 lies between b and c, so the x makes "abxc" and the caret moves on to offset 3.
  Caret(Item(0), ST::stInsideBase, 2);
  const int32_t caret = Doc.Selection().End();
  Doc.InsertChar('x');
  EXPECT_EQ(Latex(), "\\text{abxc}");
  EXPECT_EQ(Doc.Selection().End(), caret + 1);
  EXPECT_FALSE(Doc.Selection().IsSelection());
  EXPECT_TRUE(CaretStop().IsEqual(TStopProperties::Create(Item(0), ST::stInsideBase, 3)));
  // A character beyond the basic plane is one caret step.
  Doc.InsertChar(0x1D400);
  // The literal is cut before the c because c is a hex digit and would otherwise be read as part
  // of the \x80 escape. The four bytes are U+1D400 in UTF-8.
  EXPECT_EQ(Utf16ToUtf8(Item(0)->GetBaseText()), "abx\xF0\x9D\x90\x80" "c");
  // The second character takes two UTF-16 units, yet the caret is only two places beyond its start
  // after both insertions: positions count characters, not units.
  EXPECT_EQ(Doc.Selection().End(), caret + 2);
  Doc.Undo();
  Doc.Undo();
  EXPECT_EQ(Latex(), "\\text{abc}");
}

TEST_F(InsertTest, AtomsInsertedInsideATextOrNumberSplitItsBase) {
  // A number of several digits, as the readers keep it in a script or as the editor meets it.
  Load(u"");
  Root().AddAtom(TMathNumberAtom::CreateAtom(nullptr, u"123", TMathVariant::mvDefault));
  // The number was put straight into the list without an editing command, so the document's stops
  // are brought up to date before a position in the list is used.
  Doc.UpdateStops(&Root());
  TMathAtom* number = Item(0);
  TMathAtomArray atoms;
  atoms.push_back(CreateInputAtomByChar('x'));
  // The array gives its atoms up on success, so a plain pointer is taken first to recognise the
  // same object in the list afterwards.
  TMathAtom* x = atoms[0].get();
  // Offset 1 cuts "123" into "1" and "23". The existing atom keeps the head, x follows it, and a
  // new number atom takes the tail, which makes three items.
  ASSERT_TRUE(Doc.InsertAtomsAtStop(TStopProperties::Create(number, ST::stInsideBase, 1), atoms, false));
  EXPECT_TRUE(atoms.empty());
  ASSERT_EQ(Root().Count(), 3);
  EXPECT_EQ(Item(0), number);
  EXPECT_EQ(Utf16ToUtf8(Item(0)->GetBaseText()), "1");
  EXPECT_EQ(Item(1), x);
  EXPECT_EQ(Item(2)->GetClassTag(), u"num");
  EXPECT_EQ(Utf16ToUtf8(Item(2)->GetBaseText()), "23");
  // The caret stands after the new atom, before the tail.
  EXPECT_TRUE(CaretStop().IsEqual(TStopProperties::Create(x, ST::stAfterItem)));

  // A fraction put into a text with scripts: the text and its scripts stay together.
  Load(u"\\text{abc}^{2}");
  Caret(Item(0), ST::stInsideBase, 1);
  // Offset 1 cuts "abc" into "a" and "bc" around the fraction. Left as three root items, only one
  // of them could carry the exponent, so the pieces are wrapped in a list that takes it over.
  Doc.InsertAtom(std::make_unique<TMathFracAtom>());
  EXPECT_EQ(Actions(), 1);
  ASSERT_EQ(Root().Count(), 1);
  ASSERT_TRUE(Item(0)->IsAtomList());
  auto* group = static_cast<TMathAtomList*>(Item(0));
  EXPECT_NE(group->GetSuperscript(), nullptr);
  ASSERT_EQ(group->Count(), 3);
  EXPECT_EQ(Utf16ToUtf8(group->Item(0)->GetBaseText()), "a");
  EXPECT_NE(dynamic_cast<TMathFracAtom*>(group->Item(1)), nullptr);
  EXPECT_EQ(Utf16ToUtf8(group->Item(2)->GetBaseText()), "bc");
  // The exponent moved to the group. Had the tail kept one as well, it would show twice.
  EXPECT_EQ(group->Item(2)->GetSuperscript(), nullptr);
  // Split, grouping and insertion are one action, so one undo brings back the single text with its
  // own script.
  Doc.Undo();
  EXPECT_EQ(Latex(), "\\text{abc}^{2}");
}

TEST_F(InsertTest, AtomsGoBesideAnAtomOrIntoTheRootList) {
  // One place to insert at. Item picks the atom the stop names, Stop the side of it, and Expected
  // is the LaTeX after an x has gone in there.
  struct Case {
    const char16_t* Latex;
    int32_t Item;  // -1: the root list itself
    ST Stop;
    const char* Expected;
  };
  const Case cases[] = {
      {u"ab", 0, ST::stBeforeItem, "x a b"},
      {u"ab", 0, ST::stAfterItem, "a x b"},
      {u"ab", 1, ST::stAfterItem, "a b x"},
      {u"", -1, ST::stBeforeItem, "x"},
      {u"ab", -1, ST::stAfterItem, "a b x"},
      {u"ab", -1, ST::stBeforeBase, "x a b"},
      // Beside a base with scripts, the base and the new atom are grouped under the scripts.
      {u"a^{2}", 0, ST::stAfterBase, "{a x}^{2}"},
      {u"a^{2}", 0, ST::stBeforeBase, "{x a}^{2}"},
      {u"a^{2}", 0, ST::stAfterItem, "a^{2} x"},
  };
  for (const Case& c : cases) {
    Load(c.Latex);
    // With -1 the stop names the root list itself, which has no neighbours: the "before" stops
    // mean its start and stAfterItem its end. In an empty list both come to the same place.
    TMathAtom* at = c.Item < 0 ? &Root() : Item(c.Item);
    TMathAtomArray atoms;
    atoms.push_back(CreateInputAtomByChar('x'));
    TMathAtom* x = atoms[0].get();
    ASSERT_TRUE(Doc.InsertAtomsAtStop(TStopProperties::Create(at, c.Stop), atoms, false)) << c.Expected;
    EXPECT_EQ(Latex(), c.Expected);
    // The caret follows the x even when x was put into a new group. In "{x a}^{2}" it stands
    // between x and a, not behind the group.
    EXPECT_TRUE(CaretStop().IsEqual(TStopProperties::Create(x, ST::stAfterItem))) << c.Expected;
  }
}

TEST_F(InsertTest, InsertedAtomsCanEndSelectedAndAListLeavesTheCaretAfterIt) {
  Load(u"ab");
  TMathAtomArray atoms = CreateAtomsByString(u"xyz");
  // The last argument asks for the inserted atoms to be selected. They follow item 0, so x, y and
  // z become items 1 to 3, both ends included.
  ASSERT_TRUE(Doc.InsertAtomsAtStop(TStopProperties::Create(Item(0), ST::stAfterItem), atoms, true));
  EXPECT_EQ(Latex(), "a x y z b");
  TSelectionProperties sel = Selected();
  EXPECT_EQ(sel.SelectionType, TSelectionType::stItemsInList);
  EXPECT_EQ(sel.StartIndex, 1);
  EXPECT_EQ(sel.EndIndex, 3);

  Load(u"ab");
  TMathAtomArray group;
  // Braces with a script read as one list atom, which has caret places of its own inside. That
  // makes "after the inserted atom" a choice to be checked.
  group.push_back(ReadLatex(u"{cd}^{2}"));
  ASSERT_TRUE(Doc.InsertAtomsAtStop(TStopProperties::Create(Item(1), ST::stAfterItem), group, false));
  ASSERT_EQ(Root().Count(), 3);
  // Typing goes on after the inserted group, not inside it.
  Doc.InsertChar('e');
  // The e must be a fourth root item. Typed inside the group it would have left the count at
  // three.
  EXPECT_EQ(Root().Count(), 4);
}

TEST_F(InsertTest, InsertAtomsAtAStopWithNowhereToGoLeavesTheAtomsToTheCaller) {
  Load(u"a");
  // This atom belongs to no list, so a stop that names it gives no place to insert beside.
  auto loose = CreateInputAtomByChar('q');
  TMathAtomArray atoms;
  atoms.push_back(CreateInputAtomByChar('x'));
  EXPECT_FALSE(Doc.InsertAtomsAtStop(TStopProperties::Create(loose.get(), ST::stAfterItem), atoms, false));
  // On failure the array keeps its atoms and the caller still owns them; on success it is emptied.
  // A caller can therefore try another stop after a false result.
  ASSERT_EQ(atoms.size(), 1u);
  EXPECT_NE(atoms[0], nullptr);
  TMathAtomArray none;
  // A valid stop does not help when there is nothing to insert: the result is false here too, and
  // the caret stop is not used.
  EXPECT_FALSE(Doc.InsertAtomsAtStop(TStopProperties::Create(Item(0), ST::stAfterItem), none, false));
  EXPECT_EQ(Latex(), "a");
}

TEST_F(InsertTest, InsertAtomsTakesTheAtomsOverAndAnEmptyArrayDoesNothing) {
  Load(u"ab");
  SelectItems(0, 0);
  // The false result says that no atoms went in, not that the document is unchanged: the selected
  // a has been deleted by then.
  EXPECT_FALSE(Doc.InsertAtoms({}));
  // The selection still went: deleting it is the command's first step.
  EXPECT_EQ(Latex(), "b");
  Caret(Item(0), ST::stAfterItem);
  EXPECT_TRUE(Doc.InsertAtoms(CreateAtomsByString(u"+c")));
  EXPECT_EQ(Latex(), "b + c");
  const int32_t actions = Actions();
  // U+200B is the zero width space. It still counts as an item, so the list grows from three to
  // four, and it is undone as a step of its own.
  EXPECT_TRUE(Doc.InsertInvisibleSpace(CreateSpaceAtomByChar(0x200B)));
  EXPECT_EQ(Root().Count(), 4);
  EXPECT_EQ(Actions(), actions + 1);
}

TEST_F(InsertTest, InsertStringFollowsTheCaretAndTheMode) {
  struct Case {
    const char16_t* Latex;
    TMathInputMode Mode;
    const char16_t* Text;
    const char* Expected;
  };
  // Rows with a text put the caret at offset 1, between a and b, so "xy" gives "axyb" whatever the
  // mode. Rows with an empty document let the mode decide between separate atoms and one text.
  const Case cases[] = {
      {u"", TMathInputMode::mimNormal, u"a+1", "a + 1"},
      {u"", TMathInputMode::mimText, u"a b", "\\text{a b}"},
      {u"\\text{ab}", TMathInputMode::mimNormal, u"xy", "\\text{axyb}"},
      // In a text the mode plays no part.
      {u"\\text{ab}", TMathInputMode::mimFunction, u"xy", "\\text{axyb}"},
      // A lone surrogate unit is no character and is left out.
      {u"", TMathInputMode::mimNormal, u"a\xD800" u"b", "a b"},
  };
  for (const Case& c : cases) {
    Load(c.Latex);
    // The offset only makes sense where there is an item to stand in; an empty document keeps the
    // caret that loading gave it.
    if (!Root().IsEmpty()) Caret(Item(0), ST::stInsideBase, 1);
    Doc.SetInputMode(c.Mode);
    Doc.InsertString(c.Text);
    EXPECT_EQ(Latex(), c.Expected);
    // A whole string is one undo step, unlike the same characters typed one by one.
    EXPECT_EQ(Actions(), 1) << c.Expected;
  }
  // Works on the document of the last row, which ended with one action; an empty string must not
  // add a second.
  Doc.InsertString(u"");
  EXPECT_EQ(Actions(), 1);
}

TEST_F(InsertTest, InsertStringInATextModeEndsTheModeAndLeavesTheCaretInTheText) {
  Load(u"");
  Doc.SetInputMode(TMathInputMode::mimLatex);
  // The string becomes the raw base of one atom and is not converted on entry, so the x typed next
  // lengthens it to "\alphax".
  Doc.InsertString(u"\\alpha");
  EXPECT_EQ(Doc.InputMode(), TMathInputMode::mimNormal);
  Doc.InsertChar('x');
  ASSERT_EQ(Root().Count(), 1);
  EXPECT_TRUE(Item(0)->IsConvertLatex());
  EXPECT_EQ(Utf16ToUtf8(Item(0)->GetBaseText()), "\\alphax");
}

// ---- custom input modes ----

TEST_F(InsertTest, AnUnregisteredCustomModeRaisesBeforeAnythingChanges) {
  Load(u"ab");
  SelectItems(0, 1);
  Doc.SetCustomInputMode(-7);
  // The exception is caught by hand because its message is compared too; the failure after the
  // call covers the case that nothing is thrown.
  try {
    Doc.InsertChar('x');
    FAIL() << "no exception";
  } catch (const EMathEditException& e) {
    EXPECT_STREQ(e.what(), "Invalid input mode");
  }
  EXPECT_EQ(Latex(), "a b");
  // Typing would delete the selection first. That it is still there shows that the mode is looked
  // up before that step.
  EXPECT_TRUE(Doc.Selection().IsSelection());
  EXPECT_EQ(Actions(), 0);
  // No undo group may stay open after the exception.
  EXPECT_EQ(Doc.UndoList().GroupCount(), 0);
}

TEST_F(InsertTest, CustomModeCharactersAndStrings) {
  using P = TMathInputModeProperty;
  TMathCustomInputMode mode;
  // Turns the typed key into the code point to insert, for the atom and the inside character
  // alike. Its result passes the same filter as typed input, which the s and c keys rely on.
  mode.OnGetChar = [](TMathEditDocument&, uint32_t c) -> uint32_t {
    switch (c) {
      case 'a': return 0x3B1;     // alpha
      case 's': return 0xD835;    // a lone surrogate: ignored
      case 'c': return 7;         // a control character: nothing
      default: return c;
    }
  };
  // Gives a string for the inside of a text. An empty result and a lone low surrogate both have to
  // end without a change and without an action.
  mode.OnGetString = [](TMathEditDocument&, uint32_t c) -> std::u16string {
    if (c == 'e') return {};
    if (c == 's') return u"\xDC00";
    // Starts as three "<" and overwrites the last two, so q becomes "<q>".
    std::u16string text(3, u'<');
    text[1] = static_cast<char16_t>(c);
    text[2] = u'>';
    return text;
  };
  // One mix of flags with a document, a key and the outcome. ActionsAfter is 0 in the rows where
  // nothing may be inserted.
  struct Case {
    TMathInputModeProperties Flags;
    const char16_t* Latex;  // a text is entered at its second character
    uint32_t Char;
    const char* Expected;
    int32_t ActionsAfter;
  };
  // Where both inside flags are set the string wins: q goes in as "<q>". Without an inside flag a
  // text takes the typed key itself, so a stays a and the handler's alpha is not used.
  const Case cases[] = {
      {{P::mimpGetAtomChar}, u"", 'a', "\\alpha", 1},
      {{P::mimpGetAtomChar}, u"", 's', "", 0},
      {{P::mimpGetAtomChar}, u"", 'c', "", 0},
      // Neither atoms nor a character asked for: nothing is made.
      {{}, u"", 'a', "", 0},
      {{P::mimpGetInsideChar}, u"\\text{xy}", 'a', "\\text{x\xCE\xB1y}", 1},
      {{P::mimpGetInsideChar}, u"\\text{xy}", 's', "\\text{xy}", 0},
      {{P::mimpGetInsideChar, P::mimpGetInsideString}, u"\\text{xy}", 'q', "\\text{x<q>y}", 1},
      {{P::mimpGetInsideString}, u"\\text{xy}", 'e', "\\text{xy}", 0},
      {{P::mimpGetInsideString}, u"\\text{xy}", 's', "\\text{xy}", 0},
      // Outside a text the inside flags play no part; inside it a plain character goes in.
      {{P::mimpGetInsideChar}, u"", 'a', "", 0},
      {{P::mimpGetAtomChar}, u"\\text{xy}", 'a', "\\text{xay}", 1},
      // Breaking out of the text: the text is split around the new atom.
      {{P::mimpGetAtomChar, P::mimpBreakTextItems}, u"\\text{xy}", 'a', "\\text{x} \\alpha \\text{y}", 1},
  };
  for (const Case& c : cases) {
    Load(c.Latex);
    if (!Root().IsEmpty()) Caret(Item(0), ST::stInsideBase, 1);
    mode.Properties = c.Flags;
    // Registering the same number again replaces the earlier entry, so each row runs with its own
    // flags.
    Doc.RegisterInputMode(-1, mode);
    Doc.SetCustomInputMode(-1);
    Doc.InsertChar(c.Char);
    EXPECT_EQ(Latex(), c.Expected) << c.Expected;
    EXPECT_EQ(Actions(), c.ActionsAfter) << c.Expected;
    // No row has mimpAutoReset, so the custom mode outlasts the key whether or not something was
    // inserted.
    EXPECT_EQ(Doc.InputMode(), TMathInputMode::mimCustom);
  }
}

TEST_F(InsertTest, CustomModeResetsWhenAskedAndMayAskPerCharacter) {
  using P = TMathInputModeProperty;
  TMathCustomInputMode mode;
  // The fixed set holds only the flag that says to ask, so what a key does comes from
  // OnGetProperties. Here r adds the automatic reset and other keys do not.
  mode.Properties = {P::mimpVarProperties};
  mode.OnGetProperties = [](TMathEditDocument&, uint32_t c) {
    return c == 'r' ? TMathInputModeProperties{P::mimpGetAtomChar, P::mimpAutoReset}
                    : TMathInputModeProperties{P::mimpGetAtomChar};
  };
  mode.OnGetChar = [](TMathEditDocument&, uint32_t c) -> uint32_t { return c == 'r' ? 'R' : c; };
  Load(u"");
  Doc.RegisterInputMode(-2, mode);
  Doc.SetCustomInputMode(-2);
  Doc.InsertChar('a');
  EXPECT_EQ(Doc.InputMode(), TMathInputMode::mimCustom);
  Doc.InsertChar('r');
  EXPECT_EQ(Doc.InputMode(), TMathInputMode::mimNormal);
  EXPECT_EQ(Latex(), "a R");
  // The reset also follows a character that goes into a text.
  Load(u"\\text{xy}");
  Caret(Item(0), ST::stInsideBase, 1);
  // The r before had reset the mode, so it is switched on again. The registration itself outlives
  // both the reset and the loading of another document.
  Doc.SetCustomInputMode(-2);
  Doc.InsertChar('r');
  // The flags for r have no inside flag, so the text gets the plain r and not the R that OnGetChar
  // would return.
  EXPECT_EQ(Latex(), "\\text{xry}");
  EXPECT_EQ(Doc.InputMode(), TMathInputMode::mimNormal);
  Doc.UnregisterInputMode(-2);
  // Choosing a number that is no longer registered is accepted; the exception comes with the next
  // character.
  Doc.SetCustomInputMode(-2);
  EXPECT_THROW(Doc.InsertChar('a'), EMathEditException);
}

TEST_F(InsertTest, CustomModeAtomsGetTheSelectionAndChooseWhatEndsSelected) {
  using P = TMathInputModeProperty;
  // Wraps the selection (or a placeholder) in a fraction over 2 and selects the numerator.
  TMathCustomInputMode mode;
  // mimpNeedSelection makes the command hand the selected atoms to the handler, which then owns
  // them and decides where they end up.
  mode.Properties = {P::mimpGetAtoms, P::mimpNeedSelection, P::mimpAutoReset};
  size_t given = 0;
  mode.OnGetAtoms = [&given](TMathEditDocument&, TMathAtomArray& ASelection, uint32_t, TStopProperties& AStart,
                             TStopProperties& AEnd) {
    given = ASelection.size();
    auto fraction = std::make_unique<TMathFracAtom>();
    auto numerator = std::make_unique<TMathAtomList>();
    numerator->AddAtoms(std::move(ASelection));
    // Both stops are made while numerator still holds the list. After the move below the pointer
    // is null, but the list lives on inside the fraction, so the stops stay good.
    AStart = TStopProperties::Create(numerator.get(), ST::stBeforeItem);
    AEnd = TStopProperties::Create(numerator.get(), ST::stAfterItem);
    fraction->AddNominator(std::move(numerator));
    fraction->AddDenominator(CreateInputAtomByChar('2'));
    // Atoms are move-only, so the array is filled with push_back; an initializer list would have
    // to copy them.
    TMathAtomArray atoms;
    atoms.push_back(std::move(fraction));
    return atoms;
  };
  Load(u"a+b");
  Doc.RegisterInputMode(-3, mode);
  Doc.SetCustomInputMode(-3);
  SelectItems(0, 2);
  Doc.InsertChar('/');
  EXPECT_EQ(given, 3u);
  EXPECT_EQ(Latex(), "\\frac{a + b}{2}");
  EXPECT_EQ(Actions(), 1);
  EXPECT_EQ(Doc.InputMode(), TMathInputMode::mimNormal);
  const TSelectionProperties sel = Selected();
  EXPECT_EQ(sel.SelectionType, TSelectionType::stItemsInList);
  // Both ends are included, so a difference of 2 means the three atoms a, + and b are selected
  // again, as the handler's two stops asked.
  EXPECT_EQ(sel.EndIndex - sel.StartIndex, 2);
  Doc.Undo();
  EXPECT_EQ(Latex(), "a + b");
}

TEST_F(InsertTest, AFailingHandlerStillClosesTheActionAndKeepsWhatWasDone) {
  using P = TMathInputModeProperty;
  TMathCustomInputMode mode;
  // Without mimpNeedSelection the selection is not handed over but deleted before the handler is
  // called.
  mode.Properties = {P::mimpGetAtoms};
  mode.OnGetAtoms = [](TMathEditDocument&, TMathAtomArray&, uint32_t, TStopProperties&, TStopProperties&)
      -> TMathAtomArray { throw std::runtime_error("handler failed"); };
  Load(u"abc");
  Doc.RegisterInputMode(-4, mode);
  Doc.SetCustomInputMode(-4);
  SelectItems(0, 1);
  EXPECT_THROW(Doc.InsertChar('x'), std::runtime_error);
  // The selection was deleted before the handler ran: that change is one undo step.
  EXPECT_EQ(Latex(), "c");
  // The group is closed even though the exception passes through, so the deletion already made is
  // a complete step that the next undo can take back.
  EXPECT_EQ(Doc.UndoList().GroupCount(), 0);
  EXPECT_EQ(Actions(), 1);
  Doc.Undo();
  EXPECT_EQ(Latex(), "a b c");
  // A handler that gives nothing inserts nothing.
  mode.OnGetAtoms = [](TMathEditDocument&, TMathAtomArray&, uint32_t, TStopProperties&, TStopProperties&) {
    return TMathAtomArray{};
  };
  // Registering again puts the new handler in the place of the one that throws.
  Doc.RegisterInputMode(-4, mode);
  Caret(Item(2), ST::stAfterItem);
  Doc.InsertChar('x');
  EXPECT_EQ(Latex(), "a b c");
  // The undo above brought the count back to 0. With no selection to delete and no atoms given,
  // the key must not add an action.
  EXPECT_EQ(Actions(), 0);
}

// ---- expressions ----

TEST_F(InsertTest, AnExpressionTakesTheSelectionInPlaceOfItsRootPlaceholder) {
  Load(u"abc");
  SelectItems(0, 2);
  // The placeholder stands in a row among other atoms, so the copies of a, b and c are spliced
  // into that row without a group and land at root items 2 to 4.
  const auto expression = ReadLatex(u"x+\\rootplaceholder+y");
  EXPECT_TRUE(Doc.InsertExpression(*expression));
  EXPECT_EQ(Latex(), "x + a b c + y");
  const TSelectionProperties sel = Selected();
  EXPECT_EQ(sel.Atom, &Root());
  EXPECT_EQ(sel.SelectionType, TSelectionType::stItemsInList);
  EXPECT_EQ(sel.StartIndex, 2);
  EXPECT_EQ(sel.EndIndex, 4);
  EXPECT_EQ(Actions(), 1);
  // The template is the caller's and stays as it was.
  EXPECT_NE(const_cast<TMathAtomList&>(*expression).FindRootPlaceholder(), nullptr);
  Doc.Undo();
  EXPECT_EQ(Latex(), "a b c");
}

// Where the placeholder fills a part or carries a script, the place holds a single atom. Several
// copies must then be grouped, unlike in a plain row.
TEST_F(InsertTest, AnExpressionPutsTheSelectionIntoAPartOrUnderScripts) {
  struct Case {
    const char16_t* Expression;
    const char* Expected;
  };
  const Case cases[] = {
      // A part of its own: the copies come as one group.
      {u"\\frac{\\rootplaceholder}{2}", "\\frac{a b}{2}"},
      // A placeholder with scripts: the group takes them.
      {u"\\rootplaceholder^{2}", "{a b}^{2}"},
  };
  for (const Case& c : cases) {
    Load(u"ab");
    SelectItems(0, 1);
    EXPECT_TRUE(Doc.InsertExpression(*ReadLatex(c.Expression)));
    EXPECT_EQ(Latex(), c.Expected);
    // The former selection, now the group inside the expression, is selected.
    const TSelectionProperties sel = Selected();
    EXPECT_EQ(sel.SelectionType, TSelectionType::stItemsInList) << c.Expected;
    ASSERT_TRUE(sel.Atom && sel.Atom->IsAtomList()) << c.Expected;
    EXPECT_NE(sel.Atom, &Root());
    EXPECT_EQ(static_cast<TMathAtomList*>(sel.Atom)->Count(), 2);
    // The indices count within the group, not within the root list: 0 to 1 are a and b.
    EXPECT_EQ(sel.StartIndex, 0);
    EXPECT_EQ(sel.EndIndex, 1);
  }
}

TEST_F(InsertTest, WithoutASelectionTheCaretGoesWhereTheRootPlaceholderWas) {
  struct Case {
    const char16_t* Expression;
    const char* Expected;
  };
  const Case cases[] = {
      {u"x+\\rootplaceholder", "x + y z"},
      {u"\\rootplaceholder+x", "y z + x"},
      {u"\\frac{\\rootplaceholder}{2}", "\\frac{y z}{2}"},
      {u"\\rootplaceholder", "y z"},
  };
  // The caret's place is tested by typing two characters. The first takes the empty spot and the
  // second must follow it there, so "\frac{y z}{2}" shows that the caret stayed in the numerator.
  for (const Case& c : cases) {
    Load(u"");
    EXPECT_TRUE(Doc.InsertExpression(*ReadLatex(c.Expression)));
    EXPECT_FALSE(Doc.Selection().IsSelection());
    Doc.InsertChar('y');
    Doc.InsertChar('z');
    EXPECT_EQ(Latex(), c.Expected);
  }
}

TEST_F(InsertTest, AnExpressionWithoutRootPlaceholderReplacesTheSelection) {
  Load(u"abc");
  SelectItems(1, 1);
  // The template has no spot for the selection, so the selected b is dropped and the fraction
  // takes its place between a and c.
  EXPECT_TRUE(Doc.InsertExpression(*ReadLatex(u"\\frac{1}{2}")));
  EXPECT_EQ(Latex(), "a \\frac{1}{2} c");
  EXPECT_FALSE(Doc.Selection().IsSelection());
  EXPECT_TRUE(CaretStop().IsEqual(TStopProperties::Create(Item(1), ST::stAfterItem)));
  EXPECT_EQ(Actions(), 1);
  // An empty template inserts nothing, but the selection still goes.
  SelectItems(0, 0);
  // False again means only that nothing was inserted; the a is deleted all the same.
  EXPECT_FALSE(Doc.InsertExpression(TMathAtomList()));
  EXPECT_EQ(Latex(), "\\frac{1}{2} c");
}

TEST_F(InsertTest, SelectionAsAtomsCopiesEachKindOfSelection) {
  Load(u"\\text{abcd}^{2}+x");
  TMathAtomArray copies;
  // A bare caret gives no copies. The same array is used for the calls that follow, so each call
  // has to replace what the last one left in it.
  Doc.SelectionAsAtoms(copies);
  EXPECT_TRUE(copies.empty());
  // Characters of a base: one copy of the atom, cut and without its scripts.
  Doc.Selection().SetSelectionProperties(TSelectionProperties::Create(Item(0), TSelectionType::stCharsInBase, 1, 3));
  Doc.SelectionAsAtoms(copies);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(Utf16ToUtf8(copies[0]->GetBaseText()), "bc");
  EXPECT_FALSE(copies[0]->HaveScripts());
  // A copy has no owner, so the caller is free to put it into another list.
  EXPECT_EQ(copies[0]->GetOwner(), nullptr);
  // A base selection takes the whole base, so both indices are 0 and the copy still reads "abcd",
  // without the exponent.
  Doc.Selection().SetSelectionProperties(TSelectionProperties::Create(Item(0), TSelectionType::stBase, 0, 0));
  Doc.SelectionAsAtoms(copies);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(Utf16ToUtf8(copies[0]->GetBaseText()), "abcd");
  EXPECT_FALSE(copies[0]->HaveScripts());
  SelectItems(0, 2);
  Doc.SelectionAsAtoms(copies);
  ASSERT_EQ(copies.size(), 3u);
  // Whole items are copied with their scripts, which the two narrower kinds of selection leave
  // out.
  EXPECT_TRUE(copies[0]->HaveScripts());
  // The copy is an object of its own; the document keeps its atoms, as the unchanged LaTeX
  // confirms.
  EXPECT_NE(copies[0].get(), Item(0));
  EXPECT_EQ(Latex(), "\\text{abcd}^{2} + x");
}

}  // namespace
}  // namespace formulant::testing
