/*
 * Turns a command name into the rules by which its option, dimension and arguments are read. A
 * lookup gives the kind and ordinal, the kind picks a row of the static table, and the ordinal
 * then adjusts a copy of that row where one kind covers commands of different shapes. For \begin,
 * a separate step replaces the option and count once the environment's name has been read.
 */
#include "formats/latex/latex_function_rules.h"

#include "formats/latex/latex_infix.h"
#include "formats/latex/user_macros.h"
#include "foundations/tables/math_symbol_lookup.h"

namespace formulant {

TFunctionRules GetKindRules(TMathFunctionType kind, int32_t ordIndex) {
  using enum TMathFunctionType;
  auto k = static_cast<size_t>(kind);
  // A copy, so the changes below leave the shared table as it is; a kind outside the table gets no
  // option, dimension or arguments.
  TFunctionRules rules =
      k < static_cast<size_t>(kMathFunctionTypeCount) ? LatexFunctionKindRules[k].Rules : TFunctionRules{};
  switch (kind) {
    case mftOperator:
      rules.ParamCount = IsOperatorNameCommand(ordIndex) ? 1 : 0;
      break;
    case mftInfixFunc:
      if (ReadsInfixThickness(InfixKindOf(ordIndex))) {
        rules.NeedDimension = true;
        rules.AllowSizeEntity = true;
      }
      break;
    case mftMatrix:
      rules.HaveOptions = MatrixTakesOptionString(ordIndex);
      if (IsDelimitedMatrixCommand(ordIndex)) rules.ParamCount = 3;
      break;
    case mftEnclose:
      switch (static_cast<TDialectCommand>(ordIndex)) {
        case TDialectCommand::dkBBox:
          rules.ParamCount = 1;
          break;
        case TDialectCommand::dkDefineColor:
        case TDialectCommand::dkNewExtArrow:
          rules.HaveOptions = false;
          rules.ParamCount = 3;
          break;
        default:
          break;
      }
      break;
    case mftMacros:
      rules.ParamCount = GetMacroParamCount(ordIndex);
      break;
    case mftUserMacros:
      GetUserMacroParams(ordIndex, rules.HaveOptions, rules.ParamCount);
      break;
    case mftIgnored:
      GetIgnoredFunction(ordIndex, rules.HaveOptions, rules.ParamCount);
      break;
    default:
      break;
  }
  return rules;
}

// An unknown name raises nothing here. The reader looks among the text's own definitions only
// after mftUnknown, so a built-in name wins over a definition of the same name.
TMathFunctionType GetFunctionRules(std::u16string_view name, TFunctionRules& rules, int32_t& ordIndex) {
  TMathFunctionType kind = FindMathFunction(name, ordIndex);
  rules = GetKindRules(kind, ordIndex);
  return kind;
}

TTexEnvironment FindTexEnvironment(std::u16string_view name) {
  for (int i = 0; i < kTexEnvironmentNameCount; ++i) {
    if (TexEnvironmentNames[i].Name == name) return TexEnvironmentNames[i].Environment;
  }
  return TTexEnvironment::teUnsupported;
}

// The count includes the environment's name: for \begin{array}{cc} it becomes 2 with one argument
// already read, so {cc} is still taken before the body. A count of 1 starts the body at once.
void GetEnvironmentRules(TTexEnvironment environment, TFunctionRules& rules) {
  using enum TTexEnvironment;
  switch (environment) {
    case teArray:
    case teDArray:
    case teAlignedAt:
    case teSubArray:
      rules.HaveOptions = true;
      rules.ParamCount = 2;
      break;
    case teAlignAt:
      rules.HaveOptions = false;
      rules.ParamCount = 2;
      break;
    default:
      rules.HaveOptions = false;
      rules.ParamCount = 1;
      break;
  }
}

}  // namespace formulant
