// The torvex program run headless across two starts: a pump built, sized and saved in its
// project directory; then, started again, chosen from the pump selection, browsed, changed,
// analysed and saved again with a backup, or only reviewed and left as stored.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/temp_dir.h"
#include "model/records.h"
#include "refdata/answer_text.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A workspace made by `torvex --init`, with the reference data in data/ or, for an empty
// data prefix, beside the configuration.
class StorageEndToEnd : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_EQ(
        Shell("'" + std::string(TORVEX_BINARY) + "' --init '" + dir_.string() + "' >/dev/null"), 0);
    data_ = GetParam();
    if (data_.empty()) {
      for (const auto& e : fs::directory_iterator(dir_ / "data")) {
        fs::rename(e.path(), dir_ / e.path().filename());
      }
      std::ofstream(dir_ / "TORVEX.CFG") << "\"cfg\",\"\",\"projects/\",\"OFF\",\"HEADING\"\n";
    }
  }

  // Runs one start of the program on the scripts of tests/projects/e2e, one after the other
  // in one run; the screen log is kept.
  int Run(const std::string& script, const std::string& more = "") {
    const std::string e2e = std::string(TORVEX_SOURCE_DIR) + "/tests/projects/e2e/";
    std::string keys = e2e + script;
    if (!more.empty()) {
      keys = (dir_ / "keys.txt").string();
      std::ofstream(keys, std::ios::binary) << ReadBytes(e2e + script) << ReadBytes(e2e + more);
    }
    int status = Shell("cd '" + dir_.string() + "' && '" + TORVEX_BINARY + "' --keys '" + keys +
                       "' --screen-log log.txt --date 12-22-2026 2>/dev/null");
    log_ = ReadBytes(dir_ / "log.txt");
    return status;
  }

  std::string Stored(const std::string& file) { return ReadBytes(dir_ / "projects/100" / file); }
  bool WorkingFilesLeft() {
    // Also the project directory, where a save makes the pump's new files under that name.
    for (const fs::path& d : {dir_, dir_ / "data", dir_ / "projects", dir_ / "projects/100"}) {
      if (!fs::exists(d)) continue;
      for (const auto& e : fs::directory_iterator(d)) {
        if (UpperCase(e.path().filename().string()).rfind("NEWPUMP.", 0) == 0) return true;
      }
    }
    return false;
  }
  float SegmentFlow(const std::string& rec, int n) {
    return UnpackSegment(std::string_view(rec).substr((n - 1) * 159, 159)).flowGpm;
  }

  TempDir temp_{"storage_e2e"};
  fs::path dir_ = temp_.Path();
  std::string data_;
  std::string log_;
};

// Both runs end when their keys run out (status 3), in the builder after the save.
TEST_P(StorageEndToEnd, SavedThenChosenChangedAnalysedAndSavedAgain) {
  ASSERT_EQ(Run("save_new_pump.keys"), 3);
  EXPECT_NE(log_.find("P R O J E C T    D A T A"), std::string::npos);
  EXPECT_EQ(Stored("PJNAME.DB"), "Paper Mill               \r\n");
  const std::string rec = Stored("P1.REC");
  ASSERT_EQ(rec.size(), 4u * 159u);  // /12/, /Me/, /200/G/, /E/
  EXPECT_EQ(Stored("P1.BRN").size(), 22u);
  EXPECT_EQ(Stored("P1.DAT"), "|1|2|3|4|\r\n");
  const PumpRecord pump = UnpackPump(Stored("P1.DB"));
  EXPECT_EQ(TrimmedText(pump.projectNo), "100");
  EXPECT_EQ(TrimmedText(pump.pumpingFrom), "Stock tank");
  EXPECT_EQ(pump.lastSegmentNo, 4);
  EXPECT_FLOAT_EQ(SegmentFlow(rec, 1), 500);
  EXPECT_FALSE(WorkingFilesLeft());

  ASSERT_EQ(Run("revise_stored_pump.keys"), 3);
  EXPECT_NE(log_.find(" P U M P   S E L E C T I O N "), std::string::npos);
  EXPECT_NE(log_.find("100        Paper Mill                  P1"), std::string::npos);
  EXPECT_NE(log_.find("Pump No. P1"), std::string::npos);  // the results of the stored pump
  EXPECT_GE(Count(log_, "Pump revised - SAVE it again (Y/N)?"), 1);
  EXPECT_GE(Count(log_, "File Already Exists - Overwrite (Y/N)?"), 1);
  const std::string revised = Stored("P1.REC");
  ASSERT_EQ(revised.size(), 4u * 159u);
  EXPECT_FLOAT_EQ(SegmentFlow(revised, 1), 450);
  EXPECT_FLOAT_EQ(SegmentFlow(revised, 2), 500);
  EXPECT_EQ(Stored("P1.DAT"), "|1|2|3|4|\r\n");
  for (const char* f : {"P1.REC", "P1.BRN", "P1.DAT", "P1.DB", "PJNAME.DB"}) {
    EXPECT_EQ(ReadBytes(dir_ / "projects/BACKUP/100" / f), Stored(f)) << f;
  }
  EXPECT_FALSE(WorkingFilesLeft());
}

TEST_P(StorageEndToEnd, AStoredPumpOnlyReviewedIsLeftAsStored) {
  ASSERT_EQ(Run("save_new_pump.keys"), 3);
  const std::string rec = Stored("P1.REC"), db = Stored("P1.DB"), dat = Stored("P1.DAT");
  ASSERT_EQ(Run("review_stored_pump.keys"), 3);
  EXPECT_NE(log_.find("Pump No. P1"), std::string::npos);
  EXPECT_EQ(Count(log_, "Pump revised"), 0);
  EXPECT_EQ(Count(log_, "P R O J E C T    D A T A"), 0);
  EXPECT_EQ(Stored("P1.REC"), rec);
  EXPECT_EQ(Stored("P1.DB"), db);
  EXPECT_EQ(Stored("P1.DAT"), dat);
}

TEST_P(StorageEndToEnd, BuildingGoesOnWithTheSavedPump) {
  ASSERT_EQ(Run("save_new_pump.keys", "build_on_after_save.keys"), 3);
  const std::string rec = Stored("P1.REC");
  ASSERT_EQ(rec.size(), 4u * 159u);
  EXPECT_FLOAT_EQ(SegmentFlow(rec, 1), 450);
  EXPECT_FALSE(WorkingFilesLeft());
}

INSTANTIATE_TEST_SUITE_P(DataPrefix, StorageEndToEnd, ::testing::Values("data/", ""),
                         [](const auto& info) {
                           return std::string(info.param).empty() ? "Here" : "DataDir";
                         });

}  // namespace
