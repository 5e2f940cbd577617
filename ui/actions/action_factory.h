// How the program's action module finds the class behind each name of its catalogue: every
// family of actions publishes a table of its classes, each with the function that makes one
// owned by the given parent.
#pragma once

#include <QObject>

#include <span>
#include <string_view>

namespace formulant {

class TCustomMathAction;

struct TMathActionFactoryEntry {
  std::u16string_view ClassName;  // as the catalogue names it, e.g. u"TMathActionCut"
  TCustomMathAction* (*Create)(QObject* AOwner);  // the new action belongs to AOwner
};

// The maker of an entry: a new TAction owned by AOwner.
template <class TAction>
TCustomMathAction* MakeMathAction(QObject* AOwner) {
  return new TAction(AOwner);
}

// The entry of an action class under the name it has in the code.
#define FORMULANT_ACTION_ENTRY(C) \
  ::formulant::TMathActionFactoryEntry { u"" #C, &::formulant::MakeMathAction<C> }

// The editing, formatting, inserting, zoom and view actions.
std::span<const TMathActionFactoryEntry> GeneralActionFactories();
// The matrix actions, Insert Matrix among them.
std::span<const TMathActionFactoryEntry> MatrixActionFactories();
// The actions on the kind of the selected atom (scripts, operators, fences, fractions...).
std::span<const TMathActionFactoryEntry> AtomKindActionFactories();
// New, Open, Save, Save As and Export.
std::span<const TMathActionFactoryEntry> FileActionFactories();

}  // namespace formulant
