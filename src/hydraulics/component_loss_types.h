// The types of the component losses of a segment: the component kinds in key order and the
// per-kind counts and losses. Apart from component_losses.h so that the analysis results can
// hold the losses of the segment last passed without the whole program state.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The component keys in kind order: kind i is letter i (1-based). The one definition of the
// key string, shared with the model's component numbers.
inline constexpr std::string_view kComponentKeyLetters = "YOPKDGLCBNFTSMQVXRIEZ";

// The number of component kinds; kind i is the i-th letter of the component key string.
constexpr int kComponentKinds = 21;

namespace Kind {
constexpr int kButterflyValve = 1, kGlobeValve = 2, kPlugValve = 3, kKnifeGateValve = 4,
              kDiaphragmValve = 5, kGateValve = 6, kLiftCheckValve = 7, kSwingCheckValve = 8,
              kBallValve = 9, kElbow90 = 10, kElbow45 = 11, kThruTee = 12, kSideOutTee = 13,
              kPump = 14, kEquipment = 15, kControlValve = 16, kNode = 17, kReducer = 18,
              kIncreaser = 19, kEndOfBranch = 20, kSpecChange = 21;
}  // namespace Kind

// Indexed by kind, 1 to 21; index 0 unused. A count is of the letters of one description (42
// characters at the most): a byte holds it, and the losses of every pass listed are the smaller.
using ComponentCounts = std::array<std::uint8_t, kComponentKinds + 1>;
using KindValues = std::array<double, kComponentKinds + 1>;

// The component losses of the segment last passed, in the conditions they were computed in.
struct ComponentLosses {
  ComponentCounts counts{};  // how often each key letter occurs in the description
  KindValues losses{};       // ft, all components of each kind together
  double valves = 0;         // ft, kinds 1 to 9
  double fittings = 0;       // ft, kinds 10 to 13, 18 and 19
};
