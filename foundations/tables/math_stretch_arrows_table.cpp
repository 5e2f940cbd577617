// Extensible arrows, written with an argument above and an optional one below.
#include <iterator>

#include "foundations/tables/math_tables.h"

namespace formulant {

using namespace latex_support;

// Rows need not be sorted by code point, because the lookup builds its own sorted index; a row's
// position is still the index that GetStretchArrowChar takes. The dialect set decides whether a
// name is offered: U+21D0 gives xLeftarrow in classic and adds mathtools to the package list, but
// gives nothing in MathJax because its set is NC. An empty package on an NCJ row, as for
// xleftarrow, means that classic output needs no package added.
constinit const TEntityRecord MathStretchArrows[] = {
    {u"xlongequal", 0x003D, u"extpfeil", NCJ},
    {u"xleftarrow", 0x2190, {}, NCJ},
    {u"xrightarrow", 0x2192, {}, NCJ},
    {u"xleftrightarrow", 0x2194, u"mathtools", NC},
    {u"xtwoheadrightarrow", 0x21A0, u"extpfeil", NCJ},
    {u"xtwoheadleftarrow", 0x219E, u"extpfeil", NCJ},
    {u"xLeftarrow", 0x21D0, u"mathtools", NC},
    {u"xRightarrow", 0x21D2, u"mathtools", NC},
    {u"xLeftrightarrow", 0x21D4, u"mathtools", NC},
    {u"xmapsto", 0x21A6, u"mathtools", NCJ},
    {u"xmapsfrom", 0x21A4, {}, N},
    {u"xhookleftarrow", 0x21A9, u"mathtools", NC},
    {u"xhookrightarrow", 0x21AA, u"mathtools", NC},
    {u"xleftharpoonup", 0x21BC, u"mathtools", NC},
    {u"xleftharpoondown", 0x21BD, u"mathtools", NC},
    {u"xrightharpoonup", 0x21C0, u"mathtools", NC},
    {u"xrightharpoondown", 0x21C1, u"mathtools", NC},
    {u"xtofrom", 0x21C4, u"extpfeil", NCJ},
    {u"xleftrightharpoons", 0x21CB, u"mathtools", NC},
    {u"xrightleftharpoons", 0x21CC, u"mathtools", NC},
    {u"xnleftarrow", 0x219A, {}, N},
    {u"xnrightarrow", 0x219B, {}, N},
    {u"xleftarrowtail", 0x21A2, {}, N},
    {u"xrightarrowtail", 0x21A3, {}, N},
    {u"xlooparrowleft", 0x21AB, {}, N},
    {u"xlooparrowright", 0x21AC, {}, N},
    {u"xnleftrightarrow", 0x21AE, {}, N},
    {u"xleftrightarrows", 0x21C6, {}, N},
    {u"xleftleftarrows", 0x21C7, {}, N},
    {u"xrightrightarrows", 0x21C9, {}, N},
    {u"xnLeftarrow", 0x21CD, {}, N},
    {u"xnLeftrightarrow", 0x21CE, {}, N},
    {u"xnRightarrow", 0x21CF, {}, N},
    {u"xLleftarrow", 0x21DA, {}, N},
    {u"xRrightarrow", 0x21DB, {}, N},
    {u"xleftwhitearrow", 0x21E6, {}, N},
    {u"xrightwhitearrow", 0x21E8, {}, N},
};
// A constant larger than the table would let the index builder read past the last row, and a
// smaller one would hide the rows at the end.
static_assert(std::size(MathStretchArrows) == kMathStretchArrowCount);

}  // namespace formulant
