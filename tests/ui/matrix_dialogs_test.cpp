// The matrix dialogs: every value goes in and comes out unchanged, each row of the spacing
// dialog edits the field its label names, the even and odd rows replace the plain ones and
// resize the dialog, counts and sizes are kept within range, and the line-style samples are
// drawn with pens of the right width and dashes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundations/fonts/equation_manager.h"
#include "foundations/text/unicode.h"
#include "localization/math_string_names.h"
#include "tests/ui/dialog_gallery.h"
#include "tests/ui/dialog_test_app.h"
#include "tests/ui/property_dialog_fixture.h"
#include "ui/colors/color_combo.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"
#include "ui/dialogs/boxes/move_prop_form.h"
#include "ui/dialogs/boxes/raise_prop_form.h"
#include "ui/dialogs/boxes/resize_prop_form.h"
#include "ui/dialogs/boxes/rule_size_form.h"
#include "ui/dialogs/boxes/sqrt_shifts_form.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/operators/op_break_form.h"
#include "ui/dialogs/operators/op_class_form.h"
#include "ui/dialogs/operators/op_delimiter_form.h"
#include "ui/dialogs/operators/op_size_form.h"
#include "ui/dialogs/dimension_edit.h"
#include "ui/dialogs/dimension_text.h"
#include "ui/dialogs/matrix/line_style_form.h"
#include "ui/dialogs/matrix/line_style_sample.h"
#include "ui/dialogs/matrix/matrix_new_form.h"
#include "ui/dialogs/matrix/matrix_spacing_form.h"
#include "ui/dialogs/spin_edit.h"
#include "ui/grids/symbol_code_points.h"
#include "ui/panel/control_panel.h"

