// Helpers of the MathML reader tests: reading a text into an atom list and catching the
// reader's message.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "atoms/core/documents.h"
#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/base_atom/base_atom.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/function/function.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "atoms/kinds/text/text.h"
#include "formats/mathml/mathml_exception.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/text/unicode.h"
#include "foundations/text/utf16.h"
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

// A document holding what a MathML text reads as, for writing it again.
inline std::unique_ptr<TMathDocument> DocumentOf(const std::string& text) {
  auto list = Parse(text);
  auto doc = std::make_unique<TMathDocument>();
  list->TransferRootProperties(doc->List());
  doc->List().AddAtoms(list->ExtractAllAtoms(false, false));
  return doc;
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

inline std::string Utf8Of(uint32_t code) {
  std::string out;
  AppendUtf8(out, code);
  return out;
}

inline std::string Hex(uint32_t code) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04X", code);
  return buffer;
}

// A compact picture of an atom tree: a leaf is its character, a list "{a,b}", an accent
// "acc0302(base)", a bar "overbar(base)", a set "set(base;over;under)", a stretch stack
// "sst2192(over;under)", a big operator its character, a text or function name its text, another wrapper "tag(base)"; scripts follow as "_x", "^x", pre-scripts as "<_x", "<^x"; null is "-".
inline std::string Describe(const TMathAtom* atom) {
  if (atom == nullptr) return "-";
  std::string text;
  if (atom->IsAtomList()) {
    const auto* list = static_cast<const TMathAtomList*>(atom);
    text = "{";
    for (int32_t i = 0; i < list->Count(); ++i) text += (i > 0 ? "," : "") + Describe(list->Item(i));
    text += "}";
  } else if (const auto* accent = dynamic_cast<const TMathAccentAtom*>(atom)) {
    text = "acc" + Hex(accent->Accent()) + "(" + Describe(accent->GetBase()) + ")";
  } else if (const auto* bar = dynamic_cast<const TMathBarAtom*>(atom)) {
    text = std::string(bar->BarType() == TBarType::btOverbar ? "overbar" : "underbar") + "(" +
           Describe(bar->GetBase()) + ")";
  } else if (const auto* set = dynamic_cast<const TMathSetAtom*>(atom)) {
    text = "set(" + Describe(set->GetBase()) + ";" + Describe(set->GetOver()) + ";" + Describe(set->GetUnder()) + ")";
  } else if (const auto* stack = dynamic_cast<const TMathStretchStackAtom*>(atom)) {
    text = "sst" + Hex(stack->StretchChar()) + "(" + Describe(stack->GetOver()) + ";" + Describe(stack->GetUnder()) +
           ")";
  } else if (const auto* bigOp = dynamic_cast<const TMathBigOpAtom*>(atom)) {
    text = Utf8Of(bigOp->BigOperator());
  } else if (const auto* textAtom = dynamic_cast<const TMathTextAtom*>(atom)) {
    text = Utf16ToUtf8(textAtom->Text());
  } else if (const auto* function = dynamic_cast<const TMathFuncOpAtom*>(atom)) {
    text = Utf16ToUtf8(function->GetBaseText());
  } else if (const auto* wrapper = dynamic_cast<const TMathBaseAtom*>(atom)) {
    text = Utf16ToUtf8(std::u16string(atom->GetClassTag())) + "(" + Describe(wrapper->GetBase()) + ")";
  } else {
    text = Utf8Of(Code(atom));
  }
  if (atom->GetPreSubscript() != nullptr) text += "<_" + Describe(atom->GetPreSubscript());
  if (atom->GetPreSuperscript() != nullptr) text += "<^" + Describe(atom->GetPreSuperscript());
  if (atom->GetSubscript() != nullptr) text += "_" + Describe(atom->GetSubscript());
  if (atom->GetSuperscript() != nullptr) text += "^" + Describe(atom->GetSuperscript());
  return text;
}

inline std::string BodyError(const std::string& body) { return ErrorOf(std::string(kNs) + body + "</math>"); }

}  // namespace formulant::mathml_test
