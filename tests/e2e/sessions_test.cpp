// Complete sessions of an engineer, run headless on the torvex binary in a fresh workspace:
// start-up, a model built with the keyboard, F9, the results screen, the project data, the
// save, the reports; and a second run that opens the stored pump from the main menu. Each
// checks the stored records, the results screen and the printer stream against figures worked
// out by hand below from the friction, loss, balancing and sizing formulas.
//
// Figures used throughout (water table row 60 F: SG 1.00000, 1.12109 cP, 0.25639 PSIA;
// carbon steel schedule 40, roughness 0.00015 ft, 6 inch = 6.065 in, 8 inch = 7.981 in):
//   V = 0.4085 Q / D^2, hv = V^2 / 64.4, Re = 3162 Q SG / (mu D), f by Churchill,
//   h100 = 3.112 f Q^2 / D^5, K = K1 / Re + Kinf (1 + 1 / D) with the K1 and Kinf of the
//   fitting table (gate 300/0.1, butterfly and 90 degree elbow 800/0.25, thru tee 150/0.05).
//   Water, 6 inch:  Q 600: hv 0.68941, h100 2.3423;   Q 500: Re 232520, f 0.017479,
//                   hv 0.478757, h100 1.65711, K(N) = K(Y) 0.29466, K(G) 0.11773;
//                   Q 400: hv 0.30640, h100 1.0875;  Q 200: hv 0.07660, h100 0.29890;
//                   Q 100: hv 0.01915, h100 0.08430.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/date_text.h"
#include "session_support.h"

namespace {

using namespace e2e;

// The keys that follow the save: all five reports, then the exit item typed as its digit.
// Until the report driver is in the build, the exit question ends the run instead.
std::string AfterSave(const std::string& reports) {
  return HaveReportDriver() ? reports + "<Enter>7\n" : "<Esc>Y\n";
}

// The printed reports are checked once the report driver is in the build; until then the
// session ends at the exit question and a note says that the printer part was left out.
bool ReportsPrinted() {
  if (HaveReportDriver()) return true;
  std::printf("[   NOTE   ] the report driver is not in this build: printer output not checked\n");
  return false;
}

// The values of the results screen, as the picture "####.##" shows them.
struct Results {
  const char* branchLine;  // row 5
  const char* values[13];  // rows 7 to 18 and 20, column 58
  const char* npsh;        // row 21, column 40
};

void ExpectResultsScreen(const std::string& log, const Results& expected) {
  // The results screen is the one on which "Press Any Key To Continue" waits for its key.
  const std::string screen =
      FirstScreenWith(log, {"P U M P   S U M M A R Y", "Press Any Key To Continue"});
  ASSERT_FALSE(screen.empty()) << "no results screen in the log";
  EXPECT_NE(Row(screen, 5).find(expected.branchLine), std::string::npos) << Row(screen, 5);
  const int rows[13] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20};
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(Columns(Row(screen, rows[i]), 58, 7), expected.values[i])
        << "row " << rows[i] << ": " << Row(screen, rows[i]);
  }
  EXPECT_EQ(Columns(Row(screen, 21), 40, 7), expected.npsh) << Row(screen, 21);
}

// Report 1 as printed: the head values at column 93 (static head "####.##" at 92), the
// totals, NPSH, the pressures and the horsepower line.
struct PumpSummary {
  const char* endNode;     // "FROM NODE NO. 1 TO NODE NO. n ."
  const char* heads[12];   // the twelve head items in their printed order ("   -" for 0)
  const char* total;       // total pump head required
  const char* dynamic;     // total dynamic head
  const char* npsh;        // column 87
  const char* discharge;   // column 87
  const char* maxInlet;    // column 87
  const char* horsepower;  // the middle of the horsepower line
};

void ExpectPumpSummary(const std::string& printer, const PumpSummary& expected) {
  const std::vector<std::string> lines = PrintedLines(printer);
  ASSERT_FALSE(PrintedLine(lines, "R E P O R T   N O.  1  -  P U M P   S U M M A R Y").empty());
  EXPECT_FALSE(PrintedLine(lines, expected.endNode).empty()) << expected.endNode;
  const char* labels[12] = {
      "S T A T I C   H E A D",
      "T O T A L   P I P E   F R I C T I O N   L O S S E S",
      "T O T A L   F I T T I N G S   L O S S E S",
      "T O T A L   V A L V E S   L O S S E S",
      "E Q U I P M E N T   L O S S E S",
      "H E A D   A D D E D   F O R   E Q U I P   M I N    I N L E T",
      "V E L O C I T Y    H E A D    L O S S",
      "C O N T R O L   V A L V E   L O S S",
      "E N T R A N C E   A N D   E X I T   L O S S E S",
      "H E A D   A D D E D   T O   O F F S E T   S I P H O N",
      "P I P E   T O L E R A N C E - (15% OF FRICTION LOSSES)",
      "B R A N C H   S T A R T   &   E N D   P R E S S   H D  (DIFF)",
  };
  for (int i = 0; i < 12; ++i) {
    const std::string line = PrintedLine(lines, labels[i]);
    // A value through its picture, or the dash of a zero; nothing follows on the line.
    std::string value = PrintColumns(line, i == 0 ? 92 : 93, 10);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    EXPECT_EQ(value, expected.heads[i]) << labels[i] << ": " << line;
  }
  EXPECT_EQ(
      PrintColumns(PrintedLine(lines, "T O T A L  P U M P   H E A D   R E Q U I R E D"), 93, 6),
      expected.total);
  EXPECT_EQ(PrintColumns(PrintedLine(lines, "TOTAL DYNAMIC HEAD CALCULATED BY TORVEX"), 93, 6),
            expected.dynamic);
  EXPECT_EQ(PrintColumns(PrintedLine(lines, "NET POSITIVE SUCTION HEAD AVAILABLE"), 87, 6),
            expected.npsh);
  EXPECT_EQ(PrintColumns(PrintedLine(lines, "PUMP DISCHARGE PRESSURE, AT DESIGN"), 87, 6),
            expected.discharge);
  EXPECT_EQ(PrintColumns(PrintedLine(lines, "MAXIMUM PUMP INLET PRESSURE"), 87, 6),
            expected.maxInlet);
  EXPECT_NE(PrintedLine(lines, "HYDRAULIC HORSEPOWER = ").find(expected.horsepower),
            std::string::npos)
      << PrintedLine(lines, "HYDRAULIC HORSEPOWER = ");
}

