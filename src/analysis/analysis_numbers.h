// The arithmetic guards and small conversions of the analysis: a division that refuses a zero
// divisor, the check that keeps NaN and infinity out of every stored result, elevation
// differences in feet, and the tests on a segment's description.
#pragma once
#include <cstdint>
#include <string_view>

#include "model/records.h"

// a / b; a zero divisor raises TrapError 11 (division by zero).
double Quotient(double a, double b);
// x as a stored single value; NaN, infinity or a value beyond the single range raises
// TrapError 6 (overflow), so that a model that cannot be computed never leaves such a value.
float Stored(double x);
// An elevation (difference) in sixteenths of an inch, in feet to the nearest hundredth.
double ElevationFeet(double sixteenths);
// Whether the segment's description holds `text` (component keys are upper case).
bool DescriptionHas(const SegmentRecord& seg, std::string_view text);
