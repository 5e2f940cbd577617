// The formula-wide settings that layout and drawing read: font, size, colours, line
// breaking, indentation and spacing of broken lines, and the marks of non-printing atoms.
//
// TCustomEquationProperties holds the values; TRootEquationProperties is a shared root that
// tells its listeners about every change; TEquationProperties keeps local values only for the
// properties set on it and takes the others from its root.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundations/core/flag_set.h"
#include "foundations/core/math_base.h"
#include "foundations/core/math_color.h"
#include "foundations/units/tex_size.h"

namespace formulant {

class TMathReader;
class TMathWriter;

enum class TEquationProp : uint8_t {
  eqFontname, eqFontsize, eqTextColor, eqHyperlinkColor, eqBackground, eqEnableBreaks,
  eqAutoBreaks, eqBreakAlign, eqBreakStyle, eqSubtractChars, eqSubtractBreakStyle, eqBreakChars,
  eqAutoBreakStyles, eqAutoWrapType, eqBreakIndent, eqLineShift, eqLineGap, eqAlignPointColor,
  eqSpaceDrawStyle, eqShowNonPrinting, eqNonPrintingSymbols,
  // Used by the editor's change events only; never stored.
  eqStyle, eqMaxWidth,
};
using TEquationProps = TFlagSet<TEquationProp, 23>;
// The properties that are held and stored (eqFontname to eqNonPrintingSymbols).
inline constexpr TEquationProps kStoredEquationProps = TEquationProps::FromBits(0x1FFFFF);
inline constexpr int kStoredEquationPropCount = 21;

enum class TMathNonPrintingSymbol : uint8_t {
  mpsSpace, mpsZeroSpace, mpsAlignPoint, mpsBreak, mpsDisplayBreak, mpsSoftBreak,
};
using TMathNonPrintingSymbols = TFlagSet<TMathNonPrintingSymbol, 6>;

enum class TMathSpaceDrawStyle : uint8_t { msdsOpenBox, msdsArrowBox, msdsArrow, msdsFixedArrow };

using TMathFontName = std::u16string;
using TCodePointList = std::vector<char32_t>;

class TCustomEquationProperties;

// Called with the object that changed and the property.
using TPropertyNotifyEvent = std::function<void(TCustomEquationProperties* sender, TEquationProp prop)>;

// Whether a family name is an installed math font. The font layer installs it; until then
// (and when reset to none) every name is accepted.
using TMathFontValidator = bool (*)(const std::u16string& fontName);
void SetMathFontValidator(TMathFontValidator validator);
TMathFontValidator GetMathFontValidator();

// The values of all properties, as one record so that they are copied and replaced whole.
struct TEquationPropertyValues {
  TMathFontName Fontname;
  int32_t FontsizeDouble = 20;  // half points: 20 is 10 pt
  TColor TextColor = clBlack;
  TColor HyperlinkColor = 0x00FF0000;  // blue
  TColor BackgroundColor = clNone;
  bool EnableBreaks = true;
  bool EnableAutoBreaks = true;
  TAtomAlign BreakAlign = TAtomAlign::aaLeft;
  TLineBreakStyle BreakStyle = TLineBreakStyle::lbsBefore;
  TSubtractBreakStyle SubtractBreakStyle = TSubtractBreakStyle::sbsDuplicate;
  TCodePointList SubtractChars;
  TAutoBreakStyles AutoBreakStyles{TAutoBreakStyle::absBreakOnBin, TAutoBreakStyle::absBreakOnRel};
  TCodePointList BreakChars;
  TAutoWrapType AutoWrapType = TAutoWrapType::awtSmartIndent;
  TTeXSize Indent = TTeXSize::GetSize(5, TSizeDimension::sdEm);
  TTeXSize LineShift = TTeXSize::GetEntity(1, TMathConst::mcBaseLineHeight);
  TTeXSize LineGap = TTeXSize::GetSize(0.1, TSizeDimension::sdEm);
  TColor AlignPointColor = 0x808080;  // grey
  TMathSpaceDrawStyle SpaceDrawStyle = TMathSpaceDrawStyle::msdsOpenBox;
  bool ShowNonPrintingSymbols = false;
  TMathNonPrintingSymbols VisibleNonPrintingSymbols{
      TMathNonPrintingSymbol::mpsSpace,     TMathNonPrintingSymbol::mpsZeroSpace,
      TMathNonPrintingSymbol::mpsAlignPoint, TMathNonPrintingSymbol::mpsBreak,
      TMathNonPrintingSymbol::mpsDisplayBreak, TMathNonPrintingSymbol::mpsSoftBreak};

