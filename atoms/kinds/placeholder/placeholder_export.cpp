// Writers of the placeholder atom: the LaTeX, MathML, OMML and text bodies.
#include "atoms/kinds/placeholder/placeholder.h"

#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/latex_writer.h"

namespace formulant {

// ---- export ----

std::u16string TMathPlaceholderAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                                 TMathStringList&, TMathStringList&) const {
  std::u16string body;
  if (CompartibleMode == TLatexCompartibleMode::lcmNative) {
    if (FOptions.Contains(TMathPlaceholderOption::mpoRoot))
      body = u"\\rootplaceholder";
    else if (FOptions.Contains(TMathPlaceholderOption::mpoHidden))
      body = u"\\hiddenplaceholder";
    else
      body = u"\\placeholder";
    // The delimiter command goes first, with a blank only where a letter would run into it.
    std::u16string prefix = GetLatexDelimiterPrefix(false);
    if (!prefix.empty() && StartsWithLatinLetter(body)) prefix += u' ';
    body = prefix + body;
  } else {
    // The dotted square the clients of the dialect draw, in the spelling the reader takes back
    // as a slot (the character alone is written otherwise). A hidden slot (by itself or by its
    // table) takes the room of the square and shows nothing: its phantom.
    body = CompartibleMode == TLatexCompartibleMode::lcmClassic ? u"\\dottedsquare" : u"\\unicode{x2B1A}";
    if (IsHidden()) body = u"\\phantom{" + body + u"}";
  }
  return BracedIf(std::move(body), NeedGroupBraces);
}

std::u16string TMathPlaceholderAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  const std::u16string href = MathMLHrefAttrIf(*this, AWithHref);
  // An empty identifier says which slot it is, for our reader: the office suite shows its own
  // slot for it, where it would show the square as a character.
  if (IsHidden()) return u"<mi fml-slot=\"hidden\"" + href + u"></mi>";
  if (AWriter.Office()) return u"<mi fml-slot=\"shown\"" + href + u"></mi>";
  return u"<mi mathvariant=\"normal\"" + href + u">&#x2B1A;</mi>";
}

}  // namespace formulant
