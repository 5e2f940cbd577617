// The report of the places on the screen that the checks on a virtual X server read: what it
// lists of a shown window (widgets, menu items, tabs, rows, the focus), with which names,
// owners, rectangles, states and texts, and how the file comes back after a check deletes it.
#include "view/geometry_report.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace formulant {
namespace {

// Returns the application object that already runs, or builds one on the first call and keeps it
// for the life of the process. The argument count and array are static because QApplication holds
// on to them for as long as it lives. The object is never deleted, so the fixtures of successive
// tests share it.
QApplication& App() {
  static int argc = 1;
  static char name[] = "widgets_tests";
  static char* argv[] = {name, nullptr};
  if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return *running;
  // The platform plugin is chosen while QApplication is constructed, so the variable has to be set
  // before that. A value given from outside wins, which lets the same tests run on a real display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// One report line cut at its tabs. The tests read the fields by position: 0 kind, 1 name, 2 class,
// 3 owner, 4 to 7 left, top, width and height, 8 states, 9 text. An index past the end throws and
// fails the test instead of reading stray memory.
struct TReportLine {
  std::vector<std::string> Fields;
  const std::string& operator[](size_t AIndex) const { return Fields.at(AIndex); }
};

std::vector<TReportLine> Lines(const QString& AReport) {
  std::vector<TReportLine> lines;
  // Empty lines are dropped, so a newline at the end of the report yields no extra entry.
  for (const QString& line : AReport.split(u'\n', Qt::SkipEmptyParts)) {
    TReportLine parsed;
    // Empty fields are kept here, unlike empty lines above: a line with an empty text still has
    // ten fields and the later positions do not shift.
    for (const QString& field : line.split(u'\t')) parsed.Fields.push_back(field.toStdString());
    lines.push_back(parsed);
  }
  return lines;
}

// The lines of a kind and name (and owner, when given).
std::vector<TReportLine> Find(const std::vector<TReportLine>& ALines, const std::string& AKind,
                              const std::string& AName, const std::string& AOwner = "") {
  std::vector<TReportLine> found;
  // A line without exactly ten fields is passed over, so it shows up as a missing entry and not as
  // an exception. An empty owner matches every owner.
  for (const TReportLine& line : ALines)
    if (line.Fields.size() == 10 && line[0] == AKind && line[1] == AName && (AOwner.empty() || line[3] == AOwner))
      found.push_back(line);
  return found;
}

// Gives a rectangle in a widget's own coordinates as "left top width height" on the screen. Only
// the corner is mapped, as the size stays the same. The text has the form the overload below
// builds from a report line, so the two compare directly and a failure prints both.
std::string RectOf(const QWidget* AWidget, const QRect& ALocal) {
  const QPoint topLeft = AWidget->mapToGlobal(ALocal.topLeft());
  return QStringLiteral("%1 %2 %3 %4").arg(topLeft.x()).arg(topLeft.y()).arg(ALocal.width()).arg(ALocal.height()).toStdString();
}
std::string RectOf(const TReportLine& ALine) { return ALine[4] + " " + ALine[5] + " " + ALine[6] + " " + ALine[7]; }

// A widget of the program's own kind, named by the label it is the buddy of.
class TSwatch : public QWidget {};

// Shows a real window before each test, with one example of each thing the report is checked for.
// The window owns the widgets through their parents, so the plain pointers stay valid just as long
// as the window does.
class GeometryReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setObjectName(QStringLiteral("MainForm"));
    window.setWindowTitle(QStringLiteral("Report\tWindow"));
    auto* client = new QWidget(&window);
    client->setObjectName(QStringLiteral("pnlClient"));
    auto* layout = new QVBoxLayout(client);
    ok = new QPushButton(QStringLiteral("&OK"), client);
    ok->setObjectName(QStringLiteral("btnOk"));
    layout->addWidget(ok);
    auto* label = new QLabel(QStringLiteral("Font &color:"), client);
    // The swatch has no parent yet; adding it to the layout below makes the client panel its
    // parent and owner.
    swatch = new TSwatch;
    // A bare QWidget has no size hint, so the minimum size is what gives it a rectangle of its own
    // in the layout.
    swatch->setMinimumSize(40, 20);
    label->setBuddy(swatch);
    layout->addWidget(label);
    layout->addWidget(swatch);
    live = new QCheckBox(QStringLiteral("Live"), client);
    live->setChecked(true);
    layout->addWidget(live);
    hidden = new QPushButton(QStringLiteral("Hidden"), client);
    hidden->setObjectName(QStringLiteral("btnHidden"));
    // Hiding it explicitly keeps it hidden when the window is shown later; otherwise showing the
    // window would show this child too.
    hidden->hide();
    layout->addWidget(hidden);
    pages = new QTabWidget(client);
    pages->setObjectName(QStringLiteral("pgcMain"));
    pages->addTab(new QWidget, QStringLiteral("First"));
    pages->addTab(new QWidget, QStringLiteral("Second"));
    pages->setTabEnabled(1, false);
    layout->addWidget(pages);
    list = new QListWidget(client);
    list->setObjectName(QStringLiteral("lstItems"));
    // Fifty rows in a list 80 pixels high leave many out of sight, which the row check and the
    // scroll bar test both depend on.
    for (int i = 0; i < 50; ++i) list->addItem(QStringLiteral("Item %1").arg(i));
    list->setCurrentRow(1);
    list->setFixedHeight(80);
    layout->addWidget(list);
    window.setCentralWidget(client);
    file = window.menuBar()->addMenu(QStringLiteral("&File"));
    // The menu and the action that stands for it in the menu bar are two objects, so each gets the
    // name.
    file->setObjectName(QStringLiteral("miFile"));
    file->menuAction()->setObjectName(QStringLiteral("miFile"));
    window.resize(400, 500);
    window.show();
    // Screen positions are settled only once the window is up. A failure here ends the set-up, and
    // the test body is then not run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ok->setFocus();
    QApplication::processEvents();
  }

