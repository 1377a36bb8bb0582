// The TAPPI stock selection run headless on key scripts: the standard list, a new user-defined
// stock with its confirmation or rejection, and the limit of 13 user-defined stocks.
#include "hydraulics/stock_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "base/files.h"
#include "duffy_data_dir.h"
#include "frame/main_flow.h"
#include "hydraulics/stock_friction.h"
#include "platform/headless_console.h"
#include "platform/key_script.h"

namespace {

struct Selection {
  DuffyDataDir dir;
  HeadlessConsole console;
  Program p;

  explicit Selection(const std::string& userFile) {
    WriteWholeFile(dir.UserFile(), userFile);
    p.console = &console;
    p.config.dataPath = dir.Path();
    SetScreenTexts(p);
    // As the fluid selection leaves the segment before the stock is chosen.
    p.model.current.fluidNo = 5;
    p.model.current.specificGravity = 0;
  }
  std::string UserFile() const { return dir.UserFile(); }

  void Run(const std::string& script) {
    KeyScriptError err;
    ASSERT_TRUE(ParseKeyScript(script, console.keys, err)) << err.message;
    SelectTappiStock(p);
    EXPECT_EQ(console.nextKey, console.keys.size()) << "keys left over";
  }
  std::string Text(int row, int col, int length) {
    return ScreenChars(Screen(p), row, col, length);
  }
  SegmentRecord& Seg() { return p.model.current; }
};

// A user file of `count` entries named U1, U2, ...
std::string UserEntries(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += "U" + std::to_string(i) + "\r\n";
    for (int k = 0; k < 10; ++k) text += std::to_string(k + 1) + "\r\n";
  }
  return text;
}

const char* kTenCoefficients =
    "1<Enter>1<Enter>1<Enter>1<Enter>.98<Enter>1.2<Enter>11.4<Enter>.36<Enter>1.89<Enter>"
    "-1.3<Enter>";

TEST(SelectTappiStock, StandardStockAfterRefusedAnswers) {
  Selection s("");
  s.Seg().viscosity = 3;
  s.Run("0<Enter>16<Enter>x<Enter>3<Enter>");
  EXPECT_EQ(s.Seg().duffyStockNo, 3);
  EXPECT_EQ(TrimmedText(s.Seg().fluidName), "LF kraft ND 650 CSF");
  EXPECT_EQ(s.Seg().viscosity, 0.0f);
  EXPECT_EQ(s.Seg().vaporPressurePsia, 0.0f);
  EXPECT_EQ(s.p.hydraulics.duffy.lastChosen, 3);
  // The list: the fourteen stocks from row 6, column 14, then "User Defined" on row 20.
  EXPECT_EQ(s.Text(6, 14, 38), " 1. Unbeaten aspen sulfite never dried");
  EXPECT_EQ(s.Text(19, 14, 27), "14. Hardwood NSSC CSF = 620");
  EXPECT_EQ(s.Text(20, 14, 16), "15. User Defined");
  EXPECT_EQ(CellAt(Screen(s.p), 6, 15).attr, Attribute(15, 4));
}

TEST(SelectTappiStock, NewUserStockConfirmedIsWrittenAndUsed) {
  Selection s("");
  s.Run(std::string("15<Enter>1<Enter>MyPulp<Enter>") + kTenCoefficients + "Y<Enter>");
  EXPECT_EQ(s.Seg().duffyStockNo, 15);
  EXPECT_EQ(TrimmedText(s.Seg().fluidName), "MyPulp");
  const DuffyEntry& e = s.p.hydraulics.duffy.entries[15];
  EXPECT_EQ(e.listName, "MyPulp");
  EXPECT_FLOAT_EQ(e.coefficients[Duffy::kK], 11.4f);
  EXPECT_FLOAT_EQ(e.coefficients[Duffy::kGamma], -1.3f);
  // The file holds the new entry and reads back the same.
  Program again;
  again.config.dataPath = s.p.config.dataPath;
  LoadDuffyTables(again);
  EXPECT_EQ(again.hydraulics.duffy.lastUserEntry, 15);
  EXPECT_EQ(again.hydraulics.duffy.entries[15].listName, "MyPulp");
  EXPECT_FLOAT_EQ(again.hydraulics.duffy.entries[15].coefficients[Duffy::kAlpha], 0.36f);
  // The second window: its heading, the separator and the entry's row.
  EXPECT_EQ(s.Text(5, 5, 41), "  Stock        F2    F3    F4    F5    K'");
  EXPECT_EQ(s.Text(5, 46, 30), std::string(" ") + "   \xEB     K     \xE5     \xE1     \xE7 ");
  EXPECT_EQ(CellAt(Screen(s.p), 5, 7).attr, Attribute(11, 4));
  EXPECT_EQ(s.Text(6, 2, 77), "\xC7" + std::string(75, '\xC4') + "\xB6");
  EXPECT_EQ(s.Text(7, 3, 5), "  1. ");
  EXPECT_EQ(s.Text(7, 54, 5), "11.40");
}

