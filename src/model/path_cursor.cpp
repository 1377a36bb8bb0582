#include "model/path_cursor.h"

#include <algorithm>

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

namespace {

// Reads `path` from its second character on (the first is a path's opening "|"): `bar(number,
// at)` for each "|" with the number it closes and its 1-based position. False at anything but
// up to five digits between two "|"; digits after the last "|" close no number.
template <typename Bar>
bool ScanNumbers(std::string_view path, Bar bar) {
  int digits = 0, number = 0;
  for (size_t at = 1; at < path.size(); ++at) {
    const char c = path[at];
    if (c == '|') {
      if (digits == 0) return false;
      bar(number, static_cast<int>(at) + 1);
      digits = 0;
      number = 0;
    } else if (c >= '0' && c <= '9' && digits < kMaxNumberDigits) {
      number = number * 10 + (c - '0');
      ++digits;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<int> PathSegments(std::string_view path) {
  // The forward steps from the cursor at 1 in one pass: the first character is passed over
  // unread, as the first step passes it.
  std::vector<int> segments;
  segments.reserve(static_cast<size_t>(std::count(path.begin(), path.end(), '|')));
  if (!ScanNumbers(path, [&](int number, int) { segments.push_back(number); })) BadPath(path);
  return segments;
}

ParsedPath ParsePath(const std::string& path) {
  ParsedPath parsed;
  parsed.text = &path;
  parsed.copy = path;
  parsed.size = path.size();
  if (path.size() < 2 || path.front() != '|' || path.back() != '|') return parsed;
  parsed.barAt.assign(path.size() + 1, -1);
  auto addBar = [&parsed](int at) {
    parsed.barAt[static_cast<size_t>(at)] = static_cast<int>(parsed.bars.size());
    parsed.bars.push_back(at);
  };
  addBar(1);
  const bool plain = ScanNumbers(path, [&](int number, int at) {
    parsed.numbers.push_back(number);
    addBar(at);
  });
  if (!plain) return ParsedPath{&path, path, path.size(), false, {}, {}, {}};
  parsed.plain = true;
  return parsed;
}

int AdvanceParsedPathCursor(SystemModel& m, const ParsedPath& parsed, std::string_view path,
                            int step) {
  const int cursor = m.pathCursor;
  const bool onBar = parsed.plain && parsed.size == path.size() && cursor >= 1 &&
                     static_cast<size_t>(cursor) <= parsed.size &&
                     parsed.barAt[static_cast<size_t>(cursor)] >= 0;
  if (!onBar) return AdvancePathCursor(m, path, step);
  step = step < 0 ? -1 : 1;
  if (m.forcedStep != 0) m.lastStep = m.forcedStep;
  const int last = m.lastStep == 0 ? 1 : m.lastStep;
  const int bars = static_cast<int>(parsed.bars.size());
  const int length = static_cast<int>(parsed.size);
  int bar = parsed.barAt[static_cast<size_t>(cursor)];
  m.lastStep = step;
  m.forcedStep = 0;
  // A reversal passes the number read last, to the "|" on its far side; from there (or from
  // the cursor) the step reaches the number up to the next "|". Either move past an end of
  // the path reaches nothing and leaves the cursor at that end.
  const bool reversal = step != last && !m.lastReadText.empty();
  if (reversal) bar += step;
  const int reached = bar + step;
  if (bar < 0 || bar >= bars || reached < 0 || reached >= bars) {
    m.pathCursor = step < 0 ? 1 : length;
    return 0;
  }
  const int index = step > 0 ? bar : reached;  // of the number between the two bars
  const int numberAt = parsed.bars[static_cast<size_t>(index)] + 1;
  const int numberSize = parsed.bars[static_cast<size_t>(index) + 1] - numberAt;
  m.pathCursor = parsed.bars[static_cast<size_t>(reached)];
  m.lastReadText.assign(path.substr(static_cast<size_t>(numberAt) - 1,
                                    static_cast<size_t>(numberSize)));
  m.lastReadText += '|';
  return parsed.numbers[static_cast<size_t>(index)];
}
