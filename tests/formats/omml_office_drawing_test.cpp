// The OMML that office suites draw as we draw the formula, over generated formulas: no argument
// they read as missing (they draw a placeholder box in a base, operand, script, limit or
// fraction part that holds nothing, and drop such a cell or row, shifting the others), a slash
// laid over any character as the character and its mark (they drop the phantom a slash would
// stand in), and the lines of a formula that breaks apart (they draw a break as nothing).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "formats/export/docx_formula_lines.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/tables/math_tables.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "foundations/text/utf16.h"
#include "foundations/writers/latex_vocabulary_table.h"
#include "foundations/writers/latex_writer.h"
#include "platform/xml_document.h"
#include "tests/formats/dictionary_formulas.h"
#include "tests/formats/latex_document.h"

namespace formulant {
namespace {

std::u16string OmmlOf(std::u16string_view ALatex) {
  return test::DocumentOfLatex(ALatex)->AsOMML(false, true, u"Cambria Math", 24);
}

std::string U8(std::u16string_view AText) { return Utf16ToUtf8(AText); }

// The characters office suites strip from a run's text before they look at it: blanks, the
// Unicode spaces and the zero-width space (U+2060 they keep).
bool StrippedBySuites(char32_t c) {
  return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20 || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) ||
         c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool IsArgument(std::u16string_view AName) {
  for (std::u16string_view name : {u"m:e", u"m:sub", u"m:sup", u"m:num", u"m:den", u"m:lim", u"m:fName", u"m:deg"})
    if (AName == name) return true;
  return false;
}

// Whether a part is hidden by its structure's properties: a radical's degree, a large
// operator's limits.
bool Hidden(const platform::XmlNode& APart) {
  const platform::XmlNode* structure = APart.ParentNode();
  if (structure == nullptr) return false;
  const std::u16string_view name = APart.NodeName();
  const std::u16string_view flag = name == u"m:deg" ? u"m:degHide" : name == u"m:sub" ? u"m:subHide"
                                   : name == u"m:sup"   ? u"m:supHide"
                                                         : u"";
  if (flag.empty()) return false;
  for (const platform::XmlNode* part : structure->ChildNodes())
    if (part->NodeName().ends_with(u"Pr"))
      for (const platform::XmlNode* p : part->ChildNodes())
        if (p->NodeName() == flag) return true;
  return false;
}

// Whether a run's texts hold a character a suite keeps, and whether they hold U+2060, the
// character of the run that keeps an empty argument.
bool Keeps(const platform::XmlNode& ARun, bool AWordJoinerToo) {
  for (const platform::XmlNode* part : ARun.ChildNodes()) {
    if (part->NodeName() != u"m:t") continue;
    const std::u16string text = part->Text();
    for (size_t k = 0; k < text.size();) {
      size_t length = 0;
      const uint32_t c = GetUCS4Char(text, k, length);
      if (length == 0) break;
      if (!StrippedBySuites(c) && (AWordJoinerToo || c != 0x2060)) return true;
      k += length;
    }
  }
  return false;
}

// Whether an argument holds something a suite keeps: a structure other than a phantom (which
// suites drop, shown or not), or a run with a character it does not strip (with
// AWordJoinerToo, U+2060 among them).
bool HoldsSomething(const platform::XmlNode& AArgument, bool AWordJoinerToo = true) {
  for (const platform::XmlNode* child : AArgument.ChildNodes()) {
    if (!child->IsElement()) continue;
    const std::u16string_view name = child->NodeName();
    if (name == u"m:argPr" || name == u"m:ctrlPr" || name == u"m:phant") continue;
    if (name != u"m:r" || Keeps(*child, AWordJoinerToo)) return true;
  }
  return false;
}

// Whether an argument holds a run of U+2060 beside something else a suite keeps: the run is
// there only to keep an empty argument.
bool FillerBesideContent(const platform::XmlNode& AArgument) {
  bool filler = false;
  for (const platform::XmlNode* child : AArgument.ChildNodes())
    if (child->NodeName() == u"m:r" && Keeps(*child, true) && !Keeps(*child, false)) filler = true;
  return filler && HoldsSomething(AArgument, false);
}

void CollectEmpty(const platform::XmlNode& ANode, const std::string& APath, std::vector<std::string>& AOut) {
  for (const platform::XmlNode* child : ANode.ChildNodes()) {
    if (!child->IsElement()) continue;
    const std::string path = APath + "/" + U8(child->NodeName());
    if (IsArgument(child->NodeName()) && !Hidden(*child) && !HoldsSomething(*child)) AOut.push_back(path);
    if (IsArgument(child->NodeName()) && FillerBesideContent(*child)) AOut.push_back(path + " (filled beside content)");
    CollectEmpty(*child, path, AOut);
  }
}

// The paths of the arguments of AOmml that hold nothing a suite keeps, or that hold the run
// that keeps an empty argument beside content; "not XML" for a text that does not load.
std::vector<std::string> EmptyArguments(const std::u16string& AOmml) {
  platform::XmlDocument doc;
  if (!doc.LoadFromString(AOmml)) return {"not XML"};
  std::vector<std::string> empty;
  CollectEmpty(*doc.DocumentElement(), U8(doc.DocumentElement()->NodeName()), empty);
  return empty;
}

std::string Joined(const std::vector<std::string>& AItems) {
  std::string s;
  for (const std::string& item : AItems) s += item + "\n";
  return s;
}

constexpr char16_t kOpen[] =
    u"<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
    u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";

TEST(OmmlOfficeDrawing, TheCheckerFindsArgumentsSuitesReadAsMissing) {
  struct Case {
    const char16_t* body;
    size_t empty;
  } cases[] = {
      {u"<m:sSub><m:e></m:e><m:sub><m:r><m:t>2</m:t></m:r></m:sub></m:sSub>", 1},
      {u"<m:sSub><m:e><m:r><m:t>&#x200B;</m:t></m:r></m:e><m:sub><m:r><m:t>2</m:t></m:r></m:sub></m:sSub>", 1},
      {u"<m:f><m:num><m:r><m:t xml:space=\"preserve\"> &#x2009;</m:t></m:r></m:num><m:den/></m:f>", 2},
      {u"<m:sSub><m:e><m:r><m:t>&#x2060;</m:t></m:r><m:ctrlPr/></m:e><m:sub><m:r><m:t>2</m:t></m:r></m:sub></m:sSub>",
       0},
      {u"<m:rad><m:radPr><m:degHide m:val=\"1\"/></m:radPr><m:deg/><m:e><m:f><m:num/><m:den/></m:f></m:e></m:rad>", 2},
      {u"<m:m><m:mr><m:e><m:r><m:rPr><m:aln/></m:rPr><m:t></m:t></m:r></m:e></m:mr></m:m>", 1},
      {u"<m:nary><m:naryPr><m:subHide m:val=\"1\"/><m:supHide m:val=\"1\"/></m:naryPr><m:sub/><m:sup/>"
       u"<m:e><m:r><m:t>&#x2060;</m:t></m:r><m:r><m:t>x</m:t></m:r></m:e></m:nary>",
       1},
      {u"<m:sSup><m:e><m:phant><m:phantPr><m:show m:val=\"1\"/></m:phantPr><m:e><m:r><m:t>a</m:t></m:r></m:e>"
       u"</m:phant></m:e><m:sup><m:r><m:t>2</m:t></m:r></m:sup></m:sSup>",
       1},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> empty = EmptyArguments(kOpen + std::u16string(c.body) + u"</m:oMath>");
    EXPECT_EQ(empty.size(), c.empty) << U8(c.body) << "\n" << Joined(empty);
  }
}

// Every structure the writers make, with every part of it empty, holding a thin space only,
// or holding a letter: no part is left that a suite reads as missing, and no part that holds
// something is given the run of an empty one.
TEST(OmmlOfficeDrawing, NoArgumentHoldsNothingASuiteKeeps) {
  // "#" marks a part.
  const char16_t* shapes[] = {
      u"\\frac{#}{#}",
      u"\\dfrac{#}{#}+\\binom{#}{#}",
      u"{#}^{#}",
      u"{#}_{#}",
      u"{#}_{#}^{#}",
      u"{}^{#}_{#}#",
      u"{#}_{#}F_1(a)",
      u"\\sqrt{#}",
      u"\\sqrt[#]{#}",
      u"\\sum_{#}^{#}#",
      u"\\sum\\limits_{#}^{#}#",
      u"\\int\\limits_{#}^{#}#",
      u"\\int_{#}^{#}#",
      u"\\lim_{#}#",
      u"\\varliminf_{#}#",
      u"\\varprojlim_{#}#",
      u"\\sin^{#}#",
      u"\\operatorname{g}_{#}#",
      u"\\mathop{#}\\limits_{#}^{#}",
      u"\\left(#\\right)_{#}",
      u"\\left[#\\middle|#\\right]",
      u"\\overline{#}^{#}",
      u"\\underline{#}",
      u"\\underbrace{#}_{#}",
      u"\\overbrace{#}^{#}",
      u"\\hat{#}+\\vec{#}",
      u"\\overset{#}{#}",
      u"\\underset{#}{#}",
      u"\\stackrel{#}{#}",
      u"\\xrightarrow[#]{#}",
      u"\\boxed{#}",
      u"\\begin{pmatrix}#&#\\\\#&#\\end{pmatrix}",
      u"\\begin{array}{c|c}#&#\\\\\\hline #&#\\end{array}",
      u"\\begin{aligned}#&=#\\\\#&#\\end{aligned}",
      u"\\begin{cases}#&#\\\\#\\end{cases}",
      u"\\sideset{_#}{^#}\\sum#",
      u"x^{\\frac{#}{#}}+\\sqrt{\\sum_{#}#}",
      u"x^{\\phantom{#}}+\\frac{\\mathrlap{#}}{\\smash{#}}",
      u"\\begin{pmatrix}\\vphantom{#}&#\\end{pmatrix}",
  };
  const char16_t* fillers[] = {u"", u"\\,", u"x"};
  size_t formulas = 0;
  for (const char16_t* shape : shapes) {
    const std::u16string pattern(shape);
    size_t parts = 0;
    for (char16_t c : pattern) parts += c == u'#';
    size_t combinations = 1;
    for (size_t k = 0; k < parts; ++k) combinations *= 3;
    for (size_t n = 0; n < combinations; ++n) {
      std::u16string latex;
      size_t code = n;
      for (char16_t c : pattern) {
        if (c != u'#') {
          latex += c;
          continue;
        }
        const size_t choice = code % 3;
        code /= 3;
        latex += fillers[choice];
      }
      std::u16string omml;
      try {
        omml = OmmlOf(latex);
      } catch (const EMathException&) {
        continue;  // a shape the reader refuses with these parts
      }
      ++formulas;
      const std::vector<std::string> empty = EmptyArguments(omml);
      EXPECT_TRUE(empty.empty()) << U8(latex) << "\n" << Joined(empty) << U8(omml);
    }
  }
  EXPECT_GT(formulas, 500u);
}

// The text of the runs below ANode, decoded, in document order.
std::u16string NodeRunText(const platform::XmlNode& ANode) {
  if (ANode.NodeName() == u"m:t") return ANode.Text();
  std::u16string text;
  for (const platform::XmlNode* child : ANode.ChildNodes())
    if (child->IsElement()) text += NodeRunText(*child);
  return text;
}

std::u16string RunText(const std::u16string& AOmml) {
  platform::XmlDocument doc;
  if (!doc.LoadFromString(AOmml)) return u"not XML";
  return NodeRunText(*doc.DocumentElement());
}

// The characters below ANode that a suite draws: the runs' texts and the characters of the
// delimiters and large operators.
std::u16string NodeDrawnChars(const platform::XmlNode& ANode) {
  const std::u16string_view name = ANode.NodeName();
  if (name == u"m:t") return ANode.Text();
  std::u16string text;
  if (name == u"m:begChr" || name == u"m:sepChr" || name == u"m:endChr" || name == u"m:chr")
    if (const platform::XmlAttribute* value = ANode.FindAttributeByName(u"m:val")) text += value->Value();
  for (const platform::XmlNode* child : ANode.ChildNodes())
    if (child->IsElement()) text += NodeDrawnChars(*child);
  return text;
}

std::u16string DrawnChars(const std::u16string& AOmml) {
  platform::XmlDocument doc;
  if (!doc.LoadFromString(AOmml)) return u"not XML";
  return NodeDrawnChars(*doc.DocumentElement());
}

// The text without the runs that keep an empty argument.
std::u16string Drawn(std::u16string AText) {
  std::erase(AText, u'\u2060');
  return AText;
}

// The one character a command writes alone as one run, or 0 when it writes anything else.
uint32_t SingleRunChar(std::u16string_view ALatex) {
  std::u16string omml;
  try {
    omml = OmmlOf(ALatex);
  } catch (const EMathException&) {
    return 0;
  }
  const size_t first = omml.find(u"<m:r>");
  if (first == std::u16string::npos || omml.find(u"<m:r>", first + 1) != std::u16string::npos) return 0;
  for (std::u16string_view structure : {u"<m:nary", u"<m:d>", u"<m:d ", u"<m:func", u"<m:acc", u"<m:phant"})
    if (omml.find(structure) != std::u16string::npos) return 0;
  const std::u16string text = RunText(omml);
  size_t length = 0;
  const uint32_t c = text.empty() ? 0 : GetUCS4Char(text, 0, length);
  return length == text.size() ? c : 0;
}

// A slash laid over a character ("\not") is written as the character Unicode composes with it
// or as the character followed by U+0338, with scripts or without, in every place: never as
// the phantom slash suites drop. Over every letter, digit and named symbol that writes one run.
TEST(OmmlOfficeDrawing, ASlashOverAnyCharacterIsItsMark) {
  std::vector<std::u16string> names;
  for (char16_t c = u'a'; c <= u'z'; ++c) names.push_back(std::u16string(1, c));
  for (char16_t c = u'A'; c <= u'Z'; ++c) names.push_back(std::u16string(1, c));
  for (char16_t c = u'0'; c <= u'9'; ++c) names.push_back(std::u16string(1, c));
  for (int i = 0; i < kMathEntityCount; ++i) names.push_back(u"\\" + std::u16string(MathEntities[i].Entity) + u" ");
  const char16_t* places[] = {
      u"\\not #", u"\\not #^2", u"\\not #_i", u"\\not #_i^2", u"x^{\\not #_i}", u"\\frac{\\not #^2}{2}",
      u"\\begin{matrix}a&\\not #'\\end{matrix}", u"a\\not #_{\\not #}b",
  };
  size_t checked = 0;
  for (const std::u16string& name : names) {
    const uint32_t c = SingleRunChar(name);
    if (c == 0 || c == 0x2F) continue;
    const uint32_t composed = NegatedChar(c);
    // A bar alone is written as the divides sign; slashed, it stays the bar it was read as.
    const std::u16string marked = UCS4ToString(c == 0x2223 ? u'|' : c) + u"\u0338";
    for (const char16_t* place : places) {
      std::u16string latex;
      for (const char16_t* p = place; *p; ++p) {
        if (*p == u'#')
          latex += name;
        else
          latex += *p;
      }
      std::u16string omml;
      try {
        omml = OmmlOf(latex);
      } catch (const EMathException&) {
        continue;
      }
      ++checked;
      EXPECT_EQ(omml.find(u"<m:phant"), std::u16string::npos) << U8(latex) << "\n" << U8(omml);
      const std::u16string drawn = DrawnChars(omml);
      EXPECT_TRUE(drawn.find(marked) != std::u16string::npos ||
                  (composed != 0 && drawn.find(UCS4ToString(composed)) != std::u16string::npos))
          << U8(latex) << "\n" << U8(omml);
    }
  }
  EXPECT_GT(checked, 2000u);
}

// A slash before an atom of a look of its own (a style, size, colour or background set between
// them) is the atom's mark all the same: the phantom slash would be dropped by suites.
TEST(OmmlOfficeDrawing, ASlashOverAnAtomOfItsOwnLookIsItsMark) {
  std::vector<std::u16string> looks = {u"\\displaystyle", u"\\scriptstyle", u"\\scriptscriptstyle", u"\\cramped",
                                       u"\\color{red}", u"\\pagecolor{yellow}"};
  for (int k = 0; k < kLatexMathSizeCount; ++k)
    for (const std::u16string_view word : LatexMathSizes[k].Words) looks.push_back(std::u16string(word));
  size_t checked = 0;
  for (const std::u16string& look : looks) {
    for (const std::u16string_view target : {u"b", u"x_{i}", u"7", u"\\alpha", u"=", u"\\in"}) {
      const std::u16string latex = u"a\\not" + look + u" " + std::u16string(target) + u" c";
      std::u16string omml;
      try {
        omml = OmmlOf(latex);
      } catch (const EMathException&) {
        continue;
      }
      ++checked;
      EXPECT_EQ(omml.find(u"<m:phant"), std::u16string::npos) << U8(latex) << "\n" << U8(omml);
      const std::u16string drawn = DrawnChars(omml);
      EXPECT_TRUE(drawn.find(u"\u0338") != std::u16string::npos || drawn.find(u"\u2260") != std::u16string::npos ||
                  drawn.find(u"\u2209") != std::u16string::npos)
          << U8(latex) << "\n" << U8(omml);
    }
  }
  EXPECT_GT(checked, 60u);
}

// A number of several digits is slashed at its first, as the overlay lies over it.
TEST(OmmlOfficeDrawing, ASlashOverANumberMarksItsFirstDigit) {
  for (const char16_t* latex : {u"\\not 12", u"\\not 12^2", u"\\not 3.5_i", u"x_{\\not 20}"}) {
    const std::u16string omml = OmmlOf(latex);
    EXPECT_EQ(omml.find(u"<m:phant"), std::u16string::npos) << U8(latex) << "\n" << U8(omml);
    const std::u16string text = RunText(omml);
    const std::u16string number(latex + std::u16string_view(latex).find_first_of(u"0123456789"));
    const std::u16string digits = number.substr(0, number.find_first_not_of(u"0123456789."));
    EXPECT_NE(text.find(digits.substr(0, 1) + u"\u0338" + digits.substr(1)), std::u16string::npos)
        << U8(latex) << "\n" << U8(omml);
  }
}

// A formula whose root list breaks is written as an equation array of its lines, with no break
// left in it; each row writes what its line alone writes; the word-processing document keeps
// a paragraph per line. Over formulas of one to three lines made of a set of lines, empty
// ones among them.
TEST(OmmlOfficeDrawing, TheLinesOfAFormulaStandApart) {
  const char16_t* pool[] = {u"a+b", u"x^{2}", u"\\frac{1}{2}", u"", u"\\sum_{i}x_{i}", u"=c", u"\\left(y\\right)"};
  constexpr size_t n = std::size(pool);
  size_t formulas = 0;
  for (size_t count = 2; count <= 3; ++count) {
    size_t combinations = 1;
    for (size_t k = 0; k < count; ++k) combinations *= n;
    for (size_t code = 0; code < combinations; ++code) {
      std::vector<std::u16string> lines;
      size_t c = code;
      for (size_t k = 0; k < count; ++k, c /= n) lines.push_back(pool[c % n]);
      std::u16string latex;
      for (size_t k = 0; k < lines.size(); ++k) latex += (k > 0 ? u"\\\\" : u"") + lines[k];
      SCOPED_TRACE(U8(latex));
      ++formulas;
      // A break at the very end makes no empty line.
      if (lines.back().empty()) lines.pop_back();
      const std::u16string omml = OmmlOf(latex);
      EXPECT_EQ(omml.find(u"m:brk"), std::u16string::npos) << U8(omml);
      const std::vector<std::u16string> paragraphs =
          DocxFormulaLines(*test::DocumentOfLatex(latex), u"Cambria Math", 24);
      ASSERT_EQ(paragraphs.size(), lines.size());
      if (lines.size() == 1) {
        EXPECT_EQ(omml.find(u"m:eqArr"), std::u16string::npos) << U8(omml);
        EXPECT_EQ(Drawn(RunText(omml)), Drawn(RunText(OmmlOf(lines[0])))) << U8(omml);
        continue;
      }
      platform::XmlDocument doc;
      ASSERT_TRUE(doc.LoadFromString(omml)) << U8(omml);
      const auto top = doc.DocumentElement()->ChildNodes();
      ASSERT_EQ(top.size(), 1u) << U8(omml);
      ASSERT_EQ(top[0]->NodeName(), u"m:eqArr") << U8(omml);
      std::vector<const platform::XmlNode*> rows;
      for (const platform::XmlNode* row : top[0]->ChildNodes())
        if (row->NodeName() == u"m:e") rows.push_back(row);
      ASSERT_EQ(rows.size(), lines.size()) << U8(omml);
      for (size_t k = 0; k < lines.size(); ++k) {
        const std::u16string alone = Drawn(RunText(OmmlOf(lines[k])));
        EXPECT_EQ(Drawn(NodeRunText(*rows[k])), alone) << k << "\n" << U8(omml);
        EXPECT_EQ(Drawn(RunText(std::u16string(kOpen) + paragraphs[k] + u"</m:oMath>")), alone) << U8(paragraphs[k]);
        EXPECT_EQ(paragraphs[k].find(u"m:eqArr"), std::u16string::npos) << U8(paragraphs[k]);
        EXPECT_EQ(paragraphs[k].find(u"m:brk"), std::u16string::npos) << U8(paragraphs[k]);
      }
    }
  }
  EXPECT_GT(formulas, 300u);
}

// ---- limits over limits ----

// Office suites read a limit structure (m:limLow, m:limUpp) or a group character as its base
// followed by its limit below or above ("a csub x"); the base of a limit structure they write
// without braces when it is itself such a structure, so that the limits chain on one base. A
// base takes one limit on each side; a second one on a side is an error mark, and what comes
// after it is lost. A group character braces its own base, and a group character of an over or
// under brace they read as the brace, which takes the limit after it as its label; a limit
// structure on the run "lim" they read as that operator with its own limit ("lim from {n}").
enum TSide : unsigned { sNone = 0, sBelow = 1, sAbove = 2 };

const platform::XmlNode* ChildNamed(const platform::XmlNode& ANode, std::u16string_view AName) {
  for (const platform::XmlNode* child : ANode.ChildNodes())
    if (child->NodeName() == AName) return child;
  return nullptr;
}

std::u16string_view ValueOf(const platform::XmlNode* ANode) {
  const platform::XmlAttribute* value = ANode ? ANode->FindAttributeByName(u"m:val") : nullptr;
  return value ? value->Value() : std::u16string_view();
}

// The structure the base argument of ANode holds alone beside its properties, or nullptr.
const platform::XmlNode* SoleStructureOfBase(const platform::XmlNode& ANode) {
  const platform::XmlNode* base = ChildNamed(ANode, u"m:e");
  if (base == nullptr) return nullptr;
  const platform::XmlNode* sole = nullptr;
  for (const platform::XmlNode* part : base->ChildNodes()) {
    if (!part->IsElement() || part->NodeName() == u"m:argPr" || part->NodeName() == u"m:ctrlPr") continue;
    if (sole != nullptr) return nullptr;
    sole = part;
  }
  return sole;
}

// The side a limit structure or group character sets its limit on, as suites read it.
unsigned OwnSide(const platform::XmlNode& ANode) {
  const std::u16string_view name = ANode.NodeName();
  if (name == u"m:limLow") return sBelow;
  if (name == u"m:limUpp") return sAbove;
  if (name != u"m:groupChr") return sNone;
  const platform::XmlNode* properties = ChildNamed(ANode, u"m:groupChrPr");
  return ValueOf(properties ? ChildNamed(*properties, u"m:pos") : nullptr) == u"top" ? sAbove : sBelow;
}

// The sides of the chain of limits ending in ANode, as suites read it.
unsigned ChainSides(const platform::XmlNode& ANode) {
  const unsigned own = OwnSide(ANode);
  if (ANode.NodeName() == u"m:groupChr") {
    const platform::XmlNode* properties = ChildNamed(ANode, u"m:groupChrPr");
    const std::u16string_view chr = ValueOf(properties ? ChildNamed(*properties, u"m:chr") : nullptr);
    return chr == u"\u23DE" || chr == u"\u23DF" ? sNone : own;
  }
  if (own == sNone) return sNone;
  const platform::XmlNode* sole = SoleStructureOfBase(ANode);
  if (sole != nullptr && sole->NodeName() == u"m:r" && NodeRunText(*sole) == u"lim") return sNone;
  return own | (sole ? ChainSides(*sole) : sNone);
}

// The limit structures below ANode whose limit chains on a side its base's chain has already.
void CollectChainFaults(const platform::XmlNode& ANode, std::vector<std::string>& AFaults) {
  const unsigned own = OwnSide(ANode);
  const platform::XmlNode* sole = ANode.NodeName() == u"m:groupChr" ? nullptr : SoleStructureOfBase(ANode);
  if (own != sNone && sole != nullptr && (ChainSides(*sole) & own) != 0)
    AFaults.push_back(U8(ANode.NodeName()) + " on a base that takes a limit " + (own == sBelow ? "below" : "above") +
                      " already: " + U8(sole->NodeName()));
  for (const platform::XmlNode* child : ANode.ChildNodes())
    if (child->IsElement()) CollectChainFaults(*child, AFaults);
}

std::vector<std::string> LimitChainFaults(const std::u16string& AOmml) {
  platform::XmlDocument doc;
  if (!doc.LoadFromString(AOmml)) return {"not XML"};
  std::vector<std::string> faults;
  CollectChainFaults(*doc.DocumentElement(), faults);
  return faults;
}

TEST(OmmlOfficeDrawing, TheCheckerFindsLimitsChainedOnASideTwice) {
  const auto r = [](std::u16string_view t) { return u"<m:r><m:t>" + std::u16string(t) + u"</m:t></m:r>"; };
  const auto limit = [](std::u16string_view AName, const std::u16string& ABase, const std::u16string& ALimit) {
    return u"<" + std::u16string(AName) + u"><m:e>" + ABase + u"</m:e><m:lim>" + ALimit + u"</m:lim></" +
           std::u16string(AName) + u">";
  };
  const auto group = [](std::u16string_view AChr, std::u16string_view APos, const std::u16string& ABase) {
    return u"<m:groupChr><m:groupChrPr><m:chr m:val=\"" + std::u16string(AChr) + u"\"/><m:pos m:val=\"" +
           std::u16string(APos) + u"\"/></m:groupChrPr><m:e>" + ABase + u"</m:e></m:groupChr>";
  };
  const auto bare = [](const std::u16string& ABody) {
    return u"<m:d><m:dPr><m:begChr m:val=\"\"/><m:endChr m:val=\"\"/></m:dPr><m:e>" + ABody + u"</m:e></m:d>";
  };
  const struct {
    std::u16string body;
    size_t faults;
  } cases[] = {
      {limit(u"m:limLow", group(u"\u2192", u"bot", r(u"a")), r(u"b")), 1},
      {limit(u"m:limLow", bare(group(u"\u2192", u"bot", r(u"a"))), r(u"b")), 0},
      {limit(u"m:limUpp", group(u"\u2192", u"top", r(u"b")), r(u"a")), 1},
      {limit(u"m:limUpp", limit(u"m:limLow", r(u"x"), r(u"b")), r(u"a")), 0},
      {limit(u"m:limLow", limit(u"m:limLow", r(u"x"), r(u"b")), r(u"a")), 1},
      {limit(u"m:limLow", limit(u"m:limLow", r(u"x"), r(u"b")) + r(u"y"), r(u"a")), 0},
      {limit(u"m:limUpp", limit(u"m:limLow", group(u"\u23B4", u"top", r(u"a")), r(u"b")), r(u"c")), 1},
      {limit(u"m:limUpp", group(u"\u23DE", u"top", r(u"x")), r(u"2")), 0},
      {limit(u"m:limLow", limit(u"m:limLow", r(u"lim"), r(u"\u2190")), r(u"n")), 0},
      {group(u"\u2192", u"bot", limit(u"m:limLow", r(u"x"), r(u"b"))), 0},
      {u"<m:f><m:num>" + limit(u"m:limLow", limit(u"m:limLow", r(u"x"), r(u"b")), r(u"a")) + u"</m:num><m:den>" +
           r(u"2") + u"</m:den></m:f>",
       1},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> faults = LimitChainFaults(kOpen + c.body + u"</m:oMath>");
    EXPECT_EQ(faults.size(), c.faults) << U8(c.body) << "\n" << Joined(faults);
  }
}

// The constructs written as limit structures and group characters (stretching arrows with
// their labels, limits under and over, braces and brackets, accents below), each holding
// another or itself, twice and three times, and in a fraction, a script and a cell: office
// suites find no second limit on a side of one base, and every character stays.
TEST(OmmlOfficeDrawing, NoBaseTakesTwoLimitsOnASide) {
  const char16_t* constructs[] = {
      u"\\xrightarrow[#]{a}",   u"\\xrightarrow[b]{#}",    u"\\xrightarrow{#}",        u"\\xleftarrow[#]{#}",
      u"\\xlongequal[b]{#}",    u"\\xmapsto[#]{}",         u"\\underset{a}{#}",        u"\\overset{a}{#}",
      u"\\underset{#}{a}",      u"\\stackrel{a}{#}",       u"\\underbrace{#}_{a}",     u"\\overbrace{#}^{a}",
      u"\\underbrace{#}",       u"\\underbracket{#}",      u"\\overparen{#}",          u"\\utilde{#}",
      u"\\underbar{#}",         u"\\mathop{#}\\limits_{a}^{b}", u"\\mathop{#}\\limits_{a}", u"\\lim_{#}x",
      u"\\limsup_{n}#",         u"{\\overbracket{#}}_{a}^{b}", u"\\varprojlim_{#}x",     u"\\varinjlim_{n}#",
  };
  const char16_t* places[] = {u"#", u"\\frac{#}{2}", u"x^{#}", u"\\begin{matrix}#&1\\end{matrix}", u"a#b"};
  std::vector<std::u16string> formulas;
  for (const char16_t* outer : constructs) {
    formulas.push_back(testing::Filled(outer, testing::Filled(outer, testing::Filled(outer, u"x"))));
    for (const char16_t* inner : constructs) {
      const std::u16string nested = testing::Filled(outer, testing::Filled(inner, u"x"));
      for (const char16_t* place : places) formulas.push_back(testing::Filled(place, nested));
    }
  }
  size_t written = 0;
  for (const std::u16string& latex : formulas) {
    std::u16string omml;
    try {
      omml = OmmlOf(latex);
    } catch (const EMathException&) {
      continue;
    }
    ++written;
    const std::vector<std::string> faults = LimitChainFaults(omml);
    EXPECT_TRUE(faults.empty()) << U8(latex) << "\n" << Joined(faults) << U8(omml);
  }
  EXPECT_GT(written, 2000u);
}

// ---- names of functions ----

// The runs of the names of function structures (below m:fName, outside the limits and scripts
// around the name), each with whether it is normal text.
void CollectNameRuns(const platform::XmlNode& ANode, bool AInName,
                     std::vector<std::pair<std::u16string, bool>>& AOut) {
  const std::u16string_view name = ANode.NodeName();
  if (AInName && name == u"m:r") {
    const platform::XmlNode* properties = ChildNamed(ANode, u"m:rPr");
    AOut.emplace_back(NodeRunText(ANode), properties != nullptr && ChildNamed(*properties, u"m:nor") != nullptr);
    return;
  }
  for (const platform::XmlNode* child : ANode.ChildNodes()) {
    if (!child->IsElement()) continue;
    const std::u16string_view part = child->NodeName();
    const bool limits = part == u"m:lim" || part == u"m:sub" || part == u"m:sup";
    CollectNameRuns(*child, part == u"m:fName" || (AInName && !limits), AOut);
  }
}

// Office suites read a function's name word by word: each word of a name of several words on
// its own (the keywords among them, lim, sup, inf, max, min, as operators taking the next word
// and the name's limits as the last word's), and "sup" as their keyword of a superscript. A name
// they would read so is normal text to them, read as one word with its limits under it whole.
// Over every named function, alone, with an argument, with limits, in a fraction, a script and a
// cell, and names of several words given by \operatorname.
TEST(OmmlOfficeDrawing, AFunctionNameIsOneWordOfNoOtherMeaning) {
  std::vector<std::u16string> names = {u"\\operatorname{arg\\,min}", u"\\operatorname*{lim\\,sup}"};
  for (int k = 1; k < EnumCount(TMathOperator::moCotg); ++k) {
    const std::u16string latex = MathOperatorToLatex(static_cast<TMathOperator>(k), TLatexCompartibleMode::lcmNative);
    if (!latex.empty()) names.push_back(latex + u" ");
  }
  const char16_t* places[] = {u"#",          u"#x",           u"#_{n}x",        u"#_{n}^{m}x", u"#\\limits_{n}",
                              u"\\frac{#}{2}", u"y^{#_{n}x}", u"\\begin{matrix}#_{n}x&1\\end{matrix}"};
  size_t several = 0;
  for (const std::u16string& name : names) {
    for (const char16_t* place : places) {
      const std::u16string latex = testing::Filled(place, name);
      std::u16string omml;
      try {
        omml = OmmlOf(latex);
      } catch (const EMathException&) {
        continue;
      }
      platform::XmlDocument doc;
      ASSERT_TRUE(doc.LoadFromString(omml)) << U8(omml);
      std::vector<std::pair<std::u16string, bool>> runs;
      CollectNameRuns(*doc.DocumentElement(), false, runs);
      for (const auto& [text, normal] : runs) {
        const bool words = text.find_first_of(u" \u00A0\u2009") != std::u16string::npos;
        several += words;
        if (words || text == u"sup") {
          EXPECT_TRUE(normal) << U8(latex) << ": \"" << U8(text) << "\"\n" << U8(omml);
        }
      }
    }
  }
  EXPECT_GT(several, 40u);
}

}  // namespace
}  // namespace formulant
