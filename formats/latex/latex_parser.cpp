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
  // A refused text leaves the list as it was: what the atom pass added before the error (a
  // tree too deep to store, say) goes again.
  const int32_t held = list.Count();
  try {
    group.GetTopList(&list);
  } catch (...) {
    if (list.Count() > held) list.DeleteRange(held, list.Count() - held);
    throw;
  }
}

bool CheckLatexSyntax(std::u16string_view text, const TLatexReadOptions& options, std::u16string& error,
                      int32_t& position) {
  TParserGroup group(nullptr, 0);
  group.SetReplaceEnitities(options.ReplaceEntities);
  group.SetTexStyleNumberParse(options.TexStyleNumberParse);
  return group.CheckSyntax(text, 0, error, position);
}

}  // namespace formulant
