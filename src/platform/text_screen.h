// The 80x25 colour text screen as a buffer of cells (code page 437 character and attribute),
// the cursor and the current colours, and `ScreenImage` files: a whole screen saved as
// marker FD, segment B800, offset 0, 16384 bytes of screen memory.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
constexpr int kScreenMemoryBytes = 16384;  // data bytes of a ScreenImage
constexpr int kScreenImageFileBytes = 7 + kScreenMemoryBytes;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;  // bits 0-3 foreground, 4-6 background, 7 blink
};

struct TextScreen {
  std::array<Cell, kScreenRows * kScreenCols> cells{};
  // Screen memory beyond the visible 4000 bytes: kept so that an image loads and saves whole.
  std::array<uint8_t, kScreenMemoryBytes - kScreenRows * kScreenCols * 2> hidden{};
  int row = 1;  // cursor row, 1 to 25
  int col = 1;  // cursor column, 1 to 80
  bool cursorVisible = false;
  int fg = 7;  // current foreground 0-15; 16-31 is the same colour blinking
  int bg = 0;  // current background 0-7
};

// The attribute byte of a foreground (16-31 blinking) and background colour.
uint8_t Attribute(int fg, int bg);

Cell& CellAt(TextScreen& s, int row, int col);
const Cell& CellAt(const TextScreen& s, int row, int col);

// Fills the whole screen with blanks in the given colours and homes the cursor.
void ClearScreen(TextScreen& s, int fg, int bg);
void SetColour(TextScreen& s, int fg, int bg);
// Moves the cursor; rows and columns are clamped to the screen.
void Locate(TextScreen& s, int row, int col);
// Prints code page 437 text at the cursor in the current colours, advancing the cursor.
// Text that passes column 80 continues on the next row; nothing is written past row 25.
void PrintText(TextScreen& s, std::string_view cp437);
// Locate, then PrintText.
void PrintAt(TextScreen& s, int row, int col, std::string_view cp437);

// The characters of columns `col` to `col + length - 1` of a row, as code page 437 bytes.
std::string ScreenChars(const TextScreen& s, int row, int col = 1, int length = kScreenCols);
// One row as UTF-8 text of exactly 80 characters (a zero byte shows as a blank).
std::string ScreenRowUtf8(const TextScreen& s, int row);
// The whole screen: 25 lines of 80 characters in UTF-8, each ended by a line feed.
std::string ScreenDump(const TextScreen& s);

// The ScreenImage bytes of the screen (header and 16384 bytes of screen memory).
std::string ScreenImageBytes(const TextScreen& s);
// Puts the screen memory of a ScreenImage onto the screen at the offset its header names.
// A file that is not a screen image raises a TrapError. The cursor is not part of an image.
void LoadScreenImageBytes(TextScreen& s, std::string_view bytes);
// Save and load through files (file names matched without regard to case).
void SaveScreenImage(const TextScreen& s, const std::string& path);
void LoadScreenImage(TextScreen& s, const std::string& path);
