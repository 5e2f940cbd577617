// Matrices and cases whose delimiters "\left" and "\right" do not take (a letter, a digit, an
// operator): the client dialects write them with the reader's \delimitedmatrix and
// \delimitedcases, defined for the clients before the formula as the characters around the
// matrix. Read back, they are the same matrix with the same delimiters, drawn the same, in
// every LaTeX dialect and wherever the matrix stands.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/kinds/matrix/matrix.h"
#include "read_back_util.h"

namespace formulant {
namespace {

using test::TReadBackWriter;

// Letters of both cases, from the ends and the middle of the alphabet (every letter takes the
// same way), and a few other characters that "\left" does not take.
std::vector<std::u16string> Delimiters() {
  std::vector<std::u16string> delimiters;
  for (char16_t c : std::u16string_view(u"abnxzABNXZ")) delimiters.emplace_back(1, c);
  for (const char16_t* other : {u"0", u"7", u"+", u"*", u"=", u"\\alpha ", u"\\infty ", u"\\ast ", u"\\star "})
    delimiters.emplace_back(other);
  return delimiters;
}

// The options of \matrix and \case that name such a delimiter: on the left alone (the right one
// the command's own), on both sides, on the right alone, and beside a delimiter that
// stretches.
std::vector<std::u16string> DelimiterOptions() {
  std::vector<std::u16string> options;
  for (const std::u16string& d : Delimiters()) {
    options.push_back(d);
    options.push_back(d + d);
    options.push_back(u"." + d);
    options.push_back(u"(" + d);
    options.push_back(d + u"]");
  }
  return options;
}

// A matrix and cases with each option in each place: alone, in a row, scripted, as a
// numerator, in a cell of aligned equations and in a script.
std::vector<std::u16string> GeneratedFormulas() {
  const std::u16string kShapes[] = {u"#", u"a+#=b", u"{#}_{i}^{2}", u"\\frac{#}{b}",
                                    u"\\begin{aligned}a&=#\\\\b&=c\\end{aligned}", u"x^{#}"};
  std::vector<std::u16string> formulas;
  for (const std::u16string& option : DelimiterOptions()) {
    const std::u16string constructs[] = {u"\\matrix[" + option + u"]{a&b\\\\c&d}",
                                         u"\\case[" + option + u"]{1&x>0\\\\0&x\\le 0}"};
    for (const std::u16string& construct : constructs)
      for (const std::u16string& shape : kShapes) formulas.push_back(test::Replaced(shape, construct));
  }
  // The reader's commands around the environments, which the native dialect writes too.
  for (const std::u16string& d : Delimiters()) {
    const std::u16string constructs[] = {
        u"\\delimitedmatrix{" + d + u"}{}{\\begin{array}{cc}a&b\\\\c&d\\end{array}}",
        u"\\delimitedcases{.}{" + d + u"}{\\begin{array}{ll}1&x>0\\\\0&x\\le 0\\end{array}}"};
    for (const std::u16string& construct : constructs)
      for (const std::u16string& shape : kShapes) formulas.push_back(test::Replaced(shape, construct));
  }
  return formulas;
}

TEST(WrittenMatrixDelimiters, GeneratedMatricesDrawTheSameReadBack) {
  const std::vector<std::u16string> formulas = GeneratedFormulas();
  ASSERT_GT(formulas.size(), 1000u);
  test::ExpectTextsDrawTheSame(formulas, test::kLatexWriters);
}

// The matrix in the formula (the first one met), or nullptr.
const TMathMatrixAtom* FirstMatrix(TMathDocument& ADocument) {
  const TMathMatrixAtom* found = nullptr;
  ADocument.List().IterateAtoms([&](TMathAtom* AAtom) {
    if (found == nullptr) found = dynamic_cast<const TMathMatrixAtom*>(AAtom);
    return found != nullptr;  // stops the walk
  });
  return found;
}

// The clients get the command with the delimiters as its first arguments and its definition
// before the formula; a matrix whose delimiters stretch keeps "\left" and "\right" and needs
// no definition.
TEST(WrittenMatrixDelimiters, ClientsGetTheCommandAndItsDefinition) {
  struct Case {
    const char16_t* latex;
    const char* command;  // what the clients' text holds; empty where no command is written
  };
  const Case cases[] = {
      {u"\\matrix[bb]{a&b\\\\c&d}", "\\delimitedmatrix{b}{b}{"},
      {u"\\matrix[.q]{a&b\\\\c&d}", "\\delimitedmatrix{}{q}{"},
      {u"\\matrix[(\\alpha]{a&b}", "\\delimitedmatrix{(}{\\alpha }{"},
      {u"\\case[x]{1&x>0\\\\0&x\\le 0}", "\\delimitedcases{x}{}{"},
      {u"\\matrix[(]]{a&b\\\\c&d}", ""},
      {u"\\case[(]{1&x>0\\\\0&x\\le 0}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    std::string error;
    const std::unique_ptr<TMathDocument> document = test::ReadBack(c.latex, false, error);
    ASSERT_NE(document, nullptr) << error;
    for (const TReadBackWriter writer : test::kClientLatexWriters) {
      const std::string text = Utf16ToUtf8(test::Written(*document, writer));
      const std::string command(c.command);
      const std::string name = command.substr(0, command.find('{'));
      if (command.empty()) {
        EXPECT_EQ(text.find("\\delimited"), std::string::npos) << test::WriterName(writer) << ": " << text;
        continue;
      }
      EXPECT_NE(text.find(command), std::string::npos) << test::WriterName(writer) << ": " << text;
      EXPECT_NE(text.find("\\newcommand{" + name + "}[3]{\\mathopen{#1}#3\\mathclose{#2}}"), std::string::npos)
          << test::WriterName(writer) << ": " << text;
    }
  }
}

// The reader gives the matrix of the third argument the delimiters of the first two, none for
// an empty one, and makes cases of \delimitedcases.
TEST(WrittenMatrixDelimiters, ReaderGivesTheMatrixItsDelimiters) {
  struct Case {
    const char16_t* latex;
    uint32_t left;
    uint32_t right;
    bool cases;
  };
  const Case cases[] = {
      {u"\\delimitedmatrix{b}{c}{\\begin{matrix}a&b\\end{matrix}}", u'b', u'c', false},
      {u"\\delimitedmatrix{}{7}{\\begin{array}{cc}a&b\\end{array}}", 0, u'7', false},
      {u"\\delimitedmatrix{\\alpha}{}{\\begin{pmatrix}a\\end{pmatrix}}", 0x3B1, 0, false},
      {u"\\delimitedcases{x}{}{\\begin{array}{ll}1&x\\end{array}}", u'x', 0, true},
      {u"\\delimitedcases{(}{)}{\\begin{cases}1&x\\end{cases}}", u'(', u')', true},
      {u"\\delimitedcases{.}{y}{\\begin{cases}1&x\\end{cases}}", 0, u'y', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    std::string error;
    const std::unique_ptr<TMathDocument> document = test::ReadBack(c.latex, false, error);
    ASSERT_NE(document, nullptr) << error;
    const TMathMatrixAtom* matrix = FirstMatrix(*document);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->LeftDelimiter(), c.left);
    EXPECT_EQ(matrix->RightDelimiter(), c.right);
    EXPECT_EQ(matrix->IsCases(), c.cases);
    EXPECT_EQ(document->List().Count(), 1);
  }
  // More than one character for a delimiter, or no matrix to give them to, is refused.
  for (const char16_t* bad : {u"\\delimitedmatrix{ab}{}{\\begin{matrix}a\\end{matrix}}",
                              u"\\delimitedmatrix{a}{b}{x}", u"\\delimitedcases{a}{b}{}",
                              u"\\delimitedmatrix{a}{\\begin{matrix}a\\end{matrix}}"}) {
    std::string error;
    EXPECT_EQ(test::ReadBack(bad, false, error), nullptr) << Utf16ToUtf8(bad);
    EXPECT_FALSE(error.empty()) << Utf16ToUtf8(bad);
  }
}

}  // namespace
}  // namespace formulant