// A coefficient that no single can hold would be an infinity in the table and in every friction
// computed with it: it counts as 0.
TEST(SelectTappiStock, CoefficientBeyondTheSingleRangeCountsAsZero) {
  Selection s("");
  s.Run(
      "15<Enter>1<Enter>Huge<Enter>9e99<Enter>1<Enter>1<Enter>1<Enter>.98<Enter>1.2<Enter>"
      "11.4<Enter>.36<Enter>1.89<Enter>-1.3<Enter>Y<Enter>");
  const DuffyEntry& e = s.p.hydraulics.duffy.entries[15];
  EXPECT_EQ(e.coefficients[Duffy::kF2], 0.0f);
  EXPECT_EQ(s.Text(7, 18, 5), " 0.00");
  EXPECT_FLOAT_EQ(e.coefficients[Duffy::kF3], 1.0f);
}

TEST(SelectTappiStock, RejectedNewStockIsDroppedAndSelectionStartsAgain) {
  Selection s("");
  s.Run(std::string("15<Enter>1<Enter>Tmp<Enter>") + kTenCoefficients + "x<Enter>N<Enter>2<Enter>");
  EXPECT_EQ(s.Seg().duffyStockNo, 2);
  EXPECT_EQ(TrimmedText(s.Seg().fluidName), "LF kraft ND 725 CSF");
  EXPECT_EQ(s.p.hydraulics.duffy.lastUserEntry, 14);
  EXPECT_TRUE(s.p.hydraulics.duffy.entries[15].listName.empty());
  EXPECT_EQ(ReadWholeFile(s.UserFile()), "");
}

TEST(SelectTappiStock, ChoosingAnOlderEntryAsksNothingAndKeepsTheNewOneInMemory) {
  Selection s(UserEntries(1));
  s.Run("15<Enter>1<Enter>");
  EXPECT_EQ(s.Seg().duffyStockNo, 15);
  EXPECT_EQ(TrimmedText(s.Seg().fluidName), "U1");
  EXPECT_EQ(s.p.hydraulics.duffy.lastUserEntry, 16);
  EXPECT_EQ(s.p.hydraulics.duffy.entries[16].listName, "Other");
  EXPECT_EQ(s.Text(8, 3, 15), "  2. Other     ");
  EXPECT_EQ(s.Text(8, 18, 5), "     ");  // "Other" shows no coefficients
  EXPECT_EQ(ReadWholeFile(s.UserFile()), UserEntries(1));
}

TEST(SelectTappiStock, ThirteenUserStocksAtMostTheLastIsEnteredAgain) {
  Selection s(UserEntries(13));
  // "13" fills its two-character answer field, so no Enter follows it.
  s.Run(std::string("15<Enter>13New13<Enter>") + kTenCoefficients + "Y<Enter>");
  EXPECT_EQ(s.Seg().duffyStockNo, 27);
  EXPECT_EQ(TrimmedText(s.Seg().fluidName), "New13");
  EXPECT_EQ(s.p.hydraulics.duffy.lastUserEntry, 27);
  EXPECT_TRUE(s.p.hydraulics.duffy.entries[28].listName.empty());
  Program again;
  again.config.dataPath = s.p.config.dataPath;
  LoadDuffyTables(again);
  EXPECT_EQ(again.hydraulics.duffy.lastUserEntry, 27);
  EXPECT_EQ(again.hydraulics.duffy.entries[26].listName, "U12");
  EXPECT_EQ(again.hydraulics.duffy.entries[27].listName, "New13");
  EXPECT_EQ(s.Text(19, 3, 5), " 13. ");
}

}  // namespace
