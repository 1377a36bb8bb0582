// The terminal backend as a user sees it: the torvex binary runs its terminal check page in a
// tmux pane of its own tmux server; keys are sent with send-keys and the pane is read back with
// capture-pane. Skipped when tmux is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// A tmux socket name of its own for every server this process starts.
std::string NewSocketName() {
  static int count = 0;
  return "torvex-smoke-" + std::to_string(getpid()) + "-" + std::to_string(++count);
}

bool HaveTmux() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

class TerminalSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    socket_ = NewSocketName();
    dir_ = Shell("mktemp -d /tmp/torvex-smoke.XXXXXX");
    while (!dir_.empty() && dir_.back() == '\n') dir_.pop_back();
  }
  void TearDown() override {
    if (!socket_.empty()) Tmux("kill-server 2>/dev/null");
    if (!dir_.empty()) Shell("rm -rf '" + dir_ + "'");
  }

  std::string Tmux(const std::string& args) {
    return Shell("tmux -f /dev/null -L '" + socket_ + "' " + args);
  }

  // Starts `command` in a detached pane of the given size; the pane's shell writes the exit
  // status and the terminal settings before and after into the temporary directory.
  void Start(const std::string& command, int cols, int rows, const std::string& term) {
    std::string script = dir_ + "/run.sh";
    std::string body = "ulimit -c 0\nstty -g > '" + dir_ + "/before'\n" + command +
                       "\necho $? > '" + dir_ + "/status'\nstty -g > '" + dir_ +
                       "/after'\nsleep 60\n";
    FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(body.c_str(), f);
    std::fclose(f);
    Tmux("new-session -d -s smoke -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
         " \"env TERM=" + term + " LANG=C.UTF-8 bash '" + script + "'\"");
  }

  // Ends the tmux server of the last run and starts afresh on a server of its own (a server
  // being killed may still hold its socket for a moment).
  void NextRun() {
    Tmux("kill-server 2>/dev/null");
    socket_ = NewSocketName();
    Shell("rm -f '" + dir_ + "/status' '" + dir_ + "/before' '" + dir_ + "/after'");
  }

  std::string Pane(bool escapes = false) {
    return Tmux(std::string("capture-pane -p ") + (escapes ? "-e " : "") + "-t smoke");
  }

  // Waits (a few seconds at most) until the pane shows `text`.
  bool WaitFor(const std::string& text, bool escapes = false) {
    for (int i = 0; i < 100; ++i) {
      if (Pane(escapes).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  std::string File(const std::string& name) {
    for (int i = 0; i < 100; ++i) {
      std::string text = Shell("cat '" + dir_ + "/" + name + "' 2>/dev/null");
      if (!text.empty()) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
  }

  void Keys(const std::string& keys) {
    Tmux("send-keys -t smoke " + keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  std::string socket_, dir_;
};

const std::string kCheck = std::string(TORVEX_BINARY) + " --terminal-check";

TEST_F(TerminalSmoke, DrawsCodePage437AndMapsKeys) {
  Start(kCheck, 80, 25, "screen-256color");
  ASSERT_TRUE(WaitFor("TORVEX terminal check")) << Pane();
  // Box drawing and the graphic forms of the control codes come through as Unicode.
  std::string pane = Pane();
  EXPECT_NE(pane.find("╔═╦═╗"), std::string::npos) << pane;
  EXPECT_NE(pane.find("☺ ☻ ♥ ♦"), std::string::npos) << pane;
  EXPECT_NE(pane.find("└ ┴ ┬ ├ ─ ┼"), std::string::npos) << pane;

  // Function, cursor and editing keys give the extended codes; Enter 13, Backspace 8, and a
  // typed accented letter its code page 437 code.
  Keys("F1");
  Keys("F10");
  Keys("Up");
  Keys("PageDown");
  Keys("Home");
  Keys("End");
  Keys("DC");
  Keys("Enter");
  Keys("BSpace");
  Keys("é");
  EXPECT_TRUE(WaitFor("130 8 13 21248 20224 18176 20736 18432 17408 15104")) << Pane();

  // Esc answers at once and ends the page with the terminal as it was.
  Keys("Escape");
  EXPECT_EQ(File("status"), "0\n");
  EXPECT_EQ(File("after"), File("before"));
}

TEST_F(TerminalSmoke, SixteenColoursAndBlink) {
  Start(kCheck, 80, 25, "screen-256color");
  ASSERT_TRUE(WaitFor("TORVEX terminal check"));
  std::string pane = Pane(true);
  EXPECT_NE(pane.find("\x1b[93m 14"), std::string::npos) << "bright yellow as colour 11";
  EXPECT_NE(pane.find("\x1b[44m"), std::string::npos) << "blue background";
  EXPECT_NE(pane.find("\x1b[5m"), std::string::npos) << "blink";
  Keys("Escape");
  EXPECT_EQ(File("status"), "0\n");
}

TEST_F(TerminalSmoke, EightColourTerminalShowsBrightColoursBold) {
  Start(kCheck, 80, 25, "screen");
  ASSERT_TRUE(WaitFor("TORVEX terminal check"));
  std::string pane = Pane(true);
  EXPECT_NE(pane.find("\x1b[1m"), std::string::npos) << "bold for the bright colours";
  Keys("Escape");
  EXPECT_EQ(File("status"), "0\n");
}

TEST_F(TerminalSmoke, RefusesATerminalItCannotUse) {
  struct {
    int cols, rows;
    const char* term;
    const char* message;
  } cases[] = {
      {70, 20, "screen-256color", "TORVEX needs at least 80 columns"},
      {80, 24, "screen-256color", "one line short: make the window taller"},
      {80, 25, "dumb", "cannot place the cursor"},
      {80, 25, "no-such-terminal", "is unknown; set TERM"},
  };
  for (const auto& c : cases) {
    NextRun();
    Start(kCheck, c.cols, c.rows, c.term);
    EXPECT_EQ(File("status"), "1\n") << c.term;
    EXPECT_TRUE(WaitFor(c.message)) << c.term << ": " << Pane();
    EXPECT_EQ(File("after"), File("before")) << c.term;
  }
}

TEST_F(TerminalSmoke, AResizeBelow80x25AsksForMoreRoomThenRedraws) {
  Start(kCheck, 80, 25, "screen-256color");
  ASSERT_TRUE(WaitFor("TORVEX terminal check"));
  Tmux("resize-window -t smoke -x 60 -y 20");
  EXPECT_TRUE(WaitFor("Please enlarge the window.")) << Pane();
  Tmux("resize-window -t smoke -x 90 -y 30");
  EXPECT_TRUE(WaitFor("TORVEX terminal check")) << Pane();
  Keys("Escape");
  EXPECT_EQ(File("status"), "0\n");
}

TEST_F(TerminalSmoke, CtrlCRestoresTheTerminal) {
  // The pane's shell keeps running after the interrupt so that it can record the settings.
  Start("trap 'true' INT\n" + kCheck, 80, 25, "screen-256color");
  ASSERT_TRUE(WaitFor("TORVEX terminal check"));
  Keys("C-c");
  EXPECT_EQ(File("status"), "130\n");
  EXPECT_EQ(File("after"), File("before"));
}

}  // namespace

namespace {

TEST_F(TerminalSmoke, TerminationSignalsAndAbortsRestoreTheTerminal) {
  struct {
    const char* name;
    int status;
  } cases[] = {{"TERM", 143}, {"HUP", 129}, {"QUIT", 131}, {"ABRT", 134}};
  for (const auto& c : cases) {
    NextRun();
    Start(kCheck, 80, 25, "screen-256color");
    ASSERT_TRUE(WaitFor("TORVEX terminal check")) << c.name;
    std::string shell = Tmux("display -p -t smoke '#{pane_pid}'");
    std::string child = Shell("pgrep -P " + shell);
    ASSERT_FALSE(child.empty()) << c.name;
    Shell(std::string("kill -") + c.name + " " + child);
    EXPECT_EQ(File("status"), std::to_string(c.status) + "\n") << c.name;
    EXPECT_EQ(File("after"), File("before")) << c.name;
  }
}

}  // namespace

namespace {

// The program itself in a fresh workspace: the first question shows, and leaving through Esc
// (at the title, or at the exit question when the title has already gone) ends it with the
// terminal as it was.
TEST_F(TerminalSmoke, TheProgramStartsAndEndsCleanly) {
  std::string ws = dir_ + "/ws";
  ASSERT_EQ(
      std::system(("'" + std::string(TORVEX_BINARY) + "' --init '" + ws + "' >/dev/null").c_str()),
      0);
  Start("cd '" + ws + "' && '" + TORVEX_BINARY + "'", 80, 25, "screen-256color");
  ASSERT_TRUE(WaitFor("Do you wish to print the manual (Y/N)?")) << Pane();
  Keys("n");
  Keys("Enter");
  Keys("Escape");
  for (int i = 0; i < 100 && Shell("cat '" + dir_ + "/status' 2>/dev/null").empty(); ++i) {
    if (Pane().find("EXIT to DOS (Y/N) ?") != std::string::npos) Keys("y");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(File("status"), "0\n") << Pane();
  EXPECT_EQ(File("after"), File("before"));
}

}  // namespace
