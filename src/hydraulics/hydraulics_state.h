// Module state of the hydraulics engine: the last Reynolds number and friction gradient, and
// the paper-stock (Duffy) coefficient tables.
#pragma once
#include <array>
#include <string>

struct HydraulicsState {
  double reynolds = 0;                                 // from the last ReynoldsNumber
  double frictionGradient = 0;                         // ft per 100 ft, from the last FrictionLoss
  std::array<std::array<float, 12>, 31> duffyTable{};  // rows of Duffy coefficients
  std::array<std::string, 16> duffyNames{};
  int duffyCount = 0;
};
