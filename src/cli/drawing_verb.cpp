// torvex drawing: the isometric drawing of a pump's piping as an SVG (or PNG) file, with the
// elevation check's warnings; the drawing F6 shows on the building screen.
#include <ostream>

#include "base/errors.h"
#include "cli/cli_args.h"
#include "cli/pump_run.h"
#include "cli/pump_sets.h"
#include "cli/verbs.h"
#include "cli/workspace_scope.h"
#include "drawing/figure_cairo.h"
#include "drawing/figure_svg.h"
#include "drawing/piping_drawing.h"

namespace {

struct DrawingSettings {
  std::string set;
  std::string svg;  // "-" standard output
  std::string png;
  std::string workspace;
};

DrawingSettings ParseDrawingSettings(const std::vector<std::string>& args) {
  DrawingSettings s;
  CliArgs a(args);
  while (NextArg(a)) {
    if (IsFlag(a, "--svg")) {
      s.svg = TakeValue(a);
    } else if (IsFlag(a, "--png")) {
      s.png = TakeValue(a);
    } else if (IsFlag(a, "--workspace")) {
      s.workspace = TakeValue(a);
    } else if (IsOperand(a)) {
      if (!s.set.empty()) throw CliUsageError("draws one pump at a time (one SET)");
      s.set = a.current;
    }
  }
  if (s.set.empty()) throw CliUsageError("names the pump to draw (SET)");
  if (s.svg.empty() && s.png.empty()) throw CliUsageError("needs --svg FILE or --png FILE");
  return s;
}

}  // namespace

int DrawingVerb(const std::vector<std::string>& args, CliStreams& io) {
  const DrawingSettings s = ParseDrawingSettings(args);
  const std::string svg = AbsoluteFromHere(s.svg), png = AbsoluteFromHere(s.png);
  WorkspaceScope workspace(s.workspace);
  if (!workspace.ok) {
    io.err << "torvex drawing: " << workspace.error << "\n";
    return kExitError;
  }
  PumpTarget target;
  int status = kExitOk;
  if (!OnePumpTarget("drawing", s.set, workspace.path, target, io.err, status)) return status;
  try {
    PumpRun run;
    OpenPumpRun(run, workspace.config, target, "");
    IsometricOptions o;
    o.title = "PIPING ISOMETRIC  " + target.name;
    const PipingDrawing d = DrawPiping(*run.program, o);
    if (svg == "-") {
      io.out << FigureSvg(d.figure);
    } else if (!svg.empty()) {
      WriteFigureSvg(d.figure, svg);
    }
    if (!png.empty()) WriteFigurePng(d.figure, png, 1);
    // The warnings go to the messages, so that an SVG on standard output stays a file.
    for (const ElevationMismatch& e : d.mismatches)
      io.err << "torvex drawing: " << target.name << ": elevation check: " << MismatchText(e) << "\n";
  } catch (const TrapError& e) {
    io.err << "torvex drawing: " << target.name << ": " << PumpRunErrorText(e) << "\n";
    return kExitError;
  }
  return kExitOk;
}
