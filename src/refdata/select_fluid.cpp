// The "Fluid Selection" window and, for the Brecht and Heller method, the "Stock Selection"
// window with the engineer's own stock as choice 10.
#include <string>
#include <vector>

#include "base/numbers.h"
#include "hydraulics/single_values.h"
#include "model/records.h"
#include "refdata/fluids.h"
#include "refdata/loaders.h"
#include "refdata/refdata_screens.h"
#include "screen/screen_services.h"

namespace {

constexpr int kTitleFluid = 1, kTitleStock = 2, kFooterSelection = 4;
constexpr int kOwnStock = 10;

// A whole number from first to last read at (row, column).
int ReadChoice(Program& p, int row, int column, int first, int last, std::string value) {
  for (;;) {
    const std::string text = AskField(p, Colour::kYellow, Colour::kBlack, row, column, 2, value);
    const double v = RoundHalfEven(Val(text));
    if (v >= first && v <= last) return static_cast<int>(v);
  }
}

void ClearLookedUpProperties(SegmentRecord& seg) {
  seg.specificGravity = 0;
  seg.viscosity = 0;
  seg.vaporPressurePsia = 0;
}

// Choice 10 of the stock window: the engineer names the stock and gives its factor K.
void EnterOwnStock(Program& p) {
  StockEntry& own = p.ref.stockTable[kOwnStock];
  SetColour(p, Colour::kGrey, Colour::kRed);
  PrintAt(p, 17, 45, std::string(11, ' '));
  for (;;) {
    std::string name = own.name;
    const std::string typed = AskField(p, Colour::kWhite, Colour::kBlue, 17, 28, 19, name);
    // The stock's name becomes the fluid name of the segments: a blank one is asked again.
    if (!Trimmed(typed).empty() && typed != "\x16") {
      own.name = typed;
      break;
    }
  }
  ShowField(p, Colour::kWhite, Colour::kRed, 17, 27, 20, own.name);
  SetColour(p, Colour::kWhite, Colour::kRed);
  PrintAt(p, 17, 47, "- K = ");
  for (;;) {
    std::string factor = own.factorText;
    const std::string typed = AskField(p, Colour::kWhite, Colour::kBlue, 17, 52, 4, factor);
    const float k = SingleValue(Val(typed));
    // A factor of 0 would give the stock no friction at all; one that no single can hold
    // counts as 0 as well.
    if (k > 0) {
      own.factorText = typed;
      own.factor = k;
      break;
    }
  }
  ShowField(p, Colour::kWhite, Colour::kRed, 17, 52, 4, own.factorText);
}

void SelectStock(Program& p) {
  SegmentRecord& seg = p.model.current;
  SetStockLabels(p);
  std::vector<std::string> names(kOwnStock + 2);
  for (int i = 1; i <= kOwnStock; ++i) names[i] = p.ref.stockTable[i].name;
  SizeMenuBox(p, names);
  p.screen.menuTop = 4;
  p.screen.menuBottom = 21;
  DrawFrame(p, kTitleStock, kFooterSelection, 4, 21, 39);
  ShowMenuItems(p, names);
  SetColour(p, Colour::kWhite, Colour::kRed);
  for (int i = 1; i < kOwnStock; ++i) {
    PrintAt(p, i + 7, 47, "- K = ");
    PrintText(p, FormatPicture(p.ref.stockTable[i].factor, "#.#"));
  }
  PrintAt(p, 17, 23, FormatPicture(kOwnStock, "###. ") + "Other  --------- You input K");

  const int choice = ReadChoice(p, 20, 52, 1, kOwnStock, "");
  if (choice == kOwnStock) EnterOwnStock(p);
  const StockEntry& stock = p.ref.stockTable[choice];
  AssignText(seg.fluidName, stock.name);
  seg.stockFactor = stock.factor;
  seg.bhStockNo = static_cast<int16_t>(choice);
  ClearLookedUpProperties(seg);
  seg.duffyStockNo = 0;
}

}  // namespace

void SelectFluid(Program& p) {
  SegmentRecord& seg = p.model.current;
  if (!p.ref.liquidMenuLoaded && !p.ref.stockTableLoaded) LoadStockTable(p);
  ClearScreen(p, Colour::kGrey, Colour::kBlack);

  if (seg.fluidNo == 0) {
    if (!p.ref.liquidMenuLoaded) LoadLiquidMenu(p);
    SetLiquidLabels(p);
    const auto& items = p.ref.liquidMenu;
    SizeMenuBox(p, items);
    // The answer field takes a blank and two characters from column 51.
    DrawFrame(p, kTitleFluid, kFooterSelection, p.screen.menuTop, p.screen.menuBottom,
              WidenToClear(p.screen.menuWidth + 2, 53));
    ShowMenuItems(p, items);
    seg.fluidNo = static_cast<int16_t>(ReadChoice(p, p.screen.menuBottom - 1, 51, 1, 6, ""));
  }

  switch (seg.fluidNo) {
    case 1:
    case 2:
    case 3:
      if (!p.ref.liquidMenuLoaded) LoadLiquidMenu(p);
      AssignText(seg.fluidName, p.ref.liquidMenu[seg.fluidNo]);
      seg.bhStockNo = 0;
      seg.duffyStockNo = 0;
      seg.stockFactor = 0;
      break;
    case 4:
      SelectStock(p);
      break;
    case 5:
      SetStockLabels(p);
      AssignText(seg.fluidName, "");
      ClearLookedUpProperties(seg);
      seg.bhStockNo = 0;
      seg.stockFactor = 0;
      if (p.selectTappiStock) p.selectTappiStock(p);
      break;
    default:  // 6, any other liquid
      AssignText(seg.fluidName, "");
      ClearLookedUpProperties(seg);
      seg.duffyStockNo = 0;
      seg.stockFactor = 0;
      seg.bhStockNo = 0;
      break;
  }
  ClearScreen(p, Colour::kGrey, Colour::kBlack);
}
