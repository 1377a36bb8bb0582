// The instant-monitoring panel drawn on a headless screen, checked at its rows and columns.
#include "hydraulics/monitoring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hydraulics/friction.h"
#include "hydraulics/stock_friction.h"
#include "platform/headless_console.h"
#include "screen/screen_services.h"

namespace {

// Declared afresh in each block or loop pass, since text drawn by one ShowMonitoring call can
// outlast the next. The program holds a pointer to the console beside it, so a copied Panel would
// still draw on the first one's console.
struct Panel {
  HeadlessConsole console;
  Program p;
  Panel() {
    p.console = &console;
    ClearScreen(p, Colour::kGrey, Colour::kBlack);
  }
  std::string Text(int row, int col, int length) {
    return ScreenChars(Screen(p), row, col, length);
  }
  // Bit 0x80 of a text-mode attribute byte is the blink flag; the lower bits hold the colours.
  bool Blinks(int row, int col) { return (CellAt(Screen(p), row, col).attr & 0x80) != 0; }
  SegmentRecord& Seg() { return p.model.current; }
};

// For a stock, call this first and set fluidNo afterwards, because it resets the class to 1; `mu`
// then stands for the consistency in percent.
void SetLiquid(SegmentRecord& s, double q, double d, double sg, double mu) {
  s.fluidNo = 1;
  s.flowGpm = static_cast<float>(q);
  s.insideDiameter = static_cast<float>(d);
  s.specificGravity = static_cast<float>(sg);
  s.viscosity = static_cast<float>(mu);
  s.pipeRoughness = 0.00015f;
}

// The largest flow in a 1 in pipe whose velocity is at most `v`.
float FlowAtMost(double v) {
  // Velocity is 0.4085 q / d^2, so 150 ft/s in a 1 in pipe needs about 367.2 gpm. Rounding to a
  // float may land just above the limit, hence the steps down.
  float q = static_cast<float>(v / 0.4085);
  while (SegmentVelocity(q, 1.0f) > v) q = std::nextafter(q, 0.0f);
  return q;
}

TEST(ShowMonitoring, VelocityWarningAboveOneHundredFiftyOnly) {
  {
    Panel t;
    SetLiquid(t.Seg(), 0, 1, 1, 1);
    // Replaces the zero flow above; a plainly rounded quotient could exceed 150 by a hair and
    // raise the warning.
    t.Seg().flowGpm = FlowAtMost(150.0);
    ShowMonitoring(t.p);
    EXPECT_EQ(t.Text(20, 44, 31), "Velocity         =   150.00 FPS");
    EXPECT_EQ(t.Text(19, 2, 38), std::string(38, ' '));  // no warning
    EXPECT_NEAR(t.p.hydraulics.velocity, 150.0, 1e-4);
  }
  {
    Panel t;
    SetLiquid(t.Seg(), 150.01 / 0.4085, 1, 1, 1);
    ShowMonitoring(t.p);
    EXPECT_EQ(t.Text(19, 5, 32), "Segment velocity is   150.01 FPS");
    EXPECT_EQ(t.Text(20, 6, 29), "This exceeds TORVEX'S maximum");
    EXPECT_EQ(t.Text(21, 10, 22), "recommended of 150 FPS");
    EXPECT_EQ(CellAt(Screen(t.p), 19, 5).attr, Attribute(Colour::kYellow, Colour::kBlack));
    // The warning stays when the velocity falls back.
    t.Seg().flowGpm = 100;
    // Now 40.85 ft/s, drawn on the same screen: the warning rows are neither cleared nor
    // rewritten.
    ShowMonitoring(t.p);
    EXPECT_EQ(t.Text(19, 5, 32), "Segment velocity is   150.01 FPS");
  }
}

// A velocity too wide for its picture stands in full behind "%", the rest of the line in place.
TEST(ShowMonitoring, VelocityTooWideForThePictureShowsBehindAPercentSign) {
  Panel t;
  SetLiquid(t.Seg(), 12345.67 / 0.4085, 1, 1, 1);
  ShowMonitoring(t.p);
  EXPECT_EQ(t.Text(20, 44, 33), "Velocity         =  %12345.67 FPS");
  // The warning's number has 8 columns and holds 12345.67 without a sign. The panel's has 7, so
  // its line grows from 31 to 33 characters.
  EXPECT_EQ(t.Text(19, 5, 32), "Segment velocity is 12345.67 FPS");
}

TEST(ShowMonitoring, FrictionBelowOneHundredthShowsAsZero) {
  // Brecht and Heller friction is proportional to the stock factor, so a factor sets any
  // friction wanted; 500 gpm of 3 % in 6.065 in pipe.
  struct Case {
    double wanted;
    const char* shown;
  } cases[] = {{0.004, "    0.00"}, {0.007, "    0.00"}, {0.01, "    0.01"}, {1.638, "    1.64"}};
  for (const Case& c : cases) {
    Panel t;
    SegmentRecord& s = t.Seg();
    SetLiquid(s, 500, 6.065, 1, 3);
    s.fluidNo = 4;
    s.carrierViscosity = 1;
    // Scales from the loss at factor 1, using the diameter as stored in the float. Rounding could
    // leave the loss just under 0.01, which would show as 0.00, so the loop nudges the factor up.
    float k = static_cast<float>(c.wanted / BrechtHellerGradient(1, 500, 3, s.insideDiameter));
    while (BrechtHellerGradient(k, 500, 3, s.insideDiameter) < c.wanted)
      k = std::nextafter(k, 1.0f);
    s.stockFactor = k;
    ShowMonitoring(t.p);
    EXPECT_EQ(t.Text(21, 44, 34), std::string("Frict Hd         = ") + c.shown + " '/100'")
        << c.wanted;
  }
}

// With Re = 3162 q sg / (d mu), the cases give about 138, 3060 and 260,676, on either side of and
// between the limits 2000 and 4000.
TEST(ShowMonitoring, MoodyZoneLabelsOnlyCriticalBlinks) {
  struct Case {
    double q, d, sg, mu;
    const char* label;
    bool blinks;
  } cases[] = {
      {10, 2.067, 0.9, 100, " Laminar      ", false},
      {10, 2.067, 1.0, 5, "Critical     ", true},  // Re about 3060
      {500, 6.065, 1.0, 1, " Turbulent    ", false},
  };
  for (const Case& c : cases) {
    Panel t;
    SetLiquid(t.Seg(), c.q, c.d, c.sg, c.mu);
    ShowMonitoring(t.p);
    SCOPED_TRACE(c.label);
    EXPECT_EQ(t.Text(18, 51, 18), "INSTANT MONITORING");
    EXPECT_EQ(t.Text(22, 44, 20), "Moody Zone       =  ");
    // "Critical" starts in column 64 itself and its label is one character shorter, so a space
    // makes up the 14 compared.
    EXPECT_EQ(t.Text(22, 64, 14), std::string(c.label) + (c.blinks ? " " : ""));
    EXPECT_EQ(t.Blinks(22, 64), c.blinks);
    EXPECT_FALSE(t.Blinks(22, 44));
    // Row 19 carries the stock factor or Vmax, so it stays blank for a liquid.
    EXPECT_EQ(t.Text(19, 44, 32), std::string(32, ' '));
    EXPECT_EQ(t.Seg().moodyZone[0], c.label[c.blinks ? 0 : 1]);
  }
}

TEST(ShowMonitoring, StockRowsNameTheMethodWithFactorOrVmax) {
  {
    Panel t;
    SegmentRecord& s = t.Seg();
    SetLiquid(s, 500, 6.065, 1, 3);
    s.fluidNo = 4;
    s.stockFactor = 0.9f;
    s.carrierViscosity = 1;
    ShowMonitoring(t.p);
    EXPECT_EQ(t.Text(22, 44, 25), "Stock - Brecht & Heller  ");
    EXPECT_EQ(t.Text(19, 44, 26), "Stock Factor     =     0.9");
    EXPECT_EQ(t.Text(22, 44, 34).find("Moody"), std::string::npos);
  }
  {
    Panel t;
    t.p.hydraulics.duffy.entries[17].coefficients = {1,    1,     1,     1,     0.98f,
                                                     1.2f, 11.4f, 0.36f, 1.89f, -1.33f};
    // Marks the hand-made entry as loaded; otherwise the table would be read from files on first
    // need and replace it.
    t.p.hydraulics.duffy.loaded = true;
    SegmentRecord& s = t.Seg();
    SetLiquid(s, 500, 6.065, 1, 4);  // 4 % consistency
    s.fluidNo = 5;
    s.duffyStockNo = 17;
    s.carrierViscosity = 1;
    s.temperatureF = 100;
    ShowMonitoring(t.p);
    EXPECT_EQ(t.Text(22, 44, 25), "Stock - TAPPI (TIS) 408-4");
    // Vmax is K' x C^SIGMA = 0.98 x 4^1.2 = 5.17 ft/s.
    EXPECT_EQ(t.Text(19, 44, 31), "Vmax             =     5.17 FPS");
  }
}

}  // namespace
