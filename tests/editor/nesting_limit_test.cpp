// Whatever the editor holds can be saved and opened again: every way atoms enter the tree
// (typing, strings, templates, wrapping or grouping the selection, scripts, pasted atoms,
// opening LaTeX or MathML) takes a formula exactly up to the depth the native stream reads
// back, and refuses one level more with "Formula is nested too deeply" before anything
// changes. Undo and redo of an edit that was taken stay within the limit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "atoms/core/atom_from_char.h"
#include "atoms/core/atom_stream.h"
#include "editor/control/math_edit_control.h"
#include "editor/document/edit_document.h"
#include "foundations/text/math_error.h"
#include "tests/editor/edit_document_test_util.h"

namespace formulant {
namespace {

using testing::ReadLatex;
using testing::StreamBytes;

constexpr char16_t kNestedTooDeeply[] = u"Formula is nested too deeply";

// A chain of ADepth atoms, each the superscript of the one before, as the only item of the
// document's root list; the caret after the innermost atom. The formula is ADepth + 1 high.
void PutChain(TMathEditDocument& ADoc, int ADepth) {
  std::unique_ptr<TMathAtom> top = CreateInputAtomByChar(u'x');
  TMathAtom* last = top.get();
  for (int i = 1; i < ADepth; ++i) {
    std::unique_ptr<TMathAtom> next = CreateInputAtomByChar(u'a' + i % 26);
    TMathAtom* raw = next.get();
    last->AddSuperscript(std::move(next));
    last = raw;
  }
  auto list = std::make_unique<TMathAtomList>();
  list->AddAtom(std::move(top));
  ADoc.SetList(std::move(list), false);
  ADoc.Selection().SetPosition(TStopProperties::Create(last, TStopType::stAfterItem));
  ASSERT_EQ(ADoc.Selection().ToPosition(true, false).Atom, last);
}

// The chain, all of it selected.
void PutSelectedChain(TMathEditDocument& ADoc, int ADepth) {
  PutChain(ADoc, ADepth);
  ADoc.Selection().SelectAll();
  ASSERT_TRUE(ADoc.Selection().IsSelection());
}

// The innermost atom of the chain (the root list's last item).
TMathAtom* Innermost(TMathEditDocument& ADoc) {
  TMathAtom* atom = ADoc.List().Item(ADoc.List().Count() - 1);
  while (atom->GetSuperscript()) atom = atom->GetSuperscript();
  return atom;
}

// Superscripts of two atoms each: a script of one structure alone reads as that structure
// where rows would nest too deep to store, so such a chain never reaches the limit.
std::u16string NestedLatex(int ADepth) {
  std::u16string text;
  for (int i = 1; i < ADepth; ++i) text += u"x^{y";
  text += u"x";
  text.append(static_cast<size_t>(ADepth - 1), u'}');
  return text;
}

std::u16string NestedMathML(int ADepth) {
  std::u16string text = u"<math>";
  for (int i = 0; i < ADepth; ++i) text += u"<msqrt>";
  text += u"<mi>x</mi>";
  for (int i = 0; i < ADepth; ++i) text += u"</msqrt>";
  return text + u"</math>";
}

struct Way {
  const char* Name;
  // Puts a formula into the control for a way that makes a tree ADepth levels deep or so.
  std::function<void(TMathEditControlCore&, int)> Prepare;
  std::function<void(TMathEditControlCore&, int)> Act;
  bool Undoable = true;
};

const Way kWays[] = {
    {"typing a character", [](auto& C, int D) { PutChain(C.Document(), D); },
     [](auto& C, int) { C.Document().InsertChar(u'y'); }},
    {"typing a string", [](auto& C, int D) { PutChain(C.Document(), D); },
     [](auto& C, int) { C.Document().InsertString(u"yz"); }},
    {"a template at the caret", [](auto& C, int D) { PutChain(C.Document(), D); },
     [](auto& C, int) { C.Document().InsertExpression(*ReadLatex(u"\\sqrt{\\placeholder{}}")); }},
    {"a template wrapping the selection", [](auto& C, int D) { PutSelectedChain(C.Document(), D); },
     [](auto& C, int) { C.Document().InsertExpression(*ReadLatex(u"\\frac{\\rootplaceholder}{y}")); }},
    {"grouping the selection", [](auto& C, int D) { PutSelectedChain(C.Document(), D); },
     [](auto& C, int) { EXPECT_TRUE(C.Document().GroupCurrent()); }},
    {"adding a script", [](auto& C, int D) { PutChain(C.Document(), D); },
     [](auto& C, int) { EXPECT_TRUE(C.Document().AddChild(Innermost(C.Document()), TMathChildType::mctSubscript)); }},
    {"pasted atoms", [](auto& C, int D) { PutChain(C.Document(), D); },
     [](auto& C, int) { C.Document().InsertAtoms(ReadLatex(u"\\sqrt{y}")->ExtractAllAtoms(true, false)); }},
    {"opening LaTeX", [](auto& C, int) { PutChain(C.Document(), 3); },
     [](auto& C, int D) { C.LoadFromLatex(u"", NestedLatex(D), std::nullopt); }, false},
    {"opening MathML", [](auto& C, int) { PutChain(C.Document(), 3); },
     [](auto& C, int D) { EXPECT_TRUE(C.LoadFromMathML(u"", NestedMathML(D), std::nullopt)); }, false},
};

int Height(TMathEditControlCore& AControl) { return NestingHeight(AControl.Document().List()); }

// The message of the pack's exception the action raises, empty when it raises none.
std::u16string Refusal(const std::function<void()>& AAction) {
  try {
    AAction();
  } catch (const EMathException& e) {
    return e.Message();
  }
  return {};
}

TEST(NestingLimit, EveryWayInTakesTheDeepestSavableFormulaAndRefusesOneLevelMore) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.Name);
    // The levels one step of ADepth makes, and those around them, from two shallow formulas,
    // give the deepest formula the way can make within what the stream reads back.
    const auto heightAfter = [&way](int ADepth) {
      TMathEditControlCore shallow;
      way.Prepare(shallow, ADepth);
      EXPECT_EQ(Refusal([&] { way.Act(shallow, ADepth); }), u"");
      return Height(shallow);
    };
    const int perStep = heightAfter(5) - heightAfter(4);
    ASSERT_GT(perStep, 0);
    const int deepest = (kMaxAtomNestingDepth - (heightAfter(4) - 4 * perStep)) / perStep;
    ASSERT_GT(deepest, 5);

