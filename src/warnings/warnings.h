// The engineering warnings of an analysis: what a designer checks once the pump is sized
// (cavitation, flashing, vacuum, gravity flow, balancing, velocities, siphons, branches left
// out), each with its level, a stable code, where it is and a one-line message with the
// figures. The warnings are read from the results; they never change a number of the
// analysis.
#pragma once
#include <string>
#include <vector>

enum class WarningLevel { kCritical, kWarning, kCaution, kNote };

struct Warning {
  WarningLevel level = WarningLevel::kNote;
  std::string code;     // stable, upper case with underscores: "NPSH_NEGATIVE"
  int branch = 0;       // where: 0 when the warning is not about one branch
  int segment = 0;      //   segment record number, 0 when none
  int node = 0;         //   node number, 0 when none
  std::string message;  // one line with the figures
};

using WarningList = std::vector<Warning>;

// "critical", "warning", "caution", "note".
const char* WarningLevelName(WarningLevel level);

// True for the levels that open the WARNINGS window after F9 (critical and warning).
bool OpensWarningsWindow(WarningLevel level);
