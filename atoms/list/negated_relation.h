// A relation negated by a slash laid over it ("\not=", "\rlap{/}<", "\mathrlap{\xsol}\in") as
// the MathML and OMML rows write it: one relation character, the one Unicode composes from the
// relation and U+0338 COMBINING LONG SOLIDUS OVERLAY where there is one (U+2260 for "="),
// else the relation followed by U+0338. An operator of any other class is negated the same way
// ("\not\exists" is U+2204, "\not+" is "+" and U+0338), and so is an unscripted letter, digit
// or ordinary symbol ("\not a": "a" and U+0338 in its own element or run); in OMML a scripted
// one too ("\not a^2"), and a number at its first digit. Clients draw that
// character as the negated one and space it as its class; an overlay of a large slash written
// as a zero-width phantom they drop or draw beside the character. The element of an operator
// written as the character Unicode composes says fml-not="overlay" (or names the slash, when
// it is not the large solidus): our reader reads it back as the slash laid over the operator, which is drawn otherwise than the negated character of
// the font. Office suites draw U+0338 across a character other than a letter only in text: there the office flavour writes the
// character and its marks as a text element (its attributes kept) and OMML as a run of ordinary
// text. The atoms stay as they are: the row writes a made atom in place of the pair.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "atoms/kinds/operator/operator.h"

namespace formulant {

// The combining mark laid over a relation that has no negated character of its own.
inline constexpr uint32_t kSolidusOverlay = 0x0338;

// A copy of a relation operator that stands in its place, owned by its owner, with its
// character negated: the negated character, or the character followed by as many U+0338 as
// it is negated (a relation negated twice, or one that Unicode does not compose).
class TNegatedRelation final : public TMathOperatorAtom {
 public:
  using TMathOperatorAtom::TMathOperatorAtom;

  // The relation negated once more: ARelation itself when it is such a copy.
  // ASlash: the slash character laid over it.
  static std::unique_ptr<TNegatedRelation> Of(const TMathOperatorAtom& ARelation, uint32_t ASlash);

  std::u16string GetOMMLText() const override;
  TOMMLRunProperties GetOMMLRunProperties() const override;
  void AppendBaseMathML(std::u16string& AOut, bool ANeedGroupInRow, TMathMLWriter& AWriter,
                        bool AWithHref) const override;

 private:
  uint32_t FOverlays = 0;  // the U+0338 written after the character
  bool FComposed = false;  // the character is the negated one Unicode composes
  uint32_t FSlash = 0;     // the slash that composed it
};

// Whether AOverlay is a right overlap of one slash ("/", U+2215, U+2044 or U+29F8) that carries
// nothing of its own (scripts, look, link, tip) and ANext an atom of no look of its own (style,
// size, colour, background) that it negates: an operator that is no delimiter, or (under the
// large solidus of "\not" only, which MathML readers take the mark for) an unscripted letter,
// one-character number or ordinary symbol whose character Unicode composes with nothing. With
// AAnyChar the letter, number or symbol may carry scripts and be under any slash, and a number
// of several digits is negated at its first: OMML writes the scripts around the run that holds
// the marks ("\not a^2"), where office suites draw no phantom slash at all.
bool NegatesRelation(const TMathAtom& AOverlay, const TMathAtom& ANext, bool AAnyChar = false);

// When a row holds a slash overlay before an operator it negates, AOut becomes the row with
// each such pair replaced by the negated relation (kept in AMade, from the last pair to the
// first, so that "\not\not=" negates twice) and the answer is true; otherwise AOut is not
// touched.
bool NegateRelations(const std::vector<const TMathAtom*>& AItems, std::vector<const TMathAtom*>& AOut,
                     std::vector<std::unique_ptr<TMathAtom>>& AMade, bool AAnyChar = false);

}  // namespace formulant
