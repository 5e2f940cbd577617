/*
 * Exercises the program's language registry: texts by id, names for enum values, formatted
 * messages, error texts and the calls to registered windows on a switch. The current language is
 * shared by the whole process, so the fixture sets English (US) before and after each of its
 * tests, while a test body switches as it needs. Expected texts therefore depend on the last
 * SetMathLanguage call, and lookups have to follow it. The closing test builds a registry of its
 * own and needs no fixture.
 */
#include "localization/math_localize.h"

#include <gtest/gtest.h>

#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_names.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using testing::U8;

// Counts the calls of Localize and, on request, does something to the registry meanwhile.
class TCountingWindow : public IMathLocalize {
 public:
  // Count and text are recorded before the callback runs, so they hold even when the callback
  // removes this window from the registry.
  void Localize() override {
    ++FCount;
    // Id 1001 reads differently in the three languages used here (Cancel, Отмена, Abbrechen), so
    // the text seen tells which language was current during the call.
    FSeen = GetMathString(1001);
    // Calling an empty std::function throws std::bad_function_call, and most windows here set no
    // callback.
    if (FOnLocalize) FOnLocalize();
  }
  int FCount = 0;
  std::u16string FSeen;
  std::function<void()> FOnLocalize;
};

// A language of a few items, to switch to without touching the built-in ones.
class TTinyLanguage : public TMathLanguage {
 public:
  // Tests compare these pointers by address, so repeated calls must give the same one.
  static const TMathLanguageClass* Class() { return MathLanguageClassOf<TTinyLanguage>(); }
  // The ids are added out of order, 1001 before 500, and both must still be found. Id 1000 is left
  // out on purpose of the lookup that expects an empty text for it.
  void InitStrings() override {
    AddString(1, u"");
    AddString(1001, u"Abbrechen");
    AddString(500, u"%d of %s");
    FinishInit();
  }
  std::u16string GetCompanyName() const override { return u"Test"; }
  uint32_t GetLocaleId() const override { return 1031; }
  std::u16string GetNativeName() const override { return u"Winzig"; }
  std::u16string GetEnglishName() const override { return u"Tiny"; }
};

// Every test starts and ends in the program's default language.
class MathLocalize : public ::testing::Test {
 protected:
  void SetUp() override { SetMathLanguage(TMathEngUSLanguage::Class()); }
  // Runs after a failed assertion too, so a test that stops while in Russian does not hand that
  // language to the next. The test's own locals are gone by then: a window must be unregistered
  // before its test body ends, or a later switch could call a destroyed object.
  void TearDown() override { SetMathLanguage(TMathEngUSLanguage::Class()); }
};

TEST_F(MathLocalize, ProgramRegistryStartsWithEnglishAsDefault) {
  const auto& classes = MathLanguages().Classes();
  // An assertion that stops the test, because front() on an empty list is undefined.
  ASSERT_FALSE(classes.empty());
  EXPECT_EQ(classes.front(), TMathEngUSLanguage::Class());
  EXPECT_EQ(MathLanguages().DefaultClass(), TMathEngUSLanguage::Class());
  // The test installs nothing itself: the hook that routes error texts to the language table has
  // to be in place already.
  EXPECT_EQ(GetMathErrorTextHook(), &GetLocalizedErrorText);
  TMathLanguage& english = GetMathLanguage();
  EXPECT_TRUE(english.Init());
  EXPECT_EQ(english.GetLocaleId(), 1033u);
  EXPECT_EQ(english.GetNativeName(), u"English (US)");
  EXPECT_EQ(english.GetEnglishName(), u"English (US)");
  EXPECT_EQ(english.GetCompanyName(), u"Velmora Software");
  EXPECT_EQ(english.GetStringCount(), kMathStringCount);
}

