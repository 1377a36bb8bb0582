// End and PgDn on the end line of a branch whose last segment holds no item yet (just after
// the start, or just after the pump), headless on the torvex binary: the segment being built is
// read back as it stands and building goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session_support.h"

namespace {

using namespace e2e;

TEST(EndKey, OnASegmentWithoutItemsBuildingGoesOn) {
  const std::string start =
      "n<Enter><Space><Space><Space><Space>\n"
      "1<Enter>1<Enter>y<Enter>1<Enter><Space>\n"
      "n<Enter><Enter><Enter><Enter><Enter><Enter><Enter>y<Enter>\n"
      "500<Enter>60<Enter>6<Enter>0<Enter><Enter><Enter>e<Enter>\n";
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
    Workspace ws;
    const RunResult run = ws.RunKeys(start + c.keys + "20<Enter><Esc>Y\n", false);
    EXPECT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> descriptions;
    for (const SegmentRecord& r : ReadSegments(FindFile(ws.Path(), "NEWPUMP.REC"))) {
      descriptions.push_back(TrimmedText(r.description));
    }
    EXPECT_EQ(descriptions, c.descriptions);
  }
}

}  // namespace
