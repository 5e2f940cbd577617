#include "atoms/core/atom_properties.h"

#include <atomic>
#include <bit>
#include <cmath>

#include "atoms/core/math_atom.h"
#include "foundations/text/ascii.h"

namespace formulant {

// ---- byte forms ----

namespace {

[[noreturn]] void RaiseShortBytes() { throw EMathDebugException(u"Invalid ReadFromBytes"); }

void Need(const TBytes& bytes, size_t count) {
  if (bytes.size() < count) RaiseShortBytes();
}

}  // namespace

void NeedBytes(const TBytes& bytes, size_t count) { Need(bytes, count); }

void RaiseInvalidPropertyValue() { throw EMathDebugException(u"Invalid property value"); }

TBytes ByteToBytes(uint8_t v) { return TBytes{v}; }

uint8_t BytesToByte(const TBytes& bytes) {
  Need(bytes, 1);
  return bytes[0];
}

TBytes Int32ToBytes(int32_t v) {
  auto u = static_cast<uint32_t>(v);
  return TBytes{static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                static_cast<uint8_t>(u >> 24)};
}

int32_t BytesToInt32(const TBytes& bytes) {
  Need(bytes, 4);
  return static_cast<int32_t>(uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
                              (uint32_t{bytes[3]} << 24));
}

void AppendMathSizeExBytes(TBytes& out, const TMathSizeEx& size) {
  uint64_t bits = std::bit_cast<uint64_t>(size.Value);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  out.push_back(static_cast<uint8_t>(size.Dimension));
  out.insert(out.end(), kMathSizeExByteSize - 9, 0);
}

TMathSizeEx ReadMathSizeExBytes(const TBytes& bytes, size_t offset) {
  Need(bytes, offset + kMathSizeExByteSize);
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= uint64_t{bytes[offset + i]} << (8 * i);
  uint8_t dimension = bytes[offset + 8];
  if (dimension > static_cast<uint8_t>(TSizeDimension::sdPixel)) RaiseInvalidPropertyValue();
  return TMathSizeEx::GetSizeEx(std::bit_cast<double>(bits), static_cast<TSizeDimension>(dimension));
}

TBytes MathSizeToBytes(TMathSize size, const TMathSizeEx& sizeEx) {
  TBytes out{static_cast<uint8_t>(size)};
  AppendMathSizeExBytes(out, sizeEx);
  return out;
}

void BytesToMathSize(const TBytes& bytes, TMathSize& size, TMathSizeEx& sizeEx) {
  Need(bytes, kMathSizeByteSize);
  TMathSize s = BytesToEnum(bytes, TMathSize::msCustom);
  TMathSizeEx ex = ReadMathSizeExBytes(bytes, 1);
  size = s;
  sizeEx = ex;
}

void AppendTeXSizeBytes(TBytes& out, const TTeXSize& size) {
  uint64_t bits = std::bit_cast<uint64_t>(size.Value);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  out.push_back(static_cast<uint8_t>(size.Dimension));
  out.push_back(static_cast<uint8_t>(size.SizeEntity));
  out.push_back(static_cast<uint8_t>(size.ValueType));
  out.push_back(static_cast<uint8_t>(size.RelativeEntity));
  out.push_back(static_cast<uint8_t>(size.SizeType));
  out.insert(out.end(), kTeXSizeByteSize - 13, 0);
}

TTeXSize ReadTeXSizeBytes(const TBytes& bytes, size_t offset) {
  Need(bytes, offset + kTeXSizeByteSize);
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= uint64_t{bytes[offset + i]} << (8 * i);
  auto byteAt = [&](size_t i, auto last) {
    uint8_t v = bytes[offset + i];
    if (v > static_cast<uint8_t>(last)) RaiseInvalidPropertyValue();
    return static_cast<decltype(last)>(v);
  };
  TTeXSize size;
  size.Value = std::bit_cast<double>(bits);
  if (!std::isfinite(size.Value)) RaiseInvalidPropertyValue();
  size.Dimension = byteAt(8, TSizeDimension::sdPixel);
  size.SizeEntity = byteAt(9, TMathConst::mcBaseLineHeight);
  size.ValueType = byteAt(10, TMathValueType::mvtIncrement);
  size.RelativeEntity = byteAt(11, TRelativeSize::rsTotalHeight);
  size.SizeType = byteAt(12, TTexSizeType::sztRelative);
  return size;
}

bool SameFontName(std::u16string_view a, std::u16string_view b) { return EqualsIgnoreAsciiCase(a, b); }

// ---- effective values ----

TMathStyle TMathAtom::GetStyle() const {
  if (!FParentStyle) return FStyle;
  // Several threads may export one formula at once: the cache is read and written through
  // atomic references (they all write the same style).
  const uint64_t stamp = TreeStamp();
  if (std::atomic_ref<uint64_t>(FStyleStamp).load(std::memory_order_acquire) == stamp)
    return std::atomic_ref<TMathStyle>(FStyle).load(std::memory_order_relaxed);
  const TMathStyle style = FOwner ? FOwner->GetChildStyle(this) : TMathStyle::msDisplayStyle;
  std::atomic_ref<TMathStyle>(FStyle).store(style, std::memory_order_relaxed);
  std::atomic_ref<uint64_t>(FStyleStamp).store(stamp, std::memory_order_release);
  TreeCacheFilled();
  return style;
}

TMathStyle TMathAtom::GetChildStyle(const TMathAtom* AChild) const {
  const bool super = AChild && (AChild == FSuperscript.get() || AChild == FPreSuperscript.get());
  const bool sub = AChild && (AChild == FSubscript.get() || AChild == FPreSubscript.get());
  const TMathStyle style = GetStyle();
  if (!super && !sub) return style;
  // One script level down; superscripts keep crampedness, subscripts are always cramped.
  const int plain = ScriptLevel(style) == 0 ? static_cast<int>(TMathStyle::msScriptStyle)
                                            : static_cast<int>(TMathStyle::msScriptScriptStyle);
  const int cramped = (sub || IsCramped(style)) ? 1 : 0;
  return static_cast<TMathStyle>(plain + cramped);
}

TColor TMathAtom::ResolveColor(const TMathAtom* AFrom, bool ALink) {
  for (const TMathAtom* a = AFrom; a; a = a->FOwner) {
    if (a->FProperties.Contains(TMathAtomProperty::mapHyperlink)) ALink = true;
    if (ALink) {
      if (!a->FParentHyperlinkColor) return a->FHyperlinkColor;
    } else if (!a->FParentColor) {
      return a->FColor;
    }
  }
  return clDefault;
}

TColor TMathAtom::GetColor() const { return ResolveColor(this, false); }

TColor TMathAtom::GetBackground(bool& ANone) const {
  if (FParentBackground) {
    if (FOwner) return FOwner->GetBackground(ANone);
    ANone = true;
    return clNone;
  }
  ANone = FBackground == clNone;
  return FBackground;
}

TAtomAlign TMathAtom::GetAlign() const {
  if (!FParentAlign) return FAlign;
  return FOwner ? FOwner->GetAlign() : TAtomAlign::aaDefault;
}

TMathLimitsPosition TMathAtom::GetLimitsPosition() const {
  if (GetAtomClass(0) != TMathAtomClass::macOp) return TMathLimitsPosition::mlpAfter;
  if (FLimits != TMathLimitsPosition::mlpDefault) return FLimits;
  const TMathStyle style = GetStyle();
  return (style == TMathStyle::msDisplayStyle || style == TMathStyle::msDisplayStyleCramped) ? TMathLimitsPosition::mlpOver
                                                                                             : TMathLimitsPosition::mlpAfter;
}

TMathLimitsPosition TMathAtom::GetStaticLimitsPosition() const {
  return FLimits != TMathLimitsPosition::mlpDefault ? FLimits : TMathLimitsPosition::mlpAfter;
}

TMathFontName TMathAtom::GetFontname(std::u16string_view ADefaultFontname) const {
  const TMathAtom* owner = FontOwner();
  return owner ? owner->FFontname : TMathFontName(ADefaultFontname);
}

const TMathAtom* TMathAtom::FontOwner() const {
  const uint64_t stamp = TreeStamp();
  // The cache is read and written through atomic references, as the style's is.
  std::atomic_ref<const TMathAtom*> owner(FFontOwner);
  if (std::atomic_ref<uint64_t>(FFontOwnerStamp).load(std::memory_order_acquire) == stamp)
    return owner.load(std::memory_order_relaxed);
  // Asked of every atom of a deep tree, the owners answer from their own caches: one walk of
  // the tree in all.
  const TMathAtom* found = !FParentFontname ? this : FOwner ? FOwner->FontOwner() : nullptr;
  owner.store(found, std::memory_order_relaxed);
  std::atomic_ref<uint64_t>(FFontOwnerStamp).store(stamp, std::memory_order_release);
  TreeCacheFilled();
  return found;
}

void TMathAtom::SetFontname(std::u16string_view AFontname) {
  FFontname = AFontname;
  FParentFontname = false;
  TreeChanged();
}

TMathSize TMathAtom::GetAtomSize() const { return FDefaultSize ? TMathSize::msNormal : FAtomSize; }

TMathSizeEx TMathAtom::GetAtomSizeEx() const {
  return FDefaultSize ? TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm) : FAtomSizeEx;
}

