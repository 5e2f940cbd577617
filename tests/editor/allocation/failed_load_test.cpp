// A native file's load over a formula the control holds, with each of its allocations failing
// in turn: the property update the load opens around taking the file's properties is closed
// on every exit. This executable replaces the global allocation functions (malloc and free
// behind them, so the sanitizers still see every block) to make the chosen one fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "editor/control/math_edit_control.h"
#include "tests/editor/edit_document_test_util.h"

namespace {

// The number of allocations to let through before one fails; negative: none fails.
thread_local long tAllocationsBeforeFailure = -1;

void* Allocate(std::size_t ASize) {
  if (tAllocationsBeforeFailure >= 0 && tAllocationsBeforeFailure-- == 0) throw std::bad_alloc();
  if (void* block = std::malloc(ASize == 0 ? 1 : ASize)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t ASize) { return Allocate(ASize); }
void* operator new[](std::size_t ASize) { return Allocate(ASize); }
void operator delete(void* ABlock) noexcept { std::free(ABlock); }
void operator delete[](void* ABlock) noexcept { std::free(ABlock); }
void operator delete(void* ABlock, std::size_t) noexcept { std::free(ABlock); }
void operator delete[](void* ABlock, std::size_t) noexcept { std::free(ABlock); }

namespace formulant {
namespace {

class CountingView : public TMathEditView {
 public:
  void BuildLayout() override { ++Layouts; }
  void ResetDocumentState() override {}
  int32_t ClientWidth() const override { return 400; }
  int32_t GapX() const override { return 10; }
  double Zoom() const override { return 1.0; }
  int Layouts = 0;
};

TEST(FailedLoad, EveryFailedAllocationOfALoadLeavesNoPropertyUpdateOpen) {
  TMathEditControlCore saver;
  saver.Document().SetList(testing::ReadLatex(u"\\frac{a}{b}+x^{2}"), false);
  saver.EquationProperties().SetFontsizeDouble(29);
  // Lists longer than the defaults: taking them makes the properties allocate.
  TCodePointList chars = saver.EquationProperties().GetBreakChars();
  for (char32_t c = U'a'; c <= U'z'; ++c) chars.push_back(c);
  saver.EquationProperties().SetBreakChars(chars);
  saver.EquationProperties().SetSubtractChars(chars);
  const TBytes file = saver.StoreToStream(u"", false);
  // One load that succeeds first: what is set up once per process (the atom kinds' table,
  // the fonts) is not what this test is about.
  TMathEditControlCore warm;
  ASSERT_TRUE(warm.LoadFromStream(u"", file));

  int failures = 0;
  for (long allowed = 0;; ++allowed) {
    CountingView view;
    TMathEditControlCore control;
    control.SetView(&view);
    control.Document().SetList(testing::ReadLatex(u"y"), false);
    bool failed = false;
    tAllocationsBeforeFailure = allowed;
    try {
      control.LoadFromStream(u"", file);
    } catch (const std::bad_alloc&) {
      failed = true;
    }
    tAllocationsBeforeFailure = -1;
    if (!failed) break;  // every allocation of the load was made to fail once
    ++failures;
    SCOPED_TRACE(allowed);
    const int layouts = view.Layouts;
    control.EquationProperties().SetFontsizeDouble(control.EquationProperties().GetFontsizeDouble() + 3);
    ASSERT_EQ(view.Layouts, layouts + 1) << "a property update stayed open";
  }
  EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace formulant
