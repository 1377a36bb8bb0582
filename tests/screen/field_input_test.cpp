/*
 * Feeds scripted keys to the field editor and checks what it leaves behind: the result and last
 * key in the program's screen state, the caller's value, and the cells of the field. An entry ends
 * with Enter, by filling the field, or through Esc. In the cases here only Enter changes the
 * caller's value, so code that needs the entry in every case has to read fieldResult.
 */
#include "screen/screen_services.h"
#include "screen_test_support.h"

class FieldInputTest : public ScreenTest {};

TEST_F(FieldInputTest, EntriesAndHowTheyEnd) {
  struct Case {
    const char* note;
    const char* value;  // the default
    int length;
    const char* keys;
    // Can be longer than the field: "1." fills two cells and ends the entry, then the added 0
    // makes it "1.0".
    const char* result;  // fieldResult
    // Enter stores the text as typed, before a 0 is added: "5." here against "5.0" in fieldResult.
    const char* after;   // the caller's value afterwards
    // The key that ended the entry: 13 for Enter, otherwise the character that filled the field.
    int lastKey;
  } cases[] = {
      {"Enter at once keeps the default", "12", 5, "<Enter>", "12", "12", 13},
      {"a full field ends by itself; value kept", "9", 2, "12", "12", "9", '2'},
      {"1 and a point fill two cells: 1.0", "", 2, "1.", "1.0", "", '.'},
      {"a final point gets a 0", "", 6, "5.<Enter>", "5.0", "5.", 13},
      {"a leading point stays", "", 6, ".5<Enter>", ".5", ".5", 13},
      {"a leading blank counts and stays", "", 2, " 7", " 7", "", '7'},
      {"digits after the point count", "", 2, ".<Space><Space>", ".  ", "", ' '},
      {"trimmed length ends 1.25", "", 4, "1.25", "1.25", "", '5'},
      {"Backspace on an empty entry does nothing", "3", 5, "<BS><Enter>", "3", "3", 13},
      {"Backspace drops the last character", "", 5, "ab<BS>c<Enter>", "ac", "ac", 13},
      {"Del then Enter gives the default", "3", 5, "45<Del><Enter>", "3", "3", 13},
      {"Del empties the entry", "3", 5, "45<Del>6<Enter>", "6", "6", 13},
      {"lower case stays as typed", "N", 5, "yes<Enter>", "yes", "yes", 13},
      {"function, cursor keys and Tab are ignored", "", 3, "<F1><F9><F10><Up><Down><Tab>4<Enter>",
       "4", "4", 13},
      {"F2 comes back as an ignored key", "", 3, "<F2>8<Enter>", "8", "8", 13},
      {"a default longer than the field; typing ends at the length", "123456", 3, "987", "987",
       "123456", '7'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Keys(c.keys);
    std::string value = c.value;
    FieldInput(p, Colour::kYellow, Colour::kBlack, 20, 22, c.length, value);
    EXPECT_EQ(p.screen.fieldResult, c.result);
    EXPECT_EQ(value, c.after);
    EXPECT_EQ(p.screen.lastKey, c.lastKey);
    // A field that ended too early would leave keys unread; one that ended too late would run out
    // of them and throw.
    EXPECT_EQ(console.nextKey, console.keys.size()) << "keys left over";
    // The field is redrawn, not blinking: a blank, then the result padded to the length.
    std::string shown = std::string(" ") + c.result;
    // Pads only, never cuts: " 1.0" is already longer than the three cells of a field of length 2.
    if (static_cast<int>(shown.size()) < c.length + 1) shown.resize(c.length + 1, ' ');
    EXPECT_EQ(ScreenChars(S(), 20, 22, static_cast<int>(shown.size())), shown);
    EXPECT_EQ(Attr(20, 23), Attribute(Colour::kYellow, Colour::kBlack));
  }
}

TEST_F(FieldInputTest, ChirpAndBlinkingMarkBeforeTheFirstKey) {
  struct Case {
    const char* value;
    // The first character of the default, or code 22 when the default is empty or begins with a
    // blank.
    uint8_t mark;
  } cases[] = {{"Y", 'Y'}, {"", 22}, {" 5", 22}, {"123456", '1'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    p.config.soundOn = -1;
    console.tones.clear();
    // With no keys the first read throws, which freezes the screen as it stands while the field
    // waits for input.
    Keys("");
    std::string value = c.value;
    EXPECT_THROW(FieldInput(p, Colour::kWhite, Colour::kRed, 10, 61, 2, value), KeysExhausted);
    ASSERT_EQ(console.tones.size(), 1u);
    EXPECT_EQ(console.tones[0], "T255o5a64e32");
    EXPECT_EQ(Ch(10, 61), ' ');
    EXPECT_EQ(Ch(10, 62), c.mark);
    EXPECT_EQ(Attr(10, 62), Attribute(Colour::kWhite + Colour::kBlink, Colour::kRed));
    // The rest of the default is shown whole, also past the field's end.
    std::string v = c.value;
    // The field has length 2, yet "123456" shows "23456" from column 63 on, after the blinking
    // mark in column 62.
    if (v.size() > 1) {
      EXPECT_EQ(ScreenChars(S(), 10, 63, static_cast<int>(v.size()) - 1), v.substr(1));
    }
  }
  p.config.soundOn = 0;
  console.tones.clear();
  Keys("<Enter>");
  std::string value;
  FieldInput(p, Colour::kWhite, Colour::kRed, 10, 61, 2, value);
  EXPECT_TRUE(console.tones.empty()) << "no chirp while the sound is off";
}

TEST_F(FieldInputTest, EscAndStayingReturnsAtOnceWithoutRedraw) {
  // Esc brings up a question, and N answers it by staying.
  Keys("12<Esc>N");
  std::string value = "345";
  FieldInput(p, Colour::kYellow, Colour::kBlack, 20, 22, 5, value);
  // Unlike Enter on an empty entry, this does not fall back to the default "345".
  EXPECT_EQ(p.screen.fieldResult, "");
  EXPECT_EQ(p.screen.lastKey, 0);
  EXPECT_EQ(p.screen.keyText, "");
  EXPECT_EQ(value, "345");
  // The screen is the one from before the question: "12" typed, no final redraw.
  EXPECT_EQ(ScreenChars(S(), 20, 22, 6), " 12   ");
}

TEST(ShowField, PadsToTheLengthAndNeverCuts) {
  HeadlessConsole console;
  Program p;
  p.console = &console;
  // Length 4 covers columns 10 to 14: one leading blank and four cells for the text, so column 15
  // keeps its attribute.
  ShowField(p, Colour::kBlack, Colour::kGrey, 3, 10, 4, "ab");
  EXPECT_EQ(ScreenChars(console.screen, 3, 10, 5), " ab  ");
  EXPECT_EQ(CellAt(console.screen, 3, 14).attr, Attribute(Colour::kBlack, Colour::kGrey));
  EXPECT_EQ(CellAt(console.screen, 3, 15).attr, 0x07) << "nothing past the field";
  ShowField(p, Colour::kBlack, Colour::kGrey, 3, 10, 2, "abcdef");
  EXPECT_EQ(ScreenChars(console.screen, 3, 10, 7), " abcdef");
}
