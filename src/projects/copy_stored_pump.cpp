// The copy of a stored pump into the working files, and the comparison of the working copies
// with the stored pump.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/data_fields.h"
#include "base/errors.h"
#include "base/files.h"
#include "model/records.h"
#include "model/system_model.h"
#include "projects/pump_files.h"
#include "projects/stored_pumps.h"
#include "refdata/answer_text.h"
#include "refdata/pipe_specs.h"

namespace {

// The highest specification number the specification list can hold.
constexpr int kMaxSpecNo = 60;

// The records of a record file, each passed through its record buffer so that a damaged
// number never enters the copy; `read`, when given, gets the records as they were read.
template <typename Record, typename Unpack, typename Pack>
std::string CopyRecords(const std::string& from, int recordLength, Record& buffer, Unpack unpack,
                        Pack pack, std::string* read = nullptr) {
  RecordFile in;
  OpenRecordFile(in, from, recordLength);
  std::string records;
  try {
    records = ReadAllRecords(in);
  } catch (...) {
    CloseRecordFile(in);
    throw;
  }
  CloseRecordFile(in);
  if (read != nullptr) *read = records;
  std::string out;
  out.reserve(records.size());
  const size_t length = static_cast<size_t>(recordLength);
  for (size_t at = 0; at < records.size(); at += length) {
    buffer = unpack(std::string_view(records).substr(at, length));
    out += pack(buffer);
  }
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  FieldReader r;
  OpenFieldReaderText(r, text, "");
  std::vector<std::string> lines;
  while (!AtEndOfLines(r)) lines.push_back(ReadLine(r));
  return lines;
}

// The bytes of a file; empty when it cannot be read.
std::string BytesOrEmpty(const std::string& path) {
  std::string bytes;
  ReadFileIfThere(path, bytes);  // empty when there is no file to read (no error raised for it)
  return bytes;
}

// The whole records of the first `count` records of a file's bytes (all when count < 0).
std::string FirstRecords(const std::string& bytes, int recordLength, int count) {
  size_t whole = bytes.size() / static_cast<size_t>(recordLength);
  if (count >= 0 && static_cast<size_t>(count) < whole) whole = static_cast<size_t>(count);
  return bytes.substr(0, whole * static_cast<size_t>(recordLength));
}

// Whether two segment files' bytes hold the same model: the same whole records, alike but for
// the heads and the flow regime the analysis writes back into them at F9 (the equipment inlet,
// balancing, preset valve and siphon heads, bytes 42 to 57, and the regime letter, byte 95),
// so that a pump only sized again does not count as revised.
bool SameSegmentModelData(std::string_view a, std::string_view b) {
  constexpr size_t kHeads = 42, kHeadsEnd = 58, kZone = 95;
  const size_t records = a.size() / kSegmentRecordBytes;
  if (b.size() / kSegmentRecordBytes != records) return false;
  for (size_t at = 0; at < records * kSegmentRecordBytes; at += kSegmentRecordBytes) {
    const char* x = a.data() + at;
    const char* y = b.data() + at;
    if (std::memcmp(x, y, kHeads) != 0 ||
        std::memcmp(x + kHeadsEnd, y + kHeadsEnd, kZone - kHeadsEnd) != 0 ||
        std::memcmp(x + kZone + 1, y + kZone + 1, kSegmentRecordBytes - kZone - 1) != 0)
      return false;
  }
  return true;
}

[[noreturn]] void Damaged(const std::string& file, const std::string& why) {
  throw TrapError(ErrorCode::kBadRecordNumber, file + ": " + why);
}

// True when every 32-bit real at `offsets` of every record is a finite number.
bool RealsFinite(const std::string& bytes, size_t recordLength,
                 std::initializer_list<size_t> offsets) {
  for (size_t at = 0; at + recordLength <= bytes.size(); at += recordLength) {
    for (size_t offset : offsets) {
      float value;
      std::memcpy(&value, bytes.data() + at + offset, sizeof value);
      if (!std::isfinite(value)) return false;
    }
  }
  return true;
}

// The segment numbers of a branch path such as |1|2|5|; empty when the text is not one.
std::vector<int> PathNumbers(const std::string& path) {
  std::vector<int> numbers;
  if (path.size() < 3 || path.front() != '|' || path.back() != '|') return {};
  int digits = 0;
  int value = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    const char c = path[i];
    if (c == '|') {
      if (digits == 0 || digits > 5) return {};
      numbers.push_back(value);
      digits = 0;
      value = 0;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      if (++digits <= 5) value = value * 10 + (c - '0');
    } else {
      return {};
    }
  }
  return numbers;
}

