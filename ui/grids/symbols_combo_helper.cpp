/*
 * Fills a given combo box with the code points of a grid mode and makes it draw them as glyph and
 * code. The constructor adds the items, then sets a TSymbolItemDelegate for the drop-down list and
 * an event filter that paints the closed box through the same delegate. The code points live in
 * the items under kSymbolCharRole, and the selection methods read them from there instead of
 * keeping a copy. The destructor removes the filter, gives the box back its old minimum length and
 * empties it.
 */
#include "ui/grids/symbols_combo_helper.h"

#include <QEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

#include "foundations/fonts/equation_manager.h"
#include "foundations/fonts/math_table.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/grids/symbol_item_painter.h"

namespace formulant {

namespace {

constexpr TMathStringId kNoCharacter = kStrNoCharacter;

// Opens the combo box's own style option to the helper.
class TCustomComboBoxAccess : public QComboBox {
 public:
  // initStyleOption is protected in QComboBox. Naming it through the derived class gives access,
  // and the resulting member pointer still applies to a plain QComboBox, so no cast of the box is
  // needed.
  static void InitStyleOption(const QComboBox& ACombo, QStyleOptionComboBox& AOption) {
    (ACombo.*(&TCustomComboBoxAccess::initStyleOption))(&AOption);
  }
};

}  // namespace

// Paints the closed combo box: the style's frame and button, and in the edit field the chosen
// item as the list draws it (glyph and code), highlighted while the box has the focus.
class TSymbolsComboHelper::TClosedBoxPainter : public QObject {
 public:
  // The box must already hold its items, because the width is measured here. FOldLength takes the
  // box's own setting before UpdateContentsLength changes it.
  TClosedBoxPainter(QComboBox* ACombo, TSymbolItemDelegate* ADelegate, bool ANAry)
      : QObject(ACombo), FCombo(ACombo), FDelegate(ADelegate), FNAry(ANAry), FOldLength(ACombo->minimumContentsLength()) {
    UpdateContentsLength();
  }
  // Gives the box back the room it asked for before.
  void Restore() { FCombo->setMinimumContentsLength(FOldLength); }

  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AWatched != FCombo) return false;
    if (AEvent->type() == QEvent::FontChange || AEvent->type() == QEvent::StyleChange) {
      UpdateContentsLength();
      return false;
    }
    // Returning false leaves the event to the box itself: an editable box, or one whose delegate
    // is gone, paints in its usual way.
    if (AEvent->type() != QEvent::Paint || FCombo->isEditable() || !FDelegate) return false;
    try {
      Paint();
    } catch (...) {
      // A failed paint leaves the box as it was; nothing leaves the event handler.
    }
    // Stops the box's own paint handler, which would otherwise draw over the item; this holds
    // after a failed paint too.
    return true;
  }

 private:
  // The box asks for room for the glyph in front of its widest code, not only for the code.
  void UpdateContentsLength() {
    const QFontMetrics metrics(FCombo->font());
    int widest = 0;
    for (int i = 0; i < FCombo->count(); ++i)
      if (FCombo->itemData(i, kSymbolCharRole).isValid())
        widest = std::max(widest, metrics.horizontalAdvance(FCombo->itemText(i)));
    // With no code point items the minimum length is left alone; text-only items are not measured.
    if (widest == 0) return;
    const int32_t dpi = FCombo->logicalDpiY() > 0 ? FCombo->logicalDpiY() : 96;
    const int needed = widest + SymbolItemGlyphSpace(FontsizeDoubleOf(FCombo->font(), dpi), dpi, FNAry);
    const int unit = std::max(1, metrics.horizontalAdvance(QLatin1Char('X')));
    // Qt counts this length in characters, so the pixels are divided by the width of an X and
    // rounded up: 101 pixels at 8 each give 13. Starting from FOldLength, not the current value,
    // lets the length shrink again after a change to a smaller font.
    FCombo->setMinimumContentsLength(std::max(FOldLength, (needed + unit - 1) / unit));
  }

  void Paint() {
    QStylePainter painter(FCombo);
    QStyleOptionComboBox option;
    TCustomComboBoxAccess::InitStyleOption(*FCombo, option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        FCombo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, FCombo);
    if (field.isEmpty()) return;
    // Without a chosen item the field stays empty, in the window colour.
    const int index = FCombo->currentIndex();
    // With no chosen item Text and Char keep their defaults, so PaintItem fills the background and
    // draws no glyph.
    TSymbolItemView item;
    item.Rect = field;
    if (index >= 0) {
      item.Text = FCombo->itemText(index);
      const QVariant code = FCombo->itemData(index, kSymbolCharRole);
      if (code.isValid()) item.Char = code.toUInt();
    }
    item.Selected = FCombo->hasFocus();
    item.Focused = FCombo->hasFocus();
    item.Enabled = FCombo->isEnabled();
    item.Font = FCombo->font();
    item.Palette = FCombo->palette();
    item.PixelsPerInch = FCombo->logicalDpiY() > 0 ? FCombo->logicalDpiY() : 96;
    item.DevicePixelRatio = FCombo->devicePixelRatioF();
    FDelegate->PaintItem(painter, item);
  }

  QComboBox* FCombo;
  // Becomes null when the delegate is destroyed, which eventFilter checks before painting.
  QPointer<TSymbolItemDelegate> FDelegate;
  bool FNAry;
  int FOldLength;
};

