// How a delimiter is sized, as a column of radio buttons: the normal size, stretched, matched
// to the argument's height, or a fixed size (100 % to 250 % of the normal one, or a custom
// size typed in the size edit, which is enabled only while "custom" is chosen). Used by the
// brackets-size dialog and, inside its size group, by the operator-properties dialog; the
// two differ only in their texts, which follow each other in the string table.
#pragma once

#include <QWidget>

#include <array>

#include "editor/properties/property_records.h"
#include "localization/math_string_id.h"

class QFrame;
class QLabel;
class QRadioButton;

namespace formulant {

class TVeBaseMathForm;
class TVeDimensionEdit;

class TDelimSizeChoice : public QWidget {
 public:
  // The buttons in the order the record's values map onto them.
  enum class TButton : uint8_t {
    rbNormal, rbStretch, rbMatch, rbCustomNormal, rbLarge1, rbLarge2, rbLarge3, rbLarge4, rbCustom,
  };
  static constexpr int kButtonCount = 9;

  // AFirstId is the text of the normal-size button; the stretch and match buttons, the
  // fixed-size label, the five percentages, the custom button and the size dialog's caption
  // follow it in that order.
  TDelimSizeChoice(TVeBaseMathForm* AForm, TMathStringId AFirstId, QWidget* AParent);

  // Checks the record's button and shows its custom size whichever button that is.
  void SetSize(const TDelimSizeRecord& ASize);
  // The first checked button gives the kind (and, for a fixed percentage, the size); with
  // none of those, a custom size. The custom size is always the edit's.
  TDelimSizeRecord Size() const;

  void Localize();

  QRadioButton* Button(TButton AButton) const { return FButtons[static_cast<size_t>(AButton)]; }
  QLabel* FixedLabel() const { return FFixedLabel; }
  QFrame* FixedBevel() const { return FFixedBevel; }
  TVeDimensionEdit* CustomEdit() const { return FCustom; }

 private:
  void UpdateCustomEdit();

  TMathStringId FFirstId;
  std::array<QRadioButton*, kButtonCount> FButtons{};
  QLabel* FFixedLabel;
  QFrame* FFixedBevel;
  TVeDimensionEdit* FCustom;
};

}  // namespace formulant
