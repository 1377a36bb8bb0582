// Pipe friction of one segment: velocity, velocity head, Reynolds number and flow regime,
// Churchill's friction factor and the friction head. The last Reynolds number and friction
// gradient stay in HydraulicsState for the fitting losses and the reports.
//
// Inputs that leave a quantity undefined give these defined, finite results (never a NaN):
// - no flow (0 gpm or less): velocity 0, Reynolds number 0, zone "L", friction factor 0,
//   friction head 0;
// - no inside diameter (0 in or less): velocity 0, Reynolds number 0, zone "L", friction
//   factor 0, friction head 0, for every fluid class;
// - no viscosity (0 cP or less, the carrier viscosity for stock) with flow in a real pipe:
//   the flow is taken as fully turbulent, Reynolds number kUnboundedReynolds, zone "T";
// - a negative roughness counts as a smooth pipe;
// - a friction head too large for the program's numbers is held at the largest single value.
#pragma once
#include "program.h"

// The Reynolds number that stands for "no viscosity": far into the fully turbulent range, where
// the friction factor depends on the roughness alone and the K1/Re term of a fitting vanishes.
constexpr double kUnboundedReynolds = 1.0e9;
constexpr double kLaminarLimit = 2000;    // below: laminar, f = 64 / Re
constexpr double kTurbulentLimit = 4000;  // above: turbulent

// Mean velocity, FPS, of `flowGpm` in a pipe of `diameterIn` inches.
double SegmentVelocity(double flowGpm, double diameterIn);
// Velocity head, ft.
double VelocityHead(double velocityFps);
// Reynolds number of `seg` (carrier viscosity for stock), kept in p.hydraulics.reynolds; sets
// the segment's moodyZone letter.
void ReynoldsNumber(Program& p, SegmentRecord& seg);
// Darcy friction factor of `seg` (calls ReynoldsNumber).
double FrictionFactor(Program& p, SegmentRecord& seg);
// True when the segment's friction reads the Duffy table: a TAPPI segment with a stock number.
bool UsesDuffyTable(const SegmentRecord& seg);
// Friction head over `lengthFt` of the segment's pipe; keeps the gradient per 100 ft in
// p.hydraulics.frictionGradient. Stock classes use the stock methods; a TAPPI stock above its
// Vw loses the larger of the method's water-like curve and the pipe's water friction (Churchill
// at the carrier viscosity and the pipe's roughness) at the same velocity.
double FrictionLoss(Program& p, SegmentRecord& seg, double flowGpm, double diameterIn,
                    double frictionFactor, double lengthFt);

// The computations behind the operations above, on plain values.

// Reynolds number of a flow: 3162 Q SG / (mu D), with the zero-input rules above.
double ReynoldsOf(double flowGpm, double specificGravity, double viscosityCp, double diameterIn);
// The flow regime letter of a Reynolds number: 'L' below 2000, 'T' above 4000, else 'C'.
char MoodyZoneLetter(double reynolds);
// Darcy friction factor by Churchill's equation (roughness in ft, diameter in in), replaced
// by 64 / Re in the laminar range; 0 for a Reynolds number of 0 or less.
double ChurchillFrictionFactor(double reynolds, double roughnessFt, double diameterIn);
// Liquid friction gradient, ft per 100 ft: 3.112 f Q^2 / D^5 (0 without a diameter).
double LiquidFrictionGradient(double frictionFactor, double flowGpm, double diameterIn);
