// The line printer: the bytes a 137-column printer would receive (code page 437 text, CR LF
// line ends, control codes 12 new page, 15 condensed print, 18 normal print), written to a file.
// A failure to write raises TrapError 25 (device fault), which the traps show as
// "PRINTER NOT AVAILABLE"; nothing already printed is lost, and nothing of the failed write is
// kept, so that sending the same bytes again prints them once.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

struct Printer {
  std::string path = "TORVEX.PRN";  // where the printed bytes go
  std::FILE* file = nullptr;
};

// Prints text without ending the line.
void PrinterText(Printer& p, std::string_view cp437);
// Prints text and ends the line with CR LF.
void PrinterLine(Printer& p, std::string_view cp437 = {});
// Sends one control code (12, 15 or 18).
void PrinterCode(Printer& p, int code);
void ClosePrinter(Printer& p);

// Cuts the plain file at `path` back to its first `size` bytes (a shorter file stays as it
// is): a printer write that failed half way leaves nothing of itself behind. False when the
// file cannot be opened or is not a plain file.
bool CutFileBack(const std::string& path, long long size);
