// An expression template put around a selection whose copy the template's normalising
// replaces: the stops to select afterwards must never name the freed copy (the sanitizer
// build shows a use after free otherwise).
#include <gtest/gtest.h>

#include "editor/document/edit_document.h"
#include "tests/editor/edit_document_test_util.h"

namespace formulant {
namespace {

using testing::EditDocument;
using testing::OwnersConsistent;
using testing::ReadLatex;
using testing::StreamBytes;

TEST(InsertExpressionCopy, ASelectedNumberThatNormalisingReplacesLeavesNoStaleStop) {
  // Typed digits, the first of which then grows by a digit: a number the copy of which the
  // template's normalising gives way to a new atom.
  auto doc = EditDocument(u"");
  doc->InsertString(u"2211");
  TMathAtom* first = doc->List().Item(0);
  ASSERT_NE(first, nullptr);
  doc->BeginUndo(TMathUndoType::mutChangeProperty, u"");
  ASSERT_TRUE(doc->TryChangeBaseText(first, first->GetBaseText() + u"7"));
  doc->EndUndo(true, nullptr);
  doc->Selection().SetNumbers(0, 1);
  const TBytes before = StreamBytes(*doc);
  const int32_t actions = doc->UndoList().Count();

  EXPECT_TRUE(doc->InsertExpression(*ReadLatex(u"\\frac{\\rootplaceholder}{y}")));
  EXPECT_TRUE(OwnersConsistent(doc->List()));
  const TSelectionProperties sel = doc->Selection().GetSelectionProperties();
  if (sel.Atom) {
    EXPECT_TRUE(doc->List().IsOwner(sel.Atom));
  }
  ASSERT_EQ(doc->UndoList().Count(), actions + 1);
  doc->Undo();
  EXPECT_EQ(StreamBytes(*doc), before);
}

}  // namespace
}  // namespace formulant
