// Size-class free lists of small blocks, one set per thread, over runs of blocks cut from the
// system, with a shared store between the threads.
//
// Taking and giving back a block are a pop and a push on the calling thread's list of the
// block's class, with no lock. A list holds at most ListCap(k) blocks: a push past that moves
// the list's older half to the shared store as one batch. A thread whose list of a class is
// empty takes a batch from the store, and only when the store has none cuts a new run. When a
// thread ends, its lists go to the store. So the memory the pool holds is what is alive at
// most, plus a list's worth per class for each live thread (blocks freed on another thread
// than the one that took them reach the taking thread again through the store).
//
// A thread's lists may be used from destructors of other thread-locals and of statics, in any
// order: once a thread's lists were given back at its end, each block that thread still frees
// goes to the store at once, and each block it takes comes from the store (under the store's
// lock, one block at a time).
//
// Runs are never given back to the system. Each tag type (TOwner) is a pool of its own, with
// its own lists and store: the small-object pool uses one, a test may use another.
//
// The slow paths are defined in block_pool_impl.h; a pool's tag is instantiated once with
// `template class TBlockPool<Tag>;` in a source file that includes it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace formulant {

template <typename TOwner>
class TBlockPool {
 public:
  // Blocks are handed out in multiples of the granule, aligned to it.
  static constexpr size_t kGranule = 16;
  static constexpr size_t kMaxBlockSize = 512;
  static constexpr size_t kClassCount = kMaxBlockSize / kGranule;
  // A new run of blocks takes this many bytes; a thread's list of a class holds at most this
  // many bytes of blocks.
  static constexpr size_t kRunBytes = 16 * 1024;
  static constexpr size_t kListBytes = 16 * 1024;

  static constexpr size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
  static constexpr size_t BlockSize(size_t k) { return (k + 1) * kGranule; }
  // The most blocks a thread's list of class `k` holds.
  static constexpr size_t ListCap(size_t k) { return kListBytes / BlockSize(k); }

  // A block of at least `size` bytes, at most kMaxBlockSize (a std::bad_alloc when memory
  // runs out).
  static void* Allocate(size_t size) {
    const size_t k = ClassOf(size);
    TList& list = tLists[k];
    TFreeBlock* block = list.Head;
    if (block == nullptr) [[unlikely]]
      return Refill(k);
    list.Head = block->Next;
    ++list.Room;
    return block;
  }
  // Gives back a block taken with Allocate for the same `size`, on any thread.
  static void Release(void* block, size_t size) noexcept {
    const size_t k = ClassOf(size);
    TList& list = tLists[k];
    auto* free = static_cast<TFreeBlock*>(block);
    if (--list.Room < 0) [[unlikely]] {
      Overflow(free, k);
      return;
    }
    free->Next = list.Head;
    list.Head = free;
  }

  // What the pool holds, in bytes: every run cut so far (never given back), the free blocks
  // waiting in the shared store, and the free blocks on the calling thread's lists.
  static size_t RunBytes() noexcept;
  static size_t SharedBytes() noexcept;
  static size_t ThreadBytes() noexcept;

 private:
  // A free block: the link of its list, and in the store, on the first block of a batch, the
  // link to the next batch (the granule has room for both).
  struct TFreeBlock {
    TFreeBlock* Next;
    TFreeBlock* NextBatch;
  };
  static_assert(sizeof(TFreeBlock) <= kGranule);
  // A thread's list of a class, and how many more blocks it may take before its older half
  // goes to the store (none before the thread's lists are opened, and after they are closed,
  // so that the first push, and every push after the thread's end, take the slow path; the
  // push counts it down first, so the slow path finds it at -1).
  struct TList {
    TFreeBlock* Head;
    ptrdiff_t Room;
  };
  enum class TState : uint8_t { Unopened, Open, Closed };
  class TShared;
  struct TThreadEnd;

  static constexpr ptrdiff_t Cap(size_t k) { return static_cast<ptrdiff_t>(ListCap(k)); }
  [[gnu::noinline]] static void* Refill(size_t k);
  [[gnu::noinline]] static void Overflow(TFreeBlock* block, size_t k) noexcept;
  static void Open() noexcept;
  static void Close() noexcept;
  static TShared& Shared();

  // Per thread, plain data (no guard on access).
  static inline thread_local TList tLists[kClassCount] = {};
  static inline thread_local TState tState = TState::Unopened;
};

}  // namespace formulant
