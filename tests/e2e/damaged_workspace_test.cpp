// Workspaces with one reference file or screen image missing, cut short or holding a row out
// of range, started headless on the binary: the start-up shows the box naming the file before
// any work is done (before the manual question), again after a key, until Esc and Y.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "session_support.h"

namespace {

using namespace e2e;

struct Damage {
  const char* name;
  const char* file;                                       // below the workspace
  std::function<std::string(const std::string&)> change;  // the file's new bytes
  const char* named;                                      // the name the box shows
};

std::string Missing(const std::string&) {
  return "\x01";  // a mark: the file is removed
}

// The water table with its row 12 replaced.
std::string WaterRow12(const std::string& text) {
  std::string out;
  size_t at = 0;
  for (int row = 1; at < text.size(); ++row) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? end : end - at + 1);
    out += row == 12 ? "43,1.0,-3200,1.2\r\n" : line;
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return out;
}

const Damage kDamages[] = {
    {"fittings missing", "data/NEWKFACT.DAT", Missing, "data/NEWKFACT.DAT"},
    {"water table missing", "data/WATER.DAT", Missing, "data/WATER.DAT"},
    {"specification list missing", "data/SNAMES.DAT", Missing, "data/SNAMES.DAT"},
    {"a specification file missing", "data/DEMSPC3.DAT", Missing, "data/DEMSPC3.DAT"},
    {"stocks missing", "data/REGLSTOK.DAT", Missing, "data/REGLSTOK.DAT"},
    {"liquid menu missing", "data/Liquid.Dat", Missing, "data/Liquid.Dat"},
    {"paper-stock coefficients missing", "data/Duffy.DAT", Missing, "data/Duffy.DAT"},
    {"disclaimer missing", "DISCLAIM.BSV", Missing, "DISCLAIM.BSV"},
    {"key index missing", "COMKEY.BSV", Missing, "COMKEY.BSV"},
    {"size table form missing", "BLNKSPEC.BSV", Missing, "BLNKSPEC.BSV"},
    {"results screen missing", "SUM3.BSV", Missing, "SUM3.BSV"},
    {"report selection missing", "repslec.bsv", Missing, "repslec.bsv"},
    {"liquid menu short", "data/Liquid.Dat",
     [](const std::string&) { return std::string("\"Water\",\"White Water\"\r\n"); }, "Liquid.Dat"},
    {"stocks short", "data/REGLSTOK.DAT",
     [](const std::string&) { return std::string("\"A\",1\r\n\"B\",0.9\r\n"); }, "REGLSTOK.DAT"},
    {"specification list empty", "data/SNAMES.DAT",
     [](const std::string&) { return std::string(); }, "SNAMES.DAT"},
    {"a specification file without its roughness", "data/DEMSPC7.DAT",
     [](const std::string&) { return std::string("\"Title only\"\r\n"); }, "DEMSPC7.DAT"},
    {"water table short", "data/WATER.DAT",
     [](const std::string& t) { return t.substr(0, t.size() / 2); }, "WATER.DAT"},
    {"results screen cut short", "SUM3.BSV", [](const std::string& t) { return t.substr(0, 900); },
     "SUM3.BSV"},
    {"water vapour pressure below zero", "data/WATER.DAT", WaterRow12, "WATER.DAT"},
    {"a bore of a ten-thousandth of an inch", "data/DEMSPC2.DAT",
     [](const std::string& t) { return t + "\"9\",0.0001\r\n"; }, "DEMSPC2.DAT"},
    {"a stock factor of zero", "data/REGLSTOK.DAT",
     [](const std::string& t) { return "\"Nothing\",0\r\n" + t; }, "REGLSTOK.DAT"},
};

TEST(DamagedWorkspace, IsRefusedAtStartUpNamingTheFile) {
  Workspace ws;
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    const fs::path file = ws / d.file;
    const std::string good = ReadFile(file);
    ASSERT_FALSE(good.empty()) << file;
    const std::string bad = d.change(good);
    if (bad == "\x01") {
      fs::remove(file);
    } else {
      WriteFile(file, bad);
    }

    const RunResult run = ws.RunKeys("<Space><Esc>Y\n");
    WriteFile(file, good);
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> screens = Screens(run.log);
    ASSERT_GE(screens.size(), 2u);
    // The box is the first screen of the run, and comes again after the key.
    for (size_t i = 0; i < 2; ++i) {
      const std::string& box = screens[i];
      EXPECT_NE(Row(box, 8).find("***   ERROR  ***"), std::string::npos) << box;
      std::string lines;
      for (int r = 11; r <= 14; ++r) lines += Row(box, r) + "\n";
      EXPECT_NE(lines.find(d.named), std::string::npos) << lines;
    }
    EXPECT_EQ(run.log.find("Do you wish to print the manual"), std::string::npos);
  }
}

}  // namespace