bool TMathAtom::GetParentColorEx() const {
  return FProperties.Contains(TMathAtomProperty::mapHyperlink) ? FParentHyperlinkColor : FParentColor;
}

void TMathAtom::SetParentColorEx(bool v) {
  (FProperties.Contains(TMathAtomProperty::mapHyperlink) ? FParentHyperlinkColor : FParentColor) = v;
}

TColor TMathAtom::GetColorEx() const {
  return FProperties.Contains(TMathAtomProperty::mapHyperlink) ? FHyperlinkColor : FColor;
}

void TMathAtom::SetColorEx(TColor v) { (FProperties.Contains(TMathAtomProperty::mapHyperlink) ? FHyperlinkColor : FColor) = v; }

// ---- link, tool tip, status line ----

void TMathAtom::SetHyperlink(std::u16string_view AHyperlink) {
  if (FRare || !AHyperlink.empty()) Rare().Hyperlink = AHyperlink;
  if (AHyperlink.empty())
    FProperties.Exclude(TMathAtomProperty::mapHyperlink);
  else
    FProperties.Include(TMathAtomProperty::mapHyperlink);
}

void TMathAtom::SetStatusLine(std::u16string_view AStatusLine) {
  if (FRare || !AStatusLine.empty()) Rare().StatusLine = AStatusLine;
  if (AStatusLine.empty())
    FProperties.Exclude(TMathAtomProperty::mapStatusLine);
  else
    FProperties.Include(TMathAtomProperty::mapStatusLine);
}

