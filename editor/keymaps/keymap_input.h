// The editor's six keymap input modes: what a typed key gives in each, and their registration
// as custom input modes of an editing document. In the Greek, Symbol and SymbolEx modes a key
// gives one code point, in Chem a short text (as upright atoms outside a text), in Accent and
// Template a structure read from a LaTeX template with the selection in place of its root
// placeholder.
#pragma once

#include <cstdint>
#include <string>

#include "atoms/core/edit_info.h"
#include "atoms/core/math_atom.h"
#include "editor/document/input_mode.h"

namespace formulant {

class TMathEditDocument;
class TMathTemplateCache;

// The custom input mode number of each keymap.
enum class TMathKeyMapMode : int32_t {
  mkmGreek = -1,
  mkmSymbol = -2,
  mkmSymbolEx = -3,
  mkmAccent = -4,
  mkmTemplate = -5,
  mkmChem = -6,
};

constexpr int32_t CustomInputModeOf(TMathKeyMapMode AMode) { return static_cast<int32_t>(AMode); }

class TMathKeyMapInput {
 public:
  // Templates are read through ACache, which the caller keeps alive as long as this object.
  explicit TMathKeyMapInput(TMathTemplateCache& ACache) : FCache(ACache) {}

  // Keys without a mapping give nothing (true) or themselves (false); true at creation.
  bool InsertOnlyIfMatchInputMode() const { return FInsertOnlyIfMatchInputMode; }
  void SetInsertOnlyIfMatchInputMode(bool AValue) { FInsertOnlyIfMatchInputMode = AValue; }

  // The code point of the key in the Greek, Symbol or SymbolEx map (another mode counts as
  // unmapped): for an unmapped key 0, or the key itself.
  uint32_t GetChar(TMathKeyMapMode AMode, uint32_t AKey) const;
  // The Chem text of the key: for an unmapped key empty, or the key itself.
  std::u16string GetChemString(uint32_t AKey) const;
  // The Chem text as atoms, one per code point, each upright.
  TMathAtomArray GetChemAtoms(uint32_t AKey) const;
  // The Accent or Template structure of the key made ready for insertion into ADocument:
  // ASelection (copies of the selected atoms) goes in place of the root placeholder, and the
  // stops give the range to select afterwards. An unmapped key gives no atoms. A template
  // that fails to read raises the reader's exception.
  TMathAtomArray GetTemplateAtoms(TMathEditDocument& ADocument, TMathKeyMapMode AMode, TMathAtomArray& ASelection,
                                  uint32_t AKey, TStopProperties& AStartStop, TStopProperties& AEndStop);

  // Registers the six modes with the document under their numbers, replacing what was
  // registered there. The document's handlers refer to this object: it must outlive the
  // document's use of them.
  void RegisterCustomInputModes(TMathEditDocument& ADocument);

 private:
  TMathTemplateCache& FCache;
  bool FInsertOnlyIfMatchInputMode = true;
};

}  // namespace formulant
