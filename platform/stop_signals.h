// Stop signals: SIGTERM, SIGINT and SIGHUP, caught so that the game can end in order within a frame.
#pragma once

// From now on SIGTERM, SIGINT and SIGHUP (the terminal closed, the session ended) no longer end
// the process on the spot: the first one is recorded and the process goes on, so that the game
// can leave its loop (or a box), put the display back and then end itself with endForStopSignal.
// Later ones change nothing. The handler does only what is safe in a signal handler: it stores
// the signal's number and writes a byte to a pipe, which stays readable from then on.
// Interrupted system calls resume, so a save being written when the signal comes is written
// whole. A signal that was ignored when the game started (a background job of a script ignores
// SIGINT, nohup ignores SIGHUP) stays ignored. The video system's own handlers for them are not
// installed. Call it before the video system starts; a second call does nothing.
void catchStopSignals();

// Whether a stop signal has arrived since catchStopSignals.
bool stopRequested();

// The read end of the handler's pipe, readable (for poll) once a stop signal has arrived; -1
// while the signals are not caught or no pipe could be made (stopRequested still tells).
int stopSignalDescriptor();

// Ends the process as the stop signal that arrived would have ended it: the standard streams
// flushed, the signal's default action restored and the signal raised again, so whoever started
// the game sees it end by that signal (a shell stops its script on an interrupt, as for any
// program). Returns at once, doing nothing, when no stop signal has arrived.
void endForStopSignal();
