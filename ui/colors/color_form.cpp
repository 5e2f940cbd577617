/*
 * Builds and runs the drop-down chooser: a borderless window with a default command, an optional
 * transparent one, a grid of cells and an optional command for the colour dialog. Init has to come
 * before showing, as it fills FColorList, whose indexes drive the keyboard highlight and whose
 * last item is the dialog command when offered. A click, Enter or the dialog stores the choice and
 * closes the form; closing deletes it, and OnDestroy lets the listener read the result.
 */
#include "ui/colors/color_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>

#include <algorithm>
#include <chrono>
#include <climits>

#include "localization/math_localize.h"
#include "ui/colors/color_cell_glyph.h"
#include "ui/colors/color_palette.h"
#include "ui/colors/color_popup_keys.h"
#include "ui/colors/color_popup_placement.h"
#include "view/event_guard.h"

namespace formulant {
namespace {

// Lengths of the layout before scaling.
constexpr int kCellSize = 18;
constexpr int kGlyphSize = 14;
constexpr int kGap = 4;
constexpr int kMargin = 2;
// Palettes larger than this are cut: the form has to fit on a screen.
constexpr int kMaxRowsOrColumns = 64;

QString ToQString(const std::u16string& AText) {
  return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size()));
}

// A monotonic clock, so setting the system time cannot upset the delay measured in Deactivated.
int64_t SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// ---- TVeColorButton ----

TVeColorButton::TVeColorButton(QWidget* AParent) : QToolButton(AParent) {
  // Neither a click nor Tab moves the focus to a button, so the keys keep reaching the form.
  setFocusPolicy(Qt::NoFocus);
  setCheckable(true);
  setAutoRaise(true);  // flat
}

