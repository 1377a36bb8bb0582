// A builder ready for keys: a new model as the main flow leaves it (water at 500 gpm in 6 inch
// pipe of specification 1, branch 1, segment 1 open from node 1, flowing north), the work screen
// drawn, and the key loop run until its keys run out.
#pragma once
#include <filesystem>
#include <string>

#include "model/builder.h"
#include "model/model_ops.h"
#include "model_test_support.h"
#include "refdata/loaders.h"
#include "refdata/pipe_specs.h"
#include "screen/displays.h"
#include "screen/screen_services.h"

// The end pressure (7.5 PSIG) and the end level (0 ft, confirmed) asked when a branch ends.
inline const char* const kEndAnswers = "7.5<Enter>0<Enter><Enter><Enter>y<Enter>";

class BuilderTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    Program& p = P();
    LoadFittingTable(p);
    LoadWaterTable(p);
    LoadSpecList(p);
    SegmentRecord& s = p.model.current;
    s.specNo = 1;
    p.spec.currentSpec = 1;
    LoadSpec(p);
    s.fluidNo = 1;
    AssignText(s.fluidName, "Water");
    s.flowGpm = 500;
    s.temperatureF = 60;
    s.specificGravity = 1;
    s.viscosity = 1.12f;
    s.carrierViscosity = 1.12f;
    s.vaporPressurePsia = 0.256f;
    AssignText(s.nominalSize, "6");
    FindSize(p);
    DrawWorkScreen(p);

    p.model.currentBranch = 1;
    p.model.branchCount = 1;
    OpenWorkingFiles(p);
    WriteBranch(p, 1, p.model.branch);
    p.model.listingRow = 7;
    ShowListingPanel(p);
    p.model.currentDirection = "N   ";
    PutListingText(p.model, 1, 32, "N   ");
    AssignText(s.startDirection, "N   ");
    s.toNode = 1;
    StartNewSegment(p);
    ShowListingLine(p, Colour::kWhite, Colour::kBlue);
    p.builder.nodeElevationSet = true;
    p.model.directionAccepted = true;
  }

  // Runs the key loop on `script` until its keys run out; true when they ran out in the key
  // loop itself (every question of the script answered), false when a question still waits.
  bool Build(const std::string& script) {
    Keys(script);
    for (;;) {
      const size_t before = Console().nextKey;
      try {
        BuildStep(P());
      } catch (const KeysExhausted&) {
        return before == Console().keys.size();
      }
    }
  }

  // Suction conditions of branch 1 that every branch record is to carry: 2.5 PSIG, levels
  // 10 ft 6 in 8/16 and 5 ft 2 in 8/16.
  void WriteSuctionConditions() {
    BranchRecord& b = P().model.branch;
    b.suctionPressurePsig = 2.5f;
    b.suctionLevelMax = 2024;
    b.suctionLevelMin = 1000;
    WriteBranch(P(), 1, b);
  }

  // A new model for the next case of a table: the working files removed, the set-up run again.
  void Restart() {
    TearDown();
    for (const char* name : {"NEWPUMP.Rec", "NEWPUMP.BRN", "NEWPUMP.DAT", "NEWPUMP.DB"})
      std::filesystem::remove(temp_.Path() + name);
    SetUp();
  }

  // The pump counts as placed, for tests of ending a branch that needs no pump segment.
  void AssumePump() {
    P().model.pumpSpecificGravity = 1;
    P().model.pumpSegment.specificGravity = 1;
  }

  std::string Description(int segment) const {
    return TrimmedText(SegmentOnDisk(segment).description);
  }
  std::string Path() { return P().model.branchPaths[1]; }
  int Line() { return CurrentListingLine(P().model); }
  // Columns `col` to `col + length - 1` of a listing line.
  std::string Listing(int line, int col, int length) {
    return ListingText(P(), line).substr(col - 1, length);
  }
};
