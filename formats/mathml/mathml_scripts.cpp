// The script elements of the MathML reader: msub, msup, msubsup and mmultiscripts (with
// mprescripts and none). Scripts hang on the base atom itself; a base that already carries
// scripts of that side is first wrapped in a list, so they are kept.
#include <optional>
#include <string>
#include <utility>

#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/over_under/over_under.h"
#include "formats/mathml/mathml_atom_attributes.h"
#include "formats/mathml/mathml_attributes.h"
#include "formats/mathml/mathml_exception.h"
#include "formats/mathml/mathml_parser.h"
#include "formats/mathml/mathml_values.h"

namespace formulant {

using platform::XmlNode;

namespace {

// An invisible copy of a script: it keeps the width of its column on the other side of the
// base line (no height, no depth).
std::unique_ptr<TMathAtom> ColumnFiller(const TMathAtom* APartner) {
  TPhantomTypes zeroed;
  zeroed.Include(TPhantomType::ptHeight);
  zeroed.Include(TPhantomType::ptDepth);
  auto filler = TMathPhantomAtom::CreateAtom(nullptr, zeroed);
  filler->AddBase(TMathAtom::CloneWithoutOwner(APartner));
  return filler;
}

// The columns [AFirst, ALast) of one side: nullptr for none, a single column's script
// directly, several as a list where a missing script is replaced by its filler (if any).
std::unique_ptr<TMathAtom> JoinColumns(TMathAtomArray& AScripts, TMathAtomArray& AFillers, int32_t AFirst,
                                       int32_t ALast) {
  if (ALast <= AFirst) return nullptr;
  if (ALast - AFirst == 1) return std::move(AScripts[AFirst]);
  auto list = std::make_unique<TMathAtomList>(nullptr);
  for (int32_t i = AFirst; i < ALast; ++i) {
    std::unique_ptr<TMathAtom>& entry = AScripts[i] != nullptr ? AScripts[i] : AFillers[i];
    if (entry != nullptr) list->AddAtom(std::move(entry));
  }
  return list;
}

// Both sides of a script group (equal lengths), each over its own column range. The fillers
// are copied before any script moves.
void JoinScriptColumns(TMathAtomArray& ASubs, TMathAtomArray& ASups, int32_t ASubFirst, int32_t ASubLast,
                       int32_t ASupFirst, int32_t ASupLast, std::unique_ptr<TMathAtom>& ASub,
                       std::unique_ptr<TMathAtom>& ASup) {
  TMathAtomArray subFillers(ASubs.size());
  TMathAtomArray supFillers(ASups.size());
  if (ASubLast - ASubFirst > 1)
    for (int32_t i = ASubFirst; i < ASubLast; ++i)
      if (ASubs[i] == nullptr && ASups[i] != nullptr) subFillers[i] = ColumnFiller(ASups[i].get());
  if (ASupLast - ASupFirst > 1)
    for (int32_t i = ASupFirst; i < ASupLast; ++i)
      if (ASups[i] == nullptr && ASubs[i] != nullptr) supFillers[i] = ColumnFiller(ASubs[i].get());
  ASub = JoinColumns(ASubs, subFillers, ASubFirst, ASubLast);
  ASup = JoinColumns(ASups, supFillers, ASupFirst, ASupLast);
}

// The base of a script element: an mrow of one element stays a group of it, as braces around
// it do in LaTeX, since scripts on a group take the shifts of a box, which rise with its top,
// where a character alone takes the font's, and a big operator, a bracket over or under or a
// fence places them by its own rules. A row of one under or over element is the office
// flavour's base of limits for its client, a group only where marked as one.
std::unique_ptr<TMathAtom> KeptGroupBase(const XmlNode& AElement, std::unique_ptr<TMathAtom> ABase) {
  // A row with attributes of its own is a construct's (a fenced table says its class on it).
  const size_t attributes = AElement.Attributes().size();
  const bool marked = GetMathMLAttribute(AElement, u"fml-group").has_value();
  if (ABase == nullptr || !TMathMLParser::IsElement(AElement, u"mrow") || attributes > (marked ? 1u : 0u))
    return ABase;
  const std::vector<const XmlNode*> children = TMathMLParser::ElementChildren(AElement);
  // A row of several elements is read as their group already; a row of one element is a group
  // of what that element reads as, a group of a group too.
  if (children.size() != 1) return ABase;
  const bool limits = TMathMLParser::IsElement(*children[0], u"munder") ||
                      TMathMLParser::IsElement(*children[0], u"mover") ||
                      TMathMLParser::IsElement(*children[0], u"munderover");
  if (limits && !GetMathMLAttribute(AElement, u"fml-group").has_value()) return ABase;
  auto list = std::make_unique<TMathAtomList>(nullptr);
  list->AddAtom(std::move(ABase));
  // Scripts beside the group, where its item would take them over and under.
  if (list->GetStaticLimitsPosition() == TMathLimitsPosition::mlpOver) list->SetLimits(TMathLimitsPosition::mlpAfter);
  return list;
}

// The base of a script element given a look of its own by an mstyle around it: the look is the
// base's, not its scripts' (an mstyle is a row with attributes). A base atom's own look reaches
// the scripts it takes, so the base becomes a group of it, which has none; so does a base in an
// alphabet of the mstyle's, which takes its scripts as a row does.
std::unique_ptr<TMathAtom> StyledBaseGroup(const XmlNode& AElement, std::unique_ptr<TMathAtom> ABase) {
  if (ABase == nullptr || !TMathMLParser::IsElement(AElement, u"mstyle")) return ABase;
  if (ABase->ParentColor() && ABase->ParentBackground() && ABase->ParentStyle() && ABase->ParentFontname() &&
      ABase->DefaultSize() && !GetMathMLAttribute(AElement, u"mathvariant").has_value())
    return ABase;
  auto list = std::make_unique<TMathAtomList>(nullptr);
  list->AddAtom(std::move(ABase));
  return list;
}

}  // namespace

void TMathMLParser::ApplyWrittenScriptAligns(const XmlNode& ANode, TMathAtom* AAtom, bool AUnderOver) {
  const std::optional<std::u16string> value = GetMathMLAttribute(ANode, u"fml-scriptalign");
  if (!value || AAtom == nullptr) return;
  // A set or a stretched stack an under or over element made: the atom, its part under and its
  // part over (an element that puts scripts on such an atom gives the scripts').
  auto* stack = AUnderOver && AAtom->GetSubscript() == nullptr && AAtom->GetSuperscript() == nullptr
                    ? dynamic_cast<TMathOverUnderAtom*>(AAtom)
                    : nullptr;
  TMathAtom* parts[] = {AAtom, stack ? stack->GetUnder() : AAtom->GetSubscript(),
                        stack ? stack->GetOver() : AAtom->GetSuperscript(), stack ? nullptr : AAtom->GetPreSubscript(),
                        stack ? nullptr : AAtom->GetPreSuperscript()};
  size_t index = 0;
  std::u16string_view rest = *value;
  while (!rest.empty()) {
    const size_t space = rest.find(u' ');
    const std::u16string_view word = rest.substr(0, space);
    rest = space == rest.npos ? std::u16string_view() : rest.substr(space + 1);
    if (word.empty()) continue;
    TAtomAlign align = TAtomAlign::aaDefault;
    if (index >= std::size(parts) || (word != u"auto" && !ParseHorizontalAlign(word, align)))
      RaiseMathMLInvalidAttrValue(u"fml-scriptalign", *value);
    TMathAtom* part = parts[index++];
    if (part == nullptr || word == u"auto") continue;
    part->SetParentAlign(false);
    part->SetAlign(align);
  }
}

int32_t TMathMLParser::ScriptCountToLast(const TMathAtomArray& AAtoms) {
  for (size_t i = AAtoms.size(); i > 0; --i)
    if (AAtoms[i - 1] != nullptr) return static_cast<int32_t>(i);
  return 0;
}

int32_t TMathMLParser::FirstScriptIndex(const TMathAtomArray& AAtoms) {
  for (size_t i = 0; i < AAtoms.size(); ++i)
    if (AAtoms[i] != nullptr) return static_cast<int32_t>(i);
  return static_cast<int32_t>(AAtoms.size());
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseScriptsElement(const XmlNode& ANode, const TMStyleProperties& AStyle,
                                                              bool ASub, bool ASup) {
  CheckChildrenCount(ANode, size_t{1} + ASub + ASup);
  std::vector<const XmlNode*> elements = ElementChildren(ANode);
  std::unique_ptr<TMathAtom> base = WrapScriptedBase(
      StyledBaseGroup(*elements[0], KeptGroupBase(*elements[0], ParseArgument(*elements[0], AStyle, false))), true,
      false);
  size_t next = 1;
  if (ASub) base->AddSubscript(ParseArgument(*elements[next++], AStyle, true));
  if (ASup) base->AddSuperscript(ParseArgument(*elements[next++], AStyle, true));
  // Our writer marks limits set beside an operator in every style (\nolimits) where its base,
  // a group of operator class, has no attribute to say so.
  if (GetMathMLAttribute(ANode, u"fml-limits") == std::optional<std::u16string>(u"after") &&
      base->GetAtomClass(0) == TMathAtomClass::macOp)
    base->SetLimits(TMathLimitsPosition::mlpAfter);
  ApplyWrittenScriptAligns(ANode, base.get());
  return FinishAtom(ANode, AStyle, std::move(base));
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMsub(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  return ParseScriptsElement(ANode, AStyle, true, false);
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMsup(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  return ParseScriptsElement(ANode, AStyle, false, true);
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMsubsup(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  return ParseScriptsElement(ANode, AStyle, true, true);
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMmultiscripts(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  std::vector<const XmlNode*> elements = ElementChildren(ANode);
  const size_t n = elements.size();
  if (n == 0) CheckChildrenCount(ANode, 1);
  std::unique_ptr<TMathAtom> base = WrapScriptedBase(
      StyledBaseGroup(*elements[0], KeptGroupBase(*elements[0], ParseArgument(*elements[0], AStyle, false))), true,
      true);

  TMathAtomArray postSub, postSup, preSub, preSup;
  bool preScriptsSeen = false;
  size_t k = 1;
  while (k < n) {
    if (IsElement(*elements[k], u"mprescripts")) {
      if (preScriptsSeen) throw EMathMLException(TMathErrorId::meMathMLPreScriptsDuplicate);
      preScriptsSeen = true;
      ++k;
      continue;
    }
    if (k + 1 >= n)
      throw EMathMLException(TMathErrorId::meMathMLInvalidChildrensCount,
                             {static_cast<int64_t>(k + 2), static_cast<int64_t>(n), std::u16string(ANode.NodeName())});
    auto script = [&](const XmlNode& AChild) -> std::unique_ptr<TMathAtom> {
      if (IsElement(AChild, u"none")) return nullptr;
      return ParseArgument(AChild, AStyle, true);
    };
    std::unique_ptr<TMathAtom> sub = script(*elements[k]);
    std::unique_ptr<TMathAtom> sup = script(*elements[k + 1]);
    (preScriptsSeen ? preSub : postSub).push_back(std::move(sub));
    (preScriptsSeen ? preSup : postSup).push_back(std::move(sup));
    k += 2;
  }

  if (postSub.size() == 1) {
    base->AddSubscript(std::move(postSub[0]));
    base->AddSuperscript(std::move(postSup[0]));
  } else if (!postSub.empty()) {
    // Trailing columns without a script are dropped.
    std::unique_ptr<TMathAtom> sub, sup;
    JoinScriptColumns(postSub, postSup, 0, ScriptCountToLast(postSub), 0, ScriptCountToLast(postSup), sub, sup);
    base->AddSubscript(std::move(sub));
    base->AddSuperscript(std::move(sup));
  }
  if (preSub.size() == 1) {
    base->AddPreSubscript(std::move(preSub[0]));
    base->AddPreSuperscript(std::move(preSup[0]));
  } else if (!preSub.empty()) {
    // Pre-scripts lean towards the base: leading columns without a script are dropped.
    const int32_t length = static_cast<int32_t>(preSub.size());
    std::unique_ptr<TMathAtom> sub, sup;
    JoinScriptColumns(preSub, preSup, FirstScriptIndex(preSub), length, FirstScriptIndex(preSup), length, sub, sup);
    base->AddPreSubscript(std::move(sub));
    base->AddPreSuperscript(std::move(sup));
  }
  ApplyWrittenScriptAligns(ANode, base.get());
  return FinishAtom(ANode, AStyle, std::move(base));
}

}  // namespace formulant
