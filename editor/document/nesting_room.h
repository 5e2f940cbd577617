// The room the native stream leaves below an atom of the editing document's tree: the
// measure the recording primitives take before they put atoms into the tree or move atoms
// of it one level deeper (TMathEditDocument::RefuseNestingPast).
#pragma once

#include <cstdint>

namespace formulant {

class TMathAtom;

// The levels below AAtom in its scripts whose slots are in AScriptSlots (the bits of
// TMathAtom::SetScriptsFrom), and with AWithRest also in its tooltip's formula and its
// children: 0 when there is nothing there.
int32_t NestingBelow(TMathAtom& AAtom, uint8_t AScriptSlots, bool AWithRest);

}  // namespace formulant
