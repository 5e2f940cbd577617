// The character and delimiter dialogs: the special characters and the atoms they insert, the
// texts of character codes, the list buttons' rules, and each dialog's values going in and
// coming out, its grid, its texts in both languages; also the list of installed math fonts
// their font boxes offer.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/space/space.h"
#include "foundations/fonts/math_table.h"
#include "foundations/text/unicode.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"
#include "tests/ui/dialog_gallery.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/actions/control_panel.h"
#include "ui/dialogs/characters/char_code_text.h"
#include "ui/dialogs/characters/char_list_editor.h"
#include "ui/dialogs/characters/delimiter_form.h"
#include "ui/dialogs/characters/special_characters.h"
#include "ui/dialogs/characters/stretch_char_form.h"
#include "ui/dialogs/characters/symbols_grid_host.h"
#include "ui/dialogs/math_font_list.h"
#include "ui/grids/ve_symbols_grid.h"

namespace formulant {
namespace {

const testing::TGalleryRegistrar kStretchCharDialog("stretch-character", [] {
  auto form = std::make_unique<TVeStretchCharForm>();
  form->Init(nullptr, kDefaultMathFontName, GetMathString(8000), TMathGridMode::mgmNAry);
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

std::u16string Lower(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

std::string Str(const QString& s) { return s.toStdString(); }

TEST(InstalledMathFonts, IsTheValidMathFontsLookedUpOnce) {
  const std::vector<std::u16string>& first = InstalledMathFonts();
  EXPECT_EQ(&first, &InstalledMathFonts()) << "the list is kept, not looked up again";
  EXPECT_EQ(first, TMathTable::EnumMathFonts());
  ASSERT_FALSE(first.empty()) << "the test machine has math fonts installed";
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_TRUE(TMathTable::IsValidMathFont(first[i]));
    if (i > 0) {
      EXPECT_LT(Lower(first[i - 1]), Lower(first[i])) << "sorted, each once";
    }
  }
}

// ---- the special characters ----

TEST(SpecialCharacters, EachEntryInsertsItsCharacterOrItsCommandSpace) {
  using T = TSpecialCharacterType;
  using S = TMathSpaceType;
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
  ASSERT_EQ(std::size(cases), SpecialCharacters().size());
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
    EXPECT_EQ(atom->GetOwner(), nullptr);
    if (c.shown != 0) {
      std::unique_ptr<TMathAtom> typed = CreateInputAtomByChar(c.shown);
      EXPECT_EQ(atom->GetClassTag(), typed->GetClassTag()) << "the atom of the typed character";
      EXPECT_EQ(atom->GetBaseText(), typed->GetBaseText());
      EXPECT_EQ(dynamic_cast<TMathSpaceAtom*>(atom.get()), nullptr);
      continue;
    }
    auto* space = dynamic_cast<TMathSpaceAtom*>(atom.get());
    ASSERT_NE(space, nullptr);
    EXPECT_TRUE(space->CommandSpace());
    EXPECT_EQ(space->SpaceType(), c.space);
    EXPECT_EQ(space->Size(), c.mu);
  }
}

// ---- code texts ----

TEST(CharCodeText, ShowsAndReadsCodes) {
  SetMathLanguage(TMathEngUSLanguage::Class());
  EXPECT_EQ(Utf16ToUtf8(CharInfoText(0)), "No character selected");
  EXPECT_EQ(Utf16ToUtf8(CharInfoText(0x41)), "Character code: U+0041");
  EXPECT_EQ(Utf16ToUtf8(CharInfoText(0x1D400)), "Character code: U+1D400");

  struct Shown {
    uint32_t code;
    const char* text;
  };
  for (const Shown& s : {Shown{0x20, "0020"}, Shown{0x3B1, "03B1"}, Shown{0x2211, "2211"}, Shown{0x1D400, "1D400"},
                         Shown{0x10FFFF, "10FFFF"}})
    EXPECT_EQ(Utf16ToUtf8(CharCodeText(s.code)), s.text);

  struct Read {
    const char16_t* text;
    std::optional<uint32_t> code;
  };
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
    testing::UiTestApp();
    panel = std::make_unique<TMathControlPanel>();
    SetMathLanguage(TMathEngUSLanguage::Class());
  }
  void TearDown() override {
    SetMathLanguage(TMathEngUSLanguage::Class());
    panel.reset();
  }
  std::unique_ptr<TMathControlPanel> panel;
};

// The grid's cells lie inside its place in the layout, and the place leaves no room for
// another whole cell.
void ExpectGridHugged(const TVeSymbolsGrid& AGrid) {
  const QWidget* host = AGrid.parentWidget();
  EXPECT_LE(AGrid.width(), host->width());
  EXPECT_LE(AGrid.height(), host->height());
  EXPECT_LT(host->width() - AGrid.width(), AGrid.CellWidth() + AGrid.GridLineWidth());
}

TEST_F(CharacterDialogs, StretchCharacterGivesBackWhatItWasGivenAndEachEditChangesItsOwnField) {
  using S = TMathStretchType;
  struct Case {
    TMathGridMode mode;
    uint32_t chr;
    S stretch;
  };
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

    const S other = c.stretch == S::mstStretch ? S::mstNoStretch : S::mstStretch;
    form.SetStretch(other);
    EXPECT_EQ(form.Stretch(), other);
    EXPECT_EQ(form.Char(), c.chr) << "the stretch mode leaves the character";
    const uint32_t next = form.Grid()->SymbolAt(0) == c.chr ? form.Grid()->SymbolAt(1) : form.Grid()->SymbolAt(0);
    form.SetChar(next);
    EXPECT_EQ(form.Char(), next);
    EXPECT_EQ(form.Stretch(), other) << "the character leaves the stretch mode";
  }
}

TEST_F(CharacterDialogs, StretchCharacterNotInTheGridLeavesNoChoice) {
  TVeStretchCharForm form;
  form.Init(nullptr, kDefaultMathFontName, u"NAry Properties", TMathGridMode::mgmNAry);
  form.SetChar(0x2211);
  ASSERT_EQ(form.Char(), 0x2211u);
  form.SetChar(u'A');
  EXPECT_EQ(form.Char(), 0u);
  EXPECT_EQ(Str(form.InfoLabel()->text()), "No character selected");
  form.SetStretch(static_cast<TMathStretchType>(7));
  form.StretchBox()->setCurrentIndex(-1);
  EXPECT_EQ(form.Stretch(), TMathStretchType::mstDefault) << "no item chosen reads as the default";
}

TEST_F(CharacterDialogs, ClickingACellShowsItsCode) {
  TVeStretchCharForm form;
  form.Init(nullptr, kDefaultMathFontName, u"NAry Properties", TMathGridMode::mgmNAry);
  form.SetChar(u'A');
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ExpectGridHugged(*form.Grid());
  TVeSymbolsGrid* grid = form.Grid();
  ASSERT_GE(grid->ColCount(), 2);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 0).center());
  EXPECT_EQ(form.Char(), grid->SymbolAt(1));
  EXPECT_EQ(Str(form.InfoLabel()->text()), Utf16ToUtf8(CharInfoText(grid->SymbolAt(1))));
  EXPECT_LE(form.InfoLabel()->geometry().right(), grid->parentWidget()->x() + grid->width())
      << "the code ends under the grid's right edge";
}

