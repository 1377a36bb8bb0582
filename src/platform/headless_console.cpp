#include "platform/headless_console.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "base/files.h"
#include "platform/end_signals.h"

HeadlessConsole::HeadlessConsole(std::vector<KeyPress> k) : keys(std::move(k)) {}

void HeadlessConsole::LogScreen() {
  if (!logScreens) return;
  if (!screenLogFile) {
    screenLog += "=== key " + std::to_string(nextKey + 1) + "\n";
    screenLog += ScreenDump(screen);
    return;
  }
  const std::string text = "=== key " + std::to_string(nextKey + 1) + "\n" + ScreenDump(screen);
  // Flushed at once: the file holds every screen before the key is read.
  if (std::fwrite(text.data(), 1, text.size(), screenLogFile) != text.size() ||
      std::fflush(screenLogFile) != 0)
    screenLogFailed = true;
}

void HeadlessConsole::Hold() {
  // The screen appears under its name whole (written aside, then renamed), so that whoever
  // waits for it never reads half of it.
  const std::string aside = holdFile + ".part";
  WriteWholeFile(aside, ScreenDump(screen));
  std::rename(aside.c_str(), holdFile.c_str());
  for (;;) {
    EndOnPendingSignal();
    usleep(10000);
  }
}

KeyPress HeadlessConsole::WaitKey() {
  EndOnPendingSignal();
  LogScreen();
  if (nextKey >= keys.size()) {
    if (!holdFile.empty()) Hold();
    throw KeysExhausted{};
  }
  // A key takes a little time to type, so that the clock moves as it would.
  Sleep(0.05);
  return keys[nextKey++];
}

std::optional<KeyPress> HeadlessConsole::PollKey() {
  EndOnPendingSignal();
  if (nextKey >= keys.size()) return std::nullopt;
  // A poll that takes a key reads it as a wait would: the screen it was typed at is logged.
  // A poll that finds none logs nothing (the title animation polls many times).
  LogScreen();
  return keys[nextKey++];
}

void HeadlessConsole::Sleep(double seconds) {
  if (!(seconds > 0)) return;
  clock = std::fmod(clock + seconds, 86400.0);
}
