// The presentation attributes that travel from a MathML element down to its descendants
// (TMStyleProperties), and the readers that fill them from an element's attributes.
//
// The record is passed to element readers by value: what a reader writes into its copy
// reaches only the readers it calls with that copy. Every value has a flag that says
// whether it was given; a value whose flag is false counts as not given.
//
// The readers raise EMathMLException "Invalid attribute <name> value "<value>"" for the
// values they do not accept (the collapsed value, the whole text for a list); mathvariant,
// Boolean attributes and texts are never refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/mathml/mathml_operators.h"
#include "foundations/core/math_base.h"
#include "foundations/units/math_size.h"
#include "foundations/units/tex_size.h"
#include "platform/xml_document.h"

namespace formulant {

enum class TMathMLLineBreakStyle : uint8_t { mbsBefore, mbsAfter, mbsDuplicate, mbsInfixStyle };
enum class TMathMLLineBreakType : uint8_t { mbtAuto, mbtNewLine, mbtNoBreak, mbtGoodBreak, mbtBadBreak };

struct TMStyleProperties {
  bool SetInfixLineBreakStyle = false;
  TMathMLLineBreakStyle InfixLineBreakStyle = TMathMLLineBreakStyle::mbsBefore;
  bool SetMathVariant = false;
  TMathVariant MathVariant = TMathVariant::mvDefault;
  bool SetMathSize = false;
  TMathSize MathSize = TMathSize::msNormal;
  TMathSizeEx MathSizeEx = TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm);
  bool SetLQuote = false;
  std::u16string LQuote;
  bool SetRQuote = false;
  std::u16string RQuote;
  bool SetForm = false;
  TMathMLOperatorType Form = TMathMLOperatorType::otInfix;
  bool SetFence = false;
  bool Fence = false;
  bool SetSeparator = false;
  bool Separator = false;
  bool SetStretchy = false;
  bool Stretchy = false;
  bool SetSymmetric = false;
  bool Symmetric = false;
  bool SetMinSize = false;
  TTeXSize MinSize;
  bool SetMaxSize = false;
  bool MaxInfty = false;  // maxsize is "infinity"
  TTeXSize MaxSize;
  bool SetLargeOp = false;
  bool LargeOp = false;
  bool SetMoveableLimits = false;
  bool MoveableLimits = false;
  bool SetAccent = false;
  bool Accent = false;
  bool SetLineBreakType = false;
  TMathMLLineBreakType LineBreakType = TMathMLLineBreakType::mbtAuto;
  bool SetLineBreakStyle = false;
  TMathMLLineBreakStyle LineBreakStyle = TMathMLLineBreakStyle::mbsBefore;
  bool SetWidth = false;
  TTeXSize Width;
  bool SetHeight = false;
  TTeXSize Height;
  bool SetDepth = false;
  TTeXSize Depth;
  bool SetOpen = false;
  std::u16string Open;
  bool SetClose = false;
  std::u16string Close;
  bool SetSeparators = false;
  std::u16string Separators;
  bool SetAccentUnder = false;
  bool AccentUnder = false;
  bool SetAlign = false;
  TAtomAlign Align = TAtomAlign::aaDefault;
  bool SetLineThickness = false;
  TTeXSize LineThickness;
  bool SetNumAlign = false;
  TAtomAlign NumAlign = TAtomAlign::aaDefault;
  bool SetDenomAlign = false;
  TAtomAlign DenomAlign = TAtomAlign::aaDefault;
  bool SetBevelled = false;
  bool Bevelled = false;
  bool SetNotation = false;
  std::u16string NotationText;  // parsed by the menclose reader (ParseNotation)
  bool SetSelection = false;
  int32_t Selection = 1;
  bool SetColumnAlign = false;
  std::vector<TAtomAlign> ColumnAlign;
  bool SetRowSpacing = false;
  std::vector<TTeXSize> RowSpacing;
  bool SetColumnSpacing = false;
  std::vector<TTeXSize> ColumnSpacing;
  bool SetRowLines = false;
  std::vector<TMatrixLineStyle> RowLines;
  bool SetColumnLines = false;
  std::vector<TMatrixLineStyle> ColumnLines;
  bool SetFrame = false;
  TMatrixLineStyle Frame = TMatrixLineStyle::mlsNoLine;

  // Nothing given.
  static TMStyleProperties Default() { return {}; }
};

// mathvariant (an unknown word is ignored) and mathsize ("normal", "small", "big" or a
// positive length; a length sets the size that its em factor names, else msCustom with the
// length in MathSizeEx).
void ReadTokenStyleAttributes(const platform::XmlNode& node, TMStyleProperties& style);
// lquote and rquote (of ms).
void ReadQuoteAttributes(const platform::XmlNode& node, TMStyleProperties& style);
// form, fence, separator, stretchy, symmetric, largeop, accent, movablelimits, maxsize
// ("infinity" or a length; a number is em), minsize, linebreak, linebreakstyle.
void ReadOperatorAttributes(const platform::XmlNode& node, TMStyleProperties& style);
// width, height, depth (a number without unit, or a percentage, is 0 em) and linebreak
// (no "indentingnewline").
void ReadSpaceAttributes(const platform::XmlNode& node, TMStyleProperties& style);
// infixlinebreakstyle: before, after, duplicate.
void ReadInfixLineBreakStyle(const platform::XmlNode& node, TMStyleProperties& style);
// open, close, separators (of mfenced).
void ReadFencedAttributes(const platform::XmlNode& node, TMStyleProperties& style);
// accent, accentunder, align (of munder, mover, munderover).
void ReadAccentAttributes(const platform::XmlNode& node, TMStyleProperties& style);
// linethickness ("thin", "medium", "thick" or a length; a number or a percentage is a
// multiple of the fraction rule thickness), numalign, denomalign, bevelled.
void ReadFractionAttributes(const platform::XmlNode& node, TMStyleProperties& style);
// notation (of menclose), kept as text.
void ReadNotationAttribute(const platform::XmlNode& node, TMStyleProperties& style);
// selection (of maction): an integer of at least 1.
void ReadSelectionAttribute(const platform::XmlNode& node, TMStyleProperties& style);
// columnalign, rowspacing, columnspacing (lists of lengths; a number is em), rowlines,
// columnlines, frame.
void ReadTableAttributes(const platform::XmlNode& node, TMStyleProperties& style);

// Everything the math root passes down, read in this order: token style, quotes, operator,
// space, infix line-break style, fenced, accent, fraction, notation, selection, table.
void ReadMathRootStyleAttributes(const platform::XmlNode& node, TMStyleProperties& style);
// Everything an mstyle passes down: the same readers with the infix line-break style first.
void ReadMstyleAttributes(const platform::XmlNode& node, TMStyleProperties& style);

}  // namespace formulant
