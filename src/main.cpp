// Command line: the interactive program, a headless run of a key script, a new workspace, the
// terminal check page, or one of the commands of the verb table (`torvex VERB ...`, src/cli).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/files.h"
#include "base/heap.h"
#include "cli/cli.h"
#include "frame/config_file.h"
#include "frame/main_flow.h"
#include "frame/workspace.h"
#include "output/document_settings.h"
#include "platform/date_text.h"
#include "platform/end_signals.h"
#include "platform/headless_console.h"
#include "platform/key_script.h"
#include "platform/terminal_check.h"
#include "platform/terminal_console.h"
#include "program.h"

namespace {

const char kVersion[] = "TORVEX 1.40";

// Printed by --help to stdout and by UsageError to stderr. The exit statuses listed at its end are
// produced in Run and main, so a change there has to be matched here.
const char kUsage[] =
    "Usage:\n"
    "  torvex                       the interactive program, in the current directory\n"
    "                               (a terminal of at least 80 x 25)\n"
    "  torvex --init DIR            write a ready workspace into DIR\n"
    "  torvex --keys FILE [--screen OUT] [--screen-log LOG] [--printer PRN]\n"
    "                               run headless: keys from FILE, virtual time; OUT gets the\n"
    "                               final screen, LOG the screen before every key read, PRN\n"
    "                               the printer bytes (default TORVEX.PRN)\n"
    "  torvex --keys FILE --hold SCREEN ...\n"
    "                               when the key script runs out, write the screen to SCREEN\n"
    "                               and wait for a signal instead of ending\n"
    "  torvex --printer PRN         the interactive program, printing into PRN\n"
    "  --date MM-DD-YYYY            with either run: the date the reports print (default\n"
    "                               today's)\n"
    "  --pdf FILE                   with either run: the report document also to FILE (it\n"
    "                               always goes to <pump>.PDF in the pump's project)\n"
    "  --no-pdf                     with either run: the printer stream only, no document\n"
    "  --paper letter|a4            the report document's paper (default letter)\n"
    "  --units us|si                the units of its data sheet (default us)\n"
    "  torvex --terminal-check      show the characters, colours and key codes of this\n"
    "                               terminal (Esc ends it; with --keys, headless)\n"
    "  torvex --help | --version\n"
    "  torvex VERB [ARGS...]        one of the commands below\n"
    "\n"
    "Key script: every character is one key; line ends are ignored; a line starting with #\n"
    "is a comment; <Enter> <Esc> <BS> <Tab> <Del> <Ins> <Up> <Down> <Left> <Right> <PgUp>\n"
    "<PgDn> <Home> <End> <F1>..<F10> <Space> <lt> are named keys, <Name*N> repeats one.\n"
    "\n"
    "Exit status: 0 normal end, 1 an error no trap handles (or a missing configuration),\n"
    "2 a bad command line or key script, 3 the key script ran out, 4 a command that ran on\n"
    "several pumps and failed on some of them.\n";

// The usage with the commands of the verb table.
std::string FullUsage() {
  return std::string(kUsage) + "\n" + CliCommandsHelp();
}

// The defaults stand for a normal end: status 0 and nothing to print.
struct Outcome {
  int status = 0;
  std::string message;  // printed once the terminal is restored
};

// Runs the program on a console.
Outcome Run(Console& console, const DocumentSettings& document) {
  // The program lives on the heap and is destroyed when Run returns. It keeps a bare pointer to
  // the console, which the caller owns and therefore has to keep alive for the whole call.
  auto program = std::make_unique<Program>();
  program->console = &console;
  program->document = document;
  Outcome out;
  try {
    // A plain return leaves the Outcome at its defaults. Handlers are tried in order, so the
    // specific types stand ahead of std::exception, which would otherwise take whichever of them
    // derives from it.
    RunTorvex(*program);
  } catch (const ProgramEnd& end) {
    out.status = end.status;
    out.message = end.message;
  } catch (const KeysExhausted&) {
    out.status = 3;
    out.message = "torvex: the key script ran out before the program ended";
  } catch (const TrapError& e) {
    out.status = 1;
    out.message = std::string("torvex: ") + e.what() + " (error " + std::to_string(e.code) + ")";
  } catch (const std::exception& e) {
    out.status = 1;
    out.message = std::string("torvex: ") + e.what();
  }
  // Placed after the handlers so that the printer is closed after a normal end and after a caught
  // error alike.
  ClosePrinter(console.printer);
  return out;
}

// The configuration is read before any console starts, so that a workspace without one is
// told plainly, with the way to make one.
bool CheckConfiguration(std::string& message) {
  // Filled just to find out whether the file can be read; the values are dropped on return.
  Config config;
  try {
    ReadConfiguration(config);
    return true;
  } catch (const TrapError& e) {
    message = "torvex: cannot read the configuration TORVEX.CFG: " + ErrorCodeText(e.code);
    if (e.code == ErrorCode::kInputPastEnd) {
      // The file opened but ended before all the fields were read, so the message lists what it
      // has to hold.
      message +=
          " (it must hold five fields: a comment, the data prefix, the project prefix, "
          "ON or OFF, the report heading).";
    } else if (e.code == ErrorCode::kFileNotFound) {
      message +=
          ". TORVEX starts in a workspace that holds it: run 'torvex --init DIR' to make "
          "one, then start torvex in DIR.";
    } else {
      message += ".";
    }
    return false;
  }
}

[[noreturn]] void UsageError(const std::string& what) {
  // std::exit does not unwind main, so its local objects are not destroyed. The calls all come
  // before a console is created, so there is no terminal to restore at this point.
  std::fprintf(stderr, "torvex: %s\n%s", what.c_str(), FullUsage().c_str());
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  PrepareHeap();
  // `torvex VERB ...`: a first argument that is no option names a command.
  if (argc > 1 && argv[1][0] != '-' && argv[1][0] != '\0') {
    // An empty first argument does not get here: it falls through to the option loop and is
    // refused there as an unknown argument.
    const std::string name = argv[1];
    if (!FindCliVerb(name)) {
      std::string near = SuggestCliVerb(name);
      std::string what = "unknown command '" + name + "'";
      if (!near.empty()) what += "; did you mean '" + near + "'?";
      UsageError(what);
    }
    CliStreams io{std::cout, std::cerr};
    // The verb gets the arguments after its own name; `torvex VERB` alone passes an empty vector.
    int status = RunCliVerb(name, std::vector<std::string>(argv + 2, argv + argc), io);
    std::cout.flush();
    return status;
  }

  std::string keysFile, screenOut, screenLog, printerOut, initDir, date, holdFile;
  bool init = false, keys = false, terminalCheck = false;
  DocumentSettings document;
  bool noPdf = false;
  // Arguments are handled from left to right, and a repeated option overwrites its earlier value.
  // --help and --version act as soon as they are met: `--help --bogus` prints the help and returns
  // 0, while `--bogus --help` ends with status 2.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves the loop index past it. An empty value is refused, so
    // further down an empty string means that the option was not given. A value that starts with a
    // dash is accepted: `--keys --screen` names a key script called "--screen".
    auto value = [&](std::string& into) {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) UsageError(a + " needs a value");
      into = argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::printf("%s: sizes the pump of a process piping system.\n\n%s", kVersion,
                  FullUsage().c_str());
      return 0;
    } else if (a == "--version") {
      std::puts(kVersion);
      return 0;
    } else if (a == "--keys") {
      value(keysFile);
      keys = true;
    } else if (a == "--screen") {
      value(screenOut);
    } else if (a == "--screen-log") {
      value(screenLog);
    } else if (a == "--hold") {
      value(holdFile);
    } else if (a == "--printer") {
      value(printerOut);
    } else if (a == "--date") {
      value(date);
      // Checked here, so the date later handed to a console is either empty or one that IsDateText
      // accepted.
      if (!IsDateText(date))
        UsageError("--date takes a real date written MM-DD-YYYY, not '" + date + "'");
    } else if (a == "--pdf") {
      value(document.pdfPath);
    } else if (a == "--no-pdf") {
      document.pumpCopy = false;
      // Remembered apart from the document settings so that the clash with --pdf is found after
      // the loop, whichever of the two came first.
      noPdf = true;
    } else if (a == "--paper") {
      std::string paper;
      value(paper);
      if (!ParsePaper(paper, document.paper))
        UsageError("--paper takes letter or a4, not '" + paper + "'");
    } else if (a == "--units") {
      std::string units;
      value(units);
      if (!ParseUnits(units, document.units))
        UsageError("--units takes us or si, not '" + units + "'");
    } else if (a == "--init") {
      value(initDir);
      init = true;
    } else if (a == "--terminal-check") {
      terminalCheck = true;
    } else {
      UsageError("unknown argument '" + a + "'");
    }
  }
  // Combinations are checked after the whole line is read, so the order of the options does not
  // matter.
  if (init && (keys || terminalCheck || !date.empty())) UsageError("--init goes alone");
  if (noPdf && !document.pdfPath.empty()) UsageError("--no-pdf and --pdf exclude each other");
  if (!keys && (!screenOut.empty() || !screenLog.empty() || !holdFile.empty())) {
    UsageError("--screen, --screen-log and --hold go with --keys");
  }

  if (init) {
    std::string message;
    bool ok = WriteWorkspace(initDir, message);
    std::fprintf(ok ? stdout : stderr, "%s\n", message.c_str());
    return ok ? 0 : 1;
  }

  if (keys) {
    std::string script;
    try {
      // A script that cannot be read ends with status 2, the same as one that does not parse.
      script = ReadWholeFile(keysFile);
    } catch (const TrapError& e) {
      std::fprintf(stderr, "torvex: cannot read the key script %s: %s\n", keysFile.c_str(),
                   ErrorCodeText(e.code).c_str());
      return 2;
    }
    std::vector<KeyPress> keyPresses;
    KeyScriptError error;
    // The whole script is parsed before the console exists, so a mistake on its last line still
    // ends the run before any key is played or any output file is opened.
    if (!ParseKeyScript(script, keyPresses, error)) {
      std::fprintf(stderr, "torvex: %s: line %d, column %d: %s\n", keysFile.c_str(), error.line,
                   error.column, error.message.c_str());
      return 2;
    }
    HeadlessConsole console(std::move(keyPresses));
    console.logScreens = !screenLog.empty();
    // The log is written screen by screen while the run goes on.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> logFile(nullptr, std::fclose);
    if (!screenLog.empty()) {
      // Opened before the run, so a log that cannot be created stops everything with status 1. An
      // existing file is emptied.
      logFile.reset(std::fopen(screenLog.c_str(), "wb"));
      if (!logFile) {
        std::fprintf(stderr, "torvex: cannot write the screen log %s: %s\n", screenLog.c_str(),
                     std::strerror(errno));
        return 1;
      }
      // The console borrows the handle while logFile keeps owning it, so the file has to stay open
      // until the run is over.
      console.screenLogFile = logFile.get();
    }
    console.holdFile = holdFile;
    CatchEndSignals();
    console.pinnedDate = date;
    if (!printerOut.empty()) console.printer.path = printerOut;
    Outcome outcome;
    // The terminal check comes ahead of the configuration test and so works outside a workspace.
    if (terminalCheck) {
      try {
        RunTerminalCheck(console);
      } catch (const KeysExhausted&) {
        outcome.status = 3;
      } catch (const ProgramEnd& end) {
        outcome.status = end.status;  // a signal
      }
    } else if (!CheckConfiguration(outcome.message)) {
      outcome.status = 1;
    } else {
      outcome = Run(console, document);
    }
    // A failed dump or log replaces the status of the run: a script that ran out (3) with an
    // unwritable dump ends with 1.
    int status = outcome.status;
    try {
      // Written whatever the outcome, so a run that ended in an error still leaves its last
      // screen.
      if (!screenOut.empty()) WriteWholeFile(screenOut, ScreenDump(console.screen));
    } catch (const TrapError& e) {
      std::fprintf(stderr, "torvex: cannot write the screen dump: %s\n", e.what());
      status = 1;
    }
    // fclose is tested because buffered output may fail only when it is flushed. release() gives
    // up ownership first, so the file is not closed twice; if a write had already failed,
    // release() is skipped and logFile closes the file itself.
    if (logFile && (console.screenLogFailed || std::fclose(logFile.release()) != 0)) {
      std::fprintf(stderr, "torvex: cannot write the screen log %s\n", screenLog.c_str());
      status = 1;
    }
    if (!outcome.message.empty()) std::fprintf(stderr, "%s\n", outcome.message.c_str());
    // Comes after the dump, the log and the message, because a process that dies of a signal runs
    // nothing further. With no signal pending, the status is returned.
    DieOfPendingSignal();
    return status;
  }

  std::string message;
  if (!terminalCheck && !CheckConfiguration(message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  // A null result means that no console could be started; the reason is then in message.
  std::unique_ptr<Console> console = MakeTerminalConsole(message);
  if (!console) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  if (terminalCheck) {
    int status = 0;
    try {
      RunTerminalCheck(*console);
    } catch (const ProgramEnd& end) {
      status = end.status;  // ended by a signal
    }
    // Destroyed explicitly, since dying of a signal would skip the destructor and leave the
    // terminal unrestored.
    console.reset();
    DieOfPendingSignal();
    return status;
  }
  if (!printerOut.empty()) console->printer.path = printerOut;
  console->pinnedDate = date;
  Outcome outcome = Run(*console, document);
  console.reset();  // restores the terminal before anything more is printed
  if (!outcome.message.empty()) std::fprintf(stderr, "%s\n", outcome.message.c_str());
  // Ended by a signal: the program dies of it, as the caller of a killed program expects.
  DieOfPendingSignal();
  return outcome.status;
}
