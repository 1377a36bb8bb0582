// The row of reports 3 and 4: the pipe friction and the loss of every class of fitting and
// valve of a segment, in pump (report 3) or local (report 4) conditions.
#include <string>

#include "analysis/analysis_numbers.h"
#include "analysis/loss_pass.h"
#include "base/numbers.h"
#include "hydraulics/component_loss_types.h"
#include "reports/report_printer.h"
#include "reports/reports.h"

namespace {

// The component columns: print column and component kind, fittings first, then the valves.
constexpr struct {
  int column;
  int kind;
} kComponentColumns[] = {
    {32, Kind::kElbow90},         {40, Kind::kElbow45},         {46, Kind::kThruTee},
    {53, Kind::kSideOutTee},      {60, Kind::kReducer},         {67, Kind::kIncreaser},
    {75, Kind::kGateValve},       {83, Kind::kGlobeValve},      {90, Kind::kBallValve},
    {97, Kind::kSwingCheckValve}, {104, Kind::kLiftCheckValve}, {112, Kind::kKnifeGateValve},
    {118, Kind::kButterflyValve}, {124, Kind::kPlugValve},      {131, Kind::kDiaphragmValve},
};

}  // namespace

void ComponentLossRow(Program& p, int report) {
  const SegmentRecord& s = p.model.current;
  const AnalysisResults& a = p.analysis;
  if (DescriptionHas(s, "E/")) {
    ReportAt(p, 9, "End of Branch");
    return;
  }
  ReportPicture(p, 7, s.fromNode, "###");
  ReportPicture(p, 11, s.toNode, "###");
  const bool pumpConditions = report == 3;
  const float friction = pumpConditions ? a.pump.pipeFriction : a.local.pipeFriction;
  if (friction != 0) {
    double gradient = p.hydraulics.frictionGradient;
    if (pumpConditions) gradient = gradient * Gravity(s) / PumpGravity(p);
    ReportPicture(p, 15, gradient, "##.###");
    ReportPicture(p, 23, friction, "####.##");
  } else {
    switch (s.description[1]) {
      case 'M':
        ReportAt(p, 22, "PUMP");
        break;
      case 'V':
        ReportAt(p, 22, "CTRL");
        break;
      case 'Q':
        ReportAt(p, 22, "EQUIP");
        break;
      default:
        ReportDash(p, 15, 4);
        ReportDash(p, 23, 4);
        break;
    }
  }
  for (const auto& c : kComponentColumns) {
    const double loss = a.components.losses[c.kind];
    if (loss == 0) {
      ReportDash(p, c.column, 3);
    } else {
      ReportPicture(p, c.column, loss, "##.###");
    }
  }
}
