// ReadKey with the keys that work at every key wait (F2 sound, Esc the exit question), and
// the exit question itself.
#include <cctype>

#include "base/cp437.h"
#include "base/errors.h"
#include "screen/screen_services.h"

namespace {

// Waits for one key and sets the key state, without the F2 and Esc handling.
void TakeKey(Program& p) {
  KeyPress k = p.console->WaitKey();
  ScreenState& s = p.screen;
  if (k.ch == 0) {
    s.typedText = std::string{'\0', static_cast<char>(k.scan)};
    s.keyText = s.typedText;
    s.lastKey = k.scan * 256;
  } else {
    s.typedText = std::string(1, static_cast<char>(k.ch));
    // Only the letters a to z have a capital form, as in the upper-casing of answers.
    unsigned char c = k.ch;
    s.keyText = std::string(1, static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
    s.lastKey = static_cast<unsigned char>(s.keyText[0]);
  }
}

void ToggleSound(Program& p) {
  p.config.soundOn = p.config.soundOn ? 0 : -1;
  ShowSoundLabel(p);
}

}  // namespace

void ReadKey(Program& p) {
  TakeKey(p);
  if (p.screen.lastKey == Key::kF2) {
    ToggleSound(p);
  } else if (p.screen.lastKey == Key::kEsc) {
    ConfirmExit(p);
    p.screen.lastKey = 0;
    p.screen.keyText.clear();
    p.screen.typedText.clear();
    p.screen.fieldResult.clear();
  }
}

void ConfirmExit(Program& p) {
  TextScreen& t = Screen(p);
  // The screen under the question is kept in memory, not in the scratch image: a help page,
  // a selection window or an error box is shown over a copy of the screen before it in that
  // file, and the question may be asked at its key wait; writing the file here would put the
  // help page in place of the work screen that comes back after it.
  const TextScreen under = t;
  int soundOn = p.config.soundOn;

  p.console->PlayNotes("o5 l 64 t255 abc ");  // plays whether the sound is on or off

  SetColour(p, Colour::kGrey, Colour::kBlack);
  PrintAt(p, 10, 25, Cp437(u8"╔═════════════════════════════╗"));
  for (int r = 11; r <= 13; ++r) {
    PrintAt(p, r, 25, Cp437(u8"║") + std::string(29, ' '));
    PrintAt(p, r, 55, Cp437(u8"║"));
  }
  PrintAt(p, 14, 25, Cp437(u8"╚═════════════════════════════╝"));
  SetColour(p, Colour::kBlack, Colour::kBlack);
  for (int r = 11; r <= 14; ++r) PrintAt(p, r, 56, std::string(3, '\xDB'));
  PrintAt(p, 15, 29, std::string(30, '\xDC'));

  SetColour(p, Colour::kLightCyan, Colour::kBlack);
  ShowCentred(p, "EXIT to DOS (Y/N) ?", "", 12);

  // The answer is read without the Esc handling, so that Esc here does not open a second
  // question over the first (and lose the saved screen); it is shown and ignored like any
  // other key. F2 keeps working.
  std::string answer = "\x16";
  for (;;) {
    SetColour(p, Colour::kLightCyan + Colour::kBlink, Colour::kBlack);
    PrintAt(p, 12, 50, answer);
    TakeKey(p);
    if (p.screen.lastKey == Key::kF2) {
      ToggleSound(p);
    }
    answer = p.screen.keyText;
    SetColour(p, Colour::kLightCyan, Colour::kBlack);
    PrintAt(p, 12, 50, answer);
    if (answer == "Y") {
      Pause(p, 1);
      ClearScreen(p, Colour::kGrey, Colour::kBlack);
      if (p.showClosingScreen != nullptr) p.showClosingScreen(p);
      throw ProgramEnd{0};
    }
    if (answer == "N") break;
  }

  t = under;  // the screen, the cursor and the colours as they were
  // An F2 at the question changed the sound after the screen was kept.
  if (p.config.soundOn != soundOn) ShowSoundLabel(p);
}
