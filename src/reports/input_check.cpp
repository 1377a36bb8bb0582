// Report 5, the input check sheet: the lists of the fluids and pipe specifications of the
// model, the row of each segment's input, and the page of the stock coefficients.
#include <algorithm>
#include <cctype>
#include <string>

#include "analysis/analysis_numbers.h"
#include "analysis/balancing.h"
#include "analysis/branch_walk.h"
#include "base/numbers.h"
#include "hydraulics/stock_friction.h"
#include "model/model_ops.h"
#include "refdata/loaders.h"
#include "reports/report_printer.h"
#include "reports/reports.h"
#include "reports/sheet_header.h"

namespace {

// Walks every completed branch from its first segment to its end segment, in branch order,
// with `visit` for each segment in the current buffer; `visit` returns false to end the walk
// of the branch.
template <typename Visit>
void WalkCompletedBranches(Program& p, Visit visit) {
  // The walk works in the shared buffers of the model: m.branch, m.currentBranch and the current
  // segment are overwritten and not restored. A branch that is skipped has still been read into
  // m.branch. A false from `visit` ends one branch only, and the loop goes on with the next.
  SystemModel& m = p.model;
  for (int b = 1; b <= m.branchCount && b <= kMaxBranches; ++b) {
    ReadBranch(p, b, m.branch);
    if (!IsAnalysedBranch(m.branch)) continue;
    m.currentBranch = b;
    StartBranchWalk(p);
    WalkToBranchEnd(p, WalkPass::kNone, [&](int) { return visit(m.current); });
  }
}

// The prefix of a stock's entry: the Brecht and Heller stock or the Duffy set it uses.
std::string StockPrefix(const SegmentRecord& s) {
  // The prefix is read back by StockCoefficientPage from fixed positions: the letter at 0, the
  // number at 1 and 2, the name from 3. Number 7 gives "B7 " and number 10 gives "B10 ", whose
  // extra blank is trimmed off the name later.
  if (s.fluidNo == 4) return "B" + std::to_string(s.bhStockNo) + " ";
  if (s.fluidNo == 5) {
    // Duffy sets above 14 are numbered anew under U: set 16 becomes "U2 ", and the coefficient
    // page adds the 14 again.
    return s.duffyStockNo > 14 ? "U" + std::to_string(s.duffyStockNo - 14) + " "
                               : "D" + std::to_string(s.duffyStockNo) + " ";
  }
  return "";
}

bool IsStock(const SegmentRecord& s) {
  return s.fluidNo == 4 || s.fluidNo == 5;
}

// Whether the fluid of a segment is listed already, with or without its stock prefix. A blank
// name counts as listed: it equals the blank text of a free position, and a blank entry would
// end the list before the fluids that follow it.
bool Listed(const ReportState& r, const std::string& name) {
  if (name.empty()) return true;
  for (int i = 1; i <= 9 && i <= kStockListSize; ++i) {
    const std::string& entry = r.stockList[i];
    if (ReportTrim(entry) == name) return true;
    // Only names are compared, so a second stock number under a name already listed adds no entry,
    // and the first segment met decides the prefix.
    if (entry.size() > 3 && ReportTrim(std::string_view(entry).substr(3)) == name) return true;
  }
  return false;
}

bool BlankEntry(const std::string& entry) {
  return ReportTrim(entry).empty();
}

}  // namespace

void StockLiquidList(Program& p) {
  ReportState& r = p.reports;
  // Positions count from 1, and userStockFactor runs parallel to stockList, so both are cleared
  // together before the walk.
  r.stockList.fill(std::string());
  r.userStockFactor.fill(0);
  r.stockCount = 0;
  WalkCompletedBranches(p, [&](const SegmentRecord& s) {
    const std::string name = ReportTrim(PrintedField(s.fluidName));
    if (!Listed(r, name)) {
      ++r.stockCount;
      // The count goes on past the eight entries that are stored. A ninth new fluid raises it to 9
      // without an entry, and the walk of that branch then stops.
      if (r.stockCount <= 8) {
        r.stockList[r.stockCount] = StockPrefix(s) + PrintedField(s.fluidName);
        if (s.fluidNo == 4 && s.bhStockNo == 10) r.userStockFactor[r.stockCount] = s.stockFactor;
        // The flag is only raised here, never lowered; StartDriver clears it on entry to the
        // reports.
        if (IsStock(s)) r.stockFlag = true;
      }
    }
    return r.stockCount < 9;
  });
}

