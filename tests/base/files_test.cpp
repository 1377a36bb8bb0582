#include "base/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "../support/temp_dir.h"
#include "base/errors.h"

class Files : public TempDirTest {};

TEST_F(Files, NamesMatchWithoutRegardToCase) {
  Put("newkfact.dat", "k");
  std::filesystem::create_directory(dir + "Data");
  Put("Data/Water.Dat", "w");
  EXPECT_EQ(ReadWholeFile(dir + "NEWKFACT.DAT"), "k");
  EXPECT_EQ(ReadWholeFile(dir + "DATA/WATER.DAT"), "w");  // directory parts too
  EXPECT_TRUE(FileExists(dir + "NewKFact.DAT"));
  EXPECT_TRUE(DirectoryExists(dir + "data/"));
  EXPECT_FALSE(FileExists(dir + "data"));  // a directory is not a file
  EXPECT_EQ(ResolvePath(dir + "data/water.dat"), dir + "Data/Water.Dat");
  // A name that matches nothing stays as given, so a new file gets the name as written.
  EXPECT_EQ(ResolvePath(dir + "data/NEW.TXT"), dir + "Data/NEW.TXT");
  WriteWholeFile(dir + "data/NEW.TXT", "n");
  EXPECT_TRUE(Exists("Data/NEW.TXT"));
  // Writing an existing file under another case replaces that file.
  WriteWholeFile(dir + "NEWKFACT.DAT", "k2");
  EXPECT_EQ(ReadWholeFile(dir + "newkfact.dat"), "k2");
  EXPECT_FALSE(Exists("NEWKFACT.DAT"));
}

