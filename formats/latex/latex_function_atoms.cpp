// The atom pass of the LaTeX reader for commands: what each command kind builds, or how it
// changes the running state of its group.
#include <cctype>

#include "atoms/kinds/accent/accent.h"
#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/base_atom/base_atom.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/choice/choice.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/kinds/space/space.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "atoms/kinds/text/text.h"
#include "atoms/kinds/toggle/toggle.h"
#include "formats/latex/latex_chars.h"
#include "formats/latex/latex_function.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_parser_exception.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/text/ascii.h"

namespace formulant {

namespace {

using enum TMathFunctionType;

constexpr uint32_t kDefaultStretchStackChar = 0x2192;
constexpr uint32_t kDefaultMathAccentChar = 0x0300;

std::unique_ptr<TMathAtom> Build(TParserGroup* group, bool keep) { return TParserGroup::BuildGroupAtom(group, keep); }

// The atom with group 1 (kept when empty) as its base.
template <typename T>
std::unique_ptr<TMathAtom> Wrap(std::unique_ptr<T> atom, TParserGroup* group) {
  atom->AddBase(Build(group, true));
  return atom;
}

// A delimiter of an option string: "." is no delimiter.
uint32_t OptionDelimiter(uint32_t c) { return c == u'.' ? 0 : c; }

bool AtomClassFromChar(uint32_t c, TMathAtomClass& atomClass) {
  using enum TMathAtomClass;
  switch (AsciiLower(c)) {
    case u'd': atomClass = macOrd; return true;
    case u'p': atomClass = macOp; return true;
    case u'b': atomClass = macBin; return true;
    case u'r': atomClass = macRel; return true;
    case u'o': atomClass = macOpen; return true;
    case u'f': atomClass = macFence; return true;
    case u'c': atomClass = macClose; return true;
    case u'n': atomClass = macPunct; return true;
    case u'i': atomClass = macInner; return true;
    case u's': atomClass = macSpace; return true;
    default: return false;
  }
}

bool BoxedSideFromChar(char16_t c, TBoxedSide& side) {
  using enum TBoxedSide;
  switch (AsciiLower(c)) {
    case u'l': side = bsLeft; return true;
    case u'r': side = bsRight; return true;
    case u't': side = bsTop; return true;
    case u'b': side = bsBottom; return true;
    case u'v': side = bsStrikeV; return true;
    case u'h': side = bsStrikeH; return true;
    case u'd': side = bsStrikeBLTR; return true;
    case u'g': side = bsStrikeTLBR; return true;
    case u'a': side = bsArrowBLTR; return true;
    case u'c': side = bsCircle; return true;
    case u'x': side = bsRoundBox; return true;
    case u'p': side = bsPhasorAngle; return true;
    case u'o': side = bsLongdiv; return true;
    default: return false;
  }
}

TMathStyle CrampedStyle(TMathStyle style, bool cramped) {
  auto v = static_cast<unsigned>(style);
  return static_cast<TMathStyle>(cramped ? (v | 1u) : (v & ~1u));
}

[[noreturn]] void Raise(TMathErrorId id, int32_t position) { throw EMathParserException::CreateErr(id, position); }

}  // namespace

bool TParserFunction::GetAtom(TGroupStackProperties& stack, std::unique_ptr<TMathAtom>& atom) {
  const bool scriptPending = stack.AddType != TListAddType::latAddList;
  const int32_t ord = FOrdValue;
  switch (FType) {
    case mftStyleChange:
      if (ord >= 0) {
        stack.ParentStyle = false;
        stack.CurrentStyle = static_cast<TMathStyle>(ord);
      } else if (ord == -1) {
        stack.ParentStyle = true;
      } else {
        stack.CurrentStyle = CrampedStyle(stack.CurrentStyle, ord == -2);
        stack.ParentStyle = false;
      }
      return false;
    case mftSetTextStyle:
      stack.CurrentTextVariant = static_cast<TMathVariant>(ord);
      return false;
    case mftWriteStyle:
      if (ord < 0) {
        atom = TMathTextAtom::CreateAtom(nullptr, TParserChar::DecodeText(Param(0)), {}, TMathVariant::mvDefault);
      } else {
        atom = Build(FGroup1.get(), true);
        atom->TrySetVariant(static_cast<TMathVariant>(ord), true);
      }
      return true;
    case mftFontname:
      if (EqualsIgnoreAsciiCase(Param(0), u"default")) {
        stack.ParentFontname = true;
      } else {
        stack.ParentFontname = false;
        stack.CurrentFontname = Param(0);
      }
      return false;
    case mftMathSize:
      if (ord < 0) {
        stack.DefaultSize = true;
      } else {
        stack.DefaultSize = false;
        stack.CurrentSize = static_cast<TMathSize>(ord);
      }
      return false;
    case mftMathSizeEx:
      if (!FSizes.empty() && FSizes[0].SizeType == TTexSizeType::sztDimension) {
        stack.DefaultSize = false;
        stack.CurrentSize = TMathSize::msCustom;
        stack.CurrentSizeEx = TMathSizeEx::GetSizeEx(FSizes[0].Value, FSizes[0].Dimension);
      }
      return false;
    case mftColor:
      stack.ParentColor = FColor == clDefault;
      stack.CurrentColor = FColor;
      return false;
    case mftPageColor:
      stack.ParentBackground = FColor == clDefault;
      stack.CurrentBackground = FColor;
      return false;
    case mftLineColor:
      stack.DefaultLineColor = FColor == clDefault;
      stack.LineColor = FColor;
      return false;
    case mftAlign:
      if (stack.CurrentList != nullptr) {
        if (ord >= 0) {
          stack.CurrentList->SetParentAlign(false);
          stack.CurrentList->SetAlign(static_cast<TAtomAlign>(ord));
        } else {
          stack.CurrentList->SetParentAlign(true);
        }
      }
      return false;
    case mftSciptsAlign:
      stack.AlignScripts = ord == 1;
      return false;
    case mftEntity:
    case mftCode:
      atom = CreateAtomByChar(GetChar());
      return atom != nullptr;
    case mftClassEntity: {
      TMathAtomClass atomClass = TMathAtomClass::macOrd;
      const uint32_t code = GetClassEntity(ord, atomClass);
      atom = CreateAtomByCharClass(code, atomClass);
      return atom != nullptr;
    }
    case mftPlaceholder: {
      using enum TMathPlaceholderOption;
      TMathPlaceholderOptions options = ord == 1 ? TMathPlaceholderOptions{mpoHidden}
                                        : ord == 2 ? TMathPlaceholderOptions{mpoRoot, mpoForceVisible}
                                                   : TMathPlaceholderOptions{mpoForceVisible};
      atom = TMathPlaceholderAtom::CreateAtom(nullptr, options);
      return true;
    }
    case mftClassEntities:
      atom = Wrap(TMathSpecialClassAtom::CreateAtom(nullptr, static_cast<TMathAtomClass>(ord)), FGroup1.get());
      return true;
    case mftLimitsPos:
      if (stack.LastAtom != nullptr) stack.LastAtom->SetLimits(static_cast<TMathLimitsPosition>(ord));
      return false;
    case mftStretch:
      if (stack.LastAtom != nullptr) stack.LastAtom->SetStretch(static_cast<TMathStretchType>(ord));
      return false;
    case mftOperator:
      atom = TMathFuncOpAtom::CreateAtom(nullptr, static_cast<TMathOperator>(ord),
                                         FParams.empty() ? std::u16string_view() : Param(0));
      return true;
    case mftSpace: {
      using enum TMathSpaceType;
      switch (ord) {
        case 100: atom = TMathSpaceAtom::CreateAtom(nullptr, mstNormal, 0, true); break;
        case 101: atom = TMathSpaceAtom::CreateAtom(nullptr, mstFigure, 0, true); break;
        case 102: atom = TMathSpaceAtom::CreateAtom(nullptr, mstPunct, 0, true); break;
        case 103: atom = TMathSpaceAtom::CreateAtom(nullptr, mstAlignPoint, 0, true); break;
        default: atom = TMathSpaceAtom::CreateAtom(nullptr, mstCustom, ord, true); break;
      }
      return true;
    }
    case mftBreakSpace:
      atom = TMathSpaceAtom::CreateAtom(nullptr, static_cast<TMathSpaceType>(ord), FBreakAlignAt, true);
      return true;
    case mftCaretReturn:
      atom = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstBreak, FBreakAlignAt, true);
      return true;
    case mftKern:
      if (FSizes.empty()) return false;
      atom = TMathKernAtom::CreateAtom(nullptr, FSizes[0]);
      return true;
    case mftRaiseLower:
      if (FSizes.empty()) return false;
      atom = Wrap(TMathRaiseLowerAtom::CreateAtom(nullptr, static_cast<TShiftType>(ord), FSizes[0]), FGroup1.get());
      return true;
    case mftMove:
      if (FSizes.empty()) return false;
      atom = Wrap(TMathMoveCommandAtom::CreateAtom(nullptr, static_cast<TMoveType>(ord), FSizes[0]), FGroup1.get());
      return true;
    case mftDelimiter:
    case mftMarchDelimiter:
      if (scriptPending) Raise(TMathErrorId::meAtomRequiredDelimFound, FPosition);
      stack.AddProperties.Include(TListAddProperty::lapDelimiter);
      stack.DelimiterSize = FType == mftDelimiter ? TDelimiterSizeType::dstStretch : TDelimiterSizeType::dstMatch;
      stack.DelimiterClass = static_cast<TDelimiterClass>(ord);
      return false;
    case mftLargeDelimiter:
      if (scriptPending) Raise(TMathErrorId::meAtomRequiredDelimFound, FPosition);
      stack.AddProperties.Include(TListAddProperty::lapDelimiter);
      stack.DelimiterSize = TDelimiterSizeType::dstCustomSize;
      stack.DelimiterClass = static_cast<TDelimiterClass>(ord % 100);
      stack.OperatorSize = static_cast<TOperatorSize>(ord / 100);
      stack.OperatorSizeEx = TTeXSize::Empty();
      return false;
    case mftLargeDelimiterEx:
      if (scriptPending || FSizes.empty()) Raise(TMathErrorId::meAtomRequiredDelimFound, FPosition);
      stack.AddProperties.Include(TListAddProperty::lapDelimiter);
      stack.DelimiterSize = TDelimiterSizeType::dstCustomSize;
      stack.DelimiterClass = static_cast<TDelimiterClass>(ord);
      stack.OperatorSize = TOperatorSize::osCustom;
      stack.OperatorSizeEx = FSizes[0];
      return false;
    case mftBreakProp:
      if (scriptPending) Raise(TMathErrorId::meAtomRequiredBreakPropFound, FPosition);
      stack.AddProperties.Include(TListAddProperty::lapBreak);
      stack.BreakType = static_cast<TLineBreakType>(ord % 100);
      stack.BreakStyle = static_cast<TLineBreakStyle>(ord / 100);
      if (FHaveOption) stack.BreakAlignAt = FBreakAlignAt;
      return false;
    case mftPreScript: {
      atom = Build(FGroup3.get(), true);
      atom->AddPreSuperscript(Build(FGroup1.get(), false));
      atom->AddPreSubscript(Build(FGroup2.get(), false));
      const std::u16string_view option = Optional();
      if (!option.empty() && AsciiLower(option[0]) == u'a') atom->SetSamePreAlign(false);
      return true;
    }
    case mftHRef:
    case mftStatusLine:
      atom = Build(FGroup1.get(), true);
      if (FType == mftHRef) {
        atom->SetHyperlink(TParserChar::DecodeText(Param(0)));
      } else {
        atom->SetStatusLine(TParserChar::DecodeText(Param(0)));
      }
      return true;
    case mftTooltip:
      atom = Build(FGroup1.get(), true);
      if (ord == 1) {
        atom->SetTooltip(TParserChar::DecodeText(Param(1)));
      } else {
        atom->AddTooltipMath(Build(FGroup2.get(), true));
      }
      return true;
    case mftFrac: {
      auto fraction = TMathFracAtom::CreateAtom(nullptr, static_cast<TFractionType>(ord));
      fraction->AddNominator(Build(FGroup1.get(), true));
      fraction->AddDenominator(Build(FGroup2.get(), true));
      atom = std::move(fraction);
      return true;
    }
    case mftCommonFrac: {
      using enum TFractionType;
      auto fraction = std::make_unique<TMathFracAtom>();
      const TTeXSize size = FSizes.empty() ? TTeXSize::Default() : FSizes[0];
      int32_t k = 1;
      if (FParams.size() < 2 || !TryParseLatexInteger(Param(1), k)) k = 1;
      if (size.IsZero()) {
        fraction->SetFractionType(k == 0 ? ftDisplayStack : k == 2 ? ftTinyStack : ftStack);
      } else {
        fraction->SetRuleThick(size);
        fraction->SetFractionType(k == 0 ? ftDisplayFraction : k == 2 ? ftTinyFraction : ftFraction);
      }
      fraction->AddNominator(Build(FGroup1.get(), true));
      fraction->AddDenominator(Build(FGroup2.get(), true));
      atom = std::move(fraction);
      return true;
    }
    case mftSqrt: {
      auto root = std::make_unique<TMathSqrtAtom>();
      root->AddValue(Build(FGroup1.get(), true));
      if (FGroup2 != nullptr) {
        bool wasUpEx = false;
        bool wasLeftEx = false;
        TTeXSize up = TTeXSize::GetSize(0, TSizeDimension::sdEm);
        TTeXSize left = TTeXSize::GetSize(0, TSizeDimension::sdEm);
        FGroup2->ExtractRootShifts(wasUpEx, wasLeftEx, up, left);
        root->SetUpShift(up);
        root->SetLeftShift(left);
        root->AddDegree(Build(FGroup2.get(), false));
      }
      atom = std::move(root);
      return true;
    }
    case mftSqrtShift:
    case mftSqrtShiftEx:
      Raise(TMathErrorId::meRootShiftOusideRoot, FPosition);
    case mftBar:
      atom = Wrap(TMathBarAtom::CreateAtom(nullptr, static_cast<TBarType>(ord)), FGroup1.get());
      return true;
    case mftBoxed: {
      auto boxed = std::make_unique<TMathBoxedAtom>();
      const std::u16string_view option = Optional();
      if (!option.empty()) {
        TBoxedSides sides;
        for (char16_t c : option) {
          TBoxedSide side = TBoxedSide::bsLeft;
          if (BoxedSideFromChar(c, side)) sides.Include(side);
        }
        boxed->SetSides(sides);
      }
      atom = Wrap(std::move(boxed), FGroup1.get());
      return true;
    }
    case mftCancel:
      atom = Wrap(TMathBoxedAtom::CreateAtom(nullptr, TBoxedSides::FromBits(static_cast<TBoxedSides::Storage>(ord))),
                  FGroup1.get());
      return true;
    case mftAccent: {
      auto accent = TMathAccentAtom::CreateAtom(nullptr, GetAccentChar(ord));
      accent->SetStretch(GetAccentStretch(ord));
      atom = Wrap(std::move(accent), FGroup1.get());
      return true;
    }
    case mftMathAccent: {
      const uint32_t code = Optional().empty() ? kDefaultMathAccentChar : static_cast<uint32_t>(ord);
      atom = Wrap(TMathAccentAtom::CreateAtom(nullptr, code), FGroup1.get());
      return true;
    }
    case mftStretchStack: {
      auto stackAtom = TMathStretchStackAtom::CreateAtom(nullptr, GetStretchArrowChar(ord));
      stackAtom->AddOver(Build(FGroup1.get(), false));
      if (FGroup2 != nullptr) stackAtom->AddUnder(Build(FGroup2.get(), false));
      atom = std::move(stackAtom);
      return true;
    }
    case mftStretchStackEx: {
      const uint32_t code = Optional().empty() ? kDefaultStretchStackChar : static_cast<uint32_t>(ord);
      auto stackAtom = TMathStretchStackAtom::CreateAtom(nullptr, code);
      stackAtom->AddUnder(Build(FGroup1.get(), false));
      stackAtom->AddOver(Build(FGroup2.get(), false));
      atom = std::move(stackAtom);
      return true;
    }
    case mftSet: {
      auto set = std::make_unique<TMathSetAtom>();
      if (ord == 1) {
        set->AddUnder(Build(FGroup1.get(), false));
      } else {
        set->AddOver(Build(FGroup1.get(), false));
      }
      set->AddBase(Build(FGroup2.get(), true));
      atom = std::move(set);
      return true;
    }
    case mftSetEx: {
      auto set = std::make_unique<TMathSetAtom>();
      set->AddUnder(Build(FGroup1.get(), false));
      set->AddOver(Build(FGroup2.get(), false));
      set->AddBase(Build(FGroup3.get(), true));
      atom = std::move(set);
      return true;
    }
    case mftRule: {
      if (FSizes.size() < 2) return false;
      auto rule = std::make_unique<TMathRuleAtom>();
      rule->SetWidth(FSizes[0]);
      rule->SetHeight(FSizes[1]);
      if (FSizes.size() >= 3) rule->SetRaiseH(FSizes[2]);
      atom = std::move(rule);
      return true;
    }
    case mftAdvRule: {
      if (FSizes.size() < 3) return false;
      auto rule = std::make_unique<TMathRuleAtom>();
      rule->SetWidth(FSizes[0]);
      rule->SetHeight(FSizes[1]);
      rule->SetDepth(FSizes[2]);
      rule->SetVisible(ord == 1);
      atom = std::move(rule);
      return true;
    }
    case mftPaddedBox:
      if (FSizes.size() < 5) return false;
      atom = Wrap(TMathResizeBoxAtom::CreateAtom(nullptr, FSizes[0], FSizes[1], FSizes[2], FSizes[3], FSizes[4]),
                  FGroup1.get());
      return true;
    case mftPhantom:
      atom = Wrap(TMathPhantomAtom::CreateAtom(
                      nullptr, TPhantomTypes::FromBits(static_cast<TPhantomTypes::Storage>(ord & 0xFF))),
                  FGroup1.get());
      return true;
    case mftSmash: {
      TSmashType type = TSmashType::stFull;
      const std::u16string_view option = Optional();
      if (!option.empty()) {
        const char16_t c = AsciiLower(option[0]);
        if (c == u'b') type = TSmashType::stDepth;
        if (c == u't') type = TSmashType::stHeight;
      }
      atom = Wrap(TMathSmashAtom::CreateAtom(nullptr, type), FGroup1.get());
      return true;
    }
    case mftVCenter:
      atom = Wrap(std::make_unique<TMathVCenterAtom>(), FGroup1.get());
      return true;
    case mftOverlap:
      atom = Wrap(TMathOverlapAtom::CreateAtom(nullptr, static_cast<TOverlapType>(ord)), FGroup1.get());
      return true;
    case mftMatrix:
      atom = BuildMatrix(stack);
      return atom != nullptr;
    case mftEnvBegin:
      atom = BuildEnvironment(stack);
      return atom != nullptr;
    case mftMatrixProps:
    case mftMatrixSpacing:
    case mftMatrixStyle:
    case mftMatrixLine:
    case mftMatrixLineEx:
    case mftColumnLine:
    case mftMatrixShove:
    case mftMatrixHolders:
      Raise(TMathErrorId::meMatrixCommandOusideMatrix, FPosition);
    case mftMathChoice: {
      auto choice = std::make_unique<TMathChoiceAtom>();
      choice->AddDisplay(Build(FGroup1.get(), true));
      choice->AddText(Build(FGroup2.get(), true));
      choice->AddScript(Build(FGroup3.get(), true));
      choice->AddScriptScript(Build(FGroup4.get(), true));
      atom = std::move(choice);
      return true;
    }
    case mftToggle: {
      auto toggle = std::make_unique<TMathToggleAtom>();
      for (const auto& group : FGroups) toggle->AddAtom(Build(group.get(), true));
      if (FHaveOption) toggle->SetSelection(ord - 1);
      atom = std::move(toggle);
      return true;
    }
    case mftFenced: {
      auto fenced = std::make_unique<TMathFencedAtom>();
      for (const auto& group : FGroups) fenced->AddAtom(Build(group.get(), true));
      if (FHaveOption) {
        if (FOptions.size() > 0) fenced->SetLeftDelimiter(OptionDelimiter(FOptions[0]));
        if (FOptions.size() > 1) fenced->SetRightDelimiter(OptionDelimiter(FOptions[1]));
        TMathAtomClass separatorClass = TMathAtomClass::macFence;
        if (FOptions.size() > 2 && AtomClassFromChar(FOptions[2], separatorClass))
          fenced->SetSeparatorClass(separatorClass);
        if (FOptions.size() > 3) fenced->SetSeparators(std::vector<uint32_t>(FOptions.begin() + 3, FOptions.end()));
      }
      atom = std::move(fenced);
      return true;
    }
    case mftMacros:
    case mftUserMacros:
      atom = Build(FGroup1.get(), true);
      return true;
    case mftVerb:
      atom = TMathTextAtom::CreateAtom(nullptr, Param(0), {TMathTextOption::mtoUseVariant}, TMathVariant::mvMonospace);
      return true;
    default:
      // The ignored, infix, end and unknown kinds, and the entities of dimensions, build
      // nothing.
      return false;
  }
}

}  // namespace formulant
