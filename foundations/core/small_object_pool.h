// Size-class free lists for the many small objects a formula tree is made of (atoms, atom
// lists, the reader's lexemes). A class hands its allocation to the pool with the two
// class-level operators below; callers keep using new/delete and std::unique_ptr as before.
//
// The blocks come from a TBlockPool of the pool's own: each thread keeps its own free lists, so
// no lock is taken; a thread's lists are capped and their surplus, and the whole lists when the
// thread ends, go to a shared store, from which a thread takes blocks before it cuts a new run.
// A block freed on another thread than the one that took it joins the freeing thread's list and
// reaches the taking thread again through the store. The memory behind the lists is never given
// back to the system; it is reused by the next formula.
//
// Under AddressSanitizer the pool keeps lists of its own instead (the block pool's tests check
// the shipped lists on pools of their own there): each block is taken from the system on
// its own (so a leaked object is still reported as a leak), a freed block is poisoned (any
// access to it is reported) and waits in a short queue of its class (kQuarantine blocks)
// before it joins the list and can be handed out again: a pointer kept past a free is caught
// instead of silently reaching the next object.
//
// Taking and giving back a block of a known size are a pop and a push on a thread's list,
// inlined where an object is made or freed; a list that runs empty or full, and a thread's
// first and last use, are out of line.
#pragma once

#include <cstddef>
#include <new>

#include "foundations/core/block_pool.h"

#if defined(__SANITIZE_ADDRESS__)
#define FORMULANT_POOL_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FORMULANT_POOL_CHECKED 1
#endif
#endif

namespace formulant {

// The tag of the small-object pool's own block pool.
struct TSmallObjectBlocks;

class TSmallObjectPool {
  using TBlocks = TBlockPool<TSmallObjectBlocks>;

 public:
  // Blocks are handed out in multiples of the granule, aligned to it.
  static constexpr size_t kGranule = TBlocks::kGranule;
  // Larger objects go to the global operator new.
  static constexpr size_t kMaxPooledSize = TBlocks::kMaxBlockSize;

  // A block of at least `size` bytes (a std::bad_alloc when memory runs out).
  static void* Allocate(size_t size) {
    if (size > kMaxPooledSize) return ::operator new(size);
#if defined(FORMULANT_POOL_CHECKED)
    return CheckedAllocate(ClassOf(size));
#else
    return TBlocks::Allocate(size);
#endif
  }
  // Gives back a block taken with Allocate for the same `size`.
  static void Release(void* block, size_t size) noexcept {
    if (block == nullptr) return;
    if (size > kMaxPooledSize) {
      ::operator delete(block);
      return;
    }
#if defined(FORMULANT_POOL_CHECKED)
    CheckedRelease(block, ClassOf(size));
#else
    TBlocks::Release(block, size);
#endif
  }
  // The number of freed blocks of a class that wait before the first of them is reused (none
  // outside AddressSanitizer).
#if defined(FORMULANT_POOL_CHECKED)
  static constexpr size_t kQuarantine = 16;
#else
  static constexpr size_t kQuarantine = 0;
#endif
  // The bytes of the runs the pool has cut (none in the checked build, where each block is
  // the system's): all the memory it holds.
  static size_t RunBytes() noexcept;

 private:
  static constexpr size_t ClassOf(size_t size) { return TBlocks::ClassOf(size); }
#if defined(FORMULANT_POOL_CHECKED)
  [[gnu::noinline]] static void* CheckedAllocate(size_t k);
  [[gnu::noinline]] static void CheckedRelease(void* block, size_t k) noexcept;
#endif
};

}  // namespace formulant

// The class-level operators of a pooled class (the deleting destructor passes the size of the
// object's own class, so derived classes of every size share the hook).
#define FORMULANT_POOLED_ALLOCATION()                                                                   \
  static void* operator new(std::size_t ASize) { return ::formulant::TSmallObjectPool::Allocate(ASize); } \
  static void operator delete(void* ABlock, std::size_t ASize) noexcept {                              \
    ::formulant::TSmallObjectPool::Release(ABlock, ASize);                                            \
  }
