/*
 * Turns the last analysis's warnings into wrapped text lines and pages through them in a framed
 * window until a key closes it. ShowAnalysisWarnings works the warnings out from the stored run,
 * formats the whole list once and redraws a slice of it after each key. DrawLines recovers a
 * line's level from the text that WarningsWindowLines wrote, so the two must change together.
 */
#include "warnings/warnings_window.h"

#include <algorithm>

#include "output/results_view.h"
#include "screen/screen_services.h"
#include "warnings/analysis_warnings.h"

namespace {

// The window: frame rows 3 to 22, 76 columns; the list inside from row 7 to row 18 between the
// marks of more above and below, the key hint on row 19.
constexpr int kTop = 3, kBottom = 22, kWidth = 76;
constexpr int kFirstRow = 7, kLastRow = 18, kHintRow = 19;
constexpr int kVisible = kLastRow - kFirstRow + 1;
constexpr int kLineWidth = 72;
constexpr int kLevelWidth = 10;  // "critical  "
constexpr int kEmptyEntry = 10;  // the empty ScreenTitles entry: the title is the window's own

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return text;
}

// `text` cut into lines of at most `width` characters at blanks.
std::vector<std::string> Wrap(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (rest.size() > width) {
    // The search includes position `width` itself, so a word ending exactly at the limit stays
    // whole: with width 5, "abcde fg" gives "abcde" and "fg". Without a usable blank the text is
    // cut mid-word.
    size_t cut = rest.rfind(' ', width);
    if (cut == std::string::npos || cut == 0) cut = width;
    lines.push_back(rest.substr(0, cut));
    rest = rest.substr(cut);
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  }
  // Pushed even when empty, so a warning with an empty message still gets a line showing its
  // level.
  lines.push_back(rest);
  return lines;
}

void DrawLines(Program& p, const std::vector<std::string>& lines, int top, int column) {
  for (int i = 0; i < kVisible; ++i) {
    const size_t index = static_cast<size_t>(top + i);
    std::string text = index < lines.size() ? lines[index] : "";
    // A line of a critical warning (and its continuations) stands out in yellow.
    size_t head = index;
    // Walks back over lines with a blank level column to the one naming the level, so a
    // continuation keeps its colour when its first line has scrolled off. Rows past the end of the
    // list skip the walk.
    while (head > 0 && head < lines.size() && lines[head].rfind(std::string(kLevelWidth, ' '), 0) == 0)
      --head;
    const bool critical = head < lines.size() && lines[head].rfind("CRITICAL", 0) == 0;
    SetColour(p, critical ? Colour::kYellow : Colour::kWhite, Colour::kRed);
    // Padding to the full width wipes what the previous page left in the row.
    text.resize(kLineWidth, ' ');
    PrintAt(p, kFirstRow + i, column, text);
  }
  SetColour(p, Colour::kYellow, Colour::kRed);
  PrintAt(p, kFirstRow - 1, column + kLineWidth - 12, top > 0 ? "\x18 more above" : "            ");
  const bool below = top + kVisible < static_cast<int>(lines.size());
  PrintAt(p, kLastRow + 1, column + kLineWidth - 12, below ? "\x19 more below" : "            ");
}

}  // namespace

WarningList LastAnalysisWarnings(const Program& p) {
  const AnalysisRun* run = p.analysis.lastRun.get();
  if (!run || run->outcome.error != 0) return {};
  const PumpResults results =
      MakePumpResults("", p.projects.currentPumpNo, run->input, run->outcome);
  return AnalysisWarnings(run->input, run->outcome, results);
}

std::vector<std::string> WarningsWindowLines(const WarningList& warnings) {
  std::vector<std::string> lines;
  for (const Warning& w : warnings) {
    std::string level = Upper(WarningLevelName(w.level));
    level.resize(kLevelWidth, ' ');
    bool first = true;
    // Parts hold at most 72 - 10 - 1 = 61 characters, so a line fills at most 71 of the 72
    // columns.
    for (const std::string& part : Wrap(w.message, kLineWidth - kLevelWidth - 1)) {
      lines.push_back((first ? level : std::string(kLevelWidth, ' ')) + part);
      first = false;
    }
  }
  return lines;
}

void ShowAnalysisWarnings(Program& p) {
  const WarningList warnings = LastAnalysisWarnings(p);
  if (std::none_of(warnings.begin(), warnings.end(),
                   [](const Warning& w) { return OpensWarningsWindow(w.level); }))
    return;
  const std::vector<std::string> lines = WarningsWindowLines(warnings);
  // Copied before the frame is drawn over it.
  const TextScreen before = Screen(p);

  DrawFrame(p, kEmptyEntry, kEmptyEntry, kTop, kBottom, kWidth);
  const int column = p.screen.windowColumn + (kWidth - kLineWidth) / 2;
  SetColour(p, Colour::kYellow, Colour::kBlack);
  ShowCentred(p, " W A R N I N G S ", "", kTop + 1);
  ShowCentred(p, "Press Any Key To Continue", "", kBottom - 1);
  SetColour(p, Colour::kYellow, Colour::kRed);
  const int count = static_cast<int>(lines.size());
  if (count > kVisible) ShowCentred(p, "PgUp PgDn move through the list", "", kHintRow);

  // Keeps the last page full: 30 lines give lastTop 18, so PgDn moves top through 0, 12, 18 and
  // PgUp goes back through 6 to 0.
  const int lastTop = std::max(0, count - kVisible);
  int top = 0;
  for (;;) {
    DrawLines(p, lines, top, column);
    HideCursor(p);
    ReadKey(p);
    const int key = p.screen.lastKey;
    if (key == Key::kPgDn && count > kVisible) {
      top = std::min(top + kVisible, lastTop);
    } else if (key == Key::kPgUp && count > kVisible) {
      top = std::max(top - kVisible, 0);
    } else if (key != 0 && key != Key::kF2) {
      // PgUp and PgDn also end up here when the whole list fits, and close the window.
      break;  // Esc answered N and F2 leave the window standing
    }
  }
  Screen(p) = before;
}
