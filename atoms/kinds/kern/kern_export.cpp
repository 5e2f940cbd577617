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

namespace {

// Whether the length is a whole number of mu, as MathML writes it: in em (to the digits written),
// or one of the named math spaces. A reader takes such a length for a space of that many mu, as
// the writers write a space.
bool ReadsAsWholeMu(const TMathMLSize& ALength) {
  if (ALength.SizeUnit >= TMathMLUnit::mmu1MuSpace) return true;
  return ALength.SizeUnit == TMathMLUnit::mmuEm && IsWholeMu(ALength.Value * 18.0);
}

}  // namespace

std::u16string TMathKernAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  const TMathMLSize length = TMathMLSize::FromTeXSize(FSize, false, TMathConst::mcAxisHeight);
  std::u16string s = u"<mspace width=\"" + MathMLLengthText(length, AWriter) + u"\"";
  // A kern of whole mu rounds otherwise than the space at sizes of their own: our reader is told.
  if (ReadsAsWholeMu(length)) s += u" fml-kern=\"true\"";
  if (AWithHref) s += GetMathMLHrefAttr();
  return s + u"></mspace>";
}

std::u16string TMathKernAtom::GetOMMLText() const { return FSize.Value > 0 ? u" " : u""; }

}  // namespace formulant
