// Helpers of the LaTeX reader tests: reading a text into a top group and a dump of the
// lexeme tree that shows the argument groups of commands as well.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "formats/latex/latex_function.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_parser_exception.h"
#include "foundations/text/unicode.h"

namespace formulant::test {

inline std::unique_ptr<TParserGroup> Lex(std::u16string_view text, bool texStyleNumbers = false) {
  auto group = std::make_unique<TParserGroup>(nullptr, 0);
  group->SetTexStyleNumberParse(texStyleNumbers);
  TParserGroup::ParseExpression(text, group.get());
  return group;
}

// AsString, with every argument group of a command after it as <k:...> (k 1 to 4, or * for
// the groups of \toggle and \fenced).
inline std::u16string Dump(const TParserLexem& lexem) {
  if (auto* group = dynamic_cast<const TParserGroup*>(&lexem)) {
    std::u16string s = u"GROUP[";
    for (const auto& item : group->Items()) s += Dump(*item) + u" ";
    return s + u"]";
  }
  std::u16string s = lexem.AsString();
  if (auto* function = dynamic_cast<const TParserFunction*>(&lexem)) {
    const TParserGroup* groups[] = {function->Group1(), function->Group2(), function->Group3(), function->Group4()};
    for (int k = 0; k < 4; ++k) {
      if (groups[k] == nullptr) continue;
      s += u"<" + std::u16string(1, static_cast<char16_t>(u'1' + k)) + u":" + Dump(*groups[k]) + u">";
    }
    for (const auto& g : function->Groups()) s += u"<*:" + Dump(*g) + u">";
  }
  return s;
}

inline std::string DumpText(std::u16string_view text, bool texStyleNumbers = false) {
  return Utf16ToUtf8(Dump(*Lex(text, texStyleNumbers)));
}

struct TLexError {
  bool Raised = false;
  TMathErrorId Id = TMathErrorId::meInvalidChar;
  std::string Message;
  int32_t Position = 0;
};

inline TLexError LexError(std::u16string_view text, bool texStyleNumbers = false) {
  TLexError e;
  try {
    Lex(text, texStyleNumbers);
  } catch (const EMathParserException& ex) {
    e.Raised = true;
    e.Id = ex.ErrorId();
    e.Message = ex.what();
    e.Position = ex.Position();
  }
  return e;
}

}  // namespace formulant::test
