// The state of the screen and key services: the key last read, the field editor's result,
// the window titles and panel labels, and the geometry of the last window drawn.
#pragma once
#include <array>
#include <string>

struct ScreenState {
  std::string keyText;      // last key, upper-cased; "\0" + scan code for an extended key
  std::string typedText;    // the same key as typed
  int lastKey = 0;          // character code, or scan code * 256 for an extended key
  std::string fieldResult;  // text of the last FieldInput

  std::array<std::string, 11> screenTitles{};  // entries 0 to 10
  std::array<std::string, 13> panelLabels{};   // entries 1 to 12

  int windowColumn = 1;  // left column of the last DrawFrame window
  int menuTop = 0;       // SizeMenuBox results
  int menuBottom = 0;
  int menuWidth = 0;
  int menuCount = 0;
};
