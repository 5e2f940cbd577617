// The property commands of the editing document: a value equal to the atom's changes nothing
// and leaves no undo action; another value is one action that undo takes back byte for byte;
// an atom of another kind is refused. Then the commands whose test or bytes are special.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/kinds/text/text.h"
#include "atoms/kinds/toggle/toggle.h"
#include "editor/document/edit_document.h"
#include "editor/properties/property_values.h"
#include "editor/undo/undo_action.h"
#include "editor/undo/undo_info.h"
#include "tests/editor/edit_document_test_util.h"

namespace formulant {
namespace {

using testing::EditDocument;
using testing::StreamBytes;

// A document whose root list holds the atom alone.
std::unique_ptr<TMathEditDocument> Holding(std::unique_ptr<TMathAtom> AAtom) {
  // Ownership passes down: the list takes the atom and the document takes the list, so a caller
  // reaches the atom only through doc->List().Item(0). The tests count undo actions from zero
  // after this call, so filling the document here must not leave one behind.
  auto list = std::make_unique<TMathAtomList>();
  list->AddAtom(std::move(AAtom));
  auto doc = std::make_unique<TMathEditDocument>();
  doc->SetList(std::move(list), false);
  return doc;
}

// Checked downcast for the table's lambdas. A failed dynamic_cast, and also a null pointer, ends
// in an exception, so a row whose Make builds the wrong kind fails under its own name in the trace
// instead of reading through a bad pointer.
template <typename T>
T& As(TMathAtom* AAtom) {
  auto* typed = dynamic_cast<T*>(AAtom);
  if (!typed) throw std::runtime_error("atom of another kind");
  return *typed;
}

// Shorthand for a size in points. The rows pick point values that differ from what a freshly made
// atom holds, since a command given an equal value returns false.
TTeXSize Pt(double AValue) { return TTeXSize::GetSize(AValue, TSizeDimension::sdPoint); }

// A command on the target atom with values read from the source atom (of the case's kind).
using Command = std::function<bool(TMathEditDocument&, TMathAtom* ATarget, TMathAtom* ASource)>;

// One command of the document with the two values it is tried with. Target and source are separate
// parameters because the tests use them differently: the first passes the same atom as both, the
// refusal test passes a text atom or null as the target and a proper model as the source. A lambda
// must therefore read values from the source alone and leave the target to the command.
struct Case {
  std::string Name;
  std::function<std::unique_ptr<TMathAtom>()> Make;
  Command Same;   // the atom's own value
  Command Other;  // a value the atom does not have
};

// Gives back a factory, not an atom: Make<T>() in a row runs once when the table is built, and the
// stored function then default-constructs a new atom each time a test calls it. No test sees an
// atom changed by another.
template <typename T>
std::function<std::unique_ptr<TMathAtom>()> Make() {
  return [] { return std::make_unique<T>(); };
}

// Gathers the three sizing values in the field order of the record that ChangeFencedDelimiterSize
// takes, so that handing the result back is an equal value.
TDelimSizeRecord SizingOf(const TMathFencedAtom& AFence) {
  return {AFence.DelimiterSize(), AFence.CustomSize(), AFence.CustomSizeEx()};
}

// Reads the whole delimiter record through the property itself, so a row can alter one field and
// hand back the rest as the atom has it.
TDelimPropRecord DelimOf(const TMathOperatorAtom& AOperator) {
  return CurrentRecord<TDelimPropRecord>(&AOperator, TMathAtomSimpleProperty::mspDelimiterProp);
}

// The table both table-driven tests walk. A row for a new command needs a factory for an atom that
// has the property, a Same that hands back what the source holds, and an Other that is sure to
// differ from it. An Other that happens to equal the fresh atom's value makes the command return
// false and the row fail.
std::vector<Case> Cases() {
  using D = TMathEditDocument;
  // With post- and pre-scripts, so that it has the properties of scripts too.
  auto bigOp = []() -> std::unique_ptr<TMathAtom> {
    // The kerns are only there to occupy the script places. One superscript and one pre-subscript
    // are enough for the rows on script alignment, pre-script alignment and limits, which a text
    // atom without scripts must refuse.
    auto sum = TMathBigOpAtom::CreateAtom(nullptr, 0x2211);
    sum->AddChild(TMathChildType::mctSuperscript, 0, std::make_unique<TMathKernAtom>());
    sum->AddChild(TMathChildType::mctPreSubscript, 0, std::make_unique<TMathKernAtom>());
    return sum;
  };
  // Starts as a binary operator, so the macRel given by the OperatorClass row is a real change.
  auto op = [] { return TMathOperatorAtom::CreateAtom(nullptr, u'+', TMathAtomClass::macBin); };
  return {
      {"AlignScripts", bigOp, [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeAlignScripts(t, a->AlignScripts()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeAlignScripts(t, !a->AlignScripts()); }},
      {"SamePreAlign", bigOp, [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeSamePreAlign(t, a->SamePreAlign()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeSamePreAlign(t, !a->SamePreAlign()); }},
      {"LimitsLocation", bigOp, [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeLimitsLocation(t, a->Limits()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Differs from the current value whatever that is: over becomes after, and every other
         // position becomes over.
         return d.ChangeLimitsLocation(t, a->Limits() == TMathLimitsPosition::mlpOver ? TMathLimitsPosition::mlpAfter
                                                                                      : TMathLimitsPosition::mlpOver);
       }},
      {"KernSize", Make<TMathKernAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeKernSize(t, As<TMathKernAtom>(a).Size()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeKernSize(t, Pt(7)); }},
      {"FractionType", Make<TMathFracAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeFractionType(t, As<TMathFracAtom>(a).FractionType()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeFractionType(t, TFractionType::ftSkewedFraction); }},
      {"RuleThick", Make<TMathFracAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeRuleThick(t, As<TMathFracAtom>(a).RuleThick()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeRuleThick(t, Pt(2)); }},
      {"SqrtShifts", Make<TMathSqrtAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Both shifts go back as they are. The Other below keeps the left shift and changes only
         // the upper one, so a difference in one of the two values has to be enough.
         auto& r = As<TMathSqrtAtom>(a);
         return d.ChangeSqrtShifts(t, r.LeftShift(), r.UpShift());
       },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeSqrtShifts(t, As<TMathSqrtAtom>(a).LeftShift(), Pt(3)); }},
      {"FencedDelimiterSize", Make<TMathFencedAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeFencedDelimiterSize(t, SizingOf(As<TMathFencedAtom>(a))); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // The change lies in the size type and the named size. The Pt(0) carries no weight,
         // because the custom value counts only together with osCustom, as
         // ACustomValueCountsOnlyForACustomNamedSize checks.
         return d.ChangeFencedDelimiterSize(t, {TDelimiterSizeType::dstCustomSize, TOperatorSize::osLarge2, Pt(0)});
       }},
      {"FencedLeftDelimiter", Make<TMathFencedAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeFencedLeftDelimiter(t, As<TMathFencedAtom>(a).LeftDelimiter()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeFencedLeftDelimiter(t, u'['); }},
      {"FencedRightDelimiter", Make<TMathFencedAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeFencedRightDelimiter(t, As<TMathFencedAtom>(a).RightDelimiter()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeFencedRightDelimiter(t, u']'); }},
      {"FencedSeparators", Make<TMathFencedAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeFencedSeparators(t, As<TMathFencedAtom>(a).Separators()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeFencedSeparators(t, {u';', u':'}); }},
      {"FencedDelimiters", Make<TMathFencedAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // The empty separator list asks for no change of the separators, so only the two
         // delimiters are compared here. Passing an empty list does not clear them.
         auto& f = As<TMathFencedAtom>(a);
         return d.ChangeFencedDelimiters(t, f.LeftDelimiter(), f.RightDelimiter(), {});
       },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // The left delimiter stays as it is and the right one alone differs, which must still
         // count as a change of the pair.
         auto& f = As<TMathFencedAtom>(a);
         return d.ChangeFencedDelimiters(t, f.LeftDelimiter(), u'|', {});
       }},
      {"NAryStretch", bigOp, [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeNAryStretch(t, As<TMathBigOpAtom>(a).Stretch()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeNAryStretch(t, TMathStretchType::mstNoStretch); }},
      {"NAryOperator", bigOp,
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeNAryOperator(t, As<TMathBigOpAtom>(a).BigOperator()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeNAryOperator(t, 0x220F); }},
      {"NAryProperties", bigOp,
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Stretch and operator go through one command. Same returns both, and the Other below
         // keeps the stretch and replaces only the operator.
         auto& o = As<TMathBigOpAtom>(a);
         return d.ChangeNAryProperties(t, o.Stretch(), o.BigOperator());
       },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeNAryProperties(t, As<TMathBigOpAtom>(a).Stretch(), 0x222B); }},
      {"OperatorClass", op,
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeOperatorClass(t, As<TMathOperatorAtom>(a).OperatorClass()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeOperatorClass(t, TMathAtomClass::macRel); }},
      {"OperatorDelimProp", op,
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeOperatorDelimProp(t, DelimOf(As<TMathOperatorAtom>(a))); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Begins with the atom's own record and alters a single field, so the command has to
         // compare the class as well as the sizes.
         TDelimPropRecord r = DelimOf(As<TMathOperatorAtom>(a));
         r.DelimiterClass = TDelimiterClass::dcMiddle;
         return d.ChangeOperatorDelimProp(t, r);
       }},
      {"OperatorBreakProp", op,
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // The record holds break type, style and alignment together; all three must match for the
         // command to find nothing to do.
         auto& o = As<TMathOperatorAtom>(a);
         return d.ChangeOperatorBreakProp(t, {o.BreakType(), o.BreakStyle(), o.BreakAlignAt()});
       },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Adding 2 to the present alignment value gives a different one whatever the atom starts
         // with, while type and style stay equal.
         auto& o = As<TMathOperatorAtom>(a);
         return d.ChangeOperatorBreakProp(t, {o.BreakType(), o.BreakStyle(), o.BreakAlignAt() + 2});
       }},
      {"ToggleSelection",
       [] {
         // Two items are needed because Other selects 1 - Selection(): from item 0 it goes to 1,
         // from item 1 back to 0. With a single item there would be nothing else to select.
         auto toggle = std::make_unique<TMathToggleAtom>();
         toggle->AddChild(TMathChildType::mctItem, 0, std::make_unique<TMathKernAtom>());
         toggle->AddChild(TMathChildType::mctItem, 1, std::make_unique<TMathKernAtom>());
         return toggle;
       },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeToggleSelection(t, As<TMathToggleAtom>(a).Selection()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeToggleSelection(t, 1 - As<TMathToggleAtom>(a).Selection()); }},
      {"RuleVisible", Make<TMathRuleAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeRuleVisible(t, As<TMathRuleAtom>(a).Visible()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeRuleVisible(t, !As<TMathRuleAtom>(a).Visible()); }},
      {"RuleSize", Make<TMathRuleAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeRuleSize(t, As<TMathRuleAtom>(a).GetRuleSize()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Only the width is replaced; the other fields are copied from the atom, so the
         // difference is in one field of the record.
         TRuleSizeRecord r = As<TMathRuleAtom>(a).GetRuleSize();
         r.Width = Pt(5);
         return d.ChangeRuleSize(t, r);
       }},
      {"RuleProperties", Make<TMathRuleAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Visibility and size both come from the atom. The Other below flips the visibility and
         // leaves the size equal, so one differing part has to make the action.
         auto& r = As<TMathRuleAtom>(a);
         return d.ChangeRuleProperties(t, r.Visible(), r.GetRuleSize());
       },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         auto& r = As<TMathRuleAtom>(a);
         return d.ChangeRuleProperties(t, !r.Visible(), r.GetRuleSize());
       }},
      {"BarType", Make<TMathBarAtom>(), [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeBarType(t, As<TMathBarAtom>(a).BarType()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Switches to the opposite bar, so the row does not depend on which type a new bar atom
         // starts with.
         return d.ChangeBarType(t, As<TMathBarAtom>(a).BarType() == TBarType::btOverbar ? TBarType::btUnderbar
                                                                                      : TBarType::btOverbar);
       }},
      {"BoxedSides", Make<TMathBoxedAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeBoxedSides(t, As<TMathBoxedAtom>(a).Sides()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeBoxedSides(t, TBoxedSides::FromBits(1u << 12)); }},
      {"BoxedUseTextColor", Make<TMathBoxedAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeBoxedUseTextColor(t, As<TMathBoxedAtom>(a).LineColorAsTextColor()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeBoxedUseTextColor(t, !As<TMathBoxedAtom>(a).LineColorAsTextColor()); }},
      {"BoxedLineColor",
       [] {
         // Lines in their own colour: the colour is stored.
         auto box = std::make_unique<TMathBoxedAtom>();
         // Written on the atom directly, before any document holds it, so it leaves no undo action
         // and the test's count still starts at zero. The stored colour is 0, which the row's
         // Other replaces with 0x123456.
         box->SetSimpleProperty(TMathAtomSimpleProperty::mspLineColor, 0, LineColorBytes(false, 0));
         return box;
       },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeBoxedLineColor(t, As<TMathBoxedAtom>(a).LineColor()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeBoxedLineColor(t, 0x123456); }},
      {"BoxedLineProperties", Make<TMathBoxedAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Flag and colour are handed back together. The Other below sets the flag to false and
         // gives a colour of its own, so both parts of the property may change in one action.
         auto& b = As<TMathBoxedAtom>(a);
         return d.ChangeBoxedLineProperties(t, b.LineColorAsTextColor(), b.LineColor());
       },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeBoxedLineProperties(t, false, 0x00FF00); }},
      {"AccentStretch", Make<TMathAccentAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeAccentStretch(t, As<TMathAccentAtom>(a).Stretch()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeAccentStretch(t, TMathStretchType::mstNoStretch); }},
      {"AccentChar", Make<TMathAccentAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeAccentChar(t, As<TMathAccentAtom>(a).Accent()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeAccentChar(t, 0x0303); }},
      {"AccentProperties", Make<TMathAccentAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Stretch and accent character are read from the source and returned unchanged, so
         // neither part gives the command something to write.
         auto& x = As<TMathAccentAtom>(a);
         return d.ChangeAccentProperties(t, x.Stretch(), x.Accent());
       },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeAccentProperties(t, TMathStretchType::mstStretch, 0x0302); }},
      {"SpecialClass", Make<TMathSpecialClassAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeSpecialClass(t, As<TMathSpecialClassAtom>(a).AtomClass()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeSpecialClass(t, TMathAtomClass::macPunct); }},
      {"PhantomTypes", Make<TMathPhantomAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangePhantomTypes(t, As<TMathPhantomAtom>(a).PhantomTypes()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangePhantomTypes(t, TPhantomTypes::FromBits(0b101)); }},
      {"SmashType", Make<TMathSmashAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeSmashType(t, As<TMathSmashAtom>(a).SmashType()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeSmashType(t, TSmashType::stDepth); }},
      {"OverlapType", Make<TMathOverlapAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeOverlapType(t, As<TMathOverlapAtom>(a).OverlapType()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeOverlapType(t, TOverlapType::otCenter); }},
      {"RaiseLower", Make<TMathRaiseLowerAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // The shift type goes back with its size; the Other below keeps the type and changes only
         // the size to 4 points.
         auto& r = As<TMathRaiseLowerAtom>(a);
         return d.ChangeRaiseLower(t, r.ShiftType(), r.Shift());
       },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeRaiseLower(t, As<TMathRaiseLowerAtom>(a).ShiftType(), Pt(4)); }},
      {"MoveValue", Make<TMathMoveCommandAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Here the roles are reversed against the raise and lower row: Other changes the type and
         // keeps the size.
         auto& m = As<TMathMoveCommandAtom>(a);
         return d.ChangeMoveValue(t, m.MoveType(), m.MoveSize());
       },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeMoveValue(t, TMoveType::mtDown, As<TMathMoveCommandAtom>(a).MoveSize()); }},
      {"ResizeBox", Make<TMathResizeBoxAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // The five sizes are positional in the braces: width, height, depth, left space, vertical
         // offset. Swapping two of them would compile all the same and could turn an equal value
         // into a change.
         auto& r = As<TMathResizeBoxAtom>(a);
         return d.ChangeResizeBox(t, {r.Width(), r.Height(), r.Depth(), r.LSpace(), r.VOffset()});
       },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Only the last of the five sizes differs, so a comparison that stopped before the offset
         // would miss the change.
         auto& r = As<TMathResizeBoxAtom>(a);
         return d.ChangeResizeBox(t, {r.Width(), r.Height(), r.Depth(), r.LSpace(), Pt(1)});
       }},
      {"PlaceholderVisible", Make<TMathMatrixAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangePlaceholderVisible(t, As<TMathMatrixAtom>(a).ShowPlaceholders()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangePlaceholderVisible(t, !As<TMathMatrixAtom>(a).ShowPlaceholders()); }},
      {"MatrixVAlign", Make<TMathMatrixAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeMatrixVAlign(t, As<TMathMatrixAtom>(a).VAlign()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeMatrixVAlign(t, TMatrixAlign::maBottomRow); }},
      {"MatrixDefAlign", Make<TMathMatrixAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeMatrixDefAlign(t, As<TMathMatrixAtom>(a).DefAlign()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeMatrixDefAlign(t, TAtomAlign::aaRight); }},
      {"MatrixStyle", Make<TMathMatrixAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeMatrixStyle(t, As<TMathMatrixAtom>(a).StyleConversion()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeMatrixStyle(t, TMatrixStyleConversion::mscScript); }},
      {"MatrixSpacing", Make<TMathMatrixAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeMatrixSpacing(t, As<TMathMatrixAtom>(a).GetSpacing()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // A copy of the atom's spacing with the row gap alone set to 6 points; the other fields
         // stay equal.
         TMatrixSpacingRecord s = As<TMathMatrixAtom>(a).GetSpacing();
         s.RowGap = Pt(6);
         return d.ChangeMatrixSpacing(t, s);
       }},
      {"MatrixProperties", Make<TMathMatrixAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Covers alignment, style and spacing in a single call; with all three equal no action
         // may remain in the undo list.
         auto& m = As<TMathMatrixAtom>(a);
         return d.ChangeMatrixProperties(t, m.VAlign(), m.StyleConversion(), m.GetSpacing());
       },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Alignment and style change together while the spacing stays equal. The test still
         // expects a single undo action, so one command may not split its changes over several
         // actions.
         auto& m = As<TMathMatrixAtom>(a);
         return d.ChangeMatrixProperties(t, TMatrixAlign::maTopRow, TMatrixStyleConversion::mscText, m.GetSpacing());
       }},
      {"MatrixPropertiesEx", Make<TMathMatrixAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Adds the line record (thickness, colour flag, colour) to the three values of the plain
         // command. Every part is the atom's own, so the result has to be no change.
         auto& m = As<TMathMatrixAtom>(a);
         return d.ChangeMatrixPropertiesEx(t, m.VAlign(), m.StyleConversion(), m.GetSpacing(),
                                           {m.LineThickness(), m.LineColorAsTextColor(), m.LineColor()}, true, true);
       },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) {
         // Alignment, style and spacing stay equal and only the line record differs, here in
         // thickness, flag and colour at once.
         auto& m = As<TMathMatrixAtom>(a);
         return d.ChangeMatrixPropertiesEx(t, m.VAlign(), m.StyleConversion(), m.GetSpacing(), {Pt(2), false, 0x0000FF},
                                           true, true);
       }},
      {"MatrixLeftDelimiter", Make<TMathMatrixAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeMatrixLeftDelimiter(t, As<TMathMatrixAtom>(a).LeftDelimiter()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeMatrixLeftDelimiter(t, u'{'); }},
      {"MatrixRightDelimiter", Make<TMathMatrixAtom>(),
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeMatrixRightDelimiter(t, As<TMathMatrixAtom>(a).RightDelimiter()); },
       [](D& d, TMathAtom* t, [[maybe_unused]] TMathAtom* a) { return d.ChangeMatrixRightDelimiter(t, u'}'); }},
  };
}