// Every report title of the five reports is printed.
void ExpectAllReportTitles(const std::string& printer) {
  const std::vector<std::string> lines = PrintedLines(printer);
  for (const char* title : {
           "R E P O R T   N O.  1  -  P U M P   S U M M A R Y",
           "R E P O R T   N O.  2  -  S E G M E N T   D A T A   S U M M A R Y",
           "R E P O R T   N O.  3  -  D E T A I L   S E G M E N T   C O M P O N E N T",
           "R E P O R T   N O.  4  -  D E T A I L   S E G M E N T   C O M P O N E N T",
           "R E P O R T   NO.  5  -  C O N F I R M A T I O N   R E P O R T",
       }) {
    EXPECT_FALSE(PrintedLine(lines, title).empty()) << title;
  }
}

// The printed lines of report `number`, from its first title to the next report's.
std::vector<std::string> ReportLines(const std::string& printer, int number) {
  const std::vector<std::string> lines = PrintedLines(printer);
  const std::string title =
      number == 5 ? "R E P O R T   NO.  5" : "R E P O R T   N O.  " + std::to_string(number);
  const std::string next =
      number == 4 ? "R E P O R T   NO.  5" : "R E P O R T   N O.  " + std::to_string(number + 1);
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& line : lines) {
    if (line.find(title) != std::string::npos) in = true;
    if (in && line.find(next) != std::string::npos) break;
    if (in) out.push_back(line);
  }
  return out;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A row of report 2: its nodes and its last four columns (total segment loss in pump and in
// local conditions, the pressure head at the second node, the Moody zone).
struct SegmentRow {
  const char* from;
  const char* to;
  const char* last[4];
};

void ExpectSegmentRows(const std::string& printer, const std::vector<SegmentRow>& rows) {
  const std::vector<std::string> lines = ReportLines(printer, 2);
  for (const SegmentRow& row : rows) {
    bool found = false;
    for (const std::string& line : lines) {
      const std::vector<std::string> w = Words(line);
      if (w.size() < 6 || w[0] != row.from || w[1] != row.to) continue;
      found = true;
      const std::vector<std::string> last(w.end() - 4, w.end());
      EXPECT_EQ(last, std::vector<std::string>(row.last, row.last + 4)) << line;
    }
    EXPECT_TRUE(found) << "no row for nodes " << row.from << " to " << row.to;
  }
}

// Report 5 shows every segment's description as it was stored (equipment rows go on with
// their pressures after it).
void ExpectDescriptionsConfirmed(const std::string& printer,
                                 const std::vector<SegmentRecord>& segments) {
  const std::vector<std::string> lines = ReportLines(printer, 5);
  for (const SegmentRecord& r : segments) {
    const std::string description = TrimmedText(r.description);
    bool found = false;
    for (const std::string& line : lines) {
      found = found || line.find(description) != std::string::npos;
    }
    EXPECT_TRUE(found) << description << " not in the input check sheet";
  }
}

// A run ended normally, without a sanitizer report.
void ExpectCleanEnd(const RunResult& run) {
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
}

// After a save the working files are gone, from the workspace and from the data folder.
void ExpectNoWorkingFiles(const Workspace& ws) {
  for (const fs::path& dir : {ws.Path(), ws.Path() / "data"}) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::string name = entry.path().filename().string();
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_NE(name.rfind("NEWPUMP.", 0), 0u) << entry.path();
    }
  }
}

// The stored set of a pump: four files whose reals are all finite, and whose paths name only
// segments that exist.
struct StoredPump {
  std::vector<SegmentRecord> segments;
  std::vector<BranchRecord> branches;
  std::vector<std::string> paths;
  PumpRecord pump;
};

