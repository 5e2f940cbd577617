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

template <class T>
TCustomMathAction* Make(QObject* AOwner) {
  return new T(AOwner);
}

constexpr TMathActionFactoryEntry kGeneral[] = {
    {u"TMathActionCut", Make<TMathActionCut>},
    {u"TMathActionCopy", Make<TMathActionCopy>},
    {u"TMathActionPaste", Make<TMathActionPaste>},
    {u"TMathActionPasteAsText", Make<TMathActionPasteAsText>},
    {u"TMathActionDelete", Make<TMathActionDelete>},
    {u"TMathActionUndo", Make<TMathActionUndo>},
    {u"TMathActionRedo", Make<TMathActionRedo>},
    {u"TMathActionSelectAll", Make<TMathActionSelectAll>},
    {u"TMathActionGroup", Make<TMathActionGroup>},
    {u"TMathActionUngroup", Make<TMathActionUngroup>},
    {u"TMathActionInputPanel", Make<TMathActionInputPanel>},
    {u"TMathZoomAction", Make<TMathZoomAction>},
    {u"TMathInlineViewStyleAction", Make<TMathInlineViewStyleAction>},
    {u"TMathDisplayViewStyleAction", Make<TMathDisplayViewStyleAction>},
    {u"TMathNonPrintingSymbolsAction", Make<TMathNonPrintingSymbolsAction>},
    {u"TMathEquationPropertiesAction", Make<TMathEquationPropertiesAction>},
    {u"TDefaultMathVariantAction", Make<TDefaultMathVariantAction>},
    {u"TDefaultBoldMathVariantAction", Make<TDefaultBoldMathVariantAction>},
    {u"TNormalMathVariantAction", Make<TNormalMathVariantAction>},
    {u"TBoldMathVariantAction", Make<TBoldMathVariantAction>},
    {u"TItalicMathVariantAction", Make<TItalicMathVariantAction>},
    {u"TBoldItalicMathVariantAction", Make<TBoldItalicMathVariantAction>},
    {u"TDoubleStruckMathVariantAction", Make<TDoubleStruckMathVariantAction>},
    {u"TFrakturMathVariantAction", Make<TFrakturMathVariantAction>},
    {u"TBoldFrakturMathVariantAction", Make<TBoldFrakturMathVariantAction>},
    {u"TScriptMathVariantAction", Make<TScriptMathVariantAction>},
    {u"TBoldScriptMathVariantAction", Make<TBoldScriptMathVariantAction>},
    {u"TSansSerifMathVariantAction", Make<TSansSerifMathVariantAction>},
    {u"TSansSerifBoldMathVariantAction", Make<TSansSerifBoldMathVariantAction>},
    {u"TSansSerifItalicMathVariantAction", Make<TSansSerifItalicMathVariantAction>},
    {u"TSansSerifBoldItalicMathVariantAction", Make<TSansSerifBoldItalicMathVariantAction>},
    {u"TMonospaceMathVariantAction", Make<TMonospaceMathVariantAction>},
    {u"TBoldMathAction", Make<TBoldMathAction>},
    {u"TItalicMathAction", Make<TItalicMathAction>},
    {u"TMathFontColorAction", Make<TMathFontColorAction>},
    {u"TMathFontHyperlinkColorAction", Make<TMathFontHyperlinkColorAction>},
    {u"TMathBackgroundColorAction", Make<TMathBackgroundColorAction>},
    {u"TMathFontPropertiesAction", Make<TMathFontPropertiesAction>},
    {u"TMathClearFormattingAction", Make<TMathClearFormattingAction>},
    {u"TInsertNormSpaceMathAction", Make<TInsertNormSpaceMathAction>},
    {u"TInsertFigureSpaceMathAction", Make<TInsertFigureSpaceMathAction>},
    {u"TInsertPunctSpaceMathAction", Make<TInsertPunctSpaceMathAction>},
    {u"TInsertAlignPointMathAction", Make<TInsertAlignPointMathAction>},
    {u"TInsertBreakMathAction", Make<TInsertBreakMathAction>},
    {u"TInsertDisplayBreakMathAction", Make<TInsertDisplayBreakMathAction>},
    {u"TInsertSoftBreakMathAction", Make<TInsertSoftBreakMathAction>},
    {u"TInsertCustomSpaceMathAction", Make<TInsertCustomSpaceMathAction>},
    {u"TInsertSymbolMathAction", Make<TInsertSymbolMathAction>},
    {u"TInsertRuleMathAction", Make<TInsertRuleMathAction>},
};

}  // namespace

std::span<const TMathActionFactoryEntry> GeneralActionFactories() { return kGeneral; }

}  // namespace formulant
