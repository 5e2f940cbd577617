// Copying keeps every field a kind has of its own: each kind below gets its fields away from
// their initial values, and a clone, an assignment onto a new atom of the kind and an
// assignment back from a new atom must each show the same stream record, simple properties,
// LaTeX and the state the first two leave out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "atoms/core/atom_properties.h"
#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/kinds/space/space.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "atoms/kinds/text/text.h"
#include "atoms/kinds/toggle/toggle.h"
#include "atoms/list/math_list.h"
#include "foundations/text/string_list.h"
#include "tests/atoms/matrix_notation.h"
#include "tests/support/atom_records.h"
#include "tests/support/tex_sizes.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using SP = TMathAtomSimpleProperty;
using V = TMathVariant;

using testing::Pt;
using testing::Mu;
// Serves as the child of the container kinds. Cases with several children give each a different
// letter, so a lost or swapped child changes the text.
std::unique_ptr<TMathAtom> Letter(uint32_t ACode) { return TMathAlphaAtom::CreateAtom(nullptr, ACode, V::mvDefault); }

// What an atom shows of itself, as one text for readable failures: the record's bytes, the
// bytes of every simple property the kind has, the native LaTeX, then AExtra's text.
std::string Shown(const TMathAtom& AAtom, const std::function<std::string(const TMathAtom&)>& AExtra) {
  // Everything goes into one string in a fixed order, so a single comparison covers the whole atom
  // and a failure prints both sides in full.
  std::string out;
  // Appends two lower-case digits for each byte to the captured string, high half first: 0x2F
  // becomes 2f.
  auto hex = [&out](const TBytes& ABytes) {
    static const char kDigits[] = "0123456789abcdef";
    for (uint8_t b : ABytes) {
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
    }
  };
  hex(testing::StoreDataOf(AAtom));
  // Walks the property enum by number from 0, so a property added to it joins the comparison as
  // soon as the count includes it. The number also goes into the label, which shows in a failure
  // which property differs.
  for (int p = 0; p < kMathAtomSimplePropertyCount; ++p) {
    const auto property = static_cast<SP>(p);
    if (!AAtom.HasSimpleProperty(property)) continue;
    // A new buffer for each property, so nothing of the previous one can reach the text whatever
    // the getter does with old contents.
    TBytes value;
    AAtom.GetSimpleProperty(property, 0, value);
    out += " p" + std::to_string(p) + "=";
    hex(value);
  }
  TMathStringList defines, packages;
  out += " latex=" + testing::U8(AAtom.ToLatex(false, TLatexCompartibleMode::lcmNative, defines, packages));
  // An empty std::function tests false here, while calling one would throw. This is what lets a
  // case give {} for its extra.
  if (AExtra) out += " extra=" + AExtra(AAtom);
  return out;
}

// make hands over a new atom at each call. Its lambda may return a unique_ptr to the derived kind,
// as std::function converts the result to a pointer to the base.
struct Case {
  const char* name;
  std::function<std::unique_ptr<TMathAtom>()> make;
  // State that neither the record nor the properties carry; may be empty.
  std::function<std::string(const TMathAtom&)> extra;
};

