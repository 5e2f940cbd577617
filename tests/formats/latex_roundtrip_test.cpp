#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/space/space.h"
#include "atoms/kinds/text/text.h"
#include "formats/latex/latex_parser.h"
#include "formats/latex/latex_parser_exception.h"
#include "formats/mathml/mathml_parser.h"
#include "platform/xml_document.h"
#include "latex_atom_dump.h"

namespace formulant {
namespace {

// A file of the bench corpus (bench/data/corpus.tex by default), one formula a line, found
// next to the test data.
std::vector<std::string> CorpusLines(const char* name = "corpus.tex") {
  std::vector<std::string> lines;
  const char* data = std::getenv("FORMULANT_TEST_DATA");
  if (data == nullptr) return lines;
  std::ifstream in(std::string(data) + "/../../bench/data/" + name);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// An atom below `root` (itself included) whose kind writes no LaTeX yet; lists, spaces and
// placeholders may write nothing.
const TMathAtom* FindUnwrittenKind(TMathAtom* root) {
  const TMathAtom* found = nullptr;
  auto check = [&](TMathAtom* a) {
    if (a->IsAtomList() || a->IsPlaceholder() || dynamic_cast<const TMathSpaceAtom*>(a) != nullptr) return false;
    TMathStringList defines;
    TMathStringList packages;
    if (!a->BaseToLatex(false, TLatexCompartibleMode::lcmNative, defines, packages).empty()) return false;
    found = a;
    return true;
  };
  if (!check(root)) root->IterateAtoms(check);
  return found;
}

// The gaps a matrix of aligned equations derives before the relation opening a cell: native
// LaTeX writes each as the space it is (its matrix command derives none), and reads it back as
// that command space, which draws the same.
void MakeDerivedGapsCommands(TMathAtom& root) {
  root.IterateAtoms([](TMathAtom* a) {
    auto* sp = dynamic_cast<TMathSpaceAtom*>(a);
    if (sp != nullptr && !sp->CommandSpace() && sp->SpaceType() == TMathSpaceType::mstCustom && sp->Size() != 0)
      sp->SetCommandSpace(true);
    return false;
  });
}

// LaTeX written in the pack's own dialect reads back to the same tree.
TEST(LatexRoundTrip, NativeLatexReadsBackToTheSameTree) {
  const std::vector<std::string> lines = CorpusLines();
  if (lines.empty()) GTEST_SKIP() << "FORMULANT_TEST_DATA is not set";
  EXPECT_GT(lines.size(), 300u);
  // The writer braces every script and some bases; a brace group reads as a list of its own.
  test::CollapseSingleLists() = true;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    TMathDocument first;
    ReadLatexInto(Utf8ToUtf16(line), first.List());
    if (const TMathAtom* unwritten = FindUnwrittenKind(&first.List())) {
      // Checked once the kind's writer exists.
      std::cout << "not checked yet (no LaTeX writer for \"" << Utf16ToUtf8(unwritten->GetClassTag())
                << "\"): " << line << "\n";
      continue;
    }
    const std::u16string written = first.AsLatex(TLatexCompartibleMode::lcmNative, false);
    SCOPED_TRACE(Utf16ToUtf8(written));
    TMathDocument second;
    try {
      ReadLatexInto(written, second.List());
    } catch (const EMathParserException& e) {
      ADD_FAILURE() << "rejected: " << e.what() << " at " << e.Position();
      continue;
    }
    MakeDerivedGapsCommands(first.List());
    EXPECT_EQ(test::DumpAtom(&second.List()), test::DumpAtom(&first.List()));
    // From there on the text stays as it is.
    EXPECT_EQ(Utf16ToUtf8(second.AsLatex(TLatexCompartibleMode::lcmNative, false)), Utf16ToUtf8(written));
  }
  test::CollapseSingleLists() = false;
}

}  // namespace
}  // namespace formulant