void TMathAtom::SetTooltip(std::u16string_view ATooltip) {
  if (FRare || !ATooltip.empty()) Rare().Tooltip = ATooltip;
  if (ATooltip.empty()) {
    FProperties.Exclude(TMathAtomProperty::mapTooltip);
  } else {
    FProperties.Include(TMathAtomProperty::mapTooltip);
    FProperties.Exclude(TMathAtomProperty::mapTooltipMath);
  }
}

void TMathAtom::AddTooltipMath(std::unique_ptr<TMathAtom> AAtom) {
  if (AAtom) {
    FProperties.Include(TMathAtomProperty::mapTooltipMath);
    FProperties.Exclude(TMathAtomProperty::mapTooltip);
  } else {
    FProperties.Exclude(TMathAtomProperty::mapTooltipMath);
  }
  AddTooltipMathEx(std::move(AAtom));
}

void TMathAtom::AddTooltipMathEx(std::unique_ptr<TMathAtom> AAtom) {
  if (AAtom && AAtom.get() == GetTooltipMath()) {
    (void)AAtom.release();
    return;
  }
  // The formula is shown on its own: it is the root of its tree.
  Detach(AAtom.get());
  if (FRare || AAtom) Rare().TooltipMath = std::move(AAtom);
}

bool TMathAtom::IsHyperlink(std::u16string& AHyperlink) const {
  for (const TMathAtom* a = this; a; a = a->FOwner)
    if (a->FProperties.Contains(TMathAtomProperty::mapHyperlink)) {
      AHyperlink = a->GetHyperlink();
      return true;
    }
  return false;
}

