// Writers of the kern atom: the LaTeX, MathML, OMML and text bodies.
#include "atoms/kinds/kern/kern.h"

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "foundations/units/mathml_size.h"

namespace formulant {

// ---- writers ----

std::u16string TMathKernAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                          TMathStringList&, TMathStringList&) const {
  TTeXSize size = FSize;
  size.ConvertTo(CompartibleMode);
  const bool mu = size.SizeType == TTexSizeType::sztDimension && size.Dimension == TSizeDimension::sdMu;
  std::u16string s = (CompartibleMode == TLatexCompartibleMode::lcmClassic && mu ? u"\\mkern " : u"\\kern ") + size.ToLatex();
  if (NeedGroupBraces) s = u"{" + s + u"}";
  return s;
}

std::u16string TMathKernAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s = u"<mspace width=\"" +
                     MathMLLengthText(TMathMLSize::FromTeXSize(FSize, false, TMathConst::mcAxisHeight), AWriter) +
                     u"\"";
  if (AWithHref) s += GetMathMLHrefAttr();
  return s + u"></mspace>";
}

std::u16string TMathKernAtom::GetOMMLText() const { return FSize.Value > 0 ? u" " : u""; }

}  // namespace formulant
