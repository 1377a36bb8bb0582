#include "hydraulics/friction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

#include "hydraulics/stock_friction.h"

namespace {

SegmentRecord Segment(int fluidNo, double flowGpm, double diameterIn, double viscosity) {
  SegmentRecord s;
  s.fluidNo = static_cast<int16_t>(fluidNo);
  s.flowGpm = static_cast<float>(flowGpm);
  s.insideDiameter = static_cast<float>(diameterIn);
  s.specificGravity = 1.0f;
  s.viscosity = static_cast<float>(viscosity);
  s.pipeRoughness = 0.00015f;
  return s;
}

// Reference friction factors from an independent implementation of Churchill's equation
// (tools/gen_friction_fixture.py). The fixture's roughness is relative, so a 12 in pipe with
// the same number as its roughness in feet reproduces it.
TEST(ChurchillFrictionFactor, MatchesIndependentImplementation) {
  std::ifstream in(std::string(TORVEX_SOURCE_DIR) + "/tests/hydraulics/fixtures/churchill.csv");
  ASSERT_TRUE(in) << "fixture missing";
  std::string line;
  int points = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    double re = 0, eD = 0, expected = 0;
    char comma = 0;
    row >> re >> comma >> eD >> comma >> expected;
    ASSERT_TRUE(row) << line;
    const double f = ChurchillFrictionFactor(re, eD, 12.0);
    EXPECT_NEAR(f / expected, 1.0, 1e-6) << "Re " << re << " eD " << eD;
    ++points;
  }
  EXPECT_GT(points, 100);
}

TEST(MoodyZone, LimitsOfTheThreeRegimes) {
  struct Case {
    double re;
    char zone;
  } cases[] = {{0, 'L'}, {1999.9, 'L'}, {2000, 'C'}, {4000, 'C'}, {4000.01, 'T'}, {1e7, 'T'}};
  for (const Case& c : cases) EXPECT_EQ(MoodyZoneLetter(c.re), c.zone) << c.re;
  // The friction factor is Churchill's on both sides of 4000, so it does not jump there.
  const double below = ChurchillFrictionFactor(4000, 0.00015, 6.065);
  const double above = ChurchillFrictionFactor(4000.0001, 0.00015, 6.065);
  EXPECT_NEAR(below, above, 1e-8);
}

TEST(ReynoldsNumber, StockUsesTheCarrierViscosityNotTheConsistency) {
  Program p;
  for (int fluidNo : {4, 5}) {
    SegmentRecord s = Segment(fluidNo, 500, 6.065, 3.0);  // 3 % consistency
    s.carrierViscosity = 1.0f;
    AssignText(s.moodyZone, "L");
    ReynoldsNumber(p, s);
    EXPECT_NEAR(p.hydraulics.reynolds, 260676, 1) << fluidNo;
    EXPECT_EQ(s.moodyZone[0], 'T') << fluidNo;
  }
  // A liquid uses its own viscosity: 3 cP gives a third of the Reynolds number.
  SegmentRecord liquid = Segment(1, 500, 6.065, 3.0);
  liquid.carrierViscosity = 1.0f;
  ReynoldsNumber(p, liquid);
  EXPECT_NEAR(p.hydraulics.reynolds, 260676 / 3.0, 1);
}

TEST(FrictionLoss, LengthScalesTheGradientWhichIsAlwaysKept) {
  Program p;
  SegmentRecord s = Segment(1, 500, 6.065, 1.0);
  const double f = FrictionFactor(p, s);
  const double h100 = FrictionLoss(p, s, 500, 6.065, f, 100);
  EXPECT_EQ(h100, p.hydraulics.frictionGradient);  // exactly the gradient
  EXPECT_NEAR(FrictionLoss(p, s, 500, 6.065, f, 250), 2.5 * h100, 1e-12);
  p.hydraulics.frictionGradient = -1;
  EXPECT_EQ(FrictionLoss(p, s, 500, 6.065, f, 0), 0.0);
  EXPECT_EQ(p.hydraulics.frictionGradient, h100);  // a length of 0 still sets the gradient
}

