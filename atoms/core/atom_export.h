// The writers every atom kind shares: root-property commands and groups for LaTeX, style
// changes and groups for MathML, the run, argument and control properties of OMML, and the
// private atom that carries output a row writer has already made.
//
// The wrappers themselves (scripts, pre-scripts, background, link, tool tip, status line)
// are TMathAtom's ToLatex, ToMathML, ToOMML and ToText; the kinds write their bodies in the
// Base* hooks and call the helpers here for their arguments. Every text from data is escaped
// for its output: EscapeLatexText for the dialect, EscapeXmlText for MathML and OMML.
#pragma once

#include <cstdint>
#include <memory>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "atoms/core/export_types.h"
#include "atoms/core/math_atom.h"
#include "atoms/core/mathml_writer_context.h"
#include "foundations/units/rect.h"

namespace formulant {

struct TMathMLSize;

// ---- LaTeX ----

// The commands of the root properties in which AAtom differs from AProps (style, natively
// alignment, size, text colour, natively background, line colour, script alignment and
// font), separated by blanks; AProps takes the atom's values. Empty when nothing differs.
std::u16string GetLatexRootProperties(const TMathAtom& AAtom, TLatexCompartibleMode CompartibleMode,
                                      TMathStringList& Defines, TMathStringList& Packages, TMathProperties& AProps);

// Classic LaTeX changes no size inside math: the opening of the text box at its size that
// classic LaTeX sets AAtom in, up to its math ("\\mbox{\\large$"), with the style we draw it
// in; the box closes with "$}". Empty when the atom needs no box of its own.
std::u16string ClassicSizeBoxOpening(const TMathAtom& AAtom, TMathStringList& Defines);
// What closes the box that opening opens: "$}", after the group of a cramped style.
std::u16string_view ClassicSizeBoxClosing(std::u16string_view AOpening);

// Whether classic LaTeX boxes the atom's background of its own: fewer atoms with a background
// of their own around it than boxes the readers expand. Deeper, the atom stands flat.
bool ClassicBackgroundBoxFits(const TMathAtom& AAtom);

// An atom as one TeX group: "{}" for nullptr and for an atom that writes nothing; "{" + its
// root-property commands + " " + its LaTeX + "}" when it sets properties of its own;
// otherwise its LaTeX with group braces.
// Scripts, tool-tip formulas and most arguments are written through it.
std::u16string AtomToLatexGroup(const TMathAtom* AAtom, TLatexCompartibleMode CompartibleMode,
                                TMathStringList& Defines, TMathStringList& Packages);

// The one argument that AWrapper writes for itself in a dialect without a command of its
// kind: as AtomToLatexGroup where a group is needed (asked for, or scripts of the wrapper
// follow, or the argument sets properties of its own); otherwise as the argument stands in a
// row, so that the text reads back to the same text.
std::u16string ArgumentInPlaceToLatex(const TMathAtom& AWrapper, const TMathAtom* AArgument, bool NeedGroupBraces,
                                      TLatexCompartibleMode CompartibleMode, TMathStringList& Defines,
                                      TMathStringList& Packages);

// A body inside group braces when ANeedGroupBraces asks for one TeX group; else as it is.
std::u16string BracedIf(std::u16string ABody, bool ANeedGroupBraces);

// Whether the atom is an item of a row of several items.
bool StandsInRowOfSeveral(const TMathAtom& AAtom);

// Whether the native text writes the atom's own alignment inside its braces, not before it: an
// item of a row of several (where the command before it is the row's), and a group of one box
// with a background of its own (without an alignment of its own inside its braces, the group
// reads back as the box, and the background as the box's own, which stops at its frame).
bool AlignsInsideItsBraces(const TMathAtom& AAtom);

// The item that groups of one item (no scripts) hold, written as that item; the atom itself
// when it is no such group.
const TMathAtom* ItemOfGroupsOfOne(const TMathAtom* AAtom);

// Whether the atom is a group (groups of one item, no scripts) around one italic item: a group
// is not italic, so it takes the italic correction of an italic item before it, which its item
// alone would not.
bool IsUprightGroupOfItalicItem(const TMathAtom& AAtom);

// Whether the atom is such a group and the child its owner answers for (the base of a bar, an
// accent, a move...): the group makes its owner upright, which its item alone would not.
bool IsUprightBaseOfItalicItem(const TMathAtom& AAtom);

// Whether an upright wrapper (a set with neither part) holds AArgument, italic or a group of one
// italic item: in place of the wrapper, the argument would be italic.
bool HoldsItalicUpright(const TMathAtom& AWrapper, const TMathAtom& AArgument);

// A group's own alignment in the client dialects: the alignment command (with a blank after
// it) that our reader gives the group it opens, defined in ADefines for the client as the
// nearest it has. Classic LaTeX defines the glue a cell's alignment uses, which does nothing
// inside a group; MathJax takes a fill only at a cell's level, so its text defines the command
// as nothing (and leaves it out, empty, where a cell needs the fill). Empty in the native
// dialect.
std::u16string ClientGroupAlignment(TAtomAlign AAlign, TLatexCompartibleMode AMode, TMathStringList& ADefines);

// ---- MathML ----

// The style elements that take the running state AProps to AAtom's style, size, colour and
// background: elements of changed kinds are closed (the others closed and opened again
// around them) and the atom's own values opened. AProps and AOpen follow.
std::u16string GetMathMLStyleChange(const TMathAtom& AAtom, TMathProperties& AProps, TMathMLStyleElements& AOpen);
// "</mstyle>" for each open element; AOpen is emptied.
std::u16string CloseMathMLStyleElements(TMathMLStyleElements& AOpen);
// The same two appended to AOut.
// AWriter: the export the change is written in, whose atoms state their sizes against the size
// in force around them (TMathMLWriter::SizeOwner); without one, against the normal size.
void AppendMathMLStyleChange(std::u16string& AOut, const TMathAtom& AAtom, TMathProperties& AProps,
                             TMathMLStyleElements& AOpen, const TMathMLWriter* AWriter);
void AppendCloseMathMLStyleElements(std::u16string& AOut, TMathMLStyleElements& AOpen);

// Whether AAtom takes its style, size, colour (or link colour) and background all from its
// owner: no style element goes around it, and a running state that inherits them all as well
// (the start state, say) stays as it is.
inline bool InheritsMathMLLook(const TMathAtom& AAtom) {
  const bool link = AAtom.GetProperties().Contains(TMathAtomProperty::mapHyperlink);
  return AAtom.ParentStyle() && AAtom.DefaultSize() && (link ? AAtom.ParentHyperlinkColor() : AAtom.ParentColor()) &&
         AAtom.ParentBackground();
}
// The same in an export: its size is the one in force around it (TMathMLWriter::SizeOwner).
bool InheritsMathMLLook(const TMathAtom& AAtom, const TMathMLWriter& AWriter);
// Whether the running state AProps inherits style, colour and background and has no own size.
inline bool InheritsMathMLLook(const TMathProperties& AProps) {
  return AProps.ParentStyle && AProps.DefaultSize && AProps.ParentColor && AProps.ParentBackground;
}

// An atom with its own style, size, colour and background as mstyle elements around its
// MathML; empty for nullptr. An opened element already groups, so the atom is asked for a row
// only when none was opened; asked for a row, an atom that writes nothing gives an empty row.
std::u16string AtomToMathMLGroup(const TMathAtom* AAtom, bool ANeedGroupInRow, TMathMLWriter& AWriter);
// The same written by an export of its own, in the flavour asked for.
std::u16string AtomToMathMLGroup(const TMathAtom* AAtom, bool ANeedGroupInRow, bool AOfficeStyle);
// The same appended to AOut. AAlone: nothing stands beside the atom in the element it is
// written into (an operator alone there lacks its operands; the office flavour writes it as
// LacksOfficeOperand says); false for an item among others in a row.
void AppendMathMLGroup(std::u16string& AOut, const TMathAtom* AAtom, bool ANeedGroupInRow, TMathMLWriter& AWriter,
                       bool AAlone = true);

// A length attribute's text. The classic flavour writes a named math space ("thinmathspace")
// as its length in em to four decimals ("0.1667em"): renderers of today know no named spaces.
// The office flavour keeps the names. APadded asks for the signed form of mpadded.
// AWriter keeps the texts it made last.
std::u16string MathMLLengthText(const TMathMLSize& ASize, TMathMLWriter& AWriter, bool APadded = false);
std::u16string MathMLLengthText(const TMathMLSize& ASize, bool AOfficeStyle, bool APadded = false);

// The element of AScripted's post-scripts (msub, msup or msubsup) around a base written
// between the two: its opening tag, and the scripts with its closing tag. Empty without
// post-scripts.
std::u16string MathMLPostScriptsOpen(const TMathAtom& AScripted);
std::u16string MathMLPostScriptsClose(const TMathAtom& AScripted, TMathMLWriter& AWriter);

// The lines of an enclosure or a table as CSS, for renderers that draw neither menclose nor the
// line attributes of tables: the border declarations of the sides drawn, each side's line
// ("solid" or "dashed"; empty for none), "; " between two. ARound rounds the corners ("50%" for
// a circle; empty for none). Appended to AOut; nothing without sides.
struct TMathMLBorders {
  std::u16string_view Left, Right, Top, Bottom;
  std::u16string_view Round;
};
void AppendMathMLBorderStyle(std::u16string& AOut, const TMathMLBorders& ABorders);

// A length of so many mu as an em length to four decimals ("0.1667em" for 3 mu).
std::u16string MuToMathMLEm(double AMu);
// The same for a whole number of mu, appended to AOut.
void AppendMuAsMathMLEm(std::u16string& AOut, int32_t AMu);

// The explicit space that the classic flavour gives one operator of a row: lspace and rspace
// in mu, each written only where its flag is set.
struct TMathMLOperatorSpace {
  const TMathAtom* Operator = nullptr;
  int32_t LSpace = 0;
  int32_t RSpace = 0;
  bool HasLSpace = false;
  bool HasRSpace = false;
};

// The explicit spacing attributes (' lspace="..." rspace="..."') that the classic flavour puts
// on the operators of the row being written, where TeX spaces them otherwise than MathML's
// operator dictionary would. A row writer installs one for the time it writes its items and
// tells it, before each item, that item's space; an operator asks for its own (nothing when it
// is not the item told, or has none).
class TMathMLRowSpacing {
 public:
  explicit TMathMLRowSpacing(TMathMLWriter& AWriter);
  ~TMathMLRowSpacing();
  TMathMLRowSpacing(const TMathMLRowSpacing&) = delete;
  TMathMLRowSpacing& operator=(const TMathMLRowSpacing&) = delete;
  // The space of the item written next (nullptr for none); it must live until the next call.
  void SetItemSpace(const TMathMLOperatorSpace* ASpace) { FWriter.SetItemSpace(ASpace); }
  // The attributes of AAtom's space appended to AOut, when AAtom is the item told.
  static void AppendOf(std::u16string& AOut, const TMathMLWriter& AWriter, const TMathAtom* AAtom);

