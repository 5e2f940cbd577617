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
#include "platform/device_context.h"
#include "platform/image.h"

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

// What layout and drawing ask at one size: characters and a string measured, then drawn (which
// fills the shaping font's outlines). Returns what it measured.
std::vector<int32_t> DrawAt(TEquationManager& AManager, platform::DeviceContext& ADC, const TMathSizeContext& AContext) {
  std::vector<int32_t> found;
  for (uint32_t ch : {U'x', U'2', U'\u2211', U'(', U'=', U'\u03B1'}) {
    const TGlyphInfo glyph = AManager.GetGlyphInfoByUCS4(AContext, false, ch);
    found.push_back(glyph.piAdvance);
    AManager.DrawGlyphInfo(&ADC, AContext, 10, 40, glyph);
  }
  const TStringInfo text = AManager.GetStringInfo(AContext, false, u"sin");
  found.push_back(text.NextBaselinePoint.X);
  AManager.DrawStringInfo(&ADC, AContext, 10, 40, text);
  found.push_back(AManager.GetMathConst(TMathConst::mcAxisHeight, AContext));
  return found;
}

// Every named size at each script level, at the given resolutions: what a document set with
// size commands asks for.
std::vector<TMathSizeContext> SizeCommandContexts(std::initializer_list<int32_t> AResolutions) {
  std::vector<TMathSizeContext> contexts;
  for (int32_t ppi : AResolutions) {
    for (int size = 0; size < static_cast<int>(TMathSize::msCustom); ++size) {
      for (S style : {S::msTextStyle, S::msScriptStyle, S::msScriptScriptStyle}) {
        contexts.push_back({ppi, 24, style, static_cast<TMathSize>(size), {}});
      }
    }
  }
  return contexts;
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
    // At most kMaxFontRecords heights a thread, however many it measured at.
    EXPECT_LE(held.FontRecords, c.Threads * kBound);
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

TEST(EquationManagerCaches, ASetOfSizesWithinTheBudgetIsKeptWhole) {
  // Every size command with its script sizes, at one and at two zooms: as long as their fonts
  // fit the budget, a second pass over them makes no shaping font again and measures alike.
  platform::Image image(200, 100);
  const std::unique_ptr<platform::DeviceContext> dc = image.CreateContext();
  for (auto resolutions : {std::initializer_list<int32_t>{96}, std::initializer_list<int32_t>{96, 192}}) {
    const std::vector<TMathSizeContext> contexts = SizeCommandContexts(resolutions);
    SCOPED_TRACE(std::to_string(contexts.size()) + " sizes");
    TEquationManager m;
    m.SetFontname(u"Latin Modern Math");
    ASSERT_TRUE(m.CheckInit());
    std::set<int32_t> heights;
    std::vector<std::vector<int32_t>> first;
    for (const TMathSizeContext& c : contexts) {
      first.push_back(DrawAt(m, *dc, c));
      heights.insert(m.GetFontHeight(c));
    }
    ASSERT_GT(heights.size(), 8u);  // more heights than a count of a few would keep
    const Counts warm = m.CacheCounts();
    ASSERT_LT(warm.Bytes, m.CacheBudget());
    EXPECT_EQ(warm.FontRecords, heights.size());
    EXPECT_EQ(warm.ShapingFontsMade, heights.size());
    for (int pass = 0; pass < 2; ++pass) {
      for (size_t k = 0; k < contexts.size(); ++k) EXPECT_EQ(DrawAt(m, *dc, contexts[k]), first[k]) << k;
      EXPECT_EQ(m.CacheCounts(), warm) << "pass " << pass;
    }
  }
}

TEST(EquationManagerCaches, ShapingFontsStayWithinTheCacheBudget) {
  // However many heights threads draw at, what their shaping fonts hold stays within the
  // budget, but for the one height each thread is at; a height let go of measures as before.
  platform::Image image(200, 100);
  const std::vector<TMathSizeContext> contexts = SizeCommandContexts({72, 96, 120, 144});
  std::vector<std::vector<int32_t>> alone;
  size_t oneHeight = 0;  // the most one height's shaping font holds here
  {
    TEquationManager scratch;
    scratch.SetFontname(u"Latin Modern Math");
    const std::unique_ptr<platform::DeviceContext> dc = image.CreateContext();
    for (const TMathSizeContext& c : contexts) {
      scratch.ClearFontCache();
      alone.push_back(DrawAt(scratch, *dc, c));
      oneHeight = std::max(oneHeight, scratch.CacheCounts().Bytes);
    }
  }
  ASSERT_GT(oneHeight, 0u);
  for (int threads : {1, 3}) {
    for (size_t budget : {size_t{0}, 3 * oneHeight, 12 * oneHeight}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, budget " + std::to_string(budget));
      TEquationManager m;
      m.SetFontname(u"Latin Modern Math");
      m.SetCacheBudget(budget);
      std::vector<int> mismatches(threads, 0);
      std::vector<size_t> worst(threads, 0);
      TIdlePool pool(threads, [&](int t) {
        platform::Image own(200, 100);  // each thread draws on an image of its own
        const std::unique_ptr<platform::DeviceContext> dc = own.CreateContext();
        for (int pass = 0; pass < 2; ++pass) {
          for (size_t k = t; k < contexts.size(); k += threads) {
            if (DrawAt(m, *dc, contexts[k]) != alone[k]) ++mismatches[t];
            if (threads == 1) worst[t] = std::max(worst[t], m.CacheCounts().Bytes);
          }
        }
      });
      const Counts held = m.CacheCounts();
      EXPECT_LE(held.Bytes, budget + threads * oneHeight);
      EXPECT_LE(worst[0], budget + oneHeight);
      EXPECT_LT(held.FontRecords, contexts.size());
      EXPECT_GE(held.FontRecords, static_cast<size_t>(threads));
      for (int t = 0; t < threads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
    }
  }
}

}  // namespace
}  // namespace formulant
