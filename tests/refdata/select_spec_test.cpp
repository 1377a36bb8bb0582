// SelectSpec: the list window, the size table in two columns on the blank form, the Y/N
// confirmation, and a specification defined by the engineer and stored for later runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/data_fields.h"
#include "model/records.h"
#include "refdata/loaders.h"
#include "refdata/pipe_specs.h"
#include "refdata_screen_support.h"
#include "screen/screen_services.h"

namespace {

void WriteSpecs(const ScreenRun& run) {
  run.dir.Put("SNAMES.DAT",
              "\"Four Sizes\",\"FOUR\"\r\n\"Two Sizes\",\"TWO\"\r\n\"Many Sizes\",\"MANY\"\r\n");
  run.dir.Put("DEMSPC1.DAT",
              "\"Four\"\r\n.00015\r\n\"2\",2.067\r\n\"2 1/2\",2.469\r\n\"3\",3.068\r\n"
              "\"4\",4.026\r\n");
  run.dir.Put("DEMSPC2.DAT", "\"Two\"\r\n.0002\r\n\"6\",6.065\r\n\"8\",7.981\r\n");
  std::string many = "\"Many\"\r\n.0001\r\n";
  for (int i = 1; i <= kMaxShownSizes; ++i)
    many += "\"" + std::to_string(i) + "\"," + std::to_string(i) + ".5\r\n";
  run.dir.Put("DEMSPC3.DAT", many);
}

TEST(SelectSpec, FourSizesStandThreeLeftAndOneRight) {
  ScreenRun run;
  WriteSpecs(run);
  run.Keys("1<Enter>y<Enter>");
  ASSERT_TRUE(run.Run(SelectSpec));
  EXPECT_EQ(run.p->spec.currentSpec, 1);
  EXPECT_EQ(run.p->model.current.specNo, 1);
  EXPECT_FLOAT_EQ(run.p->model.current.pipeRoughness, 0.00015f);
  // The name centred on row 2 at (80 - length) / 2.
  EXPECT_EQ(run.Chars(2, 35, 10), "Four Sizes");
  EXPECT_EQ(run.Chars(7, 18, 6), "2     ");
  EXPECT_EQ(run.Chars(7, 30, 6), " 2.067");
  EXPECT_EQ(run.Chars(8, 18, 5), "2 1/2");
  EXPECT_EQ(run.Chars(8, 30, 6), " 2.469");
  EXPECT_EQ(run.Chars(9, 18, 1), "3");
  EXPECT_EQ(run.Chars(7, 43, 1), "4");
  EXPECT_EQ(run.Chars(7, 55, 6), " 4.026");
  EXPECT_EQ(run.Chars(10, 18, 1), " ");
  EXPECT_EQ(run.Chars(8, 43, 1), " ");
  EXPECT_EQ(run.At(7, 18).attr, Attribute(15, 4));  // white on red
}

// The list window of the supplied specifications, cell by cell, as the choice is read: 32
// columns wide (the longest name, 23 characters, and 9 more), from column 24 to 55, rows 3 to
// 21 for 11 entries; the answer field blanked at column 53 of the footer row.
TEST(SelectSpec, TheListWindowIsAsWideAsItsList) {
  ScreenRun run;
  run.Keys("");
  ASSERT_FALSE(run.Run(SelectSpec));  // ends at the key wait of the choice
  auto rule = [](const char* l, const char* r) {
    std::string s = l;
    for (int i = 0; i < 30; ++i) s += "\u2550";
    return s + r;
  };
  const std::string outside(23, ' ');
  const char* items[] = {" 1. Carbon Steel Sch 40",
                         " 2. Carbon Steel Sch 80",
                         " 3. Stainless Steel Sch 5S",
                         " 4. Stainless Steel Sch 10S",
                         " 5. Stainless Steel Sch 40S",
                         " 6. PVC Sch 40",
                         " 7. PVC Sch 80",
                         " 8. HDPE DR 11 (IPS)",
                         " 9. Copper Tube Type L",
                         "10. Ductile Iron Class 350",
                         "11. User Defined"};
  auto inner = [](const std::string& text, int at) {  // 30 cells, `text` from inner cell `at`
    std::string s(30, ' ');
    s.replace(static_cast<size_t>(at), text.size(), text);
    return s;
  };
  std::vector<std::string> want(26);
  want[3] = outside + rule("\u2554", "\u2557");
  want[4] = outside + "\u2551" + inner("Specification Selection ", 3) + "\u2551";
  want[5] = outside + rule("\u2560", "\u2563");
  for (int r = 6; r <= 18; ++r) {
    const int item = r - 7;
    want[r] = outside + "\u2551" + inner(item >= 0 && item < 11 ? items[item] : "", 2) + "\u2551";
  }
  want[19] = outside + rule("\u2560", "\u2563");
  // The answer field from column 53 (the mark of an empty answer shown in it) takes the border
  // cell of this row.
  want[20] = outside + "\u2551" + inner("Enter Your Selection : ", 4).substr(0, 29) + "\u25ac";
  want[21] = outside + rule("\u255a", "\u255d");
  for (int r = 1; r <= 25; ++r) {
    std::string got = run.Row(r);
    while (!got.empty() && got.back() == ' ') got.pop_back();
    std::string expected = want[static_cast<size_t>(r)];
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    EXPECT_EQ(got, expected) << "row " << r;
  }
  // Frame in grey on black, items white on red, title and footer yellow on black.
  EXPECT_EQ(run.At(3, 24).attr, Attribute(Colour::kGrey, Colour::kBlack));
  EXPECT_EQ(run.At(7, 28).attr, Attribute(Colour::kWhite, Colour::kRed));
  EXPECT_EQ(run.At(4, 28).attr, Attribute(Colour::kYellow, Colour::kBlack));
  EXPECT_EQ(run.At(20, 30).attr, Attribute(Colour::kYellow, Colour::kBlack));
  EXPECT_EQ(run.p->screen.windowColumn, 24);
}

TEST(SelectSpec, TwoSizesBothStandLeft) {
  ScreenRun run;
  WriteSpecs(run);
  run.Keys("2<Enter>Y<Enter>");
  ASSERT_TRUE(run.Run(SelectSpec));
  EXPECT_EQ(run.Chars(7, 18, 1), "6");
  EXPECT_EQ(run.Chars(8, 18, 1), "8");
  EXPECT_EQ(run.Chars(7, 43, 12), std::string(12, ' '));
  EXPECT_EQ(run.p->model.current.specNo, 2);
}

TEST(SelectSpec, TheLargestTableEndsAboveTheConfirmation) {
  ScreenRun run;
  WriteSpecs(run);
  run.Keys("3<Enter>y<Enter>");
  ASSERT_TRUE(run.Run(SelectSpec));
  EXPECT_EQ(run.Chars(21, 18, 2), "15");
  EXPECT_EQ(run.Chars(7, 43, 2), "16");
  EXPECT_EQ(run.Chars(19, 43, 2), "28");
  EXPECT_EQ(run.Chars(19, 55, 6), "28.500");
}

TEST(SelectSpec, RefusedChoicesAndAnswersAreAskedAgain) {
  ScreenRun run;
  WriteSpecs(run);
  // 0, a choice past the list (4 is "User Defined", 5 is none) and a text are refused;
  // "YY" fills the answer field without an answer; N goes back to the list.
  run.Keys("0<Enter>5<Enter>x<Enter>.4<Enter>9e9<Enter>2<Enter>YYn<Enter>1<Enter>y<Enter>");
  ASSERT_TRUE(run.Run(SelectSpec));
  EXPECT_TRUE(run.AllKeysUsed());
  EXPECT_EQ(run.p->model.current.specNo, 1);
  EXPECT_EQ(run.p->spec.sizes.size(), 4u);
}

TEST(SelectSpec, UserDefinedSpecificationIsStoredListedAndLoadedByNumber) {
  ScreenRun run;
  WriteSpecs(run);
  run.Keys(
      "4<Enter>"              // "User Defined", entry 4 after three specifications
      "Lined Steel<Enter>"    // name
      "LINED<Enter>"          // short name
      "0<Enter>.0005<Enter>"  // a roughness of 0 is asked again
      "3<Enter>3.1<Enter>"    // sizes and inside diameters
      "3<Enter>"              // a size already in the table is refused
      "1 1/2<Enter>0<Enter>1.5<Enter>"
      "<Enter>"  // the table ends
      "y<Enter>");
  ASSERT_TRUE(run.Run(SelectSpec));
  EXPECT_TRUE(run.AllKeysUsed());
  EXPECT_EQ(run.p->model.current.specNo, 4);
  EXPECT_FLOAT_EQ(run.p->model.current.pipeRoughness, 0.0005f);
  ASSERT_EQ(run.p->spec.sizes.size(), 2u);
  EXPECT_EQ(run.p->spec.sizes[1].nominalSize, "1 1/2");
  EXPECT_FLOAT_EQ(run.p->spec.sizes[1].insideDiameter, 1.5f);
  EXPECT_EQ(run.Chars(2, 34, 11), "Lined Steel");
  EXPECT_EQ(run.Chars(8, 18, 5), "1 1/2");

  // The list of a later run shows it under its number, "User Defined" after it.
  Program later;
  later.config.dataPath = run.dir.Path();
  LoadSpecList(later);
  EXPECT_EQ(later.ref.specCount, 5);
  EXPECT_EQ(later.ref.specList[4].name, "Lined Steel");
  EXPECT_EQ(later.ref.specList[4].shortName, "LINED");
  EXPECT_EQ(later.ref.specList[5].name, "User Defined");
  later.spec.currentSpec = 4;
  LoadSpec(later);
  ASSERT_EQ(later.spec.sizes.size(), 2u);
  EXPECT_EQ(later.spec.sizes[0].nominalSize, "3");
  EXPECT_FLOAT_EQ(later.spec.sizes[0].insideDiameter, 3.1f);
  EXPECT_EQ(run.dir.Get("DEMSPC4.DAT"),
            "\"Lined Steel\"\r\n.0005\r\n\"3\",3.1\r\n\"1 1/2\",1.5\r\n");
}

// A typed inside diameter out of the range of pipe is refused with the prompt's message and
// asked again: below 0.1 inch and from 200 inches on.
TEST(SelectSpec, AUserDefinedBoreOutOfTheRangeOfPipeIsAskedAgain) {
  ScreenRun run;
  WriteSpecs(run);
  run.console.logScreens = true;
  run.Keys(
      "4<Enter>Tiny<Enter>TINY<Enter>.0005<Enter>"
      "1<Enter>.0001<Enter>.09<Enter>200<Enter>199.9<Enter>"
      "2<Enter>.1<Enter><Enter>y<Enter>");
  ASSERT_TRUE(run.Run(SelectSpec));
  EXPECT_TRUE(run.AllKeysUsed());
  EXPECT_NE(
      run.console.screenLog.find("The inside diameter must be at least 0.1 and below 200 inches"),
      std::string::npos);
  ASSERT_EQ(run.p->spec.sizes.size(), 2u);
  EXPECT_FLOAT_EQ(run.p->spec.sizes[0].insideDiameter, 199.9f);
  EXPECT_FLOAT_EQ(run.p->spec.sizes[1].insideDiameter, 0.1f);
}

TEST(SelectSpec, EnterAloneOnTheNameOfANewSpecificationReturnsToTheList) {
  ScreenRun run;
  WriteSpecs(run);
  const std::string names = run.dir.Get("SNAMES.DAT");
  run.Keys("4<Enter><Enter>2<Enter>y<Enter>");
  ASSERT_TRUE(run.Run(SelectSpec));
  EXPECT_EQ(run.p->model.current.specNo, 2);
  EXPECT_EQ(run.dir.Get("SNAMES.DAT"), names);
}

// A console whose run repairs the data directory when the engineer has read the error box.
class RepairingConsole : public HeadlessConsole {
 public:
  std::function<void()> repair;
  size_t repairAtKey = 0;
  KeyPress WaitKey() override {
    if (repair && nextKey == repairAtKey) repair();
    return HeadlessConsole::WaitKey();
  }
};

// The files of a defined specification cannot be written: the error box is shown over the
// window, and after its key the files are written again; the run goes on.
TEST(SelectSpec, UserDefinedSpecificationThatCannotBeStoredShowsTheBoxAndTriesAgain) {
  ScreenRun run;
  WriteSpecs(run);
  std::filesystem::remove(run.dir.Path() + "DEMSPC4.DAT");
  std::filesystem::create_directory(run.dir.Path() + "DEMSPC4.DAT");  // in the way of the file
  run.Keys(
      "4<Enter>Lined Steel<Enter>LINED<Enter>.0005<Enter>3<Enter>3.1<Enter><Enter>"
      "x"  // the key of the error box
      "y<Enter>");
  RepairingConsole console;
  console.keys = run.console.keys;
  console.logScreens = true;
  console.repairAtKey = console.keys.size() - 3;
  console.repair = [&] { std::filesystem::remove(run.dir.Path() + "DEMSPC4.DAT"); };
  run.p->console = &console;
  ASSERT_TRUE(run.Run(SelectSpec));
  EXPECT_EQ(console.nextKey, console.keys.size());
  EXPECT_NE(console.screenLog.find("PATH/FILE ERROR"), std::string::npos);
  EXPECT_EQ(run.p->model.current.specNo, 4);
  ASSERT_EQ(run.p->spec.sizes.size(), 1u);
  EXPECT_EQ(run.dir.Get("DEMSPC4.DAT"), "\"Lined Steel\"\r\n.0005\r\n\"3\",3.1\r\n");
}

TEST(StoreUserSpec, AppendsToANamesFileWithoutAFinalLineEnd) {
  TempDir dir{"refdata"};
  dir.Put("SNAMES.DAT", "\"A\",\"a\"");
  Program p;
  p.config.dataPath = dir.Path();
  UserSpec spec{"Say \"B\"", "b", 0.00015, {{"2", 2.067f}}};
  StoreUserSpec(p, 2, spec);
  EXPECT_EQ(dir.Get("SNAMES.DAT"), "\"A\",\"a\"\r\n\"Say B\",\"b\"\r\n");
  LoadSpecList(p);
  EXPECT_EQ(p.ref.specCount, 3);
  EXPECT_EQ(p.ref.specList[2].name, "Say B");
  p.spec.currentSpec = 2;
  LoadSpec(p);
  EXPECT_FLOAT_EQ(p.spec.roughness, 0.00015f);
  ASSERT_EQ(p.spec.sizes.size(), 1u);
  EXPECT_FLOAT_EQ(p.spec.sizes[0].insideDiameter, 2.067f);
}

}  // namespace
