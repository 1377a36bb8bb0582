/*
 * Draws the fixed screens before and after the work on a pump and runs the main menu. The welcome
 * and help pages share one pattern: frame, heading, a table of centred lines, then a wait for a
 * key. The menu decides what follows: it leaves the working-file names in the model, which
 * RunTorvex reads to tell a new pump from a stored one.
 */
#include "frame/frame_screens.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "base/files.h"
#include "frame/title_picture.h"
#include "frame/traps.h"
#include "projects/pump_files.h"
#include "projects/stored_pumps.h"
#include "refdata/answer_text.h"
#include "screen/screen_services.h"

namespace {

struct TypedLine {
  int row;
  const char* text;
};

// Types each line centred on its row in white on red.
template <size_t N>
void TypeLines(Program& p, const TypedLine (&lines)[N]) {
  // The colours are set here, so a page need not care which ones the step before it left.
  SetColour(p, Colour::kWhite, Colour::kRed);
  for (const TypedLine& l : lines) {
    Locate(Screen(p), l.row, 1);
    TypeCentred(p, l.text);
  }
}

// "Press Any Key To Continue" on row 22 and the key.
void WaitForPageKey(Program& p) {
  SetColour(p, Colour::kYellow, Colour::kBlack);
  ShowCentred(p, "Press Any Key To Continue", "", 22);
  ReadKey(p);
}

void ClearInCurrentColours(Program& p) {
  ClearScreen(p, Screen(p).fg, Screen(p).bg);
}

// Seconds from `start` to `now` on the clock of the day, across midnight too.
double SecondsSince(double start, double now) {
  // Adding a day keeps the difference positive: from 86398 to 1 gives 3; from 10 to 13 the added
  // day drops out again, also 3.
  return std::fmod(now - start + 86400.0, 86400.0);
}

void DrawMainMenu(Program& p) {
  // The 8 picks screenTitles[8], the main menu heading that SetScreenTexts filled in; the pages
  // drawn with 0 use slot 0.
  DrawFrame(p, 8, 4, 5, 17, 39);
  SetColour(p, Colour::kWhite, Colour::kRed);
  PrintAt(p, 10, 30, "1. Enter New Pump");
  PrintAt(p, 12, 30, "2. Load Existing Pump");
}

}  // namespace

void ShowLogo(Program& p) {
  Console& console = *p.console;
  HideCursor(p);
  double start = console.TimeOfDay();
  bool hubLit = true;
  std::optional<KeyPress> key;
  for (;;) {
    DrawTitlePicture(p, hubLit);
    console.Present();
    // Polled rather than waited for, so the picture goes on blinking; a key is noticed at the next
    // turn, about a quarter second later at most.
    RunTrapped(p, Trap::kTitleAnimation, [&] { key = console.PollKey(); });
    if (key || SecondsSince(start, console.TimeOfDay()) >= 4.0) break;
    console.Sleep(0.25);
    hubLit = !hubLit;
  }
  // Another key just ends the picture and is used up. On Esc the record files are closed before
  // they are deleted, and the screen is cleared here because the throw skips the clearing below.
  if (key && key->ch == 27) {
    CloseRecordFile(p.model.segmentFile);
    CloseRecordFile(p.model.branchFile);
    // The working files wherever this run may keep them (DataPath and the current directory).
    DeleteWorkingFiles(p);
    ClearScreen(p, Colour::kGrey, Colour::kBlack);
    throw ProgramEnd{0};
  }
  ClearScreen(p, Colour::kGrey, Colour::kBlack);
}

void ShowWelcome(Program& p) {
  // Slot 0 is shared and AskForManual leaves its own heading there, so it is emptied before the
  // frame is drawn.
  p.screen.screenTitles[0] = "";
  DrawFrame(p, 0, 0, 2, 23, 79);
  ShowCentred(p, "** Welcome to TORVEX **", "", 3);
  static const TypedLine kPage1[] = {
      {5, " TORVEX WILL DO ALL OF THIS AND THEN SOME !"},
      {7, "Automatically balances all branches and tells you how much head to add"},
      {8, "to each branch to maintain the design flow rate."},
      {10, "Determines pressure drop required across control valves in order to "},
      {11, "meet ISA recommendations of 1/3 of dynamic head."},
      {13, "Allows you to change viscosity, specific gravity, pipe size, piping"},
      {14, "specs, stock consistency, type of fluid, flow rate and temperature"},
      {15, "at any point in the system."},
      {17, "Allows you to edit technical data and revise the model."},
  };
  TypeLines(p, kPage1);
  WaitForPageKey(p);
  ClearInCurrentColours(p);

  p.screen.screenTitles[0] = "";
  DrawFrame(p, 0, 0, 2, 23, 79);
  ShowCentred(p, "** Welcome To TORVEX **", "", 3);
  SetColour(p, Colour::kWhite, Colour::kRed);
  Pause(p, 0.1);
  static const TypedLine kPage2[] = {
      {6, "TORVEX keeps you constantly informed of velocity and head loss per "},
      {7, "hundred feet of pipe as you build the model. "},
      {9, "TORVEX lets you model through multi-outlet equipment with different "},
      {10, "head losses through each outlet. "},
      {12, "You can even store pumps in project files for later review and revision. "},
  };
  TypeLines(p, kPage2);
  WaitForPageKey(p);
  ClearInCurrentColours(p);
}

