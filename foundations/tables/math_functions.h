// The command dictionary: every LaTeX command the pack understands, by its name without the
// backslash (case-sensitive), mapped to its kind and an ordinal whose meaning depends on the
// kind. Also the TeX atom class of the characters that are not ordinary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "foundations/core/math_base.h"

namespace formulant {

enum class TMathFunctionType : uint8_t {
  mftStyleChange, mftSetTextStyle, mftWriteStyle, mftFontname, mftMathSize, mftMathSizeEx,
  mftColor, mftPageColor, mftLineColor, mftAlign, mftSciptsAlign, mftEntity, mftClassEntity,
  mftPlaceholder, mftClassEntities, mftSizeEntity, mftRelativeEntity, mftCode, mftLimitsPos,
  mftStretch, mftOperator, mftSpace, mftBreakSpace, mftKern, mftRaiseLower, mftMove,
  mftDelimiter, mftMarchDelimiter, mftLargeDelimiter, mftLargeDelimiterEx, mftBreakProp,
  mftPreScript, mftHRef, mftStatusLine, mftTooltip, mftFrac, mftInfixFunc, mftCommonFrac,
  mftSqrt, mftSqrtShift, mftSqrtShiftEx, mftBar, mftBoxed, mftCancel, mftAccent,
  mftMathAccent, mftStretchStack, mftStretchStackEx, mftSet, mftSetEx, mftRule, mftAdvRule,
  mftPaddedBox, mftPhantom, mftSmash, mftVCenter, mftOverlap, mftMatrix, mftEnvBegin,
  mftEnvEnd, mftCaretReturn, mftMatrixProps, mftMatrixSpacing, mftMatrixStyle, mftMatrixLine,
  mftMatrixLineEx, mftColumnLine, mftMatrixShove, mftMathChoice, mftMatrixHolders, mftMatrixLineColor,
  mftToggle,
  mftEndToggle, mftFenced, mftEndFenced, mftEnclose, mftMacros, mftUserMacros, mftVerb, mftIgnored,
  mftUnknown,
};
inline constexpr int kMathFunctionTypeCount = 81;

// A set of command kinds (81 members, wider than TFlagSet holds).
class TMathFunctionTypes {
 public:
  constexpr TMathFunctionTypes() = default;
  constexpr TMathFunctionTypes(std::initializer_list<TMathFunctionType> members) {
    for (TMathFunctionType m : members) Include(m);
  }
  constexpr bool Contains(TMathFunctionType m) const {
    unsigned i = static_cast<unsigned>(m);
    return i < kMathFunctionTypeCount && ((FWords[i / 64] >> (i % 64)) & 1u) != 0;
  }
  constexpr void Include(TMathFunctionType m) {
    unsigned i = static_cast<unsigned>(m);
    if (i < kMathFunctionTypeCount) FWords[i / 64] |= uint64_t{1} << (i % 64);
  }
  constexpr void Exclude(TMathFunctionType m) {
    unsigned i = static_cast<unsigned>(m);
    if (i < kMathFunctionTypeCount) FWords[i / 64] &= ~(uint64_t{1} << (i % 64));
  }
  constexpr bool Empty() const { return FWords[0] == 0 && FWords[1] == 0; }
  constexpr TMathFunctionTypes operator|(TMathFunctionTypes o) const {
    TMathFunctionTypes r;
    r.FWords[0] = FWords[0] | o.FWords[0];
    r.FWords[1] = FWords[1] | o.FWords[1];
    return r;
  }
  constexpr bool operator==(const TMathFunctionTypes&) const = default;

 private:
  uint64_t FWords[2] = {0, 0};
};

// The value of a dictionary entry.
struct TMathFunctionTypeInfo {
  TMathFunctionType FuncType = TMathFunctionType::mftUnknown;
  int32_t OrdIndex = -1;

  static constexpr TMathFunctionTypeInfo SetValue(TMathFunctionType func, int32_t ord) { return {func, ord}; }
  constexpr bool operator==(const TMathFunctionTypeInfo&) const = default;
};

// A command that is not a row of one of the symbol tables.
struct TNamedMathFunction {
  std::u16string_view Name;
  TMathFunctionType FuncType;
  int32_t OrdIndex;
};
inline constexpr int kMathNamedFunctionCount = 411;
extern const TNamedMathFunction MathNamedFunctions[];  // in registration order

// A dictionary from command name to kind and ordinal; refuses a name it already holds.
// Open addressing over the names' hashes: a look-up (one per command read) hashes the name
// once and compares it with the one entry whose hash matches, without allocating.
class TMathFunctionDictionary {
 public:
  // False (and nothing changes) when the name is already there.
  bool Add(std::u16string_view name, TMathFunctionTypeInfo info);
  // The entry, or mftUnknown with -1.
  TMathFunctionTypeInfo Find(std::u16string_view name) const;
  bool Contains(std::u16string_view name) const;
  size_t Count() const { return FCount; }

 private:
  struct TSlot {
    uint64_t Hash = 0;
    int32_t Name = -1;    // offset of the name in FNames; -1 for a free slot
    int32_t Length = 0;   // of the name, in units
    TMathFunctionTypeInfo Info;
  };
  static uint64_t HashOf(std::u16string_view name);
  std::u16string_view NameOf(const TSlot& slot) const {
    return std::u16string_view(FNames).substr(static_cast<size_t>(slot.Name), static_cast<size_t>(slot.Length));
  }
  // The slot holding the name, or the free slot where it would go.
  size_t SlotOf(std::u16string_view name, uint64_t hash) const;
  void Grow();

  std::vector<TSlot> FSlots;
  // Every name, one after the other (close together for the look-ups' sake).
  std::u16string FNames;
  size_t FCount = 0;
};

// Adds the named commands and the rows of the six name tables (entities, class entities,
// accents, extensible arrows, macros, ignored commands; ordinal = row index) in registration
// order. Raises EMathDebugException when a name is already in the dictionary.
void RegisterMathFunctions(TMathFunctionDictionary& dictionary);

// The program-wide command dictionary, created and filled on first use. Only user-macro
// registration adds to it afterwards (main thread).
TMathFunctionDictionary& MathFunctions();

// Kind and ordinal of a command name (without the backslash); mftUnknown and -1 when absent.
TMathFunctionType FindMathFunction(std::u16string_view name, int32_t& ordIndex);

// The TeX atom class of a character; macOrd for every character not in the class table.
TMathAtomClass GetCharAtomClass(uint32_t code);

}  // namespace formulant
