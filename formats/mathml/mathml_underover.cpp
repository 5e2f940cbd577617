// The under and over elements of the MathML reader: munder, mover and munderover. One MathML
// construct stands for five atom kinds, chosen here: a stretch stack over an extensible
// arrow, a bar, an accent (horizontal brackets included), the limits of a large operator or
// function name, or else a set atom with an over and an under part.
#include <utility>

#include "atoms/kinds/accent/accent.h"
#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "atoms/list/math_list.h"
#include "formats/mathml/mathml_atom_attributes.h"
#include "formats/mathml/mathml_attributes.h"
#include "formats/mathml/mathml_exception.h"
#include "formats/mathml/mathml_operators.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/tables/math_tables.h"

namespace formulant {

using platform::XmlNode;

namespace {

// The combining form of a script character, over (AAbove) or under the base; the character
// itself when it has none.
uint32_t AccentCharOf(uint32_t ACode, bool AAbove) {
  const uint32_t mark = SpacingToCombiningAccent(ACode, AAbove);
  return mark != 0 ? mark : ACode;
}

// Whether ACode is the mark of one of our accents.
bool IsAccentMark(uint32_t ACode) {
  for (int i = 0; i < kMathAccentCount; ++i)
    if (MathAccents[i].Char == ACode) return true;
  return false;
}

// The character a script operator stands for as a script: a combining mark turns back into
// its spacing form, and the ASCII look-alikes into the operators they stand for.
uint32_t ScriptCharOf(uint32_t ACode) {
  uint32_t code = CombiningToSpacingAccent(ACode);
  MapMathMLOperatorChar(code);
  return code;
}

// The stretching that an mo's own stretchy value asks of an accent; nothing without one.
void ApplyAccentStretch(TMathAccentAtom& AAccent, const TMathMLOperatorProps& AProps) {
  if (!AProps.StretchyDefault)
    AAccent.SetStretch(AProps.Stretchy ? TMathStretchType::mstStretch : TMathStretchType::mstNoStretch);
}

std::unique_ptr<TMathAccentAtom> AccentAround(uint32_t AAccent, std::unique_ptr<TMathAtom> ABase) {
  auto accent = TMathAccentAtom::CreateAtom(nullptr, AAccent);
  accent->AddBase(std::move(ABase));
  return accent;
}

// A line over or under the base: the combining low line stands for it on either side (a
// browser stretches it across the base).
bool IsBarChar(uint32_t ACode, bool AOver) {
  return ACode == 0x0332 || (AOver ? (ACode == 0x00AF || ACode == 0x0305 || ACode == 0x203E) : ACode == u'_');
}

bool IsHorzBracketAccentAtom(const TMathAtom* AAtom) {
  const auto* accent = dynamic_cast<const TMathAccentAtom*>(AAtom);
  return accent != nullptr && accent->IsHorzBracketAccent();
}

// Whether the atom is a horizontal bracket or stands for one: an atom around a bracket (a line,
// a box, an accent, a group of it alone) that has no limits position of its own sets its
// scripts over and under as the bracket does, and carries what stands beyond it so.
bool StandsForHorzBracket(const TMathAtom* AAtom) {
  while (AAtom != nullptr) {
    if (IsHorzBracketAccentAtom(AAtom)) return true;
    if (AAtom->Limits() != TMathLimitsPosition::mlpDefault) return false;
    if (const auto* wrapper = dynamic_cast<const TMathBaseAtom*>(AAtom))
      AAtom = wrapper->GetBase();
    else if (const auto* list = dynamic_cast<const TMathAtomList*>(AAtom); list != nullptr && list->Count() == 1)
      AAtom = list->Item(0);
    else
      return false;
  }
  return false;
}

// Whether the base is a name or a group of operator class our writer wrote (no operator
// element), whose limits it marks where they are set over and under in every style.
bool IsOurNamedBase(const XmlNode& ABase) {
  return !TMathMLParser::IsElement(ABase, u"mo") && GetMathMLAttribute(ABase, u"fml-texclass").has_value();
}

// Whether our writer marks the element's parts as limits set over and under in every style.
bool HasFixedLimits(const XmlNode& ANode) {
  return GetMathMLAttribute(ANode, u"fml-limits") == std::optional<std::u16string>(u"over");
}

// A large operator or function name that carries the under and over parts as its limits:
// movable limits follow the style, fixed ones after the base go over and under it, and so do
// those our writer marks as set over and under in every style (AFixed). A name or a group of
// operator class of ours has no operator element to say so: unmarked (AOurs), its limits are
// movable. Returns the base that takes the scripts.
std::unique_ptr<TMathAtom> FunctionWithLimits(std::unique_ptr<TMathAtom> ABase, bool AMovableLimits, bool AFixed,
                                              bool AOurs) {
  if (AFixed || (!AMovableLimits && !AOurs && ABase->Limits() == TMathLimitsPosition::mlpAfter))
    ABase->SetLimits(TMathLimitsPosition::mlpOver);
  else if (AMovableLimits || AOurs)
    ABase->SetLimits(TMathLimitsPosition::mlpDefault);
  return WrapScriptedBase(std::move(ABase), true, false);
}

// A function, or a row of operator class (what \mathop writes): both carry limits.
bool IsFunction(const TMathAtom* AAtom) {
  if (dynamic_cast<const TMathFunctionAtom*>(AAtom) != nullptr) return true;
  const auto* special = dynamic_cast<const TMathSpecialClassAtom*>(AAtom);
  return special != nullptr && special->AtomClass() == TMathAtomClass::macOp;
}

// An atom that is no large operator or name (a bracket, a binary operator, a line over a base)
// whose limits our writer marks as set over and under in every style: it carries the parts as
// its limits, not as a set over it.
bool IsMarkedOperatorLimits(const XmlNode& ANode, const TMathAtom* ABase) {
  return HasFixedLimits(ANode) && !ABase->IsAtomList() && !IsFunction(ABase);
}

std::unique_ptr<TMathSetAtom> SetAround(std::unique_ptr<TMathAtom> ABase) {
  auto set = std::make_unique<TMathSetAtom>(nullptr);
  set->AddBase(std::move(ABase));
  return set;
}

// The base row our writer marks as a group of one item under the element's parts: the group,
// which carries them as its scripts; nullptr for any other base. The group's scripts go over
// and under: set so on the group where the element says they are in every style (AFixed),
// else where its item's go, the item read alone taking its limits over and under.
std::unique_ptr<TMathAtom> MarkedGroupBase(const XmlNode& ABase, std::unique_ptr<TMathAtom>& AParsed, bool AFixed) {
  if (!TMathMLParser::IsElement(ABase, u"mrow") || !GetMathMLAttribute(ABase, u"fml-group")) return nullptr;
  std::unique_ptr<TMathAtom> list = std::move(AParsed);
  if (!list->IsAtomList()) {
    if (!AFixed && list->GetStaticLimitsPosition() != TMathLimitsPosition::mlpOver) {
      list->SetLimits(TMathLimitsPosition::mlpDefault);
      if (list->GetStaticLimitsPosition() != TMathLimitsPosition::mlpOver) list->SetLimits(TMathLimitsPosition::mlpOver);
    }
    auto group = std::make_unique<TMathAtomList>(nullptr);
    group->AddAtom(std::move(list));
    list = std::move(group);
  }
  if (AFixed) list->SetLimits(TMathLimitsPosition::mlpOver);
  return list;
}

// Whether our writer marks the element as a set, whose base would take its parts otherwise.
bool IsMarkedSet(const XmlNode& ANode) { return GetMathMLAttribute(ANode, u"fml-set").has_value(); }

}  // namespace

void TMathMLParser::ApplyScriptAlign(TMathAtom* AAtom, const TMStyleProperties& AStyle) {
  if (AAtom == nullptr || !AStyle.SetAlign) return;
  AAtom->SetParentAlign(false);
  AAtom->SetAlign(AStyle.Align);
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMunder(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  return ParseUnderOrOver(ANode, AStyle, false);
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMover(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  return ParseUnderOrOver(ANode, AStyle, true);
}

TMathMLParser::TScriptOperator TMathMLParser::ReadScriptOperator(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  TScriptOperator op;
  op.IsOperator = ReadEmbellishedOperator(ANode, AStyle, op.Props, op.Code);
  return op;
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseUnderOrOver(const XmlNode& ANode, const TMStyleProperties& AStyle,
                                                           bool over) {

  CheckChildrenCount(ANode, 2);
  const TElementStyle ownStyle(ANode, AStyle, ReadAccentAttributes);
  const TMStyleProperties& own = *ownStyle;
  // Without the element's switch the operator's own accent property decides.
  const bool accentSwitch = over ? (own.SetAccent ? own.Accent : true) : (own.SetAccentUnder ? own.AccentUnder : true);
  std::vector<const XmlNode*> elements = ElementChildren(ANode);
  const TScriptOperator baseOp = ReadScriptOperator(*elements[0], own);
  auto setScript = [&](TMathAtom& AAtom, std::unique_ptr<TMathAtom> AScript) {
    TMathAtom* script = AScript.get();
    if (over)
      AAtom.AddSuperscript(std::move(AScript));
    else
      AAtom.AddSubscript(std::move(AScript));
    ApplyScriptAlign(script, own);
  };
  auto setPart = [&](TMathSetAtom& ASet, std::unique_ptr<TMathAtom> APart) {
    TMathAtom* part = APart.get();
    if (over)
      ASet.AddOver(std::move(APart));
    else
      ASet.AddUnder(std::move(APart));
    ApplyScriptAlign(part, own);
  };

  std::unique_ptr<TMathAtom> result;
  if (baseOp.IsOperator && !baseOp.Props.LargeOp && baseOp.Props.Stretchy && IsStretchArrowChar(baseOp.Code)) {
    // Content over or under an extensible arrow.
    auto stack = TMathStretchStackAtom::CreateAtom(nullptr, baseOp.Code);
    std::unique_ptr<TMathAtom> part = ParseArgument(*elements[1], AStyle, true);
    TMathAtom* partAtom = part.get();
    if (over)
      stack->AddOver(std::move(part));
    else
      stack->AddUnder(std::move(part));
    ApplyScriptAlign(partAtom, own);
    result = std::move(stack);
  } else {
    std::unique_ptr<TMathAtom> base = ParseArgument(*elements[0], AStyle, false);
    std::unique_ptr<TMathAtom> group = MarkedGroupBase(*elements[0], base, HasFixedLimits(ANode));
    const bool movableLimits = baseOp.IsOperator && baseOp.Props.MovableLimits;
    const TScriptOperator beyond = ReadScriptOperator(*elements[1], AStyle);
    // A bracket marked as an accent over or under a bracket is a bracket of its own, as our
    // writer writes one inside another.
    const bool bracketOverBracket = beyond.IsOperator && !beyond.Props.AccentDefault && beyond.Props.Accent &&
                                    IsHorzBracketChar(beyond.Code) && StandsForHorzBracket(base.get());
    // An accent mark the element itself calls an accent is an accent over the bracket, not the
    // bracket's script (which our writer puts in an element that says nothing).
    const bool markedAccent =
        beyond.IsOperator && (over ? own.SetAccent && own.Accent : own.SetAccentUnder && own.AccentUnder) &&
        (GetMathMLAttribute(*elements[1], u"fml-mark").has_value() ||
         (over ? IsAboveCombiningMark(AccentCharOf(beyond.Code, true))
               : IsBelowCombiningMark(AccentCharOf(beyond.Code, false))));
    // A line character marked as no accent over or under a bracket is a line over the bracket
    // (a bar, as our writer writes one), not the bracket's script.
    const bool lineOverBracket = beyond.IsOperator && !beyond.Props.AccentDefault && !beyond.Props.Accent &&
                                 IsBarChar(beyond.Code, over) && StandsForHorzBracket(base.get());
    if (group != nullptr) {
      result = WrapScriptedBase(std::move(group), true, false);
      setScript(*result, ParseArgument(*elements[1], AStyle, true));
    } else if (IsMarkedOperatorLimits(ANode, base.get())) {
      result = FunctionWithLimits(std::move(base), false, true, false);
      setScript(*result, ParseArgument(*elements[1], AStyle, true));
    } else if (IsMarkedSet(ANode)) {
      std::unique_ptr<TMathSetAtom> set = SetAround(std::move(base));
      setPart(*set, ParseArgument(*elements[1], AStyle, true));
      result = std::move(set);
    } else if (StandsForHorzBracket(base.get()) && !base->HavePostScripts() && !bracketOverBracket &&
               !markedAccent && !lineOverBracket) {
      // A horizontal bracket (or what stands for one) carries what stands beyond it as its
      // script; one that carries a script already is the base of what stands beyond it (a
      // bracket under a bracket).
      result = WrapScriptedBase(std::move(base), true, false);
      setScript(*result, ParseArgument(*elements[1], AStyle, true));
    } else if (const TScriptOperator& script = beyond; script.IsOperator) {
      const uint32_t u = script.Code;
      uint32_t accentChar = AccentCharOf(u, over);
      // The mark our writer names beside a character that stands for it (unless the operator
      // says it is no accent).
      bool named = false;
      if (const std::optional<std::u16string> mark = GetMathMLAttribute(*elements[1], u"fml-mark");
          mark && (script.Props.Accent || script.Props.AccentDefault)) {
        const std::vector<uint32_t> codes = CodePoints(*mark);
        named = codes.size() == 1 && IsAccentMark(codes[0]);
        if (named) accentChar = codes[0];
      }
      // A line character told not to stretch is that character (a limit), not a line.
      const bool unstretched = !script.Props.StretchyDefault && !script.Props.Stretchy;
      if (!(accentSwitch && script.Props.Accent) && IsBarChar(u, over) && !unstretched) {
        auto bar = TMathBarAtom::CreateAtom(nullptr, over ? TBarType::btOverbar : TBarType::btUnderbar);
        bar->AddBase(std::move(base));
        result = std::move(bar);
      } else if (IsHorzBracketChar(accentChar)) {
        result = AccentAround(accentChar, std::move(base));
      } else if (named || (accentSwitch && (script.Props.AccentDefault || script.Props.Accent) &&
                           (over ? IsAboveCombiningMark(accentChar) : IsBelowCombiningMark(accentChar)))) {
        std::unique_ptr<TMathAccentAtom> accent = AccentAround(accentChar, std::move(base));
        ApplyAccentStretch(*accent, script.Props);
        result = std::move(accent);
      } else if (IsFunction(base.get())) {
        result = FunctionWithLimits(std::move(base), movableLimits, HasFixedLimits(ANode), IsOurNamedBase(*elements[0]));
        setScript(*result, CreateAtomByChar(ScriptCharOf(u)));
      } else {
        std::unique_ptr<TMathSetAtom> set = SetAround(std::move(base));
        setPart(*set, CreateAtomByChar(ScriptCharOf(u)));
        result = std::move(set);
      }
    } else if (IsFunction(base.get())) {
      result = FunctionWithLimits(std::move(base), movableLimits, HasFixedLimits(ANode), IsOurNamedBase(*elements[0]));
      setScript(*result, ParseArgument(*elements[1], AStyle, true));
    } else {
      std::unique_ptr<TMathSetAtom> set = SetAround(std::move(base));
      setPart(*set, ParseArgument(*elements[1], AStyle, true));
      result = std::move(set);
    }
  }
  ApplyWrittenScriptAligns(ANode, result.get(), true);
  return FinishAtom(ANode, own, std::move(result));
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMunderover(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  CheckChildrenCount(ANode, 3);
  const TElementStyle ownStyle(ANode, AStyle, ReadAccentAttributes);
  const TMStyleProperties& own = *ownStyle;
  const bool accentOver = own.SetAccent ? own.Accent : true;
  const bool accentUnder = own.SetAccentUnder ? own.AccentUnder : true;
  std::vector<const XmlNode*> elements = ElementChildren(ANode);
  const TScriptOperator baseOp = ReadScriptOperator(*elements[0], AStyle);
  auto under = [&]() { return ParseArgument(*elements[1], AStyle, true); };
  auto overPart = [&]() { return ParseArgument(*elements[2], AStyle, true); };
  auto setScripts = [&](TMathAtom& AAtom) {
    std::unique_ptr<TMathAtom> sub = under();
    std::unique_ptr<TMathAtom> sup = overPart();
    ApplyScriptAlign(sub.get(), own);
    ApplyScriptAlign(sup.get(), own);
    AAtom.AddSubscript(std::move(sub));
    AAtom.AddSuperscript(std::move(sup));
  };
  // The base with its under and over parts set below and above it, aligned as its own.
  auto setOf = [&](std::unique_ptr<TMathAtom> ABase) -> std::unique_ptr<TMathAtom> {
    std::unique_ptr<TMathSetAtom> set = SetAround(std::move(ABase));
    set->AddUnder(under());
    set->AddOver(overPart());
    ApplyScriptAlign(set->GetUnder(), own);
    ApplyScriptAlign(set->GetOver(), own);
    return set;
  };

  std::unique_ptr<TMathAtom> result;
  if (baseOp.IsOperator && !baseOp.Props.LargeOp && baseOp.Props.Stretchy && IsStretchArrowChar(baseOp.Code)) {
    auto stack = TMathStretchStackAtom::CreateAtom(nullptr, baseOp.Code);
    stack->AddUnder(under());
    stack->AddOver(overPart());
    ApplyScriptAlign(stack->GetOver(), own);
    ApplyScriptAlign(stack->GetUnder(), own);
    result = std::move(stack);
  } else {
    std::unique_ptr<TMathAtom> base = ParseArgument(*elements[0], AStyle, false);
    std::unique_ptr<TMathAtom> group = MarkedGroupBase(*elements[0], base, HasFixedLimits(ANode));
    if (group != nullptr) {
      result = WrapScriptedBase(std::move(group), true, false);
      setScripts(*result);
    } else if (IsMarkedOperatorLimits(ANode, base.get())) {
      result = FunctionWithLimits(std::move(base), false, true, false);
      setScripts(*result);
    } else if (IsMarkedSet(ANode)) {
      result = setOf(std::move(base));
    } else if (IsFunction(base.get())) {
      // A large operator takes its under and over parts as limits, whatever they hold.
      result = FunctionWithLimits(std::move(base), baseOp.IsOperator && baseOp.Props.MovableLimits, HasFixedLimits(ANode),
                                  IsOurNamedBase(*elements[0]));
      setScripts(*result);
    } else if (StandsForHorzBracket(base.get()) && !base->HavePostScripts()) {
      result = WrapScriptedBase(std::move(base), true, false);
      setScripts(*result);
    } else {
      const TScriptOperator u = ReadScriptOperator(*elements[1], AStyle);
      const TScriptOperator o = ReadScriptOperator(*elements[2], AStyle);
      if (!u.IsOperator && !o.IsOperator) {
        result = setOf(std::move(base));
      } else {
        const uint32_t overAccent = o.IsOperator ? AccentCharOf(o.Code, true) : 0;
        const uint32_t underAccent = u.IsOperator ? AccentCharOf(u.Code, false) : 0;
        // The script part of a side that is no accent: the operator's script character, or
        // the child read as an element.
        auto underScript = [&]() { return u.IsOperator ? CreateAtomByChar(ScriptCharOf(u.Code)) : under(); };
        auto overScript = [&]() { return o.IsOperator ? CreateAtomByChar(ScriptCharOf(o.Code)) : overPart(); };
        std::unique_ptr<TMathAtom> current = std::move(base);
        TMathAccentAtom* overAtom = nullptr;
        TMathAccentAtom* underAtom = nullptr;
        if (o.IsOperator && accentOver && (o.Props.AccentDefault || o.Props.Accent) &&
            IsAboveCombiningMark(overAccent)) {
          std::unique_ptr<TMathAccentAtom> accent = AccentAround(overAccent, std::move(current));
          ApplyAccentStretch(*accent, o.Props);
          overAtom = accent.get();
          current = std::move(accent);
        }
        if (u.IsOperator && accentUnder && (u.Props.AccentDefault || u.Props.Accent) &&
            IsBelowCombiningMark(underAccent)) {
          std::unique_ptr<TMathAccentAtom> accent = AccentAround(underAccent, std::move(current));
          ApplyAccentStretch(*accent, u.Props);
          underAtom = accent.get();
          current = std::move(accent);
        }
        if (overAtom != nullptr && underAtom != nullptr) {
          result = std::move(current);
        } else if (overAtom != nullptr) {
          if (overAtom->IsHorzBracketAccent()) {
            std::unique_ptr<TMathAtom> sub = under();
            ApplyScriptAlign(sub.get(), own);
            current->AddSubscript(std::move(sub));
            result = std::move(current);
          } else {
            std::unique_ptr<TMathSetAtom> set = SetAround(std::move(current));
            set->AddUnder(underScript());
            ApplyScriptAlign(set->GetUnder(), own);
            result = std::move(set);
          }
        } else if (underAtom != nullptr) {
          if (underAtom->IsHorzBracketAccent()) {
            std::unique_ptr<TMathAtom> sup = overPart();
            ApplyScriptAlign(sup.get(), own);
            current->AddSuperscript(std::move(sup));
            result = std::move(current);
          } else {
            std::unique_ptr<TMathSetAtom> set = SetAround(std::move(current));
            set->AddOver(overScript());
            ApplyScriptAlign(set->GetOver(), own);
            result = std::move(set);
          }
        } else {
          std::unique_ptr<TMathSetAtom> set = SetAround(std::move(current));
          set->AddOver(overScript());
          set->AddUnder(underScript());
          ApplyScriptAlign(set->GetOver(), own);
          ApplyScriptAlign(set->GetUnder(), own);
          result = std::move(set);
        }
      }
    }
  }
  ApplyWrittenScriptAligns(ANode, result.get(), true);
  return FinishAtom(ANode, own, std::move(result));
}

}  // namespace formulant
