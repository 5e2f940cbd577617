/*
 * Builds formulas nested to a chosen depth and searches for the greatest depth a reader still
 * takes. Two fixed tables and the library's own command, macro and environment tables supply pairs
 * of opening and closing text; Nest repeats a pair around a core, and DeepestAccepted asks for
 * such texts at different levels. Each probe reads the text into a new document and sorts the
 * outcome into taken, refused or too large, and the search narrows its bounds by that. Acceptance
 * has to be monotone for the result to hold: a pair taken at some level must also be taken at
 * every lower one.
 */
#include "tests/threads/deep_nestings.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "atoms/core/math_atom.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_function_rules.h"
#include "formats/latex/latex_parser.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/tables/math_functions.h"
#include "foundations/tables/math_tables.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"

namespace formulant::test {

// Every level uses the same two strings, so the closings need no reversing: "{a" and "}" around
// "x" at 2 levels give "{a{ax}}". Zero levels give the core alone. ALevels must not be negative,
// because the cast to size_t would turn it into a huge reservation.
std::u16string Nest(std::u16string_view AOpen, std::u16string_view AClose, std::u16string_view ACore, int ALevels) {
  std::u16string text;
  text.reserve((AOpen.size() + AClose.size()) * static_cast<size_t>(ALevels) + ACore.size());
  for (int i = 0; i < ALevels; ++i) text += AOpen;
  text += ACore;
  for (int i = 0; i < ALevels; ++i) text += AClose;
  return text;
}

// The nestings are fragments; the XML text needs a single root element around them.
std::u16string MathMLDocument(std::u16string_view ABody) {
  std::u16string text(u"<math>");
  text += ABody;
  text += u"</math>";
  return text;
}

// Failure shows in two ways: null when the MathML text does not load as XML, and an exception when
// a parser raises one. Probe handles both, while a caller that uses the result directly has to
// know that its text is accepted.
std::unique_ptr<TMathDocument> Read(TReader AReader, const std::u16string& AText) {
  auto document = std::make_unique<TMathDocument>();
  if (AReader == TReader::Latex) {
    ReadLatexInto(AText, document->List());
    return document;
  }
  platform::XmlDocument xml;
  if (!TMathMLParser::LoadDocument(xml, AText)) return nullptr;
  TMathMLParser parser;
  parser.ParseDocument(&xml);
  // The parser builds a list of its own that dies at the end of this function, so the root
  // properties and the atoms are both handed to the document's list first.
  std::unique_ptr<TMathAtomList> list = parser.ExtractList();
  list->TransferRootProperties(document->List());
  document->List().AddAtoms(list->ExtractAllAtoms(false, false));
  return document;
}

namespace {

// How a reader met a text: taken, refused, or refused for the size its macros expand to.
enum class TProbe { Taken, Refused, TooLarge };

// Only EMathException counts as a refusal; any other exception passes through to the caller and
// ends the search.
TProbe Probe(TReader AReader, const std::u16string& AText) {
  try {
    return Read(AReader, AText) != nullptr ? TProbe::Taken : TProbe::Refused;
  } catch (const EMathException& e) {
    // The exception is constructed only for its message, never thrown. The message is what tells
    // the expansion bound from other refusals, and it is built once because a search probes many
    // times.
    static const std::u16string tooLarge = EMathException(TMathErrorId::meMacroExpansionTooLarge).Message();
    return e.Message() == tooLarge ? TProbe::TooLarge : TProbe::Refused;
  }
}

}  // namespace

// A text that is too large counts as not accepted, the same as one refused for any other reason.
bool Accepted(TReader AReader, const std::u16string& AText) { return Probe(AReader, AText) == TProbe::Taken; }

// Keeps the answer between accepted, the highest level known to be taken, and refused, the lowest
// known to fail, and stops when they are neighbours. The guesses come first because a right one
// ends the search early: if the answer is 62 and 62 is guessed, levels 1, 62 and 63 are read and
// nothing more. Wrong guesses cost reads but do not change the result. Returns 0 when even one
// level is refused, and never probes beyond ALimit.
int DeepestAccepted(TReader AReader, const std::function<std::u16string(int)>& AText, int ALimit,
                    std::span<const int> AGuesses) {
  if (!Accepted(AReader, AText(1))) return 0;
  // Levels known to be taken and known to be refused (past ALimit: none known yet).
  int accepted = 1, refused = ALimit + 1;
  // Set once a probe hits the bound on expanded text; from then on the remaining guesses are
  // dropped, since they could each expand up to that bound again.
  bool grows = false;
  auto probe = [&](int ALevels) {
    const TProbe result = Probe(AReader, AText(ALevels));
    if (result == TProbe::TooLarge) grows = true;
    (result == TProbe::Taken ? accepted : refused) = ALevels;
  };
  // A guess outside the open interval between accepted and refused would teach nothing and could
  // move a bound backwards, so it is skipped.
  for (const int guess : AGuesses) {
    if (grows) break;
    if (guess <= accepted || guess >= refused) continue;
    probe(guess);
    // A taken guess is the answer only if the next level fails, so that level is tried at once,
    // unless it is already known to be refused or lies past ALimit.
    if (accepted == guess && guess + 1 < refused) probe(guess + 1);
    if (refused - accepted == 1) return accepted;
  }
  // A text whose macros repeat their argument grows with the power of its levels and stops at
  // the bound on expanded text, a few levels deep; each read of it near the bound expands the
  // whole bound. Its levels are doubled from the bottom instead of halved from the top, so that
  // few reads reach the bound.
  if (grows)
    while (accepted * 2 < refused) {
      // For a deepest level of 10 the doubling takes 2, 4 and 8 and is refused at 16; the halving
      // below then tries 12, 10 and 11 and returns 10.
      const int before = accepted;
      probe(accepted * 2);
      if (accepted == before) break;
    }
  // With a limit of 1 there is nothing left to probe.
  if (accepted == ALimit) return ALimit;
  // No level has been refused yet, so the limit itself is tried before halving. If it is taken the
  // search is over; if not, it becomes the upper bound that the halving needs.
  if (refused > ALimit) {
    probe(ALimit);
    if (accepted == ALimit) return ALimit;
  }
  while (refused - accepted > 1) probe((accepted + refused) / 2);
  return accepted;
}

// Guesses near the atom nesting limit, then near a half and a third of it, for texts that spend
// two or three levels of atoms on each repetition. The divisions round down: were the limit 100,
// the list would be 98, 97, 99, 100, 49, 48, 50, 33, 32. The array is static so that the returned
// span stays valid.
std::span<const int> LikelyDeepest() {
  constexpr int n = kMaxAtomNestingDepth;
  static const int levels[] = {n - 2, n - 3, n - 1, n, n / 2 - 1, n / 2 - 2, n / 2, n / 3, n / 3 - 1};
  return levels;
}

namespace {

// Operands that do not nest stand in the opening or closing text, which decides the operand that
// does: "msup script" at 2 levels reads x to the power of (x to the power of the core). Names and
// order both matter to the stack tests: they cut the table into suites at "msub base", and look up
// "mrow" and "mstyle" by name.
const TElementNesting kMathMLNestings[] = {
    {"mrow", u"<mrow>", u"</mrow>"},
    {"mrow of two", u"<mrow><mi>a</mi>", u"</mrow>"},
    {"row of two in a row", u"<mrow><mrow><mi>a</mi>", u"</mrow></mrow>"},
    {"mrow with a class", u"<mrow fml-texclass=\"rel\">", u"</mrow>"},
    {"mrow of a delimiter pair", u"<mrow><mo>(</mo>", u"<mo>)</mo></mrow>"},
    {"mrow of a function", u"<mrow><mi>sin</mi><mo>&#x2061;</mo><mrow>", u"</mrow></mrow>"},
    {"mrow with a slash", u"<mrow>", u"<mo>/</mo><mi>b</mi></mrow>"},
    {"mstyle", u"<mstyle>", u"</mstyle>"},
    {"mstyle with attributes",
     u"<mstyle mathcolor=\"red\" mathbackground=\"#ff0\" displaystyle=\"true\" scriptlevel=\"1\" mathvariant=\"bold\" "
     u"mathsize=\"12pt\" linethickness=\"2\" columnalign=\"left right\" open=\"[\" separators=\";\" "
     u"notation=\"box circle\">",
     u"</mstyle>"},
    {"mstyle of two", u"<mstyle><mi>a</mi>", u"</mstyle>"},
    {"semantics", u"<semantics>", u"<annotation>x</annotation></semantics>"},
    {"mfrac numerator", u"<mfrac>", u"<mi>y</mi></mfrac>"},
    {"mfrac denominator", u"<mfrac><mi>y</mi>", u"</mfrac>"},
    {"bevelled mfrac", u"<mfrac bevelled=\"true\" numalign=\"left\">", u"<mi>y</mi></mfrac>"},
    {"msqrt", u"<msqrt>", u"</msqrt>"},
    {"mroot radicand", u"<mroot>", u"<mn>3</mn></mroot>"},
    {"mroot degree", u"<mroot><mi>x</mi>", u"</mroot>"},
    {"shifted mroot degree", u"<mroot><mi>x</mi><mpadded width=\"-1pt\" height=\"2pt\" voffset=\"2pt\">",
     u"</mpadded></mroot>"},
    {"msub base", u"<msub>", u"<mi>i</mi></msub>"},
    {"msub script", u"<msub><mi>x</mi>", u"</msub>"},
    {"msup base", u"<msup>", u"<mi>i</mi></msup>"},
    {"msup script", u"<msup><mi>x</mi>", u"</msup>"},
    {"msubsup base", u"<msubsup>", u"<mi>i</mi><mi>j</mi></msubsup>"},
    {"msubsup sub", u"<msubsup><mi>x</mi>", u"<mi>j</mi></msubsup>"},
    {"msubsup sup", u"<msubsup><mi>x</mi><mi>i</mi>", u"</msubsup>"},
    {"msup of a delimiter pair", u"<msup><mrow><mo>(</mo>", u"<mo>)</mo></mrow><mn>2</mn></msup>"},
    {"munder base", u"<munder>", u"<mi>i</mi></munder>"},
    {"munder under", u"<munder><mi>x</mi>", u"</munder>"},
    {"mover base", u"<mover>", u"<mo>^</mo></mover>"},
    {"mover over", u"<mover><mi>x</mi>", u"</mover>"},
    {"mover accent", u"<mover accent=\"true\">", u"<mo>&#x2192;</mo></mover>"},
    {"munder brace", u"<munder>", u"<mo>&#x23DF;</mo></munder>"},
    {"munderover base", u"<munderover>", u"<mi>i</mi><mi>j</mi></munderover>"},
    {"munderover under", u"<munderover><mo>&#x2211;</mo>", u"<mi>j</mi></munderover>"},
    {"munderover over", u"<munderover><mo>&#x2211;</mo><mi>i</mi>", u"</munderover>"},
    {"mmultiscripts base", u"<mmultiscripts>", u"<mi>a</mi><mi>b</mi><mprescripts/><mi>c</mi><mi>d</mi></mmultiscripts>"},
    {"mmultiscripts script", u"<mmultiscripts><mi>x</mi>", u"<none/></mmultiscripts>"},
    {"mmultiscripts prescript", u"<mmultiscripts><mi>x</mi><mprescripts/>", u"<none/></mmultiscripts>"},
    {"mtable cell", u"<mtable><mtr><mtd>", u"</mtd></mtr></mtable>"},
    {"mtable second cell", u"<mtable><mtr><mtd><mi>a</mi></mtd><mtd>", u"</mtd></mtr></mtable>"},
    {"mtable labeled row", u"<mtable><mlabeledtr><mtd><mtext>1</mtext></mtd><mtd>", u"</mtd></mlabeledtr></mtable>"},
    {"mtable in mfenced", u"<mfenced open=\"[\" close=\"]\"><mtable><mtr><mtd>", u"</mtd></mtr></mtable></mfenced>"},
    {"delimited mtable",
     u"<mrow fml-texclass=\"inner\"><mo fml-texclass=\"open\">(</mo><mtable><mtr><mtd>",
     u"</mtd></mtr></mtable><mo fml-texclass=\"close\">)</mo></mrow>"},
    {"mfenced", u"<mfenced>", u"</mfenced>"},
    {"mfenced second item", u"<mfenced separators=\";\"><mi>a</mi>", u"</mfenced>"},
    {"menclose", u"<menclose notation=\"box\">", u"</menclose>"},
    {"menclose of notations", u"<menclose notation=\"circle updiagonalstrike bottom radical\">", u"</menclose>"},
    {"mpadded", u"<mpadded width=\"+1em\" lspace=\"1pt\">", u"</mpadded>"},
    {"mpadded raised", u"<mpadded voffset=\"2pt\" height=\"+2pt\">", u"</mpadded>"},
    {"mphantom", u"<mphantom>", u"</mphantom>"},
    {"maction", u"<maction actiontype=\"toggle\">", u"<mi>b</mi></maction>"},
    {"maction tooltip", u"<maction actiontype=\"tooltip\"><mi>b</mi>", u"</maction>"},
    {"merror", u"<merror>", u"</merror>"},
    {"mfrac without a rule", u"<mfrac linethickness=\"0\">", u"<mi>y</mi></mfrac>"},
    {"msup script of a letter", u"<msup><mi>a</mi>", u"</msup>"},
    {"munder low line", u"<munder>", u"<mo>_</mo></munder>"},
    {"msup of msqrt", u"<msup><msqrt>", u"</msqrt><mn>2</mn></msup>"},
};

// Constructs that the command tables do not yield by themselves: plain groups, scripts, fences,
// infix commands and switches. Each pair must balance its braces and return to math mode before
// the next level opens, as "\text{a$" and "$}" do.
const TLatexNesting kLatexShapes[] = {
    {"group", u"{", u"}"},
    {"group of two", u"{a", u"}"},
    {"superscript", u"x^{", u"}"},
    {"subscript", u"x_{", u"}"},
    {"both scripts", u"x_{i}^{", u"}"},
    {"script base", u"{", u"}^{2}"},
    {"prescript", u"{}^{a}_{", u"}x"},
    {"fence", u"\\left(", u"\\right)"},
    {"fence with middle", u"\\left(a\\middle|", u"\\right)"},
    {"bare fence", u"\\left.", u"\\right|"},
    {"over", u"{a\\over ", u"}"},
    {"choose", u"{a\\choose ", u"}"},
    {"atopwithdelims", u"{a\\atopwithdelims() ", u"}"},
    {"root of", u"{\\root 3\\of ", u"}"},
    {"text", u"\\text{a$", u"$}"},
    {"limits", u"\\sum\\limits_{", u"}"},
    {"operator name", u"\\operatorname{sin}{", u"}"},
    {"fenced", u"\\fenced{a}{", u"}\\endfenced"},
    {"atop", u"{", u"\\atop a}"},
    {"sideset", u"\\sideset{_", u"}{^a}\\sum b"},
    {"root with a script", u"\\sqrt{", u"}^{2}"},
    {"fence with a script", u"\\left[", u"\\right]^2"},
    {"fraction with a script", u"\\frac{", u"}{a}^2"},
    {"accent with a script", u"\\hat{", u"}_1"},
    {"matrix with a script", u"\\begin{bmatrix}", u"\\end{bmatrix}^{T}"},
    {"math in a raised box", u"\\raisebox{1pt}{$", u"$}"},
    {"math in a framed colour box", u"\\fcolorbox{red}{blue}{$", u"$}"},
    {"box in a colour switch", u"{\\color{red} {\\cancel{\\color{black}{", u"}}}}"},
    {"display style", u"\\displaystyle{", u"}"},
    {"script style", u"\\scriptstyle{", u"}"},
    {"large size", u"\\large{", u"}"},
    {"tiny size", u"\\tiny{", u"}"},
};

}  // namespace

std::span<const TElementNesting> MathMLNestings() { return kMathMLNestings; }

std::span<const TLatexNesting> LatexShapes() { return kLatexShapes; }

// Names the rows and styles that the stack test nests bare; around the content of every other
// nesting it adds three mrow elements per level. The comparison is by exact name, so "mrow of two"
// is not included, and a renamed entry would change its treatment.
bool IsWrappingElement(const TElementNesting& ANesting) {
  const std::string name = ANesting.Name;
  return name == "mrow" || name == "mstyle" || name == "mstyle with attributes";
}

// Gives either commands or environments, never both. A family holds the same nesting with
// different filler arguments, so a caller can try its candidates in turn and keep the first that
// the reader takes. AOnePerKind thins out the commands only; environments are all returned.
std::vector<TLatexNestingFamily> CommandNestings(bool AEnvironments, bool AOnePerKind) {
  struct TCommand {
    std::u16string Name;
    TMathFunctionType Kind;
    TFunctionRules Rules;
  };
  std::vector<TCommand> commands;
  auto add = [&](std::u16string_view AName) {
    TFunctionRules rules;
    int32_t ord = -1;
    const TMathFunctionType kind = GetFunctionRules(AName, rules, ord);
    commands.push_back({std::u16string(AName), kind, rules});
  };
  // The order of these tables decides which command stands for its kind when AOnePerKind is set,
  // because the first one met is kept.
  for (int i = 0; i < kMathNamedFunctionCount; ++i) add(MathNamedFunctions[i].Name);
  for (int i = 0; i < kMathAccentCount; ++i) add(MathAccents[i].Entity);
  for (int i = 0; i < kMathStretchArrowCount; ++i) add(MathStretchArrows[i].Entity);
  for (int i = 0; i < kMathMacroCount; ++i) add(MathMacros[i].Name);

  std::vector<TLatexNestingFamily> families;
  std::set<std::pair<TMathFunctionType, int>> kindsTaken;
  // Arguments for the slots that do not nest. One command may refuse a letter where it wants a
  // colour or a number, so each filler becomes a candidate of its own.
  constexpr std::u16string_view kFillers[] = {u"{a}", u"{red}", u"{2}", u"{c}"};
  for (const TCommand& command : AEnvironments ? std::vector<TCommand>{} : commands) {
    const TFunctionRules& rules = command.Rules;
    if (rules.ParamCount < 1 && !rules.HaveOptions) continue;
    // Clamped because a command may get this far on its option alone, and the count is used below
    // to repeat fillers.
    const int params = std::max(rules.ParamCount, 0);
    std::u16string head = u"\\";
    head += command.Name;
    if (rules.NeedDimension) head += u"{2pt}";
    enum { kLast, kFirst, kOption };
    for (const int slot : {kLast, kFirst, kOption}) {
      // The first slot needs at least two parameters, since with one it would be the last slot
      // again. The check also keeps params - 1 from going negative in the fills below.
      if ((slot == kLast && params < 1) || (slot == kFirst && params < 2) || (slot == kOption && !rules.HaveOptions))
        continue;
      // Macros of one kind differ in what they expand to: each is its own.
      const int key = command.Kind == TMathFunctionType::mftMacros ? static_cast<int>(families.size()) + 100 : slot;
      // An ordinary command is kept once per kind and slot. A macro's key is the number of
      // families so far plus 100: it grows with each family added and stays clear of the slot
      // values 0 to 2, so no macro is dropped. Without AOnePerKind the set is not touched.
      if (AOnePerKind && !kindsTaken.insert({command.Kind, key}).second) continue;
      TLatexNestingFamily family;
      for (const std::u16string_view filler : kFillers) {
        auto fill = [&](int ACount) {
          std::u16string text;
          for (int i = 0; i < ACount; ++i) text += filler;
          return text;
        };
        std::string name = "\\";
        name += Utf16ToUtf8(command.Name);
        // With two parameters and the filler {a}, the last slot opens with "\name{a}{" and closes
        // with "}", the first opens with "\name{" and closes with "}{a}", and the option opens
        // with "\name[" and closes with "]{a}{a}".
        if (slot == kLast) family.Candidates.push_back({name + " last", head + fill(params - 1) + u"{", u"}"});
        if (slot == kFirst)
          family.Candidates.push_back({name + " first", head + u"{", std::u16string(u"}").append(fill(params - 1))});
        if (slot == kOption)
          family.Candidates.push_back({name + " option", head + u"[", std::u16string(u"]").append(fill(params))});
      }
      families.push_back(std::move(family));
    }
  }
  for (int i = 0; AEnvironments && i < kTexEnvironmentNameCount; ++i) {
    const std::u16string name(TexEnvironmentNames[i].Name);
    TFunctionRules rules;
    GetEnvironmentRules(TexEnvironmentNames[i].Environment, rules);
    // Nests once in the first cell and once in the second, after "a&", as two separate families.
    for (const std::u16string_view cell : {u"", u"a&"}) {
      TLatexNestingFamily family;
      // The same argument fills every parameter: with one parameter and the second cell, the
      // opening is "\begin{name}{c}a&" or "\begin{name}{2}a&". An environment without parameters
      // gets two equal candidates.
      for (const std::u16string_view argument : {u"{c}", u"{2}"}) {
        std::u16string open(u"\\begin{");
        open += name;
        open += u'}';
        for (int k = 0; k < std::max(rules.ParamCount, 0); ++k) open += argument;
        open += cell;
        std::u16string close(u"\\end{");
        close += name;
        close += u'}';
        family.Candidates.push_back({Utf16ToUtf8(name) + (cell.empty() ? "" : " second cell"), open, close});
      }
      families.push_back(std::move(family));
    }
  }
  return families;
}

}  // namespace formulant::test
