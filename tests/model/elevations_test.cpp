// Elevations in sixteenths of an inch: joining and splitting, the liquid-level entry with one
// or two levels, and the end-of-branch level that may not lie below the branch end node.
#include "model/elevations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model_test_support.h"

namespace {

TEST(JoinElevation, FeetInchesAndSixteenthsToSixteenths) {
  struct Case {
    double feet, inches, sixteenths;
    int32_t expected;
  };
  // A foot is 192 sixteenths and an inch 16, so 10 ft 6 in 8/16 is 1920 + 96 + 8 = 2024. Each part
  // carries its own sign, inches may exceed 11, and only the sum is rounded to a whole sixteenth.
  const Case cases[] = {
      {0, 0, 1, 1},
      {10, 6, 8, 2024},
      {-1, 0, 0, -192},
      {-1, -6, 0, -288},
      {0, 14, 0, 224},
      {0, 0, -8, -8},
      {0, 12, 0, 192},
      {0, 0.5, 0, 8},
      {0, 0, 0.5, 0},
      {0, 0, 1.5, 2},  // halves to the even neighbour
      {9999, 11, 15, 1919999},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinElevation(c.feet, c.inches, c.sixteenths), c.expected)
        << c.feet << " ft " << c.inches << " in " << c.sixteenths << "/16";
  }
  // 2e7 ft would be 3.84e9 sixteenths, beyond the int32_t range, so the join raises the overflow
  // error instead of wrapping.
  EXPECT_EQ(ErrorCodeOf([] { JoinElevation(2e7, 0, 0); }), ErrorCode::kOverflow);
}

TEST(SplitElevation, SignsFollowTheElevationAndDecimalFeetAreRoundedToHundredths) {
  struct Case {
    int32_t elevation;
    int feet, inches, sixteenths;
    float decimalFeet;
  };
  // Splitting truncates toward zero: -288 gives -1 ft and -6 in, not -2 ft and +6 in. Decimal feet
  // are elevation / 192, so 224 gives 1.1667, rounded to 1.17.
  const Case cases[] = {
      {2024, 10, 6, 8, 10.54f}, {-288, -1, -6, 0, -1.5f},      {-8, 0, 0, -8, -0.04f},
      {224, 1, 2, 0, 1.17f},    {1, 0, 0, 1, 0.01f},           {-192, -1, 0, 0, -1.0f},
      {0, 0, 0, 0, 0.0f},       {-2024, -10, -6, -8, -10.54f},
  };
  for (const Case& c : cases) {
    const ElevationParts split = SplitElevation(c.elevation);
    EXPECT_EQ(split.feet, c.feet) << c.elevation;
    EXPECT_EQ(split.inches, c.inches) << c.elevation;
    EXPECT_EQ(split.sixteenths, c.sixteenths) << c.elevation;
    EXPECT_FLOAT_EQ(split.decimalFeet, c.decimalFeet) << c.elevation;
    EXPECT_FLOAT_EQ(static_cast<float>(ElevationFeet(c.elevation)), c.decimalFeet) << c.elevation;
    // Every non-zero part carries the sign, which lets the parts be joined again without loss.
    EXPECT_EQ(JoinElevation(split.feet, split.inches, split.sixteenths), c.elevation);
  }
}

class LevelEntryTest : public ModelTest {};

TEST_F(LevelEntryTest, SuctionLevelsAskMaximumAndMinimum) {
  // The minus typed with the feet applies to the whole level: -1, 6, 0 becomes -192 - 96 = -288.
  Keys("10<Enter>6<Enter>8<Enter>-1<Enter>6<Enter>0<Enter>y<Enter>");
  int feet = 99, inches = 99, sixteenths = 99;
  EnterLevelElevation(P(), "SUCTION LIQUID LEVEL ELEVATION", feet, inches, sixteenths);
  EXPECT_EQ(P().model.levelResults[1], 2024);
  EXPECT_EQ(P().model.levelResults[2], -288);
  // The output arguments hold the parts of the level entered last, here the minimum; the starting
  // 99s would show a part left unset.
  EXPECT_EQ(feet, -1);
  EXPECT_EQ(inches, -6);
  EXPECT_EQ(sixteenths, 0);
  EXPECT_EQ(ScreenText(20, 4, 32), std::string(32, ' '));  // cleared at the end
}

