#include "model/directions.h"

#include <array>
#include <string>

#include "model/model_ops.h"
#include "refdata/answer_text.h"
#include "screen/screen_services.h"

namespace {

// The 26 codes in their order; the order is also the order of the list shown on a refusal.
constexpr std::array<std::string_view, kDirectionCount + 1> kCodes = {
    "",    "N",   "S",   "E",  "W",  "NW", "SW", "NE",  "SE",  "UN",  "US",  "UE", "UW", "UNW",
    "USW", "UNE", "USE", "DN", "DS", "DE", "DW", "DNW", "DSW", "DNE", "DSE", "U",  "D"};

// Directions that may follow a right-angle turn (90 degree elbow, side out tee), by code.
constexpr std::array<std::string_view, kDirectionCount + 1> kRightAngle = {
    "",
    "E   W   U   D   UE  UW  DE  DW  ",  // N
    "E   W   U   D   UE  UW  DE  DW  ",  // S
    "N   S   U   D   UN  US  DN  DS  ",  // E
    "N   S   U   D   UN  US  DN  DS  ",  // W
    "SW  NE  U   D   USW UNE DSW DNE ",  // NW
    "SE  NW  U   D   USE UNW DSE DNW ",  // SW
    "SE  NW  U   D   USE UNW DSE DNW ",  // NE
    "SW  NE  U   D   USW UNE DSW DNE ",  // SE
    "E   W   ",                          // UN
    "E   W   ",                          // US
    "N   S   ",                          // UE
    "N   S   ",                          // UW
    "SW  NE  ",                          // UNW
    "NW  SE  ",                          // USW
    "NW  SE  ",                          // UNE
    "SW  NE  ",                          // USE
    "W   E   ",                          // DN
    "W   E   ",                          // DS
    "N   S   ",                          // DE
    "N   S   ",                          // DW
    "SW  NE  ",                          // DNW
    "NW  SE  ",                          // DSW
    "NW  SE  ",                          // DNE
    "SW  NE  ",                          // DSE
    "N   S   E   W   NE  NW  SE  SW  ",  // U
    "N   S   E   W   NE  NW  SE  SW  ",  // D
};

// Directions that may follow a half-right-angle turn (45 degree elbow), by code.
constexpr std::array<std::string_view, kDirectionCount + 1> kHalfRightAngle = {
    "",
    "NE  NW  UN  DN  ",                  // N
    "SE  SW  US  DS  ",                  // S
    "NE  SE  UE  DE  ",                  // E
    "NW  SW  UW  DW  ",                  // W
    "N   W   UNW DNW ",                  // NW
    "S   W   USW DSW ",                  // SW
    "N   E   UNE DNE ",                  // NE
    "S   E   USE DSE ",                  // SE
    "U   N   ",                          // UN
    "U   S   ",                          // US
    "U   E   ",                          // UE
    "U   W   ",                          // UW
    "U   NW  ",                          // UNW
    "U   SW  ",                          // USW
    "U   NE  ",                          // UNE
    "U   SE  ",                          // USE
    "D   N   ",                          // DN
    "D   S   ",                          // DS
    "D   E   ",                          // DE
    "D   W   ",                          // DW
    "D   NW  ",                          // DNW
    "D   SW  ",                          // DSW
    "D   NE  ",                          // DNE
    "D   SE  ",                          // DSE
    "UN  US  UE  UW  UNW USW UNE USE ",  // U
    "DN  DS  DE  DW  DNW DSW DNE DSE ",  // D
};

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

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
    PrintAt(p, 21, 5 + (32 - static_cast<int>(entry.size())) / 2, TrimRight(entry));
    Pause(p, 1);
    return;
  }
  PrintAt(p, 18, 11, "Valid directions are: ");
  struct Row {
    int row, col, first, last;
  };
  for (const Row& r : {Row{20, 9, 1, 10}, Row{21, 8, 11, 18}, Row{22, 9, 19, 26}}) {
    std::string text;
    for (int n = r.first; n <= r.last; ++n) text += std::string(kCodes[n]) + " ";
    PrintAt(p, r.row, r.col, text);
  }
}

}  // namespace

int ComponentNumber(char key) {
  const size_t at = kComponentKeyLetters.find(key);
  return key == '\0' || at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

char ComponentLetter(int number) {
  return number >= 1 && number <= 21 ? kComponentKeyLetters[number - 1] : '\0';
}

bool TakesDirection(int number) {
  return number == Component::kElbow90 || number == Component::kElbow45 ||
         number == Component::kSideOutTee || number == Component::kPump ||
         number == Component::kEquipment;
}

std::string_view DirectionCode(int number) {
  return number >= 1 && number <= kDirectionCount ? kCodes[number] : std::string_view();
}

int DirectionNumber(std::string_view code) {
  code = TrimRight(code);
  for (int n = 1; n <= kDirectionCount; ++n)
    if (kCodes[n] == code) return n;
  return 0;
}

bool IsVertical(std::string_view code) {
  return code.find_first_of("UD") != std::string_view::npos;
}

std::string PadDirection(std::string_view code) {
  std::string out(code);
  if (out.size() < 4) out.resize(4, ' ');
  return out;
}

std::string ItemDirection(std::string_view item) {
  if (item.size() < 2 || !TakesDirection(ComponentNumber(item[0]))) return {};
  return UpperCase(item.substr(1));
}

std::string_view AllowedTurns(int key, std::string_view from) {
  const int n = DirectionNumber(from);
  if (n == 0) return {};
  if (key == Component::kElbow90 || key == Component::kSideOutTee) return kRightAngle[n];
  if (key == Component::kElbow45) return kHalfRightAngle[n];
  return {};
}

bool TurnAllowed(int key, std::string_view from, std::string_view to) {
  if (DirectionNumber(to) == 0) return false;
  const std::string_view entry = AllowedTurns(key, from);
  if (entry.empty()) return true;  // no turn rule: any valid code
  const std::string slot = PadDirection(TrimRight(to));
  for (size_t at = 0; at + 4 <= entry.size(); at += 4)
    if (entry.substr(at, 4) == slot) return true;
  return false;
}

void EnterDirection(Program& p) {
  SystemModel& m = p.model;
  // The direction in force before the turn: the turn tables are read for it. (The segment's
  // startDirection holds it only until a turn in a horizontal plane inside the segment.)
  const std::string inForce = PadDirection(TrimRight(m.currentDirection));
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
    if (TrimRight(code).empty()) code = inForce;  // a cancelled exit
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
