// The row of report 2, the segment data summary at pump specific gravity.
#include <string>

#include "analysis/analysis_numbers.h"
#include "analysis/loss_pass.h"
#include "base/numbers.h"
#include "hydraulics/component_losses.h"
#include "reports/report_printer.h"
#include "reports/reports.h"

namespace {

// A value through its picture, or the dash when it is zero.
void ValueOrDash(Program& p, int column, float value, const char* picture, int dash) {
  if (value == 0) {
    ReportDash(p, column, dash);
  } else {
    ReportPicture(p, column, value, picture);
  }
}

// The branch end line: the end pressure, the static head to the end liquid level, the siphon
// head and the pressure head they give.
void BranchEndLine(Program& p) {
  const SegmentRecord& s = p.model.current;
  const BranchRecord& b = p.model.branch;
  const float endStatic =
      ReportFeet(static_cast<long long>(b.endLevel) - static_cast<long long>(s.nodeElevation));
  const double head =
      static_cast<double>(SegmentTableAt(p, p.model.recordInBuffer).pressureHead) + s.siphonHead;
  ReportAt(p, 14,
           FormatFields("Branch end pressure head = ####.## PSIG + ###.## ' Static Head + ##.## ' "
                        "added for siphon protection = ###.##",
                        b.endPressurePsig, endStatic, s.siphonHead, static_cast<float>(head)));
}

}  // namespace

void SegmentSummaryRow(Program& p) {
  SystemModel& m = p.model;
  AnalysisResults& a = p.analysis;
  const SegmentRecord& s = m.current;
  const SegmentRecord& prev = m.previous;
  if (DescriptionHas(s, "E")) {
    BranchEndLine(p);
    return;
  }
  const char firstKey = s.description[1];
  const bool pumpSegment = firstKey == 'M';

  ReportPicture(p, 7, s.fromNode, "###");
  ReportPicture(p, 11, s.toNode, "###");
  if (s.flowGpm == prev.flowGpm) {
    ReportDitto(p, 14, 4);
  } else {
    ReportPicture(p, 14, s.flowGpm, "######");
  }
  // From the pump segment on, the table holds gauge heads. The pump segment carries the
  // diameter of the segment before it, so it is labelled; a stored model whose pump segment
  // has a diameter of its own still turns the heads after it the right way up.
  if (pumpSegment) p.reports.pumpMet = true;
  if (s.insideDiameter != prev.insideDiameter) {
    ReportPicture(p, 23, s.insideDiameter, "##.###");
  } else if (pumpSegment) {
    ReportAt(p, 24, "PUMP");
  } else if (firstKey == 'V') {
    ReportAt(p, 24, "CTRL");
  } else if (firstKey == 'Q') {
    ReportAt(p, 24, "EQUIP");
  } else {
    ReportDitto(p, 23, 2);
  }
  if (pumpSegment) {
    ReportDash(p, 31, 3);
  } else if (a.local.velocity == a.previousVelocity) {
    ReportDitto(p, 31, 3);
  } else {
    ReportPicture(p, 31, a.local.velocity, "###.##");
  }
  const LossTerms& t = a.pump;
  ValueOrDash(p, 38, t.velocityHeadChange, "###.##", 3);
  ValueOrDash(p, 45, t.staticHead, "####.##", 4);
  ValueOrDash(p, 54, t.pipeFriction, "###.##", 3);
  ValueOrDash(p, 62, static_cast<float>(a.components.fittings), "###.##", 3);
  ValueOrDash(p, 70, static_cast<float>(a.components.valves), "###.##", 3);
  if (s.cvEqLossPsi == 0) {
    ReportDash(p, 77, 3);
  } else {
    ReportPicture(p, 77, Stored(PressureDropHead(s.cvEqLossPsi, PumpGravity(p))), "###.##");
  }
  ValueOrDash(p, 84, t.eqptMinInlet, "###.##", 3);
  if (RoundHundredths(s.balanceHead) > 0) {
    ReportPicture(p, 90, t.balance, "###.##");
  } else {
    ReportAt(p, 93, "-");
  }
  ValueOrDash(p, 97, t.siphon, "###.##", 3);
  if (a.entranceExit == 0) {
    ReportDash(p, 105, 2);
  } else {
    ReportPicture(p, 104, a.entranceExit, "###.##");
  }
  if (a.totalLocal == 0) {
    ReportDash(p, 112, 4);
  } else {
    ReportPicture(p, 112, a.totalPump, "####.##");
  }
  ValueOrDash(p, 120, a.totalLocal, "####.##", 4);
  // Before the pump the table holds the deficit: its negative is the gauge pressure head.
  const float head = SegmentTableAt(p, m.recordInBuffer).pressureHead;
  ReportPicture(p, 128, p.reports.pumpMet ? head : -head, "####.##");
  if (s.fluidNo < 4 || s.fluidNo == 6) {
    const char zone = s.moodyZone[0];
    ReportAt(p, 136, std::string(1, zone == '\0' ? ' ' : zone));
  }
}