void TVeColorButton::SetProperties(const std::u16string& ACaption, const std::u16string& AHint, bool ASelected,
                                   TColor AColor, int AGlyphSize) {
  FSelectedColor = AColor;
  setText(ToQString(ACaption));
  setToolTip(AHint.empty() ? QString() : ToQString(AHint));
  setChecked(ASelected);
  if (AColor != clNone && AColor != clDefault) {
    const QImage glyph = MakeColorCellGlyph(AColor, AGlyphSize);
    setIcon(QIcon(QPixmap::fromImage(glyph)));
    setIconSize(glyph.size());
    // A command with a real colour (an automatic black, say) shows its cell and its caption.
    setToolButtonStyle(ACaption.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
  } else {
    setToolButtonStyle(Qt::ToolButtonTextOnly);
  }
}

// ---- TVeColorForm ----

TVeColorForm::TVeColorForm(TColorChooserSource* ASource, QWidget* AParent)
    : QWidget(AParent, Qt::Tool | Qt::FramelessWindowHint),
      FSource(ASource ? ASource : &DefaultColorChooserSource()),
      FGroup(new QButtonGroup(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::StrongFocus);
  // Checking one button unchecks the one before; Highlight relies on this.
  FGroup->setExclusive(true);
  WorkAreaAt = NearestScreenWorkArea;
  TickCount = SteadyMilliseconds;
}

TVeColorForm::~TVeColorForm() {
  // Raised with or without a choice, while the members can still be read.
  if (OnDestroy) GuardEvent([&] { OnDestroy(this); });
}

int TVeColorForm::ScaleValue(int AValue) const {
  const int ppi = FPixelsPerInch != 0 ? FPixelsPerInch : logicalDpiY();
  if (ppi <= 0 || ppi == 96) return AValue;
  // Adding 48, half of 96, rounds to the nearest pixel: 18 at 120 ppi is 22.5 and becomes 23. The
  // product is formed in 64 bits so that it cannot overflow.
  return static_cast<int>((static_cast<int64_t>(AValue) * ppi + 48) / 96);
}

TVeColorButton* TVeColorForm::AddButton(const std::u16string& ACaption, const std::u16string& AHint, bool ASelected,
                                        TColor AColor, int AGlyphSize) {
  auto* button = new TVeColorButton(this);
  FGroup->addButton(button);
  button->SetProperties(ACaption, AHint, ASelected, AColor, AGlyphSize);
  // Taken before the push, so it is the new button's index. If several buttons have the selected
  // colour, say the default and a cell, the last one added stays checked.
  if (ASelected) FSelectedColorIndex = static_cast<int>(FColorList.size());
  FColorList.push_back(button);
  return button;
}

void TVeColorForm::Init(const std::u16string& ADefaultCaption, const std::u16string& ATransparentCaption,
                        bool AShowTransparentColor, bool AIsSelectedColor, TColor ADefaultColor,
                        TColor ATransparentColor, TColor ASelectedColor) {
  // Init can be repeated: a deleted button also leaves the group and drops its connections.
  for (TVeColorButton* button : FColorList) delete button;
  FColorList.clear();
  FSelectedColorIndex = -1;

  int rows = 0, columns = 0;
  bool showMore = false;
  FSource->GetPaletteProperties(rows, columns, showMore);
  rows = std::clamp(rows, 0, kMaxRowsOrColumns);
  // At least one column is kept even for an empty palette, because the wide buttons take their
  // width from the columns.
  columns = std::clamp(columns, 1, kMaxRowsOrColumns);
  FColumns = columns;
  FShowMoreColors = showMore;
  FShowTransparentColor = AShowTransparentColor;

  const int c = ScaleValue(kCellSize), g = ScaleValue(kGlyphSize), gap = ScaleValue(kGap);
  const int x0 = ScaleValue(kMargin) + gap;
  int y = ScaleValue(kMargin) + gap;
  // Each wide button spans the grid and moves y past itself, so the order of the calls is the
  // order on screen. A tall caption font can raise its height, but a cell's height is the least.
  auto addWide = [&](const std::u16string& ACaption, bool ASelected, TColor AColor) {
    TVeColorButton* button = AddButton(ACaption, {}, ASelected, AColor, g);
    const int height = std::max(button->sizeHint().height(), c);
    button->setGeometry(x0, y, columns * c, height);
    y += height + gap;
    return button;
  };
  auto chosen = [&](TColor AColor) { return AIsSelectedColor && AColor == ASelectedColor; };

  addWide(ADefaultCaption, chosen(ADefaultColor), ADefaultColor);
  if (AShowTransparentColor) addWide(ATransparentCaption, chosen(ATransparentColor), ATransparentColor);
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < columns; ++k) {
      std::u16string hint;
      const TColor color = FSource->GetColorProperties(r, k, hint);
      TVeColorButton* cell = AddButton({}, hint, chosen(color), color, g);
      cell->setGeometry(x0 + k * c, y + r * c, c, c);
    }
  y += rows * c + gap;
  if (showMore) addWide(GetMathString(kStrMoreColors), false, clNone);

  // Connected only now because the dialog command is recognised by being last, which is not
  // settled until the list is complete.
  for (TVeColorButton* button : FColorList) {
    const bool isMore = showMore && button == FColorList.back();
    connect(button, &QToolButton::clicked, this, [this, button, isMore] {
      GuardEvent([&] { isMore ? MoreColors() : ButtonClicked(button); });
    });
  }
  // At 96 ppi ten columns give 4 + 8 + 180 = 192 pixels, which leaves 6 on the right of the grid,
  // the same as x0 on the left.
  setFixedSize(ScaleValue(4) + 2 * gap + columns * c, ScaleValue(kMargin) + y + gap);
}

void TVeColorForm::ButtonClicked(TVeColorButton* AButton) {
  FSelectedColor = AButton->SelectedColor();
  FIsSelected = true;
  close();
}

void TVeColorForm::MoreColors() {
  TColor color = FSelectedColor;
  bool chosen = false;
  // While this is set, Deactivated ignores the focus moving to the dialog; otherwise the chooser
  // could close underneath it.
  FInDialog = true;
  try {
    chosen = FSource->ExecuteColorDialog(color, this);
  } catch (...) {
    // Reset on an exception too, or the form would no longer close when it loses the focus.
    FInDialog = false;
    throw;
  }
  FInDialog = false;
  if (chosen) {
    FSelectedColor = color;
    FIsSelected = true;
    close();
  } else if (isVisible()) {
    // After a cancelled dialog the chooser stays open and takes the keyboard back.
    activateWindow();
    setFocus();
  }
}

void TVeColorForm::Highlight(int AIndex) {
  if (AIndex < 0 || AIndex >= static_cast<int>(FColorList.size())) return;
  FSelectedColorIndex = AIndex;
  TVeColorButton* button = FColorList[static_cast<size_t>(AIndex)];
  // setChecked does not emit clicked, so moving the highlight does not choose and close.
  button->setChecked(true);
  if (FShowMoreColors && AIndex == static_cast<int>(FColorList.size()) - 1) {
    FSelectedColor = clNone;
    FIsSelected = false;
  } else {
    // FIsSelected is left alone here: moving is not yet choosing.
    FSelectedColor = button->SelectedColor();
  }
}

