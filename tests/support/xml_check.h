// Checks that the MathML and OMML a writer makes load as XML.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace formulant::testing {

// The root elements a MathML or OMML fragment is wrapped in to load it as a document.
inline constexpr char16_t kMathMLOpen[] = u"<math xmlns=\"http://www.w3.org/1998/Math/MathML\">";
inline constexpr char16_t kOMMLOpen[] =
    u"<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
    u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    u" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";

// The text loads as an XML document; the failure names the parser's message and position.
::testing::AssertionResult Parses(const std::u16string& AText);

}  // namespace formulant::testing
