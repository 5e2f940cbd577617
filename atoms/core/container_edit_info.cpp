/*
 * Translates between the numbers of a container's caret stops and the places they stand for, and
 * finds the stop nearest to a point. Counting, number to place and place to number all walk the
 * parts through ForEachStopPart, so a kind that overrides that one order keeps the three in
 * agreement. Each part numbers its own stops from 0, and the container shifts them by what comes
 * before.
 */
#include "atoms/core/container_edit_info.h"

#include "atoms/core/container_layout.h"
#include "foundations/units/math_round.h"

namespace formulant {

bool TMathContainerEditInfo::ForEachStopPart(TMathPartProc AProc) {
  return FAtom->ForEachChild([&AProc](TMathAtom& AChild) { return AProc(&AChild); });
}

bool TMathContainerEditInfo::VisitParts(std::initializer_list<TMathAtom*> AParts, TMathPartProc AProc) {
  for (TMathAtom* part : AParts)
    if (part && AProc(part)) return true;
  return false;
}

// The result is also the number of the stop after the base. Parts with spans 3 and 2 give 6: stop
// 0 is before the base, 1 to 3 and 4 to 5 lie in the parts, and 6 is after the base.
int32_t TMathContainerEditInfo::CalcBaseStops(bool, const TCustomEquationProperties*) {
  int64_t stops = 1;
  ForEachStopPart([&stops](TMathAtom* APart) {
    stops += APart->GetEditInfo()->Span();
    return false;
  });
  return SaturateToInt32(stops);
}

TStopProperties TMathContainerEditInfo::GetBaseStopProperties(int32_t AValue) {
  TStopProperties result{FAtom, TStopType::stBeforeBase, 0};
  if (AValue <= 0) return result;
  // The answer when no part claims the value, which covers numbers past the end too.
  result.StopType = TStopType::stAfterBase;
  int64_t n = 1;
  ForEachStopPart([&](TMathAtom* APart) {
    TCustomMathEditInfo* info = APart->GetEditInfo();
    // With spans 3 and 2, value 4 is not below 1 + 3, so n becomes 4; it is below 4 + 2, and the
    // second part is asked for its stop 0.
    if (AValue < n + info->Span()) {
      result = info->GetStopProperties(static_cast<int32_t>(AValue - n));
      return true;
    }
    n += info->Span();
    return false;
  });
  return result;
}

// The reverse of GetBaseStopProperties: stop 1 of the second part gives 1 + 3 + 1 = 5. When no
// part claims the stop, the sum of all spans remains, which is the stop after the base.
int32_t TMathContainerEditInfo::GetBaseStopValue(const TStopProperties& AStop) {
  if (AStop.Atom == FAtom && AStop.StartBase()) return 0;
  int64_t n = 1;
  ForEachStopPart([&](TMathAtom* APart) {
    TCustomMathEditInfo* info = APart->GetEditInfo();
    if (APart->IsOwner(AStop.Atom)) {
      n += info->GetStopValue(AStop);
      return true;
    }
    n += info->Span();
    return false;
  });
  return SaturateToInt32(n);
}

void TMathContainerEditInfo::GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance,
                                            bool AIncludeAfterItem, bool AWithScripts, bool AIntoChildren) {
  TCustomMathEditInfo::GetNearestStop(AX, AY, AStop, ADistance, AIncludeAfterItem, AWithScripts, AIntoChildren);
  const bool edgesOnly = !AIntoChildren && PartsAreItems();
  ForEachStopPart([&](TMathAtom* APart) {
    if (edgesOnly)
      container::TakeNearerEdgeStop(APart, AX, AStop, ADistance);
    else
      container::TakeNearerStop(APart, AX, AY, true, true, AIntoChildren, AStop, ADistance);
    // Goes on through all the parts; on equal distances the earlier stop stays.
    return false;
  });
}

void TMathContainerEditInfo::Clear() {
  TCustomMathEditInfo::Clear();
  ForEachStopPart([](TMathAtom* APart) {
    APart->GetEditInfo()->Clear();
    return false;
  });
}

// ---- TMathStackedEditInfo ----

bool TMathStackedEditInfo::ForEachStopPart(TMathPartProc AProc) {
  // This order sets the numbering: with spans 2, 1 and 3 the middle has stops 1 to 2, the under
  // part 3 and the over part 4 to 6.
  return VisitParts({MiddlePart(), UnderPart(), OverPart()}, AProc);
}

void TMathStackedEditInfo::GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance,
                                          bool AIncludeAfterItem, bool AWithScripts, bool AIntoChildren) {
  // Calls past TMathContainerEditInfo, whose search would offer the stops of every part and not
  // just the one at AY.
  TCustomMathEditInfo::GetNearestStop(AX, AY, AStop, ADistance, AIncludeAfterItem, AWithScripts, AIntoChildren);
  container::TakeNearerStop(PartAt(AY), AX, AY, true, true, AIntoChildren, AStop, ADistance);
}

bool TMathStackedEditInfo::GetChildStopVert(bool AUp, int32_t AX, TStopProperties& AStop, TMathAtom* AChild,
                                            int32_t AY) {
  // The general move is tried only when there is no part to go to, as for up from the over part.
  return container::StackedPartStopVert(AUp, AX, AY, AChild, OverPart(), MiddlePart(), UnderPart(), false, AStop) ||
         TMathContainerEditInfo::GetChildStopVert(AUp, AX, AStop, AChild, AY);
}

}  // namespace formulant