void ShowMainMenu(Program& p) {
  SystemModel& m = p.model;
  // The caller comes back here after a stored pump failed to open, so names left from that attempt
  // are dropped first.
  m.segmentFileName.clear();
  m.pathFileName.clear();
  m.currentBranch = 1;

  DrawMainMenu(p);
  for (;;) {
    std::string choice;
    FieldInput(p, Colour::kYellow, Colour::kBlack, 16, 52, 2, choice);
    ShowField(p, Colour::kYellow, Colour::kBlack, 16, 52, 2, choice);
    // FieldInput leaves the typed text in fieldResult. Blanks around it do not count, and anything
    // but 1 or 2 asks again.
    choice = Trimmed(p.screen.fieldResult);
    if (choice == "1") {
      // RunTorvex compares this name, ignoring case, with NEWPUMP.REC; another name here would
      // make it load a new pump as a stored one.
      m.segmentFileName = "NEWPUMP.Rec";
      m.branchFileName = "NEWPUMP.BRN";
      m.pathFileName = "NEWPUMP.DAT";
      m.pumpFileName = "NEWPUMP.DB";
      return;
    }
    if (choice == "2") {
      // The pump selection window; back from it without a pump, the menu asks again.
      if (SelectStoredPump(p)) {
        // A damaged set raises its error before anything of it enters the working files.
        CheckStoredPump(p);
        CopyStoredPump(p);
        return;
      }
      m.segmentFileName.clear();
      m.currentBranch = 1;
      // The loop redraws only the input field, so the menu has to be drawn again after the
      // selection window.
      DrawMainMenu(p);
    }
  }
}

// Unlike the welcome pages, this one is left standing after its key; RunTorvex draws the work
// screen next.
void ShowBuildingHelp(Program& p) {
  p.screen.screenTitles[0] = "";
  DrawFrame(p, 0, 0, 2, 23, 79);
  ShowCentred(p, "** Building The Model **", "", 3);
  static const TypedLine kLines[] = {
      {6, "Elevations are entered by typing in three separate entries; "},
      {7, "feet, inches and 16ths of an inch. Press <Enter> after each entry. "},
      {9, "The system model is built by attaching components and pipe together "},
      {10, "as the pipefitter would weld them when building the actual system. "},
      {12, "Components are attached by pressing the appropriate key and then "},
      {13, "pressing <Enter>.  See the Component Key Index attached or press F1. "},
      {15, "Lengths of pipe are attached by typing the number of feet and pressing "},
      {16, "<Enter>. "},
      {18, "After model is complete, press F9 for results. "},
  };
  TypeLines(p, kLines);
  WaitForPageKey(p);
}

void ShowClosingScreen(Program& p) {
  p.screen.screenTitles[0] = "";
  p.screen.screenTitles[1] = "";
  DrawFrame(p, 0, 0, 4, 19, 55);
  SetColour(p, Colour::kWhite, Colour::kRed);
  ShowCentred(p, "Thank you for sizing your pump with TORVEX", "", 8);
  ShowCentred(p, "Torvex 1.40", "", 10);
  ShowCentred(p, "The TORVEX project", "", 12);
  ShowCentred(p, "Pump sizing for process piping systems", "", 13);
  ShowCentred(p, "Questions and fault reports:", "", 14);
  ShowCentred(p, "support@torvex.example", "", 15);
  // The text stays for a fixed time and no key is read. The screen is cleared before the printer
  // is touched, so a printer error cannot leave this page up.
  Pause(p, 4);
  ClearScreen(p, Colour::kGrey, Colour::kBlack);
  // The printer is left in normal print; a printer that cannot take it does not stop the end.
  try {
    PrinterCode(p.console->printer, 18);
  } catch (const TrapError&) {
  }
}
