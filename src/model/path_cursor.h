// The cursor of a walk along a branch path: which segment number the next step reaches. This
// is the one place that knows how a path is scanned; StepAlongBranch and every other walk of a
// branch take their steps through it. Nothing here reads a record.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "model/system_model.h"

// One step along a path.
struct PathStep {
  int segment = 0;     // the segment number reached; 0 when the step passes an end of the path
  int cursor = 0;      // the path cursor after the step (1-based character position)
  int numberAt = 0;    // path position of the number's first digit
  int numberSize = 0;  // characters of the number reached, without its "|"
};

// From path cursor `cursor`, the step (+1 forward, anything below 0 back) to the next segment
// number of `path` ("|1|2|5|"). When the step reverses `lastStep` (0 counts as +1), the cursor
// first passes back over the number read last (`lastReadSize` characters, its "|" included),
// so that a reversal reaches the neighbouring segment rather than the same one again. Passing
// the first or last character of the path reaches nothing and leaves the cursor at 1 or at the
// path length. A path holding anything but segment numbers raises TrapError 63.
PathStep NextOnPath(std::string_view path, int cursor, int step, int lastStep, int lastReadSize);

// One step of the model's own path cursor on `path`: the forced direction (when set) stands
// for the last step, the step is remembered as the last one, the path cursor moves, the number
// reached followed by "|" is remembered as read last, and the forced direction is cleared.
// Returns the segment number to read, 0 at either end of the path (nothing to read).
int AdvancePathCursor(SystemModel& m, std::string_view path, int step);

// A path scanned once: the positions of its "|" and the numbers between them, and for every
// character position the "|" standing there. Walks that step along the same path many times
// (the analysis, the reports) take their steps through it, with the same cursors and numbers
// as NextOnPath; a path that is not a plain list of segment numbers is never parsed (`plain`
// is false), and its steps go through NextOnPath, which raises its error at the same step.
struct ParsedPath {
  const std::string* text = nullptr;  // the path it was parsed from
  std::string copy;                   // its text then
  size_t size = 0;
  bool plain = false;
  std::vector<int> bars;     // 1-based positions of the "|"
  std::vector<int> numbers;  // numbers[i]: the segment number between bars i and i + 1
  std::vector<int> barAt;    // per position 1 to size: the index of its "|", -1 for a digit
};
ParsedPath ParsePath(const std::string& path);
// AdvancePathCursor on a parsed path: the same step, cursors and number read last.
int AdvanceParsedPathCursor(SystemModel& m, const ParsedPath& parsed, std::string_view path,
                            int step);

// The segment numbers of a path ("|1|2|5|") from its start to its end, as forward steps read
// them. A path holding anything but segment numbers raises TrapError 63, as a walk does.
std::vector<int> PathSegments(std::string_view path);
