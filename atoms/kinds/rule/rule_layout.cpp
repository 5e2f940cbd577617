/*
 * Turns a rule atom's sizes into a pixel rectangle, fills that rectangle on a device context or as
 * SVG, and maps the two caret stops around it. CalcBaseLayout must run first: it stores FRuleRect,
 * which GetRect, Paints and both drawing methods read. Until then, or after Clear, the rectangle
 * is empty and nothing is painted.
 */
#include "atoms/kinds/rule/rule_layout.h"

#include "atoms/kinds/base_atom/base_atom_layout.h"
#include "atoms/kinds/rule/rule.h"
#include "foundations/writers/svg_writer.h"
#include "platform/device_context.h"

namespace formulant {

// ---- atom hooks ----

std::unique_ptr<TCustomMathViewInfo> TMathRuleAtom::CreateViewInfo() { return std::make_unique<TMathRuleViewInfo>(this); }

std::unique_ptr<TCustomMathEditInfo> TMathRuleAtom::CreateEditInfo() { return std::make_unique<TMathRuleEditInfo>(this); }

// ---- view info ----

TMathRuleAtom* TMathRuleViewInfo::Rule() const { return static_cast<TMathRuleAtom*>(FAtom); }

void TMathRuleViewInfo::Clear() {
  TCustomMathViewInfo::Clear();
  FRuleRect = {};
}

TRect TMathRuleViewInfo::GetRect() const {
  return UniteBounds(TCustomMathViewInfo::GetRect(), MoveRect(FRuleRect, FOffsetX, FOffsetY));
}

TLayoutData TMathRuleViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth&) {
  TMathRuleAtom* rule = Rule();
  TEquationManager* manager = GetManager(ALayoutInfo);
  auto pixels = [&](const TTeXSize& ASize) {
    return ASize.Size(ALayoutInfo, manager, rule->GetStyle(), rule->GetAtomSize(), rule->GetAtomSizeEx());
  };
  TLayoutData box = TLayoutData::Empty();
  box.Width = pixels(rule->Width());
  if (rule->NormalRule()) {
    const int32_t h = pixels(rule->Height());
    // A box has no negative height, so a height of -4 becomes a depth of 4 and the rule runs from
    // the baseline down 4 pixels.
    if (h < 0) {
      box.Depth = -h;
    } else {
      box.Height = h;
    }
    // The raise shifts both edges alike and keeps the rule's thickness: height 10 with raise 3
    // gives Height 13 and Depth -3, a rectangle from y -13 to -3.
    if (const int32_t r = pixels(rule->RaiseH()); r != 0) {
      box.Height += r;
      box.Depth -= r;
    }
  } else {
    box.Height = pixels(rule->Height());
    box.Depth = pixels(rule->Depth());
  }
  // y grows downwards, so the height above the baseline is negated for the top edge.
  FRuleRect = {0, -box.Height, box.Width, box.Depth};
  return box;
}

bool TMathRuleViewInfo::Paints() const {
  return Rule()->Visible() && FRuleRect.Right > FRuleRect.Left && FRuleRect.Bottom > FRuleRect.Top;
}

void TMathRuleViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool, bool AUseAtomColor,
                                 const TRect&, bool) {
  if (!Paints() || !ALayoutInfo.DC) return;
  TColor color = static_cast<TColor>(ALayoutInfo.DC->GetTextColor());
  // The atom's own colour wins; the selected-rule colour is looked up only without it, and needs
  // edit properties that set one.
  if (AUseAtomColor) {
    color = FAtom->GetColor();
  } else if (ALayoutInfo.EditProperties && ALayoutInfo.EditProperties->EClassicSelectionRuleColor() != clNone) {
    color = ALayoutInfo.EditProperties->EClassicSelectionRuleColor();
  }
  ALayoutInfo.FillRectByColor(MoveRect(FRuleRect, AX + FOffsetX, AY + FOffsetY), color);
}

// Unlike DrawBase, this takes the atom's colour in every case and needs no device context.
void TMathRuleViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo&, TMathStringList&,
                                      std::u16string& AText) {
  if (!Paints()) return;
  AText += SvgFillRect(MoveRect(FRuleRect, AX + FOffsetX, AY + FOffsetY), FAtom->GetColor());
}

// ---- edit info ----

TStopProperties TMathRuleEditInfo::GetBaseStopProperties(int32_t AValue) {
  return {FAtom, AValue == 0 ? TStopType::stBeforeBase : TStopType::stAfterBase, 0};
}

// Inverse of GetBaseStopProperties for its two stops; stAfterItem also counts as after the rule,
// and other types fall to 0.
int32_t TMathRuleEditInfo::GetBaseStopValue(const TStopProperties& AStop) {
  return AStop.StopType == TStopType::stAfterBase || AStop.StopType == TStopType::stAfterItem ? 1 : 0;
}

}  // namespace formulant
