// The main flow: texts set at start-up, stale working files, the manual question, the start-up
// trap around the reference data, and the suction conditions.
#include "frame/main_flow.h"

#include <gtest/gtest.h>

#include "analysis/pump_sizing.h"
#include "base/files.h"
#include "frame/traps.h"
#include "frame_test_support.h"
#include "hydraulics/stock_selection.h"
#include "model/records.h"
#include "reports/report_driver.h"
#include "screen/screen_services.h"

namespace {

// The lines of a text file as the printer gets them: each ended by CR LF.
std::string AsPrinted(const std::string& text) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out += line + "\r\n";
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return out;
}

TEST(MainFlow, ScreenTextsOfTheProgram) {
  Program p;
  SetScreenTexts(p);
  EXPECT_EQ(p.screen.panelLabels[1], "Fluid     :  ");
  EXPECT_EQ(p.screen.panelLabels[3], " ");
  EXPECT_EQ(p.screen.panelLabels[12], "New Node El:         ft    in   /16");
  EXPECT_EQ(p.screen.screenTitles[4], "Enter Your Selection :");
  EXPECT_EQ(p.screen.screenTitles[5], "");
  EXPECT_EQ(p.screen.screenTitles[7], " P U M P   S E L E C T I O N ");
  EXPECT_EQ(p.screen.screenTitles[8], " T O R V E X   M A I N    M E N U ");
  EXPECT_EQ(p.screen.screenTitles[9], "");  // until the first error box
}

TEST(MainFlow, StaleWorkingFilesGoBeforeTheDataIsLoaded) {
  TempWorkspace ws;
  ws.Put("projects/NEWPUMP.REC", "old");
  ws.Put("projects/newpump.dat", "old");
  ws.Put("NEWPUMP.BRN", "old");
  ws.Put("data/NEWPUMP.DB", "old");
  // A data directory without its files: start-up stops at the first box, after the deletion.
  ws.WriteConfig("nodata/", "projects/");
  HeadlessRun run;
  EXPECT_EQ(run.Run(RunTorvex), -3);
  EXPECT_FALSE(ws.Exists("projects/NEWPUMP.REC"));
  EXPECT_FALSE(ws.Exists("projects/newpump.dat"));
  EXPECT_FALSE(ws.Exists("NEWPUMP.BRN"));  // the current directory's too
  EXPECT_TRUE(ws.Exists("data/NEWPUMP.DB"));
}

TEST(MainFlow, StaleWorkingFilesWithTheProjectsHere) {
  TempWorkspace ws;
  ws.Put("NEWPUMP.REC", "old");
  ws.WriteConfig("nodata/", "");
  HeadlessRun run;
  run.Run(RunTorvex);
  EXPECT_FALSE(ws.Exists("NEWPUMP.REC"));
}

TEST(MainFlow, MissingConfigurationEndsWithTheErrorNamed) {
  TempWorkspace ws;
  std::filesystem::remove("TORVEX.CFG");
  HeadlessRun run;
  try {
    RunTorvex(run.p());
    FAIL() << "the run went on without its configuration";
  } catch (const TrapError& e) {
    EXPECT_EQ(e.code, 53);
    EXPECT_NE(std::string(e.what()).find("TORVEX.CFG"), std::string::npos);
  }
}

TEST(MainFlow, WrongDataPathShowsTheBoxAfterEveryKeyUntilEscAndY) {
  // A missing file, and a missing data directory: both are path or file errors, and the box
  // names the file that was looked for.
  struct Case {
    const char* dataPath;
    const char* line1;
  } cases[] = {{"empty/", "PATH/FILE ERROR"}, {"nowhere/", "PATH/FILE ERROR"}};
  for (const Case& c : cases) {
    TempWorkspace ws;
    std::filesystem::create_directories("empty");
    ws.WriteConfig(c.dataPath, "projects/");
    HeadlessRun run("abc<Esc>Y");
    EXPECT_EQ(run.Run(RunTorvex), 0) << c.dataPath;
    EXPECT_TRUE(run.AllKeysUsed());
    ASSERT_EQ(run.console->shots.size(), 5u) << c.dataPath;
    for (int i = 0; i < 4; ++i) {
      const TextScreen& s = run.console->shots[static_cast<size_t>(i)];
      EXPECT_EQ(RowText(s, 8, 9, 71), "***   ERROR  ***") << c.dataPath << i;
      EXPECT_EQ(RowText(s, 11, 9, 71), c.line1) << c.dataPath << i;
      EXPECT_EQ(RowText(s, 14, 9, 71), std::string(c.dataPath) + "NEWKFACT.DAT") << c.dataPath;
    }
    EXPECT_NE(ScreenRowUtf8(run.console->shots[4], 12).find("EXIT to DOS"), std::string::npos);
  }
}

