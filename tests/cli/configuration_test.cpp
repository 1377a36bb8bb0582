// TORVEX.CFG as start-up reads it.
#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "base/errors.h"
#include "frame/config_file.h"

// Configuration text is written to TORVEX.CFG, read by ReadConfiguration and checked field by
// field. The five values go by position: comment, data path, project path, sound, report heading;
// commas and line ends separate them alike. Read serves the well-formed texts, while tests of
// errors or of other file names call ReadConfiguration directly.
class Configuration : public TempDirTest {
 protected:
  Config Read(const std::string& text) {
    Put("TORVEX.CFG", text);
    // A new Config for each call, so no value of an earlier text can carry over.
    Config c;
    ReadConfiguration(c, dir + "TORVEX.CFG");
    return c;
  }
};

TEST_F(Configuration, FiveFieldsOnePerLineOrAllOnOne) {
  // The last form also has blanks around values, which are dropped, and no final line end.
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
    // Values other than an exact "ON", the empty one included, turn sound off without an error.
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
  // The fields are now one, two, d/, p/, ON, h: sound takes "p/", which is not ON, and so is off.
  EXPECT_EQ(slid.dataPath, "two");
  EXPECT_EQ(slid.soundOn, 0);
}

TEST_F(Configuration, EmptyPrefixesMeanTheCurrentDirectory) {
  // Adjacent commas hold empty fields; were they skipped, ON would become the data path.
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
  // The first check needs the directory without a configuration, so it comes before any Put.
  Config c;
  EXPECT_EQ(ErrorCodeOf([&] { ReadConfiguration(c, dir + "TORVEX.CFG"); }),
            ErrorCode::kFileNotFound);
  // The line end after the fourth field does not count as an empty fifth.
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
