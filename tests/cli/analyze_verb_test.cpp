// torvex analyze: the analysis of stored pumps without the screen gives the figures F9 shows
// on the results screen and report 1 prints, leaves the stored files as they were, and runs a
// batch on threads with an error record for a damaged pump and the output in the order named.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "base/numbers.h"
#include "refdata/answer_text.h"
#include "session_pumps.h"

using namespace cli_test;
using Json = nlohmann::ordered_json;

namespace {

std::vector<Json> JsonLines(const std::string& text) {
  std::vector<Json> docs;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) docs.push_back(Json::parse(line));
  return docs;
}

std::string Picture(const Json& value, const char* picture = "####.##") {
  return FormatPicture(value.get<double>(), picture);
}

// The printed lines of report `number` (1 to 4).
std::vector<std::string> ReportLines(const std::string& printer, int number) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& line : e2e::PrintedLines(printer)) {
    if (line.find("R E P O R T   N O.  " + std::to_string(number)) != std::string::npos) in = true;
    if (in && line.find("R E P O R T   N O.  " + std::to_string(number + 1)) != std::string::npos)
      break;
    if (in) out.push_back(line);
  }
  return out;
}

// The value report 1 prints on the line that holds `label`: "-" for a zero head.
void ExpectReport1(const std::vector<std::string>& lines, const std::string& label,
                   const Json& value, bool dashForZero = true) {
  const std::string line = e2e::PrintedLine(lines, label);
  ASSERT_FALSE(line.empty()) << "no line " << label;
  const std::string figure = Trimmed(Picture(value));
  const std::string shown = dashForZero && figure == "0.00" ? "-" : figure;
  EXPECT_NE(line.find(" " + shown), std::string::npos) << label << ": " << shown << " in\n" << line;
}

// A copy of a stored pump's four files under another pump number of the same project.
void CopyPump(const e2e::Workspace& ws, const std::string& from, const std::string& to) {
  for (const char* ext : {".REC", ".BRN", ".DAT", ".DB"}) {
    e2e::fs::copy_file(ws / (from + ext), ws / (to + ext));
  }
}

}  // namespace

