// A stored pump chosen in the pump selection, copied into the working files and loaded: the
// model is the stored one, branch paths included.
#include <gtest/gtest.h>

#include "model/loader.h"
#include "projects/stored_pumps.h"
#include "projects_test_support.h"

TEST(StoredPumpLoad, TheChosenPumpIsLoadedWithItsBranchPaths) {
  for (const char* dataPath : {"data/", ""}) {
    Workspace ws;
    WritePumpSet("projects/100/P1", 3, 2);
    CopyReferenceData(dataPath);
    TestProgram t("<Enter>");
    t.p.config.dataPath = dataPath;
    ASSERT_TRUE(SelectStoredPump(t.p));
    CopyStoredPump(t.p);
    LoadModel(t.p);
    const SystemModel& m = t.p.model;
    EXPECT_EQ(m.branchCount, 2) << dataPath;
    EXPECT_EQ(m.branchPaths[1], "|1|2|") << dataPath;
    EXPECT_EQ(m.branchPaths[2], "|1|3|") << dataPath;
    EXPECT_EQ(m.current.fromNode, 1) << dataPath;
    EXPECT_EQ(std::string(dataPath) + "NEWPUMP.Rec", m.segmentFileName);
  }
}

// A branch whose listing would hold more than 500 items (one line per item along its path, up
// to and including the end item) is refused as a damaged pump is. The paths share their first
// segments, as the branches of a header do, and an end item stops the count.
TEST(StoredPumpLoad, ABranchOfMoreItemsThanAListingHoldsIsRefused) {
  auto path = [](std::initializer_list<std::pair<int, int>> runs) {
    std::string text = "|";
    for (auto [from, to] : runs)
      for (int n = from; n <= to; ++n) text += std::to_string(n) + "|";
    return text;
  };
  struct Case {
    std::string paths;  // of branches 1 and 2
    std::string refused;  // the branch named by the error, "" when the pump loads
  } cases[] = {
      // 25 segments of 20 items: 500 lines, the most a listing holds.
      {path({{1, 25}}) + "\r\n" + path({{1, 24}, {26, 26}}) + "\r\n", ""},
      // Branch 2 takes one segment more: 520.
      {path({{1, 25}}) + "\r\n" + path({{1, 24}, {26, 27}}) + "\r\n", "branch 2"},
      // Its segment 28 ends with an end item after 2 lines: what follows is not counted.
      {path({{1, 25}}) + "\r\n" + path({{1, 24}, {28, 30}}) + "\r\n", ""},
      // The first branch is too long already.
      {path({{1, 26}}) + "\r\n" + path({{1, 24}}) + "\r\n", "branch 1"},
  };
  for (const Case& c : cases) {
    Workspace ws;
    CopyReferenceData("data/");
    std::string rec, brn;
    for (int n = 1; n <= 30; ++n) {
      SegmentRecord s = Segment(n);
      std::string items = "/";
      for (int i = 0; i < 20; ++i) items += "G/";
      AssignText(s.description, n == 28 ? std::string("/G/E/") : items);
      rec += PackSegment(s);
    }
    for (int b = 1; b <= 2; ++b) brn += PackBranch(Branch(b));
    PumpRecord pump;
    AssignText(pump.projectNo, "100");
    pump.lastSegmentNo = 30;
    WriteFile("projects/100/P1.REC", rec);
    WriteFile("projects/100/P1.BRN", brn);
    WriteFile("projects/100/P1.DAT", c.paths);
    WriteFile("projects/100/P1.DB", PackPump(pump));
    TestProgram t("<Enter>");
    ASSERT_TRUE(SelectStoredPump(t.p));
    CopyStoredPump(t.p);
    if (c.refused.empty()) {
      EXPECT_NO_THROW(LoadModel(t.p)) << c.paths;
      continue;
    }
    try {
      LoadModel(t.p);
      ADD_FAILURE() << "loaded: " << c.paths;
    } catch (const TrapError& e) {
      EXPECT_EQ(e.code, ErrorCode::kBadRecordNumber);
      EXPECT_NE(std::string(e.what()).find(c.refused + " holds more than 500 items"),
                std::string::npos)
          << e.what();
    }
  }
}
