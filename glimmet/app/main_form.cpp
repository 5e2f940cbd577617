/*
 * Assembles the main window and keeps the LaTeX text box and the display control in step. Edits of
 * the text go through FUpdater to the control by way of TControlTarget; changes made in the
 * control come back through OnChange and FormulaChanged, which rewrites the text box. After either
 * direction the updater's error status is copied to the error panel. Construction order matters:
 * widgets first, then the updater that refers to them, then the equation, the options and the
 * grids that draw with that equation.
 */
#include "glimmet/app/main_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include "atoms/core/documents.h"
#include "view/geometry_report.h"
#include "glimmet/app/desktop_services.h"
#include "glimmet/app/formula_grid.h"
#include "glimmet/app/qt_text.h"
#include "glimmet/control/hyperlink_navigation.h"
#include "glimmet/control/math_control.h"
#include "glimmet/core/math_equation.h"
#include "platform/image.h"

namespace formulant {

namespace {

constexpr char16_t kInitialText[] = u"\\int_0^\\infty {e^{-x^2} \\mathrm{d}x}";

// The formula's text as the text box holds it: one line break per line, none at the end.
QString TextBoxForm(std::u16string_view AText) {
  // The break goes in front of each line but the first, so two lines a and b become "a\nb" and an
  // empty list gives an empty string.
  QString text;
  const std::vector<std::u16string> lines = SplitTextLines(AText);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += QLatin1Char('\n');
    text += ToQString(lines[i]);
  }
  return text;
}

}  // namespace

// The display control as the text update sees it.
class TMainForm::TControlTarget : public TFormulaTarget {
 public:
  // Keeps a reference and no state of its own: calls go straight to the control, so Text() reports
  // what the control holds at that moment.
  explicit TControlTarget(TMathControl& AControl) : FControl(AControl) {}
  bool TrySetText(std::u16string_view AText, std::u16string& AError, int32_t& APosition) override {
    return FControl.TrySetText(AText, AError, APosition);
  }
  bool TrySetList(const std::vector<std::u16string>& ALines, int32_t& AIndex, std::u16string& AError,
                  int32_t& APosition) override {
    return FControl.TrySetList(ALines, AIndex, AError, APosition);
  }
  std::u16string Text() const override { return FControl.Text(); }

 private:
  TMathControl& FControl;
};

// BuildWindow has to run first, because FTarget dereferences FControl. The options are filled
// before ConnectOptions attaches their handlers, and FEquation must exist before
// BuildSymbolsAndExpressions, whose grids take a reference to it.
TMainForm::TMainForm(TDesktopServices& AServices, THyperlinkOpener& AOpener, QWidget* AParent)
    : QMainWindow(AParent), FServices(AServices), FOpener(AOpener) {
  setWindowTitle(QStringLiteral("Formulant Demo"));
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(8);
  setFont(font);
  BuildWindow();
  FTarget = std::make_unique<TControlTarget>(*FControl);
  FUpdater = std::make_unique<TFormulaUpdater>(*FTarget);
  // The first text is shown before the control's events are connected.
  UpdateFormula();
  // Leaving an atom clears the panel instead of keeping the last status line. The connections go
  // into FConnections so that the destructor can end them together.
  FConnections.push_back(FControl->OnStatusChange.Connect([this](TMathControl&, bool AIsStatus, const std::u16string& AStatusLine) {
    FStatusPanel->setText(AIsStatus ? ToQString(AStatusLine) : QString());
  }));
  FConnections.push_back(FControl->OnChange.Connect([this](TMathControl&) { GuardEvent([this] { FormulaChanged(); }); }));
  FConnections.push_back(FControl->OnPasteRefused.Connect([this](TMathControl&, const std::u16string& AReason) {
    GuardEvent([&] { PasteRefused(AReason); });
  }));
  FConnections.push_back(FControl->OnNavigateHyperlink.Connect([this](TMathControl&, const std::u16string& ALink) {
    GuardEvent([&] { NavigateHyperlink(ALink); });
  }));
  FControl->SetColor(clWindow);

  FEquation = std::make_unique<TMathEquation>(nullptr);
  FEquation->Properties().SetFontsizeDouble(24);
  FEquation->SetDisplayInline(true);
  // While this is set OptionChanged drops its handler. It is cleared on the throwing path as well,
  // since a lock left on would make the option handlers ignore later edits.
  FLockControls = true;
  try {
    FillOptions();
  } catch (...) {
    FLockControls = false;
    throw;
  }
  FLockControls = false;
  ConnectOptions();
  BuildSymbolsAndExpressions();
  // The box was checked in BuildWindow before its toggled signal was connected, so the updater has
  // not heard of that state and is told here.
  FUpdater->SetLiveUpdate(FLiveUpdateBox->isChecked());
  UpdateFormula();
  StartGeometryReport(*this);
}