bool TMathAtom::IsStatusLine(std::u16string& AStatusLine) const {
  for (const TMathAtom* a = this; a; a = a->FOwner)
    if (a->FProperties.Contains(TMathAtomProperty::mapStatusLine)) {
      AStatusLine = a->GetStatusLine();
      return true;
    }
  return false;
}

bool TMathAtom::IsTooltip(std::u16string& ATooltip, TMathAtom*& ATooltipMath) const {
  for (const TMathAtom* a = this; a; a = a->FOwner) {
    if (a->FProperties.Contains(TMathAtomProperty::mapTooltip)) {
      ATooltip = a->GetTooltip();
      ATooltipMath = nullptr;
      return true;
    }
    if (a->FProperties.Contains(TMathAtomProperty::mapTooltipMath)) {
      ATooltip.clear();
      ATooltipMath = a->GetTooltipMath();
      return true;
    }
  }
  return false;
}

// ---- generic access by property ----

void TMathAtom::GetRootProperty(TMathAtomRootProperty AProperty, bool& AUseParent, TBytes& AValue) const {
  using P = TMathAtomRootProperty;
  switch (AProperty) {
    case P::mrpStyle:
      AUseParent = FParentStyle;
      AValue = EnumToBytes(std::atomic_ref<TMathStyle>(FStyle).load(std::memory_order_relaxed));
      return;
    case P::mrpAlign:
      AUseParent = FParentAlign;
      AValue = EnumToBytes(FAlign);
      return;
    case P::mrpColor:
      AUseParent = FParentColor;
      AValue = ColorToBytes(FColor);
      return;
    case P::mrpHyperlinkColor:
      AUseParent = FParentHyperlinkColor;
      AValue = ColorToBytes(FHyperlinkColor);
      return;
    case P::mrpBackground:
      AUseParent = FParentBackground;
      AValue = ColorToBytes(FBackground);
      return;
    case P::mrpFontname:
      AUseParent = FParentFontname;
      AValue = TextToBytes(FFontname);
      return;
    case P::mrpSize:
      AUseParent = FDefaultSize;
      AValue = MathSizeToBytes(FAtomSize, FAtomSizeEx);
      return;
    case P::mrpHyperlink:
      AUseParent = !FProperties.Contains(TMathAtomProperty::mapHyperlink);
      AValue = TextToBytes(GetHyperlink());
      return;
    case P::mrpTooltip:
      AUseParent = !FProperties.Contains(TMathAtomProperty::mapTooltip);
      AValue = TextToBytes(GetTooltip());
      return;
    case P::mrtStatusLine:
      AUseParent = !FProperties.Contains(TMathAtomProperty::mapStatusLine);
      AValue = TextToBytes(GetStatusLine());
      return;
  }
  AUseParent = false;
  AValue.clear();
}

