#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/errors.h"
#include "base/files.h"

namespace {

// The size of the open printer file, or -1 when it is not a plain file (a printer device).
long long PlainFileSize(std::FILE* file) {
  struct stat st {};
  if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

void WriteBytes(Printer& p, std::string_view bytes) {
  if (!p.file) {
    p.file = std::fopen(ResolvePath(p.path).c_str(), "ab");
    if (!p.file) throw TrapError(ErrorCode::kDeviceFault, "printer " + p.path);
  }
  // Every write is flushed at once, so the file holds exactly what was printed before it.
  const long long before = PlainFileSize(p.file);
  if (std::fwrite(bytes.data(), 1, bytes.size(), p.file) != bytes.size() ||
      std::fflush(p.file) != 0) {
    // A write cut short (a full disk) may have put part of the bytes on the file: closing
    // settles what the buffer still held, and the file is cut back to what it was before
    // this write, so that the retry after the error box prints the bytes once and whole.
    std::fclose(p.file);
    p.file = nullptr;
    if (before >= 0) CutFileBack(ResolvePath(p.path), before);
    throw TrapError(ErrorCode::kDeviceFault, "printer " + p.path);
  }
}

}  // namespace

bool CutFileBack(const std::string& path, long long size) {
  const int fd = open(path.c_str(), O_WRONLY);
  if (fd < 0) return false;
  struct stat st {};
  bool done = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (done && st.st_size > size) done = ftruncate(fd, static_cast<off_t>(size)) == 0;
  close(fd);
  return done;
}

void PrinterHold(Printer& p, std::string_view cp437) {
  p.held.append(cp437);
}

void FlushPrinter(Printer& p) {
  if (p.held.empty()) return;
  WriteBytes(p, p.held);
  p.held.clear();
}

bool TryFlushPrinter(Printer& p) {
  try {
    FlushPrinter(p);
  } catch (const TrapError&) {
  }
  return p.held.empty();
}

void PrinterText(Printer& p, std::string_view cp437) {
  FlushPrinter(p);
  WriteBytes(p, cp437);
}

void PrinterLine(Printer& p, std::string_view cp437) {
  FlushPrinter(p);
  std::string line(cp437);
  line += "\r\n";
  WriteBytes(p, line);
}

void PrinterCode(Printer& p, int code) {
  FlushPrinter(p);
  char c = static_cast<char>(code);
  WriteBytes(p, std::string_view(&c, 1));
}

void ClosePrinter(Printer& p) {
  TryFlushPrinter(p);
  if (p.file) std::fclose(p.file);
  p.file = nullptr;
}
