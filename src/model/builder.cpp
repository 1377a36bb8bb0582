#include "model/builder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/numbers.h"
#include "hydraulics/monitoring.h"
#include "model/branches.h"
#include "model/builder_internal.h"
#include "model/directions.h"
#include "model/editor.h"
#include "model/model_ops.h"
#include "model/path_cursor.h"
#include "model/pump_equipment_valve.h"
#include "platform/text_screen.h"
#include "refdata/answer_text.h"
#include "refdata/pipe_specs.h"
#include "screen/displays.h"
#include "screen/screen_services.h"
#include "model/segment_data.h"

namespace builder {

int Line(Program& p) {
  return CurrentListingLine(p.model);
}

void ShowNormal(Program& p) {
  ShowListingLine(p, Colour::kWhite, Colour::kRed);
}

void ShowHighlighted(Program& p) {
  ShowListingLine(p, Colour::kWhite, Colour::kBlue);
}

void NextLine(Program& p) {
  // The listing ends at line 500: the cursor never passes it.
  if (Line(p) < kMaxListingLines) ++p.model.listingRow;
}

void PreviousLine(Program& p) {
  SystemModel& m = p.model;
  if (m.listingRow > 7) {
    --m.listingRow;
  } else if (m.listingTop >= 10) {
    m.listingTop -= 10;
    m.listingRow = 16;
    ShowListingPanel(p);
  }
}

void Say(Program& p, int row, int col, std::string_view text) {
  SetColour(p, Colour::kYellow, Colour::kBlack);
  PrintAt(p, row, col, text);
}

std::string Answer(Program& p) {
  return UpperTrimmed(p.screen.fieldResult);
}

double AskFiniteNumber(Program& p, int row, int col, int length) {
  for (;;) {
    std::string value;
    FieldInput(p, Colour::kYellow, Colour::kBlack, row, col, length, value);
    const double v = Val(p.screen.fieldResult);
    if (std::isfinite(static_cast<float>(v))) return v;
  }
}

char AskYesNo(Program& p, int row, int col, int length) {
  for (;;) {
    std::string value;
    FieldInput(p, Colour::kYellow, Colour::kBlack, row, col, length, value);
    const std::string a = Answer(p);
    if (a == "Y" || a == "N") return a[0];
  }
}

char AskFirstLetter(Program& p, int row, int col, int length, std::string_view letters) {
  for (;;) {
    std::string value;
    FieldInput(p, Colour::kYellow, Colour::kBlack, row, col, length, value);
    const std::string& r = p.screen.fieldResult;
    if (r.empty()) continue;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(r[0])));
    if (letters.find(c) != std::string_view::npos) return c;
  }
}

void RefuseLimit(Program& p, std::string_view line1, std::string_view line2) {
  ClearPromptArea(p, 0);
  Tone(p, "O3T150A");
  Say(p, 19, 6, line1);
  Say(p, 20, 6, line2);
  Pause(p, 2);
  ClearPromptArea(p, 0);
}

void ChooseOtherSpec(Program& p) {
  SaveWorkScreen(p);
  p.spec.currentSpec = 0;
  SelectSpec(p);
  ShowImage(p, "SCR.BSV");
  ClearPromptArea(p, 0);
}

void SayBranchListEnd(Program& p, bool first) {
  Tone(p, "O3T120A");
  ClearPromptArea(p, 0);
  Say(p, 19, 9, first ? "This is the first BRANCH" : "This is the last BRANCH");
  Say(p, 20, 13, "in this system");
  Pause(p, 2);
  ClearPromptArea(p, 0);
}

std::string ComponentListingName(Program& p, int key) {
  std::string name = p.ref.fittingTable[key].name.substr(0, 20);
  name.resize(20, ' ');
  return name;
}

std::string DirectionItem(Program& p) {
  std::string dir = p.model.currentDirection;
  while (!dir.empty() && dir.back() == ' ') dir.pop_back();
  for (char& c : dir) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return dir;
}

void WriteCurrent(Program& p) {
  WriteSegment(p, p.model.recordInBuffer, p.model.current);
}

std::string SizeText(const SegmentRecord& seg) {
  std::string s = TrimmedText(seg.nominalSize);
  size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b);
}

