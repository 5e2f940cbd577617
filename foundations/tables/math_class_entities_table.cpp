// Names that stand for a character with a fixed atom class.
#include <iterator>

#include "foundations/tables/math_tables.h"

namespace formulant {

using namespace latex_support;

// The row index becomes the ordinal in the command dictionary, so lvert is 3. A character may
// recur with another class, as 0x007C does for open, relation and close, but a name must be unique
// among all commands or registration raises.
constinit const TClassEntityRecord MathClassEntities[] = {
    {u"ldotp", 0x002E, TMathAtomClass::macPunct, NCJ},
    {u"colon", 0x003A, TMathAtomClass::macPunct, NCJ},
    {u"mathcolon", 0x003A, TMathAtomClass::macPunct, NC},
    {u"lvert", 0x007C, TMathAtomClass::macOpen, NCJ},
    {u"mvert", 0x007C, TMathAtomClass::macRel, N},
    {u"rvert", 0x007C, TMathAtomClass::macClose, NCJ},
    {u"lVert", 0x2016, TMathAtomClass::macOpen, NCJ},
    {u"rVert", 0x2016, TMathAtomClass::macClose, NCJ},
    {u"ldots", 0x2026, TMathAtomClass::macInner, NCJ},
    {u"cdotp", 0x22C5, TMathAtomClass::macPunct, NCJ},
    {u"smallint", 0x222B, TMathAtomClass::macInner, NCJ},
    {u"cdots", 0x22EF, TMathAtomClass::macInner, NCJ},
    {u"lVvert", 0x2980, TMathAtomClass::macOpen, NC},
    {u"rVvert", 0x2980, TMathAtomClass::macClose, NC},
};
// Registration loops up to the constant, so it must equal the number of rows.
static_assert(std::size(MathClassEntities) == kMathClassEntityCount);

}  // namespace formulant
