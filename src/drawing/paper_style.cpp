#include "drawing/paper_style.h"

namespace {

struct RoleLook {
  const char* hex;
  double weight;
};

// In the order of FigureRole.
constexpr RoleLook kLooks[kFigureRoleCount] = {
    {"#000000", 1.6},  // pipe
    {"#1f4e9e", 1.0},  // valve
    {"#000000", 1.2},  // fitting
    {"#1b6e2a", 1.2},  // machine
    {"#0f6f7a", 1.2},  // vessel
    {"#000000", 0.8},  // node
    {"#000000", 1.0},  // arrow
    {"#202020", 1.0},  // label
    {"#000000", 1.0},  // title
    {"#000000", 1.0},  // axis
    {"#c0c0c0", 0.5},  // grid
    {"#1f4e9e", 1.6},  // system curve
    {"#b35c00", 1.6},  // pump curve
    {"#000000", 1.2},  // operating point
    {"#ffb000", 3.0},  // highlight
    {"#d00000", 2.0},  // mismatch
};

int HexDigit(char c) {
  return c <= '9' ? c - '0' : c - 'a' + 10;
}

}  // namespace

const char* RoleHexColour(FigureRole role) {
  return kLooks[static_cast<int>(role)].hex;
}

PaperColour RolePaperColour(FigureRole role) {
  const char* h = RoleHexColour(role);
  auto channel = [&](int i) { return (HexDigit(h[1 + 2 * i]) * 16 + HexDigit(h[2 + 2 * i])) / 255.0; };
  return PaperColour{channel(0), channel(1), channel(2)};
}

double RoleWeight(FigureRole role) {
  return kLooks[static_cast<int>(role)].weight;
}
