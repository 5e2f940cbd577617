// The grouping and two-dimensional elements of the MathML reader: mstyle, mrow and
// semantics, mfenced, mfrac, msqrt, mroot and mphantom.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "atoms/core/atom_from_char.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/space/space.h"
#include "atoms/list/delimiter_pair.h"
#include "formats/mathml/mathml_atom_attributes.h"
#include "formats/mathml/mathml_attributes.h"
#include "formats/mathml/mathml_chars.h"
#include "formats/mathml/mathml_exception.h"
#include "formats/mathml/mathml_values.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/tables/math_color_names.h"

namespace formulant {

using platform::XmlNode;

namespace {

// An optional sign and decimal digits, taken as an absolute level; false for anything else
// (and for values out of range).
bool ReadScriptLevel(std::u16string_view AText, int32_t& ALevel) {
  size_t i = 0;
  if (i < AText.size() && (AText[i] == u'+' || AText[i] == u'-')) ++i;
  if (i == AText.size()) return false;
  int64_t value = 0;
  for (; i < AText.size(); ++i) {
    if (AText[i] < u'0' || AText[i] > u'9') return false;
    value = value * 10 + (AText[i] - u'0');
    if (value > INT32_MAX) return false;
  }
  ALevel = static_cast<int32_t>(value);
  return true;
}

// The delimiter or separator of the row form of mfenced: the character's atom, or an empty
// space for none.
std::unique_ptr<TMathAtom> FenceAtom(uint32_t ACode, TDelimiterClass AClass) {
  std::unique_ptr<TMathAtom> atom;
  if (ACode != 0) atom = CreateAtomByChar(ACode);
  if (atom == nullptr) atom = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstCustom, 0, true);
  atom->SetStretchDelimiter(AClass);
  return atom;
}

// The class of a fence's separators and the size of its delimiters, as our writer says them
// ("fml-separatorclass", "fml-fencesize": normal, stretch, match, a large size 1 to 4 or a
// length); an unknown word raises the invalid-value error.
void ApplyFenceWords(const XmlNode& ANode, TMathFencedAtom& AFence) {
  if (std::optional<std::u16string> word = GetMathMLAttribute(ANode, u"fml-separatorclass")) {
    TMathAtomClass atomClass = TMathAtomClass::macSpace;
    if (*word != u"space" && !TeXClassOfName(*word, atomClass))
      RaiseMathMLInvalidAttrValue(u"fml-separatorclass", *word);
    AFence.SetSeparatorClass(atomClass);
  }
  std::optional<std::u16string> size = GetMathMLAttribute(ANode, u"fml-fencesize");
  if (!size) return;
  if (*size == u"normal") {
    AFence.SetDelimiterSize(TDelimiterSizeType::dstNormal);
  } else if (*size == u"stretch") {
    AFence.SetDelimiterSize(TDelimiterSizeType::dstStretch);
  } else if (*size == u"match") {
    AFence.SetDelimiterSize(TDelimiterSizeType::dstMatch);
  } else if (size->size() == 1 && (*size)[0] >= u'1' && (*size)[0] <= u'4') {
    AFence.SetDelimiterSize(TDelimiterSizeType::dstCustomSize);
    AFence.SetCustomSize(static_cast<TOperatorSize>((*size)[0] - u'0'));
  } else {
    TMathMLSize length;
    if (!ParseLength(*size, length)) RaiseMathMLInvalidAttrValue(u"fml-fencesize", *size);
    AFence.SetDelimiterSize(TDelimiterSizeType::dstCustomSize);
    AFence.SetCustomSize(TOperatorSize::osCustom);
    AFence.SetCustomSizeEx(length.ToTeXSize(false, false, true, TMathConst::mcAxisHeight));
  }
}

// The character of a delimiter or separator operator of our fence rows; 0 for none.
bool FenceOperatorCode(const XmlNode& ANode, std::u16string_view AAttribute, std::u16string_view AForm,
                       uint32_t& ACode) {
  if (!TMathMLParser::IsElement(ANode, u"mo") || !TMathMLParser::ElementChildren(ANode).empty()) return false;
  const std::optional<std::u16string> marked = GetMathMLAttribute(ANode, AAttribute);
  const std::optional<std::u16string> form = GetMathMLAttribute(ANode, u"form");
  if (!marked || *marked != u"true" || !form || *form != AForm) return false;
  const std::vector<uint32_t> codes = TMathMLParser::CodePoints(ANode.Text());
  if (codes.size() > 1) return false;
  ACode = codes.empty() ? 0 : codes.front();
  return true;
}

// The mstyle's own link, colours and style on the atoms read inside it. Kept out of the
// reader, whose frame is on the stack once per level of nested elements.
[[gnu::noinline]] void ApplyMstyleToAtoms(const XmlNode& ANode, TMathAtomArray& AAtoms) {
  std::optional<std::u16string> display = GetMathMLAttribute(ANode, u"displaystyle");
  bool displayStyle = display && (SameMathMLText(*display, u"true") || SameMathMLText(*display, u"on") ||
                                  *display == u"1");
  int32_t level = 0;
  bool hasLevel = false;
  if (std::optional<std::u16string> scriptLevel = GetMathMLAttribute(ANode, u"scriptlevel"))
    hasLevel = ReadScriptLevel(*scriptLevel, level);
  bool setStyle = display.has_value() || hasLevel;
  std::optional<std::u16string> href = GetMathMLAttribute(ANode, u"href");
  std::optional<std::u16string> color = GetMathMLAttribute(ANode, u"mathcolor");
  std::optional<std::u16string> background = GetMathMLAttribute(ANode, u"mathbackground");
  for (auto& atom : AAtoms) {
    if (href && !atom->GetProperties().Contains(TMathAtomProperty::mapHyperlink)) atom->SetHyperlink(*href);
    if (color && atom->ParentColor()) {
      TColor value = 0;
      if (!MathMLToColor(*color, false, value)) RaiseMathMLInvalidColor(*color);
      atom->SetParentColor(false);
      atom->SetColor(value);
    }
    if (background && atom->ParentBackground()) {
      TColor value = 0;
      if (!MathMLToColor(*background, true, value)) RaiseMathMLInvalidColor(*background);
      atom->SetParentBackground(false);
      atom->SetBackground(value);
    }
    // A style an element inside gave the atom is its own, as its colours are.
    if (setStyle && atom->ParentStyle()) {
      atom->SetParentStyle(false);
      if (displayStyle)
        atom->SetStyle(TMathStyle::msDisplayStyle);
      else if (level == 0)
        atom->SetStyle(TMathStyle::msTextStyle);
      else if (level == 1)
        atom->SetStyle(TMathStyle::msScriptStyle);
      else if (level == 2)
        atom->SetStyle(TMathStyle::msScriptScriptStyle);
    }
  }
}

}  // namespace

