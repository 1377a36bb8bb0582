// The torvex binary from the command line, run in a temporary directory of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "base/files.h"

namespace {

// The tests run the built program through Cli::Torvex, which hands back the exit status and the
// merged output in a Result, then check both along with the files left in the temporary directory.
// Input files are put there before a run; since standard input is /dev/null, keys can come only
// from a script. The statuses told apart are 0 for success, 1 for a configuration or terminal
// problem, 2 for a refused command line or key script and 3 for a script that runs out. Later runs
// in a test see what earlier ones left, so the order of steps matters.
struct Result {
  // Stays -1 when the shell cannot be started or does not exit normally; no test expects -1, so
  // such a run fails its status check.
  int status = -1;
  std::string output;  // standard output and standard error together
};

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "╔═╦═╗" counts as 5 though
// it takes 15 bytes. The text must be valid UTF-8.
size_t CodePoints(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

class Cli : public TempDirTest {
 protected:
  // Runs torvex with `args` in the temporary directory (or a folder of it), without a terminal.
  Result Torvex(const std::string& args, const std::string& subdir = "") {
    // `dir` is joined to names without a separator, so it has to end in a slash. `args` stays
    // unquoted so that the shell splits it into words.
    std::string command =
        "cd '" + dir + subdir + "' && '" + TORVEX_BINARY + "' " + args + " </dev/null 2>&1";
    Result r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    // The pipe is drained to its end before pclose; a child with much output would otherwise block
    // on a full pipe.
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    // pclose gives a wait status, not the exit code, hence the macros.
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
  }
  bool Contains(const Result& r, const std::string& text) {
    return r.output.find(text) != std::string::npos;
  }
};

TEST_F(Cli, HelpAndVersion) {
  Result help = Torvex("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Contains(help, "Usage:")) << help.output;
  for (const char* option : {"--init DIR", "--keys FILE", "--screen OUT", "--screen-log LOG",
                             "--printer PRN", "--date MM-DD-YYYY", "Exit status"}) {
    EXPECT_TRUE(Contains(help, option)) << option;
  }
  // The commands of the verb table are listed too.
  EXPECT_TRUE(Contains(help, "Commands")) << help.output;
  EXPECT_TRUE(Contains(help, "torvex help ")) << help.output;
  Result version = Torvex("--version");
  EXPECT_EQ(version.status, 0);
  // An exact match on the merged output, so a stray message on standard error fails it too.
  EXPECT_EQ(version.output, "TORVEX 1.40\n");
}

TEST_F(Cli, ABadCommandLineIsStatus2) {
  // The date cases differ: 2026-12-22 has the wrong field order, 02-30-2026 has the right form but
  // is no real day, and the last date is valid but combined with --init.
  for (const char* args :
       {"--bogus", "extra", "--keys", "--screen out.txt", "--init a --keys b", "--keys k --date",
        "--keys k --date 2026-12-22", "--keys k --date 02-30-2026", "--init a --date 12-22-2026"}) {
    Result r = Torvex(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(Contains(r, "Usage:")) << args << ": " << r.output;
  }
}

TEST_F(Cli, ACommandIsDispatchedAndAnUnknownOneNamesTheNearest) {
  Result help = Torvex("help help");
  EXPECT_EQ(help.status, 0) << help.output;
  EXPECT_TRUE(Contains(help, "Usage:\n  torvex help [VERB]")) << help.output;
  Result slip = Torvex("hlep");
  EXPECT_EQ(slip.status, 2);
  EXPECT_TRUE(Contains(slip, "unknown command 'hlep'; did you mean 'help'?")) << slip.output;
  EXPECT_TRUE(Contains(slip, "Usage:")) << slip.output;
}

TEST_F(Cli, InitWritesAWorkspaceOnce) {
  // Neither ws nor demo exists yet, so --init has to create the parent directory as well.
  Result r = Torvex("--init ws/demo");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(Contains(r, "ws/demo")) << r.output;
  EXPECT_TRUE(Exists("ws/demo/TORVEX.CFG"));
  EXPECT_TRUE(Exists("ws/demo/data/NEWKFACT.DAT"));
  EXPECT_TRUE(Exists("ws/demo/data/WATER.DAT"));
  EXPECT_TRUE(DirectoryExists(dir + "ws/demo/projects"));
  // The configuration written is the supplied one.
  EXPECT_EQ(ReadWholeFile(dir + "ws/demo/TORVEX.CFG"),
            ReadWholeFile(std::string(TORVEX_SOURCE_DIR) + "/data/TORVEX.CFG"));

  // A workspace that holds a configuration is left alone: status 1 and a message.
  WriteWholeFile(dir + "ws/demo/TORVEX.CFG", "mine");
  Result again = Torvex("--init ws/demo");
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(Contains(again, "already exists")) << again.output;
  EXPECT_EQ(ReadWholeFile(dir + "ws/demo/TORVEX.CFG"), "mine");
}

// The directory named for --init is taken as written: a workspace "Abc" beside it does not
// stop "abc", while a configuration written in another case inside it still does.
TEST_F(Cli, InitTakesTheDirectoryAsWritten) {
  // Abc and abc are two directories only on a case-sensitive file system, which this test needs.
  std::filesystem::create_directories(dir + "Abc");
  std::filesystem::create_directories(dir + "low");
  Put("Abc/TORVEX.CFG", "mine");
  Result r = Torvex("--init abc");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(ReadWholeFile(dir + "abc/TORVEX.CFG"),
            ReadWholeFile(std::string(TORVEX_SOURCE_DIR) + "/data/TORVEX.CFG"));
  EXPECT_TRUE(Exists("abc/data/WATER.DAT"));
  EXPECT_EQ(ReadWholeFile(dir + "Abc/TORVEX.CFG"), "mine");
  EXPECT_FALSE(Exists("Abc/data"));

  Put("low/torvex.cfg", "mine");
  Result again = Torvex("--init low");
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(Contains(again, "already exists")) << again.output;
}

TEST_F(Cli, AMalformedKeyScriptIsRefusedBeforeTheRun) {
  // With a complete configuration in place, status 2 can only come from the script; a missing
  // configuration would give 1.
  Put("TORVEX.CFG", "x,data/,projects/,OFF,h\n");
  Put("bad.keys", "# comment\nab<Bogus>\n");
  Result r = Torvex("--keys bad.keys --screen out.txt");
  EXPECT_EQ(r.status, 2);
  // Lines and columns count from 1 and the comment line counts: "ab" fills columns 1 and 2, so the
  // bracket is at 3.
  EXPECT_TRUE(Contains(r, "bad.keys: line 2, column 3")) << r.output;
  EXPECT_TRUE(Contains(r, "<Bogus>")) << r.output;
  EXPECT_FALSE(Exists("out.txt"));  // nothing ran

  // The position reported is that of the bad count, not of the bracket: "<Enter*" takes columns 1
  // to 7, the x is column 8.
  Put("count.keys", "<Enter*x>");
  Result count = Torvex("--keys count.keys");
  EXPECT_EQ(count.status, 2);
  EXPECT_TRUE(Contains(count, "line 1, column 8")) << count.output;

  Result missing = Torvex("--keys none.keys");
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(Contains(missing, "none.keys")) << missing.output;
}

TEST_F(Cli, AMissingConfigurationEndsWithStatus1AndSaysWhatToDo) {
  Put("ok.keys", "<Enter>");
  // The empty command line has no terminal either, yet the configuration must be what it reports,
  // so that is checked first.
  for (const char* args : {"--keys ok.keys", ""}) {
    Result r = Torvex(args);
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_TRUE(Contains(r, "TORVEX.CFG")) << r.output;
    EXPECT_TRUE(Contains(r, "File not found")) << r.output;
    EXPECT_TRUE(Contains(r, "torvex --init DIR")) << r.output;
  }
  Put("TORVEX.CFG", "x,data/,projects/\n");
  Result shortFile = Torvex("--keys ok.keys");
  EXPECT_EQ(shortFile.status, 1);
  EXPECT_TRUE(Contains(shortFile, "Input past end")) << shortFile.output;
  EXPECT_TRUE(Contains(shortFile, "five fields")) << shortFile.output;
}

TEST_F(Cli, TheInteractiveProgramNeedsATerminal) {
  // Without this file the run would stop at the configuration and never reach the terminal check.
  Put("TORVEX.CFG", "x,data/,projects/,OFF,h\n");
  Result r = Torvex("");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r, "needs a terminal")) << r.output;
  EXPECT_TRUE(Contains(r, "--keys")) << r.output;
}

TEST_F(Cli, AScriptThatRunsOutIsStatus3WithTheScreenWritten) {
  // The terminal check page runs headless on the keys of the script until they run out.
  Put("keys.txt", "a<F1>");
  Result r = Torvex("--terminal-check --keys keys.txt --screen out.txt --screen-log log.txt");
  EXPECT_EQ(r.status, 3) << r.output;
  std::string dump = ReadWholeFile(dir + "out.txt");
  std::vector<std::string> lines;
  size_t start = 0;
  // Only text closed by a newline becomes a line. `start` ends just past the last newline, so it
  // equals the dump's size only if nothing follows.
  for (size_t nl; (nl = dump.find('\n', start)) != std::string::npos; start = nl + 1) {
    lines.push_back(dump.substr(start, nl - start));
  }
  EXPECT_EQ(start, dump.size()) << "the dump ends with a line end";
  // Fatal on a mismatch, because fixed indexes up to 24 are read below.
  ASSERT_EQ(lines.size(), 25u);
  for (const std::string& line : lines) EXPECT_EQ(CodePoints(line), 80u) << line;
  EXPECT_NE(lines[0].find("TORVEX terminal check"), std::string::npos);
  EXPECT_NE(lines[20].find("╔═╦═╗"), std::string::npos);
  EXPECT_NE(lines[24].find("15104 97"), std::string::npos) << lines[24];
  // The log holds the screen before each of the three key reads.
  std::string log = ReadWholeFile(dir + "log.txt");
  EXPECT_NE(log.find("=== key 1\n"), std::string::npos);
  EXPECT_NE(log.find("=== key 3\n"), std::string::npos);
  EXPECT_EQ(log.find("=== key 4\n"), std::string::npos);
  // Sizes are in bytes: "=== key 1\n" is 10, and each logged screen must be as long as the final
  // dump. From key 10 on the heading would be 11.
  EXPECT_EQ(log.size(), 3 * (10 + dump.size()));

  // Esc ends the page normally.
  Put("esc.txt", "x<Esc>");
  EXPECT_EQ(Torvex("--terminal-check --keys esc.txt").status, 0);
}

TEST_F(Cli, TheProgramInAFreshWorkspaceStopsAtItsFirstQuestionWhenTheKeysRunOut) {
  ASSERT_EQ(Torvex("--init ws").status, 0);
  // A script of comments alone is well formed but holds no keys, so the first read already runs
  // out.
  Put("ws/none.keys", "# no keys at all\n");
  Result r = Torvex("--keys none.keys --screen out.txt", "ws");
  EXPECT_EQ(r.status, 3) << r.output;
  std::string dump = ReadWholeFile(dir + "ws/out.txt");
  EXPECT_NE(dump.find("Do you wish to print the manual (Y/N)?"), std::string::npos) << dump;
  // 25 rows of 80 characters, each with its newline: 2025 code points.
  EXPECT_EQ(CodePoints(dump), 25u * 81u);
}
