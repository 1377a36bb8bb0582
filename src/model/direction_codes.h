// The component keys and the flow-direction codes as plain values: the component number of a
// key letter, the 26 direction codes, the direction an item carries, and the turn tables of
// the elbows and side out tees. Pure: nothing here reads or writes program state, so the
// builder, the geometry and the drawing share it.
#pragma once
#include <string>
#include <string_view>

#include "hydraulics/component_loss_types.h"  // kComponentKeyLetters

// Component numbers: the position of the key letter in kComponentKeyLetters.
namespace Component {
constexpr int kButterflyValve = 1, kGlobeValve = 2, kPlugValve = 3, kKnifeGateValve = 4,
              kDiaphragmValve = 5, kGateValve = 6, kLiftCheckValve = 7, kSwingCheckValve = 8,
              kBallValve = 9, kElbow90 = 10, kElbow45 = 11, kThruTee = 12, kSideOutTee = 13,
              kPump = 14, kEquipment = 15, kControlValve = 16, kNode = 17, kReducer = 18,
              kIncreaser = 19, kEndOfBranch = 20, kSpecChange = 21;
}

// Component number 1-21 of a key letter (upper case), 0 when it is none.
int ComponentNumber(char key);
// The key letter of component 1-21.
char ComponentLetter(int number);
// True for the components whose item carries the new direction (N, F, S, M, Q).
bool TakesDirection(int number);

constexpr int kDirectionCount = 26;
// Direction code 1-26 ("N" to "D"), empty for any other number.
std::string_view DirectionCode(int number);
// Number 1-26 of a direction code (trailing blanks ignored), 0 when it is none.
int DirectionNumber(std::string_view code);
// A direction is vertical when its code contains U or D.
bool IsVertical(std::string_view code);
// The code without its trailing blanks and zero bytes.
std::string_view TrimmedCode(std::string_view code);
// The code padded with blanks to the 4 characters of the record field.
std::string PadDirection(std::string_view code);
// The new direction an item of a description carries ("Ne" gives "E"), upper case; empty
// for an item that turns nothing.
std::string ItemDirection(std::string_view item);
// The turn-table entry for a turn by component `key` (N, S or F) from direction `from`: the
// allowed codes in 4-character slots; empty when the key turns any way or `from` is no code.
std::string_view AllowedTurns(int key, std::string_view from);
// True when the flow may leave component `key` in direction `to`, coming from `from`.
bool TurnAllowed(int key, std::string_view from, std::string_view to);
