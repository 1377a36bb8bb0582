#include "model/branches.h"

#include <cstdlib>
#include <string>

#include "base/numbers.h"
#include "model/builder.h"
#include "model/builder_internal.h"
#include "model/directions.h"
#include "model/editor.h"
#include "model/elevations.h"
#include "model/loader.h"
#include "model/model_ops.h"
#include "model/pump_equipment_valve.h"
#include "refdata/fluids.h"
#include "refdata/pipe_specs.h"
#include "screen/displays.h"
#include "screen/screen_services.h"

using namespace builder;

namespace {

// The number of the last listing line that holds an item.
int LastItemLine(Program& p) {
  for (int line = kMaxListingLines; line >= 1; --line)
    if (!ListingLineEmpty(p.model, line)) return line;
  return 0;
}

// The segment with which a branch built before went on past the end of `path` (whose last
// segment is `last`): of the segments that follow it in the other branch paths, the newest,
// for it was opened at the tee or outlet that made this branch. That is the next record
// after `last` when the tee or outlet began a segment there; it is a later one when the tee or
// outlet went into the open segment after a cut. With no such path, the next record.
int SegmentAfterFork(Program& p, const std::string& path, int last) {
  const SystemModel& m = p.model;
  int newest = 0;
  for (int n = 1; n <= m.branchCount && n <= kMaxBranches; ++n) {
    const std::string& other = m.branchPaths[n];
    if (other.size() <= path.size() || other.compare(0, path.size(), path) != 0) continue;
    const int following = std::atoi(other.c_str() + path.size());
    if (following > newest) newest = following;
  }
  return newest != 0 ? newest : last + 1;
}

// The direction the flow had at the tee or equipment becomes the one in force.
void TakeDirectionAtTee(Program& p, const SegmentRecord& after) {
  AssignText(p.model.current.startDirection, TrimmedText(after.startDirection));
  p.model.currentDirection = PadDirection(TrimmedText(after.startDirection));
}

void LoadSpecOfCurrent(Program& p) {
  p.spec.currentSpec = p.model.current.specNo;
  LoadSpec(p);
}

// The second leg of a tee or another equipment outlet: the first item of the new segment,
// taken from how the branch built first left the tee (`after`, the segment that followed).
// Returns false when nothing is placed and the new segment starts empty.
bool ContinueAtTee(Program& p, const SegmentRecord& after) {
  SystemModel& m = p.model;
  SegmentRecord& s = m.current;
  const char first = TrimmedDescription(after).size() > 1 ? after.description[1] : '\0';
  const int line = Line(p);
  if (line >= kMaxListingLines) return false;  // a full listing: the new segment starts empty
  // How the branch built first left: by the side outlet (this leg goes through), through
  // (this leg takes the side outlet, at a right angle) or by another equipment outlet.
  const int key = first == 'S'   ? Component::kThruTee
                  : first == 'T' ? Component::kSideOutTee
                  : first == 'Q' ? Component::kEquipment
                                 : 0;
  if (key == 0) return false;  // nothing is placed: the new segment starts empty
  PutListingText(m, line, 9, ComponentListingName(p, key));
  TakeDirectionAtTee(p, after);
  p.builder.placingKey = key;
  EnterDirection(p);

  if (key == Component::kEquipment) {
    // A segment of the equipment with this outlet's own pressure drop.
    AssignText(s.description, "/Q" + DirectionItem(p) + "/");
    m.descriptionCursor = static_cast<int>(TrimmedDescription(s).size());
    s.eqptMinInletPsig = after.eqptMinInletPsig;
    s.cvEqLossPsi = 0;
    AskEquipmentPressureDrop(p);
    ClearPromptArea(p, 0);
    CloseSegment(p);
    NextLine(p);
    OpenAfterEquipment(p);
    PreviousLine(p);
  } else {
    if (key == Component::kThruTee) {
      AssignText(s.description, "/T/");
      ShowNormal(p);
      if (m.newVertical) p.builder.nodeElevationSet = false;
      // The thru leg keeps the direction the flow had at the tee.
      TakeDirectionAtTee(p, after);
    } else {
      AssignText(s.description, "/S" + DirectionItem(p) + "/");
      s.specNo = after.specNo;
      if (m.newVertical) p.builder.nodeElevationSet = false;
    }
    m.descriptionCursor = static_cast<int>(TrimmedDescription(s).size());
    // The leg starts at the tee node's elevation with its flow to be entered.
    s.flowGpm = 0;
    AssignText(s.nominalSize, "      ");
    s.nodeElevation = after.nodeElevation;
    LoadSpecOfCurrent(p);
    WriteCurrent(p);
    EnterPointData(p);
    WriteCurrent(p);
    p.builder.editFlag = false;
  }
  p.builder.lastItem = TrimmedDescription(s).substr(1);
  ++m.nextListingLine;
  return true;
}

// Loads the current branch, a copy of the path up to its tee or equipment outlet, and opens its
// first own segment there, its first item taken from how the branch built first left. With
// `takeBackPlaceholder` the node counter first goes back over the placeholder node of the end
// segment written last. A branch that already holds its end item is only shown.
void BuildOnAtTee(Program& p, bool takeBackPlaceholder) {
  SystemModel& m = p.model;
  m.pathCursor = 1;
  m.forcedStep = 1;
  LoadModel(p);
  m.currentSegment = m.pump.lastSegmentNo;
  if (takeBackPlaceholder) m.pump.lastNodeNo = static_cast<int16_t>(m.pump.lastNodeNo - 1);
  m.current.toNode = m.pump.lastNodeNo;

  m.pathCursor = static_cast<int>(CurrentPath(p).size());
  m.forcedStep = -1;
  StepAlongBranch(p, -1, m.current);
  if (IsVertical(TrimmedText(m.current.startDirection))) m.newVertical = true;

  if (m.branchStored == -1) {
    PreviousLine(p);
    ShowNodeHeading(p);
    return;
  }
  // The segment after the last one of the path tells how the branch built first left.
  SegmentRecord& after = m.work;
  after = SegmentRecord{};
  const int next = SegmentAfterFork(p, CurrentPath(p), m.recordInBuffer);
  if (next >= 1 && next <= RecordCount(m.segmentFile)) ReadSegment(p, next, after);

  m.forcedStep = 1;
  const int last = LastItemLine(p);
  m.lastListingLine = last;
  m.listingTop = 10 * (last / 10);
  m.listingRow = last % 10 + 7;
  m.nextListingLine = Line(p);
  ShowListingPanel(p);
  ShowHighlighted(p);

  StartNewSegment(p);
  m.current.fromNode = m.previous.toNode;
  m.current.toNode = m.pump.lastNodeNo;
  PutListingText(m, Line(p), 1, NodeColumn(m.current.fromNode));
  p.builder.editFlag = false;
  // Building goes on after the item placed, or, when none is, on the new segment's first line.
  // The item placed ends the listing, as an item placed with Enter does, so that the line
  // after it is the end line of the browsing keys.
  if (ContinueAtTee(p, after)) {
    // The line of the tee or outlet shows its node column, its name and its direction.
    ShowNormal(p);
    m.lastListingLine = Line(p);
    NextLine(p);
  }
  ShowNodeHeading(p);
  ShowHighlighted(p);
  ClearPending(p);
}

}  // namespace

