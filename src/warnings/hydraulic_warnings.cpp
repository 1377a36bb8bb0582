// The hydraulic checks a designer makes on a sized pump. Each threshold is named once, with
// where it comes from in usual design practice.
#include <string>
#include <vector>

#include "analysis/balancing.h"
#include "base/numbers.h"
#include "hydraulics/stock_friction.h"
#include "refdata/answer_text.h"
#include "warnings/analysis_warnings.h"

namespace {

// NPSH available below 0 ft: the liquid boils at the pump inlet at the design flow, whatever
// the pump (the definition of NPSH).
constexpr double kNpshCriticalFt = 0.0;
// NPSH available below 10 ft: a screening figure of pump selection practice, below which few
// process pumps run without a check of their NPSH required. The check asked for then is the
// usual margin: NPSHa at least 1.1 x NPSHr (the minimum margin ratio of the Hydraulic
// Institute's guideline on NPSH margin, ANSI/HI 9.6.1) and at least NPSHr + 3 ft (the margin
// of about 1 m that process specifications commonly ask for).
constexpr double kNpshCautionFt = 10.0;
constexpr double kNpshMarginRatio = 1.1;
constexpr double kNpshMarginFt = 3.0;

// Pressures: the standard atmosphere and the conversion of PSI to feet of water that the whole
// program uses.
constexpr double kAtmospherePsia = 14.696;
constexpr double kPsiToFeet = 2.31;

// Liquid line velocities of usual practice for water and thin liquids, as the pump and piping
// handbooks give them: pump suction lines up to about 5 ft/s (higher velocities cost NPSH and
// disturb the flow into the impeller), discharge lines up to about 12 ft/s (beyond that
// erosion, noise and water hammer).
constexpr double kSuctionVelocityFps = 5.0;
constexpr double kDischargeVelocityFps = 12.0;

// Heads below half a hundredth of a foot show as 0.00 everywhere: they are no head to report.
constexpr double kHeadShownFt = 0.005;

// A figure as the reports show it: two decimals, no padding.
std::string Figure(double value) {
  return Trimmed(FormatPicture(value, "#########.##"));
}

bool IsStock(int fluidClass) {
  return fluidClass == 4 || fluidClass == 5;
}

bool IsEndSegment(const SegmentResult& s) {
  return s.description == "/E/" || s.description.rfind("/E", 0) == 0;
}

bool IsPumpSegment(const SegmentResult& s) {
  return s.description.size() > 1 && s.description[1] == 'M';
}

void Add(WarningList& into, WarningLevel level, const char* code, int branch, int segment,
         int node, std::string message) {
  into.push_back({level, code, branch, segment, node, std::move(message)});
}

void NpshWarnings(const PumpResults& r, WarningList& into) {
  int segment = 0, node = 0;
  for (const SegmentResult& s : r.segments) {
    if (IsPumpSegment(s)) {
      segment = s.record;
      node = s.fromNode;
      break;
    }
  }
  const double npsh = r.npshAvailableFt;
  if (npsh < kNpshCriticalFt) {
    Add(into, WarningLevel::kCritical, "NPSH_NEGATIVE", r.sizingBranch, segment, node,
        "NPSH available " + Figure(npsh) + " ft is below 0: the pump will cavitate");
  } else if (npsh < kNpshCautionFt) {
    Add(into, WarningLevel::kCaution, "NPSH_LOW", r.sizingBranch, segment, node,
        "NPSH available " + Figure(npsh) + " ft is below " + Figure(kNpshCautionFt) +
            " ft: the pump's NPSHr must stay at or below " + Figure(npsh / kNpshMarginRatio) +
            " ft (" + Figure(kNpshMarginRatio) + " x NPSHr) and " +
            Figure(npsh - kNpshMarginFt) + " ft (NPSHr + " + Figure(kNpshMarginFt) + " ft)");
  }
}

void PressureWarnings(const PumpResults& r, WarningList& into) {
  for (const SegmentResult& s : r.segments) {
    if (s.specificGravity <= 0) continue;
    // The absolute pressure at the segment's second node from its gauge pressure head.
    const double psig = s.pressureHeadLocalFt * s.specificGravity / kPsiToFeet;
    const double psia = kAtmospherePsia + psig;
    if (psia < s.vaporPressurePsia) {
      Add(into, WarningLevel::kCritical, "BELOW_VAPOUR_PRESSURE", s.branch, s.record, s.toNode,
          "node " + std::to_string(s.toNode) + ": " + Figure(psia) +
              " PSIA is below the vapour pressure " + Figure(s.vaporPressurePsia) + " PSIA of " +
              s.fluid + ": the liquid flashes and the flow breaks");
    } else if (!s.suctionSide && psig < 0 && !IsEndSegment(s)) {
      Add(into, WarningLevel::kCaution, "DISCHARGE_VACUUM", s.branch, s.record, s.toNode,
          "node " + std::to_string(s.toNode) + ": " + Figure(psig) + " PSIG (" +
              Figure(s.pressureHeadLocalFt) +
              " ft) is below atmospheric on the discharge side: air can enter at joints and "
              "valves");
    }
  }
}

void GravityFlowWarning(const PumpResults& r, WarningList& into) {
  if (r.heads.totalPumpHead > 0) return;
  Add(into, WarningLevel::kWarning, "GRAVITY_FLOW", r.sizingBranch, 0, 0,
      "total pump head required " + Figure(r.heads.totalPumpHead) +
          " ft: the system flows by gravity; the design flow of " + Figure(r.designFlowGpm) +
          " gpm must be throttled");
}

void BranchWarnings(const PumpResults& r, WarningList& into) {
  // Per record number: the second node of the last segment listed with it.
  std::vector<int> toNodes;
  for (const SegmentResult& s : r.segments) {
    if (s.record < 0) continue;
    if (static_cast<size_t>(s.record) >= toNodes.size()) toNodes.resize(static_cast<size_t>(s.record) + 1, 0);
    toNodes[static_cast<size_t>(s.record)] = s.toNode;
  }
  for (const BranchResult& b : r.branches) {
    const int last = b.path.empty() ? -1 : b.path.back();
    const int lastNode =
        last >= 0 && static_cast<size_t>(last) < toNodes.size() ? toNodes[static_cast<size_t>(last)] : 0;
    if (!b.analysed) {
      if (b.path.empty()) continue;
      Add(into, WarningLevel::kWarning, "BRANCH_NOT_BUILT", b.branch, 0, lastNode,
          "branch " + std::to_string(b.branch) +
              " was never built: it is left out of the pump's duty");
      continue;
    }
    if (b.balanceHeadFt >= kHeadShownFt) {
      Add(into, WarningLevel::kNote, "BRANCH_BALANCED", b.branch, 0, b.endNode,
          "branch " + std::to_string(b.branch) + ": " + Figure(b.balanceHeadFt) +
              " ft added at its balancing valve to use the pump's head");
    }
    if (b.excessHeadFt >= kHeadShownFt) {
      Add(into, WarningLevel::kWarning, "BRANCH_EXCESS_HEAD", b.branch, 0, b.endNode,
          "branch " + std::to_string(b.branch) + " has " + Figure(b.excessHeadFt) +
              " ft of head beyond its needs and no valve of its own to take it: its flow will "
              "be above the design flow");
    }
  }
}

void VelocityWarnings(const WarningContext& c, WarningList& into) {
  for (const SegmentResult& s : c.results.segments) {
    if (IsPumpSegment(s) || IsEndSegment(s)) continue;
    // Written only for a segment that is warned of.
    auto where = [&s] {
      return "segment " + std::to_string(s.fromNode) + "-" + std::to_string(s.toNode) + ": ";
    };
    if (!IsStock(s.fluidClass)) {
      const double limit = s.suctionSide ? kSuctionVelocityFps : kDischargeVelocityFps;
      if (s.velocityFps > limit) {
        Add(into, WarningLevel::kCaution,
            s.suctionSide ? "SUCTION_VELOCITY_HIGH" : "DISCHARGE_VELOCITY_HIGH", s.branch,
            s.record, s.fromNode,
            where() + Figure(s.velocityFps) + " FPS is above the " + Figure(limit) +
                " FPS of usual practice for " + (s.suctionSide ? "suction" : "discharge") +
                " lines");
      }
      continue;
    }
    // A TAPPI stock below its Vmax flows as a plug: its friction follows the plug-flow curve.
    if (s.fluidClass != 5) continue;
    const SegmentRecord* record =
        static_cast<size_t>(s.record) < c.input.segments.size() ? &c.input.segments[s.record]
                                                                 : nullptr;
    if (!record || record->duffyStockNo < 1 || record->duffyStockNo > Duffy::kMaxEntries) continue;
    const double vmax = PlugFlowVelocity(c.input.duffy.entries[record->duffyStockNo],
                                         record->viscosity);
    if (vmax > 0 && s.velocityFps < vmax) {
      Add(into, WarningLevel::kNote, "STOCK_PLUG_FLOW", s.branch, s.record, s.fromNode,
          where() + Figure(s.velocityFps) + " FPS is below the plug-flow limit Vmax " +
              Figure(vmax) + " FPS of " + s.fluid + ": check that plug flow is intended");
    }
  }
}

void SiphonWarnings(const PumpResults& r, WarningList& into) {
  for (const SegmentResult& s : r.segments) {
    if (s.siphonFt < kHeadShownFt) continue;
    Add(into, WarningLevel::kNote, "SIPHON_PROTECTION", s.branch, s.record, s.toNode,
        "node " + std::to_string(s.toNode) + ": " + Figure(s.siphonFt) +
            " ft added to offset a siphon");
  }
}

}  // namespace

void HydraulicWarnings(const WarningContext& c, WarningList& into) {
  const PumpResults& r = c.results;
  NpshWarnings(r, into);
  PressureWarnings(r, into);
  GravityFlowWarning(r, into);
  BranchWarnings(r, into);
  VelocityWarnings(c, into);
  SiphonWarnings(r, into);
}
