// Command line: the interactive program, a headless run of a key script, or a new workspace.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/errors.h"
#include "base/files.h"
#include "frame/main_flow.h"
#include "frame/workspace.h"
#include "platform/headless_console.h"
#include "platform/key_script.h"
#include "platform/terminal_console.h"
#include "program.h"

namespace {

const char kUsage[] =
    "Usage:\n"
    "  torvex                       the interactive program, in the current directory\n"
    "  torvex --init DIR            write a ready workspace into DIR\n"
    "  torvex --keys FILE [--screen OUT] [--screen-log LOG] [--printer PRN]\n"
    "                               run headless: keys from FILE, virtual time; OUT gets the\n"
    "                               final screen, LOG the screen before every key read, PRN\n"
    "                               the printer bytes (default TORVEX.PRN)\n"
    "  torvex --help | --version\n"
    "Exit status: 0 normal end, 1 error no trap handles, 2 bad command line or key script,\n"
    "3 the key script ran out.\n";

// Runs the program on a console; returns the exit status.
int Run(Console& console) {
  auto program = std::make_unique<Program>();
  program->console = &console;
  int status = 0;
  try {
    RunTorvex(*program);
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const KeysExhausted&) {
    status = 3;
  } catch (const TrapError& e) {
    std::fprintf(stderr, "torvex: %s\n", e.what());
    status = 1;
  }
  ClosePrinter(console.printer);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::string keysFile, screenOut, screenLog, printerOut, initDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "torvex: %s needs a value\n%s", a.c_str(), kUsage);
        std::exit(2);
      }
      into = argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::fputs("TORVEX 1.40: sizes the pump of a process piping system.\n\n", stdout);
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--version") {
      std::puts("TORVEX 1.40");
      return 0;
    } else if (a == "--keys") {
      value(keysFile);
    } else if (a == "--screen") {
      value(screenOut);
    } else if (a == "--screen-log") {
      value(screenLog);
    } else if (a == "--printer") {
      value(printerOut);
    } else if (a == "--init") {
      value(initDir);
    } else {
      std::fprintf(stderr, "torvex: unknown argument '%s'\n%s", a.c_str(), kUsage);
      return 2;
    }
  }

  if (!initDir.empty()) {
    std::string message;
    bool ok = WriteWorkspace(initDir, message);
    std::fprintf(ok ? stdout : stderr, "%s\n", message.c_str());
    return ok ? 0 : 1;
  }

  if (!keysFile.empty()) {
    std::string script;
    try {
      script = ReadWholeFile(keysFile);
    } catch (const TrapError& e) {
      std::fprintf(stderr, "torvex: cannot read key script: %s\n", e.what());
      return 2;
    }
    std::vector<KeyPress> keys;
    KeyScriptError error;
    if (!ParseKeyScript(script, keys, error)) {
      std::fprintf(stderr, "torvex: %s:%d:%d: %s\n", keysFile.c_str(), error.line, error.column,
                   error.message.c_str());
      return 2;
    }
    HeadlessConsole console(std::move(keys));
    console.logScreens = !screenLog.empty();
    if (!printerOut.empty()) console.printer.path = printerOut;
    int status = Run(console);
    try {
      if (!screenOut.empty()) WriteWholeFile(screenOut, ScreenDump(console.screen));
      if (!screenLog.empty()) WriteWholeFile(screenLog, console.screenLog);
    } catch (const TrapError& e) {
      std::fprintf(stderr, "torvex: %s\n", e.what());
      return 1;
    }
    return status;
  }

  if (!screenOut.empty() || !screenLog.empty()) {
    std::fprintf(stderr, "torvex: --screen and --screen-log go with --keys\n");
    return 2;
  }
  std::string message;
  std::unique_ptr<Console> console = MakeTerminalConsole(message);
  if (!console) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  if (!printerOut.empty()) console->printer.path = printerOut;
  int status = Run(*console);
  console.reset();  // restores the terminal before anything more is printed
  return status;
}
