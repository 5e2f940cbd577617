/*
 * Feeds short LaTeX texts to the lexer and checks the tree of groups, numbers, symbols and
 * functions it builds, largely through tables of input and expected result. Most texts go through
 * Lex or LexError; a few tests create a root group themselves, because they must set options
 * before reading or look at the group after a failure. The tree's shape is compared as dump text,
 * while positions, sizes, colours and code points are read from the nodes. Later tests cover the
 * separate readers for option and style strings, the removal of root shifts from a degree, and the
 * limits on nesting and macro expansion.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/latex/latex_chars.h"
#include "formats/latex/latex_function.h"
#include "formats/latex/latex_function_rules.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_limits.h"
#include "formats/latex/latex_parser_exception.h"
#include "latex_test_util.h"

namespace formulant {
namespace {

using test::Dump;
using test::DumpText;
using test::Lex;
using test::LexError;

// The returned reference points into the group, so the tree must outlive it. A wrong index or an
// item that is no function throws (std::out_of_range or std::bad_cast), which fails the calling
// test instead of reading a wrong object.
const TParserFunction& FunctionAt(const TParserGroup& group, size_t index) {
  return dynamic_cast<const TParserFunction&>(*group.Items().at(index));
}

// In a dump, FUNC<name> is followed by the option text in [], the raw parameter texts in {}, then
// the parsed groups: <1:...> and <2:...> are Group1 and Group2, <*:...> an entry of an open-ended
// list. Group order is not reading order: in \sqrt[3]{x} the radicand x is group 1 and the degree
// 3, read first, is group 2.
TEST(LatexLexer, LexemeStructure) {
  struct Case {
    std::u16string text;
    // When true, digits are separate lexemes as in TeX, so \frac12 has the two arguments 1 and 2.
    // When false, 12 is one number and the same text lacks an argument, which the Errors test
    // expects to be refused.
    bool texStyleNumbers;
    std::string dump;
  };
  // Some rows pin down less obvious reading. A comma inside digits belongs to the number, but a
  // leading point is a symbol. A comment hides a brace up to the line end. An option counts only
  // before the braces, so \sqrt{x}[3] leaves the brackets as symbols. The column text *{3}{c} is
  // stored unrolled as ccc, and the alignat count 100000 is cut to 256.
  const Case cases[] = {
      {u"", false, "GROUP[]"},
      {u"   %note", false, "GROUP[]"},
      {u"x{}y", false, "GROUP[SYMB(x) GROUP[] SYMB(y) ]"},
      {u".5", false, "GROUP[SYMB(.) NUMBER(5) ]"},
      {u"1,5", false, "GROUP[NUMBER(1,5) ]"},
      {u"12.5+x", false, "GROUP[NUMBER(12.5) SYMB(+) SYMB(x) ]"},
      {u"12.5+x", true, "GROUP[NUMBER(1) NUMBER(2) SYMB(.) NUMBER(5) SYMB(+) SYMB(x) ]"},
      {u"x^{2}_3", false, "GROUP[SYMB(x) SYMB(^) GROUP[NUMBER(2) ] SYMB(_) NUMBER(3) ]"},
      {u"a&b$#]", false, "GROUP[SYMB(a) SYMB(&) SYMB(b) SYMB($) SYMB(#) SYMB(]) ]"},
      {u"a%x}\nb", false, "GROUP[SYMB(a) SYMB(b) ]"},
      {u"\u0661\u0662", false, "GROUP[NUMBER(\u0661\u0662) ]"},
      {u"\\alpha2", false, "GROUP[FUNC<alpha>[] NUMBER(2) ]"},
      {u"\\alpha\\beta", false, "GROUP[FUNC<alpha>[] FUNC<beta>[] ]"},
      {u"\\,x", false, "GROUP[FUNC<,>[] SYMB(x) ]"},
      {u"\\\\x", false, "GROUP[FUNC<\\>[] SYMB(x) ]"},
      {u"\\sqrt[3]{x}", false, "GROUP[FUNC<sqrt>[3]{x}<1:GROUP[SYMB(x) ]><2:GROUP[NUMBER(3) ]> ]"},
      {u"\\sqrt{x}[3]", false, "GROUP[FUNC<sqrt>[]{x}<1:GROUP[SYMB(x) ]> SYMB([) NUMBER(3) SYMB(]) ]"},
      {u"\\sqrt[\\sqrt[3]{2}]{x}", false,
       "GROUP[FUNC<sqrt>[\\sqrt[3]{2}]{x}<1:GROUP[SYMB(x) ]><2:GROUP[FUNC<sqrt>[3]{2}<1:GROUP[NUMBER(2) ]>"
       "<2:GROUP[NUMBER(3) ]> ]> ]"},
      {u"\\frac ab", false, "GROUP[FUNC<frac>[]{a}{b}<1:GROUP[SYMB(a) ]><2:GROUP[SYMB(b) ]> ]"},
      {u"\\frac12", true, "GROUP[FUNC<frac>[]{1}{2}<1:GROUP[NUMBER(1) ]><2:GROUP[NUMBER(2) ]> ]"},
      {u"\\frac 12 3", false, "GROUP[FUNC<frac>[]{12}{3}<1:GROUP[NUMBER(12) ]><2:GROUP[NUMBER(3) ]> ]"},
      {u"\\frac\\alpha\\beta", false,
       "GROUP[FUNC<frac>[]{\\alpha}{\\beta}<1:GROUP[FUNC<alpha>[] ]><2:GROUP[FUNC<beta>[] ]> ]"},
      {u"\\frac % c\n{a}{b}", false, "GROUP[FUNC<frac>[]{a}{b}<1:GROUP[SYMB(a) ]><2:GROUP[SYMB(b) ]> ]"},
      {u"\\verb|a\\{b|x", false, "GROUP[FUNC<verb>[]{a\\{b} SYMB(x) ]"},
      {u"\\text{a\\{b}", false, "GROUP[FUNC<text>[]{a\\{b} ]"},
      {u"\\mathbf{x}", false, "GROUP[FUNC<mathbf>[]{x}<1:GROUP[SYMB(x) ]> ]"},
      {u"\\begin{matrix}a\\\\b\\end{matrix}c", false,
       "GROUP[FUNC<begin>[]{a\\\\b}<1:GROUP[SYMB(a) FUNC<\\>[] SYMB(b) ]> SYMB(c) ]"},
      {u"\\begin{array}[t]{*{3}{c}}x\\end{array}", false, "GROUP[FUNC<begin>[t]{x}{ccc}<1:GROUP[SYMB(x) ]> ]"},
      {u"\\begin{alignat}{2}x\\end{alignat}", false, "GROUP[FUNC<begin>[]{x}{2}<1:GROUP[SYMB(x) ]> ]"},
      {u"\\begin{alignat}{100000}x\\end{alignat}", false, "GROUP[FUNC<begin>[]{x}{256}<1:GROUP[SYMB(x) ]> ]"},
      {u"\\toggle{a}{b}\\endtoggle c", false,
       "GROUP[FUNC<toggle>[]{a}{b}<*:GROUP[SYMB(a) ]><*:GROUP[SYMB(b) ]> SYMB(c) ]"},
      {u"\\fenced[()]a\\endfenced", false, "GROUP[FUNC<fenced>[()]{a}<*:GROUP[SYMB(a) ]> ]"},
      {u"\\boxed[ l r ]{x}", false, "GROUP[FUNC<boxed>[lr]{x}<1:GROUP[SYMB(x) ]> ]"},
      {u"\\kern2pt x", false, "GROUP[FUNC<kern>[] SYMB(x) ]"},
      {u"\\operatorname{sn}x", false, "GROUP[FUNC<operatorname>[]{sn} SYMB(x) ]"},
      {u"\\label{eq}x", false, "GROUP[FUNC<label>[]{eq} SYMB(x) ]"},
      {u"\\left(x\\right)", false, "GROUP[FUNC<left>[] SYMB(() SYMB(x) FUNC<right>[] SYMB()) ]"},
  };
  // The text is streamed into the failure message because the rows share one line of code; without
  // it a failure would show two dumps but not the input.
  for (const Case& c : cases) EXPECT_EQ(DumpText(c.text, c.texStyleNumbers), c.dump) << Utf16ToUtf8(c.text);
}

// Positions are UTF-16 units of the full text, not of the parameter being read. Nested groups are
// parsed from their own piece of text, so their start has to be added for an error or item deep
// inside to point to the right place.
TEST(LatexLexer, PositionsCountFromOneInTheWholeInput) {
  auto g = Lex(u"x+\\frac{ab}{c}\\frac de");
  ASSERT_EQ(g->Items().size(), 4u);
  EXPECT_EQ(g->Items()[0]->Position(), 1);
  EXPECT_EQ(g->Items()[2]->Position(), 3);
  const TParserFunction& braced = FunctionAt(*g, 2);
  // Counting x as 1, the first \frac starts at 3, its brace is at 8, a at 9 and b at 10. A braced
  // group reports the brace, while the items in it report their own places.
  EXPECT_EQ(braced.Group1()->Position(), 8);  // its "{"
  EXPECT_EQ(braced.Group1()->Items()[1]->Position(), 10);
  EXPECT_EQ(braced.Group2()->Items()[0]->Position(), 13);
  // The second parameter also reports its brace, 12, although its content c stands at 13.
  EXPECT_EQ(braced.Params()[1].Position, 12);
  const TParserFunction& plain = FunctionAt(*g, 3);
  EXPECT_EQ(plain.Position(), 15);
  // Without braces the parameter starts at its own character: the blank after \frac is 20, so d is
  // 21 for the parameter and for the item in it alike.
  EXPECT_EQ(plain.Params()[0].Position, 21);
  EXPECT_EQ(plain.Group1()->Items()[0]->Position(), 21);
  EXPECT_EQ(plain.Group2()->Items()[0]->Position(), 22);

  auto env = Lex(u"\\begin{matrix}a\\\\b\\end{matrix}");
  EXPECT_EQ(FunctionAt(*env, 0).Group1()->Items()[0]->Position(), 15);
  EXPECT_EQ(FunctionAt(*env, 0).Group1()->Items()[2]->Position(), 18);

  auto option = Lex(u"\\sqrt[ab]{c}");
  // The option position is that of the bracket, 6, and the degree's items count on from there: a
  // is 7 and b is 8.
  EXPECT_EQ(FunctionAt(*option, 0).OptionPosition(), 6);
  EXPECT_EQ(FunctionAt(*option, 0).Group2()->Items()[1]->Position(), 8);

  // A character outside the basic plane takes two UTF-16 units but gives one item: GetChar joins
  // the pair, and the plus after it stands at 3, not 2.
  auto surrogate = Lex(u"\U0001D465+y");
  ASSERT_EQ(surrogate->Items().size(), 3u);
  EXPECT_EQ(surrogate->Items()[0]->GetChar(), 0x1D465u);
  EXPECT_EQ(surrogate->Items()[1]->Position(), 3);
}

// Checks the values a function node carries once its parameters are decoded: sizes with unit and
// type, colours, character codes and small integers.
TEST(LatexLexer, SizesColoursAndCodes) {
  auto g = Lex(u"\\kern{2pt}\\kern 3mu\\raise.5\\height{x}\\color{red}\\code{x1D400}\\code{119808}\\above 1.5pt");
  // \above without an operand on either side still makes a fraction of the whole group.
  ASSERT_EQ(g->Items().size(), 1u);
  // The infix command turns what stood before it into group 1 of a new fraction, so the six
  // commands under test are found one level down, and the 1.5pt becomes the fraction's own size.
  const TParserFunction& fraction = FunctionAt(*g, 0);
  EXPECT_EQ(fraction.Kind(), TMathFunctionType::mftCommonFrac);
  ASSERT_EQ(fraction.Sizes().size(), 1u);
  EXPECT_DOUBLE_EQ(fraction.Sizes()[0].Value, 1.5);
  const TParserGroup& items = *fraction.Group1();
  ASSERT_EQ(items.Items().size(), 6u);
  EXPECT_DOUBLE_EQ(FunctionAt(items, 0).Sizes().at(0).Value, 2);
  EXPECT_EQ(FunctionAt(items, 1).Sizes().at(0).Dimension, TSizeDimension::sdMu);
  // A number followed by \height is a relative size: it scales with the box it is applied to and
  // has no unit of its own.
  EXPECT_EQ(FunctionAt(items, 2).Sizes().at(0).SizeType, TTexSizeType::sztRelative);
  // Colours hold red in the lowest byte: red is 0x0000FF here, and blue further down is 0xFF0000.
  EXPECT_EQ(FunctionAt(items, 3).Color(), 0x0000FF);
  // The x prefix marks hexadecimal. 0x1D400 equals 119808, so both spellings must give the same
  // code point.
  EXPECT_EQ(FunctionAt(items, 4).GetChar(), 0x1D400u);
  EXPECT_EQ(FunctionAt(items, 5).GetChar(), 0x1D400u);
  // GetChars yields one entry per item, with 0 for an item that stands for no character, so its
  // indices line up with Items().
  EXPECT_EQ(items.GetChars(), (std::vector<uint32_t>{0, 0, 0, 0, 0x1D400, 0x1D400}));

  auto c = Lex(u"\\commonfrac{}{2}{a}{b}\\commonfrac{def}{}{a}{b}\\commonfrac{2\\fracrulethick}{0}{a}{b}");
  // An empty thickness and the word def both mean the default rule, while 2\fracrulethick is kept
  // as a multiple of a named font measure (sztEntity) and is not turned into a number here.
  EXPECT_TRUE(FunctionAt(*c, 0).Sizes().at(0).IsDefault());
  EXPECT_TRUE(FunctionAt(*c, 1).Sizes().at(0).IsDefault());
  EXPECT_EQ(FunctionAt(*c, 2).Sizes().at(0).SizeType, TTexSizeType::sztEntity);

  auto rule = Lex(u"\\rule[-1pt]{1em}{2pt}\\mathaccent[x302]{a}\\columnline[blue]{2}{1pt}\\pagecolor{transparent}");
  ASSERT_EQ(FunctionAt(*rule, 0).Sizes().size(), 3u);
  // The optional size of \rule is written first but stored last, behind the two braced sizes, so
  // -1 is at index 2.
  EXPECT_DOUBLE_EQ(FunctionAt(*rule, 0).Sizes()[2].Value, -1);
  EXPECT_EQ(FunctionAt(*rule, 1).OrdValue(), 0x302);
  EXPECT_EQ(FunctionAt(*rule, 2).OrdValue(), 2);
  EXPECT_EQ(FunctionAt(*rule, 2).Color(), 0xFF0000);
  // \pagecolor accepts transparent and stores clNone. \color refuses the same word with
  // meInvalidColor, as the Errors test shows.
  EXPECT_EQ(FunctionAt(*rule, 3).Color(), clNone);

  auto breaks = Lex(u"\\\\[3]\\\\[2pt]\\break[4]\\toggle[2]{a}{b}\\endtoggle");
  EXPECT_EQ(FunctionAt(*breaks, 0).BreakAlignAt(), 3);
  EXPECT_EQ(FunctionAt(*breaks, 1).Sizes().at(0).Dimension, TSizeDimension::sdPoint);
  EXPECT_EQ(FunctionAt(*breaks, 2).BreakAlignAt(), 4);
  EXPECT_EQ(FunctionAt(*breaks, 3).OrdValue(), 2);

  // Absurd indents and column-line numbers are taken at the limits.
  auto big = Lex(u"\\break[99999]\\\\[-99999]\\columnline{99999}{1pt}");
  EXPECT_EQ(FunctionAt(*big, 0).BreakAlignAt(), kMaxLatexIndent);
  EXPECT_EQ(FunctionAt(*big, 1).BreakAlignAt(), -kMaxLatexIndent);
  EXPECT_EQ(FunctionAt(*big, 2).OrdValue(), kMaxLatexColumnLineNumber);
}

// One kind can cover commands that are read differently, so the kind alone does not settle the
// rules. Both \operatorname and \sin are mftOperator, but the first takes one parameter and the
// second none; \above needs a dimension and \over, also mftInfixFunc, does not.
TEST(LatexLexer, ReadingRulesDependOnTheOrdinal) {
  struct Case {
    std::u16string name;
    TMathFunctionType kind;
    bool option, dimension, relative, sizeEntity;
    // The number of required parameters, options not counted. \toggle has no fixed number because
    // its groups run on until \endtoggle, so it carries the marker kUnboundedParamCount.
    int32_t params;
  };
  using enum TMathFunctionType;
  // The last row shows that an unknown name is no error at this level: the lookup returns
  // mftUnknown with the flags off, and refusing the command is left to the lexer.
  const Case cases[] = {
      {u"frac", mftFrac, false, false, false, false, 2},
      {u"sqrt", mftSqrt, true, false, false, false, 1},
      {u"kern", mftKern, false, true, false, true, 0},
      {u"raise", mftRaiseLower, false, true, true, true, 1},
      {u"mathsize", mftMathSizeEx, false, true, false, false, 0},
      {u"above", mftInfixFunc, false, true, false, true, 0},
      {u"abovewithdelims", mftInfixFunc, false, true, false, true, 0},
      {u"over", mftInfixFunc, false, false, false, false, 0},
      {u"operatorname", mftOperator, false, false, false, false, 1},
      {u"sin", mftOperator, false, false, false, false, 0},
      {u"matrix", mftMatrix, true, false, false, false, 1},
      {u"case", mftMatrix, true, false, false, false, 1},
      {u"eqalign", mftMatrix, false, false, false, false, 1},
      {u"toggle", mftToggle, true, false, false, false, kUnboundedParamCount},
      {u"binom", mftMacros, false, false, false, false, 2},
      {u"genfrac", mftMacros, false, false, false, false, 6},
      {u"R", mftMacros, false, false, false, false, 0},
      {u"tag", mftIgnored, false, false, false, false, 1},
      {u"relax", mftIgnored, false, false, false, false, 0},
      {u"paddedbox", mftPaddedBox, false, false, false, false, 6},
      {u"prescript", mftPreScript, true, false, false, false, 3},
      {u"nosuch", mftUnknown, false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.name));
    // Fresh rules for each row, so that a flag set for one command cannot carry over and hide one
    // that the next lookup fails to set.
    TFunctionRules rules;
    int32_t ord = 0;
    EXPECT_EQ(GetFunctionRules(c.name, rules, ord), c.kind);
    EXPECT_EQ(rules.HaveOptions, c.option);
    EXPECT_EQ(rules.NeedDimension, c.dimension);
    EXPECT_EQ(rules.AllowRelativeEntity, c.relative);
    EXPECT_EQ(rules.AllowSizeEntity, c.sizeEntity);
    EXPECT_EQ(rules.ParamCount, c.params);
  }
  struct EnvironmentCase {
    std::u16string name;
    TTexEnvironment environment;
    bool option;
    int32_t params;
  };
  using enum TTexEnvironment;
  // Several names may share a value: gathered maps to teGather and displaymath to teEquation. Case
  // matters, since Matrix is unsupported while matrix is known. The closely related alignedat and
  // alignat* differ in that the first alone takes an option.
  const EnvironmentCase environments[] = {
      {u"array", teArray, true, 2},
      {u"subarray", teSubArray, true, 2},
      {u"alignedat", teAlignedAt, true, 2},
      {u"alignat*", teAlignAt, false, 2},
      {u"Bmatrix", teBBMatrix, false, 1},
      {u"gathered", teGather, false, 1},
      {u"displaymath", teEquation, false, 1},
      {u"Matrix", teUnsupported, false, 1},
  };
  for (const EnvironmentCase& c : environments) {
    SCOPED_TRACE(Utf16ToUtf8(c.name));
    EXPECT_EQ(FindTexEnvironment(c.name), c.environment);
    TFunctionRules rules;
    // Rules can be asked for even for teUnsupported, which yields one parameter and no option. The
    // error for an unknown environment comes from reading the text, not from this call.
    GetEnvironmentRules(c.environment, rules);
    EXPECT_EQ(rules.HaveOptions, c.option);
    EXPECT_EQ(rules.ParamCount, c.params);
  }
}

// An infix command splits the group it stands in: the items before it become group 1 and those
// after it group 2 of one commonfrac. Commands with delimiters also put \left and \right around
// it. The split ends at the braces, so c stays outside in {a\over b}c.
TEST(LatexLexer, InfixCommandsAreRewritten) {
  struct Case {
    std::u16string text;
    std::string dump;
    TTexSizeType rule;  // the fraction's size kind (sztDefault: the font's rule)
    // Compared only for a size other than the default. \atop and \choose carry an explicit
    // dimension of 0, which is not the same as sztDefault, where the font decides.
    double ruleValue;
  };
  using enum TTexSizeType;
  const std::string ab = "<1:GROUP[SYMB(a) ]><2:GROUP[SYMB(b) ]>";
  // A point stands for an empty delimiter. When both are points the pair is left out, as for
  // \abovewithdelims..2pt; when one is real both are kept, so .| still gives a \left with a point.
  // The last row shows that \over with nothing around it makes two empty groups and no error.
  const Case cases[] = {
      {u"{a\\over b}c", "GROUP[GROUP[FUNC<commonfrac>[]" + ab + " ] SYMB(c) ]", sztDefault, 0},
      {u"a\\over b", "GROUP[FUNC<commonfrac>[]" + ab + " ]", sztDefault, 0},
      {u"a\\atop b", "GROUP[FUNC<commonfrac>[]" + ab + " ]", sztDimension, 0},
      {u"a\\above 2pt b", "GROUP[FUNC<commonfrac>[]" + ab + " ]", sztDimension, 2},
      {u"a\\choose b", "GROUP[FUNC<left>[] SYMB(() FUNC<commonfrac>[]" + ab + " FUNC<right>[] SYMB()) ]",
       sztDimension, 0},
      {u"a\\brace b", "GROUP[FUNC<left>[] SYMB({) FUNC<commonfrac>[]" + ab + " FUNC<right>[] SYMB(}) ]",
       sztDimension, 0},
      {u"a\\brack b", "GROUP[FUNC<left>[] SYMB([) FUNC<commonfrac>[]" + ab + " FUNC<right>[] SYMB(]) ]",
       sztDimension, 0},
      {u"a\\abovewithdelims..2pt b", "GROUP[FUNC<commonfrac>[]" + ab + " ]", sztDimension, 2},
      {u"a\\abovewithdelims(]1pt b", "GROUP[FUNC<left>[] SYMB(() FUNC<commonfrac>[]" + ab + " FUNC<right>[] SYMB(]) ]",
       sztDimension, 1},
      {u"a\\atopwithdelims\\langle\\rangle b",
       "GROUP[FUNC<left>[] FUNC<langle>[] FUNC<commonfrac>[]" + ab + " FUNC<right>[] FUNC<rangle>[] ]",
       sztDimension, 0},
      {u"a\\overwithdelims.| b", "GROUP[FUNC<left>[] SYMB(.) FUNC<commonfrac>[]" + ab + " FUNC<right>[] SYMB(|) ]",
       sztDefault, 0},
      {u"\\over", "GROUP[FUNC<commonfrac>[]<1:GROUP[]><2:GROUP[]> ]", sztDefault, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    auto g = Lex(c.text);
    EXPECT_EQ(Utf16ToUtf8(Dump(*g)), c.dump);
    // The group that should own the fraction: the whole formula, or the first item when the text
    // opens with a brace, since the rewrite then happens inside that inner group.
    const TParserGroup* holder = g.get();
    if (c.text[0] == u'{') holder = dynamic_cast<const TParserGroup*>(g->Items()[0].get());
    for (const auto& item : holder->Items()) {
      auto* f = dynamic_cast<const TParserFunction*>(item.get());
      // Skips the delimiter items around the fraction. The dump compared above already requires a
      // fraction to be present, so the loop cannot pass by finding none.
      if (f == nullptr || f->Kind() != TMathFunctionType::mftCommonFrac) continue;
      ASSERT_EQ(f->Sizes().size(), 1u);
      EXPECT_EQ(f->Sizes()[0].SizeType, c.rule);
      if (c.rule != sztDefault) {
        EXPECT_DOUBLE_EQ(f->Sizes()[0].Value, c.ruleValue);
      }
      // The operands are moved out of the holder into new groups, so their owner links must be set
      // anew. Options such as the number style are looked up through the owner, and a stale link
      // would still lead to the old group.
      EXPECT_EQ(f->Group1()->Owner(), holder);
      for (const auto& moved : f->Group1()->Items()) EXPECT_EQ(moved->Owner(), f->Group1());
    }
  }
}

// The degree of \root is everything up to \of, but the radicand is just the one item after it, so
// y stays outside in \root 3\of xy. \buildrel works alike with its \over, which here ends the
// upper part and does not start a fraction.
TEST(LatexLexer, RootAndBuildrelAreRewritten) {
  // A braced radicand is one item and keeps its own group, hence the doubled GROUP[GROUP[SYMB(x) ]
  // ]. A missing degree or radicand gives an empty group, not an error.
  const std::pair<std::u16string, std::string> cases[] = {
      {u"\\root 3\\of xy", "GROUP[FUNC<sqrt>[ ]<1:GROUP[SYMB(x) ]><2:GROUP[NUMBER(3) ]> SYMB(y) ]"},
      {u"a\\root n+1\\of{x}b",
       "GROUP[SYMB(a) FUNC<sqrt>[ ]<1:GROUP[GROUP[SYMB(x) ] ]><2:GROUP[SYMB(n) SYMB(+) NUMBER(1) ]> SYMB(b) ]"},
      {u"\\root\\of x", "GROUP[FUNC<sqrt>[]<1:GROUP[SYMB(x) ]><2:GROUP[]> ]"},
      {u"\\root 3\\of", "GROUP[FUNC<sqrt>[ ]<1:GROUP[]><2:GROUP[NUMBER(3) ]> ]"},
      {u"\\buildrel def\\over =", "GROUP[FUNC<overset>[]<1:GROUP[SYMB(d) SYMB(e) SYMB(f) ]><2:GROUP[SYMB(=) ]> ]"},
      {u"x\\buildrel !\\over = y",
       "GROUP[SYMB(x) FUNC<overset>[]<1:GROUP[SYMB(!) ]><2:GROUP[SYMB(=) ]> SYMB(y) ]"},
  };
  for (const auto& [text, dump] : cases) EXPECT_EQ(DumpText(text), dump) << Utf16ToUtf8(text);

  auto g = Lex(u"a\\root 3\\of x");
  const TParserFunction& root = FunctionAt(*g, 1);
  EXPECT_EQ(root.Kind(), TMathFunctionType::mftSqrt);
  // The new function takes the place of \root, position 2 after the a, so later messages point at
  // what was typed.
  EXPECT_EQ(root.Position(), 2);
  // The degree counts as an option although no brackets were written, which makes the node look
  // like one read from \sqrt[3]{x}.
  EXPECT_TRUE(root.HaveOption());
}

// Checks the identifier, the exact message and the position of each failure.
TEST(LatexLexer, Errors) {
  struct Case {
    std::u16string text;
    TMathErrorId id;
    std::string message;
    // What it points to depends on the error. A missing brace gives the last unit read (4 in
    // x^{2), too few parameters the function's backslash, a bad value the brace or bracket that
    // opens it, and a second infix command the start of its group's content: 5 in {a}{b\over
    // c\atop d}.
    int32_t position;
  };
  using enum TMathErrorId;
  // Values out of range are handled in two ways. Large indents and column counts are cut to a
  // limit, but a dimension such as 99999999999999pt is refused. Character codes must be above 0,
  // at most 0x10FFFF and no surrogate, so xD800, xDFFF and x110000 fail. A zero count is refused
  // for \toggle, alignat and *{0}{c}.
  const Case cases[] = {
      {u"x^{2", meBraceDoNotClose, "\"}\" expected", 4},
      {u"{{x}", meBraceDoNotClose, "\"}\" expected", 4},
      {u"\\sqrt{x", meBraceDoNotClose, "\"}\" expected", 7},
      {u"\\frac{1}{2", meBraceDoNotClose, "\"}\" expected", 10},
      {u"{a\\frac{1}{2}", meBraceDoNotClose, "\"}\" expected", 13},
      {u"\\sqrt[3", meBrace2DoNotClose, "\"]\" expected", 7},
      {u"\\begin{matrix}a", meEnvEndNotFound, "End of environment \"matrix\" required", 14},
      {u"\\begin{matrix}\\begin{matrix}\\end{matrix}", meEnvEndNotFound, "End of environment \"matrix\" required", 14},
      {u"\\verb|ab", meVerbEndDoNotFound, "End of \\verb command required", 6},
      {u"\\frac{a}", meInvalidParameters, "Invalid parameters count (1 found, 2 required) in function \"frac\"", 1},
      {u"x+\\frac{1}", meInvalidParameters, "Invalid parameters count (1 found, 2 required) in function \"frac\"", 3},
      {u"\\frac12", meInvalidParameters, "Invalid parameters count (1 found, 2 required) in function \"frac\"", 1},
      {u"\\rule{1em}", meInvalidParameters, "Invalid parameters count (1 found, 2 required) in function \"rule\"", 1},
      {u"\\verb", meInvalidParameters, "Invalid parameters count (0 found, 1 required) in function \"verb\"", 1},
      {u"\\begin{array}", meInvalidParameters,
       "Invalid parameters count (1 found, 2 required) in function \"begin\"", 1},
      {u"\\frac{1}{\\frac{2}}", meInvalidParameters,
       "Invalid parameters count (1 found, 2 required) in function \"frac\"", 10},
      {u"\\nosuchcommand", meInvalidFunction, "Invalid function \"nosuchcommand\"", 1},
      {u"a\\", meInvalidFunction, "Invalid function \"\"", 2},
      {u"\\frac\\sqrt{x}{y}", meInvalidFunction, "Invalid function \"sqrt\"", 6},
      {u"\\sqrt[3][4]{x}", meOnlyOneOptionAllowed, "Only one option parameter is allowed", 9},
      {u"\\root 3 x", meOfCommandForRootNotFound, "Command \\root requires \\of command after", 5},
      {u"x\\of y", meOfFuncWithoutRoot, "Command \\of allowed only after \\root command", 4},
      {u"\\buildrel a b", meOverForBuildRelNotFound, "Command \\buildrel requires \\over command after", 9},
      {u"a\\over b\\over c", meOnlyOneInfixInGroup, "Can be only one infix operator in group", 1},
      {u"{a}{b\\over c\\atop d}", meOnlyOneInfixInGroup, "Can be only one infix operator in group", 5},
      {u"\\frac{a}{b\\over c\\over d}", meOnlyOneInfixInGroup, "Can be only one infix operator in group", 10},
      {u"\\root a\\over b\\of x", meOnlyOneInfixInGroup, "Can be only one infix operator in group", 1},
      {u"\\root 3\\of x\\over y", meOnlyOneInfixInGroup, "Can be only one infix operator in group", 1},
      {u"\\begin{foo}", meEnvUnsupported, "Environment \"foo\" is not supported", 11},
      {u"\\end{matrix}", meEnvEndFound, "Unexpected end of environment \"matrix\" found", 12},
      {u"a\\end{matrix}", meEnvEndFound, "Unexpected end of environment \"matrix\" found", 13},
      {u"\\kern2", meInvalidDimensionFormat,
       "Invalid dimension format (<value><unit> or <value><\\const> required)", 6},
      {u"\\kern x", meInvalidDimensionFormat,
       "Invalid dimension format (<value><unit> or <value><\\const> required)", 6},
      {u"\\kern 99999999999999pt", meInvalidDimensionFormat,
       "Invalid dimension format (<value><unit> or <value><\\const> required)", 6},
      {u"\\mathsize{\\axisheight}", meInvalidDimensionFormat,
       "Invalid dimension format (<value><unit> or <value><\\const> required)", 10},
      {u"\\abovewithdelims..x", meInvalidDimensionFormat,
       "Invalid dimension format (<value><unit> or <value><\\const> required)", 19},
      {u"\\commonfrac{2x}{1}{a}{b}", meInvalidDimensionFormat,
       "Invalid dimension format (<value><unit> or <value><\\const> required)", 12},
      {u"\\\\[x]", meInvalidDimensionFormat,
       "Invalid dimension format (<value><unit> or <value><\\const> required)", 3},
      {u"\\overwithdelims (", meDelimiterDoNotFound, "Delimiter for infix command required", 18},
      {u"a\\overwithdelims\\foo. b", meInvalidFunction, "Invalid function \"foo\"", 2},
      {u"a\\overwithdelims\\sqrt. b", meIllegalFunction, "This function \"sqrt\" cannot be used here", 2},
      {u"\\color{nosuchcolor}x", meInvalidColor, "Invalid color \"nosuchcolor\"", 7},
      {u"\\color{transparent}x", meInvalidColor, "Invalid color \"transparent\"", 7},
      {u"\\hlinex[nosuch]{1pt}", meInvalidColor, "Invalid color \"nosuch\"", 8},
      {u"\\toggle{a}", meEndToggleDoNotFound, "End of \\toggle command required", 10},
      {u"\\toggle", meEndToggleDoNotFound, "End of \\toggle command required", 7},
      {u"\\fenced{a}", meEndFencedDoNotFound, "End of \\fenced command required", 10},
      {u"\\endtoggle", meEndToggleFound, "Unexpected end of toggle found", 1},
      {u"x\\endfenced", meEndFencedFound, "Unexpected end of fenced found", 2},
      {u"\\code{0}", meInvalidCode, "Invalid character code \"0\"", 6},
      {u"\\code{-65}", meInvalidCode, "Invalid character code \"-65\"", 6},
      {u"\\code{xD800}", meInvalidCode, "Invalid character code \"xD800\"", 6},
      {u"\\code{x110000}", meInvalidCode, "Invalid character code \"x110000\"", 6},
      {u"\\unicode{abc}", meInvalidCode, "Invalid character code \"abc\"", 9},
      {u"\\mathaccent[0]{x}", meInvalidCode, "Invalid character code \"0\"", 12},
      {u"\\stretchstack[xDFFF]{a}{b}", meInvalidCode, "Invalid character code \"xDFFF\"", 14},
      {u"\\boxed[lz]{x}", meInvalidCharInParam, "Unexpected symbol \"z\" in parameter", 7},
      {u"\\smash[x]{a}", meInvalidCharInParam, "Unexpected symbol \"x\" in parameter", 7},
      {u"\\prescript[b]{a}{b}{c}", meInvalidCharInParam, "Unexpected symbol \"b\" in parameter", 11},
      {u"\\begin{array}[q]{c}a\\end{array}", meInvalidCharInParam, "Unexpected symbol \"q\" in parameter", 14},
      {u"\\begin{array}{cx}a\\end{array}", meInvalidCharInParam, "Unexpected symbol \"x\" in parameter", 14},
      {u"\\begin{array}{*{0}{c}}x\\end{array}", mePositiveNumberRequired,
       "Positive number required, but \"0\" found", 14},
      {u"\\begin{alignat}{0}a\\end{alignat}", mePositiveNumberRequired,
       "Positive number required, but \"0\" found", 16},
      {u"\\commonfrac{}{-1}{a}{b}", mePositiveNumberRequired, "Positive number required, but \"-1\" found", 14},
      {u"\\break[-1]", mePositiveNumberRequired, "Positive number required, but \"-1\" found", 7},
      {u"\\toggle[0]{a}\\endtoggle", mePositiveNumberRequired, "Positive number required, but \"0\" found", 8},
      {u"\\columnline{0}{1pt}", mePositiveNumberRequired, "Positive number required, but \"0\" found", 12},
      {u"\\uproot{a}", meNumberRequired, "Number required, but \"a\" found", 8},
      {u"\\matrix[{]{a}", meInvalidChar, "Unexpected symbol \"{\"", 9},
      {u"\\fenced[(\\sqrt]{a}\\endfenced", meIllegalFunction, "This function \"sqrt\" cannot be used here", 14},
      {u"\\fenced[\\nosuch]{a}\\endfenced", meInvalidFunction, "Invalid function \"nosuch\"", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    test::TLexError e = LexError(c.text);
    // The other fields describe an error that was raised, so they are not compared without one. A
    // fatal failure here leaves the test, and the rows after it are not run.
    ASSERT_TRUE(e.Raised);
    EXPECT_EQ(e.Id, c.id);
    EXPECT_EQ(e.Message, c.message);
    EXPECT_EQ(e.Position, c.position);
  }
}

// The caller's group is filled item by item, so a and b survive the exception. The failing \frac
// is not added, which means no half-built function is left in the tree.
TEST(LatexLexer, AGroupKeepsWhatWasReadBeforeAnError) {
  auto g = std::make_unique<TParserGroup>(nullptr, 0);
  EXPECT_THROW(TParserGroup::ParseExpression(u"ab\\frac{1}", g.get()), EMathParserException);
  EXPECT_EQ(Utf16ToUtf8(g->AsString()), "GROUP[SYMB(a) SYMB(b) ]");
}

// Subgroups and parameters follow the settings of the group that owns them, so options are set on
// the root before the text is read.
TEST(LatexLexer, OptionsComeFromTheOwner) {
  auto top = std::make_unique<TParserGroup>(nullptr, 0);
  EXPECT_TRUE(top->ReplaceEnitities());
  EXPECT_FALSE(top->TexStyleNumberParse());
  // By default some ASCII characters become their mathematical forms: the hyphen a minus sign, the
  // apostrophe a prime and the asterisk an operator. Characters without such a form, like the
  // plus, come back unchanged, and with replacement off so does the hyphen.
  EXPECT_EQ(top->ReplaceAsciiChar(u'-'), 0x2212u);
  EXPECT_EQ(top->ReplaceAsciiChar(u'\''), 0x2032u);
  EXPECT_EQ(top->ReplaceAsciiChar(u'*'), 0x2217u);
  EXPECT_EQ(top->ReplaceAsciiChar(u'+'), static_cast<uint32_t>(u'+'));
  top->SetReplaceEnitities(false);
  top->SetTexStyleNumberParse(true);
  EXPECT_EQ(top->ReplaceAsciiChar(u'-'), static_cast<uint32_t>(u'-'));
  TParserGroup::ParseExpression(u"{12}\\frac{34}5", top.get());
  auto* inner = dynamic_cast<const TParserGroup*>(top->Items()[0].get());
  ASSERT_NE(inner, nullptr);
  EXPECT_FALSE(inner->ReplaceEnitities());
  // With TeX-style numbers on, 12 is read as two digits. The count of 2 here and in the numerator
  // 34 shows that the root's setting reached both a plain group and a function's parameter.
  EXPECT_EQ(inner->Items().size(), 2u);
  EXPECT_EQ(FunctionAt(*top, 1).Group1()->Items().size(), 2u);
}

// IsMatrixItem tells cell and row control apart from content and reports its kind through the
// argument. A number and a group have code 0, and the group {&} is no matrix item, because braces
// hide the alignment point inside them.
TEST(LatexLexer, MatrixItemsAndCodePoints) {
  struct Case {
    std::u16string text;
    bool item;
    // Compared only when item is true; in the rows with false it is a filler.
    TMatrixItemType type;
    uint32_t code;
  };
  using enum TMatrixItemType;
  const Case cases[] = {
      {u"&", true, mitAlignPoint, u'&'},
      {u"\\\\", true, mitNextRow, 0},
      {u"\\cr", true, mitNextRow, 0},
      {u"\\setmatrixprop{1pt}{2pt}{3pt}{4pt}", true, mitSetMatrixProps, 0},
      {u"\\rowshift2pt", true, mitSetRowShift, 0},
      {u"\\linethick1pt", true, mitSetLineThickness, 0},
      {u"\\evencolspacing1pt", true, mitSetEvenHorzGap, 0},
      {u"\\displaymatrix", true, mitDisplayStyle, 0},
      {u"\\scriptscriptmatrix", true, mitScriptScriptStyle, 0},
      {u"\\oddevencolspacing", true, mitOddEvenColSpacing, 0},
      {u"\\hline", true, mitAddSolidLine, 0},
      {u"\\hdotline", true, mitAddDotLine, 0},
      {u"\\hdashlinex{1pt}", true, mitAddDashLineEx, 0},
      {u"\\columnline{2}{1pt}", true, mitColumnLineEx, 0},
      {u"\\shoveright", true, mitShoveRight, 0},
      {u"\\hideplaceholders", true, mitHidePlaceholders, 0},
      {u"x", false, mitAlignPoint, u'x'},
      {u"\\alpha", false, mitAlignPoint, 0x03B1},
      {u"\\cdots", false, mitAlignPoint, 0x22EF},
      {u"\\langle", false, mitAlignPoint, 0x27E8},
      {u"7", false, mitAlignPoint, 0},
      {u"{&}", false, mitAlignPoint, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    auto g = Lex(c.text);
    // One item also proves that a command consumed its arguments: the 2pt of \rowshift2pt must not
    // be left over as content.
    ASSERT_EQ(g->Items().size(), 1u);
    // Starts with a kind that no row expects, so a call that returns true without setting it would
    // be noticed.
    TMatrixItemType type = mitShowPlaceholders;
    EXPECT_EQ(g->Items()[0]->IsMatrixItem(type), c.item);
    if (c.item) {
      EXPECT_EQ(type, c.type);
    }
    EXPECT_EQ(g->Items()[0]->GetChar(), c.code);
  }
}

// Option strings are read into a flat list of code points, not a tree. Commands are reduced to
// their character, so \langle gives 0x27E8 and \code{x41} gives 0x41; blanks and comments vanish,
// and a surrogate pair becomes one entry.
TEST(LatexLexer, OptionStrings) {
  EXPECT_EQ(TParserGroup::ParseStringExpression(nullptr, u"()|", 0), (std::vector<uint32_t>{0x28, 0x29, 0x7C}));
  EXPECT_EQ(TParserGroup::ParseStringExpression(nullptr, u" \\langle %x\n\\code{x41}\\cdots\U0001D465", 0),
            (std::vector<uint32_t>{0x27E8, 0x41, 0x22EF, 0x1D465}));
  auto g = Lex(u"\\fenced[(\\}n|]{a}{b}\\endfenced\\matrix[\\{.]{x}");
  // The escaped brace is one delimiter and does not upset the search for the closing bracket. A
  // bare one is refused, as \matrix[{]{a} shows in the Errors test.
  EXPECT_EQ(FunctionAt(*g, 0).Options(), (std::vector<uint32_t>{u'(', u'}', u'n', u'|'}));
  EXPECT_EQ(FunctionAt(*g, 0).Groups().size(), 2u);
  EXPECT_EQ(FunctionAt(*g, 1).Options(), (std::vector<uint32_t>{u'{', u'.'}));
  try {
    TParserGroup::ParseStringExpression(nullptr, u"a]", 10);
    FAIL();
  } catch (const EMathParserException& e) {
    EXPECT_EQ(e.ErrorId(), TMathErrorId::meInvalidChar);
    // The last argument is the number of units before the string in the whole text. The bracket is
    // the second unit of a string that follows ten others, hence 12.
    EXPECT_EQ(e.Position(), 12);
  }
}

// A style string may hold characters, numbers and commands that stand for a character. Functions
// with arguments such as \sqrt and bare braces are refused, while the escaped brace is accepted.
TEST(LatexLexer, StyleStrings) {
  auto top = std::make_unique<TParserGroup>(nullptr, 0);
  auto style = TParserGroup::ParseStyleExpression(top.get(), u"\\alpha 2x\\{", 5);
  EXPECT_EQ(Utf16ToUtf8(style->AsString()), "GROUP[FUNC<alpha>[] NUMBER(2) SYMB(x) FUNC<{>[] ]");
  // The 2 is unit 8 of the string, since \alpha and the blank take seven, and the offset of 5
  // makes it 13. The error positions below shift in the same way: \sqrt at unit 1 is reported at
  // 6.
  EXPECT_EQ(style->Items()[1]->Position(), 13);
  // The result is owned by the caller's pointer, but its owner link leads to the given group, from
  // which it can take its options.
  EXPECT_EQ(style->Owner(), top.get());
  struct Case {
    std::u16string text;
    TMathErrorId id;
    int32_t position;
  };
  const Case cases[] = {
      {u"\\sqrt", TMathErrorId::meIllegalFunction, 6},
      {u"a\\nosuch", TMathErrorId::meInvalidFunction, 7},
      {u"ab{", TMathErrorId::meInvalidChar, 8},
  };
  for (const Case& c : cases) {
    try {
      TParserGroup::ParseStyleExpression(top.get(), c.text, 5);
      // A failure that does not end the test, so the remaining rows still run when one text is
      // wrongly accepted.
      ADD_FAILURE() << Utf16ToUtf8(c.text);
    } catch (const EMathParserException& e) {
      EXPECT_EQ(e.ErrorId(), c.id);
      EXPECT_EQ(e.Position(), c.position);
    }
  }
}

TEST(LatexLexer, RootShiftsLeaveTheDegree) {
  auto g = Lex(u"\\sqrt[\\uproot{3}n{\\leftroot{-6}}\\leftrootex{2pt}\\leftroot{15}]{x}");
  // The pointer is not const although the function is reached through a const reference: the call
  // below changes the degree in place.
  TParserGroup* degree = FunctionAt(*g, 0).Group2();
  ASSERT_NE(degree, nullptr);
  bool wasUp = false;
  bool wasLeft = false;
  TTeXSize up = TTeXSize::GetSize(0, TSizeDimension::sdEm);
  TTeXSize left = up;
  // Takes the shift commands out of the degree, also from subgroups, and adds their values to the
  // sizes passed in, which therefore start at zero. The subgroup that held a shift stays behind
  // empty.
  degree->ExtractRootShifts(wasUp, wasLeft, up, left);
  EXPECT_EQ(Utf16ToUtf8(Dump(*degree)), "GROUP[SYMB(n) GROUP[] ]");
  EXPECT_FALSE(wasUp);
  EXPECT_TRUE(wasLeft);
  // The plain commands count in fifteenths of an em: 3 / 15 = 0.2, and the 15 of \leftroot is one
  // whole em.
  EXPECT_DOUBLE_EQ(up.Value, 0.2);
  EXPECT_EQ(up.Dimension, TSizeDimension::sdEm);
  // The later \leftroot{15} is met first and adds 1 em before \leftrootex sets 2 pt; the
  // \leftroot{-6} in the sub-group comes after and adds nothing.
  EXPECT_DOUBLE_EQ(left.Value, 2);
  EXPECT_EQ(left.Dimension, TSizeDimension::sdPoint);
}

// Nesting deeper than the limit, and huge inputs, fail with a message in bounded time.
TEST(LatexLimits, NestedGroups) {
  // Builds depth openings, one x and depth closings, so the text is well formed and depth is the
  // only thing that can make it fail.
  auto nested = [](int depth, std::u16string_view open, std::u16string_view close) {
    std::u16string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += u"x";
    for (int i = 0; i < depth; ++i) s += close;
    return s;
  };
  // The limit itself is still allowed; one level more is the first to be refused.
  EXPECT_NO_THROW(Lex(nested(kMaxLatexNestingDepth, u"{", u"}")));
  test::TLexError e = LexError(nested(kMaxLatexNestingDepth + 1, u"{", u"}"));
  EXPECT_EQ(e.Id, TMathErrorId::meNestedTooDeeply);
  EXPECT_EQ(e.Message, "Formula is nested too deeply");
  // Each level is one brace wide, so the position is that of the first brace beyond the limit.
  EXPECT_EQ(e.Position, kMaxLatexNestingDepth + 1);

  // Each level below the limit reads its text once more: 100000 levels cost the limit times
  // the input, no more.
  for (int depth : {10000, 100000}) {
    e = LexError(nested(depth, u"{", u"}"));
    EXPECT_EQ(e.Id, TMathErrorId::meNestedTooDeeply);
    e = LexError(nested(depth, u"\\sqrt{", u"}"));
    EXPECT_EQ(e.Id, TMathErrorId::meNestedTooDeeply);
    // The opening \sqrt{ is six units long and its brace is the last of them, so the brace of
    // level n stands at 6n.
    EXPECT_EQ(e.Position, 6 * (kMaxLatexNestingDepth + 1));
  }
  struct Construct {
    std::u16string_view open, close;
    // Defaults to the nesting error; a row names another only when a different limit is reached
    // first.
    TMathErrorId id = TMathErrorId::meNestedTooDeeply;
  };
  const Construct constructs[] = {
      {u"\\frac{", u"}{y}"},
      {u"\\sqrt[", u"]{y}"},
      {u"\\begin{matrix}", u"\\end{matrix}"},
      {u"\\toggle{", u"}\\endtoggle"},
      {u"\\fenced{", u"}\\endfenced"},
      // Macro calls nested this deep meet the macro limit before the nesting limit.
      {u"\\binom{", u"}{y}", TMathErrorId::meMacroExpansionTooLarge},
  };
  for (const Construct& c : constructs) {
    SCOPED_TRACE(Utf16ToUtf8(c.open));
    e = LexError(nested(10000, c.open, c.close));
    EXPECT_EQ(e.Id, c.id);
  }
  // The search for the closing brace comes before the descent into the group, so a million
  // unclosed braces are reported as a missing brace at the end of the text and not as nesting.
  e = LexError(std::u16string(1000000, u'{'));
  EXPECT_EQ(e.Id, TMathErrorId::meBraceDoNotClose);
  EXPECT_EQ(e.Position, 1000000);
}

TEST(LatexLimits, BuiltInMacrosAreBounded) {
  // Every \pmb doubles its argument: forty of them would expand to 2^40 copies.
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"\\pmb{";
  text += u"x";
  for (int i = 0; i < 40; ++i) text += u"}";
  test::TLexError e = LexError(text);
  // The expansion has to be stopped while it grows: checking the size afterwards would already
  // need the memory and time that the limit is there to save.
  EXPECT_EQ(e.Id, TMathErrorId::meMacroExpansionTooLarge);
  EXPECT_EQ(e.Message, "Macro expansion is too large");

  // Three levels make 2^3 = 8 copies of x, which shows that the limit leaves ordinary nesting of
  // macros alone.
  EXPECT_NO_THROW(Lex(u"\\pmb{\\pmb{\\pmb{x}}}"));
}

}  // namespace
}  // namespace formulant
