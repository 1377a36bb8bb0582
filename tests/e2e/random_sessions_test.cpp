// Seeded random sessions of plausible dialogues, headless on the torvex binary: an engineer who
// places pipe, valves, elbows, the pump, tees, equipment, control valves, nodes, size and
// specification changes and branch ends, answers their questions (now and then wrongly, or
// with a number out of range), browses, edits with F10, cuts back and moves between branches.
// After every session the program has ended normally and the working files hold a sound model.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "../support/model_invariants.h"
#include "session_support.h"

namespace {

using namespace e2e;

// One session's keys, drawn action by action. The generator follows the flow direction as far
// as its own actions set it (a vertical run asks an elevation where the flow leaves it or a
// node is placed in it) and the flow in force, so that most answers fit their questions; a
// refused or unexpected question takes what follows, as it would from a hurried engineer.
class Session {
 public:
  explicit Session(uint32_t seed) : g_(seed) {}

  std::string Keys(int actions) {
    for (int i = 0; i < actions; ++i) Action();
    return keys_ + "\n<Esc>Y\n";
  }

 private:
  std::mt19937 g_;
  std::string keys_;
  bool pump_ = false;
  bool vertical_ = false;
  char heading_ = 'E';  // the horizontal direction of the flow, N S E W
  int flow_ = 500;

