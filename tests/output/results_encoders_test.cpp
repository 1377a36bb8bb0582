// The encoders of the results: the JSON document holds exactly the keys the schema page
// documents, with the program's figures; the CSV reads back through a CSV parser; the text
// summary shows the results screen's values in its pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "../support/temp_dir.h"
#include "base/files.h"
#include "output/csv_results.h"
#include "output/json_results.h"
#include "output/text_summary.h"

namespace {

using Json = nlohmann::ordered_json;

// Two branches, three segments and a warning; texts with a comma, a quote and a non-ASCII
// character where a careless encoder would break.
PumpResults SmallPump() {
  PumpResults r;
  r.name = "projects/100/P1";
  r.projectNo = "100";
  r.projectName = "Mill \"North\", line 2";
  r.pumpNo = "P1";
  r.user = "J. Engineer";
  r.pumpingFrom = "Suction Tank";
  r.pumpingTo = "Head Tank";
  r.fluids = {"Water", "Stock ½ %"};
  r.designFlowGpm = 500;
  r.pumpSpecificGravity = 1;
  // The text summary test looks for this branch and its end node together in one line.
  r.sizingBranch = 2;
  r.sizingEndNode = 6;
  r.heads.totals.staticHead = 33;
  r.heads.totals.pipeFriction = 1.31f;
  r.heads.pipeTolerance = 0.1f;
  r.heads.totalPumpHead = 57.43f;
  r.npshAvailableFt = 12.16f;
  r.dischargePsig = 15.95f;
  r.hydraulicHorsepower = 1.61f;
  r.branches = {{1, {1, 2, 3}, true, 4, 0, 35, 50.2f, 0, 0, 0, 0, 0},
                {2, {1, 2, 4}, true, 6, 5, 30, 57.3f, 1.5f, 0, 0, 0, 0}};
  // This one record is changed and pushed three times; push_back copies it, so a field that is not
  // set again, such as the flow or the fluid, carries over into the next segment.
  SegmentResult s;
  s.branch = 1;
  s.record = 1;
  s.fromNode = 1;
  s.toNode = 2;
  s.description = "/10/G/5/";
  s.fluid = "Water";
  s.fluidClass = 1;
  s.nominalSize = "6";
  s.insideDiameterIn = 6.065f;
  s.flowGpm = 500;
  s.velocityFps = 5.55f;
  // Written as a double on purpose of precision: held as a single it would become 232520.40625,
  // and the exact comparisons of the JSON and CSV tests would fail.
  s.reynolds = 232520.4;
  s.zone = "T";
  s.frictionPer100Ft = 1.65711;
  s.specificGravity = 1;
  s.suctionSide = true;
  s.pipeFrictionFt = 0.16f;
  s.pressureHeadLocalFt = 24.08f;
  r.segments.push_back(s);
  s.record = 2;
  s.description = "/Me/";
  s.suctionSide = false;
  r.segments.push_back(s);
  s.branch = 2;
  s.record = 4;
  // The comma and the quotes inside one field force the CSV rows to quote the field and double its
  // quotes.
  s.description = "/40/Y/\"odd, one\"/";
  r.segments.push_back(s);
  r.warnings = {{WarningLevel::kCaution, "NPSH_LOW", 0, 0, 2, "NPSH available 9.00 ft"}};
  return r;
}

// The keys of each section of the schema page: the backticked first column of its tables.
std::map<std::string, std::vector<std::string>> DocumentedKeys() {
  // The page is read from the source tree when the test runs, so the tree must be there along with
  // the test program.
  std::istringstream doc(ReadWholeFile(std::string(TORVEX_SOURCE_DIR) + "/docs/results-json.md"));
  std::map<std::string, std::vector<std::string>> keys;
  std::string section, line;
  while (std::getline(doc, line)) {
    // A deeper heading such as "### " does not match, so its rows still count under the last "## "
    // section.
    if (line.rfind("## ", 0) == 0) section = line.substr(3);
    if (line.rfind("| `", 0) == 0) {
      // The key starts after the three characters of the row's opening. For "| `pumpNo` |" the
      // closing backtick is at 9, and substr(3, 6) gives pumpNo. Rows whose first cell has no
      // backtick, such as a line of dashes, are passed over.
      const size_t end = line.find('`', 3);
      keys[section].push_back(line.substr(3, end - 3));
    }
  }
  return keys;
}

std::vector<std::string> KeysOf(const Json& object) {
  std::vector<std::string> keys;
  // An ordered_json keeps its keys in the order of the parsed text, so comparing these vectors
  // checks the order of the keys as well as their names.
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace

TEST(ResultsJson, HoldsExactlyTheDocumentedKeysInTheirOrder) {
  const auto documented = DocumentedKeys();
  const Json doc = Json::parse(ResultsJsonLine(SmallPump()));
  // at() throws when the page has no section of that name, so renaming a heading in the page fails
  // this test just as changing a key does.
  EXPECT_EQ(KeysOf(doc), documented.at("Pump document"));
  EXPECT_EQ(KeysOf(doc["heads"]), documented.at("heads"));
  ASSERT_EQ(doc["branches"].size(), 2u);
  EXPECT_EQ(KeysOf(doc["branches"][0]), documented.at("branches[]"));
  ASSERT_EQ(doc["segments"].size(), 3u);
  EXPECT_EQ(KeysOf(doc["segments"][0]), documented.at("segments[]"));
  ASSERT_EQ(doc["warnings"].size(), 1u);
  EXPECT_EQ(KeysOf(doc["warnings"][0]), documented.at("warnings[]"));
  EXPECT_EQ(doc["schemaVersion"], kResultsSchemaVersion);

  // A pump that carries an error is written as a different document, with the keys of its own
  // section in the page.
  PumpResults failed;
  failed.name = "projects/100/P2";
  failed.errorCode = 63;
  failed.error = "P2.REC: holds no segment record";
  const Json error = Json::parse(ResultsJsonLine(failed));
  EXPECT_EQ(KeysOf(error), documented.at("Error record"));
  EXPECT_EQ(error["error"]["code"], 63);
  EXPECT_EQ(error["error"]["message"], failed.error);
}

TEST(ResultsJson, FiguresAsTheProgramHoldsThemAndTextsWhole) {
  const std::string line = ResultsJsonLine(SmallPump());
  // The first newline found must be the last character, so none may stand inside the document and
  // one must end it.
  EXPECT_EQ(line.find('\n'), line.size() - 1) << "one document, one line";
  const Json doc = Json::parse(line);
  // A single's shortest decimal: 0.1f gives 0.1, not 0.10000000149011612.
  EXPECT_NE(line.find("\"pipeToleranceFt\":0.1,"), std::string::npos) << line;
  // Both keys come from the one field heads.totalPumpHead, so they must agree exactly, without a
  // tolerance.
  EXPECT_EQ(doc["totalHeadFt"].get<double>(), doc["heads"]["totalPumpHeadFt"].get<double>());
  // The field was set from a single, so it is compared as one: the short decimal 57.43 read as a
  // double is not the same number as 57.43f widened.
  EXPECT_FLOAT_EQ(doc["totalHeadFt"].get<float>(), 57.43f);
  EXPECT_DOUBLE_EQ(doc["segments"][0]["reynolds"].get<double>(), 232520.4);
  EXPECT_EQ(doc["segments"][0]["suctionSide"], true);
  EXPECT_EQ(doc["branches"][1]["path"], Json::array({1, 2, 4}));
  EXPECT_EQ(doc["projectName"], "Mill \"North\", line 2");
  EXPECT_EQ(doc["fluids"][1], "Stock ½ %");
  EXPECT_EQ(doc["warnings"][0]["level"], "caution");
  // A number that is not finite is null, never a bare NaN that no reader takes.
  PumpResults odd = SmallPump();
  odd.npshAvailableFt = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(Json::parse(ResultsJsonLine(odd))["npshAvailableFt"].is_null());
}

TEST(ResultsCsv, ReadsBackThroughACsvParser) {
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  TempDir dir("csv");
  PumpResults failed;
  failed.name = "projects/100/P2";
  failed.error = "P2.REC: holds no segment record, \"cut\"";
  // One header serves the rows of both pumps, so the row encoder must not write a header itself.
  // The failed pump has no segments and still gives one row.
  dir.Put("out.csv", ResultsCsvHeader() + ResultsCsvRows(SmallPump()) + ResultsCsvRows(failed));
  // Python's csv module reads it back; each row printed as its fields joined by " | ".
  const std::string command =
      "python3 -c 'import csv,sys\n"
      "rows=list(csv.reader(open(sys.argv[1],newline=\"\",encoding=\"utf-8\")))\n"
      "[print(len(r), \" | \".join(r)) for r in rows]' " +
      dir.Path() + "out.csv";
  // The pipe is opened here directly because the exit status is needed: a parser that stops with
  // an exception must fail the test and not pass as short output.
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ASSERT_EQ(pclose(p), 0) << out;
  std::vector<std::string> rows;
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);) rows.push_back(l);
  ASSERT_EQ(rows.size(), 5u) << out;  // header, three segments, the error row
  const std::string header = ResultsCsvHeader();
  // Counting commas gives the number of columns only as long as no column name holds a comma
  // itself.
  const std::string columns = std::to_string(std::count(header.begin(), header.end(), ',') + 1);
  // Each printed row begins with its field count, so the text up to the first blank is compared
  // with the column count. This holds the error row to the full width too.
  for (const std::string& row : rows) EXPECT_EQ(row.substr(0, row.find(' ')), columns) << row;
  EXPECT_EQ(rows[0].rfind(columns + " pump | projectNo | pumpNo | branch | sizingBranch | segment", 0), 0u)
      << rows[0];
  // Reynolds number, zone and friction are matched as neighbours, which pins the order of these
  // columns as well as their values.
  EXPECT_NE(rows[1].find(" | 232520.4 | T | 1.65711 | "), std::string::npos) << rows[1];
  EXPECT_NE(rows[3].find(" | /40/Y/\"odd, one\"/ | "), std::string::npos) << rows[3];
  EXPECT_NE(rows[4].find("projects/100/P2 | "), std::string::npos) << rows[4];
  EXPECT_NE(rows[4].find(" | P2.REC: holds no segment record, \"cut\""), std::string::npos) << rows[4];
}

