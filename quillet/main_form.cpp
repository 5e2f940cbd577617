// The main window's parts, its hints, its About box and its question on closing.
#include "quillet/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/widgets/math_edit_control.h"
#include "ui/actions/file/file_actions.h"
#include "ui/actions/file/file_prompter.h"
#include "ui/actions/general/paste_refusal.h"
#include "ui/grids/ve_expression_grid.h"
#include "ui/menus/edit_popup_menu.h"
#include "ui/panel/control_panel.h"
#include "view/event_guard.h"
#include "view/geometry_report.h"

#ifndef QUILLET_VERSION
// A build may define its own value, which must be a quoted string literal because ShowAbout passes
// it to QStringLiteral.
#define QUILLET_VERSION "0.1"
#endif

namespace formulant::quillet {

// LaTeX for the error function as two equal series. For n = 1 the first gives z * (-z^2 / 3) and
// the second z / 3 * (-z^2), both -z^3 / 3.
const char16_t* const kSampleFormula =
    u"\\operatorname {erf} (z)={\\frac {2}{\\sqrt {\\pi }}}\\sum _{n=0}^{\\infty }\\left(z\\prod _{k=1}^{n}{\\frac "
    u"{-(2k-1)z^{2}}{k(2k+1)}}\\right)={\\frac {2}{\\sqrt {\\pi }}}\\sum _{n=0}^{\\infty }{\\frac {z}{2n+1}}\\prod "
    u"_{k=1}^{n}{\\frac {-z^{2}}{k}}";

namespace {

// Lengths at 96 pixels per inch, to be passed through Scaled: at 144 the client height 506 becomes
// 759, split into 300 for the picker and 459 for the editor.
constexpr int kClientWidth = 686;
constexpr int kClientHeight = 506;
constexpr int kPickerHeight = 200;
constexpr int kHintPanelWidth = 400;
constexpr int kSecondPanelWidth = 50;

// A length given at 96 pixels per inch, at the window's resolution.
int Scaled(const QWidget& AWidget, int AValue) { return AValue * AWidget.logicalDpiY() / 96; }

}  // namespace

// Builds the widgets first, then the menus, whose height the window size needs, then sets up the
// editor and fills in the texts. Widgets are given Qt parents, which delete them, so the members
// are plain pointers.
TMainForm::TMainForm(QObject& AActionList, QWidget* AParent) : QMainWindow(AParent), FActionList(AActionList) {
  setWindowTitle(QStringLiteral("Formulant Editor Demo"));
  setObjectName(QStringLiteral("MainForm"));

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("pnlClient"));
  auto* clientLayout = new QVBoxLayout(client);
  clientLayout->setContentsMargins(0, 0, 0, 0);
  auto* split = new QSplitter(Qt::Vertical, client);
  split->setObjectName(QStringLiteral("splPc"));
  split->setHandleWidth(Scaled(*this, 3));
  clientLayout->addWidget(split);

  FPages = new QTabWidget(split);
  FPages->setObjectName(QStringLiteral("pgcMain"));
  FEdit = new TMathEditControl(split);
  FEdit->setObjectName(QStringLiteral("mcEdit"));
  FEdit->setCursor(Qt::IBeamCursor);
  FEdit->setFocusPolicy(Qt::StrongFocus);
  split->addWidget(FPages);
  split->addWidget(FEdit);
  // The picker keeps its height when the window grows; the editor, with the only non-zero stretch,
  // takes the extra.
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setSizes({Scaled(*this, kPickerHeight), Scaled(*this, kClientHeight - kPickerHeight)});
  setCentralWidget(client);

  FHintPanel = new QLabel(this);
  FHintPanel->setObjectName(QStringLiteral("sbMainHint"));
  // Plain text keeps Qt from reading a hint that contains markup characters as rich text.
  FHintPanel->setTextFormat(Qt::PlainText);
  FHintPanel->setMinimumWidth(Scaled(*this, kHintPanelWidth) / 2);
  FSecondPanel = new QLabel(this);
  FSecondPanel->setMinimumWidth(Scaled(*this, kSecondPanelWidth));
  statusBar()->setObjectName(QStringLiteral("sbMain"));
  statusBar()->addWidget(FHintPanel, 1);
  statusBar()->addPermanentWidget(FSecondPanel);

