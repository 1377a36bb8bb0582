#include "base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "base/errors.h"

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Splits "a/b/c" into the directory ("a/b/", "" when none) and the name ("c").
void SplitPath(const std::string& path, std::string& dir, std::string& name) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    dir.clear();
    name = path;
  } else {
    dir = path.substr(0, slash + 1);
    name = path.substr(slash + 1);
  }
}

// The names in the directories looked through last. A look for a name in another case reads
// a directory's names; the next look through it takes them from here while the directory is
// the same one, neither its modification nor its change time has moved, and it had not been
// changed within kUnsettled of being read: a change in the same tick of the file system's clock
// (two seconds on a FAT disk) could leave its times as they were. Kept for each thread.
constexpr int64_t kUnsettledNs = int64_t{3} * 1000 * 1000 * 1000;
constexpr size_t kKeptDirectories = 4;

int64_t Nanoseconds(const timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1000 * 1000 * 1000 + t.tv_nsec;
}

struct DirectoryNames {
  std::string dir;
  dev_t device = 0;
  ino_t inode = 0;
  int64_t modified = 0, changed = 0;
  bool settled = false;  // the names may be taken again (not once it was found changed lately)
  uint64_t lastUse = 0;
  std::vector<std::string> names;
};

bool SameDirectory(const DirectoryNames& d, const struct stat& st) {
  return d.device == st.st_dev && d.inode == st.st_ino &&
         d.modified == Nanoseconds(st.st_mtim) && d.changed == Nanoseconds(st.st_ctim);
}

// True when `entry` equals `want` (in lower case) without regard to case, A to Z taken as a to z.
bool SameNameInAnyCase(std::string_view entry, const std::string& want) {
  if (entry.size() != want.size()) return false;
  for (size_t i = 0; i < entry.size(); ++i) {
    char c = entry[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != want[i]) return false;
  }
  return true;
}

// Calls `visit` with the name of each entry of the directory at `path` until it returns true;
// false when the directory cannot be opened. The entries are read straight into one buffer kept
// for the thread: no directory stream, with a buffer of its own, for each look.
template <typename Visit>
bool ForEachEntry(const char* path, Visit visit) {
  const int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  alignas(8) thread_local char buffer[8192];
  for (bool done = false; !done;) {
    const ssize_t n = getdents64(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t at = 0; at < n && !done;) {
      const auto* e = reinterpret_cast<const struct dirent64*>(buffer + at);
      at += e->d_reclen;
      done = visit(std::string_view(e->d_name));
    }
  }
  close(fd);
  return true;
}

// The entry of directory `dir` ("" for the working directory) whose name equals `name` without
// regard to case; an exact match wins over a case-folded one.
bool FindEntry(const std::string& dir, const std::string& name, std::string& found) {
  thread_local std::vector<DirectoryNames> kept;
  thread_local uint64_t uses = 0;
  const char* path = dir.empty() ? "." : dir.c_str();
  struct stat st;
  if (stat(path, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  const std::string want = Lower(name);
  bool ok = false;
  auto look = [&](std::string_view entry) {
    if (!SameNameInAnyCase(entry, want)) return false;
    found = entry;
    ok = true;
    return entry == name;
  };

  DirectoryNames* slot = nullptr;
  for (DirectoryNames& d : kept) {
    if (d.dir == dir) slot = &d;
  }
  if (slot != nullptr && slot->settled && SameDirectory(*slot, st)) {
    slot->lastUse = ++uses;
    for (const std::string& entry : slot->names) {
      if (look(entry)) break;
    }
    return ok;
  }

  // Read through. The times of the stat above go with the names read after it, so that a
  // change while they are read shows as other times at the next look. The names are kept only
  // when the directory has been left alone for a while.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const bool settled = Nanoseconds(now) - std::max(Nanoseconds(st.st_mtim),
                                                   Nanoseconds(st.st_ctim)) > kUnsettledNs;
  if (!settled) {
    if (slot != nullptr) slot->settled = false;
    ForEachEntry(path, look);
    return ok;
  }
  if (slot == nullptr) {
    if (kept.size() < kKeptDirectories) {
      slot = &kept.emplace_back();
    } else {
      slot = &*std::min_element(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        return a.lastUse < b.lastUse;
      });
    }
  }
  slot->dir = dir;
  slot->device = st.st_dev;
  slot->inode = st.st_ino;
  slot->modified = Nanoseconds(st.st_mtim);
  slot->changed = Nanoseconds(st.st_ctim);
  slot->lastUse = ++uses;
  slot->names.clear();
  bool exact = false;
  slot->settled = ForEachEntry(path, [&](std::string_view entry) {
    slot->names.emplace_back(entry);
    if (!exact) exact = look(entry);
    return false;
  });
  return ok;
}

// The error for a failed open of `path`: a missing directory is "path not found".
[[noreturn]] void ThrowOpenError(int err, const std::string& path) {
  if (err == ENOENT) {
    std::string dir, name;
    SplitPath(path, dir, name);
    if (!dir.empty() && !DirectoryExists(dir)) throw TrapError(ErrorCode::kPathNotFound, path);
  }
  ThrowSystemError(err, path);
}

}  // namespace