void ClearPointValues(SegmentRecord& s) {
  s.flowGpm = 0;
  s.temperatureF = 0;
  s.specificGravity = 0;
  s.viscosity = 0;
  s.vaporPressurePsia = 0;
  AssignText(s.nominalSize, "      ");
}

void ClearPending(Program& p) {
  p.builder.pendingKey = 0;
  p.builder.pendingNumber.clear();
}

void ClearRefusedLine(Program& p, int line, bool keepNode) {
  SystemModel& m = p.model;
  const ListingLine before = ListingAt(m, line);
  ClearListingLine(m, line);
  ListingLine& l = ListingAt(m, line);
  constexpr int kNodeChars = 7, kDirAt = 31, kDirChars = 4;
  if (keepNode) std::copy_n(before.begin(), kNodeChars, l.begin());
  const bool dirShown = std::any_of(before.begin() + kDirAt, before.begin() + kDirAt + kDirChars,
                                    [](char c) { return c != ' ' && c != '\0'; });
  if (dirShown) std::copy_n(before.begin() + kDirAt, kDirChars, l.begin() + kDirAt);
}

}  // namespace builder

using namespace builder;

namespace {

// A typed pipe length never grows past what an item of the description can hold.
constexpr size_t kMaxTypedLength = 7;
// The last listing slot stays free for the end item of a full listing.
constexpr int kLastItemLine = kMaxListingLines - 1;

std::string ItemText(Program& p, double& length) {
  const BuilderState& b = p.builder;
  length = 0;
  if (b.pendingKey == 0) {
    length = PipeLengthValue(b.pendingNumber);
    return NumberText(length);
  }
  std::string item(1, ComponentLetter(b.pendingKey));
  if (TakesDirection(b.pendingKey)) item += DirectionItem(p);
  return item;
}

void PlacePipeLength(Program& p) {
  const int line = Line(p);
  AppendItem(p);
  std::string text = NumberText(PipeLengthValue(p.builder.pendingNumber)) + " ft. of pipe";
  text.resize(20, ' ');
  PutListingText(p.model, line, 9, text);
  ClearPending(p);
  ShowNormal(p);
  NextLine(p);
}

void PlaceValve(Program& p) {
  AppendItem(p);
  ShowNormal(p);
  NextLine(p);
}

// Refuses an item on the last listing slot: the listing of a branch holds 500 lines.
void RefuseFullListing(Program& p) {
  RefuseLimit(p, "This BRANCH listing is full:", "no more items can be placed.");
  ClearListingLine(p.model, Line(p));
  ClearPending(p);
}

// True when the current branch holds its end item: a segment of its path holds the item E.
bool CurrentBranchEnded(Program& p) {
  SystemModel& m = p.model;
  const int records = RecordCount(m.segmentFile);
  for (int n : PathSegments(CurrentPath(p))) {
    SegmentRecord s;
    if (n == m.recordInBuffer) {
      s = m.current;
    } else if (n >= 1 && n <= records) {
      ReadSegment(p, n, s);
    } else {
      continue;
    }
    if (TrimmedDescription(s).find("/E/") != std::string::npos) return true;
  }
  return false;
}

// Refuses an item on a branch that holds its end item: nothing follows the end of a branch.
// The line typed on gets back what it showed: nothing after the listing's last line, or the
// name of the end item on that line.
void RefuseItemAfterEnd(Program& p, int line, int lastLine) {
  SystemModel& m = p.model;
  RefuseLimit(p, "This BRANCH is ended: no item", "can follow its End of Branch.");
  if (line > lastLine) {
    ClearRefusedLine(p, line, true);
  } else if (line == lastLine) {
    PutListingText(m, line, 9, ComponentListingName(p, Component::kEndOfBranch));
  }
  m.lastListingLine = lastLine;
  ClearPending(p);
}

// The keys that are neither component keys nor digits.
void OtherKey(Program& p, int key) {
  if (key == Key::kEnter) {
    CommitItem(p);
  } else {
    EditKey(p, key);
  }
}

}  // namespace

double PipeLengthValue(std::string_view typed) {
  const float value = static_cast<float>(Val(typed));  // typed numbers are singles
  return RoundHundredths(value);
}

