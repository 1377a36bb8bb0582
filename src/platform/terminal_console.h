// The terminal backend (ncursesw): draws the screen buffer, maps keys, plays the bell, and
// restores the terminal on every exit, signals included.
#pragma once
#include <memory>
#include <string>

#include "platform/console.h"

// The terminal console, or null with `message` set when the terminal cannot be used (not a
// terminal, smaller than 80x25).
std::unique_ptr<Console> MakeTerminalConsole(std::string& message);
