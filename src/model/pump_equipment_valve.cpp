/*
 * Places the three components that take a segment to themselves. Each placement closes the open
 * segment if it already holds items, appends the component, closes that segment in turn and opens
 * the next one, moving on a listing line and clearing the pending entry on the way. All of this
 * goes through the model's one current record, so a component's figures must be in it before its
 * CloseSegment and must be gone from it before the following pipe is stored. Equipment also adds
 * branch paths, one for each outlet after the first.
 */
#include "model/pump_equipment_valve.h"

#include <string>

#include "base/numbers.h"
#include "model/builder.h"
#include "model/builder_internal.h"
#include "model/directions.h"
#include "model/elevations.h"
#include "model/model_ops.h"
#include "refdata/fluids.h"
#include "refdata/pipe_specs.h"
#include "screen/displays.h"
#include "screen/screen_services.h"
#include "model/segment_data.h"

using namespace builder;


void PlacePump(Program& p) {
  SystemModel& m = p.model;
  // The gravity stored below doubles as the mark that a pump is placed, so a second pump is
  // refused before the current segment is touched.
  if (m.pumpSpecificGravity != 0) {
    ClearPromptArea(p, 0);
    Tone(p, "O3 L16 A A- <G");
    Say(p, 19, 9, "There is already a PUMP");
    Say(p, 21, 9, "    in this system");
    Pause(p, 3);
    ClearPromptArea(p, 0);
    SetColour(p, Colour::kWhite, Colour::kBlue);
    PutListingText(m, Line(p), 9, std::string(21, '\0'));
    ClearPending(p);
    return;
  }
  m.pumpSpecificGravity = m.current.specificGravity;
  if (SegmentHoldsItems(m.current)) {
    CloseSegment(p);
    StartNewSegment(p);
  }
  EnterDirection(p);
  AppendItem(p);
  Tone(p, "O3T150A");
  Say(p, 19, 9, "This segment is the PUMP");
  m.current.pipeLengthFt = 0;
  // A copy by value, taken once the item is in and the length is zero but before the next segment
  // is opened, so later changes to the current record don't reach it.
  m.pumpSegment = m.current;
  Pause(p, 1);

  CloseSegment(p);
  NextLine(p);
  ClearPending(p);
  StartNewSegment(p);
  // Goes back one listing line to redraw the pump without its highlight, then forward again to
  // highlight the new line.
  PreviousLine(p);
  ShowNormal(p);
  NextLine(p);
  ShowHighlighted(p);

  Say(p, 20, 6, "Now enter data for next segment");
  AssignText(m.current.nominalSize, "      ");
  p.builder.nodeElevationSet = false;
  EnterPointData(p);
  ClearPromptArea(p, 0);
}

void AskEquipmentPressureDrop(Program& p) {
  SegmentRecord& s = p.model.current;
  // A nonzero loss already in the record ends this without a question, which is why PlaceEquipment
  // zeroes the field first. An entry of 0 is asked again.
  while (s.cvEqLossPsi == 0) {
    ClearPromptArea(p, 0);
    Say(p, 20, 6, "Enter the PRESSURE DROP across");
    Say(p, 21, 8, "the EQUIPMENT in PSI :");
    s.cvEqLossPsi = static_cast<float>(AskFiniteNumber(p, 21, 30, 5));
  }
}

