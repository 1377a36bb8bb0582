// The traps: which errors each one repairs, shows or ignores, and how often the failed step is
// tried again.
#include "frame/traps.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "frame_test_support.h"
#include "screen/screen_services.h"

namespace {

// A step that fails with `code` the first `failures` times it runs.
struct FailingStep {
  int code;
  int failures;
  // Counts the calls that throw as well as the one that goes through, so a step that is repeated
  // until it succeeds ends with runs equal to failures + 1.
  int runs = 0;
  void operator()() {
    if (++runs <= failures) throw TrapError(code, "test step");
  }
};

TEST(Traps, IgnoringTrapGoesOnWithTheNextStep) {
  HeadlessRun run;
  // Five failures are more than the single run expected, so a trap that tried again would show up
  // as a higher count.
  FailingStep step{53, 5};
  RunTrapped(run.p(), Trap::kIgnoring, [&] { step(); });
  EXPECT_EQ(step.runs, 1);
  EXPECT_TRUE(run.console->shots.empty());
}

TEST(Traps, StartUpTrapShowsTheBoxRestoresTheScreenAndTriesAgain) {
  TempWorkspace ws;
  HeadlessRun run("ab");
  TextScreen& s = run.screen();
  PrintAt(s, 3, 5, "a screen worth keeping");
  // A mark in column 80 with an attribute of its own lets the cell comparison catch lost
  // attributes as well as lost characters.
  CellAt(s, 24, 80) = Cell{'#', 0x9E};
  Locate(s, 14, 33);
  s.cursorVisible = true;
  TextScreen before = s;
  // Runs 1 and 2 throw and run 3 goes through, which gives the three runs and two boxes expected
  // below.
  FailingStep step{53, 2};
  RunTrapped(run.p(), Trap::kStartUp, [&] { step(); });
  EXPECT_EQ(step.runs, 3);
  ASSERT_EQ(run.console->shots.size(), 2u);  // one box and one key per failure
  EXPECT_EQ(RowText(run.console->shots[1], 11, 9, 71), "PATH/FILE ERROR");
  for (size_t i = 0; i < s.cells.size(); ++i) {
    ASSERT_EQ(s.cells[i].ch, before.cells[i].ch) << i;
    ASSERT_EQ(s.cells[i].attr, before.cells[i].attr) << i;
  }
  EXPECT_EQ(s.row, 14);
  EXPECT_EQ(s.col, 33);
  EXPECT_TRUE(s.cursorVisible);
  EXPECT_TRUE(ws.Exists("SCR.BSV"));
}

TEST(Traps, TitleAnimationTrapShowsTheBoxThenGoesOn) {
  HeadlessRun run("x");
  FailingStep step{57, 5};
  RunTrapped(run.p(), Trap::kTitleAnimation, [&] { step(); });
  EXPECT_EQ(step.runs, 1);
  ASSERT_EQ(run.console->shots.size(), 1u);
  EXPECT_EQ(RowText(run.console->shots[0], 11, 9, 71), "PRINTER NOT AVAILABLE");
}

TEST(Traps, InnerTrapHandlesFirst) {
  HeadlessRun run;
  // outer never throws, having no failures. Code 53 is one the start-up trap answers with a box
  // and another try, so an error that reached the outer trap would leave a shot and run outer
  // twice.
  FailingStep outer{0, 0}, inner{53, 1};
  RunTrapped(run.p(), Trap::kStartUp, [&] {
    outer();
    RunTrapped(run.p(), Trap::kIgnoring, [&] { inner(); });
  });
  EXPECT_EQ(outer.runs, 1);
  EXPECT_EQ(inner.runs, 1);
  EXPECT_TRUE(run.console->shots.empty());
}

TEST(Traps, ReportTrapMakesAMissingProjectDirectoryAndTriesAgain) {
  TempWorkspace ws;
  HeadlessRun run;
  // Blanks on both sides of the number must not reach the path: the directory expected is
  // projects/100.
  AssignText(run.p().model.pump.projectNo, " 100    ");
  AssignText(run.p().model.pump.projectName, "Bleach plant");
  FailingStep step{76, 1};
  RunTrapped(run.p(), Trap::kReportSave, [&] {
    step();
    // Reached only on the second run, because the first leaves the lambda at the throw; the
    // directory must therefore exist before the step is tried again.
    EXPECT_TRUE(std::filesystem::is_directory("projects/100"));
  });
  EXPECT_EQ(step.runs, 2);
  EXPECT_TRUE(run.console->shots.empty());  // repaired without a box
  std::string name = "Bleach plant";
  // The 12 characters of the name are filled with 13 blanks to the 25 that stand before the line
  // end in PJNAME.DB.
  name.resize(25, ' ');
  EXPECT_EQ(ws.Get("projects/100/PJNAME.DB"), name + "\r\n");
}

TEST(Traps, ReportTrapShowsTheBoxWhenTheDirectoryCannotBeMade) {
  TempWorkspace ws;
  HeadlessRun run("x");
  run.p().config.projectPath = "no/such/root/";
  AssignText(run.p().model.pump.projectNo, "100");
  // Fails once only, so the second run succeeds although the directory is still missing; a lasting
  // failure would ask for more keys than the one given.
  FailingStep step{76, 1};
  RunTrapped(run.p(), Trap::kReportSave, [&] { step(); });
  EXPECT_EQ(step.runs, 2);
  EXPECT_EQ(run.console->shots.size(), 1u);  // the engineer sees it and may leave with Esc
}

TEST(Traps, ReportTrapClosesAllFilesWhenAFileIsAlreadyOpen) {
  TempWorkspace ws;
  HeadlessRun run;
  OpenRecordFile(run.p().model.segmentFile, "NEWPUMP.REC", 159);
  OpenRecordFile(run.p().model.branchFile, "NEWPUMP.BRN", 22);
  // The step does not touch the two files, so finding them closed afterwards shows the trap's own
  // work.
  FailingStep step{55, 1};
  RunTrapped(run.p(), Trap::kReportSave, [&] { step(); });
  EXPECT_EQ(step.runs, 2);
  EXPECT_FALSE(IsOpen(run.p().model.segmentFile));
  EXPECT_FALSE(IsOpen(run.p().model.branchFile));
}

TEST(Traps, ReportTrapSettlesANameClashThenTriesAgain) {
  TempWorkspace ws;
  std::filesystem::create_directories("projects/100");
  ws.Put("projects/100/P1.REC", "stored");
  ws.Put("projects/100/P1.DB", "stored");
  HeadlessRun run("y<Enter>");
  AssignText(run.p().model.pump.projectNo, "100");
  run.p().projects.currentPumpNo = "P1";
  FailingStep step{58, 1};
  RunTrapped(run.p(), Trap::kReportSave, [&] { step(); });
  EXPECT_EQ(step.runs, 2);
  EXPECT_TRUE(run.AllKeysUsed());
  EXPECT_NE(ScreenRowUtf8(run.console->shots[0], 21).find("File Already Exists - Overwrite (Y/N)?"),
            std::string::npos);
  EXPECT_FALSE(ws.Exists("projects/100/P1.REC"));  // overwritten on Y
  EXPECT_FALSE(ws.Exists("projects/100/P1.DB"));
}

TEST(Traps, ReportTrapShowsOtherErrorsOverTheSavedScreen) {
  TempWorkspace ws;
  HeadlessRun run("x");
  PrintAt(run.screen(), 21, 10, "Printing report 2");
  FailingStep step{27, 1};
  RunTrapped(run.p(), Trap::kReportSave, [&] { step(); });
  EXPECT_EQ(step.runs, 2);
  EXPECT_EQ(RowText(run.console->shots[0], 11, 9, 71), "OUT OF PAPER");
  EXPECT_EQ(RowText(run.screen(), 21), "Printing report 2");
}

TEST(Traps, ProjectTrapMakesTheProjectOrSaysTheFileExists) {
  TempWorkspace ws;
  HeadlessRun run("x");
  AssignText(run.p().model.pump.projectNo, "PRJ1A");
  AssignText(run.p().model.pump.projectName, "Digester");
  FailingStep missing{53, 1};
  RunTrapped(run.p(), Trap::kProject, [&] { missing(); });
  EXPECT_EQ(missing.runs, 2);
  EXPECT_TRUE(ws.Exists("projects/PRJ1A/PJNAME.DB"));
  EXPECT_TRUE(run.console->shots.empty());

  // The message for an existing file is expected where the cursor stands, at row 20 from column 5.
  Locate(run.screen(), 20, 5);
  FailingStep exists{58, 1};
  RunTrapped(run.p(), Trap::kProject, [&] { exists(); });
  EXPECT_EQ(exists.runs, 2);
  EXPECT_EQ(RowText(run.screen(), 20, 5, 30), "File Already Exists...");

  // The project is there now: another missing file is shown, not repaired in silence.
  FailingStep other{53, 1};
  RunTrapped(run.p(), Trap::kProject, [&] { other(); });
  EXPECT_EQ(other.runs, 2);
  // Counts over all three traps: the repaired directory and the existing file left no shot, so
  // this one belongs to the last step and took the only key.
  EXPECT_EQ(run.console->shots.size(), 1u);
}

TEST(Traps, UserCoefficientTrapCreatesTheFileEmpty) {
  TempWorkspace ws;
  HeadlessRun run;
  ASSERT_FALSE(ws.Exists("data/USRDUFFY.DAT"));
  FailingStep step{53, 1};
  RunTrapped(run.p(), Trap::kUserCoefficient, [&] { step(); });
  EXPECT_EQ(step.runs, 2);
  EXPECT_TRUE(ws.Exists("data/USRDUFFY.DAT"));
  EXPECT_EQ(ws.Get("data/USRDUFFY.DAT"), "");
}

TEST(Traps, FatalCodesEndTheRunThroughTheTrap) {
  TempWorkspace ws;
  HeadlessRun run("x");
  // A second try would succeed and make two runs, so a count of one proves that the step was not
  // repeated.
  FailingStep step{7, 1};
  int status = run.Run([&](Program& p) { RunTrapped(p, Trap::kStartUp, [&] { step(); }); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(step.runs, 1);
}

}  // namespace
