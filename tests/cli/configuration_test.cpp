// TORVEX.CFG as start-up reads it, and the removal of stale working files that follows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "../base/temp_dir.h"
#include "base/errors.h"
#include "frame/config_file.h"

namespace {

int ErrorCodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const TrapError& e) {
    return e.code;
  }
  return 0;
}

}  // namespace

class Configuration : public TempDirTest {
 protected:
  Config Read(const std::string& text) {
    Put("TORVEX.CFG", text);
    Config c;
    ReadConfiguration(c, dir + "TORVEX.CFG");
    return c;
  }
};

TEST_F(Configuration, FiveFieldsOnePerLineOrAllOnOne) {
  for (const char* text : {
           "\"comment\"\r\n\"data/\"\r\n\"projects/\"\r\n\"ON\"\r\n\"ACME PUMPS\"\r\n",
           "comment,data/,projects/,ON,ACME PUMPS\n",
           "  comment , \"data/\",projects/\n ON,\"ACME PUMPS\"",
       }) {
    Config c = Read(text);
    EXPECT_EQ(c.dataPath, "data/") << text;
    EXPECT_EQ(c.projectPath, "projects/") << text;
    EXPECT_EQ(c.soundOn, -1) << text;
    EXPECT_EQ(c.reportHeading, "ACME PUMPS") << text;
  }
}

TEST_F(Configuration, SoundOnlyByOnOrOffAsWritten) {
  struct {
    const char* value;
    int soundOn;
  } cases[] = {{"ON", -1}, {"OFF", 0}, {"on", 0}, {"Off", 0}, {"On", 0}, {"YES", 0}, {"", 0}};
  for (const auto& c : cases) {
    Config config = Read(std::string("x,d/,p/,\"") + c.value + "\",h");
    EXPECT_EQ(config.soundOn, c.soundOn) << c.value;
  }
}

TEST_F(Configuration, AHeadingWithACommaIsQuoted) {
  EXPECT_EQ(Read("x,d/,p/,OFF,\"ACME, INC.\"").reportHeading, "ACME, INC.");
  // Unquoted, the part after the comma is lost.
  EXPECT_EQ(Read("x,d/,p/,OFF,ACME, INC.").reportHeading, "ACME");
  // A comment with a comma must be quoted too, or the fields slide.
  Config slid = Read("one, two,d/,p/,ON,h");
  EXPECT_EQ(slid.dataPath, "two");
  EXPECT_EQ(slid.soundOn, 0);
}

TEST_F(Configuration, EmptyPrefixesMeanTheCurrentDirectory) {
  Config a = Read("x,,,ON,h");
  EXPECT_EQ(a.dataPath, "");
  EXPECT_EQ(a.projectPath, "");
  EXPECT_EQ(a.soundOn, -1);
  Config b = Read("\"x\"\n\"\"\n\"\"\n\"OFF\"\n\"h\"\n");
  EXPECT_EQ(b.dataPath, "");
  EXPECT_EQ(b.projectPath, "");
  EXPECT_EQ(b.reportHeading, "h");
}

TEST_F(Configuration, MissingOrShortFiles) {
  Config c;
  EXPECT_EQ(ErrorCodeOf([&] { ReadConfiguration(c, dir + "TORVEX.CFG"); }),
            ErrorCode::kFileNotFound);
  Put("TORVEX.CFG", "x,data/,projects/,ON\r\n");
  EXPECT_EQ(ErrorCodeOf([&] { ReadConfiguration(c, dir + "TORVEX.CFG"); }),
            ErrorCode::kInputPastEnd);
  Put("TORVEX.CFG", "");
  EXPECT_EQ(ErrorCodeOf([&] { ReadConfiguration(c, dir + "TORVEX.CFG"); }),
            ErrorCode::kInputPastEnd);
}

TEST_F(Configuration, TheNameMatchesWithoutRegardToCase) {
  Put("torvex.cfg", "x,d/,p/,ON,h");
  Config c;
  ReadConfiguration(c, dir + "TORVEX.CFG");
  EXPECT_EQ(c.soundOn, -1);
}

TEST_F(Configuration, TheSuppliedConfiguration) {
  Config c;
  ReadConfiguration(c, std::string(TORVEX_SOURCE_DIR) + "/data/TORVEX.CFG");
  EXPECT_EQ(c.dataPath, "data/");
  EXPECT_EQ(c.projectPath, "projects/");
  EXPECT_EQ(c.soundOn, 0);
  EXPECT_EQ(c.reportHeading, "TORVEX PUMP SIZING");
}

// Start-up runs in the current directory, so these tests move into their own.
class StaleWorkingFiles : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    previous_ = here;
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }
  void TearDown() override {
    if (!previous_.empty()) {
      EXPECT_EQ(chdir(previous_.c_str()), 0);
    }
    TempDirTest::TearDown();
  }
  std::string previous_;
};

TEST_F(StaleWorkingFiles, DeletedUnderTheProjectPrefixAndHere) {
  std::filesystem::create_directory(dir + "projects");
  Put("projects/NEWPUMP.REC", "old");
  Put("projects/newpump.brn", "old");
  Put("projects/P1.REC", "stored");
  Put("NewPump.Rec", "old");
  Put("NEWPUMP.DB", "old");
  Put("TORVEX.CFG", "keep");
  Config c;
  c.projectPath = "projects/";
  DeleteStaleWorkingFiles(c);
  EXPECT_FALSE(Exists("projects/NEWPUMP.REC"));
  EXPECT_FALSE(Exists("projects/newpump.brn"));
  EXPECT_TRUE(Exists("projects/P1.REC"));
  EXPECT_FALSE(Exists("NewPump.Rec"));
  EXPECT_FALSE(Exists("NEWPUMP.DB"));
  EXPECT_TRUE(Exists("TORVEX.CFG"));
}

TEST_F(StaleWorkingFiles, ErrorsAreIgnored) {
  Config c;
  DeleteStaleWorkingFiles(c);  // nothing to delete
  c.projectPath = "missing/";
  Put("NEWPUMP.REC", "old");
  DeleteStaleWorkingFiles(c);  // the prefix names no directory; the current one is still done
  EXPECT_FALSE(Exists("NEWPUMP.REC"));
}
