/*
 * Feeds scripted keys to ReadKey and checks what it leaves in p.screen, p.config.soundOn and the
 * cells of the headless screen. The tests load a script with Keys, and ReadKey then takes keys
 * from it, moving console.nextKey on. F2 and Esc are handled inside ReadKey: F2 switches the sound
 * and ends the wait, while Esc opens the exit question, which holds the call until Y or N. A
 * script that runs out there raises KeysExhausted, which lets a test inspect the open question.
 * Pause is measured on console.clock.
 */
#include "base/errors.h"
#include "base/files.h"
#include "screen/screen_services.h"
#include "screen_test_support.h"

class KeysTest : public ScreenTest {};

TEST_F(KeysTest, KeyStateOfPlainAndExtendedKeys) {
  Keys("a<Enter><F9><Del>+");
  ReadKey(p);
  EXPECT_EQ(p.screen.typedText, "a");
  EXPECT_EQ(p.screen.keyText, "A");
  EXPECT_EQ(p.screen.lastKey, 'A');
  ReadKey(p);
  EXPECT_EQ(p.screen.lastKey, Key::kEnter);
  ReadKey(p);
  // The explicit length keeps the leading zero byte; built from the bare literal, the string would
  // be empty.
  EXPECT_EQ(p.screen.keyText, std::string("\0C", 2));
  EXPECT_EQ(p.screen.lastKey, Key::kF9);
  ReadKey(p);
  EXPECT_EQ(p.screen.lastKey, Key::kDel);
  ReadKey(p);
  EXPECT_EQ(p.screen.lastKey, Key::kPlus);
}

TEST_F(KeysTest, F2TwiceReturnsTheSoundAndLabelsIt) {
  for (int start : {0, -1}) {
    SCOPED_TRACE(start);
    // The label, the background and the caller's colours all differ, so a colour that leaks from
    // one to another shows up below.
    ClearScreen(p, Colour::kWhite, Colour::kBlue);
    SetColour(p, Colour::kYellow, Colour::kBlack);
    Locate(S(), 7, 12);
    p.config.soundOn = start;
    Keys("<F2><F2>");
    ReadKey(p);  // each F2 ends a plain key wait
    EXPECT_EQ(p.screen.lastKey, Key::kF2);
    EXPECT_EQ(p.config.soundOn, start ? 0 : -1);
    // Both labels fill 18 cells, so the shorter ON text also wipes the last letter of OFF.
    EXPECT_EQ(Text(25, 29, 18), start ? "F2 - Sound ON     " : "F2 - Sound OFF    ");
    ReadKey(p);
    EXPECT_EQ(p.config.soundOn, start);
    EXPECT_EQ(Text(25, 29, 18), start ? "F2 - Sound OFF    " : "F2 - Sound ON     ");
    EXPECT_EQ(Attr(25, 29), Attribute(Colour::kLightCyan, Colour::kBlue));
    EXPECT_EQ(Attr(25, 46), Attribute(Colour::kLightCyan, Colour::kBlue));
    // The label covers columns 29 to 46 (29 + 18 - 1); column 47 must keep the colours of the
    // clear.
    EXPECT_EQ(Attr(25, 47), Attribute(Colour::kWhite, Colour::kBlue));
    // The caller's colours and cursor stay.
    EXPECT_EQ(S().fg, Colour::kYellow);
    EXPECT_EQ(S().row, 7);
    EXPECT_EQ(S().col, 12);
  }
}

TEST_F(KeysTest, TheExitBoxAndItsShadow) {
  p.config.soundOn = 0;
  DrawWorkScreen(p);
  Keys("<Esc>");
  EXPECT_THROW(ReadKey(p), KeysExhausted);  // the question waits for its answer
  ASSERT_EQ(console.tones.size(), 1u);
  EXPECT_EQ(console.tones[0], "o5 l 64 t255 abc ") << "the chirp plays with the sound off";
  const uint8_t box = Attribute(Colour::kGrey, Colour::kBlack);
  EXPECT_EQ(Text(10, 25, 31), "╔═════════════════════════════╗");
  for (int r = 11; r <= 13; ++r) {
    EXPECT_EQ(Ch(r, 25), 0xBA);
    EXPECT_EQ(Ch(r, 55), 0xBA);
    EXPECT_EQ(Attr(r, 55), box);
  }
  EXPECT_EQ(Text(11, 26, 29), std::string(29, ' '));
  EXPECT_EQ(Text(14, 25, 31), "╚═════════════════════════════╝");
  EXPECT_EQ(Attr(10, 25), box);
  const uint8_t shadow = Attribute(Colour::kBlack, Colour::kBlack);
  // The side shadow is three columns wide, 56 to 58, and starts one row below the top of the box.
  for (int r = 11; r <= 14; ++r) {
    EXPECT_EQ(Text(r, 56, 3), "███");
    EXPECT_EQ(Attr(r, 58), shadow);
    EXPECT_NE(Ch(r, 59), 0xDB);
  }
  // The lower shadow starts four columns right of the box's left edge and ends level with the side
  // shadow.
  for (int c = 29; c <= 58; ++c) {
    EXPECT_EQ(Ch(15, c), 0xDC) << c;
    EXPECT_EQ(Attr(15, c), shadow);
  }
  EXPECT_NE(Ch(15, 28), 0xDC);
  EXPECT_NE(Ch(15, 59), 0xDC);
  EXPECT_EQ(Text(12, 30, 19), "EXIT to DOS (Y/N) ?");
  EXPECT_EQ(Attr(12, 30), Attribute(Colour::kLightCyan, Colour::kBlack));
  EXPECT_EQ(Ch(12, 50), 22);
  EXPECT_EQ(Attr(12, 50), Attribute(Colour::kLightCyan + Colour::kBlink, Colour::kBlack));
}

