// What the equation managers keep per thread while measuring: a bounded number of entries
// however many sizes a thread measures at, and nothing once the manager is freed, read again
// or cleared, or once the thread ends, while the other threads that filled it sit idle, as a
// pool keeps its threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <latch>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundations/fonts/equation_manager.h"

namespace formulant {
namespace {

using S = TMathStyle;
using Counts = TEquationManager::TCacheCounts;
constexpr int32_t kScreen = 96;

// What layout asks of a manager at a base size: characters, a string and the constants of
// the text, script and script-script styles. Returns what it measured, to compare runs.
std::vector<int32_t> MeasureAt(TEquationManager& AManager, int32_t AFontsizeDouble) {
  std::vector<int32_t> found;
  for (S style : {S::msTextStyle, S::msScriptStyle, S::msScriptScriptStyle}) {
    const TMathSizeContext c{kScreen, AFontsizeDouble, style, TMathSize::msNormal, {}};
    found.push_back(AManager.GetGlyphInfoByUCS4(c, false, U'x').piAdvance);
    found.push_back(AManager.GetGlyphInfo(c, false, u"\u2211").BlackboxRect.Bottom);
    found.push_back(AManager.GetStringInfo(c, false, u"sin").NextBaselinePoint.X);
    found.push_back(AManager.GetMathConst(TMathConst::mcAxisHeight, c));
  }
  return found;
}

// Threads that each run a job, then wait, alive and idle, until released.
class TIdlePool {
 public:
  TIdlePool(int ACount, const std::function<void(int)>& AJob) : FWorked(ACount) {
    for (int t = 0; t < ACount; ++t) {
      FThreads.emplace_back([this, AJob, t] {
        AJob(t);
        FWorked.count_down();
        std::unique_lock lock(FMutex);
        FReleased.wait(lock, [this] { return FRelease; });
        if (FThen) FThen(t);
      });
    }
    FWorked.wait();
  }
  // Lets the threads run AThen each and end.
  void Release(const std::function<void(int)>& AThen = {}) {
    {
      std::lock_guard lock(FMutex);
      FThen = AThen;
      FRelease = true;
    }
    FReleased.notify_all();
    for (std::thread& t : FThreads) t.join();
    FThreads.clear();
  }
  ~TIdlePool() {
    if (!FThreads.empty()) Release();
  }

 private:
  std::latch FWorked;
  std::mutex FMutex;
  std::condition_variable FReleased;
  bool FRelease = false;
  std::function<void(int)> FThen;
  std::vector<std::thread> FThreads;
};

TEST(EquationManagerCaches, ManySizesOnManyThreadsKeepABoundedNumberOfEntries) {
  struct Case {
    int Threads;
    int Sizes;
  } cases[] = {{1, 1}, {1, 30}, {3, 12}, {8, 4}};
  constexpr size_t kBound = TEquationManager::kMaxFontRecords;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Threads) + " threads x " + std::to_string(c.Sizes) + " sizes");
    TEquationManager m;
    m.SetFontname(u"Latin Modern Math");
    ASSERT_TRUE(m.CheckInit());
    const std::vector<int32_t> alone = MeasureAt(m, 24);
    m.ClearFontCache();
    std::vector<std::vector<int32_t>> twelvePoints(c.Threads);
    std::vector<std::set<int32_t>> heights(c.Threads);  // the pixel heights each thread measured at
    TIdlePool pool(c.Threads, [&](int t) {
      for (int k = 0; k < c.Sizes; ++k) {
        MeasureAt(m, 16 + t * c.Sizes + k);
        for (S style : {S::msTextStyle, S::msScriptStyle, S::msScriptScriptStyle}) {
          heights[t].insert(m.GetFontHeight({kScreen, 16 + t * c.Sizes + k, style, TMathSize::msNormal, {}}));
        }
      }
      twelvePoints[t] = MeasureAt(m, 24);  // a size measured before, maybe pushed out since
    });
    const Counts held = m.CacheCounts();
    EXPECT_EQ(held.ThreadSets, static_cast<size_t>(c.Threads));
    // A few heights a thread, however many it measured at.
    EXPECT_LE(held.FontRecords, c.Threads * std::min<size_t>(kBound, 16));
    size_t measured = 0;
    for (int t = 0; t < c.Threads; ++t) measured += std::min(heights[t].size() + 3, kBound);
    EXPECT_LE(held.FontRecords, measured);
    EXPECT_GE(held.FontRecords, static_cast<size_t>(c.Threads) * 3);  // three styles at least
    EXPECT_GE(held.FontRecords, held.ShapingFonts);
    EXPECT_GE(held.ShapingFonts, static_cast<size_t>(c.Threads));
    EXPECT_GT(held.Glyphs, 0u);
    EXPECT_GT(held.Strings, 0u);
    EXPECT_GT(held.ConstRows, 0u);
    for (int t = 0; t < c.Threads; ++t) EXPECT_EQ(twelvePoints[t], alone) << "thread " << t;
  }
}

