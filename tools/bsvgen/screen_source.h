// Screen-image sources: the readable text form of a ScreenImage (a character layer in UTF-8,
// a colour legend and a colour layer of one letter per cell, see data/screens/FORMAT.md) and
// its translation into the bytes of a ScreenImage file. Header-only and free of the program's
// own code, so that the build tool and the tests share it.
#pragma once
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bsvgen {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kScreenMemoryBytes = 16384;  // data bytes of every image
constexpr int kHeaderBytes = 7;
constexpr int kImageFileBytes = kHeaderBytes + kScreenMemoryBytes;

// The Unicode character each code page 437 code shows on a text screen, control codes in their
// graphic forms (code 0 is the empty cell).
constexpr std::array<char32_t, 256> kCp437Unicode = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The code page 437 code of a Unicode character, or -1 when the code page has none.
inline int Cp437FromUnicode(char32_t ch) {
  if (ch < 0x80) return static_cast<int>(ch) >= 0x20 && ch != 0x7F ? static_cast<int>(ch) : -1;
  for (int code = 0; code < 256; ++code) {
    if (kCp437Unicode[code] == ch && (code < 0x20 || code >= 0x7F)) return code;
  }
  return -1;
}

// A fault in a source, with the line (from 1) where it was found.
struct SourceError : std::runtime_error {
  int line;
  SourceError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), line(line) {}
};

// One decoded screen: code page 437 character and attribute of every cell, row by row.
struct ScreenCells {
  std::array<uint8_t, kRows * kCols> chars{};
  std::array<uint8_t, kRows * kCols> attrs{};
  uint8_t Char(int row, int col) const { return chars[(row - 1) * kCols + col - 1]; }
  uint8_t Attr(int row, int col) const { return attrs[(row - 1) * kCols + col - 1]; }
};

namespace detail {

inline std::vector<char32_t> DecodeUtf8(std::string_view text, int line) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t ch = 0;
    if (b < 0x80) {
      ch = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, ch = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, ch = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, ch = b & 0x07;
    } else {
      throw SourceError(line, "invalid UTF-8 byte");
    }
    if (extra > 0 && i + extra >= text.size()) throw SourceError(line, "truncated UTF-8 sequence");
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) throw SourceError(line, "invalid UTF-8 sequence");
      ch = (ch << 6) | (c & 0x3F);
    }
    out.push_back(ch);
    i += 1 + extra;
  }
  return out;
}

inline std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

inline std::string Lower(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '-' || c == '_') continue;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

// A colour of the 16-colour text palette by name or number; -1 when unknown.
inline int ColourNumber(std::string_view text) {
  static const std::map<std::string, int> names = {
      {"black", 0},        {"blue", 1},          {"green", 2},       {"cyan", 3},
      {"red", 4},          {"magenta", 5},       {"brown", 6},       {"grey", 7},
      {"gray", 7},         {"lightgrey", 7},     {"lightgray", 7},   {"darkgrey", 8},
      {"darkgray", 8},     {"lightblue", 9},     {"lightgreen", 10}, {"lightcyan", 11},
      {"lightred", 12},    {"lightmagenta", 13}, {"yellow", 14},     {"white", 15},
      {"brightwhite", 15},
  };
  const std::string key = Lower(text);
  if (!key.empty() && key.size() <= 2 &&
      std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::stoi(key);
  }
  auto it = names.find(key);
  return it == names.end() ? -1 : it->second;
}

// "<letter> = <foreground> on <background> [blinking]" to the letter and its attribute byte.
inline std::pair<char, uint8_t> ParseLegendLine(std::string_view raw, int line) {
  const std::string text = Trim(raw);
  const size_t eq = text.find('=');
  if (eq == std::string::npos) throw SourceError(line, "legend entry needs '='");
  const std::string key = Trim(std::string_view(text).substr(0, eq));
  if (key.size() != 1 || key[0] <= ' ' || key[0] > '~' || key[0] == '|')
    throw SourceError(line, "legend key must be one printable character");
  std::string rest = Trim(std::string_view(text).substr(eq + 1));
  bool blink = false;
  for (const char* word : {"blinking", "blink"}) {
    const std::string w = word;
    if (rest.size() >= w.size() && Lower(rest.substr(rest.size() - w.size())) == w) {
      blink = true;
      rest = Trim(std::string_view(rest).substr(0, rest.size() - w.size()));
      if (!rest.empty() && rest.back() == ',')
        rest = Trim(std::string_view(rest).substr(0, rest.size() - 1));
      break;
    }
  }
  const size_t on = rest.find(" on ");
  if (on == std::string::npos) throw SourceError(line, "legend entry needs '<fg> on <bg>'");
  const int fg = ColourNumber(rest.substr(0, on));
  const int bg = ColourNumber(rest.substr(on + 4));
  if (fg < 0 || fg > 15) throw SourceError(line, "unknown foreground colour");
  if (bg < 0 || bg > 7) throw SourceError(line, "background must be a colour 0 to 7");
  return {key[0], static_cast<uint8_t>(fg | (bg << 4) | (blink ? 0x80 : 0))};
}

