// The monotone cubic between curve points, the refusals of a pump curve and its .CRV text.
#include <gtest/gtest.h>

#include <cmath>

#include "curves/monotone_cubic.h"
#include "curves/pump_curve.h"

namespace {

PumpCurvePoint Pt(double q, double h, std::optional<double> eff = std::nullopt,
                  std::optional<double> npsh = std::nullopt) {
  return PumpCurvePoint{q, h, eff, npsh};
}

TEST(MonotoneCubic, HandWorkedThreePoints) {
  // (0,0) (1,1) (2,4): secants 1 and 3; inner slope 6 / (3/1 + 3/3) = 1.5; end slopes 0 (the
  // three-point estimate (3 x 1 - 3) / 2 = 0) and (3 x 3 - 1) / 2 = 4.
  const MonotoneCubic c = FitMonotoneCubic({0, 1, 2}, {0, 1, 4});
  EXPECT_DOUBLE_EQ(c.slope[0], 0);
  EXPECT_DOUBLE_EQ(c.slope[1], 1.5);
  EXPECT_DOUBLE_EQ(c.slope[2], 4);
  EXPECT_DOUBLE_EQ(CubicAt(c, 0.5), 0.3125);  // 0.5 x 1 - 0.125 x 1.5
  EXPECT_DOUBLE_EQ(CubicAt(c, 1.5), 2.1875);  // 0.5 + 0.125 x 1.5 + 2 - 0.125 x 4
  for (double x : {0.0, 1.0, 2.0}) EXPECT_DOUBLE_EQ(CubicAt(c, x), x * x);
}

TEST(MonotoneCubic, ExactAtPointsAndNeverOvershoots) {
  // Flat, then a steep rise, then flat: a spline through all points would ring; this must not.
  const std::vector<double> x = {0, 100, 200, 250, 400, 700};
  const std::vector<double> y = {50, 50, 50, 10, 9.5, 0};
  const MonotoneCubic c = FitMonotoneCubic(x, y);
  for (size_t i = 0; i < x.size(); ++i) EXPECT_DOUBLE_EQ(CubicAt(c, x[i]), y[i]);
  double last = CubicAt(c, 0);
  for (double q = 0; q <= 700; q += 0.5) {
    const double v = CubicAt(c, q);
    EXPECT_LE(v, last + 1e-12) << "rises at " << q;
    EXPECT_LE(v, 50 + 1e-12);
    EXPECT_GE(v, 0 - 1e-12);
    last = v;
  }
  EXPECT_DOUBLE_EQ(CubicAt(c, 150), 50);  // flat between equal points
  // Straight data stay straight; two points give the line.
  const MonotoneCubic line = FitMonotoneCubic({0, 10, 30, 40}, {5, 6, 8, 9});
  EXPECT_NEAR(CubicAt(line, 17), 6.7, 1e-12);
  EXPECT_NEAR(CubicAt(FitMonotoneCubic({0, 10}, {0, 20}), 2.5), 5, 1e-12);
}

TEST(PumpCurve, Refusals) {
  const struct {
    std::vector<PumpCurvePoint> points;
    const char* refusal;
  } cases[] = {
      {{Pt(0, 100), Pt(100, 90)}, "A pump curve takes 3 to 12 points"},
      {std::vector<PumpCurvePoint>(13, Pt(0, 1)), "A pump curve takes 3 to 12 points"},
      {{Pt(0, 100), Pt(100, 90), Pt(100, 80)}, "Point 3: flow not above point 2"},
      {{Pt(0, 100), Pt(200, 90), Pt(150, 80)}, "Point 3: flow not above point 2"},
      // A rise from the shut-off point is a drooping curve and taken; a later rise is not.
      {{Pt(0, 100), Pt(100, 90), Pt(200, 95)}, "Point 3: head rises above point 2"},
      {{Pt(0, 100), Pt(100, 90), Pt(200, 80), Pt(300, 81)}, "Point 4: head rises above point 3"},
      {{Pt(0, 100), Pt(100, -1), Pt(200, -2)}, "Point 2: a value is negative"},
      {{Pt(-5, 100), Pt(100, 90), Pt(200, 80)}, "Point 1: a value is negative"},
      {{Pt(0, 100, 0), Pt(100, 90, -3), Pt(200, 80, 60)}, "Point 2: a value is negative"},
      {{Pt(0, 100), Pt(100, 90, 50, -1), Pt(200, 80)}, "Point 2: a value is negative"},
      {{Pt(0, 100, 0), Pt(100, 90, 70), Pt(200, 80, 100.5)}, "Point 3: efficiency above 100 %"},
      // Taken:
      {{Pt(0, 100), Pt(100, 104), Pt(200, 80)}, ""},
      {{Pt(0, 100, 0), Pt(100, 90, 100, 0), Pt(200, 90)}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PumpCurveRefusal(PumpCurve{c.points}), c.refusal) << c.refusal;
  }
}

TEST(PumpCurve, EfficiencyAndNpshOnlyWhereTheSheetGivesThem) {
  const PumpCurve curve{{Pt(0, 120, 0), Pt(200, 115, 60, 6), Pt(400, 100, 78, 8),
                         Pt(600, 70, 70, 12)}};
  const PumpCurveShape s = ShapeOf(curve);
  EXPECT_DOUBLE_EQ(HeadAt(s, 400), 100);
  EXPECT_DOUBLE_EQ(*EfficiencyAt(s, 200), 60);
  EXPECT_TRUE(EfficiencyAt(s, 100).has_value());
  EXPECT_FALSE(NpshRequiredAt(s, 100).has_value());  // below the first point that gives it
  EXPECT_DOUBLE_EQ(*NpshRequiredAt(s, 600), 12);
  EXPECT_FALSE(EfficiencyAt(s, 601).has_value());
  EXPECT_DOUBLE_EQ(*ShutOffHead(curve), 120);
  EXPECT_FALSE(ShutOffHead(PumpCurve{{Pt(50, 120), Pt(200, 115), Pt(400, 100)}}).has_value());
}

TEST(PumpCurveFile, TextRoundTripsAndDamageIsNamedByLine) {
  const PumpCurve curve{{Pt(0, 120.5), Pt(200, 115, 61.25), Pt(400, 100, 78, 8.5)}};
  const std::string text = PumpCurveText(curve);
  EXPECT_EQ(text, "0,120.5,,\r\n200,115,61.25,\r\n400,100,78,8.5\r\n");
  PumpCurve back;
  EXPECT_EQ(ReadPumpCurveText(text, back), "");
  ASSERT_EQ(back.points.size(), 3u);
  EXPECT_DOUBLE_EQ(back.points[2].npshRequiredFt.value(), 8.5);
  EXPECT_FALSE(back.points[0].efficiencyPct.has_value());
  // Blank lines and blanks around fields are taken; plain line ends too.
  EXPECT_EQ(ReadPumpCurveText("\n 0 , 100\n\n100,90\n200 ,80, 55\n", back), "");
  EXPECT_EQ(back.points.size(), 3u);

  const struct {
    const char* text;
    const char* refusal;
  } bad[] = {
      {"0,100\r\n100,x\r\n200,80\r\n", "Line 2: flow and head must be numbers"},
      {"0,100\r\n100\r\n", "Line 2: a point is flow, head, efficiency, NPSH"},
      {"0,100\r\n100,90,1,2,3\r\n", "Line 2: a point is flow, head, efficiency, NPSH"},
      {"0,100,,z\r\n", "Line 1: not a number"},
      {"0,100\r\n100,90\r\n", "A pump curve takes 3 to 12 points"},
      {"0,100\r\n100,90\r\n50,80\r\n", "Point 3: flow not above point 2"},
  };
  for (const auto& b : bad) {
    PumpCurve kept = curve;
    EXPECT_EQ(ReadPumpCurveText(b.text, kept), b.refusal) << b.text;
    EXPECT_EQ(kept.points.size(), 3u);  // a refused file leaves the curve as it was
    EXPECT_DOUBLE_EQ(kept.points[0].headFt, 120.5);
  }
}

}  // namespace
