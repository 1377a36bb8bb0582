// Key, screen and sound services used by every screen: ReadKey with the keys that work
// everywhere (F2 sound, Esc exit question), windows, centred and typed text, pauses, the work
// screen and its areas, selection windows, and screen images.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "program.h"

// Colour numbers of the 16-colour text palette; a foreground + kBlink blinks.
namespace Colour {
constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6,
              kGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
              kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15, kBlink = 16;
}

// LastKey codes of the keys the program tests.
namespace Key {
constexpr int kBackspace = 8, kEnter = 13, kEsc = 27, kBlank = 32, kPlus = 43, kMinus = 45,
              kPoint = 46;
constexpr int kF1 = 0x3B00, kF2 = 0x3C00, kF3 = 0x3D00, kF8 = 0x4200, kF9 = 0x4300, kF10 = 0x4400, kHome = 0x4700, kUp = 0x4800,
              kPgUp = 0x4900, kEnd = 0x4F00, kDown = 0x5000, kPgDn = 0x5100, kDel = 0x5300;
}  // namespace Key

// Waits for one key and sets keyText, typedText and lastKey. F2 toggles the sound and writes
// its label on row 25; Esc runs ConfirmExit and, when the engineer stays, returns with
// lastKey 0 and empty key texts and field result.
void ReadKey(Program& p);
// "EXIT to DOS (Y/N) ?": ends the program on Y (throws ProgramEnd) after the closing screen
// the frame has set (p.showClosingScreen), restores screen and cursor on N.
void ConfirmExit(Program& p);

void SetColour(Program& p, int fg, int bg);
void PrintAt(Program& p, int row, int col, std::string_view cp437);
void PrintText(Program& p, std::string_view cp437);  // at the cursor
void ClearScreen(Program& p, int fg, int bg);
void HideCursor(Program& p);
void ShowCursor(Program& p);
// Plays a note string when the sound is on.
void Tone(Program& p, std::string_view notes);

// Clears the screen in white on blue and draws a double-line window of `width` columns centred
// across the screen from row `top` to `bottom`, with ScreenTitles entries `title` and `footer`.
void DrawFrame(Program& p, int title, int footer, int top, int bottom, int width);
// Prints a, one blank and b centred on the row in the current colours.
void ShowCentred(Program& p, std::string_view a, std::string_view b, int row);
// Prints the text centred on the current row one character at a time (instant headless).
void TypeCentred(Program& p, std::string_view a);
// Waits `seconds`, also across midnight.
void Pause(Program& p, double seconds);

// Clears the screen and draws the work screen; its key bar names what the next F2 does.
void DrawWorkScreen(Program& p);
// The F2 label of the key bar (row 25, column 29): "F2 - Sound OFF    " while the sound is on,
// "F2 - Sound ON     " while it is off. The colours and the cursor are left as they were.
void ShowSoundLabel(Program& p);
// Blanks the prompt area of side 0 (left) or any other (right).
void ClearPromptArea(Program& p, int side);
void ShowPanelPrompt(Program& p);
void ShowWorkingMark(Program& p);
void SaveWorkScreen(Program& p);

// Selection windows: `items` holds entries from index 1; the list ends at the first empty
// entry. SizeMenuBox sets menuWidth, menuTop, menuBottom and menuCount.
void SizeMenuBox(Program& p, std::span<const std::string> items);
void ShowMenuItems(Program& p, std::span<const std::string> items);
// The width, at least `width`, of a window centred by DrawFrame whose right border stands
// beyond `lastColumn`: a selection window of short items is widened so that its answer field
// does not run over the border.
int WidenToClear(int width, int lastColumn);

// Screen images (file names matched without regard to case).
void ShowImage(Program& p, const std::string& file);
void SaveImage(Program& p, const std::string& file);

// The field editor: shows `value` at (row, column) as a field of `length`, lets the engineer
// type a replacement, leaves the text in fieldResult and, after Enter with an entry, in value.
void FieldInput(Program& p, int fg, int bg, int row, int column, int length, std::string& value);
void ShowField(Program& p, int fg, int bg, int row, int column, int length, std::string_view text);
