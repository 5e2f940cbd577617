/*
 * Builds the line-properties dialog and moves a line record into and out of its fields. Each list
 * entry carries its style as item data, which selection and reading go through, while its text
 * comes from Localize. FTextWidth links the parts: Localize computes it, the item delegate reads
 * it through a callback when measuring and painting, and SizeStyleList sizes the list from it.
 */
#include "ui/dialogs/matrix/line_style_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/colors/color_combo.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/dimension_edit.h"
#include "ui/dialogs/item_objects.h"
#include "ui/dialogs/matrix/line_style_sample.h"

namespace formulant {

namespace {
constexpr TMathStringId kLineStyleCaption = kStrLineProperties;
constexpr TMathStringId kThickness = kStrThickness;
constexpr TMathStringId kColor = kStrColor;
constexpr TMathStringId kStyles = kStrStyle;
constexpr TMathStringId kParentColor = kStrParentColor;
constexpr TMathStringId kThicknessCaption = kStrLineThickness;  // "Line Thickness"
// Localize adds the row index to this id, so the three strings must be consecutive and in the
// order of kLineStyles.
constexpr TMathStringId kFirstStyleText = kStrSolidLine;  // solid, dashed, dotted

constexpr TMatrixLineStyle kLineStyles[] = {TMatrixLineStyle::mlsSolidLine, TMatrixLineStyle::mlsDashLine,
                                         TMatrixLineStyle::mlsDotLine};
}  // namespace

TVeLineStyleForm::TVeLineStyleForm(QWidget* AOwner) : TVeBaseMathForm(AOwner), FTextWidth(ScaleValue(80)) {
  FFormId = TMathDialogForm::mdfLineStyle;
  auto* grid = new QGridLayout(ClientArea());
  grid->setContentsMargins(0, 0, 0, 0);
  FStylesLabel = new QLabel(ClientArea());
  FStyles = new QListWidget(ClientArea());
  // The lambda reads FTextWidth at each call, so the delegate follows a later change of language
  // without being replaced.
  FStyles->setItemDelegate(new TLineStyleItemDelegate([this] { return FTextWidth; }, FStyles));
  FStyles->setUniformItemSizes(true);
  FStyles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FStyles->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (TMatrixLineStyle style : kLineStyles) {
    auto* item = new QListWidgetItem(FStyles);
    item->setData(Qt::UserRole, static_cast<int>(style));
  }
  FStylesLabel->setBuddy(FStyles);
  grid->addWidget(FStylesLabel, 0, 0, Qt::AlignTop);
  grid->addWidget(FStyles, 0, 1);
  FThickness = AddDimensionRow(grid, 1, {TDimensionAllowMode::damDefault, TDimensionAllowMode::damSizeEntity},
                               kThickness, kThicknessCaption);
  FColorLabel = new QLabel(ClientArea());
  FColor = new TVeColorCombo(ClientArea());
  FColor->SetShowTransparentColor(false);
  FColorLabel->setBuddy(FColor);
  grid->addWidget(FColorLabel, 2, 0);
  grid->addWidget(FColor, 2, 1);
  grid->setColumnStretch(1, 1);
  FormCreate();
}

TMatrixLinePropRecord TVeLineStyleForm::LineProperties() const {
  TMatrixLinePropRecord value;
  int32_t style = 0;
  // The list may have no current row, as after SetLineProperties with a style it does not offer;
  // solid is then reported.
  value.LineStyle = GetListItemObject(FStyles, style) ? static_cast<TMatrixLineStyle>(style)
                                                       : TMatrixLineStyle::mlsSolidLine;
  value.LineThickness = FThickness.Edit->Value();
  const TColor color = FColor->SelectedColor();
  // clDefault in the combo stands for the parent's colour. The record keeps that as a flag and
  // stores 0 as the colour.
  value.ParentLineColor = color == clDefault;
  value.LineColor = value.ParentLineColor ? 0 : color;
  return value;
}

void TVeLineStyleForm::SetLineProperties(const TMatrixLinePropRecord& AValue) {
  // SelectListItemByObject leaves the selection alone when nothing matches, so the old row must be
  // cleared first or it would survive.
  FStyles->setCurrentRow(-1);
  SelectListItemByObject(FStyles, static_cast<int32_t>(AValue.LineStyle));
  FThickness.Edit->SetValue(AValue.LineThickness);
  FColor->SetSelectedColor(AValue.ParentLineColor ? clDefault : AValue.LineColor);
}

void TVeLineStyleForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kLineStyleCaption));
  FStylesLabel->setText(MathText(kStyles));
  FThickness.Localize();
  FColorLabel->setText(MathText(kColor));
  FColor->SetDefaultCaption(GetMathString(kParentColor));
  // Restarts from the floor so that the width can shrink again after a change to a language with
  // shorter names.
  FTextWidth = ScaleValue(80);
  const QFontMetrics metrics(FStyles->font());
  for (int i = 0; i < FStyles->count(); ++i) {
    const QString text = MathText(kFirstStyleText + i);
    FStyles->item(i)->setText(text);
    FTextWidth = std::max(FTextWidth, metrics.horizontalAdvance(text) + ScaleValue(16));
  }
  // Must follow the loop, since the list's size depends on the final FTextWidth.
  SizeStyleList();
}

// Both scroll bars are off, so the list has to be tall enough for every entry. At 96 dpi three
// entries of 36 pixels make 108 plus the frame. The explicit layout applies the new entry size.
void TVeLineStyleForm::SizeStyleList() {
  const int frame = 2 * FStyles->frameWidth();
  const QSize item = LineSampleItemSize(FTextWidth, PixelsPerInch());
  FStyles->setMinimumWidth(item.width() + frame);
  FStyles->setFixedHeight(FStyles->count() * item.height() + frame);
  FStyles->doItemsLayout();
}

}  // namespace formulant