void TMathMLParser::ParseStyleChildren(const XmlNode& ANode, const TMStyleProperties& AStyle,
                                       TMathAtomArray& AAtoms) {
  AAtoms.clear();
  auto children = ANode.ChildNodes();
  const std::vector<TMathMLOperatorType> forms = ChildForms(children, TMathMLOperatorType::otPostfix);
  TMathAtomArray atoms;
  for (size_t i = 0; i < children.size(); ++i) {
    bool known = false;
    ParseElement(*children[i], AStyle, atoms, known, forms[i]);
    if (!known) continue;
    for (auto& atom : atoms)
      if (atom != nullptr) AAtoms.push_back(std::move(atom));
  }
}

namespace {

// A style element that says only whether a fraction alone in it is set in display style: the
// text (tiny) or display kind of that fraction, which sets the style where the fraction
// stands in display or in text style and leaves a script's as it is, as the element does
// (the style element of a style command gives the script level too). True when AAtoms was
// such a fraction, now of that kind.
bool TakeFractionKind(const XmlNode& ANode, TMathAtomArray& AAtoms) {
  if (AAtoms.size() != 1 || ANode.Attributes().size() != 1) return false;
  const std::optional<std::u16string> display = GetMathMLAttribute(ANode, u"displaystyle");
  if (!display || (*display != u"true" && *display != u"false")) return false;
  auto* fraction = dynamic_cast<TMathFracAtom*>(AAtoms.front().get());
  if (fraction == nullptr || !fraction->ParentStyle()) return false;
  const bool tiny = *display == u"false";
  switch (fraction->FractionType()) {
    case TFractionType::ftFraction:
      fraction->SetFractionType(tiny ? TFractionType::ftTinyFraction : TFractionType::ftDisplayFraction);
      return true;
    case TFractionType::ftStack:
      fraction->SetFractionType(tiny ? TFractionType::ftTinyStack : TFractionType::ftDisplayStack);
      return true;
    default: return false;
  }
}

}  // namespace

