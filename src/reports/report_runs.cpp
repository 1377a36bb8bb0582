// The print run of each report: the walk of the branches with the segment loss pass, the
// rows, the sheet rule and the branch banners.
#include <string>

#include "analysis/analysis_numbers.h"
#include "analysis/balancing.h"
#include "analysis/branch_walk.h"
#include "analysis/loss_pass.h"
#include "base/numbers.h"
#include "hydraulics/component_losses.h"
#include "model/model_ops.h"
#include "reports/report_driver.h"
#include "reports/report_printer.h"
#include "reports/reports.h"
#include "reports/sheet_header.h"
#include "screen/screen_services.h"

namespace {

constexpr int kSegmentSummaryHead = 23;  // lines of the sheet head of report 2
constexpr int kComponentHead = 17;       // of reports 3 and 4
constexpr int kInputCheckHead = 24;      // of report 5, without its list lines

int SizingBranch(const Program& p) {
  return p.analysis.sizingBranch > 0 ? p.analysis.sizingBranch : 1;
}

bool PathEmpty(const Program& p, int b) {
  return b < 1 || b > kMaxBranches || p.model.branchPaths[b].empty();
}

// The first branch after b with a path, not beyond the branch count.
int NextBranch(const Program& p, int b) {
  int n = b + 1;
  while (n < p.model.branchCount && PathEmpty(p, n)) ++n;
  return n;
}

void ContinuesBanner(Program& p, int b, int n) {
  ReportText(p, FormatFields(p.reports.continuesBanner, b, n));
}

void LastBanner(Program& p, int b) {
  ReportText(p, FormatFields(p.reports.lastBanner, b));
}

}  // namespace

void PrintPumpSummary(Program& p) {
  SystemModel& m = p.model;
  SetColour(p, Colour::kYellow, Colour::kBlack);
  PrintAt(p, 22, 29, "     Please wait...            ");
  p.analysis.lossMode = LossMode::kPump;
  m.currentBranch = SizingBranch(p);
  ReadBranch(p, m.currentBranch, m.branch);
  // The totals of the sizing branch as the analysis walked it; walked here only for a model
  // that has not been analysed.
  if (p.analysis.view.filled) {
    p.analysis.totals = p.analysis.view.sizingTotals;
  } else {
    StartBranchWalk(p);
    WalkToBranchEnd(p, WalkPass::kLoss, [](int) { return true; });
  }
  PrintAt(p, 22, 29, "Processing Report No. 1");
  PumpSummaryReport(p);
  p.reports.tags[1] = 0;
}

void PrintSegmentSummary(Program& p) {
  SystemModel& m = p.model;
  ReportState& r = p.reports;
  p.analysis.lossMode = LossMode::kPump;
  // The pressure heads as the analysis left them (computed here only for a model that has
  // not been analysed).
  if (p.analysis.view.filled) {
    p.analysis.segmentTable = p.analysis.view.segmentTable;
  } else {
    AllBranchHeads(p);
  }

  // The conditions at node 1 of the sizing branch.
  ReadBranch(p, SizingBranch(p), m.branch);
  SegmentRecord first;
  ReadSegment(p, 1, first);
  r.suctionPsig = m.branch.suctionPressurePsig;
  r.node1StaticHead = ReportFeet(static_cast<long long>(m.branch.suctionLevelMin) -
                                        static_cast<long long>(first.nodeElevation));
  r.node1PressureHead = Stored(PressureDropHead(m.branch.suctionPressurePsig, Gravity(first)));
  r.node1TotalHead = Stored(static_cast<double>(r.node1StaticHead) + r.node1PressureHead);

  SheetHeader(p, 2);
  r.lineCount = kSegmentSummaryHead;
  for (int b = 1; b <= m.branchCount && b <= kMaxBranches; ++b) {
    ReadBranch(p, b, m.branch);
    if (!IsAnalysedBranch(m.branch)) continue;
    if (PathEmpty(p, b)) break;
    m.currentBranch = b;
    StartBranchWalk(p);
    r.pumpMet = false;
    WalkToBranchEnd(p, WalkPass::kResults, [&](int) {
      BreakSheetIfFull(p, 2, kSegmentSummaryHead);
      SegmentSummaryRow(p);
      r.lineCount += 1;
      return true;
    });
    r.lineCount += 1;
    if (b < m.branchCount) {
      ContinuesBanner(p, b, NextBranch(p, b));
    } else {
      LastBanner(p, b);
    }
  }
  r.sheetNo = 0;
  r.tags[2] = 0;
}

void PrintSegmentReport(Program& p, int report) {
  SystemModel& m = p.model;
  ReportState& r = p.reports;
  p.analysis.lossMode = report < 4 ? LossMode::kPump : LossMode::kLocal;
  const int restart = report == 5 ? kInputCheckHead : kComponentHead;
  if (report == 5) {
    r.lineCount = kInputCheckHead;
    StockLiquidList(p);
    SpecificationList(p);
    int j = 1;
    while (j <= kStockListSize && !ReportTrim(r.stockList[j]).empty()) ++j;
    r.lineCount += j / 5;
  } else {
    r.lineCount = kComponentHead;
  }
  SheetHeader(p, report);

  for (int b = 1; b <= m.branchCount && b <= kMaxBranches; ++b) {
    m.currentBranch = b;
    StartBranchWalk(p);
    ReadBranch(p, b, m.branch);
    if (IsAnalysedBranch(m.branch)) {
      if (PathEmpty(p, b)) break;
      // The input check prints the records alone; the component losses come from the analysis.
      WalkToBranchEnd(p, report == 5 ? WalkPass::kNone : WalkPass::kResults, [&](int) {
        BreakSheetIfFull(p, report, restart);
        if (report == 5) {
          InputCheckRow(p);
        } else {
          ComponentLossRow(p, report);
        }
        r.lineCount += 1;
        return true;
      });
      ReportLineEnd(p);
    }
    if (b < m.branchCount && !PathEmpty(p, b)) {
      ContinuesBanner(p, b, NextBranch(p, b));
    } else if (b == m.branchCount) {
      LastBanner(p, b);
    }
    r.lineCount += 1;
  }
  if (report == 5 && r.stockFlag) StockCoefficientPage(p);
  r.tags[report] = 0;
  r.sheetNo = 0;
}
