// The date as the reports print it: month-day-year, "12-22-2026".
#pragma once
#include <string>

// Today's date of the machine's local clock.
std::string TodayDateText();

// True when `text` is a real calendar date written MM-DD-YYYY (two digits, "-", two digits,
// "-", four digits).
bool IsDateText(const std::string& text);
