/*
 * Loads a text into a temporary XML document and turns the parser's result into a gtest assertion
 * that quotes the whole text on failure.
 */
#include "tests/support/xml_check.h"

#include "platform/xml_document.h"
#include "tests/support/text.h"

namespace formulant::testing {

::testing::AssertionResult Parses(const std::u16string& AText) {
  platform::XmlDocument doc;
  platform::XmlLoadResult r = doc.LoadFromString(AText);
  if (r) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << U8(r.message) << " at " << r.line << ":" << r.column << " in " << U8(AText);
}

}  // namespace formulant::testing
