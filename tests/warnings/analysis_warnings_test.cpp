// The warnings of an analysis: each by a small model that gives it and one beside it that
// does not, on the results view the analysis fills; their order, levels and figures.
#include <gtest/gtest.h>

#include <functional>

#include "warnings/analysis_warnings.h"

namespace {

// A clean model of one branch of water: suction pipe, pump, discharge pipe, end. Nothing in it
// gives a warning.
struct Model {
  // Its segments are indexed by record number with slot 0 unused, while results.segments counts
  // from 0: record 3 is input.segments[3] but results.segments[2].
  AnalysisInput input;
  // Left at its defaults throughout these tests; the warnings are provoked through `results` and
  // `input`.
  AnalysisOutcome outcome;
  PumpResults results;
};

SegmentResult Segment(int record, int from, const char* description, bool suction) {
  SegmentResult s;
  s.branch = 1;
  s.record = record;
  s.fromNode = from;
  s.toNode = from + 1;
  s.description = description;
  s.fluid = "Water";
  s.fluidClass = 1;
  s.flowGpm = 500;
  // Both speeds lie under the limits the cases below probe, 5 FPS for suction and 12 FPS for
  // discharge.
  s.velocityFps = suction ? 3.0f : 7.0f;
  s.specificGravity = 1;
  s.vaporPressurePsia = 0.25639f;
  s.suctionSide = suction;
  // Positive heads keep the nodes above atmospheric pressure, so neither the vapour pressure nor
  // the vacuum warning arises by itself.
  s.pressureHeadLocalFt = suction ? 20.0f : 40.0f;
  return s;
}

// The figures must stay clear of every limit tested below, such as 30 ft of NPSH against 10 ft, a
// pump head above 0 and a branch marked as built. A value that gave a warning here would add it to
// each case and break the counts.
Model CleanModel() {
  Model m;
  PumpResults& r = m.results;
  r.name = "P1";
  r.designFlowGpm = 500;
  r.sizingBranch = 1;
  r.sizingEndNode = 4;
  r.heads.totalPumpHead = 42;
  r.npshAvailableFt = 30;
  r.segments = {Segment(1, 1, "/10/G/", true), Segment(2, 2, "/Me/", false),
                Segment(3, 3, "/40/Nu/", false), Segment(4, 4, "/E/", false)};
  r.branches = {{1, {1, 2, 3, 4}, true, 4, 0, 35, 42, 0, 0, 0, 0, 0}};
  // Slots 0 to 4, for records 1 to 4.
  m.input.segments.resize(5);
  return m;
}

// A TAPPI stock on the discharge pipe, Vmax = K' C^SIGMA = 1.5 x 3^1 = 4.5 FPS at 3 %.
void MakeStock(Model& m, float velocity) {
  // The result and the input record of the same pipe must be changed together: the speed comes
  // from one, the stock's number, consistency and coefficients from the other.
  SegmentResult& s = m.results.segments[2];
  s.fluidClass = 5;
  s.fluid = "Kraft";
  s.velocityFps = velocity;
  // The stock number is the index into duffy.entries, so it must match the entry filled in below.
  m.input.segments[3].duffyStockNo = 2;
  m.input.segments[3].viscosity = 3;  // consistency, %
  m.input.duffy.entries[2].coefficients[Duffy::kKPrime] = 1.5f;
  m.input.duffy.entries[2].coefficients[Duffy::kSigma] = 1;
}

std::vector<std::string> Codes(const WarningList& list) {
  std::vector<std::string> codes;
  for (const Warning& w : list) codes.push_back(w.code);
  return codes;
}

WarningList WarningsOf(const Model& m) {
  return AnalysisWarnings(m.input, m.outcome, m.results);
}

}  // namespace

TEST(AnalysisWarnings, ACleanModelGivesNone) {
  EXPECT_TRUE(WarningsOf(CleanModel()).empty());
}

