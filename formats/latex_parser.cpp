/*
 * Turns LaTeX text into a list of atoms, or only checks its syntax and reports where it fails.
 * Both functions build their own TParserGroup, hand it the two options before it sees any text,
 * and let it do the work; the group ends with the call.
 */
#include "formats/latex_parser.h"

#include "atoms/math_list.h"
#include "formats/latex_group.h"

namespace formulant {

std::unique_ptr<TMathAtomList> ReadLatex(std::u16string_view text, const TLatexReadOptions& options) {
  TParserGroup group(nullptr, 0);
  group.SetReplaceEnitities(options.ReplaceEntities);
  group.SetTexStyleNumberParse(options.TexStyleNumberParse);
  TParserGroup::ParseExpression(text, &group);
  auto list = std::make_unique<TMathAtomList>();
  group.GetTopList(list.get());
  return list;
}

bool CheckLatexSyntax(std::u16string_view text, const TLatexReadOptions& options, std::u16string& error,
                      int32_t& position) {
  TParserGroup group(nullptr, 0);
  group.SetReplaceEnitities(options.ReplaceEntities);
  group.SetTexStyleNumberParse(options.TexStyleNumberParse);
  return group.CheckSyntax(text, 0, error, position);
}

}  // namespace formulant
