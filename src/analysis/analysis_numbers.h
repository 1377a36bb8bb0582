// The arithmetic guards and small conversions of the analysis: a division that refuses a zero
// divisor, the check that keeps NaN and infinity out of every stored result, elevation
// differences in feet, and the tests on a segment's description.
#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "base/elevation.h"  // ElevationFeet
#include "model/records.h"

// Raises TrapError 6 (overflow).
[[noreturn]] void RaiseOverflow();

// x as a stored single value; NaN, infinity or a value beyond the single range raises
// TrapError 6 (overflow), so that a model that cannot be computed never leaves such a value.
inline float Stored(double x) {
  if (!(std::fabs(x) <= std::numeric_limits<float>::max())) RaiseOverflow();
  return static_cast<float>(x);
}
// The bits of a stored single value. Kept figures are compared by them, so that they are taken
// again only for the very same input (0 and -0 count as different).
inline uint32_t Bits(float x) {
  return std::bit_cast<uint32_t>(x);
}
// Whether the segment's description holds `text` (component keys are upper case).
bool DescriptionHas(const SegmentRecord& seg, std::string_view text);
