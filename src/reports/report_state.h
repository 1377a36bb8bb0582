// State of the report driver.
#pragma once
#include <array>
#include <string>

struct ReportState {
  std::array<std::string, 8> menu{};
};
