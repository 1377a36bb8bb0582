#include "base/data_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "base/errors.h"

namespace {

std::vector<std::string> TextFields(const std::string& text, int n) {
  FieldReader r;
  OpenFieldReaderText(r, text, "test");
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(ReadTextField(r));
  return out;
}

}  // namespace

TEST(DataFields, SeparatorsBlanksAndQuotes) {
  struct {
    const char* text;
    std::vector<std::string> fields;
  } cases[] = {
      // commas or line ends separate; leading blanks are skipped, trailing ones dropped
      {"a,b\nc", {"a", "b", "c"}},
      {"  a  ,   b b  \n  c", {"a", "b b", "c"}},
      // a quoted field runs to the next quote, commas and leading blanks included
      {"\"x, y\",\"  z\"", {"x, y", "  z"}},
      {"\"quoted\"   , next", {"quoted", "next"}},
      // text after a closing quote up to the separator belongs to no field
      {"\"ab\"cd,e", {"ab", "e"}},
      // a quote that is never closed runs to the end of the file
      {"\"open, to the end\nx", {"open, to the end\nx"}},
      // CR LF line ends
      {"one\r\ntwo\r\nthree\r\n", {"one", "two", "three"}},
      // empty fields between commas, and empty quoted fields
      {"a,,b", {"a", "", "b"}},
      {"\"\",\"\",c", {"", "", "c"}},
      // blank lines are not fields
      {"a\n\n\nb", {"a", "b"}},
      // code page 437 bytes pass unchanged
      {"\"\xC9\xCD\xBB\",\x82t\xE9", {"\xC9\xCD\xBB", "\x82t\xE9"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextFields(c.text, static_cast<int>(c.fields.size())), c.fields) << c.text;
  }
}

TEST(DataFields, SixOnOneLineEqualSixLines) {
  std::string oneLine = "\"Elbow, 90\",0.5,12,-3,\"x\",end\r\n";
  std::string sixLines = "\"Elbow, 90\"\r\n0.5\r\n12\r\n-3\r\n\"x\"\r\nend\r\n";
  EXPECT_EQ(TextFields(oneLine, 6), TextFields(sixLines, 6));
  EXPECT_EQ(TextFields(oneLine, 6)[0], "Elbow, 90");
}

TEST(DataFields, NumbersAndTheEndOfTheData) {
  FieldReader r;
  OpenFieldReaderText(r, " 12.5, -3 ,.364,1E2,abc,7 \r\n", "numbers");
  EXPECT_DOUBLE_EQ(ReadNumberField(r), 12.5);
  EXPECT_DOUBLE_EQ(ReadNumberField(r), -3);
  EXPECT_DOUBLE_EQ(ReadNumberField(r), 0.364);
  EXPECT_DOUBLE_EQ(ReadNumberField(r), 100);
  EXPECT_DOUBLE_EQ(ReadNumberField(r), 0);  // no number in it
  EXPECT_FALSE(AtEndOfFields(r));
  EXPECT_DOUBLE_EQ(ReadNumberField(r), 7);
  EXPECT_TRUE(AtEndOfFields(r));
  // Reading past the last field is "Input past end", code 62, naming the file.
  try {
    ReadNumberField(r);
    FAIL() << "no error";
  } catch (const TrapError& e) {
    EXPECT_EQ(e.code, ErrorCode::kInputPastEnd);
    EXPECT_NE(std::string(e.what()).find("Input past end"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("numbers"), std::string::npos);
  }
  FieldReader empty;
  OpenFieldReaderText(empty, "  \r\n \r\n", "blank");
  EXPECT_TRUE(AtEndOfFields(empty));
  EXPECT_EQ(ErrorCodeOf([&] { ReadTextField(empty); }), ErrorCode::kInputPastEnd);
}

TEST(DataFields, Lines) {
  FieldReader r;
  OpenFieldReaderText(r, "|1|2|\r\n\r\nlast", "paths");
  EXPECT_EQ(ReadLine(r), "|1|2|");
  EXPECT_EQ(ReadLine(r), "");
  EXPECT_FALSE(AtEndOfLines(r));
  EXPECT_EQ(ReadLine(r), "last");  // a last line without a line end counts
  EXPECT_TRUE(AtEndOfLines(r));
  EXPECT_EQ(ErrorCodeOf([&] { ReadLine(r); }), ErrorCode::kInputPastEnd);
}

class DataFieldFiles : public TempDirTest {};

TEST_F(DataFieldFiles, OpensWithoutRegardToCase) {
  Put("newkfact.dat", "\"Elbow\",.5,.25\r\n");
  FieldReader r;
  OpenFieldReader(r, dir + "NEWKFACT.DAT");
  EXPECT_EQ(ReadTextField(r), "Elbow");
  EXPECT_DOUBLE_EQ(ReadNumberField(r), 0.5);
  EXPECT_EQ(ErrorCodeOf([&] { OpenFieldReader(r, dir + "MISSING.DAT"); }),
            ErrorCode::kFileNotFound);
}
