/*
 * Runs the report menu and prints the reports chosen on it. Each entry first reopens the working
 * files; each pass then clears the tags, puts the printer in condensed print and draws the menu,
 * after which keys set tags until Enter prints them. The tags in p.reports link the two halves:
 * the key loop writes them and the printing loop reads them in ascending order, while the bytes
 * sent may be captured for a report document. The unattended run takes the same path with a given
 * list in place of keys.
 */
#include "reports/report_driver.h"

#include <cctype>
#include <string>
#include <vector>

#include "analysis/loss_pass.h"
#include "analysis/pump_sizing.h"
#include "analysis/record_cache.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "frame/traps.h"
#include "model/model_ops.h"
#include "reports/report_printer.h"
#include "screen/screen_services.h"

namespace {

// The menu texts as stored: character 1 is the tag mark.
constexpr const char* kMenuTexts[kReportItems + 1] = {
    "",
    "  1. Pump Summary                   ",
    "  2. Total Segment Summary, Pump SG ",
    "  3. Pump SG - Component Summary    ",
    "  4. Local SG - Component Summary   ",
    "  5. Input Check Sheet              ",
    "  6. All of the Above               ",
    "  7. Exit Program                   ",
};

constexpr int kMenuChars = 36;

bool IsPathFileOfNewPump(const std::string& path) {
  // Only the part after the last slash or backslash counts, in either case of letters, so
  // "C:\DATA\newpump.dat" matches.
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name == "NEWPUMP.DAT";
}

// Once per entry: the files of the pump in use, the branch count, the banners.
void StartDriver(Program& p) {
  SystemModel& m = p.model;
  ReportState& r = p.reports;
  r.stockFlag = false;
  r.pageLimit = kReportPageLimit;
  // The files are closed before the branch paths are read and opened again only afterwards. The
  // path file of a new pump is not read for branch paths.
  CloseWorkingFiles(p);
  RunTrapped(p, Trap::kReportSave, [&] {
    if (!IsPathFileOfNewPump(m.pathFileName)) ReadBranchPaths(p);
  });
  RunTrapped(p, Trap::kReportSave, [&] { OpenWorkingFiles(p); });
  // At least one branch is assumed, and the heads get one element more than there are branches, so
  // branch numbers from 1 index them directly: 3 branches give elements 0 to 3.
  if (m.branchCount == 0) m.branchCount = 1;
  p.analysis.branchHeads.assign(static_cast<size_t>(m.branchCount) + 1, 0.0f);
  r.continuesBanner = Repeat('+', 21) + " Branch No. ## ends here " + Repeat('+', 16) +
                      " Branch No. ## continues below " + Repeat('+', 44);
  r.lastBanner = Repeat('+', 55) + " Branch No. ### ends here " + Repeat('+', 55);
}

}  // namespace

void ShowReportChoice(Program& p, int item, int bg) {
  if (item < 1 || item >= static_cast<int>(p.reports.menu.size())) return;
  SetColour(p, Colour::kWhite, bg);
  // Items stand on every second row, from row 6 for item 1 to row 18 for item 7.
  PrintAt(p, 4 + 2 * item, 23, p.reports.menu[static_cast<size_t>(item)]);
}

