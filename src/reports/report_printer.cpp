#include "reports/report_printer.h"

#include <algorithm>
#include <cstring>

#include "base/numbers.h"
#include "frame/traps.h"
#include "model/elevations.h"
#include "platform/printer.h"
#include "reports/sheet_header.h"

namespace {

// The bytes of the report go to the printer's held bytes; a full piece is sent inside the
// report trap, so that a printer error shows its box and the piece is sent again, after what
// was printed before it.
std::string& Held(Program& p) {
  return p.console->printer.held;
}

void SendIfFull(Program& p) {
  if (Held(p).size() >= kPrinterPiece) SendReportBytes(p);
}

void NewLine(Program& p) {
  Held(p) += "\r\n";
  p.reports.column = 1;
}

}  // namespace

void SendReportBytes(Program& p) {
  RunTrapped(p, Trap::kReportSave, [&] {
    ReportState& r = p.reports;
    const size_t sent = r.capturing ? Held(p).size() : 0;
    if (r.capturing) r.printed += Held(p);
    try {
      FlushPrinter(p.console->printer);
    } catch (const TrapError&) {
      // Still held: they are kept when the flush is tried again.
      r.printed.resize(r.printed.size() - sent);
      throw;
    }
  });
}

size_t ReportBytesPrinted(Program& p) {
  return p.reports.printed.size() + Held(p).size();
}

void ReportText(Program& p, std::string_view text) {
  ReportState& r = p.reports;
  std::string& out = Held(p);
  if (static_cast<int>(text.size()) <= r.width - r.column) {
    // The text fits the rest of the line without reaching its end: the common case of a field.
    const size_t at = out.size();
    out.append(text);
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
      for (size_t i = at; i < out.size(); ++i)
        if (out[i] == '\0') out[i] = ' ';
    }
    r.column += static_cast<int>(text.size());
    SendIfFull(p);
    return;
  }
  if (r.column > 1 && r.column - 1 + static_cast<int>(text.size()) > r.width) NewLine(p);
  // The part that fits the rest of the line goes in one piece.
  while (!text.empty()) {
    const size_t room = static_cast<size_t>(std::max(r.width - r.column + 1, 1));
    const std::string_view part = text.substr(0, room);
    const size_t at = out.size();
    out.append(part);
    // A zero byte (a text field of a record or file never filled) prints as a blank: the
    // printer would take it as a control code.
    for (size_t i = at; i < out.size(); ++i)
      if (out[i] == '\0') out[i] = ' ';
    r.column += static_cast<int>(part.size());
    text.remove_prefix(part.size());
    if (r.column > r.width) NewLine(p);
  }
  SendIfFull(p);
}

void ReportTab(Program& p, int column) {
  ReportState& r = p.reports;
  if (column < 1) column = 1;
  if (column > r.width) column = r.width;
  if (r.column > column) NewLine(p);
  Held(p).append(static_cast<size_t>(column - r.column), ' ');
  r.column = column;
  SendIfFull(p);
}

void ReportAt(Program& p, int column, std::string_view text) {
  ReportTab(p, column);
  ReportText(p, text);
}

namespace {

// ReportText of the bytes appended to the held bytes from `at` on (a field written in place):
// they stay where they are when they fit the rest of the line without reaching its end, else
// they are taken out again and placed by ReportText.
void PlaceAppended(Program& p, size_t at) {
  ReportState& r = p.reports;
  std::string& out = Held(p);
  const size_t n = out.size() - at;
  if (static_cast<int>(n) <= r.width - r.column) {
    for (size_t i = at; i < out.size(); ++i)
      if (out[i] == '\0') out[i] = ' ';
    r.column += static_cast<int>(n);
    SendIfFull(p);
    return;
  }
  r.field.assign(out, at, n);
  out.resize(at);
  ReportText(p, r.field);
}

template <typename F>
void PlacePicture(Program& p, int column, F value, std::string_view picture) {
  ReportTab(p, column);
  const size_t at = Held(p).size();
  AppendPicture(Held(p), value, picture);
  PlaceAppended(p, at);
}

// `width` blanks and `mark`.
void ReportMark(Program& p, int column, int width, char mark) {
  ReportTab(p, column);
  std::string& out = Held(p);
  const size_t at = out.size();
  out.append(static_cast<size_t>(width > 0 ? width : 0), ' ');
  out.push_back(mark);
  PlaceAppended(p, at);
}

}  // namespace

