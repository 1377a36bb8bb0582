// Pipe friction of one segment: velocity, velocity head, Reynolds number and flow regime,
// Churchill's friction factor and the friction head. The last Reynolds number and friction
// gradient stay in HydraulicsState for the fitting losses and the reports.
#pragma once
#include "program.h"

// Mean velocity, FPS, of `flowGpm` in a pipe of `diameterIn` inches.
double SegmentVelocity(double flowGpm, double diameterIn);
// Velocity head, ft.
double VelocityHead(double velocityFps);
// Reynolds number of `seg` (carrier viscosity for stock), kept in p.hydraulics.reynolds; sets
// the segment's moodyZone letter.
void ReynoldsNumber(Program& p, SegmentRecord& seg);
// Darcy friction factor of `seg` (calls ReynoldsNumber).
double FrictionFactor(Program& p, SegmentRecord& seg);
// Friction head over `lengthFt` of the segment's pipe; keeps the gradient per 100 ft in
// p.hydraulics.frictionGradient. Stock classes use the stock methods.
double FrictionLoss(Program& p, SegmentRecord& seg, double flowGpm, double diameterIn,
                    double frictionFactor, double lengthFt);