  // The values after construction (the member initialisers above).
  static TEquationPropertyValues Constructed() { return {}; }
  // The values that Init sets: the constructed ones with the font "Cambria Math", U+2212 as
  // the subtraction character and U+2212, "+" and "=" as break characters.
  static TEquationPropertyValues Initial();
};

class TCustomEquationProperties {
 public:
  TCustomEquationProperties() = default;
  TCustomEquationProperties(const TCustomEquationProperties&) = delete;
  TCustomEquationProperties& operator=(const TCustomEquationProperties&) = delete;
  virtual ~TCustomEquationProperties() = default;

  // Sets every value to its initial one; notifies nobody.
  void Init();
  // Copies every value (lists by content) without notifying.
  virtual void Assign(const TCustomEquationProperties& source);

  virtual void PropertyChanged(TEquationProp prop);

  // Read accessors answer the value that holds here (ValuesFor). Write accessors store the
  // value and call PropertyChanged when it differs (sizes by TTeXSize::IsEqual) or when
  // TakesChange asks for it; the two lists are always replaced and notified.
  const TMathFontName& GetFontname() const { return ValuesFor(TEquationProp::eqFontname).Fontname; }
  // A name that the installed validator rejects changes nothing.
  virtual void SetFontname(const TMathFontName& v);
  int32_t GetFontsizeDouble() const { return ValuesFor(TEquationProp::eqFontsize).FontsizeDouble; }
  void SetFontsizeDouble(int32_t v) { Put(TEquationProp::eqFontsize, &TEquationPropertyValues::FontsizeDouble, v); }
  TColor GetTextColor() const { return ValuesFor(TEquationProp::eqTextColor).TextColor; }
  void SetTextColor(TColor v) { Put(TEquationProp::eqTextColor, &TEquationPropertyValues::TextColor, v); }
  TColor GetHyperlinkColor() const { return ValuesFor(TEquationProp::eqHyperlinkColor).HyperlinkColor; }
  void SetHyperlinkColor(TColor v) { Put(TEquationProp::eqHyperlinkColor, &TEquationPropertyValues::HyperlinkColor, v); }
  TColor GetBackgroundColor() const { return ValuesFor(TEquationProp::eqBackground).BackgroundColor; }
  void SetBackgroundColor(TColor v) { Put(TEquationProp::eqBackground, &TEquationPropertyValues::BackgroundColor, v); }
  bool GetEnableBreaks() const { return ValuesFor(TEquationProp::eqEnableBreaks).EnableBreaks; }
  void SetEnableBreaks(bool v) { Put(TEquationProp::eqEnableBreaks, &TEquationPropertyValues::EnableBreaks, v); }
  bool GetEnableAutoBreaks() const { return ValuesFor(TEquationProp::eqAutoBreaks).EnableAutoBreaks; }
  void SetEnableAutoBreaks(bool v) { Put(TEquationProp::eqAutoBreaks, &TEquationPropertyValues::EnableAutoBreaks, v); }
  TAtomAlign GetBreakAlign() const { return ValuesFor(TEquationProp::eqBreakAlign).BreakAlign; }
  void SetBreakAlign(TAtomAlign v) { Put(TEquationProp::eqBreakAlign, &TEquationPropertyValues::BreakAlign, v); }
  TLineBreakStyle GetBreakStyle() const { return ValuesFor(TEquationProp::eqBreakStyle).BreakStyle; }
  void SetBreakStyle(TLineBreakStyle v) { Put(TEquationProp::eqBreakStyle, &TEquationPropertyValues::BreakStyle, v); }
  TSubtractBreakStyle GetSubtractBreakStyle() const { return ValuesFor(TEquationProp::eqSubtractBreakStyle).SubtractBreakStyle; }
  void SetSubtractBreakStyle(TSubtractBreakStyle v) { Put(TEquationProp::eqSubtractBreakStyle, &TEquationPropertyValues::SubtractBreakStyle, v); }
  TCodePointList GetSubtractChars() const { return ValuesFor(TEquationProp::eqSubtractChars).SubtractChars; }
  void SetSubtractChars(const TCodePointList& v) { Put(TEquationProp::eqSubtractChars, &TEquationPropertyValues::SubtractChars, v); }
  TAutoBreakStyles GetAutoBreakStyles() const { return ValuesFor(TEquationProp::eqAutoBreakStyles).AutoBreakStyles; }
  void SetAutoBreakStyles(TAutoBreakStyles v) { Put(TEquationProp::eqAutoBreakStyles, &TEquationPropertyValues::AutoBreakStyles, v); }
  TCodePointList GetBreakChars() const { return ValuesFor(TEquationProp::eqBreakChars).BreakChars; }
  void SetBreakChars(const TCodePointList& v) { Put(TEquationProp::eqBreakChars, &TEquationPropertyValues::BreakChars, v); }
  TAutoWrapType GetAutoWrapType() const { return ValuesFor(TEquationProp::eqAutoWrapType).AutoWrapType; }
  void SetAutoWrapType(TAutoWrapType v) { Put(TEquationProp::eqAutoWrapType, &TEquationPropertyValues::AutoWrapType, v); }
  TTeXSize GetIndent() const { return ValuesFor(TEquationProp::eqBreakIndent).Indent; }
  void SetIndent(const TTeXSize& v) { Put(TEquationProp::eqBreakIndent, &TEquationPropertyValues::Indent, v); }
  TTeXSize GetLineShift() const { return ValuesFor(TEquationProp::eqLineShift).LineShift; }
  void SetLineShift(const TTeXSize& v) { Put(TEquationProp::eqLineShift, &TEquationPropertyValues::LineShift, v); }
  TTeXSize GetLineGap() const { return ValuesFor(TEquationProp::eqLineGap).LineGap; }
  void SetLineGap(const TTeXSize& v) { Put(TEquationProp::eqLineGap, &TEquationPropertyValues::LineGap, v); }
  TColor GetAlignPointColor() const { return ValuesFor(TEquationProp::eqAlignPointColor).AlignPointColor; }
  void SetAlignPointColor(TColor v) { Put(TEquationProp::eqAlignPointColor, &TEquationPropertyValues::AlignPointColor, v); }
  TMathSpaceDrawStyle GetSpaceDrawStyle() const { return ValuesFor(TEquationProp::eqSpaceDrawStyle).SpaceDrawStyle; }
  void SetSpaceDrawStyle(TMathSpaceDrawStyle v) { Put(TEquationProp::eqSpaceDrawStyle, &TEquationPropertyValues::SpaceDrawStyle, v); }
  bool GetShowNonPrintingSymbols() const { return ValuesFor(TEquationProp::eqShowNonPrinting).ShowNonPrintingSymbols; }
  void SetShowNonPrintingSymbols(bool v) { Put(TEquationProp::eqShowNonPrinting, &TEquationPropertyValues::ShowNonPrintingSymbols, v); }
  TMathNonPrintingSymbols GetVisibleNonPrintingSymbols() const { return ValuesFor(TEquationProp::eqNonPrintingSymbols).VisibleNonPrintingSymbols; }
  void SetVisibleNonPrintingSymbols(TMathNonPrintingSymbols v) { Put(TEquationProp::eqNonPrintingSymbols, &TEquationPropertyValues::VisibleNonPrintingSymbols, v); }

