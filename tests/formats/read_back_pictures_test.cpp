// A formula our readers take, written by any writer and read back by the matching reader, is
// the same formula: it draws the same picture (fuzz/written_picture.h). Tried over formulas
// generated from the LaTeX reader's dictionary (every command, symbol and environment, alone,
// in a row, scripted, in a fraction and in a cell) and over cases of each rule mended.
// The office flavour of MathML trades some looks for its client; each trade is listed below
// and only listed trades may differ. The everyday corpora of bench/data are checked the same
// way by scripts/check/read-back-pictures (too many formulas for a sanitizer build).
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <map>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "formats/latex/latex_function_rules.h"
#include "foundations/tables/math_functions.h"
#include "foundations/tables/math_tables.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"
#include "tests/formats/read_back_util.h"

namespace formulant {
namespace {

using fuzz::TWrittenForm;

std::string Shown(const std::u16string& AText) {
  std::string s = Utf16ToUtf8(AText);
  return s.size() > 400 ? s.substr(0, 400) + "..." : s;
}

// The pieces one after another.
std::u16string Joined(std::initializer_list<std::u16string_view> APieces) {
  std::u16string s;
  for (std::u16string_view piece : APieces) s.append(piece);
  return s;
}

std::unique_ptr<TMathDocument> ReadLatexText(const std::u16string& AText) {
  std::string error;
  return fuzz::ReadWritten(AText, TWrittenForm::LatexNative, error);
}

// The shapes a construct is tried in: alone, between operands of a binary operator and a
// relation, scripted, as a numerator and as the right cell of an aligned equation.
std::vector<std::u16string> Shapes(const std::u16string& AConstruct) {
  return {AConstruct,
          u"a+" + AConstruct + u"=b",
          u"{" + AConstruct + u"}_{i}^{2}",
          u"\\frac{" + AConstruct + u"}{b}",
          u"\\begin{aligned}a&=" + AConstruct + u"\\\\b&=c\\end{aligned}"};
}

// The first of the fillings of a command's arguments the reader takes: a letter, a colour, a
// number or a column letter.
std::u16string Construct(std::u16string_view AName) {
  TFunctionRules rules;
  int32_t ord = 0;
  const TMathFunctionType kind = GetFunctionRules(AName, rules, ord);
  const int32_t count = rules.ParamCount == kUnboundedParamCount ? 2 : std::max(rules.ParamCount, 0);
  for (std::u16string_view filler : {u"{a}", u"{red}", u"{2}", u"{c}"}) {
    std::u16string s = Joined({u"\\", AName});
    if (rules.HaveOptions) s += u"[b]";
    if (rules.NeedDimension) s += u"{1em}";
    for (int32_t i = 0; i < count; ++i) s += filler;
    if (kind == TMathFunctionType::mftToggle) s += u"\\endtoggle";
    if (kind == TMathFunctionType::mftFenced) s += u"\\endfenced";
    // Commands that act on what follows them get an item.
    if (count == 0) s += u" x";
    if (ReadLatexText(s) != nullptr) return s;
  }
  return {};
}

// Every command, symbol and environment of the LaTeX reader in every shape.
std::vector<std::u16string> GeneratedFormulas() {
  std::vector<std::u16string> constructs;
  for (int i = 0; i < kMathNamedFunctionCount; ++i) {
    const TNamedMathFunction& f = MathNamedFunctions[i];
    if (f.FuncType == TMathFunctionType::mftEnvBegin || f.FuncType == TMathFunctionType::mftEnvEnd ||
        f.FuncType == TMathFunctionType::mftEndToggle || f.FuncType == TMathFunctionType::mftEndFenced)
      continue;
    constructs.push_back(Construct(f.Name));
  }
  for (int i = 0; i < kMathAccentCount; ++i) constructs.push_back(Construct(MathAccents[i].Entity));
  for (int i = 0; i < kMathStretchArrowCount; ++i) constructs.push_back(Construct(MathStretchArrows[i].Entity));
  for (int i = 0; i < kMathMacroCount; ++i) constructs.push_back(Construct(MathMacros[i].Name));
  for (int i = 0; i < kMathClassEntityCount; ++i) constructs.push_back(Joined({u"\\", MathClassEntities[i].Entity, u" "}));
  for (int i = 0; i < kTexEnvironmentNameCount; ++i) {
    const std::u16string name(TexEnvironmentNames[i].Name);
    TFunctionRules rules;
    GetEnvironmentRules(TexEnvironmentNames[i].Environment, rules);
    for (std::u16string_view argument : {u"{cc}", u"{2}"}) {
      std::u16string s = u"\\begin{" + name + u"}";
      for (int k = 0; k < std::max(rules.ParamCount, 0); ++k) s += argument;
      s += u"a&=b\\\\c&d\\end{" + name + u"}";
      if (ReadLatexText(s) != nullptr) {
        constructs.push_back(s);
        break;
      }
    }
  }
  for (std::u16string_view infix : {u"\\over", u"\\atop", u"\\choose", u"\\brace", u"\\brack"})
    constructs.push_back(Joined({u"{a", infix, u" b}"}));
  std::vector<std::u16string> formulas;
  for (const std::u16string& construct : constructs) {
    if (construct.empty()) continue;
    for (std::u16string& shape : Shapes(construct)) formulas.push_back(std::move(shape));
  }
  // Symbols in a row (their spacing) and scripted.
  for (int i = 0; i < kMathEntityCount; ++i) {
    const std::u16string symbol = Joined({u"\\", MathEntities[i].Entity, u" "});
    formulas.push_back(u"a" + symbol + u"b");
    formulas.push_back(u"(" + symbol + u"_{i}^{2})");
  }
  return formulas;
}

struct TDiffering {
  std::u16string Formula;
  fuzz::TReadBack Back;
};

// The formulas among AFormulas that the reader takes, and, per form of AForms, those whose
// read back draws differently.
std::map<TWrittenForm, std::vector<TDiffering>> Differing(const std::vector<std::u16string>& AFormulas,
                                                          size_t& ARead,
                                                          std::span<const TWrittenForm> AForms = fuzz::kWrittenForms) {
  std::map<TWrittenForm, std::vector<TDiffering>> found;
  ARead = 0;
  for (const std::u16string& formula : AFormulas) {
    const std::unique_ptr<TMathDocument> document = ReadLatexText(formula);
    if (document == nullptr) continue;
    ++ARead;
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const TWrittenForm form : AForms) {
      fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
      if (back.Difference) found[form].push_back({formula, std::move(back)});
    }
  }
  return found;
}

// Each form's read back of every formula of AFormulas draws the same picture, and the same as
// the formula itself.
void ExpectSamePictures(const std::vector<std::u16string>& AFormulas, std::initializer_list<TWrittenForm> AForms) {
  for (const std::u16string& formula : AFormulas) {
    const std::unique_ptr<TMathDocument> document = ReadLatexText(formula);
    ASSERT_NE(document, nullptr) << Shown(formula);
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const TWrittenForm form : AForms) {
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
      EXPECT_FALSE(back.Difference) << fuzz::WrittenFormName(form) << ": " << Shown(formula)
                                    << "\n  written: " << Shown(back.Text) << "\n  " << *back.Difference;
    }
  }
}

