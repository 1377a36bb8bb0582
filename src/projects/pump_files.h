// The file names of projects and pumps: the cleaning of a typed number for use as a file
// name, the project directory, the four files of a pump, the project name file, and the
// deletion of the working files NEWPUMP.* wherever the run keeps them.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "program.h"

// Removes every blank, ".", "?" and "*" from the text, and every path separator ("/", "\")
// and drive colon, so that a project or pump number can never name a place outside its own
// directory. All other characters stay in their order.
std::string CleanFileName(std::string_view text);

// The directory part of a path with its closing separator ("" when there is none), and the
// name after it.
std::string DirectoryPart(const std::string& path);
std::string NamePart(const std::string& path);

// `name` inside directory `dir` ("" is the current directory); a separator is put between
// them unless `dir` ends with one.
std::string JoinPath(const std::string& dir, const std::string& name);

// The project number of the pump record as it names a directory: without blanks at either end
// and cleaned again (CleanFileName), since a stored pump's record comes from a file that may
// have been made elsewhere.
std::string ProjectNumberOf(const Program& p);
// True for a name that can be a project number: not empty, at most 8 characters, and left as
// it is by CleanFileName.
bool IsUsableProjectNumber(const std::string& name);
// The directory of the project of the pump record: `root` + its project number.
std::string ProjectDirectoryFor(const Program& p, const std::string& root);
// The project name file PJNAME.DB of a project directory.
std::string ProjectNameFile(const std::string& projectDir);
// Makes the directory of the project root when it is missing: ProjectPath up to its last
// separator (one directory level; errors are left to the step that needs it), so that the
// first project of a new root can be made. A prefix without a separator names no directory.
void EnsureProjectRoot(const Program& p);
// The one line of a project name file: the name at its full 25 characters and a line end.
std::string ProjectNameLine(const Program& p);

// The extensions of a pump's four files: segment, branch, path and pump file.
inline constexpr std::array<const char*, 4> kPumpExtensions = {".REC", ".BRN", ".DAT", ".DB"};

// The pump curve file beside a pump's four files: the vendor's curve, when one was entered.
// It moves with the four files wherever they go; a pump without one has none.
inline constexpr const char* kCurveExtension = ".CRV";
// The curve file of the file set whose segment file is `segmentFile` (its name with ".CRV" in
// place of its extension): NEWPUMP.CRV beside the working files, <pump>.CRV beside a pump's.
std::string CurveFileBeside(const std::string& segmentFile);
// The curve file of the file set in use.
std::string CurveFileInUse(const Program& p);

// The base name of a pump file set: root + project number + "/" + pump number.
std::string PumpBaseName(const Program& p, const std::string& root, const std::string& pumpNo);
// Makes the four files of `base` the file set in use (segment, branch, path, pump file).
void UseFileSet(Program& p, const std::string& base);
// Deletes the one file of that name (matched without regard to case); a missing file is not
// an error. The name is never taken as a pattern.
void DeleteFileNamed(const std::string& path);
// Renames `from` to `to` (both matched without regard to case), replacing a file of that name
// in one step. Raises the file error when it cannot be done.
void MoveOver(const std::string& from, const std::string& to);
// Makes sure the bytes written to a file, and the names in a directory, are on the disk before
// the save goes on; an error here is left to the steps that follow.
void SyncFile(const std::string& path);
void SyncDirectory(const std::string& dir);
// True when any of the four files of `base` exists.
bool AnyPumpFileExists(const std::string& base);

// The working files of a new pump: "NEWPUMP" is never accepted as a pump number, since the
// save passes through files of that name in the project directory.
inline constexpr std::string_view kWorkingName = "NEWPUMP";

// The project name file's own name: a pump of that number would have PJNAME.DB as its pump
// file, so it is no pump number either.
inline constexpr std::string_view kProjectNameStem = "PJNAME";

// True for a cleaned pump number that can name the pump's files: not empty, and (without
// regard to case) neither the name of the working files nor that of the project name file.
bool IsUsablePumpNumber(const std::string& cleaned);

// The first line of the project name file of `projectDir`, without its line end; raises the
// file error when the file or the directory is missing.
std::string ReadProjectName(const std::string& projectDir);

// Closes the working files and deletes "NEWPUMP.*" wherever this run keeps working files:
// in DataPath (the copies of a stored pump), in the current directory (a new pump), in
// ProjectPath, and in the directory of the file set in use when that is a working set. A
// missing file is not an error; nothing else of a project is touched.
void DeleteWorkingFiles(Program& p);
