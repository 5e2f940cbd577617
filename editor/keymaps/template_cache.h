// Parsed LaTeX templates by their text: the accent and template keymaps and the insertion of
// a LaTeX expression read each template once. A text that fails to parse is not kept.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "formats/latex/latex_parser.h"

namespace formulant {

class TMathAtomList;

class TMathTemplateCache {
 public:
  explicit TMathTemplateCache(const TLatexReadOptions& AOptions = {});
  ~TMathTemplateCache();
  TMathTemplateCache(const TMathTemplateCache&) = delete;
  TMathTemplateCache& operator=(const TMathTemplateCache&) = delete;

  // The list read from the text (letter case counts), read and kept on first use. A text
  // that fails raises the reader's EMathParserException and nothing is kept for it. The
  // list stays the cache's; it lives until the cache is cleared.
  const TMathAtomList& GetCachedExpression(std::u16string_view AExpression);
  void ClearExpressionCache();
  size_t Count() const { return FLists.size(); }

  // The reader's options for the templates still to be read. Other options than the
  // current ones empty the cache, since its lists were read under the old ones.
  const TLatexReadOptions& Options() const { return FOptions; }
  void SetOptions(const TLatexReadOptions& AOptions);

 private:
  TLatexReadOptions FOptions;
  std::map<std::u16string, std::unique_ptr<TMathAtomList>, std::less<>> FLists;
};

}  // namespace formulant
