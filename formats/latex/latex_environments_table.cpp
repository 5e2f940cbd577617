// The environment names that \begin and \end know, compared case-sensitively.
#include <iterator>

#include "formats/latex/latex_function_rules.h"

namespace formulant {

using enum TTexEnvironment;

// A starred name has the same value as its plain form, so the star is lost after the lookup. Names
// that look alike may still differ: "aligned" shares teAlign with "align", but "alignedat" has a
// value apart from "alignat". constinit has the table ready before any dynamic initialisation
// runs.
constinit const TTexEnvironmentName TexEnvironmentNames[] = {
    {u"array", teArray},
    {u"darray", teDArray},
    {u"equation", teEquation},
    {u"equation*", teEquation},
    {u"displaymath", teEquation},
    {u"gather", teGather},
    {u"gather*", teGather},
    {u"gathered", teGather},
    {u"eqnarray", teEqnArray},
    {u"eqnarray*", teEqnArray},
    {u"split", teSplit},
    {u"align", teAlign},
    {u"align*", teAlign},
    {u"falign", teAlign},
    {u"falign*", teAlign},
    {u"aligned", teAlign},
    {u"alignat", teAlignAt},
    {u"alignat*", teAlignAt},
    {u"alignedat", teAlignedAt},
    {u"multline", teMultline},
    {u"multline*", teMultline},
    {u"matrix", teMatrix},
    {u"bmatrix", teBMatrix},
    {u"Bmatrix", teBBMatrix},
    {u"pmatrix", tePMatrix},
    {u"vmatrix", teVMatrix},
    {u"Vmatrix", teVVMatrix},
    {u"cases", teCases},
    {u"dcases", teDCases},
    {u"smallmatrix", teSmallMatrix},
    {u"subarray", teSubArray},
};
// Adding or removing a row means changing kTexEnvironmentNameCount too, or the build stops here.
static_assert(std::size(TexEnvironmentNames) == kTexEnvironmentNameCount);

}  // namespace formulant
