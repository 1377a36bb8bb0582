// The copy of a stored pump into the working files, and the comparison of the working copies
// with the stored pump.
#include <cctype>

#include "base/data_fields.h"
#include "base/errors.h"
#include "base/files.h"
#include "model/records.h"
#include "projects/pump_files.h"
#include "projects/stored_pumps.h"

namespace {

// The records of a record file, each passed through its record buffer so that a damaged
// number never enters the copy.
template <typename Record, typename Unpack, typename Pack>
std::string CopyRecords(const std::string& from, int recordLength, Record& buffer, Unpack unpack,
                        Pack pack) {
  RecordFile in;
  OpenRecordFile(in, from, recordLength);
  int count = RecordCount(in);
  std::string out, record;
  for (int n = 1; n <= count; ++n) {
    ReadRecord(in, n, record);
    buffer = unpack(record);
    out += pack(buffer);
  }
  CloseRecordFile(in);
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
  try {
    return ReadWholeFile(path);
  } catch (const TrapError&) {
    return {};
  }
}

// The whole records of the first `count` records of a file's bytes (all when count < 0).
std::string FirstRecords(const std::string& bytes, int recordLength, int count) {
  size_t whole = bytes.size() / static_cast<size_t>(recordLength);
  if (count >= 0 && static_cast<size_t>(count) < whole) whole = static_cast<size_t>(count);
  return bytes.substr(0, whole * static_cast<size_t>(recordLength));
}

}  // namespace

void CopyStoredPump(Program& p) {
  SystemModel& m = p.model;
  CloseRecordFile(m.segmentFile);
  CloseRecordFile(m.branchFile);
  const std::string& data = p.config.dataPath;
  const std::string storedSegment = m.segmentFileName;
  const std::string storedBranch = m.branchFileName;
  const std::string storedPath = m.pathFileName;
  const std::string storedPump = m.pumpFileName;

  WriteWholeFile(data + "NEWPUMP.REC", CopyRecords(storedSegment, kSegmentRecordBytes, m.current,
                                                   UnpackSegment, PackSegment));
  WriteWholeFile(data + "NEWPUMP.BRN",
                 CopyRecords(storedBranch, kBranchRecordBytes, m.branch, UnpackBranch, PackBranch));
  std::string paths;
  for (const std::string& line : Lines(ReadWholeFile(storedPath))) paths += line + "\r\n";
  WriteWholeFile(data + "NEWPUMP.DAT", paths);

  RecordFile pumpFile;
  OpenRecordFile(pumpFile, storedPump, kPumpRecordBytes);
  std::string record;
  ReadRecord(pumpFile, 1, record);
  CloseRecordFile(pumpFile);
  m.pump = UnpackPump(record);
  WriteWholeFile(data + "NEWPUMP.DB", PackPump(m.pump));

  // Remember where the pump came from, so that its revisions can be saved there again.
  std::string base = storedSegment.substr(0, storedSegment.size() - 4);
  p.projects.storedPumpLoaded = true;
  p.projects.storedPumpBase = base;
  size_t slash = base.find_last_of("/\\");
  p.projects.currentPumpNo = slash == std::string::npos ? base : base.substr(slash + 1);
  for (char& c : p.projects.currentPumpNo) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }

  m.segmentFileName = data + "NEWPUMP.Rec";
  m.branchFileName = data + "NEWPUMP.BRN";
  m.pathFileName = data + "NEWPUMP.DAT";
  m.pumpFileName = data + "NEWPUMP.DB";
}

std::string StoredPumpNumber(const Program& p) {
  const std::string& base = p.projects.storedPumpBase;
  size_t slash = base.find_last_of("/\\");
  std::string number = slash == std::string::npos ? base : base.substr(slash + 1);
  for (char& c : number) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return number;
}

std::string StoredProjectNumber(const Program& p) {
  std::string base = p.projects.storedPumpBase;
  size_t slash = base.find_last_of("/\\");
  if (slash == std::string::npos) return "";
  base.resize(slash);
  slash = base.find_last_of("/\\");
  return CleanFileName(slash == std::string::npos ? base : base.substr(slash + 1));
}

bool StoredPumpChanged(Program& p) {
  if (!p.projects.storedPumpLoaded) return false;
  const SystemModel& m = p.model;
  const std::string& base = p.projects.storedPumpBase;

  if (FirstRecords(BytesOrEmpty(m.segmentFileName), kSegmentRecordBytes, -1) !=
      FirstRecords(BytesOrEmpty(base + ".REC"), kSegmentRecordBytes, -1)) {
    return true;
  }
  int branches = m.branchCount < 1 ? 1 : m.branchCount;
  if (FirstRecords(BytesOrEmpty(m.branchFileName), kBranchRecordBytes, branches) !=
      FirstRecords(BytesOrEmpty(base + ".BRN"), kBranchRecordBytes, -1)) {
    return true;
  }
  std::vector<std::string> stored = Lines(BytesOrEmpty(base + ".DAT"));
  if (static_cast<int>(stored.size()) != branches) return true;
  for (int b = 1; b <= branches; ++b) {
    if (stored[static_cast<size_t>(b - 1)] != m.branchPaths[static_cast<size_t>(b)]) return true;
  }
  std::string storedPump = BytesOrEmpty(base + ".DB").substr(0, kPumpRecordBytes);
  return storedPump != PackPump(m.pump);
}