// The largest elevation the elevation entry takes (feet in four places), in sixteenths of an
// inch, and the largest pressure its eight places can hold, in PSIG.
constexpr int32_t kMaxLevel = 10000 * 192;
constexpr float kMaxPressure = 99999999.0f;

bool LevelInRange(int32_t level) {
  return level >= -kMaxLevel && level <= kMaxLevel;
}

bool PressureInRange(float psig) {
  return psig >= -kMaxPressure && psig <= kMaxPressure;
}

// The branch records of a stored pump hold what the builder writes: a branch's end state
// (0 open, -1 ended), pressures and levels the entry fields can take, a suction maximum level
// not below its minimum, and in every ended branch the suction conditions of branch 1, which
// the builder carries into each branch.
void CheckBranchRecords(const std::string& file, const std::string& bytes,
                        const std::vector<std::string>& paths) {
  const size_t count = std::min(bytes.size() / kBranchRecordBytes, paths.size());
  const BranchRecord first = UnpackBranch(std::string_view(bytes).substr(0, kBranchRecordBytes));
  for (size_t b = 0; b < count; ++b) {
    const BranchRecord r =
        UnpackBranch(std::string_view(bytes).substr(b * kBranchRecordBytes, kBranchRecordBytes));
    const std::string which = "branch record " + std::to_string(b + 1);
    if (r.complete != 0 && r.complete != -1) Damaged(file, which + " has no end state");
    if (!PressureInRange(r.suctionPressurePsig) || !PressureInRange(r.endPressurePsig)) {
      Damaged(file, which + " holds a pressure out of range");
    }
    if (!LevelInRange(r.suctionLevelMax) || !LevelInRange(r.suctionLevelMin) ||
        !LevelInRange(r.endLevel)) {
      Damaged(file, which + " holds a level out of range");
    }
    if (b == 0 && r.suctionLevelMax < r.suctionLevelMin) {
      Damaged(file, which + " has its suction maximum below its minimum");
    }
    if (b > 0 && r.complete == -1 && !paths[b].empty() &&
        (r.suctionPressurePsig != first.suctionPressurePsig ||
         r.suctionLevelMax != first.suctionLevelMax ||
         r.suctionLevelMin != first.suctionLevelMin)) {
      Damaged(file, which + " differs from branch 1 in its suction conditions");
    }
  }
}

// The checks of CheckPumpModel, on the segment file's bytes read already.
void CheckModelFiles(const std::string& segmentFile, const std::string& segments,
                     const std::string& branchFile, const std::string& pumpFile,
                     const std::vector<std::string>& lines, const std::string& pathSource,
                     bool recordPerBranch) {
  const std::string branches = ReadWholeFile(branchFile);
  const std::string pump = ReadWholeFile(pumpFile);

  const size_t segmentCount = segments.size() / kSegmentRecordBytes;
  if (segmentCount == 0) Damaged(segmentFile, "holds no segment record");
  if (!RealsFinite(segments, kSegmentRecordBytes,
                   {42, 46, 50, 54, 64, 89, 110, 116, 120, 124, 133, 139, 143, 147, 151, 155})) {
    Damaged(segmentFile, "holds a number that is not finite");
  }
  const size_t branchCount = branches.size() / kBranchRecordBytes;
  if (branchCount == 0) Damaged(branchFile, "holds no branch record");
  if (!RealsFinite(branches, kBranchRecordBytes, {0, 12})) {
    Damaged(branchFile, "holds a number that is not finite");
  }
  if (pump.size() < static_cast<size_t>(kPumpRecordBytes)) {
    Damaged(pumpFile, "holds no pump record");
  }
  const PumpRecord header = UnpackPump(std::string_view(pump).substr(0, kPumpRecordBytes));

  // Every path begins at segment 1 and names only segments of the file that hold a
  // description; unused branch numbers keep an empty path.
  if (lines.empty() || lines.front().empty()) Damaged(pathSource, "holds no branch path");
  if (lines.size() > static_cast<size_t>(kMaxBranches)) {
    Damaged(pathSource, "holds more than 150 branch paths");
  }
  if (recordPerBranch && lines.size() > branchCount) {
    Damaged(branchFile, "holds fewer branch records than the pump has branches");
  }
  if (recordPerBranch) CheckBranchRecords(branchFile, branches, lines);
  for (size_t b = 0; b < lines.size(); ++b) {
    if (lines[b].empty()) continue;
    const std::string branch = "branch " + std::to_string(b + 1);
    const std::vector<int> numbers = PathNumbers(lines[b]);
    if (numbers.empty() || numbers.front() != 1) {
      Damaged(pathSource, branch + " is not a path from segment 1");
    }
    for (int n : numbers) {
      if (n < 1 || static_cast<size_t>(n) > segmentCount) {
        Damaged(pathSource, branch + " names segment " + std::to_string(n) +
                                ", which the segment file does not hold");
      }
      if (n > header.lastSegmentNo) {
        Damaged(pumpFile, "counts fewer segments than " + branch + " names");
      }
      if (segments[static_cast<size_t>(n - 1) * kSegmentRecordBytes] != '/') {
        Damaged(segmentFile, "record " + std::to_string(n) + " holds no segment");
      }
    }
  }
}

}  // namespace

