// No lost work across runs, on the torvex binary: a headless run held in the middle of
// building (its key script used up) is killed from the test, with SIGKILL as a crash or a
// power cut would, or ended with SIGTERM; the next start asks whether to recover the model.
// Y opens the builder on it with the working files as the killed run left them, and building
// goes on to the same files as a run that was never interrupted; N deletes them and the
// start-up is as without them; damaged working files go without a question.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "session_support.h"

namespace {

using namespace e2e;

const char kQuestion[] = "A model from an earlier run was not saved. Recover it (Y/N)?";
// Start-up keys after the recovery question: the title, the welcome pages, the disclaimer.
const char kTitleKeys[] = "<Space><Space><Space><Space>\n";

// The part of a session's key script before the comment line that begins with `marker`.
std::string KeysBefore(const std::string& session, const std::string& marker) {
  const std::string keys = SessionKeys(session);
  const size_t at = keys.find("\n# " + marker);
  EXPECT_NE(at, std::string::npos) << marker;
  return keys.substr(0, at + 1);
}

// The keys of a session from the comment line that begins with `from` to the one that begins
// with `to`.
std::string KeysBetween(const std::string& session, const std::string& from,
                        const std::string& to) {
  const std::string keys = SessionKeys(session);
  const size_t a = keys.find("\n# " + from);
  const size_t b = keys.find("\n# " + to);
  EXPECT_TRUE(a != std::string::npos && b != std::string::npos) << from << " " << to;
  return keys.substr(a + 1, b - a);
}

// The working files of the workspace (NEWPUMP.* of its folder) by their names.
std::map<std::string, std::string> WorkingFiles(const Workspace& ws) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(ws.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("NEWPUMP.", 0) == 0) files[name] = ReadFile(entry.path());
  }
  return files;
}

// Makes the working files exactly `files`.
void PutWorkingFiles(const Workspace& ws, const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : WorkingFiles(ws)) fs::remove(ws / name);
  for (const auto& [name, bytes] : files) WriteFile(ws / name, bytes);
}

std::map<std::string, std::string> WithoutRunFile(std::map<std::string, std::string> files) {
  files.erase("NEWPUMP.RUN");
  return files;
}

