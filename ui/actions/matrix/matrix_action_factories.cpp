// The classes of this family that the action module can make.
#include "ui/actions/action_factory.h"
#include "ui/actions/matrix/insert_matrix_action.h"
#include "ui/actions/matrix/matrix_align_actions.h"
#include "ui/actions/matrix/matrix_delimiter_actions.h"
#include "ui/actions/matrix/matrix_properties_actions.h"
#include "ui/actions/matrix/matrix_row_column_actions.h"

namespace formulant {

namespace {

// One entry for each concrete matrix action, grouped as insertion, whole matrix, rows, columns,
// alignment and delimiters. A new action of this family needs its entry here and its header among
// the includes; the array takes its length from the list, so there is no count to adjust. The
// shared bases stay out: TCustomMathMatrixAction is abstract, and a base such as
// TMathCustomMatrixCellAlignAction needs a string id and alignment values besides the owner, which
// its concrete classes supply as template arguments.
constexpr TMathActionFactoryEntry kMatrix[] = {
    FORMULANT_ACTION_ENTRY(TInsertMatrixMathAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixPlaceholdersAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixPropertiesAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixAddRowAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixAddRowBeforeAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixAddRowAfterAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixAddRowLineAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixAddRowLineBeforeAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixAddRowLineAfterAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixDeleteRowAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixDeleteRowLineBeforeAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixDeleteRowLineAfterAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixAddColumnAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixAddColumnBeforeAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixAddColumnAfterAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixAddColumnLineAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixAddColumnLineBeforeAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixAddColumnLineAfterAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixDeleteColumnAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixDeleteColumnLineBeforeAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixDeleteColumnLineAfterAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixTopVAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixCenterVAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixBottomVAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixLeftDefAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixCenterDefAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixRightDefAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixDefaultColumnAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixLeftColumnAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixCenterColumnAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixRightColumnAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixCellParentAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixCellDefaultAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixCellLeftAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixCellCenterAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixCellRightAlignAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixRemoveLeftDelimAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixRemoveRightDelimAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixAddLeftDelimAction),
    FORMULANT_ACTION_ENTRY(TMathMatrixAddRightDelimAction),
};

}  // namespace

// The span points at the table itself and copies nothing. That is sound because kMatrix has static
// storage and lasts as long as the program; a local array here would leave the caller with a
// dangling view. The table is hidden in the unnamed namespace, so other files reach it through
// this function and see constant entries.
std::span<const TMathActionFactoryEntry> MatrixActionFactories() { return kMatrix; }

}  // namespace formulant
