// The dialogs of the general actions, each created over the given owner, run through the
// modal runner and released. Each answers whether the user confirmed with OK; on Cancel
// nothing given is changed.
#pragma once

#include "atoms/core/atom_properties.h"
#include "atoms/kinds/rule/rule.h"

class QWidget;

namespace formulant {

class TMathEditControl;

// The font properties of a selection: AInfo in, the dialog's answer out.
bool ExecuteFontPropertiesDialog(QWidget* AOwner, TMathAtomRootPropertiesInfo& AInfo);
// The equation properties of the control; an OK writes the answer into them at once.
bool EditEquationProperties(QWidget* AOwner, TMathEditControl& AControl);
// The size of a rule to insert, captioned "Insert Rule".
bool ExecuteRuleSizeDialog(QWidget* AOwner, bool& AVisible, TRuleSizeRecord& ASize);

}  // namespace formulant
