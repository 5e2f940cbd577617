/*
 * Reads the attributes of a MathML element into a TMStyleProperties that the caller passes in,
 * changing it in place. An absent attribute leaves its field as it was, so values from an
 * enclosing element stay in force, and a Set flag beside a value tells that it was written. The
 * small helpers take text through a parser to a stored value and raise an error when the parser
 * refuses it. Each group of related attributes has its own reader, and the math root and mstyle
 * readers run these groups one after another on the same object. The font size reader also uses
 * the size already in the style, so the surrounding style must be there before it runs.
 */
#include "formats/mathml/mathml_style.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "formats/mathml/mathml_attributes.h"
#include "formats/mathml/mathml_chars.h"
#include "formats/mathml/mathml_exception.h"
#include "formats/mathml/mathml_values.h"
#include "foundations/units/mathml_size.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant {

namespace {

using platform::XmlNode;

// One row of a word table; KeywordValue and the size loops walk such tables from the top.
template <typename T>
struct TKeyword {
  std::u16string_view Word;
  T Value;
};

// The keyword's value; an unknown word raises the invalid-value error of the attribute.
template <typename T, size_t N>
T KeywordValue(const TKeyword<T> (&table)[N], std::u16string_view name, std::u16string_view text) {
  for (const auto& k : table)
    if (SameMathMLText(text, k.Word)) return k.Value;
  // The error is what ends the function for an unmatched word, as there is no value to return
  // here.
  RaiseMathMLInvalidAttrValue(name, text);
}

// How a length without unit, or a percentage, counts in a field.
enum class TBase : uint8_t { Em, Nothing, RuleThickness };

// At most one of the two base flags is true; with Nothing both are false, so neither em nor the
// rule thickness is chosen as the base.
TTeXSize ToTeX(const TMathMLSize& size, TBase base) {
  return size.ToTeXSize(false, base == TBase::RuleThickness, base == TBase::Em, TMathConst::mcFractionRuleThickness);
}

// The name serves only the error message; the base matters only once the text has parsed.
TTeXSize LengthValue(std::u16string_view name, std::u16string_view text, TBase base) {
  TMathMLSize size;
  if (!ParseLength(text, size)) RaiseMathMLInvalidAttrValue(name, text);
  return ToTeX(size, base);
}

// One refused entry refuses the whole list. The result keeps the order and the length of the
// parsed one.
std::vector<TTeXSize> LengthListValue(std::u16string_view name, std::u16string_view text, TBase base) {
  std::vector<TMathMLSize> sizes;
  if (!ParseLengthList(text, sizes)) RaiseMathMLInvalidAttrValue(name, text);
  std::vector<TTeXSize> result;
  result.reserve(sizes.size());
  for (const auto& s : sizes) result.push_back(ToTeX(s, base));
  return result;
}

TAtomAlign AlignValue(std::u16string_view name, std::u16string_view text) {
  // Left unset on purpose until the parser fills it; a refusal raises before the value could be
  // returned.
  TAtomAlign align;
  if (!ParseHorizontalAlign(text, align)) RaiseMathMLInvalidAttrValue(name, text);
  return align;
}

// With ownWords the parser also takes the words of the private attributes, so callers pass true
// only for an fml- name.
std::vector<TMatrixLineStyle> LineStyleListValue(std::u16string_view name, std::u16string_view text, bool ownWords) {
  std::vector<TMatrixLineStyle> styles;
  if (!ParseLineStyleList(text, styles, ownWords)) RaiseMathMLInvalidAttrValue(name, text);
  return styles;
}

// A Boolean attribute into its flag and value.
void ReadBoolean(const XmlNode& node, std::u16string_view name, bool& given, bool& value) {
  // A written false still sets the flag, which keeps it distinct from an attribute that is absent.
  if (auto v = GetMathMLAttribute(node, name)) {
    given = true;
    value = ParseMathMLBoolean(*v);
  }
}

// The text is stored as it stands, with no check here, so this reader has no invalid-value error
// of its own.
void ReadText(const XmlNode& node, std::u16string_view name, bool& given, std::u16string& value) {
  if (auto v = GetMathMLAttribute(node, name)) {
    given = true;
    value = std::move(*v);
  }
}

void ReadLength(const XmlNode& node, std::u16string_view name, TBase base, bool& given, TTeXSize& value) {
  if (auto v = GetMathMLAttribute(node, name)) {
    // The value comes before the flag: if the text is refused, the error leaves both as they were.
    value = LengthValue(name, *v, base);
    given = true;
  }
}

void ReadAlign(const XmlNode& node, std::u16string_view name, bool& given, TAtomAlign& value) {
  if (auto v = GetMathMLAttribute(node, name)) {
    value = AlignValue(name, *v);
    given = true;
  }
}

// Shared by linebreakstyle, which takes all four words, and infixlinebreakstyle, whose reader
// refuses the last one before it looks here.
constexpr TKeyword<TMathMLLineBreakStyle> kBreakStyles[] = {
    {u"before", TMathMLLineBreakStyle::mbsBefore},
    {u"after", TMathMLLineBreakStyle::mbsAfter},
    {u"duplicate", TMathMLLineBreakStyle::mbsDuplicate},
    {u"infixlinebreakstyle", TMathMLLineBreakStyle::mbsInfixStyle},
};

// Operators pass true for allowIndenting and spaces pass false. A math root or an mstyle runs both
// readers on one node, so there the second refuses an indenting new line.
void ReadLineBreak(const XmlNode& node, bool allowIndenting, TMStyleProperties& style) {
  // Both new line words give the same value, so the indenting one can only be told apart by its
  // text, before the lookup.
  static constexpr TKeyword<TMathMLLineBreakType> kTypes[] = {
      {u"auto", TMathMLLineBreakType::mbtAuto},
      {u"newline", TMathMLLineBreakType::mbtNewLine},
      {u"indentingnewline", TMathMLLineBreakType::mbtNewLine},
      {u"nobreak", TMathMLLineBreakType::mbtNoBreak},
      {u"goodbreak", TMathMLLineBreakType::mbtGoodBreak},
      {u"badbreak", TMathMLLineBreakType::mbtBadBreak},
  };
  if (auto v = GetMathMLAttribute(node, u"linebreak")) {
    // Only an operator may ask for an indenting new line.
    if (!allowIndenting && SameMathMLText(*v, u"indentingnewline")) RaiseMathMLInvalidAttrValue(u"linebreak", *v);
    style.LineBreakType = KeywordValue(kTypes, u"linebreak", *v);
    style.SetLineBreakType = true;
  }
}

}  // namespace

