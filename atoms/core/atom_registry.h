// The registry of atom classes by their stream tag. Each kind registers its tag and factory
// from its own file through a registration function; RegisterAtomClasses calls them all in
// table order, on first use of the registry, so nothing depends on static initialisation.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace formulant {

class TMathAtom;

// Creates a new default atom of a kind with the given owner (the virtual constructor).
using TMathAtomFactory = std::unique_ptr<TMathAtom> (*)(TMathAtom* AOwner);

struct TMathClassInfo {
  std::u16string Tag;  // three lower-case letters
  TMathAtomFactory Create = nullptr;
};

// A class reference: an entry of the registry (entries live as long as the program).
using TMathClass = const TMathClassInfo*;

// Registers every atom class the native stream may name, in table order; runs once.
void RegisterAtomClasses();

// Adds a class. The tag must be three ASCII letters (stored in lower case); registering the
// same tag and factory again does nothing, another factory under a known tag raises
// EMathDebugException.
TMathClass RegisterAtomClass(std::u16string_view ATag, TMathAtomFactory AFactory);

// The first registered class whose tag equals ATag without regard to the case of ASCII
// letters; nullptr when none does. Never raises.
TMathClass FindAtomClassByTag(std::u16string_view ATag);

// The registered classes in registration order.
const std::deque<TMathClassInfo>& GetAtomClasses();

// Each kind's registration function, listed here as kinds land. They are called only from
// RegisterAtomClasses.
void RegisterMathAtomClass();
void RegisterMathNumberAtomClass();
void RegisterMathOrdinaryAtomClass();
void RegisterMathAlphaAtomClass();
void RegisterMathPlaceholderAtomClass();
void RegisterMathOperatorAtomClass();
void RegisterMathFunctionAtomClass();
void RegisterMathFuncOpAtomClass();
void RegisterMathBigOpAtomClass();
void RegisterMathTextAtomClass();
void RegisterMathSpaceAtomClass();
void RegisterMathKernAtomClass();
void RegisterMathAtomListClass();
void RegisterMathFencedAtomClass();
void RegisterMathFracAtomClass();
void RegisterMathSqrtAtomClass();
void RegisterMathBaseAtomClass();
void RegisterMathChoiceAtomClass();
void RegisterMathToggleAtomClass();
void RegisterMathRuleAtomClass();
void RegisterMathBarAtomClass();
void RegisterMathBoxedAtomClass();
void RegisterMathAccentAtomClass();
void RegisterMathStretchStackAtomClass();
void RegisterMathSetAtomClass();
// Special class, phantom, smash, vertical centre and overlap.
void RegisterMathClassAtomClasses();
// Raise or lower, move and resize.
void RegisterMathShiftAtomClasses();
void RegisterMathMatrixAtomClass();

}  // namespace formulant
