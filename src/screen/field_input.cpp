// The field editor behind every typed answer, and the drawing of a field.
#include <algorithm>

#include "screen/screen_services.h"

namespace {

// Characters after the first decimal point; the whole length when there is none.
size_t DigitsCounted(const std::string& text) {
  size_t point = text.find('.');
  return point == std::string::npos ? text.size() : text.size() - point - 1;
}

size_t TrimmedLength(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  size_t last = text.find_last_not_of(' ');
  return last - first + 1;
}

}  // namespace

void ShowField(Program& p, int fg, int bg, int row, int column, int length, std::string_view text) {
  SetColour(p, fg, bg);
  std::string shown = " ";
  shown += text;
  if (static_cast<int>(shown.size()) < length + 1)
    shown.resize(static_cast<size_t>(length + 1), ' ');
  PrintAt(p, row, column, shown);
}

void FieldInput(Program& p, int fg, int bg, int row, int column, int length, std::string& value) {
  ScreenState& s = p.screen;
  Tone(p, "T255o5a64e32");
  s.fieldResult.clear();
  ShowField(p, fg, bg, row, column, length, value);

  // The first cell blinks: the default's first character, or a short thick bar.
  char mark = !value.empty() && value[0] != ' ' ? value[0] : '\x16';
  SetColour(p, (fg & 15) + Colour::kBlink, bg);
  PrintAt(p, row, column, std::string{' ', mark});

  const size_t want = static_cast<size_t>(std::max(length, 0));
  for (;;) {
    ReadKey(p);
    if (s.lastKey == Key::kDel) {
      s.fieldResult.clear();  // the next typed character redraws the field
    } else if (s.lastKey == Key::kEnter) {
      if (s.fieldResult.empty()) {
        s.fieldResult = value;
      } else {
        value = s.fieldResult;
      }
      break;
    } else if (s.lastKey == Key::kBackspace) {
      if (!s.fieldResult.empty()) {
        s.fieldResult.pop_back();
        ShowField(p, fg, bg, row, column, length, s.fieldResult);
      }
    } else {
      if (s.keyText.empty()) return;  // the engineer stayed after Esc: nothing was entered
      unsigned char c = static_cast<unsigned char>(s.keyText[0]);
      if (c >= 32 && c <= 126) {
        s.fieldResult += s.typedText;
        ShowField(p, fg, bg, row, column, length, s.fieldResult);
        if (DigitsCounted(s.fieldResult) == want) break;
      }
    }
    if (TrimmedLength(s.fieldResult) == want) break;
  }

  if (s.fieldResult.empty()) s.fieldResult = value;
  if (!s.fieldResult.empty() && s.fieldResult.back() == '.') s.fieldResult += "0";
  ShowField(p, fg, bg, row, column, length, s.fieldResult);
}
