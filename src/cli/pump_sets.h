// The pumps a command names: a stored pump by its base path ("projects/100/P1", the
// extension found without regard to case; "P1.REC" names the same pump), a project directory
// (all its pumps), a project root (every pump of every project below it), or NEWPUMP (the
// working files of the model being built in the workspace).
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// One pump to run, or a name that names none.
struct PumpTarget {
  std::string name;     // the pump as the output names it: the base path, or "NEWPUMP"
  std::string base;     // the base path of its four files as found on disk ("" on error)
  bool working = false;  // NEWPUMP: the working files of a new pump
  std::string error;     // why the name gives no pump ("" for a pump)
};

// The pumps of the names in their order, each directory's pumps ordered as the pump selection
// window lists them. A relative name is looked for in the current directory, then in
// `workspace` (an absolute directory prefix ending with "/"; "" when it is the current one).
// The bases are absolute paths.
std::vector<PumpTarget> ResolvePumpSets(const std::vector<std::string>& names,
                                        const std::string& workspace);

// The one pump `set` names, for a verb that works on one pump: false, with the message
// ("torvex VERB: ...") written to `err` and `status` set (2 when the set names several pumps or
// none, 1 when it names a pump that is not there), when there is none to work on.
bool OnePumpTarget(const char* verb, const std::string& set, const std::string& workspace,
                   PumpTarget& target, std::ostream& err, int& status);