// A plain file is read under its own name or one that matches without regard to case; a
// directory or a missing file is no file, and leaves nothing read.
TEST_F(Files, ReadFileIfThereReadsPlainFilesOnly) {
  Put("newpump.dat", "|1|2|");
  std::filesystem::create_directory(dir + "Data");
  Put("Data/NEWPUMP.REC", "records");
  std::string bytes = "left over";
  EXPECT_TRUE(ReadFileIfThere(dir + "newpump.dat", bytes));
  EXPECT_EQ(bytes, "|1|2|");
  EXPECT_TRUE(ReadFileIfThere(dir + "data/NEWPUMP.Rec", bytes));
  EXPECT_EQ(bytes, "records");
  EXPECT_FALSE(ReadFileIfThere(dir + "data", bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(ReadFileIfThere(dir + "data/NEWPUMP.BRN", bytes));
  EXPECT_FALSE(ReadFileIfThere(dir + "nowhere/NEWPUMP.DB", bytes));
  Put("empty.db", "");
  bytes = "x";
  EXPECT_TRUE(ReadFileIfThere(dir + "EMPTY.DB", bytes));
  EXPECT_EQ(bytes, "");
}

// A directory looked through once and left alone for a while (its names may then be taken
// again without reading them): every later change to it is seen by the next look in another
// case.
TEST_F(Files, LooksInAnotherCaseSeeEveryChangeOfTheDirectory) {
  std::filesystem::create_directory(dir + "Pumps");
  Put("Pumps/P1.REC", "1");
  std::this_thread::sleep_for(std::chrono::milliseconds(3200));
  EXPECT_EQ(ResolvePath(dir + "pumps/p1.rec"), dir + "Pumps/P1.REC");
  EXPECT_FALSE(FileExists(dir + "pumps/p1.crv"));

  Put("Pumps/P1.Crv", "c");  // a file added
  EXPECT_TRUE(FileExists(dir + "pumps/p1.crv"));
  EXPECT_EQ(ReadWholeFile(dir + "PUMPS/P1.CRV"), "c");
  std::filesystem::rename(dir + "Pumps/P1.Crv", dir + "Pumps/p1.crv");  // renamed
  EXPECT_EQ(ResolvePath(dir + "pumps/P1.CRV"), dir + "Pumps/p1.crv");
  std::filesystem::remove(dir + "Pumps/p1.crv");  // removed
  EXPECT_FALSE(FileExists(dir + "pumps/P1.CRV"));
  // Another directory in place of the first.
  std::filesystem::rename(dir + "Pumps", dir + "Gone");
  std::filesystem::create_directory(dir + "Pumps");
  Put("Pumps/p2.rec", "2");
  EXPECT_EQ(ResolvePath(dir + "pumps/P2.REC"), dir + "Pumps/p2.rec");
  EXPECT_FALSE(FileExists(dir + "pumps/p1.rec"));
}

// A record file opened again under the same name finds the file it found before, and a file of
// the name itself when one has come since.
TEST_F(Files, RecordFileOpenedAgainUnderItsName) {
  Put("NEWPUMP.REC", std::string(4, 'a'));
  RecordFile f;
  OpenRecordFile(f, dir + "NEWPUMP.Rec", 4);
  EXPECT_EQ(f.path, dir + "NEWPUMP.REC");
  CloseRecordFile(f);
  OpenRecordFile(f, dir + "NEWPUMP.Rec", 4);
  EXPECT_EQ(f.path, dir + "NEWPUMP.REC");
  std::string r;
  ReadRecord(f, 1, r);
  EXPECT_EQ(r, "aaaa");
  CloseRecordFile(f);
  std::filesystem::remove(dir + "NEWPUMP.REC");
  Put("newpump.rec", std::string(4, 'b'));
  OpenRecordFile(f, dir + "NEWPUMP.Rec", 4);
  EXPECT_EQ(f.path, dir + "newpump.rec");
  CloseRecordFile(f);
  Put("NEWPUMP.Rec", std::string(4, 'c'));
  OpenRecordFile(f, dir + "NEWPUMP.Rec", 4);
  EXPECT_EQ(f.path, dir + "NEWPUMP.Rec");
  CloseRecordFile(f);
}

// A file read through the record file open on it: every byte, a part record at the end too,
// as written through it; by its name when the record file is shut or open under another name.
TEST_F(Files, ReadFileThroughTheRecordFileOpenOnIt) {
  Put("NEWPUMP.REC", "aaaabb");
  RecordFile f;
  OpenRecordFile(f, dir + "NEWPUMP.Rec", 4);
  WriteRecord(f, 1, "cccc");
  std::string bytes;
  EXPECT_TRUE(ReadFileThrough(f, dir + "NEWPUMP.Rec", bytes));
  EXPECT_EQ(bytes, "ccccbb");
  EXPECT_EQ(ReadRecordFileBytes(f), "ccccbb");
  Put("OTHER.REC", "other");
  EXPECT_TRUE(ReadFileThrough(f, dir + "other.rec", bytes));
  EXPECT_EQ(bytes, "other");
  CloseRecordFile(f);
  EXPECT_TRUE(ReadFileThrough(f, dir + "NEWPUMP.Rec", bytes));
  EXPECT_EQ(bytes, "ccccbb");
  EXPECT_FALSE(ReadFileThrough(f, dir + "NEWPUMP.BRN", bytes));
  EXPECT_EQ(bytes, "");
}

TEST_F(Files, DeleteByPatternIgnoresCase) {
  Put("newpump.rec", "r");
  Put("NewPump.Brn", "b");
  Put("NEWPUMP.DB", "d");
  Put("other.dat", "o");
  Put("newpumpx.rec", "x");
  DeleteMatching(dir + "NEWPUMP.*");
  EXPECT_FALSE(Exists("newpump.rec"));
  EXPECT_FALSE(Exists("NewPump.Brn"));
  EXPECT_FALSE(Exists("NEWPUMP.DB"));
  EXPECT_TRUE(Exists("other.dat"));
  EXPECT_TRUE(Exists("newpumpx.rec"));
  // Nothing left to match: "File not found", as a deletion by pattern reports it.
  EXPECT_EQ(ErrorCodeOf([&] { DeleteMatching(dir + "NEWPUMP.*"); }), ErrorCode::kFileNotFound);
  EXPECT_EQ(ErrorCodeOf([&] { DeleteMatching(dir + "nodir/NEWPUMP.*"); }),
            ErrorCode::kPathNotFound);
  // "?" stands for one character.
  Put("p1.rec", "");
  Put("p22.rec", "");
  DeleteMatching(dir + "P?.REC");
  EXPECT_FALSE(Exists("p1.rec"));
  EXPECT_TRUE(Exists("p22.rec"));
}

TEST_F(Files, ErrorCodesOfTheSystemsFailures) {
  EXPECT_EQ(ErrorCodeOf([&] { ReadWholeFile(dir + "missing.dat"); }), ErrorCode::kFileNotFound);
  EXPECT_EQ(ErrorCodeOf([&] { ReadWholeFile(dir + "nodir/x.dat"); }), ErrorCode::kPathNotFound);
  EXPECT_EQ(ErrorCodeOf([&] { WriteWholeFile(dir + "nodir/x.dat", "x"); }),
            ErrorCode::kPathNotFound);
  Put("file", "f");
  EXPECT_EQ(ErrorCodeOf([&] { ReadWholeFile(dir + "file/x.dat"); }), ErrorCode::kPathNotFound);
  // Reading a directory is an access error.
  EXPECT_EQ(ErrorCodeOf([&] { WriteWholeFile(dir, "x"); }), ErrorCode::kPathFileAccess);

  // Renames: the target exists 58, the source is missing 53.
  Put("a.rec", "a");
  Put("b.rec", "b");
  EXPECT_EQ(ErrorCodeOf([&] { RenameFile(dir + "A.REC", dir + "B.REC"); }),
            ErrorCode::kFileAlreadyExists);
  EXPECT_EQ(ErrorCodeOf([&] { RenameFile(dir + "c.rec", dir + "d.rec"); }),
            ErrorCode::kFileNotFound);
  RenameFile(dir + "A.REC", dir + "P1.REC");
  EXPECT_EQ(ReadWholeFile(dir + "P1.REC"), "a");
  EXPECT_FALSE(Exists("a.rec"));

  // Directories: an existing one is an access error, as a DOS MKDIR gives; a missing parent
  // is "Path not found".
  MakeDirectory(dir + "100");
  EXPECT_TRUE(DirectoryExists(dir + "100/"));
  EXPECT_EQ(ErrorCodeOf([&] { MakeDirectory(dir + "100/"); }), ErrorCode::kPathFileAccess);
  EXPECT_EQ(ErrorCodeOf([&] { MakeDirectory(dir + "x/y"); }), ErrorCode::kPathNotFound);
}

TEST_F(Files, NoPermissionIsAnAccessError) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read and write anything";
  Put("locked.dat", "x");
  chmod((dir + "locked.dat").c_str(), 0);
  EXPECT_EQ(ErrorCodeOf([&] { ReadWholeFile(dir + "locked.dat"); }), ErrorCode::kPathFileAccess);
  chmod(dir.c_str(), 0500);
  EXPECT_EQ(ErrorCodeOf([&] { WriteWholeFile(dir + "new.dat", "x"); }), ErrorCode::kPathFileAccess);
  chmod(dir.c_str(), 0700);
}

TEST(FilesDiskFull, WritingToAFullDiskIsDiskFull) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(ErrorCodeOf([] { WriteWholeFile("/dev/full", std::string(100000, 'x')); }),
            ErrorCode::kDiskFull);
  RecordFile f;
  OpenRecordFile(f, "/dev/full", 4);
  EXPECT_EQ(ErrorCodeOf([&] { WriteRecord(f, 1, "abcd"); }), ErrorCode::kDiskFull);
  CloseRecordFile(f);
}