  bool IsSubtractChar(char32_t c) const;
  bool IsBreakChar(char32_t c) const;

  virtual uint16_t GetDataVersion() const { return 256; }
  // The data version as a raw 16-bit number; reading returns it (it is not checked).
  virtual uint16_t LoadData(TMathReader& r);
  virtual void StoreData(TMathWriter& w) const;
  virtual int32_t SizeOfData() const;

  // The values as held by this object (for a TEquationProperties: its local values).
  const TEquationPropertyValues& LocalValues() const { return FValues; }

 protected:
  // The values that answer for `prop`: this object's own.
  virtual const TEquationPropertyValues& ValuesFor(TEquationProp prop) const;
  // Whether a write of `prop` stores and notifies, given that the value is the `same` as the
  // one held: only a different one.
  virtual bool TakesChange(TEquationProp prop, bool same);
  // Stores v in `field` of the values and notifies, when TakesChange says so.
  template <typename T>
  void Put(TEquationProp prop, T TEquationPropertyValues::*field, const T& v) {
    if (!TakesChange(prop, Same(FValues.*field, v))) return;
    FValues.*field = v;
    PropertyChanged(prop);
  }

  TEquationPropertyValues FValues;

 private:
  template <typename T>
  static bool Same(const T& a, const T& b) {
    return a == b;
  }
  static bool Same(const TTeXSize& a, const TTeXSize& b) { return a.IsEqual(b); }
  // The two lists are replaced and notified whatever they hold.
  static bool Same(const TCodePointList&, const TCodePointList&) { return false; }
};

struct TRootLink;

// A listener's registration with a root. Destroying or resetting it unregisters the
// listener; it stays harmless when the root has gone first.
class TNotifierSubscription {
 public:
  TNotifierSubscription() = default;
  TNotifierSubscription(TNotifierSubscription&& other) noexcept;
  TNotifierSubscription& operator=(TNotifierSubscription&& other) noexcept;
  TNotifierSubscription(const TNotifierSubscription&) = delete;
  TNotifierSubscription& operator=(const TNotifierSubscription&) = delete;
  ~TNotifierSubscription() { Reset(); }

