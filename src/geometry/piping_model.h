// The model as plain data for the geometry and the drawing: every segment on a branch path with
// the fields a picture of the piping needs, and every branch with its path of segment numbers.
// Read once from the working files through the model's own path scanning and record access;
// everything after the reading is a pure function of this data.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/path_cursor.h"
#include "program.h"

struct PipingSegment {
  int number = 0;  // 0: no segment of that number is on any path
  int fromNode = 0;
  int toNode = 0;
  std::string description;     // without trailing blanks: "/12/Ne/30.5/G/"
  std::string startDirection;  // upper case, without blanks; the direction at fromNode
  int32_t nodeElevation = 0;   // sixteenths of an inch, typed elevation of fromNode
  std::string nominalSize;     // as typed, without blanks ("6", "2 1/2"); empty when none
  double flowGpm = 0;
};

struct PipingBranch {
  int number = 0;
  std::vector<int> segments;  // segment numbers in flow order, from the suction end
  bool complete = false;
  int32_t endLevel = 0;  // sixteenths of an inch
};

struct PipingModel {
  std::vector<PipingSegment> segments;  // index = segment number; slot 0 unused
  std::vector<PipingBranch> branches;   // the branches with a path, in number order
  int32_t suctionLevelMax = 0;          // sixteenths of an inch
  int32_t suctionLevelMin = 0;
};

// The segment of a number; null when no path holds it.
const PipingSegment* FindSegment(const PipingModel& m, int number);
// The items of a description in flow order: "/12/Ne/G/" gives "12", "Ne", "G".
std::vector<std::string> DescriptionItems(std::string_view description);
// Calls `visit(item)` for each of those items in turn, without copying them.
template <typename Visit>
void ForEachDescriptionItem(std::string_view description, Visit&& visit) {
  size_t at = 0;
  while (at < description.size()) {
    size_t slash = description.find('/', at);
    if (slash == std::string_view::npos) slash = description.size();
    const std::string_view item = description.substr(at, slash - at);
    if (item.find_first_not_of(' ') != std::string_view::npos) visit(item);
    at = slash + 1;
  }
}
// PathSegments (model/path_cursor.h) gives the segment numbers of a path ("|1|2|5|"), in order.

// The fields of a segment record the picture needs.
PipingSegment PipingSegmentOf(const SegmentRecord& r, int number);

// Reads the model of the open working files: branch paths 1 to the branch count, their branch
// records and every segment record they name (the one in the current buffer from the buffer).
// The model's buffers and cursors are untouched.
PipingModel ReadPipingModel(Program& p);
// The same from records held in memory (index = record or branch number, 0 unused), as the
// analysis takes them; a path naming a record that is missing or holds no segment skips it.
PipingModel PipingModelOfRecords(const std::vector<SegmentRecord>& segments,
                                 const std::vector<BranchRecord>& branches,
                                 const std::vector<std::string>& paths, int branchCount);
