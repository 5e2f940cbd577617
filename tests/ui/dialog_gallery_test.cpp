// The checks over every dialog of the gallery: in English and in Russian (longer texts), at
// the resolution the run sets (QT_FONT_DPI), no control is clipped, overlaps a sibling or is
// too small for its text. With FORMULANT_GALLERY_SHOTS naming a folder, a screenshot of each
// page of each dialog is written there (the Xvfb run keeps them for review).
#include "tests/ui/dialog_gallery.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QFocusFrame>
#include <QLabel>
#include <QPushButton>
#include <QRubberBand>
#include <QScreen>
#include <QSizeGrip>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <set>

#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/colors/color_combo.h"

namespace formulant::testing {

// The list is a function-local static, so it is built on the first call. Registrars at namespace
// scope in other source files can therefore add to it before main, whichever of them runs first.
// The reference lets them append to the one shared list; the order of entries from different files
// is not fixed.
std::vector<TGalleryDialog>& GalleryDialogs() {
  static std::vector<TGalleryDialog> dialogs;
  return dialogs;
}

namespace {

// Qt's composite controls lay out their own parts: their insides are not ours to check.
bool IsComposite(const QWidget* w) {
  // Only stops the descent in CheckChildren: the composite itself is still measured against
  // window, parent and siblings.
  return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabBar*>(w) ||
         qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w);
}

// A child that is a window has its geometry in screen coordinates, so comparing it with its
// parent's rectangle would mean nothing. Grips, rubber bands and focus frames are drawn over other
// widgets by design and would count as overlaps.
bool IsIgnored(const QWidget* w) {
  return w->isWindow() || qobject_cast<const QSizeGrip*>(w) || qobject_cast<const QRubberBand*>(w) ||
         qobject_cast<const QFocusFrame*>(w);
}

// Uses the object name, or the class name when none is set, followed by the quoted text of a label
// or button. LayoutProblems drops equal lines, so two faults that read the same appear once.
std::string Describe(const QWidget* w) {
  QString text;
  if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
  else if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
  QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  if (!text.isEmpty()) name += QStringLiteral(" \"%1\"").arg(text);
  return name.toStdString();
}

// Position, then size: the button placed at 180, 80 in the test below reads "(180,80 60x30)".
std::string RectText(const QRect& r) {
  return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The width a combo box gives its text: the edit field of its style, less the icon.
int ComboTextRoom(const QComboBox* ACombo, int AIndex) {
  QStyleOptionComboBox option;
  // Copies the combo's rectangle, font and state into the option; the style works out the edit
  // field from that rectangle.
  option.initFrom(ACombo);
  option.editable = ACombo->isEditable();
  option.frame = ACombo->hasFrame();
  option.currentText = ACombo->itemText(AIndex);
  option.currentIcon = ACombo->itemIcon(AIndex);
  option.iconSize = ACombo->iconSize();
  const QRect field = ACombo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, ACombo);
  // An icon costs its width plus a gap of 4: with 16-pixel icons, a field 90 wide leaves 70 for
  // the text.
  const int icon = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
  return field.width() - icon;
}

// The text a combo box shows (its current entry, a colour combo's caption) when its field
// cuts it; empty when it fits. A long list may hold longer entries: its drop-down widens.
QString CutComboText(const QWidget* w) {
  // A colour combo is measured by its own caption and caption rectangle, and returns here in
  // either case, so the item-based check below never sees it.
  if (auto* colors = dynamic_cast<const TVeColorCombo*>(w)) {
    const std::u16string caption = colors->CaptionText();
    const QString text = QString::fromStdU16String(caption);
    if (!text.isEmpty() && colors->fontMetrics().horizontalAdvance(text) > colors->CaptionRect().width()) return text;
    return {};
  }
  auto* combo = qobject_cast<const QComboBox*>(w);
  // The text of an editable combo can be scrolled, so a long one is no fault.
  if (!combo || combo->isEditable()) return {};
  const int shown = combo->currentIndex();
  // With no current entry the index is -1 and there is no text to measure.
  if (shown < 0) return {};
  const QString text = combo->itemText(shown);
  return combo->fontMetrics().horizontalAdvance(text) > ComboTextRoom(combo, shown) ? text : QString();
}

bool TooSmallForText(const QWidget* w) {
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    // A wrapping label trades width for height, so a single minimum size says nothing about
    // whether its text fits.
    if (label->wordWrap() || label->text().isEmpty()) return false;
    const QSize need = label->minimumSizeHint();
    return w->width() < need.width() || w->height() < need.height();
  }
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
    if (button->text().isEmpty()) return false;
    const QSize need = button->sizeHint();
    return w->width() < need.width() || w->height() < need.height();
  }
  return false;
}