double SizeValue(std::string_view size) {
  size_t b = size.find_first_not_of(' ');
  if (b == std::string_view::npos) return 0;
  size_t e = size.find_last_not_of(' ');
  const std::string_view s = size.substr(b, e - b + 1);
  const size_t slash = s.find('/');
  if (slash == std::string_view::npos) return Val(s);
  const size_t blank = s.find(' ');
  double value = blank == std::string_view::npos ? 0 : Val(s.substr(0, blank));
  if (slash > 0 && slash + 1 < s.size()) {
    const double numerator = Val(s.substr(slash - 1, 1));
    const double denominator = Val(s.substr(slash + 1, 1));
    if (denominator != 0) value += numerator / denominator;
  }
  return value;
}

void AppendItem(Program& p) {
  SystemModel& m = p.model;
  BuilderState& b = p.builder;
  double length = 0;
  const std::string item = ItemText(p, length);
  std::string working = TrimmedDescription(m.current);

  if (Line(p) < m.nextListingLine) b.editFlag = true;
  if (!b.editFlag) {
    if (working.size() + item.size() + 1 > static_cast<size_t>(kDescriptionChars)) {
      // The segment is full: the item opens the next segment with a node of its own.
      CloseSegment(p);
      StartNewSegment(p);
      ShowNodeHeading(p);
      ShowSegmentData(p);
      working = "/";
    }
    working += item + "/";
    m.descriptionCursor = static_cast<int>(working.size());
    b.lastItem = item;
    ++m.nextListingLine;
    if (b.pendingKey == 0)
      m.current.pipeLengthFt = static_cast<float>(m.current.pipeLengthFt + length);
  }
  AssignText(m.current.description, working);
  WriteCurrent(p);

  if (b.advanceRequest && b.editFlag) {
    // The editor asked for the cursor to stand after the next item.
    const size_t next = working.find('/', static_cast<size_t>(m.descriptionCursor));
    if (next != std::string::npos) m.descriptionCursor = static_cast<int>(next) + 1;
  }
}

void UndoOpening(Program& p) {
  SystemModel& m = p.model;
  m.currentSegment -= 1;
  m.recordInBuffer = m.currentSegment;
  m.pump.lastSegmentNo = static_cast<int16_t>(m.currentSegment);
  m.pump.lastNodeNo = static_cast<int16_t>(m.pump.lastNodeNo - 1);
  ClearRefusedLine(p, Line(p), false);
  m.current = m.previous;

  std::string& path = CurrentPath(p);
  if (path.size() >= 2) {
    size_t bar = path.find_last_of('|', path.size() - 2);
    path.erase(bar == std::string::npos ? 0 : bar + 1);
    if (path == "|") path.clear();
  }
  // The buffer holds again the segment that now ends the path. That is the newest segment
  // while a branch is built in one go; after + or - and End it is the loaded branch's last
  // segment, whose number is on the path.
  if (path.size() >= 2) {
    const size_t bar = path.find_last_of('|', path.size() - 2);
    if (bar != std::string::npos) m.recordInBuffer = std::atoi(path.c_str() + bar + 1);
  }
  // Closing the segment set the buffer's start direction to the direction in force for the
  // segment to come; the segment taken back starts as its record says.
  if (m.recordInBuffer >= 1 && m.recordInBuffer <= RecordCount(m.segmentFile)) {
    SegmentRecord closed;
    ReadSegment(p, m.recordInBuffer, closed);
    m.current.startDirection = closed.startDirection;
  }
  const std::string working = TrimmedDescription(m.current);
  m.pathCursor = static_cast<int>(path.size());
  m.descriptionCursor = static_cast<int>(working.size());
  // The counters on disk follow the segments in the segment file.
  WritePump(p);
}

