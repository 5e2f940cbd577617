/*
 * Checks how user-defined LaTeX macros are registered, expanded and parsed. Registered() adds a
 * fixed set of text and code macros to the dictionaries on its first call; the tests then lex
 * short formulas and compare the dumped tree, or the error raised, with what is expected. A text
 * macro is a template whose #1 to #9 stand for argument texts, while a code macro builds its text
 * in a callback. Either result is lexed into a group held by the macro's function item, so one
 * macro can expand to another.
 */
#include "formats/latex/user_macros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/latex/latex_function.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_limits.h"
#include "foundations/tables/math_functions.h"
#include "latex_test_util.h"

namespace formulant {
namespace {

using test::Dump;
using test::Lex;
using test::LexError;

// The registrations of this file; names are unique in the whole test program because the
// dictionaries are program-wide.
struct TRegistered {
  int32_t swap, reverse, nested, outer, partial, comment, badZero, badTrailing, self, selfBraced, octuple, code,
      codeHash, optional;
};

// Overwritten by each call of RecordingMacro, so a test must read both globals right after its own
// Lex call.
std::u16string RecordedOption;
std::vector<std::u16string> RecordedParams;

std::u16string RecordingMacro(const std::u16string& optional, const std::vector<std::u16string>& params) {
  RecordedOption = optional;
  RecordedParams = params;
  return u"\\frac{" + (params.empty() ? std::u16string() : params[0]) + u"}{2}";
}

// The "#1" must come out as a sign and a number, which shows that a callback's text gets no
// parameter substitution.
std::u16string HashMacro(const std::u16string&, const std::vector<std::u16string>&) { return u"a#1"; }

// Every test calls this first, so each can run alone or in any order. The static makes the
// registrations happen once; a second round would throw, as the names would be taken. The swap and
// reverse macros must stay next to each other, because a test expects consecutive ids.
const TRegistered& Registered() {
  static const TRegistered r = [] {
    TRegistered x{};
    x.swap = RegisterTextMacro(u"tmswap", false, 2, uR"(\frac{#2}{#1})");
    x.reverse = RegisterTextMacro(u"tmreverse", false, 9, u"#9#8#7#6#5#4#3#2#1");
    x.nested = RegisterTextMacro(u"tminner", false, 1, u"(#1)");
    x.outer = RegisterTextMacro(u"tmouter", false, 1, uR"(\tminner{#1}\tminner{x})");
    // Refers to a second parameter although only one is declared; the missing one expands to
    // nothing.
    x.partial = RegisterTextMacro(u"tmpartial", false, 1, u"#1#2");
    // The "#0" sits in a comment that runs to the line break, so it is skipped and raises no
    // error. The escaped "\#" stays a literal sign, so for the argument c the rest gives b, \#, 1,
    // c.
    x.comment = RegisterTextMacro(u"tmcomment", false, 1, u"a%#0 ignored\nb\\#1#1");
    // Registration accepts this template and the next one; their bad "#" is reported only when the
    // macro is expanded.
    x.badZero = RegisterTextMacro(u"tmbadzero", false, 1, u"x#0");
    x.badTrailing = RegisterTextMacro(u"tmbadtrailing", false, 0, u"x#");
    // Calls itself twice, so only the expansion limit ends it; the next macro recurses from inside
    // a braced group instead.
    x.self = RegisterTextMacro(u"tmself", false, 0, uR"(\tmself\tmself)");
    x.selfBraced = RegisterTextMacro(u"tmselfbraced", false, 0, uR"(x{\tmselfbraced})");
    x.octuple = RegisterTextMacro(u"tmoctuple", false, 1, u"#1#1#1#1#1#1#1#1");
    x.code = RegisterCodeMacro(u"tmcode", true, 2, RecordingMacro);
    x.codeHash = RegisterCodeMacro(u"tmcodehash", false, 0, HashMacro);
    x.optional = RegisterTextMacro(u"tmoptional", true, 1, u"[#1]");
    return x;
  }();
  return r;
}

TEST(UserMacros, DictionaryAndIds) {
  const TRegistered& r = Registered();
  EXPECT_EQ(r.reverse, r.swap + 1);
  EXPECT_GT(NextUserMacroId(), r.optional);
  int32_t ord = -1;
  EXPECT_EQ(FindMathFunction(u"tmswap", ord), TMathFunctionType::mftUserMacros);
  EXPECT_EQ(ord, r.swap);

  // The outputs start with values that differ from the expected ones, so a call that leaves them
  // untouched is noticed. An unknown id must still reset both.
  bool haveOptions = true;
  int32_t count = -1;
  EXPECT_TRUE(GetUserMacroParams(r.code, haveOptions, count));
  EXPECT_TRUE(haveOptions);
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(GetUserMacroParams(-7, haveOptions, count));
  EXPECT_FALSE(haveOptions);
  EXPECT_EQ(count, 0);

  std::u16string text = u"old";
  bool needExpand = true;
  ExpandUserMacro(-7, u"", {}, text, needExpand);
  EXPECT_EQ(text, u"");
  EXPECT_FALSE(needExpand);
  // A text macro comes back with its markers unreplaced and needExpand set, which leaves the
  // substitution to the caller. A code macro's text is already final.
  ExpandUserMacro(r.swap, u"", {u"a", u"b"}, text, needExpand);
  EXPECT_EQ(text, uR"(\frac{#2}{#1})");
  EXPECT_TRUE(needExpand);
  ExpandUserMacro(r.code, u" o ", {u"a", u"b"}, text, needExpand);
  EXPECT_EQ(text, uR"(\frac{a}{2})");
  EXPECT_FALSE(needExpand);
}

TEST(UserMacros, NamesAlreadyTakenAreRefused) {
  Registered();
  // A refused registration must leave no trace: neither the number of macros nor the next id may
  // change.
  size_t before = UserMacros().size();
  int32_t next = NextUserMacroId();
  for (const char16_t* name : {u"frac", u"alpha", u"binom", u"tmswap"}) {
    try {
      RegisterTextMacro(name, false, 0, u"x");
      // Reached only when the registration did not throw.
      ADD_FAILURE() << Utf16ToUtf8(name);
    } catch (const EMathUserMacroException& e) {
      EXPECT_EQ(Utf16ToUtf8(e.Message()), "The function with name \"" + Utf16ToUtf8(name) + "\" already registered");
    }
  }
  EXPECT_THROW(RegisterTextMacro(u"tmnegative", false, -1, u"x"), EMathDebugException);
  EXPECT_EQ(UserMacros().size(), before);
  EXPECT_EQ(NextUserMacroId(), next);
  EXPECT_FALSE(RegisterMacroFunctionName(u"frac", 12345));
}

TEST(UserMacros, Expansion) {
  Registered();
  struct Case {
    std::u16string text;
    std::string dump;
  };
  const Case cases[] = {
      {uR"(\tmswap{a}{b})",
       "GROUP[FUNC<tmswap>[]{a}{b}<1:GROUP[FUNC<frac>[]{b}{a}<1:GROUP[SYMB(b) ]><2:GROUP[SYMB(a) ]> ]> ]"},
      {uR"(\tmswap xy z)",
       "GROUP[FUNC<tmswap>[]{x}{y}<1:GROUP[FUNC<frac>[]{y}{x}<1:GROUP[SYMB(y) ]><2:GROUP[SYMB(x) ]> ]> SYMB(z) ]"},
      {uR"(\tmreverse123456789)",
       "GROUP[FUNC<tmreverse>[]{123456789}"},  // one number is one argument: too few
      {uR"(\tmreverse{1}{2}{3}{4}{5}{6}{7}{8}{9})",
       "GROUP[FUNC<tmreverse>[]{1}{2}{3}{4}{5}{6}{7}{8}{9}<1:GROUP[NUMBER(987654321) ]> ]"},
      {uR"(\tmouter{y})",
       "GROUP[FUNC<tmouter>[]{y}<1:GROUP[FUNC<tminner>[]{y}<1:GROUP[SYMB(() SYMB(y) SYMB()) ]> "
       "FUNC<tminner>[]{x}<1:GROUP[SYMB(() SYMB(x) SYMB()) ]> ]> ]"},
      {uR"(\tmpartial{q})", "GROUP[FUNC<tmpartial>[]{q}<1:GROUP[SYMB(q) ]> ]"},
      {uR"(\tmcomment{c})", "GROUP[FUNC<tmcomment>[]{c}<1:GROUP[SYMB(a) SYMB(b) FUNC<#>[] NUMBER(1) SYMB(c) ]> ]"},
      {uR"(\tmcodehash)", "GROUP[FUNC<tmcodehash>[]<1:GROUP[SYMB(a) SYMB(#) NUMBER(1) ]> ]"},
      {uR"(\tmoptional{z})", "GROUP[FUNC<tmoptional>[]{z}<1:GROUP[SYMB([) SYMB(z) SYMB(]) ]> ]"},
      {uR"(\binom{a}{b})",
       "GROUP[FUNC<binom>[]{a}{b}<1:GROUP[FUNC<left>[] SYMB(() FUNC<stack>[]{a}{b}<1:GROUP[SYMB(a) ]>"
       "<2:GROUP[SYMB(b) ]> FUNC<right>[] SYMB()) ]> ]"},
      {uR"(\genfrac(]{}{1}ab)",
       "GROUP[FUNC<genfrac>[]{(}{]}{}{1}{a}{b}<1:GROUP[FUNC<left>[] SYMB(() FUNC<commonfrac>[]{}{1}{a}{b}"
       "<1:GROUP[SYMB(a) ]><2:GROUP[SYMB(b) ]> FUNC<right>[] SYMB(]) ]> ]"},
      {uR"(\R)", "GROUP[FUNC<R>[]<1:GROUP[FUNC<mathbb>[]{R}<1:GROUP[SYMB(R) ]> ]> ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    // A dump that does not end in "]" marks a text that must fail, and is itself never compared.
    // Only the undelimited 123456789 case ends in "}": its digits form one argument where nine are
    // required.
    if (c.dump.back() != ']') {
      EXPECT_EQ(LexError(c.text).Id, TMathErrorId::meInvalidParameters);
      continue;
    }
    EXPECT_EQ(test::DumpText(c.text), c.dump);
  }
}

TEST(UserMacros, CodeMacroReceivesTheRawTexts) {
  Registered();
  auto g = Lex(uR"(\tmcode[ x  y ]{a b}{ {c} })");
  // Only the outer brackets and braces are removed; inner spaces and braces reach the callback
  // unchanged.
  EXPECT_EQ(RecordedOption, u" x  y ");
  EXPECT_EQ(RecordedParams, (std::vector<std::u16string>{u"a b", u" {c} "}));
  EXPECT_EQ(Utf16ToUtf8(Dump(*g)),
            "GROUP[FUNC<tmcode>[ x  y ]{a b}{ {c} }<1:GROUP[FUNC<frac>[]{a b}{2}<1:GROUP[SYMB(a) SYMB(b) ]>"
            "<2:GROUP[NUMBER(2) ]> ]> ]");
}

TEST(UserMacros, MacroGroupPositions) {
  Registered();
  auto g = Lex(uR"(xy\tmswap{a}{b}\tmcodehash)");
  // Items 0 and 1 are x and y. Positions count from 1: the backslash is at 3, the name fills 4 to
  // 9, and the brace is at 10.
  auto& swap = dynamic_cast<const TParserFunction&>(*g->Items()[2]);
  EXPECT_EQ(swap.Group1()->Position(), 10);  // the first argument's brace
  auto& hash = dynamic_cast<const TParserFunction&>(*g->Items()[3]);
  EXPECT_EQ(hash.Group1()->Position(), 26);  // the last character of the name
  // An id without a record reads no argument and expands to nothing.
  ASSERT_TRUE(RegisterMacroFunctionName(u"tmorphan", 999999));
  // The braces are not taken as an argument, so {x} follows as a group of its own.
  EXPECT_EQ(test::DumpText(uR"(\tmorphan{x})"), "GROUP[FUNC<tmorphan>[]<1:GROUP[]> GROUP[SYMB(x) ] ]");
}

TEST(UserMacros, Errors) {
  Registered();
  // A position of 0 means that the case does not check it; real positions start at 1, as in
  // "ab\tmbadzero{1}", where the backslash is at 3.
  struct Case {
    std::u16string text;
    TMathErrorId id;
    std::string message;
    int32_t position;
  };
  using enum TMathErrorId;
  const Case cases[] = {
      {uR"(ab\tmbadzero{1})", meInvalidMacroDefinition, "Invalid macro \"x#0\" definition", 3},
      {uR"(\tmbadtrailing)", meInvalidMacroDefinition, "Invalid macro \"x#\" definition", 1},
      {uR"(\tmswap{a})", meInvalidParameters,
       "Invalid parameters count (1 found, 2 required) in function \"tmswap\"", 1},
      {uR"(\tmself)", meMacroExpansionTooLarge, "Macro expansion is too large", 0},
      {uR"(\tmselfbraced)", meMacroExpansionTooLarge, "Macro expansion is too large", 0},
      {uR"(\tmswap{\frac{1}}{b})", meInvalidParameters,
       "Invalid parameters count (1 found, 2 required) in function \"frac\"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    test::TLexError e = LexError(c.text);
    ASSERT_TRUE(e.Raised);
    EXPECT_EQ(e.Id, c.id);
    EXPECT_EQ(e.Message, c.message);
    if (c.position != 0) {
      EXPECT_EQ(e.Position, c.position);
    }
  }
}

TEST(UserMacros, ExpansionIsBoundedInTotal) {
  Registered();
  // Eight copies per level: ten levels would be a billion copies.
  std::u16string text;
  for (int i = 0; i < 10; ++i) text += uR"(\tmoctuple{)";
  text += u"x";
  for (int i = 0; i < 10; ++i) text += u"}";
  // The outermost argument has 109 characters, so no single expansion exceeds 872. The limit is
  // met only because the sizes of nested expansions are added up.
  EXPECT_EQ(LexError(text).Id, TMathErrorId::meMacroExpansionTooLarge);

  // One expansion larger than the whole budget fails before it is built.
  std::u16string big = uR"(\tmoctuple{)" + std::u16string(kMaxLatexMacroExpansion / 4, u'1') + u"}";
  // Eight copies of a quarter of the budget make twice the budget in one step.
  EXPECT_EQ(LexError(big).Id, TMathErrorId::meMacroExpansionTooLarge);

  // The budget belongs to one reading: reading again starts afresh.
  auto group = std::make_unique<TParserGroup>(nullptr, 0);
  // Eight twelfths is two thirds of the budget: one reading fits, but two would need four thirds
  // if they shared it.
  std::u16string half = uR"(\tmoctuple{)" + std::u16string(kMaxLatexMacroExpansion / 12, u'1') + u"}";
  TParserGroup::ParseExpression(half, group.get());
  TParserGroup::ParseExpression(half, group.get());
  // Both readings append to the same group, one macro item each.
  EXPECT_EQ(group->Items().size(), 2u);
}

}  // namespace
}  // namespace formulant