// The same, through every writer.
void ExpectSamePicturesThroughEveryWriter(const std::vector<std::u16string>& AFormulas) {
  ExpectSamePictures(AFormulas, {TWrittenForm::LatexNative, TWrittenForm::LatexClassic, TWrittenForm::LatexMathJax,
                                 TWrittenForm::MathMLClassic, TWrittenForm::MathMLOffice});
}

// Aligned equations: TeX puts the space of the relation that opens the right cell of a pair
// against the cell before it. Native LaTeX writes that space (its matrix command puts none),
// MathJax the environment, whose reading puts it again; both keep the gap.
TEST(ReadBackPictures, AlignedEquationsKeepTheGapBeforeTheirRelations) {
  const std::u16string_view environments[][2] = {
      {u"\\begin{aligned}", u"\\end{aligned}"}, {u"\\begin{align}", u"\\end{align}"},
      {u"\\begin{align*}", u"\\end{align*}"},   {u"\\begin{alignat}{2}", u"\\end{alignat}"},
      {u"\\begin{alignedat}{1}", u"\\end{alignedat}"}};
  const std::u16string_view lefts[] = {u"x", u"f(x)", u"a+b", u"\\frac{a}{b}", u"x^{2}"};
  const std::u16string_view relations[] = {u"=", u"<", u"\\leq", u"\\in", u"\\to", u"\\approx"};
  std::vector<std::u16string> formulas;
  for (const auto& environment : environments)
    for (size_t i = 0; i < std::size(lefts); ++i)
      for (size_t k = 0; k < std::size(relations); ++k) {
        const std::u16string_view other = lefts[(i + k + 1) % std::size(lefts)];
        formulas.push_back(Joined({environment[0], lefts[i], u"&", relations[k], u" b\\\\", other, u"&",
                                   relations[(k + 2) % std::size(relations)], u" c", environment[1]}));
      }
  ExpectSamePictures(formulas, {TWrittenForm::LatexNative, TWrittenForm::LatexMathJax});
}

// A group that holds only a pair of stretching delimiters and what they enclose (a binomial)
// is an ordinary atom of its row: after a large operator it keeps the thin space TeX puts
// between them in classic MathML too, where the row a bare pair is written in reads back as
// delimiters of the row.
TEST(ReadBackPictures, GroupsOfADelimiterPairStayOrdinaryAtoms) {
  const std::u16string_view operators[] = {u"\\sum", u"\\sum_{k=0}^{n}", u"\\prod_{i}", u"\\int", u"\\lim_{x\\to 0}",
                                           u"\\max", u"a+"};
  const std::u16string_view groups[] = {u"\\binom{n}{k}", u"{\\left(a\\right)}", u"\\dbinom{n}{k}",
                                        u"{\\left[\\frac{a}{b}\\right]}", u"\\left(a\\right)"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view op : operators)
    for (std::u16string_view group : groups) formulas.push_back(Joined({op, group, u"x"}));
  ExpectSamePictures(formulas, {TWrittenForm::LatexNative, TWrittenForm::LatexMathJax, TWrittenForm::MathMLClassic});
}

// The spellings the other dialects write for their clients read back as those clients draw
// them: a mark after a base in MathJax LaTeX is an accent over it; a character named by its
// code inside a class command, scripted, is the scripted character; and a group of one item
// keeps its scripts on the group in every dialect, where the item would take them otherwise.
TEST(ReadBackPictures, ClientSpellingsReadBackAsDrawn) {
  const std::u16string_view constructs[] = {u"\\overbar{a}", u"\\leftharpoonaccent{x+y}", u"\\obrbrak{a}",
                                            u"\\twoheaduparrow ", u"\\Bbbsum ", u"\\obar ", u"\\cuberoot ",
                                            u"{\\scriptstyle x}", u"{\\overbrace{a}}", u"{\\lvert }", u"{\\Large x}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view construct : constructs) {
    formulas.push_back(std::u16string(construct));
    formulas.push_back(Joined({u"(", construct, u"_{i}^{2})"}));
    formulas.push_back(Joined({u"\\frac{", construct, u"}{b}"}));
  }
  ExpectSamePictures(formulas, {TWrittenForm::LatexNative, TWrittenForm::LatexClassic, TWrittenForm::LatexMathJax});
}

// Pre-scripts, which MathJax LaTeX writes on an empty group before their base, read back as
// pre-scripts, and the empty group scripted before an atom stays what it is; classic LaTeX
// keeps the split equations its document can set, and both the display cases and the
// matrix command's parentheses (as the environment that has them).
TEST(ReadBackPictures, PreScriptsAndEnvironmentsReadBackAsDrawn) {
  ExpectSamePictures({u"\\prescript{14}{6}{C}", u"{}^{14}_{6}C", u"a+\\prescript{1}{0}{n}\\to b",
                      u"\\prescript{235}{92}{\\mathrm{U}}+\\prescript{}{0}{x}", u"\\frac{\\prescript{a}{}{x}}{2}",
                      u"x+{{}_{a}^{b}y}"},
                     {TWrittenForm::LatexNative, TWrittenForm::LatexClassic, TWrittenForm::LatexMathJax});
  ExpectSamePictures({u"\\begin{split}a&=b+c\\\\&=d\\end{split}", u"\\eqalign{a&=b\\cr c&=d}",
                      u"\\begin{dcases}\\frac{1}{2}&x>0\\\\0&x\\le 0\\end{dcases}", u"\\matrix{a&b\\cr c&d}",
                      u"x+\\matrix{a\\cr b}_{i}"},
                     {TWrittenForm::LatexNative, TWrittenForm::LatexClassic, TWrittenForm::LatexMathJax});
}

