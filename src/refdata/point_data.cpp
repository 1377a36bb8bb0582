// The point data on the right-hand data panel: fluid name, flow, temperature, the water
// properties or the entered ones, pipe size and the elevation of a new node. A value of zero
// (or a blank name) is a value still to be entered; the previous segment's values are offered.
#include <cmath>
#include <string>

#include "base/numbers.h"
#include "hydraulics/monitoring.h"
#include "hydraulics/single_values.h"
#include "model/directions.h"
#include "model/elevations.h"
#include "model/records.h"
#include "refdata/fluids.h"
#include "refdata/loaders.h"
#include "refdata/pipe_specs.h"
#include "refdata/refdata_screens.h"
#include "screen/displays.h"
#include "screen/screen_services.h"

namespace {

const std::string kMark = "\x16";  // the default offered where there is no previous value
constexpr float kLowestWaterF = 32.0f;
constexpr float kHighestWaterF = 705.4f;
constexpr float kLowestConsistency = 2.0f;
constexpr float kHighestConsistency = 6.0f;
constexpr int kPanelCol = 44;

bool IsStock(int fluidNo) {
  return fluidNo == 4 || fluidNo == 5;
}
bool HasWaterProperties(int fluidNo) {
  return fluidNo >= 1 && fluidNo <= 5;
}

const std::string& Label(Program& p, int entry) {
  return p.screen.panelLabels[entry];
}

// The label of the row and the value after it, in white on blue.
void ShowRow(Program& p, int row, int entry, const std::string& value) {
  SetColour(p, Colour::kWhite, Colour::kBlue);
  PrintAt(p, row, kPanelCol, Label(p, entry));
  PrintText(p, value);
}

// Highlights the row's label as the prompt (the label entry of a row is row - 4).
void Prompt(Program& p, int row) {
  Locate(Screen(p), row, kPanelCol);
  ShowPanelPrompt(p);
}

// The default of a number entry: the previous value, or the mark when there is none.
std::string Default(float previous) {
  return previous != 0 ? NumberText(previous) : kMark;
}

// A typed number as the single it is stored in; one a single cannot hold counts as 0, so that
// it is asked again.
float Single(const std::string& text) {
  return SingleValue(Val(text));
}

// Reads a value of the panel at (row, column, 10) until it is not zero: a zero entry takes the
// previous value. Negative values are refused where `positive` asks for it.
float ReadPanelNumber(Program& p, int row, int column, int length, float previous, bool positive) {
  for (;;) {
    Prompt(p, row);
    std::string value = Default(previous);
    float v = Single(AskField(p, Colour::kWhite, Colour::kRed, row, column, length, value));
    if (v == 0) v = previous;
    if (positive && v < 0) v = 0;
    if (v != 0) return v;
  }
}

std::string FlowText(float flow) {
  return FormatPicture(flow, "###### GPM          ");
}
std::string TemperatureText(float t) {
  return FormatPicture(t, "####.#") + "\xF8" + " F        ";
}
std::string ViscosityText(const SegmentRecord& seg) {
  return FormatPicture(seg.viscosity, IsStock(seg.fluidNo) ? "####.## %    " : "####.## CPS   ");
}

void ShowName(Program& p) {
  std::string name = TrimmedText(p.model.current.fluidName);
  std::string label = Label(p, 1);
  label.resize(13, ' ');
  name.resize(22, ' ');
  SetColour(p, Colour::kWhite, Colour::kBlue);
  PrintAt(p, 5, kPanelCol, label);
  PrintAt(p, 5, 57, name);
}

// A Y/N answer read at (row, column), asked again until it is Y or N.
bool AskYesNo(Program& p, int row, int column) {
  for (;;) {
    std::string value;
    const std::string answer =
        UpperTrimmed(AskField(p, Colour::kYellow, Colour::kBlack, row, column, 2, value));
    if (answer == "Y") return true;
    if (answer == "N") return false;
  }
}

void Message(Program& p, int row, int column, std::string_view text) {
  SetColour(p, Colour::kYellow, Colour::kBlack);
  PrintAt(p, row, column, text);
}

void ClearProperties(SegmentRecord& seg) {
  seg.specificGravity = 0;
  seg.vaporPressurePsia = 0;
  seg.viscosity = 0;
}

// Step 4: the name of a liquid of the engineer's own.
void EnterFluidName(Program& p) {
  SegmentRecord& seg = p.model.current;
  const SegmentRecord& prev = p.model.previous;
  while (seg.fluidName[0] == ' ' || seg.fluidName[0] == '\0') {
    Prompt(p, 5);
    const std::string previous = TrimmedText(prev.fluidName);
    std::string value = previous.empty() ? kMark : previous;
    // Enter on the mark makes the mark the name, as for any default.
    AssignText(seg.fluidName, AskField(p, Colour::kWhite, Colour::kRed, 5, 56, 10, value));
  }
  ShowName(p);
}

// Step 5; returns true when the engineer answers that the fluid changes here.
bool EnterFlow(Program& p) {
  SegmentRecord& seg = p.model.current;
  SegmentRecord& prev = p.model.previous;
  if (seg.flowGpm == 0) {
    seg.flowGpm = ReadPanelNumber(p, 6, 56, 17, prev.flowGpm, true);
    const bool firstSegment = p.model.recordInBuffer <= 1;
    if (seg.flowGpm > prev.flowGpm && !firstSegment && !p.builder.fluidChangeAsked) {
      seg.temperatureF = 0;
      ClearPromptArea(p, 0);
      Tone(p, "O3T150A");
      Message(p, 19, 9, "FLUID CHANGE here (Y/N)? ");
      if (AskYesNo(p, 19, 34)) {
        ClearPromptArea(p, 0);
        ShowRow(p, 6, 2, FlowText(seg.flowGpm));
        seg.fluidNo = 0;
        ClearProperties(seg);
        return true;
      }
      prev.flowGpm = seg.flowGpm;
    } else {
      p.builder.fluidChangeAsked = false;
    }
  }
  ShowRow(p, 6, 2, FlowText(seg.flowGpm));
  return false;
}

// Step 6: the temperature, and the choice of entering the properties by hand outside the
// water table.
void EnterTemperature(Program& p) {
  SegmentRecord& seg = p.model.current;
  const SegmentRecord& prev = p.model.previous;
  do {
    if (seg.temperatureF == 0) {
      Tone(p, "O3T150A");
      Prompt(p, 8);
      std::string value = Default(prev.temperatureF);
      float t = Single(AskField(p, Colour::kWhite, Colour::kRed, 8, 62, 10, value));
      seg.temperatureF = t == 0 ? prev.temperatureF : t;
    }
    if (!HasWaterProperties(seg.fluidNo) || seg.temperatureF == 0) continue;
    const bool low = seg.temperatureF < kLowestWaterF;
    const bool high = seg.temperatureF > kHighestWaterF;
    if (!low && !high) continue;
    ClearPromptArea(p, 0);
    Tone(p, "O3T150A");
    Message(p, 19, 7, low ? "Minimum temperature for water " : "Maximum temperature for water ");
    Message(p, 20, 10,
            std::string(low ? "in our files is 32" : "in our files is 705.4") + "\xF8" + "F");
    Message(p, 21, 8, "Change Temperature (Y/N) ? ");
    if (AskYesNo(p, 21, 35)) {
      seg.temperatureF = 0;
    } else {
      ClearProperties(seg);
      // The carrier water of a stock takes the end of the table nearest to the temperature.
      if (IsStock(seg.fluidNo)) seg.carrierViscosity = p.ref.waterTable[low ? 1 : 333].viscosity;
    }
    ClearPromptArea(p, 0);
  } while (seg.temperatureF == 0);
  ShowRow(p, 8, 4, TemperatureText(seg.temperatureF));
}

// Step 7: the water properties at the temperature.
void LookUpProperties(Program& p) {
  SegmentRecord& seg = p.model.current;
  const SegmentRecord& prev = p.model.previous;
  const float t = seg.temperatureF;
  if (HasWaterProperties(seg.fluidNo)) {
    if (t < kLowestWaterF || t > kHighestWaterF) return;
    const WaterProperties w = LookUpWater(p.ref, t);
    seg.specificGravity = static_cast<float>(w.specificGravity);
    seg.vaporPressurePsia = static_cast<float>(w.vaporPressurePsia);
    seg.viscosity = static_cast<float>(w.viscosity);
    if (IsStock(seg.fluidNo)) {
      seg.viscosity = 0;
      seg.carrierViscosity = p.ref.waterTable[w.lastRow].viscosity;
    }
  } else if (t != prev.temperatureF || TrimmedText(seg.fluidName) != TrimmedText(prev.fluidName)) {
    ClearProperties(seg);
  }
}

// Step 9: viscosity, or the consistency of a stock within 2 to 6 %.
void EnterViscosity(Program& p) {
  SegmentRecord& seg = p.model.current;
  const SegmentRecord& prev = p.model.previous;
  bool refused = false;
  while (seg.viscosity == 0) {
    seg.viscosity = ReadPanelNumber(p, 10, 62, 10, prev.viscosity, true);
    if (!IsStock(seg.fluidNo)) break;
    if (seg.viscosity < kLowestConsistency) {
      // Too thin for a stock: the segment carries white water. Its stock numbers and factor
      // go too, or the fittings would still be raised by 0.2 C + 0.6 with the viscosity
      // taken as a consistency.
      if (!p.ref.liquidMenuLoaded) LoadLiquidMenu(p);
      seg.fluidNo = 2;
      AssignText(seg.fluidName, p.ref.liquidMenu[2]);
      seg.bhStockNo = 0;
      seg.stockFactor = 0;
      seg.duffyStockNo = 0;
      p.screen.panelLabels[1] = "Liquid    :  ";
      p.screen.panelLabels[6] = "Viscosity        :";
      ShowName(p);
      ShowRow(p, 10, 6, "");
      seg.viscosity = seg.carrierViscosity;
    } else if (seg.viscosity > kHighestConsistency) {
      Message(p, 19, 5, "This version of TORVEX can not");
      Message(p, 20, 3, "handle consistencies greater than 6%");
      seg.viscosity = 0;
      refused = true;
      Pause(p, 2);
    }
  }
  if (refused) ClearPromptArea(p, 0);
  if (!IsStock(seg.fluidNo)) seg.carrierViscosity = seg.viscosity;
  ShowRow(p, 10, 6, ViscosityText(seg));
}

// Step 11: the pipe size, looked up in the specification in force.
void EnterSize(Program& p) {
  SegmentRecord& seg = p.model.current;
  const SegmentRecord& prev = p.model.previous;
  while (Trimmed(FieldText(seg.nominalSize)).empty() || p.spec.sizeFound == 0) {
    Prompt(p, 14);
    const std::string previous = Trimmed(FieldText(prev.nominalSize));
    std::string value = previous.empty() ? kMark : previous;
    std::string typed = AskField(p, Colour::kWhite, Colour::kRed, 14, 56, 10, value);
    if (typed.empty() || typed[0] == ' ') typed = previous;
    // The mark, or no size at all, is looked up like any size and refused with the message.
    AssignText(seg.nominalSize, typed);
    FindSize(p);
  }
  SetColour(p, Colour::kWhite, Colour::kBlue);
  PrintAt(p, 14, kPanelCol,
          "Nom Size   : " + Trimmed(FieldText(seg.nominalSize)) + " inch            ");
}

// One part of the elevation: read at (16, column), shown through `picture` at `showCol`.
// Returns true when the engineer typed a new value.
bool ReadElevationPart(Program& p, int column, int length, int& part, int showCol,
                       const char* picture, double limit) {
  for (;;) {
    std::string value = NumberText(part);
    const std::string typed = AskField(p, Colour::kWhite, Colour::kRed, 16, column, length, value);
    const double v = Val(typed);
    if (std::fabs(v) > limit) continue;  // beyond any elevation of a drawing: asked again
    const bool changed = Trimmed(typed) != NumberText(part);
    part = static_cast<int>(RoundHalfEven(v));
    SetColour(p, Colour::kWhite, Colour::kRed);
    PrintAt(p, 16, showCol, FormatPicture(part, picture));
    return changed;
  }
}

// The elevation of the new node in feet, inches and sixteenths.
int32_t EnterNodeElevation(Program& p) {
  const ElevationParts split = SplitElevation(p.model.current.nodeElevation);
  int feet = split.feet;
  int inches = split.inches;
  int sixteenths = split.sixteenths;

  SetColour(p, Colour::kWhite, Colour::kRed);
  PrintAt(p, 16, kPanelCol, "New Node El:    ");
  PrintAt(p, 16, 57, "        ft");
  if (ReadElevationPart(p, 59, 4, feet, 58, "###### ft ", 9999)) inches = sixteenths = 0;
  SetColour(p, Colour::kWhite, Colour::kRed);
  PrintAt(p, 16, 69, "  in");
  if (ReadElevationPart(p, 67, 2, inches, 67, " ## in ", 99)) sixteenths = 0;
  SetColour(p, Colour::kWhite, Colour::kRed);
  PrintAt(p, 16, 73, "   /16");
  ReadElevationPart(p, 73, 2, sixteenths, 73, " ##/16", 99);
  if (feet < 0) {
    inches = -std::abs(inches);
    sixteenths = -std::abs(sixteenths);
  }
  return JoinElevation(feet, inches, sixteenths);
}

void ShowNodeElevation(Program& p) {
  const ElevationParts split = SplitElevation(p.model.current.nodeElevation);
  SetColour(p, Colour::kWhite, Colour::kBlue);
  PrintAt(p, 16, kPanelCol, "New Node El:   ");
  PrintAt(p, 16, 58,
          FormatFields("  #### ft ## in ##/16", split.feet, split.inches, split.sixteenths));
}

// One pass of the entry; false when a fluid change sends it back to the start.
bool EnterPointDataPass(Program& p) {
  SegmentRecord& seg = p.model.current;
  SegmentRecord& prev = p.model.previous;

  ShowNodeHeading(p);
  Pause(p, 1);
  ClearPromptArea(p, 0);
  SetColour(p, Colour::kWhite, Colour::kBlue);
  const int spec = p.spec.currentSpec;
  PrintAt(p, 13, 57, spec >= 0 && spec <= 60 ? p.ref.specList[spec].shortName : "");

  if (seg.fluidNo == 0) {
    SaveWorkScreen(p);
    SelectFluid(p);
    ShowImage(p, "SCR.BSV");
    ClearPromptArea(p, 0);
  }

  SetColour(p, Colour::kWhite, Colour::kBlue);
  for (int i = 1; i <= 12; ++i) PrintAt(p, i + 4, kPanelCol, Label(p, i));

  EnterFluidName(p);
  if (EnterFlow(p)) return false;
  EnterTemperature(p);
  LookUpProperties(p);

  if (seg.specificGravity == 0)
    seg.specificGravity = ReadPanelNumber(p, 9, 62, 10, prev.specificGravity, true);
  ShowRow(p, 9, 5, FormatPicture(seg.specificGravity, "  ##.###         "));
  EnterViscosity(p);
  if (seg.vaporPressurePsia == 0)
    seg.vaporPressurePsia = ReadPanelNumber(p, 11, 62, 10, prev.vaporPressurePsia, true);
  ShowRow(p, 11, 7, FormatPicture(seg.vaporPressurePsia, "####.### PSIA"));

  EnterSize(p);
  const int32_t old = seg.nodeElevation;
  int32_t entered = old;
  if (!p.builder.nodeElevationSet) {
    entered = EnterNodeElevation(p);
    p.builder.nodeElevationSet = true;
  }
  prev.nodeElevation = old;
  seg.nodeElevation = entered;
  p.builder.elevationChange = entered - old;
  ShowNodeElevation(p);

  if (!p.builder.noDirection && !p.model.directionAccepted) EnterDirection(p);
  ShowMonitoring(p);
  return true;
}

}  // namespace

void EnterPointData(Program& p) {
  while (!EnterPointDataPass(p)) {
  }
}
