// The node of the formula tree and base class of every atom kind: owner link, four owned
// scripts, inheritable root properties, link / tool tip / status line, and the lazily
// created view and edit infos.
//
// Ownership: every owned atom sits in a std::unique_ptr; FOwner is a plain back link.
// Add operations free what they replace; replace and remove operations detach the old atom
// (its owner becomes nullptr) and hand it to the caller. Handing an operation the atom that
// already sits in the slot changes nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "atoms/core/atom_properties.h"
#include "atoms/core/edit_info.h"
#include "atoms/core/export_types.h"
#include "atoms/core/view_info.h"
#include "foundations/core/small_object_pool.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/math_base.h"
#include "foundations/core/math_color.h"
#include "foundations/units/math_size.h"
#include "foundations/core/math_stream.h"
#include "foundations/units/tex_size.h"

namespace formulant {

class TMathAtom;
class TMathMLWriter;
class TOMMLWriter;

// The child slots that atoms offer through HaveChild, GetChild, AddChild, RemoveChild and
// GetChildCount.
enum class TMathChildType : uint8_t {
  mctSuperscript, mctSubscript, mctPreSuperscript, mctPreSubscript, mctDegree, mctUnder, mctOver,
  mctItem,
};
using TMathChildTypes = TFlagSet<TMathChildType, 8>;

// A walk's callback; returning true stops the walk.
using TIterateAtomsProc = std::function<bool(TMathAtom*)>;

// A callback held by reference without allocating: it refers to the callable it was made
// from, which must outlive the call (pass a lambda straight to the function that takes it).
// The callable returns true to stop the walk that calls it.
template <typename... TArgs>
class TMathCallbackRef {
 public:
  template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TMathCallbackRef> && std::is_invocable_r_v<bool, F&, TArgs...>)
  TMathCallbackRef(F&& AFunc)
      : FCallable(const_cast<void*>(static_cast<const void*>(std::addressof(AFunc)))),
        FCall([](void* ACallable, TArgs... AArgs) -> bool {
          return (*static_cast<std::remove_reference_t<F>*>(ACallable))(AArgs...);
        }) {}
  bool operator()(TArgs... AArgs) const { return FCall(FCallable, AArgs...); }

 private:
  void* FCallable;
  bool (*FCall)(void*, TArgs...);
};

// A child visit's callback: takes the child.
using TMathChildProc = TMathCallbackRef<TMathAtom&>;

// Position of a child: item or column index, and row index; (-1, -1) for none.
struct TMathChildPos {
  int32_t X = -1;
  int32_t Y = -1;
  bool operator==(const TMathChildPos&) const = default;
};

// What Normalize does with an owned child slot: leave an empty slot empty (a missing part is
// allowed), put a placeholder into an empty slot, or nothing at all (the kind normalises the
// slot itself).
enum class TMathSlotNormalize : uint8_t { msnOptional, msnRequired, msnByKind };

// An owned child slot as the kind reports it: the child's position (FindChildPos, GetChildPos),
// how Normalize treats it, and the child type under which HaveChild, GetChild, AddChild and
// RemoveChild reach it (none for a slot reached only through the kind's own operations).
struct TMathChildSlotInfo {
  TMathChildPos Pos;
  TMathSlotNormalize Normalize = TMathSlotNormalize::msnRequired;
  std::optional<TMathChildType> Type = std::nullopt;
};

// A slot visit's callback: takes the slot (possibly empty) and what the kind says of it.
using TMathChildSlotProc = TMathCallbackRef<std::unique_ptr<TMathAtom>&, const TMathChildSlotInfo&>;

// Loose atoms without owner, owned by whoever holds the array until they are inserted into
// a tree (FreeAtomArray frees them).
using TMathAtomArray = std::vector<std::unique_ptr<TMathAtom>>;

// The deepest nesting of atoms that the readers accept and every recursive walk is built
// for (a root alone is depth 1).
inline constexpr int kMaxAtomNestingDepth = 256;

// The overrides an atom kind declares for its own body writers, stored record, infos and
// simple properties, with the signatures of TMathAtom below; each kind's header says above
// them what it writes, stores and offers.
#define FORMULANT_ATOM_LATEX_WRITER()                                                                          \
  std::u16string BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode, TMathStringList& Defines, \
                             TMathStringList& Packages) const override
#define FORMULANT_ATOM_OMML_WRITER()                                                                                  \
  std::u16string BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun, std::u16string_view ADefaultFontname, \
                            int32_t AFontsizeDouble, bool ATopAtom, bool AOmitWordRunProperties) const override
#define FORMULANT_ATOM_MATHML_WRITER() \
  std::u16string BaseToMathML(bool ANeedGroupInRow, TMathMLWriter& AWriter, bool AWithHref) const override
// A kind that writes its MathML body into the caller's text (BaseToMathML then returns what
// this appends).
#define FORMULANT_ATOM_MATHML_APPENDER()                                                                    \
  void AppendBaseMathML(std::u16string& AOut, bool ANeedGroupInRow, TMathMLWriter& AWriter, bool AWithHref) \
      const override