// Two drawings are the same picture when they draw the same marks at the same places: marks of
// one ink in another order are the same (a fence draws its brackets after what they enclose, a
// row of the same brackets in turn), a mark elsewhere or a mark of another ink drawn in another
// turn is not.
TEST(ReadBackPictures, PicturesAreTheSameMarksWhateverTheirOrder) {
  const auto picture = [](std::u16string_view AFormula) {
    const std::unique_ptr<TMathDocument> document = ReadLatexText(std::u16string(AFormula));
    return document == nullptr ? std::u16string() : fuzz::FormulaPicture(*document);
  };
  const std::u16string fence = picture(u"\\fenced{a}{b}{c}\\endfenced");
  const std::u16string row = picture(u"( {a} | {b} | {c} )");
  ASSERT_FALSE(fence.empty());
  EXPECT_NE(fence, row);
  EXPECT_FALSE(fuzz::PictureDifference(fence, row));
  EXPECT_TRUE(fuzz::PictureDifference(fence, picture(u"( {a} | {b} | {d} )")));
  EXPECT_TRUE(fuzz::PictureDifference(fence, picture(u"(a|b|c)\\,")));
  // In colour too.
  const std::u16string redFence = picture(u"a=\\color{red}+\\fenced{a}{b}{c}\\endfenced");
  EXPECT_FALSE(fuzz::PictureDifference(redFence, picture(u"a=\\color{red}+{( {a} | {b} | {c} )}")));
  EXPECT_TRUE(fuzz::PictureDifference(redFence, picture(u"a=\\color{blue}+{( {a} | {b} | {c} )}")));

  const std::u16string head = u"<svg width=\"10\" height=\"10\">";
  const std::u16string a = u"<path d=\"M1 1 L2 2\" fill=\"black\"/>", b = u"<path d=\"M3 3 L4 4\" fill=\"black\"/>";
  const std::u16string red = u"<rect x=\"0\" y=\"0\" width=\"5\" height=\"5\" fill=\"#FF0000\"/>";
  EXPECT_FALSE(fuzz::PictureDifference(head + a + b + u"</svg>", head + b + a + u"</svg>"));
  EXPECT_FALSE(fuzz::PictureDifference(head + red + a + b + u"</svg>", head + red + b + a + u"</svg>"));
  // A coloured box drawn over a mark hides it: drawn first, it does not.
  EXPECT_TRUE(fuzz::PictureDifference(head + red + a + u"</svg>", head + a + red + u"</svg>"));
  EXPECT_TRUE(fuzz::PictureDifference(head + a + b + u"</svg>", head + a + a + u"</svg>"));
  // Marks of one colour in either order are the same; of two colours, the one drawn last shows.
  const std::u16string c = u"<path d=\"M1 1 L2 2\" fill=\"red\"/>", d = u"<path d=\"M3 3 L4 4\" fill=\"red\"/>";
  const std::u16string e = u"<path d=\"M3 3 L4 4\" fill=\"blue\"/>";
  EXPECT_FALSE(fuzz::PictureDifference(head + a + c + d + u"</svg>", head + a + d + c + u"</svg>"));
  EXPECT_TRUE(fuzz::PictureDifference(head + c + e + u"</svg>", head + e + c + u"</svg>"));
  EXPECT_TRUE(fuzz::PictureDifference(head + c + a + d + u"</svg>", head + d + a + c + u"</svg>"));
  // A translucent mark shows what is under it: it keeps its turn.
  const std::u16string faint = u"<path d=\"M3 3 L4 4\" fill=\"red\" fill-opacity=\"0.5\"/>";
  EXPECT_TRUE(fuzz::PictureDifference(head + c + faint + u"</svg>", head + faint + c + u"</svg>"));
}

// A toggle reads back showing the alternative it shows: classic LaTeX, which has no toggle,
// writes that one alone; MathJax shows the first of its alternatives, which are written from
// the one shown on.
TEST(ReadBackPictures, TogglesReadBackShowingTheSelectedAlternative) {
  const std::u16string_view alternatives[] = {u"{x}{y}", u"{x}{\\frac{1}{2}}{z^{2}}", u"{a+b}{\\sqrt{c}}{d}{(e)}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view items : alternatives) {
    for (int selection = 1; selection <= 4; ++selection) {
      const std::u16string toggle = Joined({u"\\toggle[", std::u16string(1, static_cast<char16_t>(u'0' + selection)),
                                            u"]", items, u"\\endtoggle"});
      formulas.push_back(toggle);
      formulas.push_back(Joined({u"a+", toggle, u"_{i}=b"}));
    }
  }
  ExpectSamePictures(formulas, {TWrittenForm::LatexNative, TWrittenForm::LatexClassic, TWrittenForm::LatexMathJax,
                                TWrittenForm::MathMLClassic, TWrittenForm::MathMLOffice});
}

// Scripts after a group of one pre-scripted item are the group's, set as on a box, and not the
// item's, which every writer writes inside the group: each reads back so, nested too (MathJax
// writes the pre-scripted item braced once, as the group under its scripts).
TEST(ReadBackPictures, ScriptsAfterAGroupOfAPreScriptedItemStayOnTheGroup) {
  const std::u16string_view bases[] = {u"x", u"C", u"\\frac{1}{2}", u"\\sum ", u"(a+b)", u"x_{a}^{b}"};
  const std::u16string_view pres[][2] = {{u"", u"c"}, {u"d", u""}, {u"d", u"c"}, {u"14", u"6"}};
  const std::u16string_view after[] = {u"^{2}", u"_{i}", u"_{i}^{2}", u"'"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view base : bases)
    for (const auto& pre : pres)
      for (std::u16string_view scripts : after) {
        const std::u16string item = Joined({u"\\prescript{", pre[0], u"}{", pre[1], u"}{", base, u"}"});
        formulas.push_back(Joined({u"{", item, u"}", scripts}));
        formulas.push_back(Joined({u"a+{", item, u"}", scripts, u"+b"}));
        // Three levels, each a group of the next with scripts after it.
        std::u16string nested = item;
        for (int level = 0; level < 2; ++level)
          nested = Joined({u"\\prescript{", pre[0], u"}{", pre[1], u"}{{", nested, u"}", scripts, u"}"});
        formulas.push_back(nested);
      }
  ExpectSamePictures(formulas, {TWrittenForm::LatexNative, TWrittenForm::LatexClassic, TWrittenForm::LatexMathJax});
}

