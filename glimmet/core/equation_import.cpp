// The equation built from LaTeX (one line or a paragraph per line) and from MathML. Every
// input is read whole before the formula changes; failures come back as results and
// out-parameters, never as the readers' exceptions.
#include <exception>

#include "atoms/core/documents.h"
#include "formats/clipboard/clipboard_formats.h"
#include "formats/clipboard/pasted_math_text.h"
#include "formats/latex/latex_parser.h"
#include "formats/latex/latex_parser_exception.h"
#include "glimmet/core/math_equation.h"

namespace formulant {

namespace {

// Every reader of the equation reads entities, whatever the shared option says.
TLatexReadOptions EquationReadOptions() { return {true, LatexTexStyleNumberParse}; }

}  // namespace

// Runs two tests: the syntax check, then a full read whose list is thrown away, so text that
// passes the first can still be refused by the second. Only the parser's exception becomes false;
// any other exception passes to the caller.
bool TMathEquation::IsCorrectLatex(std::u16string_view ALatex) {
  std::u16string error;
  int32_t position = 0;
  if (!CheckLatexSyntax(ALatex, EquationReadOptions(), error, position)) return false;
  try {
    ReadLatex(ALatex, EquationReadOptions());
  } catch (const EMathParserException&) {
    return false;
  }
  return true;
}

// Runs the syntax check alone, without the full read that IsCorrectLatex adds, so true here does
// not yet mean that ReadLatex takes the text.
bool TMathEquation::SimpleCheckSyntax(std::u16string_view AText, std::u16string& AError, int32_t& APosition) {
  AError.clear();
  return CheckLatexSyntax(AText, EquationReadOptions(), AError, APosition);
}

// AError and APosition are written only on failure; after a success they still hold what the
// caller put in.
bool TMathEquation::FromLatexSingleline(std::u16string_view AText, std::u16string& AError, int32_t& APosition) {
  std::unique_ptr<TMathAtomList> list;
  try {
    list = ReadLatex(AText, EquationReadOptions());
  } catch (const EMathParserException& e) {
    AError = e.Message();
    APosition = e.Position();
    return false;
  }
  AssignList(TMathContentKind::mckSingle, std::move(list), AText);
  return true;
}

// An empty ALines returns false and leaves all three out-parameters as they were.
bool TMathEquation::FromLatexMultiline(const std::vector<std::u16string>& ALines, int32_t& AIndex,
                                       std::u16string& AError, int32_t& APosition) {
  if (ALines.empty()) return false;
  std::vector<std::unique_ptr<TMathAtomList>> lists;
  lists.reserve(ALines.size());
  for (size_t i = 0; i < ALines.size(); ++i) {
    try {
      lists.push_back(ReadLatex(ALines[i], EquationReadOptions()));
    } catch (const EMathParserException& e) {
      // AIndex counts from 1: a failure in the third line, i = 2, reports 3.
      AIndex = static_cast<int32_t>(i) + 1;
      AError = e.Message();
      APosition = e.Position();
      return false;
    }
  }
  // Reached only when every line was read. The new content is filled aside and installed once,
  // each list paired with the source line of the same index.
  std::unique_ptr<TCustomMathContent> content = CreateMathContent(TMathContentKind::mckMultiple, this);
  for (size_t i = 0; i < lists.size(); ++i) content->AddAtomList(std::move(lists[i]), ALines[i]);
  InstallContent(std::move(content));
  return true;
}

bool TMathEquation::FromLatex(std::u16string_view AText, int32_t& AIndex, std::u16string& AError,
                              int32_t& APosition) {
  AIndex = 1;
  const std::vector<std::u16string> lines = SplitTextLines(AText);
  if (lines.size() > 1) return FromLatexMultiline(lines, AIndex, AError, APosition);
  return FromLatexSingleline(AText, AError, APosition);
}

// False with an empty AError means that the reader did not accept the text; an exception caught
// here leaves its message there instead.
bool TMathEquation::FromMathML(std::u16string_view AMathML, std::u16string& AError) {
  AError.clear();
  try {
    std::unique_ptr<TMathAtomList> list;
    bool displayInline = false;
    if (!TryParseMathMLList(AMathML, list, &displayInline)) return false;
    AssignMathML(std::move(list), displayInline);
    return true;
  } catch (const EMathException& e) {
    AError = e.Message();
    return false;
  } catch (const std::exception& e) {
    // what() is narrow text, so each char is widened to one UTF-16 unit.
    const std::string what = e.what();
    AError.assign(what.begin(), what.end());
    return false;
  }
}

}  // namespace formulant