// Walks the widget tree depth first and appends faults to problems. The window stays the same
// through the recursion, while parent moves down one level at a time.
void CheckChildren(QWidget* window, QWidget* parent, std::vector<std::string>& problems) {
  std::vector<QWidget*> shown;
  for (QObject* child : parent->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    // Visibility is asked relative to the window, so controls on tab pages that are not showing
    // are skipped; ForEachTabPage brings those up in turn.
    if (!w || IsIgnored(w) || !w->isVisibleTo(window)) continue;
    shown.push_back(w);
  }
  for (QWidget* w : shown) {
    // A widget's geometry is relative to its parent, so it is mapped to window coordinates first.
    // A control that leaves the window gets that fault only, not a second one for its parent.
    const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
    if (!window->rect().contains(inWindow))
      problems.push_back(Describe(w) + " " + RectText(inWindow) + " reaches outside the window " + RectText(window->rect()));
    else if (!parent->rect().contains(w->geometry()))
      problems.push_back(Describe(w) + " " + RectText(w->geometry()) + " is clipped by its parent " + Describe(parent));
    if (TooSmallForText(w)) problems.push_back(Describe(w) + " is too small for its text");
    if (const QString cut = CutComboText(w); !cut.isEmpty())
      problems.push_back(Describe(w) + " cuts its text \"" + cut.toStdString() + "\"");
    if (!IsComposite(w)) CheckChildren(window, w, problems);
  }
  // Siblings share one coordinate system, so their geometries compare directly, and starting j at
  // i + 1 reports a pair once. Rectangles that merely touch do not intersect: one at x 10 with
  // width 60 ends at pixel 69, and a neighbour may start at 70.
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j)
      if (shown[i]->geometry().intersects(shown[j]->geometry()))
        problems.push_back(Describe(shown[i]) + " " + RectText(shown[i]->geometry()) + " overlaps " +
                           Describe(shown[j]) + " " + RectText(shown[j]->geometry()));
}

// Calls AVisit with every page of every tab widget shown in turn (once when there is none),
// then puts the first pages back.
void ForEachTabPage(QWidget* AWindow, const std::function<void(const std::string&)>& AVisit) {
  // The search is recursive, so nested tab widgets are included. Pages are varied one tab widget
  // at a time, not in every combination: widgets with 3 and 2 pages give 1 + 2 + 1 = 4 visits.
  const QList<QTabWidget*> tabs = AWindow->findChildren<QTabWidget*>();
  AVisit("");
  for (QTabWidget* tab : tabs) {
    const int current = tab->currentIndex();
    for (int i = 0; i < tab->count(); ++i) {
      // The first visit, with the empty suffix, has already covered this page.
      if (i == current) continue;
      tab->setCurrentIndex(i);
      // Lets the newly shown page finish its layout before it is measured or grabbed.
      QApplication::processEvents();
      AVisit("-tab" + std::to_string(i));
    }
    // Restores the page that was current on entry, so the next tab widget, and a later walk over
    // the same dialog, start from the same state.
    tab->setCurrentIndex(current);
    QApplication::processEvents();
  }
}

}  // namespace

std::vector<std::string> LayoutProblems(QWidget* AWindow) {
  std::vector<std::string> problems;
  // Controls outside the tab widget are met again on each page; the set keeps the first report of
  // a fault and the order of finding.
  std::set<std::string> seen;
  ForEachTabPage(AWindow, [&](const std::string&) {
    std::vector<std::string> page;
    CheckChildren(AWindow, AWindow, page);
    for (auto& p : page)
      if (seen.insert(p).second) problems.push_back(std::move(p));
  });
  return problems;
}

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += "\n  " + line;
  return out;
}