void CheckStoredPump(const Program& p) {
  const SystemModel& m = p.model;
  const std::vector<std::string> lines = Lines(ReadWholeFile(m.pathFileName));
  const std::string segments = ReadWholeFile(m.segmentFileName);
  CheckModelFiles(m.segmentFileName, segments, m.branchFileName, m.pumpFileName, lines,
                  m.pathFileName, true);
  // Loading a segment loads its pipe specification by number: every segment of a path names
  // one that is supplied.
  // Each segment is looked at once however many paths pass it, and each specification's file
  // looked for once: a large model names a handful of them on thousands of path segments.
  std::vector<bool> seen(segments.size() / kSegmentRecordBytes + 1, false);
  std::vector<int> supplied(kMaxSpecNo + 1, -1);  // -1 not looked for yet, then 0 or 1
  for (const std::string& line : lines) {
    for (int n : PathNumbers(line)) {
      if (n < 1 || static_cast<size_t>(n) >= seen.size() || seen[static_cast<size_t>(n)]) continue;
      seen[static_cast<size_t>(n)] = true;
      const SegmentRecord seg = UnpackSegment(std::string_view(segments).substr(
          static_cast<size_t>(n - 1) * kSegmentRecordBytes, kSegmentRecordBytes));
      const bool inRange = seg.specNo >= 1 && seg.specNo <= kMaxSpecNo;
      if (inRange && supplied[seg.specNo] < 0)
        supplied[seg.specNo] = FileExists(p.config.dataPath + SpecFileName(seg.specNo)) ? 1 : 0;
      if (!inRange || supplied[seg.specNo] == 0) {
        Damaged(m.segmentFileName, "record " + std::to_string(n) + " names pipe specification " +
                                       std::to_string(seg.specNo) + ", which is not supplied");
      }
    }
  }
}

void CheckPumpModel(const std::string& segmentFile, const std::string& branchFile,
                    const std::string& pumpFile, const std::vector<std::string>& lines,
                    const std::string& pathSource, bool recordPerBranch) {
  CheckModelFiles(segmentFile, ReadWholeFile(segmentFile), branchFile, pumpFile, lines, pathSource,
                  recordPerBranch);
}

void CopyStoredPump(Program& p) {
  CopyStoredPumpInto(p, p.config.dataPath);
}

