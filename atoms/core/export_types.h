// The running property states of the writers and the OMML vocabulary they share: the state of
// inherited properties that LaTeX and MathML writers carry along a row (TMathProperties), the
// kinds of open MathML style elements, the run properties of one OMML run
// (TOMMLRunProperties) with its script and style types, the delimiter roles of OMML grouping,
// and the document-writer interface through which OMML links are resolved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "atoms/core/atom_properties.h"
#include "foundations/writers/latex_dialect.h"
#include "foundations/core/math_base.h"
#include "foundations/core/math_color.h"
#include "foundations/units/math_size.h"
#include "foundations/text/string_list.h"

namespace formulant {

// The room made at once for the text of a whole formula (a root atom, a document).
inline constexpr size_t kRootMathMLReserve = 1536;
inline constexpr size_t kRootOMMLReserve = 4096;

// The state of inherited properties while a row is written: each property is written only
// where an atom's value differs from the state. Values behind a set Parent flag are never
// compared.
struct TMathProperties {
  bool ParentStyle = true;
  TMathStyle Style = TMathStyle::msDisplayStyle;
  bool ParentAlign = true;
  TAtomAlign Align = TAtomAlign::aaDefault;
  bool ParentColor = true;
  TColor Color = 0;
  bool ParentBackground = true;
  TColor Background = clNone;
  bool ParentFontname = true;
  TMathFontName Fontname;
  bool LineColorAsTextColor = true;
  TColor LineColor = 0;
  bool DefaultSize = true;
  TMathSize AtomSize = TMathSize::msNormal;
  TMathSizeEx AtomSizeEx = TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm);
  bool AlignScripts = false;

  // The start state: everything inherited, lines in the text colour, no own size, scripts
  // not aligned.
  static TMathProperties Default() { return {}; }
  // A copy in which style, alignment, colour, background and font are inherited again.
  TMathProperties Reset() const;
};

// The kinds of MathML style elements a writer may hold open.
enum class TMathPropertiesType : uint8_t { mptStyle, mptSize, mptColor, mptBackground };

// The open MathML style elements and their opening tags; they are written again in this
// map's order when one of them has to be closed.
using TMathMLStyleElements = std::map<TMathPropertiesType, std::u16string>;

// A script-level step of OMML argument sizes, -2 to 2 (-1: one script level smaller).
using TStyleChange = int8_t;

// The OMML script (alphabet) of a run; ostDefault writes none.
enum class TOMMLSciptType : uint8_t {
  ostDefault, ostRoman, ostScript, ostFraktur, ostDoubleStruck, ostSansSerif, ostMonospace,
};
// The OMML style of a run (m:sty "b", "i", "bi", "p"); oltDefault writes none.
enum class TOMMLStyleType : uint8_t { oltDefault, oltBold, oltItalic, oltBoldItalic, oltNormal };

// The role of an unscripted operator when loose delimiters are grouped for OMML and office
// MathML.
enum class TOMMLDelimiter : uint8_t { odNone, odOpen, odSeparator, odClose };

// The OMML-relevant properties of one atom: what its run writes, and what decides whether
// neighbouring runs can be merged.
struct TOMMLRunProperties {
  bool ParentStyle = true;
  // Script level the owner gives the atom minus the level of the atom's own style; 0 when
  // the style is inherited.
  TStyleChange StyleStep = 0;
  // The text colour, or the link colour for an atom with a link.
  bool ParentColor = true;
  TColor Color = 0;
  bool ParentBackground = true;
  TColor Background = clNone;
  bool DefaultSize = true;
  TMathSize AtomSize = TMathSize::msNormal;
  TMathSizeEx AtomSizeEx = TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm);
  bool Normal = false;  // m:nor: the run is ordinary text
  TOMMLSciptType ScriptType = TOMMLSciptType::ostDefault;
  TOMMLStyleType StyleType = TOMMLStyleType::oltDefault;
};

// Every Parent flag and DefaultSize set, no m:nor, no script and no style type.
TOMMLRunProperties InitOMMLRunProperties();

// Whether an atom with the run properties A can join a run written with B: equal Parent
// flags and, where a flag is clear, equal values (sizes compared as the property editor
// does), equal Normal, and a script and style type each equal to B's or left at its default
// in A.
bool SameOMMLRunProperties(const TOMMLRunProperties& A, const TOMMLRunProperties& B);

// The script and style types that write an alphabet. AItalicDefault: the atom's default
// alphabet is italic (letters), so mvDefault and mvDefaultBold are italic forms.
void SetOMMLVariant(TOMMLRunProperties& ARun, TMathVariant AVariant, bool AItalicDefault);

// The m:scr value of a script type ("roman", "double-struck"...); empty for ostDefault.
std::u16string_view OMMLScriptTypeName(TOMMLSciptType AType);
// The m:sty value of a style type ("b", "i", "bi", "p"); empty for oltDefault.
std::u16string_view OMMLStyleTypeName(TOMMLStyleType AType);

// What a document writer knows about links: whether a link points inside the document (it
// may rewrite the link to the anchor's name), and the relationship id under which an outside
// link is registered. Writers take it as an optional pointer.
class TOMMLDocumentWriterHelper {
 public:
  virtual ~TOMMLDocumentWriterHelper() = default;
  virtual bool IsAnchorHyperlink(std::u16string& AHyperlink) = 0;
  virtual std::u16string GetIdByHyperlink(std::u16string_view AHyperlink) = 0;
};

}  // namespace formulant