// Scripts on a group of one character take the shifts of a box, which rise with its top, where
// scripts on the character alone take the font's: every writer keeps the group (braces, a row of
// one element), and every named character, scripted as a group, reads back drawn the same. A row
// of one character as a script base in MathML from outside is such a group too.
TEST(ReadBackPictures, ScriptsOnAGroupOfOneCharacterStayOnTheGroup) {
  int differsFromTheCharacter = 0;
  int read = 0;
  for (int i = 0; i < kMathEntityCount; ++i) {
    const std::u16string name = Joined({u"\\", MathEntities[i].Entity});
    const std::unique_ptr<TMathDocument> group = ReadLatexText(u"{" + name + u"}_{a}^{b}");
    if (group == nullptr) continue;
    ++read;
    const std::u16string picture = fuzz::FormulaPicture(*group);
    if (const std::unique_ptr<TMathDocument> alone = ReadLatexText(name + u"_{a}^{b}");
        alone != nullptr && fuzz::FormulaPicture(*alone) != picture)
      ++differsFromTheCharacter;
    // Open in MathML: a row of one big operator is that operator (its scripts are limits), and
    // a placeholder alone is written as an empty token.
    const TMathAtom* scripted = group->List().List().front().get();
    const auto* row = scripted->IsAtomList() ? static_cast<const TMathAtomList*>(scripted) : nullptr;
    const bool openInMathML = row == nullptr || row->Count() != 1 || row->List().front()->IsOpClass() ||
                              row->List().front()->IsPlaceholder() || MathEntities[i].Char == 0x2B1A;
    for (const TWrittenForm form : fuzz::kWrittenForms) {
      if (openInMathML && fuzz::IsMathMLForm(form)) continue;
      const fuzz::TReadBack back = fuzz::ReadBack(*group, picture, form);
      EXPECT_FALSE(back.Difference) << fuzz::WrittenFormName(form) << ": {" << Shown(name) << "}_{a}^{b}\n  written: "
                                    << Shown(back.Text) << "\n  " << *back.Difference;
    }
  }
  EXPECT_GT(read, kMathEntityCount / 2);
  // Tall characters (capitals, digits, most symbols) tell the group from the character.
  EXPECT_GT(differsFromTheCharacter, 100);

  for (const char16_t* token : {u"<mi>f</mi>", u"<mi>A</mi>", u"<mn>7</mn>", u"<mi>&#xA3;</mi>", u"<mo>&#x2211;</mo>"}) {
    for (const bool row : {true, false}) {
      const std::u16string base = row ? Joined({u"<mrow>", token, u"</mrow>"}) : std::u16string(token);
      std::string error;
      const std::unique_ptr<TMathDocument> mathml = fuzz::ReadWritten(
          Joined({u"<math><msubsup>", base, u"<mi>a</mi><mi>b</mi></msubsup></math>"}), TWrittenForm::MathMLClassic, error);
      ASSERT_NE(mathml, nullptr) << error;
      const std::u16string character = mathml->AsLatex(TLatexCompartibleMode::lcmNative, false);
      // A row's scripts stand beside the group as the script element puts them, also where the
      // row holds a big operator, whose group would take them as limits.
      std::u16string item = character.substr(0, character.find(u'_'));
      const bool op = std::u16string_view(token).starts_with(u"<mo>");
      if (op && item.ends_with(u"\\nolimits")) item.resize(item.size() - 9);
      const std::unique_ptr<TMathDocument> latex =
          ReadLatexText(row ? Joined({u"{", item, op ? u"}\\nolimits_{a}^{b}" : u"}_{a}^{b}"}) : character);
      ASSERT_NE(latex, nullptr) << Shown(character);
      EXPECT_EQ(fuzz::FormulaPicture(*mathml), fuzz::FormulaPicture(*latex)) << Shown(base);
    }
  }
}

// A group of one italic item is upright, and makes the atom whose base it is upright (an accent
// over it takes no skew from the item, a line under it no italic correction): a group with a look
// of its own (an alignment, a colour, a size) keeps braces of its own inside the argument too,
// after the commands of its look, which would else give the look to the item alone.
TEST(ReadBackPictures, ArgumentsThatAreGroupsOfAnItalicItemWithALookStayGroups) {
  const std::u16string_view bases[] = {u"a\\hat{#}+y",  u"a\\underline{#}+y", u"a\\overline{#}+y",
                                       u"a\\vec{#}+y",  u"a\\sqrt{#}+y",      u"a\\tilde{#}_{1}+y"};
  const std::u16string_view groups[] = {u"{\\alignleft f}", u"\\color{red}{f}", u"{\\alignright \\large f}",
                                        u"\\large{f}", u"\\tiny{\\alignleft A}"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(bases, groups));
}

// A script that is one group with an alignment of its own: the group's alignment places nothing
// of the script, the script's own places the script against its base. The native text writes the
// group's inside its braces, where the command is not the script's.
TEST(ReadBackPictures, AlignedGroupsInScriptsStayTheGroups) {
  const std::u16string_view scripted[] = {u"a\\sum_{1}^{#}b",        u"a\\underbrace{a+b+c}_{#}b", u"ax^{#}b",
                                          u"a\\overbrace{abc}^{#}b", u"a\\lim_{#}b",                u"a\\prescript{#}{}{X}b"};
  const std::u16string_view groups[] = {u"{\\alignleft f}", u"{\\alignright ab}", u"{\\alignleft \\frac{1}{n}}"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(scripted, groups));
}

// The base of pre-scripts: a group of one item keeps braces of its own inside the base's (which
// a reader takes for the base's own), and a base of a size of its own, written before the atom,
// leaves the pre-scripts of no size of their own at the normal size, as it leaves the scripts.
TEST(ReadBackPictures, PreScriptsKeepTheirBaseAndTheirSize) {
  const std::u16string_view bases[] = {u"{(}", u"{+}", u"{\\large (}", u"\\tiny +", u"\\large{x}", u"{f}", u"\\Huge f"};
  const std::u16string_view scripts[] = {u"\\prescript{a}{b}{#}", u"\\prescript{}{b}{#}",
                                         u"\\prescript{\\large a}{\\alpha}{#}"};
  const std::u16string_view rows[] = {u"x+#b", u"\\frac{#}{2}", u"x\\color{red}#"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(rows, test::EachIn(scripts, bases)));
}

// The base of pre-scripts, with its scripts, stands in the argument of \\prescript (MathJax: in a
// group), where the size in force reaches the scripts: beside a base of a size of its own, its
// scripts of no size of their own state the normal size, as the pre-scripts do, and a script with
// scripts of its own states it for those too. A pre-script's alignment is written with it, though
// the base is a row of several items.
TEST(ReadBackPictures, ScriptsOfPreScriptedBasesKeepTheirSizeAndAlignment) {
  const std::u16string_view bases[] = {u"\\large^{x}", u"\\large y_{x}^{2}", u"\\tiny +_{x}", u"\\Huge f^{\\alpha}",
                                       u"ue", u"+x", u"\\sin x"};
  const std::u16string_view scripts[] = {u"\\prescript{a}{b}{#}", u"\\prescript{\\aligncenter x}{(}{#}",
                                         u"\\prescript{\\alignleft+}{\\alignright x y}{#}", u"\\prescript{^{x}}{}{#}",
                                         u"\\prescript{a y^{2}}{x_{1}}{#}"};
  // In a group of another size, whose size the reader gives the pre-scripts: the arguments of
  // \prescript take the base's, written before it (classic LaTeX: its box holds the pre-scripts).
  const std::u16string_view rows[] = {u"#", u"x+#b", u"\\frac{#}{2}", u"\\large{a#}", u"{\\huge{)#b}}"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(rows, test::EachIn(scripts, bases)));
}

