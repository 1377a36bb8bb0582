// State of the report driver and the printed reports: the report menu and its tags, the print
// position on the 137-column line, the driver's line counter and sheet number, the six number
// pictures, the branch banners, the heads at node 1 for the segment summary and the stock,
// liquid and specification lists of the input check sheet.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

constexpr int kReportItems = 7;    // menu items 1 to 7
constexpr int kReportWidth = 137;  // print columns of a condensed line
constexpr int kReportPageLimit = 63;
constexpr int kStockListSize = 10;  // positions 1 to 10; at most 8 hold an entry
constexpr int kSpecListSize = 10;

struct Program;

struct ReportState {
  // While the tagged reports print, every byte that reached the printer is kept here too, for
  // the report document written after them (through `writeDocument`, set by the frame). When
  // `documentWanted` is set and says no document goes anywhere, nothing is kept.
  bool capturing = false;
  std::string printed;
  std::vector<std::pair<int, size_t>> reportStarts;  // report number, where it began in `printed`
  void (*writeDocument)(Program&) = nullptr;
  bool (*documentWanted)(Program&) = nullptr;

  std::array<std::string, kReportItems + 1> menu{};  // items 1 to 7, 36 characters each
  std::array<int, kReportItems + 1> tags{};          // ReportTags: 1 = tagged
  int currentItem = 1;

  std::string field;  // the text of the field being printed (ReportPicture), kept for its room
  int column = 1;  // print column the next character goes to, 1 to 137
  int width = kReportWidth;
  int lineCount = 0;  // lines printed on the current sheet, as the sheet rule counts them
  int pageLimit = kReportPageLimit;
  int sheetNo = 0;  // the sheet header adds 1 before printing it

  std::array<std::string, 7> pictures{};  // ReportPicture 1 to 6: "#.##" to "######.##"
  std::string continuesBanner;            // BranchContinuesBanner, with its two "##" fields
  std::string lastBanner;                 // LastBranchBanner, with its "###" field

  // Report 2: the pump row of the branch being printed has been printed (the heads after it
  // are gauge heads).
  bool pumpMet = false;
  // Report 2: the conditions at node 1 of the sizing branch, printed in its sheet head.
  float suctionPsig = 0;
  float node1PressureHead = 0;  // ft
  float node1StaticHead = 0;    // ft
  float node1TotalHead = 0;     // ft

  // Report 5: the fluids and pipe specifications of the model.
  std::array<std::string, kStockListSize + 1> stockList{};  // positions 1 to 10, "" = blank
  std::array<float, kStockListSize + 1> userStockFactor{};  // for Brecht and Heller stock 10
  int stockCount = 0;
  bool stockFlag = false;                         // the list holds a stock (fluid class 4 or 5)
  std::array<int, kSpecListSize + 1> specList{};  // positions 1 to 10, 0 ends the list
};
