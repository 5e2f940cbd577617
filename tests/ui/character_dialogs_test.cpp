// The character and delimiter dialogs: the special characters and the atoms they insert, the
// texts of character codes, the list buttons' rules, and each dialog's values going in and
// coming out, its grid, its texts in both languages; also the list of installed math fonts
// their font boxes offer.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/space/space.h"
#include "foundations/fonts/math_table.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/text/unicode.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"
#include "localization/math_names.h"
#include "localization/math_string_names.h"
#include "tests/ui/dialog_gallery.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/dialogs/characters/char_code_text.h"
#include "ui/dialogs/characters/char_list_editor.h"
#include "ui/dialogs/characters/char_list_panel.h"
#include "ui/dialogs/characters/chars_form.h"
#include "ui/dialogs/characters/fenced_delims_form.h"
#include "ui/dialogs/characters/ins_symbol_form.h"
#include "ui/dialogs/characters/delimiter_form.h"
#include "ui/dialogs/characters/special_characters.h"
#include "ui/dialogs/characters/stretch_char_form.h"
#include "ui/dialogs/characters/symbols_grid_host.h"
#include "ui/dialogs/math_font_list.h"
#include "ui/grids/ve_symbols_grid.h"
#include "ui/panel/control_panel.h"

namespace formulant {
namespace {

// Init goes first, because it decides the font, the title and the set of symbols in the grid.
// SetChar then looks for its character among those symbols and leaves no choice if it is not
// there.
const testing::TGalleryRegistrar kStretchCharDialog("stretch-character", [] {
  auto form = std::make_unique<TVeStretchCharForm>();
  form->Init(nullptr, kDefaultMathFontName, GetMathString(kStrNAryProperties), TMathGridMode::mgmNAry);
  form->SetChar(0x2211);
  form->SetStretch(TMathStretchType::mstStretch);
  return std::unique_ptr<QDialog>(std::move(form));
});

const testing::TGalleryRegistrar kDelimiterDialog("delimiter", [] {
  auto form = std::make_unique<TVeDelimiterForm>();
  form->Init(nullptr, kDefaultMathFontName);
  form->SetDelimiter(u'(');
  return std::unique_ptr<QDialog>(std::move(form));
});

const testing::TGalleryRegistrar kCharsDialog("characters", [] {
  auto form = std::make_unique<TVeCharsForm>();
  form->Init(kDefaultMathFontName, TMathGridMode::mgmOperators);
  form->SetCharArr({u'+', u'-', u'=', 0x2212});
  return std::unique_ptr<QDialog>(std::move(form));
});

// The two single characters are the left and right delimiters; the list holds the separators that
// go between the fenced parts.
const testing::TGalleryRegistrar kFencedDialog("fenced-delimiters", [] {
  auto form = std::make_unique<TVeFencedDelimsForm>();
  form->Init(nullptr, kDefaultMathFontName);
  form->SetFencedDelims(u'(', u')', {u'|', u','});
  return std::unique_ptr<QDialog>(std::move(form));
});

// Opened on a formula in an installed math font.
const testing::TGalleryRegistrar kInsSymbolDialog("insert-symbol", [] {
  // The atom belongs to the lambda and is destroyed when it returns, while the form lives on with
  // the caller. Taking the front of the font list needs at least one installed math font.
  auto form = std::make_unique<TVeInsSymbolForm>();
  const std::unique_ptr<TMathAtom> atom = CreateInputAtomByChar(u'x');
  form->Init(atom.get(), true, true, InstalledMathFonts().front());
  form->SetFocusChar(true, 0x3B1, TSpecialCharacterType::sctEnDash);
  return std::unique_ptr<QDialog>(std::move(form));
});

// Here there is no atom, and the third argument leaves out the font choice, so the list of blocks
// takes the room of the font box.
const testing::TGalleryRegistrar kInsSymbolFixedFontDialog("insert-symbol-fixed-font", [] {
  auto form = std::make_unique<TVeInsSymbolForm>();
  form->Init(nullptr, false, false, kDefaultMathFontName);
  form->SetFocusChar(false, 0, TSpecialCharacterType::sctEmSpace);
  return std::unique_ptr<QDialog>(std::move(form));
});

// Changes only the letters A to Z and leaves other characters as they are. The string is taken by
// value, so the font list itself is not altered.
std::u16string Lower(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

// Lets the comparisons below use plain literals and print readable text when they fail.
std::string Str(const QString& s) { return s.toStdString(); }

TEST(InstalledMathFonts, IsTheValidMathFontsLookedUpOnce) {
  const std::vector<std::u16string>& first = InstalledMathFonts();
  // Comparing addresses, not contents, shows that both calls return the same vector. Two equal but
  // separately built lists would fail here.
  EXPECT_EQ(&first, &InstalledMathFonts()) << "the list is kept, not looked up again";
  EXPECT_EQ(first, TMathTable::EnumMathFonts());
  ASSERT_FALSE(first.empty()) << "the test machine has math fonts installed";
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_TRUE(TMathTable::IsValidMathFont(first[i]));
    if (i > 0) {
      // Strictly less does two jobs: it checks the order without regard to ASCII case, and it
      // rules out a repeated name, since two equal names would not be less than each other.
      EXPECT_LT(Lower(first[i - 1]), Lower(first[i])) << "sorted, each once";
    }
  }
}

// ---- the special characters ----

TEST(SpecialCharacters, EachEntryInsertsItsCharacterOrItsCommandSpace) {
  using T = TSpecialCharacterType;
  using S = TMathSpaceType;
  // An entry either shows a character, and then space and mu are unused, or has shown 0 and stands
  // for a space atom. The widths follow from 18 for a whole em: half is 9, a third 6, a sixth 3,
  // and a quarter, 4.5, is held as the whole number 4.
  struct Case {
    T type;
    uint32_t shown;  // 0: a space
    const char16_t* english;
    S space;
    int32_t mu;
  };
  const Case cases[] = {
      {T::sctEnDash, 0x2013, u"En Dash", {}, 0},
      {T::sctEmDash, 0x2014, u"Em Dash", {}, 0},
      {T::sctEnSpace, 0, u"En Space", S::mstCustom, 9},
      {T::sctEmSpace, 0, u"Em Space", S::mstCustom, 18},
      {T::sctThreePerEmSpace, 0, u"1/3 Em Space", S::mstCustom, 6},
      {T::sctFourPerEmSpace, 0, u"1/4 Em Space", S::mstCustom, 4},
      {T::sctSixPerEmSpace, 0, u"1/6 Em Space", S::mstCustom, 3},
      {T::sctHairSpace, 0, u"Hair Space", S::mstCustom, 1},
      {T::sctFigureSpace, 0, u"Figure Space", S::mstFigure, 0},
      {T::sctPunctSpace, 0, u"Punctuation Space", S::mstPunct, 0},
      {T::sctZeroSpace, 0, u"Zero Width Space", S::mstCustom, 0},
      {T::sctAlignPoint, 0, u"Align Point", S::mstAlignPoint, 0},
      {T::sctBreak, 0, u"Line Break", S::mstBreak, 0},
      {T::sctDisplayBreak, 0, u"Display Style Line Break", S::mstDisplayBreak, 0},
      {T::sctSoftBreak, 0, u"Soft Line Break", S::mstSoftBreak, 0},
      {T::sctLeftSingleQuota, 0x2018, u"Left Single Quotation Mark", {}, 0},
      {T::sctRightSingleQuota, 0x2019, u"Right Single Quotation Mark", {}, 0},
      {T::sctLeftDoubleQuota, 0x201C, u"Left Double Quotation Mark", {}, 0},
      {T::sctRightDoubleQuota, 0x201D, u"Right Double Quotation Mark", {}, 0},
  };
  // The loop walks both lists with one index, so a difference in length has to stop the test here,
  // before it reads past the end of the shorter one.
  ASSERT_EQ(std::size(cases), SpecialCharacters().size());
  // The names are compared with English texts, so the language is set here; this test has no
  // fixture to do it.
  SetMathLanguage(TMathEngUSLanguage::Class());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(Utf16ToUtf8(c.english));
    const TSpecialCharacterInfo& info = SpecialCharacters()[i];
    EXPECT_EQ(info.Type, c.type) << "list order";
    EXPECT_EQ(info.Shown, c.shown);
    EXPECT_EQ(GetMathString(info.NameId), c.english);
    std::unique_ptr<TMathAtom> atom = CreateSpecialCharacterAtom(c.type);
    ASSERT_NE(atom, nullptr);
    // The atom comes back without an owner, held only by the unique_ptr, so it is not yet part of
    // any formula.
    EXPECT_EQ(atom->GetOwner(), nullptr);
    if (c.shown != 0) {
      // The expected atom is made the way typing the character would make it. The entry must match
      // it in class and text, so an en dash picked from the list is the same as one that was
      // typed.
      std::unique_ptr<TMathAtom> typed = CreateInputAtomByChar(c.shown);
      EXPECT_EQ(atom->GetClassTag(), typed->GetClassTag()) << "the atom of the typed character";
      EXPECT_EQ(atom->GetBaseText(), typed->GetBaseText());
      EXPECT_EQ(dynamic_cast<TMathSpaceAtom*>(atom.get()), nullptr);
      // Character entries end here; the checks below are about space atoms only.
      continue;
    }
    // The cast gives null for an atom of another kind, and the assertion then ends the test before
    // the pointer is used.
    auto* space = dynamic_cast<TMathSpaceAtom*>(atom.get());
    ASSERT_NE(space, nullptr);
    EXPECT_TRUE(space->CommandSpace());
    // The type is compared as well as the size, because a size of 0 is shared: the zero width
    // space, the figure space and the breaks differ only in their type.
    EXPECT_EQ(space->SpaceType(), c.space);
    EXPECT_EQ(space->Size(), c.mu);
  }
}

// ---- code texts ----

TEST(CharCodeText, ShowsAndReadsCodes) {
  SetMathLanguage(TMathEngUSLanguage::Class());
  // Code 0 stands for no character throughout these dialogs, so it gets a sentence of its own and
  // no U+0000.
  EXPECT_EQ(Utf16ToUtf8(CharInfoText(0)), "No character selected");
  EXPECT_EQ(Utf16ToUtf8(CharInfoText(0x41)), "Character code: U+0041");
  EXPECT_EQ(Utf16ToUtf8(CharInfoText(0x1D400)), "Character code: U+1D400");

  struct Shown {
    uint32_t code;
    const char* text;
  };
  // Codes are padded with zeros to four digits and grow beyond that as needed: 20 becomes 0020,
  // 1D400 keeps its five digits and 10FFFF its six. The letters are upper case.
  for (const Shown& s : {Shown{0x20, "0020"}, Shown{0x3B1, "03B1"}, Shown{0x2211, "2211"}, Shown{0x1D400, "1D400"},
                         Shown{0x10FFFF, "10FFFF"}})
    EXPECT_EQ(Utf16ToUtf8(CharCodeText(s.code)), s.text);

  struct Read {
    const char16_t* text;
    std::optional<uint32_t> code;
  };
  // Reading ignores case and spaces around the code but not inside it. The cases sit on the edges:
  // 20 is the lowest code taken and 1F is refused, D7FF and E000 lie just outside the surrogates,
  // and 10FFFF is the last code before the refused 110000. The U+ that the info text shows is not
  // accepted here.
  const Read reads[] = {
      {u"1D400", 0x1D400}, {u"1d400", 0x1D400}, {u" 41 ", 0x41}, {u"20", 0x20}, {u"10FFFF", 0x10FFFF},
      {u"D7FF", 0xD7FF},   {u"E000", 0xE000},
      // below the printable range, surrogates, beyond Unicode, not hexadecimal
      {u"1F", std::nullopt}, {u"0", std::nullopt}, {u"D800", std::nullopt}, {u"DFFF", std::nullopt},
      {u"110000", std::nullopt}, {u"FFFFFFFFFF41", std::nullopt}, {u"", std::nullopt}, {u"  ", std::nullopt},
      {u"U+41", std::nullopt}, {u"4 1", std::nullopt}, {u"-41", std::nullopt}, {u"G", std::nullopt},
  };
  for (const Read& r : reads) EXPECT_EQ(ReadCharCode(r.text), r.code) << Utf16ToUtf8(r.text);
}

// ---- list buttons ----

TEST(CharListButtons, FollowTheSelectionAndKeepTheLastEntry) {
  struct Case {
    int selected, count;
    TCharListButtons expected;  // change, delete, up, down
  };
  // Change needs a valid selection. Delete also needs more than one entry, so that the list is not
  // emptied. Up needs an entry before the chosen one, and down needs one after it. With 0 of 1
  // only change is left, with 2 of 3 just down is off, and 3 of 3 is past the end and counts as no
  // selection.
  const Case cases[] = {
      {-1, 0, {false, false, false, false}}, {-1, 3, {false, false, false, false}},
      {0, 1, {true, false, false, false}},   {0, 3, {true, true, false, true}},
      {1, 3, {true, true, true, true}},      {2, 3, {true, true, true, false}},
      {3, 3, {false, false, false, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CharListButtons(c.selected, c.count), c.expected) << c.selected << " of " << c.count;
}

// ---- dialogs ----

class CharacterDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application comes first, because Qt widgets cannot be created without one. Each test
    // then gets a new panel and starts in English, which the literal texts below rely on.
    testing::UiTestApp();
    panel = std::make_unique<TMathControlPanel>();
    SetMathLanguage(TMathEngUSLanguage::Class());
  }
  void TearDown() override {
    // The language is shared state that outlives the fixture, and some tests leave it Russian, so
    // it is put back here for whatever runs next.
    SetMathLanguage(TMathEngUSLanguage::Class());
    panel.reset();
  }
  std::unique_ptr<TMathControlPanel> panel;
};

// The grid's cells lie inside its place in the layout, and the place leaves no room for
// another whole cell.
void ExpectGridHugged(const TVeSymbolsGrid& AGrid) {
  const QWidget* host = AGrid.parentWidget();
  // The grid may not stick out of its host in either direction.
  EXPECT_LE(AGrid.width(), host->width());
  EXPECT_LE(AGrid.height(), host->height());
  // The width left over must be less than one more column with its line. With a cell of 30 and a
  // line of 1, a gap of 30 passes and a gap of 31 fails. The height is not held to this.
  EXPECT_LT(host->width() - AGrid.width(), AGrid.CellWidth() + AGrid.GridLineWidth());
}

TEST_F(CharacterDialogs, EachDialogNamesItselfToTheHelpHook) {
  // The help button is switched on before the forms are built further down.
  panel->EnableHelpButton = true;
  std::optional<TMathDialogForm> asked;
  // The handler notes which dialog asked for help. It captures asked by reference, so the loop
  // below can see the answer right after the click.
  TConnection helping = panel->OnHelp.Connect([&](QObject*, TMathControlPanel&, TMathDialogForm AForm) { asked = AForm; });
  struct Case {
    std::unique_ptr<TVeBaseMathForm> form;
    TMathDialogForm id;
  };
  Case cases[] = {{std::make_unique<TVeStretchCharForm>(), TMathDialogForm::mdfStretchChar},
                  {std::make_unique<TVeDelimiterForm>(), TMathDialogForm::mdfDelimiter},
                  {std::make_unique<TVeInsSymbolForm>(), TMathDialogForm::mdfInsSymbol},
                  {std::make_unique<TVeCharsForm>(), TMathDialogForm::mdfChars},
                  {std::make_unique<TVeFencedDelimsForm>(), TMathDialogForm::mdfFencedDelimiters}};
  // Taken by reference, because a case owns its form through a unique_ptr and cannot be copied.
  for (Case& c : cases) {
    // Cleared before each click, so a form whose button reports nothing leaves asked empty and
    // cannot pass with the answer of the form before it.
    asked.reset();
    c.form->show();
    QTest::mouseClick(c.form->HelpButton(), Qt::LeftButton);
    EXPECT_EQ(asked, c.id);
  }
}

TEST_F(CharacterDialogs, StretchCharacterGivesBackWhatItWasGivenAndEachEditChangesItsOwnField) {
  using S = TMathStretchType;
  struct Case {
    TMathGridMode mode;
    uint32_t chr;
    S stretch;
  };
  // Two symbols from the operator grid and two from the accent grid, with each of the three
  // stretch modes appearing at least once.
  const Case cases[] = {{TMathGridMode::mgmNAry, 0x2211, S::mstDefault},
                        {TMathGridMode::mgmNAry, 0x222B, S::mstStretch},
                        {TMathGridMode::mgmAccents, 0x0302, S::mstNoStretch},
                        {TMathGridMode::mgmAccents, 0x0303, S::mstStretch}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chr);
    TVeStretchCharForm form;
    form.Init(nullptr, kDefaultMathFontName, u"NAry Properties", c.mode);
    EXPECT_EQ(Str(form.windowTitle()), "NAry Properties");
    form.SetChar(c.chr);
    form.SetStretch(c.stretch);
    EXPECT_EQ(form.Char(), c.chr);
    EXPECT_EQ(form.Stretch(), c.stretch);
    EXPECT_EQ(Str(form.InfoLabel()->text()), Utf16ToUtf8(CharInfoText(c.chr)));

    // Gives a mode that differs from the current one: mstNoStretch after mstStretch, and
    // mstStretch after the default or mstNoStretch.
    const S other = c.stretch == S::mstStretch ? S::mstNoStretch : S::mstStretch;
    form.SetStretch(other);
    EXPECT_EQ(form.Stretch(), other);
    EXPECT_EQ(form.Char(), c.chr) << "the stretch mode leaves the character";
    // Takes the first symbol of the grid, or the second if the first is the current character, so
    // SetChar below really has something to change. Both come from the grid, since a character
    // outside it would clear the choice.
    const uint32_t next = form.Grid()->SymbolAt(0) == c.chr ? form.Grid()->SymbolAt(1) : form.Grid()->SymbolAt(0);
    form.SetChar(next);
    EXPECT_EQ(form.Char(), next);
    EXPECT_EQ(form.Stretch(), other) << "the character leaves the stretch mode";
  }
}

