// The size dialog: a default size, a fixed size (number and unit), a multiple of a font
// constant, a multiple of a dimension of the base box, and whether the number is an
// increment. The kinds the caller allows decide which rows show; the units and constants
// offered come from the control panel.
#pragma once

#include <optional>

#include "foundations/units/math_size.h"
#include "foundations/units/tex_size.h"
#include "ui/dialogs/base_dialog.h"
#include "ui/dialogs/dimension_text.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace formulant {

class TVeSpinEdit;

// Which rows of the size dialog show for the allowed kinds.
struct TDimenFormRows {
  bool Default = false;     // the default-size choice
  bool FixedChoice = false; // the fixed-size choice (its value and unit always show)
  bool Constant = false;
  bool Relative = false;
  bool Increment = false;
  bool operator==(const TDimenFormRows&) const = default;
};
TDimenFormRows DimenFormRows(TDimensionAllowModes AAllowed);

class TVeDimenForm : public TVeBaseMathForm {
 public:
  enum class TRow : uint8_t { rDefault, rFixed, rConst, rRel };

  explicit TVeDimenForm(QWidget* AOwner = nullptr);
  ~TVeDimenForm() override;

  void Init(const std::u16string& ACaption, TDimensionAllowModes AAllowed);
  // A fixed size only.
  void InitMathSizeEx(const std::u16string& ACaption) { Init(ACaption, {}); }

  TTeXSize Size() const;
  void SetSize(const TTeXSize& ASize);
  TMathSizeEx SizeEx() const;
  void SetSizeEx(const TMathSizeEx& ASize);

  void Localize() override;

  TRow CheckedRow() const;
  void CheckRow(TRow ARow);
  QRadioButton* RowButton(TRow ARow) const;
  TVeSpinEdit* RowEdit(TRow ARow) const;
  QComboBox* RowList(TRow ARow) const;
  QCheckBox* IncrementBox() const { return FInc; }

 private:
  struct Row {
    QRadioButton* Choice = nullptr;
    QLabel* ValueLabel = nullptr;
    TVeSpinEdit* Edit = nullptr;
    QLabel* ListLabel = nullptr;
    QComboBox* List = nullptr;
  };
  const Row& RowOf(TRow ARow) const { return FRows[static_cast<size_t>(ARow)]; }
  // The size of the row's kind with its selected item and number; none without an item.
  std::optional<TTeXSize> RowSize(TRow ARow) const;
  // Sets the row's edit's range and steps for its selected item.
  void SetRowLimits(TRow ARow);
  void RowClicked();
  // Selects the item of that value, adding it first when the list lacks it.
  void SelectItem(QComboBox* AList, int AValue, const std::u16string& AName);

  Row FRows[4];
  QButtonGroup* FGroup;
  QCheckBox* FInc;
  TDimensionAllowModes FAllowed;
};

// The size dialog, owned by AOwner, with the caption and the kinds allowed, on ASize; on OK
// puts the size given into ASize and answers true, on Cancel leaves it.
bool ExecuteDimensionDialog(QWidget* AOwner, const std::u16string& ACaption, TDimensionAllowModes AAllowed,
                            TTeXSize& ASize);

}  // namespace formulant
