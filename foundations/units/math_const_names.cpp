// The LaTeX names of the layout constants, in the order of TMathConst.
#include <iterator>

#include "foundations/units/math_const_table.h"

namespace formulant {

namespace {

// Indexed by the ordinal of TMathConst: position is the only link between a constant and its name,
// so a constant inserted or moved in the enum needs the same change here. Spellings such as
// "subshftdown" are part of the LaTeX text and must stay as they are.
constexpr std::u16string_view kNames[] = {
    u"accbaseheight",          u"flataccbaseheight",       u"scriptafterspace",
    u"scriptshiftup",          u"scriptdropmax",           u"scriptbottommin",
    u"subshftdown",            u"subdropmin",              u"subtopmax",
    u"subsupergapmin",         u"superbottommaxwithsub",   u"uplimitrisemin",
    u"uplimitgapmin",          u"lowlimitdropmin",         u"lowlimitgapmin",
    u"axisheight",             u"fracnumshiftup",          u"fracnumgapmin",
    u"fracdenomshftdown",      u"fracdenomgapmin",         u"fracrulethick",
    u"skewfrachorzgap",        u"skewfracvertgap",         u"stacktopshiftup",
    u"stackbottomshiftdown",   u"stackgapmin",             u"radrulethick",
    u"radvertgap",             u"radextra",                u"radkernbefore",
    u"radkernafter",           u"oververtgap",             u"overrulethick",
    u"overextra",              u"undervertgap",            u"underrulethick",
    u"underextra",             u"stretchstacktopshiftup",  u"stretchstackbottomshiftdown",
    u"stretchstackgapabovemin", u"stretchstackgapbelowmin", u"matrixverticalshift",
    u"matrixvertgapmin",       u"matrixhorzshift",         u"matrixhorzgapmin",
    u"matrixvertlinegapmin",   u"matrixvertlinesgapmin",   u"matrixhorzlinegapmin",
    u"matrixhorzlinesgapmin",  u"matrixlinethick",         u"baselineskip",
};
// Catches a missing or extra name at build time; two swapped names would still pass.
static_assert(std::size(kNames) == kMathConstCount);

}  // namespace

// The cast to an unsigned type turns a negative ordinal into a huge one, so a single comparison
// guards both ends.
std::u16string_view MathConstName(TMathConst c) {
  auto i = static_cast<size_t>(c);
  return i < std::size(kNames) ? kNames[i] : std::u16string_view();
}

// The empty name is tested first because the concatenation would otherwise yield a lone backslash.
std::u16string MathConstToLatex(TMathConst c) {
  std::u16string_view name = MathConstName(c);
  if (name.empty()) return {};
  return u"\\" + std::u16string(name);
}

}  // namespace formulant