TEST_F(CharacterDialogs, StretchCharacterNotInTheGridLeavesNoChoice) {
  TVeStretchCharForm form;
  form.Init(nullptr, kDefaultMathFontName, u"NAry Properties", TMathGridMode::mgmNAry);
  // A valid choice is made first, so that the checks below show it being cleared and not merely
  // missing from the start.
  form.SetChar(0x2211);
  ASSERT_EQ(form.Char(), 0x2211u);
  // The letter is not among the N-ary symbols. The old choice must go and not stay behind, or the
  // dialog would answer with a character that nobody asked for.
  form.SetChar(u'A');
  EXPECT_EQ(form.Char(), 0u);
  EXPECT_EQ(Str(form.InfoLabel()->text()), "No character selected");
  form.SetStretch(static_cast<TMathStretchType>(7));
  // The box has three items, so 7 matches none of them. The index is then set to -1 outright, so
  // the check does not depend on what SetStretch made of that value.
  form.StretchBox()->setCurrentIndex(-1);
  EXPECT_EQ(form.Stretch(), TMathStretchType::mstDefault) << "no item chosen reads as the default";
}

TEST_F(CharacterDialogs, ClickingACellShowsItsCode) {
  TVeStretchCharForm form;
  form.Init(nullptr, kDefaultMathFontName, u"NAry Properties", TMathGridMode::mgmNAry);
  // Starts with no choice, so the character read after the click can only have come from the
  // click.
  form.SetChar(u'A');
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ExpectGridHugged(*form.Grid());
  TVeSymbolsGrid* grid = form.Grid();
  ASSERT_GE(grid->ColCount(), 2);
  // CellRect takes the column first, so this is the second cell of the top row, the one
  // SymbolAt(1) names; hence the check for two columns above. The click goes to the viewport,
  // which receives the mouse events of a scrolling widget.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 0).center());
  EXPECT_EQ(form.Char(), grid->SymbolAt(1));
  EXPECT_EQ(Str(form.InfoLabel()->text()), Utf16ToUtf8(CharInfoText(grid->SymbolAt(1))));
  EXPECT_LE(form.InfoLabel()->geometry().right(), grid->parentWidget()->x() + grid->width())
      << "the code ends under the grid's right edge";
}

