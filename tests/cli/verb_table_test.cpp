// The verb table: dispatch, "did you mean", the help texts and the flag reader every verb uses.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli.h"
#include "cli/cli_args.h"
#include "base/files.h"

namespace {

struct Ran {
  int status;
  std::string out, err;
};

// Runs the verb inside the test process, with string streams in place of standard output and
// standard error, so one call gives back the status and both texts apart.
Ran Verb(const std::string& name, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CliStreams io{out, err};
  int status = RunCliVerb(name, args, io);
  return {status, out.str(), err.str()};
}

}  // namespace

TEST(VerbTable, EveryVerbIsFoundByItsNameAndListedInTheHelp) {
  const std::string help = CliCommandsHelp();
  // With an empty table the loop below would check nothing and still pass.
  ASSERT_FALSE(CliVerbs().empty());
  for (const CliVerb& verb : CliVerbs()) {
    // Addresses are compared, not names: the lookup has to return the table's own entry, so a
    // second verb under the same name would fail here.
    EXPECT_EQ(FindCliVerb(verb.name), &verb);
    // The blank after the name keeps a verb from being found inside a longer name that starts with
    // it.
    EXPECT_NE(help.find("torvex " + std::string(verb.name) + " "), std::string::npos) << help;
    EXPECT_NE(help.find(verb.summary), std::string::npos) << verb.name;
    // `torvex help VERB` gives its forms.
    Ran r = Verb("help", {verb.name});
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_NE(r.out.find("Usage:\n  torvex " + std::string(verb.name)), std::string::npos)
        << r.out;
  }
  EXPECT_EQ(FindCliVerb("HELP"), nullptr);  // names are typed as listed
}

TEST(VerbTable, TheManualPageGivesTheFormOfEveryVerb) {
  const std::string man = ReadWholeFile(std::string(TORVEX_SOURCE_DIR) + "/docs/torvex.1");
  for (const CliVerb& verb : CliVerbs()) {
    // The line ends on both sides make this a whole-line match, so a mention in running text does
    // not count.
    EXPECT_NE(man.find("\n.B torvex " + std::string(verb.name) + "\n"), std::string::npos)
        << "docs/torvex.1 has no SYNOPSIS form of " << verb.name;
    EXPECT_NE(man.find("\n.B " + std::string(verb.name) + "\n"), std::string::npos)
        << "docs/torvex.1 has no COMMANDS entry for " << verb.name;
  }
}

TEST(VerbTable, AnUnknownNameIsStatus2WithTheNearestVerb) {
  struct Case {
    const char* typed;
    const char* suggested;  // "" when none is close
  } cases[] = {
      {"hlep", "help"},   // two letters swapped
      {"hel", "help"},    // one missing
      {"helps", "help"},  // one too many
      {"xyzzy", ""},      // nothing like a verb
      {"h", ""},          // too short to guess from
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SuggestCliVerb(c.typed), c.suggested) << c.typed;
    Ran r = Verb(c.typed, {});
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_NE(r.err.find("unknown command '" + std::string(c.typed) + "'"), std::string::npos);
    // Both sides are truth values, so a hint that should not be there fails as well: for "xyzzy"
    // the expected text is empty, the right side is false, and the message must not say "did you
    // mean".
    EXPECT_EQ(r.err.find("did you mean") != std::string::npos, *c.suggested != '\0') << r.err;
  }
}

TEST(VerbTable, ARefusedCommandLineNamesTheVerbAndShowsItsUsage) {
  Ran r = Verb("help", {"--bogus"});
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_NE(r.err.find("torvex help: unknown option '--bogus'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Usage:\n  torvex help"), std::string::npos) << r.err;
}

TEST(CliArgs, FlagsValuesAndOperandsInAnyOrder) {
  std::vector<std::string> args = {"A", "--jobs", "3", "--out=x.json", "B", "-", "--json"};
  CliArgs a{args};
  std::vector<std::string> operands;
  int jobs = 0;
  std::string out;
  bool json = false;
  while (NextArg(a)) {
    if (IsFlag(a, "--jobs")) {
      // Taking the count also consumes the "3", which is why it is missing from the operands
      // expected below.
      jobs = TakeCount(a, 1);
    } else if (IsFlag(a, "--out")) {
      out = TakeValue(a);
    } else if (IsFlag(a, "--json")) {
      json = true;
    } else if (IsOperand(a)) {
      // A lone "-" comes through here as an operand although it starts with a dash.
      operands.push_back(a.current);
    }
  }
  EXPECT_EQ(jobs, 3);
  EXPECT_EQ(out, "x.json");
  EXPECT_TRUE(json);
  EXPECT_EQ(operands, (std::vector<std::string>{"A", "B", "-"}));
}

TEST(CliArgs, RefusedValues) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--jobs"}, "--jobs needs a value"},
      {{"--jobs="}, "--jobs needs a value"},
      {{"--jobs", "0"}, "at least 1, not '0'"},
      {{"--jobs", "2x"}, "not '2x'"},
      {{"--jobs", "-1"}, "not '-1'"},
      {{"--jobsx"}, "unknown option '--jobsx'"},  // a prefix of a flag is not the flag
  };
  for (const Case& c : cases) {
    CliArgs a{c.args};
    try {
      while (NextArg(a)) {
        if (IsFlag(a, "--jobs")) {
          TakeCount(a, 1);
        } else {
          // The result is dropped because the call matters for its refusal: "--jobsx" fails the
          // flag test above and ends up here.
          IsOperand(a);
        }
      }
      // Reached only when the whole command line was read without a CliUsageError; the failure is
      // recorded and the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.args[0];
    } catch (const CliUsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}
