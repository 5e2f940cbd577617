// Keystroke to repainted frame in the editor control, without a window: a typed character
// (or its Backspace, alternately, so the formula keeps its size) on a sum of about 100,
// 1,000 and 10,000 atoms (a fraction in place of every tenth letter), painted at
// 1280 x 1024 at zoom 1 and 4, with the caret at the end of the formula or in its middle
// (where the rest of the formula moves). Each stage is timed on its own and reported as
// median and 95th percentile in microseconds (counters *_med_us and *_p95_us):
//   command  the document's command (its own recount of the stops on the changed path);
//   recount  a recount of every stop of the formula, for scale;
//   layout   the new layout and the scroll range;
//   view     scrolling the caret into view, the highlight and selection snapshot, the caret;
//   paint    the window's image brought up to date, as the control does: only what changed
//            is drawn again;
//   whole    the whole window drawn into an image, for scale (what every frame cost before
//            the damaged parts were found);
//   frame    command + layout + view + paint: one keystroke on screen (16 ms is one frame).
// The counter drawn_pct is the median share of the window's pixels drawn again.
// The caret-move and drag benchmarks report the layouts they caused (counter layouts,
// expected 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "atoms/list/math_list.h"
#include "editor/widgets/edit_view_model.h"

namespace formulant {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

class NoWindow : public TMathEditWindow {
 public:
  void Invalidate() override {}
  void CaretChanged() override {}
  bool HasFocus() const override { return true; }
  void TakeFocus() override {}
  int32_t PixelsPerInch() const override { return 96; }
  void StartScrollTimer() override {}
  void StopScrollTimer() override {}
};

// A sum of AItems items as LaTeX, every tenth letter a fraction.
std::u16string Formula(int64_t AItems) {
  std::u16string latex;
  for (int64_t i = 0; i < AItems; ++i) {
    const auto letter = static_cast<char16_t>(u'a' + i / 2 % 26);
    if (i % 20 == 10)
      latex += std::u16string(u"\\frac{") + letter + u"}{n}";
    else
      latex += i % 2 == 0 ? letter : u'+';
  }
  return latex;
}

struct Editor {
  Editor(int64_t AItems, double AZoom, bool AMiddle = false) {
    scroll.SetClientSize(kWidth, kHeight);
    scroll.WindowCreated();
    scroll.SetZoom(AZoom);
    model.InsertLatex(Formula(AItems));
    model.MoveCaretStart(false);
    if (AMiddle) {
      const int32_t middle = model.Document().Selection().End() / 2;
      model.Document().Selection().SetNumbers(middle, middle);
      model.UpdateSelection(true);
    }
    model.EnsureLayout();
    Paint();
  }
  // The share of the window drawn again.
  double Paint() {
    double drawn = 0;
    for (const platform::IntRect& r : model.PaintChanges(image, 1.0, 0xFFFFFF))
      drawn += double(r.right - r.left) * (r.bottom - r.top);
    return drawn / (double(kWidth) * kHeight);
  }
  void PaintWhole() {
    whole.Fill(0xFFFFFF);
    model.Paint(whole, 1.0, {0, 0, kWidth, kHeight});
  }
  TMathScrollModel scroll;
  NoWindow window;
  TMathEditViewModel model{scroll, window};
  platform::Image image{kWidth, kHeight};
  platform::Image whole{kWidth, kHeight};
};

class Samples {
 public:
  explicit Samples(const char* AName) : FName(AName) {}
  template <typename F>
  void Time(F&& AStage) {
    const auto start = std::chrono::steady_clock::now();
    AStage();
    FValues.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  double Last() const { return FValues.back(); }
  void Add(double AValue) { FValues.push_back(AValue); }
  void Report(benchmark::State& AState) {
    if (FValues.empty()) return;
    std::sort(FValues.begin(), FValues.end());
    AState.counters[FName + "_med_us"] = FValues[FValues.size() / 2];
    AState.counters[FName + "_p95_us"] = FValues[std::min(FValues.size() - 1, FValues.size() * 95 / 100)];
  }

 private:
  std::string FName;
  std::vector<double> FValues;
};

void BM_KeystrokeToFrame(benchmark::State& state) {
  Editor editor(state.range(0), static_cast<double>(state.range(1)), state.range(2) != 0);
  TMathEditViewModel& model = editor.model;
  Samples command("command"), recount("recount"), layout("layout"), view("view"), paint("paint"), whole("whole"),
      frame("frame");
  std::vector<double> drawn;
  bool typing = true;
  for (auto _ : state) {
    command.Time([&] {
      if (typing)
        model.Document().InsertChar('q');
      else
        model.Document().DeleteChar(true);
    });
    typing = !typing;
    state.PauseTiming();
    recount.Time([&] { model.Document().List().GetEditInfo()->UpdateAllStopProperties(&model.EquationProperties()); });
    state.ResumeTiming();
    layout.Time([&] { model.ContentChanged(true, true, false); });
    view.Time([&] {
      model.ScrollCaretIntoView(true);
      model.UpdateSelectionState();
      model.UpdateCaret(true);
    });
    paint.Time([&] { drawn.push_back(editor.Paint()); });
    frame.Add(command.Last() + layout.Last() + view.Last() + paint.Last());
    state.PauseTiming();
    whole.Time([&] { editor.PaintWhole(); });
    state.ResumeTiming();
  }
  for (Samples* s : {&command, &recount, &layout, &view, &paint, &whole, &frame}) s->Report(state);
  if (!drawn.empty()) {
    std::sort(drawn.begin(), drawn.end());
    state.counters["drawn_pct"] = 100.0 * drawn[drawn.size() / 2];
  }
}

// A caret move with its repaint, and a drag step of the mouse: neither lays anything out.
void BM_CaretMoveToFrame(benchmark::State& state) {
  Editor editor(state.range(0), static_cast<double>(state.range(1)));
  TMathEditViewModel& model = editor.model;
  const int32_t layouts = model.LayoutCount();
  bool left = true;
  for (auto _ : state) {
    model.MoveCaret(!left);
    left = !left;
    editor.Paint();
  }
  state.counters["layouts"] = model.LayoutCount() - layouts;
}

void BM_DragStepToFrame(benchmark::State& state) {
  Editor editor(state.range(0), static_cast<double>(state.range(1)));
  TMathEditViewModel& model = editor.model;
  model.MoveCaretStart(true);
  model.MouseDown(TMouseButton::mbLeft, 20, 40);
  const int32_t layouts = model.LayoutCount();
  int32_t x = 20;
  for (auto _ : state) {
    x = x >= kWidth - 40 ? 20 : x + 7;
    model.MouseMove(x, 40);
    editor.Paint();
  }
  model.MouseUp(TMouseButton::mbLeft);
  state.counters["layouts"] = model.LayoutCount() - layouts;
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int64_t items : {100, 1000, 10000})
    for (int64_t zoom : {1, 4}) b->Args({items, zoom});
  b->Unit(benchmark::kMillisecond)->Iterations(60);
}

// The sizes with the caret at the end (0) and in the middle (1).
void TypingPlaces(benchmark::internal::Benchmark* b) {
  for (int64_t middle : {0, 1})
    for (int64_t items : {100, 1000, 10000})
      for (int64_t zoom : {1, 4}) b->Args({items, zoom, middle});
  b->ArgNames({"atoms", "zoom", "middle"})->Unit(benchmark::kMillisecond)->Iterations(60);
}

BENCHMARK(BM_KeystrokeToFrame)->Apply(TypingPlaces);
BENCHMARK(BM_CaretMoveToFrame)->Apply(Sizes);
BENCHMARK(BM_DragStepToFrame)->Apply(Sizes);

}  // namespace
}  // namespace formulant
