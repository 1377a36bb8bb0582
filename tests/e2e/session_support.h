// Support for the end-to-end sessions: a fresh workspace made by `torvex --init` in a
// temporary directory of its own, headless runs of the torvex binary on key scripts, the
// screens of the screen log, the printer stream, and the record files read back through the
// model's own record layouts.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/records.h"

namespace e2e {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Start-up to the builder: a new pump of water, 500 gpm at 60 F in 6 inch pipe at elevation
// 0, flowing east, the suction open with its levels at 0 ft.
inline const char kToTheBuilder[] =
    "n<Enter><Space><Space><Space><Space>\n"
    "1<Enter>1<Enter>y<Enter>1<Enter><Space>\n"
    "n<Enter><Enter><Enter><Enter><Enter><Enter><Enter>y<Enter>\n"
    "500<Enter>60<Enter>6<Enter>0<Enter><Enter><Enter>e<Enter>\n";

// A key script of tests/e2e/sessions.
inline std::string SessionKeys(const std::string& name) {
  const std::string text =
      ReadFile(fs::path(TORVEX_SOURCE_DIR) / "tests" / "e2e" / "sessions" / name);
  EXPECT_FALSE(text.empty()) << "missing key script " << name;
  return text;
}

// The report driver is part of this build when the binary carries its selection prompt. Until
// it is, a session ends with the exit question where the report selection would come.
inline bool HaveReportDriver() {
  static const bool have =
      ReadFile(TORVEX_BINARY).find("Tag or Enter your Selections :") != std::string::npos;
  return have;
}

// The date the sessions pin for their reports.
inline const std::string kPinnedDate = "12-22-2026";

// What a run left behind.
struct RunResult {
  int status = -1;
  std::string screen;   // the final screen
  std::string log;      // every screen before a key read, each after "=== key N"
  std::string printer;  // the printer stream of this run
  std::string errors;   // standard error (messages, sanitizer reports)
};

// A workspace written by `torvex --init` into a directory made by mkdtemp, removed with
// everything in it at the end of the test. Independent of the working directory and of the
// other tests running at the same time.
class Workspace {
 public:
  Workspace() {
    std::string pattern = (fs::temp_directory_path() / "torvex-e2e.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "mkdtemp failed";
      return;
    }
    dir_ = pattern;
    const int status = Shell("'" + std::string(TORVEX_BINARY) + "' --init '" +
                             (dir_ / "ws").string() + "' >/dev/null 2>&1");
    EXPECT_EQ(status, 0) << "torvex --init failed";
  }
  ~Workspace() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  // The workspace folder (the program's current directory).
  fs::path Path() const { return dir_ / "ws"; }
  fs::path operator/(const std::string& name) const { return Path() / name; }

  // Runs the program headless in the workspace on `keys` (the text of a key script); the
  // printer stream of the run goes to a file of its own. Without `withLog` no screen log is
  // written (long runs). The reports print `date` (--date); an empty one leaves today's.
  // `options` go on the command line as they stand (--pdf FILE, --units si, ...).
  RunResult RunKeys(const std::string& keys, bool withLog = true,
                    const std::string& date = kPinnedDate, const std::string& options = "") {
    ++runs_;
    const std::string tag = std::to_string(runs_);
    const fs::path keyFile = dir_ / ("keys" + tag + ".txt");
    WriteFile(keyFile, keys);
    const fs::path screen = dir_ / ("screen" + tag + ".txt");
    const fs::path log = dir_ / ("log" + tag + ".txt");
    const fs::path printer = dir_ / ("printer" + tag + ".prn");
    const fs::path errors = dir_ / ("stderr" + tag + ".txt");
    RunResult run;
    run.status =
        Shell("cd '" + Path().string() + "' && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=" +
              "suppressions='" + TORVEX_SOURCE_DIR + "/tools/lsan.supp' '" + TORVEX_BINARY +
              "' --keys '" + keyFile.string() + "' --screen '" + screen.string() +
              (withLog ? "' --screen-log '" + log.string() : std::string()) + "' --printer '" +
              printer.string() + "'" + (date.empty() ? std::string() : " --date " + date) +
              (options.empty() ? std::string() : " " + options) +
              " </dev/null 2>'" + errors.string() + "'");
    run.screen = ReadFile(screen);
    run.log = ReadFile(log);
    run.printer = ReadFile(printer);
    run.errors = ReadFile(errors);
    return run;
  }