namespace {

void ShowChoice(Program& p, int item, bool highlighted) {
  ShowReportChoice(p, item, highlighted ? Colour::kBlue : Colour::kRed);
}

void SetTag(Program& p, int item, bool on) {
  ReportState& r = p.reports;
  // The tag decides what prints and the star only shows it; both are changed here so that they
  // agree. The caller redraws the item.
  r.tags[item] = on ? 1 : 0;
  r.menu[item][0] = on ? '*' : ' ';
}

void Say(Program& p, int row, int col, const std::string& text) {
  SetColour(p, Colour::kYellow, Colour::kBlack);
  PrintAt(p, row, col, text);
}

// The start of a pass: the tables, the pictures, the menu, the printer in condensed print and
// the selection screen.
void StartPass(Program& p) {
  ReportState& r = p.reports;
  ClearSegmentTable(p);
  r.tags.fill(0);
  // Picture k has k digits before the point: number 3 is "###.##".
  for (int k = 1; k <= 6; ++k) r.pictures[k] = Repeat('#', k) + ".##";
  for (int i = 1; i <= kReportItems; ++i) {
    r.menu[i] = std::string(kMenuTexts[i]).substr(0, kMenuChars);
    r.menu[i][0] = ' ';
  }
  r.width = kReportWidth;
  ReportCode(p, kCondensedCode);
  SendReportBytes(p);
  SetColour(p, Colour::kYellow, Colour::kBlack);
  ClearScreen(p, Colour::kYellow, Colour::kBlack);
  RunTrapped(p, Trap::kReportSave, [&] { ShowImage(p, "repslec.bsv"); });
  HideCursor(p);
  // The items are drawn after the image so that they lie on top of it.
  for (int i = 1; i <= kReportItems; ++i) ShowChoice(p, i, false);
  Say(p, 21, 25, "Tag or Enter your Selections :");
  Say(p, 22, 30, "Press ENTER to print");
  r.currentItem = 1;
  ShowChoice(p, 1, true);
}

// Item 7: the printer back in normal print and the screen cleared.
void LeaveReports(Program& p) {
  ReportCode(p, kNormalPrintCode);
  SendReportBytes(p);
  SetColour(p, Colour::kGrey, Colour::kBlack);
  ClearScreen(p, Colour::kGrey, Colour::kBlack);
}

// The reports just printed go into the report document too (a failure there shows its own
// box and never stops the printing).
void WriteDocument(Program& p) {
  ReportState& r = p.reports;
  // Waiting bytes are sent while capturing is still on; the other way round, the end of the last
  // report would be missing from the document.
  SendReportBytes(p);
  r.capturing = false;
  if (r.writeDocument != nullptr && !r.printed.empty()) r.writeDocument(p);
  r.printed.clear();
  r.reportStarts.clear();
}

void PrintReports(Program& p);

// Prints the tagged reports. Returns true when item 7 was among them.
bool PrintTagged(Program& p) {
  ReportState& r = p.reports;
  // Bytes left from before, such as printer codes, go out before capturing begins and so stay out
  // of the document.
  SendReportBytes(p);
  r.printed.clear();
  r.reportStarts.clear();
  // Without a documentWanted callback the document is taken as wanted, provided there is a writer.
  r.capturing = r.writeDocument != nullptr && (r.documentWanted == nullptr || r.documentWanted(p));
  PrintReports(p);
  WriteDocument(p);
  return r.tags[7] != 0;
}

void PrintReports(Program& p) {
  ReportState& r = p.reports;
  Say(p, 22, 25, std::string(30, ' '));
  if (!r.tags[7]) Say(p, 22, 29, "Processing Report No.");
  // Item 6 has no report of its own and works by tagging 1 to 5 before the loop starts.
  if (r.tags[6])
    for (int k = 1; k <= 5; ++k) r.tags[k] = 1;
  // The reports read every segment many times over: from the record copy, filled once from the
  // open files, which the balancing heads of report 2 go through on their way to the file.
  RecordCacheScope records(p);
  for (int k = 1; k <= kReportItems; ++k) {
    if (!r.tags[k]) continue;
    Say(p, 22, 50, FormatPicture(k, "##"));
    // The position is noted before the report prints, so it marks where that report begins in the
    // output.
    if (k <= 5) r.reportStarts.emplace_back(k, ReportBytesPrinted(p));
    switch (k) {
      case 1:
        PrintPumpSummary(p);
        break;
      case 2:
        PrintSegmentSummary(p);
        break;
      case 3:
      case 4:
      case 5:
        PrintSegmentReport(p, k);
        break;
      case 7:
        // Item 7 is the highest number, so the other tagged reports are out before the printer
        // goes back to normal print. The return skips the finishing message and the last form
        // feed.
        LeaveReports(p);
        return;
      default:
        break;
    }
    ReportFormFeed(p);
    SendReportBytes(p);
  }
  ShowChoice(p, r.currentItem, true);
  Say(p, 22, 30, std::string(30, ' '));
  Say(p, 22, 29, "        Finished             ");
  ReportFormFeed(p);
  SendReportBytes(p);
  Pause(p, 2);
}

}  // namespace

void ReportDriver(Program& p) {
  ReportState& r = p.reports;
  StartDriver(p);
  for (;;) {
    StartPass(p);
    for (bool passOver = false; !passOver;) {
      ReadKey(p);
      const int key = p.screen.lastKey;
      if (key == Key::kUp || key == Key::kDown) {
        // The old item is redrawn in red before the move and the new one in blue after it. At the
        // first or last item the position stays put.
        ShowChoice(p, r.currentItem, false);
        if (key == Key::kUp && r.currentItem > 1) --r.currentItem;
        if (key == Key::kDown && r.currentItem < kReportItems) ++r.currentItem;
        ShowChoice(p, r.currentItem, true);
      } else if (key == Key::kBlank) {
        SetTag(p, r.currentItem, !r.tags[r.currentItem]);
        ShowChoice(p, r.currentItem, true);
      } else if (key >= '1' && key <= '5') {
        // One report alone: the marks of the others go with their tags.
        for (int k = 1; k <= 5; ++k) {
          // Only tags 1 to 5 are cleared; a tag on item 6 or 7 survives the digit key.
          if (r.tags[k]) {
            SetTag(p, k, false);
            ShowChoice(p, k, k == r.currentItem);
          }
        }
        Say(p, 21, 56, std::string(1, static_cast<char>(key)));
        // The tag is set without a star, as the digit beside the prompt shows the choice.
        r.tags[key - '0'] = 1;
      } else if (key == '6') {
        Say(p, 21, 56, "6");
        for (int k = 1; k <= 5; ++k) r.tags[k] = 1;
      } else if (key == '7') {
        // The key leaves at once and prints nothing that is tagged, unlike item 7 tagged and
        // confirmed with Enter. The exception ends the program instead of returning to the caller.
        LeaveReports(p);
        throw ProgramEnd{0};
      } else if (key == Key::kEnter) {
        // Set before the check for tags, so Enter with nothing tagged beeps and `continue` then
        // ends the key loop, which starts a new pass.
        passOver = true;
        bool any = false;
        for (int k = 1; k <= kReportItems; ++k) any = any || r.tags[k] != 0;
        if (!any) {
          p.console->Beep();
          continue;
        }
        // A false result falls out of the key loop into a new pass, where StartPass clears the
        // tags.
        if (PrintTagged(p)) return;
      } else if (key != 0 && key != Key::kF2) {
        p.console->Beep();
      }
    }
  }
}

void PrintReportsUnattended(Program& p, const std::vector<int>& reports) {
  StartDriver(p);
  StartPass(p);
  for (int k : reports) {
    // Other numbers are dropped and repeats have no effect. The order of the list is lost too: 4,
    // 2, 9 prints report 2, then report 4.
    if (k >= 1 && k <= 5) p.reports.tags[k] = 1;
  }
  PrintTagged(p);
  StartPass(p);
  LeaveReports(p);
}

void ResultsAndReports(Program& p) {
  SizePump(p);
  // The menu is offered only if the analysis is marked valid once the pump has been sized.
  if (p.analysis.valid) ReportDriver(p);
}
