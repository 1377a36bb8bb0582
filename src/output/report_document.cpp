#include "output/report_document.h"

#include <ctime>
#include <future>

#include "analysis/engine.h"
#include "curves/curve_study.h"
#include "drawing/piping_drawing.h"
#include "frame/traps.h"
#include "output/data_sheet.h"
#include "program.h"
#include "output/results_view.h"
#include "projects/pump_files.h"
#include "warnings/analysis_warnings.h"
#include "warnings/warnings_window.h"

namespace {

// A drawing page holds this many branches at the most, so that its runs stay large enough
// to read.
constexpr size_t kBranchesPerDrawingPage = 12;

const char* const kReportTitles[] = {
    "",
    "Report 1: Pump Summary",
    "Report 2: Total Segment Summary, Pump SG",
    "Report 3: Pump SG - Component Summary",
    "Report 4: Local SG - Component Summary",
    "Report 5: Input Check Sheet",
};

// The pump's base path (project directory + pump number), "" while it is not stored.
std::string StoredBase(Program& p) {
  if (p.projects.storedPumpLoaded && !p.projects.storedPumpBase.empty())
    return p.projects.storedPumpBase;
  if (!p.projects.currentPumpNo.empty())
    return PumpBaseName(p, p.config.projectPath, p.projects.currentPumpNo);
  return "";
}

// The date of the document as ISO 8601: the run's date (pinned or the machine's) and the
// machine's time of day.
std::string CreationDate(Program& p) {
  const std::string d = p.console->DateText();  // MM-DD-YYYY
  if (d.size() < 10) return "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char time[16];
  std::strftime(time, sizeof time, "T%H:%M:%S", &local);
  return d.substr(6, 4) + "-" + d.substr(0, 2) + "-" + d.substr(3, 2) + time;
}

// The warnings of the analysis the reports print: those of F9's run when it is held, else of the
// engine run on the model held.
WarningList DocumentWarnings(Program& p) {
  if (p.analysis.lastRun) return LastAnalysisWarnings(p);
  const AnalysisInput input = ReadAnalysisInput(p);
  const AnalysisOutcome outcome = RunAnalysis(input);
  if (outcome.error != 0) return {};
  const PumpResults results = MakePumpResults("", p.projects.currentPumpNo, input, outcome);
  return AnalysisWarnings(input, outcome, results);
}

}  // namespace

std::vector<DocumentSection> ReportDocumentSections(Program& p, DataSheet data) {
  std::vector<DocumentSection> sections;
  const DocumentSettings& settings = p.document;
  double width = 0, height = 0;
  PaperSize(settings.paper, width, height);
  width -= 72;
  height -= 72;

  // The system and pump curves of the model held (the printed reports come from the same
  // model), worked out on other threads while the warnings, the drawing and the pages are made
  // here: the study works on its own copy of the model.
  std::future<CurveStudy> curves = std::async(
      std::launch::async, StudyCurves, ReadAnalysisInput(p), CurveFileInUse(p));
  for (const Warning& w : DocumentWarnings(p))
    data.warnings.push_back({WarningLevelName(w.level), w.message});
  std::vector<Figure> drawingPages;
  try {
    IsometricOptions options;
    options.width = width;
    options.height = height;
    options.title = "PIPING ISOMETRIC";
    drawingPages = PipingDrawingPages(ReadPipingModel(p), options, kBranchesPerDrawingPage);
  } catch (const TrapError&) {
    // A model that cannot be read for the drawing still has its reports.
  }
  std::vector<DocumentSection> reports;
  // The printed reports, each its own section from the point where it began.
  const std::string& printed = p.reports.printed;
  const auto& starts = p.reports.reportStarts;
  for (size_t i = 0; i < starts.size(); ++i) {
    const size_t from = starts[i].second;
    const size_t to = i + 1 < starts.size() ? starts[i + 1].second : printed.size();
    DocumentSection report;
    const int k = starts[i].first;
    report.title = k >= 1 && k <= 5 ? kReportTitles[k] : "Reports";
    report.textPages = PrinterPages(std::string_view(printed).substr(from, to - from));
    reports.push_back(std::move(report));
  }

  const CurveStudy study = curves.get();
  if (study.pump && study.system.error == 0) {
    SheetOperatingPoint& op = data.operating;
    op.present = true;
    if (!study.operating || study.operating->verdict != MeetVerdict::kMet) {
      op.message = MeetMessage(study.operating ? study.operating->verdict
                                               : MeetVerdict::kNoCommonFlow);
    } else {
      const OperatingPoint& o = *study.operating;
      op.flowGpm = o.flowGpm;
      op.headFt = o.headFt;
      op.efficiencyPct = o.efficiencyPct.value_or(0);
      op.brakeHp = o.brakeHorsepower.value_or(0);
      op.npshRequiredFt = o.npshRequiredFt.value_or(0);
      op.npshMarginFt = o.npshAvailableFt - op.npshRequiredFt;
      op.npshMarginMet = o.npshMarginMet.value_or(true);
    }
  }

  DocumentSection sheet;
  sheet.title = "Pump data sheet";
  sheet.figures.push_back(DataSheetFigure(data, settings.units, width, height));
  sections.push_back(std::move(sheet));

  if (study.system.error == 0 && !study.system.designOpening.points.empty()) {
    DocumentSection chart;
    chart.title = "System and pump curves";
    chart.figures.push_back(BuildCurveChart(study.system, study.pump ? &*study.pump : nullptr,
                                            study.operating ? &*study.operating : nullptr,
                                            PaperChartLayout()));
    sections.push_back(std::move(chart));
  }

  if (!drawingPages.empty()) {
    DocumentSection drawing;
    drawing.title = "Isometric drawing";
    drawing.figures = std::move(drawingPages);
    sections.push_back(std::move(drawing));
  }
  for (DocumentSection& report : reports) sections.push_back(std::move(report));
  return sections;
}

DocumentInfo ReportDocumentInfo(Program& p, const DataSheet& sheet) {
  DocumentInfo info;
  info.title = "Project " + sheet.projectNo + " " + sheet.projectName + ", pump " + sheet.pumpNo;
  info.author = sheet.user;
  info.subject = "Pump sizing: " + sheet.pumpingFrom + " to " + sheet.pumpingTo;
  info.created = CreationDate(p);
  return info;
}

std::vector<std::string> ReportDocumentPaths(Program& p) {
  std::vector<std::string> paths;
  const std::string base = p.document.pumpBase.empty() ? StoredBase(p) : p.document.pumpBase;
  if (p.document.pumpCopy && !base.empty()) paths.push_back(base + ".PDF");
  if (!p.document.pdfPath.empty()) paths.push_back(p.document.pdfPath);
  return paths;
}

bool ReportDocumentWanted(Program& p) {
  return !ReportDocumentPaths(p).empty();
}

void WriteReportDocument(Program& p) {
  const std::vector<std::string> paths = ReportDocumentPaths(p);
  if (paths.empty()) return;
  // The data sheet's figures read once (its fluids walk every segment record).
  const DataSheet sheet = CollectDataSheet(p);
  const std::vector<DocumentSection> sections = ReportDocumentSections(p, sheet);
  const DocumentInfo info = ReportDocumentInfo(p, sheet);
  for (const std::string& path : paths) {
    // Shown as the printer's error once; the printed reports are complete whatever happens.
    RunTrapped(p, Trap::kTitleAnimation, [&] {
      try {
        WritePdfDocument(path, p.document.paper, info, sections);
      } catch (const TrapError& e) {
        throw TrapError(ErrorCode::kDeviceFault, e.what());
      }
    });
  }
}
