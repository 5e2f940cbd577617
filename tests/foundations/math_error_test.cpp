/*
 * Checks the texts of formula errors on their way from an identity to the message an exception
 * carries. MathErrorText takes the text from a hook if one is set and from the built-in table
 * otherwise. The text is a pattern whose placeholders are filled by one of two formatters: a
 * lenient one that leaves what it cannot fill, and a checked one that raises on each mismatch
 * tried here. The hook is shared state, so a test that sets it must clear it again before other
 * tests read the built-in texts.
 */
#include "foundations/text/math_error.h"

#include <gtest/gtest.h>

#include "foundations/text/unicode.h"

namespace formulant {
namespace {

// Ties the hook to a scope, so it is cleared even if a check leaves the test early or an exception
// passes through.
class HookGuard {
 public:
  explicit HookGuard(TMathErrorTextHook hook) { SetMathErrorTextHook(hook); }
  // Clears the hook and does not bring back an earlier one. Guards must therefore not be nested:
  // the end of the inner one would also switch off the outer one's hook.
  ~HookGuard() { SetMathErrorTextHook(nullptr); }
};

TEST(MathErrorText, EveryIdentityHasItsBuiltInText) {
  struct Case {
    TMathErrorId id;
    const char16_t* text;
  };
  const Case cases[] = {
      {TMathErrorId::meMatrixCommandOusideMatrix, u"Matrix properties command can be used in a matrix or a case environment only"},
      {TMathErrorId::meInvalidFunction, u"Invalid function \"%s\""},
      {TMathErrorId::meBraceDoNotClose, u"\"}\" expected"},
      {TMathErrorId::meInvalidParameters, u"Invalid parameters count (%d found, %d required) in function \"%s\""},
      {TMathErrorId::meInvalidDimensionFormat, u"Invalid dimension format (<value><unit> or <value><\\const> required)"},
      {TMathErrorId::meRootShiftOusideRoot, u"Commands for root shifts (\\leftroot, \\uproot) can be used in \\sqrt command option only"},
      {TMathErrorId::meEndFencedDoNotFound, u"End of \\fenced command required"},
      {TMathErrorId::meInvalidHeader, u"The specified stream has an invalid header."},
      {TMathErrorId::meInvalidAtomClass, u"Atom class on stream differs from object's class."},
      {TMathErrorId::meMathMLInvalidChildrensCount, u"Incorrect number of children (required: %d, found: %d) for <%s/> tag"},
      {TMathErrorId::meMathMLInvalidAttrValue, u"Invalid attribute %s value \"%s\""},
      {TMathErrorId::meOMMLInvalidRoot, u"Invalid OMML root element name \"%s\""},
      {TMathErrorId::meNestedTooDeeply, u"Formula is nested too deeply"},
      {TMathErrorId::meMacroExpansionTooLarge, u"Macro expansion is too large"},
  };
  for (const auto& c : cases) EXPECT_EQ(MathErrorText(c.id), c.text) << static_cast<int>(c.id);

  // Every identity has a text; 5 and 41 share theirs and no other pair does.
  for (int i = 0; i < kMathErrorIdCount; ++i) {
    // The cast relies on identities being numbered from 0 without gaps up to kMathErrorIdCount.
    auto a = MathErrorText(static_cast<TMathErrorId>(i));
    EXPECT_FALSE(a.empty()) << i;
    for (int j = i + 1; j < kMathErrorIdCount; ++j) {
      // Starting j at i + 1 compares each pair once. Two identities that come to share a wording
      // by accident fail here, as does a change that makes the texts of 5 and 41 differ.
      bool same = a == MathErrorText(static_cast<TMathErrorId>(j));
      EXPECT_EQ(same, i == 5 && j == 41) << i << " " << j;
    }
  }
  EXPECT_EQ(MathErrorText(TMathErrorId::meMathMLInvalidColor), u"Invalid color \"%s\"");
}

TEST(MathErrorText, IdentityBeyondTableLeavesTextUnchanged) {
  std::u16string text = u"kept";
  // 200 has to stay beyond the last identity for this test to mean anything. The function must
  // then leave its argument alone, not empty it.
  GetDefaultMathErrorText(static_cast<TMathErrorId>(200), text);
  EXPECT_EQ(text, u"kept");
}

TEST(MathErrorText, HookTextWinsEvenWhenEmpty) {
  {
    // The hook answers one identity with a translation and all others with an empty text, to tell
    // an empty answer from no answer.
    HookGuard guard([](TMathErrorId id, std::u16string& text) {
      text = id == TMathErrorId::meInvalidColor ? u"Farbe \"%s\" ungültig" : u"";
    });
    EXPECT_EQ(MathErrorText(TMathErrorId::meInvalidColor), u"Farbe \"%s\" ungültig");
    // An empty text from the hook is final; the built-in one does not step in.
    EXPECT_EQ(MathErrorText(TMathErrorId::meInvalidHeader), u"");
    // The hook's text is still a pattern: the exception puts "red" where its "%s" stands.
    EXPECT_EQ(EMathException(TMathErrorId::meInvalidColor, {u"red"}).Message(), u"Farbe \"red\" ungültig");
  }
  // The guard's scope has ended, so the built-in text is back.
  EXPECT_EQ(MathErrorText(TMathErrorId::meInvalidHeader), u"The specified stream has an invalid header.");
}

TEST(FormatMathMessage, FillsPlaceholdersAndSurvivesMismatches) {
  struct Case {
    const char16_t* pattern;
    // An initializer_list only refers to its array. The arrays live as long as the cases here
    // because the lists are initialised in place by braces; copying a case elsewhere would not
    // extend them.
    std::initializer_list<TFormatArg> args;
    const char16_t* expected;
  };
  // Shows the placeholder parts by example. "%1:s" picks the argument with index 1, counted from
  // 0. "%5d" pads 42 on the left to "   42", "%-3s" pads on the right, and "%.2s" cuts "abc" to
  // "ab". "%6.3d" first makes 7 into "007" and then widens it to six places. A width too large for
  // a number leaves the placeholder as text.
  const Case cases[] = {
      {u"Invalid parameters count (%d found, %d required) in function \"%s\"",
       {int64_t{1}, int64_t{2}, std::u16string(u"frac")},
       u"Invalid parameters count (1 found, 2 required) in function \"frac\""},
      {u"%1:s before %0:s", {std::u16string(u"a"), std::u16string(u"b")}, u"b before a"},
      {u"[%5d|%-3s|%.2s]", {int64_t{42}, std::u16string(u"x"), std::u16string(u"abc")}, u"[   42|x  |ab]"},
      {u"%x and 100%%", {int64_t{255}}, u"FF and 100%"},
      // A number's precision is its least count of digits.
      {u"U+%.4x", {int64_t{0x3B1}}, u"U+03B1"},
      {u"U+%.4x", {int64_t{0x1D400}}, u"U+1D400"},
      {u"[%.3d|%6.3d]", {int64_t{-5}, int64_t{7}}, u"[-005|   007]"},
      // Missing arguments leave the placeholder; a string where a number is asked is written as is.
      {u"\"%s\" and \"%s\"", {std::u16string(u"one")}, u"\"one\" and \"%s\""},
      {u"%d items", {std::u16string(u"%s")}, u"%s items"},
      {u"unknown %q and trailing %", {int64_t{1}}, u"unknown %q and trailing %"},
      {u"%99999999999999999999s", {std::u16string(u"x")}, u"%99999999999999999999s"},
  };
  for (const auto& c : cases) {
    auto got = FormatMathMessage(c.pattern, c.args);
    EXPECT_EQ(got, c.expected) << Utf16ToUtf8(c.pattern);
  }
}

TEST(FormatMathMessageChecked, FillsFittingPatternsAndRaisesOnEveryMismatch) {
  EXPECT_EQ(FormatMathMessageChecked(u"Incorrect number of children (required: %d, found: %d) for <%s/> tag",
                                     {int64_t{2}, int64_t{3}, std::u16string(u"mfrac")}),
            u"Incorrect number of children (required: 2, found: 3) for <mfrac/> tag");
  EXPECT_EQ(FormatMathMessageChecked(u"%1:s/%0:s, 100%%", {std::u16string(u"a"), std::u16string(u"b")}), u"b/a, 100%");
  EXPECT_EQ(FormatMathMessageChecked(u"no placeholders, 100%%", {}), u"no placeholders, 100%");

  struct Case {
    const char16_t* pattern;
    std::initializer_list<TFormatArg> args;
    const char* message;
  };
  // Argument numbers in the messages count from 0, so the second "%s" with one argument reports
  // "no argument 1". Unlike the lenient formatter, this one refuses a number for "%s" and
  // arguments left over. "50 % off" fails because a literal percent sign must be written "%%".
  const Case cases[] = {
      {u"\"%s\" and \"%s\"", {std::u16string(u"one")}, "Format mismatch: no argument 1 for \"%s\" in \"\"%s\" and \"%s\"\""},
      {u"%d items", {std::u16string(u"3")}, "Format mismatch: argument 0 is not a number as \"%d\" asks in \"%d items\""},
      {u"U+%.4x", {std::u16string(u"41")}, "Format mismatch: argument 0 is not a number as \"%.4x\" asks in \"U+%.4x\""},
      {u"name %s", {int64_t{1}}, "Format mismatch: argument 0 is not a string as \"%s\" asks in \"name %s\""},
      {u"only %s", {std::u16string(u"a"), int64_t{2}}, "Format mismatch: argument 1 is not used in \"only %s\""},
      {u"plain", {int64_t{2}}, "Format mismatch: argument 0 is not used in \"plain\""},
      {u"50 % off", {}, "Format mismatch: unknown placeholder \"% \" in \"50 % off\""},
      {u"trailing %", {}, "Format mismatch: unfinished placeholder at the end in \"trailing %\""},
  };
  for (const auto& c : cases) {
    try {
      FormatMathMessageChecked(c.pattern, c.args);
      // Reached only when the call returned normally. Without it a pattern that is wrongly
      // accepted would pass unnoticed.
      ADD_FAILURE() << "no exception for " << Utf16ToUtf8(c.pattern);
    } catch (const EMathException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(EMathException, FamilyCarriesMessageAsUtf8) {
  try {
    throw EMathReadException(TMathErrorId::meInvalidAtomClass);
  } catch (const EMathException& e) {
    EXPECT_STREQ(e.what(), "Atom class on stream differs from object's class.");
  }
  EMathEditException edit(u"Invalid input mode — é");
  // The message is held as UTF-16 and what() gives UTF-8: the dash U+2014 becomes E2 80 94 and
  // U+00E9 becomes C3 A9.
  EXPECT_STREQ(edit.what(), "Invalid input mode \xE2\x80\x94 \xC3\xA9");
}

}  // namespace
}  // namespace formulant