void TMathMLParser::ParseMstyle(const XmlNode& ANode, const TMStyleProperties& AStyle, TMathAtomArray& AAtoms) {
  {
    const TElementStyle own(ANode, AStyle, ReadMstyleAttributes);
    ParseStyleChildren(ANode, *own, AAtoms);
  }
  if (TakeFractionKind(ANode, AAtoms)) return;
  if (!AAtoms.empty()) ApplyMstyleToAtoms(ANode, AAtoms);
}

std::unique_ptr<TMathAtom> TMathMLParser::ReadDelimitedTable(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  // <mrow fml-texclass="inner"> holding a table between two fence operators, or an mfenced
  // around a table: how our writer writes a matrix with delimiters; cases, which open what
  // follows them, say "open".
  std::optional<std::u16string> cls = GetMathMLAttribute(ANode, u"fml-texclass");
  if (!cls || (*cls != u"inner" && *cls != u"open") || ANode.Attributes().size() != 1) return nullptr;
  std::vector<const XmlNode*> elements = ElementChildren(ANode);
  const XmlNode* table = nullptr;
  uint32_t left = 0, right = 0;
  auto firstCode = [](std::u16string_view AText) {
    std::vector<uint32_t> codes = CodePoints(AText);
    return codes.size() == 1 ? codes.front() : 0u;
  };
  auto isFence = [](const XmlNode& ANode, std::u16string_view AClass) {
    std::optional<std::u16string> value = GetMathMLAttribute(ANode, u"fml-texclass");
    return IsElement(ANode, u"mo") && value && *value == AClass && ElementChildren(ANode).empty() &&
           CodePoints(ANode.Text()).size() <= 1;
  };
  if (elements.size() == 3 && isFence(*elements[0], u"open") && isFence(*elements[2], u"close")) {
    table = elements[1];
    left = firstCode(elements[0]->Text());
    right = firstCode(elements[2]->Text());
  } else if (elements.size() == 1 && IsElement(*elements[0], u"mfenced") && elements[0]->Attributes().size() == 2 &&
             ElementChildren(*elements[0]).size() == 1) {
    std::optional<std::u16string> open = GetMathMLAttribute(*elements[0], u"open");
    std::optional<std::u16string> close = GetMathMLAttribute(*elements[0], u"close");
    if (!open || !close || CodePoints(*open).size() > 1 || CodePoints(*close).size() > 1) return nullptr;
    table = ElementChildren(*elements[0]).front();
    left = firstCode(*open);
    right = firstCode(*close);
  }
  if (table == nullptr || !(IsElement(*table, u"mtable") || IsElement(*table, u"menclose"))) return nullptr;
  TMathAtomArray atoms;
  bool known = false;
  ParseElement(*table, AStyle, atoms, known, TMathMLOperatorType::otPostfixIgnore);
  if (atoms.size() != 1 || dynamic_cast<TMathMatrixAtom*>(atoms.front().get()) == nullptr) return nullptr;
  auto* matrix = static_cast<TMathMatrixAtom*>(atoms.front().get());
  if (matrix->LeftDelimiter() != 0 || matrix->RightDelimiter() != 0) return nullptr;
  matrix->SetLeftDelimiter(left);
  matrix->SetRightDelimiter(right);
  matrix->SetIsCases(*cls == u"open");
  return std::move(atoms.front());
}