TEST_F(CharacterDialogs, StretchCharacterSpeaksBothLanguagesKeepingItsChoice) {
  TVeStretchCharForm form;
  form.Init(nullptr, kDefaultMathFontName, u"Accent Properties", TMathGridMode::mgmAccents);
  // Picks the last item, not the first, so that a list refilled without restoring its index would
  // be noticed.
  form.SetStretch(TMathStretchType::mstNoStretch);
  std::vector<std::string> english;
  for (int i = 0; i < form.StretchBox()->count(); ++i) english.push_back(Str(form.StretchBox()->itemText(i)));
  EXPECT_EQ(english, (std::vector<std::string>{"Default", "Stretch", "Don't Stretch"}));
  // The form is already filled when the language changes, so it has to put new texts into its
  // existing items and must not add to them.
  SetMathLanguage(TMathRusLanguage::Class());
  EXPECT_EQ(form.StretchBox()->count(), 3);
  EXPECT_EQ(Str(form.StretchBox()->itemText(2)), Utf16ToUtf8(GetMathString(kStrDontStretch)));
  // The check above would also pass if the lookup still gave English; this one proves that the
  // text has really changed.
  EXPECT_NE(Str(form.StretchBox()->itemText(2)), "Don't Stretch");
  EXPECT_EQ(form.Stretch(), TMathStretchType::mstNoStretch) << "re-labelling keeps the choice";
  EXPECT_EQ(Str(form.InfoLabel()->text()), Utf16ToUtf8(CharInfoText(form.Char())));
  // rfind from position 0 that returns 0 means "starts with". The prefix is cut to six bytes of
  // UTF-8, which is three Cyrillic letters, so it never splits one of them.
  EXPECT_EQ(Str(form.InfoLabel()->text()).rfind(Utf16ToUtf8(GetMathString(kStrCharacterCodeU)).substr(0, 6), 0), 0u)
      << "the code line is re-read too";
}