namespace formulant {
namespace {

using testing::Points;

// Builds a filled spacing dialog for the gallery entries below and for the resize check further
// down. Sizes not assigned here keep the record's own defaults. The result is typed as a plain
// QDialog, so a caller that needs the form's own methods casts it back.
std::unique_ptr<QDialog> SpacingDialog(bool AOddEven) {
  auto form = std::make_unique<TVeMatrixSpacingForm>();
  TMatrixSpacingRecord spacing;
  spacing.OddEvenColsSpacing = AOddEven;
  spacing.RowGap = Points(2);
  TMatrixLineRecord line;
  line.LineThickness = Points(0.4);
  form->SetMatrixProp(TMatrixAlign::maCenter, TMatrixStyleConversion::mscDisplay, spacing, line);
  return form;
}

// A widget can't be built before the QApplication exists, and this constant is initialised at
// namespace scope. The registrar is therefore given a function that builds the dialog, not a
// dialog.
const testing::TGalleryRegistrar kNewMatrix("matrix-new", [] {
  auto form = std::make_unique<TVeMatrixNewForm>();
  form->Init(kDefaultMathFontName);
  form->SetMatrixProp(3, 2, TMatrixAlign::maCenter, TAtomAlign::aaCenter, u'(', u')', false);
  // The explicit conversion makes the lambda's deduced return type the base-class pointer.
  // Returning the form directly would deduce a pointer to the derived form instead.
  return std::unique_ptr<QDialog>(std::move(form));
});
const testing::TGalleryRegistrar kSpacing("matrix-spacing", [] { return SpacingDialog(false); });
const testing::TGalleryRegistrar kSpacingOddEven("matrix-spacing-odd-even", [] { return SpacingDialog(true); });
const testing::TGalleryRegistrar kLineStyle("line-style", [] {
  auto form = std::make_unique<TVeLineStyleForm>();
  // The false turns off the parent's colour, so the blue that follows is the line's own colour.
  form->SetLineProperties({TMatrixLineStyle::mlsDashLine, Points(0.5), false, RGBColor(0, 0, 255)});
  return std::unique_ptr<QDialog>(std::move(form));
});

using MatrixDialogs = testing::PropertyDialogTest;
using testing::Bytes;
using testing::Click;
using testing::ExpectSameRecord;

// ---- new matrix ----

struct TNewMatrixProp {
  // The values the new-matrix dialog hands back, bundled so that a whole state can be copied,
  // changed in one field and compared. A delimiter of 0 means none.
  int32_t Cols = 2, Rows = 2;
  TMatrixAlign VAlign = TMatrixAlign::maCenter;
  TAtomAlign CellAlign = TAtomAlign::aaCenter;
  uint32_t Left = 0, Right = 0;
  bool IsCases = false, Remember = false;
};

// The form writes into reference arguments, so the by-value copy of AStart serves as both input
// and result. A field the form leaves alone comes back with the caller's value, which lets a check
// tell "written" from "left as it was".
TNewMatrixProp Read(const TVeMatrixNewForm& AForm, TNewMatrixProp AStart) {
  AForm.GetMatrixProp(AStart.Cols, AStart.Rows, AStart.VAlign, AStart.CellAlign, AStart.Left, AStart.Right,
                      AStart.IsCases, AStart.Remember);
  return AStart;
}

// Compares field by field with EXPECT, so one wrong field doesn't hide the others and the failure
// names the member.
void ExpectProp(const TNewMatrixProp& AActual, const TNewMatrixProp& AExpected) {
  EXPECT_EQ(AActual.Cols, AExpected.Cols);
  EXPECT_EQ(AActual.Rows, AExpected.Rows);
  EXPECT_EQ(AActual.VAlign, AExpected.VAlign);
  EXPECT_EQ(AActual.CellAlign, AExpected.CellAlign);
  EXPECT_EQ(AActual.Left, AExpected.Left);
  EXPECT_EQ(AActual.Right, AExpected.Right);
  EXPECT_EQ(AActual.IsCases, AExpected.IsCases);
  EXPECT_EQ(AActual.Remember, AExpected.Remember);
}

// Collects the code points the delimiter grid offers for the control panel's maths font. The
// result is empty when the font can't be used, so callers assert a size of at least 2 before
// indexing or taking a remainder by it.
std::vector<uint32_t> FontDelimiters() {
  TEquationManager* manager = GetEquationManager(CurrentControlPanel().GridMathFontname());
  // The order matters: the pointer is tested before it is used, and CheckInit runs before the
  // maths table is asked for.
  if (!manager || !manager->CheckInit() || !manager->MathTable()) return {};
  return GridCodePoints(TMathGridMode::mgmDelimiters, manager->MathTable()->CodePoints());
}

// Fills one form with nine combinations, three matrix alignments by three cell alignments, and
// reads each back. Because the form is reused, each fill must also overwrite what the one before
// it left.
TEST_F(MatrixDialogs, NewMatrixValuesComeBackUnchanged) {
  const std::vector<uint32_t> delimiters = FontDelimiters();
  ASSERT_GE(delimiters.size(), 2u);
  TVeMatrixNewForm form;
  form.Init(kDefaultMathFontName);
  const TMatrixAlign aligns[] = {TMatrixAlign::maTopRow, TMatrixAlign::maCenter, TMatrixAlign::maBottomRow};
  const TAtomAlign cells[] = {TAtomAlign::aaLeft, TAtomAlign::aaCenter, TAtomAlign::aaRight};
  int n = 0;
  for (TMatrixAlign align : aligns)
    for (TAtomAlign cell : cells) {
      ++n;
      TNewMatrixProp prop;
      prop.Cols = n;
      // Columns run from 1 to 9 while rows run from 99 down to 91, so swapping the two counts
      // can't go unnoticed.
      prop.Rows = 100 - n;
      prop.VAlign = align;
      prop.CellAlign = cell;
      // Each third pass (n = 3, 6, 9) has no left delimiter; the others take one from the font.
      // With 20 delimiters, n = 1 picks index 1 here and index 7 for the right side.
      prop.Left = n % 3 == 0 ? 0 : delimiters[n % delimiters.size()];
      prop.Right = delimiters[(n * 7) % delimiters.size()];
      prop.IsCases = n % 2 == 0;
      SCOPED_TRACE(n);
      form.SetMatrixProp(prop.Cols, prop.Rows, prop.VAlign, prop.CellAlign, prop.Left, prop.Right, prop.IsCases);
      // Reading starts from flags that contradict the expected ones. Remember begins as true
      // although SetMatrixProp has no argument for it, so the expected false has to come from the
      // unticked box.
      TNewMatrixProp opposite;
      opposite.Remember = true;
      opposite.IsCases = !prop.IsCases;
      ExpectProp(Read(form, opposite), prop);
    }
}

// Starts from one known state, edits a single control and expects just the matching field to
// differ. This catches a control wired to the wrong value as well as one that disturbs a
// neighbour.
TEST_F(MatrixDialogs, EachNewMatrixControlChangesOnlyItsValue) {
  const std::vector<uint32_t> delimiters = FontDelimiters();
  ASSERT_GE(delimiters.size(), 2u);
  TVeMatrixNewForm form;
  form.Init(kDefaultMathFontName);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  TNewMatrixProp start;
  start.Cols = 3;
  start.Rows = 4;
  start.VAlign = TMatrixAlign::maTopRow;
  start.CellAlign = TAtomAlign::aaLeft;
  start.Left = delimiters[0];
  start.Right = delimiters[1];
  // Puts the dialog back before each case. SetMatrixProp does not cover the remember box, so it is
  // cleared separately; otherwise a tick would carry over into whichever case follows.
  auto reset = [&] {
    form.SetMatrixProp(start.Cols, start.Rows, start.VAlign, start.CellAlign, start.Left, start.Right, start.IsCases);
    form.RememberBox()->setChecked(false);
  };
  // A case pairs an action on the form with the same change made to a plain record. The second
  // function receives a copy of the start state and alters the field that the control should
  // affect.
  struct Case {
    const char* name;
    std::function<void()> edit;
    std::function<void(TNewMatrixProp&)> expect;
  };
  // Each edit moves away from the start state, so a control without effect fails. Index 2 is the
  // last alignment, while the start uses the first. In the delimiter boxes index 0 is "none", so
  // index 1 is the font's first delimiter, whereas the start has the second one on the right.
  const Case cases[] = {
      {"columns", [&] { form.ColumnsEdit()->setText(QStringLiteral("7")); }, [](TNewMatrixProp& p) { p.Cols = 7; }},
      {"rows", [&] { form.RowsEdit()->setText(QStringLiteral("9")); }, [](TNewMatrixProp& p) { p.Rows = 9; }},
      {"matrix alignment", [&] { form.MatrixAlignBox()->setCurrentIndex(2); },
       [](TNewMatrixProp& p) { p.VAlign = TMatrixAlign::maBottomRow; }},
      {"cell alignment", [&] { form.CellAlignBox()->setCurrentIndex(2); },
       [](TNewMatrixProp& p) { p.CellAlign = TAtomAlign::aaRight; }},
      {"no left delimiter", [&] { form.LeftDelimBox()->setCurrentIndex(0); }, [](TNewMatrixProp& p) { p.Left = 0; }},
      {"right delimiter", [&] { form.RightDelimBox()->setCurrentIndex(1); },
       [&](TNewMatrixProp& p) { p.Right = delimiters[0]; }},
      {"cases", [&] { Click(form.CasesBox()); }, [](TNewMatrixProp& p) { p.IsCases = true; }},
      {"remember", [&] { Click(form.RememberBox()); }, [](TNewMatrixProp& p) { p.Remember = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    c.edit();
    // Starting from a copy of the start state means the comparison also covers the seven fields
    // the case did not touch.
    TNewMatrixProp expected = start;
    c.expect(expected);
    ExpectProp(Read(form, start), expected);
  }
}

// Checks the limits of the counts, 1 to 100, and what is returned when an alignment has no
// selection to report.
TEST_F(MatrixDialogs, NewMatrixCountsStayInRangeAndUnchosenAlignmentsAreTheCallers) {
  TVeMatrixNewForm form;
  form.Init(kDefaultMathFontName);
  EXPECT_EQ(form.ColumnsEdit()->text(), QStringLiteral("2"));
  EXPECT_EQ(form.RowsEdit()->text(), QStringLiteral("2"));
  struct Case {
    QString typed;
    int32_t read;
  };
  // Values below the range, and empty text, read as 1; values above it read as 100. The last case
  // sits exactly on the upper limit and must stay as typed.
  const Case cases[] = {{QStringLiteral("0"), 1}, {QStringLiteral("250"), 100}, {QStringLiteral("-3"), 1},
                        {QStringLiteral(""), 1}, {QStringLiteral("100"), 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    form.ColumnsEdit()->setText(c.typed);
    form.RowsEdit()->setText(c.typed);
    // The record starts at 2 by 2, a count that none of the cases expects, so a count the form
    // failed to write would show.
    const TNewMatrixProp read = Read(form, {});
    EXPECT_EQ(read.Cols, c.read);
    EXPECT_EQ(read.Rows, c.read);
  }
  // The count is out of range when the dialog is accepted, so accept() has to put the limited
  // value into the edit itself. Limiting the returned number alone would leave 250 on display.
  form.ColumnsEdit()->setText(QStringLiteral("250"));
  form.accept();
  EXPECT_EQ(form.ColumnsEdit()->text(), QStringLiteral("100")) << "OK shows what it returns";

  // A fresh dialog has no alignment chosen, and the cells' default alignment is not offered.
  TVeMatrixNewForm fresh;
  fresh.Init(kDefaultMathFontName);
  fresh.SetMatrixProp(2, 2, TMatrixAlign::maBottomRow, TAtomAlign::aaDefault, 0, 0, false);
  TNewMatrixProp start;
  // The start differs from the alignment given to the dialog, so maBottomRow can only have come
  // from the form. The cell alignment is the reverse case: aaDefault has no entry to select, and
  // the caller's value must survive.
  start.VAlign = TMatrixAlign::maTopRow;
  start.CellAlign = TAtomAlign::aaDefault;
  const TNewMatrixProp read = Read(fresh, start);
  EXPECT_EQ(read.VAlign, TMatrixAlign::maBottomRow);
  EXPECT_EQ(read.CellAlign, TAtomAlign::aaDefault);
  // Index -1 clears the combo box's selection. The form then has nothing to report, and the
  // caller's maTopRow stays in place.
  fresh.MatrixAlignBox()->setCurrentIndex(-1);
  EXPECT_EQ(Read(fresh, start).VAlign, TMatrixAlign::maTopRow);
}

// ---- matrix spacing ----

using TSpacing = TVeMatrixSpacingForm::TSpacing;

// Twelve sizes that differ from one another, so that a field read from the wrong edit shows.
TMatrixSpacingRecord DistinctSpacing(bool AOddEven) {
  TMatrixSpacingRecord r;
  r.OddEvenColsSpacing = AOddEven;
  // Pointers to members let one loop number the fields. A field's position in this list decides
  // its value, so reordering the list changes the sizes but keeps them distinct.
  TTeXSize TMatrixSpacingRecord::*fields[] = {
      &TMatrixSpacingRecord::RowShift,      &TMatrixSpacingRecord::RowGap,
      &TMatrixSpacingRecord::HorzShift,     &TMatrixSpacingRecord::HorzGap,
      &TMatrixSpacingRecord::RowLineGap,    &TMatrixSpacingRecord::RowBetweenLinesGap,
      &TMatrixSpacingRecord::HorzLineGap,   &TMatrixSpacingRecord::HorzBetweenLinesGap,
      &TMatrixSpacingRecord::OddHorzShift,  &TMatrixSpacingRecord::OddHorzGap,
      &TMatrixSpacingRecord::EvenHorzShift, &TMatrixSpacingRecord::EvenHorzGap};
  int i = 0;
  for (auto field : fields) {
    ++i;
    // Each fourth field gets a multiple of a font constant and the rest get points. So i = 1 gives
    // 1.5 pt, i = 3 gives 3.5 pt, and i = 4, 8 and 12 give 1, 2 and 3 axis heights. Both kinds of
    // size thus pass through the edits.
    r.*field = i % 4 == 0 ? TTeXSize::GetEntity(i / 4.0, TMathConst::mcAxisHeight) : Points(i + 0.5);
  }
  // Replaces the 2.5 pt from the loop, so that the default size is also among the values carried
  // through the dialog.
  r.RowGap = TTeXSize::Default();
  return r;
}

// The spacing dialog's results in one record. SetColor and SetDefault are reported by the form
// when it is read; SetMatrixProp takes no argument for either.
struct TSpacingProp {
  TMatrixAlign VAlign = TMatrixAlign::maCenter;
  TMatrixStyleConversion Style = TMatrixStyleConversion::mscDisplay;
  TMatrixSpacingRecord Spacing;
  TMatrixLineRecord Line;
  bool SetColor = false, SetDefault = false;
};

// Works like the reader for the new-matrix dialog: what the form does not write keeps the value
// passed in AStart.
TSpacingProp Read(const TVeMatrixSpacingForm& AForm, TSpacingProp AStart) {
  AForm.GetMatrixProp(AStart.VAlign, AStart.Style, AStart.Spacing, AStart.Line, AStart.SetColor, AStart.SetDefault);
  return AStart;
}

// Runs 24 fills through one form: two column modes, three alignments and four styles. Reusing the
// form shows that switching between the modes leaves nothing behind from the previous fill.
TEST_F(MatrixDialogs, SpacingValuesComeBackUnchanged) {
  TVeMatrixSpacingForm form;
  const TMatrixAlign aligns[] = {TMatrixAlign::maTopRow, TMatrixAlign::maCenter, TMatrixAlign::maBottomRow};
  const TMatrixStyleConversion styles[] = {TMatrixStyleConversion::mscDisplay, TMatrixStyleConversion::mscText,
                                           TMatrixStyleConversion::mscScript, TMatrixStyleConversion::mscScriptScript};
  // The flag is the SetColor result expected after the line record has been shown in the dialog.
  struct LineCase {
    TMatrixLineRecord line;
    bool setColor;
  };
  // SetColor is expected to be false only for the line that follows the parent's colour. The third
  // line has colour 0 with the parent's colour off, so 0 must count as a chosen colour and not as
  // a missing one.
  const LineCase lines[] = {{{Points(0.4), true, 0}, false},
                            {{TTeXSize::Default(), false, RGBColor(200, 10, 30)}, true},
                            {{TTeXSize::GetEntity(1, TMathConst::mcFractionRuleThickness), false, 0}, true}};
  int n = 0;
  for (bool oddEven : {false, true})
    for (TMatrixAlign align : aligns)
      for (TMatrixStyleConversion style : styles) {
        // The line cases rotate on their own cycle of three against the four styles, so twelve
        // passes pair each style with each line. The increment comes before the trace, which
        // therefore counts from 1.
        const LineCase& line = lines[n++ % std::size(lines)];
        SCOPED_TRACE(n);
        const TMatrixSpacingRecord spacing = DistinctSpacing(oddEven);
        form.SetMatrixProp(align, style, spacing, line.line);
        TSpacingProp start;
        // Alignment, style and both flags start at values other than the expected ones, so a
        // result the form forgets to write can't match by chance.
        start.VAlign = align == TMatrixAlign::maTopRow ? TMatrixAlign::maBottomRow : TMatrixAlign::maTopRow;
        start.Style = style == TMatrixStyleConversion::mscText ? TMatrixStyleConversion::mscScript
                                                                : TMatrixStyleConversion::mscText;
        start.SetColor = !line.setColor;
        start.SetDefault = true;
        const TSpacingProp read = Read(form, start);
        EXPECT_EQ(read.VAlign, align);
        EXPECT_EQ(read.Style, style);
        ExpectSameRecord(read.Spacing, spacing);
        ExpectSameRecord(read.Line, line.line);
        EXPECT_EQ(read.SetColor, line.setColor);
        EXPECT_FALSE(read.SetDefault) << "never set by filling the dialog";
      }
}

// Each row, found by its label's text, edits the record field that text names.
TEST_F(MatrixDialogs, EachSpacingRowEditsTheFieldItsLabelNames) {
  // The field is a pointer to member, so the loop can change the one expected field without a
  // branch for each row.
  struct Case {
    TMathStringId label;
    TTeXSize TMatrixSpacingRecord::*field;
    bool oddEven;  // shown with different spacing for even and odd columns
  };
  // The column-and-line label is listed twice on purpose: that row belongs to both column modes
  // and must edit the same field in each.
  const Case cases[] = {
      {kStrMinimumDistanceBetweenBaselines, &TMatrixSpacingRecord::RowShift, false},     // between baselines
      {kStrMinimumDistanceBetweenRows, &TMatrixSpacingRecord::RowGap, false},       // between rows
      {kStrMinimumDistanceBetweenRowAndLine, &TMatrixSpacingRecord::RowLineGap, false},   // between row and line
      {kStrDistanceBetweenRowLines, &TMatrixSpacingRecord::RowBetweenLinesGap, false},
      {kStrMinimumDistanceBetweenColumns, &TMatrixSpacingRecord::HorzShift, false},    // between columns
      {kStrMinimumDistanceBetweenColumnEdges, &TMatrixSpacingRecord::HorzGap, false},      // between column edges
      {kStrMinimumDistanceBetweenColumnAndLine, &TMatrixSpacingRecord::HorzLineGap, false},
      {kStrDistanceBetweenColumnLines, &TMatrixSpacingRecord::HorzBetweenLinesGap, false},
      {kStrMinimumDistanceBetweenEvenColumns, &TMatrixSpacingRecord::EvenHorzShift, true},  // between even columns
      {kStrMinimumDistanceBetweenEvenColumnEdges, &TMatrixSpacingRecord::EvenHorzGap, true},    // between even column edges
      {kStrMinimumDistanceBetweenOddColumns, &TMatrixSpacingRecord::OddHorzShift, true},   // between odd columns
      {kStrMinimumDistanceBetweenOddColumnEdges, &TMatrixSpacingRecord::OddHorzGap, true},     // between odd column edges
      {kStrMinimumDistanceBetweenColumnAndLine, &TMatrixSpacingRecord::HorzLineGap, true},
  };
  TVeMatrixSpacingForm form;
  // The label search below relies on isVisible(), which is false for children of a window that has
  // not been shown.
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The largest point value in DistinctSpacing is 11.5, so 42 pt can't be confused with a size
  // that was already there.
  const TTeXSize typed = Points(42);
  for (const Case& c : cases) {
    const QString text = MathText(c.label);
    SCOPED_TRACE(text.toStdString());
    const TMatrixSpacingRecord start = DistinctSpacing(c.oddEven);
    // The record's column mode decides which rows are on display, so this call must come before
    // the label is looked up.
    form.SetMatrixProp(TMatrixAlign::maCenter, TMatrixStyleConversion::mscText, start, {});
    // Only a visible label counts, so a row belonging to the other column mode can't be picked.
    // The pointer stays null if the text isn't on display.
    QLabel* label = nullptr;
    for (QLabel* l : form.findChildren<QLabel*>())
      if (l->text() == text && l->isVisible()) label = l;
    ASSERT_TRUE(label);
    // The buddy link is what ties a label to its edit. The cast gives null when the link is
    // missing or leads to another kind of widget, and the next assertion stops there.
    auto* edit = dynamic_cast<TVeDimensionEdit*>(label->buddy());
    ASSERT_TRUE(edit);
    ASSERT_TRUE(edit->isVisible());
    // The size is typed in the dialog's own text format, so this goes through the same parsing as
    // a user's entry.
    edit->setText(QString::fromStdU16String(FormatSize(typed)));
    // The other fields must come back exactly as filled in, including those whose rows are hidden
    // in this mode.
    TMatrixSpacingRecord expected = start;
    expected.*c.field = typed;
    ExpectSameRecord(Read(form, {}).Spacing, expected);
  }
}

TEST_F(MatrixDialogs, EvenAndOddRowsReplaceThePlainOnesAndResizeTheDialog) {
  const TSpacing plain[] = {TSpacing::deHorzShift, TSpacing::deHorzGap};
  const TSpacing oddEven[] = {TSpacing::deEvenHorzShift, TSpacing::deEvenHorzGap, TSpacing::deOddHorzShift,
                              TSpacing::deOddHorzGap};
  // Checks one complete state of the form: the mode it reports, which rows are on display, and
  // that the layout has no problems. It needs a shown form, since visibility is false before that.
  // The column-line row must be visible in either mode.
  auto expectShown = [&](const TVeMatrixSpacingForm& AForm, bool AOddEven) {
    EXPECT_EQ(AForm.ShowOddEven(), AOddEven);
    for (TSpacing s : plain) {
      EXPECT_EQ(AForm.SpacingEdit(s)->isVisible(), !AOddEven);
      EXPECT_EQ(AForm.SpacingLabel(s)->isVisible(), !AOddEven);
    }
    for (TSpacing s : oddEven) {
      EXPECT_EQ(AForm.SpacingEdit(s)->isVisible(), AOddEven);
      EXPECT_EQ(AForm.SpacingLabel(s)->isVisible(), AOddEven);
    }
    EXPECT_TRUE(AForm.SpacingEdit(TSpacing::deColumnLineGap)->isVisible());
    EXPECT_TRUE(testing::LayoutProblems(const_cast<TVeMatrixSpacingForm*>(&AForm)).empty());
  };
  // One dialog starts plain and is switched by its check box; the other is opened with even and
  // odd rows from the start. Both ways must lead to the same height.
  std::unique_ptr<QDialog> plainDialog = SpacingDialog(false);
  std::unique_ptr<QDialog> oddEvenDialog = SpacingDialog(true);
  // The casts are valid because SpacingDialog builds exactly this form type. The unique pointers
  // keep ownership, and the references are used only while they live.
  auto& form = static_cast<TVeMatrixSpacingForm&>(*plainDialog);
  auto& opened = static_cast<TVeMatrixSpacingForm&>(*oddEvenDialog);
  form.show();
  opened.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened));
  expectShown(form, false);
  expectShown(opened, true);
  // Two rows more: the even and the odd pair for the plain pair.
  const int rowStep = form.SpacingEdit(TSpacing::deColumnLinesGap)->geometry().top() -
                      form.SpacingEdit(TSpacing::deColumnLineGap)->geometry().top();
  // Kept as the baseline for the later comparisons. Four rows replace two, so the growth is two
  // row steps; with a step of 30 pixels the dialog becomes 60 taller.
  const int height = form.height();
  EXPECT_EQ(opened.height() - height, 2 * rowStep);

  // Both values must be taken before the click, because the group grows and the default box below
  // it moves down by the same amount.
  const int columnGroup = form.ColumnGroup()->height();
  const int defaultTop = form.DefaultBox()->geometry().top();
  Click(form.OddEvenBox());
  // Lets posted layout events run first; geometry read straight after the click could still be the
  // old one.
  QApplication::processEvents();
  expectShown(form, true);
  EXPECT_EQ(form.height() - height, 2 * rowStep);
  EXPECT_EQ(form.ColumnGroup()->height() - columnGroup, 2 * rowStep);
  EXPECT_EQ(form.DefaultBox()->geometry().top() - defaultTop, 2 * rowStep);
  // Switching back must restore the exact starting geometry. A resize that added on one click but
  // removed a different amount on the next would drift, and would show here.
  Click(form.OddEvenBox());
  QApplication::processEvents();
  expectShown(form, false);
  EXPECT_EQ(form.height(), height);
  EXPECT_EQ(form.DefaultBox()->geometry().top(), defaultTop);
  // Filling the dialog with the state it shows already changes nothing.
  form.SetMatrixProp(TMatrixAlign::maCenter, TMatrixStyleConversion::mscText, DistinctSpacing(false), {});
  QApplication::processEvents();
  EXPECT_EQ(form.height(), height);
}

// Checks what an unfilled dialog returns. The alignment and the style behave differently: the
// first is always written, with the centre as fallback, while the second is left to the caller.
TEST_F(MatrixDialogs, SpacingChoicesNotMadeGiveTheCentreAndTheCallersStyle) {
  TVeMatrixSpacingForm form;
  TSpacingProp start;
  // Top row differs from the fallback, so reading the centre proves that the form wrote it. The
  // style is not the record's default, so it is seen to survive.
  start.VAlign = TMatrixAlign::maTopRow;
  start.Style = TMatrixStyleConversion::mscScript;
  const TSpacingProp read = Read(form, start);
  EXPECT_EQ(read.VAlign, TMatrixAlign::maCenter);
  EXPECT_EQ(read.Style, TMatrixStyleConversion::mscScript);
  // The default line colour is the text's.
  EXPECT_TRUE(read.Line.ParentLineColor);
  EXPECT_FALSE(read.SetColor);
  EXPECT_EQ(QString::fromStdU16String(form.LineColorCombo()->CaptionText()), MathText(kStrSameAsTextColor));

  // Spacings take the default and constants but no negative lengths.
  struct Case {
    QString typed;
    TTeXSize read;
  };
  // The default is recognised by its localised text. A negative length is raised to zero, and the
  // last entry also reads as zero; 1.5 pt shows that ordinary sizes pass unchanged.
  const Case cases[] = {{MathText(kStrDefault_3000), TTeXSize::Default()},
                        {QStringLiteral("-3 pt"), Points(0)},
                        {QStringLiteral("1.5 pt"), Points(1.5)},
                        {QStringLiteral("1 [h]"), Points(0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // The same text goes into a spacing edit and the line thickness edit, since both are expected
    // to follow the same rules.
    form.SpacingEdit(TSpacing::deRowGap)->setText(c.typed);
    form.LineThicknessEdit()->setText(c.typed);
    const TSpacingProp got = Read(form, {});
    EXPECT_TRUE(got.Spacing.RowGap.IsEqual(c.read)) << Utf16ToUtf8(FormatSize(got.Spacing.RowGap));
    EXPECT_TRUE(got.Line.LineThickness.IsEqual(c.read)) << Utf16ToUtf8(FormatSize(got.Line.LineThickness));
  }
}

// ---- line style ----

TEST_F(MatrixDialogs, LinePropertiesComeBackAndNoLineSelectsNothing) {
  TVeLineStyleForm form;
  // Covers the three styles the list offers together with three kinds of thickness: points, the
  // default and a multiple of a font constant. The last record has colour 0 as its own colour,
  // which must not turn into the parent's.
  const TMatrixLinePropRecord cases[] = {
      {TMatrixLineStyle::mlsSolidLine, Points(0.4), true, 0},
      {TMatrixLineStyle::mlsDashLine, TTeXSize::Default(), false, RGBColor(0, 128, 255)},
      {TMatrixLineStyle::mlsDotLine, TTeXSize::GetEntity(2, TMathConst::mcFractionRuleThickness), false, 0},
  };
  for (const TMatrixLinePropRecord& c : cases) {
    SCOPED_TRACE(Bytes(c.ToBytes()));
    form.SetLineProperties(c);
    ExpectSameRecord(form.LineProperties(), c);
  }
  // The list has no entry for "no line", so filling the form with it must clear the selection left
  // by the previous case. With nothing selected the form reports a solid line.
  form.SetLineProperties({TMatrixLineStyle::mlsNoLine, Points(1), true, 0});
  EXPECT_EQ(form.StyleList()->currentRow(), -1);
  EXPECT_TRUE(form.StyleList()->selectedItems().isEmpty());
  EXPECT_EQ(form.LineProperties().LineStyle, TMatrixLineStyle::mlsSolidLine);
  EXPECT_EQ(QString::fromStdU16String(form.ColorCombo()->CaptionText()), MathText(kStrParentColor));

  // Each control edits its own field.
  const TMatrixLinePropRecord start = cases[1];
  // The start is a dashed line with the default thickness and a colour of its own, so each of the
  // three edits below is a real change. It is filled in again before each edit to undo the one
  // before.
  form.SetLineProperties(start);
  form.StyleList()->setCurrentRow(2);
  TMatrixLinePropRecord expected = start;
  expected.LineStyle = TMatrixLineStyle::mlsDotLine;
  ExpectSameRecord(form.LineProperties(), expected);
  form.SetLineProperties(start);
  form.ThicknessEdit()->setText(QStringLiteral("-1 pt"));
  expected = start;
  // A negative thickness is raised to zero, not refused and not replaced by the default.
  expected.LineThickness = Points(0);
  ExpectSameRecord(form.LineProperties(), expected);
  form.SetLineProperties(start);
  // Choosing the default colour means following the parent, and the stored colour goes back to 0
  // along with it.
  form.ColorCombo()->SetSelectedColor(clDefault);
  expected = start;
  expected.ParentLineColor = true;
  expected.LineColor = 0;
  ExpectSameRecord(form.LineProperties(), expected);
}

// Needs no dialog: the pen and the geometry are computed from plain arguments, so exact numbers
// can be expected at several resolutions.
TEST(LineStyleSample, PensScaleWithTheResolutionAndCarryTheStylesDashes) {
  struct Case {
    TMatrixLineStyle style;
    int dpi;
    double width;
    platform::DashStyle dash;
  };
  // The width is 4 pixels at 96 dpi and grows in proportion: 4 * 144 / 96 = 6, 4 * 192 / 96 = 8
  // and 4 * 120 / 96 = 5.
  const Case cases[] = {
      {TMatrixLineStyle::mlsSolidLine, 96, 4, platform::DashStyle::Solid},
      {TMatrixLineStyle::mlsDashLine, 144, 6, platform::DashStyle::Dash},
      {TMatrixLineStyle::mlsDotLine, 192, 8, platform::DashStyle::Dot},
      {TMatrixLineStyle::mlsDotLine, 120, 5, platform::DashStyle::Dot},
  };
  for (const Case& c : cases) {
    const platform::Pen pen = LineSamplePen(c.style, RGBColor(1, 2, 3), c.dpi);
    EXPECT_DOUBLE_EQ(pen.width, c.width) << c.dpi;
    EXPECT_EQ(pen.dash, c.dash) << c.dpi;
    EXPECT_EQ(pen.color, RGBColor(1, 2, 3));
  }
  // The name box, then the line to 8 pixels (scaled) short of the right edge, at the centre.
  const TLineSampleGeometry g = LineSampleGeometry(QRect(10, 100, 300, 72), 160, 192);
  // At 192 dpi the 8-pixel margin doubles to 16, so the box starts at 10 + 16 = 26. The line runs
  // from 202 to 294, one margin after the box to one margin before the right edge. Its height is
  // 135.5, the middle of pixel rows 100 to 171.
  EXPECT_EQ(g.TextBox, QRect(26, 100, 160, 72));
  EXPECT_DOUBLE_EQ(g.LineLeft, 26 + 160 + 16);
  EXPECT_DOUBLE_EQ(g.LineRight, 10 + 300 - 16);
  EXPECT_DOUBLE_EQ(g.LineY, 100 + 71 / 2.0);
}

// The samples as the list shows them, read in the image's own pixels (a scaled screen has
// more of them than the list has logical pixels).
class SampleProbe {
 public:
  SampleProbe(const QImage& AImage, const QColor& ABackground)
      : FImage(AImage), FRatio(AImage.devicePixelRatio()), FBackground(ABackground) {}
  double Ratio() const { return FRatio; }
  // Takes logical coordinates and looks up the image pixel they fall in.
  bool Ink(double AX, double AY) const {
    const QColor c = FImage.pixelColor(static_cast<int>(AX * FRatio), static_cast<int>(AY * FRatio));
    // Sums the differences of the three channels, at most 765, and asks for more than 200. A faint
    // smoothed edge thus counts as background: on white, a grey of 191 differs by 3 * 64 = 192 and
    // is not ink.
    return std::abs(c.red() - FBackground.red()) + std::abs(c.green() - FBackground.green()) +
               std::abs(c.blue() - FBackground.blue()) > 200;
  }
  // The runs of ink along a row of image pixels from ALeft to ARight (logical).
  std::vector<int> RunsAlong(double ALeft, double ARight, double AY) const {
    std::vector<int> runs;
    int run = 0;
    // The scan steps through image pixels, not logical ones, so the run lengths are in image
    // pixels and must be compared with widths multiplied by Ratio().
    const int y = static_cast<int>(std::lround(AY * FRatio));
    for (int x = static_cast<int>(ALeft * FRatio); x <= static_cast<int>(ARight * FRatio); ++x) {
      const bool ink = Ink(x / FRatio, y / FRatio);
      if (ink) ++run;
      // The first background pixel after ink closes a run. Ink, ink, ink, gap, ink, ink, gap gives
      // the lengths 3 and 2; further background pixels add nothing.
      if (!ink && run > 0) {
        runs.push_back(run);
        run = 0;
      }
    }
    // A run that reaches the right end has no gap after it to close it, so it is added here.
    if (run > 0) runs.push_back(run);
    return runs;
  }
  // The image pixels of ink down a column from ATop to ABottom (logical).
  int InkDown(double AX, double ATop, double ABottom) const {
    int ink = 0;
    // The bottom limit is not included, unlike the right limit in RunsAlong. A caller that wants
    // the last row of a rectangle passes bottom() + 1.
    for (int y = static_cast<int>(ATop * FRatio); y < static_cast<int>(ABottom * FRatio); ++y)
      if (Ink(AX, y / FRatio)) ++ink;
    return ink;
  }

 private:
  // Held by reference, so the image must outlive the probe.
  const QImage& FImage;
  double FRatio;
  QColor FBackground;
};

TEST_F(MatrixDialogs, TheStyleListDrawsEachSampleWithItsDashes) {
  TVeLineStyleForm form;
  // Selects the solid style, which puts the first row on the highlight background that the loop
  // below expects.
  form.SetLineProperties({TMatrixLineStyle::mlsSolidLine, Points(1), true, 0});
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QListWidget* list = form.StyleList();
  EXPECT_EQ(list->visualItemRect(list->item(0)).height(), form.ScaleValue(36));
  // The viewport is grabbed, not the whole list, because visualItemRect() gives positions in
  // viewport coordinates. The two then share one origin.
  const QImage image = list->viewport()->grab().toImage();
  std::vector<size_t> counts;
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const QRect item = list->visualItemRect(list->item(row));
    // The selected row is painted on the highlight colour and the others on the base colour. With
    // the wrong background the probe would take the whole row for ink.
    const QColor background = list->palette().color(row == 0 ? QPalette::Highlight : QPalette::Base);
    const SampleProbe probe(image, background);
    const double pen = form.ScaleValueFloat(4) * probe.Ratio();  // in image pixels
    // The expected positions come from the geometry function checked above, given the form's own
    // text width and resolution.
    const TLineSampleGeometry g = LineSampleGeometry(item, form.TextWidth(), form.PixelsPerInch());
    // Nothing between the name box and the line's start.
    EXPECT_TRUE(probe.RunsAlong(g.TextBox.right() + 2, g.LineLeft - 2, g.LineY).empty());
    // The scan starts and ends 2 pixels beyond the line, so the outer runs are seen in full and
    // not cut by the scan itself.
    const std::vector<int> runs = probe.RunsAlong(g.LineLeft - 2, g.LineRight + 2, g.LineY);
    ASSERT_FALSE(runs.empty());
    counts.push_back(runs.size());
    const double length = (g.LineRight - g.LineLeft) * probe.Ratio();
    if (row == 0) {
      // A solid line must be one unbroken run. The assertion also guards the index in the next
      // check.
      ASSERT_EQ(runs.size(), 1u);
      EXPECT_NEAR(runs[0], length, 2 * probe.Ratio());
    } else {
      // Full dashes (all but the last, which the end may cut): 3 or 1 pen widths of ink, a
      // pattern of 4 or 2 pen widths.
      const double dash = row == 1 ? 3 * pen : pen;
      for (size_t i = 0; i + 1 < runs.size(); ++i) EXPECT_NEAR(runs[i], dash, 1.5) << i;
      // The number of runs is the length divided by the pattern. With a pen of 4 and a length of
      // 160, dashes repeat each 16 pixels and give 10 runs, while dots repeat each 8 and give 20.
      // The tolerance allows for a partial pattern at the end.
      EXPECT_NEAR(static_cast<double>(runs.size()), length / (row == 1 ? 4 * pen : 2 * pen), 1.5);
    }
    // The pen's width across the line.
    EXPECT_NEAR(probe.InkDown(g.LineLeft + 1, item.top(), item.bottom() + 1), pen, 1.5);
  }
  // Each pass adds one count or leaves the whole function through an assertion, so all three
  // entries exist here.
  EXPECT_LT(counts[1], counts[2]) << "dots come closer than dashes";
}

// Open dialogs, this group's and the operator and box dialogs, read their texts again when the
// language changes: the caption (but the rule dialog's, which its opener sets) and the
// labels, whose edits stay where they were.
// Size rows standing in separate groups keep their edits in one column: every row label of a
// dialog takes the width of the longest of them, found again in each language (so that it
// shrinks back after a language with longer texts).
TEST_F(MatrixDialogs, SizeRowLabelsTakeTheWidthOfTheLongestInEachLanguage) {
  TVeMatrixSpacingForm spacing;
  TVeResizePropForm resize;
  std::vector<QWidget*> spacingEdits;
  // Takes the full range of spacing values, so the rows for even and odd columns are included
  // although they may be hidden. A shared width that skipped them would jump when the mode is
  // switched.
  for (int i = 0; i < TVeMatrixSpacingForm::kSpacingCount; ++i)
    spacingEdits.push_back(spacing.SpacingEdit(static_cast<TVeMatrixSpacingForm::TSpacing>(i)));
  std::vector<QWidget*> resizeEdits;
  for (int i = 0; i < TVeResizePropForm::kFieldCount; ++i)
    resizeEdits.push_back(resize.Edit(static_cast<TVeResizePropForm::TField>(i)));
  // The pairs hold plain pointers to the forms and lists above, which lets both dialogs go through
  // the same loop without copying the lists.
  const std::pair<QWidget*, const std::vector<QWidget*>*> forms[] = {{&spacing, &spacingEdits},
                                                                     {&resize, &resizeEdits}};
  // English comes second, so its labels are measured after another language has already set their
  // width. It also leaves English in force at the end.
  for (const TMathLanguageClass* language : {TMathRusLanguage::Class(), TMathEngUSLanguage::Class()}) {
    SetMathLanguage(language);
    for (const auto& [form, edits] : forms) {
      SCOPED_TRACE(form->windowTitle().toStdString());
      std::vector<QLabel*> labels;
      // A label belongs to a size row if its buddy is one of the form's size edits. Other labels,
      // such as those of combo boxes, don't take part in the shared width.
      for (QLabel* label : form->findChildren<QLabel*>())
        if (std::find(edits->begin(), edits->end(), label->buddy()) != edits->end()) labels.push_back(label);
      // Fewer labels than edits means that a row has lost its buddy link; without this check such
      // a row would drop out of the comparison unseen.
      ASSERT_EQ(labels.size(), edits->size()) << "each size edit has its label";
      int longest = 0;
      for (const QLabel* label : labels) longest = std::max(longest, label->sizeHint().width());
      // The common width is applied as a minimum width. Natural widths of 80, 120 and 95 must give
      // 120 on each label.
      for (const QLabel* label : labels) EXPECT_EQ(label->minimumWidth(), longest) << label->text().toStdString();
    }
  }
}

TEST_F(MatrixDialogs, OpenDialogsReadTheirTextsAgainWhenTheLanguageChanges) {
  // Each case owns its dialog, and all of them stay alive together, so a single language change
  // has to reach every one.
  struct Case {
    std::unique_ptr<TVeBaseMathForm> form;
    TMathStringId caption;  // 0: the opener's
    TMathStringId label;    // a label or button caption the dialog shows
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<TVeOpSizeForm>(), kStrBracketsSize, kStrNormalSize_7801});
  cases.push_back({std::make_unique<TVeOpClassForm>(), kStrOperatorClass, kStrSubFormula});
  cases.push_back({std::make_unique<TVeOpDelimiterForm>(), kStrOperatorProperties, kStrCustom});
  cases.push_back({std::make_unique<TVeOpBreakForm>(), kStrOperatorBreakProperties, kStrBreakAlignAt});
  cases.push_back({std::make_unique<TVeRaisePropForm>(), kStrChangePosition, kStrBy_8402});
  cases.push_back({std::make_unique<TVeMovePropForm>(), kStrMove, kStrMove_8301});
  cases.push_back({std::make_unique<TVeResizePropForm>(), kStrResizeBoxProperties, kStrVerticalOffset});
  cases.push_back({std::make_unique<TVeRuleSizeForm>(), 0, kStrDefineRuleByHeightAndDepth});
  cases.push_back({std::make_unique<TVeSqrtShiftsForm>(), kStrSquareRootDegreeShifts, kStrUpShift});
  cases.push_back({std::make_unique<TVeMatrixNewForm>(), kStrNewMatrix, kStrRememberDimensionsForNewMatrixes});
  cases.push_back({std::make_unique<TVeMatrixSpacingForm>(), kStrMatrixSpacingAndAlignment, kStrMinimumDistanceBetweenEvenColumnEdges});
  cases.push_back({std::make_unique<TVeLineStyleForm>(), kStrLineProperties, kStrStyle});
  // Looks for an exact text among the labels, then among the buttons, which include check boxes
  // and radio buttons. Visibility is not tested, so a label on a hidden row is found too and the
  // dialogs need not be shown.
  auto shows = [](QWidget* AForm, const QString& AText) {
    for (QLabel* label : AForm->findChildren<QLabel*>())
      if (label->text() == AText) return true;
    for (QAbstractButton* button : AForm->findChildren<QAbstractButton*>())
      if (button->text() == AText) return true;
    return false;
  };
  // Sets a known language after the dialogs are built, so that the change to Russian below is a
  // real change whatever was in force before.
  SetMathLanguage(TMathEngUSLanguage::Class());
  // Gives the rule dialog a title as its opener would. The language change must leave this title
  // alone, while the other captions are read again.
  for (Case& c : cases)
    if (!c.caption) c.form->setWindowTitle(QStringLiteral("Insert Rule"));
  SetMathLanguage(TMathRusLanguage::Class());
  for (Case& c : cases) {
    // The trace shows the caption's id, or the label's id for the dialog that has no caption of
    // its own.
    SCOPED_TRACE(c.caption ? c.caption : c.label);
    const QString label = MathText(c.label);
    EXPECT_TRUE(shows(c.form.get(), label)) << label.toStdString();
    if (c.caption) EXPECT_EQ(c.form->windowTitle(), MathText(c.caption));
    else EXPECT_EQ(c.form->windowTitle(), QStringLiteral("Insert Rule"));
  }
  // Changes back, which shows that the texts are read again on each change and not just the first
  // time. English is then left in force.
  SetMathLanguage(TMathEngUSLanguage::Class());
  for (Case& c : cases) {
    SCOPED_TRACE(c.caption ? c.caption : c.label);
    EXPECT_TRUE(shows(c.form.get(), MathText(c.label)));
  }
}

}  // namespace
}  // namespace formulant
