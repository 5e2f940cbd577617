#include "foundations/core/small_object_pool.h"

#include "foundations/core/pool_allocator.h"

#include <gtest/gtest.h>

#if defined(FORMULANT_POOL_CHECKED)
#include <sanitizer/asan_interface.h>
// The bytes the sanitizer's allocator has handed out and not taken back (its runtime's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <stdexcept>
#include <thread>
#include <vector>

namespace formulant {
namespace {

bool Aligned(const void* p) { return reinterpret_cast<uintptr_t>(p) % TSmallObjectPool::kGranule == 0; }

// Blocks of one size taken before a block is freed and freed after it: they push the freed
// block through the checked build's queue, so that it is the next one handed out.
class TFillers {
 public:
  explicit TFillers(size_t ASize) : FSize(ASize) {
    for (size_t i = 0; i < TSmallObjectPool::kQuarantine; ++i) FBlocks.push_back(TSmallObjectPool::Allocate(ASize));
  }
  void Release() {
    for (void* p : FBlocks) TSmallObjectPool::Release(p, FSize);
    FBlocks.clear();
  }
  ~TFillers() { Release(); }

 private:
  size_t FSize;
  std::vector<void*> FBlocks;
};

struct TBlock {
  unsigned char* Data;
  size_t Size;
  unsigned char Fill;
};

// Blocks of every size, small and past the pooled limit, are aligned, usable to their last
// byte and disjoint: what one block holds survives writes to all the others.
TEST(SmallObjectPool, BlocksAreAlignedWholeAndDisjoint) {
  const size_t sizes[] = {1, 8, 15, 16, 17, 31, 48, 100, 255, 256, 257, 511, 512, 513, 1000, 4096};
  std::vector<TBlock> blocks;
  unsigned char fill = 1;
  for (int round = 0; round < 40; ++round) {
    for (size_t size : sizes) {
      auto* data = static_cast<unsigned char*>(TSmallObjectPool::Allocate(size));
      ASSERT_NE(data, nullptr);
      EXPECT_TRUE(Aligned(data)) << size;
      std::memset(data, fill, size);
      blocks.push_back({data, size, fill});
      fill = static_cast<unsigned char>(fill % 250 + 1);
    }
  }
  for (const TBlock& b : blocks) {
    for (size_t i = 0; i < b.Size; ++i) {
      if (b.Data[i] != b.Fill) {
        ADD_FAILURE() << "block of " << b.Size << " bytes overwritten at " << i;
        break;
      }
    }
  }
  for (const TBlock& b : blocks) TSmallObjectPool::Release(b.Data, b.Size);
  TSmallObjectPool::Release(nullptr, 16);
}

// A freed block serves the next request of its size class, and of no other class.
TEST(SmallObjectPool, FreedBlockIsReusedWithinItsClass) {
  struct TCase {
    size_t Freed;
    size_t Asked;
    bool Same;
  };
  const TCase cases[] = {
      {24, 24, true}, {24, 17, true}, {24, 32, true}, {32, 33, false}, {16, 1, true}, {48, 16, false},
      {512, 497, true}, {496, 512, false},
  };
  for (const TCase& c : cases) {
    void* first = TSmallObjectPool::Allocate(c.Freed);
    TFillers fillers(c.Freed);
    TSmallObjectPool::Release(first, c.Freed);
    fillers.Release();
    void* second = TSmallObjectPool::Allocate(c.Asked);
    EXPECT_EQ(first == second, c.Same) << c.Freed << " then " << c.Asked;
    TSmallObjectPool::Release(second, c.Asked);
  }
}

// A block taken on one thread and freed on another joins the freeing thread's lists and stays
// usable there after the first thread has ended (in the checked build, as many as the shipped
// list of the class holds: the others go back to the system).
TEST(SmallObjectPool, BlocksMoveBetweenThreads) {
  std::vector<void*> taken;
  std::thread worker([&taken] {
    for (int i = 0; i < 1000; ++i) {
      void* p = TSmallObjectPool::Allocate(40);
      std::memset(p, 0xAB, 40);
      taken.push_back(p);
    }
  });
  worker.join();
  std::vector<void*> again;
  // A thread of its own, whose lists hold nothing before.
  std::thread freeing([&] {
    for (void* p : taken) TSmallObjectPool::Release(p, 40);
    for (size_t i = 0; i < taken.size(); ++i) {
      auto* p = static_cast<unsigned char*>(TSmallObjectPool::Allocate(40));
      std::memset(p, 0xCD, 40);
      again.push_back(p);
    }
  });
  freeing.join();
  // All of them come back, but for those still waiting in the checked build's queue.
  std::vector<void*> sortedTaken = taken, sortedAgain = again, common;
  std::sort(sortedTaken.begin(), sortedTaken.end());
  std::sort(sortedAgain.begin(), sortedAgain.end());
  std::set_intersection(sortedTaken.begin(), sortedTaken.end(), sortedAgain.begin(), sortedAgain.end(),
                        std::back_inserter(common));
#if defined(FORMULANT_POOL_CHECKED)
  const size_t kept = TBlockPool<TSmallObjectBlocks>::ListCap(TBlockPool<TSmallObjectBlocks>::ClassOf(40));
#else
  const size_t kept = taken.size();
#endif
  EXPECT_EQ(common.size(), std::min(kept, taken.size() - TSmallObjectPool::kQuarantine));
  for (void* p : again) TSmallObjectPool::Release(p, 40);
}

#if defined(FORMULANT_POOL_CHECKED)
// Under AddressSanitizer a freed block is poisoned and waits: it is not handed out again
// before kQuarantine more blocks of its class were freed, so a pointer kept past the free
// reaches poisoned memory, never the next object.
TEST(SmallObjectPool, CheckedBuildPoisonsFreedBlocksAndHoldsThemBack) {
  for (const size_t size : {16, 40, 200, 512}) {
    SCOPED_TRACE(size);
    void* freed = TSmallObjectPool::Allocate(size);
    EXPECT_FALSE(__asan_region_is_poisoned(freed, size));
    TSmallObjectPool::Release(freed, size);
    EXPECT_TRUE(__asan_address_is_poisoned(freed));
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(freed) + size - 1));
    std::vector<void*> taken;
    for (size_t i = 0; i < 3 * TSmallObjectPool::kQuarantine; ++i) {
      taken.push_back(TSmallObjectPool::Allocate(size));
      EXPECT_NE(taken.back(), freed) << i;
    }
    for (size_t i = 0; i < taken.size(); ++i) {
      TSmallObjectPool::Release(taken[i], size);
      // The first freed block leaves the queue once as many more were freed as it holds.
      if (i + 1 == TSmallObjectPool::kQuarantine) {
        void* next = TSmallObjectPool::Allocate(size);
        EXPECT_EQ(next, freed);
        EXPECT_FALSE(__asan_region_is_poisoned(next, size));
        TSmallObjectPool::Release(next, size);
      }
    }
  }
}
#endif

