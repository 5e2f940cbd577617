// Formulas made from the LaTeX reader's dictionary: every command and environment it knows,
// alone and in the places a construct can stand (scripted, as a script, under and over a base,
// in a fraction and a cell, negated, nested twice). Writer tests hold their rules over them.
#pragma once

#include <string>
#include <vector>

#include "formats/latex/latex_function_rules.h"
#include "foundations/tables/math_functions.h"
#include "foundations/tables/math_tables.h"

namespace formulant::testing {

// A command and the text after it, appended in place (the compiler warns, wrongly, of an
// overlapping copy where a backslash is added before a string).
inline std::u16string CommandText(std::u16string_view AName, std::u16string_view AAfter = {}) {
  std::u16string text(1, u'\\');
  text.append(AName).append(AAfter);
  return text;
}

// A command with its options, dimension and arguments, each argument the mark "#".
inline std::u16string DictionaryCommand(std::u16string_view AName, const TFunctionRules& ARules) {
  std::u16string s = CommandText(AName);
  if (ARules.HaveOptions) s += u"[b]";
  if (ARules.NeedDimension) s += u"1em ";
  const int32_t count = ARules.ParamCount == kUnboundedParamCount ? 2 : ARules.ParamCount;
  for (int32_t i = 0; i < count; ++i) s += u"{#}";
  return s;
}

// Every command of the dictionary as one construct each, its arguments the mark "#": the
// accents, extensible arrows, macros and environments included; the symbols only with ASymbols.
inline std::vector<std::u16string> DictionaryConstructs(bool ASymbols) {
  std::vector<std::u16string> texts;
  for (int i = 0; i < kMathNamedFunctionCount; ++i) {
    const TNamedMathFunction& f = MathNamedFunctions[i];
    if (f.FuncType == TMathFunctionType::mftEnvBegin || f.FuncType == TMathFunctionType::mftEnvEnd) continue;
    std::u16string text = DictionaryCommand(f.Name, GetKindRules(f.FuncType, f.OrdIndex));
    if (f.FuncType == TMathFunctionType::mftToggle) text = u"\\toggle[2]{x}{#}{z}\\endtoggle";
    if (f.FuncType == TMathFunctionType::mftFenced) text += u"\\endfenced";
    // A command that sets what follows acts on an item.
    texts.push_back(text + u" x");
  }
  for (int i = 0; i < kMathAccentCount; ++i) texts.push_back(CommandText(MathAccents[i].Entity, u"{#}"));
  for (int i = 0; i < kMathStretchArrowCount; ++i) texts.push_back(CommandText(MathStretchArrows[i].Entity, u"[b]{#}"));
  for (int i = 0; i < kMathMacroCount; ++i) {
    std::u16string text = CommandText(MathMacros[i].Name);
    for (int k = 0; k < MathMacros[i].NumberOfParameters; ++k) text += u"{#}";
    texts.push_back(text);
  }
  for (int i = 0; i < kTexEnvironmentNameCount; ++i) {
    const std::u16string name(TexEnvironmentNames[i].Name);
    texts.push_back(u"\\begin{" + name + u"}{cc}#&b\\\\c&d\\end{" + name + u"}");
  }
  if (ASymbols)
    for (int i = 0; i < kMathEntityCount; ++i) texts.push_back(CommandText(MathEntities[i].Entity));
  return texts;
}

// A construct with its argument marks replaced by AArgument.
inline std::u16string Filled(std::u16string_view AConstruct, std::u16string_view AArgument) {
  std::u16string s;
  for (char16_t c : AConstruct) {
    if (c == u'#')
      s += AArgument;
    else
      s += c;
  }
  return s;
}

// The places a construct C stands in: alone, scripted, as a script, under and over, in a
// fraction and a cell, negated, and on a line of its own.
inline std::vector<std::u16string> DictionaryShapes(const std::u16string& C) {
  return {C,
          u"{" + C + u"}^{2}_{i}",
          u"e^{" + C + u"}",
          u"x_{" + C + u"}^{" + C + u"}",
          u"\\underset{" + C + u"}{\\lim}",
          u"\\overset{" + C + u"}{=}",
          u"\\frac{" + C + u"}{2}",
          u"\\begin{matrix}" + C + u"&1\\\\2&" + C + u"\\end{matrix}",
          u"a\\not" + C + u"b",
          u"x=" + C + u"\\\\y=2"};
}

// Every construct in every shape, each nested twice (a construct holding the next, which holds
// the one after it), and every symbol scripted.
inline std::vector<std::u16string> DictionaryFormulas() {
  std::vector<std::u16string> texts;
  const std::vector<std::u16string> constructs = DictionaryConstructs(false);
  const size_t n = constructs.size();
  for (size_t i = 0; i < n; ++i) {
    for (std::u16string& shaped : DictionaryShapes(Filled(constructs[i], u"a+b"))) texts.push_back(std::move(shaped));
    const std::u16string inner = Filled(constructs[(i + 2) % n], u"x^{2}");
    texts.push_back(Filled(constructs[i], Filled(constructs[(i + 1) % n], inner)));
  }
  for (int i = 0; i < kMathEntityCount; ++i) texts.push_back(CommandText(MathEntities[i].Entity, u"^{2}"));
  return texts;
}

}  // namespace formulant::testing