TEST(AnalysisWarnings, EachByTheModelThatGivesItAndTheOneBesideItThatDoesNot) {
  struct Case {
    const char* name;
    // Applied to a fresh clean model, so the warning that appears comes from this one change.
    std::function<void(Model&)> change;
    const char* code;  // "" when the change gives no warning
    // Left as {} in the cases without a warning, where it is not compared.
    WarningLevel level;
    // 0 where the warning names no segment or node. Speed warnings name the node where the segment
    // starts, pressure and siphon warnings the node where it ends: segment 3 gives node 3 for
    // speed and node 4 for vacuum.
    int segment, node;  // where
    // The figures follow from the change. An NPSH of 8 ft allows an NPSHr of 8 / 1.10 = 7.27 ft by
    // one rule and 8 - 3 = 5.00 ft by the other. At 2.31 ft of water to a PSI, -4.62 ft is -2.00
    // PSIG, and -33.4 ft is 14.46 PSI below atmospheric, which leaves about 0.24 PSIA.
    const char* message;  // a part of the message
  } cases[] = {
      {"NPSH below 0", [](Model& m) { m.results.npshAvailableFt = -1.5f; }, "NPSH_NEGATIVE",
       WarningLevel::kCritical, 2, 2, "NPSH available -1.50 ft is below 0: the pump will cavitate"},
      {"NPSH of 0", [](Model& m) { m.results.npshAvailableFt = 0; }, "NPSH_LOW",
       WarningLevel::kCaution, 2, 2, "NPSH available 0.00 ft"},
      {"NPSH below 10 ft", [](Model& m) { m.results.npshAvailableFt = 8; }, "NPSH_LOW",
       WarningLevel::kCaution, 2, 2,
       "at or below 7.27 ft (1.10 x NPSHr) and 5.00 ft (NPSHr + 3.00 ft)"},
      {"NPSH of 10 ft", [](Model& m) { m.results.npshAvailableFt = 10; }, "", {}, 0, 0, ""},
      {"suction below the vapour pressure",
       [](Model& m) { m.results.segments[0].pressureHeadLocalFt = -33.4f; },
       "BELOW_VAPOUR_PRESSURE", WarningLevel::kCritical, 1, 2,
       "node 2: 0.24 PSIA is below the vapour pressure 0.26 PSIA of Water: the liquid flashes"},
      {"suction under vacuum above the vapour pressure",
       [](Model& m) { m.results.segments[0].pressureHeadLocalFt = -20; }, "", {}, 0, 0, ""},
      {"discharge below atmospheric",
       [](Model& m) { m.results.segments[2].pressureHeadLocalFt = -4.62f; }, "DISCHARGE_VACUUM",
       WarningLevel::kCaution, 3, 4, "node 4: -2.00 PSIG (-4.62 ft) is below atmospheric"},
      {"discharge at atmospheric",
       [](Model& m) { m.results.segments[2].pressureHeadLocalFt = 0; }, "", {}, 0, 0, ""},
      {"an end vessel under vacuum is the engineer's own",
       [](Model& m) { m.results.segments[3].pressureHeadLocalFt = -4.62f; }, "", {}, 0, 0, ""},
      {"gravity flow", [](Model& m) { m.results.heads.totalPumpHead = -2.5f; }, "GRAVITY_FLOW",
       WarningLevel::kWarning, 0, 0,
       "total pump head required -2.50 ft: the system flows by gravity; the design flow of "
       "500.00 gpm must be throttled"},
      {"no pump head at all", [](Model& m) { m.results.heads.totalPumpHead = 0; }, "GRAVITY_FLOW",
       WarningLevel::kWarning, 0, 0, "total pump head required 0.00 ft"},
      {"a balanced branch", [](Model& m) { m.results.branches[0].balanceHeadFt = 12.4f; },
       "BRANCH_BALANCED", WarningLevel::kNote, 0, 4,
       "branch 1: 12.40 ft added at its balancing valve"},
      {"a balancing head that shows as 0.00",
       [](Model& m) { m.results.branches[0].balanceHeadFt = 0.004f; }, "", {}, 0, 0, ""},
      {"excess head without a valve",
       [](Model& m) { m.results.branches[0].excessHeadFt = 7.3f; }, "BRANCH_EXCESS_HEAD",
       WarningLevel::kWarning, 0, 4, "branch 1 has 7.30 ft of head beyond its needs"},
      {"a branch never built",
       [](Model& m) {
         // The path ends with record 3, which runs from node 3 to node 4, hence the expected node
         // 4. The next case has an empty path and so gives no warning.
         m.results.branches.push_back({2, {1, 2, 3}, false, 0, 0, 0, 0, 0, 0, 0, 0, 0});
       },
       "BRANCH_NOT_BUILT", WarningLevel::kWarning, 0, 4,
       "branch 2 was never built: it is left out of the pump's duty"},
      {"a branch number without a path",
       [](Model& m) { m.results.branches.push_back({2, {}, false, 0, 0, 0, 0, 0, 0, 0, 0, 0}); },
       "", {}, 0, 0, ""},
      {"fast suction", [](Model& m) { m.results.segments[0].velocityFps = 5.01f; },
       "SUCTION_VELOCITY_HIGH", WarningLevel::kCaution, 1, 1,
       "segment 1-2: 5.01 FPS is above the 5.00 FPS of usual practice for suction lines"},
      {"suction at 5 FPS", [](Model& m) { m.results.segments[0].velocityFps = 5; }, "", {}, 0, 0,
       ""},
      {"fast discharge", [](Model& m) { m.results.segments[2].velocityFps = 12.5f; },
       "DISCHARGE_VELOCITY_HIGH", WarningLevel::kCaution, 3, 3,
       "12.50 FPS is above the 12.00 FPS of usual practice for discharge lines"},
      {"discharge at 11 FPS", [](Model& m) { m.results.segments[2].velocityFps = 11; }, "", {}, 0,
       0, ""},
      {"stock in plug flow", [](Model& m) { MakeStock(m, 3.0f); }, "STOCK_PLUG_FLOW",
       WarningLevel::kNote, 3, 3, "3.00 FPS is below the plug-flow limit Vmax 4.50 FPS of Kraft"},
      {"fast stock beyond its plug flow, no liquid velocity rule",
       [](Model& m) { MakeStock(m, 13.0f); }, "", {}, 0, 0, ""},
      {"siphon protection", [](Model& m) { m.results.segments[2].siphonFt = 3.2f; },
       "SIPHON_PROTECTION", WarningLevel::kNote, 3, 4, "node 4: 3.20 ft added to offset a siphon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model m = CleanModel();
    c.change(m);
    const WarningList list = WarningsOf(m);
    if (*c.code == '\0') {
      // The streamed part is evaluated only when the expectation fails, and then the list has a
      // first element.
      EXPECT_TRUE(list.empty()) << list.front().code << ": " << list.front().message;
      continue;
    }
    // Exactly one, so a change that sets off a second warning fails too. On failure the list is
    // either empty or holds at least two, which makes list[1] valid in the message.
    ASSERT_EQ(list.size(), 1u) << (list.empty() ? "none" : list[1].code);
    const Warning& w = list[0];
    EXPECT_EQ(w.code, c.code);
    EXPECT_EQ(w.level, c.level);
    EXPECT_EQ(w.segment, c.segment);
    EXPECT_EQ(w.node, c.node);
    // Looks for a part of the text, so a case can leave out the words that do not matter to it.
    EXPECT_NE(w.message.find(c.message), std::string::npos) << w.message;
  }
}

TEST(AnalysisWarnings, CriticalFirstThenEachLevelInTheOrderFound) {
  Model m = CleanModel();
  // The changes are made in an order unlike the expected one, so the list cannot come out right
  // just by following them.
  m.results.segments[2].siphonFt = 1;                   // note
  m.results.segments[0].velocityFps = 6;                // caution
  m.results.npshAvailableFt = -1;                       // critical
  m.results.branches[0].excessHeadFt = 2;               // warning
  // -34 ft is about 14.72 PSI below atmospheric, more than the whole atmosphere, so it lies under
  // the vapour pressure.
  m.results.segments[0].pressureHeadLocalFt = -34;      // critical, found after the NPSH
  const WarningList list = WarningsOf(m);
  // Both criticals come first, NPSH before vapour pressure as found, then the warning, the caution
  // and the note.
  EXPECT_EQ(Codes(list), (std::vector<std::string>{"NPSH_NEGATIVE", "BELOW_VAPOUR_PRESSURE",
                                                   "BRANCH_EXCESS_HEAD", "SUCTION_VELOCITY_HIGH",
                                                   "SIPHON_PROTECTION"}));
  // Entries 0 and 2 are a critical and a warning, which open the window; entries 3 and 4, a
  // caution and a note, do not. The boundary therefore lies between warning and caution.
  EXPECT_TRUE(OpensWarningsWindow(list[0].level));
  EXPECT_TRUE(OpensWarningsWindow(list[2].level));
  EXPECT_FALSE(OpensWarningsWindow(list[3].level));
  EXPECT_FALSE(OpensWarningsWindow(list[4].level));
  EXPECT_STREQ(WarningLevelName(list[4].level), "note");
}