    // At the limit: taken, saved and opened again as it was.
    TMathEditControlCore control;
    way.Prepare(control, deepest);
    const TBytes before = StreamBytes(control.Document());
    ASSERT_EQ(Refusal([&] { way.Act(control, deepest); }), u"");
    EXPECT_LE(Height(control), kMaxAtomNestingDepth);
    EXPECT_GT(Height(control) + perStep, kMaxAtomNestingDepth);
    const TBytes after = StreamBytes(control.Document());
    TMathEditDocument reopened;
    TMathReader reader(after);
    ASSERT_EQ(Refusal([&] { reopened.LoadData(reader); }), u"");
    EXPECT_EQ(StreamBytes(reopened), after);
    if (way.Undoable) {
      ASSERT_TRUE(control.Document().CanUndo());
      ASSERT_EQ(Refusal([&] { control.Document().Undo(); }), u"");
      EXPECT_EQ(StreamBytes(control.Document()), before);
      ASSERT_EQ(Refusal([&] { control.Document().Redo(); }), u"");
      EXPECT_EQ(StreamBytes(control.Document()), after);
    }

    // One level past it: refused before anything changed, with no trace in the histories.
    TMathEditControlCore refusing;
    way.Prepare(refusing, deepest + 1);
    // Something in both histories, the way's caret or selection kept.
    TMathEditDocument& doc = refusing.Document();
    const int32_t start = doc.Selection().Start(), end = doc.Selection().End();
    doc.Selection().SetPosition(TStopProperties::Create(doc.List().Item(0), TStopType::stBeforeItem));
    doc.InsertChar(u'q');
    doc.InsertChar(u'r');
    doc.Undo();
    doc.Selection().SetNumbers(start, end);
    const TBytes kept = StreamBytes(refusing.Document());
    ASSERT_EQ(doc.UndoList().Count(), 1);
    ASSERT_EQ(doc.RedoList().Count(), 1);
    EXPECT_EQ(Refusal([&] { way.Act(refusing, deepest + 1); }), kNestedTooDeeply);
    EXPECT_EQ(StreamBytes(doc), kept);
    EXPECT_EQ(doc.UndoList().Count(), 1);
    EXPECT_EQ(doc.RedoList().Count(), 1);
    EXPECT_TRUE(testing::OwnersConsistent(doc.List()));
    // The histories still replay.
    doc.Redo();
    doc.Undo();
    doc.Undo();
    EXPECT_FALSE(doc.CanUndo());
  }
}

// A refused command that had already taken the selection out gives it back also when the
// document keeps no undo history.
TEST(NestingLimit, ARefusedWrapChangesNothingWithoutAnUndoHistory) {
  TMathEditControlCore control;
  TMathEditDocument& doc = control.Document();
  PutSelectedChain(doc, kMaxAtomNestingDepth - 1);
  doc.UndoList().SetLimit(0);
  const TBytes kept = StreamBytes(doc);
  EXPECT_EQ(Refusal([&] { doc.InsertExpression(*ReadLatex(u"\\frac{\\rootplaceholder}{y}")); }), kNestedTooDeeply);
  EXPECT_EQ(StreamBytes(doc), kept);
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_EQ(doc.UndoList().GroupCount(), 0);
}

}  // namespace
}  // namespace formulant
