// Component keys, the direction codes and turn tables, and the direction entry on the screen:
// the first prompt, the in-line form, its refusals and the vertical flags.
#include "model/directions.h"

#include <gtest/gtest.h>

#include <string>

#include "model/model_ops.h"
#include "model_test_support.h"

namespace {

TEST(ComponentKeys, NumbersFollowTheKeyString) {
  EXPECT_EQ(ComponentNumber('Y'), 1);
  EXPECT_EQ(ComponentNumber('G'), Component::kGateValve);
  EXPECT_EQ(ComponentNumber('N'), 10);
  EXPECT_EQ(ComponentNumber('M'), Component::kPump);
  EXPECT_EQ(ComponentNumber('Z'), 21);
  EXPECT_EQ(ComponentNumber('A'), 0);
  EXPECT_EQ(ComponentNumber('g'), 0);  // callers upper-case first
  EXPECT_EQ(ComponentNumber('\0'), 0);
  for (int n = 1; n <= 21; ++n) EXPECT_EQ(ComponentNumber(ComponentLetter(n)), n);
  for (char c : std::string("NFSMQ")) EXPECT_TRUE(TakesDirection(ComponentNumber(c))) << c;
  for (char c : std::string("YOPKDGLCBTVXRIEZ")) EXPECT_FALSE(TakesDirection(ComponentNumber(c)));
}

TEST(DirectionCodes, TwentySixCodesInTheirOrder) {
  const std::string expected =
      "N S E W NW SW NE SE UN US UE UW UNW USW UNE USE DN DS DE DW DNW DSW DNE DSE U D ";
  std::string all;
  for (int n = 1; n <= kDirectionCount; ++n) all += std::string(DirectionCode(n)) + " ";
  EXPECT_EQ(all, expected);
  EXPECT_EQ(DirectionNumber("NE  "), 7);
  EXPECT_EQ(DirectionNumber("D"), 26);
  EXPECT_EQ(DirectionNumber("N E"), 0);
  EXPECT_EQ(DirectionNumber("ne"), 0);
  EXPECT_EQ(DirectionNumber(""), 0);
  EXPECT_TRUE(IsVertical("UNW "));
  EXPECT_TRUE(IsVertical("D   "));
  EXPECT_FALSE(IsVertical("NW  "));
}

TEST(TurnTables, EntriesAsPrintedForSomeDirections) {
  EXPECT_EQ(AllowedTurns(Component::kElbow90, "N   "), "E   W   U   D   UE  UW  DE  DW  ");
  EXPECT_EQ(AllowedTurns(Component::kSideOutTee, "USW "), "NW  SE  ");
  EXPECT_EQ(AllowedTurns(Component::kElbow90, "DN"), "W   E   ");
  EXPECT_EQ(AllowedTurns(Component::kElbow45, "U"), "UN  US  UE  UW  UNW USW UNE USE ");
  EXPECT_EQ(AllowedTurns(Component::kElbow45, "SW"), "S   W   USW DSW ");
  EXPECT_EQ(AllowedTurns(Component::kPump, "N"), "");
  EXPECT_EQ(AllowedTurns(Component::kElbow90, "    "), "");
}

TEST(TurnTables, WhichDirectionsMayFollowATurn) {
  struct Case {
    int key;
    const char* from;
    const char* to;
    bool allowed;
  };
  const Case cases[] = {
      // a 90 degree elbow on a north run
      {Component::kElbow90, "N", "E", true},
      {Component::kElbow90, "N", "U", true},
      {Component::kElbow90, "N", "DW", true},
      {Component::kElbow90, "N", "N", false},
      {Component::kElbow90, "N", "S", false},
      {Component::kElbow90, "N", "NE", false},
      {Component::kElbow90, "N", "X", false},
      // a side out tee follows the same rule
      {Component::kSideOutTee, "N", "W", true},
      {Component::kSideOutTee, "N", "NE", false},
      // a 45 degree elbow on a UN run: only U and N
      {Component::kElbow45, "UN", "U", true},
      {Component::kElbow45, "UN", "N", true},
      {Component::kElbow45, "UN", "UN", false},
      {Component::kElbow45, "UN", "E", false},
      // the vertical runs
      {Component::kElbow90, "U", "SW", true},
      {Component::kElbow90, "U", "D", false},
      {Component::kElbow45, "D", "DSE", true},
      // no slot matches a part of another: "N" is not taken from "NE  "
      {Component::kElbow45, "NE", "N", true},
      {Component::kElbow45, "N", "E", false},
      // pump and equipment leave in any direction, the one in force included
      {Component::kPump, "N", "N", true},
      {Component::kEquipment, "DSE", "U", true},
      {Component::kPump, "N", "UP", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TurnAllowed(c.key, c.from, c.to), c.allowed)
        << "key " << c.key << " " << c.from << " -> " << c.to;
  }
}

class EnterDirectionTest : public ModelTest {
 protected:
  // The builder on listing line `line` of the first page, the flow running `inForce`.
  void InLine(int line, const char* inForce, int key) {
    Program& p = P();
    p.model.listingTop = 0;
    p.model.listingRow = line + 6;
    p.model.currentDirection = PadDirection(inForce);
    p.model.pump.lastSegmentNo = 3;
    p.builder.placingKey = key;
  }
};

TEST_F(EnterDirectionTest, TypedCodeIsUpperCasedPaddedAndShownOnTheNextListingLine) {
  InLine(4, "N", Component::kElbow90);
  Keys("e<Enter>");
  EnterDirection(P());
  EXPECT_EQ(P().model.currentDirection, "E   ");
  EXPECT_EQ(ListingText(P(), 5).substr(31, 4), "E   ");
  EXPECT_FALSE(P().model.oldVertical);
  EXPECT_FALSE(P().model.newVertical);
  EXPECT_TRUE(P().model.directionAccepted);
  // In line the field stands in the Dir column of the cursor row.
  EXPECT_EQ(ScreenText(10, 34, 3), "e  ");
}

TEST_F(EnterDirectionTest, RefusedTurnShowsTheAllowedEntryAndAsksAgain) {
  InLine(2, "N", Component::kElbow90);
  Keys("N<Enter>");
  RunUntilKeysEnd([&] { EnterDirection(P()); });
  EXPECT_EQ(ScreenText(19, 9, 23), "Valid directions are : ");
  EXPECT_EQ(ScreenText(21, 5, 32), "E   W   U   D   UE  UW  DE  DW  ");
  EXPECT_EQ(ScreenText(21, 4, 1), " ");
  EXPECT_FALSE(P().model.directionAccepted);
  EXPECT_EQ(P().model.currentDirection, "N   ");  // the direction in force stays

  // Enter alone yields the direction in force, never in its own right-angle entry.
  InLine(2, "N", Component::kElbow90);
  Keys("<Enter>x<Enter>ne<Enter>dw<Enter>");
  EnterDirection(P());
  EXPECT_EQ(P().model.currentDirection, "DW  ");
  EXPECT_TRUE(P().model.newVertical);
  EXPECT_EQ(Console().nextKey, Console().keys.size());
}

TEST_F(EnterDirectionTest, HalfRightAngleEntryOfAnInclinedRunStartsAtColumn17) {
  InLine(3, "UN", Component::kElbow45);
  Keys("E<Enter>");
  RunUntilKeysEnd([&] { EnterDirection(P()); });
  EXPECT_EQ(ScreenText(21, 17, 8), "U   N   ");
  EXPECT_EQ(ScreenText(21, 13, 4), "    ");
  Keys("n<Enter>");
  EnterDirection(P());
  EXPECT_EQ(P().model.currentDirection, "N   ");
  EXPECT_TRUE(P().model.oldVertical);
  EXPECT_FALSE(P().model.newVertical);
}

TEST_F(EnterDirectionTest, FirstPromptRefusesEnterAloneWithTheListOfAllCodes) {
  Program& p = P();
  p.model.listingRow = 7;
  p.builder.placingKey = 0;
  Keys("<Enter>");
  RunUntilKeysEnd([&] { EnterDirection(p); });
  EXPECT_EQ(ScreenText(18, 11, 22), "Valid directions are: ");
  EXPECT_EQ(ScreenText(20, 9, 26), "N S E W NW SW NE SE UN US ");
  EXPECT_EQ(ScreenText(21, 8, 28), "UE UW UNW USW UNE USE DN DS ");
  EXPECT_EQ(ScreenText(22, 9, 26), "DE DW DNW DSW DNE DSE U D ");
  EXPECT_EQ(ScreenText(20, 45, 27), "Initial System Direction : ");
  EXPECT_EQ(ScreenText(18, 45, 27), "Begin building SYSTEM Model");

  // "N E" is no code; "ne" is NE, and becomes the start direction of the system.
  Keys("N E<Enter>ne<Enter>");
  EnterDirection(p);
  EXPECT_EQ(p.model.currentDirection, "NE  ");
  EXPECT_EQ(FieldText(p.model.current.startDirection), "NE  ");
  // The right-hand prompt area is cleared afterwards.
  EXPECT_EQ(ScreenText(20, 45, 27), std::string(27, ' '));
}

TEST_F(EnterDirectionTest, PumpMayLeaveInTheDirectionInForce) {
  InLine(6, "UE", Component::kPump);
  Keys("<Enter>");
  EnterDirection(P());
  EXPECT_EQ(P().model.currentDirection, "UE  ");
  EXPECT_TRUE(P().model.oldVertical);
  EXPECT_TRUE(P().model.newVertical);
}

TEST_F(EnterDirectionTest, TurnIsCheckedAgainstTheDirectionInForceAfterATurnInThePlane) {
  // The segment started north and turned east inside itself: a further elbow turns from east.
  InLine(5, "E", Component::kElbow90);
  AssignText(P().model.current.startDirection, "N   ");
  Keys("N<Enter>");
  EnterDirection(P());
  EXPECT_EQ(P().model.currentDirection, "N   ");
  EXPECT_EQ(FieldText(P().model.current.startDirection), "N   ");  // a started segment keeps it
}

}  // namespace
