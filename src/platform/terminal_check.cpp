/*
 * Draws a fixed test page once, then loops on key waits and rewrites two lines below it for each
 * key: the code of the latest key and a history of codes. The console shows the buffer at its next
 * key wait, so nothing here presents it.
 */
#include "platform/terminal_check.h"

#include <cstdio>
#include <string>

#include "base/cp437.h"

int KeyCode(const KeyPress& key) {
  // Up (scan 0x48) gives 72 * 256 = 18432; characters stay below 256, so the two kinds never share
  // a code.
  return key.ch != 0 ? key.ch : key.scan * 256;
}

namespace {

void DrawCheckPage(TextScreen& s) {
  ClearScreen(s, 7, 0);
  SetColour(s, 15, 1);
  PrintAt(s, 1, 1, std::string(80, ' '));
  PrintAt(s, 1, 2, "TORVEX terminal check: code page 437, the 16 colours, blink and the keys");
  SetColour(s, 7, 0);
  for (int row = 0; row < 8; ++row) {
    char label[16];
    std::snprintf(label, sizeof label, "%3d-%3d", row * 32, row * 32 + 31);
    PrintAt(s, 3 + row, 2, label);
    for (int i = 0; i < 32; ++i) {
      // Code 65 is 2 * 32 + 1, so it lands on screen row 5, column 14.
      CellAt(s, 3 + row, 12 + 2 * i) = Cell{static_cast<uint8_t>(row * 32 + i), 0x07};
    }
  }
  PrintAt(s, 12, 2, "colours");
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      char digits[4];
      std::snprintf(digits, sizeof digits, "%2d", fg);
      SetColour(s, fg, bg);
      PrintAt(s, 12 + bg, 12 + 4 * fg, std::string(" ") + digits + " ");
    }
  }
  // The 16 added to the foreground asks for blink.
  SetColour(s, 14 + 16, 0);
  PrintAt(s, 21, 2, "This line blinks.");
  SetColour(s, 11, 0);
  PrintAt(s, 21, 30, Cp437(u8"╔═╦═╗ ║ ║ ╠═╬═╣ ╚═╩═╝ ▀▄█░▒▓ ■ ±≥≤÷° αßΓπΣσµ"));
  SetColour(s, 14, 0);
  PrintAt(s, 23, 2, "Press keys: the code of each one shows below. Esc ends the check.");
}

}  // namespace

void RunTerminalCheck(Console& console) {
  TextScreen& s = console.screen;
  DrawCheckPage(s);
  s.cursorVisible = false;
  std::string history;
  for (;;) {
    KeyPress key = console.WaitKey();
    if (key.ch == 27) break;
    int code = KeyCode(key);
    char text[80];
    if (key.ch != 0) {
      std::snprintf(text, sizeof text, "key code %d, character '%s'", code,
                    Utf8FromCp437(std::string(1, static_cast<char>(key.ch))).c_str());
      // The character went in as UTF-8; the screen needs code page bytes again.
      std::string cp = Cp437(text);
      SetColour(s, 15, 0);
      // Blanks first, so that a shorter text leaves no tail of the last one.
      PrintAt(s, 24, 2, std::string(78, ' '));
      PrintAt(s, 24, 2, cp);
    } else {
      std::snprintf(text, sizeof text, "key code %d, extended key with scan code %d", code,
                    key.scan);
      SetColour(s, 15, 0);
      PrintAt(s, 24, 2, std::string(78, ' '));
      PrintAt(s, 24, 2, text);
    }
    // Newest first, so the cut to 78 characters drops the oldest codes.
    history = std::to_string(code) + " " + history;
    if (history.size() > 78) history.resize(78);
    SetColour(s, 7, 0);
    PrintAt(s, 25, 2, std::string(78, ' '));
    PrintAt(s, 25, 2, history);
  }
}
