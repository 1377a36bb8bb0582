/*
 * Holds the text screen as 25 by 80 cells, with rows and columns counted from 1, and moves it to
 * and from text and image bytes. Printing works through state kept in the screen: Locate sets the
 * cursor, SetColour the colours, and PrintText uses both and moves the cursor on. Cells stay in
 * code page 437; the row and dump readers convert to UTF-8 on the way out. The image functions
 * treat the cells and the hidden bytes as one 16384-byte memory.
 */
#include "platform/text_screen.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/files.h"

uint8_t Attribute(int fg, int bg) {
  // Foreground 20 on background 1 gives 0x80, 0x10 and 4, so 0x94: blinking colour 4.
  int blink = fg >= 16 ? 0x80 : 0;
  return static_cast<uint8_t>(blink | ((bg & 7) << 4) | (fg & 15));
}

Cell& CellAt(TextScreen& s, int row, int col) {
  // A position off the screen gives the nearest edge cell: row 0, column 81 becomes index 79.
  row = std::clamp(row, 1, kScreenRows);
  col = std::clamp(col, 1, kScreenCols);
  return s.cells[static_cast<size_t>((row - 1) * kScreenCols + (col - 1))];
}

const Cell& CellAt(const TextScreen& s, int row, int col) {
  return CellAt(const_cast<TextScreen&>(s), row, col);
}

void ClearScreen(TextScreen& s, int fg, int bg) {
  // The mask keeps blanks from blinking, while the full value stored below lets later text blink.
  Cell blank{' ', Attribute(fg & 15, bg)};
  s.cells.fill(blank);
  s.fg = fg;
  s.bg = bg;
  s.row = 1;
  s.col = 1;
}

void SetColour(TextScreen& s, int fg, int bg) {
  s.fg = fg;
  s.bg = bg;
}

void Locate(TextScreen& s, int row, int col) {
  s.row = std::clamp(row, 1, kScreenRows);
  s.col = std::clamp(col, 1, kScreenCols);
}

void PrintText(TextScreen& s, std::string_view cp437) {
  uint8_t attr = Attribute(s.fg, s.bg);
  for (char c : cp437) {
    // Row 26 exists only inside this loop, as the mark that the last cell is filled.
    if (s.row > kScreenRows) break;
    s.cells[static_cast<size_t>((s.row - 1) * kScreenCols + (s.col - 1))] =
        Cell{static_cast<uint8_t>(c), attr};
    if (++s.col > kScreenCols) {
      if (s.row == kScreenRows) {
        s.col = kScreenCols;  // the cursor stays in the last cell; later text is dropped
        s.row = kScreenRows + 1;
      } else {
        s.col = 1;
        ++s.row;
      }
    }
  }
  // Puts the cursor row back in range before any other function sees it.
  if (s.row > kScreenRows) s.row = kScreenRows;
}

void PrintAt(TextScreen& s, int row, int col, std::string_view cp437) {
  Locate(s, row, col);
  PrintText(s, cp437);
}

std::string ScreenChars(const TextScreen& s, int row, int col, int length) {
  std::string out;
  // Columns past 80 are cut off, not wrapped: column 78 with length 10 gives three characters.
  for (int c = col; c < col + length && c <= kScreenCols; ++c) {
    out.push_back(static_cast<char>(CellAt(s, row, c).ch));
  }
  return out;
}

std::string ScreenRowUtf8(const TextScreen& s, int row) {
  return Utf8FromCp437(ScreenChars(s, row));
}

std::string ScreenDump(const TextScreen& s) {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    out += ScreenRowUtf8(s, r);
    out += '\n';
  }
  return out;
}

namespace {
constexpr size_t kVisibleBytes = kScreenRows * kScreenCols * 2;
constexpr size_t kHeaderBytes = 7;
}  // namespace

std::string ScreenImageBytes(const TextScreen& s) {
  std::string out(kScreenImageFileBytes, '\0');
  char* b = out.data();
  b[0] = static_cast<char>(0xFD);
  b[1] = 0x00;  // segment B800, little-endian
  b[2] = static_cast<char>(0xB8);
  b[3] = 0;  // offset 0
  b[4] = 0;
  b[5] = static_cast<char>(kScreenMemoryBytes & 0xFF);
  b[6] = static_cast<char>(kScreenMemoryBytes >> 8);
  char* cell = b + kHeaderBytes;
  for (const Cell& c : s.cells) {
    *cell++ = static_cast<char>(c.ch);
    *cell++ = static_cast<char>(c.attr);
  }
  // The cells end at byte 4007, and the hidden bytes fill the rest of the file.
  std::copy(s.hidden.begin(), s.hidden.end(), cell);
  return out;
}

void LoadScreenImageBytes(TextScreen& s, std::string_view bytes) {
  if (bytes.size() < kHeaderBytes || static_cast<uint8_t>(bytes[0]) != 0xFD) {
    throw TrapError(ErrorCode::kPathFileAccess, "not a screen image");
  }
  auto u16 = [&](size_t at) {
    return static_cast<size_t>(static_cast<uint8_t>(bytes[at]) |
                               (static_cast<uint8_t>(bytes[at + 1]) << 8));
  };
  // The data go to screen memory from the header's offset on; what lies beyond the 16 KB of
  // screen memory, or beyond the end of the file, is not loaded.
  const size_t offset = u16(3);
  const size_t memoryBytes = static_cast<size_t>(kScreenMemoryBytes);
  if (offset >= memoryBytes) return;
  // The smallest limit wins: at offset 16000 at most 384 bytes load, whatever the header claims.
  const size_t length = std::min({u16(5), bytes.size() - kHeaderBytes, memoryBytes - offset});
  const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data()) + kHeaderBytes;
  size_t at = offset;
  const size_t end = offset + length;
  // A data byte at an odd address is an attribute; an image at an odd offset starts with one.
  if (at < end && at < kVisibleBytes && at % 2 == 1) {
    // Offset 161 sets the attribute of cell 80, and pairs then start at 162.
    s.cells[at / 2].attr = *data++;
    ++at;
  }
  for (; at + 1 < end && at + 1 < kVisibleBytes; at += 2) {
    Cell& c = s.cells[at / 2];
    c.ch = *data++;
    c.attr = *data++;
  }
  if (at < end && at < kVisibleBytes) {  // a last character without its attribute
    s.cells[at / 2].ch = *data++;
    ++at;
  }
  // Bytes still left here lie at address 4000 or above, so the subtraction cannot go negative.
  if (at < end) std::copy(data, data + (end - at), s.hidden.begin() + (at - kVisibleBytes));
}

void SaveScreenImage(const TextScreen& s, const std::string& path) {
  WriteWholeFile(path, ScreenImageBytes(s));
}

void LoadScreenImage(TextScreen& s, const std::string& path) {
  LoadScreenImageBytes(s, ReadWholeFile(path));
}
