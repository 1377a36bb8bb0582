// The builder's own state beyond the model: the pending item and the builder's flags.
#pragma once
#include <string>

struct BuilderState {
  int pendingKey = 0;             // 1 to 21, 0 when a pipe length is pending
  std::string pendingNumber;      // digits and decimal point typed so far
  bool editFlag = false;          // cursor inside the built model
  bool nodeElevationSet = false;  // cleared to make EnterPointData ask the node elevation
  bool noDirection = false;       // EnterPointData does not ask the direction
  std::string lastItem;           // last placed item text
  int placingKey = 0;             // key number of the component being placed (0 at the start)
  int elevationChange = 0;        // sixteenths, new minus old node elevation
  bool fluidChangeAsked = false;
  bool advanceRequest = false;  // set on leaving the end of the model: AppendItem moves on
  bool enterHandled = false;    // Enter handled on this line since the loop found it empty
  int itemStep = 1;             // step direction of the item cursor
  int itemLastMove = 0;         // direction of the item cursor's last move, 0 after a restart
};
