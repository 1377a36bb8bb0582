/*
 * Both overloads share one template, so the digits are chosen at the argument's own precision and
 * a float is never widened first.
 */
#include "output/result_numbers.h"

#include <charconv>
#include <cmath>

namespace {

template <typename T>
std::string Shortest(T value) {
  if (!std::isfinite(value)) return "";
  char text[40];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace

std::string ShortestText(float value) {
  return Shortest(value);
}

std::string ShortestText(double value) {
  return Shortest(value);
}
