#include "platform/end_signals.h"

#include <csignal>

#include "base/errors.h"

namespace {

const int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

volatile std::sig_atomic_t g_pending = 0;
void (*volatile g_restore)() = nullptr;

void OnEndSignal(int sig) {
  if (g_pending != 0) {
    // The first signal is still waiting for a key wait: this one ends the program now.
    if (g_restore) g_restore();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  g_pending = sig;
}

}  // namespace

void CatchEndSignals(void (*restore)()) {
  g_restore = restore;
  for (int sig : kEndSignals) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;
    struct sigaction sa {};
    sa.sa_handler = OnEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a wait for input returns at once
    sigaction(sig, &sa, nullptr);
  }
}

int PendingEndSignal() {
  return g_pending;
}

void EndOnPendingSignal() {
  if (g_pending != 0) throw ProgramEnd{128 + g_pending};
}

void DieOfPendingSignal() {
  const int sig = g_pending;
  if (sig == 0) return;
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}
