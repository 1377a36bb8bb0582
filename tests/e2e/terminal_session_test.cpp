// The interactive program in a real terminal: torvex runs in a tmux pane of a tmux server of
// its own (its own socket), in a fresh workspace; the keys are typed with send-keys and the
// pane is read back with capture-pane. The engineer goes through the start-up, builds a short
// model (pipe, a gate valve, the pump, the branch end), browses it, and leaves through the exit
// question. Skipped, with a message, where tmux is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "session_support.h"

namespace {

using namespace e2e;

std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    pclose(pipe);
  }
  return out;
}

class TerminalSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Shell("command -v tmux >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "tmux is not installed: the real-terminal session is not run";
    }
    socket_ = "torvex-e2e-" + std::to_string(getpid());
  }
  void TearDown() override {
    if (!socket_.empty()) Tmux("kill-server 2>/dev/null");
  }

  std::string Tmux(const std::string& args) {
    return Capture("tmux -f /dev/null -L '" + socket_ + "' " + args);
  }

  // Starts the program in the workspace in a detached 80x25 pane; the pane's shell records
  // the exit status and the terminal settings before and after.
  void Start() {
    const std::string dir = ws_.Path().parent_path().string();
    const std::string body = "ulimit -c 0\nstty -g > '" + dir + "/before'\ncd '" +
                             ws_.Path().string() + "' && '" + TORVEX_BINARY + "'\necho $? > '" +
                             dir + "/status'\nstty -g > '" + dir + "/after'\nsleep 60\n";
    WriteFile(dir + "/run.sh", body);
    Tmux("new-session -d -s torvex -x 80 -y 25 \"env TERM=screen-256color LANG=C.UTF-8 bash '" +
         dir + "/run.sh'\"");
  }

  std::string Pane() { return Tmux("capture-pane -p -t torvex"); }

  // Waits (up to 15 seconds: the program's own pauses are real here) until the pane shows
  // `text`.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 300; ++i) {
      if (Pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Types the keys (tmux key names or literal text, one send-keys argument each).
  void Type(std::initializer_list<std::string> keys) {
    for (const std::string& k : keys) {
      Tmux("send-keys -t torvex " + k);
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
  }

  // Waits for `text`, then types the keys; a missing text fails the step with the pane.
  void Step(const std::string& text, std::initializer_list<std::string> keys) {
    ASSERT_TRUE(WaitFor(text)) << "waiting for \"" << text << "\":\n" << Pane();
    Type(keys);
  }

  // From the manual question to the builder: a new pump, specification 1, water, no suction
  // pressure, levels 10 ft and 2 ft; node 1: 500 gpm at 60 F in 6 inch pipe at elevation 0,
  // eastward.
  void ToTheBuilder() {
    Step("Do you wish to print the manual (Y/N)?", {"n", "Enter"});
    Type({"Space"});  // the title
    Step("** Welcome to TORVEX **", {"Space"});
    Step("** Welcome To TORVEX **", {"Space"});
    Step("I M P O R T A N T", {"Space"});
    Step("1. Enter New Pump", {"1", "Enter"});
    Step("Specification Selection", {"1", "Enter"});
    Step("Is this the correct specification", {"y", "Enter"});
    Step("Fluid Selection", {"1", "Enter"});
    Step("** Building The Model **", {"Space"});
    Step("pressurized   (Y/N)?", {"n", "Enter"});
    Step("SUCTION LIQUID LEVEL ELEVATION",
         {"10", "Enter", "Enter", "Enter", "2", "Enter", "Enter", "Enter"});
    Step("Is this correct (Y/N)?", {"y", "Enter"});
    // Node 1: 500 gpm of water at 60 F in 6 inch pipe at elevation 0, eastward.
    Step("Flow Rate", {"500", "Enter", "60", "Enter", "6", "Enter", "0", "Enter", "Enter", "Enter"});
    Step("Initial System Direction", {"e", "Enter"});
  }

  std::string File(const std::string& name) {
    const fs::path path = ws_.Path().parent_path() / name;
    for (int i = 0; i < 300; ++i) {
      const std::string text = ReadFile(path);
      if (!text.empty()) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
  }

  Workspace ws_;
  std::string socket_;
};

TEST_F(TerminalSession, StartUpAShortModelBrowsingAndTheExitQuestion) {
  Start();
  ToTheBuilder();
  // 12 ft of pipe, a gate valve, the pump leaving east.
  Step("Moody Zone", {"12", "Enter", "G", "Enter", "M", "Enter"});
  Step("Pump", {"E", "Enter"});
  // The discharge: 6 inch at elevation 0, 20 ft of pipe, the branch end at 0 PSIG, 5 ft.
  Step("Now enter data for next segment", {"6", "Enter", "0", "Enter", "Enter", "Enter"});
  Step("Node   3 to Node   4", {"20", "Enter", "E", "Enter"});
  Step("Enter the BRANCH END PRESSURE", {"0", "Enter"});
  Step("EOB LIQUID LEVEL ELEVATION", {"5", "Enter", "Enter", "Enter", "y", "Enter"});

  // The whole model stands in the listing; the cursor is back on its first line.
  ASSERT_TRUE(WaitFor("End of Branch")) << Pane();
  const std::string listing = Pane();
  EXPECT_NE(listing.find("1 ►  12 ft. of pipe"), std::string::npos) << listing;
  EXPECT_NE(listing.find("Gate Valve"), std::string::npos) << listing;
  EXPECT_NE(listing.find("2 ►  Pump"), std::string::npos) << listing;
  EXPECT_NE(listing.find("20 ft. of pipe"), std::string::npos) << listing;
  EXPECT_NE(listing.find("500 GPM"), std::string::npos) << listing;

  // Browsing: down to the 20 ft pipe of segment 3, whose nodes the heading names.
  Type({"Down", "Down", "Down"});
  EXPECT_TRUE(WaitFor("Node   3 to Node   4")) << Pane();
  Type({"Home"});
  EXPECT_TRUE(WaitFor("Node   1 to Node   2")) << Pane();

  // Leaving: the exit question, then the closing screen and the terminal as it was.
  Type({"Escape"});
  Step("EXIT to DOS (Y/N) ?", {"y"});
  EXPECT_EQ(File("status"), "0\n") << Pane();
  EXPECT_EQ(File("after"), File("before"));

  // Ending through the exit question keeps the working files: the model is on disk.
  const std::vector<SegmentRecord> segments = ReadSegments(FindFile(ws_.Path(), "NEWPUMP.REC"));
  ASSERT_EQ(segments.size(), 4u);
  EXPECT_EQ(TrimmedText(segments[0].description), "/12/G/");
  EXPECT_EQ(TrimmedText(segments[1].description), "/Me/");
  EXPECT_EQ(TrimmedText(segments[2].description), "/20/");
  EXPECT_EQ(TrimmedText(segments[3].description), "/E/");
  EXPECT_EQ(ReadLines(FindFile(ws_.Path(), "NEWPUMP.DAT")), std::vector<std::string>{"|1|2|3|4|"});
}

}  // namespace

namespace {

using namespace e2e;

class TerminalHangUp : public TerminalSession {};

// The terminal closed while building (SIGHUP): the program ends at its key wait with the
// terminal restored, dies of the signal, and leaves the working files complete with the run
// file beside them, so that the next start offers to recover the model.
TEST_F(TerminalHangUp, EndsWithTheTerminalRestoredAndTheWorkingFilesComplete) {
  Start();
  ToTheBuilder();
  Step("Moody Zone", {"12", "Enter", "G", "Enter"});
  // The builder waits for the next key once the gate valve is in the segment file.
  for (int i = 0; i < 300; ++i) {
    if (ReadFile(FindFile(ws_.Path(), "NEWPUMP.REC")).rfind("/12/G/", 0) == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));

  const std::string shell = Tmux("display -p -t torvex '#{pane_pid}'");
  const std::string program = Capture("pgrep -P " + shell);
  ASSERT_FALSE(program.empty());
  Shell("kill -HUP " + program);
  EXPECT_EQ(File("status"), "129\n") << Pane();
  EXPECT_EQ(File("after"), File("before"));

  const std::vector<SegmentRecord> segments = ReadSegments(FindFile(ws_.Path(), "NEWPUMP.REC"));
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(TrimmedText(segments[0].description), "/12/G/");
  EXPECT_NE(ReadFile(FindFile(ws_.Path(), "NEWPUMP.RUN")).find("|1|"), std::string::npos);
}

}  // namespace
