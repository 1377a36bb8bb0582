// File access as the program needs it: names matched without regard to case, whole files,
// deletion by a name pattern, and fixed-length record files. Every failure raises a TrapError
// with the program's error code (53 file not found, 76 path not found, 75 access, 61 disk
// full, 58 already exists, ...).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The path of an existing file whose name matches `path` without regard to case (directory
// parts too); `path` itself when nothing matches, so that creating a file uses the name as given.
std::string ResolvePath(const std::string& path);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// The whole file; raises 53 (file not found) or 76 (path not found) and the like.
std::string ReadWholeFile(const std::string& path);
// The bytes of a plain file at `path` (found as ReadWholeFile finds it) into `bytes`; false,
// leaving `bytes` empty, when there is no plain file there or it cannot be read. One look
// instead of FileExists and ReadWholeFile.
bool ReadFileIfThere(const std::string& path, std::string& bytes);
// Creates or replaces the file with `bytes`.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// Deletes every file that matches `pattern` ("dir/NEWPUMP.*": "*" and "?" in the last part
// only), without regard to case. Raises 53 when nothing matches, as a deletion by pattern does.
void DeleteMatching(const std::string& pattern);

// Renames a file; raises 58 when the new name exists, 53 when the old one does not.
void RenameFile(const std::string& from, const std::string& to);
void CopyFileBytes(const std::string& from, const std::string& to);
// Creates one directory level; raises 75 when it exists, 76 when its parent does not.
void MakeDirectory(const std::string& path);

// A file of fixed-length records, numbered from 1, opened for reading and writing (created
// when missing). Reading a record beyond the end gives zero bytes, as a fresh record does.
struct RecordFile {
  std::FILE* file = nullptr;
  std::string path;      // the file opened: the name as found without regard to case
  std::string openedAs;  // the name it was opened under
  int recordLength = 0;
};

void OpenRecordFile(RecordFile& f, const std::string& path, int recordLength);
void CloseRecordFile(RecordFile& f);
bool IsOpen(const RecordFile& f);
// Reads record n (1-based) into `out` (resized to the record length). Returns how many of its
// bytes the file holds: the record length, fewer for a record cut short by the end of the file,
// 0 for a record beyond it.
size_t ReadRecord(RecordFile& f, int n, std::string& out);
// Writes record n; `bytes` must hold exactly the record length.
void WriteRecord(RecordFile& f, int n, std::string_view bytes);
// The size of the file in bytes, whole records or not.
long RecordFileBytes(RecordFile& f);
// The number of whole records in the file.
int RecordCount(RecordFile& f);
// The bytes of every whole record of the file, read at once.
std::string ReadAllRecords(RecordFile& f);
// Every byte of the open file, a record cut short at its end too, read through its descriptor.
std::string ReadRecordFileBytes(const RecordFile& f);
// The bytes of the file `name` into `bytes`: read through `f` when it is open under that name
// (no open of the file again), else as ReadFileIfThere reads them. False when there is none.
bool ReadFileThrough(const RecordFile& f, const std::string& name, std::string& bytes);