TEST_F(LevelEntryTest, ScreenShowsTitleRowsAndTheBlinkingUnitBeingEntered) {
  // The keys end after the inches, which leaves the entry waiting for the sixteenths of the
  // maximum.
  Keys("10<Enter>6<Enter>");
  RunUntilKeysEnd([&] {
    int f, i, s;
    EnterLevelElevation(P(), "SUCTION LIQUID LEVEL ELEVATION", f, i, s);
  });
  EXPECT_EQ(ScreenText(18, 6, 30), "SUCTION LIQUID LEVEL ELEVATION");
  EXPECT_EQ(ScreenText(18, 5, 1), " ");
  EXPECT_EQ(ScreenText(20, 4, 10), "Maximum : ");
  EXPECT_EQ(ScreenText(20, 14, 14), "  10 FT   6 IN");
  EXPECT_EQ(ScreenText(20, 33, 3), "/16");
  // Bit 0x80 of a cell's attribute is the blink bit; column 26 is the "IN" already answered.
  EXPECT_TRUE(CellAt(Console().screen, 20, 33).attr & 0x80);  // "/16" blinks while asked
  EXPECT_FALSE(CellAt(Console().screen, 20, 26).attr & 0x80);
  EXPECT_EQ(ScreenText(21, 4, 32), "Minimum :      FT     IN     /16");
}

TEST_F(LevelEntryTest, EndOfBranchFormAsksOneLevelOnly) {
  // 777 is a marker: it must survive, because this form has no second level to store.
  P().model.levelResults[2] = 777;
  // Enter alone counts as zero, so the level is 5 * 192 = 960; it is already stored while the
  // confirmation still waits.
  Keys("5<Enter><Enter><Enter>");
  RunUntilKeysEnd([&] {
    int f, i, s;
    EnterLevelElevation(P(), "EOB LIQUID LEVEL ELEVATION", f, i, s);
  });
  EXPECT_EQ(ScreenText(18, 8, 26), "EOB LIQUID LEVEL ELEVATION");
  EXPECT_EQ(ScreenText(21, 4, 32), std::string(32, ' '));
  EXPECT_EQ(ScreenText(22, 10, 22), "Is this correct (Y/N)?");
  EXPECT_EQ(P().model.levelResults[1], 960);
  EXPECT_EQ(P().model.levelResults[2], 777);
}

TEST_F(LevelEntryTest, AnswerNoAsksEveryLevelAgainAndOtherAnswersRepeatTheQuestion) {
  // The "n" discards levels 1 and 2 for 3 and 4. "x" and a bare Enter only repeat the question,
  // and "yes" is taken at its third character without Enter.
  Keys(
      "1<Enter><Enter><Enter>2<Enter><Enter><Enter>n<Enter>"
      "3<Enter><Enter><Enter>4<Enter><Enter><Enter>x<Enter><Enter>yes");
  int f, i, s;
  EnterLevelElevation(P(), "SUCTION LIQUID LEVEL ELEVATION", f, i, s);
  EXPECT_EQ(P().model.levelResults[1], 3 * 192);
  EXPECT_EQ(P().model.levelResults[2], 4 * 192);
  EXPECT_EQ(Console().nextKey, Console().keys.size());
}

TEST_F(LevelEntryTest, MinusZeroFeetMakeTheInchesNegative) {
  // -0 compares equal to 0, so a test for feet below zero would miss this minus; the result is -(6
  // * 16) = -96.
  Keys("-0<Enter>6<Enter>0<Enter>y<Enter>");
  int f, i, s;
  EnterLevelElevation(P(), "EOB LIQUID LEVEL ELEVATION", f, i, s);
  EXPECT_EQ(P().model.levelResults[1], -96);
}

TEST_F(LevelEntryTest, EndLevelBelowTheBranchEndNodeIsRefused) {
  Program& p = P();
  // Sound is on because the refusal is also checked by its tone.
  p.config.soundOn = -1;
  p.model.current.nodeElevation = 2024;
  // One sixteenth lower is refused; the level equal to the node is accepted.
  Keys("10<Enter>6<Enter>7<Enter>y<Enter>10<Enter>6<Enter>8<Enter>y<Enter>");
  EnterEndLevel(p);
  EXPECT_EQ(p.model.branch.endLevel, 2024);
  // All keys used means the first level, 2023 against a node at 2024, was refused after its "y"
  // and the second entry was read.
  EXPECT_EQ(Console().nextKey, Console().keys.size());
  EXPECT_NE(std::find(Console().tones.begin(), Console().tones.end(), "O3 L16 A A- <G"),
            Console().tones.end());
}

}  // namespace
