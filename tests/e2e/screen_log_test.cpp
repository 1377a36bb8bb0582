// The screen log of a headless run is written screen by screen as the run goes: a run killed
// while it waits keeps every screen up to the last key it read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "session_support.h"

namespace e2e {
namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ScreenLog, AKilledRunKeepsItsLogUpToTheLastKey) {
  Workspace ws;
  const fs::path dir = ws.Path().parent_path();
  const std::string keys = (dir / "log.keys").string(), held = (dir / "held.txt").string(),
                    log = (dir / "log.txt").string(), printer = (dir / "log.prn").string();
  // Start-up and a new pump, up to the fluid selection: 8 keys, the run then holds.
  WriteFile(keys, "n<Enter><Space><Space><Space><Space>1<Enter>");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (chdir(ws.Path().c_str()) != 0) _exit(126);
    if (!freopen("/dev/null", "w", stderr)) _exit(126);
    execl(TORVEX_BINARY, "torvex", "--keys", keys.c_str(), "--hold", held.c_str(),
          "--screen-log", log.c_str(), "--printer", printer.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  for (int i = 0; i < 6000 && !fs::exists(held); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::string screen = ReadFile(held);
  kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_FALSE(screen.empty()) << "the run did not hold";

  // One screen before each of the 8 keys and the one the run holds at, which is the last.
  const std::string text = ReadFile(log);
  EXPECT_EQ(Count(text, "=== key "), 9);
  const std::string last = "=== key 9\n";
  ASSERT_NE(text.find(last), std::string::npos);
  EXPECT_EQ(text.substr(text.find(last) + last.size()), screen);
}

}  // namespace
}  // namespace e2e
