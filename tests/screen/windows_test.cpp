#include <filesystem>

#include "reports/report_driver.h"
#include "screen/screen_services.h"
#include "screen_test_support.h"

class WindowsTest : public ScreenTest {};

TEST_F(WindowsTest, DrawFrameAtWidths79_65_39) {
  p.screen.screenTitles[0] = "*** T O R V E X ***";
  p.screen.screenTitles[4] = "Enter Your Selection :";
  struct Case {
    int width, left;
  } cases[] = {{79, 1}, {65, 8}, {39, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    DrawFrame(p, 0, 4, 2, 20, c.width);
    EXPECT_EQ(p.screen.windowColumn, c.left);
    int right = c.left + c.width - 1;
    std::string line;
    for (int i = 0; i < c.width - 2; ++i) line += "═";
    EXPECT_EQ(Text(2, c.left, c.width), "╔" + line + "╗");
    EXPECT_EQ(Text(4, c.left, c.width), "╠" + line + "╣");
    EXPECT_EQ(Text(18, c.left, c.width), "╠" + line + "╣");
    EXPECT_EQ(Text(20, c.left, c.width), "╚" + line + "╝");
    for (int r : {3, 5, 12, 17, 19}) {
      EXPECT_EQ(Text(r, c.left, 1), "║") << r;
      EXPECT_EQ(Text(r, right, 1), "║") << r;
      EXPECT_EQ(Attr(r, right), Attribute(Colour::kGrey, Colour::kBlack));
    }
    // The red body, rows 5 to 17 inside the sides.
    EXPECT_EQ(Attr(5, c.left + 1), Attribute(Colour::kWhite, Colour::kRed));
    EXPECT_EQ(Attr(17, right - 1), Attribute(Colour::kWhite, Colour::kRed));
    EXPECT_EQ(Text(9, c.left + 1, c.width - 2), std::string(c.width - 2, ' '));
    // Outside the window the screen is white on blue.
    EXPECT_EQ(Attr(1, 1), Attribute(Colour::kWhite, Colour::kBlue));
    EXPECT_EQ(Attr(21, 40), Attribute(Colour::kWhite, Colour::kBlue));
    if (c.left > 1) {
      EXPECT_EQ(Attr(10, c.left - 1), Attribute(Colour::kWhite, Colour::kBlue));
    }
    // Title and footer centred across the screen, yellow on black: 20 and 23 characters
    // with the blank that ShowCentred adds.
    EXPECT_EQ(Text(3, 30, 19), "*** T O R V E X ***");
    EXPECT_EQ(Attr(3, 30), Attribute(Colour::kYellow, Colour::kBlack));
    EXPECT_EQ(Text(19, 29, 22), "Enter Your Selection :");
    EXPECT_EQ(S().fg, Colour::kYellow);
    EXPECT_EQ(S().bg, Colour::kBlack);
  }
}

TEST_F(WindowsTest, CentredAndTypedColumns) {
  struct Case {
    int length;  // of the text printed by ShowCentred, the added blank included
    int column;
  } centred[] = {{39, 21}, {40, 20}, {41, 20}, {2, 39}};
  for (const Case& c : centred) {
    ClearScreen(p, 7, 0);
    ShowCentred(p, std::string(c.length - 1, 'x'), "", 5);
    EXPECT_EQ(Ch(5, c.column), 'x') << c.length;
    EXPECT_EQ(Ch(5, c.column - 1), ' ') << c.length;
  }
  ClearScreen(p, 7, 0);
  ShowCentred(p, "Pump #", "12345678", 2);
  EXPECT_EQ(Text(2, 33, 15), "Pump # 12345678");

  Case typed[] = {{43, 18}, {41, 20}, {40, 20}, {42, 19}};
  for (const Case& c : typed) {
    ClearScreen(p, 7, 0);
    Locate(S(), 9, 1);
    TypeCentred(p, std::string(c.length, 'y'));
    EXPECT_EQ(Ch(9, c.column), 'y') << c.length;
    EXPECT_EQ(Ch(9, c.column - 1), ' ') << c.length;
    EXPECT_EQ(Ch(9, c.column + c.length - 1), 'y') << c.length;
    EXPECT_EQ(Ch(9, c.column + c.length), ' ') << c.length;
  }
  EXPECT_EQ(console.clock, 9 * 3600.0) << "typing is instant headless";
}

TEST_F(WindowsTest, SizeMenuBoxAndItems) {
  std::vector<std::string> six = {"",      "Water", "Liquid", "Brecht and Heller",
                                  "TAPPI", "x",     "y",      ""};
  SizeMenuBox(p, six);
  EXPECT_EQ(p.screen.menuCount, 6);
  EXPECT_EQ(p.screen.menuTop, 5);
  EXPECT_EQ(p.screen.menuBottom, 18);
  EXPECT_EQ(p.screen.menuWidth, 17 + 2 + 6);

  std::vector<std::string> fifteen(17);
  for (int i = 1; i <= 15; ++i) fifteen[i] = "Item " + std::to_string(i);
  SizeMenuBox(p, fifteen);
  EXPECT_EQ(p.screen.menuCount, 15);
  EXPECT_EQ(p.screen.menuTop, 1);
  EXPECT_EQ(p.screen.menuBottom, 23);
  EXPECT_EQ(p.screen.menuWidth, 7 + 8);

  // From 22 items on the rows stay as they were.
  std::vector<std::string> many(25, "z");
  many[0] = "";
  many[23] = "";
  SizeMenuBox(p, many);
  EXPECT_EQ(p.screen.menuCount, 22);
  EXPECT_EQ(p.screen.menuTop, 1);
  EXPECT_EQ(p.screen.menuBottom, 23);

  // The items of the six-item window, numbered in two places.
  SizeMenuBox(p, six);
  DrawFrame(p, 1, 4, p.screen.menuTop, p.screen.menuBottom, p.screen.menuWidth + 2);
  ShowMenuItems(p, six);
  int left = p.screen.windowColumn;
  EXPECT_EQ(left, 27);
  EXPECT_EQ(Text(9, left + 3, 8), " 1. Wate");
  EXPECT_EQ(Text(11, left + 3, 21), " 3. Brecht and Heller");
  EXPECT_EQ(Text(14, left + 3, 5), " 6. y");
  EXPECT_EQ(Attr(14, left + 3), Attribute(Colour::kWhite, Colour::kRed));
  EXPECT_EQ(Text(15, left + 3, 3), "   ");
}

TEST_F(WindowsTest, ScreenImagesSaveAndLoadWhole) {
  DrawWorkScreen(p);
  PrintAt(p, 12, 5, "kept");
  SaveImage(p, "scr.bsv");
  EXPECT_EQ(std::filesystem::file_size("scr.bsv"), 7u + 16384u);
  std::string saved = ScreenImageBytes(S());
  ClearScreen(p, 15, 1);
  ShowImage(p, "SCR.BSV");  // any case of the name
  EXPECT_EQ(ScreenImageBytes(S()), saved);
}

TEST_F(WindowsTest, ReportChoiceLinesAtTheirRows) {
  p.reports.menu[1] = "   1. Pump Summary                   ";
  p.reports.menu[7] = "*  7. Exit                           ";
  ShowReportChoice(p, 1, Colour::kBlue);
  EXPECT_EQ(Text(6, 23, 37), p.reports.menu[1]);
  EXPECT_EQ(Attr(6, 23), Attribute(Colour::kWhite, Colour::kBlue));
  ShowReportChoice(p, 7, Colour::kRed);
  EXPECT_EQ(Text(18, 23, 37), p.reports.menu[7]);
  EXPECT_EQ(Attr(18, 59), Attribute(Colour::kWhite, Colour::kRed));
  ShowReportChoice(p, 0, Colour::kRed);  // no such item: nothing is drawn
  ShowReportChoice(p, 8, Colour::kRed);
  EXPECT_EQ(Text(4, 23, 5), "     ");
}

TEST(WindowWidth, WidenedUntilTheRightBorderClearsTheAnswerField) {
  struct Case {
    int width, lastColumn, expected;
  } cases[] = {
      {32, 57, 37},  // a short specification list: border at 58, past the five answer cells
      {65, 57, 65},  // already wide enough
      {30, 53, 30},  // the fluid window: its border at 54 already clears column 53
      {26, 53, 29},  // a shorter one is widened to a border at 54
      {79, 80, 79},  // never wider than the screen allows
  };
  for (const Case& c : cases) {
    int w = WidenToClear(c.width, c.lastColumn);
    EXPECT_EQ(w, c.expected) << c.width << " " << c.lastColumn;
    if (c.lastColumn < 80) {
      EXPECT_GT((81 - w) / 2 + w - 1, c.lastColumn);
    }
  }
}
