// The commands on the structure around the caret: the scripts of an atom, an operator, an
// n-ary operator, a fence, a fraction, a radical, a toggle, a stack, a box, an accent...
//
// Each kind of structure is a family: one way of finding its atom from the selection and a
// category. Each command of a family is a row of a table: its class name, its string number,
// the family, one parameter (a side, a type, a child slot, as its enumeration value) and
// three rules: when it is enabled (beyond being allowed and finding the atom), when it shows
// a check mark, and what it does. One action class serves all rows; every command still is a
// class of its own, named as the catalogue names it (atom_kind_action_classes.h), over
// TMathAtomKindActionOf<its id>.
//
// Commands with a check mark act on the state before the click: checked, they remove or
// switch off; unchecked, they add or switch on.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "ui/actions/math_action.h"

namespace formulant {

class TMathAtom;
class TMathEditControlCore;

enum class TAtomKindFamily : uint8_t {
  akfScript, akfOperator, akfNAry, akfKern, akfFenced, akfFraction, akfSqrt, akfChoice, akfToggle,
  akfStretchStack, akfSet, akfRule, akfBar, akfBoxed, akfAccent, akfSpecialClass, akfPhantom, akfSmash,
  akfOverlap, akfVCenter, akfRaiseLower, akfMove, akfResizeBox,
};
inline constexpr int kAtomKindFamilyCount = 23;

// The family's category, e.g. u"Velmora Math Fraction".
std::u16string_view AtomKindFamilyCategory(TAtomKindFamily AFamily);

// What a family's lookup found in an editor control.
struct TAtomKindTarget {
  TMathEditControl* Control = nullptr;
  TMathAtom* Atom = nullptr;  // null when the caret is in no structure of the family
  // The part of the atom the caret is in (an argument, the numerator 0 or the denominator
  // 1...); -1 when the caret is on the atom itself or the family uses no coordinate.
  int32_t X = -1;

  TMathEditControlCore& Core() const;
  bool Writable() const;
  template <class TAtom>
  TAtom& As() const { return static_cast<TAtom&>(*Atom); }
};

// The family's atom around the selection of the control (a null control finds nothing).
TAtomKindTarget FindAtomKindTarget(TMathEditControl* AControl, TAtomKindFamily AFamily);

// Rules get the found target (Atom is never null) and the row's parameter.
using TAtomKindRule = bool (*)(const TAtomKindTarget& ATarget, int32_t AParam);
// AChecked is the check mark before the click.
using TAtomKindOperation = void (*)(const TAtomKindTarget& ATarget, int32_t AParam, bool AChecked);

struct TAtomKindActionRow {
  std::u16string_view ClassName;  // as the catalogue spells it
  TMathStringId Id;
  TAtomKindFamily Family;
  int32_t Param;
  TAtomKindRule Enabled;          // beyond allowed and found
  TAtomKindRule Checked;          // null: no check mark
  TAtomKindOperation Execute;     // null: the class runs its own (a dialog)
};

// Every row, by family group.
std::span<const TAtomKindActionRow> ScriptActionRows();       // scripts, operator, n-ary, kern
std::span<const TAtomKindActionRow> ArgumentActionRows();     // fenced, toggle, choice
std::span<const TAtomKindActionRow> FractionActionRows();     // fraction, radical, stretch stack, set
std::span<const TAtomKindActionRow> WrapperActionRows();      // rule, bar, boxed ... resize box
// The row of the id; raises EMathException for an id without one.
const TAtomKindActionRow& AtomKindActionRow(TMathStringId AId);

class TCustomMathAtomKindAction : public TCustomMathAction {
 public:
  TCustomMathAtomKindAction(QObject* AOwner, const TAtomKindActionRow& ARow);

  const TAtomKindActionRow& Row() const { return FRow; }
  std::u16string_view ClassName() const { return FRow.ClassName; }
  std::u16string_view Category() const { return AtomKindFamilyCategory(FRow.Family); }

  // The family's atom in the control that the target gives.
  TAtomKindTarget FindTarget(QObject* ATarget) const;
  // Allowed, found and the row's rule.
  bool IsEnabledFor(const TAtomKindTarget& ATarget) const;
  // Enabled as above; checked only while enabled.
  void UpdateTarget(QObject* ATarget) override;
  // The row's operation on the found atom; nothing unless enabled.
  void ExecuteTarget(QObject* ATarget) override;

 protected:
  // The work of a row without an operation.
  virtual void Run(const TAtomKindTarget& ATarget);

 private:
  const TAtomKindActionRow& FRow;
};

// The command of one row; the named command classes derive from it.
template <TMathStringId AId>
class TMathAtomKindActionOf : public TCustomMathAtomKindAction {
 public:
  explicit TMathAtomKindActionOf(QObject* AOwner = nullptr)
      : TCustomMathAtomKindAction(AOwner, AtomKindActionRow(AId)) {}
};

}  // namespace formulant