// A kind that writes its OMML body into the caller's text (BaseToOMML then returns what this
// appends).
#define FORMULANT_ATOM_OMML_APPENDER()                                                              \
  void AppendBaseOMML(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,     \
                      std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom, \
                      bool AOmitWordRunProperties) const override
#define FORMULANT_ATOM_TEXT_WRITER() std::u16string BaseToText() const override
#define FORMULANT_ATOM_MARKUP_WRITERS() \
  FORMULANT_ATOM_LATEX_WRITER();        \
  FORMULANT_ATOM_MATHML_WRITER();       \
  FORMULANT_ATOM_OMML_WRITER()
#define FORMULANT_ATOM_BODY_WRITERS() \
  FORMULANT_ATOM_MARKUP_WRITERS();    \
  FORMULANT_ATOM_TEXT_WRITER()
// A kind with view and edit infos of its own (the header names them above the macro).
#define FORMULANT_ATOM_INFOS()                                       \
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override; \
  std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override
// A kind with simple properties of its own (the header lists them and their bytes above the
// macro).
#define FORMULANT_ATOM_SIMPLE_PROPERTIES()                                                                    \
  bool HasSimpleProperty(TMathAtomSimpleProperty AProperty) const override;                                 \
  void GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const override; \
  void SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) override
#define FORMULANT_ATOM_STORED_DATA()                  \
  void StoreData(TMathWriter& AWriter) const override; \
  uint16_t LoadData(TMathReader& AReader) override;    \
  size_t SizeOfData() const override

// Whether two class tags are the same. A kind's atoms hand back the kind's own constant, so the
// pointers mostly answer; otherwise the tags are told apart by their few characters here, with
// no call (kind checks run for every item of every row a writer or the layout walks).
[[gnu::always_inline]] constexpr bool SameClassTag(std::u16string_view A, std::u16string_view B) {
  if (A.data() == B.data()) return A.size() == B.size();
  if (A.size() != B.size()) return false;
  if (std::is_constant_evaluated()) return A == B;
  // A kind's tag has three letters: compared in place, without a call.
  if (A.size() == 3) return A[0] == B[0] && A[1] == B[1] && A[2] == B[2];
  return __builtin_memcmp(A.data(), B.data(), A.size() * sizeof(char16_t)) == 0;
}

class TMathAtom {
 public:
  static constexpr std::u16string_view kClassTag = u"atm";

  explicit TMathAtom(TMathAtom* AOwner = nullptr) : FOwner(AOwner) {}
  virtual ~TMathAtom();
  TMathAtom(const TMathAtom&) = delete;
  TMathAtom& operator=(const TMathAtom&) = delete;
  // Atoms of every kind come from the small-object pool.
  FORMULANT_POOLED_ALLOCATION()

  // ---- class functions ----
  // The three-letter tag of the class in the native stream.
  virtual std::u16string_view GetClassTag() const { return kClassTag; }
  // The word that begins every atom's stream data; no kind changes it.
  static constexpr uint16_t GetDataVersion() { return 256; }
  // The virtual constructor: a new, default atom of this object's own class. Every kind
  // overrides it (CloneAtom checks that the class came out right).
  virtual std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const;
  // The companion classes: a new view info / edit info of the kind for this atom.
  virtual std::unique_ptr<TCustomMathViewInfo> CreateViewInfo();
  virtual std::unique_ptr<TCustomMathEditInfo> CreateEditInfo();

  // ---- copying ----
  // A copy of AAtom (its own class, scripts and properties) owned by this atom; nullptr for
  // nullptr. The caller puts it into a slot.
  std::unique_ptr<TMathAtom> CloneAtom(const TMathAtom* AAtom);
  // The same copy with no owner.
  static std::unique_ptr<TMathAtom> CloneWithoutOwner(const TMathAtom* AAtom);
  // ADst becomes a copy of ASrc (owned by this atom), or nullptr; the old ADst is freed.
  void AssignAtom(std::unique_ptr<TMathAtom>& ADst, const TMathAtom* ASrc);
  // Copies the source's scripts, properties and extras (not the owner); kinds add their own
  // fields through DoAssign. Assigning from the atom itself changes nothing; assigning from
  // an atom inside this one works on a copy taken first.
  void Assign(const TMathAtom& ASource);

  // ---- plain fields ----
  TMathAtom* GetOwner() const { return FOwner; }
  TMathAtom* GetSuperscript() const { return FSuperscript.get(); }
  TMathAtom* GetSubscript() const { return FSubscript.get(); }
  TMathAtom* GetPreSuperscript() const { return FPreSuperscript.get(); }
  TMathAtom* GetPreSubscript() const { return FPreSubscript.get(); }
  TMathAtom* GetTooltipMath() const { return FRare ? FRare->TooltipMath.get() : nullptr; }
  TMathAtomProperties GetProperties() const { return FProperties; }
  TDelimiterClass GetDelimiterClass() const { return FDelimiterClass; }