// A headless run that holds where its key script ends, killed from the test.
class HeldRun {
 public:
  HeldRun(const Workspace& ws, const std::string& keys) {
    const fs::path dir = ws.Path().parent_path();
    const std::string keyFile = (dir / "held.keys").string();
    held_ = dir / "held.screen";
    fs::remove(held_);
    WriteFile(keyFile, keys);
    const std::string workspace = ws.Path().string();
    const std::string errors = (dir / "held.stderr").string();
    const std::string held = held_.string();
    const std::string printer = (dir / "held.prn").string();
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(workspace.c_str()) != 0) _exit(126);
      if (!freopen(errors.c_str(), "w", stderr)) _exit(126);
      execl(TORVEX_BINARY, "torvex", "--keys", keyFile.c_str(), "--hold", held.c_str(),
            "--printer", printer.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~HeldRun() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Waits (up to 60 seconds under the sanitizers) until the run holds; its screen then.
  std::string WaitUntilHeld() {
    for (int i = 0; i < 6000 && !fs::exists(held_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReadFile(held_);
  }

  // Sends the signal and waits for the end of the run; the signal that ended it (0 when it
  // ended otherwise).
  int End(int sig) {
    kill(pid_, sig);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }

 private:
  pid_t pid_ = -1;
  fs::path held_;
};

// A session up to the comment line `marker` (by default the one-branch water session up to
// its segment 5, after the rise), held there and killed.
struct KilledSession {
  Workspace ws;
  std::map<std::string, std::string> before;  // the working files before the kill
  std::string screen;                         // the screen where the run was held

  explicit KilledSession(int sig = SIGKILL, const std::string& session = "one_branch_water.keys",
                         const std::string& marker = "Segment 5") {
    HeldRun run(ws, KeysBefore(session, marker));
    screen = run.WaitUntilHeld();
    EXPECT_NE(screen.find("ft. of pipe"), std::string::npos) << screen;
    before = WorkingFiles(ws);
    EXPECT_EQ(run.End(sig), sig);
  }
};

TEST(Recovery, AModelKilledWhileBuildingIsRecoveredAndBuiltOn) {
  KilledSession killed;
  const Workspace& ws = killed.ws;
  ASSERT_EQ(killed.before.count("NEWPUMP.RUN"), 1u);
  EXPECT_EQ(WorkingFiles(ws), killed.before);  // nothing of it lost with the kill
  const std::vector<SegmentRecord> segments = ReadSegments(FindFile(ws.Path(), "NEWPUMP.REC"));
  ASSERT_EQ(segments.size(), 5u);  // the fifth holds nothing yet
  EXPECT_EQ(TrimmedText(segments[3].description), "/30/Ne/");

  // Y: the builder on the recovered model, at the end of the branch; the files as they were.
  Workspace& w = const_cast<Workspace&>(ws);
  RunResult run = w.RunKeys("n<Enter>y<Enter>" + std::string(kTitleKeys));
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
  const std::string question = FirstScreenWith(run.log, {kQuestion});
  ASSERT_FALSE(question.empty());
  EXPECT_NE(Row(question, 10).find(kQuestion), std::string::npos) << Row(question, 10);
  EXPECT_TRUE(FirstScreenWith(run.log, {"T O R V E X   M A I N    M E N U"}).empty());
  // The listing rebuilt from the records, as for a stored pump, with the cursor on the empty
  // line of segment 5 (node 5), where its first item comes.
  EXPECT_NE(run.screen.find("30 ft. of pipe"), std::string::npos) << run.screen;
  EXPECT_EQ(Columns(Row(run.screen, 15), 2, 9), Columns(Row(killed.screen, 15), 2, 9));
  EXPECT_EQ(Columns(Row(run.screen, 15), 2, 9), "    5 ►  ");
  EXPECT_EQ(WorkingFiles(ws), WithoutRunFile(killed.before));

  // Building goes on to the files of a run that was never interrupted.
  PutWorkingFiles(ws, killed.before);
  const std::string rest =
      KeysBetween("one_branch_water.keys", "Segment 5", "F9") + "<Esc>Y\n";
  run = w.RunKeys("n<Enter>y<Enter>" + std::string(kTitleKeys) + rest, false);
  EXPECT_EQ(run.status, 0) << run.errors;
  Workspace whole;
  const RunResult uninterrupted =
      whole.RunKeys(KeysBefore("one_branch_water.keys", "F9") + "<Esc>Y\n", false);
  ASSERT_EQ(uninterrupted.status, 0) << uninterrupted.errors;
  EXPECT_EQ(WorkingFiles(ws), WorkingFiles(whole));
  EXPECT_EQ(WorkingFiles(ws).count("NEWPUMP.RUN"), 0u);  // left through the exit question
}

// Killed on other branches of a tree and after a change of fluid, each time at the builder's
// key wait: the branch being built, the branches still to build and the builder's notes come
// back, and the rest of the session gives the files of a run that was never interrupted. (A
// run killed inside a dialog comes back as the last finished step left it.)
TEST(Recovery, BuildingGoesOnOnTheBranchThatWasBeingBuilt) {
  const struct {
    const char* session;
    const char* marker;  // killed before this comment line of the session
  } cases[] = {
      {"four_branch_tree.keys", "The equipment, leaving west"},  // branch 2, after its tee
      {"four_branch_tree.keys", "10 ft, the end of branch 2"},   // after the equipment
      {"four_branch_tree.keys", "12 ft, a control valve"},       // branch 4, its first point
      {"paper_stock.keys", "Segment 6"},                         // after the fluid change
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.session) + " before " + c.marker);
    KilledSession killed(SIGKILL, c.session, c.marker);
    const std::string rest = KeysBetween(c.session, c.marker, "F9") + "<Esc>Y\n";
    const RunResult run =
        killed.ws.RunKeys("n<Enter>y<Enter>" + std::string(kTitleKeys) + rest, false);
    EXPECT_EQ(run.status, 0) << run.errors;
    Workspace whole;
    const RunResult uninterrupted = whole.RunKeys(KeysBefore(c.session, "F9") + "<Esc>Y\n", false);
    ASSERT_EQ(uninterrupted.status, 0) << uninterrupted.errors;
    const auto recovered = WorkingFiles(killed.ws), expected = WorkingFiles(whole);
    for (const auto& [name, bytes] : expected) {
      EXPECT_TRUE(recovered.count(name) && recovered.at(name) == bytes) << name << " differs";
    }
    EXPECT_EQ(recovered.size(), expected.size());
  }
}

TEST(Recovery, AnsweredNTheFilesGoAndTheStartUpIsAsWithoutThem) {
  KilledSession killed;
  Workspace& ws = killed.ws;
  const std::string toTheMenu = "n<Enter>" + std::string(kTitleKeys);
  const RunResult run = ws.RunKeys("n<Enter>x<Enter>n<Enter>" + std::string(kTitleKeys));
  EXPECT_EQ(run.status, 3) << run.errors;
  // The question is asked again until Y or N: n, Enter of the manual question, x, Enter, n,
  // Enter, the four keys of the title screens, and the main menu's wait.
  EXPECT_EQ(Screens(run.log).size(), 11u);
  EXPECT_TRUE(WorkingFiles(ws).empty());
  Workspace clean;
  const RunResult fresh = clean.RunKeys(toTheMenu);
  EXPECT_EQ(run.screen, fresh.screen);
}

TEST(Recovery, DamagedWorkingFilesGoWithoutAQuestion) {
  KilledSession killed;
  Workspace& ws = killed.ws;
  const struct {
    const char* name;
    void (*damage)(std::map<std::string, std::string>&);
  } cases[] = {
      {"segment file empty", [](auto& f) { f["NEWPUMP.Rec"].clear(); }},
      {"pump record cut", [](auto& f) { f["NEWPUMP.DB"].resize(60); }},
      {"run file cut short", [](auto& f) { f["NEWPUMP.RUN"].resize(20); }},
      {"run file not one", [](auto& f) { f["NEWPUMP.RUN"] = "old\r\n"; }},
      {"path naming a segment not held",
       [](auto& f) { f["NEWPUMP.Rec"].resize(2 * kSegmentRecordBytes); }},
      {"no run file: an earlier run that ended", [](auto& f) { f.erase("NEWPUMP.RUN"); }},
  };
  Workspace clean;
  const std::string toTheMenu = "n<Enter>" + std::string(kTitleKeys);
  const std::string menu = clean.RunKeys(toTheMenu).screen;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::string> files = killed.before;
    c.damage(files);
    PutWorkingFiles(ws, files);
    const RunResult run = ws.RunKeys(toTheMenu);
    EXPECT_EQ(run.status, 3) << run.errors;
    EXPECT_TRUE(FirstScreenWith(run.log, {kQuestion}).empty());
    EXPECT_EQ(run.screen, menu);
    EXPECT_TRUE(WorkingFiles(ws).empty());
  }
}

TEST(Recovery, SigtermEndsTheRunWithTheWorkingFilesComplete) {
  KilledSession ended(SIGTERM);
  Workspace& ws = ended.ws;
  EXPECT_EQ(WorkingFiles(ws), ended.before);
  const RunResult run = ws.RunKeys("n<Enter>");
  EXPECT_FALSE(FirstScreenWith(run.log, {kQuestion}).empty());
}

}  // namespace
