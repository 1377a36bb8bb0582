#include "platform/text_screen.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/files.h"

uint8_t Attribute(int fg, int bg) {
  int blink = fg >= 16 ? 0x80 : 0;
  return static_cast<uint8_t>(blink | ((bg & 7) << 4) | (fg & 15));
}

Cell& CellAt(TextScreen& s, int row, int col) {
  row = std::clamp(row, 1, kScreenRows);
  col = std::clamp(col, 1, kScreenCols);
  return s.cells[static_cast<size_t>((row - 1) * kScreenCols + (col - 1))];
}

const Cell& CellAt(const TextScreen& s, int row, int col) {
  return CellAt(const_cast<TextScreen&>(s), row, col);
}

void ClearScreen(TextScreen& s, int fg, int bg) {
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
  if (s.row > kScreenRows) s.row = kScreenRows;
}

void PrintAt(TextScreen& s, int row, int col, std::string_view cp437) {
  Locate(s, row, col);
  PrintText(s, cp437);
}

std::string ScreenChars(const TextScreen& s, int row, int col, int length) {
  std::string out;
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

std::string ScreenImageBytes(const TextScreen& s) {
  std::string out;
  out.reserve(kScreenImageFileBytes);
  out.push_back(static_cast<char>(0xFD));
  out.push_back(static_cast<char>(0x00));
  out.push_back(static_cast<char>(0xB8));
  out.push_back(0);
  out.push_back(0);
  out.push_back(static_cast<char>(kScreenMemoryBytes & 0xFF));
  out.push_back(static_cast<char>(kScreenMemoryBytes >> 8));
  for (const Cell& c : s.cells) {
    out.push_back(static_cast<char>(c.ch));
    out.push_back(static_cast<char>(c.attr));
  }
  out.append(reinterpret_cast<const char*>(s.hidden.data()), s.hidden.size());
  return out;
}

void LoadScreenImageBytes(TextScreen& s, std::string_view bytes) {
  if (bytes.size() < 7 || static_cast<uint8_t>(bytes[0]) != 0xFD) {
    throw TrapError(ErrorCode::kPathFileAccess, "not a screen image");
  }
  auto u16 = [&](size_t at) {
    return static_cast<size_t>(static_cast<uint8_t>(bytes[at]) |
                               (static_cast<uint8_t>(bytes[at + 1]) << 8));
  };
  size_t offset = u16(3);
  size_t length = std::min(u16(5), bytes.size() - 7);
  for (size_t i = 0; i < length; ++i) {
    size_t at = offset + i;
    if (at >= static_cast<size_t>(kScreenMemoryBytes)) break;
    uint8_t b = static_cast<uint8_t>(bytes[7 + i]);
    size_t visible = s.cells.size() * 2;
    if (at < visible) {
      Cell& c = s.cells[at / 2];
      if (at % 2 == 0) {
        c.ch = b;
      } else {
        c.attr = b;
      }
    } else {
      s.hidden[at - visible] = b;
    }
  }
}

void SaveScreenImage(const TextScreen& s, const std::string& path) {
  WriteWholeFile(path, ScreenImageBytes(s));
}

void LoadScreenImage(TextScreen& s, const std::string& path) {
  LoadScreenImageBytes(s, ReadWholeFile(path));
}