TEST(MainFlow, ManualIsPrintedOnAnAnswerBeginningWithY) {
  struct Case {
    const char* keys;
    bool prints;
  } cases[] = {
      {"y<Enter>", true}, {"Y<Enter>", true}, {"yn", true},        {"n<Enter>", false},
      {"<Enter>", false}, {" y", false},      {"q<Enter>", false},
  };
  for (const Case& c : cases) {
    TempWorkspace ws;
    std::string manual = ws.Get("README.ASC");
    ASSERT_FALSE(manual.empty());
    {
      HeadlessRun run(c.keys);
      EXPECT_EQ(run.Run(AskForManual), -1) << c.keys;
      EXPECT_TRUE(run.AllKeysUsed()) << c.keys;
      const TextScreen& s = run.console->shots[0];
      EXPECT_EQ(RowText(s, 10, 9, 59), "Do you wish to print the manual (Y/N)?") << c.keys;
      EXPECT_EQ(RowText(s, 3, 9, 71), "***  T O R V E X  ***") << c.keys;
      if (c.prints) {
        EXPECT_EQ(RowText(run.screen(), 12, 9, 71), "Now printing the Manual");
      }
    }
    if (c.prints) {
      EXPECT_EQ(ws.Get("TORVEX.PRN"), AsPrinted(manual)) << c.keys;
    } else {
      EXPECT_FALSE(ws.Exists("TORVEX.PRN")) << c.keys;
    }
  }
}

TEST(MainFlow, MissingManualShowsTheBoxAndTriesAgain) {
  TempWorkspace ws;
  std::string manual = ws.Get("README.ASC");
  std::filesystem::rename("README.ASC", "manual.txt");
  // After the first box the manual is back in place: the second attempt prints it.
  struct Restore : SnapshotConsole {
    using SnapshotConsole::SnapshotConsole;
    KeyPress WaitKey() override {
      if (std::filesystem::exists("manual.txt")) {
        if (RowText(screen, 11, 9, 71) == "PATH/FILE ERROR")
          std::filesystem::rename("manual.txt", "README.ASC");
      }
      return SnapshotConsole::WaitKey();
    }
  };
  std::vector<KeyPress> keys;
  KeyScriptError error;
  ParseKeyScript("y<Enter>x", keys, error);
  Restore console(keys);
  console.printer.path = "TORVEX.PRN";
  Program p;
  p.console = &console;
  AskForManual(p);
  ClosePrinter(console.printer);
  EXPECT_EQ(console.nextKey, keys.size());
  EXPECT_EQ(ws.Get("TORVEX.PRN"), AsPrinted(manual));
}

// From the manual question to the initial direction: the title, the welcome pages, the
// disclaimer, the menu, specification 1, water, the building help, no suction pressure, the
// levels 10 ft 6 in 8/16 and 2 ft, 500 gpm at 60 F in 6 inch pipe at elevation 0, flowing east.
const char kToTheBuilder[] =
    "n<Enter> abc1<Enter>1<Enter>y<Enter>1<Enter>xn<Enter>10<Enter>6<Enter>8<Enter>"
    "2<Enter><Enter><Enter>y<Enter>500<Enter>60<Enter>6<Enter>0<Enter><Enter><Enter>e<Enter>";

