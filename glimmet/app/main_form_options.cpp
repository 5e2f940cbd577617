// The two option pages of the main window: building them, filling them from the control and
// its equation properties, and what a change of each does.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "foundations/core/message_beep.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/fonts/math_table.h"
#include "glimmet/app/desktop_services.h"
#include "glimmet/app/main_form.h"
#include "glimmet/app/option_values.h"
#include "glimmet/app/qt_colors.h"
#include "glimmet/app/qt_text.h"
#include "glimmet/control/math_control.h"
#include "glimmet/core/math_equation.h"
#include "view/cairo_canvas.h"

namespace formulant {

namespace {

// Entry i belongs to row i of the clbNonPrinting list, both when the rows are filled and when they
// are read back. The array and the captions in BuildCommonOptions must keep the same order and
// length.
const TMathNonPrintingSymbol kNonPrinting[] = {
    TMathNonPrintingSymbol::mpsSpace,     TMathNonPrintingSymbol::mpsZeroSpace,
    TMathNonPrintingSymbol::mpsAlignPoint, TMathNonPrintingSymbol::mpsBreak,
    TMathNonPrintingSymbol::mpsDisplayBreak, TMathNonPrintingSymbol::mpsSoftBreak,
};

// The break aligns in the order of their items.
const TAtomAlign kBreakAligns[] = {TAtomAlign::aaLeft, TAtomAlign::aaRight, TAtomAlign::aaCenter};
// In the order of the cbBreakStyle items. UpdateBreakStyles tests for index 2, which is
// lbsDuplicate here, so a new order has to be carried over there as well.
const TLineBreakStyle kBreakStyles[] = {TLineBreakStyle::lbsBefore, TLineBreakStyle::lbsAfter,
                                        TLineBreakStyle::lbsDuplicate};

// Ties a check box's object name and caption to the flag it stands for. Building, filling and
// connecting the boxes all walk the same table, so a new row needs no further code in those loops.
struct TAutoBreakBox {
  const char* Name;
  const char* Caption;
  TAutoBreakStyle Style;
};
const TAutoBreakBox kAutoBreakBoxes[] = {
    {"chkBreakBinary", "Binary operators", TAutoBreakStyle::absBreakOnBin},
    {"chkBreakRel", "Relation operators", TAutoBreakStyle::absBreakOnRel},
    {"chkBreakSpace", "Space characters", TAutoBreakStyle::absBreakOnSpace},
    {"chkBreakChars", "Specified characters", TAutoBreakStyle::absBreakOnChar},
};

// Returns the widget it was given, so a control can be created, named and added to a layout in one
// expression. The object name is the link between the methods of these pages: the others find the
// control again by that string, and most of them dereference the result unchecked, so a name must
// be changed in all places at once.
template <typename W>
W* Named(W* AWidget, const char* AName) {
  AWidget->setObjectName(QString::fromLatin1(AName));
  return AWidget;
}

// The position of an item carries its meaning, because several handlers turn the index into an
// enum value.
QComboBox* ItemBox(const char* AName, std::initializer_list<const char*> AItems) {
  auto* box = Named(new QComboBox, AName);
  for (const char* item : AItems) box->addItem(QString::fromLatin1(item));
  return box;
}

// A value that is not in the array gives -1, which setCurrentIndex shows as no selection.
template <typename E, size_t N>
int IndexOf(const E (&AValues)[N], E AValue) {
  for (size_t i = 0; i < N; ++i)
    if (AValues[i] == AValue) return static_cast<int>(i);
  return -1;
}

// The code point lists of the properties as text and back.
QString CodePointsText(const TCodePointList& AList) {
  return ToQString(CodePointsToString(std::vector<uint32_t>(AList.begin(), AList.end())));
}
TCodePointList CodePointsOf(const QString& AText) {
  const std::vector<uint32_t> values = StringToCodePoints(FromQString(AText));
  return TCodePointList(values.begin(), values.end());
}

// Asked of the default locale at each call, so that showing a size and parsing it use the same
// separator: a comma where the locale writes 10,5.
char16_t DecimalSeparator() { return QLocale().decimalPoint().at(0).unicode(); }

// How long a typed value rests before it counts as complete.
constexpr int kTypingPauseMs = 800;

}  // namespace

// Creates the controls with their names and fixed items only. Their values come from FillOptions
// and their handlers from ConnectOptions, both of which search the finished window by name. The
// widgets pass to the page once they are in its layout.
QWidget* TMainForm::BuildCommonOptions() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  form->addRow(QStringLiteral("Math font:"), Named(new QComboBox, "cbMathFont"));
  auto* size = ItemBox("cbMathFontSize", {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28",
                                          "36", "48", "72"});
  // Besides allowing sizes outside the list, this gives the box the line edit to which
  // ConnectOptions attaches its handlers; a box that is not editable has none.
  size->setEditable(true);
  size->setInsertPolicy(QComboBox::NoInsert);  // a typed size is a value, not a new item
  form->addRow(QStringLiteral("Font size:"), size);
  form->addRow(Named(new QCheckBox(QStringLiteral("Inline equation")), "chkInline"));
  form->addRow(Named(new QPushButton(QStringLiteral("Font Color...")), "btnFontColor"));
  form->addRow(Named(new QPushButton(QStringLiteral("Hyperlink Color...")), "btnHyperlinkColor"));
  form->addRow(Named(new QPushButton(QStringLiteral("Background Color...")), "btnBackColor"));
  form->addRow(Named(new QPushButton(QStringLiteral("No Background")), "btnNoBackColor"));
  form->addRow(Named(new QCheckBox(QStringLiteral("Show non printing characters")), "chkShowNonPrinting"));
  form->addRow(Named(new QLabel(QStringLiteral("Non printing characters:")), "lblShowNonPrinting"));
  auto* list = Named(new QListWidget, "clbNonPrinting");
  // The rows follow the order of kNonPrinting.
  for (const char* item : {"Space", "Zero Width Space", "Align Point", "Break", "Break in Display Style", "Soft Break"}) {
    auto* entry = new QListWidgetItem(QString::fromLatin1(item), list);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Unchecked);
  }
  form->addRow(list);
  form->addRow(Named(new QPushButton(QStringLiteral("Align Point Color...")), "btnAlignPointColor"));
  // The items have to stand in the numeric order of TMathSpaceDrawStyle, since the index is cast
  // to it and back.
  form->addRow(Named(new QLabel(QStringLiteral("Space style:")), "lblSpaceStyle"),
               ItemBox("cbSpaceStyle", {"Open Box", "Arrow Box", "Arrow", "Fixed Size Arrow"}));
  auto* zoom = Named(new QSlider(Qt::Horizontal), "tbZoom");
  // The slider counts in percent: 40 to 500 stand for zoom factors 0.4 to 5, and the starting
  // value of 100 matches the SetZoom(1) made in BuildWindow.
  zoom->setRange(40, 500);
  zoom->setValue(100);
  zoom->setSingleStep(10);
  zoom->setPageStep(100);
  form->addRow(QStringLiteral("Zoom:"), zoom);
  form->addRow(Named(new QCheckBox(QStringLiteral("Multiline")), "chkMultiline"));
  auto* note = Named(new QLabel(QStringLiteral(
                         "In multiline mode every line interpreted as a separate equation which can be aligned using "
                         "align point. In singleline mode component display one equation.  Equation can have only one "
                         "align point.")),
                     "lblMultiline");
  note->setTextFormat(Qt::PlainText);
  note->setWordWrap(true);
  form->addRow(note);
  return page;
}

