// Placement of the scripts around a base: limits over and under, or scripts at the right
// with the MATH script shifts, gaps and cut-in kerning, and pre-scripts at the left.
#include <algorithm>

#include "atoms/core/math_atom.h"
#include "atoms/core/view_info.h"

namespace formulant {

namespace {

// A script taking part in the placement, with its box. Its side bearings are asked of the
// script once, when first needed: the question goes down the script's edges.
struct TScriptSlot {
  TMathAtom* Atom = nullptr;
  TLayoutData Box;

  explicit operator bool() const { return Atom != nullptr; }
  TCustomMathViewInfo* View() const { return Atom->GetViewInfo(); }
  int32_t LeftSpace() {
    AskSpaces();
    return FLeft;
  }
  int32_t RightSpace() {
    AskSpaces();
    return FRight;
  }

 private:
  void AskSpaces() {
    if (FSpacesKnown) return;
    View()->GetOuterSpaces(FLeft, FRight);
    FSpacesKnown = true;
  }
  bool FSpacesKnown = false;
  int32_t FLeft = 0, FRight = 0;
};

TAtomAlign AlignOr(const TMathAtom* AAtom, TAtomAlign ADefault) {
  const TAtomAlign align = AAtom->GetAlign();
  return align == TAtomAlign::aaDefault ? ADefault : align;
}

// How far a box moves right inside ASpace more room by its alignment.
int32_t AlignShift(TAtomAlign AAlign, int32_t ASpace) {
  switch (AAlign) {
    case TAtomAlign::aaCenter:
      return ASpace / 2;
    case TAtomAlign::aaRight:
      return ASpace;
    default:
      return 0;
  }
}

// Script constants at the atom's style and size.
struct TScriptConsts {
  int32_t SuperShiftUp, SuperBaselineDropMax, SuperBottomMin, SubShiftDown, SubBaselineDropMin, SubTopMax, GapMin,
      SuperBottomMaxWithSub, AfterSpace, UpperLimitRiseMin, UpperLimitGapMin, LowerLimitDropMin, LowerLimitGapMin;

