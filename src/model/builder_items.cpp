// The items of the builder that do more than append: elbows that end a segment, nodes,
// reducers, increasers and specification changes.
#include <string>

#include "hydraulics/monitoring.h"
#include "model/builder.h"
#include "model/builder_internal.h"
#include "model/directions.h"
#include "model/model_ops.h"
#include "refdata/fluids.h"
#include "refdata/pipe_specs.h"
#include "screen/displays.h"
#include "screen/screen_services.h"
#include "model/segment_data.h"

namespace builder {

namespace {

// The width of the specification's name on the data panel (columns 57 to 78).
constexpr int kSpecNameChars = 22;

bool VerticalRun(Program& p) {
  return IsVertical(p.model.currentDirection);
}

// The size question of a reducer or an increaser; stores the entry in nominalSize.
void AskNewSize(Program& p, const std::string& what, const std::string& oldSize) {
  const std::string text = "This " + what + " is a " + oldSize + " X";
  Say(p, 20, 6, text);
  std::string value;
  FieldInput(p, Colour::kYellow, Colour::kBlack, 20, static_cast<int>(text.size()) + 6, 6, value);
  AssignText(p.model.current.nominalSize, p.screen.fieldResult);
}

void RefuseSize(Program& p, const char* comparison) {
  ClearPromptArea(p, 0);
  Tone(p, "O3T150A");
  Say(p, 19, 8, "The new pipe size must be");
  Say(p, 20, 7, comparison);
  Say(p, 21, 15, "Try again...");
  Pause(p, 3);
  ClearPromptArea(p, 0);
}

// Takes back an item that began the current segment: the opening when the item opened the
// segment, else the segment as it was before the item.
void TakeBack(Program& p, bool opened, const SegmentRecord& before) {
  if (opened) {
    UndoOpening(p);
    return;
  }
  SystemModel& m = p.model;
  ClearRefusedLine(p, Line(p), true);
  m.current = before;
  m.descriptionCursor = static_cast<int>(TrimmedDescription(m.current).size());
  WriteCurrent(p);
}

}  // namespace

void PlaceElbow(Program& p) {
  SystemModel& m = p.model;
  EnterDirection(p);
  if (m.oldVertical || m.newVertical) {
    // A turn into or out of a vertical run ends the segment.
    AppendItem(p);
    CloseSegment(p);
    if (m.oldVertical) {
      // The flow leaves the run: the elevation of the node at its top or bottom is entered.
      p.builder.nodeElevationSet = false;
      EnterPointData(p);
    }
    Tone(p, "O3T120A");
    Say(p, 19, 9, "The ELBOW ends this segment");
    ShowNormal(p);
    Pause(p, 1);
    NextLine(p);
    StartNewSegment(p);
    Say(p, 20, 9, "Enter data for next segment");
    ShowNodeHeading(p);
    Pause(p, 1);
    PreviousLine(p);
  } else {
    AppendItem(p);
  }
  ClearPromptArea(p, 0);
  ShowNormal(p);
  NextLine(p);
}

void PlaceNode(Program& p) {
  SystemModel& m = p.model;
  ClearPromptArea(p, 0);
  Tone(p, "O3T150A");
  Say(p, 19, 4, "Do you wish to add a NODE here ? ");
  std::string value;
  FieldInput(p, Colour::kYellow, Colour::kBlack, 19, 36, 2, value);
  if (Answer(p) != "Y") {
    ClearPromptArea(p, 0);
    ClearRefusedLine(p, Line(p), true);
    return;
  }
  if (SegmentHoldsItems(m.current)) {
    CloseSegment(p);
    StartNewSegment(p);
  }
  AppendItem(p);
  ShowNormal(p);
  NextLine(p);
  if (VerticalRun(p)) {
    p.builder.nodeElevationSet = false;
    EnterPointData(p);
    WriteCurrent(p);
  } else {
    ShowSegmentData(p);
  }
  ClearPromptArea(p, 0);
}

void PlaceReducer(Program& p) {
  SystemModel& m = p.model;
  const bool opened = SegmentHoldsItems(m.current);
  const SegmentRecord before = m.current;
  if (opened) {
    CloseSegment(p);
    StartNewSegment(p);
  }
  const std::string oldSize = SizeText(opened ? m.previous : before);
  for (;;) {
    ClearPromptArea(p, 0);
    Say(p, 19, 7, "A REDUCER begins next segment");
    Pause(p, 1);
    AskNewSize(p, "REDUCER", oldSize);
    if (SizeValue(SizeText(m.current)) >= SizeValue(oldSize)) {
      RefuseSize(p, "smaller than the current size.");
      TakeBack(p, opened, before);
      return;
    }
    FindSize(p);
    if (p.spec.sizeFound == -1) break;
  }
  if (VerticalRun(p)) {
    p.builder.nodeElevationSet = false;
    EnterPointData(p);
  }
  SetColour(p, Colour::kWhite, Colour::kBlue);
  PrintAt(p, 14, 44, p.screen.panelLabels[10] + " " + SizeText(m.current) + " inch            ");
  AppendItem(p);
  ShowNodeHeading(p);
  m.descriptionCursor = static_cast<int>(TrimmedDescription(m.current).size());
  ShowNormal(p);
  NextLine(p);
  ClearPromptArea(p, 0);
  m.pump.lastSegmentNo = static_cast<int16_t>(m.currentSegment);
  ShowMonitoring(p);
}

void PlaceIncreaser(Program& p) {
  SystemModel& m = p.model;
  const int line = Line(p);
  const std::string lastItem = p.builder.lastItem;
  AppendItem(p);
  const bool onlyItem = TrimmedDescription(m.current) == "/I/";
  CloseSegment(p);
  const std::string closedColumn = NodeColumn(m.current.fromNode);
  StartNewSegment(p);
  // The new segment's node column belongs on the line after the increaser.
  PutListingText(m, line, 1, onlyItem ? closedColumn : std::string(7, '\0'));
  ShowNormal(p);
  NextLine(p);
  PutListingText(m, Line(p), 1, NodeColumn(m.current.fromNode));

  for (;;) {
    ClearPromptArea(p, 0);
    Say(p, 19, 7, "An INCREASER ends this segment");
    Pause(p, 1);
    const std::string oldSize = SizeText(m.previous);
    AskNewSize(p, "INCREASER", oldSize);
    if (SizeValue(SizeText(m.current)) <= SizeValue(oldSize)) {
      RefuseSize(p, "larger than the current size.");
      UndoOpening(p);
      PreviousLine(p);
      ClearRefusedLine(p, Line(p), onlyItem);
      std::string working = TrimmedDescription(m.current);
      if (working.size() >= 3 && working.compare(working.size() - 2, 2, "I/") == 0) {
        working.erase(working.size() - 2);
      }
      AssignText(m.current.description, working);
      m.descriptionCursor = static_cast<int>(working.size());
      --m.nextListingLine;
      p.builder.lastItem = lastItem;
      WriteCurrent(p);
      return;
    }
    FindSize(p);
    if (p.spec.sizeFound == -1) break;
  }
  if (VerticalRun(p)) {
    p.builder.nodeElevationSet = false;
    EnterPointData(p);
  }
  WriteCurrent(p);
  ShowSegmentData(p);
  ShowMonitoring(p);
}

void PlaceSpecChange(Program& p) {
  SystemModel& m = p.model;
  ClearPromptArea(p, 0);
  Tone(p, "O3T150A");
  Say(p, 20, 3, "Is there a SPEC CHANGE here (Y/N)? ");
  if (AskYesNo(p, 20, 37, 2) == 'N') {
    ClearPromptArea(p, 0);
    ClearRefusedLine(p, Line(p), true);
    ClearPending(p);
    return;
  }
  const bool opened = SegmentHoldsItems(m.current);
  const SegmentRecord before = m.current;
  const PipeSpec specBefore = p.spec;
  if (opened) {
    CloseSegment(p);
    StartNewSegment(p);
  }
  if (VerticalRun(p)) p.builder.nodeElevationSet = false;
  AppendItem(p);
  ShowSegmentData(p);
  ShowNormal(p);
  NextLine(p);

  ChooseOtherSpec(p);
  if (opened) {
    m.current.fromNode = m.previous.toNode;
    m.current.toNode = static_cast<int16_t>(m.current.fromNode + 1);
  }
  ShowSegmentData(p);

  if (p.spec.sizeFound != -1) {
    // The pipe size is not in the new specification: the change is taken back and the
    // specification in force before it stays.
    const std::string message = SizeText(m.current) + " inch pipe is not included";
    PreviousLine(p);
    --m.nextListingLine;
    TakeBack(p, opened, before);
    p.spec = specBefore;
    // The data panel shows the specification in force again, not the one refused.
    SetColour(p, Colour::kWhite, Colour::kBlue);
    PrintAt(p, 13, 57, std::string(kSpecNameChars, ' '));
    ShowSegmentData(p);
    ClearPromptArea(p, 0);
    Tone(p, "O3T150A");
    Say(p, 19, (39 - static_cast<int>(message.size())) / 2 + 1, message);
    Say(p, 20, 10, "in this spec. Try again");
    Pause(p, 3);
    ClearPending(p);
    return;
  }
  EnterPointData(p);
  WriteCurrent(p);
  ShowMonitoring(p);
}

}  // namespace builder