// A window made to fail the check: it must report each kind of fault, so that a clean result
// over the gallery means something.
TEST(DialogGallery, LayoutCheckFindsClippingOverlapAndShortTexts) {
  UiTestApp();
  QDialog window;
  window.resize(200, 100);
  // The children belong to the window, which deletes them when it leaves scope.
  auto* inside = new QLabel(QStringLiteral("fits"), &window);
  inside->setGeometry(10, 10, 60, 20);
  // Spans x 40 to 99 and y 15 to 34, so it shares x 40 to 69 and y 15 to 29 with the first label.
  auto* overlapping = new QLabel(QStringLiteral("over"), &window);
  overlapping->setGeometry(40, 15, 60, 20);
  auto* outside = new QPushButton(QStringLiteral("Out"), &window);
  // Ends at 180 + 60 = 240 and 80 + 30 = 110, beyond the 200 by 100 window.
  outside->setGeometry(180, 80, 60, 30);
  auto* narrow = new QLabel(QStringLiteral("A rather long caption that cannot fit"), &window);
  narrow->setGeometry(10, 50, 30, 20);
  auto* list = new QComboBox(&window);
  list->addItems({QStringLiteral("fits"), QStringLiteral("An entry far too long for the box")});
  // Only the current entry is measured, so the long one has to be selected for the fault to show.
  list->setCurrentIndex(1);
  list->setGeometry(10, 75, 90, list->sizeHint().height());
  auto* colors = new TVeColorCombo(&window);
  colors->SetDefaultCaption(u"A default caption far too long for the combo");
  colors->SetSelectedColor(colors->DefaultColor());
  colors->setGeometry(110, 10, 60, colors->height());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const std::string report = Joined(LayoutProblems(&window));
  EXPECT_NE(report.find("overlaps"), std::string::npos) << report;
  EXPECT_NE(report.find("reaches outside the window"), std::string::npos) << report;
  EXPECT_NE(report.find("too small for its text"), std::string::npos) << report;
  EXPECT_NE(report.find("cuts its text \"An entry far too long for the box\""), std::string::npos) << report;
  EXPECT_NE(report.find("cuts its text \"A default caption far too long for the combo\""), std::string::npos)
      << report;

  // The counterpart: controls given the size they ask for must produce no report at all.
  QDialog clean;
  auto* ok = new QLabel(QStringLiteral("fits"), &clean);
  ok->setGeometry(10, 10, ok->sizeHint().width(), ok->sizeHint().height());
  auto* wide = new TVeColorCombo(&clean);
  wide->SetSelectedColor(wide->DefaultColor());
  wide->setGeometry(10, 40, wide->minimumSizeHint().width(), wide->height());
  // The combo starts at x 10, so 20 more than its width leaves a margin of 10 on the right.
  clean.resize(std::max(200, wide->width() + 20), 100);
  clean.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&clean));
  EXPECT_TRUE(LayoutProblems(&clean).empty()) << Joined(LayoutProblems(&clean));
}

TEST(DialogGallery, EveryDialogLaysOutCleanlyInEachLanguage) {
  UiTestApp();
  const QString shots = qEnvironmentVariable("FORMULANT_GALLERY_SHOTS");
  if (!shots.isEmpty()) QDir().mkpath(shots);
  const int dpi = QGuiApplication::primaryScreen() ? qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()) : 96;
  struct Language {
    const char* Name;
    const TMathLanguageClass* Class;
  };
  const Language languages[] = {{"en", TMathEngUSLanguage::Class()}, {"ru", TMathRusLanguage::Class()}};
  for (const Language& language : languages) {
    // Set before Make runs, so that each dialog is built under the language being checked.
    SetMathLanguage(language.Class);
    for (const TGalleryDialog& entry : GalleryDialogs()) {
      SCOPED_TRACE(entry.Name + " (" + language.Name + ", " + std::to_string(dpi) + " dpi)");
      std::unique_ptr<QDialog> dialog = entry.Make();
      ASSERT_TRUE(dialog);
      dialog->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
      QApplication::processEvents();
      const std::vector<std::string> problems = LayoutProblems(dialog.get());
      // A layout fault does not end the test: the screenshots of that dialog and the remaining
      // dialogs still follow.
      EXPECT_TRUE(problems.empty()) << Joined(problems);
      if (!shots.isEmpty())
        ForEachTabPage(dialog.get(), [&](const std::string& page) {
          // The page suffix is empty for the first view: "zoom" in English at 96 dpi gives
          // zoom-en-96dpi.png, then zoom-en-96dpi-tab1.png for its second page.
          const QString file = QStringLiteral("%1/%2-%3-%4dpi%5.png")
                                   .arg(shots, QString::fromStdString(entry.Name), QLatin1String(language.Name))
                                   .arg(dpi)
                                   .arg(QString::fromStdString(page));
          EXPECT_TRUE(dialog->grab().save(file)) << file.toStdString();
        });
      dialog->close();
    }
  }
  // The language is global to the process, so tests that run afterwards would otherwise get
  // Russian texts.
  SetMathLanguage(TMathEngUSLanguage::Class());
}

}  // namespace
}  // namespace formulant::testing