StoredPump ReadStoredPump(const Workspace& ws, const std::string& project,
                          const std::string& pump) {
  const fs::path dir = ws.Path() / "projects" / project;
  StoredPump stored;
  const fs::path rec = FindFile(dir, pump + ".REC");
  const fs::path brn = FindFile(dir, pump + ".BRN");
  EXPECT_TRUE(AllRealsFinite(ReadFile(rec), kSegmentRecordBytes, SegmentRealOffsets()));
  EXPECT_TRUE(AllRealsFinite(ReadFile(brn), kBranchRecordBytes, BranchRealOffsets()));
  stored.segments = ReadSegments(rec);
  stored.branches = ReadBranches(brn);
  stored.paths = ReadLines(FindFile(dir, pump + ".DAT"));
  stored.pump = ReadPump(FindFile(dir, pump + ".DB"));
  for (const std::string& path : stored.paths) {
    for (int n : PathSegments(path)) {
      EXPECT_TRUE(n >= 1 && n <= static_cast<int>(stored.segments.size()))
          << "path " << path << " names segment " << n;
    }
  }
  return stored;
}

constexpr int kFoot = 192;  // sixteenths of an inch

// ---- session (a) ---------------------------------------------------------------------------
//
// The model (segments, nodes and elevations as built):
//   1 /10/G/5/      node 1 at 0      15 ft, gate valve          (suction, record 1)
//   2 /Me/          node 2 at 0      the pump
//   3 /20/Nu/       node 3 at 0      20 ft, elbow E -> U        ends at the foot of the rise
//   4 /30/Ne/       node 4 at 0      30 ft up, elbow U -> E     ends at the top
//   5 /40/Y/Nn/15/  node 5 at 30 ft  55 ft, butterfly, elbow E -> N
//   6 /E/           node 6 at 30 ft  the branch end, level 35 ft, 0 PSIG
// Suction 10 PSIG, levels 5 ft (max) and 2 ft (min). All in pump conditions (SG 1.0).
//   static     = (0 - 2) at the suction + 30 (node 4 to node 5) + (35 - 30) at the end = 33.00
//   friction   = 120 ft x 1.65711 / 100 = 1.98854
//   fittings   = 3 elbows x 0.29466 x 0.478757 = 0.42321
//   valves     = (0.11773 + 0.29466) x 0.478757 = 0.19743
//   velocity head change = hv of the last segment = 0.47876
//   entrance and exit = 0.5 hv (record 1) + hv (segment 5, before the end) = 0.71814
//   tolerance  = 0.15 x (1.98854 + 0.42321 + 0.19743) = 0.39138
//   pressure difference = (0 - 10) x 2.31 = -23.10
//   total pump head = 0.47876 + 33 + 1.98854 + 0.19743 + 0.42321 + 0.71814 + 0.39138 + 0
//                     - 23.10 = 14.0975
//   NPSH: S = 2 ft + 23.1 = 25.1; segment 1 loses hv + 0.5 hv + 15 x 1.65711 / 100
//         + 0.11773 hv = 1.02309, so D = -24.0769 before the pump;
//         NPSH = (14.696 - 0.25639) x 2.31 + 24.0769 = 57.4324
//   sizing head (at the pump outlet) = 37.78; discharge = (0.39138 + 37.78) / 2.31 = 16.524;
//   maximum inlet = 10 + (5 - 0) / 2.31 = 12.1645; HHP = 500 x 14.0975 / 3960 = 1.780;
//   total dynamic head = 14.0975 - 0.39138 = 13.706.
const Results kWaterResults = {
    "Branch No. 1 sizes the pump and ends with node 6",
    {"  33.00", "   1.99", "   0.42", "   0.20", "   0.00", "   0.00", "   0.48", "   0.00",
     "   0.72", "   0.00", "   0.39", " -23.10", "  14.10"},
    "  57.43"};
const PumpSummary kWaterSummary = {
    "FROM NODE NO. 1 TO NODE NO. 6 .",
    {"  33.00", "  1.99", "  0.42", "  0.20", "   -", "   -", "  0.48", "   -", "  0.72", "   -",
     "  0.39", "-23.10"},
    " 14.10",
    " 13.71",
    " 57.43",
    " 16.52",
    " 12.16",
    "  500 GPM X  14.10 FT OF TOTAL PUMP HEAD X SG OF 1.000 / 3960 =    1.78"};

// The revised pump: segment 5 in 8 inch (Re 176699, hv 0.159665, h100 0.42440 for water at
// 500 gpm; K(N) = K(Y) 0.28585, with its own velocity head): friction 65 ft x 1.65711 / 100
// + 55 ft x 0.42440 / 100 = 1.30962; fittings 2 x 0.29466 x 0.478757 + 0.28585 x 0.159665 =
// 0.32778; valves 0.11773 x 0.478757 + 0.28585 x 0.159665 = 0.10201; entrance and exit
// 0.5 x 0.478757 + 0.159665 (the exit now in 8 inch) = 0.39904; the velocity head change
// still sums to hv of the end segment, 6 inch: 0.47876; tolerance 0.15 x 1.73941 = 0.26091;
// total = 0.47876 + 33 + 1.30962 + 0.10201 + 0.32778 + 0.39904 + 0.26091 - 23.10 = 12.7781;
// NPSH unchanged (the suction side is as before); sizing head 36.59, discharge
// (0.26091 + 36.59) / 2.31 = 15.953; HHP = 500 x 12.7781 / 3960 = 1.613.
const Results kRevisedResults = {
    "Branch No. 1 sizes the pump and ends with node 6",
    {"  33.00", "   1.31", "   0.33", "   0.10", "   0.00", "   0.00", "   0.48", "   0.00",
     "   0.40", "   0.00", "   0.26", " -23.10", "  12.78"},
    "  57.43"};
