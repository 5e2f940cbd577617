// Relations, and characters Unicode negates, with a slash laid over them, written as one
// character.
#include "atoms/list/negated_relation.h"

#include "atoms/core/atom_export.h"
#include "atoms/core/export_omml.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/list/math_list.h"
#include "atoms/list/overlay_spacing.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

// Whether the atom carries nothing of its own that a single character could not keep: no
// scripts, look, link, tip or status line.
bool CarriesNothing(const TMathAtom& AAtom) {
  return !AAtom.HaveScripts() && InheritsMathMLLook(AAtom) && AAtom.ParentFontname() &&
         AAtom.GetProperties().Empty();
}

// The overlap kind's tag, told by its characters in place: the rows ask it of every item.
bool IsOverlapTag(std::u16string_view ATag) {
  constexpr std::u16string_view overlap = TMathOverlapAtom::kClassTag;
  static_assert(overlap.size() == 3);
  return ATag.size() == 3 && ATag[0] == overlap[0] && ATag[1] == overlap[1] && ATag[2] == overlap[2];
}

bool IsSlash(uint32_t ACode) { return ACode == u'/' || ACode == 0x2215 || ACode == 0x2044 || ACode == 0x29F8; }

}  // namespace

std::unique_ptr<TNegatedRelation> TNegatedRelation::Of(const TMathOperatorAtom& ARelation) {
  auto negated = std::make_unique<TNegatedRelation>(ARelation.GetOwner());
  negated->Assign(ARelation);
  if (const auto* already = dynamic_cast<const TNegatedRelation*>(&ARelation)) {
    negated->FOverlays = already->FOverlays + 1;
  } else if (const uint32_t composed = NegatedChar(ARelation.OpOperator()); composed != 0) {
    negated->SetOpOperator(composed);
  } else {
    negated->FOverlays = 1;
  }
  return negated;
}

std::u16string TNegatedRelation::GetOMMLText() const {
  std::u16string text = TMathOperatorAtom::GetOMMLText();
  for (uint32_t k = 0; k < FOverlays; ++k) text += OMMLCodePointText(kSolidusOverlay);
  return text;
}

void TNegatedRelation::AppendBaseMathML(std::u16string& AOut, bool ANeedGroupInRow, TMathMLWriter& AWriter,
                                        bool AWithHref) const {
  const size_t start = AOut.size();
  TMathOperatorAtom::AppendBaseMathML(AOut, ANeedGroupInRow, AWriter, AWithHref);
  if (FOverlays == 0) return;
  // The marks go after the character, inside the element.
  constexpr std::u16string_view close = u"</mo>"sv;
  const size_t at = AOut.rfind(close);
  if (at == std::u16string::npos || at < start) return;
  std::u16string marks;
  for (uint32_t k = 0; k < FOverlays; ++k) AppendXmlChar(marks, kSolidusOverlay);
  AOut.insert(at, marks);
}

bool NegatesRelation(const TMathAtom& AOverlay, const TMathAtom& ANext) {
  if (!OverlaysNextAtom(AOverlay) || !CarriesNothing(AOverlay)) return false;
  // A relation is negated whatever its character; an operator of another class only when
  // Unicode composes its character with the overlay ("\not\exists" is U+2204).
  const auto* relation = AsKind<TMathOperatorAtom>(&ANext);
  if (relation == nullptr || relation->GetDelimiterClass() != TDelimiterClass::dcNotDefine) return false;
  if (relation->OperatorClass() != TMathAtomClass::macRel && NegatedChar(relation->OpOperator()) == 0) return false;
  const TMathAtom* slash = static_cast<const TMathOverlapAtom&>(AOverlay).GetBase();
  if (const auto* list = AsKind<TMathAtomList>(slash)) {
    if (list->Count() != 1 || !CarriesNothing(*list)) return false;
    slash = list->Item(0);
  }
  return slash != nullptr && CarriesNothing(*slash) && slash->IsLeaf() && IsSlash(slash->GetCharCode());
}

bool NegateRelations(const std::vector<const TMathAtom*>& AItems, std::vector<const TMathAtom*>& AOut,
                     std::vector<std::unique_ptr<TMathAtom>>& AMade) {
  // Most rows hold no overlay: they are only looked through, by one look at each item's tag.
  size_t last = AItems.size();
  for (size_t k = AItems.size(); k-- > 1;) {
    if (!IsOverlapTag(AItems[k - 1]->GetClassTag())) continue;
    if (NegatesRelation(*AItems[k - 1], *AItems[k])) {
      last = k - 1;
      break;
    }
  }
  if (last == AItems.size()) return false;
  AOut.assign(AItems.begin(), AItems.end());
  // From the last pair back: a negated relation may be negated again by the overlay before it.
  for (size_t k = last + 1; k-- > 0;) {
    if (k + 1 >= AOut.size() || !NegatesRelation(*AOut[k], *AOut[k + 1])) continue;
    AMade.push_back(TNegatedRelation::Of(static_cast<const TMathOperatorAtom&>(*AOut[k + 1])));
    AOut[k + 1] = AMade.back().get();
    AOut.erase(AOut.begin() + static_cast<std::ptrdiff_t>(k));
  }
  return true;
}

}  // namespace formulant
