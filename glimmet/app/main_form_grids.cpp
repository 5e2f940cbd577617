// The symbol and expression pages of the main window: the category boxes, the two grids and
// what a double click on a cell inserts into the text box.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

#include "catalogue/catalogue_members.h"
#include "catalogue/math_images.h"
#include "glimmet/app/formula_grid.h"
#include "glimmet/app/inserted_latex.h"
#include "glimmet/app/main_form.h"
#include "glimmet/app/qt_text.h"
#include "glimmet/app/template_slots.h"

namespace formulant {

namespace {

// The selected text of a text box, its paragraph separators as line breaks.
std::u16string SelectedText(const QTextCursor& ACursor) {
  QString text = ACursor.selectedText();
  // Qt separates the lines of a selection with U+2029. Left as they are, those characters would
  // end up in the LaTeX that a template wraps around the selection.
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return FromQString(text);
}

}  // namespace

// Leaves the page without its grid, because FEquation is not yet there when BuildWindow calls
// this. The layout is kept in FSymbolsHolder so that the grid can be added below the box later.
QWidget* TMainForm::BuildSymbolsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  FSymbolFilter = new QComboBox;
  FSymbolFilter->setObjectName(QStringLiteral("cbFilter"));
  layout->addWidget(FSymbolFilter);
  FSymbolsHolder = layout;
  return page;
}

QWidget* TMainForm::BuildExpressionsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  FExpressionType = new QComboBox;
  FExpressionType->setObjectName(QStringLiteral("cbExpr"));
  layout->addWidget(FExpressionType);
  FExpressionsHolder = layout;
  return page;
}

// The boxes are filled and set to their first entry before their signals are connected, so this
// does not trigger a refill; the first fill of both grids is called explicitly.
void TMainForm::BuildSymbolsAndExpressions() {
  // The enum's number travels with the item as its data, and the change handler reads it back from
  // there instead of relying on the row.
  for (int i = 0; i < kMathSymbolTypeCount; ++i)
    FSymbolFilter->addItem(ToQString(ImageSymbolTypeName(static_cast<TMathSymbolType>(i))), i);
  for (int i = 0; i < kMathExpressionTypeCount; ++i)
    FExpressionType->addItem(ToQString(ImageExpressionTypeName(static_cast<TMathExpressionType>(i))), i);
  FSymbolFilter->setCurrentIndex(0);
  FExpressionType->setCurrentIndex(0);

  FSymbols = new TFormulaGrid(*FEquation);
  FSymbols->setObjectName(QStringLiteral("dgSymbols"));
  FSymbolsHolder->addWidget(FSymbols, 1);
  FExpressions = new TFormulaGrid(*FEquation);
  FExpressions->setObjectName(QStringLiteral("dgExpr"));
  FExpressionsHolder->addWidget(FExpressions, 1);
  FConnections.push_back(FSymbols->OnActivate.Connect([this](int32_t AIndex) { GuardEvent([&] { InsertSymbol(AIndex); }); }));
  FConnections.push_back(FExpressions->OnActivate.Connect([this](int32_t AIndex) { GuardEvent([&] { InsertExpression(AIndex); }); }));

  // The first fill uses these two values, not the boxes. The boxes show entry 0, so the two agree
  // as long as these enumerators have the number 0.
  FActiveSymbolType = TMathSymbolType::mstBasic;
  FActiveExpr = TMathExpressionType::metFraction;
  FExprs.clear();
  FillSymbolsGrid();
  FillExpressionsGrid();
  connect(FSymbolFilter, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
    GuardEvent([&] {
      // Qt reports -1 when a box has no current item; the grid then keeps its cells.
      if (AIndex < 0) return;
      FActiveSymbolType = static_cast<TMathSymbolType>(FSymbolFilter->itemData(AIndex).toInt());
      FillSymbolsGrid();
    });
  });
  connect(FExpressionType, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
    GuardEvent([&] {
      if (AIndex < 0) return;
      FActiveExpr = static_cast<TMathExpressionType>(FExpressionType->itemData(AIndex).toInt());
      FillExpressionsGrid();
    });
  });
}