  FPopup = new TMathEditPopupMenu(this);
  FPopup->setObjectName(QStringLiteral("pmEdit"));
  FPopup->SetActionList(&FActionList);
  FPopup->AttachTo(FEdit);

  BuildPickers();
  BuildMenus();
  // The bars' heights are added so that the area between them gets the full client height; this
  // has to follow BuildMenus for the menu bar to have its items.
  resize(Scaled(*this, kClientWidth), Scaled(*this, kClientHeight) + menuBar()->sizeHint().height() +
                                           statusBar()->sizeHint().height());
  SetupEditor();
  Localize();
  FPages->setCurrentIndex(0);
  StartGeometryReport(*this);
}

TMainForm::~TMainForm() = default;

void TMainForm::SetupEditor() {
  TMathEditViewModel& model = FEdit->Model();
  model.SetApplyToCurrentAtom(false);
  TEditClipboardSettings& clipboard = FEdit->Clipboard().Settings();
  // Copying offers five formats but pasting accepts three: bitmap and SVG go out and do not come
  // back in.
  clipboard.CopyFormats = {TMathCopyFormat::mcfText, TMathCopyFormat::mcfNative, TMathCopyFormat::mcfMathML,
                           TMathCopyFormat::mcfBitmap, TMathCopyFormat::mcfSVG};
  clipboard.TextCopyFormat = TMathTextCopyFormat::mtcfLatexNative;
  clipboard.AcceptPasteFormats = {TMathCopyFormat::mcfText, TMathCopyFormat::mcfNative, TMathCopyFormat::mcfMathML};
  clipboard.TextPasteFormat = TMathTextPasteFormat::mtpfAutoDetect;
  FPasteRefusals = ReportRefusedPastes(*FEdit);
  model.SetDisplayInline(false);
  model.SetDocumentWidthType(TDocumentWidthType::dwtClientWidthZoom);
  model.SetEditOptions({TMathEditOption::meoSelectByMouse, TMathEditOption::meoRightClickDeselect,
                        TMathEditOption::meoLeftButtonScroll, TMathEditOption::meoInsertAltCharCode,
                        TMathEditOption::meoShowCaretReadOnly, TMathEditOption::meoAllowReadOnlySelection,
                        TMathEditOption::meoWantTabs});
  model.SetReadOnly(false);
  // The window's one editor is every action's target, also while the keyboard is in the menu
  // bar or a picker box has the focus.
  CurrentControlPanel().SetDefaultControl(FEdit);
  model.LoadFromLatex(u"", kSampleFormula, std::nullopt);
  model.CreateMathPanelIfPossible();
}

QString TMainForm::HintText() const { return FHintPanel->text(); }

bool TMainForm::event(QEvent* AEvent) {
  // The long hint of the item under the mouse goes to the first panel.
  if (AEvent->type() == QEvent::StatusTip) {
    QString tip = static_cast<QStatusTipEvent*>(AEvent)->tip();
    // A tip may hold a short and a long hint split by a bar: "Open|Opens a file" shows "Opens a
    // file". The first bar counts, a tip without one is shown whole, and an empty tip clears the
    // panel.
    if (const qsizetype bar = tip.indexOf(u'|'); bar >= 0) tip = tip.mid(bar + 1);
    FHintPanel->setText(tip);
    // Stopping here keeps QMainWindow from showing the tip as a temporary status bar message,
    // which would cover the hint panel.
    return true;
  }
  return QMainWindow::event(AEvent);
}

void TMainForm::closeEvent(QCloseEvent* AEvent) {
  // A question that fails keeps the window: unsaved work is never dropped by accident.
  bool canClose = false;
  // canClose changes only once QuerySave has returned, so an exception on the way leaves it false
  // and the close is ignored. An action list without a save action closes with no question.
  GuardEvent([&] {
    auto* save = FindComponentByClass<TMathSaveAction>(&FActionList);
    canClose = !save || save->QuerySave(*FEdit);
  });
  if (canClose)
    AEvent->accept();
  else
    AEvent->ignore();
}

// The box takes the window's current title as its caption, and the version goes on a second line.
void TMainForm::ShowAbout() {
  FilePrompter().ShowInformation(this, windowTitle().toStdU16String(),
                                 u"Formulant Demo\nVersion " + QStringLiteral(QUILLET_VERSION).toStdU16String());
}

}  // namespace formulant::quillet
