#include "model/loader.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/files.h"
#include "hydraulics/monitoring.h"
#include "model/builder_internal.h"
#include "model/directions.h"
#include "model/editor.h"
#include "model/model_ops.h"
#include "model/path_cursor.h"
#include "refdata/answer_text.h"
#include "screen/displays.h"
#include "screen/screen_services.h"
#include "model/segment_data.h"

using namespace builder;

namespace {

bool IsWorkingPathFile(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  return name.substr(slash == std::string::npos ? 0 : slash + 1) == "NEWPUMP.DAT";
}

// The listing lines the items of one segment take: one per item, and whether an end item is
// among them (the lines then count up to and including it).
struct SegmentLines {
  int lines = 0;
  bool ends = false;
};

SegmentLines LinesOfSegment(const SegmentRecord& s) {
  SegmentLines out;
  const std::string d = TrimmedDescription(s);
  for (size_t i = 1; i < d.size();) {
    const size_t bar = d.find('/', i);
    if (bar == std::string::npos) break;
    ++out.lines;
    if (d.compare(i, bar - i, "E") == 0) {
      out.ends = true;
      break;
    }
    i = bar + 1;
  }
  return out;
}

// A stored pump whose branch holds more items than a listing can show cannot be built on: it
// is refused as a damaged pump is. A branch's listing holds one line per item along its path,
// up to and including the end item. The segment file is read once and each segment looked at
// once: the paths of a large model pass its header segments thousands of times.
void CheckListingLimits(Program& p) {
  const SystemModel& m = p.model;
  const std::string records = ReadAllRecords(p.model.segmentFile);
  const int count = static_cast<int>(records.size() / kSegmentRecordBytes);
  std::vector<SegmentLines> segmentLines(static_cast<size_t>(count) + 1);
  std::vector<bool> seen(static_cast<size_t>(count) + 1, false);
  for (int b = 1; b <= m.branchCount && b <= kMaxBranches; ++b) {
    if (m.branchPaths[b].empty()) continue;
    int lines = 0;
    for (int n : PathSegments(m.branchPaths[b])) {
      if (n < 1 || n > count) continue;
      const size_t at = static_cast<size_t>(n);
      if (!seen[at]) {
        const std::string_view bytes = std::string_view(records).substr(
            static_cast<size_t>(n - 1) * kSegmentRecordBytes, kSegmentRecordBytes);
        segmentLines[at] = LinesOfSegment(SegmentOfRecord(p, n, bytes));
        seen[at] = true;
      }
      lines += segmentLines[at].lines;
      if (segmentLines[at].ends) break;
    }
    if (lines <= kMaxListingLines) continue;
    throw TrapError(ErrorCode::kBadRecordNumber,
                    m.pathFileName + ": branch " + std::to_string(b) + " holds more than " +
                        std::to_string(kMaxListingLines) + " items");
  }
}

}  // namespace

void LoadModel(Program& p) {
  SystemModel& m = p.model;
  BuilderState& b = p.builder;
  // The item cursor restarts on Home, "+" and "-": the key that led here is set aside while
  // the branch is walked, so that every item moves the cursor on.
  const int key = p.screen.lastKey;
  p.screen.lastKey = 0;

  m.currentSegment = 1;
  CloseWorkingFiles(p);
  DrawWorkScreen(p);
  SetColour(p, Colour::kYellow, Colour::kBlue);
  PrintAt(p, 20, 12, "Loading model...");
  OpenWorkingFiles(p);
  for (ListingLine& l : m.listing) l.fill('\0');
  // The working copies of a stored pump keep the working name (in DataPath): their paths are
  // the pump's own and are read as well.
  if (p.projects.storedPumpLoaded || !IsWorkingPathFile(m.pathFileName)) {
    ReadBranchPaths(p);
    CheckListingLimits(p);
  }
  ReadPump(p);
  ReadBranch(p, m.currentBranch, m.branch);

  m.listingTop = 0;
  m.listingRow = 6;
  m.descriptionCursor = 1;
  m.pathCursor = 1;
  m.lastStep = 0;
  m.lastReadText.clear();
  b.itemStep = 1;
  b.itemLastMove = 0;
  b.lastItem.clear();
  StepAlongBranch(p, 1, m.current);
  m.pumpSpecificGravity = 0;

  const std::string& path = CurrentPath(p);
  std::string lastColumn;
  int line = 0;
  while (line < kMaxListingLines) {
    m.currentDirection = "    ";
    const std::string text = MoveItemCursor(p, 1, 1);
    if (text.empty()) break;  // nothing left on the path
    m.currentDirection = PadDirection(UpperCase(m.currentDirection));
    const std::string start = PadDirection(TrimmedText(m.current.startDirection));
    if (m.currentDirection == "    ") m.currentDirection = start;
    ++m.listingRow;
    line = CurrentListingLine(m);

    const std::string column = NodeColumn(m.current.fromNode);
    if (column != lastColumn) {
      PutListingText(m, line, 1, column);
      lastColumn = column;
      if (b.editFlag) ShowMonitoring(p);
    }
    if (line == 1) PutListingText(m, 1, 32, start.substr(0, 4));
    if (m.currentDirection != start && line < kMaxListingLines) {
      PutListingText(m, line + 1, 32, m.currentDirection.substr(0, 4));
    }
    PutListingText(m, line, 9, text.substr(0, 20));

    const std::string description = TrimmedDescription(m.current);
    if (description.find('M') != std::string::npos) {
      m.pumpSpecificGravity = m.current.specificGravity;
      m.pumpSegment = m.current;
    }
    if (description.find('E') != std::string::npos) m.branchStored = -1;
    if (text.compare(0, 3, "End") == 0) break;
    if (m.pathCursor >= static_cast<int>(path.size()) &&
        m.descriptionCursor >= static_cast<int>(description.size())) {
      break;
    }
  }

  m.nextListingLine = line + 1;
  m.currentSegment = 1;
  m.listingTop = 0;
  m.listingRow = 7;
  m.lastListingLine = line;
  ShowListingPanel(p);
  m.descriptionCursor = 1;
  m.pathCursor = 1;

  StepAlongBranch(p, 1, m.current);
  ShowSegmentData(p);
  if (b.editFlag) ShowMonitoring(p);
  ShowHighlighted(p);
  b.itemLastMove = 0;
  MoveItemCursor(p, 1, 1);
  ShowMonitoring(p);
  ClearPromptArea(p, 0);
  p.screen.lastKey = key;
}
