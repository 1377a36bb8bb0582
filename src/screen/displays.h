// The displays of the work screen that follow the model: the heading row and the listing (the
// data panel of the current segment is the model's: model/segment_data.h).
#pragma once
#include "program.h"

void ShowNodeHeading(Program& p);
// Writes the listing line of the cursor row, moving the listing on by a page when the cursor
// row has run past the panel.
void ShowListingLine(Program& p, int fg, int bg);
// The listing panel: heading, rule and ten lines from the listing top.
void ShowListingPanel(Program& p);
