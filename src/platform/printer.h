// The line printer: the bytes a 137-column printer would receive (code page 437 text, CR LF
// line ends, control codes 12 new page, 15 condensed print, 18 normal print), written to a file.
// A failure to write raises TrapError 25 (device fault), which the traps show as
// "PRINTER NOT AVAILABLE"; nothing already printed is lost, and nothing of the failed write is
// kept, so that sending the same bytes again prints them once.
//
// The reports print millions of small items: they hold their bytes in the printer (PrinterHold)
// and send them in large pieces (FlushPrinter), at every point where the file must show what was
// printed. The rule stays the same for a piece: a failed flush leaves the file as it was before
// it and keeps the bytes held, so that the flush tried again sends them once and in order.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

struct Printer {
  std::string path = "TORVEX.PRN";  // where the printed bytes go
  std::FILE* file = nullptr;
  std::string held;  // bytes printed but not yet sent to the file
};

// Bytes held before the reports send them (a flush once a piece is this large).
constexpr size_t kPrinterPiece = 64 * 1024;

// Holds bytes to be sent with the next flush, before anything printed after them.
void PrinterHold(Printer& p, std::string_view cp437);
// Sends the held bytes. On a failure they stay held, the file is as it was before the flush,
// and TrapError 25 is raised.
void FlushPrinter(Printer& p);
// FlushPrinter without the error: false when bytes are still held.
bool TryFlushPrinter(Printer& p);

// The three below send what is held first, then their own bytes at once.
// Prints text without ending the line.
void PrinterText(Printer& p, std::string_view cp437);
// Prints text and ends the line with CR LF.
void PrinterLine(Printer& p, std::string_view cp437 = {});
// Sends one control code (12, 15 or 18).
void PrinterCode(Printer& p, int code);
// Sends what is held and closes the file. Bytes that cannot be sent stay held for the next
// flush, to the printer then named by `path`.
void ClosePrinter(Printer& p);

// Cuts the plain file at `path` back to its first `size` bytes (a shorter file stays as it
// is): a printer write that failed half way leaves nothing of itself behind. False when the
// file cannot be opened or is not a plain file.
bool CutFileBack(const std::string& path, long long size);