// C++ destroys the members before the QWidget base deletes its children. Left to the base, the
// grids would outlive FEquation, to which they hold a reference. takeCentralWidget passes
// ownership of the central widget to the caller, hence the delete.
TMainForm::~TMainForm() {
  // The control's and the grids' listeners point into the window.
  FConnections.clear();
  // The widgets go while the equation that draws the grids and the text update still exist.
  delete takeCentralWidget();
}

// The widgets are created without a parent and get one from the splitter, layout, tab widget or
// status bar that takes them, which then owns them. The two grid pages hold just their category
// box at this stage; the grids join them once FEquation exists.
void TMainForm::BuildWindow() {
  FPages = new QTabWidget;
  FPages->setObjectName(QStringLiteral("pgcMain"));
  FPages->setUsesScrollButtons(false);  // every page's tab stays in sight
  FPages->addTab(BuildCommonOptions(), QStringLiteral("Common Options"));
  FPages->addTab(BuildBreakOptions(), QStringLiteral("Break Options"));
  FPages->addTab(BuildSymbolsPage(), QStringLiteral("Symbols"));
  FPages->addTab(BuildExpressionsPage(), QStringLiteral("Expressions"));

  FControl = new TMathControl;
  FControl->setObjectName(QStringLiteral("mc"));
  FControl->SetDocumentWidthType(TDocumentWidthType::dwtClientWidth);
  FControl->SetSVGScale(4);
  FControl->SetZoom(1);
  FControl->SetGapX(10);
  FControl->SetGapY(10);
  FControl->setFocusPolicy(Qt::StrongFocus);
  auto* controlFrame = new QWidget;
  auto* controlLayout = new QVBoxLayout(controlFrame);
  controlLayout->setContentsMargins(4, 8, 4, 8);
  controlLayout->addWidget(FControl);

  auto* top = new QSplitter(Qt::Horizontal);
  top->addWidget(FPages);
  top->addWidget(controlFrame);
  // Extra width goes to the control when the window grows; the pages keep a stretch factor of 0.
  top->setStretchFactor(1, 1);
  top->setSizes({370, 342});

  FText = new QPlainTextEdit;
  FText->setObjectName(QStringLiteral("memText"));
  QFont mono(QStringLiteral("Consolas"));
  mono.setStyleHint(QFont::Monospace);
  mono.setPointSize(10);
  FText->setFont(mono);
  FText->setLineWrapMode(QPlainTextEdit::NoWrap);
  FText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FText->setPlainText(ToQString(kInitialText));
  FUpdateButton = new QPushButton(QStringLiteral("Update"));
  FUpdateButton->setObjectName(QStringLiteral("btnUpdate"));
  FLiveUpdateBox = new QCheckBox(QStringLiteral("Live update"));
  FLiveUpdateBox->setObjectName(QStringLiteral("chkLiveUpdate"));
  FLiveUpdateBox->setChecked(true);
  auto* bottom = new QWidget;
  auto* bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->addWidget(FText, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(FUpdateButton);
  buttons->addWidget(FLiveUpdateBox);
  buttons->addStretch(1);
  bottomLayout->addLayout(buttons);

  auto* main = new QSplitter(Qt::Vertical);
  main->addWidget(top);
  main->addWidget(bottom);
  main->setStretchFactor(0, 1);
  main->setSizes({400, 120});
  setCentralWidget(main);

  FStatusPanel = new QLabel;
  // A QLabel guesses the format by default and could render text with angle brackets as rich text.
  // Both panels show their strings literally.
  FStatusPanel->setTextFormat(Qt::PlainText);
  FStatusPanel->setMinimumWidth(100);
  FErrorPanel = new QLabel;
  FErrorPanel->setObjectName(QStringLiteral("sbError"));
  FErrorPanel->setTextFormat(Qt::PlainText);
  FErrorPanel->setMinimumWidth(50);
  statusBar()->setObjectName(QStringLiteral("sb"));
  statusBar()->addWidget(FStatusPanel);
  statusBar()->addWidget(FErrorPanel, 1);

  // Connected after setPlainText has put in the initial text: the handler dereferences FUpdater,
  // which is still null while BuildWindow runs. The same holds for the live-update box, checked
  // above before its signal is connected.
  connect(FText, &QPlainTextEdit::textChanged, this,
          [this] { GuardEvent([this] { FUpdater->TextChanged(FromQString(FText->toPlainText())); ShowParseError(); }); });
  connect(FUpdateButton, &QPushButton::clicked, this, [this] { GuardEvent([this] { UpdateFormula(); }); });
  connect(FLiveUpdateBox, &QCheckBox::toggled, this, [this](bool AChecked) { FUpdater->SetLiveUpdate(AChecked); });
  // Needs FControl to exist, because the menu's request signal is connected to it at once.
  BuildPopupMenu();
  resize(712, 548);
}

// Text forms are copied by the control itself, while the bitmap and OMML items build a
// TClipboardContents here and place it on FClipboard directly.
void TMainForm::BuildPopupMenu() {
  FPopup = new QMenu(this);
  FPopup->setObjectName(QStringLiteral("pmMath"));
  FPopup->addAction(QStringLiteral("Paste"), this, [this] { GuardEvent([this] { FControl->Paste(); }); });
  FPopup->addAction(QStringLiteral("Copy As Bitmap"), this, [this] {
    GuardEvent([this] {
      std::unique_ptr<platform::Image> image = FControl->AsBitmap();
      // An empty formula has no picture to place.
      if (!image || image->Width() == 0 || image->Height() == 0) return;
      TClipboardContents contents;
      contents.Image = std::move(image);
      FClipboard->SetContents(std::move(contents));
    });
  });
  const std::pair<const char*, TMathTextCopyFormat> textForms[] = {
      {"Copy As MathJax LaTeX", TMathTextCopyFormat::mtcfLatexMathJax},
      {"Copy As Classic LaTeX", TMathTextCopyFormat::mtcfLatexClassic},
      {"Copy As MathML", TMathTextCopyFormat::mtcfMathMLOffice},
      {"Copy As MathML (Native)", TMathTextCopyFormat::mtcfMathMLClassic},
  };
  // The init-capture gives each action its own copy of the format, so nothing refers to the local
  // table once this method has returned.
  for (const auto& [caption, form] : textForms)
    FPopup->addAction(QString::fromLatin1(caption), this, [this, form = form] {
      GuardEvent([&] {
        // The format must be set before Copy, which takes no argument for it. It is not put back
        // afterwards.
        FControl->SetTextCopyFormat(form);
        FControl->Copy();
      });
    });
  FPopup->addAction(QStringLiteral("Copy As OMML"), this, [this] {
    GuardEvent([this] {
      TClipboardContents contents;
      contents.Text = FControl->AsOMML(true, true);
      FClipboard->SetContents(std::move(contents));
    });
  });
  // Qt emits customContextMenuRequested under this policy alone. The point arrives in the
  // control's coordinates and popup() wants screen coordinates, hence mapToGlobal.
  FControl->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FControl, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& APoint) { FPopup->popup(FControl->mapToGlobal(APoint)); });
}

