// The frame of the MathML reader: the document, element dispatch, inferred rows and operands.
#include "formats/mathml/mathml_parser.h"

#include <utility>

#include "atoms/core/atom_stream.h"
#include "atoms/kinds/function/function.h"
#include "atoms/list/delimiter_pair.h"
#include "atoms/list/math_list.h"
#include "formats/mathml/mathml_atom_attributes.h"
#include "formats/mathml/mathml_attributes.h"
#include "formats/mathml/mathml_chars.h"
#include "formats/mathml/mathml_entities.h"
#include "formats/mathml/mathml_exception.h"
#include "formats/mathml/mathml_values.h"
#include "foundations/text/utf16.h"
#include "foundations/tables/math_symbol_lookup.h"

namespace formulant {

using platform::XmlNode;

namespace {

// Counts the levels being read; past a limit the document is refused. The formula's levels
// are counted against kMaxNesting, every element's against kMaxElementNesting.
class TNestingGuard {
 public:
  TNestingGuard(int32_t& ALevels, int32_t& AElements, bool ALevel)
      : FLevels(ALevels), FElements(AElements), FLevel(ALevel) {
    if (FElements + 1 > TMathMLParser::kMaxElementNesting || FLevels + (FLevel ? 1 : 0) > TMathMLParser::kMaxNesting)
      throw EMathMLException(TMathErrorId::meNestedTooDeeply);
    ++FElements;
    if (FLevel) ++FLevels;
  }
  ~TNestingGuard() {
    --FElements;
    if (FLevel) --FLevels;
  }
  TNestingGuard(const TNestingGuard&) = delete;
  TNestingGuard& operator=(const TNestingGuard&) = delete;

