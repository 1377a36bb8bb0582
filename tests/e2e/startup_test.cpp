// The torvex program from start-up to the main menu, run headless on the key scripts of
// tests/e2e/startup in a workspace made by `torvex --init`.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process number keeps apart the same test run from several builds at once.
    dir_ = fs::temp_directory_path() /
           (std::string("torvex_e2e_startup_") + info->name() + "_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    ASSERT_EQ(
        Shell(std::string("'") + TORVEX_BINARY + "' --init '" + dir_.string() + "' >/dev/null"), 0);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static int Shell(const std::string& command) {
    int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  // Runs the program in the workspace on a script of tests/e2e/startup; returns the exit
  // status and leaves the final screen in screen_ and the screen log in log_.
  int RunScript(const std::string& script) {
    std::string keys = std::string(TORVEX_SOURCE_DIR) + "/tests/e2e/startup/" + script;
    int status = Shell("cd '" + dir_.string() + "' && '" + TORVEX_BINARY + "' --keys '" + keys +
                       "' --screen screen.txt --screen-log log.txt --date 12-22-2026 2>stderr.txt");
    screen_ = ReadFile(dir_ / "screen.txt");
    log_ = ReadFile(dir_ / "log.txt");
    stderr_ = ReadFile(dir_ / "stderr.txt");
    return status;
  }

  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  void WriteConfig(const std::string& dataPath) {
    std::ofstream(dir_ / "TORVEX.CFG")
        << "\"test\",\"" << dataPath << "\",\"projects/\",\"OFF\",\"HEADING\"\n";
  }

  fs::path dir_;
  std::string screen_, log_, stderr_;
};

TEST_F(StartUp, NewPumpPassesTheStartScreensToTheBuilder) {
  EXPECT_EQ(RunScript("new_pump.keys"), 0) << stderr_;
  EXPECT_NE(log_.find("Do you wish to print the manual (Y/N)?"), std::string::npos);
  EXPECT_NE(log_.find("** Welcome to TORVEX **"), std::string::npos);
  EXPECT_NE(log_.find("** Welcome To TORVEX **"), std::string::npos);
  EXPECT_NE(log_.find("T O R V E X   M A I N    M E N U"), std::string::npos);
  EXPECT_EQ(Count(log_, "1. Enter New Pump"), 2);  // at the two keys of the choice
  EXPECT_NE(log_.find("** Building The Model **"), std::string::npos);
  EXPECT_NE(log_.find("pressurized   (Y/N)?"), std::string::npos);
  EXPECT_NE(log_.find("SUCTION LIQUID LEVEL ELEVATION"), std::string::npos);
  EXPECT_NE(log_.find("Initial System Direction"), std::string::npos);
  EXPECT_NE(log_.find("12 ft. of pipe"), std::string::npos);
  // Leaving through the exit question keeps the working files.
  EXPECT_EQ(ReadFile(dir_ / "NEWPUMP.Rec").substr(0, 4), "/12/");
  // The manual was not asked for: the printer got only the normal print code at the end.
  EXPECT_EQ(ReadFile(dir_ / "TORVEX.PRN"), "\x12");
  EXPECT_EQ(screen_.find_first_not_of(" \n"), std::string::npos);  // ends on a clear screen
}

TEST_F(StartUp, WrongDataPathBringsTheBoxBackAfterEveryKey) {
  fs::create_directories(dir_ / "empty");
  WriteConfig("empty/");
  EXPECT_EQ(RunScript("wrong_data_path.keys"), 0) << stderr_;
  EXPECT_GE(Count(log_, "PATH/FILE ERROR"), 4);  // Space, x, F2 and Esc each met the box
  EXPECT_EQ(Count(log_, "EXIT to DOS (Y/N) ?"), 1);
  EXPECT_EQ(screen_.find_first_not_of(" \n"), std::string::npos);  // cleared at the end
}

TEST_F(StartUp, EscDuringTheTitleEndsAtOnce) {
  EXPECT_EQ(RunScript("title_esc.keys"), 0) << stderr_;
  EXPECT_EQ(Count(log_, "EXIT to DOS"), 0);
  EXPECT_EQ(log_.find("Welcome"), std::string::npos);
}

TEST_F(StartUp, MainMenuRefusesAnythingButItsChoices) {
  EXPECT_EQ(RunScript("refused_menu.keys"), 0) << stderr_;
  // 3, Enter, 0, Enter, Enter, a, b, 1 and Enter: every key met the menu again.
  EXPECT_EQ(Count(log_, "1. Enter New Pump"), 9);
}

TEST_F(StartUp, MissingConfigurationIsAnErrorNoTrapHandles) {
  fs::remove(dir_ / "TORVEX.CFG");
  EXPECT_EQ(RunScript("new_pump.keys"), 1);
  EXPECT_NE(stderr_.find("TORVEX.CFG"), std::string::npos) << stderr_;
}

}  // namespace