// A script that states the normal size (of a pre-scripted or background-boxed base of a size of
// its own, or a pre-script of such a base) is classic LaTeX's box at the normal size: an item
// in it of the base's size has a box of its own, though the base's box is around both.
TEST(ReadBackPictures, SizedItemsInScriptsAtTheNormalSizeKeepTheirSize) {
  const std::u16string_view items[] = {u"\\large y^{\\large x}",
                                       u"\\large y_{a\\large x}^{2}",
                                       u"\\huge{}^{\\huge x}",
                                       u"\\tiny y_{\\tiny x_{1}}",
                                       u"\\large\\pagecolor{yellow} y^{\\normalsize\\large x}",
                                       u"\\large\\prescript{\\large a}{b}{y}",
                                       u"\\Large y^{\\Large x}_{\\Large z}"};
  const std::u16string_view places[] = {u"#", u"\\prescript{}{b}{#}", u"\\prescript{a}{}{#}", u"\\large{#}",
                                        u"\\large{\\prescript{a}{}{#}}", u"x+#b"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(places, items));
}

// The client texts box an atom's background with its scripts, inside the size written for the
// atom: there the atom's size is in force, and its scripts state theirs (the size of the group
// around, or their own) where it is another; classic LaTeX's box of the atom's size holds them.
TEST(ReadBackPictures, ScriptsInABackgroundBoxOfASizedItemKeepTheirSize) {
  const std::u16string_view items[] = {u"\\pagecolor{cyan}\\huge _{x}", u"\\large\\pagecolor{yellow}^{x}",
                                       u"\\normalsize\\pagecolor{cyan}_\\sqrt{}", u"\\huge\\pagecolor{red}y^{x}_{\\tiny z}",
                                       u"\\Large\\pagecolor{yellow}\\sum_{i}^{n}"};
  const std::u16string_view places[] = {u"\\tiny\\begin{pmatrix}#\\end{pmatrix}", u"\\tiny{#}",
                                        u"{\\tiny\\begin{matrix}#\\end{matrix}}", u"\\small a#", u"\\frac{\\tiny#}{2}"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(places, items));
}

// An item of a background and an alignment of its own, whose alignment places its parts or
// scripts (alone in a cell, its alignment is the cell's): the client texts write the alignment
// in a group around the background box, which a reader gives the item's background.
TEST(ReadBackPictures, AlignedItemsWithABackgroundKeepBoth) {
  const std::u16string_view items[] = {u"\\pagecolor{cyan}\\alignright x_{2}", u"\\pagecolor{cyan}\\alignleft\\sqrt{}_{}",
                                       u"\\pagecolor{yellow}\\aligncenter\\int_{0}^{1}",
                                       u"\\pagecolor{yellow}\\alignright\\frac{a}{bbb}",
                                       u"\\pagecolor{yellow}\\alignleft\\sum_{i=1}^{n}"};
  const std::u16string_view places[] = {u"\\begin{matrix}\\sum\\\\#\\end{matrix}", u"a#b", u"x^{#}",
                                        u"\\begin{matrix}xxxxx&#\\\\y&z\\end{matrix}", u"\\sqrt{#}"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(places, items));
}

// An item of a size and an alignment of its own, whose alignment places its scripts or parts:
// the client texts write the alignment in a group around the item with its scripts, where the
// item's size reaches the scripts: they state the size they have.
TEST(ReadBackPictures, ScriptsOfSizedAlignedItemsKeepTheirSize) {
  const std::u16string_view items[] = {u"\\tiny\\aligncenter y^{2}", u"\\huge\\alignleft x_{1}^{222}",
                                       u"\\large\\alignright\\sum_{i}^{n}", u"\\Large\\aligncenter\\int_{0}^{1}",
                                       u"\\tiny\\alignright\\frac{a}{b}^{2}"};
  const std::u16string_view places[] = {u"\\begin{matrix}#\\end{matrix}", u"\\begin{matrix}#\\\\aaaaa\\end{matrix}",
                                        u"a#b", u"\\frac{#}{2}", u"x^{#}", u"\\tiny{#}"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(places, items));
}

// An empty group of a size of its own draws nothing but spaces its neighbours at its size:
// classic LaTeX boxes it at that size as any item (and with neighbours of its size in one box).
TEST(ReadBackPictures, EmptyGroupsOfASizeKeepIt) {
  const std::u16string_view items[] = {u"\\large{}=",   u"\\large\\sum{}", u"a\\tiny{}+b",
                                       u"\\huge{}\\int", u"x\\Large{}",    u"\\tiny{}\\alpha{}"};
  const std::u16string_view places[] = {u"#", u"\\frac{#}{2}", u"\\sqrt{#}", u"x^{#}",
                                        u"\\begin{matrix}#\\end{matrix}", u"{#}"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(places, items));
}

// An italic letter of a size of its own under an accent, a bar or a root: classic LaTeX's box
// at its size holds the letter itself, not a group of it, which is not italic and would change
// the italic correction toward what follows.
TEST(ReadBackPictures, SizedItalicLettersUnderAccentsStayItalic) {
  const std::u16string_view accents[] = {u"\\vec{#}",        u"\\hat{#}",  u"\\overline{#}",
                                         u"\\widetilde{#}", u"\\sqrt{#}", u"\\underline{#}"};
  const std::u16string_view letters[] = {u"\\tiny f", u"\\huge f", u"\\large V", u"\\Large\\mathit{f}"};
  const std::u16string_view rows[] = {u"#|", u"#(", u"#{}", u"#+", u"f#1"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(rows, test::EachIn(accents, letters)));
}

// A group of a background of its own around one item of a background of its own (the same
// colour or another) keeps its group: the item alone, after the group's background, would take
// its own in place of it, and the group's would be no atom's.
TEST(ReadBackPictures, BackgroundsOfAGroupAroundOneItemOfItsOwnStayTheGroups) {
  const std::u16string_view groups[] = {u"\\pagecolor{yellow}{\\pagecolor{red} y}",
                                        u"\\colorbox{yellow}{$\\colorbox{yellow}{$x$}$}",
                                        u"\\colorbox{yellow}{$\\large\\colorbox{yellow}{$\\large x$}$}",
                                        u"\\pagecolor{cyan}{\\pagecolor{red}\\sum}",
                                        u"\\pagecolor{yellow}{\\pagecolor{red}\\frac{a}{b}}",
                                        u"\\pagecolor{yellow}{\\fcolorbox{red}{cyan}{$x$}}",
                                        u"\\pagecolor{yellow}{\\pagecolor{red} y^{2}}"};
  const std::u16string_view places[] = {u"#",           u"a#",
                                        u"x^{#}",       u"\\sqrt{#}",
                                        u"\\frac{#}{2}", u"\\begin{matrix}#\\end{matrix}",
                                        u"#_{2}",       u"{a#}_{2}",
                                        u"\\overline{#}"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(places, groups));
}

