// The classes of this family that the action module can make.
#include "ui/actions/action_factory.h"
#include "ui/actions/general/edit_actions.h"
#include "ui/actions/general/formatting_actions.h"
#include "ui/actions/general/color_apply_actions.h"
#include "ui/actions/general/input_panel_action.h"
#include "ui/actions/general/insert_rule_action.h"
#include "ui/actions/general/insert_space_actions.h"
#include "ui/actions/general/insert_symbol_action.h"
#include "ui/actions/general/variant_actions.h"
#include "ui/actions/general/view_actions.h"
#include "ui/actions/general/zoom_action.h"

namespace formulant {

namespace {

// One entry for each concrete action class of the family. The classes must be complete types here,
// which is why the header of each group is included above. Shared bases such as
// TCustomMathVariantAction and TCustomSpaceInsertMathAction have no entry: their constructors also
// need a caption id and a variant or space type, which the listed classes already fix.
// TInsertSoftBreakMathAction, for example, binds kStrInsertSoftBreak and mstSoftBreak, so an owner
// is all that is left to give. A new action of this family needs its header included and a line
// here, or a lookup through this table will not find it.
constexpr TMathActionFactoryEntry kGeneral[] = {
    FORMULANT_ACTION_ENTRY(TMathActionCut),
    FORMULANT_ACTION_ENTRY(TMathActionCopy),
    FORMULANT_ACTION_ENTRY(TMathActionPaste),
    FORMULANT_ACTION_ENTRY(TMathActionPasteAsText),
    FORMULANT_ACTION_ENTRY(TMathActionDelete),
    FORMULANT_ACTION_ENTRY(TMathActionUndo),
    FORMULANT_ACTION_ENTRY(TMathActionRedo),
    FORMULANT_ACTION_ENTRY(TMathActionSelectAll),
    FORMULANT_ACTION_ENTRY(TMathActionGroup),
    FORMULANT_ACTION_ENTRY(TMathActionUngroup),
    FORMULANT_ACTION_ENTRY(TMathActionInputPanel),
    FORMULANT_ACTION_ENTRY(TMathZoomAction),
    FORMULANT_ACTION_ENTRY(TMathInlineViewStyleAction),
    FORMULANT_ACTION_ENTRY(TMathDisplayViewStyleAction),
    FORMULANT_ACTION_ENTRY(TMathNonPrintingSymbolsAction),
    FORMULANT_ACTION_ENTRY(TMathEquationPropertiesAction),
    FORMULANT_ACTION_ENTRY(TDefaultMathVariantAction),
    FORMULANT_ACTION_ENTRY(TDefaultBoldMathVariantAction),
    FORMULANT_ACTION_ENTRY(TNormalMathVariantAction),
    FORMULANT_ACTION_ENTRY(TBoldMathVariantAction),
    FORMULANT_ACTION_ENTRY(TItalicMathVariantAction),
    FORMULANT_ACTION_ENTRY(TBoldItalicMathVariantAction),
    FORMULANT_ACTION_ENTRY(TDoubleStruckMathVariantAction),
    FORMULANT_ACTION_ENTRY(TFrakturMathVariantAction),
    FORMULANT_ACTION_ENTRY(TBoldFrakturMathVariantAction),
    FORMULANT_ACTION_ENTRY(TScriptMathVariantAction),
    FORMULANT_ACTION_ENTRY(TBoldScriptMathVariantAction),
    FORMULANT_ACTION_ENTRY(TSansSerifMathVariantAction),
    FORMULANT_ACTION_ENTRY(TSansSerifBoldMathVariantAction),
    FORMULANT_ACTION_ENTRY(TSansSerifItalicMathVariantAction),
    FORMULANT_ACTION_ENTRY(TSansSerifBoldItalicMathVariantAction),
    FORMULANT_ACTION_ENTRY(TMonospaceMathVariantAction),
    FORMULANT_ACTION_ENTRY(TBoldMathAction),
    FORMULANT_ACTION_ENTRY(TItalicMathAction),
    FORMULANT_ACTION_ENTRY(TMathFontColorAction),
    FORMULANT_ACTION_ENTRY(TMathFontHyperlinkColorAction),
    FORMULANT_ACTION_ENTRY(TMathBackgroundColorAction),
    FORMULANT_ACTION_ENTRY(TMathFontPropertiesAction),
    FORMULANT_ACTION_ENTRY(TMathClearFormattingAction),
    FORMULANT_ACTION_ENTRY(TInsertNormSpaceMathAction),
    FORMULANT_ACTION_ENTRY(TInsertFigureSpaceMathAction),
    FORMULANT_ACTION_ENTRY(TInsertPunctSpaceMathAction),
    FORMULANT_ACTION_ENTRY(TInsertAlignPointMathAction),
    FORMULANT_ACTION_ENTRY(TInsertBreakMathAction),
    FORMULANT_ACTION_ENTRY(TInsertDisplayBreakMathAction),
    FORMULANT_ACTION_ENTRY(TInsertSoftBreakMathAction),
    FORMULANT_ACTION_ENTRY(TInsertCustomSpaceMathAction),
    FORMULANT_ACTION_ENTRY(TInsertSymbolMathAction),
    FORMULANT_ACTION_ENTRY(TInsertRuleMathAction),
};

}  // namespace

// Hands out a view of the table, not a copy. The table is a compile-time constant with static
// storage, so the span stays valid for the whole run and can be read even while other globals are
// being constructed. Its length comes from the array type, so adding an entry needs no count
// changed here.
std::span<const TMathActionFactoryEntry> GeneralActionFactories() { return kGeneral; }

}  // namespace formulant
