// Helpers of the MathML reader tests: reading a text into an atom list and catching the
// reader's message.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "atoms/char_atoms.h"
#include "atoms/math_list.h"
#include "formats/mathml_exception.h"
#include "formats/mathml_parser.h"
#include "foundations/unicode.h"
#include "platform/xml_document.h"

namespace formulant::mathml_test {

inline constexpr char kNs[] = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\">";

inline std::unique_ptr<TMathAtomList> Parse(const std::string& text, bool allowEmpty = false,
                                            bool readFenced = true) {
  platform::XmlDocument doc;
  platform::XmlLoadResult loaded = TMathMLParser::LoadDocument(doc, U16(text));
  if (!loaded) throw std::runtime_error("xml load failed");
  TMathMLParser parser;
  parser.SetAllowEmptyMathML(allowEmpty);
  parser.SetReadFenced(readFenced);
  EXPECT_TRUE(parser.ParseDocument(&doc));
  return parser.ExtractList();
}

// The body inside a math element of the MathML namespace.
inline std::unique_ptr<TMathAtomList> Math(const std::string& body) {
  return Parse(std::string(kNs) + body + "</math>");
}

// The only atom of a body, taken out of its list: the test owns it.
inline std::unique_ptr<TMathAtom> One(const std::string& body) {
  auto list = Math(body);
  EXPECT_EQ(list->Count(), 1) << body;
  if (list->Count() != 1) return nullptr;
  return list->ExtractAtom(0, false);
}

// The character of a leaf atom as written (a letter without its italic form); 0 for null.
inline uint32_t Code(const TMathAtom* atom) {
  if (atom == nullptr) return 0;
  if (const auto* alpha = dynamic_cast<const TMathAlphaAtom*>(atom)) return alpha->Value();
  return atom->GetCharCode();
}

// The reader's message for a body (inside math), or "no error".
inline std::string ErrorOf(const std::string& text) {
  try {
    Parse(text);
  } catch (const EMathMLException& e) {
    return Utf16ToUtf8(e.Message());
  }
  return "no error";
}

inline std::string BodyError(const std::string& body) { return ErrorOf(std::string(kNs) + body + "</math>"); }

}  // namespace formulant::mathml_test