// The 80 cells between the two bars of a layer line.
inline std::vector<char32_t> LayerCells(std::string_view raw, int line) {
  std::vector<char32_t> cells = DecodeUtf8(raw, line);
  while (!cells.empty() && (cells.back() == '\r' || cells.back() == ' ')) cells.pop_back();
  if (cells.size() < 2 || cells.front() != '|' || cells.back() != '|')
    throw SourceError(line, "layer line must be written as |<80 cells>|");
  cells.erase(cells.begin());
  cells.pop_back();
  if (cells.size() != kCols)
    throw SourceError(line,
                      "layer line holds " + std::to_string(cells.size()) + " cells instead of 80");
  return cells;
}

}  // namespace detail

// Parses a source into its cells. Throws SourceError on any fault: a missing or repeated
// section, a layer that is not 25 lines of 80 cells, a character without a code page 437 code,
// a colour letter without a legend entry.
inline ScreenCells ParseScreenSource(std::string_view source) {
  enum class Section { kNone, kCharacters, kLegend, kColours };
  Section section = Section::kNone;
  std::vector<std::vector<char32_t>> chars, colours;
  std::vector<int> charLines, colourLines;
  std::map<char, uint8_t> legend;
  std::map<Section, bool> seen;
  int lineNo = 0, charsLine = 0, coloursLine = 0;
  size_t pos = 0;
  while (pos < source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    const std::string trimmed = detail::Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    if (trimmed[0] == '[') {
      const std::string name = detail::Lower(trimmed);
      Section next = name == "[characters]"                      ? Section::kCharacters
                     : name == "[legend]"                        ? Section::kLegend
                     : name == "[colours]" || name == "[colors]" ? Section::kColours
                                                                 : Section::kNone;
      if (next == Section::kNone) throw SourceError(lineNo, "unknown section " + trimmed);
      if (seen[next]) throw SourceError(lineNo, "section " + trimmed + " given twice");
      seen[next] = true;
      section = next;
      if (next == Section::kCharacters) charsLine = lineNo;
      if (next == Section::kColours) coloursLine = lineNo;
      continue;
    }
    switch (section) {
      case Section::kNone:
        throw SourceError(lineNo, "text before the first section");
      case Section::kCharacters:
        if (chars.size() == kRows) throw SourceError(lineNo, "more than 25 character lines");
        chars.push_back(detail::LayerCells(line, lineNo));
        charLines.push_back(lineNo);
        break;
      case Section::kColours:
        if (colours.size() == kRows) throw SourceError(lineNo, "more than 25 colour lines");
        colours.push_back(detail::LayerCells(line, lineNo));
        colourLines.push_back(lineNo);
        break;
      case Section::kLegend: {
        auto [key, attr] = detail::ParseLegendLine(line, lineNo);
        if (legend.count(key))
          throw SourceError(lineNo, std::string("legend key ") + key + " given twice");
        legend[key] = attr;
        break;
      }
    }
  }
  if (!seen[Section::kLegend]) throw SourceError(lineNo, "the [legend] section is missing");
  if (chars.size() != kRows) {
    throw SourceError(charsLine,
                      "the character layer needs 25 lines, not " + std::to_string(chars.size()));
  }
  if (colours.size() != kRows) {
    throw SourceError(coloursLine,
                      "the colour layer needs 25 lines, not " + std::to_string(colours.size()));
  }
  ScreenCells cells;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const int code = Cp437FromUnicode(chars[r][c]);
      if (code < 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(chars[r][c]));
        throw SourceError(charLines[r], std::string("character ") + hex + " at column " +
                                            std::to_string(c + 1) + " is not in code page 437");
      }
      const char32_t key = colours[r][c];
      auto it = key < 0x80 ? legend.find(static_cast<char>(key)) : legend.end();
      if (it == legend.end()) {
        throw SourceError(colourLines[r], "colour letter at column " + std::to_string(c + 1) +
                                              " has no legend entry");
      }
      cells.chars[r * kCols + c] = static_cast<uint8_t>(code);
      cells.attrs[r * kCols + c] = it->second;
    }
  }
  return cells;
}

// The bytes of a ScreenImage file: marker FD, segment B800, offset 0 and length 16384 (all
// little-endian), then the screen memory: character and attribute of each cell from row 1
// column 1 on, and zero bytes after the 4000 visible ones.
inline std::string ScreenImageBytes(const ScreenCells& cells) {
  std::string out(kImageFileBytes, '\0');
  out[0] = static_cast<char>(0xFD);
  out[1] = 0x00, out[2] = static_cast<char>(0xB8);  // segment B800
  out[3] = 0x00, out[4] = 0x00;                     // offset 0
  out[5] = static_cast<char>(kScreenMemoryBytes & 0xFF);
  out[6] = static_cast<char>(kScreenMemoryBytes >> 8);
  for (int i = 0; i < kRows * kCols; ++i) {
    out[kHeaderBytes + 2 * i] = static_cast<char>(cells.chars[i]);
    out[kHeaderBytes + 2 * i + 1] = static_cast<char>(cells.attrs[i]);
  }
  return out;
}

inline std::string BuildScreenImage(std::string_view source) {
  return ScreenImageBytes(ParseScreenSource(source));
}

}  // namespace bsvgen