// Each row gets its own document, and the one atom serves as target and source. That is what lets
// Same be asked twice: before the change it reads the initial value, after it the new one, and
// both times the command has to find nothing to do.
TEST(PropertyCommands, AnEqualValueChangesNothingAndAnotherIsOneActionThatUndoTakesBack) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.Name);
    auto doc = Holding(c.Make());
    // The pointer is used again after the change, so a property command has to alter this atom in
    // place and not put another in the list.
    TMathAtom* atom = doc->List().Item(0);
    const TBytes before = StreamBytes(*doc);

    // Three things are checked for an equal value: the returned false, the empty undo list and the
    // unchanged bytes. The return value alone would not show an empty action left behind.
    EXPECT_FALSE(c.Same(*doc, atom, atom));
    EXPECT_EQ(doc->UndoList().Count(), 0);
    EXPECT_EQ(StreamBytes(*doc), before);

    EXPECT_TRUE(c.Other(*doc, atom, atom));
    // An assertion that stops the test, because the next line reads the first action and needs it
    // to exist.
    ASSERT_EQ(doc->UndoList().Count(), 1);
    EXPECT_EQ(doc->UndoList().Item(0)->UndoType(), TMathUndoType::mutChangeProperty);
    const TBytes after = StreamBytes(*doc);
    // Without this the undo check below would prove nothing: a property that never reached the
    // stream would give equal bytes before and after.
    EXPECT_NE(after, before);
    // The new value is the atom's own now.
    EXPECT_FALSE(c.Same(*doc, atom, atom));
    // The equal value adds no second action, so the single Undo below takes back the change
    // itself.
    EXPECT_EQ(doc->UndoList().Count(), 1);

    // Undo must return the exact first bytes, and redo the exact bytes seen after the command, so
    // the record has to serve in both directions.
    doc->Undo();
    EXPECT_EQ(StreamBytes(*doc), before);
    doc->Redo();
    EXPECT_EQ(StreamBytes(*doc), after);
  }
}

