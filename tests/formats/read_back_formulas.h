// The formulas the read-back tests are tried over: every command, symbol and environment of
// the LaTeX reader, alone, between operands, scripted, as a numerator and in a cell of aligned
// equations, and every symbol in a row and scripted.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "formats/latex/latex_function_rules.h"
#include "foundations/tables/math_functions.h"
#include "foundations/tables/math_tables.h"
#include "fuzz/written_picture.h"

namespace formulant::testing {

// The pieces one after another.
inline std::u16string ReadBackJoined(std::initializer_list<std::u16string_view> APieces) {
  std::u16string s;
  for (std::u16string_view piece : APieces) s.append(piece);
  return s;
}

inline std::unique_ptr<TMathDocument> ReadBackLatexText(const std::u16string& AText) {
  std::string error;
  return fuzz::ReadWritten(AText, fuzz::TWrittenForm::LatexNative, error);
}

// The shapes a construct is tried in: alone, between operands of a binary operator and a
// relation, scripted, as a numerator and as the right cell of an aligned equation.
inline std::vector<std::u16string> ReadBackShapes(const std::u16string& AConstruct) {
  return {AConstruct,
          u"a+" + AConstruct + u"=b",
          u"{" + AConstruct + u"}_{i}^{2}",
          u"\\frac{" + AConstruct + u"}{b}",
          u"\\begin{aligned}a&=" + AConstruct + u"\\\\b&=c\\end{aligned}"};
}

// The first of the fillings of a command's arguments the reader takes: a letter, a colour, a
// number or a column letter.
inline std::u16string ReadBackConstruct(std::u16string_view AName) {
  TFunctionRules rules;
  int32_t ord = 0;
  const TMathFunctionType kind = GetFunctionRules(AName, rules, ord);
  const int32_t count = rules.ParamCount == kUnboundedParamCount ? 2 : std::max(rules.ParamCount, 0);
  for (std::u16string_view filler : {u"{a}", u"{red}", u"{2}", u"{c}"}) {
    std::u16string s = ReadBackJoined({u"\\", AName});
    if (rules.HaveOptions) s += u"[b]";
    if (rules.NeedDimension) s += u"{1em}";
    for (int32_t i = 0; i < count; ++i) s += filler;
    if (kind == TMathFunctionType::mftToggle) s += u"\\endtoggle";
    if (kind == TMathFunctionType::mftFenced) s += u"\\endfenced";
    // Commands that act on what follows them get an item.
    if (count == 0) s += u" x";
    if (ReadBackLatexText(s) != nullptr) return s;
  }
  return {};
}

// Every command, symbol and environment of the LaTeX reader in every shape.
inline std::vector<std::u16string> GeneratedReadBackFormulas() {
  std::vector<std::u16string> constructs;
  for (int i = 0; i < kMathNamedFunctionCount; ++i) {
    const TNamedMathFunction& f = MathNamedFunctions[i];
    if (f.FuncType == TMathFunctionType::mftEnvBegin || f.FuncType == TMathFunctionType::mftEnvEnd ||
        f.FuncType == TMathFunctionType::mftEndToggle || f.FuncType == TMathFunctionType::mftEndFenced)
      continue;
    constructs.push_back(ReadBackConstruct(f.Name));
  }
  for (int i = 0; i < kMathAccentCount; ++i) constructs.push_back(ReadBackConstruct(MathAccents[i].Entity));
  for (int i = 0; i < kMathStretchArrowCount; ++i) constructs.push_back(ReadBackConstruct(MathStretchArrows[i].Entity));
  for (int i = 0; i < kMathMacroCount; ++i) constructs.push_back(ReadBackConstruct(MathMacros[i].Name));
  for (int i = 0; i < kMathClassEntityCount; ++i) constructs.push_back(ReadBackJoined({u"\\", MathClassEntities[i].Entity, u" "}));
  for (int i = 0; i < kTexEnvironmentNameCount; ++i) {
    const std::u16string name(TexEnvironmentNames[i].Name);
    TFunctionRules rules;
    GetEnvironmentRules(TexEnvironmentNames[i].Environment, rules);
    for (std::u16string_view argument : {u"{cc}", u"{2}"}) {
      std::u16string s = u"\\begin{" + name + u"}";
      for (int k = 0; k < std::max(rules.ParamCount, 0); ++k) s += argument;
      s += u"a&=b\\\\c&d\\end{" + name + u"}";
      if (ReadBackLatexText(s) != nullptr) {
        constructs.push_back(s);
        break;
      }
    }
  }
  for (std::u16string_view infix : {u"\\over", u"\\atop", u"\\choose", u"\\brace", u"\\brack"})
    constructs.push_back(ReadBackJoined({u"{a", infix, u" b}"}));
  std::vector<std::u16string> formulas;
  for (const std::u16string& construct : constructs) {
    if (construct.empty()) continue;
    for (std::u16string& shape : ReadBackShapes(construct)) formulas.push_back(std::move(shape));
  }
  // Symbols in a row (their spacing) and scripted.
  for (int i = 0; i < kMathEntityCount; ++i) {
    const std::u16string symbol = ReadBackJoined({u"\\", MathEntities[i].Entity, u" "});
    formulas.push_back(u"a" + symbol + u"b");
    formulas.push_back(u"(" + symbol + u"_{i}^{2})");
  }
  return formulas;
}

}  // namespace formulant::testing
