// The MathML reader: turns a loaded XML document holding a presentation MathML expression
// into an atom list. Every failure raises EMathMLException with its message; the atoms built
// before the failure are freed and the reader keeps no result.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/math_atom.h"
#include "atoms/list/math_list.h"
#include "formats/mathml/mathml_operators.h"
#include "formats/mathml/mathml_style.h"
#include "foundations/core/math_base.h"
#include "foundations/core/math_color.h"
#include "platform/xml_document.h"

namespace formulant {

class TMathMatrixRow;

// What a mo element says about itself as an operator: the dictionary's properties for its
// single character, replaced by the attributes it carries. The two Default flags stay true
// while stretchy and accent come from the dictionary.
struct TMathMLOperatorProps {
  bool Fence = false;
  bool Separator = false;
  bool StretchyDefault = true;
  bool Stretchy = false;
  bool Symmetric = false;
  bool LargeOp = false;
  bool MovableLimits = false;
  bool AccentDefault = true;
  bool Accent = false;
};

// The style that reached an element with the element's own attributes of one group read over
// it (the style that reached it stays what the children inherit). The readers recurse once per
// element level, and the style is large: the copy is made on the heap, and only for an element
// that has attributes (one without reads nothing over the style that reached it).
class TElementStyle {
 public:
  using TAttributeReader = void (*)(const platform::XmlNode&, TMStyleProperties&);
  TElementStyle(const platform::XmlNode& ANode, const TMStyleProperties& AInherited, TAttributeReader ARead)
      : FStyle(&AInherited) {
    if (ANode.Attributes().empty()) return;
    FCopy = std::make_unique<TMStyleProperties>(AInherited);
    ARead(ANode, *FCopy);
    FStyle = FCopy.get();
  }
  TElementStyle(const TElementStyle&) = delete;
  TElementStyle& operator=(const TElementStyle&) = delete;
  const TMStyleProperties& operator*() const { return *FStyle; }

 private:
  std::unique_ptr<TMStyleProperties> FCopy;
  const TMStyleProperties* FStyle;
};

class TMathMLParser {
 public:
  // A formula nested deeper than this raises "Formula is nested too deeply"; so does a document
  // whose atoms nest deeper than the native stream reads back (kMaxAtomNestingDepth). The
  // levels are the formula's, not the markup's: tokens, rows that only wrap, and the rows and
  // cells of a table add none. Elements themselves nest at most kMaxElementNesting deep.
  static constexpr int32_t kMaxNesting = 256;
  static constexpr int32_t kMaxElementNesting = 4 * kMaxNesting;

  TMathMLParser();
  ~TMathMLParser();
  TMathMLParser(const TMathMLParser&) = delete;
  TMathMLParser& operator=(const TMathMLParser&) = delete;

  // mfenced becomes a fenced atom (true) or a row of delimiters and separators (false).
  bool ReadFenced() const { return FReadFenced; }
  void SetReadFenced(bool v) { FReadFenced = v; }
  // A math element without content gives an empty list instead of "Empty MathML document".
  bool AllowEmptyMathML() const { return FAllowEmptyMathML; }
  void SetAllowEmptyMathML(bool v) { FAllowEmptyMathML = v; }
  // From the root's display attribute: false only for "block".
  bool DisplayInline() const { return FDisplayInline; }
  TColor ErrorTextColor() const { return FErrorTextColor; }
  void SetErrorTextColor(TColor v) { FErrorTextColor = v; }
  TColor ErrorBackground() const { return FErrorBackground; }
  void SetErrorBackground(TColor v) { FErrorBackground = v; }

  // Loads a MathML text; when the XML parser refuses it, named entities are rewritten into
  // numeric references (ReplaceEntities) and the text is loaded once more.
  static platform::XmlLoadResult LoadDocument(platform::XmlDocument& ADocument, std::u16string_view AText);
  static void ReplaceEntities(std::u16string& ADocument);

  // Reads the document (null or empty included) into a new result, freeing the previous one.
  // Returns true; every failure raises EMathMLException.
  bool ParseDocument(const platform::XmlDocument* ADocument);
  // The result, handed over; null when there is none.
  std::unique_ptr<TMathAtomList> ExtractList();
  // The atoms of the result, handed over (optionally normalised for editing); the result is
  // gone afterwards.
  TMathAtomArray ExtractAtoms(bool APrepareForEdit, bool AFindFenced);

