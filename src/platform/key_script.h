// Key scripts for headless runs: every character is one key, line ends are ignored, a line
// whose first character is '#' is a comment, and <Name> or <Name*N> is a named key repeated
// N times (<Enter> <Esc> <BS> <Tab> <Del> <Up> <Down> <Left> <Right> <PgUp> <PgDn> <Home>
// <End> <F1>..<F10> <Space> <lt>). Text is UTF-8 and becomes code page 437 keys.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

struct KeyScriptError {
  int line = 0;
  int column = 0;
  std::string message;
};

// Parses a key script. Returns false and fills `error` when the script is malformed.
bool ParseKeyScript(std::string_view text, std::vector<KeyPress>& keys, KeyScriptError& error);