// The source is of the row's proper kind, so the casts inside Other succeed and the false can come
// only from the command's own look at its target. Other is used and not Same, because a Same that
// returns false would not tell a refusal from an equal value.
TEST(PropertyCommands, AnAtomOfAnotherKindOrNoAtomIsRefused) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.Name);
    auto doc = EditDocument(u"\\text{abc}");
    TMathAtom* text = doc->List().Item(0);
    // Makes sure the LaTeX opened as a text atom; the test is about refusing that kind and would
    // mean little with another.
    ASSERT_NE(dynamic_cast<TMathTextAtom*>(text), nullptr);
    const TBytes before = StreamBytes(*doc);
    // The model stands outside any document and only supplies values. It has to outlive both calls
    // below, which get it as a bare pointer.
    const auto model = c.Make();
    EXPECT_FALSE(c.Other(*doc, text, model.get()));
    // A null target has to be refused with false as well, leaving neither an action nor a changed
    // byte.
    EXPECT_FALSE(c.Other(*doc, nullptr, model.get()));
    EXPECT_EQ(doc->UndoList().Count(), 0);
    EXPECT_EQ(StreamBytes(*doc), before);
  }
}

// The one record of the document's only action.
const TMathUndoChangeSimplePropertyInfo& OnlyRecord(TMathEditDocument& ADoc) {
  // The undo list must already hold an action when this is called. The reference returned points
  // into that action, so it is good only while the list keeps it.
  const TMathUndoAction* action = ADoc.UndoList().Item(0);
  EXPECT_EQ(action->Count(), 1);
  // Casting to a reference throws std::bad_cast when the record is of another type, so a caller
  // never reads fields of the wrong record.
  return dynamic_cast<const TMathUndoChangeSimplePropertyInfo&>(*action->Item(0));
}