void PlaceTee(Program& p, int key) {
  SystemModel& m = p.model;
  const bool holdsItems = SegmentHoldsItems(m.current);
  if (holdsItems) CloseSegment(p);
  // On a segment that holds nothing yet the tee stays in it: the flow in force there, not
  // that of the segment before, is the one offered and compared after the tee.
  if (!holdsItems) m.previous = m.current;
  const std::string teePath = PathToFork(p);
  Tone(p, "O3T150A");
  if (key == Component::kThruTee) {
    Say(p, 19, 4, "A THRU TEE begins the next segment");
  } else {
    Say(p, 19, 5, "A SIDE OUT TEE begins next segment");
  }
  Pause(p, 1);
  if (holdsItems) StartNewSegment(p);

  if (key == Component::kThruTee) {
    AppendItem(p);
    Tone(p, "O3T150A");
    Say(p, 20, 9, "Enter data for next segment");
    if (IsVertical(m.currentDirection)) p.builder.nodeElevationSet = false;
  } else {
    Tone(p, "O3T150A");
    Say(p, 20, 9, "Enter data for next segment");
    EnterDirection(p);
    AppendItem(p);
    if (m.oldVertical) p.builder.nodeElevationSet = false;
  }
  m.current.flowGpm = 0;
  EnterPointData(p);
  WriteCurrent(p);

  if (m.current.flowGpm < m.previous.flowGpm) {
    // Part of the flow leaves at the tee.
    ClearPromptArea(p, 0);
    Say(p, 19, 10, "Will this SUB-BRANCH");
    Say(p, 20, 11, "be analyzed (Y/N)?");
    if (AskYesNo(p, 20, 29, 2) == 'Y') {
      if (m.branchCount >= kMaxBranches) {
        RefuseLimit(p, "A system holds at most 150", "BRANCHES: no SUB-BRANCH here.");
      } else if (teePath.empty()) {
        RefuseLimit(p, kNoForkAtStart1, kNoForkAtStart2);
      } else {
        m.branchPaths[++m.branchCount] = teePath;
        if (m.nextPendingBranch == 0) m.nextPendingBranch = m.branchCount;
      }
    }
  }
  ClearPromptArea(p, 0);
  ShowNormal(p);
  NextLine(p);
}

bool MayEndBranch(Program& p) {
  SystemModel& m = p.model;
  if (m.pumpSpecificGravity != 0 && m.pumpSegment.specificGravity != 0) return true;
  ClearPromptArea(p, 0);
  Tone(p, "O3 L16 A A- <G");
  Say(p, 20, 4, "You must have a PUMP in this system");
  Pause(p, 3);
  ClearPromptArea(p, 0);
  PutListingText(m, Line(p), 9, std::string(13, '\0'));
  ClearPending(p);
  ShowHighlighted(p);
  return false;
}

