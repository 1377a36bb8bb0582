// The window in which the engineer defines a pipe specification of his own: its name, the
// short name shown on the data panel, the wall roughness, and the nominal sizes with their
// inside diameters, one pair at a time, the table growing in the window as they are entered.
#include <cmath>
#include <string>

#include "base/numbers.h"
#include "hydraulics/single_values.h"
#include "refdata/pipe_specs.h"
#include "refdata/refdata_screens.h"
#include "screen/screen_services.h"

namespace {

constexpr int kTitleEntry = 0;    // set to this window's title
constexpr int kFooterEntry = 10;  // empty: the window writes its own hints on the footer row
constexpr int kTop = 2, kBottom = 23, kWidth = 66;
constexpr int kLabelCol = 10, kFieldCol = 38;
constexpr int kNameRow = 6, kShortRow = 7, kRoughRow = 8, kSizeRow = 10, kMessageRow = 20;
constexpr int kListRow = 12, kListRows = 7, kListColWidth = 15;
constexpr size_t kNameLength = 30, kShortLength = 12, kSizeLength = 6;

void ShowHint(Program& p, std::string_view hint) {
  SetColour(p, Colour::kYellow, Colour::kBlack);
  PrintAt(p, kBottom - 1, p.screen.windowColumn + 1, std::string(kWidth - 2, ' '));
  ShowCentred(p, hint, "", kBottom - 1);
}

// An empty message only blanks the row inside the borders, without a tone; that is how a refusal
// is taken away once the entry is good.
void ShowMessage(Program& p, std::string_view message) {
  SetColour(p, Colour::kYellow, Colour::kRed);
  PrintAt(p, kMessageRow, p.screen.windowColumn + 1, std::string(kWidth - 2, ' '));
  if (message.empty()) return;
  Tone(p, "O3T150A");
  PrintAt(p, kMessageRow, (81 - static_cast<int>(message.size())) / 2, message);
}

void Label(Program& p, int row, int col, std::string_view text) {
  SetColour(p, Colour::kWhite, Colour::kRed);
  PrintAt(p, row, col, text);
}

// A positive number that a single can hold, or 0.
double PositiveNumber(const std::string& text) {
  const double v = Val(text);
  // The single decides whether the number is accepted, but the double is returned.
  return SingleValue(v) > 0 ? v : 0.0;
}

// The size list of the window: four columns of seven.
void ShowEnteredSize(Program& p, int index, const SizeEntry& s) {
  // The index counts from 0 and runs down each column first: index 9 stands in row 12 + 2 = 14,
  // column 10 + 15 = 25.
  const int row = kListRow + index % kListRows;
  const int col = kLabelCol + (index / kListRows) * kListColWidth;
  std::string text = s.nominalSize;
  text.resize(kSizeLength, ' ');
  SetColour(p, Colour::kWhite, Colour::kRed);
  PrintAt(p, row, col, text + FormatPicture(s.insideDiameter, "###.###"));
}

std::string WithoutQuotes(std::string text) {
  // Quotes go before the trimming, so blanks that stood inside them go too, and an entry of quotes
  // and blanks alone counts as empty.
  std::erase(text, '"');
  return Trimmed(text);
}

}  // namespace

// False comes back only for an empty name. The later steps repeat until their entry is usable, so
// true means a name, a short name, a roughness above 0 and 1 to 28 different sizes with bores in
// range. Nothing is stored here; SelectSpec hands the result to StoreUserSpec.
bool EnterUserSpec(Program& p, UserSpec& spec) {
  spec = UserSpec{};
  p.screen.screenTitles[kTitleEntry] = "User Defined Pipe Specification";
  DrawFrame(p, kTitleEntry, kFooterEntry, kTop, kBottom, kWidth);
  Label(p, kNameRow, kLabelCol, "Name of the specification :");
  Label(p, kShortRow, kLabelCol, "Short name on the panel   :");
  Label(p, kRoughRow, kLabelCol, "Wall roughness in feet    :");

  ShowHint(p, "Enter alone on the name returns to the list");
  std::string value;
  spec.name = WithoutQuotes(
      AskField(p, Colour::kWhite, Colour::kBlue, kNameRow, kFieldCol, kNameLength, value));
  if (spec.name.empty()) return false;

  ShowHint(p, "The short name stands on the data panel");
  for (;;) {
    // The offer is set anew in each round, so a short name refused as empty brings back the first
    // 12 characters of the name.
    value = spec.name.substr(0, kShortLength);
    spec.shortName = WithoutQuotes(
        AskField(p, Colour::kWhite, Colour::kBlue, kShortRow, kFieldCol, kShortLength, value));
    if (!spec.shortName.empty()) break;
  }

  ShowHint(p, "Absolute roughness of the pipe wall, in feet");
  for (;;) {
    value.clear();
    spec.roughnessFt =
        PositiveNumber(AskField(p, Colour::kWhite, Colour::kBlue, kRoughRow, kFieldCol, 10, value));
    if (spec.roughnessFt > 0) break;
    ShowMessage(p, "The roughness must be greater than 0");
  }
  ShowMessage(p, "");

  ShowHint(p, "Enter alone on a size ends the table");
  Label(p, kListRow - 1, kLabelCol, "Sizes in the table, with inside diameters in inches:");
  // ShowSizeTable puts 28 sizes in rows 7 to 21; with 29 its left column would reach row 22 and
  // that size would be left out.
  while (static_cast<int>(spec.sizes.size()) < kMaxShownSizes) {
    const int number = static_cast<int>(spec.sizes.size()) + 1;
    std::string label = "Nominal size " + FormatPicture(number, "##");
    // Padding to 26 characters sets the colon under those of the three labels above.
    label.resize(26, ' ');
    label += ":";
    Label(p, kSizeRow, kLabelCol, label);
    Label(p, kSizeRow, 46, "Inside diameter :");
    SetColour(p, Colour::kWhite, Colour::kRed);
    PrintAt(p, kSizeRow, 63, "        ");
    value.clear();
    const std::string size = Trimmed(
        AskField(p, Colour::kWhite, Colour::kBlue, kSizeRow, kFieldCol, kSizeLength, value));
    if (size.empty()) {
      // A blank size ends the table only once it holds a size.
      if (!spec.sizes.empty()) break;
      ShowMessage(p, "The table needs at least one size");
      continue;
    }
    bool known = false;
    // Sizes are compared as text, so 2 and 2.0 count as different.
    for (const SizeEntry& s : spec.sizes) known = known || s.nominalSize == size;
    if (known) {
      ShowMessage(p, size + " inch is already in the table");
      continue;
    }
    ShowMessage(p, "");
    // Zero is no pipe bore, so the diameter is asked at least once, and refused text, returned as
    // 0, is asked again.
    double diameter = 0;
    while (!IsPipeBore(diameter)) {
      value.clear();
      diameter = PositiveNumber(AskField(p, Colour::kWhite, Colour::kBlue, kSizeRow, 63, 7, value));
      if (!IsPipeBore(diameter)) {
        ShowMessage(p, "The inside diameter must be at least 0.1 and below 200 inches");
      }
    }
    ShowMessage(p, "");
    SizeEntry entry{size, static_cast<float>(diameter)};
    // The count before the push is the new entry's index, so showing it comes first.
    ShowEnteredSize(p, static_cast<int>(spec.sizes.size()), entry);
    spec.sizes.push_back(entry);
  }
  return true;
}
