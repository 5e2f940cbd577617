// The infix commands of the LaTeX reader (\over, \choose, \root ... \of and their kin): their
// kinds, numbered as the command dictionary numbers them, and what each asks of the reader.
#pragma once

#include <cstdint>

namespace formulant {

enum class TInfixKind : int32_t {
  ikAbove, ikAboveWithDelims, ikAtop, ikAtopWithDelims, ikOver, ikOverWithDelims, ikChoose, ikBrace, ikBrack,
  ikBuildRel, ikRoot, ikOf,
};

// The kind of an infix command from its dictionary ordinal.
constexpr TInfixKind InfixKindOf(int32_t ordinal) { return static_cast<TInfixKind>(ordinal); }

// \abovewithdelims, \atopwithdelims and \overwithdelims: two delimiters follow the name.
constexpr bool ReadsInfixDelimiters(TInfixKind kind) {
  using enum TInfixKind;
  return kind == ikAboveWithDelims || kind == ikAtopWithDelims || kind == ikOverWithDelims;
}

// \above and \abovewithdelims: a rule thickness follows the name (and the delimiters).
constexpr bool ReadsInfixThickness(TInfixKind kind) {
  using enum TInfixKind;
  return kind == ikAbove || kind == ikAboveWithDelims;
}

// \over and \overwithdelims: a fraction with the default rule.
constexpr bool DrawsDefaultRule(TInfixKind kind) {
  using enum TInfixKind;
  return kind == ikOver || kind == ikOverWithDelims;
}

// \root ... \of and \buildrel ... \over: two commands around the first part.
constexpr bool IsInfixPair(TInfixKind kind) {
  using enum TInfixKind;
  return kind == ikRoot || kind == ikBuildRel;
}

// The command that closes the first part of a pair.
constexpr TInfixKind InfixPartner(TInfixKind kind) {
  using enum TInfixKind;
  return kind == ikRoot ? ikOf : ikOver;
}

}  // namespace formulant