void EnterEndPressure(Program& p) {
  SystemModel& m = p.model;
  Tone(p, "O3T150A");
  // Every branch record carries the suction conditions entered for branch 1.
  if (m.currentBranch != 1) ReadBranch(p, 1, m.branch);
  Say(p, 19, 7, "Enter the BRANCH END PRESSURE");
  Say(p, 20, 7, "for Branch " + FormatPicture(m.currentBranch, "###") + " in PSIG :");
  m.branch.endPressurePsig = static_cast<float>(AskFiniteNumber(p, 20, 31, 8));
  m.branch.complete = -1;
  ClearPromptArea(p, 0);
}

void EndBranch(Program& p) {
  SystemModel& m = p.model;
  if (!MayEndBranch(p)) return;
  const bool holdsItems = SegmentHoldsItems(m.current);
  if (holdsItems) CloseSegment(p);
  if (IsVertical(m.currentDirection)) p.builder.nodeElevationSet = false;
  EnterPointData(p);
  EnterEndPressure(p);

  // The end item forms a segment of its own whose first node is the branch end node.
  if (holdsItems) StartNewSegment(p);
  ShowNormal(p);  // the end line with the node column of its segment
  // The level is asked before the end item is written: the working files never hold an end
  // item without the end conditions of its branch.
  EnterEndLevel(p);
  AppendItem(p);
  CloseSegment(p);
  WriteBranch(p, m.currentBranch, m.branch);

  if (m.currentBranch < m.branchCount) {
    Say(p, 19, 9, "Do you wish to work on ");
    Say(p, 20, 9, " other branches (Y/N)?");
    // With no branch left to build, building goes on as after the answer N.
    if (AskYesNo(p, 20, 31, 3) == 'Y' && SwitchBranch(p)) return;
    ClearPromptArea(p, 0);
    m.lastReadText.clear();
    p.builder.lastItem.clear();
  }
  m.branchStored = 0;
  StoreBranchPaths(p);
  EditKey(p, Key::kHome);
}

bool SwitchBranch(Program& p) {
  SystemModel& m = p.model;
  const int remembered = m.currentBranch;
  m.branchStored = 0;
  StoreBranchPaths(p);
  m.branchStored = 0;

  int found = m.nextPendingBranch != 0 ? m.nextPendingBranch - 1 : m.currentBranch;
  for (;;) {
    ++found;
    if (found > m.branchCount || found > kMaxBranches) {
      found = 0;
      break;
    }
    if (!m.branchPaths[found].empty()) break;
  }
  if (found == 0) {
    SayBranchListEnd(p, false);
    m.currentBranch = remembered;
    return false;
  }
  // The search goes on after the branch now taken up.
  m.nextPendingBranch = found + 1;
  m.currentBranch = found;
  ClearPromptArea(p, 0);
  m.pump.lastSegmentNo = static_cast<int16_t>(m.currentSegment);
  WritePump(p);
  // The branch just ended left its end segment's placeholder node unused.
  BuildOnAtTee(p, true);
  return true;
}

bool IsPendingBranch(const SystemModel& m, int b) {
  if (b < 1 || b > m.branchCount || b > kMaxBranches) return false;
  const std::string& path = m.branchPaths[b];
  if (path.empty()) return false;
  // A branch not taken up yet is the copy of another branch's path up to its tee or outlet:
  // that other path goes on past it. Once taken up, its own segments end its path.
  for (int n = 1; n <= m.branchCount && n <= kMaxBranches; ++n) {
    const std::string& other = m.branchPaths[n];
    if (n != b && other.size() > path.size() && other.compare(0, path.size(), path) == 0)
      return true;
  }
  return false;
}

void TakeUpPendingBranch(Program& p, int b) {
  SystemModel& m = p.model;
  // The placeholder node of an end segment is taken back only while it is the newest node:
  // the end segment is the newest segment and nothing was opened after it.
  bool placeholder = false;
  const int newest = m.pump.lastSegmentNo;
  if (newest >= 1 && newest <= RecordCount(m.segmentFile)) {
    SegmentRecord s;
    ReadSegment(p, newest, s);
    placeholder = TrimmedDescription(s) == "/E/" && s.toNode == m.pump.lastNodeNo;
  }
  m.currentBranch = b;
  m.branchStored = 0;  // set again by the loading only for a branch holding its end item
  m.lastStep = 0;
  m.lastReadText.clear();
  m.descriptionCursor = 1;
  p.builder.itemLastMove = 0;
  ClearPromptArea(p, 0);
  BuildOnAtTee(p, placeholder);
  // The next pending branch is the first one still waiting for its own segments.
  int next = 1;
  while (next <= m.branchCount && next <= kMaxBranches && !IsPendingBranch(m, next)) ++next;
  m.nextPendingBranch = next;
}