// The window's pointer and the control's are changed together; otherwise the bitmap and OMML items
// would use another clipboard than Paste and the text copies.
void TMainForm::SetClipboard(TClipboardPort* AClipboard) {
  FClipboard = AClipboard ? AClipboard : &FSystemClipboard;
  FControl->SetClipboard(FClipboard);
}

QString TMainForm::StatusLine() const { return FStatusPanel->text(); }
QString TMainForm::ErrorStatus() const { return FErrorPanel->text(); }

void TMainForm::UpdateFormula() {
  FUpdater->UpdateFormula(FromQString(FText->toPlainText()));
  ShowParseError();
}

void TMainForm::ShowParseError() { FErrorPanel->setText(ToQString(FUpdater->ErrorStatus())); }

// The updater decides whether to call the lambda. When it does, setPlainText emits textChanged at
// once, so FUpdater->TextChanged is entered while FUpdater->FormulaChanged is still running.
void TMainForm::FormulaChanged() {
  FUpdater->FormulaChanged([this](const std::u16string& AText) {
    FText->setPlainText(TextBoxForm(AText));
    // The inline box is connected through clicked, which setChecked does not emit, so showing the
    // control's state here does not send it back to the control.
    if (QCheckBox* box = findChild<QCheckBox*>(QStringLiteral("chkInline"))) box->setChecked(FControl->DisplayInline());
  });
  ShowParseError();
}

void TMainForm::PasteRefused(const std::u16string& AReason) {
  FServices.ShowError(this, QStringLiteral("Error"),
                      QStringLiteral("Error pasting from the clipboard.\n\n") + ToQString(AReason));
}

void TMainForm::NavigateHyperlink(const std::u16string& AHyperlink) {
  std::u16string error;
  // The qualification is needed: inside the class the member of the same name hides the free
  // function.
  if (!formulant::NavigateHyperlink(FOpener, AHyperlink, error))
    FServices.ShowError(nullptr, QStringLiteral("Error"), ToQString(error));
}

}  // namespace formulant
