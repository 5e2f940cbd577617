// The moves up and down MathJax has no command for, read back as the moves.
#include "formats/latex/latex_mathjax_moves.h"

#include <memory>
#include <string>
#include <vector>

#include "atoms/core/atom_export.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/list/math_list.h"

namespace formulant {

namespace {

using M = TLatexCompartibleMode;

// The native text of the atom's look, from the default look: two atoms of one look write the same.
std::u16string LookText(const TMathAtom& AAtom) {
  TMathProperties props = TMathProperties::Default();
  TMathStringList defines, packages;
  return GetLatexRootProperties(AAtom, M::lcmNative, defines, packages, props);
}

std::u16string NativeText(const TMathAtom& AAtom) {
  TMathStringList defines, packages;
  return AtomToLatexGroup(&AAtom, M::lcmNative, defines, packages);
}

// The shifts of the smashed part, outermost first, when it is such a chain around one base: each
// shift plain (no scripts, no look of its own), each the way the smash leaves room for.
std::vector<TMathRaiseLowerAtom*> ShiftsOfTheMove(const TMathSmashAtom& ASmash) {
  std::vector<TMathRaiseLowerAtom*> shifts;
  const bool up = ASmash.SmashType() == TSmashType::stHeight;
  for (TMathAtom* inner = ASmash.GetBase();;) {
    auto* shift = dynamic_cast<TMathRaiseLowerAtom*>(inner);
    if (shift == nullptr) break;
    const bool raises = (shift->ShiftType() == TShiftType::stRaise) == (shift->Shift().Value >= 0);
    if (raises != up || shift->HaveScripts() || !shift->GetProperties().Empty() || !LookText(*shift).empty() ||
        shift->GetBase() == nullptr)
      return {};
    shifts.push_back(shift);
    inner = shift->GetBase();
  }
  return shifts;
}

}  // namespace

void JoinMathJaxMoves(TMathAtomList& AList) {
  for (int32_t i = 0; i + 1 < AList.Count(); ++i) {
    const auto* smash = AsKind<TMathSmashAtom>(AList.Item(i));
    auto* phantom = dynamic_cast<TMathPhantomAtom*>(AList.Item(i + 1));
    if (smash == nullptr || phantom == nullptr || smash->SmashType() == TSmashType::stFull || smash->HaveScripts() ||
        phantom->HavePreScripts() || phantom->PhantomTypes() != TPhantomTypes{TPhantomType::ptWidth} ||
        phantom->GetBase() == nullptr || !smash->GetProperties().Empty() || !phantom->GetProperties().Empty())
      continue;
    const std::vector<TMathRaiseLowerAtom*> shifts = ShiftsOfTheMove(*smash);
    if (shifts.empty() || LookText(*smash) != LookText(*phantom) ||
        NativeText(*shifts.back()->GetBase()) != NativeText(*phantom->GetBase()))
      continue;
    // The moves from the innermost out, around the base the shifts hold.
    std::unique_ptr<TMathAtom> moved = shifts.back()->ReplaceBase(nullptr);
    for (auto shift = shifts.rbegin(); shift != shifts.rend(); ++shift) {
      const TMoveType way = (*shift)->ShiftType() == TShiftType::stRaise ? TMoveType::mtUp : TMoveType::mtDown;
      auto move = TMathMoveCommandAtom::CreateAtom(nullptr, way, (*shift)->Shift());
      move->AddBase(std::move(moved));
      moved = std::move(move);
    }
    for (const TMathAtomRootProperty property : kLookRootProperties)
      if (!phantom->InheritsRootProperty(property)) moved->CopyRootProperty(*phantom, property);
    std::unique_ptr<TMathAtom> sub = phantom->ReplaceSubscript(nullptr);
    std::unique_ptr<TMathAtom> sup = phantom->ReplaceSuperscript(nullptr);
    if (sub) moved->AddSubscript(std::move(sub));
    if (sup) moved->AddSuperscript(std::move(sup));
    std::unique_ptr<TMathAtom> pair = AList.ExtractAtom(i + 1, false);
    pair = AList.ExtractAtom(i, false);
    AList.InsertAtom(i, std::move(moved));
  }
}

}  // namespace formulant
