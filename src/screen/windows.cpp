// Centred double-line windows, centred and typed text, and the sizing and items of
// selection windows.
#include <algorithm>
#include <cmath>

#include "base/cp437.h"
#include "base/numbers.h"
#include "screen/screen_services.h"

namespace {

// An entry outside the table gives an empty text, which leaves that row of the window blank. The
// empty string is static so that the returned reference stays valid.
const std::string& Title(Program& p, int entry) {
  static const std::string kNone;
  if (entry < 0 || entry >= static_cast<int>(p.screen.screenTitles.size())) return kNone;
  return p.screen.screenTitles[static_cast<size_t>(entry)];
}

std::string Repeat(std::u8string_view utf8, int n) {
  std::string one = Cp437(utf8);
  std::string out;
  for (int i = 0; i < n; ++i) out += one;
  return out;
}

// The number of list entries from 1 up to the first empty one.
int CountItems(std::span<const std::string> items) {
  int n = 0;
  while (static_cast<size_t>(n + 1) < items.size() && !items[static_cast<size_t>(n + 1)].empty())
    ++n;
  return n;
}

}  // namespace

// Sets windowColumn, which ShowMenuItems reads, and clears the whole screen, so items must be
// printed after it. Top to bottom: title row, rule, body from top + 3 to bottom - 3, rule, footer
// row.
void DrawFrame(Program& p, int title, int footer, int top, int bottom, int width) {
  ClearScreen(p, Colour::kWhite, Colour::kBlue);
  // The same rule as ShowCentred; a window wider than the screen starts at column 1.
  int left = std::max(static_cast<int>(std::floor((81.0 - width) / 2.0)), 1);
  p.screen.windowColumn = left;
  int right = left + width - 1;
  // Never negative: cast to size_t, a negative count would become a huge string length.
  int inner = std::max(width - 2, 0);

  SetColour(p, Colour::kGrey, Colour::kBlack);
  std::string line = Repeat(u8"═", inner);
  auto rule = [&](int row, std::u8string_view l, std::u8string_view r) {
    PrintAt(p, row, left, Cp437(l) + line + Cp437(r));
  };
  // Body rows get their borders only, since their inside is filled in red further down.
  auto sides = [&](int row, bool blank) {
    if (blank) {
      PrintAt(p, row, left, Cp437(u8"║") + std::string(static_cast<size_t>(inner), ' '));
    } else {
      PrintAt(p, row, left, Cp437(u8"║"));
    }
    PrintAt(p, row, right, Cp437(u8"║"));
  };
  rule(top, u8"╔", u8"╗");
  sides(top + 1, true);
  rule(top + 2, u8"╠", u8"╣");
  for (int r = top + 3; r <= bottom - 3; ++r) sides(r, false);
  rule(bottom - 2, u8"╠", u8"╣");
  sides(bottom - 1, true);
  rule(bottom, u8"╚", u8"╝");

  SetColour(p, Colour::kWhite, Colour::kRed);
  for (int r = top + 3; r <= bottom - 3; ++r) {
    PrintAt(p, r, left + 1, std::string(static_cast<size_t>(inner), ' '));
  }

  SetColour(p, Colour::kYellow, Colour::kBlack);
  ShowCentred(p, Title(p, title), "", top + 1);
  ShowCentred(p, Title(p, footer), "", bottom - 1);
}

void ShowCentred(Program& p, std::string_view a, std::string_view b, int row) {
  std::string text(a);
  text += ' ';
  text += b;
  // The joining blank counts even when b is empty: a 10-character a makes 11 characters and starts
  // at floor(70 / 2) = 35.
  int column = static_cast<int>(std::floor((81.0 - static_cast<double>(text.size())) / 2.0));
  PrintAt(p, row, std::max(column, 1), text);
}

void TypeCentred(Program& p, std::string_view a) {
  TextScreen& t = Screen(p);
  int column = static_cast<int>(RoundHalfEven((80.0 - static_cast<double>(a.size())) / 2.0));
  Locate(t, t.row, std::max(column, 1));
  bool typed = !p.console->IsHeadless();
  for (char c : a) {
    PrintText(t, std::string_view(&c, 1));
    if (typed) {
      p.console->Present();
      p.console->Sleep(0.008);  // the pace of a quick typist
    }
  }
}

// Call before DrawFrame and ShowMenuItems, which work from these sizes.
void SizeMenuBox(Program& p, std::span<const std::string> items) {
  int n = CountItems(items);
  size_t longest = 0;
  for (int i = 1; i <= n; ++i) longest = std::max(longest, items[static_cast<size_t>(i)].size());
  ScreenState& s = p.screen;
  s.menuCount = n;
  // Two borders, two blanks before the number and four characters of "##. " make the 8; the
  // longest item then ends right against the right border.
  s.menuWidth = static_cast<int>(longest) + 2 + 6;
  if (n < 22) {
    // Five entries give top 6 and bottom 18: the items take rows 10 to 14 of the body rows 9 to
    // 15, with one row free above and below.
    s.menuTop = static_cast<int>(std::floor((17.0 - n) / 2.0));
    s.menuBottom = n + s.menuTop + 7;
  }
}

int WidenToClear(int width, int lastColumn) {
  // The loop repeats DrawFrame's centring to find the right border. On 80 columns, width 20 ends
  // at column 49; to clear column 55 it grows to 33, which ends at 56. It stops one short of the
  // screen width even if the column is not cleared.
  int w = width;
  while (w < kScreenCols - 1 && (kScreenCols + 1 - w) / 2 + w - 1 <= lastColumn) ++w;
  return w;
}

void ShowMenuItems(Program& p, std::span<const std::string> items) {
  SetColour(p, Colour::kWhite, Colour::kRed);
  int n = CountItems(items);
  for (int i = 1; i <= n; ++i) {
    PrintAt(p, i + p.screen.menuTop + 3, p.screen.windowColumn + 3,
            FormatPicture(i, "##") + ". " + items[static_cast<size_t>(i)]);
  }
}
