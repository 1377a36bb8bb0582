#include "platform/printer.h"

#include <cerrno>

#include "base/errors.h"
#include "base/files.h"

namespace {
void WriteBytes(Printer& p, std::string_view bytes) {
  if (!p.file) {
    p.file = std::fopen(ResolvePath(p.path).c_str(), "ab");
    if (!p.file) throw TrapError(ErrorCode::kDeviceFault, "printer " + p.path);
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), p.file) != bytes.size() ||
      std::fflush(p.file) != 0) {
    // The printer file stays as it was written so far; the next attempt opens it again.
    std::fclose(p.file);
    p.file = nullptr;
    throw TrapError(ErrorCode::kDeviceFault, "printer " + p.path);
  }
}
}  // namespace

void PrinterText(Printer& p, std::string_view cp437) {
  WriteBytes(p, cp437);
}

void PrinterLine(Printer& p, std::string_view cp437) {
  std::string line(cp437);
  line += "\r\n";
  WriteBytes(p, line);
}

void PrinterCode(Printer& p, int code) {
  char c = static_cast<char>(code);
  WriteBytes(p, std::string_view(&c, 1));
}

void ClosePrinter(Printer& p) {
  if (p.file) std::fclose(p.file);
  p.file = nullptr;
}
