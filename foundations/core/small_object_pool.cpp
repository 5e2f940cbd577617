#include "foundations/core/small_object_pool.h"

#include <cstdlib>
#include <new>

#include "foundations/core/block_pool_impl.h"

#if defined(FORMULANT_POOL_CHECKED)
#include <sanitizer/asan_interface.h>
#endif

namespace formulant {

#if !defined(FORMULANT_POOL_CHECKED)

template class TBlockPool<TSmallObjectBlocks>;

size_t TSmallObjectPool::RunBytes() noexcept { return TBlocks::RunBytes(); }

#else

namespace {

constexpr size_t kClasses = TSmallObjectPool::kMaxPooledSize / TSmallObjectPool::kGranule;
constexpr std::align_val_t kBlockAlignment{TSmallObjectPool::kGranule};

size_t BlockSize(size_t k) { return (k + 1) * TSmallObjectPool::kGranule; }

// A thread's checked lists: per class a queue of the last blocks freed (poisoned, oldest first
// out) and the free list behind it (poisoned, last in first out, as the shipped lists). The
// free list is an array of its own, from malloc, never a link inside a poisoned block: the
// leak checker finds the free blocks through it, and freeing never goes through operator new
// (a block the array has no room for, and cannot get room for, goes back to the system). The
// free list is capped as the shipped one is: a thread that frees what another took keeps no
// more than the cap, and gives the rest back to the system.
// Everything goes back to the system when the thread ends; a block freed after that goes at
// once.
struct TCheckedLists {
  struct TClass {
    void* Waiting[TSmallObjectPool::kQuarantine] = {};
    size_t First = 0;
    size_t Count = 0;
    void** Free = nullptr;
    size_t FreeCount = 0;
    size_t FreeCapacity = 0;
  };
  TClass Classes[kClasses];

  ~TCheckedLists();
};

thread_local bool tClosed = false;

void ReturnToSystem(void* ABlock, size_t k) {
  ASAN_UNPOISON_MEMORY_REGION(ABlock, BlockSize(k));
  ::operator delete(ABlock, kBlockAlignment);
}

void PushFree(TCheckedLists::TClass& AClass, void* ABlock, size_t k) {
  // As many as the shipped list of the class holds; the rest goes back to the system.
  if (AClass.FreeCount == TBlockPool<TSmallObjectBlocks>::ListCap(k)) {
    ReturnToSystem(ABlock, k);
    return;
  }
  if (AClass.FreeCount == AClass.FreeCapacity) {
    const size_t capacity = AClass.FreeCapacity == 0 ? 64 : 2 * AClass.FreeCapacity;
    void* grown = std::realloc(static_cast<void*>(AClass.Free), capacity * sizeof(void*));
    if (grown == nullptr) {
      ReturnToSystem(ABlock, k);
      return;
    }
    AClass.Free = static_cast<void**>(grown);
    AClass.FreeCapacity = capacity;
  }
  AClass.Free[AClass.FreeCount++] = ABlock;
}

TCheckedLists::~TCheckedLists() {
  tClosed = true;
  for (size_t k = 0; k < kClasses; ++k) {
    TClass& c = Classes[k];
    for (size_t i = 0; i < c.Count; ++i) ReturnToSystem(c.Waiting[(c.First + i) % TSmallObjectPool::kQuarantine], k);
    for (size_t i = 0; i < c.FreeCount; ++i) ReturnToSystem(c.Free[i], k);
    std::free(static_cast<void*>(c.Free));
  }
}

TCheckedLists& Lists() {
  static thread_local TCheckedLists lists;
  return lists;
}

}  // namespace

size_t TSmallObjectPool::RunBytes() noexcept { return 0; }

void* TSmallObjectPool::CheckedAllocate(size_t k) {
  if (tClosed) return ::operator new(BlockSize(k), kBlockAlignment);
  TCheckedLists::TClass& c = Lists().Classes[k];
  if (c.FreeCount == 0) return ::operator new(BlockSize(k), kBlockAlignment);
  void* block = c.Free[--c.FreeCount];
  ASAN_UNPOISON_MEMORY_REGION(block, BlockSize(k));
  return block;
}

void TSmallObjectPool::CheckedRelease(void* block, size_t k) noexcept {
  if (tClosed) {
    ::operator delete(block, kBlockAlignment);
    return;
  }
  TCheckedLists::TClass& c = Lists().Classes[k];
  ASAN_POISON_MEMORY_REGION(block, BlockSize(k));
  if (c.Count == kQuarantine) {
    // The oldest waiting block may be handed out again.
    PushFree(c, c.Waiting[c.First], k);
    c.Waiting[c.First] = block;
    c.First = (c.First + 1) % kQuarantine;
    return;
  }
  c.Waiting[(c.First + c.Count) % kQuarantine] = block;
  ++c.Count;
}

#endif

}  // namespace formulant
