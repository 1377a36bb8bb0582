// `torvex --terminal-check`: a page that shows the 256 characters of code page 437, the 16
// colours on the 8 backgrounds and blinking text, and the code of every key pressed, so that a
// user can see that a terminal shows and reads what the program needs. Esc ends it.
#pragma once
#include "platform/console.h"

// The code a key has for the program: the character code, or the scan code times 256.
int KeyCode(const KeyPress& key);

// Runs the check page on a console until Esc is pressed.
void RunTerminalCheck(Console& console);
