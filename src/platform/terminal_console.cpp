// The terminal backend through ncursesw; the only file of the program that includes curses.
// The 80x25 buffer is drawn at the top left of the terminal; a terminal that shrinks below
// 80x25 shows a request to enlarge it until it is large enough again.
#include "platform/terminal_console.h"

#define NCURSES_WIDECHAR 1
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <string>
#include <thread>

#include "base/cp437.h"
#include "platform/end_signals.h"
#include "platform/tones.h"

namespace {

// The one terminal in use; the exit and signal handlers restore it.
SCREEN* g_screen = nullptr;
volatile std::sig_atomic_t g_cursesActive = 0;

void RestoreTerminal() {
  if (g_cursesActive) {
    g_cursesActive = 0;
    curs_set(1);
    endwin();
  }
}

// A crash (or an abort) restores the terminal too, then goes on to the handler that was there
// before (the default, or a sanitizer's report): a fault returns to the faulting instruction,
// which faults again into that handler; a signal that was sent is raised again.
const int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[sizeof kCrashSignals / sizeof kCrashSignals[0]];

void OnCrashSignal(int sig, siginfo_t* info, void*) {
  RestoreTerminal();
  for (size_t i = 0; i < sizeof kCrashSignals / sizeof kCrashSignals[0]; ++i) {
    if (kCrashSignals[i] == sig) sigaction(sig, &g_previous[i], nullptr);
  }
  if (info == nullptr || info->si_code <= 0) std::raise(sig);
}

[[noreturn]] void OnTerminate() {
  RestoreTerminal();
  std::abort();
}

// Text colours 0-7 in the order of the text palette (black, blue, green, cyan, red, magenta,
// brown, grey) as curses numbers them.
const short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The extended key of a curses key code; 0 for a key the program does not use.
KeyPress KeyOfCursesCode(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(10)) {
    return {0, static_cast<uint8_t>(Scan::kF1 + (code - KEY_F(1)))};
  }
  switch (code) {
    case KEY_UP:
      return {0, Scan::kUp};
    case KEY_DOWN:
      return {0, Scan::kDown};
    case KEY_LEFT:
      return {0, Scan::kLeft};
    case KEY_RIGHT:
      return {0, Scan::kRight};
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
      return {0, Scan::kHome};
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
      return {0, Scan::kEnd};
    case KEY_PPAGE:
    case KEY_A3:
      return {0, Scan::kPgUp};
    case KEY_NPAGE:
    case KEY_C3:
      return {0, Scan::kPgDn};
    case KEY_DC:
      return {0, Scan::kDel};
    case KEY_IC:
      return {0, Scan::kIns};
    case KEY_BACKSPACE:
      return {8, 0};
    case KEY_ENTER:
      return {13, 0};
    case KEY_BTAB:
      return {0, 0x0F};  // shift-Tab
    default:
      return {0, 0};
  }
}

bool IsKey(const KeyPress& k) {
  return k.ch != 0 || k.scan != 0;
}

class TerminalConsole : public Console {
 public:
  TerminalConsole(bool colour, bool sixteen) : colour_(colour), sixteen_(sixteen) {}
  ~TerminalConsole() override {
    RestoreTerminal();
    if (g_screen) {
      delscreen(g_screen);
      g_screen = nullptr;
    }
  }

  void Present() override;
  KeyPress WaitKey() override;
  std::optional<KeyPress> PollKey() override;
  double TimeOfDay() override;
  void Sleep(double seconds) override;
  void PlayNotes(std::string_view notes) override {
    if (HasSoundingNote(notes)) Beep();
  }
  void Beep() override { beep(); }
  bool IsHeadless() const override { return false; }

 private:
  // Reads one terminal input within `timeoutMs` (-1 waits): a key is queued, a resize redraws.
  // Returns false when nothing came in time.
  bool ReadInput(int timeoutMs);
  KeyPress KeyOfCharacter(wint_t ch);
  void ReadAfterEscape();
  bool LargeEnough() const { return LINES >= kScreenRows && COLS >= kScreenCols; }
  void ShowTooSmall();
  short PairOf(int fg, int bg) const;
  attr_t AttributesOf(uint8_t attr, short& pair) const;

  bool colour_;
  bool sixteen_;  // the terminal has 16 colours and pairs enough for all of them
  std::deque<KeyPress> pending_;
};

// Pair 0 is grey on black (assume_default_colors); every other pair is made on first use.
short TerminalConsole::PairOf(int fg, int bg) const {
  int foregrounds = sixteen_ ? 16 : 8;
  return static_cast<short>(bg * foregrounds + (fg ^ 7));
}

