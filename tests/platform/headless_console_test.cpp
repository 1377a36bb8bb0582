#include "platform/headless_console.h"

#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "base/errors.h"
#include "base/files.h"
#include "platform/date_text.h"
#include "platform/key_script.h"
#include "platform/printer.h"

namespace {
std::vector<KeyPress> Keys(const char* script) {
  std::vector<KeyPress> keys;
  KeyScriptError error;
  EXPECT_TRUE(ParseKeyScript(script, keys, error)) << error.message;
  return keys;
}
}  // namespace

TEST(HeadlessConsole, KeysInOrderThenTheScriptRunsOut) {
  HeadlessConsole c(Keys("a<F9>"));
  EXPECT_EQ(c.WaitKey().ch, 'a');
  KeyPress f9 = c.WaitKey();
  EXPECT_EQ(f9.ch, 0);
  EXPECT_EQ(f9.scan, Scan::kF9);
  EXPECT_THROW(c.WaitKey(), KeysExhausted);
}

TEST(HeadlessConsole, APollTakesTheNextKeyWithoutWaiting) {
  HeadlessConsole c(Keys("xy"));
  c.logScreens = true;
  PrintAt(c.screen, 1, 1, "title");
  std::optional<KeyPress> k = c.PollKey();
  ASSERT_TRUE(k.has_value());
  EXPECT_EQ(k->ch, 'x');
  PrintAt(c.screen, 1, 1, "menu ");
  EXPECT_EQ(c.WaitKey().ch, 'y');
  EXPECT_FALSE(c.PollKey().has_value());  // no key: nothing, and no end of the run
  // Both keys were read at a logged screen, numbered as they stand in the script; the poll
  // that found nothing logged nothing.
  EXPECT_EQ(c.screenLog.find("=== key 1\ntitle"), 0u);
  EXPECT_NE(c.screenLog.find("=== key 2\nmenu "), std::string::npos);
  EXPECT_EQ(c.screenLog.find("=== key 3"), std::string::npos);
}

TEST(HeadlessConsole, VirtualTimeMovesOnlyWhenTimePasses) {
  HeadlessConsole c;
  double start = c.TimeOfDay();
  c.Sleep(2.5);
  EXPECT_DOUBLE_EQ(c.TimeOfDay(), start + 2.5);
  c.Sleep(-1);
  c.Sleep(0);
  EXPECT_DOUBLE_EQ(c.TimeOfDay(), start + 2.5);
  // The clock runs round at midnight as a time of day does.
  c.clock = 86399.0;
  c.Sleep(2.0);
  EXPECT_NEAR(c.TimeOfDay(), 1.0, 1e-9);
}

TEST(HeadlessConsole, TonesAreRecordedAndScreensLogged) {
  HeadlessConsole c(Keys("q"));
  c.PlayNotes("o3 l64 c d f c d g");
  c.Beep();
  EXPECT_EQ(c.tones, (std::vector<std::string>{"o3 l64 c d f c d g", "BEEP"}));
  c.logScreens = true;
  PrintAt(c.screen, 1, 1, "first");
  c.WaitKey();
  EXPECT_THROW(c.WaitKey(), KeysExhausted);
  // Every key read logs the screen before it, the one that found no key too.
  EXPECT_EQ(c.screenLog.find("=== key 1\nfirst"), 0u);
  EXPECT_NE(c.screenLog.find("=== key 2\n"), std::string::npos);
  EXPECT_EQ(c.screenLog.size(), 2 * (10 + 25 * 81u));
  EXPECT_TRUE(c.IsHeadless());
}

// A headless run prints today's date unless one is pinned.
TEST(HeadlessConsole, DateIsTodaysUnlessPinned) {
  HeadlessConsole c;
  const std::string before = TodayDateText();
  const std::string date = c.DateText();
  EXPECT_TRUE(date == before || date == TodayDateText()) << date;
  c.pinnedDate = "02-29-2028";
  EXPECT_EQ(c.DateText(), "02-29-2028");
}

TEST(DateText, RealDatesWrittenMonthDayYear) {
  EXPECT_TRUE(IsDateText(TodayDateText()));
  for (const char* good : {"12-22-2026", "01-01-0001", "02-29-2028", "02-29-2000", "12-31-9999"})
    EXPECT_TRUE(IsDateText(good)) << good;
  for (const char* bad : {"", "2026-12-22", "12/22/2026", "1-22-2026", "12-22-26", "13-01-2026",
                          "00-10-2026", "04-31-2026", "02-29-2026", "02-29-1900", "12-00-2026",
                          "12-22-0000", "12-22-2026 ", "1a-22-2026"})
    EXPECT_FALSE(IsDateText(bad)) << bad;
}

class PrinterFile : public TempDirTest {};

TEST_F(PrinterFile, TheBytesALinePrinterReceives) {
  Printer p;
  p.path = dir + "TORVEX.PRN";
  PrinterCode(p, 15);
  PrinterText(p, "Pump ");
  PrinterLine(p, "\xC9\xCD");
  PrinterLine(p);
  PrinterCode(p, 12);
  ClosePrinter(p);
  EXPECT_EQ(ReadWholeFile(p.path), "\x0FPump \xC9\xCD\r\n\r\n\x0C");
  // A later run appends to what was printed.
  PrinterLine(p, "again");
  ClosePrinter(p);
  EXPECT_EQ(ReadWholeFile(p.path),
            "\x0FPump \xC9\xCD\r\n\r\n\x0C"
            "again\r\n");
}

TEST_F(PrinterFile, APrinterThatCannotBeWrittenIsADeviceFault) {
  Printer p;
  p.path = dir + "nodir/TORVEX.PRN";
  try {
    PrinterLine(p, "x");
    FAIL();
  } catch (const TrapError& e) {
    EXPECT_EQ(e.code, ErrorCode::kDeviceFault);
  }
  if (access("/dev/full", W_OK) == 0) {
    Printer full;
    full.path = "/dev/full";
    EXPECT_THROW(PrinterLine(full, "x"), TrapError);
    ClosePrinter(full);
  }
}
