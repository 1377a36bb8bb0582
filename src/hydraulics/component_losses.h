// Losses of the components inside one segment: the count of each component key, the
// two-constant K of fittings and valves with the reducer and increaser coefficients taken from
// the neighbouring pipe sizes, the paper-stock multiplier of fittings, the conversion to pump
// conditions, the group totals, and the velocity-head change, entrance, exit, equipment and
// control-valve losses. Heads are in feet of the segment's own fluid unless a function says
// otherwise.
//
// The segment loss pass uses it term by term:
//   FrictionFactor(p, seg);                  // sets p.hydraulics.reynolds for the K1/Re term
//   ComponentLosses c = SegmentComponentLosses(p, seg, previous.insideDiameter,
//                                              next.insideDiameter, toPump);
//   ... VelocityHeadChange(seg, previous), EntranceLoss(recordNo, hv), ExitLoss(next, hv),
//   PressureDropHead(seg.cvEqLossPsi, sg), and after the branch SystemControlValveLoss(...).
// A blank neighbour buffer (diameter 0) leaves the reducer or increaser coefficient as it was.
//
// A specific gravity of 0 or less (not entered yet, or no pump placed yet) counts as 1.0 in
// every conversion, so that no ratio divides by zero.
#pragma once
#include <string_view>

#include "hydraulics/component_loss_types.h"
#include "program.h"

// The kind number of a key letter, 0 for anything else (lower case included).
int ComponentKind(char key);
bool IsValveKind(int kind);    // kinds 1 to 9
bool IsFittingKind(int kind);  // kinds 10 to 13, 18 and 19

// Counts each upper-case key letter of a description; directions (lower case), digits and
// separators count for nothing.
ComponentCounts CountComponents(std::string_view description);

// K = K1 / Re + Kinf (1 + 1 / D), D in inches. Without flow (Re 0 or less) the K1 term is
// left out; without a diameter K is 0 (there is no velocity head to scale anyway).
double TwoConstantK(double k1, double kInf, double reynolds, double diameterIn);
// Kinf of a reducer into this segment from the larger previous pipe: 0.42 (1 - D^2 / Dp^2);
// 0 without a previous pipe.
double ReducerKInf(double diameterIn, double previousDiameterIn);
// Kinf of an increaser at the end of this segment into the larger next pipe:
// (1 - D^2 / Dn^2)^2; 0 without a next pipe.
double IncreaserKInf(double diameterIn, double nextDiameterIn);

// Effective K of one kind for `seg`, from the fitting table and the current Reynolds number.
// For a reducer (kind 18) with a previous pipe (diameter above 0) and an increaser (kind 19)
// with a next pipe, the table's Kinf is first replaced by the computed value, which stays in
// the table for later segments.
double FittingK(Program& p, int kind, const SegmentRecord& seg, double previousDiameterIn,
                double nextDiameterIn);

// True when the segment carries paper stock (a stock factor or a Duffy stock number).
bool IsStockSegment(const SegmentRecord& seg);
// The multiplier of stock on fitting losses, 0.2 C + 0.6 with C the consistency in percent.
double StockFittingMultiplier(double consistency);
// The factor from feet of the segment's fluid to feet of the pump's fluid, SG / SGp.
double PumpConditionsFactor(double specificGravity, double pumpSpecificGravity);

// The loss of every kind in `seg`: count x hv x K, times the stock multiplier for kinds above
// 9 in a stock segment, times `conversion` (PumpConditionsFactor in pump conditions, 1 in
// local conditions); with the valves and fittings totals. Uses p.hydraulics.reynolds, so the
// segment's FrictionFactor comes first.
ComponentLosses SegmentComponentLosses(Program& p, const SegmentRecord& seg,
                                       double previousDiameterIn, double nextDiameterIn,
                                       double conversion);

// hv - hvp SGprev / SG, in feet of the segment's fluid.
double VelocityHeadChange(double velocityHead, double previousVelocityHead,
                          double previousSpecificGravity, double specificGravity);
// The same for a segment and the previous one of its path; a previous segment without flow
// or diameter (a path start, a blank buffer) has no velocity head.
double VelocityHeadChange(const SegmentRecord& seg, const SegmentRecord& previous);
// 0.5 hv for the first segment of the system (record 1), 0 for any other.
double EntranceLoss(int recordNo, double velocityHead);
// True when `next` is the end-of-branch segment (its description holds "/E/").
bool IsBranchEnd(const SegmentRecord& next);
// 1.0 hv when the next segment of the path is the end of the branch, else 0.
double ExitLoss(const SegmentRecord& next, double velocityHead);
// A pressure drop in PSI as feet of a fluid of the given specific gravity: P x 2.31 / SG.
// Pass the segment's SG for local feet, the pump's for pump conditions.
double PressureDropHead(double psi, double specificGravity);

constexpr double kMinimumControlValveLoss = 10;  // ft
constexpr double kMaximumControlValveLoss = 40;  // ft
// The loss of a control valve sized by the system: one third of the branch's dynamic losses
// (velocity head change, pipe friction, equipment, valves, fittings, entrance and exit, in
// pump conditions), raised to 10 ft or lowered to 40 ft.
double SystemControlValveLoss(double dynamicLosses);
