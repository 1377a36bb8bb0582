#include "hydraulics/stock_selection.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "frame/traps.h"
#include "hydraulics/single_values.h"
#include "hydraulics/stock_friction.h"
#include "refdata/answer_text.h"
#include "screen/screen_services.h"

namespace {

constexpr int kTitleStockSelection = 2;
constexpr int kTitleUserCoefficients = 6;
constexpr int kFooterEnterSelection = 4;
constexpr int kAnswerRow = 22;
constexpr int kAnswerColumn = 52;
constexpr int kUserDefinedAnswer = 15;  // the "User Defined" line of the first screen
constexpr int kFirstUserRow = 7;        // user-defined entry n is on row n + 6
constexpr int kLastBodyRow = 20;        // the last row inside the window
constexpr int kCoefficientColumn = 18;  // first of the ten coefficient columns, 6 apart

// The list names as a selection list: entries from 1, ending at the first empty one.
std::vector<std::string> ListNames(const DuffyTable& t) {
  std::vector<std::string> names(Duffy::kMaxEntries + 2);
  for (int n = 1; n <= Duffy::kMaxEntries; ++n) names[n] = t.entries[n].listName;
  return names;
}

// The answer as a whole number from `low` to `high`, or 0 when it is anything else.
int WholeAnswer(const std::string& text, int low, int high) {
  const double v = Val(text);
  if (v != std::floor(v) || v < low || v > high) return 0;
  return static_cast<int>(v);
}

// Asks at the answer cell of the footer until a whole number from 1 to `high` is typed.
int AskNumber(Program& p, int length, int high, std::string value) {
  for (;;) {
    FieldInput(p, Colour::kYellow, Colour::kBlack, kAnswerRow, kAnswerColumn, length, value);
    const int n = WholeAnswer(Trimmed(p.screen.fieldResult), 1, high);
    if (n != 0) return n;
  }
}

// Blanks the footer answer line over the width of the last sized list, centred.
void BlankAnswerLine(Program& p) {
  const int width = p.screen.menuWidth;
  SetColour(p, Colour::kYellow, Colour::kBlack);
  PrintAt(p, kAnswerRow, (81 - width) / 2, std::string(width, ' '));
}

// First screen: the fourteen standard stocks and "User Defined". Returns the answer, 1 to 15.
int ChooseFromStandardList(Program& p) {
  DuffyTable& t = p.hydraulics.duffy;
  const std::vector<std::string> names = ListNames(t);
  SizeMenuBox(p, names);
  DrawFrame(p, kTitleStockSelection, kFooterEnterSelection, 2, 23, 56);
  SetColour(p, Colour::kWhite, Colour::kRed);
  for (int n = 1; n <= Duffy::kStandardStocks; ++n)
    PrintAt(p, n + 5, 14, FormatPicture(n, "##. ") + t.entries[n].listName);
  PrintAt(p, 20, 14, FormatPicture(kUserDefinedAnswer, "##. ") + "User Defined");
  // A user-defined stock chosen last is offered as the "User Defined" answer that leads to it.
  int last = t.lastChosen > kUserDefinedAnswer ? kUserDefinedAnswer : t.lastChosen;
  return AskNumber(p, 3, kUserDefinedAnswer, last > 0 ? NumberText(last) : "");
}

void ShowUserEntry(Program& p, int n) {
  const DuffyEntry& e = p.hydraulics.duffy.entries[n + Duffy::kStandardStocks];
  const int row = n + 6;
  SetColour(p, Colour::kWhite, Colour::kRed);
  std::string name = e.listName;
  name.resize(10, ' ');
  PrintAt(p, row, 3, FormatPicture(n, "###. "));
  PrintAt(p, row, 8, name);
  if (e.listName == "Other") return;  // a new entry not yet given its coefficients
  for (int k = 0; k < Duffy::kCoefficientCount; ++k)
    PrintAt(p, row, kCoefficientColumn + 6 * k, FormatPicture(e.coefficients[k], "##.##"));
}

// Second screen: the user-defined stocks. Returns the number (from 1) of the entry chosen.
int ChooseFromUserList(Program& p, int shown) {
  DrawFrame(p, kTitleUserCoefficients, kFooterEnterSelection, 2, 23, 77);
  SetColour(p, Colour::kLightCyan, Colour::kRed);
  ShowCentred(p, "  Stock        F2    F3    F4    F5    K'",
              "   \xEB     K     \xE5     \xE1     \xE7 ", 5);
  SetColour(p, Colour::kWhite, Colour::kRed);
  PrintAt(p, 6, 2, "\xC7" + std::string(75, '\xC4') + "\xB6");
  for (int n = 1; n <= shown; ++n) ShowUserEntry(p, n);
  return AskNumber(p, 2, shown, "");
}

// The name and the ten coefficients of a new entry, typed on its row.
void EnterUserEntry(Program& p, int n) {
  DuffyEntry& e = p.hydraulics.duffy.entries[n + Duffy::kStandardStocks];
  const int row = n + 6;
  std::string name = e.listName == "Other" ? "" : e.listName;
  do {
    FieldInput(p, Colour::kWhite, Colour::kBlue, row, 7, 10, name);
    name = Trimmed(p.screen.fieldResult);
  } while (name.empty());
  e.listName = name;
  e.fluidName = name;
  for (int k = 0; k < Duffy::kCoefficientCount; ++k) {
    const int column = kCoefficientColumn + 6 * k;
    std::string value = "    ";
    FieldInput(p, Colour::kWhite, Colour::kBlue, row, column, 5, value);
    e.coefficients[k] = SingleValue(Val(p.screen.fieldResult));
    SetColour(p, Colour::kWhite, Colour::kRed);
    PrintAt(p, row, column, FormatPicture(e.coefficients[k], "##.##"));
  }
}

bool Confirmed(Program& p) {
  SetColour(p, Colour::kYellow, Colour::kBlack);
  ShowCentred(p, "Is this correct  (Y/N)?   ", "", kAnswerRow);
  for (;;) {
    std::string value;
    FieldInput(p, Colour::kYellow, Colour::kBlack, kAnswerRow, kAnswerColumn, 2, value);
    const std::string answer = UpperTrimmed(p.screen.fieldResult);
    if (answer == "Y") return true;
    if (answer == "N") return false;
  }
}

void Select(Program& p) {
  DuffyTable& t = p.hydraulics.duffy;
  SegmentRecord& seg = p.model.current;
  if (!t.loaded) LoadDuffyTables(p);
  for (;;) {
    const int answer = ChooseFromStandardList(p);
    t.lastChosen = answer;
    if (answer <= Duffy::kStandardStocks) {
      const DuffyEntry& e = t.entries[answer];
      AssignText(seg.fluidName, e.fluidName);
      seg.duffyStockNo = static_cast<int16_t>(answer);
      seg.specificGravity = 0;
      seg.vaporPressurePsia = 0;
      seg.viscosity = 0;
      return;
    }
    // A new entry while there is room for one; once the table is full the last entry is
    // the one that can be entered again.
    if (t.lastUserEntry < Duffy::kLastNewEntry) {
      ++t.lastUserEntry;
      t.entries[t.lastUserEntry] = DuffyEntry{"Other", "Other", {}};
    }
    const int newEntry = t.lastUserEntry - Duffy::kStandardStocks;
    const std::vector<std::string> names = ListNames(t);
    SizeMenuBox(p, names);
    // Only the rows inside the window can be shown and chosen.
    const int shown =
        std::min(p.screen.menuCount - Duffy::kStandardStocks, kLastBodyRow - kFirstUserRow + 1);
    const int n = ChooseFromUserList(p, shown);
    const bool isNew = n == newEntry;
    if (isNew) EnterUserEntry(p, n);
    BlankAnswerLine(p);
    if (isNew && !Confirmed(p)) {
      LoadDuffyTables(p);  // the new entry is dropped; the selection starts again
      continue;
    }
    if (isNew) WriteUserDuffyFile(p);
    const DuffyEntry& e = t.entries[n + Duffy::kStandardStocks];
    AssignText(seg.fluidName, e.listName);
    seg.duffyStockNo = static_cast<int16_t>(n + Duffy::kStandardStocks);
    return;
  }
}

}  // namespace

void SelectTappiStock(Program& p) {
  RunTrapped(p, Trap::kProject, [&] { Select(p); });
}
