#include "reports/report_printer.h"

#include "base/numbers.h"
#include "frame/traps.h"
#include "model/elevations.h"
#include "platform/printer.h"
#include "reports/sheet_header.h"

namespace {

// Sends bytes to the printer inside the report trap; a failed send is repeated whole after
// the error box, so the paper holds everything once and in order.
void Send(Program& p, const std::string& bytes) {
  if (bytes.empty()) return;
  RunTrapped(p, Trap::kReportSave, [&] { PrinterText(p.console->printer, bytes); });
}

}  // namespace

void ReportText(Program& p, std::string_view text) {
  ReportState& r = p.reports;
  std::string bytes;
  if (r.column > 1 && r.column - 1 + static_cast<int>(text.size()) > r.width) {
    bytes += "\r\n";
    r.column = 1;
  }
  for (char c : text) {
    // A zero byte (a text field of a record or file never filled) prints as a blank: the
    // printer would take it as a control code.
    bytes.push_back(c == '\0' ? ' ' : c);
    if (++r.column > r.width) {
      bytes += "\r\n";
      r.column = 1;
    }
  }
  Send(p, bytes);
}

void ReportTab(Program& p, int column) {
  ReportState& r = p.reports;
  if (column < 1) column = 1;
  if (column > r.width) column = r.width;
  std::string bytes;
  if (r.column > column) {
    bytes += "\r\n";
    r.column = 1;
  }
  bytes.append(static_cast<size_t>(column - r.column), ' ');
  r.column = column;
  Send(p, bytes);
}

void ReportAt(Program& p, int column, std::string_view text) {
  ReportTab(p, column);
  ReportText(p, text);
}

void ReportLine(Program& p, int column, std::string_view text) {
  ReportAt(p, column, text);
  ReportFinishLine(p);
}

void ReportLineEnd(Program& p) {
  p.reports.column = 1;
  Send(p, "\r\n");
}

void ReportFinishLine(Program& p) {
  if (p.reports.column > 1) ReportLineEnd(p);
}

void ReportFormFeed(Program& p) {
  ReportCode(p, kFormFeedCode);
  ReportLineEnd(p);
}

void ReportCode(Program& p, int code) {
  Send(p, std::string(1, static_cast<char>(code)));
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

float ReportFeet(Program& p, long long sixteenths) {
  if (sixteenths > INT32_MAX) sixteenths = INT32_MAX;
  if (sixteenths < INT32_MIN) sixteenths = INT32_MIN;
  SplitElevation(p, static_cast<int32_t>(sixteenths));
  return p.model.splitDecimalFeet;
}

std::string ReportTrim(std::string_view text) {
  size_t from = 0, to = text.size();
  while (from < to && (text[from] == ' ' || text[from] == '\0')) ++from;
  while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\0')) --to;
  return std::string(text.substr(from, to - from));
}