std::unique_ptr<TMathAtom> TMathMLParser::ReadWrittenFence(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  if (!GetMathMLAttribute(ANode, u"fml-separatorclass")) return nullptr;
  const std::vector<const XmlNode*> elements = ElementChildren(ANode);
  uint32_t left = 0, right = 0;
  if (elements.size() < 2 || !FenceOperatorCode(*elements.front(), u"fence", u"prefix", left) ||
      !FenceOperatorCode(*elements.back(), u"fence", u"postfix", right))
    return nullptr;
  auto fence = std::make_unique<TMathFencedAtom>(nullptr);
  fence->SetLeftDelimiter(left);
  fence->SetRightDelimiter(right);
  std::vector<uint32_t> separators;
  TMathAtomArray item;
  auto addItem = [&]() {
    if (item.size() == 1) {
      fence->AddAtom(std::move(item.front()));
    } else {
      auto list = std::make_unique<TMathAtomList>(nullptr);
      list->AddAtoms(std::move(item));
      fence->AddAtom(std::move(list));
    }
    item.clear();
  };
  for (size_t i = 1; i + 1 < elements.size(); ++i) {
    uint32_t separator = 0;
    if (FenceOperatorCode(*elements[i], u"separator", u"infix", separator)) {
      separators.push_back(separator);
      addItem();
      continue;
    }
    bool known = false;
    ParseElement(*elements[i], AStyle, item, known, TMathMLOperatorType::otInfix);
    if (!known) throw EMathMLException(TMathErrorId::meMathMLUnknownTag, {std::u16string(elements[i]->NodeName())});
  }
  addItem();
  // One separator for all when they are all the same.
  if (!separators.empty() && std::all_of(separators.begin(), separators.end(),
                                         [&](uint32_t ACode) { return ACode == separators.front(); }))
    separators.erase(separators.begin() + 1, separators.end());
  if (!separators.empty()) fence->SetSeparators(std::move(separators));
  ApplyFenceWords(ANode, *fence);
  return fence;
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMrow(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  if (std::unique_ptr<TMathAtom> matrix = ReadDelimitedTable(ANode, AStyle)) {
    return FinishAtom(ANode, AStyle, std::move(matrix));
  }
  if (std::unique_ptr<TMathAtom> fence = ReadWrittenFence(ANode, AStyle)) return FinishAtom(ANode, AStyle, std::move(fence));
  bool created = false;
  std::unique_ptr<TMathAtom> result = ParseChildren(ANode, AStyle, created);
  if (result == nullptr) result = std::make_unique<TMathAtomList>(nullptr);
  return FinishAtom(ANode, AStyle, FinishRow(ANode, AStyle, std::move(result), created));
}

std::unique_ptr<TMathAtom> TMathMLParser::FinishRow(const XmlNode& ANode, const TMStyleProperties& AStyle,
                                                    std::unique_ptr<TMathAtom> ARow, bool ACreated) {
  std::unique_ptr<TMathAtom> result = std::move(ARow);
  if (ACreated) {
    auto* list = static_cast<TMathAtomList*>(result.get());
    std::vector<const XmlNode*> elements = ElementChildren(ANode);
    TMathMLOperatorProps props;
    uint32_t code = 0;
    // A slash our writer marked with its TeX class is an operator of the row, not a linear
    // fraction (that one writes a bare slash).
    if (list->Count() == 3 && elements.size() == 3 && ReadEmbellishedOperator(*elements[1], AStyle, props, code) &&
        code == u'/' && !GetMathMLAttribute(*elements[1], u"fml-texclass")) {
      auto fraction = TMathFracAtom::CreateAtom(nullptr, TFractionType::ftLinearFraction);
      fraction->AddDenominator(list->ExtractAtom(2, false));
      fraction->AddNominator(list->ExtractAtom(0, false));
      result = std::move(fraction);
    }
  }
  // A row our writer marked with a TeX class is that class's atom around the row; one marked a
  // group as well is a group of what it holds, of its item's class (a group of one item of a
  // size or style of its own, or an italic one, whose item alone the row would space or
  // correct otherwise).
  TMathAtomClass atomClass = TMathAtomClass::macOrd;
  bool vcenter = false;
  if (ReadTeXClassAttribute(ANode, atomClass, vcenter)) {
    if (!vcenter && GetMathMLAttribute(ANode, u"fml-group").has_value()) {
      if (ACreated) return result;
      auto group = std::make_unique<TMathAtomList>(nullptr);
      group->AddAtom(std::move(result));
      return group;
    }
    // A group our writer marked ordinary because it holds only a pair of stretching delimiters
    // (a binomial) is that group: a list is an ordinary atom of its row.
    const auto* pair = dynamic_cast<const TMathAtomList*>(result.get());
    if (!vcenter && atomClass == TMathAtomClass::macOrd && pair != nullptr && !pair->HaveScripts() &&
        IsDelimiterPairList(*pair))
      return result;
    std::unique_ptr<TMathBaseAtom> wrapper;
    if (vcenter)
      wrapper = std::make_unique<TMathVCenterAtom>(nullptr);
    else
      wrapper = TMathSpecialClassAtom::CreateAtom(nullptr, atomClass);
    wrapper->AddBase(std::move(result));
    result = std::move(wrapper);
  }
  return result;
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMfenced(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  const TElementStyle ownStyle(ANode, AStyle, ReadFencedAttributes);
  const TMStyleProperties& own = *ownStyle;
  std::vector<uint32_t> open = CodePoints(own.SetOpen ? std::u16string_view(own.Open) : u"(");
  std::vector<uint32_t> close = CodePoints(own.SetClose ? std::u16string_view(own.Close) : u")");
  std::vector<uint32_t> separators = CodePoints(own.SetSeparators ? std::u16string_view(own.Separators) : u",");
  uint32_t left = open.empty() ? 0 : open.front();
  uint32_t right = close.empty() ? 0 : close.front();
  std::unique_ptr<TMathAtom> result;
  // A run of loose delimiters of their normal size, as our office flavour marks it: the
  // delimiters, separators and the items of the parts stand in one row (which the row around
  // takes in, UnfoldLooseRun).
  // Its value gives the TeX class of each delimiter: the opening, the closing, the separators.
  if (std::optional<std::u16string> loose = GetMathMLAttribute(ANode, u"fml-loose")) {
    const std::vector<std::u16string_view> classes = SplitWords(*loose);
    size_t next = 2;  // the class of the next separator
    auto list = std::make_unique<TMathAtomList>(nullptr);
    // A delimiter followed by U+0338 marks, as the office flavour writes one "\\not" is laid
    // over, has that many slashes laid over it.
    auto slashes = [&](const std::vector<uint32_t>& ACodes) {
      for (size_t k = 1; k < ACodes.size() && ACodes[k] == 0x0338 && ACodes[0] != 0x0338; ++k)
        list->AddAtom(NegationOverlay());
    };
    auto delimiter = [&](uint32_t ACode, size_t AClassAt, TDelimiterClass ASide) {
      std::u16string_view word = AClassAt < classes.size() ? classes[AClassAt] : std::u16string_view();
      const bool stretch = word.ends_with(u"/stretch");
      if (stretch) word.remove_suffix(8);
      const bool match = !stretch && ACode != 0 && word.ends_with(u"/match");
      if (match) word.remove_suffix(6);
      if (stretch) {
        list->AddAtom(FenceAtom(ACode, ASide));
      } else if (match) {
        // A delimiter sized to match the items beside it.
        std::unique_ptr<TMathAtom> atom = CreateAtomByChar(ACode);
        if (atom == nullptr) return;
        atom->SetMatchDelimiter(ASide);
        list->AddAtom(std::move(atom));
      } else if (ACode != 0) {
        if (std::unique_ptr<TMathAtom> atom = CreateAtomByChar(ACode)) list->AddAtom(std::move(atom));
        else return;
      } else {
        return;
      }
      TMathAtomClass atomClass;
      if (auto* op = dynamic_cast<TMathOperatorAtom*>(list->Item(list->Count() - 1));
          op != nullptr && TeXClassOfName(word, atomClass))
        op->SetOperatorClass(atomClass);
    };
    slashes(open);
    delimiter(left, 0, TDelimiterClass::dcLeft);
    size_t gap = 0;
    for (const XmlNode* child : ElementChildren(ANode)) {
      if (gap > 0 && !separators.empty()) delimiter(separators[std::min(gap - 1, separators.size() - 1)], next++, TDelimiterClass::dcMiddle);
      ++gap;
      std::unique_ptr<TMathAtom> part = ParseArgument(*child, AStyle, true);
      // A part's row stands in the run's row, unless marked a group of its own.
      auto* items = dynamic_cast<TMathAtomList*>(part.get());
      if (items != nullptr && !items->HaveScripts() && IsPlainAtom(*items, &AStyle) &&
          !GetMathMLAttribute(*child, u"fml-group").has_value())
        list->AddAtoms(items->ExtractAllAtoms(false, false));
      else if (part != nullptr)
        list->AddAtom(std::move(part));
    }
    slashes(close);
    delimiter(right, 1, TDelimiterClass::dcRight);
    return FinishAtom(ANode, own, std::move(list));
  }
  if (FReadFenced) {
    auto fenced = std::make_unique<TMathFencedAtom>(nullptr);
    fenced->SetLeftDelimiter(left);
    fenced->SetRightDelimiter(right);
    fenced->SetSeparators(separators);
    fenced->SetDelimiterSize(TDelimiterSizeType::dstStretch);
    ApplyFenceWords(ANode, *fenced);
    for (const XmlNode* child : ElementChildren(ANode)) fenced->AddAtom(ParseArgument(*child, AStyle, false));
    result = std::move(fenced);
  } else {
    auto list = std::make_unique<TMathAtomList>(nullptr);
    list->AddAtom(FenceAtom(left, TDelimiterClass::dcLeft));
    TMathAtomArray atoms;
    bool any = false;
    size_t w = 0;
    for (const XmlNode* child : ElementChildren(ANode)) {
      bool known = false;
      ParseElement(*child, AStyle, atoms, known, TMathMLOperatorType::otInfix);
      if (!known || atoms.empty()) continue;
      if (any && !separators.empty()) {
        uint32_t sep = separators[w < separators.size() ? w : separators.size() - 1];
        if (std::unique_ptr<TMathAtom> atom = CreateAtomByChar(sep)) {
          atom->SetStretchDelimiter(TDelimiterClass::dcMiddle);
          list->AddAtom(std::move(atom));
        }
      }
      if (any) ++w;
      any = true;
      list->AddAtoms(std::move(atoms));
      atoms.clear();
    }
    list->AddAtom(FenceAtom(right, TDelimiterClass::dcRight));
    result = std::move(list);
  }
  return FinishAtom(ANode, own, std::move(result));
}

void TMathMLParser::LoosenDeepFences(TMathAtom& AAtom, int32_t ALevel) {
  if (ALevel - 1 + NestingHeight(AAtom) <= kMaxAtomNestingDepth) return;
  if (auto* list = dynamic_cast<TMathAtomList*>(&AAtom)) {
    for (int32_t i = 0; i < list->Count(); ++i) {
      for (;;) {
        // Only a fence that stands for a plain row of stretching delimiters is loosened; its
        // scripts go to the closing delimiter, which the writers write with the whole run as
        // the scripts' base.
        auto* fence = dynamic_cast<TMathFencedAtom*>(list->Item(i));
        if (fence == nullptr || fence->HavePreScripts() || !IsPlainAtom(*fence) ||
            fence->DelimiterSize() != TDelimiterSizeType::dstStretch ||
            ALevel + NestingHeight(*fence) <= kMaxAtomNestingDepth)
          break;
        std::unique_ptr<TMathAtom> taken = list->ExtractAtom(i, false);
        fence = static_cast<TMathFencedAtom*>(taken.get());
        TMathAtomArray row;
        row.push_back(FenceAtom(fence->LeftDelimiter(), TDelimiterClass::dcLeft));
        const int32_t count = fence->Count();
        for (int32_t k = 0; k < count; ++k) {
          if (k > 0 && !fence->Separators().empty())
            row.push_back(FenceAtom(fence->GetSeparatorAt(k - 1), TDelimiterClass::dcMiddle));
          std::unique_ptr<TMathAtom> item = fence->RemoveAtom(0);
          auto* items = dynamic_cast<TMathAtomList*>(item.get());
          if (items != nullptr && !items->HaveScripts() && IsPlainAtom(*items)) {
            for (auto& atom : items->ExtractAllAtoms(false, false)) row.push_back(std::move(atom));
          } else if (item != nullptr) {
            row.push_back(std::move(item));
          }
        }
        std::unique_ptr<TMathAtom> close = FenceAtom(fence->RightDelimiter(), TDelimiterClass::dcRight);
        if (fence->HavePostScripts()) {
          close->SetAlignScripts(fence->AlignScripts());
          (void)close->ReplaceSuperscript(fence->ReplaceSuperscript(nullptr));
          (void)close->ReplaceSubscript(fence->ReplaceSubscript(nullptr));
        }
        row.push_back(std::move(close));
        list->InsertAtomArray(i, std::move(row));
      }
    }
  }
  for (TMathAtom* part : {AAtom.GetSuperscript(), AAtom.GetSubscript(), AAtom.GetPreSuperscript(),
                          AAtom.GetPreSubscript(), AAtom.GetTooltipMath()})
    if (part) LoosenDeepFences(*part, ALevel + 1);
  AAtom.ForEachChild([ALevel](TMathAtom& AChild) {
    LoosenDeepFences(AChild, ALevel + 1);
    return false;
  });
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMfrac(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  CheckChildrenCount(ANode, 2);
  const TElementStyle ownStyle(ANode, AStyle, ReadFractionAttributes);
  const TMStyleProperties& own = *ownStyle;
  auto fraction = std::make_unique<TMathFracAtom>(nullptr);
  if (own.SetLineThickness) {
    if (own.LineThickness.IsZero())
      fraction->SetFractionType(TFractionType::ftStack);
    else
      fraction->SetRuleThick(own.LineThickness);
  }
  if (own.SetBevelled && own.Bevelled) fraction->SetFractionType(TFractionType::ftSkewedFraction);
  std::vector<const XmlNode*> elements = ElementChildren(ANode);
  std::unique_ptr<TMathAtom> numerator = ParseArgument(*elements[0], AStyle, true);
  std::unique_ptr<TMathAtom> denominator = ParseArgument(*elements[1], AStyle, true);
  if (own.SetNumAlign && numerator != nullptr) {
    numerator->SetParentAlign(false);
    numerator->SetAlign(own.NumAlign);
  }
  if (own.SetDenomAlign && denominator != nullptr) {
    denominator->SetParentAlign(false);
    denominator->SetAlign(own.DenomAlign);
  }
  fraction->AddNominator(std::move(numerator));
  fraction->AddDenominator(std::move(denominator));
  return FinishAtom(ANode, own, std::move(fraction));
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMsqrt(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  auto root = std::make_unique<TMathSqrtAtom>(nullptr);
  bool created = false;
  root->AddValue(ParseChildren(ANode, AStyle, created));
  return FinishAtom(ANode, AStyle, std::move(root));
}

namespace {

// The shifts of a root's degree as the radical's own writer puts them: an mpadded around the
// degree with nothing but a width (the left shift) and a voffset with the same height (the
// upward shift). False for any other element, so that it is read as an ordinary operand.
bool ReadDegreeShifts(const XmlNode& ANode, TTeXSize& ALeftShift, TTeXSize& AUpShift) {
  if (!TMathMLParser::IsElement(ANode, u"mpadded")) return false;
  std::optional<std::u16string> width, height, voffset;
  for (const platform::XmlAttribute& attribute : ANode.Attributes()) {
    std::u16string_view uri = attribute.NamespaceURI();
    if (!uri.empty() && !IsMathMLNamespaceURI(uri)) continue;
    std::u16string_view name = attribute.LocalName();
    std::u16string value = CollapseWhitespace(attribute.Value());
    if (name == u"width")
      width = value;
    else if (name == u"height")
      height = value;
    else if (name == u"voffset")
      voffset = value;
    else
      return false;
  }
  if (height != voffset || (!width && !voffset)) return false;
  auto read = [](const std::optional<std::u16string>& AText, TTeXSize& AShift) {
    if (!AText) return true;
    TMathMLSize size;
    if (!ParsePaddedLength(*AText, size)) return false;
    AShift = size.ToTeXSize(false, false, true, TMathConst::mcAxisHeight);
    AShift.ValueType = TMathValueType::mvtExact;
    return AShift.SizeType == TTexSizeType::sztDimension;
  };
  return read(width, ALeftShift) && read(voffset, AUpShift);
}

}  // namespace

std::unique_ptr<TMathAtom> TMathMLParser::ParseMroot(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  CheckChildrenCount(ANode, 2);
  std::vector<const XmlNode*> elements = ElementChildren(ANode);
  auto root = std::make_unique<TMathSqrtAtom>(nullptr);
  root->AddValue(ParseArgument(*elements[0], AStyle, true));
  TTeXSize leftShift = root->LeftShift();
  TTeXSize upShift = root->UpShift();
  if (ReadDegreeShifts(*elements[1], leftShift, upShift)) {
    // The degree stands inside the mpadded that shifts it.
    bool created = false;
    std::unique_ptr<TMathAtom> degree = ParseChildren(*elements[1], AStyle, created);
    root->AddDegree(degree != nullptr ? std::move(degree) : std::make_unique<TMathAtomList>(nullptr));
    root->SetLeftShift(leftShift);
    root->SetUpShift(upShift);
  } else {
    root->AddDegree(ParseArgument(*elements[1], AStyle, false));
  }
  return FinishAtom(ANode, AStyle, std::move(root));
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMphantom(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  // Nothing zeroed: the content keeps its room and is not drawn.
  auto phantom = TMathPhantomAtom::CreateAtom(nullptr, TPhantomTypes{});
  bool created = false;
  phantom->AddBase(ParseChildren(ANode, AStyle, created));
  return FinishAtom(ANode, AStyle, std::move(phantom));
}

}  // namespace formulant