TSymbolsComboHelper::TSymbolsComboHelper(QComboBox* ACombobox, const TMathFontName& AMathFontname,
                                         TMathGridMode AMode, bool AAddZeroChar)
    : FCombo(ACombobox), FManager(GetEquationManager(AMathFontname)), FMode(AMode), FAccentsMode(IsAccentGridMode(AMode)) {
  if (!FCombo) return;
  FCombo->clear();
  if (AAddZeroChar) FCombo->addItem(QString::fromStdU16String(GetMathString(kNoCharacter)));
  static const TCPRangeList kNoFont;
  const TCPRangeList* font = &kNoFont;
  // CheckInit comes before the math table is asked for. If a step fails, the default-constructed
  // list is used in place of the font's code points.
  if (FManager && FManager->CheckInit() && FManager->MathTable()) font = &FManager->MathTable()->CodePoints();
  for (uint32_t c : GridCodePoints(AMode, *font)) {
    FCombo->addItem(QString::fromStdU16String(CodePointItemText(c)));
    FCombo->setItemData(FCombo->count() - 1, QVariant::fromValue<uint>(c), kSymbolCharRole);
  }
  // setItemDelegate does not take ownership, so the combo box is made the parent.
  FDelegate = new TSymbolItemDelegate(FManager, AMode == TMathGridMode::mgmNAry, FAccentsMode, FCombo);
  FCombo->setItemDelegate(FDelegate);
  // Created after the items are in, since its constructor measures their texts.
  auto* painter = new TClosedBoxPainter(FCombo, FDelegate, AMode == TMathGridMode::mgmNAry);
  FCombo->installEventFilter(painter);
  FClosedPainter = painter;
  // Qt makes the first item current when it is added to an empty box, so the selection is cleared
  // explicitly.
  FCombo->setCurrentIndex(-1);
  FCombo->update();
}

TSymbolsComboHelper::~TSymbolsComboHelper() {
  if (!FCombo) return;
  // The box can outlive the helper, so the filter is taken off and the old length restored before
  // the painter is deleted.
  if (FClosedPainter) {
    FCombo->removeEventFilter(FClosedPainter);
    static_cast<TClosedBoxPainter*>(FClosedPainter.data())->Restore();
    delete FClosedPainter.data();
  }
  FCombo->clear();
  // A delegate that someone else has set in the meantime is kept.
  if (FCombo->itemDelegate() == FDelegate) FCombo->setItemDelegate(new QStyledItemDelegate(FCombo));
}

// Returns 0 both without a selection and for the text-only item; Empty tells the two apart, being
// false for the latter.
uint32_t TSymbolsComboHelper::SelectedChar() const {
  if (!FCombo || FCombo->currentIndex() < 0) return 0;
  const QVariant code = FCombo->itemData(FCombo->currentIndex(), kSymbolCharRole);
  return code.isValid() ? code.toUInt() : 0;
}

// Zero selects the first item without a code point, the "no character" entry when it was added.
// For a code point listed twice the first item wins, and one that is not listed clears the
// selection.
void TSymbolsComboHelper::SetSelectedChar(uint32_t AChar) {
  if (!FCombo) return;
  for (int i = 0; i < FCombo->count(); ++i) {
    const QVariant code = FCombo->itemData(i, kSymbolCharRole);
    if ((AChar == 0 && !code.isValid()) || (code.isValid() && code.toUInt() == AChar)) {
      FCombo->setCurrentIndex(i);
      return;
    }
  }
  FCombo->setCurrentIndex(-1);
}

bool TSymbolsComboHelper::Empty() const { return !FCombo || FCombo->currentIndex() < 0; }

// False changes nothing, as it names no item to select.
void TSymbolsComboHelper::SetEmpty(bool AValue) {
  if (AValue && FCombo) FCombo->setCurrentIndex(-1);
}

}  // namespace formulant
