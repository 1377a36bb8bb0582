/*
 * Turns the text of a key script into the list of keys a headless run reads. The text is taken
 * line by line: comment lines are passed over, and each other line is first converted to code page
 * 437, then scanned for plain characters and names in angle brackets. A name is looked up without
 * regard to case in a fixed table and added as often as its count says. The first problem stops
 * the parse with its line and column.
 */
#include "platform/key_script.h"

#include <cctype>
#include <cstdio>
#include <map>

#include "base/cp437.h"

namespace {

// The names stand in upper case because the parser upper-cases a name before the lookup.
const std::map<std::string, KeyPress>& NamedKeys() {
  static const std::map<std::string, KeyPress> keys = {
      {"ENTER", {13, 0}},
      {"ESC", {27, 0}},
      {"BS", {8, 0}},
      {"TAB", {9, 0}},
      {"SPACE", {32, 0}},
      {"LT", {'<', 0}},
      {"DEL", {0, Scan::kDel}},
      {"UP", {0, Scan::kUp}},
      {"DOWN", {0, Scan::kDown}},
      {"LEFT", {0, Scan::kLeft}},
      {"RIGHT", {0, Scan::kRight}},
      {"PGUP", {0, Scan::kPgUp}},
      {"PGDN", {0, Scan::kPgDn}},
      {"HOME", {0, Scan::kHome}},
      {"END", {0, Scan::kEnd}},
      {"INS", {0, Scan::kIns}},
      {"F1", {0, Scan::kF1}},
      {"F2", {0, Scan::kF2}},
      {"F3", {0, Scan::kF3}},
      {"F4", {0, Scan::kF4}},
      {"F5", {0, Scan::kF5}},
      {"F6", {0, Scan::kF6}},
      {"F7", {0, Scan::kF7}},
      {"F8", {0, Scan::kF8}},
      {"F9", {0, Scan::kF9}},
      {"F10", {0, Scan::kF10}},
  };
  return keys;
}

// A line of UTF-8 as code page 437 characters; false (with the column and the problem) for a
// character the code page does not hold or a broken UTF-8 sequence.
bool LineToCp437(std::string_view line, std::string& out, KeyScriptError& error) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    uint8_t b = static_cast<uint8_t>(line[i]);
    // Each character before this one has put one byte in `out`, so its size counts characters, not
    // UTF-8 bytes.
    int column = static_cast<int>(out.size()) + 1;
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    // The lead byte tells how many bytes follow; -1 marks a byte that cannot start a character.
    // For C3 A9, one follows and the loop makes (3 << 6) | 0x29 = 0xE9.
    int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    char32_t ch = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra > 0;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= line.size() || (static_cast<uint8_t>(line[i + k]) & 0xC0) != 0x80) {
        ok = false;
      } else {
        ch = (ch << 6) | (static_cast<uint8_t>(line[i + k]) & 0x3F);
      }
    }
    if (!ok) {
      error = {0, column, "the key script is not valid UTF-8 text"};
      return false;
    }
    int code = Cp437OfUnicode(ch);
    if (code <= 0) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(ch));
      error = {0, column, std::string("character ") + hex + " is not a key of code page 437"};
      return false;
    }
    out.push_back(static_cast<char>(code));
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

}  // namespace

// On failure `keys` still holds the keys parsed before the error.
bool ParseKeyScript(std::string_view text, std::vector<KeyPress>& keys, KeyScriptError& error) {
  keys.clear();
  int lineNo = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line[0] == '#') {
      // comment line
    } else {
      std::string cp;
      if (!LineToCp437(line, cp, error)) {
        error.line = lineNo;
        return false;
      }
      // Columns are counted in the code page text, which has one byte per character.
      for (size_t i = 0; i < cp.size(); ++i) {
        if (cp[i] != '<') {
          keys.push_back(KeyPress{static_cast<uint8_t>(cp[i]), 0});
          continue;
        }
        // The search stays within this line, so a name cannot run on to the next.
        size_t close = cp.find('>', i);
        if (close == std::string::npos) {
          error = {lineNo, static_cast<int>(i) + 1, "unterminated key name (use <lt> for '<')"};
          return false;
        }
        std::string inside = cp.substr(i + 1, close - i - 1);
        int repeat = 1;
        size_t star = inside.find('*');
        if (star != std::string::npos) {
          std::string count = inside.substr(star + 1);
          // Six digits at most keep stoi within the range of int; the largest count is 999999.
          bool ok = !count.empty() && count.size() <= 6;
          for (char c : count) ok = ok && std::isdigit(static_cast<unsigned char>(c));
          if (!ok || std::stoi(count) < 1) {
            // The column of the first character after the star: for <Up*x> at the line start, 0 +
            // 1 + 2 + 1 + 1 = 5.
            error = {lineNo, static_cast<int>(i + 1 + star + 1) + 1,
                     "bad repeat count '" + count + "'"};
            return false;
          }
          repeat = std::stoi(count);
          inside = inside.substr(0, star);
        }
        std::string upper;
        for (char c : inside)
          upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        auto it = NamedKeys().find(upper);
        if (it == NamedKeys().end()) {
          error = {lineNo, static_cast<int>(i) + 1, "unknown key name <" + inside + ">"};
          return false;
        }
        keys.insert(keys.end(), static_cast<size_t>(repeat), it->second);
        // The loop's own step then moves past the '>'.
        i = close;
      }
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}
