// Size-class free lists for the many small objects a formula tree is made of (atoms, atom
// lists, the reader's lexemes). A class hands its allocation to the pool with the two
// class-level operators below; callers keep using new/delete and std::unique_ptr as before.
//
// Each thread keeps its own free lists, so no lock is taken: a block freed on another thread
// than the one that took it simply joins that thread's list. The memory behind the lists is
// never given back to the system; it is reused by the next formula. Under AddressSanitizer
// every block is a plain new/delete, so use-after-free and leaks are still caught.
#pragma once

#include <cstddef>

namespace formulant {

class TSmallObjectPool {
 public:
  // Blocks are handed out in multiples of the granule, aligned to it.
  static constexpr size_t kGranule = 16;
  // Larger objects go to the global operator new.
  static constexpr size_t kMaxPooledSize = 512;

  // A block of at least `size` bytes (a std::bad_alloc when memory runs out).
  static void* Allocate(size_t size);
  // Gives back a block taken with Allocate for the same `size`.
  static void Release(void* block, size_t size) noexcept;
  // True when blocks go through the free lists (false under the sanitizers).
  static bool Pooling();
};

}  // namespace formulant

// The class-level operators of a pooled class (the deleting destructor passes the size of the
// object's own class, so derived classes of every size share the hook).
#define FORMULANT_POOLED_ALLOCATION()                                                                   \
  static void* operator new(std::size_t ASize) { return ::formulant::TSmallObjectPool::Allocate(ASize); } \
  static void operator delete(void* ABlock, std::size_t ASize) noexcept {                              \
    ::formulant::TSmallObjectPool::Release(ABlock, ASize);                                            \
  }
