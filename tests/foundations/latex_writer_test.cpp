/*
 * Pins the exact words the LaTeX writer gives for enum values, characters and accents in the
 * native, classic and MathJax dialects. Most tests run a table through one writer function, then
 * hand native words to ExpectCommand, which looks them up in the reader's dictionary, so that what
 * is written reads back as the same kind and ordinal. The character and accent tests follow the
 * choice between a name, a class wrapper and a hexadecimal code form. Classic mode also fills
 * string lists with packages and definitions; within a test these carry over from call to call, so
 * the order of calls matters there.
 */
#include "foundations/writers/latex_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "foundations/tables/classic_symbol_fonts.h"
#include "foundations/tables/math_functions.h"
#include "foundations/writers/classic_fallback_font.h"
#include "foundations/text/unicode.h"

namespace formulant {
namespace {

using enum TLatexCompartibleMode;

constexpr TLatexCompartibleMode kModes[] = {lcmNative, lcmClassic, lcmMathJax};
// A value that is none of the three dialects. The functions asked with it must answer with an
// empty string.
const auto kBadMode = static_cast<TLatexCompartibleMode>(7);

// A word of the native dialect is a command that the reader knows, of the given kind and
// ordinal: the command dictionary is the independent record of those names.
void ExpectCommand(std::u16string_view word, TMathFunctionType type, int32_t ordinal) {
  // The size is tested before the first character is read and before the backslash is cut off
  // below. A failed ASSERT leaves only this helper, so the calling test goes on with its next
  // word.
  ASSERT_TRUE(word.size() > 1 && word[0] == u'\\') << Utf16ToUtf8(word);
  // Starts at -1 so that a lookup which leaves it untouched cannot pass for ordinal 0, which is a
  // real value for several kinds.
  int32_t found = -1;
  EXPECT_EQ(FindMathFunction(word.substr(1), found), type) << Utf16ToUtf8(word);
  EXPECT_EQ(found, ordinal) << Utf16ToUtf8(word);
}

// Styles, alignment and sizes ---------------------------------------------------------

TEST(LatexWriter, MathStyleToLatex) {
  using enum TMathStyle;
  struct Case {
    TMathStyle Style;
    std::u16string Native, Other;  // classic and MathJax write the same
  };
  // Cramping is written only natively, as a second command after the style. The other dialects
  // drop it, so msTextStyle and msTextStyleCramped both come out as \textstyle there.
  const Case cases[] = {
      {msDisplayStyle, u"\\displaystyle", u"\\displaystyle"},
      {msDisplayStyleCramped, u"\\displaystyle\\cramped", u"\\displaystyle"},
      {msTextStyle, u"\\textstyle", u"\\textstyle"},
      {msTextStyleCramped, u"\\textstyle\\cramped", u"\\textstyle"},
      {msScriptStyle, u"\\scriptstyle", u"\\scriptstyle"},
      {msScriptStyleCramped, u"\\scriptstyle\\cramped", u"\\scriptstyle"},
      {msScriptScriptStyle, u"\\scriptscriptstyle", u"\\scriptscriptstyle"},
      {msScriptScriptStyleCramped, u"\\scriptscriptstyle\\cramped", u"\\scriptscriptstyle"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathStyleToLatex(c.Style, lcmNative), c.Native);
    EXPECT_EQ(MathStyleToLatex(c.Style, lcmClassic), c.Other);
    EXPECT_EQ(MathStyleToLatex(c.Style, lcmMathJax), c.Other);
  }
  // A style or a dialect outside the known values gives no text, so a caller can append the result
  // without a check.
  EXPECT_EQ(MathStyleToLatex(static_cast<TMathStyle>(8), lcmNative), u"");
  EXPECT_EQ(MathStyleToLatex(msTextStyle, kBadMode), u"");
}

TEST(LatexWriter, AtomAlignToLatex) {
  // The position in the array is the enum value and also the ordinal the reader returns, so the
  // words must stay in the order of TAtomAlign.
  const std::u16string words[] = {u"\\aligndefault", u"\\alignleft", u"\\aligncenter", u"\\alignright"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(AtomAlignToLatex(static_cast<TAtomAlign>(i)), words[i]);
    ExpectCommand(words[i], TMathFunctionType::mftAlign, i);
  }
  EXPECT_EQ(AtomAlignToLatex(static_cast<TAtomAlign>(4)), u"");
}

TEST(LatexWriter, MathSizeToLatexNamedSizes) {
  using enum TMathSize;
  struct Case {
    TMathSize Size;
    std::u16string Native, Classic, MathJax;
  };
  // Two sizes have names of their own only in some dialects and fall back to a neighbour
  // elsewhere: msFontScript is \scriptfontsize natively and \scriptsize in the others,
  // msFontScriptScript becomes \tiny in classic mode alone.
  const Case cases[] = {
      {msTiny1, u"\\tiny", u"\\tiny", u"\\tiny"},
      {msFontScriptScript, u"\\scriptscriptsize", u"\\tiny", u"\\scriptscriptsize"},
      {msTiny2, u"\\Tiny", u"\\Tiny", u"\\Tiny"},
      {msScript, u"\\scriptsize", u"\\scriptsize", u"\\scriptsize"},
      {msFontScript, u"\\scriptfontsize", u"\\scriptsize", u"\\scriptsize"},
      {msSmall, u"\\small", u"\\small", u"\\small"},
      {msFootnote, u"\\footnotesize", u"\\footnotesize", u"\\footnotesize"},
      {msNormal, u"\\normalsize", u"\\normalsize", u"\\normalsize"},
      {msLarge1, u"\\large", u"\\large", u"\\large"},
      {msLarge2, u"\\Large", u"\\Large", u"\\Large"},
      {msLarge3, u"\\LARGE", u"\\LARGE", u"\\LARGE"},
      {msHuge1, u"\\huge", u"\\huge", u"\\huge"},
      {msHuge2, u"\\Huge", u"\\Huge", u"\\Huge"},
  };
  // Named sizes must ignore this argument. It holds a real length, 3 em, instead of an empty one,
  // so that a function that used it would be likely to give another word.
  const TMathSizeEx unused = TMathSizeEx::GetSizeEx(3, TSizeDimension::sdEm);
  for (const Case& c : cases) {
    EXPECT_EQ(MathSizeToLatex(c.Size, unused, lcmNative), c.Native);
    EXPECT_EQ(MathSizeToLatex(c.Size, unused, lcmClassic), c.Classic);
    EXPECT_EQ(MathSizeToLatex(c.Size, unused, lcmMathJax), c.MathJax);
    ExpectCommand(c.Native, TMathFunctionType::mftMathSize, static_cast<int32_t>(c.Size));
  }
}

TEST(LatexWriter, MathSizeToLatexCustomSize) {
  struct Case {
    TMathSizeEx Size;
    TLatexCompartibleMode Mode;
    std::u16string Expected;
  };
  // Native text keeps the number and its unit. The other dialects have no free size here and take
  // the named size nearest in ems; a length past the largest name stays at that name, as 1 in =
  // 72.27 pt = 7.227 em gives \Huge.
  const Case cases[] = {
      {{1.2, TSizeDimension::sdEm}, lcmNative, u"\\mathsize 1.2em"},
      {{1.2, TSizeDimension::sdEm}, lcmMathJax, u"\\large"},
      {{1.2, TSizeDimension::sdEm}, lcmClassic, u"\\large"},
      {{2.5, TSizeDimension::sdPoint}, lcmNative, u"\\mathsize 2.5pt"},
      // A length by its ems at a base of 10 pt: 0.25, 1.4, 1.2, 7.227 and 2.007 em.
      {{2.5, TSizeDimension::sdPoint}, lcmClassic, u"\\tiny"},
      {{14, TSizeDimension::sdPoint}, lcmClassic, u"\\Large"},
      {{12, TSizeDimension::sdPoint}, lcmMathJax, u"\\large"},
      {{1, TSizeDimension::sdInch}, lcmClassic, u"\\Huge"},
      {{20, TSizeDimension::sdBigPoint}, lcmMathJax, u"\\huge"},
      {{0.6, TSizeDimension::sdEm}, lcmClassic, u"\\Tiny"},           // the nearest is msTiny2
      {{0.6, TSizeDimension::sdEm}, lcmMathJax, u"\\Tiny"},
      {{9, TSizeDimension::sdMu}, lcmMathJax, u"\\tiny"},             // 0.5 em
  };
  for (const Case& c : cases) EXPECT_EQ(MathSizeToLatex(TMathSize::msCustom, c.Size, c.Mode), c.Expected);
  // A size outside the enum and an unknown dialect both give nothing, even with a default custom
  // size.
  EXPECT_EQ(MathSizeToLatex(static_cast<TMathSize>(14), {}, lcmNative), u"");
  EXPECT_EQ(MathSizeToLatex(TMathSize::msNormal, {}, kBadMode), u"");
}

TEST(LatexWriter, SizeDimensionToLatex) {
  // Listed in the order of TSizeDimension, since the loop turns the index into the enum value; 13
  // is the first value past the list.
  const std::u16string units[] = {u"pt", u"pc", u"in", u"bp", u"cm", u"mm", u"dd",
                                  u"cc", u"sp", u"ex", u"em", u"mu", u"px"};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(SizeDimensionToLatex(static_cast<TSizeDimension>(i)), units[i]);
  EXPECT_EQ(SizeDimensionToLatex(static_cast<TSizeDimension>(13)), u"");
}

TEST(LatexWriter, SizeNamesAreCommandsTheReaderKnows) {
  // No words are listed here: the reader's dictionary alone decides whether a name is right. The
  // first loop follows kMathConstCount and so takes in a new constant by itself, while the 5 of
  // the second must be raised by hand.
  for (int i = 0; i < kMathConstCount; ++i)
    ExpectCommand(MathConstToLatex(static_cast<TMathConst>(i)), TMathFunctionType::mftSizeEntity, i);
  for (int i = 0; i < 5; ++i)
    ExpectCommand(RelativeSizeToLatex(static_cast<TRelativeSize>(i)), TMathFunctionType::mftRelativeEntity, i);
}

// Atom classes and alphabets ----------------------------------------------------------

TEST(LatexWriter, AtomClassToLatex) {
  // Indexed by the value of TMathAtomClass. The two empty words are classes without a command;
  // CharToLatex writes a character of such a class without a wrapper, as the macFence and macSpace
  // rows further down show.
  const std::u16string words[] = {u"\\mathord",   u"\\mathop",    u"\\mathbin",   u"\\mathrel", u"\\mathopen",
                                  u"",            u"\\mathclose", u"\\mathpunct", u"\\mathinner", u""};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(AtomClassToLatex(static_cast<TMathAtomClass>(i)), words[i]);
    if (!words[i].empty()) ExpectCommand(words[i], TMathFunctionType::mftClassEntities, i);
  }
  EXPECT_EQ(AtomClassToLatex(static_cast<TMathAtomClass>(10)), u"");
}

TEST(LatexWriter, MathVariantToLatex) {
  using enum TMathVariant;
  struct Case {
    TMathVariant Variant;
    // Expected from MathVariantToLatexPlain and, with both flags cleared, from MathVariantToLatex
    // in the native and classic dialects.
    std::u16string Plain;
    std::u16string MathJax;
    // Set when the returned text has opened a group that it does not close. For mvBoldItalic it is
    // \mathit{\boldsymbol, so after the argument the caller owes one more closing brace.
    bool MathJaxExtraBrace;
    // Set for the two variants written with \mmlToken, whose text already holds the element name
    // passed in, here mi, and the variant as an attribute.
    bool MathJaxComplete;
  };
  const Case cases[] = {
      {mvDefault, u"", u"", false, false},
      {mvDefaultBold, u"\\boldsymbol", u"\\boldsymbol", false, false},
      {mvNormal, u"\\mathrm", u"\\mathrm", false, false},
      {mvBold, u"\\mathbf", u"\\mathbf", false, false},
      {mvItalic, u"\\mathit", u"\\mathit", false, false},
      {mvBoldItalic, u"\\mathbfit", u"\\mathit{\\boldsymbol", true, false},
      {mvDoubleStruck, u"\\mathbb", u"\\mathbb", false, false},
      {mvBoldFraktur, u"\\mathbffrak", u"\\mathfrak{\\boldsymbol", true, false},
      {mvScript, u"\\mathscr", u"\\mathscr", false, false},
      {mvBoldScript, u"\\mathbfscr", u"\\mathscr{\\boldsymbol", true, false},
      {mvFraktur, u"\\mathfrak", u"\\mathfrak", false, false},
      {mvSansSerif, u"\\mathsf", u"\\mathsf", false, false},
      {mvBoldSansSerif, u"\\mathbfsf", u"\\mathsf{\\boldsymbol", true, false},
      {mvSansSerifItalic, u"\\mathsfit", u"\\mmlToken{mi}[mathvariant=\"sans-serif-italic\"]", false, true},
      {mvSansSerifBoldItalic, u"\\mathbfsfit", u"\\mmlToken{mi}[mathvariant=\"sans-serif-bold-italic\"]", false,
       true},
      {mvMonospace, u"\\mathtt", u"\\mathtt", false, false},
  };
  for (const Case& c : cases) {
    const int ordinal = static_cast<int>(c.Variant);
    EXPECT_EQ(MathVariantToLatexPlain(c.Variant), c.Plain) << ordinal;
    for (auto mode : {lcmNative, lcmClassic}) {
      // Both flags start as true, so the checks below pass only if the function clears them itself
      // and does not just leave them alone.
      bool complete = true, extraBrace = true;
      EXPECT_EQ(MathVariantToLatex(c.Variant, mode, u"mi", complete, extraBrace), c.Plain) << ordinal;
      EXPECT_FALSE(complete);
      EXPECT_FALSE(extraBrace);
    }
    // Each flag starts as the opposite of what is expected; a call that forgets to set one fails
    // for that row, whichever value the row wants.
    bool complete = !c.MathJaxComplete, extraBrace = !c.MathJaxExtraBrace;
    EXPECT_EQ(MathVariantToLatex(c.Variant, lcmMathJax, u"mi", complete, extraBrace), c.MathJax) << ordinal;
    EXPECT_EQ(complete, c.MathJaxComplete) << ordinal;
    EXPECT_EQ(extraBrace, c.MathJaxExtraBrace) << ordinal;
    // mvDefault writes nothing, so there is no command to look up for it.
    if (!c.Plain.empty()) ExpectCommand(c.Plain, TMathFunctionType::mftWriteStyle, ordinal);
  }
  EXPECT_EQ(MathVariantToLatexPlain(static_cast<TMathVariant>(16)), u"");
}

// Breaks and delimiters ---------------------------------------------------------------

TEST(LatexWriter, LineBreakToLatex) {
  using enum TLineBreakType;
  // By style: auto, before, after, duplicate, none.
  struct Case {
    TLineBreakType Type;
    std::u16string Words[5];
  };
  // \nobreak does not depend on the style and is written even for style none, where the other
  // three types give nothing.
  const Case cases[] = {
      {lbtAuto, {u"", u"\\autobreakbefore", u"\\autobreakafter", u"\\autobreakdup", u""}},
      {lbtNoBreak, {u"\\nobreak", u"\\nobreak", u"\\nobreak", u"\\nobreak", u"\\nobreak"}},
      {lbtNewLine, {u"\\breakauto", u"\\breakbefore", u"\\breakafter", u"\\breakdup", u""}},
      {lbtSoftBreak, {u"\\softbreakauto", u"\\softbreakbefore", u"\\softbreakafter", u"\\softbreakdup", u""}},
  };
  for (const Case& c : cases) {
    const int type = static_cast<int>(c.Type);
    // The words of the other types carry their style, so the reader can tell them apart:
    // \breakafter, style 2, reads back as its type + 200. \nobreak is a single word for five
    // styles and so has a single ordinal, 1.
    for (int style = 0; style < 5; ++style) {
      const std::u16string& word = c.Words[style];
      const auto breakStyle = static_cast<TLineBreakStyle>(style);
      EXPECT_EQ(LineBreakToLatex(c.Type, breakStyle, 0), word) << type << " " << style;
      // The last argument shows only when it is above zero; 0 and -2 both leave the bare word.
      EXPECT_EQ(LineBreakToLatex(c.Type, breakStyle, -2), word);
      // The bracket belongs to the command: with 12, \breakafter becomes \breakafter[12], but a
      // combination without a word must not leave a stray [12] in the text.
      EXPECT_EQ(LineBreakToLatex(c.Type, breakStyle, 12), word.empty() ? u"" : word + u"[12]");
      // The reader keeps type and style in one ordinal, type + 100 * style.
      if (!word.empty())
        ExpectCommand(word, TMathFunctionType::mftBreakProp, c.Type == lbtNoBreak ? 1 : type + 100 * style);
    }
  }
  // An unknown style gives nothing even though the number, 3, is one that would be written.
  EXPECT_EQ(LineBreakToLatex(lbtNewLine, static_cast<TLineBreakStyle>(5), 3), u"");
}

TEST(LatexWriter, DelimiterClassToLatex) {
  using enum TDelimiterClass;
  // "(" is a delimiter character, "a" is not: outside the native dialect the command then
  // takes the null delimiter.
  struct Case {
    TDelimiterClass Class;
    uint32_t Code;
    std::u16string Native, Other;
  };
  // \left, \middle and \right take what follows as their delimiter, so the dot keeps a letter from
  // being taken for one. Code 0 counts as no delimiter. With dcNotDefine there is no command and
  // therefore no dot either.
  const Case cases[] = {
      {dcNotDefine, U'(', u"", u""},       {dcNotDefine, U'a', u"", u""},
      {dcLeft, U'(', u"\\left", u"\\left"}, {dcLeft, U'a', u"\\left", u"\\left."},
      {dcMiddle, U'|', u"\\middle", u"\\middle"}, {dcMiddle, U'a', u"\\middle", u"\\middle."},
      {dcRight, U')', u"\\right", u"\\right"}, {dcRight, 0, u"\\right", u"\\right."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DelimiterClassToLatex(c.Class, c.Code, lcmNative), c.Native);
    EXPECT_EQ(DelimiterClassToLatex(c.Class, c.Code, lcmClassic), c.Other);
    EXPECT_EQ(DelimiterClassToLatex(c.Class, c.Code, lcmMathJax), c.Other);
  }
  // Starts at 1 because class 0, dcNotDefine, has no word to look up.
  for (int i = 1; i < 4; ++i)
    ExpectCommand(DelimiterClassToLatex(static_cast<TDelimiterClass>(i), U'(', lcmNative),
                  TMathFunctionType::mftDelimiter, i);
}

TEST(LatexWriter, DelimiterClassToMLeftRight) {
  // These words depend on neither the dialect nor the delimiter character, so no null delimiter is
  // added here. Index 4 lies past the known classes and gives an empty string, like class 0.
  const std::u16string words[] = {u"", u"\\mleft", u"\\mmiddle", u"\\mright", u""};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(DelimiterClassToMLeftRight(static_cast<TDelimiterClass>(i)), words[i]);
  for (int i = 1; i < 4; ++i) ExpectCommand(words[i], TMathFunctionType::mftMarchDelimiter, i);
}

TEST(LatexWriter, BigDelimiterToLatex) {
  using enum TOperatorSize;
  using enum TDelimiterClass;
  struct Case {
    TOperatorSize Size;
    TDelimiterClass Class;
    uint32_t Code;
    TLatexCompartibleMode Mode;
    std::u16string Expected;
  };
  // The class adds the last letter, l, m or r, and dcNotDefine adds none. The null delimiter is
  // appended only where a command was found, so osNormal stays empty even for a character that is
  // no delimiter. A custom size is native only: \opsize with the same class letter, a blank and
  // the size text.
  const Case cases[] = {
      {osLarge1, dcLeft, U'(', lcmNative, u"\\bigl"},
      {osLarge2, dcMiddle, U'|', lcmNative, u"\\Bigm"},
      {osLarge3, dcRight, U')', lcmClassic, u"\\biggr"},
      {osLarge4, dcNotDefine, U'(', lcmMathJax, u"\\Bigg"},
      {osLarge1, dcLeft, U'a', lcmNative, u"\\bigl"},
      {osLarge1, dcLeft, U'a', lcmClassic, u"\\bigl."},
      {osLarge4, dcRight, 0, lcmMathJax, u"\\Biggr."},
      {osNormal, dcLeft, U'a', lcmClassic, u""},
      {osNormal, dcLeft, U'(', lcmNative, u""},
      {osCustom, dcLeft, U'(', lcmNative, u"\\opsizel 1.5em"},
      {osCustom, dcNotDefine, U'(', lcmNative, u"\\opsize 1.5em"},
      {osCustom, dcRight, U')', lcmClassic, u""},
      {osCustom, dcRight, U'a', lcmMathJax, u""},  // no command, so no null delimiter either
      {osLarge2, dcLeft, U'(', lcmNative, u"\\Bigl"},  // the size text belongs to osCustom only
  };
  for (const Case& c : cases)
    EXPECT_EQ(BigDelimiterToLatex(c.Size, c.Class, c.Code, c.Mode, u"1.5em"), c.Expected)
        << static_cast<int>(c.Size) << " " << static_cast<int>(c.Class) << " " << static_cast<int>(c.Mode);
  // Without a size text the blank after the command goes too.
  EXPECT_EQ(BigDelimiterToLatex(osCustom, dcMiddle, U'|', lcmNative, u""), u"\\opsizem");
  // The reader's ordinals: size * 100 + class.
  for (int size = 1; size <= 4; ++size)
    for (int cls = 0; cls < 4; ++cls)
      ExpectCommand(BigDelimiterToLatex(static_cast<TOperatorSize>(size), static_cast<TDelimiterClass>(cls), U'(',
                                        lcmNative, u""),
                    TMathFunctionType::mftLargeDelimiter, size * 100 + cls);
}

TEST(LatexWriter, DelimiterSizeTypeToLatex) {
  using enum TDelimiterSizeType;
  using enum TOperatorSize;
  struct Case {
    TDelimiterSizeType Type;
    TOperatorSize Size;
    std::u16string SizeText;
    std::u16string Expected;
  };
  // The size counts only for dstCustomSize, and the size text only when that size is osCustom:
  // dstMatch ignores both osLarge3 and 2em, and osLarge4 gives \Bigg whatever the text says. With
  // an empty text \opsize stands alone, without a trailing blank.
  const Case cases[] = {
      {dstNormal, osLarge1, u"", u""},
      {dstStretch, osNormal, u"", u"\\stretchfenced"},
      {dstMatch, osLarge3, u"2em", u"\\matchfenced"},
      {dstCustomSize, osNormal, u"", u""},
      {dstCustomSize, osLarge1, u"", u"\\big"},
      {dstCustomSize, osLarge2, u"", u"\\Big"},
      {dstCustomSize, osLarge3, u"", u"\\bigg"},
      {dstCustomSize, osLarge4, u"2em", u"\\Bigg"},
      {dstCustomSize, osCustom, u"2.5\\axisheight", u"\\opsize 2.5\\axisheight"},
      {dstCustomSize, osCustom, u"", u"\\opsize"},
      {static_cast<TDelimiterSizeType>(4), osLarge1, u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(DelimiterSizeTypeToLatex(c.Type, c.Size, c.SizeText), c.Expected);
}

TEST(LatexWriter, LimitsAndStretch) {
  // Both arrays are indexed by enum value, and the index is also the reader's ordinal. Index 0 is
  // a setting that needs no command, index 3 a value past the last one; both must come out empty.
  const std::u16string limits[] = {u"", u"\\nolimits", u"\\limits", u""};
  const std::u16string stretch[] = {u"", u"\\stretch", u"\\nostretch", u""};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(LimitsPositionToLatex(static_cast<TMathLimitsPosition>(i)), limits[i]);
    EXPECT_EQ(StretchTypeToLatex(static_cast<TMathStretchType>(i)), stretch[i]);
    if (!limits[i].empty()) ExpectCommand(limits[i], TMathFunctionType::mftLimitsPos, i);
    if (!stretch[i].empty()) ExpectCommand(stretch[i], TMathFunctionType::mftStretch, i);
  }
}

// Other kinds -------------------------------------------------------------------------

TEST(LatexWriter, FractionTypeToLatex) {
  using enum TFractionType;
  struct Case {
    TFractionType Type;
    std::u16string Native, Classic, MathJax;
  };
  // An empty string tells the caller that the dialect has no command for this kind. The stacks and
  // the linear fraction exist only natively, and \sfrac is there for classic mode but not for
  // MathJax.
  const Case cases[] = {
      {ftFraction, u"\\frac", u"\\frac", u"\\frac"},
      {ftTinyFraction, u"\\tfrac", u"\\tfrac", u"\\tfrac"},
      {ftDisplayFraction, u"\\dfrac", u"\\dfrac", u"\\dfrac"},
      {ftStack, u"\\stack", u"", u""},
      {ftTinyStack, u"\\tstack", u"", u""},
      {ftDisplayStack, u"\\dstack", u"", u""},
      {ftSkewedFraction, u"\\sfrac", u"\\sfrac", u""},
      {ftLinearFraction, u"\\lfrac", u"", u""},
  };
  for (const Case& c : cases) {
    // A fresh list for each row. The native and MathJax calls come first because the list must
    // still be empty after them; the classic call may then add to it.
    TMathStringList packages;
    EXPECT_EQ(FractionTypeToLatex(c.Type, lcmNative, &packages), c.Native);
    EXPECT_EQ(FractionTypeToLatex(c.Type, lcmMathJax, &packages), c.MathJax);
    EXPECT_TRUE(packages.Empty());
    EXPECT_EQ(FractionTypeToLatex(c.Type, lcmClassic, &packages), c.Classic);
    // The package list is optional: with a null pointer the command is the same and nothing is
    // recorded.
    EXPECT_EQ(FractionTypeToLatex(c.Type, lcmClassic, nullptr), c.Classic);
    ExpectCommand(c.Native, TMathFunctionType::mftFrac, static_cast<int32_t>(c.Type));
  }
}

TEST(LatexWriter, SkewedFractionAddsItsPackageOnce) {
  TMathStringList packages;
  // Asked twice with one list on purpose: the second call must find the package already there. In
  // classic documents \sfrac comes from xfrac.
  EXPECT_EQ(FractionTypeToLatex(TFractionType::ftSkewedFraction, lcmClassic, &packages), u"\\sfrac");
  EXPECT_EQ(FractionTypeToLatex(TFractionType::ftSkewedFraction, lcmClassic, &packages), u"\\sfrac");
  ASSERT_EQ(packages.Count(), 1u);
  EXPECT_EQ(packages[0], u"xfrac");
  // A list of its own, since the first one already holds the classic package and could not show
  // that MathJax adds nothing.
  TMathStringList mathJax;
  EXPECT_EQ(FractionTypeToLatex(TFractionType::ftSkewedFraction, lcmMathJax, &mathJax), u"");
  EXPECT_TRUE(mathJax.Empty());
}

TEST(LatexWriter, MathOperatorToLatex) {
  // The functions standard LaTeX lacks, written with \operatorname outside the native dialect.
  struct Case {
    TMathOperator Op;
    std::u16string Standard;
  };
  using enum TMathOperator;
  // The starred form of \operatorname sets limits under the name in displays, which suits arg min
  // and arg max; the others are plain function names.
  const Case replaced[] = {
      {moArgMin, u"\\operatorname*{arg min}"}, {moArgMax, u"\\operatorname*{arg max}"},
      {moTg, u"\\operatorname{tg}"},           {moCtg, u"\\operatorname{ctg}"},
      {moSh, u"\\operatorname{sh}"},           {moCh, u"\\operatorname{ch}"},
      {moTh, u"\\operatorname{th}"},           {moCth, u"\\operatorname{cth}"},
      {moCosec, u"\\operatorname{cosec}"},     {moArctg, u"\\operatorname{arctg}"},
      {moArcctg, u"\\operatorname{arcctg}"},   {moCotg, u"\\operatorname{cotg}"},
  };
  EXPECT_EQ(MathOperatorToLatex(moUserDefined, lcmNative), u"\\operatorname");
  EXPECT_EQ(MathOperatorToLatex(moSin, lcmNative), u"\\sin");
  EXPECT_EQ(MathOperatorToLatex(moPr, lcmMathJax), u"\\Pr");
  EXPECT_EQ(MathOperatorToLatex(moArgMin, lcmNative), u"\\argmin");
  // Goes through the operators by value, so the ones missing from the table above are tested too:
  // for them the three dialects must agree.
  for (int i = 0; i < 47; ++i) {
    const auto op = static_cast<TMathOperator>(i);
    const std::u16string native = MathOperatorToLatex(op, lcmNative);
    ExpectCommand(native, TMathFunctionType::mftOperator, i);
    // Starts as the native word and is replaced only when the operator is in the table. So moSin
    // expects \sin everywhere, while moTg expects \operatorname{tg} outside the native dialect.
    std::u16string standard = native;
    for (const Case& c : replaced)
      if (c.Op == op) standard = c.Standard;
    EXPECT_EQ(MathOperatorToLatex(op, lcmClassic), standard) << i;
    EXPECT_EQ(MathOperatorToLatex(op, lcmMathJax), standard) << i;
  }
  EXPECT_EQ(MathOperatorToLatex(static_cast<TMathOperator>(47), lcmNative), u"");
}

TEST(LatexWriter, MuSpaceToLatex) {
  struct Case {
    int32_t Width;
    std::u16string Native, Other;
  };
  // Widths are in mu, 18 to the em. Only exact widths have a command: nothing is rounded, and a
  // positive width says nothing about its negative, as 9 is \enspace but -9 is empty. Width 0 has
  // a word, \., only natively.
  const Case cases[] = {
      {0, u"\\.", u""},        {3, u"\\,", u"\\,"},           {4, u"\\:", u"\\:"},
      {5, u"\\;", u"\\;"},     {9, u"\\enspace", u"\\enspace"}, {18, u"\\quad", u"\\quad"},
      {36, u"\\qquad", u"\\qquad"}, {-3, u"\\!", u"\\!"},     {-4, u"\\negmedspace", u"\\negmedspace"},
      {-5, u"\\negthickspace", u"\\negthickspace"},
      {1, u"", u""}, {2, u"", u""}, {6, u"", u""}, {-1, u"", u""}, {-9, u"", u""}, {-18, u"", u""}, {100, u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MuSpaceToLatex(c.Width, lcmNative), c.Native) << c.Width;
    EXPECT_EQ(MuSpaceToLatex(c.Width, lcmClassic), c.Other) << c.Width;
    EXPECT_EQ(MuSpaceToLatex(c.Width, lcmMathJax), c.Other) << c.Width;
    // The reader's ordinal is the width itself, sign included, so \! must come back as -3.
    if (!c.Native.empty()) ExpectCommand(c.Native, TMathFunctionType::mftSpace, c.Width);
  }
}

TEST(LatexWriter, PhantomTypesToLatex) {
  using enum TPhantomType;
  struct Case {
    TPhantomTypes Types;
    std::u16string Native, Other;
    bool ExtraBrace;  // outside the native dialect
  };
  // The flags name the dimensions that are dropped: without the width, \vphantom is left, without
  // height and depth, \hphantom. The other dialects build the remaining mixes with \smash, where
  // [t] removes the height and [b] the depth. Those forms open two groups, as in
  // \phantom{\smash[t]{x}}, so the caller has to close the outer one.
  const Case cases[] = {
      {{}, u"\\phantom", u"\\phantom", false},
      {{ptWidth}, u"\\vphantom", u"\\vphantom", false},
      {{ptHeight, ptDepth}, u"\\hphantom", u"\\hphantom", false},
      {{ptHeight}, u"\\htphantom", u"\\phantom{\\smash[t]", true},
      {{ptDepth}, u"\\dpphantom", u"\\phantom{\\smash[b]", true},
      {{ptWidth, ptHeight}, u"\\vhtphantom", u"\\vphantom{\\smash[t]", true},
      {{ptWidth, ptDepth}, u"\\vdpphantom", u"\\vphantom{\\smash[b]", true},
      {{ptWidth, ptHeight, ptDepth}, u"\\vhphantom", u"\\vphantom{\\smash", true},
  };
  for (const Case& c : cases) {
    // The set of flags as a number, which is also the ordinal the reader gives for the native
    // word.
    const int bits = c.Types.Bits();
    bool extraBrace = true;
    EXPECT_EQ(PhantomTypesToLatex(c.Types, lcmNative, extraBrace), c.Native) << bits;
    EXPECT_FALSE(extraBrace);
    ExpectCommand(c.Native, TMathFunctionType::mftPhantom, bits);
    for (auto mode : {lcmClassic, lcmMathJax}) {
      // Reset before each call to the opposite of the expected value, because the call before it
      // has already written the flag.
      extraBrace = !c.ExtraBrace;
      EXPECT_EQ(PhantomTypesToLatex(c.Types, mode, extraBrace), c.Other) << bits;
      EXPECT_EQ(extraBrace, c.ExtraBrace) << bits;
    }
  }
}

TEST(LatexWriter, OverlapShiftAndMove) {
  const std::u16string overlap[] = {u"\\mathrlap", u"\\mathclap", u"\\mathllap"};
  // MathJax gets \rlap and \llap but keeps \mathclap. The reader knows both spellings under one
  // ordinal, which the second lookup in the loop checks.
  const std::u16string overlapMathJax[] = {u"\\rlap", u"\\mathclap", u"\\llap"};
  for (int i = 0; i < 3; ++i) {
    const auto type = static_cast<TOverlapType>(i);
    EXPECT_EQ(OverlapTypeToLatex(type, lcmNative), overlap[i]);
    EXPECT_EQ(OverlapTypeToLatex(type, lcmClassic), overlap[i]);
    EXPECT_EQ(OverlapTypeToLatex(type, lcmMathJax), overlapMathJax[i]);
    ExpectCommand(overlap[i], TMathFunctionType::mftOverlap, i);
    ExpectCommand(overlapMathJax[i], TMathFunctionType::mftOverlap, i);
  }
  EXPECT_EQ(OverlapTypeToLatex(static_cast<TOverlapType>(3), lcmNative), u"");

  EXPECT_EQ(ShiftTypeToLatex(TShiftType::stRaise), u"\\raise");
  EXPECT_EQ(ShiftTypeToLatex(TShiftType::stLower), u"\\lower");
  EXPECT_EQ(ShiftTypeToLatex(static_cast<TShiftType>(2)), u"");
  // The table index is missing here, so one direction is looked up by hand: \lower has ordinal 1.
  ExpectCommand(u"\\lower", TMathFunctionType::mftRaiseLower, 1);

  struct Case {
    TMoveType Move;
    std::u16string Native, Classic, MathJax;
  };
  using enum TMoveType;
  // Classic text has no command for a move in any direction, and MathJax only for the two
  // horizontal ones. Empty means that the caller gets no word to write.
  const Case moves[] = {
      {mtRight, u"\\moveright", u"", u"\\moveright"},
      {mtLeft, u"\\moveleft", u"", u"\\moveleft"},
      {mtUp, u"\\moveup", u"", u""},
      {mtDown, u"\\movedown", u"", u""},
  };
  for (const Case& c : moves) {
    EXPECT_EQ(MoveTypeToLatex(c.Move, lcmNative), c.Native);
    EXPECT_EQ(MoveTypeToLatex(c.Move, lcmClassic), c.Classic);
    EXPECT_EQ(MoveTypeToLatex(c.Move, lcmMathJax), c.MathJax);
    ExpectCommand(c.Native, TMathFunctionType::mftMove, static_cast<int32_t>(c.Move));
  }
}

// Characters --------------------------------------------------------------------------

struct CharCase {
  // The character and its expected text in each dialect, written without regard to an atom class.
  uint32_t Code;
  std::u16string Native, Classic, MathJax;
};

TEST(LatexWriter, SymbolToLatex) {
  // A name is used only where it means the character: \[ opens a display in LaTeX, so classic and
  // MathJax write \lbrack, and \^ is an accent there, so the caret takes the code form. Codes are
  // padded to at least four hexadecimal digits, 0x09 as 0009, while 0x1F600 keeps its five. Code 0
  // gives no text.
  const CharCase cases[] = {
      {U'a', u"a", u"a", u"a"},
      {U'+', u"+", u"+", u"+"},
      {U'!', u"!", u"!", u"!"},  // raw although it has names
      {U' ', u"\\ ", u"\\ ", u"\\ "},
      {U'{', u"\\{", u"\\{", u"\\{"},
      {U'#', u"\\#", u"\\#", u"\\#"},
      {U'^', u"\\^", u"\\symbol{\"005E}", u"\\unicode{x005E}"},
      {U'[', u"\\[", u"\\lbrack", u"\\lbrack"},
      {0x2211, u"\\sum", u"\\sum", u"\\sum"},
      {0x2212, u"\\minus", u"\\minus", u"\\unicode{x2212}"},
      {0x204E, u"\\code{x204E}", u"\\symbol{\"204E}", u"\\unicode{x204E}"},
      {0x4E00, u"\\code{x4E00}", u"\\symbol{\"4E00}", u"\\unicode{x4E00}"},
      {0x1F600, u"\\code{x1F600}", u"\\symbol{\"1F600}", u"\\unicode{x1F600}"},
      {0x09, u"\\code{x0009}", u"\\symbol{\"0009}", u"\\unicode{x0009}"},
      {0, u"", u"", u""},
  };
  for (const CharCase& c : cases) {
    EXPECT_EQ(SymbolToLatex(c.Code, lcmNative, nullptr), c.Native) << std::hex << c.Code;
    EXPECT_EQ(SymbolToLatex(c.Code, lcmClassic, nullptr), c.Classic) << std::hex << c.Code;
    EXPECT_EQ(SymbolToLatex(c.Code, lcmMathJax, nullptr), c.MathJax) << std::hex << c.Code;
  }
  EXPECT_EQ(SymbolToLatex(0x2211, kBadMode, nullptr), u"");
}

TEST(LatexWriter, SymbolToLatexAddsTheNamesPackageOnceInClassicMode) {
  // One list for the whole test. The native and MathJax calls must leave it empty, then two
  // different brackets from the same package must leave a single entry, so the order of the calls
  // is part of the check.
  TMathStringList packages;
  EXPECT_EQ(SymbolToLatex(0x27E6, lcmNative, &packages), u"\\llbracket");
  EXPECT_EQ(SymbolToLatex(0x27E6, lcmMathJax, &packages), u"\\unicode{x27E6}");
  EXPECT_TRUE(packages.Empty());
  EXPECT_EQ(SymbolToLatex(0x27E6, lcmClassic, &packages), u"\\llbracket");
  EXPECT_EQ(SymbolToLatex(0x27E7, lcmClassic, &packages), u"\\rrbracket");
  ASSERT_EQ(packages.Count(), 1u);
  EXPECT_EQ(packages[0], u"stmaryrd");
}

TEST(LatexWriter, CharToLatexWithTheCharactersOwnClass) {
  using enum TMathAtomClass;
  struct Case {
    uint32_t Code;
    TMathAtomClass Class;
    std::u16string Native, Classic, MathJax;
  };
  // With its own class a named character needs no wrapper. Compare U+2212 with the table of
  // SymbolToLatex: here MathJax gets a plain hyphen, which math mode sets as a binary minus.
  // U+2022 has a name in classic mode but not for MathJax, so it is wrapped only there.
  const Case cases[] = {
      {0x2211, macOp, u"\\sum", u"\\sum", u"\\sum"},
      {U'+', macBin, u"+", u"+", u"+"},
      {0x2212, macBin, u"\\minus", u"\\minus", u"-"},
      {U'(', macOpen, u"(", u"(", u"("},
      {U'{', macOpen, u"\\{", u"\\{", u"\\{"},
      {U'x', macOrd, u"x", u"x", u"x"},
      {0x4E00, macOrd, u"\\code{x4E00}", u"\\symbol{\"4E00}", u"\\unicode{x4E00}"},
      // Without a name the code form keeps its class outside the native dialect.
      {0x204E, macBin, u"\\code{x204E}", u"\\mathbin{\\symbol{\"204E}}", u"\\mathbin{\\unicode{x204E}}"},
      {0x2022, macBin, u"\\smblkcircle", u"\\smblkcircle", u"\\mathbin{\\unicode{x2022}}"},
      {0x2000, macSpace, u"\\code{x2000}", u"\\symbol{\"2000}", u"\\unicode{x2000}"},  // no class command
  };
  for (const Case& c : cases) {
    // Guards the table: if the class data changed, a row would silently test the path for a
    // foreign class instead.
    EXPECT_EQ(GetCharAtomClass(c.Code), c.Class) << std::hex << c.Code;
    EXPECT_EQ(CharToLatex(c.Code, c.Class, lcmNative, nullptr), c.Native) << std::hex << c.Code;
    EXPECT_EQ(CharToLatex(c.Code, c.Class, lcmClassic, nullptr), c.Classic) << std::hex << c.Code;
    EXPECT_EQ(CharToLatex(c.Code, c.Class, lcmMathJax, nullptr), c.MathJax) << std::hex << c.Code;
  }
}

TEST(LatexWriter, CharToLatexWithAnotherClass) {
  using enum TMathAtomClass;
  struct Case {
    uint32_t Code;
    TMathAtomClass Class;
    std::u16string Native, Classic, MathJax;
  };
  // A command that already has the wanted class comes first, as \lvert for an opening bar;
  // otherwise the class command is put around the character. U+2212 and the brace then go in as
  // codes, not as \minus or \{. A class without a command leaves the character bare.
  const Case cases[] = {
      {U'+', macOrd, u"\\mathord{+}", u"\\mathord{+}", u"\\mathord{+}"},
      {U'|', macOpen, u"\\lvert", u"\\lvert", u"\\lvert"},
      {U'|', macRel, u"\\mvert", u"\\mathrel{|}", u"\\mathrel{|}"},
      {U':', macPunct, u"\\colon", u"\\colon", u"\\colon"},
      {0x2212, macOrd, u"\\mathord{\\code{x2212}}", u"\\mathord{\\symbol{\"2212}}", u"\\mathord{\\unicode{x2212}}"},
      {U'{', macOrd, u"\\mathord{\\code{x007B}}", u"\\mathord{\\symbol{\"007B}}", u"\\mathord{\\unicode{x007B}}"},
      {U'x', macBin, u"\\mathbin{x}", u"\\mathbin{x}", u"\\mathbin{x}"},
      {U'x', macFence, u"x", u"x", u"x"},  // macFence has no class command
      {0x4E00, macSpace, u"\\code{x4E00}", u"\\symbol{\"4E00}", u"\\unicode{x4E00}"},
  };
  for (const Case& c : cases) {
    // The reverse of the guard in the previous test: a row whose class is the character's own
    // would not reach the code under test.
    ASSERT_NE(GetCharAtomClass(c.Code), c.Class) << std::hex << c.Code;
    EXPECT_EQ(CharToLatex(c.Code, c.Class, lcmNative, nullptr), c.Native) << std::hex << c.Code;
    EXPECT_EQ(CharToLatex(c.Code, c.Class, lcmClassic, nullptr), c.Classic) << std::hex << c.Code;
    EXPECT_EQ(CharToLatex(c.Code, c.Class, lcmMathJax, nullptr), c.MathJax) << std::hex << c.Code;
  }
}

TEST(LatexWriter, CharToLatexAddsPackagesInClassicMode) {
  // The same character is written twice through CharToLatex, which has to pass the list on and
  // still leave one entry.
  TMathStringList packages;
  EXPECT_EQ(CharToLatex(0x27E6, GetCharAtomClass(0x27E6), lcmClassic, &packages), u"\\llbracket");
  EXPECT_EQ(CharToLatex(0x27E6, GetCharAtomClass(0x27E6), lcmClassic, &packages), u"\\llbracket");
  ASSERT_EQ(packages.Count(), 1u);
  EXPECT_EQ(packages[0], u"stmaryrd");
}

TEST(LatexWriter, AccentToLatex) {
  using enum TMathStretchType;
  struct Case {
    uint32_t Code;
    TMathStretchType Stretch;
    std::u16string Argument;
    std::u16string Native, Classic, MathJax;
  };
  // The mark and the stretch kind pick the command together: U+0302 is \widehat stretched and \hat
  // by default. If a dialect has no command for the mark, native text uses \mathaccent with the
  // code, classic a command named after the code's letters, 0x0352 giving bgs, and MathJax sets
  // the mark behind the argument inside one group. Only native text can keep a stretch kind the
  // command does not express.
  const Case cases[] = {
      {0x0302, mstStretch, u"{x}", u"\\widehat{x}", u"\\widehat{x}", u"\\widehat{x}"},
      {0x0302, mstDefault, u"{x}", u"\\hat{x}", u"\\hat{x}", u"\\hat{x}"},
      // No row of that stretch kind: any accent of the mark, the kind kept natively.
      {0x0302, mstNoStretch, u"{x}", u"\\hat{x}\\nostretch", u"\\hat{x}", u"\\hat{x}"},
      {0x0300, mstStretch, u"{ab}", u"\\grave{ab}\\stretch", u"\\grave{ab}", u"\\grave{ab}"},
      {0x030C, mstStretch, u"{x}", u"\\widecheck{x}", u"\\widecheck{x}", u"\\check{x}"},
      {0x0305, mstDefault, u"{x}", u"\\overbar{x}", u"\\overbar{x}", u"{{x} \\unicode{x0305}}"},
      // A letter right after a command name gets a blank.
      {0x0302, mstDefault, u"x", u"\\hat x", u"\\hat x", u"\\hat x"},
      {0x0352, mstDefault, u"{x}", u"\\mathaccent[x0352]{x}", u"\\accentbgs{x}", u"{{x} \\unicode{x0352}}"},
      {0x0352, mstStretch, u"{x}", u"\\mathaccent[x0352]{x}\\stretch", u"\\accentbgs{x}", u"{{x} \\unicode{x0352}}"},
      {0x0352, mstDefault, u"x", u"\\mathaccent[x0352]x", u"\\accentbgs x", u"{x \\unicode{x0352}}"},
  };
  for (const Case& c : cases) {
    auto accent = [&](TLatexCompartibleMode mode) {
      // Both lists are null here, so the text must not depend on having somewhere to record
      // packages or definitions.
      return AccentToLatex(c.Code, c.Stretch, mode, nullptr, nullptr, c.Argument);
    };
    EXPECT_EQ(accent(lcmNative), c.Native) << std::hex << c.Code;
    EXPECT_EQ(accent(lcmClassic), c.Classic) << std::hex << c.Code;
    EXPECT_EQ(accent(lcmMathJax), c.MathJax) << std::hex << c.Code;
  }
}

TEST(LatexWriter, AccentWithoutCommandIsDefinedOnceInTheClassicPreamble) {
  // Kept through the whole test: the counts below add up over the calls, so a call moved or added
  // changes what they must be.
  TMathStringList packages, preamble;
  EXPECT_EQ(AccentToLatex(0x0352, TMathStretchType::mstDefault, lcmClassic, &packages, &preamble, u"{x}"),
            u"\\accentbgs{x}");
  // Another stretch kind and another argument, yet the same command: the definition depends on the
  // mark alone and must not be added again.
  EXPECT_EQ(AccentToLatex(0x0352, TMathStretchType::mstStretch, lcmClassic, &packages, &preamble, u"{y}"),
            u"\\accentbgs{y}");
  ASSERT_EQ(preamble.Count(), 1u);
  // The mark, which the math font of classic documents lacks, is taken from the symbol font
  // that has it; no package, the mark is noted for the fallback font and for that symbol font.
  const TClassicSymbolFont* font = ClassicSymbolFontFor(0x0352);
  // Checked before the pointer is used to build the expected definition below.
  ASSERT_NE(font, nullptr);
  // \Umathaccent takes a class, a family and a code. The family here is \sym followed by the name
  // of the symbol font; for U+20EB below it is simply 0.
  EXPECT_EQ(preamble[0], u"\\newcommand{\\accentbgs}[0]{\\Umathaccent\"7\\sym" + std::u16string(font->SymbolFont) + u"\"0352}");
  // Two entries but no real package: they are notes that carry the mark, and the functions below
  // read the code point back out of them. The order, fallback font first, is fixed by these
  // checks.
  ASSERT_EQ(packages.Count(), 2u);
  EXPECT_EQ(ClassicFallbackCharOf(packages[0]), 0x0352u);
  EXPECT_EQ(ClassicSymbolFontCharOf(packages[1]), 0x0352u);

  // Another mark, another command and definition; the other dialects define nothing.
  EXPECT_EQ(AccentToLatex(0x20EB, TMathStretchType::mstDefault, lcmClassic, &packages, &preamble, u"{x}"),
            u"\\accentmmd{x}");
  // One definition per mark: 0x20EB is 8427 = 12*676 + 12*26 + 3, so its letters are m, m, d and
  // cannot clash with bgs.
  EXPECT_EQ(preamble.Count(), 2u);
  EXPECT_TRUE(preamble.Contains(u"\\newcommand{\\accentmmd}[0]{\\Umathaccent\"7\"0\"20EB}"));
  // A separate list, as the first already holds definitions. The returned text is ignored because
  // the table of AccentToLatex covers it.
  TMathStringList other;
  AccentToLatex(0x0352, TMathStretchType::mstDefault, lcmNative, &packages, &other, u"{x}");
  AccentToLatex(0x0352, TMathStretchType::mstDefault, lcmMathJax, &packages, &other, u"{x}");
  EXPECT_TRUE(other.Empty());
}

TEST(LatexWriter, AccentOfNoMarkKeepsTheArgument) {
  // The classic fallback would otherwise define \accent itself.
  TMathStringList preamble;
  // Code 0 has no letters, so there is nothing to tell the command apart from others. The argument
  // comes back as it is, and the preamble stays empty.
  EXPECT_EQ(AccentToLatex(0, TMathStretchType::mstDefault, lcmClassic, nullptr, &preamble, u"{x}"), u"{x}");
  EXPECT_TRUE(preamble.Empty());
  EXPECT_EQ(AccentToLatex(0, TMathStretchType::mstDefault, lcmMathJax, nullptr, nullptr, u"{x}"), u"{x}");
}

// Code points no writer may emit ------------------------------------------------------

TEST(LatexWriter, SurrogatesAndValuesBeyondUnicodeAreWrittenAsReplacementCharacter) {
  // The edges of the forbidden ranges: first and last high surrogate, first and last low
  // surrogate, the first value past U+10FFFF and the largest that fits the type.
  for (uint32_t bad : {0xD800u, 0xDBFFu, 0xDC00u, 0xDFFFu, 0x110000u, 0xFFFFFFFFu}) {
    for (auto mode : kModes) {
      // Compared with what the same call gives for U+FFFD, so the loop needs no text per dialect
      // and holds for whatever form that character takes.
      EXPECT_EQ(SymbolToLatex(bad, mode, nullptr), SymbolToLatex(0xFFFD, mode, nullptr)) << std::hex << bad;
      EXPECT_EQ(CharToLatex(bad, TMathAtomClass::macOrd, mode, nullptr),
                CharToLatex(0xFFFD, TMathAtomClass::macOrd, mode, nullptr));
      // A second class, because a character can also be written inside a class command, and the
      // replacement has to happen on that path as well.
      EXPECT_EQ(CharToLatex(bad, TMathAtomClass::macBin, mode, nullptr),
                CharToLatex(0xFFFD, TMathAtomClass::macBin, mode, nullptr));
      EXPECT_EQ(AccentToLatex(bad, TMathStretchType::mstDefault, mode, nullptr, nullptr, u"{x}"),
                AccentToLatex(0xFFFD, TMathStretchType::mstDefault, mode, nullptr, nullptr, u"{x}"));
    }
  }
  // The loop only shows that two calls agree. These lines fix the actual text, one for each of the
  // three functions, so both sides cannot change together unnoticed.
  EXPECT_EQ(SymbolToLatex(0xD800, lcmNative, nullptr), u"\\code{xFFFD}");
  EXPECT_EQ(CharToLatex(0x110000, TMathAtomClass::macBin, lcmMathJax, nullptr), u"\\mathbin{\\unicode{xFFFD}}");
  EXPECT_EQ(AccentToLatex(0xDC00, TMathStretchType::mstDefault, lcmMathJax, nullptr, nullptr, u"{x}"),
            u"{{x} \\unicode{xFFFD}}");
}

}  // namespace
}  // namespace formulant
