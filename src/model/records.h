// The records of the working files: SegmentRecord (159 bytes, NEWPUMP.REC), BranchRecord
// (22 bytes, NEWPUMP.BRN) and PumpRecord (128 bytes, NEWPUMP.DB). Each is a plain struct with
// explicit pack and unpack at its byte offsets, little-endian. Text fields are raw code page
// 437 bytes of their full width: a field never assigned holds zero bytes, an assigned one is
// left-justified and blank-padded (AssignText).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kSegmentRecordBytes = 159;
constexpr int kBranchRecordBytes = 22;
constexpr int kPumpRecordBytes = 128;

template <size_t N>
using TextField = std::array<char, N>;

// Assigns a text to a fixed-width field: left-justified, blank-padded, cut to the width.
template <size_t N>
void AssignText(TextField<N>& field, std::string_view text) {
  for (size_t i = 0; i < N; ++i) field[i] = i < text.size() ? text[i] : ' ';
}

// The whole field as text (zero bytes included).
template <size_t N>
std::string FieldText(const TextField<N>& field) {
  return std::string(field.data(), N);
}

// The field with trailing blanks and zero bytes removed.
template <size_t N>
std::string TrimmedText(const TextField<N>& field) {
  size_t n = N;
  while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\0')) --n;
  return std::string(field.data(), n);
}

struct SegmentRecord {
  TextField<42> description{};    // "/" items "/": pipe lengths, keys, turns in flow order
  float eqptInletHead = 0;        // ft, head added for a downstream equipment minimum inlet
  float balanceHead = 0;          // ft, balancing head or system-set control-valve loss
  float presetCvHead = 0;         // ft, preset control-valve loss (always written 0)
  float siphonHead = 0;           // ft, head added for siphon protection
  TextField<4> startDirection{};  // direction code at the first node, upper case
  int16_t duffyStockNo = 0;       // Duffy coefficient set, 0 = none
  float flowGpm = 0;              // gpm
  TextField<21> fluidName{};      // fluid or stock name
  float insideDiameter = 0;       // in
  int16_t fluidNo = 0;            // fluid class 1-6, 0 = not chosen
  TextField<1> moodyZone{};       // "L", "C" or "T"
  int16_t fromNode = 0;
  int16_t toNode = 0;
  TextField<6> nominalSize{};      // nominal size as typed ("6", "2 1/2")
  std::array<char, 4> reserved{};  // never assigned
  float cvEqLossPsi = 0;           // psi, user control-valve loss or equipment pressure drop
  int16_t bhStockNo = 0;           // Brecht and Heller stock table entry, 0 = none
  float stockFactor = 0;           // Brecht and Heller stock factor
  float eqptMinInletPsig = 0;      // psig, equipment minimum inlet pressure, 0 = none
  float pipeRoughness = 0;         // ft, absolute roughness
  TextField<1> flowBasis{};        // always a zero byte
  int32_t nodeElevation = 0;       // sixteenths of an inch, elevation of the first node
  float specificGravity = 0;
  int16_t specNo = 0;           // pipe specification number
  float temperatureF = 0;       // deg F
  float pipeLengthFt = 0;       // ft, sum of the pipe lengths in description
  float vaporPressurePsia = 0;  // psia
  float viscosity = 0;          // cP; consistency in percent for stock
  float carrierViscosity = 0;   // cP, carrier water viscosity
};

struct BranchRecord {
  float suctionPressurePsig = 0;  // psig, 0 when the suction is not pressurized
  int32_t suctionLevelMax = 0;    // sixteenths of an inch
  int32_t suctionLevelMin = 0;    // sixteenths of an inch
  float endPressurePsig = 0;      // psig at the branch end
  int32_t endLevel = 0;           // sixteenths of an inch, liquid level at the branch end
  int16_t complete = 0;           // -1 once ended and stored, 0 while open
};

struct PumpRecord {
  TextField<25> userName{};
  TextField<8> projectNo{};
  TextField<25> projectName{};
  TextField<33> pumpingFrom{};
  TextField<33> pumpingTo{};
  int16_t lastSegmentNo = 0;  // highest segment number assigned
  int16_t lastNodeNo = 0;     // highest node number assigned
};

std::string PackSegment(const SegmentRecord& r);
// Unpacks 159 bytes; a shorter text raises TrapError 62 (input past end). Non-finite numbers
// read from a damaged file become 0, so no NaN enters the program.
SegmentRecord UnpackSegment(std::string_view bytes);
std::string PackBranch(const BranchRecord& r);
BranchRecord UnpackBranch(std::string_view bytes);
std::string PackPump(const PumpRecord& r);
PumpRecord UnpackPump(std::string_view bytes);
