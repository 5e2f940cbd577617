// The classes of this family that the action module can make.
#include "ui/actions/action_factory.h"
#include "ui/actions/matrix/insert_matrix_action.h"
#include "ui/actions/matrix/matrix_align_actions.h"
#include "ui/actions/matrix/matrix_delimiter_actions.h"
#include "ui/actions/matrix/matrix_properties_actions.h"
#include "ui/actions/matrix/matrix_row_column_actions.h"

namespace formulant {

namespace {

template <class T>
TCustomMathAction* Make(QObject* AOwner) {
  return new T(AOwner);
}

constexpr TMathActionFactoryEntry kMatrix[] = {
    {u"TInsertMatrixMathAction", Make<TInsertMatrixMathAction>},
    {u"TMathMatrixPlaceholdersAction", Make<TMathMatrixPlaceholdersAction>},
    {u"TMathMatrixPropertiesAction", Make<TMathMatrixPropertiesAction>},
    {u"TMathMatrixAddRowAction", Make<TMathMatrixAddRowAction>},
    {u"TMathMatrixAddRowBeforeAction", Make<TMathMatrixAddRowBeforeAction>},
    {u"TMathMatrixAddRowAfterAction", Make<TMathMatrixAddRowAfterAction>},
    {u"TMathMatrixAddRowLineAction", Make<TMathMatrixAddRowLineAction>},
    {u"TMathMatrixAddRowLineBeforeAction", Make<TMathMatrixAddRowLineBeforeAction>},
    {u"TMathMatrixAddRowLineAfterAction", Make<TMathMatrixAddRowLineAfterAction>},
    {u"TMathMatrixDeleteRowAction", Make<TMathMatrixDeleteRowAction>},
    {u"TMathMatrixDeleteRowLineBeforeAction", Make<TMathMatrixDeleteRowLineBeforeAction>},
    {u"TMathMatrixDeleteRowLineAfterAction", Make<TMathMatrixDeleteRowLineAfterAction>},
    {u"TMathMatrixAddColumnAction", Make<TMathMatrixAddColumnAction>},
    {u"TMathMatrixAddColumnBeforeAction", Make<TMathMatrixAddColumnBeforeAction>},
    {u"TMathMatrixAddColumnAfterAction", Make<TMathMatrixAddColumnAfterAction>},
    {u"TMathMatrixAddColumnLineAction", Make<TMathMatrixAddColumnLineAction>},
    {u"TMathMatrixAddColumnLineBeforeAction", Make<TMathMatrixAddColumnLineBeforeAction>},
    {u"TMathMatrixAddColumnLineAfterAction", Make<TMathMatrixAddColumnLineAfterAction>},
    {u"TMathMatrixDeleteColumnAction", Make<TMathMatrixDeleteColumnAction>},
    {u"TMathMatrixDeleteColumnLineBeforeAction", Make<TMathMatrixDeleteColumnLineBeforeAction>},
    {u"TMathMatrixDeleteColumnLineAfterAction", Make<TMathMatrixDeleteColumnLineAfterAction>},
    {u"TMathMatrixTopVAlignAction", Make<TMathMatrixTopVAlignAction>},
    {u"TMathMatrixCenterVAlignAction", Make<TMathMatrixCenterVAlignAction>},
    {u"TMathMatrixBottomVAlignAction", Make<TMathMatrixBottomVAlignAction>},
    {u"TMathMatrixLeftDefAlignAction", Make<TMathMatrixLeftDefAlignAction>},
    {u"TMathMatrixCenterDefAlignAction", Make<TMathMatrixCenterDefAlignAction>},
    {u"TMathMatrixRightDefAlignAction", Make<TMathMatrixRightDefAlignAction>},
    {u"TMathMatrixDefaultColumnAlignAction", Make<TMathMatrixDefaultColumnAlignAction>},
    {u"TMathMatrixLeftColumnAlignAction", Make<TMathMatrixLeftColumnAlignAction>},
    {u"TMathMatrixCenterColumnAlignAction", Make<TMathMatrixCenterColumnAlignAction>},
    {u"TMathMatrixRightColumnAlignAction", Make<TMathMatrixRightColumnAlignAction>},
    {u"TMathMatrixCellParentAlignAction", Make<TMathMatrixCellParentAlignAction>},
    {u"TMathMatrixCellDefaultAlignAction", Make<TMathMatrixCellDefaultAlignAction>},
    {u"TMathMatrixCellLeftAlignAction", Make<TMathMatrixCellLeftAlignAction>},
    {u"TMathMatrixCellCenterAlignAction", Make<TMathMatrixCellCenterAlignAction>},
    {u"TMathMatrixCellRightAlignAction", Make<TMathMatrixCellRightAlignAction>},
    {u"TMathMatrixRemoveLeftDelimAction", Make<TMathMatrixRemoveLeftDelimAction>},
    {u"TMathMatrixRemoveRightDelimAction", Make<TMathMatrixRemoveRightDelimAction>},
    {u"TMathMatrixAddLeftDelimAction", Make<TMathMatrixAddLeftDelimAction>},
    {u"TMathMatrixAddRightDelimAction", Make<TMathMatrixAddRightDelimAction>},
};

}  // namespace

std::span<const TMathActionFactoryEntry> MatrixActionFactories() { return kMatrix; }

}  // namespace formulant
