// The three leaf kinds drawn as characters of the math font and nothing else: a run of digits
// (number, "num"), one ordinary symbol ("ord") and one letter with a math alphabet ("alp").
// Also the variant rules that the number, letter, named-function and text kinds share.
//
// Fields, variants, properties, splitting, copying and the native records here; the writers
// (LaTeX, MathML, OMML runs, plain text) in char_atoms_export.cpp; each kind's view info
// builds one drawing record of its character or digits (char_atoms_layout.*).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/math_atom.h"

namespace formulant {

// ---- shared variant rules ----

// The effective variant of an upright kind: mvDefault is mvNormal, mvDefaultBold is mvBold,
// every other stored variant stands for itself.
TMathVariant ResolveUprightVariant(TMathVariant AStored);

// The stored variant after TrySetVariant(AVariant, ACombine). An unset (mvDefault) variant
// takes AVariant, except that AVariant equal to AKeepDefault leaves it unset (a letter that is
// italic anyway stays mvDefault when asked for italic); a set variant is combined with
// AVariant only with ACombine, and stays otherwise.
TMathVariant TryCombineVariant(TMathVariant AStored, TMathVariant AVariant, bool ACombine,
                               std::optional<TMathVariant> AKeepDefault);

// ---- shared writer helpers ----

// The text with every unpaired surrogate replaced by U+FFFD.
std::u16string WritableText(std::u16string_view AText);
// The text of one code point: empty for 0, U+FFFD for a surrogate or a value past U+10FFFF.
std::u16string CodePointText(uint32_t ACode);
// A text set as it is in math mode: ASCII characters that LaTeX treats specially (and
// controls) are written as symbols of the dialect (a command name followed by a blank when it
// ends in a letter), every other character as itself.
std::u16string LatexLiteralText(std::u16string_view AText, TLatexCompartibleMode AMode, TMathStringList& APackages);
// The end of a leaf body: natively the atom's delimiter command ("\left"...) in front, with
// a blank when the body begins with a Latin letter; then the group braces when asked for.
std::u16string FinishLeafLatex(const TMathAtom& AAtom, std::u16string ABody, TLatexCompartibleMode AMode,
                               bool ANeedGroupBraces);

// ---- shared layout helpers ----

// A drawing record of one character / of a text in the font, style and size of the view
// info's atom. AShapeDtls asks for the dotless forms of an accent base.
std::unique_ptr<TMathDrawInfo> CreateAtomDrawInfoByChar(const TCustomMathViewInfo& AView,
                                                        const TEquationLayoutInfo& ALayoutInfo, uint32_t AChar,
                                                        bool AShapeDtls);
std::unique_ptr<TMathDrawInfo> CreateAtomDrawInfoByString(const TCustomMathViewInfo& AView,
                                                          const TEquationLayoutInfo& ALayoutInfo,
                                                          std::u16string_view AText, bool AShapeDtls);

// The pixel size a delimiter or large operator is stretched to, for a box reaching
// AAbove above and ABelow below the baseline centred on the math axis AAxis: twice the
// larger half, computed without overflow and kept within what any page can show.
int32_t SymmetricStretchSize(int32_t AAbove, int32_t ABelow, int32_t AAxis);
// The sum of a target's height and depth, without overflow and within the same limit.
int32_t StretchTotal(int32_t AHeight, int32_t ADepth);

// ---- number ----

// The number's own fields, copied whole by Assign.
struct TMathNumberFields {
  std::u16string FNumber;
  TMathVariant FVariant = TMathVariant::mvDefault;
};

class TMathNumberAtom : public TMathAtomOfKind<TMathNumberAtom, TMathAtom, TMathNumberFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"num";

  using TMathAtomOfKind::TMathAtomOfKind;
  static std::unique_ptr<TMathNumberAtom> CreateAtom(TMathAtom* AOwner, std::u16string_view ANumber,
                                                     TMathVariant AVariant);
  // A number of the one code point ANumber.
  static std::unique_ptr<TMathNumberAtom> CreateAtomChar(TMathAtom* AOwner, uint32_t ANumber, TMathVariant AVariant);

  const std::u16string& Number() const { return FNumber; }
  void SetNumber(std::u16string_view v) { FNumber = v; }
  // The stored variant (mvDefault: upright).
  TMathVariant StoredVariant() const { return FVariant; }

  FORMULANT_ATOM_INFOS();

  // More than one code point.
  bool CanSplit() const override;
  // A list owned by AOwner that takes over the number's root properties, extras and scripts
  // and holds one number per code point (with the number's variant, inheriting the rest);
  // nullptr when the number cannot split. The number is left without scripts and look.
  std::unique_ptr<TMathAtom> SplitToList(TMathAtom* AOwner) override;
  // One number per code point, each with the number's variant and root properties but no
  // scripts and no owner.
  void SplitToArray(TMathAtomArray& AAtoms) override;

  TMathAtomClass GetAtomClass(int ASide) const override;
  bool IsLeaf() const override { return true; }
  bool IsWordPart() const override { return true; }
  // The digits, read and replaced by the editor.
  std::u16string GetBaseText() const override { return FNumber; }
  void SetBaseText(std::u16string_view AText) override { FNumber = AText; }
  // The one code point the number stands for, with its variant; 0 for an empty number and for
  // a number of several code points.
  uint32_t GetCharCode() const override;

