// FindSize: sizes compared without their blanks, the message of a size that is not in the
// specification and its column, and the specification change that looks sizes up silently.
#include <gtest/gtest.h>

#include "model/records.h"
#include "refdata/pipe_specs.h"
#include "refdata_screen_support.h"

namespace {

// Runs FindSize on a segment's nominal size against a table of four sizes. UseSizes fills that
// table and sets the inside diameter to 0, so a diameter read afterwards was put there by the
// lookup. Tests type a size, call FindSize, then read the result from the shared Program and the
// screen, tones and clock from the console.
void UseSizes(Program& p) {
  p.spec.sizes = {{"1/2", 0.622f}, {"1 1/2", 1.61f}, {"6", 6.065f}, {"8", 7.981f}};
  p.model.current.insideDiameter = 0;
}

TEST(FindSize, BlanksAroundTheSizeAreIgnoredButTheTextMustMatch) {
  struct Case {
    const char* typed;
    bool found;
    float diameter;
  };
  const Case cases[] = {
      {"6", true, 6.065f},    {" 6", true, 6.065f},    {"6    ", true, 6.065f},
      {"1 1/2", true, 1.61f}, {" 1 1/2", true, 1.61f}, {"6.0", false, 0},
      {"06", false, 0},       {"1-1/2", false, 0},     {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ScreenRun run;
    UseSizes(*run.p);
    AssignText(run.p->model.current.nominalSize, c.typed);
    FindSize(*run.p);
    // The flag is -1 for found and 0 for not found, so the exact number is compared.
    EXPECT_EQ(run.p->spec.sizeFound, c.found ? -1 : 0);
    EXPECT_FLOAT_EQ(run.p->model.current.insideDiameter, c.diameter);
    // A refused size is blanked for the caller to ask again.
    if (!c.found) {
      EXPECT_EQ(FieldText(run.p->model.current.nominalSize), "      ");
    }
  }
}

TEST(FindSize, MessageIsCentredInTheLeftHalf) {
  struct Case {
    const char* typed;
    int column;  // (39 - length) / 2 + 1
  };
  // The text after the size is 26 characters: "6" gives 27 and (39 - 27) / 2 + 1 = 7; "10" gives
  // 28, where 11 / 2 is cut to 5, so column 6.
  const Case cases[] = {{"6", 7}, {"2 1/2", 5}, {"10", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ScreenRun run;
    UseSizes(*run.p);
    run.p->spec.sizes.erase(run.p->spec.sizes.begin() + 2);  // no 6 in this table
    run.p->builder.editFlag = true;                          // the message stays on the screen
    AssignText(run.p->model.current.nominalSize, c.typed);
    const double before = run.console.clock;
    FindSize(*run.p);
    const std::string message = std::string(c.typed) + " inch pipe is not included";
    EXPECT_EQ(run.Chars(19, c.column, static_cast<int>(message.size())), message);
    EXPECT_EQ(run.Chars(19, c.column - 1, 1), " ");
    EXPECT_EQ(run.Chars(20, 10, 23), "in this spec. Try again");
    // The pause is read from the console's clock, which moves on by one second.
    EXPECT_NEAR(run.console.clock - before, 1.0, 1e-9);
  }
}

TEST(FindSize, WithoutTheEditFlagThePromptAreaIsClearedAfterThePause) {
  ScreenRun run;
  UseSizes(*run.p);
  run.p->config.soundOn = -1;
  AssignText(run.p->model.current.nominalSize, "5");
  FindSize(*run.p);
  EXPECT_EQ(run.Chars(19, 2, 38), std::string(38, ' '));
  EXPECT_TRUE(run.Played("O3T150A"));
}

TEST(FindSize, SpecificationChangeLeavesNoMessageAndTheSizeUnchanged) {
  ScreenRun run;
  UseSizes(*run.p);
  // Sound is on, so the empty tone list below comes from the silent lookup and not from the
  // setting.
  run.p->config.soundOn = -1;
  run.p->builder.placingKey = 21;
  // With this flag a message would stay on the screen, so the blank row below shows that none was
  // written.
  run.p->builder.editFlag = true;
  AssignText(run.p->model.current.nominalSize, "5");
  const double before = run.console.clock;
  FindSize(*run.p);
  EXPECT_EQ(run.p->spec.sizeFound, 0);
  EXPECT_EQ(TrimmedText(run.p->model.current.nominalSize), "5");
  EXPECT_EQ(run.Chars(19, 2, 38), std::string(38, ' '));
  EXPECT_TRUE(run.console.tones.empty());
  EXPECT_EQ(run.console.clock, before);
}

}  // namespace
