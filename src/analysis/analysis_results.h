// Results of the analysis, kept until the next analysis and read by the reports: the head
// terms of the segment last passed (local and pump conditions), its component losses, the
// running totals of the branch being walked, the per-segment table of total losses and
// pressure heads, the head of every branch at the pump, the sizing branch and the pump's duty.
// Also the analysis' own cache of the segment and branch records, used while it runs.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "hydraulics/component_loss_types.h"
#include "model/path_cursor.h"
#include "model/records.h"

struct Program;
struct AnalysisRun;
struct DeferredBranchPasses;

// Whether the component losses of a pass are converted to the pump's specific gravity (every
// analysis pass and reports 1 to 3) or left in the segment's own fluid (report 4).
enum class LossMode { kPump, kLocal };

// The head terms of one segment, ft (the velocity in FPS). Held twice: in feet of the segment's
// own fluid and converted to feet of pump fluid (h x SG / SGp).
struct LossTerms {
  float velocity = 0;            // FPS; only in the local terms
  float velocityHead = 0;        // V^2 / 64.4
  float velocityHeadChange = 0;  // hv - hv of the previous segment x SGprev / SG
  float entrance = 0;            // 0.5 hv, segment record 1 only
  float exit = 0;                // hv, the segment before the end-of-branch segment
  float staticHead = 0;          // rise to the next node
  float pipeFriction = 0;
  float equipment = 0;     // cvEqLossPsi x 2.31 / SG (pump: / SGp)
  float eqptMinInlet = 0;  // eqptInletHead
  float siphon = 0;        // siphonHead when above 0
  float balance = 0;       // balanceHead: system balance or control valve loss
};

// Running sums over the segments walked so far on the current branch, ft of pump fluid.
struct BranchTotals {
  float velocityHeadChange = 0;
  float staticHead = 0;
  float pipeFriction = 0;
  float fittings = 0;
  float valves = 0;
  float equipment = 0;
  float entranceExit = 0;
  float balance = 0;  // system balance or control valve
  float eqptMinInlet = 0;
  float siphon = 0;
};

// One entry per segment record number.
struct SegmentTableEntry {
  float totalLoss = 0;     // total loss of the segment, ft of its own fluid
  float pressureHead = 0;  // at the downstream end, ft of its own fluid; a deficit before the pump
};

// The figures a segment loss pass leaves from the terms of the segment (a LossPassMemo), the
// heads the balancing wrote into its record and the loss mode: kept with the terms, so that a
// pass with the same heads is not worked out again.
struct PassFigures {
  bool made = false;
  // What they were made from beside the terms.
  LossMode lossMode = LossMode::kPump;
  float eqptInletHead = 0, balanceHead = 0, siphonHead = 0, cvEqLossPsi = 0;
  float gravity = 0, pumpGravity = 0;
  // The figures.
  LossTerms local;
  LossTerms pump;
  float previousVelocity = 0, entranceExit = 0, frictionFactor = 0;
  float totalLocal = 0, totalPump = 0;
};

// What the loss pass of a segment computes from its own record and its neighbours on the path
// alone (not from the heads the balancing writes), kept while an analysis runs so that a
// segment walked again with the same neighbours is not computed again.
struct LossPassMemo {
  // The values of the neighbours that the pass reads.
  float previousFlow = 0, previousDiameter = 0, previousGravity = 0;
  float nextDiameter = 0;
  int32_t nextElevation = 0;
  bool nextIsEnd = false;
  // The results, in feet of the segment's fluid.
  double velocity = 0, previousVelocity = 0, velocityHead = 0, velocityHeadChange = 0;
  double entrance = 0, exit = 0, rise = 0, frictionFactor = 0, friction = 0;
  double reynolds = 0, frictionGradient = 0;
  char moodyZone = 0;
  ComponentLosses components;
  // The reducer and increaser coefficients the pass leaves in the fitting table (only when the
  // previous, or the next, segment has a diameter).
  float reducerKInf = 0, increaserKInf = 0;
  PassFigures figures;  // of the last pass made with these terms
  // The entry of its component losses in the list of local component losses numbered
  // `localList` (RecordCache::localList), -1 for none.
  uint32_t localList = 0;
  int localIndex = -1;
};

// The items of a segment's description that the analysis tests again and again.
struct DescriptionFlags {
  bool e = false;        // "E": the end of a branch
  bool slashE = false;   // "/E"
  bool endItem = false;  // "/E/"
  bool m = false;        // "M": the pump
  bool slashM = false;   // "/M"
  bool v = false;        // "V": a control valve
  int length = 0;        // of the description without trailing blanks
};

