// Numbers of the results as text: a single as the shortest decimal that reads back as the same
// single (0.1f is "0.1", not "0.10000000149011612"), so that every output shows the figures the
// program holds and no more digits than they have.
#pragma once
#include <string>

std::string ShortestText(float value);   // "" for a value that is not finite
std::string ShortestText(double value);  // the shortest text that reads back as the same double
