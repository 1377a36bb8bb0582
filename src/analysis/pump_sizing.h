// Pump sizing: the balancing, the walk of the branch that sizes the pump, the pump's duty
// and the results screen, then the hand-over to the saving of a new pump.
#pragma once
#include "program.h"

// F9 on a complete model: the whole analysis, the results screen and the hand-over to the
// storage of the pump (p.analysis.storeSizedPump). A model that cannot be computed shows the
// arithmetic error box instead, is not stored, and leaves p.analysis.valid false.
void SizePump(Program& p);

// The analysis of SizePump without its screen, on the model the program holds: the analysis
// engine run on it (ReadAnalysisInput, RunAnalysis) and its outcome written back
// (ApplyAnalysisOutcome): the heads into the segment file, the results and the duty of the pump
// into p.analysis, and the engine's input and outcome in p.analysis.lastRun. `progress`, when
// set, is told each step. Raises the engine's error as a
// TrapError (6 or 11 for a model that cannot be computed) after writing back what was found.
void ComputePumpDuty(Program& p, const AnalysisProgress& progress = {});

// The whole analysis on the model in p.model, through the analysis record copy: the balancing,
// the pressure heads and the sizing branch walked once more, leaving the duty of the pump in
// p.analysis. The loss passes of the last pressure heads and of the sizing walk are added to
// the lists given (when not null), their component losses in feet of each segment's fluid to
// `localComponents` (when not null). Shows nothing; raises TrapError 6 or 11 for a model that
// cannot be computed. The engine runs it on a program of its own. `fittingsBeforeHeads`, when
// not null, is given the fitting table as the last pressure heads began (what ListLastPressureHeads
// starts from).
void AnalyseModel(Program& p, std::vector<SegmentPass>* branchPasses = nullptr,
                  std::vector<SegmentPass>* sizingPasses = nullptr,
                  std::vector<ComponentLosses>* localComponents = nullptr,
                  std::array<FittingEntry, 22>* fittingsBeforeHeads = nullptr);

// The last pressure heads of AnalyseModel, their loss passes listed in `passes` and their local
// component losses in `localComponents` (when not null), on the state the balancing left.
void ListLastPressureHeads(Program& p, std::vector<SegmentPass>* passes,
                           std::vector<ComponentLosses>* localComponents);

// The duty of the pump from the BranchTotals of a walk of the sizing branch, whose record is
// in p.model.branch: the start and end pressure heads, the pipe tolerance, the total pump head
// with and without it, the discharge pressure and the hydraulic horsepower, into p.analysis.
// The results screen and the printed pump summary both state these values.
void StatePumpDuty(Program& p);

// The results screen over the screen image "SUM3.BSV", with its key wait.
void ShowPumpResults(Program& p);