// Collects the members of the active group. A type number beyond the group table leaves the cell
// list empty, which clears the grid.
void TMainForm::FillSymbolsGrid() {
  const std::span<const TMathSymbolGroupRecord> groups = ImageSymbolGroupTable();
  const std::span<const TImageSymbolRecord> symbols = ImageSymbolTable();
  std::vector<TFormulaGridCell> cells;
  const auto group = static_cast<size_t>(FActiveSymbolType);
  if (group < groups.size())
    for (const int member : SymbolGroupMembers(groups[group], static_cast<int>(symbols.size()))) {
      // Member numbers count from 1, the table from 0: member 1 is symbols[0]. A member 0 would
      // wrap round to a huge index.
      const TImageSymbolRecord& symbol = symbols[static_cast<size_t>(member) - 1];
      cells.push_back({std::u16string(symbol.Command), ToQString(symbol.Hint)});
    }
  const int32_t side = SymbolCellSide(logicalDpiY());
  FSymbols->SetCells(std::move(cells), {side, side});
}

// FExprs and the cells are filled in the same order, so a cell's index is also the index into
// FExprs that InsertExpression uses.
void TMainForm::FillExpressionsGrid() {
  const std::span<const TImageExpressionRecord> table = ImageExpressionTable();
  FExprs = ExpressionsOfTypes(table, TMathExpressionTypes{FActiveExpr});
  std::vector<TFormulaGridCell> cells;
  // Starts at 1 by 1 so that a category without templates still hands the grid a positive cell
  // size.
  TCellSize size{1, 1};
  const int32_t dpi = logicalDpiY();
  for (const size_t index : FExprs) {
    const TImageExpressionRecord& record = table[index];
    const TCellSize cell = ExpressionCellSize(record.Size, dpi);
    // Width and height grow separately to hold the largest of each. At 96 pixels per inch a
    // meizNormal (72 by 96) and a meizSmallWide (102 by 72) give cells of 102 by 96.
    size = {std::max(size.Width, cell.Width), std::max(size.Height, cell.Height)};
    const std::u16string_view command = record.Command;
    cells.push_back({HasTemplateMarks(command) ? TemplatePreview(command) : std::u16string(command),
                     ToQString(record.Hint)});
  }
  FExpressions->SetCells(std::move(cells), size);
}

// Inserts what the cell shows, since symbol commands go into the cells unchanged. A selection in
// the text box is replaced.
void TMainForm::InsertSymbol(int32_t AIndex) {
  FText->textCursor().insertText(ToQString(SeparatedLatex(FSymbols->Cell(AIndex).Latex)));
  FText->setFocus();
}

void TMainForm::InsertExpression(int32_t AIndex) {
  if (AIndex < 0 || static_cast<size_t>(AIndex) >= FExprs.size()) return;
  // Read from the table and not from the cell, whose text may be the preview made for display.
  const std::u16string_view command = ImageExpressionTable()[FExprs[static_cast<size_t>(AIndex)]].Command;
  QTextCursor cursor = FText->textCursor();
  TTemplateInsertion insertion = InsertTemplate(command, SelectedText(cursor));
  // A blank can only be added at the end, so the caret offset computed by InsertTemplate still
  // holds.
  insertion.Text = SeparatedLatex(insertion.Text);
  // Taken before insertText, which removes the selection and moves the cursor behind the new text.
  const int start = cursor.selectionStart();
  cursor.insertText(ToQString(insertion.Text));
  // The caret counts from the start of the inserted text: with the selection starting at 5 and a
  // caret of 6 the cursor goes to 11. A negative caret leaves it after the insertion.
  if (insertion.Caret >= 0) cursor.setPosition(start + insertion.Caret);
  // textCursor() returned a copy, so the new position takes effect in the box only when it is set
  // back.
  FText->setTextCursor(cursor);
  FText->setFocus();
}

}  // namespace formulant