  // Members are built in declaration order, and constructing a widget without an application
  // object aborts the process, so this line must stay above the window.
  QApplication& app = App();  // before the window
  QMainWindow window;
  QPushButton* ok = nullptr;
  QWidget* swatch = nullptr;
  QCheckBox* live = nullptr;
  QPushButton* hidden = nullptr;
  QTabWidget* pages = nullptr;
  QListWidget* list = nullptr;
  QMenu* file = nullptr;
};

TEST_F(GeometryReportTest, ListsTheShownWidgetsWithNamesOwnersRectanglesStatesAndTexts) {
  const std::vector<TReportLine> lines = Lines(GeometryReport());
  // The indexed reads below need all ten fields, so a short or long line stops the test here.
  for (const TReportLine& line : lines) ASSERT_EQ(line.Fields.size(), 10u) << line.Fields.front();

  const auto windows = Find(lines, "window", "MainForm");
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0][2], "QMainWindow");
  EXPECT_EQ(RectOf(windows[0]), RectOf(&window, window.rect()));
  EXPECT_EQ(windows[0][9], "Report Window") << "a tab in a text would split the line";

  const auto buttons = Find(lines, "widget", "btnOk", "pnlClient");
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0][2], "QPushButton");
  EXPECT_EQ(RectOf(buttons[0]), RectOf(ok, ok->rect()));
  EXPECT_EQ(buttons[0][8], "enabled");
  // The ampersand of the shortcut stays in the text, as it does for the label and the menu item
  // below.
  EXPECT_EQ(buttons[0][9], "&OK");
  EXPECT_TRUE(Find(lines, "widget", "btnHidden").empty()) << "a hidden widget is no place on the screen";

  const auto focus = Find(lines, "focus", "btnOk");
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_EQ(RectOf(focus[0]), RectOf(ok, ok->rect()));

  // Unnamed widgets: their own class, the owner's name, the buddy label's text.
  bool swatchFound = false, checkFound = false;
  // A dash in the name field marks a widget without an object name. Several widgets can share it,
  // so they are told apart by class.
  for (const TReportLine& line : Find(lines, "widget", "-", "pnlClient")) {
    // TSwatch has no Q_OBJECT macro, so Qt's meta object would call it QWidget. The expected name
    // is that of the C++ class, without its namespace.
    if (line[2] == "TSwatch") {
      swatchFound = true;
      EXPECT_EQ(RectOf(line), RectOf(swatch, swatch->rect()));
      EXPECT_EQ(line[9], "Font &color:");
    }
    if (line[2] == "QCheckBox") {
      checkFound = true;
      EXPECT_EQ(line[8], "enabled,checked");
      EXPECT_EQ(line[9], "Live");
    }
  }
  EXPECT_TRUE(swatchFound);
  EXPECT_TRUE(checkFound);

  // The tabs of the tab widget: owned by it, not by Qt's inner bar.
  const auto first = Find(lines, "tab", "0", "pgcMain");
  const auto second = Find(lines, "tab", "1", "pgcMain");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0][8], "enabled,current");
  EXPECT_EQ(first[0][9], "First");
  EXPECT_EQ(second[0][8], "disabled");
  const QTabBar* bar = pages->tabBar();
  // The tab's rectangle is in the bar's coordinates, so it is mapped through the bar and not
  // through the tab widget.
  EXPECT_EQ(RectOf(second[0]), RectOf(bar, bar->tabRect(1)));

  // Only the rows in sight, the current one marked.
  std::map<std::string, std::string> rows;
  for (const TReportLine& line : lines)
    if (line[0] == "row" && line[3] == "lstItems") rows[line[1]] = line[8] + " " + line[9];
  ASSERT_FALSE(rows.empty());
  EXPECT_LT(rows.size(), 50u);
  EXPECT_EQ(rows["0"], "- Item 0");
  EXPECT_EQ(rows["1"], "current Item 1");
  EXPECT_EQ(rows.count("49"), 0u);

  const auto items = Find(lines, "item", "miFile");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0][9], "&File");
  EXPECT_EQ(RectOf(items[0]), RectOf(window.menuBar(), window.menuBar()->actionGeometry(file->menuAction())));
}