// A cell of an alignment of its own in a table of another: the clients' texts write the table's
// alignment before it, which a reader gives every cell without its own, so a cell writes its
// own though its column would set it there alike.
TEST(ReadBackPictures, CellsKeepTheirAlignmentInATableOfAnother) {
  const std::u16string_view tables[] = {u"#&\\sum\\\\\\int&a", u"\\frac{1}{2}\\\\#"};
  const std::u16string_view cells[] = {u"\\alignleft x", u"\\alignright\\sum", u"\\aligncenter (", u"\\aligncenter ab"};
  const std::u16string_view shapes[] = {u"\\alignleft\\begin{matrix}#\\end{matrix}", u"a+{\\alignright\\begin{pmatrix}#\\end{pmatrix}}",
                                        u"\\aligncenter\\begin{matrix}#\\end{matrix}", u"\\alignright\\begin{bmatrix}#\\end{bmatrix}"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(shapes, test::EachIn(tables, cells)));
}

// A cell of a look of its own in a table of one column: our reader reads a table's cells in
// one run, where a command in a cell stays in force in the cells after it, so the look of a
// cell's one item is written in its group, as in a table of several columns.
TEST(ReadBackPictures, LooksOfCellsOfOneColumnStayInTheirCells) {
  const std::u16string_view tables[] = {u"\\begin{pmatrix}#\\\\\\alpha\\end{pmatrix}",
                                        u"\\tiny\\begin{matrix}#\\\\\\alpha\\\\x+1\\end{matrix}",
                                        u"a+\\begin{array}{c}b\\\\#\\\\\\sum\\end{array}",
                                        u"\\begin{gathered}#\\\\y=1\\end{gathered}"};
  const std::u16string_view cells[] = {u"{\\large f}", u"{\\normalsize f}", u"{\\color{red}f}", u"{\\scriptstyle f}",
                                       u"{\\pagecolor{yellow}f}", u"{\\huge x_{2}}", u"\\Large{a}b"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(tables, cells));
}

// An item of a size and a text style of its own: classic LaTeX's text box at that size begins
// its math in the text style, which a reader takes for the style around the box, so the box
// states the item's own text style (a text style the item takes from around it is left unsaid).
TEST(ReadBackPictures, SizedItemsOfATextStyleOfTheirOwnKeepIt) {
  const std::u16string_view items[] = {u"\\huge\\textstyle\\sum", u"\\tiny\\textstyle\\int_{0}^{1}",
                                       u"\\large\\textstyle x^{2}", u"\\Large\\textstyle a+b",
                                       u"\\normalsize\\textstyle\\frac{1}{2}"};
  const std::u16string_view places[] = {u"#", u"{#}", u"a+{#}=b", u"\\begin{matrix}#\\end{matrix}", u"x_{#}",
                                        u"\\sum^{#}", u"\\frac{#}{c}"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(places, items));
}

// An item of a size of its own in a cramped style (under a root or a bar, in a subscript, a
// denominator): classic LaTeX's text box at that size begins its math in a style that is not
// cramped, and states the cramped one with mathtools' \cramped around the math, which our
// reader reads as the style of what it holds; so does the inline math of a background box in it.
TEST(ReadBackPictures, SizedItemsInCrampedStylesKeepThem) {
  const std::u16string_view items[] = {u"\\large x^{2}", u"\\huge{}^{2}", u"\\tiny x_{1}^{2}", u"a\\large b+c",
                                       u"\\Large\\sum_{i}^{n}", u"\\large x^{2}\\huge y^{3}",
                                       u"\\large\\pagecolor{cyan}x^{2}+y", u"\\tiny\\pagecolor{yellow}{}^{2}"};
  const std::u16string_view places[] = {u"\\sqrt{#}", u"\\overline{#}", u"a_{#}", u"\\frac{1}{#}",
                                        u"\\hat{#}", u"\\textstyle\\sqrt{#}", u"\\sqrt{\\mbox{$#$}}"};
  ExpectSamePicturesThroughEveryWriter(test::EachIn(places, items));
}