  TMathVariant GetVariant() const override;
  void SetVariant(TMathVariant AVariant) override;
  void TrySetVariant(TMathVariant AVariant, bool ACombine) override;

  // mspChar (4 bytes, only while the number is one UTF-16 unit; setting it replaces the
  // number by that code point) and mspVariant (1 byte, the stored variant).
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // ---- writers ----
  FORMULANT_ATOM_LATEX_WRITER();
  FORMULANT_ATOM_MATHML_WRITER(); FORMULANT_ATOM_MATHML_APPENDER(); FORMULANT_ATOM_OMML_APPENDER();
  // The alphabet goes into the run properties (upright by default).
  TOMMLRunProperties GetOMMLRunProperties() const override;
  bool IsOMMLRun() const override { return !HaveScripts(); }
  std::u16string GetOMMLText() const override;
  FORMULANT_ATOM_TEXT_WRITER();

  // Base data, then the number (String value) and the variant (1 raw byte).
  FORMULANT_ATOM_STORED_DATA();

 private:
  // A copy of this number (properties, no scripts, no owner) holding the text ADigit.
  std::unique_ptr<TMathNumberAtom> CopyWithDigit(std::u16string_view ADigit) const;
};

// ---- ordinary symbol ----

// The ordinary atom's own fields, copied whole by Assign.
struct TMathOrdinaryFields {
  uint32_t FValue = 0;
};

class TMathOrdinaryAtom : public TMathAtomOfKind<TMathOrdinaryAtom, TMathAtom, TMathOrdinaryFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"ord";

  using TMathAtomOfKind::TMathAtomOfKind;
  static std::unique_ptr<TMathOrdinaryAtom> CreateAtom(TMathAtom* AOwner, uint32_t AValue);

  // One Unicode scalar value.
  uint32_t Value() const { return FValue; }
  void SetValue(uint32_t v) { FValue = v; }

  FORMULANT_ATOM_INFOS();

  TMathAtomClass GetAtomClass(int ASide) const override;
  bool IsLeaf() const override { return true; }
  bool IsWordPart() const override { return true; }
  uint32_t GetCharCode() const override { return FValue; }

  // mspChar: the 4 bytes of the code point.
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // ---- writers ----
  FORMULANT_ATOM_LATEX_WRITER();
  FORMULANT_ATOM_MATHML_WRITER(); FORMULANT_ATOM_MATHML_APPENDER(); FORMULANT_ATOM_OMML_APPENDER();
  bool IsOMMLRun() const override { return !HaveScripts(); }
  std::u16string GetOMMLText() const override;
  FORMULANT_ATOM_TEXT_WRITER();

  // Base data, then the code point (4 raw bytes).
  FORMULANT_ATOM_STORED_DATA();
};

// ---- letter ----

// The alpha atom's own fields, copied whole by Assign.
struct TMathAlphaFields {
  uint32_t FValue = 0;
  TMathVariant FVariant = TMathVariant::mvDefault;
};

class TMathAlphaAtom : public TMathAtomOfKind<TMathAlphaAtom, TMathAtom, TMathAlphaFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"alp";

  using TMathAtomOfKind::TMathAtomOfKind;
  static std::unique_ptr<TMathAlphaAtom> CreateAtom(TMathAtom* AOwner, uint32_t AValue, TMathVariant AVariant);

  // The base letter, without its variant.
  uint32_t Value() const { return FValue; }
  void SetValue(uint32_t v) { FValue = v; }
  TMathVariant StoredVariant() const { return FVariant; }

  FORMULANT_ATOM_INFOS();

  TMathAtomClass GetAtomClass(int ASide) const override;
  bool IsLeaf() const override { return true; }
  bool IsWordPart() const override { return true; }
  // The letter with its effective variant applied.
  uint32_t GetCharCode() const override;

  // mvDefault is the letter's default alphabet (italic for Latin and small Greek letters),
  // mvDefaultBold that alphabet in bold.
  TMathVariant GetVariant() const override;
  TMathVariant GetDefVariant() const override;
  void SetVariant(TMathVariant AVariant) override;
  void TrySetVariant(TMathVariant AVariant, bool ACombine) override;

  // mspChar (4 bytes, the base letter) and mspVariant (1 byte, the stored variant).
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // ---- writers ----
  FORMULANT_ATOM_LATEX_WRITER();
  FORMULANT_ATOM_MATHML_WRITER();
  FORMULANT_ATOM_MATHML_APPENDER(); FORMULANT_ATOM_OMML_APPENDER();
  // The alphabet goes into the run properties (italic for letters by default).
  TOMMLRunProperties GetOMMLRunProperties() const override;
  bool IsOMMLRun() const override { return !HaveScripts(); }
  std::u16string GetOMMLText() const override;
  FORMULANT_ATOM_TEXT_WRITER();

  // Base data, then the code point (4 raw bytes) and the variant (1 raw byte).
  FORMULANT_ATOM_STORED_DATA();
};

// ---- byte forms shared by the character kinds ----

// A code point from property bytes (4 bytes, little-endian); surrogates and values past
// U+10FFFF raise EMathDebugException.
uint32_t BytesToCodePoint(const TBytes& AValue);
inline TBytes CodePointToBytes(uint32_t ACode) { return Int32ToBytes(static_cast<int32_t>(ACode)); }

}  // namespace formulant
