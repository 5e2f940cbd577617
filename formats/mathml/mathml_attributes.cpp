/*
 * Finds an element's attribute in a single pass, with the namespace test deciding which of several
 * candidates of the same local name counts.
 */
#include "formats/mathml/mathml_attributes.h"

#include "formats/mathml/mathml_chars.h"
#include "formats/mathml/mathml_values.h"

namespace formulant {

bool IsMathMLNamespaceURI(std::u16string_view uri) {
  // The namespace as written almost always: compared exactly first.
  return uri == kMathMLNamespaceURI || SameMathMLText(uri, kMathMLNamespaceURI);
}

std::optional<std::u16string> GetMathMLAttribute(const platform::XmlNode& node, std::u16string_view name) {
  const platform::XmlAttribute* plain = nullptr;
  for (const auto& a : node.Attributes()) {
    if (a.LocalName() != name) continue;
    if (IsMathMLNamespaceURI(a.NamespaceURI())) return CollapseWhitespace(a.Value());
    // Only remembered, because an attribute in the MathML namespace may still follow and wins over
    // it. Of several without a namespace, the first is kept.
    if (a.NamespaceURI().empty() && !plain) plain = &a;
  }
  if (plain) return CollapseWhitespace(plain->Value());
  return std::nullopt;
}

}  // namespace formulant
