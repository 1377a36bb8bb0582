// The model building loop: keys place pipe lengths and components item by item into the
// current segment, which is written through to the segment file after every item.
#pragma once
#include <string_view>

#include "program.h"

// The key loop of the builder; returns only by exception (the end of the run).
void BuildLoop(Program& p);
// One pass of the key loop: reads one key and handles it.
void BuildStep(Program& p);
// Enter while building: places the pending item.
void CommitItem(Program& p);
// Appends the pending item to the current segment and writes the segment.
void AppendItem(Program& p);
// Takes back a segment opening after a refused reducer, increaser or specification change.
void UndoOpening(Program& p);
// The numeric value of a nominal size: "2 1/2" is 2.5, "3/4" is 0.75, "6" is 6.
double SizeValue(std::string_view size);
// The typed pipe length as placed: read as a single, rounded to hundredths of a foot.
double PipeLengthValue(std::string_view typed);