bool TMathAtom::InheritsRootProperty(TMathAtomRootProperty AProperty) const {
  using P = TMathAtomRootProperty;
  switch (AProperty) {
    case P::mrpStyle: return FParentStyle;
    case P::mrpAlign: return FParentAlign;
    case P::mrpColor: return FParentColor;
    case P::mrpHyperlinkColor: return FParentHyperlinkColor;
    case P::mrpBackground: return FParentBackground;
    case P::mrpFontname: return FParentFontname;
    case P::mrpSize: return FDefaultSize;
    case P::mrpHyperlink: return !FProperties.Contains(TMathAtomProperty::mapHyperlink);
    case P::mrpTooltip: return !FProperties.Contains(TMathAtomProperty::mapTooltip);
    case P::mrtStatusLine: return !FProperties.Contains(TMathAtomProperty::mapStatusLine);
  }
  return false;
}

void TMathAtom::CopyRootProperty(const TMathAtom& ASource, TMathAtomRootProperty AProperty) {
  using P = TMathAtomRootProperty;
  // A plain value and its Parent flag, taken as they are.
  auto take = [this, &ASource](auto TMathAtom::*AValue, bool TMathAtom::*AParent) {
    this->*AValue = ASource.*AValue;
    this->*AParent = ASource.*AParent;
  };
  switch (AProperty) {
    case P::mrpStyle:
      take(&TMathAtom::FStyle, &TMathAtom::FParentStyle);
      FStyleStamp = 0;
      return;
    case P::mrpAlign: take(&TMathAtom::FAlign, &TMathAtom::FParentAlign); return;
    case P::mrpColor: take(&TMathAtom::FColor, &TMathAtom::FParentColor); return;
    case P::mrpHyperlinkColor: take(&TMathAtom::FHyperlinkColor, &TMathAtom::FParentHyperlinkColor); return;
    case P::mrpBackground: take(&TMathAtom::FBackground, &TMathAtom::FParentBackground); return;
    default: break;
  }
  bool useParent = true;
  TBytes value;
  ASource.GetRootProperty(AProperty, useParent, value);
  SetRootProperty(AProperty, useParent, {TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue}, value);
}

void TMathAtom::SetRootProperty(TMathAtomRootProperty AProperty, bool AUseParent, TRootPropertyParts AParts,
                                const TBytes& AValue) {
  using P = TMathAtomRootProperty;
  const bool setParent = AParts.Contains(TRootPropertyPart::rppUseParent);
  const bool setValue = AParts.Contains(TRootPropertyPart::rppValue);
  // A property that stops inheriting without a new value keeps what the atom showed.
  const bool fill = setParent && !setValue && !AUseParent && FOwner != nullptr;

  auto setBit = [this](TMathAtomProperty bit, bool useParent) {
    if (useParent)
      FProperties.Exclude(bit);
    else
      FProperties.Include(bit);
  };

  switch (AProperty) {
    case P::mrpStyle:
      if (setValue) FStyle = BytesToEnum(AValue, TMathStyle::msScriptScriptStyleCramped);
      if (fill) FStyle = FOwner->GetChildStyle(this);
      if (setParent) FParentStyle = AUseParent;
      FStyleStamp = 0;
      return;
    case P::mrpAlign:
      if (setValue) FAlign = BytesToEnum(AValue, TAtomAlign::aaRight);
      if (fill) FAlign = FOwner->GetAlign();
      if (setParent) FParentAlign = AUseParent;
      return;
    case P::mrpColor:
      if (setValue) FColor = BytesToColor(AValue);
      if (fill) FColor = FOwner->GetColor();
      if (setParent) FParentColor = AUseParent;
      return;
    case P::mrpHyperlinkColor:
      if (setValue) FHyperlinkColor = BytesToColor(AValue);
      if (fill) FHyperlinkColor = ResolveColor(FOwner, true);
      if (setParent) FParentHyperlinkColor = AUseParent;
      return;
    case P::mrpBackground:
      if (setValue) FBackground = BytesToColor(AValue);
      if (fill) {
        bool none = false;
        TColor c = FOwner->GetBackground(none);
        FBackground = none ? clNone : c;
      }
      if (setParent) FParentBackground = AUseParent;
      return;
    case P::mrpFontname:
      if (setValue) FFontname = BytesToText(AValue);
      if (fill) FFontname = FOwner->GetFontname(u"");
      if (setParent) FParentFontname = AUseParent;
      TreeChanged();
      return;
    case P::mrpSize:
      if (setValue) BytesToMathSize(AValue, FAtomSize, FAtomSizeEx);
      if (fill) {
        FAtomSize = FOwner->GetAtomSize();
        FAtomSizeEx = FOwner->GetAtomSizeEx();
      }
      if (setParent) FDefaultSize = AUseParent;
      return;
    case P::mrpHyperlink:
      if (setValue) Rare().Hyperlink = BytesToText(AValue);
      if (fill && FRare) FRare->Hyperlink.clear();
      if (setParent) setBit(TMathAtomProperty::mapHyperlink, AUseParent);
      return;
    case P::mrpTooltip:
      if (setValue) Rare().Tooltip = BytesToText(AValue);
      if (fill && FRare) FRare->Tooltip.clear();
      if (setParent) setBit(TMathAtomProperty::mapTooltip, AUseParent);
      return;
    case P::mrtStatusLine:
      if (setValue) Rare().StatusLine = BytesToText(AValue);
      if (fill && FRare) FRare->StatusLine.clear();
      if (setParent) setBit(TMathAtomProperty::mapStatusLine, AUseParent);
      return;
  }
}

