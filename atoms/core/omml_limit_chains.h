// Limits over limits in OMML, as office suites read them. A suite reads a limit structure
// (m:limLow, m:limUpp) and a group character (m:groupChr) as its base followed by a limit below
// or above it, and writes the base of a limit structure without braces when that base is
// itself such a structure: the limits of both then chain on one base ("a csub x csub y"). A
// base may take one limit below and one above; a second limit on the same side is drawn as an
// error mark and the parts after it are lost. A group character of an over or under brace
// (U+23DE, U+23DF) is read as the brace itself, which takes the limit after it as its label, and
// a limit structure on the run "lim" as that operator with its own limit ("lim from {n}").
#pragma once

#include <cstddef>
#include <string>

namespace formulant {

// The base of every limit structure in AOMML from AFrom on whose limit would chain on a side
// that the structure in its base already takes a limit on is wrapped in a delimiter structure
// with no delimiters (m:d), which suites read as a group and draw as its content. Markup that
// is not the writers' own is left as it is.
void GroupChainedOMMLLimits(std::u16string& AOMML, size_t AFrom = 0);

}  // namespace formulant
