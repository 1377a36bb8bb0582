// Stored pumps with damaged or truncated files, offered through main menu choice 2: the error
// box, then the main menu again and a program that goes on working, headless on the binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "session_support.h"

namespace {

using namespace e2e;
// The bytes of the four files of a stored pump.
struct PumpFiles {
  std::string rec, brn, dat, db;
  std::string missing;  // the extension of a file that is not there at all, ".DB"
};

void PutInt32(std::string& bytes, size_t at, int32_t value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

void PutFloat(std::string& bytes, size_t at, float value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

struct Damage {
  const char* name;
  std::function<void(PumpFiles&)> apply;
};

const Damage kDamages[] = {
    {"segment file cut inside its first record", [](PumpFiles& f) { f.rec.resize(100); }},
    {"segment file cut after three records", [](PumpFiles& f) { f.rec.resize(3 * 159 + 20); }},
    {"segment file empty", [](PumpFiles& f) { f.rec.clear(); }},
    {"segment file overwritten with noise",
     [](PumpFiles& f) {
       std::mt19937 g(5);
       for (char& c : f.rec) c = static_cast<char>(g() & 0xFF);
     }},
    {"descriptions overwritten",
     [](PumpFiles& f) {
       for (size_t at = 0; at < f.rec.size(); at += 159) f.rec.replace(at, 42, 42, 'x');
     }},
    {"flows and diameters not finite",
     [](PumpFiles& f) {
       for (size_t at = 0; at < f.rec.size(); at += 159) {
         PutFloat(f.rec, at + 64, std::numeric_limits<float>::quiet_NaN());
         PutFloat(f.rec, at + 89, std::numeric_limits<float>::infinity());
       }
     }},
    {"every field after the descriptions zero",
     [](PumpFiles& f) {
       for (size_t at = 0; at < f.rec.size(); at += 159) f.rec.replace(at + 42, 117, 117, '\0');
     }},
    {"path naming a segment the file does not hold", [](PumpFiles& f) { f.dat = "|1|2|99|\r\n"; }},
    {"path of letters", [](PumpFiles& f) { f.dat = "|a|b||\r\n"; }},
    {"path not starting at segment 1", [](PumpFiles& f) { f.dat = "|3|4|5|6|\r\n"; }},
    {"path file empty", [](PumpFiles& f) { f.dat.clear(); }},
    {"more paths than branch records",
     [](PumpFiles& f) { f.dat = "|1|2|3|4|5|6|\r\n|1|2|3|4|5|6|\r\n|1|2|3|4|5|6|\r\n"; }},
    {"branch file empty", [](PumpFiles& f) { f.brn.clear(); }},
    {"branch record not finite",
     [](PumpFiles& f) { PutFloat(f.brn, 12, std::numeric_limits<float>::infinity()); }},
    {"pump file cut", [](PumpFiles& f) { f.db.resize(50); }},
    // Each of the four files missing: the pump is listed all the same.
    {"segment file missing", [](PumpFiles& f) { f.missing = ".REC"; }},
    {"branch file missing", [](PumpFiles& f) { f.missing = ".BRN"; }},
    {"path file missing", [](PumpFiles& f) { f.missing = ".DAT"; }},
    {"pump file missing", [](PumpFiles& f) { f.missing = ".DB"; }},
    // Garbled branch records (the suction levels give the static head).
    {"second branch with other suction levels",
     [](PumpFiles& f) {
       std::string second = f.brn.substr(0, 22);
       PutInt32(second, 8, 20 * 192);  // the minimum suction level 20 ft instead of 2 ft
       f.brn += second;
       f.dat += "|1|2|3|4|5|6|\r\n";
     }},
    {"suction maximum below its minimum",
     [](PumpFiles& f) {
       PutInt32(f.brn, 4, 0);
       PutInt32(f.brn, 8, 192);
     }},
    {"end level out of range", [](PumpFiles& f) { PutInt32(f.brn, 16, 2000000000); }},
    {"suction pressure out of range", [](PumpFiles& f) { PutFloat(f.brn, 0, 3e9f); }},
    {"end state garbled",
     [](PumpFiles& f) {
       f.brn[20] = 7;
       f.brn[21] = 0;
     }},
    {"a branch past the listing limit",
     // 26 more segments of 20 pipe lengths each before the end segment: 526 items.
     [](PumpFiles& f) {
       const std::string seg5 = f.rec.substr(4 * 159, 159);
       std::string twenty = "/";
       for (int i = 0; i < 20; ++i) twenty += "1/";
       std::string path = "|1|2|3|4|5|";
       for (int n = 7; n <= 32; ++n) {
         f.rec += twenty + std::string(42 - twenty.size(), ' ') + seg5.substr(42);
         path += std::to_string(n) + "|";
       }
       f.dat = path + "6|\r\n";
       f.db[124] = 32;
       f.db[125] = 0;
     }},
    {"pump record counting fewer segments",
     [](PumpFiles& f) {
       f.db[124] = 2;
       f.db[125] = 0;
     }},
};

// After the error box: a new pump, 12 ft of pipe and a gate valve, then the exit question.
const char kAfterTheBox[] =
    "<Space>\n"
    "1<Enter>1<Enter>y<Enter>1<Enter><Space>\n"
    "n<Enter><Enter><Enter><Enter><Enter><Enter><Enter>y<Enter>\n"
    "500<Enter>60<Enter>6<Enter>0<Enter><Enter><Enter>e<Enter>\n"
    "12<Enter>G<Enter><Esc>Y\n";

TEST(DamagedStoredPumps, ShowTheErrorBoxAndTheProgramGoesOn) {
  Workspace ws;
  const RunResult built = ws.RunKeys(SessionKeys("one_branch_water.keys") + "<Esc>Y\n", false);
  ASSERT_EQ(built.status, 0) << built.errors;
  const fs::path dir = ws.Path() / "projects" / "100";
  const PumpFiles good = {ReadFile(dir / "P1.REC"), ReadFile(dir / "P1.BRN"),
                          ReadFile(dir / "P1.DAT"), ReadFile(dir / "P1.DB"), ""};
  ASSERT_EQ(good.rec.size(), 6u * 159);

  const std::string keys =
      "n<Enter><Space><Space><Space><Space>\n2<Enter><Enter>\n" + std::string(kAfterTheBox);
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    PumpFiles files = good;
    damage.apply(files);
    WriteFile(dir / "P1.REC", files.rec);
    WriteFile(dir / "P1.BRN", files.brn);
    WriteFile(dir / "P1.DAT", files.dat);
    WriteFile(dir / "P1.DB", files.db);
    if (!files.missing.empty()) fs::remove(dir / ("P1" + files.missing));

    const RunResult run = ws.RunKeys(keys);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
    // The box, and after its key the main menu again.
    // The pump is listed, whatever is wrong with it.
    EXPECT_FALSE(
        FirstScreenWith(run.log, {"P U M P   S E L E C T I O N", "Mill Water", "P1"}).empty());
    const std::vector<std::string> screens = Screens(run.log);
    const auto box = std::find_if(screens.begin(), screens.end(), [](const std::string& s) {
      return s.find("***   ERROR  ***") != std::string::npos;
    });
    ASSERT_NE(box, screens.end()) << "no error box";
    // The box says what it is and which file of the pump is wrong.
    EXPECT_NE(Row(*box, 11).find("DAMAGED PUMP"), std::string::npos) << *box;
    EXPECT_NE(Row(*box, 12).find("This stored pump cannot be opened:"), std::string::npos);
    EXPECT_NE(Row(*box, 13).find("P1."), std::string::npos) << Row(*box, 13);
    EXPECT_NE(std::find_if(box, screens.end(),
                           [](const std::string& s) {
                             return s.find("T O R V E X   M A I N    M E N U") != std::string::npos;
                           }),
              screens.end())
        << "no main menu after the box";
    // The program went on: the new pump's first segment is on disk, nothing of the damaged
    // pump is left in the data folder, and the stored files are as they were.
    const std::vector<SegmentRecord> fresh = ReadSegments(FindFile(ws.Path(), "NEWPUMP.REC"));
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(TrimmedText(fresh[0].description), "/12/G/");
    for (const auto& entry : fs::directory_iterator(ws.Path() / "data")) {
      std::string name = entry.path().filename().string();
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_NE(name.rfind("NEWPUMP.", 0), 0u) << entry.path();
    }
    if (files.missing != ".REC") {
      EXPECT_EQ(ReadFile(dir / "P1.REC"), files.rec);
    }
    if (files.missing != ".DAT") {
      EXPECT_EQ(ReadFile(dir / "P1.DAT"), files.dat);
    }
    if (!files.missing.empty()) {
      EXPECT_NE(Row(*box, 13).find("P1" + files.missing + " is missing"), std::string::npos)
          << Row(*box, 13);
    }
  }
}

}  // namespace
