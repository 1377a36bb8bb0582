/*
 * Turns system failures into the program's numbered errors and those numbers into text.
 * ThrowSystemError maps an errno value to a code, and the TrapError it throws builds its message
 * from that code's text.
 */
#include "base/errors.h"

#include <cerrno>

// Code 53 with detail "A.DAT" gives "File not found: A.DAT"; an empty detail leaves out the colon.
TrapError::TrapError(int errorCode, const std::string& detail)
    : std::runtime_error(ErrorCodeText(errorCode) + (detail.empty() ? "" : ": " + detail)),
      code(errorCode),
      detail(detail) {}

// The case numbers repeat the constants of namespace ErrorCode. A code without a case still gets a
// text: 99 gives "Error 99".
std::string ErrorCodeText(int code) {
  switch (code) {
    case 5:
      return "Illegal function call";
    case 6:
      return "Overflow";
    case 7:
      return "Out of memory";
    case 11:
      return "Division by zero";
    case 21:
      return "Unprintable error";
    case 24:
      return "Device timeout";
    case 25:
      return "Device fault";
    case 27:
      return "Out of paper";
    case 52:
      return "Bad file number";
    case 53:
      return "File not found";
    case 55:
      return "File already open";
    case 57:
      return "Device I/O error";
    case 58:
      return "File already exists";
    case 61:
      return "Disk full";
    case 62:
      return "Input past end";
    case 63:
      return "Bad record number";
    case 68:
      return "Device unavailable";
    case 71:
      return "Disk not ready";
    case 75:
      return "Path/File access error";
    case 76:
      return "Path not found";
    default:
      return "Error " + std::to_string(code);
  }
}

int ErrorCodeFromErrno(int err) {
  switch (err) {
    case ENOENT:
      // ENOENT alone cannot tell a missing file from a missing directory; ThrowOpenError and
      // MakeDirectory in files.cpp make that distinction themselves.
      return ErrorCode::kFileNotFound;
    case ENOTDIR:
      return ErrorCode::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
      return ErrorCode::kPathFileAccess;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorCode::kDiskFull;
    case EEXIST:
    case ENOTEMPTY:
      return ErrorCode::kFileAlreadyExists;
    case ENOMEM:
      return ErrorCode::kOutOfMemory;
    case EIO:
      return ErrorCode::kDeviceIo;
    case ENXIO:
    case ENODEV:
      return ErrorCode::kDeviceUnavailable;
    case EMFILE:
    case ENFILE:
      return ErrorCode::kFileAlreadyOpen;
    default:
      // An errno value not listed becomes code 21, and the exception does not keep the original
      // number.
      return ErrorCode::kUnprintable;
  }
}

void ThrowSystemError(int err, const std::string& what) {
  throw TrapError(ErrorCodeFromErrno(err), what);
}