// ChangeVariant picks the property by what the atom has. A text atom lacks mspVariant, so the
// command writes mspTextVariant, whose value is two bytes: the variant and then a flag set to 1.
TEST(PropertyCommands, AVariantOnATextAtomIsWrittenAsTheTextVariantWithItsFlag) {
  auto doc = EditDocument(u"\\text{abc}");
  TMathAtom* text = doc->List().Item(0);
  // The precondition of the case: if text atoms had the plain variant property, the command would
  // have no reason to turn to the text one.
  ASSERT_FALSE(text->HasSimpleProperty(TMathAtomSimpleProperty::mspVariant));
  EXPECT_TRUE(doc->ChangeVariant(text, TMathVariant::mvBold));
  EXPECT_EQ(OnlyRecord(*doc).FProperty, TMathAtomSimpleProperty::mspTextVariant);
  TBytes value;
  text->GetSimpleProperty(TMathAtomSimpleProperty::mspTextVariant, 0, value);
  EXPECT_EQ(value, (TBytes{static_cast<uint8_t>(TMathVariant::mvBold), 1}));
  // The same variant again: the opened action receives nothing and is dropped.
  EXPECT_FALSE(doc->ChangeVariant(text, TMathVariant::mvBold));
  // Still the one action from the first call, so the dropped one left nothing in the list.
  EXPECT_EQ(doc->UndoList().Count(), 1);
}

