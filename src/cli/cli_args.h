// Reading a verb's own command line: flags, flags with a value, and the operands, in any order.
// A verb walks its arguments once with these and fills its settings struct; what it does not
// know is refused with a CliUsageError, which the dispatcher reports with the verb's usage.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

struct CliUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CliArgs {
  explicit CliArgs(const std::vector<std::string>& all) : args(all) {}
  const std::vector<std::string>& args;
  size_t next = 0;
  std::string current;  // the argument taken by the last Next()
};

// Takes the next argument into `a.current`; false when none is left.
bool NextArg(CliArgs& a);
// True when the current argument is `--name` (also `--name=VALUE`, whose value `TakeValue` gives).
bool IsFlag(const CliArgs& a, const char* name);
// The value of the current flag: the text after "=" or the next argument (never empty).
std::string TakeValue(CliArgs& a);
// A whole number of at least `least` as the value of the current flag.
int TakeCount(CliArgs& a, int least);
// True when the current argument is an operand (not starting with "-", or "-" alone); an
// unknown flag is refused.
bool IsOperand(const CliArgs& a);
