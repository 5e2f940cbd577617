/*
 * Describes the visible widgets as lines of tab-separated fields: kind, name, class, owner, screen
 * rectangle, state and text. GeometryReport starts from the top-level windows, and AddWidget
 * descends through their visible children, adding lines for menu actions, tabs and item rows,
 * which are not widgets themselves. The focused widget comes last. StartGeometryReport repeats
 * this from a timer when an environment variable names a path, and writes a file whenever nothing
 * exists there.
 */
#include "view/geometry_report.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <span>
#include <typeinfo>

#include "platform/file_io.h"

namespace formulant {

namespace {

constexpr int kReportIntervalMs = 100;
// An item view lists no more of its rows than this (a combo box's list, a file list).
constexpr int kMaxRows = 500;

// Tabs and line breaks separate fields and lines, so inside a text they become spaces. An empty
// text becomes "-", which keeps every column filled.
QString Field(const QString& AText) {
  QString text = AText;
  for (QChar& c : text)
    if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
  return text.isEmpty() ? QStringLiteral("-") : text;
}

QString RectFields(const QRect& ARect) {
  return QStringLiteral("%1\t%2\t%3\t%4").arg(ARect.x()).arg(ARect.y()).arg(ARect.width()).arg(ARect.height());
}

// Colons keep the rectangle within the single state field, where tabs would start new columns and
// commas separate the states.
QString RectValue(const QRect& ARect) {
  return QStringLiteral("%1:%2:%3:%4").arg(ARect.x()).arg(ARect.y()).arg(ARect.width()).arg(ARect.height());
}

// Qt names some parts of its composite widgets "qt_…"; they name no place of the program.
bool OwnName(const QObject* AObject) {
  return !AObject->objectName().isEmpty() && !AObject->objectName().startsWith(QLatin1String("qt_"));
}

QString ClassName(const QObject* AObject);

// The nearest named ancestor; inside a window without a name, the window's class.
QString OwnerName(const QObject* AObject) {
  // Starts at the parent, so an object is never its own owner. The climb ends at the first window,
  // so a control in an unnamed dialog gets the dialog's class and not the name of the window
  // behind it.
  for (const QObject* o = AObject ? AObject->parent() : nullptr; o; o = o->parent()) {
    if (OwnName(o)) return o->objectName();
    if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) return ClassName(o);
  }
  return QString();
}

// The name of a bar or view whose parts are listed: its own, else its owner's.
QString PartsOwnerName(const QObject* AObject) { return OwnName(AObject) ? AObject->objectName() : OwnerName(AObject); }

// Only the corner is mapped; the size is already in the same logical pixels.
QRect ScreenRect(const QWidget* AWidget, const QRect& ALocal) {
  return QRect(AWidget->mapToGlobal(ALocal.topLeft()), ALocal.size());
}

// The widget's own class (the meta object names only the nearest Qt class), without its
// namespaces.
QString ClassName(const QObject* AObject) {
  // Applied to a dereferenced polymorphic object, typeid gives its dynamic type, so subclasses
  // without Q_OBJECT are told apart too.
  const char* mangled = typeid(*AObject).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the meta object's name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : AObject->metaObject()->className());
  // Cuts after the last "::", so "formulant::TVeColorForm" becomes "TVeColorForm".
  if (const qsizetype colons = name.lastIndexOf(QLatin1String("::")); colons >= 0) name = name.mid(colons + 2);
  return name;
}

// The text of the label whose buddy the widget is.
QString LabelText(const QWidget* AWidget) {
  for (const QLabel* label : AWidget->window()->findChildren<QLabel*>())
    if (label->buddy() == AWidget && label->isVisible()) return label->text();
  return QString();
}

// The window test comes first, so a menu open as a popup gives its window title, and the menu
// branch serves menus that are not windows. Widgets of other kinds take the text of their buddy
// label, and whatever is still empty falls back to the tool tip.
QString WidgetText(const QWidget* AWidget) {
  QString text;
  if (AWidget->isWindow()) text = AWidget->windowTitle();
  else if (auto* button = qobject_cast<const QAbstractButton*>(AWidget)) text = button->text();
  else if (auto* label = qobject_cast<const QLabel*>(AWidget)) text = label->text();
  else if (auto* edit = qobject_cast<const QLineEdit*>(AWidget)) text = edit->text();
  else if (auto* combo = qobject_cast<const QComboBox*>(AWidget)) text = combo->currentText();
  else if (auto* spin = qobject_cast<const QAbstractSpinBox*>(AWidget)) text = spin->text();
  else if (auto* group = qobject_cast<const QGroupBox*>(AWidget)) text = group->title();
  else if (auto* menu = qobject_cast<const QMenu*>(AWidget)) text = menu->title();
  else text = LabelText(AWidget);
  return text.isEmpty() ? AWidget->toolTip() : text;
}

// The bar's parts as the style places them, in screen pixels.
void AddScrollBarState(const QScrollBar* ABar, QStringList& AState) {
  // QScrollBar's own initStyleOption is protected, so the option is filled by hand. The style
  // computes the parts from these values; a field left out would shift the reported slider.
  QStyleOptionSlider option;
  option.initFrom(ABar);
  option.subControls = QStyle::SC_None;
  option.activeSubControls = QStyle::SC_None;
  option.orientation = ABar->orientation();
  option.minimum = ABar->minimum();
  option.maximum = ABar->maximum();
  option.sliderPosition = ABar->sliderPosition();
  option.sliderValue = ABar->value();
  option.singleStep = ABar->singleStep();
  option.pageStep = ABar->pageStep();
  option.upsideDown = ABar->invertedAppearance();
  if (ABar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  const auto part = [&](QStyle::SubControl APart) {
    return RectValue(ScreenRect(ABar, ABar->style()->subControlRect(QStyle::CC_ScrollBar, &option, APart, ABar)));
  };
  AState << (ABar->orientation() == Qt::Vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal"))
         << QStringLiteral("value=%1").arg(ABar->value()) << QStringLiteral("min=%1").arg(ABar->minimum())
         << QStringLiteral("max=%1").arg(ABar->maximum()) << QStringLiteral("page=%1").arg(ABar->pageStep())
         << QStringLiteral("slider=") + part(QStyle::SC_ScrollBarSlider)
         << QStringLiteral("add=") + part(QStyle::SC_ScrollBarAddLine)
         << QStringLiteral("sub=") + part(QStyle::SC_ScrollBarSubLine);
}

// Parts are joined by commas, as in "enabled,checked". A scroll bar adds its orientation, values
// and part rectangles to the same field.
QString WidgetState(const QWidget* AWidget) {
  QStringList state;
  state << (AWidget->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
  if (auto* button = qobject_cast<const QAbstractButton*>(AWidget); button && button->isChecked())
    state << QStringLiteral("checked");
  if (AWidget->isWindow() && AWidget->isActiveWindow()) state << QStringLiteral("active");
  if (auto* bar = qobject_cast<const QScrollBar*>(AWidget)) AddScrollBarState(bar, state);
  return state.join(u',');
}

QString Line(const char* AKind, const QString& AName, const QString& AClass, const QString& AOwner, const QRect& ARect,
             const QString& AState, const QString& AText) {
  // The seven arguments make ten columns, since RectFields brings four. They are replaced in one
  // pass, so a "%1" inside a widget's text is left as it is.
  return QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
      .arg(QLatin1String(AKind), Field(AName), AClass, Field(AOwner), RectFields(ARect), Field(AState), Field(AText));
}

QString WidgetLine(const char* AKind, const QWidget* AWidget) {
  return Line(AKind, AWidget->objectName(), ClassName(AWidget), OwnerName(AWidget),
              ScreenRect(AWidget, AWidget->rect()), WidgetState(AWidget), WidgetText(AWidget));
}

void AddActions(const QWidget* AMenu, QString& AReport) {
  auto* menu = qobject_cast<const QMenu*>(AMenu);
  auto* bar = qobject_cast<const QMenuBar*>(AMenu);
  // Other widgets can hold actions too, but have no actionGeometry to place them by.
  if (!menu && !bar) return;
  for (QAction* action : AMenu->actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    const QRect local = menu ? menu->actionGeometry(action) : bar->actionGeometry(action);
    // An action that the menu or bar gives no room has an empty rectangle and gets no line.
    if (local.isEmpty()) continue;
    QStringList state;
    state << (action->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    if (action->isChecked()) state << QStringLiteral("checked");
    AReport += Line("item", action->objectName(), QStringLiteral("QAction"), PartsOwnerName(AMenu), ScreenRect(AMenu, local),
                    state.join(u','), action->text());
  }
}

void AddTabs(const QWidget* AWidget, QString& AReport) {
  auto* bar = qobject_cast<const QTabBar*>(AWidget);
  if (!bar) return;
  const QString owner = PartsOwnerName(bar);
  // The index serves as the tab's name. Hidden tabs are skipped without renumbering: with tab 1
  // hidden, the lines are named 0 and 2.
  for (int i = 0; i < bar->count(); ++i) {
    if (!bar->isTabVisible(i)) continue;
    QStringList state;
    state << (bar->isTabEnabled(i) ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    if (i == bar->currentIndex()) state << QStringLiteral("current");
    AReport += Line("tab", QString::number(i), ClassName(bar), owner, ScreenRect(bar, bar->tabRect(i)), state.join(u','),
                    bar->tabText(i));
  }
}

void AddRows(const QWidget* AWidget, QString& AReport) {
  auto* view = qobject_cast<const QAbstractItemView*>(AWidget);
  if (!view || !view->model()) return;
  const QAbstractItemModel* model = view->model();
  auto* list = qobject_cast<const QListView*>(view);
  // A list view can show a model column other than the first; for other views column 0 supplies
  // the text.
  const int column = list ? list->modelColumn() : 0;
  const QString owner = PartsOwnerName(view);
  const QRect sight = view->viewport()->rect();
  // The limit counts from the top of the model, not from the first row in sight, so row 499 is the
  // last that can be listed.
  const int rows = std::min(model->rowCount(view->rootIndex()), kMaxRows);
  for (int row = 0; row < rows; ++row) {
    const QModelIndex index = model->index(row, column, view->rootIndex());
    // Clipped to the viewport: a row half scrolled out reports its visible half, and one out of
    // sight gets no line. visualRect is in viewport coordinates, which is why the viewport, not
    // the view, maps it to the screen.
    const QRect local = view->visualRect(index).intersected(sight);
    if (local.isEmpty()) continue;
    const QString state = index == view->currentIndex() ? QStringLiteral("current") : QString();
    AReport += Line("row", QString::number(row), QStringLiteral("QModelIndex"), owner, ScreenRect(view->viewport(), local), state,
                    index.data(Qt::DisplayRole).toString());
  }
}

void AddWidget(const QWidget* AWidget, QString& AReport) {
  AReport += WidgetLine(AWidget->isWindow() ? "window" : "widget", AWidget);
  AddActions(AWidget, AReport);
  AddTabs(AWidget, AReport);
  AddRows(AWidget, AReport);
  for (const QObject* child : AWidget->children()) {
    auto* widget = qobject_cast<const QWidget*>(child);
    // Child windows such as dialogs are skipped because topLevelWidgets lists them as well;
    // descending into them would report them twice.
    if (widget && !widget->isWindow() && widget->isVisible()) AddWidget(widget, AReport);
  }
}

}  // namespace

QString GeometryReport() {
  QString report;
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) AddWidget(window, report);
  // The focused widget usually has a line of its own already; this one repeats it under the kind
  // "focus".
  if (const QWidget* focus = QApplication::focusWidget()) report += WidgetLine("focus", focus);
  return report;
}

void StartGeometryReport(QObject& AOwner) {
  const QString path = qEnvironmentVariable("FORMULANT_GEOMETRY_REPORT");
  if (path.isEmpty()) return;
  // The timer belongs to AOwner and stops when that is destroyed. The slot holds its own copy of
  // the path.
  auto* timer = new QTimer(&AOwner);
  QObject::connect(timer, &QTimer::timeout, timer, [path] {
    // Anything at the name, a symbolic link too, is left alone: the report is made only as a
    // new file there, never through a link.
    const QFileInfo there(path);
    // exists() follows a link and is false when its target is gone, so isSymLink is asked as well
    // to catch a dangling link.
    if (there.exists() || there.isSymLink()) return;
    // Must outlive the CreateNewFile call, because the span below points into its memory.
    const QByteArray report = GeometryReport().toUtf8();
    const auto* bytes = reinterpret_cast<const uint8_t*>(report.constData());
    try {
      platform::CreateNewFile(QFile::encodeName(path).toStdString(),
                              std::span<const uint8_t>(bytes, static_cast<size_t>(report.size())));
    } catch (const platform::FileError&) {
      // Taken meanwhile, or not writable: the next tick looks again.
    }
  });
  // The timer keeps running after a report is written, so removing the file asks for a fresh one,
  // made at about the next 100 ms tick.
  timer->start(kReportIntervalMs);
}

}  // namespace formulant
