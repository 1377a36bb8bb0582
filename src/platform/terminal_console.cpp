#include "platform/terminal_console.h"

std::unique_ptr<Console> MakeTerminalConsole(std::string& message) {
  message = "torvex: the terminal backend is not built yet; use --keys FILE";
  return nullptr;
}