void CommitItem(Program& p) {
  SystemModel& m = p.model;
  BuilderState& b = p.builder;
  const int line = Line(p);
  if (ListingLineEmpty(m, line)) return;
  const int lastBefore = m.lastListingLine;
  const int branchBefore = m.currentBranch;
  if (m.lastListingLine < line) m.lastListingLine = line;
  if (b.editFlag) {
    EditKey(p, Key::kDown);  // inside the built model Enter moves down a line
    return;
  }
  b.enterHandled = true;
  if (CurrentBranchEnded(p)) {
    RefuseItemAfterEnd(p, line, lastBefore);
    ShowHighlighted(p);
    return;
  }
  // The last listing line is kept for the end item, so that a full branch can be ended.
  if (line > kLastItemLine && b.pendingKey != Component::kEndOfBranch) {
    RefuseFullListing(p);
    m.lastListingLine = lastBefore;  // the end line stays where it was, for E and Home
    return;
  }
  if (line == 1) PutListingText(m, 1, 32, PadDirection(m.currentDirection).substr(0, 4));
  b.placingKey = b.pendingKey;
  switch (b.pendingKey) {
    case 0:
      PlacePipeLength(p);
      break;
    case Component::kButterflyValve:
    case Component::kGlobeValve:
    case Component::kPlugValve:
    case Component::kKnifeGateValve:
    case Component::kDiaphragmValve:
    case Component::kGateValve:
    case Component::kLiftCheckValve:
    case Component::kSwingCheckValve:
    case Component::kBallValve:
      PlaceValve(p);
      break;
    case Component::kElbow90:
    case Component::kElbow45:
      PlaceElbow(p);
      break;
    case Component::kNode:
      PlaceNode(p);
      break;
    case Component::kReducer:
      PlaceReducer(p);
      break;
    case Component::kIncreaser:
      PlaceIncreaser(p);
      break;
    case Component::kSpecChange:
      PlaceSpecChange(p);
      break;
    case Component::kThruTee:
    case Component::kSideOutTee:
      PlaceTee(p, b.pendingKey);
      break;
    case Component::kPump:
      PlacePump(p);
      break;
    case Component::kEquipment:
      PlaceEquipment(p);
      break;
    case Component::kControlValve:
      PlaceControlValve(p);
      break;
    case Component::kEndOfBranch:
      EndBranch(p);
      break;
    default:
      return;
  }
  // A refused item leaves its line empty: the listing then ends where it ended before, so
  // that the end line is the empty line under the cursor and not the one below it.
  if (ListingLineEmpty(m, line) && m.lastListingLine == line && m.currentBranch == branchBefore) {
    m.lastListingLine = lastBefore;
  }
  ShowHighlighted(p);
}

void BuildStep(Program& p) {
  SystemModel& m = p.model;
  BuilderState& b = p.builder;
  if (ListingLineEmpty(m, Line(p))) {
    m.descriptionCursor = static_cast<int>(TrimmedDescription(m.current).size());
    b.editFlag = false;
    b.enterHandled = false;
    b.advanceRequest = false;  // a request of the browse now ended moves no later cursor
    Tone(p, "o3 l16 g- g+");
    Locate(Screen(p), m.listingRow, 11);
    ShowCursor(p);
  }
  ReadKey(p);
  int key = p.screen.lastKey;
  if (key == Key::kF1) {
    ShowKeyHelp(p);
    key = 0;
  } else if (Procedure run = BoundFunctionKey(p, key)) {
    run(p);
    key = 0;
  }
  const std::string& text = p.screen.keyText;
  const char c = text.size() == 1 ? text[0] : '\0';
  if (key != 0 && c != '\0' && ComponentNumber(c) != 0) {
    if (!b.editFlag) {
      b.pendingNumber.clear();
      b.pendingKey = ComponentNumber(c);
      const std::string& name = p.ref.fittingTable[b.pendingKey].name;
      std::string shown = name.substr(0, 13);
      shown.resize(13, ' ');
      PutListingText(m, Line(p), 9, shown);
    }
  } else if (key != 0 && ((c >= '0' && c <= '9') || c == '.')) {
    if (!b.editFlag && b.pendingNumber.size() < kMaxTypedLength) {
      const int line = Line(p);
      const ListingLine& l = ListingAt(m, line);
      if (Val(std::string(l.data() + 8, 13)) == 0)
        PutListingText(m, line, 9, std::string(13, '\0'));
      b.pendingNumber += c;
      PutListingText(m, line, 9, b.pendingNumber);
      b.pendingKey = 0;
    }
  } else if (key != 0) {
    OtherKey(p, key);
  }
  ShowHighlighted(p);
}

void BuildLoop(Program& p) {
  for (;;) BuildStep(p);
}
