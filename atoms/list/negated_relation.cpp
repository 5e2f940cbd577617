// Relations, and characters Unicode negates, with a slash laid over them, written as one
// character.
#include "atoms/list/negated_relation.h"

#include <algorithm>
#include <type_traits>

#include "atoms/core/atom_export.h"
#include "atoms/core/export_omml.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/list/math_list.h"
#include "atoms/list/office_operands.h"
#include "atoms/list/overlay_spacing.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/text/utf16.h"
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

// The marks of AOverlays slashes put after the character of the element written from AStart
// on, inside it; AStyled, when not 0, takes the place of the character AChar written there.
void AppendSlashMarks(std::u16string& AOut, size_t AStart, uint32_t AOverlays, uint32_t AChar = 0,
                      uint32_t AStyled = 0) {
  const size_t at = AOut.rfind(u"</"sv);
  if (at == std::u16string::npos || at < AStart) return;
  std::u16string marks;
  for (uint32_t k = 0; k < AOverlays; ++k) AppendXmlChar(marks, kSolidusOverlay);
  AOut.insert(at, marks);
  if (AStyled == 0) return;
  std::u16string plain;
  AppendXmlChar(plain, AChar);
  if (at >= AStart + plain.size() && AOut.compare(at - plain.size(), plain.size(), plain) == 0 &&
      AOut[at - plain.size() - 1] == u'>') {
    std::u16string styled;
    AppendXmlChar(styled, AStyled);
    AOut.replace(at - plain.size(), plain.size(), styled);
  }
}

// The office flavour's element written from AStart on (an operator, number or identifier
// element holding a character and its marks) made a text element with the same attributes:
// office suites draw U+0338 across the character only in text; in an operator element they
// drop it, in a number or symbol they draw it beside the character, over a dotted circle.
void SpellAsText(std::u16string& AOut, size_t AStart) { SpellAsOfficeText(AOut, AStart); }

// A copy of a letter, a one-character number or an ordinary symbol that stands in its place
// with as many slashes laid over it: its character followed by that many U+0338, in the same
// element or run. MathML slants a lone letter only when it is one character: the classic
// flavour writes a letter drawn italic as its italic character, the office one says it is
// italic. Office suites draw the mark across a digit or a symbol only in text: the office
// flavour writes those as a text element, OMML as a run of ordinary text; a letter keeps its
// element and its math run, where they draw the mark across it.
template <typename TChar>
class TNegatedChar final : public TChar {
 public:
  using TChar::TChar;

  static std::unique_ptr<TNegatedChar> Of(const TChar& AChar) {
    auto negated = std::make_unique<TNegatedChar>(AChar.GetOwner());
    negated->Assign(AChar);
    negated->FOverlays = 1;
    if (const auto* already = dynamic_cast<const TNegatedChar*>(&AChar)) negated->FOverlays = already->FOverlays + 1;
    return negated;
  }

  // The marks follow the first character: a slash laid over a number of several digits
  // crosses its first.
  std::u16string GetOMMLText() const override {
    std::u16string text = TChar::GetOMMLText();
    size_t first = 0;
    if (!text.empty()) GetUCS4Char(text, 0, first);
    first = std::min(first, text.size());
    std::u16string marks;
    for (uint32_t k = 0; k < FOverlays; ++k) marks += OMMLCodePointText(kSolidusOverlay);
    text.insert(first, marks);
    return text;
  }

  TOMMLRunProperties GetOMMLRunProperties() const override {
    TOMMLRunProperties run = TChar::GetOMMLRunProperties();
    if constexpr (!kLetter) run.Normal = true;
    return run;
  }

  void AppendBaseMathML(std::u16string& AOut, bool ANeedGroupInRow, TMathMLWriter& AWriter,
                        bool AWithHref) const override {
    const size_t start = AOut.size();
    TChar::AppendBaseMathML(AOut, ANeedGroupInRow, AWriter, AWithHref);
    uint32_t plain = 0, styled = 0;
    if constexpr (kLetter) {
      if (this->GetVariant() == TMathVariant::mvItalic) {
        if (AWriter.Office()) {
          if (AOut.compare(start, 4, u"<mi>"sv) == 0) AOut.insert(start + 3, u" mathvariant=\"italic\""sv);
        } else if (const uint32_t italic = ApplyMathVariant(this->Value(), TMathVariant::mvItalic);
                   italic != this->Value()) {
          plain = this->Value();
          styled = italic;
        }
      }
    }
    AppendSlashMarks(AOut, start, FOverlays, plain, styled);
    if constexpr (!kLetter)
      if (AWriter.Office()) SpellAsText(AOut, start);
  }