// Zero flow, diameter or viscosity leave quantities undefined; each gets a defined, finite
// value for every fluid class.
TEST(ZeroInputs, GiveDefinedFiniteResults) {
  struct Case {
    const char* what;
    double flow, diameter, viscosity;
    double re;  // expected Reynolds number
    char zone;
  } cases[] = {
      {"no flow", 0, 6.065, 1.0, 0, 'L'},
      {"no diameter", 500, 0, 1.0, 0, 'L'},
      {"no viscosity", 500, 6.065, 0, kUnboundedReynolds, 'T'},
      {"nothing at all", 0, 0, 0, 0, 'L'},
  };
  Program p;
  p.hydraulics.duffy.entries[1].coefficients = {1,    1,     1,     1,     0.98f,
                                                1.2f, 11.4f, 0.36f, 1.89f, -1.33f};
  p.hydraulics.duffy.loaded = true;
  for (const Case& c : cases) {
    for (int fluidNo : {1, 4, 5, 6}) {
      SCOPED_TRACE(std::string(c.what) + ", class " + std::to_string(fluidNo));
      const bool stock = fluidNo == 4 || fluidNo == 5;
      SegmentRecord s = Segment(fluidNo, c.flow, c.diameter, stock ? 3.0 : c.viscosity);
      s.carrierViscosity = static_cast<float>(c.viscosity);
      s.stockFactor = fluidNo == 4 ? 1.0f : 0.0f;
      s.duffyStockNo = fluidNo == 5 ? 1 : 0;
      s.temperatureF = 100;
      const double v = SegmentVelocity(s.flowGpm, s.insideDiameter);
      const double f = FrictionFactor(p, s);
      const double h = FrictionLoss(p, s, s.flowGpm, s.insideDiameter, f, 100);
      EXPECT_EQ(p.hydraulics.reynolds, c.re);
      EXPECT_EQ(s.moodyZone[0], c.zone);
      for (double x : {v, VelocityHead(v), f, h}) EXPECT_TRUE(std::isfinite(x)) << x;
      if (c.flow == 0 || c.diameter == 0) {
        EXPECT_EQ(v, 0.0);
        EXPECT_EQ(f, 0.0);
        EXPECT_EQ(h, 0.0);
      } else {
        EXPECT_GT(f, 0.0);  // fully turbulent: the roughness alone sets the friction
        EXPECT_GT(h, 0.0);
      }
    }
  }
}

TEST(ChurchillFrictionFactor, SmoothAndOddRoughnessesStayFinite) {
  for (double roughness : {0.0, -0.001, 1.0}) {
    const double f = ChurchillFrictionFactor(1e6, roughness, 2.0);
    EXPECT_TRUE(std::isfinite(f)) << roughness;
    EXPECT_GT(f, 0.0) << roughness;
  }
  EXPECT_EQ(ChurchillFrictionFactor(1e6, -0.001, 2.0), ChurchillFrictionFactor(1e6, 0, 2.0));
}

// The factor of a run of calls is the factor of each call's own inputs, bit for bit, whatever
// came before it: calls that repeat their inputs, and calls that differ from the one before in
// one input only (the Reynolds number, the roughness or the diameter, also by one unit in the
// last place). Each expected factor is worked out on a thread of its own, where no earlier call
// was made.
TEST(ChurchillFrictionFactor, RunOfCallsGivesEachCallsOwnFactor) {
  struct Inputs {
    double reynolds, roughnessFt, diameterIn;
  };
  const std::vector<Inputs> calls = {
      {2.5e5, 0.00015, 6.065},
      {2.5e5, 0.00015, 6.065},
      {std::nextafter(2.5e5, 1e9), 0.00015, 6.065},
      {2.5e5, 0.00015, 6.065},
      {2.5e5, 0.0005, 6.065},
      {2.5e5, 0.0005, 4.026},
      {2.5e5, 0.0005, std::nextafter(4.026, 0.0)},
      {1500, 0.0005, 4.026},  // laminar between two turbulent calls
      {2.5e5, 0.0005, 4.026},
      {9e4, 0.0005, 4.026},
      {9e4, 0.0, 4.026},
  };
  std::vector<double> expected;
  for (const Inputs& c : calls) {
    double f = 0;
    std::thread([&] { f = ChurchillFrictionFactor(c.reynolds, c.roughnessFt, c.diameterIn); })
        .join();
    expected.push_back(f);
  }
  for (size_t i = 0; i < calls.size(); ++i) {
    const Inputs& c = calls[i];
    const double f = ChurchillFrictionFactor(c.reynolds, c.roughnessFt, c.diameterIn);
    EXPECT_EQ(std::memcmp(&f, &expected[i], sizeof f), 0) << "call " << i;
  }
  // The run holds calls whose factors differ: a memo that ignored an input would show.
  EXPECT_NE(expected[3], expected[4]);  // the roughness
  EXPECT_NE(expected[4], expected[5]);  // the diameter
  EXPECT_NE(expected[8], expected[9]);  // the Reynolds number
}

}  // namespace
