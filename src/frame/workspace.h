// `torvex --init DIR`: a ready workspace written from the files embedded in the binary.
#pragma once
#include <string>

// Creates DIR when it is missing and writes TORVEX.CFG, the manual and the screen images into
// it and the reference data into DIR/data/, with an empty DIR/projects/. Refuses (returns
// false with `message` set) when DIR already holds a TORVEX.CFG.
bool WriteWorkspace(const std::string& dir, std::string& message);