 private:
  static constexpr bool kLetter = std::is_same_v<TChar, TMathAlphaAtom>;
  uint32_t FOverlays = 1;
};

// The character a letter, number or ordinary symbol stands for, when it is one a slash is laid
// over as U+0338: one code point that Unicode composes with none (those that compose are
// operators), without scripts (a MathML reader takes the base of a scripted element as a
// group); with AAnyChar also a scripted one, and the first digit of a longer number. 0 for any
// other atom.
uint32_t NegatableChar(const TMathAtom& AAtom, bool AAnyChar) {
  const std::u16string_view tag = AAtom.GetClassTag();
  uint32_t code = 0;
  if (SameClassTag(tag, TMathAlphaAtom::kClassTag)) {
    code = static_cast<const TMathAlphaAtom&>(AAtom).Value();
  } else if (SameClassTag(tag, TMathOrdinaryAtom::kClassTag)) {
    code = static_cast<const TMathOrdinaryAtom&>(AAtom).Value();
  } else if (SameClassTag(tag, TMathNumberAtom::kClassTag)) {
    code = AAtom.GetCharCode();
    if (code == 0 && AAnyChar) {
      size_t length = 0;
      code = GetUCS4Char(static_cast<const TMathNumberAtom&>(AAtom).Number(), 0, length);
      if (length == 0) code = 0;
    }
  } else {
    return 0;
  }
  if (code == 0 || (AAtom.HaveScripts() && !AAnyChar) || AAtom.GetDelimiterClass() != TDelimiterClass::dcNotDefine ||
      NegatedChar(code) != 0)
    return 0;
  return code;
}

}  // namespace