TEST(AnalyzeVerb, GivesTheFiguresOfTheResultsScreenAndTheReportsAndChangesNoStoredFile) {
  for (const SessionPump& pump : StoreSessionPumps(true)) {
    SCOPED_TRACE(pump.session);
    const std::string before = ProjectBytes(*pump.ws);
    Command c = Torvex(pump.ws->Path(), "analyze --json " + pump.base);
    ASSERT_EQ(c.status, 0) << c.err;
    const std::vector<Json> docs = JsonLines(c.out);
    ASSERT_EQ(docs.size(), 1u) << c.out;
    const Json& d = docs[0];
    EXPECT_EQ(ProjectBytes(*pump.ws), before) << "a stored file was changed";

    // The results screen: its rows at column 58, NPSH at row 21, column 40.
    const std::string screen = e2e::FirstScreenWith(
        pump.run.log, {"P U M P   S U M M A R Y", "Press Any Key To Continue"});
    ASSERT_FALSE(screen.empty());
    const struct {
      int row;
      const char* key;
    } rows[] = {{7, "staticHeadFt"},  {8, "pipeFrictionFt"},        {9, "fittingsFt"},
                {10, "valvesFt"},     {11, "equipmentFt"},          {12, "eqptMinInletFt"},
                {13, "velocityHeadChangeFt"}, {14, "balanceFt"},    {15, "entranceExitFt"},
                {16, "siphonFt"},     {17, "pipeToleranceFt"},      {18, "pressureDifferenceFt"},
                {20, "totalPumpHeadFt"}};
    for (const auto& r : rows) {
      EXPECT_EQ(e2e::Columns(e2e::Row(screen, r.row), 58, 7), Picture(d["heads"][r.key])) << r.key;
    }
    EXPECT_EQ(e2e::Columns(e2e::Row(screen, 21), 40, 7), Picture(d["npshAvailableFt"]));
    EXPECT_NE(e2e::Row(screen, 5).find("Branch No. " + std::to_string(d["sizingBranch"].get<int>()) +
                                       " sizes the pump and ends with node " +
                                       std::to_string(d["sizingEndNode"].get<int>())),
              std::string::npos)
        << e2e::Row(screen, 5);

    // Report 1.
    const std::vector<std::string> r1 = ReportLines(pump.run.printer, 1);
    ExpectReport1(r1, "S T A T I C   H E A D", d["heads"]["staticHeadFt"]);
    ExpectReport1(r1, "T O T A L   P I P E   F R I C T I O N", d["heads"]["pipeFrictionFt"]);
    ExpectReport1(r1, "T O T A L  P U M P   H E A D   R E Q U I R E D", d["totalHeadFt"], false);
    ExpectReport1(r1, "TOTAL DYNAMIC HEAD CALCULATED", d["totalDynamicHeadFt"], false);
    ExpectReport1(r1, "NET POSITIVE SUCTION HEAD AVAILABLE", d["npshAvailableFt"], false);
    ExpectReport1(r1, "PUMP DISCHARGE PRESSURE", d["dischargePsig"], false);
    ExpectReport1(r1, "MAXIMUM PUMP INLET PRESSURE", d["maxInletPsig"], false);
    ExpectReport1(r1, "HYDRAULIC HORSEPOWER", d["hydraulicHorsepower"], false);
    EXPECT_NE(e2e::PrintedLine(r1, "PUMPING:").find(Trimmed(Picture(d["designFlowGpm"], "######"))),
              std::string::npos);

    // Report 2: every segment row's pressure head at its second node (column 128).
    const std::vector<std::string> r2 = ReportLines(pump.run.printer, 2);
    int compared = 0;
    for (const Json& s : d["segments"]) {
      if (s["description"].get<std::string>().rfind("/E", 0) == 0) continue;  // the end line
      for (const std::string& line : r2) {
        if (e2e::PrintColumns(line, 7, 3) != FormatPicture(s["fromNode"].get<int>(), "###") ||
            e2e::PrintColumns(line, 11, 3) != FormatPicture(s["toNode"].get<int>(), "###"))
          continue;
        EXPECT_EQ(e2e::PrintColumns(line, 128, 7), Picture(s["pressureHeadLocalFt"])) << line;
        ++compared;
        break;
      }
    }
    EXPECT_GT(compared, 3);
  }
}

