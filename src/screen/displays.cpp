// The heading row of the work screen and the model listing of the left panel.
#include "screen/displays.h"

#include "base/numbers.h"
#include "screen/screen_services.h"

namespace {

constexpr int kFirstListingRow = 7;
constexpr int kLastListingRow = 16;

// Listing entry `n` as it shows: 36 characters, a zero byte as a blank. An entry outside the
// listing shows as blanks.
std::string ListingText(const Program& p, int n) {
  std::string text(kListingLineChars, ' ');
  if (n < 0 || n >= static_cast<int>(p.model.listing.size())) return text;
  const ListingLine& line = p.model.listing[static_cast<size_t>(n)];
  for (int i = 0; i < kListingLineChars; ++i) {
    char c = line[static_cast<size_t>(i)];
    text[static_cast<size_t>(i)] = c == '\0' ? ' ' : c;
  }
  return text;
}

}  // namespace

void ShowNodeHeading(Program& p) {
  SegmentRecord& seg = p.model.current;
  SetColour(p, Colour::kYellow, Colour::kBlack);
  HideCursor(p);
  // No segment has been opened yet: the first one will run from node 1 to node 2.
  if (p.model.pump.lastSegmentNo == 0) {
    seg.fromNode = 1;
    seg.toNode = 2;
  }
  PrintAt(p, 2, 52, FormatFields("Node ### to Node ###", seg.fromNode, seg.toNode));
  if (!p.projects.currentPumpNo.empty()) {
    ShowCentred(p, "Pump #", p.projects.currentPumpNo, 2);
  } else {
    ShowCentred(p, "New Pump", "", 2);
  }
  PrintAt(p, 2, 16, "Branch" + ListNumber(p.model.currentBranch));
  SetColour(p, Colour::kWhite, Colour::kBlue);
}

void ShowListingLine(Program& p, int fg, int bg) {
  SystemModel& m = p.model;
  if (m.listingRow < 6) m.listingRow = kFirstListingRow;
  if (m.listingRow > kLastListingRow) {
    m.listingTop += 10;
    m.listingRow = kFirstListingRow;
    ShowListingPanel(p);
  }
  HideCursor(p);
  SetColour(p, fg, bg);
  PrintAt(p, m.listingRow, 3, ListingText(p, m.listingTop + m.listingRow - 6));
}

void ShowListingPanel(Program& p) {
  SetColour(p, Colour::kWhite, Colour::kRed);
  PrintAt(p, 5, 3, " Node    Component            Dir");
  PrintAt(p, 6, 3, std::string(kListingLineChars, '\xC4'));  // ─
  for (int row = kFirstListingRow; row <= kLastListingRow; ++row) {
    PrintAt(p, row, 3, ListingText(p, p.model.listingTop + row - 6));
  }
}
