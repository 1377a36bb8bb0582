// torvex report: the printed reports of stored pumps without the screen, byte for byte what the
// report driver prints for the same pump on the same date.
#include <algorithm>
#include <ostream>

#include "base/errors.h"
#include "base/files.h"
#include "cli/cli_args.h"
#include "cli/pump_run.h"
#include "cli/pump_sets.h"
#include "cli/verbs.h"
#include "cli/workspace_scope.h"
#include "output/report_document.h"
#include "platform/date_text.h"
#include "reports/report_driver.h"

namespace {

// The --pdf, --paper and --units values go straight into document, which is later copied into each
// pump's program.
struct ReportSettings {
  std::vector<std::string> sets;
  std::vector<int> reports = {1, 2, 3, 4, 5};
  std::string printer;  // "" the workspace's TORVEX.PRN, "-" standard output
  std::string date;     // "" today's
  std::string workspace;
  DocumentSettings document;  // the report document beside the printer stream
};

// Gives the numbers sorted and without repeats: "3,1,3" becomes 1, 3. The order typed therefore
// has no effect on the order passed to the report driver.
std::vector<int> ReportNumbers(const std::string& text) {
  std::vector<int> numbers;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    // Without a further comma the count is still far larger than the text, so substr takes the
    // rest.
    const std::string item = text.substr(start, comma - start);
    // Each item must be one digit, which also refuses the empty items in "1,,2" and "1,".
    if (item.size() != 1 || item[0] < '1' || item[0] > '5') {
      throw CliUsageError("--reports takes report numbers 1 to 5 separated by commas, not '" +
                          text + "'");
    }
    numbers.push_back(item[0] - '0');
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // unique drops only neighbouring repeats, so the sort has to come first.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

ReportSettings ParseReportSettings(const std::vector<std::string>& args) {
  ReportSettings s;
  CliArgs a(args);
  while (NextArg(a)) {
    if (IsFlag(a, "--reports")) {
      s.reports = ReportNumbers(TakeValue(a));
    } else if (IsFlag(a, "--printer")) {
      s.printer = TakeValue(a);
    } else if (IsFlag(a, "--date")) {
      s.date = TakeValue(a);
      // Checked while parsing, so a bad date stops the command before any pump is opened.
      if (!IsDateText(s.date)) {
        throw CliUsageError("--date takes a real date written MM-DD-YYYY, not '" + s.date + "'");
      }
    } else if (IsFlag(a, "--workspace")) {
      s.workspace = TakeValue(a);
    } else if (IsFlag(a, "--pdf")) {
      s.document.pdfPath = TakeValue(a);
    } else if (IsFlag(a, "--paper")) {
      const std::string paper = TakeValue(a);
      if (!ParsePaper(paper, s.document.paper))
        throw CliUsageError("--paper takes letter or a4, not '" + paper + "'");
    } else if (IsFlag(a, "--units")) {
      const std::string units = TakeValue(a);
      if (!ParseUnits(units, s.document.units))
        throw CliUsageError("--units takes us or si, not '" + units + "'");
    } else if (IsOperand(a)) {
      s.sets.push_back(a.current);
    }
  }
  if (s.sets.empty()) throw CliUsageError("names the pump to report (SET)");
  return s;
}

}  // namespace

int ReportVerb(const std::vector<std::string>& args, CliStreams& io) {
  ReportSettings s = ParseReportSettings(args);
  const std::string printer = AbsoluteFromHere(s.printer);
  WorkspaceScope workspace(s.workspace);
  if (!workspace.ok) {
    io.err << "torvex report: " << workspace.error << "\n";
    return kExitError;
  }
  int status = kExitOk;
  const std::vector<PumpTarget> targets = ResolvePumpSets(s.sets, workspace.path);
  // The check waits for the resolved targets because a single SET may be a directory with several
  // pumps.
  if (!s.document.pdfPath.empty() && targets.size() > 1) {
    io.err << "torvex report: --pdf names one file: give it one pump\n";
    return kExitUsage;
  }
  s.document.pdfPath = AbsoluteFromHere(s.document.pdfPath);
  // One pump's failure does not stop the others. The status, once set to kExitSomeFailed, stays so
  // even if later pumps succeed.
  for (const PumpTarget& target : targets) {
    if (!target.error.empty()) {
      io.err << "torvex report: " << target.name << ": " << target.error << "\n";
      status = kExitSomeFailed;
      continue;
    }
    // A fresh run for each pump, made outside the try: if its private directory cannot be created,
    // the whole command ends through RunCliVerb.
    PumpRun run;
    const bool toOut = printer == "-";
    // For standard output the reports first go to a file in the private directory. With no
    // --printer they go to the workspace's TORVEX.PRN, otherwise to the named file.
    run.console.printer.path = toOut ? run.privateDir + "report.prn"
                               : printer.empty() ? workspace.path + "TORVEX.PRN"
                                                 : printer;
    try {
      OpenPumpRun(run, workspace.config, target, s.date);
      AnalyzePumpRun(run);
      // The report document goes where the interactive print puts it, <pump>.PDF beside the
      // stored pump (not its private copy), and to the --pdf file.
      run.program->document = s.document;
      // A model being built has no stored pump to put a document beside, so its base is left
      // empty.
      run.program->document.pumpBase = target.working ? "" : target.base;
      // Both hooks must be in place before the reports are printed below.
      run.program->reports.writeDocument = WriteReportDocument;
      run.program->reports.documentWanted = ReportDocumentWanted;
      // Nothing is printed for a pump that fails before its reports begin; a printer that
      // cannot be written is told before the first byte.
      PrinterText(run.console.printer, "");
      PrintReportsUnattended(*run.program, s.reports);
      // The printer is closed before its file is read back, so that the file is complete. Because
      // the copy to io.out comes last, a pump that fails while printing adds nothing to standard
      // output. The file itself goes with the run at the end of this pass.
      ClosePrinter(run.console.printer);
      if (toOut) io.out << ReadWholeFile(run.console.printer.path);
    } catch (const TrapError& e) {
      io.err << "torvex report: " << target.name << ": " << PumpRunErrorText(e) << "\n";
      status = kExitSomeFailed;
    } catch (const KeysExhausted&) {
      // The headless console has no keys to answer an error box with, so the run of this pump ends
      // there and the loop goes on.
      io.err << "torvex report: " << target.name << ": stopped at an error box\n";
      status = kExitSomeFailed;
    }
  }
  return status;
}
