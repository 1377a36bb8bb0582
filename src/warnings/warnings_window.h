// The WARNINGS window after F9: when the last analysis gave a warning of level critical or
// warning, a window in the style of the selection windows lists all its warnings (critical
// first) after the results screen's key; PgUp and PgDn page through a list longer than the
// window, any other key goes on. Cautions and notes alone open no window. The screen is put
// back as it was when the window closes.
#pragma once
#include <string>
#include <vector>

#include "program.h"
#include "warnings/warnings.h"

// The warnings of the analysis of F9 just made (p.analysis.lastRun); empty before one.
WarningList LastAnalysisWarnings(const Program& p);

// The window's text lines for `warnings`: each warning's level, then its message wrapped to
// the window (continuation lines indented under the message).
std::vector<std::string> WarningsWindowLines(const WarningList& warnings);

// Shows the window for the last analysis when one of its warnings opens it.
void ShowAnalysisWarnings(Program& p);
