// Loading pipe specification files by number: the file name, the roughness into the segment,
// the size records to the end of the file, and short files.
#include <gtest/gtest.h>

#include <memory>

#include "../support/workspace.h"
#include "base/errors.h"
#include "model/records.h"
#include "refdata/loaders.h"
#include "refdata/pipe_specs.h"

namespace {

// Loads numbered pipe specification files through LoadSpec, from a temporary directory or from the
// supplied data. A test sets the current specification, calls LoadSpec and reads the roughness and
// sizes from spec, and the roughness again from the current segment. LoadSpec also reloads the
// list of names, so tests with a directory of their own write SNAMES.DAT with SpecNames before
// they load.
std::string SpecNames(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "\"Spec " + std::to_string(i) + "\",\"SP" + std::to_string(i) + "\"\r\n";
  return text;
}

TEST(SpecFileName, NumberWithoutBlanksOrLeadingZeros) {
  EXPECT_EQ(SpecFileName(3), "DEMSPC3.DAT");
  EXPECT_EQ(SpecFileName(12), "DEMSPC12.DAT");
  EXPECT_EQ(SpecFileName(60), "DEMSPC60.DAT");
}

TEST(LoadSpec, SpecTwelveOpensDemspcTwelveAndReadsSizesToTheEnd) {
  TempDir dir{"refdata"};
  dir.Put("SNAMES.DAT", SpecNames(12));
  // A decoy: if 12 were shortened to 1, this file would be opened and its roughness of 0.5 would
  // show.
  dir.Put("DEMSPC1.DAT", "\"Wrong file\"\r\n0.5\r\n\"6\",1\r\n");
  // Sizes as typed, with a blank inside and one given as 6.0; two records on one line.
  dir.Put("demspc12.dat",
          "\"Test spec\"\r\n.00015\r\n\"1 1/2\",1.61\r\n\"6\",6.065,"
          "\"6.0\",6.1\r\n8,7.981");
  auto p = std::make_unique<Program>();
  p->config.dataPath = dir.Path();
  p->spec.currentSpec = 12;
  // The file was written in small letters but is still found, so the case of its name does not
  // matter.
  LoadSpec(*p);
  EXPECT_FLOAT_EQ(p->spec.roughness, 0.00015f);
  EXPECT_FLOAT_EQ(p->model.current.pipeRoughness, 0.00015f);
  ASSERT_EQ(p->spec.sizes.size(), 4u);
  EXPECT_EQ(p->spec.sizes[0].nominalSize, "1 1/2");
  EXPECT_FLOAT_EQ(p->spec.sizes[0].insideDiameter, 1.61f);
  // Sizes are kept as text, so "6.0" is a separate entry beside "6".
  EXPECT_EQ(p->spec.sizes[2].nominalSize, "6.0");
  // The last record has no quotes and no line end, and is still read whole.
  EXPECT_EQ(p->spec.sizes[3].nominalSize, "8");
  EXPECT_FLOAT_EQ(p->spec.sizes[3].insideDiameter, 7.981f);
  // The list is reloaded with the specification.
  EXPECT_EQ(p->ref.specCount, 13);
}

TEST(LoadSpec, ZeroTakesTheSegmentsSpecificationAndTheTableIsRefilled) {
  TempDir dir{"refdata"};
  dir.Put("SNAMES.DAT", SpecNames(2));
  dir.Put("DEMSPC1.DAT", "\"One\"\r\n0.1\r\n\"2\",2.067\r\n\"3\",3.068\r\n\"4\",4.026\r\n");
  dir.Put("DEMSPC2.DAT", "\"Two\"\r\n0.2\r\n\"10\",10.02\r\n");
  auto p = std::make_unique<Program>();
  p->config.dataPath = dir.Path();
  p->spec.currentSpec = 1;
  LoadSpec(*p);
  EXPECT_EQ(p->spec.sizes.size(), 3u);
  // With 0 here the number comes from the segment's specNo, and LoadSpec writes it back as the
  // current specification.
  p->spec.currentSpec = 0;
  p->model.current.specNo = 2;
  LoadSpec(*p);
  EXPECT_EQ(p->spec.currentSpec, 2);
  // Only the one size of the second file is left; the three of the first are gone.
  ASSERT_EQ(p->spec.sizes.size(), 1u);
  EXPECT_EQ(p->spec.sizes[0].nominalSize, "10");
  EXPECT_FLOAT_EQ(p->model.current.pipeRoughness, 0.2f);
}

TEST(LoadSpec, ShortFilesAndMissingFilesRaiseTheirCodes) {
  TempDir dir{"refdata"};
  dir.Put("SNAMES.DAT", SpecNames(3));
  dir.Put("DEMSPC1.DAT", "\"Title only\"\r\n");
  // The file ends inside a record, after the size "3". Ending after a whole record is the normal
  // end of the table.
  dir.Put("DEMSPC2.DAT", "\"No diameter\"\r\n0.1\r\n\"2\",2.067\r\n\"3\"\r\n");
  auto p = std::make_unique<Program>();
  p->config.dataPath = dir.Path();
  auto code = [&](int spec) {
    p->spec.currentSpec = spec;
    try {
      LoadSpec(*p);
    } catch (const TrapError& e) {
      return e.code;
    }
    // Stands for a load without an error, which matches none of the codes expected below.
    return 0;
  };
  EXPECT_EQ(code(1), ErrorCode::kInputPastEnd);
  EXPECT_EQ(code(2), ErrorCode::kInputPastEnd);
  // Specification 3 is in the list of names but has no file.
  EXPECT_EQ(code(3), ErrorCode::kFileNotFound);
}

// A size whose bore is out of the range of pipe makes the file a damaged one, named with its
// row; the specification in force stays as it was. 0.1 inch and just below 200 are bores.
TEST(LoadSpec, ABoreOutOfTheRangeOfPipeRefusesTheFileNamingTheRow) {
  struct Case {
    const char* bore;
    bool refused;
  } cases[] = {{"0", true},   {"-1", true},    {"0.0001", true}, {"0.09", true},
               {"200", true}, {"1E+40", true}, {"0.1", false},   {"199.99", false}};
  for (const Case& c : cases) {
    TempDir dir{"refdata"};
    dir.Put("SNAMES.DAT", SpecNames(1));
    dir.Put("DEMSPC1.DAT",
            std::string("\"Bad\"\r\n0.1\r\n\"4\",4.026\r\n\"5\",") + c.bore + "\r\n");
    auto p = std::make_unique<Program>();
    p->config.dataPath = dir.Path();
    p->spec.currentSpec = 1;
    // A table already in force, so that a refused load can be seen to leave it alone.
    p->spec.sizes = {{"8", 7.981f}};
    try {
      LoadSpec(*p);
      EXPECT_FALSE(c.refused) << c.bore;
      EXPECT_EQ(p->spec.sizes.size(), 2u) << c.bore;
    } catch (const TrapError& e) {
      EXPECT_TRUE(c.refused) << c.bore;
      EXPECT_EQ(e.code, ErrorCode::kBadRecordNumber);
      // The row count includes the title and the roughness: size "4" is row 3 and the bad size "5"
      // is row 4.
      EXPECT_EQ(e.detail, dir.Path() +
                              "DEMSPC1.DAT: row 4: inside diameter not from 0.1 to "
                              "below 200 inches");
      ASSERT_EQ(p->spec.sizes.size(), 1u);
      EXPECT_EQ(p->spec.sizes[0].nominalSize, "8");
    }
  }
}

TEST(LoadSpec, EverySuppliedSpecificationLoadsAndFitsTheSizeTable) {
  auto p = std::make_unique<Program>();
  p->config.dataPath = kSourceDataDir;
  LoadSpecList(*p);
  // "User Defined" is counted in the list but is not one of the supplied specifications, so it is
  // left out of the loop.
  const int listed = p->ref.userDefinedEntry ? p->ref.specCount - 1 : p->ref.specCount;
  for (int n = 1; n <= listed; ++n) {
    SCOPED_TRACE(n);
    p->spec.currentSpec = n;
    LoadSpec(*p);
    EXPECT_GT(p->spec.roughness, 0);
    EXPECT_FALSE(p->spec.sizes.empty());
    EXPECT_LE(static_cast<int>(p->spec.sizes.size()), kMaxShownSizes);
  }
}

}  // namespace
