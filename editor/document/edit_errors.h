// The editing document's refusals: EMathEditException with the editor's fixed texts.
#pragma once

#include "foundations/text/math_error.h"

namespace formulant {

// The caret stands where new atoms cannot go.
[[noreturn]] inline void RaiseCanNotInsertAtoms() {
  throw EMathEditException(u"Can not insert atoms at following position");
}

// The document is in a custom input mode that is not registered.
[[noreturn]] inline void RaiseInvalidInputMode() { throw EMathEditException(u"Invalid input mode"); }

}  // namespace formulant
