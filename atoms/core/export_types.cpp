/*
 * Compares the looks of OMML runs, turns a math alphabet into a run's script and style types, and
 * gives the text written for those types. A run starts with everything inherited, SetOMMLVariant
 * may then fix its alphabet, and SameOMMLRunProperties decides whether the next atom can continue
 * it. The functions share no state, and the names they return are views of string literals, so
 * they stay valid after the call.
 */
#include "atoms/core/export_types.h"

namespace formulant {

TMathProperties TMathProperties::Reset() const {
  // Own size, line colour and script alignment survive the reset. The old values behind the flags
  // set here stay in the copy, which is harmless because a value behind a set flag is not
  // compared.
  TMathProperties p = *this;
  p.ParentStyle = true;
  p.ParentAlign = true;
  p.ParentColor = true;
  p.ParentBackground = true;
  p.ParentFontname = true;
  return p;
}

TOMMLRunProperties InitOMMLRunProperties() { return {}; }

// The order of the arguments matters because of the last two tests. With A at ostDefault and B at
// ostRoman the runs match, but with the two swapped they do not, so the atom to be added goes
// first and the open run second.
bool SameOMMLRunProperties(const TOMMLRunProperties& A, const TOMMLRunProperties& B) {
  if (A.ParentStyle != B.ParentStyle || (!A.ParentStyle && A.StyleStep != B.StyleStep)) return false;
  if (A.ParentColor != B.ParentColor || (!A.ParentColor && A.Color != B.Color)) return false;
  if (A.ParentBackground != B.ParentBackground || (!A.ParentBackground && A.Background != B.Background)) return false;
  if (A.DefaultSize != B.DefaultSize) return false;
  // AtomSizeEx counts only for msCustom. AtomSize is compared first, so at that point both sides
  // are known to be custom.
  if (!A.DefaultSize) {
    if (A.AtomSize != B.AtomSize) return false;
    if (A.AtomSize == TMathSize::msCustom && !A.AtomSizeEx.IsEqual(B.AtomSizeEx)) return false;
  }
  if (A.Normal != B.Normal) return false;
  // An atom without a script or style type of its own (an operator, a space) joins a run only
  // where the run's look leaves it as it is drawn: italic and the roman script change letters
  // alone, while bold and the other alphabets would change it too.
  if (A.ScriptType != B.ScriptType &&
      (A.ScriptType != TOMMLSciptType::ostDefault || B.ScriptType != TOMMLSciptType::ostRoman))
    return false;
  if (A.StyleType != B.StyleType &&
      (A.StyleType != TOMMLStyleType::oltDefault ||
       (B.StyleType != TOMMLStyleType::oltItalic && B.StyleType != TOMMLStyleType::oltNormal)))
    return false;
  return true;
}

// Both types are chosen in locals and stored together at the end, so an early return leaves the
// run untouched. For example, mvDefaultBold with AItalicDefault true gives ostRoman and
// oltBoldItalic, written as "roman" and "bi"; with false the style is oltBold, "b".
void SetOMMLVariant(TOMMLRunProperties& ARun, TMathVariant AVariant, bool AItalicDefault) {
  using V = TMathVariant;
  using S = TOMMLSciptType;
  using L = TOMMLStyleType;
  S script = S::ostRoman;
  L style = L::oltNormal;
  switch (AVariant) {
    case V::mvDefault: style = AItalicDefault ? L::oltItalic : L::oltNormal; break;
    case V::mvDefaultBold: style = AItalicDefault ? L::oltBoldItalic : L::oltBold; break;
    case V::mvNormal: break;
    case V::mvBold: style = L::oltBold; break;
    case V::mvItalic: style = L::oltItalic; break;
    case V::mvBoldItalic: style = L::oltBoldItalic; break;
    case V::mvDoubleStruck: script = S::ostDoubleStruck; break;
    case V::mvBoldFraktur: script = S::ostFraktur; style = L::oltBold; break;
    case V::mvScript: script = S::ostScript; break;
    case V::mvBoldScript: script = S::ostScript; style = L::oltBold; break;
    case V::mvFraktur: script = S::ostFraktur; break;
    case V::mvSansSerif: script = S::ostSansSerif; break;
    case V::mvBoldSansSerif: script = S::ostSansSerif; style = L::oltBold; break;
    case V::mvSansSerifItalic: script = S::ostSansSerif; style = L::oltItalic; break;
    case V::mvSansSerifBoldItalic: script = S::ostSansSerif; style = L::oltBoldItalic; break;
    case V::mvMonospace: script = S::ostMonospace; break;
    default: return;  // not an alphabet: the run stays as it was
  }
  ARun.ScriptType = script;
  ARun.StyleType = style;
}

std::u16string_view OMMLScriptTypeName(TOMMLSciptType AType) {
  switch (AType) {
    case TOMMLSciptType::ostRoman: return u"roman";
    case TOMMLSciptType::ostScript: return u"script";
    case TOMMLSciptType::ostFraktur: return u"fraktur";
    case TOMMLSciptType::ostDoubleStruck: return u"double-struck";
    case TOMMLSciptType::ostSansSerif: return u"sans-serif";
    case TOMMLSciptType::ostMonospace: return u"monospace";
    default: return {};
  }
}

std::u16string_view OMMLStyleTypeName(TOMMLStyleType AType) {
  switch (AType) {
    case TOMMLStyleType::oltBold: return u"b";
    case TOMMLStyleType::oltItalic: return u"i";
    case TOMMLStyleType::oltBoldItalic: return u"bi";
    case TOMMLStyleType::oltNormal: return u"p";
    default: return {};
  }
}

}  // namespace formulant