  // Own values, read and written directly without side effects. The effective values,
  // resolved through the owners, are GetStyle, GetAlign, GetColor, GetBackground and
  // GetFontname.
  bool AlignScripts() const { return FAlignScripts; }
  void SetAlignScripts(bool v) { FAlignScripts = v; }
  bool SamePreAlign() const { return FSamePreAlign; }
  void SetSamePreAlign(bool v) { FSamePreAlign = v; }
  TMathLimitsPosition Limits() const { return FLimits; }
  void SetLimits(TMathLimitsPosition v) { FLimits = v; }
  bool ParentStyle() const { return FParentStyle; }
  void SetParentStyle(bool v) { FParentStyle = v; }
  TMathStyle Style() const { return FStyle; }
  void SetStyle(TMathStyle v) { FStyle = v; }
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool v) { FParentColor = v; }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; }
  bool ParentHyperlinkColor() const { return FParentHyperlinkColor; }
  void SetParentHyperlinkColor(bool v) { FParentHyperlinkColor = v; }
  TColor HyperlinkColor() const { return FHyperlinkColor; }
  void SetHyperlinkColor(TColor v) { FHyperlinkColor = v; }
  bool ParentBackground() const { return FParentBackground; }
  void SetParentBackground(bool v) { FParentBackground = v; }
  TColor Background() const { return FBackground; }
  void SetBackground(TColor v) { FBackground = v; }
  bool ParentFontname() const { return FParentFontname; }
  void SetParentFontname(bool v) {
    FParentFontname = v;
    TreeChanged();
  }
  const TMathFontName& Fontname() const { return FFontname; }
  bool ParentAlign() const { return FParentAlign; }
  void SetParentAlign(bool v) { FParentAlign = v; }
  TAtomAlign Align() const { return FAlign; }
  void SetAlign(TAtomAlign v) { FAlign = v; }
  bool DefaultSize() const { return FDefaultSize; }
  void SetDefaultSize(bool v) { FDefaultSize = v; }
  const std::u16string& GetHyperlink() const { return FRare ? FRare->Hyperlink : sNoText; }
  const std::u16string& GetTooltip() const { return FRare ? FRare->Tooltip : sNoText; }
  const std::u16string& GetStatusLine() const { return FRare ? FRare->StatusLine : sNoText; }

  // ---- root properties (effective values) ----
  virtual TMathStyle GetStyle() const;
  virtual TMathStyle GetChildStyle(const TMathAtom* AChild) const;
  virtual TColor GetColor() const;
  // The effective background; ANone says there is none (the result is then clNone).
  virtual TColor GetBackground(bool& ANone) const;
  virtual TAtomAlign GetAlign() const;
  virtual TMathLimitsPosition GetLimitsPosition() const;
  virtual TMathLimitsPosition GetStaticLimitsPosition() const;
  TMathFontName GetFontname(std::u16string_view ADefaultFontname) const;
  // The nearest atom on the way to the root, this one included, with a font of its own;
  // nullptr when the equation's font applies.
  const TMathAtom* FontOwner() const;
  void SetFontname(std::u16string_view AFontname);
  TMathSize GetAtomSize() const;
  TMathSizeEx GetAtomSizeEx() const;
  // The text colour, or the link colour for an atom with a link.
  bool GetParentColorEx() const;
  void SetParentColorEx(bool v);
  TColor GetColorEx() const;
  void SetColorEx(TColor v);

  // ---- link, tool tip, status line ----
  void SetHyperlink(std::u16string_view AHyperlink);
  void SetTooltip(std::u16string_view ATooltip);
  void SetStatusLine(std::u16string_view AStatusLine);
  // Frees the old formula tool tip and stores AAtom (nullptr clears the flag).
  void AddTooltipMath(std::unique_ptr<TMathAtom> AAtom);
  // The same without touching the property flags (the stream reader sets them itself).
  void AddTooltipMathEx(std::unique_ptr<TMathAtom> AAtom);
  // The nearest link, status line or tool tip on the way from this atom to the root.
  bool IsHyperlink(std::u16string& AHyperlink) const;
  bool IsStatusLine(std::u16string& AStatusLine) const;
  bool IsTooltip(std::u16string& ATooltip, TMathAtom*& ATooltipMath) const;

  // ---- generic access by property ----
  virtual void GetRootProperty(TMathAtomRootProperty AProperty, bool& AUseParent, TBytes& AValue) const;
  // The flag that GetRootProperty reports, without building the value.
  bool InheritsRootProperty(TMathAtomRootProperty AProperty) const;
  // Takes ASource's flag and own value of AProperty: GetRootProperty on ASource followed by
  // SetRootProperty here with both parts, without the byte image where the value is plain.
  void CopyRootProperty(const TMathAtom& ASource, TMathAtomRootProperty AProperty);
  virtual void SetRootProperty(TMathAtomRootProperty AProperty, bool AUseParent, TRootPropertyParts AParts,
                               const TBytes& AValue);
  virtual bool HasSimpleProperty(TMathAtomSimpleProperty AProperty) const;
  virtual void GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const;
  virtual void SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue);

  // ---- comparison and merging ----
  void MergeRootPropertiesInfo(bool AFirst, TMathAtomRootPropertiesInfo& AInfo) const;
  bool StyleDiffers(bool AParent, TMathStyle AValue) const;
  bool AlignDiffers(bool AParent, TAtomAlign AValue) const;
  bool ColorDiffers(bool AParent, TColor AValue) const;
  bool HyperlinkColorDiffers(bool AParent, TColor AValue) const;
  bool BackgroundDiffers(bool AParent, TColor AValue) const;
  bool FontnameDiffers(bool AParent, std::u16string_view AValue) const;
  bool SizeDiffers(bool ADefaultSize, TMathSize ASize, const TMathSizeEx& ASizeEx) const;
  void TransferRootProperties(TMathAtom& AAtom) const;
  void TransferRootPropertiesToAtoms(std::span<TMathAtom* const> AAtoms) const;
  void TransferRootPropertiesToAtoms(const TMathAtomArray& AAtoms) const;

  // ---- variants, sizes, colours, delimiters ----
  virtual TMathVariant GetVariant() const { return TMathVariant::mvDefault; }
  virtual TMathVariant GetDefVariant() const { return TMathVariant::mvNormal; }
  virtual void SetVariant(TMathVariant AVariant);
  virtual void TrySetVariant(TMathVariant AVariant, bool ACombine);
  virtual void SetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx);
  virtual void TrySetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx);
  virtual void SetStretch(TMathStretchType) {}
  virtual void SetLineColor(TColor AColor);
  virtual bool GetLineColorAsTextColor() const { return true; }
  virtual TColor GetLineColor() const { return 0; }
  virtual void SetStretchDelimiter(TDelimiterClass ADelimiterClass) { FDelimiterClass = ADelimiterClass; }
  virtual void SetMatchDelimiter(TDelimiterClass ADelimiterClass) { FDelimiterClass = ADelimiterClass; }
  // The base keeps only the delimiter class; operators and fences also keep the sizing.
  virtual void SetCustomSizeDelimiter(TOperatorSize, const TTeXSize&, TDelimiterClass ADelimiterClass) {
    FDelimiterClass = ADelimiterClass;
  }
  virtual void SetBreakProp(TLineBreakType, TLineBreakStyle, int32_t) {}
  // An OMML script-level step (-2..2): 0 inherits the style, any other step sets the owner's
  // style for this atom (or the display / text style at a root) moved by the step.
  void SetOMMLStyleDifference(int8_t AStyleChange, bool AIsDisplayStyle);

  // ---- kind queries ----
  virtual bool CanSplit() const { return false; }
  // A new list of one-character copies carrying the properties and scripts (owner AOwner);
  // nullptr for kinds that cannot split.
  virtual std::unique_ptr<TMathAtom> SplitToList(TMathAtom* AOwner);
  // One-character copies without scripts; the base leaves the array empty.
  virtual void SplitToArray(TMathAtomArray& AAtoms);
  virtual bool CanToggle() const { return false; }
  virtual bool Toggle() { return false; }
  // The atom's class as a whole (ASide 0), at its left edge (1) or its right edge (2).
  virtual TMathAtomClass GetAtomClass(int ASide) const;
  virtual void ResetStyle();
  virtual bool IsOpClass() const { return false; }
  virtual bool IsLeaf() const { return false; }
  virtual bool IsWordPart() const { return false; }
  virtual bool IsPlaceholder() const { return false; }
  virtual bool IsAtomList() const { return false; }
  virtual bool IsBreakAlignOperator() const { return false; }
  // A forced line break: its break style and align-at number.
  virtual bool IsNewLine(const TCustomEquationProperties* AProperties, TLineBreakStyle& ABreakStyle,
                         int32_t& AAlignAt) const;
  // A permitted automatic break and its break style.
  virtual bool CanAutoBreak(const TCustomEquationProperties* AProperties, TLineBreakStyle& ABreakStyle) const;
  virtual bool IsConvertLatex() const { return false; }
  virtual std::u16string GetBaseText() const { return {}; }
  virtual void SetBaseText(std::u16string_view) {}
  virtual uint32_t GetCharCode() const { return 0; }
  virtual bool CanExtractBase() const { return false; }
  // The content that can take the atom's place (still owned by this atom), or nullptr.
  virtual TMathAtom* GetExtractBase(bool& AIsChild) const;
  // For an atom whose content is several parts (the items of a fence, the alternatives of a
  // toggle or choice): a new row of copies of them that can take the atom's place, owned by
  // the caller; nullptr for every other atom, whose content GetExtractBase gives.
  virtual std::unique_ptr<TMathAtom> CreateExtractBase() const { return nullptr; }
  // Position of the child that contains AAtom / of the direct child AAtom, as the slot that
  // holds it reports it; (-1, -1) for none and for the scripts.
  virtual TMathChildPos FindChildPos(const TMathAtom* AAtom) const;
  virtual TMathChildPos GetChildPos(const TMathAtom* AAtom) const;

  // ---- scripts ----
  void AddSuperscript(std::unique_ptr<TMathAtom> AAtom);
  void AddSubscript(std::unique_ptr<TMathAtom> AAtom);
  void AddPreSuperscript(std::unique_ptr<TMathAtom> AAtom);
  void AddPreSubscript(std::unique_ptr<TMathAtom> AAtom);
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplaceSuperscript(std::unique_ptr<TMathAtom> AAtom);
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplaceSubscript(std::unique_ptr<TMathAtom> AAtom);
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplacePreSuperscript(std::unique_ptr<TMathAtom> AAtom);
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplacePreSubscript(std::unique_ptr<TMathAtom> AAtom);
  [[nodiscard]] std::unique_ptr<TMathAtom> RemoveSuperscript();
  [[nodiscard]] std::unique_ptr<TMathAtom> RemoveSubscript();
  [[nodiscard]] std::unique_ptr<TMathAtom> RemovePreSuperscript();
  [[nodiscard]] std::unique_ptr<TMathAtom> RemovePreSubscript();
  void ClearScripts();
  void SwapScripts();
  // Moves each script of AAtom whose slot is in ASlots (one bit a slot: superscript 1,
  // subscript 2, pre-superscript 4, pre-subscript 8) into the same slot here and empties
  // AAtom's slot; returns the slots it moved.
  static constexpr uint8_t kAllScriptSlots = 0x0F;
  uint8_t SetScriptsFrom(TMathAtom* AAtom, uint8_t ASlots = kAllScriptSlots);
  // The slots that hold a script, in the bits of SetScriptsFrom.
  uint8_t ScriptSlots() const;
  bool HaveScripts() const;
  bool HavePostScripts() const;
  bool HavePreScripts() const;
  int CountScripts() const;

  // ---- children ----
  virtual bool HaveChild(TMathChildType AChildType, int32_t AIndex) const;
  virtual TMathAtom* GetChild(TMathChildType AChildType, int32_t AIndex) const;
  // Puts AAtom into the slot (the old child is freed) and returns true; a slot the kind does
  // not have refuses and leaves AAtom with the caller.
  virtual bool AddChild(TMathChildType AChildType, int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom);
  [[nodiscard]] virtual std::unique_ptr<TMathAtom> RemoveChild(TMathChildType AChildType, int32_t AIndex);
  virtual int32_t GetChildCount(TMathChildType AChildType) const;
  // Gives the slot that holds AAtom to ANewAtom (taken from the argument) and returns the
  // detached AAtom; nullptr, with ANewAtom untouched, when no slot holds AAtom or a child slot
  // refuses ANewAtom (CanTakeChild). Handing it the atom already in the slot changes nothing.
  [[nodiscard]] virtual std::unique_ptr<TMathAtom> ReplaceAtom(TMathAtom* AAtom, std::unique_ptr<TMathAtom>& ANewAtom);

  // ---- tree queries ----
  bool IsRoot() const { return FOwner == nullptr; }
  // AAtom is this atom or lies below it.
  bool IsOwner(const TMathAtom* AAtom) const {
    for (const TMathAtom* a = AAtom; a; a = a->FOwner)
      if (a == this) return true;
    return false;
  }
  bool IsInList() const;
  // The owner chain from the root down to this atom.
  std::vector<TMathAtom*> GetOwners();
  TMathAtom* GetTopToggle();
  // True when the direct owner decides whether the placeholders it holds are shown (a
  // matrix), with that decision in AShow; the placeholder atom asks it.
  bool GetMatrixPlaceholdersVisible(bool& AShow) const;
  // A container that decides whether the placeholders it holds directly are shown answers
  // true with its setting in AShow; the base decides nothing.
  virtual bool GetChildPlaceholdersVisible(bool& AShow) const;

  // ---- iteration ----
  // The one child hook of a container: visits the slots that own the atom's children other
  // than the scripts (items, parts, branches, cells), empty ones included, in the kind's
  // order, until AProc returns true; returns whether it stopped. The base has none. From it
  // the base implements, for every container: ForEachChild, ReplaceAtom, FindChildPos,
  // GetChildPos, InitViewInfo, InitEditInfo, Normalize and the copy of the children in
  // DoAssign; the view info base passes offsets, moves and hit tests through it. A slot's
  // child is owned by this atom (its FOwner is this atom), wherever the slot sits.
  virtual bool ForEachChildSlot(TMathChildSlotProc AProc);
  // Visits the children (the filled slots of ForEachChildSlot) in the kind's order until AProc
  // returns true; returns whether it stopped. The walks below and the operations passed down
  // the tree (ResetStyle, FreeInfos, SetVariant, TrySetVariant, SetAtomSize, TrySetAtomSize,
  // SetLineColor) reach the children through it, after the atom's own work and its scripts.
  bool ForEachChild(TMathChildProc AProc);
  // Appends every descendant (not the atom itself): each child followed by its descendants,
  // then the scripts'.
  virtual void CollectAtoms(std::vector<TMathAtom*>& AList);
  // Pre-order (the atom, its scripts, its children); stops at the first callback that returns
  // true, and returns true then.
  virtual bool IterateAtoms(const TIterateAtomsProc& AProc);
  // Post-order (the children, the scripts, the atom); stops at the first callback that returns
  // true.
  virtual bool IterateAtomsBottomUp(const TIterateAtomsProc& AProc);

  // ---- view and edit infos ----
  TCustomMathViewInfo* GetViewInfo();
  TCustomMathEditInfo* GetEditInfo();
  bool HasViewInfo() const { return FViewInfo != nullptr; }
  bool HasEditInfo() const { return FEditInfo != nullptr; }
  // Creates the view info if missing and prepares it for a layout, then the scripts'
  // (superscript, subscript, pre-superscript, pre-subscript), then the children's.
  virtual void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams);
  // The children's edit infos first, then the scripts', then this atom's (created if
  // missing): a holder's stop count sums its children's.
  virtual void InitEditInfo(const TEquationLayoutInfo& ALayoutInfo);
  virtual void FreeInfos();

  // ---- normalisation ----
  // The scripts, then every child slot as it asks (TMathChildSlotInfo::Normalize); kinds add
  // their own tidying.
  virtual void Normalize(bool AFindFenced);
  // Takes a child and gives back its normal form: an empty list becomes a placeholder that
  // carries the list's scripts, a splittable atom becomes its list of characters; the result
  // is normalised. Ownership passes through.
  std::unique_ptr<TMathAtom> NormalizeChild(std::unique_ptr<TMathAtom> AChild, bool AFindFenced);
  // A missing child becomes a new placeholder; otherwise NormalizeChild.
  std::unique_ptr<TMathAtom> NormalizeChildOrPlaceholder(std::unique_ptr<TMathAtom> AChild, bool AFindFenced);

  // Still to come: the matrix queries.

  // ---- export (the shared writers and property states: atoms/atom_export.h) ----
  // Each kind writes only its body (the Base* hooks); the To* writers wrap it with the
  // scripts, pre-scripts, background, link, tool tip and status line. Every text that comes
  // from data is escaped for its output (EscapeLatexText, EscapeXmlText).
  //
  // LaTeX in a dialect. Defines collects definitions (colours, commands), Packages the
  // packages of the classic dialect. NeedGroupBraces asks for one TeX group; a kind braces
  // its own body when asked.
  virtual std::u16string ToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                 TMathStringList& Defines, TMathStringList& Packages) const;
  virtual std::u16string BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                     TMathStringList& Defines, TMathStringList& Packages) const;
  // Puts the LaTeX of the atom's scripts (AScripts) into its body's text ABody in a dialect
  // where they do not simply follow it (a body whose last character takes the scripts);
  // false leaves both as they are.
  virtual bool PlaceLatexScripts(std::u16string&, std::u16string_view, TLatexCompartibleMode) const {
    return false;
  }
  // The native delimiter command of the atom's delimiter class ("\left"...), with a blank
  // after it when AAddSpace; empty for no class.
  std::u16string GetLatexDelimiterPrefix(bool AAddSpace) const;
  // The same as ToLatex with group braces asked for, but without the outer braces that
  // ToLatex puts around a wrapped body (an item of a row or a matrix line).
  std::u16string ToLatexInList(TLatexCompartibleMode CompartibleMode, TMathStringList& Defines,
                               TMathStringList& Packages) const;
  // MathML, classic or office flavour. ANeedGroupInRow asks for one element; AWithHref asks
  // the body to put GetMathMLHrefAttr on its outer element.
  std::u16string ToMathML(bool ANeedGroupInRow, bool AOfficeStyle) const;
  // The body, and below the atom with its wrappers, written with the state AWriter of the
  // export under way (made by ToMathML and the documents' writers).
  virtual std::u16string BaseToMathML(bool ANeedGroupInRow, TMathMLWriter& AWriter, bool AWithHref) const;
  // The same appended to AOut. Kinds that hold rows write their parts into AOut themselves, so
  // that a formula nested deep is not copied once more at every level.
  virtual void AppendMathML(std::u16string& AOut, bool ANeedGroupInRow, TMathMLWriter& AWriter) const;
  virtual void AppendBaseMathML(std::u16string& AOut, bool ANeedGroupInRow, TMathMLWriter& AWriter,
                                bool AWithHref) const;
  // ' href="..."' for an atom with a link, else empty.
  std::u16string GetMathMLHrefAttr() const;
  // OMML. AInsideOMathArg: the atom is a whole OMML argument of its holder; ATopAtom: the
  // run properties carry the font size; ADefaultFontname is the font of the holder.
  std::u16string ToOMML(TOMMLDocumentWriterHelper* AHelper, bool AInsideOMathArg, bool ATopAtom,
                        std::u16string_view ADefaultFontname, int32_t AFontsizeDouble) const;
  // The same written with the state AOMML of the export under way.
  std::u16string ToOMML(TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom, std::u16string_view ADefaultFontname,
                        int32_t AFontsizeDouble) const;
  // The base writes one run of GetOMMLText (with its break and align mark), or nothing.
  virtual std::u16string BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                    std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                    bool AOmitWordRunProperties) const;
  // The same appended to AOut; kinds that hold rows write their parts into AOut themselves.
  virtual void AppendOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                          std::u16string_view ADefaultFontname, int32_t AFontsizeDouble) const;
  virtual void AppendBaseOMML(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                              std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                              bool AOmitWordRunProperties) const;
  // The atom's run properties; kinds with an alphabet add it through SetOMMLVariant.
  virtual TOMMLRunProperties GetOMMLRunProperties() const;
  // A plain run that the row writer may merge with its neighbours.
  virtual bool IsOMMLRun() const { return false; }
  // A forced line break, with its align-at number.
  virtual bool GetOMMLBreak(int32_t& AAlignAt) const;
  virtual bool IsOMMLAlignPoint() const { return false; }
  // The run text (also the character of a delimiter).
  virtual std::u16string GetOMMLText() const { return {}; }
  virtual TOMMLDelimiter GetOMMLDelimiter() const { return TOMMLDelimiter::odNone; }
  // AText inside the atom's w:hyperlink element (anchor or relationship id, tool tip); AText
  // unchanged for an atom without a link.
  std::u16string WrapOMMLHyperlink(TOMMLWriter& AOMML, std::u16string AText) const;
  // Plain text: pre-superscript, pre-subscript, body, superscript, subscript.
  virtual std::u16string ToText() const;
  virtual std::u16string BaseToText() const;
  // Sets the alphabet that an OMML script and style pair stands for (mvDefault when it is
  // the kind's default).
  void SetOMMLScriptStyle(TOMMLSciptType AScriptType, TOMMLStyleType AStyleType);
  // The atom's own tool tip, text or formula; a text tool tip wins when a stream set both
  // flags, as it does for IsTooltip.
  bool HasOwnTextTooltip() const;
  bool HasOwnMathTooltip() const;
  // The atom's own link is in force (the flag is set and the link is not empty).
  bool HasOwnHyperlink() const;

  // ---- native stream data (atom records: atoms/atom_stream.h) ----
  virtual void StoreData(TMathWriter& AWriter) const;
  virtual uint16_t LoadData(TMathReader& AReader);
  virtual size_t SizeOfData() const;

 protected:
  // Copies the source's fields, and its children slot by slot when the source has the same
  // child slots (as many, at the same positions); the kind base adds a kind's fields record,
  // and kinds with other parts override it and call it first. ASource is never this atom nor inside it.
  virtual void DoAssign(const TMathAtom& ASource);
  // The parts of DoAssign every atom has: the scripts, the look, the extras.
  void AssignOwnParts(const TMathAtom& ASource);
  // The view and edit infos drop their layout (after the atom took a copy).
  void ForgetLayout();

  // Whether a child slot takes ANewAtom in ReplaceAtom (the atom in the slot is another one);
  // the base takes anything, nullptr included.
  virtual bool CanTakeChild(const TMathAtom* ANewAtom) const;
  // The atom's own view info and the scripts' (the first half of InitViewInfo), for kinds
  // that lay out only some of their children.
  void InitOwnViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams);

  // A new placeholder atom owned by this atom, or nullptr while no placeholder kind is
  // registered.
  std::unique_ptr<TMathAtom> NewPlaceholder();

  // CollectAtoms for the scripts alone (subscript, superscript, pre-subscript, pre-superscript),
  // for kinds that collect their children in an order of their own.
  void CollectScriptAtoms(std::vector<TMathAtom*>& AList);

  // Puts AAtom into a slot owned by this atom; the old occupant is freed.
  void AddToSlot(std::unique_ptr<TMathAtom>& ASlot, std::unique_ptr<TMathAtom> AAtom);
  // Puts AAtom into a slot owned by this atom and returns the detached old occupant.
  std::unique_ptr<TMathAtom> ReplaceInSlot(std::unique_ptr<TMathAtom>& ASlot, std::unique_ptr<TMathAtom> AAtom);
  // Empties a slot and returns the detached occupant.
  static std::unique_ptr<TMathAtom> RemoveFromSlot(std::unique_ptr<TMathAtom>& ASlot);
  // Makes this atom the owner of a freshly adopted child. A style or font owner the child or its
  // children remembered was that of their old place: the stamp moves, and they are found again
  // from the new one.
  void Adopt(TMathAtom* AAtom) {
    if (AAtom) AAtom->FOwner = this;
    TreeChanged();
  }
  static void Detach(TMathAtom* AAtom) {
    if (AAtom) AAtom->FOwner = nullptr;
    TreeChanged();
  }
  // Every change of an owner link or of a font of its own makes the remembered font owners
  // (FontOwner) and inherited styles (GetStyle) of all atoms out of date. One stamp for all
  // trees: moving it costs nothing whatever the size of what moved.
  static void TreeChanged() {
    if (sTreeCacheFilled.load(std::memory_order_relaxed)) TreeStampMoved();
  }
  static uint64_t TreeStamp();
  static void TreeCacheFilled();

  // ForEachChildSlot for the const members that only read the slots.
  bool ForEachSlotOf(TMathChildSlotProc AProc) const;
  // The children of ASource copied into the same slots here, when ASource has the same child
  // slots (the same kind); otherwise nothing is copied.
  void AssignChildSlots(const TMathAtom& ASource);

  // The slot of a script child type, else the child slot that carries the type; nullptr for
  // none.
  std::unique_ptr<TMathAtom>* SlotOfType(TMathChildType AChildType);

  TMathAtom* FOwner;
  bool FAlignScripts = false;
  bool FSamePreAlign = true;
  bool FParentStyle = true;
  // Cache: FStyle holds the inherited style as found while the trees stood at FStyleStamp
  // (0: not found since the last ResetStyle).
  mutable uint64_t FStyleStamp = 0;
  // The own style, or the cached inherited one.
  mutable TMathStyle FStyle = TMathStyle::msDisplayStyle;
  bool FParentAlign = true;
  TAtomAlign FAlign = TAtomAlign::aaDefault;
  TMathLimitsPosition FLimits = TMathLimitsPosition::mlpDefault;
  bool FParentColor = true;
  TColor FColor = 0;
  bool FParentHyperlinkColor = true;
  TColor FHyperlinkColor = 0xFF0000;
  bool FParentBackground = true;
  TColor FBackground = clNone;
  bool FParentFontname = true;
  TMathFontName FFontname;
  // Cache: FFontOwner is FontOwner() as found while the trees stood at FFontOwnerStamp.
  mutable uint64_t FFontOwnerStamp = 0;
  mutable const TMathAtom* FFontOwner = nullptr;
  TDelimiterClass FDelimiterClass = TDelimiterClass::dcNotDefine;
  bool FDefaultSize = true;
  TMathSize FAtomSize = TMathSize::msNormal;
  TMathSizeEx FAtomSizeEx = TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm);
  TMathAtomProperties FProperties;

  // The link, tool tip and status line texts and the formula tool tip, which few atoms have:
  // kept apart, made when one of them is first set, so that the many atoms without them are
  // made, freed and copied without them.
  struct TRareFields {
    std::u16string Hyperlink;
    std::u16string Tooltip;
    std::u16string StatusLine;
    // The formula tool tip: owned, outside the tree (a root of its own).
    std::unique_ptr<TMathAtom> TooltipMath;
  };
  // The block, made if missing.
  TRareFields& Rare() {
    if (!FRare) FRare = std::make_unique<TRareFields>();
    return *FRare;
  }
  // Takes the formula tool tip out (nullptr for none), leaving the property flags as they are.
  std::unique_ptr<TMathAtom> TakeTooltipMath() { return FRare ? std::move(FRare->TooltipMath) : nullptr; }

  // The owned atoms and infos go last, in the reverse of the order in which they are freed
  // (members go from the last one up): the infos first, as they may still look at the atom
  // and its scripts, then the scripts, then the rare fields with the formula tool tip.
  std::unique_ptr<TRareFields> FRare;
  std::unique_ptr<TMathAtom> FPreSubscript;
  std::unique_ptr<TMathAtom> FPreSuperscript;
  std::unique_ptr<TMathAtom> FSubscript;
  std::unique_ptr<TMathAtom> FSuperscript;
  std::unique_ptr<TCustomMathEditInfo> FEditInfo;
  std::unique_ptr<TCustomMathViewInfo> FViewInfo;

 private:
  // Whether a font owner or style has been remembered since the stamp last moved: while none is
  // (as while a formula is read or built) a change costs no more than a look at the flag.
  static inline std::atomic<bool> sTreeCacheFilled{false};
  // What the text getters give for an atom without the rare fields.
  static const std::u16string sNoText;
  // Moves the stamp on and clears the flag.
  static void TreeStampMoved();
  // The effective text colour (ALink false) or link colour (ALink true) seen from AFrom.
  static TColor ResolveColor(const TMathAtom* AFrom, bool ALink);
  // Calls AFunc on the superscript, subscript, pre-superscript and pre-subscript, then on
  // every child: the way an operation passed down the tree reaches the atoms below.
  template <typename F>
  void PassDown(F&& AFunc) {
    for (auto* slot : {&FSuperscript, &FSubscript, &FPreSuperscript, &FPreSubscript})
      if (*slot) AFunc(**slot);
    ForEachChild([&AFunc](TMathAtom& AChild) {
      AFunc(AChild);
      return false;
    });
  }
};

inline const std::u16string TMathAtom::sNoText{};

// ForEachChildSlot helper for a row of item slots: AProc on each slot in order with its index
// as X, until it returns true; true when it stopped.
inline bool VisitItemSlots(std::span<std::unique_ptr<TMathAtom>> AItems, TMathSlotNormalize ANormalize,
                           TMathChildSlotProc AProc) {
  for (size_t i = 0; i < AItems.size(); ++i)
    if (AProc(AItems[i], {{static_cast<int32_t>(i)}, ANormalize})) return true;
  return false;
}

// A factory for the atom-class table: a new default atom of kind T.
template <typename T>
std::unique_ptr<TMathAtom> CreateAtomOfKind(TMathAtom* AOwner) {
  return std::make_unique<T>(AOwner);
}

}  // namespace formulant
