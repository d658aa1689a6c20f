// A polite end on SIGTERM and SIGINT (a logout, a shutdown, Ctrl+C): the handler only keeps the
// signal's number; the frame loop looks at it between frames and ends the game as the main menu's
// back key does, saves finished and settings written.
#pragma once

namespace host {

// Catches SIGTERM and SIGINT from now on. False (with errno) if a handler cannot be set.
bool catchStopSignals();
// The signal that asked the game to end since the last call, or 0. Never waits.
int stopSignalArrived();
// Puts the default handling back.
void releaseStopSignals();

}  // namespace host
