// Word lists of the MathML writers, in the order of their enumerations.
#include "foundations/writers/mathml_vocabulary_table.h"

#include <iterator>

namespace formulant {

constinit const std::u16string_view MathMLVariantNames[] = {
    u"",                        // mvDefault
    u"bold",                    // mvDefaultBold
    u"normal",                  // mvNormal
    u"bold",                    // mvBold
    u"italic",                  // mvItalic
    u"bold-italic",             // mvBoldItalic
    u"double-struck",           // mvDoubleStruck
    u"bold-fraktur",            // mvBoldFraktur
    u"script",                  // mvScript
    u"bold-script",             // mvBoldScript
    u"fraktur",                 // mvFraktur
    u"sans-serif",              // mvSansSerif
    u"bold-sans-serif",         // mvBoldSansSerif
    u"sans-serif-italic",       // mvSansSerifItalic
    u"sans-serif-bold-italic",  // mvSansSerifBoldItalic
    u"monospace",               // mvMonospace
};
static_assert(std::size(MathMLVariantNames) == kMathMLVariantCount);

constinit const std::u16string_view MathMLSizes[] = {
    u"0.5em",    // msTiny1
    u"0.6em",    // msFontScriptScript
    u"0.6em",    // msTiny2
    u"0.7em",    // msScript
    u"0.73em",   // msFontScript
    u"0.85em",   // msSmall
    u"0.9em",    // msFootnote
    u"1em",      // msNormal
    u"1.2em",    // msLarge1
    u"1.44em",   // msLarge2
    u"1.728em",  // msLarge3
    u"2.074em",  // msHuge1
    u"2.488em",  // msHuge2
};
static_assert(std::size(MathMLSizes) == kMathMLSizeCount);

}  // namespace formulant
