// The run file stands beside the working files under the prefix their names were made from by
// plain concatenation, so that the recovery finds it wherever a configuration puts them.
#include <gtest/gtest.h>

#include "frame/recovery.h"

namespace {

TEST(RecoveryNames, TheRunFileTakesThePrefixOfTheWorkingFiles) {
  const struct {
    const char* workingFile;
    const char* prefix;
  } cases[] = {
      {"NEWPUMP.Rec", ""},
      {"data/NEWPUMP.Rec", "data/"},
      {"dataNEWPUMP.Rec", "data"},            // a data prefix without its separator
      {"projects/100/NewPump.Rec", "projects/100/"},
      {"projects/100/P1.REC", "projects/100/"},  // a stored pump's own set: its directory
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WorkingPrefix(c.workingFile), c.prefix) << c.workingFile;
    EXPECT_EQ(RunFileName(WorkingPrefix(c.workingFile)), std::string(c.prefix) + "NEWPUMP.RUN");
  }
}

}  // namespace
