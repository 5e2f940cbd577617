// The dialog commands of the character dialogs: the n-ary operator and the accent with their
// stretch, one delimiter of a fence, and all of a fence's delimiters and separators.
#include <utility>
#include <vector>

#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/function/function.h"
#include "editor/widgets/math_edit_control.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/actions/atom_kinds/atom_kind_properties_actions.h"
#include "ui/dialogs/characters/delimiter_form.h"
#include "ui/dialogs/characters/fenced_delims_form.h"
#include "ui/dialogs/characters/stretch_char_form.h"
#include "ui/dialogs/modal_form.h"

namespace formulant {

namespace {

constexpr TMathStringId kNAryPropertiesCaption = kStrNAryProperties;
constexpr TMathStringId kAccentPropertiesCaption = kStrAccentProperties;

const TMathFontName& EquationFontname(const TAtomKindTarget& ATarget) {
  return ATarget.Core().EquationProperties().GetFontname();
}

// The stretch-character dialog on the atom's character and stretch; true on OK with the
// chosen ones kept in AKeptChar and AKeptStretch.
bool AskStretchChar(const TAtomKindTarget& ATarget, TMathStringId ACaption, TMathGridMode AMode, uint32_t AChar,
                    TMathStretchType AStretch, uint32_t& AKeptChar, TMathStretchType& AKeptStretch) {
  // The first lambda fills the form and the second reads it back on OK. The two kept references
  // are written only in the second, so a cancelled dialog leaves the caller's fields as they were.
  return AskModalForm<TVeStretchCharForm>(
      TCustomMathAction::GetDialogOwner(ATarget.Control),
      [&](TVeStretchCharForm& f) {
        // AMode is what tells the two uses apart: mgmNAry for the n-ary operator, mgmAccents for
        // the accent.
        f.Init(ATarget.Atom, EquationFontname(ATarget), GetMathString(ACaption), AMode);
        f.SetChar(AChar);
        f.SetStretch(AStretch);
      },
      [&](TVeStretchCharForm& f) {
        AKeptChar = f.Char();
        AKeptStretch = f.Stretch();
      });
}

}  // namespace

bool TMathNAryPropertiesAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& op = ATarget.As<TMathBigOpAtom>();
  // NAryOperator and Stretch are the action's own fields, passed by reference to take the answer.
  // An operator 0x2211 with mstDefault opens the form on those two; picking 0x220F and OK leaves
  // 0x220F in NAryOperator and mstDefault in Stretch.
  return AskStretchChar(ATarget, kNAryPropertiesCaption, TMathGridMode::mgmNAry, op.BigOperator(), op.Stretch(),
                        NAryOperator, Stretch);
}

bool TMathAccentPropertiesAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& accent = ATarget.As<TMathAccentAtom>();
  // The answer goes into the action's Char and Stretch; the accent is only read here, through a
  // const reference.
  return AskStretchChar(ATarget, kAccentPropertiesCaption, TMathGridMode::mgmAccents, accent.Accent(), accent.Stretch(),
                        Char, Stretch);
}

bool TCustomMathFencedAddDelimAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& fenced = ATarget.As<TMathFencedAtom>();
  return AskModalForm<TVeDelimiterForm>(
      GetDialogOwner(ATarget.Control),
      [&](TVeDelimiterForm& f) {
        f.Init(ATarget.Atom, EquationFontname(ATarget));
        // Left() settles which side the command is for. The form shows that side alone, and the
        // single Delimiter field holds the result for either one.
        f.SetDelimiter(Left() ? fenced.LeftDelimiter() : fenced.RightDelimiter());
      },
      [&](TVeDelimiterForm& f) { Delimiter = f.Delimiter(); });
}

bool TMathFencedChangeDelimsAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& fenced = ATarget.As<TMathFencedAtom>();
  return AskModalForm<TVeFencedDelimsForm>(
      GetDialogOwner(ATarget.Control),
      [&](TVeFencedDelimsForm& f) {
        f.Init(ATarget.Atom, EquationFontname(ATarget));
        f.SetFencedDelims(fenced.LeftDelimiter(), fenced.RightDelimiter(), fenced.Separators());
      },
      [&](TVeFencedDelimsForm& f) {
        // The locals start from the fence's present values, so whatever GetFencedDelims leaves
        // unwritten keeps its old value.
        uint32_t left = fenced.LeftDelimiter();
        uint32_t right = fenced.RightDelimiter();
        std::vector<uint32_t> separators = fenced.Separators();
        f.GetFencedDelims(left, right, separators);
        // The fields are set once the form has been read in full; the separators are moved, as the
        // local vector is not needed again.
        LeftDelimiter = left;
        RightDelimiter = right;
        Separators = std::move(separators);
      });
}

}  // namespace formulant
