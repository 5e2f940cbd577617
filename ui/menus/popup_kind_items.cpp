// The popup menu's items for the kind of the atom around the caret: one row per kind, the
// first row whose kind the atom is (descendants included) gives the items; an atom of none of
// them has scripts and gets the script items.
#include <functional>
#include <span>

#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/choice/choice.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "atoms/kinds/toggle/toggle.h"
#include "localization/math_string_names.h"
#include "ui/menus/popup_menu_helper.h"

namespace formulant {

namespace {

using THelper = TMathPopupMenuHelper;

// One row of the table. IsKind is a plain function pointer, which Is<T> and a lambda without
// captures both fit; AddItems is a std::function because Items and TypedItems return lambdas that
// carry their own name lists.
struct TKindItems {
  bool (*IsKind)(const TMathAtom& AAtom);
  std::function<void(THelper& H, TMathAtom& AAtom, TPoint P)> AddItems;
};

// Casting a pointer makes a mismatch come back as null, where a reference cast would throw.
template <class T>
bool Is(const TMathAtom& AAtom) {
  return dynamic_cast<const T*>(&AAtom) != nullptr;
}

// Items that are always the same for the kind.
std::function<void(THelper&, TMathAtom&, TPoint)> Items(std::initializer_list<std::u16string_view> ANames) {
  // The names are copied because the initializer list's array is gone once the table is built,
  // while the lambda lives on. The views themselves must point at text that lasts as long, as the
  // string literals in the table do.
  std::vector<std::u16string_view> names(ANames);
  return [names](THelper& H, TMathAtom&, TPoint) {
    for (std::u16string_view name : names) H.AddAction(name);
  };
}

// Offers the forms the fraction can change into: ftSkewedFraction gets the stacked and linear
// items, ftLinearFraction the stacked and skewed ones. The cast relies on the table calling this
// after the row's Is<TMathFracAtom> test has passed.
void AddFractionItems(THelper& H, TMathAtom& AAtom, TPoint P) {
  const TFractionType t = static_cast<TMathFracAtom&>(AAtom).FractionType();
  const bool stacked = t == TFractionType::ftStack || t == TFractionType::ftTinyStack ||
                       t == TFractionType::ftDisplayStack;
  // The less-than tests here and below depend on the declaration order of TFractionType, so adding
  // or moving an enumerator can change which items appear.
  const bool barred = t < TFractionType::ftStack;
  if (t == TFractionType::ftSkewedFraction || t == TFractionType::ftLinearFraction)
    H.AddAction(u"TMathStackedFractionAction");
  if (barred || t == TFractionType::ftLinearFraction) H.AddAction(u"TMathSkewedFractionAction");
  if (barred || t == TFractionType::ftSkewedFraction) H.AddAction(u"TMathLinearFractionAction");
  if (t < TFractionType::ftSkewedFraction) H.AddAction(u"TMathFractionBarAction");
  // A barred fraction needs a known child position for alignment; the three stack types get the
  // submenu even with P.X at -1.
  if ((barred && P.X >= 0) || stacked)
    H.AddTidySubMenu(kStrAlignment, {u"TMathFractionParentAlignAction", u"TMathFractionDefaultAlignAction",
                            u"TMathFractionLeftAlignAction", u"TMathFractionCenterAlignAction",
                            u"TMathFractionRightAlignAction"});
  if (barred) H.AddAction(u"TMathFractionRuleThickAction");
}

// The stretch handle stays valid until its own RemoveEmptySubMenu. The submenu already has its
// place in the menu by then, so the properties item still lands after it.
void AddBigOpItems(THelper& H, TMathAtom&, TPoint) {
  H.AddActions({u"TMathNAryUpperLimitAction", u"TMathNAryLowerLimitAction"});
  H.AddTidySubMenu(kStrLimitLocations, {u"TMathDefLimitsLocationAction", u"TMathAboveLimitsLocationAction",
                          u"TMathSideLimitsLocationAction"});
  // The stretch submenu is tidied only after the properties item that follows it.
  TSubMenuHandle stretch = H.AddSubMenu(kStrNAryStretch);
  H.AddActions({u"TMathDefNAryStretchAction", u"TMathStretchNAryStretchAction", u"TMathNoStretchNAryStretchAction"},
               stretch);
  H.AddAction(u"TMathNAryPropertiesAction");
  H.RemoveEmptySubMenu(stretch);
}

void AddRadicalItems(THelper& H, TMathAtom& AAtom, TPoint) {
  H.AddActions({u"TMathRemoveSqrtAction", u"TMathSqrtDegreeAction"});
  if (static_cast<TMathSqrtAtom&>(AAtom).Degree()) H.AddAction(u"TMathSqrtShiftsAction");
}

void AddFencedItems(THelper& H, TMathAtom& AAtom, TPoint P) {
  const auto& fenced = static_cast<TMathFencedAtom&>(AAtom);
  // P.X is the argument the way up came through, or -1 when there is none; without one, before,
  // after and delete have no position to refer to, so the plain add item is offered instead.
  if (P.X < 0)
    H.AddAction(u"TMathFencedAddArgAction");
  else
    H.AddActions({u"TMathFencedAddArgBeforeAction", u"TMathFencedAddArgAfterAction", u"TMathFencedDeleteArgAction"});
  H.AddAction(u"TMathFencedRemoveDelimsAction");
  // A delimiter of 0 means that side has none, so each side asks for exactly one of its remove and
  // add items.
  H.AddAction(fenced.LeftDelimiter() != 0 ? u"TMathFencedRemoveLeftDelimAction" : u"TMathFencedAddLeftDelimAction");
  H.AddAction(fenced.RightDelimiter() != 0 ? u"TMathFencedRemoveRightDelimAction" : u"TMathFencedAddRightDelimAction");
  H.AddActions({u"TMathFencedChangeDelimsAction", u"", u"TMathFencedStretchBracketsAction",
                u"TMathFencedMatchBracketsAction", u"TMathFenceCustomSizeBracketsAction"});
}

void AddToggleItems(THelper& H, TMathAtom&, TPoint P) {
  if (P.X < 0)
    H.AddAction(u"TMathToggleAddArgAction");
  else
    H.AddActions({u"TMathToggleAddArgBeforeAction", u"TMathToggleAddArgAfterAction", u"TMathToggleDeleteArgAction",
                  u"TMathToggleSelectedAction"});
  H.AddAction(u"TMathToggleRemoveAction");
}

// P.X picks the extras: 1 gives the alignment submenu and the remove-above item, 0 the alignment
// submenu and the remove-below item, 2 the alignment submenu alone, and -1 none of them.
void AddStretchStackItems(THelper& H, TMathAtom&, TPoint P) {
  H.AddActions({u"TMathStretchStackOverAction", u"TMathStretchStackUnderAction"});
  if (P.X >= 0)
    H.AddTidySubMenu(kStrAlignment, {u"TMathStretchStackParentAlignAction", u"TMathStretchStackDefaultAlignAction",
                            u"TMathStretchStackLeftAlignAction", u"TMathStretchStackCenterAlignAction",
                            u"TMathStretchStackRightAlignAction"});
  if (P.X == 1) H.AddAction(u"TMathRemoveStretchStackAboveAction");
  if (P.X == 0) H.AddAction(u"TMathRemoveStretchStackBelowAction");
}

void AddSetItems(THelper& H, TMathAtom&, TPoint P) {
  H.AddActions({u"TMathSetOverAction", u"TMathSetUnderAction"});
  if (P.X >= 0)
    H.AddTidySubMenu(kStrAlignment, {u"TMathSetParentAlignAction", u"TMathSetDefaultAlignAction", u"TMathSetLeftAlignAction",
                            u"TMathSetCenterAlignAction", u"TMathSetRightAlignAction"});
  H.AddAction(u"TMathRemoveSetAction");
}

// The submenu is created while the arguments of AddActions are evaluated, so it exists before the
// first item goes in.
void AddBarItems(THelper& H, TMathAtom&, TPoint) {
  // This submenu stays even when empty.
  H.AddActions({u"TMathOverBarAction", u"TMathUnderBarAction"}, H.AddSubMenu(kStrBarType));
  H.AddAction(u"TMathRemoveBarAction");
}

// The empty names split the submenu into three groups. If the list lacks the whole middle group,
// the second separator is refused because the submenu already ends with one.
void AddBoxedItems(THelper& H, TMathAtom&, TPoint) {
  H.AddTidySubMenu(kStrBorderProperties, {u"TMathTopEdgeBoxedAction", u"TMathBottomEdgeBoxedAction", u"TMathLeftEdgeBoxedAction",
                          u"TMathRightEdgeBoxedAction", u"", u"TMathHorzStrikeBoxedAction",
                          u"TMathVertStrikeBoxedAction", u"TMathDiagStrikeTLBoxedAction",
                          u"TMathDiagStrikeBLBoxedAction", u"TMathArrowBLBoxedAction", u"",
                          u"TMathCircleBoxedAction", u"TMathRoundRectBoxedAction", u"TMathPhasorBoxedAction",
                          u"TMathLongDivBoxedAction"});
  H.AddActions({u"TMathLineColorBoxedAction", u"TMathRemoveBoxedAction"});
}

// A submenu of types, then the kind's other items.
std::function<void(THelper&, TMathAtom&, TPoint)> TypedItems(TMathStringId ASubMenu,
                                                             std::initializer_list<std::u16string_view> ATypes,
                                                             std::initializer_list<std::u16string_view> AOthers) {
  std::vector<std::u16string_view> types(ATypes);
  std::vector<std::u16string_view> others(AOthers);
  // Captured by value, so the lists outlive this call and each run builds a new submenu from them;
  // a submenu left without types is removed before the other items follow.
  return [=](THelper& H, TMathAtom&, TPoint) {
    TSubMenuHandle subMenu = H.AddSubMenu(ASubMenu);
    for (std::u16string_view name : types) H.AddAction(name, subMenu);
    H.RemoveEmptySubMenu(subMenu);
    for (std::u16string_view name : others) H.AddAction(name);
  };
}

// Whether the matrix entry next to AIndex in the direction is a line.
bool RowIsLine(const TMathMatrixAtom& AMatrix, int32_t AIndex) {
  // The range is tested first because Rows() is indexed directly; an index outside it counts as no
  // line.
  return AIndex >= 0 && AIndex < AMatrix.RowEntryCount() && AMatrix.Rows()[static_cast<size_t>(AIndex)]->IsLine();
}

bool ColumnIsLine(const TMathMatrixAtom& AMatrix, int32_t AIndex) {
  // A null column from Item counts as no line.
  const TColumnDef* column = AMatrix.Columns().Item(AIndex);
  return column && column->IsLine();
}

// P.X is the column and P.Y the row entry of the caret's cell, either of them -1 when there is
// none, and rows and columns are tested separately. With P = {2, 0} the insert submenu gets the
// before and after items for both directions, and the delete submenu the row item, a separator and
// the column item; the line before is looked up for the column at index 1 but not for the row, as
// nothing comes before index 0.
void AddMatrixItems(THelper& H, TMathAtom& AAtom, TPoint P) {
  const auto& matrix = static_cast<TMathMatrixAtom&>(AAtom);
  H.AddAction(u"TMathMatrixPlaceholdersAction");

  TSubMenuHandle insert = H.AddSubMenu(kStrInsert_1110);
  if (P.Y < 0)
    H.AddActions({u"TMathMatrixAddRowAction", u"TMathMatrixAddRowLineAction"}, insert);
  else
    H.AddActions({u"TMathMatrixAddRowBeforeAction", u"TMathMatrixAddRowAfterAction",
                  u"TMathMatrixAddRowLineBeforeAction", u"TMathMatrixAddRowLineAfterAction"},
                 insert);
  // Divides rows from columns; the menu refuses it when no row item was added.
  H.AddAction(u"", insert);
  if (P.X < 0)
    H.AddActions({u"TMathMatrixAddColumnAction", u"TMathMatrixAddColumnLineAction"}, insert);
  else
    H.AddActions({u"TMathMatrixAddColumnBeforeAction", u"TMathMatrixAddColumnAfterAction",
                  u"TMathMatrixAddColumnLineBeforeAction", u"TMathMatrixAddColumnLineAfterAction"},
                 insert);
  H.RemoveEmptySubMenu(insert);

  // Without a row or a column there is nothing to delete, so the submenu is not even created.
  if (P.X >= 0 || P.Y >= 0) {
    TSubMenuHandle remove = H.AddSubMenu(kStrDelete);
    if (P.Y >= 0) {
      H.AddAction(u"TMathMatrixDeleteRowAction", remove);
      if (P.Y > 0 && RowIsLine(matrix, P.Y - 1)) H.AddAction(u"TMathMatrixDeleteRowLineBeforeAction", remove);
      // RowEntryCount covers lines as well as rows, so indexes run over both: with 3 entries and
      // P.Y at 2, 2 < 2 fails and no entry after it is looked up.
      if (P.Y < matrix.RowEntryCount() - 1 && RowIsLine(matrix, P.Y + 1))
        H.AddAction(u"TMathMatrixDeleteRowLineAfterAction", remove);
    }
    if (P.X >= 0 && P.Y >= 0) H.AddAction(u"", remove);
    if (P.X >= 0) {
      H.AddAction(u"TMathMatrixDeleteColumnAction", remove);
      if (P.X > 0 && ColumnIsLine(matrix, P.X - 1)) H.AddAction(u"TMathMatrixDeleteColumnLineBeforeAction", remove);
      if (P.X < matrix.Columns().Count() - 1 && ColumnIsLine(matrix, P.X + 1))
        H.AddAction(u"TMathMatrixDeleteColumnLineAfterAction", remove);
    }
    H.RemoveEmptySubMenu(remove);
  }

  H.AddAction(u"TMathMatrixPropertiesAction");
  H.AddTidySubMenu(kStrMatrixAlignment, {u"TMathMatrixTopVAlignAction", u"TMathMatrixCenterVAlignAction",
                          u"TMathMatrixBottomVAlignAction"});
  H.AddTidySubMenu(kStrDefaultAlignment, {u"TMathMatrixLeftDefAlignAction", u"TMathMatrixCenterDefAlignAction",
                          u"TMathMatrixRightDefAlignAction"});
  // Column alignment needs a column alone, while cell alignment needs both coordinates.
  if (P.X >= 0)
    H.AddTidySubMenu(kStrColumnAlignment, {u"TMathMatrixDefaultColumnAlignAction", u"TMathMatrixLeftColumnAlignAction",
                            u"TMathMatrixCenterColumnAlignAction", u"TMathMatrixRightColumnAlignAction"});
  if (P.X >= 0 && P.Y >= 0)
    H.AddTidySubMenu(kStrCellAlignment, {u"TMathMatrixCellParentAlignAction", u"TMathMatrixCellDefaultAlignAction",
                            u"TMathMatrixCellLeftAlignAction", u"TMathMatrixCellCenterAlignAction",
                            u"TMathMatrixCellRightAlignAction"});
  H.AddAction(matrix.LeftDelimiter() != 0 ? u"TMathMatrixRemoveLeftDelimAction" : u"TMathMatrixAddLeftDelimAction");
  H.AddAction(matrix.RightDelimiter() != 0 ? u"TMathMatrixRemoveRightDelimAction"
                                           : u"TMathMatrixAddRightDelimAction");
}

void AddScriptItems(THelper& H, TMathAtom& AAtom, TPoint) {
  H.AddAction(u"TMathSwapScriptsAction");
  // Below three scripts, those present get their own removal items; from three on, one item takes
  // their place. A count of 2 with a subscript and a superscript asks for two items, a count of 3
  // for one.
  if (AAtom.CountScripts() < 3) {
    if (AAtom.GetSubscript()) H.AddAction(u"TMathRemoveSubscriptAction");
    if (AAtom.GetSuperscript()) H.AddAction(u"TMathRemoveSuperscriptAction");
    if (AAtom.GetPreSubscript()) H.AddAction(u"TMathRemovePreSubscriptAction");
    if (AAtom.GetPreSuperscript()) H.AddAction(u"TMathRemovePreSuperscriptAction");
  } else {
    H.AddAction(u"TMathRemoveScriptsAction");
  }
  H.AddAction(u"TMathAlignScriptsAction");
  if (AAtom.HasSimpleProperty(TMathAtomSimpleProperty::mspSamePreAlign)) H.AddAction(u"TMathSamePreAlignScriptsAction");
}

// Order matters, as the first matching row wins. The scripts row has to stay last: a fraction with
// a superscript gets the fraction items, and with that row earlier it would get the script items.
// A kind derived from another listed kind must come before its base, or its row is never reached.
// The table is built on the first call and shared by both functions below.
const std::vector<TKindItems>& KindTable() {
  static const std::vector<TKindItems> table = {
      {Is<TMathBigOpAtom>, AddBigOpItems},
      {Is<TMathKernAtom>, Items({u"TMathKernSizeAction"})},
      {Is<TMathFracAtom>, AddFractionItems},
      {Is<TMathSqrtAtom>, AddRadicalItems},
      {Is<TMathFencedAtom>, AddFencedItems},
      {Is<TMathChoiceAtom>, Items({u"TMathChoiceRemoveAction"})},
      {Is<TMathToggleAtom>, AddToggleItems},
      {Is<TMathStretchStackAtom>, AddStretchStackItems},
      {Is<TMathSetAtom>, AddSetItems},
      {Is<TMathRuleAtom>, Items({u"TMathRuleVisibleAction", u"TMathRulePropertiesAction"})},
      {Is<TMathBarAtom>, AddBarItems},
      {Is<TMathBoxedAtom>, AddBoxedItems},
      {Is<TMathAccentAtom>,
       TypedItems(kStrAccentStretch,
                  {u"TMathDefAccentStretchAction", u"TMathStretchAccentStretchAction",
                   u"TMathNoStretchAccentStretchAction"},
                  {u"TMathAccentPropertiesAction", u"TMathRemoveAccentAction"})},
      {Is<TMathSpecialClassAtom>, Items({u"TMathSpecialClassPropertiesAction", u"TMathRemoveSpecialClassAction"})},
      {Is<TMathPhantomAtom>,
       TypedItems(kStrPhantomType,
                  {u"TMathWidthPhantomTypeAction", u"TMathHeightPhantomTypeAction", u"TMathDepthPhantomTypeAction"},
                  {u"TMathRemovePhantomAction"})},
      {Is<TMathSmashAtom>,
       TypedItems(kStrSmashType,
                  {u"TMathFullSmashTypeTypeAction", u"TMathHeightSmashTypeTypeAction",
                   u"TMathDepthSmashTypeTypeAction"},
                  {u"TMathRemoveSmashAction"})},
      {Is<TMathOverlapAtom>,
       TypedItems(kStrOverlapType,
                  {u"TMathLeftOverlapTypeTypeAction", u"TMathCenterOverlapTypeTypeAction",
                   u"TMathRightOverlapTypeTypeAction"},
                  {u"TMathRemoveOverlapAction"})},
      {Is<TMathVCenterAtom>, Items({u"TMathRemoveVCenterAction"})},
      {Is<TMathRaiseLowerAtom>, Items({u"TMathRaiseLowerPropertiesAction", u"TMathRemoveRaiseLowerAction"})},
      {Is<TMathMoveCommandAtom>, Items({u"TMathMovePropertiesAction", u"TMathRemoveMoveAction"})},
      {Is<TMathResizeBoxAtom>, Items({u"TMathResizeBoxPropertiesAction", u"TMathRemoveResizeBoxAction"})},
      {Is<TMathMatrixAtom>, AddMatrixItems},
      {[](const TMathAtom& AAtom) { return AAtom.HaveScripts(); }, AddScriptItems},
  };
  return table;
}

}  // namespace

// Reads the same table as AddPopupKindItems, so an atom that stops the walk up from the caret is
// one that function has a row for.
bool IsPopupPropertyAtom(const TMathAtom& AAtom) {
  for (const TKindItems& kind : KindTable())
    if (kind.IsKind(AAtom)) return true;
  return false;
}

// ACoord must belong to AAtom, as FindPropertyAtom delivers the two together; the item functions
// read it as a child position inside that atom.
bool AddPopupKindItems(TMathPopupMenuHelper& AHelper, TMathAtom& AAtom, TPoint ACoord) {
  for (const TKindItems& kind : KindTable())
    if (kind.IsKind(AAtom)) {
      kind.AddItems(AHelper, AAtom, ACoord);
      return true;
    }
  return false;
}

}  // namespace formulant