TEST_F(CharacterDialogs, StretchCharacterSpeaksBothLanguagesKeepingItsChoice) {
  TVeStretchCharForm form;
  form.Init(nullptr, kDefaultMathFontName, u"Accent Properties", TMathGridMode::mgmAccents);
  form.SetStretch(TMathStretchType::mstNoStretch);
  std::vector<std::string> english;
  for (int i = 0; i < form.StretchBox()->count(); ++i) english.push_back(Str(form.StretchBox()->itemText(i)));
  EXPECT_EQ(english, (std::vector<std::string>{"Default", "Stretch", "Don't Stretch"}));
  SetMathLanguage(TMathRusLanguage::Class());
  EXPECT_EQ(form.StretchBox()->count(), 3);
  EXPECT_EQ(Str(form.StretchBox()->itemText(2)), Utf16ToUtf8(GetMathString(6072)));
  EXPECT_NE(Str(form.StretchBox()->itemText(2)), "Don't Stretch");
  EXPECT_EQ(form.Stretch(), TMathStretchType::mstNoStretch) << "re-labelling keeps the choice";
  EXPECT_EQ(Str(form.InfoLabel()->text()), Utf16ToUtf8(CharInfoText(form.Char())));
  EXPECT_EQ(Str(form.InfoLabel()->text()).rfind(Utf16ToUtf8(GetMathString(6201)).substr(0, 6), 0), 0u)
      << "the code line is re-read too";
}

TEST_F(CharacterDialogs, DelimiterGivesBackWhatItWasGiven) {
  TVeDelimiterForm form;
  form.Init(nullptr, kDefaultMathFontName);
  EXPECT_EQ(Str(form.windowTitle()), "Delimiter Character");
  EXPECT_EQ(form.FormId(), TMathDialogForm::mdfDelimiter);
  for (uint32_t c : {uint32_t{u'('}, uint32_t{u']'}, uint32_t{u'|'}, uint32_t{0x27E8}, uint32_t{0x230A}}) {
    form.SetDelimiter(c);
    EXPECT_EQ(form.Delimiter(), c);
    EXPECT_EQ(Str(form.InfoLabel()->text()), Utf16ToUtf8(CharInfoText(c)));
  }
  form.SetDelimiter(u'x');
  EXPECT_EQ(form.Delimiter(), 0u) << "a letter is no delimiter";
  EXPECT_EQ(Str(form.InfoLabel()->text()), "No character selected");
}

TEST_F(CharacterDialogs, GridDialogsHugTheirGridAndReFitItWhenResized) {
  TVeDelimiterForm form;
  form.Init(nullptr, kDefaultMathFontName);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const TVeSymbolsGrid& grid = *form.Grid();
  ExpectGridHugged(grid);
  const int cols = grid.ColCount();
  form.resize(form.width() + 3 * (grid.CellWidth() + 1), form.height());
  QApplication::processEvents();
  EXPECT_EQ(grid.ColCount(), cols + 3);
  ExpectGridHugged(grid);
  EXPECT_TRUE(testing::LayoutProblems(&form).empty());
}

}  // namespace
}  // namespace formulant
