// Shared helpers of the screen tests: a fresh Program on a headless console fed from a key
// script, running in a temporary current directory (the scratch screen SCR.BSV is written
// there), and cell checks.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "../support/temp_dir.h"
#include "base/cp437.h"
#include "frame/main_flow.h"
#include "platform/headless_console.h"
#include "platform/key_script.h"
#include "program.h"

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    p.console = &console;
    SetScreenTexts(p);  // the panel labels and window titles of a run
  }

  // Replaces the keys still to come by those of a key script.
  void Keys(const std::string& script) {
    std::vector<KeyPress> keys;
    KeyScriptError err;
    ASSERT_TRUE(ParseKeyScript(script, keys, err)) << err.message;
    console.keys = keys;
    console.nextKey = 0;
  }

  TextScreen& S() { return console.screen; }
  // The characters of a row from a column, as UTF-8.
  std::string Text(int row, int col, int length) {
    return Utf8FromCp437(ScreenChars(S(), row, col, length));
  }
  uint8_t Attr(int row, int col) { return CellAt(S(), row, col).attr; }
  uint8_t Ch(int row, int col) { return CellAt(S(), row, col).ch; }

  // The current directory of the test, where the scratch screen is saved.
  TempDir dir_{"screen", true};
  HeadlessConsole console;
  Program p;
};
