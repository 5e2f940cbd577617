/*
 * Writes a symbol as debugging text and tells a matrix body that "&" is an alignment point and
 * other symbols are not.
 */
#include "formats/latex/latex_lexemes.h"

#include "foundations/tables/math_alphanumerics.h"

namespace formulant {

std::u16string TParserSymbol::AsString() const {
  std::u16string s = u"SYMB(";
  AppendUCS4Char(s, FSymbol);
  s += u")";
  return s;
}

bool TParserSymbol::IsMatrixItem(TMatrixItemType& item) const {
  if (FSymbol != u'&') return false;
  item = TMatrixItemType::mitAlignPoint;
  return true;
}

}  // namespace formulant