// The items of cbEqWidth, cbSubtractBreak and cbAutoWrapType must follow the numeric order of
// their enums, as their index is cast directly. Those of cbBreakAlign and cbBreakStyle follow
// kBreakAligns and kBreakStyles instead.
QWidget* TMainForm::BuildBreakOptions() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  form->addRow(QStringLiteral("Equation width:"),
               ItemBox("cbEqWidth", {"Automatic", "Automatic with Zoom", "Infinity", "Custom"}));
  form->addRow(QStringLiteral("Width:"), Named(new QLineEdit, "edtEqWidth"));
  form->addRow(Named(new QCheckBox(QStringLiteral("Enable Breaks")), "chkEnableBreaks"));
  form->addRow(QStringLiteral("Break align:"), ItemBox("cbBreakAlign", {"Left", "Right", "Center"}));
  form->addRow(Named(new QCheckBox(QStringLiteral("Enable Auto Breaks")), "chkEnableAutoBreaks"));
  form->addRow(QStringLiteral("Break style:"), ItemBox("cbBreakStyle", {"Before", "After", "Duplicate"}));
  form->addRow(Named(new QLabel(QStringLiteral("Subtract break:")), "lblSubtractBreak"),
               ItemBox("cbSubtractBreak", {"--", "+-", "-+"}));
  form->addRow(QStringLiteral("Subtract characters:"), Named(new QLineEdit, "edtSubtractChars"));
  form->addRow(QStringLiteral("Wrap:"), ItemBox("cbAutoWrapType", {"Smart Indent", "Fixed Indent", "Right Aligned"}));
  form->addRow(QStringLiteral("Indent:"), Named(new QLineEdit, "edtIndent"));
  auto* group = new QGroupBox(QStringLiteral("Break on"));
  auto* boxes = new QVBoxLayout(group);
  for (const TAutoBreakBox& box : kAutoBreakBoxes)
    boxes->addWidget(Named(new QCheckBox(QString::fromLatin1(box.Caption)), box.Name));
  boxes->addWidget(Named(new QLineEdit, "edtBreakChars"));
  form->addRow(group);
  return page;
}

