// Values as the program stores them: hydraulic quantities are held as singles and computed in
// doubles. A number read from a data file or typed by the engineer that no single can hold
// would become an infinity in a record, on the screen or in a report; it counts as 0 instead,
// so that the entry is asked again or the field stays unset.
#pragma once
#include <cmath>

inline float SingleValue(double value) {
  const float f = static_cast<float>(value);
  return std::isfinite(f) ? f : 0.0f;
}
