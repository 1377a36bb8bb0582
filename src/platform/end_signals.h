// The signals that end the program from outside: Ctrl-C (SIGINT), SIGTERM, SIGHUP (the terminal
// closed) and SIGQUIT. The handler only notes the signal; the program ends at its next key wait
// or pause, between two steps, so that no record is left half written and the working files
// hold the model as the last step left it. A second signal while the first is still pending
// ends the program at once (a program stuck outside a key wait can still be stopped).
#pragma once

// Installs the handler for the ending signals (a signal the caller ignores, as under nohup,
// stays ignored). `restore` runs before the program dies on a second signal (the terminal
// backend restores the terminal there); it may be null.
void CatchEndSignals(void (*restore)() = nullptr);

// The ending signal received and not yet acted on; 0 when none.
int PendingEndSignal();

// Throws ProgramEnd when an ending signal is pending: the backends call it at every key wait
// and pause.
void EndOnPendingSignal();

// After the program has ended and its terminal is restored: dies by the pending signal, as the
// default action of that signal would, so that the caller sees how the program ended. Returns
// when no signal is pending.
void DieOfPendingSignal();
