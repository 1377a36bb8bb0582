/*
 * Turns the builder's in-memory state into run file text and back, and takes up a model left by an
 * earlier run. FindRecoverableWork goes through the possible places, passes each run file through
 * ParseRunFile and then HoldsAModel, and keeps the first set that satisfies both. AskToRecover
 * puts the question, and OpenRecoveredModel loads the working files and lays the recorded state
 * over them. RunFileText and ParseRunFile share one line layout, so a change to either needs the
 * same change in the other.
 */
#include "frame/recovery.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <vector>

#include "base/errors.h"
#include "base/files.h"
#include "frame/keep_work.h"
#include "frame/traps.h"
#include "model/directions.h"
#include "model/editor.h"
#include "model/loader.h"
#include "model/model_ops.h"
#include "model/records.h"
#include "projects/pump_files.h"
#include "projects/stored_pumps.h"
#include "refdata/answer_text.h"
#include "screen/displays.h"
#include "screen/screen_services.h"

namespace {

// Compared exactly with the first line. After a change of this text, run files already on disk are
// refused and FindRecoverableWork deletes their working files.
const char kRunTag[] = "TORVEX RUN 1";

bool WholeNumber(const std::string& text, int low, int high, int& value) {
  // Five digits at most keep std::stoi within an int; a sign, a blank or an empty line is refused
  // as well.
  if (text.empty() || text.size() > 5) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  value = std::stoi(text);
  return value >= low && value <= high;
}

// True when the set of `dir` holds a model the builder can be opened on.
bool HoldsAModel(const RecoverableWork& work) {
  // Entry 0 of branchPaths is left out, as branches count from 1. The range stays inside the array
  // only because ParseRunFile has already held branchCount to 1 to kMaxBranches, so it must run
  // first.
  const std::vector<std::string> paths(work.branchPaths.begin() + 1,
                                       work.branchPaths.begin() + 1 + work.branchCount);
  try {
    CheckPumpModel(work.dir + "NEWPUMP.REC", work.dir + "NEWPUMP.BRN", work.dir + "NEWPUMP.DB",
                   paths, RunFileName(work.dir), false);
  } catch (const TrapError&) {
    return false;
  }
  // The branch being built needs a path of its own, since the listing is opened from it.
  return !work.branchPaths[static_cast<size_t>(work.currentBranch)].empty();
}

}  // namespace

std::string RunFileName(const std::string& dir) {
  return dir + "NEWPUMP.RUN";
}

std::string WorkingPrefix(const std::string& workingFile) {
  // "NEWPUMP." and a three-letter extension make 11 characters: "dataNEWPUMP.Rec" has 15, so the
  // name starts at 4 and the prefix is "data".
  const size_t at = workingFile.size() >= 11 ? workingFile.size() - 11 : std::string::npos;
  if (at == std::string::npos) return DirectoryPart(workingFile);
  std::string name = workingFile.substr(at, 7);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name == "NEWPUMP" ? workingFile.substr(0, at) : DirectoryPart(workingFile);
}