  explicit TScriptConsts(const TMathConstValues& k)
      : SuperShiftUp(k[TMathConst::mcSuperScriptShiftUp]),
        SuperBaselineDropMax(k[TMathConst::mcSuperScriptBaselineDropMax]),
        SuperBottomMin(k[TMathConst::mcSuperScriptBottomMin]),
        SubShiftDown(k[TMathConst::mcSubScriptShiftDown]),
        SubBaselineDropMin(k[TMathConst::mcSubScriptBaselineDropMin]),
        SubTopMax(k[TMathConst::mcSubscriptTopMax]),
        GapMin(k[TMathConst::mcSubSuperScriptGapMin]),
        SuperBottomMaxWithSub(k[TMathConst::mcSuperScriptBottomMaxWithSubScript]),
        AfterSpace(k[TMathConst::mcScriptAfterSpace]),
        UpperLimitRiseMin(k[TMathConst::mcUpperLimitBaselineRiseMin]),
        UpperLimitGapMin(k[TMathConst::mcUpperLimitGapMin]),
        LowerLimitDropMin(k[TMathConst::mcLowerLimitBaselineDropMin]),
        LowerLimitGapMin(k[TMathConst::mcLowerLimitGapMin]) {}
};

// A script is placed as a box that reaches the baseline from both sides, as TeX packs it: a
// script whose ink stands wholly above the baseline (a minus, an infinity in some fonts) still
// has no negative depth, so that it does not hang higher than a letter would.
TLayoutData PackedScript(TLayoutData ABox) {
  ABox.Height = std::max(ABox.Height, 0);
  ABox.Depth = std::max(ABox.Depth, 0);
  return ABox;
}

// The raise of an upper and the drop of a lower script beside a base of height AHb and
// depth ADb, with the gap rule when both exist. The base's top and bottom count only for a
// boxed base (ABoxedBase): scripts on characters keep the font's shifts, so that the
// exponents of a row of letters stand at one height.
void ScriptShifts(const TScriptConsts& c, bool ABoxedBase, int32_t AHb, int32_t ADb, const TScriptSlot& AUpper,
                  const TScriptSlot& ALower, int32_t& u, int32_t& d) {
  u = 0;
  d = 0;
  if (AUpper) {
    u = ABoxedBase ? std::max(c.SuperShiftUp, AHb - c.SuperBaselineDropMax) : c.SuperShiftUp;
    if (u - AUpper.Box.Depth < c.SuperBottomMin) u = c.SuperBottomMin + AUpper.Box.Depth;
  }
  if (ALower) {
    d = ABoxedBase ? std::max(c.SubShiftDown, ADb + c.SubBaselineDropMin) : c.SubShiftDown;
    if (ALower.Box.Height - d > c.SubTopMax) d = ALower.Box.Height - c.SubTopMax;
  }
  if (AUpper && ALower) {
    const int32_t gap = (u - AUpper.Box.Depth) - (ALower.Box.Height - d);
    if (gap < c.GapMin) {
      int32_t need = c.GapMin - gap;
      const int32_t bottom = u - AUpper.Box.Depth;
      if (bottom < c.SuperBottomMaxWithSub) {
        const int32_t up = std::min(c.SuperBottomMaxWithSub - bottom, need);
        need -= up;
        u += up;
      }
      d += need;
    }
  }
}

// Pre-scripts at the left of a box of height AHb and depth ADb (the base's, or what stands for
// it), raised by AUp and dropped by ADown: L, whose content the caller moves right by their
// width, grows by that width and by their height and depth.
void PlacePreScripts(const TScriptConsts& c, bool ABoxedBase, int32_t AHb, int32_t ADb, TScriptSlot& pp,
                     TScriptSlot& ps, TLayoutData& L, int32_t& AUp, int32_t& ADown) {
  L.Width += std::max(pp ? pp.Box.Width : 0, ps ? ps.Box.Width : 0);
  int32_t& r = AUp;
  int32_t& s = ADown;
  ScriptShifts(c, ABoxedBase, AHb, ADb, pp, ps, r, s);
  int32_t qp = 0, qb = 0;
  if (pp && ps) {
    if (pp.Box.Width < ps.Box.Width)
      qp = AlignShift(AlignOr(pp.Atom, TAtomAlign::aaRight), ps.Box.Width - pp.Box.Width);
    else if (ps.Box.Width < pp.Box.Width)
      qb = AlignShift(AlignOr(ps.Atom, TAtomAlign::aaRight), pp.Box.Width - ps.Box.Width);
    pp.View()->Offset(qp, -r);
    ps.View()->Offset(qb, s);
    L.Height = std::max(L.Height, r + pp.Box.Height);
    L.Depth = std::max(L.Depth, ps.Box.Depth + s);
  } else if (pp) {
    pp.View()->Offset(qp, -r);
    L.Height = std::max(L.Height, r + pp.Box.Height);
    L.Depth = std::max(L.Depth, pp.Box.Depth - r);
  } else {
    ps.View()->Offset(qb, s);
    L.Height = std::max(L.Height, ps.Box.Height - s);
    L.Depth = std::max(L.Depth, ps.Box.Depth + s);
  }
}

}  // namespace

TLayoutData TCustomMathViewInfo::LayoutScripts(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth,
                                               bool ASuper, bool ASub, bool APreSuper, bool APreSub) {
  // 1. The base.
  const TLayoutData B = CalcBaseLayout(ALayoutInfo, AWidth);
  int32_t baseOffset = 0;

  TScriptSlot sp, sb, pp, ps;
  if (ASuper) sp.Atom = FAtom->GetSuperscript();
  if (ASub) sb.Atom = FAtom->GetSubscript();
  if (APreSuper) pp.Atom = FAtom->GetPreSuperscript();
  if (APreSub) ps.Atom = FAtom->GetPreSubscript();
  if (!sp && !sb && !pp && !ps) {
    // The box of the base alone (limits over and under keep no italic correction; the
    // position of the limits, which a group asks of its only item, is asked only then).
    TLayoutData L = B;
    if (L.ItalicCorrection != 0 && FAtom->GetLimitsPosition() == TMathLimitsPosition::mlpOver) L.ItalicCorrection = 0;
    SetLayoutData(L, B, 0);
    return L;
  }

  // 2. The scripts, each allowed to wrap within what the base leaves.
  const int32_t maxWidth = AWidth.MaxWidth;
  int32_t limit = maxWidth < 1 ? 0 : std::max(maxWidth - B.Width, maxWidth / 2);
  int32_t widest = 0;
  for (TScriptSlot* s : {&sp, &sb})
    if (*s) {
      s->Box = PackedScript(s->View()->CalcLayout(ALayoutInfo, {limit, true}));
      widest = std::max(widest, s->Box.Width);
    }
  if (maxWidth > 0) limit = std::max(maxWidth - B.Width - widest, maxWidth / 2);
  for (TScriptSlot* s : {&pp, &ps})
    if (*s) s->Box = PackedScript(s->View()->CalcLayout(ALayoutInfo, {limit, true}));

  const TScriptConsts c(GetMathConsts(ALayoutInfo));
  const int32_t afterSpace = c.AfterSpace;

  TLayoutData L;
  int32_t u = 0, d = 0;
  const bool limits = FAtom->GetLimitsPosition() == TMathLimitsPosition::mlpOver;
  if (limits) {
    // 3. Limits over and under the base.
    if (sp)
      u = std::max(B.Height + c.UpperLimitRiseMin, B.Height + c.UpperLimitGapMin + sp.Box.Depth);
    if (sb)
      d = std::max(B.Depth + c.LowerLimitDropMin, B.Depth + c.LowerLimitGapMin + sb.Box.Height);
    int32_t W = B.Width;
    if (sp && sb)
      W = std::max(B.Width, std::max(sp.Box.Width, sb.Box.Width) + B.ItalicCorrection);
    else if (sp)
      W = std::max(B.Width, sp.Box.Width + B.ItalicCorrection);
    else if (sb)
      W = std::max(B.Width, sb.Box.Width);
    if (B.Width < W) {
      const int32_t shift = AlignShift(AlignOr(FAtom, TAtomAlign::aaCenter), W - B.Width);
      OffsetBase(shift, 0);
      baseOffset += shift;
    }
    L = {B.Height, B.Depth, W, 0};
    if (sp) {
      const int32_t room = W - B.ItalicCorrection;
      const int32_t xp = AlignShift(AlignOr(sp.Atom, TAtomAlign::aaCenter), room - sp.Box.Width) + B.ItalicCorrection;
      sp.View()->Offset(xp, -u);
      L.Height = std::max(L.Height, u + sp.Box.Height);
    }
    if (sb) {
      const int32_t xb = AlignShift(AlignOr(sb.Atom, TAtomAlign::aaCenter), W - sb.Box.Width);
      sb.View()->Offset(xb, d);
      L.Depth = std::max(L.Depth, d + sb.Box.Depth);
    }
  } else {
    // 4. Scripts at the right of the base.
    int32_t sup = B.ItalicCorrection, sub = 0;
    if (FAtom->IsOpClass()) {
      sup = B.ItalicCorrection / 2;
      sub = -(B.ItalicCorrection / 2);
    }
    if (sp && sp.LeftSpace() > 0) sup -= sp.LeftSpace();
    if (sb && sb.LeftSpace() > 0) sub -= sb.LeftSpace();
    int32_t xp = B.Width + sup;
    int32_t xb = B.Width + sub;
    ScriptShifts(c, !IsCharBase(), B.Height, B.Depth, sp, sb, u, d);

    if (!FAtom->AlignScripts()) {
      if (sp) {
        const int32_t h1 = u - sp.Box.Depth, h2 = B.Height - u;
        const int32_t k = std::min(GetKernHeight(h1, TMathKernArea::mkaTopRight, ALayoutInfo) +
                                       sp.View()->GetOuterKernHeight(h1, TMathKernArea::mkaBottomLeft, ALayoutInfo),
                                   GetKernHeight(h2, TMathKernArea::mkaTopRight, ALayoutInfo) +
                                       sp.View()->GetOuterKernHeight(h2, TMathKernArea::mkaBottomLeft, ALayoutInfo));
        xp += k;
      }
      if (sb) {
        const int32_t h1 = d - sb.Box.Height, h2 = d - B.Depth;
        const int32_t k = std::min(GetKernHeight(h1, TMathKernArea::mkaBottomRight, ALayoutInfo) +
                                       sb.View()->GetOuterKernHeight(h1, TMathKernArea::mkaTopLeft, ALayoutInfo),
                                   GetKernHeight(h2, TMathKernArea::mkaBottomRight, ALayoutInfo) +
                                       sb.View()->GetOuterKernHeight(h2, TMathKernArea::mkaTopLeft, ALayoutInfo));
        xb += k;
      }
    }

    const int32_t ep = sp ? xp + sp.Box.Width - sp.RightSpace() : 0;
    const int32_t eb = sb ? xb + sb.Box.Width - sb.RightSpace() : 0;
    if (sp && sb) {
      if (ep < eb)
        xp += AlignShift(AlignOr(sp.Atom, TAtomAlign::aaLeft), eb - ep);
      else if (eb < ep)
        xb += AlignShift(AlignOr(sb.Atom, TAtomAlign::aaLeft), ep - eb);
    }
    if (sp) sp.View()->Offset(xp, -u);
    if (sb) sb.View()->Offset(xb, d);

    if (sp && sb)
      L = {std::max(B.Height, u + sp.Box.Height), std::max(B.Depth, d + sb.Box.Depth), std::max(ep, eb) + afterSpace,
           0};
    else if (sp)
      L = {std::max(B.Height, u + sp.Box.Height), std::max(B.Depth, sp.Box.Depth - u), ep + afterSpace, 0};
    else if (sb)
      L = {std::max(B.Height, sb.Box.Height - d), std::max(B.Depth, d + sb.Box.Depth), eb + afterSpace, 0};
    else
      L = B;
  }

  // 5. Pre-scripts at the left.
  if (pp || ps) {
    const int32_t P = std::max(pp ? pp.Box.Width : 0, ps ? ps.Box.Width : 0);
    OffsetBase(P, 0);
    baseOffset += P;
    if (sp) sp.View()->Offset(P, 0);
    if (sb) sb.View()->Offset(P, 0);
    int32_t r = 0, s = 0;
    PlacePreScripts(c, !IsCharBase(), B.Height, B.Depth, pp, ps, L, r, s);

    // Pre-scripts and post-scripts at the same heights.
    if (FAtom->SamePreAlign() && !limits && (sp || sb)) {
      if (sp && pp) {
        if (r > u) {
          sp.View()->Offset(0, -(r - u));
          L.Height = std::max(L.Height, r + sp.Box.Height);
        } else if (u > r) {
          pp.View()->Offset(0, -(u - r));
          L.Height = std::max(L.Height, u + pp.Box.Height);
        }
      }
      if (sb && ps) {
        if (s > d) {
          sb.View()->Offset(0, s - d);
          L.Depth = std::max(L.Depth, s + sb.Box.Depth);
        } else if (d > s) {
          ps.View()->Offset(0, d - s);
          L.Depth = std::max(L.Depth, d + ps.Box.Depth);
        }
      }
    }
  }

  // 6.
  SetLayoutData(L, B, baseOffset);
  return L;
}

TLayoutData TCustomMathViewInfo::LayoutPreScriptsBeside(const TEquationLayoutInfo& ALayoutInfo,
                                                        const TLayoutWidth& AWidth, TLayoutData ABox,
                                                        std::initializer_list<TCustomMathViewInfo*> AMoved) {
  TScriptSlot pp, ps;
  pp.Atom = FAtom->GetPreSuperscript();
  ps.Atom = FAtom->GetPreSubscript();
  if (!pp && !ps) return ABox;
  const int32_t maxWidth = AWidth.MaxWidth;
  const int32_t limit = maxWidth < 1 ? 0 : std::max(maxWidth - ABox.Width, maxWidth / 2);
  for (TScriptSlot* s : {&pp, &ps})
    if (*s) s->Box = PackedScript(s->View()->CalcLayout(ALayoutInfo, {limit, true}));
  const int32_t P = std::max(pp ? pp.Box.Width : 0, ps ? ps.Box.Width : 0);
  OffsetBase(P, 0);
  for (TCustomMathViewInfo* view : AMoved)
    if (view != nullptr) view->Offset(P, 0);
  const TScriptConsts c(GetMathConsts(ALayoutInfo));
  int32_t r = 0, s = 0;
  PlacePreScripts(c, !IsCharBase(), ABox.Height, ABox.Depth, pp, ps, ABox, r, s);
  SetLayoutData(ABox, BaseLayoutData(), BaseOffsetX() + P);
  return ABox;
}

}  // namespace formulant
