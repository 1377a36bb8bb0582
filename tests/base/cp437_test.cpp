#include "base/cp437.h"

#include <gtest/gtest.h>

TEST(Cp437, EveryCodeRoundTripsThroughUnicode) {
  // Code 0 shows as a blank and so comes back as 32; every other code is its own character.
  for (int code = 1; code < 256; ++code) {
    char32_t u = UnicodeOfCp437(static_cast<uint8_t>(code));
    EXPECT_EQ(Cp437OfUnicode(u), code) << "code " << code;
    std::string one(1, static_cast<char>(code));
    EXPECT_EQ(Cp437(Utf8FromCp437(one)), one) << "code " << code;
  }
  EXPECT_EQ(UnicodeOfCp437(0), U' ');
  EXPECT_EQ(Cp437OfUnicode(U' '), 32);
}

TEST(Cp437, KnownCharacters) {
  struct {
    uint8_t code;
    char32_t unicode;
  } cases[] = {
      {1, U'☺'},   {7, U'•'},   {13, U'♪'},  {65, U'A'},  {127, U'⌂'}, {130, U'é'},
      {179, U'│'}, {186, U'║'}, {201, U'╔'}, {205, U'═'}, {219, U'█'}, {220, U'▄'},
      {223, U'▀'}, {225, U'ß'}, {227, U'π'}, {248, U'°'}, {254, U'■'}, {255, 0xA0},
  };
  for (const auto& c : cases) EXPECT_EQ(UnicodeOfCp437(c.code), c.unicode) << int(c.code);
}

TEST(Cp437, Utf8TextBothWays) {
  EXPECT_EQ(Cp437(u8"╔══╗ Café"), "\xC9\xCD\xCD\xBB Caf\x82");
  EXPECT_EQ(Utf8FromCp437("\xC9\xCD\xBB"), "╔═╗");
  // A character the code page does not hold becomes '?'.
  EXPECT_EQ(Cp437(u8"a€b"), "a?b");
  EXPECT_EQ(Cp437OfUnicode(U'€'), -1);
  // A cut-off sequence at the end does not read past the text.
  EXPECT_EQ(Cp437(std::string_view("ab\xE2\x95", 4)).substr(0, 2), "ab");
}
