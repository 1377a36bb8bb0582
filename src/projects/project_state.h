// Project data and the pump number in use.
#pragma once
#include <string>

struct ProjectState {
  std::string currentPumpNo;  // empty while the pump is new
};
