// The path cursor shared by every walk of a branch: which segment number a step reaches, the
// reversal over the number read last, the ends of the path and paths that are no paths.
#include "model/path_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"

namespace {

TEST(NextOnPath, StepsReachTheNumbersOfThePathAndNothingPastItsEnds) {
  struct Case {
    const char* path;
    int cursor, step, lastStep, lastReadSize;
    int segment, cursorAfter;
  };
  const Case cases[] = {
      {"|1|2|3|", 1, +1, 0, 0, 1, 3},   // the first step of a walk
      {"|1|2|3|", 3, +1, +1, 2, 2, 5},  // on in the same direction
      {"|1|2|3|", 7, +1, +1, 2, 0, 7},  // past the last character: nothing, cursor at the end
      {"|1|2|3|", 7, -1, +1, 2, 2, 3},  // reversing after the end reaches the neighbour of 3
      {"|1|2|3|", 5, -1, +1, 2, 1, 1},  // reversing after reading 2 reaches 1
      {"|1|2|3|", 1, -1, -1, 2, 0, 1},  // before the first character: nothing, cursor at 1
      {"|1|2|3|", 3, -1, -1, 2, 1, 1},  // back from after 1 without reversal: 1
      {"|1|2|3|", 1, +1, -1, 2, 2, 5},  // reversing at the start reaches 2, not 1 again
      {"|12|345|7|", 4, +1, +1, 3, 345, 8},
      {"|12|345|7|", 8, -1, +1, 4, 12, 1},
      {"|12|345|7|", 8, -1, -1, 3, 345, 4},  // no reversal: the scan starts at the cursor
      {"", 1, +1, 0, 0, 0, 0},               // an unused branch
  };
  for (const Case& c : cases) {
    const PathStep s = NextOnPath(c.path, c.cursor, c.step, c.lastStep, c.lastReadSize);
    EXPECT_EQ(s.segment, c.segment) << c.path << " from " << c.cursor << " step " << c.step;
    EXPECT_EQ(s.cursor, c.cursorAfter) << c.path << " from " << c.cursor << " step " << c.step;
  }
}

TEST(NextOnPath, PathsThatAreNoPathsRaiseBadRecordNumber) {
  for (const char* path : {"|1|x|", "|1||2|", "|123456|", "|1|2 |"}) {
    int code = 0;
    try {
      for (int cursor = 1, last = 0, size = 0;;) {
        const PathStep s = NextOnPath(path, cursor, +1, last, size);
        if (s.segment == 0) break;
        cursor = s.cursor;
        last = 1;
        size = s.numberSize + 1;
      }
    } catch (const TrapError& e) {
      code = e.code;
    }
    EXPECT_EQ(code, 63) << path;
  }
}

// PathSegments in one pass gives what forward steps from the start read, and raises where they
// raise: plain paths, a first character that is no "|", digits after the last "|", and paths
// that are no paths.
TEST(PathSegments, AreTheNumbersForwardStepsRead) {
  for (const char* path : {"", "|", "|1|", "|1|22|5|", "|12|345|99999|", "x1|2|", "|1|2", "|7|8|9",
                           "|1|x|", "|1||2|", "||", "|123456|", "|1|2 |", "|1|2|3x", "|1|2|123456"}) {
    std::vector<int> stepped;
    int steppedCode = 0;
    try {
      for (int cursor = 1;;) {
        const PathStep s = NextOnPath(path, cursor, +1, +1, 0);
        if (s.segment == 0) break;
        stepped.push_back(s.segment);
        cursor = s.cursor;
      }
    } catch (const TrapError& e) {
      steppedCode = e.code;
    }
    std::vector<int> listed;
    int listedCode = 0;
    try {
      listed = PathSegments(path);
    } catch (const TrapError& e) {
      listedCode = e.code;
    }
    EXPECT_EQ(listedCode, steppedCode) << path;
    if (steppedCode == 0) {
      EXPECT_EQ(listed, stepped) << path;
    }
  }
}

TEST(AdvancePathCursor, WalksForwardAndBackWithTheModelsCursors) {
  SystemModel m;
  const std::string path = "|1|22|5|";
  m.pathCursor = 1;
  EXPECT_EQ(AdvancePathCursor(m, path, +1), 1);
  EXPECT_EQ(AdvancePathCursor(m, path, +1), 22);
  EXPECT_EQ(m.lastReadText, "22|");
  EXPECT_EQ(AdvancePathCursor(m, path, +1), 5);
  EXPECT_EQ(AdvancePathCursor(m, path, +1), 0);
  EXPECT_EQ(m.pathCursor, 8);
  EXPECT_EQ(AdvancePathCursor(m, path, -1), 22);
  EXPECT_EQ(m.lastStep, -1);
  EXPECT_EQ(AdvancePathCursor(m, path, +1), 5);

  // A forced direction stands for the last step once and is cleared.
  m.pathCursor = static_cast<int>(path.size());
  m.forcedStep = -1;
  EXPECT_EQ(AdvancePathCursor(m, path, -1), 5);
  EXPECT_EQ(m.forcedStep, 0);
  EXPECT_EQ(m.lastReadText, "5|");
}

}  // namespace
