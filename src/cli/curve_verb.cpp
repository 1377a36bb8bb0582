// torvex curve: the system curves of a pump, its pump curve and the operating point, as text,
// as JSON, and the chart as an SVG file: what F5 shows on the building screen.
#include <ostream>

#include "base/errors.h"
#include "base/numbers.h"
#include "cli/cli_args.h"
#include "cli/pump_run.h"
#include "cli/pump_sets.h"
#include "cli/verbs.h"
#include "cli/workspace_scope.h"
#include "curves/curve_study.h"
#include "drawing/figure_svg.h"
#include "output/curve_json.h"
#include "projects/pump_files.h"

namespace {

// An empty `svg` means no chart is drawn. The parser guarantees that `set` is not empty.
struct CurveSettings {
  std::string set;
  bool json = false;
  std::string svg;  // "-" standard output
  std::string workspace;
};

CurveSettings ParseCurveSettings(const std::vector<std::string>& args) {
  CurveSettings s;
  CliArgs a(args);
  while (NextArg(a)) {
    if (IsFlag(a, "--json")) {
      s.json = true;
    } else if (IsFlag(a, "--svg")) {
      s.svg = TakeValue(a);
    } else if (IsFlag(a, "--workspace")) {
      s.workspace = TakeValue(a);
    } else if (IsOperand(a)) {
      if (!s.set.empty()) throw CliUsageError("takes one pump at a time (one SET)");
      s.set = a.current;
    }
  }
  if (s.set.empty()) throw CliUsageError("names the pump (SET)");
  // Both would go to the same stream, and the result would be neither valid JSON nor valid SVG.
  // With a file name for the chart the two flags combine.
  if (s.json && s.svg == "-") throw CliUsageError("--json and --svg - both want standard output");
  return s;
}

// A number through a picture of its decimals ("#.##"): as wide as it needs, no blanks.
std::string Fixed(double v, const char* picture) {
  // Ten whole positions replace the picture's single leading "#", so "#.##" becomes
  // "##########.##". 12.5 then comes back as eight blanks and "12.50", and the blanks are cut off.
  // A number wider than ten positions keeps its "%" in front.
  std::string wide = "##########";
  wide += std::string(picture).substr(1);
  const std::string text = FormatPicture(v, wide);
  return text.substr(text.find_first_not_of(' '));
}

// A column of the table: the number through its picture, right-aligned.
std::string Column(double v, const char* picture) {
  return FormatPicture(v, picture);
}

// The unit follows only a value that is there, so a missing one reads "not given" without a unit.
std::string Optional(const std::optional<double>& v, const char* picture, const char* unit) {
  return v ? Fixed(*v, picture) + unit : std::string("not given");
}

// Writes the system curves first, then goes on only as far as the study got: it returns early when
// there is no pump curve, no operating point, or a verdict other than kMet.
void WriteText(std::ostream& out, const std::string& name, const CurveStudy& study) {
  const SystemCurves& s = study.system;
  out << "System curve of " << name << "\n";
  out << "Design flow " << Fixed(s.designFlowGpm, "#.#") << " gpm, total pump head "
      << Fixed(s.designHeadFt, "#.##") << " ft (branch " << s.sizingBranch
      << " sizes the pump), SG " << Fixed(s.pumpGravity, "#.###") << "\n";
  out << "Zero flow head " << Fixed(s.zeroFlowHeadFt, "#.##")
      << " ft (what the system needs at no flow)\n\n";
  out << "  % design    flow gpm   head ft, valves at design   head ft, valves open   NPSHa ft\n";
  // The two curves may differ in length; rows run to the end of the longer one. The loop condition
  // ensures that at least one of `d` and `w` is set, which makes the dereference below valid.
  for (size_t i = 0; i < s.designOpening.points.size() || i < s.wideOpen.points.size(); ++i) {
    const SystemCurvePoint* d = i < s.designOpening.points.size() ? &s.designOpening.points[i] : nullptr;
    const SystemCurvePoint* w = i < s.wideOpen.points.size() ? &s.wideOpen.points[i] : nullptr;
    // The row's flow, percentage and NPSHa come from the design-opening point when there is one,
    // else from the wide-open point.
    const SystemCurvePoint& any = d ? *d : *w;
    // 60 gpm of a design flow of 80 gives 75; without a positive design flow the column shows 0
    // instead of dividing by it.
    const double pct = s.designFlowGpm > 0 ? 100 * any.flowGpm / s.designFlowGpm : 0;
    // The blanks for a missing head are as wide as its picture, which keeps the later columns in
    // line. A change to a picture needs the same change in its blank count and in the heading
    // above.
    out << Column(pct, "#########") << Column(any.flowGpm, "#########.#")
        << (d ? Column(d->headFt, "#####################.##") : std::string(24, ' '))
        << (w ? Column(w->headFt, "####################.##") : std::string(23, ' '))
        << Column(any.npshAvailableFt, "#########.##") << "\n";
  }
  for (int pct : s.failedPercents)
    out << "The analysis could not be made at " << pct << " % of the design flow\n";
  out << "\n";
  if (!study.pumpProblem.empty()) out << "Pump curve: " << study.pumpProblem << "\n";
  if (!study.pump) {
    // Written only when no problem was reported above, so a missing curve is explained once.
    if (study.pumpProblem.empty()) out << "No pump curve\n";
    return;
  }
  out << "Pump curve: " << study.pump->points.size() << " points\n";
  if (!study.operating) return;
  const OperatingPoint& op = *study.operating;
  if (op.verdict != MeetVerdict::kMet) {
    out << MeetMessage(op.verdict) << "\n";
    return;
  }
  out << "Operating point " << Fixed(op.flowGpm, "#.#") << " gpm ("
      << Fixed(op.percentOfDesign, "#.#") << " % of the design flow), " << Fixed(op.headFt, "#.##")
      << " ft\n";
  out << "Efficiency " << Optional(op.efficiencyPct, "#.#", " %") << ", hydraulic hp "
      << Fixed(op.hydraulicHorsepower, "#.##") << ", brake hp "
      << Optional(op.brakeHorsepower, "#.##", "") << "\n";
  out << "NPSH required " << Optional(op.npshRequiredFt, "#.##", " ft") << ", available "
      << Fixed(op.npshAvailableFt, "#.##") << " ft";
  // Two questions in one line: whether a margin verdict exists at all, and then what it is.
  // Without a verdict the line ends after the available head.
  if (op.npshMarginMet) out << (*op.npshMarginMet ? ": margin met" : ": margin NOT met");
  out << "\n";
  out << "Shut-off head " << Optional(op.shutOffHeadFt, "#.##", " ft") << "\n";
}

}  // namespace