void SpecificationList(Program& p) {
  ReportState& r = p.reports;
  r.specList.fill(0);
  int count = 0;
  WalkCompletedBranches(p, [&](const SegmentRecord& s) {
    // Zero means no specification. The search covers positions 1 to count, so each number is kept
    // once in the order met: 3, 3, 0, 5 gives 3, 5. The test of count comes first and keeps the
    // write below within the list.
    if (s.specNo != 0 && count < kSpecListSize &&
        std::find(r.specList.begin() + 1, r.specList.begin() + 1 + count, s.specNo) ==
            r.specList.begin() + 1 + count) {
      r.specList[++count] = s.specNo;
    }
    return true;
  });
}

void InputCheckRow(Program& p) {
  const SystemModel& m = p.model;
  const SegmentRecord& s = m.current;
  const SegmentRecord& prev = m.previous;
  const BranchRecord& b = m.branch;
  // The first segment of a branch has no predecessor to refer to, so every ditto mark below
  // depends on this being false and on m.previous holding the segment before.
  const bool first = m.recordInBuffer == 1;
  const bool end = DescriptionHas(s, "E");

  if (DescriptionHas(s, "E/")) {
    ReportAt(p, 2, "End Branch");
  } else {
    ReportPicture(p, 2, s.fromNode, "###");
    ReportPicture(p, 6, s.toNode, "###");
  }
  // A new size takes precedence over the PUMP, CTRL and EQUIP words, which appear only when the
  // size repeats.
  if (first || s.nominalSize != prev.nominalSize) {
    std::string size = PrintedField(s.nominalSize);
    // For a text of blanks the search returns npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    size.erase(size.find_last_not_of(' ') + 1);
    ReportAt(p, 13, size);
  } else if (s.description[1] == 'M') {
    ReportAt(p, 12, "PUMP");
  } else if (s.description[1] == 'V') {
    ReportAt(p, 12, "CTRL");
  } else if (s.description[1] == 'Q') {
    ReportAt(p, 12, "EQUIP");
  } else {
    ReportDitto(p, 12, 1);
  }
  auto valueOrDitto = [&](int column, float value, float previous, const char* picture, int ditto) {
    if (!first && value == previous) {
      ReportDitto(p, column, ditto);
    } else {
      ReportPicture(p, column, value, picture);
    }
  };
  valueOrDitto(19, s.flowGpm, prev.flowGpm, "#####", 2);
  valueOrDitto(26, s.temperatureF, prev.temperatureF, "####.#", 3);
  valueOrDitto(32, s.specificGravity, prev.specificGravity, "###.###", 4);
  valueOrDitto(40, s.viscosity, prev.viscosity, "####.##", 4);
  valueOrDitto(47, s.vaporPressurePsia, prev.vaporPressurePsia, "####.####", 4);

  // The start is tested before the end, so a branch of a single segment shows its suction pressure
  // and level here and not its end values.
  if (first) {
    ReportPicture(p, 56, b.suctionPressurePsig, "####.#");
    ReportPicture(p, 66, ReportFeet(b.suctionLevelMin), "####.##");
  } else if (end) {
    // The higher of the node and the end level is shown; a node at 20 with an end level of 26
    // prints 26.
    ReportPicture(p, 56, b.endPressurePsig, "####.#");
    ReportPicture(p, 66, ReportFeet(std::max(s.nodeElevation, b.endLevel)), "####.##");
  } else {
    ReportDash(p, 56, 4);
    ReportDash(p, 66, 4);
  }
  if (!first && s.nodeElevation == prev.nodeElevation) {
    ReportDitto(p, 74, 4);
  } else {
    ReportPicture(p, 74, ReportFeet(s.nodeElevation), "####.##");
  }
  ReportAt(p, 85, !first && s.specNo == prev.specNo ? DittoMark(1) : ListNumber(s.specNo));
  if (s.bhStockNo != 0) {
    ReportAt(
        p, 90,
        !first && s.bhStockNo == prev.bhStockNo ? DittoMark(2) : FormatPicture(s.bhStockNo, "B##"));
  } else if (s.duffyStockNo != 0) {
    // The set number is printed as stored: set 16, which the stock list calls U2, appears here
    // under D.
    ReportAt(p, 90,
             !first && s.duffyStockNo == prev.duffyStockNo ? DittoMark(2)
                                                           : FormatPicture(s.duffyStockNo, "D##"));
  } else {
    ReportDash(p, 90, 2);
  }

  ReportTab(p, 95);
  if (first) {
    std::string direction;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF. Blanks and zero bytes of the fixed field are dropped, so the description follows
    // the direction directly.
    for (char c : s.startDirection)
      if (c != ' ' && c != '\0')
        direction.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    ReportText(p, direction);
  }
  ReportText(p, ReportTrim(PrintedField(s.description)));
  if (s.description[0] == '/' && s.description[1] == 'Q') {
    ReportAt(
        p, 100,
        FormatFields("MIN IN=###.# PSIG    LOSS =###.# PSI", s.eqptMinInletPsig, s.cvEqLossPsi));
  } else if (s.description[0] == '/' && s.description[1] == 'V' && s.cvEqLossPsi != 0) {
    ReportPicture(p, 100, s.cvEqLossPsi, "INPUT CONTROL VALVE LOSS=###.# PSI");
  }
}

