#include "refdata/refdata_screens.h"
#include "screen/screen_services.h"

std::string AskField(Program& p, int fg, int bg, int row, int column, int length,
                     std::string& value) {
  for (;;) {
    FieldInput(p, fg, bg, row, column, length, value);
    // Esc and "N" at the exit question end the entry with no key and no text: ask again.
    if (p.screen.lastKey != 0 || !p.screen.fieldResult.empty()) return p.screen.fieldResult;
  }
}
