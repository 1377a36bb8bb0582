#include "model/directions.h"

#include <array>
#include <string>

#include "model/model_ops.h"
#include "refdata/answer_text.h"
#include "screen/screen_services.h"

namespace {

std::string UpperLeftTrimmed(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return UpperCase(s.substr(i));
}

bool IsTurn(int key) {
  return key == Component::kElbow90 || key == Component::kSideOutTee || key == Component::kElbow45;
}

// The refusal of a code: the allowed entry after a turn, else the list of all codes.
void ShowValidDirections(Program& p, int key, std::string_view inForce) {
  Tone(p, "O3T150A");
  ClearPromptArea(p, 0);
  SetColour(p, Colour::kYellow, Colour::kBlack);
  const std::string_view entry = AllowedTurns(key, inForce);
  if (IsTurn(key) && !entry.empty()) {
    PrintAt(p, 19, 9, "Valid directions are : ");
    PrintAt(p, 21, 5 + (32 - static_cast<int>(entry.size())) / 2, TrimmedCode(entry));
    Pause(p, 1);
    return;
  }
  PrintAt(p, 18, 11, "Valid directions are: ");
  struct Row {
    int row, col, first, last;
  };
  for (const Row& r : {Row{20, 9, 1, 10}, Row{21, 8, 11, 18}, Row{22, 9, 19, 26}}) {
    std::string text;
    for (int n = r.first; n <= r.last; ++n) text += std::string(DirectionCode(n)) + " ";
    PrintAt(p, r.row, r.col, text);
  }
}

}  // namespace

void EnterDirection(Program& p) {
  SystemModel& m = p.model;
  // The direction in force before the turn: the turn tables are read for it. (The segment's
  // startDirection holds it only until a turn in a horizontal plane inside the segment.)
  const std::string inForce = PadDirection(TrimmedCode(m.currentDirection));
  const int key = p.builder.placingKey;
  std::string code;
  for (;;) {
    const bool firstLine = m.listingTop + m.listingRow <= 7;
    std::string value;
    if (firstLine) {
      ClearPromptArea(p, 1);
      SetColour(p, Colour::kYellow, Colour::kBlack);
      PrintAt(p, 18, 45, "Begin building SYSTEM Model");
      PrintAt(p, 20, 45, "Initial System Direction : ");
      value = "\xDC\xDC\xDC";
      FieldInput(p, Colour::kYellow, Colour::kBlack, 20, 72, 3, value);
      ClearPromptArea(p, 1);
    } else {
      value = m.currentDirection;
      FieldInput(p, Colour::kWhite, Colour::kBlue, m.listingRow, 33, 3, value);
    }
    code = UpperLeftTrimmed(p.screen.fieldResult);
    if (TrimmedCode(code).empty()) code = inForce;  // a cancelled exit
    code = PadDirection(code);
    if (!firstLine) {
      const int next = CurrentListingLine(m) + 1;
      if (next >= 1 && next <= kMaxListingLines) PutListingText(m, next, 32, code.substr(0, 4));
    }
    const bool valid = DirectionNumber(code) != 0;
    if (valid && m.pump.lastSegmentNo == 0) AssignText(m.current.startDirection, code);
    if (valid && TurnAllowed(key, inForce, code)) break;
    ShowValidDirections(p, key, inForce);
  }
  m.currentDirection = code;
  m.oldVertical = IsVertical(inForce);
  m.newVertical = IsVertical(code);
  m.directionAccepted = true;
  ClearPromptArea(p, 0);
}

void ShowKeyHelp(Program& p) {
  SaveWorkScreen(p);
  ShowImage(p, "COMKEY.BSV");
  ReadKey(p);
  ShowImage(p, "SCR.BSV");
  ClearPromptArea(p, 0);
  // The key that closed the help page is not handled further.
  p.screen.lastKey = 0;
  p.screen.keyText.clear();
  p.screen.typedText.clear();
}