void PlaceEquipment(Program& p) {
  SystemModel& m = p.model;
  // Kept in a variable because the answer is needed twice, and the record has been through
  // CloseSegment and perhaps EnterPointData by the second use.
  const bool holdsItems = SegmentHoldsItems(m.current);
  if (holdsItems) CloseSegment(p);
  if (IsVertical(m.currentDirection)) {
    p.builder.nodeElevationSet = false;
    EnterPointData(p);
  }
  // The outlets beyond the first start as copies of the path up to the equipment inlet.
  const std::string inletPath = PathToFork(p);
  if (holdsItems) StartNewSegment(p);

  EnterDirection(p);
  AppendItem(p);
  ShowNormal(p);
  ShowNodeHeading(p);
  Tone(p, "O3T150A");
  Say(p, 18, 7, "This segment is the EQUIPMENT");
  Pause(p, 1);

  Say(p, 20, 5, "Enter MIN INLET PRESS in PSIG if");
  Say(p, 21, 5, "required. If not required, then");
  Say(p, 22, 10, "press the ENTER key");
  m.current.eqptMinInletPsig = static_cast<float>(AskFiniteNumber(p, 22, 30, 5));
  Pause(p, 1);
  m.current.cvEqLossPsi = 0;  // each equipment has its own pressure drop
  AskEquipmentPressureDrop(p);

  ClearPromptArea(p, 0);
  CloseSegment(p);
  NextLine(p);
  ShowHighlighted(p);
  ClearPending(p);
  OpenAfterEquipment(p);

  int outlets = 0;
  for (;;) {
    ClearPromptArea(p, 0);
    Say(p, 19, 11, "How many Outlets ");
    Say(p, 20, 11, "on this EQUIPMENT? ");
    // Halves go to the even neighbour: 2.5 gives 2 outlets, 3.5 gives 4, and 0.5 gives 0, which is
    // asked again.
    const double count = RoundHalfEven(AskFiniteNumber(p, 20, 30, 3));
    if (count < 1) continue;
    if (count > 1 && inletPath.empty()) {
      RefuseLimit(p, kNoForkAtStart1, kNoForkAtStart2);
      continue;
    }
    // Only the outlets after the first need new slots: with 149 branches, 2 outlets just fit and 3
    // are refused. The test is done in double, so a huge entry is refused before the cast to int.
    if (m.branchCount + count - 1 <= kMaxBranches) {
      outlets = static_cast<int>(count);
      break;
    }
    RefuseLimit(p, "A system holds at most 150", "BRANCHES. Enter fewer outlets.");
  }
  // Must run before the loop raises branchCount. With 3 branches, 3 outlets and nothing pending,
  // branch 4 becomes the next pending one and slots 4 and 5 receive the inlet path. A branch
  // already pending keeps its turn.
  if (m.nextPendingBranch == 0) m.nextPendingBranch = m.branchCount + 1;
  for (int i = 2; i <= outlets; ++i) m.branchPaths[++m.branchCount] = inletPath;
  ClearPromptArea(p, 0);
}

void OpenAfterEquipment(Program& p) {
  SystemModel& m = p.model;
  StartNewSegment(p);
  ShowNodeHeading(p);
  ClearPromptArea(p, 0);
  Say(p, 20, 6, "Now enter data for next segment");
  Pause(p, 2);

  p.builder.nodeElevationSet = false;
  SegmentRecord& s = m.current;
  ClearPointValues(s);
  // The loss and the minimum inlet pressure belong to the equipment just closed and must not stay
  // on the pipe after it.
  s.cvEqLossPsi = 0;
  s.eqptMinInletPsig = 0;

  ClearPromptArea(p, 0);
  Tone(p, "O3T150A");
  Say(p, 20, 3, "Is there a SPEC CHANGE here (Y/N)? ");
  if (AskFirstLetter(p, 20, 37, 2, "YN") == 'Y') ChooseOtherSpec(p);
  ClearPromptArea(p, 0);
  Tone(p, "O3T150A");
  Say(p, 20, 9, "FLUID CHANGE here (Y/N)? ");
  if (AskFirstLetter(p, 20, 34, 2, "YN") == 'Y') {
    ClearPromptArea(p, 0);
    s.fluidNo = 0;
  }
  p.builder.fluidChangeAsked = true;
  EnterPointData(p);
  WriteCurrent(p);
}

void PlaceControlValve(Program& p) {
  SystemModel& m = p.model;
  if (SegmentHoldsItems(m.current)) {
    CloseSegment(p);
    StartNewSegment(p);
  }
  if (IsVertical(m.currentDirection)) {
    p.builder.nodeElevationSet = false;
    EnterPointData(p);
  }
  AppendItem(p);
  ShowNormal(p);
  AssignText(m.current.startDirection, m.currentDirection);
  ClearPromptArea(p, 0);

  Tone(p, "O3T150A");
  Say(p, 19, 5, "This segment is the CONTROL VALVE");
  Pause(p, 1);
  Say(p, 21, 5, "TORVEX or User set Loss (T/U)?");
  if (AskFirstLetter(p, 21, 34, 2, "TU") == 'T') {
    m.current.cvEqLossPsi = 0;  // the balancing sets the valve's loss
  } else {
    ClearPromptArea(p, 0);
    Say(p, 19, 8, "Enter Control Valve LOSS ");
    Say(p, 20, 17, "in PSI : ");
    m.current.cvEqLossPsi = static_cast<float>(AskFiniteNumber(p, 20, 25, 7));
  }

  CloseSegment(p);
  // Cleared only after CloseSegment has had the loss, and before the next segment is opened from
  // this record.
  m.current.cvEqLossPsi = 0;
  NextLine(p);
  StartNewSegment(p);
  // A control valve in a vertical run counts one foot of rise or fall.
  if (m.currentDirection.find('U') != std::string::npos) {
    // Applied after StartNewSegment, so the foot goes to the node after the valve and not to the
    // valve's own segment.
    m.current.nodeElevation += kSixteenthsPerFoot;
  } else if (m.currentDirection.find('D') != std::string::npos) {
    m.current.nodeElevation -= kSixteenthsPerFoot;
  }
  ShowSegmentData(p);
  ClearPending(p);
}
