// torvex history and torvex restore on the one-branch water session's pump P1, saved once as
// built and once more after its revision (8 inch pipe): the revision keeps the first save as
// version 1; history names both with their total pump heads as the analysis gives them;
// restore puts version 1 back byte for byte and keeps the revised pump as version 1.
#include <gtest/gtest.h>

#include <regex>

#include "session_pumps.h"

namespace {

using namespace e2e;
using cli_test::Command;
using cli_test::Torvex;

// The total pump head `torvex analyze` gives for a pump, as "12.34".
std::string AnalyzedHead(const fs::path& dir, const std::string& pump) {
  const std::string out = Torvex(dir, "analyze " + pump).out;
  std::smatch m;
  EXPECT_TRUE(std::regex_search(out, m, std::regex(R"(TOTAL PUMP HEAD[^0-9-]*(-?[0-9]+\.[0-9]+))")))
      << out;
  return m.size() > 1 ? m[1].str() : "";
}

TEST(HistoryVerb, ListsTheVersionsAndRestorePutsOneBack) {
  Workspace ws;
  ASSERT_EQ(ws.RunKeys(SessionKeys("one_branch_water.keys") + "6<Enter>7\n", false).status, 0);
  const std::string firstSave = ReadFile(ws / "projects/100/P1.REC");
  const std::string firstHead = AnalyzedHead(ws.Path(), "projects/100/P1");
  ASSERT_EQ(ws.RunKeys(SessionKeys("one_branch_water_revised.keys") + "1<Enter>7\n", false).status,
            0);
  const std::string revised = ReadFile(ws / "projects/100/P1.REC");
  const std::string revisedHead = AnalyzedHead(ws.Path(), "projects/100/P1");
  ASSERT_NE(firstHead, revisedHead);
  EXPECT_EQ(ReadFile(ws / "projects/100/HISTORY/P1.1/P1.REC"), firstSave);

  const Command history = Torvex(ws.Path(), "history projects/100/P1");
  ASSERT_EQ(history.status, 0) << history.err;
  const std::regex row(R"((current|[1-5]) +[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2} +(-?[0-9.]+) ft)");
  std::vector<std::pair<std::string, std::string>> rows;
  for (std::sregex_iterator i(history.out.begin(), history.out.end(), row), end; i != end; ++i) {
    rows.emplace_back((*i)[1].str(), (*i)[2].str());
  }
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{{"current", revisedHead},
                                                                    {"1", firstHead}}))
      << history.out;
  // The pump selection and the command line's project sets see the pump once.
  EXPECT_EQ(Torvex(ws.Path(), "analyze projects/100").out.find("HISTORY"), std::string::npos);

  const Command restore = Torvex(ws.Path(), "restore projects/100/P1 --version 1");
  ASSERT_EQ(restore.status, 0) << restore.err;
  EXPECT_EQ(ReadFile(ws / "projects/100/P1.REC"), firstSave);
  EXPECT_EQ(ReadFile(ws / "projects/100/HISTORY/P1.1/P1.REC"), revised);
  EXPECT_EQ(ReadFile(ws / "projects/100/HISTORY/P1.2/P1.REC"), firstSave);

  // Refusals: a version not kept, no version named, a pump not stored, the working files.
  EXPECT_EQ(Torvex(ws.Path(), "restore projects/100/P1 --version 4").status, 1);
  EXPECT_EQ(Torvex(ws.Path(), "restore projects/100/P1").status, 2);
  EXPECT_EQ(Torvex(ws.Path(), "history projects/100/P9").status, 1);
  EXPECT_EQ(Torvex(ws.Path(), "history NEWPUMP").status, 2);
}

}  // namespace