  // ---- shared by the element readers ----
  // The node is element `AName` in the MathML namespace or in none (by qualified or local name).
  static bool IsElement(const platform::XmlNode& ANode, std::u16string_view AName);
  // One of the elements the reader reads inside a row; AIsSpace for mspace.
  static bool IsKnownElement(const platform::XmlNode& ANode, bool& AIsSpace);
  // The element children of a node.
  static std::vector<const platform::XmlNode*> ElementChildren(const platform::XmlNode& ANode);
  // The code points of a text, surrogate pairs joined (a lone surrogate reads as U+FFFD).
  static std::vector<uint32_t> CodePoints(std::u16string_view AText);
  // The operator form of each child node from its place among the known elements that are
  // no mspace: the first prefix, the last postfix, a lone one ALone, all others infix.
  static std::vector<TMathMLOperatorType> ChildForms(std::span<const platform::XmlNode* const> AChildren,
                                                     TMathMLOperatorType ALone);

  // Dispatches one node to its reader; AAtoms is emptied first, AKnown false for an element
  // the reader does not know (nothing appended, no error).
  void ParseElement(const platform::XmlNode& ANode, const TMStyleProperties& AStyle, TMathAtomArray& AAtoms,
                    bool& AKnown, TMathMLOperatorType AForm);
  // The children as one inferred row: null, the single atom, or a new list (ACreatedList).
  std::unique_ptr<TMathAtom> ParseChildren(const platform::XmlNode& ANode, const TMStyleProperties& AStyle,
                                           bool& ACreatedList);
  // One required operand: "Unknown MathML tag" for an element the reader does not know; an
  // empty operand is null (AAllowNil) or an empty list; several atoms form a list.
  std::unique_ptr<TMathAtom> ParseArgument(const platform::XmlNode& ANode, const TMStyleProperties& AStyle,
                                           bool AAllowNil);