std::string ResolvePath(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) == 0) return path;
  // Resolve each part in turn, from the left.
  std::string result;
  size_t start = 0;
  if (path[0] == '/') {
    result = "/";
    start = 1;
  }
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::string found;
    if (part.empty() || part == "." || part == "..") {
      result += part;
    } else if (slash != std::string::npos && stat((result + part).c_str(), &st) == 0) {
      // A directory of the path that is there under its own name: the entry a look through
      // its parent would find (an exact match wins), without the look.
      result += part;
    } else if (FindEntry(result, part, found)) {
      result += found;
    } else {
      result += part;
    }
    if (slash == std::string::npos) break;
    result += "/";
    start = slash + 1;
  }
  return result;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  size_t n = path.size();
  while (n > 1 && path[n - 1] == '/') --n;
  std::string p = n == 0 ? std::string(".") : path.substr(0, n);
  return stat(ResolvePath(p).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// Opens `path` for reading as ResolvePath finds it: under its own name when it is there (no
// look for it first), else under the name that matches without regard to case. -1 with errno
// set when it cannot be opened.
int OpenForReading(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0 || errno != ENOENT) return fd;
  const std::string real = ResolvePath(path);
  if (real == path) {
    errno = ENOENT;
    return -1;
  }
  return open(real.c_str(), O_RDONLY | O_CLOEXEC);
}

// The rest of the file open on `fd`, whose fstat gave `st`, closed at the end; the error of a
// failed read in `err`.
std::string ReadOpenFile(int fd, const struct stat& st, int& err) {
  // A plain file is read into a string of its size at once; anything else (or a file that
  // grows meanwhile) in pieces after that.
  size_t expected = 0;
  if (S_ISREG(st.st_mode) && st.st_size > 0) expected = static_cast<size_t>(st.st_size);
  std::string out(expected + 1, '\0');  // one byte more shows the end without another read
  size_t done = 0;
  for (;;) {
    if (done == out.size()) out.resize(out.size() < 65536 ? 65536 : out.size() * 2);
    const size_t wanted = out.size() - done;
    ssize_t n = read(fd, out.data() + done, wanted);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
    // A plain file gives less than was asked only at its end.
    if (S_ISREG(st.st_mode) && static_cast<size_t>(n) < wanted) break;
  }
  close(fd);
  out.resize(done);
  return out;
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  const int fd = OpenForReading(path);
  if (fd < 0) ThrowOpenError(errno, path);
  struct stat st;
  if (fstat(fd, &st) != 0) st = {};
  int err = 0;
  std::string out = ReadOpenFile(fd, st, err);
  if (err != 0) ThrowSystemError(err, path);
  return out;
}