TEST_F(CharacterDialogs, DelimiterGivesBackWhatItWasGiven) {
  TVeDelimiterForm form;
  form.Init(nullptr, kDefaultMathFontName);
  EXPECT_EQ(Str(form.windowTitle()), "Delimiter Character");
  EXPECT_EQ(form.FormId(), TMathDialogForm::mdfDelimiter);
  // One form is used for all five delimiters, so each choice also has to replace the one before.
  // The last two lie outside ASCII.
  for (uint32_t c : {uint32_t{u'('}, uint32_t{u']'}, uint32_t{u'|'}, uint32_t{0x27E8}, uint32_t{0x230A}}) {
    form.SetDelimiter(c);
    EXPECT_EQ(form.Delimiter(), c);
    EXPECT_EQ(Str(form.InfoLabel()->text()), Utf16ToUtf8(CharInfoText(c)));
  }
  // The previous delimiter is still chosen at this point; a character the grid lacks clears it and
  // the info text follows.
  form.SetDelimiter(u'x');
  EXPECT_EQ(form.Delimiter(), 0u) << "a letter is no delimiter";
  EXPECT_EQ(Str(form.InfoLabel()->text()), "No character selected");
}

TEST_F(CharacterDialogs, GridDialogsHugTheirGridAndReFitItWhenResized) {
  TVeDelimiterForm form;
  form.Init(nullptr, kDefaultMathFontName);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // A reference to the live grid, so the readings after the resize are the new ones; the old
  // column count is copied below for that reason.
  const TVeSymbolsGrid& grid = *form.Grid();
  ExpectGridHugged(grid);
  const int cols = grid.ColCount();
  // Adds room for exactly three more columns, each taking its cell and a line of one pixel. The
  // leftover from before stays the same, so the count must grow by three, not two or four.
  form.resize(form.width() + 3 * (grid.CellWidth() + 1), form.height());
  // Lets the resize reach the layout and the grid before the columns are counted.
  QApplication::processEvents();
  EXPECT_EQ(grid.ColCount(), cols + 3);
  ExpectGridHugged(grid);
  EXPECT_TRUE(testing::LayoutProblems(&form).empty());
}

// ---- the list dialogs ----

using Chars = std::vector<uint32_t>;

// The fields stand in the same order as in the button rules tested above: change, delete, up,
// down. The defaulted comparison lets a single check cover the four states.
struct ButtonsShown {
  bool change, del, up, down;
  bool operator==(const ButtonsShown&) const = default;
};
// Reads the state from the buttons themselves and not from CharListButtons, so the dialogs are
// tested for applying the rule, not only for having it.
ButtonsShown Buttons(const TCharListPanel& APanel) {
  return {APanel.ChangeButton()->isEnabled(), APanel.DeleteButton()->isEnabled(), APanel.MoveUpButton()->isEnabled(),
          APanel.MoveDownButton()->isEnabled()};
}

// The combo box's item of the code point.
int ItemOf(const QComboBox* ABox, uint32_t AChar) {
  // The code point is kept in the item data one role past UserRole. An item without it is skipped
  // through isValid, since an absent value would convert to 0 and match a search for 0. The result
  // -1 can go straight to setCurrentIndex, where it means no choice.
  for (int i = 0; i < ABox->count(); ++i)
    if (ABox->itemData(i, Qt::UserRole + 1).isValid() && ABox->itemData(i, Qt::UserRole + 1).toUInt() == AChar) return i;
  return -1;
}

TEST_F(CharacterDialogs, CharactersListGivesBackWhatItWasGiven) {
  // An empty list, a single entry, several entries and a repeated one. The repetition has to
  // survive, in its place, because the characters are a sequence and not a set.
  const Chars cases[] = {{}, {u'+'}, {u'+', u'-', u'=', 0x2212}, {0x2212, 0x2212, u'/'}};
  for (const Chars& chars : cases) {
    TVeCharsForm form;
    form.Init(kDefaultMathFontName, TMathGridMode::mgmOperators);
    EXPECT_EQ(Str(form.windowTitle()), "Select Characters");
    form.SetCharArr(chars);
    EXPECT_EQ(form.CharArr(), chars);
    const TCharListPanel& panel = form.Panel();
    // Handled apart, because an empty list has no last character to take with back(), and without
    // an entry to act on the four buttons are off.
    if (chars.empty()) {
      EXPECT_EQ(Buttons(panel), (ButtonsShown{false, false, false, false}));
      continue;
    }
    // The picker and the list point at different entries after loading. For + - = and U+2212 the
    // picker shows U+2212 while the first row is chosen, which is why up is off and down is on.
    EXPECT_EQ(panel.Editor().ComboChar(), chars.back()) << "the picker shows the last character";
    EXPECT_EQ(Buttons(panel), (ButtonsShown{true, chars.size() > 1, false, chars.size() > 1}))
        << "the first entry is chosen";
  }
}

