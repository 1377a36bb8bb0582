#include "base/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kOwnAllocator = false;
#else
constexpr bool kOwnAllocator = true;
#endif
#else
constexpr bool kOwnAllocator = true;
#endif

constexpr size_t kLargePage = size_t{2} << 20;
// The heap room laid out at start-up: blocks below the mapping threshold, so that they come
// from the heap itself, freed at once (nothing of them is touched but their headers).
constexpr size_t kRoomBlock = size_t{24} << 20;
constexpr int kRoomBlocks = 3;

}  // namespace

void PrepareHeap() {
  if (!kOwnAllocator) return;
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 16 << 20);

  const auto begin = reinterpret_cast<uintptr_t>(sbrk(0));
  void* blocks[kRoomBlocks] = {};
  for (void*& b : blocks) b = std::malloc(kRoomBlock);
  const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
  for (void* b : blocks) std::free(b);
  // The whole large pages of the room grown; an allocator that mapped the blocks on their own
  // grew no heap, and then nothing is marked.
  const uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t last = end & ~(kLargePage - 1);
  if (begin == 0 || end <= begin || last <= first) return;
  madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);  // advice: may be refused
}
