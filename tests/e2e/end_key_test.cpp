// The end of the listing and the browsing keys, headless on the torvex binary: End and PgDn on
// the end line of a branch whose last segment holds no item yet (just after the start, or just
// after the pump), and after an item that was refused; the segment being built is read back as
// it stands and building goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session_support.h"

namespace {

using namespace e2e;

const char kStart[] =
    "n<Enter><Space><Space><Space><Space>\n"
    "1<Enter>1<Enter>y<Enter>1<Enter><Space>\n"
    "n<Enter><Enter><Enter><Enter><Enter><Enter><Enter>y<Enter>\n"
    "500<Enter>60<Enter>6<Enter>0<Enter><Enter><Enter>e<Enter>\n";

// The descriptions of the working segment file after a run on `keys`.
std::vector<std::string> DescriptionsAfter(const std::string& keys) {
  Workspace ws;
  const RunResult run = ws.RunKeys(keys, false);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
  std::vector<std::string> descriptions;
  for (const SegmentRecord& r : ReadSegments(FindFile(ws.Path(), "NEWPUMP.REC"))) {
    descriptions.push_back(TrimmedText(r.description));
  }
  return descriptions;
}

TEST(EndKey, OnASegmentWithoutItemsBuildingGoesOn) {
  const struct {
    const char* name;
    const char* keys;  // after the start; then 20 ft of pipe and the exit question
    std::vector<std::string> descriptions;
  } cases[] = {
      {"End on segment 1", "<End>", {"/20/"}},
      {"PgDn on segment 1", "<PgDn>", {"/20/"}},
      {"End after the pump",
       "10<Enter>M<Enter>E<Enter>6<Enter>0<Enter><Enter><Enter><End>",
       {"/10/", "/Me/", "/20/"}},
      {"PgDn then End after the pump",
       "10<Enter>M<Enter>E<Enter>6<Enter>0<Enter><Enter><Enter><PgDn><End>",
       {"/10/", "/Me/", "/20/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DescriptionsAfter(std::string(kStart) + c.keys + "20<Enter><Esc>Y\n"),
              c.descriptions);
  }
}

// A refused item (an end without a pump, a node answered N, a second pump) leaves its line
// empty: the listing still ends there, so the browsing keys find the segment being built.
TEST(EndKey, AfterARefusedItemTheBrowsingKeysFindTheEnd) {
  const struct {
    const char* name;
    const char* keys;
    std::vector<std::string> descriptions;
  } cases[] = {
      {"end without a pump, PgDn", "E<Enter><PgDn>", {"/20/"}},
      {"end without a pump, End", "E<Enter><End>", {"/20/"}},
      {"node refused, End", "X<Enter>n<Enter><End>", {"/20/"}},
      {"second pump refused, PgDn",
       "10<Enter>M<Enter>E<Enter>6<Enter>0<Enter><Enter><Enter>M<Enter><PgDn>",
       {"/10/", "/Me/", "/20/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DescriptionsAfter(std::string(kStart) + c.keys + "20<Enter><Esc>Y\n"),
              c.descriptions);
  }
}

// A branch taken up at its equipment outlet after a cut, browsed at once with PgUp: the keys of
// a random-key run (seed 25), reduced to the ones that matter. The item placed at the outlet
// ends the listing, so PgUp leaves the end as it should and steps back along the new path.
TEST(EndKey, AfterTakingUpABranchThePageKeysStepAlongItsPath) {
  Workspace ws;
  const RunResult run = ws.RunKeys(
      std::string(kStart) +
          "7<Enter>6<Enter>2<Enter>2<Enter>6<Enter>T<Enter><Enter>7<Enter>y<Enter>9<Enter>Q<Enter>"
          "899<Enter><Enter>8<Enter>NWNQ<Enter>62<Enter><Enter><Enter><Enter>449W73<Enter>M<Enter>"
          "<Enter><Enter><Enter>98<Enter><Space>Y<Enter>4<Enter>E<Enter><Enter><Enter>79<Enter>"
          "Y<Enter>y<Enter><Enter>8<Enter>n<Enter>nN<Enter><Enter><Enter><Enter><Enter><Enter>"
          "<PgUp><End>5<Enter><Esc>Y\n",
      false);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
  ExpectWorkingFilesHoldAModel(ws);
}

// A branch not built yet, reached with "+" and built on from its end (End), where an increaser
// is refused: the keys of a random-key run (seed 1104), reduced to the ones that matter. The
// segments are written at their own record numbers, so record 1 keeps its description and the
// path ends at a segment the file holds.
TEST(EndKey, BuildingOnABranchReachedWithPlusWritesItsOwnSegments) {
  Workspace ws;
  const RunResult run = ws.RunKeys(
      std::string(kStart) +
          "D<Enter>V<Enter>U7<Enter>C<Enter>Q<Enter><Enter><Enter>7<Enter>y<Enter>8<Enter>Y<Enter>"
          "nx<Enter><Enter><Enter><Enter>27.68<Enter>O<Enter>T<Enter><Enter>V<Enter>t18<Enter>"
          "S<Enter>D<Enter><Enter> Y<Enter><Home>+<End>D<Enter>I<Enter><Enter>9<Enter>Y<Enter>"
          "P<Enter>4<Enter>8<Enter>7<Enter><PgUp><Esc>Y\n",
      false);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
  const std::vector<SegmentRecord> segments = ReadSegments(FindFile(ws.Path(), "NEWPUMP.REC"));
  ASSERT_FALSE(segments.empty());
  EXPECT_EQ(TrimmedText(segments[0].description), "/D/");
  ExpectWorkingFilesHoldAModel(ws);
}

// A branch cut back and left at once with "+" and "-", then End: the keys of a random-key
// run (seed 1104), reduced. The segment opened by the cut is written before the branch is
// left, so End finds it when the branch is taken up again.
TEST(EndKey, ABranchLeftRightAfterACutKeepsItsOpenSegment) {
  Workspace ws;
  const RunResult run =
      ws.RunKeys(std::string(kStart) +
                     "<Home>6<Enter>Q<Enter><Enter><Enter>9<Enter>N<Enter>yE.6<"
                     "Enter><Enter><Enter><Enter><Enter>307<Enter> Y<Enter>+-<End>"
                     "<Esc>Y\n",
                 false);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
  ExpectWorkingFilesHoldAModel(ws);
}

// Down onto the end line while the segment opened last (here by a 45 degree elbow into a
// vertical run) holds no item yet: the keys of a random-key run (seed 4077), reduced. The open
// segment is written before the key acts, so reading it back finds it.
TEST(EndKey, DownOntoAnOpenSegmentReadsItBack) {
  Workspace ws;
  const RunResult run = ws.RunKeys(
      std::string(kStart) +
          "<Up>2<Enter>7<Enter>1<Enter>9<Enter>8<Enter>7<Enter>S<Enter>u<Enter><Enter>2<Enter>"
          "8<Enter>K<Enter><PgUp><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>F<Enter>"
          "UW<Enter><Enter>0.34<Enter><Esc>Y\n",
      false);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
  ExpectWorkingFilesHoldAModel(ws);
}

// Stepping back along a path that has grown at its end since the last segment was read: the
// keys of a random-key run (seed 3196), reduced. The step back moves over the number next to
// the cursor, whatever the number remembered, and reads the segment before it.
TEST(EndKey, SteppingBackAfterThePathGrewReadsTheSegmentBefore) {
  Workspace ws;
  const RunResult run = ws.RunKeys(
      std::string(kStart) +
          "0<Enter>M<Enter><Enter><Enter><Enter><Enter><Enter>N<Enter>u<Enter>N<Enter>N<Enter>"
          "<Enter>-1<Enter>Y<Enter>S<Enter>E<Enter><Enter>S<Enter>D<Enter>7<Enter>Y<Enter><Home>"
          "<Enter><Enter><Enter><Enter> Y<Enter>1<Enter>S<Enter>E<Enter><Enter>E<Enter><Enter>"
          "<Enter><Enter>79Y<Enter>Y<Enter><Up><Esc>Y\n",
      false);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
  ExpectWorkingFilesHoldAModel(ws);
}

}  // namespace
