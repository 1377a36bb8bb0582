// Every worked value of the hydraulics engine, computed through the operations the rest of the
// program calls, in one table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hydraulics/component_losses.h"
#include "hydraulics/friction.h"
#include "hydraulics/stock_friction.h"

namespace {

SegmentRecord Liquid(double flowGpm, double diameterIn, double sg, double viscosityCp) {
  SegmentRecord s;
  s.fluidNo = 1;
  s.flowGpm = static_cast<float>(flowGpm);
  s.insideDiameter = static_cast<float>(diameterIn);
  s.specificGravity = static_cast<float>(sg);
  s.viscosity = static_cast<float>(viscosityCp);
  s.pipeRoughness = 0.00015f;
  return s;
}

struct Worked {
  std::string what;
  double value;
  double expected;
  double tolerance;  // half a unit of the last digit given
};

TEST(HydraulicsWorkedValues, AllMatch) {
  Program p;
  std::vector<Worked> rows;

  // Water-like liquid, 500 gpm in 6.065 in pipe.
  SegmentRecord water = Liquid(500, 6.065, 1.0, 1.0);
  const double v = SegmentVelocity(water.flowGpm, water.insideDiameter);
  const double f = FrictionFactor(p, water);
  const double re = p.hydraulics.reynolds;
  const char zone = water.moodyZone[0];
  const double h100 = FrictionLoss(p, water, water.flowGpm, water.insideDiameter, f, 100);
  rows.push_back({"500 gpm velocity, FPS", v, 5.553, 0.0005});
  rows.push_back({"500 gpm velocity head, ft", VelocityHead(v), 0.4788, 0.00005});
  rows.push_back({"500 gpm Reynolds number", re, 260676, 0.5});
  rows.push_back({"500 gpm zone is T", zone == 'T' ? 1.0 : 0.0, 1, 0});
  rows.push_back({"500 gpm friction factor", f, 0.01727, 0.000005});
  rows.push_back({"500 gpm ft per 100 ft", h100, 1.638, 0.0005});
  rows.push_back({"500 gpm gradient kept", p.hydraulics.frictionGradient, 1.638, 0.0005});

  // Laminar: 10 gpm of 100 cP, SG 0.9, in 2.067 in pipe.
  SegmentRecord oil = Liquid(10, 2.067, 0.9, 100);
  const double fl = FrictionFactor(p, oil);
  rows.push_back({"laminar Reynolds number", p.hydraulics.reynolds, 137.7, 0.05});
  rows.push_back({"laminar zone is L", oil.moodyZone[0] == 'L' ? 1.0 : 0.0, 1, 0});
  rows.push_back({"laminar friction factor", fl, 0.4649, 0.00005});
  rows.push_back(
      {"laminar ft per 100 ft", FrictionLoss(p, oil, 10, 2.067, fl, 100), 3.834, 0.0005});

  // Either side of the laminar limit, with the roughness and diameter of the 500 gpm case.
  rows.push_back({"Re 1999 friction factor (64/Re)", ChurchillFrictionFactor(1999, 0.00015, 6.065),
                  0.03202, 0.000005});
  rows.push_back({"Re 2000 friction factor (Churchill)",
                  ChurchillFrictionFactor(2000, 0.00015, 6.065), 0.03204, 0.000005});
  rows.push_back({"Re 1999 zone is L", MoodyZoneLetter(1999) == 'L' ? 1.0 : 0.0, 1, 0});
  rows.push_back({"Re 2000 zone is C", MoodyZoneLetter(2000) == 'C' ? 1.0 : 0.0, 1, 0});

  // Brecht and Heller: K 1, 500 gpm, 3 %, 6.065 in.
  SegmentRecord stock = Liquid(500, 6.065, 1.0, 3);
  stock.fluidNo = 4;
  stock.stockFactor = 1;
  stock.carrierViscosity = 0.8f;
  const double fs = FrictionFactor(p, stock);
  rows.push_back({"Brecht and Heller ft per 100 ft",
                  FrictionLoss(p, stock, stock.flowGpm, stock.insideDiameter, fs, 100), 17.06,
                  0.005});

  // Reducer from 6.065 in into 4.026 in, increaser from 4.026 in into 6.065 in.
  SegmentRecord small = Liquid(500, 4.026, 1.0, 1.0);
  FittingK(p, Kind::kReducer, small, 6.065, 0);
  rows.push_back({"reducer Kinf", p.ref.fittingTable[Kind::kReducer].kInf, 0.2349, 0.00005});
  FittingK(p, Kind::kIncreaser, small, 0, 6.065);
  rows.push_back({"increaser Kinf", p.ref.fittingTable[Kind::kIncreaser].kInf, 0.3129, 0.00005});

  // Stock of 3 %: fittings times 1.2, valves not. One 90 degree elbow and one gate valve with
  // the same K, so their losses compare directly.
  p.ref.fittingTable[Kind::kElbow90] = {"90 Elbow", 800, 0.25f};
  p.ref.fittingTable[Kind::kGateValve] = {"Gate Valve", 800, 0.25f};
  AssignText(stock.description, "/10/Nn/G/");
  FrictionFactor(p, stock);
  const ComponentLosses c = SegmentComponentLosses(p, stock, 0, 0, 1.0);
  rows.push_back({"stock multiplier on a 90 degree elbow",
                  c.losses[Kind::kElbow90] / c.losses[Kind::kGateValve], 1.2, 1e-9});
  rows.push_back({"stock multiplier function at 3 %", StockFittingMultiplier(3), 1.2, 1e-12});

  // System-sized control valve: one third of the dynamic losses, within 10 and 40 ft.
  rows.push_back({"control valve at 12 ft dynamic", SystemControlValveLoss(12), 10, 1e-12});
  rows.push_back({"control valve at 60 ft dynamic", SystemControlValveLoss(60), 20, 1e-12});
  rows.push_back({"control valve at 150 ft dynamic", SystemControlValveLoss(150), 40, 1e-12});

  // A user-set control valve of 5 PSI in water.
  rows.push_back({"5 PSI in water of SG 1.0, ft", PressureDropHead(5, 1.0), 11.55, 1e-9});

  for (const Worked& w : rows) EXPECT_NEAR(w.value, w.expected, w.tolerance) << w.what;
}

}  // namespace