TEST_F(CharacterDialogs, CharactersListButtonsChangeExactlyTheChosenEntry) {
  TVeCharsForm form;
  form.Init(kDefaultMathFontName, TMathGridMode::mgmOperators);
  form.SetCharArr({u'+', u'-', u'='});
  form.show();
  // The clicks below aim at positions on screen, so the window must be laid out first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  TCharListPanel& panel = form.Panel();
  QListWidget* list = panel.List();
  // A disabled button would swallow the click and the failure would only show up later in the
  // list. The assertion names the button at once; it leaves the lambda, not the test.
  auto click = [&](QPushButton* AButton) {
    ASSERT_TRUE(AButton->isEnabled()) << Str(AButton->text());
    QTest::mouseClick(AButton, Qt::LeftButton);
  };
  // Clicks in the middle of the row as it is drawn, so the choice goes through the list's own
  // mouse handling and not through a setter.
  auto clickRow = [&](int ARow) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(ARow)).center());
  };

  clickRow(1);
  EXPECT_EQ(panel.Editor().ComboChar(), uint32_t{u'-'}) << "a click shows the entry's character";
  EXPECT_EQ(Buttons(panel), (ButtonsShown{true, true, true, true}));
  // The minus moves from row 1 to row 0 and the selection goes with it, so up is now off.
  click(panel.MoveUpButton());
  EXPECT_EQ(form.CharArr(), (Chars{u'-', u'+', u'='}));
  EXPECT_EQ(Buttons(panel), (ButtonsShown{true, true, false, true})) << "the moved entry stays chosen";
  // The selection follows the moved entry, so two clicks in a row carry the same minus from row 0
  // past + and then past =, to the end.
  click(panel.MoveDownButton());
  click(panel.MoveDownButton());
  EXPECT_EQ(form.CharArr(), (Chars{u'+', u'=', u'-'}));
  EXPECT_EQ(Buttons(panel), (ButtonsShown{true, true, true, false}));

  // Changing the picker alone leaves the list as it is; it only sets what Change and Add will use.
  panel.CharBox()->setCurrentIndex(ItemOf(panel.CharBox(), 0x2212));
  ASSERT_EQ(panel.Editor().ComboChar(), 0x2212u);
  clickRow(0);
  // The click on row 0 has just put that row's + into the picker, so U+2212 has to be picked again
  // before Change can write it.
  panel.CharBox()->setCurrentIndex(ItemOf(panel.CharBox(), 0x2212));
  click(panel.ChangeButton());
  EXPECT_EQ(form.CharArr(), (Chars{0x2212, u'=', u'-'}));
  // Add appends at the end although the first row is the chosen one, and it accepts a character
  // that the list already holds.
  click(panel.AddButton());
  EXPECT_EQ(form.CharArr(), (Chars{0x2212, u'=', u'-', 0x2212}));

  // Three deletions bring the four entries down to one. Row 0 is chosen anew each time, so the
  // entries go from the front and the U+2212 added last is the one that remains.
  for (int left = 4; left > 1; --left) {
    clickRow(0);
    click(panel.DeleteButton());
    EXPECT_EQ(form.CharArr().size(), static_cast<size_t>(left - 1));
  }
  EXPECT_EQ(form.CharArr(), (Chars{0x2212}));
  EXPECT_FALSE(panel.DeleteButton()->isEnabled()) << "the last character stays";
  EXPECT_TRUE(panel.ChangeButton()->isEnabled());
  // A click on the disabled button must do nothing; the list would otherwise become empty.
  QTest::mouseClick(panel.DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(form.CharArr(), (Chars{0x2212}));
}

TEST_F(CharacterDialogs, AddingWithoutACharacterAddsNothing) {
  TVeCharsForm form;
  form.Init(kDefaultMathFontName, TMathGridMode::mgmOperators);
  form.SetCharArr({u'+'});
  // With no item chosen the picker has no character to give. Add and Change are both clicked, and
  // neither may append an entry or overwrite the +.
  form.Panel().CharBox()->setCurrentIndex(-1);
  QTest::mouseClick(form.Panel().AddButton(), Qt::LeftButton);
  QTest::mouseClick(form.Panel().ChangeButton(), Qt::LeftButton);
  EXPECT_EQ(form.CharArr(), (Chars{u'+'})) << "no code 0 enters the list";
}

TEST_F(CharacterDialogs, ListDialogsInitialisedAgainKeepTheirCharacters) {
  TVeCharsForm chars;
  TVeFencedDelimsForm fenced;
  // Each form goes through Init twice, as when a dialog is opened again. The second pass must
  // leave the picker filled and the lists working.
  for (int i = 0; i < 2; ++i) {
    chars.Init(kDefaultMathFontName, TMathGridMode::mgmOperators);
    fenced.Init(nullptr, kDefaultMathFontName);
  }
  EXPECT_GT(chars.Panel().CharBox()->count(), 0);
  chars.SetCharArr({u'+', u'-'});
  EXPECT_EQ(chars.CharArr(), (Chars{u'+', u'-'}));
  EXPECT_EQ(chars.Panel().Editor().ComboChar(), uint32_t{u'-'});
  fenced.SetFencedDelims(u'[', 0, {u','});
  // The right delimiter starts at 1, because 0 is the expected answer and a value left unwritten
  // must not look like it.
  uint32_t left = 0, right = 1;
  Chars separators;
  fenced.GetFencedDelims(left, right, separators);
  EXPECT_EQ(left, uint32_t{u'['});
  EXPECT_EQ(right, 0u);
  EXPECT_EQ(separators, (Chars{u','}));
}

TEST_F(CharacterDialogs, FencedDelimitersGiveBackWhatTheyWereGiven) {
  struct Case {
    uint32_t left, right;
    Chars separators;
  };
  // A delimiter of 0 means that this side has none. The cases leave out the left, the right and
  // both, with between none and three separators.
  const Case cases[] = {{u'(', u')', {}},
                        {u'[', u'|', {u','}},
                        {0, u'}', {u'|', u',', u';'}},
                        {0x27E8, 0, {u'|'}},
                        {0, 0, {}}};
  for (const Case& c : cases) {
    TVeFencedDelimsForm form;
    form.Init(nullptr, kDefaultMathFontName);
    form.SetFencedDelims(c.left, c.right, c.separators);
    // The start values are ones that no case expects, including a stray 7 in the list. A getter
    // that skipped a 0 or only appended to the list would be caught.
    uint32_t left = 1, right = 1;
    Chars separators{7};
    form.GetFencedDelims(left, right, separators);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(separators, c.separators);
    // back() needs at least one separator, so the picker is checked only then.
    if (!c.separators.empty()) {
      EXPECT_EQ(form.Panel().Editor().ComboChar(), c.separators.back());
    }
    EXPECT_EQ(form.Panel().DeleteButton()->isEnabled(), c.separators.size() > 1);
  }
}