bool TMathAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspAlignScrips: return HaveScripts();
    case TMathAtomSimpleProperty::mspSamePreAlign: return HavePostScripts() && HavePreScripts();
    case TMathAtomSimpleProperty::mspLimits: return HavePostScripts();
    default: return false;
  }
}

void TMathAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t, TBytes& AValue) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspAlignScrips: AValue = BoolToBytes(FAlignScripts); return;
    case TMathAtomSimpleProperty::mspSamePreAlign: AValue = BoolToBytes(FSamePreAlign); return;
    case TMathAtomSimpleProperty::mspLimits: AValue = EnumToBytes(FLimits); return;
    default: return;
  }
}

void TMathAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t, const TBytes& AValue) {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspAlignScrips: FAlignScripts = BytesToBool(AValue); return;
    case TMathAtomSimpleProperty::mspSamePreAlign: FSamePreAlign = BytesToBool(AValue); return;
    case TMathAtomSimpleProperty::mspLimits: FLimits = BytesToEnum(AValue, TMathLimitsPosition::mlpOver); return;
    default: return;
  }
}

// ---- comparison and merging ----

void TMathAtom::MergeRootPropertiesInfo(bool AFirst, TMathAtomRootPropertiesInfo& AInfo) const {
  using P = TMathAtomRootProperty;
  if (AFirst) {
    AInfo.ValidProperties = {P::mrpStyle, P::mrpAlign, P::mrpColor, P::mrpHyperlinkColor,
                             P::mrpBackground, P::mrpFontname, P::mrpSize};
    AInfo.ParentStyle = FParentStyle;
    AInfo.Style = FStyle;
    AInfo.ParentAlign = FParentAlign;
    AInfo.Align = FAlign;
    AInfo.ParentColor = FParentColor;
    AInfo.Color = FColor;
    AInfo.ParentHyperlinkColor = FParentHyperlinkColor;
    AInfo.HyperlinkColor = FHyperlinkColor;
    AInfo.ParentBackground = FParentBackground;
    AInfo.Background = FBackground;
    AInfo.ParentFontname = FParentFontname;
    AInfo.Fontname = FFontname;
    AInfo.DefaultSize = FDefaultSize;
    AInfo.AtomSize = FAtomSize;
    AInfo.AtomSizeEx = FAtomSizeEx;
    return;
  }
  auto drop = [&AInfo](P p, bool differs) {
    if (differs) AInfo.ValidProperties.Exclude(p);
  };
  auto differs = [](bool parentA, bool parentB, bool valueDiffers) {
    return parentA != parentB || (!parentA && valueDiffers);
  };
  drop(P::mrpStyle, differs(FParentStyle, AInfo.ParentStyle, FStyle != AInfo.Style));
  drop(P::mrpAlign, differs(FParentAlign, AInfo.ParentAlign, FAlign != AInfo.Align));
  drop(P::mrpColor, differs(FParentColor, AInfo.ParentColor, FColor != AInfo.Color));
  drop(P::mrpHyperlinkColor,
       differs(FParentHyperlinkColor, AInfo.ParentHyperlinkColor, FHyperlinkColor != AInfo.HyperlinkColor));
  drop(P::mrpBackground, differs(FParentBackground, AInfo.ParentBackground, FBackground != AInfo.Background));
  drop(P::mrpFontname, differs(FParentFontname, AInfo.ParentFontname, FFontname != AInfo.Fontname));
  const bool sizeDiffers =
      FDefaultSize != AInfo.DefaultSize ||
      (!FDefaultSize && (FAtomSize != AInfo.AtomSize ||
                         (FAtomSize == TMathSize::msCustom && !FAtomSizeEx.IsEqual(AInfo.AtomSizeEx))));
  drop(P::mrpSize, sizeDiffers);
}

