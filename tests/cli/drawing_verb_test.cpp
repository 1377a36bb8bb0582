// torvex drawing: the isometric drawing of a stored pump as SVG and PNG, read back as XML, with
// the stored files left as they were.
#include <gtest/gtest.h>

#include <set>

#include "../drawing/svg_reader.h"
#include "session_pumps.h"

using namespace cli_test;

TEST(DrawingVerb, TheFourBranchTreeAsSvgAndPng) {
  e2e::Workspace ws;
  const e2e::RunResult run = ws.RunKeys(e2e::SessionKeys("four_branch_tree.keys") + "6<Enter>7\n", false);
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string before = ProjectBytes(ws);

  Command c = Torvex(ws.Path(), "drawing projects/200/P2 --svg p2.svg --png p2.png");
  EXPECT_EQ(c.status, 0) << c.err;
  EXPECT_EQ(c.err, "");  // all nodes at 0 ft on level runs: no elevation warning
  EXPECT_EQ(ProjectBytes(ws), before) << "a stored file was changed";

  const SvgDocument doc = ReadSvg(e2e::ReadFile(ws / "p2.svg"));
  ASSERT_TRUE(doc.wellFormed) << doc.error;
  // Ten pipe lengths: 10, 20, 30, 25 and 10 ft on branch 1, 15 and 10 on branch 2, 20 on
  // branch 3, 12 and 8 on branch 4.
  EXPECT_EQ(doc.All("path", "pipe").size(), 10u);
  // Thirteen components: the pump, two thru and two side out tees, two equipment outlets, two
  // control valves, four branch ends.
  std::set<std::string> symbols;
  for (const SvgElement& e : doc.elements) {
    const std::string cls = e.Attr("class");
    if ((cls == "valve" || cls == "fitting" || cls == "machine" || cls == "vessel") &&
        e.Attr("data-name") != "suction vessel")
      symbols.insert(e.Attr("data-group"));
  }
  EXPECT_EQ(symbols.size(), 13u);
  std::set<std::string> nodes;
  for (const SvgElement* e : doc.All("text", "node")) EXPECT_TRUE(nodes.insert(e->text).second) << e->text;
  EXPECT_EQ(nodes.count("1"), 1u);
  EXPECT_EQ(doc.All("circle", "node").size(), nodes.size());
  std::set<std::string> texts;
  for (const SvgElement* e : doc.All("text")) texts.insert(e->text);
  for (const char* t : {"PIPING ISOMETRIC  projects/200/P2", "BRANCH 4", "EL 40.00'", "EL 10.00'"})
    EXPECT_EQ(texts.count(t), 1u) << t;

  EXPECT_EQ(e2e::ReadFile(ws / "p2.png").substr(1, 3), "PNG");
  if (e2e::Shell("command -v rsvg-convert >/dev/null 2>&1") == 0) {
    EXPECT_EQ(e2e::Shell("cd '" + ws.Path().string() + "' && rsvg-convert -o rsvg.png p2.svg"), 0);
  }

  // To standard output, the same file.
  Command out = Torvex(ws.Path(), "drawing projects/200/P2 --svg -");
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, e2e::ReadFile(ws / "p2.svg"));
}

TEST(DrawingVerb, RefusalsAndFailures) {
  e2e::Workspace ws;
  struct Case {
    const char* args;
    int status;
    const char* message;
  } cases[] = {
      {"drawing --svg a.svg", 2, "names the pump to draw"},
      {"drawing projects/100/P1", 2, "needs --svg FILE or --png FILE"},
      {"drawing projects/100/P1 projects/100/P2 --svg a.svg", 2, "one pump at a time"},
      {"drawing projects/100/P9 --svg a.svg", 1, "projects/100/P9: is no stored pump"},
      {"drawing NEWPUMP --svg a.svg", 1, "no working files NEWPUMP.*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Command r = Torvex(ws.Path(), c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(e2e::fs::exists(ws / "a.svg"));
  }
}