TEST_F(CharacterDialogs, NoCharacterAsLeftDelimiterGivesZeroAndChangesNothingElse) {
  TVeFencedDelimsForm form;
  form.Init(nullptr, kDefaultMathFontName);
  EXPECT_EQ(Str(form.windowTitle()), "Fenced Delimiters");
  form.SetFencedDelims(u'(', u']', {u'|', u','});
  ASSERT_EQ(Str(form.LeftBox()->itemText(0)), "No Character");
  // The first item of the box is the one for no character, as the assertion above makes sure.
  // Choosing it must read as 0 and leave the right delimiter and the separators alone.
  form.LeftBox()->setCurrentIndex(0);
  uint32_t left = 1, right = 1;
  Chars separators;
  form.GetFencedDelims(left, right, separators);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(right, uint32_t{u']'});
  EXPECT_EQ(separators, (Chars{u'|', u','}));

  // The right side is changed while the left stays at no character, which shows that the two boxes
  // are independent.
  form.RightBox()->setCurrentIndex(ItemOf(form.RightBox(), u'|'));
  form.GetFencedDelims(left, right, separators);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(right, uint32_t{u'|'});

  // Switched while the form holds choices: the item texts and the title are renewed, and the
  // values read afterwards must be the same as before.
  SetMathLanguage(TMathRusLanguage::Class());
  EXPECT_EQ(Str(form.LeftBox()->itemText(0)), Utf16ToUtf8(GetMathString(kStrNoCharacter)));
  EXPECT_NE(Str(form.LeftBox()->itemText(0)), "No Character");
  EXPECT_EQ(Str(form.windowTitle()), Utf16ToUtf8(GetMathString(kStrFencedDelimiters)));
  form.GetFencedDelims(left, right, separators);
  EXPECT_EQ(left, 0u) << "re-labelling keeps the choices";
  EXPECT_EQ(right, uint32_t{u'|'});
}

TEST_F(CharacterDialogs, ListCaptionsRuleRunsBesideTheCaption) {
  // The caption has a different length in each language, so the place where the rule starts has to
  // follow it. The language is set before the form is built, and the form is shown so that its
  // positions are final.
  for (const TMathLanguageClass* language : {TMathEngUSLanguage::Class(), TMathRusLanguage::Class()}) {
    SetMathLanguage(language);
    TVeFencedDelimsForm form;
    form.Init(nullptr, kDefaultMathFontName);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QLabel* caption = form.Panel().ListLabel();
    const QWidget* bevel = form.Panel().Bevel();
    EXPECT_GE(bevel->x(), caption->geometry().right()) << "the rule starts after the caption";
    // The centres may differ by up to two pixels, which leaves room for rounding in the layout.
    EXPECT_NEAR(bevel->geometry().center().y(), caption->geometry().center().y(), 2);
    // A lower limit on the length, scaled like the dialog's other sizes, so that a long caption
    // cannot squeeze the rule away.
    EXPECT_GE(bevel->width(), form.ScaleValue(8));
    EXPECT_EQ(bevel->geometry().right(), form.Panel().AddButton()->geometry().right())
        << "the rule reaches as far right as the buttons";
  }
}

// ---- the insert-symbol dialog ----

int SubsetShown(const QComboBox* ABox) { return ABox->currentIndex() < 0 ? -1 : ABox->currentData().toInt(); }

// Replaces the code box's text as one edit of the user's.
void TypeCode(QLineEdit* AEdit, const QString& AText) {
  // With the old text selected, insert puts the new one in its place; an empty AText just deletes
  // the selection.
  AEdit->selectAll();
  AEdit->insert(AText);
}

// Adds a ready insert-symbol form without an atom but with the font choice. Tests that need
// another Init, or a font that is not installed, use the base fixture instead.
class InsSymbolDialog : public CharacterDialogs {
 protected:
  void SetUp() override {
    // Runs first, since it creates the application and the panel that the next steps use.
    CharacterDialogs::SetUp();
    // An installed font, so that the font box names it.
    panel->SetGridMathFontname(InstalledMathFonts().front());
    // Built after the panel has its font name, because the form opens with the font the panel
    // names at that time.
    form = std::make_unique<TVeInsSymbolForm>();
    form->Init(nullptr, false, true, kDefaultMathFontName);
  }
  void TearDown() override {
    // The form goes before the base class resets the panel, the reverse of the order in which they
    // were made.
    form.reset();
    CharacterDialogs::TearDown();
  }
  std::unique_ptr<TVeInsSymbolForm> form;
};

TEST_F(InsSymbolDialog, OffersTheInstalledMathFontsAndTheFontsBlocks) {
  EXPECT_EQ(Str(form->windowTitle()), "Symbol");
  // The ampersand marks the letter used with Alt and is not shown; the spaces around the words are
  // part of the expected text.
  EXPECT_EQ(Str(form->Pages()->tabText(0)), " &Symbols ");
  EXPECT_EQ(Str(form->Pages()->tabText(1)), " S&pecial Characters ");
  const std::vector<std::u16string>& fonts = InstalledMathFonts();
  ASSERT_EQ(form->FontBox()->count(), static_cast<int>(fonts.size()));
  for (size_t i = 0; i < fonts.size(); ++i) EXPECT_EQ(form->FontBox()->itemText(static_cast<int>(i)).toStdU16String(), fonts[i]);
  EXPECT_EQ(form->FontBox()->currentText().toStdU16String(), CurrentControlPanel().GridMathFontname());
  // The symbols are drawn at twice the size set for grids in the panel.
  EXPECT_EQ(form->Grid()->MathFontsizeDouble(), 2 * CurrentControlPanel().GridMathFontsize);
  const std::vector<int>& blocks = form->Grid()->Ranges();
  ASSERT_FALSE(blocks.empty());
  ASSERT_EQ(form->SubsetBox()->count(), static_cast<int>(blocks.size()));
  for (size_t i = 0; i < blocks.size(); ++i) {
    // The item data holds the block's number and the text its name. The tests below find blocks by
    // that number, which does not change with the language.
    EXPECT_EQ(form->SubsetBox()->itemData(static_cast<int>(i)).toInt(), blocks[i]);
    EXPECT_EQ(form->SubsetBox()->itemText(static_cast<int>(i)).toStdU16String(), GetUnicodeSubsetName(blocks[i]));
  }
  ASSERT_EQ(form->SpecialList()->topLevelItemCount(), kSpecialCharacterCount);
  // Column 2 holds the name and column 1 the character itself. Row 3 is a space, so there is
  // nothing to show in column 1, while row 1 shows the em dash.
  EXPECT_EQ(Str(form->SpecialList()->topLevelItem(3)->text(2)), "Em Space");
  EXPECT_EQ(form->SpecialList()->topLevelItem(1)->text(1), QString(QChar(0x2014)));
  EXPECT_TRUE(form->SpecialList()->topLevelItem(3)->text(1).isEmpty());
}

// Uses the plain fixture on purpose: the one for this dialog puts an installed font into the
// panel, and this test needs the panel's font to be missing.
TEST_F(CharacterDialogs, InsSymbolWithAFontNotInstalledChoosesNoFontAndInsertsInTheGridsFont) {
  // States the condition that the whole test rests on; if the panel's initial font were installed,
  // the font box would have a choice.
  ASSERT_FALSE(TMathTable::IsValidMathFont(CurrentControlPanel().GridMathFontname()));
  TVeInsSymbolForm form;
  form.Init(nullptr, false, true, kDefaultMathFontName);
  EXPECT_EQ(form.FontBox()->currentIndex(), -1);
  EXPECT_GT(form.Grid()->SymbolCount(), 0) << "the grid draws with a stand-in";
  form.SetFocusChar(true, u'x', {});
  bool useDefault = true;
  TMathFontName font;
  ASSERT_NE(form.GetAtom(useDefault, font), nullptr);
  EXPECT_FALSE(useDefault);
  // The font box has no choice, so the name has to come from the grid. The caller then learns
  // which font the symbol was picked in.
  EXPECT_EQ(font, form.Grid()->MathFontname()) << "not an empty name";
}

