// A headless run of one screen of this module: a fresh Program on a headless console whose
// key script the test gives, with the current directory and the data prefix in a temporary
// directory that holds the supplied files of a workspace (reference data and screen images).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/embedded.h"
#include "platform/headless_console.h"
#include "platform/key_script.h"
#include "platform/text_screen.h"
#include "program.h"
#include "refdata_test_support.h"

class ScreenRun {
 public:
  ScreenRun() : oldDir_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir.Prefix());
    for (const EmbeddedFile& f : EmbeddedFiles())
      dir.Write(f.name, std::string(reinterpret_cast<const char*>(f.bytes), f.size));
    p = std::make_unique<Program>();
    p->console = &console;
    p->config.dataPath = dir.Prefix();
    p->screen.panelLabels = {"",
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
    p->screen.screenTitles[1] = "Fluid Selection";
    p->screen.screenTitles[2] = "Stock Selection";
    p->screen.screenTitles[3] = "Specification Selection";
    p->screen.screenTitles[4] = "Enter Your Selection :";
  }
  ~ScreenRun() { std::filesystem::current_path(oldDir_); }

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

  TempDataDir dir;
  HeadlessConsole console;
  std::unique_ptr<Program> p;

 private:
  std::filesystem::path oldDir_;
};