TEST(MainFlow, StartUpOpensTheFirstSegmentAndStartsTheBuilder) {
  TempWorkspace ws;
  HeadlessRun run(std::string(kToTheBuilder) + "12<Enter>");
  EXPECT_EQ(run.Run(RunTorvex), -3);  // the builder waits for the next key
  EXPECT_TRUE(run.AllKeysUsed());
  auto& shots = run.console->shots;
  ASSERT_GE(shots.size(), 7u);
  EXPECT_EQ(RowText(shots[2], 3, 2, 78), "** Welcome to TORVEX **");
  EXPECT_EQ(RowText(shots[3], 3, 2, 78), "** Welcome To TORVEX **");
  EXPECT_EQ(RowText(shots[5], 6, 22, 58), "T O R V E X   M A I N    M E N U");

  Program& p = run.p();
  SystemModel& m = p.model;
  EXPECT_EQ(p.ref.fittingTable[20].name.substr(0, 3), "End");
  EXPECT_GT(p.ref.waterTable[333].temperatureF, 700);
  EXPECT_EQ(m.segmentFileName, "NEWPUMP.Rec");
  EXPECT_EQ(m.currentBranch, 1);
  EXPECT_EQ(m.branchCount, 1);
  EXPECT_EQ(m.current.specNo, 1);
  EXPECT_EQ(m.current.fluidNo, 1);
  EXPECT_EQ(m.current.fromNode, 1);
  EXPECT_EQ(m.current.toNode, 2);
  EXPECT_EQ(FieldText(m.current.startDirection), "E   ");
  EXPECT_EQ(m.branchPaths[1], "|1|");
  EXPECT_EQ(std::string(m.listing[1].data() + 31, 4), "E   ");
  EXPECT_NE(ScreenChars(run.screen(), 7, 3, 30).find("12 ft. of pipe"), std::string::npos);
  EXPECT_EQ(p.runResults, &ResultsAndReports);
  EXPECT_EQ(p.selectTappiStock, &SelectTappiStock);

  // On disk: branch record 1 with the suction conditions, segment 1, the counters.
  ClosePrinter(run.console->printer);
  CloseRecordFile(m.segmentFile);
  CloseRecordFile(m.branchFile);
  BranchRecord branch = UnpackBranch(ws.Get("NEWPUMP.BRN"));
  EXPECT_EQ(branch.suctionPressurePsig, 0);
  EXPECT_EQ(branch.suctionLevelMax, 2024);
  EXPECT_EQ(branch.suctionLevelMin, 384);
  SegmentRecord seg = UnpackSegment(ws.Get("NEWPUMP.Rec").substr(0, 159));
  EXPECT_EQ(TrimmedText(seg.description), "/12/");
  EXPECT_EQ(FieldText(seg.startDirection), "E   ");
  EXPECT_EQ(seg.flowGpm, 500);
  EXPECT_EQ(seg.pipeLengthFt, 12);
  PumpRecord pump = UnpackPump(ws.Get("NEWPUMP.DB"));
  EXPECT_EQ(pump.lastSegmentNo, 1);
  EXPECT_EQ(pump.lastNodeNo, 2);
}

// The initial direction is asked after the first point whatever an earlier direction entry
// left in the model: the main flow clears the flag before the first point's data.
TEST(MainFlow, TheInitialDirectionIsAskedAfterTheFirstPointAlways) {
  TempWorkspace ws;
  HeadlessRun run(std::string(kToTheBuilder) + "12<Enter>");
  run.p().model.directionAccepted = true;
  EXPECT_EQ(run.Run(RunTorvex), -3);
  EXPECT_TRUE(run.AllKeysUsed());
  EXPECT_EQ(FieldText(run.p().model.current.startDirection), "E   ");
}

TEST(MainFlow, LeavingWhileBuildingKeepsTheWorkingFiles) {
  TempWorkspace ws;
  HeadlessRun run(std::string(kToTheBuilder) + "<Esc>Y");
  EXPECT_EQ(run.Run(RunTorvex), 0);
  EXPECT_TRUE(ws.Exists("NEWPUMP.Rec"));
  EXPECT_TRUE(ws.Exists("NEWPUMP.BRN"));
  EXPECT_TRUE(ws.Exists("NEWPUMP.DB"));
}