TEST_F(KeysTest, EscThenNRestoresScreenAndCursorExactly) {
  DrawWorkScreen(p);
  SetColour(p, Colour::kWhite, Colour::kRed);
  PrintAt(p, 12, 30, "something under the box");
  Locate(S(), 18, 33);
  ShowCursor(p);
  // A copy by value, since S() refers to the live screen that ReadKey draws on.
  const TextScreen before = S();
  p.screen.fieldResult = "old";
  // One ReadKey call takes all five keys, because only the N settles the question.
  Keys("<Esc>xq<Esc>N");
  ReadKey(p);
  EXPECT_EQ(ScreenImageBytes(S()), ScreenImageBytes(before));
  EXPECT_EQ(S().row, 18);
  EXPECT_EQ(S().col, 33);
  EXPECT_TRUE(S().cursorVisible);
  EXPECT_EQ(S().fg, Colour::kWhite);
  EXPECT_EQ(S().bg, Colour::kRed);
  // After N the caller gets an empty key, so neither Esc nor N can be taken for input.
  EXPECT_EQ(p.screen.lastKey, 0);
  EXPECT_EQ(p.screen.keyText, "");
  EXPECT_EQ(p.screen.typedText, "");
  EXPECT_EQ(p.screen.fieldResult, "");
  EXPECT_EQ(console.nextKey, 5u) << "x, q and Esc were ignored at the question";
}

// A help page or a selection window is shown over a copy of the work screen in the scratch
// image; staying after Esc at its key wait must not put the help page into that copy, or the
// work screen would never come back.
TEST_F(KeysTest, TheExitQuestionLeavesTheScratchCopyOfTheWorkScreen) {
  DrawWorkScreen(p);
  PrintAt(p, 5, 3, "the model listing");
  SaveWorkScreen(p);
  const std::string saved = ReadWholeFile("SCR.BSV");
  DrawFrame(p, 0, 9, 2, 20, 65);  // the help page
  PrintAt(p, 10, 20, "component keys");
  const std::string help = ScreenImageBytes(S());
  Keys("<Esc>N");
  ReadKey(p);
  // Comparing inside EXPECT_TRUE keeps a failure from printing both binary images.
  EXPECT_TRUE(ScreenImageBytes(S()) == help) << "the help page is back after the question";
  EXPECT_TRUE(ReadWholeFile("SCR.BSV") == saved) << "the work screen is still the scratch copy";
  ShowImage(p, "SCR.BSV");
  EXPECT_EQ(Text(5, 3, 17), "the model listing");
}

TEST_F(KeysTest, AnOtherKeyIsShownInTheAnswerCell) {
  Keys("<Esc>q");
  EXPECT_THROW(ReadKey(p), KeysExhausted);
  EXPECT_EQ(Ch(12, 50), 'Q');
  EXPECT_EQ(Attr(12, 50), Attribute(Colour::kLightCyan + Colour::kBlink, Colour::kBlack));
}

TEST_F(KeysTest, F2AtTheQuestionKeepsTheLabelTrue) {
  DrawWorkScreen(p);
  p.config.soundOn = -1;
  // F2 is obeyed while the question is open, and N then closes it, all within one ReadKey.
  Keys("<Esc><F2>N");
  ReadKey(p);
  EXPECT_EQ(p.config.soundOn, 0);
  EXPECT_EQ(Text(25, 29, 18), "F2 - Sound ON     ");
}

TEST_F(KeysTest, EscThenYEndsTheProgram) {
  DrawWorkScreen(p);
  double start = console.clock;
  Keys("<Esc>y");
  try {
    ReadKey(p);
    // ReadKey must leave by throwing ProgramEnd; a normal return fails the test here.
    FAIL() << "the program goes on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_GE(console.clock - start, 1.0) << "a pause of one second first";
  EXPECT_EQ(Attr(1, 1), Attribute(Colour::kGrey, Colour::kBlack));
}

TEST_F(KeysTest, PauseRunsItsTimeAlsoAcrossMidnight) {
  // The clock counts seconds of the day and wraps at 86400: 86399.5 + 2 = 86401.5, which reads
  // 1.5.
  console.clock = 86399.5;
  Pause(p, 2);
  EXPECT_NEAR(console.clock, 1.5, 1e-9);
  console.clock = 100;
  Pause(p, 0.25);
  EXPECT_NEAR(console.clock, 100.25, 1e-9);
  // Zero and negative times return at once and leave the clock alone.
  Pause(p, 0);
  Pause(p, -3);
  EXPECT_NEAR(console.clock, 100.25, 1e-9);
}
