// The block pool behind the small-object pool, on pools of the tests' own (the same code as the
// shipped one, which the sanitizer builds replace by blocks of the system's): what it holds is
// bounded by what is alive and by the threads alive, whatever the threads that took and freed
// the blocks did before they ended.
#include "foundations/core/block_pool.h"

#include "foundations/core/block_pool_impl.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace formulant {
namespace {

// Each test has a pool of its own.
template <int N>
struct TTestBlocks;

constexpr size_t kMB = 1024 * 1024;

// A small deterministic generator.
class TRandom {
 public:
  explicit TRandom(uint32_t ASeed) : FState(ASeed * 2654435761u + 1) {}
  uint32_t Next() {
    FState ^= FState << 13;
    FState ^= FState >> 17;
    FState ^= FState << 5;
    return FState;
  }
  size_t Below(size_t ALimit) { return Next() % ALimit; }

 private:
  uint32_t FState;
};

// The sizes of a formula's blocks: mostly small objects, some middle-sized, a few near the
// largest pooled size.
size_t BlockSizeOf(TRandom& ARandom) {
  const size_t kind = ARandom.Below(10);
  if (kind < 6) return 1 + ARandom.Below(64);
  if (kind < 9) return 65 + ARandom.Below(136);
  return 201 + ARandom.Below(312);
}

struct TBlock {
  unsigned char* Data;
  size_t Size;
};

// Blocks of a formula's mix, each filled with a mark of its own, taken from pool P.
template <typename P>
class TDocument {
 public:
  TDocument(TRandom& ARandom, size_t ACount) {
    for (size_t i = 0; i < ACount; ++i) Take(ARandom);
  }
  TDocument(TDocument&& AOther) noexcept : FBlocks(std::move(AOther.FBlocks)) {}
  TDocument(const TDocument&) = delete;
  TDocument& operator=(const TDocument&) = delete;
  ~TDocument() { Free(FBlocks.size()); }

  void Take(TRandom& ARandom) {
    const size_t size = BlockSizeOf(ARandom);
    auto* data = static_cast<unsigned char*>(P::Allocate(size));
    std::memset(data, Mark(data), size);
    FBlocks.push_back({data, size});
  }
  // Frees the last ACount blocks, each checked to hold its mark (a block handed out twice
  // shows here).
  void Free(size_t ACount) {
    for (size_t i = 0; i < ACount && !FBlocks.empty(); ++i) {
      const TBlock b = FBlocks.back();
      FBlocks.pop_back();
      for (size_t j = 0; j < b.Size; ++j) {
        if (b.Data[j] != Mark(b.Data)) {
          ADD_FAILURE() << "block of " << b.Size << " bytes overwritten at " << j;
          break;
        }
      }
      P::Release(b.Data, b.Size);
    }
  }
  // Mixes the order in which the blocks are freed.
  void Shuffle(TRandom& ARandom) {
    for (size_t i = FBlocks.size(); i > 1; --i) std::swap(FBlocks[i - 1], FBlocks[ARandom.Below(i)]);
  }

