// A stored pump chosen in the pump selection, copied into the working files and loaded: the
// model is the stored one, branch paths included.
#include <gtest/gtest.h>

#include "model/loader.h"
#include "projects/stored_pumps.h"
#include "projects_test_support.h"

TEST(StoredPumpLoad, TheChosenPumpIsLoadedWithItsBranchPaths) {
  for (const char* dataPath : {"data/", ""}) {
    Workspace ws;
    WritePumpSet("projects/100/P1", 3, 2);
    CopyReferenceData(dataPath);
    TestProgram t("<Enter>");
    t.p.config.dataPath = dataPath;
    ASSERT_TRUE(SelectStoredPump(t.p));
    CopyStoredPump(t.p);
    LoadModel(t.p);
    const SystemModel& m = t.p.model;
    EXPECT_EQ(m.branchCount, 2) << dataPath;
    EXPECT_EQ(m.branchPaths[1], "|1|2|") << dataPath;
    EXPECT_EQ(m.branchPaths[2], "|1|3|") << dataPath;
    EXPECT_EQ(m.current.fromNode, 1) << dataPath;
    EXPECT_EQ(std::string(dataPath) + "NEWPUMP.Rec", m.segmentFileName);
  }
}
