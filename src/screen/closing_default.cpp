// A do-nothing closing screen, used only when no other definition is linked: the frame's
// ShowClosingScreen replaces it.
#include "program.h"

__attribute__((weak)) void ShowClosingScreen(Program&) {}
