// The invariants of a model in its working files, whatever keys built it: branch paths that
// name existing segments from segment 1 on, each starting where the one before it ends, no
// item after the end item of a branch, no branch
// ended without the pump on its path, the suction conditions of record 1 in every branch
// record, and the end level of an ended branch not below the elevation of its end node.
// Shared by the builder tests and the random sessions.
#pragma once
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace invariants {

// The bytes of the four working files.
struct WorkingFiles {
  std::string rec, brn, dat, db;
};

// The items of a description such as "/10/Ne/E/": "10", "Ne", "E".
inline std::vector<std::string> Items(const std::string& description) {
  std::vector<std::string> items;
  size_t at = 1;
  while (at < description.size()) {
    const size_t bar = description.find('/', at);
    if (bar == std::string::npos) break;
    if (bar > at) items.push_back(description.substr(at, bar - at));
    at = bar + 1;
  }
  return items;
}

// The lines of a CR LF text, without their ends.
inline std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// The segment numbers of a path such as |1|2|5|; false when the text is not such a path.
inline bool PathNumbers(const std::string& path, std::vector<int>& numbers) {
  numbers.clear();
  if (path.size() < 3 || path.front() != '|' || path.back() != '|') return false;
  std::string digits;
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] == '|') {
      if (digits.empty() || digits.size() > 5) return false;
      numbers.push_back(std::atoi(digits.c_str()));
      digits.clear();
    } else if (path[i] >= '0' && path[i] <= '9') {
      digits += path[i];
    } else {
      return false;
    }
  }
  return true;
}

// Every fault of the model in `f`, each as a sentence; empty for a sound model.
inline std::vector<std::string> ModelFaults(const WorkingFiles& f) {
  std::vector<std::string> faults;
  if (f.rec.size() % kSegmentRecordBytes != 0) faults.push_back("segment file holds a part record");
  if (f.brn.size() % kBranchRecordBytes != 0) faults.push_back("branch file holds a part record");
  std::vector<SegmentRecord> segments;
  for (size_t at = 0; at + kSegmentRecordBytes <= f.rec.size(); at += kSegmentRecordBytes)
    segments.push_back(UnpackSegment(std::string_view(f.rec).substr(at, kSegmentRecordBytes)));
  std::vector<BranchRecord> branches;
  for (size_t at = 0; at + kBranchRecordBytes <= f.brn.size(); at += kBranchRecordBytes)
    branches.push_back(UnpackBranch(std::string_view(f.brn).substr(at, kBranchRecordBytes)));
  const PumpRecord pump = f.db.size() >= static_cast<size_t>(kPumpRecordBytes)
                              ? UnpackPump(std::string_view(f.db).substr(0, kPumpRecordBytes))
                              : PumpRecord{};

  const std::vector<std::string> paths = TextLines(f.dat);
  if (paths.size() > 150) faults.push_back("more than 150 branch paths");
  for (size_t b = 1; b <= paths.size() && b <= 150; ++b) {
    const std::string& path = paths[b - 1];
    if (path.empty()) continue;  // an unused branch number
    const std::string branch = "branch " + std::to_string(b) + " " + path + ": ";
    std::vector<int> numbers;
    if (!PathNumbers(path, numbers) || numbers.front() != 1) {
      faults.push_back(branch + "not a path from segment 1");
      continue;
    }
    int endSegment = 0;  // the segment holding the end item
    bool pumpOnPath = false;
    bool named = true;
    for (size_t i = 0; i < numbers.size(); ++i) {
      const int n = numbers[i];
      if (n < 1 || static_cast<size_t>(n) > segments.size() || n > pump.lastSegmentNo) {
        faults.push_back(branch + "names segment " + std::to_string(n) + " of " +
                         std::to_string(segments.size()));
        named = false;
        break;
      }
      const SegmentRecord& segment = segments[static_cast<size_t>(n - 1)];
      if (i > 0 && segment.fromNode != segments[static_cast<size_t>(numbers[i - 1] - 1)].toNode)
        faults.push_back(branch + "segment " + std::to_string(n) + " does not start where " +
                         std::to_string(numbers[i - 1]) + " ends");
      const std::string d = TrimmedText(segment.description);
      if (d.empty() || d.front() != '/' || d.back() != '/')
        faults.push_back(branch + "segment " + std::to_string(n) + " holds no description");
      const std::vector<std::string> items = Items(d);
      for (size_t k = 0; k < items.size(); ++k) {
        if (endSegment != 0) {
          faults.push_back(branch + "item " + items[k] + " of segment " + std::to_string(n) +
                           " follows the end item");
          break;
        }
        if (items[k] == "E") endSegment = n;
        if (items[k].front() == 'M') pumpOnPath = true;
      }
      if (endSegment != 0 && endSegment != n) break;  // reported above
    }
    if (!named) continue;
    if (endSegment != 0 && !pumpOnPath) faults.push_back(branch + "ended without a pump");
    if (b > branches.size()) {
      if (endSegment != 0) faults.push_back(branch + "ended, but has no branch record");
      continue;
    }
    const BranchRecord& r = branches[b - 1];
    const BranchRecord& first = branches.front();
    if (r.suctionPressurePsig != first.suctionPressurePsig ||
        r.suctionLevelMax != first.suctionLevelMax || r.suctionLevelMin != first.suctionLevelMin) {
      faults.push_back(branch + "suction fields differ from record 1");
    }
    if (endSegment != 0) {
      if (r.complete != -1) faults.push_back(branch + "ended, but not complete");
      const int32_t node = segments[static_cast<size_t>(endSegment - 1)].nodeElevation;
      if (r.endLevel < node)
        faults.push_back(branch + "end level " + std::to_string(r.endLevel) +
                         " below its end node at " + std::to_string(node));
    }
  }
  return faults;
}

// The faults as one text, one per line, for a test's failure message.
inline std::string FaultText(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

}  // namespace invariants