void StockCoefficientPage(Program& p) {
  ReportState& r = p.reports;
  int entries = 0;
  while (entries < kStockListSize && !BlankEntry(r.stockList[entries + 1])) ++entries;
  // Four lines for the heading and one for each entry are reckoned before anything prints, so the
  // table is not split over two pages. A plain fluid counts too, although the loop below prints no
  // row for it.
  r.lineCount += 4 + entries;
  if (r.lineCount > r.pageLimit) {
    ReportFormFeed(p);
    r.lineCount = 23;
    SheetHeader(p, 5);
  }
  // The tables must be in memory before the rows, since the row of stock 10 writes into the stock
  // table.
  if (!p.ref.stockTableLoaded) LoadStockTable(p);
  if (!p.hydraulics.duffy.loaded) LoadDuffyTables(p);

  ReportFinishLine(p);
  ReportText(p, Repeat(' ', 120) + "STOCK");
  ReportFinishLine(p);
  ReportText(p,
             "Stock                       F2       F3       F4       F5       K'      SIGMA     K "
             "      ALPHA    BETA     GAMMA      FACTOR ");
  ReportFinishLine(p);
  ReportText(p, Repeat('-', 136));
  ReportFinishLine(p);
  for (int i = 1; i <= entries; ++i) {
    const std::string& entry = r.stockList[i];
    const char kind = entry[0];
    // Entries counted above are not blank, so position 1 is always valid for substr. "B7 Pulp"
    // yields "7 ", hence 7, and "B10 Pulp" yields 10.
    const int number = static_cast<int>(Val(entry.substr(1, 2)));
    const std::string name = entry.size() > 3 ? ReportTrim(std::string_view(entry).substr(3)) : "";
    if (kind == 'B') {
      ReportText(p, name);
      for (int c = 1; c <= 10; ++c) ReportAt(p, 9 * c + 18, DashMark(2));
      // The user's own factor is put into the shared reference table and stays there after the
      // page is printed.
      if (number == 10) p.ref.stockTable[10].factor = r.userStockFactor[i];
      const float factor =
          number >= 1 && number <= 10 ? p.ref.stockTable[static_cast<size_t>(number)].factor : 0;
      ReportAt(p, 121, ListNumber(factor));
      ReportLineEnd(p);
    } else if (kind == 'D' || kind == 'U') {
      const int set = number + (kind == 'U' ? 14 : 0);
      ReportText(p, name);
      // A set number outside the table prints zeros instead of reading past the entries.
      const bool known = set >= 1 && set <= Duffy::kMaxEntries;
      for (int c = 1; c <= 10; ++c) {
        const float value =
            known ? p.hydraulics.duffy.entries[static_cast<size_t>(set)].coefficients[c - 1] : 0;
        ReportAt(p, 9 * c + 18, FormatPicture(value, "##.##"));
      }
      ReportDash(p, 121, 2);
      ReportLineEnd(p);
    }
  }
}
