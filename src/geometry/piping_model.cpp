#include "geometry/piping_model.h"

#include <algorithm>

#include "refdata/answer_text.h"
#include "model/model_ops.h"
#include "model/path_cursor.h"

namespace {

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  size_t lead = 0;
  while (lead < text.size() && text[lead] == ' ') ++lead;
  return text.substr(lead);
}

}  // namespace

const PipingSegment* FindSegment(const PipingModel& m, int number) {
  if (number <= 0 || number >= static_cast<int>(m.segments.size())) return nullptr;
  const PipingSegment& s = m.segments[static_cast<size_t>(number)];
  return s.number == number ? &s : nullptr;
}

std::vector<std::string> DescriptionItems(std::string_view description) {
  std::vector<std::string> items;
  size_t at = 0;
  while (at < description.size()) {
    size_t slash = description.find('/', at);
    if (slash == std::string_view::npos) slash = description.size();
    std::string item = Trimmed(std::string(description.substr(at, slash - at)));
    if (!item.empty()) items.push_back(std::move(item));
    at = slash + 1;
  }
  return items;
}

PipingModel ReadPipingModel(Program& p) {
  PipingModel m;
  m.segments.resize(1);
  const int count = std::min(p.model.branchCount, kMaxBranches);
  for (int b = 1; b <= count; ++b) {
    const std::string& path = p.model.branchPaths[static_cast<size_t>(b)];
    if (path.empty()) continue;
    PipingBranch branch;
    branch.number = b;
    branch.segments = PathSegments(path);
    if (branch.segments.empty()) continue;
    BranchRecord record;
    ReadBranch(p, b, record);
    branch.complete = record.complete != 0;
    branch.endLevel = record.endLevel;
    if (m.branches.empty()) {
      m.suctionLevelMax = record.suctionLevelMax;
      m.suctionLevelMin = record.suctionLevelMin;
    }
    for (int n : branch.segments) {
      if (n >= static_cast<int>(m.segments.size())) m.segments.resize(static_cast<size_t>(n) + 1);
      PipingSegment& s = m.segments[static_cast<size_t>(n)];
      if (s.number == n) continue;
      // The segment in the current buffer is taken from it: it may have been opened and not
      // yet written, and the buffer holds its newest state.
      SegmentRecord r;
      if (n == p.model.recordInBuffer) {
        r = p.model.current;
      } else {
        ReadSegment(p, n, r);
      }
      s.number = n;
      s.fromNode = r.fromNode;
      s.toNode = r.toNode;
      s.description = TrimmedDescription(r);
      s.startDirection = UpperCase(Trimmed(FieldText(r.startDirection)));
      s.nodeElevation = r.nodeElevation;
      s.nominalSize = Trimmed(FieldText(r.nominalSize));
      s.flowGpm = r.flowGpm;
    }
    m.branches.push_back(std::move(branch));
  }
  return m;
}
