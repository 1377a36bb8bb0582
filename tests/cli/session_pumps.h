// The stored pumps of the end-to-end sessions, for the tests of the commands that read stored
// pumps: each session (one branch of water, a tree of four branches, paper stock) is run
// headless in a fresh workspace of its own up to the save and all five reports, so that the
// workspace holds the pump as the engineer stored it and the printer stream holds what the
// report driver printed for it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../e2e/session_support.h"

namespace cli_test {

struct SessionPump {
  std::string session;  // the key script's name
  std::string base;     // the pump's base path in the workspace, "projects/100/P1"
  std::unique_ptr<e2e::Workspace> ws;
  e2e::RunResult run;  // the session's run; `run.printer` is what the report driver printed
};

// The sessions and the pump each stored; the workspaces live as long as the vector.
inline std::vector<SessionPump> StoreSessionPumps(bool withLog = false) {
  const struct {
    const char* session;
    const char* base;
  } sessions[] = {
      {"one_branch_water.keys", "projects/100/P1"},
      {"four_branch_tree.keys", "projects/200/P2"},
      {"paper_stock.keys", "projects/300/P3"},
  };
  std::vector<SessionPump> pumps;
  for (const auto& s : sessions) {
    SessionPump pump{s.session, s.base, std::make_unique<e2e::Workspace>(), {}};
    pump.run = pump.ws->RunKeys(e2e::SessionKeys(s.session) + "6<Enter>7\n", withLog);
    EXPECT_EQ(pump.run.status, 0) << s.session << "\n" << pump.run.errors;
    EXPECT_TRUE(e2e::fs::exists(*pump.ws / (std::string(s.base) + ".REC"))) << s.session;
    pumps.push_back(std::move(pump));
  }
  return pumps;
}

// The bytes of every file of a workspace's projects, by path: to see that a command changed
// none of them. The report document <pump>.PDF is left out: every print of the reports
// writes it anew.
inline std::string ProjectBytes(const e2e::Workspace& ws) {
  std::string all;
  for (const auto& entry : e2e::fs::recursive_directory_iterator(ws / "projects")) {
    if (!entry.is_regular_file() || entry.path().extension() == ".PDF") continue;
    all += entry.path().string() + "\n" + e2e::ReadFile(entry.path()) + "\n";
  }
  return all;
}

struct Command {
  int status = -1;
  std::string out, err;
};

// Runs `torvex ARGS` in the directory `dir`; standard output and standard error apart.
inline Command Torvex(const e2e::fs::path& dir, const std::string& args) {
  static int runs = 0;
  const e2e::fs::path out = dir / (".out" + std::to_string(++runs));
  const e2e::fs::path err = dir / (".err" + std::to_string(runs));
  Command c;
  c.status = e2e::Shell("cd '" + dir.string() + "' && '" + TORVEX_BINARY + "' " + args +
                        " </dev/null >'" + out.string() + "' 2>'" + err.string() + "'");
  c.out = e2e::ReadFile(out);
  c.err = e2e::ReadFile(err);
  e2e::fs::remove(out);
  e2e::fs::remove(err);
  return c;
}

// A command line that is refused or fails: its exit status and a part of its message.
struct Refusal {
  const char* args;
  int status;
  const char* message;
};

// Runs each command in `dir` and checks its status and message.
inline void ExpectRefusals(const e2e::fs::path& dir, const std::vector<Refusal>& refusals) {
  for (const Refusal& r : refusals) {
    const Command c = Torvex(dir, r.args);
    EXPECT_EQ(c.status, r.status) << r.args << "\n" << c.err;
    EXPECT_NE(c.err.find(r.message), std::string::npos) << r.args << "\n" << c.err;
  }
}

}  // namespace cli_test