std::string RunFileText(const Program& p) {
  const SystemModel& m = p.model;
  const BuilderState& b = p.builder;
  std::string flags;
  // ParseRunFile assigns the six flags by position, so this order must match its table of
  // pointers.
  for (bool f : {b.nodeElevationSet, b.noDirection, b.fluidChangeAsked, m.oldVertical,
                 m.newVertical, m.directionAccepted}) {
    flags += f ? '1' : '0';
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::string previous;
  // Hexadecimal keeps record bytes that happen to be CR or LF from splitting the line. The
  // unsigned casts keep bytes above 127 from giving a negative index: byte A7 gives digits 10 and
  // 7, written "A7".
  for (char c : PackSegment(m.previous)) {
    previous += kHex[static_cast<unsigned char>(c) >> 4];
    previous += kHex[static_cast<unsigned char>(c) & 15];
  }
  std::string text = std::string(kRunTag) + "\r\n" + std::to_string(m.currentBranch) + "\r\n" +
                     std::to_string(m.nextPendingBranch) + "\r\n" +
                     std::to_string(m.branchCount) + "\r\n" + flags + "\r\n" +
                     PadDirection(m.currentDirection).substr(0, 4) + "\r\n" + previous + "\r\n";
  for (int n = 1; n <= m.branchCount && n <= kMaxBranches; ++n) {
    text += m.branchPaths[static_cast<size_t>(n)] + "\r\n";
  }
  return text;
}

// Fields are filled as the lines are checked, so after a false return `work` may be partly changed
// and must be discarded.
bool ParseRunFile(const std::string& text, RecoverableWork& work) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // std::getline also returns a last line without its line end, so a path cut in the middle would
  // otherwise pass as whole.
  if (text.empty() || text.back() != '\n') return false;  // cut short
  if (lines.size() < 8 || lines[0] != kRunTag) return false;
  // The branch count is read before the current branch because it is that number's upper limit.
  if (!WholeNumber(lines[3], 1, kMaxBranches, work.branchCount)) return false;
  if (!WholeNumber(lines[1], 1, work.branchCount, work.currentBranch)) return false;
  if (!WholeNumber(lines[2], 0, kMaxBranches, work.nextPendingBranch)) return false;
  // Seven fixed lines come before the paths, so a file with 3 branches has exactly 10 lines.
  if (lines.size() != static_cast<size_t>(7 + work.branchCount)) return false;
  const std::string& flags = lines[4];
  if (flags.size() != 6 || flags.find_first_not_of("01") != std::string::npos) return false;
  bool* const into[] = {&work.nodeElevationSet, &work.noDirection, &work.fluidChangeAsked,
                        &work.oldVertical,      &work.newVertical, &work.directionAccepted};
  for (size_t i = 0; i < flags.size(); ++i) *into[i] = flags[i] == '1';
  if (lines[5].size() != 4) return false;
  work.currentDirection = lines[5];
  const std::string& hex = lines[6];
  // Checked before decoding, because std::stoi throws on a pair that does not start with a
  // hexadecimal digit and the record must have its full length for UnpackSegment.
  if (hex.size() != 2 * static_cast<size_t>(kSegmentRecordBytes) ||
      hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
    return false;
  }
  std::string record;
  for (size_t i = 0; i < hex.size(); i += 2) {
    record += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  work.previous = UnpackSegment(record);
  work.branchPaths = {};
  for (int n = 1; n <= work.branchCount; ++n) {
    // The path of branch 1 is at index 7, straight after the previous segment's record.
    work.branchPaths[static_cast<size_t>(n)] = lines[static_cast<size_t>(6 + n)];
  }
  return true;
}

void DeleteWorkingFilesIn(Program& p, const std::string& dir) {
  RunTrapped(p, Trap::kIgnoring, [&] { DeleteMatching(dir + "NEWPUMP.*"); });
}

std::optional<RecoverableWork> FindRecoverableWork(Program& p) {
  std::optional<RecoverableWork> found;
  std::vector<std::filesystem::path> seen;  // a place named twice (projects kept here) counts once
  for (const std::string& dir :
       {p.config.projectPath, std::string(), p.config.dataPath}) {
    if (!FileExists(RunFileName(dir))) continue;
    std::error_code ec;
    // Canonical paths show that two spellings, such as "./" and "", reach the same file. Without
    // this the second visit would see a prefix other than found->dir and delete the set just
    // found.
    const std::filesystem::path file =
        std::filesystem::canonical(ResolvePath(RunFileName(dir)), ec);
    if (ec || std::find(seen.begin(), seen.end(), file) != seen.end()) continue;
    seen.push_back(file);
    RecoverableWork work;
    work.dir = dir;
    std::string text;
    // A failed read leaves the text empty, which ParseRunFile refuses, so the set is treated like
    // a damaged one.
    try {
      text = ReadWholeFile(RunFileName(dir));
    } catch (const TrapError&) {
    }
    // The order of the tests matters: HoldsAModel relies on the parsed counts and paths. Once a
    // set is found, later ones are not parsed and go to the deletion below.
    if (!found && ParseRunFile(text, work) && HoldsAModel(work)) {
      found = work;
    } else if (!found || found->dir != dir) {
      DeleteWorkingFilesIn(p, dir);
    }
  }
  return found;
}

bool AskToRecover(Program& p) {
  p.screen.screenTitles[0] = "***  T O R V E X  ***";
  DrawFrame(p, 0, 9, 2, 20, 65);
  SetColour(p, Colour::kWhite, Colour::kRed);
  PrintAt(p, 10, 9, "A model from an earlier run was not saved. Recover it (Y/N)?");
  for (;;) {
    std::string answer;
    FieldInput(p, Colour::kWhite, Colour::kBlue, 10, 70, 2, answer);
    // The reply is taken from fieldResult, not from `answer`, which starts empty on each round.
    // Any other reply asks again.
    const std::string typed = UpperTrimmed(p.screen.fieldResult);
    if (typed == "Y" || typed == "N") {
      p.screen.fieldResult.clear();
      return typed == "Y";
    }
  }
}

void OpenRecoveredModel(Program& p, const RecoverableWork& work) {
  SystemModel& m = p.model;
  // The files, the paths and the branch numbers are set before LoadModel, which needs them to
  // build the listing of the right branch.
  UseNewPumpFiles(p, work.dir);
  m.branchPaths = work.branchPaths;
  m.branchCount = work.branchCount;
  m.currentBranch = work.currentBranch;
  m.nextPendingBranch = work.nextPendingBranch;
  p.projects = ProjectState{};
  LoadModel(p);
  EditKey(p, Key::kEnd);
  // A segment opened without an item yet has no line of its own in the listing: its node
  // stands on the empty line where its first item comes, as while it was built.
  const int line = CurrentListingLine(m);
  // The line number is tested against the listing's limits before ListingLineEmpty uses it. A line
  // that already has text is left alone.
  if (!SegmentHoldsItems(m.current) && line >= 1 && line <= kMaxListingLines &&
      ListingLineEmpty(m, line)) {
    PutListingText(m, line, 1, NodeColumn(m.current.fromNode));
    ShowListingLine(p, Colour::kWhite, Colour::kBlue);
  }
  // What the builder had noted for the items to come.
  BuilderState& b = p.builder;
  // Put back after LoadModel and EditKey, so that the recorded values replace whatever those calls
  // leave in these fields.
  b.nodeElevationSet = work.nodeElevationSet;
  b.noDirection = work.noDirection;
  b.fluidChangeAsked = work.fluidChangeAsked;
  m.oldVertical = work.oldVertical;
  m.newVertical = work.newVertical;
  m.directionAccepted = work.directionAccepted;
  m.currentDirection = work.currentDirection;
  m.previous = work.previous;
}
