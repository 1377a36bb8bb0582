#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "base/cp437.h"
#include "base/errors.h"
#include "base/files.h"

TEST(TextScreen, AttributesOfColours) {
  EXPECT_EQ(Attribute(7, 0), 0x07);
  EXPECT_EQ(Attribute(15, 4), 0x4F);       // white on red
  EXPECT_EQ(Attribute(11, 1), 0x1B);       // light cyan on blue
  EXPECT_EQ(Attribute(14 + 16, 0), 0x8E);  // blinking yellow
  EXPECT_EQ(Attribute(0, 7), 0x70);
}

TEST(TextScreen, PrintingWrapsAndStopsAtTheLastCell) {
  TextScreen s;
  ClearScreen(s, 7, 1);
  EXPECT_EQ(CellAt(s, 25, 80).attr, 0x17);
  EXPECT_EQ(s.row, 1);
  EXPECT_EQ(s.col, 1);
  SetColour(s, 14, 0);
  PrintAt(s, 1, 78, "abcde");  // runs on into row 2
  EXPECT_EQ(ScreenChars(s, 1, 78, 3), "abc");
  EXPECT_EQ(ScreenChars(s, 2, 1, 2), "de");
  EXPECT_EQ(CellAt(s, 2, 1).attr, 0x0E);
  EXPECT_EQ(s.row, 2);
  EXPECT_EQ(s.col, 3);
  // Nothing is written past row 25, column 80; the cursor stays in the last cell.
  PrintAt(s, 25, 79, "xyz");
  EXPECT_EQ(ScreenChars(s, 25, 79, 2), "xy");
  EXPECT_EQ(ScreenChars(s, 1, 1, 1), " ");
  EXPECT_EQ(s.row, 25);
  EXPECT_EQ(s.col, 80);
  // Rows and columns out of range are clamped.
  Locate(s, 0, 99);
  EXPECT_EQ(s.row, 1);
  EXPECT_EQ(s.col, 80);
  Locate(s, 30, -5);
  EXPECT_EQ(s.row, 25);
  EXPECT_EQ(s.col, 1);
}

TEST(TextScreen, DumpIsTwentyFiveLinesOfEightyCharacters) {
  TextScreen s;
  ClearScreen(s, 7, 0);
  PrintAt(s, 1, 1, Cp437(u8"╔═╗"));
  CellAt(s, 2, 1).ch = 0;  // a zero byte shows as a blank
  CellAt(s, 2, 2).ch = 1;
  std::string dump = ScreenDump(s);
  EXPECT_EQ(dump.substr(0, dump.find('\n')), "╔═╗" + std::string(77, ' '));
  std::string row2 = ScreenRowUtf8(s, 2);
  EXPECT_EQ(row2, " ☺" + std::string(78, ' '));
  size_t lines = 0;
  for (char c : dump) lines += c == '\n';
  EXPECT_EQ(lines, 25u);
}

TEST(ScreenImage, TheFileFormat) {
  TextScreen s;
  ClearScreen(s, 15, 4);
  PrintAt(s, 1, 1, "AB");
  s.hidden[0] = 0x5A;
  std::string b = ScreenImageBytes(s);
  ASSERT_EQ(b.size(), 7u + 16384u);
  EXPECT_EQ(b.substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7));
  EXPECT_EQ(b.substr(7, 4), std::string("A\x4F"
                                        "B\x4F"));
  EXPECT_EQ(static_cast<uint8_t>(b[7 + 3998]), ' ');  // row 25, column 80
  EXPECT_EQ(static_cast<uint8_t>(b[7 + 3999]), 0x4F);
  EXPECT_EQ(static_cast<uint8_t>(b[7 + 4000]), 0x5A);  // memory beyond the visible screen

  TextScreen t;
  t.row = 5;
  t.col = 9;
  LoadScreenImageBytes(t, b);
  EXPECT_EQ(ScreenImageBytes(t), b);
  EXPECT_EQ(t.row, 5);  // the cursor is not part of an image
  EXPECT_EQ(t.col, 9);
}