TEST(ResultsText, TheResultsScreensLinesAndTheWarnings) {
  const std::string text = ResultsTextSummary(SmallPump());
  EXPECT_NE(text.find("  Branch No. 2 sizes the pump and ends with node 6\n"), std::string::npos)
      << text;
  // The dots and the blanks before the number are part of the match, so a change in the label's
  // width or the number's picture fails here.
  EXPECT_NE(text.find("  Static head ........................................     33.00\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  TOTAL PUMP HEAD REQUIRED (with pipe tolerance) .....     57.43\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  caution NPSH_LOW: NPSH available 9.00 ft\n"), std::string::npos) << text;
  PumpResults failed;
  failed.name = "projects/100/P2";
  failed.errorCode = 53;
  failed.error = "File not found";
  // The whole text is compared: a failed pump gives this single line and none of the result lines.
  EXPECT_EQ(ResultsTextSummary(failed), "projects/100/P2: error 53: File not found\n");
}

namespace {

// SI units: the keys and columns named with a US unit carry the SI one, the values converted
// by hand; keys without a unit and the texts stay.
TEST(ResultsInSi, KeysRenamedAndValuesConvertedInJsonAndCsv) {
  const PumpResults r = SmallPump();
  const Json us = Json::parse(ResultsJsonLine(r));
  const Json si = Json::parse(ResultsJsonLine(r, UnitSystem::kSi));
  EXPECT_EQ(si["units"], "si");
  EXPECT_FALSE(us.contains("units"));
  const struct {
    const char* usKey;
    const char* siKey;
    double siValue;  // by hand
  } top[] = {
      {"designFlowGpm", "designFlowM3h", 500 * 0.227124707},   // 113.562
      {"totalHeadFt", "totalHeadM", 57.43 * 0.3048},           // 17.505
      {"npshAvailableFt", "npshAvailableM", 12.16 * 0.3048},   // 3.706
      {"dischargePsig", "dischargeKpaGauge", 15.95 * 6.894757293168},  // 109.971
      {"hydraulicHorsepower", "hydraulicPowerKw", 1.61 * 0.74569987158227},  // 1.2006
  };
  for (const auto& k : top) {
    EXPECT_TRUE(us.contains(k.usKey)) << k.usKey;
    EXPECT_FALSE(si.contains(k.usKey)) << k.usKey;
    // This must stop the test when the key is missing, because reading an absent key from a const
    // document is undefined.
    ASSERT_TRUE(si.contains(k.siKey)) << k.siKey;
    // The tolerance is relative, one part in ten thousand: about 0.0018 for 17.505 m and 0.011 for
    // 113.562 m3/h. It leaves room for values held as singles.
    EXPECT_NEAR(si[k.siKey].get<double>(), k.siValue, 1e-4 * std::abs(k.siValue)) << k.siKey;
  }
  EXPECT_NEAR(si["heads"]["staticHeadM"].get<double>(), 33 * 0.3048, 1e-6);
  EXPECT_NEAR(si["segments"][0]["insideDiameterMm"].get<double>(), 6.065 * 25.4, 1e-3);
  EXPECT_NEAR(si["segments"][0]["velocityMps"].get<double>(), 5.55 * 0.3048, 1e-5);
  // The Reynolds number has no dimension, so it must be the very same in both documents.
  EXPECT_EQ(si["segments"][0]["reynolds"], us["segments"][0]["reynolds"]);
  EXPECT_EQ(si["projectName"], us["projectName"]);
  EXPECT_EQ(si["pumpNo"], us["pumpNo"]);
  // The same keys in the same places otherwise: one for one.
  EXPECT_EQ(si.size(), us.size() + 1);

  const std::string header = ResultsCsvHeader(UnitSystem::kSi);
  for (const char* column : {"insideDiameterMm", "lengthM", "flowM3h", "velocityMps",
                             "frictionMPer100M", "vaporPressureKpaAbs", "staticHeadM"})
    EXPECT_NE(header.find(column), std::string::npos) << column;
  // The search is for "Ft" anywhere in the header, so it also catches a column the list above does
  // not name.
  EXPECT_EQ(header.find("Ft"), std::string::npos) << header;
  const std::string rows = ResultsCsvRows(r, UnitSystem::kSi);
  const std::string usRows = ResultsCsvRows(r);
  // 500 gpm = 113.5623535 m3/h in the first segment's row.
  EXPECT_NE(rows.find(",113.56"), std::string::npos) << rows;
  // The US row must keep the plain 500, which shows that the conversion depends on the unit system
  // passed and does not alter the results themselves.
  EXPECT_NE(usRows.find(",500,"), std::string::npos) << usRows;
}

// Each case gives a key, its SI name and the factor for its value. A friction in feet per 100 feet
// is a ratio, so the name changes but the factor is 1: 1.65711 ft per 100 ft is 1.65711 m per 100
// m.
TEST(ResultsInSi, OnlyAUnitWordAtTheEndOfAKeyIsRenamed) {
  const struct {
    const char* key;
    const char* si;
    double factor;
  } cases[] = {
      {"lengthFt", "lengthM", 0.3048},
      {"frictionFtPer100Ft", "frictionMPer100M", 1},
      {"insideDiameterIn", "insideDiameterMm", 25.4},
      {"vaporPressurePsia", "vaporPressureKpaAbs", 6.894757293168},
      {"reynolds", "reynolds", 1},
      {"Ft", "Ft", 1},          // a unit alone is no key with a unit
      {"suctionSide", "suctionSide", 1},
      {"ABIn", "ABIn", 1},      // a unit word follows a lower-case letter or a digit
  };
  for (const auto& c : cases) {
    const KeyedUnit k = KeyInUnits(c.key, UnitSystem::kSi);
    EXPECT_EQ(k.key, c.si) << c.key;
    EXPECT_DOUBLE_EQ(k.factor, c.factor) << c.key;
    // In US units the key must come back unchanged, including those that SI renames.
    EXPECT_EQ(KeyInUnits(c.key, UnitSystem::kUsCustomary).key, c.key);
  }
}

}  // namespace
