// A standard allocator over the small-object pool, for the short-lived containers of a
// reading (a vector's block comes from the pool's size classes like the objects it points to;
// larger blocks go to the global operator new).
#pragma once

#include <cstddef>
#include <limits>
#include <new>

#include "foundations/core/small_object_pool.h"

namespace formulant {

template <typename T>
class TPoolAllocator {
  static_assert(alignof(T) <= TSmallObjectPool::kGranule, "pool blocks are aligned to the granule only");

 public:
  using value_type = T;

  TPoolAllocator() noexcept = default;
  template <typename U>
  TPoolAllocator(const TPoolAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(TSmallObjectPool::Allocate(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) noexcept { TSmallObjectPool::Release(block, count * sizeof(T)); }

  template <typename U>
  bool operator==(const TPoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace formulant
