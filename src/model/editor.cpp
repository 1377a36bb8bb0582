#include "model/editor.h"

#include <cctype>
#include <string>

#include "model/branches.h"
#include "model/builder.h"
#include "model/builder_internal.h"
#include "model/directions.h"
#include "model/elevations.h"
#include "model/loader.h"
#include "model/model_ops.h"
#include "platform/text_screen.h"
#include "refdata/fluids.h"
#include "refdata/pipe_specs.h"
#include "screen/displays.h"
#include "screen/screen_services.h"
#include "model/segment_data.h"

using namespace builder;

namespace {

int EndLine(Program& p) {
  return p.model.lastListingLine + 1;
}

int PathLength(Program& p) {
  return static_cast<int>(CurrentPath(p).size());
}

int DescriptionLength(const SegmentRecord& s) {
  return static_cast<int>(TrimmedDescription(s).size());
}

// The listing text of an item: a pipe length or the component's name, padded to 21.
std::string ItemListingText(Program& p, const std::string& item) {
  std::string text;
  const int key = ComponentNumber(item[0]);
  if (key == 0) {
    text = item + " ft. of pipe";
  } else {
    text = p.ref.fittingTable[key].name;
    const std::string dir = ItemDirection(item);
    if (!dir.empty()) p.model.currentDirection = PadDirection(dir);
  }
  text.resize(21, ' ');
  return text;
}

// Discards an item typed on the end line but not placed.
void DiscardUnplaced(Program& p) {
  const int end = EndLine(p);
  if (end < 1 || end > kMaxListingLines) return;
  PutListingText(p.model, end, 9, std::string(23, '\0'));
  p.builder.pendingNumber.clear();
  ShowListingPanel(p);
}

void MoveDownOneLine(Program& p) {
  SystemModel& m = p.model;
  if (Line(p) >= kMaxListingLines) return;
  if (m.listingRow < 16) {
    ++m.listingRow;
  } else {
    m.listingTop += 10;
    m.listingRow = 7;
    ShowListingPanel(p);
  }
}

// Puts the listing page that holds `line` on the screen with the cursor on it.
void ShowPageOf(Program& p, int line) {
  SystemModel& m = p.model;
  if (line < 1) line = 1;
  m.listingTop = 10 * ((line - 1) / 10);
  m.listingRow = (line - 1) % 10 + 7;
  ShowListingPanel(p);
}

}  // namespace

void MustEndBranch(Program& p) {
  Tone(p, "O4 T250 A");
  ClearPromptArea(p, 0);
  Say(p, 19, 8, "You must end this branch ");
  Say(p, 20, 8, "before you can leave it...");
  Pause(p, 3);
  ClearPromptArea(p, 0);
}

