// The texts of the dialogs' controls, read from the string table of the current language.
#pragma once

#include <QString>

#include "localization/math_string_id.h"

namespace formulant {

QString MathText(TMathStringId AId);
// With a blank before and after (the captions of group boxes).
QString MathTextSpaced(TMathStringId AId);

}  // namespace formulant