const PumpSummary kRevisedSummary = {
    "FROM NODE NO. 1 TO NODE NO. 6 .",
    {"  33.00", "  1.31", "  0.33", "  0.10", "   -", "   -", "  0.48", "   -", "  0.40", "   -",
     "  0.26", "-23.10"},
    " 12.78",
    " 12.52",
    " 57.43",
    " 15.95",
    " 12.16",
    "  500 GPM X  12.78 FT OF TOTAL PUMP HEAD X SG OF 1.000 / 3960 =    1.61"};

void ExpectWaterRecords(const StoredPump& s, const char* size5, float diameter5) {
  ASSERT_EQ(s.segments.size(), 6u);
  const struct {
    const char* description;
    int from, to;
    int elevation;
    float length;
    const char* start;
  } rows[] = {
      {"/10/G/5/", 1, 2, 0, 15, "E   "},
      {"/Me/", 2, 3, 0, 0, "E   "},
      {"/20/Nu/", 3, 4, 0, 20, "E   "},
      {"/30/Ne/", 4, 5, 0, 30, "U   "},
      {"/40/Y/Nn/15/", 5, 6, 30 * kFoot, 55, "E   "},
      {"/E/", 6, 7, 30 * kFoot, 0, "N   "},
  };
  for (size_t i = 0; i < 6; ++i) {
    const SegmentRecord& r = s.segments[i];
    SCOPED_TRACE("segment " + std::to_string(i + 1));
    EXPECT_EQ(TrimmedText(r.description), rows[i].description);
    EXPECT_EQ(r.fromNode, rows[i].from);
    EXPECT_EQ(r.toNode, rows[i].to);
    EXPECT_EQ(r.nodeElevation, rows[i].elevation);
    EXPECT_FLOAT_EQ(r.pipeLengthFt, rows[i].length);
    EXPECT_EQ(FieldText(r.startDirection), rows[i].start);
    EXPECT_FLOAT_EQ(r.flowGpm, 500);
    EXPECT_EQ(r.fluidNo, 1);
    EXPECT_EQ(TrimmedText(r.fluidName), "Water");
    EXPECT_FLOAT_EQ(r.specificGravity, 1.0f);
    EXPECT_EQ(FieldText(r.moodyZone), "T");  // Re 232520 (6 inch) or 176699 (8 inch)
    EXPECT_EQ(r.specNo, 1);
    // One branch: nothing to balance, no equipment, no siphon.
    EXPECT_EQ(r.balanceHead, 0);
    EXPECT_EQ(r.eqptInletHead, 0);
    EXPECT_EQ(r.siphonHead, 0);
  }
  EXPECT_EQ(TrimmedText(s.segments[4].nominalSize), size5);
  EXPECT_FLOAT_EQ(s.segments[4].insideDiameter, diameter5);
  EXPECT_FLOAT_EQ(s.segments[5].insideDiameter, 6.065f);  // the end segment keeps 6 inch

  ASSERT_EQ(s.branches.size(), 1u);
  EXPECT_FLOAT_EQ(s.branches[0].suctionPressurePsig, 10);
  EXPECT_EQ(s.branches[0].suctionLevelMax, 5 * kFoot);
  EXPECT_EQ(s.branches[0].suctionLevelMin, 2 * kFoot);
  EXPECT_FLOAT_EQ(s.branches[0].endPressurePsig, 0);
  EXPECT_EQ(s.branches[0].endLevel, 35 * kFoot);
  EXPECT_EQ(s.branches[0].complete, -1);
  EXPECT_EQ(s.paths, std::vector<std::string>{"|1|2|3|4|5|6|"});

  EXPECT_EQ(TrimmedText(s.pump.userName), "J. Engineer");
  EXPECT_EQ(TrimmedText(s.pump.projectNo), "100");
  EXPECT_EQ(TrimmedText(s.pump.projectName), "Mill Water");
  EXPECT_EQ(TrimmedText(s.pump.pumpingFrom), "Suction Tank");
  EXPECT_EQ(TrimmedText(s.pump.pumpingTo), "Head Tank");
  EXPECT_EQ(s.pump.lastSegmentNo, 6);
  EXPECT_EQ(s.pump.lastNodeNo, 7);
}

