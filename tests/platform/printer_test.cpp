// The printer file: a write that fails half way (a full disk) leaves nothing of itself behind,
// so the retry after the error box prints its bytes once and whole.
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../support/temp_dir.h"
#include "base/errors.h"

namespace {

TEST(PrinterRetry, CutBackKeepsTheBytesBeforeTheFailedWrite) {
  TempDir dir("printer");
  dir.Put("P.PRN", "condensed\r\nhalf of a li");
  EXPECT_TRUE(CutFileBack(dir.Path() + "P.PRN", 11));
  EXPECT_EQ(dir.Get("P.PRN"), "condensed\r\n");
  // A file already as short as that is not lengthened.
  EXPECT_TRUE(CutFileBack(dir.Path() + "P.PRN", 40));
  EXPECT_EQ(dir.Get("P.PRN"), "condensed\r\n");
  // No file is made where there was none, and a directory is not a plain file.
  EXPECT_FALSE(CutFileBack(dir.Path() + "NONE.PRN", 0));
  EXPECT_FALSE(dir.Exists("NONE.PRN"));
  EXPECT_FALSE(CutFileBack(dir.Path(), 0));
}

// A real write cut short: in a child process the file size limit lets only part of a chunk
// reach the file (the write returns short, then fails with EFBIG, as on a full disk). Once
// the limit is lifted the same chunk is sent again, as the report trap does.
TEST(PrinterRetry, WriteCutShortIsPrintedOnceOnTheRetry) {
  TempDir dir("printer");
  const std::string before(60, 'a'), chunk(80, 'b');
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    Printer printer;
    printer.path = dir.Path() + "P.PRN";
    int status = 0;
    try {
      PrinterText(printer, before);
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      const rlimit small{100, limit.rlim_max};
      setrlimit(RLIMIT_FSIZE, &small);
      try {
        PrinterText(printer, chunk);
        status = 2;  // the limit did not stop the write
      } catch (const TrapError& e) {
        if (e.code != ErrorCode::kDeviceFault) status = 3;
      }
      setrlimit(RLIMIT_FSIZE, &limit);
      PrinterText(printer, chunk);
      ClosePrinter(printer);
    } catch (...) {
      status = 4;
    }
    _exit(status);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.Get("P.PRN"), before + chunk);
}

// Held bytes: nothing reaches the file before a flush, a direct print sends them first, and a
// flush cut short by the file size limit leaves the file as it was and keeps the bytes, so the
// flush tried again prints them once.
TEST(PrinterRetry, HeldBytesGoInOrderAndAFailedFlushKeepsThem) {
  TempDir dir("printer");
  const std::string path = dir.Path() + "P.PRN";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    Printer printer;
    printer.path = path;
    int status = 0;
    try {
      PrinterHold(printer, std::string(60, 'a'));
      if (printer.file || dir.Exists("P.PRN")) status = 5;  // held, not yet sent
      PrinterText(printer, "b");                           // sends the held bytes first
      PrinterHold(printer, std::string(80, 'c'));
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      const rlimit small{100, limit.rlim_max};
      setrlimit(RLIMIT_FSIZE, &small);
      if (TryFlushPrinter(printer)) status = 2;  // the limit did not stop the flush
      if (printer.held != std::string(80, 'c')) status = 3;
      if (dir.Get("P.PRN") != std::string(60, 'a') + "b") status = 6;
      setrlimit(RLIMIT_FSIZE, &limit);
      PrinterHold(printer, "d");
      ClosePrinter(printer);
      if (!printer.held.empty()) status = 7;
    } catch (...) {
      status = 4;
    }
    _exit(status);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.Get("P.PRN"), std::string(60, 'a') + "b" + std::string(80, 'c') + "d");
}

TEST(PrinterRetry, AFlushToAMissingDestinationKeepsTheBytesForTheNextOne) {
  TempDir dir("printer");
  Printer printer;
  printer.path = dir.Path() + "out/P.PRN";
  PrinterHold(printer, "report");
  try {
    FlushPrinter(printer);
    ADD_FAILURE() << "the flush did not fail";
  } catch (const TrapError& e) {
    EXPECT_EQ(e.code, ErrorCode::kDeviceFault);
  }
  EXPECT_EQ(printer.held, "report");
  std::filesystem::create_directory(dir.Path() + "out");
  FlushPrinter(printer);
  ClosePrinter(printer);
  EXPECT_EQ(dir.Get("out/P.PRN"), "report");
}

}  // namespace
