#include "curves/monotone_cubic.h"

#include <algorithm>
#include <cmath>

namespace {

bool SameSign(double a, double b) {
  return (a > 0 && b > 0) || (a < 0 && b < 0);
}

// The slope at an end point: the three-point estimate, kept to the sign of the end interval's
// secant and to three times it, so that the end piece cannot overshoot either.
double EndSlope(double h0, double h1, double d0, double d1) {
  double s = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
  if (!SameSign(s, d0)) return 0;
  if (!SameSign(d0, d1) && std::fabs(s) > std::fabs(3 * d0)) return 3 * d0;
  return s;
}

}  // namespace

MonotoneCubic FitMonotoneCubic(const std::vector<double>& x, const std::vector<double>& y) {
  MonotoneCubic c{x, y, std::vector<double>(x.size(), 0.0)};
  const size_t n = x.size();
  if (n < 2) return c;
  std::vector<double> h(n - 1), d(n - 1);  // interval widths and secants
  for (size_t i = 0; i + 1 < n; ++i) {
    h[i] = x[i + 1] - x[i];
    d[i] = (y[i + 1] - y[i]) / h[i];
  }
  if (n == 2) {
    c.slope[0] = c.slope[1] = d[0];
    return c;
  }
  // Inner points: a weighted harmonic mean of the two secants, 0 where they differ in sign.
  for (size_t i = 1; i + 1 < n; ++i) {
    if (!SameSign(d[i - 1], d[i])) continue;
    const double w1 = 2 * h[i] + h[i - 1], w2 = h[i] + 2 * h[i - 1];
    c.slope[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i]);
  }
  c.slope[0] = EndSlope(h[0], h[1], d[0], d[1]);
  c.slope[n - 1] = EndSlope(h[n - 2], h[n - 3], d[n - 2], d[n - 3]);
  return c;
}

double CubicAt(const MonotoneCubic& c, double at) {
  const size_t n = c.x.size();
  if (n == 0) return 0;
  if (n == 1) return c.y[0];
  if (at <= c.x.front()) return c.y.front() + c.slope.front() * (at - c.x.front());
  if (at >= c.x.back()) return c.y.back() + c.slope.back() * (at - c.x.back());
  // The interval [x[i], x[i + 1]] that holds `at`.
  const size_t i = static_cast<size_t>(std::upper_bound(c.x.begin(), c.x.end(), at) - c.x.begin()) - 1;
  const double h = c.x[i + 1] - c.x[i];
  const double t = (at - c.x[i]) / h;
  const double t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * c.y[i] + (t3 - 2 * t2 + t) * h * c.slope[i] +
         (-2 * t3 + 3 * t2) * c.y[i + 1] + (t3 - t2) * h * c.slope[i + 1];
}
