// The keymap input modes: the six maps, their templates read through the LaTeX reader, the
// template cache, and typing in each mode through an editing document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atoms/core/math_atom.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "atoms/kinds/text/text.h"
#include "atoms/list/math_list.h"
#include "editor/keymaps/keymap_input.h"
#include "editor/keymaps/keymaps.h"
#include "editor/keymaps/template_cache.h"
#include "formats/latex/latex_parser_exception.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/text/unicode.h"
#include "foundations/text/utf16.h"
#include "tests/editor/edit_commands_fixture.h"
#include "tests/editor/edit_document_test_util.h"

namespace formulant {
namespace {

using M = TMathKeyMapMode;
using ST = TStopType;
using testing::StreamBytes;

// Counts by walking the whole tree, so a root placeholder inside a fraction or an accent is found
// as well as one in the top row. The callback returns false for each atom to keep the walk going
// to the end.
int CountRootPlaceholders(TMathAtomList& AList) {
  int count = 0;
  AList.IterateAtoms([&](TMathAtom* AAtom) {
    // Ordinary placeholders, such as the denominator in "\frac{\rootplaceholder}{\placeholder}",
    // are of the same class, so the class alone is not enough.
    if (const auto* placeholder = dynamic_cast<const TMathPlaceholderAtom*>(AAtom))
      count += placeholder->IsRootPlaceholder() ? 1 : 0;
    return false;
  });
  return count;
}

// Keeps the map's own order, so one comparison with an ascending list finds a missing, doubled or
// misplaced key. It is a template because character maps and string maps have different entry
// types.
template <typename TEntry>
std::vector<int32_t> KeysOf(std::span<const TEntry> AMap) {
  std::vector<int32_t> keys;
  for (const TEntry& entry : AMap) keys.push_back(entry.Key);
  return keys;
}

TEST(KeyMaps, EachMapHoldsEveryPrintableKeyOnceInOrder) {
  std::vector<int32_t> expected;
  // These are the codes 33 to 126, 94 keys in all. The space, 32, is left out and is tested below
  // as a key without an entry.
  for (int32_t key = '!'; key <= '~'; ++key) expected.push_back(key);
  // Two loops are needed because a braced list must hold one type, and the first three maps have
  // other entries than the last three.
  for (auto map : {GreekKeyMap(), SymbolKeyMap(), SymbolExKeyMap()}) EXPECT_EQ(KeysOf(map), expected);
  for (auto map : {ChemKeyMap(), AccentKeyMap(), TemplateKeyMap()}) EXPECT_EQ(KeysOf(map), expected);
  // Keys outside the range have no entry, however large.
  for (uint32_t key : {0u, 32u, 127u, 0x3B1u, 0x10FFFFu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(key);
    // 32 and 127 lie just outside the range. 0xFFFFFFFF would be -1 as the signed key an entry
    // holds, so a lookup that narrows the value must still find nothing.
    EXPECT_FALSE(FindKeyMapValue(GreekKeyMap(), key).has_value());
    EXPECT_FALSE(FindKeyMapValue(AccentKeyMap(), key).has_value());
  }
}

TEST(KeyMaps, TheEndKeysAndTheKeysThatNeedEscapingKeepTheirValues) {
  struct Case {
    std::span<const TMathCharKeyMapEntry> Map;
    char Key;
    uint32_t Value;
  };
  const Case cases[] = {
      {GreekKeyMap(), '!', 0x203C},   {GreekKeyMap(), 'a', 0x03B1},   {GreekKeyMap(), ';', 0x03D0},
      {GreekKeyMap(), '&', 0x03D0},   {GreekKeyMap(), '~', 0x2248},   {GreekKeyMap(), '"', 0x2033},
      {GreekKeyMap(), '\\', 0x22F1},  {SymbolKeyMap(), '@', 0x2295},  {SymbolKeyMap(), '`', 0x2033},
      {SymbolExKeyMap(), '~', 0x223C}, {SymbolExKeyMap(), '\'', 0x2019},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    // The lookup returns an optional, so an absent key fails this comparison as well as a wrong
    // value. Two keys may share a value, as ";" and "&" do in the Greek map.
    EXPECT_EQ(FindKeyMapValue(c.Map, static_cast<uint32_t>(c.Key)), c.Value);
  }
  EXPECT_EQ(FindKeyMapValue(ChemKeyMap(), 'A'), u"Al");
  EXPECT_EQ(FindKeyMapValue(ChemKeyMap(), 'V'), u"(aq)");
  EXPECT_EQ(FindKeyMapValue(AccentKeyMap(), '\\'), u"\\boxed[g]{\\rootplaceholder}");
}

TEST(KeyMaps, EveryTemplateReadsWithOneRootPlaceholder) {
  struct Map {
    const char* Name;
    std::span<const TMathStringKeyMapEntry> Entries;
  };
  for (const Map& map : {Map{"Accent", AccentKeyMap()}, Map{"Template", TemplateKeyMap()}}) {
    for (const TMathStringKeyMapEntry& entry : map.Entries) {
      SCOPED_TRACE(std::string(map.Name) + " " + static_cast<char>(entry.Key));
      std::unique_ptr<TMathAtomList> list;
      // A template that cannot be read is reported with its key and the loop goes on, so one run
      // lists them all.
      try {
        list = ReadLatex(entry.Value);
      } catch (const EMathException& e) {
        ADD_FAILURE() << Utf16ToUtf8(e.Message());
        continue;
      }
      ASSERT_NE(list, nullptr);
      EXPECT_GT(list->Count(), 0);
      // The two unit matrices of the Template map take no selection.
      const bool unitMatrix = map.Entries.data() == TemplateKeyMap().data() && (entry.Key == ':' || entry.Key == ';');
      EXPECT_EQ(CountRootPlaceholders(*list), unitMatrix ? 0 : 1);
    }
  }
}

TEST(TemplateCache, ReadsEachTextOnceAndKeepsNothingThatFails) {
  TMathTemplateCache cache;
  const TMathAtomList& first = cache.GetCachedExpression(u"\\xleftarrow{\\rootplaceholder}");
  // The same address, not just an equal list, shows that the text was not read a second time.
  EXPECT_EQ(&cache.GetCachedExpression(u"\\xleftarrow{\\rootplaceholder}"), &first);
  // Letter case counts: another text, another list.
  const TMathAtomList& other = cache.GetCachedExpression(u"\\xLeftarrow{\\rootplaceholder}");
  EXPECT_NE(&other, &first);
  EXPECT_EQ(cache.Count(), 2u);

  for (const char16_t* bad : {u"\\frac{", u"\\nosuchcommand{x}"}) {
    SCOPED_TRACE(Utf16ToUtf8(bad));
    // The exception must leave before anything is stored; otherwise a later request for the same
    // text would find an entry that was not read properly.
    EXPECT_THROW(cache.GetCachedExpression(bad), EMathParserException);
    EXPECT_EQ(cache.Count(), 2u);
  }
  // The lists read before are still the same objects.
  EXPECT_EQ(&cache.GetCachedExpression(u"\\xleftarrow{\\rootplaceholder}"), &first);

  // The same options keep the cache; other options empty it.
  cache.SetOptions(TLatexReadOptions{});
  EXPECT_EQ(cache.Count(), 2u);
  // Lists read under other options could come out differently, so the change drops them. The
  // references first and other must not be used from here on.
  cache.SetOptions(TLatexReadOptions{.ReplaceEntities = true, .TexStyleNumberParse = true});
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(cache.GetCachedExpression(u"12").Count(), 2);  // a number per digit now
  cache.ClearExpressionCache();
  EXPECT_EQ(cache.Count(), 0u);
}

// Joins the editing document with the keymap modes. A test picks a map with Mode, types a key
// through Doc and looks at the atoms; the handlers registered here turn the key into characters or
// a cached template.
class KeyMapInputTest : public testing::EditCommandsTest {
 protected:
  // The members declared below are already built when this body runs, so Input is ready to
  // register its modes.
  KeyMapInputTest() { Input.RegisterCustomInputModes(Doc); }
  // Has to be called before each key that should use a map, because the mode falls back to normal
  // after one key.
  void Mode(M AMode) { Doc.SetCustomInputMode(CustomInputModeOf(AMode)); }
  bool InNormalMode() const { return Doc.InputMode() == TMathInputMode::mimNormal; }

  // Declared before Input because members are built in this order and Input works with this very
  // cache, as the count in the arrow test shows.
  TMathTemplateCache Cache;
  TMathKeyMapInput Input{Cache};
};

TEST_F(KeyMapInputTest, GreekKeysTypeTheirCodePoints) {
  EXPECT_TRUE(Input.InsertOnlyIfMatchInputMode());
  for (const TMathCharKeyMapEntry& entry : GreekKeyMap()) {
    SCOPED_TRACE(static_cast<char>(entry.Key));
    Doc.ClearAll();
    Mode(M::mkmGreek);
    Doc.InsertChar(static_cast<uint32_t>(entry.Key));
    ASSERT_EQ(Root().Count(), 1);
    // A letter shows in its math alphabet; its base character is the mapped one.
    EXPECT_EQ(GetMathBaseChar(Item(0)->GetCharCode()), entry.Value);
    EXPECT_TRUE(InNormalMode());
  }
}

TEST_F(KeyMapInputTest, UnmappedKeysGiveNothingOrThemselves) {
  struct Case {
    M Mode;
    bool OnlyIfMatch;
    uint32_t Key;
    const char* Expected;
  };
  const Case cases[] = {
      {M::mkmGreek, true, ' ', ""},
      {M::mkmSymbol, true, 0xE9, ""},
      {M::mkmChem, true, ' ', ""},
      {M::mkmGreek, false, 0xE9, "\xC3\xA9"},
      {M::mkmSymbolEx, false, 0x1F600, "\xF0\x9F\x98\x80"},
      {M::mkmChem, false, 0xE9, "\xC3\xA9"},
      // Templates have no fallback: an unmapped key inserts nothing either way.
      {M::mkmAccent, false, 0xE9, ""},
      {M::mkmTemplate, false, ' ', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    Doc.ClearAll();
    // When set, a key without an entry is swallowed; when cleared, the character maps let it
    // through as itself.
    Input.SetInsertOnlyIfMatchInputMode(c.OnlyIfMatch);
    Mode(c.Mode);
    Doc.InsertChar(c.Key);
    std::u16string text;
    // Joins the base characters of the root items, so one comparison covers both an empty result
    // and a character beyond the basic plane.
    for (int32_t i = 0; i < Root().Count(); ++i) text += UCS4ToString(GetMathBaseChar(Item(i)->GetCharCode()));
    EXPECT_EQ(Utf16ToUtf8(text), c.Expected);
    // Tests the first character of Expected for the terminating zero: an empty text must come with
    // no action, any other with one.
    EXPECT_EQ(Actions(), *c.Expected ? 1 : 0);
  }
}

TEST_F(KeyMapInputTest, InsideATextTheKeyGoesIntoItsText) {
  struct Case {
    M Mode;
    uint32_t Key;
    const char16_t* Text;
  };
  for (const Case& c : {Case{M::mkmGreek, 'b', u"a\u03B2b"}, Case{M::mkmChem, 'L', u"aClb"}}) {
    Load(u"\\text{ab}");
    auto* text = dynamic_cast<TMathTextAtom*>(Item(0));
    ASSERT_NE(text, nullptr);
    Caret(text, ST::stInsideBase, 1);
    Mode(c.Mode);
    Doc.InsertChar(c.Key);
    // The caret stood between a and b. L stands for the two characters "Cl", which go in together
    // and give "aClb", still in the same text atom.
    EXPECT_EQ(text->Text(), c.Text);
    EXPECT_TRUE(InNormalMode());
  }
}

TEST_F(KeyMapInputTest, ChemKeysOutsideATextTypeUprightAtoms) {
  Load(u"x");
  Caret(Item(0), ST::stAfterItem);
  Mode(M::mkmChem);
  Doc.InsertChar('D');
  // The D key gives "Ca", and outside a text that is one atom per character: with the x already
  // there the list has three items.
  ASSERT_EQ(Root().Count(), 3);
  // Element symbols are set upright. The normal variant also leaves the codes as plain letters, so
  // the next two checks need no conversion to a base character.
  for (int32_t i : {1, 2}) EXPECT_EQ(Item(i)->GetVariant(), TMathVariant::mvNormal);
  EXPECT_EQ(Item(1)->GetCharCode(), u'C');
  EXPECT_EQ(Item(2)->GetCharCode(), u'a');
  EXPECT_TRUE(InNormalMode());
}

TEST_F(KeyMapInputTest, AccentAThenFGivesTwoDifferentArrows) {
  Load(u"x");
  Caret(Item(0), ST::stAfterItem);
  for (char key : {'A', 'F'}) {
    Mode(M::mkmAccent);
    Doc.InsertChar(static_cast<uint32_t>(key));
    EXPECT_TRUE(InNormalMode());
    // The template leaves the caret at its placeholder, inside the arrow. Without moving it behind
    // the last item the second arrow would go into the first.
    Doc.Selection().SetPosition(TStopProperties::Create(Item(Root().Count() - 1), ST::stAfterItem));
  }
  ASSERT_EQ(Root().Count(), 3);
  auto* left = dynamic_cast<TMathStretchStackAtom*>(Item(1));
  auto* doubleLeft = dynamic_cast<TMathStretchStackAtom*>(Item(2));
  ASSERT_NE(left, nullptr);
  ASSERT_NE(doubleLeft, nullptr);
  EXPECT_EQ(left->StretchChar(), 0x2190u);
  EXPECT_EQ(doubleLeft->StretchChar(), 0x21D0u);
  // Each arrow has its own cache entry. Had the second key been given the first key's list, the
  // count would be 1 and both arrows would look the same.
  EXPECT_EQ(Cache.Count(), 2u);
}

TEST_F(KeyMapInputTest, ATemplateTakesTheSelectionAndSelectsItAgain) {
  Load(u"ab+c");
  SelectItems(0, 1);
  // The byte stream is compared after the undo because it can show differences that the LaTeX does
  // not.
  const TBytes before = StreamBytes(Doc);
  Mode(M::mkmTemplate);
  Doc.InsertChar('f');  // \frac{\rootplaceholder}{\placeholder}
  EXPECT_EQ(Latex(), "\\frac{a b}{\\placeholder} + c");
  const TSelectionProperties sel = Selected();
  ASSERT_TRUE(sel.Atom && sel.Atom->IsAtomList());
  EXPECT_NE(sel.Atom, &Root());
  // The indices count within the numerator's group: 0 to 1 are a and b.
  EXPECT_EQ(sel.StartIndex, 0);
  EXPECT_EQ(sel.EndIndex, 1);
  EXPECT_EQ(Actions(), 1);
  EXPECT_TRUE(InNormalMode());
  Doc.Undo();
  EXPECT_EQ(StreamBytes(Doc), before);
}

TEST_F(KeyMapInputTest, EveryTemplateKeyWrapsTheSelectionInOneUndoStep) {
  struct Map {
    M Mode;
    std::span<const TMathStringKeyMapEntry> Entries;
  };
  for (const Map& map : {Map{M::mkmAccent, AccentKeyMap()}, Map{M::mkmTemplate, TemplateKeyMap()}}) {
    for (const TMathStringKeyMapEntry& entry : map.Entries) {
      SCOPED_TRACE(std::string(map.Mode == M::mkmAccent ? "Accent " : "Template ") + static_cast<char>(entry.Key));
      // A fresh document for each key keeps the action count at one and stops one template from
      // ending up inside another.
      Load(u"ab");
      SelectItems(0, 1);
      const TBytes before = StreamBytes(Doc);
      Mode(map.Mode);
      ASSERT_NO_THROW(Doc.InsertChar(static_cast<uint32_t>(entry.Key)));
      EXPECT_EQ(Actions(), 1);
      EXPECT_TRUE(InNormalMode());
      EXPECT_TRUE(testing::OwnersConsistent(Root()));
      const bool unitMatrix = map.Mode == M::mkmTemplate && (entry.Key == ':' || entry.Key == ';');
      // The former selection sits in the structure and is selected again.
      EXPECT_EQ(Latex().find("a b") != std::string::npos, !unitMatrix) << Latex();
      EXPECT_EQ(Doc.Selection().IsSelection(), !unitMatrix);
      Doc.Undo();
      // Deleting the selection and putting in the template are a single step for all keys of both
      // maps, so one undo restores the document byte for byte.
      EXPECT_EQ(StreamBytes(Doc), before);
    }
  }
}

TEST_F(KeyMapInputTest, AUnitMatrixReplacesTheSelection) {
  Load(u"ab");
  SelectItems(0, 1);
  Mode(M::mkmTemplate);
  // This template has no root placeholder, so the selected atoms are replaced and the command ends
  // with a bare caret.
  Doc.InsertChar(':');
  ASSERT_EQ(Root().Count(), 1);
  EXPECT_NE(dynamic_cast<TMathMatrixAtom*>(Item(0)), nullptr);
  EXPECT_FALSE(Doc.Selection().IsSelection());
}

TEST_F(KeyMapInputTest, AccentWithoutSelectionLeavesTheCaretAtItsPlaceholder) {
  Load(u"");
  Mode(M::mkmAccent);
  Doc.InsertChar('~');  // \tilde{\rootplaceholder}
  // The mode is normal again after the accent key, so the y is typed plainly. It lands under the
  // tilde only because the caret was left at the placeholder, which it replaces.
  Doc.InsertChar('y');
  EXPECT_EQ(Latex(), "\\tilde{y}");
}

}  // namespace
}  // namespace formulant