TEST(Sessions, OneBranchOfWaterIsBuiltSizedSavedAndReported) {
  Workspace ws;
  const RunResult run = ws.RunKeys(SessionKeys("one_branch_water.keys") + AfterSave("6"));
  ExpectCleanEnd(run);
  ExpectResultsScreen(run.log, kWaterResults);
  ExpectWaterRecords(ReadStoredPump(ws, "100", "P1"), "6", 6.065f);
  EXPECT_EQ(ReadFile(ws / "projects/100/PJNAME.DB"), "Mill Water               \r\n");
  ExpectNoWorkingFiles(ws);
  if (!ReportsPrinted()) return;
  ExpectPumpSummary(run.printer, kWaterSummary);
  ExpectAllReportTitles(run.printer);
  // Report 2 heads its sheets with the suction conditions at node 1: 10 PSIG is 23.10 ft,
  // the static head from the minimum level (2 ft) down to node 1 (0 ft) 2.00 ft.
  const std::vector<std::string> lines = PrintedLines(run.printer);
  // The reports print the date the run pinned with --date.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[5], std::string(64, ' ') + kPinnedDate);
  const std::string pressure = PrintedLine(lines, "PRESSURE HEAD AT NODE 1 =");
  EXPECT_NE(pressure.find("PRESSURE HEAD AT NODE 1 =    10.00 PSIG AND IN FEET OF LIQUID"),
            std::string::npos)
      << pressure;
  EXPECT_EQ(PrintColumns(pressure, 127, 7), "  23.10");
  EXPECT_EQ(PrintColumns(PrintedLine(lines, "STATIC HEAD   AT NODE 1"), 127, 7), "   2.00");
  EXPECT_EQ(PrintColumns(PrintedLine(lines, "TOTAL  HEAD   AT NODE 1"), 127, 7), "  25.10");
  // Its rows: the loss of each segment and the pressure head left at its second node. From
  // 25.10 ft at node 1, segment 1 loses 1.02309 (24.08 ft at node 2); the pump leaves the
  // sizing head 37.78; segment 3 loses 20 x 1.65711 / 100 + 0.29466 x 0.478757 = 0.47249
  // (37.31); segment 4 the rise of 30 ft, 0.49713 of friction and an elbow, 30.63820 (6.67);
  // segment 5 0.91141 of friction, an elbow, the butterfly valve and the exit, 1.67231
  // (5.00 ft, the end level above node 6).
  ExpectSegmentRows(run.printer, {{"1", "2", {"1.02", "1.02", "24.08", "T"}},
                                  {"3", "4", {"0.47", "0.47", "37.31", "T"}},
                                  {"4", "5", {"30.64", "30.64", "6.67", "T"}},
                                  {"5", "6", {"1.67", "1.67", "5.00", "T"}}});
  EXPECT_NE(PrintedLine(ReportLines(run.printer, 2), "2   3").find("37.78 T"), std::string::npos);
  ExpectDescriptionsConfirmed(run.printer, ReadStoredPump(ws, "100", "P1").segments);
}

TEST(Sessions, StoredPumpIsOpenedFromTheMenuRevisedSizedAndSavedAgain) {
  Workspace ws;
  ExpectCleanEnd(ws.RunKeys(SessionKeys("one_branch_water.keys") + AfterSave("6")));
  // This run leaves the date to the machine: the reports print today's.
  const std::string before = TodayDateText();
  const RunResult run =
      ws.RunKeys(SessionKeys("one_branch_water_revised.keys") + AfterSave("1"), true, "");
  const std::string after = TodayDateText();
  ExpectCleanEnd(run);
  // The pump selection window lists the stored pump; the work screen names it.
  EXPECT_FALSE(
      FirstScreenWith(run.log, {"P U M P   S E L E C T I O N", "Mill Water", "P1"}).empty());
  EXPECT_FALSE(FirstScreenWith(run.log, {"Pump # P1", "40 ft. of pipe"}).empty());
  ExpectResultsScreen(run.log, kRevisedResults);
  EXPECT_FALSE(FirstScreenWith(run.log, {"File Already Exists - Overwrite (Y/N)?"}).empty());
  ExpectWaterRecords(ReadStoredPump(ws, "100", "P1"), "8", 7.981f);
  ExpectNoWorkingFiles(ws);
  if (!ReportsPrinted()) return;
  ExpectPumpSummary(run.printer, kRevisedSummary);
  const std::vector<std::string> lines = PrintedLines(run.printer);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_TRUE(lines[5].find(before) != std::string::npos ||
              lines[5].find(after) != std::string::npos)
      << lines[5];
}