namespace {

void KeyDown(Program& p, bool wasBrowsing);
void KeyHome(Program& p, bool wasBrowsing);

void KeyUp(Program& p, bool wasBrowsing) {
  SystemModel& m = p.model;
  BuilderState& b = p.builder;
  b.editFlag = true;
  const int line = Line(p);
  if (line == EndLine(p) || (line == m.lastListingLine && !wasBrowsing)) LeaveEnd(p);
  ShowNormal(p);
  PreviousLine(p);
  MoveItemCursor(p, -1, 1);
  b.nodeElevationSet = true;
  if (Line(p) == 1) {
    b.itemStep = 1;
    m.descriptionCursor = 1;
  }
  if (!wasBrowsing) DiscardUnplaced(p);
}

void KeyDown(Program& p, bool) {
  SystemModel& m = p.model;
  BuilderState& b = p.builder;
  const int line = Line(p);
  if (line >= EndLine(p)) {
    if (ListingLineEmpty(m, line)) b.editFlag = false;
    return;
  }
  if (line == m.lastListingLine && LastLineHoldsEnd(p)) return;
  ShowNormal(p);
  MoveDownOneLine(p);
  b.itemStep = 1;
  if (m.descriptionCursor >= DescriptionLength(m.current) && m.pathCursor >= PathLength(p)) {
    b.editFlag = false;
  } else {
    MoveItemCursor(p, 1, 1);
  }
  if (Line(p) == EndLine(p)) {
    // Back at the end: the user builds on from the last segment.
    ReadSegment(p, m.recordInBuffer, m.current);
    ShowSegmentData(p);
    m.pathCursor = PathLength(p);
    m.descriptionCursor = DescriptionLength(m.current);
  }
}

void KeyPgUp(Program& p, bool wasBrowsing) {
  SystemModel& m = p.model;
  p.builder.editFlag = true;
  if (Line(p) == EndLine(p)) LeaveEnd(p);
  if (!wasBrowsing) DiscardUnplaced(p);
  if (m.listingTop == 0) {
    KeyHome(p, true);
    return;
  }
  MoveItemCursor(p, -1, 10);
  m.listingTop -= 10;
  ShowListingPanel(p);
  ShowNodeHeading(p);
}

void KeyEnd(Program& p, bool wasBrowsing) {
  SystemModel& m = p.model;
  // On the end line the buffer holds the segment being built, which is not on disk yet while
  // it holds no item (just after the start, the pump or equipment): it is written first, so
  // that the step back reads it as it stands instead of a record beyond the end of the file.
  if (Line(p) == EndLine(p)) WriteCurrent(p);
  m.pathCursor = PathLength(p);
  m.forcedStep = -1;
  StepAlongBranch(p, -1, m.current);
  const std::string d = TrimmedDescription(m.current);
  const size_t before = d.size() >= 2 ? d.find_last_of('/', d.size() - 2) : 0;
  m.descriptionCursor = static_cast<int>(before == std::string::npos ? 0 : before) + 1;
  p.builder.itemLastMove = 0;
  MoveItemCursor(p, 1, 1);
  ShowPageOf(p, m.lastListingLine);
  KeyDown(p, wasBrowsing);
}

void KeyPgDn(Program& p, bool wasBrowsing) {
  SystemModel& m = p.model;
  if (Line(p) + 10 <= m.lastListingLine) {
    MoveItemCursor(p, 1, 10);
    m.listingTop += 10;
    ShowListingPanel(p);
    ShowNodeHeading(p);
    return;
  }
  KeyEnd(p, wasBrowsing);
}

void KeyHome(Program& p, bool wasBrowsing) {
  SystemModel& m = p.model;
  BuilderState& b = p.builder;
  p.screen.lastKey = Key::kHome;
  const int line = Line(p);
  if (!wasBrowsing) DiscardUnplaced(p);
  if (line == EndLine(p) && line <= kMaxListingLines && !LastLineHoldsEnd(p)) {
    // The open branch is ended here, as E ends a branch: only once the pump is in the system,
    // and with its end pressure and level. Refused, the cursor stays on the end line.
    // The end conditions come before the end item is written, as for E.
    if (!MayEndBranch(p)) return;
    EnterEndPressure(p);
    EnterEndLevel(p);
    b.editFlag = false;
    b.pendingKey = Component::kEndOfBranch;
    b.pendingNumber.clear();
    AppendItem(p);
    WriteCurrent(p);
    PutListingText(m, line, 9, ComponentListingName(p, Component::kEndOfBranch));
    m.lastListingLine = line;
    WriteBranch(p, m.currentBranch, m.branch);
    m.branchStored = 0;
    StoreBranchPaths(p);
  }
  ShowNormal(p);
  m.listingTop = 0;
  m.listingRow = 7;
  ShowListingPanel(p);
  StepAlongBranch(p, 1, m.current);
  MoveItemCursor(p, 1, 1);
}

// Makes branch b the current one and shows it from its first line, as after "+" or "-".
void TakeUpBranch(Program& p, int b) {
  SystemModel& m = p.model;
  m.currentBranch = b;
  m.pathCursor = 1;
  m.descriptionCursor = 1;
  m.lastStep = 0;
  m.lastReadText.clear();
  p.builder.itemLastMove = 0;
  LoadModel(p);
  ShowNodeHeading(p);
  KeyHome(p, true);
}

void KeyBranch(Program& p, int direction) {
  SystemModel& m = p.model;
  if (!LastLineHoldsEnd(p)) {
    MustEndBranch(p);
    return;
  }
  int b = m.currentBranch;
  do {
    b += direction;
  } while (b >= 1 && b <= m.branchCount && b <= kMaxBranches && m.branchPaths[b].empty());
  if (b < 1 || b > m.branchCount || b > kMaxBranches) {
    SayBranchListEnd(p, b < 1);
    return;
  }
  // A segment opened at the end of this branch (after a cut, the pump or equipment) is on
  // disk only once it holds an item: it is written before the branch is left, so that its
  // path never names a record the file does not hold.
  if (m.recordInBuffer > RecordCount(m.segmentFile)) WriteCurrent(p);
  // A branch still pending is built on at its tee: shown from its first line, typing on its
  // end line would add to the segment before the tee, which belongs to the branch it left.
  if (IsPendingBranch(m, b)) {
    TakeUpPendingBranch(p, b);
    return;
  }
  TakeUpBranch(p, b);
}

void KeyResults(Program& p) {
  if (!LastLineHoldsEnd(p)) {
    MustEndBranch(p);
    return;
  }
  p.builder.editFlag = false;
  p.model.analysisRunning = true;
  if (!p.runResults) return;
  int branch = p.model.currentBranch;
  p.runResults(p);
  // The results and the reports walk every branch through the model's buffers and leave their
  // own screens; the engineer comes back to the branch he left, shown from its first line.
  TakeUpBranch(p, branch);
}

void KeySegmentData(Program& p) {
  SystemModel& m = p.model;
  BuilderState& b = p.builder;
  ClearPromptArea(p, 0);
  Say(p, 20, 5, "Edit the Segment Data (Y/N)? ");
  if (AskYesNo(p, 20, 34, 3) != 'Y') {
    ClearPromptArea(p, 0);
    return;
  }
  ClearPromptArea(p, 0);
  Tone(p, "O3T150A");
  Say(p, 20, 3, "Is there a SPEC CHANGE here (Y/N)? ");
  if (AskYesNo(p, 20, 37, 2) == 'Y') {
    m.previous = m.current;
    ChooseOtherSpec(p);
    ShowSegmentData(p);
  }
  ClearPromptArea(p, 0);
  Tone(p, "O3T150A");
  Say(p, 20, 9, "FLUID CHANGE here (Y/N)? ");
  if (AskYesNo(p, 20, 34, 2) == 'Y') {
    ClearPromptArea(p, 0);
    m.current.fluidNo = 0;
  }
  ClearPromptArea(p, 0);

  // The values in force become the defaults of an entry of every value anew.
  m.previous = m.current;
  SegmentRecord& s = m.current;
  ClearPointValues(s);
  b.nodeElevationSet = false;
  b.pendingKey = b.lastItem.empty() ? 0 : ComponentNumber(b.lastItem[0]);
  b.placingKey = b.pendingKey;
  b.noDirection = true;
  EnterPointData(p);
  // The segment that ends a branch keeps its node not above the branch's end level.
  if (TrimmedDescription(s).find("/E/") != std::string::npos) {
    BranchRecord r;
    ReadBranch(p, m.currentBranch, r);
    while (r.complete == -1 && r.endLevel < s.nodeElevation) {
      SayLevelBelowBranchEnd(p);
      b.nodeElevationSet = false;
      EnterPointData(p);
    }
  }
  b.noDirection = false;
  m.directionAccepted = true;
  WriteCurrent(p);
  if (TrimmedDescription(s).find("/M") != std::string::npos) m.pumpSegment = s;
  HideCursor(p);
  KeyDown(p, true);
}

// The direction in force at the end of a segment: that of its last item with a direction,
// else the direction at its first node.
std::string DirectionAtEnd(const SegmentRecord& s) {
  const std::string d = TrimmedDescription(s);
  std::string found = TrimmedText(s.startDirection);
  size_t at = 1;
  while (at < d.size()) {
    const size_t end = d.find('/', at);
    if (end == std::string::npos) break;
    const std::string dir = ItemDirection(d.substr(at, end - at));
    if (!dir.empty()) found = dir;
    at = end + 1;
  }
  return PadDirection(found);
}

void CutSystem(Program& p) {
  SystemModel& m = p.model;
  BuilderState& b = p.builder;
  const std::string k = "|" + std::to_string(m.recordInBuffer) + "|";
  std::string& path = CurrentPath(p);
  const size_t at = path.find(k);
  if (at == std::string::npos) return;
  const std::string cut = path.substr(0, at + 1);

  for (int n = 1; n <= m.branchCount && n <= kMaxBranches; ++n) {
    std::string& other = m.branchPaths[n];
    if (other.compare(0, cut.size(), cut) != 0) continue;
    other = n == m.currentBranch ? cut : std::string();
    // Every branch that held the cut path is open again.
    BranchRecord r;
    ReadBranch(p, n, r);
    CarrySuctionConditions(p, n, r);
    r.complete = 0;
    r.endPressurePsig = 0;
    r.endLevel = 0;
    WriteBranch(p, n, r);
  }
  m.branchStored = 0;
  WriteBranchPaths(p);
  m.lastReadText.clear();
  b.lastItem.clear();
  m.pathCursor = 1;
  b.itemLastMove = 0;
  m.pumpSpecificGravity = 0;
  LoadModel(p);
  m.branchStored = 0;

  m.pathCursor = PathLength(p);
  m.forcedStep = -1;
  StepAlongBranch(p, -1, m.current);
  // The node counter keeps its value: the numbers of the segments cut away may stand in
  // other branches too, so none is handed out again.
  p.spec.sizeFound = 0;
  p.spec.currentSpec = m.current.specNo;
  LoadSpec(p);
  FindSize(p);
  WriteCurrent(p);
  FindSize(p);
  m.currentDirection = DirectionAtEnd(m.current);
  AssignText(m.current.startDirection, m.currentDirection);

  const int last = m.lastListingLine;
  m.listingTop = 10 * (last / 10);
  m.listingRow = last % 10 + 7;
  m.nextListingLine = last + 1;
  StartNewSegment(p);
  // The new segment continues from the cut node towards a node of a new number.
  m.current.fromNode = m.previous.toNode;
  PutListingText(m, Line(p), 1, NodeColumn(m.current.fromNode));
  WritePump(p);
  SegmentRecord& s = m.current;
  s.eqptMinInletPsig = 0;
  s.siphonHead = 0;
  s.presetCvHead = 0;
  s.balanceHead = 0;
  s.cvEqLossPsi = 0;
  if (IsVertical(TrimmedText(s.startDirection))) m.newVertical = true;
  b.editFlag = false;
  m.directionAccepted = true;
  ShowListingPanel(p);
  ShowNodeHeading(p);
  ShowHighlighted(p);
  m.forcedStep = 1;
}

void KeyCut(Program& p) {
  SystemModel& m = p.model;
  if (m.recordInBuffer == 1) {
    ClearPromptArea(p, 0);
    Tone(p, "O3T120A");
    Say(p, 19, 5, "You cannot cut the first segment");
    Say(p, 20, 8, "Press ESCAPE to start over");
    Pause(p, 3);
    ClearPromptArea(p, 0);
    return;
  }
  ClearPromptArea(p, 0);
  Say(p, 19, 10, "Delete system starting");
  Say(p, 20, 11, "at this node (Y/N)?");
  CarrySuctionConditions(p, m.currentBranch, m.branch);
  WriteBranch(p, m.currentBranch, m.branch);
  const char answer = AskYesNo(p, 20, 32, 3);
  ClearPromptArea(p, 0);
  if (answer == 'Y') CutSystem(p);
}

}  // namespace