TEST_F(InsSymbolDialog, TypedCodeSelectsTheCharacterAndItsBlockAndOtherCodesChangeNothing) {
  // The code has five digits and lies beyond the 16-bit range, so the grid and the block list have
  // to handle full code points.
  TypeCode(form->CodeEdit(), QStringLiteral("1D400"));
  EXPECT_EQ(form->Grid()->SelectedChar(), 0x1D400u);
  EXPECT_EQ(SubsetShown(form->SubsetBox()), FindUnicodeBlock(0x1D400));
  EXPECT_EQ(Str(form->CodeEdit()->text()), "1D400") << "the box is not rewritten while it drives";
  // A surrogate on either end, a code below 20, one beyond Unicode, a text that is not hexadecimal
  // and an emptied box: each leaves the last good character and its block chosen.
  for (const char* ignored : {"D800", "1F", "DFFF", "110000", "zz", ""}) {
    TypeCode(form->CodeEdit(), QString::fromLatin1(ignored));
    EXPECT_EQ(form->Grid()->SelectedChar(), 0x1D400u) << ignored;
    EXPECT_EQ(SubsetShown(form->SubsetBox()), FindUnicodeBlock(0x1D400)) << ignored;
  }
  // Lower case and without the leading zero, unlike the 03B1 that the box itself would write.
  TypeCode(form->CodeEdit(), QStringLiteral("3b1"));
  EXPECT_EQ(form->Grid()->SelectedChar(), 0x3B1u);
  EXPECT_EQ(SubsetShown(form->SubsetBox()), FindUnicodeBlock(0x3B1));

  // Key by key, as typed.
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->CodeEdit()->setFocus();
  form->CodeEdit()->clear();
  // The keys pass through 1 and 1d, which are too low, then 1d4 and 1d40, which are valid codes
  // and may select something. If the box were rewritten on the way, 1d4 would turn into 01D4 and
  // the remaining keys would land in a different text.
  QTest::keyClicks(form->CodeEdit(), QStringLiteral("1d400"));
  EXPECT_EQ(form->Grid()->SelectedChar(), 0x1D400u);
  EXPECT_EQ(SubsetShown(form->SubsetBox()), FindUnicodeBlock(0x1D400));
  EXPECT_EQ(Str(form->CodeEdit()->text()), "1d400");
}

TEST_F(InsSymbolDialog, GridBlockListAndCodeBoxFollowOneAnother) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  TVeSymbolsGrid* grid = form->Grid();
  ExpectGridHugged(*grid);
  // Column 2 of the second row. A click in the grid has to fill in both the code box and the block
  // list.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 1).center());
  const uint32_t clicked = grid->SelectedChar();
  ASSERT_NE(clicked, 0u);
  EXPECT_EQ(form->CodeEdit()->text().toStdU16String(), CharCodeText(clicked));
  EXPECT_EQ(SubsetShown(form->SubsetBox()), FindUnicodeBlock(clicked));

  // Choosing a block moves the choice into it.
  const int greek = FindUnicodeBlock(0x3B1);
  // Looks the block up by its number in the item data, so the place of Greek in the list and its
  // translated name do not matter.
  const int item = form->SubsetBox()->findData(greek);
  ASSERT_GE(item, 0) << "the font has Greek";
  form->SubsetBox()->setCurrentIndex(item);
  uint32_t first = 0, last = 0;
  ASSERT_TRUE(GetUnicodeBlockRange(greek, first, last));
  // Which character becomes the choice is left open; it only has to lie within the bounds of the
  // block.
  EXPECT_GE(grid->SelectedChar(), first);
  EXPECT_LE(grid->SelectedChar(), last);
  EXPECT_EQ(form->CodeEdit()->text().toStdU16String(), CharCodeText(grid->SelectedChar()));
  // The new character reports its own block back to the list, and that must end on the same item
  // and not move the choice on.
  EXPECT_EQ(SubsetShown(form->SubsetBox()), greek);
}

TEST_F(InsSymbolDialog, AnotherFontRebuildsTheBlocksAndKeepsTheCharacter) {
  const std::vector<std::u16string>& fonts = InstalledMathFonts();
  // Finds the first installed font that the grid is not using, since choosing the current one
  // again would change nothing.
  auto other = std::find_if(fonts.begin(), fonts.end(), [&](const std::u16string& f) { return f != form->Grid()->MathFontname(); });
  ASSERT_NE(other, fonts.end()) << "two math fonts are installed";
  form->SetFocusChar(true, 0x3B1, {});
  // The font box lists the fonts in the order of InstalledMathFonts, so the distance from the
  // start of the list is also the index in the box.
  form->FontBox()->setCurrentIndex(static_cast<int>(other - fonts.begin()));
  EXPECT_EQ(form->Grid()->MathFontname(), *other);
  const std::vector<int>& blocks = form->Grid()->Ranges();
  ASSERT_EQ(form->SubsetBox()->count(), static_cast<int>(blocks.size()));
  for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(form->SubsetBox()->itemData(static_cast<int>(i)).toInt(), blocks[i]);
  // Alpha was chosen before the switch. The blocks are rebuilt for the new font, and the choice
  // must survive that with its block still shown.
  EXPECT_EQ(form->Grid()->SelectedChar(), 0x3B1u);
  EXPECT_EQ(SubsetShown(form->SubsetBox()), FindUnicodeBlock(0x3B1));
  bool useDefault = true;
  TMathFontName font;
  ASSERT_NE(form->GetAtom(useDefault, font), nullptr);
  EXPECT_FALSE(useDefault);
  EXPECT_EQ(font, *other);
}

TEST_F(InsSymbolDialog, FocusCharGoesInAndComesOut) {
  using T = TSpecialCharacterType;
  struct Case {
    bool showCode;
    uint32_t chr;
    T special;
  };
  // The first group is read back as a character, the second as a special entry. The case that
  // passes 3B1 with showCode false checks that the unused code is not handed back.
  const Case cases[] = {{true, 0x3B1, T::sctEnDash},  {true, 0x2211, T::sctHairSpace},    {true, u'A', T::sctBreak},
                        {false, 0, T::sctEmSpace},     {false, 0x3B1, T::sctSoftBreak},   {false, 0, T::sctEnDash},
                        {false, 0, T::sctRightDoubleQuota}};
  for (const Case& c : cases) {
    form->SetFocusChar(c.showCode, c.chr, c.special);
    // The flag starts out reversed, so the getter has to write it in either case.
    bool showCode = !c.showCode;
    uint32_t chr = 99;
    T special = T::sctSoftBreak;
    form->GetFocusChar(showCode, chr, special);
    EXPECT_EQ(showCode, c.showCode);
    // Only the value that belongs to the shown page comes back. The character is 0 when the
    // special entries are shown, and the entry is sctEnDash, the first one, when codes are shown.
    EXPECT_EQ(chr, c.showCode ? c.chr : 0u);
    EXPECT_EQ(special, c.showCode ? T::sctEnDash : c.special) << "the other value is 0";
  }
}

