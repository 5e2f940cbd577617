// Access to the attributes of MathML elements: the MathML namespace and the lookup of an
// attribute's text as every element reader sees it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/xml_document.h"

namespace formulant {

inline constexpr std::u16string_view kMathMLNamespaceURI = u"http://www.w3.org/1998/Math/MathML";

// The MathML namespace, its letters compared without regard to case.
bool IsMathMLNamespaceURI(std::u16string_view uri);

// The attribute of that local name in the MathML namespace or, when there is none, without
// a namespace; its value with white space collapsed (CollapseWhitespace). No value when the
// element has neither.
std::optional<std::u16string> GetMathMLAttribute(const platform::XmlNode& node, std::u16string_view name);

}  // namespace formulant