// What the pressure heads of one branch (BranchHeads) found, kept while the record copy is on:
// the same walk on the same records gives the same figures, so a branch none of whose records
// has changed since is not walked again, the walk of its loss passes alone (the control valve
// sizing) takes its totals from here, and a branch whose path has changed only from some
// segment on is walked forward from there (the segments before it give what they gave).
// One step of the forward walk of BranchHeads: what its segment left.
struct ForwardStep {
  SegmentTableEntry entry;  // the segment's total loss and its pressure head then
  BranchTotals totals;      // the running totals after the segment
  double deficit = 0;       // the running deficit after it
  float reducerKInf = 0, increaserKInf = 0;  // the fitting table after it
  bool pumpPassed = false;  // the pump segment was passed at this step or before
  float npshAvailable = 0, maxPumpInletPsig = 0;  // as its passing left them
  char moodyZone = 0;       // the segment's flow regime letter
  int memo = -1;            // the entry of RecordCache::memos its pass took (-1: none kept)
};

struct BranchWalkMemo {
  bool made = false;
  uint64_t changes = 0;  // RecordCache::changes when it was made
  // What the walk read beside the records of its path.
  BranchRecord branch;
  LossMode lossMode = LossMode::kPump;
  float reducerKInf = 0, increaserKInf = 0;  // the fitting table at its start
  float pumpGravity = 0, pumpVapourPressure = 0;
  // What it left: the segments walked forward in order, their SegmentTable entries when the
  // walk ended, what the forward walk left (the totals, the fitting table, the NPSH figures of
  // the pump segment when passed: its last step, or the start when it made none) and the branch
  // head (when the walk back reached the end-of-branch segment).
  std::vector<int> records;
  std::vector<ForwardStep> steps;  // one per record walked forward
  std::vector<SegmentTableEntry> entries;
  ForwardStep after;
  bool headFound = false;
  double head = 0;
};

// The analysis' copy of the records of the working files while it runs. The files are still
// written at every change (write-through); the copy is dropped when the analysis ends. A
// detached copy has no files behind it: it holds the whole model (the analysis engine's), a
// record it does not hold is a bad record number and a change stays in the copy.
struct RecordCache {
  bool active = false;
  bool detached = false;
  std::vector<SegmentRecord> segments;  // index = record number
  std::vector<char> segmentLoaded;
  std::vector<char> segmentWritten;  // written since the copy was filled
  // Changes of the records held: their count, and per record the count when it last changed.
  uint64_t changes = 0;
  std::vector<uint64_t> segmentChanged;
  std::vector<DescriptionFlags> flags;           // of each segment held
  std::vector<std::vector<LossPassMemo>> memos;  // of each segment, one per neighbourhood
  LossPassMemo scratch;                // the terms of a segment computed afresh and not kept
  int lastPassMemo = -1;  // the entry of memos[record] the last pass took; -1 for the scratch
  std::vector<BranchRecord> branches;  // index = branch number
  std::vector<char> branchLoaded;
  // The branch paths scanned once, index = branch number, made at a branch's first step; no
  // branch path changes while the copy is on.
  std::vector<ParsedPath> paths;
  std::vector<BranchWalkMemo> walks;  // index = branch number
  // Counted up whenever a record comes into the copy or changes in more than the heads the
  // balancing writes: what a walk of a path checks of its records stays as it was between.
  uint64_t reshapes = 0;
  // Per branch number: how far a walk of its plain path goes (WalkPathToBranchEnd), found at
  // `reshapes` and with the stock table loaded or not; `reach` is -1 where that walk is to be
  // made step by step.
  struct PathReach {
    bool found = false;
    uint64_t reshapes = 0;
    bool stockTableLoaded = false;
    long reach = -1;  // the index of the last segment walked
  };
  std::vector<PathReach> reaches;
  // The list of local component losses being made (AnalysisResults::localComponents): counted
  // up at each new list, so that a memo's entry in an earlier one is not taken.
  uint32_t localList = 0;
};

// The steps of an analysis that take long enough for the caller to say what is being done.
enum class AnalysisStage {
  kBalancing,      // each start of the balancing, again after a siphon correction
  kPressureHeads,  // the pressure heads of the balanced system
  kSizingBranch,   // the branch that sizes the pump and the pump's duty
};
using AnalysisProgress = std::function<void(AnalysisStage)>;

// What one segment loss pass left: the terms of the segment, its component losses in the loss
// mode of the pass, and the friction figures of the hydraulics it used.
struct SegmentPass {
  int branch = 0;  // the branch being walked
  int record = 0;  // the segment's record number
  LossTerms local;
  LossTerms pump;
  ComponentLosses components;  // in the loss mode of the pass
  // Its component losses in feet of the segment's own fluid: their index in the list of local
  // component losses the passes were made with (AnalysisOutcome::localComponents, the results
  // view's); -1 for none. Passes of the same segment with the same terms share one entry.
  int localComponents = -1;
  float previousVelocity = 0;
  float entranceExit = 0;
  float frictionFactor = 0;
  float totalLocal = 0;
  float totalPump = 0;
  double reynolds = 0;
  double frictionGradient = 0;  // ft per 100 ft
  char moodyZone = 0;
};