TEST_F(Files, RecordFiles) {
  RecordFile f;
  OpenRecordFile(f, dir + "NEWPUMP.BRN", 22);
  ASSERT_TRUE(IsOpen(f));
  EXPECT_EQ(RecordCount(f), 0);
  std::string a(22, 'a'), c(22, 'c');
  WriteRecord(f, 1, a);
  WriteRecord(f, 3, c);
  EXPECT_EQ(RecordCount(f), 3);
  std::string got;
  ReadRecord(f, 3, got);
  EXPECT_EQ(got, c);
  ReadRecord(f, 2, got);  // the gap reads as zeros
  EXPECT_EQ(got, std::string(22, '\0'));
  ReadRecord(f, 9, got);  // beyond the end: zeros, as a fresh record
  EXPECT_EQ(got, std::string(22, '\0'));
  EXPECT_EQ(RecordCount(f), 3);  // reading does not lengthen the file
  // A record of the wrong length or number is refused and nothing is written.
  EXPECT_EQ(ErrorCodeOf([&] { WriteRecord(f, 2, std::string(21, 'x')); }),
            ErrorCode::kBadRecordNumber);
  EXPECT_EQ(ErrorCodeOf([&] { WriteRecord(f, 0, a); }), ErrorCode::kBadRecordNumber);
  EXPECT_EQ(ErrorCodeOf([&] { ReadRecord(f, 0, got); }), ErrorCode::kBadRecordNumber);
  ReadRecord(f, 2, got);
  EXPECT_EQ(got, std::string(22, '\0'));
  CloseRecordFile(f);
  EXPECT_FALSE(IsOpen(f));
  EXPECT_EQ(ErrorCodeOf([&] { ReadRecord(f, 1, got); }), ErrorCode::kBadFileNumber);

  // Reopened under another case, the records are still there; a partial last record counts
  // as no record but reads with zeros after its bytes.
  OpenRecordFile(f, dir + "newpump.brn", 22);
  ReadRecord(f, 1, got);
  EXPECT_EQ(got, a);
  CloseRecordFile(f);
  EXPECT_EQ(ReadWholeFile(dir + "NEWPUMP.BRN").size(), 66u);
  Put("short.rec", std::string(30, 'x'));
  OpenRecordFile(f, dir + "short.rec", 22);
  EXPECT_EQ(RecordCount(f), 1);
  ReadRecord(f, 2, got);
  EXPECT_EQ(got, std::string(8, 'x') + std::string(14, '\0'));
  // Read at once, the file gives its whole records only.
  EXPECT_EQ(RecordFileBytes(f), 30);
  EXPECT_EQ(ReadAllRecords(f), std::string(22, 'x'));
  CloseRecordFile(f);
  EXPECT_EQ(ErrorCodeOf([&] { OpenRecordFile(f, dir + "nodir/x.rec", 22); }),
            ErrorCode::kPathNotFound);
  EXPECT_EQ(ErrorCodeOf([&] { OpenRecordFile(f, dir + "zero.rec", 0); }),
            ErrorCode::kIllegalFunctionCall);
  EXPECT_FALSE(IsOpen(f));
}

TEST_F(Files, WholeFilesOfEverySize) {
  // Empty, one byte, and larger than any piece a read takes; a file the system gives no size
  // for is read to its end all the same.
  for (size_t size : {size_t{0}, size_t{1}, size_t{65536}, size_t{300001}}) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    WriteWholeFile(dir + "W.DAT", bytes);
    EXPECT_EQ(ReadWholeFile(dir + "W.DAT"), bytes) << size;
  }
  const std::string status = ReadWholeFile("/proc/self/status");
  EXPECT_NE(status.find("Name:"), std::string::npos);
}
