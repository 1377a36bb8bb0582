// The results of one pump's analysis as the command line gives them out: plain values, filled
// once from the analysis and read by every encoder (text, JSON, CSV). Heads in ft of pump fluid
// unless a name says "local" (ft of the segment's own fluid); pressures in PSIG; flows in gpm.
// Texts are UTF-8 (the pump files' code page 437 converted).
#pragma once
#include <string>
#include <vector>

#include "analysis/analysis_results.h"
#include "warnings/warnings.h"

// The values of the results screen, top to bottom: the totals of the branch that sizes the
// pump, then the pipe tolerance, the pressure head difference and the total pump head.
struct ResultsHeads {
  BranchTotals totals;
  float pipeTolerance = 0;
  float pressureDifference = 0;  // end pressure head - start pressure head
  float totalPumpHead = 0;       // with the pipe tolerance
};

struct BranchResult {
  int branch = 0;
  std::vector<int> path;  // segment record numbers, from segment 1 to the end segment
  bool analysed = false;  // completed, and so part of the duty
  int endNode = 0;        // the last node before the branch's end segment
  float endPressurePsig = 0;
  float endLevelFt = 0;
  float headFt = 0;  // the head the branch needs at the pump
  // Over the branch's own part of the path (the segments no earlier branch runs through):
  float balanceHeadFt = 0;       // head added at balancing valves (segments without a "V")
  float controlValveLossFt = 0;  // head taken by its control valves ("V")
  float eqptInletHeadFt = 0;     // added for equipment minimum inlet pressures
  float siphonHeadFt = 0;        // added for siphon protection
  float excessHeadFt = 0;        // head beyond the pump's with no valve of its own to take it
};

struct SegmentResult {
  int branch = 0;  // the first branch whose path runs through it
  int record = 0;  // segment record number
  int fromNode = 0, toNode = 0;
  std::string description;  // "/10/G/5/"
  std::string fluid;        // fluid name
  int fluidClass = 0;       // 1 water ... 4 and 5 stock, 6 other liquid
  std::string nominalSize;
  float insideDiameterIn = 0;
  float lengthFt = 0;
  float flowGpm = 0;
  float velocityFps = 0;
  double reynolds = 0;
  std::string zone;  // "L", "C", "T"; the stock method's letter for paper stock
  double frictionPer100Ft = 0;
  float specificGravity = 0;  // local
  float vaporPressurePsia = 0;
  bool suctionSide = false;   // before the pump
  // The loss terms the reports print, ft of pump fluid.
  float staticHeadFt = 0;
  float pipeFrictionFt = 0;
  float fittingsFt = 0;
  float valvesFt = 0;
  float equipmentFt = 0;
  float velocityHeadChangeFt = 0;
  float entranceExitFt = 0;
  float eqptMinInletFt = 0;
  float siphonFt = 0;
  float balanceFt = 0;
  float totalLossFt = 0;
  float totalLossLocalFt = 0;
  float pressureHeadLocalFt = 0;  // gauge pressure head at its second node
};

struct PumpResults {
  std::string name;  // the pump as the command named it ("projects/100/P1", "NEWPUMP")
  // An error record when `error` is not empty: the pump could not be analysed.
  int errorCode = 0;
  std::string error;

  std::string projectNo, projectName, pumpNo, user, pumpingFrom, pumpingTo;
  std::vector<std::string> fluids;  // the fluids of the analysed branches, in path order
  float designFlowGpm = 0;          // of the pump segment
  float pumpSpecificGravity = 0;
  int sizingBranch = 0;
  int sizingEndNode = 0;
  ResultsHeads heads;
  float totalDynamicHeadFt = 0;  // without the pipe tolerance
  float npshAvailableFt = 0;
  float dischargePsig = 0;
  float maxInletPsig = 0;
  float hydraulicHorsepower = 0;
  std::vector<BranchResult> branches;
  std::vector<SegmentResult> segments;  // every segment of the analysed branches, in path order
  WarningList warnings;
};
