/*
 * Feeds short scripts to ParseKeyScript and checks the key presses it yields, or the line and
 * column it reports when it refuses one.
 */
#include "platform/key_script.h"

#include <gtest/gtest.h>

TEST(KeyScript, CharactersNamedKeysRepeatsAndComments) {
  std::vector<KeyPress> keys;
  KeyScriptError err;
  // The eight keys are a, b, Enter, F2 twice, <, x and Esc; the comment line and the line ends, LF
  // or CR LF, add none.
  ASSERT_TRUE(ParseKeyScript("# a comment\nab\n<Enter><F2*2><lt>x\r\n<esc>", keys, err));
  ASSERT_EQ(keys.size(), 8u);
  EXPECT_EQ(keys[0].ch, 'a');
  EXPECT_EQ(keys[1].ch, 'b');
  EXPECT_EQ(keys[2].ch, 13);
  EXPECT_EQ(keys[3].ch, 0);
  EXPECT_EQ(keys[3].scan, Scan::kF2);
  EXPECT_EQ(keys[4].scan, Scan::kF2);
  EXPECT_EQ(keys[5].ch, '<');
  EXPECT_EQ(keys[6].ch, 'x');
  EXPECT_EQ(keys[7].ch, 27);
}

TEST(KeyScript, MalformedScriptsNameLineAndColumn) {
  // Lines and columns count from 1. An unknown name or an unclosed key is reported at its '<', a
  // bad repeat count at the count itself: the x in "<Enter*x>" is column 8.
  struct Case {
    const char* script;
    int line, column;
  } cases[] = {
      {"ab\ncd<Bogus>", 2, 3},
      {"<Enter*x>", 1, 8},
      {"<Enter*0>", 1, 8},
      {"x\ny\n<Enter", 3, 1},
  };
  for (const Case& c : cases) {
    std::vector<KeyPress> keys;
    KeyScriptError err;
    EXPECT_FALSE(ParseKeyScript(c.script, keys, err)) << c.script;
    EXPECT_EQ(err.line, c.line) << c.script;
    EXPECT_EQ(err.column, c.column) << c.script;
  }
}

TEST(KeyScript, TextIsUtf8OfCodePage437Characters) {
  std::vector<KeyPress> keys;
  KeyScriptError err;
  ASSERT_TRUE(ParseKeyScript("é½<Enter>", keys, err));
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].ch, 130);
  EXPECT_EQ(keys[1].ch, 171);
  // A character the code page does not hold, or broken UTF-8, is refused at its column.
  struct Case {
    // Columns count characters, not bytes: in "xé€" the two-byte é is one column, so € is at 3,
    // not 4.
    const char* script;
    int line, column;
  } cases[] = {
      {"ab\nxé€", 2, 3},
      {"a\xFF", 1, 2},
      {"a\xC3", 1, 2},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ParseKeyScript(c.script, keys, err)) << c.script;
    EXPECT_EQ(err.line, c.line) << c.script;
    EXPECT_EQ(err.column, c.column) << c.script;
  }
  ParseKeyScript("€", keys, err);
  EXPECT_NE(err.message.find("U+20AC"), std::string::npos) << err.message;
}