// A field left at its initial value looks the same whether it was copied or not, so a new kind
// needs every field of its own moved away from that value here. Fields of the same type should
// also get different values, or a copy that mixes them up would go unnoticed.
std::vector<Case> Cases() {
  return {
      {"operator",
       [] {
         auto atom = TMathOperatorAtom::CreateAtom(nullptr, '(', TMathAtomClass::macOpen);
         atom->SetCustomSizeDelimiter(TOperatorSize::osCustom, Pt(14), TDelimiterClass::dcLeft);
         atom->SetBreakProp(TLineBreakType::lbtNewLine, TLineBreakStyle::lbsAfter, 3);
         return atom;
       },
       {}},
      {"space",
       [] {
         auto atom = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstCustom, 0, true);
         // A null delimiter of a fixed size: the size is written only to LaTeX.
         atom->SetCustomSizeDelimiter(TOperatorSize::osLarge2, TTeXSize::Empty(), TDelimiterClass::dcRight);
         return atom;
       },
       {}},
      {"break space", [] { return TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstBreak, 2, true); }, {}},
      {"text",
       [] {
         return TMathTextAtom::CreateAtom(nullptr, u"copy me", {TMathTextOption::mtoUseVariant}, V::mvDoubleStruck);
       },
       {}},
      {"number", [] { return TMathNumberAtom::CreateAtom(nullptr, u"42.5", V::mvBold); }, {}},
      {"ordinary", [] { return TMathOrdinaryAtom::CreateAtom(nullptr, 0x2202); }, {}},
      {"alpha", [] { return TMathAlphaAtom::CreateAtom(nullptr, 'g', V::mvFraktur); }, {}},
      {"function operator",
       [] {
         auto atom = TMathFuncOpAtom::CreateAtom(nullptr, TMathOperator::moUserDefined, u"sgn");
         atom->SetVariant(V::mvSansSerif);
         return atom;
       },
       {}},
      {"big operator",
       [] {
         auto atom = TMathBigOpAtom::CreateAtom(nullptr, 0x2211);
         atom->SetStretch(TMathStretchType::mstNoStretch);
         return atom;
       },
       {}},
      {"kern", [] { return TMathKernAtom::CreateAtom(nullptr, Mu(-4)); }, {}},
      {"rule",
       [] {
         auto atom = std::make_unique<TMathRuleAtom>();
         atom->SetWidth(Pt(5));
         atom->SetHeight(Pt(2));
         atom->SetRaiseH(Pt(1));
         atom->SetDepth(Pt(0.5));
         atom->SetNormalRule(false);
         atom->SetVisible(false);
         return atom;
       },
       {}},
      {"resize box",
       [] {
         // Five different sizes: if a copy exchanged any two of them, the text would change.
         auto atom = TMathResizeBoxAtom::CreateAtom(nullptr, Pt(2), Pt(3), Pt(4), Pt(5), Mu(-1));
         atom->AddBase(Letter('r'));
         return atom;
       },
       {}},
      {"raise",
       [] {
         auto atom = TMathRaiseLowerAtom::CreateAtom(nullptr, TShiftType::stLower, Pt(3));
         atom->AddBase(Letter('s'));
         return atom;
       },
       {}},
      {"move",
       [] {
         auto atom = TMathMoveCommandAtom::CreateAtom(nullptr, TMoveType::mtDown, Mu(6));
         atom->AddBase(Letter('m'));
         return atom;
       },
       {}},
      {"accent",
       [] {
         auto atom = TMathAccentAtom::CreateAtom(nullptr, 0x0303);
         atom->SetStretch(TMathStretchType::mstStretch);
         atom->AddBase(Letter('a'));
         return atom;
       },
       {}},
      {"boxed",
       [] {
         auto atom = TMathBoxedAtom::CreateAtom(nullptr, {TBoxedSide::bsCircle, TBoxedSide::bsStrikeH});
         atom->SetLineColor(0x00AA55);
         atom->AddBase(Letter('b'));
         return atom;
       },
       {}},
      {"bar",
       [] {
         auto atom = TMathBarAtom::CreateAtom(nullptr, TBarType::btUnderbar);
         atom->AddBase(Letter('u'));
         return atom;
       },
       {}},
      {"phantom",
       [] {
         auto atom = TMathPhantomAtom::CreateAtom(nullptr, {TPhantomType::ptDepth});
         atom->AddBase(Letter('p'));
         return atom;
       },
       {}},
      {"radical",
       [] {
         auto atom = std::make_unique<TMathSqrtAtom>();
         atom->AddValue(Letter('x'));
         atom->AddDegree(Letter('3'));
         // The two shifts differ in amount and in sign, so one copied into the other's place shows
         // up.
         atom->SetLeftShift(TTeXSize::GetSize(0.25, TSizeDimension::sdEm));
         atom->SetUpShift(TTeXSize::GetSize(-0.5, TSizeDimension::sdEm));
         return atom;
       },
       {}},
      {"fraction",
       [] {
         auto atom = TMathFracAtom::CreateAtom(nullptr, TFractionType::ftSkewedFraction);
         atom->SetRuleThick(Pt(1.5));
         atom->AddNominator(Letter('n'));
         atom->AddDenominator(Letter('d'));
         return atom;
       },
       {}},
      {"placeholder",
       [] {
         return TMathPlaceholderAtom::CreateAtom(nullptr, {TMathPlaceholderOption::mpoRoot, TMathPlaceholderOption::mpoForceVisible});
       },
       {}},
      {"stretch stack", [] { return TMathStretchStackAtom::CreateAtom(nullptr, 0x2192); }, {}},
      {"fenced",
       [] {
         auto atom = std::make_unique<TMathFencedAtom>();
         // The two sides differ, a character on the left and 0 on the right, so a copy that takes
         // one side for both is noticed.
         atom->SetLeftDelimiter(0x27E8);
         atom->SetRightDelimiter(0);
         atom->SetSeparators({',', ';'});
         atom->SetSeparatorClass(TMathAtomClass::macPunct);
         atom->SetCustomSizeDelimiter(TOperatorSize::osCustom, Pt(20), TDelimiterClass::dcNotDefine);
         atom->AddAtom(Letter('i'));
         atom->AddAtom(Letter('j'));
         return atom;
       },
       {}},
      {"toggle",
       [] {
         auto atom = std::make_unique<TMathToggleAtom>();
         for (uint32_t c : {'1', '2', '3'}) atom->AddAtom(Letter(c));
         // The selection is set first and then toggled, so the current selection is the outcome of
         // both calls. The lambda below adds it to the text.
         atom->SetSelection(1);
         atom->Toggle();
         return atom;
       },
       [](const TMathAtom& AAtom) {
         // The cast is to a reference, so a copy that came out as another kind throws
         // std::bad_cast instead of giving a wrong number.
         return std::to_string(dynamic_cast<const TMathToggleAtom&>(AAtom).CurrentSelection());
       }},
      {"matrix",
       [] {
         auto atom = testing::MakeMatrix("ab;-;cd", "l|r");
         atom->SetProducer(TMatrixProducer::mpTeXEnvAlign);
         atom->SetShowPlaceholders(false);
         atom->SetIsCases(true);
         atom->SetStrickColsDefinition(true);
         atom->SetStyleConversion(TMatrixStyleConversion::mscScript);
         atom->SetVAlign(TMatrixAlign::maBottomRow);
         atom->SetDefAlign(TAtomAlign::aaRight);
         atom->SetLeftDelimiter('[');
         atom->SetRightDelimiter(']');
         atom->SetLineThickness(Pt(0.75));
         atom->SetLineColor(0x112233);
         // Every gap its own size; the odd and even ones last, as they set the odd/even flag
         // that the plain column gaps clear.
         using M = TMathMatrixAtom;
         // Counts up as the setters run, so the twelve gaps get 1 to 12 points in the order of the
         // list: SetRowShift gets 1, SetHorzShift 7 and SetEvenHorzGap 12. A gap copied into
         // another's field therefore shows a wrong number.
         double points = 1;
         for (auto set : {&M::SetRowShift, &M::SetRowGap, &M::SetRowLineGap, &M::SetRowBetweenLinesGap, &M::SetHorzLineGap,
                          &M::SetHorzBetweenLinesGap, &M::SetHorzShift, &M::SetHorzGap, &M::SetOddHorzShift, &M::SetOddHorzGap,
                          &M::SetEvenHorzShift, &M::SetEvenHorzGap})
           (atom.get()->*set)(Pt(points++));
         return atom;
       },
       {}},
      {"list",
       [] {
         auto atom = std::make_unique<TMathAtomList>();
         atom->AddAtom(Letter('l'));
         atom->SetTransparentSpacing(true);
         return atom;
       },
       {}},
  };
}