bool LastLineHoldsEnd(Program& p) {
  const SystemModel& m = p.model;
  if (m.lastListingLine < 1 || m.lastListingLine > kMaxListingLines) return false;
  const ListingLine& l = m.listing[m.lastListingLine];
  return std::string(l.data() + 8, 20).find("End") != std::string::npos;
}

void LeaveEnd(Program& p) {
  SystemModel& m = p.model;
  m.branchStored = 0;
  WriteCurrent(p);
  if (m.pathCursor >= PathLength(p)) m.lastReadText = std::to_string(m.recordInBuffer) + "|";
  StoreBranchPaths(p);
  p.builder.advanceRequest = true;
}

std::string MoveItemCursor(Program& p, int step, int count) {
  SystemModel& m = p.model;
  BuilderState& b = p.builder;
  const int key = p.screen.lastKey;
  if (key == Key::kHome || key == Key::kPlus || key == Key::kMinus) {
    b.itemLastMove = 0;
    step = 1;
    m.descriptionCursor = 1;
  }
  step = step < 0 ? -1 : 1;
  if (b.itemLastMove != 0 && step != b.itemLastMove) {
    m.descriptionCursor += step * (static_cast<int>(b.lastItem.size()) + 1);
  }
  b.itemLastMove = step;

  std::string item;
  // Each crossing reads a segment of the path: a branch can be crossed at most once.
  int crossings = PathLength(p) + 2;
  for (int i = 0; i < count; ++i) {
    std::string d = TrimmedDescription(m.current);
    std::string collected;
    bool ended = false;
    for (;;) {
      const int next = m.descriptionCursor + step;
      if (next < 1 || next > static_cast<int>(d.size())) {
        if (--crossings < 0) {
          ended = true;
          break;
        }
        StepAlongBranch(p, step, m.current);
        if (!m.lastStepRead) {
          m.descriptionCursor = step > 0 ? static_cast<int>(d.size()) : 1;
          ended = true;
          break;
        }
        d = TrimmedDescription(m.current);
        continue;
      }
      m.descriptionCursor = next;
      const char c = d[next - 1];
      if (c == '/') {
        if (!collected.empty()) break;
        continue;
      }
      if (step > 0) {
        collected += c;
      } else {
        collected.insert(collected.begin(), c);
      }
    }
    if (ended) break;
    item = collected;
  }
  if (item.empty()) return "";
  b.lastItem = item;
  b.pendingKey = ComponentNumber(item[0]);
  return ItemListingText(p, item);
}