std::unique_ptr<TNegatedRelation> TNegatedRelation::Of(const TMathOperatorAtom& ARelation, uint32_t ASlash) {
  auto negated = std::make_unique<TNegatedRelation>(ARelation.GetOwner());
  negated->Assign(ARelation);
  if (const auto* already = dynamic_cast<const TNegatedRelation*>(&ARelation)) {
    negated->FOverlays = already->FOverlays + 1;
    negated->FComposed = already->FComposed;
    negated->FSlash = already->FSlash;
  } else if (const uint32_t composed = NegatedChar(ARelation.OpOperator()); composed != 0) {
    negated->SetOpOperator(composed);
    negated->FComposed = true;
    negated->FSlash = ASlash;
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

TOMMLRunProperties TNegatedRelation::GetOMMLRunProperties() const {
  TOMMLRunProperties run = TMathOperatorAtom::GetOMMLRunProperties();
  // Office suites draw the marks across the character only in ordinary text.
  if (FOverlays > 0) run.Normal = true;
  return run;
}

void TNegatedRelation::AppendBaseMathML(std::u16string& AOut, bool ANeedGroupInRow, TMathMLWriter& AWriter,
                                        bool AWithHref) const {
  const size_t start = AOut.size();
  TMathOperatorAtom::AppendBaseMathML(AOut, ANeedGroupInRow, AWriter, AWithHref);
  // The marks go after the character, inside the element.
  constexpr std::u16string_view close = u"</mo>"sv;
  const size_t at = AOut.rfind(close);
  if (at == std::u16string::npos || at < start) return;
  // Told apart from the negated character written as itself ("\nless"), which the font draws.
  if (const size_t open = AOut.rfind(u"<mo"sv, at); FComposed && open != std::u16string::npos && open >= start)
  {
    std::u16string mark(u" fml-not=\""sv);
    if (FSlash == 0x29F8 || FSlash == 0)
      mark += u"overlay"sv;
    else
      AppendXmlChar(mark, FSlash);
    mark += u'"';
    AOut.insert(open + 3, mark);
  }
  if (FOverlays == 0) return;
  const size_t end = AOut.rfind(close);
  std::u16string marks;
  for (uint32_t k = 0; k < FOverlays; ++k) AppendXmlChar(marks, kSolidusOverlay);
  AOut.insert(end, marks);
  if (AWriter.Office()) SpellAsText(AOut, start);
}

namespace {

// The slash character of an overlay NegatesRelation takes.
uint32_t OverlaySlash(const TMathAtom& AOverlay) {
  const TMathAtom* slash = static_cast<const TMathOverlapAtom&>(AOverlay).GetBase();
  if (const auto* list = AsKind<TMathAtomList>(slash)) slash = list->Count() == 1 ? list->Item(0) : nullptr;
  return slash != nullptr ? slash->GetCharCode() : 0;
}

}  // namespace

bool NegatesRelation(const TMathAtom& AOverlay, const TMathAtom& ANext, bool AAnyChar) {
  if (!OverlaysNextAtom(AOverlay) || !CarriesNothing(AOverlay)) return false;
  // The slash takes the look of the element it is written in: an atom of a style, size, colour
  // or background of its own ("\not\scriptstyle b", "\not\color{red} b") keeps the slash
  // laid over it, which is drawn in the look around it. Not in OMML (any character): office
  // suites drop the phantom that slash is laid in, and draw the mark in the atom's look.
  if (!AAnyChar && !InheritsMathMLLook(ANext)) return false;
  // An operator of any class is negated ("\not\exists" is U+2204, "\not+" is "+" and U+0338),
  // and so is a letter, digit or ordinary symbol ("\not a").
  const auto* relation = AsKind<TMathOperatorAtom>(&ANext);
  if (relation == nullptr) {
    if (NegatableChar(ANext, AAnyChar) == 0) return false;
  } else if (relation->GetDelimiterClass() != TDelimiterClass::dcNotDefine) {
    return false;
  }
  const TMathAtom* slash = static_cast<const TMathOverlapAtom&>(AOverlay).GetBase();
  if (const auto* list = AsKind<TMathAtomList>(slash)) {
    if (list->Count() != 1 || !CarriesNothing(*list)) return false;
    slash = list->Item(0);
  }
  if (slash == nullptr || !CarriesNothing(*slash) || !slash->IsLeaf() || !IsSlash(slash->GetCharCode())) return false;
  // A MathML reader reads a character with the mark as "\not" over it: another slash over a
  // letter, digit or symbol ("\rlap{/}x") stays laid over it. An operator's element names it.
  return relation != nullptr || AAnyChar || slash->GetCharCode() == 0x29F8;
}

bool NegateRelations(const std::vector<const TMathAtom*>& AItems, std::vector<const TMathAtom*>& AOut,
                     std::vector<std::unique_ptr<TMathAtom>>& AMade, bool AAnyChar) {
  // Most rows hold no overlay: they are only looked through, by one look at each item's tag.
  size_t last = AItems.size();
  for (size_t k = AItems.size(); k-- > 1;) {
    if (!IsOverlapTag(AItems[k - 1]->GetClassTag())) continue;
    if (NegatesRelation(*AItems[k - 1], *AItems[k], AAnyChar)) {
      last = k - 1;
      break;
    }
  }
  if (last == AItems.size()) return false;
  AOut.assign(AItems.begin(), AItems.end());
  // From the last pair back: a negated relation may be negated again by the overlay before it.
  for (size_t k = last + 1; k-- > 0;) {
    if (k + 1 >= AOut.size() || !NegatesRelation(*AOut[k], *AOut[k + 1], AAnyChar)) continue;
    const TMathAtom& next = *AOut[k + 1];
    const std::u16string_view tag = next.GetClassTag();
    if (SameClassTag(tag, TMathOperatorAtom::kClassTag))
      AMade.push_back(TNegatedRelation::Of(static_cast<const TMathOperatorAtom&>(next), OverlaySlash(*AOut[k])));
    else if (SameClassTag(tag, TMathAlphaAtom::kClassTag))
      AMade.push_back(TNegatedChar<TMathAlphaAtom>::Of(static_cast<const TMathAlphaAtom&>(next)));
    else if (SameClassTag(tag, TMathOrdinaryAtom::kClassTag))
      AMade.push_back(TNegatedChar<TMathOrdinaryAtom>::Of(static_cast<const TMathOrdinaryAtom&>(next)));
    else
      AMade.push_back(TNegatedChar<TMathNumberAtom>::Of(static_cast<const TMathNumberAtom&>(next)));
    AOut[k + 1] = AMade.back().get();
    AOut.erase(AOut.begin() + static_cast<std::ptrdiff_t>(k));
  }
  return true;
}

}  // namespace formulant