bool ReadFileIfThere(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = OpenForReading(path);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  int err = 0;
  std::string out = ReadOpenFile(fd, st, err);
  if (err != 0) return false;
  bytes = std::move(out);
  return true;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::string real = ResolvePath(path);
  // The file is written over in place and then cut to the new length: emptying it first
  // would free and allocate its blocks again, which costs far more than the write itself
  // (the scratch screen is saved at every help page and question box).
  int fd = open(real.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) ThrowOpenError(errno, path);
  size_t done = 0;
  int err = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (n == 0) {
      err = ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  struct stat st;
  if (err == 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    err = errno;
  }
  if (close(fd) != 0 && err == 0) err = errno;
  if (err != 0) ThrowSystemError(err, path);
}

void DeleteMatching(const std::string& pattern) {
  std::string dir, name;
  SplitPath(pattern, dir, name);
  std::string realDir = dir.empty() ? "" : ResolvePath(dir);
  if (!realDir.empty() && realDir.back() != '/') realDir += "/";
  DIR* d = opendir(realDir.empty() ? "." : realDir.c_str());
  if (!d) ThrowOpenError(errno == ENOENT ? ENOTDIR : errno, pattern);
  std::string want = Lower(name);
  std::vector<std::string> victims;
  while (dirent* e = readdir(d)) {
    std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (fnmatch(want.c_str(), Lower(entry).c_str(), FNM_PERIOD) == 0) victims.push_back(entry);
  }
  closedir(d);
  if (victims.empty()) throw TrapError(ErrorCode::kFileNotFound, pattern);
  for (const std::string& v : victims) {
    std::string full = realDir + v;
    struct stat st;
    if (stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    if (std::remove(full.c_str()) != 0) ThrowSystemError(errno, full);
  }
}

void RenameFile(const std::string& from, const std::string& to) {
  std::string realFrom = ResolvePath(from);
  if (!FileExists(realFrom)) ThrowOpenError(ENOENT, from);
  if (FileExists(to)) throw TrapError(ErrorCode::kFileAlreadyExists, to);
  if (std::rename(realFrom.c_str(), ResolvePath(to).c_str()) != 0) ThrowOpenError(errno, to);
}

void CopyFileBytes(const std::string& from, const std::string& to) {
  WriteWholeFile(to, ReadWholeFile(from));
}

void MakeDirectory(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (DirectoryExists(p)) throw TrapError(ErrorCode::kPathFileAccess, path);
  if (mkdir(ResolvePath(p).c_str(), 0777) != 0) {
    int err = errno;
    throw TrapError(err == ENOENT ? ErrorCode::kPathNotFound : ErrorCodeFromErrno(err), path);
  }
}

void OpenRecordFile(RecordFile& f, const std::string& path, int recordLength) {
  CloseRecordFile(f);
  if (recordLength < 1) throw TrapError(ErrorCode::kIllegalFunctionCall, "record length " + path);
  // Opened again under the name it was opened under before: the file found then, while it is
  // there and no file has the name itself (the look through the directory it saves would find
  // the one or the other).
  struct stat st;
  const bool again = f.openedAs == path && f.path != path && !f.path.empty() &&
                     stat(path.c_str(), &st) != 0 && stat(f.path.c_str(), &st) == 0 &&
                     S_ISREG(st.st_mode);
  std::string real = again ? f.path : ResolvePath(path);
  std::FILE* file = std::fopen(real.c_str(), "r+b");
  if (!file && errno == ENOENT) file = std::fopen(real.c_str(), "w+b");
  if (!file) ThrowOpenError(errno, path);
  f.file = file;
  f.path = real;
  f.openedAs = path;
  f.recordLength = recordLength;
}

void CloseRecordFile(RecordFile& f) {
  if (f.file) std::fclose(f.file);
  f.file = nullptr;
}

bool IsOpen(const RecordFile& f) {
  return f.file != nullptr;
}

// Records are read and written at their place with pread and pwrite on the open file's
// descriptor: no seek and no stdio buffer between, so that a run reading thousands of records
// makes one system call for each, and a record written is in the file at once.
namespace {

int Descriptor(const RecordFile& f) {
  if (!f.file) throw TrapError(ErrorCode::kBadFileNumber, "record file not open");
  return fileno(f.file);
}

// Reads up to `size` bytes at `pos`; the number read (short only at the end of the file).
size_t ReadAt(const RecordFile& f, int fd, char* into, size_t size, off_t pos) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = pread(fd, into + done, size - done, pos + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError(errno, f.path);
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace

size_t ReadRecord(RecordFile& f, int n, std::string& out) {
  const int fd = Descriptor(f);
  if (n < 1) throw TrapError(ErrorCode::kBadRecordNumber, f.path);
  out.resize(static_cast<size_t>(f.recordLength));
  const off_t pos = static_cast<off_t>(n - 1) * f.recordLength;
  const size_t got = ReadAt(f, fd, out.data(), out.size(), pos);
  if (got < out.size()) std::memset(out.data() + got, 0, out.size() - got);
  return got;
}

void WriteRecord(RecordFile& f, int n, std::string_view bytes) {
  const int fd = Descriptor(f);
  if (n < 1 || static_cast<int>(bytes.size()) != f.recordLength) {
    throw TrapError(ErrorCode::kBadRecordNumber, f.path);
  }
  const off_t pos = static_cast<off_t>(n - 1) * f.recordLength;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = pwrite(fd, bytes.data() + done, bytes.size() - done, pos + static_cast<off_t>(done));
    if (w < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError(errno, f.path);
    }
    if (w == 0) ThrowSystemError(ENOSPC, f.path);
    done += static_cast<size_t>(w);
  }
}

long RecordFileBytes(RecordFile& f) {
  struct stat st;
  if (fstat(Descriptor(f), &st) != 0) ThrowSystemError(errno, f.path);
  return static_cast<long>(st.st_size);
}

int RecordCount(RecordFile& f) {
  return static_cast<int>(RecordFileBytes(f) / f.recordLength);
}

std::string ReadRecordFileBytes(const RecordFile& f) {
  const int fd = Descriptor(f);
  std::fflush(f.file);  // nothing is written through the stream, but should it ever be
  struct stat st;
  if (fstat(fd, &st) != 0) ThrowSystemError(errno, f.path);
  std::string out(static_cast<size_t>(st.st_size), '\0');
  out.resize(ReadAt(f, fd, out.data(), out.size(), 0));
  return out;
}

bool ReadFileThrough(const RecordFile& f, const std::string& name, std::string& bytes) {
  if (!IsOpen(f) || f.openedAs != name) return ReadFileIfThere(name, bytes);
  bytes = ReadRecordFileBytes(f);
  return true;
}

std::string ReadAllRecords(RecordFile& f) {
  const long size = RecordFileBytes(f);
  std::string out(static_cast<size_t>(size - size % f.recordLength), '\0');
  out.resize(ReadAt(f, Descriptor(f), out.data(), out.size(), 0));
  out.resize(out.size() - out.size() % static_cast<size_t>(f.recordLength));
  return out;
}
