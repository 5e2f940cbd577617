/*
 * Shows a tip window by first measuring its content, then placing and painting it. Each Calc
 * function stores the content it measured and clears the other kind, so a set FEquation is what
 * makes painting take the formula branch instead of the text branch. ShowAt then fits the
 * resulting size to the screen, and the paint handler draws with the dpi kept from the layout.
 */
#include "glimmet/control/math_hint_window.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include "foundations/core/message_beep.h"

namespace formulant {

namespace {

// Taken off each side when measuring and again when painting, so both wrap the text at the same
// width.
constexpr int kTextMargin = 4;

}  // namespace

TMathHintWindow::TMathHintWindow(QWidget* AParent)
    : QWidget(AParent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
}

TMathHintWindow::~TMathHintWindow() = default;

QSize TMathHintWindow::CalcHintRect(int AMaxWidth, const TMathTooltipData& AData, int32_t ADpi) {
  FText.clear();
  FEquation.reset();
  FDpi = ADpi > 0 ? ADpi : 96;
  // Shares the control's root properties when there are any; the tip's own settings go to this
  // separate equation.
  auto equation =
      std::make_unique<TMathEquation>(AData.Properties ? AData.Properties->GetRootProperties() : nullptr);
  if (AData.Properties) equation->Properties().CopyFrom(*AData.Properties);
  equation->SetAtom(AData.Atom);
  equation->SetDisplayInline(AData.DisplayInline);
  // Must follow CopyFrom, which would otherwise bring back the control's font size.
  equation->Properties().SetFontsizeDouble(AData.FontsizeDouble);
  equation->SetInfinityWidth(false);
  const int maxWidth = std::max(AMaxWidth, 1);
  equation->SetMaxWidth(TTeXSize::GetSize(maxWidth, TSizeDimension::sdPixel));
  // Layout needs a device context before the window is shown; one pixel is enough because nothing
  // is painted here.
  platform::Image scratch(1, 1);
  std::unique_ptr<platform::DeviceContext> dc = scratch.CreateContext();
  equation->PrepareDraw(dc.get(), FDpi);
  FEquation = std::move(equation);
  const TLayoutData box = FEquation->Layout();
  return {std::min(box.Width + kFormulaMarginX, maxWidth), box.Height + box.Depth + kFormulaMarginY};
}

QSize TMathHintWindow::CalcTextRect(int AMaxWidth, const std::u16string& AText) {
  FEquation.reset();
  FText = QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size()));
  // At least 9 pixels, so that one pixel is left for text between the margins.
  const int maxWidth = std::max(AMaxWidth, 2 * kTextMargin + 1);
  const QRect bounds = QFontMetrics(font()).boundingRect(QRect(0, 0, maxWidth - 2 * kTextMargin, 100000),
                                                         Qt::TextWordWrap | Qt::TextExpandTabs, FText);
  return {std::min(bounds.width() + 2 * kTextMargin, maxWidth), bounds.height() + 2 * kTextMargin};
}

void TMathHintWindow::ShowFormula(QPoint AGlobal, int AMaxWidth, const TMathTooltipData& AData, int32_t ADpi) {
  ShowAt(AGlobal, CalcHintRect(AMaxWidth, AData, ADpi));
}

void TMathHintWindow::ShowText(QPoint AGlobal, int AMaxWidth, const std::u16string& AText) {
  ShowAt(AGlobal, CalcTextRect(AMaxWidth, AText));
}

void TMathHintWindow::ShowAt(QPoint AGlobal, QSize ASize) {
  QRect rect(AGlobal, ASize.expandedTo(QSize(1, 1)));
  // Kept on the screen under the mouse where it fits.
  if (const QScreen* screen = QGuiApplication::screenAt(AGlobal)) {
    const QRect area = screen->availableGeometry();
    // A tip wider than the screen starts at the left edge. With columns 0 to 1919, a 300 pixel tip
    // at x = 1800 moves to x = 1620.
    if (rect.right() > area.right()) rect.moveRight(std::max(area.right(), area.left() + rect.width() - 1));
    // Flips above the mouse with 16 rows free: for y = 1000 the last row is 983.
    if (rect.bottom() > area.bottom()) rect.moveBottom(AGlobal.y() - 1 - 16);
    rect.moveLeft(std::max(rect.left(), area.left()));
    rect.moveTop(std::max(rect.top(), area.top()));
  }
  setGeometry(rect);
  update();
  show();
  raise();
}

void TMathHintWindow::paintEvent(QPaintEvent*) {
  try {
    QPainter painter(this);
    const QPalette& colors = palette();
    if (FEquation) {
      FCanvas.Prepare(size(), devicePixelRatioF());
      FCanvas.Fill(ColorOfQt(colors.color(QPalette::ToolTipBase)));
      {
        std::unique_ptr<platform::DeviceContext> dc = FCanvas.CreateContext();
        // The y passed is the baseline, hence the box height added to the top margin.
        FEquation->Draw(dc.get(), kFormulaLeft, kFormulaTop + FEquation->Layout().Height, FDpi);
      }
      FCanvas.Show(painter);
    } else {
      painter.fillRect(rect(), colors.color(QPalette::ToolTipBase));
      painter.setPen(colors.color(QPalette::ToolTipText));
      painter.drawText(rect().adjusted(kTextMargin, kTextMargin, -kTextMargin, -kTextMargin),
                       Qt::TextWordWrap | Qt::TextExpandTabs, FText);
    }
    painter.setPen(colors.color(QPalette::ToolTipText));
    painter.setBrush(Qt::NoBrush);
    // One pixel smaller, since drawRect with a one-pixel pen reaches one past the rectangle's
    // size.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  } catch (...) {
    // No exception may leave a Qt event handler, not even one from the beep.
    try {
      MessageBeep();
    } catch (...) {
    }
  }
}

}  // namespace formulant
