// The WARNINGS window in a whole session on the binary: a suction vessel at 50 PSIG drives the
// one branch of water by itself (a warning: the flow must be throttled), so the window comes
// after the results screen's key and before the project data, and takes one key; a session
// whose analysis gives only a caution runs key for key as before, with no window.
#include <gtest/gtest.h>

#include "../e2e/session_support.h"

using namespace e2e;

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(WarningsSession, TheWindowComesBetweenTheResultsAndTheProjectData) {
  Workspace ws;
  std::string keys = SessionKeys("one_branch_water.keys");
  keys = Replaced(keys, "y<Enter>\n10<Enter>\n", "y<Enter>\n50<Enter>\n");
  // One more key: the one that closes the window.
  keys = Replaced(keys, "<F9>\n<Space>\n", "<F9>\n<Space>\n<Space>\n");
  const RunResult run = ws.RunKeys(keys + "<Esc>Y\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> screens = Screens(run.log);
  size_t results = 0;
  while (results < screens.size() &&
         (screens[results].find("Press Any Key To Continue") == std::string::npos ||
          screens[results].find("P U M P   S U M M A R Y") == std::string::npos)) {
    ++results;
  }
  // The screen after the results screen's key is the window.
  size_t window = results;
  while (window < screens.size() && screens[window].find("W A R N I N G S") == std::string::npos)
    ++window;
  ASSERT_LT(window, screens.size()) << "no WARNINGS window";
  EXPECT_EQ(window, results + 1);
  const std::string& w = screens[window];
  EXPECT_EQ(Columns(Row(w, 4), 31, 17), " W A R N I N G S ");
  // 50 PSIG is 115.50 ft: the pump head of 14.10 ft at 10 PSIG less 92.40 ft.
  EXPECT_EQ(Columns(Row(w, 7), 4, 72),
            "WARNING   total pump head required -78.30 ft: the system flows by       ");
  EXPECT_EQ(Columns(Row(w, 8), 4, 72),
            "          gravity; the design flow of 500.00 gpm must be throttled      ");
  EXPECT_EQ(Columns(Row(w, 9), 4, 72),
            "CAUTION   segment 1-2: 5.55 FPS is above the 5.00 FPS of usual practice ");
  EXPECT_EQ(Columns(Row(w, 10), 4, 72), std::string(10, ' ') + "for suction lines" + std::string(45, ' '));
  EXPECT_EQ(Columns(Row(w, 11), 4, 72), std::string(72, ' '));
  EXPECT_EQ(Columns(Row(w, 21), 27, 25), "Press Any Key To Continue");
  // After it, the project data as in every session.
  ASSERT_LT(window + 1, screens.size());
  EXPECT_EQ(screens[window + 1].find("W A R N I N G S"), std::string::npos);
  EXPECT_FALSE(FirstScreenWith(run.log, {"Mill Water"}).empty());
  EXPECT_TRUE(fs::exists(ws / "projects/100/P1.REC"));
}

TEST(WarningsSession, CautionsAloneOpenNoWindowAndTheSessionRunsAsBefore) {
  Workspace ws;
  // The session's analysis gives one caution (5.55 FPS in the suction pipe).
  const RunResult run = ws.RunKeys(SessionKeys("one_branch_water.keys") + "<Esc>Y\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(FirstScreenWith(run.log, {"W A R N I N G S"}).empty());
  EXPECT_TRUE(fs::exists(ws / "projects/100/P1.REC"));
  EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
}
