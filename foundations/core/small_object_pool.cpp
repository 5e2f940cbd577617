#include "foundations/core/small_object_pool.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define FORMULANT_POOL_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FORMULANT_POOL_PLAIN 1
#endif
#endif

namespace formulant {

#if defined(FORMULANT_POOL_PLAIN)

void* TSmallObjectPool::Allocate(size_t size) { return ::operator new(size); }

void TSmallObjectPool::Release(void* block, size_t) noexcept { ::operator delete(block); }

bool TSmallObjectPool::Pooling() { return false; }

#else

namespace {

constexpr size_t kClassCount = TSmallObjectPool::kMaxPooledSize / TSmallObjectPool::kGranule;
// A new run of blocks takes about this many bytes (at least a few blocks of the largest class).
constexpr size_t kRunBytes = 16 * 1024;

struct TFreeBlock {
  TFreeBlock* Next;
};

// The runs of every thread, kept for the life of the process (blocks may move between
// threads, so a run outlives the thread that cut it).
class TRunStore {
 public:
  std::byte* NewRun(size_t bytes) {
    // Left uninitialised: every block is written by its object's constructor.
    std::unique_ptr<std::byte[]> run(new std::byte[bytes]);
    std::byte* first = run.get();
    const std::lock_guard<std::mutex> lock(FMutex);
    FRuns.push_back(std::move(run));
    return first;
  }

 private:
  std::mutex FMutex;
  std::vector<std::unique_ptr<std::byte[]>> FRuns;
};

TRunStore& Runs() {
  // Never destroyed: blocks may still be freed by static objects at exit.
  static TRunStore* const store = new TRunStore;
  return *store;
}

// Per thread: the head of each size class's free list (plain data, no guard on access).
thread_local TFreeBlock* tFree[kClassCount];

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / TSmallObjectPool::kGranule; }

// Cuts a new run into blocks of class `k` and returns the first; the rest join the list.
// Kept out of line, so that the common path takes no stack frame.
[[gnu::noinline]] TFreeBlock* Refill(size_t k) {
  const size_t blockSize = (k + 1) * TSmallObjectPool::kGranule;
  const size_t count = kRunBytes / blockSize;
  std::byte* run = Runs().NewRun(blockSize * count);
  TFreeBlock* head = nullptr;
  for (size_t i = count; i-- > 1;) {
    auto* block = reinterpret_cast<TFreeBlock*>(run + i * blockSize);
    block->Next = head;
    head = block;
  }
  tFree[k] = head;
  return reinterpret_cast<TFreeBlock*>(run);
}

}  // namespace

void* TSmallObjectPool::Allocate(size_t size) {
  if (size > kMaxPooledSize) return ::operator new(size);
  const size_t k = ClassOf(size);
  TFreeBlock* block = tFree[k];
  if (block == nullptr) return Refill(k);
  tFree[k] = block->Next;
  return block;
}

void TSmallObjectPool::Release(void* block, size_t size) noexcept {
  if (block == nullptr) return;
  if (size > kMaxPooledSize) {
    ::operator delete(block);
    return;
  }
  const size_t k = ClassOf(size);
  auto* free = static_cast<TFreeBlock*>(block);
  free->Next = tFree[k];
  tFree[k] = free;
}

bool TSmallObjectPool::Pooling() { return true; }

#endif

}  // namespace formulant