  void Reset();
  // Registered with a root that still exists.
  bool Active() const;

 private:
  friend class TRootEquationProperties;
  std::weak_ptr<TRootLink> FLink;
  uint64_t FId = 0;
};

class TRootEquationProperties : public TCustomEquationProperties {
 public:
  // The initial values, and no listeners.
  TRootEquationProperties();
  ~TRootEquationProperties() override;

  // Registers a listener, called after those registered before it.
  [[nodiscard]] TNotifierSubscription AddOnChangeNotifier(TPropertyNotifyEvent handler);
  // Unregisters a listener of this root (a subscription of another root is left alone).
  void RemoveOnChangeNotifier(TNotifierSubscription& subscription);
  size_t NotifierCount() const;

  // Calls each registered listener once, in registration order, with this root as sender.
  // The listeners are those registered when the change began; one unregistered meanwhile
  // is not called, and calling stops if the root itself goes away.
  void PropertyChanged(TEquationProp prop) override;

  // The version and then every value, without a set of bits.
  uint16_t LoadData(TMathReader& r) override;
  void StoreData(TMathWriter& w) const override;
  int32_t SizeOfData() const override;

 private:
  friend class TEquationProperties;
  std::shared_ptr<TRootLink> FLink;
};

class TEquationProperties : public TCustomEquationProperties {
 public:
  // With a root every value comes from the root until set here; without one every property
  // is local and holds its initial value.
  explicit TEquationProperties(TRootEquationProperties* rootProperties = nullptr);
  ~TEquationProperties() override;

  // The root, or none (also once the root has been destroyed: the local values then answer).
  TRootEquationProperties* GetRootProperties() const;
  // Moves the change handler to the new root; another root makes every property inherited again.
  void SetRootProperties(TRootEquationProperties* rootProperties);

  const TPropertyNotifyEvent& GetOnPropertyChange() const { return FOnPropertyChange; }
  // Called for changes made here (sender: this object) and, through the root, for changes of
  // the root (sender: the root).
  void SetOnPropertyChange(TPropertyNotifyEvent handler);

  void ResetAll() { FProps = {}; }
  void ResetProperty(TEquationProp prop) { FProps.Exclude(prop); }
  bool IsSetProperty(TEquationProp prop) const { return FProps.Contains(prop); }
  TEquationProps GetProps() const { return FProps; }

  bool IsShowNPSymbol(TMathNonPrintingSymbol symbol) const;

  // Also takes the set of local properties from another TEquationProperties.
  void Assign(const TCustomEquationProperties& source) override;
  // Copies the values of the properties set in the source into the local values; this
  // object's set of local properties is unchanged and nobody is notified.
  void CopyFrom(const TEquationProperties& source);

  void PropertyChanged(TEquationProp prop) override;

  // No font test here.
  void SetFontname(const TMathFontName& v) override;

  // The version, the set of local properties (32 bits), then the value of each set one.
  // Damage raises EMathReadException and changes nothing.
  uint16_t LoadData(TMathReader& r) override;
  void StoreData(TMathWriter& w) const override;
  int32_t SizeOfData() const override;

 protected:
  // The root's values while `prop` is inherited, else the local ones.
  const TEquationPropertyValues& ValuesFor(TEquationProp prop) const override;
  // A write makes the property local; it always stores and notifies while inherited.
  bool TakesChange(TEquationProp prop, bool same) override;

 private:
  // The root whose value answers for `prop`, or none when the local value does.
  const TRootEquationProperties* Inherits(TEquationProp prop) const;

  std::shared_ptr<TRootLink> FRootLink;
  TEquationProps FProps;
  TPropertyNotifyEvent FOnPropertyChange;
  TNotifierSubscription FRootSubscription;
};

}  // namespace formulant
