// The headless backend: keys from a key script, a virtual clock that a pause moves on, the
// screen logged before every key read, tones recorded. When the script runs out the run ends
// with exit status 3, or waits for a signal (holdFile).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "platform/console.h"

class HeadlessConsole : public Console {
 public:
  explicit HeadlessConsole(std::vector<KeyPress> keys = {});

  std::vector<KeyPress> keys;
  size_t nextKey = 0;
  double clock = 9 * 3600.0;       // virtual time of day, seconds
  std::vector<std::string> tones;  // every note string played, "BEEP" for a beep
  std::string screenLog;           // "=== key N" and the screen before every key read
  bool logScreens = false;
  // When set (with logScreens), each screen of the log goes to this file as it comes, instead of
  // screenLog: the memory of a long run stays small, and a run that is killed leaves its log up
  // to the last key read. screenLogFailed tells of a write that did not reach the file.
  std::FILE* screenLogFile = nullptr;
  bool screenLogFailed = false;
  // When set, a script that runs out does not end the run: the screen is written to this file
  // and the run waits for a signal (SIGTERM, SIGHUP, Ctrl-C end it as at a key wait; SIGKILL
  // kills it), as an engineer who stops typing would. Tests of signals and crashes use it.
  std::string holdFile;

  void Present() override {}
  KeyPress WaitKey() override;
  std::optional<KeyPress> PollKey() override;
  double TimeOfDay() override { return clock; }
  void Sleep(double seconds) override;
  void PlayNotes(std::string_view notes) override { tones.emplace_back(notes); }
  void Beep() override { tones.emplace_back("BEEP"); }
  bool IsHeadless() const override { return true; }

 private:
  // With logScreens: "=== key N" (N the number of the key about to be read, from 1) and the
  // screen.
  void LogScreen();
  // The script has run out and holdFile is set: writes the screen there and waits.
  [[noreturn]] void Hold();
};

// Thrown by the headless backend when the key script has run out.
struct KeysExhausted {};
