// Drawing record and caret stops of the text atom.
#include "atoms/kinds/char_atoms/char_atoms_layout.h"
#include "atoms/kinds/text/text_layout.h"
#include "foundations/tables/math_alphanumerics.h"

namespace formulant {

std::unique_ptr<TCustomMathViewInfo> TMathTextAtom::CreateViewInfo() {
  return std::make_unique<TMathTextViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathTextAtom::CreateEditInfo() {
  return std::make_unique<TMathTextEditInfo>(this);
}

void TMathTextViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathCharRunViewInfo::Initialize(ALayoutInfo, AParams);
  const auto* atom = static_cast<const TMathTextAtom*>(FAtom);
  // Leaves FDrawInfo as the base Initialize left it, so an empty text gets no record of its own.
  if (atom->Text().empty()) return;
  // The mapping works on a copy for drawing: FText keeps its plain characters, and
  // CountBaseTextStops, which reads the base text, gives the same number with or without a
  // variant.
  if (atom->Options().Contains(TMathTextOption::mtoUseVariant))
    FDrawInfo = CreateAtomDrawInfoByString(*this, ALayoutInfo, ApplyMathVariantToText(atom->Text(), atom->GetVariant()),
                                           AParams.IsAccent);
  else
    FDrawInfo = CreateAtomDrawInfoByString(*this, ALayoutInfo, atom->Text(), AParams.IsAccent);
}

}  // namespace formulant
