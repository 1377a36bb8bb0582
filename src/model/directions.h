// Component keys, direction codes, the turn tables and the direction entry.
#pragma once
#include <string>
#include <string_view>

#include "program.h"

inline constexpr std::string_view kComponentKeyLetters = "YOPKDGLCBNFTSMQVXRIEZ";

// Component number 1-21 of a key letter (upper case), 0 when it is none.
int ComponentNumber(char key);

// Asks for the direction the flow leaves the component being placed (p.builder.placingKey,
// 0 at the start), checks it against the turn tables and leaves it in
// p.model.currentDirection with the vertical flags.
void EnterDirection(Program& p);
// F1 while building: the component key index.
void ShowKeyHelp(Program& p);