bool TMathAtom::StyleDiffers(bool AParent, TMathStyle AValue) const {
  return AParent != FParentStyle || (!AParent && AValue != FStyle);
}

bool TMathAtom::AlignDiffers(bool AParent, TAtomAlign AValue) const {
  return AParent != FParentAlign || (!AParent && AValue != FAlign);
}

bool TMathAtom::ColorDiffers(bool AParent, TColor AValue) const {
  return AParent != FParentColor || (!AParent && AValue != FColor);
}

bool TMathAtom::HyperlinkColorDiffers(bool AParent, TColor AValue) const {
  return AParent != FParentHyperlinkColor || (!AParent && AValue != FHyperlinkColor);
}

bool TMathAtom::BackgroundDiffers(bool AParent, TColor AValue) const {
  return AParent != FParentBackground || (!AParent && AValue != FBackground);
}

bool TMathAtom::FontnameDiffers(bool AParent, std::u16string_view AValue) const {
  return AParent != FParentFontname || (!AParent && !SameFontName(AValue, FFontname));
}

bool TMathAtom::SizeDiffers(bool ADefaultSize, TMathSize ASize, const TMathSizeEx& ASizeEx) const {
  if (ADefaultSize != FDefaultSize) return true;
  if (ADefaultSize) return false;
  return ASize != FAtomSize || (ASize == TMathSize::msCustom && !ASizeEx.IsEqual(FAtomSizeEx));
}