void ReadTokenStyleAttributes(const XmlNode& node, TMStyleProperties& style) {
  if (auto v = GetMathMLAttribute(node, u"mathvariant")) {
    TMathVariant variant;
    // An unknown variant is skipped without an error, unlike the other keywords, and the variant
    // in force stays.
    if (ParseMathVariant(*v, variant)) {
      style.SetMathVariant = true;
      style.MathVariant = variant;
    }
  }
  if (auto v = GetMathMLAttribute(node, u"mathsize")) {
    static constexpr TKeyword<TMathSize> kSizes[] = {
        {u"normal", TMathSize::msNormal},
        {u"small", TMathSize::msSmall},
        {u"big", TMathSize::msLarge1},
    };
    // One em is what goes with a named size; only a length replaces it.
    TMathSizeEx sizeEx = TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm);
    // Stays empty when no keyword matches, which sends the text on to be read as a length.
    std::optional<TMathSize> size;
    for (const auto& k : kSizes)
      if (SameMathMLText(*v, k.Word)) size = k.Value;
    // A length: a size of its own; one in em (or percent) is relative to the font size
    // in force around the element.
    double number = 0;
    // Fills number with the value as written and sizeEx with the converted size, both used after
    // the call. The test is written as not greater than zero so that a NaN is refused too.
    auto readLength = [&](std::u16string_view AName, std::u16string_view AText, double AMaxValue) {
      TMathMLSize length;
      if (!ParseLength(AText, length, AMaxValue)) RaiseMathMLInvalidAttrValue(AName, AText);
      number = length.Value;
      sizeEx = length.ToMathSizeEx();
      // A font size must be a size: zero and negative lengths are refused.
      if (!(sizeEx.Value > 0) || !std::isfinite(sizeEx.Value)) RaiseMathMLInvalidAttrValue(AName, AText);
    };
    if (!size) {
      // A length in em is against the size in force, so only the size it comes to must be
      // within the longest length taken: inside a tiny size, a large number of em is a usual size.
      readLength(u"mathsize", *v, std::numeric_limits<double>::max());
      // The size in force in em, or 0 when there is nothing to multiply by: the new length is not
      // in em, no size was set, or the one in force is a custom size in another unit. It must be
      // read before the style is overwritten below.
      double inForce = 0;
      if (sizeEx.Dimension == TSizeDimension::sdEm && style.SetMathSize)
        inForce = style.MathSize == TMathSize::msCustom
                      ? (style.MathSizeEx.Dimension == TSizeDimension::sdEm ? style.MathSizeEx.Value : 0)
                      : MathSizeToMathMLEm(style.MathSize);
      // The stored size is the resolved one, so that a nested element can multiply again: 3em
      // inside a custom 0.5em is stored as 1.5em, and 2em inside that as 3em.
      if (inForce > 0) {
        // A product of rounded factors: a few millionths off the size meant (a size below a
        // millionth of an em keeps its digits).
        const double product = sizeEx.Value * inForce;
        // Rounds to six decimals: 1.2000004 becomes 1200000.4, then 1200000, then 1.2.
        const double rounded = std::round(product * 1e6) / 1e6;
        // A product of 0.0000003 would round to 0, which is no size, so the unrounded product is
        // kept.
        sizeEx.Value = rounded > 0 ? rounded : product;
      }
      // Tested again because the product may have underflowed to zero or grown too large. Without
      // a size in force the limit applies to the number as written, in its own unit.
      if (!(sizeEx.Value > 0) || (inForce > 0 ? sizeEx.Value : number) > kMaxMathMLLengthValue)
        RaiseMathMLInvalidAttrValue(u"mathsize", *v);
      size = sizeEx.TryGetMathSize();
    }
    // Our writer gives the size itself beside the relative one: a length against the normal
    // size, or the name of a size whose length reads back as another.
    static constexpr TKeyword<TMathSize> kNamedSizes[] = {
        {u"small", TMathSize::msSmall},
        {u"fontscript", TMathSize::msFontScript},
        {u"fontscriptscript", TMathSize::msFontScriptScript},
    };
    // Looked at only when mathsize is present, and after it has been checked, so a bad mathsize
    // raises even beside a good private size. What is read here replaces both size and sizeEx.
    if (const std::optional<std::u16string> named = GetMathMLAttribute(node, u"fml-size")) {
      bool isName = false;
      // Compared exactly, not through SameMathMLText as the public keywords are.
      for (const auto& k : kNamedSizes)
        if (*named == k.Word) {
          size = k.Value;
          // Drops the length that mathsize may have left, since a named size goes with one em.
          sizeEx = TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm);
          isName = true;
        }
      if (!isName) {
        // Not multiplied by the size in force, as this length is already against the normal size;
        // the usual length limit therefore applies to it directly.
        readLength(u"fml-size", *named, kMaxMathMLLengthValue);
        size = sizeEx.TryGetMathSize();
      }
    }
    // The three fields change together and only after every size check, so a refused size leaves
    // the former one whole.
    style.SetMathSize = true;
    style.MathSize = *size;
    style.MathSizeEx = sizeEx;
  }
}