  // ---- token elements ----
  bool ReadGlyphToken(const platform::XmlNode& ANode, std::unique_ptr<TMathAtom>& AAtom);
  std::unique_ptr<TMathAtom> ParseMi(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMn(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMtext(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMs(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMspace(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  void ParseMo(const platform::XmlNode& ANode, const TMStyleProperties& AStyle, TMathAtomArray& AAtoms,
               TMathMLOperatorType AForm);
  // A mo of a single character: that character and its operator properties.
  bool ReadEmbellishedOperator(const platform::XmlNode& ANode, const TMStyleProperties& AStyle,
                               TMathMLOperatorProps& AProps, uint32_t& ACodePoint);

  // ---- layout elements ----
  void ParseMstyle(const platform::XmlNode& ANode, const TMStyleProperties& AStyle, TMathAtomArray& AAtoms);
  void ParseStyleChildren(const platform::XmlNode& ANode, const TMStyleProperties& AStyle, TMathAtomArray& AAtoms);
  std::unique_ptr<TMathAtom> ParseMrow(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMfenced(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMfrac(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMsqrt(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMroot(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMphantom(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);

  // ---- scripts ----
  std::unique_ptr<TMathAtom> ParseMsub(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMsup(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMsubsup(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  // msub, msup and msubsup: the base, then the subscript and the superscript the element has.
  std::unique_ptr<TMathAtom> ParseScriptsElement(const platform::XmlNode& ANode, const TMStyleProperties& AStyle,
                                                 bool ASub, bool ASup);
  // A base alone is accepted; no child at all is "required 1, found 0".
  std::unique_ptr<TMathAtom> ParseMmultiscripts(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  // The length up to and including the last non-null entry (0 for none).
  static int32_t ScriptCountToLast(const TMathAtomArray& AAtoms);
  // The index of the first non-null entry; the length when there is none.
  static int32_t FirstScriptIndex(const TMathAtomArray& AAtoms);

  // ---- tables ----
  std::unique_ptr<TMathAtom> ParseMtable(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  // The lines of one row that our classic flavour writes as a table: the row, its lines
  // joined by line breaks.
  std::unique_ptr<TMathAtom> ParseLinesTable(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  // The mtd children of a row as its cells (the first one dropped when ASkipFirstCell).
  void ReadTableRowCells(const platform::XmlNode& ARowNode, TMathMatrixRow* ARow, bool ASkipFirstCell,
                         const TMStyleProperties& AStyle);

  // ---- padded, enclose, action, error ----
  std::unique_ptr<TMathAtom> ParseMpadded(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMenclose(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  // An enclosure our writer marks as the outer lines of the table it holds: that table with
  // the lines; nullptr for any other.
  std::unique_ptr<TMathAtom> ReadTableInLines(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMaction(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMerror(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);

  // ---- under and over ----
  std::unique_ptr<TMathAtom> ParseMunder(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMover(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  std::unique_ptr<TMathAtom> ParseMunderover(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  // An under or over part takes the element's align, when one was given.
  static void ApplyScriptAlign(TMathAtom* AAtom, const TMStyleProperties& AStyle);
  // The alignments our writer gives a scripted atom and its scripts (fml-scriptalign: the
  // atom's, its subscript's, superscript's, pre-subscript's, pre-superscript's; "auto" for none).
  // A set or stretched stack an under or over element made (AUnderOver) takes them on the atom,
  // its part under and its part over.
  static void ApplyWrittenScriptAligns(const platform::XmlNode& ANode, TMathAtom* AAtom, bool AUnderOver = false);

 private:
  // What a child says of itself as a one-character mo.
  struct TScriptOperator {
    bool IsOperator = false;
    uint32_t Code = 0;
    TMathMLOperatorProps Props;
  };
  TScriptOperator ReadScriptOperator(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  // munder (AOver false) and mover share every step.
  std::unique_ptr<TMathAtom> ParseUnderOrOver(const platform::XmlNode& ANode, const TMStyleProperties& AStyle,
                                              bool AOver);

  // "Incorrect number of children ..." unless the node has exactly ARequired element children.
  static void CheckChildrenCount(const platform::XmlNode& ANode, size_t ARequired);
  // The token's text; "Children are not allowed for the token tag" for element children.
  static std::u16string TokenText(const platform::XmlNode& ANode);
  // What "\\not" stands for, as a character followed by U+0338 is read: a right overlap of
  // the large solidus, laid over the item after it.
  static std::unique_ptr<TMathAtom> NegationOverlay();
  // Common attributes, then the element's token style.
  static void FinishToken(const platform::XmlNode& ANode, TMStyleProperties& AStyle, TMathAtom* AAtom);
  // The atom carries no style, colour, size, font, link or other property of its own; with
  // AInForce, a size that is the one in force there is none of its own (the style gives it to
  // every atom read under it).
  static bool IsPlainAtom(const TMathAtom& AAtom, const TMStyleProperties* AInForce = nullptr);
  // A visible rule raised by AVOffset, when the padded element is how our writer raises one;
  // else null.
  std::unique_ptr<TMathAtom> ReadRaisedRule(const platform::XmlNode& ANode, const TMStyleProperties& AStyle,
                                            const TTeXSize& AVOffset);
  // Fences in AAtom (at level ALevel of its tree) that would lie deeper than the native stream
  // reads back become their delimiters, separators and items standing loose in the row around
  // them, as a row of open and close operators reads: the outermost first, until the rest fit.
  static void LoosenDeepFences(TMathAtom& AAtom, int32_t ALevel);
  // What a row's children read as becomes: a linear fraction for a / b, the atom of a TeX class
  // our writer marked the row with. Kept out of the row's reader, whose frame is on the stack
  // once per level of nested elements.
  [[gnu::noinline]] std::unique_ptr<TMathAtom> FinishRow(const platform::XmlNode& ANode,
                                                         const TMStyleProperties& AStyle,
                                                         std::unique_ptr<TMathAtom> ARow, bool ACreated);
  // A matrix with its delimiters, when the row is how our writer writes one; else null.
  std::unique_ptr<TMathAtom> ReadDelimitedTable(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  // A fence of several items our classic flavour writes as a row of its delimiters, items and
  // separators, marked with the class of its separators; nullptr for any other row.
  std::unique_ptr<TMathAtom> ReadWrittenFence(const platform::XmlNode& ANode, const TMStyleProperties& AStyle);
  // The atoms of a row that stand in the enclosing row (a function with its argument, a pair
  // of delimiters), into AAtoms. Kept out of ParseElement, whose frame is on the stack once
  // per level of nested elements.
  [[gnu::noinline]] static void UnfoldRow(const platform::XmlNode& ANode, std::unique_ptr<TMathAtom> ARow,
                                          TMathAtomArray& AAtoms, const TMStyleProperties& AStyle);
  // Whether an element holds only style elements around nothing: an empty office operand.
  static bool HoldsOnlyStyles(const platform::XmlNode& ANode);
  // The row the writer makes of a function and its argument: read into the enclosing row.
  static bool IsFunctionApplicationRow(const platform::XmlNode& ANode, const TMathAtom* AAtom);
  // Common attributes and the style that reached the element.
  static void FinishAtom(const platform::XmlNode& ANode, const TMStyleProperties& AStyle, TMathAtom* AAtom);
  // The same, handing the atom on: `return FinishAtom(ANode, AStyle, std::move(atom));`.
  template <typename TAtom>
  static std::unique_ptr<TAtom> FinishAtom(const platform::XmlNode& ANode, const TMStyleProperties& AStyle,
                                           std::unique_ptr<TAtom> AAtom) {
    FinishAtom(ANode, AStyle, AAtom.get());
    return AAtom;
  }
  bool FReadFenced = true;
  bool FAllowEmptyMathML = false;
  bool FDisplayInline = false;
  std::unique_ptr<TMathAtomList> FMainAtom;
  TColor FErrorTextColor = 255;
  TColor FErrorBackground = 0xFFFF;
  int32_t FDepth = 0;
  int32_t FElementDepth = 0;
};

}  // namespace formulant
