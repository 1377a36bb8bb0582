// The two reference systems of the report tests, and the run of the report driver.
#include "report_fixture.h"
#include "reports/report_driver.h"

std::string ReportModel::RunDriver(const std::string& script) {
  Keys(script);
  try {
    ReportDriver(p);
  } catch (const ProgramEnd&) {
  } catch (const KeysExhausted&) {
    ADD_FAILURE() << "the key script ran out in the report driver";
  }
  return Printed();
}

// One branch of water at 60 F, 300 gpm, pipe of specification 1 (carbon steel, schedule 40):
//   suction vessel not pressurized, liquid level 2 ft (minimum) to 5 ft (maximum)
//   1  nodes 1-2  /4/G/6/Ns/3/         6 in, 13 ft of pipe, node 1 at 0 ft, starting east
//   2  nodes 2-3  /Mn/                 the pump
//   3  nodes 3-4  /R/10/Nu/25/Ne/C/G/  4 in, 35 ft, rising 25 ft
//   4  nodes 4-5  /60/Ne/F/40/         4 in, 100 ft, node 4 at 25 ft
//   5  nodes 5-6  /E/                  node 5 at 25 ft; liquid level 30 ft, 5 PSIG
void BuildOneBranchOfWater(ReportModel& m) {
  SegmentRecord six = ReportModel::WaterSegment(kWater60, 300, "6", 6.065);
  SegmentRecord four = ReportModel::WaterSegment(kWater60, 300, "4", 4.026);
  AssignText(six.startDirection, "E");
  m.Segment(1, six, 1, 2, "/4/G/6/Ns/3/", 13, 0);
  six.startDirection = {};
  m.Segment(2, six, 2, 3, "/Mn/", 0, 0);
  m.Segment(3, four, 3, 4, "/R/10/Nu/25/Ne/C/G/", 35, 0);
  m.Segment(4, four, 4, 5, "/60/Ne/F/40/", 100, 25);
  m.Segment(5, four, 5, 6, "/E/", 0, 25);
  m.Branch(1, {1, 2, 3, 4, 5}, ReportModel::Suction(0, 2, 5), 30, 5);
  m.Project("P-1001", "COOLING WATER SUPPLY", "J. SMITH", "CW101", "COOLING TOWER BASIN",
            "CONDENSER HEADER");
}