void ReadQuoteAttributes(const XmlNode& node, TMStyleProperties& style) {
  ReadText(node, u"lquote", style.SetLQuote, style.LQuote);
  ReadText(node, u"rquote", style.SetRQuote, style.RQuote);
}

// The accent flag read here is the same field that ReadAccentAttributes fills.
void ReadOperatorAttributes(const XmlNode& node, TMStyleProperties& style) {
  static constexpr TKeyword<TMathMLOperatorType> kForms[] = {
      {u"prefix", TMathMLOperatorType::otPrefix},
      {u"postfix", TMathMLOperatorType::otPostfix},
      {u"infix", TMathMLOperatorType::otInfix},
  };
  if (auto v = GetMathMLAttribute(node, u"form")) {
    style.Form = KeywordValue(kForms, u"form", *v);
    style.SetForm = true;
  }
  ReadBoolean(node, u"fence", style.SetFence, style.Fence);
  ReadBoolean(node, u"separator", style.SetSeparator, style.Separator);
  ReadBoolean(node, u"stretchy", style.SetStretchy, style.Stretchy);
  ReadBoolean(node, u"symmetric", style.SetSymmetric, style.Symmetric);
  ReadBoolean(node, u"largeop", style.SetLargeOp, style.LargeOp);
  ReadBoolean(node, u"accent", style.SetAccent, style.Accent);
  ReadBoolean(node, u"movablelimits", style.SetMoveableLimits, style.MoveableLimits);
  if (auto v = GetMathMLAttribute(node, u"maxsize")) {
    if (SameMathMLText(*v, u"infinity")) {
      // MaxSize keeps its old value here, so MaxInfty has to be looked at first.
      style.MaxInfty = true;
    } else {
      style.MaxSize = LengthValue(u"maxsize", *v, TBase::Em);
      // Clears an infinity that an enclosing element may have set, which would otherwise outlive
      // the new length.
      style.MaxInfty = false;
    }
    style.SetMaxSize = true;
  }
  ReadLength(node, u"minsize", TBase::Em, style.SetMinSize, style.MinSize);
  ReadLineBreak(node, true, style);
  if (auto v = GetMathMLAttribute(node, u"linebreakstyle")) {
    // Here the word infixlinebreakstyle is allowed: it refers to the style that
    // ReadInfixLineBreakStyle stores.
    style.LineBreakStyle = KeywordValue(kBreakStyles, u"linebreakstyle", *v);
    style.SetLineBreakStyle = true;
  }
}

