#include "analysis/analysis_numbers.h"

#include <cmath>
#include <limits>

#include "base/errors.h"
#include "base/numbers.h"

double Quotient(double a, double b) {
  if (b == 0) throw TrapError(ErrorCode::kDivisionByZero, "analysis: division by zero");
  return a / b;
}

float Stored(double x) {
  if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max())
    throw TrapError(ErrorCode::kOverflow, "analysis: value out of range");
  return static_cast<float>(x);
}

double ElevationFeet(double sixteenths) {
  // Held as the single value the elevation split gives.
  return static_cast<float>(RoundHundredths(sixteenths / 192.0));
}

bool DescriptionHas(const SegmentRecord& seg, std::string_view text) {
  return std::string_view(seg.description.data(), seg.description.size()).find(text) !=
         std::string_view::npos;
}