// Three branches of water at 100 F from a vessel at 2 PSIG, liquid level 10 ft to 14 ft; the
// third branch carries paper stock (Brecht and Heller, kraft, 3 %):
//   1  nodes 1-2    /8/G/Ne/15/      8 in, 1200 gpm, 23 ft, starting north
//   2  nodes 2-3    /Mn/             the pump
//   3  nodes 3-4    /R/20/Ne/T/      6 in, 1200 gpm, 20 ft, the tee at node 4
//   branch 1: 4  nodes 4-5   /30/Nu/12/Ne/T/  6 in, 800 gpm, 42 ft, rising 12 ft to node 5
//             5  nodes 5-6   /V/              the control valve (sized by the system), 500 gpm
//             6  nodes 6-7   /40/Ne/G/        6 in, 500 gpm, 40 ft
//             7  nodes 7-8   /E/              liquid level 20 ft, open to the atmosphere
//   branch 2: 8  nodes 4-9   /Sn/25/G/        4 in, 400 gpm, 25 ft
//             9  nodes 9-10  /Qn/             equipment: 5 psi drop, 30 PSIG minimum inlet
//            10  nodes 10-11 /30/Ne/C/        4 in, 400 gpm, 30 ft
//            11  nodes 11-12 /E/              liquid level 8 ft, 15 PSIG
//   branch 3: 12 nodes 5-13  /Sn/20/B/50/Ne/  6 in, 300 gpm of stock, 70 ft, at 12 ft
//            13  nodes 13-14 /10/Fne/15/      6 in, 25 ft
//            14  nodes 14-15 /E/              liquid level 18 ft, open to the atmosphere
void BuildThreeBranches(ReportModel& m) {
  SegmentRecord eight = ReportModel::WaterSegment(kWater100, 1200, "8", 7.981);
  SegmentRecord six = ReportModel::WaterSegment(kWater100, 1200, "6", 6.065);
  SegmentRecord four = ReportModel::WaterSegment(kWater100, 400, "4", 4.026);
  AssignText(eight.startDirection, "N");
  m.Segment(1, eight, 1, 2, "/8/G/Ne/15/", 23, 0);
  eight.startDirection = {};
  m.Segment(2, eight, 2, 3, "/Mn/", 0, 0);
  m.Segment(3, six, 3, 4, "/R/20/Ne/T/", 20, 0);
  six.flowGpm = 800;
  m.Segment(4, six, 4, 5, "/30/Nu/12/Ne/T/", 42, 0);
  six.flowGpm = 500;
  m.Segment(5, six, 5, 6, "/V/", 0, 12);
  m.Segment(6, six, 6, 7, "/40/Ne/G/", 40, 12);
  m.Segment(7, six, 7, 8, "/E/", 0, 12);
  m.Segment(8, four, 4, 9, "/Sn/25/G/", 25, 0);
  SegmentRecord equipment = four;
  equipment.cvEqLossPsi = 5;
  equipment.eqptMinInletPsig = 30;
  m.Segment(9, equipment, 9, 10, "/Qn/", 0, 0);
  m.Segment(10, four, 10, 11, "/30/Ne/C/", 30, 0);
  m.Segment(11, four, 11, 12, "/E/", 0, 0);

  SegmentRecord stock = ReportModel::WaterSegment(kWater100, 300, "6", 6.065);
  AssignText(stock.fluidName, "Kraft (sulfate)");
  stock.fluidNo = 4;
  stock.bhStockNo = 3;
  stock.stockFactor = 0.9f;
  stock.viscosity = 3.0f;  // consistency, %
  stock.specificGravity = 1.0f;
  m.Segment(12, stock, 5, 13, "/Sn/20/B/50/Ne/", 70, 12);
  m.Segment(13, stock, 13, 14, "/10/Fne/15/", 25, 12);
  m.Segment(14, stock, 14, 15, "/E/", 0, 12);

  const BranchRecord suction = ReportModel::Suction(2, 10, 14);
  m.Branch(1, {1, 2, 3, 4, 5, 6, 7}, suction, 20, 0);
  m.Branch(2, {1, 2, 3, 8, 9, 10, 11}, suction, 8, 15);
  m.Branch(3, {1, 2, 3, 4, 12, 13, 14}, suction, 18, 0);
  m.Project("P-2040", "STOCK PREP AREA 2", "A. N. ENGINEER", "SP2", "MACHINE CHEST",
            "HEADBOX, SAVEALL, SHOWERS");
}

// One branch of `segments` segments of water (at least 4): 10 ft of suction pipe, the pump,
// lengths of 10 ft of pipe with a 90 degree elbow, and the branch end, all at 0 ft.
void BuildLongBranch(ReportModel& m, int segments) {
  SegmentRecord six = ReportModel::WaterSegment(kWater60, 300, "6", 6.065);
  AssignText(six.startDirection, "E");
  m.Segment(1, six, 1, 2, "/10/", 10, 0);
  six.startDirection = {};
  m.Segment(2, six, 2, 3, "/Mn/", 0, 0);
  std::vector<int> path = {1, 2};
  for (int n = 3; n < segments; ++n) {
    m.Segment(n, six, n, n + 1, n % 2 ? "/10/Ne/" : "/10/Nn/", 10, 0);
    path.push_back(n);
  }
  m.Segment(segments, six, segments, segments + 1, "/E/", 0, 0);
  path.push_back(segments);
  m.Branch(1, path, ReportModel::Suction(0, 5, 5), 10, 0);
  m.Project("P-3", "LONG LINE", "T. TESTER", "L1", "TANK A", "TANK B");
}
