// The slow paths of TBlockPool: a list that runs empty or full, a thread's start and end, and
// the shared store. Included where a pool's tag is instantiated.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "foundations/core/block_pool.h"

namespace formulant {

// The free blocks no thread holds, per class: whole batches (a thread's surplus, or its lists
// at its end), and the loose blocks freed one by one by threads whose lists are closed, which
// are handed out as a batch of their own. Also the runs, kept for the life of the process.
template <typename TOwner>
class TBlockPool<TOwner>::TShared {
 public:
  // Adds the chain from `first` (ended by a null link) of `count` blocks as one batch.
  void Put(size_t k, TFreeBlock* first, size_t count) noexcept {
    TClass& c = FClasses[k];
    {
      const std::lock_guard<std::mutex> lock(c.Mutex);
      first->NextBatch = c.Batches;
      c.Batches = first;
    }
    FSharedBytes.fetch_add(count * BlockSize(k), std::memory_order_relaxed);
  }
  // Adds one block, to the loose ones (they become a batch once they are half a list).
  void PutOne(size_t k, TFreeBlock* block) noexcept {
    TClass& c = FClasses[k];
    TFreeBlock* batch = nullptr;
    {
      const std::lock_guard<std::mutex> lock(c.Mutex);
      block->Next = c.Loose;
      c.Loose = block;
      if (++c.LooseCount == ListCap(k) / 2) {
        batch = c.Loose;
        c.Loose = nullptr;
        c.LooseCount = 0;
        batch->NextBatch = c.Batches;
        c.Batches = batch;
      }
    }
    FSharedBytes.fetch_add(BlockSize(k), std::memory_order_relaxed);
  }
  // A batch (its chain from the returned block, `count` blocks), or null when there is none.
  TFreeBlock* Take(size_t k, size_t& count) noexcept {
    TClass& c = FClasses[k];
    TFreeBlock* first;
    {
      const std::lock_guard<std::mutex> lock(c.Mutex);
      first = c.Batches;
      if (first != nullptr) {
        c.Batches = first->NextBatch;
      } else {
        first = c.Loose;
        c.Loose = nullptr;
        c.LooseCount = 0;
      }
    }
    if (first == nullptr) return nullptr;
    count = 1;
    for (const TFreeBlock* b = first->Next; b != nullptr; b = b->Next) ++count;
    FSharedBytes.fetch_sub(count * BlockSize(k), std::memory_order_relaxed);
    return first;
  }
  // One block, or null when there is none.
  TFreeBlock* TakeOne(size_t k) noexcept {
    TClass& c = FClasses[k];
    TFreeBlock* block;
    {
      const std::lock_guard<std::mutex> lock(c.Mutex);
      if (c.Loose != nullptr) {
        block = c.Loose;
        c.Loose = block->Next;
        --c.LooseCount;
      } else {
        block = c.Batches;
        if (block == nullptr) return nullptr;
        if (block->Next != nullptr) {
          block->Next->NextBatch = block->NextBatch;
          c.Batches = block->Next;
        } else {
          c.Batches = block->NextBatch;
        }
      }
    }
    FSharedBytes.fetch_sub(BlockSize(k), std::memory_order_relaxed);
    return block;
  }
  // A new run cut into blocks of class `k`, chained (`count` blocks).
  TFreeBlock* CutRun(size_t k, size_t& count) {
    const size_t size = BlockSize(k);
    count = kRunBytes / size;
    // Left uninitialised: every block is written by its object's constructor.
    std::unique_ptr<std::byte[]> run(new std::byte[size * count]);
    std::byte* bytes = run.get();
    {
      const std::lock_guard<std::mutex> lock(FRunMutex);
      FRuns.push_back(std::move(run));
    }
    FRunBytes.fetch_add(size * count, std::memory_order_relaxed);
    TFreeBlock* next = nullptr;
    for (size_t i = count; i-- > 0;) {
      auto* block = reinterpret_cast<TFreeBlock*>(bytes + i * size);
      block->Next = next;
      next = block;
    }
    return next;
  }

  size_t RunBytes() const noexcept { return FRunBytes.load(std::memory_order_relaxed); }
  size_t SharedBytes() const noexcept { return FSharedBytes.load(std::memory_order_relaxed); }

