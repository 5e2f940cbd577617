// Every command, symbol and environment of the LaTeX reader's dictionary as a construct the
// reader takes, its arguments filled: the generated inputs of the read-back tests.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "formats/latex/latex_function_rules.h"
#include "foundations/tables/math_functions.h"
#include "foundations/tables/math_tables.h"
#include "fuzz/written_picture.h"

namespace formulant::test {

// Whether the LaTeX reader takes AText.
inline bool ReaderTakes(const std::u16string& AText) {
  std::string error;
  return fuzz::ReadWritten(AText, fuzz::TWrittenForm::LatexNative, error) != nullptr;
}

// The first of the fillings of a command's arguments the reader takes: a letter, a colour, a
// number or a column letter; empty when it takes none.
inline std::u16string DictionaryConstruct(std::u16string_view AName) {
  TFunctionRules rules;
  int32_t ord = 0;
  const TMathFunctionType kind = GetFunctionRules(AName, rules, ord);
  const int32_t count = rules.ParamCount == kUnboundedParamCount ? 2 : std::max(rules.ParamCount, 0);
  for (std::u16string_view filler : {u"{a}", u"{red}", u"{2}", u"{c}"}) {
    std::u16string s = u"\\" + std::u16string(AName);
    if (rules.HaveOptions) s += u"[b]";
    if (rules.NeedDimension) s += u"{1em}";
    for (int32_t i = 0; i < count; ++i) s += filler;
    if (kind == TMathFunctionType::mftToggle) s += u"\\endtoggle";
    if (kind == TMathFunctionType::mftFenced) s += u"\\endfenced";
    // Commands that act on what follows them get an item.
    if (count == 0) s += u" x";
    if (ReaderTakes(s)) return s;
  }
  return {};
}

// Every command, symbol, accent, arrow, macro, class, environment and infix command of the
// reader, each once (those the reader takes in no filling left out).
inline std::vector<std::u16string> DictionaryConstructs() {
  std::vector<std::u16string> constructs;
  for (int i = 0; i < kMathNamedFunctionCount; ++i) {
    const TNamedMathFunction& f = MathNamedFunctions[i];
    if (f.FuncType == TMathFunctionType::mftEnvBegin || f.FuncType == TMathFunctionType::mftEnvEnd ||
        f.FuncType == TMathFunctionType::mftEndToggle || f.FuncType == TMathFunctionType::mftEndFenced)
      continue;
    constructs.push_back(DictionaryConstruct(f.Name));
  }
  for (int i = 0; i < kMathAccentCount; ++i) constructs.push_back(DictionaryConstruct(MathAccents[i].Entity));
  for (int i = 0; i < kMathStretchArrowCount; ++i) constructs.push_back(DictionaryConstruct(MathStretchArrows[i].Entity));
  for (int i = 0; i < kMathMacroCount; ++i) constructs.push_back(DictionaryConstruct(MathMacros[i].Name));
  for (int i = 0; i < kMathClassEntityCount; ++i)
    constructs.push_back(u"\\" + std::u16string(MathClassEntities[i].Entity) + u" ");
  for (int i = 0; i < kTexEnvironmentNameCount; ++i) {
    const std::u16string name(TexEnvironmentNames[i].Name);
    TFunctionRules rules;
    GetEnvironmentRules(TexEnvironmentNames[i].Environment, rules);
    for (std::u16string_view argument : {u"{cc}", u"{2}"}) {
      std::u16string s = u"\\begin{" + name + u"}";
      for (int k = 0; k < std::max(rules.ParamCount, 0); ++k) s += argument;
      s += u"a&=b\\\\c&d\\end{" + name + u"}";
      if (ReaderTakes(s)) {
        constructs.push_back(s);
        break;
      }
    }
  }
  for (std::u16string_view infix : {u"\\over", u"\\atop", u"\\choose", u"\\brace", u"\\brack"})
    constructs.push_back(u"{a" + std::u16string(infix) + u" b}");
  std::erase_if(constructs, [](const std::u16string& AConstruct) { return AConstruct.empty(); });
  return constructs;
}

}  // namespace formulant::test