 private:
  fs::path dir_;
  int runs_ = 0;
};

// True when standard error carries a report of AddressSanitizer or UndefinedBehaviorSanitizer.
inline bool SanitizerReported(const std::string& errors) {
  return errors.find("AddressSanitizer") != std::string::npos ||
         errors.find("LeakSanitizer") != std::string::npos ||
         errors.find("runtime error:") != std::string::npos;
}

// ---- screens -------------------------------------------------------------------------------

// The screens of a screen log, in the order of the key reads.
inline std::vector<std::string> Screens(const std::string& log) {
  std::vector<std::string> screens;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("=== key ", 0) == 0) {
      screens.emplace_back();
    } else if (!screens.empty()) {
      screens.back() += line + "\n";
    }
  }
  return screens;
}

// The first screen of the log that shows every one of `texts`; empty when there is none.
inline std::string FirstScreenWith(const std::string& log, const std::vector<std::string>& texts) {
  for (const std::string& screen : Screens(log)) {
    bool all = true;
    for (const std::string& t : texts) all = all && screen.find(t) != std::string::npos;
    if (all) return screen;
  }
  return "";
}

// Row `row` (1 to 25) of a screen dump.
inline std::string Row(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line;
  for (int r = 1; std::getline(in, line); ++r) {
    if (r == row) return line;
  }
  return "";
}

// `length` characters of a UTF-8 screen line from column `col` (1-based).
inline std::string Columns(const std::string& line, int col, int length) {
  std::string out;
  int column = 0;
  for (char ch : line) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c & 0xC0) != 0x80) ++column;  // the first byte of a character
    if (column >= col && column < col + length) out.push_back(ch);
  }
  return out;
}

// ---- the printer ---------------------------------------------------------------------------

// The printed lines (CR LF ends), the control codes 12, 15 and 18 removed.
inline std::vector<std::string> PrintedLines(const std::string& stream) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < stream.size(); ++i) {
    const char c = stream[i];
    if (c == '\r' && i + 1 < stream.size() && stream[i + 1] == '\n') {
      lines.emplace_back();
      ++i;
    } else if (c != '\x0c' && c != '\x0f' && c != '\x12') {
      lines.back() += c;
    }
  }
  return lines;
}

// The first printed line that contains `text`; empty when none does.
inline std::string PrintedLine(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return line;
  }
  return "";
}

// `width` characters of a printed line from print column `col` (1-based).
inline std::string PrintColumns(const std::string& line, int col, int width) {
  if (line.size() < static_cast<size_t>(col - 1)) return "";
  return line.substr(static_cast<size_t>(col - 1), static_cast<size_t>(width));
}

// ---- records -------------------------------------------------------------------------------

// The file of `dir` whose name is `name` in any case.
inline fs::path FindFile(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (upper(entry.path().filename().string()) == upper(name)) return entry.path();
  }
  return dir / name;
}

inline std::vector<SegmentRecord> ReadSegments(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  EXPECT_EQ(bytes.size() % kSegmentRecordBytes, 0u) << path;
  std::vector<SegmentRecord> records;
  for (size_t at = 0; at + kSegmentRecordBytes <= bytes.size(); at += kSegmentRecordBytes) {
    records.push_back(UnpackSegment(std::string_view(bytes).substr(at, kSegmentRecordBytes)));
  }
  return records;
}

inline std::vector<BranchRecord> ReadBranches(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  EXPECT_EQ(bytes.size() % kBranchRecordBytes, 0u) << path;
  std::vector<BranchRecord> records;
  for (size_t at = 0; at + kBranchRecordBytes <= bytes.size(); at += kBranchRecordBytes) {
    records.push_back(UnpackBranch(std::string_view(bytes).substr(at, kBranchRecordBytes)));
  }
  return records;
}

