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

  // Write accessors store the value and call PropertyChanged only when it differs (sizes by
  // TTeXSize::IsEqual); the two lists are always replaced and notified.
  virtual const TMathFontName& GetFontname() const;
  // A name that the installed validator rejects changes nothing.
  virtual void SetFontname(const TMathFontName& v);
  virtual int32_t GetFontsizeDouble() const;
  virtual void SetFontsizeDouble(int32_t v);
  virtual TColor GetTextColor() const;
  virtual void SetTextColor(TColor v);
  virtual TColor GetHyperlinkColor() const;
  virtual void SetHyperlinkColor(TColor v);
  virtual TColor GetBackgroundColor() const;
  virtual void SetBackgroundColor(TColor v);
  virtual bool GetEnableBreaks() const;
  virtual void SetEnableBreaks(bool v);
  virtual bool GetEnableAutoBreaks() const;
  virtual void SetEnableAutoBreaks(bool v);
  virtual TAtomAlign GetBreakAlign() const;
  virtual void SetBreakAlign(TAtomAlign v);
  virtual TLineBreakStyle GetBreakStyle() const;
  virtual void SetBreakStyle(TLineBreakStyle v);
  virtual TSubtractBreakStyle GetSubtractBreakStyle() const;
  virtual void SetSubtractBreakStyle(TSubtractBreakStyle v);
  virtual TCodePointList GetSubtractChars() const;
  virtual void SetSubtractChars(const TCodePointList& v);
  virtual TAutoBreakStyles GetAutoBreakStyles() const;
  virtual void SetAutoBreakStyles(TAutoBreakStyles v);
  virtual TCodePointList GetBreakChars() const;
  virtual void SetBreakChars(const TCodePointList& v);
  virtual TAutoWrapType GetAutoWrapType() const;
  virtual void SetAutoWrapType(TAutoWrapType v);
  virtual TTeXSize GetIndent() const;
  virtual void SetIndent(const TTeXSize& v);
  virtual TTeXSize GetLineShift() const;
  virtual void SetLineShift(const TTeXSize& v);
  virtual TTeXSize GetLineGap() const;
  virtual void SetLineGap(const TTeXSize& v);
  virtual TColor GetAlignPointColor() const;
  virtual void SetAlignPointColor(TColor v);
  virtual TMathSpaceDrawStyle GetSpaceDrawStyle() const;
  virtual void SetSpaceDrawStyle(TMathSpaceDrawStyle v);
  virtual bool GetShowNonPrintingSymbols() const;
  virtual void SetShowNonPrintingSymbols(bool v);
  virtual TMathNonPrintingSymbols GetVisibleNonPrintingSymbols() const;
  virtual void SetVisibleNonPrintingSymbols(TMathNonPrintingSymbols v);

  virtual bool IsSubtractChar(char32_t c) const;
  virtual bool IsBreakChar(char32_t c) const;

  virtual uint16_t GetDataVersion() const { return 256; }
  // The data version as a raw 16-bit number; reading returns it (it is not checked).
  virtual uint16_t LoadData(TMathReader& r);
  virtual void StoreData(TMathWriter& w) const;
  virtual int32_t SizeOfData() const;

  // The values as held by this object (for a TEquationProperties: its local values).
  const TEquationPropertyValues& LocalValues() const { return FValues; }

 protected:
  TEquationPropertyValues FValues;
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

  const TMathFontName& GetFontname() const override;
  // No font test here.
  void SetFontname(const TMathFontName& v) override;
  int32_t GetFontsizeDouble() const override;
  void SetFontsizeDouble(int32_t v) override;
  TColor GetTextColor() const override;
  void SetTextColor(TColor v) override;
  TColor GetHyperlinkColor() const override;
  void SetHyperlinkColor(TColor v) override;
  TColor GetBackgroundColor() const override;
  void SetBackgroundColor(TColor v) override;
  bool GetEnableBreaks() const override;
  void SetEnableBreaks(bool v) override;
  bool GetEnableAutoBreaks() const override;
  void SetEnableAutoBreaks(bool v) override;
  TAtomAlign GetBreakAlign() const override;
  void SetBreakAlign(TAtomAlign v) override;
  TLineBreakStyle GetBreakStyle() const override;
  void SetBreakStyle(TLineBreakStyle v) override;
  TSubtractBreakStyle GetSubtractBreakStyle() const override;
  void SetSubtractBreakStyle(TSubtractBreakStyle v) override;
  TCodePointList GetSubtractChars() const override;
  void SetSubtractChars(const TCodePointList& v) override;
  TAutoBreakStyles GetAutoBreakStyles() const override;
  void SetAutoBreakStyles(TAutoBreakStyles v) override;
  TCodePointList GetBreakChars() const override;
  void SetBreakChars(const TCodePointList& v) override;
  TAutoWrapType GetAutoWrapType() const override;
  void SetAutoWrapType(TAutoWrapType v) override;
  TTeXSize GetIndent() const override;
  void SetIndent(const TTeXSize& v) override;
  TTeXSize GetLineShift() const override;
  void SetLineShift(const TTeXSize& v) override;
  TTeXSize GetLineGap() const override;
  void SetLineGap(const TTeXSize& v) override;
  TColor GetAlignPointColor() const override;
  void SetAlignPointColor(TColor v) override;
  TMathSpaceDrawStyle GetSpaceDrawStyle() const override;
  void SetSpaceDrawStyle(TMathSpaceDrawStyle v) override;
  bool GetShowNonPrintingSymbols() const override;
  void SetShowNonPrintingSymbols(bool v) override;
  TMathNonPrintingSymbols GetVisibleNonPrintingSymbols() const override;
  void SetVisibleNonPrintingSymbols(TMathNonPrintingSymbols v) override;

  bool IsSubtractChar(char32_t c) const override;
  bool IsBreakChar(char32_t c) const override;

  // The version, the set of local properties (32 bits), then the value of each set one.
  // Damage raises EMathReadException and changes nothing.
  uint16_t LoadData(TMathReader& r) override;
  void StoreData(TMathWriter& w) const override;
  int32_t SizeOfData() const override;

 private:
  // The root whose value answers for `prop`, or none when the local value does.
  const TRootEquationProperties* Inherits(TEquationProp prop) const;
  template <typename T, typename Same>
  void Put(TEquationProp prop, T& field, const T& v, Same same);

  std::shared_ptr<TRootLink> FRootLink;
  TEquationProps FProps;
  TPropertyNotifyEvent FOnPropertyChange;
  TNotifierSubscription FRootSubscription;
};

}  // namespace formulant
