// SIGINT and SIGTERM during a headless run: the run stops after the frame in progress and
// ends as any run does, instead of the signals being swallowed.
#pragma once

namespace stopsignals {

// Also tells SDL to leave both signals alone.
void install();
// The signal that asked to stop; 0 while none has.
int received();

}  // namespace stopsignals
