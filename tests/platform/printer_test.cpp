// The printer file: a write that fails half way (a full disk) leaves nothing of itself behind,
// so the retry after the error box prints its bytes once and whole.
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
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

// Runs `body` in a child process, with SIGXFSZ ignored so that the file size limit makes a
// write fail instead of ending the process; the status the child exits with (4 for an
// exception, -1 when it did not exit).
int StatusOfChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    int status = 4;
    try {
      status = body();
    } catch (...) {
    }
    _exit(status);
  }
  int status = -1;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Files of at most `bytes` while the scope lasts.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    const rlimit small{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

// A real write cut short: in a child process the file size limit lets only part of a chunk
// reach the file (the write returns short, then fails with EFBIG, as on a full disk). Once
// the limit is lifted the same chunk is sent again, as the report trap does.
TEST(PrinterRetry, WriteCutShortIsPrintedOnceOnTheRetry) {
  TempDir dir("printer");
  const std::string before(60, 'a'), chunk(80, 'b');
  const int status = StatusOfChild([&] {
    int status = 0;
    Printer printer;
    printer.path = dir.Path() + "P.PRN";
    PrinterText(printer, before);
    {
      FileSizeLimit limit(100);
      try {
        PrinterText(printer, chunk);
        status = 2;  // the limit did not stop the write
      } catch (const TrapError& e) {
        if (e.code != ErrorCode::kDeviceFault) status = 3;
      }
    }
    PrinterText(printer, chunk);
    ClosePrinter(printer);
    return status;
  });
  ASSERT_EQ(status, 0);
  EXPECT_EQ(dir.Get("P.PRN"), before + chunk);
}

// Held bytes: nothing reaches the file before a flush, a direct print sends them first, and a
// flush cut short by the file size limit leaves the file as it was and keeps the bytes, so the
// flush tried again prints them once.
TEST(PrinterRetry, HeldBytesGoInOrderAndAFailedFlushKeepsThem) {
  TempDir dir("printer");
  const int status = StatusOfChild([&] {
    int status = 0;
    Printer printer;
    printer.path = dir.Path() + "P.PRN";
    PrinterHold(printer, std::string(60, 'a'));
    if (printer.file || dir.Exists("P.PRN")) status = 5;  // held, not yet sent
    PrinterText(printer, "b");                           // sends the held bytes first
    PrinterHold(printer, std::string(80, 'c'));
    {
      FileSizeLimit limit(100);
      if (TryFlushPrinter(printer)) status = 2;  // the limit did not stop the flush
    }
    if (printer.held != std::string(80, 'c')) status = 3;
    if (dir.Get("P.PRN") != std::string(60, 'a') + "b") status = 6;
    PrinterHold(printer, "d");
    ClosePrinter(printer);
    if (!printer.held.empty()) status = 7;
    return status;
  });
  ASSERT_EQ(status, 0);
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