TEST(MainFlow, AStoredPumpIsLoadedAndBuiltOn) {
  TempWorkspace ws;
  {
    HeadlessRun first(std::string(kToTheBuilder) + "12<Enter><Esc>Y");
    ASSERT_EQ(first.Run(RunTorvex), 0);
    CloseRecordFile(first.p().model.segmentFile);
    CloseRecordFile(first.p().model.branchFile);
  }
  // The working files stored as pump P1 of project 100.
  std::filesystem::create_directories("projects/100");
  ws.Put("projects/100/PJNAME.DB", "Mill                     \r\n");
  ws.Put("projects/100/P1.REC", ws.Get("NEWPUMP.Rec"));
  ws.Put("projects/100/P1.BRN", ws.Get("NEWPUMP.BRN"));
  ws.Put("projects/100/P1.DAT", "|1|\r\n");
  ws.Put("projects/100/P1.DB", ws.Get("NEWPUMP.DB"));

  // Choice 2, the first pump of the list, then the builder waits for a key.
  HeadlessRun run("n<Enter> abc2<Enter><Enter>");
  EXPECT_EQ(run.Run(RunTorvex), -3);
  EXPECT_TRUE(run.AllKeysUsed());
  const SystemModel& m = run.p().model;
  EXPECT_EQ(m.segmentFileName, "data/NEWPUMP.Rec");
  EXPECT_EQ(m.branchPaths[1], "|1|");
  EXPECT_EQ(m.branch.suctionLevelMax, 2024);  // the stored suction conditions stay
  EXPECT_EQ(FieldText(m.current.startDirection), "E   ");
  EXPECT_NE(ScreenChars(run.screen(), 7, 3, 30).find("12 ft. of pipe"), std::string::npos);
}

// Keys of the two suction levels in whole feet, confirmed.
std::string Levels(int maxFeet, int minFeet) {
  return std::to_string(maxFeet) + "<Enter><Enter><Enter>" + std::to_string(minFeet) +
         "<Enter><Enter><Enter>y<Enter>";
}

TEST(MainFlow, SuctionQuestionTakesYOrNInEitherCase) {
  struct Case {
    std::string keys;
    bool complete;
    float pressure;
  } cases[] = {
      {"n<Enter>" + Levels(0, 0), true, 0},
      {"N<Enter>" + Levels(0, 0), true, 0},
      {"y<Enter>12.5<Enter>" + Levels(0, 0), true, 12.5f},
      {"Y<Enter>-3<Enter>" + Levels(0, 0), true, -3},  // a negative pressure is accepted
      {"<Enter>", false, 0},
      {"x<Enter>", false, 0},
      {"y<Enter><Enter>", false, 0},  // an empty pressure counts as zero: asked again
      {"y<Enter>0<Enter>", false, 0},
      {"y<Enter>0<Enter>7<Enter>" + Levels(0, 0), true, 7},
      // A pressure that no single can hold would be an infinity in the branch record.
      {"y<Enter>1e39<Enter>", false, 0},
      {"y<Enter>1e39<Enter>2<Enter>" + Levels(0, 0), true, 2},
  };
  for (const Case& c : cases) {
    HeadlessRun run(c.keys);
    int status = run.Run(EnterSuctionConditions);
    EXPECT_EQ(status, c.complete ? -1 : -3) << c.keys;
    EXPECT_EQ(run.p().model.branch.suctionPressurePsig, c.pressure) << c.keys;
    const TextScreen& s = run.console->shots[0];
    EXPECT_EQ(ScreenChars(s, 18, 12, 17), "Is SUCTION SYSTEM");
    EXPECT_EQ(ScreenChars(s, 19, 11, 20), "pressurized   (Y/N)?");
    if (c.pressure != 0) {
      const TextScreen& atPressure = run.console->shots[2];
      EXPECT_EQ(ScreenChars(atPressure, 21, 6, 30), "Enter Suction System PRESSURE ");
      EXPECT_EQ(ScreenChars(atPressure, 22, 12, 10), "in PSIG : ");
    }
  }
}

TEST(MainFlow, SuctionLevelsAskedAgainWhileTheMaximumIsBelowTheMinimum) {
  HeadlessRun run("n<Enter>" + Levels(5, 9) + Levels(9, 9));
  EXPECT_EQ(run.Run(EnterSuctionConditions), -1);
  EXPECT_TRUE(run.AllKeysUsed());
  EXPECT_EQ(run.p().model.branch.suctionLevelMax, 9 * 192);  // equal levels are accepted
  EXPECT_EQ(run.p().model.branch.suctionLevelMin, 9 * 192);

  HeadlessRun lower("n<Enter>" + Levels(12, -3));
  EXPECT_EQ(lower.Run(EnterSuctionConditions), -1);
  EXPECT_EQ(lower.p().model.branch.suctionLevelMax, 12 * 192);
  EXPECT_EQ(lower.p().model.branch.suctionLevelMin, -3 * 192);
}

}  // namespace
