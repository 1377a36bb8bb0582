// The WARNINGS window after F9, cell by cell on a headless console: its frame and title, the
// warnings critical first, paging with PgUp and PgDn, any other key going on with the screen
// put back; no window when only cautions and notes were found.
#include <gtest/gtest.h>

#include "../frame/frame_test_support.h"
#include "analysis/engine.h"
#include "screen/screen_services.h"
#include "warnings/warnings_window.h"

namespace {

// An analysis whose branches 2 to n were opened and never built: a warning each, and with a
// negative NPSH a critical one that comes first.
std::shared_ptr<AnalysisRun> UnbuiltBranches(int n, float npsh) {
  auto run = std::make_shared<AnalysisRun>();
  run->input.branchCount = n;
  run->input.branchPaths.assign(static_cast<size_t>(n) + 1, "|1|2|");
  run->input.branchPaths[1] = "|1|2|3|";
  run->input.branches.resize(static_cast<size_t>(n) + 1);
  run->input.branches[1].complete = -1;
  run->outcome.duty.npshAvailable = npsh;
  run->outcome.duty.totalPumpHead = 40;
  run->outcome.duty.sizingBranch = 1;
  return run;
}

std::string Chars(const TextScreen& s, int row, int col, int length) {
  return ScreenChars(s, row, col, length);
}

}  // namespace

TEST(WarningsWindow, ListsTheWarningsCriticalFirstAndPagesThroughThem) {
  // 14 unbuilt branches and the NPSH: 15 lines, three more than a page of 12. PgDn, PgDn
  // (which stays on the last page), PgUp, then Space goes on.
  HeadlessRun run("<PgDn><PgDn><PgUp><Space>");
  Program& p = run.p();
  ClearScreen(p, Colour::kGrey, Colour::kBlack);
  PrintAt(p, 23, 20, "the results screen stands here");
  const TextScreen before = run.screen();
  p.analysis.lastRun = UnbuiltBranches(15, -2);
  EXPECT_EQ(run.Run([](Program& q) { ShowAnalysisWarnings(q); }), -1);
  EXPECT_TRUE(run.AllKeysUsed());
  ASSERT_EQ(run.console->shots.size(), 4u);

  const TextScreen& first = run.console->shots[0];
  // The frame of 76 columns from column 2, rows 3 to 22, the title on row 4.
  EXPECT_EQ(ScreenRowUtf8(first, 3).substr(0, 4), " ╔");
  EXPECT_EQ(ScreenRowUtf8(first, 22).substr(0, 4), " ╚");
  EXPECT_EQ(Chars(first, 4, 31, 17), " W A R N I N G S ");
  EXPECT_EQ(Chars(first, 21, 27, 25), "Press Any Key To Continue");
  EXPECT_EQ(Chars(first, 19, 24, 31), "PgUp PgDn move through the list");
  // The critical warning first, in yellow on red, then the warnings in white on red.
  EXPECT_EQ(Chars(first, 7, 4, 40), "CRITICAL  NPSH available -2.00 ft is bel");
  EXPECT_EQ(CellAt(first, 7, 4).attr, Attribute(Colour::kYellow, Colour::kRed));
  EXPECT_EQ(Chars(first, 8, 4, 60),
            "WARNING   branch 2 was never built: it is left out of the pu");
  EXPECT_EQ(CellAt(first, 8, 4).attr, Attribute(Colour::kWhite, Colour::kRed));
  EXPECT_EQ(Chars(first, 18, 4, 20), "WARNING   branch 12 ");
  EXPECT_EQ(Chars(first, 19, 64, 12), "\x19 more below");
  EXPECT_EQ(Chars(first, 6, 64, 12), std::string(12, ' '));

  // PgDn: the last page, which ends with the last line; the second PgDn stays there.
  for (int shot : {1, 2}) {
    const TextScreen& last = run.console->shots[static_cast<size_t>(shot)];
    EXPECT_EQ(Chars(last, 7, 4, 20), "WARNING   branch 4 w") << shot;
    EXPECT_EQ(Chars(last, 18, 4, 20), "WARNING   branch 15 ") << shot;
    EXPECT_EQ(Chars(last, 6, 64, 12), "\x18 more above") << shot;
    EXPECT_EQ(Chars(last, 19, 64, 12), std::string(12, ' ')) << shot;
  }
  // PgUp: the first page again.
  EXPECT_EQ(Chars(run.console->shots[3], 7, 4, 8), "CRITICAL");
  // The key that goes on puts the screen back.
  EXPECT_EQ(ScreenImageBytes(run.screen()), ScreenImageBytes(before));
}

TEST(WarningsWindow, OpensOnlyForCriticalWarningsAndWarnings) {
  struct Case {
    const char* name;
    std::shared_ptr<AnalysisRun> run;
    bool opens;
  } cases[] = {
      {"no analysis yet", nullptr, false},
      {"one branch, NPSH 8 ft: a caution", UnbuiltBranches(1, 8), false},
      {"one branch, NPSH 30 ft: nothing", UnbuiltBranches(1, 30), false},
      {"a branch never built: a warning", UnbuiltBranches(2, 30), true},
      {"NPSH below 0: critical", UnbuiltBranches(1, -1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessRun run("<Enter>");
    run.p().analysis.lastRun = c.run;
    run.Run([](Program& q) { ShowAnalysisWarnings(q); });
    EXPECT_EQ(run.console->shots.size(), c.opens ? 1u : 0u);
  }
  // The lines: a long message goes on under itself.
  Warning w{WarningLevel::kCaution, "X", 0, 0, 0, std::string(70, 'a') + " " + std::string(20, 'b')};
  EXPECT_EQ(WarningsWindowLines({w}),
            (std::vector<std::string>{"CAUTION   " + std::string(61, 'a'),
                                      std::string(10, ' ') + std::string(9, 'a') + " " +
                                          std::string(20, 'b')}));
}
