// The dialog commands of the character dialogs: the n-ary operator and the accent with their
// stretch, one delimiter of a fence, and all of a fence's delimiters and separators.
#include <utility>
#include <vector>

#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/function/function.h"
#include "localization/math_localize.h"
#include "ui/actions/atom_kinds/atom_kind_properties_actions.h"
#include "ui/dialogs/characters/delimiter_form.h"
#include "ui/dialogs/characters/fenced_delims_form.h"
#include "ui/dialogs/characters/stretch_char_form.h"
#include "ui/dialogs/modal_runner.h"

namespace formulant {

namespace {

constexpr TMathStringId kNAryPropertiesCaption = 8000;
constexpr TMathStringId kAccentPropertiesCaption = 8001;

const TMathFontName& EquationFontname(const TAtomKindTarget& ATarget) {
  return ATarget.Core().EquationProperties().GetFontname();
}

// The stretch-character dialog on the atom's character and stretch; true on OK with the
// chosen ones.
bool AskStretchChar(const TAtomKindTarget& ATarget, TMathStringId ACaption, TMathGridMode AMode, uint32_t& AChar,
                    TMathStretchType& AStretch) {
  TVeStretchCharForm form(TCustomMathAction::GetDialogOwner(ATarget.Control));
  form.Init(ATarget.Atom, EquationFontname(ATarget), GetMathString(ACaption), AMode);
  form.SetChar(AChar);
  form.SetStretch(AStretch);
  if (RunModal(form) != QDialog::Accepted) return false;
  AChar = form.Char();
  AStretch = form.Stretch();
  return true;
}

}  // namespace

bool TMathNAryPropertiesAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& op = ATarget.As<TMathBigOpAtom>();
  uint32_t symbol = op.BigOperator();
  TMathStretchType stretch = op.Stretch();
  if (!AskStretchChar(ATarget, kNAryPropertiesCaption, TMathGridMode::mgmNAry, symbol, stretch)) return false;
  NAryOperator = symbol;
  Stretch = stretch;
  return true;
}

bool TMathAccentPropertiesAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& accent = ATarget.As<TMathAccentAtom>();
  uint32_t symbol = accent.Accent();
  TMathStretchType stretch = accent.Stretch();
  if (!AskStretchChar(ATarget, kAccentPropertiesCaption, TMathGridMode::mgmAccents, symbol, stretch)) return false;
  Char = symbol;
  Stretch = stretch;
  return true;
}

bool TCustomMathFencedAddDelimAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& fenced = ATarget.As<TMathFencedAtom>();
  TVeDelimiterForm form(GetDialogOwner(ATarget.Control));
  form.Init(ATarget.Atom, EquationFontname(ATarget));
  form.SetDelimiter(Left() ? fenced.LeftDelimiter() : fenced.RightDelimiter());
  if (RunModal(form) != QDialog::Accepted) return false;
  Delimiter = form.Delimiter();
  return true;
}

bool TMathFencedChangeDelimsAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& fenced = ATarget.As<TMathFencedAtom>();
  TVeFencedDelimsForm form(GetDialogOwner(ATarget.Control));
  form.Init(ATarget.Atom, EquationFontname(ATarget));
  form.SetFencedDelims(fenced.LeftDelimiter(), fenced.RightDelimiter(), fenced.Separators());
  if (RunModal(form) != QDialog::Accepted) return false;
  uint32_t left = fenced.LeftDelimiter();
  uint32_t right = fenced.RightDelimiter();
  std::vector<uint32_t> separators = fenced.Separators();
  form.GetFencedDelims(left, right, separators);
  LeftDelimiter = left;
  RightDelimiter = right;
  Separators = std::move(separators);
  return true;
}

}  // namespace formulant