TEST(KindCopies, CloneAndAssignKeepEveryOwnField) {
  // The vector is a temporary, and the range-based for keeps it alive until the loop ends, so the
  // reference to each case stays valid.
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TMathAtom> source = c.make();
    // NewInstance is called through the base pointer and gives an atom of the source's own kind,
    // untouched by the case. It serves both as the proof that the case changed something and as
    // the value assigned back at the end.
    std::unique_ptr<TMathAtom> fresh = source->NewInstance(nullptr);
    // Both texts are taken before any copying. The later checks compare with these strings, not
    // with the live source, so a copy that altered its source cannot hide it.
    const std::string shown = Shown(*source, c.extra);
    const std::string freshShown = Shown(*fresh, c.extra);
    // The case does change the kind away from a new atom.
    ASSERT_NE(shown, freshShown);

    std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(source.get());
    // Has to stop the test, as the next line dereferences the clone.
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Shown(*clone, c.extra), shown) << "clone";

    // Assignment is checked apart from cloning, as here the target already exists and its fields
    // have to be overwritten. It starts from the initial values, and the clone is later used for
    // the opposite direction.
    std::unique_ptr<TMathAtom> target = source->NewInstance(nullptr);
    target->Assign(*source);
    EXPECT_EQ(Shown(*target, c.extra), shown) << "assigned onto a new atom";

    // Assigning a new atom over the copy brings every field back to its initial value.
    clone->Assign(*fresh);
    // Until this assignment the clone held the source's values, so an Assign that skipped fields
    // at their initial value would leave old ones behind. The kern case, for example, would still
    // show -4 mu instead of the default size.
    EXPECT_EQ(Shown(*clone, c.extra), freshShown) << "a new atom assigned over a copy";
    // The source itself was only read.
    EXPECT_EQ(Shown(*source, c.extra), shown);
  }
}

}  // namespace
}  // namespace formulant
