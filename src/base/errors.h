// Errors of the file system, the printer and arithmetic, carried as the program's numbered
// error codes, and the end of the program as an exception that main catches.
#pragma once
#include <stdexcept>
#include <string>
#include <utility>

namespace ErrorCode {
constexpr int kIllegalFunctionCall = 5;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kDivisionByZero = 11;
constexpr int kUnprintable = 21;
constexpr int kDeviceTimeout = 24;
constexpr int kDeviceFault = 25;
constexpr int kOutOfPaper = 27;
constexpr int kBadFileNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kFileAlreadyOpen = 55;
constexpr int kDeviceIo = 57;
constexpr int kFileAlreadyExists = 58;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kBadRecordNumber = 63;
constexpr int kDeviceUnavailable = 68;
constexpr int kDiskNotReady = 71;
constexpr int kPathFileAccess = 75;
constexpr int kPathNotFound = 76;
}  // namespace ErrorCode

// A failure with its error code. `what()` names the error and what failed.
struct TrapError : std::runtime_error {
  int code;
  std::string detail;  // what failed: the file or directory, or "file: what is wrong with it"
  TrapError(int errorCode, const std::string& detail);
};

// The text of an error code, for the report when no trap handles it ("File not found").
std::string ErrorCodeText(int code);

// The error code for an operating system failure (errno value).
int ErrorCodeFromErrno(int err);

// Raises the TrapError for the operating system failure `err` while doing `what`.
[[noreturn]] void ThrowSystemError(int err, const std::string& what);

// Ends the program from anywhere: main closes files, restores the terminal and exits.
struct ProgramEnd {
  explicit ProgramEnd(int endStatus = 0, std::string endMessage = {})
      : status(endStatus), message(std::move(endMessage)) {}
  int status = 0;
  std::string message;  // printed on standard error once the terminal is restored
};
