// The work screen on which the model is built: its lines, panels and key bar, the prompt
// areas, the panel prompt, the working mark and the scratch copy of the screen.
#include "base/cp437.h"
#include "screen/screen_services.h"

namespace {

void Blank(Program& p, int row, int from, int to) {
  PrintAt(p, row, from, std::string(static_cast<size_t>(to - from + 1), ' '));
}

std::string Line(int n) {
  return std::string(static_cast<size_t>(n), '\xCD');  // ═
}

}  // namespace

void DrawWorkScreen(Program& p) {
  ClearScreen(p, Colour::kGrey, Colour::kBlack);
  const std::string bar = Cp437(u8"║");
  PrintAt(
      p, 1, 1,
      Cp437(u8"╔═════╦══════════════════════╦═══════════════════╦══════════════════════╦═════╗"));
  for (int col : {1, 7, 30, 50, 73, 79}) PrintAt(p, 2, col, bar);
  PrintAt(p, 3, 1, bar);
  PrintAt(p, 3, 7, Cp437(u8"╚══════════════════════╩═════════╦═════════╩══════════════════════╝"));
  PrintAt(p, 3, 79, bar);
  for (int r = 4; r <= 22; ++r) {
    if (r == 17) continue;
    for (int col : {1, 40, 79}) PrintAt(p, r, col, bar);
  }
  PrintAt(p, 17, 1, Cp437(u8"╠") + Line(38) + Cp437(u8"╬") + Line(38) + Cp437(u8"╣"));
  PrintAt(p, 23, 1, Cp437(u8"╚") + Line(38) + Cp437(u8"╩") + Line(38) + Cp437(u8"╝"));

  SetColour(p, Colour::kGrey, Colour::kRed);
  Blank(p, 2, 2, 6);
  Blank(p, 3, 2, 6);
  for (int r = 4; r <= 16; ++r) Blank(p, r, 2, 39);

  SetColour(p, Colour::kLightCyan, Colour::kBlue);
  Blank(p, 2, 74, 78);
  Blank(p, 3, 74, 78);
  for (int r = 4; r <= 16; ++r) Blank(p, r, 41, 78);
  Blank(p, 24, 1, 79);
  Blank(p, 25, 1, 79);
  ShowCentred(p, "Esc - EXIT    F1 - Help    F2 - Sound OFF    F9 - Results    F10 - Seg Data", "",
              25);
  // The bar is written with the label for the sound on; with the sound off the next F2
  // switches it on, and the label must say so from the start.
  ShowSoundLabel(p);
}

void ShowSoundLabel(Program& p) {
  TextScreen& t = Screen(p);
  int fg = t.fg, bg = t.bg, row = t.row, col = t.col;
  SetColour(p, Colour::kLightCyan, Colour::kBlue);
  PrintAt(p, 25, 29, p.config.soundOn ? "F2 - Sound OFF    " : "F2 - Sound ON     ");
  SetColour(p, fg, bg);
  Locate(t, row, col);
}

void ClearPromptArea(Program& p, int side) {
  SetColour(p, Colour::kYellow, Colour::kBlack);
  int from = side == 0 ? 2 : 41;
  for (int r = 18; r <= 22; ++r) Blank(p, r, from, from + 37);
}

void ShowPanelPrompt(Program& p) {
  TextScreen& t = Screen(p);
  int row = t.row;
  Locate(t, row, 44);
  HideCursor(p);
  SetColour(p, Colour::kWhite, Colour::kRed);
  Tone(p, "o3 l64 c d f c d g");
  int entry = row - 4;
  std::string label;
  if (entry >= 1 && entry < static_cast<int>(p.screen.panelLabels.size())) {
    label = p.screen.panelLabels[static_cast<size_t>(entry)];
  }
  std::string padded = label;
  if (padded.size() < 31) padded.resize(31, ' ');
  PrintAt(p, row, 44, padded);
  Locate(t, row, 44 + static_cast<int>(label.size()));
}

void ShowWorkingMark(Program& p) {
  SetColour(p, Colour::kYellow + Colour::kBlink, Colour::kBlack);
  PrintText(p, "\xFE");  // ■
}

void SaveWorkScreen(Program& p) {
  HideCursor(p);
  ClearPromptArea(p, 0);
  PrintAt(p, 19, 13, "Please wait ....");
  SaveImage(p, "scr.bsv");
  ClearPromptArea(p, 0);
}
