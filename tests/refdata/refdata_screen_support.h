// A headless run of one screen of this module: a fresh Program on a headless console whose
// key script the test gives, with the current directory and the data prefix in a temporary
// directory that holds the supplied files of a workspace (reference data and screen images).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/workspace.h"
#include "frame/main_flow.h"
#include "platform/headless_console.h"
#include "platform/key_script.h"
#include "platform/text_screen.h"
#include "program.h"

class ScreenRun {
 public:
  ScreenRun() {
    WriteSuppliedFiles(dir);
    p = std::make_unique<Program>();
    p->console = &console;
    p->config.dataPath = dir.Path();
    SetScreenTexts(*p);
  }
  // Sets the keys still to come.
  void Keys(const std::string& script) {
    KeyScriptError error;
    console.keys.clear();
    console.nextKey = 0;
    ASSERT_TRUE(ParseKeyScript(script, console.keys, error)) << error.message;
  }
  // Runs a step; true when it ended before the keys ran out.
  template <typename Step>
  bool Run(Step&& step) {
    try {
      step(*p);
    } catch (const KeysExhausted&) {
      return false;
    }
    return true;
  }
  bool AllKeysUsed() const { return console.nextKey == console.keys.size(); }

  std::string Chars(int row, int col, int length) const {
    return ScreenChars(console.screen, row, col, length);
  }
  std::string Row(int row) const { return ScreenRowUtf8(console.screen, row); }
  const Cell& At(int row, int col) const { return CellAt(console.screen, row, col); }
  bool Played(const std::string& notes) const {
    for (const std::string& t : console.tones)
      if (t == notes) return true;
    return false;
  }

  // First of the members, so that it is made (and entered) before the others and goes last.
  TempDir dir{"refdata", true};
  HeadlessConsole console;
  std::unique_ptr<Program> p;
};