void ReportPicture(Program& p, int column, double value, std::string_view picture) {
  PlacePicture(p, column, value, picture);
}

void ReportPicture(Program& p, int column, float value, std::string_view picture) {
  PlacePicture(p, column, value, picture);
}

void ReportDitto(Program& p, int column, int width) {
  ReportMark(p, column, width, '"');
}

void ReportDash(Program& p, int column, int width) {
  ReportMark(p, column, width, '-');
}

void ReportLine(Program& p, int column, std::string_view text) {
  ReportAt(p, column, text);
  ReportFinishLine(p);
}

void ReportLineEnd(Program& p) {
  NewLine(p);
  SendIfFull(p);
}

void ReportFinishLine(Program& p) {
  if (p.reports.column > 1) ReportLineEnd(p);
}

void ReportFormFeed(Program& p) {
  ReportCode(p, kFormFeedCode);
  ReportLineEnd(p);
}

void ReportCode(Program& p, int code) {
  Held(p).push_back(static_cast<char>(code));
  SendIfFull(p);
}

std::string Repeat(char c, int count) {
  return std::string(static_cast<size_t>(count > 0 ? count : 0), c);
}

std::string DittoMark(int width) {
  return Repeat(' ', width) + '"';
}

std::string DashMark(int width) {
  return Repeat(' ', width) + '-';
}

std::string PlusLine() {
  return Repeat('+', kReportWidth);
}

const std::string& FooterLine() {
  static const std::string line = [] {
    std::string text =
        "+ Software used for these results was <TORVEX> from the TORVEX project - "
        "1 Example Way, Sampleton - Tel. 555-0100";
    text.resize(133, ' ');
    return text + " +";
  }();
  return line;
}

void PrintReportHeading(Program& p) {
  const std::string& heading = p.config.reportHeading;
  int column = (136 - static_cast<int>(heading.size())) / 2;
  ReportAt(p, column < 1 ? 1 : column, heading);
  ReportFinishLine(p);
}

void PrintSheetStart(Program& p) {
  ReportFinishLine(p);
  PrintReportHeading(p);
  ReportLine(p, 1, FooterLine());
  ReportLineEnd(p);
}

std::string ReportDate(Program& p) {
  std::string date = p.console->DateText();
  date.resize(10, ' ');
  return date;
}

void PrintProjectLine(Program& p, std::string_view pumpLabel) {
  const PumpRecord& pump = p.model.pump;
  ReportText(p, "PROJECT NO. : " + PrintedField(pump.projectNo) + "    PROJECT : " +
                    PrintedField(pump.projectName) + "      USER: " + PrintedField(pump.userName));
  ReportAt(p, 114, std::string(pumpLabel) + p.projects.currentPumpNo);
  ReportFinishLine(p);
}

void PrintDateAndProject(Program& p, int dateColumn, std::string_view pumpLabel) {
  ReportLine(p, dateColumn, ReportDate(p));
  ReportLineEnd(p);
  PrintProjectLine(p, pumpLabel);
  ReportLine(p, 1, PlusLine());
}

void BreakSheetIfFull(Program& p, int report, int restart) {
  if (p.reports.lineCount < p.reports.pageLimit) return;
  ReportFormFeed(p);
  SheetHeader(p, report);
  p.reports.lineCount = restart;
}

float ReportFeet(long long sixteenths) {
  if (sixteenths > INT32_MAX) sixteenths = INT32_MAX;
  if (sixteenths < INT32_MIN) sixteenths = INT32_MIN;
  return SplitElevation(static_cast<int32_t>(sixteenths)).decimalFeet;
}

std::string ReportTrim(std::string_view text) {
  size_t from = 0, to = text.size();
  while (from < to && (text[from] == ' ' || text[from] == '\0')) ++from;
  while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\0')) --to;
  return std::string(text.substr(from, to - from));
}
