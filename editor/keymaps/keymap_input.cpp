/*
 * Answers typed keys for the editor's keymap modes. RegisterCustomInputModes gives the document
 * one record per mode, whose handlers capture this object and call back into the Get methods.
 * These look the key up in the mode's map. Character and Chem results come straight from the map,
 * while a template text goes on through the shared cache and is then combined with the selection.
 */
#include "editor/keymaps/keymap_input.h"

#include <optional>
#include <span>
#include <string_view>

#include "atoms/core/atom_from_char.h"
#include "editor/document/edit_document.h"
#include "editor/keymaps/keymaps.h"
#include "editor/keymaps/template_cache.h"
#include "foundations/text/utf16.h"

namespace formulant {

namespace {

using P = TMathInputModeProperty;

// A mode without a character map gets an empty span, so the lookup finds nothing and GetChar takes
// its unmapped path.
std::span<const TMathCharKeyMapEntry> CharMapOf(TMathKeyMapMode AMode) {
  switch (AMode) {
    case TMathKeyMapMode::mkmGreek: return GreekKeyMap();
    case TMathKeyMapMode::mkmSymbol: return SymbolKeyMap();
    case TMathKeyMapMode::mkmSymbolEx: return SymbolExKeyMap();
    default: return {};
  }
}

std::span<const TMathStringKeyMapEntry> TemplateMapOf(TMathKeyMapMode AMode) {
  switch (AMode) {
    case TMathKeyMapMode::mkmAccent: return AccentKeyMap();
    case TMathKeyMapMode::mkmTemplate: return TemplateKeyMap();
    default: return {};
  }
}

}  // namespace

// Key 0xE9 lies outside the maps: it gives 0 while FInsertOnlyIfMatchInputMode is on and 0xE9
// while it is off.
uint32_t TMathKeyMapInput::GetChar(TMathKeyMapMode AMode, uint32_t AKey) const {
  if (const std::optional<uint32_t> value = FindKeyMapValue(CharMapOf(AMode), AKey)) return *value;
  return FInsertOnlyIfMatchInputMode ? 0 : AKey;
}

std::u16string TMathKeyMapInput::GetChemString(uint32_t AKey) const {
  if (const std::optional<std::u16string_view> value = FindKeyMapValue(ChemKeyMap(), AKey))
    return std::u16string(*value);
  return FInsertOnlyIfMatchInputMode ? std::u16string() : UCS4ToString(AKey);
}

TMathAtomArray TMathKeyMapInput::GetChemAtoms(uint32_t AKey) const {
  // Built on GetChemString, so an unmapped key follows the same rule inside and outside a text.
  TMathAtomArray atoms = CreateAtomsByString(GetChemString(AKey));
  for (auto& atom : atoms) atom->SetVariant(TMathVariant::mvNormal);
  return atoms;
}

TMathAtomArray TMathKeyMapInput::GetTemplateAtoms(TMathEditDocument& ADocument, TMathKeyMapMode AMode,
                                                  TMathAtomArray& ASelection, uint32_t AKey,
                                                  TStopProperties& AStartStop, TStopProperties& AEndStop) {
  TMathAtomArray atoms;
  const std::optional<std::u16string_view> text = FindKeyMapValue(TemplateMapOf(AMode), AKey);
  // Returns before the cache, the selection or the stops are touched. FInsertOnlyIfMatchInputMode
  // has no say here: an unmapped key does not insert itself.
  if (!text) return atoms;
  // The list belongs to the cache and is gone once the cache is cleared, so the reference is used
  // at once and not kept.
  const TMathAtomList& expression = FCache.GetCachedExpression(*text);
  PrepareExpressionAtoms(ADocument, expression, ASelection, atoms, AEndStop, AStartStop);
  return atoms;
}

void TMathKeyMapInput::RegisterCustomInputModes(TMathEditDocument& ADocument) {
  for (TMathKeyMapMode mode :
       {TMathKeyMapMode::mkmGreek, TMathKeyMapMode::mkmSymbol, TMathKeyMapMode::mkmSymbolEx}) {
    TMathCustomInputMode record;
    record.Properties = {P::mimpGetInsideChar, P::mimpGetAtomChar, P::mimpAutoReset};
    // The mode is captured by value because the loop variable ends with each pass, while the
    // handler stays with the document.
    record.OnGetChar = [this, mode](TMathEditDocument&, uint32_t AChar) { return GetChar(mode, AChar); };
    ADocument.RegisterInputMode(CustomInputModeOf(mode), record);
  }
  for (TMathKeyMapMode mode : {TMathKeyMapMode::mkmAccent, TMathKeyMapMode::mkmTemplate}) {
    TMathCustomInputMode record;
    // mimpNeedSelection is asked for here alone: this handler passes ASelection on, and the Chem
    // one ignores it.
    record.Properties = {P::mimpGetAtoms, P::mimpAutoReset, P::mimpBreakTextItems, P::mimpNeedSelection};
    record.OnGetAtoms = [this, mode](TMathEditDocument& ASender, TMathAtomArray& ASelection, uint32_t AChar,
                                     TStopProperties& AStartStop, TStopProperties& AEndStop) {
      return GetTemplateAtoms(ASender, mode, ASelection, AChar, AStartStop, AEndStop);
    };
    ADocument.RegisterInputMode(CustomInputModeOf(mode), record);
  }
  // Chem sets two handlers, one for a string and one for atoms, both resting on GetChemString.
  TMathCustomInputMode chem;
  chem.Properties = {P::mimpGetInsideString, P::mimpGetAtoms, P::mimpAutoReset};
  chem.OnGetString = [this](TMathEditDocument&, uint32_t AChar) { return GetChemString(AChar); };
  chem.OnGetAtoms = [this](TMathEditDocument&, TMathAtomArray&, uint32_t AChar, TStopProperties&,
                           TStopProperties&) { return GetChemAtoms(AChar); };
  ADocument.RegisterInputMode(CustomInputModeOf(TMathKeyMapMode::mkmChem), chem);
}

}  // namespace formulant
