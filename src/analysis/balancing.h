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
