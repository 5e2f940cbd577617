#include "formats/latex/latex_parser.h"

#include "atoms/list/math_list.h"
#include "formats/latex/latex_group.h"

namespace formulant {

std::unique_ptr<TMathAtomList> ReadLatex(std::u16string_view text, const TLatexReadOptions& options) {
  auto list = std::make_unique<TMathAtomList>();
  ReadLatexInto(text, *list, options);
  return list;
}

void ReadLatexInto(std::u16string_view text, TMathAtomList& list, const TLatexReadOptions& options) {
  // The text is read in place: it outlives the group and its lexemes.
  TGroupClosings closings;
  TParserGroup group(nullptr, 0);
  group.SetReplaceEnitities(options.ReplaceEntities);
  group.SetTexStyleNumberParse(options.TexStyleNumberParse);
  TParserGroup::ParseExpressionInPlace(text, &group, closings);
  group.GetTopList(&list);
}

bool CheckLatexSyntax(std::u16string_view text, const TLatexReadOptions& options, std::u16string& error,
                      int32_t& position) {
  TParserGroup group(nullptr, 0);
  group.SetReplaceEnitities(options.ReplaceEntities);
  group.SetTexStyleNumberParse(options.TexStyleNumberParse);
  return group.CheckSyntax(text, 0, error, position);
}

}  // namespace formulant
