// Reading TORVEX.CFG: five fields (unused, data prefix, project prefix, "ON"/"OFF", report
// heading). A missing or short file raises the TrapError of the failure.
#pragma once
#include <string>

#include "frame/config.h"

void ReadConfiguration(Config& config, const std::string& path = "TORVEX.CFG");
