#include "model/path_cursor.h"

#include "base/errors.h"

namespace {

constexpr int kMaxNumberDigits = 5;  // segment numbers are 16-bit

[[noreturn]] void BadPath(std::string_view path) {
  throw TrapError(ErrorCode::kBadRecordNumber, "branch path " + std::string(path));
}

}  // namespace

PathStep NextOnPath(std::string_view path, int cursor, int step, int lastStep, int lastReadSize) {
  step = step < 0 ? -1 : 1;
  const int last = lastStep == 0 ? 1 : lastStep;
  const int length = static_cast<int>(path.size());
  if (step != last && lastReadSize > 0) {
    // A reversal first moves over the segment number next to the cursor, the one read last,
    // to the "|" on its far side. Moving by the number found there, not by the length of the
    // text remembered, also holds when the path has grown at its end since that read (a
    // segment opened after it) or the remembered number is another one's.
    int at = cursor + step;
    while (at >= 1 && at <= length && path[static_cast<size_t>(at - 1)] != '|') at += step;
    cursor = at;
  }

  PathStep result;
  int digits = 0;
  for (;;) {
    cursor += step;
    if (cursor < 1 || cursor > length) {
      result.cursor = cursor < 1 ? 1 : length;
      return result;
    }
    const char c = path[cursor - 1];
    if (c == '|') break;
    if (c < '0' || c > '9' || digits >= kMaxNumberDigits) BadPath(path);
    ++digits;
  }
  if (digits == 0) BadPath(path);
  // Going forward the number stands just before the "|" met, going back just after it.
  const int first = step > 0 ? cursor - digits : cursor + 1;
  int segment = 0;
  for (int i = 0; i < digits; ++i) segment = segment * 10 + (path[first - 1 + i] - '0');
  result.segment = segment;
  result.cursor = cursor;
  result.numberAt = first;
  result.numberSize = digits;
  return result;
}

int AdvancePathCursor(SystemModel& m, std::string_view path, int step) {
  step = step < 0 ? -1 : 1;
  if (m.forcedStep != 0) m.lastStep = m.forcedStep;
  const PathStep next =
      NextOnPath(path, m.pathCursor, step, m.lastStep, static_cast<int>(m.lastReadText.size()));
  m.lastStep = step;
  m.pathCursor = next.cursor;
  m.forcedStep = 0;
  if (next.segment == 0) return 0;
  m.lastReadText.assign(
      path.substr(static_cast<size_t>(next.numberAt) - 1, static_cast<size_t>(next.numberSize)));
  m.lastReadText += '|';
  return next.segment;
}

std::vector<int> PathSegments(std::string_view path) {
  std::vector<int> segments;
  int cursor = 1;
  for (;;) {
    const PathStep next = NextOnPath(path, cursor, +1, +1, 0);
    if (next.segment == 0) return segments;
    segments.push_back(next.segment);
    cursor = next.cursor;
  }
}
