// The verb table and its dispatcher.
#include <algorithm>
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_args.h"
#include "cli/verbs.h"

namespace {

// Dispatch, help and spelling suggestions all read this table, so a new verb needs only an entry
// here and its function. The order is that of the command list. In the usage text a line that
// starts without a blank is a form of the command, and any continuation or explanation must be
// indented, since CliVerbUsage tells them apart by that blank.
const CliVerb kVerbs[] = {
    {"help", "help [VERB]", "the forms and options of a command (of all, without VERB)",
     HelpVerb},
    {"analyze",
     "analyze [--json | --csv] [--units us|si] [--jobs N] [--workspace DIR] SET...\n"
     "    the analysis of F9 on stored pumps: the results screen's lines as text, one JSON\n"
     "    document a line (--json) or a CSV row a segment (--csv); SET is a pump\n"
     "    (projects/100/P1), a project directory, the project root or NEWPUMP; N pumps at\n"
     "    once (default: one per core); the stored files are never changed; exit status 4\n"
     "    when a pump could not be analysed (its error record is in the output); with\n"
     "    --units si the JSON's keys and the CSV's columns carry SI units (totalHeadM, ...)",
     "the analysis of stored pumps as text, JSON or CSV", AnalyzeVerb},
    {"report",
     "report SET... [--reports 1,2,3,4,5] [--printer FILE] [--date MM-DD-YYYY]\n"
     "       [--workspace DIR] [--pdf FILE] [--paper letter|a4] [--units us|si]\n"
     "    the printed reports of stored pumps, byte for byte as the report driver prints\n"
     "    them: SET is a pump (projects/100/P1), a project directory, the project root or\n"
     "    NEWPUMP; FILE defaults to the workspace's TORVEX.PRN (appended), - is standard\n"
     "    output; exit status 4 when a pump could not be reported. The report document\n"
     "    (data sheet, drawing and the printed pages) goes to <pump>.PDF beside the pump\n"
     "    and to the --pdf FILE (one pump only)",
     "the printed reports of stored pumps without the screen", ReportVerb},
    {"drawing",
     "drawing SET --svg FILE [--png FILE] [--workspace DIR]\n"
     "    the isometric drawing of a pump's piping, as F6 shows it: SET is a pump\n"
     "    (projects/100/P1) or NEWPUMP; FILE - is standard output for the SVG; the\n"
     "    elevation check's warnings are written to standard error",
     "the isometric drawing of a pump's piping as SVG or PNG", DrawingVerb},
    {"curve",
     "curve SET [--json] [--svg FILE] [--workspace DIR]\n"
     "    the system curves of a pump (control valves at their design opening and wide\n"
     "    open, 0 to 130 % of the design flow), its pump curve (<pump>.CRV) and the\n"
     "    operating point, as F5 shows them: SET is a pump (projects/100/P1) or NEWPUMP;\n"
     "    as text, or JSON (--json); the chart as an SVG FILE (- is standard output)",
     "the system curves, the pump curve and the operating point", CurveVerb},
    {"history",
     "history SET [--workspace DIR]\n"
     "    the earlier versions of a stored pump (projects/100/P1) that saves over it have\n"
     "    kept in HISTORY/ of its project directory, newest first, with the date each was\n"
     "    saved and its total pump head, after the pump itself",
     "the earlier versions of a stored pump", HistoryVerb},
    {"restore",
     "restore SET --version N [--workspace DIR]\n"
     "    puts version N (1 the newest, up to 5) of a stored pump back in its place; the\n"
     "    pump it replaces is kept as version 1",
     "an earlier version of a stored pump put back", RestoreVerb},
};

// The number of single-character edits from a to b: insert, delete, replace, or swap of two
// neighbours (the usual slips of typing).
size_t EditDistance(const std::string& a, const std::string& b) {
  // d[i][j] is the distance between the first i characters of a and the first j of b. Against an
  // empty string it is the other's length, which fills the first row and column; the loops then
  // build each cell from smaller ones.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      // The cheapest of a deletion, an insertion and a replacement, the last costing nothing when
      // the characters are equal.
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                          d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
      // Two crossed neighbours count as one edit: "reprot" is 1 away from "report", where
      // replacements alone would make it 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

// The span refers to the table itself, which lasts as long as the program, so callers may keep it.
std::span<const CliVerb> CliVerbs() {
  return kVerbs;
}

// The match is exact, with case, and the result points into the table; null means there is no such
// verb.
const CliVerb* FindCliVerb(const std::string& name) {
  for (const CliVerb& verb : kVerbs) {
    if (name == verb.name) return &verb;
  }
  return nullptr;
}

std::string SuggestCliVerb(const std::string& name) {
  // Up to two slips, and fewer than half the name's letters, as a command-line spell check does.
  std::string best;
  // Starting at 3 lets through distances of at most 2.
  size_t bestDistance = 3;
  for (const CliVerb& verb : kVerbs) {
    const size_t d = EditDistance(name, verb.name);
    // Short names allow less: "help" accepts one slip (2 < 4) but not two (4 < 4 fails), while
    // "report" accepts two (4 < 6). On a tie the earlier entry of the table stays. With no match
    // the result is empty.
    if (d < bestDistance && d * 2 < std::string(verb.name).size()) {
      best = verb.name;
      bestDistance = d;
    }
  }
  return best;
}

std::string CliVerbUsage(const CliVerb& verb) {
  std::string text = "Usage:\n";
  std::string_view forms = verb.usage;
  // Takes one line per pass. The last line has no newline, so find gives npos, substr takes all
  // that is left, and forms becomes empty to end the loop.
  while (!forms.empty()) {
    const size_t end = forms.find('\n');
    const std::string line(forms.substr(0, end));
    // A form of the command line, or (indented) a line that explains its options.
    text += (line.starts_with(" ") ? "  " : "  torvex ") + line + "\n";
    forms = end == std::string_view::npos ? "" : forms.substr(end + 1);
  }
  return text;
}

std::string CliCommandsHelp() {
  std::string text = "Commands (torvex help VERB shows one):\n";
  for (const CliVerb& verb : kVerbs) {
    text += "  torvex " + std::string(verb.name);
    // Pads the name to 21 columns so that the summaries line up: "help" gets 17 blanks and
    // "analyze" 14. The subtraction is unsigned, so names have to stay within 21 characters.
    text.append(std::max<size_t>(1, 21 - std::string(verb.name).size()), ' ');
    text += std::string(verb.summary) + "\n";
  }
  return text;
}

// Verbs report expected failures themselves and return a status; what they throw ends here and
// becomes an exit status too.
int RunCliVerb(const std::string& name, const std::vector<std::string>& args, CliStreams& io) {
  const CliVerb* verb = FindCliVerb(name);
  if (!verb) {
    io.err << "torvex: unknown command '" << name << "'";
    const std::string near = SuggestCliVerb(name);
    if (!near.empty()) io.err << "; did you mean '" << near << "'?";
    io.err << "\n";
    return kExitUsage;
  }
  try {
    return verb->run(args, io);
  } catch (const CliUsageError& e) {
    // The usage messages are written to follow the verb's name, as in "torvex report: names the
    // pump to report (SET)", and the verb's forms come after them. This handler stands before the
    // general one because handlers are tried in order.
    io.err << "torvex " << verb->name << ": " << e.what() << "\n" << CliVerbUsage(*verb);
    return kExitUsage;
  } catch (const std::exception& e) {
    // A failure no verb expects (no temporary directory for the private copies, say).
    io.err << "torvex " << verb->name << ": " << e.what() << "\n";
    return kExitError;
  }
}

int HelpVerb(const std::vector<std::string>& args, CliStreams& io) {
  CliArgs a{args};
  std::string name;
  while (NextArg(a)) {
    if (IsOperand(a)) {
      if (!name.empty()) throw CliUsageError("names one command");
      name = a.current;
    }
  }
  if (name.empty()) {
    io.out << CliCommandsHelp();
    return kExitOk;
  }
  const CliVerb* verb = FindCliVerb(name);
  // The name is known to be missing from the table, so this call cannot run a verb; it prints the
  // message with any suggestion and returns kExitUsage.
  if (!verb) return RunCliVerb(name, {}, io);  // the unknown-command message
  io.out << verb->summary << "\n" << CliVerbUsage(*verb);
  return kExitOk;
}
