/*
 * Keeps commands in a growing vector with a map from name to index, and colours directly in a map
 * by name.
 */
#include "formats/latex/latex_definitions.h"

#include <utility>

namespace formulant {

int32_t TLatexDefinitions::Find(std::u16string_view name) const {
  if (FNames.empty()) return -1;
  const auto it = FNames.find(name);
  return it == FNames.end() ? -1 : it->second;
}

void TLatexDefinitions::Define(std::u16string_view name, TLatexDefinition definition) {
  FCommands.push_back(std::move(definition));
  // The vector only grows: an earlier definition of the name stays in it, so an index Find gave
  // before still reads that one.
  FNames.insert_or_assign(std::u16string(name), static_cast<int32_t>(FCommands.size() - 1));
}

bool TLatexDefinitions::FindColor(std::u16string_view name, TColor& color) const {
  const auto it = FColors.find(name);
  if (it == FColors.end()) return false;
  color = it->second;
  return true;
}

void TLatexDefinitions::DefineColor(std::u16string_view name, TColor color) {
  FColors.insert_or_assign(std::u16string(name), color);
}

}  // namespace formulant
