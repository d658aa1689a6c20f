// A polite end on SIGTERM and SIGINT (a logout, a shutdown, Ctrl+C): the handler only writes the
// signal's number into a pipe; the frame loop reads it between frames and ends the game as the
// main menu's back key does, saves finished and settings written.
#pragma once

namespace host {

// Catches SIGTERM and SIGINT from now on. False (with errno) if the pipe cannot be made; the
// signals then keep their default.
bool catchStopSignals();
// The signal that asked the game to end since the last call, or 0. Never waits.
int stopSignalArrived();
// Puts the default handling back and closes the pipe.
void releaseStopSignals();

}  // namespace host