  int Pick(int n) { return n < 1 ? 0 : static_cast<int>(g_() % static_cast<uint32_t>(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }
  void Add(const std::string& k) { keys_ += k; }
  void Enter(const std::string& k) { Add(k + "<Enter>"); }

  // A number as typed: mostly fitting, sometimes 0, negative or one no field can hold.
  std::string Number(int low, int high) {
    const int kind = Pick(100);
    if (kind < 3) return "1E30";
    if (kind < 6) return "0";
    if (kind < 8) return "-" + std::to_string(low + Pick(high - low + 1));
    return std::to_string(low + Pick(high - low + 1));
  }
  // Feet, inches and sixteenths of an elevation.
  void Elevation(int feet) {
    Enter(Chance(5) ? "1E30" : std::to_string(feet));
    Add("<Enter><Enter>");
  }
  // A liquid level, now and then answered N at "Is this correct" and typed again.
  void Level(int feet) {
    if (Chance(10)) {
      Elevation(feet + 1);
      Enter("n");
    }
    Elevation(feet);
    Enter("y");
  }
  std::string Horizontal() {
    static const char dirs[] = {'N', 'S', 'E', 'W'};
    return std::string(1, dirs[Pick(4)]);
  }
  // A direction after a right-angle turn from the flow in force, now and then a wrong one.
  std::string RightAngle() {
    if (Chance(8)) return Horizontal();
    if (vertical_) return Horizontal();
    if (Chance(40)) return Chance(50) ? "U" : "D";
    return (heading_ == 'N' || heading_ == 'S') ? (Chance(50) ? "E" : "W") : (Chance(50) ? "N" : "S");
  }
  void Turn(const std::string& dir) {
    const bool wasVertical = vertical_;
    vertical_ = dir == "U" || dir == "D";
    if (!vertical_ && dir.size() == 1) heading_ = dir[0];
    if (wasVertical && !vertical_) Elevation(Pick(40));  // the node at the top or bottom
  }
  void AskedElevationIfVertical() {
    if (vertical_) Elevation(Pick(40));
  }

  void Action() {
    const int kind = Pick(100);
    if (kind < 22) {
      Enter(std::to_string(1 + Pick(60)) + (Chance(20) ? ".5" : ""));
    } else if (kind < 30) {
      Enter(std::string(1, "YOPKDGLCB"[Pick(9)]));
    } else if (kind < 38) {
      Enter(Chance(80) ? "N" : "F");
      const std::string dir = RightAngle();
      Enter(dir);
      Turn(dir);
    } else if (kind < 42) {
      Enter("M");
      const std::string dir = Horizontal();
      Enter(dir);
      if (!pump_) {
        heading_ = dir[0];
        vertical_ = false;
        Add("<Enter>");  // the discharge size offered
        Elevation(Pick(10));
      }
      pump_ = true;
    } else if (kind < 50) {
      const bool side = Chance(50);
      Enter(side ? "S" : "T");
      if (side) {
        const std::string dir = RightAngle();
        Enter(dir);
        Turn(dir);
      } else if (vertical_) {
        Elevation(Pick(40));
      }
      const int after = Chance(70) ? flow_ / 2 + Pick(flow_ / 2) : flow_;
      Enter(std::to_string(after));
      if (after < flow_) Enter(Chance(80) ? "Y" : "N");
      if (after > 1) flow_ = after;
    } else if (kind < 54) {
      Enter("Q");
      AskedElevationIfVertical();
      const std::string dir = Horizontal();
      Enter(dir);
      Turn(dir);
      Add("<Enter>");  // no minimum inlet pressure
      Enter(Number(1, 20));
      Enter("N");
      Enter("N");
      Enter(std::to_string(flow_));
      Add("<Enter><Enter>");  // temperature and size offered
      Elevation(Pick(20));
      Enter(std::to_string(1 + Pick(3)));
    } else if (kind < 58) {
      Enter("V");
      AskedElevationIfVertical();
      if (Chance(50)) {
        Enter("T");
      } else {
        Enter("U");
        Enter(Number(1, 30));
      }
    } else if (kind < 61) {
      Enter("X");
      Enter(Chance(80) ? "Y" : "N");
      AskedElevationIfVertical();
    } else if (kind < 64) {
      Enter(Chance(50) ? "R" : "I");
      Enter(Chance(50) ? "4" : "8");
      AskedElevationIfVertical();
    } else if (kind < 66) {
      Enter("Z");
      Enter("Y");
      Enter(std::to_string(1 + Pick(3)));
      Enter("y");
    } else if (kind < 74) {
      Enter("E");
      AskedElevationIfVertical();
      Enter(Number(0, 30));
      Level(Chance(85) ? 200 : Pick(20));
      Enter(Chance(70) ? "Y" : "N");  // other branches, when asked
      if (Chance(50)) {               // the leg of a branch taken up at its tee or outlet
        Enter(RightAngle());
        Enter(std::to_string(flow_ / 2 + 1));
        Add("<Enter>");
      }
    } else if (kind < 80) {
      static const char* const moves[] = {"<Up>",  "<Down>", "<PgUp>", "<PgDn>", "<Home>",
                                          "<End>", "+",      "-",      "<Up><Up>"};
      Add(moves[Pick(9)]);
    } else if (kind < 83) {
      // Home on the end line ends an open branch: its end pressure and level.
      Add("<Home>");
      Enter(Number(0, 30));
      Level(200);
    } else if (kind < 86) {
      Add("<F10>");
      Enter("Y");
      Enter("N");
      Enter("N");
      Add("<Enter><Enter><Enter>");  // flow, temperature and size offered
      Elevation(Pick(40));
    } else if (kind < 89) {
      Add(Chance(50) ? "<Up><Space>" : "<Space>");
      Enter(Chance(70) ? "Y" : "N");
    } else if (kind < 92) {
      Enter("1E30");  // a number no field can hold, typed at the listing
    } else {
      static const char* const slips[] = {"x", "<Enter>", "G", "9", "<Del>", "<BS>", "y", "n"};
      Add(slips[Pick(8)]);
    }
    if (Chance(10)) Add("\n");
  }
};

invariants::WorkingFiles FilesOf(const Workspace& ws) {
  return {ReadFile(FindFile(ws.Path(), "NEWPUMP.REC")), ReadFile(FindFile(ws.Path(), "NEWPUMP.BRN")),
          ReadFile(FindFile(ws.Path(), "NEWPUMP.DAT")), ReadFile(FindFile(ws.Path(), "NEWPUMP.DB"))};
}

TEST(RandomSessions, PlausibleDialoguesLeaveASoundModel) {
  // A fixed number of seeded sessions, the same keys every run, in one workspace: every run
  // starts by deleting the working files the one before left.
  constexpr uint32_t kSessions = 30;
  constexpr int kActions = 90;
  Workspace ws;
  int ended = 0, branches = 0;  // over all sessions: branch records complete, branch paths
  for (uint32_t seed = 1; seed <= kSessions; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string keys = std::string(kToTheBuilder) + Session(seed).Keys(kActions);
    const RunResult run = ws.RunKeys(keys, false);
    EXPECT_EQ(run.status, 0) << run.errors << "\n" << keys;
    EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
    const invariants::WorkingFiles files = FilesOf(ws);
    EXPECT_EQ(invariants::FaultText(invariants::ModelFaults(files)), "") << keys;
    for (size_t at = 20; at + 2 <= files.brn.size(); at += kBranchRecordBytes)
      if (files.brn[at] == '\xff') ++ended;
    branches += static_cast<int>(invariants::TextLines(files.dat).size());
  }
  // The sessions reach the whole tree: branches ended, and sub-branches made.
  EXPECT_GT(ended, static_cast<int>(kSessions) / 2);
  EXPECT_GT(branches, static_cast<int>(kSessions));
}

}  // namespace
