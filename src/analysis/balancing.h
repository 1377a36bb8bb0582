// Branch balancing and pressure heads: the head every branch needs at the pump, the branch
// that sizes the pump, the control valves the system sizes, the balancing heads of the other
// branches, the heads added for equipment minimum inlet pressures and for siphon protection,
// and the pressure head at every segment end. The heads are written back to the segment file.
#pragma once
#include "program.h"

// The deficit below which a siphon correction is not made, ft.
constexpr double kSiphonTolerance = 0.005;
// The most restarts of the balancing that siphon corrections may cause in one analysis.
constexpr int kMaxSiphonRestarts = 20;

// Pressure heads along branch `b` and its head at the pump; updates the sizing branch.
// Branches that are not complete are skipped.
void BranchHeads(Program& p, int b);
// Re-creates the SegmentTable and BranchHeadTable and runs BranchHeads for every branch.
void AllBranchHeads(Program& p);
// Gives the last system-sized control valve of every branch one third of its dynamic losses.
void SizeControlValves(Program& p);
// Adds to every branch below the sizing head its excess, at its balancing valve.
void BalanceBranches(Program& p);
// The whole balancing, with the equipment minimum inlet and the siphon protection.
void Balance(Program& p);

// Lists the first pass of every segment from passes taken in the order the last pressure heads
// make them: Take(record) says whether the pass of `record` now met is the first of its
// segment, and then whether it lies before the pump on its branch; StartBranch at each branch.
// The pump segment itself counts as from the pump on.
struct FirstPassLister {
  explicit FirstPassLister(const std::vector<SegmentRecord>& segments)
      : segments(segments), listed(segments.size(), 0) {}
  void StartBranch() { pumpMet = false; }
  bool Take(int record, bool& beforePump) {
    if (record < 0 || static_cast<size_t>(record) >= segments.size()) return false;
    const auto n = static_cast<size_t>(record);
    if (segments[n].description[1] == 'M') pumpMet = true;
    if (listed[n]) return false;
    listed[n] = 1;
    beforePump = !pumpMet;
    return true;
  }

  const std::vector<SegmentRecord>& segments;
  std::vector<char> listed;
  bool pumpMet = false;
};

// The first loss pass of every segment, in the order the last pressure heads list the passes
// (branch by branch, each from its first segment), made from the walks kept of them, and for
// each whether it lies before the pump on its branch; `fittingsBefore` is the fitting table as
// the last pressure heads began. False, leaving the lists incomplete, where a walk or the
// figures of one of its passes are not kept: then the passes are to be listed in full.
bool FirstPassesOfKnownWalks(Program& p, const std::array<FittingEntry, 22>& fittingsBefore,
                             std::vector<SegmentPass>& passes, std::vector<char>& beforePump);

// Tells the caller of the analysis, when it gave a progress hook, which step is being done.
void ReportAnalysisStage(Program& p, AnalysisStage stage);

// Whether branch record `branch` takes part in the analysis.
bool IsAnalysedBranch(const BranchRecord& branch);