// Flag and colour share one property, mspLineColor, yet each has a command of its own. The test
// starts from flag true with the stored colour 0x123456, then checks what each command does to the
// part it was not asked to change.
TEST(PropertyCommands, TheFlagOnlyLineColourWriteKeepsTheColourPartAndUndoRestoresBoth) {
  auto box = std::make_unique<TMathBoxedAtom>();
  // Set before the document takes the atom, so OnlyRecord later finds the command's action as the
  // sole one.
  box->SetSimpleProperty(TMathAtomSimpleProperty::mspLineColor, 0, LineColorBytes(true, 0x123456));
  auto doc = Holding(std::move(box));
  auto& boxed = dynamic_cast<TMathBoxedAtom&>(*doc->List().Item(0));

  // Lines that stop following the text keep the colour they showed: the text colour.
  EXPECT_TRUE(doc->ChangeBoxedUseTextColor(&boxed, false));
  // The colour read after the switch is the atom's text colour and no longer 0x123456, so turning
  // the flag off touches the colour part too.
  EXPECT_FALSE(boxed.LineColorAsTextColor());
  EXPECT_EQ(boxed.LineColor(), boxed.GetColor());
  // The record keeps the value from before the command, with both parts. Had it kept the flag
  // alone, undo could not bring 0x123456 back, since the colour part was overwritten.
  EXPECT_EQ(OnlyRecord(*doc).FValue, LineColorBytes(true, 0x123456));

  doc->Undo();
  EXPECT_TRUE(boxed.LineColorAsTextColor());
  EXPECT_EQ(boxed.LineColor(), 0x123456);

  // The colour part alone leaves the flag.
  EXPECT_TRUE(doc->ChangeBoxedLineColor(&boxed, 0x654321));
  EXPECT_TRUE(boxed.LineColorAsTextColor());
  EXPECT_EQ(boxed.LineColor(), 0x654321);
}