TEST_F(GeometryReportTest, AScrollBarGivesItsValuesAndTheScreenRectanglesOfItsParts) {
  QScrollBar* scroll = list->verticalScrollBar();
  scroll->setValue(5);
  const std::vector<TReportLine> lines = Lines(GeometryReport());
  std::string state;
  // The list may report a horizontal bar as well; the word "vertical" among the states picks the
  // right one.
  for (const TReportLine& line : lines)
    if (line[0] == "widget" && line[2] == "QScrollBar" && line[3] == "lstItems" &&
        line[8].find("vertical") != std::string::npos)
      state = line[8];
  ASSERT_FALSE(state.empty());
  // The commas on both sides make the whole values match: a page of 4 would not be taken for one
  // of 40. The maximum and the page come from the live bar.
  EXPECT_NE(state.find(QStringLiteral(",value=5,min=0,max=%1,page=%2,").arg(scroll->maximum()).arg(scroll->pageStep()).toStdString()),
            std::string::npos)
      << state;
  // The arrows lie at the ends of the bar, the thumb between them, all inside it.
  const QRect bar(scroll->mapToGlobal(QPoint(0, 0)), scroll->size());
  // Reads one part from the state field: "sub=10:20:16:16" becomes a rectangle at 10, 20 of 16 by
  // 16. Any other number of values gives a null rectangle, which the containment check below
  // rejects.
  const auto part = [&](const std::string& AName) {
    const size_t at = state.find(AName + "=");
    EXPECT_NE(at, std::string::npos) << AName;
    const QStringList values = QString::fromStdString(state.substr(at + AName.size() + 1)).section(u',', 0, 0).split(u':');
    return values.size() == 4 ? QRect(values[0].toInt(), values[1].toInt(), values[2].toInt(), values[3].toInt()) : QRect();
  };
  const QRect sub = part("sub"), slider = part("slider"), add = part("add");
  for (const QRect& r : {sub, slider, add}) EXPECT_TRUE(bar.contains(r)) << r.y() << " " << r.height();
  EXPECT_LT(sub.top(), slider.top());
  EXPECT_LT(slider.bottom(), add.top());
  // QRect's bottom is the last row inside it. With an arrow from 100 to 115, a thumb at the start
  // would begin at 116, so the check asks for 117 or more.
  EXPECT_GT(slider.top(), sub.bottom() + 1) << "the thumb moved off the start at value 5";
}