void EditKey(Program& p, int key) {
  BuilderState& b = p.builder;
  const bool wasBrowsing = b.editFlag || b.enterHandled;
  // The segment opened last (after the start, a node, the pump, equipment, an elbow or a cut)
  // reaches the file only with its first item. Every editing key may read it back or step
  // along the path to it, so it is written first whenever the buffer holds it unwritten.
  if (p.model.recordInBuffer > RecordCount(p.model.segmentFile)) WriteCurrent(p);
  switch (key) {
    case Key::kUp:
      KeyUp(p, wasBrowsing);
      break;
    case Key::kDown:
    case Key::kEnter:
      KeyDown(p, wasBrowsing);
      break;
    case Key::kPgUp:
      KeyPgUp(p, wasBrowsing);
      break;
    case Key::kPgDn:
      KeyPgDn(p, wasBrowsing);
      break;
    case Key::kHome:
      KeyHome(p, wasBrowsing);
      break;
    case Key::kEnd:
      KeyEnd(p, wasBrowsing);
      break;
    case Key::kPlus:
      KeyBranch(p, 1);
      break;
    case Key::kMinus:
      KeyBranch(p, -1);
      break;
    case Key::kF9:
      KeyResults(p);
      break;
    case Key::kF10:
      KeySegmentData(p);
      break;
    case Key::kBlank:
      KeyCut(p);
      break;
    default:
      Locate(Screen(p), p.model.listingRow, 8);
      ShowCursor(p);
      break;
  }
}