void TVeColorForm::keyPressEvent(QKeyEvent* AEvent) {
  GuardEvent([&] {
    const int n = static_cast<int>(FColorList.size());
    const int i = FSelectedColorIndex;
    std::optional<TColorPopupMove> move;
    switch (AEvent->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter on the dialog command opens the dialog instead of taking the button's clNone. With
        // nothing highlighted the index is -1 and Enter does nothing.
        if (FShowMoreColors && i == n - 1) {
          MoreColors();
        } else if (i >= 0 && i < n) {
          // The highlighted button's colour, also when it was pressed from the start.
          FSelectedColor = FColorList[static_cast<size_t>(i)]->SelectedColor();
          FIsSelected = true;
          close();
        }
        break;
      case Qt::Key_Escape:
        FIsSelected = false;
        close();
        break;
      case Qt::Key_Left:
        move = TColorPopupMove::Left;
        break;
      case Qt::Key_Right:
        move = TColorPopupMove::Right;
        break;
      case Qt::Key_Up:
        move = TColorPopupMove::Up;
        break;
      case Qt::Key_Down:
        move = TColorPopupMove::Down;
        break;
      default:
        break;
    }
    // The arrow keys only name a direction; the target index also depends on the number of
    // buttons, the columns and which optional commands are present.
    if (move) Highlight(MoveColorPopupIndex({n, FColumns, FShowTransparentColor, FShowMoreColors}, i, *move));
  });
  AEvent->accept();
}

void TVeColorForm::showEvent(QShowEvent* AEvent) {
  QWidget::showEvent(AEvent);
  GuardEvent([&] {
    FShowTime = TickCount();
    activateWindow();
    setFocus();  // no button takes the focus
  });
}

void TVeColorForm::paintEvent(QPaintEvent*) {
  // A borderless window: a thin frame keeps it apart from what lies below.
  GuardEvent([this] {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline is drawn one pixel past the rectangle's size, so the right and bottom
    // edges are pulled in to stay visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  });
}

void TVeColorForm::changeEvent(QEvent* AEvent) {
  QWidget::changeEvent(AEvent);
  // The same event also reports becoming active, which needs no action.
  if (AEvent->type() == QEvent::ActivationChange && !isActiveWindow()) GuardEvent([&] { Deactivated(); });
}

void TVeColorForm::Deactivated() {
  if (FInDialog) return;  // the colour dialog has the focus for now
  const int64_t elapsed = TickCount() - FShowTime;
  // With an interval of 400 ms, losing the focus after 150 ms takes it back, and after 900 ms
  // closes the form.
  if (elapsed > QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
    close();
  } else if (isVisible()) {
    // The click that opened the form does not close it at once.
    activateWindow();
    setFocus();
  }
}

void TVeColorForm::ShowAt(QPoint ATopLeft) {
  move(ATopLeft);
  show();
}

void TVeColorForm::Popup(QPoint APoint) {
  GuardEvent([&] { ShowAt(ColorPopupPosition(APoint, size(), WorkAreaAt ? WorkAreaAt(APoint) : std::nullopt)); });
}

void TVeColorForm::Popup(const QRect& ARect) {
  GuardEvent([&] {
    // The first row below the rectangle: y 100 and height 24 give 124. The work area is asked for
    // at this point, where the form would open downwards.
    const QPoint anchor(ARect.x(), ARect.y() + ARect.height());
    ShowAt(ColorPopupPosition(ARect, size(), WorkAreaAt ? WorkAreaAt(anchor) : std::nullopt));
  });
}

void TVeColorForm::Popup(QWidget* AControl) {
  if (!AControl) return;
  Popup(QRect(AControl->mapToGlobal(QPoint(0, 0)), AControl->size()));
}

std::optional<QRect> NearestScreenWorkArea(QPoint APoint) {
  const QScreen* nearest = nullptr;
  int64_t best = LLONG_MAX;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->geometry();
    // Zero within the screen's span, otherwise the distance to the nearer edge. A point 30 pixels
    // to the left and 40 below scores 900 + 1600 = 2500; on a tie the first screen stays.
    const int64_t dx = APoint.x() < area.left() ? area.left() - APoint.x() : std::max(0, APoint.x() - area.right());
    const int64_t dy = APoint.y() < area.top() ? area.top() - APoint.y() : std::max(0, APoint.y() - area.bottom());
    if (dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = screen;
    }
  }
  if (!nearest) return std::nullopt;
  // Nearness is judged by the whole screen, but the result leaves out space reserved by the
  // system, such as a task bar.
  return nearest->availableGeometry();
}

}  // namespace formulant
