#include "model/direction_codes.h"

#include <array>
#include <cstdint>
#include <string>

#include "refdata/answer_text.h"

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


}  // namespace

std::string_view TrimmedCode(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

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

namespace {

// A code of up to three letters as one number, its letters from the low byte up; 0 for none.
constexpr uint32_t PackedCode(std::string_view code) {
  uint32_t packed = 0;
  for (size_t i = 0; i < code.size(); ++i)
    packed |= static_cast<uint32_t>(static_cast<unsigned char>(code[i])) << (8 * i);
  return packed;
}

constexpr std::array<uint32_t, kDirectionCount + 1> PackedCodes() {
  std::array<uint32_t, kDirectionCount + 1> packed{};
  for (int n = 1; n <= kDirectionCount; ++n) packed[static_cast<size_t>(n)] = PackedCode(kCodes[static_cast<size_t>(n)]);
  return packed;
}

constexpr std::array<uint32_t, kDirectionCount + 1> kPackedCodes = PackedCodes();

}  // namespace

int DirectionNumber(std::string_view code) {
  code = TrimmedCode(code);
  if (code.empty() || code.size() > 3) return 0;
  const uint32_t packed = PackedCode(code);
  for (int n = 1; n <= kDirectionCount; ++n)
    if (kPackedCodes[static_cast<size_t>(n)] == packed) return n;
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
  const std::string slot = PadDirection(TrimmedCode(to));
  for (size_t at = 0; at + 4 <= entry.size(); at += 4)
    if (entry.substr(at, 4) == slot) return true;
  return false;
}