// Unlike the operator sizes, these lengths take no em base for a number without unit.
void ReadSpaceAttributes(const XmlNode& node, TMStyleProperties& style) {
  ReadLength(node, u"width", TBase::Nothing, style.SetWidth, style.Width);
  ReadLength(node, u"height", TBase::Nothing, style.SetHeight, style.Height);
  ReadLength(node, u"depth", TBase::Nothing, style.SetDepth, style.Depth);
  ReadLineBreak(node, false, style);
}

void ReadInfixLineBreakStyle(const XmlNode& node, TMStyleProperties& style) {
  if (auto v = GetMathMLAttribute(node, u"infixlinebreakstyle")) {
    // The infix style is one of the plain ones: it cannot refer to itself.
    if (SameMathMLText(*v, u"infixlinebreakstyle")) RaiseMathMLInvalidAttrValue(u"infixlinebreakstyle", *v);
    style.InfixLineBreakStyle = KeywordValue(kBreakStyles, u"infixlinebreakstyle", *v);
    style.SetInfixLineBreakStyle = true;
  }
}

void ReadFencedAttributes(const XmlNode& node, TMStyleProperties& style) {
  ReadText(node, u"open", style.SetOpen, style.Open);
  ReadText(node, u"close", style.SetClose, style.Close);
  ReadText(node, u"separators", style.SetSeparators, style.Separators);
}

void ReadAccentAttributes(const XmlNode& node, TMStyleProperties& style) {
  ReadBoolean(node, u"accent", style.SetAccent, style.Accent);
  ReadBoolean(node, u"accentunder", style.SetAccentUnder, style.AccentUnder);
  ReadAlign(node, u"align", style.SetAlign, style.Align);
}

void ReadFractionAttributes(const XmlNode& node, TMStyleProperties& style) {
  // Three words are tried first, then a length. A number without unit counts in rule thicknesses,
  // so 2 means the same multiple as thick, and 0.5 the same as thin.
  if (auto v = GetMathMLAttribute(node, u"linethickness")) {
    if (SameMathMLText(*v, u"medium"))
      style.LineThickness = TTeXSize::Default();
    else if (SameMathMLText(*v, u"thick"))
      style.LineThickness = TTeXSize::GetEntity(2, TMathConst::mcFractionRuleThickness);
    else if (SameMathMLText(*v, u"thin"))
      style.LineThickness = TTeXSize::GetEntity(0.5, TMathConst::mcFractionRuleThickness);
    else
      style.LineThickness = LengthValue(u"linethickness", *v, TBase::RuleThickness);
    style.SetLineThickness = true;
  }
  ReadAlign(node, u"numalign", style.SetNumAlign, style.NumAlign);
  ReadAlign(node, u"denomalign", style.SetDenomAlign, style.DenomAlign);
  ReadBoolean(node, u"bevelled", style.SetBevelled, style.Bevelled);
}

namespace {

// An attribute our classic flavour writes under a private name (where renderers would draw it
// beside the CSS that draws the same), or else under its own.
std::optional<std::u16string> OwnAttribute(const XmlNode& node, std::u16string_view name) {
  // For rowspacing this looks up fml-rowspacing first; the public name is asked only if that is
  // absent.
  if (auto v = GetMathMLAttribute(node, u"fml-" + std::u16string(name))) return v;
  return GetMathMLAttribute(node, name);
}

}  // namespace

void ReadNotationAttribute(const XmlNode& node, TMStyleProperties& style) {
  if (auto v = GetMathMLAttribute(node, u"fml-notation")) {
    // Kept as raw text; the words in it are not checked here.
    style.NotationText = *v;
    style.SetNotation = true;
    return;
  }
  ReadText(node, u"notation", style.SetNotation, style.NotationText);
}

