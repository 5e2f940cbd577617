// The classes of this family that the action module can make.
#include "ui/actions/action_factory.h"

namespace formulant {

std::span<const TMathActionFactoryEntry> AtomKindActionFactories() { return {}; }

}  // namespace formulant
