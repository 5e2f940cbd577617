#include "foundations/tables/math_functions.h"

#include <algorithm>
#include <array>

#include "foundations/text/math_error.h"
#include "foundations/tables/math_tables.h"

namespace formulant {

bool TMathFunctionDictionary::Add(std::u16string_view name, TMathFunctionTypeInfo info) {
  return FItems.try_emplace(std::u16string(name), info).second;
}

TMathFunctionTypeInfo TMathFunctionDictionary::Find(std::u16string_view name) const {
  auto it = FItems.find(name);
  return it == FItems.end() ? TMathFunctionTypeInfo{} : it->second;
}

bool TMathFunctionDictionary::Contains(std::u16string_view name) const { return FItems.find(name) != FItems.end(); }

namespace {

void AddEntry(TMathFunctionDictionary& dictionary, std::u16string_view name, TMathFunctionType kind, int32_t ord) {
  if (!dictionary.Add(name, TMathFunctionTypeInfo::SetValue(kind, ord)))
    throw EMathDebugException(u"Command registered twice: " + std::u16string(name));
}

template <typename Row>
void AddRows(TMathFunctionDictionary& dictionary, const Row* rows, int count, TMathFunctionType kind) {
  for (int i = 0; i < count; ++i) AddEntry(dictionary, rows[i].Entity, kind, i);
}

}  // namespace

void RegisterMathFunctions(TMathFunctionDictionary& dictionary) {
  using enum TMathFunctionType;
  // The table rows join the named commands where their kind stands in the vocabulary.
  for (int i = 0; i < kMathNamedFunctionCount; ++i) {
    const TNamedMathFunction& f = MathNamedFunctions[i];
    bool firstOfKind = i == 0 || MathNamedFunctions[i - 1].FuncType != f.FuncType;
    if (firstOfKind) {
      switch (f.FuncType) {
        case mftPlaceholder:
          AddRows(dictionary, MathEntities, kMathEntityCount, mftEntity);
          AddRows(dictionary, MathClassEntities, kMathClassEntityCount, mftClassEntity);
          break;
        case mftMathAccent:
          AddRows(dictionary, MathAccents, kMathAccentCount, mftAccent);
          break;
        case mftStretchStackEx:
          AddRows(dictionary, MathStretchArrows, kMathStretchArrowCount, mftStretchStack);
          break;
        case mftVerb:
          for (int m = 0; m < kMathMacroCount; ++m) AddEntry(dictionary, MathMacros[m].Name, mftMacros, m);
          break;
        default:
          break;
      }
    }
    AddEntry(dictionary, f.Name, f.FuncType, f.OrdIndex);
  }
  for (int i = 0; i < kMathIgnoredFunctionCount; ++i)
    AddEntry(dictionary, MathIgnoredFunctions[i].Name, mftIgnored, i);
}

TMathFunctionDictionary& MathFunctions() {
  static TMathFunctionDictionary dictionary = [] {
    TMathFunctionDictionary d;
    RegisterMathFunctions(d);
    return d;
  }();
  return dictionary;
}

TMathFunctionType FindMathFunction(std::u16string_view name, int32_t& ordIndex) {
  TMathFunctionTypeInfo info = MathFunctions().Find(name);
  ordIndex = info.OrdIndex;
  return info.FuncType;
}

namespace {

TMathAtomClass FindCharAtomClass(uint32_t code) {
  const TCharClassRange* first = MathCharClassRanges;
  const TCharClassRange* last = MathCharClassRanges + kMathCharClassRangeCount;
  // The first range whose end is at or after the code point.
  auto it = std::lower_bound(first, last, code, [](const TCharClassRange& r, uint32_t c) { return r.Last < c; });
  return it != last && it->First <= code ? it->AtomClass : TMathAtomClass::macOrd;
}

}  // namespace

TMathAtomClass GetCharAtomClass(uint32_t code) {
  // ASCII, most of what formulas hold, from a table made once.
  static const std::array<TMathAtomClass, 128> ascii = [] {
    std::array<TMathAtomClass, 128> classes{};
    for (uint32_t c = 0; c < classes.size(); ++c) classes[c] = FindCharAtomClass(c);
    return classes;
  }();
  return code < ascii.size() ? ascii[code] : FindCharAtomClass(code);
}

}  // namespace formulant
