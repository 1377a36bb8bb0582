// The services the program needs of its machine, behind one interface with two backends:
// the terminal (ncursesw) and the headless runner of key scripts with virtual time.
// The text screen is always the buffer `screen`; a backend shows it at every key wait.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_text.h"
#include "platform/printer.h"
#include "platform/text_screen.h"

// One key as the keyboard gives it: a character, or code 0 and the scan code of an
// extended key (function and cursor keys).
struct KeyPress {
  uint8_t ch = 0;
  uint8_t scan = 0;
};

// Scan codes of the extended keys the program uses.
namespace Scan {
constexpr uint8_t kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F, kF6 = 0x40,
                  kF7 = 0x41, kF8 = 0x42, kF9 = 0x43, kF10 = 0x44;
constexpr uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D, kEnd = 0x4F,
                  kDown = 0x50, kPgDn = 0x51, kIns = 0x52, kDel = 0x53;
}  // namespace Scan

class Console {
 public:
  virtual ~Console() = default;

  TextScreen screen;
  Printer printer;
  // The date the reports print when it is pinned (--date), MM-DD-YYYY; empty: today's.
  std::string pinnedDate;

  // Shows the screen buffer (the terminal draws it; headless does nothing).
  virtual void Present() = 0;
  // Waits for one key; the screen is shown first.
  virtual KeyPress WaitKey() = 0;
  // A key when one is waiting, without waiting.
  virtual std::optional<KeyPress> PollKey() = 0;
  // Time of day in seconds since midnight, with fractions.
  virtual double TimeOfDay() = 0;
  // Lets `seconds` pass (headless: the virtual clock moves on).
  virtual void Sleep(double seconds) = 0;
  // Plays a note string of the tone notation; Beep sounds the bell.
  virtual void PlayNotes(std::string_view notes) = 0;
  virtual void Beep() = 0;
  // The date as month-day-year text, "12-22-2026": the pinned one, or today's.
  virtual std::string DateText() { return pinnedDate.empty() ? TodayDateText() : pinnedDate; }
  // True for the headless runner: typed-out text is printed at once.
  virtual bool IsHeadless() const = 0;
};
