// torvex curve: the system curves of a stored pump as JSON and text, with its pump curve and
// the operating point when the pump has a .CRV file, the chart as SVG, the stored files left as
// they were; and the refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../drawing/svg_reader.h"
#include "session_pumps.h"

using namespace cli_test;

TEST(CurveVerb, SystemCurvesPumpCurveAndOperatingPointOfAStoredPump) {
  e2e::Workspace ws;
  const e2e::RunResult run =
      ws.RunKeys(e2e::SessionKeys("one_branch_water.keys") + "6<Enter>7\n", false);
  ASSERT_EQ(run.status, 0) << run.errors;

  Command analyze = Torvex(ws.Path(), "analyze projects/100/P1 --json");
  ASSERT_EQ(analyze.status, 0) << analyze.err;
  const double f9Head = nlohmann::json::parse(analyze.out)["totalHeadFt"].get<double>();

  const std::string before = ProjectBytes(ws);
  Command bare = Torvex(ws.Path(), "curve projects/100/P1 --json");
  ASSERT_EQ(bare.status, 0) << bare.err;
  EXPECT_EQ(ProjectBytes(ws), before) << "a stored file was changed";
  const nlohmann::json j = nlohmann::json::parse(bare.out);
  EXPECT_EQ(j["pump"], "projects/100/P1");
  EXPECT_DOUBLE_EQ(j["designHeadFt"].get<double>(), f9Head);
  const nlohmann::json& design = j["systemCurve"]["valvesAtDesignOpening"];
  ASSERT_EQ(design.size(), 14u);
  EXPECT_EQ(j["systemCurve"]["valvesWideOpen"].size(), 14u);
  EXPECT_EQ(design[10]["percentOfDesign"], 100);
  EXPECT_DOUBLE_EQ(design[10]["headFt"].get<double>(), f9Head);
  EXPECT_EQ(design[0]["headFt"], j["zeroFlowHeadFt"]);
  for (size_t i = 1; i < design.size(); ++i)
    EXPECT_GT(design[i]["headFt"].get<double>(), design[i - 1]["headFt"].get<double>());
  EXPECT_TRUE(j["pumpCurve"].is_null());
  EXPECT_TRUE(j["operatingPoint"].is_null());

  // With the vendor's curve beside the pump: its points and where the pump runs.
  e2e::WriteFile(ws / "projects/100/P1.CRV", "0,20,,\r\n300,18,60,\r\n600,12,70,8\r\n");
  Command withCurve = Torvex(ws.Path(), "curve projects/100/P1 --json --svg chart.svg");
  ASSERT_EQ(withCurve.status, 0) << withCurve.err;
  const nlohmann::json c = nlohmann::json::parse(withCurve.out);
  ASSERT_EQ(c["pumpCurve"].size(), 3u);
  EXPECT_TRUE(c["pumpCurve"][0]["efficiencyPct"].is_null());
  const nlohmann::json& op = c["operatingPoint"];
  EXPECT_EQ(op["verdict"], "met");
  // The pump delivers more than the design head at the design flow, so it runs beyond it.
  EXPECT_GT(op["flowGpm"].get<double>(), 500);
  EXPECT_LT(op["flowGpm"].get<double>(), 600);
  EXPECT_NEAR(op["hydraulicHorsepower"].get<double>(),
              op["flowGpm"].get<double>() * op["headFt"].get<double>() / 3960, 1e-6);
  EXPECT_NEAR(op["brakeHorsepower"].get<double>(),
              op["hydraulicHorsepower"].get<double>() / (op["efficiencyPct"].get<double>() / 100),
              1e-6);
  EXPECT_EQ(op["shutOffHeadFt"], 20.0);

  const SvgDocument doc = ReadSvg(e2e::ReadFile(ws / "chart.svg"));
  ASSERT_TRUE(doc.wellFormed) << doc.error;
  std::set<std::string> names;
  for (const SvgElement& e : doc.elements) names.insert(e.Attr("data-name"));
  for (const char* part : {"system curve, control valves at design opening",
                           "system curve, control valves wide open", "pump curve", "design point",
                           "operating point"})
    EXPECT_EQ(names.count(part), 1u) << part;

  // The text: the table of points and the operating point.
  Command text = Torvex(ws.Path(), "curve projects/100/P1");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("System curve of projects/100/P1"), std::string::npos);
  EXPECT_NE(text.out.find("      100      500.0"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Operating point "), std::string::npos);
  EXPECT_EQ(text.out.find('%' + std::string("5")), std::string::npos);  // no overflowed picture

  // A damaged curve file is named, and the curves are still given.
  e2e::WriteFile(ws / "projects/100/P1.CRV", "0,20\r\n300,x\r\n");
  Command damaged = Torvex(ws.Path(), "curve projects/100/P1");
  EXPECT_EQ(damaged.status, 0) << damaged.err;
  EXPECT_NE(damaged.out.find("Pump curve: P1.CRV: Line 2: flow and head must be numbers"),
            std::string::npos)
      << damaged.out;
}

TEST(CurveVerb, Refusals) {
  e2e::Workspace ws;
  const struct {
    const char* args;
    int status;
    const char* message;
  } cases[] = {
      {"curve", 2, "names the pump (SET)"},
      {"curve projects/100/P1 projects/100/P2", 2, "one pump at a time"},
      {"curve projects/100/P1 --json --svg -", 2, "both want standard output"},
      {"curve projects/100/P9", 1, "projects/100/P9: is no stored pump"},
      {"curve NEWPUMP", 1, "no working files NEWPUMP.*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    Command r = Torvex(ws.Path(), c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}
