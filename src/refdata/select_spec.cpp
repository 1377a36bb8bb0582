#include <algorithm>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "frame/traps.h"
#include "refdata/loaders.h"
#include "refdata/pipe_specs.h"
#include "refdata/refdata_screens.h"
#include "screen/screen_services.h"

namespace {

constexpr int kTitleSpecSelection = 3;
constexpr int kFooterSelection = 4;

// The choice of the list window: a number from 1 to the number of entries.
int ReadSpecChoice(Program& p) {
  const int row = p.screen.menuBottom - 1;
  for (;;) {
    SetColour(p, Colour::kYellow, Colour::kBlack);
    PrintAt(p, row, 53, "     ");
    std::string value;
    FieldInput(p, Colour::kYellow, Colour::kBlack, row, 53, 3, value);
    const double v = Val(p.screen.fieldResult);
    // A value that rounds to 0 would leave no specification chosen.
    if (v > 0 && v <= p.ref.specCount && RoundHalfEven(v) >= 1)
      return static_cast<int>(RoundHalfEven(v));
  }
}

// Y or N, ended with Enter, at the question of the size table form.
bool ConfirmSpec(Program& p) {
  for (;;) {
    SetColour(p, Colour::kYellow, Colour::kBlack);
    PrintAt(p, 22, 60, "    ");
    std::string value;
    FieldInput(p, Colour::kYellow, Colour::kBlack, 22, 60, 2, value);
    const std::string answer = UpperTrimmed(value);
    if (answer == "Y") return true;
    if (answer == "N") return false;
  }
}

}  // namespace

void ShowSizeTable(Program& p) {
  const std::string& name = p.ref.specList[p.spec.currentSpec].name;
  SetColour(p, Colour::kYellow, Colour::kBlack);
  PrintAt(p, 2, (80 - static_cast<int>(name.size())) / 2, name);

  SetColour(p, Colour::kWhite, Colour::kRed);
  const int n = static_cast<int>(p.spec.sizes.size());
  const int h = (n + 1) / 2 + 1;
  for (int i = 1; i <= n; ++i) {
    const bool left = i <= h;
    const int row = left ? i + 6 : i - h + 6;
    if (row > 21) continue;  // the confirmation stands on row 22
    const int col = left ? 18 : 43;
    const SizeEntry& s = p.spec.sizes[i - 1];
    PrintAt(p, row, col, s.nominalSize);
    PrintAt(p, row, col + 12, FormatPicture(s.insideDiameter, "##.###"));
  }
}

void SelectSpec(Program& p) {
  LoadSpecList(p);
  for (;;) {
    ClearScreen(p, Colour::kGrey, Colour::kBlack);
    SetColour(p, Colour::kYellow, Colour::kBlack);
    std::vector<std::string> names(p.ref.specCount + 2);
    for (int i = 1; i <= p.ref.specCount; ++i) names[i] = p.ref.specList[i].name;
    SizeMenuBox(p, names);
    // As wide as the list and one column more; a title or footer longer than that widens it,
    // so that the borders stand clear of them. The answer field on the footer row stands at
    // column 53 whatever the width.
    int width = p.screen.menuWidth + 1;
    for (int entry : {kTitleSpecSelection, kFooterSelection}) {
      width = std::max(width, static_cast<int>(p.screen.screenTitles[entry].size()) + 3);
    }
    DrawFrame(p, kTitleSpecSelection, kFooterSelection, p.screen.menuTop, p.screen.menuBottom,
              width);
    ShowMenuItems(p, names);
    p.spec.sizeFound = 0;

    const int choice = ReadSpecChoice(p);
    ClearScreen(p, Colour::kGrey, Colour::kBlack);
    if (choice == p.ref.userDefinedEntry) {
      UserSpec defined;
      if (!EnterUserSpec(p, defined)) {
        LoadSpecList(p);
        continue;
      }
      // A data directory that cannot take the files shows the error box, and the files are
      // written again after the key, until they are stored or the engineer leaves with Esc:
      // the box-and-retry trap, as at start-up, so the window comes back as it was.
      RunTrapped(p, Trap::kStartUp, [&] { StoreUserSpec(p, choice, defined); });
    }
    p.spec.currentSpec = choice;
    LoadSpec(p);
    ClearScreen(p, Colour::kGrey, Colour::kBlack);

    ShowImage(p, "BLNKSPEC.BSV");
    ShowSizeTable(p);
    if (ConfirmSpec(p)) break;
  }
  p.model.current.specNo = static_cast<int16_t>(p.spec.currentSpec);
}
