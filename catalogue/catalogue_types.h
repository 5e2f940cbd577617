// The enumerations and the group record shared by both forms of the symbol and expression
// catalogue (Quillet's, keyed by string numbers, and Glimmet's, with English texts).
#pragma once

#include <array>
#include <cstdint>

#include "foundations/core/flag_set.h"

namespace formulant {

// The symbol categories, in display order of the category boxes.
enum class TMathSymbolType : uint8_t {
  mstBasic,
  mstGreekLower,
  mstGreekUpper,
  mstLetterLike,
  mstBinaryOperators,
  mstRelationOperators,
  mstNaryOperators,
  mstAdvBinaryOperators,
  mstAdvRelationOperators,
  mstArrows,
  mstNegativeRelations,
  mstScripts,
  mstFrankturs,
  mstDoubleStruck,
  mstGeometry
};
inline constexpr int kMathSymbolTypeCount = 15;
using TMathSymbolTypes = TFlagSet<TMathSymbolType, kMathSymbolTypeCount>;

// Quillet's coarser level over the symbol categories (one filter covers one or more).
enum class TMathSymbolFilter : uint8_t {
  msfBasic,
  msfGreek,
  msfLetterLike,
  msfOperators,
  msfArrows,
  msfNegativeRelations,
  msfScripts,
  msfGeometry
};
inline constexpr int kMathSymbolFilterCount = 8;

// The expression categories, in display order of the category boxes.
enum class TMathExpressionType : uint8_t {
  metFraction,
  metCommonFraction,
  metScript,
  metCommonScript,
  metRadical,
  metCommonRadical,
  metIntegral,
  metContourIntegral,
  metDifferential,
  metSumms,
  metProds,
  metUnions,
  metOtherLarge,
  metCommonLarge,
  metBracket,
  metBracketWithSeparator,
  metSingleBracket,
  metCaseAndStack,
  metCommonBracket,
  metTrigFunction,
  metInvFunction,
  metHyperFunction,
  metInvHyperFunction,
  metCommonFunction,
  metAccent,
  metBoxed,
  metOverUnderbar,
  metCommonAccent,
  metLimitAndLog,
  metCommonLimitAndLog,
  metOperatorBasic,
  metOperatorStruct,
  metCommonOperator,
  metEmptyMatrix,
  metDots,
  metIndentityMatrix,
  metMatrixWithBrackets,
  metSparseMatrix
};
inline constexpr int kMathExpressionTypeCount = 38;
using TMathExpressionTypes = TFlagSet<TMathExpressionType, kMathExpressionTypeCount>;

// Quillet's coarser level over the expression categories.
enum class TMathExpressionFilterType : uint8_t {
  meftFraction,
  meftScripts,
  meftRadical,
  meftIntegral,
  meftLargeOperator,
  meftBrackets,
  meftFunctions,
  meftAccents,
  meftLimitLog,
  meftOperator,
  meftMatrix
};
inline constexpr int kMathExpressionFilterCount = 11;

// The size class of a template's picture cell.
enum class TMathExpressionImageSize : uint8_t {
  meizNormal,
  meizNormalMedium,
  meizNormalWide,
  meizNormalSuperWide,
  meizSmall,
  meizSmallWide
};

inline constexpr int kMathSymbolCount = 528;
inline constexpr int kMathExpressionCount = 223;
inline constexpr int kMathSymbolGroupSize = 74;

// The members of one symbol category: the 1-based numbers of the symbol records in display
// order, -1 in every place after the last. Filter is Quillet's TMathSymbolFilter of the
// category in Quillet's table and the category's own ordinal in Glimmet's.
struct TMathSymbolGroupRecord {
  int32_t Filter;
  std::array<int32_t, kMathSymbolGroupSize> Symbols;
};

}  // namespace formulant
