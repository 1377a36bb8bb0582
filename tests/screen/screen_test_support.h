// Shared helpers of the screen tests: a fresh Program on a headless console fed from a key
// script, running in a temporary current directory (the scratch screen SCR.BSV is written
// there), and cell checks.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/cp437.h"
#include "platform/headless_console.h"
#include "platform/key_script.h"
#include "program.h"

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    // The process number keeps runs of the same test in other build trees apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("torvex_screen_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    p.console = &console;
    p.screen.panelLabels = {"",
                            "Fluid     :  ",
                            "Flow Rate :",
                            " ",
                            "Temperature - F  :",
                            "Specific Gravity :",
                            "Viscosity        :",
                            "Vapor Pressure   :",
                            " ",
                            "Pipe Spec  :",
                            "Nom Size   :",
                            " ",
                            "New Node El:         ft    in   /16"};
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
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

  HeadlessConsole console;
  Program p;

 private:
  std::filesystem::path dir_, old_;
};