#if defined(FORMULANT_POOL_CHECKED)
// Under AddressSanitizer too, a thread that frees blocks another thread took keeps no more of
// them than the shipped list of their class holds: the rest goes back to the system at once.
TEST(SmallObjectPool, CheckedBuildKeepsACappedListOfBlocksFreedOnAnotherThread) {
  constexpr size_t kCount = 20000;
  for (const size_t size : {48, 512}) {
    SCOPED_TRACE(size);
    std::vector<void*> blocks;
    blocks.reserve(kCount);
    std::thread([&] {
      for (size_t i = 0; i < kCount; ++i) blocks.push_back(TSmallObjectPool::Allocate(size));
    }).join();
    std::thread([&] {
      const size_t before = __sanitizer_get_current_allocated_bytes();
      for (void* b : blocks) TSmallObjectPool::Release(b, size);
      const size_t after = __sanitizer_get_current_allocated_bytes();
      const size_t kept = TBlockPool<TSmallObjectBlocks>::ListCap(TBlockPool<TSmallObjectBlocks>::ClassOf(size)) +
                          TSmallObjectPool::kQuarantine;
      // The list's own array of the kept blocks is the system's too.
      EXPECT_GE(before + 2 * kept * sizeof(void*), after + (kCount - kept) * size)
          << before << " before, " << after << " after";
    }).join();
  }
}
#endif

