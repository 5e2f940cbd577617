// The base vocabulary of the pack: styles, variants, classes, layout constants, sizes,
// units, break and fraction kinds. Every enumeration is one byte; ordinals are stored.
#pragma once

#include <cstdint>

#include "foundations/core/flag_set.h"

namespace formulant {

// Names the choices that styles, matrices, units and layout constants are made from, and answers
// simple questions about a style from its ordinal. Member order carries meaning: a plain style is
// even and its cramped partner the next odd number, which ScriptLevel, IsCramped and
// ShiftMathStyle rely on. Inserting a member in the middle would also change what stored ordinals
// mean. The TFlagSet aliases take a member count kept by hand, so a new member needs a larger
// count, or the set silently leaves it out.
enum class TMathStyle : uint8_t {
  msDisplayStyle, msDisplayStyleCramped, msTextStyle, msTextStyleCramped,
  msScriptStyle, msScriptStyleCramped, msScriptScriptStyle, msScriptScriptStyleCramped,
};

// Bold forms have no fixed distance from their plain ones: mvBoldScript is mvScript plus 1, but
// mvBoldFraktur, 7, comes before mvFraktur, 10.
enum class TMathVariant : uint8_t {
  mvDefault, mvDefaultBold, mvNormal, mvBold, mvItalic, mvBoldItalic, mvDoubleStruck,
  mvBoldFraktur, mvScript, mvBoldScript, mvFraktur, mvSansSerif, mvBoldSansSerif,
  mvSansSerifItalic, mvSansSerifBoldItalic, mvMonospace,
};

// macFence, 5, sits between macOpen and macClose, so macClose and macPunct are one above TeX's
// class digits: a closing atom is 5 in TeX and 6 here.
enum class TMathAtomClass : uint8_t {
  macOrd, macOp, macBin, macRel, macOpen, macFence, macClose, macPunct, macInner, macSpace,
};

// Ordinals start at 0 again, so a value must not be cast to TMathConst, where 0 is
// mcAccentBaseHeight.
enum class TMathConst2 : uint8_t {
  mcDisplayOperatorMinHeight, mcRadicalDegreeBottomRaisePercent, mcScriptPercentScaleDown,
  mcScriptScriptPercentScaleDown,
};

// Shares the ms prefix with TMathStyle but not its numbers: msScript is 3, msScriptStyle is 4.
enum class TMathSize : uint8_t {
  msTiny1, msFontScriptScript, msTiny2, msScript, msFontScript, msSmall, msFootnote, msNormal,
  msLarge1, msLarge2, msLarge3, msHuge1, msHuge2, msCustom,
};

enum class TMathOperator : uint8_t {
  moUserDefined, moArcCos, moArcSin, moArcTan, moArg, moArgMin, moArgMax, moCos, moCosH, moCot,
  moCotH, moCsc, moDeg, moDet, moDim, moExp, moGcd, moHom, moInf, moKer, moLg, moLim, moLimInf,
  moLimSup, moInjLim, moProjLim, moLn, moLog, moMax, moMin, moPr, moSec, moSin, moSinH, moSup,
  moTan, moTanH, moTg, moCtg, moSh, moCh, moTh, moCth, moCosec, moArctg, moArcctg, moCotg,
};

enum class TMathLimitsPosition : uint8_t { mlpDefault, mlpAfter, mlpOver };
enum class TMathStretchType : uint8_t { mstDefault, mstStretch, mstNoStretch };

// The mst prefix also marks TMathStretchType; both enumerations are scoped, so the names do not
// clash.
enum class TMathSpaceType : uint8_t {
  mstNormal, mstFigure, mstPunct, mstAlignPoint, mstBreak, mstDisplayBreak, mstSoftBreak, mstCustom,
};

enum class TLineBreakType : uint8_t { lbtAuto, lbtNoBreak, lbtNewLine, lbtSoftBreak };

// Used as a set: the four members together are 0x0F in one byte.
enum class TAutoBreakStyle : uint8_t { absBreakOnBin, absBreakOnRel, absBreakOnChar, absBreakOnSpace };
using TAutoBreakStyles = TFlagSet<TAutoBreakStyle, 4>;

enum class TLineBreakStyle : uint8_t { lbsAuto, lbsBefore, lbsAfter, lbsDuplicate, lbsNone };
enum class TSubtractBreakStyle : uint8_t { sbsDuplicate, sbsPlusBefore, sbsPlusAfter };
enum class TAutoWrapType : uint8_t { awtSmartIndent, awtFixedIndent, awtRightAlign };

// The three stacks repeat the order of the first three fractions, three ordinals further on.
enum class TFractionType : uint8_t {
  ftFraction, ftTinyFraction, ftDisplayFraction, ftStack, ftTinyStack, ftDisplayStack,
  ftSkewedFraction, ftLinearFraction,
};

enum class TBarType : uint8_t { btOverbar, btUnderbar };

// The ordinals are bit positions in TBoxedSides: the four plain sides together are 0x0F, and 13
// members make the set two bytes wide.
enum class TBoxedSide : uint8_t {
  bsLeft, bsRight, bsTop, bsBottom, bsStrikeV, bsStrikeH, bsStrikeBLTR, bsStrikeTLBR, bsArrowBLTR,
  bsCircle, bsRoundBox, bsPhasorAngle, bsLongdiv,
};
using TBoxedSides = TFlagSet<TBoxedSide, 13>;

enum class TDelimiterClass : uint8_t { dcNotDefine, dcLeft, dcMiddle, dcRight };
enum class TDelimiterSizeType : uint8_t { dstNormal, dstStretch, dstMatch, dstCustomSize };
// ScaleByOperatorSize and GetOperatorSizeFactor hold fixed ratios for osLarge1 to osLarge4; with
// osNormal and osCustom they scale by 1.
enum class TOperatorSize : uint8_t { osNormal, osLarge1, osLarge2, osLarge3, osLarge4, osCustom };
enum class TAtomAlign : uint8_t { aaDefault, aaLeft, aaCenter, aaRight };

enum class TPhantomType : uint8_t { ptWidth, ptHeight, ptDepth };
using TPhantomTypes = TFlagSet<TPhantomType, 3>;

enum class TSmashType : uint8_t { stFull, stHeight, stDepth };
enum class TOverlapType : uint8_t { otRight, otCenter, otLeft };
enum class TShiftType : uint8_t { stRaise, stLower };
enum class TMoveType : uint8_t { mtRight, mtLeft, mtUp, mtDown };
enum class TMatrixAlign : uint8_t { maTopRow, maCenter, maBottomRow };
// There are no cramped members, so these are not TMathStyle ordinals: the plain style has twice
// the number, mscScript being 2 and msScriptStyle 4.
enum class TMatrixStyleConversion : uint8_t { mscDisplay, mscText, mscScript, mscScriptScript };
enum class TMatrixLineStyle : uint8_t { mlsNoLine, mlsSolidLine, mlsDashLine, mlsDotLine };

enum class TTexEnvironment : uint8_t {
  teUnsupported, teArray, teDArray, teEquation, teGather, teEqnArray, teSplit, teAlign, teAlignAt,
  teAlignedAt, teMultline, teMatrix, teBMatrix, teBBMatrix, tePMatrix, teVMatrix, teVVMatrix,
  teCases, teDCases, teSmallMatrix, teSubArray,
};

// The mpTeXEnv members follow the order of TTexEnvironment but have none for teEquation: the
// distance is 10 for teArray and teDArray and 9 from teGather on, so a conversion cannot add one
// constant.
enum class TMatrixProducer : uint8_t {
  mpUnknown, mpEdit, mpMathMLMTable, mpOMMLEqArr, mpOMMLM, mpTeXCmdMatrix, mpTeXCmdCase,
  mpTeXCmdEqAlign, mpTeXCmdArray, mpTeXCmdPMatrix, mpTeXCmdCases, mpTeXEnvArray, mpTeXEnvDArray,
  mpTeXEnvGather, mpTeXEnvEqnArray, mpTeXEnvSplit, mpTeXEnvAlign, mpTeXEnvAlignAt,
  mpTeXEnvAlignedAt, mpTeXEnvMultline, mpTeXEnvMatrix, mpTeXEnvBMatix, mpTeXEnvBBMatrix,
  mpTeXEnvPMatrix, mpTeXEnvVMatrix, mpTeXEnvVVMatrix, mpTeXEnvCases, mpTeXEnvDCases,
  mpTeXEnvSmallMatrix, mpTeXEnvSubArray,
};

enum class TSizeDimension : uint8_t {
  sdPoint, sdPica, sdInch, sdBigPoint, sdCentimeter, sdMillimeter, sdDidotPoint, sdCicero,
  sdScaledPoint, sdEx, sdEm, sdMu, sdPixel,
};
using TSizeDimensions = TFlagSet<TSizeDimension, 13>;

enum class TRelativeSize : uint8_t { rsBase, rsWidth, rsHeight, rsDepth, rsTotalHeight };
enum class TMathValueType : uint8_t { mvtExact, mvtIncrement };
// How a control that shows a formula chooses the width its layout may fill: the client
// width, the client width divided by the zoom, no limit, or a width of its own.
enum class TDocumentWidthType : uint8_t { dwtClientWidth, dwtClientWidthZoom, dwtInfinity, dwtCustomSize };

// From mmu1MuSpace, 16, the ordinals encode the number of mu: ordinal minus 15 up to mmu7MuSpace,
// then 22 minus ordinal for the negative ones, so 29 is -7. The first three units match
// TSizeDimension, but 3 is sdBigPoint there and mmuCentimeter here.
enum class TMathMLUnit : uint8_t {
  mmuPoint, mmuPica, mmuInch, mmuCentimeter, mmuMillimeter, mmuEx, mmuEm, mmuPixel, mmuPercent,
  mmuBaseSize, mmuHeight, mmuDepth, mmuWidth, mmuPHeight, mmuPDepth, mmuPWidth, mmu1MuSpace,
  mmu2MuSpace, mmu3MuSpace, mmu4MuSpace, mmu5MuSpace, mmu6MuSpace, mmu7MuSpace, mmuNeg1MuSpace,
  mmuNeg2MuSpace, mmuNeg3MuSpace, mmuNeg4MuSpace, mmuNeg5MuSpace, mmuNeg6MuSpace, mmuNeg7MuSpace,
};

// The layout constants the layouts ask of the equation manager; 0..40 are the font's MATH
// constants of like names, 41..50 the pack's own.
enum class TMathConst : uint8_t {
  mcAccentBaseHeight, mcFlattenedAccentBaseHeight, mcScriptAfterSpace, mcSuperScriptShiftUp,
  mcSuperScriptBaselineDropMax, mcSuperScriptBottomMin, mcSubScriptShiftDown,
  mcSubScriptBaselineDropMin, mcSubscriptTopMax, mcSubSuperScriptGapMin,
  mcSuperScriptBottomMaxWithSubScript, mcUpperLimitBaselineRiseMin, mcUpperLimitGapMin,
  mcLowerLimitBaselineDropMin, mcLowerLimitGapMin, mcAxisHeight, mcFractionNumeratorShiftUp,
  mcFractionNumeratorGapMin, mcFractionDenominatorShiftDown, mcFractionDenominatorGapMin,
  mcFractionRuleThickness, mcSkewedFractionHorizontalGap, mcSkewedFractionVerticalGap,
  mcStackTopShiftUp, mcStackBottomShiftDown, mcStackGapMin, mcRadicalRuleThickness,
  mcRadicalVerticalGap, mcRadicalExtraAscender, mcRadicalKernBeforeDegree,
  mcRadicalKernAfterDegree, mcOverbarVerticalGap, mcOverbarRuleThickness,
  mcOverbarExtraAscender, mcUnderbarVerticalGap, mcUnderbarRuleThickness,
  mcUnderbarExtraAscender, mcStretchStackTopShiftUp, mcStretchStackBottomShiftDown,
  mcStretchStackGapAboveMin, mcStretchStackGapBelowMin, mcMatrixVerticalShift,
  mcMatrixVerticalGapMin, mcMatrixHorzShift, mcMatrixHorzGapMin, mcMatrixVerticalLineGapMin,
  mcMatrixVerticalBetweenLinesGapMin, mcMatrixHorzLineGapMin, mcMatrixHorzBetweenLinesGapMin,
  mcMatrixLineThickness, mcBaseLineHeight,
};
// One more than the ordinal of mcBaseLineHeight, 50. Being above 32, it makes TMathConsts eight
// bytes wide.
inline constexpr int kMathConstCount = 51;
using TMathConsts = TFlagSet<TMathConst, kMathConstCount>;

// Number of members of an enumeration whose last member is given.
template <typename E>
constexpr int EnumCount(E last) {
  // Right for ordinals that run from 0 without gaps: bsLongdiv is 12, so TBoxedSide has 13
  // members.
  return static_cast<int>(last) + 1;
}

// Script level of a style: 0 display/text, 1 script, 2 script-script.
constexpr int ScriptLevel(TMathStyle s) {
  int o = static_cast<int>(s);
  // Display and text share level 0 with four ordinals; the two script levels have two each.
  return o < 4 ? 0 : (o < 6 ? 1 : 2);
}
constexpr bool IsCramped(TMathStyle s) { return (static_cast<int>(s) & 1) != 0; }

// Script level of the first style minus that of the second.
int8_t GetScriptLevelDelta(TMathStyle a, TMathStyle b);
// The style moved by a script-level step; cramped styles stay cramped.
TMathStyle ShiftMathStyle(TMathStyle style, bool toDisplay, int8_t delta);

// Answers a whole number, while GetOperatorSizeFactor gives the same ratio as a fraction, 1.2 for
// osLarge1. A ratio changed in one must change in the other.
int32_t ScaleByOperatorSize(TOperatorSize size, int32_t value);
double GetOperatorSizeFactor(TOperatorSize size);

}  // namespace formulant