// ---- session (b) ---------------------------------------------------------------------------
//
// Segments (all 6 inch, all nodes at elevation 0; SG 1.0 everywhere, so local = pump):
//   1 /10/ 600   2 /Me/ 600   3 /20/ 600   4 /T/30/ 400   5 /Sn/25/ 200   6 /V/ 200 (TORVEX)
//   7 /10/ 200   8 /E/ level 20 ft
//   9 /Ss/15/ 200   10 /Qw/ 200 (3 PSI, min inlet 25 PSIG)   11 /10/ 100   12 /E/ level 40 ft
//   13 /T/20/ 200   14 /E/ level 15 ft
//   15 /Qn/ 200 (3 PSI, min inlet 25)   16 /12/ 100   17 /V/ 100 (user 5 PSI)   18 /8/ 100
//   19 /E/ level 30 ft
// Paths |1|2|3|4|5|6|7|8|, |1|2|3|9|10|11|12|, |1|2|3|4|13|14|, |1|2|3|9|15|16|17|18|19|.
// Heads required at the pump outlet before balancing (static from the 10 ft suction level):
//   branch 1: static 10, friction 20 x 2.3423/100 + 30 x 1.0875/100 + 35 x 0.2989/100, tees
//             0.05905 x 0.3064 + 0.94051 x 0.0766, exit 0.0766 ... = 20.453 ft; with the
//             control valve's one third of its dynamic losses, raised to the 10 ft minimum:
//             30.453;
//   branch 2: static 30, equipment 3 x 2.31 = 6.93 ... = 46.873;
//   branch 3: static 5 ... = 15.341;
//   branch 4: static 20, equipment 6.93 + control valve 5 x 2.31 = 11.55 ... = 48.431, the
//             largest: branch 4 sizes the pump.
// Equipment minimum inlet on branch 4: 25 x 2.31 = 57.75 ft needed at the inlet of segment
// 15, where 48.459 ft are required: 9.291 ft are added in segment 16; the sizing head becomes
// 57.72. Balancing then adds 57.72 - 30.453 = 27.267 to the system-sized valve of branch 1
// (10 + 27.267 = 37.267 in segment 6), 57.72 - 46.873 = 10.847 to segment 11 (the last
// before the end of branch 2, which has no control valve), 57.72 - 15.341 = 42.379 to
// segment 13.
// Branch 4 as sized: static 20.00; friction 10 x 2.3423/100 + 20 x 2.3423/100 ... = 0.76443;
// fittings (the thru tee is not on it; the side out tee at 200 gpm) 0.94051 x 0.0766 = 0.07204;
// equipment 6.93 + 11.55 = 18.48; equipment minimum inlet 9.2914; velocity head change to
// 100 gpm 0.01915; entrance 0.5 x 0.68941 + exit 0.01915 = 0.36386; tolerance 0.15 x 0.83647 =
// 0.12547; total = 20 + 0.76443 + 0.07204 + 18.48 + 9.2914 + 0.01915 + 0.36386 + 0.12547 =
// 49.116. NPSH: S = 10 ft, segment 1 loses 1.5 x 0.68941 + 0.23423 = 1.26835, so
// NPSH = 33.3556 + 8.7317 = 42.087. Discharge (0.12547 + 57.72) / 2.31 = 25.041; maximum
// inlet 0 + 10 / 2.31 = 4.329; HHP = 600 x 49.1164 / 3960 = 7.442.
const Results kTreeResults = {
    "Branch No. 4 sizes the pump and ends with node 16",
    {"  20.00", "   0.76", "   0.07", "   0.00", "  18.48", "   9.29", "   0.02", "   0.00",
     "   0.36", "   0.00", "   0.13", "   0.00", "  49.12"},
    "  42.09"};
const PumpSummary kTreeSummary = {
    "FROM NODE NO. 1 TO NODE NO. 16 .",
    {"  20.00", "  0.76", "  0.07", "   -", " 18.48", "  9.29", "  0.02", "   -", "  0.36", "   -",
     "  0.13", "  0.00"},
    " 49.12",
    " 48.99",
    " 42.09",
    " 25.04",
    "  4.33",
    "  600 GPM X  49.12 FT OF TOTAL PUMP HEAD X SG OF 1.000 / 3960 =    7.44"};

TEST(Sessions, TreeOfFourBranchesIsBalancedSavedAndReported) {
  Workspace ws;
  const RunResult run = ws.RunKeys(SessionKeys("four_branch_tree.keys") + AfterSave("6"));
  ExpectCleanEnd(run);
  ExpectResultsScreen(run.log, kTreeResults);
  ExpectNoWorkingFiles(ws);

  const StoredPump s = ReadStoredPump(ws, "200", "P2");
  EXPECT_EQ(s.paths, (std::vector<std::string>{"|1|2|3|4|5|6|7|8|", "|1|2|3|9|10|11|12|",
                                               "|1|2|3|4|13|14|", "|1|2|3|9|15|16|17|18|19|"}));
  ASSERT_EQ(s.segments.size(), 19u);
  const struct {
    int segment;
    const char* description;
    float flow;
    float loss;       // cvEqLossPsi
    float minInlet;   // eqptMinInletPsig
    float balance;    // balanceHead, ft
    float eqptInlet;  // eqptInletHead, ft
  } rows[] = {
      {1, "/10/", 600, 0, 0, 0, 0},          {2, "/Me/", 600, 0, 0, 0, 0},
      {3, "/20/", 600, 0, 0, 0, 0},          {4, "/T/30/", 400, 0, 0, 0, 0},
      {5, "/Sn/25/", 200, 0, 0, 0, 0},       {6, "/V/", 200, 0, 0, 37.267f, 0},
      {7, "/10/", 200, 0, 0, 0, 0},          {8, "/E/", 200, 0, 0, 0, 0},
      {9, "/Ss/15/", 200, 0, 0, 0, 0},       {10, "/Qw/", 200, 3, 25, 0, 0},
      {11, "/10/", 100, 0, 0, 10.847f, 0},   {12, "/E/", 100, 0, 0, 0, 0},
      {13, "/T/20/", 200, 0, 0, 42.379f, 0}, {14, "/E/", 200, 0, 0, 0, 0},
      {15, "/Qn/", 200, 3, 25, 0, 0},        {16, "/12/", 100, 0, 0, 0, 9.291f},
      {17, "/V/", 100, 5, 0, 0, 0},          {18, "/8/", 100, 0, 0, 0, 0},
      {19, "/E/", 100, 0, 0, 0, 0},
  };
  for (const auto& row : rows) {
    const SegmentRecord& r = s.segments[static_cast<size_t>(row.segment - 1)];
    SCOPED_TRACE("segment " + std::to_string(row.segment));
    EXPECT_EQ(TrimmedText(r.description), row.description);
    EXPECT_FLOAT_EQ(r.flowGpm, row.flow);
    EXPECT_FLOAT_EQ(r.cvEqLossPsi, row.loss);
    EXPECT_FLOAT_EQ(r.eqptMinInletPsig, row.minInlet);
    EXPECT_NEAR(r.balanceHead, row.balance, 0.002);
    EXPECT_NEAR(r.eqptInletHead, row.eqptInlet, 0.002);
    EXPECT_EQ(r.siphonHead, 0);
    EXPECT_EQ(r.nodeElevation, 0);
  }
  // The second legs start at the tee nodes; equipment outlets at the equipment's inlet node.
  EXPECT_EQ(s.segments[8].fromNode, 4);   // side out leg of the thru tee at node 4
  EXPECT_EQ(s.segments[12].fromNode, 5);  // thru leg of the side out tee at node 5
  EXPECT_EQ(s.segments[14].fromNode, s.segments[9].fromNode);  // both outlets at one node

  // Every branch record carries the suction conditions of record 1.
  ASSERT_EQ(s.branches.size(), 4u);
  const int endLevels[4] = {20 * kFoot, 40 * kFoot, 15 * kFoot, 30 * kFoot};
  for (size_t b = 0; b < 4; ++b) {
    SCOPED_TRACE("branch " + std::to_string(b + 1));
    EXPECT_EQ(s.branches[b].suctionPressurePsig, 0);
    EXPECT_EQ(s.branches[b].suctionLevelMax, 10 * kFoot);
    EXPECT_EQ(s.branches[b].suctionLevelMin, 10 * kFoot);
    EXPECT_EQ(s.branches[b].endLevel, endLevels[b]);
    EXPECT_EQ(s.branches[b].complete, -1);
  }
  EXPECT_EQ(s.pump.lastSegmentNo, 19);
  EXPECT_EQ(TrimmedText(s.pump.projectName), "Paper Mill Loop");

  if (!ReportsPrinted()) return;
  ExpectPumpSummary(run.printer, kTreeSummary);
  ExpectAllReportTitles(run.printer);
  ExpectDescriptionsConfirmed(run.printer, s.segments);
  // Every one of the four branches has its banner in reports 3 to 5 and the last one's own.
  const std::vector<std::string> lines = PrintedLines(run.printer);
  EXPECT_FALSE(PrintedLine(lines, " Branch No.  3 ends here ").empty());
  EXPECT_FALSE(PrintedLine(lines, " Branch No.   4 ends here ").empty());
}

