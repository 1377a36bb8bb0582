// Shared helpers of the frame tests: a ready workspace in a temporary directory that is the
// current directory during the test, and a headless Program driven by a key script.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/temp_dir.h"
#include "base/errors.h"
#include "frame/workspace.h"
#include "platform/headless_console.h"
#include "platform/key_script.h"
#include "platform/text_screen.h"
#include "program.h"

// A workspace written by `torvex --init` into a fresh temporary directory, made the current
// directory for the test and removed afterwards.
class TempWorkspace : public TempDir {
 public:
  TempWorkspace() : TempDir("frame", true) {
    std::string message;
    EXPECT_TRUE(WriteWorkspace(Path(), message)) << message;
  }

  // A configuration with the given data and project prefixes.
  void WriteConfig(const std::string& dataPath, const std::string& projectPath) const {
    Put("TORVEX.CFG",
        "\"test\"\n\"" + dataPath + "\"\n\"" + projectPath + "\"\n\"OFF\"\n\"TORVEX TEST\"\n");
  }
};

// The headless console that also keeps the screen as it stood at every key wait.
struct SnapshotConsole : HeadlessConsole {
  using HeadlessConsole::HeadlessConsole;
  std::vector<TextScreen> shots;
  KeyPress WaitKey() override {
    shots.push_back(screen);
    return HeadlessConsole::WaitKey();
  }
};

// A headless Program on a console fed by a key script. The configuration is set as the
// workspace's default one reads it.
struct HeadlessRun {
  std::unique_ptr<SnapshotConsole> console;
  std::unique_ptr<Program> program;

  explicit HeadlessRun(const std::string& script = "") {
    std::vector<KeyPress> keys;
    KeyScriptError error;
    EXPECT_TRUE(ParseKeyScript(script, keys, error)) << error.message;
    console = std::make_unique<SnapshotConsole>(std::move(keys));
    console->printer.path = "TORVEX.PRN";
    program = std::make_unique<Program>();
    program->console = console.get();
    program->config.dataPath = "data/";
    program->config.projectPath = "projects/";
  }
  ~HeadlessRun() { ClosePrinter(console->printer); }

  Program& p() { return *program; }
  TextScreen& screen() { return console->screen; }
  bool AllKeysUsed() const { return console->nextKey == console->keys.size(); }

  // Runs `step`; returns the exit status of a ProgramEnd, -3 when the keys ran out, -1 when
  // the step returned.
  template <typename Step>
  int Run(Step&& step) {
    try {
      step(*program);
    } catch (const ProgramEnd& end) {
      return end.status;
    } catch (const KeysExhausted&) {
      return -3;
    }
    return -1;
  }
};

// The characters of a row between two columns with the blanks at both ends removed.
inline std::string RowText(const TextScreen& s, int row, int from = 1, int to = kScreenCols) {
  std::string t = ScreenChars(s, row, from, to - from + 1);
  for (char& c : t)
    if (c == '\0') c = ' ';
  size_t b = t.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return t.substr(b, t.find_last_not_of(' ') - b + 1);
}
