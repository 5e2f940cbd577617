// Definitions a LaTeX text makes before the formula: \newcommand, \definecolor and
// \Newextarrow hold from where they are read to the end of the reading, in the forms classic
// LaTeX and MathJax write them and as text macros; what they cannot define raises.
#include <gtest/gtest.h>

#include <string>

#include "atoms/core/documents.h"
#include "formats/latex/latex_parser.h"
#include "formats/latex/latex_parser_exception.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"

namespace formulant {
namespace {

// The native LaTeX of what a text reads as.
std::string Native(std::u16string_view AText) {
  TMathDocument document;
  ReadLatexInto(AText, document.List());
  return Utf16ToUtf8(document.AsLatex(TLatexCompartibleMode::lcmNative, false));
}

TEST(LatexDefinitions, DefinedCommandsReadAsWhatTheyStandFor) {
  struct TCase {
    std::u16string_view Defined;
    std::u16string_view Plain;
  };
  const TCase cases[] = {
      {u"\\newcommand{\\pair}[2]{\\left(#1,#2\\right)} \\pair{a}{b}+\\pair x{\\frac{1}{2}}", u"{\\left(a,b\\right)}+{\\left(x,\\frac{1}{2}\\right)}"},
      {u"\\newcommand{\\half}{\\frac{1}{2}}\n\\half^2", u"{\\frac{1}{2}}^2"},
      {u"\\newcommand{\\accentbcd}[0]{\\Umathaccent\"7\"0\"0335}\r\n\\accentbcd{x}", u"\\mathaccent[x0335]{x}"},
      {u"\\newcommand{\\acc}{\\Umathaccent \"7 \"0 \"20D7}\\acc\\alpha", u"\\mathaccent[x20D7]{\\alpha}"},
      // The mark's family given as a symbol font's.
      {u"\\newcommand{\\accentbgs}[0]{\\Umathaccent\"7\\symclassicsymbolsc\"0352}\r\n\\accentbgs{x}",
       u"\\mathaccent[x0352]{x}"},
      {u"\\Newextarrow{\\xarrowab}{5,5}{0x42D2} \\xarrowab[u]{o}+\\xarrowab{o}",
       u"\\stretchstack[x42D2]{u}{o}+\\stretchstack[x42D2]{}{o}"},
      {u"\\definecolor{Color563412}{HTML}{563412}\\color{Color563412}x\\colorbox{Color563412}{y}",
       u"\\color{#563412}x\\colorbox{#563412}{y}"},
      // A name the reader knows keeps its meaning: classic LaTeX defines \Rule as it is read.
      {u"\\newcommand{\\Rule}[3]{\\vrule width #1 height #2 depth #3\\relax}\\Rule{1em}{2em}{0pt}",
       u"\\Rule{1em}{2em}{0pt}"},
      {u"\\newcommand{\\frac}[2]{#2}\\frac{a}{b}", u"\\frac{a}{b}"},
      // A name defined again takes the later definition; a definition inside a group holds on.
      {u"\\newcommand{\\x}{a}\\x\\newcommand{\\x}{b}\\x", u"ab"},
      {u"{\\newcommand{\\x}{a}}\\x", u"{}a"},
      {u"\\mmlToken{mi}[mathvariant=\"sans-serif-italic\"]{&#x0078;}+\\mmlToken{mn}[mathvariant=\"bold\"]{12}",
       u"\\mathsfit{x}+\\mathbf{12}"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Native(c.Defined), Native(c.Plain)) << Utf16ToUtf8(std::u16string(c.Defined));
}

TEST(LatexDefinitions, WhatCannotBeDefinedOrUsedRaises) {
  struct TCase {
    std::u16string_view Text;
    std::string_view Message;  // its beginning
  };
  const TCase cases[] = {
      {u"\\x\\newcommand{\\x}{a}", "Invalid function \"x\""},  // used before its definition
      {u"\\newcommand{x}{a}", "Invalid macro \"x\" definition"},
      {u"\\newcommand{\\x\\y}{a}", "Invalid macro"},
      {u"\\newcommand{\\x}[10]{a}", "Invalid macro \"10\""},
      {u"\\newcommand{\\x}[-1]{a}", "Positive number required"},
      {u"\\newcommand{\\x}[1]{#0}\\x{a}", "Invalid macro \"#0\""},
      {u"\\newcommand{\\x}[2]{#1}\\x{a}", "Invalid parameters count (1 found, 2 required)"},
      {u"\\newcommand{\\x}{\\x}\\x", "Macro expansion is too large"},
      {u"\\newcommand{\\x}{\\x\\x}\\x", "Macro expansion is too large"},
      {u"\\definecolor{c}{rgb}{1,0,0}", "Invalid color \"1,0,0\""},
      {u"\\definecolor{c}{HTML}{12345}", "Invalid color"},
      {u"\\definecolor{c}{HTML}{123456}\\color{d}x", "Invalid color \"d\""},
      {u"\\Newextarrow{\\xa}{5,5}{0}", "Invalid character code"},
      {u"\\Newextarrow{\\xa}{5,5}{0x42D2}\\xa[{]{b}", "\"}\" expected"},
  };
  for (const TCase& c : cases) {
    const std::string text = Utf16ToUtf8(std::u16string(c.Text));
    try {
      (void)ReadLatex(c.Text);
      ADD_FAILURE() << text << " was read";
    } catch (const EMathParserException& e) {
      EXPECT_EQ(Utf16ToUtf8(e.Message()).substr(0, c.Message.size()), c.Message) << text;
    }
  }
}

}  // namespace
}  // namespace formulant