struct TPooledBase {
  FORMULANT_POOLED_ALLOCATION()
  virtual ~TPooledBase() = default;
  int64_t Value = 1;
};

struct TPooledLarge : TPooledBase {
  explicit TPooledLarge(bool fail) {
    if (fail) throw std::runtime_error("constructor failed");
  }
  unsigned char Payload[300] = {};
};

// A derived object deleted through its base gives its block back to its own size class, and
// a constructor that throws gives its block back too.
TEST(SmallObjectPool, PooledClassesReturnTheirOwnSize) {
  std::unique_ptr<TPooledBase> large = std::make_unique<TPooledLarge>(false);
  void* where = large.get();
  TFillers fillers(sizeof(TPooledLarge));
  large.reset();
  fillers.Release();
  auto next = std::make_unique<TPooledLarge>(false);
  EXPECT_EQ(static_cast<void*>(next.get()), where);
  void* held = next.get();
  TFillers more(sizeof(TPooledLarge));
  TFillers again(sizeof(TPooledLarge));
  next.reset();
  more.Release();
  // The failed construction takes the freed block and gives it back at once; the other
  // fillers push it through the queue again.
  EXPECT_THROW((void)std::make_unique<TPooledLarge>(true), std::runtime_error);
  again.Release();
  auto after = std::make_unique<TPooledLarge>(false);
  EXPECT_EQ(static_cast<void*>(after.get()), held);
  auto small = std::make_unique<TPooledBase>();
  EXPECT_NE(static_cast<void*>(small.get()), static_cast<void*>(after.get()));
  EXPECT_EQ(small->Value, 1);
}

// Containers on the pool's allocator hold what they are given through every growth (blocks
// of the pooled sizes and past them), give their blocks back as they grow and shrink, and a
// request too large to count raises instead of wrapping round.
TEST(SmallObjectPool, AllocatorServesContainers) {
  using TPooledStrings = std::vector<std::string, TPoolAllocator<std::string>>;
  TPooledStrings strings;
  std::vector<std::vector<int64_t, TPoolAllocator<int64_t>>> rows(50);
  for (int i = 0; i < 3000; ++i) {
    strings.push_back(std::string(static_cast<size_t>(i % 40), static_cast<char>('a' + i % 26)));
    rows[static_cast<size_t>(i % 50)].push_back(i);
  }
  TPooledStrings copy = strings;
  strings.erase(strings.begin(), strings.begin() + 1000);
  strings.shrink_to_fit();
  ASSERT_EQ(copy.size(), 3000u);
  for (int i = 0; i < 3000; ++i) {
    EXPECT_EQ(copy[static_cast<size_t>(i)], std::string(static_cast<size_t>(i % 40), static_cast<char>('a' + i % 26)));
    if (i >= 1000) {
      EXPECT_EQ(strings[static_cast<size_t>(i - 1000)], copy[static_cast<size_t>(i)]);
    }
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), 60u);
    for (size_t k = 0; k < rows[r].size(); ++k) EXPECT_EQ(rows[r][k], static_cast<int64_t>(k * 50 + r));
  }
  TPoolAllocator<int64_t> allocator;
  EXPECT_THROW((void)allocator.allocate(std::numeric_limits<size_t>::max() / 4), std::bad_array_new_length);
  EXPECT_TRUE(allocator == TPoolAllocator<char>());
}

}  // namespace
}  // namespace formulant
