// Independent jobs on the machine's threads.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// Calls job(k) for every k in [0, count), each on one of up to `threads` threads (0: as many as
// the machine has) that take the next job none has taken; the calling thread is one of them.
// Returns when every job is done. The jobs must not throw.
template <typename Job>
void RunJobsOnThreads(size_t count, Job&& job, size_t threads = 0) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t k = next++; k < count; k = next++) job(k);
  };
  std::vector<std::thread> workers;
  for (size_t t = 1; t < std::min(threads, count); ++t) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();
}