// The loss passes the results view reads and the local component losses they index: held by
// the analysis they come from (shared rather than copied: they are many), or listed when first
// read by the same analysis made again on its input (an analysis of F9 lists them only when
// the reports ask for them). Reading them is safe from several threads.
class BranchPassView {
 public:
  // The passes held in `passes` and `localComponents`, which `owner` keeps.
  void Hold(std::span<const SegmentPass> passes, std::span<const ComponentLosses> localComponents,
            std::shared_ptr<const void> owner);
  // The passes of the analysis `run`, listed when first read.
  void Defer(std::shared_ptr<const AnalysisRun> run);

  std::span<const SegmentPass> Passes() const;
  std::span<const ComponentLosses> LocalComponents() const;  // SegmentPass::localComponents
  bool empty() const { return Passes().empty(); }
  size_t size() const { return Passes().size(); }

 private:
  std::span<const SegmentPass> passes_;
  std::span<const ComponentLosses> localComponents_;
  std::shared_ptr<const void> owner_;
  std::shared_ptr<DeferredBranchPasses> deferred_;
};

// What the reports print from, filled once by the analysis: the totals of the walk of the
// sizing branch, the SegmentTable as the last pressure heads left it, and the loss pass of
// every segment of every analysed branch from its first segment to its end segment, branch
// by branch in order.
struct ResultsView {
  bool filled = false;  // by the last analysis that could be made
  BranchTotals sizingTotals;
  std::vector<SegmentTableEntry> segmentTable;
  BranchPassView branchPasses;
};

struct AnalysisResults {
  bool valid = false;  // an analysis has run on the model in the working files
  // While the record copy is on, the walks keep the loss terms of every segment and the scanned
  // branch paths for the next walk; false computes every pass and every step afresh (the same
  // figures, more slowly: the reference the tests compare with).
  bool reuseWork = true;

  LossMode lossMode = LossMode::kPump;

  // The segment last passed by SegmentLossPass.
  LossTerms local;
  LossTerms pump;
  ComponentLosses components;  // in the loss mode of the pass
  float previousVelocity = 0;  // FPS of the previous segment of the path, 0 at a path start
  float entranceExit = 0;      // the segment's entrance or exit loss, pump conditions
  float frictionFactor = 0;
  float totalLocal = 0;  // total loss, ft of the segment's fluid
  float totalPump = 0;   // total loss, ft of pump fluid
  int peekedRecord = 0;  // record number PeekNextSegment read last, 0 at the end of the path

  BranchTotals totals;  // cleared by StartBranchWalk

  std::vector<SegmentTableEntry> segmentTable;  // SegmentTable, grown to every record number
  std::vector<float> branchHeads;               // BranchHeadTable: head at the pump, ft, 1 to n

  int sizingBranch = 0;        // 0 while no branch sizes the pump
  float sizingHead = 0;        // the largest branch head, to the nearest hundredth, ft
  int lastSizingBranch = 0;    // the sizing branch of the pass before, which keeps a tie
  // Per branch, 1 to n: the head a branch has beyond the pump's and no control valve of its
  // own to take (ft of pump fluid, 0 for a balanced branch), as the last balancing left it.
  std::vector<float> excessHeads;
  float npshAvailable = 0;     // ft
  float maxPumpInletPsig = 0;  // PSIG
  bool siphonMode = false;     // a siphon correction has been made in this analysis
  int siphonRestarts = 0;      // restarts of the balancing made by siphon corrections

  // The duty of the pump (feet of pump fluid unless noted), formed by the pump sizing.
  int endNode = 0;  // last node before the end of the sizing branch
  float endPressureHead = 0;
  float startPressureHead = 0;
  float pipeTolerance = 0;       // 15 % of pipe friction, fittings and valves
  float pressureDifference = 0;  // end pressure head - start pressure head
  float totalHeadSum = 0;
  float totalPumpHead = 0;     // includes the pipe tolerance
  float totalDynamicHead = 0;  // without the pipe tolerance
  float dischargePsig = 0;     // (pipe tolerance + sizing head) x SGp / 2.31
  float hydraulicHorsepower = 0;

  ResultsView view;

  RecordCache cache;
  // While an analysis engine runs: its caller's progress hook (may be empty) and, when set, the
  // list every segment loss pass is added to.
  const AnalysisProgress* progress = nullptr;
  bool sizeControlValves = true;  // false: the control valves keep the losses of their records
  std::vector<SegmentPass>* passes = nullptr;
  // With `passes`: the list their local component losses go to (none kept when null).
  std::vector<ComponentLosses>* localComponents = nullptr;

  // The engine's input and outcome of the last analysis of F9 (null before one), for what is
  // read from the results after the results screen: the warnings.
  std::shared_ptr<const AnalysisRun> lastRun;

  // The hand-over after the results screen: the project data and the saving of a new pump
  // (a stored pump that is only reviewed is not saved again; the procedure tells them apart).
  // Set by the frame; null leaves the pump unsaved.
  void (*storeSizedPump)(Program&) = nullptr;
};