TEST(AnalyzeVerb, ABatchKeepsItsOrderAndADamagedPumpGivesAnErrorRecord) {
  e2e::Workspace ws;
  ASSERT_EQ(ws.RunKeys(e2e::SessionKeys("one_branch_water.keys") + "<Esc>Y\n", false).status, 0);
  ASSERT_TRUE(e2e::fs::exists(ws / "projects/100/P1.REC"));
  CopyPump(ws, "projects/100/P1", "projects/100/P2");
  CopyPump(ws, "projects/100/P1", "projects/100/P3");
  e2e::fs::resize_file(ws / "projects/100/P2.REC", 3 * 159 + 20);  // cut inside record 4
  const std::string before = ProjectBytes(ws);

  Command batch = Torvex(ws.Path(), "analyze --json --jobs 3 projects/100/P1 projects/100/P2 "
                                    "projects/100/P3");
  EXPECT_EQ(batch.status, 4) << batch.err;
  const std::vector<Json> docs = JsonLines(batch.out);
  ASSERT_EQ(docs.size(), 3u) << batch.out;
  EXPECT_EQ(docs[0]["pump"], "projects/100/P1");
  EXPECT_EQ(docs[1]["pump"], "projects/100/P2");
  EXPECT_EQ(docs[2]["pump"], "projects/100/P3");
  EXPECT_FALSE(docs[0].contains("error"));
  EXPECT_FALSE(docs[2].contains("error"));
  ASSERT_TRUE(docs[1].contains("error")) << docs[1].dump();
  EXPECT_EQ(docs[1]["error"]["code"], 63);
  EXPECT_NE(docs[1]["error"]["message"].get<std::string>().find("names segment 4, which the segment file does not hold"), std::string::npos)
      << docs[1].dump();
  // The error box's message: its headline, the file and what is wrong with it.
  EXPECT_EQ(docs[1]["error"]["message"].get<std::string>().rfind("DAMAGED DATA FILE: ", 0), 0u);
  EXPECT_NE(batch.err.find("torvex analyze: projects/100/P2: DAMAGED DATA FILE: "),
            std::string::npos)
      << batch.err;
  // The two sound pumps are the same pump under two numbers.
  EXPECT_EQ(docs[0]["heads"], docs[2]["heads"]);
  EXPECT_EQ(docs[0]["segments"], docs[2]["segments"]);
  EXPECT_EQ(docs[2]["pumpNo"], "P3");
  // 500 gpm in the 6 inch suction pipe is 5.55 FPS.
  ASSERT_EQ(docs[0]["warnings"].size(), 1u) << docs[0]["warnings"].dump();
  EXPECT_EQ(docs[0]["warnings"][0]["code"], "SUCTION_VELOCITY_HIGH");
  EXPECT_EQ(docs[0]["warnings"][0]["level"], "caution");
  EXPECT_EQ(ProjectBytes(ws), before) << "a stored file was changed";

  // The project directory names the same three in their order; one thread gives the same
  // bytes as three.
  Command project = Torvex(ws.Path(), "analyze --json --jobs 1 projects/100");
  EXPECT_EQ(project.status, 4);
  EXPECT_EQ(project.out, batch.out);
  // So does the project root, from another directory with --workspace.
  Command root = Torvex(ws.Path() / "..", "analyze --json --workspace ws projects/");
  EXPECT_EQ(root.status, 4) << root.err;
  EXPECT_EQ(root.out, batch.out);

  // CSV: a header, then the segment rows of P1 and P3 and one error row for P2.
  Command csv = Torvex(ws.Path(), "analyze --csv projects/100");
  EXPECT_EQ(csv.status, 4);
  std::vector<std::string> lines;
  std::istringstream in(csv.out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 1u + 6u + 1u + 6u) << csv.out;
  EXPECT_EQ(lines[0].rfind("pump,projectNo,pumpNo,branch,", 0), 0u);
  EXPECT_EQ(lines[7].rfind("projects/100/P2,,,", 0), 0u) << lines[7];

  // Text: the results screen's lines of each pump, the error line of the damaged one.
  Command text = Torvex(ws.Path(), "analyze projects/100/P1 projects/100/P2");
  EXPECT_EQ(text.status, 4);
  EXPECT_NE(text.out.find("  TOTAL PUMP HEAD REQUIRED (with pipe tolerance) .....     " +
                          Trimmed(Picture(docs[0]["totalHeadFt"]))),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("projects/100/P2: error 63: "), std::string::npos) << text.out;
}

TEST(AnalyzeVerb, TheModelBeingBuiltAsNewpump) {
  e2e::Workspace ws;
  // The session up to its F9, then the exit: the working files hold the complete model.
  std::string keys = e2e::SessionKeys("one_branch_water.keys");
  keys = keys.substr(0, keys.find("<F9>")) + "<Esc>Y\n";
  ASSERT_EQ(ws.RunKeys(keys, false).status, 0);
  const std::string working = e2e::ReadFile(e2e::FindFile(ws.Path(), "NEWPUMP.REC"));
  ASSERT_FALSE(working.empty());
  Command c = Torvex(ws.Path(), "analyze --json newpump");
  ASSERT_EQ(c.status, 0) << c.err;
  const Json d = JsonLines(c.out).at(0);
  EXPECT_EQ(d["pump"], "NEWPUMP");
  EXPECT_EQ(Picture(d["totalHeadFt"]), "  14.10");
  EXPECT_EQ(e2e::ReadFile(e2e::FindFile(ws.Path(), "NEWPUMP.REC")), working);
}

TEST(AnalyzeVerb, Refusals) {
  e2e::Workspace ws;
  ExpectRefusals(ws.Path(), {
      {"analyze", 2, "names the pumps to analyse"},
      {"analyze --json --csv projects", 2, "takes one of --json and --csv"},
      {"analyze --jobs 0 projects", 2, "--jobs needs a whole number of at least 1"},
      {"analyze --xml projects", 2, "unknown option '--xml'"},
      {"analyze --json --units metric projects", 2, "--units takes us or si"},
      {"analyze projects/100/P9", 4, "projects/100/P9 is no stored pump"},
      {"analyze --workspace data projects", 1, "TORVEX.CFG: File not found"},
  });
}
