/*
 * Counts the runs of each job index over several job and thread counts, zero threads and more
 * threads than jobs included.
 */
#include "base/parallel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RunJobsOnThreads, EveryJobRunsOnceWhateverTheThreads) {
  for (size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{200}})
    for (size_t threads : {size_t{0}, size_t{1}, size_t{3}, size_t{64}}) {
      std::vector<int> runs(count, 0);
      // Each job increments only its own element, so the counters need no lock.
      RunJobsOnThreads(count, [&](size_t k) { ++runs[k]; }, threads);
      EXPECT_EQ(runs, std::vector<int>(count, 1)) << count << " jobs, " << threads << " threads";
    }
}

}  // namespace