TEST(EquationManagerCaches, IdleThreadsLoseTheirCachesWithTheManagersFontCache) {
  // Each way a manager lets go of what it measured, taken while the threads that measured
  // sit idle; released, they measure again as before.
  struct Case {
    const char* Name;
    std::function<void(TEquationManager&)> Drop;
  } cases[] = {
      {"ClearFontCache", [](TEquationManager& m) { m.ClearFontCache(); }},
      {"Init", [](TEquationManager& m) { m.Init(); }},
      {"SetFontname", [](TEquationManager& m) { m.SetFontname(u"Latin Modern Math"); }},
  };
  for (int threads : {1, 3, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(threads) + " threads");
      TEquationManager m;
      m.SetFontname(u"Latin Modern Math");
      const std::vector<int32_t> alone = MeasureAt(m, 30);
      m.ClearFontCache();
      TIdlePool pool(threads, [&](int t) { MeasureAt(m, 20 + t); });
      ASSERT_EQ(m.CacheCounts().ThreadSets, static_cast<size_t>(threads));
      c.Drop(m);
      EXPECT_EQ(m.CacheCounts(), Counts{});
      std::vector<std::vector<int32_t>> again(threads);
      pool.Release([&](int t) { again[t] = MeasureAt(m, 30); });
      for (int t = 0; t < threads; ++t) EXPECT_EQ(again[t], alone) << "thread " << t;
      // The threads have ended: their new sets went with them.
      EXPECT_EQ(m.CacheCounts(), Counts{});
    }
  }
}

TEST(EquationManagerCaches, FreeingTheManagersFreesIdleThreadsCaches) {
  FreeEquationManagers();
  const Counts others = TEquationManager::AllCacheCounts();  // managers outside the registry
  const size_t otherSets = TEquationManager::LiveThreadSets();
  ASSERT_EQ(otherSets, others.ThreadSets);
  for (int threads : {1, 3, 8}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const std::vector<int32_t> alone = MeasureAt(*GetEquationManager(u"Latin Modern Math"), 24);
    FreeEquationManagers();
    TIdlePool pool(threads, [&](int t) {
      MeasureAt(*GetEquationManager(kDefaultMathFontName), 20 + t);
      MeasureAt(*GetEquationManager(u"Latin Modern Math"), 24 + t);
    });
    const Counts held = TEquationManager::AllCacheCounts();
    EXPECT_EQ(held.ThreadSets, others.ThreadSets + 2 * threads);
    EXPECT_GT(held.FontRecords, others.FontRecords);
    EXPECT_EQ(TEquationManager::LiveThreadSets(), otherSets + 2 * threads);
    FreeEquationManagers();
    EXPECT_EQ(TEquationManager::AllCacheCounts(), others);
    EXPECT_EQ(TEquationManager::LiveThreadSets(), otherSets);  // none left behind on the idle threads
    // The threads' links to the freed managers' caches are not followed again.
    std::vector<std::vector<int32_t>> again(threads);
    pool.Release([&](int t) { again[t] = MeasureAt(*GetEquationManager(u"Latin Modern Math"), 24); });
    for (int t = 0; t < threads; ++t) EXPECT_EQ(again[t], alone) << "thread " << t;
    EXPECT_EQ(TEquationManager::AllCacheCounts().ThreadSets, others.ThreadSets);
    EXPECT_EQ(TEquationManager::LiveThreadSets(), otherSets);
  }
  FreeEquationManagers();
}

TEST(EquationManagerCaches, AThreadThatEndsGivesItsCachesBack) {
  TEquationManager m;
  m.SetFontname(u"Latin Modern Math");
  for (int round = 0; round < 3; ++round) {
    std::thread([&m] { MeasureAt(m, 24); }).join();
    EXPECT_EQ(m.CacheCounts(), Counts{});
  }
  // The calling thread's set stays as it was.
  const std::vector<int32_t> first = MeasureAt(m, 24);
  const Counts mine = m.CacheCounts();
  EXPECT_EQ(mine.ThreadSets, 1u);
  std::thread([&m] { MeasureAt(m, 40); }).join();
  EXPECT_EQ(m.CacheCounts(), mine);
  EXPECT_EQ(MeasureAt(m, 24), first);
}

}  // namespace
}  // namespace formulant