attr_t TerminalConsole::AttributesOf(uint8_t attr, short& pair) const {
  int fg = attr & 15;
  int bg = (attr >> 4) & 7;
  attr_t a = (attr & 0x80) ? A_BLINK : A_NORMAL;
  if (!colour_) {
    pair = 0;
    if (fg >= 8) a |= A_BOLD;
    if (bg != 0) a |= A_REVERSE;
    return a;
  }
  if (!sixteen_ && fg >= 8) {
    a |= A_BOLD;
    fg -= 8;
  }
  pair = PairOf(fg, bg);
  return a;
}

void TerminalConsole::ShowTooSmall() {
  erase();
  char size[64];
  std::snprintf(size, sizeof size, "this one is %d x %d.", COLS, LINES);
  mvaddnstr(0, 0, "TORVEX needs a terminal", COLS);
  mvaddnstr(1, 0, "of at least 80 x 25;", COLS);
  mvaddnstr(2, 0, size, COLS);
  mvaddnstr(3, 0, "Please enlarge the window.", COLS);
  curs_set(0);
  refresh();
}

void TerminalConsole::Present() {
  if (!LargeEnough()) {
    ShowTooSmall();
    return;
  }
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      const Cell& cell = screen.cells[static_cast<size_t>(r * kScreenCols + c)];
      short pair = 0;
      attr_t a = AttributesOf(cell.attr, pair);
      wchar_t text[2] = {static_cast<wchar_t>(UnicodeOfCp437(cell.ch)), 0};
      cchar_t cc;
      setcchar(&cc, text, a, pair, nullptr);
      // The last cell of the last line cannot advance the cursor; curses still draws it.
      mvadd_wch(r, c, &cc);
    }
  }
  if (screen.cursorVisible) {
    move(screen.row - 1, screen.col - 1);
    curs_set(1);
  } else {
    curs_set(0);
  }
  refresh();
}

KeyPress TerminalConsole::KeyOfCharacter(wint_t ch) {
  switch (ch) {
    case '\r':
    case '\n':
      return {13, 0};
    case 127:
    case 8:
      return {8, 0};
    default:
      break;
  }
  if (ch < 128) return {static_cast<uint8_t>(ch), 0};
  int code = Cp437OfUnicode(static_cast<char32_t>(ch));
  if (code <= 0) return {0, 0};  // a character the code page does not hold is dropped
  return {static_cast<uint8_t>(code), 0};
}

// After an Esc: the rest of an escape sequence that curses did not recognise (keys the program
// does not know, such as F11 or shift-arrows), CSI "[" parameters and a final byte, or SS3 "O"
// and one character, is dropped with its Esc so that it does not reach the program as Esc and
// stray letters. Esc alone, or Esc with an ordinary key typed at once, are keys.
void TerminalConsole::ReadAfterEscape() {
  wint_t ch;
  timeout(0);
  int got = get_wch(&ch);
  if (got == ERR) {
    pending_.push_back({27, 0});
    return;
  }
  if (got == OK && ch == '[') {
    for (int i = 0; i < 32; ++i) {
      if (get_wch(&ch) != OK) break;
      if (ch >= 0x40 && ch <= 0x7E) break;
    }
    return;
  }
  if (got == OK && ch == 'O') {
    get_wch(&ch);
    return;
  }
  pending_.push_back({27, 0});
  if (got == KEY_CODE_YES) {
    KeyPress k = KeyOfCursesCode(static_cast<int>(ch));
    if (IsKey(k)) pending_.push_back(k);
  } else {
    KeyPress k = KeyOfCharacter(ch);
    if (IsKey(k)) pending_.push_back(k);
  }
}

bool TerminalConsole::ReadInput(int timeoutMs) {
  timeout(timeoutMs);
  wint_t ch;
  int got = get_wch(&ch);
  if (got == ERR) return false;
  if (got == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) {
      if (LargeEnough()) clearok(curscr, TRUE);
      Present();
      return true;
    }
    KeyPress k = KeyOfCursesCode(static_cast<int>(ch));
    if (IsKey(k) && LargeEnough()) pending_.push_back(k);
    return true;
  }
  if (!LargeEnough()) return true;  // keys wait for a screen the program can be seen on
  if (ch == 27) {
    // curses has waited ESCDELAY for a known sequence; what follows at once is an unknown
    // sequence or a key typed together with Esc.
    ReadAfterEscape();
    return true;
  }
  KeyPress k = KeyOfCharacter(ch);
  if (IsKey(k)) pending_.push_back(k);
  return true;
}

KeyPress TerminalConsole::WaitKey() {
  Present();
  // The wait is cut into short reads so that an ending signal is acted on at once.
  while (pending_.empty()) {
    EndOnPendingSignal();
    ReadInput(200);
  }
  KeyPress k = pending_.front();
  pending_.pop_front();
  return k;
}

std::optional<KeyPress> TerminalConsole::PollKey() {
  Present();
  EndOnPendingSignal();
  if (pending_.empty()) ReadInput(0);
  if (pending_.empty()) return std::nullopt;
  KeyPress k = pending_.front();
  pending_.pop_front();
  return k;
}

