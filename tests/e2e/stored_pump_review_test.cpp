// A stored pump opened from the main menu and only sized again (F9): whatever heads its
// records hold from an earlier analysis, or from another tool, it is no revision and asks no
// save question; its files stay as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "session_support.h"

namespace {

using namespace e2e;

void PutFloat(std::string& bytes, size_t at, float value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Start-up, main menu 2 and the first pump of the list, F9 and the key of the results screen;
// then the exit item of the report selection typed as its digit.
const char kReview[] =
    "n<Enter><Space><Space><Space><Space>\n"
    "2<Enter><Enter>\n"
    "<F9><Space>\n"
    "7\n";

TEST(StoredPumpReview, HeadsChangedByHandAskNoSaveQuestion) {
  if (!HaveReportDriver()) GTEST_SKIP() << "the report driver is not in this build";
  Workspace ws;
  ASSERT_EQ(ws.RunKeys(SessionKeys("one_branch_water.keys") + "7\n", false).status, 0);
  const fs::path rec = ws / "projects" / "100" / "P1.REC";
  // Every record gets other equipment inlet, balancing, preset valve and siphon heads and
  // another flow regime letter than the analysis gives.
  std::string bytes = ReadFile(rec);
  ASSERT_EQ(bytes.size(), 6u * kSegmentRecordBytes);
  for (size_t at = 0; at < bytes.size(); at += kSegmentRecordBytes) {
    PutFloat(bytes, at + 42, 1.5f);
    PutFloat(bytes, at + 46, 99.25f);
    PutFloat(bytes, at + 50, 3.0f);
    PutFloat(bytes, at + 54, 7.0f);
    bytes[at + 95] = 'L';
  }
  WriteFile(rec, bytes);

  const RunResult run = ws.RunKeys(kReview);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(FirstScreenWith(run.log, {"P U M P   S U M M A R Y"}).empty());
  EXPECT_TRUE(FirstScreenWith(run.log, {"Pump revised - SAVE it again (Y/N)?"}).empty());
  EXPECT_FALSE(FirstScreenWith(run.log, {"Tag or Enter your Selections :"}).empty());
  EXPECT_EQ(ReadFile(rec), bytes);
}

}  // namespace
