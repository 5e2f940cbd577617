// Writers of the text atom: the LaTeX, MathML, OMML and text bodies.
#include "atoms/kinds/text/text.h"

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/core/atom_export.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant {

using namespace std::string_view_literals;

// ---- writers ----

std::u16string TMathTextAtom::VerbatimLatex(bool& ASingle) const {
  // The delimiter is sought in the text as it will be written, after WritableText, not in the raw
  // FText.
  const std::u16string text = WritableText(FText);
  // The view leaves out the literal's closing null, which a loop over the array itself would try
  // as a delimiter. For a!b the "!" is taken, so "|" is chosen and the result is \verb|a!b|.
  for (char16_t delimiter : std::u16string_view(u"!|*@\"'")) {
    if (text.find(delimiter) == std::u16string::npos) {
      ASingle = true;
      return u"\\verb" + std::u16string(1, delimiter) + text + delimiter;
    }
  }
  // Every delimiter occurs: the runs between the "!" characters are delimited by "!", and
  // each "!" by "|".
  ASingle = false;
  std::u16string out, run;
  auto flush = [&] {
    // Skipping empty runs keeps an empty \verb!! out when "!" starts or ends the text or is
    // doubled.
    if (!run.empty()) out += u"\\verb!" + run + u"!";
    run.clear();
  };
  for (char16_t c : text) {
    if (c == u'!') {
      flush();
      out += u"\\verb|!|"sv;
    } else {
      run += c;
    }
  }
  // Writes the run after the last "!". The text a!b|*@"' gives \verb!a!, then \verb|!|, then
  // \verb!b|*@"'!.
  flush();
  return out;
}

std::u16string TMathTextAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                          TMathStringList&, TMathStringList&) const {
  const bool native = CompartibleMode == TLatexCompartibleMode::lcmNative;
  std::u16string s;
  if (!FOptions.Contains(TMathTextOption::mtoUseVariant)) {
    s = u"\\text{" + EscapeLatexText(FText, CompartibleMode) + u"}";
  } else if (FVariant == TMathVariant::mvMonospace) {
    bool single = false;
    s = VerbatimLatex(single);
    // A verbatim text is complete as it is: nothing may follow its closing delimiter.
    if (single) return s;
  } else {
    // The native dialect keeps the plain characters and names the variant in a command; other
    // dialects have the variant mapped into the characters, before escaping.
    const std::u16string text = native ? FText : ApplyMathVariantToText(FText, GetVariant());
    s = u"\\text{" + EscapeLatexText(text, CompartibleMode) + u"}";
    // mvDefault can stand here with mtoUseVariant set, and then no command is written.
    if (native && FVariant != TMathVariant::mvDefault) s = MathVariantToLatexPlain(FVariant) + u"{" + s + u"}";
  }
  return FinishLeafLatex(*this, std::move(s), CompartibleMode, NeedGroupBraces);
}

std::u16string TMathTextAtom::BaseToMathML(bool, TMathMLWriter&, bool AWithHref) const {
  std::u16string s = u"<mtext";
  if (FOptions.Contains(TMathTextOption::mtoUseVariant)) {
    // An empty answer means the variant has no attribute to write, so not even the space is added.
    if (std::u16string variant = MathVariantToMathML(FVariant, false); !variant.empty()) s += u" " + variant;
  }
  if (AWithHref) s += GetMathMLHrefAttr();
  AppendMathMLCodeAttr(s, std::u16string_view(FText));
  // The tag is closed only here, after the optional attributes. The text is written unmapped,
  // since the attribute carries the variant.
  return s + u">" + EscapeXmlTokenText(FText) + u"</mtext>";
}

TOMMLRunProperties TMathTextAtom::GetOMMLRunProperties() const {
  TOMMLRunProperties run = TMathAtom::GetOMMLRunProperties();
  // Set whether or not a variant applies; the branches below decide only script and style.
  run.Normal = true;
  if (FOptions.Contains(TMathTextOption::mtoUseVariant)) {
    SetOMMLVariant(run, FVariant, false);
  } else {
    run.ScriptType = TOMMLSciptType::ostRoman;
    run.StyleType = TOMMLStyleType::oltDefault;
  }
  return run;
}

std::u16string TMathTextAtom::BaseToText() const { return WritableText(FText); }

}  // namespace formulant
