// Formulas read and exported on threads that end, and read on one thread and destroyed on
// another: the small-object pool's memory stops growing once it holds what the threads alive
// at once use. The pool's own tests check the same on pools of their own in every build; these
// check it on the shipped pool, which the AddressSanitizer build replaces by blocks of the
// system's (they run in the release and ThreadSanitizer builds).
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/small_object_pool.h"
#include "foundations/units/tex_size.h"
#include "latex_document.h"

namespace formulant {
namespace {

constexpr size_t kMB = 1024 * 1024;

// A formula of its own for each number: a fraction, scripts, a radical and a matrix.
std::u16string FormulaOf(unsigned ANumber) {
  const std::u16string n(1, static_cast<char16_t>(u'a' + ANumber % 26));
  return u"\\frac{" + n + u"+b_{" + n + u"}}{\\sqrt{x^{2}+" + n + u"}}+\\sum_{i=1}^{n} i^{" + n +
         u"}+\\begin{pmatrix}" + n + u"&2\\\\3&" + n + u"\\end{pmatrix}";
}

bool Exported(const TMathDocument& ADocument) {
  TEquationProperties properties;
  const std::u16string svg = ADocument.AsSVG(false, true, properties, true, TTeXSize::Empty(), 1, 96, 2);
  const std::u16string mathml = ADocument.AsMathML(false, false, false);
  return svg.find(u"<path") != std::u16string::npos && mathml.find(u"<mfrac>") != std::u16string::npos;
}

class PoolThreads : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(FORMULANT_POOL_CHECKED)
    GTEST_SKIP() << "under AddressSanitizer each block is the system's";
#endif
  }
};

// A request per thread, four threads at a time.
void RequestsOnShortLivedThreads(unsigned AFirst, unsigned ACount, std::atomic<int>& AFailed) {
  for (unsigned i = 0; i < ACount; i += 4) {
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 4; ++t)
      threads.emplace_back([&AFailed, number = AFirst + i + t] {
        if (!Exported(*test::DocumentOfLatex(FormulaOf(number)))) ++AFailed;
      });
    for (std::thread& t : threads) t.join();
  }
}

TEST_F(PoolThreads, FormulasOnShortLivedThreadsLeaveNothingBehind) {
  std::atomic<int> failed{0};
  RequestsOnShortLivedThreads(0, 400, failed);
  const size_t first = TSmallObjectPool::RunBytes();
  RequestsOnShortLivedThreads(400, 1600, failed);
  EXPECT_EQ(failed.load(), 0);
  EXPECT_GT(first, 0u);
  EXPECT_LE(TSmallObjectPool::RunBytes() - first, 8 * kMB) << "held after 400 threads: " << first;
}

TEST_F(PoolThreads, DocumentsReadOnOneThreadAndDestroyedOnAnotherDoNotGrowThePool) {
  constexpr int kDocumentsPerRound = 50;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::unique_ptr<TMathDocument>> queue;
  int destroyed = 0;
  int failed = 0;
  bool done = false;

  std::thread renderer([&] {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return done || !queue.empty(); });
      if (queue.empty()) break;
      std::unique_ptr<TMathDocument> document = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      const bool exported = Exported(*document);
      document.reset();
      lock.lock();
      if (!exported) ++failed;
      ++destroyed;
      changed.notify_all();
    }
  });

  size_t afterFirst = 0;
  std::thread reader([&] {
    for (int round = 0; round < 50; ++round) {
      for (int d = 0; d < kDocumentsPerRound; ++d) {
        std::unique_ptr<TMathDocument> document =
            test::DocumentOfLatex(FormulaOf(static_cast<unsigned>(round * kDocumentsPerRound + d)));
        const std::lock_guard lock(mutex);
        queue.push_back(std::move(document));
        changed.notify_all();
      }
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return destroyed == (round + 1) * kDocumentsPerRound; });
      if (round == 9) afterFirst = TSmallObjectPool::RunBytes();
    }
  });
  reader.join();
  {
    const std::lock_guard lock(mutex);
    done = true;
    changed.notify_all();
  }
  renderer.join();

  EXPECT_EQ(failed, 0);
  EXPECT_GT(afterFirst, 0u);
  EXPECT_LE(TSmallObjectPool::RunBytes() - afterFirst, 4 * kMB) << "held after 10 rounds: " << afterFirst;
}

}  // namespace
}  // namespace formulant
