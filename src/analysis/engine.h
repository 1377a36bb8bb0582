// The analysis as an engine of its own: the whole analysis of a pumping system (the loss pass
// of every segment, the balancing of the branches, the control valves the system sizes, the
// heads added for equipment minimum inlet pressures and for siphon protection, the pressure
// heads, the branch that sizes the pump and the pump's duty) run on a model handed to it as
// plain records, returning plain results.
//
// RunAnalysis touches no console, no file and no state outside its own call: it reads only its
// input and writes only its outcome, so several may run at once on separate threads, on the
// same input or on different ones, as often as a caller likes (a system curve runs it at
// scaled flows, a batch run on many models). Saying "Balancing the system..." and playing the
// tone is the caller's business, through the progress hook, which the engine calls on the
// thread that runs it.
//
// On the program side, ReadAnalysisInput takes the model the program holds (its working files,
// or a stored pump's files once LoadModel has read them) into an input, and ApplyAnalysisOutcome
// writes the heads the analysis found back into the segment file and the results into
// p.analysis, where the results screen and the reports read them:
//
//   AnalysisInput input = ReadAnalysisInput(p);
//   AnalysisOutcome outcome = RunAnalysis(input);
//   if (outcome.error != 0) ... outcome.errorText ...
//   outcome.duty.totalPumpHead, outcome.branchHeads[b], outcome.segments[n].balanceHead, ...
//
// A caller that wants other flows (a system curve) scales the flows of the input's segment
// records (and of its pump segment) before it runs the engine; the engine itself changes no
// input value but the three heads the balancing writes, and those only in its outcome.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_results.h"
#include "hydraulics/duffy_table.h"
#include "model/records.h"
#include "refdata/ref_tables.h"

struct Program;

// The model and the reference data the analysis needs, all held by value.
struct AnalysisInput {
  // Segment records, index = record number (index 0 is not used). A record whose description
  // does not begin with "/" holds no segment; a path naming it, or naming a record beyond the
  // end, gives error 63.
  std::vector<SegmentRecord> segments;
  // Branch records, index = branch number (index 0 is not used). A branch not held reads as a
  // fresh record (not complete): it takes no part in the analysis.
  std::vector<BranchRecord> branches;
  // Branch paths ("|1|2|5|"), index = branch number; each runs from segment record 1 through
  // the pump to the end-of-branch segment.
  std::vector<std::string> branchPaths;
  int branchCount = 0;  // branches 1 to branchCount are analysed (those complete)
  PumpRecord pump;      // its lastSegmentNo sizes the segment table
  // The pump segment (its specific gravity SGp, vapour pressure and flow), as the model holds
  // it; a caller that scales flows scales this one too.
  SegmentRecord pumpSegment;
  // Loss coefficients K1 and Kinf of the 21 component kinds (entries 1 to 21). The reducer and
  // increaser entries are worked on by the loss pass: their final state is in the outcome.
  std::array<FittingEntry, 22> fittingTable{};
  // The paper-stock (Duffy) coefficients; must be loaded when a segment of the TAPPI method
  // with a stock number is on a path (otherwise error 53).
  DuffyTable duffy;
  // False: no control valve is sized by the one-third rule; each keeps the loss of its record
  // (a system curve at fixed valve openings puts the losses into the records itself).
  bool sizeControlValves = true;
  // False: every loss pass and every step of a walk computed afresh, nothing kept from one walk
  // for the next (the same outcome, more slowly).
  bool reuseWork = true;
  // False: the outcome holds no `branchPasses` (the loss passes of every branch, for the
  // results view and the reports), where only the duty is wanted.
  bool keepBranchPasses = true;
  // With `keepBranchPasses`: the outcome's `branchPasses` stay empty (but its
  // `segmentPasses`), to be listed when first read by the same analysis made again
  // (BranchPassView::Defer): F9, whose reports may never be printed. The sizing walk's passes
  // then index no list of local component losses.
  bool deferBranchPasses = false;
};

// Whether an analysis of `input` leaves its branch passes to be listed when first read.
inline bool DefersBranchPasses(const AnalysisInput& input) {
  return input.keepBranchPasses && input.deferBranchPasses;
}

// The duty of the pump, feet of pump fluid unless noted: what the results screen shows and the
// printed pump summary states.
struct PumpDuty {
  int sizingBranch = 0;        // the branch that sizes the pump (1 when no branch head is above 0)
  float sizingHead = 0;        // its head at the pump, to the nearest hundredth
  int endNode = 0;             // last node before the end of the sizing branch
  BranchTotals totals;         // of the sizing branch, its first segment to its end segment
  float npshAvailable = 0;     // ft
  float maxPumpInletPsig = 0;  // PSIG
  float endPressureHead = 0;
  float startPressureHead = 0;
  float pipeTolerance = 0;       // 15 % of pipe friction, fittings and valves
  float pressureDifference = 0;  // end pressure head - start pressure head
  float totalHeadSum = 0;
  float totalPumpHead = 0;     // includes the pipe tolerance
  float totalDynamicHead = 0;  // without the pipe tolerance
  float dischargePsig = 0;     // PSIG at design conditions
  float hydraulicHorsepower = 0;
};

