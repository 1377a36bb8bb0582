// Bad input, headless on the torvex binary: seeded runs of random keys through the builder and
// the editor, after which the working files must still be a model (whole records, finite
// numbers, paths that name existing segments), without a crash or a sanitizer report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "session_support.h"

namespace {

using namespace e2e;

// Random keys for the builder and the editor, drawn as an engineer's actions would come: a
// number and Enter (a length, a flow, a size, an elevation), a component key and Enter, a
// direction code and Enter, an answer and Enter, a cursor or editing key, the cut, F10, F1, F2,
// or a single key of any of these kinds. Esc and F9 are left out: the run stays in the builder
// and the editor, and ends with the exit question after its last key.
std::string RandomKeys(uint32_t seed, int count) {
  static const char* const kComponents[] = {"Y", "O", "P", "K", "D", "G", "L", "C", "B", "N", "F",
                                            "T", "S", "M", "Q", "V", "X", "R", "I", "E", "Z"};
  static const char* const kDirections[] = {
      "N",   "S",   "E",   "W",  "NW", "SW", "NE", "SE",  "UN",  "US",  "UE",  "UW", "UNW",
      "USW", "UNE", "USE", "DN", "DS", "DE", "DW", "DNW", "DSW", "DNE", "DSE", "U",  "D"};
  static const char* const kAnswers[] = {"y", "n", "Y", "N", "t", "u", "", " ", "yy", "x"};
  static const char* const kMoves[] = {"<Up>",    "<Down>", "<PgUp>", "<PgDn>",  "<Home>",
                                       "<End>",   "+",      "-",      "<Space>", "<F10>",
                                       "<F1>",    "<F2>",   "<BS>",   "<Del>",   "<Left>",
                                       "<Right>", "<Tab>",  "<Ins>",  "<Enter>", "."};
  std::mt19937 g(seed);
  auto pickOf = [&](auto& table) {
    return std::string(table[g() % (sizeof table / sizeof table[0])]);
  };
  std::string keys;
  size_t line = 0;
  int made = 0;
  while (made < count) {
    std::string action;
    const unsigned kind = g() % 100;
    if (kind < 30) {  // a number: up to three digits, sometimes a decimal part or a sign
      if (g() % 10 == 0) action += "-";
      const int digits = 1 + static_cast<int>(g() % 3);
      for (int d = 0; d < digits; ++d) action += static_cast<char>('0' + g() % 10);
      if (g() % 5 == 0) action += "." + std::to_string(g() % 100);
      action += "<Enter>";
    } else if (kind < 55) {
      action = pickOf(kComponents) + "<Enter>";
    } else if (kind < 65) {
      action = pickOf(kDirections) + "<Enter>";
    } else if (kind < 77) {
      action = pickOf(kAnswers) + "<Enter>";
    } else if (kind < 95) {
      action = pickOf(kMoves);
    } else {  // one key of any kind, without its Enter
      const unsigned any = g() % 3;
      action = any == 0 ? pickOf(kComponents) : any == 1 ? pickOf(kMoves) : pickOf(kAnswers);
    }
    // Count the keys of the action: a named key is one key, every other character one.
    for (size_t i = 0; i < action.size(); ++i) {
      if (action[i] == '<') i = action.find('>', i);
      ++made;
    }
    keys += action;
    line += action.size();
    if (line > 70) {  // line ends are ignored by the script reader
      keys += "\n";
      line = 0;
    }
  }
  return keys + "\n";
}

TEST(RandomKeys, BuilderAndEditorSurviveSeededRandomKeys) {
  // Fixed seeds: the same keys every run; 6 x 3000 random keys after the start-up (25, 26,
  // 143 and 189 once ended the run on a branch path or a record the file did not hold).
  for (uint32_t seed : {20260101u, 7u, 25u, 26u, 143u, 189u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Workspace ws;
    const RunResult run =
        ws.RunKeys(std::string(kToTheBuilder) + RandomKeys(seed, 3000) + "<Esc>Y\n", false);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
    ExpectWorkingFilesHoldAModel(ws);
  }
}

}  // namespace