TEST_F(GeometryReportTest, TheFileComesBackAfterTheCheckDeletesIt) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("geometry"));
  qputenv("FORMULANT_GEOMETRY_REPORT", path.toLocal8Bit());
  // Declared after the folder and so destroyed before it: whatever the report attached to the
  // owner ends while the folder still exists.
  QObject owner;
  StartGeometryReport(owner);
  // The variable is needed only during the call above. Clearing it at once keeps it from switching
  // the report on elsewhere in the process.
  qunsetenv("FORMULANT_GEOMETRY_REPORT");
  // The wait runs the event loop, without which no timer could fire, and ends as soon as the file
  // is there or after two seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, 2000));
  QFile first(path);
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  // The file is read as soon as its name exists, so it has to appear under that name with its
  // content complete.
  EXPECT_FALSE(Find(Lines(QString::fromUtf8(first.readAll())), "widget", "btnOk").empty());
  first.close();

  // A change on the screen shows in the next file, not before the old one is gone.
  ok->setText(QStringLiteral("Done"));
  // Three ticks at the 100 milliseconds the link test counts with: time enough for the file to be
  // overwritten, which must not happen while it exists.
  QTest::qWait(300);
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  EXPECT_EQ(Find(Lines(QString::fromUtf8(first.readAll())), "widget", "btnOk").at(0)[9], "&OK");
  first.close();
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, 2000));
  QFile next(path);
  ASSERT_TRUE(next.open(QIODevice::ReadOnly));
  EXPECT_EQ(Find(Lines(QString::fromUtf8(next.readAll())), "widget", "btnOk").at(0)[9], "Done");
}

// A symbolic link at the report's name is never written through: neither a dangling link's
// target nor a linked file appears or changes, and the report comes once the link is gone.
TEST_F(GeometryReportTest, TheReportNeverGoesThroughALink) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // This name is never created, so the first link points at nothing.
  const QString target = folder.filePath(QStringLiteral("elsewhere"));
  const QString kept = folder.filePath(QStringLiteral("kept"));
  {
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
  }
  struct Case {
    const char* Name;
    QString LinkTo;
  };
  const Case cases[] = {{"dangling", target}, {"to a file", kept}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = folder.filePath(QStringLiteral("geometry"));
    ASSERT_TRUE(QFile::link(c.LinkTo, path));
    qputenv("FORMULANT_GEOMETRY_REPORT", path.toLocal8Bit());
    // Held by pointer so that the report can be ended inside the loop, before the next case uses
    // the same path.
    auto owner = std::make_unique<QObject>();
    StartGeometryReport(*owner);
    qunsetenv("FORMULANT_GEOMETRY_REPORT");
    QTest::qWait(400);  // four ticks of the report
    EXPECT_FALSE(QFileInfo::exists(target)) << "written through the link";
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
    // Removing a symbolic link removes the link alone, so the kept file survives this.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(path); }, 2000));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    QFile report(path);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_FALSE(Find(Lines(QString::fromUtf8(report.readAll())), "widget", "btnOk").empty());
    // The report is ended before its file is deleted. Otherwise a later tick could write the file
    // again and the next case could not place its link there.
    owner.reset();
    ASSERT_TRUE(QFile::remove(path));
  }
  // Only the kept file may remain. The Hidden and System filters make the listing include dot
  // files and broken links, so a leftover of either kind is counted too.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(), 1)
      << "a temporary file was left";
}

TEST_F(GeometryReportTest, WithoutTheVariableNothingIsWritten) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The variable might be set in the environment the tests were started from.
  qunsetenv("FORMULANT_GEOMETRY_REPORT");
  QObject owner;
  StartGeometryReport(owner);
  EXPECT_TRUE(owner.children().isEmpty()) << "no timer runs without the switch";
  QTest::qWait(250);
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

}  // namespace
}  // namespace formulant