 private:
  struct alignas(64) TClass {
    std::mutex Mutex;
    TFreeBlock* Batches = nullptr;
    TFreeBlock* Loose = nullptr;
    size_t LooseCount = 0;
  };
  TClass FClasses[kClassCount];
  std::atomic<size_t> FRunBytes{0};
  std::atomic<size_t> FSharedBytes{0};
  std::mutex FRunMutex;
  std::vector<std::unique_ptr<std::byte[]>> FRuns;
};

// Gives the thread's lists to the store when the thread ends.
template <typename TOwner>
struct TBlockPool<TOwner>::TThreadEnd {
  TThreadEnd() = default;
  TThreadEnd(const TThreadEnd&) = delete;
  TThreadEnd& operator=(const TThreadEnd&) = delete;
  ~TThreadEnd() { TBlockPool::Close(); }
};

template <typename TOwner>
typename TBlockPool<TOwner>::TShared& TBlockPool<TOwner>::Shared() {
  // Never destroyed: blocks may still be freed by static objects at exit.
  static TShared* const shared = new TShared;
  return *shared;
}

template <typename TOwner>
void TBlockPool<TOwner>::Open() noexcept {
  // Destroyed when the thread ends, after the thread-locals made after it and before those
  // made before it: whichever frees blocks later finds the lists closed.
  static thread_local TThreadEnd end;
  tState = TState::Open;
  for (size_t k = 0; k < kClassCount; ++k) tLists[k].Room = Cap(k);
}

template <typename TOwner>
void TBlockPool<TOwner>::Close() noexcept {
  tState = TState::Closed;
  TShared& shared = Shared();
  for (size_t k = 0; k < kClassCount; ++k) {
    TList& list = tLists[k];
    if (list.Head != nullptr) shared.Put(k, list.Head, static_cast<size_t>(Cap(k) - list.Room));
    list.Head = nullptr;
    list.Room = 0;
  }
}

template <typename TOwner>
void* TBlockPool<TOwner>::Refill(size_t k) {
  static_assert(kRunBytes <= kListBytes, "a new run fits a thread's list");
  TShared& shared = Shared();
  if (tState == TState::Closed) {
    if (TFreeBlock* block = shared.TakeOne(k)) return block;
    size_t count = 0;
    TFreeBlock* first = shared.CutRun(k, count);
    if (first->Next != nullptr) shared.Put(k, first->Next, count - 1);
    return first;
  }
  if (tState == TState::Unopened) Open();
  size_t count = 0;
  TFreeBlock* first = shared.Take(k, count);
  if (first == nullptr) first = shared.CutRun(k, count);
  TList& list = tLists[k];
  list.Head = first->Next;
  list.Room = Cap(k) - static_cast<ptrdiff_t>(count - 1);
  return first;
}

template <typename TOwner>
void TBlockPool<TOwner>::Overflow(TFreeBlock* block, size_t k) noexcept {
  TList& list = tLists[k];
  if (tState == TState::Closed) {
    list.Room = 0;
    Shared().PutOne(k, block);
    return;
  }
  if (tState == TState::Unopened) {
    Open();
  } else {
    // The list is full: its older half goes to the store as one batch.
    const size_t cap = ListCap(k);
    const size_t keep = cap - cap / 2;
    TFreeBlock* last = list.Head;
    for (size_t i = 1; i < keep; ++i) last = last->Next;
    TFreeBlock* surplus = last->Next;
    last->Next = nullptr;
    Shared().Put(k, surplus, cap - keep);
    list.Room = static_cast<ptrdiff_t>(cap - keep);
  }
  block->Next = list.Head;
  list.Head = block;
  --list.Room;
}

template <typename TOwner>
size_t TBlockPool<TOwner>::RunBytes() noexcept {
  return Shared().RunBytes();
}

template <typename TOwner>
size_t TBlockPool<TOwner>::SharedBytes() noexcept {
  return Shared().SharedBytes();
}

template <typename TOwner>
size_t TBlockPool<TOwner>::ThreadBytes() noexcept {
  if (tState != TState::Open) return 0;
  size_t bytes = 0;
  for (size_t k = 0; k < kClassCount; ++k) bytes += static_cast<size_t>(Cap(k) - tLists[k].Room) * BlockSize(k);
  return bytes;
}

}  // namespace formulant
