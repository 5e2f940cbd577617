/*
 * Keeps parsed templates by their text, so a repeated request returns the same list without
 * reading it again.
 */
#include "editor/keymaps/template_cache.h"

#include "atoms/list/math_list.h"

namespace formulant {

TMathTemplateCache::TMathTemplateCache(const TLatexReadOptions& AOptions) : FOptions(AOptions) {}

// Defined here because the header only declares TMathAtomList, and destroying the map's
// unique_ptrs needs the complete type.
TMathTemplateCache::~TMathTemplateCache() = default;

const TMathAtomList& TMathTemplateCache::GetCachedExpression(std::u16string_view AExpression) {
  if (const auto found = FLists.find(AExpression); found != FLists.end()) return *found->second;
  // Read first: an exception leaves the cache as it was.
  std::unique_ptr<TMathAtomList> list = ReadLatex(AExpression, FOptions);
  return *FLists.emplace(std::u16string(AExpression), std::move(list)).first->second;
}

void TMathTemplateCache::ClearExpressionCache() { FLists.clear(); }

// A real change ends the life of lists handed out earlier.
void TMathTemplateCache::SetOptions(const TLatexReadOptions& AOptions) {
  if (AOptions.ReplaceEntities == FOptions.ReplaceEntities &&
      AOptions.TexStyleNumberParse == FOptions.TexStyleNumberParse)
    return;
  FOptions = AOptions;
  ClearExpressionCache();
}

}  // namespace formulant