inline PumpRecord ReadPump(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  EXPECT_GE(bytes.size(), static_cast<size_t>(kPumpRecordBytes)) << path;
  if (bytes.size() < static_cast<size_t>(kPumpRecordBytes)) return PumpRecord{};
  return UnpackPump(std::string_view(bytes).substr(0, kPumpRecordBytes));
}

// The lines of a text file written with CR LF (or LF) ends.
inline std::vector<std::string> ReadLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The raw bytes of every 32-bit real of a record file are finite. UnpackSegment turns a damaged
// number into 0, so the check reads the bytes themselves at the real fields' offsets.
inline bool AllRealsFinite(const std::string& bytes, int recordBytes,
                           const std::vector<int>& offsets) {
  for (size_t at = 0; at + static_cast<size_t>(recordBytes) <= bytes.size(); at += recordBytes) {
    for (int offset : offsets) {
      float value;
      std::memcpy(&value, bytes.data() + at + offset, sizeof value);
      if (!std::isfinite(value)) return false;
    }
  }
  return true;
}

inline const std::vector<int>& SegmentRealOffsets() {
  static const std::vector<int> offsets = {42,  46,  50,  54,  64,  89,  110, 116,
                                           120, 124, 133, 139, 143, 147, 151, 155};
  return offsets;
}
inline const std::vector<int>& BranchRealOffsets() {
  static const std::vector<int> offsets = {0, 12};
  return offsets;
}

// The number of segments named by a branch path such as |1|2|5|.
inline std::vector<int> PathSegments(const std::string& path) {
  std::vector<int> segments;
  std::string digits;
  for (char c : path) {
    if (c == '|') {
      if (!digits.empty()) segments.push_back(std::atoi(digits.c_str()));
      digits.clear();
    } else {
      digits += c;
    }
  }
  return segments;
}

// The working files after a run are still a model: whole records with finite numbers, at
// most 150 branch paths, each naming only segments the segment file holds, and a pump record
// that counts every one of them.
inline void ExpectWorkingFilesHoldAModel(const Workspace& ws) {
  const std::string segments = ReadFile(FindFile(ws.Path(), "NEWPUMP.REC"));
  ASSERT_GE(segments.size(), static_cast<size_t>(kSegmentRecordBytes));
  EXPECT_EQ(segments.size() % kSegmentRecordBytes, 0u);
  EXPECT_TRUE(AllRealsFinite(segments, kSegmentRecordBytes, SegmentRealOffsets()));
  const std::string branches = ReadFile(FindFile(ws.Path(), "NEWPUMP.BRN"));
  EXPECT_EQ(branches.size() % kBranchRecordBytes, 0u);
  EXPECT_TRUE(AllRealsFinite(branches, kBranchRecordBytes, BranchRealOffsets()));
  const PumpRecord pump = ReadPump(FindFile(ws.Path(), "NEWPUMP.DB"));
  const size_t count = segments.size() / kSegmentRecordBytes;
  EXPECT_GE(pump.lastSegmentNo, 1);

  const std::vector<SegmentRecord> records = ReadSegments(FindFile(ws.Path(), "NEWPUMP.REC"));
  const fs::path pathFile = FindFile(ws.Path(), "NEWPUMP.DAT");
  if (!fs::exists(pathFile)) return;  // no branch ended or left yet
  const std::vector<std::string> paths = ReadLines(pathFile);
  EXPECT_LE(paths.size(), 150u);
  for (const std::string& path : paths) {
    for (int n : PathSegments(path)) {
      ASSERT_TRUE(n >= 1 && static_cast<size_t>(n) <= count)
          << "path " << path << " names segment " << n << " of " << count;
      EXPECT_LE(n, pump.lastSegmentNo) << path;
      const std::string description = TrimmedText(records[static_cast<size_t>(n - 1)].description);
      EXPECT_TRUE(!description.empty() && description.front() == '/' && description.back() == '/')
          << "segment " << n << ": " << description;
    }
  }
}

}  // namespace e2e
