/*
 * Checks the work screen cell by cell: its frame, coloured panels, two prompt areas and key bar,
 * and then the calls that write on it. DrawWorkScreen comes first in the tests, since the later
 * calls are judged by what they change and what they leave of that drawing. The F2 label depends
 * on p.config.soundOn, so the setting is made before drawing wherever the label is checked.
 * SaveWorkScreen and ShowImage are tied together through the scratch image on disk.
 */
#include <filesystem>

#include "screen/screen_services.h"
#include "screen_test_support.h"

class WorkScreenTest : public ScreenTest {};

TEST_F(WorkScreenTest, LinesPanelsAndKeyBar) {
  p.config.soundOn = -1;
  DrawWorkScreen(p);
  const uint8_t grey = Attribute(Colour::kGrey, Colour::kBlack);
  // The frame is 79 columns wide, so column 80 stays blank in each row.
  EXPECT_EQ(Text(1, 1, 80),
            "╔═════╦══════════════════════╦═══════════════════╦══════════════════════╦═════╗ ");
  EXPECT_EQ(Text(2, 1, 80),
            "║     ║                      ║                   ║                      ║     ║ ");
  EXPECT_EQ(Text(3, 1, 80),
            "║     ╚══════════════════════╩═════════╦═════════╩══════════════════════╝     ║ ");
  std::string body = "║" + std::string(38, ' ') + "║" + std::string(38, ' ') + "║ ";
  for (int r : {4, 10, 16, 18, 22}) EXPECT_EQ(Text(r, 1, 80), body) << r;
  std::string rule(38 * 3, ' ');
  rule.clear();
  // Built in a loop because the line character takes several bytes in UTF-8, while Text counts
  // screen cells: 1 + 38 + 1 + 38 + 1 = 79.
  for (int i = 0; i < 38; ++i) rule += "═";
  EXPECT_EQ(Text(17, 1, 79), "╠" + rule + "╬" + rule + "╣");
  EXPECT_EQ(Text(23, 1, 79), "╚" + rule + "╩" + rule + "╝");
  for (int c : {1, 40, 79}) EXPECT_EQ(Attr(12, c), grey);
  EXPECT_EQ(Attr(1, 40), grey);
  EXPECT_EQ(Attr(2, 20), grey) << "heading boxes are black";
  EXPECT_EQ(Attr(2, 60), grey);
  // Red: the small left box and the listing panel; blue: the small right box and data panel.
  for (auto [r, c] : {std::pair{2, 2}, {2, 6}, {3, 2}, {3, 6}, {4, 2}, {16, 39}}) {
    // The pairs are corner cells: columns 2 and 6 of the small box, then the first and last cell
    // of the listing panel.
    EXPECT_EQ(Attr(r, c), Attribute(Colour::kGrey, Colour::kRed)) << r << "," << c;
  }
  for (auto [r, c] : {std::pair{2, 74}, {3, 78}, {4, 41}, {16, 78}}) {
    EXPECT_EQ(Attr(r, c), Attribute(Colour::kLightCyan, Colour::kBlue)) << r << "," << c;
  }
  EXPECT_EQ(Attr(18, 2), grey) << "prompt areas black";
  EXPECT_EQ(Attr(21, 60), grey);
  EXPECT_EQ(Text(24, 1, 79), std::string(79, ' '));
  EXPECT_EQ(Attr(24, 1), Attribute(Colour::kLightCyan, Colour::kBlue));
  EXPECT_EQ(Attr(25, 79), Attribute(Colour::kLightCyan, Colour::kBlue));
  EXPECT_EQ(Attr(25, 80), grey);
  EXPECT_EQ(Text(25, 1, 80),
            " Esc - EXIT    F1 - Help    F2 - Sound OFF    F9 - Results    F10 - Seg Data    ");
  EXPECT_EQ(Text(25, 29, 14), "F2 - Sound OFF");
}

