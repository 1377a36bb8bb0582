#include "drawing/piping_drawing.h"

#include <gtest/gtest.h>

#include "../e2e/session_support.h"
#include "../model/builder_test_support.h"
#include "drawing/figure_canvas.h"

namespace {

class DrawingScreen : public BuilderTest {
 protected:
  void SetUp() override {
    BuilderTest::SetUp();
    BindFunctionKey(P(), 6, ShowPipingDrawing);
    // 12 ft north, an elbow east, a gate valve, 20 ft: the cursor stays on segment 1.
    ASSERT_TRUE(Build("12<Enter>N<Enter>e<Enter>G<Enter>20<Enter>"));
  }
  int CountColour(int colour) {
    int n = 0;
    for (int row = 1; row <= 24; ++row)
      for (int col = 1; col <= 80; ++col) {
        const Cell& c = CellAt(Screen(P()), row, col);
        n += c.ch != ' ' && (c.attr & 0x0F) == colour;
      }
    return n;
  }
};

}  // namespace

TEST_F(DrawingScreen, F6ShowsTheDrawingWithTheSegmentHighlightedAndALegend) {
  Build("<F6>");  // the keys run out while the drawing waits for its key
  EXPECT_NE(ScreenRowUtf8(Screen(P()), 2).find("PIPING ISOMETRIC"), std::string::npos);
  const std::string legend = ScreenRowUtf8(Screen(P()), 25);
  EXPECT_EQ(legend.substr(0, 46), " PIPE VALVE FITTING PUMP/EQPT VESSEL NODE SEGM");
  EXPECT_NE(legend.find("SEGMENT 1 "), std::string::npos);
  EXPECT_NE(legend.find("ELEV CHECK 0"), std::string::npos);
  EXPECT_EQ(legend.substr(73), "Any key");
  // The segment under the cursor is all there is, so it is drawn highlighted; its node numbers
  // stand in cells.
  EXPECT_GT(CountColour(RoleScreenColour(FigureRole::Highlight)), 10);
  EXPECT_GT(CountColour(RoleScreenColour(FigureRole::Valve)), 0);
  bool nodeOne = false;
  for (int row = 2; row <= 24; ++row) {
    const std::string text = ScreenChars(Screen(P()), row);
    for (size_t col = 0; col < text.size(); ++col)
      nodeOne |= text[col] == '1' && (CellAt(Screen(P()), row, static_cast<int>(col) + 1).attr & 0x0F) ==
                                         RoleScreenColour(FigureRole::Node);
  }
  EXPECT_TRUE(nodeOne);
}

TEST_F(DrawingScreen, AnyKeyReturnsToTheBuildingScreenAsItWas) {
  const TextScreen before = Screen(P());
  const std::string listing = ListingText(P(), 1);
  ASSERT_TRUE(Build("<F6>G"));  // the closing key is not placed as a gate valve
  EXPECT_TRUE(ScreenImageBytes(Screen(P())) == ScreenImageBytes(before)) << "the screen differs";
  EXPECT_EQ(Screen(P()).row, before.row);
  EXPECT_EQ(Screen(P()).col, before.col);
  EXPECT_EQ(Screen(P()).cursorVisible, before.cursorVisible);
  EXPECT_EQ(ListingText(P(), 1), listing);
  EXPECT_EQ(Description(1), "/12/Ne/G/20/");
}

TEST_F(DrawingScreen, ASegmentJustOpenedIsDrawnFromTheBuffer) {
  // The elbow turning up closes segment 1 and opens segment 2, which is not written yet.
  ASSERT_TRUE(Build("N<Enter>u<Enter>"));
  ASSERT_EQ(P().model.recordInBuffer, 2);
  const TextScreen before = Screen(P());
  ASSERT_TRUE(Build("<F6><Enter>"));
  EXPECT_TRUE(ScreenImageBytes(Screen(P())) == ScreenImageBytes(before));
  Build("<F6>");
  EXPECT_NE(ScreenRowUtf8(Screen(P()), 25).find("SEGMENT 2 "), std::string::npos);
}

TEST(DrawingSession, F6InAHeadlessSessionRestoresTheBuildingScreen) {
  // The four-branch session up to the side out tee of branch 1, then F6 and a key.
  const std::string all = e2e::SessionKeys("four_branch_tree.keys");
  const size_t cut = all.find("# Segment 5: a side out tee");
  ASSERT_NE(cut, std::string::npos);
  e2e::Workspace ws;
  const e2e::RunResult run = ws.RunKeys(all.substr(0, cut) + "<F6><Tab>\n");
  EXPECT_EQ(run.status, 3);  // the script ran out on the building screen
  EXPECT_FALSE(e2e::SanitizerReported(run.errors)) << run.errors;
  const std::vector<std::string> screens = e2e::Screens(run.log);
  // The screens before the reads of F6, of the key that closes the drawing, and of the next key.
  ASSERT_GE(screens.size(), 3u);
  const std::string& beforeF6 = screens[screens.size() - 3];
  const std::string& drawing = screens[screens.size() - 2];
  EXPECT_EQ(screens.back(), beforeF6);
  EXPECT_NE(e2e::Row(drawing, 2).find("PIPING ISOMETRIC"), std::string::npos);
  EXPECT_NE(e2e::Row(drawing, 25).find("ELEV CHECK 0"), std::string::npos);
  // The pump, the branch number, the suction vessel at its level.
  for (const char* text : {"P", "BRANCH 1", "EL 10.00'"}) EXPECT_NE(drawing.find(text), std::string::npos) << text;
  EXPECT_EQ(run.screen, beforeF6);
}
