// The configuration values read from TORVEX.CFG at start-up.
#pragma once
#include <string>

struct Config {
  std::string dataPath;       // prefix of every reference data file ("data/", "" = here)
  std::string projectPath;    // prefix of the project directories
  int soundOn = 0;            // -1 sound effects on, 0 off; toggled by F2
  std::string reportHeading;  // heading centred at the top of each report page
};
