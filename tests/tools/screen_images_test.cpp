// The screen-image sources and their build: the ScreenImage bytes bsvgen makes, the faults it
// refuses, and the five supplied images as the program loads them (cells the program writes
// onto must be blank, the key index must be complete).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/embedded.h"
#include "bsvgen/screen_source.h"
#include "platform/text_screen.h"

namespace {

// Binary mode keeps CR and the other bytes as stored, which the byte comparisons need. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A source with the given 25 character lines (UTF-8) and 25 colour lines.
std::string MakeSource(const std::vector<std::string>& chars,
                       const std::vector<std::string>& colours, const std::string& legend) {
  std::string s = "# test\n[characters]\n";
  for (const auto& l : chars) s += "|" + l + "|\n";
  // `legend` must end with a newline, because the next heading is appended straight after it.
  s += "[legend]\n" + legend + "[colours]\n";
  for (const auto& l : colours) s += "|" + l + "|\n";
  return s;
}

// Serves characters that take several UTF-8 bytes, which std::string(n, c) cannot repeat.
std::string Repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

// `fill` is a single byte, so an ASCII one makes a row of 80 bytes exactly 80 cells.
std::vector<std::string> BlankLines(char fill = ' ') {
  return std::vector<std::string>(25, std::string(80, fill));
}

TEST(ScreenSource, BuildsHeaderAndScreenMemory) {
  auto chars = BlankLines();
  auto colours = BlankLines('g');
  chars[0] = "╔" + Repeat("═", 78) + "╗";
  // 1 + 2 + 76 + 1 = 80 cells. The colour row under it has its two W cells at columns 2 and 3,
  // below "Hi".
  chars[1] = "║Hi" + std::string(76, ' ') + "║";
  colours[1] = "gWW" + std::string(76, 'g') + "g";
  colours[24] = std::string(79, 'g') + "F";
  const std::string image = bsvgen::BuildScreenImage(
      MakeSource(chars, colours, "g = grey on black\nW = white on red\nF = 14 on 1, blinking\n"));

  // 7 header bytes and 16384 bytes of memory. It is an ASSERT because the checks below index into
  // the image.
  ASSERT_EQ(image.size(), 16391u);
  // The length 7 is explicit because the header holds zero bytes, at which a plain C string would
  // end. Read low byte first, the last two bytes are 0x4000 = 16384, the size of what follows.
  const std::string header("\xFD\x00\xB8\x00\x00\x00\x40", 7);
  EXPECT_EQ(image.substr(0, 7), header);
  // Row and column count from 1; k is 0 for the character and 1 for its attribute. Cell (25, 80)
  // with k = 1 is at 7 + 2 * 1999 + 1 = 4006, the last byte of the visible page.
  auto cell = [&](int row, int col, int k) {
    return static_cast<uint8_t>(image[7 + 2 * ((row - 1) * 80 + col - 1) + k]);
  };
  EXPECT_EQ(cell(1, 1, 0), 0xC9);   // ╔
  EXPECT_EQ(cell(1, 2, 0), 0xCD);   // ═
  EXPECT_EQ(cell(1, 80, 0), 0xBB);  // ╗
  EXPECT_EQ(cell(1, 1, 1), 0x07);
  EXPECT_EQ(cell(2, 1, 0), 0xBA);  // ║
  EXPECT_EQ(cell(2, 2, 0), 'H');
  // The attribute is background * 16 + foreground: 4 * 16 + 15 = 0x4F.
  EXPECT_EQ(cell(2, 2, 1), 0x4F);  // white on red
  EXPECT_EQ(cell(2, 4, 0), ' ');
  // 14 + 1 * 16 + 0x80 for blinking = 0x9E.
  EXPECT_EQ(cell(25, 80, 1), 0x9E);  // yellow on blue, blinking
  // 80 * 25 cells of two bytes fill 4000 bytes; the memory beyond them must be zero.
  for (size_t i = 7 + 4000; i < image.size(); ++i) ASSERT_EQ(image[i], '\0') << i;
}

TEST(ScreenSource, MapsEveryCharacterOfTheCodePage) {
  // The tool's table is the one the program shows its screens with.
  for (int code = 1; code < 256; ++code) {
    ASSERT_EQ(bsvgen::kCp437Unicode[code], UnicodeOfCp437(static_cast<uint8_t>(code))) << code;
    // The way back must give the same code, so this also fails if two codes share one character.
    ASSERT_EQ(bsvgen::Cp437FromUnicode(bsvgen::kCp437Unicode[code]), code) << code;
  }
  // Codes 1 to 255 written as their characters in the first rows of a source come out as
  // those codes.
  auto chars = BlankLines();
  std::vector<char32_t> points;
  for (int code = 1; code < 256; ++code) points.push_back(bsvgen::kCp437Unicode[code]);
  // Brings the 255 characters to 256, which fill three rows of 80 and 16 cells of a fourth.
  points.push_back(U' ');
  for (int r = 0; r < 4; ++r) {
    chars[r].clear();
    // Code n stands at index n - 1, so 240 ends the third row and 241 starts the fourth. Code 124
    // is "|" itself, so a bar inside a row must be read as a cell and not as the row's end.
    for (int c = 0; c < 80 && r * 80 + c < 256; ++c) AppendUtf8(chars[r], points[r * 80 + c]);
    // The fourth row holds 256 - 240 = 16 characters and needs 64 blanks to reach 80 cells.
    if (r == 3) chars[r] += std::string(80 - 16, ' ');
  }
  const std::string image =
      bsvgen::BuildScreenImage(MakeSource(chars, BlankLines('x'), "x = white on blue\n"));
  for (int code = 1; code < 256; ++code) {
    ASSERT_EQ(static_cast<uint8_t>(image[7 + 2 * (code - 1)]), code) << code;
  }
  // Characters outside the code page are refused, not guessed.
  EXPECT_EQ(bsvgen::Cp437FromUnicode(U'€'), -1);
  // Code 9 has a printable character of its own in the table, so a tab has no code to map to.
  EXPECT_EQ(bsvgen::Cp437FromUnicode(U'\t'), -1);
}

TEST(ScreenSource, RefusesFaultySourcesNamingTheLine) {
  const std::string good = MakeSource(BlankLines(), BlankLines('g'), "g = grey on black\n");
  // Swaps one line and keeps the count, so the numbers of the other lines stay valid for the
  // expected errors.
  auto replaceLine = [&](int lineNo, const std::string& text) {
    std::istringstream in(good);
    std::string line, out;
    for (int n = 1; std::getline(in, line); ++n) out += (n == lineNo ? text : line) + "\n";
    return out;
  };
  // Lines of `good`: 1 comment, 2 [characters], 3-27 rows, 28 [legend], 29 legend entry,
  // 30 [colours], 31-55 colour rows.
  struct Case {
    std::string source;
    int line;
    // A part of the expected text, looked up with find(), so the wording around it may change.
    const char* message;
  } cases[] = {
      {replaceLine(5, "|" + std::string(79, ' ') + "|"), 5, "79 cells"},
      {replaceLine(5, "x" + std::string(79, ' ')), 5, "|<80 cells>|"},
      {replaceLine(6, "|€" + std::string(79, ' ') + "|"), 6, "U+20AC at column 1"},
      {replaceLine(40, "|" + std::string(79, 'g') + "q|"), 40, "column 80 has no legend"},
      {replaceLine(29, "g = purple on black"), 29, "unknown foreground"},
      {replaceLine(29, "g = white on yellow"), 29, "background must be"},
      {replaceLine(29, "gg = white on red"), 29, "one printable character"},
      {replaceLine(30, "[legend]"), 30, "given twice"},
      {replaceLine(1, "stray text"), 1, "before the first section"},
      {replaceLine(27, ""), 2, "character layer needs 25 lines"},
      {replaceLine(31, "# a comment inside the layer is skipped"), 30, "colour layer needs 25"},
      {replaceLine(5, "|" + std::string(80, ' ') + "|\xC3"), 5, "truncated UTF-8"},
      {replaceLine(5, "|" + std::string(79, ' ') + "\xC3|"), 5, "invalid UTF-8"},
  };
  for (const auto& c : cases) {
    try {
      bsvgen::BuildScreenImage(c.source);
      // Reached only when the build threw nothing. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "accepted a source with: " << c.message;
    } catch (const bsvgen::SourceError& e) {
      EXPECT_EQ(e.line, c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// The five supplied images, built from their sources as the build does.
struct SuppliedImage {
  // The name under which the image is embedded and the program loads it; upper and lower case
  // matter in the comparisons.
  const char* file;
  const char* source;
};
constexpr SuppliedImage kImages[] = {
    {"DISCLAIM.BSV", "DISCLAIM.txt"}, {"COMKEY.BSV", "COMKEY.txt"},
    {"BLNKSPEC.BSV", "BLNKSPEC.txt"}, {"SUM3.BSV", "SUM3.txt"},
    {"repslec.bsv", "repslec.txt"},
};

// Builds the image anew from its source at each call, so the tests below do not depend on files
// generated earlier.
std::string BuiltImage(const char* file) {
  for (const auto& img : kImages) {
    if (std::string(img.file) == file) {
      return bsvgen::BuildScreenImage(
          ReadFile(std::filesystem::path(TORVEX_SOURCE_DIR) / "data/screens" / img.source));
    }
  }
  // A name missing from kImages gives an empty image, which the size check in the first test below
  // would catch.
  return {};
}

TextScreen LoadedImage(const char* file) {
  TextScreen screen;
  // Gives the cells a known state first, so that what the tests read does not depend on how a new
  // TextScreen starts.
  ClearScreen(screen, 7, 0);
  LoadScreenImageBytes(screen, BuiltImage(file));
  return screen;
}

TEST(SuppliedScreenImages, AreBuiltAndEmbeddedUnderTheirNames) {
  for (const auto& img : kImages) {
    SCOPED_TRACE(img.file);
    const std::string built = BuiltImage(img.file);
    ASSERT_EQ(built.size(), 16391u);
    // The build wrote the same bytes into generated/workspace (the tests run in the build
    // directory) and embedded them for `torvex --init`.
    const std::filesystem::path generated = std::filesystem::path("generated/workspace") / img.file;
    // The comparison is skipped where the directory is absent, for example when the test is
    // started from elsewhere; the embedded copy is checked in either case.
    if (std::filesystem::exists(generated)) {
      EXPECT_EQ(ReadFile(generated), built);
    }
    // The flag is needed because a loop that finds no matching name would otherwise pass without
    // comparing anything.
    bool embedded = false;
    for (const auto& f : EmbeddedFiles()) {
      if (std::string(f.name) == img.file) {
        embedded = true;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.bytes), f.size), built);
      }
      EXPECT_NE(std::string(f.name), img.source) << "a screen source was embedded";
    }
    EXPECT_TRUE(embedded);
  }
}

TEST(SuppliedScreenImages, LeaveBlankTheCellsTheProgramWritesOnto) {
  struct Span {
    const char* file;
    // Counted from 1 with both ends included: columns 2 to 78 are 77 cells.
    int row, firstCol, lastCol;
    const char* what;
  } spans[] = {
      {"BLNKSPEC.BSV", 2, 2, 78, "specification name, centred"},
      {"BLNKSPEC.BSV", 7, 2, 78, "size table"},
      {"BLNKSPEC.BSV", 14, 2, 78, "size table"},
      {"BLNKSPEC.BSV", 21, 2, 78, "last row of the size table"},
      {"BLNKSPEC.BSV", 22, 60, 78, "answer field, blanked over four cells"},
      {"SUM3.BSV", 3, 2, 78, "pump number"},
      {"SUM3.BSV", 5, 2, 78, "branch that sizes the pump"},
      {"SUM3.BSV", 21, 40, 78, "NPSH available"},
      {"SUM3.BSV", 23, 2, 78, "Press Any Key / Make sure printer is ready"},
      {"repslec.bsv", 21, 2, 78, "Tag or Enter your Selections and the echoed digit"},
      {"repslec.bsv", 22, 2, 78, "Press ENTER to print, Processing Report No., Finished"},
  };
  // Copied into a vector so that the regular runs of rows below can be added by loops.
  std::vector<Span> all(std::begin(spans), std::end(spans));
  for (int row = 7; row <= 20; ++row) {
    // Row 19 is left out here, as it is among the value rows of the next test.
    if (row != 19) all.push_back({"SUM3.BSV", row, 56, 78, "value at column 58"});
  }
  for (int row = 6; row <= 18; ++row) all.push_back({"repslec.bsv", row, 22, 59, "report item"});
  for (const auto& img : kImages) all.push_back({img.file, 25, 29, 46, "F2 sound label"});

  for (const auto& s : all) {
    const TextScreen screen = LoadedImage(s.file);
    const int length = s.lastCol - s.firstCol + 1;
    // Compares characters alone; a coloured field still counts as blank.
    EXPECT_EQ(ScreenChars(screen, s.row, s.firstCol, length), std::string(length, ' '))
        << s.file << " row " << s.row << ": " << s.what;
  }
}

TEST(SuppliedScreenImages, FormsCarryTheirFixedTexts) {
  const TextScreen spec = LoadedImage("BLNKSPEC.BSV");
  const std::string question = "Is this the correct specification (Y/N)?";
  // The question is 40 characters long, so it starts at column 20 and ends at 59, right before the
  // blank answer field at 60.
  EXPECT_EQ(ScreenChars(spec, 22, 60 - static_cast<int>(question.size()), 40), question);
  const std::string headings = ScreenChars(spec, 5);
  EXPECT_EQ(headings.find("Nominal Size"), 15u);  // column 16, over the sizes at 18
  EXPECT_EQ(headings.find("I.D. (in)"), 29u);     // column 30, over the diameters at 30
  // rfind searches from the right and so finds the second pair of headings, 25 columns further on:
  // offsets 40 and 54 are columns 41 and 55. With a single pair on the row it would return 15 and
  // 29 and fail.
  EXPECT_EQ(headings.rfind("Nominal Size"), 40u);
  EXPECT_EQ(headings.rfind("I.D. (in)"), 54u);
  // The prompt row of the form is yellow on black, the size rows white on red.
  EXPECT_EQ(CellAt(spec, 22, 61).attr, 0x0E);
  EXPECT_EQ(CellAt(spec, 7, 18).attr, 0x4F);

  // Every value row of the summary has its label before column 56; NPSH's ends before 40.
  const TextScreen sum = LoadedImage("SUM3.BSV");
  for (int row : {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21}) {
    const int end = row == 21 ? 38 : 55;
    // The length end - 3 makes the span run from column 4 to `end`: 52 cells reach column 55, and
    // 35 reach column 38 on row 21.
    EXPECT_NE(ScreenChars(sum, row, 4, end - 3).find_first_not_of(' '), std::string::npos)
        << "row " << row;
    EXPECT_EQ(CellAt(sum, row, 58).attr, 0x4F) << "row " << row;  // values are white on red
  }
  // The blank at column 39 parts the label from the value field that starts at 40.
  EXPECT_EQ(ScreenChars(sum, 21, 39, 1), " ");
}

TEST(SuppliedScreenImages, KeyIndexListsEveryKeyAndDirection) {
  const TextScreen keys = LoadedImage("COMKEY.BSV");
  // Key letters stand alone in the key columns of the two panels.
  std::multiset<char> letters;
  for (int row = 4; row <= 17; ++row) {
    for (int col : {6, 45}) {
      const std::string around = ScreenChars(keys, row, col - 1, 3);
      // The neighbours must be blank so that a capital inside a word is not taken for a key. The
      // cast is needed because isupper() is undefined for negative values, which code page bytes
      // above 127 can be.
      if (std::isupper(static_cast<unsigned char>(around[1])) && around[0] == ' ' &&
          around[2] == ' ')
        letters.insert(around[1]);
    }
  }
  const std::string expected = "YOPKDGLCBNFTSMQVXRIEZ";
  EXPECT_EQ(letters, std::multiset<char>(expected.begin(), expected.end()));

  std::multiset<std::string> codes;
  for (int row = 20; row <= 22; ++row) {
    std::istringstream words(ScreenChars(keys, row, 2, 77));
    for (std::string w; words >> w;) {
      // Keeps words made up wholly of these six capitals: "DNW" counts, "West" does not. A
      // capitalised word such as "NEED" in these rows would be counted too and fail the
      // comparison.
      if (w.find_first_not_of("NSEWUD") == std::string::npos) codes.insert(w);
    }
  }
  // Eight compass directions, the same eight with U and with D in front, and U and D alone: 26
  // codes.
  const char* all[] = {"N",  "S",  "E",   "W",   "NW",  "SW",  "NE",  "SE", "UN",
                       "US", "UE", "UW",  "UNW", "USW", "UNE", "USE", "DN", "DS",
                       "DE", "DW", "DNW", "DSW", "DNE", "DSE", "U",   "D"};
  EXPECT_EQ(codes, std::multiset<std::string>(std::begin(all), std::end(all)));
}

}  // namespace

namespace {

std::vector<std::string> ManualLines() {
  std::istringstream in(ReadFile(std::filesystem::path(TORVEX_SOURCE_DIR) / "data/README.ASC"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // ReadFile leaves the CR of a CR LF ending in place; kept, it would add one to the width and
    // fail the character check. Empty lines stay in the list, so index i is line i + 1.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(Manual, PrintsOnAnEightyColumnLinePrinter) {
  const std::vector<std::string> lines = ManualLines();
  // Guards against a file that could not be read: with no lines, the loop below would pass
  // unnoticed.
  ASSERT_GT(lines.size(), 100u);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Bytes equal columns here because the next check admits printable ASCII alone, which also
    // rules out tabs.
    EXPECT_LE(lines[i].size(), 80u) << "line " << i + 1;
    for (char c : lines[i]) {
      ASSERT_TRUE(c >= ' ' && c <= '~')
          << "line " << i + 1 << " holds byte " << static_cast<int>(static_cast<unsigned char>(c));
    }
  }
  bool embedded = false;
  for (const auto& f : EmbeddedFiles()) embedded = embedded || std::string(f.name) == "README.ASC";
  EXPECT_TRUE(embedded);
}

TEST(Manual, ListsEveryComponentKeyAndEveryDirection) {
  const std::vector<std::string> lines = ManualLines();
  // The key index (its own section): "<key>  <name>" pairs, the name after two blanks.
  std::set<char> keys;
  bool inIndex = false;
  for (const auto& line : lines) {
    if (line.find("COMPONENT KEY INDEX") != std::string::npos) inIndex = true;
    if (line.find("FLOW DIRECTIONS") != std::string::npos) inIndex = false;
    if (!inIndex) continue;
    // Written as i + 3 < size() because size() - 3 would wrap round to a huge number on a line
    // shorter than three characters.
    for (size_t i = 1; i + 3 < line.size(); ++i) {
      if (std::isupper(static_cast<unsigned char>(line[i])) && line[i - 1] == ' ' &&
          line[i + 1] == ' ' && line[i + 2] == ' ' &&
          std::isalnum(static_cast<unsigned char>(line[i + 3]))) {
        keys.insert(line[i]);
      }
    }
  }
  // Checks presence alone: other lone capitals in the section do no harm, unlike on the key
  // screen.
  for (char k : std::string("YOPKDGLCBNFTSMQVXRIEZ")) EXPECT_TRUE(keys.count(k)) << k;
  // The turn table has one row per direction, the code first.
  std::set<std::string> rows;
  // Rows count from the table's heading to the first empty line, so an empty line right under the
  // heading would leave the set empty.
  bool inTable = false;
  for (const auto& line : lines) {
    if (line.find("From   After N or S") != std::string::npos) {
      inTable = true;
    } else if (inTable && line.empty()) {
      break;
    } else if (inTable && line.size() > 12 && line[5] != ' ') {
      // The code starts at offset 5 and runs to the next blank: with "UNW" there the blank is at
      // 8, and 8 - 5 = 3 characters are taken. The length test before it keeps line[5] in range.
      rows.insert(line.substr(5, line.find(' ', 5) - 5));
    }
  }
  EXPECT_EQ(rows, (std::set<std::string>{"N",  "S",  "E",   "W",   "NW",  "SW",  "NE",  "SE", "UN",
                                         "US", "UE", "UW",  "UNW", "USW", "UNE", "USE", "DN", "DS",
                                         "DE", "DW", "DNW", "DSW", "DNE", "DSE", "U",   "D"}));
}

}  // namespace