namespace formulant {
namespace {

using M = TLatexCompartibleMode;
constexpr M kDialects[] = {M::lcmNative, M::lcmClassic, M::lcmMathJax};

// The formula's LaTeX, without the document around it that classic LaTeX gets.
std::u16string FormulaLatex(const TMathDocument& doc, M mode) {
  TMathStringList defines, packages;
  return doc.List().ToLatex(false, mode, defines, packages);
}

std::u16string ReadAndWrite(std::u16string_view latex, M mode) {
  TMathDocument doc;
  ReadLatexInto(latex, doc.List());
  return FormulaLatex(doc, mode);
}

// The two epsilons are the letters their names have in TeX, read and written in every dialect.
TEST(LatexDialects, EpsilonAndVarepsilon) {
  // Read as letters: their italic forms.
  const std::pair<std::u16string_view, uint32_t> cases[] = {{uR"(\epsilon)", 0x1D716}, {uR"(\varepsilon)", 0x1D700}};
  for (const auto& [name, code] : cases) {
    TMathDocument doc;
    ReadLatexInto(name, doc.List());
    ASSERT_EQ(doc.List().Count(), 1);
    EXPECT_EQ(doc.List().Item(0)->GetCharCode(), code) << Utf16ToUtf8(name);
    for (M mode : kDialects) EXPECT_EQ(Utf16ToUtf8(FormulaLatex(doc, mode)), Utf16ToUtf8(name));
  }
}

using WrittenCase = std::pair<std::u16string_view, std::u16string_view>;

// Each text read and written again in each of the dialects gives the text beside it.
void ExpectWritten(std::initializer_list<WrittenCase> cases, std::initializer_list<M> modes) {
  for (const auto& [latex, written] : cases)
    for (M mode : modes)
      EXPECT_EQ(Utf16ToUtf8(ReadAndWrite(latex, mode)), Utf16ToUtf8(written))
          << Utf16ToUtf8(latex) << " in dialect " << static_cast<int>(mode);
}

// A prime after a base is written as the apostrophes LaTeX reads as primes; elsewhere it keeps
// its command.
TEST(LatexDialects, PrimesAfterABaseAreApostrophes) {
  // The native list writer puts a blank between items. Classic LaTeX and MathJax join the
  // apostrophes to what they follow: TeX reads an apostrophe after a blank as the start of
  // another superscript ("Double superscript"). Our reader reads an apostrophe as one prime:
  // natively the double and triple primes keep their names; classic LaTeX writes them in
  // "\primesup", which its definition gives LaTeX as their apostrophes, and MathJax by the
  // names its text defines as their apostrophes (the definitions stand before the formula).
  ExpectWritten({
      {u"a'", u"{a '}"},
      {u"a''", u"{a ' '}"},
      {u"a'^2", u"{a '^{2}}"},
      {u"a\u2033", uR"({a \dprime})"},
      {u"a\u2034", uR"({a \trprime})"},
  }, {M::lcmNative});
  ExpectWritten({
      {u"a'", u"{a'}"},
      {u"a''", u"{a''}"},
      {u"a'^2", u"{a'^{2}}"},
  }, {M::lcmClassic, M::lcmMathJax});
  ExpectWritten({
      {u"a\u2033", uR"({a\primesup{\dprime}})"},
      {u"a\u2034", uR"({a\primesup{\trprime}})"},
      {u"a'\u2033", uR"({a\primesup{'}\primesup{\dprime}})"},
      {u"a\u2033'^2", uR"({a\primesup{\dprime}'^{2}})"},
  }, {M::lcmClassic});
  ExpectWritten({
      {u"a\u2033", uR"({a \dprime})"},
      {u"a\u2034", uR"({a \trprime})"},
      {u"a\u2033'^2", uR"({a \dprime'^{2}})"},
  }, {M::lcmMathJax});
  ExpectWritten({
      {uR"(a^{\prime})", uR"({a^{\prime}})"},
      {uR"(\prime)", uR"(\prime)"},
      // After a closing delimiter the primes are its superscript, written as they are read.
      {u"(f)'", u"{( f )'}"},
      {u"(f)''", u"{( f )''}"},
      {uR"(\left(a\right)'_1)", uR"({\left( a \right)_{1}'})"},
      {u"(f)'^2", uR"({( f )^{\prime 2}})"},
      // A prime in the row after it keeps its name: an apostrophe would be its superscript.
      {uR"((f)\prime)", uR"({( f ) \prime})"},
  }, {M::lcmNative, M::lcmClassic, M::lcmMathJax});
}

// What a written text gives when read and written again; a refused text gives the reader's
// message.
std::u16string SecondRound(const std::u16string& first, M mode) {
  try {
    return ReadAndWrite(first, mode);
  } catch (const EMathParserException& e) {
    return u"(rejected: " + Utf8ToUtf16(e.what()) + u")";
  }
}

// Writing what was read and reading that again is a fixed point: the second text is the first.
void ExpectFixedPoint(std::u16string_view latex) {
  for (M mode : kDialects) {
    const std::u16string first = ReadAndWrite(latex, mode);
    EXPECT_EQ(Utf16ToUtf8(SecondRound(first, mode)), Utf16ToUtf8(first))
        << Utf16ToUtf8(latex) << " in dialect " << static_cast<int>(mode);
  }
}

TEST(LatexRoundTrip, WriteReadWriteIsAFixedPoint) {
  for (std::u16string_view latex : {uR"(\operatorname{arg\,max}_x f)", uR"(\operatorname{a\backslash b})",
                                    uR"(\operatorname{a\{b}\text{a~b\$\#})", u"a'^2", u"(f)'^2",
                                    uR"(\left(a\right)''_1)",
                                    // written as "\genfrac.." and in alignment cells
                                    uR"(\binom{n}{k})", uR"(a\atop b)", uR"(\genfrac{}{}{0pt}{1}{a}{b})",
                                    uR"(\begin{align}a&=b\\c&=d\end{align})",
                                    // boxes, colours and text with math, as each dialect spells them
                                    uR"(\text{if $x>0$} y)", uR"(\boxed[lrd]{x})",
                                    uR"(\colorbox{yellow}{w} \pagecolor{cyan}{v})", uR"(\cancelto{0}{x})"})
    ExpectFixedPoint(latex);
}

// The text of a text command: a tie there is a no-break space and an escaped tilde a tilde;
// both come back from the native and classic dialects as they were read, and a link keeps its
// tilde as it is.
TEST(LatexRoundTrip, TiesAndTildesInText) {
  struct Case {
    std::u16string_view latex;
    std::u16string text;
  };
  const Case cases[] = {
      {uR"(\text{a~b})", u"a\u00A0b"},
      {uR"(\mbox{~x~})", u"\u00A0x\u00A0"},
      {uR"(\text{a\~{}b})", u"a~b"},
      {uR"(\text{\~{}~})", u"~\u00A0"},
  };
  auto textOf = [](std::u16string_view latex) {
    TMathDocument doc;
    ReadLatexInto(latex, doc.List());
    const auto* text = doc.List().Count() == 1 ? dynamic_cast<const TMathTextAtom*>(doc.List().Item(0)) : nullptr;
    return text ? Utf16ToUtf8(text->Text()) : "(no text atom: " + test::DumpAtom(&doc.List()) + ")";
  };
  for (const Case& c : cases) {
    EXPECT_EQ(textOf(c.latex), Utf16ToUtf8(c.text)) << Utf16ToUtf8(c.latex);
    for (M mode : {M::lcmNative, M::lcmClassic}) {
      const std::u16string written = ReadAndWrite(c.latex, mode);
      EXPECT_EQ(textOf(written), Utf16ToUtf8(c.text)) << Utf16ToUtf8(written) << " in dialect " << static_cast<int>(mode);
    }
  }
  TMathDocument doc;
  ReadLatexInto(uR"(\href{http://x/~a}{y})", doc.List());
  ASSERT_EQ(doc.List().Count(), 1);
  EXPECT_EQ(Utf16ToUtf8(doc.List().Item(0)->GetHyperlink()), "http://x/~a");
}

// Forms that a dialect writes as several atoms, or as their argument alone, read back as a
// row or a group of their own; and a size set on a group and on its atoms is said once.
TEST(LatexRoundTrip, FormsWrittenAsRowsAreAFixedPoint) {
  for (std::u16string_view latex : {
           uR"(\operatorname*{rank} A)", uR"(\operatorname*{Ind}\nolimits_{\gamma} z)",
           uR"(\mathsize{14pt}{x})", uR"(a\mathsize{14pt}{x y}b)",
           uR"(\matrix{a&b\cr c&d})", uR"(A=\pmatrix{1&2\cr 3&4}^{-1})", uR"(x^{\pmatrix{a\cr b}})",
           uR"(\fenced{a}{b}{c}\endfenced)", uR"(\fenced[||n;]{x}{y}\endfenced^2)",
           uR"(\toggle{a}{b}\endtoggle)", uR"(x_{\toggle{a}{b}\endtoggle})",
           uR"(\paddedbox{1pt}{2pt}{3pt}{4pt}{5pt}{x})", uR"(\moveright{1em}{z})", uR"(\boxed[lr]{x})",
           uR"(\prescript{14}{6}{C})", uR"(x^{\prescript{a}{b}{C}})", uR"(\sfrac{1}{2})",
           uR"(\underoverset{0}{\infty}{\sum})", uR"(\overbar{z}+\overbar{X}_n)",
           uR"(\bigl. x \bigr))"}) {
    for (M mode : kDialects) {
      const std::u16string first = ReadAndWrite(latex, mode);
      // Classic LaTeX and MathJax write some boxes with commands only they know.
      if (first.find(u"\\enclose") != std::u16string::npos) continue;
      EXPECT_EQ(Utf16ToUtf8(SecondRound(first, mode)), Utf16ToUtf8(first))
          << Utf16ToUtf8(latex) << " in dialect " << static_cast<int>(mode);
    }
  }
}

// The star of \operatorname* puts the limits above and below, as the writers mean it.
TEST(LatexRoundTrip, StarredOperatorNameTakesLimits) {
  TMathDocument doc;
  ReadLatexInto(uR"(\operatorname*{rank}_x \operatorname {im} \operatorname * {ker})", doc.List());
  ASSERT_EQ(doc.List().Count(), 3);
  EXPECT_EQ(doc.List().Item(0)->Limits(), TMathLimitsPosition::mlpOver);
  EXPECT_EQ(doc.List().Item(1)->Limits(), TMathLimitsPosition::mlpDefault);
  EXPECT_EQ(doc.List().Item(2)->Limits(), TMathLimitsPosition::mlpOver);
  EXPECT_EQ(Utf16ToUtf8(FormulaLatex(doc, M::lcmClassic)),
            R"({\operatorname*{rank}\limits_{x} \operatorname{im} \operatorname*{ker}})");
}

// What MathJax refuses: the gathered and aligned equations as display environments inside a
// formula, a second display environment beside or inside another, and "\left." without its
// partner. An equation array or a multline alone it takes anywhere (one inside another is an
// array that keeps the gaps of the equation array).
TEST(LatexDialects, MathJaxTakesItsOwnEnvironmentsInsideAFormula) {
  ExpectWritten({
      {uR"(\begin{gathered}a\\b\end{gathered})", uR"(\begin{gather} a\\ b \end{gather})"},
      {uR"(x+\begin{gathered}a\\b\end{gathered})", uR"({x + \begin{gathered} a\\ b \end{gathered}})"},
      {uR"(x+\begin{eqnarray}a&=&b\end{eqnarray})", uR"({x + \begin{eqnarray} a & = & b \end{eqnarray}})"},
      {uR"(x+\begin{multline}a\\b\end{multline})", uR"({x + \begin{multline} a\\ b \end{multline}})"},
      {uR"(\begin{eqnarray}x&=&\begin{eqnarray}a&=&b\end{eqnarray}\end{eqnarray})",
       uR"(\begin{eqnarray} x & = & \begin{array}{@{}r@{\mskip5mu}c@{\mskip5mu}l@{}} a & = & b \end{array} \end{eqnarray})"},
      {uR"(\begin{gathered}x\\\begin{multline}a\\b\end{multline}\end{gathered})",
       uR"(\begin{gathered} x\\ \begin{multline} a\\ b \end{multline} \end{gathered})"},
      {uR"(\bigl. x \bigr))", uR"({\bigl. x \bigr)})"},
      {uR"(\Bigr. x)", uR"({\Bigr. x})"},
      {uR"(\left. x \right|)", uR"({\left. x \right|})"},
  }, {M::lcmMathJax});
}

// The forms the other dialects write for what the native dialect has its own commands for
// read back as those commands: math inside a text box, TeX's \raise with a box, MathJax's
// \enclose and \bbox, \colorbox (whose argument is text) and \cancelto with nothing to cancel to.
TEST(LatexDialects, OtherDialectsBoxesReadAsNativeCommands) {
  ExpectWritten({
      {uR"(\hbox{$x$})", u"x"},
      {uR"(\hbox{\({x}\)})", u"x"},
      {uR"(\mbox{$$a+b$$})", u"{a + b}"},
      {uR"(\text{if $x>0$, so})", uR"({\text{if } {x > 0} \text{, so}})"},
      {uR"(\text{a {$x$}})", uR"(\text{a \{\$x\$\}})"},
      {uR"(\text{costs \$5 or $x$})", uR"({\text{costs \$5 or } {x}})"},
      {uR"(\text{open $x})", uR"(\text{open \$x})"},
      {uR"(\raise 2pt\hbox{${x}$})", uR"(\raise 2pt{x})"},
      {uR"(\lower 1pt\mbox {y})", uR"(\lower 1pt{\text{y}})"},
      {uR"(\vcenter{\hbox{\({x}\)}})", uR"(\vcenter{x})"},
      {uR"(\enclose{left,right}{x})", uR"(\boxed[lr]{x})"},
      {uR"(\enclose{box}{x})", uR"(\boxed{x})"},
      {uR"(\enclose{updiagonalstrike, downdiagonalstrike}{z})", uR"(\boxed[dg]{z})"},
      {uR"(\enclose{updiagonalstrike,updiagonalarrow,northeastarrow}{x})", uR"(\boxed[a]{x})"},
      {uR"(\enclose{circle,radical}{x})", uR"(\sqrt{\boxed[c]{x}})"},
      {uR"(\enclose{unknownword}{x})", u"x"},
      {uR"(\bbox[yellow]{w})", uR"(\pagecolor{yellow} w)"},
      {uR"(\bbox[5px,border:1px solid red]{w})", u"w"},
      {uR"(\colorbox{yellow}{\(w\)})", uR"(\pagecolor{yellow} w)"},
      {uR"(\colorbox{yellow}{w})", uR"(\pagecolor{yellow} \text{w})"},
      {uR"({\cancelto{}{x}}^{\raise 0.1em\hbox{${0}$}})", uR"({\boxed[a]{x}^{\raise 0.1em{0}}})"},
      {uR"(\cancelto{0}{x})", uR"({\boxed[a]{x}^{\raise 0.1em{0}}})"},
  }, {M::lcmNative});
  // The attributes: the line colour and the background; a value that would leave its braces
  // is dropped, not read as commands.
  ExpectWritten({
      {uR"(\enclose{box}[mathcolor=red]{x})", uR"(\enclose{box}[mathcolor=red]{\color{black} {x}})"},
      {uR"(\enclose{left}[mathbackground=yellow]{x})", uR"(\enclose{left}[mathbackground=yellow]{x})"},
      {uR"(\enclose{box}[mathcolor={red}\frac]{x})", uR"(\boxed{x})"},
  }, {M::lcmMathJax});
  for (std::u16string_view bad : {uR"(\enclose{box})", uR"(\bbox[red])", uR"(\bbox[nocolour]{x})"})
    EXPECT_THROW(ReadAndWrite(bad, M::lcmNative), EMathException) << Utf16ToUtf8(bad);
}

// The same over the whole bench corpus, read as LaTeX and, from its MathML twin, by the
// MathML reader: every formula whose second round differs is listed.
TEST(LatexRoundTrip, CorpusIsAFixedPointInEveryDialect) {
  const std::vector<std::string> tex = CorpusLines("corpus.tex");
  const std::vector<std::string> mml = CorpusLines("corpus.mml");
  const char* data = std::getenv("FORMULANT_TEST_DATA");
  if (tex.empty() || mml.empty() || data == nullptr) GTEST_SKIP() << "FORMULANT_TEST_DATA is not set";
  auto readMathML = [](const std::string& text, TMathDocument& doc) {
    platform::XmlDocument xml;
    if (!TMathMLParser::LoadDocument(xml, Utf8ToUtf16(text))) return false;
    TMathMLParser parser;
    if (!parser.ParseDocument(&xml)) return false;
    std::unique_ptr<TMathAtomList> list = parser.ExtractList();
    if (list == nullptr) return false;
    list->TransferRootProperties(doc.List());
    doc.List().AddAtoms(list->ExtractAllAtoms(false, false));
    return true;
  };
  std::string failures;
  size_t checked = 0;
  for (const bool fromMathML : {false, true}) {
    const std::vector<std::string>& lines = fromMathML ? mml : tex;
    for (size_t k = 0; k < lines.size(); ++k) {
      TMathDocument doc;
      try {
        if (fromMathML) {
          if (!readMathML(lines[k], doc)) continue;
        } else {
          ReadLatexInto(Utf8ToUtf16(lines[k]), doc.List());
        }
      } catch (const std::exception&) {
        continue;  // the corpus holds formulas the readers refuse on purpose
      }
      for (M mode : kDialects) {
        const std::u16string first = FormulaLatex(doc, mode);
        const std::u16string second = SecondRound(first, mode);
        ++checked;
        if (second == first) continue;
        const std::string key = std::string(fromMathML ? "mml " : "tex ") + std::to_string(k + 1) + " " +
                                std::to_string(static_cast<int>(mode));
        failures += key + ": " + lines[k] + "\n  1: " + Utf16ToUtf8(first) + "\n  2: " + Utf16ToUtf8(second) + "\n";
      }
    }
  }
  EXPECT_GT(checked, 3 * 600u);
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace formulant
