// The PUMP SELECTION window of the main menu's choice 2.
#include <algorithm>

#include "base/errors.h"
#include "base/files.h"
#include "projects/project_entry.h"
#include "projects/pump_files.h"
#include "projects/stored_pumps.h"
#include "screen/screen_services.h"

namespace {

// Rows of the window (frame rows 3 to 22: title on row 4, footer on row 21, the inside from
// row 6 to row 19): the column heading, the marks of more list above and below around the
// list, and the key hint, all inside the frame.
constexpr int kTop = 3, kBottom = 22, kWidth = 66;
constexpr int kHeadingRow = 6, kFirstRow = 8, kLastRow = 17, kHintRow = 19;
constexpr int kFooterRow = kBottom - 1;
constexpr int kVisible = kLastRow - kFirstRow + 1;
constexpr int kLineWidth = 54;
// The footer: what to do in the window (its own text, drawn over the frame's empty footer).
constexpr const char* kFooter = "Choose a pump and press Enter";
// The title entry of the window, and the empty entry drawn as its footer.
constexpr int kTitleEntry = 7, kEmptyEntry = 10;

std::string Fit(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string ItemText(const StoredPump& pump) {
  return Fit("  " + Fit(pump.projectNo, 8) + "   " + Fit(pump.projectName, 25) + "   " +
                 Fit(pump.pumpNo, 8),
             kLineWidth);
}

struct SelectionView {
  std::vector<std::string> lines;  // every pump, then the way back to the main menu
  int current = 0;
  int top = 0;
  int column = 0;
};

void DrawLines(Program& p, const SelectionView& v) {
  for (int i = 0; i < kVisible; ++i) {
    int index = v.top + i;
    int row = kFirstRow + i;
    if (index >= static_cast<int>(v.lines.size())) {
      SetColour(p, Colour::kWhite, Colour::kRed);
      PrintAt(p, row, v.column, std::string(kLineWidth, ' '));
      continue;
    }
    if (index == v.current) {
      SetColour(p, Colour::kWhite, Colour::kBlue);
    } else {
      SetColour(p, Colour::kWhite, Colour::kRed);
    }
    PrintAt(p, row, v.column, v.lines[static_cast<size_t>(index)]);
  }
  // Marks that more of the list lies above or below the window.
  SetColour(p, Colour::kYellow, Colour::kRed);
  PrintAt(p, kFirstRow - 1, v.column + kLineWidth - 12,
          v.top > 0 ? "\x18 more above" : "            ");
  bool below = v.top + kVisible < static_cast<int>(v.lines.size());
  PrintAt(p, kLastRow + 1, v.column + kLineWidth - 12, below ? "\x19 more below" : "            ");
}

void Scroll(SelectionView& v) {
  int count = static_cast<int>(v.lines.size());
  v.current = std::clamp(v.current, 0, count - 1);
  if (v.current < v.top) v.top = v.current;
  if (v.current >= v.top + kVisible) v.top = v.current - kVisible + 1;
  v.top = std::clamp(v.top, 0, std::max(0, count - kVisible));
}

}  // namespace

bool SelectStoredPump(Program& p) {
  SystemModel& m = p.model;
  m.segmentFileName.clear();
  // A pump with some of its files missing is listed too: choosing it says what is missing.
  std::vector<StoredPump> pumps = ListStoredPumps(p.config.projectPath, true);

  DrawFrame(p, kTitleEntry, kEmptyEntry, kTop, kBottom, kWidth);
  SelectionView v;
  v.column = p.screen.windowColumn + (kWidth - kLineWidth) / 2;

  if (pumps.empty()) {
    SetColour(p, Colour::kWhite, Colour::kRed);
    ShowCentred(p, "No pump has been stored yet.", "", 11);
    SetColour(p, Colour::kYellow, Colour::kBlack);
    ShowCentred(p, "Press Any Key To Continue", "", kFooterRow);
    HideCursor(p);
    ReadKey(p);
    return false;
  }

  SetColour(p, Colour::kYellow, Colour::kRed);
  PrintAt(p, kHeadingRow, v.column,
          Fit("  Project    Project Name                Pump No.", kLineWidth));
  ShowCentred(p, "\x18 \x19 PgUp PgDn Home End move through the list", "", kHintRow);
  SetColour(p, Colour::kYellow, Colour::kBlack);
  ShowCentred(p, kFooter, "", kFooterRow);
  for (const StoredPump& pump : pumps) v.lines.push_back(ItemText(pump));
  v.lines.push_back(Fit("  Back to the main menu", kLineWidth));
  const int count = static_cast<int>(v.lines.size());

  for (;;) {
    Scroll(v);
    DrawLines(p, v);
    HideCursor(p);
    ReadKey(p);
    switch (p.screen.lastKey) {
      case Key::kUp:
        --v.current;
        break;
      case Key::kDown:
        ++v.current;
        break;
      case Key::kPgUp:
        v.current -= kVisible;
        break;
      case Key::kPgDn:
        v.current += kVisible;
        break;
      case Key::kHome:
        v.current = 0;
        break;
      case Key::kEnd:
        v.current = count - 1;
        break;
      case Key::kEnter:
        if (v.current == count - 1) return false;
        UseFileSet(p, pumps[static_cast<size_t>(v.current)].base);
        m.currentBranch = 1;
        return true;
      case 0:         // Esc, and the engineer stays in the program
      case Key::kF2:  // the sound switched on or off
        break;
      default:
        p.console->Beep();
        break;
    }
  }
}
