#include "model/elevations.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "base/errors.h"
#include "base/numbers.h"
#include "screen/screen_services.h"

namespace {

constexpr int kYellow = Colour::kYellow;
constexpr int kBlack = Colour::kBlack;

// A typed number with a leading minus counts as negative, also when it is zero ("-0").
bool TypedNegative(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  return i != std::string::npos && text[i] == '-';
}

// One number of a level row: its unit blinks while it is typed, then the number is shown
// through the picture in steady yellow.
struct LevelField {
  int unitCol;
  const char* unit;
  int fieldCol, length, shownCol;
  const char* picture;
};
constexpr LevelField kFeetField{19, "FT", 13, 4, 14, "#### FT"};
constexpr LevelField kInchesField{26, "IN", 22, 2, 23, "## IN"};
constexpr LevelField kSixteenthsField{33, "/16", 30, 2, 31, "##/16"};

// Beyond any level of a drawing, and beyond what an elevation can hold once joined: a number
// of feet past it (typed with an exponent, 1E30) is asked again.
constexpr double kLevelFeetLimit = 9999;

// Reads the number of `f` on `row` (a whole number when `whole`); returns the text typed.
std::string ReadLevelField(Program& p, int row, const LevelField& f, bool whole, double& value) {
  SetColour(p, kYellow + Colour::kBlink, kBlack);
  PrintAt(p, row, f.unitCol, f.unit);
  std::string typed;
  do {
    std::string entry;
    FieldInput(p, kYellow, kBlack, row, f.fieldCol, f.length, entry);
    typed = p.screen.fieldResult;
    value = whole ? RoundHalfEven(Val(typed)) : Val(typed);
  } while (!(std::fabs(value) <= kLevelFeetLimit));
  SetColour(p, kYellow, kBlack);
  PrintAt(p, row, f.shownCol, FormatPicture(value, f.picture));
  return typed;
}

// One row of the level entry (20 for the maximum, 21 for the minimum).
int32_t EnterLevelRow(Program& p, int row) {
  SetColour(p, kYellow, kBlack);
  PrintAt(p, row, 26, "IN     /16");
  double feet = 0, inches = 0, sixteenths = 0;
  const std::string feetText = ReadLevelField(p, row, kFeetField, true, feet);
  ReadLevelField(p, row, kInchesField, false, inches);
  ReadLevelField(p, row, kSixteenthsField, false, sixteenths);
  if (feet < 0 || TypedNegative(feetText)) {
    inches = -std::fabs(inches);
    sixteenths = -std::fabs(sixteenths);
  }
  return JoinElevation(feet, inches, sixteenths);
}

}  // namespace

int32_t JoinElevation(double feet, double inches, double sixteenths) {
  const double value =
      RoundHalfEven(feet * kSixteenthsPerFoot + inches * kSixteenthsPerInch + sixteenths);
  if (!std::isfinite(feet * kSixteenthsPerFoot + inches * kSixteenthsPerInch + sixteenths) ||
      value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) {
    throw TrapError(ErrorCode::kOverflow, "elevation out of range");
  }
  return static_cast<int32_t>(value);
}

void EnterLevelElevation(Program& p, const std::string& title, int& feet, int& inches,
                         int& sixteenths) {
  const bool single = title.find("EOB") != std::string::npos;
  for (;;) {
    ClearPromptArea(p, 0);
    SetColour(p, kYellow, kBlack);
    int col = 4 + static_cast<int>(RoundHalfEven((34 - static_cast<double>(title.size())) / 2));
    std::string shown = title;
    if (col < 3) {
      col = 3;
      shown = shown.substr(0, 36);
    }
    PrintAt(p, 18, col, shown);
    PrintAt(p, 20, 4, "Maximum :      FT     IN     /16");
    if (!single) PrintAt(p, 21, 4, "Minimum :      FT     IN     /16");

    int32_t last = 0;
    for (int row = 20; row <= (single ? 20 : 21); ++row) {
      last = EnterLevelRow(p, row);
      p.model.levelResults[row - 19] = last;
    }
    const ElevationParts split = SplitElevation(last);
    feet = split.feet;
    inches = split.inches;
    sixteenths = split.sixteenths;

    char answer = 0;
    while (answer != 'Y' && answer != 'N') {
      SetColour(p, kYellow, kBlack);
      PrintAt(p, 22, 10, "Is this correct (Y/N)?");
      std::string value;
      FieldInput(p, kYellow, kBlack, 22, 34, 3, value);
      const std::string& r = p.screen.fieldResult;
      answer = r.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(r[0])));
    }
    if (answer == 'Y') break;
  }
  ClearPromptArea(p, 0);
}

void SayLevelBelowBranchEnd(Program& p) {
  Tone(p, "O3 L16 A A- <G");
  ClearPromptArea(p, 0);
  SetColour(p, kYellow, kBlack);
  PrintAt(p, 19, 6, "LIQUID LEVEL ELEVATION cannot be");
  PrintAt(p, 20, 6, "less than Branch End Elevation.");
  Pause(p, 4);
}

void EnterEndLevel(Program& p) {
  for (;;) {
    int feet = 0, inches = 0, sixteenths = 0;
    EnterLevelElevation(p, "EOB LIQUID LEVEL ELEVATION", feet, inches, sixteenths);
    p.model.branch.endLevel = p.model.levelResults[1];
    if (p.model.branch.endLevel >= p.model.current.nodeElevation) return;
    SayLevelBelowBranchEnd(p);
  }
}