 private:
  static unsigned char Mark(const void* p) { return static_cast<unsigned char>(reinterpret_cast<uintptr_t>(p) >> 4); }
  std::vector<TBlock> FBlocks;
};

// What a request does on its thread: reads a formula, lays it out (blocks taken and freed in
// between), and frees it all.
template <typename P>
void Request(uint32_t ASeed) {
  TRandom random(ASeed);
  TDocument<P> formula(random, 300);
  formula.Shuffle(random);
  formula.Free(150);
  TDocument<P> layout(random, 200);
  for (int i = 0; i < 100; ++i) formula.Take(random);
  formula.Shuffle(random);
}

// Requests, each on a thread of its own, four at a time.
template <typename P>
void RequestsOnShortLivedThreads(uint32_t AFirst, uint32_t ACount) {
  for (uint32_t i = 0; i < ACount; i += 4) {
    std::vector<std::thread> threads;
    for (uint32_t t = 0; t < 4; ++t) threads.emplace_back(Request<P>, AFirst + i + t);
    for (std::thread& t : threads) t.join();
  }
}

// Threads that each serve one request and end: what they leave goes back to the store and the
// next threads take it from there, so the pool stops growing once it holds what the threads
// alive at once use. When every thread has ended, every block is back in the store.
TEST(BlockPool, ShortLivedThreadsLeaveNothingBehind) {
  using P = TBlockPool<TTestBlocks<1>>;
  RequestsOnShortLivedThreads<P>(0, 400);
  const size_t first = P::RunBytes();
  EXPECT_GT(first, 0u);
  RequestsOnShortLivedThreads<P>(400, 1600);
  EXPECT_LE(P::RunBytes() - first, 8 * kMB) << "held after 400 threads: " << first;
  EXPECT_EQ(P::SharedBytes(), P::RunBytes());
}

// Documents read on one thread and destroyed on another, round after round: the reader takes
// back through the store what the destroyer frees, so the pool stops growing after the first
// rounds, and the destroyer's lists stay within their cap.
TEST(BlockPool, DocumentsReadOnOneThreadAndDestroyedOnAnotherDoNotGrowThePool) {
  using P = TBlockPool<TTestBlocks<2>>;
  constexpr int kDocumentsPerRound = 20;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<TDocument<P>> queue;
  int destroyed = 0;
  bool done = false;
  size_t destroyerHeld = 0;

  std::thread destroyer([&] {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return done || !queue.empty(); });
      if (queue.empty()) break;
      TDocument<P> document = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      { TDocument<P> gone = std::move(document); }
      destroyerHeld = std::max(destroyerHeld, P::ThreadBytes());
      lock.lock();
      ++destroyed;
      changed.notify_all();
    }
  });

  size_t afterFirst = 0;
  std::thread reader([&] {
    TRandom random(7);
    for (int round = 0; round < 50; ++round) {
      for (int d = 0; d < kDocumentsPerRound; ++d) {
        TDocument<P> document(random, 400);
        document.Shuffle(random);
        const std::lock_guard lock(mutex);
        queue.push_back(std::move(document));
        changed.notify_all();
      }
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return destroyed == (round + 1) * kDocumentsPerRound; });
      if (round == 9) afterFirst = P::RunBytes();
    }
  });
  reader.join();
  {
    const std::lock_guard lock(mutex);
    done = true;
    changed.notify_all();
  }
  destroyer.join();

  EXPECT_GT(afterFirst, 0u);
  EXPECT_LE(P::RunBytes() - afterFirst, 4 * kMB) << "held after 10 rounds: " << afterFirst;
  EXPECT_LE(destroyerHeld, P::kClassCount * P::kListBytes);
  EXPECT_EQ(P::SharedBytes(), P::RunBytes());
}

// A thread that frees more than its lists hold keeps a list's worth per class and passes the
// rest to the store; a thread that then needs blocks takes them from the store before it cuts a
// new run.
TEST(BlockPool, SurplusGoesToTheStoreAndIsTakenBeforeNewRuns) {
  using P = TBlockPool<TTestBlocks<3>>;
  constexpr size_t kCount = 5000;
  for (const size_t size : {16, 48, 200, 512}) {
    SCOPED_TRACE(size);
    std::vector<void*> blocks;
    std::thread([&] {
      for (size_t i = 0; i < kCount; ++i) blocks.push_back(P::Allocate(size));
    }).join();
    const size_t cut = P::RunBytes();
    ASSERT_GE(cut, kCount * size);
    std::thread([&] {
      for (void* b : blocks) P::Release(b, size);
      EXPECT_LE(P::ThreadBytes(), P::kListBytes);
      EXPECT_GE(P::SharedBytes(), cut - P::kListBytes);
    }).join();
    EXPECT_EQ(P::SharedBytes(), cut);
    std::thread([&] {
      for (size_t i = 0; i < kCount; ++i) blocks[i] = P::Allocate(size);
      for (void* b : blocks) P::Release(b, size);
    }).join();
    EXPECT_EQ(P::RunBytes(), cut);
    EXPECT_EQ(P::SharedBytes(), cut);
  }
}

// Blocks freed and taken by destructors of other thread-locals, made before the pool was first
// used on the thread (destroyed after its lists went back) and after (destroyed before): all
// of them end in the store.
template <typename P>
struct TFreesAtThreadEnd {
  std::vector<std::pair<void*, size_t>> Blocks;
  ~TFreesAtThreadEnd() {
    for (auto [b, size] : Blocks) P::Release(b, size);
    for (size_t size = 8; size <= 512; size += 24) P::Release(P::Allocate(size), size);
  }
};

TEST(BlockPool, ThreadLocalsFreeingBlocksAtThreadEndInEitherOrder) {
  using P = TBlockPool<TTestBlocks<4>>;
  for (int thread = 0; thread < 8; ++thread) {
    std::thread([] {
      thread_local TFreesAtThreadEnd<P> before;
      for (size_t i = 0; i < 3000; ++i) before.Blocks.push_back({P::Allocate(1 + i % 512), 1 + i % 512});
      thread_local TFreesAtThreadEnd<P> after;
      for (size_t i = 0; i < 3000; ++i) after.Blocks.push_back({P::Allocate(1 + i % 300), 1 + i % 300});
    }).join();
  }
  EXPECT_GT(P::RunBytes(), 0u);
  EXPECT_EQ(P::SharedBytes(), P::RunBytes());
}

}  // namespace
}  // namespace formulant
