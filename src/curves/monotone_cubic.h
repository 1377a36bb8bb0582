// The monotone piecewise cubic through a curve's points (Fritsch and Carlson): a cubic Hermite
// piece between each pair of neighbouring points, with slopes chosen so that the curve never
// overshoots its points: it is exact at every point, rises where the points rise, falls where
// they fall, and is flat at a point where the points turn. Used for the vendor's pump curve and
// for the system curve between its computed points, never a polynomial fitted through all.
#pragma once
#include <vector>

struct MonotoneCubic {
  std::vector<double> x;      // strictly increasing
  std::vector<double> y;      // the value at each x
  std::vector<double> slope;  // dy/dx at each x
};

// The curve through (x[i], y[i]). Needs at least two points with strictly increasing x (the
// caller checks); two points give the straight line between them.
MonotoneCubic FitMonotoneCubic(const std::vector<double>& x, const std::vector<double>& y);

// The value at `at`. Between the first and the last point: the cubic piece of that interval.
// Outside them the curve goes on along the straight line of its end slope.
double CubicAt(const MonotoneCubic& c, double at);
