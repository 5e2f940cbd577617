// The new-matrix dialog: the number of columns and rows, the matrix's vertical alignment and
// its columns' alignment, the delimiters around it, whether it is a cases matrix, and whether
// these become the defaults of the next new matrix.
#pragma once

#include <memory>

#include "foundations/core/equation_properties.h"
#include "foundations/core/math_base.h"
#include "ui/dialogs/base_dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace formulant {

class TSymbolsComboHelper;
class TVeSpinEdit;

class TVeMatrixNewForm : public TVeBaseMathForm {
 public:
  explicit TVeMatrixNewForm(QWidget* AOwner = nullptr);
  ~TVeMatrixNewForm() override;

  // Fills the delimiter lists with the delimiters of the grids' math font (ADefFontname when
  // the panel has none), each list led by "No Character".
  void Init(const TMathFontName& ADefFontname);

  void SetMatrixProp(int32_t AColCount, int32_t ARowCount, TMatrixAlign AVAlign, TAtomAlign ACellAlign,
                     uint32_t ALeftDelimiter, uint32_t ARightDelimiter, bool AIsCases);
  // The counts within 1 .. 100; the alignments only when their lists have a selection (else
  // left as passed); 0 for "No Character" or no delimiter chosen.
  void GetMatrixProp(int32_t& AColCount, int32_t& ARowCount, TMatrixAlign& AVAlign, TAtomAlign& ACellAlign,
                     uint32_t& ALeftDelimiter, uint32_t& ARightDelimiter, bool& AIsCases, bool& ARememberData) const;

  void Localize() override;

  TVeSpinEdit* ColumnsEdit() const { return FColumns; }
  TVeSpinEdit* RowsEdit() const { return FRows; }
  QComboBox* MatrixAlignBox() const { return FMatrixAlign; }
  QComboBox* CellAlignBox() const { return FCellAlign; }
  QComboBox* LeftDelimBox() const { return FLeftDelim; }
  QComboBox* RightDelimBox() const { return FRightDelim; }
  QCheckBox* CasesBox() const { return FCases; }
  QCheckBox* RememberBox() const { return FRemember; }

 private:
  QGroupBox* FSizeGroup;
  QLabel* FColumnsLabel;
  TVeSpinEdit* FColumns;
  QLabel* FRowsLabel;
  TVeSpinEdit* FRows;
  QGroupBox* FOptionsGroup;
  QLabel* FMatrixAlignLabel;
  QComboBox* FMatrixAlign;
  QLabel* FCellAlignLabel;
  QComboBox* FCellAlign;
  QLabel* FLeftDelimLabel;
  QComboBox* FLeftDelim;
  QLabel* FRightDelimLabel;
  QComboBox* FRightDelim;
  QCheckBox* FCases;
  QCheckBox* FRemember;
  std::unique_ptr<TSymbolsComboHelper> FLeftHelper;
  std::unique_ptr<TSymbolsComboHelper> FRightHelper;
};

}  // namespace formulant
