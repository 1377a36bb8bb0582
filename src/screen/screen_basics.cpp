// The thin services every screen draws with: colours, printing, the cursor, tones, pauses and
// screen images.
#include <algorithm>

#include "screen/screen_services.h"

void SetColour(Program& p, int fg, int bg) {
  SetColour(Screen(p), fg, bg);
}

void PrintAt(Program& p, int row, int col, std::string_view cp437) {
  PrintAt(Screen(p), row, col, cp437);
}

void PrintText(Program& p, std::string_view cp437) {
  PrintText(Screen(p), cp437);
}

void ClearScreen(Program& p, int fg, int bg) {
  ClearScreen(Screen(p), fg, bg);
}

void HideCursor(Program& p) {
  Screen(p).cursorVisible = false;
}

void ShowCursor(Program& p) {
  Screen(p).cursorVisible = true;
}

void Tone(Program& p, std::string_view notes) {
  if (p.config.soundOn) p.console->PlayNotes(notes);
}

void Pause(Program& p, double seconds) {
  if (!(seconds > 0)) return;
  Console& c = *p.console;
  c.Present();
  // The clock runs from 0 to 86400 seconds and starts again at midnight: the time passed is
  // summed step by step, so a pause that runs across midnight still ends on time.
  double last = c.TimeOfDay();
  double passed = 0;
  // A remainder below a microsecond is done: a step that small vanishes in the clock value.
  while (seconds - passed > 1e-6) {
    c.Sleep(std::min(seconds - passed, 0.05));
    double now = c.TimeOfDay();
    double step = now - last;
    if (step < 0) step += 86400.0;
    passed += step;
    last = now;
  }
}

void ShowImage(Program& p, const std::string& file) {
  LoadScreenImage(Screen(p), file);
}

void SaveImage(Program& p, const std::string& file) {
  SaveScreenImage(Screen(p), file);
}