// Takes the state as an argument instead of reading the check box, so both the filling and the
// click handler can call it with the value they hold.
void TMainForm::UpdateNonPrintingDependants(bool AEnabled) {
  for (const char* name : {"lblShowNonPrinting", "clbNonPrinting", "btnAlignPointColor", "lblSpaceStyle", "cbSpaceStyle"})
    if (auto* widget = findChild<QWidget*>(QString::fromLatin1(name))) widget->setEnabled(AEnabled);
}

// The subtract options apply to the duplicating break style alone. The state is read from the
// cbBreakStyle box, so that box must already show the right item when this is called.
void TMainForm::UpdateBreakStyles() {
  const bool duplicate = findChild<QComboBox*>(QStringLiteral("cbBreakStyle"))->currentIndex() == 2;
  for (const char* name : {"lblSubtractBreak", "cbSubtractBreak", "edtSubtractChars"})
    findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(duplicate);
}

// Copies the control's state into the widgets. It runs once, from the constructor, after
// BuildWindow has made the widgets and before ConnectOptions, so setting a value here does not
// write it back to the properties. Enabled states that the handlers maintain later are therefore
// set here by hand.
void TMainForm::FillOptions() {
  const TEquationProperties& props = FControl->EquationProperties();
  auto* font = findChild<QComboBox*>(QStringLiteral("cbMathFont"));
  for (const std::u16string& name : TMathTable::EnumMathFonts()) font->addItem(ToQString(name));
  // findText gives -1 when the font in use is not in the list. The manager of that font is then
  // asked for the family it loaded; if that is not listed either, the box is left with no
  // selection.
  int fontIndex = font->findText(ToQString(props.GetFontname()));
  if (TEquationManager* manager = GetEquationManager(props.GetFontname());
      fontIndex < 0 && manager != nullptr && manager->CheckInit())
    fontIndex = font->findText(ToQString(manager->LoadedFamily()));  // the family that stands in for it
  font->setCurrentIndex(fontIndex);
  // Set as text and not as an index, because the size in force need not be one of the listed ones.
  findChild<QComboBox*>(QStringLiteral("cbMathFontSize"))
      ->setEditText(ToQString(FontSizeText(props.GetFontsizeDouble(), DecimalSeparator())));
  findChild<QCheckBox*>(QStringLiteral("chkInline"))->setChecked(FControl->DisplayInline());
  UpdateBackgroundButtons();
  const bool nonPrinting = props.GetShowNonPrintingSymbols();
  findChild<QCheckBox*>(QStringLiteral("chkShowNonPrinting"))->setChecked(nonPrinting);
  UpdateNonPrintingDependants(nonPrinting);
  auto* list = findChild<QListWidget*>(QStringLiteral("clbNonPrinting"));
  const TMathNonPrintingSymbols visible = props.GetVisibleNonPrintingSymbols();
  for (int i = 0; i < list->count(); ++i)
    list->item(i)->setCheckState(visible.Contains(kNonPrinting[i]) ? Qt::Checked : Qt::Unchecked);
  findChild<QComboBox*>(QStringLiteral("cbSpaceStyle"))->setCurrentIndex(static_cast<int>(props.GetSpaceDrawStyle()));

  auto* width = findChild<QComboBox*>(QStringLiteral("cbEqWidth"));
  width->setCurrentIndex(static_cast<int>(FControl->DocumentWidthType()));
  auto* widthText = findChild<QLineEdit*>(QStringLiteral("edtEqWidth"));
  // For the other width types the field stays blank and disabled. The handler of cbEqWidth fills
  // it when Custom is chosen.
  const bool custom = FControl->DocumentWidthType() == TDocumentWidthType::dwtCustomSize;
  widthText->setEnabled(custom);
  if (custom) widthText->setText(ToQString(FControl->DocumentWidth().ToLatex()));
  findChild<QCheckBox*>(QStringLiteral("chkEnableBreaks"))->setChecked(props.GetEnableBreaks());
  findChild<QCheckBox*>(QStringLiteral("chkEnableAutoBreaks"))->setChecked(props.GetEnableAutoBreaks());
  findChild<QComboBox*>(QStringLiteral("cbBreakAlign"))->setCurrentIndex(IndexOf(kBreakAligns, props.GetBreakAlign()));
  findChild<QComboBox*>(QStringLiteral("cbBreakStyle"))->setCurrentIndex(IndexOf(kBreakStyles, props.GetBreakStyle()));
  // Has to follow the line that sets cbBreakStyle, whose index it reads.
  UpdateBreakStyles();
  findChild<QComboBox*>(QStringLiteral("cbSubtractBreak"))
      ->setCurrentIndex(static_cast<int>(props.GetSubtractBreakStyle()));
  findChild<QLineEdit*>(QStringLiteral("edtSubtractChars"))
      ->setText(CodePointsText(props.GetSubtractChars()));
  findChild<QComboBox*>(QStringLiteral("cbAutoWrapType"))->setCurrentIndex(static_cast<int>(props.GetAutoWrapType()));
  auto* indent = findChild<QLineEdit*>(QStringLiteral("edtIndent"));
  // An indent can be typed for the fixed-indent wrap only, but its value is shown in the other
  // modes too.
  indent->setEnabled(props.GetAutoWrapType() == TAutoWrapType::awtFixedIndent);
  indent->setText(ToQString(props.GetIndent().ToLatex()));
  const TAutoBreakStyles styles = props.GetAutoBreakStyles();
  for (const TAutoBreakBox& box : kAutoBreakBoxes)
    findChild<QCheckBox*>(QString::fromLatin1(box.Name))->setChecked(styles.Contains(box.Style));
  auto* chars = findChild<QLineEdit*>(QStringLiteral("edtBreakChars"));
  chars->setEnabled(styles.Contains(TAutoBreakStyle::absBreakOnChar));
  chars->setText(CodePointsText(props.GetBreakChars()));
}

