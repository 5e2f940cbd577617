#include "foundations/core/small_object_pool.h"

#include <memory>
#include <mutex>
#include <vector>

namespace formulant {

#if !defined(FORMULANT_POOL_PLAIN)

namespace {

// A new run of blocks takes about this many bytes (at least a few blocks of the largest class).
constexpr size_t kRunBytes = 16 * 1024;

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

}  // namespace

TSmallObjectPool::TFreeBlock* TSmallObjectPool::Refill(size_t k) {
  const size_t blockSize = (k + 1) * kGranule;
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

#endif

}  // namespace formulant