void TMathAtom::TransferRootProperties(TMathAtom& AAtom) const {
  if (&AAtom == this) return;
  if (!FParentStyle && AAtom.FParentStyle) {
    AAtom.FStyle = FStyle;
    AAtom.FParentStyle = false;
    AAtom.FStyleStamp = 0;
  }
  if (!FParentAlign && AAtom.FParentAlign) {
    AAtom.FAlign = FAlign;
    AAtom.FParentAlign = false;
  }
  if (!FParentColor && AAtom.FParentColor) {
    AAtom.FColor = FColor;
    AAtom.FParentColor = false;
  }
  if (!FParentHyperlinkColor && AAtom.FParentHyperlinkColor) {
    AAtom.FHyperlinkColor = FHyperlinkColor;
    AAtom.FParentHyperlinkColor = false;
  }
  if (!FParentBackground && AAtom.FParentBackground) {
    AAtom.FBackground = FBackground;
    AAtom.FParentBackground = false;
  }
  if (!FParentFontname && AAtom.FParentFontname) {
    AAtom.FFontname = FFontname;
    AAtom.FParentFontname = false;
    TreeChanged();
  }
  if (!FDefaultSize && AAtom.FDefaultSize) {
    AAtom.FAtomSize = FAtomSize;
    AAtom.FAtomSizeEx = FAtomSizeEx;
    AAtom.FDefaultSize = false;
  }
  using A = TMathAtomProperty;
  if (FProperties.Contains(A::mapHyperlink) && !AAtom.FProperties.Contains(A::mapHyperlink)) {
    AAtom.FProperties.Include(A::mapHyperlink);
    AAtom.Rare().Hyperlink = GetHyperlink();
  }
  if (FProperties.Contains(A::mapStatusLine) && !AAtom.FProperties.Contains(A::mapStatusLine)) {
    AAtom.FProperties.Include(A::mapStatusLine);
    AAtom.Rare().StatusLine = GetStatusLine();
  }
  if (FProperties.Contains(A::mapTooltip) && !AAtom.FProperties.Contains(A::mapTooltip) &&
      !AAtom.FProperties.Contains(A::mapTooltipMath)) {
    AAtom.FProperties.Include(A::mapTooltip);
    AAtom.Rare().Tooltip = GetTooltip();
  }
}

void TMathAtom::TransferRootPropertiesToAtoms(std::span<TMathAtom* const> AAtoms) const {
  for (TMathAtom* atom : AAtoms)
    if (atom) TransferRootProperties(*atom);
}

void TMathAtom::TransferRootPropertiesToAtoms(const TMathAtomArray& AAtoms) const {
  for (const auto& atom : AAtoms)
    if (atom) TransferRootProperties(*atom);
}

// ---- variants, sizes, colours ----

void TMathAtom::SetVariant(TMathVariant AVariant) {
  PassDown([&](TMathAtom& AAtom) { AAtom.SetVariant(AVariant); });
}

void TMathAtom::TrySetVariant(TMathVariant AVariant, bool ACombine) {
  PassDown([&](TMathAtom& AAtom) { AAtom.TrySetVariant(AVariant, ACombine); });
}

void TMathAtom::SetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx) {
  FDefaultSize = false;
  FAtomSize = ASize;
  FAtomSizeEx = ASizeEx;
  PassDown([&](TMathAtom& AAtom) { AAtom.SetAtomSize(ASize, ASizeEx); });
}

void TMathAtom::TrySetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx) {
  if (FDefaultSize) {
    FDefaultSize = false;
    FAtomSize = ASize;
    FAtomSizeEx = ASizeEx;
  }
  PassDown([&](TMathAtom& AAtom) { AAtom.TrySetAtomSize(ASize, ASizeEx); });
}

void TMathAtom::SetLineColor(TColor AColor) {
  PassDown([&](TMathAtom& AAtom) { AAtom.SetLineColor(AColor); });
}

void TMathAtom::SetOMMLStyleDifference(int8_t AStyleChange, bool AIsDisplayStyle) {
  if (AStyleChange == 0) {
    FParentStyle = true;
    FStyleStamp = 0;
    return;
  }
  TMathStyle start = FOwner ? FOwner->GetChildStyle(this)
                            : (AIsDisplayStyle ? TMathStyle::msDisplayStyle : TMathStyle::msTextStyle);
  FStyle = ShiftMathStyle(start, AIsDisplayStyle, AStyleChange);
  FParentStyle = false;
  FStyleStamp = 0;
}

bool BoolAt(const TBytes& bytes, size_t offset) {
  NeedBytes(bytes, offset + 1);
  return bytes[offset] != 0;
}

int32_t Int32At(const TBytes& bytes, size_t offset) {
  NeedBytes(bytes, offset + 4);
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t{bytes[offset + i]} << (8 * i);
  return static_cast<int32_t>(v);
}

void AppendInt32(TBytes& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace formulant