int CurveVerb(const std::vector<std::string>& args, CliStreams& io) {
  const CurveSettings s = ParseCurveSettings(args);
  // Resolved before the workspace scope exists, so opening a workspace cannot change what a
  // relative path means. The tests below look for "-" and for an empty string in this result, so
  // they rely on both passing through unchanged.
  const std::string svg = AbsoluteFromHere(s.svg);
  WorkspaceScope workspace(s.workspace);
  if (!workspace.ok) {
    io.err << "torvex curve: " << workspace.error << "\n";
    return kExitError;
  }
  PumpTarget target;
  int status = kExitOk;
  // A false result ends the verb with the status the call left behind.
  if (!OnePumpTarget("curve", s.set, workspace.path, target, io.err, status)) return status;
  try {
    PumpRun run;
    OpenPumpRun(run, workspace.config, target, "");
    // The curve file stands beside the pump's own files, not beside the run's private copy.
    const CurveStudy study =
        StudyCurves(ReadAnalysisInput(*run.program), target.base + kCurveExtension);
    // Checked before anything goes to `io.out`, so a failed system curve leaves the output empty.
    // A missing pump curve or operating point is no error here: it is reported in the text and the
    // verb still returns kExitOk.
    if (study.system.error != 0) {
      io.err << "torvex curve: " << target.name << ": " << study.system.errorText << "\n";
      return kExitError;
    }
    if (s.json) {
      io.out << CurveStudyJson(target.name, study).dump(2) << "\n";
    } else if (svg != "-") {
      // Skipped for "--svg -", where the output must hold the SVG alone. With a chart file the
      // text is still written.
      WriteText(io.out, target.name, study);
    }
    if (!svg.empty()) {
      // Null stands for a missing pump curve or operating point. The pointers lead into `study`,
      // which outlives the call.
      const Figure chart = BuildCurveChart(study.system, study.pump ? &*study.pump : nullptr,
                                           study.operating ? &*study.operating : nullptr,
                                           PaperChartLayout());
      if (svg == "-") {
        io.out << FigureSvg(chart);
      } else {
        WriteFigureSvg(chart, svg);
      }
    }
  } catch (const TrapError& e) {
    // A trap raised while the chart is made or written comes after the text or JSON, so output may
    // already be there when the verb returns kExitError.
    io.err << "torvex curve: " << target.name << ": " << PumpRunErrorText(e) << "\n";
    return kExitError;
  }
  return kExitOk;
}
