// The red error box: its lines by error code, its frame, the key it waits for, and the codes
// that end the program.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "frame/traps.h"
#include "frame_test_support.h"
#include "screen/screen_services.h"

namespace {

// A screen holding only `text` on row 1, to compare texts the way rows are read.
TextScreen Blank(const char* text) {
  TextScreen s;
  PrintAt(s, 1, 1, text);
  return s;
}

struct BoxCase {
  int code;
  const char* line1;
  const char* line2;
  const char* line3;
  bool ends;  // the program ends after the key
};

const BoxCase kBoxes[] = {
    {7, "Out of Memory", "Press any key to exit", "", true},
    {21, "Unprintable Error", "", "", true},
    {27, "OUT OF PAPER", "Load printer and press any", "key to continue", false},
    {5, "You have entered a value which this", "program cannot handle", "Please try again", false},
    {6, "You have entered a value which this", "program cannot handle", "Please try again", false},
    {11, "You have entered a value which this", "program cannot handle", "Please try again", false},
    {24, "PRINTER NOT AVAILABLE", "Make sure the printer is ON-LINE",
     "and has paper correctly loaded", false},
    {25, "PRINTER NOT AVAILABLE", "Make sure the printer is ON-LINE",
     "and has paper correctly loaded", false},
    {57, "PRINTER NOT AVAILABLE", "Make sure the printer is ON-LINE",
     "and has paper correctly loaded", false},
    {68, "PRINTER NOT AVAILABLE", "Make sure the printer is ON-LINE",
     "and has paper correctly loaded", false},
    {71, "DISK NOT READY", "Make sure diskette is properly inserted",
     "and press any key to continue", false},
    {53, "PATH/FILE ERROR", "Make sure the TORVEX files are", "all located within this path",
     false},
    {75, "PATH/FILE ERROR", "Make sure the TORVEX files are", "all located within this path",
     false},
    // The codes without fixed lines of their own: the lines of their nearest cause, or of
    // what they are.
    {76, "PATH/FILE ERROR", "Make sure the TORVEX files are", "all located within this path",
     false},
    {62, "DAMAGED DATA FILE", "A file ends before its data do", "", false},
    {63, "DAMAGED DATA FILE", "A record of a file cannot be read", "", false},
    {58, "FILE ALREADY EXISTS", "A file or directory of that name",
     "is in the way: move it and press a key", false},
    {55, "TOO MANY FILES OPEN", "Close other programs", "and press any key to continue", false},
    {52, "FILE ERROR", "A file of the model is not open", "Press any key to try again", false},
    {99, "ERROR 99", "Error 99", "Press any key to try again", false},
};

// Every code the program raises, from its own checks and from the system's errors: none
// reaches the box without lines.
TEST(ErrorBox, EveryCodeTheProgramRaisesHasItsLines) {
  TempWorkspace ws;
  std::vector<int> codes = {5, 6, 11, 24, 25, 27, 52, 53, 55, 57, 58, 62, 63, 68, 71, 75, 76};
  for (int err : {ENOENT, ENOTDIR, EACCES, EPERM, EROFS, EISDIR, EBUSY, ENOSPC, EDQUOT, EFBIG,
                  EEXIST, ENOTEMPTY, EIO, ENXIO, ENODEV, EMFILE, ENFILE, EINVAL, ELOOP}) {
    const int code = ErrorCodeFromErrno(err);
    if (code != ErrorCode::kOutOfMemory && code != ErrorCode::kUnprintable &&
        code != ErrorCode::kDiskFull)  // these end the program: their boxes are tested above
      codes.push_back(code);
  }
  for (int code : codes) {
    HeadlessRun run("x");
    run.Run([&](Program& p) { ShowErrorScreen(p, TrapError(code, "data/SOME.DAT")); });
    ASSERT_EQ(run.console->shots.size(), 1u) << code;
    EXPECT_NE(RowText(run.console->shots[0], 11, 9, 71), "") << code;
    EXPECT_NE(RowText(run.console->shots[0], 12, 9, 71), "") << code;
  }
}

// A damaged data file is named with what is wrong with it; a file error names its file or
// directory on row 14, below the lines, cut from the left when it is long.
TEST(ErrorBox, DamagedAndMissingFilesAreNamed) {
  TempWorkspace ws;
  struct Case {
    TrapError error;
    const char* line2;
    const char* line3;
    std::string row14;
  } cases[] = {
      {TrapError(63, "data/WATER.DAT: row 12: vapour pressure below 0"), "WATER.DAT",
       "row 12: vapour pressure below 0", ""},
      {TrapError(62, "data/Liquid.Dat"), "Liquid.Dat", "ends before its data do", ""},
      {TrapError(53, "data/SNAMES.DAT"), "Make sure the TORVEX files are",
       "all located within this path", "data/SNAMES.DAT"},
      {TrapError(75, std::string(70, 'd') + "/P1.REC"), "Make sure the TORVEX files are",
       "all located within this path", "..." + std::string(51, 'd') + "/P1.REC"},
  };
  for (const Case& c : cases) {
    HeadlessRun run("x");
    run.Run([&](Program& p) { ShowErrorScreen(p, c.error); });
    ASSERT_EQ(run.console->shots.size(), 1u);
    const TextScreen& box = run.console->shots[0];
    EXPECT_EQ(RowText(box, 12, 9, 71), c.line2) << c.error.what();
    EXPECT_EQ(RowText(box, 13, 9, 71), c.line3) << c.error.what();
    EXPECT_EQ(RowText(box, 14, 9, 71), c.row14) << c.error.what();
    EXPECT_EQ(RowText(box, 10, 9, 71), "") << c.error.what();
  }
}

TEST(ErrorBox, LinesTitleAndFooterByCode) {
  TempWorkspace ws;
  for (const BoxCase& c : kBoxes) {
    HeadlessRun run("x");
    int status = run.Run([&](Program& p) { ShowErrorScreen(p, c.code); });
    EXPECT_EQ(status, c.ends ? 1 : -1) << c.code;
    EXPECT_TRUE(run.AllKeysUsed()) << c.code;
    ASSERT_EQ(run.console->tones.size(), 1u) << c.code;
    EXPECT_EQ(run.console->tones[0], "BEEP");

    ASSERT_EQ(run.console->shots.size(), 1u) << c.code;
    const TextScreen& box = run.console->shots[0];
    // Inside the frame of rows 7 to 17, 65 columns wide from column 8.
    auto inside = [&](int r) { return RowText(box, r, 9, 71); };
    EXPECT_EQ(inside(8), "***   ERROR  ***") << c.code;
    EXPECT_EQ(inside(16), "Press Any Key To Continue") << c.code;
    EXPECT_EQ(inside(11), RowText(Blank(c.line1), 1)) << c.code;
    EXPECT_EQ(inside(12), RowText(Blank(c.line2), 1)) << c.code;
    EXPECT_EQ(inside(13), RowText(Blank(c.line3), 1)) << c.code;
    EXPECT_EQ(inside(10), "") << c.code;
    EXPECT_EQ(inside(14), "") << c.code;
    EXPECT_EQ(CellAt(box, 7, 8).ch, 0xC9) << c.code;  // the frame's top left corner
    EXPECT_EQ(CellAt(box, 17, 72).ch, 0xBC) << c.code;
    if (*c.line1) {
      int col = (81 - static_cast<int>(std::string(c.line1).size() + 1)) / 2;
      EXPECT_EQ(CellAt(box, 11, col).attr, Attribute(Colour::kWhite, Colour::kRed)) << c.code;
    }

    if (c.ends) {
      // Cleared in grey on black.
      EXPECT_EQ(RowText(run.screen(), 11), "") << c.code;
      EXPECT_EQ(CellAt(run.screen(), 11, 40).attr, Attribute(Colour::kGrey, Colour::kBlack));
    } else {
      EXPECT_EQ(run.p().screen.screenTitles[0], "***   ERROR  ***  ");
      EXPECT_EQ(run.p().screen.screenTitles[9], "Press Any Key To Continue");
    }
  }
}

TEST(ErrorBox, DiskFullEndsWithoutAKeyAndLeavesNormalPrint) {
  TempWorkspace ws;
  HeadlessRun run;  // no keys at all: the box must not wait for one
  int status = run.Run([&](Program& p) { ShowErrorScreen(p, 61); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(RowText(run.screen(), 11), "");
  ClosePrinter(run.console->printer);
  EXPECT_EQ(ws.Get("TORVEX.PRN"), "\x12");
}

TEST(ErrorBox, DiskFullNamesTheProjectSupport) {
  TempWorkspace ws;
  HeadlessRun run;
  // Keep the screen as the box leaves it before the end clears it: the pause is the moment
  // the box is shown.
  struct Peek : HeadlessConsole {
    using HeadlessConsole::HeadlessConsole;
    std::string shown;
    void Sleep(double s) override {
      shown = ScreenDump(screen);
      HeadlessConsole::Sleep(s);
    }
  };
  Peek console;
  run.p().console = &console;
  run.Run([&](Program& p) { ShowErrorScreen(p, 61); });
  EXPECT_NE(console.shown.find("DISK FULL"), std::string::npos);
  EXPECT_NE(console.shown.find("TORVEX project support"), std::string::npos);
  run.p().console = run.console.get();
}

TEST(ErrorBox, PathNotFoundFirstMakesTheProjectDirectory) {
  TempWorkspace ws;
  HeadlessRun run("x");
  AssignText(run.p().model.pump.projectNo, "P100");
  AssignText(run.p().model.pump.projectName, "Mill expansion");
  run.Run([&](Program& p) { ShowErrorScreen(p, 76); });
  EXPECT_TRUE(std::filesystem::is_directory("projects/P100"));
  std::string name = "Mill expansion";
  name.resize(25, ' ');
  EXPECT_EQ(ws.Get("PJName"), name + "\r\n");
}

TEST(ErrorBox, EscAndNAtTheBoxReturnToItsKeyWait) {
  TempWorkspace ws;
  HeadlessRun run("<Esc>N");
  int status = run.Run([&](Program& p) { ShowErrorScreen(p, 53); });
  EXPECT_EQ(status, -1);  // back to the trap, as after any other key
  EXPECT_TRUE(run.AllKeysUsed());
}

}  // namespace