void ReadSelectionAttribute(const XmlNode& node, TMStyleProperties& style) {
  if (auto v = GetMathMLAttribute(node, u"selection")) {
    int32_t selection;
    // Counting starts at 1, so 0 and negative numbers are refused like text that is no integer.
    // The local variable keeps a refused number out of the style.
    if (!ParseMathMLInteger(*v, selection) || selection < 1) RaiseMathMLInvalidAttrValue(u"selection", *v);
    style.Selection = selection;
    style.SetSelection = true;
  }
}

void ReadTableAttributes(const XmlNode& node, TMStyleProperties& style) {
  if (auto v = GetMathMLAttribute(node, u"columnalign")) {
    // Parsed into a local list, so a refused one leaves the inherited alignments untouched.
    std::vector<TAtomAlign> aligns;
    if (!ParseHorizontalAlignList(*v, aligns)) RaiseMathMLInvalidAttrValue(u"columnalign", *v);
    style.ColumnAlign = std::move(aligns);
    style.SetColumnAlign = true;
  }
  if (auto v = OwnAttribute(node, u"rowspacing")) {
    // The error names rowspacing whichever of the two names the text came from.
    style.RowSpacing = LengthListValue(u"rowspacing", *v, TBase::Em);
    style.SetRowSpacing = true;
  }
  if (auto v = OwnAttribute(node, u"columnspacing")) {
    style.ColumnSpacing = LengthListValue(u"columnspacing", *v, TBase::Em);
    style.SetColumnSpacing = true;
  }
  // The lines: our private names also say "dotted", which MathML lacks.
  if (auto v = GetMathMLAttribute(node, u"fml-rowlines")) {
    // When the private attribute is present the public one is not read at all, so a bad value
    // there raises nothing.
    style.RowLines = LineStyleListValue(u"fml-rowlines", *v, true);
    style.SetRowLines = true;
  } else if (auto plain = GetMathMLAttribute(node, u"rowlines")) {
    style.RowLines = LineStyleListValue(u"rowlines", *plain, false);
    style.SetRowLines = true;
  }
  if (auto v = GetMathMLAttribute(node, u"fml-columnlines")) {
    style.ColumnLines = LineStyleListValue(u"fml-columnlines", *v, true);
    style.SetColumnLines = true;
  } else if (auto plain = GetMathMLAttribute(node, u"columnlines")) {
    style.ColumnLines = LineStyleListValue(u"columnlines", *plain, false);
    style.SetColumnLines = true;
  }
  if (auto v = GetMathMLAttribute(node, u"fml-frame")) {
    // The parser writes straight into the style; only the flag waits for success.
    if (!ParseLineStyle(*v, style.Frame, true)) RaiseMathMLInvalidAttrValue(u"fml-frame", *v);
    style.SetFrame = true;
  } else if (auto plain = GetMathMLAttribute(node, u"frame")) {
    if (!ParseLineStyle(*plain, style.Frame)) RaiseMathMLInvalidAttrValue(u"frame", *plain);
    style.SetFrame = true;
  }
}

namespace {

// What a math root and an mstyle both read. The order decides which error a node with several
// bad attributes reports: an mstyle checks its break style first, a root after the spacing.
void ReadInheritedAttributes(const XmlNode& node, TMStyleProperties& style, bool ABreakStyleFirst) {
  // Exactly one of the two calls for the break style runs. With both a bad width and a bad
  // infixlinebreakstyle, an mstyle reports the break style and a root the width. Fields read
  // before an error stay changed, as nothing is rolled back.
  if (ABreakStyleFirst) ReadInfixLineBreakStyle(node, style);
  ReadTokenStyleAttributes(node, style);
  ReadQuoteAttributes(node, style);
  ReadOperatorAttributes(node, style);
  ReadSpaceAttributes(node, style);
  if (!ABreakStyleFirst) ReadInfixLineBreakStyle(node, style);
  ReadFencedAttributes(node, style);
  ReadAccentAttributes(node, style);
  ReadFractionAttributes(node, style);
  ReadNotationAttribute(node, style);
  ReadSelectionAttribute(node, style);
  ReadTableAttributes(node, style);
}

}  // namespace

void ReadMathRootStyleAttributes(const XmlNode& node, TMStyleProperties& style) {
  ReadInheritedAttributes(node, style, false);
}

void ReadMstyleAttributes(const XmlNode& node, TMStyleProperties& style) { ReadInheritedAttributes(node, style, true); }

}  // namespace formulant