TEST(ScreenImage, LoadsAtTheOffsetOfItsHeaderAndRefusesOtherFiles) {
  // Four data bytes at offset 160: row 2, columns 1 and 2.
  std::string part(
      "\xFD\x00\xB8\xA0\x00\x04\x00"
      "Xp"
      "Yq",
      11);
  TextScreen s;
  ClearScreen(s, 7, 0);
  LoadScreenImageBytes(s, part);
  EXPECT_EQ(CellAt(s, 2, 1).ch, 'X');
  EXPECT_EQ(CellAt(s, 2, 1).attr, 'p');
  EXPECT_EQ(CellAt(s, 2, 2).ch, 'Y');
  EXPECT_EQ(CellAt(s, 1, 1).ch, ' ');
  // A header that promises more than the file holds loads what is there.
  std::string cut(
      "\xFD\x00\xB8\x00\x00\x00\x40"
      "Z",
      8);
  LoadScreenImageBytes(s, cut);
  EXPECT_EQ(CellAt(s, 1, 1).ch, 'Z');
  for (std::string bad :
       {std::string(""), std::string("hello world"), std::string("\xFD\x00", 2)}) {
    EXPECT_THROW(LoadScreenImageBytes(s, bad), TrapError) << bad;
  }
}

// Loading an image is checked against screen memory taken as a plain array of 16384 bytes:
// the data land at the header's offset, across the end of the visible screen into the
// memory behind it, and nothing lands beyond the memory or beyond the data in the file.
TEST(ScreenImage, LoadsByteForByteAsScreenMemory) {
  struct Case {
    const char* note;
    size_t offset;
    size_t declared;  // data bytes the header names
    size_t present;   // data bytes the file holds
  } cases[] = {
      {"the whole memory", 0, 16384, 16384},
      {"an odd offset starts with an attribute", 3, 5, 5},
      {"an odd end leaves a character without its attribute", 160, 7, 7},
      {"across the visible screen's end at an odd address", 3997, 6, 6},
      {"across the visible screen's end at an even address", 3998, 4, 4},
      {"memory behind the screen only", 4000, 10, 10},
      {"cut at the end of screen memory", 16380, 10, 10},
      {"an offset past screen memory loads nothing", 16384, 4, 4},
      {"a header promising more than the file holds", 100, 500, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    TextScreen s;
    ClearScreen(s, 7, 1);
    std::string memory = ScreenImageBytes(s).substr(7);
    std::string file("\xFD\x00\xB8", 3);
    file.push_back(static_cast<char>(c.offset & 0xFF));
    file.push_back(static_cast<char>(c.offset >> 8));
    file.push_back(static_cast<char>(c.declared & 0xFF));
    file.push_back(static_cast<char>(c.declared >> 8));
    for (size_t i = 0; i < c.present; ++i) {
      char b = static_cast<char>(0x21 + i % 90);
      file.push_back(b);
      if (i < c.declared && c.offset + i < memory.size()) memory[c.offset + i] = b;
    }
    LoadScreenImageBytes(s, file);
    EXPECT_EQ(ScreenImageBytes(s).substr(7), memory);
  }
}

class ScreenImageFiles : public TempDirTest {};

TEST_F(ScreenImageFiles, SaveAndLoadWithoutRegardToCase) {
  TextScreen s;
  ClearScreen(s, 11, 1);
  PrintAt(s, 12, 30, "EXIT to DOS (Y/N) ?");
  SaveScreenImage(s, dir + "scr.bsv");
  TextScreen t;
  LoadScreenImage(t, dir + "SCR.BSV");
  EXPECT_EQ(ScreenDump(t), ScreenDump(s));
  EXPECT_EQ(CellAt(t, 12, 30).attr, 0x1B);
  try {
    LoadScreenImage(t, dir + "MISSING.BSV");
    FAIL();
  } catch (const TrapError& e) {
    EXPECT_EQ(e.code, ErrorCode::kFileNotFound);
  }
}
