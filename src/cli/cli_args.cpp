/*
 * Walks a verb's arguments with one cursor: NextArg loads the current one, IsFlag compares it, and
 * TakeValue, also behind TakeCount, may move the cursor past a following value. IsOperand belongs
 * last in a chain of tests, since it throws on what still looks like a flag.
 */
#include "cli/cli_args.h"

#include <charconv>
#include <cstring>

bool NextArg(CliArgs& a) {
  if (a.next >= a.args.size()) return false;
  a.current = a.args[a.next++];
  return true;
}

bool IsFlag(const CliArgs& a, const char* name) {
  const size_t n = std::strlen(name);
  // The name must end the argument or meet "=", so "--jobsx" is not "--jobs".
  return a.current.compare(0, n, name) == 0 && (a.current.size() == n || a.current[n] == '=');
}

std::string TakeValue(CliArgs& a) {
  const size_t eq = a.current.find('=');
  const std::string flag = a.current.substr(0, eq);
  std::string value;
  if (eq != std::string::npos) {
    value = a.current.substr(eq + 1);
  } else if (a.next < a.args.size()) {
    value = a.args[a.next++];
  }
  if (value.empty()) throw CliUsageError(flag + " needs a value");
  return value;
}

int TakeCount(CliArgs& a, int least) {
  const std::string flag = a.current.substr(0, a.current.find('='));
  const std::string text = TakeValue(a);
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // "4x" parses as 4 but stops before the x, so it is refused.
  if (ec != std::errc() || end != text.data() + text.size() || n < least) {
    throw CliUsageError(flag + " needs a whole number of at least " + std::to_string(least) +
                        ", not '" + text + "'");
  }
  return n;
}

bool IsOperand(const CliArgs& a) {
  if (a.current.empty() || a.current[0] != '-' || a.current == "-") return true;
  throw CliUsageError("unknown option '" + a.current + "'");
}
