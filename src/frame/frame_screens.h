// The fixed screens around the real work: the title animation, the two welcome pages, the main
// menu with the choice of a new or a stored pump, the building help and the closing screen.
#pragma once
#include "program.h"

// The title picture with "Version 1.40", blinking for 4 seconds or until a key; Esc ends the
// program at once with the working files of the data directory deleted.
void ShowLogo(Program& p);
// The two welcome pages, each ended by a key.
void ShowWelcome(Program& p);
// Asks 1 (a new pump) or 2 (a stored pump, picked from the project list and copied into the
// working files) and leaves the four working-file names set.
void ShowMainMenu(Program& p);
// How the model is built; ended by a key.
void ShowBuildingHelp(Program& p);
// The thanks and contact lines shown when the program is left through the exit question; the
// caller ends the program after it.
void ShowClosingScreen(Program& p);
