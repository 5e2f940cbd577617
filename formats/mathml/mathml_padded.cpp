// The padded, enclose, action and error elements of the MathML reader. mpadded is where the
// TeX box commands come back (overlaps, smashes, moves, raises, phantom dimensions), with a
// general resize box for everything else; menclose gives boxes and radicals; maction gives
// toggles, status lines and tool tips; merror paints its content in the error colours.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/kinds/text/text.h"
#include "atoms/kinds/toggle/toggle.h"
#include "formats/mathml/mathml_atom_attributes.h"
#include "formats/mathml/mathml_attributes.h"
#include "formats/mathml/mathml_chars.h"
#include "formats/mathml/mathml_exception.h"
#include "formats/mathml/mathml_parser.h"
#include "formats/mathml/mathml_values.h"
#include "foundations/writers/latex_dialect.h"

namespace formulant {

using platform::XmlNode;

namespace {

bool IsDefaultOrZero(const TTeXSize& ASize) { return ASize.IsDefault() || ASize.IsZero(); }

// Two sizes of the same length, whether written as an exact value or as an increment.
bool SameLength(const TTeXSize& A, TTeXSize B) {
  B.ValueType = A.ValueType;
  return A.IsEqual(B);
}

TTeXSize Negated(TTeXSize ASize) {
  if (!ASize.IsDefault()) ASize.Value = -ASize.Value;
  return ASize;
}

// The length a move or raise goes by: a given size as an exact length; none is 0.
TTeXSize ShiftLength(TTeXSize ASize) {
  if (ASize.IsDefault()) return TTeXSize::GetSize(0, TSizeDimension::sdEm);
  ASize.ValueType = TMathValueType::mvtExact;
  return ASize;
}

// The wrapper that the five sizes of an mpadded stand for.
std::unique_ptr<TMathBaseAtom> PaddedWrapper(const TTeXSize& W, const TTeXSize& H, const TTeXSize& D,
                                             const TTeXSize& L, const TTeXSize& V) {
  const bool restDefault = H.IsDefault() && D.IsDefault();
  if (W.IsZero() && restDefault && IsDefaultOrZero(V)) {
    if (IsDefaultOrZero(L)) return TMathOverlapAtom::CreateAtom(nullptr, TOverlapType::otRight);
    if (SameLength(L, TTeXSize::GetRelative(-0.5, TRelativeSize::rsWidth)))
      return TMathOverlapAtom::CreateAtom(nullptr, TOverlapType::otCenter);
    if (SameLength(L, TTeXSize::GetRelative(-1, TRelativeSize::rsWidth)))
      return TMathOverlapAtom::CreateAtom(nullptr, TOverlapType::otLeft);
  }
  if (W.IsDefault() && IsDefaultOrZero(L) && IsDefaultOrZero(V)) {
    if (H.IsZero() && D.IsZero()) return TMathSmashAtom::CreateAtom(nullptr, TSmashType::stFull);
    if (H.IsZero() && D.IsDefault()) return TMathSmashAtom::CreateAtom(nullptr, TSmashType::stHeight);
    if (H.IsDefault() && D.IsZero()) return TMathSmashAtom::CreateAtom(nullptr, TSmashType::stDepth);
  }
  if (W.IsDefault() && restDefault) {
    if (!L.IsZero() && IsDefaultOrZero(V)) {
      if (L.Value > 0) return TMathMoveCommandAtom::CreateAtom(nullptr, TMoveType::mtRight, ShiftLength(L));
      return TMathMoveCommandAtom::CreateAtom(nullptr, TMoveType::mtLeft, ShiftLength(Negated(L)));
    }
    if (IsDefaultOrZero(L) && !V.IsZero()) {
      if (V.Value > 0) return TMathMoveCommandAtom::CreateAtom(nullptr, TMoveType::mtUp, ShiftLength(V));
      return TMathMoveCommandAtom::CreateAtom(nullptr, TMoveType::mtDown, ShiftLength(Negated(V)));
    }
  }
  const auto isIncrement = [](const TTeXSize& S) {
    return !IsDefaultOrZero(S) && S.ValueType == TMathValueType::mvtIncrement;
  };
  if (W.IsDefault() && isIncrement(H) && isIncrement(D) && IsDefaultOrZero(L) && !IsDefaultOrZero(V) &&
      SameLength(V, H) && SameLength(H, Negated(D))) {
    if (H.Value > 0) return TMathRaiseLowerAtom::CreateAtom(nullptr, TShiftType::stRaise, ShiftLength(H));
    return TMathRaiseLowerAtom::CreateAtom(nullptr, TShiftType::stLower, ShiftLength(D));
  }
  return TMathResizeBoxAtom::CreateAtom(nullptr, W, H, D, L, V);
}

// Whether AHeight and ADepth, read as lengths of their own, are the box of the space ASpace
// raised by AVOffset: its height raised, and the raise lowered from the baseline.
bool RaisedRuleBox(const XmlNode& ASpace, std::u16string_view AVOffset, std::u16string_view AHeight,
                   std::u16string_view ADepth) {
  const std::optional<std::u16string> ruleHeight = GetMathMLAttribute(ASpace, u"height");
  if (!ruleHeight) return false;
  TMathMLSize sizes[4];
  const std::u16string_view texts[4] = {AVOffset, AHeight, ADepth, *ruleHeight};
  for (int i = 0; i < 4; ++i) {
    if (!ParsePaddedLength(texts[i], sizes[i])) return false;
    sizes[i].ConvertToBaseType();
    if (sizes[i].SizeUnit != sizes[0].SizeUnit) return false;
  }
  // The written lengths are rounded to a few decimals.
  constexpr double kSlack = 1e-3;
  const double up = sizes[0].Value;
  return std::abs(sizes[1].Value - (sizes[3].Value + up)) < kSlack && std::abs(sizes[2].Value + up) < kSlack;
}

// The overlap an mpadded of no width stands for whose one child is a row moved back by its own
// width (a left overlap) or by half of it (a centred one), as our classic flavour writes them.
std::optional<TOverlapType> ShiftedOverlap(const XmlNode& ANode, const TTeXSize& W, const TTeXSize& H,
                                           const TTeXSize& D, const TTeXSize& L, const TTeXSize& V) {
  if (!W.IsZero() || !H.IsDefault() || !D.IsDefault() || !IsDefaultOrZero(L) || !IsDefaultOrZero(V)) return {};
  const std::vector<const XmlNode*> elements = TMathMLParser::ElementChildren(ANode);
  if (elements.size() != 1 || !TMathMLParser::IsElement(*elements[0], u"mrow") || elements[0]->Attributes().size() != 1) return {};
  const std::optional<std::u16string> style = GetMathMLAttribute(*elements[0], u"style");
  if (!style) return {};
  std::u16string text;
  for (char16_t c : *style)
    if (c != u' ' && c != u';') text += c;
  if (text == u"transform:translateX(-100%)") return TOverlapType::otLeft;
  if (text == u"transform:translateX(-50%)") return TOverlapType::otCenter;
  return {};
}

}  // namespace

std::unique_ptr<TMathAtom> TMathMLParser::ReadRaisedRule(const XmlNode& ANode, const TMStyleProperties& AStyle,
                                                         const TTeXSize& AVOffset) {
  // <mpadded voffset="+r" height="+r" depth="-r"> around the space of a visible rule: how our
  // writer raises a rule. The box moves with the rule, so the whole is the raised rule.
  // Or the box of the raised rule in lengths of its own: height the rule's height raised, depth
  // the raise lowered from the baseline.
  if (ANode.Attributes().size() != 3) return nullptr;
  std::optional<std::u16string> voffset = GetMathMLAttribute(ANode, u"voffset");
  std::optional<std::u16string> height = GetMathMLAttribute(ANode, u"height");
  std::optional<std::u16string> depth = GetMathMLAttribute(ANode, u"depth");
  if (!voffset || !height || !depth || voffset->size() < 2) return nullptr;
  std::u16string lowered = *voffset;
  if (lowered[0] == u'+')
    lowered[0] = u'-';
  else if (lowered[0] == u'-')
    lowered[0] = u'+';
  else
    return nullptr;
  std::vector<const XmlNode*> elements = ElementChildren(ANode);
  if (elements.size() != 1 || !IsElement(*elements[0], u"mspace")) return nullptr;
  if ((*height != *voffset || *depth != lowered) && !RaisedRuleBox(*elements[0], *voffset, *height, *depth))
    return nullptr;
  std::unique_ptr<TMathAtom> atom = ParseMspace(*elements[0], AStyle);
  auto* rule = dynamic_cast<TMathRuleAtom*>(atom.get());
  if (rule == nullptr || !rule->Visible() || !rule->NormalRule() || AVOffset.IsZero()) return nullptr;
  rule->SetRaiseH(AVOffset);
  return atom;
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMpadded(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  TTeXSize sizes[5];
  static constexpr std::u16string_view kNames[5] = {u"width", u"height", u"depth", u"lspace", u"voffset"};
  for (int i = 0; i < 5; ++i) {
    sizes[i] = TTeXSize::Default();
    std::optional<std::u16string> value = GetMathMLAttribute(ANode, kNames[i]);
    if (!value) continue;
    TMathMLSize size;
    if (!ParsePaddedLength(*value, size)) RaiseMathMLInvalidAttrValue(kNames[i], *value);
    sizes[i] = size.ToTeXSize(true, false, false, TMathConst::mcBaseLineHeight);
  }
  // Our writers name the sizes whose height stands for the total height (MathML has no word
  // for it); other words are passed over.
  if (const std::optional<std::u16string> total = GetMathMLAttribute(ANode, u"fml-totalheight")) {
    const std::u16string_view words = *total;
    size_t at = 0;
    while (at < words.size()) {
      while (at < words.size() && words[at] == u' ') ++at;
      size_t end = at;
      while (end < words.size() && words[end] != u' ') ++end;
      const std::u16string_view word = words.substr(at, end - at);
      for (int i = 0; i < 5; ++i)
        if (word == kNames[i] && sizes[i].SizeType == TTexSizeType::sztRelative &&
            sizes[i].RelativeEntity == TRelativeSize::rsHeight)
          sizes[i].RelativeEntity = TRelativeSize::rsTotalHeight;
      at = end;
    }
  }
  const TTeXSize &W = sizes[0], &H = sizes[1], &D = sizes[2], &L = sizes[3], &V = sizes[4];
  if (std::unique_ptr<TMathAtom> rule = ReadRaisedRule(ANode, AStyle, V)) {
    return FinishAtom(ANode, AStyle, std::move(rule));
  }

  bool created = false;
  std::unique_ptr<TMathAtom> result;
  if (const std::optional<TOverlapType> shifted = ShiftedOverlap(ANode, W, H, D, L, V)) {
    auto overlap = TMathOverlapAtom::CreateAtom(nullptr, *shifted);
    overlap->AddBase(ParseChildren(*ElementChildren(ANode).front(), AStyle, created));
    return FinishAtom(ANode, AStyle, std::move(overlap));
  }
  bool allDefault = true, allDefaultOrZero = true;
  for (const TTeXSize& size : sizes) {
    allDefault = allDefault && size.IsDefault();
    allDefaultOrZero = allDefaultOrZero && IsDefaultOrZero(size);
  }
  if (allDefault) {
    result = ParseChildren(ANode, AStyle, created);
  } else {
    std::unique_ptr<TMathBaseAtom> wrapper = PaddedWrapper(W, H, D, L, V);
    std::unique_ptr<TMathAtom> content = ParseChildren(ANode, AStyle, created);
    if (allDefaultOrZero && dynamic_cast<TMathPhantomAtom*>(content.get()) != nullptr) {
      // A phantom takes the zeroed dimensions itself.
      TPhantomTypes types;
      if (W.IsZero()) types.Include(TPhantomType::ptWidth);
      if (H.IsZero()) types.Include(TPhantomType::ptHeight);
      if (D.IsZero()) types.Include(TPhantomType::ptDepth);
      static_cast<TMathPhantomAtom*>(content.get())->SetPhantomTypes(types);
      result = std::move(content);
    } else {
      wrapper->AddBase(std::move(content));
      result = std::move(wrapper);
    }
  }
  return FinishAtom(ANode, AStyle, std::move(result));
}

namespace {

// The sides of an enclosure our writer names as the lines of the table it holds, in the
// order left, right, top, bottom; false where the words are not four line styles.
bool ReadTableLines(std::u16string_view AWords, TMatrixLineStyle (&ASides)[4]) {
  static constexpr std::pair<std::u16string_view, TMatrixLineStyle> kStyles[] = {
      {u"none", TMatrixLineStyle::mlsNoLine},
      {u"solid", TMatrixLineStyle::mlsSolidLine},
      {u"dashed", TMatrixLineStyle::mlsDashLine},
      {u"dotted", TMatrixLineStyle::mlsDotLine}};
  size_t count = 0;
  for (std::u16string_view word : SplitWords(AWords)) {
    if (count == 4) return false;
    bool known = false;
    for (const auto& [name, style] : kStyles)
      if (word == name) {
        ASides[count] = style;
        known = true;
      }
    if (!known) return false;
    ++count;
  }
  return count == 4;
}

}  // namespace

std::unique_ptr<TMathAtom> TMathMLParser::ReadTableInLines(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  const std::optional<std::u16string> words = GetMathMLAttribute(ANode, u"fml-tablelines");
  TMatrixLineStyle sides[4];
  if (!words || !ReadTableLines(*words, sides)) return nullptr;
  const std::vector<const XmlNode*> children = ElementChildren(ANode);
  if (children.size() != 1 || !IsElement(*children[0], u"mtable")) return nullptr;
  std::unique_ptr<TMathAtom> table = ParseArgument(*children[0], AStyle, false);
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(table.get());
  if (matrix == nullptr) return nullptr;
  const auto [left, right, top, bottom] = sides;
  // A table of one alignment for all columns names none of them: the lines go beside columns
  // of that alignment.
  if (matrix->Columns().Count() == 0)
    for (int32_t i = 0; i < matrix->GetMaxColumnCount(); ++i) matrix->Columns().AddColumnDef(matrix->DefAlign(), true);
  if (left != TMatrixLineStyle::mlsNoLine) matrix->Columns().AddColumnLineAfter(-1, left);
  if (right != TMatrixLineStyle::mlsNoLine)
    matrix->Columns().AddColumnLineAfter(matrix->Columns().Count() - 1, right);
  if (top != TMatrixLineStyle::mlsNoLine) matrix->AddLineAfter(-1, top, TTeXSize::Default());
  if (bottom != TMatrixLineStyle::mlsNoLine)
    matrix->AddLineAfter(matrix->RowEntryCount() - 1, bottom, TTeXSize::Default());
  return table;
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMenclose(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  const TElementStyle ownStyle(ANode, AStyle, ReadNotationAttribute);
  const TMStyleProperties& own = *ownStyle;
  if (std::unique_ptr<TMathAtom> table = ReadTableInLines(ANode, AStyle)) return FinishAtom(ANode, own, std::move(table));
  bool created = false;
  // What the enclosure holds: an empty row where it holds nothing, as a box drawn around nothing.
  auto content = [&] {
    std::unique_ptr<TMathAtom> children = ParseChildren(ANode, AStyle, created);
    return children != nullptr ? std::move(children) : std::make_unique<TMathAtomList>(nullptr);
  };
  std::unique_ptr<TMathAtom> result;
  if (!own.SetNotation) {
    auto box = TMathBoxedAtom::CreateAtom(nullptr, TBoxedSides{TBoxedSide::bsLongdiv});
    box->AddBase(content());
    result = std::move(box);
  } else {
    bool radical = false;
    const TBoxedSides sides = ParseNotation(own.NotationText, radical);
    if (radical && sides.Empty()) {
      auto root = std::make_unique<TMathSqrtAtom>(nullptr);
      root->AddValue(ParseChildren(ANode, AStyle, created));
      result = std::move(root);
    } else {
      // Also for no sides at all: a box without lines.
      auto box = TMathBoxedAtom::CreateAtom(nullptr, sides);
      box->AddBase(content());
      if (radical) {
        auto root = std::make_unique<TMathSqrtAtom>(nullptr);
        root->AddValue(std::move(box));
        result = std::move(root);
      } else {
        result = std::move(box);
      }
    }
  }
  return FinishAtom(ANode, own, std::move(result));
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMaction(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  const TElementStyle ownStyle(ANode, AStyle, ReadSelectionAttribute);
  const TMStyleProperties& own = *ownStyle;
  std::optional<std::u16string> actionType = GetMathMLAttribute(ANode, u"actiontype");
  if (!actionType) return nullptr;
  std::unique_ptr<TMathAtom> result;
  if (SameMathMLText(*actionType, u"toggle")) {
    std::vector<std::unique_ptr<TMathAtom>> items;
    for (const XmlNode* child : ANode.ChildNodes()) {
      if (!child->IsElement()) continue;
      if (std::unique_ptr<TMathAtom> item = ParseArgument(*child, AStyle, true)) items.push_back(std::move(item));
    }
    // Our classic flavour writes the alternatives from the one shown on (browsers show the
    // first child) and names that one's place among them in a private attribute.
    const size_t count = items.size();
    size_t first = 0;
    if (std::optional<std::u16string> value = GetMathMLAttribute(ANode, u"fml-first")) {
      int32_t place = 0;
      if (ParseMathMLInteger(*value, place) && place >= 1 && static_cast<size_t>(place) <= count) first = place - 1;
    }
    auto toggle = std::make_unique<TMathToggleAtom>(nullptr);
    for (size_t k = 0; k < count; ++k) toggle->AddAtom(std::move(items[(count - first + k) % count]));
    // Clamped to the items; a toggle without items keeps showing none at index 0.
    if (first != 0) {
      const size_t shown = own.SetSelection ? std::min<size_t>(own.Selection - 1, count - 1) : 0;
      toggle->SetSelection(static_cast<int32_t>((first + shown) % count));
    } else if (own.SetSelection && count > 0) {
      toggle->SetSelection(own.Selection - 1);
    }
    result = std::move(toggle);
  } else if (SameMathMLText(*actionType, u"statusline") || SameMathMLText(*actionType, u"tooltip")) {
    const bool statusLine = SameMathMLText(*actionType, u"statusline");
    CheckChildrenCount(ANode, 2);
    std::vector<const XmlNode*> elements = ElementChildren(ANode);
    result = ParseArgument(*elements[0], AStyle, false);
    std::unique_ptr<TMathAtom> message = ParseArgument(*elements[1], AStyle, true);
    if (message != nullptr) {
      auto* text = dynamic_cast<TMathTextAtom*>(message.get());
      if (statusLine) {
        if (text != nullptr) {
          result->SetStatusLine(text->Text());
        } else {
          TMathStringList defines, packages;
          result->SetStatusLine(
              AtomToLatexGroup(message.get(), TLatexCompartibleMode::lcmNative, defines, packages));
        }
      } else if (text != nullptr) {
        result->SetTooltip(text->Text());
      } else {
        result->AddTooltipMath(std::move(message));
      }
    }
  } else {
    bool created = false;
    result = ParseChildren(ANode, AStyle, created);
  }
  return FinishAtom(ANode, own, std::move(result));
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMerror(const XmlNode& ANode, const TMStyleProperties& AStyle) {
  bool created = false;
  std::unique_ptr<TMathAtom> content = ParseChildren(ANode, AStyle, created);
  // Without content there is nothing to paint: the element yields nothing.
  if (content == nullptr) return nullptr;
  content->SetParentColor(false);
  content->SetColorEx(FErrorTextColor);
  content->SetParentBackground(false);
  content->SetBackground(FErrorBackground);
  return FinishAtom(ANode, AStyle, std::move(content));
}

}  // namespace formulant