TEST(PropertyCommands, AnEmptySeparatorArrayChangesNothing) {
  auto doc = Holding(std::make_unique<TMathFencedAtom>());
  auto& fence = dynamic_cast<TMathFencedAtom&>(*doc->List().Item(0));
  // Set on the atom directly, which leaves the undo list empty, and gives the fence a separator
  // that a mistaken clearing would visibly remove.
  fence.SetSeparators({u','});
  EXPECT_FALSE(doc->ChangeFencedSeparators(&fence, {}));
  // The delimiters are the fence's own, so the empty list is the only possible difference, and it
  // does not count as one.
  EXPECT_FALSE(doc->ChangeFencedDelimiters(&fence, fence.LeftDelimiter(), fence.RightDelimiter(), {}));
  EXPECT_EQ(fence.Separators(), std::vector<uint32_t>{u','});
  EXPECT_EQ(doc->UndoList().Count(), 0);
}

// Takes the custom value from 1 to 2 points under two named sizes. With osLarge2 the value plays
// no part, so the command returns false and leaves no action; with osCustom the same step is a
// change and one action. Fences and operators have to follow the same rule.
TEST(PropertyCommands, ACustomValueCountsOnlyForACustomNamedSize) {
  // The named size to try, and whether a different custom value counts as a change under it.
  struct SizingCase {
    TOperatorSize Named;
    bool Changes;
  };
  for (const SizingCase c : {SizingCase{TOperatorSize::osLarge2, false}, SizingCase{TOperatorSize::osCustom, true}}) {
    SCOPED_TRACE(static_cast<int>(c.Named));
    auto doc = Holding(std::make_unique<TMathFencedAtom>());
    auto& fence = dynamic_cast<TMathFencedAtom&>(*doc->List().Item(0));
    // The setters bring the fence to its starting state without the document, so the undo count
    // below belongs to the command alone.
    fence.SetDelimiterSize(TDelimiterSizeType::dstCustomSize);
    fence.SetCustomSize(c.Named);
    fence.SetCustomSizeEx(Pt(1));
    EXPECT_EQ(doc->ChangeFencedDelimiterSize(&fence, {TDelimiterSizeType::dstCustomSize, c.Named, Pt(2)}), c.Changes);
    EXPECT_EQ(doc->UndoList().Count(), c.Changes ? 1 : 0);

    // The operator gets a document of its own, which keeps its actions out of the fence's undo
    // count.
    auto opDoc = Holding(TMathOperatorAtom::CreateAtom(nullptr, u'|', TMathAtomClass::macOrd));
    TMathAtom* op = opDoc->List().Item(0);
    TDelimPropRecord prop{TDelimiterClass::dcLeft, TDelimiterSizeType::dstCustomSize, c.Named, Pt(1)};
    // This first change only sets up the state, through the command itself, and must succeed. The
    // call after it then differs from the atom in nothing but the custom value.
    ASSERT_TRUE(opDoc->ChangeOperatorDelimProp(op, prop));
    prop.CustomSizeEx = Pt(2);
    EXPECT_EQ(opDoc->ChangeOperatorDelimProp(op, prop), c.Changes);
  }
}

// Alignment, style and spacing are passed as the matrix has them and only the line thickness is
// new. The command has to compare part by part: writing every part would put several records in
// the action, and OnlyRecord expects exactly one.
TEST(PropertyCommands, OnlyTheMatrixLineChangedWritesOnlyTheLine) {
  auto doc = Holding(std::make_unique<TMathMatrixAtom>());
  auto& m = dynamic_cast<TMathMatrixAtom&>(*doc->List().Item(0));
  EXPECT_TRUE(doc->ChangeMatrixPropertiesEx(&m, m.VAlign(), m.StyleConversion(), m.GetSpacing(),
                                            {Pt(3), m.LineColorAsTextColor(), m.LineColor()}, true, true));
  EXPECT_EQ(OnlyRecord(*doc).FProperty, TMathAtomSimpleProperty::mspMatrixLineProp);
  // Confirms that the thickness arrived on the atom as well as in the undo record.
  EXPECT_TRUE(m.LineThickness().IsEqual(Pt(3)));
}

}  // namespace
}  // namespace formulant