TEST_F(InsSymbolDialog, GivesTheAtomOfWhatIsChosen) {
  // Both results start opposite to what a space must give, so GetAtom has to set the flag and also
  // empty the font name.
  bool useDefault = false;
  TMathFontName font = u"x";
  form->SetFocusChar(false, 0, TSpecialCharacterType::sctEmSpace);
  std::unique_ptr<TMathAtom> atom = form->GetAtom(useDefault, font);
  auto* space = dynamic_cast<TMathSpaceAtom*>(atom.get());
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->SpaceType(), TMathSpaceType::mstCustom);
  EXPECT_EQ(space->Size(), 18);
  EXPECT_TRUE(space->CommandSpace());
  // A space is not tied to the font chosen in the dialog, so the caller is told to use the default
  // and gets no name.
  EXPECT_TRUE(useDefault);
  EXPECT_TRUE(font.empty());

  // Selection and current item are separate things in a tree widget, so both are cleared to leave
  // no entry chosen.
  form->SpecialList()->clearSelection();
  form->SpecialList()->setCurrentItem(nullptr);
  EXPECT_EQ(form->GetAtom(useDefault, font), nullptr) << "no entry chosen";

  form->SetFocusChar(true, 0x3B1, {});
  atom = form->GetAtom(useDefault, font);
  ASSERT_NE(atom, nullptr);
  EXPECT_EQ(atom->GetClassTag(), CreateInputAtomByChar(0x3B1)->GetClassTag());
  EXPECT_EQ(atom->GetBaseText(), CreateInputAtomByChar(0x3B1)->GetBaseText());
  // A character from the grid belongs to the font it was picked in, so here the flag is false and
  // the name is that of the font box.
  EXPECT_FALSE(useDefault);
  EXPECT_EQ(font, form->FontBox()->currentText().toStdU16String());
  EXPECT_FALSE(font.empty());
}

TEST_F(InsSymbolDialog, ADoubleClickOnACharacterOrAnEntryAccepts) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  TVeSymbolsGrid* grid = form->Grid();
  // The double click has to choose the cell as well as accept; nothing was clicked in the grid
  // beforehand.
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 0).center());
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(grid->SelectedChar(), grid->SymbolAt(1));

  // The first double click has left Accepted as the result and closed the dialog. Without setting
  // it back and showing the form again, the second check would pass on the old result.
  form->setResult(QDialog::Rejected);
  form->show();
  form->SetFocusChar(false, 0, TSpecialCharacterType::sctEnDash);
  QTreeWidget* list = form->SpecialList();
  QTreeWidgetItem* item = list->topLevelItem(4);
  const QPoint at = list->visualItemRect(item).center();
  // The plain click chooses the row before the double click accepts it. Row 4 differs from the en
  // dash in row 0 that was set above, so the entry read at the end, the third of an em, must come
  // from the mouse.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  bool showCode = true;
  uint32_t chr = 0;
  TSpecialCharacterType special{};
  form->GetFocusChar(showCode, chr, special);
  EXPECT_EQ(special, TSpecialCharacterType::sctThreePerEmSpace);
}

TEST_F(CharacterDialogs, InsSymbolWithoutFontChoiceGivesTheFontsPlaceToTheBlockList) {
  TVeInsSymbolForm shown, hidden;
  shown.Init(nullptr, false, true, kDefaultMathFontName);
  hidden.Init(nullptr, false, false, kDefaultMathFontName);
  // Both forms get the same size, so that the positions and widths below can be compared directly.
  hidden.resize(shown.size());
  shown.show();
  hidden.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&hidden));
  EXPECT_TRUE(shown.FontBox()->isVisible());
  EXPECT_FALSE(hidden.FontBox()->isVisible());
  EXPECT_FALSE(hidden.FontLabel()->isVisible());
  EXPECT_EQ(hidden.SubsetLabel()->x(), shown.FontLabel()->x()) << "the block list's label starts where the font's did";
  EXPECT_EQ(hidden.SubsetBox()->geometry().right(), shown.SubsetBox()->geometry().right());
  // More than half of the font box's width must have gone to the block list. The exact gain also
  // depends on labels and gaps, so it is not pinned down.
  EXPECT_GT(hidden.SubsetBox()->width(), shown.SubsetBox()->width() + shown.FontBox()->width() / 2);
  // Leaving out the font choice affects the layout only: the grid still works out its blocks and
  // the list is still filled.
  EXPECT_EQ(hidden.Grid()->Ranges(), shown.Grid()->Ranges()) << "the blocks are listed all the same";
  EXPECT_EQ(hidden.SubsetBox()->count(), shown.SubsetBox()->count());
}

TEST_F(InsSymbolDialog, SpeaksBothLanguagesKeepingItsChoicesAndMinimumSize) {
  form->SetFocusChar(false, 0, TSpecialCharacterType::sctHairSpace);
  const int subsets = form->SubsetBox()->count();
  SetMathLanguage(TMathRusLanguage::Class());
  EXPECT_EQ(form->Pages()->tabText(1).toStdU16String(), GetMathStringSpaced(kStrSpecialCharacters));
  // Row 7 is the hair space, counting from the en dash in row 0. The comparison after this one
  // makes sure that the text is no longer English.
  EXPECT_EQ(form->SpecialList()->topLevelItem(7)->text(2).toStdU16String(), GetMathString(kStrHairSpace));
  EXPECT_NE(Str(form->SpecialList()->topLevelItem(7)->text(2)), "Hair Space");
  EXPECT_EQ(form->SubsetBox()->count(), subsets);
  // The name is looked up again from the number in the item data, so the list must have been
  // re-labelled without mixing up its blocks.
  EXPECT_EQ(form->SubsetBox()->itemText(0).toStdU16String(), GetUnicodeSubsetName(form->SubsetBox()->itemData(0).toInt()));
  bool showCode = true;
  uint32_t chr = 0;
  TSpecialCharacterType special{};
  form->GetFocusChar(showCode, chr, special);
  EXPECT_EQ(special, TSpecialCharacterType::sctHairSpace) << "re-labelling keeps the entry";
  form->show();
  EXPECT_GE(form->minimumWidth(), form->ScaleValue(450));
  EXPECT_GE(form->minimumHeight(), form->ScaleValue(250));
  // Asks for far less than the minimum. Qt holds a window to its minimum size, so the form ends
  // there, and the layout is then checked at its tightest and with the Russian texts.
  form->resize(10, 10);
  QApplication::processEvents();
  EXPECT_GE(form->width(), form->ScaleValue(450));
  EXPECT_TRUE(testing::LayoutProblems(form.get()).empty());
}

}  // namespace
}  // namespace formulant
