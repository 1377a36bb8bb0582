// The command-line verbs: `torvex VERB ARGS...`. Each verb is one row of the verb table (its name,
// the forms of its command line, a one-line summary, the function) over a thin function that
// parses its own flags into a settings struct of its own, runs the program's own code and returns
// the exit status. Verbs write to the streams they are handed, never to stdout directly, so that a
// test runs them in-process and reads what they wrote.
//
// Adding a verb: declare its function in cli/verbs.h, add its row in cli/verb_table.cpp.
#pragma once
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

// Where a verb writes: results to `out`, messages and refusals to `err`.
struct CliStreams {
  std::ostream& out;
  std::ostream& err;
};

using VerbFunction = int (*)(const std::vector<std::string>& args, CliStreams& io);

struct CliVerb {
  const char* name;     // "analyze"
  const char* usage;    // the forms of its command line, after "torvex ", one per line; an
                        // indented line explains an option
  const char* summary;  // one line for `torvex --help`
  VerbFunction run;
};

// Exit statuses shared by the verbs and the program.
constexpr int kExitOk = 0;
constexpr int kExitError = 1;        // an error no trap handles; a missing configuration
constexpr int kExitUsage = 2;        // a bad command line or key script
constexpr int kExitKeysRanOut = 3;   // the key script ran out
constexpr int kExitSomeFailed = 4;   // a batch in which at least one item failed

// The verb table, in the order `torvex --help` lists it.
std::span<const CliVerb> CliVerbs();

// The verb of that name, or null.
const CliVerb* FindCliVerb(const std::string& name);

// The verb name closest to `name` when one is close enough to be a slip of the keyboard, or "".
std::string SuggestCliVerb(const std::string& name);

// The "Commands:" section of `torvex --help`: every verb's forms and summary.
std::string CliCommandsHelp();

// The usage text of one verb ("Usage:\n  torvex ...").
std::string CliVerbUsage(const CliVerb& verb);

// Runs `torvex NAME ARGS...`: the verb's status, or kExitUsage with a message (and the
// nearest verb name) for a name that is no verb.
int RunCliVerb(const std::string& name, const std::vector<std::string>& args, CliStreams& io);