double TerminalConsole::TimeOfDay() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::time_t now = ts.tv_sec;
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
}

void TerminalConsole::Sleep(double seconds) {
  Present();
  if (!(seconds > 0)) return;
  using Clock = std::chrono::steady_clock;
  auto end = Clock::now() +
             std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  // Keys typed meanwhile are kept for the next read; a resize is redrawn at once.
  for (;;) {
    EndOnPendingSignal();
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) break;
    ReadInput(static_cast<int>(std::min<long long>(left.count(), 200)));
  }
}

// The size of the terminal on standard output, when the system can tell.
bool TerminalSize(int& rows, int& cols) {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return false;
  rows = ws.ws_row;
  cols = ws.ws_col;
  return true;
}

std::string TooSmallMessage(int rows, int cols) {
  return "torvex: the terminal is " + std::to_string(cols) + " x " + std::to_string(rows) +
         "; TORVEX needs at least 80 columns and 25 lines.\n"
         "Terminals often open at 80 x 24, one line short: make the window taller, or set\n"
         "25 lines in the terminal's settings (xterm: resize -s 25 80), and start again.";
}

}  // namespace

std::unique_ptr<Console> MakeTerminalConsole(std::string& message) {
  if (g_cursesActive) {
    message = "torvex: the terminal is already in use";
    return nullptr;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    message =
        "torvex: the interactive program needs a terminal for its input and output; "
        "use 'torvex --keys FILE' to run a key script without one.";
    return nullptr;
  }
  int rows = 0, cols = 0;
  if (TerminalSize(rows, cols) && (rows < kScreenRows || cols < kScreenCols)) {
    message = TooSmallMessage(rows, cols);
    return nullptr;
  }
  // The screen shows code page 437 through Unicode, so the output must be UTF-8.
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
    if (!std::setlocale(LC_ALL, "C.UTF-8")) std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  std::setlocale(LC_NUMERIC, "C");  // numbers are always written with a decimal point
  // The terminal's description must be known and must be able to place the cursor.
  const char* term = std::getenv("TERM");
  std::string termName = term ? term : "";
  int status = 0;
  if (termName.empty() || setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    message = "torvex: the terminal type '" + termName +
              "' is unknown; set TERM (for example TERM=xterm-256color).";
    return nullptr;
  }
  char capability[] = "cup";
  char* cup = tigetstr(capability);
  bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!addressable) {
    message = "torvex: the terminal type '" + termName +
              "' cannot place the cursor; TORVEX needs a full-screen terminal "
              "(for example TERM=xterm-256color).";
    return nullptr;
  }
  set_escdelay(25);  // Esc answers at once
  g_screen = newterm(nullptr, stdout, stdin);
  if (!g_screen) {
    message = "torvex: the terminal '" + termName + "' cannot be used.";
    return nullptr;
  }
  set_term(g_screen);
  g_cursesActive = 1;
  static bool registered = false;
  if (!registered) {
    std::atexit(RestoreTerminal);
    registered = true;
  }
  // Ctrl-C, SIGTERM and SIGHUP end the program at its next key wait or pause, through the
  // same way out as the exit question: the terminal is restored on the way.
  CatchEndSignals(RestoreTerminal);
  static bool crashHandlers = false;
  if (!crashHandlers) {
    crashHandlers = true;
    for (size_t i = 0; i < sizeof kCrashSignals / sizeof kCrashSignals[0]; ++i) {
      struct sigaction sa {};
      sa.sa_sigaction = OnCrashSignal;
      sa.sa_flags = SA_SIGINFO;
      sigemptyset(&sa.sa_mask);
      sigaction(kCrashSignals[i], &sa, &g_previous[i]);
    }
    std::set_terminate(OnTerminate);
  }
  if (LINES < kScreenRows || COLS < kScreenCols) {
    message = TooSmallMessage(LINES, COLS);
    RestoreTerminal();
    delscreen(g_screen);
    g_screen = nullptr;
    return nullptr;
  }
  cbreak();  // Ctrl-C stays a signal, which ends the program with the terminal restored
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);

  bool colour = has_colors();
  bool sixteen = false;
  if (colour) {
    start_color();
    sixteen = COLORS >= 16 && COLOR_PAIRS >= 128;
    int foregrounds = sixteen ? 16 : 8;
    // Pair 0 is grey on black; (fg ^ 7) puts that pair at number 0.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        short pair = static_cast<short>(bg * foregrounds + (fg ^ 7));
        if (pair == 0) continue;
        short cf = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
        init_pair(pair, cf, kCursesColour[bg]);
      }
    }
  }
  auto console = std::make_unique<TerminalConsole>(colour, sixteen);
  clear();
  return console;
}
