// SIGINT and SIGTERM end a run through the normal shutdown (the stores are saved) instead of at
// once: the handler only sets a flag that the main loop reads after each frame. A second signal
// while shutting down ends the program at once, as usual.
#pragma once

namespace vb::app {

// Call first thing in main, before the engine starts (SDL then leaves the handlers alone).
void InstallStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();

}  // namespace vb::app