// ---- session (c) ---------------------------------------------------------------------------
//
// Segments (nodes at 0; the pump at SG 1.0, the TAPPI stock at 100 F has SG 0.994037,
// carrier viscosity 0.680945 cP, vapour pressure 0.950439 PSIA):
//   1 /15/G/       8 inch, Kraft by Brecht and Heller, 3 %, K 0.9, 60 F
//   2 /Me/         the pump
//   3 /30/Nn/20/   8 inch, 50 ft and an elbow in the plane
//   4 /R/40/       the reducer to 6 inch, 40 ft
//   5 /Qe/         equipment, 5 PSI, no minimum inlet
//   6 /50/         6 inch, LF kraft ND 725 CSF by TAPPI, 2.5 %, 100 F
//   7 /E/          the end at 5 PSIG, level 20 ft
// Brecht and Heller: h100 = 9.1508 x 0.9 x 500^0.364 x 3^1.893 / D^2.063 = 8.71712 (8 inch),
// 15.35809 (6 inch). TAPPI: V 5.55265 is above Vmax = 0.98 x 2.5^1.85 = 5.33845 and below
// Vw = 4 x 2.5^1.4 = 14.427, so V = Vmax: h100 = 1 x 0.972 (temperature factor 1.528 -
// 0.556) x 11.8 x 5.33845^0.31 x 2.5^1.81 x 6.065^-1.34 = 9.04326.
//   friction = 65 ft x 8.71712/100 + 40 x 15.35809/100 + 50 x 9.04326/100 x 0.994037
//            = 5.66613 + 6.14324 + 4.49469 = 16.30406
//   fittings (x 1.2 for 3 % stock): elbow 0.28585 x 0.159665 x 1.2 = 0.05477; reducer
//            Kinf = 0.42 (1 - 6.065^2 / 7.981^2) = 0.17746, K = 0.20671, 0.20671 x 0.478757 x
//            1.2 = 0.11876; total 0.17353
//   valves   = gate 0.11423 x 0.159665 = 0.01824 (valves are not multiplied)
//   equipment = 5 x 2.31 / 1.0 = 11.55
//   velocity head change = 0.159665 + (0.478757 - 0.159665) + (0.478757 - 0.478757 /
//            0.994037) x 0.994037 = 0.47592
//   entrance and exit = 0.5 x 0.159665 + 0.478757 x 0.994037 = 0.55573
//   static   = (0 - 8) + 20 x 0.994037 (19.88 ft of pump fluid) = 11.88
//   tolerance = 0.15 x (16.30406 + 0.17353 + 0.01824) = 2.47437
//   pressure difference = 5 x 2.31 - 0 = 11.55
//   total = 0.47592 + 11.88 + 16.30406 + 11.55 + 0.01824 + 0.17353 + 0.55573 + 2.47437
//           + 11.55 = 54.9819
//   NPSH: S = 8 ft; segment 1 loses 0.159665 + 0.07983 + 15 x 8.71712/100 + 0.01824 = 1.56530;
//         NPSH = (14.696 - 0.25639) x 2.31 - (1.56530 - 8) = 39.790
//   sizing head 58.94; discharge (2.47437 + 58.94) / 2.31 = 26.586; maximum inlet 12 / 2.31 =
//   5.195; HHP = 500 x 54.9818 / 3960 = 6.942.
const Results kStockResults = {
    "Branch No. 1 sizes the pump and ends with node 7",
    {"  11.88", "  16.30", "   0.17", "   0.02", "  11.55", "   0.00", "   0.48", "   0.00",
     "   0.56", "   0.00", "   2.47", "  11.55", "  54.98"},
    "  39.79"};