// One value of the results screen: its row and column and the value shown there in "####.##".
struct ResultsRow {
  int row = 0;
  int column = 0;
  float value = 0;
};

// The values of the results screen, top to bottom: the sizing branch's totals at column 58 of
// rows 7 to 16, the pipe tolerance (17), the pressure head difference (18), the total pump
// head required (20), and the NPSH available at row 21, column 40.
std::vector<ResultsRow> ResultsScreenRows(const PumpDuty& duty);

struct AnalysisOutcome {
  // 0 when the analysis was made; otherwise the error code (6 overflow and 11 division by zero
  // for a model that cannot be computed, 63 for a path naming a record the model does not
  // hold, 53 for stock coefficients missing from the input) and its text. The other fields
  // then hold what was found up to the failure and are not results.
  int error = 0;
  std::string errorText;

  // The segment records as the analysis left them, index = record number: the input's records
  // with the heads the balancing wrote (eqptInletHead, balanceHead, siphonHead, ft of the
  // segment's fluid). `changedRecords` lists, in ascending order, those that differ from the
  // input; they are what a caller writes back to its segment file.
  std::vector<SegmentRecord> segments;
  std::vector<int> changedRecords;

  // Per segment record number: its total loss and the pressure head at its downstream end
  // (a deficit before the pump, the gauge head from the pump on), ft of its own fluid, as the
  // last computation of the pressure heads left them.
  std::vector<SegmentTableEntry> segmentTable;
  // Per branch number (1 to n): the head the branch needs at the pump, ft of pump fluid.
  std::vector<float> branchHeads;
  // Per branch number (1 to n): the head a branch has beyond the pump's with no control valve of
  // its own to take it (ft of pump fluid, 0 for a balanced branch).
  std::vector<float> excessHeads;

  PumpDuty duty;
  std::vector<ResultsRow> resultsRows;  // ResultsScreenRows(duty)
  bool siphonMode = false;              // a siphon correction was made
  int siphonRestarts = 0;               // restarts of the balancing it caused

  // The segment loss passes of the last computation of the pressure heads, every analysed
  // branch in order, each from its first segment to its end-of-branch segment (pump
  // conditions); and those of the walk of the sizing branch that gave the duty.
  std::vector<SegmentPass> branchPasses;
  std::vector<SegmentPass> sizingPasses;
  // With `keepBranchPasses`: the first of those passes of every segment, in their order (the
  // pass of the first branch that runs through it), and for each whether it lies before the
  // pump on that branch (1) or from the pump on (0). What the pump results list per segment.
  // Their `localComponents` index nothing (-1).
  std::vector<SegmentPass> segmentPasses;
  std::vector<char> segmentPassBeforePump;
  // The component losses of those passes in feet of each segment's own fluid, which their
  // `localComponents` index.
  std::vector<ComponentLosses> localComponents;
  // The last pass made (the end segment of the sizing branch when the analysis succeeded).
  SegmentPass lastPass;

  // The fitting table as the passes left it: the reducer and increaser coefficients of the
  // last segment that had neighbours, which a later pass without neighbours uses.
  std::array<FittingEntry, 22> fittingTable{};
};

// One analysis as the program made it: the input the engine was given and its outcome.
struct AnalysisRun {
  AnalysisInput input;
  AnalysisOutcome outcome;
};

// The stock number of the first segment, on the paths of the analysed branches in order, whose
// friction reads the Duffy table; 0 when there is none (the input needs no Duffy table).
// Raises TrapError 63 for a path holding anything but segment numbers.
int FirstDuffyStockOnPaths(const AnalysisInput& input);

// The analysis of `input`; `progress`, when set, is told the step being done.
AnalysisOutcome RunAnalysis(const AnalysisInput& input, const AnalysisProgress& progress = {});

// The model the program holds as an analysis input: the records of its segment and branch
// files (the open working files, or the files named in p.model when they are not open), its
// branch paths and branch count, its pump record and pump segment, the fitting table and the
// Duffy table. Loads what the analysis and the screens after it need: the Duffy table when a
// TAPPI segment is on a path, the stock table when a Brecht and Heller segment is. A file that
// cannot be read raises its TrapError.
AnalysisInput ReadAnalysisInput(Program& p);

// Writes the changed segment records of `outcome` to the segment file and leaves its results
// in p.analysis (valid when the outcome holds no error) and its fitting table in p.ref.
void ApplyAnalysisOutcome(Program& p, const AnalysisOutcome& outcome);
// The same for the outcome of `run`, whose loss passes the results view then shares.
void ApplyAnalysisOutcome(Program& p, const std::shared_ptr<const AnalysisRun>& run);
