/*
 * Draws the node heading and the listing panel of the work screen, then reads text, colours and
 * box borders back from the screen cells. The model fields are set first, because the display
 * functions take what they show from them. They also write some back: the heading fills in node
 * numbers, and drawing a listing line can move the page and the cursor row. So the tests check the
 * model as well as the cells.
 */
#include "screen/displays.h"

#include "screen/screen_services.h"
#include "screen_test_support.h"

class DisplaysTest : public ScreenTest {
 protected:
  // Listing entry n: the node column and an item text.
  void SetListing(int n, const std::string& text) {
    // Entries count from 1, so with listingTop at 0 the first panel row shows entry 1.
    ListingLine& line = p.model.listing[n];
    // The tail of the line stays zero bytes, which the panel has to show as blanks; a text longer
    // than the line is cut.
    line.fill('\0');
    for (size_t i = 0; i < text.size() && i < line.size(); ++i) line[i] = text[i];
  }
};

TEST_F(DisplaysTest, HeadingBeforeTheFirstSegmentShowsNodes1And2) {
  DrawWorkScreen(p);
  p.model.currentBranch = 1;
  ShowNodeHeading(p);
  EXPECT_EQ(Text(2, 52, 20), "Node   1 to Node   2");
  // The heading stores the nodes it shows in the current segment, so drawing it changes the model.
  EXPECT_EQ(p.model.current.fromNode, 1);
  EXPECT_EQ(p.model.current.toNode, 2);
  EXPECT_EQ(Attr(2, 52), Attribute(Colour::kYellow, Colour::kBlack));
  EXPECT_EQ(Text(2, 36, 9), "New Pump ");
  EXPECT_EQ(Text(2, 16, 9), "Branch 1 ");
  EXPECT_FALSE(S().cursorVisible);
  EXPECT_EQ(S().fg, Colour::kWhite);
  EXPECT_EQ(S().bg, Colour::kBlue);
  EXPECT_EQ(Text(2, 50, 1), "║") << "the heading stays inside its box";
  EXPECT_EQ(Text(2, 73, 1), "║");
}

TEST_F(DisplaysTest, HeadingOfABuiltSegmentAndAStoredPump) {
  DrawWorkScreen(p);
  p.model.pump.lastSegmentNo = 14;
  p.model.current.fromNode = 12;
  p.model.current.toNode = 113;
  p.model.currentBranch = 10;
  p.projects.currentPumpNo = "P-1234AB";
  ShowNodeHeading(p);
  EXPECT_EQ(Text(2, 52, 20), "Node  12 to Node 113");
  // "Pump #", a blank and the 8 characters: one text of 15 characters from column 33.
  EXPECT_EQ(Text(2, 33, 15), "Pump # P-1234AB");
  EXPECT_EQ(Text(2, 32, 1), " ");
  EXPECT_EQ(Text(2, 16, 10), "Branch 10 ");
}

TEST_F(DisplaysTest, ListingPanelAndPagingFromRow16To17) {
  DrawWorkScreen(p);
  // Twenty-five entries fill two pages of ten rows and half of a third.
  for (int n = 1; n <= 25; ++n) SetListing(n, "  " + std::to_string(n) + " \x10 line");
  p.model.listingTop = 0;
  ShowListingPanel(p);
  EXPECT_EQ(Text(5, 3, 33), " Node    Component            Dir");
  std::string rule;
  for (int i = 0; i < 36; ++i) rule += "─";
  EXPECT_EQ(Text(6, 3, 36), rule);
  EXPECT_EQ(Text(7, 3, 36), "  1 ► line" + std::string(26, ' ')) << "zero bytes show as blanks";
  EXPECT_EQ(Ch(7, 20), ' ');
  EXPECT_EQ(Text(16, 3, 11), "  10 ► line");
  EXPECT_EQ(Attr(16, 3), Attribute(Colour::kWhite, Colour::kRed));
  EXPECT_EQ(Text(16, 2, 1), " ");
  EXPECT_EQ(Text(16, 40, 1), "║");

  // Row 16 is the last panel row, so the page stays and only this row takes the given colours.
  p.model.listingRow = 16;
  ShowListingLine(p, Colour::kWhite, Colour::kBlue);
  EXPECT_EQ(p.model.listingTop, 0);
  EXPECT_EQ(Attr(16, 3), Attribute(Colour::kWhite, Colour::kBlue));
  EXPECT_EQ(Attr(15, 3), Attribute(Colour::kWhite, Colour::kRed));

  // One row further turns the page: the top goes from 0 to 10 and the cursor returns to row 7,
  // which then shows entry 10 + 1.
  p.model.listingRow = 17;
  ShowListingLine(p, Colour::kWhite, Colour::kBlue);
  EXPECT_EQ(p.model.listingTop, 10);
  EXPECT_EQ(p.model.listingRow, 7);
  EXPECT_EQ(Text(7, 3, 11), "  11 ► line") << "entry top + 1 of the new page";
  EXPECT_EQ(Attr(7, 3), Attribute(Colour::kWhite, Colour::kBlue));
  EXPECT_EQ(Text(16, 3, 11), "  20 ► line");
  EXPECT_EQ(Attr(16, 3), Attribute(Colour::kWhite, Colour::kRed));
  EXPECT_EQ(Text(17, 1, 3), "╠══") << "row 17 is left alone";

  // A cursor row above the panel goes to its first row.
  p.model.listingRow = 3;
  ShowListingLine(p, Colour::kYellow, Colour::kRed);
  EXPECT_EQ(p.model.listingRow, 7);
  EXPECT_EQ(Attr(7, 3), Attribute(Colour::kYellow, Colour::kRed));

  // Past the last entry the page shows blanks.
  p.model.listingTop = 20;
  // Row r shows entry top + r - 6: with the top at 20, row 11 holds entry 25 and row 12 has none.
  ShowListingPanel(p);
  EXPECT_EQ(Text(11, 3, 11), "  25 ► line");
  EXPECT_EQ(Text(12, 3, 36), std::string(36, ' '));
}