// clNone stands for no background, so there is nothing to remove and the button is off.
void TMainForm::UpdateBackgroundButtons() {
  findChild<QPushButton*>(QStringLiteral("btnNoBackColor"))
      ->setEnabled(FControl->EquationProperties().GetBackgroundColor() != clNone);
}

// One method serves all the colour buttons: the caller names the property by its getter and
// setter. The current colour goes to the chooser as its starting value, and the setter runs only
// if the chooser returns true.
void TMainForm::ChooseColor(TColor (TEquationProperties::*AGet)() const,
                            void (TEquationProperties::*ASet)(TColor)) {
  TEquationProperties& props = FControl->EquationProperties();
  QColor color = ToQColor((props.*AGet)());
  if (FServices.ChooseColor(this, color)) (props.*ASet)(static_cast<TColor>(ColorOfQt(color)));
}

// Connects the widgets to the control and its properties. Capturing props by reference refers to
// the control's own object, so the handlers stay valid after this method returns. Most check boxes
// use clicked, which Qt emits for the user's action and not for setChecked. Handlers wrapped in
// OptionChanged do nothing while FLockControls is set.
void TMainForm::ConnectOptions() {
  TEquationProperties& props = FControl->EquationProperties();
  auto* font = findChild<QComboBox*>(QStringLiteral("cbMathFont"));
  connect(font, &QComboBox::currentIndexChanged, this, [this, font, &props](int AIndex) {
    OptionChanged([&] {
      const std::u16string name = FromQString(font->itemText(AIndex));
      // An index of -1 and a font that fails the check both leave the current font in force.
      if (AIndex >= 0 && TMathTable::IsValidMathFont(name)) props.SetFontname(name);
    });
  });
  // A size is applied once it is complete: chosen from the list, confirmed by Return or by
  // leaving the box, or resting a moment; typing "500" passes through 5 and 50 on the way.
  // Confirmed, the box shows the size in force: a size that is no size ("0", "500", "abc")
  // beeps and gives way to it.
  auto* size = findChild<QComboBox*>(QStringLiteral("cbMathFontSize"));
  // A child of the size box, so it is deleted together with it.
  auto* sizePause = new QTimer(size);
  sizePause->setSingleShot(true);
  sizePause->setInterval(kTypingPauseMs);
  // With AConfirmed false a valid size is applied and the text is left alone, so typing is not
  // disturbed. Type 50 and rest: 50 is applied. Add a 0 and press Return: 500 is refused, the beep
  // sounds and the box goes back to 50. Each connection below keeps its own copy of this lambda,
  // but all copies share the one timer.
  auto applySize = [this, size, sizePause, &props](bool AConfirmed) {
    // A confirmation ends a pending pause, which would otherwise apply the same text a second
    // time.
    sizePause->stop();
    OptionChanged([&] {
      const auto value = ParseFontSize(FromQString(size->currentText()), DecimalSeparator());
      if (value) props.SetFontsizeDouble(*value);
      if (!AConfirmed) return;
      if (!value) MessageBeep();
      // Read back from the properties, so the box shows the value they hold, in the locale's form,
      // whether or not the typed one was accepted.
      const QString inForce = ToQString(FontSizeText(props.GetFontsizeDouble(), DecimalSeparator()));
      if (size->currentText() != inForce) size->setEditText(inForce);
    });
  };
  // The empty qOverload picks start() without an argument. Starting a running timer begins its
  // interval again, so the pause is measured from the last keystroke. textEdited is not emitted
  // for setEditText, so putting the size in force into the box does not start the timer.
  connect(size->lineEdit(), &QLineEdit::textEdited, sizePause, qOverload<>(&QTimer::start));
  connect(sizePause, &QTimer::timeout, this, [applySize] { applySize(false); });
  connect(size->lineEdit(), &QLineEdit::editingFinished, this, [applySize] { applySize(true); });
  // activated is emitted for a choice by the user, even of the item that is already current, so
  // choosing the same size again also restores the box's text.
  connect(size, &QComboBox::activated, this, [applySize] { applySize(true); });
  auto* inlineBox = findChild<QCheckBox*>(QStringLiteral("chkInline"));
  connect(inlineBox, &QCheckBox::clicked, this,
          [this](bool AChecked) { OptionChanged([&] { FControl->SetDisplayInline(AChecked); }); });
  // Button name, getter and setter per colour; the loop below makes the same handler for each row.
  const std::tuple<const char*, TColor (TEquationProperties::*)() const, void (TEquationProperties::*)(TColor)>
      colors[] = {
          {"btnFontColor", &TEquationProperties::GetTextColor, &TEquationProperties::SetTextColor},
          {"btnHyperlinkColor", &TEquationProperties::GetHyperlinkColor, &TEquationProperties::SetHyperlinkColor},
          {"btnBackColor", &TEquationProperties::GetBackgroundColor, &TEquationProperties::SetBackgroundColor},
          {"btnAlignPointColor", &TEquationProperties::GetAlignPointColor, &TEquationProperties::SetAlignPointColor},
      };
  // The init-captures copy the member pointers, so the handlers do not depend on this local table.
  for (const auto& [name, get, set] : colors)
    connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this,
            [this, get = get, set = set] {
              OptionChanged([&] {
                ChooseColor(get, set);
                // Matters for the background colour, where a choice can switch the No Background
                // button on. For the other colours it sets the state the button already has.
                UpdateBackgroundButtons();
              });
            });
  connect(findChild<QPushButton*>(QStringLiteral("btnNoBackColor")), &QPushButton::clicked, this, [this, &props] {
    OptionChanged([&] {
      props.SetBackgroundColor(clNone);
      UpdateBackgroundButtons();
    });
  });
  connect(findChild<QCheckBox*>(QStringLiteral("chkShowNonPrinting")), &QCheckBox::clicked, this,
          [this, &props](bool AChecked) {
            OptionChanged([&] {
              UpdateNonPrintingDependants(AChecked);
              props.SetShowNonPrintingSymbols(AChecked);
            });
          });
  auto* list = findChild<QListWidget*>(QStringLiteral("clbNonPrinting"));
  connect(list, &QListWidget::itemChanged, this, [this, list, &props](QListWidgetItem*) {
    OptionChanged([&] {
      // The whole set is built anew from the check marks, whichever row changed: with rows 0 and 3
      // checked it holds mpsSpace and mpsBreak.
      TMathNonPrintingSymbols visible;
      for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) visible.Include(kNonPrinting[i]);
      props.SetVisibleNonPrintingSymbols(visible);
    });
  });
  connect(findChild<QComboBox*>(QStringLiteral("cbSpaceStyle")), &QComboBox::currentIndexChanged, this,
          [this, &props](int AIndex) {
            OptionChanged([&] {
              // -1 means no current item and is no valid style, so the old one stays.
              if (AIndex >= 0) props.SetSpaceDrawStyle(static_cast<TMathSpaceDrawStyle>(AIndex));
            });
          });
  // The divisor is a double so that 150 becomes 1.5; an integer division would give 1. GuardEvent
  // is used directly, so the zoom follows the slider regardless of the options lock.
  connect(findChild<QSlider*>(QStringLiteral("tbZoom")), &QSlider::valueChanged, this,
          [this](int AValue) { GuardEvent([&] { FControl->SetZoom(AValue / 100.0); }); });
  // In multiline mode a line of the text is an equation of its own, so wrapping is off and a
  // visible line is a real one; a single equation may wrap at the width of the box. The updater
  // learns the mode before the control is switched, so a change the control reports meanwhile
  // finds it up to date.
  connect(findChild<QCheckBox*>(QStringLiteral("chkMultiline")), &QCheckBox::toggled, this, [this](bool AChecked) {
    GuardEvent([&] {
      FUpdater->SetMultiline(AChecked);
      FText->setLineWrapMode(AChecked ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
      FControl->ForceContentType(AChecked);
    });
  });

  auto* widthText = findChild<QLineEdit*>(QStringLiteral("edtEqWidth"));
  // Text that does not parse as a TeX dimension, such as an empty or half-typed one, is ignored
  // and the previous width stays.
  auto applyWidth = [this, widthText] {
    TTeXSize size;
    if (ParseTeXDimension(FromQString(widthText->text()), size)) FControl->SetDocumentWidth(size);
  };
  // The custom width is settled before the type is switched. With a valid dimension in the field
  // the control gets that width first and then dwtCustomSize, so it does not pass through a state
  // with the new type and an older width.
  connect(findChild<QComboBox*>(QStringLiteral("cbEqWidth")), &QComboBox::currentIndexChanged, this,
          [this, widthText](int AIndex) {
            OptionChanged([&] {
              if (AIndex < 0) return;
              const auto type = static_cast<TDocumentWidthType>(AIndex);
              const bool custom = type == TDocumentWidthType::dwtCustomSize;
              widthText->setEnabled(custom);
              if (custom) {
                TTeXSize typed;
                if (ParseTeXDimension(FromQString(widthText->text()), typed)) {
                  FControl->SetDocumentWidth(typed);
                } else {
                  // The box shows the width that is in force, not a blank.
                  const QSignalBlocker quiet(widthText);
                  // With its signals blocked, the field does not run applyWidth for this text,
                  // which would parse the displayed form and set it on the control again. The
                  // blocker ends with this branch, so later typing is heard.
                  widthText->setText(ToQString(FControl->DocumentWidth().ToLatex()));
                }
              }
              FControl->SetDocumentWidthType(type);
            });
          });
  connect(widthText, &QLineEdit::textChanged, this, [this, applyWidth] { OptionChanged(applyWidth); });
  connect(findChild<QCheckBox*>(QStringLiteral("chkEnableBreaks")), &QCheckBox::clicked, this,
          [this, &props](bool AChecked) { OptionChanged([&] { props.SetEnableBreaks(AChecked); }); });
  connect(findChild<QComboBox*>(QStringLiteral("cbBreakAlign")), &QComboBox::currentIndexChanged, this,
          [this, &props](int AIndex) {
            OptionChanged([&] {
              // The check guards the array access as well: -1 would read in front of kBreakAligns.
              if (AIndex >= 0) props.SetBreakAlign(kBreakAligns[AIndex]);
            });
          });
  connect(findChild<QCheckBox*>(QStringLiteral("chkEnableAutoBreaks")), &QCheckBox::clicked, this,
          [this, &props](bool AChecked) { OptionChanged([&] { props.SetEnableAutoBreaks(AChecked); }); });
  connect(findChild<QComboBox*>(QStringLiteral("cbBreakStyle")), &QComboBox::currentIndexChanged, this,
          [this, &props](int AIndex) {
            OptionChanged([&] {
              if (AIndex < 0) return;
              props.SetBreakStyle(kBreakStyles[AIndex]);
              // The box already has its new index when the signal arrives, so the helper reads the
              // style just chosen.
              UpdateBreakStyles();
            });
          });
  connect(findChild<QComboBox*>(QStringLiteral("cbSubtractBreak")), &QComboBox::currentIndexChanged, this,
          [this, &props](int AIndex) {
            OptionChanged([&] {
              if (AIndex >= 0) props.SetSubtractBreakStyle(static_cast<TSubtractBreakStyle>(AIndex));
            });
          });
  // Each edit replaces the whole list with the code points parsed from the complete text.
  connect(findChild<QLineEdit*>(QStringLiteral("edtSubtractChars")), &QLineEdit::textChanged, this,
          [this, &props](const QString& AText) {
            OptionChanged([&] { props.SetSubtractChars(CodePointsOf(AText)); });
          });
  auto* indent = findChild<QLineEdit*>(QStringLiteral("edtIndent"));
  // Switching away from the fixed indent disables the field but leaves its text and the stored
  // indent as they are, so switching back finds the same value.
  connect(findChild<QComboBox*>(QStringLiteral("cbAutoWrapType")), &QComboBox::currentIndexChanged, this,
          [this, indent, &props](int AIndex) {
            OptionChanged([&] {
              if (AIndex < 0) return;
              const auto type = static_cast<TAutoWrapType>(AIndex);
              props.SetAutoWrapType(type);
              indent->setEnabled(type == TAutoWrapType::awtFixedIndent);
            });
          });
  connect(indent, &QLineEdit::textChanged, this, [this, &props](const QString& AText) {
    OptionChanged([&] {
      TTeXSize size;
      // As with the width, an indent that does not parse leaves the stored one in force.
      if (ParseTeXDimension(FromQString(AText), size)) props.SetIndent(size);
    });
  });
  auto* chars = findChild<QLineEdit*>(QStringLiteral("edtBreakChars"));
  // Each box gets the same handler, which does not ask which one was clicked. It reads all the
  // boxes again: with Binary operators and Space characters checked the set is absBreakOnBin and
  // absBreakOnSpace, and the character field is disabled.
  for (const TAutoBreakBox& box : kAutoBreakBoxes)
    connect(findChild<QCheckBox*>(QString::fromLatin1(box.Name)), &QCheckBox::clicked, this, [this, chars, &props] {
      OptionChanged([&] {
        TAutoBreakStyles styles;
        for (const TAutoBreakBox& each : kAutoBreakBoxes)
          if (findChild<QCheckBox*>(QString::fromLatin1(each.Name))->isChecked()) styles.Include(each.Style);
        props.SetAutoBreakStyles(styles);
        // The field belongs to the Specified characters box. Its text stays while it is disabled,
        // and so does the list in the properties.
        chars->setEnabled(styles.Contains(TAutoBreakStyle::absBreakOnChar));
      });
    });
  // Also reached when the text is set by code, unlike a handler on textEdited. FillOptions writes
  // the field before this connection exists.
  connect(chars, &QLineEdit::textChanged, this, [this, &props](const QString& AText) {
    OptionChanged([&] { props.SetBreakChars(CodePointsOf(AText)); });
  });
}

}  // namespace formulant