TEST_F(MathLocalize, RussianIsRegisteredAfterEnglishAndNotAsDefault) {
  const auto& classes = MathLanguages().Classes();
  // At least two, not exactly two: switching to TTinyLanguage in another test adds it to this same
  // registry, so the size depends on which tests ran before. Index 1 is read next, hence the
  // assertion that stops.
  ASSERT_GE(classes.size(), 2u);
  EXPECT_EQ(classes[1], TMathRusLanguage::Class());
  SetMathLanguage(TMathRusLanguage::Class());
  TMathLanguage& russian = GetMathLanguage();
  EXPECT_EQ(russian.GetLocaleId(), 1049u);
  EXPECT_EQ(U8(russian.GetNativeName()), "Русский");
  EXPECT_EQ(russian.GetEnglishName(), u"Russian (RU)");
  EXPECT_EQ(russian.GetCompanyName(), u"Velmora Software");
  EXPECT_EQ(russian.GetStringCount(), kMathStringCount);
  // Current and default language are separate: Russian is current here and the default has not
  // moved.
  EXPECT_EQ(MathLanguages().DefaultClass(), TMathEngUSLanguage::Class());
}

TEST_F(MathLocalize, LooksUpTextsByNumberInBothLanguages) {
  struct Case {
    TMathStringId id;
    const char* english;
    const char* russian;
  };
  // Ids 999, 0, 4308 and 12049 have no entry, while id 1 has an empty one; GetMathString answers
  // both with the empty text. 4308 and 12049 lie just past the ends of their blocks, at 4307 and
  // 12048.
  const Case cases[] = {
      {1, "", ""},
      {999, "", ""},
      {0, "", ""},
      {1000, "OK", "OK"},
      {1001, "Cancel", "Отмена"},
      {1020, "&File", "&Файл"},
      {1300, "Formulant Files (*.eqx)|*.eqx", "Файлы Formulant (*.eqx)|*.eqx"},
      {1511, "Cut|Cut the selection and put it on the clipboard",
       "Вырезать|Вырезать выделенный фрагмент и поместить его в буфер обмена"},
      {1673, "Stretch Brackets|Strecth brackets to argument height", "Растягивать скобки|Растягивать скобки по высоте аргумента"},
      {1200, "Error loading file.\r\n\r\nPossible reasons:\r\n- format of this file is not supported by this "
             "application;\r\n- the file is corrupted;\r\n- the file is opened and locked by another application.",
       "Ошибка при загрузке файла.\r\n\r\nВозможные причины:\r\n- формат этого файла не поддерживается приложением;\r\n"
       "- файл повреждён;\r\n- файл открыт и заблокирован другим приложением."},
      {3100, "pt", "пт"},
      {3209, "sgm", "sgm"},
      {3264, "Lowe Limit Baseline Drop Min", "Наименьшее опускание базовой линии нижнего предела"},
      {4000, "Basic Latin", "Основная латиница"},
      {4307, "Supplementary Private Use Area-B", "Дополнительная область для частного использования\u00A0— B"},
      {4308, "", ""},
      {5023, "Grey-40%", "Серый 40%"},
      {6033, "Small Matrix", "Малая матрица"},
      {10235, "Identity  Matrices", "Единичные матрицы"},
      {10756, "Cos 2x", "Cos 2x"},
      {12005, "Invalid color \"%s\"", "Неизвестный цвет \"%s\""},
      {12016, "Invalid dimension format (<value><unit> or <value><\\const> required)",
       "Неверный формат размера (требуется <значение><единица> или <значение><\\константа>)"},
      {12041, "Invalid color \"%s\"", "Некорректный цвет \"%s\""},
      {12046, "Invalid OMML root element name \"%s\"", "Недопустимое имя корневого элемента OMML «%s»"},
      {12047, "Formula is nested too deeply", "Формула вложена слишком глубоко"},
      {12048, "Macro expansion is too large", "Раскрытие макроса слишком велико"},
      {12049, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(U8(GetMathString(c.id)), c.english) << c.id;
  EXPECT_EQ(GetMathStringSpaced(1026), u" Font Style ");
  // The blanks are put around whatever the lookup gives, so an absent id yields two blanks and not
  // an empty text.
  EXPECT_EQ(GetMathStringSpaced(999), u"  ");

  SetMathLanguage(TMathRusLanguage::Class());
  for (const auto& c : cases) EXPECT_EQ(U8(GetMathString(c.id)), c.russian) << c.id;
  EXPECT_EQ(U8(GetMathStringSpaced(1026)), " Начертание ");
}

TEST_F(MathLocalize, NameMappersTakeTheirRangesAndRejectValuesBeyond) {
  struct Case {
    // Filled while the table is built, thus in English; the later switch to Russian does not alter
    // these copies.
    std::u16string got;
    const char* english;
  };
  // The flag picks the short name (true) or the full one (false). Subsets 0 and 307 give the texts
  // of ids 4000 and 4307; 308 and -1 fall outside and must give an empty text, not that of a
  // neighbouring id.
  const Case cases[] = {
      {GetDimensionName(TSizeDimension::sdPoint, true), "pt"},
      {GetDimensionName(TSizeDimension::sdPoint, false), "Points"},
      {GetDimensionName(TSizeDimension::sdPixel, true), "px"},
      {GetDimensionName(TSizeDimension::sdPixel, false), "Pixels"},
      {GetDimensionName(static_cast<TSizeDimension>(13), true), ""},
      {GetMathConstName(TMathConst::mcAccentBaseHeight, true), "abh"},
      {GetMathConstName(TMathConst::mcAccentBaseHeight, false), "Accent Base Height"},
      {GetMathConstName(TMathConst::mcBaseLineHeight, true), "blh"},
      {GetMathConstName(TMathConst::mcBaseLineHeight, false), "Base Line Height"},
      {GetMathConstName(static_cast<TMathConst>(51), false), ""},
      {GetRelativeSizeName(TRelativeSize::rsBase, true), "b"},
      {GetRelativeSizeName(TRelativeSize::rsBase, false), "Base Size"},
      {GetRelativeSizeName(TRelativeSize::rsTotalHeight, false), "Total Height"},
      {GetRelativeSizeName(static_cast<TRelativeSize>(5), true), ""},
      {GetUnicodeSubsetName(0), "Basic Latin"},
      {GetUnicodeSubsetName(271), "Mathematical Alphanumeric Symbols"},
      {GetUnicodeSubsetName(307), "Supplementary Private Use Area-B"},
      {GetUnicodeSubsetName(308), ""},
      {GetUnicodeSubsetName(-1), ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(U8(cases[i].got), cases[i].english) << i;

  SetMathLanguage(TMathRusLanguage::Class());
  EXPECT_EQ(U8(GetDimensionName(TSizeDimension::sdCentimeter, true)), "см");
  EXPECT_EQ(U8(GetMathConstName(TMathConst::mcAxisHeight, false)), "Высота оси");
  EXPECT_EQ(U8(GetRelativeSizeName(TRelativeSize::rsBase, false)), "Базовый размер");
  EXPECT_EQ(U8(GetUnicodeSubsetName(8)), "Кириллица");
  // The last block's name keeps its dash on the line of the word before it.
  EXPECT_NE(GetUnicodeSubsetName(307).find(u"\u00A0\u2014"), std::u16string::npos);
}

TEST_F(MathLocalize, FormatsTextsAndRaisesWhenArgumentsDoNotFit) {
  // The pattern is ", Darker %d%%": 25 replaces %d and the doubled percent sign comes out as one.
  EXPECT_EQ(FormatMathString(5100, {int64_t{25}}), u", Darker 25%");
  EXPECT_EQ(FormatMathString(10386, {std::u16string(u"A")}), u"Script Capital A");
  // The number is written in hexadecimal, padded to four digits: 0x3B1 gives 03B1, and 0x41 below
  // gives 0041.
  EXPECT_EQ(FormatMathString(1155, {int64_t{0x3B1}}), u"U+03B1");
  EXPECT_EQ(FormatMathString(6201, {int64_t{0x41}}), u"Character code: U+0041");
  EXPECT_EQ(FormatMathString(12010, {int64_t{1}, int64_t{2}, std::u16string(u"frac")}),
            u"Invalid parameters count (1 found, 2 required) in function \"frac\"");
  // A missing id formats the empty text.
  EXPECT_EQ(FormatMathString(999, {int64_t{1}}), u"");
  SetMathLanguage(TMathRusLanguage::Class());
  EXPECT_EQ(U8(FormatMathString(5101, {int64_t{25}})), ", светлее на 25%");
  EXPECT_EQ(U8(FormatMathString(10808, {std::u16string(u"3\u00D73")})), "Единичная матрица 3×3");
  // The messages expected below quote the English patterns, so the language must be switched back
  // first.
  SetMathLanguage(TMathEngUSLanguage::Class());

  struct Case {
    TMathStringId id;
    std::initializer_list<TFormatArg> args;
    const char* message;
  };
  // Three ways not to fit: an argument missing, text where %d needs a number, and an argument no
  // placeholder takes. Messages count arguments from 0. Id 999 above accepted a spare argument
  // because its text is empty.
  const Case cases[] = {
      {1151, {}, "Format mismatch: no argument 0 for \"%s\" in \"Save changes to %s?\""},
      {5100, {std::u16string(u"25")}, "Format mismatch: argument 0 is not a number as \"%d\" asks in \", Darker %d%%\""},
      {1001, {int64_t{1}}, "Format mismatch: argument 0 is not used in \"Cancel\""},
  };
  for (const auto& c : cases) {
    try {
      FormatMathString(c.id, c.args);
      // Reached only when nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "no exception for " << c.id;
    } catch (const EMathException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(MathLocalize, ErrorMessagesComeFromTheTableThroughTheHook) {
  EXPECT_EQ(MathErrorText(TMathErrorId::meMathMLEmpty), u"Empty MathML document");
  // Two identities share one English wording. Russian words them differently, so the checks
  // further down show that each is looked up by its own id.
  EXPECT_EQ(MathErrorText(TMathErrorId::meInvalidColor), MathErrorText(TMathErrorId::meMathMLInvalidColor));
  EXPECT_EQ(EMathException(TMathErrorId::meInvalidFunction, {std::u16string(u"\\foo")}).Message(),
            u"Invalid function \"\\foo\"");
  // The English table words every identity as the built-in patterns do.
  for (int n = 0; n < kMathErrorIdCount; ++n) {
    std::u16string builtIn;
    GetDefaultMathErrorText(static_cast<TMathErrorId>(n), builtIn);
    EXPECT_FALSE(builtIn.empty()) << n;
    // Error identity n has its text at string id 12000 + n, so adding or moving an identity means
    // changing the tables in step.
    EXPECT_EQ(U8(GetMathString(12000 + n)), U8(builtIn)) << n;
  }

  SetMathLanguage(TMathRusLanguage::Class());
  EXPECT_EQ(U8(MathErrorText(TMathErrorId::meMathMLEmpty)), "Пустой документ MathML");
  EXPECT_EQ(U8(MathErrorText(TMathErrorId::meInvalidColor)), "Неизвестный цвет \"%s\"");
  EXPECT_EQ(U8(MathErrorText(TMathErrorId::meMathMLInvalidColor)), "Некорректный цвет \"%s\"");
  EXPECT_EQ(U8(EMathException(TMathErrorId::meInvalidParameters, {int64_t{1}, int64_t{2}, std::u16string(u"frac")})
                   .Message()),
            "Неверное число параметров (найдено: 1, требуется: 2) в функции «frac»");
  // Every identity has its own Russian text, with the placeholders of the built-in pattern.
  for (int n = 0; n < kMathErrorIdCount; ++n) {
    const auto id = static_cast<TMathErrorId>(n);
    std::u16string builtIn;
    GetDefaultMathErrorText(id, builtIn);
    const std::u16string russian = MathErrorText(id);
    EXPECT_FALSE(russian.empty()) << n;
    // A text equal to the built-in pattern would mean that the Russian wording did not come
    // through.
    EXPECT_NE(U8(russian), U8(builtIn)) << n;
    EXPECT_EQ(U8(russian), U8(GetMathString(12000 + n))) << n;
  }
  EXPECT_EQ(U8(EMathException(TMathErrorId::meNestedTooDeeply).Message()), "Формула вложена слишком глубоко");
}

TEST_F(MathLocalize, SwitchingLanguageLocalizesEveryRegisteredWindowOnce) {
  TCountingWindow first, second, closed, leaving, gone;
  // Declared after the windows, so it is destroyed before them and unregisters the first one while
  // that still exists.
  TMathLocalizeRegistration keepFirst(&first);
  RegisterMathLocalize(&second);
  RegisterMathLocalize(&second);  // twice: still once
  {
    // The inner scope ends the registration before any switch, which is why this window's count
    // stays 0.
    TMathLocalizeRegistration closedWhileOpen(&closed);
  }
  RegisterMathLocalize(&leaving);
  // Registered after the leaving window, whose callback removes it before its turn. The expected
  // count of 0 needs calls in order of registration and a registry that skips windows removed
  // during the round.
  RegisterMathLocalize(&gone);
  // One window closes itself and another while localising.
  leaving.FOnLocalize = [&] {
    UnregisterMathLocalize(&leaving);
    UnregisterMathLocalize(&gone);
  };

  SetMathLanguage(TTinyLanguage::Class());
  EXPECT_EQ(GetMathLanguage().GetEnglishName(), u"Tiny");
  EXPECT_EQ(first.FCount, 1);
  EXPECT_EQ(first.FSeen, u"Abbrechen");  // the new language is current when windows localise
  EXPECT_EQ(second.FCount, 1);
  EXPECT_EQ(closed.FCount, 0);
  EXPECT_EQ(leaving.FCount, 1);
  EXPECT_EQ(gone.FCount, 0);
  // Switching registers the class without making it the default.
  const auto& classes = MathLanguages().Classes();
  EXPECT_NE(std::find(classes.begin(), classes.end(), TTinyLanguage::Class()), classes.end());
  EXPECT_EQ(MathLanguages().DefaultClass(), TMathEngUSLanguage::Class());
  EXPECT_EQ(FormatMathString(500, {int64_t{3}, std::u16string(u"x")}), u"3 of x");
  // The tiny language has no id 1000, and the English "OK" does not stand in for it.
  EXPECT_EQ(GetMathString(1000), u"");

  SetMathLanguage(TMathRusLanguage::Class());
  EXPECT_EQ(first.FCount, 2);
  EXPECT_EQ(U8(first.FSeen), "Отмена");
  EXPECT_EQ(second.FCount, 2);
  // Still 1, since this window unregistered itself during the first switch.
  EXPECT_EQ(leaving.FCount, 1);

  SetMathLanguage(TMathEngUSLanguage::Class());
  EXPECT_EQ(first.FCount, 3);
  EXPECT_EQ(first.FSeen, u"Cancel");
  // Registered by hand, so it must be removed by hand before it goes out of scope and before
  // TearDown sets the language again. One call is enough despite the two registrations.
  UnregisterMathLocalize(&second);
}

TEST(MathLanguageRegistry, DefaultIsTheFirstOrTheOneAskedFor) {
  // Starts empty, unlike the program's registry, so the case without a default can be reached.
  TMathLanguageRegistry registry;
  try {
    registry.GetLanguage();
    ADD_FAILURE() << "no exception without a default language";
  } catch (const EMathException& e) {
    EXPECT_STREQ(e.what(), "Default language not specified.");
  }
  registry.RegisterLanguage(TTinyLanguage::Class(), false);  // the first becomes the default
  EXPECT_EQ(registry.DefaultClass(), TTinyLanguage::Class());
  registry.RegisterLanguage(TMathEngUSLanguage::Class(), false);
  EXPECT_EQ(registry.DefaultClass(), TTinyLanguage::Class());
  // Registering a known class again with true moves the default but adds no second entry.
  registry.RegisterLanguage(TMathEngUSLanguage::Class(), true);
  EXPECT_EQ(registry.DefaultClass(), TMathEngUSLanguage::Class());
  registry.RegisterLanguage(TTinyLanguage::Class(), false);
  // Four registrations of two classes leave two entries, in the order of their first registration.
  ASSERT_EQ(registry.Classes().size(), 2u);
  EXPECT_EQ(registry.Classes()[0], TTinyLanguage::Class());
  // The first lookup makes the default language; it stays until a switch.
  TMathLanguage& made = registry.GetLanguage();
  // "Cancel" shows that the default, English, was made, and not the tiny language that stands
  // first in the list.
  EXPECT_EQ(made.GetString(1001), u"Cancel");
  EXPECT_EQ(&registry.GetLanguage(), &made);
}

}  // namespace
}  // namespace formulant
