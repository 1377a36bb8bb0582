/*
 * Splits a signed count of sixteenths into feet, inches and sixteenths, and converts it to rounded
 * feet.
 */
#include "base/elevation.h"

#include "base/numbers.h"

ElevationParts SplitElevation(int32_t elevation) {
  ElevationParts parts;
  parts.feet = elevation / kSixteenthsPerFoot;
  parts.sixteenths = elevation % kSixteenthsPerInch;
  // For -210: feet -1, sixteenths -2, inches (-208 % 192) / 16 = -1.
  parts.inches = ((elevation - parts.sixteenths) % kSixteenthsPerFoot) / kSixteenthsPerInch;
  parts.decimalFeet = static_cast<float>(ElevationFeet(elevation));
  return parts;
}

double ElevationFeet(double sixteenths) {
  return static_cast<float>(RoundHundredths(sixteenths / 192.0));
}