// A horizontal bracket stacks its labels over and under it, and its pre-scripts stand at the
// left of the stack, placed as beside a base of the stack's height, as \prescript sets them
// against its whole argument: the bracket draws as the group of it does with those
// pre-scripts (how the MathML writers give it, a multiscript around the stack).
TEST(ReadBackPictures, PreScriptsOfALabelledBracketStandBesideTheStack) {
  const std::u16string_view brackets[] = {u"\\overbrace{a}^{bbbbbbbbbb}", u"\\underbrace{aaaa}_{b}",
                                          u"\\underbrace{aaaa}_{bbbbbbbbb}^{cc}", u"\\overbrace{}^{x}",
                                          u"\\overbrace{aaaaaaa}"};
  const std::u16string_view scripts[] = {u"\\prescript{}{xxx}{#}", u"\\prescript{x}{}{#}", u"\\prescript{yy}{x}{#}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view script : scripts)
    for (std::u16string_view bracket : brackets) {
      formulas.push_back(test::Replaced(script, bracket));
      const std::u16string grouped = test::Replaced(script, u"{" + std::u16string(bracket) + u"}");
      const std::unique_ptr<TMathDocument> document = ReadLatexText(formulas.back());
      const std::unique_ptr<TMathDocument> group = ReadLatexText(grouped);
      ASSERT_NE(document, nullptr) << Shown(formulas.back());
      ASSERT_NE(group, nullptr) << Shown(grouped);
      EXPECT_EQ(fuzz::FormulaPicture(*document), fuzz::FormulaPicture(*group)) << Shown(formulas.back());
    }
  ExpectSamePicturesThroughEveryWriter(formulas);
}

// The display environments MathJax begins in the text of a formula: the equation arrays, the
// multlines and the whole-formula aligned and gathered equations.
size_t MathJaxDisplayEnvironments(std::u16string_view AText) {
  size_t count = 0;
  for (std::u16string_view name : {u"\\begin{eqnarray", u"\\begin{multline", u"\\begin{align}", u"\\begin{align*}",
                                   u"\\begin{alignat", u"\\begin{gather}", u"\\begin{gather*}"})
    for (size_t at = AText.find(name); at != AText.npos; at = AText.find(name, at + 1)) ++count;
  return count;
}

// MathJax takes an equation array or a multline wherever it stands, but not a second display
// environment in the text it reads at once. One alone in a formula is written as itself
// (read back, it draws the same: an array would space and align it otherwise); a formula
// that has more writes only one of them so.
TEST(ReadBackPictures, MathJaxWritesALoneDisplayEnvironmentWhereItStands) {
  const std::u16string_view environments[] = {
      u"\\begin{eqnarray}a&=&b+1\\\\c&<&d\\end{eqnarray}", u"\\begin{eqnarray*}x&\\le &\\frac{1}{2}\\end{eqnarray*}",
      u"\\begin{multline}a+b\\\\c+d\\\\e\\end{multline}", u"\\begin{multline*}x+y\\\\z\\end{multline*}"};
  const std::u16string_view shapes[][2] = {{u"a^{", u"}"},
                                           {u"\\frac{", u"}{2}"},
                                           {u"\\overset{", u"}{a}"},
                                           {u"\\sqrt{", u"}"},
                                           {u"\\begin{matrix}", u"&a\\\\b&c\\end{matrix}"},
                                           {u"x+", u"=y"},
                                           {u"\\left(", u"\\right)"},
                                           {u"\\begin{aligned}a&=", u"\\\\b&=c\\end{aligned}"}};
  std::vector<std::u16string> lone;
  for (std::u16string_view environment : environments)
    for (const auto& shape : shapes) lone.push_back(Joined({shape[0], environment, shape[1]}));
  ExpectSamePictures(lone, {TWrittenForm::LatexMathJax});
  for (const std::u16string& formula : lone) {
    const std::unique_ptr<TMathDocument> document = ReadLatexText(formula);
    ASSERT_NE(document, nullptr) << Shown(formula);
    const std::u16string text = fuzz::WrittenText(*document, TWrittenForm::LatexMathJax);
    EXPECT_EQ(MathJaxDisplayEnvironments(text), 1u) << Shown(formula) << "\n  written: " << Shown(text);
  }
  // Two of them in a formula, beside each other, one inside the other or in two arguments.
  const std::u16string_view inner = environments[0];
  const std::u16string_view pairs[] = {
      u"\\begin{align}x&=@\\\\y&=z\\end{align}", u"\\begin{eqnarray}x&=&@\\end{eqnarray}",
      u"\\begin{eqnarray}x&=&\\frac{@}{2}\\end{eqnarray}", u"\\begin{gather}x\\\\@\\end{gather}",
      u"{@}+@", u"\\frac{@}{\\sqrt{@}}", u"\\begin{multline}a\\\\@\\end{multline}",
      u"\\begin{alignat}{1}x&=@\\end{alignat}"};
  for (std::u16string_view pair : pairs) {
    std::u16string formula;
    for (char16_t c : pair)
      if (c == u'@') formula += inner;
      else formula += c;
    const std::unique_ptr<TMathDocument> document = ReadLatexText(formula);
    ASSERT_NE(document, nullptr) << Shown(formula);
    const std::u16string text = fuzz::WrittenText(*document, TWrittenForm::LatexMathJax);
    EXPECT_LE(MathJaxDisplayEnvironments(text), 1u) << Shown(formula) << "\n  written: " << Shown(text);
  }
}

// The figure and punctuation spaces have a width and no height: MathJax LaTeX defines the one
// as the horizontal phantom of a digit and the other as its character (a whole phantom would
// add the height and depth of a digit or a full stop, and a full stop is wider). Alone in a
// group they are no atom, where a phantom would be an ordinary one.
TEST(ReadBackPictures, MathJaxWritesTheFigureAndPunctuationSpacesAsWidths) {
  ExpectSamePictures({u"a\\numsp b", u"1\\numsp 000", u"x=\\numsp y", u"\\frac{\\numsp 1}{2}", u"\\sqrt{\\numsp}",
                      u"\\begin{matrix}\\numsp&a\\\\b&c\\end{matrix}", u"a\\punctsp b", u"\\frac{x\\punctsp}{2}",
                      u"{\\numsp}\\ge", u"a=\\numsp+\\strns", u"{\\punctsp}\\arg"},
                     {TWrittenForm::LatexMathJax});
}

// What a LaTeX dialect still draws otherwise once read back, each cause with the formulas it
// takes in. They are open faults or trades of a dialect for its client, listed so that the test
// holds every other formula to the rule; a cause mended is taken out of its list.
struct TOpenCause {
  const char* Why;
  bool (*Takes)(std::u16string_view AFormula, std::u16string_view AWritten);
};

// The text holds one of the pieces.
bool HasAny(std::u16string_view AText, std::initializer_list<std::u16string_view> APieces) {
  for (std::u16string_view piece : APieces)
    if (AText.find(piece) != AText.npos) return true;
  return false;
}

// Trades both other dialects make for their clients, which lack the construct.
const TOpenCause kOpenCausesOfBothClients[] = {
    {"a framed coloured box is written as a box in a coloured box",
     [](std::u16string_view AFormula, std::u16string_view) { return HasAny(AFormula, {u"\\fcolorbox"}); }},
};

// Native LaTeX has no open cause now.
const std::span<const TOpenCause> kOpenNativeCauses{};

// MathJax has no open cause of its own now.
const std::span<const TOpenCause> kOpenMathJaxCauses{};

// Classic LaTeX has no open cause of its own now.
const std::span<const TOpenCause> kOpenClassicCauses{};

// The differences of AForm among AFound that no listed cause takes fail the test; the count
// of those listed is returned.
size_t ExpectOnlyListedCauses(const std::map<TWrittenForm, std::vector<TDiffering>>& AFound, TWrittenForm AForm,
                              std::initializer_list<std::span<const TOpenCause>> ACauses) {
  const auto at = AFound.find(AForm);
  if (at == AFound.end()) return 0;
  size_t open = 0;
  for (const TDiffering& d : at->second) {
    bool listed = false;
    for (std::span<const TOpenCause> causes : ACauses)
      for (const TOpenCause& cause : causes) listed = listed || cause.Takes(d.Formula, d.Back.Text);
    if (listed) {
      ++open;
      continue;
    }
    ADD_FAILURE() << fuzz::WrittenFormName(AForm) << ": " << Shown(d.Formula) << "\n  written: " << Shown(d.Back.Text)
                  << "\n  " << *d.Back.Difference;
  }
  return open;
}

// Every command, symbol and environment of the reader in every shape: each LaTeX dialect
// reads back as the same picture but for its open causes above. The counts of every form are
// printed (scripts/check/read-back-pictures gives the corpora's).
TEST(ReadBackPictures, GeneratedFormulasDrawTheSameReadBackAsLatex) {
  const std::vector<std::u16string> formulas = GeneratedFormulas();
  size_t read = 0;
  const auto found = Differing(formulas, read);
  EXPECT_GT(read, formulas.size() * 9 / 10);
  std::string counts;
  for (const TWrittenForm form : fuzz::kWrittenForms) {
    const auto at = found.find(form);
    counts += std::string(" | ") + fuzz::WrittenFormName(form) + " " +
              std::to_string(at == found.end() ? 0 : at->second.size());
  }
  const size_t native = ExpectOnlyListedCauses(found, TWrittenForm::LatexNative, {kOpenNativeCauses});
  const size_t classic =
      ExpectOnlyListedCauses(found, TWrittenForm::LatexClassic, {kOpenCausesOfBothClients, kOpenClassicCauses});
  const size_t mathJax =
      ExpectOnlyListedCauses(found, TWrittenForm::LatexMathJax, {kOpenCausesOfBothClients, kOpenMathJaxCauses});
  std::printf("generated formulas %zu, read %zu, drawn differently read back:%s (of open causes: native LaTeX %zu, "
              "classic LaTeX %zu, MathJax LaTeX %zu)\n",
              formulas.size(), read, counts.c_str(), native, classic, mathJax);
}

// A relation negated by "\not" where Unicode composes the negated character is written as that
// character, which clients draw; it reads back as the slash laid over the relation, drawn
// taller than the font's negated character, and a negated character written as itself stays
// itself; the office flavour writes a slashed opening delimiter as a fence's opening with the
// mark, read back as the slash over the delimiter. An empty slot is shown as the square it is
// drawn with, hidden when hidden.
TEST(ReadBackPictures, NegatedRelationsAndSlotsReadBackAsDrawnInMathML) {
  const std::u16string_view relations[] = {u"<", u"=", u"\\in", u"\\ni", u"\\leq", u"\\subset", u"\\equiv",
                                           u"\\mid", u"\\to", u"\\Leftrightarrow", u"\\exists", u"\\sim",
                                           u"\\nless", u"\\notin", u"\\not<", u"\\not\\in", u"\\{", u"\\langle",
                                           u"\\lceil", u"\\lvert"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view relation : relations) {
    formulas.push_back(Joined({u"a\\not", relation, u" b"}));
    formulas.push_back(Joined({u"x_{i\\not", relation, u" j}"}));
    formulas.push_back(Joined({u"\\frac{a}{b}\\not", relation, u"\\sqrt{c}"}));
  }
  // Other slashes laid over a relation.
  for (std::u16string_view slashed : {u"\\rlap{/}=", u"a\\mathrlap{/}<b", u"x\\rlap{\\xsol}\\in A", u"a\\not\\rlap{/}=b"})
    formulas.push_back(std::u16string(slashed));
  const std::u16string_view slots[] = {u"\\placeholder", u"\\hiddenplaceholder", u"\\rootplaceholder", u"\\dottedbox",
                                       u"\\dottedsquare"};
  for (std::u16string_view slot : slots) {
    formulas.push_back(std::u16string(slot));
    formulas.push_back(Joined({u"a^{", slot, u"}+1"}));
    formulas.push_back(Joined({u"\\frac{", slot, u"}{\\sqrt{", slot, u"}}"}));
    formulas.push_back(Joined({u"\\begin{pmatrix}", slot, u"&a\\\\b&", slot, u"\\end{pmatrix}"}));
  }
  ExpectSamePictures(formulas, {TWrittenForm::MathMLClassic, TWrittenForm::MathMLOffice});
}

// Delimiters sized to match the items beside them (\mleft, \matchfenced) without a partner
// read back so from the office flavour's fenced element, which marks them, alone and inside
// other constructs.
TEST(ReadBackPictures, MatchingDelimitersReadBackAsDrawnInMathML) {
  const std::u16string_view runs[] = {u"\\mleft\\langle x", u"\\mleft| x", u"\\matchfenced\\langle x",
                                      u"\\mleft( \\frac{a}{b}", u"\\mleft[ x+\\sum_{i}y_{i}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view run : runs) {
    formulas.push_back(std::u16string(run));
    formulas.push_back(Joined({u"a^{", run, u"}"}));
    formulas.push_back(Joined({u"\\frac{", run, u"}{\\sqrt{", run, u"}}"}));
    formulas.push_back(Joined({u"\\begin{matrix}", run, u"&a\\\\b&c\\end{matrix}"}));
  }
  ExpectSamePictures(formulas, {TWrittenForm::MathMLClassic, TWrittenForm::MathMLOffice});
}

// A horizontal bracket over or under another reads back as a bracket of its own, where a
// bracket's script beyond it stays its script.
TEST(ReadBackPictures, BracketsInsideBracketsReadBackAsDrawnInMathML) {
  const std::u16string_view inner[] = {u"\\overbrace{a}", u"\\underbrace{a+b}", u"\\overparen{x}",
                                       u"\\underbracket{\\frac{1}{2}}", u"\\overbrace{a}^{n}"};
  const std::u16string_view outer[][2] = {{u"\\overbrace{", u"}"}, {u"\\underbrace{", u"}"},
                                          {u"\\overbracket{", u"}"}, {u"\\underbrace{", u"}_{m}"}};
  std::vector<std::u16string> formulas;
  for (std::u16string_view item : inner)
    for (const auto& around : outer) formulas.push_back(Joined({around[0], item, around[1]}));
  ExpectSamePictures(formulas, {TWrittenForm::MathMLClassic, TWrittenForm::MathMLOffice});
}

// What a MathML flavour still draws otherwise once read back, each cause with the formulas it
// takes in, as for the LaTeX dialects above: open faults, mended by taking them out of the list.
const TOpenCause kOpenMathMLCauses[] = {
    {"a control character given by its code is written as an empty identifier, which reads as nothing",
     [](std::u16string_view AFormula, std::u16string_view AWritten) {
       return HasAny(AFormula, {u"\\code{", u"\\symbol{", u"\\unicode{"}) && HasAny(AWritten, {u"<mi></mi>"});
     }},
};

// The office flavour's trades: what it writes otherwise than the classic flavour because the
// office suite's formula editor draws the classic markup wrong, and our reader reads back as
// something drawn otherwise. Each says what the client needs.
const TOpenCause kOfficeTrades[] = {
    {"a named function with no operand of its own takes the next item as its operand, an operator "
     "written as text: the office suite shows an error mark for a function without operand",
     [](std::u16string_view AFormula, std::u16string_view AWritten) {
       return HasAny(AFormula, {u"\\operatorname"}) && HasAny(AWritten, {u"<mo>&#x2061;</mo><mrow><mtext"});
     }},
};

// Every command, symbol and environment of the reader in every shape: each MathML flavour
// reads back as the same picture but for its open causes and, in the office flavour, its
// trades listed above.
TEST(ReadBackPictures, GeneratedFormulasDrawTheSameReadBackAsMathML) {
  const std::vector<std::u16string> formulas = GeneratedFormulas();
  size_t read = 0;
  constexpr TWrittenForm kMathMLForms[] = {TWrittenForm::MathMLClassic, TWrittenForm::MathMLOffice};
  const auto found = Differing(formulas, read, kMathMLForms);
  EXPECT_GT(read, formulas.size() * 9 / 10);
  const size_t classic =
      ExpectOnlyListedCauses(found, TWrittenForm::MathMLClassic, {kOpenMathMLCauses});
  const size_t office =
      ExpectOnlyListedCauses(found, TWrittenForm::MathMLOffice, {kOpenMathMLCauses, kOfficeTrades});
  std::printf("generated formulas %zu, read %zu, of open causes or trades: classic MathML %zu, office MathML %zu\n",
              formulas.size(), read, classic, office);
}

}  // namespace
}  // namespace formulant
