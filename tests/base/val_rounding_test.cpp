// Val and the rounding helpers as every other module relies on them.
#include <gtest/gtest.h>

#include "base/numbers.h"

TEST(Val, TheLeadingNumberOfAText) {
  struct {
    const char* text;
    double value;
  } cases[] = {
      {"12", 12},     {"  12  ", 12},  // leading blanks skipped
      {"-3.5", -3.5}, {"+7", 7},      {" -0.25", -0.25}, {".5", 0.5},  {"-.5", -0.5},
      {"5.", 5},      {"1e3", 1000},  {"1E-2", 0.01},    {"2D2", 200},  // D is an exponent too
      {"1e", 1},      {"1e+", 1},                    // an exponent without digits is not taken
      {"12abc", 12},  {"1.2.3", 1.2}, {"6 1/2", 6},  // only the leading number
      {"abc", 0},     {"", 0},        {"-", 0},          {"+", 0},     {".", 0},
      {"  ", 0},      {"1e999", 0},  // too large for a number: no infinity gets in
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct {
    double x, rounded;
  } cases[] = {
      {0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},   {-0.5, 0},        {-1.5, -2},
      {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-7.6, -8}, {1e6 + 0.5, 1e6},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.rounded) << c.x;
}

TEST(Rounding, Hundredths) {
  struct {
    double x, rounded;
  } cases[] = {
      {0.125, 0.12},  // exactly half a hundredth: to the even 12
      {0.375, 0.38},
      {2.675, 2.68},  // 2.675 * 100 comes out as exactly 267.5: to the even 268
      // The double nearest 12.345 lies a little above it, but times 100 it rounds to exactly
      // 1234.5, a half, which goes to the even 1234.
      {12.345, 12.34},
      {1.005, 1.0},  // the double nearest 1.005 lies below it: 100.4999... rounds down
      {12.355, 12.36},
      {-3.14159, -3.14},
      {100, 100},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundHundredths(c.x), c.rounded) << c.x;
  // A value that was stored as a float rounds by the float's value: 12.345f is
  // 12.3450002670..., above the half.
  EXPECT_DOUBLE_EQ(RoundHundredths(12.345f), 12.35);
}
