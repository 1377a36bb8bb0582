// Elevations as the program stores them, one signed count of sixteenths of an inch
// (feet x 192 + inches x 16 + sixteenths), split into the feet, inches and sixteenths they are
// typed and shown in, and in feet to the nearest hundredth as every head computation takes
// them. Pure functions of the value.
#pragma once
#include <cstdint>

constexpr int32_t kSixteenthsPerFoot = 192;
constexpr int32_t kSixteenthsPerInch = 16;

// An elevation split into its parts; each part carries the sign of the elevation.
struct ElevationParts {
  int feet = 0;
  int inches = 0;
  int sixteenths = 0;
  float decimalFeet = 0;  // ElevationFeet of the elevation
};

ElevationParts SplitElevation(int32_t elevation);

// An elevation or an elevation difference in sixteenths of an inch, in feet to the nearest
// hundredth (halves to even), held as the single value the split gives.
double ElevationFeet(double sixteenths);
