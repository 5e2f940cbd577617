/*
 * Looks up a string by its id on each call and converts it from UTF-16 to QString.
 */
#include "ui/dialogs/dialog_texts.h"

#include "localization/math_localize.h"

namespace formulant {

QString MathText(TMathStringId AId) { return QString::fromStdU16String(GetMathString(AId)); }

QString MathTextSpaced(TMathStringId AId) { return QString::fromStdU16String(GetMathStringSpaced(AId)); }

}  // namespace formulant
