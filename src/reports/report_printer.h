// The one writer of every report line: items placed at print columns of the 137-column
// condensed line, a text that does not fit the rest of the line starting a new one, a line of
// exactly 137 characters ended by the width itself, line ends, form feeds and control codes.
// The bytes are held by the printer and sent in pieces inside the report trap: a printer error
// shows its box and the piece that failed is sent again, after what was printed before it.
// Also the formatting the reports share: pictures, ditto marks, dashes, the flow-regime
// letter, the footer and plus lines, and the sheet rule of the driver's line counter.
#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "program.h"

// Printer control codes.
constexpr int kFormFeedCode = 12;
constexpr int kCondensedCode = 15;
constexpr int kNormalPrintCode = 18;

// Prints `text` from the print position: when it does not fit into the rest of the line (and
// the line is not empty) a new line is begun first; a text longer than a line runs on to the
// next; reaching the width ends the line. A zero byte of the text prints as a blank.
void ReportText(Program& p, std::string_view text);
// Moves the print position to `column`; when the position is already past it, a new line is
// begun first.
void ReportTab(Program& p, int column);
// ReportTab, then ReportText.
void ReportAt(Program& p, int column, std::string_view text);
// ReportAt, then the line ended unless the width ended it.
void ReportLine(Program& p, int column, std::string_view text);
// Ends the line (CR LF) wherever the print position stands; at column 1 an empty line.
void ReportLineEnd(Program& p);
// Ends the line unless the print position is at column 1 already.
void ReportFinishLine(Program& p);
// A form feed: code 12 and a line end.
void ReportFormFeed(Program& p);
// A control code without a line end; it takes no print column.
void ReportCode(Program& p, int code);
// Sends the report's held bytes inside the report trap: at every point where the printer file
// must show what was printed (the end of a report, before a key wait or a pause).
// While the reports are captured for the report document (ReportState::capturing), the bytes
// sent go into ReportState::printed as well.
void SendReportBytes(Program& p);
// How many bytes of the captured reports are printed so far, held ones included: where the
// next report begins in ReportState::printed.
size_t ReportBytesPrinted(Program& p);

// ReportAt with the value through its picture (FormatPicture), formatted without a string of
// its own.
void ReportPicture(Program& p, int column, double value, std::string_view picture);
void ReportPicture(Program& p, int column, float value, std::string_view picture);
template <typename T>
requires std::is_integral_v<T> void ReportPicture(Program& p, int column, T value,
                                                  std::string_view picture) {
  ReportPicture(p, column, static_cast<double>(value), picture);
}
// ReportAt with DittoMark(width) and DashMark(width).
void ReportDitto(Program& p, int column, int width);
void ReportDash(Program& p, int column, int width);

// `width` blanks and a double quote: the value equals the one printed for the previous segment.
std::string DittoMark(int width);
// `width` blanks and "-": the value is zero.
std::string DashMark(int width);
// `count` copies of `c`.
std::string Repeat(char c, int count);
// The line of 137 "+".
std::string PlusLine();
// The maker's line printed as the second line of every sheet, 135 characters.
const std::string& FooterLine();
// The report heading of the configuration, centred over 136 columns, and a line end.
void PrintReportHeading(Program& p);
// The first three lines of every sheet: the report heading, the footer line, an empty line.
void PrintSheetStart(Program& p);
// The date as month-day-year, 10 characters.
std::string ReportDate(Program& p);
// "PROJECT NO. : ... USER: ..." and, from column 114, `pumpLabel` and the pump number; a line.
void PrintProjectLine(Program& p, std::string_view pumpLabel);
// The lines under a sheet's title: the date from `dateColumn`, an empty line, the project line
// and the plus line.
void PrintDateAndProject(Program& p, int dateColumn, std::string_view pumpLabel);
// The fixed-width text of a record field, zero bytes of a field never filled shown as blanks.
template <size_t N>
std::string PrintedField(const std::array<char, N>& field) {
  std::string s(field.data(), N);
  for (char& c : s)
    if (c == '\0') c = ' ';
  return s;
}

// Sheet rule: when the line counter has reached the page limit, a form feed, the sheet header
// of the report and the line counter set to `restart`.
void BreakSheetIfFull(Program& p, int report, int restart);

// An elevation or an elevation difference (sixteenths of an inch) in feet, to the hundredth.
float ReportFeet(long long sixteenths);
// Text without leading and trailing blanks (and zero bytes).
std::string ReportTrim(std::string_view text);