 private:
  TMathMLWriter& FWriter;
  const TMathMLOperatorSpace* FOuter;
};

// ' href="..."' for an atom with a link when AWithHref asks for it (a body's outer element);
// else empty.
std::u16string MathMLHrefAttrIf(const TMathAtom& AAtom, bool AWithHref);
// ' href="..."' with the link appended to AOut.
void AppendMathMLHrefAttrOf(std::u16string& AOut, std::u16string_view AHyperlink);
// ' href="..."' appended to AOut for an atom with a link; nothing otherwise.
// The alignments the layout lines up an atom's parts by (the base among its limits, the narrower
// of two scripts or of a part over and under), which MathML has no attribute for, for our reader:
// the atom's own, then its parts' in the order given ("auto" for none set), written only where one
// is set (fml-scriptalign).
void AppendPartAlignsAttr(std::u16string& AOut, std::initializer_list<const TMathAtom*> AParts);

inline void AppendMathMLHrefAttr(std::u16string& AOut, const TMathAtom& AAtom) {
  if (AAtom.GetProperties().Contains(TMathAtomProperty::mapHyperlink) && !AAtom.GetHyperlink().empty())
    AppendMathMLHrefAttrOf(AOut, AAtom.GetHyperlink());
}

// ---- OMML ----

// An atom's OMML standing as its holder's own (not as an argument), with the holder's font;
// empty for nullptr.
std::u16string AtomToOwnOMML(const TMathAtom* AAtom, TOMMLWriter& AOMML, std::u16string_view AFontname,
                             int32_t AFontsizeDouble, bool ATopAtom);

// The font an atom's runs are written in: the name of the nearest atom with a font of its
// own, else ADefaultFontname. The view lives as long as that atom's font stays unchanged.
std::u16string_view FontnameOf(const TMathAtom& AAtom, std::u16string_view ADefaultFontname);

// "<m:argPr><m:argSz m:val=.../></m:argPr>" for an atom with its own style; else empty.
std::u16string GetOMMLArgPr(const TOMMLRunProperties& ARun);
// "<m:ctrlPr>" + the Word run properties + "</m:ctrlPr>", for structure properties.
std::u16string GetOMMLCtrlPr(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun, bool ATopAtom,
                             std::u16string_view AFontname, int32_t AFontsizeDouble);
// "<w:rPr>" with the font, the own colour, the own size (always for the top atom: the size
// of the equation) and the own background, "</w:rPr>".
std::u16string GetWordRunProperties(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun, bool ATopAtom,
                                    std::u16string_view AFontname, int32_t AFontsizeDouble);
// "<m:rPr>" with m:nor, the break (with its align-at number when above 0), the align mark,
// the script and the style type, "</m:rPr>".
std::u16string GetOMMLMathRunProperties(const TOMMLRunProperties& ARun, bool ABreak, int32_t AAlignAt,
                                        bool AAlignPoint);
// The white space that makes a run keep its text as written: tab to carriage return, space,
// U+0085, U+00A0, the Unicode space separators, the line and paragraph separators, and the
// zero-width spaces and joiners (U+200B..U+200D, U+2060, U+FEFF), which readers strip alike.
bool IsOMMLWhiteSpace(char32_t ACode);
// The m:t element of a run text: escaped, with xml:space="preserve" when it holds white space.
std::u16string OMMLTextElement(std::u16string_view AText);

// The run, argument and control properties and the text element above, appended to AOut.
void AppendOMMLArgPr(std::u16string& AOut, const TOMMLRunProperties& ARun);
void AppendOMMLCtrlPr(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun, bool ATopAtom,
                      std::u16string_view AFontname, int32_t AFontsizeDouble);
void AppendWordRunProperties(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun, bool ATopAtom,
                             std::u16string_view AFontname, int32_t AFontsizeDouble);
void AppendOMMLMathRunProperties(std::u16string& AOut, const TOMMLRunProperties& ARun, bool ABreak, int32_t AAlignAt,
                                 bool AAlignPoint);
void AppendOMMLTextElement(std::u16string& AOut, std::u16string_view AText);
// The role in delimiter grouping that an atom's own delimiter class gives it: opening,
// separator or closing; none for dcNotDefine.
TOMMLDelimiter DelimiterClassToOMML(TDelimiterClass AClass);

// Output that a row writer has already made (a group of loose delimiters), standing in the
// row as one inner atom. It is never stored and has no stream tag.
class TMathOOMLDelimitersAtom : public TMathAtom {
 public:
  explicit TMathOOMLDelimitersAtom(TMathAtom* AOwner = nullptr, std::u16string AContent = {})
      : TMathAtom(AOwner), FContent(std::move(AContent)) {}

  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override {
    return std::make_unique<TMathOOMLDelimitersAtom>(AOwner);
  }
  TMathAtomClass GetAtomClass(int) const override { return TMathAtomClass::macInner; }
  void AppendMathML(std::u16string& AOut, bool, TMathMLWriter&) const override { AOut += FContent; }
  void AppendOMML(std::u16string& AOut, TOMMLWriter&, bool, bool, std::u16string_view, int32_t) const override {
    AOut += FContent;
  }
  const std::u16string& Content() const { return FContent; }

 protected:
  void DoAssign(const TMathAtom& ASource) override;

 private:
  std::u16string FContent;
};

// ---- building output ----

// Appends APart to AOut. While AOut is still empty (and has no room reserved), APart's
// buffer is taken over instead of copied, so a wrapper that adds nothing in front of its
// child's text does not copy it once more at every nesting level.
inline void AppendOwned(std::u16string& AOut, std::u16string&& APart) {
  if (AOut.empty() && APart.capacity() >= AOut.capacity())
    AOut = std::move(APart);
  else
    AOut += APart;
}

// ---- geometry ----

// Moves the top up and the bottom down by ADelta.
inline void InflateRectVert(TRect& ARect, int32_t ADelta) {
  ARect.Top -= ADelta;
  ARect.Bottom += ADelta;
}

}  // namespace formulant