// The F2 label names what the next F2 does, from the first drawing of the work screen on, in
// the key bar's colours; with the sound off (the default configuration) it offers to switch
// the sound on.
TEST_F(WorkScreenTest, KeyBarLabelFollowsTheSound) {
  for (int soundOn : {0, -1}) {
    SCOPED_TRACE(soundOn);
    p.config.soundOn = soundOn;
    DrawWorkScreen(p);
    EXPECT_EQ(Text(25, 1, 80), soundOn ? " Esc - EXIT    F1 - Help    F2 - Sound OFF    F9 - "
                                         "Results    F10 - Seg Data    "
                                       : " Esc - EXIT    F1 - Help    F2 - Sound ON     F9 - "
                                         "Results    F10 - Seg Data    ");
    // The 18 label cells, 29 to 46; the padding after ON keeps F9 at column 47 in both states.
    for (int c = 29; c <= 46; ++c) {
      EXPECT_EQ(Attr(25, c), Attribute(Colour::kLightCyan, Colour::kBlue)) << c;
    }
    // The first F2 switches the sound and the label turns to the other text.
    Keys("<F2>");
    ReadKey(p);
    EXPECT_EQ(Text(25, 29, 18), soundOn ? "F2 - Sound ON     " : "F2 - Sound OFF    ");
  }
}

TEST_F(WorkScreenTest, PromptAreasPanelPromptAndMark) {
  DrawWorkScreen(p);
  PrintAt(p, 19, 5, "left text");
  PrintAt(p, 20, 50, "right text");
  // Area 1 is the right half, columns 41 to 78, and area 0 the left, columns 2 to 39; clearing one
  // must spare the other and the borders.
  ClearPromptArea(p, 1);
  EXPECT_EQ(Text(20, 41, 38), std::string(38, ' '));
  EXPECT_EQ(Text(19, 5, 9), "left text");
  EXPECT_EQ(Attr(20, 41), Attribute(Colour::kYellow, Colour::kBlack));
  EXPECT_EQ(Text(20, 40, 1), "║");
  EXPECT_EQ(Text(20, 79, 1), "║");
  ClearPromptArea(p, 0);
  EXPECT_EQ(Text(19, 2, 38), std::string(38, ' '));
  EXPECT_EQ(Text(19, 1, 1), "║");

  p.config.soundOn = -1;
  // The prompt takes its row from the cursor but not its column: it starts at 44 although the
  // cursor stands at 50.
  Locate(S(), 6, 50);
  ShowPanelPrompt(p);
  EXPECT_EQ(Text(6, 44, 31), "Flow Rate :" + std::string(20, ' '));
  EXPECT_EQ(Attr(6, 44), Attribute(Colour::kWhite, Colour::kRed));
  EXPECT_EQ(Attr(6, 74), Attribute(Colour::kWhite, Colour::kRed));
  EXPECT_EQ(S().row, 6);
  // Just past the 11 characters of the label (44 + 11), where the answer begins.
  EXPECT_EQ(S().col, 55);
  EXPECT_FALSE(S().cursorVisible);
  ASSERT_FALSE(console.tones.empty());
  EXPECT_EQ(console.tones.back(), "o3 l64 c d f c d g");

  // The mark is drawn at the cursor, so the position is set first.
  Locate(S(), 20, 30);
  ShowWorkingMark(p);
  EXPECT_EQ(Ch(20, 30), 254);
  EXPECT_EQ(Attr(20, 30), Attribute(Colour::kYellow + Colour::kBlink, Colour::kBlack));
}

TEST_F(WorkScreenTest, SaveWorkScreenKeepsTheMessageInTheImage) {
  DrawWorkScreen(p);
  PrintAt(p, 18, 3, "a question");
  SaveWorkScreen(p);
  // The live screen has its prompt area emptied and shows no message; the message is found only in
  // the saved image.
  EXPECT_EQ(Text(19, 2, 38), std::string(38, ' '));
  EXPECT_EQ(Text(18, 2, 38), std::string(38, ' '));
  // std::filesystem takes the name as written, so on a case-sensitive file system the file must be
  // in lower case.
  ASSERT_TRUE(std::filesystem::exists("scr.bsv"));
  ShowImage(p, "scr.bsv");
  EXPECT_EQ(Text(19, 13, 16), "Please wait ....");
  // The question was cleared before the image was saved, so loading it does not bring the question
  // back.
  EXPECT_EQ(Text(18, 3, 10), "          ");
}
