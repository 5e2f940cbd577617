// Boxes, moves, spaces and empty parts the client dialects of LaTeX have no command for, read
// back by our LaTeX reader: the text each client dialect writes draws the same picture as the
// formula written.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"
#include "tests/formats/read_back_util.h"

namespace formulant {
namespace latex_boxes {

using fuzz::TWrittenForm;
using test::Replaced;
using test::Shown;

using test::EachIn;
using test::ExpectTextsDrawTheSame;

// Where a box stands: alone, in scripts, limits, a fraction, a cell, nested in itself.
constexpr std::u16string_view kShapes[] = {u"#",           u"a^{#}",          u"{#}_{a}^{b}",
                                           u"\\frac{#}{a}", u"\\underset{a}{#}", u"\\begin{matrix}#&a\\\\b&c\\end{matrix}",
                                           u"x+#=y"};
constexpr std::u16string_view kBases[] = {u"a", u"x^{2}", u"\\frac{1}{y}"};

// Every set of a frame's four sides, with and without the long division's bar and arc (and the
// spellings \rect, \fbox and \longdiv), keeps the marks it has: each draws its lines with the
// gaps and room of the box, where it stands.
TEST(LatexBoxesReadBack, FramesWithSomeSidesKeepTheirSides) {
  const char16_t letters[] = {u'l', u'r', u't', u'b', u'o'};
  std::vector<std::u16string> formulas;
  for (int set = 1; set < 32; ++set) {
    std::u16string marks;
    for (int i = 0; i < 5; ++i)
      if (set & (1 << i)) marks += letters[i];
    const std::u16string box = u"\\boxed[" + marks + u"]";
    for (std::u16string_view shape : kShapes) formulas.push_back(Replaced(shape, box + u"{a}"));
    for (std::u16string_view base : kBases) formulas.push_back(box + u"{" + std::u16string(base) + u"}");
    for (std::u16string_view command : {u"\\rect[", u"\\fbox["})
      formulas.push_back(Replaced(u"a^{#}", std::u16string(command) + marks + u"]{x}"));
    formulas.push_back(box + u"{" + box + u"{" + box + u"{a}}}");
  }
  for (std::u16string_view shape : kShapes)
    for (std::u16string_view base : kBases) formulas.push_back(Replaced(shape, u"\\longdiv{" + std::u16string(base) + u"}"));
  ExpectTextsDrawTheSame(formulas);
}

// A move across (left or right, by a size of any unit, negative too) shifts what it holds
// without taking room: written by each client dialect, it stays where it is drawn, also around
// moves up and down and nested in itself.
TEST(LatexBoxesReadBack, MovesAcrossKeepTheirShift) {
  const std::u16string_view moves[] = {u"\\moveright1em {#}", u"\\moveleft1em {#}", u"\\moveright{3mu}{#}",
                                       u"\\moveleft-2pt{#}",  u"\\moveright{0.5ex}{#}", u"\\moveright1em{\\moveup2pt{#}}",
                                       u"\\moveleft1em{\\moveright{2em}{#}}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view move : moves)
    for (std::u16string_view shape : kShapes)
      for (std::u16string_view base : {u"a", u"x+1"}) formulas.push_back(Replaced(shape, Replaced(move, base)));
  ExpectTextsDrawTheSame(formulas);
}

// A move up or down keeps the box of what it moves, which may not reach the baseline (a
// relation on the axis, a raised symbol): MathJax's raised copy and phantom of it make the same
// box, alone and among other items.
TEST(LatexBoxesReadBack, MovesUpAndDownKeepTheBoxOfTheirBase) {
  const std::u16string_view moves[] = {u"\\moveup1em {#}", u"\\moveup{0.3em}{#}", u"\\movedown1em {#}"};
  const std::u16string_view bases[] = {u"\\sim", u"\\leftharpoonupdash", u"\\imageof", u"-", u"a", u"\\frac{1}{2}"};
  const std::u16string_view shapes[] = {u"#", u"x#y", u"a^{#}", u"\\frac{#}{b}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view move : moves)
    for (std::u16string_view base : bases)
      for (std::u16string_view shape : shapes) formulas.push_back(Replaced(shape, Replaced(move, base)));
  // A move up by a negative length moves down (of bases that reach the baseline: one that does
  // not is given a box that reaches it, the limit of a smashed copy's depth).
  for (std::u16string_view base : {u"a", u"x^{2}", u"\\frac{1}{2}"})
    for (std::u16string_view shape : shapes) formulas.push_back(Replaced(shape, Replaced(u"\\moveup{-2pt}{#}", base)));
  ExpectTextsDrawTheSame(formulas);
}

// An italic item gives its italic correction to an item after it that is not italic. A move up
// or down of an italic base is italic, as its base is: it takes no correction from an italic
// item before it and gives its base's to an upright item after it. MathJax's raised copy and
// phantom of it do the same, alone in a row and among other items, in every place.
TEST(LatexBoxesReadBack, MovesUpAndDownTakeAndGiveTheItalicCorrectionOfTheirBase) {
  const std::u16string_view moves[] = {u"\\movedown1em {#}", u"\\moveup{0.3em}{#}", u"\\moveup{-2pt}{#}"};
  const std::u16string_view bases[] = {u"f", u"V", u"1", u"f+1", u"\\frac{1}{2}", u"\\mathrm{f}"};
  const std::u16string_view rows[] = {u"f#", u"#1", u"f#f", u"V#1", u"1#=", u"f\\,#", u"#^{2}f", u"f#_{i}1", u"\\sin#"};
  const std::u16string_view places[] = {u"#", u"a^{#}", u"\\frac{#}{b}", u"\\sqrt{#}", u"\\color{red}#"};
  ExpectTextsDrawTheSame(EachIn(places, EachIn(rows, EachIn(moves, bases))));
}

// Moves up or down nested in each other, all the same way, draw their innermost base shifted by
// all of them, with its box, italic where it is: MathJax's text moves one copy by every shift
// beside one phantom (and keeps the pairs of a move with something of its own).
TEST(LatexBoxesReadBack, NestedMovesUpAndDownDrawTheSame) {
  const std::u16string_view nests[] = {u"\\moveup1em{\\moveup1em{#}}",
                                       u"\\movedown1em{\\movedown{3pt}{\\movedown2mu{#}}}",
                                       u"\\moveup1em{\\movedown{-2pt}{#}}",
                                       u"\\moveup1em{{\\moveup1em{#}}}",
                                       u"\\moveup1em{{\\color{red}\\moveup1em{#}}}",
                                       u"\\moveup2pt{\\moveup2pt{\\moveup2pt{\\moveup2pt{\\moveup2pt{#}}}}}"};
  const std::u16string_view bases[] = {u"f", u"1", u"\\sim", u"{f}"};
  const std::u16string_view rows[] = {u"f#1", u"#", u"a^{f#}", u"f#_{i}1"};
  ExpectTextsDrawTheSame(EachIn(rows, EachIn(nests, bases)));
}

// MathJax's raised copy beside a phantom of its base is read back as the move it stands for
// (the nested moves), with the phantom's look and scripts: what stands over, around or beside
// the move (an accent, a background, moves the other way, a cell) meets the move, not a row.
TEST(LatexBoxesReadBack, MathJaxCopiesOfMovesReadBackAsTheMoves) {
  const std::u16string_view moves[] = {u"\\movedown1em {#}", u"\\moveup{0.3em}{#}", u"\\moveup1em{\\movedown{-2pt}{#}}",
                                       u"\\moveup1em{\\movedown2pt{#}}", u"\\movedown1em{\\moveright1em{#}}"};
  const std::u16string_view bases[] = {u"a", u"{\\large a}", u"\\displaystyle ab", u"\\frac{1}{2}", u"\\mathbf{1}"};
  const std::u16string_view places[] = {u"\\vec{#}",          u"\\hat{#}_{1}",           u"x\\pagecolor{yellow}#b",
                                        u"\\pagecolor{yellow}{#x}y", u"\\color{red}#^{2}",  u"\\begin{matrix}#&a\\\\b&#\\end{matrix}"};
  static constexpr test::TReadBackWriter kMathJax[] = {test::TReadBackWriter::LatexMathJax};
  ExpectTextsDrawTheSame(EachIn(places, EachIn(moves, bases)), kMathJax);
}

// A move of a base of another class than an ordinary atom's (an operator, a relation) takes the
// class of its base: MathJax's copy and phantom stand in that class's command, and read back
// as the move alone, whose base places its limits and gives its italic correction as the
// move's would. A class command the formula has around the move stays.
TEST(LatexBoxesReadBack, MathJaxCopiesOfMovesOfOperatorsReadBackAsTheMoves) {
  const std::u16string_view moves[] = {u"\\movedown1em {#}", u"\\moveup{0.3em}{#}", u"\\moveup1em{\\moveup2pt{#}}"};
  const std::u16string_view bases[] = {u"\\int", u"\\sum", u"=", u"+", u"\\oint", u"\\lim", u"("};
  const std::u16string_view places[] = {u"#",       u"\\overline{#}", u"#_{0}^{1}",          u"x#^{2}x",
                                        u"\\hat{#}", u"\\mathrel{#}", u"\\mathop{#}_{0}^{1}"};
  static constexpr test::TReadBackWriter kMathJax[] = {test::TReadBackWriter::LatexMathJax};
  ExpectTextsDrawTheSame(EachIn(places, EachIn(moves, bases)), kMathJax);
}

// MathJax's copy of a move nests one level past the move: beside other items, at the levels
// of moves the reader takes, the text of every writer is still read (the deepest moves keep
// their base in place).
TEST(LatexBoxesReadBack, NestedMovesAtTheReadersLimitAreReadBack) {
  for (std::u16string_view move : {u"\\moveup1em{", u"\\movedown{2pt}{"}) {
    for (int levels = kMaxAtomNestingDepth - 8; levels < kMaxAtomNestingDepth; ++levels) {
      std::u16string formula = u"f";
      for (int i = 0; i < levels; ++i) formula += move;
      formula += u"f" + std::u16string(static_cast<size_t>(levels), u'}') + u"1";
      std::string error;
      const std::unique_ptr<TMathDocument> document = test::ReadBack(formula, false, error);
      if (document == nullptr) continue;  // past the reader's own limit
      for (const test::TReadBackWriter writer : test::kReadBackWriters)
        EXPECT_FALSE(fuzz::ReadBack(*document, writer).Refused)
            << test::WriterName(writer) << ", " << levels << " levels: " << *fuzz::ReadBack(*document, writer).Difference;
    }
  }
}

// A script that states the size in force, in a background or beside a pre-scripted base, costs
// the text levels: nested to the readers' limit, every writer's text is still read.
TEST(LatexBoxesReadBack, ScriptsThatStateTheirSizeAtTheReadersLimitAreReadBack) {
  for (std::u16string_view shape : {u"\\prescript{a}{b}{\\large x^{#}}", u"\\pagecolor{yellow}\\large x^{y_{#}}",
                                    u"\\large{)\\prescript{}{x}{\\huge #}}"}) {
    for (int levels : {40, 64, 70, kMaxAtomNestingDepth - 1}) {
      std::u16string formula = u"x";
      for (int i = 0; i < levels; ++i) formula = test::Replaced(shape, formula);
      std::string error;
      const std::unique_ptr<TMathDocument> document = test::ReadBack(formula, false, error);
      if (document == nullptr) continue;  // past the reader's own limit
      for (const test::TReadBackWriter writer : test::kReadBackWriters)
        EXPECT_FALSE(fuzz::ReadBack(*document, writer).Refused) << test::WriterName(writer) << ", " << levels << " levels";
    }
  }
}

// An atom around a base (a bar, an accent, a move, a smash...) is italic when its base is. A base
// that is a group of one italic item is a group, which is not italic: the item before the atom
// gives it its italic correction, and it gives none to an upright item after it. So is such a
// group with a link, a tool tip or a status line of its own, and a set with neither part (which
// is not italic, whatever its base). Every writer keeps each of them as it is drawn.
TEST(LatexBoxesReadBack, GroupsOfOneItalicItemStayGroupsUnderEveryWrapper) {
  const std::u16string_view wrappers[] = {
      u"\\overline{#}",     u"\\underline{#}",        u"\\smash{#}",        u"\\mathrlap{#}",
      u"\\moveright1em{#}", u"\\movedown1em{#}",      u"\\raisebox{1pt}{#}", u"\\mathop{#}",
      u"\\hat{#}",          u"\\pmb{#}",              u"\\boxed{#}",        u"\\phantom{#}",
      u"\\href{a}{#}",      u"\\statusline{a}{#}",    u"\\texttip{#}{a}",   u"\\mathtip{#}{a}",
      u"\\overset{}{#}",    u"\\underset{}{#}",       u"\\bbox[yellow]{#}", u"\\colorbox{yellow}{$#$}"};
  const std::u16string_view bases[] = {u"f", u"{f}", u"{{f}}", u"{V}", u"{1}", u"{\\mathrm{f}}"};
  const std::u16string_view rows[] = {u"f#", u"#1", u"f#1", u"a^{f#}"};
  ExpectTextsDrawTheSame(EachIn(rows, EachIn(wrappers, bases)), test::kReadBackWriters);
}

// An italic item with a background of its own is italic: the client dialects' background box
// around it is read as the item with that background, and a group of one italic item with a
// background (not italic) is braced once more inside the box. Each is kept beside italic and
// upright neighbours, in every writer.
TEST(LatexBoxesReadBack, ItalicItemsWithABackgroundOfTheirOwnStayItalic) {
  const std::u16string_view items[] = {u"f", u"V", u"\\alpha", u"f^{2}", u"\\mathit{f}", u"1"};
  const std::u16string_view looks[] = {u"\\pagecolor{aqua}#\\pagecolor{default}", u"\\pagecolor{aqua}{#}",
                                       u"\\pagecolor{aqua}{{#}}", u"\\href{a}{\\pagecolor{aqua}#}",
                                       u"\\pagecolor{aqua}\\color{red}#\\pagecolor{default}"};
  const std::u16string_view rows[] = {u"f#1", u"#1", u"f#", u"V#)", u"a^{f#1}"};
  ExpectTextsDrawTheSame(EachIn(rows, EachIn(looks, items)), test::kReadBackWriters);
}

// An item with a size and a background of its own spaces from its neighbours at its size, as
// the class it has: classic LaTeX writes the text box of the size around the background box
// (which the reader gives the size), with the style the size box's math starts in.
TEST(LatexBoxesReadBack, ItemsWithASizeAndABackgroundOfTheirOwnKeepTheirSpacing) {
  const std::u16string_view items[] = {u"+",     u"=", u"\\frac{1}{2}", u"\\sum", u"f", u"(", u"\\sin",
                                       u"\\cancel{a}", u",", u"\\mathbin{a}"};
  const std::u16string_view looks[] = {u"\\large\\pagecolor{yellow}#", u"\\pagecolor{yellow}\\tiny #",
                                       u"\\Huge\\pagecolor{yellow}\\color{red}#"};
  const std::u16string_view rows[] = {u"a# b", u"# b", u"a#", u"a{#}b", u"\\frac{a# b}{2}"};
  ExpectTextsDrawTheSame(EachIn(rows, EachIn(looks, items)));
}

// The background box of an item with a size of its own is a group to a reader, which gives the
// size in force around it to the item's scripts too: a script of no size of its own states the
// normal size it is drawn at, one of a size of its own keeps it.
TEST(LatexBoxesReadBack, ScriptsOfAnItemWithASizeAndABackgroundKeepTheirSize) {
  const std::u16string_view items[] = {u"x^{2}",         u"x_{i}^{2}",         u"\\sum_{i}^{n}", u"\\prescript{a}{b}{x}",
                                       u"\\cancel{a}^{2}", u"x^{\\small 2}",   u"x^{a\\small b}", u"\\sqrt{x}_{1}",
                                       u"\\prescript{}{b}{x}", u"\\prescript{a}{}{x}",
                                       // Scripts with scripts of their own, or of their items.
                                       u"x^{y_{2}}", u"x^{a y_{2}}", u"x_{\\prescript{a}{b}{y}}"};
  const std::u16string_view looks[] = {u"\\large\\pagecolor{yellow}#", u"\\pagecolor{yellow}\\tiny #",
                                       u"\\Huge\\pagecolor{yellow}\\color{red}#"};
  const std::u16string_view rows[] = {u"a# b", u"a{#}b", u"\\frac{a# b}{2}"};
  ExpectTextsDrawTheSame(EachIn(rows, EachIn(looks, items)));
}

// A group with scripts takes the room after its scripts, as an atom with scripts does: a group
// of one structure with scripts, which every writer writes as the structure with the scripts,
// draws its background alike, seamless up to the next item's.
TEST(LatexBoxesReadBack, GroupsWithScriptsInABackgroundDrawTheSame) {
  const std::u16string_view structures[] = {u"\\sqrt{a}", u"\\frac{1}{2}", u"a+b", u"\\overline{x}", u"(a)",
                                            u"\\boxed{a}", u"\\cancel{a}", u"f"};
  const std::u16string_view looks[] = {u"\\pagecolor{yellow}{{#}^{2}}", u"x\\pagecolor{yellow}{{#}_{i}^{2}}y",
                                       u"\\pagecolor{yellow}{#}^{2}y", u"\\frac{\\pagecolor{yellow}{{#}'}}{2}",
                                       u"\\pagecolor{yellow}{a{#}^{2}}b"};
  ExpectTextsDrawTheSame(EachIn(looks, structures), test::kReadBackWriters);
}

// A group with an alignment of its own holds its one box as a group, whose background covers
// the room around the frame: every writer keeps the group (the native text writes the alignment
// inside the braces, classic LaTeX keeps them in the colour box's math, MathML marks the row a
// group), where the box alone would take the background for its own.
TEST(LatexBoxesReadBack, AlignedGroupsOfABoxKeepTheirBackground) {
  const std::u16string_view boxes[] = {u"\\boxed{a}", u"\\cancel{a}", u"\\boxed[lr]{x+1}", u"\\fbox{$a$}",
                                       u"\\boxed{\\frac{1}{2}}"};
  const std::u16string_view groups[] = {u"\\pagecolor{yellow}{\\alignleft #}", u"x\\pagecolor{yellow}{\\alignright #}y",
                                        u"\\frac{\\pagecolor{yellow}{\\aligncenter #}}{2}",
                                        u"x\\pagecolor{yellow}{\\alignleft #}", u"\\pagecolor{yellow}{\\alignright #}y"};
  ExpectTextsDrawTheSame(EachIn(groups, boxes), test::kReadBackWriters);
}

// A box with a background of its own colours its inside, not the room around its frame, whatever
// its marks, lines' colour and neighbours: MathJax's enclosure takes the background as an
// attribute; classic LaTeX writes it in the colour box its document defines for a box's
// background, right around the marks, which the reader gives to the box (a background box around
// the marks would be a group's, and colour the frame's room too). Marks that no one command of
// classic LaTeX draws (several, or a circle) are one command of the document's too, which the
// reader reads as one box with all of them.
TEST(LatexBoxesReadBack, BoxesWithABackgroundOfTheirOwnDrawTheSame) {
  const std::u16string_view boxes[] = {
      u"\\boxed{#}",       u"\\cancel{#}",          u"\\bcancel{#}",            u"\\xcancel{#}",
      u"\\boxed[lr]{#}",   u"\\boxed[tb]{#}",       u"\\enclose{longdiv}{#}",   u"\\sout{#}",
      u"\\fbox{$#$}",      u"\\boxed[o]{#}",        u"\\boxed[p]{#}",           u"\\cancelto{}{#}",
      u"\\boxed[lrtbd]{#}", u"\\enclose{circle}{#}", u"\\enclose{roundedbox}{#}", u"\\boxed[hvdga]{#}"};
  const std::u16string_view looks[] = {u"\\pagecolor{yellow}#", u"\\pagecolor{yellow}\\linecolor{red}#",
                                       u"\\linecolor{red}#", u"{\\pagecolor{yellow}#}^{2}",
                                       u"x\\pagecolor{yellow}#\\pagecolor{default}y", u"\\pagecolor{yellow}\\color{blue}#",
                                       u"\\frac{\\pagecolor{yellow}#}{2}", u"f\\pagecolor{yellow}#1",
                                       u"\\pagecolor{yellow}\\linecolor{red}\\boxed{\\pagecolor{aqua}#}",
                                       u"\\begin{matrix}\\pagecolor{yellow}#&a\\\\b&c\\end{matrix}"};
  const std::u16string_view bases[] = {u"a", u"x+1", u"\\frac{1}{2}", u"f"};
  ExpectTextsDrawTheSame(EachIn(looks, EachIn(boxes, bases)), test::kClientLatexWriters);
  // The background of a box with scripts covers them too: classic LaTeX writes the scripts inside
  // the box's background with its command; MathJax's background box around the box and its
  // scripts is read as the box's, whatever the box's class (a group's background would cover the
  // room around the frame too).
  const std::u16string_view scripted[] = {u"\\pagecolor{yellow}#^{2}", u"\\pagecolor{yellow}#_{i}^{2}",
                                          u"x\\pagecolor{yellow}#'\\pagecolor{default}y"};
  ExpectTextsDrawTheSame(EachIn(scripted, EachIn(boxes, bases)), test::kClientLatexWriters);
}

// A box alone in a group with nothing of its own, nothing after the group, is the box: the
// group's look set by switches inside it is the box's (the writers set the colour of a box's
// lines so, and reset the base's text colour inside it), and a box is ordinary and upright as the
// group is. Boxes with lines of their own colour so nest no deeper than the boxes: classic
// LaTeX's colour switch around the command of a box counts as the command's level, and MathJax's
// enclosure takes a box as its base without a group around it. Nested deep, every writer's text
// is read back.
TEST(LatexBoxesReadBack, BoxesAloneInGroupsAreTheBoxes) {
  const std::u16string_view boxes[] = {u"\\boxed{#}", u"\\cancel{#}", u"\\boxed[lr]{#}", u"\\boxed[lrtbd]{#}",
                                       u"\\enclose{circle}{#}", u"\\fbox{$#$}"};
  const std::u16string_view groups[] = {u"{\\pagecolor{yellow}#}^{2}",     u"x{\\color{red}#}y",
                                        u"\\pagecolor{yellow}{\\linecolor{red}#}", u"{\\color{red}#}'",
                                        u"{\\color{blue}{\\color{red}#}}x",     u"f{#}1",
                                        u"\\sqrt{{\\color{red}#}}",                u"{\\large #}x",
                                        u"\\begin{matrix}{\\color{red}#}&a\\\\bb&c\\end{matrix}"};
  const std::u16string_view bases[] = {u"a", u"x+1", u"f"};
  ExpectTextsDrawTheSame(EachIn(groups, EachIn(boxes, bases)), test::kReadBackWriters);
  auto nested = [](int ALevels) {
    std::vector<std::u16string> formulas;
    for (std::u16string_view box :
         {u"\\linecolor{red}\\cancel{", u"\\linecolor{red}\\boxed[lr]{", u"\\color{blue}\\boxed{"}) {
      std::u16string formula;
      for (int i = 0; i < ALevels; ++i) formula += box;
      formulas.push_back(formula + u"a" + std::u16string(static_cast<size_t>(ALevels), u'}'));
    }
    return formulas;
  };
  ExpectTextsDrawTheSame(nested(200), test::kReadBackWriters);
}

// The punctuation space is as wide as its own character in every style, written by each client
// dialect (a full stop is as wide in the text style only; MathJax's character is set narrower
// in a script).
TEST(LatexBoxesReadBack, PunctuationSpacesKeepTheirWidthInEveryStyle) {
  const std::u16string_view items[] = {u"\\punctsp", u"x\\punctsp y", u"a\\not\\punctsp b", u"x_{y_{\\punctsp z}}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view item : items)
    for (std::u16string_view shape : kShapes) formulas.push_back(Replaced(shape, item));
  formulas.push_back(u"\\frac{\\punctsp}{\\sqrt{\\punctsp}}");
  ExpectTextsDrawTheSame(formulas);
}

// Primes a \not negates stand on the baseline under its slash, no chain of primes on the atom
// before; a part over or under a base that the dialect writes as nothing (an alignment point)
// or that is empty keeps the room it takes.
TEST(LatexBoxesReadBack, NegatedPrimesAndEmptyPartsKeepTheirPlace) {
  const std::u16string_view items[] = {u"a\\not\\dprime b",  u"a\\not\\trprime b",  u"a\\not\\prime b",
                                       u"a\\not\\prime\\prime b", u"\\overset{\\alignpoint}{a}",
                                       u"\\underset{\\alignpoint}{=}", u"\\overset{{}}{a}", u"\\underset{{}}{b}",
                                       u"\\underoverset{\\alignpoint}{{}}{x}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view item : items)
    for (std::u16string_view shape : kShapes) formulas.push_back(Replaced(shape, item));
  ExpectTextsDrawTheSame(formulas);
}

// The padded box (which classic LaTeX's document defines, and MathJax's text as its base)
// keeps each of its sizes: a length of
// any unit, the base's own ("default"), an increment of it, a multiple of a dimension of the
// base; the left space and vertical offset move the base inside the room given.
TEST(LatexBoxesReadBack, PaddedBoxesKeepTheirSizes) {
  const std::u16string_view sizes[] = {
      u"{1pt}{2pt}{3pt}{4pt}{5pt}",          u"{default}{default}{default}{1em}{-2pt}",
      u"{+2pt}{-1pt}{0.5\\height}{0.1\\width}{default}", u"{2\\basesize}{default}{default}{3mu}{1ex}",
      u"{1\\totalheight}{+1\\depth}{default}{default}{default}", u"{0pt}{0pt}{0pt}{-3pt}{+0.2em}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view size : sizes)
    for (std::u16string_view shape : kShapes)
      for (std::u16string_view base : {u"x", u"\\frac{1}{y}"})
        formulas.push_back(Replaced(shape, u"\\paddedbox" + std::u16string(size) + u"{" + std::u16string(base) + u"}"));
  ExpectTextsDrawTheSame(formulas);
}

// A group's own alignment places the scripts on it, and on the items that take its alignment,
// against each other (scripts after a base, limits): each alignment, on groups empty or not,
// scripted themselves or holding scripted items, alone, beside other items and in a cell.
TEST(LatexBoxesReadBack, GroupAlignmentsKeepTheirScriptsPlaces) {
  const std::u16string_view aligns[] = {u"\\alignleft", u"\\aligncenter", u"\\alignright", u"\\aligndefault"};
  const std::u16string_view groups[] = {u"{@}_{a}^{bbb}",   u"{@}^{a}_{bbb}",     u"{@ x}_{aaa}^{b}",
                                        u"{@ x_{a}^{bbb}}", u"{@\\sum_{a}^{bbb}}", u"{@ x}^{\\frac{1}{2}}_{c}",
                                        u"{@ y x_{a}^{bbb}}"};
  const std::u16string_view places[] = {u"#", u"x+#", u"\\begin{matrix}#&a\\\\b&c\\end{matrix}", u"\\frac{#}{z}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view align : aligns)
    for (std::u16string_view group : groups) {
      std::u16string g(group);
      g.replace(g.find(u'@'), 1, align);
      for (std::u16string_view place : places) formulas.push_back(Replaced(place, g));
    }
  ExpectTextsDrawTheSame(formulas);
}

// A cell's own alignment against its column's, for a cell of lone atoms or of groups of them
// (as a cell read from MathML holds its row): each alignment in each kind of column, in each
// client dialect.
TEST(LatexBoxesReadBack, CellAlignmentsAgainstTheirColumns) {
  const std::u16string_view columns[] = {u"l", u"c", u"r"};
  const std::u16string_view aligns[] = {u"\\alignleft", u"\\aligncenter", u"\\alignright"};
  const std::u16string_view cells[] = {u"x", u"{+d}", u"{a{b}}", u"-{c}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view column : columns)
    for (std::u16string_view align : aligns)
      for (std::u16string_view cell : cells) {
        std::u16string formula = u"\\begin{array}{" + std::u16string(column) + u"}a+b+c+d\\\\" + std::u16string(align) +
                                 u" " + std::u16string(cell) + u"\\end{array}";
        formulas.push_back(formula);
      }
  ExpectTextsDrawTheSame(formulas);
}

}  // namespace latex_boxes
}  // namespace formulant