const PumpSummary kStockSummary = {
    "FROM NODE NO. 1 TO NODE NO. 7 .",
    {"  11.88", " 16.30", "  0.17", "  0.02", " 11.55", "   -", "  0.48", "   -", "  0.56", "   -",
     "  2.47", " 11.55"},
    " 54.98",
    " 52.51",
    " 39.79",
    " 26.59",
    "  5.19",
    "  500 GPM X  54.98 FT OF TOTAL PUMP HEAD X SG OF 1.000 / 3960 =    6.94"};

TEST(Sessions, PaperStockByBothMethodsIsSizedSavedAndReported) {
  Workspace ws;
  const RunResult run = ws.RunKeys(SessionKeys("paper_stock.keys") + AfterSave("6"));
  ExpectCleanEnd(run);
  // The monitoring panel names the method of each stock.
  EXPECT_FALSE(
      FirstScreenWith(run.log, {"Stock - Brecht & Heller", "Stock Factor     =     0.9"}).empty());
  EXPECT_FALSE(
      FirstScreenWith(run.log, {"Stock - TAPPI (TIS) 408-4", "Vmax             =     5.34"})
          .empty());
  ExpectResultsScreen(run.log, kStockResults);
  ExpectNoWorkingFiles(ws);

  const StoredPump s = ReadStoredPump(ws, "300", "P3");
  ASSERT_EQ(s.segments.size(), 7u);
  EXPECT_EQ(s.paths, std::vector<std::string>{"|1|2|3|4|5|6|7|"});
  const struct {
    const char* description;
    int fluid;
    float diameter;
    float consistency;
    float stockFactor;
    int bhStock, duffyStock;
  } rows[] = {
      {"/15/G/", 4, 7.981f, 3, 0.9f, 3, 0},     {"/Me/", 4, 7.981f, 3, 0.9f, 3, 0},
      {"/30/Nn/20/", 4, 7.981f, 3, 0.9f, 3, 0}, {"/R/40/", 4, 6.065f, 3, 0.9f, 3, 0},
      {"/Qe/", 4, 6.065f, 3, 0.9f, 3, 0},       {"/50/", 5, 6.065f, 2.5f, 0, 0, 2},
      {"/E/", 5, 6.065f, 2.5f, 0, 0, 2},
  };
  for (size_t i = 0; i < 7; ++i) {
    const SegmentRecord& r = s.segments[i];
    SCOPED_TRACE("segment " + std::to_string(i + 1));
    EXPECT_EQ(TrimmedText(r.description), rows[i].description);
    EXPECT_EQ(r.fluidNo, rows[i].fluid);
    EXPECT_FLOAT_EQ(r.insideDiameter, rows[i].diameter);
    EXPECT_FLOAT_EQ(r.viscosity, rows[i].consistency);
    EXPECT_FLOAT_EQ(r.stockFactor, rows[i].stockFactor);
    EXPECT_EQ(r.bhStockNo, rows[i].bhStock);
    EXPECT_EQ(r.duffyStockNo, rows[i].duffyStock);
    EXPECT_FLOAT_EQ(r.flowGpm, 500);
  }
  // The stock carries the water properties of its temperature, the carrier viscosity among
  // them: 60 F for the Kraft, 100 F for the TAPPI stock.
  EXPECT_EQ(TrimmedText(s.segments[0].fluidName), "Kraft (sulfate)");
  EXPECT_FLOAT_EQ(s.segments[0].carrierViscosity, 1.12109f);
  EXPECT_EQ(TrimmedText(s.segments[5].fluidName), "LF kraft ND 725 CSF");
  EXPECT_NEAR(s.segments[5].specificGravity, 0.994037, 1e-6);
  EXPECT_NEAR(s.segments[5].carrierViscosity, 0.680945, 1e-6);
  EXPECT_NEAR(s.segments[5].vaporPressurePsia, 0.950439, 1e-6);
  EXPECT_FLOAT_EQ(s.segments[4].cvEqLossPsi, 5);
  ASSERT_EQ(s.branches.size(), 1u);
  EXPECT_FLOAT_EQ(s.branches[0].endPressurePsig, 5);

  if (!ReportsPrinted()) return;
  ExpectPumpSummary(run.printer, kStockSummary);
  ExpectAllReportTitles(run.printer);
  ExpectDescriptionsConfirmed(run.printer, s.segments);
  // The pump fluid is a stock: its consistency is printed in per cent.
  EXPECT_FALSE(PrintedLine(PrintedLines(run.printer), "CONSISTENCY").empty());
}

}  // namespace
