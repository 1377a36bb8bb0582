// The torvex program run headless from start-up to the results screen of F9, on a key script
// of tests/analysis/e2e, in a workspace made by `torvex --init`.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_dir.h"

namespace {

int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The characters of a UTF-8 screen line from column `col` (1-based), `length` of them.
std::string Columns(const std::string& line, int col, int length) {
  std::string out;
  int column = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if ((c & 0xC0) != 0x80) ++column;  // the first byte of a character
    if (column >= col && column < col + length) out.push_back(line[i]);
  }
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The one-branch water system of the script, sized by hand. Water at 60 F: SG 1.000, 1.12 cP,
// 0.256 PSIA; 500 gpm in 6.065 in pipe: hv = 0.4788 ft, friction 1.656 ft per 100 ft (the
// monitoring panel's 1.66).
//   1 /12/ node 1 at 0 ft     2 /Me/ the pump     3 /200/G/ at 0 ft     4 /E/ node 4 at 0 ft
//   static = (0 - 2) suction level to node 1 + (20 - 0) node 4 to the end level = 18.00
//   friction = 212 ft x 1.656 / 100 = 3.51; the gate valve 0.06; velocity head 0.48
//   entrance 0.5 hv + exit hv = 0.72; tolerance 0.15 x (3.51 + 0.06) = 0.54
//   pressure difference 10 x 2.31 / 1.0 - 0 = 23.10; total pump head 46.40
//   NPSH = (14.696 - 0.256) x 2.31 - (0.4788 + 0.2394 + 0.1987 - 2) = 33.356 + 1.083 = 34.44
TEST(ResultsEndToEnd, OneBranchOfWaterFromStartUpToTheResultsScreen) {
  const TempDir dir("analysis_e2e");
  ASSERT_EQ(Shell(std::string("'") + TORVEX_BINARY + "' --init '" + dir.Path() + "' >/dev/null"),
            0);
  const std::string keys =
      std::string(TORVEX_SOURCE_DIR) + "/tests/analysis/e2e/one_branch_water.keys";
  // The script ends at the key wait of the results screen: status 3, the screen dumped.
  EXPECT_EQ(Shell("cd '" + dir.Path() + "' && '" + TORVEX_BINARY + "' --keys '" + keys +
                  "' --screen screen.txt 2>/dev/null"),
            3);
  const std::vector<std::string> screen = Lines(dir.Get("screen.txt"));
  ASSERT_EQ(screen.size(), 25u);
  auto row = [&](int r) { return screen[r - 1]; };
  EXPECT_NE(row(2).find("P U M P   S U M M A R Y"), std::string::npos);
  EXPECT_NE(row(5).find("Branch No. 1 sizes the pump and ends with node 4"), std::string::npos);
  const struct {
    int row;
    const char* label;
    const char* value;
  } expected[] = {
      {7, "Static head", "  18.00"},
      {8, "Pipe friction losses", "   3.51"},
      {9, "Fittings losses", "   0.00"},
      {10, "Valves losses", "   0.06"},
      {11, "Equipment losses", "   0.00"},
      {12, "Head added for equipment minimum inlet", "   0.00"},
      {13, "Velocity head loss", "   0.48"},
      {14, "Control valve and system balance", "   0.00"},
      {15, "Entrance and exit losses", "   0.72"},
      {16, "Head added to offset siphon", "   0.00"},
      {17, "Pipe tolerance", "   0.54"},
      {18, "Branch start and end pressure head difference", "  23.10"},
      {20, "TOTAL PUMP HEAD REQUIRED", "  46.40"},
  };
  for (const auto& e : expected) {
    EXPECT_NE(row(e.row).find(e.label), std::string::npos) << row(e.row);
    EXPECT_EQ(Columns(row(e.row), 58, 7), e.value) << row(e.row);
  }
  EXPECT_NE(row(21).find("NET POSITIVE SUCTION HEAD AVAILABLE"), std::string::npos);
  EXPECT_EQ(Columns(row(21), 40, 7), "  34.44");
  EXPECT_NE(row(23).find("Press Any Key To Continue"), std::string::npos);
}

}  // namespace