 private:
  int32_t& FLevels;
  int32_t& FElements;
  bool FLevel;
};

// Whether the node has at most one element child (looking no further than the second).
bool AtMostOneElementChild(const XmlNode& ANode) {
  int found = 0;
  for (const XmlNode* child : ANode.ChildNodes())
    if (child->IsElement() && ++found > 1) return false;
  return true;
}

// Whether an element is a big operator that office suites read as taking an operand, with the
// scripts and limits it is the base of: an operator marked large, or of a sum, product,
// coproduct or integral character.
bool IsOfficeBodyOperatorElement(const XmlNode& ANode) {
  const XmlNode* node = &ANode;
  while (!TMathMLParser::IsElement(*node, u"mo")) {
    if (!TMathMLParser::IsElement(*node, u"msub") && !TMathMLParser::IsElement(*node, u"msup") &&
        !TMathMLParser::IsElement(*node, u"msubsup") && !TMathMLParser::IsElement(*node, u"munder") &&
        !TMathMLParser::IsElement(*node, u"mover") && !TMathMLParser::IsElement(*node, u"munderover"))
      return false;
    const std::vector<const XmlNode*> children = TMathMLParser::ElementChildren(*node);
    if (children.empty()) return false;
    node = children.front();
  }
  if (GetMathMLAttribute(*node, u"largeop") == u"true") return true;
  const std::vector<uint32_t> code = TMathMLParser::CodePoints(node->Text());
  return code.size() == 1 && ((code[0] >= 0x220F && code[0] <= 0x2211) || (code[0] >= 0x222B && code[0] <= 0x2230));
}

// <mrow>element<mrow/></mrow>, with no attribute on either row: the row our office flavour
// puts a fraction in, so that office suites keep what follows out of its denominator, and a
// big operator with nothing after it, so that they find it an operand (an empty one). The
// element the row stands for (the row costs no level and the empty row is no item); nullptr
// for any other node.
const XmlNode* OfficeOperandRowContent(const XmlNode& ANode) {
  if (!TMathMLParser::IsElement(ANode, u"mrow") || !ANode.Attributes().empty()) return nullptr;
  const XmlNode* elements[2] = {nullptr, nullptr};
  size_t count = 0;
  for (const XmlNode* child : ANode.ChildNodes())
    if (child->IsElement()) {
      if (count == 2) return nullptr;
      elements[count++] = child;
    }
  if (count != 2) return nullptr;
  const XmlNode& empty = *elements[1];
  if (!TMathMLParser::IsElement(empty, u"mrow") || !empty.Attributes().empty() || !empty.ChildNodes().empty())
    return nullptr;
  // An operator spaced against what follows (the classic flavour's; the office flavour spaces no
  // operator) has an empty group after it.
  if (TMathMLParser::IsElement(*elements[0], u"mfrac")) return elements[0];
  return IsOfficeBodyOperatorElement(*elements[0]) && !GetMathMLAttribute(*elements[0], u"rspace").has_value()
             ? elements[0]
             : nullptr;
}

// Whether an element holds elements and every one is a token with no text: the empty slot
// our writers write as an empty identifier. Elements of other names read as nothing too, but
// a document of those holds no formula.
bool HoldsOnlyEmptyTokens(const XmlNode& ANode) {
  const std::vector<const XmlNode*> children = TMathMLParser::ElementChildren(ANode);
  if (children.empty()) return false;
  for (const XmlNode* child : children) {
    const bool token = TMathMLParser::IsElement(*child, u"mi") || TMathMLParser::IsElement(*child, u"mn") ||
                       TMathMLParser::IsElement(*child, u"mo") || TMathMLParser::IsElement(*child, u"mtext");
    if (!token || !TMathMLParser::ElementChildren(*child).empty() || !child->Text().empty()) return false;
  }
  return true;
}

bool IsUnderOrOver(const XmlNode& ANode) {
  return TMathMLParser::IsElement(ANode, u"munder") || TMathMLParser::IsElement(ANode, u"mover") ||
         TMathMLParser::IsElement(ANode, u"munderover");
}

// An munder or mover whose under or over part is an operator of one horizontal bracket
// character: the element a bracket over or under its base is written as.
bool IsHorzBracketElement(const XmlNode& ANode) {
  if (!TMathMLParser::IsElement(ANode, u"munder") && !TMathMLParser::IsElement(ANode, u"mover")) return false;
  const std::vector<const XmlNode*> children = TMathMLParser::ElementChildren(ANode);
  if (children.size() != 2 || !TMathMLParser::IsElement(*children[1], u"mo")) return false;
  const std::vector<uint32_t> code = TMathMLParser::CodePoints(children[1]->Text());
  return code.size() == 1 && IsHorzBracketChar(code[0]);
}

bool IsScriptsElement(const XmlNode& ANode) {
  return TMathMLParser::IsElement(ANode, u"msub") || TMathMLParser::IsElement(ANode, u"msup") ||
         TMathMLParser::IsElement(ANode, u"msubsup") || TMathMLParser::IsElement(ANode, u"mmultiscripts");
}

bool IsRowElement(const XmlNode& ANode) {
  return TMathMLParser::IsElement(ANode, u"mrow") || TMathMLParser::IsElement(ANode, u"mstyle") ||
         TMathMLParser::IsElement(ANode, u"semantics");
}

// Whether an element is a script of a script element, rows that wrap only it between them.
bool IsScriptOperand(const XmlNode& ANode) {
  const XmlNode* node = &ANode;
  const XmlNode* parent = node->ParentNode();
  while (parent != nullptr && IsRowElement(*parent) && AtMostOneElementChild(*parent)) {
    node = parent;
    parent = node->ParentNode();
  }
  if (parent == nullptr || !IsScriptsElement(*parent)) return false;
  const std::vector<const XmlNode*> children = TMathMLParser::ElementChildren(*parent);
  return !children.empty() && children.front() != node;
}

// Whether a row begins and ends with an operator, as the row of a pair of stretching
// delimiters does.
bool IsOperatorEndedRow(const XmlNode& ANode) {
  const std::vector<const XmlNode*> children = TMathMLParser::ElementChildren(ANode);
  return children.size() >= 2 && TMathMLParser::IsElement(*children.front(), u"mo") &&
         TMathMLParser::IsElement(*children.back(), u"mo");
}

// Whether an element is all the formula holds, rows that wrap only it around it.
bool StandsForTheFormula(const XmlNode& ANode) {
  const XmlNode* parent = ANode.ParentNode();
  while (parent != nullptr && IsRowElement(*parent) && AtMostOneElementChild(*parent)) parent = parent->ParentNode();
  return parent == nullptr || TMathMLParser::IsElement(*parent, u"math");
}

bool StartsAsFunctionApplication(std::span<const XmlNode* const> AElements, bool ANamed);
bool IsSpacedFunctionArgument(const XmlNode& AArgument);

// Whether a row stands in the row around it as the reader reads it: a named function applied
// to its argument's row, and that argument when it is the spaces before the operand and the
// operand (the office flavour's rows of a function).
bool IsUnfoldedFunctionRow(const XmlNode& ANode) {
  auto applies = [](const XmlNode& ARow) {
    return TMathMLParser::IsElement(ARow, u"mrow") && ARow.Attributes().empty() &&
           StartsAsFunctionApplication(TMathMLParser::ElementChildren(ARow), true);
  };
  if (applies(ANode)) return true;
  const XmlNode* parent = ANode.ParentNode();
  return parent != nullptr && applies(*parent) && TMathMLParser::ElementChildren(*parent).back() == &ANode &&
         IsSpacedFunctionArgument(ANode);
}

// Whether an element is a level of the formula, as a group is in LaTeX. A token holds no
// element. A row that wraps one element, or that is all the element around it holds, stands
// with that element; so does a table that is all a fence holds, or that stands alone between
// the two delimiters of a row (the matrix and its delimiters); the rows of a function that the
// reader unfolds stand in the row around them. A row of a delimiter pair that
// is all the formula holds is a level all the same: LaTeX opens a level for a \left at the
// top of a formula, where no group stands around it. The scripts hang on their base, which
// the element of scripts stands with: its scripts are a level each, as they are written in a
// group of their own. Every other element is a level.
bool IsFormulaLevel(const XmlNode& ANode) {
  static constexpr std::u16string_view kTokens[] = {u"mi", u"mn", u"mo", u"mtext", u"ms", u"mspace"};
  for (std::u16string_view token : kTokens)
    if (TMathMLParser::IsElement(ANode, token)) return false;
  const bool row = IsRowElement(ANode);
  const XmlNode* parent = ANode.ParentNode();
  if (row && IsUnfoldedFunctionRow(ANode)) return false;
  if (row)
    return (!AtMostOneElementChild(ANode) && (parent == nullptr || !AtMostOneElementChild(*parent))) ||
           (IsOperatorEndedRow(ANode) && StandsForTheFormula(ANode));
  if (IsScriptOperand(ANode)) return true;
  if (IsScriptsElement(ANode)) return false;
  // The padded row of no size of its own that an enclosure's lines are drawn on, its one
  // child, stands with the enclosure.
  if (TMathMLParser::IsElement(ANode, u"mpadded") && parent != nullptr && TMathMLParser::IsElement(*parent, u"menclose") &&
      AtMostOneElementChild(*parent)) {
    bool sized = false;
    for (std::u16string_view name : {u"width", u"height", u"depth", u"lspace", u"voffset"})
      sized = sized || GetMathMLAttribute(ANode, name).has_value();
    if (!sized) return false;
  }
  if (TMathMLParser::IsElement(ANode, u"mtable") && parent != nullptr && TMathMLParser::IsElement(*parent, u"mfenced"))
    return !AtMostOneElementChild(*parent);
  if (TMathMLParser::IsElement(ANode, u"mtable") && parent != nullptr && IsRowElement(*parent) &&
      IsOperatorEndedRow(*parent) && TMathMLParser::ElementChildren(*parent).size() == 3)
    return false;
  if (IsUnderOrOver(ANode)) {
    // A horizontal bracket and what stands beyond it (its label) are one atom: the element
    // around the bracket's own stands with it.
    // The office flavour stands a bracket under a label in a row of its own.
    const std::vector<const XmlNode*> children = TMathMLParser::ElementChildren(ANode);
    const XmlNode* base = children.empty() ? nullptr : children.front();
    while (base != nullptr && TMathMLParser::IsElement(*base, u"mrow") && base->Attributes().empty()) {
      const std::vector<const XmlNode*> inner = TMathMLParser::ElementChildren(*base);
      base = inner.size() == 1 ? inner.front() : nullptr;
    }
    // A bracket under or over a bracket is a level of its own (its LaTeX nests).
    if (base != nullptr && IsHorzBracketElement(*base) && !IsHorzBracketElement(ANode)) return false;
  }
  return true;
}

// <mrow>left delimiter ... its right delimiter</mrow>, with no attribute: the row a writer
// gives a pair of stretching delimiters so that they stretch to what they enclose. The pair
// and its content stand in the enclosing row, where the layout matches them the same way.
bool IsDelimiterPairList(const TMathAtom* AAtom) {
  const auto* list = dynamic_cast<const TMathAtomList*>(AAtom);
  return list != nullptr && IsDelimiterPairList(*list);
}

bool IsDelimiterPairRow(const XmlNode& ANode, const TMathAtom* AAtom) {
  return ANode.Attributes().empty() && IsDelimiterPairList(AAtom) && !AAtom->HaveScripts();
}

// <msup><mrow>delimiter pair row</mrow>script</msup> (or msub, msubsup), with no attribute: the
// scripts of the closing delimiter, written on the pair's row so that they sit beside the
// stretched delimiter. They go back onto that delimiter, and the row stands in the enclosing
// row.
bool TakeBackClosingScripts(const XmlNode& ANode, TMathAtom* AAtom) {
  if (!ANode.Attributes().empty() || !IsDelimiterPairList(AAtom) || AAtom->HavePreScripts()) return false;
  const XmlNode* base = nullptr;
  for (const XmlNode* child : ANode.ChildNodes())
    if (child->IsElement()) {
      base = child;
      break;
    }
  if (base == nullptr || !TMathMLParser::IsElement(*base, u"mrow") || !base->Attributes().empty()) return false;
  auto* list = static_cast<TMathAtomList*>(AAtom);
  TMathAtom* close = list->Item(list->Count() - 1);
  if (close->HaveScripts()) return false;
  close->SetScriptsFrom(list);
  return true;
}

// The function and its mark of application at the start of a row: what the writer puts before
// the argument's row.
bool StartsAsFunctionApplication(std::span<const XmlNode* const> AElements, bool ANamed) {
  if (AElements.size() != (ANamed ? 3u : 2u) || !TMathMLParser::IsElement(*AElements.back(), u"mrow")) return false;
  if (!ANamed) return true;
  const XmlNode& mark = *AElements[1];
  return TMathMLParser::IsElement(mark, u"mo") && TMathMLParser::ElementChildren(mark).empty() &&
         mark.Attributes().empty() && TMathMLParser::CodePoints(mark.Text()) == std::vector<uint32_t>{0x2061};
}

// <mrow><mrow>function [<mo>&#x2061;</mo>] <mrow>argument</mrow></mrow></mrow>, with no
// attribute, the argument of a function, read as AList: the next function of a chain with its
// own argument.
bool IsChainedFunctionArgument(const XmlNode& AArgument, const TMathAtomList& AList) {
  const auto* function = AList.Count() >= 2 ? AsFunctionAtom(AList.Item(0)) : nullptr;
  if (function == nullptr || !TMathMLParser::IsElement(AArgument, u"mrow") || !AArgument.Attributes().empty())
    return false;
  const std::vector<const XmlNode*> inner = TMathMLParser::ElementChildren(AArgument);
  if (inner.size() != 1 || !TMathMLParser::IsElement(*inner.front(), u"mrow") || !inner.front()->Attributes().empty())
    return false;
  return StartsAsFunctionApplication(TMathMLParser::ElementChildren(*inner.front()),
                                     dynamic_cast<const TMathFuncOpAtom*>(function) != nullptr);
}

// <mrow><mspace/>... item</mrow>, with no attribute, the argument of a function: the spaces
// between the function and its operand written inside the operand's row, and the operand.
bool IsSpacedFunctionArgument(const XmlNode& AArgument) {
  if (!TMathMLParser::IsElement(AArgument, u"mrow") || !AArgument.Attributes().empty()) return false;
  const std::vector<const XmlNode*> inner = TMathMLParser::ElementChildren(AArgument);
  if (inner.size() < 2) return false;
  for (size_t i = 0; i + 1 < inner.size(); ++i)
    if (!TMathMLParser::IsElement(*inner[i], u"mspace")) return false;
  return true;
}

// The argument row of a function that holds a run of loose delimiters our office flavour writes
// as a fenced element (it gives a function's operand a row of its own): the delimiters and items
// follow the function in the row, as the tree holds them.
// The run may carry the scripts of its closing delimiter.
bool IsLooseRunArgument(const XmlNode& AArgument) {
  if (!TMathMLParser::IsElement(AArgument, u"mrow") || !AArgument.Attributes().empty()) return false;
  const std::vector<const XmlNode*> inner = TMathMLParser::ElementChildren(AArgument);
  if (inner.size() != 1) return false;
  const XmlNode* run = inner.front();
  if (TMathMLParser::IsElement(*run, u"msub") || TMathMLParser::IsElement(*run, u"msup") ||
      TMathMLParser::IsElement(*run, u"msubsup")) {
    const std::vector<const XmlNode*> parts = TMathMLParser::ElementChildren(*run);
    if (parts.empty() || !run->Attributes().empty()) return false;
    run = parts.front();
  }
  return TMathMLParser::IsElement(*run, u"mfenced") && GetMathMLAttribute(*run, u"fml-loose").has_value();
}

// The row a function's argument stands in: a row without attribute, the last element of a row
// without attribute that starts as a function application.
bool IsFunctionArgumentRow(const XmlNode& ANode) {
  const XmlNode* parent = ANode.ParentNode();
  if (parent == nullptr || !TMathMLParser::IsElement(ANode, u"mrow") || !ANode.Attributes().empty() ||
      !TMathMLParser::IsElement(*parent, u"mrow") || !parent->Attributes().empty())
    return false;
  const std::vector<const XmlNode*> elements = TMathMLParser::ElementChildren(*parent);
  return !elements.empty() && elements.back() == &ANode && StartsAsFunctionApplication(elements, elements.size() == 3);
}

// A row of a pair of stretching delimiters that stays a row of its own where our office flavour
// writes it as a function's argument: the argument's row around a run of loose delimiters (the
// function's row then reads as the function followed by the run), and a group of such a run
// that the argument's row holds alone (the group is the function's operand, spaced as an
// ordinary item).
bool IsFunctionArgumentRun(const XmlNode& ANode) {
  if (IsFunctionArgumentRow(ANode)) {
    if (IsLooseRunArgument(ANode)) return true;
    const std::vector<const XmlNode*> inner = TMathMLParser::ElementChildren(ANode);
    return inner.size() == 1 && IsLooseRunArgument(*inner.front());
  }
  const XmlNode* parent = ANode.ParentNode();
  return parent != nullptr && IsLooseRunArgument(ANode) && IsFunctionArgumentRow(*parent) &&
         AtMostOneElementChild(*parent);
}

}  // namespace

TMathMLParser::TMathMLParser() = default;
TMathMLParser::~TMathMLParser() = default;

platform::XmlLoadResult TMathMLParser::LoadDocument(platform::XmlDocument& ADocument, std::u16string_view AText) {
  platform::XmlLoadResult result = ADocument.LoadFromString(AText);
  // A text over the size limit is refused as it stands; rewriting it would only make it longer.
  if (result || AText.size() > platform::kMaxXmlInputBytes / 2) return result;
  std::u16string text(AText);
  ReplaceEntities(text);
  return ADocument.LoadFromString(text);
}

void TMathMLParser::ReplaceEntities(std::u16string& ADocument) { formulant::ReplaceEntities(ADocument); }

bool TMathMLParser::IsElement(const XmlNode& ANode, std::u16string_view AName) {
  if (!ANode.IsElement()) return false;
  if (ANode.NodeName() != AName && ANode.LocalName() != AName) return false;
  std::u16string_view uri = ANode.NamespaceURI();
  return uri.empty() || IsMathMLNamespaceURI(uri);
}

bool TMathMLParser::IsKnownElement(const XmlNode& ANode, bool& AIsSpace) {
  static constexpr std::u16string_view kKnown[] = {
      u"mspace", u"mi", u"mn", u"mo", u"mtext", u"ms", u"mstyle", u"mrow", u"mfenced",
      u"mfrac", u"msqrt", u"mroot", u"mphantom", u"menclose", u"maction", u"msub", u"msup",
      u"msubsup", u"munder", u"mover", u"munderover", u"mmultiscripts", u"mpadded", u"merror",
      u"mtable", u"semantics"};
  AIsSpace = IsElement(ANode, u"mspace");
  if (AIsSpace) return true;
  for (std::u16string_view name : kKnown)
    if (IsElement(ANode, name)) return true;
  return false;
}

std::vector<const XmlNode*> TMathMLParser::ElementChildren(const XmlNode& ANode) {
  std::vector<const XmlNode*> result;
  for (const XmlNode* child : ANode.ChildNodes())
    if (child->IsElement()) result.push_back(child);
  return result;
}

std::vector<uint32_t> TMathMLParser::CodePoints(std::u16string_view AText) {
  std::vector<uint32_t> result;
  result.reserve(AText.size());
  for (size_t i = 0; i < AText.size();) result.push_back(NextCodePoint(AText, i));
  return result;
}

std::vector<TMathMLOperatorType> TMathMLParser::ChildForms(std::span<const XmlNode* const> AChildren,
                                                          TMathMLOperatorType ALone) {
  std::vector<TMathMLOperatorType> forms(AChildren.size(), TMathMLOperatorType::otInfix);
  std::vector<size_t> significant;
  for (size_t i = 0; i < AChildren.size(); ++i) {
    bool isSpace = false;
    if (IsKnownElement(*AChildren[i], isSpace) && !isSpace) significant.push_back(i);
  }
  if (significant.size() == 1) {
    forms[significant.front()] = ALone;
  } else if (!significant.empty()) {
    forms[significant.front()] = TMathMLOperatorType::otPrefix;
    forms[significant.back()] = TMathMLOperatorType::otPostfix;
  }
  return forms;
}

bool TMathMLParser::IsPlainAtom(const TMathAtom& AAtom, const TMStyleProperties* AInForce) {
  const bool sizeInForce = AAtom.DefaultSize() || (AInForce != nullptr && AInForce->SetMathSize &&
                                                   !AAtom.SizeDiffers(false, AInForce->MathSize, AInForce->MathSizeEx));
  return AAtom.ParentStyle() && AAtom.ParentColor() && AAtom.ParentBackground() && AAtom.ParentFontname() &&
         AAtom.ParentHyperlinkColor() && sizeInForce && AAtom.GetProperties().Empty();
}

bool TMathMLParser::ParseDocument(const platform::XmlDocument* ADocument) {
  FMainAtom.reset();
  FDepth = 0;
  FElementDepth = 0;
  const XmlNode* root = ADocument != nullptr ? ADocument->DocumentElement() : nullptr;
  if (root == nullptr || !IsElement(*root, u"math"))
    throw EMathMLException(TMathErrorId::meMathMLInvalidRoot,
                           {root != nullptr ? std::u16string(root->NodeName()) : std::u16string()});
  std::optional<std::u16string> display = GetMathMLAttribute(*root, u"display");
  FDisplayInline = !(display && SameMathMLText(*display, u"block"));

  TMStyleProperties style = TMStyleProperties::Default();
  ReadMathRootStyleAttributes(*root, style);
  bool created = false;
  std::unique_ptr<TMathAtom> atom = ParseChildren(*root, style, created);
  // A document of elements that all read as nothing (the empty token an empty slot is written
  // as) is an empty formula; only a math element with no element in it is an empty document.
  if (atom == nullptr && !FAllowEmptyMathML && !HoldsOnlyEmptyTokens(*root))
    throw EMathMLException(TMathErrorId::meMathMLEmpty);

  std::unique_ptr<TMathAtomList> list;
  // A single row becomes the document's own list only when it carries nothing of its own
  // (scripts, style, colours, size, link): the document's list writes none of that.
  if (atom != nullptr && (created || (atom->IsAtomList() && !atom->HaveScripts() && IsPlainAtom(*atom)))) {
    list.reset(static_cast<TMathAtomList*>(atom.release()));
  } else {
    list = std::make_unique<TMathAtomList>(nullptr);
    if (atom != nullptr) list->AddAtom(std::move(atom));
  }
  ApplyCommonAttributes(*root, list.get());
  // Elements and atoms do not nest alike (the list holding the formula is a level of its
  // own, an mstyle adds none): the tree read is measured as the native stream would store
  // it, so that whatever is read can be saved and opened again.
  LoosenDeepFences(*list, 1);
  if (NestingHeight(*list) > kMaxAtomNestingDepth) throw EMathMLException(TMathErrorId::meNestedTooDeeply);
  FMainAtom = std::move(list);
  return true;
}

std::unique_ptr<TMathAtomList> TMathMLParser::ExtractList() { return std::move(FMainAtom); }

TMathAtomArray TMathMLParser::ExtractAtoms(bool APrepareForEdit, bool AFindFenced) {
  if (FMainAtom == nullptr) return {};
  TMathAtomArray atoms = FMainAtom->ExtractAllAtoms(APrepareForEdit, AFindFenced);
  FMainAtom.reset();
  return atoms;
}

void TMathMLParser::ParseElement(const XmlNode& ANode, const TMStyleProperties& AStyle, TMathAtomArray& AAtoms,
                                 bool& AKnown, TMathMLOperatorType AForm) {
  // The elements read into one atom; Unfold says when that atom is a row whose atoms belong
  // to the enclosing row instead.
  struct TElementReader {
    std::u16string_view Name;
    std::unique_ptr<TMathAtom> (TMathMLParser::*Read)(const XmlNode&, const TMStyleProperties&);
    bool (*Unfold)(const XmlNode&, TMathAtom*, const TMStyleProperties&);
  };
  // A function written with its argument as one row stands in the enclosing row as the
  // function followed by its argument, the way the tree holds them.
  static constexpr auto kUnfoldRow = [](const XmlNode& ANode, TMathAtom* AAtom, const TMStyleProperties&) {
    return IsFunctionApplicationRow(ANode, AAtom) || (IsDelimiterPairRow(ANode, AAtom) && !IsFunctionArgumentRun(ANode));
  };
  // A token read as a row is a character with the slashes of "\not" laid over it: the
  // overlays and the character stand in the enclosing row.
  static constexpr auto kUnfoldToken = [](const XmlNode&, TMathAtom* AAtom, const TMStyleProperties&) {
    return AAtom != nullptr && AAtom->IsAtomList();
  };
  // The lines of a row our classic flavour writes as a table stand in the enclosing row.
  static constexpr auto kUnfoldLines = [](const XmlNode& ANode, TMathAtom* AAtom, const TMStyleProperties&) {
    return AAtom != nullptr && AAtom->IsAtomList() && GetMathMLAttribute(ANode, u"fml-lines").has_value();
  };
  // A run of loose delimiters our office flavour writes as a fenced element stands in the
  // enclosing row, unless it carries a look of its own.
  static constexpr auto kUnfoldLooseRun = [](const XmlNode& ANode, TMathAtom* AAtom, const TMStyleProperties& AStyle) {
    return AAtom != nullptr && AAtom->IsAtomList() && !AAtom->HaveScripts() && IsPlainAtom(*AAtom, &AStyle) &&
           GetMathMLAttribute(ANode, u"fml-loose").has_value();
  };
  // Scripts around a run of loose delimiters our office flavour writes as a fenced element are
  // the closing delimiter's: they go back onto it, and the run stands in the enclosing row.
  static constexpr auto kTakeBackScripts = [](const XmlNode& ANode, TMathAtom* AAtom, const TMStyleProperties& AStyle) {
    if (TakeBackClosingScripts(ANode, AAtom)) return true;
    const std::vector<const XmlNode*> elements = ElementChildren(ANode);
    if (!ANode.Attributes().empty() || elements.empty() || !IsElement(*elements.front(), u"mfenced")) return false;
    const std::optional<std::u16string> loose = GetMathMLAttribute(*elements.front(), u"fml-loose");
    auto* list = dynamic_cast<TMathAtomList*>(AAtom);
    if (!loose || list == nullptr || list->Count() == 0 || list->HavePreScripts() || !IsPlainAtom(*list, &AStyle))
      return false;
    const std::vector<std::u16string_view> classes = SplitWords(*loose);
    TMathAtom* close = list->Item(list->Count() - 1);
    if (classes.size() < 2 || classes[1] == u"none" || close->HaveScripts()) return false;
    close->SetScriptsFrom(list);
    return true;
  };
  static constexpr TElementReader kReaders[] = {
      {u"mi", &TMathMLParser::ParseMi, kUnfoldToken},
      {u"mn", &TMathMLParser::ParseMn, kUnfoldToken},
      {u"mtext", &TMathMLParser::ParseMtext, kUnfoldToken},
      {u"ms", &TMathMLParser::ParseMs, nullptr},
      {u"mspace", &TMathMLParser::ParseMspace, nullptr},
      {u"mrow", &TMathMLParser::ParseMrow, kUnfoldRow},
      {u"mfenced", &TMathMLParser::ParseMfenced, kUnfoldLooseRun},
      {u"mfrac", &TMathMLParser::ParseMfrac, nullptr},
      {u"msqrt", &TMathMLParser::ParseMsqrt, nullptr},
      {u"mroot", &TMathMLParser::ParseMroot, nullptr},
      {u"mphantom", &TMathMLParser::ParseMphantom, nullptr},
      {u"menclose", &TMathMLParser::ParseMenclose, nullptr},
      {u"maction", &TMathMLParser::ParseMaction, nullptr},
      {u"msub", &TMathMLParser::ParseMsub, kTakeBackScripts},
      {u"msup", &TMathMLParser::ParseMsup, kTakeBackScripts},
      {u"msubsup", &TMathMLParser::ParseMsubsup, kTakeBackScripts},
      {u"munder", &TMathMLParser::ParseMunder, nullptr},
      {u"mover", &TMathMLParser::ParseMover, nullptr},
      {u"munderover", &TMathMLParser::ParseMunderover, nullptr},
      {u"mmultiscripts", &TMathMLParser::ParseMmultiscripts, nullptr},
      {u"mpadded", &TMathMLParser::ParseMpadded, nullptr},
      {u"merror", &TMathMLParser::ParseMerror, nullptr},
      {u"mtable", &TMathMLParser::ParseMtable, kUnfoldLines},
      {u"semantics", &TMathMLParser::ParseMrow, nullptr},
  };
  AAtoms.clear();
  AKnown = true;
  if (!ANode.IsElement()) return;
  if (const XmlNode* content = OfficeOperandRowContent(ANode))
    return ParseElement(*content, AStyle, AAtoms, AKnown, AForm);
  TNestingGuard guard(FDepth, FElementDepth, IsFormulaLevel(ANode));
  if (IsElement(ANode, u"mo")) return ParseMo(ANode, AStyle, AAtoms, AForm);
  if (IsElement(ANode, u"mstyle")) return ParseMstyle(ANode, AStyle, AAtoms);
  for (const TElementReader& reader : kReaders) {
    if (!IsElement(ANode, reader.Name)) continue;
    std::unique_ptr<TMathAtom> atom = (this->*reader.Read)(ANode, AStyle);
    if (reader.Unfold != nullptr && reader.Unfold(ANode, atom.get(), AStyle))
      UnfoldRow(ANode, std::move(atom), AAtoms, AStyle);
    else if (atom != nullptr)
      AAtoms.push_back(std::move(atom));
    return;
  }
  AKnown = false;
}

// Whether an element holds nothing but style elements around nothing (an operand the office
// flavour leaves empty, in the look of the function's row); an empty group there is a row.
bool TMathMLParser::HoldsOnlyStyles(const XmlNode& ANode) {
  const XmlNode* node = &ANode;
  for (;;) {
    const std::vector<const XmlNode*> children = ElementChildren(*node);
    if (children.empty()) return true;
    if (children.size() != 1 || !IsElement(*children.front(), u"mstyle")) return false;
    node = children.front();
  }
}

void TMathMLParser::UnfoldRow(const XmlNode& ANode, std::unique_ptr<TMathAtom> ARow, TMathAtomArray& AAtoms,
                              const TMStyleProperties& AStyle) {
  AAtoms = static_cast<TMathAtomList*>(ARow.get())->ExtractAllAtoms(false, false);
  // The empty row the office flavour gives a function with nothing after it is no item.
  // An empty group, which the writers write as a row in the row, is an item; so is one after a
  // function spaced against it (the office flavour spaces no operator).
  if (const auto* empty = AAtoms.size() == 2 ? dynamic_cast<const TMathAtomList*>(AAtoms.back().get()) : nullptr;
      empty != nullptr && empty->Count() == 0 && !empty->HaveScripts() && IsPlainAtom(*empty, &AStyle) &&
      HoldsOnlyStyles(*ElementChildren(ANode).back()) &&
      !GetMathMLAttribute(*ElementChildren(ANode).front(), u"rspace").has_value() &&
      dynamic_cast<const TMathFunctionAtom*>(AAtoms.front().get()) != nullptr)
    AAtoms.pop_back();
  // A function whose argument is the next function of a chain, with that one's argument
  // ("sum_i sum_j a_ij"), or the spaces before its operand and the operand: the functions,
  // spaces and operand stand in the row one after the other.
  const auto* argument = AAtoms.size() == 2 ? dynamic_cast<const TMathAtomList*>(AAtoms.back().get()) : nullptr;
  if (argument != nullptr && !argument->HaveScripts() && IsPlainAtom(*argument, &AStyle) &&
      (IsChainedFunctionArgument(*ElementChildren(ANode).back(), *argument) ||
       IsSpacedFunctionArgument(*ElementChildren(ANode).back()) ||
       IsLooseRunArgument(*ElementChildren(ANode).back()))) {
    TMathAtomArray chained = static_cast<TMathAtomList*>(AAtoms.back().get())->ExtractAllAtoms(false, false);
    AAtoms.pop_back();
    for (auto& item : chained) AAtoms.push_back(std::move(item));
  }
}

bool TMathMLParser::IsFunctionApplicationRow(const XmlNode& ANode, const TMathAtom* AAtom) {
  // <mrow>function [<mo>&#x2061;</mo>] <mrow>argument</mrow></mrow>, with no attribute.
  // The office flavour gives a function with nothing after it an empty row as its argument.
  const auto* list = dynamic_cast<const TMathAtomList*>(AAtom);
  if (list == nullptr || (list->Count() != 2 && list->Count() != 1) || !ANode.Attributes().empty()) return false;
  const auto* function = dynamic_cast<const TMathFunctionAtom*>(list->Item(0));
  if (function == nullptr) return false;
  std::vector<const XmlNode*> elements = ElementChildren(ANode);
  const bool named = dynamic_cast<const TMathFuncOpAtom*>(function) != nullptr;
  if (elements.size() != (named ? 3u : 2u) || !IsElement(*elements.back(), u"mrow")) return false;
  if (list->Count() == 1 && (!ElementChildren(*elements.back()).empty() || !elements.back()->Attributes().empty()))
    return false;
  if (!named) return true;
  if (!IsElement(*elements[1], u"mo")) return false;
  return ElementChildren(*elements[1]).empty() && elements[1]->Attributes().empty() &&
         CodePoints(elements[1]->Text()) == std::vector<uint32_t>{0x2061};
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseChildren(const XmlNode& ANode, const TMStyleProperties& AStyle,
                                                        bool& ACreatedList) {
  ACreatedList = false;
  std::unique_ptr<TMathAtom> result;
  std::unique_ptr<TMathAtomList> list;
  auto children = ANode.ChildNodes();
  const std::vector<TMathMLOperatorType> forms = ChildForms(children, TMathMLOperatorType::otPostfixIgnore);
  TMathAtomArray atoms;
  for (size_t i = 0; i < children.size(); ++i) {
    bool known = false;
    ParseElement(*children[i], AStyle, atoms, known, forms[i]);
    if (!known || atoms.empty()) continue;
    if (list != nullptr) {
      list->AddAtoms(std::move(atoms));
    } else if (result == nullptr && atoms.size() == 1) {
      result = std::move(atoms.front());
    } else {
      list = std::make_unique<TMathAtomList>(nullptr);
      if (result != nullptr) list->AddAtom(std::move(result));
      list->AddAtoms(std::move(atoms));
    }
    atoms.clear();
  }
  if (list != nullptr) {
    ACreatedList = true;
    return list;
  }
  return result;
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseArgument(const XmlNode& ANode, const TMStyleProperties& AStyle,
                                                        bool AAllowNil) {
  TMathAtomArray atoms;
  bool known = false;
  ParseElement(ANode, AStyle, atoms, known, TMathMLOperatorType::otPostfixIgnore);
  if (!known) throw EMathMLException(TMathErrorId::meMathMLUnknownTag, {std::u16string(ANode.NodeName())});
  if (atoms.empty()) return AAllowNil ? nullptr : std::make_unique<TMathAtomList>(nullptr);
  if (atoms.size() == 1) return std::move(atoms.front());
  auto list = std::make_unique<TMathAtomList>(nullptr);
  list->AddAtoms(std::move(atoms));
  return list;
}

void TMathMLParser::CheckChildrenCount(const XmlNode& ANode, size_t ARequired) {
  size_t found = ElementChildren(ANode).size();
  if (found != ARequired)
    throw EMathMLException(TMathErrorId::meMathMLInvalidChildrensCount,
                           {static_cast<int64_t>(ARequired), static_cast<int64_t>(found),
                            std::u16string(ANode.NodeName())});
}

void TMathMLParser::FinishAtom(const XmlNode& ANode, const TMStyleProperties& AStyle, TMathAtom* AAtom) {
  if (AAtom == nullptr) return;
  ApplyCommonAttributes(ANode, AAtom);
  ApplyTokenStyle(AAtom, AStyle);
}

}  // namespace formulant