void CopyStoredPumpInto(Program& p, const std::string& dir) {
  SystemModel& m = p.model;
  CloseRecordFile(m.segmentFile);
  CloseRecordFile(m.branchFile);
  const std::string data = dir;
  const std::string storedSegment = m.segmentFileName;
  const std::string storedBranch = m.branchFileName;
  const std::string storedPath = m.pathFileName;
  const std::string storedPump = m.pumpFileName;

  // The stored files as read here are what the revisions are told from later (the whole
  // records of the segment and branch files are all that is compared of them).
  ProjectState::StoredFiles stored;
  WriteWholeFile(data + "NEWPUMP.REC", CopyRecords(storedSegment, kSegmentRecordBytes, m.current,
                                                   UnpackSegment, PackSegment, &stored.segments));
  WriteWholeFile(data + "NEWPUMP.BRN", CopyRecords(storedBranch, kBranchRecordBytes, m.branch,
                                                   UnpackBranch, PackBranch, &stored.branches));
  stored.paths = ReadWholeFile(storedPath);
  std::string paths;
  for (const std::string& line : Lines(stored.paths)) paths += line + "\r\n";
  WriteWholeFile(data + "NEWPUMP.DAT", paths);

  RecordFile pumpFile;
  OpenRecordFile(pumpFile, storedPump, kPumpRecordBytes);
  std::string record;
  ReadRecord(pumpFile, 1, record);
  stored.pump = ReadRecordFileBytes(pumpFile);
  CloseRecordFile(pumpFile);
  m.pump = UnpackPump(record);
  WriteWholeFile(data + "NEWPUMP.DB", PackPump(m.pump));
  // The pump curve, when the pump has one; a curve left from another pump must not attach.
  const std::string storedCurve = CurveFileBeside(storedSegment);
  const std::string workCurve = data + "NEWPUMP" + kCurveExtension;
  if (FileExists(storedCurve)) {
    stored.curve = ReadWholeFile(storedCurve);
    WriteWholeFile(workCurve, stored.curve);
  } else {
    DeleteFileNamed(workCurve);
  }

  // Remember where the pump came from, so that its revisions can be saved there again.
  std::string base = storedSegment.substr(0, storedSegment.size() - 4);
  p.projects.storedPumpLoaded = true;
  p.projects.storedPumpBase = base;
  p.projects.currentPumpNo = StoredPumpNumber(p);
  stored.base = base;
  p.projects.storedFiles = std::move(stored);

  m.segmentFileName = data + "NEWPUMP.Rec";
  m.branchFileName = data + "NEWPUMP.BRN";
  m.pathFileName = data + "NEWPUMP.DAT";
  m.pumpFileName = data + "NEWPUMP.DB";
}

std::string StoredPumpNumber(const Program& p) {
  return UpperCase(NamePart(p.projects.storedPumpBase));
}

std::string StoredProjectNumber(const Program& p) {
  std::string dir = DirectoryPart(p.projects.storedPumpBase);
  if (dir.empty()) return "";
  dir.pop_back();
  return CleanFileName(NamePart(dir));
}

void KeepStoredPumpFiles(Program& p) {
  ProjectState::StoredFiles& f = p.projects.storedFiles;
  const std::string& base = p.projects.storedPumpBase;
  f.base = base;
  f.segments = BytesOrEmpty(base + ".REC");
  f.branches = BytesOrEmpty(base + ".BRN");
  f.paths = BytesOrEmpty(base + ".DAT");
  f.pump = BytesOrEmpty(base + ".DB");
  f.curve = BytesOrEmpty(base + kCurveExtension);
}

bool StoredPumpChanged(Program& p) {
  if (!p.projects.storedPumpLoaded) return false;
  const SystemModel& m = p.model;
  const std::string& base = p.projects.storedPumpBase;
  // The stored pump as it was opened or saved; read now when it was set up otherwise.
  if (p.projects.storedFiles.base != base || base.empty()) KeepStoredPumpFiles(p);
  const ProjectState::StoredFiles& stored = p.projects.storedFiles;

  std::string working;
  ReadFileThrough(m.segmentFile, m.segmentFileName, working);
  if (!SameSegmentModelData(working, stored.segments)) return true;
  int branches = m.branchCount < 1 ? 1 : m.branchCount;
  ReadFileThrough(m.branchFile, m.branchFileName, working);
  if (FirstRecords(working, kBranchRecordBytes, branches) !=
      FirstRecords(stored.branches, kBranchRecordBytes, -1)) {
    return true;
  }
  std::vector<std::string> paths = Lines(stored.paths);
  if (static_cast<int>(paths.size()) != branches) return true;
  for (int b = 1; b <= branches; ++b) {
    if (paths[static_cast<size_t>(b - 1)] != m.branchPaths[static_cast<size_t>(b)]) return true;
  }
  if (stored.pump.substr(0, kPumpRecordBytes) != PackPump(m.pump)) return true;
  return BytesOrEmpty(CurveFileInUse(p)) != stored.curve;
}
